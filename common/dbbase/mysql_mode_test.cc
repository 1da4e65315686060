/*
 * Checks how mode lists are read and how the resulting sets answer. The list tests run texts
 * through GetSQLMode and compare the raw bits, or the partial set and the error when an item is
 * unknown. One test walks Str2SQLMode itself, so new rows are covered without a new case. The last
 * test asks the mode constants directly, with no parsing.
 */
#include "common/dbbase/mysql_mode.h"

#include <gtest/gtest.h>

#include "common/dbbase/errname.h"

namespace quorin::common::dbbase {
namespace {

TEST(GetSQLMode, Lists) {
  struct Case {
    std::string_view text;
    int64_t want;
  };
  // Empty items, whether alone, doubled or trailing, add nothing and raise no error:
  // "ANSI_QUOTES,,PIPES_AS_CONCAT" is 0x4 | 0x2 = 0x6.
  const Case cases[] = {
      {"", 0},
      {",", 0},
      {"ANSI_QUOTES,,PIPES_AS_CONCAT", 0x6},
      {"ANSI", 0x40000},
      {"TRADITIONAL", 0x8000000},
      {"ALLOW_INVALID_DATES,BACK_QUOTES,", 0x300000000},
      {"ONLY_FULL_GROUP_BY,STRICT_TRANS_TABLES,NO_ZERO_IN_DATE,NO_ZERO_DATE,"
       "ERROR_FOR_DIVISION_BY_ZERO,NO_AUTO_CREATE_USER,NO_ENGINE_SUBSTITUTION,ANSI_QUOTES",
       0x20 | 0x200000 | 0x800000 | 0x1000000 | 0x4000000 | 0x10000000 | 0x40000000 | 0x4},
  };
  for (const auto& c : cases) {
    auto [mode, err] = GetSQLMode(c.text);
    EXPECT_FALSE(err) << c.text << ": " << err.Text();
    EXPECT_EQ(mode.value(), c.want) << c.text;
  }
}

TEST(GetSQLMode, EveryNameIsItsOwnBit) {
  int64_t all = 0;
  for (const auto& [name, bit] : Str2SQLMode) {
    auto [mode, err] = GetSQLMode(name);
    EXPECT_FALSE(err);
    EXPECT_EQ(mode, bit) << name;
    // Each name must stand for exactly one bit, which keeps ANSI and TRADITIONAL from becoming
    // combinations.
    EXPECT_EQ(__builtin_popcountll(static_cast<uint64_t>(bit.value())), 1) << name;
    all |= bit.value();
  }
  // The 34 lowest bits. With 34 rows of one bit each, this value is reached only if no two names
  // share a bit.
  EXPECT_EQ(all, 0x3FFFFFFFF);
}

TEST(GetSQLMode, UnknownItemStopsWithPartialSet) {
  // The mode before NOPE is kept, and ANSI_QUOTES after it is not read.
  auto [mode, err] = GetSQLMode("PIPES_AS_CONCAT,NOPE,ANSI_QUOTES");
  EXPECT_EQ(mode, ModePipesAsConcat);
  ASSERT_TRUE(err);
  const auto* sqlErr = err.Get<SQLError>();
  ASSERT_NE(sqlErr, nullptr);
  EXPECT_EQ(sqlErr->Code, 1231);
  EXPECT_EQ(err.Text(),
            "ERROR 1231 (42000): Variable 'sql_mode' can't be set to the value of 'NOPE'");
}

TEST(GetSQLMode, NoFoldingNoTrimming) {
  for (std::string_view text :
       {"ansi_quotes", " ANSI_QUOTES", "ANSI_QUOTES ", "ANSI_QUOTES, ANSI"}) {
    auto [mode, err] = GetSQLMode(text);
    ASSERT_TRUE(err) << text;
    EXPECT_EQ(err.Get<SQLError>()->Code, 1231) << text;
  }
  // The space after the comma belongs to the second item, so ' ANSI' is unknown, while ANSI_QUOTES
  // is already in the set.
  auto [mode, err] = GetSQLMode("ANSI_QUOTES, ANSI");
  EXPECT_EQ(mode, ModeANSIQuotes);
  EXPECT_NE(err.Text().find("value of ' ANSI'"), std::string::npos) << err.Text();
}

TEST(SQLMode, Tests) {
  EXPECT_TRUE(ModeStrictAllTables.HasStrictMode());
  EXPECT_TRUE(ModeStrictTransTables.HasStrictMode());
  // The next two checks pin down modes that are easily taken for their relatives: each answers for
  // its own bit only.
  EXPECT_FALSE(ModeTraditional.HasStrictMode());
  EXPECT_FALSE(ModeInvalidDates.HasAllowInvalidDatesMode());
  EXPECT_TRUE(ModeAllowInvalidDates.HasAllowInvalidDatesMode());
  SQLMode m = ModeANSIQuotes | ModePipesAsConcat | ModeBackQuotes;
  EXPECT_TRUE(m.HasANSIQuotesMode());
  EXPECT_TRUE(m.HasPipesAsConcatMode());
  EXPECT_TRUE(m.HasBackQuotesMode());
  EXPECT_FALSE(m.HasIgnoreSpaceMode());
  EXPECT_FALSE(m.HasNoBackslashEscapesMode());
  EXPECT_TRUE(ModePadCharToFullLength.HasPadCharToFullLengthMode());
  EXPECT_TRUE(ModeHighNotPrecedence.HasHighNotPrecedenceMode());
  EXPECT_TRUE(ModeNoUnsignedSubtraction.HasNoUnsignedSubtractionMode());
  EXPECT_TRUE(ModeRealAsFloat.HasRealAsFloatMode());
  EXPECT_TRUE(ModeOnlyFullGroupBy.HasOnlyFullGroupBy());
  EXPECT_TRUE(ModeNoZeroInDate.HasNoZeroInDateMode());
  EXPECT_TRUE(ModeNoZeroDate.HasNoZeroDateMode());
  EXPECT_TRUE(ModeErrorForDivisionByZero.HasErrorForDivisionByZeroMode());
  EXPECT_TRUE(ModeNoAutoCreateUser.HasNoAutoCreateUserMode());
  EXPECT_TRUE(ModeIgnoreSpace.HasIgnoreSpaceMode());
  EXPECT_TRUE(ModeNoBackslashEscapes.HasNoBackslashEscapesMode());
}

}  // namespace
}  // namespace quorin::common::dbbase
