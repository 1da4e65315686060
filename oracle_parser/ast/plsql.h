// PL/SQL pieces beside SQL and SQL*Plus commands of the Oracle tree.
#pragma once

#include <cstdint>
#include <tuple>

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
class IntoClause final : public NodeImpl<IntoClause, plsqlNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kIntoClause);
  // INTO; false: BULK COLLECT INTO.
  bool IntoClauseTp = false;
  FieldList* IntoClauseFieldList = nullptr;  // always set

  static constexpr auto ChildSlots() { return std::tuple(Opt(&IntoClause::IntoClauseFieldList)); }
  Status Restore(RestoreCtx& ctx) override;
};

// RETURNING (or RETURN) expressions [INTO targets] of INSERT, UPDATE, DELETE.
class ReturningClause final : public NodeImpl<ReturningClause> {
 public:
  static constexpr NodeKind kKind = KindOf(kReturningClause);
  bool Returning = false;
  List<ExprNode*> ExprList;
  // Target names a converter fills; neither printed nor walked.
  List<CIStr> DataItemList;
  FieldList* DataItemFieldList = nullptr;

  // A walk visits the clause only.
  static constexpr auto ChildSlots() {
    return std::tuple(Unwalked(Each(&ReturningClause::ExprList)),
                      Data(&ReturningClause::DataItemList),
                      Unwalked(Opt(&ReturningClause::DataItemFieldList)));
  }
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

enum DeclareOptDefaultType : int64_t {
  DeclareOptDefaultTypeNone = 0,
  DeclareOptDefaultTypeDefault,
  DeclareOptDefaultTypeAssignmentEq,
};

// The default of a declared variable: DEFAULT v or := v.
class VariableValue final : public NodeImpl<VariableValue> {
 public:
  static constexpr NodeKind kKind = KindOf(kVariableValue);
  DeclareOptDefaultType Tp{};
  ExprNode* Value = nullptr;

  static constexpr auto ChildSlots() { return std::tuple(Opt(&VariableValue::Value)); }
  Status Restore(RestoreCtx& ctx) override;
};

// [schema.]name[.column].
class ObjectName final : public NodeImpl<ObjectName> {
 public:
  static constexpr NodeKind kKind = KindOf(kObjectName);
  CIStrPro Schema;
  CIStrPro Name;
  CIStrPro ColumnName;

  static constexpr auto ChildSlots() { return NoChildren(); }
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
