// Table references, select lists and the GROUP BY, HAVING and ORDER BY
// clauses of the MySQL tree.
#pragma once

#include <cstdint>
#include <tuple>

#include "mysql_parser/oracle_parser/ast/base.h"

namespace quorin::mysql_parser::oracle_parser::ast {

class Join;

// The sample clause the grammar builds is the shared node a TableName holds.
using common::ast::SampleClauseUnitTypeDefault;
using common::ast::SampleClauseUnitTypePercent;
using common::ast::SampleClauseUnitTypeRow;
using common::ast::SampleMethodTypeNone;
using common::ast::SampleMethodTypeSystem;
using common::ast::TableSample;
class OnCondition;

enum JoinType : int64_t {
  CrossJoin = 1,
  InnerJoin,
  LeftJoin,
  RightJoin,
  FullJoin,
  CommaJoin,
};

// A FROM clause or another table-reference list.
class TableRefsClause final : public NodeImpl<TableRefsClause> {
 public:
  static constexpr NodeKind kKind = KindOf(kTableRefsClause);
  Join* TableRefs = nullptr;  // always set

  static constexpr auto ChildSlots() { return std::tuple(Opt(&TableRefsClause::TableRefs)); }
  Status Restore(RestoreCtx& ctx) override;
};

// One level of a join tree; without Right it wraps a single operand.
class Join final : public NodeImpl<Join, Node, kTraitResultSet> {
 public:
  static constexpr NodeKind kKind = KindOf(kJoin);
  Node* Left = nullptr;   // a result set, always set
  Node* Right = nullptr;  // a result set
  JoinType Tp{};
  OnCondition* On = nullptr;
  List<ColumnName*> Using;
  bool NaturalJoin = false;
  bool StraightJoin = false;
  // Written in parentheses; read by NewCrossJoin only.
  bool ExplicitParens = false;
  bool TableReferencePivot = false;
  int Index = 0;

  static constexpr auto ChildSlots() {
    return std::tuple(Opt<ResultSetNode>(&Join::Left), Opt<ResultSetNode>(&Join::Right),
                      Opt(&Join::On), Each(&Join::Using));
  }
  Status Restore(RestoreCtx& ctx) override;
};

// The cross join of left and right. Unless right is a two-sided join written
// without parentheses, a plain CROSS join of the two; otherwise the cross join
// binds to the left-most leaf of right (a parenthesised RIGHT join met on the
// way down becomes a LEFT join with swapped operands) and right is returned.
Join* NewCrossJoin(Arena& arena, Node* left, Node* right);

// ON Expr.
class OnCondition final : public NodeImpl<OnCondition> {
 public:
  static constexpr NodeKind kKind = KindOf(kOnCondition);
  ExprNode* Expr = nullptr;  // always set

  static constexpr auto ChildSlots() { return std::tuple(Opt(&OnCondition::Expr)); }
  Status Restore(RestoreCtx& ctx) override;
};

// One item of a table-reference list with its alias.
class TableSource final : public NodeImpl<TableSource, Node, kTraitResultSet> {
 public:
  static constexpr NodeKind kKind = KindOf(kTableSource);
  // A TableName, SelectStmt, SetOprStmt or Join; always set.
  Node* Source = nullptr;
  CIStrPro AsName;
  List<CIStrPro> ForceIndexNameList;
  bool TableSourcePivot = false;
  // The alias follows a blank instead of " AS ".
  bool IgnoreAs = false;
  // Printed in parentheses after a table name; not walked.
  ExprNode* Expr = nullptr;

  static constexpr auto ChildSlots() {
    return std::tuple(Opt<ResultSetNode>(&TableSource::Source),
                      Data(&TableSource::ForceIndexNameList));
  }
  Status Restore(RestoreCtx& ctx) override;

 private:
  Status restoreTable(RestoreCtx& ctx, TableName* t);
};

// PARTITION(name) [alias].
class Partition final : public NodeImpl<Partition> {
 public:
  static constexpr NodeKind kKind = KindOf(kPartition);
  CIStrPro PartitionName;
  CIStrPro AsName;

  static constexpr auto ChildSlots() { return NoChildren(); }
  Status Restore(RestoreCtx& ctx) override;
};

// The * of a select list with its qualifiers.
class WildCardField final : public NodeImpl<WildCardField> {
 public:
  static constexpr NodeKind kKind = KindOf(kWildCardField);
  CIStrPro Table;
  CIStrPro Schema;

  static constexpr auto ChildSlots() { return NoChildren(); }
  Status Restore(RestoreCtx& ctx) override;
};

// One select-list item: a wildcard or an expression, with an alias.
class SelectField final : public NodeImpl<SelectField> {
 public:
  static constexpr NodeKind kKind = KindOf(kSelectField);
  int Offset = 0;
  WildCardField* WildCard = nullptr;  // not walked
  ExprNode* Expr = nullptr;
  CIStrPro AsName;
  bool Auxiliary = false;
  bool AuxiliaryColInAgg = false;
  bool AuxiliaryColInOrderBy = false;

  static constexpr auto ChildSlots() { return std::tuple(Opt(&SelectField::Expr)); }
  Status Restore(RestoreCtx& ctx) override;
};

// A select list printed with ", " between fields.
class FieldList final : public NodeImpl<FieldList> {
 public:
  static constexpr NodeKind kKind = KindOf(kFieldList);
  List<SelectField*> Fields;

  static constexpr auto ChildSlots() { return std::tuple(Each(&FieldList::Fields)); }
  Status Restore(RestoreCtx& ctx) override;
};

enum OrderByNullsOption : int64_t {
  OrderByNullOptionNone = 1,
  OrderByNullOptionFirst,
  OrderByNullOptionLast,
};

// One item of GROUP BY, ORDER BY or PARTITION BY.
class ByItem final : public NodeImpl<ByItem> {
 public:
  static constexpr NodeKind kKind = KindOf(kByItem);
  ExprNode* Expr = nullptr;  // always set
  bool Desc = false;
  bool NullOrder = false;
  OrderByNullsOption NullsOption{};
  // NULL ordering was handled by the MySQL-to-Oracle conversion; not printed.
  bool Mysql2OraNullProcessFlg = false;

  static constexpr auto ChildSlots() { return std::tuple(Opt(&ByItem::Expr)); }
  Status Restore(RestoreCtx& ctx) override;
};

class GroupByClause final : public NodeImpl<GroupByClause> {
 public:
  static constexpr NodeKind kKind = KindOf(kGroupByClause);
  List<ByItem*> Items;

  static constexpr auto ChildSlots() { return std::tuple(Each(&GroupByClause::Items)); }
  Status Restore(RestoreCtx& ctx) override;
};

class HavingClause final : public NodeImpl<HavingClause> {
 public:
  static constexpr NodeKind kKind = KindOf(kHavingClause);
  ExprNode* Expr = nullptr;  // always set

  static constexpr auto ChildSlots() { return std::tuple(Opt(&HavingClause::Expr)); }
  Status Restore(RestoreCtx& ctx) override;
};

class OrderByClause final : public NodeImpl<OrderByClause> {
 public:
  static constexpr NodeKind kKind = KindOf(kOrderByClause);
  List<ByItem*> Items;
  // Belongs to a set operation; not printed.
  bool ForUnion = false;
  bool Mysql2OraNullProcessFlg = false;

  static constexpr auto ChildSlots() { return std::tuple(Each(&OrderByClause::Items)); }
  Status Restore(RestoreCtx& ctx) override;
};

}  // namespace quorin::mysql_parser::oracle_parser::ast
