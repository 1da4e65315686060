// Builders of the data-change rules: INSERT and REPLACE, UPDATE, DELETE,
// MERGE, assignments, RETURNING, VALUES rows and USE. Each takes the result
// cell and the right-side cells it needs; one returning bool has recorded
// its error when it answers false (the action then aborts).
#pragma once

#include "common/lexer/dml_builders.h"
#include "common/lexer/sym_type.h"
#include "mysql_parser/oracle_parser/ast/dml_insert.h"
#include "mysql_parser/oracle_parser/ast/dml_merge.h"
#include "mysql_parser/oracle_parser/ast/dml_select.h"
#include "mysql_parser/oracle_parser/ast/dml_tables.h"
#include "mysql_parser/oracle_parser/ast/dml_update.h"
#include "mysql_parser/oracle_parser/ast/expressions.h"
#include "mysql_parser/oracle_parser/ast/plsql.h"

namespace quorin::mysql_parser::oracle_parser {

class Parser;
using common::lexer::yySymType;

// ---- the tree's row of the shared DML builders ----

struct MysqlDmlTree {
  QUORIN_DML_TREE_ROW(ast)
  // Assignment lists travel in a bare UPDATE.
  using AssignmentCarrier = ast::UpdateStmt;
  static constexpr auto kAssignments = &ast::UpdateStmt::List;
  // RETURNING ... INTO an identifier list.
  static constexpr bool kReturningIntoNames = true;
  // Hint comments travel in a bare query block, in the statement slot.
  using HintCarrier = ast::SelectStmt;
  static constexpr bool kHintsInStatement = true;
  static constexpr bool kSetItemNests = true;
  static constexpr bool kEmptyPartitionKept = false;
};

using MysqlDml = common::lexer::DmlBuilders<MysqlDmlTree, Parser>;
QUORIN_DML_BUILDER_NAMES(MysqlDml)

// Appends the statement, and after an INSERT its LAST_INSERT_ID query.
void AppendStatementWithFollowUp(Parser& p, const yySymType& stmt);

// ---- assignments ----

// DEFAULT as a value: a default without a column.
void NewDefaultValue(Parser& p, yySymType& out);

// ---- INSERT and REPLACE ----

// INSERT: the source node completed with the table and the options, and the
// LAST_INSERT_ID query when the global configuration asks for it.
void CompleteInsert(Parser& p, yySymType& out, const yySymType& values, const yySymType& hints,
                    const yySymType& ignore, const yySymType& table, const yySymType& partition,
                    const yySymType& onDuplicate);
// partitions: the PARTITION (...) list, kept as the table name's
// PartitionNames, or empty.
void CompleteReplace(Parser& p, yySymType& out, const yySymType& values, const yySymType& priority,
                     const yySymType& table, const yySymType& partitions);
// Plain names (their quote flags dropped).
void NewPlainNameList(Parser& p, yySymType& out, const yySymType& ident);
void AppendPlainNameList(Parser& p, yySymType& out, const yySymType& list, const yySymType& ident);

// ---- UPDATE, DELETE and RETURNING ----

// The WITH clause in front of an UPDATE or DELETE.
void AttachDmlWith(yySymType& out, const yySymType& with, const yySymType& stmt);
// UPDATE over one table reference (used as it is when it is a join).
void NewSingleUpdate(Parser& p, yySymType& out, const yySymType& hints, const yySymType& ignore,
                     const yySymType& ref, const yySymType& assigns, const yySymType& where);
void NewMultiUpdate(Parser& p, yySymType& out, const yySymType& hints, const yySymType& ignore,
                    const yySymType& refs, const yySymType& assigns, const yySymType& where);
void SetUpdateOrderLimit(yySymType& out, const yySymType& orderBy, const yySymType& limit);
void SetUpdateFrom(Parser& p, yySymType& out, const yySymType& refs, const yySymType& returning);
void SetDeleteOrderLimit(yySymType& out, const yySymType& orderBy, const yySymType& limit);
// DELETE FROM table USING references: the multi-table form; false (a
// syntax error) with a partition.
bool NewDeleteUsing(Parser& p, yySymType& out, const yySymType& hints, const yySymType& table,
                    const yySymType& partition, const yySymType& alias, const yySymType& refs,
                    const yySymType& where, const yySymType& returning);
// DELETE IGNORE: options is the cell of the words after DELETE.
void SetDeleteIgnore(yySymType& out, const yySymType& options);
// A table name of a multi-table DELETE, marked when ".*" follows it.
void NewWildTableName(Parser& p, yySymType& out, const yySymType* schema, const yySymType& name,
                      const yySymType& wild);

// ---- USE, VALUES rows and INTO lists ----

void NewUseStmt(Parser& p, yySymType& out, const yySymType& db);
// ROW (values).
void NewRowStmt(Parser& p, yySymType& out, const yySymType& row);

}  // namespace quorin::mysql_parser::oracle_parser

extern template struct quorin::common::lexer::DmlBuilders<
    quorin::mysql_parser::oracle_parser::MysqlDmlTree, quorin::mysql_parser::oracle_parser::Parser>;
