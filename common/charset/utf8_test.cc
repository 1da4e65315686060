/*
 * Tests the UTF-8 functions against ICU's decoder and against fixed bounds. Every three-byte input
 * goes through Decode, random joins of whole and broken pieces go through ValidPrefix and Valid,
 * and long texts with planted faults aim at Valid's block path. Boundary code points are then
 * encoded and decoded back.
 */
#include "common/charset/utf8.h"

#include <gtest/gtest.h>
#include <unicode/utf8.h>

#include <random>

namespace quorin::common::charset::utf8 {
namespace {

// ICU's decoder as the reference of well-formedness.
int referenceLen(std::string_view s, char32_t* cp) {
  if (s.empty()) return 0;
  int32_t i = 0;
  UChar32 c;
  U8_NEXT(reinterpret_cast<const uint8_t*>(s.data()), i, static_cast<int32_t>(s.size()), c);
  // U8_NEXT reports an ill-formed sequence as a negative code point; otherwise i has moved past
  // the character.
  if (c < 0) return 0;
  *cp = static_cast<char32_t>(c);
  return i;
}

// Steps one character at a time to the first fault. A result equal to s.size() is what the tests
// take as valid.
size_t referencePrefix(std::string_view s) {
  size_t i = 0;
  char32_t cp;
  while (i < s.size()) {
    int n = referenceLen(s.substr(i), &cp);
    if (n == 0) break;
    i += static_cast<size_t>(n);
  }
  return i;
}

TEST(Utf8, DecodeMatchesIcuOnEveryThreeByteSequence) {
  char buf[3];
  // All 16,777,216 values, which also covers shorter characters followed by other bytes and
  // four-byte characters missing their last byte.
  for (uint32_t v = 0; v < (1u << 24); v += 1) {
    buf[0] = static_cast<char>(v >> 16);
    buf[1] = static_cast<char>(v >> 8);
    buf[2] = static_cast<char>(v);
    std::string_view s(buf, 3);
    char32_t a = 0, b = 0;
    int got = Decode(s, &a);
    int want = referenceLen(s, &b);
    // Code points are compared only after a success, because a failed decode does not set them.
    if (got != want || (got > 0 && a != b)) {
      FAIL() << std::hex << v << " got " << got << " want " << want;
    }
  }
}

TEST(Utf8, DecodeFourByteBounds) {
  struct Case {
    std::string_view s;
    int len;
  };
  // F0 90 80 80 and F4 8F BF BF are the first and last four-byte characters, and the two after
  // them lie just outside. EF BF BD is U+FFFD itself, a valid character that must not be taken for
  // a failure.
  const Case cases[] = {
      {"\xF0\x90\x80\x80", 4}, {"\xF4\x8F\xBF\xBF", 4}, {"\xF0\x8F\xBF\xBF", 0},
      {"\xF4\x90\x80\x80", 0}, {"\xF5\x80\x80\x80", 0}, {"\xF0\x9F\x98", 0},
      {"\xED\xA0\x80", 0},     {"\xC0\xAF", 0},         {"\xEF\xBF\xBD", 3},
  };
  for (const auto& c : cases) EXPECT_EQ(CharLen(c.s), c.len) << c.s.size();
}

TEST(Utf8, ValidPrefixMatchesReferenceOnRandomText) {
  std::mt19937 rng(7);
  // Broken pieces can join into a valid character, as C2 and 80 do, so the expected result is
  // worked out from the whole text.
  const std::string pieces[] = {
      "a",        "bcdefgh",  "\xC3\xA9", "\xE4\xB8\xAD",       "\xF0\x9F\x98\x80", "\x80",
      "\xE4\xB8", "\xF0\x9F", "\xFF",     std::string(17, 'x'), "\xED\xA0\x80",     "\xC2"};
  for (int round = 0; round < 20000; ++round) {
    std::string s;
    int n = static_cast<int>(rng() % 12);
    for (int k = 0; k < n; ++k) s += pieces[rng() % std::size(pieces)];
    // Prefer valid texts often, so the fast paths see long valid runs.
    if (rng() % 2 == 0) {
      std::string clean;
      size_t p = referencePrefix(s);
      clean = s.substr(0, p);
      // Puts 0 to 39 ASCII bytes between the valid prefix and the rest, moving the fault to
      // varying offsets.
      s = clean + std::string(rng() % 40, 'z') + s.substr(p);
    }
    ASSERT_EQ(ValidPrefix(s), referencePrefix(s)) << round;
    ASSERT_EQ(Valid(s), referencePrefix(s) == s.size());
  }
}

// Long texts take the 32-bytes-at-a-time path: every kind of fault at every
// position of the blocks, and characters across block ends.
TEST(Utf8, LongTextsAgreeWithReference) {
  const std::string faults[] = {
      "\x80",         "\xC2",         "\xC0\xAF",         "\xE4\xB8",
      "\xE0\x80\x80", "\xED\xA0\x80", "\xF0\x8F\xBF\xBF", "\xF4\x90\x80\x80",
      "\xF5",         "\xFF",         "\xE4\xB8\xAD\xAD", "\xF0\x9F\x98"};
  const std::string fills[] = {"a", "\xC3\xA9", "\xE4\xB8\xAD", "\xF0\x9F\x98\x80"};
  for (const std::string& fill : fills) {
    std::string base;
    while (base.size() < 160) base += fill;
    ASSERT_TRUE(Valid(base));
    // Starts at 64 because Valid sends shorter texts to the scalar scan.
    for (size_t cut = 64; cut < base.size(); ++cut) {
      // A valid prefix, then an open character at the very end.
      std::string open = base.substr(0, cut);
      ASSERT_EQ(Valid(open), referencePrefix(open) == open.size()) << cut;
    }
    for (const std::string& fault : faults) {
      // Steps by whole fill characters so the planted fault does not split one; 130 reaches past
      // four 32-byte blocks.
      for (size_t pos = 0; pos <= 130; pos += fill.size()) {
        std::string s = base.substr(0, pos) + fault + base.substr(pos);
        ASSERT_EQ(Valid(s), referencePrefix(s) == s.size()) << pos << " " << fault.size();
        // No fill begins with a continuation byte, so what follows cannot complete an unfinished
        // fault.
        ASSERT_FALSE(Valid(s));
      }
    }
  }
  std::string ascii(100, 'q');
  EXPECT_TRUE(Valid(ascii));
  // The open character is the last of 101 bytes, so it falls in the zero-padded tail.
  EXPECT_FALSE(Valid(ascii + "\xE4"));
  EXPECT_FALSE(Valid(ascii + "\xE4" + std::string(64, 'q')));
  EXPECT_TRUE(Valid(ascii + "\xE4\xB8\xAD" + std::string(64, 'q')));
}

TEST(Utf8, EncodeRoundTrips) {
  // The first and last code point of each encoded length.
  for (char32_t cp : {0x0u, 0x7Fu, 0x80u, 0x7FFu, 0x800u, 0xFFFFu, 0x10000u, 0x10FFFFu}) {
    std::string s;
    Append(s, cp);
    char32_t back = 0;
    ASSERT_EQ(Decode(s, &back), static_cast<int>(s.size()));
    EXPECT_EQ(back, cp);
  }
}

}  // namespace
}  // namespace quorin::common::charset::utf8
