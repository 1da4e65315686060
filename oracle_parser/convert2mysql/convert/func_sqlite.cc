// SQLite's own function table (SQLite has none of the MySQL family's
// date, string and support functions) and the check that a statement
// converted for it calls only functions SQLite has.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/ast/chain_stack.h"
#include "common/ast/trees.h"
#include "common/config/config.h"
#include "common/constant/db_type.h"
#include "common/convert/func_table.h"
#include "common/convert/literals.h"
#include "common/dbbase/type.h"
#include "common/session.h"
#include "common/valueop/datum.h"
#include "common/valueop/value_expr.h"
#include "family/to_mysql/rollup.h"
#include "oracle_parser/convert2mysql/convert/base.h"
#include "oracle_parser/convert2mysql/convert/func_handlers.h"

namespace quorin::oracle_parser::convert2mysql::convert {

namespace {
namespace valueop = common::valueop;
namespace dbbase = common::dbbase;

// The built-in functions of SQLite 3.40 (core, date and time, aggregate,
// window and math functions), sorted.
constexpr std::array<std::string_view, 83> kSqliteFunctions{{
    "abs",         "acos",       "acosh",        "asin",         "asinh",
    "atan",        "atan2",      "atanh",        "avg",          "ceil",
    "ceiling",     "char",       "coalesce",     "cos",          "cosh",
    "count",       "cume_dist",  "current_date", "current_time", "current_timestamp",
    "date",        "datetime",   "degrees",      "dense_rank",   "exp",
    "first_value", "floor",      "format",       "glob",         "group_concat",
    "hex",         "ifnull",     "iif",          "instr",        "julianday",
    "lag",         "last_value", "lead",         "length",       "like",
    "ln",          "log",        "log10",        "log2",         "lower",
    "ltrim",       "max",        "min",          "mod",          "nth_value",
    "ntile",       "nullif",     "percent_rank", "pi",           "pow",
    "power",       "printf",     "quote",        "radians",      "random",
    "randomblob",  "rank",       "replace",      "round",        "row_number",
    "rtrim",       "sign",       "sin",          "sinh",         "sqrt",
    "strftime",    "substr",     "substring",    "sum",          "tan",
    "tanh",        "time",       "total",        "trim",         "trunc",
    "typeof",      "unicode",    "upper",
}};

std::string upperOf(std::string_view s) {
  std::string out(s);
  for (char& ch : out) {
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 32);
  }
  return out;
}

std::string lowerOf(std::string_view s) {
  std::string out(s);
  for (char& ch : out) {
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch + 32);
  }
  return out;
}

// The Oracle call has no SQLite form that computes the same.
Error lacking(std::string_view oracleName) {
  return NotSupport(
      std::string("SQLite 没有与 Oracle 函数 ")
          .append(upperOf(oracleName))
          .append(" 含义相同的函数或写法,建议：改用 SQLite 已有的函数或表达式改写该调用."));
}

// The converted text names what SQLite cannot run.
Error sqliteLacks(std::string_view what) {
  return NotSupport(std::string("SQLite 不支持 ")
                        .append(what)
                        .append(",建议：改用 SQLite 已有的函数或表达式改写该部分."));
}

// ---- output builders ----

mysql_out::FuncCallExpr* call(Arena& a, std::string_view name,
                              std::initializer_list<core::ExprNode*> args) {
  auto* out = NewMyCall(a, name);
  out->Args.reserve(a, static_cast<uint32_t>(args.size()));
  for (core::ExprNode* x : args) out->Args.push_back(a, x);
  return out;
}

core::ExprNode* paren(Arena& a, core::ExprNode* e) {
  auto* p = a.New<mysql_out::ParenthesesExpr>();
  p->Expr = e;
  return p;
}

core::ExprNode* bin(Arena& a, mysql_op::Op op, core::ExprNode* l, core::ExprNode* r) {
  return NewMyBinary(a, op, l, r);
}

core::ExprNode* isNull(Arena& a, core::ExprNode* x) {
  auto* out = a.New<mysql_out::IsNullExpr>();
  out->Expr = x;
  return out;
}

// A literal (not a marker) of the value tree, or null.
valueop::ValueExpr* literalOf(core::ExprNode* e) {
  if (e == nullptr || core::isa<core::ParamMarkerExpr>(e)) return nullptr;
  return core::dyn_cast<valueop::ValueExpr>(e);
}

// An integer literal's value, a negative one written with its minus.
bool intValue(core::ExprNode* e, int64_t& out) {
  if (auto* u = core::dyn_cast<oracle::UnaryOperationExpr>(e);
      u != nullptr && u->Op == oracle_parser::opcode::Minus) {
    if (!intValue(u->V, out) || out == INT64_MIN) return false;
    out = -out;
    return true;
  }
  auto* lit = literalOf(e);
  if (lit == nullptr) return false;
  if (lit->datum.Kind() == valueop::KindInt64) {
    out = lit->datum.GetInt64();
    return true;
  }
  if (lit->datum.Kind() == valueop::KindUint64 && lit->datum.GetUint64() <= INT64_MAX) {
    out = static_cast<int64_t>(lit->datum.GetUint64());
    return true;
  }
  return false;
}

// A text literal (not NULL, not a marker).
bool textValue(core::ExprNode* e, std::string& out) {
  auto* lit = literalOf(e);
  if (lit == nullptr || lit->datum.Kind() != valueop::KindString) return false;
  out = lit->GetString();
  return true;
}

// "+n months" and the like: a modifier of SQLite's date functions.
core::ExprNode* modifier(FuncConverterVisitor& v, int64_t n, std::string_view unit) {
  std::string s = n < 0 ? "-" : "+";
  s.append(std::to_string(n < 0 ? -n : n)).append(" ").append(unit);
  return NewTextLit(v, s);
}

Status convArgs(FuncConverterVisitor& v, oracle::FuncCallExpr* in, core::ExprNode** out,
                std::size_t n) {
  for (std::size_t i = 0; i < n && i < in->Args.size(); ++i) {
    QUORIN_TRY(out[i], ConvExprNode(v, in->Args[i]));
  }
  return Status();
}

Status arity(oracle::FuncCallExpr* in, int min, int max) {
  if (in->Args.size() >= static_cast<std::size_t>(min) &&
      in->Args.size() <= static_cast<std::size_t>(max)) {
    return Status();
  }
  return NotSupport(std::string("函数 ")
                        .append(in->FnName.L)
                        .append(" 的参数数量不对,建议：请检查当前操作中传入的参数数量."));
}

// A handler over FuncCallExpr only; other nodes go to their default.
using CallFn = Result<core::ExprNode*> (*)(FuncConverterVisitor&, oracle::FuncCallExpr*);
template <CallFn fn>
Result<core::ExprNode*> onCall(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* in = core::dyn_cast<oracle::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  return fn(v, in);
}

// ---- dates: text 'YYYY-MM-DD HH:MM:SS', as SQLite's date functions write ----

