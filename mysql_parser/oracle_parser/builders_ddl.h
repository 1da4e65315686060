// Builders of the schema rules the MySQL grammar does not share with the
// Oracle grammar (those are Ddl and Partitions, over the shared templates):
// index names and keys, references, CREATE TABLE, the ALTER TABLE column,
// partition and rename specs, DROP, CREATE DATABASE and OPTIMIZE TABLE. Each
// takes the result cell and the right-side cells it needs; one returning bool
// has recorded its error when it answers false (the action then aborts).
#pragma once

#include <string_view>

#include "common/lexer/ddl_actions.h"
#include "common/lexer/partition_actions.h"
#include "common/lexer/sym_type.h"
#include "mysql_parser/oracle_parser/ast/ddl_alter_table.h"
#include "mysql_parser/oracle_parser/ast/ddl_columns.h"
#include "mysql_parser/oracle_parser/ast/ddl_constraints.h"
#include "mysql_parser/oracle_parser/ast/ddl_create_table.h"
#include "mysql_parser/oracle_parser/ast/ddl_database.h"
#include "mysql_parser/oracle_parser/ast/ddl_index.h"
#include "mysql_parser/oracle_parser/ast/ddl_misc.h"
#include "mysql_parser/oracle_parser/ast/ddl_view_trigger.h"
#include "mysql_parser/oracle_parser/ast/dml_tables.h"
#include "mysql_parser/oracle_parser/ast/expressions.h"
#include "mysql_parser/oracle_parser/ast/functions.h"
#include "mysql_parser/oracle_parser/ast/partition.h"
#include "mysql_parser/oracle_parser/ast/table_options.h"

