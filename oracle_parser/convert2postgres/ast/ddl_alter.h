// ALTER TABLE of the PostgreSQL tree: the statement, its actions and the
// column position of an added column. A MODIFY of columns prints as ALTER
// COLUMN actions; action kinds without a text here print a comment.
#pragma once

#include <cstdint>
#include <tuple>

#include "common/ast/shapes/enums.h"
#include "common/model/model.h"
#include "oracle_parser/convert2postgres/ast/ddl_table.h"

namespace quorin::oracle_parser::convert2postgres::ast {

// The kind of an action; the codes are the Oracle tree's, and codes not
// named here keep their number.
enum AlterTableType : int64_t {
  AlterTableOption = 1,
  AlterTableAddColumns = 2,
  AlterTableAddConstraint = 3,
  AlterTableDropColumn = 4,
  AlterTableDropPrimaryKey = 5,
  AlterTableDropIndex = 6,
  AlterTableDropForeignKey = 7,
  AlterTableModifyColumn = 8,
  AlterTableChangeColumn = 9,
  AlterTableRenameColumn = 10,
  AlterTableRenameTable = 11,
  AlterTableAlterColumn = 12,
  AlterTableLock = 13,
  AlterTableWriteable = 14,
  AlterTableAlgorithm = 15,
  AlterTableRenameIndex = 16,
  AlterTableAddPartitions = 18,
  AlterTablePartitionAttributes = 20,
  AlterTablePartitionOptions = 21,
  AlterTableCoalescePartitions = 22,
  AlterTableDropPartition = 23,
  AlterTableTruncatePartition = 24,
  AlterTablePartition = 25,
  AlterTableEnableKeys = 26,
  AlterTableDisableKeys = 27,
  AlterTableRemovePartitioning = 28,
  AlterTableRebuildPartition = 33,
  AlterTableCheckPartitions = 35,
  AlterTableExchangePartition = 36,
  AlterTableOptimizePartition = 37,
  AlterTableAlterCheck = 41,
  AlterTableDropCheck = 42,
  AlterTableIndexInvisible = 45,
  AlterTableOrderByColumns = 46,
  AlterTableAddStatistics = 49,
  AlterTableDropStatistics = 50,
  AlterTableAttributes = 51,
  AlterTableStatsOptions = 54,
  AlterTableDropFirstPartition = 55,
  AlterTableAddLastPartition = 56,
};

using common::model::LockType;
using common::model::LockTypeDefault;
using common::model::LockTypeExclusive;
using common::model::LockTypeNone;
using common::model::LockTypeShared;

QUORIN_COLUMN_POSITION_TYPE_ENUM()

// FIRST or AFTER column; a kind outside 0-2 fails with the list of the
// valid kinds.
QUORIN_DECLARE_PRINTED_SHAPE_NODE(ColumnPosition, ColumnPosition, ColumnPositionType)

// One action of ALTER TABLE; Tp says which fields count.
class AlterTableSpec final
    : public common::ast::AlterTableSpecShape<AlterTableSpec, DdlShapeTypes> {
 public:
  static constexpr NodeKind kKind = KindOf(kAlterTableSpec);
  AlterTableType Tp = AlterTableOption;
  ast::LockType LockType = LockTypeNone;

  // Of each partition definition only the bound is walked; the new column
  // name is owned but not walked.
  static constexpr auto ChildSlots() {
    using S = AlterTableSpec;
    using D = PartitionDefinition;
    using C = PartitionDefinitionClause;
    return std::tuple(Opt(&S::Constraint), Opt(&S::NewTable), Each(&S::NewColumns),
                      Each(&S::NewConstraints), Opt(&S::OldColumnName), Opt(&S::Position),
                      Opt(&S::Partition),
                      EachIn(&S::PartDefinitions, In(&D::Clause, Each(&C::Exprs)),
                             In(&D::Clause, common::ast::Rows(&C::Values))),
                      Data(&S::PartitionNames), Unwalked(Opt(&S::NewColumnName)));
  }
  // MODIFY (code 8) marks its columns for the ALTER COLUMN form.
  Status Restore(RestoreCtx& ctx) override;
};

// ALTER TABLE t action, ...
class AlterTableStmt final
    : public common::ast::AlterTableStmtShape<AlterTableStmt, DdlShapeTypes> {
 public:
  static constexpr NodeKind kKind = KindOf(kAlterTableStmt);

  static constexpr auto ChildSlots() {
    return std::tuple(Opt(&AlterTableStmt::Table), Each(&AlterTableStmt::Specs));
  }
  Status Restore(RestoreCtx& ctx) override;
};

}  // namespace quorin::oracle_parser::convert2postgres::ast
