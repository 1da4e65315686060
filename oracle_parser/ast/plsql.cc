#include "oracle_parser/ast/plsql.h"

#include "common/errors/errors.h"

namespace quorin::oracle_parser::ast {

bool plsqlNode::classof(const Node* n) {
  return n->Kind() == IntoClause::kKind || plsqlBlockStatementNode::classof(n);
}

bool plsqlBlockStatementNode::classof(const Node* n) {
  return n->Kind() == ReturnStatement::kKind || n->Kind() == FunctionCallStmt::kKind;
}

Status IntoClause::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord(IntoClauseTp ? " INTO " : " BULK COLLECT INTO ");
  return Annotate(RestoreChild(IntoClauseFieldList, ctx, "IntoClause.IntoClauseFieldList"),
                  "An error occurred while restore IntoClause.IntoClauseFieldList");
}

Status ReturningClause::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord(Returning ? " RETURNING " : " RETURN ");
  if (Status st = RestoreList(ExprList, ctx, ",", "ReturningClause.ExprList",
                              "An error occurred when restore ReturningClause.ExprList[%v]");
      !st.ok()) {
    return st;
  }
  if (DataItemFieldList != nullptr && !DataItemFieldList->Fields.empty()) {
    ctx.WriteKeyWord(" INTO ");
    return RestoreList(DataItemFieldList->Fields, ctx, ",", "ReturningClause.Fields",
                       "An error occurred when restore ReturningClause.Fields[%v]");
  }
  return Status::OK();
}

Status ReturnStatement::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord("RETURN ");
  if (Expr != nullptr) {
    if (Status st = Expr->Restore(ctx); !st.ok()) return st;
  }
  ctx.WriteKeyWord(";\n");
  return Status::OK();
}

Status FunctionCallStmt::Restore(RestoreCtx& ctx) {
  return Annotate(RestoreChild(FunctionExpr, ctx, "FunctionCallStmt.FunctionExpr"),
                  "An error occurred while restore FunctionCallStmt.FunctionExpr");
}

Status VariableValue::Restore(RestoreCtx& ctx) {
  switch (Tp) {
    case DeclareOptDefaultTypeDefault:
      ctx.WriteKeyWord(" DEFAULT ");
      break;
    case DeclareOptDefaultTypeAssignmentEq:
      ctx.WriteKeyWord(" := ");
      break;
    default:
      return Status(common::errors::New("VariableValue has an error while matching"));
  }
  return Annotate(RestoreChild(Value, ctx, "VariableValue.Value"),
                  "An error occurred while restore VariableValue.Expr");
}

Status ObjectName::Restore(RestoreCtx& ctx) {
  const bool schema = !ctx.Flags.HasWithoutSchemaNameFlag() && !Schema.O.empty();
  const bool name = !Name.O.empty() && !ctx.Flags.HasWithoutTableNameFlag();
  const bool column = !ColumnName.O.empty();
  if ((schema || column) && !name) return NotSupported("对象名的名称部分为空");
  if (schema) {
    ctx.WriteCiStr(Schema);
    ctx.WritePlain(".");
  }
  if (name) ctx.WriteCiStr(Name);
  if (column) {
    ctx.WritePlain(".");
    ctx.WriteCiStr(ColumnName);
  }
  return Status::OK();
}

void restoreOnOff(RestoreCtx& ctx, bool on) { ctx.WriteKeyWord(on ? "ON" : "OFF"); }

Status SqlPlusStatement::Restore(RestoreCtx& ctx) {
  switch (SqlPlusType) {
    case SqlPlusTypeDefine:
      ctx.WriteKeyWord("SET DEFINE ");
      restoreOnOff(ctx, OnOff);
      return Status::OK();
    case SqlPlusTypeServerOutPut:
      ctx.WriteKeyWord("SET SERVEROUTPUT ");
      restoreOnOff(ctx, OnOff);
      return Status::OK();
    case SqlPlusTypeSpool:
    case SqlPlusTypeTee:
      break;
    default:
      return NotSupported("SQLPLUS类型暂不支持！");
  }
  const bool tee = SqlPlusType == SqlPlusTypeTee;
  if (!OnOff) {
    ctx.WriteKeyWord(tee ? "NOTEE" : "SPOOL ");
    if (!tee) ctx.WriteKeyWord("OFF");
    return Status::OK();
  }
  ctx.WriteKeyWord(tee ? "TEE " : "SPOOL ");
  ctx.WriteCiStr(SpoolFileName);
  if (!SpoolFileSuffix.O.empty()) {
    ctx.WritePlain(".");
    ctx.WriteCiStr(SpoolFileSuffix);
  }
  return Status::OK();
}

}  // namespace quorin::oracle_parser::ast
