// Table references, select lists and the GROUP BY, HAVING and ORDER BY
// clauses both parser trees have (shapes as in expr.h).
//
// Tree gives `Join`, `OnCondition`, `JoinType`, `TableSource`,
// `WildCardField`, `SelectField`, `ByItem`, `OrderByNullsOption` and `Print`.
// Definitions of the members they print with: tables_restore.h.
#pragma once

#include <tuple>

#include "common/ast/node.h"
#include "common/ast/shapes/declare.h"
#include "common/ast/table.h"
#include "common/cistr.h"

// The table-reference shapes a tree takes as they are (see expr.h).
// clang-format off
#define QUORIN_TABLE_SHAPES(X, ...) \
  X(TableRefsClause, __VA_ARGS__) \
  X(Join, __VA_ARGS__) \
  X(OnCondition, __VA_ARGS__) \
  X(TableSource, __VA_ARGS__) \
  X(Partition, __VA_ARGS__) \
  X(WildCardField, __VA_ARGS__) \
  X(SelectField, __VA_ARGS__) \
  X(FieldList, __VA_ARGS__) \
  X(GroupByClause, __VA_ARGS__) \
  X(HavingClause, __VA_ARGS__)
// The shapes a tree may add fields to: it declares them itself.
#define QUORIN_TABLE_PARTIAL_SHAPES(X, ...) \
  X(ByItem, __VA_ARGS__) \
  X(OrderByClause, __VA_ARGS__)
// clang-format on

namespace quorin::common::ast {

// A FROM clause or another table-reference list.
template <class Self, class Tree>
class TableRefsClauseShape : public NodeImpl<Self> {
 public:
  typename Tree::Join* TableRefs = nullptr;  // always set

  static constexpr auto ChildSlots() { return std::tuple(Opt(&TableRefsClauseShape::TableRefs)); }
  Status Restore(format::RestoreCtx& ctx) override;
};

// One level of a join tree; without Right it wraps a single operand.
template <class Self, class Tree>
class JoinShape : public NodeImpl<Self, Node, kTraitResultSet> {
 public:
  Node* Left = nullptr;   // a result set, always set
  Node* Right = nullptr;  // a result set
  typename Tree::JoinType Tp{};
  typename Tree::OnCondition* On = nullptr;
  List<ColumnName*> Using;
  bool NaturalJoin = false;
  bool StraightJoin = false;
  // Written in parentheses; read by NewCrossJoin only.
  bool ExplicitParens = false;
  bool TableReferencePivot = false;
  int Index = 0;

  static constexpr auto ChildSlots() {
    return std::tuple(Opt<ResultSetNode>(&JoinShape::Left), Opt<ResultSetNode>(&JoinShape::Right),
                      Opt(&JoinShape::On), Each(&JoinShape::Using));
  }
  Status Restore(format::RestoreCtx& ctx) override;
};

// ON Expr.
template <class Self, class Tree>
class OnConditionShape : public NodeImpl<Self> {
 public:
  ExprNode* Expr = nullptr;  // always set

  static constexpr auto ChildSlots() { return std::tuple(Opt(&OnConditionShape::Expr)); }
  Status Restore(format::RestoreCtx& ctx) override;
};

// One item of a table-reference list with its alias.
template <class Self, class Tree>
class TableSourceShape : public NodeImpl<Self, Node, kTraitResultSet> {
 public:
  // The flags first: they fill the padding of the node header.
  bool TableSourcePivot = false;
  // The alias follows a blank instead of " AS ".
  bool IgnoreAs = false;
  // A TableName, SelectStmt, SetOprStmt or Join; always set.
  Node* Source = nullptr;
  CIStrPro AsName;
  List<CIStrPro> ForceIndexNameList;
  // Printed in parentheses after a table name; not walked.
  ExprNode* Expr = nullptr;

  static constexpr auto ChildSlots() {
    return std::tuple(Opt<ResultSetNode>(&TableSourceShape::Source),
                      Data(&TableSourceShape::ForceIndexNameList));
  }
  Status Restore(format::RestoreCtx& ctx) override;
};

// PARTITION(name) [alias].
template <class Self, class Tree>
class PartitionShape : public NodeImpl<Self> {
 public:
  CIStrPro PartitionName;
  CIStrPro AsName;

  static constexpr auto ChildSlots() { return NoChildren(); }
  Status Restore(format::RestoreCtx& ctx) override;
};

// The * of a select list with its qualifiers.
template <class Self, class Tree>
class WildCardFieldShape : public NodeImpl<Self> {
 public:
  CIStrPro Table;
  CIStrPro Schema;

  static constexpr auto ChildSlots() { return NoChildren(); }
  Status Restore(format::RestoreCtx& ctx) override;
};

// One select-list item: a wildcard or an expression, with an alias.
template <class Self, class Tree>
class SelectFieldShape : public NodeImpl<Self> {
 public:
  // The flags first: they fill the padding of the node header.
  bool Auxiliary = false;
  bool AuxiliaryColInAgg = false;
  bool AuxiliaryColInOrderBy = false;
  int Offset = 0;
  typename Tree::WildCardField* WildCard = nullptr;  // not walked
  ExprNode* Expr = nullptr;
  CIStrPro AsName;

  static constexpr auto ChildSlots() { return std::tuple(Opt(&SelectFieldShape::Expr)); }
  Status Restore(format::RestoreCtx& ctx) override;
};

// A select list printed with ", " between fields.
template <class Self, class Tree>
class FieldListShape : public NodeImpl<Self> {
 public:
  List<typename Tree::SelectField*> Fields;

  static constexpr auto ChildSlots() { return std::tuple(Each(&FieldListShape::Fields)); }
  Status Restore(format::RestoreCtx& ctx) override;
};

// One item of GROUP BY, ORDER BY or PARTITION BY.
template <class Self, class Tree>
class ByItemShape : public NodeImpl<Self> {
 public:
  ExprNode* Expr = nullptr;  // always set
  bool Desc = false;
  bool NullOrder = false;
  typename Tree::OrderByNullsOption NullsOption{};

  static constexpr auto ChildSlots() { return std::tuple(Opt(&ByItemShape::Expr)); }
  Status Restore(format::RestoreCtx& ctx) override;
};

template <class Self, class Tree>
class GroupByClauseShape : public NodeImpl<Self> {
 public:
  List<typename Tree::ByItem*> Items;

  static constexpr auto ChildSlots() { return std::tuple(Each(&GroupByClauseShape::Items)); }
  Status Restore(format::RestoreCtx& ctx) override;
};

template <class Self, class Tree>
class HavingClauseShape : public NodeImpl<Self> {
 public:
  ExprNode* Expr = nullptr;  // always set

  static constexpr auto ChildSlots() { return std::tuple(Opt(&HavingClauseShape::Expr)); }
  Status Restore(format::RestoreCtx& ctx) override;
};

template <class Self, class Tree>
class OrderByClauseShape : public NodeImpl<Self> {
 public:
  List<typename Tree::ByItem*> Items;
  // Belongs to a set operation; not printed.
  bool ForUnion = false;

  static constexpr auto ChildSlots() { return std::tuple(Each(&OrderByClauseShape::Items)); }
  Status Restore(format::RestoreCtx& ctx) override;
};

}  // namespace quorin::common::ast
