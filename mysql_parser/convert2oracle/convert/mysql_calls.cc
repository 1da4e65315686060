// MySQL's built-in functions in one list: for each, what the ORACLE_19C
// handler does (a form with the same value for every input, the call of
// another name, its own row of the function tables, the call as written
// where Oracle has the function, or a refusal with advice) and what the
// other targets' handlers do. Read only where the target row says so; a call the list does not
// hold, and a schema's own function, convert as before.
#include <cstdint>
#include <optional>
#include <span>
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

using Form = MysqlForm;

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

// An operand of an operator: a converted operation in parentheses.
core::ExprNode* operand(FuncConverterVisitor& v, core::ExprNode* x) {
  if (core::isa<oracle::BinaryOperationExpr>(x) || core::isa<oracle::UnaryOperationExpr>(x)) {
    return paren(v, x);
  }
  return x;
}

core::ExprNode* plain(FuncConverterVisitor& v, std::string_view sql) {
  auto* d = v.A().New<core::DummyExprNode>();
  d->ExprPlain = sql;
  return d;
}

bool intLiteral(core::ExprNode* e) {
  const valueop::ValueExpr* l = plainLiteral(e);
  return l != nullptr &&
         (l->datum.Kind() == valueop::KindInt64 || l->datum.Kind() == valueop::KindUint64);
}

// MySQL rounds a length or count to an integer; SUBSTR and RPAD truncate.
core::ExprNode* rounded(FuncConverterVisitor& v, core::ExprNode* source, core::ExprNode* x) {
  return intLiteral(source) ? x : call(v, "round", {x});
}

core::ExprNode* acosMinusOne(FuncConverterVisitor& v) { return call(v, "acos", {num(v, -1)}); }

