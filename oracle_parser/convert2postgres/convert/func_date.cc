// Date and time handlers: TRUNC and ROUND of dates, intervals, the current
// time, TO_DATE and the calls of the helper schema.
#include <charconv>
#include <cstdint>
#include <string>

#include "common/ast/hooks.h"
#include "common/cistr.h"
#include "common/convert/func_call.h"
#include "common/convert/literals.h"
#include "common/textutil/utf8.h"
#include "common/valueop/value_expr.h"
#include "oracle_parser/convert2postgres/convert/func_handlers.h"

namespace quorin::oracle_parser::convert2postgres::convert {

namespace {

namespace valueop = common::valueop;
using common::convert::FuncArgCount;
using common::convert::FuncParams;

// Bytes outside a-z pass through unchanged, so multi-byte UTF-8 text in a format survives. Format
// and unit names are compared in this upper-cased form, which is how 'yyyy' and 'Yyyy' both match
// "YYYY".
std::string upperAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

bool oneOf(std::string_view s, std::initializer_list<std::string_view> names) {
  for (std::string_view n : names) {
    if (s == n) return true;
  }
  return false;
}

// Whether x is date_trunc('SECOND', y), the current time as a DATE.
bool isWholeSeconds(const core::ExprNode* x) {
  // Tests a converted node, not an Oracle one, for exactly the shape wholeSeconds builds: two
  // arguments, the unit first, spelled in capitals. A change to either function has to be made in
  // both.
  auto* f = core::dyn_cast<pg::FuncCallExpr>(x);
  if (f == nullptr || f->FnName.L != "date_trunc" || f->Args.size() != 2) return false;
  const std::string_view* unit = StringLiteralText(f->Args[0]);
  return unit != nullptr && *unit == "SECOND";
}

// The whole seconds of the current time now, as Oracle's DATE holds it.
core::ExprNode* wholeSeconds(FuncConverterVisitor& v, core::ExprNode* now) {
  // The unit goes first and the time second: isWholeSeconds reads the unit from Args[0], and
  // dateTrunc takes the inner time from Args[1].
  pg::FuncCallExpr* call = NewPgCall(v, "date_trunc");
  call->Args.push_back(v.A(), common::convert::NewStringLiteral(v.A(), "SECOND"));
  call->Args.push_back(v.A(), now);
  return call;
}

// date_trunc(unit, x); every unit here holds whole seconds, so x's own
// truncation to them is left out.
pg::FuncCallExpr* dateTrunc(FuncConverterVisitor& v, const pg::FuncCallExpr* like,
                            std::string_view unit, core::ExprNode* x) {
  // TRUNC(SYSDATE) so becomes date_trunc('DAY', statement_timestamp()) instead of two nested
  // calls. Only the outermost node is looked at; in a ROUND, x is already a sum with an interval,
  // so the inner call stays.
  if (isWholeSeconds(x)) x = static_cast<pg::FuncCallExpr*>(x)->Args[1];
  // A fresh node is built, and like gives only its kind and schema. Its name and arguments are not
  // read, so callers can pass the converted TRUNC or ROUND call and take x out of it.
  auto* call = v.A().New<pg::FuncCallExpr>();
  call->Tp = like->Tp;
  call->Schema = like->Schema;
  call->FnName = common::CIStr{"date_trunc", "date_trunc"};
  call->Args.push_back(v.A(), common::convert::NewStringLiteral(v.A(), unit));
  call->Args.push_back(v.A(), x);
  return call;
}

// trunc(x[, y]) or round(x[, y]): the source's kind and schema, the
// converted arguments.
Result<pg::FuncCallExpr*> numberCall(FuncConverterVisitor& v, oracle::FuncCallExpr* in,
                                     std::string_view name) {
  return common::convert::Renamed(PgCallCopy(v, in), name);
}

// The number of digits of a number's TRUNC or ROUND (x, the converted
// source) as PostgreSQL's integer: Oracle truncates a fraction. An integer
// literal and NULL stay.
core::ExprNode* integerScale(FuncConverterVisitor& v, const core::ExprNode* source,
                             core::ExprNode* x) {
  // A negative literal is a minus applied to a positive one, as in TRUNC(n, -2). The sign is taken
  // off for the test alone; the x returned below still has it.
  if (auto* u = core::dyn_cast<oracle::UnaryOperationExpr>(source);
      u != nullptr && u->Op == oracle_op::Minus) {
    source = u->V;
  }
  // The source is tested rather than x, because the question is what the Oracle text said. For
  // TRUNC(n, 2) the 2 is returned as converted, while a column or a literal such as 1.5 goes on to
  // the truncating cast.
  if (auto* lit = core::dyn_cast<valueop::ValueExpr>(source);
      lit != nullptr && (lit->IsNull() || lit->datum.Kind() == valueop::KindInt64)) {
    return x;
  }
  return PgTruncatedTo(v, x, kPgInt);
}

// The TRUNC of a date by an upper-cased format; null for a format without
// a rule here.
core::ExprNode* truncDate(FuncConverterVisitor& v, const pg::FuncCallExpr* like,
                          std::string_view fmt, core::ExprNode* x) {
  // fmt must already be in capitals, as the names are matched exactly. The formats from here down
  // to MI are converted whatever TargetRulesApply says; those after its test depend on it.
  if (oneOf(fmt, {"Y", "YY", "YYY", "YYYY", "YEAR", "SYEAR", "SYYYY"})) {
    return dateTrunc(v, like, "YEAR", x);
  }
  if (fmt == "Q") return dateTrunc(v, like, "QUARTER", x);
  if (oneOf(fmt, {"MONTH", "MON", "MM", "RM"})) return dateTrunc(v, like, "MONTH", x);
  if (oneOf(fmt, {"DDD", "DD", "J"})) return dateTrunc(v, like, "DAY", x);
  if (oneOf(fmt, {"HH", "HH12", "HH24"})) return dateTrunc(v, like, "HOUR", x);
  if (fmt == "MI") return dateTrunc(v, like, "MINUTE", x);
  // Week and century formats read as Oracle text only.
  if (!v.Source().TargetRulesApply) return nullptr;
  if (oneOf(fmt, {"DAY", "DY", "D"})) {
    // Weeks start on Sunday: the day after is truncated to its Monday.
    auto* week =
        dateTrunc(v, like, "WEEK", NewPgBinary(v, pgop::Plus, x, NewPgInterval(v, 1, "DAY")));
    // Takes back the day added before truncation. Wednesday the 15th plus a day is Thursday the
    // 16th, its week starts on Monday the 13th, and a day less is Sunday the 12th. A Sunday gives
    // itself: the 12th moves to Monday the 13th and back to the 12th.
    return NewPgBinary(v, pgop::Minus, week, NewPgInterval(v, 1, "DAY"));
  }
  if (oneOf(fmt, {"CC", "SCC"})) return dateTrunc(v, like, "CENTURY", x);
  // The ISO week starts on Monday, as date_trunc's WEEK does, so it needs no shift by a day.
  if (fmt == "IW") return dateTrunc(v, like, "WEEK", x);
  // Null is not an error here: truncOrRound turns it into the message that names the format.
  return nullptr;
}

// The ROUND of a date by an upper-cased format; null for a format without
// a rule.
core::ExprNode* roundDate(FuncConverterVisitor& v, const pg::FuncCallExpr* like,
                          std::string_view fmt, core::ExprNode* x) {
  // Adds an interval to x. Rounding is done as a shift by half a unit followed by a truncation,
  // which works directly for the year, day, hour and minute; quarter and month have their own
  // steps below.
  auto plus = [&](int64_t n, std::string_view unit) {
    return NewPgBinary(v, pgop::Plus, x, NewPgInterval(v, n, unit));
  };
  if (oneOf(fmt, {"Y", "YY", "YYY", "YYYY", "YEAR", "SYEAR", "SYYYY"})) {
    // The turning point is 1 July: 30 June plus 6 months is 30 December and truncates to this
    // year, while 1 July plus 6 months is 1 January of the next.
    return dateTrunc(v, like, "YEAR", plus(6, "MONTH"));
  }
  if (fmt == "Q") {
    // Up from the 16th of the quarter's second month.
    auto* back =
        NewPgBinary(v, pgop::Minus, NewPgBinary(v, pgop::Minus, x, NewPgInterval(v, 1, "MONTH")),
                    NewPgInterval(v, 15, "DAY"));
    // The shift went backwards, so a whole quarter is added after truncation. 16 May goes back to
    // 1 April, whose quarter starts on 1 April, and 3 months more give 1 July. 15 May goes back to
    // 31 March, whose quarter starts on 1 January, and the result is 1 April.
    return NewPgBinary(v, pgop::Plus, dateTrunc(v, like, "QUARTER", back),
                       NewPgInterval(v, 3, "MONTH"));
  }
  if (oneOf(fmt, {"MONTH", "MON", "MM", "RM"})) {
    // Up from the 16th.
    auto* back = NewPgBinary(v, pgop::Minus, x, NewPgInterval(v, 15, "DAY"));
    // 16 January less 15 days is 1 January, and a month more gives 1 February; 15 January falls
    // back to 31 December and ends at 1 January. Adding 15 days before truncation would not do,
    // since months differ in length: 16 January would only reach the 31st and stay in January.
    return NewPgBinary(v, pgop::Plus, dateTrunc(v, like, "MONTH", back),
                       NewPgInterval(v, 1, "MONTH"));
  }
  // Noon is the turning point: 11:59:59 stays on its day and 12:00:00 goes to the next. The hour
  // and minute below turn at 30 minutes and 30 seconds in the same way.
  if (oneOf(fmt, {"DDD", "DD", "J"})) return dateTrunc(v, like, "DAY", plus(12, "HOUR"));
  if (oneOf(fmt, {"HH", "HH12", "HH24"})) return dateTrunc(v, like, "HOUR", plus(30, "MINUTE"));
  if (fmt == "MI") return dateTrunc(v, like, "MINUTE", plus(30, "SECOND"));
  // The week and century formats that truncDate knows end up here as well, so ROUND by 'DAY', 'IW'
  // or 'CC' is refused by the caller.
  return nullptr;
}

// TRUNC and ROUND: of a number they stay calls; of a date (a text format,
// or one argument that is a date call) they become date_trunc; of one
// argument of no known type the helper's overloads truncate or round a
// date to its day and a number to an integer.
Result<core::ExprNode*> truncOrRound(FuncConverterVisitor& v, core::ExprNode* e, bool round) {
  auto* in = core::dyn_cast<oracle::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  std::string_view name = round ? "round" : "trunc";
  // The order of the cases matters. One-argument date calls are taken first, then single arguments
  // of unknown type, and what remains with one argument is a number, a bind variable or a
  // variable, which stays a plain call.
  if (in->Args.size() == 1 && IsDateCall(in->Args[0])) {
    // The call serves here only as a source of the converted argument and of the kind and schema;
    // dateTrunc builds its own node, so the name trunc or round is not used.
    QUORIN_TRY(pg::FuncCallExpr * call, numberCall(v, in, name));
    core::ExprNode* x = call->Args[0];
    // Half a day is added before truncating to the day, the same rule roundDate applies for 'DD'.
    if (round) x = NewPgBinary(v, pgop::Plus, x, NewPgInterval(v, 12, "HOUR"));
    return dateTrunc(v, call, "DAY", x);
  }
  // A bind variable keeps the call, which reads it as a number.
  if (in->Args.size() == 1 && !IsNumberValue(in->Args[0]) &&
      !core::isa<valueop::ParamMarkerExpr>(in->Args[0]) &&
      !core::isa<oracle::VariableExpr>(in->Args[0])) {
    QUORIN_TRY(core::ExprNode * x, ConvExprNode(v, in->Args[0]));
    pg::FuncCallExpr* call = NewPgHelperCall(v, name);
    call->Args.push_back(v.A(), x);
    return call;
  }
  // Takes single numbers, bind variables and variables, and also calls with no argument or more
  // than two.
  if (in->Args.size() != 2) return PgCommonHandler(v, e);
  QUORIN_TRY(pg::FuncCallExpr * call, numberCall(v, in, name));
  // A text literal as second argument is what marks the call as a date's. Without one, the
  // argument is taken as a number of digits, unless the first argument is known to be a date.
  const std::string_view* fmt = StringLiteralText(in->Args[1]);
  // PostgreSQL's trunc and round take a number and a number of digits; a
  // date's format known only when the statement runs has no counterpart.
  if (fmt == nullptr && IsDateValue(in->Args[0])) {
    return std::unexpected(
        NotSupport(std::string(round ? "ROUND" : "TRUNC")
                       .append(" 日期时格式参数仅支持文本常量，建议：写出格式，如 ")
                       .append(round ? "ROUND" : "TRUNC")
                       .append("(d, 'MM')")));
  }
  if (fmt == nullptr) {
    // Both forms of the argument are passed: the Oracle one decides whether a cast is needed, the
    // converted one is what gets cast.
    call->Args[1] = integerScale(v, in->Args[1], call->Args[1]);
    return call;
  }
  // Held in a local because truncDate and roundDate take a view of it. They only compare that view
  // and put their own unit names in the tree, so it need not live longer than this function.
  std::string upper = upperAscii(*fmt);
  core::ExprNode* out =
      round ? roundDate(v, call, upper, call->Args[0]) : truncDate(v, call, upper, call->Args[0]);
  // The message quotes *fmt, the format as the user spelled it, not the upper-cased copy.
  if (out == nullptr) {
    return std::unexpected(
        NotSupport(std::string(round ? "ROUND" : "TRUNC").append(" 函数的参数 ").append(*fmt)));
  }
  return out;
}

Result<core::ExprNode*> PgTruncHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  return truncOrRound(v, e, false);
}

Result<core::ExprNode*> PgRoundHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  return truncOrRound(v, e, true);
}

