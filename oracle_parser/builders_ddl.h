// Builders of the DDL rules: column definitions and options, constraints and
// references, index options, CREATE TABLE with its options and partitioning,
// ALTER TABLE, CREATE INDEX, CREATE VIEW, DROP, TRUNCATE and COMMENT.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/model/model.h"
#include "oracle_parser/ast/ddl_alter_table.h"
#include "oracle_parser/ast/ddl_create_table.h"
#include "oracle_parser/sym_type.h"

namespace quorin::oracle_parser {

class Parser;

// ---- index options and constraint state ----

// The field one index option sets.
enum class IndexOptionPart { Type, Name, Comment, Visibility, State };

// A key's index name; name is null when none is written.
void NewIndexName(Parser& p, yySymType& out, const yySymType* name);
// One option: v carries the type, visibility or state number, the comment
// string, or the USING INDEX name (empty when none is written).
void NewIndexOption(Parser& p, yySymType& out, IndexOptionPart part, const yySymType& v);
// Copies the first field the new option sets into the list's option; a
// USING INDEX name is kept whichever option carries it.
// The state list's option with one more state merged in.
void AppendConstraintState(Parser& p, yySymType& out, const yySymType& list,
                           const yySymType& state);
void MergeIndexOption(yySymType& out, const yySymType& list, const yySymType& opt);
// NOVALIDATE: its state only for the OceanBase Oracle target.
void NovalidateState(yySymType& out);

// ---- column definitions ----

void NewColumnDef(Parser& p, yySymType& out, const yySymType& name, const yySymType* type,
                  const yySymType& options);
// A list with first, or an empty present list when first is null.
void NewColumnOptionList(Parser& p, yySymType& out, const yySymType* first);
void AppendColumnOption(Parser& p, yySymType& out, const yySymType& list, const yySymType& opt);
// cons: the CONSTRAINT name clause, when the form has one; e: the expression.
// ENABLE, DISABLE or NOVALIDATE after a column option: the state of that option.
void NewColumnState(Parser& p, yySymType& out, const yySymType& state);
void NewColumnOption(Parser& p, yySymType& out, const yySymType* cons, ast::ColumnOptionType tp,
                     const yySymType* e);
void NewColumnComment(Parser& p, yySymType& out, const yySymType& str);
void NewColumnReference(Parser& p, yySymType& out, const yySymType& cons, const yySymType& refer);
void NewColumnCollate(Parser& p, yySymType& out, const yySymType& name);
// The collation's own name; false (recorded) for an unknown one.
bool CollationNameOf(Parser& p, yySymType& out, const yySymType& name);
// CURRENT_TIMESTAMP or CURRENT_DATE; num: the fractional-second precision.
void NewNowCall(Parser& p, yySymType& out, std::string_view name, const yySymType* num);

// ---- constraints and references ----

void NewConstraint(Parser& p, yySymType& out, ast::ConstraintType tp, const yySymType* ifNotExists,
                   const yySymType* name, const yySymType& keys, const yySymType& options);
void SetConstraintRefer(yySymType& out, const yySymType& refer);
void NewCheckConstraint(Parser& p, yySymType& out, const yySymType& e, const yySymType& state);
// CONSTRAINT name in front of a constraint element names it unless it has
// a name of its own.
void NameConstraint(yySymType& out, const yySymType& cons, const yySymType& elem);
void NewReferenceDef(Parser& p, yySymType& out, const yySymType& table, const yySymType& cols,
                     const yySymType& actions);
// The ON DELETE and ON UPDATE pair; an action not written has no option.
void NewReferActions(Parser& p, yySymType& out, const yySymType* onDelete,
                     const yySymType* onUpdate);
// SET DEFAULT: kept, with a warning that no engine honours it.
void SetDefaultAction(Parser& p, yySymType& out);

// ---- CREATE INDEX ----

void NewIndexPartList(Parser& p, yySymType& out, const yySymType& part);
void AppendIndexPartList(Parser& p, yySymType& out, const yySymType& list, const yySymType& part);
// A column part (col, with its length) or an expression part (e).
void NewIndexPart(Parser& p, yySymType& out, const yySymType* col, const yySymType& len,
                  const yySymType* e, const yySymType& desc);
void NewRelationKeyList(Parser& p, yySymType& out, const yySymType& key);
void AppendRelationKey(Parser& p, yySymType& out, const yySymType& list, const yySymType& key);
void NewTableSpaceOpt(Parser& p, yySymType& out, const yySymType& name);
// The keys before and after the tablespace, in source order.
void NewIndexRelation(Parser& p, yySymType& out, const yySymType* before,
                      const yySymType* tableSpace, const yySymType* after);
void NewCreateIndexStmt(Parser& p, yySymType& out, const yySymType& hints, const yySymType& keyType,
                        const yySymType* schema, const yySymType& name, const yySymType& table,
                        const yySymType& alias, const yySymType& parts, const yySymType& relation);

// ---- CREATE TABLE ----

// The elements of a table: columns and constraints, each in source order.
void NewTableElements(Parser& p, yySymType& out);
void AppendTableElement(Parser& p, yySymType& out, const yySymType& list, const yySymType& elem);
void NewTableOptionList(Parser& p, yySymType& out, const yySymType* first);
void AppendTableOption(Parser& p, yySymType& out, const yySymType& list, const yySymType& opt);
// str: the option's text; num: its number.
void NewTableOption(Parser& p, yySymType& out, ast::TableOptionType tp, const yySymType* str,
                    const yySymType* num);
void SetOptionForce(yySymType& out, const yySymType& force);
void NewAutoIncrementMarker(Parser& p, yySymType& out, const yySymType& force,
                            const yySymType& mark);
void NewUnionOption(Parser& p, yySymType& out, const yySymType& tables);
void NewCreateTableStmt(Parser& p, yySymType& out, const yySymType& hints, const yySymType& temp,
                        const yySymType& ifNotExists, const yySymType& table,
                        const yySymType& elements, const yySymType& onCommit,
                        const yySymType& options, const yySymType& partition,
                        const yySymType& select);

// ---- partitioning ----

void NewPartitionMethod(Parser& p, yySymType& out, common::model::PartitionType tp,
                        const yySymType* e, const yySymType* interval);
void NewSystemTimeMethod(Parser& p, yySymType& out, const yySymType* e, const yySymType* unit,
                         const yySymType* limit);
void NewHashMethod(Parser& p, yySymType& out, const yySymType& cols);
// INTERVAL (...) ...: its text runs from INTERVAL to end, the look-ahead's start.
void NewPartitionInterval(Parser& p, yySymType& out, const yySymType& e, const yySymType& ends,
                          const yySymType& nullPart, const yySymType& maxPart, int end);
void NewRangeEnds(Parser& p, yySymType& out, const yySymType& first, const yySymType& last);
// PARTITIONS n or SUBPARTITIONS n: false (recorded) for 0.
bool PartitionCount(Parser& p, yySymType& out, const yySymType& num, std::string_view what);
void SetMethodNum(yySymType& out, const yySymType& method, const yySymType& num);
void NewPartitionDefinitions(Parser& p, yySymType& out, const yySymType& def);
void AppendPartitionDefinition(Parser& p, yySymType& out, const yySymType& list,
                               const yySymType& def);
void NewPartitionDefinition(Parser& p, yySymType& out, const yySymType& name,
                            const yySymType& values, const yySymType& subs);
// list: the value expressions, when written.
void NewValuesClause(Parser& p, yySymType& out, ast::PartitionDefinitionClauseKind kind,
                     const yySymType* list);
void NewMaxValue(Parser& p, yySymType& out);
void NewSubPartitionList(Parser& p, yySymType& out, const yySymType& sub);
void AppendSubPartition(Parser& p, yySymType& out, const yySymType& list, const yySymType& sub);
void NewSubPartition(Parser& p, yySymType& out, const yySymType& name, const yySymType& options);
// The validated clause; false (recorded) when validation fails.
bool NewPartitionOptions(Parser& p, yySymType& out, const yySymType& method, const yySymType& num,
                         const yySymType& sub, const yySymType& defs);

// ---- ALTER TABLE ----

void NewAlterSpecList(Parser& p, yySymType& out, const yySymType* first);
void AppendAlterSpec(Parser& p, yySymType& out, const yySymType& list, const yySymType& spec);
void NewAlterTableStmt(Parser& p, yySymType& out, const yySymType& hints, const yySymType& table,
                       bool ifExists, const yySymType& specs);
// MODIFY PARTITION BY ...; false when no partitioning is written.
bool NewAlterTablePartition(Parser& p, yySymType& out, const yySymType& hints,
                            const yySymType& table, const yySymType& partition);
void NewSpec(Parser& p, yySymType& out, ast::AlterTableType tp);
void NewOptionSpec(Parser& p, yySymType& out, const yySymType& options);
void NewAddColumnSpec(Parser& p, yySymType& out, const yySymType& ifNotExists,
                      const yySymType& col);
void NewChangeColumnSpec(Parser& p, yySymType& out, const yySymType& ifExists,
                         const yySymType& name, const yySymType& col);
void NewModifyColumnSpec(Parser& p, yySymType& out, const yySymType& col);
// ADD (...) or MODIFY (...): the columns and constraints of the list.
void NewElementsSpec(Parser& p, yySymType& out, ast::AlterTableType tp, const yySymType& elements,
                     bool position);
void NewConstraintSpec(Parser& p, yySymType& out, const yySymType& cons);
void NewAddPartitionSpec(Parser& p, yySymType& out, const yySymType& defs);
void NewColumnNameSpec(Parser& p, yySymType& out, ast::AlterTableType tp, const yySymType& col);
void NewDropUniqueSpec(Parser& p, yySymType& out, const yySymType& cols);
void NewDropConstraintSpec(Parser& p, yySymType& out, const yySymType& name);
void NewDropIndexSpec(Parser& p, yySymType& out, const yySymType& name);
// names: the partitions (or ALL); updateIndex: UPDATE INDEXES, when the form
// takes it.
void NewPartitionNamesSpec(Parser& p, yySymType& out, ast::AlterTableType tp,
                           const yySymType* names, const yySymType* updateIndex);
void NewExchangeSpec(Parser& p, yySymType& out, const yySymType& name, const yySymType& table,
                     const yySymType& withValidation);
void NewRenameSpec(Parser& p, yySymType& out, ast::AlterTableType tp, const yySymType& from,
                   const yySymType& to);
void NewRenameTableSpec(Parser& p, yySymType& out, const yySymType& table);
void NewMoveTablespaceSpec(Parser& p, yySymType& out, const yySymType& name);
void NewPartitionNameList(Parser& p, yySymType& out, const yySymType& name);
void AppendPartitionName(Parser& p, yySymType& out, const yySymType& list, const yySymType& name);

// ---- CREATE VIEW ----

void NewCreateViewStmt(Parser& p, yySymType& out, const yySymType& orReplace,
                       const yySymType& force, const yySymType& edition, const yySymType& name,
                       const yySymType& cols, const yySymType& select,
                       const yySymType& restriction);

// ---- DROP, TRUNCATE and COMMENT ----

void NewDropIndexStmt(Parser& p, yySymType& out, const yySymType& hints, const yySymType* schema,
                      const yySymType& name);
// hints: null for DROP VIEW, which takes none.
void NewDropTableStmt(Parser& p, yySymType& out, const yySymType* hints, const yySymType& ifExists,
                      const yySymType& table, bool view, const yySymType& cascade,
                      const yySymType& purge);
void NewTruncateTableStmt(Parser& p, yySymType& out, const yySymType& hints,
                          const yySymType& table);
void NewTableComment(Parser& p, yySymType& out, const yySymType& table, const yySymType& str);
void NewColumnCommentStmt(Parser& p, yySymType& out, const yySymType& col, const yySymType& str);

}  // namespace quorin::oracle_parser
