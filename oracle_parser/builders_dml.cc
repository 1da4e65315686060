#include "oracle_parser/builders_dml.h"

#include <algorithm>
#include <string>
#include <utility>

#include "common/ast/column.h"
#include "common/ast/table.h"
#include "common/ast/trees.h"
#include "common/dbbase/type.h"
#include "common/textutil/utf8.h"
#include "common/types/field_type.h"
#include "oracle_parser/ast/dml_delete.h"
#include "oracle_parser/ast/dml_insert.h"
#include "oracle_parser/ast/dml_merge.h"
#include "oracle_parser/ast/dml_select.h"
#include "oracle_parser/ast/dml_tables.h"
#include "oracle_parser/ast/dml_update.h"
#include "oracle_parser/ast/expressions.h"
#include "oracle_parser/ast/functions.h"
#include "oracle_parser/ast/hints.h"
#include "oracle_parser/ast/plsql.h"
#include "oracle_parser/ast/utility_stmts.h"
#include "oracle_parser/cells.h"
#include "oracle_parser/helpers.h"
#include "oracle_parser/parser.h"

namespace quorin::oracle_parser {

using core::dyn_cast;
using core::ExprNode;

namespace {

using HintCarrier = OracleDmlTree::HintCarrier;

void setDmlStatement(yySymType& out, core::StmtNode* s) {
  reset(out);
  out.statement = s;
}

}  // namespace

// ---- optimizer hints ----

core::List<ast::TableOptimizerHint*> HintsIn(const yySymType& v) { return OracleDml::hintsOf(v); }

void NewTableHints(Parser& p, yySymType& out, const yySymType& comment) {
  hintParser::Result r = parseHint(p, comment.ident);
  // A bad hint never fails its statement: every diagnostic becomes a warning.
  for (const quorin::Error& e : r.errs) {
    p.Lexer().AppendError(e);
    lastErrorAsWarn(p);
  }
  reset(out);
  auto* c = p.GetArena().New<HintCarrier>();
  c->TableHints = r.hints;
  out.item = ItemOf(c);
}

core::List<core::ColumnName*> ColumnNamesOf(Parser& p, const yySymType& cols) {
  return OracleDml::columnsOf(p, cols);
}

void NewHintOpt(yySymType& out, const yySymType& hints) {
  auto* c = NodeIn<HintCarrier>(hints);
  reset(out);
  out.item = int64_t{0};
  out.statement = c;
}

// ---- rows ----

void NewRowValue(yySymType& out, const yySymType& values) {
  out.item = values.item;
  out.expr = nullptr;
  out.depth = values.depth;
}

// ---- INSERT ----

void NewInsertStmt(Parser& p, yySymType& out, const yySymType& hints, const yySymType& ignore,
                   const yySymType& table, const yySymType& partition, const yySymType& values,
                   const yySymType& returning, const yySymType& onDuplicate) {
  auto* s = NodeIn<ast::InsertStmt>(values);
  s->IgnoreErr = flagOf(ignore);
  s->Table = OracleDml::tableRefs(p, NodeIn<core::TableName>(table));
  s->TableHints = OracleDml::hintsOf(hints);
  if (auto* list = NodeIn<ast::MergeUpdateClause>(onDuplicate)) s->OnDuplicate = list->SetList;
  if (flagOf(partition)) {
    s->Partition = p.GetArena().New<ast::Partition>();
    s->Partition->PartitionName =
        common::CIStrProIn(p.GetArena(), partition.ident, partition.doubleQuoted);
  }
  s->Returning = NodeIn<ast::ReturningClause>(returning);
  // The table alias is accepted and not kept.
  setDmlStatement(out, s);
}

// ---- INSERT ALL ----

bool NewInsertIntoClause(Parser& p, yySymType& out, const yySymType* cols, const yySymType& row) {
  // A clause of INSERT ALL names its row; an empty VALUES () would print as
  // a clause without one, which reads the subquery's columns instead.
  auto lists = OracleDml::rowOf(row);
  if (lists.empty()) return false;
  auto* c = p.GetArena().New<ast::InsertIntoClause>();
  if (cols != nullptr) {
    c->Columns = OracleDml::columnsOf(p, *cols);
    c->ColumnsPresent = true;
  }
  c->Lists = lists;
  reset(out);
  out.item = ItemOf(c);
  return true;
}

void SetIntoTable(Parser& p, yySymType& out, const yySymType& name, const yySymType& clause) {
  auto* c = NodeIn<ast::InsertIntoClause>(clause);
  c->Table = OracleDml::tableRefs(p, NodeIn<core::TableName>(name));
  reset(out);
  out.item = ItemOf(c);
}

void NewIntoClauseList(Parser& p, yySymType& out, const yySymType& clause) {
  // The clauses of one branch, carried in a bare ELSE branch.
  auto* carrier = p.GetArena().New<ast::InsertAllElseClause>();
  carrier->InsertIntoClauseList.push_back(p.GetArena(), NodeIn<ast::InsertIntoClause>(clause));
  reset(out);
  out.item = ItemOf(carrier);
}

void AppendIntoClauseList(Parser& p, yySymType& out, const yySymType& list,
                          const yySymType& clause) {
  NodeIn<ast::InsertAllElseClause>(list)->InsertIntoClauseList.push_back(
      p.GetArena(), NodeIn<ast::InsertIntoClause>(clause));
  out.item = list.item;
}

void NewInsertAllWhen(Parser& p, yySymType& out, const yySymType& cond, const yySymType& list) {
  auto* w = p.GetArena().New<ast::InsertAllWhenThenClause>();
  w->Expr = cond.expr;
  w->InsertIntoClauseList = NodeIn<ast::InsertAllElseClause>(list)->InsertIntoClauseList;
  reset(out);
  out.item = ItemOf(w);
}

void NewWhenThenList(Parser& p, yySymType& out, const yySymType& group) {
  // The WHEN groups, carried in a bare INSERT ALL node.
  auto* carrier = p.GetArena().New<ast::InsertAllStmt>();
  carrier->InsertAllWhenThenList.push_back(p.GetArena(),
                                           NodeIn<ast::InsertAllWhenThenClause>(group));
  reset(out);
  out.item = ItemOf(carrier);
}

void AppendWhenThenList(Parser& p, yySymType& out, const yySymType& list, const yySymType& group) {
  NodeIn<ast::InsertAllStmt>(list)->InsertAllWhenThenList.push_back(
      p.GetArena(), NodeIn<ast::InsertAllWhenThenClause>(group));
  out.item = list.item;
}

void NewInsertAllElse(Parser& p, yySymType& out, const yySymType& list) {
  auto* e = p.GetArena().New<ast::InsertAllElseClause>();
  e->InsertIntoClauseList = NodeIn<ast::InsertAllElseClause>(list)->InsertIntoClauseList;
  reset(out);
  out.item = ItemOf(e);
}

void NewInsertAllStmt(Parser& p, yySymType& out, const yySymType& hints, const yySymType* intos,
                      const yySymType* whens, const yySymType* elseGroup, const yySymType& query) {
  auto* s = p.GetArena().New<ast::InsertAllStmt>();
  s->TableHints = OracleDml::hintsOf(hints);
  if (intos != nullptr) {
    s->InsertIntoClauseList = NodeIn<ast::InsertAllElseClause>(*intos)->InsertIntoClauseList;
  }
  if (whens != nullptr) {
    s->InsertAllWhenThenList = NodeIn<ast::InsertAllStmt>(*whens)->InsertAllWhenThenList;
  }
  if (elseGroup != nullptr) s->InsertAllElse = NodeIn<ast::InsertAllElseClause>(*elseGroup);
  s->Select = query.statement;
  setDmlStatement(out, s);
}

// ---- assignments ----

// SET items are built by the shared DML builders (OracleDml).

// ---- UPDATE, ROLLBACK ----

void NewUpdateStmt(Parser& p, yySymType& out, const yySymType& hints, const yySymType& ignore,
                   const yySymType& refs, const yySymType& list, const yySymType& where,
                   const yySymType& returning) {
  auto* s = p.GetArena().New<ast::UpdateStmt>();
  s->TableRefs = OracleDml::refsOver(p, NodeIn<ast::Join>(refs));
  s->List = NodeIn<ast::MergeUpdateClause>(list)->SetList;
  s->IgnoreErr = flagOf(ignore);
  s->TableHints = OracleDml::hintsOf(hints);
  s->Where = where.expr;
  s->Returning = NodeIn<ast::ReturningClause>(returning);
  setDmlStatement(out, s);
}

void NewRollbackStmt(Parser& p, yySymType& out, const yySymType* name, bool savepoint) {
  auto* s = p.GetArena().New<ast::RollbackStmt>();
  if (name != nullptr) s->SavepointName = p.GetArena().CopyText(name->ident);
  s->HasSavePoint = savepoint;
  setDmlStatement(out, s);
}

// ---- PL/SQL side ----

void NewTypeAttribute(Parser& p, yySymType& out, const yySymType* schema, const yySymType& name,
                      const yySymType* column, bool rowType) {
  common::Arena& a = p.GetArena();
  auto* ft = a.New<common::types::FieldType>(rowType ? common::dbbase::TypeRowTypeAttribute
                                                     : common::dbbase::TypeAttribute);
  auto* o = a.New<common::types::ObjectName>();
  if (schema != nullptr) o->Schema = common::CIStrProIn(a, schema->ident, schema->doubleQuoted);
  o->Name = common::CIStrProIn(a, name.ident, name.doubleQuoted);
  if (column != nullptr) {
    o->ColumnName = common::CIStrProIn(a, column->ident, column->doubleQuoted);
  }
  ft->SetObjectName(o);
  reset(out);
  out.fieldType = ft;
}

// ---- SQL*Plus ----

namespace {

ast::SqlPlusStatement* newSqlPlus(Parser& p, int64_t type, bool on) {
  auto* s = p.GetArena().New<ast::SqlPlusStatement>();
  s->SqlPlusType = static_cast<ast::SqlPlusType>(type);
  s->OnOff = on;
  return s;
}

// 'text' with every single quote inside doubled, so it reads back as text.
common::CIStrPro quotedLiteral(Parser& p, std::string_view text) {
  std::string q = "'";
  for (char c : text) {
    q.push_back(c);
    if (c == '\'') q.push_back('\'');
  }
  q.push_back('\'');
  return common::CIStrProIn(p.GetArena(), p.GetArena().CopyText(q), false);
}

}  // namespace

void NewSqlPlusSwitch(Parser& p, yySymType& out, int64_t type, const yySymType& on) {
  setDmlStatement(out, newSqlPlus(p, type, flagOf(on)));
}

void NewSpoolLiteral(Parser& p, yySymType& out, const yySymType& lit) {
  ast::SqlPlusStatement* s = newSqlPlus(p, ast::SqlPlusTypeSpool, true);
  s->SpoolFileName = quotedLiteral(p, lit.ident);
  setDmlStatement(out, s);
}

void NewSpoolName(Parser& p, yySymType& out, const yySymType& name) {
  bool off = !name.doubleQuoted && common::textutil::EqualFoldASCII(name.ident, "OFF");
  ast::SqlPlusStatement* s = newSqlPlus(p, ast::SqlPlusTypeSpool, !off);
  if (!off) s->SpoolFileName = common::CIStrProIn(p.GetArena(), name.ident, name.doubleQuoted);
  setDmlStatement(out, s);
}

void NewSpoolSuffixed(Parser& p, yySymType& out, const yySymType& name, const yySymType& suffix,
                      bool literal) {
  ast::SqlPlusStatement* s = newSqlPlus(p, ast::SqlPlusTypeSpool, true);
  s->SpoolFileName = common::CIStrProIn(p.GetArena(), name.ident, false);
  s->SpoolFileSuffix = literal
                           ? quotedLiteral(p, suffix.ident)
                           : common::CIStrProIn(p.GetArena(), suffix.ident, suffix.doubleQuoted);
  setDmlStatement(out, s);
}

}  // namespace quorin::oracle_parser

template struct quorin::common::lexer::DmlBuilders<quorin::oracle_parser::OracleDmlTree,
                                                   quorin::oracle_parser::Parser>;
