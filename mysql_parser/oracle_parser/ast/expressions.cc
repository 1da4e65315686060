#include "mysql_parser/oracle_parser/ast/expressions.h"

#include "common/config/global_config.h"
#include "common/strfmt/strfmt.h"
#include "mysql_parser/oracle_parser/ast/functions.h"

namespace quorin::mysql_parser::oracle_parser::ast {
namespace {

// Format of a child that must be present; an absent one is a broken tree.
void formatChild(const ExprNode* n, std::string& out, std::string_view where) {
  if (n == nullptr) throw std::logic_error(std::string(where) + " is absent");
  n->Format(out);
}

}  // namespace

Status restoreBinaryOpWithSpacesAround(RestoreCtx& ctx, opcode::Op op) {
  bool spaces = ctx.Flags.HasSpacesAroundBinaryOperationFlag() || opcode::IsKeyword(op);
  if (spaces) ctx.WritePlain(" ");
  Status st = opcode::Restore(op, ctx);
  if (!st.ok()) return st;
  if (spaces) ctx.WritePlain(" ");
  return Status::OK();
}

// ---- BetweenExpr ----

Status BetweenExpr::Restore(RestoreCtx& ctx) {
  if (Status st = RestoreChild(Expr, ctx, "BetweenExpr.Expr"); !st.ok()) {
    return Annotate(st, "An error occurred while restore BetweenExpr.Expr");
  }
  ctx.WriteKeyWord(Not ? " NOT BETWEEN " : " BETWEEN ");
  if (Status st = RestoreChild(Left, ctx, "BetweenExpr.Left"); !st.ok()) {
    return Annotate(st, "An error occurred while restore BetweenExpr.Left");
  }
  ctx.WriteKeyWord(" AND ");
  if (Status st = RestoreChild(Right, ctx, "BetweenExpr.Right"); !st.ok()) {
    return Annotate(st, "An error occurred while restore BetweenExpr.Right ");
  }
  return Status::OK();
}

void BetweenExpr::Format(std::string& out) const {
  formatChild(Expr, out, "BetweenExpr.Expr");
  out.append(Not ? " NOT BETWEEN " : " BETWEEN ");
  formatChild(Left, out, "BetweenExpr.Left");
  out.append(" AND ");
  formatChild(Right, out, "BetweenExpr.Right");
}

// ---- BinaryOperationExpr ----

Status BinaryOperationExpr::Restore(RestoreCtx& ctx) {
  bool brackets = ctx.Flags.HasRestoreBracketAroundBinaryOperation();
  if (brackets) ctx.WritePlain("(");
  if (Status st = RestoreChild(L, ctx, "BinaryOperationExpr.L"); !st.ok()) {
    return Annotate(st, "An error occurred when restore BinaryOperationExpr.L");
  }
  if (Status st = restoreBinaryOpWithSpacesAround(ctx, Op); !st.ok()) {
    return Annotate(st, "An error occurred when restore BinaryOperationExpr.Op");
  }
  if (R != nullptr) {
    if (Status st = R->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred when restore BinaryOperationExpr.R");
    }
  }
  if (brackets) ctx.WritePlain(")");
  return Status::OK();
}

void BinaryOperationExpr::Format(std::string& out) const {
  formatChild(L, out, "BinaryOperationExpr.L");
  out.append(" ");
  opcode::Format(Op, out);
  out.append(" ");
  if (R != nullptr) R->Format(out);
}

// ---- WhenClause, CaseExpr ----

Status WhenClause::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord("WHEN ");
  if (Status st = RestoreChild(Expr, ctx, "WhenClauses.Expr"); !st.ok()) {
    return Annotate(st, "An error occurred while restore WhenClauses.Expr");
  }
  ctx.WriteKeyWord(" THEN ");
  if (Status st = RestoreChild(Result, ctx, "WhenClauses.Result"); !st.ok()) {
    return Annotate(st, "An error occurred while restore WhenClauses.Result");
  }
  return Status::OK();
}

Status CaseExpr::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord("CASE");
  if (Value != nullptr) {
    ctx.WritePlain(" ");
    if (Status st = Value->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while restore CaseExpr.Value");
    }
  }
  for (WhenClause* clause : WhenClauses) {
    ctx.WritePlain(" ");
    if (Status st = RestoreChild(clause, ctx, "CaseExpr.WhenClauses"); !st.ok()) {
      return Annotate(st, "An error occurred while restore CaseExpr.WhenClauses");
    }
  }
  if (ElseClause != nullptr) {
    ctx.WriteKeyWord(" ELSE ");
    if (Status st = ElseClause->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while restore CaseExpr.ElseClause");
    }
  }
  ctx.WriteKeyWord(" END");
  return Status::OK();
}

