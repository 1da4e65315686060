#include "mysql_parser/oracle_parser/ast/flag.h"

#include "common/ast/node.h"
#include "mysql_parser/oracle_parser/ast/expressions.h"
#include "mysql_parser/oracle_parser/ast/functions.h"

namespace quorin::mysql_parser::oracle_parser::ast {
namespace {

using namespace common::ast;

uint64_t flagOf(const ExprNode* e) { return e == nullptr ? 0 : e->GetFlag(); }

uint64_t flagsOf(const List<ExprNode*>& list) {
  uint64_t f = 0;
  for (const ExprNode* e : list) f |= flagOf(e);
  return f;
}

}  // namespace

VisitResult flagSetter::Leave(Node* n) {
  auto* e = dyn_cast<ExprNode>(n);
  if (e == nullptr) return {n, true};
  if (isa<ParamMarkerExpr>(e)) e->SetFlag(FlagHasParamMarker);
  if (TreeOf(n->Kind()) == TreeId::Core) {
    if (isa<ColumnNameExpr>(e)) e->SetFlag(FlagHasReference);
    return {n, true};
  }
  if (TreeOf(n->Kind()) != TreeId::MySql) return {n, true};
  if (auto* x = dyn_cast<PositionExpr>(e)) {
    x->SetFlag(FlagHasReference);
  } else if (auto* x = dyn_cast<ValuesExpr>(e)) {
    x->SetFlag(FlagHasReference);
  } else if (auto* x = dyn_cast<DefaultExpr>(e)) {
    x->SetFlag(FlagHasDefault);
  } else if (auto* x = dyn_cast<SubqueryExpr>(e)) {
    x->SetFlag(FlagHasSubquery);
  } else if (auto* x = dyn_cast<FuncCallExpr>(e)) {
    x->SetFlag(FlagHasFunc | flagsOf(x->Args));
  } else if (auto* x = dyn_cast<AggregateFuncExpr>(e)) {
    x->SetFlag(FlagHasAggregateFunc | flagsOf(x->Args));
  } else if (auto* x = dyn_cast<WindowFuncExpr>(e)) {
    x->SetFlag(FlagHasWindowFunc | flagsOf(x->Args));
  } else if (auto* x = dyn_cast<FuncCastExpr>(e)) {
    x->SetFlag(FlagHasFunc | flagOf(x->Expr));
  } else if (auto* x = dyn_cast<VariableExpr>(e)) {
    x->SetFlag(FlagHasVariable | flagOf(x->Value));
  } else if (auto* x = dyn_cast<BetweenExpr>(e)) {
    x->SetFlag(flagOf(x->Expr) | flagOf(x->Left) | flagOf(x->Right));
  } else if (auto* x = dyn_cast<BinaryOperationExpr>(e)) {
    x->SetFlag(flagOf(x->L) | flagOf(x->R));
  } else if (auto* x = dyn_cast<CompareSubqueryExpr>(e)) {
    x->SetFlag(flagOf(x->L) | flagOf(x->R));
  } else if (auto* x = dyn_cast<ExistsSubqueryExpr>(e)) {
    x->SetFlag(flagOf(x->Sel));
  } else if (auto* x = dyn_cast<IsNullExpr>(e)) {
    x->SetFlag(flagOf(x->Expr));
  } else if (auto* x = dyn_cast<IsTruthExpr>(e)) {
    x->SetFlag(flagOf(x->Expr));
  } else if (auto* x = dyn_cast<ParenthesesExpr>(e)) {
    x->SetFlag(flagOf(x->Expr));
  } else if (auto* x = dyn_cast<UnaryOperationExpr>(e)) {
    x->SetFlag(flagOf(x->V));
  } else if (auto* x = dyn_cast<CaseExpr>(e)) {
    uint64_t f = flagOf(x->Value) | flagOf(x->ElseClause);
    for (const WhenClause* w : x->WhenClauses) {
      if (w != nullptr) f |= flagOf(w->Expr) | flagOf(w->Result);
    }
    x->SetFlag(f);
  } else if (auto* x = dyn_cast<PatternInExpr>(e)) {
    x->SetFlag(flagOf(x->Expr) | flagsOf(x->List) | flagOf(x->Sel));
  } else if (auto* x = dyn_cast<PatternLikeExpr>(e)) {
    x->SetFlag(flagOf(x->Pattern) | flagOf(x->Expr));
  } else if (auto* x = dyn_cast<PatternRegexpExpr>(e)) {
    x->SetFlag(flagOf(x->Pattern) | flagOf(x->Expr));
  } else if (auto* x = dyn_cast<RowExpr>(e)) {
    x->SetFlag(flagsOf(x->Values));
  }
  return {n, true};
}

void SetFlag(Node* n) {
  if (n == nullptr) return;
  flagSetter fs;
  n->Accept(fs);
}

}  // namespace quorin::mysql_parser::oracle_parser::ast
