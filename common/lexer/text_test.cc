#include "common/lexer/text.h"

#include <gtest/gtest.h>

namespace quorin::common::lexer {
namespace {

TEST(CutUTF8, EndsOnACharacterBoundary) {
  struct Case {
    std::string_view in;
    std::size_t n;
    std::string_view out;
  } cases[] = {
      {"abc", 5, "abc"},
      {"abcdef", 3, "abc"},
      {"a习b", 2, "a"},  // would cut the three-byte character
      {"a习b", 4, "a习"},
      {"\x80\x80\x80\x80\x80", 2, "\x80\x80"},  // not UTF-8: the byte count holds
  };
  for (const Case& c : cases) EXPECT_EQ(CutUTF8(c.in, c.n), c.out) << c.in << " " << c.n;
}

}  // namespace
}  // namespace quorin::common::lexer
