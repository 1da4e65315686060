#include "mysql_parser/mysql_parser_todo_del/ast/expressions.h"

#include <stdexcept>

#include "common/ast/shapes/expr_restore.h"
#include "common/errors/errors.h"
#include "mysql_parser/mysql_parser_todo_del/ast/print_traits.h"

QUORIN_INSTANTIATE_SHAPE(VariableExpr, quorin::mysql_parser::mysql_parser_todo_del::ast,
                         MySqlOutputShapeTypes)
QUORIN_MYSQL_OUTPUT_EXPR_SHAPES(QUORIN_INSTANTIATE_SHAPE,
                                quorin::mysql_parser::mysql_parser_todo_del::ast,
                                MySqlOutputShapeTypes)

namespace quorin::mysql_parser::mysql_parser_todo_del::ast {
namespace print = common::ast::print;

Status restoreBinaryOpWithSpacesAround(RestoreCtx& ctx, opcode::Op op) {
  return print::RestoreBinaryOpWithSpacesAround<PrintTraits>(ctx, op);
}

Status PatternLikeExpr::Restore(RestoreCtx& ctx) {
  if (Status st = print::RestoreLikeHead(*this, ctx); !st.ok()) return st;
  if (!HasEscape && Escape == '\\') return Status::OK();
  // The escape as UTF-8: a code above 127 is a two-byte sequence.
  char esc[2] = {static_cast<char>(Escape), 0};
  std::size_t escLen = Escape == 0 ? 0 : 1;
  if (Escape > 127) {
    esc[0] = static_cast<char>(0xC0 | (Escape >> 6));
    esc[1] = static_cast<char>(0x80 | (Escape & 0x3F));
    escLen = 2;
  }
  ctx.WriteKeyWord(" ESCAPE ");
  ctx.WriteString(std::string_view(esc, escLen));
  return Status::OK();
}

void PatternLikeExpr::Format(std::string& out) const {
  print::FormatLikeHead(*this, out);
  if (HasEscape || Escape != '\\') {
    out.append(" ESCAPE '");
    if (Escape != 0) out.push_back(static_cast<char>(Escape));
    out.append("'");
  }
}

Status VariableExpr::Restore(RestoreCtx& ctx) {
  if (IsSystem) {
    ctx.WritePlain("@@");
    if (ExplicitScope) {
      ctx.WriteKeyWord(IsGlobal ? "GLOBAL" : "SESSION");
      ctx.WritePlain(".");
    }
  } else {
    ctx.WritePlain("@");
  }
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

namespace {

// The search modifier after the text; boolean mode with query expansion
// fails once " IN BOOLEAN MODE" is written.
Status writeMatchModifier(FulltextSearchModifier m, std::string& out, RestoreCtx* ctx) {
  auto write = [&](std::string_view s) {
    ctx != nullptr ? ctx->WritePlain(s) : (void)out.append(s);
  };
  const bool expansion = (m & FulltextSearchModifierWithQueryExpansion) != 0;
  if ((m & FulltextSearchModifierModeMask) == FulltextSearchModifierBooleanMode) {
    write(" IN BOOLEAN MODE");
    if (expansion)
      return Status(common::errors::New("BOOLEAN MODE doesn't support QUERY EXPANSION"));
  } else if (expansion) {
    write(" WITH QUERY EXPANSION");
  }
  return Status::OK();
}

}  // namespace

Status MatchAgainst::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord("MATCH");
  ctx.WritePlain(" (");
  if (Status st = RestoreList(ColumnNames, ctx, ",", "MatchAgainst.ColumnNames",
                              "An error occurred while restore MatchAgainst.ColumnNames[%d]");
      !st.ok()) {
    return st;
  }
  ctx.WritePlain(") ");
  ctx.WriteKeyWord("AGAINST");
  ctx.WritePlain(" (");
  if (Status st = RestoreChild(Against, ctx, "MatchAgainst.Against"); !st.ok()) {
    return Annotate(st, "An error occurred while restore MatchAgainst.Against");
  }
  std::string unused;
  if (Status st = writeMatchModifier(Modifier, unused, &ctx); !st.ok()) return st;
  ctx.WritePlain(")");
  return Status::OK();
}

void MatchAgainst::Format(std::string& out) const {
  out.append("MATCH(");
  for (std::size_t i = 0; i < ColumnNames.size(); i++) {
    if (i > 0) out.push_back(',');
    const ColumnName* c = ColumnNames[i];
    if (c == nullptr) continue;
    bool first = true;
    for (std::string_view part : {c->Schema.L(), c->Table.L(), c->Name.L()}) {
      if (part.empty()) continue;
      if (!first) out.push_back('.');
      out.append(part);
      first = false;
    }
  }
  out.append(") AGAINST(");
  print::FormatChild(Against, out, "MatchAgainst.Against");
  (void)writeMatchModifier(Modifier, out, nullptr);
  out.append(")");
}

Status WithRollupExpr::Restore(RestoreCtx& ctx) {
  if (Status st = RestoreList(Values, ctx, ", ", "WithRollupExpr.Values",
                              "An error occurred when restore WithRollupExpr.Values[%v]");
      !st.ok()) {
    return st;
  }
  ctx.WriteKeyWord(" WITH ROLLUP");
  return Status::OK();
}

void WithRollupExpr::Format(std::string&) const { throw std::logic_error("implement me"); }

Status TrueExpr::Restore(RestoreCtx& ctx) {
  ctx.WritePlain(" 1=1 ");
  return Status::OK();
}

namespace {
TrueExpr trueExprValue;
}  // namespace

TrueExpr* const TRUE_EXPR = &trueExprValue;

}  // namespace quorin::mysql_parser::mysql_parser_todo_del::ast
