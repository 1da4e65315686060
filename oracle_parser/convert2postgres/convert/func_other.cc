// DECODE, NVL, bit and number functions, conversions, DBMS_RANDOM, MEDIAN,
// ROWID and sequences, and the calls that only check their argument count.
#include <algorithm>
#include <string>

#include "common/ast/hooks.h"
#include "common/cistr.h"
#include "common/convert/literals.h"
#include "common/textutil/utf8.h"
#include "common/valueop/datum.h"
#include "oracle_parser/convert2postgres/convert/func_handlers.h"

namespace quorin::oracle_parser::convert2postgres::convert {

namespace {

namespace valueop = common::valueop;
using common::convert::FuncArgCount;

// DECODE(x, s1, r1, ..., [d]) as a searched CASE over decode_eq(x, s),
// which compares in the search value's type and matches NULL with NULL. x
// is converted once and shared by every branch.
Result<core::ExprNode*> PgDecodeHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* in = core::dyn_cast<oracle::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  uint64_t before = v.PrintWeight;
  QUORIN_TRY(core::ExprNode * x, ConvExprNode(v, in->Args[0]));
  uint64_t xWeight = v.PrintWeight - before;
  auto* out = v.A().New<pg::CaseExpr>();
  std::size_t n = in->Args.size();
  // The results take the first one's type: after a text, Oracle's text.
  const std::string_view* first = n > 2 ? StringLiteralText(in->Args[2]) : nullptr;
  bool asText = first != nullptr && !first->empty();
  auto result = [&](core::ExprNode* r, bool later) {
    return asText && later ? PgOraText(v, r) : r;
  };
  for (std::size_t i = 1; i + 1 < n; i += 2) {
    if (i > 1) QUORIN_PASS(AddPrintWeight(v, xWeight));
    QUORIN_TRY(core::ExprNode * s, ConvExprNode(v, in->Args[i]));
    QUORIN_TRY(core::ExprNode * r, ConvExprNode(v, in->Args[i + 1]));
    r = result(r, i > 1);
    auto* eq = v.A().New<pg::FuncCallExpr>();
    eq->Tp = pg::FuncCallExprTypeGeneric;
    eq->Schema = ConfiguredSchema(v);
    eq->FnName = common::CIStr{"decode_eq", "decode_eq"};
    eq->Args.push_back(v.A(), x);
    eq->Args.push_back(v.A(), s);
    auto* w = v.A().New<pg::WhenClause>();
    w->Expr = eq;
    w->Result = r;
    out->WhenClauses.push_back(v.A(), w);
  }
  if (n % 2 == 0) {
    QUORIN_TRY(core::ExprNode * d, ConvExprNode(v, in->Args[n - 1]));
    out->ElseClause = result(d, true);
  }
  return out;
}

// An integer literal as a text literal of its digits: the target reads it in
// the type of the other operands, as Oracle converts to the first one's.
core::ExprNode* adaptableInteger(FuncConverterVisitor& v, core::ExprNode* x) {
  auto* lit = core::dyn_cast<valueop::ValueExpr>(x);
  if (lit == nullptr) return x;
  if (lit->datum.Kind() == valueop::KindInt64) {
    return common::convert::NewStringLiteral(v.A(),
                                             v.A().CopyText(std::to_string(lit->datum.GetInt64())));
  }
  if (lit->datum.Kind() == valueop::KindUint64) {
    return common::convert::NewStringLiteral(
        v.A(), v.A().CopyText(std::to_string(lit->datum.GetUint64())));
  }
  return x;
}

// NVL(x, y) as coalesce(x, y), y an integer literal read in x's type.
Result<core::ExprNode*> PgNvlHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  QUORIN_TRY(core::ExprNode * out, PgRenamedCopy(v, e, "coalesce"));
  auto* call = core::dyn_cast<pg::FuncCallExpr>(out);
  if (call != nullptr) {
    for (uint32_t i = 1; i < call->Args.size(); i++)
      call->Args[i] = adaptableInteger(v, call->Args[i]);
  }
  return out;
}