void CaseExpr::Format(std::string& out) const {
  out.append("CASE");
  if (Value != nullptr) {
    out.append(" ");
    Value->Format(out);
  }
  for (const WhenClause* clause : WhenClauses) {
    if (clause == nullptr) throw std::logic_error("CaseExpr.WhenClauses has an absent clause");
    out.append(" WHEN ");
    formatChild(clause->Expr, out, "WhenClauses.Expr");
    out.append(" THEN ");
    formatChild(clause->Result, out, "WhenClauses.Result");
  }
  if (ElseClause != nullptr) {
    out.append(" ELSE ");
    ElseClause->Format(out);
  }
  out.append(" END");
}

// ---- subqueries ----

Status SubqueryExpr::Restore(RestoreCtx& ctx) {
  ctx.WritePlain("(");
  if (Status st = RestoreChild(Query, ctx, "SubqueryExpr.Query"); !st.ok()) {
    return Annotate(st, "An error occurred while restore SubqueryExpr.Query");
  }
  ctx.WritePlain(")");
  return Status::OK();
}

Status CompareSubqueryExpr::Restore(RestoreCtx& ctx) {
  if (Status st = RestoreChild(L, ctx, "CompareSubqueryExpr.L"); !st.ok()) {
    return Annotate(st, "An error occurred while restore CompareSubqueryExpr.L");
  }
  if (Status st = restoreBinaryOpWithSpacesAround(ctx, Op); !st.ok()) {
    return Annotate(st, "An error occurred while restore CompareSubqueryExpr.Op");
  }
  ctx.WriteKeyWord(All ? "ALL " : "ANY ");
  if (Status st = RestoreChild(R, ctx, "CompareSubqueryExpr.R"); !st.ok()) {
    return Annotate(st, "An error occurred while restore CompareSubqueryExpr.R");
  }
  return Status::OK();
}

Status CursorExpr::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord(" CURSOR ");
  ctx.WritePlain("(");
  if (Status st = RestoreChild(Select, ctx, "CursorExpr.Select"); !st.ok()) return AddStack(st);
  ctx.WritePlain(")");
  return Status::OK();
}

void CursorExpr::Format(std::string& out) const {
  out.append("CURSOR(");
  if (Select != nullptr) {
    std::string sql;
    RestoreCtx ctx = common::format::NewRestoreCtx(common::format::DefaultRestoreFlags, &sql);
    if (Select->Restore(ctx).ok()) out.append(sql);
  }
  out.append(")");
}

Status ExistsSubqueryExpr::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord(Not ? "NOT EXISTS " : "EXISTS ");
  if (Status st = RestoreChild(Sel, ctx, "ExistsSubqueryExpr.Sel"); !st.ok()) {
    return Annotate(st, "An error occurred while restore ExistsSubqueryExpr.Sel");
  }
  return Status::OK();
}

// ---- names ----

Status TableNameExpr::Restore(RestoreCtx& ctx) {
  return AddStack(RestoreChild(Name, ctx, "TableNameExpr.Name"));
}

void TableNameExpr::Format(std::string& out) const {
  if (Name == nullptr) throw std::logic_error("TableNameExpr.Name is absent");
  if (!Name->Schema.O.empty()) {
    out.append(common::strfmt::Sprintf("`%s`.`%s`", Name->Schema.L, Name->Name.L));
  } else {
    out.append(common::strfmt::Sprintf("`%s`", Name->Name.L));
  }
}

Status DefaultExpr::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord("DEFAULT");
  if (Name != nullptr) {
    ctx.WritePlain("(");
    if (Status st = Name->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while restore DefaultExpr.Name");
    }
    ctx.WritePlain(")");
  }
  return Status::OK();
}

// ---- predicates ----