Result<core::ExprNode*> cot(FuncConverterVisitor& v, mysql::FuncCallExpr*, const Args& x) {
  return op(v, oracle_op::Div, num(v, 1), call(v, "tan", {x[0]}));
}
Result<core::ExprNode*> pi(FuncConverterVisitor& v, mysql::FuncCallExpr*, const Args&) {
  return acosMinusOne(v);
}
Result<core::ExprNode*> degrees(FuncConverterVisitor& v, mysql::FuncCallExpr*, const Args& x) {
  return op(v, oracle_op::Div, op(v, oracle_op::Mul, operand(v, x[0]), num(v, 180)),
            acosMinusOne(v));
}
Result<core::ExprNode*> radians(FuncConverterVisitor& v, mysql::FuncCallExpr*, const Args& x) {
  return op(v, oracle_op::Div, op(v, oracle_op::Mul, operand(v, x[0]), acosMinusOne(v)),
            num(v, 180));
}
// NULL for a value not above 0, as in MySQL; the target's LOG raises an error.
template <int Base>
Result<core::ExprNode*> logOf(FuncConverterVisitor& v, mysql::FuncCallExpr*, const Args& x) {
  auto* c = v.A().New<oracle::CaseExpr>();
  return when(v, c, op(v, oracle_op::GT, x[0], num(v, 0)), call(v, "log", {num(v, Base), x[0]}));
}
// LOG(x) is the natural logarithm, NULL for a value not above 0; LOG(b, x)
// is Oracle's.
Result<core::ExprNode*> logarithm(FuncConverterVisitor& v, mysql::FuncCallExpr*, const Args& x) {
  if (x.size() == 2) return call(v, "log", {x[0], x[1]});
  auto* c = v.A().New<oracle::CaseExpr>();
  return when(v, c, op(v, oracle_op::GT, x[0], num(v, 0)), call(v, "ln", {x[0]}));
}
// ATAN(y, x) is the arc tangent of y / x.
Result<core::ExprNode*> atan(FuncConverterVisitor& v, mysql::FuncCallExpr*, const Args& x) {
  if (x.size() == 2) return call(v, "atan2", {x[0], x[1]});
  return call(v, "atan", {x[0]});
}
Result<core::ExprNode*> rand(FuncConverterVisitor& v, mysql::FuncCallExpr*, const Args& x) {
  if (!x.empty()) {
    return std::unexpected(
        refused("rand（带种子）", "使用 DBMS_RANDOM.SEED(n) 后调用 DBMS_RANDOM.VALUE 替代"));
  }
  oracle::FuncCallExpr* r = call(v, "value", {});
  r->Schema = common::NewCIStrPro(v.A(), "dbms_random", false);
  return r;
}
Result<core::ExprNode*> lengthB(FuncConverterVisitor& v, mysql::FuncCallExpr*, const Args& x) {
  return call(v, "lengthb", {x[0]});
}
Result<core::ExprNode*> bitLength(FuncConverterVisitor& v, mysql::FuncCallExpr*, const Args& x) {
  return op(v, oracle_op::Mul, call(v, "lengthb", {x[0]}), num(v, 8));
}
// POSITION(a IN s): INSTR(s, a).
Result<core::ExprNode*> position(FuncConverterVisitor& v, mysql::FuncCallExpr*, const Args& x) {
  return call(v, "instr", {x[1], x[0]});
}
// The code of the first character, its bytes read as one number.
Result<core::ExprNode*> ord(FuncConverterVisitor& v, mysql::FuncCallExpr*, const Args& x) {
  return call(v, "ascii", {x[0]});
}
Result<core::ExprNode*> repeat(FuncConverterVisitor& v, mysql::FuncCallExpr* f, const Args& x) {
  core::ExprNode* n = rounded(v, f->Args[1], x[1]);
  return call(v, "rpad",
              {x[0], op(v, oracle_op::Mul, call(v, "length", {x[0]}), operand(v, n)), x[0]});
}
Result<core::ExprNode*> space(FuncConverterVisitor& v, mysql::FuncCallExpr* f, const Args& x) {
  return call(v, "rpad", {text(v, " "), rounded(v, f->Args[0], x[0])});
}
Result<core::ExprNode*> strcmp(FuncConverterVisitor& v, mysql::FuncCallExpr*, const Args& x) {
  auto* c = v.A().New<oracle::CaseExpr>();
  when(v, c, op(v, oracle_op::LT, x[0], x[1]), num(v, -1));
  when(v, c, op(v, oracle_op::GT, x[0], x[1]), num(v, 1));
  return when(v, c, op(v, oracle_op::EQ, x[0], x[1]), num(v, 0));
}
// RIGHT(s, n): the last n characters, all of a shorter text.
Result<core::ExprNode*> right(FuncConverterVisitor& v, mysql::FuncCallExpr* f, const Args& x) {
  core::ExprNode* n = rounded(v, f->Args[1], x[1]);
  core::ExprNode* from =
      op(v, oracle_op::Minus, num(v, 0), call(v, "least", {n, call(v, "length", {x[0]})}));
  auto* c = v.A().New<oracle::CaseExpr>();
  return when(v, c, op(v, oracle_op::GT, n, num(v, 0)), call(v, "substr", {x[0], from}));
}
// The seconds from 1970-01-01 00:00:00 to the UTC timestamp u, its fraction
// dropped.
core::ExprNode* utcEpochSeconds(FuncConverterVisitor& v, core::ExprNode* u) {
  core::ExprNode* days = paren(v, op(v, oracle_op::Minus, call(v, "trunc", {u, text(v, "MI")}),
                                     plain(v, "DATE '1970-01-01'")));
  return op(v, oracle_op::Plus, call(v, "round", {op(v, oracle_op::Mul, days, num(v, 86400))}),
            call(v, "trunc", {extract(v, oracle::TimeUnitSecond, u)}));
}
core::ExprNode* utcNow(FuncConverterVisitor& v) {
  return call(v, "sys_extract_utc", {plain(v, "SYSTIMESTAMP")});
}
// UNIX_TIMESTAMP(d) reads d in the session's time zone; 0 outside MySQL's
// range, as MySQL answers.
Result<core::ExprNode*> unixTimestamp(FuncConverterVisitor& v, mysql::FuncCallExpr* f,
                                      const Args& x) {
  if (x.empty()) return utcEpochSeconds(v, utcNow(v));
  if (plainLiteral(f->Args[0]) != nullptr && !isText(f->Args[0])) {
    return std::unexpected(
        refused("unix_timestamp（数字参数）", "把参数写成 'YYYY-MM-DD HH24:MI:SS' 文本"));
  }
  core::ExprNode* local = call(
      v, "from_tz", {castTo(v, common::dbbase::TypeTimestamp, x[0]), plain(v, "SESSIONTIMEZONE")});
  core::ExprNode* s = utcEpochSeconds(v, call(v, "sys_extract_utc", {local}));
  auto* c = v.A().New<oracle::CaseExpr>();
  when(v, c,
       op(v, oracle_op::LogicOr, op(v, oracle_op::LT, s, num(v, 1)),
          op(v, oracle_op::GT, s, num(v, 2147483647))),
       num(v, 0));
  c->ElseClause = s;
  return c;
}
// MySQL's UTC_TIMESTAMP() drops the fraction.
Result<core::ExprNode*> utcTimestamp(FuncConverterVisitor& v, mysql::FuncCallExpr* f, const Args&) {
  if (!f->Args.empty()) {
    const valueop::ValueExpr* p = plainLiteral(f->Args[0]);
    if (p == nullptr || !intLiteral(f->Args[0]) || p->datum.GetInt64() != 0) {
      return std::unexpected(
          refused("utc_timestamp（带小数秒精度）", "使用 SYS_EXTRACT_UTC(SYSTIMESTAMP) 替代"));
    }
  }
  core::ExprNode* u = utcNow(v);
  core::ExprNode* seconds = call(v, "trunc", {extract(v, oracle::TimeUnitSecond, u)});
  return op(v, oracle_op::Plus, call(v, "trunc", {u, text(v, "MI")}),
            op(v, oracle_op::Div, seconds, num(v, 86400)));
}
Result<core::ExprNode*> utcDate(FuncConverterVisitor& v, mysql::FuncCallExpr*, const Args&) {
  return call(v, "trunc", {utcNow(v)});
}