// NVL2(x, a, b) as CASE WHEN x IS NOT NULL THEN a ELSE b END.
Result<core::ExprNode*> PgNvl2Handler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* in = core::dyn_cast<oracle::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  Arena& a = v.A();
  auto* test = a.New<oracle::IsNullExpr>();
  test->Expr = in->Args[0];
  test->Not = true;
  auto* w = a.New<oracle::WhenClause>();
  w->Expr = test;
  w->Result = in->Args[1];
  auto* c = a.New<oracle::CaseExpr>();
  c->WhenClauses.push_back(a, w);
  c->ElseClause = in->Args[2];
  return ConvExprNode(v, c);
}

Result<core::ExprNode*> PgSysGuidHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  return PgRenamedCopy(v, e, "gen_random_uuid");
}

// A BITAND operand as the integer Oracle reads: truncated toward zero, as a
// bigint (a value past 64 bits fails rather than wrapping). An integer
// literal is one already.
core::ExprNode* bitOperand(FuncConverterVisitor& v, const core::ExprNode* source,
                           core::ExprNode* x) {
  if (auto* lit = core::dyn_cast<valueop::ValueExpr>(source);
      lit != nullptr &&
      (lit->datum.Kind() == valueop::KindInt64 || lit->datum.Kind() == valueop::KindUint64)) {
    return x;
  }
  return PgTruncatedTo(v, x, kPgBigint);
}

Result<core::ExprNode*> PgBitAndHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* in = core::dyn_cast<oracle::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  QUORIN_TRY(core::ExprNode * l, ConvExprNode(v, in->Args[0]));
  QUORIN_TRY(core::ExprNode * r, ConvExprNode(v, in->Args[1]));
  return NewPgBinary(v, pgop::And, bitOperand(v, in->Args[0], l), bitOperand(v, in->Args[1], r));
}

// BIN_TO_NUM(b1, ..., bn): the bits joined, read as bit(n), as an int.
Result<core::ExprNode*> PgBinToNumHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* in = core::dyn_cast<oracle::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  core::ExprNode* acc = nullptr;
  for (core::ExprNode* a : in->Args) {
    QUORIN_TRY(core::ExprNode * b, ConvExprNode(v, a));
    core::ExprNode* bit = PgCastTo(v, b, kPgBit);
    if (acc == nullptr) {
      acc = bit;
      continue;
    }
    pg::FuncCallExpr* c = NewPgCall(v, "concat");
    c->Args.push_back(v.A(), acc);
    c->Args.push_back(v.A(), bit);
    acc = c;
  }
  return PgCastTo(v, PgCastTo(v, acc, kPgBit, static_cast<int64_t>(in->Args.size())), kPgInt);
}

// DBMS_RANDOM.VALUE: random() in [0, 1).
Result<core::ExprNode*> PgDbmsRandomValueHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* in = core::dyn_cast<oracle::FuncCallExpr>(e);
  if (in != nullptr && !in->Args.empty()) {
    // random() has no bounds; dropping them would change the values.
    return std::unexpected(NotSupport(
        "DBMS_RANDOM.VALUE 的上下界参数，建议：改写为 low + DBMS_RANDOM.VALUE * (high - low)"));
  }
  return NewPgCall(v, "random");
}

pg::FuncCallExpr* powerOf2(FuncConverterVisitor& v, int64_t n) {
  pg::FuncCallExpr* p = NewPgCall(v, "power");
  p->Args.push_back(v.A(), common::convert::NewIntLiteral(v.A(), 2));
  p->Args.push_back(v.A(), common::convert::NewIntLiteral(v.A(), n));
  return p;
}

// DBMS_RANDOM.RANDOM: an integer in [-2^31, 2^31).
Result<core::ExprNode*> PgDbmsRandomRandomHandler(FuncConverterVisitor& v, core::ExprNode*) {
  core::ExprNode* r = PgCastTo(v, NewPgCall(v, "random"), kPgNumeric);
  r = NewPgBinary(v, pgop::Mul, r, powerOf2(v, 32));
  r = NewPgBinary(v, pgop::Minus, r, powerOf2(v, 31));
  return PgCastTo(v, r, kPgNumeric, 38, 0);
}

