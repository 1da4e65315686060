// The PARTITION BY clause shapes both parser trees have. Each tree derives
// its own types from them in its own namespace and names its types in a
// traits struct (Tree):
//   TimeUnitType       the tree's time unit enumeration
//   Option             the tree's table option node
//   KeyAlgorithm       the tree's ALGORITHM record of KEY partitioning
//   Interval, Method   the tree's interval and method nodes
//   Clause, SubDefinition, Definition  the tree's definition records
//   Print              the tree's PrintTraits (partition_print.h)
//   kCommentOption     the option kind of COMMENT
// Members defined out of the class bodies are instantiated once, in the
// tree's partition.cc (explicit instantiation).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <tuple>
#include <utility>

#include "common/ast/node.h"
#include "common/ast/partition_print.h"
#include "common/ast/shapes/declare.h"
#include "common/ast/table.h"
#include "common/cistr.h"
#include "common/model/model.h"

// Declares, in a tree's namespace, the tree's types the partitioning shapes
// name and PartitionShapeTypes, the traits struct naming them: each tree has
// them under the same names.
// clang-format off
#define QUORIN_PARTITION_SHAPE_TYPES() \
  struct PrintTraits; \
  struct PartitionIntervalExpr; \
  class PartitionInterval; \
  class PartitionMethod; \
  struct PartitionDefinitionClause; \
  struct SubPartitionDefinition; \
  struct PartitionDefinition; \
  struct PartitionShapeTypes { \
    using TimeUnitType = ast::TimeUnitType; \
    using Option = TableOption; \
    using KeyAlgorithm = PartitionKeyAlgorithm; \
    using IntervalExpr = PartitionIntervalExpr; \
    using Interval = PartitionInterval; \
    using Method = PartitionMethod; \
    using Clause = PartitionDefinitionClause; \
    using SubDefinition = SubPartitionDefinition; \
    using Definition = PartitionDefinition; \
    using Print = PrintTraits; \
    static constexpr TableOptionType kCommentOption = TableOptionComment; \
  };

// The partitioning errors (partition_errors.h) under their names in a tree's
// namespace.
#define QUORIN_PARTITION_ERROR_NAMES() \
  using ::quorin::common::ast::ErrNoParts; \
  using ::quorin::common::ast::ErrPartitionColumnList; \
  using ::quorin::common::ast::ErrPartitionRequiresValues; \
  using ::quorin::common::ast::ErrPartitionsMustBeDefined; \
  using ::quorin::common::ast::ErrPartitionWrongNoPart; \
  using ::quorin::common::ast::ErrPartitionWrongNoSubpart; \
  using ::quorin::common::ast::ErrPartitionWrongValues; \
  using ::quorin::common::ast::ErrRowSinglePartitionField; \
  using ::quorin::common::ast::ErrSubpartition; \
  using ::quorin::common::ast::ErrSystemVersioningWrongPartitions; \
  using ::quorin::common::ast::ErrTooManyValues; \
  using ::quorin::common::ast::ErrUnknownCharacterSet; \
  using ::quorin::common::ast::ErrWrongPartitionTypeExpectedSystemTime;

// The interval expression, the clause kinds and the clause and subpartition
// records of a tree, after QUORIN_PARTITION_SHAPE_TYPES.
#define QUORIN_PARTITION_RECORDS() \
  struct PartitionIntervalExpr final \
      : ::quorin::common::ast::PartitionIntervalExprShape<PartitionShapeTypes> {}; \
  using ::quorin::common::ast::PartitionDefinitionClauseKind; \
  using enum ::quorin::common::ast::PartitionDefinitionClauseKind; \
  struct PartitionDefinitionClause final \
      : ::quorin::common::ast::PartitionDefinitionClauseShape<PartitionShapeTypes> {}; \
  struct SubPartitionDefinition final \
      : ::quorin::common::ast::SubPartitionDefinitionShape<PartitionShapeTypes> {};

// What every tree's partitioning clauses start from, in its namespace: the
// errors' names, the KEY ALGORITHM record, the shape types, the records and
// the interval node.
#define QUORIN_PARTITION_TREE_TYPES() \
  QUORIN_PARTITION_ERROR_NAMES() \
  struct PartitionKeyAlgorithm { \
    uint64_t Type = 0; \
  }; \
  QUORIN_PARTITION_SHAPE_TYPES() \
  QUORIN_PARTITION_RECORDS() \
  QUORIN_DECLARE_SHAPE_NODE(PartitionInterval, PartitionShapeTypes)

// The shapes' explicit instantiations for the tree in namespace Ns (at global
// scope): Extern empty in the tree's partition.cc, extern in its header.
#define QUORIN_PARTITION_SHAPES(Extern, Ns) \
  Extern template class quorin::common::ast::PartitionIntervalShape< \
      Ns::PartitionInterval, Ns::PartitionShapeTypes>; \
  Extern template class quorin::common::ast::PartitionMethodShape< \
      Ns::PartitionMethod, Ns::PartitionShapeTypes>; \
  Extern template struct quorin::common::ast::PartitionDefinitionClauseShape< \
      Ns::PartitionShapeTypes>; \
  Extern template struct quorin::common::ast::SubPartitionDefinitionShape< \
      Ns::PartitionShapeTypes>; \
  Extern template struct quorin::common::ast::PartitionDefinitionShape<Ns::PartitionShapeTypes>; \
  Extern template class quorin::common::ast::PartitionOptionsShape< \
      Ns::PartitionOptions, Ns::PartitionShapeTypes>;
