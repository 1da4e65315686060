// The MySQL to Oracle-family converter's row of one target: every decision
// the converter makes by target, one field each, one row per dialect code,
// built once, on the Oracle family's row (family/to_oracle/family_row.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "common/convert/date_format.h"
#include "family/shared/mysql_source_row.h"
#include "family/to_oracle/family_row.h"

namespace quorin::mysql_parser::convert2oracle::convert {

// What a FORCE INDEX list becomes.
enum class ForceIndexHint : uint8_t {
  None,       // nothing
  Index,      // index(t i) hints of the block's own sources
  IndexScan,  // IndexScan(t i) hints of every source of the block and its nested blocks
};

// What INSERT IGNORE becomes.
enum class IgnoreForm : uint8_t {
  Merge,               // a MERGE inserting the rows whose key is new (also ON DUPLICATE KEY UPDATE)
  OnDuplicateNothing,  // ON DUPLICATE KEY UPDATE NOTHING
};

// Where the ORDER BY and LIMIT of an UPDATE go.
enum class RowLimitForm : uint8_t {
  KeptOnStatement,  // they stay on the statement
  RowidSubquery,    // a LIMIT and the ORDER BY into a rowid subquery; a lone ORDER BY goes
};

// What the LIMIT of a DELETE becomes.
enum class DeleteLimitForm : uint8_t {
  Kept,
  RowidSubquery,  // a rowid subquery with the ORDER BY
  Refused,
};

// How an account (user@host) prints.
enum class AccountNameForm : uint8_t {
  AsWritten,
  QuotedWithoutHost,  // the user name double-quoted, no host
  WithoutHost,        // the user name bare where the target reads it so, no host
};

// What a DELETE of several tables becomes.
enum class MultiDeleteForm : uint8_t {
  CursorBlock,  // a PL/SQL block deleting each cursor row by rowid
  Using,        // DELETE ... USING, over WITH where two tables lose rows
};

// The ON UPDATE CURRENT_TIMESTAMP columns an UPDATE sets.
enum class OnUpdateColumn : uint8_t {
  None,
  CurrentTimestamp,  // CURRENT_TIMESTAMP(precision)
  Sysdate,           // SYSDATE
};

// The aggregate a column that is neither grouped nor aggregated is read
// through.
enum class NonGroupedColumn : uint8_t {
  None,            // the query is left as written
  FirstValue,      // first_value(c)
  Max,             // MAX(c)
  AnyValue,        // any_value(c)
  SchemaAnyValue,  // <schema>.any_value(c)
};

// What CURRENT_DATE and CURDATE() become: the day without its time.
enum class CurrentDateForm : uint8_t {
  Curdate,          // CURDATE()
  CurrentDateWord,  // current_date
  TruncSysdate,     // TRUNC(SYSDATE)
};

// What TIMESTAMP(x) becomes.
enum class TimestampForm : uint8_t {
  Copy,
  DatetimeCast,  // CAST(x AS datetime); TIMESTAMP(x, y) the support function
  ToTimestamp,   // to_timestamp of a literal, else CAST(x AS timestamp)
  NowCast,       // TIMESTAMP(NOW()) as CAST(NOW() AS timestamp(0))
};

// What UNIX_TIMESTAMP becomes.
enum class UnixTimestampForm : uint8_t {
  Copy,
  SysdateArgument,  // UNIX_TIMESTAMP(sysdate()) without an argument
  Arithmetic,       // the seconds since the epoch, summed from extract()
  ExtractEpoch,     // extract(epoch FROM CAST(x AS timestamp with time zone))
};

// What DATE_ADD, DATE_SUB and d ± INTERVAL n unit become.
enum class DateArithForm : uint8_t {
  Copy,
  Dateadd,     // dateadd(unit, n, d)
  SchemaCall,  // <schema>.date_add(d, n, 'unit')
  Refused,
};

// What WEEKOFYEAR(x) becomes.
enum class WeekOfYearForm : uint8_t {
  Copy,
  Week3,       // week(x, 3)
  SchemaCall,  // <schema>.WEEKOFYEAR(x)
};

// What DATE_FORMAT(v, f) becomes.
enum class DateFormatForm : uint8_t {
  Copy,
  Whole,   // <schema>.DATE_FORMAT(v, 'model')
  Split,   // <schema>.DATE_FORMAT calls for the words holding specifiers, concat with the text
  ToChar,  // to_char(v, 'model')
};

// What TIME_FORMAT(v, f) becomes.
enum class TimeFormatForm : uint8_t {
  Copy,
  ToChar,      // to_char(v, 'model')
  SchemaCall,  // <schema>.TIME_FORMAT(v, 'model')
};

// What STR_TO_DATE(s, f) becomes.
enum class StrToDateForm : uint8_t {
  Copy,
  ToTimestamp,      // to_timestamp(s, 'model')
  ToTimestampCast,  // ... in a CAST to date or time for a date-only or time-only format
  ToDate,           // to_date(s, 'model')
  ToDatePgDate,     // ... in a CAST to pg_catalog.date for a date-only format
};

// What FROM_UNIXTIME(n[, f]) becomes.
enum class FromUnixtimeForm : uint8_t {
  Copy,
  SchemaCall,     // <schema>.FROM_UNIXTIME(n[, 'model'])
  EpochInterval,  // the epoch plus NUMTODSINTERVAL(n, 'SECOND') at the session's zone
  Refused,
};

// What IF or ISNULL becomes.
enum class CallForm : uint8_t {
  Copy,         // the call as written
  SupportCall,  // the support schema's function
  Case,         // a CASE expression
};

// A character set CONVERT ... USING takes, and the name written for it.
struct CharsetName {
  std::string_view From;
  std::string_view To;
};

// The types CONVERT(x, type) takes.
enum class ConvertTypes : uint8_t {
  Refused,
  ThroughTypeTable,  // date, datetime and decimal by the type table, signed and unsigned as NUMBER
  AsPgTypes,         // float, date, time, signed as bigint, double as number, datetime as date ...
};

// What an AUTO_INCREMENT column becomes.
enum class AutoIncrementForm : uint8_t {
  Kept,          // as written; the table option keeps its value
  Identity,      // GENERATED BY DEFAULT AS IDENTITY, starting with the table option's value
  IdentityCall,  // nothing in the column; a create_identity_column call after the table
  Serial,        // the type serial or bigserial; setval after the table for the table option
};

// What COMPRESS and UNCOMPRESS become.
enum class CompressForm : uint8_t {
  Refused,
  UtlRaw,         // UTL_RAW.CAST_TO_RAW(x) and to_blob(x)
  SupportSchema,  // <schema>.compress(x) and <schema>.uncompress(x)
};

// What UUID() becomes.
enum class UuidForm : uint8_t {
  Copy,
  SupportSchema,  // <schema>.uuid()
  Newid,          // newid()
};

// What GROUP_CONCAT becomes; several values are concatenated first.
enum class GroupConcatForm : uint8_t {
  Listagg,          // listagg(x, s) WITHIN GROUP (ORDER BY ...)
  ListaggOneValue,  // the same, several values refused
  StringAgg,        // string_agg(x, s ORDER BY ...)
};

// What DROP TABLE IF EXISTS becomes.
enum class DropIfExists : uint8_t {
  Kept,
  Dropped,  // printed without IF EXISTS
  Refused,
};

// What CREATE and DROP DATABASE become.
enum class DatabaseForm : uint8_t {
  Refused,
  Schema,           // CREATE SCHEMA name (a line, then "/" as configured), DROP SCHEMA ... CASCADE
  ReplaceSql,       // the replacement text
  SchemaBySetting,  // DATABASE or, with quorin.change.database.to.schema, SCHEMA
};

// What USE becomes.
enum class UseForm : uint8_t {
  AsWritten,
  SetSchema,      // SET SCHEMA name
  AlterSession,   // ALTER SESSION SET CURRENT_SCHEMA = name
  SetSchemaText,  // SET SCHEMA 'name'
};

// What SET becomes.
enum class SetForm : uint8_t {
  Refused,
  AsWritten,
  ForeignKeyChecksReplaced,  // SET FOREIGN_KEY_CHECKS alone: the replacement text
};

// What SHOW TABLES becomes; other SHOW statements are refused.
enum class ShowTablesForm : uint8_t {
  Refused,
  AllObjects,  // a query of ALL_OBJECTS
  PgTables,    // a query of pg_tables of the current schema
};

// ALTER TABLE IF EXISTS.
enum class AlterIfExistsForm : uint8_t {
  Refused,
  Dropped,  // converted without it
  // Kept when the first action adds, modifies or changes a column or drops
  // the primary key.
  ColumnActionsOnly,
};

// ALTER TABLE t AUTO_INCREMENT = n.
enum class AlterAutoIncrementForm : uint8_t {
  Refused,
  IdentityCall,  // CALL of the support procedure change_identity_column_nextval
  Setval,        // SELECT setval of the configured column's sequence
};

// The form a MODIFY or CHANGE COLUMN action prints in.
enum class ModifyColumnForm : uint8_t {
  AsWritten,
  AlterColumnActions,  // ALTER COLUMN actions, a rename first
  ModifyClause,        // MODIFY, a RENAME COLUMN first
};

struct Mysql2OraRow : family::to_oracle::OracleFamilyRow, family::shared::MysqlSourceFacts {
  // ---- statements ----
  // BEGIN, START TRANSACTION and RELEASE SAVEPOINT are read as MySQL writes them.
  bool TransactionStartReadAsWritten = false;
  // LOCK TABLES is read as written (it prints in the LOCK TABLE form).
  bool LockTablesReadAsWritten = false;
  // UNLOCK TABLES is answered with the replacement text.
  bool UnlockTablesAsReplaceSql = false;

