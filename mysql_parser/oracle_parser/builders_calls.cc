#include "mysql_parser/oracle_parser/builders_calls.h"

#include <algorithm>
#include <limits>

#include "common/ast/column.h"
#include "common/ast/hooks.h"
#include "common/ast/pivot.h"
#include "common/ast/table.h"
#include "common/ast/trees.h"
#include "common/charset/charset.h"
#include "common/convert/target_row.h"
#include "common/lexer/cells.h"
#include "common/types/field_type.h"
#include "common/valueop/value_expr.h"
#include "mysql_parser/oracle_parser/ast/dml_select.h"
#include "mysql_parser/oracle_parser/ast/dml_tables.h"
#include "mysql_parser/oracle_parser/ast/expressions.h"
#include "mysql_parser/oracle_parser/ast/functions.h"
#include "mysql_parser/oracle_parser/misc.h"
#include "mysql_parser/oracle_parser/yy_parser.h"

namespace quorin::mysql_parser::oracle_parser {

namespace db = common::dbbase;
using common::lexer::deeper;
using common::lexer::flagOf;
using common::lexer::ItemOf;
using common::lexer::NodeIn;
using common::lexer::reset;
using common::types::FieldType;
using common::valueop::Value;
using core::dyn_cast;
using core::ExprNode;

namespace {

using Calls = MysqlCalls;
using common::lexer::type_detail::intOf;
using common::lexer::type_detail::outOfPrecision;
using common::lexer::type_detail::newType;
using common::lexer::type_detail::setType;
using common::lexer::type_detail::syntaxError;

}  // namespace

int MysqlCallTree::LookupKeyword(std::string_view word) {
  return oracle_parser::LookupKeyword(word);
}

// ---- calls ----

bool NewDateArithCall(Parser& p, yySymType& out, const yySymType& name, const yySymType& date,
                      const yySymType& amount, const yySymType* unit) {
  ast::FuncCallExpr* f = Calls::newCall(p, name.ident);
  common::Arena& a = p.GetArena();
  f->Args.push_back(a, date.expr);
  f->Args.push_back(a, amount.expr);
  f->Args.push_back(a, Calls::unitExpr(p, unit ? intOf(*unit, 0) : int64_t{ast::TimeUnitDay}));
  return Calls::finish(p, out, f, std::max(date.depth, amount.depth));
}

bool NewIntervalLiteral(Parser& p, yySymType& out, const yySymType& kwd, const yySymType& e,
                        ast::TimeUnitType left, const yySymType& leftPrec, ast::TimeUnitType right,
                        const yySymType* rightPrec) {
  int64_t lp = intOf(leftPrec, -1);
  int64_t rp = rightPrec ? intOf(*rightPrec, -1) : -1;
  if (outOfPrecision(lp) || outOfPrecision(rp)) syntaxError(p);
  common::Arena& a = p.GetArena();
  auto* n = a.New<ast::IntervalFuncCallExpr>();
  n->FnName = common::NewCIStr(a, kwd.ident);
  // The amount is a literal holding the expression node itself.
  n->Args = Calls::bareLiteral(
      p, Value(common::valueop::Interface{static_cast<const core::Node*>(e.expr)}));
  n->UnitToLeft = left;
  n->ArgsUnitToLeft.push_back(a, Calls::literal(p, Value(lp == -1 ? int64_t{2} : lp)));
  n->UnitToRight = right;
  if (rightPrec != nullptr) {
    n->ArgsUnitToRight.push_back(a, Calls::literal(p, Value(rp == -1 ? int64_t{6} : rp)));
  }
  return Calls::finish(p, out, n, e.depth);
}

// ---- CASE, CAST and CONVERT ----

bool NewCast(Parser& p, yySymType& out, const yySymType& e, const yySymType& type) {
  if (type.fieldType == nullptr) {
    syntaxError(p);
    return false;
  }
  auto* c = p.GetArena().New<ast::FuncCastExpr>();
  c->Expr = e.expr;
  c->Tp = type.fieldType;
  c->FunctionType = ast::CastFunction;
  return Calls::finish(p, out, c, e.depth);
}

bool NewDoubleColonCast(Parser& p, yySymType& out, const yySymType& e, const yySymType& type) {
  if (!p.Target().MysqlDoubleColonCast) {
    syntaxError(p);
    return false;
  }
  return NewCast(p, out, e, type);
}

bool NewConvert(Parser& p, yySymType& out, const yySymType& name, const yySymType& e,
                const yySymType* type1, const yySymType* type2) {
  // A quoted single target names no type.
  if (type2 == nullptr && type1->fieldType == nullptr) {
    syntaxError(p);
    return false;
  }
  ast::FuncCallExpr* f = Calls::newCall(p, name.ident);
  f->Args.push_back(p.GetArena(), e.expr);
  f->Args.push_back(p.GetArena(), Calls::targetArg(p, *type1, type2 == nullptr));
  if (type2 != nullptr) f->Args.push_back(p.GetArena(), Calls::targetArg(p, *type2, false));
  return Calls::finish(p, out, f, e.depth);
}

// ---- windows ----

void NewLeadLagInfo(Parser& p, yySymType& out, const yySymType& offset, bool marker,
                    const yySymType& def) {
  common::Arena& a = p.GetArena();
  auto* row = a.New<ast::RowExpr>();
  row->Values.push_back(
      a, marker ? core::NewParamMarkerExpr(a, offset.offset) : Calls::literal(p, offset.item));
  if (def.expr != nullptr) row->Values.push_back(a, def.expr);
  int d = def.depth;
  reset(out);
  out.item = ItemOf(row);
  out.depth = d;
}

// ---- more calls ----

bool NewWmConcat(Parser& p, yySymType& out, const yySymType& distinct, const yySymType& e) {
  ast::FuncCallExpr* f = Calls::newCall(p, "wm_concat");
  f->Args.push_back(p.GetArena(), e.expr);
  f->Distinct = flagOf(distinct);
  return Calls::finish(p, out, f, e.depth);
}

// ---- MySQL data types ----

void NewFieldOpts(Parser& p, yySymType& out, const yySymType* list, bool isUnsigned) {
  (void)p;
  bool any = (list != nullptr && flagOf(*list)) || isUnsigned;
  reset(out);
  out.item = any;
}

void NewIntegerType(Parser& p, yySymType& out, uint8_t tp, const yySymType& len,
                    const yySymType& opts, bool keepLength) {
  FieldType* ft = newType(p, tp);
  if (keepLength) ft->SetFlen(intOf(len, -1));
  if (p.Target().MysqlUnsignedIntegerFlag && flagOf(opts)) ft->AddFlag(db::UnsignedFlag);
  setType(out, ft);
  // A cast target reads the written option whatever the target.
  out.boolean = flagOf(opts);
}

bool NewCastColumnType(Parser& p, yySymType& out, const yySymType& type) {
  if (!type.boolean) return true;
  static constexpr uint8_t kIntegers[] = {db::TypeTiny, db::TypeShort,   db::TypeInt24,
                                          db::TypeInt,  db::TypeInt2,    db::TypeInt3,
                                          db::TypeInt4, db::TypeLonglong};
  if (std::ranges::find(kIntegers, type.fieldType->GetType()) == std::end(kIntegers)) {
    syntaxError(p);
    return false;
  }
  NewFieldType(p, out, db::TypeUnsigned);
  return true;
}

void NewCharType(Parser& p, yySymType& out, uint8_t tp, const yySymType* len, int64_t maxLen,
                 bool dropOutOfRange, const yySymType& binary, bool readBinary) {
  FieldType* ft = newType(p, tp);
  if (len != nullptr) {
    int64_t n = common::lexer::LengthOf(*len);
    bool outOfRange = maxLen > 0 && (n < 1 || n > maxLen);
    if (outOfRange) syntaxError(p);
    if (!outOfRange || !dropOutOfRange) ft->SetFlen(n);
    if (len->fieldType != nullptr) ft->SetFlag(len->fieldType->GetFlag());
  }
  ft->SetCharset(binary.ident);
  if (readBinary && flagOf(binary)) ft->AddFlag(db::BinaryFlag);
  setType(out, ft);
}

void NewTextType(Parser& p, yySymType& out, const yySymType& text, const yySymType& binary) {
  (void)p;
  FieldType* ft = text.fieldType;
  ft->SetCharset(binary.ident);
  if (binary.ident == "binary") {
    ft->AddFlag(db::BinaryFlag);
    ft->SetCollate("binary");
  }
  if (flagOf(binary)) ft->AddFlag(db::BinaryFlag);
  setType(out, ft);
}

void NewOptBinary(yySymType& out, bool isBinary, std::string_view charset) {
  reset(out);
  out.item = isBinary;
  out.ident = charset;
}

bool NewUnicodeOption(Parser& p, yySymType& out) {
  yySymType name;
  name.ident = "ucs2";
  if (!CharsetNameOf(p, name, name)) return false;
  NewOptBinary(out, false, name.ident);
  return true;
}

void NewTextString(Parser& p, yySymType& out, const yySymType& tok, bool binaryLiteral) {
  ExprNode* v =
      binaryLiteral ? Calls::bareLiteral(p, tok.item) : Calls::bareLiteral(p, Value(tok.ident));
  reset(out);
  out.expr = v;
  out.boolean = binaryLiteral;
}

void NewTextStringList(Parser& p, yySymType& out, const yySymType* list, const yySymType& s) {
  auto* row = list ? Calls::listIn(*list) : p.GetArena().New<ast::RowExpr>();
  row->Values.push_back(p.GetArena(), s.expr);
  reset(out);
  out.item = ItemOf(row);
}

void NewSetType(Parser& p, yySymType& out, const yySymType& list, const yySymType& binary) {
  common::Arena& a = p.GetArena();
  FieldType* ft = newType(p, db::TypeSet);
  core::List<ExprNode*> values = Calls::listIn(list)->Values;
  auto* elems = a.NewArray<std::string_view>(values.size());
  ft->SetElems(FieldType::Elems(elems, values.size()));
  // The commas between the members count in the length.
  int64_t flen = static_cast<int64_t>(values.size()) - 1;
  for (size_t i = 0; i < values.size(); ++i) {
    std::string_view text = static_cast<common::valueop::ValueExpr*>(values[i])->datum.GetString();
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    ft->SetElemWithIsBinaryLit(i, text, false);
    flen += static_cast<int64_t>(text.size());
  }
  ft->SetFlen(flen);
  ft->SetCharset(binary.ident);
  if (flagOf(binary)) ft->AddFlag(db::BinaryFlag);
  setType(out, ft);
}

void NewDoubleColonType(Parser& p, yySymType& out, uint8_t tp, const yySymType* len,
                        const yySymType* precision) {
  FieldType* ft = newType(p, tp);
  if (len != nullptr) ft->SetFlen(intOf(*len, -1));
  if (precision != nullptr) {
    ft->SetFlen(precision->fieldType->GetFlen());
    ft->SetDecimal(precision->fieldType->GetDecimal());
  }
  setType(out, ft);
}

// ---- window pieces ----

void NewWindowOrderBy(Parser& p, yySymType& out, const yySymType& list) {
  auto* c = p.GetArena().New<ast::OrderByClause>();
  c->Items = NodeIn<ast::OrderByClause>(list)->Items;
  reset(out);
  out.item = ItemOf(c);
}

void NewLiteralBound(Parser& p, yySymType& out, ast::BoundType tp, const yySymType& num) {
  yySymType e;
  e.expr = Calls::literal(p, num.item);
  Calls::NewFrameBound(p, out, tp, false, &e, nullptr);
}

void NewMarkerBound(Parser& p, yySymType& out, ast::BoundType tp, const yySymType& kwd) {
  yySymType e;
  e.expr = core::NewParamMarkerExpr(p.GetArena(), kwd.offset);
  Calls::NewFrameBound(p, out, tp, false, &e, nullptr);
}

}  // namespace quorin::mysql_parser::oracle_parser

template struct quorin::common::lexer::CallBuilders<
    quorin::mysql_parser::oracle_parser::MysqlCallTree,
    quorin::mysql_parser::oracle_parser::Parser>;
