// Handlers of MEDIAN, STDDEV, LAST_INSERT_ID, COMPRESS, UNCOMPRESS, UUID,
// DATABASE and SCHEMA; each target's form is a field of its row.
#include <string>

#include "common/ast/hooks.h"
#include "common/ast/trees.h"
#include "common/cistr.h"
#include "common/convert/literals.h"
#include "common/valueop/datum.h"
#include "common/valueop/my_decimal.h"
#include "common/valueop/value_expr.h"
#include "mysql_parser/convert2oracle/convert/func_rows.h"
#include "mysql_parser/convert2oracle/convert/target_row.h"

namespace quorin::mysql_parser::convert2oracle::convert {

namespace {

using callform::ArgCount;

// MEDIAN(x) as percentile_cont(0.5) WITHIN GROUP (ORDER BY x), its window
// kept.
Result<core::ExprNode*> medianHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* a = core::dyn_cast<mysql::AggregateFuncExpr>(e);
  if (!v.Target().MedianAsPercentileCont) {
    if (a == nullptr) return BvOraCommonHandler(v, e);
    return BvOraDefaultAggregationFuncExprHandler(v, e);
  }
  if (a == nullptr) return std::unexpected(NotSupport("中位数函数"));
  if (a->Args.size() != 1) return std::unexpected(ArgCount(a->F, kArgsOne.Suffix));
  if (a->Distinct)
    return std::unexpected(NotSupport("中位数函数不支持 DISTINCT，建议：去掉 DISTINCT"));
  QUORIN_TRY(core::ExprNode * x, ConvExprNode(v, a->Args[0]));
  QUORIN_TRY(common::valueop::MyDecimal * half, common::ast::NewDecimal(v.A(), "0.5"));
  auto* by = v.A().New<oracle::ByItem>();
  by->Expr = x;
  auto* order = v.A().New<oracle::OrderByClause>();
  order->Items.push_back(v.A(), by);
  auto* o = v.A().New<oracle::AggregateFuncExpr>();
  o->F = "percentile_cont";
  o->Args.push_back(v.A(), common::ast::NewValueExpr(v.A(), common::valueop::Value(half), "utf8mb4",
                                                     "utf8mb4_bin"));
  o->WithinGroup = true;
  o->Order = order;
  if (a->Spec != nullptr && (!a->Spec->IsEmpty() || a->NoPartitionBy)) {
    QUORIN_TRY(o->Spec, ConvWindowSpec(v, a->Spec));
    if (o->Spec->IsEmpty()) o->Spec->SetOriginTextPosition(1);
  }
  return o;
}

// MySQL's STDDEV is the population deviation; the targets' STDDEV is the
// sample one.
Result<core::ExprNode*> stddevHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  if (!core::isa<mysql::AggregateFuncExpr>(e)) return BvOraCommonHandler(v, e);
  QUORIN_TRY(core::ExprNode * c, BvOraDefaultAggregationFuncExprHandler(v, e));
  static_cast<oracle::AggregateFuncExpr*>(c)->F = "stddev_pop";
  return c;
}

Result<core::ExprNode*> lastInsertIdHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* f = core::dyn_cast<mysql::FuncCallExpr>(e);
  if (f == nullptr || !v.Target().LastInsertIdAsLastval) return BvOraCommonHandler(v, e);
  if (!f->Args.empty()) return std::unexpected(ArgCount(f->FnName.L, kArgsNone.Suffix));
  return callform::OutCall(v, "lastval");
}

// COMPRESS and UNCOMPRESS (uncompress: the second name and advice).
template <bool Uncompress>
Result<core::ExprNode*> compressHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* f = core::dyn_cast<mysql::FuncCallExpr>(e);
  if (f == nullptr) return nullptr;
  const CompressForm form = v.Target().Compress;
  if (form == CompressForm::Refused) {
    return std::unexpected(NotSupport(std::string("不支持转换函数: ")
                                          .append(f->FnName.L)
                                          .append(Uncompress ? "。建议：不使用uncompress函数。"
                                                             : "。建议：不使用compress函数。")));
  }
  if (f->Args.size() != 1) return std::unexpected(ArgCount(f->FnName.L, " 的参数数量必须是 1"));
  QUORIN_TRY(core::ExprNode * c, BvOraCommonHandler(v, e));
  auto* o = static_cast<oracle::FuncCallExpr*>(c);
  if (form == CompressForm::SupportSchema) {
    o->Schema = callform::SupportSchema(v);
  } else if (Uncompress) {
    o->FnName = common::CIStr{"to_blob", "to_blob"};
  } else {
    o->Schema = common::NewCIStrPro(v.A(), "UTL_RAW", false);
    o->FnName = common::CIStr{"CAST_TO_RAW", "cast_to_raw"};
  }
  return o;
}

Result<core::ExprNode*> uuidHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  QUORIN_TRY(core::ExprNode * c, BvOraCommonHandler(v, e));
  auto* o = core::dyn_cast<oracle::FuncCallExpr>(c);
  if (o == nullptr) return c;
  switch (v.Target().Uuid) {
    case UuidForm::SupportSchema:
      o->Schema = callform::SupportSchema(v);
      break;
    case UuidForm::Newid:
      if (o->Schema.O.empty() && o->Args.empty()) o->FnName = common::CIStr{"newid", "newid"};
      break;
    case UuidForm::Copy:
      break;
  }
  return o;
}

// sys_context('userenv', name) in place of the call, or its copy.
Result<core::ExprNode*> contextCall(FuncConverterVisitor& v, core::ExprNode* e,
                                    std::string_view name) {
  QUORIN_TRY(core::ExprNode * c, BvOraCommonHandler(v, e));
  if (c == nullptr || name.empty()) return c;
  auto* o = static_cast<oracle::FuncCallExpr*>(c);
  if (!o->Args.empty()) {
    return std::unexpected(NotSupport(std::string("在目标转换语句[")
                                          .append(v.TargetDialect)
                                          .append("]中")
                                          .append(o->FnName.L)
                                          .append("函数不能有入参")));
  }
  o->FnName = common::CIStr{"sys_context", "sys_context"};
  o->Args.push_back(v.A(), common::convert::NewStringLiteral(v.A(), "userenv"));
  o->Args.push_back(v.A(), common::convert::NewStringLiteral(v.A(), name));
  return o;
}

Result<core::ExprNode*> databaseHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  return contextCall(v, e, v.Target().DatabaseContext);
}

Result<core::ExprNode*> schemaHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  return contextCall(v, e, v.Target().SchemaContext);
}

constexpr common::convert::FuncRow<FuncHandler> kAggregateRows[] = {
    {"median", medianHandler},
    {"stddev", stddevHandler},
    {"last_insert_id", lastInsertIdHandler},
    {"compress", compressHandler<false>},
    {"uncompress", compressHandler<true>},
    {"uuid", uuidHandler},
    {"database", databaseHandler},
    {"schema", schemaHandler},
};

constexpr common::convert::FuncRow<FuncHandler> kAggregateExprRows[] = {
    {"median", medianHandler},
    {"stddev", stddevHandler},
    {"group_concat", GroupConcatHandler},
};

}  // namespace

FuncRowSpan AggregateFuncRows() { return kAggregateRows; }
FuncRowSpan AggregateExprRows() { return kAggregateExprRows; }

}  // namespace quorin::mysql_parser::convert2oracle::convert