// The current date and time of the server's clock.
Result<core::ExprNode*> now(FuncConverterVisitor& v, core::ExprNode*) {
  return call(v.A(), "datetime", {NewTextLit(v, "now"), NewTextLit(v, "localtime")});
}

// The current time with fractions of a second.
Result<core::ExprNode*> nowPrecise(FuncConverterVisitor& v, core::ExprNode*) {
  return call(
      v.A(), "strftime",
      {NewTextLit(v, "%Y-%m-%d %H:%M:%f"), NewTextLit(v, "now"), NewTextLit(v, "localtime")});
}

// DATE 'YYYY-MM-DD' and TIMESTAMP 'YYYY-MM-DD HH:MM:SS'.
Result<core::ExprNode*> dateLiteral(FuncConverterVisitor& v, oracle::FuncCallExpr* in) {
  std::string text;
  if (in->Args.size() != 1 || !textValue(in->Args[0], text) ||
      text.find('.') != std::string::npos) {
    return std::unexpected(sqliteLacks("带小数秒的日期时间常量"));
  }
  return call(v.A(), "datetime", {NewTextLit(v, text)});
}

// A date's text with the clock reading of d kept: day + ' ' || time(d).
core::ExprNode* withTimeOf(FuncConverterVisitor& v, core::ExprNode* day, core::ExprNode* d) {
  Arena& a = v.A();
  return bin(a, mysql_op::Pipes, bin(a, mysql_op::Pipes, day, NewTextLit(v, " ")),
             call(a, "time", {d}));
}

// The last day of d's month moved by n months.
core::ExprNode* lastDayOf(FuncConverterVisitor& v, core::ExprNode* d, int64_t months) {
  return call(v.A(), "date",
              {d, NewTextLit(v, "start of month"), modifier(v, months + 1, "months"),
               NewTextLit(v, "-1 days")});
}

Result<core::ExprNode*> lastDay(FuncConverterVisitor& v, oracle::FuncCallExpr* in) {
  QUORIN_PASS(arity(in, 1, 1));
  core::ExprNode* d = nullptr;
  QUORIN_PASS(convArgs(v, in, &d, 1));
  return withTimeOf(v, lastDayOf(v, d, 0), d);
}

// ADD_MONTHS(d, n): the last day of a month stays the last day, and a day the
// new month lacks becomes its last.
Result<core::ExprNode*> addMonths(FuncConverterVisitor& v, oracle::FuncCallExpr* in) {
  QUORIN_PASS(arity(in, 2, 2));
  int64_t n = 0;
  if (!intValue(in->Args[1], n) || n > 100000 || n < -100000)
    return std::unexpected(lacking("add_months"));
  Arena& a = v.A();
  core::ExprNode* d = nullptr;
  QUORIN_PASS(convArgs(v, in, &d, 1));
  core::ExprNode* monthEnd = bin(a, mysql_op::EQ, call(a, "date", {d}), lastDayOf(v, d, 0));
  auto dayOf = [&](core::ExprNode* x) { return call(a, "strftime", {NewTextLit(v, "%d"), x}); };
  core::ExprNode* pastEnd = bin(a, mysql_op::GT, dayOf(d), dayOf(lastDayOf(v, d, n)));
  core::ExprNode* toEnd = bin(a, mysql_op::LogicOr, monthEnd, pastEnd);
  return call(a, "iif",
              {toEnd, withTimeOf(v, lastDayOf(v, d, n), d),
               call(a, "datetime", {d, modifier(v, n, "months")})});
}

struct DateSpec {
  std::string_view Word;
  std::string_view Spec;
};
// The format words with an exact strftime specifier.
constexpr std::array<DateSpec, 8> kDateSpecs{{
    {"YYYY", "%Y"},
    {"SYYYY", "%Y"},
    {"MM", "%m"},
    {"DD", "%d"},
    {"DDD", "%j"},
    {"HH24", "%H"},
    {"MI", "%M"},
    {"SS", "%S"},
}};

std::string_view specOf(std::string_view token) {
  for (const DateSpec& s : kDateSpecs) {
    if (s.Word == token) return s.Spec;
  }
  return {};
}

bool plainPunct(std::string_view token) {
  if (token.size() != 1) return false;
  char c = token[0];
  return c == '-' || c == '/' || c == ':' || c == ' ' || c == ',' || c == '.' || c == ';';
}

// The strftime format of an Oracle format model; false where a word has no
// exact specifier.
bool strftimeFormat(std::string_view fmt, std::string& out) {
  for (const std::string& t : OracleDateFormatLex(fmt)) {
    std::string upper = upperOf(t);
    std::string_view spec = specOf(upper);
    if (!spec.empty()) {
      out.append(spec);
    } else if (plainPunct(t)) {
      out.append(t);
    } else {
      return false;
    }
  }
  return !out.empty();
}

// Reads text by an Oracle format model of the words above into
// 'YYYY-MM-DD HH:MM:SS'; false where the text does not fit the model.
bool parseByFormat(std::string_view text, std::string_view fmt, std::string& out) {
  int parts[6] = {0, 1, 1, 0, 0, 0};  // year month day hour minute second
  std::size_t at = 0;
  auto digits = [&](std::size_t max, int& value) {
    std::size_t start = at;
    value = 0;
    while (at < text.size() && at - start < max && text[at] >= '0' && text[at] <= '9') {
      value = value * 10 + (text[at] - '0');
      ++at;
    }
    return at > start;
  };
  for (const std::string& t : OracleDateFormatLex(fmt)) {
    std::string upper = upperOf(t);
    int* slot = nullptr;
    std::size_t width = 2;
    if (upper == "YYYY" || upper == "SYYYY") {
      slot = &parts[0];
      width = 4;
    } else if (upper == "MM") {
      slot = &parts[1];
    } else if (upper == "DD") {
      slot = &parts[2];
    } else if (upper == "HH24") {
      slot = &parts[3];
    } else if (upper == "MI") {
      slot = &parts[4];
    } else if (upper == "SS") {
      slot = &parts[5];
    }
    if (slot != nullptr) {
      if (!digits(width, *slot)) return false;
      continue;
    }
    if (!plainPunct(t) || at >= text.size() || text[at] != t[0]) return false;
    ++at;
  }
  if (at != text.size()) return false;
  static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int y = parts[0], m = parts[1], d = parts[2];
  bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  if (y < 1 || m < 1 || m > 12 || d < 1 || d > kDays[m - 1] || (m == 2 && d == 29 && !leap) ||
      parts[3] > 23 || parts[4] > 59 || parts[5] > 59) {
    return false;
  }
  char buf[96];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", y, m, d, parts[3], parts[4],
                parts[5]);
  out = buf;
  return true;
}

