// The output an entry gives once its statement is converted.
#pragma once

#include <string_view>

#include "common/ast/node.h"
#include "common/convert/entry.h"
#include "common/errors/error.h"
#include "common/format/format.h"

namespace quorin::common::convert {

// ctx with the tree of r, or with its failure logged as fn's (when there is
// a statement to name).
ConvertOutput EntryOutput(std::string_view fn, std::string_view target, ast::StmtNode* stmt,
                          const format::ConvertCtx& ctx, const Result<ast::Node*>& r);

}  // namespace quorin::common::convert
