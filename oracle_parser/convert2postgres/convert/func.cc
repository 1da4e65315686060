// Function-call dispatch: the name-keyed table PgFuncList, the call copy,
// the default handlers of the four node kinds and the || handler.
//
// A handler answers a node kind it does not take with no node and no error;
// the dispatch then uses the default handler of the node's kind, so a
// column named like a function stays a column. The handlers of the named
// functions are in func_date.cc, func_string.cc and func_other.cc.
#include <algorithm>
#include <bitset>
#include <span>
#include <string>

#include "common/ast/chain_stack.h"
#include "common/ast/trees.h"
#include "common/cistr.h"
#include "common/constant/sql_state.h"
#include "common/convert/func_call.h"
#include "common/convert/func_table.h"
#include "common/convert/literals.h"
#include "common/session.h"
#include "common/valueop/value_expr.h"
#include "oracle_parser/convert2postgres/convert/base.h"
#include "oracle_parser/convert2postgres/convert/func_handlers.h"

namespace quorin::oracle_parser::convert2postgres::convert {

namespace {

using Handler = FuncHandlerFn;
using Row = FuncHandlerRow;

// Names the node's type in the error. The dispatch returns it for a node kind it does not test
// for, and when the last handler tried gave no node.
Error unsupportedKind(const core::Node* e) {
  return NotSupport(std::string("表达式类型").append(TypeNameOf(e)));
}

// ---- the call copy and the defaults ----

}  // namespace

// The callback sends each argument through ConvExprNode, so the returned call already holds
// converted arguments and a handler must not convert them again. An argument that fails to convert
// fails the copy.
Result<pg::FuncCallExpr*> PgCallCopy(FuncConverterVisitor& v, oracle::FuncCallExpr* in) {
  QUORIN_TRY(pg::FuncCallExpr * out,
             common::convert::CopyCall<pg::FuncCallExpr>(
                 v.A(), in, [&v](core::ExprNode* x) { return ConvExprNode(v, x); }));
  // Generic stays generic; every other Oracle call type becomes a keyword call.
  out->Tp = in->Tp == oracle::FuncCallExprTypeGeneric ? pg::FuncCallExprTypeGeneric
                                                      : pg::FuncCallExprTypeKeyword;
  out->Schema = in->Schema;
  return out;
}

Result<core::ExprNode*> PgCommonHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* in = core::dyn_cast<oracle::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  QUORIN_TRY(core::ExprNode * out, PgCallCopy(v, in));
  return out;
}

// The copy's Result goes to Renamed as it is, error included; arguments, call type and schema are
// those PgCallCopy set.
Result<core::ExprNode*> PgRenamedCopy(FuncConverterVisitor& v, core::ExprNode* e,
                                      std::string_view name) {
  auto* in = core::dyn_cast<oracle::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  return common::convert::Renamed(PgCallCopy(v, in), name);
}

Result<core::ExprNode*> PgHelperSchemaHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* in = core::dyn_cast<oracle::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  QUORIN_TRY(pg::FuncCallExpr * call, PgCallCopy(v, in));
  // Replaces the schema PgCallCopy took from the Oracle call, so the name resolves in the
  // configured schema whatever the source wrote.
  call->Schema = ConfiguredSchema(v);
  return call;
}

// Read from the session's configuration on each call and not kept, so a helper call follows the
// session being converted.
common::CIStrPro ConfiguredSchema(FuncConverterVisitor& v) {
  return common::NewCIStrPro(v.A(), common::ConfigOf(v.DbTxHandler)->Schema(), false);
}

// The name fills both spellings of the CIStr, so pass it in lower case. The call carries no
// schema; NewPgHelperCall adds one.
pg::FuncCallExpr* NewPgCall(FuncConverterVisitor& v, std::string_view name) {
  auto* call = v.A().New<pg::FuncCallExpr>();
  call->Tp = pg::FuncCallExprTypeKeyword;
  call->FnName = common::CIStr{name, name};
  return call;
}

pg::FuncCallExpr* NewPgHelperCall(FuncConverterVisitor& v, std::string_view name) {
  pg::FuncCallExpr* call = NewPgCall(v, name);
  call->Tp = pg::FuncCallExprTypeGeneric;
  call->Schema = ConfiguredSchema(v);
  return call;
}