Status PatternInExpr::Restore(RestoreCtx& ctx) {
  if (Status st = RestoreChild(Expr, ctx, "PatternInExpr.Expr"); !st.ok()) {
    return Annotate(st, "An error occurred while restore PatternInExpr.Expr");
  }
  ctx.WriteKeyWord(Not ? " NOT IN " : " IN ");
  if (Sel != nullptr) {
    if (Status st = Sel->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while restore PatternInExpr.Sel");
    }
    return Status::OK();
  }
  ctx.WritePlain("(");
  for (std::size_t i = 0; i < List.size(); i++) {
    if (i > 0) ctx.WritePlain(",");
    if (Status st = RestoreChild(List[i], ctx, "PatternInExpr.List"); !st.ok()) {
      return Annotatef(st, "An error occurred while restore PatternInExpr.List[%d]",
                       static_cast<int64_t>(i));
    }
  }
  ctx.WritePlain(")");
  return Status::OK();
}

void PatternInExpr::Format(std::string& out) const {
  formatChild(Expr, out, "PatternInExpr.Expr");
  out.append(Not ? " NOT IN (" : " IN (");
  for (std::size_t i = 0; i < List.size(); i++) {
    if (i > 0) out.append(",");
    formatChild(List[i], out, "PatternInExpr.List");
  }
  out.append(")");
}

Status IsNullExpr::Restore(RestoreCtx& ctx) {
  if (Status st = RestoreChild(Expr, ctx, "IsNullExpr.Expr"); !st.ok()) return AddStack(st);
  ctx.WriteKeyWord(Not ? " IS NOT NULL" : " IS NULL");
  return Status::OK();
}

void IsNullExpr::Format(std::string& out) const {
  formatChild(Expr, out, "IsNullExpr.Expr");
  out.append(Not ? " IS NOT NULL" : " IS NULL");
}

Status IsTruthExpr::Restore(RestoreCtx& ctx) {
  if (Status st = RestoreChild(Expr, ctx, "IsTruthExpr.Expr"); !st.ok()) return AddStack(st);
  ctx.WriteKeyWord(Not ? " IS NOT" : " IS");
  ctx.WriteKeyWord(True > 0 ? " TRUE" : " FALSE");
  return Status::OK();
}

void IsTruthExpr::Format(std::string& out) const {
  formatChild(Expr, out, "IsTruthExpr.Expr");
  out.append(Not ? " IS NOT" : " IS");
  out.append(True > 0 ? " TRUE" : " FALSE");
}

Status PatternLikeExpr::Restore(RestoreCtx& ctx) {
  if (Status st = RestoreChild(Expr, ctx, "PatternLikeExpr.Expr"); !st.ok()) {
    return Annotate(st, "An error occurred while restore PatternLikeExpr.Expr");
  }
  ctx.WriteKeyWord(Not ? " NOT LIKE " : " LIKE ");
  if (Status st = RestoreChild(Pattern, ctx, "PatternLikeExpr.Pattern"); !st.ok()) {
    return Annotate(st, "An error occurred while restore PatternLikeExpr.Pattern");
  }
  // The escape as UTF-8: a code above 127 is a two-byte sequence.
  char esc[2] = {static_cast<char>(Escape), 0};
  std::size_t escLen = 1;
  if (Escape > 127) {
    esc[0] = static_cast<char>(0xC0 | (Escape >> 6));
    esc[1] = static_cast<char>(0x80 | (Escape & 0x3F));
    escLen = 2;
  }
  if (ctx.Dialect.Code == 4 || LikeEscape || Escape != '\\') {
    ctx.WriteKeyWord(" ESCAPE ");
    ctx.WriteString(std::string_view(esc, escLen));
  }
  return Status::OK();
}

void PatternLikeExpr::Format(std::string& out) const {
  formatChild(Expr, out, "PatternLikeExpr.Expr");
  out.append(Not ? " NOT LIKE " : " LIKE ");
  formatChild(Pattern, out, "PatternLikeExpr.Pattern");
  if (Escape != '\\') {
    out.append(" ESCAPE '");
    out.push_back(static_cast<char>(Escape));
    out.append("'");
  }
}

Status ParenthesesExpr::Restore(RestoreCtx& ctx) {
  ctx.WritePlain("(");
  if (Status st = RestoreChild(Expr, ctx, "ParenthesesExpr.Expr"); !st.ok()) {
    return Annotate(st, "An error occurred when restore ParenthesesExpr.Expr");
  }
  ctx.WritePlain(")");
  return Status::OK();
}

void ParenthesesExpr::Format(std::string& out) const {
  out.append("(");
  formatChild(Expr, out, "ParenthesesExpr.Expr");
  out.append(")");
}

Status PositionExpr::Restore(RestoreCtx& ctx) {
  ctx.WritePlainf("%d", N);
  return Status::OK();
}

