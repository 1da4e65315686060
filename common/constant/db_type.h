// Dialect codes and their names and series.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>

namespace quorin::common::constant {

// A dialect code, 1 to 24; each code is named by its dialect name and most
// also by a shorter alias.
enum DbType : int32_t {
  BREVANE_MYSQL = 1,
  BREVANE_ORACLE = 2,
  BREVANE_POSTGRESQL = 3,
  DM = 4,
  MYSQL = 5,
  TDSQL_MYSQL = 6,
  MYSQL_80 = 7,
  OCEAN_BASE_MYSQL = 8,
  OCEAN_BASE_ORACLE = 9,
  OPENGAUSS = 10,
  ORACLE = 11,
  POSTGRESQL = 12,
  GOLDENDB_MYSQL = 13,
  GOLDENDB_ORACLE = 14,
  GAUSSDB_MYSQL = 15,
  GAUSSDB_ORACLE = 16,
  SQLSVR = 17,
  TDSQL_PG_ORACLE = 18,
  GAUSSDB500_ORACLE = 19,
  SQLITE = 20,
  BVMEMDB = 21,
  ORACLE_19C = 22,
  GAUSSDB_MYSQL_B = 23,
  TDSQL_PG = 24,
  BvMySql = 1,
  BvOracle = 2,
  BvPg = 3,
  MySql57 = 5,
  TDMySql = 6,
  MySql80 = 7,
  ObMySql = 8,
  ObOracle = 9,
  OpenGauss = 10,
  Oracle = 11,
  Postgresql = 12,
  GoldenDBMySql = 13,
  GoldenDBOracle = 14,
  GaussDBMySql = 15,
  GaussDBOracle = 16,
  SqlSvr = 17,
  TdsqlPgOracle = 18,
  GaussDBOracle500 = 19,
  SQLite = 20,
  BvMemdb = 21,
};

inline constexpr int kDbTypeCount = 24;

// Code c's name at position c - 1.
extern const std::array<std::string_view, kDbTypeCount> DbTypeNameArray;
// Code c's series flag at position c - 1 (1 for a member).
extern const std::array<uint8_t, kDbTypeCount> DbTypeIsMysqlSeriesValueList;
extern const std::array<uint8_t, kDbTypeCount> DbTypeIsOracleSeriesValueList;
extern const std::array<uint8_t, kDbTypeCount> DbTypeIsPostgresqlSeriesValueList;
// Exact upper-case name to code.
const std::unordered_map<std::string_view, DbType>& DbTypeNameMap();

// The code of an exact upper-case dialect name; none for an unknown name.
std::optional<DbType> LookupDbType(std::string_view name);
// The code of a name, 0 when the name is unknown.
int32_t DbTypeCodeOf(std::string_view name);

// Whether code is a dialect code (1 to 24).
constexpr bool IsValidDbType(int64_t code) { return code >= 1 && code <= kDbTypeCount; }

// Lookups of a code; a code outside 1 to 24 throws std::out_of_range (a
// failure of the calling stage), never reading outside the tables.
std::string_view GetDbTypeName(DbType code);
constexpr int32_t GetDbTypeCode(DbType code) { return static_cast<int32_t>(code); }
bool IsMysqlSeries(DbType code);
bool IsOracleSeries(DbType code);
bool IsPostgresqlSeries(DbType code);

}  // namespace quorin::common::constant
