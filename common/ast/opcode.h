// Operator codes shared by the parser trees.
//
// Binary, unary and quantified-comparison nodes store an Op; the table below
// gives each code its name (the key converters look their handlers up by), its
// SQL text and whether that text is a keyword. The table is fixed at build time.
// Each tree takes its own Op type from OpCodes<its integer type>, so the trees'
// codes stay apart while the table and its readers are one.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/errors/error.h"
#include "common/format/format.h"

namespace quorin::common::ast::opcode {

template <class Int>
struct OpCodes {
  enum Op : Int {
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
constexpr bool IsValid(int64_t c) { return c >= 0 && static_cast<std::size_t>(c) < ops.size(); }

// The operator's name; empty for a code outside the table.
constexpr std::string_view String(int64_t c) {
  return IsValid(c) ? ops[static_cast<std::size_t>(c)].name : std::string_view();
}
// Whether the operator's text is a keyword; false outside the table.
constexpr bool IsKeyword(int64_t c) {
  return IsValid(c) && ops[static_cast<std::size_t>(c)].isKeyword;
}
// Appends the bare SQL text; nothing outside the table.
void Format(int64_t c, std::string& out);
// Writes the operator: keywords by the keyword case flags, other texts
// unchanged, with one blank after "!=" and "||" when blankAfterNeAndPipes.
// A code outside the table writes nothing and fails with the not-supported
// state.
Status RestoreOp(int64_t c, format::RestoreCtx& ctx, bool blankAfterNeAndPipes);

// The operator of a binary operation as one text: RestoreOp's text with a
// blank on each side when spaced or a keyword, the blank after "!=" and "||"
// inside them.
struct BinaryOpText {
  char text[16] = {};
  uint8_t size = 0;
  constexpr std::string_view view() const { return {text, size}; }
};
// Indexed by code, then by spaced * 2 + blankAfterNeAndPipes.
inline constexpr auto binaryOpTexts = [] {
  std::array<std::array<BinaryOpText, 4>, ops.size()> t{};
  for (std::size_t c = 0; c < ops.size(); c++) {
    const OpInfo& op = ops[c];
    const bool neOrPipes = c == OpCodes<std::size_t>::NE || c == OpCodes<std::size_t>::Pipes;
    for (std::size_t v = 0; v < 4; v++) {
      BinaryOpText& o = t[c][v];
      auto put = [&o](char ch) { o.text[o.size++] = ch; };
      const bool spaced = (v & 2) != 0 || op.isKeyword;
      if (spaced) put(' ');
      for (char ch : op.literal) put(ch);
      if ((v & 1) != 0 && !op.isKeyword && neOrPipes) put(' ');
      if (spaced) put(' ');
    }
  }
  return t;
}();
// Writes binaryOpTexts of a code of the table as one text, as RestoreOp
// between the blanks writes it (keywords by the keyword case flags).
void WriteBinaryOp(int64_t c, format::RestoreCtx& ctx, bool spaced, bool blankAfterNeAndPipes);

}  // namespace quorin::common::ast::opcode