  // ---- administrative statements ----
  // DROP TABLE of several tables is kept (else refused).
  bool DropSeveralTablesKept = false;
  DropIfExists DropTableIfExists = DropIfExists::Refused;
  // DROP INDEX of a name the registry knows as a constraint of the table
  // becomes ALTER TABLE ... DROP CONSTRAINT.
  bool DropIndexOfConstraintAsDropConstraint = false;
  // CREATE INDEX keeps of its relation keys (LOGGING, LOCAL ...) only LOCAL
  // and GLOBAL; the others become the default key.
  bool IndexRelationKeysOnlyLocality = false;
  DatabaseForm DatabaseStmts = DatabaseForm::Refused;
  AccountNameForm AccountNames = AccountNameForm::AsWritten;
  // CREATE USER loses IF NOT EXISTS, ALTER USER its IF EXISTS.
  bool UserIfClausesDropped = false;
  // Each password or lock option of ALTER USER is a statement of its own.
  bool AlterUserOptionsAsStatements = false;
  // DROP USER loses IF EXISTS.
  bool DropUserIfExistsDropped = false;
  // DROP USER and DROP ROLE name one account a statement: a list becomes a
  // statement for each.
  bool DropUserOneNamePerStatement = false;
  // IDENTIFIED BY prints the password as a double-quoted name, which cannot
  // be empty or hold a double quote, a line break or NUL; nor be longer than
  // QuotedPasswordMaxBytes bytes where that is not 0.
  bool PasswordAsQuotedName = false;
  uint16_t QuotedPasswordMaxBytes = 0;
  // IDENTIFIED takes a password only: an authentication plug-in (WITH) or a
  // stored hash (AS, BY PASSWORD) is refused.
  bool AccountPluginsAndHashesRefused = false;
  // OPTIMIZE TABLE is converted (else refused).
  bool OptimizeTableConverted = false;
  UseForm Use = UseForm::AsWritten;
  SetForm Set = SetForm::Refused;
  ShowTablesForm ShowTables = ShowTablesForm::Refused;
  // The LIKE patterns of a SHOW TABLES condition are marked first.
  bool ShowTablesLikeMarked = false;
  // ---- CREATE TABLE and its parts ----
  AutoIncrementForm AutoIncrementColumns = AutoIncrementForm::Kept;
  // CREATE TABLE keeps IF NOT EXISTS.
  bool CreateTableIfNotExists = true;
  // CREATE TEMPORARY TABLE (a table of the session) is refused.
  bool SessionTemporaryTableRefused = false;
  // A column's PRIMARY KEY, NOT NULL, UNIQUE, NULL, REFERENCES and CHECK
  // options print after its others.
  bool ColumnConstraintOptionsLast = false;
  // A column's ON UPDATE and COLLATE options are left out.
  bool ColumnOnUpdateCollateDropped = false;
  // ON UPDATE CURRENT_TIMESTAMP columns become row triggers.
  bool OnUpdateColumnsAsTriggers = false;
  // TO_CHAR and TO_DATE of DATE_FORMAT, TIME_FORMAT and STR_TO_DATE read and
  // write day and month names and AM/PM in English, as MySQL does.
  bool DateNamesInEnglish = false;
  // CONCAT, CONCAT_WS and GROUP_CONCAT read a DATE or NUMBER(p,s) column of
  // the registry in MySQL's text form.
  bool TextFormsAsMysql = false;
  // The DATE type holds a time of day: CAST(x AS DATE) truncates it, and a
  // date text reads by its own format.
  bool CastDateTruncated = false;
  // MERGE's UPDATE SET reads the DEFAULT keyword: a column default the
  // conversion cannot write is written so.
  bool MergeSetReadsDefault = false;
  // An empty-text default beside NOT NULL follows quorin.notnull.behavior
  // and quorin.drop.notnull.for.default.empty.
  bool EmptyDefaultNotNullSettings = false;
  // A constraint's index option loses its comment.
  bool IndexOptionCommentDropped = false;
  // A CHECK constraint loses its index option.
  bool CheckConstraintOptionDropped = false;
  // Literal RANGE bounds of DATE and TIMESTAMP columns read through to_date.
  bool DatedBoundsAsToDate = false;
  // A FULLTEXT key is refused (else it becomes an index).
  bool FulltextKeyRefused = false;
  // CREATE TABLE t LIKE s prints ( like s including all ) (else an AS SELECT
  // of no rows).
  bool LikeAsIncludingAll = false;
  // CREATE TABLE ... AS SELECT * FROM s WHERE a literal = another literal
  // prints ( like s including all ).
  bool NoRowsQueryAsIncludingAll = false;
  // The companion statements of a CREATE TABLE run in an anonymous block.
  bool CreateTableCompanionsInBlock = false;
  // COMMENT options stay in the column definitions (else COMMENT ON
  // statements follow the table).
  bool CommentsInDefinition = false;
  // The comments of keys become COMMENT ON CONSTRAINT and COMMENT ON INDEX
  // (else they are dropped).
  bool KeyCommentsAsCommentOn = false;
  // Constraint and index names are cut to this many bytes (0: not cut).
  std::size_t ConstraintNameMaxBytes = 0;
  // The registry records a DDL column's type from its type code alone.
  bool MetaTypeCodeOnly = false;

