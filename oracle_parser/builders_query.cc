#include "oracle_parser/builders_query.h"

#include <algorithm>
#include <string>

#include "common/ast/column.h"
#include "common/ast/hooks.h"
#include "common/ast/table.h"
#include "common/charset/charset.h"
#include "common/valueop/value_expr.h"
#include "oracle_parser/ast/dml_select.h"
#include "oracle_parser/ast/dml_tables.h"
#include "oracle_parser/ast/expressions.h"
#include "oracle_parser/ast/functions.h"
#include "oracle_parser/ast/query_clauses.h"
#include "oracle_parser/errors.h"
#include "oracle_parser/helpers.h"
#include "oracle_parser/parser.h"

namespace quorin::oracle_parser {

namespace core = common::ast;
using core::dyn_cast;
using core::ExprNode;

namespace {

constexpr std::string_view kOuterJoinInOr =
    " ORA-01719: 在 OR 或 IN 操作符的操作数中不允许使用外连接操作符 (+)";
constexpr std::string_view kOuterJoinNested = "嵌套表达式中不允许使用外部连接操作符（+）";

// A node carried in a generic value cell.
template <class T>
T* NodeIn(const yySymType& v) {
  const auto* i = std::get_if<common::valueop::Interface>(&v.item.v);
  if (i == nullptr) return nullptr;
  const auto* n = std::get_if<const core::Node*>(&i->v);
  return n ? dyn_cast<T>(const_cast<core::Node*>(*n)) : nullptr;
}

common::valueop::Value ItemOf(const core::Node* n) {
  return common::valueop::Value(common::valueop::Interface{n});
}

bool flagOf(const yySymType& v) {
  const bool* b = std::get_if<bool>(&v.item.v);
  return b != nullptr && *b;
}

// The result's depth: one more than its deepest operand; past the limit the
// parse ends with a coded error.
bool deeper(Parser& p, yySymType& out, int d) {
  out.depth = d + 1;
  if (out.depth <= kMaxExprDepth) return true;
  p.Lexer().AppendError(
      ErrSyntax.GenWithStack("the expression nests deeper than %d levels", {kMaxExprDepth}));
  return false;
}

bool carriesPlus(const ExprNode* e) {
  const auto* b = dyn_cast<ast::BinaryOperationExpr>(const_cast<ExprNode*>(e));
  return b != nullptr && b->BracketsPlus;
}

bool markedColumn(const ExprNode* e) {
  const auto* c = dyn_cast<core::ColumnNameExpr>(const_cast<ExprNode*>(e));
  return c != nullptr && c->Name->BracketsPlus;
}

ast::BinaryOperationExpr* binary(Parser& p, opcode::Op op, ExprNode* l, ExprNode* r) {
  auto* n = p.GetArena().New<ast::BinaryOperationExpr>();
  n->Op = op;
  n->L = l;
  n->R = r;
  return n;
}

}  // namespace

bool NewBinary(Parser& p, yySymType& out, opcode::Op op, const yySymType& l, const yySymType& r) {
  int d = std::max(l.depth, r.depth);
  out.expr = binary(p, op, l.expr, r.expr);
  return deeper(p, out, d);
}

bool NewLogicOr(Parser& p, yySymType& out, const yySymType& l, const yySymType& r) {
  for (const ExprNode* e : {l.expr, r.expr}) {
    if (carriesPlus(e)) p.Lexer().AppendError(p.Lexer().Errorf(kOuterJoinInOr));
  }
  return NewBinary(p, out, opcode::LogicOr, l, r);
}

bool NewCompare(Parser& p, yySymType& out, const yySymType& l, const yySymType& op,
                const yySymType& r) {
  auto code = static_cast<opcode::Op>(std::get<int64_t>(op.item.v));
  int d = std::max(l.depth, r.depth);
  ast::BinaryOperationExpr* n = binary(p, code, l.expr, r.expr);
  if (code == opcode::EQ) {
    if (carriesPlus(l.expr)) p.Lexer().AppendError(p.Lexer().Errorf(kOuterJoinNested));
    n->BracketsPlus = markedColumn(l.expr) || markedColumn(r.expr);
  }
  out.expr = n;
  return deeper(p, out, d);
}

bool NewRowNumCompare(Parser& p, yySymType& out, const yySymType& rownum, const yySymType& op,
                      const yySymType& r) {
  yySymType col = rownum;
  NewRowNumColumn(p, col, rownum);
  auto* n = binary(p, static_cast<opcode::Op>(std::get<int64_t>(op.item.v)), col.expr, r.expr);
  n->OracleRowNum = true;
  out.expr = n;
  return deeper(p, out, r.depth);
}

bool NewUnary(Parser& p, yySymType& out, opcode::Op op, const yySymType& v) {
  int d = v.depth;
  auto* n = p.GetArena().New<ast::UnaryOperationExpr>();
  n->Op = op;
  n->V = v.expr;
  out.expr = n;
  return deeper(p, out, d);
}

bool NewNot(Parser& p, yySymType& out, const yySymType& v) {
  if (auto* e = dyn_cast<ast::ExistsSubqueryExpr>(v.expr)) {
    e->Not = !e->Not;
    out.expr = e;
    out.depth = v.depth;
    return true;
  }
  return NewUnary(p, out, opcode::Not, v);
}

bool NewIsNull(Parser& p, yySymType& out, const yySymType& e, const yySymType& isOp) {
  int d = e.depth;
  auto* n = p.GetArena().New<ast::IsNullExpr>();
  n->Expr = e.expr;
  n->Not = !flagOf(isOp);
  out.expr = n;
  return deeper(p, out, d);
}

bool NewIsTruth(Parser& p, yySymType& out, const yySymType& e, const yySymType& isOp, int truth) {
  int d = e.depth;
  auto* n = p.GetArena().New<ast::IsTruthExpr>();
  n->Expr = e.expr;
  n->Not = !flagOf(isOp);
  n->True = truth;
  out.expr = n;
  return deeper(p, out, d);
}

bool NewInList(Parser& p, yySymType& out, const yySymType& e, const yySymType& inOp,
               const yySymType& list) {
  int d = std::max(e.depth, list.depth);
  auto* n = p.GetArena().New<ast::PatternInExpr>();
  n->Expr = e.expr;
  n->List = NodeIn<ast::RowExpr>(list)->Values;
  n->Not = !flagOf(inOp);
  out.expr = n;
  return deeper(p, out, d);
}

bool NewBetween(Parser& p, yySymType& out, const yySymType& e, const yySymType& op,
                const yySymType& lo, const yySymType& hi) {
  int d = std::max({e.depth, lo.depth, hi.depth});
  auto* n = p.GetArena().New<ast::BetweenExpr>();
  n->Expr = e.expr;
  n->Left = lo.expr;
  n->Right = hi.expr;
  n->Not = !flagOf(op);
  out.expr = n;
  return deeper(p, out, d);
}

bool NewLike(Parser& p, yySymType& out, const yySymType& e, const yySymType& op,
             const yySymType& pat, const yySymType& esc) {
  if (esc.ident.size() > 1) {
    p.Lexer().AppendError(ErrWrongArguments.GenWithStackByArgs({std::string_view("ESCAPE")}));
    return false;
  }
  int d = std::max(e.depth, pat.depth);
  auto* n = p.GetArena().New<ast::PatternLikeExpr>();
  n->Expr = e.expr;
  n->Pattern = pat.expr;
  n->Not = !flagOf(op);
  n->Escape = esc.ident.empty() ? '\\' : static_cast<uint8_t>(esc.ident[0]);
  out.expr = n;
  return deeper(p, out, d);
}

bool NewRegexp(Parser& p, yySymType& out, const yySymType& e, const yySymType& op,
               const yySymType& pat) {
  int d = std::max(e.depth, pat.depth);
  auto* n = p.GetArena().New<ast::PatternRegexpExpr>();
  n->Expr = e.expr;
  n->Pattern = pat.expr;
  n->Not = !flagOf(op);
  out.expr = n;
  return deeper(p, out, d);
}

bool NewMemberOf(Parser& p, yySymType& out, const yySymType& e, const yySymType& set) {
  int d = std::max(e.depth, set.depth);
  auto* n = p.GetArena().New<ast::FuncCallExpr>();
  n->FnName = common::NewCIStr(p.GetArena(), "json_memberof");
  n->Args = core::List<ExprNode*>(p.GetArena(), {e.expr, set.expr});
  out.expr = n;
  return deeper(p, out, d);
}

bool NewParentheses(Parser& p, yySymType& out, const yySymType& inner, const yySymType& close) {
  int from = inner.offset;
  int to = std::max(from, endOffset(p, close));
  inner.expr->SetText(nullptr, p.Src().substr(from, to - from));
  int d = inner.depth;
  auto* n = p.GetArena().New<ast::ParenthesesExpr>();
  n->Expr = inner.expr;
  out.expr = n;
  return deeper(p, out, d);
}

bool NewRow(Parser& p, yySymType& out, const yySymType& list, const yySymType& last) {
  int d = std::max(list.depth, last.depth);
  auto* n = p.GetArena().New<ast::RowExpr>();
  n->Values = NodeIn<ast::RowExpr>(list)->Values;
  n->Values.push_back(p.GetArena(), last.expr);
  out.expr = n;
  out.item = {};
  return deeper(p, out, d);
}

void NewColumn(Parser& p, yySymType& out, const yySymType* schema, const yySymType* table,
               const yySymType& name, bool plus) {
  common::Arena& a = p.GetArena();
  auto* c = a.New<core::ColumnName>();
  if (schema) c->Schema = common::NewCIStrPro(a, schema->ident, schema->doubleQuoted);
  if (table) c->Table = common::NewCIStrPro(a, table->ident, table->doubleQuoted);
  c->Name = common::NewCIStrPro(a, name.ident, name.doubleQuoted);
  c->BracketsPlus = plus;
  auto* e = a.New<core::ColumnNameExpr>();
  e->Name = c;
  out.expr = e;
  out.item = {};
  out.depth = 0;
}

void NewRowNumColumn(Parser& p, yySymType& out, const yySymType& word) {
  yySymType name;
  name.ident = word.ident;
  NewColumn(p, out, nullptr, nullptr, name, false);
}

void NewParamMarker(Parser& p, yySymType& out, const yySymType& mark) {
  out.expr = core::NewParamMarkerExpr(p.GetArena(), mark.offset);
  out.item = {};
}

void NewExprList(Parser& p, yySymType& out, const yySymType& e) {
  auto* row = p.GetArena().New<ast::RowExpr>();
  row->Values.push_back(p.GetArena(), e.expr);
  out.item = ItemOf(row);
  out.expr = nullptr;
  out.depth = e.depth;
}

bool AppendExprList(Parser& p, yySymType& out, const yySymType& list, const yySymType& e) {
  NodeIn<ast::RowExpr>(list)->Values.push_back(p.GetArena(), e.expr);
  out.item = list.item;
  out.depth = std::max(list.depth, e.depth);
  return true;
}

void NewLiteral(Parser& p, yySymType& out, const yySymType& tok) {
  out.expr = core::NewValueExpr(p.GetArena(), tok.item, p.Charset(), p.Collation());
  out.item = {};
  out.depth = 0;
}

void NewBoolLiteral(Parser& p, yySymType& out, bool b) {
  out.expr =
      core::NewValueExpr(p.GetArena(), common::valueop::Value(b), p.Charset(), p.Collation());
  out.item = {};
  out.depth = 0;
}

void NewStringLiteral(Parser& p, yySymType& out, const yySymType& tok) {
  out.expr = core::NewValueExpr(p.GetArena(), common::valueop::Value(tok.ident), p.Charset(),
                                p.Collation());
  out.item = {};
  out.depth = 0;
}

bool NewIntroducerLiteral(Parser& p, yySymType& out, const yySymType& cs, const yySymType& tok,
                          bool text) {
  auto [collation, err] = common::charset::GetDefaultCollationLegacy(cs.ident);
  if (err) {
    p.Lexer().AppendError(ErrUnknownCharacterSet.GenWithStack(
        "Unsupported character introducer: '%-.64s'", {cs.ident}));
    return false;
  }
  common::valueop::Value v = text ? common::valueop::Value(tok.ident) : tok.item;
  core::ValueExpr* n = core::NewValueExpr(p.GetArena(), v, cs.ident, collation);
  common::types::FieldType& tp = n->MutableType(p.GetArena());
  tp.SetCharset(cs.ident);
  tp.SetCollate(collation);
  if (collation == "binary") tp.AddFlag(128);
  out.expr = n;
  out.item = {};
  out.ident = {};
  out.depth = 0;
  return true;
}

void JoinStringLiteral(Parser& p, yySymType& out, const yySymType& prev, const yySymType& tok) {
  auto* old = static_cast<core::ValueExpr*>(prev.expr);
  std::string head = old->GetString();
  std::string text = head + std::string(tok.ident);
  auto* n = core::NewValueExpr(p.GetArena(), common::valueop::Value(p.GetArena().CopyText(text)),
                               p.Charset(), p.Collation());
  int off = old->GetProjectionOffset();
  n->SetProjectionOffset(off >= 0 ? off : static_cast<int>(head.size()));
  out.expr = n;
}

void NewByItem(Parser& p, yySymType& out, const yySymType& e, const yySymType* order,
               const yySymType& nulls) {
  auto* item = p.GetArena().New<ast::ByItem>();
  item->Expr = e.expr;
  if (auto* v = dyn_cast<common::valueop::ValueExpr>(e.expr)) {
    common::valueop::Value val = v->GetValue();
    if (const auto* n = std::get_if<int64_t>(&val.v)) {
      auto* pos = p.GetArena().New<ast::PositionExpr>();
      pos->N = static_cast<int>(*n);
      item->Expr = pos;
    }
  }
  item->NullOrder = order == nullptr;
  item->Desc = order != nullptr && flagOf(*order);
  item->NullsOption = static_cast<ast::OrderByNullsOption>(std::get<int64_t>(nulls.item.v));
  out.item = ItemOf(item);
  out.expr = nullptr;
}

void NewByList(Parser& p, yySymType& out, const yySymType& item) {
  auto* ob = p.GetArena().New<ast::OrderByClause>();
  ob->Items.push_back(p.GetArena(), NodeIn<ast::ByItem>(item));
  out.item = ItemOf(ob);
}

void AppendByList(Parser& p, yySymType& out, const yySymType& list, const yySymType& item) {
  NodeIn<ast::OrderByClause>(list)->Items.push_back(p.GetArena(), NodeIn<ast::ByItem>(item));
  out.item = list.item;
}

void NewOrderBy(Parser&, yySymType& out, const yySymType& list) { out.item = list.item; }

void NewGroupBy(Parser& p, yySymType& out, const yySymType& list) {
  auto* g = p.GetArena().New<ast::GroupByClause>();
  g->Items = NodeIn<ast::OrderByClause>(list)->Items;
  out.item = ItemOf(g);
}

void NewHaving(Parser& p, yySymType& out, const yySymType& e) {
  auto* h = p.GetArena().New<ast::HavingClause>();
  h->Expr = e.expr;
  out.item = ItemOf(h);
  out.expr = nullptr;
}

void NewWildCardField(Parser& p, yySymType& out, const yySymType* schema, const yySymType* table) {
  common::Arena& a = p.GetArena();
  auto* w = a.New<ast::WildCardField>();
  if (schema) w->Schema = common::NewCIStrPro(a, schema->ident, schema->doubleQuoted);
  if (table) w->Table = common::NewCIStrPro(a, table->ident, table->doubleQuoted);
  auto* f = a.New<ast::SelectField>();
  f->WildCard = w;
  out.item = ItemOf(f);
  out.expr = nullptr;
}

void NewAlias(Parser& p, yySymType& out, const yySymType& ident) {
  out.ident = p.GetArena().CopyText(ident.ident);
  out.doubleQuoted = ident.doubleQuoted;
  out.item = true;
}

void NewExprField(Parser& p, yySymType& out, const yySymType& e, const yySymType& alias) {
  auto* f = p.GetArena().New<ast::SelectField>();
  f->Expr = e.expr;
  if (flagOf(alias)) f->AsName = common::NewCIStrPro(p.GetArena(), alias.ident, alias.doubleQuoted);
  out.item = ItemOf(f);
  out.expr = nullptr;
}

namespace {

void recordFieldText(Parser& p, ast::SelectField* f, int end) {
  if (f->Expr == nullptr || f->AsName.NotBlank()) return;
  end = std::max(end, f->Offset);
  f->SetText(nullptr, p.Src().substr(f->Offset, end - f->Offset));
}

}  // namespace

void NewFieldList(Parser& p, yySymType& out, const yySymType& field) {
  auto* f = NodeIn<ast::SelectField>(field);
  f->Offset = field.offset;
  auto* list = p.GetArena().New<ast::FieldList>();
  list->Fields.push_back(p.GetArena(), f);
  out.item = ItemOf(list);
}

void AppendFieldList(Parser& p, yySymType& out, const yySymType& list, const yySymType& comma,
                     const yySymType& field) {
  auto* l = NodeIn<ast::FieldList>(list);
  recordFieldText(p, l->Fields.back(), endOffset(p, comma));
  auto* f = NodeIn<ast::SelectField>(field);
  f->Offset = field.offset;
  l->Fields.push_back(p.GetArena(), f);
  out.item = list.item;
}

void NewTableSource(Parser& p, yySymType& out, const yySymType* schema, const yySymType& name,
                    const yySymType& alias) {
  common::Arena& a = p.GetArena();
  auto* t = a.New<core::TableName>();
  if (schema) t->Schema = common::NewCIStrPro(a, schema->ident, schema->doubleQuoted);
  t->Name = common::NewCIStrPro(a, name.ident, name.doubleQuoted);
  auto* ts = a.New<ast::TableSource>();
  ts->Source = t;
  if (flagOf(alias)) ts->AsName = common::NewCIStrPro(a, alias.ident, alias.doubleQuoted);
  out.item = ItemOf(ts);
  out.expr = nullptr;
}

void NewTableRefs(Parser& p, yySymType& out, const yySymType& source) {
  core::Node* n = NodeIn<core::Node>(source);
  auto* j = dyn_cast<ast::Join>(n);
  if (j == nullptr) {
    j = p.GetArena().New<ast::Join>();
    j->Left = n;
    auto* ts = dyn_cast<ast::TableSource>(n);
    j->TableReferencePivot = ts != nullptr && ts->TableSourcePivot;
  }
  out.item = ItemOf(j);
}

void AppendTableRefs(Parser& p, yySymType& out, const yySymType& refs, const yySymType& source) {
  auto* j = p.GetArena().New<ast::Join>();
  j->Left = NodeIn<ast::Join>(refs);
  j->Right = NodeIn<core::Node>(source);
  j->Tp = ast::CommaJoin;
  auto* ts = dyn_cast<ast::TableSource>(j->Right);
  j->TableReferencePivot = ts != nullptr && ts->TableSourcePivot;
  out.item = ItemOf(j);
}

void NewJoin(Parser& p, yySymType& out, const yySymType& l, const yySymType& r, int64_t tp,
             const yySymType* on, bool natural) {
  auto* j = p.GetArena().New<ast::Join>();
  j->Left = NodeIn<core::Node>(l);
  j->Right = NodeIn<core::Node>(r);
  j->Tp = static_cast<ast::JoinType>(tp);
  if (on != nullptr) {
    auto* c = p.GetArena().New<ast::OnCondition>();
    c->Expr = on->expr;
    j->On = c;
  }
  j->NaturalJoin = natural;
  out.item = ItemOf(j);
  out.expr = nullptr;
}

void NewCrossJoin(Parser& p, yySymType& out, const yySymType& l, const yySymType& r) {
  out.item = ItemOf(ast::NewCrossJoin(p.GetArena(), NodeIn<core::Node>(l), NodeIn<core::Node>(r)));
  out.expr = nullptr;
}

void ParenthesizeTableRefs(yySymType& out, const yySymType& refs) {
  NodeIn<ast::Join>(refs)->ExplicitParens = true;
  out.item = refs.item;
}

namespace {

constexpr int64_t kOptDistinct = 1;
constexpr int64_t kOptExplicitAll = 2;

int64_t optsOf(const yySymType& v) {
  const auto* n = std::get_if<int64_t>(&v.item.v);
  return n ? *n : 0;
}

}  // namespace

void NewDistinctOpt(yySymType& out, bool distinct) {
  out.item = distinct ? kOptDistinct : kOptExplicitAll;
}

bool MergeSelectOpts(Parser& p, yySymType& out, const yySymType& list, const yySymType& opt) {
  int64_t merged = optsOf(list) | optsOf(opt);
  out.item = merged;
  if (merged == (kOptDistinct | kOptExplicitAll)) {
    p.Lexer().AppendError(
        ErrWrongUsage.GenWithStackByArgs({std::string_view("ALL"), std::string_view("DISTINCT")}));
    return false;
  }
  return true;
}

void NewLengthNum(Parser& p, yySymType& out, const yySymType& num) {
  uint64_t n = 0;
  if (const auto* i = std::get_if<int64_t>(&num.item.v)) n = static_cast<uint64_t>(*i);
  if (const auto* u = std::get_if<uint64_t>(&num.item.v)) n = *u;
  out.expr =
      core::NewValueExpr(p.GetArena(), common::valueop::Value(n), p.Charset(), p.Collation());
  out.item = {};
}

void NewFetchOneRow(Parser& p, yySymType& out) {
  out.expr = core::NewValueExpr(p.GetArena(), common::valueop::Value(uint64_t{1}), p.Charset(),
                                p.Collation());
}

void NewLimit(Parser& p, yySymType& out, const yySymType* count, const yySymType* offset) {
  auto* l = p.GetArena().New<ast::Limit>();
  if (count) l->Count = count->expr;
  if (offset) l->Offset = offset->expr;
  out.item = ItemOf(l);
  out.expr = nullptr;
}

void NewSelect(Parser& p, yySymType& out, const yySymType& opts, const yySymType& fields, int end,
               const yySymType* from, const yySymType* where, const yySymType* orderBy,
               const yySymType& limit) {
  common::Arena& a = p.GetArena();
  auto* s = a.New<ast::SelectStmt>();
  s->SelectStmtOpts = a.New<ast::SelectStmtOpts>();
  s->SelectStmtOpts->SQLCache = true;
  s->SelectStmtOpts->Distinct = (optsOf(opts) & kOptDistinct) != 0;
  s->SelectStmtOpts->ExplicitAll = (optsOf(opts) & kOptExplicitAll) != 0;
  s->Distinct = s->SelectStmtOpts->Distinct;
  s->Limit = NodeIn<ast::Limit>(limit);
  s->Fields = NodeIn<ast::FieldList>(fields);
  yySymType after;
  after.offset = end;
  recordFieldText(p, s->Fields->Fields.back(), endOffset(p, after));
  if (from) {
    auto* c = a.New<ast::TableRefsClause>();
    c->TableRefs = NodeIn<ast::Join>(*from);
    s->From = c;
  }
  if (where) s->Where = where->expr;
  if (orderBy) s->OrderBy = NodeIn<ast::OrderByClause>(*orderBy);
  out.statement = s;
  out.item = {};
  out.expr = nullptr;
}

void SetGroupHaving(yySymType& out, const yySymType& group, const yySymType& having) {
  auto* s = static_cast<ast::SelectStmt*>(out.statement);
  if (auto* g = NodeIn<ast::GroupByClause>(group)) s->GroupBy = g;
  if (auto* h = NodeIn<ast::HavingClause>(having)) s->Having = h;
}

}  // namespace quorin::oracle_parser