// Gives x the text form that Oracle's || would use. String literals, NULL literals and a null
// pointer come back unchanged; all else is wrapped, so 'a' stays 'a' while a column c or the
// number 5 becomes the helper to_char(c) or to_char(5).
core::ExprNode* PgOraText(FuncConverterVisitor& v, core::ExprNode* x) {
  if (x == nullptr || StringLiteralText(x) != nullptr) return x;
  auto* lit = core::dyn_cast<common::valueop::ValueExpr>(x);
  if (lit != nullptr && lit->IsNull()) return x;
  pg::FuncCallExpr* call = NewPgHelperCall(v, "to_char");
  call->Args.push_back(v.A(), x);
  return call;
}

// x is the converted node and source the Oracle node it came from; the floating type is judged on
// source, before conversion changed the tree. Binary floating values go to the helper binary_text,
// all others to PgOraText.
core::ExprNode* PgOraTextOf(FuncConverterVisitor& v, core::ExprNode* x,
                            const core::ExprNode* source) {
  if (x == nullptr || !IsBinaryFloating(source)) return PgOraText(v, x);
  pg::FuncCallExpr* call = NewPgHelperCall(v, "binary_text");
  call->Args.push_back(v.A(), x);
  return call;
}

// Yields nullif(x, ''): an empty text becomes NULL, any other value passes, and NULL stays NULL.
core::ExprNode* PgNullIfEmpty(FuncConverterVisitor& v, core::ExprNode* x) {
  pg::FuncCallExpr* call = NewPgCall(v, "nullif");
  call->Args.push_back(v.A(), x);
  call->Args.push_back(v.A(), common::convert::NewStringLiteral(v.A(), ""));
  return call;
}

// Expects arguments already turned to text. PostgreSQL's concat skips NULL arguments as Oracle's
// || does, but gives '' when nothing is left. So concat(a, '-') is returned bare, while concat(a,
// b) becomes nullif(concat(a, b), '').
core::ExprNode* PgOraConcat(FuncConverterVisitor& v, pg::FuncCallExpr* call) {
  // Only a non-empty text literal keeps the result from being empty, which
  // Oracle answers as NULL.
  for (core::ExprNode* a : call->Args) {
    const std::string_view* t = StringLiteralText(a);
    // The literal '' does not count: with a NULL beside it the result would still be empty.
    if (t != nullptr && !t->empty()) return call;
  }
  return PgNullIfEmpty(v, call);
}

// Only the first argument is made text; the others keep their types, as positions and counts must.
// A call f(n, 1, 2) becomes nullif(f(to_char(n), 1, 2), '').
Result<core::ExprNode*> PgNullIfEmptyHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* in = core::dyn_cast<oracle::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  QUORIN_TRY(pg::FuncCallExpr * call, PgCallCopy(v, in));
  // A call without arguments has no Args[0] to read.
  if (!call->Args.empty()) call->Args[0] = PgOraText(v, call->Args[0]);
  return PgNullIfEmpty(v, call);
}

pg::FuncCastExpr* PgCastTo(FuncConverterVisitor& v, core::ExprNode* e, uint8_t code, int64_t flen,
                           int64_t scale) {
  auto* tp = v.A().New<PgFieldType>();
  tp->Init(code);
  tp->SetFlen(flen);
  tp->SetDecimal(scale);
  auto* c = v.A().New<pg::FuncCastExpr>();
  c->Expr = e;
  c->Tp = tp;
  c->FunctionType = pg::CastFunction;
  return c;
}

// A PostgreSQL cast from numeric to an integer type rounds, so 2.7 would become 3. Going through
// numeric and trunc first gives 2, and -2.7 gives -2. The inner cast also lets trunc take an
// operand that is not numeric yet.
pg::FuncCastExpr* PgTruncatedTo(FuncConverterVisitor& v, core::ExprNode* x, uint8_t code) {
  pg::FuncCallExpr* t = NewPgCall(v, "trunc");
  t->Args.push_back(v.A(), PgCastTo(v, x, kPgNumeric));
  return PgCastTo(v, t, code);
}

