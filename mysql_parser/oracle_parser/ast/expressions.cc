#include "mysql_parser/oracle_parser/ast/expressions.h"

#include "common/ast/expr_print.h"
#include "mysql_parser/oracle_parser/ast/functions.h"
#include "mysql_parser/oracle_parser/ast/print_traits.h"

namespace quorin::mysql_parser::oracle_parser::ast {
namespace print = common::ast::print;

Status restoreBinaryOpWithSpacesAround(RestoreCtx& ctx, opcode::Op op) {
  return print::RestoreBinaryOpWithSpacesAround<PrintTraits>(ctx, op);
}

Status BetweenExpr::Restore(RestoreCtx& ctx) { return print::RestoreBetweenExpr(*this, ctx); }
void BetweenExpr::Format(std::string& out) const { print::FormatBetweenExpr(*this, out); }

Status BinaryOperationExpr::Restore(RestoreCtx& ctx) {
  return print::RestoreBinaryOperationExpr<PrintTraits>(*this, ctx);
}
void BinaryOperationExpr::Format(std::string& out) const {
  print::FormatBinaryOperationExpr(*this, out);
}

Status WhenClause::Restore(RestoreCtx& ctx) { return print::RestoreWhenClause(*this, ctx); }
Status CaseExpr::Restore(RestoreCtx& ctx) { return print::RestoreCaseExpr(*this, ctx); }
void CaseExpr::Format(std::string& out) const { print::FormatCaseExpr(*this, out); }

Status SubqueryExpr::Restore(RestoreCtx& ctx) { return print::RestoreSubqueryExpr(*this, ctx); }
Status CompareSubqueryExpr::Restore(RestoreCtx& ctx) {
  return print::RestoreCompareSubqueryExpr<PrintTraits>(*this, ctx);
}
Status CursorExpr::Restore(RestoreCtx& ctx) { return print::RestoreCursorExpr(*this, ctx); }
void CursorExpr::Format(std::string& out) const { print::FormatCursorExpr(*this, out); }
Status ExistsSubqueryExpr::Restore(RestoreCtx& ctx) {
  return print::RestoreExistsSubqueryExpr(*this, ctx);
}

Status TableNameExpr::Restore(RestoreCtx& ctx) { return print::RestoreTableNameExpr(*this, ctx); }
void TableNameExpr::Format(std::string& out) const { print::FormatTableNameExpr(*this, out); }
Status DefaultExpr::Restore(RestoreCtx& ctx) { return print::RestoreDefaultExpr(*this, ctx); }

Status PatternInExpr::Restore(RestoreCtx& ctx) { return print::RestorePatternInExpr(*this, ctx); }
void PatternInExpr::Format(std::string& out) const { print::FormatPatternInExpr(*this, out); }
Status IsNullExpr::Restore(RestoreCtx& ctx) { return print::RestoreIsNullExpr(*this, ctx); }
void IsNullExpr::Format(std::string& out) const { print::FormatIsNullExpr(*this, out); }
Status IsTruthExpr::Restore(RestoreCtx& ctx) { return print::RestoreIsTruthExpr(*this, ctx); }
void IsTruthExpr::Format(std::string& out) const { print::FormatIsTruthExpr(*this, out); }

Status PatternLikeExpr::Restore(RestoreCtx& ctx) {
  if (Status st = print::RestoreLikeHead(*this, ctx); !st.ok()) return st;
  // The escape as UTF-8: a code above 127 is a two-byte sequence.
  char esc[2] = {static_cast<char>(Escape), 0};
  std::size_t escLen = 1;
  if (Escape > 127) {
    esc[0] = static_cast<char>(0xC0 | (Escape >> 6));
    esc[1] = static_cast<char>(0x80 | (Escape & 0x3F));
    escLen = 2;
  }
  if (ctx.Dialect.LikeWritesEscape || LikeEscape || Escape != '\\') {
    ctx.WriteKeyWord(" ESCAPE ");
    ctx.WriteString(std::string_view(esc, escLen));
  }
  return Status::OK();
}

void PatternLikeExpr::Format(std::string& out) const {
  print::FormatLikeHead(*this, out);
  if (Escape != '\\') {
    out.append(" ESCAPE '");
    out.push_back(static_cast<char>(Escape));
    out.append("'");
  }
}

Status ParenthesesExpr::Restore(RestoreCtx& ctx) {
  return print::RestoreParenthesesExpr(*this, ctx);
}
void ParenthesesExpr::Format(std::string& out) const { print::FormatParenthesesExpr(*this, out); }
Status PositionExpr::Restore(RestoreCtx& ctx) { return print::RestorePositionExpr(*this, ctx); }
Status PatternRegexpExpr::Restore(RestoreCtx& ctx) {
  return print::RestorePatternRegexpExpr(*this, ctx);
}
void PatternRegexpExpr::Format(std::string& out) const {
  print::FormatPatternRegexpExpr(*this, out);
}

Status RowExpr::Restore(RestoreCtx& ctx) { return print::RestoreRowExpr(*this, ctx); }
Status UnaryOperationExpr::Restore(RestoreCtx& ctx) {
  return print::RestoreUnaryOperationExpr<PrintTraits>(*this, ctx);
}
void UnaryOperationExpr::Format(std::string& out) const {
  print::FormatUnaryOperationExpr(*this, out);
}
Status ValuesExpr::Restore(RestoreCtx& ctx) { return print::RestoreValuesExpr(*this, ctx); }
Status VariableExpr::Restore(RestoreCtx& ctx) {
  return print::RestoreVariableExpr<PrintTraits>(*this, ctx);
}

Status MaxValueExpr::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord("MAXVALUE");
  return Status::OK();
}
void MaxValueExpr::Format(std::string& out) const { out.append("MAXVALUE"); }

Status SetCollationExpr::Restore(RestoreCtx& ctx) {
  return print::RestoreSetCollationExpr<PrintTraits>(*this, ctx);
}
void SetCollationExpr::Format(std::string& out) const { print::FormatSetCollationExpr(*this, out); }
Status PriorExpr::Restore(RestoreCtx& ctx) { return print::RestorePriorExpr(*this, ctx); }
void PriorExpr::Format(std::string& out) const { print::FormatPriorExpr(*this, out); }

EnterResult PatternLikeExprVisitor::Enter(Node* n) {
  if (isa<ExistsSubqueryExpr>(n) || isa<SubqueryExpr>(n) || isa<FuncCallExpr>(n)) {
    return {n, true};
  }
  if (auto* like = common::ast::dyn_cast<PatternLikeExpr>(n)) like->LikeEscape = true;
  return {n, false};
}

}  // namespace quorin::mysql_parser::oracle_parser::ast