// MEDIAN(x) as percentile_cont(0.5) WITHIN GROUP (ORDER BY x).
Result<core::ExprNode*> PgMedianHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  if (core::isa<oracle::WindowFuncExpr>(e)) return std::unexpected(NotSupport("中位数窗口函数"));
  auto* in = core::dyn_cast<oracle::AggregateFuncExpr>(e);
  if (in == nullptr) return nullptr;
  if (in->Spec != nullptr && !in->Spec->IsEmpty()) {
    return std::unexpected(NotSupport("中位数窗口函数"));
  }
  if (in->Args.size() != 1) return std::unexpected(FuncArgCount(in->F, kPgOne.Suffix));
  if (in->Distinct) {
    // percentile_cont has no DISTINCT; the median of all rows differs.
    return std::unexpected(NotSupport("中位数 DISTINCT，建议：先在子查询中去重再求中位数"));
  }
  QUORIN_TRY(core::ExprNode * x, ConvExprNode(v, in->Args[0]));
  QUORIN_TRY(valueop::MyDecimal * half, core::NewDecimal(v.A(), "0.5"));
  auto* item = v.A().New<pg::ByItem>();
  item->Expr = x;
  auto* order = v.A().New<pg::OrderByClause>();
  order->Items.push_back(v.A(), item);
  auto* out = v.A().New<pg::AggregateFuncExpr>();
  out->F = "percentile_cont";
  out->Args.push_back(v.A(),
                      core::NewValueExpr(v.A(), valueop::Value(half), "utf8mb4", "utf8mb4_bin"));
  out->WithinGroup = true;
  out->Order = order;
  return out;
}

// t.ROWID as t.CTID.
Result<core::ExprNode*> PgRowIdHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* in = core::dyn_cast<core::ColumnNameExpr>(e);
  if (in == nullptr) return nullptr;
  auto* out = v.A().New<core::ColumnNameExpr>();
  if (in->Name != nullptr) {
    auto* name = v.A().New<core::ColumnName>();
    name->Schema = in->Name->Schema;
    name->Table = in->Name->Table;
    common::CIStrPro ctid;
    ctid.O = "CTID";
    ctid.L = "ctid";
    name->Name = ctid;
    out->Name = name;
  }
  QUORIN_TRY(out->Refer, ConvResultField(v, in->Refer));
  return out;
}

Result<core::ExprNode*> PgNotConvertedHandler(FuncConverterVisitor&, core::ExprNode* e) {
  auto* in = core::dyn_cast<oracle::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  return std::unexpected(NotSupport(std::string(in->FnName.L).append(" 函数转换不支持")));
}

// [schema.]seq.NEXTVAL as nextval('[schema.]seq'); CURRVAL likewise.
// A part of a sequence name as nextval's text reads it: a quoted name
// quoted (in the target's folded form when Oracle reads it unquoted), an unquoted one as written
// when it is a plain name (the target folds it), else quoted in lower case.
void appendSequenceNamePart(std::string& out, const common::CIStrPro& part) {
  std::string_view o = part.O;
  bool plain = !o.empty() && !(o[0] >= '0' && o[0] <= '9') && o[0] != '$' &&
               std::all_of(o.begin(), o.end(), [](char c) {
                 return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '_' || c == '$';
               });
  if (!part.DoubleQuoted && plain) {
    out.append(o);
    return;
  }
  out.push_back('"');
  for (char c : o) {
    if (c == '"') out.push_back('"');
    if (!part.DoubleQuoted && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    out.push_back(c);
  }
  out.push_back('"');
}

Result<core::ExprNode*> PgSequenceHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  if (auto* f = core::dyn_cast<oracle::FuncCallExpr>(e)) {
    return std::unexpected(NotSupport(std::string(f->FnName.L).append(" 作为函数调用表达式")));
  }
  auto* in = core::dyn_cast<core::ColumnNameExpr>(e);
  if (in == nullptr || in->Name == nullptr || in->Name->Table.O().empty()) return nullptr;
  std::string seq;
  if (!in->Name->Schema.O().empty()) {
    appendSequenceNamePart(seq, OracleNormalName(v.A(), in->Name->Schema.Get()));
    seq.append(".");
  }
  appendSequenceNamePart(seq, OracleNormalName(v.A(), in->Name->Table.Get()));
  std::string_view fn = in->Name->Name.L();
  // A sequence's NEXTVAL advances once per row however often it is named:
  // the later ones read currval.
  if (fn == "nextval") {
    auto& seen = v.RowNextvals;
    std::string_view text = v.A().CopyText(seq);
    if (std::find(seen.begin() + static_cast<std::ptrdiff_t>(v.RowNextvalsFrom), seen.end(),
                  text) != seen.end()) {
      fn = "currval";
    } else {
      seen.push_back(text);
    }
  }
  pg::FuncCallExpr* call = NewPgCall(v, fn);
  call->Args.push_back(v.A(), common::convert::NewStringLiteral(v.A(), seq));
  return call;
}

