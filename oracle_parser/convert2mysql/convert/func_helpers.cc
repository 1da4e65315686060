// The helpers the function handlers share.
#include <string>

#include "common/config/config.h"
#include "common/convert/func_call.h"
#include "common/convert/literals.h"
#include "common/session.h"
#include "common/valueop/value_expr.h"
#include "oracle_parser/convert2mysql/convert/func_handlers.h"

namespace quorin::oracle_parser::convert2mysql::convert {

my::FuncCallExpr* NewMyCall(Arena& a, std::string_view name) {
  auto* out = a.New<my::FuncCallExpr>();
  out->Tp = my::FuncCallExprTypeKeyword;
  out->FnName = common::CIStr{name, name};
  return out;
}

my::FuncCallExpr* NewSupportCall(FuncConverterVisitor& v, std::string_view name,
                                 my::FuncCallExprType tp) {
  Arena& a = v.A();
  auto* out = NewMyCall(a, name);
  out->Tp = tp;
  std::string_view schema = a.CopyText(common::ConfigOf(v.DbTxHandler)->Schema());
  out->Schema = common::NewCIStrPro(a, schema, false);
  return out;
}

cast::ExprNode* NewTextLit(FuncConverterVisitor& v, std::string_view s) {
  return common::convert::NewStringLiteral(v.A(), s);
}

cast::ExprNode* NewIntLit(FuncConverterVisitor& v, int64_t n) {
  return common::convert::NewIntLiteral(v.A(), n);
}

cast::ExprNode* NewNullLit(FuncConverterVisitor& v) {
  return cast::NewValueExpr(v.A(), common::valueop::Value(), "utf8mb4", "utf8mb4_bin");
}

my::BinaryOperationExpr* NewMyBinary(Arena& a, my::opcode::Op op, cast::ExprNode* l,
                                     cast::ExprNode* r) {
  auto* out = a.New<my::BinaryOperationExpr>();
  out->Op = op;
  out->L = l;
  out->R = r;
  return out;
}

my::FuncCastExpr* NewMyCast(Arena& a, cast::ExprNode* x, uint8_t code, int64_t flen,
                            int64_t decimal, my::CastFunctionType fn) {
  auto* tp = a.New<common::types::FieldType>(code);
  tp->SetFlen(flen);
  tp->SetDecimal(decimal);
  auto* out = a.New<my::FuncCastExpr>();
  out->Expr = x;
  out->Tp = tp;
  out->FunctionType = fn;
  return out;
}

Result<my::FuncCallExpr*> CommonCopy(FuncConverterVisitor& v, ora::FuncCallExpr* in) {
  Arena& a = v.A();
  QUORIN_TRY(my::FuncCallExpr * out,
             common::convert::CopyCall<my::FuncCallExpr>(
                 a, in, [&v](cast::ExprNode* x) { return ConvExprNode(v, x); }));
  out->Tp = static_cast<my::FuncCallExprType>(in->Tp);
  out->Schema = common::NewCIStrPro(a, in->Schema.O, in->Schema.DoubleQuoted);
  return out;
}

Result<cast::ExprNode*> RenamedCopy(FuncConverterVisitor& v, ora::FuncCallExpr* in,
                                    std::string_view name) {
  return common::convert::Renamed(CommonCopy(v, in), name);
}

Status CheckArgCount(ora::FuncCallExpr* in, int min, int max, ArgState state,
                     std::string_view suffix) {
  common::convert::Arity rule{min, max, suffix};
  if (state == ArgState::Params)
    return common::convert::CheckArity(rule, in->FnName.L, in->Args.size());
  if (rule.Holds(in->Args.size())) return Status();
  return NotSupport(std::string("函数 ").append(in->FnName.L).append(suffix));
}

cast::ValueExpr* PlainLiteral(cast::ExprNode* e) {
  if (e == nullptr || cast::isa<cast::ParamMarkerExpr>(e)) return nullptr;
  return cast::dyn_cast<cast::ValueExpr>(e);
}

Status RefuseMarkerText(ora::FuncCallExpr* in, cast::ExprNode* arg) {
  if (arg == nullptr || !cast::isa<cast::ParamMarkerExpr>(arg)) return Status();
  return NotSupport(std::string("函数 ")
                        .append(in->FnName.L)
                        .append(" 的格式或模式不能是 ?，建议：改为字符串常量"));
}

std::string LiteralText(cast::ExprNode* lit) {
  auto* val = cast::dyn_cast<cast::ValueExpr>(lit);
  return val == nullptr ? std::string() : val->GetString();
}

}  // namespace quorin::oracle_parser::convert2mysql::convert
