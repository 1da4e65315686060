// The converters' row of one target dialect: every fact a converter asks of
// its target, one field each, one row per dialect code, built once. A new
// target is a new row; a new fact is a new field filled in makeRow.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/format/format.h"

namespace quorin::common::convert {

// How WM_CONCAT converts.
enum class WmConcatForm : uint8_t { Copy, StringAgg, ListAgg, Refused };
// Which statement form CREATE TABLE converts into.
enum class CreateTableForm : uint8_t { Brevane, Dm, OceanBase };
// Which catalogue query reads a schema's column metadata.
enum class CatalogueQuery : uint8_t {
  None,
  Postgres,
  PostgresWithoutRecycleBin,
  GaussDBMysql,
  Mysql,
  Dm
};

struct TargetRow {
  int32_t Code = 0;
  std::string_view Name;
  // What the printers need (carried into the printing context).
  format::DialectRow Print;

  // ---- Oracle-family targets ----
  // The GaussDB Oracle-mode rewrites apply (statement forms, functions,
  // types, RETURNING, LIMIT, double-quoted names ...).
  bool GaussDBOracleRewrites = false;
  // Column lengths of CREATE/ALTER TABLE and of casts are scaled by the
  // configured factor.
  bool ScalesTypeLengths = false;
  // SELECT ... INTO is converted outside PL/SQL too.
  bool SelectIntoOutsidePlsql = false;
  // INSERT ... SELECT * FROM (single-row SELECTs from DUAL) becomes VALUES rows.
  bool InsertSelectDualAsValues = false;
  // CACHE, NOCACHE, ORDER and NOORDER of a sequence are kept.
  bool SequenceCacheAndOrder = false;
  // Every sequence option the grammar reads is kept.
  bool SequenceAllOptions = false;
  // DM identity form: sequence options print as (start, increment), identity
  // options become DM's, index options make the statement print.
  bool DmIdentityForm = false;
  // A table alias prints without AS.
  bool TableAliasWithoutAs = false;
  // UNPIVOT and PARTITION (p) stay as written (no LATERAL VALUES, no
  // table$partition name).
  bool KeepsUnpivotAndPartitionName = false;
  // Identity columns keep their type (no BIGINT).
  bool IdentityKeepsType = false;
  // OceanBase forms: index type and USING INDEX name kept, primary-key
  // options trimmed, DROP SYNONYM FORCE, SQL*Plus commands, account
  // statements rewritten, tablespace statements printed.
  bool OceanBaseForms = false;
  // DUAL inside a join stays (no one-row derived table).
  bool DualInJoin = false;
  // Values compared with dictionary-view columns are wrapped in upper().
  bool UpperDictionaryViewValues = false;
  // WITH RECURSIVE is added where a CTE refers to itself.
  bool WithRecursive = true;
  // ON COMMIT of a global temporary table is kept.
  bool TemporaryOnCommit = true;
  // CREATE PRIVATE TEMPORARY TABLE exists on the target.
  bool PrivateTemporaryTable = false;
  CreateTableForm CreateTable = CreateTableForm::Brevane;
  // DROP TABLE keeps CASCADE CONSTRAINTS.
  bool DropCascadeConstraints = false;
  // Partition names are joined to the table name (PostgreSQL-style partitions).
  bool ConcatPartitionName = false;
  // PARTITION BY inside ALTER TABLE MODIFY is refused; MODIFY COLUMN takes
  // the PostgreSQL form; REGEXP_INSTR calls the helper function.
  bool PostgresForms = false;
  // Index LOGGING/NOLOGGING kept; partitioned unique keys must hold the
  // partition column; MEDIAN is converted as an aggregate.
  bool BrevaneForms = false;
  // NUMBER(p,s) needs s below p.
  bool NumberScaleBelowPrecision = false;
  // The largest NUMBER scale.
  int32_t NumberScaleLimit = 38;
  // Oracle's own forms stay: TINYINT/INT as INT, LONG RAW, INTERVAL and CLOB
  // conversion functions, date arithmetic, IFNULL.
  bool OracleNativeForms = false;
  // Length semantics (CHAR/BYTE) are dropped from character types.
  bool DropsLengthSemantics = false;
  // The PostgreSQL-family types stay: INTERVAL precision, LONG RAW, NCLOB,
  // TIMESTAMP WITH LOCAL TIME ZONE.
  bool PostgresTypes = false;
  WmConcatForm WmConcat = WmConcatForm::Copy;
  // quorin.datatype.number.replace.integer turns every NUMBER into int.
  bool NumberReplaceInteger = false;

