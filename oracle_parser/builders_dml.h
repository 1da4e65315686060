// Builders of the DML rules (INSERT, INSERT ALL, UPDATE, DELETE, MERGE,
// ROLLBACK), of optimizer-hint comments, of the PL/SQL-side INTO and
// RETURNING lists, the VALUES rows and the SQL*Plus commands.
#pragma once

#include <cstdint>

#include "common/ast/list.h"
#include "common/ast/node.h"
#include "common/lexer/dml_builders.h"
#include "oracle_parser/ast/dml_delete.h"
#include "oracle_parser/ast/dml_insert.h"
#include "oracle_parser/ast/dml_merge.h"
#include "oracle_parser/ast/dml_select.h"
#include "oracle_parser/ast/dml_tables.h"
#include "oracle_parser/ast/dml_update.h"
#include "oracle_parser/ast/expressions.h"
#include "oracle_parser/ast/hints.h"
#include "oracle_parser/ast/plsql.h"
#include "oracle_parser/sym_type.h"

namespace quorin::common::ast {
class ColumnName;
}

namespace quorin::oracle_parser {

class Parser;
namespace ast {
class TableOptimizerHint;
}

// ---- the tree's row of the shared DML builders ----

struct OracleDmlTree {
  QUORIN_DML_TREE_ROW(ast)
  // Assignment lists travel in a bare MERGE update branch.
  using AssignmentCarrier = ast::MergeUpdateClause;
  static constexpr auto kAssignments = &ast::MergeUpdateClause::SetList;
  static constexpr bool kReturningIntoNames = false;
  // Hint comments travel in a bare INSERT ALL, in the item slot.
  using HintCarrier = ast::InsertAllStmt;
  static constexpr bool kHintsInStatement = false;
  static constexpr bool kSetItemNests = false;
  static constexpr bool kEmptyPartitionKept = true;
};

using OracleDml = common::lexer::DmlBuilders<OracleDmlTree, Parser>;
QUORIN_DML_BUILDER_NAMES(OracleDml)

// ---- optimizer hints ----

// The hints of a hint comment (none for a cell without one).
common::ast::List<ast::TableOptimizerHint*> HintsIn(const yySymType& v);
// A hint comment: every problem the hint parser reports becomes a warning.
void NewTableHints(Parser& p, yySymType& out, const yySymType& comment);
// The names of a ColumnNameList cell.
common::ast::List<common::ast::ColumnName*> ColumnNamesOf(Parser& p, const yySymType& cols);
// The hints of a comment as a select option.
void NewHintOpt(yySymType& out, const yySymType& hints);

// ---- rows and column lists ----

// ( values ): the row of the list between the parentheses.
void NewRowValue(yySymType& out, const yySymType& values);

// ---- INSERT ----

void NewInsertStmt(Parser& p, yySymType& out, const yySymType& hints, const yySymType& ignore,
                   const yySymType& table, const yySymType& partition, const yySymType& values,
                   const yySymType& returning, const yySymType& onDuplicate);

// ---- INSERT ALL ----

// False (no node) for an empty row: `VALUES ()` is no clause of INSERT ALL.
bool NewInsertIntoClause(Parser& p, yySymType& out, const yySymType* cols, const yySymType& row);
void SetIntoTable(Parser& p, yySymType& out, const yySymType& name, const yySymType& clause);
void NewIntoClauseList(Parser& p, yySymType& out, const yySymType& clause);
void AppendIntoClauseList(Parser& p, yySymType& out, const yySymType& list,
                          const yySymType& clause);
void NewInsertAllWhen(Parser& p, yySymType& out, const yySymType& cond, const yySymType& list);
void NewWhenThenList(Parser& p, yySymType& out, const yySymType& group);
void AppendWhenThenList(Parser& p, yySymType& out, const yySymType& list, const yySymType& group);
void NewInsertAllElse(Parser& p, yySymType& out, const yySymType& list);
// Either the INTO list, or the WHEN groups with their ELSE group.
void NewInsertAllStmt(Parser& p, yySymType& out, const yySymType& hints, const yySymType* intos,
                      const yySymType* whens, const yySymType* elseGroup, const yySymType& query);

// ---- assignments ----

// SET items: NewSetItem, NewSetItemOfColumns, NewSetItemList and
// AppendSetItemList of the shared DML builders (above).

// ---- UPDATE, ROLLBACK ----

void NewUpdateStmt(Parser& p, yySymType& out, const yySymType& hints, const yySymType& ignore,
                   const yySymType& refs, const yySymType& list, const yySymType& where,
                   const yySymType& returning);
void NewRollbackStmt(Parser& p, yySymType& out, const yySymType* name, bool savepoint);

// ---- PL/SQL side ----

// schema.name.column%TYPE and name%ROWTYPE.
void NewTypeAttribute(Parser& p, yySymType& out, const yySymType* schema, const yySymType& name,
                      const yySymType* column, bool rowType);

// ---- SQL*Plus ----

// SET DEFINE / SET SERVEROUTPUT ON or OFF.
void NewSqlPlusSwitch(Parser& p, yySymType& out, int64_t type, const yySymType& on);
// SPOOL 'file': the literal quoted again, its single quotes doubled.
void NewSpoolLiteral(Parser& p, yySymType& out, const yySymType& lit);
// SPOOL name, or SPOOL OFF written without double quotes.
void NewSpoolName(Parser& p, yySymType& out, const yySymType& name);
// SPOOL name.suffix; literal: the suffix is a string literal.
void NewSpoolSuffixed(Parser& p, yySymType& out, const yySymType& name, const yySymType& suffix,
                      bool literal);

}  // namespace quorin::oracle_parser

extern template struct quorin::common::lexer::DmlBuilders<quorin::oracle_parser::OracleDmlTree,
                                                          quorin::oracle_parser::Parser>;
