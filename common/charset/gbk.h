// The GBK codec behind the GBK encoding: decode and encode tables built once
// at load from the C library's iconv, converting one unit at a time.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/charset/utf8.h"

namespace quorin::common::charset {

// One conversion: n bytes produced, consumed bytes of the input, failure.
struct Converted {
  int n = 0;
  int consumed = 0;
  int err = 0;
};

struct gbkTables {
  // Code point of each lead (0x81..0xFE) and trail (0x40..0xFE) byte pair, 0
  // when unmapped.
  uint16_t decode[0xFE - 0x81 + 1][0xFE - 0x40 + 1] = {};
  // GBK code of each BMP code point (one byte when below 0x100), 0 for none.
  uint16_t encode[0x10000] = {};
  // The number of mapped pairs.
  int mapped = 0;
};

// The tables, built at load from iconv's "GBK" converters.
const gbkTables& GBKTables();

// GBK with two changes over the platform's code page: byte 0x80 decodes to
// U+FFFD (never to a character) and the euro sign is never encoded.
class customGBK {
 public:
  // Decodes the unit at the start of in (more input may follow) into out[4].
  // A byte below 0x80 is itself; a lead byte with its trail byte is the
  // character's UTF-8 form. A failing lead byte consumes only itself when the
  // byte after it is ASCII or when it can never lead (0x80, 0xFF).
  static Converted Decode(const gbkTables& t, std::string_view in, char* out) {
    if (in.empty()) return {};
    const auto b0 = static_cast<uint8_t>(in[0]);
    if (b0 < 0x80) {
      out[0] = static_cast<char>(b0);
      return {1, 1, 0};
    }
    if (b0 == 0x80) {
      out[0] = '\xEF';
      out[1] = '\xBF';
      out[2] = '\xBD';
      return {3, 1, 0};
    }
    if (b0 == 0xFF || in.size() < 2) return {0, 1, 1};
    const auto b1 = static_cast<uint8_t>(in[1]);
    if (b1 >= 0x40 && b1 <= 0xFE) {
      if (const uint16_t cp = t.decode[b0 - 0x81][b1 - 0x40]; cp != 0) {
        return {utf8::Encode(cp, out), 2, 0};
      }
    }
    // An ASCII byte after a failing lead byte stands for itself.
    return {0, b1 < 0x80 ? 1 : 2, 1};
  }

  // Encodes one UTF-8 character into its GBK bytes in out[4].
  static Converted Encode(const gbkTables& t, std::string_view unit, char* out) {
    if (unit.empty()) return {};
    if (unit.size() >= 3 && unit.substr(0, 3) == "\xE2\x82\xAC") return {0, 0, 1};
    char32_t cp;
    const int n = utf8::Decode(unit, &cp);
    if (n == 0) return {0, 1, 1};
    if (cp < 0x80) {
      out[0] = static_cast<char>(cp);
      return {1, n, 0};
    }
    const uint16_t code = cp <= 0xFFFF ? t.encode[cp] : 0;
    if (code == 0) return {0, n, 1};
    if (code < 0x100) {
      out[0] = static_cast<char>(code);
      return {1, n, 0};
    }
    out[0] = static_cast<char>(code >> 8);
    out[1] = static_cast<char>(code & 0xFF);
    return {2, n, 0};
  }
};

}  // namespace quorin::common::charset