namespace quorin::mysql_parser::oracle_parser {

class Parser;
using common::lexer::yySymType;

// The tree's row for the shared schema builders.
struct DdlTraits : ast::DdlShapeTypes {
  QUORIN_DDL_ACTION_TYPES()
  static common::ast::List<ast::TableOptimizerHint*> HintsIn(const yySymType& v);
  // A USING INDEX name cell is flagged when a name is written.
  static bool IndexNameWritten(const yySymType& v) { return common::lexer::flagOf(v); }
};
using Ddl = common::lexer::DdlActions<DdlTraits, Parser>;
using common::lexer::IndexOptionPart;

// ---- index options ----

// The name with the type USING gives, when written.
void SetIndexNameType(Parser& p, yySymType& out, const yySymType& name, const yySymType* type);
// USING INDEX name (name is null when none is written).
void NewIndexNameOpt(Parser& p, yySymType& out, const yySymType* name);

// ---- constraints and references ----

// CONSTRAINT name: the name, flagged as written.
void NewConstraintName(yySymType& out, const yySymType& name);

// A key constraint; nameType is the IndexNameAndTypeOpt cell (null for a
// primary key); withType: USING sets the option's index type.
void NewKeyConstraint(Parser& p, yySymType& out, ast::ConstraintType tp,
                      const yySymType* ifNotExists, const yySymType* nameType,
                      const yySymType& keys, const yySymType& options, bool withType);
void NewForeignKey(Parser& p, yySymType& out, const yySymType& keys, const yySymType& refer,
                   const yySymType& options);
// ENABLE or DISABLE after a check: an index option with that state.
void NewStateOption(Parser& p, yySymType& out, const yySymType& state);
// ON DELETE (onDelete) or ON UPDATE with its rule.
void NewReferAction(Parser& p, yySymType& out, bool onDelete, const yySymType& opt);
// The pair; a missing action is an option without a rule.
void NewReferActions(Parser& p, yySymType& out, const yySymType* onDelete,
                     const yySymType* onUpdate);

// ---- CREATE TABLE ----

void CompleteCreateTable(Parser& p, yySymType& out, const yySymType& hints, const yySymType& temp,
                         const yySymType& ifNotExists, const yySymType& table,
                         const yySymType& elems, const yySymType& onCommit,
                         const yySymType& options, const yySymType& partition,
                         const yySymType& duplicate, const yySymType& select);
void NewCreateTableLike(Parser& p, yySymType& out, const yySymType& temp,
                        const yySymType& ifNotExists, const yySymType& table,
                        const yySymType& like);

// ---- table options ----

// ENCRYPTION 'Y' or 'N'; Y warns, anything else fails.
bool EncryptionOf(Parser& p, yySymType& out, const yySymType& str);

// ---- ALTER TABLE and RENAME ----

// ADD [COLUMN]: the position is kept for the targets that take it.
void NewAddColumnSpec(Parser& p, yySymType& out, const yySymType& ifNotExists, const yySymType& col,
                      const yySymType& position);
// CHANGE (old given) or MODIFY of one column, with its position.
void NewColumnSpec(Parser& p, yySymType& out, ast::AlterTableType tp, const yySymType& ifExists,
                   const yySymType* old, const yySymType& col, const yySymType& position);
// ADD or MODIFY (elements): ifNotExists for ADD; MODIFY gets an empty position.
void NewElementsSpec(Parser& p, yySymType& out, ast::AlterTableType tp,
                     const yySymType* ifNotExists, const yySymType& elems);
void NewAddPartitionSpec(Parser& p, yySymType& out, const yySymType& defs);
// names: the partition names, or no value for ALL; updateIndex: UPDATE
// INDEXES, for TRUNCATE.
void NewPartitionNamesSpec(Parser& p, yySymType& out, ast::AlterTableType tp,
                           const yySymType& names, const yySymType* updateIndex);
void NewExchangeSpec(Parser& p, yySymType& out, const yySymType& name, const yySymType& table,
                     const yySymType& validation);
// RENAME COLUMN or CONSTRAINT a TO b.
void NewRenameSpec(Parser& p, yySymType& out, ast::AlterTableType tp, const yySymType& from,
                   const yySymType& to);
void NewRenameIndexSpec(Parser& p, yySymType& out, const yySymType& ifExists, const yySymType& from,
                        const yySymType& to);
// CONVERT TO CHARACTER SET cs [COLLATE co].
void NewConvertToSpec(Parser& p, yySymType& out, const yySymType& charset,
                      const yySymType& collate);
// FIRST, AFTER col (col given) or none.
void NewColumnPosition(Parser& p, yySymType& out, ast::ColumnPositionType tp, const yySymType* col);
void NewRenameTableStmt(Parser& p, yySymType& out, const yySymType& hints, const yySymType& from,
                        const yySymType& to);

// ---- DROP, CREATE DATABASE and OPTIMIZE TABLE ----

void NewDropDatabaseStmt(Parser& p, yySymType& out, bool isSchema, const yySymType& ifExists,
                         const yySymType& name);
// DROP INDEX [schema.]name [ON table].
void NewDropIndexStmt(Parser& p, yySymType& out, const yySymType& hints, const yySymType* schema,
                      const yySymType& name, bool ifExists, const yySymType* table);
void NewDropTableStmt(Parser& p, yySymType& out, const yySymType& hints, const yySymType& ifExists,
                      const yySymType& tables, const yySymType& cascade, const yySymType& purge);
void NewDropViewStmt(Parser& p, yySymType& out, const yySymType& views, const yySymType& cascade);
void NewCreateDatabaseStmt(Parser& p, yySymType& out, const yySymType& orReplace, bool isSchema,
                           const yySymType& ifNotExists, const yySymType& name,
                           const yySymType& options);
void NewDatabaseOption(Parser& p, yySymType& out, ast::DatabaseOptionType tp,
                       const yySymType& value);
// A list with first, or an empty list when first is null.
void NewDatabaseOptionList(Parser& p, yySymType& out, const yySymType* first);
void AppendDatabaseOption(Parser& p, yySymType& out, const yySymType& list, const yySymType& opt);
void NewOptimizeTableStmt(Parser& p, yySymType& out, const yySymType& tables);

// ---- partitioning ----

using Partitions = common::lexer::PartitionActions<DdlTraits, Parser>;

// PARTITIONS or SUBPARTITIONS (what) n; 0 fails.
bool PartitionCount(Parser& p, yySymType& out, const yySymType& num, std::string_view what);
// SUBPARTITION name options.
void NewSubPartition(Parser& p, yySymType& out, const yySymType& name, const yySymType& options);

}  // namespace quorin::mysql_parser::oracle_parser
