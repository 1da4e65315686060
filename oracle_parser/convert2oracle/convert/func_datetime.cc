// Handlers of the date, time, conversion and LOB functions, BITAND and the
// MEDIAN and WM_CONCAT aggregates for the BREVANE_ORACLE handler set.
#include <array>
#include <string>

#include "common/ast/hooks.h"
#include "common/constant/db_type.h"
#include "common/constant/sql_state.h"
#include "common/dbbase/type.h"
#include "common/errors/errors.h"
#include "common/valueop/datum.h"
#include "common/valueop/value_expr.h"
#include "oracle_parser/convert2oracle/convert/func_handler.h"
#include "oracle_parser/convert2oracle/convert/target_row.h"

namespace quorin::oracle_parser::convert2oracle::convert {

namespace constant = common::constant;
namespace valueop = common::valueop;

namespace {

Result<core::ExprNode*> BvOraBitAndHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  return ExactCountCopy(v, e, 2, kArgsExactly2);
}

Result<core::ExprNode*> BvOraRowidtocharHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  return ExactCountCopy(v, e, 1, kArgsExactly1);
}

Result<core::ExprNode*> BvOraEmptyBlobHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  return ExactCountCopy(v, e, 0, kArgsExactly0);
}

Result<core::ExprNode*> BvOraEmptyClobHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* f = core::dyn_cast<ast::FuncCallExpr>(e);
  if (f == nullptr) return nullptr;
  if (!f->Args.empty()) return std::unexpected(FuncArgCount(f->FnName.L, kArgsExactly0));
  // The GaussDB Oracle targets know only empty_blob.
  if (v.Target().EmptyClobAsEmptyBlob) f->FnName = common::CIStr{"empty_blob", "empty_blob"};
  return BvOraCommonHandler(v, e);
}

// CAST(x AS code) of the one argument.
Result<core::ExprNode*> castOne(FuncConverterVisitor& v, core::ExprNode* e, uint8_t code) {
  auto* f = core::dyn_cast<ast::FuncCallExpr>(e);
  if (f == nullptr) return nullptr;
  if (f->Args.size() != 1) return std::unexpected(FuncArgCount(f->FnName.L, kArgsExactly1));
  QUORIN_TRY(auto x, ConvExprNode(v, f->Args[0]));
  return NewCast(v, x, code);
}

Result<core::ExprNode*> castToInterval(FuncConverterVisitor& v, core::ExprNode* e) {
  // Oracle has no bare INTERVAL type to cast to: its own functions stay.
  if (v.Target().IntervalFunctionsKept) return ExactCountCopy(v, e, 1, kArgsExactly1);
  return castOne(v, e, common::dbbase::TypeInterval);
}
Result<core::ExprNode*> castToText(FuncConverterVisitor& v, core::ExprNode* e) {
  // Oracle casts no number or date to CLOB, and a CLOB neither sorts nor
  // groups: its own functions stay.
  if (v.Target().TextFunctionsKept) return ExactCountCopy(v, e, 1, kArgsExactly1);
  return castOne(v, e, common::dbbase::TypeText);
}

constexpr FuncHandler BvOraToDsintervalHandler = castToInterval;
constexpr FuncHandler BvOraToYmintervalHandler = castToInterval;
constexpr FuncHandler BvOraToNcharHandler = castToText;
constexpr FuncHandler BvOraToClobHandler = castToText;

core::ExprNode* pseudoColumn(FuncConverterVisitor& v, std::string_view name);

Result<core::ExprNode*> BvOraCurrentDateHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  if (!core::isa<ast::FuncCallExpr>(e)) return nullptr;
  // Oracle's own CURRENT_DATE is a DATE, which no timestamp stands for.
  if (v.Target().CurrentDateKept) return pseudoColumn(v, "CURRENT_DATE");
  QUORIN_TRY(auto c, BvOraCommonHandler(v, e));
  auto* f = static_cast<ast::FuncCallExpr*>(c);
  f->FnName = common::CIStr{"localtimestamp", "localtimestamp"};
  f->Args = {};
  f->Args.push_back(v.A(), NewIntLiteral(v, 0));
  return f;
}

