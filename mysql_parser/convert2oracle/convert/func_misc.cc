// IFNULL, NVL, DECODE, IF, ISNULL and CONVERT.
#include <span>
#include <string>
#include <string_view>

#include "common/ast/trees.h"
#include "common/cistr.h"
#include "common/config/config.h"
#include "common/constant/sql_state.h"
#include "common/convert/func_call.h"
#include "common/convert/func_table.h"
#include "common/convert/literals.h"
#include "common/dbbase/type.h"
#include "common/session.h"
#include "common/valueop/datum.h"
#include "common/valueop/value_expr.h"
#include "mysql_parser/convert2oracle/convert/base.h"
#include "mysql_parser/convert2oracle/convert/func_rows.h"
#include "mysql_parser/convert2oracle/convert/singleton.h"
#include "mysql_parser/convert2oracle/convert/target_row.h"
#include "mysql_parser/oracle_parser/ast/true_expr.h"

namespace quorin::mysql_parser::convert2oracle::convert {

namespace db = common::dbbase;
namespace valueop = common::valueop;
using common::convert::FuncArgCount;
using common::convert::kAtLeast3;
using common::convert::kExactly2;

namespace {

bool stringLiteral(core::ExprNode* e, bool orNull) {
  auto* lit = core::dyn_cast<valueop::ValueExpr>(e);
  if (lit == nullptr || core::isa<valueop::ParamMarkerExpr>(e)) return false;
  uint8_t k = lit->datum.Kind();
  return k == valueop::KindString || (orNull && k == valueop::KindNull);
}

bool oneBlank(core::ExprNode* e) {
  return stringLiteral(e, false) &&
         static_cast<valueop::ValueExpr*>(e)->datum.GetString() == std::string_view(" ");
}

// A one-blank replacement reads the first argument as text: to_char(x).
template <class Call>
void blankReplacementToChar(FuncConverterVisitor& v, Call* f) {
  if (!v.Target().BlankReplacementToChar || f->Args.size() < 2 || !oneBlank(f->Args[1])) return;
  auto* c = v.A().New<Call>();
  c->FnName = common::CIStr{"to_char", "to_char"};
  c->Args.push_back(v.A(), f->Args[0]);
  f->Args[0] = c;
}

Result<core::ExprNode*> IfNullHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* f = static_cast<mysql::FuncCallExpr*>(e);
  // It becomes NVL, which takes two; a qualified call kept by name is the
  // schema's own function.
  if (!v.Target().QualifiedIfNullKept || f->Schema.O.empty()) {
    QUORIN_PASS(common::convert::CheckArity(kExactly2, f->FnName.L, f->Args.size()));
  }
  if (v.Target().QualifiedIfNullKept) {
    QUORIN_TRY(core::ExprNode * c, BvOraCommonHandler(v, e));
    auto* o = static_cast<oracle::FuncCallExpr*>(c);
    if (o->Schema.O.empty()) o->FnName = common::CIStr{"nvl", "nvl"};
    return o;
  }
  f->FnName = common::CIStr{"nvl", "nvl"};
  blankReplacementToChar(v, f);
  return BvOraCommonHandler(v, e);
}

Result<core::ExprNode*> BvOraNvlHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  QUORIN_TRY(core::ExprNode * c, BvOraCommonHandler(v, e));
  auto* o = static_cast<oracle::FuncCallExpr*>(c);
  QUORIN_PASS(common::convert::CheckArity(kArgsTwo, o->FnName.L, o->Args.size()));
  blankReplacementToChar(v, o);
  return o;
}

// The name of a converted DECODE argument compared with the configured
// names; empty: none.
std::string_view decodeArgName(FuncConverterVisitor& v, core::ExprNode* e) {
  if (auto* f = core::dyn_cast<oracle::FuncCallExpr>(e)) return f->FnName.L;
  if (auto* g = core::dyn_cast<oracle::AggregateFuncExpr>(e)) return common::LowerIn(v.A(), g->F);
  if (auto* w = core::dyn_cast<oracle::WindowFuncExpr>(e)) return common::LowerIn(v.A(), w->F);
  if (core::isa<oracle::FuncCastExpr>(e)) return "cast";
  return {};
}

