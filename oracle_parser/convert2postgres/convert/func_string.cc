// String and regular-expression handlers, LISTAGG and WM_CONCAT.
#include <string>

#include "common/cistr.h"
#include "common/convert/literals.h"
#include "common/strfmt/strfmt.h"
#include "common/valueop/value_expr.h"
#include "oracle_parser/convert2postgres/convert/func_handlers.h"

namespace quorin::oracle_parser::convert2postgres::convert {

namespace {

namespace valueop = common::valueop;
using common::convert::FuncArgCount;
using common::convert::FuncParams;

// Each template passed in holds one %s, the slot that the target dialect's name fills.
std::string withDialect(std::string_view format, std::string_view dialect) {
  return common::strfmt::Sprintf(format, dialect);
}

// SUBSTR(s, p[, n]) as <schema>.SUBSTR(CAST(s AS text), CAST(p AS numeric)...).
Result<core::ExprNode*> PgSubstrbHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* in = core::dyn_cast<oracle::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  QUORIN_TRY(pg::FuncCallExpr * call, PgCallCopy(v, in));
  // A call written with its own schema is returned as copied, without casts and without the helper
  // schema.
  if (!in->Schema.O.empty()) return call;
  for (uint32_t i = 0; i < call->Args.size(); i++) {
    // Positions go over as numeric, not int, so a fraction reaches the helper uncut: an int cast
    // would round 2.7 to 3 first. SUBSTR(c, 2, 3) passes c as Oracle's text and both 2 and 3 as
    // CAST(... AS numeric).
    call->Args[i] = i == 0 ? PgOraText(v, call->Args[i]) : PgCastTo(v, call->Args[i], kPgNumeric);
  }
  // The name stays as written, so substr and substrb, which share this handler, still call two
  // different names in the helper schema.
  call->Schema = ConfiguredSchema(v);
  return call;
}

Result<core::ExprNode*> PgInstrHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* in = core::dyn_cast<oracle::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  if (in->Args.size() < 2 || in->Args.size() > 4) {
    return std::unexpected(FuncParams(
        std::string("The number of").append(in->FnName.L).append(" 的参数数量应该是 2 or 4")));
  }
  QUORIN_TRY(pg::FuncCallExpr * call, PgCallCopy(v, in));
  // A number searched or searched for is Oracle's text of it.
  call->Args[0] = PgOraText(v, call->Args[0]);
  call->Args[1] = PgOraText(v, call->Args[1]);
  // strpos takes text and search text in INSTR's order and also answers 0 for no match, so the
  // two-argument form needs only the new name: INSTR('abc', 'c') becomes strpos('abc', 'c'), which
  // is 3. strpos has no start position or occurrence, so longer calls keep their name and go to
  // the helper schema.
  if (call->Args.size() == 2) {
    call->FnName = common::CIStr{"strpos", "strpos"};
  } else {
    call->Schema = ConfiguredSchema(v);
  }
  return call;
}

// LENGTH, LENGTHB (named octet_length): the argument cast to text.
Result<core::ExprNode*> lengthOf(FuncConverterVisitor& v, core::ExprNode* e, bool bytes) {
  auto* in = core::dyn_cast<oracle::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  QUORIN_TRY(pg::FuncCallExpr * call, PgCallCopy(v, in));
  // Args[0] is read without a size check; the one-argument rule on both rows guarantees it. The
  // text form matters because PostgreSQL has no length of a number: LENGTH(123) must count the
  // digits and give 3.
  call->Args[0] = PgOraText(v, call->Args[0]);
  // PostgreSQL's length counts characters; octet_length counts bytes, so 'é' in UTF-8 gives 1 and
  // 2.
  if (bytes) call->FnName = common::CIStr{"octet_length", "octet_length"};
  return call;
}

Result<core::ExprNode*> PgLengthHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  return lengthOf(v, e, false);
}

