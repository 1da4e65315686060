// Exact decimal literals: a fixed-point value that prints back with the digits
// it was written with, minus leading zeros. Parsing and printing use no heap
// except for the printed std::string; the value is trivially copyable and
// destructible, so it may live in a request arena.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "common/errors/error.h"

namespace quorin::common::valueop {

inline constexpr int digitsPerWord = 9;
inline constexpr int maxWordBufLen = 9;
// The number of words a value may use.
inline constexpr int wordBufLen = maxWordBufLen;
// The value of the leading digit position of a word.
inline constexpr int32_t digMask = 100000000;

// 10 to the power n.
double pow10(int n);

struct MyDecimal {
  // Digits before the point as written, leading zeros included.
  int8_t digitsInt = 0;
  // Digits after the point as written, trailing zeros included.
  int8_t digitsFrac = 0;
  int8_t resultFrac = 0;
  // Never set for a value whose digits are all zero.
  bool negative = false;
  // Base 10^9 words: first the integer groups (grouped from the point
  // leftwards, the first one possibly shorter), then the fraction groups
  // (grouped from the point rightwards, the last one padded with zeros).
  int32_t wordBuf[maxWordBufLen] = {};

  // Parses text ([blanks or tabs] [+|-] digits [. digits], anything after the
  // number ignored unless it is an exponent) into this new, zeroed decimal.
  // More digits than the words hold fail with types::ErrDataOutOfRange; a text
  // without digits or with an exponent fails with another error.
  Status FromString(std::string_view text);

  // The canonical text: "-" for negative values, the integer digits without
  // leading zeros ("0" when none), then "." and every fraction digit.
  std::string ToString() const;
  // Writes the canonical text to out, which has room for stringSize() bytes;
  // returns the number of bytes written.
  size_t ToString(char* out) const;
  std::string String() const { return ToString(); }

  // The length of the canonical text, without writing it.
  size_t StringLength() const;
  // Whether FromString of the canonical text makes this decimal again (for
  // a decimal FromString made: it was written without leading zeros).
  bool IsCanonical() const;

  int stringSize() const { return digitsInt + digitsFrac + 3; }
  // (index of the first word holding a significant integer digit, number of
  // significant integer digits).
  std::pair<int, int> removeLeadingZeros() const;
};

}  // namespace quorin::common::valueop
