/*
 * Maps the case of UTF-8 text one code point at a time, with a short path for ASCII and ICU for
 * the rest. Both public functions share one loop and differ only in the direction they pass.
 */
#include "common/charset/casemap.h"

#include <unicode/uchar.h>

#include "common/charset/utf8.h"

namespace quorin::common::charset {

namespace {

std::string mapText(std::string_view text, bool upper, bool (*keep)(char32_t)) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b < 0x80) {
      char c = text[i];
      if (keep == nullptr || !keep(b)) {
        if (upper && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (!upper && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      }
      out.push_back(c);
      ++i;
      continue;
    }
    char32_t cp;
    int n = utf8::Decode(text.substr(i), &cp);
    // An undecodable byte is copied and skipped singly, so the loop still advances and decoding
    // resumes at the next byte.
    if (n == 0) {
      out.push_back(text[i]);
      ++i;
      continue;
    }
    if (keep == nullptr || !keep(cp)) {
      UChar32 m = upper ? u_toupper(static_cast<UChar32>(cp)) : u_tolower(static_cast<UChar32>(cp));
      cp = static_cast<char32_t>(m);
    }
    utf8::Append(out, cp);
    // Advances by the source length, since the mapped character may be shorter: the Kelvin sign
    // takes three bytes, its lower case k one.
    i += static_cast<size_t>(n);
  }
  return out;
}

}  // namespace

std::string ToUpperText(std::string_view text, bool (*keep)(char32_t)) {
  return mapText(text, true, keep);
}

std::string ToLowerText(std::string_view text, bool (*keep)(char32_t)) {
  return mapText(text, false, keep);
}

}  // namespace quorin::common::charset