Result<core::ExprNode*> PgLengthBHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  return lengthOf(v, e, true);
}

// TRIM([direction] [chars FROM] s): the parser's arguments are (s, chars,
// direction); trim, ltrim or rtrim of the arguments cast to text.
Result<core::ExprNode*> PgTrimHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* in = core::dyn_cast<oracle::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  auto* out = v.A().New<pg::TrimFuncCallExpr>();
  out->Tp = pg::FuncCallExprTypeKeyword;
  std::string_view name = "trim";
  bool direction = false;
  // Finds the direction marker at whatever position it stands. It sets only the function's name
  // and is never converted as an argument.
  for (core::ExprNode* a : in->Args) {
    auto* d = core::dyn_cast<oracle::TrimDirectionExpr>(a);
    if (d == nullptr) continue;
    switch (d->Direction) {
      case oracle::TrimBothDefault:
      case oracle::TrimBoth:
        name = "trim";
        direction = true;
        break;
      case oracle::TrimLeading:
        name = "ltrim";
        direction = true;
        break;
      case oracle::TrimTrailing:
        name = "rtrim";
        direction = true;
        break;
    }
  }
  out->FnName = common::CIStr{name, name};
  // With a direction only the first two arguments are operands, which keeps the marker out of the
  // call: TRIM(LEADING '0' FROM c) arrives as (c, '0', LEADING) and becomes ltrim(c, '0'). Without
  // one, all arguments are operands.
  std::size_t used = direction ? std::min<std::size_t>(2, in->Args.size()) : in->Args.size();
  for (std::size_t i = 0; i < used; i++) {
    QUORIN_TRY(core::ExprNode * x, ConvExprNode(v, in->Args[i]));
    out->Args.push_back(v.A(), i == 0 ? PgOraText(v, x) : PgCastTo(v, x, kPgText));
  }
  // Trimming may leave nothing, as with a value of blanks only, and Oracle reads that as NULL.
  return PgNullIfEmpty(v, out);
}

// Only a literal can be judged here. A column or expression answers false even if it turns out
// NULL or '' at run time, so callers must cover that case in the SQL they build.
bool isNullText(const core::ExprNode* e) {
  auto* lit = core::dyn_cast<valueop::ValueExpr>(e);
  return lit != nullptr && (lit->IsNull() || lit->IsEmpty());
}

