#include "common/lexer/text.h"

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

}  // namespace quorin::common::lexer
