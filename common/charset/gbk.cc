/*
 * Fills two GBK lookup tables by running the C library's iconv over the two-byte codes and then
 * over the BMP from 0x80 up, so later conversions are plain array reads. The tables sit in one
 * object behind a function-local static, which a namespace-scope reference forces into being at
 * load. If a converter cannot be opened, its table stays zero, which customGBK reads as unmapped.
 */
#include "common/charset/gbk.h"

#include <iconv.h>

#include <cstdint>
#include <memory>

namespace quorin::common::charset {

namespace {

constexpr int kLeads = 0xFE - 0x81 + 1;   // lead bytes 0x81..0xFE
constexpr int kTrails = 0xFE - 0x40 + 1;  // trail bytes 0x40..0xFE (0x7F never maps)

struct Tables : gbkTables {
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
          // Puts the converter back in its initial state, so a pair that failed cannot affect the
          // next one.
          iconv(dec, nullptr, nullptr, nullptr, nullptr);
          if (iconv(dec, &ip, &il, &op, &ol) == static_cast<size_t>(-1) || il != 0) continue;
          char32_t cp;
          std::string_view got(out, static_cast<size_t>(op - out));
          // A cell has 16 bits and 0 means unmapped, so larger code points and U+FFFD are left
          // out.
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
        // Surrogates are not scalar values and have no UTF-8 form to feed in.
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
          // Lead byte high: U+4E2D gives 0xD6 0xD0, stored as 0xD6D0. Two-byte codes are thus
          // never below 0x100, the limit customGBK::Encode tests.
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

}  // namespace

const gbkTables& GBKTables() { return tables(); }

}  // namespace quorin::common::charset