// NUMTODSINTERVAL(n, unit): n times one unit, which keeps a fraction of any
// unit (make_interval takes whole days, hours and minutes).
Result<core::ExprNode*> PgNumToDsIntervalHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* in = core::dyn_cast<oracle::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  if (in->Args.size() != 2) return PgCommonHandler(v, e);
  std::string_view name = in->FnName.L;
  auto* unit = core::dyn_cast<valueop::ValueExpr>(in->Args[1]);
  // A unit that is not a literal, or is NULL, is a parameter error, since the interval's unit has
  // to be written into the result. An unsupported literal gets the other message below.
  if (unit == nullptr || unit->IsNull()) {
    return std::unexpected(
        FuncParams(std::string("函数 ").append(name).append(" 的参数args[1]应该是 string")));
  }
  // A literal that is not text, such as a number, gives an empty string here, matches no unit and
  // is refused with the unknown names.
  const std::string_view* text = StringLiteralText(unit);
  std::string upper = text == nullptr ? std::string() : upperAscii(*text);
  std::string_view unitName;
  // unitName is set to the matching literal of this list, which lives as long as the program, and
  // not to a view of the local upper.
  for (std::string_view u : {"DAY", "HOUR", "MINUTE", "SECOND"}) {
    if (upper == u) unitName = u;
  }
  if (unitName.empty()) {
    return std::unexpected(
        NotSupport(std::string("函数 ").append(name).append(" 的第二个参数（args[1]）")));
  }
  QUORIN_TRY(core::ExprNode * n, ConvExprNode(v, in->Args[0]));
  // The amount may be any expression. NUMTODSINTERVAL(1.5, 'HOUR') becomes 1.5 times an interval
  // of 1 HOUR, which is 90 minutes.
  return NewPgBinary(v, pgop::Mul, n, NewPgInterval(v, 1, unitName));
}

