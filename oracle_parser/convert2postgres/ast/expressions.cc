#include "oracle_parser/convert2postgres/ast/expressions.h"

#include "common/ast/shapes/expr_restore.h"
#include "common/config/global_config.h"
#include "oracle_parser/convert2postgres/ast/print_traits.h"

QUORIN_PG_EXPR_SHAPES(QUORIN_INSTANTIATE_SHAPE, quorin::oracle_parser::convert2postgres::ast,
                      PgShapeTypes)

namespace quorin::oracle_parser::convert2postgres::ast {

namespace print = common::ast::print;

std::string_view OneCharText(uint8_t b, char (&buf)[2]) {
  if (b < 0x80) {
    buf[0] = static_cast<char>(b);
    return std::string_view(buf, 1);
  }
  buf[0] = static_cast<char>(0xC0 | (b >> 6));
  buf[1] = static_cast<char>(0x80 | (b & 0x3F));
  return std::string_view(buf, 2);
}

Status IntervalExpr::Restore(RestoreCtx& ctx) {
  std::string value;
  RestoreCtx sub = ctx.NewSubCtx(&value);
  if (Status st = RestoreChild(Expr, sub, "IntervalExpr.Expr"); !st.ok()) {
    return Annotate(st, "An error occurred while restore IntervalExpr.Expr");
  }
  value.push_back(' ');
  value.append(IntervalType);
  ctx.WriteKeyWord("interval");
  ctx.WritePlain(" ");
  ctx.WriteQuoted(value, '\'');
  return Status::OK();
}

void IntervalExpr::Format(std::string& out) const {
  out.append("interval '");
  print::FormatChild(Expr, out, "IntervalExpr.Expr");
  out.append(" ").append(IntervalType).append("'");
}

Status PatternLikeExpr::Restore(RestoreCtx& ctx) {
  if (Status st = print::RestoreLikeHead(*this, ctx); !st.ok()) return st;
  if (Escape == '\\') return Status::OK();
  char buf[2];
  ctx.WriteKeyWord(" ESCAPE ");
  // Escape byte 0: no escape character at all, written ESCAPE ''.
  ctx.WriteString(Escape == 0 ? std::string_view() : OneCharText(Escape, buf));
  return Status::OK();
}

void PatternLikeExpr::Format(std::string& out) const {
  print::FormatLikeHead(*this, out);
  if (Escape == '\\') return;
  char buf[2];
  out.append(" ESCAPE '")
      .append(Escape == 0 ? std::string_view() : OneCharText(Escape, buf))
      .append("'");
}

Status VariableExpr::Restore(RestoreCtx& ctx) {
  ctx.WritePlain(common::config::GlobalConfig().BindVariableMode() ? "@" : ":");
  ctx.WriteMarkerName(Name);
  if (Value != nullptr) {
    ctx.WritePlain(":=");
    if (Status st = Value->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while restore VariableExpr.Value");
    }
  }
  return Status::OK();
}

}  // namespace quorin::oracle_parser::convert2postgres::ast