// GREATEST and LEAST compare in their first argument's type: after a text
// by its form the other arguments are Oracle's text of them; after a column
// of no visible type a number by its form goes through as_type_of, whose
// overloads give Oracle's text of it beside a text and the number itself
// beside a number.
Result<core::ExprNode*> PgGreatestHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* in = core::dyn_cast<oracle::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  QUORIN_TRY(pg::FuncCallExpr * call, PgCallCopy(v, in));
  call->Schema = ConfiguredSchema(v);
  if (IsTextValue(in->Args[0])) {
    for (uint32_t i = 1; i < call->Args.size(); i++) call->Args[i] = PgOraText(v, call->Args[i]);
    return call;
  }
  if (!core::isa<core::ColumnNameExpr>(in->Args[0]) || IsNumberValue(in->Args[0])) return call;
  for (uint32_t i = 1; i < call->Args.size() && i < in->Args.size(); i++) {
    if (!IsNumberValue(in->Args[i])) continue;
    QUORIN_TRY(core::ExprNode * first, ConvExprNode(v, in->Args[0]));
    pg::FuncCallExpr* typed = NewPgHelperCall(v, "as_type_of");
    typed->Args.push_back(v.A(), first);
    typed->Args.push_back(v.A(), call->Args[i]);
    call->Args[i] = typed;
  }
  return call;
}

// GROUPING_ID(a, b, ...) is GROUPING(a, b, ...): the same bit mask.
Result<core::ExprNode*> PgGroupingIdHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  return PgRenamedCopy(v, e, "grouping");
}

// One argument cast to code; other counts keep the call (TO_CHAR).
Result<core::ExprNode*> castOrCopy(FuncConverterVisitor& v, core::ExprNode* e, uint8_t code) {
  auto* in = core::dyn_cast<oracle::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  if (in->Args.size() != 1) return PgCommonHandler(v, e);
  QUORIN_TRY(core::ExprNode * x, ConvExprNode(v, in->Args[0]));
  return PgCastTo(v, x, code);
}

// Oracle's FM toggles: every element after it loses its padding up to the
// next FM, where PostgreSQL's FM applies to one element. A format with
// number digits is left alone.
std::string_view fmToggled(FuncConverterVisitor& v, std::string_view f) {
  static constexpr std::string_view kElements[] = {
      "MONTH", "MON",  "MM",   "MI",    "MS",   "DDD",  "DD",   "DAY", "DY",   "D",   "Y,YYY",
      "YYYY",  "YYY",  "YY",   "Y",     "IYYY", "IYY",  "IY",   "IW",  "IDDD", "ID",  "I",
      "HH24",  "HH12", "HH",   "SSSSS", "SSSS", "SS",   "WW",   "W",   "J",    "Q",   "CC",
      "RM",    "A.M.", "P.M.", "AM",    "PM",   "A.D.", "B.C.", "AD",  "BC",   "FF1", "FF2",
      "FF3",   "FF4",  "FF5",  "FF6",   "TZH",  "TZM",  "TZ",   "US",  "OF"};
  auto upperAt = [&](std::size_t i, std::string_view w) {
    return f.size() - i >= w.size() && common::textutil::EqualFoldASCII(f.substr(i, w.size()), w);
  };
  bool hasFm = false;
  bool quoted = false;
  for (std::size_t i = 0; i < f.size(); i++) {
    if (f[i] == '"') quoted = !quoted;
    if (!quoted && (f[i] == '9' || f[i] == '0')) return f;
    if (!quoted && upperAt(i, "FM")) hasFm = true;
  }
  if (!hasFm) return f;
  std::string out;
  bool on = false;
  for (std::size_t i = 0; i < f.size();) {
    if (CopyFormatQuote(f, i, out)) continue;
    if (upperAt(i, "FM")) {
      on = !on;
      i += 2;
      continue;
    }
    bool matched = false;
    for (std::string_view w : kElements) {
      if (!upperAt(i, w)) continue;
      if (on) out.append("FM");
      out.append(f.substr(i, w.size()));
      i += w.size();
      matched = true;
      break;
    }
    if (!matched) out.push_back(f[i++]);
  }
  return v.A().CopyText(out);
}

