// Utility statements: EXPLAIN, transactions (BEGIN / START TRANSACTION,
// COMMIT, ROLLBACK, SAVEPOINT, RELEASE SAVEPOINT), USE, SET, DO and ALTER
// INDEX.
#pragma once

#include <cstdint>
#include <string_view>
#include <tuple>

#include "common/ast/shapes/enums.h"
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

  static constexpr auto ChildSlots() { return common::ast::Tuple(Opt(&ExplainStmt::Stmt)); }
  // An absent statement fails with the not-supported state.
  Status Restore(RestoreCtx& ctx) override;
};

// A transaction start; prints as START TRANSACTION unless Mode is set.
class BeginStmt final : public common::ast::BeginStmtShape<BeginStmt> {
 public:
  static constexpr NodeKind kKind = KindOf(kBeginStmt);
  // The time stamp of a read-only transaction; owned but not walked.
  AsOfClause* AsOf = nullptr;

  static constexpr auto ChildSlots() { return common::ast::Tuple(Unwalked(Opt(&BeginStmt::AsOf))); }
  Status Restore(RestoreCtx& ctx) override;
};

QUORIN_DECLARE_PRINTED_SHAPE_NODE(CommitStmt, PlainStmt)

// ROLLBACK [WORK] [TO [SAVEPOINT] name].
QUORIN_DECLARE_PRINTED_SHAPE_NODE(RollbackStmt, RollbackStmt)

QUORIN_DECLARE_PRINTED_SHAPE_NODE(UseStmt, UseStmt)

QUORIN_DECLARE_PRINTED_SHAPE_NODE(SavepointStmt, SavepointStmt)

QUORIN_DECLARE_PRINTED_SHAPE_NODE(ReleaseSavepointStmt, SavepointStmt)

// The marker names of the NAMES and CHARSET forms of a SET item.
inline constexpr std::string_view SetNames = "SetNAMES";
inline constexpr std::string_view SetCharset = "SetCharset";

// One item of SET: a user or system variable, NAMES, CHARSET or the schema form.
// An absent value (other than in the schema form) is not supported.
QUORIN_DECLARE_PRINTED_SHAPE_NODE(VariableAssignment, VariableAssignment)

// This tree's types in the shared utility shapes.
struct UtilityShapeTypes {
  using VariableAssignment = ast::VariableAssignment;
};

QUORIN_DECLARE_PRINTED_SHAPE_NODE(SetStmt, SetStmt, UtilityShapeTypes)

QUORIN_DECLARE_PRINTED_SHAPE_NODE(DoStmt, DoStmt)

// The action ending an ALTER INDEX statement.
QUORIN_ALTER_INDEX_OPTION_TYPE_ENUM(int8_t)

// ALTER INDEX; an option outside the table prints nothing.
QUORIN_DECLARE_PRINTED_SHAPE_NODE(AlterIndexStmt, AlterIndexStmt, AlterIndexOptionType,
                                  TableOptimizerHint)

}  // namespace quorin::oracle_parser::ast
