#include "oracle_parser/ast/binary_floating.h"

#include <algorithm>

#include "common/ast/trees.h"
#include "common/dbbase/type.h"
#include "common/types/field_type.h"
#include "oracle_parser/ast/all_nodes.h"

namespace quorin::oracle_parser::ast {

namespace dbbase = common::dbbase;

BinaryFloating BinaryFloatingOf(const common::ast::ExprNode* e, int depth) {
  if (e == nullptr || depth > 64) return BinaryFloating::None;
  if (auto* p = common::ast::dyn_cast<ParenthesesExpr>(e)) {
    return BinaryFloatingOf(p->Expr, depth + 1);
  }
  if (auto* c = common::ast::dyn_cast<FuncCastExpr>(e)) {
    if (c->Tp == nullptr) return BinaryFloating::None;
    if (c->Tp->GetType() == dbbase::TypeBinaryDouble) return BinaryFloating::Double;
    return c->Tp->GetType() == dbbase::TypeBinaryFloat ? BinaryFloating::Float
                                                       : BinaryFloating::None;
  }
  if (auto* f = common::ast::dyn_cast<FuncCallExpr>(e)) {
    if (f->FnName.L == "to_binary_double" || f->FnName.L == kBinaryDoubleLiteral) {
      return BinaryFloating::Double;
    }
    return f->FnName.L == "to_binary_float" || f->FnName.L == kBinaryFloatLiteral
               ? BinaryFloating::Float
               : BinaryFloating::None;
  }
  if (auto* u = common::ast::dyn_cast<UnaryOperationExpr>(e)) {
    if (u->Op != oracle_op::Minus && u->Op != oracle_op::Plus) return BinaryFloating::None;
    return BinaryFloatingOf(u->V, depth + 1);
  }
  auto* b = common::ast::dyn_cast<BinaryOperationExpr>(e);
  if (b == nullptr || (b->Op != oracle_op::Plus && b->Op != oracle_op::Minus &&
                       b->Op != oracle_op::Mul && b->Op != oracle_op::Div)) {
    return BinaryFloating::None;
  }
  return std::max(BinaryFloatingOf(b->L, depth + 1), BinaryFloatingOf(b->R, depth + 1));
}

}  // namespace quorin::oracle_parser::ast
