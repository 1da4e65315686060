// Function handlers of the Oracle functions MySQL text may call: DECODE, bit
// and padding functions, dates and their format models, numbers, strings,
// aggregates and regular expressions.
#include "mysql_parser/convert2mysql/convert/func_handler.h"

#include <array>
#include <optional>
#include <string>

#include "common/ast/trees.h"
#include "common/config/config.h"
#include "common/convert/func_call.h"
#include "common/convert/literals.h"
#include "common/dbbase/type.h"
#include "common/session.h"
#include "common/strfmt/strfmt.h"
#include "common/valueop/value_expr.h"
#include "family/to_mysql/builders.h"
#include "family/to_mysql/formats.h"
#include "family/to_mysql/func.h"

namespace quorin::mysql_parser::convert2mysql::convert {

// A namespace of its own: the package builds in unity batches.
namespace oracle_funcs {
namespace {

namespace db = common::dbbase;

using FuncRow = common::convert::FuncRow<FuncHandlerFn>;

// ---- helpers ----

using family::to_mysql::NewMyBinary;
using family::to_mysql::NewMyCall;
using family::to_mysql::NewMyCast;
using family::to_mysql::NewMyIf;
using family::to_mysql::NewMyLength;

// A call of the name under the input call's kind and schema.
mysql_out::FuncCallExpr* sameKindCall(Arena& a, mysql::FuncCallExpr* in, std::string_view name) {
  auto* out = NewMyCall(a, name);
  out->Tp = static_cast<mysql_out::FuncCallExprType>(in->Tp);
  out->Schema = in->Schema;
  return out;
}

// A call in the configured support schema.
mysql_out::FuncCallExpr* supportCall(FuncConverterVisitor& v, std::string_view name,
                                     mysql_out::FuncCallExprType tp) {
  return family::to_mysql::SupportCall(v, name, tp);
}

core::ExprNode* textLit(FuncConverterVisitor& v, std::string_view s) {
  return common::convert::NewStringLiteral(v.A(), s);
}

core::ExprNode* intLit(FuncConverterVisitor& v, int64_t n) {
  return common::convert::NewIntLiteral(v.A(), n);
}

Result<core::ExprNode*> up(Result<mysql_out::FuncCallExpr*> r) {
  if (!r) return std::unexpected(r.error());
  return *r;
}

Result<core::ExprNode*> renamed(FuncConverterVisitor& v, mysql::FuncCallExpr* in,
                                std::string_view name) {
  return up(common::convert::Renamed(CommonCopy(v, in), name));
}

bool countIn(mysql::FuncCallExpr* in, std::size_t min, std::size_t max) {
  return in->Args.size() >= min && in->Args.size() <= max;
}

// "函数 " + the call's name + suffix, as wrong arguments (BVQ00008).
Error paramsError(mysql::FuncCallExpr* in, std::string_view suffix) {
  return common::convert::FuncArgCount(in->FnName.L, suffix);
}

// The same text as a construct the targets lack (BVQ00004).
Error notSupportError(mysql::FuncCallExpr* in, std::string_view suffix) {
  return NotSupport(std::string("函数 ").append(in->FnName.L).append(suffix));
}

bool isNullLiteral(core::ExprNode* e) {
  auto* val = core::dyn_cast<common::valueop::ValueExpr>(e);
  return val != nullptr && val->IsNull();
}

// A literal of text (not a number, not a parameter marker).
bool isTextLiteral(core::ExprNode* e) {
  auto* val = core::dyn_cast<common::valueop::ValueExpr>(e);
  return val != nullptr && (val->datum.Kind() == common::valueop::KindString ||
                            val->datum.Kind() == common::valueop::KindBytes);
}

std::string literalText(core::ExprNode* e) {
  auto* val = core::dyn_cast<core::ValueExpr>(e);
  return val == nullptr ? std::string() : val->GetString();
}

// A ? standing where the call reads a literal's text (a format, a pattern):
// nothing could be translated.
Status refuseMarker(mysql::FuncCallExpr* in, core::ExprNode* arg) {
  if (!core::isa<core::ParamMarkerExpr>(arg)) return Status();
  return NotSupport(std::string("函数 ")
                        .append(in->FnName.L)
                        .append(" 的格式或模式不能是 ?，建议：改为字符串常量"));
}

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& ch : out) {
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch + 32);
  }
  return out;
}

// ---- DECODE, bit and padding functions ----

