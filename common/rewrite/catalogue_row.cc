#include "common/rewrite/catalogue_row.h"

#include "common/constant/db_type.h"
#include "common/convert/target_rows.h"

namespace quorin::common::rewrite {
namespace {

CatalogueRow makeCatalogueRow(int32_t code) {
  using namespace constant;
  CatalogueRow r;
  switch (code) {
    case BREVANE_MYSQL:
      r.CatalogueDriver = "postgres";
      r.ColumnQuery = CatalogueQuery::PostgresWithoutRecycleBin;
      break;
    case DM:
      r.CatalogueDriver = "dm";
      r.CatalogueWithoutDbname = true;
      r.ColumnQuery = CatalogueQuery::Dm;
      r.CatalogueSchemaCase = CatalogueRow::SchemaCase::Upper;
      r.CatalogueIndexQuery = true;
      break;
    case MYSQL:
    case OCEAN_BASE_MYSQL:
    case GOLDENDB_MYSQL:
      r.CatalogueDriver = "mysql";
      r.ColumnQuery = CatalogueQuery::Mysql;
      // Database names are case-sensitive on these servers.
      r.CatalogueSchemaCase = CatalogueRow::SchemaCase::AsGiven;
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
  return r;
}

using CatalogueRows = convert::TargetRows<CatalogueRow, makeCatalogueRow>;

}  // namespace

const CatalogueRow& CatalogueRowOf(int64_t code) { return CatalogueRows::Of(code); }

}  // namespace quorin::common::rewrite
