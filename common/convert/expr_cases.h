// Expression nodes that keep their shape between two trees: each is copied
// into the output tree's node of the same name, its children converted by the
// converter, its other fields kept (an operator, unit or direction code is
// cast to the output tree's type).
//
// A tree's row names its node types of the list (QUORIN_SAME_SHAPE_EXPR_ROW).
// The converter state V is the converter's own; the converter's namespace
// declares what converts a child:
//   Result<ExprNode*> ConvExprNode(V&, ExprNode*);
//   Result<ResultField*> ConvResultField(V&, ResultField*);
//   ColumnName* ConvColumnName(V&, ColumnName*);
// ConvOrderByClause and ConvPartitionByClause for calls and windows,
// ConvSelectStmt and ConvSetOprStmt for subqueries, and, for
// the cases only some converters take, ConvColumnNameExpr and ConvTableName.
#pragma once

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>

#include "common/ast/node.h"
#include "common/cistr.h"
#include "common/convert/errors.h"
#include "common/convert/list.h"
#include "common/convert/result.h"
#include "common/errors/error.h"

// The node types every tree has and every converter copies, whole or in part.
// clang-format off
#define QUORIN_SAME_SHAPE_EXPRS(X, ...) \
  X(BetweenExpr, __VA_ARGS__) \
  X(CaseExpr, __VA_ARGS__) \
  X(WhenClause, __VA_ARGS__) \
  X(IsNullExpr, __VA_ARGS__) \
  X(IsTruthExpr, __VA_ARGS__) \
  X(SetCollationExpr, __VA_ARGS__) \
  X(ExistsSubqueryExpr, __VA_ARGS__) \
  X(CompareSubqueryExpr, __VA_ARGS__) \
  X(UnaryOperationExpr, __VA_ARGS__) \
  X(PositionExpr, __VA_ARGS__) \
  X(PatternInExpr, __VA_ARGS__) \
  X(PatternLikeExpr, __VA_ARGS__) \
  X(RowExpr, __VA_ARGS__) \
  X(ParenthesesExpr, __VA_ARGS__) \
  X(VariableExpr, __VA_ARGS__) \
  X(DefaultExpr, __VA_ARGS__) \
  X(TimeUnitExpr, __VA_ARGS__) \
  X(TrimDirectionExpr, __VA_ARGS__) \
  X(MaxValueExpr, __VA_ARGS__) \
  X(SubqueryExpr, __VA_ARGS__) \
  X(WindowFuncExpr, __VA_ARGS__) \
  X(AggregateFuncExpr, __VA_ARGS__) \
  X(WindowSpec, __VA_ARGS__) \
  X(SelectStmt, __VA_ARGS__) \
  X(SetOprStmt, __VA_ARGS__)
// clang-format on
#define QUORIN_SAME_SHAPE_EXPR_ALIAS(Name, Ns) using Name = Ns::Name;
// The members of a tree's row: its node types of the list, from namespace Ns.
#define QUORIN_SAME_SHAPE_EXPR_ROW(Ns) QUORIN_SAME_SHAPE_EXPRS(QUORIN_SAME_SHAPE_EXPR_ALIAS, Ns)

namespace quorin::common::convert {

// In: the source tree's row, Out: the output tree's row.
template <class In, class Out>
struct SameShapeExprs {
  using Expr = common::ast::ExprNode;