// The amount is a whole number, so a caller with a fraction must pick a smaller unit.
pg::IntervalExpr* NewPgInterval(FuncConverterVisitor& v, int64_t amount, std::string_view unit) {
  auto* i = v.A().New<pg::IntervalExpr>();
  i->Expr = common::convert::NewIntLiteral(v.A(), amount);
  i->IntervalType = unit;
  return i;
}

// Links the operands as given: they must be converted already, and no parentheses are added here.
pg::BinaryOperationExpr* NewPgBinary(FuncConverterVisitor& v, pgop::Op op, core::ExprNode* l,
                                     core::ExprNode* r) {
  auto* b = v.A().New<pg::BinaryOperationExpr>();
  b->Op = op;
  b->L = l;
  b->R = r;
  return b;
}

// Null means "not a string literal", while the literal '' gives a pointer to an empty view;
// PgOraConcat relies on that difference. The pointer leads into the node's own datum, so it must
// not outlive the node.
const std::string_view* StringLiteralText(const core::ExprNode* e) {
  auto* lit = core::dyn_cast<common::valueop::ValueExpr>(e);
  if (lit == nullptr || lit->datum.Kind() != common::valueop::KindString) return nullptr;
  const common::valueop::Datum* held = lit->datum.Held();
  return held != nullptr ? &held->b : nullptr;
}

Error ConvertErr(std::string detail) {
  return common::constant::NewQuorinError(common::constant::ConvertError, std::move(detail));
}

// i must stand on the opening quote. Returns the index after the closing one: for "at"HH with i =
// 0 the closing quote is at 3 and the result is 4. An unclosed quote runs to the end of the
// format.
std::size_t FormatQuoteEnd(std::string_view f, std::size_t i) {
  std::size_t end = f.find('"', i + 1);
  return end == std::string_view::npos ? f.size() : end + 1;
}

// Needs i < f.size(). Copies the quoted part with its quotes and moves i past it; on false neither
// i nor out has changed.
bool CopyFormatQuote(std::string_view f, std::size_t& i, std::string& out) {
  if (f[i] != '"') return false;
  std::size_t end = FormatQuoteEnd(f, i);
  out.append(f.substr(i, end - i));
  i = end;
  return true;
}

namespace {

// The length test comes first, so an F at the very end is never read past. Upper, lower and mixed
// case all match.
bool ffAt(std::string_view f, std::size_t i) {
  return i + 1 < f.size() && (f[i] == 'F' || f[i] == 'f') && (f[i + 1] == 'F' || f[i + 1] == 'f');
}

// The digit after FF at i; 0 for none.
char ffDigit(std::string_view f, std::size_t i) {
  // FF0 counts as having no digit, since only 1 to 9 are accepted.
  char d = i + 2 < f.size() ? f[i + 2] : '\0';
  return d >= '1' && d <= '9' ? d : '\0';
}

}  // namespace

bool HasOpenFraction(std::string_view f) {
  for (std::size_t i = 0; i < f.size();) {
    if (f[i] == '"') {
      i = FormatQuoteEnd(f, i);
      continue;
    }
    if (ffAt(f, i) && (ffDigit(f, i) == '\0' || ffDigit(f, i) > '6')) return true;
    i++;
  }
  return false;
}

// PostgreSQL keeps microseconds and its format knows FF1 to FF6 only. SS.FF9 becomes SS.FF6"000",
// and a bare FF becomes FF6 if sixDigits is set, else an error. A format with nothing to change is
// returned as the caller's own view.
Result<std::string_view> PgPrintedFraction(FuncConverterVisitor& v, std::string_view f,
                                           bool sixDigits) {
  if (!HasOpenFraction(f)) return f;
  std::string out;
  for (std::size_t i = 0; i < f.size();) {
    if (CopyFormatQuote(f, i, out)) continue;
    if (!ffAt(f, i)) {
      out.push_back(f[i++]);
      continue;
    }
    char d = ffDigit(f, i);
    if (d == '\0' && !sixDigits) {
      return std::unexpected(NotSupport(
          "TO_CHAR 的格式元素 FF（位数随值的精度而定），建议：改写为 FF1 到 FF9 指定位数"));
    }
    out.append(d == '\0' || d > '6' ? std::string_view("FF6") : f.substr(i, 3));
    // FF7 to FF9 print the missing digits as quoted zeros, '9' - '6' = 3 of them for FF9. Without
    // the quotes they would be read as part of the format.
    if (d > '6') out.append("\"").append(static_cast<std::size_t>(d - '6'), '0').append("\"");
    // A bare FF is two characters long; the one after it is looked at in the next round.
    i += d == '\0' ? 2 : 3;
  }
  // out ends with this function, so the returned view needs a copy in the arena.
  return v.A().CopyText(out);
}