// TO_DATE and TO_TIMESTAMP: a literal read now; other text read by
// datetime() where the model is SQLite's own layout.
Result<core::ExprNode*> toDate(FuncConverterVisitor& v, oracle::FuncCallExpr* in) {
  QUORIN_PASS(arity(in, 2, 2));
  std::string fmt;
  if (!textValue(in->Args[1], fmt)) return std::unexpected(lacking(in->FnName.L));
  std::string text;
  std::string parsed;
  if (textValue(in->Args[0], text)) {
    if (!parseByFormat(text, fmt, parsed)) return std::unexpected(lacking(in->FnName.L));
    return call(v.A(), "datetime", {NewTextLit(v, parsed)});
  }
  std::string upper = upperOf(fmt);
  if (upper != "YYYY-MM-DD" && upper != "YYYY-MM-DD HH24:MI:SS") {
    return std::unexpected(lacking(in->FnName.L));
  }
  core::ExprNode* x = nullptr;
  QUORIN_PASS(convArgs(v, in, &x, 1));
  return call(v.A(), "datetime", {x});
}

// TO_CHAR of a date by a model strftime writes; of a number without a model
// its text.
Result<core::ExprNode*> toChar(FuncConverterVisitor& v, oracle::FuncCallExpr* in) {
  QUORIN_PASS(arity(in, 1, 2));
  Arena& a = v.A();
  core::ExprNode* x = nullptr;
  QUORIN_PASS(convArgs(v, in, &x, 1));
  if (in->Args.size() == 1) {
    if (IsDate(v, in->Args[0])) return std::unexpected(lacking("to_char"));
    QUORIN_TRY(core::ExprNode * binary, BinaryFloatingText(v, in->Args[0], x));
    if (binary != nullptr) return binary;
    // A text or a number of any type, as Oracle writes it.
    return NumberAsText(v, x);
  }
  std::string fmt;
  std::string spec;
  if (!textValue(in->Args[1], fmt) || KindOf(v, in->Args[0]) == ValueKind::Number ||
      !strftimeFormat(fmt, spec)) {
    return std::unexpected(lacking("to_char"));
  }
  return call(a, "strftime", {NewTextLit(v, spec), x});
}

// d + n days (fractions are times of day), n + d, d - n and d1 - d2, in
// days by julianday().
Result<core::ExprNode*> dayArithmetic(FuncConverterVisitor& v, bool plus, core::ExprNode* l,
                                      bool lDate, core::ExprNode* r, bool rDate) {
  Arena& a = v.A();
  if (lDate && rDate && !plus) {
    return paren(a, bin(a, mysql_op::Minus, call(a, "julianday", {l}), call(a, "julianday", {r})));
  }
  if (!lDate && !plus)
    return std::unexpected(NotSupport("不支持日期加减天数,建议：改用日期函数计算."));
  core::ExprNode* d = lDate ? l : r;
  core::ExprNode* n = lDate ? r : l;
  if (!core::isa<valueop::ValueExpr>(n) && !core::isa<core::ColumnNameExpr>(n)) n = paren(a, n);
  return call(a, "datetime",
              {bin(a, plus ? mysql_op::Plus : mysql_op::Minus, call(a, "julianday", {d}), n)});
}

// TRUNC and ROUND of a date to its day (TRUNC also to its month or year).
Result<core::ExprNode*> dateTruncRound(FuncConverterVisitor& v, oracle::FuncCallExpr* in,
                                       core::ExprNode* d, bool round) {
  std::string fmt = "DD";
  if (in->Args.size() == 2 && !textValue(in->Args[1], fmt))
    return std::unexpected(lacking(in->FnName.L));
  fmt = upperOf(fmt);
  Arena& a = v.A();
  if (fmt == "DD" || fmt == "DDD" || fmt == "J") {
    if (round) {
      return call(a, "datetime", {d, NewTextLit(v, "+12 hours"), NewTextLit(v, "start of day")});
    }
    return call(a, "datetime", {d, NewTextLit(v, "start of day")});
  }
  if (!round && (fmt == "MM" || fmt == "MON" || fmt == "MONTH")) {
    return call(a, "datetime", {d, NewTextLit(v, "start of month")});
  }
  if (!round && (fmt == "YYYY" || fmt == "YEAR" || fmt == "Y")) {
    return call(a, "datetime", {d, NewTextLit(v, "start of year")});
  }
  return std::unexpected(lacking(in->FnName.L));
}

// EXTRACT(YEAR | MONTH | DAY FROM d): the number strftime writes.
Result<core::ExprNode*> extract(FuncConverterVisitor& v, oracle::FuncCallExpr* in) {
  QUORIN_PASS(arity(in, 2, 2));
  auto* unit = core::dyn_cast<oracle::TimeUnitExpr>(in->Args[0]);
  std::string_view spec;
  if (unit != nullptr && unit->Unit == oracle::TimeUnitYear) spec = "%Y";
  if (unit != nullptr && unit->Unit == oracle::TimeUnitMonth) spec = "%m";
  if (unit != nullptr && unit->Unit == oracle::TimeUnitDay) spec = "%d";
  if (spec.empty()) return std::unexpected(lacking("extract"));
  QUORIN_TRY(core::ExprNode * d, ConvExprNode(v, in->Args[1]));
  return NewMyCast(v.A(), call(v.A(), "strftime", {NewTextLit(v, spec), d}), dbbase::TypeLonglong,
                   -1, -1);
}

// ---- numbers ----

// TRUNC(n[, k]): trunc() moved by k decimal places (k an integer literal).
Result<core::ExprNode*> numberTrunc(FuncConverterVisitor& v, oracle::FuncCallExpr* in,
                                    core::ExprNode* x) {
  Arena& a = v.A();
  int64_t k = 0;
  if (in->Args.size() == 2 && !intValue(in->Args[1], k)) return std::unexpected(lacking("trunc"));
  if (k == 0) return call(a, "trunc", {x});
  if (k > 18 || k < -18) return std::unexpected(lacking("trunc"));
  int64_t scale = 1;
  for (int64_t i = 0; i < (k < 0 ? -k : k); ++i) scale *= 10;
  core::ExprNode* s = NewIntLit(v, scale);
  if (k > 0) {
    return paren(a, bin(a, mysql_op::Div, call(a, "trunc", {bin(a, mysql_op::Mul, paren(a, x), s)}),
                        NewMyCast(a, s, dbbase::TypeDouble, -1, -1)));
  }
  return paren(a, bin(a, mysql_op::Mul, call(a, "trunc", {bin(a, mysql_op::Div, paren(a, x), s)}),
                      NewIntLit(v, scale)));
}