  // ---- ALTER TABLE ----
  // Each action becomes statements of its own, run in one anonymous block.
  bool AlterActionsInBlock = false;
  AlterIfExistsForm AlterIfExists = AlterIfExistsForm::Refused;
  AlterAutoIncrementForm AlterAutoIncrement = AlterAutoIncrementForm::Refused;
  // ADD PARTITION of a MySQL text prints its definition without parentheses.
  bool AddPartitionUnparenthesized = false;
  // An ALTER TABLE of several actions is refused unless each prints as a
  // statement of its own (the target has no comma list of actions).
  bool AlterOneActionOnly = false;
  ModifyColumnForm ModifyColumns = ModifyColumnForm::AsWritten;
  // An added column's NOT NULL or NULL that restates the registry's
  // nullability is dropped.
  bool AlterDropsRestatedNullability = false;
  // Column types of DDL pass through quorin.typelen.scale.
  bool DdlTypeLengthsScaled = false;

  // ---- queries ----
  // The aliases of a query's tables map to their table names before it
  // converts, so that its CLOB and CHAR columns are known by alias.
  bool QueryAliasesMapped = true;
  // A SELECT without FROM reads FROM DUAL.
  bool SelectWithoutFromReadsDual = false;
  // DUAL inside a SELECT is read as sys_dummy.
  bool DualAsSysDummy = false;
  // The dictionary views TABS, USER_TABLES, COLS, USER_TAB_COLUMNS and
  // USER_USERS are read from the configured schema.
  bool DictionaryViewsInSchema = false;
  // information_schema.statistics and key_column_usage likewise.
  bool StatisticsViewsInSchema = false;
  // information_schema.partitions is read as the configured schema's
  // information_schema_partitions.
  bool PartitionsViewRenamed = false;
  // The target has none of MySQL's own schemas (information_schema, mysql,
  // performance_schema): a statement reading them is refused, but for the
  // views the configured schema stands in for.
  bool MysqlSchemasRefused = false;
  // HAVING reads a select-list alias of an aggregate or expression through
  // that expression.
  bool HavingAliasAsExpression = false;
  // FOR SHARE (MySQL's LOCK IN SHARE MODE) is a locking clause of the
  // target; elsewhere it is refused.
  bool ShareLocks = false;
  // A WITH clause may stand before DELETE; else it is refused.
  bool WithBeforeDelete = true;
  // A query whose one field is a COUNT loses its ORDER BY.
  bool CountQueryDropsOrderBy = false;
  // UNION before a SELECT of a CLOB column becomes UNION ALL (with
  // quorin.transform.clob.union on).
  bool ClobUnionAsUnionAll = false;
  // Non-grouped columns of a grouped query read this aggregate.
  NonGroupedColumn NonGroupedColumns = NonGroupedColumn::None;
  // ... and those inside an aliased DATE_FORMAT field this call (MAX a call,
  // not an aggregate node).
  NonGroupedColumn NonGroupedInDateFormat = NonGroupedColumn::None;
  // DISTINCT with an ORDER BY becomes GROUP BY (or, beside a GROUP BY, the
  // ORDER BY and GROUP BY columns join the select list aggregated).
  bool DistinctAsGroupBy = false;
  // ... only when an ORDER BY column is not selected.
  bool DistinctRepairOnlyForUnselectedOrder = false;
  // A GROUP BY item naming a select alias reads the aliased expression.
  bool GroupByAliasAsExpression = false;
  // Every ORDER BY item without a written NULLS placement gets MySQL's
  // (NULLS FIRST ascending, NULLS LAST descending).
  bool NullsPlacedAsMysql = false;
  // The hints FORCE INDEX lists become.
  ForceIndexHint ForceIndexHints = ForceIndexHint::None;

