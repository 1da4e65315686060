// Utility statements: EXPLAIN, transactions (BEGIN / START TRANSACTION,
// COMMIT, ROLLBACK, SAVEPOINT, RELEASE SAVEPOINT), USE, SET, DO and ALTER
// INDEX.
#pragma once

#include <cstdint>
#include <string_view>
#include <tuple>

#include "common/ast/shapes/table_stmts.h"
#include "common/ast/shapes/utility.h"
#include "oracle_parser/ast/base.h"
#include "oracle_parser/ast/hints.h"

namespace quorin::oracle_parser::ast {

using common::ast::AsOfClause;
using common::ast::InternalStmtNode;

// EXPLAIN [ANALYZE] [FORMAT = 'f'] stmt.
class ExplainStmt final : public NodeImpl<ExplainStmt, InternalStmtNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kExplainStmt);
  StmtNode* Stmt = nullptr;  // always set by the grammar
  // The output format; the grammar puts "row" when none was written.
  std::string_view Format;
  bool Analyze = false;

  static constexpr auto ChildSlots() { return std::tuple(Opt(&ExplainStmt::Stmt)); }
  // An absent statement fails with the not-supported state.
  Status Restore(RestoreCtx& ctx) override;
};

// A transaction start; prints as START TRANSACTION unless Mode is set.
class BeginStmt final : public common::ast::BeginStmtShape<BeginStmt> {
 public:
  static constexpr NodeKind kKind = KindOf(kBeginStmt);
  // The time stamp of a read-only transaction; owned but not walked.
  AsOfClause* AsOf = nullptr;

  static constexpr auto ChildSlots() { return std::tuple(Unwalked(Opt(&BeginStmt::AsOf))); }
  Status Restore(RestoreCtx& ctx) override;
};

class CommitStmt final : public common::ast::PlainStmtShape<CommitStmt> {
 public:
  static constexpr NodeKind kKind = KindOf(kCommitStmt);
  Status Restore(RestoreCtx& ctx) override;
};

// ROLLBACK [WORK] [TO [SAVEPOINT] name].
class RollbackStmt final : public common::ast::RollbackStmtShape<RollbackStmt> {
 public:
  static constexpr NodeKind kKind = KindOf(kRollbackStmt);
  Status Restore(RestoreCtx& ctx) override;
};

class UseStmt final : public common::ast::UseStmtShape<UseStmt> {
 public:
  static constexpr NodeKind kKind = KindOf(kUseStmt);
  Status Restore(RestoreCtx& ctx) override;
};

class SavepointStmt final : public common::ast::SavepointStmtShape<SavepointStmt> {
 public:
  static constexpr NodeKind kKind = KindOf(kSavepointStmt);
  Status Restore(RestoreCtx& ctx) override;
};

class ReleaseSavepointStmt final : public common::ast::SavepointStmtShape<ReleaseSavepointStmt> {
 public:
  static constexpr NodeKind kKind = KindOf(kReleaseSavepointStmt);
  Status Restore(RestoreCtx& ctx) override;
};

// The marker names of the NAMES and CHARSET forms of a SET item.
inline constexpr std::string_view SetNames = "SetNAMES";
inline constexpr std::string_view SetCharset = "SetCharset";

// One item of SET: a user or system variable, NAMES, CHARSET or the schema form.
class VariableAssignment final : public common::ast::VariableAssignmentShape<VariableAssignment> {
 public:
  static constexpr NodeKind kKind = KindOf(kVariableAssignment);
  // An absent value (other than in the schema form) is not supported.
  Status Restore(RestoreCtx& ctx) override;
};

// This tree's types in the shared utility shapes.
struct UtilityShapeTypes {
  using VariableAssignment = ast::VariableAssignment;
};

class SetStmt final : public common::ast::SetStmtShape<SetStmt, UtilityShapeTypes> {
 public:
  static constexpr NodeKind kKind = KindOf(kSetStmt);
  Status Restore(RestoreCtx& ctx) override;
};

class DoStmt final : public common::ast::DoStmtShape<DoStmt> {
 public:
  static constexpr NodeKind kKind = KindOf(kDoStmt);
  Status Restore(RestoreCtx& ctx) override;
};

// The action ending an ALTER INDEX statement.
enum AlterIndexOptionType : int8_t {
  AlterOptionTypeDefault = 0,
  AlterOptionTypeCompile,
  AlterOptionTypeUnusable,
  AlterOptionTypeUnusableOnline,
  AlterOptionTypeUnusableDeferred,
  AlterOptionTypeUnusableImmediate,
  AlterOptionTypeUnusableOnlineDeferred,
  AlterOptionTypeUnusableOnlineImmediate,
  AlterOptionTypeVisible,
  AlterOptionTypeInvisible,
  AlterOptionTypeMonitoring,
  AlterOptionTypeNoMonitoring,
  AlterOptionTypeUpdateBlockReferences,
  AlterOptionTypeEnable,
  AlterOptionTypeDisable,
  AlterOptionTypeRebuild,
};

// ALTER INDEX; an option outside the table prints nothing.
QUORIN_DECLARE_PRINTED_SHAPE_NODE(AlterIndexStmt, AlterIndexStmt, AlterIndexOptionType,
                                  TableOptimizerHint)

}  // namespace quorin::oracle_parser::ast
