/*
 * Turns right-side cells into Oracle syntax tree nodes: calls, date arithmetic, INTERVAL operands,
 * variables, casts, LEAD/LAG arguments and DEFAULT. Nodes come from the parser's arena; a builder
 * then either hands the node to the shared call builders' finish or resets the result cell and
 * stores node and depth itself. The INTERVAL builders and the date arithmetic depend on each
 * other's node shape, since an interval with a bare unit is taken apart again when it is a date
 * amount. The two cast builders share the parser's explicit-charset flag, which they read and then
 * clear.
 */
#include "oracle_parser/builders_calls.h"

#include <algorithm>
#include <limits>

#include "common/ast/column.h"
#include "common/ast/hooks.h"
#include "common/ast/pivot.h"
#include "common/ast/table.h"
#include "common/ast/trees.h"
#include "common/charset/charset.h"
#include "common/lexer/text.h"
#include "common/types/field_type.h"
#include "common/valueop/value_expr.h"
#include "oracle_parser/ast/dml_select.h"
#include "oracle_parser/ast/dml_tables.h"
#include "oracle_parser/ast/expressions.h"
#include "oracle_parser/ast/utility_stmts.h"
#include "oracle_parser/builders_query.h"
#include "oracle_parser/cells.h"
#include "oracle_parser/errors.h"
#include "oracle_parser/keywords.h"
#include "oracle_parser/parser.h"

