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

namespace {

ast::FuncCallExpr* call(Parser& p, std::string_view name, core::List<ExprNode*> args) {
  auto* f = p.GetArena().New<ast::FuncCallExpr>();
  f->FnName = common::NewCIStr(p.GetArena(), name);
  f->Args = args;
  return f;
}

constexpr std::string_view kOuterJoinInOr =
    " ORA-01719: 在 OR 或 IN 操作符的操作数中不允许使用外连接操作符 (+)";
constexpr std::string_view kOuterJoinNested = "嵌套表达式中不允许使用外部连接操作符（+）";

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
  // A left operand of the same operator continues a flat chain (a OR b OR c),
  // which adds no nesting: only the right operand goes one level deeper.
  auto* chain = dyn_cast<ast::BinaryOperationExpr>(l.expr);
  int d = chain != nullptr && chain->Op == op ? std::max(l.depth - 1, r.depth)
                                              : std::max(l.depth, r.depth);
  out.expr = binary(p, op, l.expr, r.expr);
  return deeper(p, out, d);
}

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
  n->HasEscape = !esc.item.IsNull();
  n->Escape = esc.ident.empty() ? (n->HasEscape ? 0 : '\\') : static_cast<uint8_t>(esc.ident[0]);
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
  if (text && cs.offset >= 0 && static_cast<std::size_t>(cs.offset) < p.Src().size() &&
      (p.Src()[cs.offset] == 'N' || p.Src()[cs.offset] == 'n')) {
    // N'text' keeps its national prefix.
    ExprNode* str =
        core::NewValueExpr(p.GetArena(), common::valueop::Value(tok.ident), cs.ident, collation);
    out.expr = call(p, ast::kNationalLiteral, core::List<ExprNode*>(p.GetArena(), {str}));
    out.item = {};
    out.ident = {};
    out.depth = 1;
    return true;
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

void NewQuotedAlias(Parser& p, yySymType& out, const yySymType& str) {
  NewAlias(p, out, str);
  out.doubleQuoted = true;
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
  out.depth = std::max(list.depth, field.depth);
}

namespace {

core::TableName* tableNameIn(const yySymType& v) { return NodeIn<core::TableName>(v); }

ast::TableSource* newSource(Parser& p, core::Node* src, const yySymType& alias) {
  auto* ts = p.GetArena().New<ast::TableSource>();
  ts->Source = src;
  if (flagOf(alias))
    ts->AsName = common::NewCIStrPro(p.GetArena(), alias.ident, alias.doubleQuoted);
  return ts;
}

// The names of an identifier list, carried in a bare table source.
core::List<common::CIStrPro> identsIn(const yySymType& v) {
  auto* carrier = NodeIn<ast::TableSource>(v);
  return carrier ? carrier->ForceIndexNameList : core::List<common::CIStrPro>{};
}

}  // namespace

void NewTableName(Parser& p, yySymType& out, const yySymType* schema, const yySymType& name) {
  common::Arena& a = p.GetArena();
  auto* t = a.New<core::TableName>();
  if (schema) t->Schema = common::NewCIStrPro(a, schema->ident, schema->doubleQuoted);
  t->Name = common::NewCIStrPro(a, name.ident, name.doubleQuoted);
  out.item = ItemOf(t);
  out.expr = nullptr;
}

void NewTableNameList(Parser& p, yySymType& out, const yySymType& name) {
  auto* l = p.GetArena().New<ast::DeleteTableList>();
  l->Tables.push_back(p.GetArena(), tableNameIn(name));
  out.item = ItemOf(l);
}

void AppendTableNameList(Parser& p, yySymType& out, const yySymType& list, const yySymType& name) {
  NodeIn<ast::DeleteTableList>(list)->Tables.push_back(p.GetArena(), tableNameIn(name));
  out.item = list.item;
}

void NewIdentList(Parser& p, yySymType& out, const yySymType& ident) {
  auto* carrier = p.GetArena().New<ast::TableSource>();
  carrier->ForceIndexNameList.push_back(
      p.GetArena(), common::NewCIStrPro(p.GetArena(), ident.ident, ident.doubleQuoted));
  out.item = ItemOf(carrier);
  out.ident = {};
  out.doubleQuoted = false;
}

void AppendIdentList(Parser& p, yySymType& out, const yySymType& list, const yySymType& ident) {
  NodeIn<ast::TableSource>(list)->ForceIndexNameList.push_back(
      p.GetArena(), common::NewCIStrPro(p.GetArena(), ident.ident, ident.doubleQuoted));
  out.item = list.item;
}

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
  ast::TableSource* ts = newSource(p, t, alias);
  ts->ForceIndexNameList = identsIn(forceIndex);
  out.item = ItemOf(ts);
  out.expr = nullptr;
  out.depth = asOf.depth;
}