// NUMTOYMINTERVAL(n, 'YEAR' | 'MONTH') of an integer literal: make_interval
// with n years or months. Other numbers are refused: Oracle's year-month
// interval keeps no fraction of a month, PostgreSQL's keeps days.
Result<core::ExprNode*> PgNumToYmIntervalHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* in = core::dyn_cast<oracle::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  std::string_view name = in->FnName.L;
  if (in->Args.size() != 2) return std::unexpected(FuncArgCount(name, " 的参数数量应该是 2"));
  auto* unit = core::dyn_cast<valueop::ValueExpr>(in->Args[1]);
  const std::string_view* text = unit == nullptr ? nullptr : StringLiteralText(unit);
  // Stays empty when the unit is no text literal, so every wrong kind of second argument falls
  // through to the one refusal below.
  std::string lower = text == nullptr ? std::string() : std::string(common::LowerIn(v.A(), *text));
  // pos is the position of the amount among make_interval's arguments, where years come first and
  // months second; -1 marks an unknown unit.
  int pos = lower == "year" ? 0 : lower == "month" ? 1 : -1;
  if (pos < 0) {
    return std::unexpected(
        NotSupport(std::string("函数 ").append(name).append(" 的第二个参数（args[1]）")));
  }
  core::ExprNode* n = in->Args[0];
  // Looks through a minus sign to reach the literal. Only the checks use n; the amount converted
  // later is the whole argument, sign included.
  if (auto* u = core::dyn_cast<oracle::UnaryOperationExpr>(n);
      u != nullptr && u->Op == oracle_op::Minus) {
    n = u->V;
  }
  auto* lit = core::dyn_cast<valueop::ValueExpr>(n);
  if (lit == nullptr || lit->datum.Kind() != valueop::KindInt64) {
    return std::unexpected(NotSupport(std::string("函数 ").append(name).append(
        " 的第一个参数仅支持整数常量，建议：改用 ADD_MONTHS")));
  }
  // PostgreSQL's interval holds a 32-bit count of months.
  constexpr int64_t kMaxMonths = INT32_MAX;
  const int64_t count = lit->datum.GetInt64();
  // Years are limited by the months they make: 2147483647 / 12 is 178956970, so that many years
  // pass and one more is refused. For months the limit is 2147483647 itself.
  const int64_t most = pos == 0 ? kMaxMonths / 12 : kMaxMonths;
  // Both bounds are tested because the sign may have been stripped above or may be part of the
  // literal. The limit is the same on either side of zero.
  if (count > most || count < -most) {
    return std::unexpected(NotSupport(std::string("函数 ").append(name).append(
        " 的第一个参数超出目标间隔的范围，建议：改用 ADD_MONTHS")));
  }
  QUORIN_TRY(core::ExprNode * amount, ConvExprNode(v, in->Args[0]));
  auto* call = v.A().New<pg::FuncCallExpr>();
  call->Tp = pg::FuncCallExprTypeGeneric;
  call->FnName = common::CIStr{"make_interval", "make_interval"};
  // Fills the places before the amount with 0. NUMTOYMINTERVAL(5, 'MONTH') gives make_interval(0,
  // 5) and NUMTOYMINTERVAL(5, 'YEAR') gives make_interval(5).
  for (int i = 0; i <= pos; i++) {
    call->Args.push_back(v.A(), i == pos ? amount : common::convert::NewIntLiteral(v.A(), 0));
  }
  return call;
}

