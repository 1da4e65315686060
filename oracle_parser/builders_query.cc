#include "oracle_parser/builders_query.h"

#include <algorithm>
#include <string>

#include "common/ast/column.h"
#include "common/ast/hooks.h"
#include "common/ast/table.h"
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

namespace core = common::ast;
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

void NewOrderBy(Parser&, yySymType& out, const yySymType& list) { out.item = list.item; }

void NewGroupBy(Parser& p, yySymType& out, const yySymType& list) {
  auto* g = p.GetArena().New<ast::GroupByClause>();
  g->Items = NodeIn<ast::OrderByClause>(list)->Items;
  out.item = ItemOf(g);
}

namespace {

void recordFieldText(Parser& p, ast::SelectField* f, int end) {
  if (f->Expr == nullptr || f->AsName.NotBlank()) return;
  end = std::max(end, f->Offset);
  f->SetText(nullptr, p.Src().substr(f->Offset, end - f->Offset));
}

}  // namespace

void AppendFieldList(Parser& p, yySymType& out, const yySymType& list, const yySymType& comma,
                     const yySymType& field) {
  auto* l = NodeIn<ast::FieldList>(list);
  recordFieldText(p, l->Fields.back(), endOffset(p, comma));
  auto* f = NodeIn<ast::SelectField>(field);
  f->Offset = field.offset;
  l->Fields.push_back(p.GetArena(), f);
  out.item = list.item;
  out.depth = std::max(list.depth, field.depth);
}

namespace {

core::TableName* tableNameIn(const yySymType& v) { return NodeIn<core::TableName>(v); }

// The names of an identifier list, carried in a bare table source.
core::List<common::CIStrPro> identsIn(const yySymType& v) {
  auto* carrier = NodeIn<ast::TableSource>(v);
  return carrier ? carrier->ForceIndexNameList : core::List<common::CIStrPro>{};
}

}  // namespace

void NewAsOf(Parser& p, yySymType& out, const yySymType& ts) {
  auto* c = p.GetArena().New<core::AsOfClause>();
  c->TsExpr = ts.expr;
  out.item = ItemOf(c);
  out.expr = nullptr;
  out.depth = ts.depth;
}

void NewTableSource(Parser& p, yySymType& out, const yySymType& name, const yySymType& partition,
                    const yySymType& asOf, const yySymType& alias, const yySymType& forceIndex) {
  core::TableName* t = tableNameIn(name);
  if (flagOf(partition)) {
    t->PartitionName = common::NewCIStrPro(p.GetArena(), partition.ident, partition.doubleQuoted);
  }
  t->AsOf = NodeIn<core::AsOfClause>(asOf);
  ast::TableSource* ts = OracleQuery::newSource(p, t, alias);
  ts->ForceIndexNameList = identsIn(forceIndex);
  out.item = ItemOf(ts);
  out.expr = nullptr;
  out.depth = asOf.depth;
}

namespace {

constexpr int64_t kOptDistinct = 1;
constexpr int64_t kOptExplicitAll = 2;
// The priority word sits above the two flags.
constexpr int kOptPriorityShift = 4;
constexpr int64_t kOptPriorityMask = int64_t{0xf} << kOptPriorityShift;

int64_t optsOf(const yySymType& v) {
  const auto* n = std::get_if<int64_t>(&v.item.v);
  return n ? *n : 0;
}

}  // namespace

void NewDistinctOpt(yySymType& out, bool distinct) {
  out.item = distinct ? kOptDistinct : kOptExplicitAll;
}

void NewPriorityOpt(yySymType& out, const yySymType& priority) {
  out.item = std::get<int64_t>(priority.item.v) << kOptPriorityShift;
}

bool MergeSelectOpts(Parser& p, yySymType& out, const yySymType& list, const yySymType& opt) {
  int64_t merged = optsOf(list) | optsOf(opt);
  // The last priority word wins.
  if ((optsOf(opt) & kOptPriorityMask) != 0) {
    merged = (merged & ~kOptPriorityMask) | (optsOf(opt) & kOptPriorityMask);
  }
  out.item = merged;
  if (merged == (kOptDistinct | kOptExplicitAll)) {
    p.Lexer().AppendError(
        ErrWrongUsage.GenWithStackByArgs({std::string_view("ALL"), std::string_view("DISTINCT")}));
    return false;
  }
  return true;
}