namespace {

// Also the handler of the "user" row, so an unquoted column of that name converts like any other
// column.
Result<core::ExprNode*> PgDefaultColumnNameExprHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* in = core::dyn_cast<core::ColumnNameExpr>(e);
  if (in == nullptr) return nullptr;
  QUORIN_TRY(core::ExprNode * out, ConvColumnNameExpr(v, in));
  return out;
}

Result<core::ExprNode*> PgDefaultWindowFuncExprHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* in = core::dyn_cast<oracle::WindowFuncExpr>(e);
  if (in == nullptr) return nullptr;
  QUORIN_TRY(core::ExprNode * out, ConvWindowFuncExpr(v, in));
  return out;
}

Result<core::ExprNode*> PgDefaultAggregationFuncExprHandler(FuncConverterVisitor& v,
                                                            core::ExprNode* e) {
  auto* in = core::dyn_cast<oracle::AggregateFuncExpr>(e);
  if (in == nullptr) return nullptr;
  QUORIN_TRY(core::ExprNode * out, ConvAggregateFuncExpr(v, in));
  return out;
}

// a || b || c as one concat(a, b, c); the left-deep chain's operands convert
// in a loop from its innermost link.
Result<core::ExprNode*> PgBinaryOperationPipesHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* in = core::dyn_cast<oracle::BinaryOperationExpr>(e);
  // Binary operations have no default in the dispatch, so declining here ends in an error.
  if (in == nullptr || in->Op != oracle_op::Pipes) return nullptr;
  // Holds the chain outermost first: a || b || c gives [(a || b) || c, a || b]. Walking it in a
  // loop keeps a long chain from recursing once per link.
  core::ChainStack<oracle::BinaryOperationExpr*> links;
  links.push_back(in);
  for (auto* l = core::dyn_cast<oracle::BinaryOperationExpr>(in->L);
       l != nullptr && l->Op == oracle_op::Pipes;
       l = core::dyn_cast<oracle::BinaryOperationExpr>(l->L)) {
    links.push_back(l);
  }
  auto* call = v.A().New<pg::FuncCallExpr>();
  call->Tp = pg::FuncCallExprTypeKeyword;
  call->FnName = common::CIStr{"concat", "concat"};
  // n links hold n + 1 operands, so three for the two links of a || b || c.
  call->Args.reserve(v.A(), static_cast<uint32_t>(links.size() + 1));
  // Only the innermost link's left side is an operand; the left side of every other link is the
  // next link.
  QUORIN_TRY(core::ExprNode * first, ConvExprNode(v, links.back()->L));
  call->Args.push_back(v.A(), PgOraTextOf(v, first, links.back()->L));
  // The test runs before the decrement, so i goes from size - 1 down to 0 and the operands come
  // out in source order.
  for (std::size_t i = links.size(); i-- > 0;) {
    QUORIN_TRY(core::ExprNode * r, ConvExprNode(v, links[i]->R));
    call->Args.push_back(v.A(), PgOraTextOf(v, r, links[i]->R));
  }
  return PgOraConcat(v, call);
}

// CONCAT(a, b) as || reads it.
Result<core::ExprNode*> PgConcatHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* in = core::dyn_cast<oracle::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  QUORIN_TRY(pg::FuncCallExpr * call, PgCallCopy(v, in));
  // The loop variable is a reference, so the text form replaces the argument in the call itself.
  for (core::ExprNode*& a : call->Args) a = PgOraText(v, a);
  return PgOraConcat(v, call);
}