// Keeps the name and the converted argument and only moves the call into the configured schema.
// The arguments are converted before they are counted, so a failure inside one is reported ahead
// of a wrong count.
Result<core::ExprNode*> PgLastDayHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* in = core::dyn_cast<oracle::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  QUORIN_TRY(pg::FuncCallExpr * call, PgCallCopy(v, in));
  if (in->Args.size() != 1) {
    return std::unexpected(
        FuncParams(std::string("The number of").append(in->FnName.L).append(kPgOne.Suffix)));
  }
  call->Schema = ConfiguredSchema(v);
  return call;
}

// statement_timestamp() gives one value for the whole statement, as SYSDATE does. The wrapper
// drops the fraction of a second and is also the shape that lets TRUNC(SYSDATE) leave out the
// inner call.
Result<core::ExprNode*> PgSysdateHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  QUORIN_TRY(core::ExprNode * now, PgRenamedCopy(v, e, "statement_timestamp"));
  return wholeSeconds(v, now);
}

constexpr std::string_view kZeroOrOne = " 的参数数量应该是 0 or 1";

Result<core::ExprNode*> PgSystimeStampHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* in = core::dyn_cast<oracle::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  std::string_view name = in->FnName.L;
  if (in->Args.size() > 1) return std::unexpected(FuncArgCount(name, kZeroOrOne));
  if (in->Args.size() == 1) {
    auto* lit = core::dyn_cast<valueop::ValueExpr>(in->Args[0]);
    // The precision has to be an integer literal, because its range can only be checked here,
    // during conversion.
    if (lit == nullptr || lit->datum.Kind() != valueop::KindInt64) {
      return std::unexpected(FuncArgCount(name, " 函数的参数范围不支持"));
    }
    int64_t p = lit->datum.GetInt64();
    if (p < 0 || p > 9) return std::unexpected(FuncArgCount(name, " 的参数范围应该在 [0,9] 之间"));
  }
  QUORIN_TRY(pg::FuncCallExpr * call, PgCallCopy(v, in));
  call->FnName = common::CIStr{"statement_timestamp", "statement_timestamp"};
  // statement_timestamp takes no arguments, so the precision, once checked, is not passed on.
  call->Args.clear();
  return call;
}