// REGEXP_REPLACE(s, p[, r]): every match replaced, '.' matching no newline.
// A replacement that is absent, NULL or '' removes the matches; a NULL or
// '' pattern leaves s as it is; an empty result is NULL.
Result<core::ExprNode*> PgRegexpReplaceHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* in = core::dyn_cast<oracle::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  if (in->Args.size() >= 4) {
    return std::unexpected(FuncParams(std::string("The number of")
                                          .append(in->FnName.L)
                                          .append(" function parameters should less or equal 3")));
  }
  if (in->Args.size() < 2) return std::unexpected(FuncArgCount(in->FnName.L, kPgAtLeast2.Suffix));
  const bool noPattern = isNullText(in->Args[1]);
  // Args[2] is read only when there are not two arguments, which after the checks above means
  // exactly three.
  const bool noReplacement = in->Args.size() == 2 || isNullText(in->Args[2]);
  QUORIN_TRY(pg::FuncCallExpr * call, PgCallCopy(v, in));
  call->Args[0] = PgOraText(v, call->Args[0]);
  // With the pattern known to be empty, only the source text is kept; the rest of the call copy is
  // dropped.
  if (noPattern) return PgNullIfEmpty(v, call->Args[0]);
  // A pattern that is NULL or '' at run time leaves s as it is there too:
  // in its place a pattern that matches nowhere (a character before the
  // start).
  if (core::dyn_cast<valueop::ValueExpr>(in->Args[1]) == nullptr) {
    // Builds coalesce(nullif(CAST(p AS text), ''), 'x^'). The nullif has to be the inner call: it
    // turns '' into NULL, so one coalesce catches both cases. A literal pattern that gets this far
    // is not empty and needs no wrapping.
    pg::FuncCallExpr* p = NewPgCall(v, "coalesce");
    pg::FuncCallExpr* empty = NewPgCall(v, "nullif");
    empty->Args.push_back(v.A(), PgCastTo(v, call->Args[1], kPgText));
    empty->Args.push_back(v.A(), common::convert::NewStringLiteral(v.A(), ""));
    p->Args.push_back(v.A(), empty);
    p->Args.push_back(v.A(), common::convert::NewStringLiteral(v.A(), "x^"));
    call->Args[1] = p;
  }
  // The two-argument case must be tested first: noReplacement is true for it as well, but there is
  // no Args[2] to overwrite yet.
  if (call->Args.size() == 2) {
    call->Args.push_back(v.A(), common::convert::NewStringLiteral(v.A(), ""));
  } else if (noReplacement) {
    call->Args[2] = common::convert::NewStringLiteral(v.A(), "");
  } else {
    // regexp_replace answers NULL when any argument is NULL, so a replacement that is NULL at run
    // time would wipe out the whole value instead of just removing the matches.
    pg::FuncCallExpr* r = NewPgCall(v, "coalesce");
    r->Args.push_back(v.A(), PgOraText(v, call->Args[2]));
    r->Args.push_back(v.A(), common::convert::NewStringLiteral(v.A(), ""));
    call->Args[2] = r;
  }
  // The flags must be the fourth argument; the branches above leave exactly three in every case.
  // Without g only the first match would be replaced. p keeps '.' off newlines while ^ and $ still
  // mean the ends of the whole text, which n would change.
  call->Args.push_back(v.A(), common::convert::NewStringLiteral(v.A(), "gp"));
  return PgNullIfEmpty(v, call);
}

Result<core::ExprNode*> PgRegexpInStrHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* in = core::dyn_cast<oracle::FuncCallExpr>(e);
  // Another node kind is an error here, not a null node.
  if (in == nullptr) return std::unexpected(ConvertErr("无法转换为 Oracle 的 FuncCallExpr"));
  if (in->Args.size() < 2 || in->Args.size() > 5) {
    return std::unexpected(FuncArgCount(in->FnName.L, " 的参数数量应在 2 至 5 之间"));
  }
  QUORIN_TRY(pg::FuncCallExpr * call, PgCallCopy(v, in));
  if (!in->Schema.O.empty()) return call;
  // The source becomes Oracle's text, the pattern a text, and whatever follows an int: in
  // REGEXP_INSTR(c, 'a', 1, 2, 0) the last three are cast to int.
  for (uint32_t i = 0; i < call->Args.size(); i++) {
    call->Args[i] =
        i == 0 ? PgOraText(v, call->Args[i]) : PgCastTo(v, call->Args[i], i < 2 ? kPgText : kPgInt);
  }
  call->Schema = ConfiguredSchema(v);
  return call;
}

Result<core::ExprNode*> PgSubstringIndexHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* in = core::dyn_cast<oracle::FuncCallExpr>(e);
  if (in == nullptr) {
    return std::unexpected(
        NotSupport(withDialect("在目标转换语句[%s]中转换错误", v.TargetDialect)));
  }
  QUORIN_TRY(pg::FuncCallExpr * call, PgCallCopy(v, in));
  // A schema that was written stays. The arguments are passed on as converted, with no casts.
  if (in->Schema.O.empty()) call->Schema = ConfiguredSchema(v);
  return call;
}

// PostgreSQL's convert reads and answers bytes, not texts.
Result<core::ExprNode*> PgConvertHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* in = core::dyn_cast<oracle::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  // The count is checked first so that a malformed call is reported as such; a well-formed one is
  // refused below.
  if (in->Args.size() < 2 || in->Args.size() > 3) {
    return std::unexpected(
        FuncParams(std::string("函数").append(in->FnName.L).append(" 的参数数量应该是 2 或者 3")));
  }
  return std::unexpected(
      NotSupport(withDialect("在目标转换语句[%s]中不支持CONVERT函数！", v.TargetDialect)));
}

