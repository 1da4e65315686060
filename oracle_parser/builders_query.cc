#include "oracle_parser/builders_query.h"

#include <algorithm>
#include <string>

#include "common/ast/column.h"
#include "common/ast/hooks.h"
#include "common/ast/table.h"
#include "common/ast/trees.h"
#include "common/charset/charset.h"
#include "common/dbbase/privilege.h"
#include "common/valueop/value_expr.h"
#include "oracle_parser/ast/dml_insert.h"
#include "oracle_parser/ast/dml_select.h"
#include "oracle_parser/ast/dml_tables.h"
#include "oracle_parser/ast/expressions.h"
#include "oracle_parser/ast/functions.h"
#include "oracle_parser/ast/query_clauses.h"
#include "oracle_parser/ast/time_unit.h"
#include "oracle_parser/builders.h"
#include "oracle_parser/builders_calls.h"
#include "oracle_parser/cells.h"
#include "oracle_parser/errors.h"
#include "oracle_parser/helpers.h"
#include "oracle_parser/parser.h"

namespace quorin::oracle_parser {

using core::dyn_cast;
using core::ExprNode;

bool NewDateOrBinary(Parser& p, yySymType& out, opcode::Op op, const yySymType& l,
                     const yySymType& r) {
  ast::IntervalFuncCallExpr* iv = SingleUnitInterval(r.expr);
  const yySymType* base = &l;
  if (iv == nullptr && op == opcode::Plus && SingleUnitInterval(l.expr) != nullptr &&
      SingleUnitInterval(r.expr) == nullptr) {
    iv = SingleUnitInterval(l.expr);
    base = &r;
  }
  if (iv == nullptr) return NewBinary(p, out, op, l, r);
  yySymType amount;
  amount.expr = iv->Args;
  yySymType unit;
  unit.item = int64_t{iv->UnitToLeft};
  return NewDateArith(p, out, op == opcode::Plus ? "DATE_ADD" : "DATE_SUB", *base, amount, unit);
}

bool NewRowNumCompare(Parser& p, yySymType& out, const yySymType& rownum, const yySymType& op,
                      const yySymType& r) {
  yySymType col = rownum;
  NewRowNumColumn(p, col, rownum);
  auto* n = OracleQuery::binary(p, static_cast<opcode::Op>(std::get<int64_t>(op.item.v)), col.expr,
                                r.expr);
  n->OracleRowNum = true;
  out.expr = n;
  return deeper(p, out, r.depth);
}

void NewRowNumColumn(Parser& p, yySymType& out, const yySymType& word) {
  yySymType name;
  name.ident = word.ident;
  NewColumn(p, out, nullptr, nullptr, name, false);
}

void NewAsOf(Parser& p, yySymType& out, const yySymType& ts) {
  auto* c = p.GetArena().New<core::AsOfClause>();
  c->TsExpr = ts.expr;
  out.item = ItemOf(c);
  out.expr = nullptr;
  out.depth = ts.depth;
}

bool NewQuotedCommonTableExpr(Parser& p, yySymType& out, const yySymType& name,
                              const yySymType& cols, const yySymType& sub) {
  if (!NewCommonTableExpr(p, out, name, cols, sub)) return false;
  NodeIn<ast::CommonTableExpression>(out)->Name =
      common::CIStrProIn(p.GetArena(), name.ident, name.doubleQuoted);
  return true;
}

bool NewWithSubquery(Parser& p, yySymType& out, const yySymType& query, const yySymType& close) {
  // WITH ... (S1 UNION S2) in parentheses has no tree of its own.
  if (dyn_cast<ast::SelectStmt>(query.statement) == nullptr) return false;
  return NewSubquery(p, out, query, close);
}

// ---- hierarchical queries ----

void NewConnectBy(Parser& p, yySymType& out, const yySymType& noCycle, const yySymType& e) {
  auto* h = p.GetArena().New<ast::HierarchicalQueryClause>();
  h->ConnectExpr = e.expr;
  h->IsCycle = flagOf(noCycle);
  out.item = ItemOf(h);
  out.expr = nullptr;
  out.depth = e.depth;
}

void SetStartWith(yySymType& out, const yySymType& connect, const yySymType& start) {
  NodeIn<ast::HierarchicalQueryClause>(connect)->StartExpr = start.expr;
  out.item = connect.item;
  out.expr = nullptr;
  out.depth = std::max(connect.depth, start.depth);
}

// ---- other operands ----

void NewBinaryNumLiteral(Parser& p, yySymType& out, const yySymType& tok) {
  std::string_view text = tok.ident;
  const bool isFloat = !text.empty() && (text.back() == 'f' || text.back() == 'F');
  text.remove_suffix(text.empty() ? 0 : 1);
  ExprNode* number = core::NewValueExpr(p.GetArena(), common::valueop::Value(text), "", "");
  out.expr = OracleQuery::call(p, isFloat ? ast::kBinaryFloatLiteral : ast::kBinaryDoubleLiteral,
                               core::List<ExprNode*>(p.GetArena(), {number}));
  out.item = {};
  out.ident = {};
  out.depth = 1;
}

}  // namespace quorin::oracle_parser

template struct quorin::common::lexer::QueryBuilders<quorin::oracle_parser::OracleQueryTree,
                                                     quorin::oracle_parser::Parser>;
