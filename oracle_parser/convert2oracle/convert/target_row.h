// The Oracle to Oracle-family converter's row of one target: every decision
// the converter makes by target, one field each, one row per dialect code,
// built once, on the Oracle family's row (family/to_oracle/family_row.h). A
// new fact is a new field filled in target_row.cc, or a field of the
// family's row when the MySQL-source converter reads it too.
#pragma once

#include <cstdint>

#include "family/to_oracle/family_row.h"

namespace quorin::oracle_parser::convert2oracle::convert {

// How WM_CONCAT converts.
enum class WmConcatForm : uint8_t { Copy, StringAgg, ListAgg, Refused };
// Which statement form CREATE TABLE converts into: columns, options and
// constraints converted; converted with the table constraints kept and a SET
// IDENTITY_INSERT for a BY DEFAULT identity; the statement as written (a
// COMMENT option refused).
enum class CreateTableForm : uint8_t { Converted, IdentityInsert, AsWritten };

struct Ora2OraRow : family::to_oracle::OracleFamilyRow {
  // SELECT ... INTO is converted outside PL/SQL too.
  bool SelectIntoOutsidePlsql = false;
  // INSERT ... SELECT * FROM (single-row SELECTs from DUAL) becomes VALUES rows.
  bool InsertSelectDualAsValues = false;
  // INSERT IGNORE becomes ON DUPLICATE KEY UPDATE NOTHING (so does the
  // IGNORE_ROW_ON_DUPKEY_INDEX hint of its table), several rows print as one
  // multi-row INSERT.
  bool InsertIgnoreAsDoNothing = false;
  // IGNORE_ROW_ON_DUPKEY_INDEX is kept with its table and index.
  bool IgnoreRowOnDupkeyIndexKept = false;
  // INSERT ALL and INSERT FIRST become one INSERT per branch.
  bool InsertAllAsInserts = false;
  // A DELETE of mysql.user is answered with the replacement text or refused.
  bool MysqlUserDeleteRefused = false;
  // The table list of a one-table multi-table DELETE is dropped.
  bool SingleDeleteTableListDropped = false;
  // RETURNING is always printed as RETURNING (never as RETURN).
  bool ReturningAlwaysPrinted = false;
  // SET FOREIGN_KEY_CHECKS is answered with the replacement text.
  bool ForeignKeyChecksAsReplaceSql = false;
  // SQL*Plus commands are converted (SPOOL as TEE), else refused.
  bool SqlPlusCommandsConverted = false;
  // CREATE and DROP TABLESPACE are printed, not answered as written.
  bool TablespaceStatementsPrinted = false;

  // ---- queries ----
  // UNPIVOT and PARTITION (p) stay as written (no LATERAL VALUES, no
  // table$partition name).
  bool KeepsUnpivotAndPartitionName = false;
  // DUAL is read as sys_dummy, the dictionary views TABS, USER_TABLES, COLS,
  // USER_TAB_COLUMNS, USER_USERS and information_schema.partitions as the
  // configured schema's; DUAL in a join is left to that mapping.
  bool DictionaryNamesMapped = false;
  // FORCE INDEX of a table becomes an index hint of the statement.
  bool ForceIndexAsHint = false;
  // Later rewrites change converted nodes in place: no source node serves
  // as its own conversion.
  bool NodesChangedInPlace = false;

  // The helper functions of built-ins are called schema-qualified.
  bool BuiltinsSchemaQualified = false;
  // MEDIAN is converted as an aggregate.
  bool MedianAsAggregate = false;
  // NVL(x, ' ') compares x as text.
  bool NvlBlankComparesAsText = false;
  // DATE_ADD and DATE_SUB become date operations with a unit.
  bool DateAddAsDateOperation = false;
  // DATE_ADD and DATE_SUB become date +/- NUMTODSINTERVAL(amount, 'UNIT').
  bool DateAddAsIntervalArithmetic = false;
  // MySQL built-ins (IF, UUID, LAST_INSERT_ID, CURDATE, DATE_FORMAT ...) take
  // the target's equivalents, else are copied or refused.
  bool MysqlFunctionsConverted = false;
  // IFNULL stays (else it becomes NVL).
  bool IfnullKept = false;
  // TO_DSINTERVAL and TO_YMINTERVAL stay (else casts to INTERVAL).
  bool IntervalFunctionsKept = false;
  // TO_NCHAR and TO_CLOB stay (else casts to text).
  bool TextFunctionsKept = false;
  // CURRENT_DATE stays the DATE pseudo-column.
  bool CurrentDateKept = false;
  // A string literal holding a NUL character is refused (the target's text
  // cannot hold one).
  bool NulInTextRefused = false;
  // TO_DATE keeps its third (NLS) argument, else it is dropped.
  bool ToDateNlsKept = false;
  // TO_DATE(...) - x stays as written (the target types a date difference as
  // Oracle does), else it may take TO_NUMBER.
  bool DateDifferenceKept = false;
  // An interval literal keeps a leading precision other than 2.
  bool IntervalLiteralKeepsPrecision = false;
  // REGEXP_INSTR calls the helper function (two arguments only).
  bool RegexpInstrAsHelper = false;
  WmConcatForm WmConcat = WmConcatForm::Copy;

