// Which operand of an operator a node is, for a tree's
// OperandNeedsParentheses (expr_print.h).
#pragma once

namespace quorin::common::ast::print {

enum class OperandSide { Left, Right, Unary };

}  // namespace quorin::common::ast::print
