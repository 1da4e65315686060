// Records filled by the simple-statement analyses, and their one-line texts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quorin::common::model {

// Statement type codes.
inline constexpr int64_t SqlTypeInvalid = 0;
inline constexpr int64_t SqlTypeInsert = 1;
inline constexpr int64_t SqlTypeUpdate = 2;
inline constexpr int64_t SqlTypeDelete = 3;
inline constexpr int64_t SqlTypeSelect = 4;

// A column and its value, both already wrapped in double quotes; a value
// without a name has the name "\"\"".
struct UnitPair {
  std::string Name;
  std::string Value;
};

struct ParseResult {
  int64_t ParseStatus = 0;  // 0 success, -1 refused
  int64_t SourceType = 0;
  std::string TableName;
  bool ExistsWhere = false;
  std::vector<UnitPair> SetClause;
  std::vector<UnitPair> WhereClause;

  // "parseStatus: %d, sourceType: %d, tableName: %s, existsWhere: %v,
  // setClause: %v, whereClause: %v", lists as "[{name value} ...]".
  std::string ToString() const;
};

struct ParseResultInfo {
  int64_t ParseStatus = 0;  // 0 success, -1 refused
  bool MultiTable = false;
  int64_t SourceType = 0;
  std::string TableName;
  bool ExistsWhere = false;
  std::vector<UnitPair> InsertKV;
  std::string WhereCondition;
  // 1-based position of the condition's first bind variable, 0 when none.
  int64_t WhereBindParamPos = 0;

  std::string ToString() const;
};

}  // namespace quorin::common::model