template <bool round>
Result<core::ExprNode*> truncRound(FuncConverterVisitor& v, oracle::FuncCallExpr* in) {
  QUORIN_PASS(arity(in, 1, 2));
  Arena& a = v.A();
  core::ExprNode* args[2] = {nullptr, nullptr};
  QUORIN_PASS(convArgs(v, in, args, in->Args.size()));
  ValueKind kind = KindOf(v, in->Args[0]);
  if (IsDate(v, in->Args[0])) return dateTruncRound(v, in, args[0], round);
  auto number = [&]() -> Result<core::ExprNode*> {
    if (round) {
      if (in->Args.size() == 1) return call(a, "round", {args[0]});
      // SQLite's round() reads a negative number of places as 0.
      int64_t k = 0;
      if (intValue(in->Args[1], k) && k < 0) {
        if (k < -18) return std::unexpected(lacking("round"));
        int64_t scale = 1;
        for (int64_t i = 0; i < -k; ++i) scale *= 10;
        return paren(a,
                     bin(a, mysql_op::Mul,
                         call(a, "round",
                              {bin(a, mysql_op::Div, paren(a, args[0]),
                                   NewMyCast(a, NewIntLit(v, scale), dbbase::TypeDouble, -1, -1))}),
                         NewIntLit(v, scale)));
      }
      if (!IsIntegerLiteral(in->Args[1])) return std::unexpected(lacking("round"));
      return call(a, "round", {args[0], args[1]});
    }
    return numberTrunc(v, in, args[0]);
  };
  std::string fmt;
  if (in->Args.size() == 2 && textValue(in->Args[1], fmt)) {
    return dateTruncRound(v, in, args[0], round);
  }
  if (kind == ValueKind::Number || in->Args.size() == 2) return number();
  // Of unknown type: SQLite holds a date as text and a number as a number.
  QUORIN_TRY(core::ExprNode * num, number());
  QUORIN_TRY(core::ExprNode * date, dateTruncRound(v, in, args[0], round));
  core::ExprNode* isText =
      bin(a, mysql_op::EQ, call(a, "typeof", {args[0]}), NewTextLit(v, "text"));
  return call(a, "iif", {isText, date, num});
}

// MOD(a, 0) is a.
Result<core::ExprNode*> modCall(FuncConverterVisitor& v, oracle::FuncCallExpr* in) {
  QUORIN_PASS(arity(in, 2, 2));
  Arena& a = v.A();
  core::ExprNode* args[2] = {nullptr, nullptr};
  QUORIN_PASS(convArgs(v, in, args, 2));
  int64_t k = 0;
  if (intValue(in->Args[1], k)) return k == 0 ? args[0] : call(a, "mod", {args[0], args[1]});
  return call(a, "iif",
              {bin(a, mysql_op::EQ, args[1], NewIntLit(v, 0)), args[0],
               call(a, "mod", {args[0], args[1]})});
}

Result<core::ExprNode*> nvl2(FuncConverterVisitor& v, oracle::FuncCallExpr* in) {
  QUORIN_PASS(arity(in, 3, 3));
  core::ExprNode* args[3] = {nullptr, nullptr, nullptr};
  QUORIN_PASS(convArgs(v, in, args, 3));
  // IS NOT NULL keeps the arguments in their order (a host binds markers by position).
  auto* notNull = static_cast<mysql_out::IsNullExpr*>(isNull(v.A(), args[0]));
  notNull->Not = true;
  return call(v.A(), "iif", {notNull, args[1], args[2]});
}

// ---- text ----

// SUBSTR with Oracle's positions: 0 is 1, a negative one counts from the
// end and before the start gives NULL, a length below 1 gives NULL.
Result<core::ExprNode*> substr(FuncConverterVisitor& v, oracle::FuncCallExpr* in) {
  QUORIN_PASS(arity(in, 2, 3));
  Arena& a = v.A();
  core::ExprNode* args[3] = {nullptr, nullptr, nullptr};
  QUORIN_PASS(convArgs(v, in, args, in->Args.size()));
  core::ExprNode* s = args[0];
  core::ExprNode* len = args[2];
  int64_t n = 0;
  if (len != nullptr) {
    if (intValue(in->Args[2], n)) {
      if (n < 1) return NewNullLit(v);
    } else {
      len = call(a, "max", {len, NewIntLit(v, 0)});
    }
  }
  auto sub = [&](core::ExprNode* p) {
    return len == nullptr ? call(a, "substr", {s, p}) : call(a, "substr", {s, p, len});
  };
  int64_t p = 0;
  if (intValue(in->Args[1], p)) {
    if (p >= 0) return sub(p == 0 ? NewIntLit(v, 1) : args[1]);
    core::ExprNode* fits = bin(a, mysql_op::GE, call(a, "length", {s}), NewIntLit(v, -p));
    return call(a, "iif", {fits, sub(args[1]), NewNullLit(v)});
  }
  core::ExprNode* pos = args[1];
  core::ExprNode* fits =
      bin(a, mysql_op::GE, bin(a, mysql_op::Plus, pos, call(a, "length", {s})), NewIntLit(v, 0));
  core::ExprNode* from =
      bin(a, mysql_op::Plus, pos, paren(a, bin(a, mysql_op::EQ, pos, NewIntLit(v, 0))));
  return call(a, "iif", {fits, sub(from), NewNullLit(v)});
}

// INSTR(s, t[, 1[, 1]]): the first occurrence from the start.
Result<core::ExprNode*> instr(FuncConverterVisitor& v, oracle::FuncCallExpr* in) {
  QUORIN_PASS(arity(in, 2, 4));
  for (std::size_t i = 2; i < in->Args.size(); ++i) {
    int64_t k = 0;
    if (!intValue(in->Args[i], k) || k != 1) return std::unexpected(lacking("instr"));
  }
  core::ExprNode* args[2] = {nullptr, nullptr};
  QUORIN_PASS(convArgs(v, in, args, 2));
  return call(v.A(), "instr", {args[0], args[1]});
}

// TRIM(s), TRIM(c FROM s), TRIM(LEADING|TRAILING|BOTH [c] FROM s), LTRIM and
// RTRIM of a set of characters.
Result<core::ExprNode*> trimCall(FuncConverterVisitor& v, oracle::FuncCallExpr* in) {
  QUORIN_PASS(arity(in, 1, 3));
  std::string_view name = in->FnName.L;
  std::string lower = lowerOf(name);
  core::ExprNode* args[2] = {nullptr, nullptr};
  QUORIN_PASS(convArgs(v, in, args, std::min<std::size_t>(in->Args.size(), 2)));
  std::string_view fn = lower == "ltrim" ? "ltrim" : lower == "rtrim" ? "rtrim" : "trim";
  if (in->Args.size() == 3) {
    if (lower != "trim") return std::unexpected(lacking(name));
    auto* d = core::dyn_cast<oracle::TrimDirectionExpr>(in->Args[2]);
    if (d == nullptr) return std::unexpected(lacking(name));
    if (d->Direction == oracle::TrimLeading) fn = "ltrim";
    if (d->Direction == oracle::TrimTrailing) fn = "rtrim";
  }
  if (args[1] == nullptr) return call(v.A(), fn, {args[0]});
  // trim(s, c) prints as trim(c FROM s), which SQLite does not read.
  if (fn == "trim")
    return call(v.A(), "ltrim", {call(v.A(), "rtrim", {args[0], args[1]}), args[1]});
  return call(v.A(), fn, {args[0], args[1]});
}