Result<core::ExprNode*> MysqlBitAndHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* in = core::dyn_cast<mysql::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  if (in->Args.size() != 2) {
    return std::unexpected(paramsError(in, " 的参数数量应该是2个，建议检查函数参数个数"));
  }
  QUORIN_TRY(core::ExprNode * l, ConvExprNode(v, in->Args[0]));
  QUORIN_TRY(core::ExprNode * r, ConvExprNode(v, in->Args[1]));
  return NewMyBinary(v.A(), mysql_op::And, l, r);
}

Result<core::ExprNode*> MysqlBinToNumHandler(FuncConverterVisitor&, core::ExprNode*) {
  return std::unexpected(
      NotSupport("在尝试使用 bin_to_num "
                 "进行转换时发生了错误，因为当前不支持此函数的转换。建议使用其他函数实现"));
}

// One search of DECODE: a NULL search matches NULL, and so does a search
// whose value is NULL, as in Oracle.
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
  const bool literal =
      core::isa<common::valueop::ValueExpr>(search) && !core::isa<core::ParamMarkerExpr>(search);
  return NewMyBinary(a, literal ? mysql_op::EQ : mysql_op::NullEQ, cx, cs);
}

Result<core::ExprNode*> MysqlDecodeHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* in = core::dyn_cast<mysql::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  if (in->Args.size() < 3) {
    return std::unexpected(paramsError(
        in, " 的参数至少是 3,建议：请检查当前操作中传入的参数数量，确保至少提供 3 个参数."));
  }
  return family::to_mysql::DecodeCase(
      v, in, [&](core::ExprNode* x, core::ExprNode* s) { return decodeMatch(v, x, s); });
}

Result<core::ExprNode*> MysqlChrCommonHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* in = core::dyn_cast<mysql::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  if (in->Args.size() != 1) {
    return std::unexpected(notSupportError(in, " 的参数应该是1，建议检查函数参数个数"));
  }
  return renamed(v, in, "char");
}

// LPAD and RPAD: two arguments pad with blanks; an empty or NULL pad gives
// NULL, as in Oracle.
template <bool Left>
Result<core::ExprNode*> padHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* in = core::dyn_cast<mysql::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  if (!countIn(in, 2, 3)) {
    return std::unexpected(
        paramsError(in, Left ? " 的参数数量应该是2个或者3个，建议检查函数参数个数"
                             : " 的参数的数量应该是2个或者3个，建议检查函数参数个数"));
  }
  Arena& a = v.A();
  if (in->Args.size() == 2) {
    QUORIN_TRY(mysql_out::FuncCallExpr * out, CommonCopy(v, in));
    out->Args.push_back(a, textLit(v, " "));
    return out;
  }
  return family::to_mysql::PadOrNull(v, in, Left ? "lpad" : "rpad");
}

// SUBSTR(s, p[, n]): a start position 0 counts as 1.
Result<core::ExprNode*> MysqlSubstrCommonHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* in = core::dyn_cast<mysql::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  if (!countIn(in, 2, 3)) {
    return std::unexpected(paramsError(in, " 的参数数量应该是 2 或者 3，建议检查函数参数个数"));
  }
  Arena& a = v.A();
  QUORIN_TRY(core::ExprNode * p, ConvExprNode(v, in->Args[1]));
  QUORIN_TRY(core::ExprNode * p2, ConvExprNode(v, in->Args[1]));
  QUORIN_TRY(core::ExprNode * s, ConvExprNode(v, in->Args[0]));
  auto* out = NewMyCall(a, "substr");
  out->Args.push_back(a, s);
  out->Args.push_back(a,
                      NewMyIf(a, NewMyBinary(a, mysql_op::EQ, p, intLit(v, 0)), intLit(v, 1), p2));
  if (in->Args.size() == 3) {
    QUORIN_TRY(core::ExprNode * n, ConvExprNode(v, in->Args[2]));
    out->Args.push_back(a, n);
  } else {
    out->Args.push_back(a, NewMyLength(a, s));
  }
  return out;
}

// ---- date formats ----

// A format model as the MySQL format of date_format and str_to_date; the
// refused word otherwise. Text between double quotes is literal; a % is
// written %%.
struct DateFormat {
  std::string format;
  std::string refused;
  bool ok = true;
  bool hasYear = false, hasMonth = false, hasDay = false;
};

void appendLiteral(std::string& out, std::string_view text) {
  for (char c : text) {
    if (c == '%') out.push_back('%');
    out.push_back(c);
  }
}