  // ---- data-changing statements ----
  IgnoreForm InsertIgnore = IgnoreForm::Merge;
  // ON DUPLICATE KEY UPDATE matches the target rows by rowid (else by key).
  bool OnDuplicateByRowid = false;
  // Several VALUES rows become INSERT ... SELECT ... UNION ALL.
  bool MultiRowAsUnionAll = false;
  // A date or date-time text an INSERT stores into a column the registry
  // types as a date becomes a typed literal (DATE '...', TIMESTAMP '...').
  bool DateTextAsTypedLiteral = false;
  // REPLACE covering several key constraints deletes the matching rows first.
  bool ReplaceSeveralKeysAsDelete = false;
  // ... in an anonymous block.
  bool ReplaceDeleteInBlock = false;
  // REPLACE is kept as written at this quorin.target.database.version (0: never).
  int64_t ReplaceKeptAtVersion = 0;
  // The hint IGNORE_ROW_ON_DUPKEY_INDEX of a one-row INSERT becomes ON
  // DUPLICATE KEY UPDATE NOTHING.
  bool DupKeyHintAsNothing = false;

  RowLimitForm UpdateLimit = RowLimitForm::KeptOnStatement;
  // At this quorin.target.database.version (0: never), an UPDATE IGNORE
  // takes the rowid road over ctid, a key column assigned as WITH ... UPDATE.
  int64_t UpdateIgnoreByCtidAtVersion = 0;
  // A multi-table UPDATE without IGNORE that assigns one table is kept.
  bool MultiTableUpdateOfOneTableKept = false;
  // UPDATE a, b SET ... becomes an UPDATE ... FROM per assigned table
  // (outside UpdateIgnoreByCtidAtVersion).
  bool UpdateTablesSplit = false;
  // At this quorin.target.database.version (0: never), an UPDATE of several
  // tables is converted as written; elsewhere on these targets, one that is not
  // split is refused.
  int64_t MultiTableUpdateKeptAtVersion = 0;
  OnUpdateColumn OnUpdateColumns = OnUpdateColumn::None;
  DeleteLimitForm DeleteLimit = DeleteLimitForm::Kept;
  // A DELETE keeps its ORDER BY (else it is refused).
  bool DeleteOrderBy = true;
  // A DELETE's LIMIT with an offset is refused.
  bool DeleteLimitOffsetRefused = true;
  MultiDeleteForm MultiDelete = MultiDeleteForm::CursorBlock;
  // RETURNING of an UPDATE or DELETE prints (without INTO); else it is refused.
  bool DmlReturningKept = false;
  // At this quorin.target.database.version (0: never), a DELETE of several
  // target tables is converted as written.
  int64_t MultiDeleteKeptAtVersion = 0;
  // DELETE of mysql.user: the replacement text for the anonymous user,
  // else refused (otherwise converted as any table).
  bool MysqlUserDeleteReplaced = false;
  // INSERT ALL becomes a SELECT over data-changing WITH queries.
  bool InsertAllAsWith = false;

