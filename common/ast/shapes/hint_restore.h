// Printing of the optimizer-hint nodes (hint.h) through the shared printer:
// a tree's source file includes this, then its PrintTraits, and at global
// scope writes QUORIN_DEFINE_HINT_NODES(Ns), Ns its namespace: the shape's
// members for Ns::TableOptimizerHint and
// Ns::RestoreHints.
#pragma once

#include <string_view>

#include "common/ast/hint_print.h"
#include "common/ast/shapes/hint.h"

namespace quorin::common::ast {

template <class Self, class Tree>
Status TableOptimizerHintShape<Self, Tree>::Restore(format::RestoreCtx& ctx) {
  return print::RestoreOptimizerHint<typename Tree::Print>(static_cast<Self&>(*this), ctx);
}

}  // namespace quorin::common::ast

// clang-format off
#define QUORIN_DEFINE_HINT_NODES(Ns) \
  QUORIN_INSTANTIATE_SHAPE(TableOptimizerHint, Ns, HintShapeTypes) \
  auto ::Ns::RestoreHints( \
      ::quorin::common::format::RestoreCtx& ctx, \
      const ::quorin::common::ast::List<::Ns::TableOptimizerHint*>& hints, \
      std::string_view elemFormat) -> ::quorin::Status { \
    return ::quorin::common::ast::print::RestoreHintComment(ctx, hints, elemFormat); \
  }
// clang-format on
