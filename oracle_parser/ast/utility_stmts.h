// Transaction statements: BEGIN / START TRANSACTION, COMMIT, SAVEPOINT and
// RELEASE SAVEPOINT.
#pragma once

#include <string_view>
#include <tuple>

#include "oracle_parser/ast/base.h"

namespace quorin::oracle_parser::ast {

using common::ast::AsOfClause;
using common::ast::InternalStmtNode;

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

}  // namespace quorin::oracle_parser::ast
