// CREATE and DROP DATABASE, DROP TABLE / VIEW, RENAME TABLE, VACUUM and
// OPTIMIZE TABLE of the MySQL tree.
#pragma once

#include <cstdint>
#include <string_view>
#include <tuple>

#include "common/ast/shapes/enums.h"
#include "common/ast/shapes/table_stmts.h"
#include "mysql_parser/oracle_parser/ast/base.h"
#include "mysql_parser/oracle_parser/ast/hints.h"

namespace quorin::mysql_parser::oracle_parser::ast {

QUORIN_DATABASE_OPTION_RECORD()

QUORIN_DECLARE_PRINTED_SHAPE_NODE(CreateDatabaseStmt, CreateDatabaseStmt, const DatabaseOption)

QUORIN_DECLARE_PRINTED_SHAPE_NODE(DropDatabaseStmt, DropDatabaseStmt)

// One DROP statement per table, joined by ";".
class DropTableStmt final : public NodeImpl<DropTableStmt, DdlNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kDropTableStmt);
  List<TableName*> Tables;
  bool IsView = false;
  bool IsCascadeConstraints = false;
  bool IsPurge = false;  // not printed
  bool IgnoreConstraints = false;
  bool IfExists = false;
  List<TableOptimizerHint*> TableHints;

  static constexpr auto ChildSlots() {
    return common::ast::Tuple(Deferred(Each(&DropTableStmt::TableHints)),
                              Each(&DropTableStmt::Tables));
  }
  Status Restore(RestoreCtx& ctx) override;
};

QUORIN_DECLARE_PRINTED_SHAPE_NODE(RenameTableStmt, RenameTableStmt, TableOptimizerHint)

class VacuumTableStmt final : public NodeImpl<VacuumTableStmt, DdlNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kVacuumTableStmt);
  List<TableName*> TableNames;

  static constexpr auto ChildSlots() {
    return common::ast::Tuple(Unwalked(Each(&VacuumTableStmt::TableNames)));
  }
  Status Restore(RestoreCtx& ctx) override;
};

// SELECT 1 FROM t WHERE 1 != 1 for OCEAN_BASE_ORACLE, VACUUM for the GaussDB
// Oracle modes, not supported elsewhere.
class OptimizeTableStmt final : public NodeImpl<OptimizeTableStmt, DdlNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kOptimizeTableStmt);
  List<TableName*> TableNames;

  static constexpr auto ChildSlots() {
    return common::ast::Tuple(Unwalked(Each(&OptimizeTableStmt::TableNames)));
  }
  Status Restore(RestoreCtx& ctx) override;
};

}  // namespace quorin::mysql_parser::oracle_parser::ast
