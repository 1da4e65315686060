// EXPLAIN, PREPARE, transaction control, USE, SET, FLUSH, DO and ALTER
// SESSION of the MySQL tree.
#pragma once

#include <cstdint>
#include <string_view>
#include <tuple>

#include "common/ast/shapes/enums.h"
#include "common/ast/shapes/utility.h"
#include "mysql_parser/oracle_parser/ast/base.h"
#include "mysql_parser/oracle_parser/ast/expressions.h"

namespace quorin::mysql_parser::oracle_parser::ast {

QUORIN_DECLARE_PRINTED_SHAPE_NODE(ExplainStmt, ExplainStmt)

QUORIN_DECLARE_PRINTED_SHAPE_NODE(PrepareStmt, PrepareStmt, VariableExpr)

QUORIN_DECLARE_TRANSACTION_STMTS()

QUORIN_DECLARE_PRINTED_SHAPE_NODE(UseStmt, UseStmt)

// One assignment of SET, or the schema switch a conversion built from USE.
class VariableAssignment final : public common::ast::VariableAssignmentShape<VariableAssignment> {
 public:
  static constexpr NodeKind kKind = KindOf(kVariableAssignment);
  // SCHEMA name (DM).
  bool IsSetSchemaForDm = false;
  // NAMES Value [COLLATE ExtendValue].
  bool IsSetNames = false;
  // A bind variable :Name.
  bool IsBindVar = false;
  // The first part of a two-part system variable name (Qualifier.Name).
  std::string_view Qualifier;

  // The prefix and the scope word depend on the target (5, 9, 15 differ).
  Status Restore(RestoreCtx& ctx) override;
};

QUORIN_FLUSH_STMT_TYPE_ENUM()

enum LogType : int64_t {
  LogTypeDefault = 0,
  LogTypeBinary,
  LogTypeError,
};

// FlushNone fails with the not-supported state.
QUORIN_DECLARE_PRINTED_SHAPE_NODE(FlushStmt, FlushStmt, FlushStmtType, LogType)

QUORIN_DECLARE_PRINTED_SHAPE_NODE(SavepointStmt, SavepointStmt)

QUORIN_DECLARE_PRINTED_SHAPE_NODE(ReleaseSavepointStmt, SavepointStmt)

// This tree's types in the shared utility shapes.
struct UtilityShapeTypes {
  using VariableAssignment = ast::VariableAssignment;
};

QUORIN_DECLARE_PRINTED_SHAPE_NODE(SetStmt, SetStmt, UtilityShapeTypes)

QUORIN_DECLARE_PRINTED_SHAPE_NODE(DoStmt, DoStmt)

// ALTER SESSION SET CURRENT_SCHEMA = name (built by a conversion of USE).
class AlterSessionStmt final : public NodeImpl<AlterSessionStmt> {
 public:
  static constexpr NodeKind kKind = KindOf(kAlterSessionStmt);
  std::string_view Name;

  // Leave receives the node itself.
  static constexpr auto ChildSlots() { return common::ast::Tuple(WalkOn(On::Self, On::Self)); }
  Status Restore(RestoreCtx& ctx) override;
};

}  // namespace quorin::mysql_parser::oracle_parser::ast