DateFormat translateDateFormat(std::string_view model, bool timestamp) {
  DateFormat r;
  std::size_t p = 0;
  while (p < model.size()) {
    std::size_t quote = model.find('"', p);
    std::string_view words =
        model.substr(p, quote == std::string_view::npos ? model.npos : quote - p);
    for (const std::string& tok : family::to_mysql::OracleDateFormatLex(words, true)) {
      std::optional<std::string_view> spec = family::to_mysql::TranslateDateToken(tok, timestamp);
      if (!spec) {
        r.ok = false;
        r.refused = tok;
        return r;
      }
      r.hasYear |= tok == "YYYY";
      r.hasMonth |= tok == "MM";
      r.hasDay |= tok == "DD";
      // A word gives its specifier, punctuation itself.
      if (tok[0] >= 'A' && tok[0] <= 'Z') {
        r.format.append(*spec);
      } else {
        appendLiteral(r.format, tok);
      }
    }
    if (quote == std::string_view::npos) break;
    std::size_t close = model.find('"', quote + 1);
    if (close == std::string_view::npos) {
      r.ok = false;
      r.refused.push_back('"');
      return r;
    }
    appendLiteral(r.format, model.substr(quote + 1, close - quote - 1));
    p = close + 1;
  }
  return r;
}

Result<core::ExprNode*> MysqlToCharHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* in = core::dyn_cast<mysql::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  Arena& a = v.A();
  if (in->Args.size() == 1) {
    QUORIN_TRY(core::ExprNode * x, ConvExprNode(v, in->Args[0]));
    return NewMyCast(a, x, db::TypeString, -1, -1);
  }
  if (!countIn(in, 2, 3)) {
    return std::unexpected(
        paramsError(in, " 的参数数量应该是 1 或者 2 或者 3，建议检查函数参数个数"));
  }
  QUORIN_PASS(refuseMarker(in, in->Args[1]));
  if (!isTextLiteral(in->Args[1])) {
    return std::unexpected(
        paramsError(in, " 的第二个参数不是一个字符串，建议第二个参数使用字符串类型"));
  }
  DateFormat f = translateDateFormat(literalText(in->Args[1]), false);
  if (!f.ok) {
    return std::unexpected(paramsError(in, std::string("不支持'").append(f.refused).append("'")));
  }
  auto* out = sameKindCall(a, in, "date_format");
  QUORIN_TRY(core::ExprNode * d, ConvExprNode(v, in->Args[0]));
  out->Args.push_back(a, d);
  out->Args.push_back(a, textLit(v, f.format));
  return out;
}

template <bool Timestamp>
Result<core::ExprNode*> internalMysqlToDateHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* in = core::dyn_cast<mysql::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  Arena& a = v.A();
  if (!countIn(in, 2, 3)) {
    return std::unexpected(paramsError(in, " 的参数数量应该是 2 或者 3，建议检查函数参数个数"));
  }
  QUORIN_PASS(refuseMarker(in, in->Args[1]));
  if (!isTextLiteral(in->Args[1])) {
    auto* out = sameKindCall(a, in, "str_to_date");
    QUORIN_TRY(core::ExprNode * x, ConvExprNode(v, in->Args[0]));
    QUORIN_TRY(core::ExprNode * f, ConvExprNode(v, in->Args[1]));
    out->Args.push_back(a, x);
    out->Args.push_back(a, f);
    return out;
  }
  DateFormat f = translateDateFormat(literalText(in->Args[1]), Timestamp);
  if (!f.ok) {
    return std::unexpected(
        common::convert::FuncParams(std::string(Timestamp ? "to_timestamp" : "to_date")
                                        .append(" 函数格式非法，不支持 '")
                                        .append(f.refused)
                                        .append("'")));
  }
  QUORIN_TRY(core::ExprNode * x, ConvExprNode(v, in->Args[0]));
  return family::to_mysql::ParsedDate(
      v, [&](std::string_view name) { return sameKindCall(a, in, name); },
      static_cast<mysql_out::FuncCallExprType>(in->Tp), x, f.format,
      family::to_mysql::MissingDateParts(f.hasYear, f.hasMonth, f.hasDay), Timestamp);
}

// LAST_DAY keeps the time of day of its argument.
Result<core::ExprNode*> MysqlLastDayHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* in = core::dyn_cast<mysql::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  if (in->Args.size() != 1) {
    return std::unexpected(notSupportError(in, " 的参数数量应该是 1，建议检查函数参数个数"));
  }
  return family::to_mysql::LastDayCall(v, in);
}

