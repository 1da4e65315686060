// Date and time function handlers: ADD_MONTHS, CURRENT_DATE, LAST_DAY,
// SYSDATE, TO_CHAR, TO_DATE, TO_TIMESTAMP, TRUNC and ROUND.
#include <array>
#include <optional>
#include <string>

#include "common/dbbase/type.h"
#include "common/rewrite/catalogue_row.h"
#include "common/valueop/datum.h"
#include "common/valueop/value_expr.h"
#include "family/to_mysql/func.h"
#include "oracle_parser/convert2mysql/convert/func_handlers.h"

namespace quorin::oracle_parser::convert2mysql::convert {

namespace db = common::dbbase;

namespace {

// A call of the name under the input call's kind and schema.
mysql_out::FuncCallExpr* sameKindCall(Arena& a, oracle::FuncCallExpr* in, std::string_view name) {
  auto* out = NewMyCall(a, name);
  out->Tp = static_cast<mysql_out::FuncCallExprType>(in->Tp);
  out->Schema = common::NewCIStrPro(a, in->Schema.O, in->Schema.DoubleQuoted);
  return out;
}

// ADD_MONTHS through the support function: the last day of a month gives the
// last day of the result's month, as in Oracle.
Result<core::ExprNode*> MysqlAddMonthsHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* in = core::dyn_cast<oracle::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  QUORIN_PASS(CheckArgCount(
      in, 2, 2, ArgState::Params,
      " 的参数数量应该是 2,建议：请检查当前操作中传入的参数数量，确保与预期的 2 个参数一致."));
  return family::to_mysql::AddMonthsCall(v, in);
}

Result<core::ExprNode*> MysqlCurrentDateHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* in = core::dyn_cast<oracle::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  return family::to_mysql::CurrentTimestampCall(v, in);
}

Result<core::ExprNode*> MysqlSysDateHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* in = core::dyn_cast<oracle::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  QUORIN_PASS(CheckArgCount(
      in, 0, 0, ArgState::NotSupported,
      " 的参数数量应该是 0,建议：请检查当前操作中传入的参数数量，确保不提供任何参数."));
  return RenamedCopy(v, in, "current_timestamp");
}

// SYSTIMESTAMP keeps its fractional seconds.
Result<core::ExprNode*> MysqlSysTimestampHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* in = core::dyn_cast<oracle::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  QUORIN_PASS(CheckArgCount(
      in, 0, 0, ArgState::NotSupported,
      " 的参数数量应该是 0,建议：请检查当前操作中传入的参数数量，确保不提供任何参数."));
  QUORIN_TRY(core::ExprNode * out, RenamedCopy(v, in, "current_timestamp"));
  if (auto* f = core::dyn_cast<mysql_out::FuncCallExpr>(out))
    f->Args.push_back(v.A(), NewIntLit(v, 6));
  return out;
}

Result<core::ExprNode*> MysqlLastDayHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* in = core::dyn_cast<oracle::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  QUORIN_PASS(CheckArgCount(
      in, 1, 1, ArgState::NotSupported,
      " 的参数数量应该是 1,建议：请检查当前操作中传入的参数数量，确保只提供 1 个参数."));
  return family::to_mysql::LastDayCall(v, in);
}

// The MySQL format of a literal format model; the refused token otherwise.
struct DateFormatResult {
  std::string format;
  std::string refused;
  bool ok = true;
  bool hasYear = false, hasMonth = false, hasDay = false;
  // The last token is FF.
  bool endsInFraction = false;
};

DateFormatResult translateDateFormat(std::string_view model, bool forParse, bool timestamp) {
  DateFormatResult r;
  for (const std::string& tok : OracleDateFormatLex(model)) {
    std::optional<std::string_view> spec = TranslateDateToken(tok, forParse && timestamp, forParse);
    if (!spec) {
      r.ok = false;
      r.refused = tok;
      return r;
    }
    r.hasYear |= tok == "YYYY";
    r.hasMonth |= tok == "MM" || tok == "MON";
    r.hasDay |= tok == "DD";
    r.endsInFraction = tok == "FF";
    r.format.append(*spec);
  }
  return r;
}

