/*
 * Maps type codes to SQL type names per target series and names back to codes. One list of codes
 * and names is expanded into two 256-entry tables indexed by code, so a forward lookup is one
 * array access that no uint8_t can overrun. The reverse table is written out separately in name
 * order, and a name is lower-cased into a small stack buffer before a binary search in it. The two
 * directions are not mirror images: some printed names have no reverse entry and some reverse
 * entries are spellings that are not printed. A new type therefore means looking at both lists.
 */
#include "common/types/etc.h"

#include <algorithm>

#include "common/constant/db_type.h"
#include "common/dbbase/type.h"
#include "common/format/format.h"
#include "common/format/source_row.h"

namespace quorin::common::types {

namespace {

struct CodeNames {
  uint8_t code;
  std::string_view mysql;
  std::string_view oracle;  // empty: the same as mysql
};

// Row order is free, since buildTable stores by code. Two codes may share a name (TypeChar and
// TypeString are both "char"), but a code should have one row: a second would silently replace the
// first in the table.
constexpr CodeNames kNames[] = {
    {dbbase::TypeUnspecified, "unspecified", ""},
    {dbbase::TypeTiny, "tinyint", ""},
    {dbbase::TypeShort, "smallint", ""},
    {dbbase::TypeInt, "int", ""},
    {dbbase::TypeFloat, "float", ""},
    {dbbase::TypeDouble, "double", "double precision"},
    {dbbase::TypeNull, "null", ""},
    {dbbase::TypeTimestamp, "timestamp", ""},
    {dbbase::TypeLonglong, "bigint", ""},
    {dbbase::TypeInt24, "mediumint", ""},
    {dbbase::TypeDate, "date", ""},
    {dbbase::TypeDuration, "time", ""},
    {dbbase::TypeDatetime, "datetime", ""},
    {dbbase::TypeYear, "year", ""},
    {dbbase::TypeVarchar, "varchar", ""},
    {dbbase::TypeBit, "bit", ""},
    {dbbase::TypeNumber, "number", ""},
    {dbbase::TypeVarchar2, "varchar2", ""},
    {dbbase::TypeUrowid, "urowid", ""},
    {dbbase::TypeClob, "clob", ""},
    {dbbase::TypeXMLTYPE, "xmltype", ""},
    {dbbase::TypeIntervalYear2Month, "interval year to month", ""},
    {dbbase::TypeIntervalDay2Second, "interval day to second", ""},
    {dbbase::TypeLongRaw, "long raw", ""},
    {dbbase::TypeNClob, "nclob", ""},
    {dbbase::TypeNVarchar2, "nvarchar2", ""},
    {dbbase::TypeNumeric, "numeric", ""},
    {dbbase::TypeRAW, "raw", ""},
    {dbbase::TypeROWID, "rowid", ""},
    {dbbase::TypeTimestampTimeZone, "timestamp with time zone", ""},
    {dbbase::TypeBinaryFloat, "binary_float", ""},
    {dbbase::TypeBinaryDouble, "binary_double", ""},
    {dbbase::TypeBfile, "bfile", ""},
    {dbbase::TypeNchar, "nchar", ""},
    {dbbase::TypeText, "text", "clob"},
    {dbbase::TypeBytea, "bytea", ""},
    {dbbase::TypeBoolean, "boolean", ""},
    {dbbase::TypeBool, "bool", ""},
    {dbbase::TypeLong, "long", ""},
    {dbbase::TypeLongVarchar, "long varchar", ""},
    {dbbase::TypeNcharVarying, "nchar varying", ""},
    {dbbase::TypeTimestampWithLocalTimeZone, "timestamp with local time zone", ""},
    {dbbase::TypeUnsigned, "unsigned", ""},
    {dbbase::TypeSigned, "signed", ""},
    {dbbase::TypeSerial, "serial", ""},
    {dbbase::TypeBigSerial, "bigserial", ""},
    {dbbase::TypePgDate, "pg_catalog.date", ""},
    {dbbase::TypeNvarchar, "nvarchar", ""},
    {dbbase::TypeVarbinary, "varbinary", ""},
    {dbbase::TypeTinyText, "tinytext", "clob"},
    {dbbase::TypeMediumText, "mediumtext", "clob"},
    {dbbase::TypeLongText, "longtext", "clob"},
    {dbbase::TypePlsqlString, "string", ""},
    {dbbase::TypePlsInteger, "pls_integer", ""},
    {dbbase::TypeBinaryInteger, "binary_integer", ""},
    {dbbase::TypeChar, "char", ""},
    {dbbase::TypeCharacter, "character", ""},
    {dbbase::TypeDec, "dec", ""},
    {dbbase::TypeSimpleInteger, "simple_integer", ""},
    {dbbase::TypeReal, "real", ""},
    {dbbase::TypeJSON, "json", ""},
    {dbbase::TypeNewDecimal, "decimal", ""},
    {dbbase::TypeEnum, "enum", ""},
    {dbbase::TypeSet, "set", ""},
    {dbbase::TypeTinyBlob, "tinyblob", "blob"},
    {dbbase::TypeMediumBlob, "mediumblob", "blob"},
    {dbbase::TypeLongBlob, "longblob", "blob"},
    {dbbase::TypeBlob, "blob", ""},
    {dbbase::TypeVarString, "var_string", ""},
    {dbbase::TypeString, "char", ""},
};
// Counts rows, not distinct codes, so it notices a dropped or added row but not a code listed
// twice.
static_assert(std::size(kNames) == 70);

constexpr TypeNameTable buildTable(bool oracle) {
  // Value-initialised, so a code without a row keeps an empty view, which is how the lookups below
  // recognise "no name".
  TypeNameTable t{};
  for (const CodeNames& n : kNames) {
    // TypeDouble gives "double" in one table and "double precision" in the other; TypeInt has no
    // second name and gives "int" in both.
    t[n.code] = (oracle && !n.oracle.empty()) ? n.oracle : n.mysql;
  }
  return t;
}

// The codes whose name TypeToStr may choose by source and cast. TypeNClob and the blob codes are
// not among them and keep their table names.
constexpr bool isLargeTextCode(uint8_t tp) {
  return tp == dbbase::TypeClob || tp == dbbase::TypeText || tp == dbbase::TypeTinyText ||
         tp == dbbase::TypeMediumText || tp == dbbase::TypeLongText;
}

// Simple lower-case mapping of a name, or false when no key can match. Only
// two non-ASCII letters map to ASCII ones: U+0130 to "i" and U+212A (Kelvin
// sign) to "k"; any other non-ASCII byte leaves a name that is no key.
bool lowerName(std::string_view in, char* out, size_t cap, size_t* len) {
  size_t n = 0;
  // The step is made in the branches, because one output letter may use up 1, 2 or 3 input bytes.
  for (size_t i = 0; i < in.size();) {
    unsigned char c = static_cast<unsigned char>(in[i]);
    char lc;
    if (c < 0x80) {
      lc = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : static_cast<char>(c);
      i += 1;
    } else if (in.substr(i, 2) == "\xC4\xB0") {
      // Four bytes "\xC4\xB0NT" come out as the three of "int". substr clips at the end of the
      // name, so a lone 0xC4 in last place matches neither sequence and ends in the return of
      // false.
      lc = 'i';
      i += 2;
    } else if (in.substr(i, 3) == "\xE2\x84\xAA") {
      lc = 'k';
      i += 3;
    } else {
      return false;
    }
    // Tested before the write, so a name of exactly cap letters still fits and one more fails
    // instead of overrunning out.
    if (n == cap) return false;
    out[n++] = lc;
  }
  *len = n;
  // The length is set only on success; after false, out may hold the start of a name and must not
  // be read.
  return true;
}

}  // namespace

// Both initialisers are constant expressions, so the tables are filled before any load-time code
// runs and may be read from other files' initialisers.
const TypeNameTable type2Str = buildTable(false);
const TypeNameTable type2OraStr = buildTable(true);

// Must stay in byte order for the binary search: a blank sorts before letters, so "long raw" comes
// before "longblob". The size must match too, as missing rows would become empty names at the end
// and break the order. "interval day", "interval year" and "character varying" differ from the
// printed names, while "raw" or "bytea" have no row and are not found.
const std::array<NameCode, 66> str2Type = {{
    {"bfile", dbbase::TypeBfile},
    {"bigint", dbbase::TypeLonglong},
    {"bigserial", dbbase::TypeBigSerial},
    {"binary_float", dbbase::TypeBinaryFloat},
    {"binary_integer", dbbase::TypeBinaryInteger},
    {"bit", dbbase::TypeBit},
    {"blob", dbbase::TypeBlob},
    {"bool", dbbase::TypeBool},
    {"boolean", dbbase::TypeBoolean},
    {"char", dbbase::TypeChar},
    {"character", dbbase::TypeCharacter},
    {"character varying", dbbase::TypeVarchar},
    {"clob", dbbase::TypeClob},
    {"date", dbbase::TypeDate},
    {"datetime", dbbase::TypeDatetime},
    {"dec", dbbase::TypeDec},
    {"decimal", dbbase::TypeNewDecimal},
    {"double", dbbase::TypeDouble},
    {"enum", dbbase::TypeEnum},
    {"float", dbbase::TypeFloat},
    {"int", dbbase::TypeInt},
    {"interval day", dbbase::TypeIntervalDay2Second},
    {"interval year", dbbase::TypeIntervalYear2Month},
    {"json", dbbase::TypeJSON},
    {"long", dbbase::TypeLong},
    {"long raw", dbbase::TypeLongRaw},
    {"long varchar", dbbase::TypeLongVarchar},
    {"longblob", dbbase::TypeLongBlob},
    {"longtext", dbbase::TypeLongText},
    {"mediumblob", dbbase::TypeMediumBlob},
    {"mediumint", dbbase::TypeInt24},
    {"mediumtext", dbbase::TypeMediumText},
    {"nchar", dbbase::TypeNchar},
    {"nchar varying", dbbase::TypeNcharVarying},
    {"nclob", dbbase::TypeNClob},
    {"null", dbbase::TypeNull},
    {"number", dbbase::TypeNumber},
    {"numeric", dbbase::TypeNumeric},
    {"nvarchar", dbbase::TypeNvarchar},
    {"nvarchar2", dbbase::TypeNVarchar2},
    {"pg_catalog.date", dbbase::TypePgDate},
    {"pls_integer", dbbase::TypePlsInteger},
    {"real", dbbase::TypeReal},
    {"rowid", dbbase::TypeROWID},
    {"serial", dbbase::TypeSerial},
    {"set", dbbase::TypeSet},
    {"signed", dbbase::TypeSigned},
    {"simple_integer", dbbase::TypeSimpleInteger},
    {"smallint", dbbase::TypeShort},
    {"string", dbbase::TypePlsqlString},
    {"text", dbbase::TypeText},
    {"time", dbbase::TypeDuration},
    {"timestamp", dbbase::TypeTimestamp},
    {"timestamp with time zone", dbbase::TypeTimestampTimeZone},
    {"tinyblob", dbbase::TypeTinyBlob},
    {"tinyint", dbbase::TypeTiny},
    {"tinytext", dbbase::TypeTinyText},
    {"unsigned", dbbase::TypeUnsigned},
    {"unspecified", dbbase::TypeUnspecified},
    {"urowid", dbbase::TypeUrowid},
    {"var_string", dbbase::TypeVarString},
    {"varbinary", dbbase::TypeVarbinary},
    {"varchar", dbbase::TypeVarchar},
    {"varchar2", dbbase::TypeVarchar2},
    {"xmltype", dbbase::TypeXMLTYPE},
    {"year", dbbase::TypeYear},
}};

std::string_view TypeToStr(uint8_t tp, std::string_view /*charset*/, bool inCast,
                           int32_t sourceCode, const format::DialectRow& target) {
  // Checked() runs before any name is chosen, so a row with a bad dialect code fails on both
  // paths.
  if (target.Checked().OracleTypeNames) {
    if (target.LargeTextAsText && isLargeTextCode(tp)) {
      // The conditional binds last: "clob" needs both a source row with LargeTextAsClob and a use
      // outside a cast. TypeMediumText from such a source is "clob" in a column and "text" in a
      // cast; from other sources it is "text" in both.
      return format::SourceRowOf(sourceCode).LargeTextAsClob && !inCast ? "clob" : "text";
    }
    // Oracle-name targets without LargeTextAsText end here for large text as well, so source and
    // cast make no difference to them.
    return type2OraStr[tp];
  }
  // For targets that use the MySQL names except for this one.
  if (tp == dbbase::TypeDouble && target.DoublePrecisionName) return "double precision";
  return type2Str[tp];
}

std::string_view GetType2Str(uint8_t tp) {
  std::string_view name = type2Str[tp];
  return name.empty() ? std::string_view("unknown data type") : name;
}

// Not limited to character types: any name in str2Type is found, so "BLOB" gives TypeBlob. The
// whole name must match; "char(10)" or " char" is unknown. TypeUnspecified is also the code of the
// name "unspecified", so the result cannot tell that name from an unknown one.
uint8_t StrToCharType(std::string_view name) {
  // The longest key, "timestamp with time zone", has 24 letters, so a name that overflows the
  // buffer could not have matched.
  char buf[32];
  size_t len = 0;
  if (!lowerName(name, buf, sizeof buf, &len)) return dbbase::TypeUnspecified;
  std::string_view key(buf, len);
  // Done before the search, so the table's own rows for "char", "character" and "nchar" are not
  // reached from here: "CHAR" becomes "char", then "varchar", and gives TypeVarchar.
  if (key == "char" || key == "character") {
    key = "varchar";
  } else if (key == "nchar") {
    key = "nvarchar2";
  }
  auto it = std::lower_bound(str2Type.begin(), str2Type.end(), key,
                             [](const NameCode& e, std::string_view k) { return e.name < k; });
  // lower_bound gives the first name not below the key, which may be another one: "raw" lands on
  // "real". Hence the second comparison, and the end test for a key past the last row.
  return it != str2Type.end() && it->name == key ? it->code : dbbase::TypeUnspecified;
}

}  // namespace quorin::common::types
