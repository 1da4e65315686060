#include "mysql_parser/oracle_parser/builders_dml.h"

#include <algorithm>
#include <string>

#include "common/ast/column.h"
#include "common/ast/hooks.h"
#include "common/ast/table.h"
#include "common/cistr.h"
#include "common/config/global_config.h"
#include "common/dbbase/privilege.h"
#include "common/lexer/cells.h"
#include "common/lexer/grammar_actions.h"
#include "mysql_parser/oracle_parser/ast/dml_insert.h"
#include "mysql_parser/oracle_parser/ast/dml_merge.h"
#include "mysql_parser/oracle_parser/ast/dml_select.h"
#include "mysql_parser/oracle_parser/ast/dml_tables.h"
#include "mysql_parser/oracle_parser/ast/dml_update.h"
#include "mysql_parser/oracle_parser/ast/expressions.h"
#include "mysql_parser/oracle_parser/ast/functions.h"
#include "mysql_parser/oracle_parser/ast/plsql.h"
#include "mysql_parser/oracle_parser/ast/utility_stmts.h"
#include "mysql_parser/oracle_parser/builders_query.h"
#include "mysql_parser/oracle_parser/yy_parser.h"

namespace quorin::mysql_parser::oracle_parser {

namespace core = common::ast;
using common::lexer::AppendStatement;
using common::lexer::deeper;
using common::lexer::flagOf;
using common::lexer::ItemOf;
using common::lexer::NodeIn;
using common::lexer::reset;
using core::dyn_cast;
using core::ExprNode;

namespace {

// The assignments of an assignment-list cell, carried in a bare UPDATE.
core::List<ast::Assignment*> dmlAssignmentsOf(const yySymType& list) {
  return MysqlDml::assignmentsOf(list);
}

// The rows of a VALUES list cell, carried in a bare INSERT.
core::List<core::List<ExprNode*>> dmlRowsOf(const yySymType& list) {
  auto* carrier = NodeIn<ast::InsertStmt>(list);
  return carrier ? carrier->Lists : core::List<core::List<ExprNode*>>{};
}

// The hints of a hint-comment cell, carried in a bare query block.
const core::List<ast::TableOptimizerHint*>* dmlHintsOf(const yySymType& hints) {
  auto* carrier = hints.statement ? dyn_cast<ast::SelectStmt>(hints.statement) : nullptr;
  return carrier ? &carrier->TableHints : nullptr;
}

common::CIStrPro dmlAliasOf(Parser& p, const yySymType& alias) {
  if (!flagOf(alias)) return {};
  return common::NewCIStrPro(p.GetArena(), alias.ident, alias.doubleQuoted);
}

ast::TableRefsClause* dmlRefsOver(Parser& p, core::Node* join) {
  auto* c = p.GetArena().New<ast::TableRefsClause>();
  c->TableRefs = static_cast<ast::Join*>(join);
  return c;
}

// A join with the reference as its only side, unless the reference is a
// join already.
ast::Join* dmlJoinOf(Parser& p, core::Node* ref) {
  if (auto* j = dyn_cast<ast::Join>(ref)) return j;
  auto* j = p.GetArena().New<ast::Join>();
  j->Left = ref;
  return j;
}

// A table name as a table reference: a join over its table source.
ast::TableRefsClause* dmlTableRefs(Parser& p, core::TableName* t, ast::TableSource** source) {
  auto* ts = p.GetArena().New<ast::TableSource>();
  ts->Source = t;
  if (source) *source = ts;
  return dmlRefsOver(p, dmlJoinOf(p, ts));
}

ast::ReturningClause* dmlReturningOf(const yySymType& returning) {
  return NodeIn<ast::ReturningClause>(returning);
}

// Lists travel in a bare node of type C (named, as the member may belong to
// one of its bases), in its member m.
template <class C, class M, class T>
void dmlListStart(Parser& p, yySymType& out, M m, T first, int depth) {
  auto* carrier = p.GetArena().New<C>();
  (carrier->*m).push_back(p.GetArena(), first);
  reset(out);
  out.item = ItemOf(carrier);
  out.depth = depth;
}

template <class C, class M, class T>
void dmlListAppend(Parser& p, yySymType& out, const yySymType& list, M m, T next, int depth) {
  (NodeIn<C>(list)->*m).push_back(p.GetArena(), next);
  out.item = list.item;
  out.depth = std::max(list.depth, depth);
}

void dmlStatementResult(yySymType& out, core::StmtNode* s, int depth) {
  reset(out);
  out.statement = s;
  out.depth = depth;
}

// SELECT schema.LAST_INSERT_ID('TABLE') AS LAST_INSERT_ID FROM DUAL, with
// the settings of the global configuration.
ast::SelectStmt* dmlLastInsertIdQuery(Parser& p, const core::TableName* table) {
  common::Arena& a = p.GetArena();
  const common::config::Config& cfg = common::config::GlobalConfig();
  std::string name = table->Name.OracleRealString();
  ExprNode* arg = core::NewValueExpr(a, common::valueop::Value(a.CopyText(name)), "", "");
  auto* call = a.New<ast::FuncCallExpr>();
  std::string schema(cfg.Schema());
  call->Schema = common::NewCIStrPro(a, schema, false);
  call->FnName = common::NewCIStr(a, "LAST_INSERT_ID");
  call->Args = core::List<ExprNode*>(a, {arg});
  auto* field = a.New<ast::SelectField>();
  field->Expr = call;
  field->AsName = common::NewCIStrPro(a, "LAST_INSERT_ID", false);
  auto* dual = a.New<core::TableName>();
  dual->Name = common::NewCIStrPro(a, "DUAL", false);
  auto* s = a.New<ast::SelectStmt>();
  s->SelectStmtOpts = a.New<ast::SelectStmtOpts>();
  s->Fields = a.New<ast::FieldList>();
  s->Fields->Fields.push_back(a, field);
  s->From = dmlTableRefs(p, dual, nullptr);
  return s;
}

}  // namespace

void AppendStatementWithFollowUp(Parser& p, const yySymType& stmt) {
  AppendStatement(p, stmt);
  auto* ins = stmt.statement ? dyn_cast<ast::InsertStmt>(stmt.statement) : nullptr;
  if (ins != nullptr && ins->LastInsertIdStmt != nullptr) p.AppendResult(ins->LastInsertIdStmt);
}

// ---- assignments ----

bool NewAssignment(Parser& p, yySymType& out, const yySymType& col, const yySymType& e) {
  auto* a = p.GetArena().New<ast::Assignment>();
  a->Column = static_cast<core::ColumnNameExpr*>(col.expr)->Name;
  a->Expr = e.expr;
  int d = e.depth;
  reset(out);
  out.item = ItemOf(a);
  return deeper(p, out, d);
}

bool NewRowAssignment(Parser& p, yySymType& out, const yySymType& cols, const yySymType& sub) {
  auto* a = p.GetArena().New<ast::Assignment>();
  a->Columns = MysqlDml::columnsOf(p, cols);
  a->ColumnsPresent = true;
  a->Expr = sub.expr;
  int d = sub.depth;
  reset(out);
  out.item = ItemOf(a);
  return deeper(p, out, d);
}

void NewAssignmentList(Parser& p, yySymType& out, const yySymType& a) {
  dmlListStart<ast::UpdateStmt>(p, out, &ast::UpdateStmt::List, NodeIn<ast::Assignment>(a),
                                a.depth);
}

void AppendAssignmentList(Parser& p, yySymType& out, const yySymType& list, const yySymType& a) {
  dmlListAppend<ast::UpdateStmt>(p, out, list, &ast::UpdateStmt::List, NodeIn<ast::Assignment>(a),
                                 a.depth);
}

void NewDefaultValue(Parser& p, yySymType& out) {
  reset(out);
  out.expr = p.GetArena().New<ast::DefaultExpr>();
}

// ---- INSERT and REPLACE ----

void CompleteInsert(Parser& p, yySymType& out, const yySymType& values, const yySymType& hints,
                    const yySymType& ignore, const yySymType& table, const yySymType& partition,
                    const yySymType& onDuplicate) {
  auto* ins = NodeIn<ast::InsertStmt>(values);
  auto* t = NodeIn<core::TableName>(table);
  ins->IgnoreErr = flagOf(ignore);
  ins->Table = dmlTableRefs(p, t, nullptr);
  if (const auto* h = dmlHintsOf(hints)) ins->TableHints = *h;
  if (NodeIn<ast::UpdateStmt>(onDuplicate)) ins->OnDuplicate = dmlAssignmentsOf(onDuplicate);
  if (flagOf(partition) && !partition.ident.empty()) {
    ins->Partition = p.GetArena().New<ast::Partition>();
    ins->Partition->PartitionName = dmlAliasOf(p, partition);
  }
  if (common::config::GlobalConfig().GenLastinsertidAfterInsert()) {
    ins->LastInsertIdStmt = dmlLastInsertIdQuery(p, t);
  }
  dmlStatementResult(out, ins, std::max(values.depth, onDuplicate.depth));
}

void CompleteReplace(Parser& p, yySymType& out, const yySymType& values, const yySymType& priority,
                     const yySymType& table) {
  auto* ins = NodeIn<ast::InsertStmt>(values);
  ins->IsReplace = true;
  ins->Priority = static_cast<common::dbbase::PriorityEnum>(std::get<int64_t>(priority.item.v));
  ins->Table = dmlTableRefs(p, NodeIn<core::TableName>(table), nullptr);
  dmlStatementResult(out, ins, values.depth);
}

void NewPlainNameList(Parser& p, yySymType& out, const yySymType& ident) {
  yySymType plain = ident;
  plain.doubleQuoted = false;
  NewIdentList(p, out, plain);
}

void AppendPlainNameList(Parser& p, yySymType& out, const yySymType& list, const yySymType& ident) {
  yySymType plain = ident;
  plain.doubleQuoted = false;
  AppendIdentList(p, out, list, plain);
}

// ---- UPDATE, DELETE and RETURNING ----

void AttachDmlWith(yySymType& out, const yySymType& with, const yySymType& stmt) {
  auto* w = NodeIn<ast::WithClause>(with);
  if (auto* u = dyn_cast<ast::UpdateStmt>(stmt.statement)) u->With = w;
  if (auto* d = dyn_cast<ast::DeleteStmt>(stmt.statement)) d->With = w;
  dmlStatementResult(out, stmt.statement, std::max(with.depth, stmt.depth));
}

namespace {

ast::UpdateStmt* dmlNewUpdate(Parser& p, const yySymType& hints, const yySymType& ignore,
                              core::Node* join, const yySymType& assigns, const yySymType& where) {
  auto* u = p.GetArena().New<ast::UpdateStmt>();
  u->TableRefs = dmlRefsOver(p, join);
  if (const auto* h = dmlHintsOf(hints)) u->TableHints = *h;
  u->IgnoreErr = flagOf(ignore);
  u->List = dmlAssignmentsOf(assigns);
  if (where.expr) u->Where = where.expr;
  return u;
}

}  // namespace

void NewSingleUpdate(Parser& p, yySymType& out, const yySymType& hints, const yySymType& ignore,
                     const yySymType& ref, const yySymType& assigns, const yySymType& where) {
  ast::Join* j = dmlJoinOf(p, NodeIn<core::Node>(ref));
  ast::UpdateStmt* u = dmlNewUpdate(p, hints, ignore, j, assigns, where);
  dmlStatementResult(out, u, std::max({ref.depth, assigns.depth, where.depth}));
}

void NewMultiUpdate(Parser& p, yySymType& out, const yySymType& hints, const yySymType& ignore,
                    const yySymType& refs, const yySymType& assigns, const yySymType& where) {
  ast::UpdateStmt* u = dmlNewUpdate(p, hints, ignore, NodeIn<ast::Join>(refs), assigns, where);
  dmlStatementResult(out, u, std::max({refs.depth, assigns.depth, where.depth}));
}

void SetUpdateOrderLimit(yySymType& out, const yySymType& orderBy, const yySymType& limit) {
  auto* u = static_cast<ast::UpdateStmt*>(out.statement);
  if (auto* o = NodeIn<ast::OrderByClause>(orderBy)) u->Order = o;
  if (auto* l = NodeIn<ast::Limit>(limit)) u->Limit = l;
  out.depth = std::max(out.depth, orderBy.depth);
}

void SetUpdateFrom(Parser& p, yySymType& out, const yySymType& refs, const yySymType& returning) {
  auto* u = static_cast<ast::UpdateStmt*>(out.statement);
  u->From = dmlRefsOver(p, NodeIn<ast::Join>(refs));
  if (auto* r = dmlReturningOf(returning)) u->Returning = r;
  out.depth = std::max({out.depth, refs.depth, returning.depth});
}

namespace {

ast::DeleteStmt* dmlNewDelete(Parser& p, const yySymType& hints, const yySymType& where,
                              const yySymType& returning) {
  auto* d = p.GetArena().New<ast::DeleteStmt>();
  if (const auto* h = dmlHintsOf(hints)) d->TableHints = *h;
  if (where.expr) d->Where = where.expr;
  if (auto* r = dmlReturningOf(returning)) d->Returning = r;
  return d;
}

}  // namespace

void NewSingleDelete(Parser& p, yySymType& out, const yySymType& hints, const yySymType& table,
                     const yySymType& partition, const yySymType& alias, const yySymType& where,
                     const yySymType& returning) {
  ast::DeleteStmt* d = dmlNewDelete(p, hints, where, returning);
  ast::TableSource* ts = nullptr;
  d->TableRefs = dmlTableRefs(p, NodeIn<core::TableName>(table), &ts);
  if (flagOf(partition) && !partition.ident.empty()) {
    d->Partition = p.GetArena().New<ast::Partition>();
    d->Partition->PartitionName = dmlAliasOf(p, partition);
    d->Partition->AsName = dmlAliasOf(p, alias);
  } else {
    ts->AsName = dmlAliasOf(p, alias);
  }
  dmlStatementResult(out, d, std::max(where.depth, returning.depth));
}

void SetDeleteOrderLimit(yySymType& out, const yySymType& orderBy, const yySymType& limit) {
  auto* d = static_cast<ast::DeleteStmt*>(out.statement);
  if (auto* o = NodeIn<ast::OrderByClause>(orderBy)) d->Order = o;
  if (auto* l = NodeIn<ast::Limit>(limit)) d->Limit = l;
  out.depth = std::max(out.depth, orderBy.depth);
}

void NewMultiDelete(Parser& p, yySymType& out, const yySymType& hints, const yySymType& tables,
                    const yySymType& refs, const yySymType& where, const yySymType& returning) {
  ast::DeleteStmt* d = dmlNewDelete(p, hints, where, returning);
  d->IsMultiTable = true;
  d->BeforeFrom = true;
  d->Tables = NodeIn<ast::DeleteTableList>(tables);
  d->TableRefs = dmlRefsOver(p, NodeIn<ast::Join>(refs));
  dmlStatementResult(out, d, std::max({refs.depth, where.depth, returning.depth}));
}

void NewDeleteUsing(Parser& p, yySymType& out, const yySymType& table, const yySymType& refs,
                    const yySymType& where, const yySymType& returning) {
  ast::DeleteStmt* d = dmlNewDelete(p, yySymType{}, where, returning);
  auto* ts = p.GetArena().New<ast::TableSource>();
  ts->Source = NodeIn<core::TableName>(table);
  auto* j = p.GetArena().New<ast::Join>();
  j->Left = ts;
  j->Right = NodeIn<ast::Join>(refs);
  d->TableRefs = dmlRefsOver(p, j);
  dmlStatementResult(out, d, std::max({refs.depth, where.depth, returning.depth}));
}

void NewWildTableName(Parser& p, yySymType& out, const yySymType* schema, const yySymType& name,
                      const yySymType& wild) {
  common::Arena& a = p.GetArena();
  auto* t = a.New<core::TableName>();
  if (schema) t->Schema = common::NewCIStrPro(a, schema->ident, schema->doubleQuoted);
  t->Name = common::NewCIStrProWild(a, name.ident, name.doubleQuoted, wild.boolean);
  reset(out);
  out.item = ItemOf(t);
}

// ---- MERGE ----

namespace {

ast::MergeStmt* dmlNewMerge(Parser& p, const yySymType& hints, const yySymType& table,
                            const yySymType& alias, const yySymType& on, const yySymType& clause) {
  common::Arena& a = p.GetArena();
  auto* m = a.New<ast::MergeStmt>();
  m->InsertTarget = a.New<ast::TableSource>();
  m->InsertTarget->Source = NodeIn<core::TableName>(table);
  m->InsertTarget->AsName = dmlAliasOf(p, alias);
  m->BracketsOn = on.expr;
  m->MergeUpdateInsert = NodeIn<ast::MergeClause>(clause);
  if (const auto* h = dmlHintsOf(hints)) m->TableHints = *h;
  return m;
}

}  // namespace

bool NewMerge(Parser& p, yySymType& out, const yySymType& hints, const yySymType& table,
              const yySymType& alias, const yySymType& source, const yySymType& on,
              const yySymType& clause) {
  auto* src = NodeIn<ast::TableSource>(source);
  if (src == nullptr) return false;
  ast::MergeStmt* m = dmlNewMerge(p, hints, table, alias, on, clause);
  m->UsingSource = src;
  dmlStatementResult(out, m, std::max({source.depth, on.depth, clause.depth}));
  return true;
}

void NewValuesMerge(Parser& p, yySymType& out, const yySymType& hints, const yySymType& table,
                    const yySymType& alias, const yySymType& rows, const yySymType& valuesAlias,
                    const yySymType& cols, const yySymType& on, const yySymType& clause) {
  ast::MergeStmt* m = dmlNewMerge(p, hints, table, alias, on, clause);
  m->UsingValuesLists = dmlRowsOf(rows);
  m->UsingAsName = dmlAliasOf(p, valuesAlias);
  m->Columns = MysqlDml::columnsOf(p, cols);
  m->ColumnsPresent = true;
  dmlStatementResult(out, m, std::max({rows.depth, on.depth, clause.depth}));
}

// ---- USE, VALUES rows and INTO lists ----

void NewUseStmt(Parser& p, yySymType& out, const yySymType& db) {
  auto* u = p.GetArena().New<ast::UseStmt>();
  u->DBName = p.GetArena().CopyText(db.ident);
  dmlStatementResult(out, u, 0);
}

void NewRowStmt(Parser& p, yySymType& out, const yySymType& row) {
  auto* r = p.GetArena().New<ast::RowExpr>();
  r->Values = MysqlDml::rowOf(row);
  int d = row.depth;
  reset(out);
  out.item = ItemOf(r);
  out.depth = d;
}

}  // namespace quorin::mysql_parser::oracle_parser

template struct quorin::common::lexer::DmlBuilders<
    quorin::mysql_parser::oracle_parser::MysqlDmlTree, quorin::mysql_parser::oracle_parser::Parser>;