Result<core::ExprNode*> MysqlToCharHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* in = core::dyn_cast<oracle::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  Arena& a = v.A();
  if (in->Args.size() == 1) {
    QUORIN_TRY(core::ExprNode * x, ConvExprNode(v, in->Args[0]));
    QUORIN_TRY(core::ExprNode * binary, BinaryFloatingText(v, in->Args[0], x));
    if (binary != nullptr) return binary;
    if (KindOf(v, in->Args[0]) == ValueKind::Number) return NumberAsText(v, x);
    return NewMyCast(a, x, db::TypeString, -1, -1);
  }
  QUORIN_PASS(CheckArgCount(in, 2, 3, ArgState::Params,
                            " 的参数数量应该是 1 或者 2 或者 3,"
                            "建议：请检查当前操作中传入的参数数量，确保符合 1-3 "
                            "个参数的要求."));
  QUORIN_PASS(RefuseMarkerText(in, in->Args[1]));
  if (PlainLiteral(in->Args[1]) == nullptr) {
    return std::unexpected(common::convert::FuncParams(
        std::string("函数 ")
            .append(in->FnName.L)
            .append(" 的第二个参数不是一个字符串,建议：请检查第二个参数的数据类型，确保其为字符串"
                    "类型。若当前参数为其他类型（如数值、日期等），可通过类型转换函数将其转为字符"
                    "串.")));
  }
  DateFormatResult f = translateDateFormat(LiteralText(in->Args[1]), false, false);
  if (!f.ok) {
    return std::unexpected(common::convert::FuncParams(
        std::string("函数 ").append(in->FnName.L).append("不支持'").append(f.refused).append("'")));
  }
  auto* out = sameKindCall(a, in, "date_format");
  QUORIN_TRY(core::ExprNode * d, ConvExprNode(v, in->Args[0]));
  out->Args.push_back(a, d);
  out->Args.push_back(a, NewTextLit(v, f.format));
  return out;
}

// A literal's text whose trailing fraction has more digits than the target
// reads, rounded to microseconds as a TIMESTAMP(6) stores it; none when
// rounding would carry into the seconds.
std::optional<std::string> microsecondText(std::string_view text) {
  std::size_t end = text.size();
  std::size_t begin = end;
  while (begin > 0 && text[begin - 1] >= '0' && text[begin - 1] <= '9') --begin;
  if (end - begin <= 6) return std::string(text);
  std::string out(text.substr(0, begin + 6));
  if (text[begin + 6] >= '5') {
    std::size_t i = out.size();
    while (i > begin && out[i - 1] == '9') out[--i] = '0';
    if (i == begin) return std::nullopt;
    ++out[i - 1];
  }
  return out;
}

Result<core::ExprNode*> internalMysqlToDateHandler(FuncConverterVisitor& v, core::ExprNode* e,
                                                   bool isTimestamp) {
  auto* in = core::dyn_cast<oracle::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  Arena& a = v.A();
  QUORIN_PASS(CheckArgCount(in, 2, 3, ArgState::Params,
                            " 的参数数量应该是 2 或者 3,"
                            "建议：请检查当前操作中传入的参数数量，确保符合 2 个或 3 "
                            "个参数的要求."));
  QUORIN_PASS(RefuseMarkerText(in, in->Args[1]));
  if (PlainLiteral(in->Args[1]) == nullptr) {
    auto* out = sameKindCall(a, in, "str_to_date");
    QUORIN_TRY(core::ExprNode * x, ConvExprNode(v, in->Args[0]));
    QUORIN_TRY(core::ExprNode * f, ConvExprNode(v, in->Args[1]));
    out->Args.push_back(a, x);
    out->Args.push_back(a, f);
    return out;
  }
  DateFormatResult f = translateDateFormat(LiteralText(in->Args[1]), true, isTimestamp);
  if (!f.ok) {
    return std::unexpected(
        common::convert::FuncParams(std::string(isTimestamp ? "to_timestamp" : "to_date")
                                        .append(" 函数格式非法，不支持 '")
                                        .append(f.refused)
                                        .append("'")));
  }
  QUORIN_TRY(core::ExprNode * x, ConvExprNode(v, in->Args[0]));
  if (f.endsInFraction && PlainLiteral(in->Args[0]) != nullptr) {
    std::optional<std::string> text = microsecondText(LiteralText(in->Args[0]));
    if (!text) {
      return std::unexpected(
          NotSupport("不支持超过 6 位且舍入进位到秒的小数秒,建议：将小数秒写为不超过 6 位."));
    }
    x = NewTextLit(v, *text);
  }
  return family::to_mysql::ParsedDate(
      v, [&](std::string_view name) { return sameKindCall(a, in, name); },
      static_cast<mysql_out::FuncCallExprType>(in->Tp), x, f.format,
      family::to_mysql::MissingDateParts(f.hasYear, f.hasMonth, f.hasDay), isTimestamp);
}

