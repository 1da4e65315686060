#include "common/constant/db_type.h"

#include <stdexcept>
#include <string>

namespace quorin::common::constant {

const std::array<std::string_view, kDbTypeCount> DbTypeNameArray = {
    "BREVANE_MYSQL",
    "BREVANE_ORACLE",
    "BREVANE_POSTGRESQL",
    "DM",
    "MYSQL",
    "TDSQL_MYSQL",
    "MYSQL_80",
    "OCEAN_BASE_MYSQL",
    "OCEAN_BASE_ORACLE",
    "OPENGAUSS",
    "ORACLE",
    "POSTGRESQL",
    "GOLDENDB_MYSQL",
    "GOLDENDB_ORACLE",
    "GAUSSDB_MYSQL",
    "GAUSSDB_ORACLE",
    "SQLSVR",
    "TDSQL_PG_ORACLE",
    "GAUSSDB500_ORACLE",
    "SQLITE",
    "BVMEMDB",
    "ORACLE_19C",
    "GAUSSDB_MYSQL_B",
    "TDSQL_PG",
};

const std::array<uint8_t, kDbTypeCount> DbTypeIsMysqlSeriesValueList = {1, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0};
const std::array<uint8_t, kDbTypeCount> DbTypeIsOracleSeriesValueList = {0, 1, 0, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 1, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0};
const std::array<uint8_t, kDbTypeCount> DbTypeIsPostgresqlSeriesValueList = {0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1};

const std::unordered_map<std::string_view, DbType>& DbTypeNameMap() {
  static const auto* map = [] {
    auto* m = new std::unordered_map<std::string_view, DbType>();
    for (int c = 1; c <= kDbTypeCount; ++c) m->emplace(DbTypeNameArray[c - 1], static_cast<DbType>(c));
    return m;
  }();
  return *map;
}

std::optional<DbType> LookupDbType(std::string_view name) {
  const auto& m = DbTypeNameMap();
  auto it = m.find(name);
  if (it == m.end()) return std::nullopt;
  return it->second;
}

int32_t DbTypeCodeOf(std::string_view name) {
  auto c = LookupDbType(name);
  return c ? static_cast<int32_t>(*c) : 0;
}

namespace {

size_t Index(DbType code) {
  if (!IsValidDbType(code)) {
    throw std::out_of_range("dialect code " + std::to_string(static_cast<int64_t>(code)) +
                            " is out of range");
  }
  return static_cast<size_t>(code) - 1;
}

}  // namespace

std::string_view GetDbTypeName(DbType code) { return DbTypeNameArray[Index(code)]; }
bool IsMysqlSeries(DbType code) { return DbTypeIsMysqlSeriesValueList[Index(code)] == 1; }
bool IsOracleSeries(DbType code) { return DbTypeIsOracleSeriesValueList[Index(code)] == 1; }
bool IsPostgresqlSeries(DbType code) { return DbTypeIsPostgresqlSeriesValueList[Index(code)] == 1; }

}  // namespace quorin::common::constant
