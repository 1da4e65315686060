// Builders of the schema rules: data types, CREATE TABLE with its columns,
// constraints and options, CREATE INDEX, CREATE VIEW, the database
// statements, the sequence statements, DROP, RENAME TABLE and TRUNCATE; the
// ones DdlActions shares are named here for the actions. Each takes the result cell and the
// right-side cells it needs; one returning bool has recorded its error when it answers false (the
// action then aborts).
#pragma once

#include <cstdint>
#include <string_view>

#include "common/lexer/ddl_actions.h"
#include "common/lexer/partition_actions.h"
#include "common/lexer/sym_type.h"
#include "mysql_parser/mysql_parser_todo_del/ast/alter_table.h"
#include "mysql_parser/mysql_parser_todo_del/ast/ddl.h"
#include "mysql_parser/mysql_parser_todo_del/ast/ddl_create_table.h"
#include "mysql_parser/mysql_parser_todo_del/ast/ddl_table.h"
#include "mysql_parser/mysql_parser_todo_del/ast/functions.h"
#include "mysql_parser/mysql_parser_todo_del/ast/partition.h"
#include "mysql_parser/mysql_parser_todo_del/ast/utility_stmts.h"

namespace quorin::mysql_parser::mysql_parser_todo_del {

class Parser;
using common::lexer::yySymType;

// The tree's row for the shared schema builders.
struct LegacyDdlTraits : ast::DdlShapeTypes {
  QUORIN_DDL_ACTION_TYPES()
  // The tree's schema statements take no hints.
  static common::ast::List<ast::TableOptimizerHint*> HintsIn(const yySymType&) { return {}; }
  static bool IndexNameWritten(const yySymType& v) { return common::lexer::flagOf(v); }
};
using Ddl = common::lexer::DdlActions<LegacyDdlTraits, Parser>;
using common::lexer::IndexOptionPart;

// ---- data types ----

// Integer, boolean and fixed-point types: the code, the length (a FieldLen
// cell; null for BOOL) or precision (a FloatOpt cell), the FieldOpts flags.
void NewNumericType(Parser& p, yySymType& out, uint8_t tp, const yySymType* len,
                    const yySymType* precision, const yySymType& opts);
// FLOAT, REAL, DOUBLE; DOUBLE(M) without D fails while the strict check is on.
bool NewFloatingType(Parser& p, yySymType& out, uint8_t tp, const yySymType& precision,
                     const yySymType& opts);
void NewBitType(Parser& p, yySymType& out, const yySymType& len);
// CHAR, NCHAR, VARCHAR and NVARCHAR with their BINARY and character set.
void NewCharType(Parser& p, yySymType& out, uint8_t tp, const yySymType* len,
                 const yySymType& binary);
// A type of the code with the written length (null for none).
void NewSizedType(Parser& p, yySymType& out, uint8_t tp, const yySymType* len);
// BINARY, VARBINARY and the blobs: the binary character set and flag.
void SetBinaryType(yySymType& type);
// The text types and LONG [VARCHAR] with their character set.
void SetTextCharset(yySymType& type, const yySymType& binary);
void NewTextString(Parser& p, yySymType& out, const yySymType& tok, bool binaryLiteral);
void NewTextStringList(Parser& p, yySymType& out, const yySymType* list, const yySymType& s);
// ENUM (set false) or SET of the members.
void NewEnumType(Parser& p, yySymType& out, bool set, const yySymType& list,
                 const yySymType& binary);
void NewJsonType(Parser& p, yySymType& out);
// DATETIME, TIMESTAMP (base 19) and TIME (base 10) of fsp digits.
void NewTimeType(Parser& p, yySymType& out, uint8_t tp, const yySymType& fsp, int64_t base);
// YEAR or YEAR(4); any other length fails.
bool NewYearType(Parser& p, yySymType& out, const yySymType& len);
// UNICODE as a character set: never supported.
bool UnicodeCharset(Parser& p, yySymType& out);
// The FieldOpts flags with one more option's.
void AddFieldOpt(yySymType& out, const yySymType& list, uint64_t flags);

// ---- columns and constraints ----

// A column; type null for SERIAL, which brings its three options first.
// An invalid definition fails with its message.
bool NewColumnDef(Parser& p, yySymType& out, const yySymType& name, const yySymType* type,
                  const yySymType& options);
// An option of the kind with its expression (null for none).
void NewColumnOption(Parser& p, yySymType& out, ast::ColumnOptionType tp, const yySymType* e);
// SERIAL DEFAULT VALUE: NOT NULL, AUTO_INCREMENT, UNIQUE KEY.
void NewSerialOptions(Parser& p, yySymType& out);
// [CONSTRAINT [name]] CHECK (e), then the EnforcedOrNotOrNotNullOpt code.
void NewColumnCheck(Parser& p, yySymType& out, const yySymType& cons, const yySymType& e,
                    const yySymType& state);
// [GENERATED ALWAYS] AS (e) with the expression's text up to close.
void NewGeneratedOption(Parser& p, yySymType& out, const yySymType& e, const yySymType& close,
                        const yySymType& stored);
void NewReferenceOption(Parser& p, yySymType& out, const yySymType& refer);
// A list of the options an option cell holds (list null: a new list;
// opt null: an empty list).
void AppendColumnOptions(Parser& p, yySymType& out, const yySymType* list, const yySymType* opt);
// CONSTRAINT [name]: the name, flagged as written (name null for none).
void NewConstraintName(yySymType& out, const yySymType* name);
// The constraint named by CONSTRAINT name, when one is written.
void NameConstraint(yySymType& out, const yySymType& cons, const yySymType& elem);
// PRIMARY KEY, KEY/INDEX and UNIQUE: nameType is the IndexNameAndTypeOpt
// cell (null for FULLTEXT, whose name is name).
void NewKeyConstraint(Parser& p, yySymType& out, ast::ConstraintType tp,
                      const yySymType* ifNotExists, const yySymType* nameType,
                      const yySymType* name, const yySymType& keys, const yySymType& options);
void NewForeignKey(Parser& p, yySymType& out, const yySymType& ifNotExists, const yySymType& name,
                   const yySymType& keys, const yySymType& refer);
void NewCheckConstraint(Parser& p, yySymType& out, const yySymType& e, const yySymType& enforced);
// IndexName [USING type]: the name cell with the type (null for none).
void NewIndexNameType(Parser& p, yySymType& out, const yySymType& name, const yySymType* type);
// ON DELETE (onDelete) or ON UPDATE with its rule.
void NewReferAction(Parser& p, yySymType& out, bool onDelete, const yySymType& opt);
// The pair; a missing action is one without a rule.
void NewReferActions(Parser& p, yySymType& out, const yySymType* onDelete,
                     const yySymType* onUpdate);
// A sequence call over one table name: nextval for NEXT VALUE FOR s and
// NEXTVAL(s), lastval for LASTVAL(s).
void NewSequenceCall(Parser& p, yySymType& out, std::string_view name, const yySymType& table);
// name(args) as a default (args null for none).
bool NewDefaultCall(Parser& p, yySymType& out, const yySymType& name, const yySymType* args);
// +n or -n of a default.
void NewSignedDefault(Parser& p, yySymType& out, bool minus, const yySymType& num);
void NewKeyBlockSize(Parser& p, yySymType& out, const yySymType& num);

// ---- CREATE TABLE ----

// The statement from its parts; an ON COMMIT without GLOBAL TEMPORARY, or
// the other way round, records its error (the parse goes on).
void NewCreateTableStmt(Parser& p, yySymType& out, const yySymType& temp,
                        const yySymType& ifNotExists, const yySymType& table,
                        const yySymType& elems, const yySymType& options,
                        const yySymType& partition, const yySymType& duplicate,
                        const yySymType& select, const yySymType& onCommit);
void NewCreateTableLike(Parser& p, yySymType& out, const yySymType& temp,
                        const yySymType& ifNotExists, const yySymType& table, const yySymType& like,
                        const yySymType& onCommit);
// The query of CREATE TABLE ... [AS] query; a parenthesised query is marked
// so, and one that is no query fails.
bool NewCreateTableSelect(Parser& p, yySymType& out, const yySymType* query, bool sub);
void NewUnionOption(Parser& p, yySymType& out, const yySymType& tables);
// ENCRYPTION 'Y' or 'N'.
bool EncryptionOf(Parser& p, yySymType& out, const yySymType& str);

// ---- CREATE INDEX, CREATE VIEW, databases ----

// LOCK [=] word; an unknown word fails.
bool NewLockClause(Parser& p, yySymType& out, const yySymType& word);
void NewCreateIndexStmt(Parser& p, yySymType& out, const yySymType& keyType,
                        const yySymType& ifNotExists, const yySymType& name, const yySymType& type,
                        const yySymType& table, const yySymType& keys, const yySymType& options,
                        const yySymType& lock);
void NewDatabaseOption(Parser& p, yySymType& out, ast::DatabaseOptionType tp,
                       const yySymType& value);
// Appends an option to list (list null: a new list; opt null: empty).
void NewDatabaseOptionList(Parser& p, yySymType& out, const yySymType* list, const yySymType* opt);
void NewCreateDatabaseStmt(Parser& p, yySymType& out, const yySymType& ifNotExists,
                           const yySymType& name, const yySymType& options);
// name null: the default database.
void NewAlterDatabaseStmt(Parser& p, yySymType& out, const yySymType* name,
                          const yySymType& options);
void NewViewColumnList(Parser& p, yySymType& out, const yySymType* list, const yySymType& name);
// definer null: the current user.
void NewViewDefiner(Parser& p, yySymType& out, const yySymType* definer);
// The view; its query's text ends where the check option (or the statement)
// starts. A query that is none fails.
bool NewCreateViewStmt(Parser& p, yySymType& out, const yySymType& orReplace,
                       const yySymType& definer, const yySymType& security, const yySymType& name,
                       const yySymType& cols, const yySymType& select, const yySymType& check);

// ---- sequences ----

// - NUM: the negated magnitude; one above 2^63 fails with the signed range
// text.
bool NegativeNum(Parser& p, yySymType& out, const yySymType& num);
// An option of type tp; num: the SignedNum of the forms that have one.
void NewSequenceOption(Parser& p, yySymType& out, ast::SequenceOptionType tp, const yySymType* num);
// Appends an option to list (a new list when list is null; an empty list
// when opt is null too).
void NewSequenceOptionList(Parser& p, yySymType& out, const yySymType* list, const yySymType* opt);
void NewCreateSequenceStmt(Parser& p, yySymType& out, const yySymType& ifNotExists,
                           const yySymType& name, const yySymType& options,
                           const yySymType& tableOptions);
void NewAlterSequenceStmt(Parser& p, yySymType& out, const yySymType& ifExists,
                          const yySymType& name, const yySymType& options);
void NewDropSequenceStmt(Parser& p, yySymType& out, const yySymType& ifExists,
                         const yySymType& names);

// ---- ALTER TABLE ----

// single: the clause that ends the statement, when one was written.
void NewAlterTableStmt(Parser& p, yySymType& out, const yySymType& table, const yySymType& specs,
                       const yySymType& single);
// tables: one table name or a list; choice: the column choice cell (null
// for none).
void NewAnalyzeTableStmt(Parser& p, yySymType& out, const yySymType& tables,
                         const yySymType* partitions, const yySymType* indexes,
                         const yySymType* columns, const yySymType* choice);
void NewAlterSpec(Parser& p, yySymType& out, ast::AlterTableType tp);
// PARTITION BY as the last clause; nothing when the clause is absent.
void NewPartitionBySpec(Parser& p, yySymType& out, const yySymType& partition);
// A clause naming a partition bound: the bound holder's method keeps the
// text from the clause's first keyword (start) to end.
void NewBoundSpec(Parser& p, yySymType& out, ast::AlterTableType tp, const yySymType& start,
                  const yySymType& bound, const yySymType* ifExists, int end);
void NewAttributes(Parser& p, yySymType& out, const yySymType* text);
// ATTRIBUTES of the table, or of the partition name when one is given.
void NewAttributesSpec(Parser& p, yySymType& out, const yySymType* name, const yySymType& attrs);
void NewPartitionOptionsSpec(Parser& p, yySymType& out, const yySymType& name,
                             const yySymType& options);
// ADD or MODIFY (old null) or CHANGE of a column.
void NewColumnSpec(Parser& p, yySymType& out, ast::AlterTableType tp, const yySymType& ifExists,
                   const yySymType* old, const yySymType& def, const yySymType& position);
void NewAddColumnsSpec(Parser& p, yySymType& out, const yySymType& ifNotExists,
                       const yySymType& elements);
// ADD PARTITION with its definitions or its count.
void NewAddPartitionSpec(Parser& p, yySymType& out, const yySymType& ifNotExists,
                         const yySymType* definitions, const yySymType* num);
// CHECK PARTITION warns that it is not carried out.
void NewCheckPartitionSpec(Parser& p, yySymType& out, const yySymType& names);
void NewCoalesceSpec(Parser& p, yySymType& out, const yySymType& num);
void NewDropColumnSpec(Parser& p, yySymType& out, const yySymType& ifExists,
                       const yySymType& column);
// names: a partition name list, or nothing for ALL.
void NewPartitionNamesSpec(Parser& p, yySymType& out, ast::AlterTableType tp,
                           const yySymType* ifExists, const yySymType& names);
void NewExchangeSpec(Parser& p, yySymType& out, const yySymType& name, const yySymType& table,
                     const yySymType& validation);
void NewDropNameSpec(Parser& p, yySymType& out, ast::AlterTableType tp, const yySymType& ifExists,
                     const yySymType& name);
void NewOrderBySpec(Parser& p, yySymType& out, const yySymType& items);
// ALTER COLUMN c SET DEFAULT value, or DROP DEFAULT (value null).
void NewAlterColumnSpec(Parser& p, yySymType& out, const yySymType& column, const yySymType* value);
void NewRenameColumnSpec(Parser& p, yySymType& out, const yySymType& from, const yySymType& to);
void NewRenameIndexSpec(Parser& p, yySymType& out, const yySymType& from, const yySymType& to);
void NewLockSpec(Parser& p, yySymType& out, const yySymType& lock);
void NewWriteableSpec(Parser& p, yySymType& out, bool writeable);
// ALTER (enforced given) or DROP of a check constraint.
void NewCheckSpec(Parser& p, yySymType& out, ast::AlterTableType tp, const yySymType& name,
                  const yySymType* enforced);
void NewIndexVisibilitySpec(Parser& p, yySymType& out, const yySymType& name,
                            const yySymType& visibility);
void NewColumnPosition(Parser& p, yySymType& out, ast::ColumnPositionType tp,
                       const yySymType* column);
// Appends an item to list (a new list when list is null).
void NewAlterOrderList(Parser& p, yySymType& out, const yySymType* list, const yySymType& item);
void NewAlterOrderItem(Parser& p, yySymType& out, const yySymType& column, const yySymType& desc);

// ---- partitioning ----

using Partitions = common::lexer::PartitionActions<LegacyDdlTraits, Parser>;

// PARTITION BY: the method, its count, the subpartition method and the
// definitions, checked.
bool NewPartitionOptions(Parser& p, yySymType& out, const yySymType& method, const yySymType& num,
                         const yySymType& sub, const yySymType& definitions);
// PARTITIONS or SUBPARTITIONS (what) n; 0 fails.
bool PartitionCount(Parser& p, yySymType& out, const yySymType& num, std::string_view what);
void NewHashMethod(Parser& p, yySymType& out, const yySymType& linear, const yySymType& e);
void NewPartitionDefinition(Parser& p, yySymType& out, const yySymType& name,
                            const yySymType& values, const yySymType& options,
                            const yySymType& subs);
void NewSubPartition(Parser& p, yySymType& out, const yySymType& name, const yySymType& options);

// ---- DROP, RENAME TABLE, TRUNCATE ----

void NewDropDatabaseStmt(Parser& p, yySymType& out, const yySymType& ifExists,
                         const yySymType& name);
void NewDropIndexStmt(Parser& p, yySymType& out, const yySymType& ifExists, const yySymType& name,
                      const yySymType& table, const yySymType& lock);
// temp: the OptTemporary cell (null for DROP VIEW).
void NewDropTableStmt(Parser& p, yySymType& out, const yySymType* temp, const yySymType& ifExists,
                      const yySymType& tables, bool view);
void NewDropUserStmt(Parser& p, yySymType& out, bool ifExists, const yySymType& users);
void NewDropRoleStmt(Parser& p, yySymType& out, bool ifExists, const yySymType& roles);
// Appends old TO new to list (a new list when list is null).
void NewTableToTableList(Parser& p, yySymType& out, const yySymType* list, const yySymType& from,
                         const yySymType& to);
void NewRenameTableStmt(Parser& p, yySymType& out, const yySymType& list);
void NewTruncateTableStmt(Parser& p, yySymType& out, const yySymType& table);

}  // namespace quorin::mysql_parser::mysql_parser_todo_del
