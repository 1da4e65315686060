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
class TableRefsClauseShape : public ShapeImpl<Self> {
 public:
  typename Tree::Join* TableRefs = nullptr;  // always set

  static constexpr auto ChildSlots() { return Tuple(Opt(&TableRefsClauseShape::TableRefs)); }
  static constexpr auto DataMembers() { return Tuple(); }
  Status Restore(format::RestoreCtx& ctx) override;
};

// The ON condition and USING columns of a join, in a record the join makes
// when one of them is first set.
template <class Tree>
struct JoinExtrasOf {
  typename Tree::OnCondition* On = nullptr;
  List<ColumnName*> Using;
};

// One level of a join tree; without Right it wraps a single operand. ON and
// USING are read and set through the accessors of their names.
template <class Self, class Tree>
class JoinShape : public ShapeImpl<Self, Node, kTraitResultSet> {
  using X = JoinExtrasOf<Tree>;
  static const List<ColumnName*>& noColumns() {
    static const List<ColumnName*> empty;
    return empty;
  }

 public:
  Node* Left = nullptr;   // a result set, always set
  Node* Right = nullptr;  // a result set
  // Null until ON or USING is set.
  X* Extras = nullptr;
  // Non-zero on the joins the (+) rewrite made: their place in its list,
  // counted from 1 (the last value stands for any later place).
  uint16_t Index = 0;
  // The small fields last: a tree's own flag fills the padding after them.
  typename Tree::JoinType Tp{};
  bool NaturalJoin = false;
  bool StraightJoin = false;
  // Written in parentheses; read by NewCrossJoin only.
  bool ExplicitParens = false;
  bool TableReferencePivot = false;

  X& MutableExtras(Arena& a) {
    if (Extras == nullptr) Extras = a.template New<X>();
    return *Extras;
  }
  typename Tree::OnCondition* On() const { return Extras != nullptr ? Extras->On : nullptr; }
  void SetOn(Arena& a, typename Tree::OnCondition* c) {
    if (c != nullptr || Extras != nullptr) MutableExtras(a).On = c;
  }
  const List<ColumnName*>& Using() const { return Extras != nullptr ? Extras->Using : noColumns(); }
  List<ColumnName*>& MutableUsing(Arena& a) { return MutableExtras(a).Using; }
  void SetUsing(Arena& a, const List<ColumnName*>& cols) {
    if (!cols.empty() || Extras != nullptr) MutableExtras(a).Using = cols;
  }

  // A FROM list or a run of joins is a left-deep chain of joins: walked and
  // copied in a loop down it.
  static constexpr bool kLeftChained = true;
  static constexpr auto ChildSlots() {
    return Tuple(Opt<ResultSetNode>(&JoinShape::Left), Opt<ResultSetNode>(&JoinShape::Right),
                 In(&JoinShape::Extras, Opt(&X::On)), In(&JoinShape::Extras, Each(&X::Using)));
  }
  static constexpr auto DataMembers() {
    return Tuple(&JoinShape::Tp, &JoinShape::NaturalJoin, &JoinShape::StraightJoin,
                 &JoinShape::ExplicitParens, &JoinShape::TableReferencePivot, &JoinShape::Index);
  }
  Status Restore(format::RestoreCtx& ctx) override;
};

// ON Expr.
template <class Self, class Tree>
class OnConditionShape : public ShapeImpl<Self> {
 public:
  ExprNode* Expr = nullptr;  // always set

  static constexpr auto ChildSlots() { return Tuple(Opt(&OnConditionShape::Expr)); }
  static constexpr auto DataMembers() { return Tuple(); }
  Status Restore(format::RestoreCtx& ctx) override;
};

// The alias, the parenthesised expression and the FORCE INDEX names of a
// table-reference item, in a record the item makes when one of them is
// first set.
template <class Tree>
struct TableSourceExtrasOf {
  CIStrPro AsName;
  // Printed in parentheses after a table name; not walked.
  ExprNode* Expr = nullptr;
  List<CIStrPro> ForceIndexNameList;

