// Views, sequences, DROP, RENAME and LOCK statements, and the small items of
// ALTER TABLE (column position, ORDER BY item, ALGORITHM and LOCK).
#pragma once

#include <cstdint>
#include <string_view>
#include <tuple>

#include "common/ast/shapes/ddl.h"
#include "common/ast/shapes/enums.h"
#include "common/ast/shapes/table_stmts.h"
#include "common/model/model.h"
#include "oracle_parser/ast/base.h"
#include "oracle_parser/ast/ddl_columns.h"
#include "oracle_parser/ast/hints.h"
#include "oracle_parser/ast/query_clauses.h"

namespace quorin::oracle_parser::ast {

// DROP TABLE or DROP VIEW.
class DropTableStmt final : public NodeImpl<DropTableStmt, DdlNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kDropTableStmt);
  TableName* Table = nullptr;  // always set
  bool IsView = false;
  bool IsCascadeConstraints = false;
  bool IsPurge = false;
  // With IsCascadeConstraints: CASCADE without CONSTRAINTS.
  bool IgnoreConstraints = false;
  bool IfExists = false;
  List<TableOptimizerHint*> TableHints;

  static constexpr auto ChildSlots() {
    return common::ast::Tuple(HintSlot(&DropTableStmt::TableHints), Opt(&DropTableStmt::Table));
  }
  Status Restore(RestoreCtx& ctx) override;
};

QUORIN_DECLARE_PRINTED_SHAPE_NODE(DropIndexStmt, DropIndexStmt, TableOptimizerHint)

QUORIN_DECLARE_PRINTED_SHAPE_NODE(DropSequenceStmt, DropSequenceStmt)

QUORIN_DECLARE_PRINTED_SHAPE_NODE(RenameTableStmt, RenameTableStmt, TableOptimizerHint)

QUORIN_VIEW_OPTION_ENUMS()

QUORIN_DECLARE_PRINTED_SHAPE_NODE(CreateViewStmt, CreateViewStmt, DdlShapeTypes)

QUORIN_DECLARE_PRINTED_SHAPE_NODE(CreateSequenceStmt, CreateSequenceStmt, SequenceOption)

struct LockTable {
  TableName* Table = nullptr;
};

// Oracle's LOCK TABLE t, ... IN mode MODE [NOWAIT].
class LockTableStmt final : public common::ast::LockTableStmtShape<LockTableStmt, DdlShapeTypes> {
 public:
  static constexpr NodeKind kKind = KindOf(kLockTableStmt);
  // The hints first, then each record's table.
  static constexpr auto ChildSlots() {
    return common::ast::Tuple(HintSlot(&LockTableStmt::TableHints),
                              EachIn(&LockTableStmt::LockTables, Opt(&LockTable::Table)),
                              Unwalked(Opt(&LockTableStmt::WaitOrNot)));
  }
  // A mode above 5 is not supported.
  Status Restore(RestoreCtx& ctx) override;
};

using common::ast::TableLock;

// LOCK TABLES t READ, ...; a lock type above 5 is not supported.
QUORIN_DECLARE_PRINTED_SHAPE_NODE(LockTablesStmt, LockTablesStmt, TableOptimizerHint)

QUORIN_DECLARE_PRINTED_SHAPE_NODE(UnlockTablesStmt, UnlockTablesStmt)

QUORIN_COLUMN_POSITION_TYPE_ENUM()

QUORIN_DECLARE_PRINTED_SHAPE_NODE(ColumnPosition, ColumnPosition, ColumnPositionType)

// An ORDER BY item of ALTER TABLE. It has no walk of its own.
QUORIN_DECLARE_PRINTED_SHAPE_NODE(AlterOrderItem, AlterOrderItem)

QUORIN_USING_MODEL_ALTER_KINDS()

// ALGORITHM = x LOCK = y of ALTER TABLE; a lock type outside 1-4 (other than
// the default) is not supported.
QUORIN_DECLARE_PRINTED_SHAPE_NODE(IndexLockAndAlgorithm, IndexLockAndAlgorithm)

}  // namespace quorin::oracle_parser::ast