// LPAD and RPAD: the pad repeated to the missing length, or s cut to n.
template <bool left>
Result<core::ExprNode*> pad(FuncConverterVisitor& v, oracle::FuncCallExpr* in) {
  QUORIN_PASS(arity(in, 2, 3));
  Arena& a = v.A();
  core::ExprNode* args[3] = {nullptr, nullptr, nullptr};
  QUORIN_PASS(convArgs(v, in, args, in->Args.size()));
  core::ExprNode* s = args[0];
  core::ExprNode* n = args[1];
  core::ExprNode* p = args[2] != nullptr ? args[2] : NewTextLit(v, " ");
  core::ExprNode* marks = call(a, "printf", {NewTextLit(v, "%.*c"), n, NewTextLit(v, "x")});
  core::ExprNode* fill = call(a, "substr",
                              {call(a, "replace", {marks, NewTextLit(v, "x"), p}), NewIntLit(v, 1),
                               bin(a, mysql_op::Minus, n, call(a, "length", {s}))});
  core::ExprNode* padded =
      left ? bin(a, mysql_op::Pipes, fill, s) : bin(a, mysql_op::Pipes, s, fill);
  core::ExprNode* cut = call(a, "substr", {s, NewIntLit(v, 1), n});
  return call(a, "iif", {bin(a, mysql_op::LE, n, call(a, "length", {s})), cut, padded});
}

// ---- aggregates ----

Error listaggOrderRefused() {
  return NotSupport(
      "SQLite 的 group_concat 不能按 LISTAGG 的 WITHIN GROUP (ORDER BY ...) "
      "排序,建议：去掉排序要求后再转换.");
}

// LISTAGG: group_concat with the separator ('' when none). With an order,
// the group_concat keeps it as its ORDER BY until the query block is
// rewritten to feed it ordered rows (orderedConcatRows below).
Result<core::ExprNode*> listagg(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* g = core::dyn_cast<oracle::AggregateFuncExpr>(e);
  if (g == nullptr) return nullptr;
  if ((g->Spec != nullptr && !g->Spec->IsEmpty()) || g->Distinct || g->Args.empty() ||
      g->Args.size() > 2) {
    return std::unexpected(listaggOrderRefused());
  }
  Arena& a = v.A();
  if (g->Order != nullptr && !g->Order->Items.empty()) {
    QUORIN_TRY(mysql_out::AggregateFuncExpr * out, ConvAggregateFuncExpr(v, g));
    core::ExprNode* x = out->Args[0];
    // SQLite cannot write a binary floating value's text: refused.
    if (Result<core::ExprNode*> b = BinaryFloatingText(v, g->Args[0], x); !b) {
      return std::unexpected(b.error());
    }
    if (WritesNumberText(v, g->Args[0])) x = NumberAsText(v, x);
    core::ExprNode* sep = out->Args.size() == 2
                              ? call(a, "ifnull", {out->Args[1], NewTextLit(v, "")})
                              : NewTextLit(v, "");
    out->F = "group_concat";
    out->Args = {};
    out->Args.push_back(a, x);
    out->Args.push_back(a, sep);
    return out;
  }
  QUORIN_TRY(core::ExprNode * x, ConvExprNode(v, g->Args[0]));
  if (Result<core::ExprNode*> b = BinaryFloatingText(v, g->Args[0], x); !b) {
    return std::unexpected(b.error());
  }
  if (WritesNumberText(v, g->Args[0])) x = NumberAsText(v, x);
  core::ExprNode* sep = NewTextLit(v, "");
  if (g->Args.size() == 2) {
    QUORIN_TRY(sep, ConvExprNode(v, g->Args[1]));
    sep = call(a, "ifnull", {sep, NewTextLit(v, "")});
  }
  return call(a, "group_concat", {x, sep});
}

// An aggregate or window function SQLite runs as Oracle does.
Error windowDistinctRefused(std::string_view f) {
  return NotSupport(
      std::string("SQLite 的窗口函数不支持 DISTINCT（")
          .append(f)
          .append(" (DISTINCT ...) OVER）,建议：先在子查询中去重并计数，再与原表连接."));
}

Result<core::ExprNode*> nativeAggregate(FuncConverterVisitor& v, core::ExprNode* e) {
  if (auto* g = core::dyn_cast<oracle::AggregateFuncExpr>(e)) {
    // SQLite's window functions take no DISTINCT.
    if (g->Distinct && g->Spec != nullptr && !g->Spec->IsEmpty()) {
      return std::unexpected(windowDistinctRefused(g->F));
    }
    QUORIN_TRY(mysql_out::AggregateFuncExpr * out, ConvAggregateFuncExpr(v, g));
    return out;
  }
  if (auto* w = core::dyn_cast<oracle::WindowFuncExpr>(e)) {
    if (w->Distinct) return std::unexpected(windowDistinctRefused(w->F));
    QUORIN_TRY(mysql_out::WindowFuncExpr * out, ConvWindowFuncExpr(v, w));
    return out;
  }
  return nullptr;
}

// ASCII is the code of the first character (as Oracle's for ASCII text).
Result<core::ExprNode*> ascii(FuncConverterVisitor& v, oracle::FuncCallExpr* in) {
  QUORIN_PASS(arity(in, 1, 1));
  core::ExprNode* x = nullptr;
  QUORIN_PASS(convArgs(v, in, &x, 1));
  return call(v.A(), "unicode", {x});
}

Result<core::ExprNode*> same(FuncConverterVisitor& v, oracle::FuncCallExpr* in) {
  QUORIN_TRY(mysql_out::FuncCallExpr * out, CommonCopy(v, in));
  return out;
}

Result<core::ExprNode*> refused(FuncConverterVisitor&, core::ExprNode* e) {
  if (auto* c = core::dyn_cast<core::ColumnNameExpr>(e); c != nullptr && c->Name != nullptr) {
    // s.NEXTVAL is a sequence's, NEXTVAL alone a column; t.user is a column,
    // USER alone the session's user.
    const std::string_view n = c->Name->Name.L();
    const bool sequence = n == "nextval" || n == "currval";
    if (sequence == c->Name->Table.O().empty()) return nullptr;
    return std::unexpected(lacking(c->Name->Name.O()));
  }
  if (auto* f = core::dyn_cast<oracle::FuncCallExpr>(e))
    return std::unexpected(lacking(f->FnName.O));
  if (auto* g = core::dyn_cast<oracle::AggregateFuncExpr>(e)) return std::unexpected(lacking(g->F));
  if (auto* w = core::dyn_cast<oracle::WindowFuncExpr>(e)) return std::unexpected(lacking(w->F));
  return nullptr;
}

// Rows whose MySQL form SQLite runs as it is.
constexpr std::array<std::string_view, 12> kMysqlFormsKept{
    "nvl",       "decode", "replace", "least",    "greatest", "chr",
    "to_number", "bitand", "concat",  "sys_guid", "rowid",    "lnnvl"};

// The pseudo-columns and calls SQLite has nothing for (sequences, the
// session's user and time zones, the support schema's random numbers).
constexpr std::array<std::string_view, 6> kRefusedColumns{
    "nextval", "currval", "user", "uid", "sessiontimezone", "dbtimezone"};