  static constexpr auto DataMembers() {
    return Tuple(&TableSourceExtrasOf::AsName, &TableSourceExtrasOf::Expr,
                 &TableSourceExtrasOf::ForceIndexNameList);
  }
};

// One item of a table-reference list with its alias (alias, expression and
// FORCE INDEX names read and set through the accessors of their names).
template <class Self, class Tree>
class TableSourceShape : public ShapeImpl<Self, Node, kTraitResultSet> {
  using X = TableSourceExtrasOf<Tree>;

 public:
  bool TableSourcePivot = false;
  // The alias follows a blank instead of " AS ".
  bool IgnoreAs = false;
  // A TableName, SelectStmt, SetOprStmt or Join; always set.
  Node* Source = nullptr;
  // Null until the alias, the expression or a FORCE INDEX name is set.
  X* Extras = nullptr;

  X& MutableExtras(Arena& a) {
    if (Extras == nullptr) Extras = a.template New<X>();
    return *Extras;
  }
  const CIStrPro& AsName() const { return Extras != nullptr ? Extras->AsName : CIStrPro::None(); }
  CIStrPro& MutableAsName(Arena& a) { return MutableExtras(a).AsName; }
  void SetAsName(Arena& a, const CIStrPro& n) {
    if (Extras != nullptr || !n.IsDefault()) MutableExtras(a).AsName = n;
  }
  ExprNode* Expr() const { return Extras != nullptr ? Extras->Expr : nullptr; }
  void SetExpr(Arena& a, ExprNode* e) {
    if (Extras != nullptr || e != nullptr) MutableExtras(a).Expr = e;
  }
  const List<CIStrPro>& ForceIndexNameList() const {
    static const List<CIStrPro> none;
    return Extras != nullptr ? Extras->ForceIndexNameList : none;
  }
  List<CIStrPro>& MutableForceIndexNameList(Arena& a) {
    return MutableExtras(a).ForceIndexNameList;
  }
  void SetForceIndexNameList(Arena& a, const List<CIStrPro>& l) {
    if (Extras != nullptr || !l.empty()) MutableExtras(a).ForceIndexNameList = l;
  }

  static constexpr auto ChildSlots() {
    return Tuple(Opt<ResultSetNode>(&TableSourceShape::Source),
                 OwnedRecord(&TableSourceShape::Extras));
  }
  static constexpr auto DataMembers() {
    return Tuple(&TableSourceShape::TableSourcePivot, &TableSourceShape::IgnoreAs);
  }
  Status Restore(format::RestoreCtx& ctx) override;
};

// PARTITION(name) [alias].
template <class Self, class Tree>
class PartitionShape : public ShapeImpl<Self> {
 public:
  CIStrPro PartitionName;
  CIStrPro AsName;

  static constexpr auto ChildSlots() { return NoChildren(); }
  static constexpr auto DataMembers() {
    return Tuple(&PartitionShape::PartitionName, &PartitionShape::AsName);
  }
  Status Restore(format::RestoreCtx& ctx) override;
};

// The * of a select list with its qualifiers.
template <class Self, class Tree>
class WildCardFieldShape : public ShapeImpl<Self> {
 public:
  CIStrPro Table;
  CIStrPro Schema;

  static constexpr auto ChildSlots() { return NoChildren(); }
  static constexpr auto DataMembers() {
    return Tuple(&WildCardFieldShape::Table, &WildCardFieldShape::Schema);
  }
  Status Restore(format::RestoreCtx& ctx) override;
};

// The wildcard and alias of a select-list item, in a record the item makes
// when one of them is first set.
template <class Tree>
struct SelectFieldExtrasOf {
  typename Tree::WildCardField* WildCard = nullptr;  // not walked
  CIStrPro AsName;

  static constexpr auto DataMembers() {
    return Tuple(&SelectFieldExtrasOf::WildCard, &SelectFieldExtrasOf::AsName);
  }
};

// One select-list item: a wildcard or an expression, with an alias (read
// and set through the accessors of their names).
template <class Self, class Tree>
class SelectFieldShape : public ShapeImpl<Self> {
  using X = SelectFieldExtrasOf<Tree>;

