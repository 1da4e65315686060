// The expression flag rules both parser trees share: what flagSetter stores
// on each expression as a walk leaves it.
//
// Nodes is a bundle of the tree's node types (PositionExpr, ValuesExpr, ...)
// and kTree its tree; nodes of another tree are left alone, the core's column
// references and parameter markers are flagged here.
#pragma once

#include <cstdint>

#include "common/ast/node.h"
#include "common/ast/table.h"

namespace quorin::common::ast::flags {

inline uint64_t FlagOf(const ExprNode* e) { return e == nullptr ? 0 : e->GetFlag(); }

inline uint64_t FlagsOf(const List<ExprNode*>& list) {
  uint64_t f = 0;
  for (const ExprNode* e : list) f |= FlagOf(e);
  return f;
}

// Sets the flag word of n from its kind and its children's words.
template <class Nodes>
VisitResult Leave(Node* n) {
  auto* e = dyn_cast<ExprNode>(n);
  if (e == nullptr) return {n, true};
  if (isa<ParamMarkerExpr>(e)) e->SetFlag(FlagHasParamMarker);
  if (TreeOf(n->Kind()) == TreeId::Core) {
    if (isa<ColumnNameExpr>(e)) e->SetFlag(FlagHasReference);
    return {n, true};
  }
  if (TreeOf(n->Kind()) != Nodes::kTree) return {n, true};
  if (auto* x = dyn_cast<typename Nodes::PositionExpr>(e)) {
    x->SetFlag(FlagHasReference);
  } else if (auto* x = dyn_cast<typename Nodes::ValuesExpr>(e)) {
    x->SetFlag(FlagHasReference);
  } else if (auto* x = dyn_cast<typename Nodes::DefaultExpr>(e)) {
    x->SetFlag(FlagHasDefault);
  } else if (auto* x = dyn_cast<typename Nodes::SubqueryExpr>(e)) {
    x->SetFlag(FlagHasSubquery);
  } else if (auto* x = dyn_cast<typename Nodes::FuncCallExpr>(e)) {
    x->SetFlag(FlagHasFunc | FlagsOf(x->Args));
  } else if (auto* x = dyn_cast<typename Nodes::AggregateFuncExpr>(e)) {
    x->SetFlag(FlagHasAggregateFunc | FlagsOf(x->Args));
  } else if (auto* x = dyn_cast<typename Nodes::WindowFuncExpr>(e)) {
    x->SetFlag(FlagHasWindowFunc | FlagsOf(x->Args));
  } else if (auto* x = dyn_cast<typename Nodes::FuncCastExpr>(e)) {
    x->SetFlag(FlagHasFunc | FlagOf(x->Expr));
  } else if (auto* x = dyn_cast<typename Nodes::VariableExpr>(e)) {
    x->SetFlag(FlagHasVariable | FlagOf(x->Value));
  } else if (auto* x = dyn_cast<typename Nodes::BetweenExpr>(e)) {
    x->SetFlag(FlagOf(x->Expr) | FlagOf(x->Left) | FlagOf(x->Right));
  } else if (auto* x = dyn_cast<typename Nodes::BinaryOperationExpr>(e)) {
    x->SetFlag(FlagOf(x->L) | FlagOf(x->R));
  } else if (auto* x = dyn_cast<typename Nodes::CompareSubqueryExpr>(e)) {
    x->SetFlag(FlagOf(x->L) | FlagOf(x->R));
  } else if (auto* x = dyn_cast<typename Nodes::ExistsSubqueryExpr>(e)) {
    x->SetFlag(FlagOf(x->Sel));
  } else if (auto* x = dyn_cast<typename Nodes::IsNullExpr>(e)) {
    x->SetFlag(FlagOf(x->Expr));
  } else if (auto* x = dyn_cast<typename Nodes::IsTruthExpr>(e)) {
    x->SetFlag(FlagOf(x->Expr));
  } else if (auto* x = dyn_cast<typename Nodes::ParenthesesExpr>(e)) {
    x->SetFlag(FlagOf(x->Expr));
  } else if (auto* x = dyn_cast<typename Nodes::UnaryOperationExpr>(e)) {
    x->SetFlag(FlagOf(x->V));
  } else if (auto* x = dyn_cast<typename Nodes::CaseExpr>(e)) {
    uint64_t f = FlagOf(x->Value) | FlagOf(x->ElseClause);
    for (const auto* w : x->WhenClauses) {
      if (w != nullptr) f |= FlagOf(w->Expr) | FlagOf(w->Result);
    }
    x->SetFlag(f);
  } else if (auto* x = dyn_cast<typename Nodes::PatternInExpr>(e)) {
    x->SetFlag(FlagOf(x->Expr) | FlagsOf(x->List) | FlagOf(x->Sel));
  } else if (auto* x = dyn_cast<typename Nodes::PatternLikeExpr>(e)) {
    x->SetFlag(FlagOf(x->Pattern) | FlagOf(x->Expr));
  } else if (auto* x = dyn_cast<typename Nodes::PatternRegexpExpr>(e)) {
    x->SetFlag(FlagOf(x->Pattern) | FlagOf(x->Expr));
  } else if (auto* x = dyn_cast<typename Nodes::RowExpr>(e)) {
    x->SetFlag(FlagsOf(x->Values));
  }
  return {n, true};
}

}  // namespace quorin::common::ast::flags
