#include "common/charset/utf8.h"

#include <cstring>

namespace quorin::common::charset::utf8 {

namespace {

// Per lead byte: the character length (0 for a byte that cannot lead) and the
// range the second byte must fall in.
struct Lead {
  uint8_t len;
  uint8_t lo;
  uint8_t hi;
};

constexpr Lead leadOf(unsigned b) {
  if (b < 0x80) return {1, 0, 0};
  if (b < 0xC2) return {0, 0, 0};
  if (b < 0xE0) return {2, 0x80, 0xBF};
  if (b == 0xE0) return {3, 0xA0, 0xBF};
  if (b == 0xED) return {3, 0x80, 0x9F};
  if (b < 0xF0) return {3, 0x80, 0xBF};
  if (b == 0xF0) return {4, 0x90, 0xBF};
  if (b < 0xF4) return {4, 0x80, 0xBF};
  if (b == 0xF4) return {4, 0x80, 0x8F};
  return {0, 0, 0};
}

struct LeadTable {
  Lead v[256];
  constexpr LeadTable() : v() {
    for (unsigned b = 0; b < 256; ++b) v[b] = leadOf(b);
  }
};

constexpr LeadTable kLead;

inline bool isCont(uint8_t b) { return (b & 0xC0) == 0x80; }

constexpr uint64_t kHigh = 0x8080808080808080ull;

inline uint64_t load64(const uint8_t* p) {
  uint64_t v;
  std::memcpy(&v, p, 8);
  return v;
}

}  // namespace

int Decode(std::string_view s, char32_t* cp) {
  if (s.empty()) return 0;
  const auto* p = reinterpret_cast<const uint8_t*>(s.data());
  const Lead& l = kLead.v[p[0]];
  if (l.len == 1) {
    *cp = p[0];
    return 1;
  }
  if (l.len == 0 || s.size() < l.len) return 0;
  if (p[1] < l.lo || p[1] > l.hi) return 0;
  switch (l.len) {
    case 2:
      *cp = (char32_t(p[0] & 0x1F) << 6) | (p[1] & 0x3F);
      return 2;
    case 3:
      if (!isCont(p[2])) return 0;
      *cp = (char32_t(p[0] & 0x0F) << 12) | (char32_t(p[1] & 0x3F) << 6) | (p[2] & 0x3F);
      return 3;
    default:
      if (!isCont(p[2]) || !isCont(p[3])) return 0;
      *cp = (char32_t(p[0] & 0x07) << 18) | (char32_t(p[1] & 0x3F) << 12) |
            (char32_t(p[2] & 0x3F) << 6) | (p[3] & 0x3F);
      return 4;
  }
}

size_t ValidPrefix(std::string_view s) {
  const auto* p = reinterpret_cast<const uint8_t*>(s.data());
  const size_t n = s.size();
  size_t i = 0;
  while (i < n) {
    // Runs of ASCII, 16 bytes at a time.
    while (i + 16 <= n && ((load64(p + i) | load64(p + i + 8)) & kHigh) == 0) i += 16;
    if (i + 8 <= n && (load64(p + i) & kHigh) == 0) i += 8;
    // Then character by character until the next ASCII byte.
    while (i < n) {
      const uint8_t b = p[i];
      if (b < 0x80) {
        ++i;
        break;
      }
      const Lead& l = kLead.v[b];
      if (l.len == 0 || n - i < l.len) return i;
      const uint8_t b1 = p[i + 1];
      if (b1 < l.lo || b1 > l.hi) return i;
      if (l.len >= 3 && !isCont(p[i + 2])) return i;
      if (l.len == 4 && !isCont(p[i + 3])) return i;
      i += l.len;
    }
  }
  return i;
}

int Encode(char32_t cp, char* out) {
  if (cp < 0x80) {
    out[0] = static_cast<char>(cp);
    return 1;
  }
  if (cp < 0x800) {
    out[0] = static_cast<char>(0xC0 | (cp >> 6));
    out[1] = static_cast<char>(0x80 | (cp & 0x3F));
    return 2;
  }
  if (cp < 0x10000) {
    out[0] = static_cast<char>(0xE0 | (cp >> 12));
    out[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (cp & 0x3F));
    return 3;
  }
  out[0] = static_cast<char>(0xF0 | (cp >> 18));
  out[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
  out[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
  out[3] = static_cast<char>(0x80 | (cp & 0x3F));
  return 4;
}

}  // namespace quorin::common::charset::utf8