namespace quorin::oracle_parser {

namespace db = common::dbbase;
using common::types::FieldType;
using common::valueop::Value;
using core::dyn_cast;
using core::ExprNode;

namespace {

using Calls = OracleCalls;
using common::lexer::type_detail::intOf;
using common::lexer::type_detail::outOfPrecision;
using common::lexer::type_detail::syntaxError;

}  // namespace

// The qualified name is needed: unqualified, it would find this member first and recurse without
// end.
int OracleCallTree::LookupKeyword(std::string_view word) {
  return oracle_parser::LookupKeyword(word);
}

// ---- calls ----

bool NewListCall(Parser& p, yySymType& out, const yySymType& name, const yySymType& list) {
  return NewKeywordCall(p, out, name.ident, &list);
}

bool NewOneArgCall(Parser& p, yySymType& out, std::string_view name, const yySymType& arg) {
  return Calls::callWith(p, out, name, {&arg});
}

// Accepts null. Tells the forms apart by their fields: NewIntervalUnit leaves the precision list
// empty and passes, while NewIntervalLiteral and NewIntervalField put a precision in it and so
// yield null here.
ast::IntervalFuncCallExpr* SingleUnitInterval(common::ast::ExprNode* e) {
  auto* i = e == nullptr ? nullptr : dyn_cast<ast::IntervalFuncCallExpr>(e);
  if (i == nullptr || !i->ArgsUnitToLeft.empty() || i->UnitToRight != ast::TimeUnitInvalid ||
      !i->Schema.O.empty()) {
    return nullptr;
  }
  return i;
}

// The call gets three arguments in fixed order: date, amount, unit. DATE_ADD(d, INTERVAL 3 HOUR)
// becomes d, 3, HOUR, with the interval node itself dropped; ADDDATE(d, 5) becomes d, 5, DAY.
bool NewDateArithCall(Parser& p, yySymType& out, const yySymType& name, const yySymType& date,
                      const yySymType& amount, bool needInterval) {
  ast::IntervalFuncCallExpr* iv = SingleUnitInterval(amount.expr);
  if (iv == nullptr && needInterval) {
    syntaxError(p);
    return false;
  }
  ast::FuncCallExpr* f = Calls::newCall(p, name.ident);
  common::Arena& a = p.GetArena();
  f->Args.push_back(a, date.expr);
  f->Args.push_back(a, iv ? iv->Args : amount.expr);
  f->Args.push_back(a,
                    Calls::unitExpr(p, iv ? int64_t{iv->UnitToLeft} : int64_t{ast::TimeUnitDay}));
  // For an unwrapped interval, amount.depth still counts the dropped node, so the depth passed on
  // is one more than the amount's own.
  return Calls::finish(p, out, f, std::max(date.depth, amount.depth));
}

// Leaves ArgsUnitToLeft empty and the right unit invalid; SingleUnitInterval relies on both to
// recognize this form.
void NewIntervalUnit(Parser& p, yySymType& out, const yySymType& kwd, const yySymType& e,
                     const yySymType& unit) {
  auto* n = p.GetArena().New<ast::IntervalFuncCallExpr>();
  n->FnName = common::CIStrIn(p.GetArena(), kwd.ident);
  n->Args = e.expr;
  n->UnitToLeft = static_cast<ast::TimeUnitType>(intOf(unit, 0));
  n->UnitToRight = ast::TimeUnitInvalid;
  int d = e.depth;
  reset(out);
  out.expr = n;
  out.depth = d + 1;
}

namespace {

// The INTERVAL literal node as the result: the amount, one unit, nothing
// after TO yet.
ast::IntervalFuncCallExpr* newIntervalLiteralNode(Parser& p, yySymType& out, const yySymType& kwd,
                                                  const yySymType& e, ast::TimeUnitType unit) {
  common::Arena& a = p.GetArena();
  auto* n = a.New<ast::IntervalFuncCallExpr>();
  n->FnName = common::CIStrIn(a, kwd.ident);
  // A literal amount stays that literal; any other amount stays the
  // expression itself, since a literal wrapping a node cannot be printed.
  n->Args = e.expr;
  n->UnitToLeft = unit;
  n->UnitToRight = ast::TimeUnitInvalid;
  // Read before the reset, so the depth survives even when out and e are the same cell.
  int d = e.depth;
  reset(out);
  out.expr = n;
  out.depth = d + 1;
  return n;
}

}  // namespace

// -1 stands for a precision not written, and the defaults are then 2 for the leading field and 6
// for the right one: DAY TO SECOND stores 2 and 6, DAY(3) TO SECOND(4) stores 3 and 4. A null
// rightPrec is different: the right-hand list stays empty, as for a form whose right unit takes no
// precision.
void NewIntervalLiteral(Parser& p, yySymType& out, const yySymType& kwd, const yySymType& e,
                        ast::TimeUnitType left, const yySymType& leftPrec, ast::TimeUnitType right,
                        const yySymType* rightPrec) {
  int64_t lp = intOf(leftPrec, -1);
  int64_t rp = rightPrec ? intOf(*rightPrec, -1) : -1;
  // Both precisions are read and checked before the node is made, because making it resets out.
  // The node is built even after an error, so the parse has a result to go on with.
  if (outOfPrecision(lp) || (rightPrec != nullptr && outOfPrecision(rp))) syntaxError(p);
  common::Arena& a = p.GetArena();
  ast::IntervalFuncCallExpr* n = newIntervalLiteralNode(p, out, kwd, e, left);
  n->ArgsUnitToLeft.push_back(a, Calls::literal(p, Value(lp == -1 ? int64_t{2} : lp)));
  n->UnitToRight = right;
  if (rightPrec != nullptr) {
    n->ArgsUnitToRight.push_back(a, Calls::literal(p, Value(rp == -1 ? int64_t{6} : rp)));
  }
}

void NewIntervalField(Parser& p, yySymType& out, const yySymType& kwd, const yySymType& e,
                      ast::TimeUnitType unit, const yySymType& leading, const yySymType* fraction) {
  // FieldLen has made the leading precision signed; the two-number form
  // brings both as scanned.
  auto precision = [](const yySymType& v) {
    if (const auto* u = std::get_if<uint64_t>(&v.item.v)) {
      // Capped at 10, just past the allowed range, before the value turns signed: a plain cast
      // would make 18446744073709551615 into -1, the mark of an absent precision.
      return *u > 9 ? int64_t{10} : static_cast<int64_t>(*u);
    }
    // The fallback is 10, not -1, so a cell holding no integer is refused rather than given a
    // default.
    return intOf(v, 10);
  };
  int64_t lp = precision(leading);
  int64_t fp = fraction ? precision(*fraction) : -1;
  if (outOfPrecision(lp) || (fraction != nullptr && outOfPrecision(fp))) syntaxError(p);
  common::Arena& a = p.GetArena();
  ast::IntervalFuncCallExpr* n = newIntervalLiteralNode(p, out, kwd, e, unit);
  n->ArgsUnitToLeft.push_back(a, Calls::literal(p, Value(lp)));
  // The fraction joins the same list after the leading precision, so position tells them apart:
  // SECOND(3, 2) stores 3 then 2, and the right unit stays invalid.
  if (fraction != nullptr) n->ArgsUnitToLeft.push_back(a, Calls::literal(p, Value(fp)));
}

bool NewVariable(Parser& p, yySymType& out, const yySymType& tok) {
  std::string_view name = tok.ident;
  // Drops one sign at most: ":id" and "@id" both give "id", and a lone "@" gives an empty name.
  if (!name.empty() && (name[0] == '@' || name[0] == ':')) name.remove_prefix(1);
  // The name prints bare after its sign: it must scan back as that name.
  if (name.empty() || !std::ranges::all_of(name, [](char c) {
        return common::lexer::isUserVarChar(static_cast<unsigned char>(c));
      })) {
    syntaxError(p);
    return false;
  }
  auto* v = p.GetArena().New<ast::VariableExpr>();
  v->Name = name;
  reset(out);
  out.expr = v;
  return true;
}

// ---- CASE, CAST and CONVERT ----

bool NewCast(Parser& p, yySymType& out, const yySymType& e, const yySymType& type) {
  if (type.fieldType == nullptr) {
    syntaxError(p);
    return false;
  }
  bool explicitCharset = p.ExplicitCharset();
  // Cleared once read, so that a charset written in this type does not mark a later cast as
  // explicit too.
  p.ExplicitCharset() = false;
  auto* c = p.GetArena().New<ast::FuncCastExpr>();
  c->Expr = e.expr;
  c->Tp = type.fieldType;
  c->FunctionType = ast::CastFunction;
  c->ExplicitCharSet = explicitCharset;
  return Calls::finish(p, out, c, e.depth);
}

// type1 must not be null, while a null type2 selects the two-argument form. The value comes first,
// then the targets in the order given.
bool NewConvert(Parser& p, yySymType& out, const yySymType& name, const yySymType& e,
                const yySymType* type1, const yySymType* type2) {
  ast::FuncCallExpr* f = Calls::newCall(p, name.ident);
  f->Args.push_back(p.GetArena(), e.expr);
  f->Args.push_back(p.GetArena(), Calls::targetArg(p, *type1, type2 == nullptr));
  if (type2 != nullptr) f->Args.push_back(p.GetArena(), Calls::targetArg(p, *type2, false));
  return Calls::finish(p, out, f, e.depth);
}

void NewTypeModeSelect(Parser& p, yySymType& out, const yySymType& type) {
  common::Arena& a = p.GetArena();
  auto* s = a.New<ast::SelectStmt>();
  // A type cell without a field type still yields a statement, only with no WHERE; code reading
  // the type back has to allow for that.
  if (type.fieldType != nullptr) {
    auto* c = a.New<ast::FuncCastExpr>();
    c->Expr = a.New<ast::DefaultExpr>();
    c->Tp = type.fieldType;
    c->FunctionType = ast::CastFunction;
    c->ExplicitCharSet = p.ExplicitCharset();
    p.ExplicitCharset() = false;
    s->Where = c;
  }
  reset(out);
  out.statement = s;
}

// ---- windows ----

void NewLeadLagInfo(Parser& p, yySymType& out, const yySymType& offset, const yySymType& def) {
  // The row holds one or two values, and its length alone shows whether a default was written. It
  // travels in the item field, not as an expression.
  auto* row = p.GetArena().New<ast::RowExpr>();
  row->Values.push_back(p.GetArena(), offset.expr);
  if (def.expr != nullptr) row->Values.push_back(p.GetArena(), def.expr);
  int d = def.depth;
  reset(out);
  out.item = ItemOf(row);
  out.depth = d;
}

// ---- SET and variables ----

void NewDefaultValue(Parser& p, yySymType& out) {
  ExprNode* d = p.GetArena().New<ast::DefaultExpr>();
  reset(out);
  out.expr = d;
}

}  // namespace quorin::oracle_parser

// These definitions pair with the extern template declarations in the header, which keep other
// includers from instantiating the builders themselves; without them the shared members would be
// left undefined at link time. They stand outside the namespace above because an explicit
// instantiation must appear in a namespace enclosing its template.
template struct quorin::common::lexer::CallBuilders<quorin::oracle_parser::OracleCallTree,
                                                    quorin::oracle_parser::Parser>;
template struct quorin::common::lexer::SetBuilders<quorin::oracle_parser::OracleSetTree,
                                                   quorin::oracle_parser::Parser>;
