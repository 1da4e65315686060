// ALTER TABLE: the statement, its actions and the two clauses only ALTER
// TABLE uses (ATTRIBUTES and STATS_OPTIONS).
#pragma once

#include <cstdint>
#include <string_view>
#include <tuple>

#include "common/ast/shapes/enums.h"
#include "oracle_parser/ast/base.h"
#include "oracle_parser/ast/ddl_columns.h"
#include "oracle_parser/ast/ddl_comments.h"
#include "oracle_parser/ast/ddl_view_sequence.h"
#include "oracle_parser/ast/hints.h"
#include "oracle_parser/ast/partition.h"
#include "oracle_parser/ast/table_options.h"

namespace quorin::oracle_parser::ast {

// The kind of an ALTER TABLE action.
QUORIN_ALTER_TABLE_TYPE_ENUM(AlterTableDropUniqueKey, AlterTableModifyColumnPG,
                             AlterTableMoveTablespace, AlterTableRenameConstraint,
                             AlterTableModifyColumnGaussDBOracle)

// UintValue of a CHARACTER SET option written as CONVERT TO CHARACTER SET.
inline constexpr uint64_t TableOptionCharsetWithConvertTo = 1;

// ATTRIBUTES=DEFAULT | ATTRIBUTES='text'.
QUORIN_DECLARE_PRINTED_SHAPE_NODE(AttributesSpec, AttributesSpec)

// STATS_OPTIONS=DEFAULT | STATS_OPTIONS='text'.
class StatsOptionsSpec final : public NodeImpl<StatsOptionsSpec> {
 public:
  static constexpr NodeKind kKind = KindOf(kStatsOptionsSpec);
  std::string_view StatsOptions;
  bool Default = false;

  static constexpr auto ChildSlots() { return NoChildren(); }
  Status Restore(RestoreCtx& ctx) override;
};

// One action of ALTER TABLE; Tp says which fields count.
class AlterTableSpec final
    : public common::ast::AlterTableSpecShape<AlterTableSpec, DdlShapeTypes> {
 public:
  static constexpr NodeKind kKind = KindOf(kAlterTableSpec);
  AlterTableType Tp = AlterTableOption;
  ast::LockType LockType = LockTypeNone;
  ast::StatsOptionsSpec* StatsOptionsSpec = nullptr;

  // Options are walked after Partition; of each partition definition only
  // its value clause is walked.
  static constexpr auto ChildSlots() {
    using S = AlterTableSpec;
    return common::ast::TupleCat(
        HeadSlots(),
        common::ast::Tuple(Each(&S::Options), DefinitionsWithOptionsSlot(),
                           Unwalked(Opt(&S::NewColumnName)), Unwalked(Each(&S::OrderByList)),
                           Unwalked(Opt(&S::AttributesSpec)), Unwalked(Opt(&S::StatsOptionsSpec)),
                           Unwalked(Each(&S::UniqueColumns)), Unwalked(Opt(&S::TableName))));
  }
  // Kinds without an Oracle text, and data a kind needs but lacks, fail
  // with the not-supported state.
  Status Restore(RestoreCtx& ctx) override;

 private:
  // Clears suffix when the kind stops before the update-index suffix.
  Status restoreKind(RestoreCtx& ctx, bool& suffix);
  Status restoreOptions(RestoreCtx& ctx);
  Status restorePartitionOptions(RestoreCtx& ctx);
  Status restoreGaussDBColumns(RestoreCtx& ctx);
  Status restoreStatementHead(RestoreCtx& ctx);
};

class AlterTableStmt final
    : public common::ast::AlterTableStmtShape<AlterTableStmt, DdlShapeTypes> {
 public:
  static constexpr NodeKind kKind = KindOf(kAlterTableStmt);

  static constexpr auto ChildSlots() {
    return common::ast::Tuple(HintSlot(&AlterTableStmt::TableHints), Opt(&AlterTableStmt::Table),
                              Each(&AlterTableStmt::Specs),
                              Unwalked(Each(&AlterTableStmt::Comment)));
  }
  // A DROP PARTITION action with partitions in the table's TableList prints
  // the drop-partition form.
  Status Restore(RestoreCtx& ctx) override;
  // ALTER TABLE t DROP PARTITION p; for each partition of the table's TableList.
  Status RestoreAlterTableDropPartition(RestoreCtx& ctx);
  // Every action sets partition options (also true without actions).
  bool HaveOnlyPlacementOptions() const;

 private:
  Status restoreTable(RestoreCtx& ctx);
};

}  // namespace quorin::oracle_parser::ast
