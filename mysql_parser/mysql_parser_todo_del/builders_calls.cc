#include "mysql_parser/mysql_parser_todo_del/builders_calls.h"

#include <algorithm>

#include "mysql_parser/mysql_parser_todo_del/builders_query.h"
#include "mysql_parser/mysql_parser_todo_del/misc.h"
#include "mysql_parser/mysql_parser_todo_del/yy_parser.h"

namespace quorin::mysql_parser::mysql_parser_todo_del {

int LegacyCallTree::LookupKeyword(std::string_view word) { return Words().Find(word).keyword; }

void NewEmptyExprList(Parser& p, yySymType& out) { LegacyCalls::NewEmptyExprList(p, out); }

bool NewKeywordCall(Parser& p, yySymType& out, std::string_view name, const yySymType* list) {
  return LegacyCalls::NewKeywordCall(p, out, name, list);
}

bool NewOneArgCall(Parser& p, yySymType& out, const yySymType& name, const yySymType& a) {
  return LegacyCalls::NewArgsCall(p, out, name, {&a});
}

bool NewArgsCall(Parser& p, yySymType& out, const yySymType& name, const yySymType& a,
                 const yySymType& b, const yySymType* c) {
  if (c == nullptr) return LegacyCalls::NewArgsCall(p, out, name, {&a, &b});
  return LegacyCalls::NewArgsCall(p, out, name, {&a, &b, c});
}

bool NewPrecisionCall(Parser& p, yySymType& out, const yySymType& name, const yySymType& prec) {
  return LegacyCalls::NewPrecisionCall(p, out, name, prec);
}

void NewPrecision(Parser& p, yySymType& out, const yySymType& num) {
  common::lexer::reset(out);
  out.expr = LegacyCalls::literal(p, num.item);
}

bool NewCharFunc(Parser& p, yySymType& out, const yySymType& list, const yySymType* charset) {
  return LegacyCalls::NewCharFunc(p, out, list, charset);
}

void NewTypedLiteral(Parser& p, yySymType& out, std::string_view name, const yySymType& str) {
  LegacyCalls::NewTypedLiteral(p, out, name, str);
}

bool NewDateArithCall(Parser& p, yySymType& out, const yySymType& name, const yySymType& date,
                      const yySymType& amount, const yySymType* unit) {
  ast::FuncCallExpr* f = LegacyCalls::newCall(p, name.ident);
  common::Arena& a = p.GetArena();
  f->Args.push_back(a, date.expr);
  f->Args.push_back(a, amount.expr);
  int64_t u = unit ? common::lexer::NumIn(*unit) : int64_t{ast::TimeUnitDay};
  f->Args.push_back(a, LegacyCalls::unitExpr(p, u));
  return LegacyCalls::finish(p, out, f, std::max(date.depth, amount.depth));
}

bool NewUnitCall(Parser& p, yySymType& out, const yySymType& name, const yySymType& unit,
                 const yySymType& a, const yySymType* b) {
  return LegacyCalls::NewUnitCall(p, out, name, unit, a, b);
}

bool NewTrim(Parser& p, yySymType& out, const yySymType& name, const yySymType& dir,
             const yySymType* chars, const yySymType& text) {
  return LegacyCalls::NewTrim(p, out, name, dir, chars, text);
}

bool NewGenericCall(Parser& p, yySymType& out, const yySymType* schema, const yySymType& name,
                    const yySymType& list) {
  return LegacyCalls::NewGenericCall(p, out, schema, name, list);
}

void NewWhenClause(Parser& p, yySymType& out, const yySymType& cond, const yySymType& result) {
  LegacyCalls::NewWhenClause(p, out, cond, result);
}

void NewWhenList(Parser& p, yySymType& out, const yySymType& when) {
  LegacyCalls::NewWhenList(p, out, when);
}

void AppendWhenList(Parser& p, yySymType& out, const yySymType& list, const yySymType& when) {
  LegacyCalls::AppendWhenList(p, out, list, when);
}

bool NewCase(Parser& p, yySymType& out, const yySymType& value, const yySymType& whens,
             const yySymType& elseExpr) {
  return LegacyCalls::NewCase(p, out, value, whens, elseExpr);
}

// ---- aggregates ----

bool NewAggregate(Parser& p, yySymType& out, std::string_view name, const yySymType& distinct,
                  const yySymType& a, const yySymType* b, const yySymType& window) {
  if (b == nullptr) return LegacyCalls::NewAggregate(p, out, name, distinct, {&a}, window);
  return LegacyCalls::NewAggregate(p, out, name, distinct, {&a, b}, window);
}

bool NewDistinctCount(Parser& p, yySymType& out, const yySymType& name, const yySymType& list) {
  return LegacyCalls::aggregateOrWindow(p, out, name.ident, LegacyCalls::listIn(list)->Values, true,
                                        false, nullptr, list.depth);
}

bool NewCountStar(Parser& p, yySymType& out, const yySymType& name, const yySymType& window) {
  return LegacyCalls::NewCountStar(p, out, name, window);
}

bool NewListAggregate(Parser& p, yySymType& out, const yySymType& name, const yySymType& list) {
  return LegacyCalls::NewListAggregate(p, out, name, list);
}

bool NewGroupConcat(Parser& p, yySymType& out, const yySymType& name, const yySymType& distinct,
                    const yySymType& list, const yySymType& orderBy, const yySymType& sep,
                    const yySymType& window) {
  return LegacyCalls::NewGroupConcat(p, out, name, distinct, list, orderBy, sep, window);
}

void NewTextLiteral(Parser& p, yySymType& out, std::string_view text) {
  LegacyCalls::NewTextLiteral(p, out, text);
}

// ---- windows ----

void NewNamedWindow(Parser& p, yySymType& out, const yySymType& name) {
  LegacyCalls::NewNamedWindow(p, out, name);
}

void NewWindowSpec(Parser& p, yySymType& out, const yySymType* ref, const yySymType& partition,
                   const yySymType& orderBy, const yySymType& frame) {
  LegacyCalls::NewWindowSpec(p, out, ref, partition, orderBy, frame);
}

void NewWindowList(Parser& p, yySymType& out, const yySymType* list, const yySymType& window) {
  LegacyCalls::NewWindowList(p, out, list, window);
}

void NameWindow(Parser& p, yySymType& out, const yySymType& name, const yySymType& spec) {
  LegacyCalls::NameWindow(p, out, name, spec);
}

void SetWindowSpecs(Parser& p, yySymType& out, const yySymType& windows) {
  LegacyCalls::SetWindowSpecs(p, out, windows);
}

void NewPartitionBy(Parser& p, yySymType& out, const yySymType& list) {
  LegacyCalls::NewPartitionBy(p, out, list);
}

void NewWindowOrderBy(Parser& p, yySymType& out, const yySymType& list) {
  auto* c = p.GetArena().New<ast::OrderByClause>();
  c->Items = common::lexer::NodeIn<ast::OrderByClause>(list)->Items;
  common::lexer::reset(out);
  out.item = common::lexer::ItemOf(c);
}

void NewFrame(Parser& p, yySymType& out, const yySymType& units, const yySymType& extent) {
  LegacyCalls::NewFrame(p, out, units, extent);
}

void NewFrameExtent(Parser& p, yySymType& out, const yySymType& start, const yySymType* end) {
  LegacyCalls::NewFrameExtent(p, out, start, end);
}

void NewFrameBound(Parser& p, yySymType& out, ast::BoundType tp, bool unbounded, const yySymType* e,
                   const yySymType* unit) {
  LegacyCalls::NewFrameBound(p, out, tp, unbounded, e, unit);
}

void NewLiteralBound(Parser& p, yySymType& out, ast::BoundType tp, const yySymType& num) {
  yySymType e;
  e.expr = LegacyCalls::literal(p, num.item);
  LegacyCalls::NewFrameBound(p, out, tp, false, &e, nullptr);
}

void NewMarkerBound(Parser& p, yySymType& out, ast::BoundType tp, const yySymType& marker) {
  yySymType e;
  LegacyQuery::NewParamMarker(p, e, marker);
  LegacyCalls::NewFrameBound(p, out, tp, false, &e, nullptr);
}

bool NewWindowFunc(Parser& p, yySymType& out, const yySymType& name, const yySymType* arg,
                   const yySymType* leadLag, bool ignoreNull, bool fromLast,
                   const yySymType& window) {
  return LegacyCalls::NewWindowFunc(p, out, name, arg, leadLag, ignoreNull, fromLast, window);
}

bool NewNthValue(Parser& p, yySymType& out, const yySymType& name, const yySymType& e,
                 const yySymType& n, bool fromLast, bool ignoreNull, const yySymType& window) {
  return LegacyCalls::NewNthValue(p, out, name, e, n, fromLast, ignoreNull, window);
}

void NewLeadLagInfo(Parser& p, yySymType& out, const yySymType& offset, bool marker,
                    const yySymType& def) {
  common::Arena& a = p.GetArena();
  auto* row = a.New<ast::RowExpr>();
  yySymType first;
  if (marker) {
    LegacyQuery::NewParamMarker(p, first, offset);
  } else {
    first.expr = LegacyCalls::literal(p, offset.item);
  }
  row->Values.push_back(a, first.expr);
  if (def.expr != nullptr) row->Values.push_back(a, def.expr);
  int d = def.depth;
  common::lexer::reset(out);
  out.item = common::lexer::ItemOf(row);
  out.depth = d;
}

// ---- CAST, CONVERT, BINARY, COLLATE ----

namespace {

using common::types::FieldType;
namespace dbbase = common::dbbase;

FieldType* newType(Parser& p, uint8_t tp) { return p.GetArena().New<FieldType>(tp); }

void setBinary(FieldType* ft) {
  ft->SetCharset("binary");
  ft->SetCollate("binary");
  ft->AddFlag(dbbase::BinaryFlag);
}

void setType(yySymType& out, FieldType* ft) {
  common::lexer::reset(out);
  out.fieldType = ft;
}

// The cast defaults' length and decimals for the record's type.
void castDefaults(FieldType* ft) {
  auto [flen, decimal] = dbbase::GetDefaultFieldLengthAndDecimalForCast(ft->GetType());
  ft->SetFlen(flen);
  ft->SetDecimal(decimal);
}

int64_t lengthIn(const yySymType& v) { return common::lexer::type_detail::intOf(v, -1); }

}  // namespace

void NewCastType(Parser& p, yySymType& out, uint8_t tp, bool binary) {
  FieldType* ft = newType(p, tp);
  if (binary) setBinary(ft);
  if (tp == dbbase::TypeDouble) castDefaults(ft);
  setType(out, ft);
}

void NewBinaryCastType(Parser& p, yySymType& out, const yySymType& len) {
  int64_t n = lengthIn(len);
  FieldType* ft = newType(p, n == -1 ? dbbase::TypeVarString : dbbase::TypeString);
  ft->SetFlen(n);
  setBinary(ft);
  setType(out, ft);
}

bool NewCharCastType(Parser& p, yySymType& out, const yySymType& len, const yySymType& opt) {
  FieldType* ft = newType(p, dbbase::TypeVarString);
  ft->SetFlen(lengthIn(len));
  std::string_view cs = opt.ident;
  ft->SetCharset(cs);
  if (common::lexer::flagOf(opt)) {
    setBinary(ft);
  } else if (!cs.empty()) {
    auto [co, err] = common::charset::GetDefaultCollation(cs);
    if (err) {
      p.Lexer().AppendError(p.Lexer().Errorf("获取字符集%s的排序规则错误", cs));
      return false;
    }
    ft->SetCollate(co);
    p.ExplicitCharset() = true;
  } else {
    ft->SetCharset(p.GetArena().CopyText(p.Charset()));
    ft->SetCollate(p.GetArena().CopyText(p.Collation()));
  }
  setType(out, ft);
  return true;
}

void NewTimeCastType(Parser& p, yySymType& out, uint8_t tp, const yySymType& fsp) {
  FieldType* ft = newType(p, tp);
  setBinary(ft);
  int64_t base = dbbase::GetDefaultFieldLengthAndDecimalForCast(tp).first;
  int64_t n = lengthIn(fsp);
  ft->SetFlen(n > 0 ? base + n + 1 : base);
  ft->SetDecimal(n);
  setType(out, ft);
}

void NewDecimalCastType(Parser& p, yySymType& out, const yySymType& precision) {
  FieldType* ft = newType(p, dbbase::TypeNewDecimal);
  ft->SetFlen(precision.fieldType->GetFlen());
  ft->SetDecimal(precision.fieldType->GetDecimal());
  setBinary(ft);
  setType(out, ft);
}

void NewFloatCastType(Parser& p, yySymType& out, const yySymType& precision) {
  int64_t prec = precision.fieldType->GetFlen();
  FieldType* ft = newType(p, dbbase::TypeFloat);
  if (prec >= 54) {
    p.Lexer().AppendError(ErrTooBigPrecision.GenWithStackByArgs({prec, "CAST", int64_t{53}}));
  } else if (prec >= 25) {
    ft->SetType(dbbase::TypeDouble);
  }
  castDefaults(ft);
  setBinary(ft);
  setType(out, ft);
}

void NewJsonCastType(Parser& p, yySymType& out) {
  FieldType* ft = newType(p, dbbase::TypeJSON);
  ft->SetCharset("utf8mb4");
  ft->SetCollate("utf8mb4_bin");
  ft->AddFlag(dbbase::BinaryFlag | dbbase::ParseToJSONFlag);
  setType(out, ft);
}

void NewRealCastType(Parser& p, yySymType& out) {
  bool asFloat = p.Lexer().GetSQLMode().HasRealAsFloatMode();
  FieldType* ft = newType(p, asFloat ? dbbase::TypeFloat : dbbase::TypeDouble);
  castDefaults(ft);
  setBinary(ft);
  setType(out, ft);
}

void NewDoubleColonType(Parser& p, yySymType& out, uint8_t tp, const yySymType* len,
                        const yySymType* precision) {
  FieldType* ft = newType(p, tp);
  if (len != nullptr) ft->SetFlen(lengthIn(*len));
  if (precision != nullptr) {
    ft->SetFlen(precision->fieldType->GetFlen());
    ft->SetDecimal(precision->fieldType->GetDecimal());
  }
  setType(out, ft);
}

bool NewDialectCastType(Parser& p, yySymType& out, uint8_t tp, const yySymType* len,
                        const yySymType* precision) {
  if (!p.Target().MysqlDoubleColonCast) {
    p.Lexer().AppendError(ErrSyntax.GenWithStackByArgs());
    return false;
  }
  NewDoubleColonType(p, out, tp, len, precision);
  return true;
}

bool NewCast(Parser& p, yySymType& out, const yySymType& e, const yySymType& type,
             ast::CastFunctionType kind) {
  FieldType* ft = type.fieldType;
  auto [flen, decimal] = dbbase::GetDefaultFieldLengthAndDecimalForCast(ft->GetType());
  if (ft->GetFlen() == -1) ft->SetFlen(flen);
  if (ft->GetDecimal() == -1) ft->SetDecimal(decimal);
  auto* c = p.GetArena().New<ast::FuncCastExpr>();
  c->Expr = e.expr;
  c->Tp = ft;
  c->FunctionType = kind;
  c->ExplicitCharSet = p.ExplicitCharset();
  p.ExplicitCharset() = false;
  return LegacyCalls::finish(p, out, c, e.depth);
}

bool NewDoubleColonCast(Parser& p, yySymType& out, const yySymType& e, const yySymType& type) {
  if (!p.Target().MysqlDoubleColonCast) {
    p.Lexer().AppendError(ErrSyntax.GenWithStackByArgs());
    return false;
  }
  return NewCast(p, out, e, type, ast::CastFunction);
}

bool NewBinaryOperatorCast(Parser& p, yySymType& out, const yySymType& e) {
  FieldType* ft = newType(p, dbbase::TypeString);
  setBinary(ft);
  auto* c = p.GetArena().New<ast::FuncCastExpr>();
  c->Expr = e.expr;
  c->Tp = ft;
  c->FunctionType = ast::CastBinaryOperator;
  return LegacyCalls::finish(p, out, c, e.depth);
}

bool NewConvertUsing(Parser& p, yySymType& out, const yySymType& name, const yySymType& e,
                     const yySymType& charset) {
  return LegacyCalls::NewConvertUsing(p, out, name, e, charset);
}

bool NewSetCollation(Parser& p, yySymType& out, const yySymType& e, const yySymType& name) {
  auto* c = p.GetArena().New<ast::SetCollationExpr>();
  c->Expr = e.expr;
  c->Collate = name.ident;
  return LegacyCalls::finish(p, out, c, e.depth);
}

void NewOptBinary(yySymType& out, bool isBinary, std::string_view charset) {
  common::lexer::reset(out);
  out.item = isBinary;
  out.ident = charset;
}

// ---- CALL, DO, USE, LOCK TABLES ----

void NewProcedureCall(Parser& p, yySymType& out, const yySymType* schema, const yySymType& name,
                      const yySymType* list) {
  common::Arena& a = p.GetArena();
  ast::FuncCallExpr* f = LegacyCalls::newCall(p, name.ident);
  f->Tp = ast::FuncCallExprTypeGeneric;
  if (schema != nullptr) f->Schema = common::CIStrProIn(a, schema->ident, false);
  if (list != nullptr) f->Args = LegacyCalls::listIn(*list)->Values;
  LegacyCalls::finish(p, out, f, list ? list->depth : 0);
}

void NewCallStmt(Parser& p, yySymType& out, const yySymType& call) {
  auto* s = p.GetArena().New<ast::CallStmt>();
  s->Procedure = static_cast<ast::FuncCallExpr*>(call.expr);
  common::lexer::reset(out);
  out.statement = s;
}

void NewDoStmt(Parser& p, yySymType& out, const yySymType& list) {
  auto* s = p.GetArena().New<ast::DoStmt>();
  s->Exprs = LegacyCalls::listIn(list)->Values;
  common::lexer::reset(out);
  out.statement = s;
}

void NewUseStmt(Parser& p, yySymType& out, const yySymType& name) {
  auto* s = p.GetArena().New<ast::UseStmt>();
  s->DBName = name.ident;
  common::lexer::reset(out);
  out.statement = s;
}

void NewTableLockList(Parser& p, yySymType& out, const yySymType* list, const yySymType& table,
                      common::model::TableLockType type) {
  common::Arena& a = p.GetArena();
  // The list rides in a LOCK TABLES statement.
  auto* holder =
      list ? common::lexer::NodeIn<ast::LockTablesStmt>(*list) : a.New<ast::LockTablesStmt>();
  auto* lock = a.New<ast::TableLock>();
  lock->Table = common::lexer::NodeIn<common::ast::TableName>(table);
  lock->Type = type;
  holder->TableLocks.push_back(a, lock);
  common::lexer::reset(out);
  out.item = common::lexer::ItemOf(holder);
}

void NewLockTablesStmt(Parser& p, yySymType& out, const yySymType& list) {
  (void)p;
  auto* s = common::lexer::NodeIn<ast::LockTablesStmt>(list);
  common::lexer::reset(out);
  out.statement = s;
}

void NewUnlockTablesStmt(Parser& p, yySymType& out) {
  common::lexer::reset(out);
  out.statement = p.GetArena().New<ast::UnlockTablesStmt>();
}

}  // namespace quorin::mysql_parser::mysql_parser_todo_del