  // ---- MySQL-family targets (Oracle source) ----
  // How SELECT ... INTO converts.
  enum class SelectIntoForm : uint8_t { Dropped, Kept, AsAliases };
  SelectIntoForm SelectInto = SelectIntoForm::Dropped;
  // FROM DUAL alone reads from the derived table (SELECT 1) AS dual.
  bool DualAsDerivedTable = false;
  // CURRENT_TIMESTAMP + n and - n are date_add/date_sub calls with unit DAY;
  // a target without it has no day arithmetic for them and refuses them.
  bool CurrentTimestampDayArithmetic = false;
  // LIKE reads a backslash as its escape when no ESCAPE is written.
  bool LikeBackslashEscape = false;
  // TO_NUMBER of a TO_CHAR whose date format translates whole casts to
  // DECIMAL(65) (no scale).
  bool ToNumberOfDateTextIsWhole = false;
  // The target has no <=>: a null-safe comparison is spelt out with IS NULL.
  bool NoNullSafeEqual = false;
  // A row limit may be any expression (LIMIT ?-1); else only an integer
  // literal or ?.
  bool LimitTakesExpression = false;
  // A (+) join onto a group already joined is group LEFT JOIN table, else
  // table RIGHT JOIN group.
  bool OuterJoinChainsLeft = false;
  // Each SELECT operand of a set operation reads from a derived table of its
  // own (the target has no parenthesised operands).
  bool SetOperandsWrapped = false;
  // MINUS and INTERSECT stay set operators (EXCEPT, INTERSECT).
  bool ExceptIntersectKept = false;
  // RETURNING ... INTO returns its values named after the INTO targets
  // (RETURNING expr AS name, no INTO); else RETURNING ... INTO is refused.
  bool ReturningIntoAsAliases = false;
  // UPDATE and DELETE name one table: an aliased DELETE stays single-table
  // (DELETE FROM t AS a, not DELETE a FROM t AS a) and SET columns are bare.
  bool SingleTableUpdateDelete = false;
  // The target has neither UPDATE over a join nor ON DUPLICATE KEY UPDATE.
  bool NoJoinUpdateOrUpsert = false;
  // UPDATE and DELETE take no row limit (SQLite has one only as a build option).
  bool NoUpdateDeleteLimit = false;
  // The target has no partitions: INSERT ... PARTITION is refused.
  bool NoPartitions = false;
  // The name a table's row id is read by (MySQL: the integer key's alias).
  std::string_view RowIdColumn = "_rowid";
  // SYS_GUID reads 16 random bytes as hex text: the target has no uuid().
  bool GuidFromRandomBytes = false;
  // The target keeps no comments on tables or columns: COMMENT is refused.
  bool NoComments = false;
  // CREATE INDEX keeps Oracle's REVERSE key option.
  bool ReverseIndexKept = false;
  // The target has SQLite's DDL only: TRUNCATE, RENAME, partitions, CREATE OR
  // REPLACE VIEW and ALTER TABLE actions other than DROP and RENAME COLUMN
  // are refused.
  bool SqliteDdlOnly = false;

  // ---- PL/SQL printing ----
  // The top anonymous block prints inside DO $tag$ ... $tag$; and never
  // writes the "/" line.
  bool PlsqlDoBlock = false;
  // An embedded SQL statement prints its parsed tree, else its text.
  bool PlsqlExecutePrintsTree = false;
  // FOR i IN REVERSE a..b prints its bounds swapped (b..a).
  bool PlsqlReverseSwapsBounds = false;
  // A FOR loop's range is kept as parsed, unconverted.
  bool PlsqlForControlAsWritten = false;
  // EXECUTE IMMEDIATE text stays as written (only TABLESPACE clauses may go).
  bool PlsqlDynamicSqlAsWritten = false;

  // ---- row images of DML ----
  // An empty string written by a statement is NULL on the target.
  bool EmptyStringIsNull = false;
  // A row image may read a statement over several tables.
  bool DmlImageManyTables = false;

  // A configured type-length scale must lie in (0,10] (Oracle source).
  bool TypeLengthScaleInRange = false;
  // The compatibility scan of Oracle text counts its BITAND calls.
  bool ScanCountsBitAnd = false;
  // A statement answered as written loses its TABLESPACE clauses when
  // quorin.remove.tablespace is on.
  bool AnsweredSourceDropsTablespace = false;
  // A PL/SQL block is answered as written.
  bool PlsqlAsWritten = false;
  // Oracle text is scanned with q'[...]' strings.
  bool QQuoteStrings = false;
  // MySQL text is analysed as Oracle text (table names, statement type).
  bool AnalysesMysqlAsOracle = false;
  // The MySQL-text route's default printing flags double-quote names too.
  bool MysqlRouteDoubleQuotesNames = false;
  // The MySQL grammar drops the ORDER BY of a parenthesised SELECT operand of
  // a set operation when the operand has no row limit.
  bool MysqlParenOperandDropsOrderBy = false;
  // MySQL source: ALTER TABLE ADD [COLUMN] keeps its FIRST or AFTER position.
  bool MysqlAddColumnKeepsPosition = false;
  // The MySQL grammar reads the `::` cast.
  bool MysqlDoubleColonCast = false;
  // The MySQL grammar marks an UNSIGNED or ZEROFILL integer type unsigned.
  bool MysqlUnsignedIntegerFlag = false;

  // ---- the target's catalogue (metadata loader) ----
  // Table and column metadata can be loaded for the target.
  bool LoadsMetadata = false;
  // Metadata comes from a file (the configured one or a temporary file named
  // after the connection), never from a connection.
  bool MetadataFromFile = false;
  // The client driver that reads the catalogue; empty when none does.
  std::string_view CatalogueDriver;
  // The catalogue connection names no database.
  bool CatalogueWithoutDbname = false;
  CatalogueQuery ColumnQuery = CatalogueQuery::None;
  // The schema name is bound in upper case (else in lower case).
  bool CatalogueSchemaUpper = false;
  // Unique-index metadata is read by a query of its own.
  bool CatalogueIndexQuery = false;
};

// The row of a target code; an unknown code has a row of defaults.
const TargetRow& TargetRowOf(int32_t code);
// The same for a code held in a wider integer (one out of range is unknown).
const TargetRow& TargetRowOf(int64_t code);
// The row of a target name (its code's row).
const TargetRow& TargetRowOf(std::string_view name);

}  // namespace quorin::common::convert