void NewTableExprSource(Parser& p, yySymType& out, const yySymType& kw, const yySymType& e,
                        const yySymType& alias) {
  auto* t = p.GetArena().New<core::TableName>();
  t->Name = common::NewCIStrPro(p.GetArena(), kw.ident, false);
  ast::TableSource* ts = newSource(p, t, alias);
  ts->Expr = e.expr;
  out.item = ItemOf(ts);
  out.expr = nullptr;
  out.depth = e.depth;
}

void NewSubquerySource(Parser& p, yySymType& out, const yySymType& sub, const yySymType& alias) {
  auto* q = static_cast<ast::SubqueryExpr*>(sub.expr);
  out.item = ItemOf(newSource(p, q->Query, alias));
  out.expr = nullptr;
  out.depth = sub.depth;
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

bool AppendTableRefs(Parser& p, yySymType& out, const yySymType& refs, const yySymType& source) {
  int d = std::max(refs.depth, source.depth);
  auto* j = p.GetArena().New<ast::Join>();
  j->Left = NodeIn<ast::Join>(refs);
  j->Right = NodeIn<core::Node>(source);
  j->Tp = ast::CommaJoin;
  auto* ts = dyn_cast<ast::TableSource>(j->Right);
  j->TableReferencePivot = ts != nullptr && ts->TableSourcePivot;
  out.item = ItemOf(j);
  return deeper(p, out, d);
}

bool NewJoin(Parser& p, yySymType& out, const yySymType& l, const yySymType& r, int64_t tp,
             const yySymType* on, const yySymType* cols, bool natural) {
  int d = std::max({l.depth, r.depth, on ? on->depth : 0});
  auto* j = p.GetArena().New<ast::Join>();
  j->Left = NodeIn<core::Node>(l);
  j->Right = NodeIn<core::Node>(r);
  j->Tp = static_cast<ast::JoinType>(tp);
  if (on != nullptr) {
    auto* c = p.GetArena().New<ast::OnCondition>();
    c->Expr = on->expr;
    j->On = c;
  }
  if (cols != nullptr) {
    for (ExprNode* e : NodeIn<ast::RowExpr>(*cols)->Values) {
      j->Using.push_back(p.GetArena(), static_cast<core::ColumnNameExpr*>(e)->Name);
    }
  }
  j->NaturalJoin = natural;
  out.item = ItemOf(j);
  out.expr = nullptr;
  return deeper(p, out, d);
}

bool NewCrossJoin(Parser& p, yySymType& out, const yySymType& l, const yySymType& r) {
  int d = std::max(l.depth, r.depth);
  out.item = ItemOf(ast::NewCrossJoin(p.GetArena(), NodeIn<core::Node>(l), NodeIn<core::Node>(r)));
  out.expr = nullptr;
  return deeper(p, out, d);
}

void ParenthesizeTableRefs(yySymType& out, const yySymType& refs) {
  NodeIn<ast::Join>(refs)->ExplicitParens = true;
  out.item = refs.item;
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

ast::SubqueryExpr* subqueryIn(const yySymType& v) {
  return v.expr ? dyn_cast<ast::SubqueryExpr>(v.expr) : nullptr;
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
  c->Query = subqueryIn(sub);
  out.item = ItemOf(c);
  out.ident = {};
  out.doubleQuoted = false;
  out.expr = nullptr;
  out.depth = sub.depth;
}

void NewWithList(Parser& p, yySymType& out, const yySymType& cte) {
  auto* w = p.GetArena().New<ast::WithClause>();
  w->CTEs.push_back(p.GetArena(), NodeIn<ast::CommonTableExpression>(cte));
  out.item = ItemOf(w);
}

void AppendWithList(Parser& p, yySymType& out, const yySymType& list, const yySymType& cte) {
  NodeIn<ast::WithClause>(list)->CTEs.push_back(p.GetArena(),
                                                NodeIn<ast::CommonTableExpression>(cte));
  out.item = list.item;
  out.depth = std::max(list.depth, cte.depth);
}

void MarkRecursive(yySymType& out, const yySymType& list) {
  auto* w = NodeIn<ast::WithClause>(list);
  w->IsRecursive = true;
  for (ast::CommonTableExpression* c : w->CTEs) c->IsRecursive = true;
  out.item = list.item;
  out.depth = list.depth;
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
  core::Node* q = subqueryIn(sub)->Query;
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
  return wrapQuery(p, out, subqueryIn(sub)->Query, sub.offset, close, sub.depth);
}

bool QueryAsStatement(Parser&, yySymType& out, const yySymType& sub) {
  core::Node* q = subqueryIn(sub)->Query;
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

bool NewExists(Parser& p, yySymType& out, const yySymType& sub) {
  ast::SubqueryExpr* s = subqueryIn(sub);
  s->Exists = true;
  auto* e = p.GetArena().New<ast::ExistsSubqueryExpr>();
  e->Sel = s;
  out.expr = e;
  return deeper(p, out, sub.depth);
}

bool NewInSubquery(Parser& p, yySymType& out, const yySymType& e, const yySymType& inOp,
                   const yySymType& sub) {
  ast::SubqueryExpr* s = subqueryIn(sub);
  s->MultiRows = true;
  auto* n = p.GetArena().New<ast::PatternInExpr>();
  n->Expr = e.expr;
  n->Sel = s;
  n->Not = !flagOf(inOp);
  out.expr = n;
  return deeper(p, out, std::max(e.depth, sub.depth));
}

bool NewCompareSubquery(Parser& p, yySymType& out, const yySymType& l, const yySymType& op,
                        const yySymType& all, const yySymType& sub) {
  ast::SubqueryExpr* s = subqueryIn(sub);
  s->MultiRows = true;
  auto* n = p.GetArena().New<ast::CompareSubqueryExpr>();
  n->L = l.expr;
  n->Op = static_cast<opcode::Op>(std::get<int64_t>(op.item.v));
  n->R = s;
  n->All = flagOf(all);
  out.expr = n;
  return deeper(p, out, std::max(l.depth, sub.depth));
}

void NewLockInfo(Parser& p, yySymType& out, int64_t type, const yySymType& tables,
                 const yySymType* wait) {
  common::Arena& a = p.GetArena();
  auto* info = a.New<ast::SelectLockInfo>();
  info->LockType = static_cast<ast::SelectLockType>(type);
  if (auto* l = NodeIn<ast::DeleteTableList>(tables)) info->Tables = l->Tables;
  if (wait != nullptr) {
    if (const auto* i = std::get_if<int64_t>(&wait->item.v))
      info->WaitSec = static_cast<uint64_t>(*i);
    if (const auto* u = std::get_if<uint64_t>(&wait->item.v)) info->WaitSec = *u;
  }
  // The clause travels in a bare query block until its own block takes it.
  auto* carrier = a.New<ast::SelectStmt>();
  carrier->LockInfo = info;
  out.item = ItemOf(carrier);
  out.expr = nullptr;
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
  ast::SetOprSelectList* operand = operandOf(p, subqueryIn(sub)->Query);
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
  ast::SetOprSelectList* operand = operandOf(p, subqueryIn(sub)->Query);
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
  core::Node* q = subqueryIn(sub)->Query;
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
  out.expr = call(p, isFloat ? ast::kBinaryFloatLiteral : ast::kBinaryDoubleLiteral,
                  core::List<ExprNode*>(p.GetArena(), {number}));
  out.item = {};
  out.ident = {};
  out.depth = 1;
}

bool NewDateArith(Parser& p, yySymType& out, std::string_view name, const yySymType& base,
                  const yySymType& amount, const yySymType& unit) {
  auto* u = p.GetArena().New<ast::TimeUnitExpr>();
  u->Unit = static_cast<ast::TimeUnitType>(std::get<int64_t>(unit.item.v));
  out.expr = call(p, name, core::List<ExprNode*>(p.GetArena(), {base.expr, amount.expr, u}));
  out.item = {};
  return deeper(p, out, std::max(base.depth, amount.depth));
}

bool NewPrior(Parser& p, yySymType& out, const yySymType& col) {
  auto* n = p.GetArena().New<ast::PriorExpr>();
  n->Expr = static_cast<core::ColumnNameExpr*>(col.expr);
  out.expr = n;
  return deeper(p, out, col.depth);
}

bool NewEscapeLiteral(Parser& p, yySymType& out, const yySymType& word, const yySymType& e) {
  std::string_view name;
  if (word.ident == "d") name = "'veza`.(dateliteral";
  if (word.ident == "t") name = "'veza`.(timeliteral";
  if (word.ident == "ts") name = "'veza`.(timestampliteral";
  out.ident = {};
  out.doubleQuoted = false;
  if (name.empty()) {
    out.expr = e.expr;
    out.depth = e.depth;
    return true;
  }
  // A typed literal holds its text; {ts 1} has no form that reads back.
  auto* text = dyn_cast<common::valueop::ValueExpr>(e.expr);
  if (text == nullptr || text->datum.Kind() != common::valueop::KindString) {
    NoNodeToBuild(p);
    return false;
  }
  common::types::FieldType& tp = e.expr->MutableType(p.GetArena());
  tp.SetCharset("");
  tp.SetCollate("");
  out.expr = call(p, name, core::List<ExprNode*>(p.GetArena(), {e.expr}));
  return deeper(p, out, e.depth);
}

bool NewDefaultOf(Parser& p, yySymType& out, const yySymType& col) {
  auto* n = p.GetArena().New<ast::DefaultExpr>();
  n->Name = static_cast<core::ColumnNameExpr*>(col.expr)->Name;
  out.expr = n;
  return deeper(p, out, col.depth);
}

bool NewValuesOf(Parser& p, yySymType& out, const yySymType& col) {
  auto* n = p.GetArena().New<ast::ValuesExpr>();
  n->Column = static_cast<core::ColumnNameExpr*>(col.expr);
  out.expr = n;
  return deeper(p, out, col.depth);
}

bool NewJsonPath(Parser& p, yySymType& out, const yySymType& col, const yySymType& path,
                 bool unquote) {
  common::Arena& a = p.GetArena();
  ExprNode* lit =
      core::NewValueExpr(a, common::valueop::Value(path.ident), p.Charset(), p.Collation());
  ExprNode* e = call(p, "json_extract", core::List<ExprNode*>(a, {col.expr, lit}));
  if (unquote) e = call(p, "json_unquote", core::List<ExprNode*>(a, {e}));
  out.expr = e;
  out.item = {};
  return deeper(p, out, col.depth + (unquote ? 1 : 0));
}

}  // namespace quorin::oracle_parser
