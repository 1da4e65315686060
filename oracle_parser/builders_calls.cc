#include "oracle_parser/builders_calls.h"

#include <algorithm>
#include <limits>

#include "common/ast/column.h"
#include "common/ast/hooks.h"
#include "common/ast/pivot.h"
#include "common/ast/table.h"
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

namespace core = common::ast;
namespace db = common::dbbase;
using common::types::FieldType;
using common::valueop::Value;
using core::dyn_cast;
using core::ExprNode;

namespace {

int64_t intOf(const yySymType& v, int64_t def) {
  const auto* n = std::get_if<int64_t>(&v.item.v);
  return n ? *n : def;
}

void syntaxError(Parser& p) { p.Lexer().AppendError(ErrSyntax.GenWithStackByArgs()); }

ExprNode* literal(Parser& p, const Value& v) {
  return core::NewValueExpr(p.GetArena(), v, p.Charset(), p.Collation());
}

ExprNode* bareLiteral(Parser& p, const Value& v) {
  return core::NewValueExpr(p.GetArena(), v, "", "");
}

ast::RowExpr* listIn(const yySymType& v) { return NodeIn<ast::RowExpr>(v); }

ast::FuncCallExpr* newCall(Parser& p, std::string_view name) {
  auto* f = p.GetArena().New<ast::FuncCallExpr>();
  f->FnName = common::NewCIStr(p.GetArena(), name);
  return f;
}

bool finish(Parser& p, yySymType& out, ExprNode* e, int depth) {
  reset(out);
  out.expr = e;
  return deeper(p, out, depth);
}

bool callWith(Parser& p, yySymType& out, std::string_view name,
              std::initializer_list<const yySymType*> args) {
  ast::FuncCallExpr* f = newCall(p, name);
  int d = 0;
  for (const yySymType* a : args) {
    f->Args.push_back(p.GetArena(), a->expr);
    d = std::max(d, a->depth);
  }
  return finish(p, out, f, d);
}

ExprNode* unitExpr(Parser& p, int64_t unit) {
  auto* u = p.GetArena().New<ast::TimeUnitExpr>();
  u->Unit = static_cast<ast::TimeUnitType>(unit);
  return u;
}

ast::WindowSpec* windowIn(const yySymType& v) { return NodeIn<ast::WindowSpec>(v); }

// Each node owns its window.
ast::WindowSpec* copyWindow(Parser& p, const ast::WindowSpec* w) {
  return static_cast<ast::WindowSpec*>(w->ShallowCopy(p.GetArena()));
}

// The window of an aggregate: placed at its text, so that OVER () stays a
// window (an aggregate prints no OVER for an empty one).
ast::WindowSpec* aggregateWindow(Parser& p, const yySymType& window) {
  ast::WindowSpec* w = copyWindow(p, windowIn(window));
  w->SetOriginTextPosition(window.offset);
  return w;
}

FieldType* newType(Parser& p, uint8_t tp) { return p.GetArena().New<FieldType>(tp); }

void setType(yySymType& out, FieldType* ft) {
  reset(out);
  out.fieldType = ft;
}

// The length of a FieldLen or FieldLenWithOption cell.
int64_t lengthOf(const yySymType& v) {
  if (v.fieldType != nullptr) return v.fieldType->GetFlen();
  return intOf(v, -1);
}

bool outOfPrecision(int64_t n) { return n != -1 && (n < 0 || n > 9); }

}  // namespace

// ---- calls ----

void NewEmptyExprList(Parser& p, yySymType& out) {
  out.item = ItemOf(p.GetArena().New<ast::RowExpr>());
  out.expr = nullptr;
  out.depth = 0;
}

bool NewKeywordCall(Parser& p, yySymType& out, std::string_view name, const yySymType* list) {
  ast::FuncCallExpr* f = newCall(p, name);
  int d = 0;
  if (list != nullptr) {
    f->Args = listIn(*list)->Values;
    d = list->depth;
  }
  return finish(p, out, f, d);
}

bool NewListCall(Parser& p, yySymType& out, const yySymType& name, const yySymType& list) {
  return NewKeywordCall(p, out, name.ident, &list);
}

bool NewArgsCall(Parser& p, yySymType& out, const yySymType& name,
                 std::initializer_list<const yySymType*> args) {
  return callWith(p, out, name.ident, args);
}

bool NewOneArgCall(Parser& p, yySymType& out, std::string_view name, const yySymType& arg) {
  return callWith(p, out, name, {&arg});
}

bool NewPrecisionCall(Parser& p, yySymType& out, const yySymType& name, const yySymType& prec) {
  ast::FuncCallExpr* f = newCall(p, name.ident);
  if (prec.expr != nullptr) f->Args.push_back(p.GetArena(), prec.expr);
  return finish(p, out, f, 0);
}

