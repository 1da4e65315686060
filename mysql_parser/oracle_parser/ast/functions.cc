#include "mysql_parser/oracle_parser/ast/functions.h"

#include "common/errors/errors.h"
#include "common/strfmt/strfmt.h"
#include "common/types/field_type.h"
#include "common/valueop/value_expr.h"
#include "mysql_parser/oracle_parser/ast/dml_tables.h"
#include "mysql_parser/oracle_parser/ast/query_clauses.h"

namespace quorin::mysql_parser::oracle_parser::ast {
namespace {

using common::ast::dyn_cast;

// Restore of argument i, which the call's form needs.
Status restoreArg(const List<ExprNode*>& args, std::size_t i, RestoreCtx& ctx,
                  std::string_view where) {
  if (i >= args.size()) return Absent(where);
  return RestoreChild(args[i], ctx, where);
}

Status restoreArgs(const List<ExprNode*>& args, RestoreCtx& ctx, std::string_view format) {
  for (std::size_t i = 0; i < args.size(); i++) {
    if (i > 0) ctx.WritePlain(", ");
    if (Status st = RestoreChild(args[i], ctx, "FuncCallExpr.Args"); !st.ok()) {
      return Annotatef(st, format, static_cast<int64_t>(i));
    }
  }
  return Status::OK();
}

bool isNullLiteral(const ExprNode* n) {
  const auto* v = dyn_cast<common::valueop::ValueExpr>(n);
  return v != nullptr && v->IsNull();
}

constexpr std::string_view kArg0 = "An error occurred while restore FuncCallExpr.Args[0]";
constexpr std::string_view kArg1 = "An error occurred while restore FuncCallExpr.Args[1]";
constexpr std::string_view kArg2 = "An error occurred while restore FuncCallExpr.Args[2]";

// TRIM([[direction] [chars] FROM] s): three arguments print the direction,
// two the characters (left out for NULL), then FROM and the string.
Status restoreTrimArgs(const List<ExprNode*>& args, RestoreCtx& ctx) {
  switch (args.size()) {
    case 3:
      if (Status st = restoreArg(args, 2, ctx, "FuncCallExpr.Args[2]"); !st.ok()) {
        return Annotate(st, kArg2);
      }
      ctx.WritePlain(" ");
      [[fallthrough]];
    case 2:
      if (!isNullLiteral(args[1])) {
        if (Status st = restoreArg(args, 1, ctx, "FuncCallExpr.Args[1]"); !st.ok()) {
          return Annotate(st, kArg1);
        }
        ctx.WritePlain(" ");
      }
      ctx.WriteKeyWord("FROM ");
      [[fallthrough]];
    case 1:
      return Annotate(restoreArg(args, 0, ctx, "FuncCallExpr.Args[0]"), kArg0);
    default:
      return Status::OK();
  }
}

bool isDateArith(std::string_view lower) {
  return lower == "date_add" || lower == "date_sub" || lower == "adddate" || lower == "subdate";
}

void formatArg(const List<ExprNode*>& args, std::size_t i, std::string& out) {
  if (i >= args.size() || args[i] == nullptr) {
    throw std::logic_error("a call argument the form needs is absent");
  }
  args[i]->Format(out);
}

void formatCall(std::string_view lower, const List<ExprNode*>& args, std::string& out) {
  out.append(lower).append("(");
  for (std::size_t i = 0; i < args.size(); i++) {
    if (i > 0) out.append(", ");
    formatArg(args, i, out);
  }
  out.append(")");
}

Status restoreList(const List<ExprNode*>& items, RestoreCtx& ctx, std::string_view format) {
  for (std::size_t i = 0; i < items.size(); i++) {
    if (i > 0) ctx.WritePlain(", ");
    if (Status st = RestoreChild(items[i], ctx, "IntervalFuncCallExpr"); !st.ok()) {
      return Annotatef(st, format, static_cast<int64_t>(i));
    }
  }
  return Status::OK();
}

}  // namespace

std::string_view String(TrimDirectionType d) {
  switch (d) {
    case TrimBothDefault:
    case TrimBoth:
      return "BOTH";
    case TrimLeading:
      return "LEADING";
    case TrimTrailing:
      return "TRAILING";
  }
  return {};
}

std::string_view String(GetFormatSelectorType s) {
  switch (s) {
    case GetFormatSelectorDate:
      return "DATE";
    case GetFormatSelectorTime:
      return "TIME";
    case GetFormatSelectorDatetime:
      return "DATETIME";
  }
  return {};
}

// ---- FuncCallExpr ----

Status FuncCallExpr::Restore(RestoreCtx& ctx) {
  const std::string_view lower = FnName.L;
  std::string_view literal;
  if (lower == "'veza`.(dateliteral") {
    literal = "DATE ";
  } else if (lower == "'veza`.(timeliteral") {
    literal = "TIME ";
  } else if (lower == "'veza`.(timestampliteral") {
    literal = "TIMESTAMP ";
  }
  if (!literal.empty()) {
    ctx.WritePlain(literal);
    return Annotate(restoreArg(Args, 0, ctx, "FuncCallExpr.Expr"),
                    "An error occurred while restore FuncCallExpr.Expr");
  }
  if (lower == "json_memberof") {
    if (Status st = restoreArg(Args, 0, ctx, "FuncCallExpr.Args[0]"); !st.ok()) {
      return Annotate(st, "An error occurred while restore FuncCallExpr.(MEMBER OF).Args[0]");
    }
    ctx.WriteKeyWord(" MEMBER OF ");
    ctx.WritePlain("(");
    if (Status st = restoreArg(Args, 1, ctx, "FuncCallExpr.Args[1]"); !st.ok()) {
      return Annotate(st, "An error occurred while restore FuncCallExpr.(MEMBER OF).Args[1]");
    }
    ctx.WritePlain(")");
    return Status::OK();
  }
  if (!Schema.O.empty()) {
    ctx.WriteCiStr(Schema);
    ctx.WritePlain(".");
  }
  if (Tp == FuncCallExprTypeGeneric) {
    ctx.WriteName(FnName.O);
  } else {
    if (Status st = CheckBareWord(FnName.O, "FuncCallExpr.FnName"); !st.ok()) return st;
    ctx.WriteKeyWord(FnName.O);
  }
  ctx.WritePlain("(");
  if (Distinct) ctx.WriteKeyWord("DISTINCT ");
  if (JsonArgsPresent) {
    for (std::size_t i = 0; i < JsonArgs.size(); i++) {
      if (i > 0) ctx.WritePlain(", ");
      if (Status st = RestoreChild(JsonArgs[i], ctx, "FuncCallExpr.JsonArgs"); !st.ok()) {
        return Annotatef(st, "An error occurred while restore FuncCallExpr.JsonArgs %d",
                         static_cast<int64_t>(i));
      }
    }
  } else if (lower == "trim") {
    if (Status st = restoreTrimArgs(Args, ctx); !st.ok()) return st;
  } else if (lower == "extract" || lower == "position") {
    bool extract = lower == "extract";
    std::string_view err0 = extract ? kArg0 : "An error occurred while restore FuncCallExpr";
    std::string_view err1 = extract ? kArg1 : "An error occurred while restore FuncCallExpr";
    if (Status st = restoreArg(Args, 0, ctx, "FuncCallExpr.Args[0]"); !st.ok()) {
      return Annotate(st, err0);
    }
    ctx.WriteKeyWord(extract ? " FROM " : " IN ");
    if (Status st = restoreArg(Args, 1, ctx, "FuncCallExpr.Args[1]"); !st.ok()) {
      return Annotate(st, err1);
    }
  } else if (lower == "convert" && UsingCharSet && ctx.Dialect.Code == 23) {
    if (Args.size() != 2) {
      return Status(common::errors::New("convert 函数转换失败,convert函数最多为两个参数"));
    }
    for (std::size_t i = 0; i < 2; i++) {
      if (i > 0) ctx.WritePlain(" USING ");
      if (Status st = RestoreChild(Args[i], ctx, "FuncCallExpr.Args"); !st.ok()) {
        return Annotatef(st, "An error occurred while restore FuncCallExpr.Args %d",
                         static_cast<int64_t>(i));
      }
    }
  } else if (isDateArith(lower)) {
    if (Status st = restoreArg(Args, 0, ctx, "FuncCallExpr.Args[0]"); !st.ok()) {
      return Annotate(st, kArg0);
    }
    ctx.WritePlain(", ");
    if (Tp != FuncCallExprTypeDateOperation) ctx.WriteKeyWord("INTERVAL ");
    if (Status st = restoreArg(Args, 1, ctx, "FuncCallExpr.Args[1]"); !st.ok()) {
      return Annotate(st, kArg1);
    }
    ctx.WritePlain(Tp == FuncCallExprTypeDateOperation ? ", " : " ");
    if (Status st = restoreArg(Args, 2, ctx, "FuncCallExpr.Args[2]"); !st.ok()) {
      return Annotate(st, kArg2);
    }
  } else {
    bool setval = lower == "setval";
    for (std::size_t i = 0; i < Args.size(); i++) {
      if (i > 0) ctx.WritePlain(", ");
      Status st;
      if (setval && i == 0) {
        // The sequence name is a string literal: its printed text, quoted.
        std::string name;
        RestoreCtx sub = ctx.NewSubCtx(&name);
        st = RestoreChild(Args[i], sub, "FuncCallExpr.Args");
        if (st.ok()) {
          common::format::RestoreFlags flags = ctx.Flags;
          ctx.Flags |= common::format::RestoreStringSingleQuotes;
          ctx.WriteString(name);
          ctx.Flags = flags;
        }
      } else {
        st = RestoreChild(Args[i], ctx, "FuncCallExpr.Args");
      }
      if (!st.ok()) {
        return Annotatef(st, "An error occurred while restore FuncCallExpr.Args %d",
                         static_cast<int64_t>(i));
      }
    }
  }
  ctx.WritePlain(")");
  return Status::OK();
}

void FuncCallExpr::Format(std::string& out) const {
  const std::string_view lower = FnName.L;
  if (isDateArith(lower)) {
    out.append(lower).append("(");
    formatArg(Args, 0, out);
    out.append(", INTERVAL ");
    formatArg(Args, 1, out);
    out.append(" ");
    formatArg(Args, 2, out);
    out.append(")");
    return;
  }
  if (lower == "json_memberof") {
    formatArg(Args, 0, out);
    out.append(" MEMBER OF  (");
    formatArg(Args, 1, out);
    out.append(")");
    return;
  }
  formatCall(lower, Args, out);
}

// ---- FuncCastExpr ----

Status FuncCastExpr::Restore(RestoreCtx& ctx) {
  if (FunctionType != CastFunction && FunctionType != CastConvertFunction &&
      FunctionType != CastBinaryOperator) {
    return Status::OK();
  }
  if (FunctionType != CastBinaryOperator && Tp == nullptr) return Absent("FuncCastExpr.Tp");
  switch (FunctionType) {
    case CastFunction: {
      ctx.WriteKeyWord("CAST");
      ctx.WritePlain("(");
      if (Status st = RestoreChild(Expr, ctx, "FuncCastExpr.Expr"); !st.ok()) {
        return Annotate(st, "An error occurred while restore FuncCastExpr.Expr");
      }
      ctx.WriteKeyWord(" AS ");
      if (Status st = Tp->Restore(ctx); !st.ok()) {
        return Annotate(st, "An error occurred while restore FuncCastExpr.Tp");
      }
      ctx.WritePlain(")");
      return Status::OK();
    }
    case CastConvertFunction: {
      ctx.WriteKeyWord("CONVERT");
      ctx.WritePlain("(");
      if (Status st = RestoreChild(Expr, ctx, "FuncCastExpr.Expr"); !st.ok()) {
        return Annotate(st, "An error occurred while restore FuncCastExpr.Expr");
      }
      ctx.WritePlain(", ");
      if (Status st = Tp->Restore(ctx); !st.ok()) {
        return Annotate(st, "An error occurred while restore FuncCastExpr.Tp");
      }
      ctx.WritePlain(")");
      return Status::OK();
    }
    default:
      ctx.WriteKeyWord("BINARY ");
      return Annotate(RestoreChild(Expr, ctx, "FuncCastExpr.Expr"),
                      "An error occurred while restore FuncCastExpr.Expr");
  }
}

void FuncCastExpr::Format(std::string& out) const {
  auto typeText = [&] {
    if (Tp == nullptr) throw std::logic_error("FuncCastExpr.Tp is absent");
    Status st = Tp->FormatAsCastType(out, ExplicitCharSet);
    if (!st.ok()) throw std::logic_error(st.error().Text());
  };
  auto expr = [&] {
    if (Expr == nullptr) throw std::logic_error("FuncCastExpr.Expr is absent");
    Expr->Format(out);
  };
  switch (FunctionType) {
    case CastFunction:
      out.append("CAST(");
      expr();
      out.append(" AS ");
      typeText();
      out.append(")");
      return;
    case CastConvertFunction:
      out.append("CONVERT(");
      expr();
      out.append(", ");
      typeText();
      out.append(")");
      return;
    case CastBinaryOperator:
      out.append("BINARY ");
      expr();
      return;
  }
}

// ---- keyword arguments ----

Status TrimDirectionExpr::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord(String(Direction));
  return Status::OK();
}