// Whether the format has a number digit outside its quoted texts.
bool isNumberFormat(std::string_view f) {
  bool quoted = false;
  for (char c : f) {
    if (c == '"') quoted = !quoted;
    if (!quoted && (c == '9' || c == '0')) return true;
  }
  return false;
}

// Oracle's L is NLS_CURRENCY, '$' by default, PostgreSQL's the server's
// lc_monetary: the default symbol is written as a quoted text. Oracle pads
// L to a fixed width unless FM leads the format, so only that form is
// rewritten.
Result<std::string_view> currencyAsText(FuncConverterVisitor& v, std::string_view f) {
  if (!isNumberFormat(f)) return f;
  std::string out;
  bool changed = false;
  for (std::size_t i = 0; i < f.size();) {
    if (CopyFormatQuote(f, i, out)) continue;
    if (f[i] != 'L' && f[i] != 'l') {
      out.push_back(f[i++]);
      continue;
    }
    if (f.size() < 2 || !common::textutil::EqualFoldASCII(f.substr(0, 2), "FM")) {
      return std::unexpected(
          NotSupport("TO_CHAR 的货币符号 L 仅支持以 FM 开头的格式，建议：在格式前加 "
                     "FM，或用文本拼接货币符号"));
    }
    out.append("\"$\"");
    i++;
    changed = true;
  }
  return changed ? v.A().CopyText(out) : f;
}

// Oracle pads SSSSS to five digits, PostgreSQL does not. true: the format is
// SSSSS alone, which the caller pads; an unpadded SSSSS in a longer format
// is refused (FM's SSSSS is unpadded in both).
Result<bool> secondsOfDayPadded(std::string_view f) {
  bool alone = common::textutil::EqualFoldASCII(f, "SSSSS");
  if (alone) return true;
  bool quoted = false;
  for (std::size_t i = 0; i < f.size(); i++) {
    if (f[i] == '"') quoted = !quoted;
    if (quoted || f.size() - i < 5 || !common::textutil::EqualFoldASCII(f.substr(i, 5), "SSSSS")) {
      continue;
    }
    if (i < 2 || !common::textutil::EqualFoldASCII(f.substr(i - 2, 2), "FM")) {
      return std::unexpected(
          NotSupport("TO_CHAR 格式中的 SSSSS 仅支持单独使用或在 FM 之后，建议：单独用 TO_CHAR(d, "
                     "'SSSSS') 取该值"));
    }
    i += 4;
  }
  return false;
}

// Whether Oracle's value of e has six fractional-second digits: the
// current timestamp without a precision.
bool hasSixFractionDigits(const core::ExprNode* e) {
  auto* call = core::dyn_cast<oracle::FuncCallExpr>(e);
  if (call == nullptr || !call->Args.empty()) return false;
  std::string_view n = call->FnName.L;
  return n == "systimestamp" || n == "current_timestamp" || n == "localtimestamp";
}

// TO_CHAR(x) as Oracle's text of x (of a BINARY_DOUBLE or BINARY_FLOAT by
// its form, through binary_text); TO_CHAR(x, format) with Oracle's FM.
Result<core::ExprNode*> PgToTextHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* in = core::dyn_cast<oracle::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  if (in->Args.size() == 1 && in->FnName.L == "to_char") {
    QUORIN_TRY(core::ExprNode * x, ConvExprNode(v, in->Args[0]));
    return PgOraTextOf(v, x, in->Args[0]);
  }
  if (in->Args.size() > 1 && in->FnName.L == "to_char") {
    QUORIN_TRY(in, PgWithoutDateLanguage(v, in));
    QUORIN_TRY(pg::FuncCallExpr * call, PgCallCopy(v, in));
    if (const std::string_view* f = StringLiteralText(call->Args[1])) {
      QUORIN_TRY(std::string_view ff, PgPrintedFraction(v, *f, hasSixFractionDigits(in->Args[0])));
      std::string_view g = fmToggled(v, ff);
      QUORIN_TRY(g, currencyAsText(v, g));
      if (g.data() != f->data()) call->Args[1] = common::convert::NewStringLiteral(v.A(), g);
      QUORIN_TRY(bool pad, secondsOfDayPadded(g));
      if (pad) {
        auto* lpad = v.A().New<pg::FuncCallExpr>();
        lpad->Tp = pg::FuncCallExprTypeGeneric;
        lpad->FnName = common::CIStr{"lpad", "lpad"};
        lpad->Args.push_back(v.A(), call);
        lpad->Args.push_back(v.A(), common::convert::NewIntLiteral(v.A(), 5));
        lpad->Args.push_back(v.A(), common::convert::NewStringLiteral(v.A(), "0"));
        return lpad;
      }
    }
    return call;
  }
  return castOrCopy(v, e, kPgText);
}

