// The MySQL built-ins the target's engine lacks, in one table: each gives
// the target's form with the same value for every input, or a refusal with
// its advice. Read only where the target row says so; a call the table does
// not hold, and a schema's own function, convert as before.
#include <cstdint>
#include <string>
#include <string_view>

#include "common/ast/trees.h"
#include "common/cistr.h"
#include "common/convert/func_table.h"
#include "common/convert/literals.h"
#include "common/dbbase/type.h"
#include "common/rewrite/metas_interface.h"
#include "common/strfmt/strfmt.h"
#include "common/valueop/value_expr.h"
#include "mysql_parser/convert2oracle/convert/dml.h"
#include "mysql_parser/convert2oracle/convert/func_rows.h"
#include "mysql_parser/convert2oracle/convert/target_row.h"

namespace quorin::mysql_parser::convert2oracle::convert {

namespace {

namespace valueop = common::valueop;
using Args = core::List<core::ExprNode*>;

Error refused(std::string_view what, std::string_view advice) {
  return NotSupport(
      std::string("不支持转换函数: ").append(what).append("。建议：").append(advice).append("。"));
}

// ---- builders of the output tree ----

oracle::FuncCallExpr* call(FuncConverterVisitor& v, std::string_view name,
                           std::initializer_list<core::ExprNode*> args) {
  auto* f = v.A().New<oracle::FuncCallExpr>();
  f->Tp = oracle::FuncCallExprTypeKeyword;
  f->FnName = common::CIStr{name, common::LowerIn(v.A(), name)};
  for (core::ExprNode* x : args) f->Args.push_back(v.A(), x);
  return f;
}

core::ExprNode* text(FuncConverterVisitor& v, std::string_view s) {
  return common::convert::NewStringLiteral(v.A(), s);
}

core::ExprNode* num(FuncConverterVisitor& v, int64_t n) {
  return common::convert::NewIntLiteral(v.A(), n);
}

core::ExprNode* op(FuncConverterVisitor& v, oracle_op::Op o, core::ExprNode* l, core::ExprNode* r) {
  auto* b = v.A().New<oracle::BinaryOperationExpr>();
  b->Op = o;
  b->L = l;
  b->R = r;
  return b;
}

core::ExprNode* paren(FuncConverterVisitor& v, core::ExprNode* x) { return Parens(v.A(), x); }

core::ExprNode* unitWord(FuncConverterVisitor& v, oracle::TimeUnitType u) {
  auto* t = v.A().New<oracle::TimeUnitExpr>();
  t->Unit = u;
  return t;
}

core::ExprNode* extract(FuncConverterVisitor& v, oracle::TimeUnitType u, core::ExprNode* x) {
  return call(v, "extract", {unitWord(v, u), x});
}

core::ExprNode* castTo(FuncConverterVisitor& v, uint8_t type, core::ExprNode* x) {
  auto* c = v.A().New<oracle::FuncCastExpr>();
  c->FunctionType = oracle::CastFunction;
  c->Tp = v.A().New<FieldType>(type);
  c->Expr = x;
  return c;
}

core::ExprNode* asDate(FuncConverterVisitor& v, core::ExprNode* x) {
  return castTo(v, common::dbbase::TypeDate, x);
}

core::ExprNode* day(FuncConverterVisitor& v, core::ExprNode* x) {
  return call(v, "trunc", {x, text(v, "DD")});
}

core::ExprNode* isoMonday(FuncConverterVisitor& v, core::ExprNode* x) {
  return call(v, "trunc", {x, text(v, "IW")});
}

core::ExprNode* when(FuncConverterVisitor& v, oracle::CaseExpr* c, core::ExprNode* cond,
                     core::ExprNode* then) {
  auto* w = v.A().New<oracle::WhenClause>();
  w->Expr = cond;
  w->Result = then;
  c->WhenClauses.push_back(v.A(), w);
  return c;
}

const valueop::ValueExpr* plainLiteral(core::ExprNode* e) {
  if (e == nullptr || core::isa<valueop::ParamMarkerExpr>(e)) return nullptr;
  return core::dyn_cast<valueop::ValueExpr>(e);
}

bool isText(core::ExprNode* e) {
  const valueop::ValueExpr* l = plainLiteral(e);
  return l != nullptr && l->datum.Kind() == valueop::KindString;
}

// How a call reads a text literal argument: as it is, as a date and time,
// or (the time-part calls) as a time of day unless it holds a date.
enum class TextArgs { Kept, Dates, Times };

// The arguments converted; a text literal in a date's place reads as MySQL
// reads it.
Result<Args> convArgs(FuncConverterVisitor& v, mysql::FuncCallExpr* f, TextArgs texts) {
  Args out;
  for (core::ExprNode* x : f->Args) {
    QUORIN_TRY(core::ExprNode * c, ConvExprNode(v, x));
    if (texts != TextArgs::Kept && isText(x)) {
      const std::string_view t = plainLiteral(x)->datum.GetString();
      const bool fraction = t.find('.') != std::string_view::npos;
      const bool timeOnly = texts == TextArgs::Times && t.find('-') == std::string_view::npos;
      std::string_view model =
          timeOnly ? (fraction ? "HH24:MI:SS.FF" : "HH24:MI:SS")
                   : (fraction ? "YYYY-MM-DD HH24:MI:SS.FF" : "YYYY-MM-DD HH24:MI:SS");
      c = call(v, "to_timestamp", {c, text(v, model)});
    }
    out.push_back(v.A(), c);
  }
  return out;
}

using Form = Result<core::ExprNode*> (*)(FuncConverterVisitor&, mysql::FuncCallExpr*, const Args&);

// ---- the forms ----

Result<core::ExprNode*> ucase(FuncConverterVisitor& v, mysql::FuncCallExpr*, const Args& x) {
  return call(v, "upper", {x[0]});
}
Result<core::ExprNode*> lcase(FuncConverterVisitor& v, mysql::FuncCallExpr*, const Args& x) {
  return call(v, "lower", {x[0]});
}
Result<core::ExprNode*> month(FuncConverterVisitor& v, mysql::FuncCallExpr*, const Args& x) {
  return extract(v, oracle::TimeUnitMonth, x[0]);
}
Result<core::ExprNode*> year(FuncConverterVisitor& v, mysql::FuncCallExpr*, const Args& x) {
  return extract(v, oracle::TimeUnitYear, x[0]);
}
Result<core::ExprNode*> dayOfMonth(FuncConverterVisitor& v, mysql::FuncCallExpr*, const Args& x) {
  return extract(v, oracle::TimeUnitDay, x[0]);
}
template <const char* Model>
Result<core::ExprNode*> toCharNumber(FuncConverterVisitor& v, mysql::FuncCallExpr*, const Args& x) {
  return call(v, "to_number", {call(v, "to_char", {x[0], text(v, Model)})});
}
constexpr char kDayOfYear[] = "DDD";
constexpr char kHour[] = "HH24";
constexpr char kMinute[] = "MI";
constexpr char kSecond[] = "SS";
constexpr char kQuarter[] = "Q";
constexpr char kIsoWeek[] = "IW";
template <const char* Model>
Result<core::ExprNode*> englishName(FuncConverterVisitor& v, mysql::FuncCallExpr*, const Args& x) {
  return call(v, "to_char", {x[0], text(v, Model), text(v, "NLS_DATE_LANGUAGE=ENGLISH")});
}
constexpr char kDayName[] = "fmDay";
constexpr char kMonthName[] = "fmMonth";
Result<core::ExprNode*> dateOf(FuncConverterVisitor& v, mysql::FuncCallExpr*, const Args& x) {
  return day(v, x[0]);
}
Result<core::ExprNode*> dateDiff(FuncConverterVisitor& v, mysql::FuncCallExpr*, const Args& x) {
  return op(v, oracle_op::Minus, day(v, x[0]), day(v, x[1]));
}
// Monday 0 .. Sunday 6, whatever the session's territory.
Result<core::ExprNode*> weekday(FuncConverterVisitor& v, mysql::FuncCallExpr*, const Args& x) {
  return op(v, oracle_op::Minus, day(v, x[0]), isoMonday(v, x[0]));
}
// Sunday 1 .. Saturday 7.
Result<core::ExprNode*> dayOfWeek(FuncConverterVisitor& v, mysql::FuncCallExpr*, const Args& x) {
  core::ExprNode* fromMonday = op(v, oracle_op::Minus, day(v, x[0]), isoMonday(v, x[0]));
  core::ExprNode* m = call(v, "mod", {op(v, oracle_op::Plus, fromMonday, num(v, 1)), num(v, 7)});
  return op(v, oracle_op::Plus, m, num(v, 1));
}
// MySQL's default week: weeks start on Sunday, week 1 is the one holding
// the year's first Sunday, the days before it are week 0.
Result<core::ExprNode*> week(FuncConverterVisitor& v, mysql::FuncCallExpr* f, const Args& x) {
  if (f->Args.size() == 2) {
    const valueop::ValueExpr* m = plainLiteral(f->Args[1]);
    if (m == nullptr ||
        (m->datum.Kind() != valueop::KindInt64 && m->datum.Kind() != valueop::KindUint64) ||
        m->datum.GetInt64() != 0) {
      return std::unexpected(
          refused("week（模式不是 0）",
                  "模式 3 使用 TO_NUMBER(TO_CHAR(x, 'IW')) 替代，其余模式改写为等价查询"));
    }
  }
  core::ExprNode* sinceSunday = call(
      v, "mod",
      {op(v, oracle_op::Plus, op(v, oracle_op::Minus, day(v, x[0]), isoMonday(v, x[0])), num(v, 1)),
       num(v, 7)});
  core::ExprNode* dayOfYear = call(v, "to_number", {call(v, "to_char", {x[0], text(v, "DDD")})});
  core::ExprNode* n =
      op(v, oracle_op::Minus, op(v, oracle_op::Plus, dayOfYear, num(v, 6)), sinceSunday);
  return call(v, "trunc", {op(v, oracle_op::Div, paren(v, n), num(v, 7))});
}
// The days since year 0, counted from 2000-01-01 (the target's dates before
// 1582-10-15 are Julian).
Result<core::ExprNode*> toDays(FuncConverterVisitor& v, mysql::FuncCallExpr*, const Args& x) {
  auto* epoch = v.A().New<core::DummyExprNode>();
  epoch->ExprPlain = "DATE '2000-01-01'";
  return op(v, oracle_op::Plus, op(v, oracle_op::Minus, day(v, x[0]), epoch), num(v, 730485));
}
// A DATE has no fraction: read through TIMESTAMP, its microseconds are 0.
Result<core::ExprNode*> microsecond(FuncConverterVisitor& v, mysql::FuncCallExpr*, const Args& x) {
  return call(
      v, "to_number",
      {call(v, "to_char", {castTo(v, common::dbbase::TypeTimestamp, x[0]), text(v, "FF6")})});
}
Result<core::ExprNode*> timeToSec(FuncConverterVisitor& v, mysql::FuncCallExpr*, const Args& x) {
  core::ExprNode* days = paren(v, op(v, oracle_op::Minus, asDate(v, x[0]), day(v, x[0])));
  return call(v, "round", {op(v, oracle_op::Mul, days, num(v, 86400))});
}
template <const char* Algorithm>
Result<core::ExprNode*> hashOf(FuncConverterVisitor& v, mysql::FuncCallExpr*, const Args& x) {
  return call(v, "lower",
              {call(v, "rawtohex", {call(v, "standard_hash", {x[0], text(v, Algorithm)})})});
}
constexpr char kMd5[] = "MD5";
constexpr char kSha1[] = "SHA1";
// FIELD(x, a, b ...): the position of the first value equal to x, else 0.
Result<core::ExprNode*> field(FuncConverterVisitor& v, mysql::FuncCallExpr*, const Args& x) {
  auto* c = v.A().New<oracle::CaseExpr>();
  for (std::size_t i = 1; i < x.size(); i++) {
    when(v, c, op(v, oracle_op::EQ, x[0], x[i]), num(v, static_cast<int64_t>(i)));
  }
  c->ElseClause = num(v, 0);
  return c;
}
// ELT(n, a, b ...): the n-th value, n rounded; NULL outside.
Result<core::ExprNode*> elt(FuncConverterVisitor& v, mysql::FuncCallExpr*, const Args& x) {
  auto* c = v.A().New<oracle::CaseExpr>();
  c->Value = call(v, "round", {x[0]});
  for (std::size_t i = 1; i < x.size(); i++) when(v, c, num(v, static_cast<int64_t>(i)), x[i]);
  return c;
}
// FORMAT(x, d) of a literal d: grouped by three with ',' and '.', rounded
// half away from zero.
Result<core::ExprNode*> format(FuncConverterVisitor& v, mysql::FuncCallExpr* f, const Args& x) {
  const valueop::ValueExpr* d = f->Args.size() == 2 ? plainLiteral(f->Args[1]) : nullptr;
  if (d == nullptr ||
      (d->datum.Kind() != valueop::KindInt64 && d->datum.Kind() != valueop::KindUint64)) {
    return std::unexpected(
        refused("format（小数位数不是常量）", "使用 TO_CHAR(x, 'FM999,999,990.00') 替代"));
  }
  int64_t n = d->datum.GetInt64();
  if (n < 0) n = 0;
  if (n > 30) n = 30;
  std::string model = "FM999,999,999,999,999,999,999,999,999,990";
  if (n > 0) model.append(".").append(static_cast<std::size_t>(n), '0');
  return call(v, "to_char", {x[0], text(v, v.A().CopyText(model))});
}

oracle::TimeUnitType unitOf(core::ExprNode* x) {
  auto* u = core::dyn_cast<oracle::TimeUnitExpr>(x);
  return u == nullptr ? oracle::TimeUnitInvalid : u->Unit;
}

// The whole months from a to b, toward zero: a month counts once b's day and
// time of day reach a's.
core::ExprNode* monthsBetween(FuncConverterVisitor& v, core::ExprNode* a, core::ExprNode* b) {
  core::ExprNode* years = paren(v, op(v, oracle_op::Minus, extract(v, oracle::TimeUnitYear, b),
                                      extract(v, oracle::TimeUnitYear, a)));
  core::ExprNode* months = op(v, oracle_op::Minus,
                              op(v, oracle_op::Plus, op(v, oracle_op::Mul, years, num(v, 12)),
                                 extract(v, oracle::TimeUnitMonth, b)),
                              extract(v, oracle::TimeUnitMonth, a));
  auto rest = [&](core::ExprNode* x) { return call(v, "to_char", {x, text(v, "DDHH24MISS")}); };
  auto* c = v.A().New<oracle::CaseExpr>();
  when(v, c,
       op(v, oracle_op::LogicAnd, op(v, oracle_op::GE, b, a),
          op(v, oracle_op::LT, rest(b), rest(a))),
       num(v, 1));
  when(v, c,
       op(v, oracle_op::LogicAnd, op(v, oracle_op::LT, b, a),
          op(v, oracle_op::GT, rest(b), rest(a))),
       num(v, -1));
  c->ElseClause = num(v, 0);
  return op(v, oracle_op::Minus, months, c);
}

Result<core::ExprNode*> timestampDiff(FuncConverterVisitor& v, mysql::FuncCallExpr*,
                                      const Args& x) {
  const oracle::TimeUnitType u = unitOf(x[0]);
  core::ExprNode* a = x[1];
  core::ExprNode* b = x[2];
  int64_t per = 0;
  switch (u) {
    case oracle::TimeUnitSecond:
      per = 1;
      break;
    case oracle::TimeUnitMinute:
      per = 60;
      break;
    case oracle::TimeUnitHour:
      per = 3600;
      break;
    case oracle::TimeUnitDay:
      per = 86400;
      break;
    case oracle::TimeUnitWeek:
      per = 604800;
      break;
    case oracle::TimeUnitMonth:
      return monthsBetween(v, a, b);
    case oracle::TimeUnitQuarter:
    case oracle::TimeUnitYear:
      return call(v, "trunc",
                  {op(v, oracle_op::Div, paren(v, monthsBetween(v, a, b)),
                      num(v, u == oracle::TimeUnitQuarter ? 3 : 12))});
    default:
      return std::unexpected(refused(std::string("timestampdiff(")
                                         .append(common::ast::TimeUnitName(static_cast<int64_t>(u)))
                                         .append(")"),
                                     "使用 TIMESTAMP 之差的 EXTRACT 替代"));
  }
  core::ExprNode* days = paren(v, op(v, oracle_op::Minus, asDate(v, b), asDate(v, a)));
  core::ExprNode* seconds = call(v, "round", {op(v, oracle_op::Mul, days, num(v, 86400))});
  if (per == 1) return seconds;
  return call(v, "trunc", {op(v, oracle_op::Div, seconds, num(v, per))});
}

Result<core::ExprNode*> timestampAdd(FuncConverterVisitor& v, mysql::FuncCallExpr*, const Args& x) {
  const oracle::TimeUnitType u = unitOf(x[0]);
  core::ExprNode* n = x[1];
  core::ExprNode* d = x[2];
  std::string_view unit;
  int64_t months = 0;
  switch (u) {
    case oracle::TimeUnitSecond:
      unit = "SECOND";
      break;
    case oracle::TimeUnitMinute:
      unit = "MINUTE";
      break;
    case oracle::TimeUnitHour:
      unit = "HOUR";
      break;
    case oracle::TimeUnitDay:
      unit = "DAY";
      break;
    case oracle::TimeUnitWeek:
      unit = "DAY";
      n = op(v, oracle_op::Mul, n, num(v, 7));
      break;
    case oracle::TimeUnitMonth:
      months = 1;
      break;
    case oracle::TimeUnitQuarter:
      months = 3;
      break;
    case oracle::TimeUnitYear:
      months = 12;
      break;
    default:
      return std::unexpected(refused(std::string("timestampadd(")
                                         .append(common::ast::TimeUnitName(static_cast<int64_t>(u)))
                                         .append(")"),
                                     "使用 NUMTODSINTERVAL 或 ADD_MONTHS 替代"));
  }
  if (months == 0) return op(v, oracle_op::Plus, d, call(v, "numtodsinterval", {n, text(v, unit)}));
  // ADD_MONTHS moves a month's last day to the last day: the days it adds
  // are taken back.
  if (months > 1) n = op(v, oracle_op::Mul, n, num(v, months));
  core::ExprNode* moved = call(v, "add_months", {d, n});
  core::ExprNode* extra =
      op(v, oracle_op::Minus, extract(v, oracle::TimeUnitDay, call(v, "add_months", {d, n})),
         extract(v, oracle::TimeUnitDay, d));
  return op(v, oracle_op::Minus, moved, call(v, "greatest", {extra, num(v, 0)}));
}

// MAKEDATE(y, n): day n of year y, two-digit years read as MySQL reads
// them; NULL for a day below 1 or a year outside 0..9999.
Result<core::ExprNode*> makeDate(FuncConverterVisitor& v, mysql::FuncCallExpr*, const Args& x) {
  core::ExprNode* y = x[0];
  core::ExprNode* n = x[1];
  auto* full = v.A().New<oracle::CaseExpr>();
  when(v, full, op(v, oracle_op::LT, y, num(v, 70)), op(v, oracle_op::Plus, y, num(v, 2000)));
  when(v, full, op(v, oracle_op::LT, y, num(v, 100)), op(v, oracle_op::Plus, y, num(v, 1900)));
  full->ElseClause = y;
  core::ExprNode* first =
      call(v, "to_date",
           {call(v, "concat", {call(v, "to_char", {full, text(v, "FM0000")}), text(v, "-01-01")}),
            text(v, "YYYY-MM-DD")});
  core::ExprNode* date =
      op(v, oracle_op::Plus, first, paren(v, op(v, oracle_op::Minus, n, num(v, 1))));
  core::ExprNode* valid = op(v, oracle_op::LogicAnd,
                             op(v, oracle_op::LogicAnd, op(v, oracle_op::GT, n, num(v, 0)),
                                op(v, oracle_op::GE, y, num(v, 0))),
                             op(v, oracle_op::LE, y, num(v, 9999)));
  auto* c = v.A().New<oracle::CaseExpr>();
  when(v, c, valid, date);
  return c;
}

// A MySQL built-in: its argument counts, and its form or the advice of its
// refusal.
struct MysqlCall {
  std::string_view Name;
  int Min, Max;  // -1: any
  Form Convert;  // null: refused
  std::string_view Advice;
  TextArgs Texts = TextArgs::Kept;
};

constexpr std::string_view kRewrite = "改写为目标库的等价查询";

constexpr MysqlCall kCalls[] = {
    {"ucase", 1, 1, ucase, {}},
    {"lcase", 1, 1, lcase, {}},
    {"month", 1, 1, month, {}, TextArgs::Dates},
    {"year", 1, 1, year, {}, TextArgs::Dates},
    {"day", 1, 1, dayOfMonth, {}, TextArgs::Dates},
    {"dayofmonth", 1, 1, dayOfMonth, {}, TextArgs::Dates},
    {"dayofyear", 1, 1, toCharNumber<kDayOfYear>, {}, TextArgs::Dates},
    {"weekofyear", 1, 1, toCharNumber<kIsoWeek>, {}, TextArgs::Dates},
    {"weekday", 1, 1, weekday, {}, TextArgs::Dates},
    {"week", 1, 2, week, {}, TextArgs::Dates},
    {"hour", 1, 1, toCharNumber<kHour>, {}, TextArgs::Times},
    {"minute", 1, 1, toCharNumber<kMinute>, {}, TextArgs::Times},
    {"second", 1, 1, toCharNumber<kSecond>, {}, TextArgs::Times},
    {"quarter", 1, 1, toCharNumber<kQuarter>, {}, TextArgs::Dates},
    {"microsecond", 1, 1, microsecond, {}, TextArgs::Times},
    {"dayofweek", 1, 1, dayOfWeek, {}, TextArgs::Dates},
    {"dayname", 1, 1, englishName<kDayName>, {}, TextArgs::Dates},
    {"monthname", 1, 1, englishName<kMonthName>, {}, TextArgs::Dates},
    {"date", 1, 1, dateOf, {}, TextArgs::Dates},
    {"datediff", 2, 2, dateDiff, {}, TextArgs::Dates},
    {"to_days", 1, 1, toDays, {}, TextArgs::Dates},
    {"time_to_sec", 1, 1, timeToSec, {}, TextArgs::Times},
    {"timestampdiff", 3, 3, timestampDiff, {}, TextArgs::Dates},
    {"timestampadd", 3, 3, timestampAdd, {}, TextArgs::Dates},
    {"makedate", 2, 2, makeDate, {}},
    {"md5", 1, 1, hashOf<kMd5>, {}},
    {"sha1", 1, 1, hashOf<kSha1>, {}},
    {"sha", 1, 1, hashOf<kSha1>, {}},
    {"field", 2, -1, field, {}},
    {"elt", 2, -1, elt, {}},
    {"format", 2, 3, format, {}},
    {"time", 1, 1, nullptr, "使用 TO_CHAR(x, 'HH24:MI:SS') 替代"},
    {"hex", 1, 1, nullptr,
     "字符串使用 RAWTOHEX(UTL_RAW.CAST_TO_RAW(x))、整数使用 TO_CHAR(x, 'FMXXXXXXXXXXXXXXXX') 替代"},
    {"last_insert_id", 0, 1, nullptr, "使用 INSERT ... RETURNING 或序列的 CURRVAL 替代"},
    {"found_rows", 0, 0, nullptr, kRewrite},
    {"row_count", 0, 0, nullptr, kRewrite},
    {"connection_id", 0, 0, nullptr, kRewrite},
    {"sec_to_time", 1, 1, nullptr, kRewrite},
    {"from_days", 1, 1, nullptr, kRewrite},
    {"period_add", 2, 2, nullptr, kRewrite},
    {"period_diff", 2, 2, nullptr, kRewrite},
    {"yearweek", 1, 2, nullptr, kRewrite},
    {"unhex", 1, 1, nullptr, kRewrite},
    {"crc32", 1, 1, nullptr, kRewrite},
    {"inet_aton", 1, 1, nullptr, kRewrite},
    {"inet_ntoa", 1, 1, nullptr, kRewrite},
    {"uuid", 0, 0, nullptr,
     "使用 SYS_GUID()（返回 RAW，不是 MySQL 的 UUID 格式），或由应用生成 UUID"},
};

const MysqlCall* find(std::string_view name) {
  for (const MysqlCall& c : kCalls) {
    if (c.Name == name) return &c;
  }
  return nullptr;
}

}  // namespace

Result<core::ExprNode*> MysqlOnlyCall(FuncConverterVisitor& v, mysql::FuncCallExpr* f) {
  const MysqlCall* c = find(f->FnName.L);
  if (c == nullptr) return nullptr;
  const auto n = static_cast<int>(f->Args.size());
  if (n < c->Min || (c->Max >= 0 && n > c->Max)) {
    std::string tail = c->Min == c->Max ? " 的参数数量应该是 " : " 的参数数量应该至少是 ";
    if (c->Max >= 0 && c->Max != c->Min)
      tail = " 的参数数量应该是 " + std::to_string(c->Min) + " 到 ";
    tail.append(std::to_string(c->Max >= 0 && c->Max != c->Min ? c->Max : c->Min));
    return std::unexpected(callform::ArgCount(f->FnName.L, tail));
  }
  if (c->Convert == nullptr) return std::unexpected(refused(f->FnName.L, c->Advice));
  QUORIN_TRY(Args args, convArgs(v, f, c->Texts));
  return c->Convert(v, f, args);
}

namespace {

Error refusedOperator(std::string_view what, std::string_view advice) {
  return NotSupport(std::string("不支持转换运算符: ")
                        .append(what)
                        .append("。建议：")
                        .append(advice)
                        .append("。"));
}

bool nonNegativeInteger(core::ExprNode* source) {
  const valueop::ValueExpr* l = plainLiteral(source);
  if (l == nullptr) return false;
  return l->datum.Kind() == valueop::KindUint64 ||
         (l->datum.Kind() == valueop::KindInt64 && l->datum.GetInt64() >= 0);
}

// MySQL rounds an operand of a bit operator to an integer; the target's
// BITAND truncates.
core::ExprNode* integral(FuncConverterVisitor& v, core::ExprNode* source, core::ExprNode* x) {
  const valueop::ValueExpr* l = plainLiteral(source);
  if (l != nullptr &&
      (l->datum.Kind() == valueop::KindInt64 || l->datum.Kind() == valueop::KindUint64)) {
    return x;
  }
  return call(v, "round", {x});
}

// The 64 bits of a signed result read as MySQL's unsigned BIGINT.
core::ExprNode* asUnsigned(FuncConverterVisitor& v, core::ExprNode* s) {
  auto* twoTo64 = v.A().New<core::DummyExprNode>();
  twoTo64->ExprPlain = "18446744073709551616";
  auto* c = v.A().New<oracle::CaseExpr>();
  when(v, c, op(v, oracle_op::LT, s, num(v, 0)), op(v, oracle_op::Plus, s, twoTo64));
  c->ElseClause = s;
  return c;
}

// A call of the target that is itself a condition.
bool conditionCall(core::ExprNode* source) {
  auto* f = core::dyn_cast<mysql::FuncCallExpr>(source);
  return f != nullptr && (f->FnName.L == "regexp_like" || f->FnName.L == "lnnvl");
}

// The registry type of a column of the statement's tables, lower-case
// without a length; empty where no table, or tables of other types, have it.
std::string columnType(FuncConverterVisitor& v, const core::ColumnName& n) {
  const std::string column = RegistryName(v, n.Name.Get());
  const std::string qualifier = RegistryName(v, n.Table.Get());
  const std::string schema = common::ToLower(n.Schema.Get().O);
  std::string found;
  auto consider = [&](const std::string& s, const std::string& table) {
    auto cols = TableEntry(EntityOf(v, s)->AllColumnsMap, table);
    if (cols == nullptr) return true;
    auto c = cols->find(column);
    if (c == cols->end()) return true;
    std::string t = common::ToLower(c->second);
    t = t.substr(0, t.find('('));
    if (!found.empty() && found != t) return false;
    found = std::move(t);
    return true;
  };
  if (v.Writes != nullptr && !v.Writes->Table.empty()) {
    if (!qualifier.empty() && common::ToLower(qualifier) != v.Writes->Qualifier) return {};
    consider(v.Writes->Schema, v.Writes->Table);
    return found;
  }
  for (const auto& [alias, table] : v.AsNameToTableName) {
    if (!qualifier.empty() && alias != qualifier) continue;
    if (!consider(schema, table)) return {};
  }
  return found;
}

// Whether MySQL reads the value as a text: a text literal, or a column the
// registry gives a character type.
bool textValue(FuncConverterVisitor& v, core::ExprNode* source) {
  if (isText(source)) return true;
  auto* c = core::dyn_cast<core::ColumnNameExpr>(source);
  if (c == nullptr || c->Name == nullptr) return false;
  const std::string type = columnType(v, *c->Name);
  return !type.empty() && common::rewrite::CharTypeMap().contains(type);
}

core::ExprNode* notOf(FuncConverterVisitor& v, core::ExprNode* x) {
  auto* no = v.A().New<oracle::UnaryOperationExpr>();
  no->Op = oracle_op::Not;
  no->V = core::isa<oracle::ParenthesesExpr>(x) ? x : paren(v, x);
  return no;
}

}  // namespace

Result<core::ExprNode*> AsCondition(FuncConverterVisitor& v, core::ExprNode* source,
                                    core::ExprNode* converted) {
  if (!v.Target().MysqlOnlyCallsRewritten || converted == nullptr) return converted;
  while (auto* p = core::dyn_cast<mysql::ParenthesesExpr>(source)) source = p->Expr;
  // A node of written text is carried as it is.
  if (IsTruthValue(source) || conditionCall(source) || core::isa<core::DummyExprNode>(source)) {
    return converted;
  }
  if (textValue(v, source)) {
    auto* c = core::dyn_cast<core::ColumnNameExpr>(source);
    const std::string advice =
        c != nullptr ? common::strfmt::Sprintf(
                           "把列 %s 改写为明确的比较，如 %s = '1' 或 %s IS NOT NULL",
                           c->Name->Name.Get().O, c->Name->Name.Get().O, c->Name->Name.Get().O)
                     : std::string("把该文本改写为明确的比较，或去掉该条件");
    return std::unexpected(
        NotSupport("MySQL 把条件中的文本读作其开头的数字，目标库没有相同的读法，建议：" + advice));
  }
  return op(v, oracle_op::NE, converted, num(v, 0));
}

Result<core::ExprNode*> ConvCondition(FuncConverterVisitor& v, core::ExprNode* e) {
  QUORIN_TRY(core::ExprNode * o, ConvExprNode(v, e));
  return AsCondition(v, e, o);
}

Result<core::ExprNode*> MysqlOnlyOperator(FuncConverterVisitor& v, mysql_op::Op o,
                                          core::ExprNode* ls, core::ExprNode* l, core::ExprNode* rs,
                                          core::ExprNode* r) {
  switch (o) {
    case mysql_op::LogicXor: {
      // Unknown when either side is unknown, as in MySQL.
      QUORIN_TRY(core::ExprNode * ca, AsCondition(v, ls, l));
      QUORIN_TRY(core::ExprNode * cb, AsCondition(v, rs, r));
      core::ExprNode* a = paren(v, ca);
      core::ExprNode* b = paren(v, cb);
      return paren(v, op(v, oracle_op::LogicOr, op(v, oracle_op::LogicAnd, a, notOf(v, b)),
                         op(v, oracle_op::LogicAnd, notOf(v, a), b)));
    }
    case mysql_op::And:
    case mysql_op::Or:
    case mysql_op::Xor: {
      core::ExprNode* a = integral(v, ls, l);
      core::ExprNode* b = integral(v, rs, r);
      core::ExprNode* both = call(v, "bitand", {a, b});
      // Two's complement: a | b is a + b - (a & b), a ^ b is a + b - 2 (a & b).
      if (o == mysql_op::And) {
        if (nonNegativeInteger(ls) || nonNegativeInteger(rs)) return both;
        return asUnsigned(v, both);
      }
      if (o == mysql_op::Xor) both = op(v, oracle_op::Mul, num(v, 2), both);
      return asUnsigned(v, op(v, oracle_op::Minus, op(v, oracle_op::Plus, a, b), both));
    }
    case mysql_op::LeftShift:
    case mysql_op::RightShift:
      return std::unexpected(refusedOperator(o == mysql_op::LeftShift ? "<<" : ">>",
                                             "非负整数改写为乘以或除以 POWER(2, n) 后取 TRUNC"));
    default:
      return nullptr;
  }
}

Result<core::ExprNode*> MysqlOnlyUnary(FuncConverterVisitor& v, mysql::UnaryOperationExpr* in,
                                       core::ExprNode* converted) {
  switch (in->Op) {
    case mysql_op::Not:
    case mysql_op::Not2: {
      QUORIN_TRY(core::ExprNode * c, AsCondition(v, in->V, converted));
      if (c == converted && in->Op == mysql_op::Not) return nullptr;
      return notOf(v, c);
    }
    case mysql_op::BitNeg:
      return asUnsigned(v, op(v, oracle_op::Minus, num(v, -1), integral(v, in->V, converted)));
    default:
      return nullptr;
  }
}

Result<core::ExprNode*> MysqlOnlyTruthTest(FuncConverterVisitor& v, mysql::IsTruthExpr* in) {
  QUORIN_TRY(core::ExprNode * c, ConvCondition(v, in->Expr));
  // Never unknown: 1 where the condition holds (is false), else 0.
  auto* k = v.A().New<oracle::CaseExpr>();
  when(v, k, in->True > 0 ? c : notOf(v, c), num(v, 1));
  k->ElseClause = num(v, 0);
  return op(v, oracle_op::EQ, k, num(v, in->Not ? 0 : 1));
}

core::ExprNode* AsValue(FuncConverterVisitor& v, core::ExprNode* source,
                        core::ExprNode* converted) {
  if (!v.Target().MysqlOnlyCallsRewritten || converted == nullptr || !IsTruthValue(source)) {
    return converted;
  }
  while (auto* p = core::dyn_cast<mysql::ParenthesesExpr>(source)) source = p->Expr;
  auto* c = v.A().New<oracle::CaseExpr>();
  when(v, c, converted, num(v, 1));
  if (core::isa<mysql::IsNullExpr>(source) || core::isa<mysql::IsTruthExpr>(source) ||
      core::isa<mysql::ExistsSubqueryExpr>(source)) {
    c->ElseClause = num(v, 0);
    return c;
  }
  when(v, c, notOf(v, converted), num(v, 0));
  return c;
}

core::ExprNode* AsTextValue(FuncConverterVisitor& v, core::ExprNode* source,
                            core::ExprNode* converted) {
  core::ExprNode* x = AsValue(v, source, converted);
  auto* c = core::dyn_cast<oracle::CaseExpr>(x);
  if (c == nullptr || x == converted) return x;
  auto digit = [&v](core::ExprNode* n) -> core::ExprNode* {
    const valueop::ValueExpr* l = plainLiteral(n);
    if (l == nullptr || l->datum.Kind() != valueop::KindInt64) return n;
    return text(v, l->datum.GetInt64() == 1 ? "1" : "0");
  };
  for (oracle::WhenClause* w : c->WhenClauses) w->Result = digit(w->Result);
  c->ElseClause = digit(c->ElseClause);
  return c;
}

}  // namespace quorin::mysql_parser::convert2oracle::convert