// The whole seconds of a time literal ([-][D ]H:M:S), or none.
std::optional<int64_t> timeLiteralSeconds(core::ExprNode* e) {
  if (!isText(e)) return std::nullopt;
  std::string_view t = plainLiteral(e)->datum.GetString();
  bool negative = !t.empty() && t.front() == '-';
  if (negative) t.remove_prefix(1);
  int64_t parts[4] = {0, 0, 0, 0};
  int n = 0;
  std::size_t at = 0;
  const std::size_t blank = t.find(' ');
  if (blank != std::string_view::npos) {
    int64_t d = 0;
    for (char c : t.substr(0, blank)) {
      if (c < '0' || c > '9' || d > 34) return std::nullopt;
      d = d * 10 + (c - '0');
    }
    if (blank == 0) return std::nullopt;
    parts[0] = d;
    at = blank + 1;
  }
  int64_t cur = 0;
  int digits = 0;
  for (; at <= t.size(); at++) {
    if (at == t.size() || t[at] == ':') {
      if (digits == 0 || n == 3) return std::nullopt;
      parts[1 + n++] = cur;
      cur = 0;
      digits = 0;
      continue;
    }
    const char c = t[at];
    if (c < '0' || c > '9' || digits == 3) return std::nullopt;
    cur = cur * 10 + (c - '0');
    digits++;
  }
  if (n != 3 || parts[2] > 59 || parts[3] > 59) return std::nullopt;
  const int64_t s = ((parts[0] * 24 + parts[1]) * 60 + parts[2]) * 60 + parts[3];
  if (s > 3020399) return std::nullopt;
  return negative ? -s : s;
}
// ADDTIME and SUBTIME of a date and time and a time literal: the seconds
// added as an interval.
template <bool Add>
Result<core::ExprNode*> addTime(FuncConverterVisitor& v, mysql::FuncCallExpr* f, const Args& x) {
  std::optional<int64_t> s = timeLiteralSeconds(f->Args[1]);
  const bool timeOnly =
      isText(f->Args[0]) &&
      plainLiteral(f->Args[0])->datum.GetString().find('-') == std::string_view::npos;
  if (!s || timeOnly) {
    return std::unexpected(refused(std::string(f->FnName.L).append("（时间不是 'hh:mm:ss' 常量）"),
                                   "使用日期加减 NUMTODSINTERVAL(秒数, 'SECOND') 替代"));
  }
  return op(v, Add ? oracle_op::Plus : oracle_op::Minus, x[0],
            call(v, "numtodsinterval", {num(v, *s), text(v, "SECOND")}));
}
// TIMEDIFF(a, b) as MySQL prints the TIME: [-]hh:mm:ss, at most 838:59:59.
Result<core::ExprNode*> timeDiff(FuncConverterVisitor& v, mysql::FuncCallExpr*, const Args& x) {
  core::ExprNode* days = paren(v, op(v, oracle_op::Minus, asDate(v, x[0]), asDate(v, x[1])));
  core::ExprNode* s = call(v, "round", {op(v, oracle_op::Mul, days, num(v, 86400))});
  core::ExprNode* a = call(v, "least", {call(v, "abs", {s}), num(v, 3020399)});
  core::ExprNode* h = call(v, "trunc", {op(v, oracle_op::Div, a, num(v, 3600))});
  auto two = [&](core::ExprNode* n) { return call(v, "to_char", {n, text(v, "FM00")}); };
  auto* sign = v.A().New<oracle::CaseExpr>();
  when(v, sign, op(v, oracle_op::LT, s, num(v, 0)), text(v, "-"));
  auto* lead = v.A().New<oracle::CaseExpr>();
  when(v, lead, op(v, oracle_op::LT, h, num(v, 10)), text(v, "0"));
  core::ExprNode* m =
      call(v, "mod", {call(v, "trunc", {op(v, oracle_op::Div, a, num(v, 60))}), num(v, 60)});
  core::ExprNode* out = call(v, "concat", {sign, lead});
  out = call(v, "concat", {out, call(v, "to_char", {h})});
  out = call(v, "concat", {out, text(v, ":")});
  out = call(v, "concat", {out, two(m)});
  out = call(v, "concat", {out, text(v, ":")});
  out = call(v, "concat", {out, two(call(v, "mod", {a, num(v, 60)}))});
  auto* known = v.A().New<oracle::IsNullExpr>();
  known->Expr = s;
  known->Not = true;
  auto* c = v.A().New<oracle::CaseExpr>();
  return when(v, c, known, out);
}
Result<core::ExprNode*> toSeconds(FuncConverterVisitor& v, mysql::FuncCallExpr* f, const Args& x) {
  QUORIN_TRY(core::ExprNode * d, toDays(v, f, x));
  QUORIN_TRY(core::ExprNode * t, timeToSec(v, f, x));
  return op(v, oracle_op::Plus, op(v, oracle_op::Mul, paren(v, d), num(v, 86400)), t);
}
// SHA2(s, n) of a literal length the target's hash has.
Result<core::ExprNode*> sha2(FuncConverterVisitor& v, mysql::FuncCallExpr* f, const Args& x) {
  const valueop::ValueExpr* n = intLiteral(f->Args[1]) ? plainLiteral(f->Args[1]) : nullptr;
  std::string_view algorithm;
  if (n != nullptr) {
    switch (n->datum.GetInt64()) {
      case 0:
      case 256:
        algorithm = "SHA256";
        break;
      case 384:
        algorithm = "SHA384";
        break;
      case 512:
        algorithm = "SHA512";
        break;
      default:
        break;
    }
  }
  if (algorithm.empty()) {
    return std::unexpected(
        refused("sha2（长度不是 256、384 或 512 常量）", "使用 STANDARD_HASH(x, 'SHA256') 等替代"));
  }
  return call(v, "lower",
              {call(v, "rawtohex", {call(v, "standard_hash", {x[0], text(v, algorithm)})})});
}

}  // namespace

