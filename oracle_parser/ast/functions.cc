#include "oracle_parser/ast/functions.h"

#include "common/ast/func_print.h"
#include "common/errors/errors.h"
#include "common/valueop/value_expr.h"
#include "oracle_parser/ast/dml_tables.h"
#include "oracle_parser/ast/print_traits.h"
#include "oracle_parser/ast/query_clauses.h"

namespace quorin::oracle_parser::ast {

namespace print = common::ast::print;

std::string_view String(TrimDirectionType d) { return print::TrimDirectionName(d); }
std::string_view String(GetFormatSelectorType s) { return print::GetFormatSelectorName(s); }

Status FuncCallExpr::Restore(RestoreCtx& ctx) {
  const bool binaryFloat = FnName.L == kBinaryFloatLiteral;
  if (binaryFloat || FnName.L == kBinaryDoubleLiteral || FnName.L == kNationalLiteral) {
    auto* v = Args.size() == 1 ? dyn_cast<common::valueop::ValueExpr>(Args[0]) : nullptr;
    if (v == nullptr || v->datum.Kind() != common::valueop::KindString) {
      return Status(common::errors::Errorf("literal call %s without its text", FnName.O));
    }
    if (FnName.L == kNationalLiteral) {
      ctx.WritePlain("N");
      ctx.WriteString(v->GetString());
    } else {
      ctx.WritePlain(v->GetString());
      ctx.WritePlain(binaryFloat ? "f" : "d");
    }
    return Status::OK();
  }
  return print::RestoreFuncCallExpr<PrintTraits>(*this, ctx);
}
void FuncCallExpr::Format(std::string& out) const { print::FormatFuncCallExpr(*this, out); }

Status FuncCastExpr::Restore(RestoreCtx& ctx) {
  return print::RestoreFuncCastExpr<PrintTraits>(*this, ctx);
}
void FuncCastExpr::Format(std::string& out) const { print::FormatFuncCastExpr(*this, out); }

Status TrimDirectionExpr::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord(String(Direction));
  return Status::OK();
}
void TrimDirectionExpr::Format(std::string& out) const { out.append(String(Direction)); }

Status TimeUnitExpr::Restore(RestoreCtx& ctx) { return print::RestoreTimeUnit(Unit, ctx); }
void TimeUnitExpr::Format(std::string& out) const { out.append(String(Unit)); }

bool AggregateFuncExpr::hasWindow(const AggregateFuncExpr& a) {
  return a.Spec != nullptr && !a.Spec->IsEmpty();
}

Status AggregateFuncExpr::Restore(RestoreCtx& ctx) {
  return print::RestoreAggregateFuncExpr<PrintTraits>(*this, ctx);
}
Status WindowFuncExpr::Restore(RestoreCtx& ctx) {
  return print::RestoreWindowFuncExpr<PrintTraits>(*this, ctx);
}

Status DirectFuncCallExpr::Restore(RestoreCtx& ctx) {
  return print::RestoreDirectFuncCallExpr<PrintTraits>(*this, ctx);
}
void DirectFuncCallExpr::Format(std::string& out) const { print::FormatCall(FnName.L, Args, out); }

Status TrimFuncCallExpr::Restore(RestoreCtx& ctx) {
  return print::RestoreTrimFuncCallExpr<PrintTraits>(*this, ctx);
}
void TrimFuncCallExpr::Format(std::string& out) const { print::FormatCall(FnName.L, Args, out); }

Status IntervalFuncCallExpr::Restore(RestoreCtx& ctx) {
  return print::RestoreIntervalFuncCallExpr<PrintTraits>(*this, ctx);
}
void IntervalFuncCallExpr::Format(std::string& out) const {
  print::FormatIntervalFuncCallExpr(*this, out);
}

Status JsonArgs::Restore(RestoreCtx& ctx) { return print::RestoreJsonArgs(*this, ctx); }

}  // namespace quorin::oracle_parser::ast
