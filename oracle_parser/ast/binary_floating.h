// Whether an Oracle expression is a BINARY_DOUBLE or BINARY_FLOAT by its
// form: Oracle writes such a value as text in scientific notation.
#pragma once

#include <cstdint>

#include "common/ast/node.h"

namespace quorin::oracle_parser::ast {

enum class BinaryFloating : uint8_t { None, Float, Double };

// A CAST to either type, TO_BINARY_DOUBLE or TO_BINARY_FLOAT, a literal of
// either (1.5d, 1.5f), a sign before one, or + - * / with one as an operand
// (a BINARY_DOUBLE operand makes it one).
BinaryFloating BinaryFloatingOf(const common::ast::ExprNode* e, int depth = 0);
inline bool IsBinaryFloating(const common::ast::ExprNode* e) {
  return BinaryFloatingOf(e) != BinaryFloating::None;
}

}  // namespace quorin::oracle_parser::ast