void TrimDirectionExpr::Format(std::string& out) const { out.append(String(Direction)); }

namespace {

// The unit's keyword; a unit without one is no SQL.
Status restoreTimeUnit(TimeUnitType u, RestoreCtx& ctx) {
  std::string_view unit = String(u);
  if (unit.empty()) {
    return NotSupported(common::strfmt::Sprintf("不支持的时间单位 %d", static_cast<int64_t>(u)));
  }
  ctx.WriteKeyWord(unit);
  return Status::OK();
}

}  // namespace

Status TimeUnitExpr::Restore(RestoreCtx& ctx) { return restoreTimeUnit(Unit, ctx); }

void TimeUnitExpr::Format(std::string& out) const { out.append(String(Unit)); }

// ---- aggregate and window calls ----

bool AggregateFuncExpr::hasWindow(const AggregateFuncExpr& a) {
  return a.Spec != nullptr && !a.Spec->IsEmpty();
}

Status AggregateFuncExpr::Restore(RestoreCtx& ctx) {
  if (Status st = CheckBareWord(F, "AggregateFuncExpr.F"); !st.ok()) return st;
  ctx.WriteKeyWord(F);
  ctx.WritePlain("(");
  if (Distinct) ctx.WriteKeyWord("DISTINCT ");
  for (std::size_t i = 0; i < Args.size(); i++) {
    if (i > 0) ctx.WritePlain(", ");
    if (Status st = RestoreChild(Args[i], ctx, "AggregateFuncExpr.Args"); !st.ok()) {
      return Annotatef(st, "An error occurred while restore AggregateFuncExpr.Args[%d]",
                       static_cast<int64_t>(i));
    }
  }
  if (!Args.empty() && Overflow) ctx.WriteKeyWord(" ON OVERFLOW TRUNCATE");
  ctx.WritePlain(")");
  if (WithinGroup && Order != nullptr) {
    ctx.WriteKeyWord(" WITHIN GROUP ");
    ctx.WritePlain("(");
    if (Status st = Order->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occur while restore AggregateFuncExpr.Args Order");
    }
    ctx.WritePlain(")");
  }
  if (Spec != nullptr && !Spec->IsEmpty()) {
    ctx.WritePlain(" OVER");
    if (Status st = Spec->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while restore listagg over()");
    }
  }
  if (NoPartitionBy) ctx.WritePlain(" OVER()");
  return Status::OK();
}