const common::convert::FuncTable<FuncHandlerFn>& sqliteFuncList() {
  static const common::convert::FuncTable<FuncHandlerFn> table = [] {
    common::convert::FuncTable<FuncHandlerFn> t({
        FuncRow{"sysdate", now},
        FuncRow{"current_date", now},
        FuncRow{"systimestamp", nowPrecise},
        FuncRow{"current_timestamp", nowPrecise},
        FuncRow{"localtimestamp", nowPrecise},
        FuncRow{"'veza`.(dateliteral", onCall<dateLiteral>},
        FuncRow{"'veza`.(timestampliteral", onCall<dateLiteral>},
        FuncRow{"add_months", onCall<addMonths>},
        FuncRow{"last_day", onCall<lastDay>},
        FuncRow{"extract", onCall<extract>},
        FuncRow{"ascii", onCall<ascii>},
        FuncRow{"to_date", onCall<toDate>},
        FuncRow{"to_timestamp", onCall<toDate>},
        FuncRow{"to_char", onCall<toChar>},
        FuncRow{"trunc", onCall<truncRound<false>>},
        FuncRow{"round", onCall<truncRound<true>>},
        FuncRow{"mod", onCall<modCall>},
        FuncRow{"nvl2", onCall<nvl2>},
        FuncRow{"substr", onCall<substr>},
        FuncRow{"instr", onCall<instr>},
        FuncRow{"trim", onCall<trimCall>},
        FuncRow{"ltrim", onCall<trimCall>},
        FuncRow{"rtrim", onCall<trimCall>},
        FuncRow{"lpad", onCall<pad<true>>},
        FuncRow{"rpad", onCall<pad<false>>},
        FuncRow{"listagg", listagg},
    });
    static constexpr std::array<std::string_view, 14> kSame{
        "abs",   "ceil",  "floor", "exp",      "ln",     "sqrt",   "sign",
        "power", "upper", "lower", "coalesce", "nullif", "length", "log"};
    static std::array<FuncRow, kSame.size()> same{};
    for (std::size_t i = 0; i < kSame.size(); ++i)
      same[i] = FuncRow{kSame[i], onCall<convert::same>};
    t.Add(same);
    static constexpr std::array<std::string_view, 17> kNative{
        "count", "sum",          "avg",       "max",       "min",         "row_number",
        "rank",  "dense_rank",   "lag",       "lead",      "first_value", "last_value",
        "ntile", "percent_rank", "cume_dist", "nth_value", "total"};
    static std::array<FuncRow, kNative.size()> native{};
    for (std::size_t i = 0; i < kNative.size(); ++i)
      native[i] = FuncRow{kNative[i], nativeAggregate};
    t.Add(native);
    static std::array<FuncRow, kMysqlFormsKept.size()> kept{};
    for (std::size_t i = 0; i < kMysqlFormsKept.size(); ++i) {
      kept[i] = FuncRow{kMysqlFormsKept[i], MysqlFuncHandlerOf(kMysqlFormsKept[i])};
    }
    t.Add(kept);
    static std::array<FuncRow, kRefusedColumns.size()> no{};
    for (std::size_t i = 0; i < kRefusedColumns.size(); ++i)
      no[i] = FuncRow{kRefusedColumns[i], refused};
    t.Add(no);
    return t;
  }();
  return table;
}

bool isCurrentKeyword(std::string_view lower) {
  return lower == "current_date" || lower == "current_time" || lower == "current_timestamp";
}

// ---- LISTAGG's order ----

std::string printedIn(FuncConverterVisitor& v, core::Node* n) {
  std::string out;
  common::format::RestoreCtx ctx(common::format::DefaultRestoreFlags, &out, v.Target().Print,
                                 common::constant::ORACLE);
  if (!n->Restore(ctx).ok()) return std::string("\x01");
  return out;
}

// group_concat with an ORDER BY, which SQLite does not read, becomes
// group_concat(x, sep) over the block's rows in that order: FROM t WHERE w
// becomes FROM (SELECT * FROM t WHERE w ORDER BY ...) AS t. SQLite keeps the
// order of such a derived table for an aggregate of a block that reads
// nothing else, neither flattening it nor dropping its ORDER BY; under GROUP
// BY the groups are sorted again and the order no longer holds, so such a
// block is refused, as are one whose LIMIT would cut the ordered rows and
// one whose group_concats ask for different orders.
class OrderedConcatRows final : public core::Visitor {
 public:
  explicit OrderedConcatRows(FuncConverterVisitor& v) : v_(v) {}

  core::EnterResult Enter(core::Node* n) override {
    if (err_) return {n, true};
    if (auto* s = core::dyn_cast<mysql_out::SelectStmt>(n))
      blocks_.push_back(Block{.stmt = s, .order = nullptr, .orderText = {}, .mixed = false});
    return {n, false};
  }
  core::VisitResult Leave(core::Node* n) override {
    if (err_) return {n, false};
    if (auto* g = core::dyn_cast<mysql_out::AggregateFuncExpr>(n);
        g != nullptr && lowerOf(g->F) == "group_concat") {
      return concat(g);
    }
    if (auto* s = core::dyn_cast<mysql_out::SelectStmt>(n);
        s != nullptr && !blocks_.empty() && blocks_.back().stmt == s) {
      Block b = blocks_.back();
      blocks_.pop_back();
      if (b.order != nullptr && !rewrite(b)) {
        err_ = listaggOrderRefused();
        return {n, false};
      }
    }
    return {n, true};
  }
  const std::optional<Error>& Err() const { return err_; }

 private:
  struct Block {
    mysql_out::SelectStmt* stmt;
    mysql_out::OrderByClause* order = nullptr;
    std::string orderText;
    bool mixed = false;
  };

  core::VisitResult concat(mysql_out::AggregateFuncExpr* g) {
    Arena& a = v_.A();
    auto* out = NewMyCall(a, "group_concat");
    for (core::ExprNode* x : g->Args) out->Args.push_back(a, x);
    // A constant key orders nothing (ORDER BY NULL); a number would read
    // as a column's position in the derived table.
    core::List<mysql_out::ByItem*> keys;
    if (g->Order != nullptr) {
      for (mysql_out::ByItem* item : g->Order->Items) {
        if (!core::isa<valueop::ValueExpr>(item->Expr) &&
            !core::isa<mysql_out::PositionExpr>(item->Expr)) {
          keys.push_back(a, item);
        }
      }
    }
    if (keys.empty()) return {out, true};
    g->Order->Items = keys;
    if (blocks_.empty()) {
      err_ = listaggOrderRefused();
      return {g, false};
    }
    Block& b = blocks_.back();
    std::string text = printedIn(v_, g->Order);
    if (b.order == nullptr) {
      b.order = g->Order;
      b.orderText = std::move(text);
    } else if (text != b.orderText) {
      b.mixed = true;
    }
    return {out, true};
  }