  // ---- types ----
  // Column lengths of CREATE/ALTER TABLE and of casts are scaled by the
  // configured factor.
  bool ScalesTypeLengths = false;
  // TINYINT and INT become INT (else BIGINT).
  bool SmallIntegersAsInt = false;
  // BOOLEAN becomes TINYINT, else it is refused.
  bool BooleanAsTinyint = false;
  // INTERVAL YEAR TO MONTH keeps its leading precision.
  bool IntervalKeepsPrecision = false;
  // LONG RAW stays (else BYTEA).
  bool LongRawKept = false;
  // NCLOB stays (else CLOB).
  bool NclobKept = false;
  // TIMESTAMP WITH LOCAL TIME ZONE converts, else it is refused.
  bool LocalTimeZoneTimestampKept = false;
  // The largest NUMBER scale.
  int32_t NumberScaleLimit = 38;

  // ---- tables, columns, indexes ----
  CreateTableForm CreateTable = CreateTableForm::Converted;
  // AUTO_INCREMENT columns become serial columns (a start value other than 1
  // sets the sequence).
  bool AutoIncrementAsSerial = false;
  // ENGINE, CHARSET, COLLATE, ROW_FORMAT and AUTO_INCREMENT table options are
  // dropped.
  bool MysqlTableOptionsDropped = false;
  // AUTO_INCREMENT, ON UPDATE and COLLATE column options are dropped.
  bool MysqlColumnOptionsDropped = false;
  // COMMENT options of tables and columns become COMMENT ON statements (else
  // they are refused).
  bool CommentOptionsAsCommentOn = false;
  // KEY and INDEX constraints become CREATE INDEX statements.
  bool KeyConstraintsAsCreateIndex = false;
  // CREATE TABLE ... AS SELECT * FROM t may become LIKE t.
  bool CreateTableAsLike = false;
  // The columns of a partition method are not printed.
  bool PartitionColumnsOmitted = false;
  // Partitioned unique keys must hold the partition column.
  bool PartitionKeysHoldPartitionColumn = false;
  // Partition names are joined to the table name (partitions as tables).
  bool ConcatPartitionName = false;
  // ON COMMIT of a global temporary table is kept.
  bool TemporaryOnCommit = true;
  // CREATE PRIVATE TEMPORARY TABLE exists on the target.
  bool PrivateTemporaryTable = false;
  // DROP TABLE keeps CASCADE CONSTRAINTS.
  bool DropCascadeConstraints = false;
  // Identity columns keep their type (no BIGINT).
  bool IdentityKeepsType = false;
  // Identity options become IDENTITY(start, increment).
  bool IdentityAsStartIncrement = false;
  // Sequence options print as (start, increment).
  bool SequenceOptionsAsStartIncrement = false;
  // CACHE, NOCACHE, ORDER and NOORDER of a sequence are kept.
  bool SequenceCacheAndOrder = false;
  // Every sequence option the grammar reads is kept.
  bool SequenceAllOptions = false;
  // An index option of a constraint makes the statement print.
  bool IndexOptionPrintsStatement = false;
  // The index type and USING INDEX name of a constraint are kept.
  bool IndexOptionKeepsTypeAndName = false;
  // A CHECK constraint takes no index options, only its state.
  bool CheckKeepsOnlyState = false;
  // Index LOGGING and NOLOGGING are kept.
  bool IndexKeepsLogging = false;
  // CREATE INDEX keeps only LOCAL and GLOBAL (REVERSE clears the one before it).
  bool IndexKeepsOnlyLocalOrGlobal = false;

  // ---- ALTER TABLE ----
  // ALTER TABLE IF EXISTS is kept for the actions that take it.
  bool AlterTableKeepsIfExists = false;
  // ALTER TABLE ADD COLUMNS drops IF NOT EXISTS.
  bool AddColumnsDropsIfNotExists = false;
  // ALTER TABLE table options are converted (else copied).
  bool AlterTableOptionsConverted = false;
  // Primary-key options of ADD CONSTRAINT are trimmed.
  bool PrimaryKeyOptionsTrimmed = false;
  // ALTER TABLE DROP INDEX becomes DROP INDEX, else it is refused.
  bool DropIndexAsStatement = false;
  // ALTER TABLE RENAME INDEX becomes ALTER INDEX.
  bool RenameIndexAsAlterIndex = false;
  // RENAME CONSTRAINT converts, else it is refused.
  bool RenameConstraintKept = false;
  // PARTITION BY inside ALTER TABLE MODIFY is refused.
  bool ModifyRefusesPartition = false;
  // MODIFY COLUMN becomes ALTER COLUMN ... TYPE.
  bool ModifyColumnAsAlterType = false;
  // MODIFY and CHANGE COLUMN become RENAME and ALTER COLUMN ... TYPE.
  bool ChangeColumnAsRenameAndAlterType = false;

  // ---- accounts ----
  // User names print double-quoted.
  bool UserNamesDoubleQuoted = false;
  // CREATE, ALTER and DROP USER drop IF [NOT] EXISTS.
  bool UserStatementsDropIfExists = false;
  // ALTER USER prints one statement per option.
  bool AlterUserStatementPerOption = false;
  // CREATE and DROP USER, GRANT and REVOKE are rewritten (no host part,
  // IF [NOT] EXISTS dropped, default tablespace kept) and printed.
  bool AccountStatementsRewritten = false;
  // DROP SYNONYM keeps FORCE.
  bool DropSynonymKeepsForce = false;
};

// The row of a target code; an unknown code has a row of defaults.
const Ora2OraRow& Ora2OraRowOf(int64_t code);

}  // namespace quorin::oracle_parser::convert2oracle::convert