void NewSelectBasic(Parser& p, yySymType& out, const yySymType& opts, const yySymType& fields,
                    const yySymType& having) {
  common::Arena& a = p.GetArena();
  auto* s = a.New<ast::SelectStmt>();
  int64_t o = optsOf(opts);
  s->SelectStmtOpts = a.New<ast::SelectStmtOpts>();
  s->SelectStmtOpts->SQLCache = true;
  s->SelectStmtOpts->Distinct = (o & kOptDistinct) != 0;
  s->SelectStmtOpts->ExplicitAll = (o & kOptExplicitAll) != 0;
  s->SelectStmtOpts->Priority =
      static_cast<common::dbbase::PriorityEnum>((o & kOptPriorityMask) >> kOptPriorityShift);
  s->Distinct = s->SelectStmtOpts->Distinct;
  // A hint comment among the options rides in the statement slot.
  if (auto* hints = dyn_cast<ast::InsertAllStmt>(opts.statement)) {
    for (ast::TableOptimizerHint* h : hints->TableHints) {
      s->TableHints.push_back(a, h);
      s->SelectStmtOpts->TableHints.push_back(a, h);
    }
  }
  s->Kind = ast::SelectStmtKindSelect;
  s->Fields = NodeIn<ast::FieldList>(fields);
  recordFieldText(p, s->Fields->Fields.back(), endOffset(p, having));
  if (auto* h = NodeIn<ast::HavingClause>(having)) s->Having = h;
  out.statement = s;
  out.item = {};
  out.expr = nullptr;
  out.depth = std::max(fields.depth, having.depth);
}

namespace {

ast::SelectStmt* selectIn(const yySymType& v) {
  return v.statement ? dyn_cast<ast::SelectStmt>(v.statement) : nullptr;
}

ast::TableRefsClause* refsClause(Parser& p, ast::Join* j) {
  auto* c = p.GetArena().New<ast::TableRefsClause>();
  c->TableRefs = j;
  return c;
}

}  // namespace

void SetSelectFrom(Parser& p, yySymType& out, const yySymType& refs, const yySymType& where,
                   const yySymType& hierarchy, const yySymType& group, const yySymType& having) {
  ast::SelectStmt* s = selectIn(out);
  s->From = refsClause(p, NodeIn<ast::Join>(refs));
  if (where.expr) s->Where = where.expr;
  if (auto* h = NodeIn<ast::HierarchicalQueryClause>(hierarchy)) s->HierarchicalQueryClause = h;
  if (auto* g = NodeIn<ast::GroupByClause>(group)) s->GroupBy = g;
  if (auto* h = NodeIn<ast::HavingClause>(having)) s->Having = h;
  out.depth =
      std::max({out.depth, refs.depth, where.depth, hierarchy.depth, group.depth, having.depth});
}

void SetSelectWhereGroup(yySymType& out, const yySymType& where, const yySymType& group) {
  ast::SelectStmt* s = selectIn(out);
  if (where.expr) s->Where = where.expr;
  if (auto* g = NodeIn<ast::GroupByClause>(group)) s->GroupBy = g;
  out.depth = std::max({out.depth, where.depth, group.depth});
}

void SetSelectTail(yySymType& out, const yySymType& orderBy, const yySymType& limit,
                   const yySymType& lock) {
  ast::SelectStmt* s = selectIn(out);
  if (auto* o = NodeIn<ast::OrderByClause>(orderBy)) s->OrderBy = o;
  if (auto* l = NodeIn<ast::Limit>(limit)) s->Limit = l;
  if (auto* carrier = NodeIn<ast::SelectStmt>(lock)) s->LockInfo = carrier->LockInfo;
  out.depth = std::max(out.depth, orderBy.depth);
}

void NewTableQuery(Parser& p, yySymType& out, const yySymType& name) {
  common::Arena& a = p.GetArena();
  auto* s = a.New<ast::SelectStmt>();
  s->SelectStmtOpts = a.New<ast::SelectStmtOpts>();
  s->SelectStmtOpts->SQLCache = true;
  s->Kind = ast::SelectStmtKindTable;
  yySymType star;
  NewWildCardField(p, star, nullptr, nullptr);
  s->Fields = a.New<ast::FieldList>();
  s->Fields->Fields.push_back(a, NodeIn<ast::SelectField>(star));
  auto* ts = a.New<ast::TableSource>();
  ts->Source = tableNameIn(name);
  auto* j = a.New<ast::Join>();
  j->Left = ts;
  s->From = refsClause(p, j);
  out.statement = s;
  out.item = {};
  out.expr = nullptr;
  out.depth = 0;
}

// ---- WITH ----

void NewCommonTableExpr(Parser& p, yySymType& out, const yySymType& name, const yySymType& cols,
                        const yySymType& sub) {
  auto* c = p.GetArena().New<ast::CommonTableExpression>();
  c->Name = common::NewCIStrPro(p.GetArena(), name.ident, false);
  c->ColNameList = identsIn(cols);
  c->Query = OracleQuery::subqueryIn(sub);
  out.item = ItemOf(c);
  out.ident = {};
  out.doubleQuoted = false;
  out.expr = nullptr;
  out.depth = sub.depth;
}

