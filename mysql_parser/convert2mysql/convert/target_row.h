// The MySQL to MySQL-family converter's row of one target: every decision
// the converter makes by target, one field each, one row per dialect code,
// built once, on the MySQL family's row (family/to_mysql/family_row.h) and
// with the facts of family/shared/mysql_source_row.h.
#pragma once

#include <cstdint>

#include "family/shared/mysql_source_row.h"
#include "family/to_mysql/family_row.h"

namespace quorin::mysql_parser::convert2mysql::convert {

struct Mysql2MysqlRow : family::to_mysql::MysqlFamilyRow, family::shared::MysqlSourceFacts {
  // FULL [OUTER] JOIN runs as written; else a query block whose FROM is that
  // one join reads the LEFT JOIN and the right side's unmatched rows, and any
  // other is refused.
  bool FullJoinRuns = false;
  // CURRENT_TIMESTAMP + n, n + CURRENT_TIMESTAMP and CURRENT_TIMESTAMP - n
  // add and subtract n days (date_add, date_sub, in seconds unless n is a
  // whole number literal); else they stay number arithmetic.
  bool CurrentTimestampPlusDays = false;
  // TO_NUMBER of a date's TO_CHAR whose format gives digits only is a
  // whole number: DECIMAL(65) (else DECIMAL(65, 30)).
  bool ToNumberOfDateTextWhole = false;
  // SELECT DISTINCT with ORDER BY becomes a GROUP BY of its columns.
  bool DistinctOrderByAsGroupBy = false;
  // DATE_ADD and DATE_SUB of a bind-variable interval read as casts.
  bool BindIntervalAsCast = false;
  // TIMESTAMP(NOW()) is a cast to timestamp(0).
  bool TimestampOfNowAsCast = false;
  // COMPRESS and UNCOMPRESS are the support schema's functions.
  bool CompressInSchema = false;
  // LOCK TABLES of READ locks is read as written (others are refused).
  bool LockTablesReadOnly = false;
  // OPTIMIZE TABLE is VACUUM.
  bool OptimizeAsVacuum = false;
  // Optimizer hints are carried, FORCE INDEX as IndexScan hints (else both
  // are dropped).
  bool HintsCarried = false;
  // INT stays INT for a MySQL source (else BIGINT).
  bool IntKeepsInt = false;
  // DATE stays DATE (else DATETIME: the source's DATE holds a time).
  bool DateKeepsDate = false;
  // TIMESTAMP keeps its fractional precision (else at most 6, 6 when none).
  bool TimestampKeepsPrecision = false;
  // TEXT and BLOB are read without a length (else BLOB is LONGBLOB).
  bool LobTypesWithoutLength = false;
  // REPLACE, ON DUPLICATE KEY UPDATE and INSERT IGNORE as ON CONFLICT.
  bool OnConflictUpserts = false;
  // DELETE t1, t2 FROM ... as DELETE ... USING with data-modifying WITH entries.
  bool DeleteTargetsAsWith = false;
  // Legacy-tree INSERT and DELETE print edited (REPLACE rows as written),
  // else their source text answers.
  bool LegacyDmlRowsAsWritten = false;
  // A WITH entry may be a DELETE or an UPDATE (else a legacy-tree DELETE
  // with one is refused).
  bool WithEntriesChangeData = false;
  // DELETE ... RETURNING runs (else a legacy-tree DELETE with one is
  // refused).
  bool DeleteReturningRuns = false;
  // CURRENT_DATE of a legacy tree prints without parentheses.
  bool CurrentDateBare = false;
  // UPDATE IGNORE loses IGNORE unless quorin.remove.ignore is off.
  bool UpdateIgnoreRemovable = false;
  // Images print backslashes escaped (the target reads escapes).
  bool ImageEscapesBackslash = false;
  // An image's CTE of a single-table UPDATE reads the table's rows by ctid.
  bool ImageCteByCtid = false;

  // ---- DDL and administration ----
  // An INDEX key of CREATE TABLE becomes a CREATE INDEX after the table, and
  // CREATE INDEX over an expression is refused.
  bool IndexKeysAsCreateIndex = false;
  // A FULLTEXT key becomes a plain index.
  bool FulltextKeysAsIndexes = false;
  // The ENGINE, CHARSET, COLLATE, COMMENT and ROW_FORMAT table options are
  // kept (else dropped).
  bool TableOptionsKept = false;
  // ALTER TABLE IF [NOT] EXISTS, SHOW and CREATE and DROP DATABASE are read
  // only at this quorin.target.database.version (0: at any), ALTER TABLE then
  // without its IF clauses; at another version they are refused.
  int64_t StatementsReadAtVersion = 0;
  // An ALTER TABLE action keeps IF [NOT] EXISTS only where the target reads
  // it: ADD COLUMNS without a position, DROP CHECK.
  bool AlterActionIfClausesTrimmed = false;
  // ALTER TABLE DROP CHECK converts (else it is refused).
  bool DropCheckConverted = false;
  // An ALTER TABLE of one ADD CONSTRAINT, RENAME INDEX or DROP INDEX becomes
  // CREATE INDEX, ALTER INDEX or DROP INDEX; those take no other action.
  bool IndexActionsAsStatements = false;
  // SHOW is answered as written (else it is refused).
  bool ShowAsWritten = false;
  // A plain SHOW TABLES becomes a query of pg_tables of the current schema.
  bool ShowTablesAsQuery = false;
  // CREATE and DROP DATABASE convert (else they are refused).
  bool DatabaseStatementsConverted = false;
  // CREATE DATABASE keeps IF NOT EXISTS and its options (else it keeps its
  // options only as a schema).
  bool CreateDatabaseKeepsOptions = false;
  // DROP of a database read as a schema cascades.
  bool DropSchemaCascades = false;
  // ALTER USER prints without host names and IF EXISTS, a statement per
  // option.
  bool AlterUserWithoutHost = false;
  // USE converts (as SET of the schema under
  // quorin.change.database.to.schema); else it is refused.
  bool UseConverted = false;
};

// The row of a target code; an unknown code has a row of defaults.
const Mysql2MysqlRow& Mysql2MysqlRowOf(int64_t code);

}  // namespace quorin::mysql_parser::convert2mysql::convert
