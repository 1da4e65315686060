// Numeric, comparison and conditional function handlers: BITAND,
// BIN_TO_NUM, DECODE, DBMS_RANDOM, LEAST, GREATEST, MOD, TO_NUMBER, NVL and
// the functions that keep their name.
#include <array>
#include <string>

#include "common/ast/trees.h"
#include "common/dbbase/type.h"
#include "common/valueop/value_expr.h"
#include "family/to_mysql/func.h"
#include "oracle_parser/convert2mysql/convert/func_handlers.h"

namespace quorin::oracle_parser::convert2mysql::convert {

namespace db = common::dbbase;

namespace {

constexpr std::string_view kNumTwoArgs =
    " 的参数数量应该是 2,建议：请检查当前操作中传入的参数数量，确保与预期的 2 个参数一致.";
constexpr std::string_view kTextBeforeDate =
    "GREATEST/LEAST 的第一个参数是字符串、其后的参数是日期,建议：用 TO_CHAR "
    "指定格式把日期转为字符串.";
constexpr std::string_view kNumOneArg =
    " 的参数数量应该是 1,建议：请检查当前操作中传入的参数数量，确保只提供 1 个参数.";

Result<core::ExprNode*> upCall(Result<mysql_out::FuncCallExpr*> r) {
  if (!r) return std::unexpected(r.error());
  return *r;
}

// The functions that keep their name once their count is right.
template <int count>
Result<core::ExprNode*> MysqlSameNameHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* in = core::dyn_cast<oracle::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  QUORIN_PASS(CheckArgCount(in, count, count, ArgState::NotSupported,
                            count == 1 ? kNumOneArg : kNumTwoArgs));
  QUORIN_TRY(mysql_out::FuncCallExpr * out, CommonCopy(v, in));
  return out;
}

Result<core::ExprNode*> MysqlBitAndHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* in = core::dyn_cast<oracle::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  QUORIN_PASS(CheckArgCount(
      in, 2, 2, ArgState::Params,
      " 的参数数量应该是2个,建议：请检查当前操作中传入的参数数量，确保与预期的 2 个参数一致."));
  QUORIN_TRY(core::ExprNode * l, ConvExprNode(v, in->Args[0]));
  QUORIN_TRY(core::ExprNode * r, ConvExprNode(v, in->Args[1]));
  return NewMyBinary(v.A(), mysql_op::And, l, r);
}

Result<core::ExprNode*> MysqlBinToNumHandler(FuncConverterVisitor&, core::ExprNode*) {
  return std::unexpected(
      NotSupport("在尝试使用 bin_to_num 进行转换时发生了错误，因为当前不支持此函数的转换。建议：若"
                 "需实现二进制到数值的转换功能，可通过自定义逻辑替代."));
}

bool isNullLiteral(core::ExprNode* e) {
  auto* val = core::dyn_cast<common::valueop::ValueExpr>(e);
  return val != nullptr && val->IsNull();
}

// One search of DECODE: NULL matches NULL, as in Oracle.
Result<core::ExprNode*> decodeMatch(FuncConverterVisitor& v, core::ExprNode* x,
                                    core::ExprNode* search) {
  Arena& a = v.A();
  QUORIN_TRY(core::ExprNode * cx, ConvExprNode(v, x));
  if (isNullLiteral(search)) {
    auto* out = a.New<mysql_out::IsNullExpr>();
    out->Expr = cx;
    return out;
  }
  QUORIN_TRY(core::ExprNode * cs, ConvExprNode(v, search));
  if (PlainLiteral(search) != nullptr) return NewMyBinary(a, mysql_op::EQ, cx, ExactText(v, cs, x));
  if (!v.Target().NoNullSafeEqual) return NewMyBinary(a, mysql_op::NullEQ, cx, cs);
  // (x=s OR x IS NULL AND s IS NULL)
  QUORIN_TRY(core::ExprNode * nx, ConvExprNode(v, x));
  QUORIN_TRY(core::ExprNode * ns, ConvExprNode(v, search));
  auto* xNull = a.New<mysql_out::IsNullExpr>();
  xNull->Expr = nx;
  auto* sNull = a.New<mysql_out::IsNullExpr>();
  sNull->Expr = ns;
  auto* out = a.New<mysql_out::ParenthesesExpr>();
  out->Expr = NewMyBinary(a, mysql_op::LogicOr, NewMyBinary(a, mysql_op::EQ, cx, cs),
                          NewMyBinary(a, mysql_op::LogicAnd, xNull, sNull));
  return out;
}

