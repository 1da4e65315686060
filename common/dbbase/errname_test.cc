/*
 * Checks the error catalogue and the coded errors built from it: rows found by code, the final
 * text of a rejected SQL mode, and the fallback for a code without a row.
 */
#include "common/dbbase/errname.h"

#include <gtest/gtest.h>

#include "common/errors/errors.h"

namespace quorin::common::dbbase {
namespace {

TEST(Catalogue, RowsAnswerTheirFormats) {
  ASSERT_NE(MySQLErrName(1690), nullptr);
  EXPECT_EQ(MySQLErrName(1690)->Raw, "%s value is out of range in '%s'");
  EXPECT_EQ(MySQLErrName(1292)->Raw, "Truncated incorrect %-.64s value: '%-.128s'");
  EXPECT_EQ(MySQLErrName(8065)->Raw, "integer value is out of range in '%s'");
  EXPECT_TRUE(MySQLErrName(1690)->RedactArgPos.empty());
  EXPECT_EQ(MySQLErrName(1065), nullptr);
}

TEST(SQLError, InvalidModeMessage) {
  quorin::Error e = newInvalidModeErr("FOO");
  EXPECT_EQ(e.Text(), "ERROR 1231 (42000): Variable 'sql_mode' can't be set to the value of 'FOO'");
  // The mode text is cut to 200 characters inside the quotes: of 250 only a run of 200 may appear,
  // and the next check rules out 201.
  std::string longMode(250, 'm');
  EXPECT_NE(newInvalidModeErr(longMode).Text().find("'" + std::string(200, 'm') + "'"),
            std::string::npos);
  EXPECT_EQ(newInvalidModeErr(longMode).Text().find(std::string(201, 'm')), std::string::npos);
}

TEST(SQLError, CodeWithoutRow) {
  // Without a format the arguments are joined, with a space only between two neighbours that are
  // both non-strings: a, 1, 2, b gives "a1 2b".
  auto e = NewErr(9999, {"a", 1, 2, "b"});
  EXPECT_EQ(e->State, "HY000");
  EXPECT_EQ(e->Message, "a1 2b");
  EXPECT_EQ(e->Text(), "ERROR 9999 (HY000): a1 2b");
}

TEST(SQLError, RedactionChangesNothingWithoutPositions) {
  // The switch is global, so it is turned off again before the check to keep it from reaching
  // other tests.
  errors::RedactLogEnabled = true;
  auto e = NewErr(1231, {"sql_mode", "X"});
  errors::RedactLogEnabled = false;
  EXPECT_EQ(e->Message, "Variable 'sql_mode' can't be set to the value of 'X'");
}

}  // namespace
}  // namespace quorin::common::dbbase
