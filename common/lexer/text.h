// Character classes and text helpers of the SQL scanners.
#pragma once

#include <cstddef>
#include <string_view>

namespace quorin::common::lexer {

// Longest text of the rest of the source an error message quotes.
inline constexpr std::size_t kNearTextMax = 2048;

inline bool isSpace(int c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r' || c == 0x85 ||
         c == 0xA0;
}
inline bool isDigit(int c) { return c >= '0' && c <= '9'; }
inline bool isIdentChar(int c) {
  return c == '$' || c == '_' || isDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
         c >= 0x80;
}
inline bool isUserVarChar(int c) { return isIdentChar(c) || c == '.'; }
inline bool isHexDigit(int c) {
  return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
inline bool isOctDigit(int c) { return c >= '0' && c <= '7'; }
inline bool isBitDigit(int c) { return c == '0' || c == '1'; }

// The longest prefix of s of at most n bytes that does not cut a UTF-8
// character (s itself when it is not UTF-8 there).
std::string_view CutUTF8(std::string_view s, std::size_t n);

}  // namespace quorin::common::lexer
