/*
 * Builds, for one target database code, the row of settings that tells the MySQL-to-Oracle-dialect
 * conversion which form to write for each construct. makeRow copies in the facts shared by the
 * Oracle family and by MySQL sources, sets what holds for MySQL text on every target, lets the
 * case of the code override or add to that, and ends with the date and time forms. Later
 * assignments win, so that order matters. The helpers hold groups of settings that several targets
 * share, and Mysql2OraRowOf is the one way in from outside, through the TargetRows template.
 */
#include "mysql_parser/convert2oracle/convert/target_row.h"

#include "common/constant/db_type.h"
#include "common/convert/target_rows.h"

namespace quorin::mysql_parser::convert2oracle::convert {
namespace {

namespace constant = common::constant;

// Each pair gives the MySQL character set name first and the target's name second, so on DM
// utf8mb4 becomes AL32UTF8 and gbk becomes ZHS16GBK. The tables differ in length but are assigned
// to the same field, ConvertCharsets. They have static storage, so they last as long as any row
// that refers to them.
constexpr CharsetName kDmCharsets[] = {
    {"utf8", "utf8"}, {"utf8mb4", "AL32UTF8"}, {"gbk", "ZHS16GBK"}};
constexpr CharsetName kObCharsets[] = {{"gbk", "zhs16gbk"}, {"utf8", "utf8"}};
constexpr CharsetName kGaussCharsets[] = {{"gbk", "gbk"}, {"utf8", "utf8"}};
constexpr CharsetName kOra19cCharsets[] = {{"utf8", "utf8"}};
// The DDL forms of every target but DM.
void setIdentityDdlForms(Mysql2OraRow& r) {
  // DM is the one target whose case never reaches this helper. The GaussDB targets get it through
  // setGaussForms, the other two call it directly, so a change here touches four rows.
  r.ColumnOnUpdateCollateDropped = true;
  r.EmptyDefaultNotNullSettings = true;
  r.CheckConstraintOptionDropped = true;
}

// OCEAN_BASE_ORACLE and ORACLE_19C: Oracle's ALTER TABLE takes no comma list
// of actions, ADD PARTITION names its one partition without parentheses, and
// a temporary table is GLOBAL TEMPORARY only.
void setOracleDdlForms(Mysql2OraRow& r) {
  // Example: MySQL's ALTER TABLE t ADD a INT, DROP b holds two actions, and this setting is what
  // marks the target as taking one action per statement.
  r.AlterOneActionOnly = true;
  r.AddPartitionUnparenthesized = true;
  r.SessionTemporaryTableRefused = true;
}

// The GaussDB-Oracle targets.
void setGaussForms(Mysql2OraRow& r) {
  // Both GaussDB cases start from this helper. A setting that should differ between them belongs
  // in their cases in makeRow, after the call, where it overrides what is set here.
  r.TinyIntAndIntAsInt = true;
  r.MediumIntAsInt = true;
  r.SignedAsBigint = true;
  r.DatetimeConverted = true;
  r.DatetimeAsTimestamp = true;
  r.VarcharAsNvarchar2Bytes = true;
  r.LongAsText = true;
  r.BinaryMediumBlobAsBytea = true;
  r.BinaryBlobAsBytea = true;
  setIdentityDdlForms(r);
  // Serial columns draw their values from a sequence. LastInsertIdAsLastval and the Setval form of
  // AlterAutoIncrement below rely on that sequence too, so these three have to change together.
  r.AutoIncrementColumns = AutoIncrementForm::Serial;
  r.LikeAsIncludingAll = true;
  r.NoRowsQueryAsIncludingAll = true;
  r.KeyCommentsAsCommentOn = true;
  r.MetaTypeCodeOnly = true;
  r.TransactionStartReadAsWritten = true;
  r.DualAsSysDummy = true;
  r.DictionaryViewsInSchema = true;
  r.CountQueryDropsOrderBy = true;
  r.ForceIndexHints = ForceIndexHint::IndexScan;
  r.NonGroupedColumns = NonGroupedColumn::SchemaAnyValue;
  r.NonGroupedInDateFormat = NonGroupedColumn::SchemaAnyValue;
  r.DistinctAsGroupBy = true;
  r.EmptyTextComparesAsNull = true;
  r.LikeEscapesWithBackslash = true;
  r.InsertIgnore = IgnoreForm::OnDuplicateNothing;
  r.OnUpdateColumns = OnUpdateColumn::Sysdate;
  r.DupKeyHintAsNothing = true;
  r.ShareLocks = true;
  r.UpdateTablesSplit = true;
  // PostgreSQL-style DELETE names one table to delete from and lists the joined ones after USING,
  // where MySQL puts the whole join in the statement.
  r.MultiDelete = MultiDeleteForm::Using;
  r.DmlReturningKept = true;
  r.MysqlUserDeleteReplaced = true;
  r.InsertAllAsWith = true;
  r.CastPgTypes = true;
  r.BlankReplacementToChar = true;
  r.IfForm = CallForm::SupportCall;
  r.IsNullForm = CallForm::SupportCall;
  // Unlike the charset pairs, this is the name of the function itself. GaussDB is the only family
  // here that sets it; the other cases leave the field as the row was created.
  r.ConvertFunction = "convert_to";
  r.ConvertCharsets = kGaussCharsets;
  r.ConvertTypeForm = ConvertTypes::AsPgTypes;
  r.LastInsertIdAsLastval = true;
  r.Compress = CompressForm::SupportSchema;
  r.Uuid = UuidForm::SupportSchema;
  // LOCATE takes the text to find first and INSTR takes it second, so the arguments swap:
  // LOCATE('b', 'abc') becomes INSTR('abc', 'b'), and both give 2.
  r.LocateAsInstr = true;
  r.WmConcatAsStringAgg = true;
  r.GroupConcat = GroupConcatForm::StringAgg;
  r.JsonObjectRefused = true;
  r.DropTableIfExists = DropIfExists::Kept;
  r.IndexRelationKeysOnlyLocality = true;
  r.DatabaseStmts = DatabaseForm::SchemaBySetting;
  r.AccountNames = AccountNameForm::QuotedWithoutHost;
  r.AccountPluginsAndHashesRefused = true;
  r.UserIfClausesDropped = true;
  r.AlterUserOptionsAsStatements = true;
  r.DropUserIfExistsDropped = true;
  r.OptimizeTableConverted = true;
  r.Use = UseForm::SetSchemaText;
  r.Set = SetForm::ForeignKeyChecksReplaced;
  r.ShowTables = ShowTablesForm::PgTables;
  r.AlterIfExists = AlterIfExistsForm::ColumnActionsOnly;
  r.AlterAutoIncrement = AlterAutoIncrementForm::Setval;
  // Set on its own because setOracleDdlForms is not called for GaussDB: its other two rules, one
  // action per ALTER and no session temporary tables, are not switched on here.
  r.AddPartitionUnparenthesized = true;
  r.ModifyColumns = ModifyColumnForm::AlterColumnActions;
}

// The forms of the date and time calls.
void setDateForms(Mysql2OraRow& r, int32_t code) {
  namespace df = common::convert;
  // The format tables are stored as pointers, so the row does not own them and they must outlive
  // it. A form and its table belong together: changing one without the other would pair a function
  // with format codes meant for another.
  switch (code) {
    case constant::DM:
      r.Timestamp = TimestampForm::DatetimeCast;
      r.UnixTimestamp = UnixTimestampForm::SysdateArgument;
      r.DateArith = DateArithForm::Dateadd;
      r.WeekOfYear = WeekOfYearForm::Week3;
      r.DateFormat = DateFormatForm::Split;
      // DM reads two tables: this one for DATE_FORMAT, and the DM8 one for both TIME_FORMAT and
      // STR_TO_DATE.
      r.DateFormatTable = &df::MySQL_DATE_FORMAT_MAP_TO_DM;
      r.TimeFormat = TimeFormatForm::ToChar;
      r.TimeFormatTable = &df::MySQL_DATE_FORMAT_MAP_TO_DM8;
      r.StrToDate = StrToDateForm::ToTimestampCast;
      r.StrToDateTable = &df::MySQL_DATE_FORMAT_MAP_TO_DM8;
      break;
    case constant::OCEAN_BASE_ORACLE:
      // SYSDATE carries a time of day, while MySQL's CURDATE() does not. TRUNC sets the time to
      // midnight, so that comparing with a date-only value still finds equal days.
      r.CurrentDate = CurrentDateForm::TruncSysdate;
      r.ClockAsCurrentTimestamp = true;
      r.NowAsLocalTimestamp = true;
      r.CurrentTimeRefused = true;
      r.Timestamp = TimestampForm::ToTimestamp;
      r.UnixTimestamp = UnixTimestampForm::Arithmetic;
      r.DateArith = DateArithForm::SchemaCall;
      // Narrows the DateArith form on the line above. The GaussDB targets use the same SchemaCall
      // form without this limit.
      r.DateArithSchemaCallOnlyForIntervals = true;
      r.DatePartsAsExtract = true;
      r.DatePartsReadStrToTimestamp = true;
      r.WeekOfYear = WeekOfYearForm::SchemaCall;
      r.DateFormat = DateFormatForm::ToChar;
      r.DateFormatTable = &df::MySQL_DATE_FORMAT_MAP_TO_OBORACLE_20;
      r.DateFormatReadStrToTimestamp = true;
      r.TimeFormat = TimeFormatForm::SchemaCall;
      r.TimeFormatTable = &df::MySQL_DATE_FORMAT_MAP_TO_OBORACLE_20;
      r.StrToDate = StrToDateForm::ToTimestamp;
      // Parsing uses a different table from the three formatting calls of this target, which share
      // the OBORACLE_20 one. An edit to one table does not reach the other.
      r.StrToDateTable = &df::MySQL_DATE_FORMAT_MAP_TO_OBORACLE;
      r.FromUnixtime = FromUnixtimeForm::EpochInterval;
      r.FromUnixtimeTable = &df::MySQL_DATE_FORMAT_MAP_TO_OBORACLE_20;
      break;
    case constant::GAUSSDB_ORACLE:
    case constant::GAUSSDB500_ORACLE:
      r.CurrentDate = CurrentDateForm::CurrentDateWord;
      r.CurrentTimeAsLocaltime = true;
      r.Timestamp = TimestampForm::NowCast;
      r.UnixTimestamp = UnixTimestampForm::ExtractEpoch;
      r.DateArith = DateArithForm::SchemaCall;
      r.DatePartsInSchema = true;
      r.WeekOfYear = WeekOfYearForm::SchemaCall;
      // The only date setting that differs between the two GaussDB targets. Neither gets a format
      // table here, because no form in this case is given one.
      r.DateFormat =
          code == constant::GAUSSDB_ORACLE ? DateFormatForm::Split : DateFormatForm::Whole;
      r.StrToDate = StrToDateForm::ToDatePgDate;
      r.FromUnixtime = FromUnixtimeForm::SchemaCall;
      break;
    case constant::ORACLE_19C:
      r.CurrentDate = CurrentDateForm::TruncSysdate;
      r.NowAsLocalTimestamp = true;
      r.Timestamp = TimestampForm::ToTimestamp;
      r.CurrentTimeRefused = true;
      // Refused is a choice of its own and not the same as leaving the field alone. UnixTimestamp,
      // for instance, is not set in this case and keeps the value the row started with.
      r.DateArith = DateArithForm::Refused;
      r.DatePartsAsExtract = true;
      r.DateFormat = DateFormatForm::ToChar;
      r.DateFormatTable = &df::MySQL_DATE_FORMAT_MAP_TO_ORACLE19C;
      r.TimeFormat = TimeFormatForm::ToChar;
      r.TimeFormatTable = &df::MySQL_DATE_FORMAT_MAP_TO_ORACLE19C;
      r.StrToDate = StrToDateForm::ToDate;
      r.StrToDateTable = &df::MySQL_DATE_FORMAT_MAP_TO_ORACLE19C;
      r.FractionReadsTimestamp = true;
      r.FromUnixtime = FromUnixtimeForm::Refused;
      break;
    // An unlisted code leaves the date and time fields untouched and raises no error.
    default:
      break;
  }
}

// The signature has to match what the TargetRows template below expects, since the function is
// passed to it as a template argument.
Mysql2OraRow makeRow(int32_t code) {
  Mysql2OraRow r;
  // The casts to the base classes make each assignment fill only that base part of the row; fields
  // added by Mysql2OraRow keep their initial values. Both copies must come first, or they would
  // overwrite settings made further down.
  static_cast<family::to_oracle::OracleFamilyRow&>(r) = family::to_oracle::OracleFamilyRowOf(code);
  static_cast<family::shared::MysqlSourceFacts&>(r) = family::shared::MysqlSourceFactsOf(code);
  // Where MySQL text reads a family fact otherwise than Oracle text: types
  // lose their character set on every target but DM, BIGINT converts on DM
  // too, a DUAL in a join reads from a one-row derived table on DM,
  // OCEAN_BASE_ORACLE and ORACLE_19C, and the configured columns compare
  // upper-cased on DM, OCEAN_BASE_ORACLE and ORACLE_19C too (MySQL's
  // default collations ignore letter case; the cases below).
  r.TypesDropCharset = true;
  r.DualInJoinAsDerivedTable = false;
  // MySQL's NULL order differs from the targets' in every ORDER BY.
  r.NullsPlacedAsMysql = true;
  // No target reads a select alias in HAVING.
  r.HavingAliasAsExpression = true;
  // Each case writes only what differs from the values set so far. A field that a case does not
  // name keeps the family or MySQL-source fact, the common value above, or its initial value.
  switch (code) {
    case constant::DM:
      r.AccountNames = AccountNameForm::WithoutHost;
      r.PasswordAsQuotedName = true;
      r.QuotedPasswordMaxBytes = 48;
      r.AccountPluginsAndHashesRefused = true;
      r.MysqlSchemasRefused = true;
      r.OnUpdateColumnsAsTriggers = true;
      r.IntervalAndTextCallsKept = true;
      r.ToNcharAsNvarchar2Cast = true;
      r.IndexOptionCommentDropped = true;
      r.FulltextKeyRefused = true;
      r.CreateTableCompanionsInBlock = true;
      r.CommentsInDefinition = true;
      // Counted in bytes, not characters: a name of 50 characters at three UTF-8 bytes each is 150
      // bytes and exceeds 128.
      r.ConstraintNameMaxBytes = 128;
      r.ForceIndexHints = ForceIndexHint::Index;
      r.NonGroupedColumns = NonGroupedColumn::FirstValue;
      r.NonGroupedInDateFormat = NonGroupedColumn::SchemaAnyValue;
      r.DistinctAsGroupBy = true;
      r.DistinctRepairOnlyForUnselectedOrder = true;
      r.ClobParamsThroughDbmsLob = true;
      r.GroupByAliasAsExpression = true;
      r.DualInJoinAsDerivedTable = true;
      r.StatisticsViewsInSchema = true;
      r.ConfiguredColumnsUpperCased = true;
      // MySQL's LIKE treats a backslash as the escape character even when no ESCAPE clause is
      // written, so the converted text has to state it.
      r.LikeEscapeAlwaysWritten = true;
      r.OnDuplicateByRowid = true;
      r.ReplaceSeveralKeysAsDelete = true;
      r.UpdateLimit = RowLimitForm::RowidSubquery;
      r.DeleteLimit = DeleteLimitForm::RowidSubquery;
      r.MultiTableUpdateOfOneTableKept = true;
      r.BigintConverted = true;
      r.TinyIntAndIntKept = true;
      r.IntegersDropUnsigned = true;
      r.MediumIntAsInt = true;
      r.DoubleDropsPrecision = true;
      r.DatetimeConverted = true;
      r.BinaryVarcharAsBlob = true;
      r.LongBlobAsBlob = true;
      // Undoes the true set for every target before the switch. Moving that line below the switch
      // would make DM types lose their character set.
      r.TypesDropCharset = false;
      r.CastSignedAsDigits = true;
      r.ConvertCharsets = kDmCharsets;
      r.Compress = CompressForm::UtlRaw;
      r.Uuid = UuidForm::Newid;
      r.DropTableIfExists = DropIfExists::Kept;
      r.DatabaseStmts = DatabaseForm::Schema;
      r.Use = UseForm::SetSchema;
      r.ShowTables = ShowTablesForm::AllObjects;
      r.AlterActionsInBlock = true;
      r.AlterIfExists = AlterIfExistsForm::Dropped;
      r.DdlTypeLengthsScaled = true;
      break;
    case constant::OCEAN_BASE_ORACLE:
      // This helper and setOracleDdlForms write different fields, so the order of the two calls
      // has no effect.
      setIdentityDdlForms(r);
      r.IntervalAndTextCallsKept = true;
      setOracleDdlForms(r);
      r.QueryAliasesMapped = false;
      r.AutoIncrementColumns = AutoIncrementForm::IdentityCall;
      r.CreateTableIfNotExists = false;
      r.ColumnConstraintOptionsLast = true;
      r.DatedBoundsAsToDate = true;
      r.ForceIndexHints = ForceIndexHint::Index;
      r.NonGroupedColumns = NonGroupedColumn::Max;
      r.NonGroupedInDateFormat = NonGroupedColumn::Max;
      r.ClobComparedThroughDbmsLob = true;
      r.DistinctAsGroupBy = true;
      r.GroupByAliasAsExpression = true;
      r.SelectWithoutFromReadsDual = true;
      r.DualInJoinAsDerivedTable = true;
      r.StatisticsViewsInSchema = true;
      r.ConfiguredColumnsUpperCased = true;
      r.DoubleQuotedNameAsString = true;
      r.EmptyTextComparesAsNull = true;
      r.CastDateTruncated = true;
      r.TextFormsAsMysql = true;
      r.ClobUnionAsUnionAll = true;
      r.ReplaceSeveralKeysAsDelete = true;
      r.ReplaceDeleteInBlock = true;
      r.UpdateLimit = RowLimitForm::RowidSubquery;
      r.OnUpdateColumns = OnUpdateColumn::CurrentTimestamp;
      r.DeleteLimit = DeleteLimitForm::RowidSubquery;
      r.TypesByNativeTable = true;
      r.Varchar2MaxChars = 10922;
      r.DatetimeScaleZero = true;
      r.LongAsClob = true;
      r.CastSignedAsNumber = true;
      r.QualifiedIfNullKept = true;
      r.IfForm = CallForm::Case;
      r.ConvertCharsets = kObCharsets;
      r.ConvertTypeForm = ConvertTypes::ThroughTypeTable;
      r.Compress = CompressForm::UtlRaw;
      r.Uuid = UuidForm::SupportSchema;
      // CURRENT_SCHEMA is a parameter of Oracle's USERENV context and names the schema used for
      // unqualified names. It goes with the AlterSession form of Use below, as MySQL's DATABASE()
      // follows the last USE.
      r.DatabaseContext = "CURRENT_SCHEMA";
      r.LocateAsInstr = true;
      r.ConcatNested = true;
      r.ConcatWsAsConcat = true;
      r.LeftAsSubstr = true;
      r.SubstringAsSubstr = true;
      r.StringHelpersInSchema = true;
      r.CharLengthAsLength = true;
      r.GroupConcat = GroupConcatForm::ListaggOneValue;
      r.DropSeveralTablesKept = true;
      r.DropTableIfExists = DropIfExists::Dropped;
      r.DatabaseStmts = DatabaseForm::ReplaceSql;
      r.AccountNames = AccountNameForm::QuotedWithoutHost;
      r.PasswordAsQuotedName = true;
      r.AccountPluginsAndHashesRefused = true;
      r.UserIfClausesDropped = true;
      r.AlterUserOptionsAsStatements = true;
      r.MysqlSchemasRefused = true;
      r.OptimizeTableConverted = true;
      r.Use = UseForm::AlterSession;
      r.Set = SetForm::AsWritten;
      r.ShowTables = ShowTablesForm::AllObjects;
      r.ShowTablesLikeMarked = true;
      r.AlterAutoIncrement = AlterAutoIncrementForm::IdentityCall;
      r.ModifyColumns = ModifyColumnForm::ModifyClause;
      r.AlterDropsRestatedNullability = true;
      break;
    case constant::GAUSSDB_ORACLE:
      setGaussForms(r);
      r.LockTablesReadAsWritten = true;
      r.UnlockTablesAsReplaceSql = true;
      // The four AtVersion fields hold the same number and are set for this target only;
      // GAUSSDB500_ORACLE leaves them at their initial values.
      r.ReplaceKeptAtVersion = 5050200;
      r.UpdateIgnoreByCtidAtVersion = 5050200;
      r.MultiDeleteKeptAtVersion = 5050200;
      r.MultiTableUpdateKeptAtVersion = 5050200;
      r.DropIndexOfConstraintAsDropConstraint = true;
      break;
    case constant::GAUSSDB500_ORACLE:
      // The same base as GAUSSDB_ORACLE. The lines after the call, here and in the case above, and
      // DateFormat in setDateForms are where this code makes the two rows differ.
      setGaussForms(r);
      r.PartitionsViewRenamed = true;
      r.DeleteOrderBy = false;
      r.DeleteLimitOffsetRefused = false;
      break;
    case constant::ORACLE_19C:
      setIdentityDdlForms(r);
      r.IntervalAndTextCallsKept = true;
      // Oracle has no IF [NOT] EXISTS on the user statements.
      r.AccountNames = AccountNameForm::WithoutHost;
      r.UserIfClausesDropped = true;
      r.DropUserIfExistsDropped = true;
      r.DropUserOneNamePerStatement = true;
      r.PasswordAsQuotedName = true;
      // A byte limit, lower than the 48 of DM: eleven characters of three UTF-8 bytes each take 33
      // bytes and are already over it.
      r.QuotedPasswordMaxBytes = 30;
      r.AccountPluginsAndHashesRefused = true;
      r.MysqlSchemasRefused = true;
      setOracleDdlForms(r);
      r.AutoIncrementColumns = AutoIncrementForm::Identity;
      r.CreateTableIfNotExists = false;
      r.ColumnConstraintOptionsLast = true;
      // MySQL can accept a selected column that is neither grouped nor aggregated, while Oracle
      // rejects it. ANY_VALUE makes the query valid and, like MySQL, does not promise which row
      // the value comes from.
      r.NonGroupedColumns = NonGroupedColumn::AnyValue;
      r.NonGroupedInDateFormat = NonGroupedColumn::AnyValue;
      // Oracle 19c requires a FROM clause, so SELECT 1 has to become SELECT 1 FROM DUAL.
      r.SelectWithoutFromReadsDual = true;
      r.DualInJoinAsDerivedTable = true;
      r.GroupByAliasAsExpression = true;
      r.DistinctAsGroupBy = true;
      // Limits the rewrite above to queries such as SELECT DISTINCT a FROM t ORDER BY b, which
      // Oracle rejects because b is not in the select list.
      r.DistinctRepairOnlyForUnselectedOrder = true;
      r.DoubleQuotedNameAsString = true;
      // Oracle treats an empty string as NULL, so name = '' is true for no row, and the comparison
      // has to become a NULL test.
      r.EmptyTextComparesAsNull = true;
      r.ConfiguredColumnsUpperCased = true;
      // Oracle accepts no WITH clause in front of DELETE.
      r.WithBeforeDelete = false;
      r.VariablesRefused = true;
      r.Use = UseForm::AlterSession;
      // Oracle 19c takes one row per VALUES clause, so VALUES (1), (2) has to become two selects
      // joined by UNION ALL.
      r.MultiRowAsUnionAll = true;
      r.MergeSetReadsDefault = true;
      r.CastDateTruncated = true;
      // Oracle spells month and day names in the session's date language, while MySQL uses English
      // by default.
      r.DateNamesInEnglish = true;
      // A MERGE cannot set the key columns it matches on, so the row of
      // another key keeps its old values there.
      r.ReplaceSeveralKeysAsDelete = true;
      r.ReplaceDeleteInBlock = true;
      r.TextFormsAsMysql = true;
      r.DateTextAsTypedLiteral = true;
      r.UpdateLimit = RowLimitForm::RowidSubquery;
      r.DeleteLimit = DeleteLimitForm::Refused;
      r.DeleteOrderBy = false;
      r.TypesByNativeTable = true;
      r.CastSignedAsNumber = true;
      r.CastCharAsVarchar2 = true;
      // Oracle SQL has no IF function: IF(a, b, c) becomes CASE WHEN a THEN b ELSE c END.
      r.IfForm = CallForm::Case;
      r.IsNullForm = CallForm::Case;
      r.ConvertCharsets = kOra19cCharsets;
      r.ConvertTypeForm = ConvertTypes::ThroughTypeTable;
      r.MedianAsPercentileCont = true;
      r.MysqlOnlyCallsRewritten = true;
      r.DatabaseContext = "DB_NAME";
      r.SchemaContext = "DB_NAME";
      r.LocateAsInstr = true;
      // Oracle 19c's CONCAT takes exactly two arguments, so CONCAT(a, b, c) becomes
      // CONCAT(CONCAT(a, b), c).
      r.ConcatNested = true;
      r.ConcatWsAsConcat = true;
      r.LeftAsSubstr = true;
      r.SubstringAsSubstr = true;
      r.StringHelpersInSchema = true;
      // Oracle's LENGTH counts characters, as MySQL's CHAR_LENGTH does; MySQL's own LENGTH counts
      // bytes, so the two must not be mixed up.
      r.CharLengthAsLength = true;
      r.TruncateAsTrunc = true;
      r.ModifyColumns = ModifyColumnForm::ModifyClause;
      break;
    // An unlisted code still yields a row, holding the copied facts and the common MySQL settings
    // but no form chosen for a target.
    default:
      break;
  }
  setDateForms(r, code);
  return r;
}

using Rows = common::convert::TargetRows<Mysql2OraRow, makeRow>;

}  // namespace

// Returns a const reference, so callers read the row without owning or changing it. The code
// arrives as 64 bits while makeRow takes 32; Rows::Of stands between the two.
const Mysql2OraRow& Mysql2OraRowOf(int64_t code) { return Rows::Of(code); }

}  // namespace quorin::mysql_parser::convert2oracle::convert
