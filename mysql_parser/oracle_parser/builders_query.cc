#include "mysql_parser/oracle_parser/builders_query.h"

#include <algorithm>
#include <string>

#include "common/ast/column.h"
#include "common/ast/hooks.h"
#include "common/ast/table.h"
#include "common/ast/trees.h"
#include "common/charset/charset.h"
#include "common/cistr.h"
#include "common/convert/target_row.h"
#include "common/dbbase/privilege.h"
#include "common/valueop/value_expr.h"
#include "mysql_parser/oracle_parser/ast/dml_select.h"
#include "mysql_parser/oracle_parser/ast/dml_tables.h"
#include "mysql_parser/oracle_parser/ast/dml_update.h"
#include "mysql_parser/oracle_parser/ast/expressions.h"
#include "mysql_parser/oracle_parser/ast/functions.h"
#include "mysql_parser/oracle_parser/ast/query_clauses.h"
#include "mysql_parser/oracle_parser/ast/time_unit.h"
#include "mysql_parser/oracle_parser/ast/utility_stmts.h"
#include "mysql_parser/oracle_parser/yy_parser.h"

namespace quorin::mysql_parser::oracle_parser {

using common::lexer::deeper;
using common::lexer::flagOf;
using common::lexer::ItemOf;
using common::lexer::NodeIn;
using common::lexer::reset;
using core::dyn_cast;
using core::ExprNode;

void NoNodeToBuild(Parser& p) { p.Lexer().AppendError(ErrSyntax.GenWithStackByArgs()); }

// ---- joins ----

bool NewStraightJoin(Parser& p, yySymType& out, const yySymType& l, const yySymType& r,
                     const yySymType* on) {
  if (!MysqlQuery::NewJoin(p, out, l, r, 0, on, nullptr, false)) return false;
  NodeIn<ast::Join>(out)->StraightJoin = true;
  return true;
}

// ---- expressions ----

void NewVariable(Parser& p, yySymType& out, const yySymType& tok, char prefix) {
  auto* v = p.GetArena().New<ast::VariableExpr>();
  std::string_view name = tok.ident;
  if (!name.empty() && name.front() == prefix) name.remove_prefix(1);
  v->Name = name;
  v->IsUserVar = prefix == '@';
  out.expr = v;
  out.item = {};
  out.ident = {};
  out.depth = 0;
}

// ---- select options ----

void NewHintOpt(Parser& p, yySymType& out, const yySymType& comment) {
  HintResult r = p.parseHint(comment.ident);
  // A bad hint never fails its statement: every diagnostic becomes a warning.
  for (const quorin::Error& e : r.errs) {
    p.Lexer().AppendError(e);
    p.lastErrorAsWarn();
  }
  // The hints travel in a bare query block until the SELECT takes them.
  auto* carrier = p.GetArena().New<ast::SelectStmt>();
  carrier->SetTableHints(p.GetArena(), r.hints);
  reset(out);
  out.item = int64_t{0};
  out.statement = carrier;
}

// ---- WITH ----

void NewUpdateTableExpr(Parser& p, yySymType& out, const yySymType& name, const yySymType& cols,
                        const yySymType& update, const yySymType& close) {
  core::StmtNode* u = update.statement;
  int from = update.offset;
  u->SetText(p.GetArena(), nullptr, p.Src().substr(from, std::max(0, close.offset - from)));
  auto* q = p.GetArena().New<ast::SubqueryExpr>();
  q->Query = u;
  MysqlQuery::tableExpr(p, out, name, cols, q, update.depth);
}

// ---- DO and EXPLAIN ----

void NewDoStmt(Parser& p, yySymType& out, const yySymType& list) {
  auto* n = p.GetArena().New<ast::DoStmt>();
  n->Exprs = NodeIn<ast::RowExpr>(list)->Values;
  reset(out);
  out.statement = n;
}

void NewExplainStmt(Parser& p, yySymType& out, const yySymType& stmt, std::string_view format) {
  auto* n = p.GetArena().New<ast::ExplainStmt>();
  n->Stmt = stmt.statement;
  n->Format = format;
  reset(out);
  out.statement = n;
}

}  // namespace quorin::mysql_parser::oracle_parser

template struct quorin::common::lexer::QueryBuilders<
    quorin::mysql_parser::oracle_parser::MysqlQueryTree,
    quorin::mysql_parser::oracle_parser::Parser>;
