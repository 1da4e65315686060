#include "oracle_parser/convert2mysql/convert/target_row.h"

#include "common/constant/db_type.h"
#include "common/convert/target_rows.h"

namespace quorin::oracle_parser::convert2mysql::convert {
namespace {

Ora2MysqlRow makeOra2MysqlRow(int32_t code) {
  using namespace common::constant;
  Ora2MysqlRow r;
  static_cast<common::convert::TargetRow&>(r) = common::convert::TargetRowOf(code);
  switch (code) {
    case TDSQL_MYSQL:
    case GOLDENDB_MYSQL:
      r.ReverseIndexKept = code == GOLDENDB_MYSQL;
      break;
    case SQLITE:
      r.DualAsDerivedTable = true;
      r.NoNullSafeEqual = true;
      r.LimitTakesExpression = true;
      r.OuterJoinChainsLeft = true;
      r.SetOperandsWrapped = true;
      r.ExceptIntersectKept = true;
      r.ReturningIntoAsAliases = true;
      r.SingleTableUpdateDelete = true;
      r.NoJoinUpdateOrUpsert = true;
      r.NoUpdateDeleteLimit = true;
      r.UpdateReadsChangedRows = true;
      r.NoPartitions = true;
      r.RowIdColumn = "_rowid_";
      r.DecimalCastKeepsValue = true;
      // SQLite's integers become reals instead.
      r.IntegerLiteralsOverflow = false;
      r.GuidFromRandomBytes = true;
      r.NoComments = true;
      r.NoTruncate = true;
      r.NoRenameTable = true;
      r.NoCreateOrReplaceView = true;
      r.AlterTableDropOrRenameColumnOnly = true;
      r.NoConcatFunction = true;
      r.TextComparesPadded = false;
      r.SetReadsAssignedValues = false;
      r.IdentityAsAutoIncrement = false;
      r.BareReferenceReadsPrimaryKey = true;
      r.LimitUnderInSubquery = true;
      r.NullsOrderWritten = true;
      r.NumberTextBySupport = false;
      r.NumberTextByFormat = true;
      r.CurrentSchemaName = "main";
      r.GreatestLeastAsMaxMin = true;
      r.IntegerDivisionTruncates = true;
      r.LikeIgnoresCase = true;
      r.DaysByJulianDay = true;
      r.OwnBuiltinsOnly = true;
      r.NoSequences = true;
      r.FunctionsByCoreTable = true;
      break;
    default:
      break;
  }
  switch (code) {
    case MYSQL:
    case TDSQL_MYSQL:
    case GOLDENDB_MYSQL:
    case OCEAN_BASE_MYSQL:
    case BREVANE_MYSQL:
      r.CurrentTimestampDayArithmetic = true;
      r.LikeBackslashEscape = true;
      // No target here is known to run on a server with a binary no-pad
      // collation.
      r.TextCollation = "utf8mb4_bin";
      r.CharCollation = "utf8mb4_bin";
      r.RowIdOrderRefused = true;
      // MariaDB and MySQL before 8.0 have no GROUPING; none of these
      // servers is known to be a later MySQL.
      r.NoGroupingFunction = true;
      r.QuotientScaleFromDividend = true;
      break;
    default:
      break;
  }
  if (code == MYSQL || code == TDSQL_MYSQL || code == GOLDENDB_MYSQL) r.RowBytesLimit = 65535;
  // MYSQL is answered by MariaDB; the others' servers (MySQL 5.7 and its
  // kin, OceanBase) have no binary collation that counts trailing blanks.
  if (code == MYSQL) r.NoPadTextCollation = "utf8mb4_nopad_bin";
  if (code == OCEAN_BASE_MYSQL) {
    r.ToNumberOfDateTextIsWhole = true;
    r.ExceptIntersectKept = true;
  }
  return r;
}

using Ora2MysqlRows = common::convert::TargetRows<Ora2MysqlRow, makeOra2MysqlRow>;

}  // namespace

const Ora2MysqlRow& Ora2MysqlRowOf(int64_t code) { return Ora2MysqlRows::Of(code); }

}  // namespace quorin::oracle_parser::convert2mysql::convert