Status PatternRegexpExpr::Restore(RestoreCtx& ctx) {
  if (Status st = RestoreChild(Expr, ctx, "PatternRegexpExpr.Expr"); !st.ok()) {
    return Annotate(st, "An error occurred while restore PatternRegexpExpr.Expr");
  }
  ctx.WriteKeyWord(Not ? " NOT REGEXP " : " REGEXP ");
  if (Status st = RestoreChild(Pattern, ctx, "PatternRegexpExpr.Pattern"); !st.ok()) {
    return Annotate(st, "An error occurred while restore PatternRegexpExpr.Pattern");
  }
  return Status::OK();
}

void PatternRegexpExpr::Format(std::string& out) const {
  formatChild(Expr, out, "PatternRegexpExpr.Expr");
  out.append(Not ? " NOT REGEXP " : " REGEXP ");
  formatChild(Pattern, out, "PatternRegexpExpr.Pattern");
}

// ---- rows, operators, variables ----

Status RowExpr::Restore(RestoreCtx& ctx) {
  ctx.WritePlain("(");
  for (std::size_t i = 0; i < Values.size(); i++) {
    if (i > 0) ctx.WritePlain(",");
    if (Status st = RestoreChild(Values[i], ctx, "RowExpr.Values"); !st.ok()) {
      return Annotatef(st, "An error occurred when restore RowExpr.Values[%v]",
                       static_cast<int64_t>(i));
    }
  }
  ctx.WritePlain(")");
  return Status::OK();
}

Status UnaryOperationExpr::Restore(RestoreCtx& ctx) {
  if (Status st = opcode::Restore(Op, ctx); !st.ok()) return AddStack(st);
  return AddStack(RestoreChild(V, ctx, "UnaryOperationExpr.V"));
}

void UnaryOperationExpr::Format(std::string& out) const {
  opcode::Format(Op, out);
  formatChild(V, out, "UnaryOperationExpr.V");
}

Status ValuesExpr::Restore(RestoreCtx& ctx) {
  if (Column == nullptr) return Absent("ValuesExpr.Column");
  ctx.WriteKeyWord("VALUES");
  ctx.WritePlain("(");
  if (Status st = Column->Restore(ctx); !st.ok()) {
    return Annotate(st, "An error occurred while restore ValuesExpr.Column");
  }
  ctx.WritePlain(")");
  return Status::OK();
}

Status VariableExpr::Restore(RestoreCtx& ctx) {
  ctx.WritePlain(common::config::GlobalConfig().BindVariableMode() ? "@" : ":");
  if (Status st = CheckBareWord(Name, "VariableExpr.Name"); !st.ok()) return st;
  ctx.WritePlain(Name);
  if (Value != nullptr) {
    ctx.WritePlain(":=");
    if (Status st = Value->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while restore VariableExpr.Value");
    }
  }
  return Status::OK();
}

Status MaxValueExpr::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord("MAXVALUE");
  return Status::OK();
}

void MaxValueExpr::Format(std::string& out) const { out.append("MAXVALUE"); }

Status SetCollationExpr::Restore(RestoreCtx& ctx) {
  if (Status st = RestoreChild(Expr, ctx, "SetCollationExpr.Expr"); !st.ok()) return AddStack(st);
  ctx.WriteKeyWord(" COLLATE ");
  if (Status st = CheckBareWord(Collate, "SetCollationExpr.Collate"); !st.ok()) return st;
  ctx.WritePlain(Collate);
  return Status::OK();
}

void SetCollationExpr::Format(std::string& out) const {
  formatChild(Expr, out, "SetCollationExpr.Expr");
  out.append(" COLLATE ");
  out.append(Collate);
}

Status PriorExpr::Restore(RestoreCtx& ctx) {
  if (Expr == nullptr) return Absent("PriorExpr.Expr");
  ctx.WriteKeyWord("PRIOR ");
  return AddStack(RestoreChild(Expr->Name, ctx, "PriorExpr.Expr"));
}

void PriorExpr::Format(std::string& out) const {
  out.append("PRIOR ");
  formatChild(Expr, out, "PriorExpr.Expr");
}

EnterResult PatternLikeExprVisitor::Enter(Node* n) {
  if (isa<ExistsSubqueryExpr>(n) || isa<SubqueryExpr>(n) || isa<FuncCallExpr>(n)) {
    return {n, true};
  }
  if (auto* like = common::ast::dyn_cast<PatternLikeExpr>(n)) like->LikeEscape = true;
  return {n, false};
}

}  // namespace quorin::mysql_parser::oracle_parser::ast
