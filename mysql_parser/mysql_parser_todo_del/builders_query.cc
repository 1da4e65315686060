#include "mysql_parser/mysql_parser_todo_del/builders_query.h"

#include <algorithm>
#include <string_view>

#include "common/cistr.h"
#include "common/lexer/cells.h"
#include "mysql_parser/mysql_parser_todo_del/yy_parser.h"

template struct quorin::common::lexer::QueryBuilders<
    quorin::mysql_parser::mysql_parser_todo_del::LegacyQueryTree,
    quorin::mysql_parser::mysql_parser_todo_del::Parser>;

namespace quorin::mysql_parser::mysql_parser_todo_del {

using common::lexer::NodeIn;
using common::lexer::NumIn;
using common::lexer::SetNode;

namespace {
yySymType plain(const yySymType& ident) {
  yySymType v = ident;
  v.doubleQuoted = false;
  return v;
}
}  // namespace

void NewPlainIdentList(Parser& p, yySymType& out, const yySymType& ident) {
  LegacyQuery::NewIdentList(p, out, plain(ident));
}

void AppendPlainIdentList(Parser& p, yySymType& out, const yySymType& list,
                          const yySymType& ident) {
  LegacyQuery::AppendIdentList(p, out, list, plain(ident));
}

void NewUserVariable(Parser& p, yySymType& out, const yySymType& tok, const yySymType* value) {
  auto* v = p.GetArena().New<ast::VariableExpr>();
  std::string_view name = tok.ident;
  if (!name.empty() && name.front() == '@') name.remove_prefix(1);
  v->Name = name;
  int d = 0;
  if (value != nullptr) {
    v->Value = value->expr;
    d = value->depth;
  }
  common::lexer::reset(out);
  out.expr = v;
  out.depth = d;
}

void NewSystemVariable(Parser& p, yySymType& out, const yySymType& tok) {
  std::string_view name = p.GetArena().CopyText(common::ToLower(tok.ident));
  auto* v = p.GetArena().New<ast::VariableExpr>();
  v->IsSystem = true;
  for (std::string_view scope : {"@@global.", "@@session.", "@@local."}) {
    if (name.starts_with(scope)) {
      v->IsGlobal = scope == "@@global.";
      v->ExplicitScope = true;
      name.remove_prefix(scope.size());
      break;
    }
  }
  if (!v->ExplicitScope && name.starts_with("@@")) name.remove_prefix(2);
  v->Name = name;
  common::lexer::reset(out);
  out.expr = v;
}

bool NewCompareAssign(Parser& p, yySymType& out, const yySymType& l, const yySymType& op,
                      const yySymType& var, const yySymType& r) {
  yySymType assigned;
  NewUserVariable(p, assigned, var, &r);
  return LegacyQuery::NewCompare(p, out, l, op, assigned);
}

bool NewConcat(Parser& p, yySymType& out, const yySymType& l, const yySymType& r) {
  auto args = common::ast::List<common::ast::ExprNode*>(p.GetArena(), {l.expr, r.expr});
  out.expr = LegacyQuery::call(p, "concat", args);
  out.item = {};
  return common::lexer::deeper(p, out, std::max(l.depth, r.depth));
}

void NewOrderItem(Parser& p, yySymType& out, const yySymType& e, const yySymType* order) {
  yySymType nulls;
  nulls.item = int64_t{ast::OrderByNullOptionNone};
  LegacyQuery::NewByItem(p, out, e, order, nulls);
}

void NewNamedTableSource(Parser& p, yySymType& out, const yySymType& name,
                         const yySymType& partitions, const yySymType& alias,
                         const yySymType& hints, const yySymType& sample) {
  auto* t = NodeIn<common::ast::TableName>(name);
  common::Arena& a = p.GetArena();
  t->SetPartitionNames(a, LegacyQuery::identsIn(partitions));
  if (auto* carrier = NodeIn<common::ast::TableName>(hints)) {
    t->SetIndexHints(a, carrier->IndexHints());
  }
  t->SetTableSample(a, NodeIn<common::ast::TableSample>(sample));
  LegacyQuery::NewTableSource(p, out, name, yySymType{}, yySymType{}, alias, yySymType{});
  out.depth = std::max(out.depth, sample.depth);
}

bool NewStraightJoin(Parser& p, yySymType& out, const yySymType& l, const yySymType& r,
                     const yySymType* on) {
  if (!LegacyQuery::NewJoin(p, out, l, r, 0, on, nullptr, false)) return false;
  NodeIn<ast::Join>(out)->StraightJoin = true;
  return true;
}

void NewIndexHint(Parser& p, yySymType& out, const yySymType& type, const yySymType& scope,
                  const yySymType& names) {
  common::Arena& a = p.GetArena();
  auto* h = a.New<common::ast::IndexHint>();
  h->IndexNames = LegacyQuery::identsIn(names);
  h->HintType = static_cast<common::ast::IndexHintType>(NumIn(type));
  h->HintScope = static_cast<common::ast::IndexHintScope>(NumIn(scope));
  // The hints travel in a bare table name until the table takes them.
  auto* carrier = a.New<common::ast::TableName>();
  carrier->MutableIndexHints(a).push_back(a, h);
  SetNode(out, carrier);
}

void AppendIndexHint(Parser& p, yySymType& out, const yySymType& list, const yySymType& hint) {
  auto* carrier = NodeIn<common::ast::TableName>(list);
  carrier->MutableIndexHints(p.GetArena())
      .push_back(p.GetArena(), NodeIn<common::ast::TableName>(hint)->IndexHints()[0]);
  out.item = list.item;
}

bool AppendIndexName(Parser& p, yySymType& out, const yySymType& list, const yySymType& name) {
  // ", name" after an empty list has nothing to follow.
  if (NodeIn<ast::TableSource>(list) == nullptr) {
    SyntaxError(p);
    return false;
  }
  AppendPlainIdentList(p, out, list, name);
  return true;
}

void NewTableSample(Parser& p, yySymType& out, const yySymType& method, const yySymType* e,
                    const yySymType& unit, const yySymType& seed) {
  auto* s = p.GetArena().New<common::ast::TableSample>();
  s->SampleMethod = static_cast<common::ast::SampleMethodType>(NumIn(method));
  int d = seed.depth;
  if (e != nullptr) {
    s->Expr = e->expr;
    s->SampleClauseUnit = static_cast<common::ast::SampleClauseUnitType>(NumIn(unit));
    d = std::max(d, e->depth);
  }
  s->RepeatableSeed = seed.expr;
  SetNode(out, s);
  out.depth = d;
}

void SetSelectFromDual(Parser& p, yySymType& out, const yySymType& from, const yySymType& where) {
  auto* s = common::ast::dyn_cast<ast::SelectStmt>(out.statement);
  LegacyQuery::lastFieldTextTo(p, s, from.offset - 1);
  if (where.expr) s->Where = where.expr;
  out.depth = std::max(out.depth, where.depth);
}

void NewHintOpt(Parser& p, yySymType& out, const yySymType& comment) {
  HintResult r = p.parseHint(comment.ident);
  // A bad hint never fails its statement: every problem becomes a warning.
  for (const quorin::Error& e : r.errs) {
    p.Lexer().AppendError(e);
    p.lastErrorAsWarn();
  }
  // The hints travel in a bare query block until the statement takes them.
  auto* carrier = p.GetArena().New<ast::SelectStmt>();
  carrier->SetTableHints(p.GetArena(), r.hints);
  common::lexer::reset(out);
  out.item = int64_t{0};
  out.statement = carrier;
}

void NewQueryBlock(Parser& p, yySymType& out, const yySymType& opts, const yySymType& fields,
                   const yySymType& having) {
  int64_t o = LegacyQuery::optsOf(opts);
  LegacyQuery::NewSelectBasic(p, out, opts, fields, having);
  auto* s = common::ast::dyn_cast<ast::SelectStmt>(out.statement);
  s->SelectStmtOpts->SQLSmallResult = (o & kOptSmallResult) != 0;
  s->SelectStmtOpts->SQLBigResult = (o & kOptBigResult) != 0;
  s->SelectStmtOpts->CalcFoundRows = (o & kOptCalcFoundRows) != 0;
  s->SelectStmtOpts->StraightJoin = (o & kOptStraightJoin) != 0;
}

void SetSelectGroup(yySymType& out, const yySymType& group) {
  auto* s = common::ast::dyn_cast<ast::SelectStmt>(out.statement);
  if (auto* g = NodeIn<ast::GroupByClause>(group)) s->GroupBy = g;
  out.depth = std::max(out.depth, group.depth);
}

// ---- WITH ----

void NewQueryTableExpr(Parser& p, yySymType& out, const yySymType& name, const yySymType& cols,
                       const yySymType& sub) {
  LegacyQuery::tableExpr(p, out, name, cols, LegacyQuery::subqueryIn(sub), sub.depth);
}

void NewUpdateTableExpr(Parser& p, yySymType& out, const yySymType& name, const yySymType& cols,
                        const yySymType& update, const yySymType& close) {
  common::Arena& a = p.GetArena();
  common::ast::StmtNode* u = update.statement;
  int from = update.offset;
  u->SetText(a, nullptr, p.Src().substr(from, std::max(0, close.offset - from)));
  auto* q = a.New<ast::SubqueryExpr>();
  q->Query = u;
  LegacyQuery::tableExpr(p, out, name, cols, q, update.depth);
  NodeIn<ast::CommonTableExpression>(out)->Name =
      common::CIStrProIn(a, name.ident, name.doubleQuoted);
}

}  // namespace quorin::mysql_parser::mysql_parser_todo_del