  // Converts a node of the list (PatternLikeExpr excepted: its escape rule is
  // the converter's); any other node answers unsupported(e).
  template <class V, class Unsupported>
  static Result<Expr*> Convert(V& v, Expr* e, Unsupported&& unsupported) {
    switch (e->Kind()) {
      case In::BetweenExpr::kKind:
        return Between(v, static_cast<typename In::BetweenExpr*>(e));
      case In::CaseExpr::kKind:
        return Case(v, static_cast<typename In::CaseExpr*>(e));
      case In::IsNullExpr::kKind:
        return IsNull(v, static_cast<typename In::IsNullExpr*>(e));
      case In::IsTruthExpr::kKind:
        return IsTruth(v, static_cast<typename In::IsTruthExpr*>(e));
      case In::SetCollationExpr::kKind:
        return SetCollation(v, static_cast<typename In::SetCollationExpr*>(e));
      case In::ExistsSubqueryExpr::kKind:
        return ExistsSubquery(v, static_cast<typename In::ExistsSubqueryExpr*>(e));
      case In::CompareSubqueryExpr::kKind:
        return CompareSubquery(v, static_cast<typename In::CompareSubqueryExpr*>(e));
      case In::UnaryOperationExpr::kKind:
        return UnaryOperation(v, static_cast<typename In::UnaryOperationExpr*>(e));
      case In::PositionExpr::kKind:
        return Position(v, static_cast<typename In::PositionExpr*>(e));
      case In::PatternInExpr::kKind:
        return PatternIn(v, static_cast<typename In::PatternInExpr*>(e));
      case In::RowExpr::kKind:
        return Row(v, static_cast<typename In::RowExpr*>(e));
      case In::ParenthesesExpr::kKind:
        return Parentheses(v, static_cast<typename In::ParenthesesExpr*>(e));
      case In::VariableExpr::kKind:
        return Variable(v, static_cast<typename In::VariableExpr*>(e));
      case In::DefaultExpr::kKind: {
        auto* out = v.A().template New<typename Out::DefaultExpr>();
        out->Name = ConvColumnName(v, static_cast<typename In::DefaultExpr*>(e)->Name);
        return out;
      }
      case In::TimeUnitExpr::kKind: {
        auto* out = v.A().template New<typename Out::TimeUnitExpr>();
        out->Unit =
            static_cast<decltype(out->Unit)>(static_cast<typename In::TimeUnitExpr*>(e)->Unit);
        return out;
      }
      case In::TrimDirectionExpr::kKind: {
        auto* out = v.A().template New<typename Out::TrimDirectionExpr>();
        out->Direction = static_cast<decltype(out->Direction)>(
            static_cast<typename In::TrimDirectionExpr*>(e)->Direction);
        return out;
      }
      case In::MaxValueExpr::kKind:
        return v.A().template New<typename Out::MaxValueExpr>();
      default:
        return std::unexpected(unsupported(e));
    }
  }

  template <class V>
  static Result<Expr*> Between(V& v, typename In::BetweenExpr* in) {
    auto* out = v.A().template New<typename Out::BetweenExpr>();
    QUORIN_TRY(out->Expr, ConvExprNode(v, in->Expr));
    QUORIN_TRY(out->Left, ConvExprNode(v, in->Left));
    QUORIN_TRY(out->Right, ConvExprNode(v, in->Right));
    out->Not = in->Not;
    return out;
  }

  template <class V>
  static Result<Expr*> Case(V& v, typename In::CaseExpr* in) {
    auto* out = v.A().template New<typename Out::CaseExpr>();
    QUORIN_TRY(out->Value, ConvExprNode(v, in->Value));
    QUORIN_PASS(WhenClauses(v, in, out));
    QUORIN_TRY(out->ElseClause, ConvExprNode(v, in->ElseClause));
    return out;
  }

  // The WHEN clauses of a CASE, in order; an absent clause stays empty.
  template <class V>
  static Status WhenClauses(V& v, typename In::CaseExpr* in, typename Out::CaseExpr* out) {
    Arena& a = v.A();
    out->WhenClauses.reserve(a, static_cast<uint32_t>(in->WhenClauses.size()));
    for (typename In::WhenClause* w : in->WhenClauses) {
      auto* nw = a.template New<typename Out::WhenClause>();
      if (w != nullptr) {
        QUORIN_TRY(nw->Expr, ConvExprNode(v, w->Expr));
        QUORIN_TRY(nw->Result, ConvExprNode(v, w->Result));
      }
      out->WhenClauses.push_back(a, nw);
    }
    return Status();
  }

  template <class V>
  static Result<Expr*> IsNull(V& v, typename In::IsNullExpr* in) {
    auto* out = v.A().template New<typename Out::IsNullExpr>();
    QUORIN_TRY(out->Expr, ConvExprNode(v, in->Expr));
    out->Not = in->Not;
    return out;
  }

  template <class V>
  static Result<Expr*> IsTruth(V& v, typename In::IsTruthExpr* in) {
    auto* out = v.A().template New<typename Out::IsTruthExpr>();
    QUORIN_TRY(out->Expr, ConvExprNode(v, in->Expr));
    out->Not = in->Not;
    out->True = in->True;
    return out;
  }