// Each row is a key, its handler and, optionally, an argument-count rule that the dispatch checks.
// Function names are looked up in lower case, so no call can reach the mixed-case keys. "Pipes" is
// matched against the operator's name.
constexpr Row kRows[] = {
    {"DefaultFuncHandler", PgCommonHandler},
    {"DefaultColumnNameExprHandler", PgDefaultColumnNameExprHandler},
    {"user", PgDefaultColumnNameExprHandler},
    {"DefaultWindowFuncExprHandler", PgDefaultWindowFuncExprHandler},
    {"DefaultAggregateFuncExprHandler", PgDefaultAggregationFuncExprHandler},
    {"Pipes", PgBinaryOperationPipesHandler},
    {"concat", PgConcatHandler, &kPgTwo},
    {"'veza`.(dateliteral", PgCommonHandler},
    {"'veza`.(timeliteral", PgCommonHandler},
    {"'veza`.(timestampliteral", PgCommonHandler},
};

// PgFuncList, the handlers of the kinds' defaults, and which pairs of key
// length and first byte the table holds: a key without its pair has no row
// and needs no hash look-up (most column names are such keys).
class PgFuncIndex {
 public:
  PgFuncIndex() {
    for (std::span<const Row> rows :
         {std::span<const Row>(kRows), PgDateFuncRows(), PgStringFuncRows(), PgOtherFuncRows()}) {
      table_.Add(rows);
      for (const Row& r : rows) {
        // An empty key has no first byte for pairOf to read, so a flag stands in for its pair.
        if (r.Key.empty()) {
          emptyKey_ = true;
        } else {
          pairs_.set(pairOf(r.Key));
        }
      }
    }
    // Must follow the loop: handlerOf reads both the table and the pairs filled there.
    ColumnDefault = handlerOf("DefaultColumnNameExprHandler");
    WindowDefault = handlerOf("DefaultWindowFuncExprHandler");
    AggregateDefault = handlerOf("DefaultAggregateFuncExprHandler");
    FuncDefault = handlerOf("DefaultFuncHandler");
  }

  // The row of a key, or null.
  const Row* Find(std::string_view key) const {
    // A set pair only means a row may exist. "user" has 4 * 256 + 117 = 1141, shared by every
    // four-letter key starting with u, so the table still decides.
    bool mayHold = key.empty() ? emptyKey_ : pairs_.test(pairOf(key));
    return mayHold ? table_.Find(key) : nullptr;
  }
  Handler handlerOf(std::string_view key) const {
    const Row* r = Find(key);
    return r == nullptr ? nullptr : r->Fn;
  }

  // run calls these four without a null test, so kRows must keep the rows they are looked up by.
  Handler ColumnDefault = nullptr;
  Handler WindowDefault = nullptr;
  Handler AggregateDefault = nullptr;
  Handler FuncDefault = nullptr;

 private:
  static constexpr std::size_t kLengths = 32;
  // Lengths from kLengths - 1 up share one pair per byte.
  static std::size_t pairOf(std::string_view key) {
    // Needs a non-empty key. The cast keeps bytes from 128 up from turning negative where char is
    // signed. A 40-byte key starting with d (100) gives 31 * 256 + 100 = 8036, below the 8192 bits
    // of the set.
    return std::min(key.size(), kLengths - 1) * 256 + static_cast<unsigned char>(key[0]);
  }

  common::convert::FuncTable<Handler> table_;
  std::bitset<kLengths * 256> pairs_;
  bool emptyKey_ = false;
};

const PgFuncIndex& PgFuncList() {
  // Built on the first call, once even with several threads, and only read afterwards.
  static const PgFuncIndex index;
  return index;
}

// The argument of these calls that is a column or call reads '' as NULL.
bool emptyStringArgs(std::string_view name) {
  static constexpr std::string_view kNames[] = {"nvl",      "decode",       "lpad",     "rpad",
                                                "instr",    "length",       "lengthb",  "to_number",
                                                "coalesce", "regexp_instr", "translate"};
  return std::find(std::begin(kNames), std::end(kNames), name) != std::end(kNames);
}