core::ExprNode* asText(Arena& a, core::ExprNode* x) {
  auto* c = a.New<oracle::FuncCastExpr>();
  c->Expr = x;
  c->Tp = a.New<FieldType>(db::TypeText);
  c->FunctionType = oracle::CastFunction;
  return c;
}

Result<core::ExprNode*> BvOraDecodeHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  QUORIN_TRY(core::ExprNode * c, BvOraCommonHandler(v, e));
  auto* o = static_cast<oracle::FuncCallExpr*>(c);
  if (!v.Target().DecodeTextForConfiguredNames) return o;
  auto cfg = common::ConfigOf(v.DbTxHandler);
  auto listed = cfg->DecodeParametersFuncnames();
  if (listed == nullptr) return o;
  bool match = false;
  for (core::ExprNode* x : o->Args) {
    std::string_view name = decodeArgName(v, x);
    if (name.empty()) continue;
    std::string lower = common::ToLower(name);
    for (const std::string& w : *listed) match = match || common::ToLower(w) == lower;
  }
  if (!match) return o;
  for (std::size_t i = 0; i < o->Args.size(); i++) {
    if (i == 1 || i == 2) {
      if (stringLiteral(o->Args[i], true)) o->Args[i] = asText(v.A(), o->Args[i]);
    } else {
      o->Args[i] = asText(v.A(), o->Args[i]);
    }
  }
  o->Schema = common::NewCIStrPro(v.A(), cfg->Schema(), false);
  return o;
}

oracle::FuncCallExpr* newCall(Arena& a, std::string_view name,
                              std::initializer_list<core::ExprNode*> args) {
  auto* f = a.New<oracle::FuncCallExpr>();
  f->FnName = common::CIStr{name, common::LowerIn(a, name)};
  for (core::ExprNode* x : args) f->Args.push_back(a, x);
  return f;
}

oracle::CaseExpr* caseOf(Arena& a, core::ExprNode* when, core::ExprNode* then,
                         core::ExprNode* otherwise) {
  auto* w = a.New<oracle::WhenClause>();
  w->Expr = when;
  w->Result = then;
  auto* c = a.New<oracle::CaseExpr>();
  c->WhenClauses.push_back(a, w);
  c->ElseClause = otherwise;
  return c;
}

Result<core::ExprNode*> IfHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* f = static_cast<mysql::FuncCallExpr*>(e);
  CallForm form = v.Target().IfForm;
  if (form == CallForm::Case && f->Schema.O.empty() && f->Args.size() == 3) {
    QUORIN_TRY(core::ExprNode * c, ConvExprNode(v, f->Args[0]));
    QUORIN_TRY(core::ExprNode * a, ConvValue(v, f->Args[1]));
    QUORIN_TRY(core::ExprNode * b, ConvValue(v, f->Args[2]));
    if (v.Target().MysqlOnlyCallsRewritten) {
      QUORIN_TRY(c, AsCondition(v, f->Args[0], c));
    } else if (!IsTruthValue(f->Args[0])) {
      auto* nz = newCall(v.A(), "is_nonzero", {c});
      nz->Schema = SupportSchema(v);
      auto* ne = v.A().New<oracle::BinaryOperationExpr>();
      ne->Op = oracle_op::NE;
      ne->L = nz;
      ne->R = common::convert::NewIntLiteral(v.A(), 0);
      c = ne;
    }
    return caseOf(v.A(), c, a, b);
  }
  QUORIN_TRY(core::ExprNode * c, BvOraCommonHandler(v, e));
  auto* o = static_cast<oracle::FuncCallExpr*>(c);
  if (form == CallForm::SupportCall && o->Schema.O.empty()) o->Schema = SupportSchema(v);
  return o;
}

