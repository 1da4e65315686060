// The operands below a tree of binary operations, for any tree's node type.
#pragma once

#include "common/ast/chain_stack.h"
#include "common/ast/node.h"

namespace quorin::common::ast {

// Calls f on each operand below the binary operations of e that is none
// itself (a missing one as null), left to right.
template <class Binary, class F>
void ForEachBinaryOperand(ExprNode* e, F&& f) {
  ChainStack<ExprNode*> todo;
  todo.push_back(e);
  while (!todo.empty()) {
    ExprNode* n = todo.back();
    todo.pop_back();
    if (auto* b = dyn_cast<Binary>(n)) {
      todo.push_back(b->R);
      todo.push_back(b->L);
      continue;
    }
    f(n);
  }
}

}  // namespace quorin::common::ast
