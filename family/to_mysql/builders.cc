#include "family/to_mysql/builders.h"

#include <string_view>

#include "common/cistr.h"
#include "common/types/field_type.h"
#include "common/valueop/value_expr.h"

namespace quorin::family::to_mysql {

mysql_out::FuncCallExpr* NewMyCall(common::Arena& a, std::string_view name) {
  auto* out = a.New<mysql_out::FuncCallExpr>();
  out->Tp = mysql_out::FuncCallExprTypeKeyword;
  out->FnName = common::CIStr{name, name};
  return out;
}

mysql_out::FuncCallExpr* NewMyIf(common::Arena& a, core::ExprNode* cond, core::ExprNode* then,
                                 core::ExprNode* otherwise) {
  auto* out = NewMyCall(a, "if");
  out->Args.push_back(a, cond);
  out->Args.push_back(a, then);
  out->Args.push_back(a, otherwise);
  return out;
}

mysql_out::FuncCallExpr* NewMyLength(common::Arena& a, core::ExprNode* x) {
  auto* out = NewMyCall(a, "length");
  out->Args.push_back(a, x);
  return out;
}

mysql_out::BinaryOperationExpr* NewMyBinary(common::Arena& a, mysql_op::Op op, core::ExprNode* l,
                                            core::ExprNode* r) {
  auto* out = a.New<mysql_out::BinaryOperationExpr>();
  out->Op = op;
  out->L = l;
  out->R = r;
  return out;
}

mysql_out::FuncCastExpr* NewMyCast(common::Arena& a, core::ExprNode* x, uint8_t code, int64_t flen,
                                   int64_t decimal, mysql_out::CastFunctionType fn) {
  auto* tp = a.New<common::types::FieldType>(code);
  tp->SetFlen(flen);
  tp->SetDecimal(decimal);
  auto* out = a.New<mysql_out::FuncCastExpr>();
  out->Expr = x;
  out->Tp = tp;
  out->FunctionType = fn;
  return out;
}

mysql_out::FuncCallExpr* AtTimeOfDay(common::Arena& a, core::ExprNode* last, core::ExprNode* d) {
  auto* time = NewMyCall(a, "date_format");
  time->Args.push_back(a, d);
  time->Args.push_back(
      a, core::NewValueExpr(a, common::valueop::Value(std::string_view("%H:%i:%s")), "utf8mb4",
                            "utf8mb4"));
  auto* unit = a.New<mysql_out::TimeUnitExpr>();
  unit->Unit = mysql_out::TimeUnitHourSecond;
  auto* out = NewMyCall(a, "date_add");
  out->Args.push_back(a, last);
  out->Args.push_back(a, time);
  out->Args.push_back(a, unit);
  return out;
}

}  // namespace quorin::family::to_mysql