Result<core::ExprNode*> MysqlToDateHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  return internalMysqlToDateHandler(v, e, false);
}

Result<core::ExprNode*> MysqlToTimestampHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  return internalMysqlToDateHandler(v, e, true);
}

constexpr std::array<std::string_view, 30> kTruncRoundFormats{
    "CC",  "SCC", "SYYYY", "YYYY",  "YEAR", "SYEAR", "YYY", "YY",   "Y",    "IYYY",
    "IY",  "I",   "Q",     "MONTH", "MON",  "MM",    "RM",  "WW",   "IW",   "W",
    "DDD", "DD",  "J",     "DAY",   "DY",   "D",     "HH",  "HH12", "HH24", "MI"};

// The second argument is a literal naming a date unit.
bool isDateUnitFormat(core::ExprNode* arg) {
  if (PlainLiteral(arg) == nullptr) return false;
  std::string text = LiteralText(arg);
  for (char& ch : text) {
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 32);
  }
  for (std::string_view w : kTruncRoundFormats) {
    if (w == text) return true;
  }
  return false;
}

}  // namespace

bool IsVisibleDate(core::ExprNode* e) {
  while (auto* p = core::dyn_cast<oracle::ParenthesesExpr>(e)) e = p->Expr;
  if (auto* c = core::dyn_cast<oracle::FuncCastExpr>(e)) {
    return c->Tp != nullptr && c->FunctionType == oracle::CastFunction &&
           common::dbbase::IsOracleDateType(c->Tp->GetType());
  }
  auto* f = core::dyn_cast<oracle::FuncCallExpr>(e);
  if (f == nullptr) return false;
  // DATE_ADD and DATE_SUB are x + INTERVAL and x - INTERVAL, which Oracle
  // reads of dates only.
  static constexpr std::array<std::string_view, 14> kDateCalls{"sysdate",
                                                               "date_add",
                                                               "date_sub",
                                                               "next_day",
                                                               "systimestamp",
                                                               "localtimestamp",
                                                               "current_date",
                                                               "current_timestamp",
                                                               "to_date",
                                                               "to_timestamp",
                                                               "add_months",
                                                               "last_day",
                                                               "'veza`.(dateliteral",
                                                               "'veza`.(timestampliteral"};
  std::string name(f->FnName.O);
  for (char& ch : name) {
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch + 32);
  }
  for (std::string_view k : kDateCalls) {
    if (k == name) return true;
  }
  // TRUNC and ROUND of a date, or to a date unit.
  if ((name != "trunc" && name != "round") || f->Args.empty()) return false;
  return IsVisibleDate(f->Args[0]) || (f->Args.size() == 2 && isDateUnitFormat(f->Args[1]));
}