bool NewCharFunc(Parser& p, yySymType& out, const yySymType& list, const yySymType* charset) {
  ast::FuncCallExpr* f = newCall(p, "char_func");
  f->Args = listIn(list)->Values;
  f->Args.push_back(p.GetArena(),
                    charset ? bareLiteral(p, Value(charset->ident)) : literal(p, Value()));
  return finish(p, out, f, list.depth);
}

void NewTypedLiteral(Parser& p, yySymType& out, std::string_view name, const yySymType& str) {
  ast::FuncCallExpr* f = newCall(p, name);
  f->Args.push_back(p.GetArena(), bareLiteral(p, Value(str.ident)));
  reset(out);
  out.expr = f;
  out.depth = 1;
}

bool NewJsonObject(Parser& p, yySymType& out, const yySymType& args) {
  ast::FuncCallExpr* f = newCall(p, "json_object");
  int d = 0;
  if (auto* holder = NodeIn<ast::FuncCallExpr>(args)) {
    f->JsonArgs = holder->JsonArgs;
    f->JsonArgsPresent = true;
    d = args.depth;
  }
  return finish(p, out, f, d);
}

void NewJsonArgs(Parser& p, yySymType& out, const yySymType& key, const yySymType* value,
                 bool keyValue, bool existKey) {
  auto* j = p.GetArena().New<ast::JsonArgs>();
  j->Key = key.expr;
  if (value != nullptr) j->Value = value->expr;
  j->IsKeyValueFlag = keyValue;
  j->IsExistKeyFlag = existKey;
  int d = std::max(key.depth, value ? value->depth : 0);
  reset(out);
  out.item = ItemOf(j);
  out.depth = d;
}

void NewJsonArgsList(Parser& p, yySymType& out, const yySymType& arg) {
  auto* holder = p.GetArena().New<ast::FuncCallExpr>();
  holder->JsonArgs.push_back(p.GetArena(), NodeIn<ast::JsonArgs>(arg));
  int d = arg.depth;
  reset(out);
  out.item = ItemOf(holder);
  out.depth = d;
}

void AppendJsonArgsList(Parser& p, yySymType& out, const yySymType& list, const yySymType& arg) {
  NodeIn<ast::FuncCallExpr>(list)->JsonArgs.push_back(p.GetArena(), NodeIn<ast::JsonArgs>(arg));
  out.item = list.item;
  out.depth = std::max(list.depth, arg.depth);
}

ast::IntervalFuncCallExpr* SingleUnitInterval(common::ast::ExprNode* e) {
  auto* i = e == nullptr ? nullptr : dyn_cast<ast::IntervalFuncCallExpr>(e);
  if (i == nullptr || !i->ArgsUnitToLeft.empty() || i->UnitToRight != ast::TimeUnitInvalid ||
      !i->Schema.O.empty()) {
    return nullptr;
  }
  return i;
}

bool NewDateArithCall(Parser& p, yySymType& out, const yySymType& name, const yySymType& date,
                      const yySymType& amount, bool needInterval) {
  ast::IntervalFuncCallExpr* iv = SingleUnitInterval(amount.expr);
  if (iv == nullptr && needInterval) {
    syntaxError(p);
    return false;
  }
  ast::FuncCallExpr* f = newCall(p, name.ident);
  common::Arena& a = p.GetArena();
  f->Args.push_back(a, date.expr);
  f->Args.push_back(a, iv ? iv->Args : amount.expr);
  f->Args.push_back(a, unitExpr(p, iv ? int64_t{iv->UnitToLeft} : int64_t{ast::TimeUnitDay}));
  return finish(p, out, f, std::max(date.depth, amount.depth));
}

void NewIntervalUnit(Parser& p, yySymType& out, const yySymType& kwd, const yySymType& e,
                     const yySymType& unit) {
  auto* n = p.GetArena().New<ast::IntervalFuncCallExpr>();
  n->FnName = common::NewCIStr(p.GetArena(), kwd.ident);
  n->Args = e.expr;
  n->UnitToLeft = static_cast<ast::TimeUnitType>(intOf(unit, 0));
  n->UnitToRight = ast::TimeUnitInvalid;
  int d = e.depth;
  reset(out);
  out.expr = n;
  out.depth = d + 1;
}

bool NewUnitCall(Parser& p, yySymType& out, const yySymType& name, const yySymType& unit,
                 const yySymType& a, const yySymType* b) {
  ast::FuncCallExpr* f = newCall(p, name.ident);
  f->Args.push_back(p.GetArena(), unitExpr(p, intOf(unit, 0)));
  f->Args.push_back(p.GetArena(), a.expr);
  if (b != nullptr) f->Args.push_back(p.GetArena(), b->expr);
  return finish(p, out, f, std::max(a.depth, b ? b->depth : 0));
}

