// CAST: the operand and the type convert, then the target's rewrites of the
// type; SIGNED and UNSIGNED may become a read of the leading digits.
#include <string_view>

#include "common/ast/trees.h"
#include "common/constant/db_type.h"
#include "common/convert/literals.h"
#include "common/dbbase/type.h"
#include "common/valueop/value_expr.h"
#include "mysql_parser/convert2oracle/convert/base.h"
#include "mysql_parser/convert2oracle/convert/target_row.h"

namespace quorin::mysql_parser::convert2oracle::convert {

namespace db = common::dbbase;

namespace {

oracle::FuncCallExpr* call(Arena& a, std::string_view upper, std::string_view lower,
                           std::initializer_list<core::ExprNode*> args) {
  auto* f = a.New<oracle::FuncCallExpr>();
  f->FnName = common::CIStr{upper, lower};
  for (core::ExprNode* x : args) f->Args.push_back(a, x);
  return f;
}

// NVL(TO_NUMBER(REGEXP_SUBSTR(x, pattern)), 0), NULL where x is NULL.
core::ExprNode* leadingDigits(Arena& a, core::ExprNode* x, std::string_view pattern) {
  auto* digits =
      call(a, "REGEXP_SUBSTR", "regexp_substr", {x, common::convert::NewStringLiteral(a, pattern)});
  auto* number = call(a, "TO_NUMBER", "to_number", {digits});
  auto* nvl = call(a, "NVL", "nvl", {number, common::convert::NewIntLiteral(a, 0)});
  auto* notNull = a.New<oracle::IsNullExpr>();
  notNull->Expr = x;
  notNull->Not = true;
  auto* when = a.New<oracle::WhenClause>();
  when->Expr = notNull;
  when->Result = nvl;
  auto* c = a.New<oracle::CaseExpr>();
  c->WhenClauses.push_back(a, when);
  return c;
}

bool bare(const FieldType& t) { return t.GetFlen() == -1 && t.GetDecimal() == -1; }

// CAST(x AS DATE) where DATE holds a time of day: MySQL's DATE has none. A
// text in MySQL's form reads its date part by that form (not the session's),
// another text literal is refused; any other operand truncates its cast.
Result<core::ExprNode*> truncatedDate(FuncConverterVisitor& v, core::ExprNode* operand,
                                      oracle::FuncCastExpr* cast) {
  Arena& a = v.A();
  auto* text = core::dyn_cast<common::valueop::ValueExpr>(operand);
  if (text != nullptr && !core::isa<common::valueop::ParamMarkerExpr>(operand) &&
      text->datum.Kind() == common::valueop::KindString) {
    // MySQL keeps the date part of the text, whatever time follows.
    const std::string_view s = text->datum.GetString();
    if (DateTextFormOf(s) == DateTextForm::None) {
      return std::unexpected(
          NotSupport("CAST 的文本不是 MySQL 的日期格式（YYYY-MM-DD "
                     "[hh:mm:ss]），目标库会按会话的日期格式读取，"
                     "建议：改写为 YYYY-MM-DD 形式的日期文本"));
    }
    return call(a, "TO_DATE", "to_date",
                {common::convert::NewStringLiteral(a, a.CopyText(s.substr(0, 10))),
                 common::convert::NewStringLiteral(a, "YYYY-MM-DD")});
  }
  return call(a, "TRUNC", "trunc", {cast});
}

}  // namespace

FieldType* NewSizedType(Arena& a, uint8_t code, int64_t flen, int64_t decimal) {
  auto* t = a.New<FieldType>(code);
  t->SetFlen(flen);
  t->SetDecimal(decimal);
  return t;
}

Result<core::ExprNode*> ConvFuncCastExpr(FuncConverterVisitor& v, mysql::FuncCastExpr* e) {
  Arena& a = v.A();
  const Mysql2OraRow& row = v.Target();
  auto* out = a.New<oracle::FuncCastExpr>();
  QUORIN_TRY(out->Expr, ConvExprNode(v, e->Expr));
  QUORIN_PASS(ConvFieldType(v, e->Tp));
  FieldType* tp = e->Tp;
  uint8_t code = tp->Array ? db::TypeJSON : tp->GetType();
  bool integer = code == db::TypeSigned || code == db::TypeUnsigned;
  if (row.CastPgTypes) {
    if (code == db::TypeDate && bare(*tp)) tp = NewSizedType(a, db::TypePgDate, -1, -1);
    if (code == db::TypeUnsigned && bare(*tp)) tp = NewSizedType(a, db::TypeNewDecimal, 20, 0);
  } else if (row.CastSignedAsNumber && integer) {
    tp = NewSizedType(a, db::TypeNumber, 20, 0);
  } else if (row.CastCharAsVarchar2 && code == db::TypeChar) {
    tp = NewSizedType(a, db::TypeVarchar2, 4000, -1);
  } else if (row.CastSignedAsDigits && integer) {
    return leadingDigits(a, out->Expr, code == db::TypeSigned ? "^-?\\d+" : "^\\d+");
  }
  out->Tp = tp;
  out->FunctionType = static_cast<oracle::CastFunctionType>(e->FunctionType);
  out->ExplicitCharSet = e->ExplicitCharSet;
  if (row.CastDateTruncated && code == db::TypeDate && out->FunctionType == oracle::CastFunction) {
    return truncatedDate(v, out->Expr, out);
  }
  return out;
}

}  // namespace quorin::mysql_parser::convert2oracle::convert