Result<core::ExprNode*> PgPositionHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* in = core::dyn_cast<oracle::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  QUORIN_TRY(pg::FuncCallExpr * call, PgCallCopy(v, in));
  // The copy's fields move to a node type that has OpType, for the word between the operands in
  // position(sub IN s).
  auto* out = v.A().New<pg::DirectFuncCallExpr>();
  out->Tp = call->Tp;
  out->Schema = call->Schema;
  out->FnName = call->FnName;
  out->Args = call->Args;
  out->OpType = "IN";
  return out;
}

// A LISTAGG argument as Oracle's text of it: a number in its shortest
// form, a CHAR value padded (a text literal stays as it is).
core::ExprNode* listaggText(FuncConverterVisitor& v, core::ExprNode* x,
                            const core::ExprNode* source) {
  core::ExprNode* t = PgOraTextOf(v, x, source);
  // Getting the same pointer back means nothing was wrapped. That is fine for a text literal;
  // anything else still needs a cast, because string_agg takes texts.
  return t == x && StringLiteralText(x) == nullptr ? PgCastTo(v, x, kPgText) : t;
}

// LISTAGG as STRING_AGG over texts, in both forms.
Result<core::ExprNode*> PgListaggHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  if (auto* w = core::dyn_cast<oracle::WindowFuncExpr>(e)) {
    QUORIN_TRY(pg::WindowFuncExpr * out, ConvWindowFuncExpr(v, w));
    out->F = "string_agg";
    for (uint32_t i = 0; i < out->Args.size(); i++) {
      // Converted and Oracle arguments are paired by index; one without a counterpart gets a null
      // source.
      out->Args[i] = listaggText(v, out->Args[i], i < w->Args.size() ? w->Args[i] : nullptr);
    }
    // string_agg requires a delimiter, while LISTAGG(x) joins with nothing, so '' is supplied.
    if (out->Args.size() == 1) {
      out->Args.push_back(v.A(), common::convert::NewStringLiteral(v.A(), ""));
    }
    return out;
  }
  auto* in = core::dyn_cast<oracle::AggregateFuncExpr>(e);
  if (in == nullptr) return nullptr;
  // PostgreSQL orders no aggregate input of a window function.
  if (in->Spec != nullptr) {
    return std::unexpected(NotSupport(
        "不支持 LISTAGG ... WITHIN GROUP 的 OVER 子句，建议：在子查询中按分区列分组拼接后再关联"));
  }
  QUORIN_TRY(pg::AggregateFuncExpr * agg, ConvAggregateFuncExpr(v, in));
  auto* out = v.A().New<pg::ListAggFuncExpr>();
  out->F = agg->F;
  out->Distinct = agg->Distinct;
  out->WithinGroup = agg->WithinGroup;
  out->Spec = agg->Spec;
  out->Args = agg->Args;
  out->Order = agg->Order;
  // The node keeps a pointer to the visitor's arena, so it must not outlive that arena.
  out->ArgsArena = &v.A();
  for (uint32_t i = 0; i < out->Args.size(); i++) {
    out->Args[i] = listaggText(v, out->Args[i], i < in->Args.size() ? in->Args[i] : nullptr);
  }
  // DISTINCT orders by the aggregated texts themselves.
  if (out->Distinct && out->Order != nullptr && in->Order != nullptr) {
    // With DISTINCT, PostgreSQL accepts only sort expressions that are also arguments, so the sort
    // key gets the same wrapping as the argument. Numbers then sort as texts, '10' before '9';
    // without DISTINCT the keys keep their own type.
    for (uint32_t i = 0; i < out->Order->Items.size(); i++) {
      pg::ByItem* b = out->Order->Items[i];
      const oracle::ByItem* src = i < in->Order->Items.size() ? in->Order->Items[i] : nullptr;
      if (b != nullptr) b->Expr = listaggText(v, b->Expr, src == nullptr ? nullptr : src->Expr);
    }
  }
  return out;
}

