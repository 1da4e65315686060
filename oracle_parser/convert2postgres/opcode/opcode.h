// Operator codes of the PostgreSQL output tree: the numbering of the parser
// trees with the texts PostgreSQL reads (<> for inequality; no text for the
// concatenation code, which the converter turns into a concat call).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/ast/opcode.h"
#include "common/errors/error.h"
#include "common/format/format.h"

namespace quorin::oracle_parser::convert2postgres::opcode {

// A type of its own (the other trees take int and int64_t).
using Op = common::ast::opcode::OpCodes<long long>::Op;
using enum common::ast::opcode::OpCodes<long long>::Op;

using common::ast::opcode::OpInfo;

namespace detail {
// The parser trees' table with PostgreSQL's inequality and without the
// concatenation text.
constexpr std::array<OpInfo, 34> pgOps() {
  std::array<OpInfo, 34> t = common::ast::opcode::ops;
  t[NE].literal = "<>";
  t[Pipes] = {"", "", false};
  return t;
}
}  // namespace detail

// Indexed by code; codes 0 and 32 have no text.
inline constexpr std::array<OpInfo, 34> ops = detail::pgOps();

// Whether c is a code of the table (0 included).
constexpr bool IsValid(Op c) { return c >= 0 && static_cast<std::size_t>(c) < ops.size(); }
// Whether the code has a text to print (every valid code but 0 and 32).
constexpr bool HasText(Op c) {
  return IsValid(c) && !ops[static_cast<std::size_t>(c)].literal.empty();
}

// The entry's name; empty outside the table.
std::string_view String(Op c);
// Appends the entry's text; nothing outside the table.
void Format(Op c, std::string& out);
// The entry's keyword flag; false outside the table.
bool IsKeyword(Op c);
// Writes the text, a keyword by the keyword-case flags, no blanks around it.
// Codes 0 and 32 write nothing; a code outside the table writes nothing and
// fails with the not-supported state.
Status Restore(Op c, common::format::RestoreCtx& ctx);
// As Restore, but a code without a text fails too: what an operator node
// prints must be an operator.
Status RestoreOperator(Op c, common::format::RestoreCtx& ctx);

}  // namespace quorin::oracle_parser::convert2postgres::opcode
