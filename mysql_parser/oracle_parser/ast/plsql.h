// ALTER INDEX and the PL/SQL-side nodes of the MySQL tree: INTO lists,
// RETURNING clauses and the small values the grammar passes around.
#pragma once

#include <cstdint>
#include <tuple>

#include "common/ast/shapes/enums.h"
#include "common/ast/shapes/table_stmts.h"
#include "common/ast/shapes/utility.h"
#include "mysql_parser/oracle_parser/ast/base.h"
#include "mysql_parser/oracle_parser/ast/dml_tables.h"
#include "mysql_parser/oracle_parser/ast/hints.h"

namespace quorin::mysql_parser::oracle_parser::ast {

enum AlterIndexOptionType : int64_t {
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

// ALTER [hints] INDEX [IF EXISTS] [schema.]index [RENAME TO name] [option]; an
// option outside the enumeration prints nothing.
QUORIN_DECLARE_PRINTED_SHAPE_NODE(AlterIndexStmt, AlterIndexStmt, AlterIndexOptionType,
                                  TableOptimizerHint)

// INTO / BULK COLLECT INTO targets of a SELECT inside PL/SQL.
QUORIN_DECLARE_PRINTED_SHAPE_NODE(IntoClause, IntoClause, StmtNode, FieldList)

enum DeclareOptDefaultType : int64_t;

// This tree's types in the shared PL/SQL shapes.
struct PlsqlShapeTypes {
  using FieldList = ast::FieldList;
  using DeclareOptDefaultType = ast::DeclareOptDefaultType;
};

// RETURNING|RETURN exprs [INTO fields] of DELETE and UPDATE.
class ReturningClause final
    : public common::ast::ReturningClauseShape<ReturningClause, PlsqlShapeTypes> {
 public:
  static constexpr NodeKind kKind = KindOf(kReturningClause);
  Status Restore(RestoreCtx& ctx) override;
};

// [schema.]name[.column].
class ObjectName final : public common::ast::ObjectNameShape<ObjectName> {
 public:
  static constexpr NodeKind kKind = KindOf(kObjectName);
  Status Restore(RestoreCtx& ctx) override;
};

QUORIN_DECLARE_OPT_DEFAULT_TYPE_ENUM()

// The default value of a declaration: DEFAULT v or := v.
class VariableValue final : public common::ast::VariableValueShape<VariableValue, PlsqlShapeTypes> {
 public:
  static constexpr NodeKind kKind = KindOf(kVariableValue);
  Status Restore(RestoreCtx& ctx) override;
};

enum AuthIdOption : int64_t {
  AuthIdOptionNone = 0,
  AuthIdCurrentUser,
  AuthIdDefiner,
};

// AUTHID CURRENT_USER | AUTHID DEFINER.
class InvokerRightsClause final : public NodeImpl<InvokerRightsClause> {
 public:
  static constexpr NodeKind kKind = KindOf(kInvokerRightsClause);
  ast::AuthIdOption AuthIdOption{};

  static constexpr auto ChildSlots() { return NoChildren(); }
  Status Restore(RestoreCtx& ctx) override;
};

}  // namespace quorin::mysql_parser::oracle_parser::ast
