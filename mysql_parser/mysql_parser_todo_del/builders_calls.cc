#include "mysql_parser/mysql_parser_todo_del/builders_calls.h"

#include <algorithm>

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

}  // namespace quorin::mysql_parser::mysql_parser_todo_del