namespace {

// The support call name(d, unit) with the unit as written, or 'DD'.
Result<core::ExprNode*> dateUnitCall(FuncConverterVisitor& v, oracle::FuncCallExpr* in,
                                     std::string_view name) {
  auto* out = NewSupportCall(v, name, static_cast<mysql_out::FuncCallExprType>(in->Tp));
  QUORIN_PASS(
      family::to_mysql::AppendArgsOr(v, in, out, 0, 2, [&] { return NewTextLit(v, "DD"); }));
  return out;
}

bool isTextLiteral(core::ExprNode* e) {
  auto* val = core::dyn_cast<common::valueop::ValueExpr>(e);
  return val != nullptr && (val->datum.Kind() == common::valueop::KindString ||
                            val->datum.Kind() == common::valueop::KindBytes);
}

// The numeric form: a text second argument is refused with the suffix.
Result<core::ExprNode*> numericForm(FuncConverterVisitor& v, oracle::FuncCallExpr* in,
                                    std::string_view name, std::string_view suffix) {
  if (isTextLiteral(in->Args[1])) {
    return std::unexpected(
        common::convert::FuncParams(std::string("函数 ").append(in->FnName.L).append(suffix)));
  }
  return RenamedCopy(v, in, name);
}

Result<core::ExprNode*> handleMysqlTruncNumeric(FuncConverterVisitor& v, oracle::FuncCallExpr* in) {
  if (in->Args.size() == 1) in->Args.push_back(v.A(), NewIntLit(v, 0));
  return numericForm(v, in, "truncate",
                     " 的第二个参数类型不支持,建议：请检查第二个参数的数据类型是否符合操作或函数的"
                     "要求.");
}

constexpr std::string_view kTruncOfUnknown =
    "TRUNC 或 ROUND 的参数类型未知(日期与数值的截断、舍入结果不同),建议：加载目标库的元数据,"
    "或写明日期格式(如 TRUNC(d, 'DD'))或用 TO_NUMBER 写明数值.";
// The same for a target that takes no metadata.
constexpr std::string_view kTruncOfUnknownWithoutMetadata =
    "TRUNC 或 ROUND 的参数类型未知(日期与数值的截断、舍入结果不同),建议：写明日期格式(如 "
    "TRUNC(d, 'DD'))或用 TO_NUMBER 写明数值.";

// Whether TRUNC(x) or ROUND(x) reads x as a date: a date by its form or the
// registry, or one compared with a date; a number, a text or a host's bind
// value is a number. Another value of no known kind is refused: a date and
// a number give other results.
Result<bool> oneArgumentDate(FuncConverterVisitor& v, oracle::FuncCallExpr* in) {
  core::ExprNode* x = in->Args[0];
  if (IsDate(v, x) || v.ComparedWithDate == in) return true;
  while (auto* p = core::dyn_cast<oracle::ParenthesesExpr>(x)) x = p->Expr;
  if (core::isa<core::ParamMarkerExpr>(x) || core::isa<oracle::VariableExpr>(x)) return false;
  ValueKind k = KindOf(v, x);
  if (k == ValueKind::Number || k == ValueKind::Text) return false;
  return std::unexpected(common::convert::NotSupport(
      std::string(common::rewrite::CatalogueRowOf(v.Target().Code).LoadsMetadata
                      ? kTruncOfUnknown
                      : kTruncOfUnknownWithoutMetadata)));
}

Result<core::ExprNode*> MysqlTruncHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* in = core::dyn_cast<oracle::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  QUORIN_PASS(CheckArgCount(in, 1, 2, ArgState::Params,
                            " 的参数数量应该是 1 或者 2,"
                            "建议：请检查当前操作中传入的参数数量，确保符合 1 个或 2 "
                            "个参数的要求."));
  if (in->Args.size() == 2 && isDateUnitFormat(in->Args[1])) {
    return dateUnitCall(v, in, "quorin_trunc");
  }
  if (in->Args.size() == 1) {
    QUORIN_TRY(bool date, oneArgumentDate(v, in));
    if (date) return dateUnitCall(v, in, "quorin_trunc");
  }
  return handleMysqlTruncNumeric(v, in);
}

Result<core::ExprNode*> MysqlRoundHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* in = core::dyn_cast<oracle::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  if (in->Args.size() == 1) {
    QUORIN_TRY(bool date, oneArgumentDate(v, in));
    if (date) return dateUnitCall(v, in, "quorin_round");
    QUORIN_TRY(mysql_out::FuncCallExpr * out, CommonCopy(v, in));
    return out;
  }
  QUORIN_PASS(CheckArgCount(in, 2, 2, ArgState::Params,
                            " 的参数的数量应该是1个或者2个,"
                            "建议：请检查当前操作中传入的参数数量，确保符合 1 个或 2 "
                            "个参数的要求."));
  if (isDateUnitFormat(in->Args[1])) return dateUnitCall(v, in, "quorin_round");
  return numericForm(v, in, "round",
                     " 的第二个参数类型不支持,建议：请检查第二个参数的数据类型，确保其与操作或函数"
                     "要求的类型匹配.");
}

constexpr std::array<FuncRow, 10> kDateRows{{
    {"add_months", MysqlAddMonthsHandler},
    {"current_date", MysqlCurrentDateHandler},
    {"sysdate", MysqlSysDateHandler},
    {"systimestamp", MysqlSysTimestampHandler},
    {"last_day", MysqlLastDayHandler},
    {"to_char", MysqlToCharHandler},
    {"to_date", MysqlToDateHandler},
    {"to_timestamp", MysqlToTimestampHandler},
    {"trunc", MysqlTruncHandler},
    {"round", MysqlRoundHandler},
}};

}  // namespace

std::span<const FuncRow> DateFuncRows() { return kDateRows; }

}  // namespace quorin::oracle_parser::convert2mysql::convert