Result<core::ExprNode*> IsNullHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* f = static_cast<mysql::FuncCallExpr*>(e);
  if (v.Target().IsNullForm == CallForm::Case) {
    if (f->Args.size() != 1) {
      return std::unexpected(FuncArgCount(f->FnName.L, " 的参数数量必须是 1"));
    }
    QUORIN_TRY(core::ExprNode * x, ConvValue(v, f->Args[0]));
    auto* isNull = v.A().New<oracle::IsNullExpr>();
    isNull->Expr = x;
    return caseOf(v.A(), isNull, common::convert::NewIntLiteral(v.A(), 1),
                  common::convert::NewIntLiteral(v.A(), 0));
  }
  QUORIN_TRY(core::ExprNode * c, BvOraCommonHandler(v, e));
  auto* o = static_cast<oracle::FuncCallExpr*>(c);
  if (v.Target().IsNullForm == CallForm::SupportCall) o->Schema = SupportSchema(v);
  return o;
}

// The CAST type of CONVERT(x, type) on the Oracle rules; null: refused.
Result<FieldType*> oracleConvertType(FuncConverterVisitor& v, const FieldType& given) {
  switch (given.Array ? db::TypeJSON : given.GetType()) {
    case db::TypeDate:
    case db::TypeDatetime:
    case db::TypeNewDecimal: {
      auto* t = v.A().New<FieldType>(given);
      if (Status st = v.InitConvHandle->TypeConv(v, *t, *t); !st.ok()) {
        return std::unexpected(
            common::constant::NewQuorinError(common::constant::DataTypeParamsError, st.error()));
      }
      return t;
    }
    case db::TypeUnsigned:
    case db::TypeSigned:
      return NewSizedType(v.A(), db::TypeNumber, 20, 0);
    default:
      return std::unexpected(
          common::convert::TypeParams(std::string("给定的数据类型错误，暂不支持数据类型")
                                          .append(given.String(v.Target().Print, v.SourceCode()))));
  }
}

FieldType* gaussConvertType(Arena& a, const FieldType& given) {
  switch (given.Array ? db::TypeJSON : given.GetType()) {
    case db::TypeFloat:
    case db::TypeDate:
    case db::TypeDuration:
      return a.New<FieldType>(given);
    // As CAST AS SIGNED: the target has no type named signed.
    case db::TypeSigned:
      return NewSizedType(a, db::TypeLonglong, -1, -1);
    case db::TypeDouble:
      return NewSizedType(a, db::TypeNumber, -1, -1);
    case db::TypeDatetime:
      return NewSizedType(a, db::TypeDate, -1, -1);
    case db::TypeNchar:
    case db::TypeChar:
      return NewSizedType(a, db::TypeVarchar, -1, -1);
    case db::TypeUnsigned:
      return NewSizedType(a, db::TypeNewDecimal, 20, 0);
    case db::TypeDec:
    case db::TypeNewDecimal: {
      auto* t = a.New<FieldType>(given);
      if (t->GetFlen() == -1 && t->GetDecimal() == -1) t->SetFlen(65);
      return t;
    }
    default:
      return nullptr;
  }
}

Result<core::ExprNode*> convertToType(FuncConverterVisitor& v, mysql::FuncCallExpr* f) {
  ConvertTypes form = v.Target().ConvertTypeForm;
  if (form == ConvertTypes::Refused) {
    return std::unexpected(NotSupport(
        std::string("不支持转换函数: ").append(f->FnName.L).append("。建议：使用cast函数替代。")));
  }
  const FieldType& given = f->Args[1]->GetType();
  if (given.GetType() == db::TypeUnspecified && !given.Array) {
    return std::unexpected(common::convert::FuncParams("未知给定的数据类型。"));
  }
  auto* c = v.A().New<oracle::FuncCastExpr>();
  c->FunctionType = oracle::CastFunction;
  if (form == ConvertTypes::ThroughTypeTable) {
    QUORIN_TRY(c->Expr, ConvExprNode(v, f->Args[0]));
    QUORIN_TRY(c->Tp, oracleConvertType(v, given));
    return c;
  }
  c->Tp = gaussConvertType(v.A(), given);
  if (c->Tp == nullptr) return std::unexpected(common::convert::TypeParams("给定的数据类型错误"));
  QUORIN_TRY(c->Expr, ConvExprNode(v, f->Args[0]));
  return c;
}