  template <class V>
  static Result<Expr*> SetCollation(V& v, typename In::SetCollationExpr* in) {
    auto* out = v.A().template New<typename Out::SetCollationExpr>();
    QUORIN_TRY(out->Expr, ConvExprNode(v, in->Expr));
    out->Collate = in->Collate;
    return out;
  }

  template <class V>
  static Result<Expr*> ExistsSubquery(V& v, typename In::ExistsSubqueryExpr* in) {
    auto* out = v.A().template New<typename Out::ExistsSubqueryExpr>();
    QUORIN_TRY(out->Sel, ConvExprNode(v, in->Sel));
    out->Not = in->Not;
    return out;
  }

  template <class V>
  static Result<Expr*> CompareSubquery(V& v, typename In::CompareSubqueryExpr* in) {
    auto* out = v.A().template New<typename Out::CompareSubqueryExpr>();
    QUORIN_TRY(out->L, ConvExprNode(v, in->L));
    QUORIN_TRY(out->R, ConvExprNode(v, in->R));
    out->All = in->All;
    out->Op = static_cast<decltype(out->Op)>(in->Op);
    return out;
  }

  template <class V>
  static Result<Expr*> UnaryOperation(V& v, typename In::UnaryOperationExpr* in) {
    auto* out = v.A().template New<typename Out::UnaryOperationExpr>();
    out->Op = static_cast<decltype(out->Op)>(in->Op);
    QUORIN_TRY(out->V, ConvExprNode(v, in->V));
    return out;
  }

  template <class V>
  static Result<Expr*> Position(V& v, typename In::PositionExpr* in) {
    auto* out = v.A().template New<typename Out::PositionExpr>();
    out->N = in->N;
    QUORIN_TRY(out->P, ConvExprNode(v, in->P));
    QUORIN_TRY(out->Refer, ConvResultField(v, in->Refer));
    return out;
  }

  template <class V>
  static Result<Expr*> PatternIn(V& v, typename In::PatternInExpr* in) {
    auto* out = v.A().template New<typename Out::PatternInExpr>();
    QUORIN_TRY(out->Expr, ConvExprNode(v, in->Expr));
    QUORIN_PASS(exprList(v, in->List, out->List));
    out->Not = in->Not;
    QUORIN_TRY(out->Sel, ConvExprNode(v, in->Sel));
    return out;
  }

  // LIKE without its escape, which the converter sets.
  template <class V>
  static Result<typename Out::PatternLikeExpr*> PatternLike(V& v,
                                                            typename In::PatternLikeExpr* in) {
    auto* out = v.A().template New<typename Out::PatternLikeExpr>();
    QUORIN_TRY(out->Expr, ConvExprNode(v, in->Expr));
    QUORIN_TRY(out->Pattern, ConvExprNode(v, in->Pattern));
    out->Not = in->Not;
    out->PatChars = in->PatChars;
    out->PatTypes = in->PatTypes;
    return out;
  }

  template <class V>
  static Result<Expr*> Row(V& v, typename In::RowExpr* in) {
    auto* out = v.A().template New<typename Out::RowExpr>();
    QUORIN_PASS(exprList(v, in->Values, out->Values));
    return out;
  }

  template <class V>
  static Result<Expr*> Parentheses(V& v, typename In::ParenthesesExpr* in) {
    auto* out = v.A().template New<typename Out::ParenthesesExpr>();
    QUORIN_TRY(out->Expr, ConvExprNode(v, in->Expr));
    return out;
  }

  template <class V>
  static Result<Expr*> Variable(V& v, typename In::VariableExpr* in) {
    auto* out = v.A().template New<typename Out::VariableExpr>();
    out->Name = in->Name;
    QUORIN_TRY(out->Value, ConvExprNode(v, in->Value));
    return out;
  }

