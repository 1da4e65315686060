// Aggregate and window function handlers: the standard-deviation and
// variance family, LISTAGG, SUM, MAX, MIN, RANK, COUNT and the analytic
// functions the targets cannot run.
#include <array>
#include <string>

#include "common/strfmt/strfmt.h"
#include "common/textutil/utf8.h"
#include "common/valueop/value_expr.h"
#include "family/to_mysql/func.h"
#include "oracle_parser/convert2mysql/convert/func_handlers.h"

namespace quorin::oracle_parser::convert2mysql::convert {

namespace {

constexpr std::string_view kOverPrefix = "OVER 子句不支持 ";
constexpr std::string_view kOverPrefixBlank = " OVER 子句不支持 ";

Error windowRefusal(std::string_view prefix, std::string_view f) {
  return NotSupport(std::string(prefix).append(f));
}

bool hasOver(oracle::AggregateFuncExpr* g) { return g->Spec != nullptr && !g->Spec->IsEmpty(); }

// An aggregate under its default conversion; a window form (or an
// aggregate with OVER) is refused with the prefix.
template <const std::string_view& prefix>
Result<core::ExprNode*> MysqlPlainAggregateHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  if (auto* w = core::dyn_cast<oracle::WindowFuncExpr>(e)) {
    return std::unexpected(windowRefusal(prefix, w->F));
  }
  auto* g = core::dyn_cast<oracle::AggregateFuncExpr>(e);
  if (g == nullptr) return nullptr;
  if (hasOver(g)) return std::unexpected(windowRefusal(prefix, g->F));
  if (!g->Args.empty() && (common::textutil::EqualFoldASCII(g->F, "max") ||
                           common::textutil::EqualFoldASCII(g->F, "min"))) {
    QUORIN_PASS(RowIdOrderRefusal(v, g->Args[0]));
  }
  QUORIN_TRY(mysql_out::AggregateFuncExpr * out, ConvAggregateFuncExpr(v, g));
  return ExactTextAggregate(v, g, out);
}

// STDDEV and VARIANCE are the sample forms.
template <const std::string_view& name>
Result<core::ExprNode*> MysqlSampleHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  if (auto* w = core::dyn_cast<oracle::WindowFuncExpr>(e)) {
    return std::unexpected(windowRefusal(kOverPrefix, w->F));
  }
  auto* g = core::dyn_cast<oracle::AggregateFuncExpr>(e);
  if (g == nullptr) return nullptr;
  QUORIN_TRY(mysql_out::AggregateFuncExpr * out, ConvAggregateFuncExpr(v, g));
  if (hasOver(g)) return std::unexpected(windowRefusal(kOverPrefix, g->F));
  if (g->Distinct) {
    return std::unexpected(NotSupport(
        "不支持 stddev 的特殊语法,建议：若需要计算标准差，可使用数据库支持的标准语法替代."));
  }
  out->F = name;
  out->Distinct = false;
  return out;
}

constexpr std::string_view kStddevSamp = "stddev_samp";
constexpr std::string_view kVarSamp = "var_samp";

Result<core::ExprNode*> MysqlListaggHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  if (auto* w = core::dyn_cast<oracle::WindowFuncExpr>(e)) {
    return std::unexpected(windowRefusal(kOverPrefix, w->F));
  }
  auto* g = core::dyn_cast<oracle::AggregateFuncExpr>(e);
  if (g == nullptr) return nullptr;
  QUORIN_TRY(mysql_out::AggregateFuncExpr * out, ConvAggregateFuncExpr(v, g));
  if (g->Spec != nullptr && (g->Spec->PartitionBy != nullptr || g->Spec->OrderBy != nullptr)) {
    return std::unexpected(
        NotSupport("LISTAGG 的 PARTITION BY 或 ORDER BY 子句不支持,建议：若需实现分组聚合或排序后的"
                   "字符串拼接，可通过其他方式替代."));
  }
  if (hasOver(g)) return std::unexpected(windowRefusal(kOverPrefix, g->F));
  out->F = "group_concat";
  core::ExprNode* binary = nullptr;
  if (!out->Args.empty() && !g->Args.empty()) {
    QUORIN_TRY(binary, BinaryFloatingText(v, g->Args[0], out->Args[0]));
  }
  if (binary != nullptr) {
    out->Args[0] = binary;
  } else if (v.Target().NumberTextBySupport && !out->Args.empty() && !g->Args.empty() &&
             !IsIntegerLiteral(g->Args[0]) && KindOf(v, g->Args[0]) == ValueKind::Number) {
    out->Args[0] = NumberAsText(v, out->Args[0]);
  } else if (!out->Args.empty() && !g->Args.empty()) {
    QUORIN_TRY(out->Args[0], UnknownAsText(v, g->Args[0], out->Args[0]));
  }
  if (out->Args.size() >= 2)
    QUORIN_PASS(family::to_mysql::ListaggSeparator(v.A(), g->Args[1], out->Args[1]));
  QUORIN_TRY(core::ExprNode * exact, ExactTextAggregate(v, g, out));
  if (out->Args.size() == 1) out->Args.push_back(v.A(), NewTextLit(v, ""));
  return exact;
}

template <const std::string_view& detail>
Result<core::ExprNode*> MysqlRefusedAnalyticHandler(FuncConverterVisitor&, core::ExprNode*) {
  return std::unexpected(NotSupport(std::string(detail)));
}

constexpr std::string_view kRowNumber =
    "ROW_NUMBER 转换函数,建议：若需实现行编号功能，可通过其他方式替代.";
constexpr std::string_view kLag =
    "LAG 转换函数,建议：若需实现获取前一行数据的功能，可通过自连接方式替代.";
constexpr std::string_view kLead =
    "LEAD 转换函数,建议：若需实现获取前一行数据的功能，可通过自连接方式替代.";

Result<core::ExprNode*> WmConcatHandler(FuncConverterVisitor& v, core::ExprNode*) {
  return std::unexpected(NotSupport(
      common::strfmt::Sprintf("在目标转换语句[%s]中不支持WM_CONCAT函数！", v.TargetDialect)));
}

constexpr std::array<FuncRow, 16> kAggregateRows{{
    {"stddev", MysqlSampleHandler<kStddevSamp>},
    {"variance", MysqlSampleHandler<kVarSamp>},
    {"stddev_pop", MysqlPlainAggregateHandler<kOverPrefix>},
    {"stddev_samp", MysqlPlainAggregateHandler<kOverPrefix>},
    {"var_pop", MysqlPlainAggregateHandler<kOverPrefix>},
    {"var_samp", MysqlPlainAggregateHandler<kOverPrefix>},
    {"sum", MysqlPlainAggregateHandler<kOverPrefixBlank>},
    {"max", MysqlPlainAggregateHandler<kOverPrefixBlank>},
    {"min", MysqlPlainAggregateHandler<kOverPrefixBlank>},
    {"rank", MysqlPlainAggregateHandler<kOverPrefixBlank>},
    {"count", MysqlPlainAggregateHandler<kOverPrefixBlank>},
    {"listagg", MysqlListaggHandler},
    {"row_number", MysqlRefusedAnalyticHandler<kRowNumber>},
    {"lag", MysqlRefusedAnalyticHandler<kLag>},
    {"lead", MysqlRefusedAnalyticHandler<kLead>},
    {"wm_concat", WmConcatHandler},
}};

}  // namespace

std::span<const FuncRow> AggregateFuncRows() { return kAggregateRows; }

}  // namespace quorin::oracle_parser::convert2mysql::convert
