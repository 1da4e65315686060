#include "oracle_parser/ast/plsql.h"

#include "common/ast/plsql_print.h"
#include "common/errors/errors.h"
#include "oracle_parser/ast/print_traits.h"

namespace quorin::oracle_parser::ast {

namespace print = common::ast::print;

bool plsqlNode::classof(const Node* n) {
  return n->Kind() == IntoClause::kKind || plsqlBlockStatementNode::classof(n);
}

bool plsqlBlockStatementNode::classof(const Node* n) {
  return n->Kind() == ReturnStatement::kKind || n->Kind() == FunctionCallStmt::kKind;
}

Status IntoClause::Restore(RestoreCtx& ctx) { return print::RestoreIntoClause(*this, ctx); }

Status ReturningClause::Restore(RestoreCtx& ctx) {
  return print::RestoreReturningClause(*this, ctx);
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

Status VariableValue::Restore(RestoreCtx& ctx) { return print::RestoreVariableValue(*this, ctx); }

Status ObjectName::Restore(RestoreCtx& ctx) {
  return print::RestoreObjectName<PrintTraits>(*this, ctx);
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
  // A part written as a literal is held with its quotes, each one inside doubled.
  auto part = [&ctx](const common::CIStrPro& p) {
    if (!p.DoubleQuoted && p.O.starts_with('\'')) {
      ctx.WritePlain(p.O);
    } else {
      ctx.WriteCiStr(p);
    }
  };
  part(SpoolFileName);
  if (!SpoolFileSuffix.O.empty()) {
    ctx.WritePlain(".");
    part(SpoolFileSuffix);
  }
  return Status::OK();
}

}  // namespace quorin::oracle_parser::ast
