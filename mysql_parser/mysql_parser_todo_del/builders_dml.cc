#include "mysql_parser/mysql_parser_todo_del/builders_dml.h"

#include <algorithm>

#include "common/ast/table.h"
#include "common/lexer/cells.h"
#include "mysql_parser/mysql_parser_todo_del/yy_parser.h"

namespace quorin::mysql_parser::mysql_parser_todo_del {

using common::lexer::flagOf;
using common::lexer::NodeIn;
using common::lexer::NumIn;
using common::lexer::reset;
using common::lexer::SetNode;

namespace {

ast::TableRefsClause* refsOver(Parser& p, common::ast::Node* n) {
  auto* j = common::ast::dyn_cast<ast::Join>(n);
  if (j == nullptr) {
    j = p.GetArena().New<ast::Join>();
    j->Left = n;
  }
  return LegacyDml::refsOver(p, j);
}

ast::InsertStmt* insertIn(const yySymType& v) { return NodeIn<ast::InsertStmt>(v); }

common::ast::List<ast::Assignment*> assignmentsIn(const yySymType& v) {
  auto* c = NodeIn<ast::UpdateStmt>(v);
  return c ? c->List : common::ast::List<ast::Assignment*>{};
}

void statement(yySymType& out, common::ast::StmtNode* s, int depth) {
  reset(out);
  out.statement = s;
  out.depth = depth;
}

}  // namespace

void NewValuesList(Parser& p, yySymType& out, const yySymType& row) {
  LegacyDml::NewValuesList(p, out, row);
}

void AppendValuesList(Parser& p, yySymType& out, const yySymType& list, const yySymType& row) {
  LegacyDml::AppendValuesList(p, out, list, row);
}

void NewRowStmtList(Parser& p, yySymType& out, const yySymType& row) {
  LegacyDml::NewRowStmtList(p, out, row);
}

void AppendRowStmtList(Parser& p, yySymType& out, const yySymType& list, const yySymType& row) {
  LegacyDml::AppendRowStmtList(p, out, list, row);
}

void NewDefaultValue(Parser& p, yySymType& out) {
  reset(out);
  out.expr = p.GetArena().New<ast::DefaultExpr>();
}

bool NewSetItem(Parser& p, yySymType& out, const yySymType& col, const yySymType& e) {
  return LegacyDml::NewSetItem(p, out, col, e);
}

void NewSetItemList(Parser& p, yySymType& out, const yySymType& item) {
  LegacyDml::NewSetItemList(p, out, item);
}

void AppendSetItemList(Parser& p, yySymType& out, const yySymType& list, const yySymType& item) {
  LegacyDml::AppendSetItemList(p, out, list, item);
}

void NewEmptySetItemList(Parser& p, yySymType& out) {
  SetNode(out, p.GetArena().New<ast::UpdateStmt>());
}

void NewReturningFields(Parser& p, yySymType& out, const yySymType& fields) {
  auto* r = p.GetArena().New<ast::ReturningClause>();
  if (auto* l = NodeIn<ast::FieldList>(fields)) r->Fields = l->Fields;
  int d = fields.depth;
  SetNode(out, r);
  out.depth = d;
}

void NewInsertRows(Parser& p, yySymType& out, const yySymType* cols, const yySymType& rows) {
  LegacyDml::NewInsertRows(p, out, cols, rows);
  insertIn(out)->ListsPresent = true;
}

void NewInsertQuery(Parser& p, yySymType& out, const yySymType* cols, const yySymType& query) {
  LegacyDml::NewInsertQuery(p, out, cols, query);
}

bool NewInsertSubquery(Parser& p, yySymType& out, const yySymType* cols, const yySymType& sub) {
  return LegacyDml::NewInsertSubquery(p, out, cols, sub);
}

void NewInsertSet(Parser& p, yySymType& out, const yySymType& list) {
  auto* ins = p.GetArena().New<ast::InsertStmt>();
  ins->Setlist = assignmentsIn(list);
  ins->SetlistPresent = true;
  int d = list.depth;
  SetNode(out, ins);
  out.depth = d;
}

void NewEmptyColumnList(Parser& p, yySymType& out) {
  reset(out);
  out.item = common::lexer::ItemOf(p.GetArena().New<ast::RowExpr>());
}

void NewOnConflict(Parser& p, yySymType& out, const yySymType* cols, const yySymType* set) {
  auto* c = p.GetArena().New<ast::OnConflictClause>();
  if (cols != nullptr) {
    c->Columns = LegacyDml::columnsOf(p, *cols);
    c->ColumnsPresent = true;
  }
  c->Action = set != nullptr ? ast::OnConflictDoUpdate : ast::OnConflictDoNothing;
  int d = 0;
  if (set != nullptr) {
    c->SetList = assignmentsIn(*set);
    d = set->depth;
  }
  SetNode(out, c);
  out.depth = d;
}

void CompleteInsert(Parser& p, yySymType& out, const yySymType& source, const yySymType& hints,
                    const yySymType& priority, const yySymType& ignore, const yySymType& table,
                    const yySymType& partitions, const yySymType& conflict) {
  auto* ins = insertIn(source);
  ins->Priority = static_cast<common::dbbase::PriorityEnum>(NumIn(priority));
  ins->IgnoreErr = flagOf(ignore);
  ins->Table = LegacyDml::tableRefs(p, NodeIn<common::ast::TableName>(table));
  if (auto* c = NodeIn<ast::OnConflictClause>(conflict)) {
    ins->OnConflictClause = c;
  } else if (NodeIn<ast::UpdateStmt>(conflict) != nullptr) {
    ins->OnDuplicate = assignmentsIn(conflict);
    ins->OnDuplicatePresent = true;
  }
  ins->TableHints = LegacyDml::hintsOf(hints);
  ins->PartitionNames = LegacyQuery::identsIn(partitions);
  statement(out, ins, std::max(source.depth, conflict.depth));
}

void CompleteReplace(Parser& p, yySymType& out, const yySymType& source, const yySymType& priority,
                     const yySymType& table, const yySymType& partitions) {
  auto* ins = insertIn(source);
  ins->IsReplace = true;
  ins->Priority = static_cast<common::dbbase::PriorityEnum>(NumIn(priority));
  ins->Table = LegacyDml::tableRefs(p, NodeIn<common::ast::TableName>(table));
  ins->PartitionNames = LegacyQuery::identsIn(partitions);
  statement(out, ins, source.depth);
}

void NewUpdateStmt(Parser& p, yySymType& out, const yySymType& hints, const yySymType& priority,
                   const yySymType& ignore, const yySymType& refs, const yySymType& list,
                   const yySymType& where) {
  auto* u = p.GetArena().New<ast::UpdateStmt>();
  u->TableRefs = refsOver(p, NodeIn<common::ast::Node>(refs));
  u->List = assignmentsIn(list);
  u->Where = where.expr;
  u->Priority = static_cast<common::dbbase::PriorityEnum>(NumIn(priority));
  u->IgnoreErr = flagOf(ignore);
  u->TableHints = LegacyDml::hintsOf(hints);
  statement(out, u, std::max({refs.depth, list.depth, where.depth}));
}

void SetUpdateOrderLimit(yySymType& out, const yySymType& order, const yySymType& limit) {
  auto* u = common::ast::dyn_cast<ast::UpdateStmt>(out.statement);
  u->Order = NodeIn<ast::OrderByClause>(order);
  u->Limit = NodeIn<ast::Limit>(limit);
  out.depth = std::max({out.depth, order.depth, limit.depth});
}

void SetUpdateFrom(Parser& p, yySymType& out, const yySymType& from, const yySymType& returning) {
  auto* u = common::ast::dyn_cast<ast::UpdateStmt>(out.statement);
  u->From = refsOver(p, NodeIn<common::ast::Node>(from));
  u->Returning = NodeIn<ast::ReturningClause>(returning);
  out.depth = std::max({out.depth, from.depth, returning.depth});
}

void AttachDmlWith(yySymType& out, const yySymType& with, const yySymType& stmt) {
  auto* w = NodeIn<ast::WithClause>(with);
  if (auto* u = common::ast::dyn_cast<ast::UpdateStmt>(stmt.statement)) u->With = w;
  if (auto* d = common::ast::dyn_cast<ast::DeleteStmt>(stmt.statement)) d->With = w;
  statement(out, stmt.statement, std::max(with.depth, stmt.depth));
}

void NewSingleDelete(Parser& p, yySymType& out, const yySymType& hints, const yySymType& priority,
                     const yySymType& ignore, const yySymType& table, const yySymType& indexHints,
                     const yySymType& where, const yySymType& order, const yySymType& limit,
                     const yySymType& returning) {
  auto* d = p.GetArena().New<ast::DeleteStmt>();
  auto* ts = NodeIn<ast::TableSource>(table);
  auto* name = common::ast::dyn_cast<common::ast::TableName>(ts->Source);
  auto* carrier = NodeIn<common::ast::TableName>(indexHints);
  name->SetIndexHints(
      p.GetArena(), carrier ? carrier->IndexHints() : common::ast::List<common::ast::IndexHint*>{});
  d->TableRefs = refsOver(p, ts);
  d->Where = where.expr;
  d->Order = NodeIn<ast::OrderByClause>(order);
  d->Limit = NodeIn<ast::Limit>(limit);
  d->Returning = NodeIn<ast::ReturningClause>(returning);
  d->Priority = static_cast<common::dbbase::PriorityEnum>(NumIn(priority));
  d->IgnoreErr = flagOf(ignore);
  d->TableHints = LegacyDml::hintsOf(hints);
  statement(out, d, std::max({where.depth, order.depth, limit.depth, returning.depth}));
}

void NewMultiDelete(Parser& p, yySymType& out, const yySymType& hints, const yySymType& priority,
                    const yySymType& ignore, const yySymType& tables, const yySymType& refs,
                    const yySymType& where, const yySymType& returning, bool beforeFrom) {
  auto* d = p.GetArena().New<ast::DeleteStmt>();
  d->IsMultiTable = true;
  d->BeforeFrom = beforeFrom;
  d->Tables = NodeIn<ast::DeleteTableList>(tables);
  d->TableRefs = refsOver(p, NodeIn<common::ast::Node>(refs));
  d->Where = where.expr;
  d->Returning = NodeIn<ast::ReturningClause>(returning);
  d->Priority = static_cast<common::dbbase::PriorityEnum>(NumIn(priority));
  d->IgnoreErr = flagOf(ignore);
  d->TableHints = LegacyDml::hintsOf(hints);
  statement(out, d, std::max({refs.depth, where.depth, returning.depth}));
}

void NewDeleteTarget(Parser& p, yySymType& out, const yySymType* schema, const yySymType& name,
                     const yySymType& partitions, const yySymType& alias) {
  yySymType t;
  LegacyQuery::NewTableName(p, t, schema, name);
  NodeIn<common::ast::TableName>(t)->SetPartitionNames(p.GetArena(),
                                                       LegacyQuery::identsIn(partitions));
  LegacyQuery::NewTableSource(p, out, t, yySymType{}, yySymType{}, alias, yySymType{});
}

void NewDeleteTargets(Parser& p, yySymType& out, const yySymType& target) {
  auto* l = p.GetArena().New<ast::DeleteTableList>();
  l->Tables.push_back(p.GetArena(), NodeIn<ast::TableSource>(target));
  SetNode(out, l);
}

void AppendDeleteTarget(Parser& p, yySymType& out, const yySymType& list, const yySymType& target) {
  NodeIn<ast::DeleteTableList>(list)->Tables.push_back(p.GetArena(),
                                                       NodeIn<ast::TableSource>(target));
  out.item = list.item;
}

// ---- FIELDS, LINES, INTO OUTFILE, LOAD DATA ----

void NewColumnOrUserVar(Parser& p, yySymType& out, const yySymType& e, bool userVar) {
  auto* n = p.GetArena().New<ast::ColumnNameOrUserVar>();
  if (userVar) {
    n->UserVar = static_cast<ast::VariableExpr*>(e.expr);
  } else {
    n->ColumnName = static_cast<common::ast::ColumnNameExpr*>(e.expr)->Name;
  }
  common::lexer::reset(out);
  out.item = common::lexer::ItemOf(n);
}

void NewColumnOrUserVarList(Parser& p, yySymType& out, const yySymType* list,
                            const yySymType* item) {
  common::Arena& a = p.GetArena();
  auto* holder =
      list ? common::lexer::NodeIn<ast::LoadDataStmt>(*list) : a.New<ast::LoadDataStmt>();
  if (item != nullptr) {
    holder->ColumnsAndUserVars.push_back(a, common::lexer::NodeIn<ast::ColumnNameOrUserVar>(*item));
  }
  common::lexer::reset(out);
  out.item = common::lexer::ItemOf(holder);
}

void NewLoadData(Parser& p, yySymType& out, bool local, const yySymType& path, const yySymType& dup,
                 const yySymType& table, const yySymType& fields, const yySymType& lines,
                 const yySymType& ignoreLines, const yySymType& columns, const yySymType* set) {
  common::Arena& a = p.GetArena();
  auto* s = a.New<ast::LoadDataStmt>();
  s->Path = path.ident;
  s->OnDuplicate = static_cast<ast::OnDuplicateKeyHandlingType>(common::lexer::NumIn(dup));
  s->Table = common::lexer::NodeIn<common::ast::TableName>(table);
  if (auto* c = common::lexer::NodeIn<ast::LoadDataStmt>(columns)) {
    s->ColumnsAndUserVars = c->ColumnsAndUserVars;
  }
  s->IgnoreLines = common::lexer::UnsignedIn(ignoreLines);
  if (local) {
    s->IsLocal = true;
    if (s->OnDuplicate == ast::OnDuplicateKeyHandlingError) {
      s->OnDuplicate = ast::OnDuplicateKeyHandlingIgnore;
    }
  }
  s->FieldsInfo = common::lexer::NodeIn<ast::SelectIntoOption>(fields)->FieldsInfo;
  s->LinesInfo = common::lexer::NodeIn<ast::SelectIntoOption>(lines)->LinesInfo;
  if (auto* u = set ? common::lexer::NodeIn<ast::UpdateStmt>(*set) : nullptr) {
    s->ColumnAssignments = u->List;
    s->ColumnAssignmentsPresent = true;
  }
  for (ast::ColumnNameOrUserVar* e : s->ColumnsAndUserVars) {
    if (e->ColumnName != nullptr) s->Columns.push_back(a, e->ColumnName);
  }
  common::lexer::reset(out);
  out.statement = s;
}

}  // namespace quorin::mysql_parser::mysql_parser_todo_del
