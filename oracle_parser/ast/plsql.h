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

// This tree's types in the shared PL/SQL shapes; RETURNING|RETURN exprs
// [INTO targets] of INSERT, UPDATE and DELETE.
QUORIN_PLSQL_SHAPE_TYPES()

// RETURN [Expr];
class ReturnStatement final : public NodeImpl<ReturnStatement, plsqlBlockStatementNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kReturnStatement);
  ExprNode* Expr = nullptr;

  static constexpr auto ChildSlots() { return common::ast::Tuple(Opt(&ReturnStatement::Expr)); }
  Status Restore(RestoreCtx& ctx) override;
};

// A call written as a statement of its own; prints the call alone.
class FunctionCallStmt final : public NodeImpl<FunctionCallStmt, plsqlBlockStatementNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kFunctionCallStmt);
  ExprNode* FunctionExpr = nullptr;  // always set

  // Owned (copies follow it) but never walked.
  static constexpr auto ChildSlots() {
    return common::ast::Tuple(Unwalked(Opt(&FunctionCallStmt::FunctionExpr)));
  }
  // No walk of its own: no node, not ok, no visitor call.
  VisitResult Accept(Visitor& v) override { return Node::Accept(v); }
  Status Restore(RestoreCtx& ctx) override;
};

QUORIN_DECLARE_OPT_DEFAULT_TYPE_ENUM()

// The default of a declared variable: DEFAULT v or := v.
QUORIN_DECLARE_PRINTED_SHAPE_NODE(VariableValue, VariableValue, PlsqlShapeTypes)

// [schema.]name[.column].
// A form that would print an empty part ("s..c", "s.", ".c") fails with
// the not-supported state.
QUORIN_DECLARE_PRINTED_SHAPE_NODE(ObjectName, ObjectName)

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