namespace {

constexpr std::string_view kRewrite = "改写为目标库的等价查询";
constexpr std::string_view kTimeType =
    "目标库没有 TIME 类型，使用 TO_CHAR(x, 'HH24:MI:SS') 或 INTERVAL DAY TO SECOND 替代";
constexpr std::string_view kInApp = "在应用中实现";
constexpr std::string_view kLock = "使用 DBMS_LOCK 包的对应过程替代";
constexpr std::string_view kJson =
    "标量使用 JSON_VALUE、对象与数组使用 JSON_QUERY，判断使用 IS JSON 改写";
constexpr std::string_view kSession = "使用 USER 或 SYS_CONTEXT('USERENV', ...) 替代";
constexpr std::string_view kCrypto = "使用 DBMS_CRYPTO 包替代";
constexpr std::string_view kNet = "在应用中解析网络地址";
constexpr std::string_view kBase64 = "使用 UTL_ENCODE 包与 UTL_RAW 替代（换行规则与 MySQL 不同）";
constexpr std::string_view kNumberBase = "在应用中转换进制，或使用 TO_CHAR(x, 'XXXX') 处理十六进制";
constexpr std::string_view kXml = "使用 XMLQUERY 或 XMLTABLE 替代";
constexpr std::string_view kBitAggregate = "目标库没有按位聚合，改写为等价查询";

using enum Ora19c;

constexpr MysqlBuiltin form(std::string_view name, int min, int max, Form f,
                            std::string_view elsewhere, TextArgs texts = TextArgs::Kept,
                            std::string_view sample = {}) {
  return {name, Converted, min, max, f, {}, elsewhere, texts, sample};
}
constexpr MysqlBuiltin refuse(std::string_view name, std::string_view advice,
                              std::string_view elsewhere, int min = 0, int max = -1) {
  return {name, Refused, min, max, nullptr, advice, elsewhere};
}
constexpr MysqlBuiltin alias(std::string_view name, int args, std::string_view other,
                             std::string_view elsewhere) {
  return {name, As, args, -1, nullptr, other, elsewhere};
}
constexpr MysqlBuiltin row(std::string_view name, int args, std::string_view elsewhere,
                           std::string_view sample = {}) {
  return {name, OwnRow, args, -1, nullptr, {}, elsewhere, TextArgs::Kept, sample};
}
constexpr MysqlBuiltin same(std::string_view name, int args, std::string_view elsewhere) {
  return {name, Same, args, -1, nullptr, {}, elsewhere};
}

// MySQL's built-in functions (the aggregates aside), each with what the
// ORACLE_19C handler does and what the other targets' handlers do: 'c' the
// call printed under its MySQL name, 'v' another form, 'r' refused, for
// DM, OCEAN_BASE_ORACLE, GAUSSDB_ORACLE and GAUSSDB500_ORACLE in that order.
constexpr MysqlBuiltin kBuiltins[] = {
    // numbers
    same("abs", 1, "cccc"),
    same("acos", 1, "cccc"),
    same("asin", 1, "cccc"),
    form("atan", 1, 2, atan, "cccc", TextArgs::Kept, "atan(a1, a2)"),
    same("atan2", 2, "cccc"),
    same("ceil", 1, "cccc"),
    alias("ceiling", 1, "ceil", "cccc"),
    refuse("conv", kNumberBase, "cccc", 3),
    same("cos", 1, "cccc"),
    form("cot", 1, 1, cot, "cccc"),
    refuse("crc32", kRewrite, "cccc", 1, 1),
    form("degrees", 1, 1, degrees, "cccc"),
    same("exp", 1, "cccc"),
    same("floor", 1, "cccc"),
    same("ln", 1, "cccc"),
    form("log", 1, 2, logarithm, "rrrr", TextArgs::Kept, "log(a1)"),
    form("log10", 1, 1, logOf<10>, "cccc"),
    form("log2", 1, 1, logOf<2>, "cccc"),
    same("mod", 2, "cccc"),
    form("pi", 0, 0, pi, "cccc"),
    alias("pow", 2, "power", "cccc"),
    same("power", 2, "cccc"),
    form("radians", 1, 1, radians, "cccc"),
    form("rand", 0, 1, rand, "cccc"),
    same("round", 1, "cccc"),
    same("sign", 1, "cccc"),
    same("sin", 1, "cccc"),
    same("sqrt", 1, "cccc"),
    same("tan", 1, "cccc"),
    row("truncate", 2, "cccc"),
    refuse("bit_count", kRewrite, "cccc", 1),
    // texts
    same("ascii", 1, "cccc"),
    refuse("bin", kNumberBase, "cccc", 1),
    form("bit_length", 1, 1, bitLength, "cccc"),
    row("char", 1, "vvvv"),
    row("char_length", 1, "cvcc"),
    alias("character_length", 1, "char_length", "cccc"),
    same("concat", 2, "cccc"),
    row("concat_ws", 3, "cvcc"),
    form("elt", 2, -1, elt, "cccc"),
    refuse("export_set", kInApp, "cccc", 3),
    form("field", 2, -1, field, "cccc"),
    row("find_in_set", 2, "cvcc"),
    form("format", 2, 3, format, "cccc"),
    refuse("from_base64", kBase64, "cccc", 1),
    refuse("hex",
           "字符串使用 RAWTOHEX(UTL_RAW.CAST_TO_RAW(x))、整数使用 TO_CHAR(x, 'FMXXXXXXXXXXXXXXXX') "
           "替代",
           "cccc", 1, 1),
    row("insert", 4, "rrrr", "insert(a1, 1, 2, 'x')"),
    same("instr", 2, "cccc"),
    form("lcase", 1, 1, lcase, "cccc"),
    row("left", 2, "cvcc"),
    same("length", 1, "cccc"),
    refuse("load_file", kInApp, "cccc", 1),
    row("locate", 2, "cvvv"),
    same("lower", 1, "cccc"),
    same("lpad", 3, "cccc"),
    same("ltrim", 1, "cccc"),
    refuse("make_set", kInApp, "cccc", 2),
    alias("mid", 3, "substring", "cccc"),
    refuse("oct", kNumberBase, "cccc", 1),
    form("octet_length", 1, 1, lengthB, "cccc"),
    form("ord", 1, 1, ord, "cccc"),
    form("position", 2, 2, position, "cccc", TextArgs::Kept, "position('a' IN a1)"),
    refuse("quote", kRewrite, "cccc", 1),
    form("repeat", 2, 2, repeat, "cccc"),
    same("replace", 3, "cccc"),
    same("reverse", 1, "cccc"),
    form("right", 2, 2, right, "cccc"),
    same("rpad", 3, "cccc"),
    same("rtrim", 1, "cccc"),
    refuse("soundex", "目标库的 SOUNDEX 只取 4 位，按需使用 SOUNDEX 并确认结果", "cccc", 1),
    form("space", 1, 1, space, "cccc"),
    form("strcmp", 2, 2, strcmp, "cccc"),
    same("substr", 2, "cccc"),
    row("substring", 2, "cvcc"),
    row("substring_index", 3, "cvcc"),
    refuse("to_base64", kBase64, "cccc", 1),
    same("trim", 1, "cccc"),
    form("ucase", 1, 1, ucase, "cccc"),
    refuse("unhex", kRewrite, "cccc", 1, 1),
    same("upper", 1, "cccc"),
    refuse("weight_string", kInApp, "cccc", 1),
    // dates and times
    alias("adddate", 2, "date_add", "vvvv"),
    form("addtime", 2, 2, addTime<true>, "cccc", TextArgs::Dates),
    refuse(
        "convert_tz",
        "使用 FROM_TZ(CAST(x AS TIMESTAMP), tz1) AT TIME ZONE tz2 替代（时区名不存在时目标库报错）",
        "cccc"),
    row("curdate", 0, "cvvv"),
    row("current_date", 0, "vvvv"),
    row("current_time", 0, "crcc"),
    row("current_timestamp", 0, "vvvv"),
    row("curtime", 0, "crcc"),
    form("date", 1, 1, dateOf, "cccc", TextArgs::Dates),
    row("date_add", 2, "vcvv", "date_add(a1, INTERVAL 1 DAY)"),
    row("date_format", 2, "vvvv", "date_format(a1, '%Y')"),
    row("date_sub", 2, "vcvv", "date_sub(a1, INTERVAL 1 DAY)"),
    form("datediff", 2, 2, dateDiff, "cccc", TextArgs::Dates),
    form("day", 1, 1, dayOfMonth, "cvvv", TextArgs::Dates),
    form("dayname", 1, 1, englishName<kDayName>, "cccc", TextArgs::Dates),
    form("dayofmonth", 1, 1, dayOfMonth, "ccvv", TextArgs::Dates),
    form("dayofweek", 1, 1, dayOfWeek, "cvvv", TextArgs::Dates),
    form("dayofyear", 1, 1, toCharNumber<kDayOfYear>, "cccc", TextArgs::Dates),
    refuse("from_days", kRewrite, "cccc", 1, 1),
    row("from_unixtime", 1, "cvvv"),
    refuse("get_format", "按目标库的日期格式直接写出格式文本", "cccc", 2),
    form("hour", 1, 1, toCharNumber<kHour>, "cccc", TextArgs::Times),
    same("last_day", 1, "cccc"),
    alias("localtime", 0, "now", "cccc"),
    alias("localtimestamp", 0, "now", "cccc"),
    form("makedate", 2, 2, makeDate, "cccc"),
    refuse("maketime", kTimeType, "cccc", 3),
    form("microsecond", 1, 1, microsecond, "cccc", TextArgs::Times),
    form("minute", 1, 1, toCharNumber<kMinute>, "cccc", TextArgs::Times),
    form("month", 1, 1, month, "cccc", TextArgs::Dates),
    form("monthname", 1, 1, englishName<kMonthName>, "cccc", TextArgs::Dates),
    row("now", 0, "cvcc"),
    refuse("period_add", kRewrite, "cccc", 2, 2),
    refuse("period_diff", kRewrite, "cccc", 2, 2),
    form("quarter", 1, 1, toCharNumber<kQuarter>, "cccc", TextArgs::Dates),
    refuse("sec_to_time", kTimeType, "cccc", 1, 1),
    form("second", 1, 1, toCharNumber<kSecond>, "cccc", TextArgs::Times),
    row("str_to_date", 2, "vvvv", "str_to_date(a1, '%Y')"),
    alias("subdate", 2, "date_sub", "vvvv"),
    form("subtime", 2, 2, addTime<false>, "cccc", TextArgs::Dates),
    row("sysdate", 0, "vvvv"),
    refuse("time", "使用 TO_CHAR(x, 'HH24:MI:SS') 替代", "cccc", 1, 1),
    row("time_format", 2, "vvcc", "time_format(a1, '%H')"),
    form("time_to_sec", 1, 1, timeToSec, "cccc", TextArgs::Times),
    form("timediff", 2, 2, timeDiff, "cccc", TextArgs::Times),
    row("timestamp", 1, "vvcc"),
    form("timestampadd", 3, 3, timestampAdd, "cccc", TextArgs::Dates, "timestampadd(DAY, 1, a1)"),
    form("timestampdiff", 3, 3, timestampDiff, "cccc", TextArgs::Dates,
         "timestampdiff(DAY, a1, a2)"),
    form("to_days", 1, 1, toDays, "cccc", TextArgs::Dates),
    form("to_seconds", 1, 1, toSeconds, "cccc", TextArgs::Dates),
    form("unix_timestamp", 0, 1, unixTimestamp, "vvvv", TextArgs::Dates),
    form("utc_date", 0, 0, utcDate, "cccc"),
    refuse("utc_time", kTimeType, "cccc", 0),
    form("utc_timestamp", 0, 1, utcTimestamp, "cccc"),
    form("week", 1, 2, week, "cccc", TextArgs::Dates),
    form("weekday", 1, 1, weekday, "cccc", TextArgs::Dates),
    form("weekofyear", 1, 1, toCharNumber<kIsoWeek>, "vvvv", TextArgs::Dates),
    form("year", 1, 1, year, "cvvv", TextArgs::Dates),
    refuse("yearweek", kRewrite, "cccc", 1, 2),
    // flow control and values
    same("coalesce", 1, "cccc"),
    same("greatest", 2, "cccc"),
    row("if", 3, "cvvv"),
    row("ifnull", 2, "vvvv"),
    row("interval", 2, "rrrr"),
    row("isnull", 1, "ccvv"),
    same("least", 2, "cccc"),
    same("nullif", 2, "cccc"),
    // the session and the server
    refuse("benchmark", kInApp, "cccc", 2),
    refuse("charset", kInApp, "cccc", 1),
    refuse("coercibility", kInApp, "cccc", 1),
    refuse("collation", kInApp, "cccc", 1),
    refuse("connection_id", kSession, "cccc", 0, 0),
    refuse("current_user", kSession, "cccc", 0),
    row("database", 0, "cvcc"),
    refuse("found_rows", kRewrite, "cccc", 0, 0),
    refuse("last_insert_id", "使用 INSERT ... RETURNING 或序列的 CURRVAL 替代", "ccvv", 0, 1),
    refuse("row_count", "使用 SQL%ROWCOUNT 替代", "cccc", 0, 0),
    row("schema", 0, "cccc"),
    refuse("session_user", kSession, "cccc", 0),
    refuse("system_user", kSession, "cccc", 0),
    row("user", 0, "rrrr"),
    refuse("version", "查询 V$VERSION 替代", "cccc", 0),
    // hashes, encryption and compression
    refuse("aes_decrypt", kCrypto, "cccc", 2),
    refuse("aes_encrypt", kCrypto, "cccc", 2),
    row("compress", 1, "vvvv"),
    refuse("des_decrypt", kCrypto, "cccc", 1),
    refuse("des_encrypt", kCrypto, "cccc", 1),
    refuse("encode", kCrypto, "cccc", 2),
    refuse("encrypt", kCrypto, "cccc", 1),
    form("md5", 1, 1, hashOf<kMd5>, "cccc"),
    refuse("old_password", kInApp, "cccc", 1),
    row("password", 1, "rrrr"),
    refuse("random_bytes", "使用 DBMS_CRYPTO.RANDOMBYTES 替代", "cccc", 1),
    form("sha", 1, 1, hashOf<kSha1>, "cccc"),
    form("sha1", 1, 1, hashOf<kSha1>, "cccc"),
    form("sha2", 2, 2, sha2, "cccc"),
    row("uncompress", 1, "vvvv"),
    refuse("uncompressed_length", kInApp, "cccc", 1),
    refuse("validate_password_strength", kInApp, "cccc", 1),
    // locks, waits and replication
    refuse("get_lock", kLock, "cccc", 2),
    refuse("is_free_lock", kLock, "cccc", 1),
    refuse("is_used_lock", kLock, "cccc", 1),
    refuse("release_all_locks", kLock, "cccc", 0),
    refuse("release_lock", kLock, "cccc", 1),
    refuse("sleep", "使用 DBMS_SESSION.SLEEP 替代", "cccc", 1),
    refuse("master_pos_wait", kInApp, "cccc", 2),
    refuse("gtid_subset", kInApp, "cccc", 2),
    refuse("gtid_subtract", kInApp, "cccc", 2),
    refuse("wait_for_executed_gtid_set", kInApp, "cccc", 1),
    // other values
    same("any_value", 1, "cccc"),
    refuse("inet_aton", kNet, "cccc", 1, 1),
    refuse("inet_ntoa", kNet, "cccc", 1, 1),
    refuse("inet6_aton", kNet, "cccc", 1),
    refuse("inet6_ntoa", kNet, "cccc", 1),
    refuse("is_ipv4", kNet, "cccc", 1),
    refuse("is_ipv4_compat", kNet, "cccc", 1),
    refuse("is_ipv4_mapped", kNet, "cccc", 1),
    refuse("is_ipv6", kNet, "cccc", 1),
    refuse("name_const", "直接写出常量并给出列别名", "cccc", 2),
    refuse("uuid", "使用 SYS_GUID()（返回 RAW，不是 MySQL 的 UUID 格式），或由应用生成 UUID",
           "vvvv", 0, 0),
    refuse("uuid_short", "使用序列替代", "cccc", 0),
    // JSON and XML
    refuse("json_append", kJson, "cccc", 3),
    refuse("json_array", "使用 JSON_ARRAY(... NULL ON NULL) 替代", "cccc", 0),
    refuse("json_array_append", kJson, "cccc", 3),
    refuse("json_array_insert", kJson, "cccc", 3),
    refuse("json_contains", kJson, "cccc", 2),
    refuse("json_contains_path", kJson, "cccc", 3),
    refuse("json_depth", kJson, "cccc", 1),
    refuse("json_extract", kJson, "cccc", 2),
    refuse("json_insert", kJson, "cccc", 3),
    refuse("json_keys", kJson, "cccc", 1),
    refuse("json_length", kJson, "cccc", 1),
    refuse("json_merge", kJson, "cccc", 2),
    refuse("json_merge_patch", "使用 JSON_MERGEPATCH 替代", "cccc", 2),
    refuse("json_merge_preserve", kJson, "cccc", 2),
    row("json_object", 0, "vvrr", "json_object('a', a1)"),
    refuse("json_pretty", "使用 JSON_SERIALIZE(... PRETTY) 替代", "cccc", 1),
    refuse("json_quote", kJson, "cccc", 1),
    refuse("json_remove", kJson, "cccc", 2),
    refuse("json_replace", kJson, "cccc", 3),
    refuse("json_search", kJson, "cccc", 3),
    refuse("json_set", kJson, "cccc", 3),
    refuse("json_storage_size", kJson, "cccc", 1),
    refuse("json_type", kJson, "cccc", 1),
    refuse("json_unquote", kJson, "cccc", 1),
    refuse("json_valid", kJson, "cccc", 1),
    // aggregates
    same("avg", 1, "cccc"),
    refuse("bit_and", kBitAggregate, "cccc", 1),
    refuse("bit_or", kBitAggregate, "cccc", 1),
    refuse("bit_xor", kBitAggregate, "cccc", 1),
    same("count", 1, "cccc"),
    row("group_concat", 1, "vvvv"),
    refuse("json_arrayagg", "使用 JSON_ARRAYAGG(x NULL ON NULL) 替代", "cccc", 1),
    refuse("json_objectagg", "使用 JSON_OBJECTAGG(KEY k VALUE v) 替代", "cccc", 2),
    same("max", 1, "cccc"),
    same("min", 1, "cccc"),
    row("std", 1, "vvvv"),
    row("stddev", 1, "vvvv"),
    same("stddev_pop", 1, "cccc"),
    same("stddev_samp", 1, "cccc"),
    same("sum", 1, "cccc"),
    same("var_pop", 1, "cccc"),
    same("var_samp", 1, "cccc"),
    same("variance", 1, "cccc"),
    refuse("extractvalue", kXml, "cccc", 2),
    refuse("updatexml", kXml, "cccc", 3),
};

const MysqlBuiltin* find(std::string_view name) {
  static const common::convert::FuncTable<const MysqlBuiltin*> byName = [] {
    common::convert::FuncTable<const MysqlBuiltin*> t;
    for (const MysqlBuiltin& b : kBuiltins) {
      const common::convert::FuncRow<const MysqlBuiltin*> r{b.Name, &b};
      t.Add(std::span(&r, 1));
    }
    return t;
  }();
  const auto* r = byName.Find(name);
  return r == nullptr ? nullptr : r->Fn;
}

}  // namespace

std::span<const MysqlBuiltin> MysqlBuiltins() { return kBuiltins; }

Status MysqlOnlyAggregate(FuncConverterVisitor& v, std::string_view name) {
  const MysqlBuiltin* c = find(common::LowerIn(v.A(), name));
  if (c == nullptr || c->On19c != Refused) return Status();
  return Status(refused(c->Name, c->Advice));
}

Result<core::ExprNode*> MysqlOnlyCall(FuncConverterVisitor& v, mysql::FuncCallExpr* f) {
  const MysqlBuiltin* c = find(f->FnName.L);
  if (c == nullptr || c->On19c == Same || c->On19c == OwnRow) return nullptr;
  if (c->On19c == As) {
    auto* other = v.A().New<mysql::FuncCallExpr>(*f);
    other->FnName = common::CIStr{c->Advice, c->Advice};
    return ConvExprNode(v, other);
  }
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
