#include "common/valueop/my_decimal.h"

#include <algorithm>
#include <cmath>

#include "common/errors/errors.h"
#include "common/types/etc.h"

namespace quorin::common::valueop {

namespace {

constexpr int32_t kPow10[digitsPerWord + 1] = {
    1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000,
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

int32_t parseGroup(const char* p, size_t n) {
  int32_t v = 0;
  for (size_t i = 0; i < n; ++i) v = v * 10 + (p[i] - '0');
  return v;
}

quorin::Error notDecimal(std::string_view text) {
  return errors::Errorf("%q is not a supported decimal text", text);
}

}  // namespace

double pow10(int n) {
  if (n >= 0 && n <= digitsPerWord) return kPow10[n];
  return std::pow(10.0, n);
}

Status MyDecimal::FromString(std::string_view text) {
  const size_t size = text.size();
  size_t i = 0;
  while (i < size && (text[i] == ' ' || text[i] == '\t')) ++i;
  if (i == size) return notDecimal(text);
  const size_t numStart = i;
  if (text[i] == '+') {
    ++i;
  } else if (text[i] == '-') {
    negative = true;
    ++i;
  }
  const size_t intStart = i;
  while (i < size && isDigit(text[i])) ++i;
  const size_t intLen = i - intStart;
  size_t fracStart = i;
  size_t fracLen = 0;
  if (i < size && text[i] == '.') {
    fracStart = ++i;
    while (i < size && isDigit(text[i])) ++i;
    fracLen = i - fracStart;
  }
  if (intLen + fracLen == 0) return notDecimal(text);
  const size_t intWords = (intLen + digitsPerWord - 1) / digitsPerWord;
  const size_t fracWords = (fracLen + digitsPerWord - 1) / digitsPerWord;
  if (intWords + fracWords > static_cast<size_t>(wordBufLen)) {
    return types::ErrDataOutOfRange.FastGenByArgs({"DECIMAL", text.substr(numStart, i - numStart)});
  }
  digitsInt = static_cast<int8_t>(intLen);
  digitsFrac = static_cast<int8_t>(fracLen);

  // Integer groups from the point leftwards, the last word first.
  const char* end = text.data() + intStart + intLen;
  size_t left = intLen;
  for (size_t w = intWords; w-- > 0;) {
    size_t take = std::min<size_t>(left, digitsPerWord);
    end -= take;
    left -= take;
    wordBuf[w] = parseGroup(end, take);
  }
  // Fraction groups from the point rightwards; a short last group is scaled.
  const char* p = text.data() + fracStart;
  left = fracLen;
  for (size_t w = intWords; w < intWords + fracWords; ++w) {
    size_t take = std::min<size_t>(left, digitsPerWord);
    int32_t v = parseGroup(p, take);
    if (take < static_cast<size_t>(digitsPerWord)) {
      v *= static_cast<int32_t>(pow10(digitsPerWord - static_cast<int>(take)));
    }
    wordBuf[w] = v;
    p += take;
    left -= take;
  }

  if (i < size && (text[i] == 'e' || text[i] == 'E')) return notDecimal(text);
  if (std::all_of(std::begin(wordBuf), std::end(wordBuf), [](int32_t w) { return w == 0; })) {
    negative = false;
  }
  resultFrac = digitsFrac;
  return Status::OK();
}

std::pair<int, int> MyDecimal::removeLeadingZeros() const {
  if (digitsInt <= digitsPerWord) {  // one integer word at most
    int d = std::max<int>(digitsInt, 0);
    if (d == 0) return {0, 0};
    const int32_t w = wordBuf[0];
    if (w == 0) return {1, 0};
    while (d > 1 && kPow10[d - 1] > w) --d;
    return {0, d};
  }
  auto word = [this](int idx) { return idx < maxWordBufLen ? wordBuf[idx] : 0; };
  int idx = 0;
  int d = std::max<int>(digitsInt, 0);
  int g = d > 0 ? (d - 1) % digitsPerWord + 1 : 0;
  while (d > 0 && word(idx) == 0) {
    d -= g;
    g = digitsPerWord;
    ++idx;
  }
  if (d > 0) {
    const int32_t w = word(idx);
    for (int k = (d - 1) % digitsPerWord; k > 0 && kPow10[k] > w; --k) --d;
  } else {
    d = 0;
  }
  return {idx, d};
}

size_t MyDecimal::ToString(char* out) const {
  auto word = [this](int idx) { return idx >= 0 && idx < maxWordBufLen ? wordBuf[idx] : 0; };
  const int f = std::max<int>(digitsFrac, 0);
  int n = removeLeadingZeros().second;
  if (n + f == 0) n = 1;
  const int intWords = (std::max<int>(digitsInt, 0) + digitsPerWord - 1) / digitsPerWord;

  char* p = out;
  if (negative) *p++ = '-';
  if (n == 0) {
    *p++ = '0';
  } else {
    // Least significant integer digits first, from the last integer word.
    char* q = p + n;
    int left = n;
    for (int w = intWords - 1; left > 0; --w) {
      int32_t x = word(w);
      for (int k = 0; k < digitsPerWord && left > 0; ++k, --left) {
        *--q = static_cast<char>('0' + x % 10);
        x /= 10;
      }
    }
    p += n;
  }
  if (f > 0) {
    *p++ = '.';
    int left = f;
    for (int w = intWords; left > 0; ++w) {
      int32_t x = word(w);
      for (int k = 0; k < digitsPerWord && left > 0; ++k, --left) {
        *p++ = static_cast<char>('0' + x / digMask);
        x = x % digMask * 10;
      }
    }
  }
  return static_cast<size_t>(p - out);
}

size_t MyDecimal::StringLength() const {
  const int f = std::max<int>(digitsFrac, 0);
  // The integer part is "0" when it has no significant digit.
  const int n = std::max(removeLeadingZeros().second, 1);
  return static_cast<size_t>((negative ? 1 : 0) + n + (f > 0 ? 1 + f : 0));
}

bool MyDecimal::IsCanonical() const {
  return digitsFrac >= 0 && resultFrac == digitsFrac &&
         digitsInt == std::max(removeLeadingZeros().second, 1);
}

std::string MyDecimal::ToString() const {
  std::string out;
  out.resize_and_overwrite(
      static_cast<size_t>(std::max<int>(digitsInt, 0) + std::max<int>(digitsFrac, 0) + 3),
      [this](char* buf, size_t) { return ToString(buf); });
  return out;
}

}  // namespace quorin::common::valueop
