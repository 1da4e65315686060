#include "oracle_parser/convert2postgres/ast/functions.h"

#include "common/ast/ddl_print.h"

#include "common/ast/hooks.h"
#include "common/ast/shapes/func_restore.h"
#include "common/constant/sql_state.h"
#include "common/errors/errors.h"
#include "common/valueop/datum.h"
#include "oracle_parser/convert2postgres/ast/print_traits.h"

QUORIN_PG_FUNC_SHAPES(QUORIN_INSTANTIATE_SHAPE, quorin::oracle_parser::convert2postgres::ast,
                      PgShapeTypes)
QUORIN_INSTANTIATE_SHAPE_AS(DirectFuncCallExpr, OpTypeCall,
                            quorin::oracle_parser::convert2postgres::ast, PgShapeTypes)
QUORIN_INSTANTIATE_SHAPE_AS(TrimFuncCallExpr, OpTypeCall,
                            quorin::oracle_parser::convert2postgres::ast, PgShapeTypes)

namespace quorin::oracle_parser::convert2postgres::ast {

namespace print = common::ast::print;

namespace {

// Items of a unit's argument list in parentheses; a failing item i is
// annotated with elemFormat.
Status restorePgUnitArgs(const List<ExprNode*>& args, RestoreCtx& ctx,
                         std::string_view elemFormat) {
  if (args.empty()) return Status::OK();
  ctx.WritePlain("(");
  if (Status st = RestoreList(args, ctx, ", ", "IntervalFuncCallExpr", elemFormat); !st.ok()) {
    return st;
  }
  ctx.WritePlain(")");
  return Status::OK();
}

}  // namespace

Status Restore(ObjectTypeType t, RestoreCtx& ctx) {
  if (t == ObjectTypeView) {
    ctx.WriteKeyWord("VIEW");
    return Status::OK();
  }
  return common::ast::print::RestoreObjectType(t, ObjectTypeColumn, ctx);
}

Status TimeUnitExpr::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord(String(Unit));
  return Status::OK();
}

Status IntervalFuncCallExpr::Restore(RestoreCtx& ctx) {
  if (!Schema.O.empty()) {
    ctx.WriteCiStr(Schema);
    ctx.WritePlain(".");
  }
  print::WriteFuncWord(ctx, FnName.O);
  ctx.WritePlain(" ");
  if (Status st = RestoreChild(Args, ctx, "IntervalFuncCallExpr.Args"); !st.ok()) {
    return Annotate(st, "An error occurred while restore IntervalFuncCallExpr.Args");
  }
  ctx.WritePlain(" ");
  ctx.WriteKeyWord(String(UnitToLeft));
  if (Status st = restorePgUnitArgs(
          ArgsUnitToLeft, ctx,
          "An error occurred while restore IntervalFuncCallExpr.ArgsUnitToLeft %d");
      !st.ok()) {
    return st;
  }
  if (UnitToRight != TimeUnitInvalid) {
    ctx.WriteKeyWord(" TO ");
    ctx.WriteKeyWord(String(UnitToRight));
    return restorePgUnitArgs(ArgsUnitToRight, ctx,
                             "An error occurred while restore ArgsUnitToLeft.ArgsUnitToRight %d");
  }
  return Status::OK();
}

Status FuncCallExpr::Restore(RestoreCtx& ctx) {
  const std::string_view lower = FnName.L;
  if (lower == "localtimestamp") {
    ctx.WritePlain("LOCALTIMESTAMP ");
    return Status::OK();
  }
  const std::string_view literal = print::DatetimeLiteralKeyword(lower);
  if (!literal.empty()) {
    ctx.WritePlain(literal);
    if (Args.empty()) return Status::OK();
    return Annotate(RestoreChild(Args[0], ctx, "FuncCallExpr.Expr"),
                    "An error occurred while restore FuncCallExpr.Expr");
  }
  if (!Schema.O.empty()) {
    ctx.WriteCiStr(Schema);
    ctx.WritePlain(".");
  }
  if (Status st = print::WriteFuncName(*this, ctx); !st.ok()) return st;
  ctx.WritePlain("(");
  if (Status st = RestoreList(Args, ctx, ", ", "FuncCallExpr.Args",
                              "An error occurred while restore FuncCallExpr.Args %d");
      !st.ok()) {
    return st;
  }
  ctx.WritePlain(")");
  return Status::OK();
}