bool NewTrim(Parser& p, yySymType& out, const yySymType& name, const yySymType& dir,
             const yySymType* chars, const yySymType& text) {
  ast::FuncCallExpr* f = newCall(p, name.ident);
  common::Arena& a = p.GetArena();
  f->Args.push_back(a, text.expr);
  f->Args.push_back(a, chars ? chars->expr : literal(p, Value(std::string_view(" "))));
  auto* d = a.New<ast::TrimDirectionExpr>();
  d->Direction = static_cast<ast::TrimDirectionType>(intOf(dir, 0));
  f->Args.push_back(a, d);
  return finish(p, out, f, std::max(text.depth, chars ? chars->depth : 0));
}

namespace {

// The INTERVAL literal node as the result: the amount, one unit, nothing
// after TO yet.
ast::IntervalFuncCallExpr* newIntervalLiteralNode(Parser& p, yySymType& out, const yySymType& kwd,
                                                  const yySymType& e, ast::TimeUnitType unit) {
  common::Arena& a = p.GetArena();
  auto* n = a.New<ast::IntervalFuncCallExpr>();
  n->FnName = common::NewCIStr(a, kwd.ident);
  // A literal amount stays that literal; any other amount stays the
  // expression itself, since a literal wrapping a node cannot be printed.
  n->Args = e.expr;
  n->UnitToLeft = unit;
  n->UnitToRight = ast::TimeUnitInvalid;
  int d = e.depth;
  reset(out);
  out.expr = n;
  out.depth = d + 1;
  return n;
}

}  // namespace

void NewIntervalLiteral(Parser& p, yySymType& out, const yySymType& kwd, const yySymType& e,
                        ast::TimeUnitType left, const yySymType& leftPrec, ast::TimeUnitType right,
                        const yySymType* rightPrec) {
  int64_t lp = intOf(leftPrec, -1);
  int64_t rp = rightPrec ? intOf(*rightPrec, -1) : -1;
  if (outOfPrecision(lp) || (rightPrec != nullptr && outOfPrecision(rp))) syntaxError(p);
  common::Arena& a = p.GetArena();
  ast::IntervalFuncCallExpr* n = newIntervalLiteralNode(p, out, kwd, e, left);
  n->ArgsUnitToLeft.push_back(a, literal(p, Value(lp == -1 ? int64_t{2} : lp)));
  n->UnitToRight = right;
  if (rightPrec != nullptr) {
    n->ArgsUnitToRight.push_back(a, literal(p, Value(rp == -1 ? int64_t{6} : rp)));
  }
}

void NewIntervalField(Parser& p, yySymType& out, const yySymType& kwd, const yySymType& e,
                      ast::TimeUnitType unit, const yySymType& leading, const yySymType* fraction) {
  // FieldLen has made the leading precision signed; the two-number form
  // brings both as scanned.
  auto precision = [](const yySymType& v) {
    if (const auto* u = std::get_if<uint64_t>(&v.item.v)) {
      return *u > 9 ? int64_t{10} : static_cast<int64_t>(*u);
    }
    return intOf(v, 10);
  };
  int64_t lp = precision(leading);
  int64_t fp = fraction ? precision(*fraction) : -1;
  if (outOfPrecision(lp) || (fraction != nullptr && outOfPrecision(fp))) syntaxError(p);
  common::Arena& a = p.GetArena();
  ast::IntervalFuncCallExpr* n = newIntervalLiteralNode(p, out, kwd, e, unit);
  n->ArgsUnitToLeft.push_back(a, literal(p, Value(lp)));
  if (fraction != nullptr) n->ArgsUnitToLeft.push_back(a, literal(p, Value(fp)));
}

bool NewGenericCall(Parser& p, yySymType& out, const yySymType* schema, const yySymType& name,
                    const yySymType& list) {
  ast::FuncCallExpr* f = newCall(p, name.ident);
  f->Args = listIn(list)->Values;
  if (schema != nullptr) {
    f->Schema = common::NewCIStrPro(p.GetArena(), schema->ident, schema->doubleQuoted);
    // The keyword table's keys are upper case: only a name written so matches.
    bool upper = std::none_of(name.ident.begin(), name.ident.end(),
                              [](char c) { return c >= 'a' && c <= 'z'; });
    bool keyword = upper && LookupKeyword(name.ident) != 0;
    f->Tp = keyword ? ast::FuncCallExprTypeKeyword : ast::FuncCallExprTypeGeneric;
  }
  return finish(p, out, f, list.depth);
}

