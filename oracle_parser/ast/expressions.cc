#include "oracle_parser/ast/expressions.h"

#include "common/ast/shapes/expr_restore.h"
#include "oracle_parser/ast/print_traits.h"

QUORIN_EXPR_SHAPES(QUORIN_INSTANTIATE_SHAPE, quorin::oracle_parser::ast, OracleShapeTypes)

namespace quorin::oracle_parser::ast {
namespace print = common::ast::print;

Status restoreBinaryOpWithSpacesAround(RestoreCtx& ctx, opcode::Op op) {
  return print::RestoreBinaryOpWithSpacesAround<PrintTraits>(ctx, op);
}

Status PatternLikeExpr::Restore(RestoreCtx& ctx) {
  if (Status st = print::RestoreLikeHead(*this, ctx); !st.ok()) return st;
  if (HasEscape || Escape != '\\') {
    ctx.WriteKeyWord(" ESCAPE ");
    const char c = static_cast<char>(Escape);
    ctx.WriteString(std::string_view(&c, Escape == 0 ? 0 : 1));
  }
  return Status::OK();
}

void PatternLikeExpr::Format(std::string& out) const {
  print::FormatLikeHead(*this, out);
  if (HasEscape || Escape != '\\') {
    out.append(" ESCAPE '");
    if (Escape == '\'') out.push_back('\'');
    if (Escape != 0) out.push_back(static_cast<char>(Escape));
    out.append("'");
  }
}

}  // namespace quorin::oracle_parser::ast