// ADD_MONTHS through the support function: the last day of a month gives
// the last day of the result's month, as in Oracle.
Result<core::ExprNode*> MysqlAddMonthsHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* in = core::dyn_cast<mysql::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  if (in->Args.size() != 2) {
    return std::unexpected(paramsError(in, " 的参数数量应该是 2，建议检查函数参数个数"));
  }
  return family::to_mysql::AddMonthsCall(v, in);
}

Result<core::ExprNode*> MysqlSysDateHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* in = core::dyn_cast<mysql::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  if (!in->Args.empty()) {
    return std::unexpected(notSupportError(in, " 的参数数量应该是 0，建议检查函数参数个数"));
  }
  return renamed(v, in, "current_timestamp");
}

Result<core::ExprNode*> MysqlCurrentDateHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* in = core::dyn_cast<mysql::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  return family::to_mysql::CurrentTimestampCall(v, in);
}

// TIMESTAMP(NOW()) is a cast where the target reads TIMESTAMP as a type.
Result<core::ExprNode*> MysqlTimestampHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* in = core::dyn_cast<mysql::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  auto* now = in->Args.size() == 1 ? core::dyn_cast<mysql::FuncCallExpr>(in->Args[0]) : nullptr;
  if (!v.Target().TimestampOfNowAsCast || !in->Schema.O.empty() || now == nullptr ||
      now->Tp != mysql::FuncCallExprTypeKeyword || !now->Schema.O.empty() ||
      now->FnName.L != "now" || !now->Args.empty()) {
    return up(CommonCopy(v, in));
  }
  Arena& a = v.A();
  auto* out = a.New<mysql::FuncCastExpr>();
  out->Expr = now;
  auto* tp = a.New<FieldType>(db::TypeTimestamp);
  tp->SetFlen(-1);
  tp->SetDecimal(0);
  out->Tp = tp;
  out->FunctionType = mysql::CastFunction;
  return out;
}

constexpr std::array<std::string_view, 30> kTruncRoundFmtSet{
    "CC",  "SCC", "SYYYY", "YYYY",  "YEAR", "SYEAR", "YYY", "YY",   "Y",    "IYYY",
    "IY",  "I",   "Q",     "MONTH", "MON",  "MM",    "RM",  "WW",   "IW",   "W",
    "DDD", "DD",  "J",     "DAY",   "DY",   "D",     "HH",  "HH12", "HH24", "MI"};

// A text literal naming a date unit.
bool isDateUnitFormat(core::ExprNode* arg) {
  if (!isTextLiteral(arg)) return false;
  std::string text = literalText(arg);
  for (char& ch : text) {
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 32);
  }
  for (std::string_view w : kTruncRoundFmtSet) {
    if (w == text) return true;
  }
  return false;
}

// An expression whose value is visibly a date: the date functions, the
// typed date literals, TRUNC and ROUND of a date.
bool isVisibleDate(core::ExprNode* e) {
  while (auto* p = core::dyn_cast<mysql::ParenthesesExpr>(e)) e = p->Expr;
  auto* f = core::dyn_cast<mysql::FuncCallExpr>(e);
  if (f == nullptr || !f->Schema.O.empty()) return false;
  static constexpr std::array<std::string_view, 9> kDateCalls{
      "sysdate",    "current_date", "current_timestamp",  "now", "to_date", "to_timestamp",
      "add_months", "last_day",     "'veza`.(dateliteral"};
  std::string name = lower(f->FnName.O);
  for (std::string_view k : kDateCalls) {
    if (k == name) return true;
  }
  if ((name != "trunc" && name != "round") || f->Args.empty()) return false;
  return isVisibleDate(f->Args[0]) || (f->Args.size() == 2 && isDateUnitFormat(f->Args[1]));
}

// The date form: the support call with the unit as written, or 'DD'.
Result<core::ExprNode*> dateUnitCall(FuncConverterVisitor& v, mysql::FuncCallExpr* in,
                                     std::string_view name) {
  auto* out = supportCall(v, name, static_cast<mysql_out::FuncCallExprType>(in->Tp));
  QUORIN_PASS(family::to_mysql::AppendArgsOr(v, in, out, 0, 2, [&] { return textLit(v, "DD"); }));
  return out;
}

// ---- numbers ----