// localtimestamp is the time in the session's time zone, as CURRENT_DATE is in Oracle, and has no
// zone of its own. Arguments are dropped, and the result is cut to whole seconds in the same form
// as SYSDATE's.
Result<core::ExprNode*> PgCurrentDateHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* in = core::dyn_cast<oracle::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  QUORIN_TRY(pg::FuncCallExpr * call, PgCallCopy(v, in));
  call->FnName = common::CIStr{"localtimestamp", "localtimestamp"};
  call->Args.clear();
  return wholeSeconds(v, call);
}

Result<core::ExprNode*> PgCurrentTimestampHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* in = core::dyn_cast<oracle::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  // At most one argument, the precision. One that is given stays as converted; only a missing one
  // is filled in below.
  if (in->Args.size() > 1) return std::unexpected(FuncArgCount(in->FnName.L, kZeroOrOne));
  QUORIN_TRY(pg::FuncCallExpr * call, PgCallCopy(v, in));
  // Oracle's default precision, 6, is PostgreSQL's greatest.
  if (call->Args.empty()) call->Args.push_back(v.A(), common::convert::NewIntLiteral(v.A(), 6));
  call->FnName.L = "CURRENT_TIMESTAMP";
  return call;
}

// The final step of every TO_DATE and of TO_TIMESTAMP with one argument, so a change to the cast
// reaches both.
Result<core::ExprNode*> castToTimestamp(FuncConverterVisitor& v, core::ExprNode* x) {
  return PgCastTo(v, x, kPgTimestamp, 0);
}

