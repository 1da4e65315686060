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

namespace {

ast::FuncCallExpr* myCall(Parser& p, std::string_view name, core::List<ExprNode*> args) {
  auto* f = p.GetArena().New<ast::FuncCallExpr>();
  f->FnName = common::NewCIStr(p.GetArena(), name);
  f->Args = args;
  return f;
}

constexpr std::string_view kMyOuterJoinInOr =
    " ORA-01719: 在 OR 或 IN 操作符的操作数中不允许使用外连接操作符 (+)";
constexpr std::string_view kMyOuterJoinNested = "嵌套表达式中不允许使用外部连接操作符（+）";

bool myCarriesPlus(const ExprNode* e) {
  const auto* b = dyn_cast<ast::BinaryOperationExpr>(const_cast<ExprNode*>(e));
  return b != nullptr && b->BracketsPlus;
}

bool myMarkedColumn(const ExprNode* e) {
  const auto* c = dyn_cast<core::ColumnNameExpr>(const_cast<ExprNode*>(e));
  return c != nullptr && c->Name->BracketsPlus;
}

ast::BinaryOperationExpr* myBinary(Parser& p, opcode::Op op, ExprNode* l, ExprNode* r) {
  auto* n = p.GetArena().New<ast::BinaryOperationExpr>();
  n->Op = op;
  n->L = l;
  n->R = r;
  return n;
}

ExprNode* myLiteral(Parser& p, common::valueop::Value v) {
  return core::NewValueExpr(p.GetArena(), v, p.Charset(), p.Collation());
}

// A parenthesised DELETE, which stands in one pair of parentheses only.
bool myDeleteSubquery(Parser& p, const ExprNode* e) {
  const auto* s = dyn_cast<ast::SubqueryExpr>(const_cast<ExprNode*>(e));
  if (s == nullptr || dyn_cast<ast::DeleteStmt>(s->Query) == nullptr) return false;
  NoNodeToBuild(p);
  return true;
}

}  // namespace

// ---- expressions ----

bool NewBinary(Parser& p, yySymType& out, opcode::Op op, const yySymType& l, const yySymType& r) {
  int d = std::max(l.depth, r.depth);
  out.expr = myBinary(p, op, l.expr, r.expr);
  return deeper(p, out, d);
}

bool NewLogicOr(Parser& p, yySymType& out, const yySymType& l, const yySymType& r) {
  for (const ExprNode* e : {l.expr, r.expr}) {
    if (myCarriesPlus(e)) p.Lexer().AppendError(p.Lexer().Errorf(kMyOuterJoinInOr));
  }
  return NewBinary(p, out, opcode::LogicOr, l, r);
}

bool NewCompare(Parser& p, yySymType& out, const yySymType& l, const yySymType& op,
                const yySymType& r) {
  auto code = static_cast<opcode::Op>(std::get<int64_t>(op.item.v));
  int d = std::max(l.depth, r.depth);
  ast::BinaryOperationExpr* n = myBinary(p, code, l.expr, r.expr);
  if (code == opcode::EQ) {
    if (myCarriesPlus(l.expr)) p.Lexer().AppendError(p.Lexer().Errorf(kMyOuterJoinNested));
    n->BracketsPlus = myMarkedColumn(l.expr) || myMarkedColumn(r.expr);
  }
  out.expr = n;
  out.item = {};
  return deeper(p, out, d);
}

bool NewUnary(Parser& p, yySymType& out, opcode::Op op, const yySymType& v) {
  int d = v.depth;
  auto* n = p.GetArena().New<ast::UnaryOperationExpr>();
  n->Op = op;
  n->V = v.expr;
  out.expr = n;
  out.item = {};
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
  out.item = {};
  return deeper(p, out, d);
}

bool NewIsTruth(Parser& p, yySymType& out, const yySymType& e, const yySymType& isOp, int truth) {
  int d = e.depth;
  auto* n = p.GetArena().New<ast::IsTruthExpr>();
  n->Expr = e.expr;
  n->Not = !flagOf(isOp);
  n->True = truth;
  out.expr = n;
  out.item = {};
  return deeper(p, out, d);
}