Result<core::ExprNode*> MysqlDecodeHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* in = core::dyn_cast<oracle::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  QUORIN_PASS(CheckArgCount(
      in, 3, -1, ArgState::Params,
      " 的参数至少是 3,建议：请检查当前操作中传入的参数数量，确保至少提供 3 个参数."));
  return family::to_mysql::DecodeCase(
      v, in, [&](core::ExprNode* x, core::ExprNode* s) { return decodeMatch(v, x, s); });
}

// A call of another package's function of the same name is copied.
bool isOtherPackageCall(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* in = core::dyn_cast<oracle::FuncCallExpr>(e);
  return in != nullptr && common::LowerIn(v.A(), in->Schema.O) != "dbms_random";
}

Result<core::ExprNode*> MysqlDbmsRandomValueHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  if (isOtherPackageCall(v, e))
    return upCall(CommonCopy(v, core::dyn_cast<oracle::FuncCallExpr>(e)));
  return family::to_mysql::RandomValue(v, core::dyn_cast<oracle::FuncCallExpr>(e));
}

Result<core::ExprNode*> MysqlDbmsRandomRandomHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  if (isOtherPackageCall(v, e))
    return upCall(CommonCopy(v, core::dyn_cast<oracle::FuncCallExpr>(e)));
  return family::to_mysql::RandomInteger(v.A());
}

// GREATEST and LEAST compare as the first argument's type, as in Oracle:
// after a number, a text argument reads as a number; after a text, the
// other arguments read as text and compare exactly (byte by byte).
Result<core::ExprNode*> MysqlLeastGreatestHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* in = core::dyn_cast<oracle::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  QUORIN_PASS(CheckArgCount(
      in, 1, -1, ArgState::Params,
      " 的参数数量至少是 1,建议：请检查当前操作中传入的参数数量，确保至少提供 1 个参数."));
  Arena& a = v.A();
  if (in->Args.size() == 1) in->Args.push_back(a, in->Args[0]);
  QUORIN_TRY(mysql_out::FuncCallExpr * out, CommonCopy(v, in));
  const ValueKind first = KindOf(v, in->Args[0]);
  const bool text = first == ValueKind::Text;
  for (std::size_t i = 1; i < in->Args.size(); ++i) {
    if (isNullLiteral(in->Args[i])) continue;
    const ValueKind k = KindOf(v, in->Args[i]);
    core::ExprNode*& arg = out->Args[i];
    if (first == ValueKind::Number && k == ValueKind::Text) {
      arg = NewMyBinary(a, mysql_op::Plus, arg, NewIntLit(v, 0));
    } else if (text && k == ValueKind::Date) {
      return std::unexpected(NotSupport(std::string(kTextBeforeDate)));
    } else if (text && k == ValueKind::Number) {
      arg = NumberAsText(v, arg);
    } else if (text && k != ValueKind::Text) {
      arg = NewMyCast(a, arg, db::TypeString, -1, -1);
    }
  }
  if (v.Target().GreatestLeastAsMaxMin) {
    std::string_view name = in->FnName.L == "greatest" ? "max" : "min";
    out->FnName = common::CIStr{name, name};
    return out;
  }
  if (!text || !v.Target().TextComparesPadded) return out;
  out->Args[0] = NewMyCast(a, out->Args[0], db::TypeString, -1, -1, mysql_out::CastBinaryOperator);
  return NewMyCast(a, out, db::TypeString, -1, -1);
}