  // ---- expressions ----
  // In CLOB mode, CLOB columns compare through dbms_lob.compare.
  bool ClobComparedThroughDbmsLob = false;
  // A CLOB column compared with a bind parameter uses dbms_lob.compare.
  bool ClobParamsThroughDbmsLob = false;
  // A double-quoted column name prints as a string literal.
  bool DoubleQuotedNameAsString = false;
  // c = '' and c != '' compare with NULL; c = ? on a listed character
  // column also matches NULL.
  bool EmptyTextComparesAsNull = false;
  // LIKE escapes with a backslash unless told otherwise.
  bool LikeEscapesWithBackslash = false;
  // Every LIKE prints its ESCAPE clause.
  bool LikeEscapeAlwaysWritten = false;
  // A user or system variable (@v, @@v) is refused: the target has none.
  bool VariablesRefused = false;

  // ---- built-in, string and aggregate calls ----
  // The MySQL built-ins and operators the engine lacks (DATEDIFF, UCASE,
  // DIV, % ...) take its forms with the same values, or are refused.
  bool MysqlOnlyCallsRewritten = false;
  // MEDIAN(x) becomes percentile_cont(0.5) WITHIN GROUP (ORDER BY x).
  bool MedianAsPercentileCont = false;
  bool LastInsertIdAsLastval = false;
  CompressForm Compress = CompressForm::Refused;
  UuidForm Uuid = UuidForm::Copy;
  // DATABASE() and SCHEMA() become sys_context('userenv', this text);
  // empty: copied.
  std::string_view DatabaseContext;
  std::string_view SchemaContext;
  // LOCATE(a, t[, p]) becomes instr(t, a[, p]).
  // TO_YMINTERVAL, TO_DSINTERVAL, TO_NCHAR and TO_CLOB stay calls (else
  // casts to INTERVAL and text).
  bool IntervalAndTextCallsKept = false;
  // TO_NCHAR(x) as CAST(x AS nvarchar2).
  bool ToNcharAsNvarchar2Cast = false;
  bool LocateAsInstr = false;
  // CONCAT nests two-argument calls (one argument gets '' beside it).
  bool ConcatNested = false;
  // CONCAT_WS becomes nested concat calls with the separator between values.
  bool ConcatWsAsConcat = false;
  // LEFT(t, n) becomes substr(t, 1, n).
  bool LeftAsSubstr = false;
  // SUBSTRING(t, p[, n]) becomes substr(t, CASE WHEN p = 0 THEN NULL ELSE p
  // END[, n]): substr reads position 0 as 1.
  bool SubstringAsSubstr = false;
  // SUBSTRING_INDEX and FIND_IN_SET call the support schema's functions.
  bool StringHelpersInSchema = false;
  bool CharLengthAsLength = false;
  bool TruncateAsTrunc = false;
  // WM_CONCAT(x) becomes string_agg(x, ',').
  bool WmConcatAsStringAgg = false;
  GroupConcatForm GroupConcat = GroupConcatForm::Listagg;
  // JSON_OBJECT(k, v ...) is refused: the target has no key/value form.
  bool JsonObjectRefused = false;