namespace {

// Gives q the WITH clause; false when q has one already, which would be lost.
bool setWith(core::Node* q, ast::WithClause* w) {
  ast::WithClause** slot = nullptr;
  if (auto* s = dyn_cast<ast::SelectStmt>(q)) slot = &s->With;
  if (auto* s = dyn_cast<ast::SetOprStmt>(q)) slot = &s->With;
  if (slot == nullptr || *slot != nullptr) return false;
  *slot = w;
  return true;
}

}  // namespace

bool AttachWith(yySymType& out, const yySymType& with, const yySymType& stmt) {
  if (!setWith(stmt.statement, NodeIn<ast::WithClause>(with))) return false;
  out.statement = stmt.statement;
  out.item = {};
  out.depth = std::max(with.depth, stmt.depth);
  return true;
}

bool AttachWithBraces(yySymType& out, const yySymType& with, const yySymType& sub) {
  core::Node* q = OracleQuery::subqueryIn(sub)->Query;
  if (!setWith(q, NodeIn<ast::WithClause>(with))) return false;
  if (auto* s = dyn_cast<ast::SelectStmt>(q)) {
    s->IsInBraces = true;
    s->WithBeforeBraces = true;
  }
  if (auto* s = dyn_cast<ast::SetOprStmt>(q)) s->IsInBraces = true;
  out.statement = static_cast<core::StmtNode*>(q);
  out.item = {};
  out.expr = nullptr;
  out.depth = std::max(with.depth, sub.depth);
  return true;
}

// ---- subqueries and locking ----

namespace {

// A subquery over q, whose text runs from `from` up to the ")".
bool wrapQuery(Parser& p, yySymType& out, core::Node* q, int from, const yySymType& close,
               int depth) {
  q->SetText(nullptr, p.Src().substr(from, std::max(0, close.offset - from)));
  auto* s = p.GetArena().New<ast::SubqueryExpr>();
  s->Query = q;
  out.expr = s;
  out.statement = nullptr;
  out.item = {};
  return deeper(p, out, depth);
}

}  // namespace

bool NewSubquery(Parser& p, yySymType& out, const yySymType&, const yySymType& query,
                 const yySymType& close) {
  return wrapQuery(p, out, query.statement, query.offset, close, query.depth);
}

bool NewWithSubquery(Parser& p, yySymType& out, const yySymType& open, const yySymType& query,
                     const yySymType& close) {
  // WITH ... (S1 UNION S2) in parentheses has no tree of its own.
  if (dyn_cast<ast::SelectStmt>(query.statement) == nullptr) return false;
  return NewSubquery(p, out, open, query, close);
}

bool RewrapSubquery(Parser& p, yySymType& out, const yySymType&, const yySymType& sub,
                    const yySymType& close) {
  return wrapQuery(p, out, OracleQuery::subqueryIn(sub)->Query, sub.offset, close, sub.depth);
}

bool QueryAsStatement(Parser&, yySymType& out, const yySymType& sub) {
  core::Node* q = OracleQuery::subqueryIn(sub)->Query;
  if (auto* s = dyn_cast<ast::SelectStmt>(q)) {
    s->IsInBraces = true;
  } else if (auto* s = dyn_cast<ast::SetOprStmt>(q)) {
    s->IsInBraces = true;
  } else {
    return false;
  }
  out.statement = static_cast<core::StmtNode*>(q);
  out.expr = nullptr;
  return true;
}

// ---- set operations ----

namespace {

ast::SetOprType oprOf(const yySymType& v) {
  return static_cast<ast::SetOprType>(std::get<int64_t>(v.item.v));
}

void setAfter(core::Node* n, ast::SetOprType op) {
  if (auto* s = dyn_cast<ast::SelectStmt>(n)) s->AfterSetOperator = op;
  if (auto* l = dyn_cast<ast::SetOprSelectList>(n)) l->AfterSetOperator = op;
}

// The operand list made from a parenthesised query. A WITH clause stays on
// its block, so it prints once; a set operation's own ORDER BY or row
// limit has no place in the list, and the text is refused.
ast::SetOprSelectList* operandOf(Parser& p, core::Node* q) {
  common::Arena& a = p.GetArena();
  auto* l = a.New<ast::SetOprSelectList>();
  if (auto* so = dyn_cast<ast::SetOprStmt>(q)) {
    if (so->OrderBy != nullptr || so->Limit != nullptr) return nullptr;
    l->Selects = so->SelectList->Selects;
    l->With = so->With;
    return l;
  }
  l->Selects.push_back(a, q);
  return l;
}

ast::SetOprStmt* newSetOpr(Parser& p, ast::SetOprSelectList* list, const yySymType* orderBy,
                           const yySymType* limit) {
  auto* so = p.GetArena().New<ast::SetOprStmt>();
  so->SelectList = list;
  if (orderBy) so->OrderBy = NodeIn<ast::OrderByClause>(*orderBy);
  if (limit) so->Limit = NodeIn<ast::Limit>(*limit);
  return so;
}

void setOprResult(yySymType& out, ast::SetOprStmt* so, int depth) {
  out.statement = so;
  out.item = {};
  out.expr = nullptr;
  out.depth = depth;
}

}  // namespace

