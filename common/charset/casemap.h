// Simple (one code point to one code point) Unicode case mapping of UTF-8
// text, by ICU's case tables. Bytes that are not well-formed UTF-8 are kept
// as they are.
#pragma once

#include <string>
#include <string_view>

namespace quorin::common::charset {

// keep, when given, names code points that stay unchanged.
std::string ToUpperText(std::string_view text, bool (*keep)(char32_t) = nullptr);
std::string ToLowerText(std::string_view text, bool (*keep)(char32_t) = nullptr);

}  // namespace quorin::common::charset
