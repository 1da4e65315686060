#include "mysql_parser/oracle_parser/builders_query.h"

#include <algorithm>
#include <string>

#include "common/ast/column.h"
#include "common/ast/hooks.h"
#include "common/ast/table.h"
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

namespace core = common::ast;
using common::lexer::deeper;
using common::lexer::flagOf;
using common::lexer::ItemOf;
using common::lexer::NodeIn;
using common::lexer::reset;
using core::dyn_cast;
using core::ExprNode;

void NoNodeToBuild(Parser& p) { p.Lexer().AppendError(ErrSyntax.GenWithStackByArgs()); }

// ---- expressions ----

void NewVariable(Parser& p, yySymType& out, const yySymType& tok, char prefix) {
  auto* v = p.GetArena().New<ast::VariableExpr>();
  std::string_view name = tok.ident;
  if (!name.empty() && name.front() == prefix) name.remove_prefix(1);
  v->Name = name;
  out.expr = v;
  out.item = {};
  out.ident = {};
  out.depth = 0;
}

// ---- ORDER BY and GROUP BY ----

void NewGroupBy(Parser& p, yySymType& out, const yySymType& list) {
  auto* g = p.GetArena().New<ast::GroupByClause>();
  g->Items = NodeIn<ast::OrderByClause>(list)->Items;
  int d = list.depth;
  reset(out);
  out.item = ItemOf(g);
  out.depth = d;
}

// ---- select fields ----

void AppendFieldList(Parser& p, yySymType& out, const yySymType& list, const yySymType& comma,
                     const yySymType& field) {
  auto* l = NodeIn<ast::FieldList>(list);
  ast::SelectField* last = l->Fields.back();
  if (last->Expr != nullptr && last->AsName.O.empty()) {
    int end = std::max(endOffset(p.Src(), comma), last->Offset);
    last->SetText(nullptr, p.Src().substr(last->Offset, end - last->Offset));
  }
  auto* f = NodeIn<ast::SelectField>(field);
  f->Offset = field.offset;
  l->Fields.push_back(p.GetArena(), f);
  out.item = list.item;
  out.depth = std::max(list.depth, field.depth);
}

// ---- table references ----

namespace {

core::TableName* myTableNameIn(const yySymType& v) { return NodeIn<core::TableName>(v); }

// The names of an identifier list, carried in a bare table source.
core::List<common::CIStrPro> myIdentsIn(const yySymType& v) {
  auto* carrier = NodeIn<ast::TableSource>(v);
  return carrier ? carrier->ForceIndexNameList : core::List<common::CIStrPro>{};
}

}  // namespace

void NewTableSource(Parser& p, yySymType& out, const yySymType& name, const yySymType& partition,
                    const yySymType& alias, const yySymType& forceIndex) {
  core::TableName* t = myTableNameIn(name);
  if (flagOf(partition)) {
    t->PartitionName = common::NewCIStrPro(p.GetArena(), partition.ident, partition.doubleQuoted);
  }
  ast::TableSource* ts = MysqlQuery::newSource(p, t, alias);
  ts->ForceIndexNameList = myIdentsIn(forceIndex);
  reset(out);
  out.item = ItemOf(ts);
}

// ---- select options and row limits ----

namespace {

// The priority word sits above the flag bits.
constexpr int kMyOptPriorityShift = 12;
constexpr int64_t kMyOptPriorityMask = int64_t{0xf} << kMyOptPriorityShift;

int64_t myOptsOf(const yySymType& v) {
  const auto* n = std::get_if<int64_t>(&v.item.v);
  return n ? *n : 0;
}

}  // namespace

void NewSelectOpt(yySymType& out, int64_t bit) { out.item = bit; }

void NewPriorityOpt(yySymType& out, const yySymType& priority) {
  out.item = std::get<int64_t>(priority.item.v) << kMyOptPriorityShift;
}

void NewHintOpt(Parser& p, yySymType& out, const yySymType& comment) {
  HintResult r = p.parseHint(comment.ident);
  // A bad hint never fails its statement: every diagnostic becomes a warning.
  for (const quorin::Error& e : r.errs) {
    p.Lexer().AppendError(e);
    p.lastErrorAsWarn();
  }
  // The hints travel in a bare query block until the SELECT takes them.
  auto* carrier = p.GetArena().New<ast::SelectStmt>();
  carrier->TableHints = r.hints;
  reset(out);
  out.item = int64_t{0};
  out.statement = carrier;
}

