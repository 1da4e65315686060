/*
 * Builds the tree nodes of INSERT, REPLACE, UPDATE, DELETE, USE and ROW from the cells the grammar
 * rules pass in. Nodes are allocated in the parser's arena and stored in the result cell together
 * with a nesting depth, usually the largest depth among the parts. An INSERT or REPLACE starts as
 * a node made by the rule for its values, and the Complete functions fill in the rest of that same
 * node. The SetUpdate and SetDelete functions change the statement already held in the result
 * cell, so they have to run after the builder that put it there.
 */
#include "mysql_parser/oracle_parser/builders_dml.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/ast/column.h"
#include "common/ast/hooks.h"
#include "common/ast/table.h"
#include "common/ast/trees.h"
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

using common::lexer::AppendStatement;
using common::lexer::deeper;
using common::lexer::flagOf;
using common::lexer::ItemOf;
using common::lexer::NodeIn;
using common::lexer::reset;
using core::dyn_cast;
using core::ExprNode;

namespace {

// A join with the reference as its only side, unless the reference is a
// join already.
ast::Join* dmlJoinOf(Parser& p, core::Node* ref) {
  if (auto* j = dyn_cast<ast::Join>(ref)) return j;
  auto* j = p.GetArena().New<ast::Join>();
  j->Left = ref;
  return j;
}

ast::ReturningClause* dmlReturningOf(const yySymType& returning) {
  return NodeIn<ast::ReturningClause>(returning);
}

// SELECT schema.LAST_INSERT_ID('TABLE') AS LAST_INSERT_ID FROM DUAL, with
// the settings of the global configuration.
ast::SelectStmt* dmlLastInsertIdQuery(Parser& p, const core::TableName* table) {
  common::Arena& a = p.GetArena();
  const common::config::Config& cfg = common::config::GlobalConfig();
  // The table name becomes a string argument of the call, not a column or table reference.
  // CopyText puts its bytes in the arena because this local string ends with the function while
  // the tree lives on.
  std::string name = table->Name.OracleRealString();
  ExprNode* arg = core::NewValueExpr(a, common::valueop::Value(a.CopyText(name)), "", "");
  auto* call = a.New<ast::FuncCallExpr>();
  std::string schema(cfg.Schema());
  call->Schema = common::NewCIStrPro(a, schema, false);
  call->FnName = common::NewCIStr(a, "LAST_INSERT_ID");
  call->Args = core::List<ExprNode*>(a, {arg});
  auto* field = a.New<ast::SelectField>();
  field->Expr = call;
  field->SetAsName(a, common::NewCIStrPro(a, "LAST_INSERT_ID", false));
  auto* dual = a.New<core::TableName>();
  dual->Name = common::NewCIStrPro(a, "DUAL", false);
  auto* s = a.New<ast::SelectStmt>();
  s->SelectStmtOpts = a.New<ast::SelectStmtOpts>();
  s->SelectStmtOpts->SQLCache = true;
  s->Fields = a.New<ast::FieldList>();
  s->Fields->Fields.push_back(a, field);
  s->From = MysqlDml::tableRefs(p, dual);
  return s;
}

}  // namespace

void AppendStatementWithFollowUp(Parser& p, const yySymType& stmt) {
  AppendStatement(p, stmt);
  // A cell may carry no statement, so the pointer is tested before the cast.
  auto* ins = stmt.statement ? dyn_cast<ast::InsertStmt>(stmt.statement) : nullptr;
  // The query becomes a result of its own directly after its INSERT, so one INSERT in the text can
  // yield two results. Callers must not assume one result for each statement written.
  if (ins != nullptr && ins->LastInsertIdStmt != nullptr) p.AppendResult(ins->LastInsertIdStmt);
}

// ---- assignments ----

void NewDefaultValue(Parser& p, yySymType& out) {
  reset(out);
  out.expr = p.GetArena().New<ast::DefaultExpr>();
}

