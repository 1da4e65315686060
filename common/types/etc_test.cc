/*
 * Pins the type-name tables, the lookups over them and the error templates. Codes are mostly
 * written as plain numbers, so a changed constant shows up here as well as a changed name. The
 * forward tables are checked first against each other, and the reverse table is then derived from
 * them and compared as a whole.
 */
#include "common/types/etc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>
#include <string>

#include "common/constant/db_type.h"
#include "common/format/format.h"

namespace quorin::common::types {
namespace {

TEST(TypeNames, TablesNameTheSameCodes) {
  int keys = 0;
  for (int c = 0; c < 256; ++c) {
    EXPECT_EQ(type2Str[c].empty(), type2OraStr[c].empty()) << c;
    keys += !type2Str[c].empty();
  }
  EXPECT_EQ(keys, 70);
  // Samples of the 186 codes that have no name (256 less 70).
  for (int c : {14, 35, 38, 47, 48, 49, 53, 59, 160, 161, 162, 163, 171, 240, 241, 242, 243, 255}) {
    EXPECT_TRUE(type2Str[c].empty()) << c;
  }
  // Two codes share one name, which matters for the reverse table below.
  EXPECT_EQ(type2Str[167], "char");
  EXPECT_EQ(type2Str[254], "char");
  std::map<int, std::string_view> oracleOnly;
  for (int c = 0; c < 256; ++c) {
    if (type2Str[c] != type2OraStr[c]) oracleOnly[c] = type2OraStr[c];
  }
  // Comparing the whole map catches an extra difference between the series as well as a lost one.
  EXPECT_EQ(oracleOnly, (std::map<int, std::string_view>{{5, "double precision"},
                                                         {36, "clob"},
                                                         {56, "clob"},
                                                         {57, "clob"},
                                                         {58, "clob"},
                                                         {249, "blob"},
                                                         {250, "blob"},
                                                         {251, "blob"}}));
}

// Derives the expected reverse table: 70 names less the second "char" are 69, less six names
// without a reverse entry 63, plus three extra spellings 66.
TEST(TypeNames, ReverseTableFollowsTheForwardTable) {
  std::map<std::string_view, uint8_t> want;
  for (int c = 0; c < 256; ++c) {
    // Without the exception 254 would overwrite 167 under "char", as the later code wins.
    if (!type2Str[c].empty() && c != 254) want[type2Str[c]] = static_cast<uint8_t>(c);
  }
  for (std::string_view gone : {"interval year to month", "interval day to second", "raw",
                                "binary_double", "bytea", "timestamp with local time zone"}) {
    // erase returns how many it removed, so this also proves that the forward table has the name.
    ASSERT_EQ(want.erase(gone), 1u) << gone;
  }
  want["interval year"] = 22;
  want["interval day"] = 23;
  want["character varying"] = 15;
  std::map<std::string_view, uint8_t> got;
  // A repeated name would collapse in the map and leave fewer than the 66 expected, so duplicates
  // fail too.
  for (const NameCode& e : str2Type) got[e.name] = e.code;
  EXPECT_EQ(got, want);
  // The map sorts by itself and hides the array's order, on which the binary search in
  // StrToCharType depends.
  EXPECT_TRUE(std::is_sorted(str2Type.begin(), str2Type.end(),
                             [](const NameCode& a, const NameCode& b) { return a.name < b.name; }));
}

TEST(TypeNames, TypeToStrByTarget) {
  using namespace constant;
  // The three rows for code 56 change one input at a time: an Oracle source gives "clob", the same
  // in a cast "text", a MySQL source "text". Code 20 to ORACLE stays "clob" even in a cast.
  struct Case {
    uint8_t tp;
    DbType source, target;
    bool inCast;
    std::string_view want;
  } cases[] = {
      {36, ORACLE, MYSQL, false, "text"},
      {36, MYSQL, ORACLE, false, "clob"},
      {36, ORACLE, POSTGRESQL, false, "text"},
      {56, ORACLE, GAUSSDB_ORACLE, false, "clob"},
      {56, ORACLE, GAUSSDB_ORACLE, true, "text"},
      {56, MYSQL, GAUSSDB_ORACLE, false, "text"},
      {20, MYSQL, GAUSSDB500_ORACLE, false, "text"},
      {20, ORACLE, GAUSSDB500_ORACLE, false, "clob"},
      {20, MYSQL, ORACLE, true, "clob"},
      {5, ORACLE, MYSQL, false, "double"},
      {5, MYSQL, ORACLE, false, "double precision"},
      {5, ORACLE, TDSQL_PG_ORACLE, false, "double precision"},
      {5, ORACLE, POSTGRESQL, false, "double"},
      {251, ORACLE, MYSQL, false, "longblob"},
      {251, MYSQL, DM, false, "blob"},
      {254, MYSQL, ORACLE, false, "char"},
      {15, ORACLE, TDSQL_PG_ORACLE, false, "varchar"},
  };
  for (const Case& c : cases) {
    // The code is cast to int for the message because a uint8_t would print as a character.
    EXPECT_EQ(TypeToStr(c.tp, "utf8mb4", c.inCast, c.source, format::DialectRowOf(c.target)),
              c.want)
        << int(c.tp) << " " << c.source << "->" << c.target;
  }
  // A code without a name must give an empty result, not an exception, for each of the targets 1
  // to 24.
  for (int target = 1; target <= 24; ++target) {
    const format::DialectRow row = format::DialectRowOf(target);
    for (uint8_t tp : {161, 35, 38}) EXPECT_EQ(TypeToStr(tp, "", false, ORACLE, row), "") << target;
  }
}

TEST(TypeNames, TypeToStrOutsideTheDialectCodesFails) {
  // Code 3 is "int" and has a name, so the exception comes from the dialect code and not from the
  // type.
  EXPECT_THROW(TypeToStr(3, "", false, 11, format::DialectRowOf(0)), std::out_of_range);
}

TEST(TypeNames, GetType2Str) {
  EXPECT_EQ(GetType2Str(36), "text");
  EXPECT_EQ(GetType2Str(20), "clob");
  EXPECT_EQ(GetType2Str(35), "unknown data type");
  EXPECT_EQ(GetType2Str(255), "unknown data type");
}

TEST(TypeNames, StrToCharType) {
  // The "int\0" row gives its length so that the zero byte counts as a fourth letter. The last
  // name has 41 letters and overflows the 32-byte buffer, which must read as unknown.
  struct Case {
    std::string_view name;
    uint8_t want;
  } cases[] = {
      {"VARCHAR2", 18},
      {"character varying", 15},
      {"interval day", 23},
      {"raw", 0},
      {"nchar", 26},
      {"NCHAR", 26},
      {"CHAR", 15},
      {"Character", 15},
      {"char(10)", 0},
      {" char", 0},
      {"", 0},
      {"Timestamp With Time Zone", 30},
      {"timestamp with local time zone", 0},
      {"bytea", 0},
      {"BLOB", 252},
      {"\xC4\xB0NT", 3},                  // U+0130 lower-cases to i
      {"\xC3\x8DNT", 0},                  // U+00CD does not
      {std::string_view("int\0", 4), 0},  // no prefix match
      {"a much longer name than any type name has", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(StrToCharType(c.name), c.want) << c.name;
}

TEST(TypeErrors, Templates) {
  EXPECT_EQ(ErrDataOutOfRange.CodeText(), "types:1690");
  EXPECT_EQ(ErrDataOutOfRange.Message(), "%s value is out of range in '%s'");
  EXPECT_EQ(ErrTruncatedWrongValue.CodeText(), "types:1292");
  EXPECT_EQ(ErrTruncatedWrongValue.Message(), "Truncated incorrect %-.64s value: '%-.128s'");
  EXPECT_EQ(ErrIllegalValueForType.CodeText(), "types:1367");
  EXPECT_EQ(ErrIllegalValueForType.Message(), "Illegal %s '%-.192s' value found during parsing");
  // The arguments fill the two places in order, and Text() puts the class and number in brackets
  // in front.
  EXPECT_EQ(ErrDataOutOfRange.FastGenByArgs({"BIGINT", "9e99"}).Text(),
            "[types:1690]BIGINT value is out of range in '9e99'");
}

}  // namespace
}  // namespace quorin::common::types
