// The always-true condition " 1=1 " and its one shared instance.
#pragma once

#include "oracle_parser/ast/base.h"

namespace quorin::oracle_parser::ast {

// Prints " 1=1 ". TRUE_EXPR is shared by every request and thread, so it must
// never change: it is immutable (kTraitImmutable), so the core setters leave
// it as it is also through a base pointer, a walk passes over it as an inert
// leaf (it answers itself, ok, without calling the visitor, so no visitor is
// handed the shared node to modify) and copies answer the node itself.
class TrueExpr final : public NodeImpl<TrueExpr, ExprNode, common::ast::kTraitImmutable> {
 public:
  static constexpr NodeKind kKind = KindOf(kTrueExpr);
  static constexpr auto ChildSlots() { return NoChildren(); }

  Status Restore(RestoreCtx& ctx) override;
};

// The one shared instance.
extern TrueExpr* const TRUE_EXPR;

}  // namespace quorin::oracle_parser::ast