// ---- INSERT and REPLACE ----

void CompleteInsert(Parser& p, yySymType& out, const yySymType& values, const yySymType& hints,
                    const yySymType& ignore, const yySymType& table, const yySymType& partition,
                    const yySymType& onDuplicate) {
  // The values cell must already hold an InsertStmt: it is completed in place, which keeps the
  // rows or query it was built with.
  auto* ins = NodeIn<ast::InsertStmt>(values);
  auto* t = NodeIn<core::TableName>(table);
  ins->IgnoreErr = flagOf(ignore);
  ins->Table = MysqlDml::tableRefs(p, t);
  ins->TableHints = MysqlDml::hintsOf(hints);
  // The assignments travel in a bare UpdateStmt. A cell without one means no ON DUPLICATE KEY
  // part, and the field is left alone.
  if (NodeIn<ast::UpdateStmt>(onDuplicate)) ins->OnDuplicate = MysqlDml::assignmentsOf(onDuplicate);
  // Both the flag and a non-empty name are needed; otherwise the statement gets no Partition node.
  if (flagOf(partition) && !partition.ident.empty()) {
    ins->Partition = p.GetArena().New<ast::Partition>();
    ins->Partition->PartitionName = MysqlDml::aliasOf(p, partition);
  }
  // The setting is read while parsing, so changing it later does not affect statements already
  // built.
  if (common::config::GlobalConfig().GenLastinsertidAfterInsert()) {
    ins->LastInsertIdStmt = dmlLastInsertIdQuery(p, t);
  }
  MysqlDml::statementResult(out, ins, std::max(values.depth, onDuplicate.depth));
}

void CompleteReplace(Parser& p, yySymType& out, const yySymType& values, const yySymType& priority,
                     const yySymType& table, const yySymType& partitions) {
  auto* ins = NodeIn<ast::InsertStmt>(values);
  // REPLACE shares the InsertStmt node with INSERT and differs by this flag. No LAST_INSERT_ID
  // query is attached here, so AppendStatementWithFollowUp adds nothing more for a statement
  // completed this way.
  ins->IsReplace = true;
  // The priority cell must hold an int64_t even when no priority is written, since std::get does
  // not convert from another type.
  ins->Priority = static_cast<common::dbbase::PriorityEnum>(std::get<int64_t>(priority.item.v));
  auto* t = NodeIn<core::TableName>(table);
  // The partition list stays on the table name: it selects where rows go.
  if (auto* names = NodeIn<ast::TableSource>(partitions)) {
    // The names arrive in the index name list of a bare TableSource, which serves only as their
    // carrier.
    t->SetPartitionNames(p.GetArena(), names->ForceIndexNameList());
  }
  ins->Table = MysqlDml::tableRefs(p, t);
  MysqlDml::statementResult(out, ins, values.depth);
}

void NewPlainNameList(Parser& p, yySymType& out, const yySymType& ident) {
  // The flag is cleared on a copy, as the caller's cell is const and keeps its own quoting.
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
  // A WITH clause of depth 3 before a statement of depth 2 passes on 3, so nesting inside the
  // clause still counts.
  MysqlDml::statementResult(out, stmt.statement, std::max(with.depth, stmt.depth));
}

namespace {

ast::UpdateStmt* dmlNewUpdate(Parser& p, const yySymType& hints, const yySymType& ignore,
                              ast::Join* join, const yySymType& assigns, const yySymType& where) {
  auto* u = p.GetArena().New<ast::UpdateStmt>();
  // Both UPDATE forms hand over a join, so TableRefs has the same shape for one table and for
  // many.
  u->TableRefs = MysqlDml::refsOver(p, join);
  u->TableHints = MysqlDml::hintsOf(hints);
  u->IgnoreErr = flagOf(ignore);
  u->List = MysqlDml::assignmentsOf(assigns);
  if (where.expr) u->Where = where.expr;
  return u;
}

}  // namespace

