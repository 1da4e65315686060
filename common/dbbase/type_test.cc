/*
 * Checks the default lengths for columns and CAST targets, then the unsigned flag and the UTF-8
 * charset names. Single lookups pin chosen values, and a sweep over all codes counts the rows.
 */
#include "common/dbbase/type.h"

#include <gtest/gtest.h>

#include "common/dbbase/const.h"

namespace quorin::common::dbbase {
namespace {

using LD = std::pair<int64_t, int64_t>;

TEST(DefaultLength, Lookups) {
  EXPECT_EQ(GetDefaultFieldLengthAndDecimal(TypeNumber), LD(-1, -1));
  EXPECT_EQ(GetDefaultFieldLengthAndDecimal(TypeInt), LD(11, 0));
  EXPECT_EQ(GetDefaultFieldLengthAndDecimal(TypeSet), LD(-1, 0));
  EXPECT_EQ(GetDefaultFieldLengthAndDecimal(TypeDouble), LD(22, -1));
  EXPECT_EQ(GetDefaultFieldLengthAndDecimal(TypeLongBlob), LD(4294967295, 0));
  EXPECT_EQ(GetDefaultFieldLengthAndDecimal(TypeNull), LD(0, 0));
  EXPECT_EQ(GetDefaultFieldLengthAndDecimal(TypeLong), LD(-1, -1));
  // Code 255 is the last slot of the index and has no row.
  EXPECT_EQ(GetDefaultFieldLengthAndDecimal(TypeNoCache), LD(-1, -1));

  EXPECT_EQ(GetDefaultFieldLengthAndDecimalForCast(TypeString), LD(0, -1));
  // TypeInt has a column default but no CAST row; the two tables are independent.
  EXPECT_EQ(GetDefaultFieldLengthAndDecimalForCast(TypeInt), LD(-1, -1));
  EXPECT_EQ(GetDefaultFieldLengthAndDecimalForCast(TypeLonglong), LD(22, 0));
  EXPECT_EQ(GetDefaultFieldLengthAndDecimalForCast(TypeJSON), LD(4194304, 0));
}

TEST(DefaultLength, RowCounts) {
  int rows = 0, castRows = 0;
  // The counter is an int because a uint8_t would wrap from 255 to 0 and never end the loop.
  for (int tp = 0; tp < 256; ++tp) {
    if (GetDefaultFieldLengthAndDecimal(static_cast<uint8_t>(tp)) != LD(-1, -1)) ++rows;
    if (GetDefaultFieldLengthAndDecimalForCast(static_cast<uint8_t>(tp)) != LD(-1, -1)) ++castRows;
  }
  // TypeSet and TypeEnum answer (-1, 0), so every row is told apart from "no row".
  EXPECT_EQ(rows, 25);
  // A row added to or removed from either table must be matched in these counts.
  EXPECT_EQ(castRows, 9);
}

TEST(Flags, UnsignedAndUtf8) {
  EXPECT_TRUE(HasUnsignedFlag(UnsignedFlag | NotNullFlag));
  EXPECT_FALSE(HasUnsignedFlag(ZerofillFlag | BinaryFlag));
  EXPECT_EQ(NumFlag, GroupFlag);
  EXPECT_TRUE(IsUTF8Charset("utf8"));
  EXPECT_TRUE(IsUTF8Charset("utf8mb4"));
  // Charset names are compared exactly: upper case is refused, and so is "utf8mb3".
  EXPECT_FALSE(IsUTF8Charset("UTF8"));
  EXPECT_FALSE(IsUTF8Charset("utf8mb3"));
}

}  // namespace
}  // namespace quorin::common::dbbase
