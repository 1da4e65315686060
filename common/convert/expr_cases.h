// Expression nodes that keep their shape between two trees: each converts
// into the output tree's node of the same name member by member
// (same_shape.h), its children converted by the converter.
//
// A tree's row names its node types of the list (QUORIN_SAME_SHAPE_EXPR_ROW).
// The converter state V is the converter's own; the converter's namespace
// declares what converts a child:
//   Result<ExprNode*> ConvExprNode(V&, ExprNode*);
//   Result<ResultField*> ConvResultField(V&, ResultField*);
//   ColumnName* ConvColumnName(V&, ColumnName*);
// ConvOrderByClause for aggregate calls,
// ConvSelectStmt and ConvSetOprStmt for subqueries, and, for
// the cases only some converters take, ConvColumnNameExpr and ConvTableName.
#pragma once

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <type_traits>

#include "common/ast/column.h"
#include "common/ast/node.h"
#include "common/ast/table.h"
#include "common/cistr.h"
#include "common/convert/errors.h"
#include "common/convert/list.h"
#include "common/convert/result.h"
#include "common/convert/same_shape.h"
#include "common/errors/error.h"

// The expression types every tree has that every converter converts whole.
// clang-format off
#define QUORIN_SAME_SHAPE_WHOLE_EXPRS(X, ...) \
  X(BetweenExpr, __VA_ARGS__) \
  X(CaseExpr, __VA_ARGS__) \
  X(IsNullExpr, __VA_ARGS__) \
  X(IsTruthExpr, __VA_ARGS__) \
  X(SetCollationExpr, __VA_ARGS__) \
  X(ExistsSubqueryExpr, __VA_ARGS__) \
  X(CompareSubqueryExpr, __VA_ARGS__) \
  X(UnaryOperationExpr, __VA_ARGS__) \
  X(PositionExpr, __VA_ARGS__) \
  X(PatternInExpr, __VA_ARGS__) \
  X(RowExpr, __VA_ARGS__) \
  X(ParenthesesExpr, __VA_ARGS__) \
  X(VariableExpr, __VA_ARGS__) \
  X(DefaultExpr, __VA_ARGS__) \
  X(TimeUnitExpr, __VA_ARGS__) \
  X(TrimDirectionExpr, __VA_ARGS__) \
  X(MaxValueExpr, __VA_ARGS__)
// The node types every tree has and every converter copies, whole or in part.
#define QUORIN_SAME_SHAPE_EXPRS(X, ...) \
  QUORIN_SAME_SHAPE_WHOLE_EXPRS(X, __VA_ARGS__) \
  X(WhenClause, __VA_ARGS__) \
  X(PatternLikeExpr, __VA_ARGS__) \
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
#define QUORIN_SAME_SHAPE_EXPR_CASE(Name, ...) \
  case In::Name::kKind:                        \
    return Whole<typename Out::Name>(v, static_cast<typename In::Name*>(e));

namespace quorin::common::convert {

// In: the source tree's row, Out: the output tree's row.
template <class In, class Out>
struct SameShapeExprs {
  using Expr = common::ast::ExprNode;

  // Converts a node of the whole list; any other node answers unsupported(e).
  template <class V, class Unsupported>
  [[gnu::always_inline]] static Result<Expr*> Convert(V& v, Expr* e, Unsupported&& unsupported) {
    switch (e->Kind()) {
      QUORIN_SAME_SHAPE_WHOLE_EXPRS(QUORIN_SAME_SHAPE_EXPR_CASE)
      default:
        return std::unexpected(unsupported(e));
    }
  }