void NewUnionOpr(yySymType& out, const yySymType& all) {
  out.item = int64_t{flagOf(all) ? ast::UnionAll : ast::Union};
}

void NewSetOprClause(Parser& p, yySymType& out, const yySymType& select) {
  auto* l = p.GetArena().New<ast::SetOprSelectList>();
  l->Selects.push_back(p.GetArena(), select.statement);
  out.item = ItemOf(l);
  out.statement = nullptr;
}

bool NewSetOprClauseOfSubquery(Parser& p, yySymType& out, const yySymType& sub) {
  ast::SetOprSelectList* operand = operandOf(p, OracleQuery::subqueryIn(sub)->Query);
  if (operand == nullptr) return false;
  auto* l = p.GetArena().New<ast::SetOprSelectList>();
  l->Selects.push_back(p.GetArena(), operand);
  out.item = ItemOf(l);
  out.expr = nullptr;
  return true;
}

void AppendSetOprClause(Parser& p, yySymType& out, const yySymType& list, const yySymType& opr,
                        const yySymType& clause) {
  auto* l = NodeIn<ast::SetOprSelectList>(list);
  auto* c = NodeIn<ast::SetOprSelectList>(clause);
  setAfter(c->Selects[0], oprOf(opr));
  for (core::Node* n : c->Selects) l->Selects.push_back(p.GetArena(), n);
  out.item = list.item;
  out.depth = std::max(list.depth, clause.depth);
}

void NewSetOprLastSelect(Parser& p, yySymType& out, const yySymType& list, const yySymType& opr,
                         const yySymType& select) {
  auto* l = NodeIn<ast::SetOprSelectList>(list);
  auto* s = selectIn(select);
  ast::SetOprStmt* so = newSetOpr(p, l, nullptr, nullptr);
  so->OrderBy = s->OrderBy;
  so->Limit = s->Limit;
  s->OrderBy = nullptr;
  s->Limit = nullptr;
  s->AfterSetOperator = oprOf(opr);
  l->Selects.push_back(p.GetArena(), s);
  setOprResult(out, so, std::max(list.depth, select.depth));
}

bool NewSetOprLastSubquery(Parser& p, yySymType& out, const yySymType& list, const yySymType& opr,
                           const yySymType& sub, const yySymType* orderBy, const yySymType* limit) {
  ast::SetOprSelectList* operand = operandOf(p, OracleQuery::subqueryIn(sub)->Query);
  if (operand == nullptr) return false;
  operand->AfterSetOperator = oprOf(opr);
  auto* l = NodeIn<ast::SetOprSelectList>(list);
  l->Selects.push_back(p.GetArena(), operand);
  int depth = std::max({list.depth, sub.depth, orderBy ? orderBy->depth : 0});
  setOprResult(out, newSetOpr(p, l, orderBy, limit), depth);
  return true;
}

bool NewSetOprOfSubquery(Parser& p, yySymType& out, const yySymType& sub, const yySymType* orderBy,
                         const yySymType* limit) {
  core::Node* q = OracleQuery::subqueryIn(sub)->Query;
  ast::SetOprSelectList* l = operandOf(p, q);
  if (l == nullptr) return false;
  // A lone block with a WITH clause, ORDER BY or row limit of its own stays
  // a parenthesised operand, or the printed text would hold two of them.
  if (auto* s = dyn_cast<ast::SelectStmt>(q); s && (s->With || s->OrderBy || s->Limit)) {
    auto* outer = p.GetArena().New<ast::SetOprSelectList>();
    outer->Selects.push_back(p.GetArena(), l);
    l = outer;
  }
  ast::SetOprStmt* so = newSetOpr(p, l, orderBy, limit);
  so->With = l->With;
  l->With = nullptr;
  setOprResult(out, so, std::max(sub.depth, orderBy ? orderBy->depth : 0));
  return true;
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
