// A function-table entry over one kind of node, for the converters whose
// handlers take (state, node) and give an expression.
#pragma once

#include "common/ast/node.h"
#include "common/convert/result.h"

namespace quorin::common::convert {

// e as In handed to Conv; a node of another kind gives an absent result.
template <class In, auto Conv, class State>
Result<ast::ExprNode*> NodeAs(State& v, ast::ExprNode* e) {
  auto* in = ast::dyn_cast<In>(e);
  if (in == nullptr) return nullptr;
  QUORIN_TRY(ast::ExprNode * out, Conv(v, in));
  return out;
}

}  // namespace quorin::common::convert