bool MergeSelectOpts(Parser& p, yySymType& out, const yySymType& list, const yySymType& opt) {
  int64_t merged = myOptsOf(list) | myOptsOf(opt);
  // The last priority word wins.
  if ((myOptsOf(opt) & kMyOptPriorityMask) != 0) {
    merged = (merged & ~kMyOptPriorityMask) | (myOptsOf(opt) & kMyOptPriorityMask);
  }
  out.item = merged;
  // The first hint comment is kept.
  if (list.statement == nullptr) out.statement = opt.statement;
  if ((merged & (kOptDistinct | kOptExplicitAll)) == (kOptDistinct | kOptExplicitAll)) {
    p.Lexer().AppendError(
        ErrWrongUsage.GenWithStackByArgs({std::string_view("ALL"), std::string_view("DISTINCT")}));
    return false;
  }
  return true;
}

// ---- SELECT ----

namespace {

ast::SelectStmt* mySelectIn(const yySymType& v) {
  return v.statement ? dyn_cast<ast::SelectStmt>(v.statement) : nullptr;
}

ast::TableRefsClause* myRefsClause(Parser& p, ast::Join* j) {
  auto* c = p.GetArena().New<ast::TableRefsClause>();
  c->TableRefs = j;
  return c;
}

void myFieldTextTo(Parser& p, ast::SelectStmt* s, int end) {
  // An INTO list has ended the select list already.
  if (s->IntoClause != nullptr) return;
  common::lexer::setLastSelectFieldText(p.Src(), s, s->Kind == ast::SelectStmtKindSelect, end,
                                        common::lexer::LastFieldRule::UnaliasedExpr);
}

}  // namespace

void NewSelectBasic(Parser& p, yySymType& out, const yySymType& opts, const yySymType& fields,
                    const yySymType& having) {
  common::Arena& a = p.GetArena();
  auto* s = a.New<ast::SelectStmt>();
  int64_t o = myOptsOf(opts);
  s->SelectStmtOpts = a.New<ast::SelectStmtOpts>();
  s->SelectStmtOpts->SQLCache = (o & kOptSQLNoCache) == 0;
  s->SelectStmtOpts->Distinct = (o & kOptDistinct) != 0;
  s->SelectStmtOpts->ExplicitAll = (o & kOptExplicitAll) != 0;
  s->SelectStmtOpts->Priority =
      static_cast<common::dbbase::PriorityEnum>((o & kMyOptPriorityMask) >> kMyOptPriorityShift);
  s->Distinct = s->SelectStmtOpts->Distinct;
  if (auto* hints = mySelectIn(opts)) {
    s->TableHints = hints->TableHints;
    s->SelectStmtOpts->TableHints = hints->TableHints;
  }
  s->Kind = ast::SelectStmtKindSelect;
  s->Fields = NodeIn<ast::FieldList>(fields);
  if (auto* h = NodeIn<ast::HavingClause>(having)) s->Having = h;
  int d = std::max(fields.depth, having.depth);
  reset(out);
  out.statement = s;
  out.depth = d;
}

void SetSelectFrom(Parser& p, yySymType& out, const yySymType& from, const yySymType& refs,
                   const yySymType& where, const yySymType& group, const yySymType& having) {
  ast::SelectStmt* s = mySelectIn(out);
  s->From = myRefsClause(p, NodeIn<ast::Join>(refs));
  myFieldTextTo(p, s, endOffset(p.Src(), from));
  if (where.expr) s->Where = where.expr;
  if (auto* g = NodeIn<ast::GroupByClause>(group)) s->GroupBy = g;
  if (auto* h = NodeIn<ast::HavingClause>(having)) s->Having = h;
  out.depth = std::max({out.depth, refs.depth, where.depth, group.depth, having.depth});
}

void SetSelectWhereGroup(Parser& p, yySymType& out, const yySymType& where, const yySymType& group,
                         const yySymType& orderBy, const yySymType& limit, const yySymType& lock,
                         const yySymType& into, const yySymType& la) {
  ast::SelectStmt* s = mySelectIn(out);
  int end;
  if (where.expr) {
    end = where.offset - 1;
  } else if (!group.item.IsNull()) {
    end = group.offset - 1;
  } else if (!orderBy.item.IsNull()) {
    end = orderBy.offset - 1;
  } else if (!limit.item.IsNull()) {
    end = limit.offset - 1;
  } else if (!lock.item.IsNull()) {
    end = lock.offset - 1;
  } else if (!into.item.IsNull()) {
    end = into.offset - 1;
  } else {
    // Nothing follows the list in this query: the text ends at a ';' or the
    // end of the input right after it, else before the next token.
    std::string_view src = p.Src();
    bool closes = static_cast<std::size_t>(la.offset) >= src.size() || src[la.offset] == ';';
    end = closes ? la.offset : endOffset(src, la);
  }
  myFieldTextTo(p, s, end);
  if (where.expr) s->Where = where.expr;
  if (auto* g = NodeIn<ast::GroupByClause>(group)) s->GroupBy = g;
  out.depth = std::max({out.depth, where.depth, group.depth});
}