// clang-format on

namespace quorin::common::ast {

template <class Tree>
struct PartitionIntervalExprShape {
  ExprNode* Expr = nullptr;  // always set
  typename Tree::TimeUnitType TimeUnit = Tree::TimeUnitType::TimeUnitInvalid;
};

// INTERVAL (...) [FIRST|LAST PARTITION LESS THAN (...)] [NULL|MAXVALUE PARTITION].
// It has no walk of its own: walking it alone answers no node, not ok.
template <class Self, class Tree>
class PartitionIntervalShape : public ShapeImpl<Self> {
  using Shape = PartitionIntervalShape;

 public:
  typename Tree::IntervalExpr IntervalExpr;
  ExprNode* FirstRangeEnd = nullptr;
  ExprNode* LastRangeEnd = nullptr;
  bool MaxValPart = false;
  bool NullPart = false;

  // Owned by copies, never walked.
  static constexpr auto ChildSlots() {
    using E = typename Tree::IntervalExpr;
    return Tuple(In(&Shape::IntervalExpr, Unwalked(Opt(&E::Expr))),
                 Unwalked(Opt(&Shape::FirstRangeEnd)), Unwalked(Opt(&Shape::LastRangeEnd)));
  }
  static constexpr auto DataMembers() {
    return Tuple(&PartitionIntervalShape::MaxValPart, &PartitionIntervalShape::NullPart);
  }
  VisitResult Accept(Visitor& v) override { return Node::Accept(v); }
  // " INTERVAL (" ... with the parts that are set; the failure of any
  // expression is passed on.
  Status Restore(format::RestoreCtx& ctx) override;
};

// A partitioning or subpartitioning method. It has no walk of its own: its
// expressions are walked by the clause that holds it.
template <class Self, class Tree>
class PartitionMethodShape : public ShapeImpl<Self> {
  using Shape = PartitionMethodShape;

 public:
  model::PartitionType Tp{};
  bool Linear = false;
  // The partitioning expression; for SYSTEM_TIME the interval value.
  ExprNode* Expr = nullptr;
  List<ColumnName*> ColumnNames;  // printed when Expr is unset
  typename Tree::TimeUnitType Unit = Tree::TimeUnitType::TimeUnitInvalid;
  uint64_t Limit = 0;
  // PARTITIONS n (SUBPARTITIONS n of a subpartitioning method); 0 when not given.
  uint64_t Num = 0;
  typename Tree::KeyAlgorithm* KeyAlgorithm = nullptr;
  typename Tree::Interval* Interval = nullptr;
  bool ShowColumns = false;

  static constexpr auto ChildSlots() {
    return Tuple(Unwalked(Opt(&Shape::Expr)), Unwalked(Each(&Shape::ColumnNames)),
                 Unwalked(Opt(&Shape::Interval)));
  }
  static constexpr auto DataMembers() {
    return Tuple(&PartitionMethodShape::Tp, &PartitionMethodShape::Linear,
                 &PartitionMethodShape::Unit, &PartitionMethodShape::Limit,
                 &PartitionMethodShape::Num, &PartitionMethodShape::KeyAlgorithm,
                 &PartitionMethodShape::ShowColumns);
  }
  VisitResult Accept(Visitor& v) override { return Node::Accept(v); }
  // A partition type without a keyword is not supported.
  Status Restore(format::RestoreCtx& ctx) override;
};

enum PartitionDefinitionClauseKind : uint8_t {
  PartitionDefinitionClauseNone = 0,  // HASH and KEY partitions: without VALUES
  PartitionDefinitionClauseLessThan,
  PartitionDefinitionClauseIn,
  PartitionDefinitionClauseHistory,  // SYSTEM_TIME partitions
};

// The VALUES clause of a partition definition; Kind says which fields count.
template <class Tree>
struct PartitionDefinitionClauseShape {
  PartitionDefinitionClauseKind Kind = PartitionDefinitionClauseNone;
  // VALUES LESS THAN bounds, one per partitioning column (MAXVALUE a MaxValueExpr).
  List<ExprNode*> Exprs;
  // VALUES IN rows; no rows prints DEFAULT.
  List<List<ExprNode*>> Values;
  bool Current = false;  // CURRENT, else HISTORY
  // LIST values print VALUES IN instead of VALUES.
  bool ConcatPartitionName = false;

