// PL/SQL pieces beside SQL and SQL*Plus commands of the Oracle tree.
#pragma once

#include <cstdint>
#include <tuple>

#include "common/ast/shapes/enums.h"
#include "common/ast/shapes/utility.h"
#include "oracle_parser/ast/base.h"
#include "oracle_parser/ast/dml_tables.h"

namespace quorin::oracle_parser::ast {

// A PL/SQL piece that stands as a statement.
class plsqlNode : public StmtNode {
 public:
  static bool classof(const Node* n);
  void plsqlStatement() const {}

 protected:
  plsqlNode() = default;
  plsqlNode(const plsqlNode&) = default;
};

// A statement that may stand inside a PL/SQL block.
class plsqlBlockStatementNode : public plsqlNode {
 public:
  static bool classof(const Node* n);
  void plsqlBlockStatement() const {}

 protected:
  plsqlBlockStatementNode() = default;
  plsqlBlockStatementNode(const plsqlBlockStatementNode&) = default;
};

// [BULK COLLECT] INTO variables of a PL/SQL SELECT.
QUORIN_DECLARE_PRINTED_SHAPE_NODE(IntoClause, IntoClause, plsqlNode, FieldList)

enum DeclareOptDefaultType : int64_t;

// This tree's types in the shared PL/SQL shapes.
struct PlsqlShapeTypes {
  using FieldList = ast::FieldList;
  using DeclareOptDefaultType = ast::DeclareOptDefaultType;
};

// RETURNING (or RETURN) expressions [INTO targets] of INSERT, UPDATE, DELETE.
class ReturningClause final
    : public common::ast::ReturningClauseShape<ReturningClause, PlsqlShapeTypes> {
 public:
  static constexpr NodeKind kKind = KindOf(kReturningClause);
  Status Restore(RestoreCtx& ctx) override;
};

// RETURN [Expr];
class ReturnStatement final : public NodeImpl<ReturnStatement, plsqlBlockStatementNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kReturnStatement);
  ExprNode* Expr = nullptr;

  static constexpr auto ChildSlots() { return std::tuple(Opt(&ReturnStatement::Expr)); }
  Status Restore(RestoreCtx& ctx) override;
};

// A call written as a statement of its own; prints the call alone.
class FunctionCallStmt final : public NodeImpl<FunctionCallStmt, plsqlBlockStatementNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kFunctionCallStmt);
  ExprNode* FunctionExpr = nullptr;  // always set

  // Owned (copies follow it) but never walked.
  static constexpr auto ChildSlots() {
    return std::tuple(Unwalked(Opt(&FunctionCallStmt::FunctionExpr)));
  }
  // No walk of its own: no node, not ok, no visitor call.
  VisitResult Accept(Visitor& v) override { return Node::Accept(v); }
  Status Restore(RestoreCtx& ctx) override;
};

QUORIN_DECLARE_OPT_DEFAULT_TYPE_ENUM()

// The default of a declared variable: DEFAULT v or := v.
class VariableValue final : public common::ast::VariableValueShape<VariableValue, PlsqlShapeTypes> {
 public:
  static constexpr NodeKind kKind = KindOf(kVariableValue);
  Status Restore(RestoreCtx& ctx) override;
};

// [schema.]name[.column].
class ObjectName final : public common::ast::ObjectNameShape<ObjectName> {
 public:
  static constexpr NodeKind kKind = KindOf(kObjectName);
  // A form that would print an empty part ("s..c", "s.", ".c") fails with
  // the not-supported state.
  Status Restore(RestoreCtx& ctx) override;
};

enum SqlPlusType : int64_t {
  SqlPlusTypeDefault = 0,
  SqlPlusTypeDefine,
  SqlPlusTypeServerOutPut,
  SqlPlusTypePrompt,
  SqlPlusTypeSpool,
  SqlPlusTypeTee,
};

// SET DEFINE, SET SERVEROUTPUT, SPOOL and TEE.
class SqlPlusStatement final : public NodeImpl<SqlPlusStatement, StmtNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kSqlPlusStatement);
  ast::SqlPlusType SqlPlusType{};
  // ON or OFF; for SPOOL and TEE, a file is named.
  bool OnOff = false;
  CIStrPro SpoolFileName;
  CIStrPro SpoolFileSuffix;

  static constexpr auto ChildSlots() { return NoChildren(); }
  // Other kinds fail with the not-supported state.
  Status Restore(RestoreCtx& ctx) override;
};

// Keyword "ON" or "OFF".
void restoreOnOff(RestoreCtx& ctx, bool on);

}  // namespace quorin::oracle_parser::ast