void NewSingleUpdate(Parser& p, yySymType& out, const yySymType& hints, const yySymType& ignore,
                     const yySymType& ref, const yySymType& assigns, const yySymType& where) {
  // A single reference is wrapped as the left side of a join; one that is a join already is used
  // unchanged.
  ast::Join* j = dmlJoinOf(p, NodeIn<core::Node>(ref));
  ast::UpdateStmt* u = dmlNewUpdate(p, hints, ignore, j, assigns, where);
  MysqlDml::statementResult(out, u, std::max({ref.depth, assigns.depth, where.depth}));
}

void NewMultiUpdate(Parser& p, yySymType& out, const yySymType& hints, const yySymType& ignore,
                    const yySymType& refs, const yySymType& assigns, const yySymType& where) {
  ast::UpdateStmt* u = dmlNewUpdate(p, hints, ignore, NodeIn<ast::Join>(refs), assigns, where);
  MysqlDml::statementResult(out, u, std::max({refs.depth, assigns.depth, where.depth}));
}

void SetUpdateOrderLimit(yySymType& out, const yySymType& orderBy, const yySymType& limit) {
  // The cast is unchecked: out must already hold the UpdateStmt made by NewSingleUpdate or
  // NewMultiUpdate.
  auto* u = static_cast<ast::UpdateStmt*>(out.statement);
  if (auto* o = NodeIn<ast::OrderByClause>(orderBy)) u->Order = o;
  if (auto* l = NodeIn<ast::Limit>(limit)) u->Limit = l;
  out.depth = std::max(out.depth, orderBy.depth);
}

void SetUpdateFrom(Parser& p, yySymType& out, const yySymType& refs, const yySymType& returning) {
  auto* u = static_cast<ast::UpdateStmt*>(out.statement);
  // The FROM references go to their own field, leaving the updated tables in TableRefs untouched.
  u->From = MysqlDml::refsOver(p, NodeIn<ast::Join>(refs));
  if (auto* r = dmlReturningOf(returning)) u->Returning = r;
  out.depth = std::max({out.depth, refs.depth, returning.depth});
}

void SetDeleteOrderLimit(yySymType& out, const yySymType& orderBy, const yySymType& limit) {
  // As with the UPDATE setters, the cast is unchecked and out must already hold a DeleteStmt.
  auto* d = static_cast<ast::DeleteStmt*>(out.statement);
  if (auto* o = NodeIn<ast::OrderByClause>(orderBy)) d->Order = o;
  if (auto* l = NodeIn<ast::Limit>(limit)) d->Limit = l;
  out.depth = std::max(out.depth, orderBy.depth);
}

namespace {

// Whether a table source of refs is known to the statement by name (its
// alias, else its table name): the multi-table DELETE names tables so.
bool refsName(ast::Join* refs, const core::TableName& name) {
  // Walks the join tree with an explicit stack, so a long chain of joins does not deepen the call
  // stack. The visiting order does not matter, because one match settles the answer.
  std::vector<core::Node*> todo{refs};
  while (!todo.empty()) {
    core::Node* n = todo.back();
    todo.pop_back();
    if (auto* j = core::dyn_cast<ast::Join>(n)) {
      if (j->Left != nullptr) todo.push_back(j->Left);
      if (j->Right != nullptr) todo.push_back(j->Right);
      continue;
    }
    auto* ts = core::dyn_cast<ast::TableSource>(n);
    if (ts == nullptr) continue;
    // An alias hides the table's own name. For t1 AS a, the name a matches, while t1 and s.a do
    // not.
    if (ts->AsName().NotBlank()) {
      if (name.Schema().O.empty() && ts->AsName().L == name.Name.L) return true;
      continue;
    }
    // A source that is not a plain table, such as a subquery, gives null here and cannot match
    // without an alias.
    auto* t = core::dyn_cast<core::TableName>(ts->Source);
    // The schema counts only when the searched name has one: t1 matches the source s1.t1, but
    // s2.t1 does not.
    if (t != nullptr && t->Name.L == name.Name.L &&
        (name.Schema().O.empty() || t->Schema().L == name.Schema().L)) {
      return true;
    }
  }
  return false;
}

}  // namespace

