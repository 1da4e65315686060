#include "oracle_parser/ast/functions.h"

#include "common/ast/shapes/func_restore.h"
#include "common/errors/errors.h"
#include "common/valueop/value_expr.h"
#include "oracle_parser/ast/dml_tables.h"
#include "oracle_parser/ast/print_traits.h"
#include "oracle_parser/ast/query_clauses.h"

QUORIN_FUNC_SHAPES(QUORIN_INSTANTIATE_SHAPE, quorin::oracle_parser::ast, OracleShapeTypes)
QUORIN_FUNC_PARTIAL_SHAPES(QUORIN_INSTANTIATE_SHAPE, quorin::oracle_parser::ast, OracleShapeTypes)
QUORIN_FUNC_SHARED_SHAPES(QUORIN_INSTANTIATE_SHAPE_AS, quorin::oracle_parser::ast, OracleShapeTypes)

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
  if (Args.empty() && ctx.Dialect.DatetimeKeywordsBare &&
      (FnName.L == "sysdate" || FnName.L == "systimestamp")) {
    ctx.WriteKeyWord(FnName.O);
    return Status::OK();
  }
  return print::RestoreFuncCallExpr<PrintTraits>(*this, ctx);
}
Status JsonArgs::Restore(RestoreCtx& ctx) { return print::RestoreJsonArgs(*this, ctx); }

}  // namespace quorin::oracle_parser::ast