Result<core::ExprNode*> BvOraCurrentTimestampHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* src = core::dyn_cast<ast::FuncCallExpr>(e);
  if (src == nullptr) return nullptr;
  if (src->Args.size() > 1) {
    return std::unexpected(FuncParams(std::string("函数 ")
                                          .append(src->FnName.L)
                                          .append(" function parameters should greater than 1")));
  }
  // Without a precision Oracle gives fractional seconds: the bare keyword
  // keeps them.
  if (src->Args.empty()) return pseudoColumn(v, "CURRENT_TIMESTAMP");
  QUORIN_TRY(auto c, BvOraCommonHandler(v, e));
  auto* f = static_cast<ast::FuncCallExpr*>(c);
  f->FnName.L = "CURRENT_TIMESTAMP";
  return f;
}

// LOCALTIMESTAMP without a precision is a keyword, never a call.
Result<core::ExprNode*> BvOraLocalTimestampHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* src = core::dyn_cast<ast::FuncCallExpr>(e);
  if (src == nullptr) return nullptr;
  if (src->Args.empty()) return pseudoColumn(v, "LOCALTIMESTAMP");
  return BvOraCommonHandler(v, e);
}

// A bare column reference: the pseudo-columns print without parentheses.
core::ExprNode* pseudoColumn(FuncConverterVisitor& v, std::string_view name) {
  auto* col = v.A().New<core::ColumnName>();
  col->Name = common::NewCIStrPro(v.A(), name, false);
  auto* out = v.A().New<core::ColumnNameExpr>();
  out->Name = col;
  return out;
}

Result<core::ExprNode*> BvOraSysdateHandler(FuncConverterVisitor& v, core::ExprNode*) {
  return pseudoColumn(v, "sysdate");
}

Result<core::ExprNode*> BvOraSystimeStampHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* f = core::dyn_cast<ast::FuncCallExpr>(e);
  if (f == nullptr) return nullptr;
  if (f->Args.empty()) {
    if (!v.Target().SystimestampAsStatementTimestamp) return pseudoColumn(v, "systimestamp");
    f->FnName = common::CIStr{"statement_timestamp", "statement_timestamp"};
    return BvOraCommonHandler(v, e);
  }
  if (f->Args.size() > 1) {
    return std::unexpected(FuncArgCount(
        f->FnName.L, " 的参数数量应该是 0 或 1，建议：根据目标库函数签名保留 0 或 1 个参数"));
  }
  // The parser writes a negative number as a minus over the literal.
  core::ExprNode* arg = f->Args[0];
  bool negative = false;
  if (auto* u = core::dyn_cast<ast::UnaryOperationExpr>(arg);
      u != nullptr && u->Op == opcode::Minus) {
    arg = u->V;
    negative = true;
  }
  auto* lit = core::dyn_cast<valueop::ValueExpr>(arg);
  if (lit == nullptr ||
      (lit->datum.Kind() != valueop::KindInt64 && lit->datum.Kind() != valueop::KindUint64)) {
    return std::unexpected(FuncParams(std::string("The range of ")
                                          .append(f->FnName.L)
                                          .append(" function parameters not support")));
  }
  bool inRange = !negative && (lit->datum.Kind() == valueop::KindInt64
                                   ? lit->datum.GetInt64() >= 0 && lit->datum.GetInt64() <= 9
                                   : lit->datum.GetUint64() <= 9);
  if (!inRange) {
    return std::unexpected(FuncParams(std::string("The range of ")
                                          .append(f->FnName.L)
                                          .append(" function parameters should between [0,9]")));
  }
  return BvOraCommonHandler(v, e);
}

// EXTRACT(unit FROM d).
Result<core::ExprNode*> BvOraExtractHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto c = CopyCallAs<ast::DirectFuncCallExpr>(v, e);
  if (c && *c != nullptr) static_cast<ast::DirectFuncCallExpr*>(*c)->OpType = "FROM";
  return c;
}

Result<core::ExprNode*> BvOraRawToHexHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* f = core::dyn_cast<ast::FuncCallExpr>(e);
  if (f == nullptr) return nullptr;
  if (f->Args.empty()) return std::unexpected(FuncArgCount(f->FnName.L, kArgsExactly1));
  if (CallNameL(f->Args[0]) != "sys_guid") return BvOraCommonHandler(v, e);
  // The GUID without its hyphens.
  QUORIN_TRY(auto g, ConvExprNode(v, f->Args[0]));
  ast::FuncCallExpr* out = NewCall(v, "replace");
  out->Args.push_back(v.A(), g);
  out->Args.push_back(v.A(), NewStringLiteral(v, "-"));
  out->Args.push_back(v.A(), NewStringLiteral(v, ""));
  return out;
}

