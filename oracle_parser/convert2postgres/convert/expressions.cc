// Expression conversion: one converter per node kind; function-like nodes
// and column references go through the FuncConv slot. Empty strings, date
// arithmetic and ROWNUM change the shape of what is built.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/ast/chain_stack.h"
#include "common/ast/hooks.h"
#include "common/ast/trees.h"
#include "common/cistr.h"
#include "common/convert/chain.h"
#include "common/convert/column.h"
#include "common/convert/expr_cases.h"
#include "common/convert/literals.h"
#include "common/dbbase/type.h"
#include "common/session.h"
#include "common/stack_depth.h"
#include "common/textutil/utf8.h"
#include "common/valueop/datum.h"
#include "common/valueop/my_decimal.h"
#include "common/valueop/value_expr.h"
#include "oracle_parser/convert2postgres/convert/base.h"
#include "oracle_parser/convert2postgres/convert/func_handlers.h"

namespace quorin::oracle_parser::convert2postgres::convert {

namespace dbbase = common::dbbase;
namespace valueop = common::valueop;

namespace {

Error unsupportedExprType(const core::Node* e) {
  return NotSupport(std::string("表达式类型 ").append(TypeNameOf(e)));
}

struct OracleExprRow {
  QUORIN_SAME_SHAPE_EXPR_ROW(oracle)
};
struct PgExprRow {
  QUORIN_SAME_SHAPE_EXPR_ROW(pg)
};
using SameShape = common::convert::SameShapeExprs<OracleExprRow, PgExprRow>;

core::ExprNode* nullLiteral(Arena& a) {
  return core::NewValueExpr(a, valueop::Value(), "utf8mb4", "utf8mb4_bin");
}

bool isEmptyText(const core::ExprNode* e) {
  auto* lit = core::dyn_cast<valueop::ValueExpr>(e);
  return lit != nullptr && lit->IsEmpty();
}

// Whether the empty-string rules go on with the operand; an empty-text
// literal met on the way becomes NULL in place.
bool needContinueHandleEmptyString(core::ExprNode* e, bool isNullCase) {
  if (e == nullptr) return false;
  if (core::isa<oracle::FuncCallExpr>(e) || core::isa<pg::FuncCallExpr>(e) ||
      core::isa<core::ColumnNameExpr>(e)) {
    return true;
  }
  if (core::isa<oracle::BinaryOperationExpr>(e)) return isNullCase;
  if (auto* lit = core::dyn_cast<valueop::ValueExpr>(e)) {
    if (lit->IsEmpty()) lit->datum.SetNull();
    return false;
  }
  if (auto* c = core::dyn_cast<oracle::FuncCastExpr>(e)) {
    if (!isEmptyText(c->Expr)) return true;
    static_cast<valueop::ValueExpr*>(c->Expr)->datum.SetNull();
    return false;
  }
  if (auto* c = core::dyn_cast<pg::FuncCastExpr>(e)) {
    if (isEmptyText(c->Expr)) static_cast<valueop::ValueExpr*>(c->Expr)->datum.SetNull();
    return false;
  }
  return false;
}

core::ExprNode* wrapOraEmptystr2nullForEmptyStr(FuncConverterVisitor& v, core::ExprNode* e,
                                                bool isNullCase) {
  if (!needContinueHandleEmptyString(e, isNullCase)) return e;
  auto* call = v.A().New<oracle::FuncCallExpr>();
  call->Tp = oracle::FuncCallExprTypeGeneric;
  call->Schema = common::NewCIStrPro(v.A(), common::ConfigOf(v.DbTxHandler)->Schema(), false);
  call->FnName = common::CIStr{"emptystr2null", "emptystr2null"};
  call->Args.push_back(v.A(), e);
  return call;
}

bool needHandleEmptyString(FuncConverterVisitor& v, const oracle::FuncCallExpr* call) {
  auto names = common::ConfigOf(v.DbTxHandler)->Ora2pgIsnullStrfunlist();
  if (names == nullptr) return false;
  return std::any_of(names->begin(), names->end(), [&](const std::string& n) {
    return common::textutil::EqualFoldASCII(n, call->FnName.L);
  });
}

bool isIntegerLiteral(const core::ExprNode* e) {
  auto* lit = core::dyn_cast<valueop::ValueExpr>(e);
  if (lit == nullptr) return false;
  const OraFieldType& t = lit->GetType();
  return (t.Array ? dbbase::TypeJSON : t.GetType()) == dbbase::TypeLonglong;
}

bool isArithmetic(oracle_op::Op op) {
  return op == oracle_op::Plus || op == oracle_op::Minus || op == oracle_op::Mul ||
         op == oracle_op::Div;
}

bool isComparison(oracle_op::Op op) {
  return op == oracle_op::EQ || op == oracle_op::NE || op == oracle_op::LT || op == oracle_op::GT ||
         op == oracle_op::LE || op == oracle_op::GE;
}

// A number literal with a fraction or an exponent: division by or of it is
// exact on the target already.
bool isInexactNumberLiteral(const core::ExprNode* e) {
  auto* lit = core::dyn_cast<valueop::ValueExpr>(e);
  if (lit == nullptr) return false;
  uint8_t k = lit->datum.Kind();
  return k == valueop::KindMysqlDecimal || k == valueop::KindFloat32 || k == valueop::KindFloat64;
}

// The value of integer literals under + - * (signed, in parentheses); none
// for anything else or past the 64-bit range.
std::optional<__int128> integerArithmetic(const core::ExprNode* e, int depth = 0) {
  if (e == nullptr || depth > 64) return std::nullopt;
  if (isIntegerLiteral(e)) {
    auto* lit = static_cast<const valueop::ValueExpr*>(e);
    if (lit->datum.Kind() == valueop::KindInt64) return lit->datum.GetInt64();
    if (lit->datum.Kind() == valueop::KindUint64) return lit->datum.GetUint64();
    return std::nullopt;
  }
  if (auto* p = core::dyn_cast<oracle::ParenthesesExpr>(e)) {
    return integerArithmetic(p->Expr, depth + 1);
  }
  if (auto* u = core::dyn_cast<oracle::UnaryOperationExpr>(e)) {
    if (u->Op != oracle_op::Minus && u->Op != oracle_op::Plus) return std::nullopt;
    auto x = integerArithmetic(u->V, depth + 1);
    if (!x) return std::nullopt;
    return u->Op == oracle_op::Minus ? -*x : *x;
  }
  auto* b = core::dyn_cast<oracle::BinaryOperationExpr>(e);
  if (b == nullptr ||
      (b->Op != oracle_op::Plus && b->Op != oracle_op::Minus && b->Op != oracle_op::Mul)) {
    return std::nullopt;
  }
  auto l = integerArithmetic(b->L, depth + 1);
  auto r = integerArithmetic(b->R, depth + 1);
  if (!l || !r) return std::nullopt;
  constexpr __int128 kLimit = __int128{1} << 64;
  if (*l > kLimit || *l < -kLimit || *r > kLimit || *r < -kLimit) return std::nullopt;
  __int128 v = b->Op == oracle_op::Plus ? *l + *r : b->Op == oracle_op::Minus ? *l - *r : *l * *r;
  if (v > kLimit || v < -kLimit) return std::nullopt;
  return v;
}

// + - * of integer literals whose result leaves the target's 32-bit integer.
bool overflowsInteger(const oracle::BinaryOperationExpr* e) {
  if (e->Op != oracle_op::Plus && e->Op != oracle_op::Minus && e->Op != oracle_op::Mul)
    return false;
  if (!integerArithmetic(e->L) || !integerArithmetic(e->R)) return false;
  auto v = integerArithmetic(e);
  return !v || *v > INT32_MAX || *v < INT32_MIN;
}

// Text literals compare blank-padded: trailing blanks do not count.
void trimTrailingBlanks(Arena& a, core::ExprNode* e) {
  auto* lit = core::dyn_cast<valueop::ValueExpr>(e);
  std::string_view t = lit->datum.GetString();
  std::size_t n = t.find_last_not_of(' ');
  lit->datum.SetString(a, t.substr(0, n == std::string_view::npos ? 1 : n + 1));
}

bool isTextLiteral(const core::ExprNode* e) {
  auto* lit = core::dyn_cast<valueop::ValueExpr>(e);
  return lit != nullptr && lit->datum.Kind() == valueop::KindString;
}

// ? or :name, whose type the target infers from where it stands.
bool isBindVariable(const core::ExprNode* e) {
  return core::isa<valueop::ParamMarkerExpr>(e) || core::isa<oracle::VariableExpr>(e);
}

bool isNumberLiteral(const core::ExprNode* e) {
  return isIntegerLiteral(e) || isInexactNumberLiteral(e);
}

bool isCallNamed(const core::ExprNode* e, std::initializer_list<std::string_view> names) {
  auto* f = core::dyn_cast<oracle::FuncCallExpr>(e);
  return f != nullptr && std::find(names.begin(), names.end(), f->FnName.L) != names.end();
}

// Whether e is an interval by its form: an interval literal or a call that
// makes one.
bool isIntervalValue(const core::ExprNode* e) {
  return core::isa<oracle::IntervalFuncCallExpr>(e) ||
         isCallNamed(e, {"numtodsinterval", "numtoyminterval", "to_dsinterval", "to_yminterval"});
}

// A date call, a DATE or TIMESTAMP literal, LAST_DAY or NEXT_DAY, a CAST to
// a date or TIMESTAMP type.
bool isDateOperand(const core::ExprNode* e) {
  if (auto* c = core::dyn_cast<oracle::FuncCastExpr>(e)) {
    return c->Tp != nullptr && dbbase::IsOracleDateType(c->Tp->GetType());
  }
  return IsDateCall(e) || isCallNamed(e, {"'veza`.(dateliteral", "'veza`.(timestampliteral",
                                          "last_day", "next_day"});
}

// Whether e is a date by its form: a date operand; a date in parentheses; a
// date plus anything, or anything plus a date operand; a date minus a number
// literal or an interval. Only left operands are walked.
bool isDateValue(const core::ExprNode* e, int depth = 0) {
  if (e == nullptr || depth > 64) return false;
  if (isDateOperand(e)) return true;
  if (auto* p = core::dyn_cast<oracle::ParenthesesExpr>(e)) return isDateValue(p->Expr, depth + 1);
  auto* b = core::dyn_cast<oracle::BinaryOperationExpr>(e);
  if (b == nullptr) return false;
  if (b->Op == oracle_op::Plus) return isDateOperand(b->R) || isDateValue(b->L, depth + 1);
  return b->Op == oracle_op::Minus && (isNumberLiteral(b->R) || isIntervalValue(b->R)) &&
         isDateValue(b->L, depth + 1);
}

bool isNullLiteral(const core::ExprNode* e) {
  auto* lit = core::dyn_cast<valueop::ValueExpr>(e);
  return lit != nullptr && (lit->IsNull() || lit->IsEmpty());
}

bool isNumberType(uint8_t t) {
  switch (t) {
    case dbbase::TypeTiny:
    case dbbase::TypeShort:
    case dbbase::TypeInt:
    case dbbase::TypeLonglong:
    case dbbase::TypeFloat:
    case dbbase::TypeDouble:
    case dbbase::TypeNumber:
    case dbbase::TypeNumeric:
    case dbbase::TypeNewDecimal:
    case dbbase::TypeDec:
    case dbbase::TypeBinaryFloat:
    case dbbase::TypeBinaryDouble:
    case dbbase::TypeReal:
    case dbbase::TypeDoublePrecision:
    case dbbase::TypePlsInteger:
    case dbbase::TypeBinaryInteger:
    case dbbase::TypeSimpleInteger:
      return true;
    default:
      return false;
  }
}

bool nameIn(std::string_view name, std::span<const std::string_view> names) {
  for (std::string_view n : names) {
    if (common::textutil::EqualFoldASCII(name, n)) return true;
  }
  return false;
}

// Whether e is a text by its form: a text literal, ||, or a call that
// answers a text.
bool isTextValue(const core::ExprNode* e) {
  if (auto* p = core::dyn_cast<oracle::ParenthesesExpr>(e)) e = p->Expr;
  if (isTextLiteral(e)) return !isEmptyText(e);
  if (auto* b = core::dyn_cast<oracle::BinaryOperationExpr>(e)) return b->Op == oracle_op::Pipes;
  auto* f = core::dyn_cast<oracle::FuncCallExpr>(e);
  if (f == nullptr || !f->Schema.O.empty()) return false;
  static constexpr std::string_view kCalls[] = {
      "to_char",       "substr", "upper",   "lower",    "concat", "replace",
      "trim",          "ltrim",  "rtrim",   "lpad",     "rpad",   "regexp_replace",
      "regexp_substr", "chr",    "initcap", "translate"};
  return nameIn(f->FnName.L, kCalls);
}

// Whether e is a number by its form: a number literal; a negated value, a
// product or a quotient (Oracle multiplies numbers only); a sum or
// difference of numbers; a CAST to a number type; an aggregate, window
// function or call that answers a number (ROUND and TRUNC of a number or by
// a count).
bool isNumberValue(const core::ExprNode* e, int depth) {
  if (e == nullptr || depth > 64) return false;
  if (isNumberLiteral(e)) return true;
  // LEVEL and ROWNUM, which no table column can be named unquoted (nor
  // "$level", the row generator's LEVEL), and a sequence's NEXTVAL or
  // CURRVAL.
  if (auto* c = core::dyn_cast<core::ColumnNameExpr>(e)) {
    if (c->Name == nullptr) return false;
    std::string_view name = c->Name->Name.L();
    if (name == "$level") return true;
    if (c->Name->Name.Get().DoubleQuoted) return false;
    return name == "level" || name == "rownum" ||
           (!c->Name->Table.Empty() && (name == "nextval" || name == "currval"));
  }
  // A query of one number.
  if (auto* q = core::dyn_cast<oracle::SubqueryExpr>(e)) {
    auto* s = core::dyn_cast<oracle::SelectStmt>(q->Query);
    return !q->Exists && s != nullptr && s->Fields != nullptr && s->Fields->Fields.size() == 1 &&
           s->Fields->Fields[0] != nullptr && isNumberValue(s->Fields->Fields[0]->Expr, depth + 1);
  }
  if (auto* p = core::dyn_cast<oracle::ParenthesesExpr>(e)) {
    return isNumberValue(p->Expr, depth + 1);
  }
  if (auto* u = core::dyn_cast<oracle::UnaryOperationExpr>(e)) {
    return u->Op == oracle_op::Minus ||
           (u->Op == oracle_op::Plus && isNumberValue(u->V, depth + 1));
  }
  if (auto* b = core::dyn_cast<oracle::BinaryOperationExpr>(e)) {
    if (b->Op == oracle_op::Mul || b->Op == oracle_op::Div || b->Op == oracle_op::Mod) return true;
    auto number = [depth](const core::ExprNode* x) {
      return isNumberValue(x, depth + 1) || isTextValue(x) || isBindVariable(x);
    };
    return (b->Op == oracle_op::Plus || b->Op == oracle_op::Minus) && number(b->L) && number(b->R);
  }
  if (auto* c = core::dyn_cast<oracle::FuncCastExpr>(e)) {
    return c->Tp != nullptr && isNumberType(c->Tp->GetType());
  }
  static constexpr std::string_view kAggregates[] = {
      "count", "sum",        "avg",   "stddev",    "variance",    "row_number",
      "rank",  "dense_rank", "ntile", "cume_dist", "percent_rank"};
  if (auto* g = core::dyn_cast<oracle::AggregateFuncExpr>(e)) return nameIn(g->F, kAggregates);
  if (auto* w = core::dyn_cast<oracle::WindowFuncExpr>(e)) return nameIn(w->F, kAggregates);
  auto* f = core::dyn_cast<oracle::FuncCallExpr>(e);
  if (f == nullptr || !f->Schema.O.empty()) return false;
  static constexpr std::string_view kCalls[] = {
      "abs",       "ceil",         "floor",        "mod",
      "sign",      "sqrt",         "power",        "exp",
      "ln",        "log",          "bitand",       "length",
      "lengthb",   "instr",        "to_number",    "months_between",
      "remainder", "regexp_count", "regexp_instr", "ascii",
      "vsize"};
  if (nameIn(f->FnName.L, kCalls)) return true;
  if ((f->FnName.L == "round" || f->FnName.L == "trunc") && !f->Args.empty()) {
    if (f->Args.size() == 2) return isNumberValue(f->Args[1], depth + 1);
    return isNumberValue(f->Args[0], depth + 1);
  }
  return false;
}

// Whether e is a TIMESTAMP by its form (its difference with another date is
// an interval, not a number of days): a TIMESTAMP call or literal, a CAST to
// a TIMESTAMP type, or such a value plus or minus an interval.
bool isTimestampValue(const core::ExprNode* e, int depth = 0) {
  if (e == nullptr || depth > 64) return false;
  if (auto* p = core::dyn_cast<oracle::ParenthesesExpr>(e)) {
    return isTimestampValue(p->Expr, depth + 1);
  }
  if (auto* c = core::dyn_cast<oracle::FuncCastExpr>(e)) {
    if (c->Tp == nullptr) return false;
    uint8_t t = c->Tp->GetType();
    return t == dbbase::TypeTimestamp || t == dbbase::TypeTimestampTimeZone ||
           t == dbbase::TypeTimestampWithLocalTimeZone;
  }
  if (auto* b = core::dyn_cast<oracle::BinaryOperationExpr>(e)) {
    if (b->Op == oracle_op::Plus && isIntervalValue(b->L)) return isTimestampValue(b->R, depth + 1);
    return (b->Op == oracle_op::Plus || b->Op == oracle_op::Minus) && isIntervalValue(b->R) &&
           isTimestampValue(b->L, depth + 1);
  }
  // x + INTERVAL '...' parses as DATE_ADD(x, ...), x - INTERVAL as DATE_SUB.
  if (isCallNamed(e, {"date_add", "date_sub"})) {
    auto* f = static_cast<const oracle::FuncCallExpr*>(e);
    return !f->Args.empty() && isTimestampValue(f->Args[0], depth + 1);
  }
  return isCallNamed(e, {"systimestamp", "localtimestamp", "current_timestamp", "to_timestamp",
                         "'veza`.(timestampliteral"});
}

// An operand of + - * / as Oracle reads it: a text by its form is a number
// there (Oracle converts it; the target would not add texts), a bind
// variable beside a value of no known type a number (a day count beside a
// date), anything else as converted.
core::ExprNode* arithmeticOperand(FuncConverterVisitor& v, const core::ExprNode* in,
                                  core::ExprNode* out, bool bindAsNumber) {
  if (isTextValue(in) || (bindAsNumber && isBindVariable(in))) {
    return PgCastTo(v, out, kPgNumeric);
  }
  return out;
}

Result<core::ExprNode*> convChainLeft(FuncConverterVisitor& v, oracle::BinaryOperationExpr* e) {
  return common::convert::ConvChainLeft(v, e,
                                        [&v](core::ExprNode* x) { return ConvExprNode(v, x); });
}

// Whether an operand of + or - leaves the operator's meaning plain: a
// number by its form, a text by its form or a bind variable (read as
// numbers), or NULL.
bool plainArithmeticOperand(const core::ExprNode* e) {
  return isNumberValue(e, 0) || isTextValue(e) || isBindVariable(e) || isNullLiteral(e);
}

// The links of the left-leaning chain of + and - under top, top first.
void plusMinusLinks(oracle::BinaryOperationExpr* top,
                    core::ChainStack<oracle::BinaryOperationExpr*>& out) {
  for (oracle::BinaryOperationExpr* l = top; l != nullptr;) {
    out.push_back(l);
    auto* next = core::dyn_cast<oracle::BinaryOperationExpr>(l->L);
    l = next != nullptr && (next->Op == oracle_op::Plus || next->Op == oracle_op::Minus) &&
                !next->BracketsPlus
            ? next
            : nullptr;
  }
}

// The operands of a chain of + and - (links, top first; two or more), the
// leftmost and those added in added, those taken away in taken, each in its
// order, where none is NULL, an interval or a TIMESTAMP by its form; false
// otherwise.
bool chainOperands(const core::ChainStack<oracle::BinaryOperationExpr*>& links,
                   core::ChainStack<core::ExprNode*>& added,
                   core::ChainStack<core::ExprNode*>& taken) {
  added.push_back(links[links.size() - 1]->L);
  for (std::size_t i = links.size(); i-- > 0;) {
    (links[i]->Op == oracle_op::Plus ? added : taken).push_back(links[i]->R);
  }
  for (const core::ChainStack<core::ExprNode*>* terms : {&added, &taken}) {
    for (std::size_t i = 0; i < terms->size(); ++i) {
      core::ExprNode* x = (*terms)[i];
      if (isNullLiteral(x) || isIntervalValue(x) || isTimestampValue(x)) return false;
    }
  }
  return true;
}

// terms added through date_plus, halves first: its overloads add
// as Oracle does whichever one holds the date, so the sum's depth grows with
// the log of the terms' count.
core::ExprNode* balancedDatePlus(FuncConverterVisitor& v, std::span<core::ExprNode* const> terms) {
  if (terms.size() == 1) return terms[0];
  const std::size_t half = (terms.size() + 1) / 2;
  pg::FuncCallExpr* call = NewPgHelperCall(v, "date_plus");
  call->Args.push_back(v.A(), balancedDatePlus(v, terms.first(half)));
  call->Args.push_back(v.A(), balancedDatePlus(v, terms.subspan(half)));
  return call;
}

// The sum of operands (converted): the numbers by their form with the plain
// operator, the others and that sum through date_plus (the numbers' sum
// first when the first operand is one). Oracle adds a date and numbers in
// any order to the same date, and two dates not at all.
Result<core::ExprNode*> chainSum(FuncConverterVisitor& v, std::span<core::ExprNode* const> in) {
  Arena& a = v.A();
  core::ExprNode* plain = nullptr;
  core::ChainStack<core::ExprNode*> others;
  for (core::ExprNode* x : in) {
    QUORIN_TRY(core::ExprNode * c, ConvExprNode(v, x));
    c = arithmeticOperand(v, x, c, true);
    if (!plainArithmeticOperand(x)) {
      others.push_back(c);
    } else {
      plain = plain == nullptr ? c : NewPgBinary(v, pgop::Plus, plain, c);
    }
  }
  if (others.empty()) return plain;
  core::ExprNode* rest = balancedDatePlus(v, {&others[0], others.size()});
  if (plain == nullptr) return rest;
  pg::FuncCallExpr* call = NewPgHelperCall(v, "date_plus");
  const bool plainFirst = plainArithmeticOperand(in[0]);
  call->Args.push_back(a, plainFirst ? plain : rest);
  call->Args.push_back(a, plainFirst ? rest : plain);
  return call;
}

// A chain x1 +|- x2 +|- ... +|- xn (links, top first) whose operands' types are not all
// visible: chainSum of the operands added (x1 among them), through
// date_minus with chainSum of those taken away where there are any (Oracle
// takes a date and numbers from a date, or the numbers from a number, as
// their sum). Flat, where a call for each link nests as deep as the chain
// is long. A chain that mixes + and - and adds two dates of its own
// (d1 - d2 + d3) has no such form, as PostgreSQL finds no date_plus of two
// dates: a mixed chain shorter than kFlatMixedChainLinks keeps its call per
// link (null), which is exact. Null when the chain holds another form.
constexpr std::size_t kFlatMixedChainLinks = 64;
Result<core::ExprNode*> convUnknownChain(
    FuncConverterVisitor& v, const core::ChainStack<oracle::BinaryOperationExpr*>& links) {
  if (links.size() < kFlatMixedChainLinks) {
    bool plus = false, minus = false;
    for (std::size_t i = 0; i < links.size(); ++i) {
      (links[i]->Op == oracle_op::Plus ? plus : minus) = true;
    }
    if (plus && minus) return nullptr;
  }
  core::ChainStack<core::ExprNode*> added;
  core::ChainStack<core::ExprNode*> taken;
  if (!chainOperands(links, added, taken)) return nullptr;
  QUORIN_TRY(core::ExprNode * sum, chainSum(v, {&added[0], added.size()}));
  if (taken.empty()) return sum;
  QUORIN_TRY(core::ExprNode * rest, chainSum(v, {&taken[0], taken.size()}));
  pg::FuncCallExpr* call = NewPgHelperCall(v, "date_minus");
  call->Args.push_back(v.A(), sum);
  call->Args.push_back(v.A(), rest);
  return call;
}

// A chain of + and - (links, top first) of operands that leave the
// operators plain, with the operators as they are, converted in one loop
// link by link as ConvBinaryOperationExpr converts one.
Result<core::ExprNode*> convPlainChain(
    FuncConverterVisitor& v, const core::ChainStack<oracle::BinaryOperationExpr*>& links) {
  oracle::BinaryOperationExpr* bottom = links[links.size() - 1];
  QUORIN_TRY(core::ExprNode * out, ConvExprNode(v, bottom->L));
  out = arithmeticOperand(v, bottom->L, out, false);
  for (std::size_t i = links.size(); i-- > 0;) {
    oracle::BinaryOperationExpr* l = links[i];
    QUORIN_TRY(core::ExprNode * r, ConvExprNode(v, l->R));
    if (overflowsInteger(l) && !isTextValue(l->L)) out = PgCastTo(v, out, kPgNumeric);
    out = NewPgBinary(v, static_cast<pgop::Op>(l->Op), out, arithmeticOperand(v, l->R, r, false));
  }
  return out;
}

// a + b or a - b where neither is a date or an interval by its form and one
// is of no known type: through date_plus or date_minus, whose overloads give
// a date plus or minus a day count, the days between two dates, or the
// operator's value of two numbers, as the operands' types are on the target.
// A longer chain as a whole (convPlainChain when no operand is of unknown
// type, else convUnknownChain), so that it takes no stack frame per link.
// Null when both operands are numbers by their form.
Result<core::ExprNode*> convUnknownArithmetic(FuncConverterVisitor& v,
                                              oracle::BinaryOperationExpr* in) {
  if (plainArithmeticOperand(in->L) && plainArithmeticOperand(in->R)) return nullptr;
  // A link inside a chain whose left operand the chain's loop converted
  // (ConvChainLeft) was judged with the chain.
  if (v.ChainLeftSource == nullptr || v.ChainLeftSource != in->L) {
    core::ChainStack<oracle::BinaryOperationExpr*> links;
    plusMinusLinks(in, links);
    if (links.size() > 1) {
      bool plain = plainArithmeticOperand(links[links.size() - 1]->L);
      for (std::size_t i = 0; plain && i < links.size(); ++i) {
        plain = plainArithmeticOperand(links[i]->R);
      }
      if (plain) return convPlainChain(v, links);
      QUORIN_TRY(core::ExprNode * chain, convUnknownChain(v, links));
      if (chain != nullptr) return chain;
    }
  }
  // NULL gives NULL either way, and an interval adds as the target adds it;
  // a difference with a TIMESTAMP by its form is the operator's interval.
  if (isNullLiteral(in->L) || isNullLiteral(in->R) || isIntervalValue(in->L) ||
      isIntervalValue(in->R) ||
      (in->Op == oracle_op::Minus && (isTimestampValue(in->L) || isTimestampValue(in->R)))) {
    return nullptr;
  }
  pg::FuncCallExpr* call =
      NewPgHelperCall(v, in->Op == oracle_op::Plus ? "date_plus" : "date_minus");
  QUORIN_TRY(core::ExprNode * l, convChainLeft(v, in));
  QUORIN_TRY(core::ExprNode * r, ConvExprNode(v, in->R));
  call->Args.push_back(v.A(), arithmeticOperand(v, in->L, l, true));
  call->Args.push_back(v.A(), arithmeticOperand(v, in->R, r, true));
  return call;
}

// date +|- a number literal: the number becomes an interval of that many
// days. DATE call - DATE call is the number of days between them (other
// dates, such as DATE literals, through date_minus). date +|- any other
// operand that is no interval by its form, and such an operand - date, go
// through the helpers date_plus and date_minus, whose overloads take a day
// count, an interval or (date_minus) a date, as the operand's type is on
// the target; the target refuses any other type. A difference with a
// TIMESTAMP by its form on either side keeps the operator. Without a date by
// its form on either side, convUnknownArithmetic. Null when the operator
// stays.
Result<core::ExprNode*> convDateArithmetic(FuncConverterVisitor& v,
                                           oracle::BinaryOperationExpr* in) {
  if (in->Op != oracle_op::Plus && in->Op != oracle_op::Minus) return nullptr;
  core::ExprNode* date = in->L;
  core::ExprNode* other = in->R;
  if (!isDateValue(date)) {
    if (!isDateValue(other)) return convUnknownArithmetic(v, in);
    // n + date adds as date + n; x - date subtracts a date from x.
    if (isIntervalValue(date)) return nullptr;
    if (in->Op == oracle_op::Plus) std::swap(date, other);
  }
  if (isIntervalValue(other) || (in->Op == oracle_op::Plus && isDateValue(other))) return nullptr;
  auto* out = v.A().New<pg::BinaryOperationExpr>();
  out->Op = static_cast<pgop::Op>(in->Op);
  // Only DATE minus DATE is a number of days; with a TIMESTAMP on either side
  // the operator's interval is Oracle's answer.
  bool timestamp = isTimestampValue(in->L) || isTimestampValue(in->R);
  if (in->Op == oracle_op::Minus && IsDateCall(in->L) && IsDateCall(in->R) && !timestamp) {
    // The seconds of the interval over a day's.
    QUORIN_TRY(core::ExprNode * l, ConvExprNode(v, in->L));
    QUORIN_TRY(core::ExprNode * r, ConvExprNode(v, in->R));
    auto* diff = v.A().New<pg::ParenthesesExpr>();
    diff->Expr = NewPgBinary(v, pgop::Minus, l, r);
    pg::FuncCallExpr* secs = NewPgCall(v, "date_part");
    secs->Args.push_back(v.A(), common::convert::NewStringLiteral(v.A(), "epoch"));
    secs->Args.push_back(v.A(), diff);
    out->Op = pgop::Div;
    out->L = PgCastTo(v, secs, kPgNumeric);
    out->R = common::convert::NewIntLiteral(v.A(), 86400);
    return out;
  }
  if (isNumberLiteral(other) && isDateValue(date)) {
    QUORIN_TRY(out->L, ConvExprNode(v, date));
    auto* interval = v.A().New<pg::IntervalExpr>();
    QUORIN_TRY(interval->Expr, ConvExprNode(v, other));
    interval->IntervalType = "DAY";
    out->R = interval;
    return out;
  }
  if (in->Op == oracle_op::Minus && timestamp) return nullptr;
  pg::FuncCallExpr* call =
      NewPgHelperCall(v, in->Op == oracle_op::Plus ? "date_plus" : "date_minus");
  QUORIN_TRY(core::ExprNode * l, ConvExprNode(v, in->Op == oracle_op::Plus ? date : in->L));
  QUORIN_TRY(core::ExprNode * r, ConvExprNode(v, in->Op == oracle_op::Plus ? other : in->R));
  // A bind variable added to or taken from a date is a day count; untyped,
  // it would fit more than one overload.
  call->Args.push_back(v.A(), l);
  call->Args.push_back(v.A(),
                       arithmeticOperand(v, in->Op == oracle_op::Plus ? other : in->R, r,
                                         isDateValue(in->Op == oracle_op::Plus ? date : in->L)));
  return call;
}

Result<core::ExprNode*> ConvBinaryOperationExpr(FuncConverterVisitor& v,
                                                oracle::BinaryOperationExpr* e) {
  if (e->BracketsPlus) return std::unexpected(NotSupport(std::string(kPlusNestedDetail)));
  auto* out = v.A().New<pg::BinaryOperationExpr>();
  bool bound = false;
  if (IsRownumColumn(e->L)) {
    RownumContext* rc = v.RownumCtx;
    if (rc != nullptr && ++rc->RownumCount > 1) {
      return std::unexpected(NotSupport("不支持多个ROWNUM条件，建议:目前仅支持单个ROWNUM"));
    }
    if (e->Op != oracle_op::LE && e->Op != oracle_op::EQ && e->Op != oracle_op::LT) {
      return std::unexpected(NotSupport(std::string(kRownumOperatorDetail)));
    }
    // Only the block's bound becomes a LIMIT; anywhere else the comparison
    // would read a column PostgreSQL does not have or return other rows.
    if (rc == nullptr || rc->Bound != e) {
      return std::unexpected(NotSupport(std::string(kRownumOperatorDetail)));
    }
    bound = true;
  }
  QUORIN_TRY(core::ExprNode * date, convDateArithmetic(v, e));
  if (date != nullptr) return date;
  if (isComparison(e->Op) && isTextLiteral(e->L) && isTextLiteral(e->R) && !isEmptyText(e->L) &&
      !isEmptyText(e->R)) {
    trimTrailingBlanks(v.A(), e->L);
    trimTrailingBlanks(v.A(), e->R);
  }
  out->Op = static_cast<pgop::Op>(e->Op);
  if (bound) {
    v.RownumCtx->ConvertingBound = true;
    auto l = ConvExprNode(v, e->L);
    v.RownumCtx->ConvertingBound = false;
    if (!l) return l;
    out->L = *l;
  } else {
    QUORIN_TRY(out->L, convChainLeft(v, e));
  }
  QUORIN_TRY(out->R, ConvExprNode(v, e->R));
  if (isArithmetic(e->Op)) {
    out->L = arithmeticOperand(v, e->L, out->L, false);
    out->R = arithmeticOperand(v, e->R, out->R, false);
  }
  // NUMBER division is exact and integer literals do not overflow; a
  // BINARY_DOUBLE or BINARY_FLOAT divides as one.
  bool castLeft = (e->Op == oracle_op::Div && !isInexactNumberLiteral(e->L) &&
                   !isInexactNumberLiteral(e->R) && !IsBinaryFloating(e)) ||
                  overflowsInteger(e);
  if (castLeft && !isTextValue(e->L)) {
    out->L = PgCastTo(v, out->L, kPgNumeric);
  }
  return out;
}

Result<core::ExprNode*> ConvIsNullExpr(FuncConverterVisitor& v, oracle::IsNullExpr* e) {
  core::ExprNode* x = e->Expr;
  auto* call = core::dyn_cast<oracle::FuncCallExpr>(x);
  if (core::isa<core::ColumnNameExpr>(x) || core::isa<oracle::BinaryOperationExpr>(x) ||
      (call != nullptr && needHandleEmptyString(v, call))) {
    e->Expr = wrapOraEmptystr2nullForEmptyStr(v, x, true);
  }
  return SameShape::Whole<pg::IsNullExpr>(v, e);
}

Result<pg::FrameBound*> convFrameBound(FuncConverterVisitor& v, oracle::FrameBound* in) {
  if (in == nullptr) return nullptr;
  if (static_cast<int>(in->Unit) != 0) {
    return fail<pg::FrameBound>(NotSupport("窗口框架的边界不支持带时间单位的 INTERVAL"));
  }
  auto* out = v.A().New<pg::FrameBound>();
  out->Type = static_cast<pg::BoundType>(in->Type);
  out->UnBounded = in->UnBounded;
  QUORIN_TRY(out->Expr, ConvExprNode(v, in->Expr));
  return out;
}

Result<pg::FrameClause*> convFrameClause(FuncConverterVisitor& v, oracle::FrameClause* in) {
  if (in == nullptr) return nullptr;
  if (in->Type != oracle::Rows && in->Type != oracle::Ranges) {
    return fail<pg::FrameClause>(NotSupport("窗口框架仅支持 ROWS 和 RANGE"));
  }
  auto* out = v.A().New<pg::FrameClause>();
  out->Type = in->Type == oracle::Rows ? pg::Rows : pg::Ranges;
  QUORIN_TRY(out->Extent.Start, convFrameBound(v, in->Extent.Start));
  QUORIN_TRY(out->Extent.End, convFrameBound(v, in->Extent.End));
  return out;
}

// range_key(e); a bind variable offset is a number.
core::ExprNode* rangeKey(FuncConverterVisitor& v, core::ExprNode* e) {
  pg::FuncCallExpr* call = NewPgHelperCall(v, "range_key");
  call->Args.push_back(v.A(),
                       core::isa<valueop::ParamMarkerExpr>(e) ? PgCastTo(v, e, kPgNumeric) : e);
  return call;
}

// A RANGE frame with an offset: over a date key Oracle's offset is a number
// of days, over a number key a number. Both the key and the offset go
// through range_key, which answers a date's seconds and a number's days in
// seconds, so one numeric offset counts days over a date and keeps its
// value over a number.
void rangeOffsetInDays(FuncConverterVisitor& v, pg::WindowSpec* out) {
  pg::FrameClause* f = out->Frame;
  if (f == nullptr || f->Type != pg::Ranges) return;
  bool offset = false;
  for (pg::FrameBound* b : {f->Extent.Start, f->Extent.End}) {
    offset = offset || (b != nullptr && !b->UnBounded && b->Expr != nullptr);
  }
  // Without exactly one key the target refuses the frame, as Oracle does.
  if (!offset || out->OrderBy == nullptr || out->OrderBy->Items.size() != 1) return;
  pg::ByItem* key = out->OrderBy->Items[0];
  key->Expr = rangeKey(v, key->Expr);
  for (pg::FrameBound* b : {f->Extent.Start, f->Extent.End}) {
    if (b != nullptr && !b->UnBounded && b->Expr != nullptr) b->Expr = rangeKey(v, b->Expr);
  }
}

Result<core::ExprNode*> convOracle(FuncConverterVisitor& v, core::ExprNode* e) {
  switch (e->Kind() & 0x0FFF) {
    case oracle::kFuncCallExpr:
    case oracle::kIntervalFuncCallExpr:
    case oracle::kWindowFuncExpr:
    case oracle::kAggregateFuncExpr:
      return v.InitConvHandle->FuncConv(v, e);
    case oracle::kBinaryOperationExpr: {
      auto* b = static_cast<oracle::BinaryOperationExpr*>(e);
      if (b->Op == oracle_op::Pipes) return v.InitConvHandle->FuncConv(v, e);
      return ConvBinaryOperationExpr(v, b);
    }
    case oracle::kFuncCastExpr:
      return ConvFuncCastExpr(v, static_cast<oracle::FuncCastExpr*>(e));
    case oracle::kTableNameExpr:
      return SameShape::Whole<pg::TableNameExpr>(v, static_cast<oracle::TableNameExpr*>(e));
    case oracle::kIsNullExpr:
      return ConvIsNullExpr(v, static_cast<oracle::IsNullExpr*>(e));
    case oracle::kCaseExpr:
      return SameShape::Whole<pg::CaseExpr>(v, static_cast<oracle::CaseExpr*>(e));
    case oracle::kSubqueryExpr:
      return ConvSubqueryExpr(v, static_cast<oracle::SubqueryExpr*>(e));
    case oracle::kPatternLikeExpr: {
      auto* in = static_cast<oracle::PatternLikeExpr*>(e);
      QUORIN_TRY(auto* out, SameShape::PatternLike(v, in));
      // Without ESCAPE Oracle reads a backslash as itself: escape byte 0
      // prints ESCAPE '' for PostgreSQL, whose default escape is "\".
      out->Escape = in->HasEscape ? in->Escape : 0;
      return out;
    }
    case oracle::kPriorExpr:
      return SameShape::Whole<pg::PriorExpr>(v, static_cast<oracle::PriorExpr*>(e));
    default:
      return SameShape::Convert(v, e, [](core::ExprNode* x) { return unsupportedExprType(x); });
  }
}

}  // namespace

bool IsDateCall(const core::ExprNode* e) {
  static constexpr std::string_view kNames[] = {"to_date",      "to_timestamp", "sysdate",
                                                "systimestamp", "current_date", "localtimestamp",
                                                "add_months",   "trunc"};
  // TRUNC is a date when its format is a text; TRUNC(x) when x is one.
  for (auto* f = core::dyn_cast<oracle::FuncCallExpr>(e); f != nullptr;
       f = core::dyn_cast<oracle::FuncCallExpr>(f->Args[0])) {
    if (std::find(std::begin(kNames), std::end(kNames), f->FnName.L) == std::end(kNames)) {
      return false;
    }
    if (f->FnName.L != "trunc") return true;
    if (f->Args.size() == 2) {
      auto* lit = core::dyn_cast<valueop::ValueExpr>(f->Args[1]);
      return lit != nullptr && lit->datum.Kind() == valueop::KindString;
    }
    if (f->Args.size() != 1) return false;
  }
  return false;
}

bool IsDateValue(const core::ExprNode* e) { return isDateValue(e); }

bool IsNumberValue(const core::ExprNode* e) { return isNumberValue(e, 0); }

bool IsTextValue(const core::ExprNode* e) { return isTextValue(e); }

Status AddPrintWeight(FuncConverterVisitor& v, uint64_t n) {
  v.PrintWeight = n > kMaxPrintWeight - std::min(v.PrintWeight, kMaxPrintWeight)
                      ? kMaxPrintWeight + 1
                      : v.PrintWeight + n;
  if (v.PrintWeight <= kMaxPrintWeight) return Status();
  return NotSupport(
      "语句转换后过大，无法打印：嵌套的 NVL、DECODE、LENGTH 等函数每层重复其参数，"
      "建议：减少这些函数的嵌套层数");
}

bool IsRownumColumn(const core::Node* e) {
  auto* c = core::dyn_cast<core::ColumnNameExpr>(e);
  return c != nullptr && c->Name != nullptr && c->Name->Name.L() == "rownum";
}

core::ExprNode* EmptyTextAsNull(FuncConverterVisitor& v, core::ExprNode* e) {
  return wrapOraEmptystr2nullForEmptyStr(v, e, false);
}

Result<core::ExprNode*> ConvExprNode(FuncConverterVisitor& v, core::ExprNode* e) {
  if (e == nullptr) return nullptr;
  if (common::StackRunsShort()) return std::unexpected(common::StackDepthError());
  QUORIN_PASS(AddPrintWeight(v, 1));
  if (auto* c = core::dyn_cast<core::ColumnNameExpr>(e)) {
    if (v.PivotCtx != nullptr) {
      auto hit = c->Name == nullptr ? v.PivotCtx->pgExprMap.end()
                                    : v.PivotCtx->pgExprMap.find(c->Name->Name.O());
      if (hit != v.PivotCtx->pgExprMap.end()) return hit->second;
      QUORIN_TRY(core::ExprNode * out, ConvColumnNameExpr(v, c));
      return out;
    }
    return v.InitConvHandle->FuncConv(v, e);
  }
  if (core::TreeOf(e->Kind()) == core::TreeId::Oracle) return convOracle(v, e);
  if (core::isa<core::ValueExpr>(e)) return ConvValueExpr(v, e);
  return std::unexpected(unsupportedExprType(e));
}

Result<core::ExprNode*> ConvValueExpr(FuncConverterVisitor& v, core::ExprNode* e) {
  if (auto* p = core::dyn_cast<valueop::ParamMarkerExpr>(e)) {
    return common::convert::CopyParamMarker(v.A(), *p);
  }
  auto* src = core::dyn_cast<valueop::ValueExpr>(e);
  if (src == nullptr) {
    return std::unexpected(unsupportedExprType(e));
  }
  // Oracle reads the empty text as NULL wherever it stands.
  if (src->IsEmpty()) return nullLiteral(v.A());
  return common::convert::CopyLiteral(v.A(), *src, src->GetValue(),
                                      "不支持:ConvValueExpr MyDecimal");
}

common::CIStrPro OracleNormalName(Arena& a, const common::CIStrPro& id) {
  if (!id.DoubleQuoted || id.O.empty()) return id;
  bool upper = false;
  for (char c : id.O) {
    if (c >= 'a' && c <= 'z') return id;
    upper = upper || (c >= 'A' && c <= 'Z');
  }
  if (!upper) return id;
  std::string lower(id.O);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  common::CIStrPro out = id;
  out.O = a.CopyText(lower);
  out.L = out.O;
  return out;
}

core::ColumnName* ConvColumnName(FuncConverterVisitor& v, core::ColumnName* n) {
  core::ColumnName* out = common::convert::CopyColumnName(v, n);
  if (out == nullptr) return nullptr;
  out->Schema = OracleNormalName(v.A(), out->Schema.Get());
  out->Table = OracleNormalName(v.A(), out->Table.Get());
  out->Name = OracleNormalName(v.A(), out->Name.Get());
  out->BracketsPlus = v.InitConvHandle->PlusRestore(n);
  return out;
}

Result<core::ColumnNameExpr*> ConvColumnNameExpr(FuncConverterVisitor& v, core::ColumnNameExpr* e) {
  // Whether a row has children is no column of the target.
  if (e->Name != nullptr && !e->Name->Name.Get().DoubleQuoted &&
      e->Name->Name.L() == "connect_by_isleaf") {
    return fail<core::ColumnNameExpr>(
        NotSupport("CONNECT_BY_ISLEAF 在目标库中没有对应的列，建议：改用 NOT EXISTS 子查询判断该行"
                   "是否有子行"));
  }
  if (IsRownumColumn(e) && (v.RownumCtx == nullptr || !v.RownumCtx->ConvertingBound)) {
    return fail<core::ColumnNameExpr>(NotSupport(std::string(kRownumOperatorDetail)));
  }
  // A mark the outer-join rewrite did not place.
  if (e->Name != nullptr && e->Name->BracketsPlus) {
    return fail<core::ColumnNameExpr>(NotSupport(std::string(kPlusNestedDetail)));
  }
  auto* out = v.A().New<core::ColumnNameExpr>();
  out->Name = ConvColumnName(v, e->Name);
  QUORIN_TRY(out->Refer, ConvResultField(v, e->Refer));
  return out;
}

Result<pg::SubqueryExpr*> ConvSubqueryExpr(FuncConverterVisitor& v, oracle::SubqueryExpr* e) {
  return SameShape::Subquery(v, e, "ConvSubqueryExpr");
}

// The frame changes what the window computes, so it is kept.
Status RewriteWindow(FuncConverterVisitor& v, oracle::WindowSpec* in, pg::WindowSpec* out) {
  QUORIN_TRY(out->Frame, convFrameClause(v, in->Frame));
  rangeOffsetInDays(v, out);
  return Status();
}

Result<pg::WindowSpec*> ConvWindowSpec(FuncConverterVisitor& v, oracle::WindowSpec* in) {
  return Clauses::Window(v, in);
}

Result<pg::AggregateFuncExpr*> ConvAggregateFuncExpr(FuncConverterVisitor& v,
                                                     oracle::AggregateFuncExpr* e) {
  QUORIN_TRY(pg::AggregateFuncExpr * out, SameShape::AggregateCall(v, e));
  out->WithinGroup = e->WithinGroup;
  out->Overflow = e->Overflow;
  if (e->Spec != nullptr && !e->Spec->IsEmpty()) {
    QUORIN_TRY(out->Spec, ConvWindowSpec(v, e->Spec));
  }
  return out;
}

Result<pg::WindowFuncExpr*> ConvWindowFuncExpr(FuncConverterVisitor& v, oracle::WindowFuncExpr* e) {
  // PostgreSQL implements no DISTINCT for window functions.
  if (e->Distinct) {
    return fail<pg::WindowFuncExpr>(NotSupport(
        std::string("OVER 子句不支持 ")
            .append(common::ToUpper(e->F))
            .append("(DISTINCT ...)，建议：在子查询中按分区列分组计算 DISTINCT 聚合后再关联")));
  }
  QUORIN_TRY(pg::WindowFuncExpr * out, SameShape::WindowCall(v, e));
  if (e->Spec != nullptr) {
    QUORIN_TRY(out->Spec, ConvWindowSpec(v, e->Spec));
  } else {
    out->Spec = v.A().New<pg::WindowSpec>();
  }
  return out;
}

Result<pg::FuncCallExpr*> ConvFuncCallExpr(FuncConverterVisitor& v, oracle::FuncCallExpr* e) {
  QUORIN_TRY(auto r, v.InitConvHandle->FuncConv(v, e));
  auto* f = core::dyn_cast<pg::FuncCallExpr>(r);
  if (f == nullptr) {
    return fail<pg::FuncCallExpr>(
        NotSupport(std::string("函数 ").append(e->FnName.L).append(" 的转换结果不是函数调用")));
  }
  return f;
}

Result<pg::FuncCastExpr*> ConvFuncCastExpr(FuncConverterVisitor& v, oracle::FuncCastExpr* e) {
  auto* out = v.A().New<pg::FuncCastExpr>();
  QUORIN_TRY(out->Expr, ConvExprNode(v, e->Expr));
  QUORIN_TRY(out->Tp, ConvFieldType(v, e->Tp));
  out->FunctionType = static_cast<pg::CastFunctionType>(e->FunctionType);
  out->ExplicitCharSet = e->ExplicitCharSet;
  return out;
}

}  // namespace quorin::oracle_parser::convert2postgres::convert