Result<core::ExprNode*> MysqlRoundHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* in = core::dyn_cast<mysql::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  if (in->Args.size() == 1) {
    if (isVisibleDate(in->Args[0])) return dateUnitCall(v, in, "quorin_round");
    return up(CommonCopy(v, in));
  }
  if (in->Args.size() != 2) {
    return std::unexpected(paramsError(in, " 的参数的数量应该是1个或者2个，建议检查函数参数个数"));
  }
  if (isDateUnitFormat(in->Args[1])) return dateUnitCall(v, in, "quorin_round");
  if (isTextLiteral(in->Args[1])) {
    return std::unexpected(
        paramsError(in, " 的第二个参数类型不支持，建议第二参数不要使用String类型"));
  }
  return renamed(v, in, "round");
}

Result<core::ExprNode*> MysqlTruncHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* in = core::dyn_cast<mysql::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  if (!countIn(in, 1, 2)) {
    return std::unexpected(paramsError(in, " 的参数数量应该是 1 或者 2，建议检查函数参数个数"));
  }
  if (in->Args.size() == 2 ? isDateUnitFormat(in->Args[1]) : isVisibleDate(in->Args[0])) {
    return dateUnitCall(v, in, "quorin_trunc");
  }
  if (in->Args.size() == 2 && isTextLiteral(in->Args[1])) {
    return std::unexpected(
        paramsError(in, " 的第二个参数类型不支持，建议第二个参数不要使用String类型"));
  }
  QUORIN_TRY(mysql_out::FuncCallExpr * out, CommonCopy(v, in));
  out->FnName = common::CIStr{"truncate", "truncate"};
  if (out->Args.size() == 1) out->Args.push_back(v.A(), intLit(v, 0));
  return out;
}

// MOD(x, y) gives x where y reads as 0.
Result<core::ExprNode*> MysqlModHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* in = core::dyn_cast<mysql::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  if (in->Args.size() != 2) {
    return std::unexpected(paramsError(in, " 的参数数量应该是 2，建议检查函数参数个数"));
  }
  return family::to_mysql::ModCall(v, in);
}

Result<core::ExprNode*> MysqlToNumberHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* in = core::dyn_cast<mysql::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  if (in->Args.size() != 1) {
    return std::unexpected(paramsError(in, " 的参数数量应该是 1，建议检查函数参数个数"));
  }
  // TO_CHAR(d, 'YYYYMMDD') reads as a whole number where its format
  // translates and has no decimal point.
  int64_t decimals = 30;
  auto* text = core::dyn_cast<mysql::FuncCallExpr>(in->Args[0]);
  if (v.Target().ToNumberOfDateTextWhole && text != nullptr && text->FnName.L == "to_char" &&
      text->Args.size() == 2 && isTextLiteral(text->Args[1])) {
    const std::string model = literalText(text->Args[1]);
    if (model.find('.') == std::string::npos && translateDateFormat(model, false).ok) {
      decimals = 0;
    }
  }
  QUORIN_TRY(core::ExprNode * x, ConvExprNode(v, in->Args[0]));
  return NewMyCast(v.A(), x, db::TypeNewDecimal, 65, decimals);
}

bool isDbmsRandomCall(mysql::FuncCallExpr* in) { return lower(in->Schema.O) == "dbms_random"; }

// DBMS_RANDOM.VALUE: rand(), or lo+rand()*(hi-lo) for a range.
Result<core::ExprNode*> MysqlDbmsRandomValueHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* in = core::dyn_cast<mysql::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  if (!isDbmsRandomCall(in)) return up(CommonCopy(v, in));
  return family::to_mysql::RandomValue(v, in);
}

Result<core::ExprNode*> MysqlDbmsRandomRandomHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* in = core::dyn_cast<mysql::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  if (!isDbmsRandomCall(in)) return up(CommonCopy(v, in));
  return family::to_mysql::RandomInteger(v.A());
}

// ---- strings and other scalars ----

Result<core::ExprNode*> MysqlToClobHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* in = core::dyn_cast<mysql::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  if (in->Args.size() != 1) {
    return std::unexpected(paramsError(in, " 的参数数量应该是1，建议检查函数参数个数"));
  }
  QUORIN_TRY(core::ExprNode * x, ConvExprNode(v, in->Args[0]));
  return NewMyCast(v.A(), x, db::TypeString, -1, -1);
}

