// PL/SQL text through the translation entry to each PL/SQL-converting
// Oracle-family target: any bytes give an answer with a state, never a crash.
// The first byte picks the target.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "entry/main.h"

namespace {

// The decimal length n right-aligned in width, as the text form writes it.
std::string padded(size_t n, size_t width) {
  std::string s = std::to_string(n);
  return std::string(s.size() < width ? width - s.size() : 0, ' ').append(s);
}

// The text form's escaping: blanks as "+", other bytes but letters and digits as %XX.
std::string escaped(std::string_view sql) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : sql) {
    if (c == ' ') {
      out.push_back('+');
    } else if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
    }
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static const int kTargets[] = {9, 16, 18};
  std::string_view sql(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::string body = escaped(sql);
  std::string req = padded(11, 2);
  req.append(padded(static_cast<size_t>(kTargets[data[0] % 3]), 2)).append("0");
  req.append(padded(body.size(), 8)).append(body).append(padded(0, 8));
  std::string answer = quorin::entry::TransformProImpl(req);
  // The state's length in two places ("00000" or a BVQ code), then the state.
  if (answer.size() < 2 || answer[0] != ' ' || (answer[1] != '5' && answer[1] != '8')) abort();
  return 0;
}