 public:
  // The flags beside the offset, in one word.
  bool Auxiliary = false;
  bool AuxiliaryColInAgg = false;
  bool AuxiliaryColInOrderBy = false;
  int Offset = 0;
  ExprNode* Expr = nullptr;
  // Null until the wildcard or the alias is set.
  X* Extras = nullptr;

  X& MutableExtras(Arena& a) {
    if (Extras == nullptr) Extras = a.template New<X>();
    return *Extras;
  }
  typename Tree::WildCardField* WildCard() const {
    return Extras != nullptr ? Extras->WildCard : nullptr;
  }
  void SetWildCard(Arena& a, typename Tree::WildCardField* w) {
    if (w != nullptr || Extras != nullptr) MutableExtras(a).WildCard = w;
  }
  const CIStrPro& AsName() const { return Extras != nullptr ? Extras->AsName : CIStrPro::None(); }
  CIStrPro& MutableAsName(Arena& a) { return MutableExtras(a).AsName; }
  void SetAsName(Arena& a, const CIStrPro& n) {
    if (Extras != nullptr || !n.IsDefault()) MutableExtras(a).AsName = n;
  }

  static constexpr auto ChildSlots() {
    return Tuple(Opt(&SelectFieldShape::Expr), OwnedRecord(&SelectFieldShape::Extras));
  }
  static constexpr auto DataMembers() {
    return Tuple(&SelectFieldShape::Auxiliary, &SelectFieldShape::AuxiliaryColInAgg,
                 &SelectFieldShape::AuxiliaryColInOrderBy, &SelectFieldShape::Offset);
  }
  Status Restore(format::RestoreCtx& ctx) override;
};

// A select list printed with ", " between fields.
template <class Self, class Tree>
class FieldListShape : public ShapeImpl<Self> {
 public:
  List<typename Tree::SelectField*> Fields;

  static constexpr auto ChildSlots() { return Tuple(Each(&FieldListShape::Fields)); }
  static constexpr auto DataMembers() { return Tuple(); }
  Status Restore(format::RestoreCtx& ctx) override;
};

// One item of GROUP BY, ORDER BY or PARTITION BY.
template <class Self, class Tree>
class ByItemShape : public ShapeImpl<Self> {
 public:
  ExprNode* Expr = nullptr;  // always set
  bool Desc = false;
  bool NullOrder = false;
  typename Tree::OrderByNullsOption NullsOption{};

  static constexpr auto ChildSlots() { return Tuple(Opt(&ByItemShape::Expr)); }
  static constexpr auto DataMembers() {
    return Tuple(&ByItemShape::Desc, &ByItemShape::NullOrder, &ByItemShape::NullsOption);
  }
  Status Restore(format::RestoreCtx& ctx) override;
};

template <class Self, class Tree>
class GroupByClauseShape : public ShapeImpl<Self> {
 public:
  List<typename Tree::ByItem*> Items;

  static constexpr auto ChildSlots() { return Tuple(Each(&GroupByClauseShape::Items)); }
  static constexpr auto DataMembers() { return Tuple(); }
  Status Restore(format::RestoreCtx& ctx) override;
};

template <class Self, class Tree>
class HavingClauseShape : public ShapeImpl<Self> {
 public:
  ExprNode* Expr = nullptr;  // always set

  static constexpr auto ChildSlots() { return Tuple(Opt(&HavingClauseShape::Expr)); }
  static constexpr auto DataMembers() { return Tuple(); }
  Status Restore(format::RestoreCtx& ctx) override;
};

template <class Self, class Tree>
class OrderByClauseShape : public ShapeImpl<Self> {
 public:
  List<typename Tree::ByItem*> Items;
  // Belongs to a set operation; not printed.
  bool ForUnion = false;

  static constexpr auto ChildSlots() { return Tuple(Each(&OrderByClauseShape::Items)); }
  static constexpr auto DataMembers() { return Tuple(&OrderByClauseShape::ForUnion); }
  Status Restore(format::RestoreCtx& ctx) override;
};

}  // namespace quorin::common::ast
