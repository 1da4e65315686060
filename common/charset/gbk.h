// The GBK codec behind the GBK encoding: decode and encode tables built once
// at load from the C library's iconv, converting one unit at a time.
#pragma once

#include <string_view>

namespace quorin::common::charset {

// One conversion: n bytes produced, consumed bytes of the input, failure.
struct Converted {
  int n = 0;
  int consumed = 0;
  bool err = false;
};

// GBK with two changes over the platform's code page: byte 0x80 decodes to
// U+FFFD (never to a character) and the euro sign is never encoded.
class customGBK {
 public:
  // Decodes the unit at the start of in (more input may follow) into out[4].
  // A byte below 0x80 is itself; a lead byte with its trail byte is the
  // character's UTF-8 form. A failing lead byte consumes only itself when the
  // byte after it is ASCII or when it can never lead (0x80, 0xFF).
  static Converted Decode(std::string_view in, char* out);
  // Encodes one UTF-8 character into its GBK bytes in out[4].
  static Converted Encode(std::string_view unit, char* out);
  // The number of two-byte codes the decode table maps.
  static int MappedPairs();
};

}  // namespace quorin::common::charset