Result<core::ExprNode*> ConvertHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* f = static_cast<mysql::FuncCallExpr*>(e);
  if (f->Args.size() == 3) return BvOraCommonHandler(v, e);
  if (f->Args.size() != 2)
    return std::unexpected(FuncArgCount(f->FnName.L, " 的参数数量应该是 2 or 3"));
  auto* cs = core::dyn_cast<valueop::ValueExpr>(f->Args[1]);
  if (!f->UsingCharSet || cs == nullptr || cs->datum.Kind() != valueop::KindString) {
    return convertToType(v, f);
  }
  std::string_view name = cs->datum.GetString();
  for (const CharsetName& c : v.Target().ConvertCharsets) {
    if (c.From != name) continue;
    QUORIN_TRY(core::ExprNode * x, ConvExprNode(v, f->Args[0]));
    return newCall(v.A(), v.Target().ConvertFunction,
                   {x, common::convert::NewStringLiteral(v.A(), c.To)});
  }
  return std::unexpected(
      common::convert::FuncParams(std::string("不支持[").append(name).append("]字符集")));
}

using Row = common::convert::FuncRow<FuncHandler>;
constexpr Row kNullRows[] = {
    {"ifnull", IfNullHandler},
    {"nvl", BvOraNvlHandler},
    {"decode", BvOraDecodeHandler, &kArgsFromThree},
    {"if", IfHandler},
    {"isnull", IsNullHandler},
    {"convert", ConvertHandler},
};

}  // namespace

std::span<const Row> NullFuncRows() { return kNullRows; }

common::CIStrPro SupportSchema(FuncConverterVisitor& v) {
  return common::NewCIStrPro(v.A(), common::ConfigOf(v.DbTxHandler)->Schema(), false);
}

// Whether an expression of the MySQL tree is a truth value as written: a comparison, a
// logical operator, NOT, or a LIKE, IN, BETWEEN, EXISTS or IS test.
bool IsTruthValue(core::ExprNode* e) {
  while (auto* p = core::dyn_cast<mysql::ParenthesesExpr>(e)) e = p->Expr;
  if (auto* b = core::dyn_cast<mysql::BinaryOperationExpr>(e)) {
    switch (b->Op) {
      case mysql_op::EQ:
      case mysql_op::NE:
      case mysql_op::GT:
      case mysql_op::GE:
      case mysql_op::LT:
      case mysql_op::LE:
      case mysql_op::LogicOr:
      case mysql_op::LogicAnd:
      case mysql_op::LogicXor:
        return true;
      default:
        return false;
    }
  }
  if (auto* u = core::dyn_cast<mysql::UnaryOperationExpr>(e)) {
    return u->Op == mysql_op::Not || u->Op == mysql_op::Not2;
  }
  return core::isa<mysql::IsNullExpr>(e) || core::isa<mysql::IsTruthExpr>(e) ||
         core::isa<mysql::PatternLikeExpr>(e) || core::isa<mysql::PatternInExpr>(e) ||
         core::isa<mysql::BetweenExpr>(e) || core::isa<mysql::ExistsSubqueryExpr>(e) ||
         core::isa<mysql::CompareSubqueryExpr>(e) || core::isa<mysql::PatternRegexpExpr>(e) ||
         core::isa<mysql::TrueExpr>(e);
}

}  // namespace quorin::mysql_parser::convert2oracle::convert
