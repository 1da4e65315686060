#include "common/textutil/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace quorin::common::textutil {
namespace {

TEST(TrimSpace, UnicodeWhiteSpace) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"  a b \t\n", "a b"},
      {"\xE3\x80\x80x\xC2\xA0", "x"},  // U+3000, U+00A0
      {"\xE2\x80\x8A"
       "x"
       "\xE2\x80\xAF",
       "x"},                               // U+200A, U+202F
      {"\xE4\xB8\xADx", "\xE4\xB8\xADx"},  // 中 is no space
      {"\xC2", "\xC2"},                    // a cut sequence stays
      {"", ""},
  };
  for (auto [in, want] : cases) EXPECT_EQ(TrimSpace(in), want);
}

TEST(ValidSeqLen, Sequences) {
  EXPECT_EQ(ValidSeqLen("a", 0), 1u);
  EXPECT_EQ(ValidSeqLen("\xE4\xB8\xAD", 0), 3u);
  EXPECT_EQ(ValidSeqLen("\xE4\xB8", 0), 0u);
  EXPECT_EQ(ValidSeqLen("\xED\xA0\x80", 0), 0u);  // surrogate
  EXPECT_EQ(ValidSeqLen("\xC0\x80", 0), 0u);      // overlong
  EXPECT_EQ(ValidSeqLen("\xF0\x9F\x98\x80", 0), 4u);
}

TEST(EqualFoldASCII, LettersOnlyFoldAsASCII) {
  struct Case {
    std::string_view a, b;
    bool equal;
  } cases[] = {
      {"From", "from", true}, {"TO", "to", true}, {"", "", true},
      {"to", "top", false},   {"[", "{", false},  {"\xc3\x89", "\xc3\xa9", false},
      {"_a", "_A", true},     {"@", "`", false},
  };
  for (const Case& c : cases) EXPECT_EQ(EqualFoldASCII(c.a, c.b), c.equal) << c.a << " " << c.b;
}

TEST(IsASCII, EveryByteCounts) {
  struct Case {
    std::string_view in;
    bool ascii;
  } cases[] = {
      {"", true},
      {"abcdefg", true},
      {"abcdefgh", true},
      {"abcdefghijklmnopq", true},
      {"\x80", false},
      {"abcdefg\xff", false},          // the last byte of the first eight
      {"abcdefgh\xc3\xa9", false},     // past the first eight
      {"abcdefghijklmno\x85", false},  // the last of the second eight
  };
  for (const Case& c : cases) EXPECT_EQ(IsASCII(c.in), c.ascii) << c.in;
  // Every length up to past two words, with one high byte at each place.
  for (size_t n = 0; n <= 20; ++n) {
    std::string text(n, 'a');
    EXPECT_TRUE(IsASCII(text)) << n;
    for (size_t at = 0; at < n; ++at) {
      text[at] = '\x80';
      EXPECT_FALSE(IsASCII(text)) << n << " " << at;
      text[at] = 'a';
    }
  }
}

}  // namespace
}  // namespace quorin::common::textutil
