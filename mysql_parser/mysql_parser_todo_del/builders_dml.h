// Builders of the INSERT, REPLACE, UPDATE and DELETE rules of the legacy
// grammar. Each takes the result cell and the right-side cells it needs; one
// returning bool has recorded its error when it answers false.
#pragma once

#include "common/lexer/dml_builders.h"
#include "common/lexer/outfile_builders.h"
#include "common/lexer/sym_type.h"
#include "mysql_parser/mysql_parser_todo_del/ast/dml.h"
#include "mysql_parser/mysql_parser_todo_del/ast/dml_select.h"
#include "mysql_parser/mysql_parser_todo_del/ast/load_data.h"
#include "mysql_parser/mysql_parser_todo_del/ast/merge.h"
#include "mysql_parser/mysql_parser_todo_del/builders_query.h"

namespace quorin::mysql_parser::mysql_parser_todo_del {

// The node types the shared DML builders name: the output tree's; its
// DELETE has no partition node (the grammar names partitions on the table).
namespace dml_nodes {
using namespace ast;  // NOLINT(google-build-using-namespace)
using Partition = ast::QueryShapeTypes::Partition;
}  // namespace dml_nodes

// ---- the tree's row of the shared DML builders ----

struct LegacyDmlTree {
  QUORIN_DML_TREE_ROW(dml_nodes)
  // Assignment lists travel in a bare UPDATE.
  using AssignmentCarrier = ast::UpdateStmt;
  static constexpr auto kAssignments = &ast::UpdateStmt::List;
  static constexpr bool kReturningIntoNames = false;
  // Hint comments travel in a bare query block, in the statement slot.
  using HintCarrier = ast::SelectStmt;
  static constexpr bool kHintsInStatement = true;
  static constexpr bool kSetItemNests = true;
  static constexpr bool kEmptyPartitionKept = false;
};

using LegacyDml = common::lexer::DmlBuilders<LegacyDmlTree, Parser>;

// ---- rows, assignments and RETURNING ----

void NewValuesList(Parser& p, yySymType& out, const yySymType& row);
// ROW(...) rows of a VALUES query.
void NewRowStmtList(Parser& p, yySymType& out, const yySymType& row);
void AppendRowStmtList(Parser& p, yySymType& out, const yySymType& list, const yySymType& row);
void AppendValuesList(Parser& p, yySymType& out, const yySymType& list, const yySymType& row);
// DEFAULT as a value: a default without a column.
void NewDefaultValue(Parser& p, yySymType& out);
bool NewSetItem(Parser& p, yySymType& out, const yySymType& col, const yySymType& e);
void NewSetItemList(Parser& p, yySymType& out, const yySymType& item);
void AppendSetItemList(Parser& p, yySymType& out, const yySymType& list, const yySymType& item);
// An empty present assignment list.
void NewEmptySetItemList(Parser& p, yySymType& out);
// RETURNING fields.
void NewReturningFields(Parser& p, yySymType& out, const yySymType& fields);

// ---- INSERT and REPLACE ----

// The sources: VALUES rows, a query, a parenthesised query (false for a
// DELETE, which has no rows to insert) and SET assignments; cols is the
// parenthesised column list when written.
void NewInsertRows(Parser& p, yySymType& out, const yySymType* cols, const yySymType& rows);
void NewInsertQuery(Parser& p, yySymType& out, const yySymType* cols, const yySymType& query);
bool NewInsertSubquery(Parser& p, yySymType& out, const yySymType* cols, const yySymType& sub);
void NewInsertSet(Parser& p, yySymType& out, const yySymType& list);
// An empty present column list.
void NewEmptyColumnList(Parser& p, yySymType& out);
// ON CONFLICT [(cols)] DO UPDATE SET list / DO NOTHING.
void NewOnConflict(Parser& p, yySymType& out, const yySymType* cols, const yySymType* set);
// The source node completed as the statement; conflict is either the
// duplicate-key list or the ON CONFLICT clause (or nothing).
void CompleteInsert(Parser& p, yySymType& out, const yySymType& source, const yySymType& hints,
                    const yySymType& priority, const yySymType& ignore, const yySymType& table,
                    const yySymType& partitions, const yySymType& conflict);
void CompleteReplace(Parser& p, yySymType& out, const yySymType& source, const yySymType& priority,
                     const yySymType& table, const yySymType& partitions);

// ---- UPDATE and DELETE ----

void NewUpdateStmt(Parser& p, yySymType& out, const yySymType& hints, const yySymType& priority,
                   const yySymType& ignore, const yySymType& refs, const yySymType& list,
                   const yySymType& where);
void SetUpdateOrderLimit(yySymType& out, const yySymType& order, const yySymType& limit);
void SetUpdateFrom(Parser& p, yySymType& out, const yySymType& from, const yySymType& returning);
// The statement in out takes the WITH clause.
void AttachDmlWith(yySymType& out, const yySymType& with, const yySymType& stmt);

// DELETE FROM one table.
void NewSingleDelete(Parser& p, yySymType& out, const yySymType& hints, const yySymType& priority,
                     const yySymType& ignore, const yySymType& table, const yySymType& indexHints,
                     const yySymType& where, const yySymType& order, const yySymType& limit,
                     const yySymType& returning);
// DELETE tables FROM refs (beforeFrom) or DELETE FROM tables USING refs.
void NewMultiDelete(Parser& p, yySymType& out, const yySymType& hints, const yySymType& priority,
                    const yySymType& ignore, const yySymType& tables, const yySymType& refs,
                    const yySymType& where, const yySymType& returning, bool beforeFrom);
// A DELETE target: schema.name with its partitions and alias.
void NewDeleteTarget(Parser& p, yySymType& out, const yySymType* schema, const yySymType& name,
                     const yySymType& partitions, const yySymType& alias);
void NewDeleteTargets(Parser& p, yySymType& out, const yySymType& target);
void AppendDeleteTarget(Parser& p, yySymType& out, const yySymType& list, const yySymType& target);

// ---- FIELDS, LINES, INTO OUTFILE, LOAD DATA ----

struct LegacyOutfileTree {
  using SelectIntoOption = ast::SelectIntoOption;
  using FieldsClause = ast::FieldsClause;
  using LinesClause = ast::LinesClause;
  static constexpr auto kOutfile = ast::SelectIntoOutfile;
};

using LegacyOutfile = common::lexer::OutfileBuilders<LegacyOutfileTree, Parser>;
QUORIN_OUTFILE_BUILDER_NAMES(LegacyOutfile)
// A LOAD DATA column entry: a column or a user variable.
void NewColumnOrUserVar(Parser& p, yySymType& out, const yySymType& e, bool userVar);
// The entries ride in a LOAD DATA statement; list is null for the first,
// item null for an empty list.
void NewColumnOrUserVarList(Parser& p, yySymType& out, const yySymType* list,
                            const yySymType* item);
void NewLoadData(Parser& p, yySymType& out, bool local, const yySymType& path, const yySymType& dup,
                 const yySymType& table, const yySymType& fields, const yySymType& lines,
                 const yySymType& ignoreLines, const yySymType& columns, const yySymType* set);

}  // namespace quorin::mysql_parser::mysql_parser_todo_del