bool NewInList(Parser& p, yySymType& out, const yySymType& e, const yySymType& inOp,
               const yySymType& list) {
  const core::List<ExprNode*>& items = NodeIn<ast::RowExpr>(list)->Values;
  if (items.size() == 1 && myDeleteSubquery(p, items[0])) return false;
  int d = std::max(e.depth, list.depth);
  auto* n = p.GetArena().New<ast::PatternInExpr>();
  n->Expr = e.expr;
  n->List = NodeIn<ast::RowExpr>(list)->Values;
  n->Not = !flagOf(inOp);
  out.expr = n;
  out.item = {};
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
  out.item = {};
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
  out.item = {};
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
  out.item = {};
  return deeper(p, out, d);
}

bool NewMemberOf(Parser& p, yySymType& out, const yySymType& e, const yySymType& set) {
  int d = std::max(e.depth, set.depth);
  out.expr = myCall(p, "json_memberof", core::List<ExprNode*>(p.GetArena(), {e.expr, set.expr}));
  return deeper(p, out, d);
}

bool NewParentheses(Parser& p, yySymType& out, const yySymType& inner, const yySymType& close) {
  if (myDeleteSubquery(p, inner.expr)) return false;
  int from = inner.offset;
  int to = std::max(from, endOffset(p.Src(), close));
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
  out.ident = {};
  out.doubleQuoted = false;
  out.depth = 0;
}

void NewParamMarker(Parser& p, yySymType& out, const yySymType& mark) {
  out.expr = core::NewParamMarkerExpr(p.GetArena(), mark.offset);
  out.item = {};
}

bool NewDateArith(Parser& p, yySymType& out, std::string_view name, const yySymType& base,
                  const yySymType& amount, const yySymType& unit) {
  auto* u = p.GetArena().New<ast::TimeUnitExpr>();
  u->Unit = static_cast<ast::TimeUnitType>(std::get<int64_t>(unit.item.v));
  int d = std::max(base.depth, amount.depth);
  out.expr = myCall(p, name, core::List<ExprNode*>(p.GetArena(), {base.expr, amount.expr, u}));
  out.item = {};
  return deeper(p, out, d);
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
  common::types::FieldType& tp = e.expr->MutableType(p.GetArena());
  tp.SetCharset("");
  tp.SetCollate("");
  out.expr = myCall(p, name, core::List<ExprNode*>(p.GetArena(), {e.expr}));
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
  ExprNode* lit = myLiteral(p, common::valueop::Value(path.ident));
  ExprNode* e = myCall(p, "json_extract", core::List<ExprNode*>(a, {col.expr, lit}));
  if (unquote) e = myCall(p, "json_unquote", core::List<ExprNode*>(a, {e}));
  out.expr = e;
  out.item = {};
  return deeper(p, out, col.depth + (unquote ? 1 : 0));
}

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

// ---- expression lists ----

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

// ---- literals ----

void NewLiteral(Parser& p, yySymType& out, const yySymType& tok) {
  out.expr = myLiteral(p, tok.item);
  out.item = {};
  out.depth = 0;
}

void NewBoolLiteral(Parser& p, yySymType& out, bool b) {
  out.expr = myLiteral(p, common::valueop::Value(b));
  out.item = {};
  out.depth = 0;
}

void NewStringLiteral(Parser& p, yySymType& out, const yySymType& tok) {
  out.expr = myLiteral(p, common::valueop::Value(tok.ident));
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

// ---- ORDER BY and GROUP BY ----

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
  int d = e.depth;
  reset(out);
  out.item = ItemOf(item);
  out.depth = d;
}

void NewByList(Parser& p, yySymType& out, const yySymType& item) {
  auto* ob = p.GetArena().New<ast::OrderByClause>();
  ob->Items.push_back(p.GetArena(), NodeIn<ast::ByItem>(item));
  out.item = ItemOf(ob);
}

void AppendByList(Parser& p, yySymType& out, const yySymType& list, const yySymType& item) {
  NodeIn<ast::OrderByClause>(list)->Items.push_back(p.GetArena(), NodeIn<ast::ByItem>(item));
  out.item = list.item;
  out.depth = std::max(list.depth, item.depth);
}

void NewGroupBy(Parser& p, yySymType& out, const yySymType& list) {
  auto* g = p.GetArena().New<ast::GroupByClause>();
  g->Items = NodeIn<ast::OrderByClause>(list)->Items;
  int d = list.depth;
  reset(out);
  out.item = ItemOf(g);
  out.depth = d;
}

void NewHaving(Parser& p, yySymType& out, const yySymType& e) {
  auto* h = p.GetArena().New<ast::HavingClause>();
  h->Expr = e.expr;
  int d = e.depth;
  reset(out);
  out.item = ItemOf(h);
  out.depth = d;
}

