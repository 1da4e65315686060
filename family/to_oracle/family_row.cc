#include "family/to_oracle/family_row.h"

#include "common/constant/db_type.h"
#include "common/convert/target_rows.h"

namespace quorin::family::to_oracle {
namespace {

namespace constant = common::constant;

OracleFamilyRow makeRow(int32_t code) {
  OracleFamilyRow r;
  static_cast<common::convert::TargetRow&>(r) = common::convert::TargetRowOf(code);
  r.DualInJoinAsDerivedTable = true;
  switch (code) {
    case constant::BREVANE_ORACLE:
      r.UpperDictionaryViewValues = true;
      r.NumberScaleBelowPrecision = true;
      break;
    case constant::TDSQL_PG_ORACLE:
      r.UpperDictionaryViewValues = true;
      r.DropsLengthSemantics = true;
      break;
    case constant::OCEAN_BASE_ORACLE:
      r.UpperDictionaryViewValues = true;
      r.DualInJoinAsDerivedTable = false;
      break;
    // The targets that read MySQL forms and print PostgreSQL-like
    // statements; DUAL is theirs to map (sys_dummy), in a join too.
    case constant::GAUSSDB_ORACLE:
    case constant::GAUSSDB500_ORACLE:
      r.RemovesDoubleQuotedNames = true;
      r.LimitPrintedAsLimit = true;
      r.DualInJoinAsDerivedTable = false;
      r.PlusJoinsAsOnJoins = true;
      r.PercentileOverAsJoin = true;
      r.UpperDictionaryViewValues = true;
      r.ConfiguredColumnsUpperCased = true;
      r.DivisionGuarded = true;
      r.EmptyClobAsEmptyBlob = true;
      r.SystimestampAsStatementTimestamp = true;
      r.DecodeTextForConfiguredNames = true;
      r.TypesDropCharset = true;
      r.DropsLengthSemantics = true;
      r.NumberScaleBelowPrecision = true;
      r.BigintConverted = true;
      r.DoubleWithPrecisionAsDecimal = true;
      r.BinaryVarcharAsBytea = true;
      r.BinaryFloatAsReal = true;
      r.BinaryDoubleAsDouble = true;
      r.TinyBlobConverted = true;
      r.BlobDropsLength = true;
      r.DropPrimaryKeyByName = true;
      r.MoveTablespaceAsReplaceSql = true;
      break;
    case constant::ORACLE_19C:
      r.DualInJoinAsDerivedTable = false;
      r.WithRecursive = false;
      break;
    default:
      break;
  }
  return r;
}

using Rows = common::convert::TargetRows<OracleFamilyRow, makeRow>;

}  // namespace

const OracleFamilyRow& OracleFamilyRowOf(int64_t code) { return Rows::Of(code); }

}  // namespace quorin::family::to_oracle
