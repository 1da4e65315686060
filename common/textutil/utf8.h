// Small UTF-8 helpers shared by the text readers: white space in the Unicode
// sense, the length of a valid sequence and the one case-insensitive compare of
// ASCII names.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace quorin::common::textutil {

// Unicode white space: \t \n \v \f \r, blank, U+0085, U+00A0, U+1680,
// U+2000..U+200A, U+2028, U+2029, U+202F, U+205F, U+3000.
bool IsUnicodeSpace(char32_t c);

// The byte length of the white-space character that starts (ends) s, or 0.
size_t LeadingSpaceLen(std::string_view s);
size_t TrailingSpaceLen(std::string_view s);

// s without leading and trailing Unicode white space.
std::string_view TrimSpace(std::string_view s);

// Length of the valid UTF-8 sequence at s[i], or 0 when the byte there starts none.
size_t ValidSeqLen(std::string_view s, size_t i);

// s with each byte that starts no valid UTF-8 sequence replaced by U+FFFD.
std::string ToValidUTF8(std::string_view s);

// Whether every byte of s is below 0x80; reads eight bytes at a time.
inline bool IsASCII(std::string_view s) {
  uint64_t any = 0;
  std::size_t i = 0;
  for (; i + 8 <= s.size(); i += 8) {
    uint64_t w;
    std::memcpy(&w, s.data() + i, 8);
    any |= w;
  }
  for (; i < s.size(); i++) any |= static_cast<unsigned char>(s[i]);
  return (any & 0x8080808080808080u) == 0;
}

// The high bit of each byte of the eight bytes w that is an ASCII byte from lo
// to hi: no sum carries into the next byte.
constexpr uint64_t AsciiRangeBits(uint64_t w, unsigned char lo, unsigned char hi) {
  constexpr uint64_t kOnes = 0x0101010101010101u;
  const uint64_t low7 = w & (0x7F * kOnes);
  const uint64_t atLeastLo = low7 + (0x80 - lo) * kOnes;
  const uint64_t pastHi = low7 + (0x80 - hi - 1) * kOnes;
  return atLeastLo & ~pastHi & ~w & (0x80 * kOnes);
}

// Whether a and b are equal with ASCII letters compared without case (names
// of keys and members; other bytes compare exactly).
bool EqualFoldASCII(std::string_view a, std::string_view b);

// Appends s as a JSON string: quotes, backslash and control bytes escaped,
// "<", ">", "&", U+2028 and U+2029 written as \u escapes, each byte of an
// invalid UTF-8 sequence as \ufffd.
void AppendJsonString(std::string& out, std::string_view s);

}  // namespace quorin::common::textutil
