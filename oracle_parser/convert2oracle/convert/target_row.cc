/*
 * Builds the set of per-target switches that the Oracle-to-Oracle converter consults. Building
 * starts from the defaults declared in the struct, replaces the part shared with the Oracle family
 * by that family's row for the code, and then applies the differences of the one matching case.
 * The two GaussDB targets share a helper that switches on a common block of rewrites before they
 * diverge. Callers get at the rows through the lookup at the end, which hands the builder to a
 * shared table template.
 */
#include "oracle_parser/convert2oracle/convert/target_row.h"

#include "common/constant/db_type.h"
#include "common/convert/target_rows.h"

namespace quorin::oracle_parser::convert2oracle::convert {
namespace {

// The statement, function and type forms of the targets that read MySQL
// forms in Oracle text and print PostgreSQL-like statements.
void setRewrittenForms(Ora2OraRow& r) {
  // Each assignment here switches a rewrite on and none switches one off, so a case can call this
  // helper and then add its own fields. WmConcat and NulInTextRefused are not part of the block
  // and are set by the caller.
  r.InsertIgnoreAsDoNothing = true;
  r.InsertAllAsInserts = true;
  r.MysqlUserDeleteRefused = true;
  r.SingleDeleteTableListDropped = true;
  r.ReturningAlwaysPrinted = true;
  r.ForeignKeyChecksAsReplaceSql = true;
  r.DictionaryNamesMapped = true;
  r.ForceIndexAsHint = true;
  r.NodesChangedInPlace = true;
  r.BuiltinsSchemaQualified = true;
  r.MedianAsAggregate = true;
  r.NvlBlankComparesAsText = true;
  r.DateAddAsDateOperation = true;
  r.MysqlFunctionsConverted = true;
  r.BooleanAsTinyint = true;
  r.AutoIncrementAsSerial = true;
  r.MysqlTableOptionsDropped = true;
  r.MysqlColumnOptionsDropped = true;
  r.CommentOptionsAsCommentOn = true;
  r.KeyConstraintsAsCreateIndex = true;
  r.CreateTableAsLike = true;
  r.PartitionColumnsOmitted = true;
  r.CheckKeepsOnlyState = true;
  r.IndexKeepsOnlyLocalOrGlobal = true;
  r.AlterTableKeepsIfExists = true;
  r.AddColumnsDropsIfNotExists = true;
  r.AlterTableOptionsConverted = true;
  r.DropIndexAsStatement = true;
  r.RenameIndexAsAlterIndex = true;
  r.RenameConstraintKept = true;
  r.ChangeColumnAsRenameAndAlterType = true;
  r.UserNamesDoubleQuoted = true;
  r.UserStatementsDropIfExists = true;
  r.AlterUserStatementPerOption = true;
}

Ora2OraRow makeOra2OraRow(int32_t code) {
  using namespace common::constant;
  Ora2OraRow r;
  // Assigning through the base reference replaces just the family part and leaves the fields of
  // Ora2OraRow at their defaults. It has to come before the switch, or it would overwrite any
  // family field that a case sets.
  static_cast<family::to_oracle::OracleFamilyRow&>(r) = family::to_oracle::OracleFamilyRowOf(code);
  switch (code) {
    case BREVANE_ORACLE:
      r.IndexKeepsLogging = true;
      r.PartitionKeysHoldPartitionColumn = true;
      r.MedianAsAggregate = true;
      break;
    case GAUSSDB_ORACLE:
    case GAUSSDB500_ORACLE:
      setRewrittenForms(r);
      r.WmConcat = WmConcatForm::StringAgg;
      r.NulInTextRefused = true;
      // These four stay off for GAUSSDB500_ORACLE, which for example leaves type lengths unscaled.
      if (code == GAUSSDB_ORACLE) {
        r.ScalesTypeLengths = true;
        r.SelectIntoOutsidePlsql = true;
        r.InsertSelectDualAsValues = true;
        r.SequenceCacheAndOrder = true;
      }
      break;
    case TDSQL_PG_ORACLE:
      r.DropCascadeConstraints = true;
      r.ConcatPartitionName = true;
      r.ModifyRefusesPartition = true;
      r.ModifyColumnAsAlterType = true;
      r.RegexpInstrAsHelper = true;
      // Raises the default limit of 38.
      r.NumberScaleLimit = 127;
      r.IntervalKeepsPrecision = true;
      r.LongRawKept = true;
      r.NclobKept = true;
      r.LocalTimeZoneTimestampKept = true;
      r.WmConcat = WmConcatForm::Refused;
      break;
    case OCEAN_BASE_ORACLE:
      r.AccountStatementsRewritten = true;
      r.DropSynonymKeepsForce = true;
      r.SqlPlusCommandsConverted = true;
      r.IndexOptionKeepsTypeAndName = true;
      r.TablespaceStatementsPrinted = true;
      r.PrimaryKeyOptionsTrimmed = true;
      r.CreateTable = CreateTableForm::AsWritten;
      break;
    case ORACLE:
      r.IdentityKeepsType = true;
      break;
    case ORACLE_19C:
      // Cases do not fall through, so what ORACLE sets has to be repeated here.
      r.IdentityKeepsType = true;
      r.KeepsUnpivotAndPartitionName = true;
      r.SequenceAllOptions = true;
      r.SmallIntegersAsInt = true;
      r.IntervalKeepsPrecision = true;
      r.LongRawKept = true;
      r.IntervalFunctionsKept = true;
      r.TextFunctionsKept = true;
      r.CurrentDateKept = true;
      r.ToDateNlsKept = true;
      r.DateDifferenceKept = true;
      r.NclobKept = true;
      r.DateAddAsIntervalArithmetic = true;
      r.IfnullKept = true;
      r.IgnoreRowOnDupkeyIndexKept = true;
      r.IntervalLiteralKeepsPrecision = true;
      r.WmConcat = WmConcatForm::ListAgg;
      r.PrivateTemporaryTable = true;
      break;
    case DM:
      r.SequenceOptionsAsStartIncrement = true;
      r.IdentityAsStartIncrement = true;
      r.IndexOptionPrintsStatement = true;
      // This field defaults to true, so this is the one place in the switch that turns a behaviour
      // off.
      r.TemporaryOnCommit = false;
      r.CreateTable = CreateTableForm::IdentityInsert;
      break;
    // A code without a case keeps whatever the family row gave it plus the struct's defaults; it
    // is not an error.
    default:
      break;
  }
  return r;
}

using Ora2OraRows = common::convert::TargetRows<Ora2OraRow, makeOra2OraRow>;

}  // namespace

const Ora2OraRow& Ora2OraRowOf(int64_t code) { return Ora2OraRows::Of(code); }

}  // namespace quorin::oracle_parser::convert2oracle::convert
