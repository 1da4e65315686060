// The simple-statement decompositions: a one-table INSERT, UPDATE, DELETE or
// SELECT taken apart into its table, type, columns and literal values.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/ast/node.h"

namespace quorin::entry::trans {

// The text of a ParseResult; a refusal prints "err: <reason>" on standard output.
std::string ParserSimpleStatementImpl(std::string_view sql, uint64_t handle);
// The text of a ParseResultInfo; refusals as above.
std::string ParserSimpleStatementImplInfo(std::string_view sql, uint64_t handle);

// Adds a leaf's name or value text to the lists (anything else adds nothing).
void setValueNameOrValue(common::ast::ExprNode* e, std::vector<std::string>& names,
                         std::vector<std::string>& values);

}  // namespace quorin::entry::trans