Result<core::ExprNode*> MysqlModHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* in = core::dyn_cast<oracle::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  QUORIN_PASS(CheckArgCount(in, 2, 2, ArgState::Params, kNumTwoArgs));
  return family::to_mysql::ModCall(v, in);
}

// TO_CHAR(d, 'literal format') whose every token translates.
bool isWholeDateFormatCall(core::ExprNode* e) {
  auto* f = core::dyn_cast<oracle::FuncCallExpr>(e);
  if (f == nullptr || f->FnName.L != "to_char" || f->Args.size() != 2) return false;
  if (PlainLiteral(f->Args[1]) == nullptr) return false;
  for (const std::string& tok : OracleDateFormatLex(LiteralText(f->Args[1]))) {
    if (!TranslateDateToken(tok, false)) return false;
  }
  return true;
}

Result<core::ExprNode*> MysqlToNumberHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* in = core::dyn_cast<oracle::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  QUORIN_PASS(CheckArgCount(in, 1, 1, ArgState::Params, kNumOneArg));
  int64_t scale = 30;
  if (v.Target().ToNumberOfDateTextIsWhole && isWholeDateFormatCall(in->Args[0])) scale = 0;
  QUORIN_TRY(core::ExprNode * x, ConvExprNode(v, in->Args[0]));
  return NewMyCast(v.A(), x, db::TypeNewDecimal, 65, scale);
}

Result<core::ExprNode*> MysqlNvlHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* in = core::dyn_cast<oracle::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  QUORIN_PASS(CheckArgCount(in, 2, 2, ArgState::Params, kNumTwoArgs));
  return RenamedCopy(v, in, "ifnull");
}

// NVL2(x, a, b): a where x is not NULL, else b, through if(), which every
// target has (NVL2 is MariaDB's only); the arguments keep their order.
Result<core::ExprNode*> MysqlNvl2Handler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* in = core::dyn_cast<oracle::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  QUORIN_PASS(
      CheckArgCount(in, 3, 3, ArgState::Params,
                    " 的参数数量应该是 3,建议：请检查当前操作中传入的参数数量，确保与预期的 3 "
                    "个参数一致."));
  Arena& a = v.A();
  auto* notNull = a.New<mysql_out::IsNullExpr>();
  QUORIN_TRY(notNull->Expr, ConvExprNode(v, in->Args[0]));
  notNull->Not = true;
  QUORIN_TRY(core::ExprNode * then, ConvExprNode(v, in->Args[1]));
  QUORIN_TRY(core::ExprNode * otherwise, ConvExprNode(v, in->Args[2]));
  return NewMyIf(a, notNull, then, otherwise);
}

constexpr std::array<FuncRow, 23> kNumericRows{{
    {"bitand", MysqlBitAndHandler},
    {"bin_to_num", MysqlBinToNumHandler},
    {"decode", MysqlDecodeHandler},
    {"value", MysqlDbmsRandomValueHandler},
    {"random", MysqlDbmsRandomRandomHandler},
    {"least", MysqlLeastGreatestHandler},
    {"greatest", MysqlLeastGreatestHandler},
    {"mod", MysqlModHandler},
    {"to_number", MysqlToNumberHandler},
    {"nvl", MysqlNvlHandler},
    {"nvl2", MysqlNvl2Handler},
    {"abs", MysqlSameNameHandler<1>},
    {"ceil", MysqlSameNameHandler<1>},
    {"exp", MysqlSameNameHandler<1>},
    {"floor", MysqlSameNameHandler<1>},
    {"ln", MysqlSameNameHandler<1>},
    {"lower", MysqlSameNameHandler<1>},
    {"reverse", MysqlSameNameHandler<1>},
    {"sign", MysqlSameNameHandler<1>},
    {"sqrt", MysqlSameNameHandler<1>},
    {"upper", MysqlSameNameHandler<1>},
    {"log", MysqlSameNameHandler<2>},
    {"power", MysqlSameNameHandler<2>},
}};

}  // namespace

std::span<const FuncRow> NumericFuncRows() { return kNumericRows; }

}  // namespace quorin::oracle_parser::convert2mysql::convert
