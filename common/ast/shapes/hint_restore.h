// Printing of the optimizer-hint shape (hint.h) through the shared printer:
// a tree's source file includes this and instantiates TableOptimizerHint with
// QUORIN_INSTANTIATE_SHAPE (declare.h).
#pragma once

#include "common/ast/hint_print.h"
#include "common/ast/shapes/hint.h"

namespace quorin::common::ast {

template <class Self, class Tree>
Status TableOptimizerHintShape<Self, Tree>::Restore(format::RestoreCtx& ctx) {
  return print::RestoreOptimizerHint<typename Tree::Print>(static_cast<Self&>(*this), ctx);
}

}  // namespace quorin::common::ast