// INSTR(s, sub): an empty search text gives NULL; the search is binary.
Result<core::ExprNode*> MysqlInstrHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* in = core::dyn_cast<mysql::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  if (in->Args.size() != 2) {
    return std::unexpected(paramsError(in, " 的参数数量应该是 2，建议检查函数参数个数"));
  }
  Arena& a = v.A();
  auto* out = NewMyCall(a, "instr");
  QUORIN_TRY(core::ExprNode * s, ConvExprNode(v, in->Args[0]));
  out->Args.push_back(a, s);
  QUORIN_TRY(core::ExprNode * sub, ConvExprNode(v, in->Args[1]));
  auto* bin = NewMyCast(a, sub, db::TypeString, -1, -1, mysql_out::CastBinaryOperator);
  // nullif reads the argument once, so a marker stays one.
  auto* needle = NewMyCall(a, "nullif");
  needle->Args.push_back(a, bin);
  needle->Args.push_back(a, textLit(v, ""));
  out->Args.push_back(a, needle);
  return out;
}

// LEAST and GREATEST of one argument compare it with itself.
Result<core::ExprNode*> MysqlLeastGreatestCommonHandler(FuncConverterVisitor& v,
                                                        core::ExprNode* e) {
  auto* in = core::dyn_cast<mysql::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  if (in->Args.empty()) {
    return std::unexpected(paramsError(in, " 的参数数量至少是 1，建议检查函数参数个数"));
  }
  QUORIN_TRY(mysql_out::FuncCallExpr * out, CommonCopy(v, in));
  if (in->Args.size() == 1) {
    QUORIN_TRY(core::ExprNode * again, ConvExprNode(v, in->Args[0]));
    out->Args.push_back(v.A(), again);
  }
  return out;
}

template <bool Left>
Result<core::ExprNode*> trimHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* in = core::dyn_cast<mysql::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  if (!countIn(in, 1, 2)) {
    return std::unexpected(paramsError(in, " 的参数数量应该是 1 或者 2，建议检查函数参数个数"));
  }
  auto* out =
      supportCall(v, Left ? "quorin_ltrim" : "quorin_rtrim", mysql_out::FuncCallExprTypeGeneric);
  QUORIN_PASS(family::to_mysql::AppendArgsOr(v, in, out, 0, 2, [&] { return textLit(v, " "); }));
  return out;
}

Result<core::ExprNode*> MysqlReplaceCommonHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* in = core::dyn_cast<mysql::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  if (!countIn(in, 2, 3)) {
    return std::unexpected(paramsError(in, " 的参数数量应该是 2 or 3，建议检查函数参数个数"));
  }
  QUORIN_TRY(mysql_out::FuncCallExpr * out, CommonCopy(v, in));
  if (out->Args.size() == 2) out->Args.push_back(v.A(), textLit(v, ""));
  return out;
}

Result<core::ExprNode*> MysqlNvlHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* in = core::dyn_cast<mysql::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  if (in->Args.size() != 2) {
    return std::unexpected(paramsError(in, " 的参数数量应该是 2，建议检查函数参数个数"));
  }
  return renamed(v, in, "ifnull");
}

Result<core::ExprNode*> MysqlSysGuidHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* in = core::dyn_cast<mysql::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  if (!in->Args.empty()) {
    return std::unexpected(notSupportError(in, " 的参数数量应该是 0，建议检查函数参数个数"));
  }
  return renamed(v, in, "uuid");
}

// COMPRESS and UNCOMPRESS: the support schema's where the target has none.
Result<core::ExprNode*> MysqlCompressCommonHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* in = core::dyn_cast<mysql::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  if (!v.Target().CompressInSchema) return up(CommonCopy(v, in));
  if (in->Args.size() != 1) {
    return std::unexpected(paramsError(in, " 的参数数量必须是 1，建议检查函数参数个数"));
  }
  QUORIN_TRY(mysql_out::FuncCallExpr * out, CommonCopy(v, in));
  Arena& a = v.A();
  std::string_view schema = a.CopyText(common::ConfigOf(v.DbTxHandler)->Schema());
  out->Schema = common::NewCIStrPro(a, schema, false);
  return out;
}

// ---- aggregates ----

constexpr std::string_view kStddevDistinct = "不支持 stddev 的特殊语法, 建议使用其他语法实现";

Error overRefused(std::string_view f) {
  return NotSupport(std::string("OVER 子句不支持 ").append(f).append(", 建议使用其他语法实现"));
}

