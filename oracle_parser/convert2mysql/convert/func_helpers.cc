// The helpers the function handlers share.
#include <string>

#include "common/config/config.h"
#include "common/convert/func_call.h"
#include "common/convert/literals.h"
#include "common/session.h"
#include "common/valueop/value_expr.h"
#include "family/to_mysql/func.h"
#include "oracle_parser/convert2mysql/convert/func_handlers.h"

#include "common/dbbase/type.h"

namespace quorin::oracle_parser::convert2mysql::convert {

mysql_out::FuncCallExpr* NewSupportCall(FuncConverterVisitor& v, std::string_view name,
                                        mysql_out::FuncCallExprType tp) {
  return family::to_mysql::SupportCall(v, name, tp);
}

core::ExprNode* NewTextLit(FuncConverterVisitor& v, std::string_view s) {
  return common::convert::NewStringLiteral(v.A(), s);
}

core::ExprNode* NewIntLit(FuncConverterVisitor& v, int64_t n) {
  return common::convert::NewIntLiteral(v.A(), n);
}

core::ExprNode* NewNullLit(FuncConverterVisitor& v) {
  return core::NewValueExpr(v.A(), common::valueop::Value(), "utf8mb4", "utf8mb4_bin");
}

core::ExprNode* EmptyAsNull(FuncConverterVisitor& v, core::ExprNode* x) {
  Arena& a = v.A();
  core::ExprNode* empty = NewTextLit(v, "");
  if (v.Target().TextComparesPadded) {
    empty = NewMyCast(a, empty, common::dbbase::TypeString, -1, -1, mysql_out::CastBinaryOperator);
  }
  auto* out = NewMyCall(a, "nullif");
  out->Args.push_back(a, x);
  out->Args.push_back(a, empty);
  return out;
}

Result<mysql_out::FuncCallExpr*> CommonCopy(FuncConverterVisitor& v, oracle::FuncCallExpr* in) {
  Arena& a = v.A();
  QUORIN_TRY(mysql_out::FuncCallExpr * out,
             common::convert::CopyCall<mysql_out::FuncCallExpr>(
                 a, in, [&v](core::ExprNode* x) { return ConvExprNode(v, x); }));
  out->Tp = static_cast<mysql_out::FuncCallExprType>(in->Tp);
  out->Schema = common::NewCIStrPro(a, in->Schema.O, in->Schema.DoubleQuoted);
  return out;
}

Result<core::ExprNode*> RenamedCopy(FuncConverterVisitor& v, oracle::FuncCallExpr* in,
                                    std::string_view name) {
  return common::convert::Renamed(CommonCopy(v, in), name);
}

Status CheckArgCount(oracle::FuncCallExpr* in, int min, int max, ArgState state,
                     std::string_view suffix) {
  common::convert::Arity rule{min, max, suffix};
  if (state == ArgState::Params)
    return common::convert::CheckArity(rule, in->FnName.L, in->Args.size());
  if (rule.Holds(in->Args.size())) return Status();
  return NotSupport(std::string("函数 ").append(in->FnName.L).append(suffix));
}

core::ValueExpr* PlainLiteral(core::ExprNode* e) {
  if (e == nullptr || core::isa<core::ParamMarkerExpr>(e)) return nullptr;
  return core::dyn_cast<core::ValueExpr>(e);
}

Status RefuseMarkerText(oracle::FuncCallExpr* in, core::ExprNode* arg) {
  if (arg == nullptr || !core::isa<core::ParamMarkerExpr>(arg)) return Status();
  return NotSupport(std::string("函数 ")
                        .append(in->FnName.L)
                        .append(" 的格式或模式不能是 ?，建议：改为字符串常量"));
}

std::string LiteralText(core::ExprNode* lit) {
  auto* val = core::dyn_cast<core::ValueExpr>(lit);
  return val == nullptr ? std::string() : val->GetString();
}

}  // namespace quorin::oracle_parser::convert2mysql::convert
