// Operator codes of the MySQL syntax tree (also stored by the MySQL output tree).
//
// Binary, unary and quantified-comparison nodes store an Op; the table below
// gives each code its name (the key converters look their handlers up by), its
// SQL text and whether that text is a keyword. The table is fixed at build time.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/errors/error.h"
#include "common/format/format.h"

namespace quorin::mysql_parser::oracle_parser::opcode {

enum Op : int64_t {
  LogicAnd = 1,
  LeftShift,
  RightShift,
  LogicOr,
  GE,
  LE,
  EQ,
  NE,
  LT,
  GT,
  Plus,
  Minus,
  And,
  Or,
  Mod,
  Xor,
  Div,
  Mul,
  Not,
  Not2,
  BitNeg,
  IntDiv,
  LogicXor,
  NullEQ,
  In,
  Like,
  Case,
  Regexp,
  IsNull,
  IsTruth,
  IsFalsity,
  Pipes,
  AssignmentEq,
};

struct OpInfo {
  std::string_view name;
  std::string_view literal;
  bool isKeyword;
};

// Indexed by code; code 0 is no operator.
inline constexpr std::array<OpInfo, 34> ops = {{
    {"", "", false},
    {"and", "AND", true},
    {"leftshift", "<<", false},
    {"rightshift", ">>", false},
    {"or", "OR", true},
    {"ge", ">=", false},
    {"le", "<=", false},
    {"eq", "=", false},
    {"ne", "!=", false},
    {"lt", "<", false},
    {"gt", ">", false},
    {"plus", "+", false},
    {"minus", "-", false},
    {"bitand", "&", false},
    {"bitor", "|", false},
    {"mod", "%", false},
    {"bitxor", "^", false},
    {"div", "/", false},
    {"mul", "*", false},
    {"not", "not ", true},
    {"!", "!", false},
    {"bitneg", "~", false},
    {"intdiv", "DIV", true},
    {"xor", "XOR", true},
    {"nulleq", "<=>", false},
    {"in", "IN", true},
    {"like", "LIKE", true},
    {"case", "CASE", true},
    {"regexp", "REGEXP", true},
    {"isnull", "IS NULL", true},
    {"istrue", "IS TRUE", true},
    {"isfalse", "IS FALSE", true},
    {"Pipes", "||", false},
    {"assignmentEq", ":=", false},
}};

// Whether c is a code of the table (0 included).
constexpr bool IsValid(Op c) { return c >= 0 && static_cast<std::size_t>(c) < ops.size(); }

// The operator's name; empty for a code outside the table.
constexpr std::string_view String(Op c) { return IsValid(c) ? ops[c].name : std::string_view(); }
// Whether the operator's text is a keyword; false outside the table.
constexpr bool IsKeyword(Op c) { return IsValid(c) && ops[c].isKeyword; }
// Appends the bare SQL text; nothing outside the table.
void Format(Op c, std::string& out);
// Writes the operator as MySQL reads it: keywords by the keyword case flags,
// other texts unchanged. A code outside the table writes nothing and fails
// with the not-supported state.
Status RestoreOriMySQL(Op c, common::format::RestoreCtx& ctx);
// As RestoreOriMySQL for the targets 5, 6, 8 and 13 (from the context's
// dialect row); every other target gets one blank after "!=" and "||".
Status Restore(Op c, common::format::RestoreCtx& ctx);

}  // namespace quorin::mysql_parser::oracle_parser::opcode