// Whether an NLS parameter text is NLS_DATE_LANGUAGE of English: the
// names PostgreSQL prints and reads without the TM prefix.
bool isEnglishDateLanguage(std::string_view p) {
  // Trims both ends of p in place. It is called again after each part is cut off, so blanks are
  // allowed around the name, the equals sign and the value: " nls_date_language = 'American' " is
  // accepted.
  auto skipBlanks = [&p] {
    while (!p.empty() && (p.front() == ' ' || p.front() == '\t')) p.remove_prefix(1);
    while (!p.empty() && (p.back() == ' ' || p.back() == '\t')) p.remove_suffix(1);
  };
  skipBlanks();
  constexpr std::string_view kName = "NLS_DATE_LANGUAGE";
  // The length is tested first so that a shorter text is refused before its prefix is compared.
  if (p.size() < kName.size() ||
      !common::textutil::EqualFoldASCII(p.substr(0, kName.size()), kName)) {
    return false;
  }
  p.remove_prefix(kName.size());
  skipBlanks();
  // The next character must be the equals sign, which also refuses a longer parameter name that
  // merely begins with this one.
  if (p.empty() || p.front() != '=') return false;
  p.remove_prefix(1);
  skipBlanks();
  // The language may be quoted.
  if (p.size() >= 2 && (p.front() == '\'' || p.front() == '"') && p.back() == p.front()) {
    p = p.substr(1, p.size() - 2);
  }
  // The whole rest has to be the language: a second NLS setting after it in the same text makes
  // the comparison fail, and the call is refused.
  return common::textutil::EqualFoldASCII(p, "ENGLISH") ||
         common::textutil::EqualFoldASCII(p, "AMERICAN");
}

Result<core::ExprNode*> PgToDateHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* in = core::dyn_cast<oracle::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  std::size_t n = in->Args.size();
  if (n < 1 || n > 3) {
    return std::unexpected(FuncArgCount(in->FnName.L, " 的参数数量应该是 1 or 2 or 3"));
  }
  if (n == 1) {
    // Without a format there is nothing to translate, and the value is simply cast.
    QUORIN_TRY(core::ExprNode * x, ConvExprNode(v, in->Args[0]));
    return castToTimestamp(v, x);
  }
  // Refuses a third argument other than English and otherwise drops it. It must run before the new
  // call is built, which takes over the first two arguments only.
  QUORIN_TRY(in, PgWithoutDateLanguage(v, in));
  // An Oracle node with unconverted arguments, because ConvFuncCallExpr does the conversion.
  // TO_DATE so gets its format treated as TO_TIMESTAMP's, and only the cast at the end is its own.
  auto* ts = v.A().New<oracle::FuncCallExpr>();
  ts->Tp = oracle::FuncCallExprTypeKeyword;
  ts->FnName = common::CIStr{"to_timestamp", "to_timestamp"};
  ts->Args.push_back(v.A(), in->Args[0]);
  ts->Args.push_back(v.A(), in->Args[1]);
  QUORIN_TRY(pg::FuncCallExpr * call, ConvFuncCallExpr(v, ts));
  return castToTimestamp(v, call);
}

// Whether an Oracle date format has a year of fewer than four digits or an
// RR year, whose century the target reads otherwise.
bool hasShortYear(std::string_view f) {
  // Words skipped as a whole: full years, ISO years, and day names whose Y is no year. Longer
  // words must stay ahead of their own beginnings: with IY before IYYY, the YY left over would
  // count as a short year.
  static constexpr std::string_view kWhole[] = {"SYYYY", "SYEAR", "YEAR", "Y,YYY", "YYYY",
                                                "IYYY",  "IYY",   "IY",   "DAY",   "DY"};
  auto at = [&](std::size_t i, std::string_view w) {
    // The subtraction cannot wrap, since the loop calls this only while i is below f.size().
    return f.size() - i >= w.size() && common::textutil::EqualFoldASCII(f.substr(i, w.size()), w);
  };
  for (std::size_t i = 0; i < f.size();) {
    // Text in double quotes is copied literally by a format, so a Y inside it is no year.
    if (f[i] == '"') {
      i = FormatQuoteEnd(f, i);
      continue;
    }
    std::size_t skip = 0;
    for (std::string_view w : kWhole) {
      if (at(i, w)) {
        skip = w.size();
        break;
      }
    }
    if (skip > 0) {
      i += skip;
      continue;
    }
    // The whole words are gone by now, so any Y left is the start of Y, YY or YYY. 'DD-MON-YY'
    // stops here at its first Y, 'YYYY-MM-DD' never does. RR matches RRRR too.
    if (at(i, "RR") || at(i, "Y")) return true;
    i++;
  }
  return false;
}