Status WindowFuncExpr::Restore(RestoreCtx& ctx) {
  if (Status st = CheckBareWord(F, "WindowFuncExpr.F"); !st.ok()) return st;
  ctx.WriteKeyWord(F);
  ctx.WritePlain("(");
  for (std::size_t i = 0; i < Args.size(); i++) {
    if (i == 0 && Distinct) ctx.WriteKeyWord("DISTINCT ");
    if (i > 0) ctx.WritePlain(", ");
    if (Status st = RestoreChild(Args[i], ctx, "WindowFuncExpr.Args"); !st.ok()) {
      return Annotatef(st, "An error occurred while restore WindowFuncExpr.Args[%d]",
                       static_cast<int64_t>(i));
    }
  }
  if (!Args.empty() && Overflow) ctx.WriteKeyWord(" ON OVERFLOW TRUNCATE");
  ctx.WritePlain(")");
  if (FromLast) ctx.WriteKeyWord(" FROM LAST");
  if (IgnoreNull) ctx.WriteKeyWord(" IGNORE NULLS");
  ctx.WriteKeyWord(" OVER ");
  if (Spec == nullptr) {
    ctx.WritePlain("()");
    return Status::OK();
  }
  return Annotate(Spec->Restore(ctx), "An error occurred while restore WindowFuncExpr.Spec");
}

