#include "common/types/etc.h"

#include <algorithm>

#include "common/constant/db_type.h"
#include "common/constant/dialect_state.h"

namespace quorin::common::types {

namespace {

// Type codes the lookups below single out.
constexpr uint8_t kTypeDouble = 5;
constexpr uint8_t kTypeClob = 20;
constexpr uint8_t kTypeText = 36;
constexpr uint8_t kTypeTinyText = 56;
constexpr uint8_t kTypeMediumText = 57;
constexpr uint8_t kTypeLongText = 58;
constexpr uint8_t kTypeUnspecified = 0;

struct CodeNames {
  uint8_t code;
  std::string_view mysql;
  std::string_view oracle;  // empty: the same as mysql
};

constexpr CodeNames kNames[] = {
    {0, "unspecified", ""},
    {1, "tinyint", ""},
    {2, "smallint", ""},
    {3, "int", ""},
    {4, "float", ""},
    {5, "double", "double precision"},
    {6, "null", ""},
    {7, "timestamp", ""},
    {8, "bigint", ""},
    {9, "mediumint", ""},
    {10, "date", ""},
    {11, "time", ""},
    {12, "datetime", ""},
    {13, "year", ""},
    {15, "varchar", ""},
    {16, "bit", ""},
    {17, "number", ""},
    {18, "varchar2", ""},
    {19, "urowid", ""},
    {20, "clob", ""},
    {21, "xmltype", ""},
    {22, "interval year to month", ""},
    {23, "interval day to second", ""},
    {24, "long raw", ""},
    {25, "nclob", ""},
    {26, "nvarchar2", ""},
    {27, "numeric", ""},
    {28, "raw", ""},
    {29, "rowid", ""},
    {30, "timestamp with time zone", ""},
    {31, "binary_float", ""},
    {32, "binary_double", ""},
    {33, "bfile", ""},
    {34, "nchar", ""},
    {36, "text", "clob"},
    {37, "bytea", ""},
    {39, "boolean", ""},
    {40, "bool", ""},
    {41, "long", ""},
    {42, "long varchar", ""},
    {43, "nchar varying", ""},
    {44, "timestamp with local time zone", ""},
    {45, "unsigned", ""},
    {46, "signed", ""},
    {50, "serial", ""},
    {51, "bigserial", ""},
    {52, "pg_catalog.date", ""},
    {54, "nvarchar", ""},
    {55, "varbinary", ""},
    {56, "tinytext", "clob"},
    {57, "mediumtext", "clob"},
    {58, "longtext", "clob"},
    {164, "string", ""},
    {165, "pls_integer", ""},
    {166, "binary_integer", ""},
    {167, "char", ""},
    {168, "character", ""},
    {169, "dec", ""},
    {170, "simple_integer", ""},
    {244, "real", ""},
    {245, "json", ""},
    {246, "decimal", ""},
    {247, "enum", ""},
    {248, "set", ""},
    {249, "tinyblob", "blob"},
    {250, "mediumblob", "blob"},
    {251, "longblob", "blob"},
    {252, "blob", ""},
    {253, "var_string", ""},
    {254, "char", ""},
};
static_assert(std::size(kNames) == 70);

constexpr TypeNameTable buildTable(bool oracle) {
  TypeNameTable t{};
  for (const CodeNames& n : kNames) {
    t[n.code] = (oracle && !n.oracle.empty()) ? n.oracle : n.mysql;
  }
  return t;
}

constexpr bool isLargeTextCode(uint8_t tp) {
  return tp == kTypeClob || tp == kTypeText || tp == kTypeTinyText || tp == kTypeMediumText ||
         tp == kTypeLongText;
}

// Simple lower-case mapping of a name, or false when no key can match. Only
// two non-ASCII letters map to ASCII ones: U+0130 to "i" and U+212A (Kelvin
// sign) to "k"; any other non-ASCII byte leaves a name that is no key.
bool lowerName(std::string_view in, char* out, size_t cap, size_t* len) {
  size_t n = 0;
  for (size_t i = 0; i < in.size();) {
    unsigned char c = static_cast<unsigned char>(in[i]);
    char lc;
    if (c < 0x80) {
      lc = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : static_cast<char>(c);
      i += 1;
    } else if (in.substr(i, 2) == "\xC4\xB0") {
      lc = 'i';
      i += 2;
    } else if (in.substr(i, 3) == "\xE2\x84\xAA") {
      lc = 'k';
      i += 3;
    } else {
      return false;
    }
    if (n == cap) return false;
    out[n++] = lc;
  }
  *len = n;
  return true;
}

}  // namespace

const TypeNameTable type2Str = buildTable(false);
const TypeNameTable type2OraStr = buildTable(true);

const std::array<NameCode, 66> str2Type = {{
    {"bfile", 33},
    {"bigint", 8},
    {"bigserial", 51},
    {"binary_float", 31},
    {"binary_integer", 166},
    {"bit", 16},
    {"blob", 252},
    {"bool", 40},
    {"boolean", 39},
    {"char", 167},
    {"character", 168},
    {"character varying", 15},
    {"clob", 20},
    {"date", 10},
    {"datetime", 12},
    {"dec", 169},
    {"decimal", 246},
    {"double", 5},
    {"enum", 247},
    {"float", 4},
    {"int", 3},
    {"interval day", 23},
    {"interval year", 22},
    {"json", 245},
    {"long", 41},
    {"long raw", 24},
    {"long varchar", 42},
    {"longblob", 251},
    {"longtext", 58},
    {"mediumblob", 250},
    {"mediumint", 9},
    {"mediumtext", 57},
    {"nchar", 34},
    {"nchar varying", 43},
    {"nclob", 25},
    {"null", 6},
    {"number", 17},
    {"numeric", 27},
    {"nvarchar", 54},
    {"nvarchar2", 26},
    {"pg_catalog.date", 52},
    {"pls_integer", 165},
    {"real", 244},
    {"rowid", 29},
    {"serial", 50},
    {"set", 248},
    {"signed", 46},
    {"simple_integer", 170},
    {"smallint", 2},
    {"string", 164},
    {"text", 36},
    {"time", 11},
    {"timestamp", 7},
    {"timestamp with time zone", 30},
    {"tinyblob", 249},
    {"tinyint", 1},
    {"tinytext", 56},
    {"unsigned", 45},
    {"unspecified", 0},
    {"urowid", 19},
    {"var_string", 253},
    {"varbinary", 55},
    {"varchar", 15},
    {"varchar2", 18},
    {"xmltype", 21},
    {"year", 13},
}};

std::string_view TypeToStr(uint8_t tp, std::string_view /*charset*/, bool inCast) {
  using namespace constant;
  const DialectState& ds = CurrentDialectState();
  auto target = static_cast<DbType>(ds.TargetDialectCode);
  if (IsOracleSeries(target)) {
    if ((target == GAUSSDB_ORACLE || target == GAUSSDB500_ORACLE) && isLargeTextCode(tp)) {
      return ds.SourceDialectCode == ORACLE && !inCast ? "clob" : "text";
    }
    return type2OraStr[tp];
  }
  if (tp == kTypeDouble && target == TDSQL_PG_ORACLE) return "double precision";
  return type2Str[tp];
}

std::string_view GetType2Str(uint8_t tp) {
  std::string_view name = type2Str[tp];
  return name.empty() ? std::string_view("unknown data type") : name;
}

uint8_t StrToCharType(std::string_view name) {
  char buf[32];
  size_t len = 0;
  if (!lowerName(name, buf, sizeof buf, &len)) return kTypeUnspecified;
  std::string_view key(buf, len);
  if (key == "char" || key == "character") {
    key = "varchar";
  } else if (key == "nchar") {
    key = "nvarchar2";
  }
  auto it = std::lower_bound(str2Type.begin(), str2Type.end(), key,
                             [](const NameCode& e, std::string_view k) { return e.name < k; });
  return it != str2Type.end() && it->name == key ? it->code : kTypeUnspecified;
}

}  // namespace quorin::common::types
