// The Oracle to MySQL-family converter's row of one target: every decision
// the converter makes by target, one field each, one row per dialect code,
// built once, on the MySQL family's row (family/to_mysql/family_row.h). A
// new fact is a new field filled in target_row.cc, or a field of the
// family's row when the MySQL-source converter reads it too.
#pragma once

#include <cstdint>
#include <string_view>

#include "family/to_mysql/family_row.h"

namespace quorin::oracle_parser::convert2mysql::convert {

struct Ora2MysqlRow : family::to_mysql::MysqlFamilyRow {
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
  // A SELECT operand of a set operation with a clause the target allows only
  // on the whole set operation reads from a derived table of its own (the
  // target has no parenthesised operands).
  bool SetOperandsWrapped = false;
  // MINUS and INTERSECT stay set operators (EXCEPT, INTERSECT): the server
  // has them (OceanBase, SQLite, MariaDB 10.3, MySQL 8.0.31).
  bool ExceptIntersectKept = false;
  // RETURNING ... INTO returns its values named after the INTO targets
  // (RETURNING expr AS name, no INTO); else RETURNING ... INTO is refused.
  bool ReturningIntoAsAliases = false;
  // UPDATE and DELETE name one table: an aliased DELETE stays single-table
  // (DELETE FROM t AS a, not DELETE a FROM t AS a) and SET columns are bare.
  bool SingleTableUpdateDelete = false;
  // The target has neither UPDATE over a join nor ON DUPLICATE KEY UPDATE.
  bool NoJoinUpdateOrUpsert = false;
  // A subquery of UPDATE's SET or WHERE reads the rows the statement has
  // already changed: the new values are computed first, in UPDATE ... FROM
  // (SELECT ...) over the table's row ids.
  bool UpdateReadsChangedRows = false;
  // UPDATE and DELETE take no row limit (SQLite has one only as a build option).
  bool NoUpdateDeleteLimit = false;
  // The target has no partitions: INSERT ... PARTITION and CREATE TABLE ...
  // PARTITION BY are refused.
  bool NoPartitions = false;
  // The name a table's row id is read by (MySQL: the integer key's alias).
  std::string_view RowIdColumn = "_rowid";
  // The row id is the table's integer key: it names the row as Oracle's
  // ROWID does, but in another order, so MIN, MAX, ORDER BY and the ordered
  // comparisons of ROWID are refused.
  bool RowIdOrderRefused = false;
  // The server has no GROUPING function (MariaDB, MySQL before 8.0).
  bool NoGroupingFunction = false;
  // A quotient keeps only div_precision_increment decimals more than its
  // dividend: the dividend of a NUMBER division is read as DECIMAL(65, 30).
  bool QuotientScaleFromDividend = false;
  // Arithmetic of integer literals is in 64-bit integers, which a product
  // of literals can leave (an error): one operand becomes a DECIMAL(38).
  bool IntegerLiteralsOverflow = true;
  // A value cast to DECIMAL(p, s) keeps its digits (SQLite's NUMERIC
  // affinity): a CAST to NUMBER(p, s) rounds to the scale by round().
  bool DecimalCastKeepsValue = false;
  // SYS_GUID reads 16 random bytes as hex text: the target has no uuid().
  bool GuidFromRandomBytes = false;
  // The target keeps no comments on tables or columns: COMMENT is refused.
  bool NoComments = false;
  // CREATE INDEX keeps Oracle's REVERSE key option.
  bool ReverseIndexKept = false;
  // TRUNCATE TABLE is refused.
  bool NoTruncate = false;
  // RENAME TABLE is refused.
  bool NoRenameTable = false;
  // CREATE OR REPLACE VIEW is refused.
  bool NoCreateOrReplaceView = false;
  // ALTER TABLE takes one action, DROP COLUMN or RENAME COLUMN; any other
  // is refused.
  bool AlterTableDropOrRenameColumnOnly = false;
  // The target has no concat(): a || b stays a || b.
  bool NoConcatFunction = false;
  // Text compares without trailing blanks by default: an exact comparison
  // reads one side as BINARY.
  bool TextComparesPadded = true;
  // UPDATE's SET assigns from left to right, a later value reading the
  // columns already assigned (else every value reads the old row).
  bool SetReadsAssignedValues = true;
  // An identity column of CREATE TABLE is an AUTO_INCREMENT column; else it
  // is refused.
  bool IdentityAsAutoIncrement = true;
  // REFERENCES t without columns refers to t's primary key, as in Oracle
  // (MariaDB reads the foreign key's own column names there): else it is
  // refused.
  bool BareReferenceReadsPrimaryKey = false;
  // A query under IN, ALL, ANY or SOME may have its own LIMIT; else it is
  // read through a derived table (refused where it is correlated).
  bool LimitUnderInSubquery = false;
  // ORDER BY items say NULLS FIRST or NULLS LAST; else a leading IS NULL key
  // puts the NULLs where Oracle sorts them.
  bool NullsOrderWritten = false;
  // The most bytes a row of a table may take, not counting its text and
  // blob columns stored apart (InnoDB's 65535); 0 for no such limit.
  int64_t RowBytesLimit = 0;
  // The utf8mb4 collations of converted text columns: VARCHAR2, NVARCHAR2
  // and CLOB compare byte by byte with trailing blanks counting (a binary
  // no-pad collation: MariaDB's utf8mb4_nopad_bin, MySQL 8's
  // utf8mb4_0900_bin; utf8mb4_bin where the server has none), CHAR and NCHAR
  // byte by byte, blank-padded; empty: the table's own.
  std::string_view TextCollation;
  std::string_view CharCollation;
  // A binary utf8mb4 collation that counts trailing blanks (MariaDB's
  // utf8mb4_nopad_bin), for text literals with trailing blanks that meet as
  // a VARCHAR2 value; empty: the server has none.
  std::string_view NoPadTextCollation;
  // The name of the session's schema, for a sequence named without one;
  // empty: the target's database() tells it.
  std::string_view CurrentSchemaName;
  // A number read as text takes Oracle's shortest form (.5, no trailing
  // zeros) through the support function quorin_to_char; else the target's
  // own text of it.
  bool NumberTextBySupport = true;
  // Without the support function: the target's text of a real keeps ".0"
  // and a leading zero, so a CASE over its type and printf writes Oracle's.
  bool NumberTextByFormat = false;
  // The target has no GREATEST or LEAST: the many-argument max and min
  // stand for them (NULL when an argument is NULL, as in Oracle).
  bool GreatestLeastAsMaxMin = false;
  // A division of two integers truncates: the left operand is read as a
  // floating-point number.
  bool IntegerDivisionTruncates = false;
  // LIKE ignores ASCII letter case: a LIKE is glob() of the translated
  // pattern.
  bool LikeIgnoresCase = false;
  // Dates are text that julianday() reads: d + n, d - n and d1 - d2 count
  // days through it.
  bool DaysByJulianDay = false;
  // The target runs its own built-in functions only: a converted statement
  // that calls another, or holds a form the target rejects, is refused.
  bool OwnBuiltinsOnly = false;
  // The target has no sequences: CREATE SEQUENCE is refused.
  bool NoSequences = false;
  // Function calls convert by the table of the core SQL functions (SQLite's),
  // not by the MySQL built-ins'.
  bool FunctionsByCoreTable = false;
};

// The row of a target code; an unknown code has a row of defaults.
const Ora2MysqlRow& Ora2MysqlRowOf(int64_t code);

}  // namespace quorin::oracle_parser::convert2mysql::convert
