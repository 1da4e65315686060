// Utility statements: EXPLAIN, transactions (BEGIN / START TRANSACTION,
// COMMIT, ROLLBACK, SAVEPOINT, RELEASE SAVEPOINT), USE, SET, DO and ALTER
// INDEX.
#pragma once

#include <cstdint>
#include <string_view>
#include <tuple>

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
class BeginStmt final : public NodeImpl<BeginStmt, InternalStmtNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kBeginStmt);
  // A transaction-mode word printed after BEGIN; empty for none.
  std::string_view Mode;
  bool CausalConsistencyOnly = false;
  bool ReadOnly = false;
  // The time stamp of a read-only transaction; owned but not walked.
  AsOfClause* AsOf = nullptr;

  static constexpr auto ChildSlots() { return std::tuple(Unwalked(Opt(&BeginStmt::AsOf))); }
  Status Restore(RestoreCtx& ctx) override;
};

class CommitStmt final : public NodeImpl<CommitStmt, InternalStmtNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kCommitStmt);
  static constexpr auto ChildSlots() { return NoChildren(); }
  Status Restore(RestoreCtx& ctx) override;
};

// ROLLBACK [WORK] [TO [SAVEPOINT] name].
class RollbackStmt final : public NodeImpl<RollbackStmt, InternalStmtNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kRollbackStmt);
  bool HasWork = false;  // not printed
  bool HasSavePoint = false;
  // Empty when the statement has no TO part.
  std::string_view SavepointName;

  static constexpr auto ChildSlots() { return NoChildren(); }
  Status Restore(RestoreCtx& ctx) override;
};

class UseStmt final : public NodeImpl<UseStmt, InternalStmtNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kUseStmt);
  std::string_view DBName;
  static constexpr auto ChildSlots() { return NoChildren(); }
  Status Restore(RestoreCtx& ctx) override;
};

class SavepointStmt final : public NodeImpl<SavepointStmt, InternalStmtNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kSavepointStmt);
  std::string_view Name;
  static constexpr auto ChildSlots() { return NoChildren(); }
  Status Restore(RestoreCtx& ctx) override;
};

class ReleaseSavepointStmt final : public NodeImpl<ReleaseSavepointStmt, InternalStmtNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kReleaseSavepointStmt);
  std::string_view Name;
  static constexpr auto ChildSlots() { return NoChildren(); }
  Status Restore(RestoreCtx& ctx) override;
};

// The marker names of the NAMES and CHARSET forms of a SET item.
inline constexpr std::string_view SetNames = "SetNAMES";
inline constexpr std::string_view SetCharset = "SetCharset";

// One item of SET: a user or system variable, NAMES, CHARSET or the schema form.
class VariableAssignment final : public NodeImpl<VariableAssignment> {
 public:
  static constexpr NodeKind kKind = KindOf(kVariableAssignment);
  // The variable name, or SetNames / SetCharset (compared exactly).
  std::string_view Name;
  ExprNode* Value = nullptr;  // set for every form but the schema form
  bool IsGlobal = false;
  bool IsSystem = false;
  // The schema form SCHEMA 'name'.
  bool IsGuassDB = false;
  // The collation after COLLATE; owned but not walked.
  ValueExpr* ExtendValue = nullptr;

  static constexpr auto ChildSlots() {
    return std::tuple(Opt(&VariableAssignment::Value),
                      Unwalked(Opt(&VariableAssignment::ExtendValue)));
  }
  // An absent value (other than in the schema form) is not supported.
  Status Restore(RestoreCtx& ctx) override;
};

class SetStmt final : public NodeImpl<SetStmt, InternalStmtNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kSetStmt);
  List<VariableAssignment*> Variables;

  static constexpr auto ChildSlots() { return std::tuple(Each(&SetStmt::Variables)); }
  Status Restore(RestoreCtx& ctx) override;
};

class DoStmt final : public NodeImpl<DoStmt, InternalStmtNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kDoStmt);
  List<ExprNode*> Exprs;

  static constexpr auto ChildSlots() { return std::tuple(Each(&DoStmt::Exprs)); }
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

class AlterIndexStmt final : public NodeImpl<AlterIndexStmt, InternalStmtNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kAlterIndexStmt);
  CIStrPro Schema;
  CIStrPro OldIndexName;
  CIStrPro NewIndexName;  // RENAME TO; empty when not written
  AlterIndexOptionType AlterIndexOption = AlterOptionTypeDefault;
  List<TableOptimizerHint*> TableHints;

  static constexpr auto ChildSlots() { return std::tuple(HintSlot(&AlterIndexStmt::TableHints)); }
  // An option outside the table prints nothing.
  Status Restore(RestoreCtx& ctx) override;
};

}  // namespace quorin::oracle_parser::ast
