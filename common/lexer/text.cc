#include "common/lexer/text.h"

#include "common/textutil/utf8.h"

namespace quorin::common::lexer {

std::string_view CutUTF8(std::string_view s, std::size_t n) {
  if (s.size() <= n) return s;
  std::size_t end = n;
  for (int back = 0; back < 3 && end > 0; back++) {
    if ((static_cast<unsigned char>(s[end]) & 0xC0) != 0x80) break;
    end--;
  }
  if ((static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) end = n;  // not UTF-8 at all
  return s.substr(0, end);
}

std::string QuotableText(std::string_view s) {
  std::string valid = textutil::IsASCII(s) ? std::string(s) : textutil::ToValidUTF8(s);
  if (valid.find('\0') == std::string::npos) return valid;
  std::string out;
  out.reserve(valid.size() + 8);
  for (char c : valid) {
    if (c == '\0') {
      out.append("\xEF\xBF\xBD");
    } else {
      out.push_back(c);
    }
  }
  return out;
}

}  // namespace quorin::common::lexer
