// Decimal text parses as a plain digit-string reading predicts, prints within
// the room it reserves, and reads back from its own text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "common/terror/terror.h"
#include "common/types/etc.h"
#include "common/valueop/my_decimal.h"

namespace {

using quorin::common::valueop::MyDecimal;

enum class Want { Ok, NotDecimal, OutOfRange };

struct Expected {
  Want want = Want::Ok;
  std::string text;
  size_t intDigits = 0;
  size_t fracWords = 0;
};

bool digit(char c) { return c >= '0' && c <= '9'; }

Expected predict(std::string_view s) {
  Expected e;
  size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  bool neg = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) neg = s[i++] == '-';
  std::string intPart, fracPart;
  while (i < s.size() && digit(s[i])) intPart.push_back(s[i++]);
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && digit(s[i])) fracPart.push_back(s[i++]);
  }
  e.intDigits = intPart.size();
  e.fracWords = (fracPart.size() + 8) / 9;
  if (intPart.empty() && fracPart.empty()) {
    e.want = Want::NotDecimal;
  } else if ((intPart.size() + 8) / 9 + e.fracWords > 9) {
    e.want = Want::OutOfRange;
  } else if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    e.want = Want::NotDecimal;
  }
  if (e.want != Want::Ok) return e;
  size_t nz = intPart.find_first_not_of('0');
  std::string digits = nz == std::string::npos ? "0" : intPart.substr(nz);
  bool zero = nz == std::string::npos && fracPart.find_first_not_of('0') == std::string::npos;
  if (neg && !zero) e.text = "-";
  e.text += digits;
  if (!fracPart.empty()) e.text += "." + fracPart;
  return e;
}

std::string print(const MyDecimal& d) {
  // Exactly the reserved room, so that a write past it is caught.
  auto buf = std::make_unique<char[]>(static_cast<size_t>(d.stringSize()));
  return std::string(buf.get(), d.ToString(buf.get()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  const Expected e = predict(text);
  MyDecimal d;
  quorin::Status st = d.FromString(text);
  const bool outOfRange =
      !st.ok() && quorin::common::terror::ErrorEqual(
                      st.error(), quorin::common::types::ErrDataOutOfRange.FastGenByArgs());
  switch (e.want) {
    case Want::Ok:
      if (!st.ok()) abort();
      break;
    case Want::NotDecimal:
      if (st.ok() || outOfRange) abort();
      return 0;
    case Want::OutOfRange:
      if (!outOfRange) abort();
      return 0;
  }
  const std::string out = print(d);
  if (out != e.text || out != d.ToString() || out != d.String()) abort();

  MyDecimal again;
  quorin::Status st2 = again.FromString(out);
  // A value without integer digits prints a "0" before the point, one word
  // more than a full nine-word fraction leaves room for.
  if (e.intDigits == 0 && e.fracWords == 9) {
    if (st2.ok()) abort();
    return 0;
  }
  if (!st2.ok() || print(again) != out) abort();
  return 0;
}