Result<core::ExprNode*> PgToTimestampHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* in = core::dyn_cast<oracle::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  QUORIN_TRY(in, PgWithoutDateLanguage(v, in));
  // PgCommonHandler below is given e, so e has to follow in to the call without its language
  // argument.
  e = in;
  if (in->Args.size() == 2) {
    const std::string_view* f = StringLiteralText(in->Args[1]);
    auto* lit = core::dyn_cast<valueop::ValueExpr>(in->Args[1]);
    // True for a text literal and for NULL; a number literal is not a format and counts as
    // unknown.
    bool literal = lit != nullptr && (f != nullptr || lit->IsNull());
    // Three cases go to the configured schema's function: a format not known until the statement
    // runs, one with a short or RR year, and one with an open fraction. 'DD-MON-RR' goes there,
    // while a plain 'YYYY-MM-DD' falls through to the common handler.
    if (!literal || (f != nullptr && (hasShortYear(*f) || HasOpenFraction(*f)))) {
      QUORIN_TRY(pg::FuncCallExpr * call, PgCallCopy(v, in));
      call->Tp = pg::FuncCallExprTypeGeneric;
      call->Schema = ConfiguredSchema(v);
      return call;
    }
  }
  if (in->Args.size() != 1) return PgCommonHandler(v, e);
  QUORIN_TRY(core::ExprNode * x, ConvExprNode(v, in->Args[0]));
  return castToTimestamp(v, x);
}

// TO_DSINTERVAL, TO_YMINTERVAL.
Result<core::ExprNode*> PgToIntervalHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* in = core::dyn_cast<oracle::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  // Needs one argument, as it reads Args[0] without a count of its own; the two rows for this
  // handler in kDateRows name kPgOne.
  QUORIN_TRY(core::ExprNode * x, ConvExprNode(v, in->Args[0]));
  return PgCastTo(v, x, kPgInterval);
}

Result<core::ExprNode*> PgIntervalExprHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* in = core::dyn_cast<oracle::IntervalFuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  bool yearMonth =
      in->UnitToLeft == oracle::TimeUnitYear && in->UnitToRight == oracle::TimeUnitMonth;
  bool daySecond =
      in->UnitToLeft == oracle::TimeUnitDay && in->UnitToRight == oracle::TimeUnitSecond;
  // Only YEAR TO MONTH and DAY TO SECOND pass; a literal of a single unit, such as one in DAY
  // alone, is refused.
  if (!yearMonth && !daySecond) return std::unexpected(NotSupport("其他间隔字面量"));
  auto* out = v.A().New<pg::IntervalFuncCallExpr>();
  out->FnName = common::CIStr{in->FnName.O, common::LowerIn(v.A(), in->FnName.O)};
  QUORIN_TRY(out->Args, ConvExprNode(v, in->Args));
  // The units are carried over by number, so the Oracle and PostgreSQL enums must give the same
  // unit the same value.
  out->UnitToLeft = static_cast<pg::TimeUnitType>(in->UnitToLeft);
  out->UnitToRight = static_cast<pg::TimeUnitType>(in->UnitToRight);
  if (daySecond && in->ArgsUnitToRight.size() == 1) {
    auto* p = core::dyn_cast<valueop::ValueExpr>(in->ArgsUnitToRight[0]);
    if (p != nullptr && p->datum.Kind() == valueop::KindInt64) {
      // PostgreSQL keeps at most 6 digits of a second, so SECOND(9) becomes 6 and SECOND(3) stays
      // 3. Without an integer literal the precision is left out.
      out->ArgsUnitToRight.push_back(
          v.A(), common::convert::NewIntLiteral(v.A(), std::min<int64_t>(p->datum.GetInt64(), 6)));
    }
  }
  return out;
}

Result<core::ExprNode*> PgExtractHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* in = core::dyn_cast<oracle::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  QUORIN_TRY(pg::FuncCallExpr * call, PgCallCopy(v, in));
  // EXTRACT needs FROM between its field and its source where an ordinary call has a comma, so the
  // converted parts move to a node that carries this word.
  auto* out = v.A().New<pg::DirectFuncCallExpr>();
  out->Tp = call->Tp;
  out->Schema = call->Schema;
  out->FnName = call->FnName;
  out->Args = call->Args;
  out->OpType = "FROM";
  return out;
}

// The amount of a date step: a literal integer, written as a number or as
// the text of one.
bool dateStepAmount(const core::ExprNode* e, int64_t& n) {
  auto* lit = core::dyn_cast<valueop::ValueExpr>(e);
  if (lit == nullptr) return false;
  if (lit->datum.Kind() == valueop::KindInt64) {
    n = lit->datum.GetInt64();
    return true;
  }
  // n means something only when true is returned. Text is accepted only if all of it is an
  // integer: " 12 " gives 12, while "5.5" and "12a" are refused.
  const std::string_view* text = StringLiteralText(lit);
  if (text == nullptr) return false;
  std::string_view s = *text;
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  // from_chars reads a minus sign but not a plus sign, so the plus is removed first.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
  // A number too large for 64 bits fails through ec; a number followed by other characters fails
  // because end stops short.
  return ec == std::errc() && end == s.data() + s.size() && !s.empty();
}

