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
// item converts member by member. For joins:
//   Result<Node*> ConvResultSetNode(V&, Node*);          a join's sides
//   ColumnName* ConvColumnName(V&, ColumnName*);         its USING columns
// and, where its conversion checks or rewrites a join:
//   Status CheckJoin(V&, In::Join*);                     before the join converts
//   Result<Out::Join*> RewriteJoin(V&, In::Join*, Out::Join*);  after
// and, where its conversion keeps state around a WITH query:
//   Result<Out::CommonTableExpression*> ConvCommonTableExpression(V&, In::CommonTableExpression*);
// For the operands of a set operation:
//   Result<Out::SelectStmt*> ConvSelectStmt(V&, In::SelectStmt*);
//   Result<Out::WithClause*> ConvWithClause(V&, In::WithClause*);
//   Error SetOprOperandRefused(V&);                      an operand of another type
// and, where its target changes the list:
//   Status RewriteSetOprSelectList(V&, In::SetOprSelectList*, Out::SetOprSelectList*);
// For a select list, each field:
//   Result<Out::SelectField*> ConvListField(V&, In::SelectField*, std::size_t i);
// For a table source, ConvResultSetNode for its source and
//   Status RewriteTableSource(V&, In::TableSource*, Out::TableSource*);
// for the rest (the converters rewrite or drop its alias, expression and
// marks), and, where the converter refuses a source:
//   Status CheckTableSource(V&, In::TableSource*);
// For a window, its PARTITION BY and ORDER BY:
//   Result<Out::PartitionByClause*> ConvPartitionByClause(V&, In::PartitionByClause*);
//   Result<Out::OrderByClause*> ConvOrderByClause(V&, In::OrderByClause*);
// and, as the frame is each converter's:
//   Status CheckWindow(V&, In::WindowSpec*);                      before it converts
//   Status RewriteWindow(V&, In::WindowSpec*, Out::WindowSpec*);  after

#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "common/ast/chain_stack.h"
#include "common/ast/column.h"
#include "common/ast/node.h"
#include "common/cistr.h"
#include "common/convert/errors.h"
#include "common/convert/result.h"
#include "common/convert/same_shape.h"
#include "common/errors/error.h"
#include "common/stack_depth.h"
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
  X(Join, __VA_ARGS__) \
  X(TableRefsClause, __VA_ARGS__) \
  X(WithClause, __VA_ARGS__) \
  X(SetOprSelectList, __VA_ARGS__) \
  X(CommonTableExpression, __VA_ARGS__)