  bool rewrite(const Block& b) {
    mysql_out::SelectStmt* s = b.stmt;
    if (b.mixed || s->GroupBy != nullptr || s->Limit != nullptr || s->From == nullptr) return false;
    mysql_out::Join* top = s->From->TableRefs;
    if (top == nullptr || top->Right != nullptr) return false;
    auto* ts = core::dyn_cast<mysql_out::TableSource>(top->Left);
    if (ts == nullptr) return false;
    common::CIStrPro alias = ts->AsName();
    if (!alias.NotBlank()) {
      auto* t = core::dyn_cast<core::TableName>(ts->Source);
      if (t == nullptr || !t->Name.NotBlank()) return false;
      alias = t->Name;
    }
    Arena& a = v_.A();
    mysql_out::SelectStmt* rows = NewSelectStar(a);
    rows->From = s->From;
    rows->Where = s->Where;
    rows->OrderBy = b.order;
    s->From = NewDerivedTableFrom(a, rows);
    static_cast<mysql_out::TableSource*>(s->From->TableRefs->Left)->SetAsName(a, alias);
    s->Where = nullptr;
    return true;
  }

  FuncConverterVisitor& v_;
  std::vector<Block> blocks_;
  std::optional<Error> err_;
};

// ---- the check of the converted statement ----

class SqliteCheck final : public core::Visitor {
 public:
  SqliteCheck(Arena& a, std::string_view supportSchema) : a_(a), schema_(supportSchema) {}

  core::EnterResult Enter(core::Node* n) override {
    if (err_) return {n, true};
    check(n);
    return {n, static_cast<bool>(err_)};
  }
  core::VisitResult Leave(core::Node* n) override { return {n, !err_}; }
  const std::optional<Error>& Err() const { return err_; }

 private:
  void fail(std::string what) {
    if (!err_) err_ = sqliteLacks(what);
  }
  void function(std::string_view name, std::string_view what) {
    std::string lower = lowerOf(name);
    if (!std::binary_search(kSqliteFunctions.begin(), kSqliteFunctions.end(), lower)) {
      fail(std::string(what).append(" ").append(name));
    }
  }
  void check(core::Node* n) {
    // A column default other than a literal is an expression in parentheses.
    if (auto* o = core::dyn_cast<mysql_out::ColumnOption>(n)) {
      if (o->Tp == mysql_out::ColumnOptionAutoIncrement) return fail("AUTO_INCREMENT");
      if (o->Tp == mysql_out::ColumnOptionComment) return fail("列的 COMMENT");
      if (o->Tp == mysql_out::ColumnOptionOnUpdate) return fail("列的 ON UPDATE");
      if (o->Tp == mysql_out::ColumnOptionDefaultValue && o->Expr != nullptr &&
          !core::isa<valueop::ValueExpr>(o->Expr) &&
          !core::isa<mysql_out::ParenthesesExpr>(o->Expr)) {
        o->Expr = paren(a_, o->Expr);
      }
      return;
    }
    // A table's keys: SQLite names them only after CONSTRAINT and has no
    // plain index in CREATE TABLE.
    if (auto* k = core::dyn_cast<mysql_out::Constraint>(n)) {
      switch (k->Tp) {
        case mysql_out::ConstraintPrimaryKey:
        case mysql_out::ConstraintUniq:
          k->Name = {};
          break;
        case mysql_out::ConstraintUniqKey:
        case mysql_out::ConstraintUniqIndex:
          k->Tp = mysql_out::ConstraintUniq;
          k->Name = {};
          break;
        case mysql_out::ConstraintKey:
        case mysql_out::ConstraintIndex:
        case mysql_out::ConstraintFulltext:
          fail("CREATE TABLE 中的 INDEX、KEY 与 FULLTEXT");
          break;
        default:
          break;
      }
      return;
    }
    if (auto* q = core::dyn_cast<mysql_out::SelectStmt>(n)) {
      if (q->LockInfo() != nullptr && q->LockInfo()->LockType != mysql_out::SelectLockNone) {
        fail("SELECT 的 FOR UPDATE 等锁定子句");
      }
      return;
    }
    // A join on the right of a join is in parentheses: SQLite does not read
    // a JOIN b JOIN c ON ... ON ....
    if (auto* j = core::dyn_cast<mysql_out::Join>(n);
        j != nullptr && j->Right != nullptr && core::isa<mysql_out::Join>(j->Right)) {
      j->UseParentheses = true;
    }
    if (auto* i = core::dyn_cast<mysql_out::InsertStmt>(n); i != nullptr && i->IgnoreErr) {
      return fail("INSERT IGNORE");
    }
    if (auto* u = core::dyn_cast<mysql_out::UpdateStmt>(n); u != nullptr && u->IgnoreErr) {
      return fail("UPDATE IGNORE");
    }
    if (auto* f = core::dyn_cast<mysql_out::FuncCallExpr>(n)) {
      if (f->Schema.NotBlank()) {
        fail(std::string("存储函数 ").append(f->Schema.O).append(".").append(f->FnName.O));
        return;
      }
      std::string lower = lowerOf(f->FnName.O);
      if (isCurrentKeyword(lower) && !f->RestoreFuncWithoutParentheses) {
        fail(std::string("函数 ").append(f->FnName.O).append("()"));
        return;
      }
      function(f->FnName.O, "函数");
      return;
    }
    if (auto* g = core::dyn_cast<mysql_out::AggregateFuncExpr>(n)) {
      if (lowerOf(g->F) == "group_concat") fail("group_concat 的 ORDER BY 与 SEPARATOR");
      function(g->F, "聚合函数");
      return;
    }
    if (auto* w = core::dyn_cast<mysql_out::WindowFuncExpr>(n)) {
      function(w->F, "窗口函数");
      return;
    }
    if (auto* c = core::dyn_cast<mysql_out::FuncCastExpr>(n)) {
      if (c->FunctionType != mysql_out::CastFunction) {
        fail("BINARY 与 CONVERT");
        return;
      }
      if (c->Tp != nullptr) {
        switch (c->Tp->GetType()) {
          case dbbase::TypeDate:
          case dbbase::TypeDatetime:
          case dbbase::TypeNewDate:
          case dbbase::TypeTimestamp:
          case dbbase::TypeDuration:
          case dbbase::TypeJSON:
            fail("CAST 为日期时间或 JSON 类型");
            return;
          default:
            break;
        }
        if (c->Tp->GetCharset() == "binary") fail("CAST 为 BINARY");
      }
      return;
    }
    if (core::isa<mysql_out::TimeUnitExpr>(n)) return fail("INTERVAL 与时间单位");
    if (core::isa<mysql_out::CompareSubqueryExpr>(n)) return fail("ALL/ANY/SOME 子查询比较");
    if (core::isa<mysql_out::PatternRegexpExpr>(n)) return fail("REGEXP");
    if (auto* b = core::dyn_cast<mysql_out::BinaryOperationExpr>(n)) {
      if (b->Op == mysql_op::NullEQ || b->Op == mysql_op::IntDiv || b->Op == mysql_op::LogicXor) {
        fail("运算符 <=>、DIV 与 XOR");
      }
      return;
    }
    if (auto* t = core::dyn_cast<core::TableName>(n)) {
      if (!schema_.empty() && lowerOf(t->Schema().O) == schema_) {
        fail(std::string("支持库 ").append(t->Schema().O).append(" 的表"));
      }
    }
  }

  Arena& a_;
  std::string schema_;
  std::optional<Error> err_;
};

}  // namespace