// The key's handler, then (on no node and no error) the kind's default.
Result<core::ExprNode*> run(FuncConverterVisitor& v, core::ExprNode* e, Handler h,
                            Handler fallback) {
  if (h != nullptr) {
    // An error from the key's handler is returned at once; the default is tried only when no node
    // came back.
    QUORIN_TRY(core::ExprNode * out, h(v, e));
    if (out != nullptr) return out;
  }
  QUORIN_TRY(core::ExprNode * out, fallback(v, e));
  if (out == nullptr) return std::unexpected(unsupportedKind(e));
  return out;
}

}  // namespace

// Picks the look-up key by node kind: column name, operator, or function name. Columns, window
// functions, aggregates and plain calls fall back to their kind's default; operators and interval
// functions have none, so for them a missing row or a declining handler is an error.
Result<core::ExprNode*> PgFuncConvHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  const PgFuncIndex& funcs = PgFuncList();
  if (auto* c = core::dyn_cast<core::ColumnNameExpr>(e)) {
    Handler h = nullptr;
    // A double-quoted name is always a column, so it skips the look-up and h stays null.
    if (c->Name != nullptr && !c->Name->Name.Get().DoubleQuoted) {
      // With this test t.value converts as a column while dbms_random.value is looked up. Other
      // names are looked up whatever table they carry.
      std::string_view key = c->Name->Name.L();
      // value and random are DBMS_RANDOM's only.
      bool applies = (key != "value" && key != "random") || c->Name->Table.L() == "dbms_random";
      if (applies) h = funcs.handlerOf(key);
    }
    return run(v, e, h, funcs.ColumnDefault);
  }
  if (auto* b = core::dyn_cast<oracle::BinaryOperationExpr>(e)) {
    std::string_view key = oracle_op::String(b->Op);
    Handler h = funcs.handlerOf(key);
    if (h == nullptr) return std::unexpected(NotSupport(std::string("表达式类型").append(key)));
    QUORIN_TRY(core::ExprNode * out, h(v, e));
    if (out == nullptr) return std::unexpected(unsupportedKind(e));
    return out;
  }
  if (auto* f = core::dyn_cast<oracle::IntervalFuncCallExpr>(e)) {
    Handler h = funcs.handlerOf(f->FnName.L);
    if (h == nullptr) {
      return std::unexpected(NotSupport(std::string("间隔函数").append(f->FnName.L)));
    }
    QUORIN_TRY(core::ExprNode * out, h(v, e));
    if (out == nullptr) return std::unexpected(unsupportedKind(e));
    return out;
  }
  if (auto* w = core::dyn_cast<oracle::WindowFuncExpr>(e)) {
    // F is lowered first because the table is searched by exact key.
    return run(v, e, funcs.handlerOf(common::LowerIn(v.A(), w->F)), funcs.WindowDefault);
  }
  if (auto* a = core::dyn_cast<oracle::AggregateFuncExpr>(e)) {
    return run(v, e, funcs.handlerOf(common::LowerIn(v.A(), a->F)), funcs.AggregateDefault);
  }
  if (auto* f = core::dyn_cast<oracle::FuncCallExpr>(e)) {
    // A schema's own function is copied, its arguments as any call's.
    if (common::convert::IsUserFuncCall(f->Schema.O, f->FnName.L,
                                        common::convert::kOracleSystemFuncs)) {
      // With no handler passed, a schema's own function that shares a built-in's name is not
      // rewritten; it also skips the empty-text step and the argument-count check below.
      return run(v, e, nullptr, funcs.FuncDefault);
    }
    if (emptyStringArgs(f->FnName.L)) {
      // Changes the Oracle call's arguments in place, before the handler copies and converts them.
      for (core::ExprNode*& a : f->Args) a = EmptyTextAsNull(v, a);
    }
    // A call outside its row's argument count fails before any argument is
    // converted.
    const Row* row = funcs.Find(f->FnName.L);
    if (row != nullptr && row->Rule != nullptr) {
      QUORIN_PASS(common::convert::CheckArity(*row->Rule, f->FnName.L, f->Args.size()));
    }
    return run(v, e, row == nullptr ? nullptr : row->Fn, funcs.FuncDefault);
  }
  return std::unexpected(unsupportedKind(e));
}

}  // namespace quorin::oracle_parser::convert2postgres::convert