  // Checks the clause against the partition type and the number of columns.
  Status Validate(model::PartitionType pt, std::size_t columns) const;
  // Prints the clause; concat (the definition's flag) selects "VALUES IN"
  // over "VALUES". The clause's own flag is left as it is.
  Status restore(format::RestoreCtx& ctx, bool concat) const;
  void setFlag(bool concat) { ConcatPartitionName = concat; }
};

template <class Tree>
struct SubPartitionDefinitionShape {
  CIStr Name;
  List<typename Tree::Option*> Options;

  Status Restore(format::RestoreCtx& ctx) const;
};

template <class Tree>
struct PartitionDefinitionShape {
  CIStrPro Name;
  typename Tree::Clause* Clause = nullptr;  // always set
  List<typename Tree::Option*> Options;
  List<typename Tree::SubDefinition*> Sub;
  // The GaussDB Oracle-mode form, without the PARTITION keyword.
  bool IsGuassdb = false;
  // Handed to the clause before it prints.
  bool ConcatPartitionName = false;

  Status Restore(format::RestoreCtx& ctx) const;
  // The text of the first COMMENT option, and whether there is one.
  std::pair<std::string_view, bool> Comment() const;
};

// PARTITION BY method [PARTITIONS n] [SUBPARTITION BY ...] [(definitions)].
template <class Self, class Tree>
class PartitionOptionsShape : public ShapeImpl<Self> {
  using Shape = PartitionOptionsShape;

 public:
  typename Tree::Method Method;
  typename Tree::Method* Sub = nullptr;
  List<typename Tree::Definition*> Definitions;
  // The partitioned table; read by the partition-table form only.
  TableName* Table = nullptr;
  // Print one CREATE TABLE ... PARTITION OF statement per partition.
  bool ConcatPartitionName = false;

  // The method's expression and columns, then Sub's, then each definition's
  // bounds and values; the rest is owned but not walked.
  static constexpr auto ChildSlots() {
    using M = typename Tree::Method;
    using Def = typename Tree::Definition;
    using C = typename Tree::Clause;
    using SubDef = typename Tree::SubDefinition;
    return Tuple(In(&Shape::Method, Opt(&M::Expr)), In(&Shape::Method, Each(&M::ColumnNames)),
                 In(&Shape::Method, Unwalked(Opt(&M::Interval))), In(&Shape::Sub, Opt(&M::Expr)),
                 In(&Shape::Sub, Each(&M::ColumnNames)),
                 In(&Shape::Sub, Unwalked(Opt(&M::Interval))),
                 EachIn(&Shape::Definitions, In(&Def::Clause, Each(&C::Exprs)),
                        In(&Def::Clause, Rows(&C::Values)), Unwalked(Each(&Def::Options)),
                        EachIn(&Def::Sub, Unwalked(Each(&SubDef::Options)))),
                 Unwalked(Opt(&Shape::Table)));
  }
  static constexpr auto DataMembers() { return Tuple(&PartitionOptionsShape::ConcatPartitionName); }
  // The checks the grammar runs on a new clause; completes Num of the clause
  // and of Sub.
  Status Validate();
  // No form changes the tree; the partition-table form fails with the
  // not-supported state on what it cannot print as written.
  Status Restore(format::RestoreCtx& ctx) override;
};

// ---- members instantiated in each tree's partition.cc ----

template <class Self, class Tree>
Status PartitionIntervalShape<Self, Tree>::Restore(format::RestoreCtx& ctx) {
  return print::RestorePartitionInterval<typename Tree::Print>(static_cast<Self&>(*this), ctx);
}

template <class Self, class Tree>
Status PartitionMethodShape<Self, Tree>::Restore(format::RestoreCtx& ctx) {
  return print::RestorePartitionMethod<typename Tree::Print>(static_cast<Self&>(*this), ctx);
}

template <class Tree>
Status PartitionDefinitionClauseShape<Tree>::Validate(model::PartitionType pt,
                                                      std::size_t columns) const {
  return print::ValidatePartitionClause<typename Tree::Print>(*this, pt, columns);
}

template <class Tree>
Status PartitionDefinitionClauseShape<Tree>::restore(format::RestoreCtx& ctx, bool concat) const {
  return print::RestorePartitionClause(*this, ctx, concat);
}

template <class Tree>
Status SubPartitionDefinitionShape<Tree>::Restore(format::RestoreCtx& ctx) const {
  return print::RestoreSubPartition(*this, ctx);
}

template <class Tree>
Status PartitionDefinitionShape<Tree>::Restore(format::RestoreCtx& ctx) const {
  return print::RestorePartitionDefinition(*this, ctx);
}

template <class Tree>
std::pair<std::string_view, bool> PartitionDefinitionShape<Tree>::Comment() const {
  return print::PartitionComment(*this, Tree::kCommentOption);
}

template <class Self, class Tree>
Status PartitionOptionsShape<Self, Tree>::Validate() {
  return print::ValidatePartitionOptions<typename Tree::Print>(static_cast<Self&>(*this));
}

template <class Self, class Tree>
Status PartitionOptionsShape<Self, Tree>::Restore(format::RestoreCtx& ctx) {
  return print::RestorePartitionOptions<typename Tree::Print>(static_cast<Self&>(*this), ctx);
}

}  // namespace quorin::common::ast
