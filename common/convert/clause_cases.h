// Clause nodes that keep their shape between two trees: each converts into
// the output tree's node of the same name member by member (same_shape.h),
// its children converted by the converter. A converter keeps a clause
// converter of its own only where its conversion changes the clause.
//
// A tree's row names its clause types (QUORIN_SAME_SHAPE_CLAUSE_ROW). The
// converter state V is the converter's own; the converter's namespace
// declares what converts a child:
//   Result<ExprNode*> ConvExprNode(V&, ExprNode*);
// for a WITH query, ConvSubqueryExpr(V&, SubqueryExpr*); and, where its
// conversion changes an ordering item, ConvByItem(V&, ByItem*); without one an
// item converts member by member.
#pragma once

#include <type_traits>

#include "common/ast/node.h"
#include "common/convert/result.h"
#include "common/convert/same_shape.h"
#include "common/errors/error.h"
#include "common/valueop/value_expr.h"

// The clause types every tree has.
// clang-format off
#define QUORIN_SAME_SHAPE_CLAUSES(X, ...) \
  X(ByItem, __VA_ARGS__) \
  X(OrderByClause, __VA_ARGS__) \
  X(PartitionByClause, __VA_ARGS__) \
  X(GroupByClause, __VA_ARGS__) \
  X(HavingClause, __VA_ARGS__) \
  X(Limit, __VA_ARGS__) \
  X(OnCondition, __VA_ARGS__) \
  X(CommonTableExpression, __VA_ARGS__)
// clang-format on
#define QUORIN_SAME_SHAPE_CLAUSE_ALIAS(Name, Ns) using Name = Ns::Name;
// The members of a tree's row: its clause types of the list and the subquery
// a clause holds, from namespace Ns.
#define QUORIN_SAME_SHAPE_CLAUSE_ROW(Ns)                        \
  QUORIN_SAME_SHAPE_CLAUSES(QUORIN_SAME_SHAPE_CLAUSE_ALIAS, Ns) \
  using SubqueryExpr = Ns::SubqueryExpr;

namespace quorin::common::convert {

// In: the source tree's row, Out: the output tree's row.
template <class In, class Out>
struct SameShapeClauses {
  using Expr = common::ast::ExprNode;

  // ORDER BY NULL: a single item, the NULL literal. The clause is dropped.
  static bool OrderByNull(const typename In::OrderByClause* in) {
    if (in->Items.size() != 1 || in->Items[0] == nullptr) return false;
    auto* lit = common::ast::dyn_cast<common::valueop::ValueExpr>(in->Items[0]->Expr);
    return lit != nullptr && lit->IsNull();
  }

  // A clause of the list converted member by member; an absent one stays
  // absent. Members the output tree adds to the shape keep their defaults
  // (the caller's to set); one the source tree adds would be lost.
  template <class OutNode, class V, class InNode>
  static Result<OutNode*> Clause(V& v, InNode* in) {
    static_assert(sizeof(InNode) == sizeof(ShapeOf<InNode>),
                  "a clause type with members of its own is converted by its converter");
    if (in == nullptr) return nullptr;
    return ConvSameShape<OutNode>(v.A(), in, Child<V>{v});
  }

  // ORDER BY, dropped for ORDER BY NULL. An absent item stays absent.
  template <class V>
  static Result<typename Out::OrderByClause*> OrderBy(V& v, typename In::OrderByClause* in) {
    if (in == nullptr || OrderByNull(in)) return nullptr;
    return Clause<typename Out::OrderByClause>(v, in);
  }

 private:
  // Converts a child of a clause by its type.
  template <class V>
  struct Child {
    V& v;
    template <class T>
    auto operator()(T* x) const {
      if constexpr (std::is_same_v<T, Expr>) {
        return ConvExprNode(v, x);
      } else if constexpr (std::is_same_v<T, typename In::SubqueryExpr>) {
        return ConvSubqueryExpr(v, x);
      } else {
        static_assert(std::is_same_v<T, typename In::ByItem>, "a child type without a conversion");
        if constexpr (requires { ConvByItem(v, x); }) {
          return Result<typename Out::ByItem*>(ConvByItem(v, x));
        } else {
          return Clause<typename Out::ByItem>(v, x);
        }
      }
    }
  };
};

}  // namespace quorin::common::convert
