#include "oracle_parser/helpers.h"

#include <gtest/gtest.h>

#include "common/errors/errors.h"
#include "oracle_parser/test_util.h"

namespace quorin::oracle_parser {
namespace {

using common::valueop::Value;

TEST(HelpersTest, Int64FromNum) {
  EXPECT_EQ(getInt64FromNUM(Value(int64_t{9223372036854775807})),
            std::make_pair(int64_t{9223372036854775807}, std::string()));
  auto [n, msg] = getInt64FromNUM(Value(uint64_t{18446744073709551615u}));
  EXPECT_EQ(n, -1);
  EXPECT_EQ(msg,
            "18446744073709551615 is out of range [\xE2\x80\x93"
            "9223372036854775808,"
            "9223372036854775807]");
}

TEST(HelpersTest, SizeTexts) {
  struct Case {
    std::string_view size;
    std::string parts, maxParts;
  } cases[] = {
      {"10M", "", ""},
      {"10m", "", ""},
      {"5", "", ""},
      {"-3", "", ""},
      {"0K", "文件大小不得为 0", "文件大小不得为 0"},
      {"0", "文件大小不得为 0", "文件大小不得为 0"},
      {"10X", "文件大小格式错误", "文件大小格式错误"},
      {"K", "文件大小格式错误", "文件大小格式错误"},
      {"", "文件大小格式错误", "文件大小格式错误"},
      {"unlimited", "文件大小格式错误", ""},
      {"UNLIMITED", "文件大小格式错误", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(extractParts(c.size), c.parts) << c.size;
    EXPECT_EQ(extractMaxParts(c.size), c.maxParts) << c.size;
  }
}

TEST(HelpersTest, AddPermission) {
  common::Arena arena;
  common::ast::List<std::string_view> list(arena, {"SELECT"});
  auto [dup, msg] = add_permission(arena, list, "SELECT");
  EXPECT_EQ(msg, "权限重复");
  EXPECT_EQ(dup.size(), 0u);
  auto [more, ok] = add_permission(arena, list, "select");
  EXPECT_EQ(ok, "");
  ASSERT_EQ(more.size(), 2u);
  EXPECT_EQ(more[1], "select");
}

class OffsetTest : public testing::ParserTest {};

TEST_F(OffsetTest, EndOffsetSkipsBlanksBefore) {
  (void)parser.ParseSQL("SAVEPOINT   x");
  yySymType v;
  v.offset = 12;
  EXPECT_EQ(endOffset(parser, v), 9);
  EXPECT_EQ(startOffset(v), 12);
  v.offset = 0;
  EXPECT_EQ(endOffset(parser, v), 0);
}

TEST_F(OffsetTest, LastErrorBecomesWarning) {
  Scanner& sc = parser.Lexer();
  sc.reset("x", &arena);
  sc.AppendError(common::errors::New("first"));
  sc.AppendError(common::errors::New("second"));
  lastErrorAsWarn(parser);
  ASSERT_EQ(sc.Errs().size(), 1u);
  ASSERT_EQ(sc.Warns().size(), 1u);
  EXPECT_EQ(sc.Warns()[0].Text(), "second");
  lastErrorAsWarn(parser);
  lastErrorAsWarn(parser);
  EXPECT_TRUE(sc.Errs().empty());
  EXPECT_EQ(sc.Warns().size(), 2u);
}

}  // namespace
}  // namespace quorin::oracle_parser