// ---- select fields ----

void NewWildCardField(Parser& p, yySymType& out, const yySymType* schema, const yySymType* table) {
  common::Arena& a = p.GetArena();
  auto* w = a.New<ast::WildCardField>();
  if (schema) w->Schema = common::NewCIStrPro(a, schema->ident, schema->doubleQuoted);
  if (table) w->Table = common::NewCIStrPro(a, table->ident, table->doubleQuoted);
  auto* f = a.New<ast::SelectField>();
  f->WildCard = w;
  out.item = ItemOf(f);
  out.expr = nullptr;
  out.ident = {};
  out.doubleQuoted = false;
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

ast::TableSource* myNewSource(Parser& p, core::Node* src, const yySymType& alias) {
  auto* ts = p.GetArena().New<ast::TableSource>();
  ts->Source = src;
  if (flagOf(alias))
    ts->AsName = common::NewCIStrPro(p.GetArena(), alias.ident, alias.doubleQuoted);
  return ts;
}

// The names of an identifier list, carried in a bare table source.
core::List<common::CIStrPro> myIdentsIn(const yySymType& v) {
  auto* carrier = NodeIn<ast::TableSource>(v);
  return carrier ? carrier->ForceIndexNameList : core::List<common::CIStrPro>{};
}

}  // namespace

void NewTableName(Parser& p, yySymType& out, const yySymType* schema, const yySymType& name) {
  common::Arena& a = p.GetArena();
  auto* t = a.New<core::TableName>();
  if (schema) t->Schema = common::NewCIStrPro(a, schema->ident, schema->doubleQuoted);
  t->Name = common::NewCIStrPro(a, name.ident, name.doubleQuoted);
  reset(out);
  out.item = ItemOf(t);
}

void NewTableNameList(Parser& p, yySymType& out, const yySymType& name) {
  auto* l = p.GetArena().New<ast::DeleteTableList>();
  l->Tables.push_back(p.GetArena(), myTableNameIn(name));
  out.item = ItemOf(l);
}

void AppendTableNameList(Parser& p, yySymType& out, const yySymType& list, const yySymType& name) {
  NodeIn<ast::DeleteTableList>(list)->Tables.push_back(p.GetArena(), myTableNameIn(name));
  out.item = list.item;
}

void NewIdentList(Parser& p, yySymType& out, const yySymType& ident) {
  auto* carrier = p.GetArena().New<ast::TableSource>();
  carrier->ForceIndexNameList.push_back(
      p.GetArena(), common::NewCIStrPro(p.GetArena(), ident.ident, ident.doubleQuoted));
  reset(out);
  out.item = ItemOf(carrier);
}

void AppendIdentList(Parser& p, yySymType& out, const yySymType& list, const yySymType& ident) {
  NodeIn<ast::TableSource>(list)->ForceIndexNameList.push_back(
      p.GetArena(), common::NewCIStrPro(p.GetArena(), ident.ident, ident.doubleQuoted));
  out.item = list.item;
}

void NewTableSource(Parser& p, yySymType& out, const yySymType& name, const yySymType& partition,
                    const yySymType& alias, const yySymType& forceIndex) {
  core::TableName* t = myTableNameIn(name);
  if (flagOf(partition)) {
    t->PartitionName = common::NewCIStrPro(p.GetArena(), partition.ident, partition.doubleQuoted);
  }
  ast::TableSource* ts = myNewSource(p, t, alias);
  ts->ForceIndexNameList = myIdentsIn(forceIndex);
  reset(out);
  out.item = ItemOf(ts);
}

void NewTableExprSource(Parser& p, yySymType& out, const yySymType& kw, const yySymType& e,
                        const yySymType& alias) {
  auto* t = p.GetArena().New<core::TableName>();
  t->Name = common::NewCIStrPro(p.GetArena(), kw.ident, false);
  ast::TableSource* ts = myNewSource(p, t, alias);
  ts->Expr = e.expr;
  int d = e.depth;
  reset(out);
  out.item = ItemOf(ts);
  out.depth = d;
}

void NewSubquerySource(Parser& p, yySymType& out, const yySymType& sub, const yySymType& alias) {
  auto* q = static_cast<ast::SubqueryExpr*>(sub.expr);
  int d = sub.depth;
  ast::TableSource* ts = myNewSource(p, q->Query, alias);
  reset(out);
  out.item = ItemOf(ts);
  out.depth = d;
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
  reset(out);
  out.item = ItemOf(j);
  return deeper(p, out, d);
}

