#include "mysql_parser/mysql_parser_todo_del/ast/functions.h"

#include "common/ast/shapes/func_restore.h"
#include "mysql_parser/mysql_parser_todo_del/ast/dml_tables.h"
#include "mysql_parser/mysql_parser_todo_del/ast/print_traits.h"
#include "mysql_parser/mysql_parser_todo_del/ast/query_clauses.h"

QUORIN_MYSQL_OUTPUT_FUNC_SHAPES(QUORIN_INSTANTIATE_SHAPE,
                                quorin::mysql_parser::mysql_parser_todo_del::ast,
                                MySqlOutputShapeTypes)
QUORIN_FUNC_PARTIAL_SHAPES(QUORIN_INSTANTIATE_SHAPE,
                           quorin::mysql_parser::mysql_parser_todo_del::ast, MySqlOutputShapeTypes)

namespace quorin::mysql_parser::mysql_parser_todo_del::ast {

namespace print = common::ast::print;

std::string_view String(TrimDirectionType d) { return print::TrimDirectionName(d); }

namespace {

// Arguments a and b of a call joined by the keyword sep.
Status restoreArgPair(const List<ExprNode*>& args, RestoreCtx& ctx, std::string_view sep,
                      std::string_view err0, std::string_view err1) {
  if (Status st = print::RestoreArg(args, 0, ctx, "FuncCallExpr.Args[0]"); !st.ok()) {
    return Annotate(st, err0);
  }
  ctx.WriteKeyWord(sep);
  if (Status st = print::RestoreArg(args, 1, ctx, "FuncCallExpr.Args[1]"); !st.ok()) {
    return Annotate(st, err1);
  }
  return Status::OK();
}

// The word of a call the grammar names after its keyword (CHAR, INSERT and
// PASSWORD are no function names there), empty for another name.
std::string_view keywordCallWord(std::string_view lower) {
  if (lower == "char_func") return "CHAR";
  if (lower == "insert_func") return "INSERT";
  if (lower == "password_func") return "PASSWORD";
  return {};
}

// CHAR's codes, then its last argument: NULL, or the character-set name of
// USING.
Status restoreCharArgs(const List<ExprNode*>& args, RestoreCtx& ctx) {
  constexpr std::string_view err = "An error occurred while restore FuncCallExpr.(CHAR).Args";
  if (args.empty()) return Absent("FuncCallExpr.(CHAR).Args");
  const std::size_t last = args.size() - 1;
  for (std::size_t i = 0; i < last; ++i) {
    if (i > 0) ctx.WritePlain(", ");
    if (Status st = print::RestoreArg(args, i, ctx, "FuncCallExpr.(CHAR).Args"); !st.ok()) {
      return Annotate(st, err);
    }
  }
  if (print::IsNullLiteral(args[last])) return Status::OK();
  const auto* cs = common::ast::dyn_cast<ValueExpr>(args[last]);
  const std::string name = cs != nullptr ? cs->GetString() : std::string();
  if (name.empty()) return Absent("FuncCallExpr.(CHAR).Args");
  if (Status st = CheckBareWord(name, "FuncCallExpr.(CHAR).Args"); !st.ok()) return st;
  ctx.WriteKeyWord(" USING ");
  ctx.WriteKeyWord(name);
  return Status::OK();
}

Status restoreCallArgs(FuncCallExpr& n, std::string_view lower, RestoreCtx& ctx) {
  // A call in a schema is that schema's function: no built-in's form.
  if (!n.Schema.O.empty()) {
    return RestoreList(n.Args, ctx, ", ", "FuncCallExpr.Args",
                       "An error occurred while restore FuncCallExpr.Args %d");
  }
  if (lower == "trim") return print::RestoreTrimArgs(n.Args, ctx);
  if (lower == "char_func") return restoreCharArgs(n.Args, ctx);
  if (lower == "extract") return restoreArgPair(n.Args, ctx, " FROM ", print::kArg0, print::kArg1);
  if (lower == "position") {
    constexpr std::string_view err = "An error occurred while restore FuncCallExpr";
    return restoreArgPair(n.Args, ctx, " IN ", err, err);
  }
  if (lower == "convert") {
    constexpr std::string_view err = "An error occurred while restore FuncCastExpr.Expr";
    return restoreArgPair(n.Args, ctx, " USING ", err, err);
  }
  if (print::IsDateArith(lower)) {
    if (Status st = print::RestoreArg(n.Args, 0, ctx, "FuncCallExpr.Args[0]"); !st.ok()) {
      return Annotate(st, print::kArg0);
    }
    ctx.WritePlain(", ");
    ctx.WriteKeyWord("INTERVAL ");
    if (Status st = print::RestoreArg(n.Args, 1, ctx, "FuncCallExpr.Args[1]"); !st.ok()) {
      return Annotate(st, print::kArg1);
    }
    ctx.WritePlain(" ");
    return Annotate(print::RestoreArg(n.Args, 2, ctx, "FuncCallExpr.Args[2]"), print::kArg2);
  }
  if (lower == "weight_string") {
    if (Status st = print::RestoreArg(n.Args, 0, ctx, "FuncCallExpr.Args[0]"); !st.ok()) {
      return Annotate(st, "An error occurred while restore FuncCallExpr.(WEIGHT_STRING).Args[0]");
    }
    if (n.Args.size() != 3) return Status::OK();
    const auto* as = common::ast::dyn_cast<ValueExpr>(n.Args[1]);
    const std::string word = as != nullptr ? as->GetString() : std::string();
    if (word.empty()) return Absent("FuncCallExpr.(WEIGHT_STRING).Args[1]");
    if (Status st = CheckBareWord(word, "FuncCallExpr.(WEIGHT_STRING).Args[1]"); !st.ok()) {
      return st;
    }
    ctx.WriteKeyWord(" AS ");
    ctx.WriteKeyWord(word);
    ctx.WritePlain("(");
    if (Status st = print::RestoreArg(n.Args, 2, ctx, "FuncCallExpr.Args[2]"); !st.ok()) {
      return Annotate(st, "An error occurred while restore FuncCallExpr.(WEIGHT_STRING).Args[2]");
    }
    ctx.WritePlain(")");
    return Status::OK();
  }
  return RestoreList(n.Args, ctx, ", ", "FuncCallExpr.Args",
                     "An error occurred while restore FuncCallExpr.Args %d");
}

}  // namespace

Status FuncCallExpr::Restore(RestoreCtx& ctx) {
  const std::string_view lower = FnName.L;
  const std::string_view literal = print::DatetimeLiteralKeyword(lower);
  if (!literal.empty()) {
    ctx.WritePlain(literal);
    return Annotate(print::RestoreArg(Args, 0, ctx, "FuncCallExpr.Expr"),
                    "An error occurred while restore FuncCallExpr.Expr");
  }
  if (lower == "json_memberof" && Schema.O.empty()) return print::RestoreMemberOf(*this, ctx);
  if (!Schema.O.empty()) {
    ctx.WriteName(Schema.O);
    ctx.WritePlain(".");
  }
  if (std::string_view word = keywordCallWord(lower); !word.empty() && Schema.O.empty()) {
    ctx.WriteKeyWord(word);
  } else if (Status st = print::WriteFuncName(*this, ctx); !st.ok()) {
    return st;
  }
  if (RestoreFuncWithoutParentheses) return Status::OK();
  ctx.WritePlain("(");
  if (Status st = restoreCallArgs(*this, lower, ctx); !st.ok()) return st;
  ctx.WritePlain(")");
  return Status::OK();
}

Status AggregateFuncExpr::Restore(RestoreCtx& ctx) {
  print::WriteFuncWord(ctx, F);
  ctx.WritePlain("(");
  if (Distinct) ctx.WriteKeyWord("DISTINCT ");
  std::string lowerF(F);
  for (char& c : lowerF) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  if (lowerF == "group_concat") {
    if (Args.empty()) return Absent("AggregateFuncExpr.Args");
    constexpr std::string_view elem = "An error occurred while restore AggregateFuncExpr.Args[%d]";
    const std::size_t last = Args.size() - 1;
    for (std::size_t i = 0; i < last; i++) {
      if (i > 0) ctx.WritePlain(", ");
      if (Status st = RestoreChild(Args[i], ctx, "AggregateFuncExpr.Args"); !st.ok()) {
        return Annotatef(std::move(st), elem, static_cast<int64_t>(i));
      }
    }
    if (Order != nullptr) {
      ctx.WritePlain(" ");
      if (Status st = Order->Restore(ctx); !st.ok()) {
        return Annotate(st, "An error occur while restore AggregateFuncExpr.Args Order");
      }
    }
    ctx.WriteKeyWord(" SEPARATOR ");
    if (Status st = RestoreChild(Args[last], ctx, "AggregateFuncExpr.Args"); !st.ok()) {
      return Annotate(st, "An error occurred while restore AggregateFuncExpr.Args SEPARATOR");
    }
  } else if (Status st = RestoreList(Args, ctx, ", ", "AggregateFuncExpr.Args",
                                     "An error occurred while restore AggregateFuncExpr.Args[%d]");
             !st.ok()) {
    return st;
  }
  ctx.WritePlain(")");
  return Status::OK();
}

}  // namespace quorin::mysql_parser::mysql_parser_todo_del::ast