  // ---- date and time calls ----
  CurrentDateForm CurrentDate = CurrentDateForm::Curdate;
  // NOW() and SYSDATE() read current_timestamp(0).
  bool ClockAsCurrentTimestamp = false;
  // NOW(n) is LOCALTIMESTAMP(n) (the target has no NOW).
  bool NowAsLocalTimestamp = false;
  // CURTIME(), CURRENT_TIME and CURRENT_TIME(), a time of day, are refused
  // (the target has neither the calls nor a time-of-day type).
  bool CurrentTimeRefused = false;
  // CURRENT_TIME from MySQL is LOCALTIME(p), the time of day (p 0 when not
  // written).
  bool CurrentTimeAsLocaltime = false;
  TimestampForm Timestamp = TimestampForm::Copy;
  UnixTimestampForm UnixTimestamp = UnixTimestampForm::Copy;
  DateArithForm DateArith = DateArithForm::Copy;
  // ... the support call only where the source's DATE_ADD adds an INTERVAL
  // (else the copy).
  bool DateArithSchemaCallOnlyForIntervals = false;
  // MONTHS_BETWEEN, DAYOFWEEK, DAYOFMONTH, DAY and YEAR are support calls.
  bool DatePartsInSchema = false;
  // DAYOFWEEK, DAY and YEAR read to_char and extract ...
  bool DatePartsAsExtract = false;
  // ... of the value read as a timestamp by the support function.
  bool DatePartsReadStrToTimestamp = false;
  WeekOfYearForm WeekOfYear = WeekOfYearForm::Copy;
  // The date-format calls and the specifier table each translates with.
  DateFormatForm DateFormat = DateFormatForm::Copy;
  const common::convert::DateFormatMap* DateFormatTable = &common::convert::MySQL_DATE_FORMAT_MAP;
  // ... to_char reads the value through the support str_to_timestamp.
  bool DateFormatReadStrToTimestamp = false;
  // A model with a fraction (%f) reads the value as a TIMESTAMP (to_char of
  // DATE_FORMAT and TIME_FORMAT) and STR_TO_DATE reads with to_timestamp:
  // the target's DATE neither writes nor reads a fraction.
  bool FractionReadsTimestamp = false;
  TimeFormatForm TimeFormat = TimeFormatForm::Copy;
  const common::convert::DateFormatMap* TimeFormatTable = &common::convert::MySQL_DATE_FORMAT_MAP;
  StrToDateForm StrToDate = StrToDateForm::Copy;
  const common::convert::DateFormatMap* StrToDateTable = &common::convert::MySQL_DATE_FORMAT_MAP;
  FromUnixtimeForm FromUnixtime = FromUnixtimeForm::Copy;
  const common::convert::DateFormatMap* FromUnixtimeTable = &common::convert::MySQL_DATE_FORMAT_MAP;
  // A schema-qualified IFNULL keeps its name (elsewhere it becomes nvl).
  bool QualifiedIfNullKept = false;
  // IFNULL and NVL with a one-blank replacement read their first argument
  // through to_char.
  bool BlankReplacementToChar = false;