bool NewCrossJoin(Parser& p, yySymType& out, const yySymType& l, const yySymType& r) {
  int d = std::max(l.depth, r.depth);
  auto* j = ast::NewCrossJoin(p.GetArena(), NodeIn<core::Node>(l), NodeIn<core::Node>(r));
  reset(out);
  out.item = ItemOf(j);
  return deeper(p, out, d);
}

void ParenthesizeTableRefs(yySymType& out, const yySymType& refs) {
  NodeIn<ast::Join>(refs)->ExplicitParens = true;
  out.item = refs.item;
  out.depth = refs.depth;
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

void NewLengthNum(Parser& p, yySymType& out, const yySymType& num) {
  uint64_t n = 0;
  if (const auto* i = std::get_if<int64_t>(&num.item.v)) n = static_cast<uint64_t>(*i);
  if (const auto* u = std::get_if<uint64_t>(&num.item.v)) n = *u;
  out.expr = myLiteral(p, common::valueop::Value(n));
  out.item = {};
}

void NewFetchOneRow(Parser& p, yySymType& out) {
  out.expr = myLiteral(p, common::valueop::Value(uint64_t{1}));
}

void NewLimit(Parser& p, yySymType& out, const yySymType* count, const yySymType* offset) {
  auto* l = p.GetArena().New<ast::Limit>();
  if (count) l->Count = count->expr;
  if (offset) l->Offset = offset->expr;
  reset(out);
  out.item = ItemOf(l);
}

void NewIntoOutfile(Parser& p, yySymType& out, const yySymType& file) {
  auto* o = p.GetArena().New<ast::SelectIntoOption>();
  o->Tp = ast::SelectIntoOutfile;
  o->FileName = file.ident;
  reset(out);
  out.item = ItemOf(o);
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

ast::SubqueryExpr* mySubqueryIn(const yySymType& v) {
  return v.expr ? dyn_cast<ast::SubqueryExpr>(v.expr) : nullptr;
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
  ast::SubqueryExpr* q = mySubqueryIn(sub);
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
  core::Node* q = mySubqueryIn(sub)->Query;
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
  core::Node* q = mySubqueryIn(sub)->Query;
  // A DELETE stands in one pair of parentheses only.
  if (dyn_cast<ast::DeleteStmt>(q) != nullptr) {
    NoNodeToBuild(p);
    return false;
  }
  return myWrapQuery(p, out, q, sub.offset, close, sub.depth);
}

bool QueryAsStatement(yySymType& out, const yySymType& sub) {
  core::Node* q = mySubqueryIn(sub)->Query;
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

bool NewExists(Parser& p, yySymType& out, const yySymType& sub) {
  ast::SubqueryExpr* s = mySubqueryIn(sub);
  s->Exists = true;
  auto* e = p.GetArena().New<ast::ExistsSubqueryExpr>();
  e->Sel = s;
  out.expr = e;
  return deeper(p, out, sub.depth);
}

bool NewInSubquery(Parser& p, yySymType& out, const yySymType& e, const yySymType& inOp,
                   const yySymType& sub) {
  ast::SubqueryExpr* s = mySubqueryIn(sub);
  s->MultiRows = true;
  auto* n = p.GetArena().New<ast::PatternInExpr>();
  n->Expr = e.expr;
  n->Sel = s;
  n->Not = !flagOf(inOp);
  out.expr = n;
  out.item = {};
  return deeper(p, out, std::max(e.depth, sub.depth));
}

bool NewCompareSubquery(Parser& p, yySymType& out, const yySymType& l, const yySymType& op,
                        const yySymType& all, const yySymType& sub) {
  ast::SubqueryExpr* s = mySubqueryIn(sub);
  s->MultiRows = true;
  auto* n = p.GetArena().New<ast::CompareSubqueryExpr>();
  n->L = l.expr;
  n->Op = static_cast<opcode::Op>(std::get<int64_t>(op.item.v));
  n->R = s;
  n->All = flagOf(all);
  out.expr = n;
  out.item = {};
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
  reset(out);
  out.item = ItemOf(carrier);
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
  ast::SetOprSelectList* operand = myOperandOf(p, mySubqueryIn(sub)->Query, true);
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
  ast::SetOprSelectList* operand = myOperandOf(p, mySubqueryIn(sub)->Query, true);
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
  core::Node* q = mySubqueryIn(sub)->Query;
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