// DATE_ADD(d, amount, unit) and DATE_SUB: d +|- interval 'amount UNIT'.
Result<core::ExprNode*> dateStep(FuncConverterVisitor& v, core::ExprNode* e, pgop::Op op) {
  auto* in = core::dyn_cast<oracle::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  int64_t n = 0;
  // unit is set only for a call of three arguments with a time unit in third place. In the other
  // cases unitName is empty, and the test below stops before it reads Args[1].
  auto* unit = in->Args.size() == 3 ? core::dyn_cast<oracle::TimeUnitExpr>(in->Args[2]) : nullptr;
  std::string_view unitName =
      unit == nullptr ? std::string_view() : pg::String(static_cast<pg::TimeUnitType>(unit->Unit));
  if (unitName.empty() || !dateStepAmount(in->Args[1], n)) {
    return std::unexpected(FuncArgCount(
        in->FnName.L, " 的参数应该是日期、整数的数量和时间单位，建议：数量改写为整数"));
  }
  QUORIN_TRY(pg::FuncCallExpr * call, PgCallCopy(v, in));
  // The sign of the amount stays in the interval: DATE_ADD(d, -3, DAY) becomes d plus an interval
  // of -3 DAY, and DATE_SUB(d, '2', DAY) becomes d minus one of 2 DAY.
  return NewPgBinary(v, op, call->Args[0], NewPgInterval(v, n, unitName));
}

Result<core::ExprNode*> PgAddIntervalHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  return dateStep(v, e, pgop::Plus);
}

Result<core::ExprNode*> PgSubIntervalHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  return dateStep(v, e, pgop::Minus);
}

// The names are in lower case. A third field names the number of arguments for handlers that serve
// several functions; rows without it leave any such check to the handler.
constexpr FuncHandlerRow kDateRows[] = {
    {"trunc", PgTruncHandler},
    {"round", PgRoundHandler},
    {"numtodsinterval", PgNumToDsIntervalHandler},
    {"numtoyminterval", PgNumToYmIntervalHandler},
    // quorin.ADD_MONTHS keeps Oracle's month ends.
    {"add_months", PgHelperSchemaHandler, &kPgTwo},
    {"last_day", PgLastDayHandler},
    {"next_day", PgHelperSchemaHandler, &kPgTwo},
    {"months_between", PgHelperSchemaHandler, &kPgTwo},
    {"sysdate", PgSysdateHandler},
    {"systimestamp", PgSystimeStampHandler},
    {"current_date", PgCurrentDateHandler},
    {"current_timestamp", PgCurrentTimestampHandler},
    {"to_date", PgToDateHandler},
    {"to_timestamp", PgToTimestampHandler},
    {"to_dsinterval", PgToIntervalHandler, &kPgOne},
    {"to_yminterval", PgToIntervalHandler, &kPgOne},
    {"interval", PgIntervalExprHandler},
    {"extract", PgExtractHandler},
    {"date_add", PgAddIntervalHandler},
    {"date_sub", PgSubIntervalHandler},
};

}  // namespace

Result<oracle::FuncCallExpr*> PgWithoutDateLanguage(FuncConverterVisitor& v,
                                                    oracle::FuncCallExpr* in) {
  // Calls with any other number of arguments come back unchanged, as the same node, so callers
  // must still check the count themselves.
  if (in->Args.size() != 3) return in;
  const std::string_view* p = StringLiteralText(in->Args[2]);
  if (p == nullptr || !isEnglishDateLanguage(*p)) {
    return std::unexpected(NotSupport(
        upperAscii(in->FnName.L)
            .append(
                " 的 NLS 参数仅支持 NLS_DATE_LANGUAGE=ENGLISH 或 AMERICAN，建议：去掉第三个参数，"
                "其他语言的月份与星期名称在目标库设置 lc_time 后用 TM 前缀的格式处理")));
  }
  // The copy starts with an empty argument list and takes the first two, so the source call keeps
  // its three. The argument nodes themselves are shared, not copied.
  auto* out = v.A().New<oracle::FuncCallExpr>(*in);
  out->Args = {};
  out->Args.push_back(v.A(), in->Args[0]);
  out->Args.push_back(v.A(), in->Args[1]);
  return out;
}

// The span points into the constant table, which lasts as long as the program, so callers may keep
// it.
std::span<const FuncHandlerRow> PgDateFuncRows() { return kDateRows; }

}  // namespace quorin::oracle_parser::convert2postgres::convert
