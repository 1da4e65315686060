// EXPLAIN, PREPARE, transaction control, USE, SET, FLUSH, DO and ALTER
// SESSION of the MySQL tree.
#pragma once

#include <cstdint>
#include <string_view>
#include <tuple>

#include "mysql_parser/oracle_parser/ast/base.h"
#include "mysql_parser/oracle_parser/ast/expressions.h"

namespace quorin::mysql_parser::oracle_parser::ast {

class ExplainStmt final : public NodeImpl<ExplainStmt, StmtNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kExplainStmt);
  Node* Stmt = nullptr;  // a statement, always set
  std::string_view Format;
  bool Analyze = false;

  static constexpr auto ChildSlots() { return std::tuple(Opt<StmtNode>(&ExplainStmt::Stmt)); }
  Status Restore(RestoreCtx& ctx) override;
};

class PrepareStmt final : public NodeImpl<PrepareStmt, StmtNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kPrepareStmt);
  std::string_view Name;
  std::string_view SQLText;
  VariableExpr* SQLVar = nullptr;

  static constexpr auto ChildSlots() { return std::tuple(Opt(&PrepareStmt::SQLVar)); }
  Status Restore(RestoreCtx& ctx) override;
};

class BeginStmt final : public NodeImpl<BeginStmt, StmtNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kBeginStmt);
  // A transaction mode word printed after BEGIN; one word.
  std::string_view Mode;
  bool CausalConsistencyOnly = false;  // not printed
  bool ReadOnly = false;

  static constexpr auto ChildSlots() { return NoChildren(); }
  Status Restore(RestoreCtx& ctx) override;
};

class CommitStmt final : public NodeImpl<CommitStmt, StmtNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kCommitStmt);
  static constexpr auto ChildSlots() { return NoChildren(); }
  Status Restore(RestoreCtx& ctx) override;
};

class RollbackStmt final : public NodeImpl<RollbackStmt, StmtNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kRollbackStmt);
  bool HasWork = false;  // not printed
  bool HasSavePoint = false;
  std::string_view SavepointName;

  static constexpr auto ChildSlots() { return NoChildren(); }
  Status Restore(RestoreCtx& ctx) override;
};

class UseStmt final : public NodeImpl<UseStmt, StmtNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kUseStmt);
  std::string_view DBName;

  static constexpr auto ChildSlots() { return NoChildren(); }
  Status Restore(RestoreCtx& ctx) override;
};

// One assignment of SET, or the schema switch a conversion built from USE.
class VariableAssignment final : public NodeImpl<VariableAssignment> {
 public:
  static constexpr NodeKind kKind = KindOf(kVariableAssignment);
  // Without its "@" or "@@" prefix; the schema name of the schema forms.
  std::string_view Name;
  ExprNode* Value = nullptr;
  bool IsGlobal = false;
  bool IsSystem = false;
  // SCHEMA 'name' (GaussDB Oracle modes).
  bool IsGuassDB = false;
  // SCHEMA name (DM).
  bool IsSetSchemaForDm = false;
  // A collation printed after the value; not walked.
  ValueExpr* ExtendValue = nullptr;

  static constexpr auto ChildSlots() {
    return std::tuple(Opt(&VariableAssignment::Value),
                      Unwalked(Opt(&VariableAssignment::ExtendValue)));
  }
  // The prefix and the scope word depend on the target (5, 9, 15 differ).
  Status Restore(RestoreCtx& ctx) override;
};

enum FlushStmtType : int64_t {
  FlushNone = 0,
  FlushTables,
  FlushPrivileges,
  FlushStatus,
};

enum LogType : int64_t {
  LogTypeDefault = 0,
  LogTypeBinary,
  LogTypeError,
};

class FlushStmt final : public NodeImpl<FlushStmt, StmtNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kFlushStmt);
  FlushStmtType Tp = FlushNone;
  ast::LogType LogType = LogTypeDefault;  // not printed
  List<TableName*> Tables;                // not walked
  bool ReadLock = false;
  List<std::string_view> Plugins;  // not printed

  static constexpr auto ChildSlots() {
    return std::tuple(Unwalked(Each(&FlushStmt::Tables)), Data(&FlushStmt::Plugins));
  }
  // FlushNone prints the empty text.
  Status Restore(RestoreCtx& ctx) override;
};

class SavepointStmt final : public NodeImpl<SavepointStmt, StmtNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kSavepointStmt);
  std::string_view Name;

  static constexpr auto ChildSlots() { return NoChildren(); }
  Status Restore(RestoreCtx& ctx) override;
};

class ReleaseSavepointStmt final : public NodeImpl<ReleaseSavepointStmt, StmtNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kReleaseSavepointStmt);
  std::string_view Name;

  static constexpr auto ChildSlots() { return NoChildren(); }
  Status Restore(RestoreCtx& ctx) override;
};

class SetStmt final : public NodeImpl<SetStmt, StmtNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kSetStmt);
  List<VariableAssignment*> Variables;

  static constexpr auto ChildSlots() { return std::tuple(Each(&SetStmt::Variables)); }
  Status Restore(RestoreCtx& ctx) override;
};

class DoStmt final : public NodeImpl<DoStmt, StmtNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kDoStmt);
  List<ExprNode*> Exprs;

  static constexpr auto ChildSlots() { return std::tuple(Each(&DoStmt::Exprs)); }
  Status Restore(RestoreCtx& ctx) override;
};

// ALTER SESSION SET CURRENT_SCHEMA = name (built by a conversion of USE).
class AlterSessionStmt final : public NodeImpl<AlterSessionStmt> {
 public:
  static constexpr NodeKind kKind = KindOf(kAlterSessionStmt);
  std::string_view Name;

  // Leave receives the node itself.
  static constexpr auto ChildSlots() { return std::tuple(WalkOn(On::Self, On::Self)); }
  Status Restore(RestoreCtx& ctx) override;
};

}  // namespace quorin::mysql_parser::oracle_parser::ast
