#include "mysql_parser/oracle_parser/ast/expressions.h"

#include "common/ast/shapes/expr_restore.h"
#include "mysql_parser/oracle_parser/ast/functions.h"
#include "mysql_parser/oracle_parser/ast/print_traits.h"

QUORIN_EXPR_SHAPES(QUORIN_INSTANTIATE_SHAPE, quorin::mysql_parser::oracle_parser::ast,
                   MySqlShapeTypes)

namespace quorin::mysql_parser::oracle_parser::ast {
namespace print = common::ast::print;

Status restoreBinaryOpWithSpacesAround(RestoreCtx& ctx, opcode::Op op) {
  return print::RestoreBinaryOpWithSpacesAround<PrintTraits>(ctx, op);
}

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

EnterResult PatternLikeExprVisitor::Enter(Node* n) {
  if (isa<ExistsSubqueryExpr>(n) || isa<SubqueryExpr>(n) || isa<FuncCallExpr>(n)) {
    return {n, true};
  }
  if (auto* like = common::ast::dyn_cast<PatternLikeExpr>(n)) like->LikeEscape = true;
  return {n, false};
}

}  // namespace quorin::mysql_parser::oracle_parser::ast