void SetSelectTail(yySymType& out, const yySymType& orderBy, const yySymType& limit,
                   const yySymType& lock, const yySymType& into) {
  ast::SelectStmt* s = mySelectIn(out);
  if (auto* o = NodeIn<ast::OrderByClause>(orderBy)) s->OrderBy = o;
  if (auto* l = NodeIn<ast::Limit>(limit)) s->Limit = l;
  if (auto* carrier = NodeIn<ast::SelectStmt>(lock)) s->LockInfo = carrier->LockInfo;
  if (auto* o = NodeIn<ast::SelectIntoOption>(into)) s->SelectIntoOpt = o;
  out.depth = std::max({out.depth, orderBy.depth, limit.depth});
}

namespace {

// A TABLE or VALUES query block: its one field is a bare wildcard.
ast::SelectStmt* myWildcardQuery(Parser& p, ast::SelectStmtKind kind) {
  common::Arena& a = p.GetArena();
  auto* s = a.New<ast::SelectStmt>();
  s->SelectStmtOpts = a.New<ast::SelectStmtOpts>();
  s->SelectStmtOpts->SQLCache = true;
  s->Kind = kind;
  yySymType star;
  NewWildCardField(p, star, nullptr, nullptr);
  s->Fields = a.New<ast::FieldList>();
  s->Fields->Fields.push_back(a, NodeIn<ast::SelectField>(star));
  return s;
}

}  // namespace

void NewValuesQuery(Parser& p, yySymType& out, const yySymType& rows) {
  ast::SelectStmt* s = myWildcardQuery(p, ast::SelectStmtKindValues);
  s->Lists = NodeIn<ast::SelectStmt>(rows)->Lists;
  int d = rows.depth;
  reset(out);
  out.statement = s;
  out.depth = d;
}

void NewTableQuery(Parser& p, yySymType& out, const yySymType& name) {
  common::Arena& a = p.GetArena();
  ast::SelectStmt* s = myWildcardQuery(p, ast::SelectStmtKindTable);
  auto* ts = a.New<ast::TableSource>();
  ts->Source = myTableNameIn(name);
  auto* j = a.New<ast::Join>();
  j->Left = ts;
  s->From = myRefsClause(p, j);
  reset(out);
  out.statement = s;
}

// ---- WITH ----

namespace {

void myTableExpr(Parser& p, yySymType& out, const yySymType& name, const yySymType& cols,
                 ast::SubqueryExpr* query, int depth) {
  auto* c = p.GetArena().New<ast::CommonTableExpression>();
  c->Name = common::NewCIStrPro(p.GetArena(), name.ident, false);
  c->ColNameList = myIdentsIn(cols);
  c->Query = query;
  reset(out);
  out.item = ItemOf(c);
  out.depth = depth;
}

}  // namespace

bool NewCommonTableExpr(Parser& p, yySymType& out, const yySymType& name, const yySymType& cols,
                        const yySymType& sub) {
  ast::SubqueryExpr* q = MysqlQuery::subqueryIn(sub);
  if (dyn_cast<ast::DeleteStmt>(q->Query) != nullptr) {
    NoNodeToBuild(p);
    return false;
  }
  myTableExpr(p, out, name, cols, q, sub.depth);
  return true;
}

void NewUpdateTableExpr(Parser& p, yySymType& out, const yySymType& name, const yySymType& cols,
                        const yySymType& update, const yySymType& close) {
  core::StmtNode* u = update.statement;
  int from = update.offset;
  u->SetText(nullptr, p.Src().substr(from, std::max(0, close.offset - from)));
  auto* q = p.GetArena().New<ast::SubqueryExpr>();
  q->Query = u;
  myTableExpr(p, out, name, cols, q, update.depth);
}

namespace {

// Gives q the WITH clause; false when q has one already, which would be lost.
bool mySetWith(core::Node* q, ast::WithClause* w) {
  ast::WithClause** slot = nullptr;
  if (auto* s = dyn_cast<ast::SelectStmt>(q)) slot = &s->With;
  if (auto* s = dyn_cast<ast::SetOprStmt>(q)) slot = &s->With;
  if (slot == nullptr || *slot != nullptr) return false;
  *slot = w;
  return true;
}

}  // namespace