// STDDEV and VARIANCE as their sample forms; the other statistics as
// written. The targets read none of them with DISTINCT, nor over a window.
template <const std::string_view& Name>
Result<core::ExprNode*> statisticHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  if (auto* w = core::dyn_cast<mysql::WindowFuncExpr>(e)) return std::unexpected(overRefused(w->F));
  auto* g = core::dyn_cast<mysql::AggregateFuncExpr>(e);
  if (g == nullptr) return nullptr;
  QUORIN_TRY(mysql_out::AggregateFuncExpr * out, ConvAggregateFuncExpr(v, g));
  if (out->Distinct) {
    std::string name = lower(g->F);
    if (name == "stddev") return std::unexpected(NotSupport(std::string(kStddevDistinct)));
    return std::unexpected(NotSupport(
        std::string("不支持 ").append(name).append(" 的 DISTINCT 语法, 建议使用其他语法实现")));
  }
  if (!Name.empty()) out->F = Name;
  return out;
}

constexpr std::string_view kKeepName;
constexpr std::string_view kStddevSamp = "stddev_samp";
constexpr std::string_view kVarSamp = "var_samp";

Result<core::ExprNode*> MysqlListaggHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  if (auto* w = core::dyn_cast<mysql::WindowFuncExpr>(e)) return std::unexpected(overRefused(w->F));
  auto* g = core::dyn_cast<mysql::AggregateFuncExpr>(e);
  if (g == nullptr) return nullptr;
  if (g->Spec != nullptr && (g->Spec->PartitionBy != nullptr || g->Spec->OrderBy != nullptr)) {
    return std::unexpected(
        NotSupport("LISTAGG 的 PARTITION BY 或 ORDER BY 子句不支持，建议使用其他语法实现"));
  }
  QUORIN_TRY(mysql_out::AggregateFuncExpr * out, ConvAggregateFuncExpr(v, g));
  out->F = "group_concat";
  if (out->Args.size() >= 2) {
    QUORIN_PASS(family::to_mysql::ListaggSeparator(v.A(), g->Args[1], out->Args[1]));
  }
  if (out->Args.size() == 1) {
    out->Args.push_back(v.A(), core::NewValueExpr(v.A(), common::valueop::Value(std::string_view()),
                                                  "utf8mb4", "utf8mb4_bin"));
  }
  return out;
}

// SUM, MAX, MIN, RANK and COUNT as aggregates (the default conversion);
// over a window they are refused.
template <bool Count>
Result<core::ExprNode*> windowRefusedHandler(FuncConverterVisitor&, core::ExprNode* e) {
  if (auto* w = core::dyn_cast<mysql::WindowFuncExpr>(e)) {
    return std::unexpected(
        NotSupport(std::string(" OVER 子句不支持 ").append(w->F).append("，建议使用其他语法实现")));
  }
  if (Count && !core::isa<mysql::AggregateFuncExpr>(e)) {
    return std::unexpected(common::errors::New("count is not a function call"));
  }
  return nullptr;
}

// ROW_NUMBER, LAG and LEAD are refused in every form.
template <const std::string_view& Name>
Result<core::ExprNode*> refusedAnalyticHandler(FuncConverterVisitor&, core::ExprNode*) {
  return std::unexpected(NotSupport(std::string(Name).append(" 转换函数，建议使用其他语法实现")));
}

constexpr std::string_view kRowNumber = "ROW_NUMBER";
constexpr std::string_view kLag = "LAG";
constexpr std::string_view kLead = "LEAD";

Result<core::ExprNode*> WmConcatHandler(FuncConverterVisitor& v, core::ExprNode*) {
  return std::unexpected(NotSupport(common::strfmt::Sprintf(
      "在目标转换语句[%s]中不支持WM_CONCAT函数！建议使用其他语法实现", v.TargetDialect)));
}

// ---- regular expressions ----

// The pattern argument: a text literal's pattern translated, else converted.
Result<core::ExprNode*> regexpPattern(FuncConverterVisitor& v, mysql::FuncCallExpr* in,
                                      core::ExprNode* pat) {
  QUORIN_PASS(refuseMarker(in, pat));
  if (!isTextLiteral(pat)) return ConvExprNode(v, pat);
  return textLit(v, family::to_mysql::transformOracleRegexToMysqlRegex(literalText(pat)));
}

Result<core::ExprNode*> MysqlRegexpLikeHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* in = core::dyn_cast<mysql::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  if (in->Args.size() != 2) {
    return std::unexpected(paramsError(in, " 的参数数量应该是 2，建议检查函数参数个数"));
  }
  auto* out = v.A().New<mysql_out::PatternRegexpExpr>();
  QUORIN_TRY(out->Expr, ConvExprNode(v, in->Args[0]));
  QUORIN_TRY(out->Pattern, regexpPattern(v, in, in->Args[1]));
  return out;
}

