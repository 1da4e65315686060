// ALTER INDEX and the PL/SQL-side nodes of the MySQL tree: INTO lists,
// RETURNING clauses and the small values the grammar passes around.
#pragma once

#include <cstdint>
#include <tuple>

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

// ALTER [hints] INDEX [IF EXISTS] [schema.]index [RENAME TO name] [option].
class AlterIndexStmt final : public NodeImpl<AlterIndexStmt, StmtNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kAlterIndexStmt);
  bool IfExists = false;
  CIStrPro Schema;
  CIStrPro OldIndexName;
  CIStrPro NewIndexName;
  AlterIndexOptionType AlterIndexOption{};
  List<TableOptimizerHint*> TableHints;

  // The hints' answers replace TableHints only after every hint answered ok.
  static constexpr auto ChildSlots() {
    return std::tuple(Deferred(Each(&AlterIndexStmt::TableHints)));
  }
  // An option outside the enumeration prints nothing.
  Status Restore(RestoreCtx& ctx) override;
};

// INTO / BULK COLLECT INTO targets of a SELECT inside PL/SQL.
class IntoClause final : public NodeImpl<IntoClause, StmtNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kIntoClause);
  // INTO when set, else BULK COLLECT INTO.
  bool IntoClauseTp = false;
  FieldList* IntoClauseFieldList = nullptr;

  static constexpr auto ChildSlots() { return std::tuple(Opt(&IntoClause::IntoClauseFieldList)); }
  Status Restore(RestoreCtx& ctx) override;
};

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

enum DeclareOptDefaultType : int64_t {
  DeclareOptDefaultTypeNone = 0,
  DeclareOptDefaultTypeDefault,
  DeclareOptDefaultTypeAssignmentEq,
};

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