  CallForm IfForm = CallForm::Copy;
  CallForm IsNullForm = CallForm::Copy;
  // CONVERT ... USING: the function and the character sets it takes.
  std::string_view ConvertFunction = "convert";
  std::span<const CharsetName> ConvertCharsets;
  ConvertTypes ConvertTypeForm = ConvertTypes::Refused;

  // ---- column and CAST types ----
  // Column types convert by the table of the target's own types (MySQL
  // types as VARCHAR2, NUMBER, CLOB ...); else they keep MySQL's names with
  // the forms below.
  bool TypesByNativeTable = false;
  // TINYINT and INT become INT (else BIGINT, unless kept).
  bool TinyIntAndIntAsInt = false;
  // TINYINT and INT keep their type.
  bool TinyIntAndIntKept = false;
  // Integer types lose UNSIGNED, an UNSIGNED TINYINT or INT widening to INT
  // or BIGINT.
  bool IntegersDropUnsigned = false;
  // MEDIUMINT becomes INT.
  bool MediumIntAsInt = false;
  // CAST AS SIGNED reads BIGINT.
  bool SignedAsBigint = false;
  // DOUBLE loses its precision and scale.
  bool DoubleDropsPrecision = false;
  // DATETIME converts, a missing precision 0 (else it is refused) ...
  bool DatetimeConverted = false;
  // ... as TIMESTAMP.
  bool DatetimeAsTimestamp = false;
  // VARCHAR(n) becomes NVARCHAR2(3n), at most NVARCHAR2(49137).
  bool VarcharAsNvarchar2Bytes = false;
  // A VARCHAR of the binary character set and collation becomes BLOB.
  bool BinaryVarcharAsBlob = false;
  // LONG becomes TEXT.
  bool LongAsText = false;
  // A BINARY MEDIUMBLOB becomes bytea.
  bool BinaryMediumBlobAsBytea = false;
  // A BLOB of the binary character set becomes bytea.
  bool BinaryBlobAsBytea = false;
  // LONGBLOB becomes BLOB.
  bool LongBlobAsBlob = false;
  // The longest VARCHAR (in characters) that becomes a VARCHAR2 of three
  // bytes a character (Oracle rules).
  int64_t Varchar2MaxChars = 1333;
  // A DATETIME without fractional digits becomes TIMESTAMP(0) (Oracle rules).
  bool DatetimeScaleZero = false;
  // LONG becomes CLOB (Oracle rules).
  bool LongAsClob = false;
  // CAST AS SIGNED or UNSIGNED becomes CAST AS NUMBER(20,0).
  bool CastSignedAsNumber = false;
  // CAST AS CHAR(n) becomes CAST AS VARCHAR2(4000).
  bool CastCharAsVarchar2 = false;
  // CAST AS SIGNED or UNSIGNED reads the leading digits of the operand.
  bool CastSignedAsDigits = false;
  // CAST AS DATE reads pg_catalog.date and CAST AS UNSIGNED DECIMAL(20,0).
  bool CastPgTypes = false;
};

// The row of a target code; an unknown code has a row of defaults.
const Mysql2OraRow& Mysql2OraRowOf(int64_t code);

}  // namespace quorin::mysql_parser::convert2oracle::convert