Result<core::ExprNode*> MysqlRegexpSubstrHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* in = core::dyn_cast<mysql::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  if (!countIn(in, 2, 4)) {
    return std::unexpected(paramsError(in, " 的参数数量应该是2到4之间，建议检查函数参数个数"));
  }
  Arena& a = v.A();
  auto* out = supportCall(v, "quorin_regexp_substr", mysql_out::FuncCallExprTypeGeneric);
  QUORIN_TRY(core::ExprNode * s, ConvExprNode(v, in->Args[0]));
  out->Args.push_back(a, s);
  QUORIN_TRY(core::ExprNode * p, regexpPattern(v, in, in->Args[1]));
  out->Args.push_back(a, p);
  QUORIN_PASS(family::to_mysql::AppendArgsOr(v, in, out, 2, 4, [&] { return intLit(v, 1); }));
  return out;
}

// Calls of these names are the targets' own, converted as written.
Result<core::ExprNode*> notMine(FuncConverterVisitor&, core::ExprNode*) { return nullptr; }

constexpr FuncRow kRows[] = {
    {"bitand", MysqlBitAndHandler},
    {"bin_to_num", MysqlBinToNumHandler},
    {"decode", MysqlDecodeHandler},
    {"chr", MysqlChrCommonHandler},
    {"lpad", padHandler<true>},
    {"rpad", padHandler<false>},
    {"substr", MysqlSubstrCommonHandler},
    {"substrb", MysqlSubstrCommonHandler},
    {"to_char", MysqlToCharHandler},
    {"to_date", internalMysqlToDateHandler<false>},
    {"to_timestamp", internalMysqlToDateHandler<true>},
    {"last_day", MysqlLastDayHandler},
    {"add_months", MysqlAddMonthsHandler},
    {"sysdate", MysqlSysDateHandler},
    {"current_date", MysqlCurrentDateHandler},
    {"timestamp", MysqlTimestampHandler},
    {"round", MysqlRoundHandler},
    {"trunc", MysqlTruncHandler},
    {"mod", MysqlModHandler},
    {"to_number", MysqlToNumberHandler},
    {"value", MysqlDbmsRandomValueHandler},
    {"random", MysqlDbmsRandomRandomHandler},
    {"to_clob", MysqlToClobHandler},
    {"instr", MysqlInstrHandler},
    {"least", MysqlLeastGreatestCommonHandler},
    {"greatest", MysqlLeastGreatestCommonHandler},
    {"ltrim", trimHandler<true>},
    {"rtrim", trimHandler<false>},
    {"concat", notMine},
    {"replace", MysqlReplaceCommonHandler},
    {"nvl", MysqlNvlHandler},
    {"sys_guid", MysqlSysGuidHandler},
    {"compress", MysqlCompressCommonHandler},
    {"uncompress", MysqlCompressCommonHandler},
    {"rowid", notMine},
    {"nextval", notMine},
    {"currval", notMine},
    {"user", notMine},
    {"stddev", statisticHandler<kStddevSamp>},
    {"variance", statisticHandler<kVarSamp>},
    {"stddev_pop", statisticHandler<kKeepName>},
    {"stddev_samp", statisticHandler<kKeepName>},
    {"var_pop", statisticHandler<kKeepName>},
    {"var_samp", statisticHandler<kKeepName>},
    {"listagg", MysqlListaggHandler},
    {"wm_concat", WmConcatHandler},
    {"sum", windowRefusedHandler<false>},
    {"max", windowRefusedHandler<false>},
    {"min", windowRefusedHandler<false>},
    {"rank", windowRefusedHandler<false>},
    {"count", windowRefusedHandler<true>},
    {"row_number", refusedAnalyticHandler<kRowNumber>},
    {"lag", refusedAnalyticHandler<kLag>},
    {"lead", refusedAnalyticHandler<kLead>},
    {"regexp_like", MysqlRegexpLikeHandler},
    {"regexp_substr", MysqlRegexpSubstrHandler},
};

}  // namespace
}  // namespace oracle_funcs

std::span<const common::convert::FuncRow<FuncHandlerFn>> OracleFuncRows() {
  return oracle_funcs::kRows;
}

}  // namespace quorin::mysql_parser::convert2mysql::convert