// The call copy whose first count arguments Oracle reads as texts: one that
// is no text by its form is Oracle's text of it (the target's UPPER,
// REPLACE, REGEXP_LIKE ... reject a number). In the helper schema when
// helper says so.
Result<core::ExprNode*> ofTexts(FuncConverterVisitor& v, core::ExprNode* e, uint32_t count,
                                bool helper) {
  auto* in = core::dyn_cast<oracle::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  QUORIN_TRY(pg::FuncCallExpr * call, PgCallCopy(v, in));
  // This replaces a written schema too, unlike the SUBSTR handler, which leaves such a call alone.
  if (helper) call->Schema = ConfiguredSchema(v);
  // The type is judged on the Oracle node and the change made on its converted partner. count is
  // only an upper limit: REPLACE(s, 'a') with a count of 3 stops after two.
  for (uint32_t i = 0; i < count && i < call->Args.size() && i < in->Args.size(); i++) {
    if (!IsTextValue(in->Args[i])) call->Args[i] = PgOraText(v, call->Args[i]);
  }
  return call;
}

// Only the first argument is made a text; a pattern, as in REGEXP_COUNT, stays as converted.
Result<core::ExprNode*> PgOfTextHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  return ofTexts(v, e, 1, false);
}

Result<core::ExprNode*> PgHelperOfTextHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  return ofTexts(v, e, 1, true);
}

// REPLACE(s, from[, to]): each a text.
Result<core::ExprNode*> PgReplaceHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  return ofTexts(v, e, 3, true);
}

// Refused for every node kind, before any argument is converted.
Result<core::ExprNode*> WmConcatHandler(FuncConverterVisitor& v, core::ExprNode*) {
  return std::unexpected(
      NotSupport(withDialect("在目标转换语句[%s]中不支持WM_CONCAT函数！", v.TargetDialect)));
}

constexpr common::convert::Arity kSubstrCount{2, 3, " 的参数数量应该是2个或者3个"};

// A row without a count rule leaves the check to its handler, as instr, regexp_replace,
// regexp_instr and convert do. A handler that reads Args unchecked, such as the LENGTH pair,
// depends on the rule in its row.
constexpr FuncHandlerRow kStringRows[] = {
    {"substr", PgSubstrbHandler, &kSubstrCount},
    {"substrb", PgSubstrbHandler, &kSubstrCount},
    {"instr", PgInstrHandler},
    {"length", PgLengthHandler, &kPgOne},
    {"lengthb", PgLengthBHandler, &kPgOne},
    {"trim", PgTrimHandler},
    {"regexp_replace", PgRegexpReplaceHandler},
    {"regexp_substr", PgHelperOfTextHandler},
    {"regexp_like", PgHelperOfTextHandler},
    {"regexp_count", PgOfTextHandler},
    {"upper", PgOfTextHandler, &kPgOne},
    {"lower", PgOfTextHandler, &kPgOne},
    {"initcap", PgOfTextHandler, &kPgOne},
    {"ascii", PgOfTextHandler, &kPgOne},
    {"replace", PgReplaceHandler, &kPgAtLeast2},
    {"regexp_instr", PgRegexpInStrHandler},
    {"substring_index", PgSubstringIndexHandler},
    {"convert", PgConvertHandler},
    {"position", PgPositionHandler},
    {"listagg", PgListaggHandler},
    {"wm_concat", WmConcatHandler},
};

}  // namespace

// The span views a table with static storage, so it stays valid for the whole run.
std::span<const FuncHandlerRow> PgStringFuncRows() { return kStringRows; }

}  // namespace quorin::oracle_parser::convert2postgres::convert