// ANY_VALUE(x) as min(x): Oracle answers one non-null value of the group
// (NULL when there is none), and the least is one.
Result<core::ExprNode*> PgAnyValueHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* in = core::dyn_cast<oracle::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  QUORIN_TRY(core::ExprNode * x, ConvExprNode(v, in->Args[0]));
  auto* out = v.A().New<pg::AggregateFuncExpr>();
  out->F = "min";
  out->Args.push_back(v.A(), x);
  return out;
}

Result<core::ExprNode*> PgToNumberHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  return castOrCopy(v, e, kPgNumeric);
}

constexpr common::convert::Arity kDecodeCount{3, -1, " 的参数数量应该至少是 3"};
constexpr common::convert::Arity kAnyCount{0, -1, ""};

constexpr FuncHandlerRow kOtherRows[] = {
    {"any_value", PgAnyValueHandler, &kPgOne},
    {"decode", PgDecodeHandler, &kDecodeCount},
    {"nvl", PgNvlHandler},
    {"nvl2", PgNvl2Handler, &kPgThree},
    {"remainder", PgHelperSchemaHandler, &kPgTwo},
    {"translate", PgNullIfEmptyHandler, &kPgThree},
    {"bitand", PgBitAndHandler, &kPgTwo},
    {"bin_to_num", PgBinToNumHandler, &kPgAtLeast1},
    {"sys_guid", PgSysGuidHandler},
    {"value", PgDbmsRandomValueHandler},
    {"random", PgDbmsRandomRandomHandler},
    {"median", PgMedianHandler},
    {"rowid", PgRowIdHandler},
    {"rowidtochar", PgNotConvertedHandler},
    {"empty_blob", PgNotConvertedHandler},
    {"empty_clob", PgNotConvertedHandler},
    {"nextval", PgSequenceHandler},
    {"currval", PgSequenceHandler},
    {"to_char", PgToTextHandler},
    {"to_number", PgToNumberHandler, &kPgOne},
    {"to_clob", PgToTextHandler, &kPgOne},
    {"to_nchar", PgToTextHandler, &kPgOne},
    // The calls that only check their argument count.
    {"abs", PgCommonHandler, &kPgOne},
    {"chr", PgCommonHandler, &kPgOne},
    {"coalesce", PgCommonHandler, &kPgAtLeast2},
    {"ceil", PgCommonHandler, &kPgOne},
    {"exp", PgCommonHandler, &kPgOne},
    {"floor", PgCommonHandler, &kPgOne},
    {"greatest", PgGreatestHandler, &kPgAtLeast1},
    {"least", PgGreatestHandler, &kPgAtLeast1},
    {"grouping_id", PgGroupingIdHandler, &kPgAtLeast1},
    {"ltrim", PgNullIfEmptyHandler, &kPgAtLeast1},
    {"lpad", PgNullIfEmptyHandler, &kPgAtLeast2},
    {"log", PgCommonHandler, &kPgTwo},
    {"ln", PgCommonHandler, &kPgOne},
    {"mod", PgHelperSchemaHandler, &kPgTwo},
    {"nullif", PgCommonHandler, &kPgTwo},
    {"power", PgCommonHandler, &kPgTwo},
    {"reverse", PgCommonHandler, &kPgOne},
    {"rtrim", PgNullIfEmptyHandler, &kPgAtLeast1},
    {"rpad", PgNullIfEmptyHandler, &kPgAtLeast2},
    {"rollup", PgCommonHandler, &kAnyCount},
    {"sign", PgCommonHandler, &kPgOne},
    {"sqrt", PgCommonHandler, &kPgOne},
};

}  // namespace

std::span<const FuncHandlerRow> PgOtherFuncRows() { return kOtherRows; }

}  // namespace quorin::oracle_parser::convert2postgres::convert