// ORDER BY e.
ast::OrderByClause* orderBy(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* item = v.A().New<ast::ByItem>();
  item->Expr = e;
  auto* o = v.A().New<ast::OrderByClause>();
  o->Items.push_back(v.A(), item);
  return o;
}

Result<core::ExprNode*> MedianHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* a = core::dyn_cast<ast::AggregateFuncExpr>(e);
  if (a == nullptr) {
    return std::unexpected(constant::NewQuorinError(
        constant::NotSupportError,
        std::string("中位数函数不受支持，建议：改写为 PERCENTILE_CONT/PERCENTILE_DISC "
                    "函数或使用兼容的统计写法")));
  }
  if (v.Target().MedianAsAggregate) {
    QUORIN_TRY(auto r, ConvAggregateFuncExpr(v, a));
    return r;
  }
  if (a->Args.size() != 1) {
    return std::unexpected(FuncParams(std::string("函数 ").append(a->F).append(
        " 的参数数量应该是 1，建议：调整调用只保留 1 个参数以满足目标库约定")));
  }
  QUORIN_TRY(auto x, ConvExprNode(v, a->Args[0]));
  auto* out = v.A().New<ast::AggregateFuncExpr>();
  out->F = "percentile_cont";
  // A decimal, so that it prints as 0.5.
  QUORIN_TRY(auto half, core::NewDecimal(v.A(), "0.5"));
  out->Args.push_back(v.A(),
                      core::NewValueExpr(v.A(), valueop::Value(half), "utf8mb4", "utf8mb4_bin"));
  out->WithinGroup = true;
  out->Order = orderBy(v, x);
  return out;
}

Result<core::ExprNode*> WmConcatHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* a = core::dyn_cast<ast::AggregateFuncExpr>(e);
  if (a == nullptr) {
    return std::unexpected(
        common::errors::Errorf("unexpected node type: %s", std::string(e->Text())));
  }
  QUORIN_TRY(ast::AggregateFuncExpr * out, ConvAggregateFuncExpr(v, a));

  switch (v.Target().WmConcat) {
    case WmConcatForm::StringAgg:
      out->F = "string_agg";
      out->Args.push_back(v.A(), NewStringLiteral(v, ","));
      break;
    case WmConcatForm::Refused:
      return std::unexpected(constant::NewQuorinError(
          constant::NotSupportError,
          common::errors::Errorf("在目标转换语句[%s]中不支持WM_CONCAT函数！",
                                 std::string(v.TargetDialect))));
    case WmConcatForm::ListAgg:
      // Oracle's LISTAGG needs its WITHIN GROUP order; WM_CONCAT has no
      // order of its own, so the values' order is one.
      if (out->Order == nullptr && !out->Args.empty()) {
        out->Order = orderBy(v, out->Args[0]);
        out->WithinGroup = true;
      }
      out->F = "listagg";
      out->Args.push_back(v.A(), NewStringLiteral(v, ","));
      out->Overflow = true;
      out->OverflowTrancateWithoutCount = true;
      out->OverflowTrancateEmptyIndicator = true;
      break;
    case WmConcatForm::Copy:
      break;
  }
  return out;
}

constexpr std::array kEntries{
    FuncEntry{"bitand", BvOraBitAndHandler},
    FuncEntry{"current_date", BvOraCurrentDateHandler},
    FuncEntry{"current_timestamp", BvOraCurrentTimestampHandler},
    FuncEntry{"localtimestamp", BvOraLocalTimestampHandler},
    FuncEntry{"sysdate", BvOraSysdateHandler},
    FuncEntry{"systimestamp", BvOraSystimeStampHandler},
    FuncEntry{"extract", BvOraExtractHandler},
    FuncEntry{"to_dsinterval", BvOraToDsintervalHandler},
    FuncEntry{"to_yminterval", BvOraToYmintervalHandler},
    FuncEntry{"to_nchar", BvOraToNcharHandler},
    FuncEntry{"to_clob", BvOraToClobHandler},
    FuncEntry{"rawtohex", BvOraRawToHexHandler},
    FuncEntry{"rowidtochar", BvOraRowidtocharHandler},
    FuncEntry{"empty_blob", BvOraEmptyBlobHandler},
    FuncEntry{"empty_clob", BvOraEmptyClobHandler},
    FuncEntry{"median", MedianHandler},
    FuncEntry{"wm_concat", WmConcatHandler},
};

}  // namespace

std::span<const FuncEntry> DatetimeFuncEntries() { return kEntries; }

}  // namespace quorin::oracle_parser::convert2oracle::convert