// ---- converter-built calls ----

Status DirectFuncCallExpr::Restore(RestoreCtx& ctx) {
  if (Status st = CheckBareWord(FnName.O, "DirectFuncCallExpr.FnName"); !st.ok()) return st;
  ctx.WriteKeyWord(FnName.O);
  ctx.WritePlain("(");
  if (Status st = restoreArg(Args, 0, ctx, "DirectFuncCallExpr.Args[0]"); !st.ok()) {
    return Annotate(st, "An error occurred while restore FuncCallExpr");
  }
  ctx.WritePlain(" ");
  if (Status st = CheckBareWord(OpType, "DirectFuncCallExpr.OpType"); !st.ok()) return st;
  ctx.WriteKeyWord(OpType);
  ctx.WritePlain(" ");
  if (Status st = restoreArg(Args, 1, ctx, "DirectFuncCallExpr.Args[1]"); !st.ok()) {
    return Annotate(st, "An error occurred while restore FuncCallExpr");
  }
  ctx.WritePlain(")");
  return Status::OK();
}

void DirectFuncCallExpr::Format(std::string& out) const { formatCall(FnName.L, Args, out); }

Status TrimFuncCallExpr::Restore(RestoreCtx& ctx) {
  if (Status st = CheckBareWord(FnName.O, "TrimFuncCallExpr.FnName"); !st.ok()) return st;
  ctx.WriteKeyWord(FnName.O);
  ctx.WritePlain("(");
  if (FnName.L == "trim") {
    if (Status st = restoreTrimArgs(Args, ctx); !st.ok()) return st;
  } else if (Status st =
                 restoreArgs(Args, ctx, "An error occurred while restore FuncCallExpr.Args %d");
             !st.ok()) {
    return st;
  }
  ctx.WritePlain(")");
  return Status::OK();
}

