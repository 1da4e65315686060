// Builders of the schema rules: index options, column definitions and
// options, constraints and references, CREATE TABLE with its options and
// partitioning, ALTER TABLE, CREATE INDEX and VIEW, DROP, TRUNCATE, COMMENT
// and CREATE DATABASE. Each takes the result cell and the right-side cells it
// needs; one returning bool has recorded its error when it answers false (the
// action then aborts).
#pragma once

#include <string_view>

#include "common/lexer/partition_actions.h"
#include "common/lexer/sym_type.h"
#include "mysql_parser/oracle_parser/ast/ddl_alter_table.h"
#include "mysql_parser/oracle_parser/ast/ddl_columns.h"
#include "mysql_parser/oracle_parser/ast/ddl_constraints.h"
#include "mysql_parser/oracle_parser/ast/ddl_database.h"
#include "mysql_parser/oracle_parser/ast/expressions.h"
#include "mysql_parser/oracle_parser/ast/partition.h"
#include "mysql_parser/oracle_parser/ast/table_options.h"

namespace quorin::mysql_parser::oracle_parser {

class Parser;
using common::lexer::yySymType;

// ---- index options ----

// The field one index option sets.
enum class IndexOptionPart { Type, Name, Comment, Visibility, State };

// A key's index name; name is null when none is written.
void NewIndexName(Parser& p, yySymType& out, const yySymType* name);
// The name with the type USING gives, when written.
void SetIndexNameType(Parser& p, yySymType& out, const yySymType& name, const yySymType* type);
// USING INDEX name (name is null when none is written).
void NewIndexNameOpt(Parser& p, yySymType& out, const yySymType* name);
// One option: v carries the type, visibility or state number, the comment
// string, or the USING INDEX name.
void NewIndexOption(Parser& p, yySymType& out, IndexOptionPart part, const yySymType& v);
// Copies the first field the new option sets into the list's option; a
// USING INDEX name is kept whichever option carries it.
void FoldIndexOption(yySymType& out, const yySymType& list, const yySymType& opt);

// ---- column definitions ----

void NewColumnDef(Parser& p, yySymType& out, const yySymType& name, const yySymType* type,
                  const yySymType& options);
// A list with first, or an empty list when first is null.
void NewColumnOptionList(Parser& p, yySymType& out, const yySymType* first);
void AppendColumnOption(Parser& p, yySymType& out, const yySymType& list, const yySymType& opt);
// cons: the CONSTRAINT name clause, when the form has one; e: the expression.
void NewColumnOption(Parser& p, yySymType& out, const yySymType* cons, ast::ColumnOptionType tp,
                     const yySymType* e);
void NewColumnComment(Parser& p, yySymType& out, const yySymType& str);
void NewColumnReference(Parser& p, yySymType& out, const yySymType& cons, const yySymType& refer);
void NewColumnCollate(Parser& p, yySymType& out, const yySymType& name);
// CONSTRAINT name: the name, flagged as written.
void NewConstraintName(yySymType& out, const yySymType& name);
// CURRENT_TIMESTAMP or CURRENT_DATE; num: the fractional-second precision.
void NewNowCall(Parser& p, yySymType& out, std::string_view name, const yySymType* num);

// ---- constraints and references ----

// A key constraint; nameType is the IndexNameAndTypeOpt cell (null for a
// primary key); withType: USING sets the option's index type.
void NewKeyConstraint(Parser& p, yySymType& out, ast::ConstraintType tp,
                      const yySymType* ifNotExists, const yySymType* nameType,
                      const yySymType& keys, const yySymType& options, bool withType);
void NewForeignKey(Parser& p, yySymType& out, const yySymType& keys, const yySymType& refer,
                   const yySymType& options);
void NewCheckConstraint(Parser& p, yySymType& out, const yySymType& e, const yySymType& state);
// ENABLE or DISABLE after a check: an index option with that state.
void NewStateOption(Parser& p, yySymType& out, const yySymType& state);
// CONSTRAINT name in front of a constraint element names it unless it has
// a name of its own.
void NameConstraint(yySymType& out, const yySymType& cons, const yySymType& elem);
void NewReferenceDef(Parser& p, yySymType& out, const yySymType& table, const yySymType& cols,
                     const yySymType& actions);
// ON DELETE (onDelete) or ON UPDATE with its rule.
void NewReferAction(Parser& p, yySymType& out, bool onDelete, const yySymType& opt);
// The pair; a missing action is an option without a rule.
void NewReferActions(Parser& p, yySymType& out, const yySymType* onDelete,
                     const yySymType* onUpdate);
// SET DEFAULT: kept, with a warning that no engine honours it.
void SetDefaultRule(Parser& p, yySymType& out);

void NewIndexPartList(Parser& p, yySymType& out, const yySymType* part);
void AppendIndexPartList(Parser& p, yySymType& out, const yySymType& list, const yySymType& part);
// A column part (col, with its length) or an expression part (e).
void NewIndexPart(Parser& p, yySymType& out, const yySymType* col, const yySymType* len,
                  const yySymType* e, const yySymType& desc);

// ---- CREATE TABLE ----

// The element list; first is null for none.
void NewTableElements(Parser& p, yySymType& out, const yySymType* first);
void AppendTableElement(Parser& p, yySymType& out, const yySymType& list, const yySymType& elem);
void CompleteCreateTable(Parser& p, yySymType& out, const yySymType& hints, const yySymType& temp,
                         const yySymType& ifNotExists, const yySymType& table,
                         const yySymType& elems, const yySymType& onCommit,
                         const yySymType& options, const yySymType& partition,
                         const yySymType& duplicate, const yySymType& select);
void NewCreateTableLike(Parser& p, yySymType& out, const yySymType& temp,
                        const yySymType& ifNotExists, const yySymType& table,
                        const yySymType& like);

// ---- table options ----

// tp with a text (str), a number (num) and the FORCE flag.
void NewTableOption(Parser& p, yySymType& out, ast::TableOptionType tp, const yySymType* str,
                    const yySymType* num, bool force);
void NewAutoIncrementMarker(Parser& p, yySymType& out, const yySymType& marker, bool force);
// A list with first, or an empty list when first is null.
void NewTableOptionList(Parser& p, yySymType& out, const yySymType* first);
void AppendTableOption(Parser& p, yySymType& out, const yySymType& list, const yySymType& opt);
// ENCRYPTION 'Y' or 'N'; Y warns, anything else fails.
bool EncryptionOf(Parser& p, yySymType& out, const yySymType& str);

// ---- ALTER TABLE and RENAME ----

void NewAlterTableStmt(Parser& p, yySymType& out, const yySymType& hints, const yySymType& table,
                       bool ifExists, const yySymType& specs);
// ALTER TABLE t MODIFY PARTITION BY ...; false when no partition clause
// follows MODIFY.
bool NewAlterTablePartition(Parser& p, yySymType& out, const yySymType& hints,
                            const yySymType& table, const yySymType& partition);
// A list with first, or an empty list when first is null.
void NewAlterSpecList(Parser& p, yySymType& out, const yySymType* first);
void AppendAlterSpec(Parser& p, yySymType& out, const yySymType& list, const yySymType& spec);
void NewSpec(Parser& p, yySymType& out, ast::AlterTableType tp);
void NewOptionSpec(Parser& p, yySymType& out, const yySymType& options);
// ADD [COLUMN]: the position is kept for the targets that take it.
void NewAddColumnSpec(Parser& p, yySymType& out, const yySymType& ifNotExists, const yySymType& col,
                      const yySymType& position);
// CHANGE (old given) or MODIFY of one column, with its position.
void NewColumnSpec(Parser& p, yySymType& out, ast::AlterTableType tp, const yySymType& ifExists,
                   const yySymType* old, const yySymType& col, const yySymType& position);
// ADD or MODIFY (elements): ifNotExists for ADD; MODIFY gets an empty position.
void NewElementsSpec(Parser& p, yySymType& out, ast::AlterTableType tp,
                     const yySymType* ifNotExists, const yySymType& elems);
void NewConstraintSpec(Parser& p, yySymType& out, const yySymType& cons);
void NewAddPartitionSpec(Parser& p, yySymType& out, const yySymType& defs);
void NewColumnNameSpec(Parser& p, yySymType& out, ast::AlterTableType tp, const yySymType& col);
void NewDropUniqueSpec(Parser& p, yySymType& out, const yySymType& cols);
void NewDropConstraintSpec(Parser& p, yySymType& out, const yySymType& name, bool ifExists);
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
void NewRenameTableSpec(Parser& p, yySymType& out, const yySymType& table);
void NewMoveTablespaceSpec(Parser& p, yySymType& out, const yySymType& name);
void NewDropIndexSpec(Parser& p, yySymType& out, const yySymType& name, bool ifExists);
// CONVERT TO CHARACTER SET cs [COLLATE co].
void NewConvertToSpec(Parser& p, yySymType& out, const yySymType& charset,
                      const yySymType& collate);
// FIRST, AFTER col (col given) or none.
void NewColumnPosition(Parser& p, yySymType& out, ast::ColumnPositionType tp, const yySymType* col);
void NewRenameTableStmt(Parser& p, yySymType& out, const yySymType& hints, const yySymType& from,
                        const yySymType& to);

// ---- CREATE INDEX and CREATE VIEW ----

void NewCreateIndexStmt(Parser& p, yySymType& out, const yySymType& hints, const yySymType& keyType,
                        const yySymType* schema, const yySymType& name, const yySymType& table,
                        const yySymType& alias, const yySymType& keys, const yySymType& relation);
// The relation clause: keys before and after the table space, either
// absent.
void NewIndexRelation(Parser& p, yySymType& out, const yySymType* keys, const yySymType* space,
                      const yySymType* moreKeys);
void NewRelationKeyList(Parser& p, yySymType& out, const yySymType& key);
void AppendRelationKey(Parser& p, yySymType& out, const yySymType& list, const yySymType& key);
void NewTableSpaceOpt(Parser& p, yySymType& out, const yySymType& name);
// The query is given its text, which ends before the restriction clause.
void NewCreateViewStmt(Parser& p, yySymType& out, const yySymType& orReplace,
                       const yySymType& force, const yySymType& edition, const yySymType& name,
                       const yySymType& cols, const yySymType& select,
                       const yySymType& restriction);

// ---- DROP, TRUNCATE, COMMENT, CREATE DATABASE and OPTIMIZE TABLE ----

void NewDropDatabaseStmt(Parser& p, yySymType& out, bool isSchema, const yySymType& ifExists,
                         const yySymType& name);
// DROP INDEX [schema.]name [ON table].
void NewDropIndexStmt(Parser& p, yySymType& out, const yySymType& hints, const yySymType* schema,
                      const yySymType& name, bool ifExists, const yySymType* table);
void NewDropTableStmt(Parser& p, yySymType& out, const yySymType& hints, const yySymType& ifExists,
                      const yySymType& tables, const yySymType& cascade, const yySymType& purge);
void NewDropViewStmt(Parser& p, yySymType& out, const yySymType& views, const yySymType& cascade);
void NewTruncateTableStmt(Parser& p, yySymType& out, const yySymType& hints,
                          const yySymType& table);
void NewCommentOnTable(Parser& p, yySymType& out, const yySymType& table, const yySymType& text);
void NewCommentOnColumn(Parser& p, yySymType& out, const yySymType& col, const yySymType& text);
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

struct PartitionTraits {
  using PartitionOptions = ast::PartitionOptions;
  using PartitionMethod = ast::PartitionMethod;
  using PartitionInterval = ast::PartitionInterval;
  using PartitionDefinition = ast::PartitionDefinition;
  using PartitionDefinitionClause = ast::PartitionDefinitionClause;
  using SubPartitionDefinition = ast::SubPartitionDefinition;
  using RowExpr = ast::RowExpr;
  using MaxValueExpr = ast::MaxValueExpr;
  using TableOption = ast::TableOption;
  using TimeUnitType = ast::TimeUnitType;
};
using Partitions = common::lexer::PartitionActions<PartitionTraits, Parser>;

// PARTITIONS or SUBPARTITIONS (what) n; 0 fails.
bool PartitionCount(Parser& p, yySymType& out, const yySymType& num, std::string_view what);
// SUBPARTITION name options.
void NewSubPartition(Parser& p, yySymType& out, const yySymType& name, const yySymType& options);

}  // namespace quorin::mysql_parser::oracle_parser
