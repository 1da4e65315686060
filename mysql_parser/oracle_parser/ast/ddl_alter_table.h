// ALTER TABLE of the MySQL tree: the statement, its actions and their small
// pieces.
#pragma once

#include <cstdint>
#include <string_view>
#include <tuple>

#include "common/ast/shapes/ddl.h"
#include "common/ast/shapes/enums.h"
#include "mysql_parser/oracle_parser/ast/base.h"
#include "mysql_parser/oracle_parser/ast/ddl_columns.h"
#include "mysql_parser/oracle_parser/ast/ddl_constraints.h"
#include "mysql_parser/oracle_parser/ast/ddl_index.h"
#include "mysql_parser/oracle_parser/ast/ddl_misc.h"
#include "mysql_parser/oracle_parser/ast/hints.h"
#include "mysql_parser/oracle_parser/ast/partition.h"
#include "mysql_parser/oracle_parser/ast/table_options.h"

namespace quorin::mysql_parser::oracle_parser::ast {

QUORIN_COLUMN_POSITION_TYPE_ENUM()

// FIRST or AFTER column of an added or changed column. Another kind fails
// with "无效的 ColumnPositionType: <kind>"; AFTER without a column fails
// through Absent.
QUORIN_DECLARE_PRINTED_SHAPE_NODE(ColumnPosition, ColumnPosition, ColumnPositionType)

// An ORDER BY item of ALTER TABLE. It has no walk of its own.
QUORIN_DECLARE_PRINTED_SHAPE_NODE(AlterOrderItem, AlterOrderItem)

enum StatsType : uint8_t {
  StatsTypeCardinality = 0,
  StatsTypeDependency,
  StatsTypeCorrelation,
};

// Carried by ALTER TABLE actions, never printed.
struct StatisticsSpec {
  std::string_view StatsName;
  ast::StatsType StatsType = StatsTypeCardinality;
  List<ColumnName*> Columns;
};

QUORIN_ALTER_TABLE_TYPE_ENUM(AlterTableDropUniqueKey, AlterTableModifyColumnPG,
                             AlterTableMoveTablespace, AlterTableRenameConstraint,
                             AlterTableModifyColumnGaussDBOracle, AlterTableModifyColumnOracle)

// One action of ALTER TABLE.
class AlterTableSpec final
    : public common::ast::AlterTableSpecShape<AlterTableSpec, DdlShapeTypes> {
 public:
  static constexpr NodeKind kKind = KindOf(kAlterTableSpec);
  AlterTableType Tp = AlterTableOption;
  ast::LockType LockType = LockTypeDefault;
  StatisticsSpec* Statistics = nullptr;  // not printed

  static constexpr auto ChildSlots() {
    using Def = PartitionDefinition;
    using C = PartitionDefinitionClause;
    using SubDef = SubPartitionDefinition;
    return common::ast::Tuple(
        Opt(&AlterTableSpec::Constraint), Opt(&AlterTableSpec::NewTable),
        Each(&AlterTableSpec::NewColumns), Each(&AlterTableSpec::NewConstraints),
        Opt(&AlterTableSpec::OldColumnName), Opt(&AlterTableSpec::Position),
        Opt(&AlterTableSpec::Partition), Each(&AlterTableSpec::Options),
        EachIn(&AlterTableSpec::PartDefinitions, In(&Def::Clause, Each(&C::Exprs)),
               In(&Def::Clause, common::ast::Rows(&C::Values)), Unwalked(Each(&Def::Options)),
               EachIn(&Def::Sub, Unwalked(Each(&SubDef::Options)))),
        Unwalked(Each(&AlterTableSpec::OrderByList)), Unwalked(Opt(&AlterTableSpec::NewColumnName)),
        In(&AlterTableSpec::Statistics, Unwalked(Each(&StatisticsSpec::Columns))),
        Unwalked(Opt(&AlterTableSpec::AttributesSpec)),
        Unwalked(Each(&AlterTableSpec::UniqueColumns)), Data(&AlterTableSpec::PartitionNames),
        Unwalked(Opt(&AlterTableSpec::TableName)));
  }
  // A kind without a printed form (12 among them) fails with the
  // not-supported state; a missing part a kind prints fails through Absent.
  Status Restore(RestoreCtx& ctx) override;

 private:
  Status restoreKind(RestoreCtx& ctx, bool& ended);
  Status restorePosition(RestoreCtx& ctx);
  Status restoreOptions(RestoreCtx& ctx);
  Status restoreSplit(RestoreCtx& ctx);
};

// ALTER TABLE t action, ... [;COMMENT ON ...], or one statement per action
// inside begin ... end (IfDisassembly), or one DROP PARTITION statement per
// entry of the table's TableList.
class AlterTableStmt final
    : public common::ast::AlterTableStmtShape<AlterTableStmt, DdlShapeTypes> {
 public:
  static constexpr NodeKind kKind = KindOf(kAlterTableStmt);
  // Each statement of the split form as EXECUTE IMMEDIATE '...'.
  bool IfExecImmediate = false;

  static constexpr auto ChildSlots() {
    return common::ast::Tuple(Deferred(Each(&AlterTableStmt::TableHints)),
                              Req(&AlterTableStmt::Table), Each(&AlterTableStmt::Specs),
                              Unwalked(Each(&AlterTableStmt::Comment)));
  }
  // What a form would drop fails with the not-supported state: COMMENTs of
  // the split form, other actions and COMMENTs of the per-partition drop,
  // IfExecImmediate without IfDisassembly.
  Status Restore(RestoreCtx& ctx) override;
  Status RestoreAlterTableDropPartition(RestoreCtx& ctx);
  // Every action is of kind AlterTablePartitionOptions (true for none).
  bool HaveOnlyPlacementOptions() const;
};

}  // namespace quorin::mysql_parser::oracle_parser::ast
