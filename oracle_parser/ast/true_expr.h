// The always-true condition " 1=1 " and its one shared instance.
#pragma once

#include "oracle_parser/ast/base.h"

namespace quorin::oracle_parser::ast {

// Prints " 1=1 ". TRUE_EXPR is shared by every request and thread, so it must
// never change: its own setters do nothing, and a walk passes over it as an
// inert leaf (it answers itself, ok, without calling the visitor), so no
// visitor is handed the shared node to modify.
class TrueExpr final : public NodeImpl<TrueExpr, ExprNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kTrueExpr);
  static constexpr auto ChildSlots() { return NoChildren(); }

  VisitResult Accept(Visitor&) override { return {this, true}; }
  Status Restore(RestoreCtx& ctx) override;
  // The shared node never takes a copy's role: copies answer the node itself.
  Node* ShallowCopy(Arena&) const override { return const_cast<TrueExpr*>(this); }

  void SetFlag(uint64_t) {}
  void SetType(common::types::FieldType*) {}
  void SetDbTxHandler(uint64_t) {}
  void SetOriginTextPosition(int) {}
  void SetText(const common::ast::TextDecoder*, std::string_view) {}
};

// The one shared instance.
extern TrueExpr* const TRUE_EXPR;

}  // namespace quorin::oracle_parser::ast