void TrimFuncCallExpr::Format(std::string& out) const { formatCall(FnName.L, Args, out); }

// ---- INTERVAL literal ----

Status IntervalFuncCallExpr::Restore(RestoreCtx& ctx) {
  if (!Schema.O.empty()) {
    ctx.WriteCiStr(Schema);
    ctx.WritePlain(".");
  }
  if (Status st = CheckBareWord(FnName.O, "IntervalFuncCallExpr.FnName"); !st.ok()) return st;
  ctx.WriteKeyWord(FnName.O);
  ctx.WritePlain(" ");
  if (Status st = RestoreChild(Args, ctx, "IntervalFuncCallExpr.Args"); !st.ok()) {
    return Annotate(st, "An error occurred while restore IntervalFuncCallExpr.Args");
  }
  ctx.WritePlain(" ");
  if (Status st = restoreTimeUnit(UnitToLeft, ctx); !st.ok()) {
    return Annotate(st, "An error occurred while restore IntervalFuncCallExpr.UnitToLeft");
  }
  if (!ArgsUnitToLeft.empty()) {
    ctx.WritePlain("(");
    if (Status st =
            restoreList(ArgsUnitToLeft, ctx,
                        "An error occurred while restore IntervalFuncCallExpr.ArgsUnitToLeft %d");
        !st.ok()) {
      return st;
    }
    ctx.WritePlain(")");
  }
  if (UnitToRight != TimeUnitInvalid) {
    ctx.WriteKeyWord(" TO ");
    if (Status st = restoreTimeUnit(UnitToRight, ctx); !st.ok()) {
      return Annotate(st, "An error occurred while restore IntervalFuncCallExpr.UnitToRight");
    }
    if (!ArgsUnitToRight.empty()) {
      ctx.WritePlain("(");
      if (Status st = restoreList(
              ArgsUnitToRight, ctx,
              "An error occurred while restore IntervalFuncCallExpr.ArgsUnitToRight %d");
          !st.ok()) {
        return st;
      }
      ctx.WritePlain(")");
    }
  }
  return Status::OK();
}

void IntervalFuncCallExpr::Format(std::string& out) const {
  if (Args == nullptr) throw std::logic_error("IntervalFuncCallExpr.Args is absent");
  out.append(FnName.L).append("(");
  Args->Format(out);
  for (const List<ExprNode*>* part : {&ArgsUnitToLeft, &ArgsUnitToRight}) {
    if (part->empty()) continue;
    for (std::size_t i = 0; i < part->size(); i++) {
      out.append(", ");
      formatArg(*part, i, out);
    }
  }
  out.append(")");
}

// ---- JsonArgs ----

Status JsonArgs::Restore(RestoreCtx& ctx) {
  if (IsExistKeyFlag) ctx.WriteKeyWord("KEY ");
  if (Key != nullptr) {
    if (Status st = Key->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while restore FuncCallExpr.JsonArgs.Key");
    }
  }
  if (Value != nullptr) {
    ctx.WriteKeyWord(IsKeyValueFlag ? "VALUE " : ": ");
    if (Status st = Value->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while restore FuncCallExpr.JsonArgs.Value");
    }
  }
  return Status::OK();
}

}  // namespace quorin::mysql_parser::oracle_parser::ast
