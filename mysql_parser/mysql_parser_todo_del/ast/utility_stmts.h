// Database, LOCK TABLES, EXPLAIN, PREPARE / EXECUTE, FLUSH and ANALYZE
// statements of the MySQL output tree.
#pragma once

#include <cstdint>
#include <string_view>
#include <tuple>

#include "common/ast/shapes/enums.h"
#include "common/ast/shapes/table_stmts.h"
#include "common/ast/shapes/utility.h"
#include "common/model/model.h"
#include "mysql_parser/mysql_parser_todo_del/ast/base.h"
#include "mysql_parser/mysql_parser_todo_del/ast/expressions.h"
#include "mysql_parser/mysql_parser_todo_del/ast/hints.h"

namespace quorin::mysql_parser::mysql_parser_todo_del::ast {

QUORIN_DATABASE_OPTION_RECORD()

QUORIN_DECLARE_PRINTED_SHAPE_NODE(CreateDatabaseStmt, CreateDatabaseStmt, DatabaseOption)

// ALTER DATABASE [name] options; no name for the current database.
class AlterDatabaseStmt final : public NodeImpl<AlterDatabaseStmt, DdlNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kAlterDatabaseStmt);
  CIStr Name;
  bool AlterDefaultDatabase = false;
  List<DatabaseOption*> Options;

  static constexpr auto ChildSlots() {
    return common::ast::Tuple(Data(&AlterDatabaseStmt::Options));
  }
  Status Restore(RestoreCtx& ctx) override;
};

QUORIN_DECLARE_PRINTED_SHAPE_NODE(DropDatabaseStmt, DropDatabaseStmt)

using common::ast::TableLock;

// LOCK TABLES t READ, u WRITE LOCAL.
QUORIN_DECLARE_PRINTED_SHAPE_NODE(LockTablesStmt, LockTablesStmt, TableOptimizerHint)

QUORIN_DECLARE_PRINTED_SHAPE_NODE(UnlockTablesStmt, UnlockTablesStmt)

// EXPLAIN FORMAT = 'f' FOR CONNECTION id.
class ExplainForStmt final : public NodeImpl<ExplainForStmt, StmtNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kExplainForStmt);
  std::string_view Format;
  uint64_t ConnectionID = 0;

  static constexpr auto ChildSlots() { return NoChildren(); }
  Status Restore(RestoreCtx& ctx) override;
};

// EXPLAIN of a statement; the DESC form when it holds a SHOW.
QUORIN_DECLARE_PRINTED_SHAPE_NODE(ExplainStmt, ExplainStmt)

// Neither a text nor a variable fails.
QUORIN_DECLARE_PRINTED_SHAPE_NODE(PrepareStmt, PrepareStmt, VariableExpr)

class ExecuteStmt final : public NodeImpl<ExecuteStmt, StmtNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kExecuteStmt);
  std::string_view Name;
  List<ExprNode*> UsingVars;
  // Carried for the execution path; neither printed nor walked.
  const void* BinaryArgs = nullptr;
  const void* PrepStmt = nullptr;
  int64_t IdxInMulti = 0;
  bool FromGeneralStmt = false;

  static constexpr auto ChildSlots() { return common::ast::Tuple(Each(&ExecuteStmt::UsingVars)); }
  Status Restore(RestoreCtx& ctx) override;
};

QUORIN_FLUSH_STMT_TYPE_ENUM()

enum LogType : int64_t {
  LogTypeDefault = 0,
  LogTypeBinary,
};

// A kind outside 1-3 fails with "Unsupported type of FlushStmt".
QUORIN_DECLARE_PRINTED_SHAPE_NODE(FlushStmt, FlushStmt, FlushStmtType, LogType)

class AnalyzeTableStmt final : public NodeImpl<AnalyzeTableStmt, StmtNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kAnalyzeTableStmt);
  List<TableName*> TableNames;
  List<CIStrPro> PartitionNames;
  List<CIStrPro> IndexNames;
  bool IndexFlag = false;
  bool Incremental = false;  // not printed
  List<CIStrPro> ColumnNames;
  common::model::ColumnChoice ColumnChoice = common::model::DefaultChoice;

  static constexpr auto ChildSlots() {
    using S = AnalyzeTableStmt;
    return common::ast::Tuple(Each(&S::TableNames), Data(&S::PartitionNames), Data(&S::IndexNames),
                              Data(&S::ColumnNames));
  }
  Status Restore(RestoreCtx& ctx) override;
};

}  // namespace quorin::mysql_parser::mysql_parser_todo_del::ast
