// Character classes and text helpers of the SQL scanners.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace quorin::common::lexer {

// Longest text of the rest of the source an error message quotes.
inline constexpr std::size_t kNearTextMax = 2048;

constexpr bool isSpace(int c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r' || c == 0x85 ||
         c == 0xA0;
}
constexpr bool isDigit(int c) { return c >= '0' && c <= '9'; }
constexpr bool isIdentChar(int c) {
  return c == '$' || c == '_' || isDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
         c >= 0x80;
}
constexpr bool isUserVarChar(int c) { return isIdentChar(c) || c == '.'; }
constexpr bool isHexDigit(int c) {
  return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
constexpr bool isOctDigit(int c) { return c >= '0' && c <= '7'; }
constexpr bool isBitDigit(int c) { return c == '0' || c == '1'; }

// Byte classes for the scanners' hot loops: a table lookup in place of the
// predicates above, which define it.
inline constexpr uint8_t kByteSpace = 1;  // isSpace
inline constexpr uint8_t kByteName = 2;   // isIdentChar, or '#' where names take it
// A byte that starts a plain name, but for a letter of x'..', b'..', n'..' or
// q'..' before a quote: a name byte that is no digit and no '#'.
inline constexpr uint8_t kByteNameStart = 4;
inline constexpr uint8_t kByteQuotePrefix = 8;  // x, b, n, q in either case
// A byte that is a token of its own whatever follows ('=' is the eq token).
inline constexpr uint8_t kByteSelf = 16;

// asciiBlanks: only the ASCII bytes of isSpace are blanks.
constexpr std::array<uint8_t, 256> ByteClasses(bool hashInNames, bool asciiBlanks = false) {
  std::array<uint8_t, 256> t{};
  for (int c = 0; c < 256; c++) {
    if (isSpace(c) && !(asciiBlanks && c >= 0x80)) t[c] |= kByteSpace;
    if (isIdentChar(c)) t[c] |= kByteName;
    if (hashInNames && c == '#') t[c] |= kByteName;
    bool quoteLetter = c == 'X' || c == 'x' || c == 'B' || c == 'b' || c == 'N' || c == 'n' ||
                       c == 'Q' || c == 'q';
    if (isIdentChar(c) && !isDigit(c)) t[c] |= kByteNameStart;
    if (quoteLetter) t[c] |= kByteQuotePrefix;
  }
  for (char c : std::string_view("+()[];,%^~{}=")) {
    t[static_cast<unsigned char>(c)] |= kByteSelf;
  }
  return t;
}

// The longest prefix of s of at most n bytes that does not cut a UTF-8
// character (s itself when it is not UTF-8 there).
std::string_view CutUTF8(std::string_view s, std::size_t n);

// s as a message may quote it: each NUL byte and each byte that starts no
// valid UTF-8 sequence becomes U+FFFD.
std::string QuotableText(std::string_view s);

}  // namespace quorin::common::lexer