bool NewVariable(Parser& p, yySymType& out, const yySymType& tok) {
  std::string_view name = tok.ident;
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

void NewWhenClause(Parser& p, yySymType& out, const yySymType& cond, const yySymType& result) {
  auto* w = p.GetArena().New<ast::WhenClause>();
  w->Expr = cond.expr;
  w->Result = result.expr;
  int d = std::max(cond.depth, result.depth);
  reset(out);
  out.item = ItemOf(w);
  out.depth = d;
}

void NewWhenList(Parser& p, yySymType& out, const yySymType& when) {
  auto* c = p.GetArena().New<ast::CaseExpr>();
  c->WhenClauses.push_back(p.GetArena(), NodeIn<ast::WhenClause>(when));
  int d = when.depth;
  reset(out);
  out.item = ItemOf(c);
  out.depth = d;
}

void AppendWhenList(Parser& p, yySymType& out, const yySymType& list, const yySymType& when) {
  NodeIn<ast::CaseExpr>(list)->WhenClauses.push_back(p.GetArena(), NodeIn<ast::WhenClause>(when));
  out.item = list.item;
  out.depth = std::max(list.depth, when.depth);
}

bool NewCase(Parser& p, yySymType& out, const yySymType& value, const yySymType& whens,
             const yySymType& elseExpr) {
  auto* c = NodeIn<ast::CaseExpr>(whens);
  c->Value = value.expr;
  c->ElseClause = elseExpr.expr;
  return finish(p, out, c, std::max({value.depth, whens.depth, elseExpr.depth}));
}

bool NewCast(Parser& p, yySymType& out, const yySymType& e, const yySymType& type) {
  if (type.fieldType == nullptr) {
    syntaxError(p);
    return false;
  }
  bool explicitCharset = p.ExplicitCharset();
  p.ExplicitCharset() = false;
  auto* c = p.GetArena().New<ast::FuncCastExpr>();
  c->Expr = e.expr;
  c->Tp = type.fieldType;
  c->FunctionType = ast::CastFunction;
  c->ExplicitCharSet = explicitCharset;
  return finish(p, out, c, e.depth);
}

namespace {

// A CONVERT target as an argument: the literal itself, or a literal holding
// the field type (and typed with it when typed is set).
ExprNode* targetArg(Parser& p, const yySymType& t, bool typed) {
  if (t.fieldType == nullptr) return bareLiteral(p, Value(static_cast<core::ValueExpr*>(t.expr)));
  const FieldType* ft = t.fieldType;
  core::ValueExpr* v =
      core::NewValueExpr(p.GetArena(), Value(common::valueop::Interface{ft}), "", "");
  if (typed) v->MutableType(p.GetArena()) = *t.fieldType;
  return v;
}

}  // namespace

bool NewConvert(Parser& p, yySymType& out, const yySymType& name, const yySymType& e,
                const yySymType* type1, const yySymType* type2) {
  ast::FuncCallExpr* f = newCall(p, name.ident);
  f->Args.push_back(p.GetArena(), e.expr);
  f->Args.push_back(p.GetArena(), targetArg(p, *type1, type2 == nullptr));
  if (type2 != nullptr) f->Args.push_back(p.GetArena(), targetArg(p, *type2, false));
  return finish(p, out, f, e.depth);
}

bool NewConvertUsing(Parser& p, yySymType& out, const yySymType& name, const yySymType& e,
                     const yySymType& charset) {
  ast::FuncCallExpr* f = newCall(p, name.ident);
  f->Args.push_back(p.GetArena(), e.expr);
  f->Args.push_back(p.GetArena(), bareLiteral(p, Value(charset.ident)));
  f->UsingCharSet = true;
  return finish(p, out, f, e.depth);
}

void NewStringCastType(Parser& p, yySymType& out, const yySymType& str) {
  ExprNode* v = bareLiteral(p, Value(str.ident));
  reset(out);
  out.expr = v;
}

bool CharsetNameOf(Parser& p, yySymType& out, const yySymType& name) {
  auto [cs, err] = common::charset::GetCharsetInfo(name.ident);
  if (cs == nullptr || err) {
    p.Lexer().AppendError(ErrUnknownCharacterSet.GenWithStackByArgs({name.ident}));
    return false;
  }
  reset(out);
  out.ident = cs->Name;
  return true;
}

void NewTextLiteral(Parser& p, yySymType& out, std::string_view text) {
  ExprNode* v = bareLiteral(p, Value(text));
  reset(out);
  out.expr = v;
}

void NewTypeModeSelect(Parser& p, yySymType& out, const yySymType& type) {
  common::Arena& a = p.GetArena();
  auto* s = a.New<ast::SelectStmt>();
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

// ---- data types ----

uint8_t TypeCodeOf(const yySymType& v) { return static_cast<uint8_t>(intOf(v, 0)); }

void NewFieldType(Parser& p, yySymType& out, uint8_t tp) { setType(out, newType(p, tp)); }

namespace {

// A length number as signed; above the signed range it is no length at all.
bool signedOf(Parser& p, const yySymType& num, int64_t& n) {
  const auto* u = std::get_if<uint64_t>(&num.item.v);
  uint64_t v = u ? *u : 0;
  if (v > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
    syntaxError(p);
    return false;
  }
  n = static_cast<int64_t>(v);
  return true;
}

}  // namespace

bool SignedLength(Parser& p, yySymType& out, const yySymType& num) {
  int64_t n = 0;
  if (!signedOf(p, num, n)) return false;
  reset(out);
  out.item = n;
  return true;
}

bool NewLengthOption(Parser& p, yySymType& out, const yySymType& num, uint64_t flag) {
  int64_t n = 0;
  if (!signedOf(p, num, n)) return false;
  FieldType* ft = newType(p, 0);
  ft->SetFlen(n);
  ft->SetFlag(flag);
  setType(out, ft);
  return true;
}

bool NewPrecision(Parser& p, yySymType& out, const yySymType* flen, const yySymType* decimal) {
  int64_t f = -1, d = -1;
  if (flen != nullptr && !signedOf(p, *flen, f)) return false;
  if (decimal != nullptr && !signedOf(p, *decimal, d)) return false;
  FieldType* ft = newType(p, 0);
  ft->SetFlen(f);
  ft->SetDecimal(d);
  setType(out, ft);
  return true;
}

void NewScaledType(Parser& p, yySymType& out, uint8_t tp, const yySymType& precision) {
  FieldType* ft = newType(p, tp);
  ft->SetFlen(precision.fieldType->GetFlen());
  ft->SetDecimal(precision.fieldType->GetDecimal());
  setType(out, ft);
}

bool NewFloatType(Parser& p, yySymType& out, const yySymType& code, const yySymType& precision) {
  uint8_t tp = TypeCodeOf(code);
  int64_t flen = precision.fieldType->GetFlen();
  int64_t decimal = precision.fieldType->GetDecimal();
  if ((tp == db::TypeDouble && p.StrictDoubleFieldType() && flen != -1 && decimal == -1) ||
      (tp == db::TypeReal && (flen != -1 || decimal != -1))) {
    syntaxError(p);
    return false;
  }
  if (tp == db::TypeFloat && (decimal != -1 || (flen != -1 && (flen < 1 || flen > 126)))) {
    syntaxError(p);
  }
  FieldType* ft = newType(p, tp);
  ft->SetFlen(flen);
  ft->SetDecimal(decimal);
  setType(out, ft);
  return true;
}

void NewBitType(Parser& p, yySymType& out, const yySymType& len) {
  FieldType* ft = newType(p, db::TypeBit);
  int64_t n = intOf(len, -1);
  ft->SetFlen(n == -1 ? 1 : n);
  setType(out, ft);
}

void NewLengthType(Parser& p, yySymType& out, uint8_t tp, const yySymType& len) {
  FieldType* ft = newType(p, tp);
  ft->SetFlen(intOf(len, -1));
  setType(out, ft);
}

void NewStringType(Parser& p, yySymType& out, uint8_t tp, const yySymType* len, int64_t maxLen) {
  FieldType* ft = newType(p, tp);
  int64_t n = lengthOf(*len);
  ft->SetFlen(n);
  if (len->fieldType != nullptr) ft->SetFlag(len->fieldType->GetFlag());
  if (maxLen > 0 && (n < 1 || n > maxLen)) syntaxError(p);
  setType(out, ft);
}

void SetBinary(yySymType& out) {
  out.fieldType->SetCharset("binary");
  out.fieldType->SetCollate("binary");
  out.fieldType->AddFlag(db::BinaryFlag);
}

void NewJsonType(Parser& p, yySymType& out) {
  FieldType* ft = newType(p, db::TypeJSON);
  ft->SetDecimal(0);
  ft->SetCharset("binary");
  ft->SetCollate("binary");
  setType(out, ft);
}

void NewTimeType(Parser& p, yySymType& out, uint8_t tp, const yySymType& fsp, int64_t flen,
                 int64_t widened) {
  FieldType* ft = newType(p, tp);
  int64_t n = intOf(fsp, -1);
  ft->SetFlen(n > 0 ? widened + n : flen);
  ft->SetDecimal(n);
  setType(out, ft);
}

bool NewYearType(Parser& p, yySymType& out, const yySymType& len) {
  int64_t n = intOf(len, -1);
  if (n != -1 && n != 4) {
    p.Lexer().AppendError(ErrInvalidYearColumnLength.GenWithStackByArgs());
    return false;
  }
  FieldType* ft = newType(p, db::TypeYear);
  ft->SetFlen(n);
  setType(out, ft);
  return true;
}

void NewIntervalType(Parser& p, yySymType& out, uint8_t tp, const yySymType& lead,
                     const yySymType* fsp) {
  int64_t l = intOf(lead, -1);
  int64_t f = fsp ? intOf(*fsp, -1) : -1;
  if (outOfPrecision(l) || outOfPrecision(f)) syntaxError(p);
  FieldType* ft = newType(p, tp);
  ft->SetFlen(l);
  if (fsp != nullptr) ft->SetDecimal(f);
  setType(out, ft);
}

// ---- aggregates ----

namespace {

bool aggregateOrWindow(Parser& p, yySymType& out, std::string_view name, core::List<ExprNode*> args,
                       bool distinct, bool overflow, const ast::WindowSpec* window, int depth) {
  common::Arena& a = p.GetArena();
  if (window != nullptr) {
    auto* w = a.New<ast::WindowFuncExpr>();
    w->F = name;
    w->Args = args;
    w->Distinct = distinct;
    w->Overflow = overflow;
    w->Spec = copyWindow(p, window);
    return finish(p, out, w, depth);
  }
  auto* g = a.New<ast::AggregateFuncExpr>();
  g->F = name;
  g->Args = args;
  g->Distinct = distinct;
  g->Overflow = overflow;
  return finish(p, out, g, depth);
}

}  // namespace

bool NewAggregate(Parser& p, yySymType& out, std::string_view name, const yySymType& distinct,
                  std::initializer_list<const yySymType*> args, const yySymType& window) {
  core::List<ExprNode*> list;
  int d = 0;
  for (const yySymType* arg : args) {
    list.push_back(p.GetArena(), arg->expr);
    d = std::max(d, arg->depth);
  }
  return aggregateOrWindow(p, out, name, list, flagOf(distinct), false, windowIn(window), d);
}

bool NewCountStar(Parser& p, yySymType& out, const yySymType& name, const yySymType& window) {
  core::List<ExprNode*> list;
  list.push_back(p.GetArena(), literal(p, Value(int64_t{1})));
  return aggregateOrWindow(p, out, name.ident, list, false, false, windowIn(window), 0);
}

bool NewListAggregate(Parser& p, yySymType& out, const yySymType& name, const yySymType& list) {
  return aggregateOrWindow(p, out, name.ident, listIn(list)->Values, false, false, nullptr,
                           list.depth);
}

bool NewGroupConcat(Parser& p, yySymType& out, const yySymType& name, const yySymType& distinct,
                    const yySymType& list, const yySymType& orderBy, const yySymType& sep,
                    const yySymType& window) {
  auto* order = NodeIn<ast::OrderByClause>(orderBy);
  const ast::WindowSpec* w = windowIn(window);
  // The window-function node has no place for the ORDER BY.
  if (w != nullptr && order != nullptr) {
    syntaxError(p);
    return false;
  }
  core::List<ExprNode*> args = listIn(list)->Values;
  args.push_back(p.GetArena(), sep.expr);
  if (!aggregateOrWindow(p, out, name.ident, args, flagOf(distinct), false, w, list.depth)) {
    return false;
  }
  if (auto* g = dyn_cast<ast::AggregateFuncExpr>(out.expr)) g->Order = order;
  return true;
}

bool NewOrderedSet(Parser& p, yySymType& out, const yySymType& name, const yySymType& list,
                   const yySymType& within, const yySymType* window) {
  auto* g = p.GetArena().New<ast::AggregateFuncExpr>();
  g->F = name.ident;
  g->Args = listIn(list)->Values;
  g->WithinGroup = true;
  g->Order = NodeIn<ast::OrderByClause>(within);
  if (window != nullptr) g->Spec = aggregateWindow(p, *window);
  return finish(p, out, g, list.depth);
}

bool NewListagg(Parser& p, yySymType& out, const yySymType& name, const yySymType& distinct,
                const yySymType& e, const yySymType& delimiter, const yySymType& overflow,
                const yySymType& within, const yySymType& window) {
  core::List<ExprNode*> args;
  args.push_back(p.GetArena(), e.expr);
  if (delimiter.expr != nullptr) args.push_back(p.GetArena(), delimiter.expr);
  int d = std::max(e.depth, delimiter.depth);
  auto* order = NodeIn<ast::OrderByClause>(within);
  const ast::WindowSpec* w = windowIn(window);
  if (order == nullptr) {
    return aggregateOrWindow(p, out, name.ident, args, flagOf(distinct), flagOf(overflow), w, d);
  }
  auto* g = p.GetArena().New<ast::AggregateFuncExpr>();
  g->F = name.ident;
  g->Args = args;
  g->Distinct = flagOf(distinct);
  g->Overflow = flagOf(overflow);
  g->WithinGroup = true;
  g->Order = order;
  if (w != nullptr) g->Spec = aggregateWindow(p, window);
  return finish(p, out, g, d);
}

// ---- windows ----

void NewNamedWindow(Parser& p, yySymType& out, const yySymType& name) {
  auto* w = p.GetArena().New<ast::WindowSpec>();
  w->Name = common::NewCIStr(p.GetArena(), name.ident);
  w->OnlyAlias = true;
  reset(out);
  out.item = ItemOf(w);
}

void NewWindowSpec(Parser& p, yySymType& out, const yySymType* ref, const yySymType& partition,
                   const yySymType& orderBy, const yySymType& frame) {
  auto* w = p.GetArena().New<ast::WindowSpec>();
  if (ref != nullptr) w->Ref = common::NewCIStr(p.GetArena(), ref->ident);
  w->PartitionBy = NodeIn<ast::PartitionByClause>(partition);
  w->OrderBy = NodeIn<ast::OrderByClause>(orderBy);
  w->Frame = NodeIn<ast::FrameClause>(frame);
  reset(out);
  out.item = ItemOf(w);
}

void NewWindowList(Parser& p, yySymType& out, const yySymType* list, const yySymType& window) {
  // The list rides in a query block's window slot.
  auto* holder = list ? NodeIn<ast::SelectStmt>(*list) : p.GetArena().New<ast::SelectStmt>();
  holder->WindowSpecs.push_back(p.GetArena(), NodeIn<ast::WindowSpec>(window));
  reset(out);
  out.item = ItemOf(holder);
}

void NameWindow(Parser& p, yySymType& out, const yySymType& name, const yySymType& spec) {
  auto* w = NodeIn<ast::WindowSpec>(spec);
  w->Name = common::NewCIStr(p.GetArena(), name.ident);
  reset(out);
  out.item = ItemOf(w);
}

void SetWindowSpecs(yySymType& out, const yySymType& windows) {
  if (auto* holder = NodeIn<ast::SelectStmt>(windows)) {
    if (auto* s = dyn_cast<ast::SelectStmt>(out.statement)) s->WindowSpecs = holder->WindowSpecs;
  }
}

void NewPartitionBy(Parser& p, yySymType& out, const yySymType& list) {
  auto* c = p.GetArena().New<ast::PartitionByClause>();
  c->Items = NodeIn<ast::OrderByClause>(list)->Items;
  reset(out);
  out.item = ItemOf(c);
}

void NewFrame(Parser& p, yySymType& out, const yySymType& units, const yySymType& extent) {
  auto* f = NodeIn<ast::FrameClause>(extent);
  f->Type = static_cast<ast::FrameType>(intOf(units, 0));
  (void)p;
  reset(out);
  out.item = ItemOf(f);
}

void NewFrameExtent(Parser& p, yySymType& out, const yySymType& start, const yySymType* end) {
  auto* f = p.GetArena().New<ast::FrameClause>();
  f->Extent.Start = NodeIn<ast::FrameBound>(start);
  if (end != nullptr) {
    f->Extent.End = NodeIn<ast::FrameBound>(*end);
  } else {
    f->Extent.End = p.GetArena().New<ast::FrameBound>();
    f->Extent.End->Type = ast::CurrentRow;
  }
  reset(out);
  out.item = ItemOf(f);
}

void NewFrameBound(Parser& p, yySymType& out, ast::BoundType tp, bool unbounded, const yySymType* e,
                   const yySymType* unit) {
  auto* b = p.GetArena().New<ast::FrameBound>();
  b->Type = tp;
  b->UnBounded = unbounded;
  if (e != nullptr) b->Expr = e->expr;
  if (unit != nullptr) b->Unit = static_cast<ast::TimeUnitType>(intOf(*unit, 0));
  reset(out);
  out.item = ItemOf(b);
}

void NewLeadLagInfo(Parser& p, yySymType& out, const yySymType& offset, const yySymType& def) {
  auto* row = p.GetArena().New<ast::RowExpr>();
  row->Values.push_back(p.GetArena(), offset.expr);
  if (def.expr != nullptr) row->Values.push_back(p.GetArena(), def.expr);
  int d = def.depth;
  reset(out);
  out.item = ItemOf(row);
  out.depth = d;
}

bool NewWindowFunc(Parser& p, yySymType& out, const yySymType& name, const yySymType* arg,
                   const yySymType* leadLag, bool ignoreNull, bool fromLast,
                   const yySymType& window) {
  common::Arena& a = p.GetArena();
  auto* w = a.New<ast::WindowFuncExpr>();
  w->F = name.ident;
  int d = 0;
  if (arg != nullptr) {
    w->Args.push_back(a, arg->expr);
    d = arg->depth;
  }
  if (leadLag != nullptr) {
    if (auto* row = listIn(*leadLag)) {
      for (ExprNode* e : row->Values) w->Args.push_back(a, e);
      d = std::max(d, leadLag->depth);
    }
  }
  w->IgnoreNull = ignoreNull;
  w->FromLast = fromLast;
  w->Spec = copyWindow(p, windowIn(window));
  return finish(p, out, w, d);
}

bool NewNthValue(Parser& p, yySymType& out, const yySymType& name, const yySymType& e,
                 const yySymType& n, bool fromLast, bool ignoreNull, const yySymType& window) {
  if (!NewWindowFunc(p, out, name, &e, nullptr, ignoreNull, fromLast, window)) return false;
  static_cast<ast::WindowFuncExpr*>(out.expr)->Args.push_back(p.GetArena(), n.expr);
  out.depth = std::max(out.depth, n.depth + 1);
  return true;
}

// ---- SET and variables ----

void NewSetStmt(Parser& p, yySymType& out, const yySymType& list) {
  auto* s = p.GetArena().New<ast::SetStmt>();
  s->Variables = NodeIn<ast::SetStmt>(list)->Variables;
  reset(out);
  out.statement = s;
}

void NewAssignmentList(Parser& p, yySymType& out, const yySymType* list, const yySymType& a) {
  auto* holder = list ? NodeIn<ast::SetStmt>(*list) : p.GetArena().New<ast::SetStmt>();
  holder->Variables.push_back(p.GetArena(), NodeIn<ast::VariableAssignment>(a));
  reset(out);
  out.item = ItemOf(holder);
}

void NewAssignment(Parser& p, yySymType& out, const yySymType& name, const yySymType& value,
                   bool system) {
  std::string_view n = name.ident;
  if (!system && !n.empty() && n[0] == ':') n.remove_prefix(1);
  auto* v = p.GetArena().New<ast::VariableAssignment>();
  v->Name = n;
  v->Value = value.expr;
  v->IsSystem = system;
  reset(out);
  out.item = ItemOf(v);
}

void JoinVariableName(Parser& p, yySymType& out, const yySymType& first, const yySymType& second) {
  std::string joined(first.ident);
  joined.append(".").append(second.ident);
  std::string_view name = p.GetArena().CopyText(joined);
  reset(out);
  out.ident = name;
}

void NewSetWord(Parser& p, yySymType& out, std::string_view word) {
  ExprNode* v = literal(p, Value(word));
  reset(out);
  out.expr = v;
}

void NewDefaultValue(Parser& p, yySymType& out) {
  ExprNode* d = p.GetArena().New<ast::DefaultExpr>();
  reset(out);
  out.expr = d;
}

// ---- PIVOT and UNPIVOT ----

void NewExprAsList(Parser& p, yySymType& out, const yySymType* list, const yySymType& e,
                   const yySymType& alias) {
  common::Arena& a = p.GetArena();
  auto* n = a.New<core::ExprOptAsName>();
  n->Expr = e.expr;
  if (flagOf(alias)) n->OptAs = common::NewCIStrPro(a, alias.ident, alias.doubleQuoted);
  // The list rides in a pivot clause's aggregate slot.
  auto* holder = list ? NodeIn<core::PivotClause>(*list) : a.New<core::PivotClause>();
  holder->PivotAggList.push_back(a, n);
  reset(out);
  out.item = ItemOf(holder);
}

namespace {

// The names of a list of column references.
core::List<core::ColumnName*> columnsIn(Parser& p, const yySymType& list) {
  core::List<core::ColumnName*> out;
  for (ExprNode* e : listIn(list)->Values) {
    out.push_back(p.GetArena(), static_cast<core::ColumnNameExpr*>(e)->Name);
  }
  return out;
}

}  // namespace

void NewPivot(Parser& p, yySymType& out, const yySymType& aggs, const yySymType& forList,
              const yySymType& in) {
  auto* c = p.GetArena().New<core::PivotClause>();
  c->PivotAggList = NodeIn<core::PivotClause>(aggs)->PivotAggList;
  c->ForColumnList = columnsIn(p, forList);
  c->PivotInExprList = NodeIn<core::PivotClause>(in)->PivotAggList;
  reset(out);
  out.item = ItemOf(c);
}

void NewUnpivot(Parser& p, yySymType& out, const yySymType& column, const yySymType& forList,
                const yySymType& in) {
  auto* c = p.GetArena().New<core::UnpivotClause>();
  c->UnpivotColumnList.push_back(p.GetArena(),
                                 static_cast<core::ColumnNameExpr*>(column.expr)->Name);
  c->ForColumnList = columnsIn(p, forList);
  c->UnpivotInColumnList = columnsIn(p, in);
  reset(out);
  out.item = ItemOf(c);
}

void SetPivot(yySymType& out, const yySymType& clause) {
  auto* ts = NodeIn<ast::TableSource>(out);
  auto* t = dyn_cast<core::TableName>(ts->Source);
  if (auto* pc = NodeIn<core::PivotClause>(clause)) {
    t->PivotClause = pc;
    ts->TableSourcePivot = true;
  } else {
    t->UnpivotClause = NodeIn<core::UnpivotClause>(clause);
  }
}

}  // namespace quorin::oracle_parser