void FuncCallExpr::Format(std::string& out) const { print::FormatCall(FnName.L, Args, out); }

Status FuncCastExpr::Restore(RestoreCtx& ctx) {
  return print::RestoreFuncCastExpr<PrintTraits>(*this, ctx);
}

void FuncCastExpr::Format(std::string& out) const {
  std::string sql;
  RestoreCtx ctx = common::format::NewRestoreCtx(common::format::DefaultRestoreFlags, &sql);
  if (const_cast<FuncCastExpr*>(this)->Restore(ctx).ok()) out.append(sql);
}

Status AggregateFuncExpr::Restore(RestoreCtx& ctx) {
  print::WriteFuncWord(ctx, F);
  ctx.WritePlain("(");
  if (Distinct) ctx.WriteKeyWord("DISTINCT ");
  if (Status st = RestoreList(Args, ctx, ", ", "AggregateFuncExpr.Args",
                              "An error occurred while restore AggregateFuncExpr.Args[%d]");
      !st.ok()) {
    return st;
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
  if (Filter != nullptr) {
    ctx.WriteKeyWord(" FILTER ");
    ctx.WritePlain("(");
    ctx.WriteKeyWord("WHERE ");
    if (Status st = Filter->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while restore AggregateFuncExpr.Filter");
    }
    ctx.WritePlain(")");
  }
  if (Spec != nullptr && !Spec->IsEmpty()) {
    ctx.WritePlain(" OVER");
    if (Status st = Spec->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while restore listagg over()");
    }
  }
  return Status::OK();
}

void AggregateFuncExpr::Format(std::string& out) const { print::FormatCall(F, Args, out); }

Status ListAggFuncExpr::Restore(RestoreCtx& ctx) {
  if (WithinGroup && Spec != nullptr && Spec->PartitionBy != nullptr &&
      !Spec->PartitionBy->Items.empty()) {
    return Status(common::constant::NewQuorinError(common::constant::NotSupportError,
                                                   "在窗口函数中使用 GROUP BY 内的 LISTAGG"));
  }
  if (Args.empty()) return Absent("ListAggFuncExpr.Args");
  if (Args.size() == 1 && ArgsArena != nullptr) {
    Args.push_back(*ArgsArena,
                   common::ast::NewValueExpr(*ArgsArena, common::valueop::Value(std::string_view()),
                                             "utf8mb4", "utf8mb4_bin"));
  }
  ctx.WriteKeyWord("STRING_AGG");
  ctx.WritePlain("(");
  if (Distinct) ctx.WriteKeyWord("DISTINCT ");
  if (Status st = RestoreChild(Args[0], ctx, "ListAggFuncExpr.Args"); !st.ok()) {
    return Annotatef(st, "An error occurred while restore AggregateFuncExpr.Args[%d]", 0);
  }
  ctx.WritePlain(", ");
  if (Args.size() < 2) {
    ctx.WriteString("");
  } else if (Status st = RestoreChild(Args[1], ctx, "ListAggFuncExpr.Args"); !st.ok()) {
    return Annotatef(st, "An error occurred while restore AggregateFuncExpr.Args[%d]", 1);
  }
  if (Order != nullptr) {
    ctx.WritePlain(" ");
    if (Status st = Order->Restore(ctx); !st.ok()) {
      return Annotatef(st, "An error occurred while restore AggregateFuncExpr.Args[%d]", 1);
    }
  }
  ctx.WritePlain(")");
  return Status::OK();
}

void ListAggFuncExpr::Format(std::string& out) const { print::FormatCall("string_agg", Args, out); }

}  // namespace quorin::oracle_parser::convert2postgres::ast