Result<core::ExprNode*> SqliteFuncConvHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  Arena& a = v.A();
  const auto& table = sqliteFuncList();
  if (auto* c = core::dyn_cast<core::ColumnNameExpr>(e)) {
    if (c->Name != nullptr && !c->Name->Name.Get().DoubleQuoted) {
      std::string_view key = c->Name->Name.L();
      bool random = (key == "value" || key == "random") &&
                    common::LowerIn(a, c->Name->Table.O()) == "dbms_random";
      if (random) return std::unexpected(lacking(std::string("dbms_random.").append(key)));
      if (const FuncRow* row = table.Find(key)) {
        QUORIN_TRY(core::ExprNode * out, row->Fn(v, e));
        if (out != nullptr) return out;
      }
    }
    QUORIN_TRY(core::ColumnNameExpr * out, ConvColumnNameExpr(v, c));
    return out;
  }
  if (core::isa<oracle::BinaryOperationExpr>(e)) return MysqlFuncConvHandler(v, e);
  std::string_view name;
  if (auto* f = core::dyn_cast<oracle::FuncCallExpr>(e)) {
    // SQLite has no stored functions.
    if (f->Schema.NotBlank()) {
      return std::unexpected(sqliteLacks(
          std::string("存储函数 ").append(f->Schema.O).append(".").append(f->FnName.O)));
    }
    name = f->FnName.O;
  } else if (auto* g = core::dyn_cast<oracle::AggregateFuncExpr>(e)) {
    name = g->F;
  } else if (auto* w = core::dyn_cast<oracle::WindowFuncExpr>(e)) {
    name = w->F;
  } else {
    return std::unexpected(UnsupportedExprType(e));
  }
  std::string_view lower = common::LowerIn(a, name);
  const FuncRow* row = table.Find(lower);
  if (row == nullptr) return std::unexpected(lacking(name));
  QUORIN_TRY(core::ExprNode * out, row->Fn(v, e));
  if (out == nullptr) return std::unexpected(lacking(name));
  // Text results that may be empty, which Oracle reads as NULL.
  static constexpr std::array<std::string_view, 9> kMayBeEmpty{
      "substr", "replace", "trim", "ltrim", "rtrim", "lpad", "rpad", "to_char", "concat"};
  if (core::isa<oracle::FuncCallExpr>(e) &&
      std::find(kMayBeEmpty.begin(), kMayBeEmpty.end(), lower) != kMayBeEmpty.end()) {
    auto* lit = core::dyn_cast<valueop::ValueExpr>(out);
    if (lit == nullptr || lit->datum.Kind() != valueop::KindNull) return EmptyAsNull(v, out);
  }
  return out;
}

Result<core::ExprNode*> SqliteDayArithmetic(FuncConverterVisitor& v, bool plus, core::ExprNode* l,
                                            bool lDate, core::ExprNode* r, bool rDate) {
  return dayArithmetic(v, plus, l, lDate, r, rDate);
}

namespace {

// Whether an operand of + or - may print more than once: no bind value
// (the host binds each once) and few levels, so the copies stay few.
bool repeatable(const core::ExprNode* e, int depth) {
  while (auto* p = core::dyn_cast<oracle::ParenthesesExpr>(e)) e = p->Expr;
  if (e == nullptr || depth > 1) return false;
  if (core::isa<core::ColumnNameExpr>(e) || core::isa<valueop::ValueExpr>(e)) return true;
  auto all = [depth](const auto& args) {
    for (const core::ExprNode* x : args) {
      if (!repeatable(x, depth + 1)) return false;
    }
    return true;
  };
  if (auto* b = core::dyn_cast<oracle::BinaryOperationExpr>(e)) {
    return repeatable(b->L, depth + 1) && repeatable(b->R, depth + 1);
  }
  if (auto* f = core::dyn_cast<oracle::FuncCallExpr>(e)) return all(f->Args);
  if (auto* g = core::dyn_cast<oracle::AggregateFuncExpr>(e)) return all(g->Args);
  if (auto* w = core::dyn_cast<oracle::WindowFuncExpr>(e)) return all(w->Args);
  return false;
}

}  // namespace

Result<core::ExprNode*> SqliteUnknownDayArithmetic(FuncConverterVisitor& v,
                                                   oracle::BinaryOperationExpr* e,
                                                   core::ExprNode* l, core::ExprNode* r) {
  const ValueKind lk = KindOf(v, e->L);
  const ValueKind rk = KindOf(v, e->R);
  const bool plus = e->Op == oracle_op::Plus;
  // Numbers, texts (Oracle reads them as numbers) and n - x keep the
  // operator.
  if ((lk == ValueKind::Number && rk == ValueKind::Number) || lk == ValueKind::Text ||
      rk == ValueKind::Text || (!plus && lk == ValueKind::Number) || !repeatable(e->L, 0) ||
      !repeatable(e->R, 0)) {
    return nullptr;
  }
  Arena& a = v.A();
  const mysql_op::Op op = plus ? mysql_op::Plus : mysql_op::Minus;
  // A date is text in SQLite's layout there; a number in a text (Oracle
  // adds '5' + 1 as numbers) has no such form.
  auto isDate = [&](core::ExprNode* x) {
    return call(a, "glob", {NewTextLit(v, "[0-9][0-9][0-9][0-9]-[0-9][0-9]-*"), x});
  };
  auto days = [&](core::ExprNode* d, core::ExprNode* n) {
    if (!core::isa<valueop::ValueExpr>(n) && !core::isa<core::ColumnNameExpr>(n)) n = paren(a, n);
    return call(a, "datetime", {bin(a, op, call(a, "julianday", {d}), n)});
  };
  core::ExprNode* plain = bin(a, op, l, r);
  core::ExprNode* otherwise = plain;
  if (rk != ValueKind::Number) {
    // The right operand a date: n + d is d + n, d1 - d2 the days between.
    core::ExprNode* dated = plus ? days(r, l)
                                 : paren(a, bin(a, mysql_op::Minus, call(a, "julianday", {l}),
                                                call(a, "julianday", {r})));
    if (plus) {
      otherwise = call(a, "iif", {isDate(r), dated, plain});
    } else {
      return lk == ValueKind::Number
                 ? plain
                 : call(a, "iif",
                        {isDate(l), call(a, "iif", {isDate(r), dated, days(l, r)}), plain});
    }
  }
  if (lk == ValueKind::Number) return otherwise;
  return call(a, "iif", {isDate(l), days(l, r), otherwise});
}

Status SqliteOnlyItsFunctions(FuncConverterVisitor& v, core::Node* out) {
  if (out == nullptr) return Status();
  OrderedConcatRows ordered(v);
  out->Accept(ordered);
  if (ordered.Err()) return *ordered.Err();
  std::string schema = lowerOf(common::ConfigOf(v.DbTxHandler)->Schema());
  SqliteCheck check(v.A(), schema);
  out->Accept(check);
  if (check.Err()) return *check.Err();
  return Status();
}

}  // namespace quorin::oracle_parser::convert2mysql::convert
