// Print forms of assignments, calls, control flow and transaction control.
#include "oracle_parser/plsql/plpgsqltree/nodes.h"

namespace quorin::oracle_parser::plsql::plpgsqltree {

namespace {

// Each statement after prefix: only its first line is indented.
void formatPrefixed(FmtCtx& ctx, const List<Statement*>& stmts, std::string_view prefix,
                    std::string_view where) {
  for (const Statement* s : stmts) {
    ctx.WriteString(prefix);
    ctx.FormatNodeP(s, where);
  }
}

void formatLabelLine(FmtCtx& ctx, std::string_view label) {
  if (label.empty()) return;
  ctx.WriteString("<<");
  ctx.FormatName(label);
  ctx.WriteString(">>\n");
}

void formatLoopEnd(FmtCtx& ctx, const List<Statement*>& body, std::string_view label,
                   std::string_view where) {
  formatPrefixed(ctx, body, "", where);
  ctx.WriteString("END LOOP");
  if (!label.empty()) {
    ctx.WriteByte(' ');
    ctx.FormatName(label);
  }
  ctx.WriteString(";\n");
}

void formatArgs(FmtCtx& ctx, const OptList<ParameterValue>& args) {
  if (!args.Present) return;
  ctx.WriteByte('(');
  for (size_t i = 0; i < args.size(); i++) {
    if (i > 0) ctx.WriteString(", ");
    ctx.FormatNode(args[i]);
  }
  ctx.WriteString(") ");
}

void formatLabelAndCondition(FmtCtx& ctx, std::string_view label, ExprNode* cond) {
  if (!label.empty()) {
    ctx.WriteByte(' ');
    ctx.FormatName(label);
  }
  if (cond != nullptr) {
    ctx.WriteString(" WHEN ");
    ctx.FormatOracleNode(cond);
  }
  ctx.WriteString(";\n");
}

}  // namespace

void Assignment::Format(FmtCtx& ctx) const {
  ctx.FormatNode(Var);
  if (Indirection != nullptr && !Indirection->Text.empty()) {
    ctx.WriteByte('.');
    ctx.FormatNode(*Indirection);
  }
  ctx.WriteString(" := ");
  ctx.FormatOracleNode(Value);
  ctx.WriteString(";\n");
}

void CallFuncOrPorc::Format(FmtCtx& ctx) const {
  ctx.FormatNode(Name);
  if (!Indirection.Text.empty()) {
    ctx.WriteByte('.');
    ctx.FormatNode(Indirection);
  }
  formatArgs(ctx, Args);
  ctx.WriteString(";\n");
}

void Call::Format(FmtCtx& ctx) const {
  ctx.WriteString("CALL ");
  ctx.FormatOracleNode(Proc);
  ctx.WriteString(";\n");
}

void If::Format(FmtCtx& ctx) const {
  ctx.WriteString("IF ");
  ctx.FormatOracleNode(Condition);
  ctx.WriteString(" THEN\n");
  formatPrefixed(ctx, ThenBody, "\t", "If.ThenBody");
  for (const ElseIf* e : ElseIfList) ctx.FormatNodeP(e, "If.ElseIfList");
  if (!ElseBody.empty()) {
    ctx.WriteString("ELSE\n");
    formatPrefixed(ctx, ElseBody, "\t", "If.ElseBody");
  }
  ctx.WriteString("END IF;\n");
}

void ElseIf::Format(FmtCtx& ctx) const {
  ctx.WriteString("ELSIF ");
  ctx.FormatOracleNode(Condition);
  ctx.WriteString(" THEN\n");
  formatPrefixed(ctx, Stmts, "\t", "ElseIf.Stmts");
}

void Case::Format(FmtCtx& ctx) const {
  ctx.WriteString("CASE");
  if (!TestExpr.empty()) {
    ctx.WriteByte(' ');
    ctx.WriteRaw(TestExpr);
  }
  ctx.WriteByte('\n');
  for (const CaseWhen* w : CaseWhenList) ctx.FormatNodeP(w, "Case.CaseWhenList");
  if (HaveElse) {
    ctx.WriteString("ELSE\n");
    formatPrefixed(ctx, ElseStmts, "  ", "Case.ElseStmts");
  }
  ctx.WriteString("END CASE;\n");
}

void CaseWhen::Format(FmtCtx& ctx) const {
  ctx.WriteString("WHEN ");
  ctx.WriteRaw(Expr);
  ctx.WriteString(" THEN\n");
  for (size_t i = 0; i < Stmts.size(); i++) {
    if (i > 0) ctx.WriteByte('\n');
    ctx.WriteString("  ");
    ctx.FormatNodeP(Stmts[i], "CaseWhen.Stmts");
  }
}

void Loop::Format(FmtCtx& ctx) const {
  formatLabelLine(ctx, Label);
  ctx.WriteString("LOOP\n");
  formatLoopEnd(ctx, Body, Label, "Loop.Body");
}

void While::Format(FmtCtx& ctx) const {
  formatLabelLine(ctx, Label);
  ctx.WriteString("WHILE ");
  ctx.FormatOracleNode(Condition);
  ctx.WriteString(" LOOP\n");
  formatLoopEnd(ctx, Body, Label, "While.Body");
}

void ForLoop::Format(FmtCtx& ctx) const {
  formatLabelLine(ctx, Label);
  ctx.WriteString("FOR ");
  for (size_t i = 0; i < Target.size(); i++) {
    if (i > 0) ctx.WriteString(", ");
    ctx.FormatNode(Target[i]);
  }
  ctx.WriteString(" IN ");
  ctx.FormatNodeP(Control, "ForLoop.Control");
  ctx.WriteString(" LOOP\n");
  formatLoopEnd(ctx, Body, Label, "ForLoop.Body");
}

void IntForLoopControl::Format(FmtCtx& ctx) const {
  if (Reverse) ctx.WriteString("REVERSE ");
  ctx.FormatOracleNode(Lower);
  ctx.WriteString("..");
  ctx.FormatOracleNode(Upper);
  if (Step != nullptr) {
    ctx.WriteString(" BY ");
    ctx.FormatOracleNode(Step);
  }
}

void Exit::Format(FmtCtx& ctx) const {
  ctx.WriteString("EXIT");
  formatLabelAndCondition(ctx, Label, Condition);
}

void Continue::Format(FmtCtx& ctx) const {
  ctx.WriteString("CONTINUE");
  formatLabelAndCondition(ctx, Label, Condition);
}

void Return::Format(FmtCtx& ctx) const {
  ctx.WriteString("RETURN");
  if (Expr != nullptr) {
    ctx.WriteByte(' ');
    ctx.FormatOracleNode(Expr);
  }
  ctx.WriteString(";\n");
}

void TransactionControl::Format(FmtCtx& ctx) const {
  ctx.WriteString(Rollback ? "ROLLBACK" : "COMMIT");
  if (Chain) ctx.WriteString(" AND CHAIN");
  ctx.WriteString(";\n");
}

void Null::Format(FmtCtx& ctx) const { ctx.WriteString("NULL;\n"); }

}  // namespace quorin::oracle_parser::plsql::plpgsqltree
