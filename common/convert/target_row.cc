#include "common/convert/target_row.h"

#include <array>
#include <atomic>

#include "common/constant/db_type.h"

namespace quorin::common::convert {
namespace {

void setCatalogue(TargetRow& r) {
  using namespace constant;
  switch (r.Code) {
    case BREVANE_MYSQL:
      r.CatalogueDriver = "postgres";
      r.ColumnQuery = CatalogueQuery::PostgresWithoutRecycleBin;
      break;
    case DM:
      r.CatalogueDriver = "dm";
      r.CatalogueWithoutDbname = true;
      r.ColumnQuery = CatalogueQuery::Dm;
      r.CatalogueSchemaUpper = true;
      r.CatalogueIndexQuery = true;
      break;
    case MYSQL:
    case OCEAN_BASE_MYSQL:
    case GOLDENDB_MYSQL:
      r.CatalogueDriver = "mysql";
      r.ColumnQuery = CatalogueQuery::Mysql;
      break;
    case GAUSSDB_MYSQL:
      r.CatalogueDriver = "opengauss";
      r.ColumnQuery = CatalogueQuery::GaussDBMysql;
      break;
    case GAUSSDB_ORACLE:
    case GAUSSDB500_ORACLE:
      r.CatalogueDriver = "opengauss";
      r.ColumnQuery = CatalogueQuery::Postgres;
      break;
    case OCEAN_BASE_ORACLE:
    case ORACLE:
    case ORACLE_19C:
      r.MetadataFromFile = true;
      break;
    default:
      break;
  }
  r.LoadsMetadata = !r.CatalogueDriver.empty() || r.MetadataFromFile;
}

TargetRow makeRow(int32_t code) {
  using namespace constant;
  TargetRow r;
  r.Code = code;
  r.Print = format::DialectRowOf(code);
  if (!IsValidDbType(code)) return r;
  r.Name = GetDbTypeName(static_cast<DbType>(code));
  setCatalogue(r);
  switch (code) {
    case BREVANE_ORACLE:
    case OCEAN_BASE_ORACLE:
    case ORACLE:
    case GOLDENDB_ORACLE:
    case GAUSSDB_ORACLE:
    case GAUSSDB500_ORACLE:
    case ORACLE_19C:
      r.EmptyStringIsNull = true;
      break;
    case DM:
      r.DmlImageManyTables = true;
      r.MysqlUnsignedIntegerFlag = true;
      break;
    case BREVANE_MYSQL:
      r.MysqlDoubleColonCast = true;
      break;
    default:
      break;
  }
  switch (code) {
    case TDSQL_MYSQL:
    case GOLDENDB_MYSQL:
      r.SelectInto = TargetRow::SelectIntoForm::Kept;
      r.ReverseIndexKept = code == GOLDENDB_MYSQL;
      break;
    case GAUSSDB_MYSQL:
    case GAUSSDB_MYSQL_B:
      r.MysqlAddColumnKeepsPosition = true;
      break;
    case SQLITE:
      r.SelectInto = TargetRow::SelectIntoForm::AsAliases;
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
      r.NoPartitions = true;
      r.RowIdColumn = "_rowid_";
      r.GuidFromRandomBytes = true;
      r.NoComments = true;
      r.SqliteDdlOnly = true;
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
      break;
    default:
      break;
  }
  if (code == OCEAN_BASE_MYSQL) r.ToNumberOfDateTextIsWhole = true;
  switch (code) {
    case BREVANE_ORACLE:
      r.BrevaneForms = true;
      r.NumberScaleBelowPrecision = true;
      r.UpperDictionaryViewValues = true;
      break;
    case GAUSSDB_ORACLE:
    case GAUSSDB500_ORACLE:
      r.GaussDBOracleRewrites = true;
      r.NumberScaleBelowPrecision = true;
      r.UpperDictionaryViewValues = true;
      r.DropsLengthSemantics = true;
      r.WmConcat = WmConcatForm::StringAgg;
      r.AnalysesMysqlAsOracle = true;
      if (code == GAUSSDB_ORACLE) {
        r.PlsqlReverseSwapsBounds = true;
        r.ScalesTypeLengths = true;
        r.TypeLengthScaleInRange = true;
        r.SelectIntoOutsidePlsql = true;
        r.InsertSelectDualAsValues = true;
        r.SequenceCacheAndOrder = true;
        r.QQuoteStrings = true;
      }
      break;
    case TDSQL_PG_ORACLE:
      r.UpperDictionaryViewValues = true;
      r.DropCascadeConstraints = true;
      r.ConcatPartitionName = true;
      r.PostgresForms = true;
      r.NumberScaleLimit = 127;
      r.DropsLengthSemantics = true;
      r.PostgresTypes = true;
      r.WmConcat = WmConcatForm::Refused;
      r.PlsqlDoBlock = true;
      r.PlsqlReverseSwapsBounds = true;
      break;
    case OCEAN_BASE_ORACLE:
      r.OceanBaseForms = true;
      r.TableAliasWithoutAs = true;
      r.DualInJoin = true;
      r.UpperDictionaryViewValues = true;
      r.CreateTable = CreateTableForm::OceanBase;
      r.PlsqlExecutePrintsTree = true;
      r.PlsqlForControlAsWritten = true;
      r.PlsqlDynamicSqlAsWritten = true;
      r.AnsweredSourceDropsTablespace = true;
      r.MysqlParenOperandDropsOrderBy = true;
      break;
    case ORACLE:
      r.TableAliasWithoutAs = true;
      r.IdentityKeepsType = true;
      break;
    case ORACLE_19C:
      r.TableAliasWithoutAs = true;
      r.IdentityKeepsType = true;
      r.KeepsUnpivotAndPartitionName = true;
      r.SequenceAllOptions = true;
      r.DualInJoin = true;
      r.OracleNativeForms = true;
      r.WithRecursive = false;
      r.WmConcat = WmConcatForm::ListAgg;
      r.PrivateTemporaryTable = true;
      r.PlsqlAsWritten = true;
      break;
    case POSTGRESQL:
      r.NumberReplaceInteger = true;
      break;
    case OCEAN_BASE_MYSQL:
      r.ScanCountsBitAnd = true;
      break;
    case BREVANE_MYSQL:
      r.MysqlRouteDoubleQuotesNames = true;
      break;
    case DM:
      r.DmIdentityForm = true;
      r.TemporaryOnCommit = false;
      r.CreateTable = CreateTableForm::Dm;
      break;
    default:
      break;
  }
  return r;
}

}  // namespace

namespace {

using TargetRows = std::array<TargetRow, constant::kDbTypeCount + 1>;

const TargetRows& builtTargetRows() {
  static const TargetRows rows = [] {
    TargetRows a{};
    for (int32_t c = 0; c <= constant::kDbTypeCount; c++) a[c] = makeRow(c);
    return a;
  }();
  return rows;
}

// The built rows once a look-up has built them: a look-up is then one load.
constinit std::atomic<const TargetRows*> publishedRows{nullptr};

[[gnu::noinline]] const TargetRow& firstRowOf(size_t i) {
  const TargetRows& rows = builtTargetRows();
  publishedRows.store(&rows, std::memory_order_release);
  return rows[i];
}

const TargetRow& rowAt(size_t i) {
  const TargetRows* rows = publishedRows.load(std::memory_order_acquire);
  if (rows == nullptr) [[unlikely]]
    return firstRowOf(i);
  return (*rows)[i];
}

}  // namespace

const TargetRow& TargetRowOf(int32_t code) {
  return rowAt(constant::IsValidDbType(code) ? static_cast<size_t>(code) : 0);
}

const TargetRow& TargetRowOf(int64_t code) {
  return rowAt(constant::IsValidDbType(code) ? static_cast<size_t>(code) : 0);
}

const TargetRow& TargetRowOf(std::string_view name) {
  return TargetRowOf(constant::DbTypeCodeOf(name));
}

}  // namespace quorin::common::convert