// clang-format on
#define QUORIN_SAME_SHAPE_CLAUSE_ALIAS(Name, Ns) using Name = Ns::Name;
// The members of a tree's row: its clause types of the list, the queries a
// clause holds, the select list, the window and the table source, from
// namespace Ns.
#define QUORIN_SAME_SHAPE_CLAUSE_ROW(Ns)                        \
  QUORIN_SAME_SHAPE_CLAUSES(QUORIN_SAME_SHAPE_CLAUSE_ALIAS, Ns) \
  using SubqueryExpr = Ns::SubqueryExpr;                        \
  using SelectStmt = Ns::SelectStmt;                            \
  using FieldList = Ns::FieldList;                              \
  using SelectField = Ns::SelectField;                          \
  using WindowSpec = Ns::WindowSpec;                            \
  using TableSource = Ns::TableSource;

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
    if constexpr (requires { in->Items; }) QUORIN_PASS(NoAbsentItem(in->Items));
    return ConvSameShape<OutNode>(v.A(), in, Child<V>{v});
  }

  // An ordering or grouping list with an absent item has no text that means
  // what the list says (the item cannot print, and leaving it out orders or
  // groups by less): the clause is refused.
  static Status NoAbsentItem(const common::ast::List<typename In::ByItem*>& items) {
    for (const auto* item : items) {
      if (item == nullptr) {
        return NotSupport(
            "排序或分组子句中有缺失的项，无法转换，建议：检查 ORDER BY、GROUP BY 或 "
            "PARTITION BY 子句中的每一项");
      }
    }
    return Status();
  }

  // ORDER BY, dropped for ORDER BY NULL; refused with an absent item.
  template <class V>
  static Result<typename Out::OrderByClause*> OrderBy(V& v, typename In::OrderByClause* in) {
    if (in == nullptr || OrderByNull(in)) return nullptr;
    return Clause<typename Out::OrderByClause>(v, in);
  }

  // A join tree. A left-deep chain of joins (a FROM list, a run of JOINs)
  // converts in a loop from its innermost join out, each join member by
  // member and then through the converter's RewriteJoin, so that a long
  // chain takes no stack frame per join.
  template <class V>
  static Result<typename Out::Join*> Join(V& v, typename In::Join* in) {
    static_assert(sizeof(typename In::Join) == sizeof(ShapeOf<typename In::Join>),
                  "a join type with members of its own is converted by its converter");
    if (in == nullptr) return nullptr;
    // Checked from the top down, as a recursive conversion would check them
    // on its way to the innermost join.
    common::ast::ChainStack<typename In::Join*> links;
    for (auto* j = in; j != nullptr; j = common::ast::dyn_cast<typename In::Join>(j->Left)) {
      if constexpr (requires { CheckJoin(v, j); }) QUORIN_PASS(CheckJoin(v, j));
      links.push_back(j);
    }
    typename Out::Join* out = nullptr;
    for (std::size_t i = links.size(); i-- > 0;) {
      typename In::Join* j = links[i];
      Child<V> conv{v, i + 1 < links.size() ? links[i + 1] : nullptr, out};
      QUORIN_TRY(out, ConvSameShape<typename Out::Join>(v.A(), j, conv));
      if constexpr (requires { RewriteJoin(v, j, out); }) {
        QUORIN_TRY(out, RewriteJoin(v, j, out));
      }
    }
    return out;
  }

  // A select list, field by field through the converter's ConvListField.
  // Into another tree the list is new; within one tree it is made at the
  // first field that converts to another node, so that a list whose fields
  // all serve as they are serves too.
  template <class V>
  static Result<typename Out::FieldList*> FieldList(V& v, typename In::FieldList* in) {
    constexpr bool kSameTree = std::is_same_v<typename In::FieldList, typename Out::FieldList>;
    if (in == nullptr) return nullptr;
    auto& a = v.A();
    const std::size_t n = in->Fields.size();
    typename Out::FieldList* out = nullptr;
    auto make = [&] {
      out = a.template New<typename Out::FieldList>();
      out->Fields.reserve(a, static_cast<uint32_t>(n));
    };
    if constexpr (!kSameTree) make();
    for (std::size_t i = 0; i < n; i++) {
      QUORIN_TRY(typename Out::SelectField * c, ConvListField(v, in->Fields[i], i));
      if constexpr (kSameTree) {
        if (out == nullptr && c == in->Fields[i]) continue;
        if (out == nullptr) {
          make();
          for (std::size_t j = 0; j < i; j++) out->Fields.push_back(a, in->Fields[j]);
        }
      }
      out->Fields.push_back(a, c);
    }
    if constexpr (kSameTree) {
      if (out == nullptr) return in;
    }
    return out;
  }

  // A table source: its source, then the converter's rest.
  template <class V>
  static Result<typename Out::TableSource*> TableSource(V& v, typename In::TableSource* in) {
    if (in == nullptr) return nullptr;
    if constexpr (requires { CheckTableSource(v, in); }) QUORIN_PASS(CheckTableSource(v, in));
    auto* out = v.A().template New<typename Out::TableSource>();
    QUORIN_TRY(out->Source, ConvResultSetNode(v, in->Source));
    QUORIN_PASS(RewriteTableSource(v, in, out));
    return out;
  }

  // A window: the names keep their text and take a lower-case key, the
  // frame is the converter's RewriteWindow to set.
  template <class V>
  static Result<typename Out::WindowSpec*> Window(V& v, typename In::WindowSpec* in) {
    if (in == nullptr) return nullptr;
    if constexpr (requires { CheckWindow(v, in); }) QUORIN_PASS(CheckWindow(v, in));
    auto& a = v.A();
    auto* out = a.template New<typename Out::WindowSpec>();
    out->Name = CIStr{in->Name.O, LowerIn(a, in->Name.O)};
    out->Ref = CIStr{in->Ref.O, LowerIn(a, in->Ref.O)};
    QUORIN_TRY(out->PartitionBy, ConvPartitionByClause(v, in->PartitionBy));
    QUORIN_TRY(out->OrderBy, ConvOrderByClause(v, in->OrderBy));
    out->OnlyAlias = in->OnlyAlias;
    if constexpr (requires { RewriteWindow(v, in, out); }) QUORIN_PASS(RewriteWindow(v, in, out));
    return out;
  }

  // The operands of a set operation, member by member, nested lists in
  // recursion; then the converter's RewriteSetOprSelectList.
  template <class V>
  static Result<typename Out::SetOprSelectList*> SetOprSelectList(
      V& v, typename In::SetOprSelectList* in) {
    static_assert(
        sizeof(typename In::SetOprSelectList) == sizeof(ShapeOf<typename In::SetOprSelectList>),
        "an operand list with members of its own is converted by its converter");
    if (in == nullptr) return nullptr;
    if (common::StackRunsShort()) return std::unexpected(common::StackDepthError());
    QUORIN_TRY(auto* out, ConvSameShape<typename Out::SetOprSelectList>(v.A(), in, Operand<V>{v}));
    if constexpr (requires { RewriteSetOprSelectList(v, in, out); }) {
      QUORIN_PASS(RewriteSetOprSelectList(v, in, out));
    }
    return out;
  }

 private:
  using Node = common::ast::Node;

  // Converts a child of a set operation's operand list: the operands (query
  // blocks and nested lists) and its WITH clause.
  template <class V>
  struct Operand {
    V& v;
    Result<Node*> operator()(Node* x) const {
      if (auto* l = common::ast::dyn_cast<typename In::SetOprSelectList>(x)) {
        QUORIN_TRY(Node * c, SetOprSelectList(v, l));
        return c;
      }
      if (auto* s = common::ast::dyn_cast<typename In::SelectStmt>(x)) {
        QUORIN_TRY(Node * c, ConvSelectStmt(v, s));
        return c;
      }
      return std::unexpected(SetOprOperandRefused(v));
    }
    auto operator()(typename In::WithClause* x) const { return ConvWithClause(v, x); }
  };

  // Converts a child of a clause by its type. The left side of a join in a
  // chain (chainSource) is converted already (chainConverted).
  template <class V>
  struct Child {
    V& v;
    Node* chainSource = nullptr;
    Node* chainConverted = nullptr;
    template <class T>
    auto operator()(T* x) const {
      if constexpr (std::is_same_v<T, Expr>) {
        return ConvExprNode(v, x);
      } else if constexpr (std::is_same_v<T, typename In::SubqueryExpr>) {
        return ConvSubqueryExpr(v, x);
      } else if constexpr (std::is_same_v<T, Node>) {
        if (x == chainSource) return Result<Node*>(chainConverted);
        return Result<Node*>(ConvResultSetNode(v, x));
      } else if constexpr (std::is_same_v<T, common::ast::ColumnName>) {
        return ConvColumnName(v, x);
      } else if constexpr (std::is_same_v<T, typename In::OnCondition>) {
        return Clause<typename Out::OnCondition>(v, x);
      } else if constexpr (std::is_same_v<T, typename In::Join>) {
        return Join(v, x);
      } else if constexpr (std::is_same_v<T, typename In::CommonTableExpression>) {
        if constexpr (requires { ConvCommonTableExpression(v, x); }) {
          return Result<typename Out::CommonTableExpression*>(ConvCommonTableExpression(v, x));
        } else {
          return Clause<typename Out::CommonTableExpression>(v, x);
        }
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
