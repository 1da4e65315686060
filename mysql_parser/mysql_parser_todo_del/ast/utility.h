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
class VariableAssignment final : public common::ast::VariableAssignmentShape<VariableAssignment> {
 public:
  static constexpr NodeKind kKind = KindOf(kVariableAssignment);
  Status Restore(RestoreCtx& ctx) override;
};

class SetStmt final : public common::ast::SetStmtShape<SetStmt, UtilityShapeTypes> {
 public:
  static constexpr NodeKind kKind = KindOf(kSetStmt);
  Status Restore(RestoreCtx& ctx) override;
};

// BEGIN mode, START TRANSACTION [READ ONLY].
class BeginStmt final : public common::ast::BeginStmtShape<BeginStmt> {
 public:
  static constexpr NodeKind kKind = KindOf(kBeginStmt);
  static constexpr auto ChildSlots() { return NoChildren(); }
  Status Restore(RestoreCtx& ctx) override;
};

class CommitStmt final : public common::ast::PlainStmtShape<CommitStmt> {
 public:
  static constexpr NodeKind kKind = KindOf(kCommitStmt);
  Status Restore(RestoreCtx& ctx) override;
};

class RollbackStmt final : public common::ast::RollbackStmtShape<RollbackStmt> {
 public:
  static constexpr NodeKind kKind = KindOf(kRollbackStmt);
  Status Restore(RestoreCtx& ctx) override;
};

class SavepointStmt final : public common::ast::SavepointStmtShape<SavepointStmt> {
 public:
  static constexpr NodeKind kKind = KindOf(kSavepointStmt);
  Status Restore(RestoreCtx& ctx) override;
};

// RELEASE SAVEPOINT name, the name bare (it must stand as one token).
class ReleaseSavepointStmt final : public common::ast::SavepointStmtShape<ReleaseSavepointStmt> {
 public:
  static constexpr NodeKind kKind = KindOf(kReleaseSavepointStmt);
  Status Restore(RestoreCtx& ctx) override;
};

class UseStmt final : public common::ast::UseStmtShape<UseStmt> {
 public:
  static constexpr NodeKind kKind = KindOf(kUseStmt);
  Status Restore(RestoreCtx& ctx) override;
};

class DoStmt final : public common::ast::DoStmtShape<DoStmt> {
 public:
  static constexpr NodeKind kKind = KindOf(kDoStmt);
  Status Restore(RestoreCtx& ctx) override;
};

}  // namespace quorin::mysql_parser::mysql_parser_todo_del::ast