bool NewDeleteUsing(Parser& p, yySymType& out, const yySymType& hints, const yySymType& table,
                    const yySymType& partition, const yySymType& alias, const yySymType& refs,
                    const yySymType& where, const yySymType& returning) {
  // The multi-table form has no place for a partition.
  if (flagOf(partition)) return false;
  common::Arena& a = p.GetArena();
  ast::DeleteStmt* d = MysqlDml::newDelete(p, hints, where, &returning);
  d->IsMultiTable = true;
  auto* source = NodeIn<core::TableName>(table);
  // The table deleted from is named by its alias when it has one.
  core::TableName* named = source;
  common::CIStrPro as = MysqlDml::aliasOf(p, alias);
  if (as.NotBlank()) {
    // The new name carries no schema, which refsName requires for an alias match. With DELETE FROM
    // t1 AS a USING t1 AS a, the name a is found. With DELETE FROM t1 USING t1 AS a, the name
    // stays t1, the alias hides it, and the builder answers false.
    named = a.New<core::TableName>();
    named->Name = as;
  }
  auto* j = NodeIn<ast::Join>(refs);
  // The table deleted from must be one of the references, as MySQL requires.
  if (!refsName(j, *named)) return false;
  // Tables lists what is deleted from, while TableRefs holds the joined sources that select the
  // rows. Both are filled only after the checks, and out is not written when the answer is false.
  d->Tables = a.New<ast::DeleteTableList>();
  d->Tables->Tables.push_back(a, named);
  d->TableRefs = MysqlDml::refsOver(p, j);
  MysqlDml::statementResult(out, d, std::max({refs.depth, where.depth, returning.depth}));
  return true;
}

void SetDeleteIgnore(yySymType& out, const yySymType& options) {
  static_cast<ast::DeleteStmt*>(out.statement)->IgnoreErr = options.boolean;
}

void NewWildTableName(Parser& p, yySymType& out, const yySymType* schema, const yySymType& name,
                      const yySymType& wild) {
  common::Arena& a = p.GetArena();
  auto* t = a.New<core::TableName>();
  // A null schema means the name was written unqualified, and the node's schema is then not set.
  if (schema) t->SetSchema(a, common::NewCIStrPro(a, schema->ident, schema->doubleQuoted));
  t->Name = common::NewCIStrProWild(a, name.ident, name.doubleQuoted, wild.boolean);
  // The cells are read before the reset, so the node is complete even if out is one of them.
  reset(out);
  out.item = ItemOf(t);
}

// ---- USE, VALUES rows and INTO lists ----

void NewUseStmt(Parser& p, yySymType& out, const yySymType& db) {
  auto* u = p.GetArena().New<ast::UseStmt>();
  // The copy gives the node its own text in the arena, independent of the cell.
  u->DBName = p.GetArena().CopyText(db.ident);
  MysqlDml::statementResult(out, u, 0);
}

void NewRowStmt(Parser& p, yySymType& out, const yySymType& row) {
  auto* r = p.GetArena().New<ast::RowExpr>();
  r->Values = MysqlDml::rowOf(row);
  // The depth is saved first because reset would clear it if out and row were the same cell.
  int d = row.depth;
  reset(out);
  out.item = ItemOf(r);
  out.depth = d;
}

}  // namespace quorin::mysql_parser::oracle_parser

// Pairs with the extern template declaration in the header, which stops other sources from
// instantiating the shared builders themselves. Without this definition their calls would fail to
// link.
template struct quorin::common::lexer::DmlBuilders<
    quorin::mysql_parser::oracle_parser::MysqlDmlTree, quorin::mysql_parser::oracle_parser::Parser>;
