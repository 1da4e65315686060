// Builders of the DDL rules the Oracle grammar does not share with the MySQL
// grammar (those are Ddl and Partitions, over the shared templates): the
// constraint states, key constraints, CREATE TABLE, the ALTER TABLE column,
// partition and rename specs, and DROP TABLE.
#pragma once

#include <string_view>

#include "common/lexer/ddl_actions.h"
#include "common/lexer/partition_actions.h"
#include "oracle_parser/ast/ddl_alter_table.h"
#include "oracle_parser/ast/ddl_comments.h"
#include "oracle_parser/ast/ddl_create_table.h"
#include "oracle_parser/ast/ddl_objects.h"
#include "oracle_parser/ast/ddl_view_sequence.h"
#include "oracle_parser/ast/dml_tables.h"
#include "oracle_parser/ast/expressions.h"
#include "oracle_parser/ast/functions.h"
#include "oracle_parser/ast/partition.h"
#include "oracle_parser/sym_type.h"

namespace quorin::oracle_parser {

class Parser;

// The tree's row for the shared schema builders.
struct DdlTraits : ast::DdlShapeTypes {
  QUORIN_DDL_ACTION_TYPES()
  static common::ast::List<ast::TableOptimizerHint*> HintsIn(const yySymType& v);
  // A USING INDEX name cell names an index when its text is not empty.
  static bool IndexNameWritten(const yySymType& v) { return !v.ident.empty(); }
};
using Ddl = common::lexer::DdlActions<DdlTraits, Parser>;
using Partitions = common::lexer::PartitionActions<DdlTraits, Parser>;
using common::lexer::IndexOptionPart;

// ---- index options and constraint state ----

// The state list's option with one more state merged in.
void AppendConstraintState(Parser& p, yySymType& out, const yySymType& list,
                           const yySymType& state);
// NOVALIDATE: its state only for the OceanBase Oracle target.
void NovalidateState(yySymType& out);
// ENABLE, DISABLE or NOVALIDATE after a column option: the state of that option.
void NewColumnState(Parser& p, yySymType& out, const yySymType& state);
// The collation's own name; false (recorded) for an unknown one.
bool CollationNameOf(Parser& p, yySymType& out, const yySymType& name);

// ---- constraints and references ----

void NewConstraint(Parser& p, yySymType& out, ast::ConstraintType tp, const yySymType* ifNotExists,
                   const yySymType* name, const yySymType& keys, const yySymType& options);
void SetConstraintRefer(yySymType& out, const yySymType& refer);
// The ON DELETE and ON UPDATE pair; an action not written has no option.
void NewReferActions(Parser& p, yySymType& out, const yySymType* onDelete,
                     const yySymType* onUpdate);

// ---- CREATE TABLE ----

void NewUnionOption(Parser& p, yySymType& out, const yySymType& tables);
void NewCreateTableStmt(Parser& p, yySymType& out, const yySymType& hints, const yySymType& temp,
                        const yySymType& ifNotExists, const yySymType& table,
                        const yySymType& elements, const yySymType& onCommit,
                        const yySymType& options, const yySymType& partition,
                        const yySymType& select);

// ---- partitioning ----

// PARTITIONS n or SUBPARTITIONS n: false (recorded) for 0.
bool PartitionCount(Parser& p, yySymType& out, const yySymType& num, std::string_view what);
void NewSubPartition(Parser& p, yySymType& out, const yySymType& name, const yySymType& options);

// ---- ALTER TABLE ----

void NewAddColumnSpec(Parser& p, yySymType& out, const yySymType& ifNotExists,
                      const yySymType& col);
void NewChangeColumnSpec(Parser& p, yySymType& out, const yySymType& ifExists,
                         const yySymType& name, const yySymType& col);
void NewModifyColumnSpec(Parser& p, yySymType& out, const yySymType& col);
// ADD (...) or MODIFY (...): the columns and constraints of the list.
void NewElementsSpec(Parser& p, yySymType& out, ast::AlterTableType tp, const yySymType& elements,
                     bool position);
void NewAddPartitionSpec(Parser& p, yySymType& out, const yySymType& defs);
// names: the partitions (or ALL); updateIndex: UPDATE INDEXES, when the form
// takes it.
void NewPartitionNamesSpec(Parser& p, yySymType& out, ast::AlterTableType tp,
                           const yySymType* names, const yySymType* updateIndex);
void NewExchangeSpec(Parser& p, yySymType& out, const yySymType& name, const yySymType& table,
                     const yySymType& withValidation);
void NewRenameSpec(Parser& p, yySymType& out, ast::AlterTableType tp, const yySymType& from,
                   const yySymType& to);
void NewPartitionNameList(Parser& p, yySymType& out, const yySymType& name);
void AppendPartitionName(Parser& p, yySymType& out, const yySymType& list, const yySymType& name);

// ---- DROP ----

// hints: null for DROP VIEW, which takes none.
void NewDropTableStmt(Parser& p, yySymType& out, const yySymType* hints, const yySymType& ifExists,
                      const yySymType& table, bool view, const yySymType& cascade,
                      const yySymType& purge);

}  // namespace quorin::oracle_parser
