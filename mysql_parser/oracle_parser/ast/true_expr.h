// The always-true condition " 1=1 ".
#pragma once

#include "mysql_parser/oracle_parser/ast/base.h"

namespace quorin::mysql_parser::oracle_parser::ast {

// No producer of this tree builds it; its walk is the expression base's,
// which answers no node and not-ok.
class TrueExpr final : public NodeImpl<TrueExpr, ExprNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kTrueExpr);
  static constexpr auto ChildSlots() { return NoChildren(); }

  VisitResult Accept(Visitor& v) override { return Node::Accept(v); }
  Status Restore(RestoreCtx& ctx) override;
};

}  // namespace quorin::mysql_parser::oracle_parser::ast