bool AttachWith(yySymType& out, const yySymType& with, const yySymType& stmt) {
  if (!mySetWith(stmt.statement, NodeIn<ast::WithClause>(with))) return false;
  int d = std::max(with.depth, stmt.depth);
  core::StmtNode* s = stmt.statement;
  reset(out);
  out.statement = s;
  out.depth = d;
  return true;
}

bool AttachWithBraces(yySymType& out, const yySymType& with, const yySymType& sub) {
  core::Node* q = MysqlQuery::subqueryIn(sub)->Query;
  if (!mySetWith(q, NodeIn<ast::WithClause>(with))) return false;
  if (auto* s = dyn_cast<ast::SelectStmt>(q)) {
    s->IsInBraces = true;
    s->WithBeforeBraces = true;
  }
  if (auto* s = dyn_cast<ast::SetOprStmt>(q)) s->IsInBraces = true;
  int d = std::max(with.depth, sub.depth);
  reset(out);
  out.statement = static_cast<core::StmtNode*>(q);
  out.depth = d;
  return true;
}

// ---- subqueries and locking ----

namespace {

// A subquery over q, whose text runs from `from` up to the ")".
// A SELECT's text, and its last field's, stop before the blanks ahead of the
// ")"; a set operation's keeps them.
bool myWrapQuery(Parser& p, yySymType& out, core::Node* q, int from, const yySymType& close,
                 int depth) {
  int end = close.offset;
  if (auto* s = dyn_cast<ast::SelectStmt>(q)) {
    end = endOffset(p.Src(), close);
    myFieldTextTo(p, s, end);
  }
  q->SetText(nullptr, p.Src().substr(from, std::max(0, end - from)));
  auto* s = p.GetArena().New<ast::SubqueryExpr>();
  s->Query = q;
  reset(out);
  out.expr = s;
  return deeper(p, out, depth);
}

}  // namespace

bool NewSubquery(Parser& p, yySymType& out, const yySymType& query, const yySymType& close) {
  return myWrapQuery(p, out, query.statement, query.offset, close, query.depth);
}

bool RewrapSubquery(Parser& p, yySymType& out, const yySymType& sub, const yySymType& close) {
  core::Node* q = MysqlQuery::subqueryIn(sub)->Query;
  // A DELETE stands in one pair of parentheses only.
  if (dyn_cast<ast::DeleteStmt>(q) != nullptr) {
    NoNodeToBuild(p);
    return false;
  }
  return myWrapQuery(p, out, q, sub.offset, close, sub.depth);
}

bool QueryAsStatement(yySymType& out, const yySymType& sub) {
  core::Node* q = MysqlQuery::subqueryIn(sub)->Query;
  reset(out);
  if (auto* s = dyn_cast<ast::SelectStmt>(q)) {
    s->IsInBraces = true;
    out.statement = s;
  } else if (auto* s = dyn_cast<ast::SetOprStmt>(q)) {
    s->IsInBraces = true;
    out.statement = s;
  }
  return out.statement != nullptr;
}

// ---- set operations ----

namespace {

ast::SetOprType myOprOf(const yySymType& v) {
  return static_cast<ast::SetOprType>(std::get<int64_t>(v.item.v));
}

void mySetAfter(core::Node* n, ast::SetOprType op) {
  if (auto* s = dyn_cast<ast::SelectStmt>(n)) s->AfterSetOperator = op;
  if (auto* l = dyn_cast<ast::SetOprSelectList>(n)) l->AfterSetOperator = op;
}

// The operand list made from a parenthesised query. A set operation's own
// ORDER BY or row limit has no place in the list, and the text is refused
// rather than losing them. With dropOrderBy (the target's rule), a
// parenthesised SELECT with ORDER BY and no row limit loses its ORDER BY.
ast::SetOprSelectList* myOperandOf(Parser& p, core::Node* q, bool dropOrderBy) {
  common::Arena& a = p.GetArena();
  auto* l = a.New<ast::SetOprSelectList>();
  if (auto* so = dyn_cast<ast::SetOprStmt>(q)) {
    if (so->OrderBy != nullptr || so->Limit != nullptr) return nullptr;
    l->Selects = so->SelectList->Selects;
    l->With = so->With;
    return l;
  }
  auto* s = dyn_cast<ast::SelectStmt>(q);
  if (s == nullptr) return nullptr;
  if (dropOrderBy && p.Target().MysqlParenOperandDropsOrderBy && s->Limit == nullptr) {
    s->OrderBy = nullptr;
  }
  l->Selects.push_back(a, q);
  return l;
}

ast::SetOprStmt* myNewSetOpr(Parser& p, ast::SetOprSelectList* list, const yySymType* orderBy,
                             const yySymType* limit) {
  auto* so = p.GetArena().New<ast::SetOprStmt>();
  so->SelectList = list;
  if (orderBy) so->OrderBy = NodeIn<ast::OrderByClause>(*orderBy);
  if (limit) so->Limit = NodeIn<ast::Limit>(*limit);
  return so;
}

void mySetOprResult(yySymType& out, ast::SetOprStmt* so, int depth) {
  reset(out);
  out.statement = so;
  out.depth = depth;
}

}  // namespace

