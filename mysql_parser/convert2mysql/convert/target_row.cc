/*
 * Builds the settings that tell the converter how to treat each target dialect. makeRow starts
 * from the two shared base parts and then switches on the flags in which one dialect code departs
 * from the defaults. TargetRows takes makeRow as its row builder, and the lookup at the end hands
 * out a const reference, so callers read a row but do not change it.
 */
#include "mysql_parser/convert2mysql/convert/target_row.h"

#include "common/constant/db_type.h"
#include "common/convert/target_rows.h"

namespace quorin::mysql_parser::convert2mysql::convert {
namespace {

namespace constant = common::constant;

Mysql2MysqlRow makeRow(int32_t code) {
  Mysql2MysqlRow r;
  // Each cast assigns just one base part of r, so the fields Mysql2MysqlRow declares itself keep
  // their false or 0. Both stand before the switch so that a case can still override a base value.
  static_cast<common::convert::TargetRow&>(r) = common::convert::TargetRowOf(code);
  static_cast<family::shared::MysqlSourceFacts&>(r) = family::shared::MysqlSourceFactsOf(code);
  switch (code) {
    case constant::GOLDENDB_MYSQL:
      r.CurrentTimestampPlusDays = true;
      break;
    case constant::BREVANE_MYSQL:
      r.OnConflictUpserts = true;
      r.DeleteTargetsAsWith = true;
      r.WithEntriesChangeData = true;
      r.DeleteReturningRuns = true;
      r.LegacyDmlRowsAsWritten = true;
      r.CurrentDateBare = true;
      r.ImageCteByCtid = true;
      break;
    case constant::OCEAN_BASE_MYSQL:
      r.CurrentTimestampPlusDays = true;
      r.ToNumberOfDateTextWhole = true;
      r.LegacyDmlRowsAsWritten = true;
      r.IntKeepsInt = true;
      r.ImageEscapesBackslash = true;
      break;
    case constant::MYSQL:
      r.ImageEscapesBackslash = true;
      break;
    case constant::GAUSSDB_MYSQL:
      r.CurrentTimestampPlusDays = true;
      r.FulltextKeysAsIndexes = true;
      r.TableOptionsKept = true;
      // By the field's rule, a value other than 0 limits SHOW and the database statements to this
      // one version, so ShowAsWritten and DatabaseStatementsConverted below depend on it.
      r.StatementsReadAtVersion = 5050200;
      r.ShowAsWritten = true;
      r.DatabaseStatementsConverted = true;
      r.CreateDatabaseKeepsOptions = true;
      r.AlterUserWithoutHost = true;
      r.OptimizeAsVacuum = true;
      r.TimestampKeepsPrecision = true;
      r.DateKeepsDate = true;
      r.HintsCarried = true;
      r.ImageEscapesBackslash = true;
      break;
    // Cases share nothing: a flag wanted for both GAUSSDB codes must be set in each, as
    // TableOptionsKept is, while HintsCarried is set for the other one alone.
    case constant::GAUSSDB_MYSQL_B:
      r.CurrentTimestampPlusDays = true;
      r.FullJoinRuns = true;
      r.IndexKeysAsCreateIndex = true;
      r.TableOptionsKept = true;
      r.AlterActionIfClausesTrimmed = true;
      r.DropCheckConverted = true;
      r.IndexActionsAsStatements = true;
      r.ShowTablesAsQuery = true;
      r.DatabaseStatementsConverted = true;
      r.DropSchemaCascades = true;
      r.UseConverted = true;
      r.DistinctOrderByAsGroupBy = true;
      r.LockTablesReadOnly = true;
      r.OptimizeAsVacuum = true;
      r.BindIntervalAsCast = true;
      r.TimestampOfNowAsCast = true;
      r.CompressInSchema = true;
      r.IntKeepsInt = true;
      r.LobTypesWithoutLength = true;
      r.UpdateIgnoreRemovable = true;
      break;
    // A code without a case still gets its base parts from the two lookups above.
    default:
      break;
  }
  return r;
}

using Rows = common::convert::TargetRows<Mysql2MysqlRow, makeRow>;

}  // namespace

const Mysql2MysqlRow& Mysql2MysqlRowOf(int64_t code) { return Rows::Of(code); }

}  // namespace quorin::mysql_parser::convert2mysql::convert
