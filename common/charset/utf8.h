// UTF-8 well-formedness (Unicode Table 3-7), decoding of one character and a
// fast whole-text validator.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace quorin::common::charset::utf8 {

// Length of the well-formed character at the start of s (1 to 4), or 0 when
// s is empty or does not begin with one. *cp receives the code point.
int Decode(std::string_view s, char32_t* cp);

// Length of the well-formed character at the start of s, or 0.
inline int CharLen(std::string_view s) {
  char32_t cp;
  return Decode(s, &cp);
}

// Length of the longest prefix of s that is well-formed UTF-8.
size_t ValidPrefix(std::string_view s);

// Whether all of s is well-formed UTF-8 (32 bytes at a time where the CPU
// has AVX2).
bool Valid(std::string_view s);

// Writes the UTF-8 form of a Unicode scalar value into out[4]; answers its length.
int Encode(char32_t cp, char* out);

// Appends the UTF-8 form of a Unicode scalar value.
inline void Append(std::string& out, char32_t cp) {
  char buf[4];
  out.append(buf, static_cast<size_t>(Encode(cp, buf)));
}

}  // namespace quorin::common::charset::utf8