void NewUnionOpr(yySymType& out, const yySymType& distinct) {
  out.item = int64_t{flagOf(distinct) ? ast::Union : ast::UnionAll};
}

void NewSetOprClause(Parser& p, yySymType& out, const yySymType& select) {
  auto* l = p.GetArena().New<ast::SetOprSelectList>();
  l->Selects.push_back(p.GetArena(), select.statement);
  int d = select.depth;
  reset(out);
  out.item = ItemOf(l);
  out.depth = d;
}

bool NewSetOprClauseOfSubquery(Parser& p, yySymType& out, const yySymType& sub) {
  ast::SetOprSelectList* operand = myOperandOf(p, MysqlQuery::subqueryIn(sub)->Query, true);
  if (operand == nullptr) return false;
  auto* l = p.GetArena().New<ast::SetOprSelectList>();
  l->Selects.push_back(p.GetArena(), operand);
  int d = sub.depth;
  reset(out);
  out.item = ItemOf(l);
  out.depth = d;
  return true;
}

void AppendSetOprClause(Parser& p, yySymType& out, const yySymType& list, const yySymType& opr,
                        const yySymType& clause) {
  auto* l = NodeIn<ast::SetOprSelectList>(list);
  auto* c = NodeIn<ast::SetOprSelectList>(clause);
  mySetAfter(c->Selects[0], myOprOf(opr));
  for (core::Node* n : c->Selects) l->Selects.push_back(p.GetArena(), n);
  out.item = list.item;
  out.depth = std::max(list.depth, clause.depth);
}

void NewSetOprLastSelect(Parser& p, yySymType& out, const yySymType& list, const yySymType& opr,
                         const yySymType& select) {
  auto* l = NodeIn<ast::SetOprSelectList>(list);
  auto* s = mySelectIn(select);
  ast::SetOprStmt* so = myNewSetOpr(p, l, nullptr, nullptr);
  so->OrderBy = s->OrderBy;
  so->Limit = s->Limit;
  s->OrderBy = nullptr;
  s->Limit = nullptr;
  s->AfterSetOperator = myOprOf(opr);
  l->Selects.push_back(p.GetArena(), s);
  mySetOprResult(out, so, std::max(list.depth, select.depth));
}

bool NewSetOprLastSubquery(Parser& p, yySymType& out, const yySymType& list, const yySymType& opr,
                           const yySymType& sub, const yySymType* orderBy, const yySymType* limit) {
  ast::SetOprSelectList* operand = myOperandOf(p, MysqlQuery::subqueryIn(sub)->Query, true);
  if (operand == nullptr) return false;
  operand->AfterSetOperator = myOprOf(opr);
  auto* l = NodeIn<ast::SetOprSelectList>(list);
  l->Selects.push_back(p.GetArena(), operand);
  int depth = std::max({list.depth, sub.depth, orderBy ? orderBy->depth : 0});
  mySetOprResult(out, myNewSetOpr(p, l, orderBy, limit), depth);
  return true;
}

bool NewSetOprOfSubquery(Parser& p, yySymType& out, const yySymType& sub, const yySymType* orderBy,
                         const yySymType* limit) {
  core::Node* q = MysqlQuery::subqueryIn(sub)->Query;
  // The target's ORDER BY rule applies unless a row limit is all that follows.
  ast::SetOprSelectList* l = myOperandOf(p, q, orderBy != nullptr);
  if (l == nullptr) return false;
  // A lone block with a WITH clause, ORDER BY or row limit of its own stays
  // a parenthesised operand, or the printed text would hold two of them.
  if (auto* s = dyn_cast<ast::SelectStmt>(q); s && (s->With || s->OrderBy || s->Limit)) {
    auto* outer = p.GetArena().New<ast::SetOprSelectList>();
    outer->Selects.push_back(p.GetArena(), l);
    l = outer;
  }
  ast::SetOprStmt* so = myNewSetOpr(p, l, orderBy, limit);
  so->With = l->With;
  l->With = nullptr;
  mySetOprResult(out, so, std::max(sub.depth, orderBy ? orderBy->depth : 0));
  return true;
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
