#include "common/charset/gbk.h"

#include <iconv.h>

#include <cstdint>
#include <memory>

#include "common/charset/utf8.h"

namespace quorin::common::charset {

namespace {

constexpr int kLeads = 0xFE - 0x81 + 1;   // lead bytes 0x81..0xFE
constexpr int kTrails = 0xFE - 0x40 + 1;  // trail bytes 0x40..0xFE (0x7F never maps)

struct Tables {
  // Code point of each lead/trail pair, 0 when unmapped.
  uint16_t decode[kLeads][kTrails] = {};
  // GBK code of each BMP code point (one byte when below 0x100), 0 for none.
  uint16_t encode[0x10000] = {};
  int mapped = 0;

  Tables() {
    iconv_t dec = iconv_open("UTF-8", "GBK");
    if (dec != reinterpret_cast<iconv_t>(-1)) {
      for (int l = 0; l < kLeads; ++l) {
        for (int t = 0; t < kTrails; ++t) {
          char in[2] = {static_cast<char>(0x81 + l), static_cast<char>(0x40 + t)};
          char out[8];
          char* ip = in;
          char* op = out;
          size_t il = 2, ol = sizeof out;
          iconv(dec, nullptr, nullptr, nullptr, nullptr);
          if (iconv(dec, &ip, &il, &op, &ol) == static_cast<size_t>(-1) || il != 0) continue;
          char32_t cp;
          std::string_view got(out, static_cast<size_t>(op - out));
          if (utf8::Decode(got, &cp) != static_cast<int>(got.size()) || cp > 0xFFFF ||
              cp == 0xFFFD) {
            continue;
          }
          decode[l][t] = static_cast<uint16_t>(cp);
          ++mapped;
        }
      }
      iconv_close(dec);
    }
    iconv_t enc = iconv_open("GBK", "UTF-8");
    if (enc != reinterpret_cast<iconv_t>(-1)) {
      for (char32_t cp = 0x80; cp <= 0xFFFF; ++cp) {
        if (cp >= 0xD800 && cp <= 0xDFFF) continue;
        std::string in;
        utf8::Append(in, cp);
        char out[8];
        char* ip = in.data();
        char* op = out;
        size_t il = in.size(), ol = sizeof out;
        iconv(enc, nullptr, nullptr, nullptr, nullptr);
        if (iconv(enc, &ip, &il, &op, &ol) == static_cast<size_t>(-1) || il != 0) continue;
        const auto* o = reinterpret_cast<const uint8_t*>(out);
        const size_t n = static_cast<size_t>(op - out);
        if (n == 1 && o[0] >= 0x80) {
          encode[cp] = o[0];
        } else if (n == 2 && o[0] >= 0x81) {
          encode[cp] = static_cast<uint16_t>(o[0] << 8 | o[1]);
        }
      }
      iconv_close(enc);
    }
  }
};

const Tables& tables() {
  static const std::unique_ptr<Tables> t = std::make_unique<Tables>();
  return *t;
}

// Built at load, before the first request.
[[maybe_unused]] const Tables& kLoaded = tables();

void putReplacement(char* out) {
  out[0] = '\xEF';
  out[1] = '\xBF';
  out[2] = '\xBD';
}

}  // namespace

Converted customGBK::Decode(std::string_view in, char* out) {
  if (in.empty()) return {};
  const auto* p = reinterpret_cast<const uint8_t*>(in.data());
  const uint8_t b0 = p[0];
  if (b0 < 0x80) {
    out[0] = static_cast<char>(b0);
    return {1, 1, false};
  }
  if (b0 == 0x80) {
    putReplacement(out);
    return {3, 1, false};
  }
  if (b0 == 0xFF || in.size() < 2) return {0, 1, true};
  const uint8_t b1 = p[1];
  if (b1 >= 0x40 && b1 <= 0xFE) {
    if (uint16_t cp = tables().decode[b0 - 0x81][b1 - 0x40]; cp != 0) {
      return {utf8::Encode(cp, out), 2, false};
    }
  }
  // An ASCII byte after a failing lead byte stands for itself.
  return {0, b1 < 0x80 ? 1 : 2, true};
}

Converted customGBK::Encode(std::string_view unit, char* out) {
  if (unit.empty()) return {};
  if (unit.size() >= 3 && unit.substr(0, 3) == "\xE2\x82\xAC") return {0, 0, true};
  char32_t cp;
  const int n = utf8::Decode(unit, &cp);
  if (n == 0) return {0, 1, true};
  if (cp < 0x80) {
    out[0] = static_cast<char>(cp);
    return {1, n, false};
  }
  const uint16_t code = cp <= 0xFFFF ? tables().encode[cp] : 0;
  if (code == 0) return {0, n, true};
  if (code < 0x100) {
    out[0] = static_cast<char>(code);
    return {1, n, false};
  }
  out[0] = static_cast<char>(code >> 8);
  out[1] = static_cast<char>(code & 0xFF);
  return {2, n, false};
}

int customGBK::MappedPairs() { return tables().mapped; }

}  // namespace quorin::common::charset