  // A node converted whole: one of the list, or one only some trees have
  // (VALUES(column), PRIOR column, a table name used as a value); OutNode is
  // the output tree's node. It converts in its caller's frame, but for one
  // with a list of children, whose loop would enlarge the frame of the
  // dispatch that every nesting level passes through.
  template <class OutNode, class V, class InNode>
  [[gnu::always_inline]] static Result<Expr*> Whole(V& v, InNode* in) {
    static_assert(
        sizeof(InNode) == sizeof(ShapeOf<InNode>) && sizeof(OutNode) == sizeof(ShapeOf<OutNode>),
        "a node type with members of its own is converted by its converter");
    if constexpr (HasChildList<InNode>) {
      return wholeApart<OutNode>(v, in);
    } else {
      return ConvSameShape<OutNode, Expr>(v.A(), in, Child<V>{v});
    }
  }

  // The WHEN clauses of a CASE, in order.
  template <class V>
  [[gnu::noinline]] static Status WhenClauses(V& v, typename In::CaseExpr* in,
                                              typename Out::CaseExpr* out) {
    return ConvChildList(v.A(), in->WhenClauses, out->WhenClauses, Child<V>{v});
  }

  // LIKE with the escape as written; the converter applies its escape rule.
  template <class V>
  [[gnu::noinline]] static Result<typename Out::PatternLikeExpr*> PatternLike(
      V& v, typename In::PatternLikeExpr* in) {
    return ConvSameShape<typename Out::PatternLikeExpr>(v.A(), in, Child<V>{v});
  }

  // A subquery of a SELECT or a set operation (ConvSelectStmt,
  // ConvSetOprStmt); other(q) converts any other query, or answers null for
  // one the converter does not take, which fails with BVQ00004 and refusal.
  template <class V, class Other>
  static Result<typename Out::SubqueryExpr*> Subquery(V& v, typename In::SubqueryExpr* in,
                                                      std::string_view refusal, Other&& other) {
    if (in == nullptr) return nullptr;
    return ConvSameShape<typename Out::SubqueryExpr>(
        v.A(), in, [&](common::ast::Node* q) -> Result<common::ast::Node*> {
          if (auto* s = common::ast::dyn_cast<typename In::SelectStmt>(q)) {
            QUORIN_TRY(common::ast::Node * out, ConvSelectStmt(v, s));
            return out;
          }
          if (auto* so = common::ast::dyn_cast<typename In::SetOprStmt>(q)) {
            QUORIN_TRY(common::ast::Node * out, ConvSetOprStmt(v, so));
            return out;
          }
          QUORIN_TRY(common::ast::Node * out, other(q));
          if (out == nullptr) return std::unexpected(NotSupport(std::string(refusal)));
          return out;
        });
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

 private:
  template <class OutNode, class V, class InNode>
  [[gnu::noinline]] static Result<Expr*> wholeApart(V& v, InNode* in) {
    return ConvSameShape<OutNode, Expr>(v.A(), in, Child<V>{v});
  }

  // Converts a child of a node of the list by its type.
  template <class V>
  struct Child {
    V& v;
    template <class T>
    [[gnu::always_inline]] auto operator()(T* x) const {
      if constexpr (std::is_same_v<T, Expr>) {
        return ConvExprNode(v, x);
      } else if constexpr (std::is_same_v<T, common::ast::ColumnNameExpr>) {
        return ConvColumnNameExpr(v, x);
      } else if constexpr (std::is_same_v<T, common::ast::ColumnName>) {
        return ConvColumnName(v, x);
      } else if constexpr (std::is_same_v<T, common::ast::ResultField>) {
        return ConvResultField(v, x);
      } else if constexpr (std::is_same_v<T, common::ast::TableName>) {
        return ConvTableName(v, x);
      } else {
        static_assert(std::is_same_v<T, typename In::WhenClause>,
                      "a child type without a conversion");
        return ConvSameShape<typename Out::WhenClause>(v.A(), x, *this);
      }
    }
  };

  template <class V>
  static Status exprList(V& v, const common::ast::List<Expr*>& in, common::ast::List<Expr*>& out) {
    return ConvList(v.A(), in, out, [&v](Expr* x) { return ConvExprNode(v, x); });
  }
};

}  // namespace quorin::common::convert
