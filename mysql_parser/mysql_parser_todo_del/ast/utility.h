// SHOW, SET and the transaction, USE and DO statements of the MySQL output
// tree.
#pragma once

#include <cstdint>
#include <tuple>

#include "common/ast/shapes/utility.h"
#include "common/auth/auth.h"
#include "mysql_parser/mysql_parser_todo_del/ast/base.h"
#include "mysql_parser/mysql_parser_todo_del/ast/expressions.h"
#include "mysql_parser/mysql_parser_todo_del/ast/query_clauses.h"

namespace quorin::mysql_parser::mysql_parser_todo_del::ast {

enum ShowStmtType : int64_t {
  ShowNone = 0,
  ShowEngines,
  ShowDatabases,
  ShowTables,
  ShowColumns,
  ShowCharset,
  ShowVariables,
  ShowStatus,
  ShowCollation,
  ShowCreateTable,
  ShowCreateView,
  ShowCreateUser,
  ShowCreateSequence,
  ShowGrants,
  ShowTriggers,
  ShowIndex,
  ShowCreateDatabase,
  ShowPrivileges,
  ShowErrors,
};

// This tree's types in the shared SHOW and SET shapes.
class VariableAssignment;
struct UtilityShapeTypes {
  using ShowStmtType = ast::ShowStmtType;
  using Limit = ast::Limit;
  using PatternLikeExpr = ast::PatternLikeExpr;
  using VariableAssignment = ast::VariableAssignment;
};

// SHOW ...; the LIMIT is walked last and never printed.
class ShowStmt final : public common::ast::ShowStmtShape<ShowStmt, UtilityShapeTypes> {
 public:
  static constexpr NodeKind kKind = KindOf(kShowStmt);

  static constexpr auto ChildSlots() {
    return std::tuple(Opt(&ShowStmt::Table), Opt(&ShowStmt::Column), Opt(&ShowStmt::Pattern),
                      Opt(&ShowStmt::Where), Opt(&ShowStmt::Limit));
  }
  // Kinds 0, 18 and values outside the enumeration fail with "Unknown ShowStmt type".
  Status Restore(RestoreCtx& ctx) override;
};

// One item of SET: @name=value, @@GLOBAL|SESSION.name=value, NAMES or CHARSET.
QUORIN_DECLARE_PRINTED_SHAPE_NODE(VariableAssignment, VariableAssignment)

QUORIN_DECLARE_PRINTED_SHAPE_NODE(SetStmt, SetStmt, UtilityShapeTypes)

// BEGIN mode, START TRANSACTION [READ ONLY].
class BeginStmt final : public common::ast::BeginStmtShape<BeginStmt> {
 public:
  static constexpr NodeKind kKind = KindOf(kBeginStmt);
  static constexpr auto ChildSlots() { return NoChildren(); }
  Status Restore(RestoreCtx& ctx) override;
};

QUORIN_DECLARE_PRINTED_SHAPE_NODE(CommitStmt, PlainStmt)

QUORIN_DECLARE_PRINTED_SHAPE_NODE(RollbackStmt, RollbackStmt)

QUORIN_DECLARE_PRINTED_SHAPE_NODE(SavepointStmt, SavepointStmt)

// RELEASE SAVEPOINT name, the name bare (it must stand as one token).
QUORIN_DECLARE_PRINTED_SHAPE_NODE(ReleaseSavepointStmt, SavepointStmt)

QUORIN_DECLARE_PRINTED_SHAPE_NODE(UseStmt, UseStmt)

QUORIN_DECLARE_PRINTED_SHAPE_NODE(DoStmt, DoStmt)

}  // namespace quorin::mysql_parser::mysql_parser_todo_del::ast