  // A subquery of a SELECT or a set operation (ConvSelectStmt,
  // ConvSetOprStmt); other(q) converts any other query, or answers null for
  // one the converter does not take, which fails with BVQ00004 and refusal.
  template <class V, class Other>
  static Result<typename Out::SubqueryExpr*> Subquery(V& v, typename In::SubqueryExpr* in,
                                                      std::string_view refusal, Other&& other) {
    if (in == nullptr) return nullptr;
    auto* out = v.A().template New<typename Out::SubqueryExpr>();
    if (auto* s = common::ast::dyn_cast<typename In::SelectStmt>(in->Query)) {
      QUORIN_TRY(out->Query, ConvSelectStmt(v, s));
    } else if (auto* so = common::ast::dyn_cast<typename In::SetOprStmt>(in->Query)) {
      QUORIN_TRY(out->Query, ConvSetOprStmt(v, so));
    } else if (in->Query != nullptr) {
      QUORIN_TRY(common::ast::Node * q, other(in->Query));
      if (q == nullptr) return std::unexpected(NotSupport(std::string(refusal)));
      out->Query = q;
    }
    out->Evaluated = in->Evaluated;
    out->Correlated = in->Correlated;
    out->MultiRows = in->MultiRows;
    out->Exists = in->Exists;
    return out;
  }
  template <class V>
  static Result<typename Out::SubqueryExpr*> Subquery(V& v, typename In::SubqueryExpr* in,
                                                      std::string_view refusal) {
    return Subquery(v, in, refusal,
                    [](common::ast::Node*) -> Result<common::ast::Node*> { return nullptr; });
  }

  // A window function without its window, which the converter sets.
  template <class V>
  static Result<typename Out::WindowFuncExpr*> WindowCall(V& v, typename In::WindowFuncExpr* in) {
    auto* out = v.A().template New<typename Out::WindowFuncExpr>();
    out->F = in->F;
    QUORIN_PASS(exprList(v, in->Args, out->Args));
    out->Distinct = in->Distinct;
    out->IgnoreNull = in->IgnoreNull;
    out->FromLast = in->FromLast;
    return out;
  }

  // An aggregate's name, arguments, DISTINCT and ORDER BY; the rest is the
  // converter's.
  template <class V>
  static Result<typename Out::AggregateFuncExpr*> AggregateCall(
      V& v, typename In::AggregateFuncExpr* in) {
    auto* out = v.A().template New<typename Out::AggregateFuncExpr>();
    out->F = in->F;
    QUORIN_PASS(exprList(v, in->Args, out->Args));
    out->Distinct = in->Distinct;
    QUORIN_TRY(out->Order, ConvOrderByClause(v, in->Order));
    return out;
  }

  // A window without its frame, which the converter sets: the names keep
  // their text and take a lower-case key.
  template <class V>
  static Result<typename Out::WindowSpec*> Window(V& v, typename In::WindowSpec* in) {
    Arena& a = v.A();
    auto* out = a.template New<typename Out::WindowSpec>();
    out->Name = CIStr{in->Name.O, LowerIn(a, in->Name.O)};
    out->Ref = CIStr{in->Ref.O, LowerIn(a, in->Ref.O)};
    QUORIN_TRY(out->PartitionBy, ConvPartitionByClause(v, in->PartitionBy));
    QUORIN_TRY(out->OrderBy, ConvOrderByClause(v, in->OrderBy));
    out->OnlyAlias = in->OnlyAlias;
    return out;
  }

  // The cases only some trees have: OutNode is the output tree's node.

  // VALUES(column).
  template <class OutNode, class V, class InNode>
  static Result<Expr*> Values(V& v, InNode* in) {
    auto* out = v.A().template New<OutNode>();
    if (in->Column != nullptr) {
      QUORIN_TRY(out->Column, ConvColumnNameExpr(v, in->Column));
    }
    return out;
  }

  // PRIOR column.
  template <class OutNode, class V, class InNode>
  static Result<Expr*> Prior(V& v, InNode* in) {
    auto* out = v.A().template New<OutNode>();
    if (in->Expr != nullptr) {
      QUORIN_TRY(out->Expr, ConvColumnNameExpr(v, in->Expr));
    }
    return out;
  }

  // A table name used as a value.
  template <class OutNode, class V, class InNode>
  static Result<Expr*> TableNameValue(V& v, InNode* in) {
    auto* out = v.A().template New<OutNode>();
    QUORIN_TRY(out->Name, ConvTableName(v, in->Name));
    return out;
  }

 private:
  template <class V>
  static Status exprList(V& v, const common::ast::List<Expr*>& in, common::ast::List<Expr*>& out) {
    return ConvList(v.A(), in, out, [&v](Expr* x) { return ConvExprNode(v, x); });
  }
};

}  // namespace quorin::common::convert
