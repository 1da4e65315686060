// The MySQL to MySQL-family converter's row of one target: every decision
// the converter makes by target, one field each, one row per dialect code,
// built once.
#pragma once

#include <cstdint>

#include "common/convert/target_row.h"
#include "family/shared/mysql_source_row.h"

namespace quorin::mysql_parser::convert2mysql::convert {

struct Mysql2MysqlRow : common::convert::TargetRow, family::shared::MysqlSourceFacts {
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
  // CURRENT_DATE of a legacy tree prints without parentheses.
  bool CurrentDateBare = false;
  // UPDATE IGNORE loses IGNORE unless quorin.remove.ignore is off.
  bool UpdateIgnoreRemovable = false;
  // Images print backslashes escaped (the target reads escapes).
  bool ImageEscapesBackslash = false;
  // An image's CTE of a single-table UPDATE reads the table's rows by ctid.
  bool ImageCteByCtid = false;
};

// The row of a target code; an unknown code has a row of defaults.
const Mysql2MysqlRow& Mysql2MysqlRowOf(int64_t code);

}  // namespace quorin::mysql_parser::convert2mysql::convert
