/*
 * Maps dialect names to codes and codes to names and series. Every table holds code c at position
 * c - 1, so all of them must keep the enum's order. Names are resolved through LookupDbType and a
 * table built at compile time; codes pass through Index, which throws before any table is read.
 */
#include "common/constant/db_type.h"

#include <stdexcept>
#include <string>

namespace quorin::common::constant {

// It has to be constexpr because codesByLength reads it during compilation. Only the upper-case
// names are listed, so the enum's aliases cannot be looked up.
constexpr std::array<std::string_view, kDbTypeCount> DbTypeNameArray = {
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

// A new dialect needs a flag in each of the three lists: std::array fills missing trailing entries
// with 0, which would silently leave the code out of a series.
const std::array<uint8_t, kDbTypeCount> DbTypeIsMysqlSeriesValueList = {
    1, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0};
const std::array<uint8_t, kDbTypeCount> DbTypeIsOracleSeriesValueList = {
    0, 1, 0, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 1, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0};
const std::array<uint8_t, kDbTypeCount> DbTypeIsPostgresqlSeriesValueList = {
    0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1};

const std::unordered_map<std::string_view, DbType>& DbTypeNameMap() {
  // Built once on first use and never freed, so the reference stays valid through program exit.
  static const auto* map = [] {
    auto* m = new std::unordered_map<std::string_view, DbType>();
    for (int c = 1; c <= kDbTypeCount; ++c)
      m->emplace(DbTypeNameArray[c - 1], static_cast<DbType>(c));
    return m;
  }();
  return *map;
}

namespace {

// The codes of the names of each length, in code order, 0 after the last:
// a look-up compares only the few names of its text's length.
constexpr size_t kLongestName = 20;
using CodesByLength = std::array<std::array<uint8_t, 8>, kLongestName + 1>;

// Length 6 gets the row 11, 17, 20 for ORACLE, SQLSVR and SQLITE. A name over 20 characters or a
// ninth name of one length would index outside the arrays, which stops the compilation.
constexpr CodesByLength codesByLength() {
  CodesByLength t{};
  for (int c = 1; c <= kDbTypeCount; ++c) {
    auto& row = t[DbTypeNameArray[c - 1].size()];
    size_t i = 0;
    while (row[i] != 0) ++i;
    row[i] = static_cast<uint8_t>(c);
  }
  return t;
}

}  // namespace

std::optional<DbType> LookupDbType(std::string_view name) {
  static constexpr CodesByLength kByLength = codesByLength();
  // Guards the index into kByLength, which has rows for lengths 0 to 20 only.
  if (name.size() > kLongestName) return std::nullopt;
  for (uint8_t c : kByLength[name.size()]) {
    if (c == 0) break;
    if (DbTypeNameArray[c - 1] == name) return static_cast<DbType>(c);
  }
  return std::nullopt;
}

int32_t DbTypeCodeOf(std::string_view name) {
  auto c = LookupDbType(name);
  // 0 is free to mean unknown because codes start at 1.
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
