/*
 * Decodes, encodes and validates UTF-8. Decode and the scalar scan share a 256-entry table, built
 * at compile time, that gives a lead byte's character length and the range of its second byte.
 * Valid hands texts of 64 bytes or more to an AVX2 validator when the CPU has it, and uses the
 * scalar scan otherwise; both paths must give the same answer. The vector path says only yes or
 * no, so the position of a fault comes from ValidPrefix.
 */
#include "common/charset/utf8.h"

#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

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
  // Continuation bytes cannot lead, and 0xC0 and 0xC1 could only spell code points below 0x80: C0
  // AF would be 0x2F.
  if (b < 0xC2) return {0, 0, 0};
  if (b < 0xE0) return {2, 0x80, 0xBF};
  // E0 9F BF would be U+07FF, which fits in two bytes, so the second byte starts at 0xA0.
  if (b == 0xE0) return {3, 0xA0, 0xBF};
  // ED A0 80 would be U+D800, the first surrogate. This test must come before the general
  // three-byte case, which would also match 0xED.
  if (b == 0xED) return {3, 0x80, 0x9F};
  if (b < 0xF0) return {3, 0x80, 0xBF};
  // F0 90 80 80 is U+10000, the first code point that needs four bytes.
  if (b == 0xF0) return {4, 0x90, 0xBF};
  if (b < 0xF4) return {4, 0x80, 0xBF};
  // F4 8F BF BF is U+10FFFF, the last code point.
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

// memcpy allows a load from an address of any alignment.
inline uint64_t load64(const uint8_t* p) {
  uint64_t v;
  std::memcpy(&v, p, 8);
  return v;
}

// Scalar form of ValidPrefix.
size_t validPrefixScalar(const uint8_t* p, size_t n) {
  size_t i = 0;
  while (i < n) {
    // Runs of ASCII, 16 bytes at a time.
    while (i + 16 <= n && ((load64(p + i) | load64(p + i + 8)) & kHigh) == 0) i += 16;
    // Then character by character until the next ASCII byte.
    while (i < n) {
      const uint8_t b = p[i];
      // An ASCII byte returns to the outer loop to try the 16-byte run again, while text without
      // ASCII stays in this loop and skips that test.
      if (b < 0x80) {
        ++i;
        break;
      }
      const Lead& l = kLead.v[b];
      // The length check comes before any later byte is read. A character cut off by the end of
      // the text is thus a fault, and the answer is the offset of its lead byte.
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

#if defined(__x86_64__)

// Whole-text validation 32 bytes at a time (the lookup method of Keiser and
// Lemire): three nibble tables classify each byte pair, and a length check
// catches missing or surplus continuation bytes.
#define QUORIN_AVX2 __attribute__((target("avx2")))

// Each bit names something a pair of neighbouring bytes can show. Three tables, indexed by the
// first byte's high and low nibble and the second byte's high nibble, list the bits still
// possible; a bit set in all three applies to the pair.
constexpr uint8_t TOO_SHORT = 1 << 0;
constexpr uint8_t TOO_LONG = 1 << 1;
constexpr uint8_t OVERLONG_3 = 1 << 2;
constexpr uint8_t TOO_LARGE = 1 << 3;
constexpr uint8_t SURROGATE = 1 << 4;
constexpr uint8_t OVERLONG_2 = 1 << 5;
constexpr uint8_t TOO_LARGE_1000 = 1 << 6;
// Can share a bit with TOO_LARGE_1000: both need a first byte of 0xF0 or more and a second in
// 0x80..0x8F, and only the first byte's low nibble tells them apart.
constexpr uint8_t OVERLONG_4 = 1 << 6;
// Not a fault by itself: two continuation bytes in a row are right inside a three- or four-byte
// character. The bit is 0x80 so that it lines up with must23 in validAvx2.
constexpr uint8_t TWO_CONTS = 1 << 7;
// The bits that do not depend on the first byte's low nibble, so every entry of kByte1Low carries
// them.
constexpr uint8_t CARRY = TOO_SHORT | TOO_LONG | TWO_CONTS;

// The byte shuffle looks up within each 128-bit half, so both halves need the whole table.
QUORIN_AVX2 inline __m256i table16(const uint8_t (&t)[16]) {
  __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t));
  return _mm256_broadcastsi128_si256(v);
}

// The input shifted by k bytes, with the last bytes of prev in front.
template <int k>
QUORIN_AVX2 inline __m256i prevBytes(__m256i input, __m256i prev) {
  // alignr also works per half. The permute first joins the high half of prev to the low half of
  // input, so with k = 1 byte 0 of the result is byte 31 of prev.
  return _mm256_alignr_epi8(input, _mm256_permute2x128_si256(prev, input, 0x21), 16 - k);
}

alignas(16) constexpr uint8_t kByte1High[16] = {
    TOO_LONG,
    TOO_LONG,
    TOO_LONG,
    TOO_LONG,
    TOO_LONG,
    TOO_LONG,
    TOO_LONG,
    TOO_LONG,
    TWO_CONTS,
    TWO_CONTS,
    TWO_CONTS,
    TWO_CONTS,
    TOO_SHORT | OVERLONG_2,
    TOO_SHORT,
    TOO_SHORT | OVERLONG_3 | SURROGATE,
    TOO_SHORT | TOO_LARGE | TOO_LARGE_1000 | OVERLONG_4,
};
// Entry 4 has TOO_LARGE but not TOO_LARGE_1000, because F4 80..8F is valid and F4 90 is not. Entry
// 13 alone has SURROGATE, for the lead byte 0xED.
alignas(16) constexpr uint8_t kByte1Low[16] = {
    CARRY | OVERLONG_3 | OVERLONG_2 | OVERLONG_4,
    CARRY | OVERLONG_2,
    CARRY,
    CARRY,
    CARRY | TOO_LARGE,
    CARRY | TOO_LARGE | TOO_LARGE_1000,
    CARRY | TOO_LARGE | TOO_LARGE_1000,
    CARRY | TOO_LARGE | TOO_LARGE_1000,
    CARRY | TOO_LARGE | TOO_LARGE_1000,
    CARRY | TOO_LARGE | TOO_LARGE_1000,
    CARRY | TOO_LARGE | TOO_LARGE_1000,
    CARRY | TOO_LARGE | TOO_LARGE_1000,
    CARRY | TOO_LARGE | TOO_LARGE_1000,
    CARRY | TOO_LARGE | TOO_LARGE_1000 | SURROGATE,
    CARRY | TOO_LARGE | TOO_LARGE_1000,
    CARRY | TOO_LARGE | TOO_LARGE_1000,
};
// For ED A0 the first two tables leave TOO_SHORT and SURROGATE, and entry 10 here keeps SURROGATE,
// so the pair is a fault.
alignas(16) constexpr uint8_t kByte2High[16] = {
    TOO_SHORT,
    TOO_SHORT,
    TOO_SHORT,
    TOO_SHORT,
    TOO_SHORT,
    TOO_SHORT,
    TOO_SHORT,
    TOO_SHORT,
    TOO_LONG | OVERLONG_2 | TWO_CONTS | OVERLONG_3 | TOO_LARGE_1000 | OVERLONG_4,
    TOO_LONG | OVERLONG_2 | TWO_CONTS | OVERLONG_3 | TOO_LARGE,
    TOO_LONG | OVERLONG_2 | TWO_CONTS | SURROGATE | TOO_LARGE,
    TOO_LONG | OVERLONG_2 | TWO_CONTS | SURROGATE | TOO_LARGE,
    TOO_SHORT,
    TOO_SHORT,
    TOO_SHORT,
    TOO_SHORT,
};

// Call only when haveAvx2() is true. Faults collect in error across blocks, and prev and
// prevIncomplete carry an unfinished character from one block to the next.
QUORIN_AVX2 bool validAvx2(const uint8_t* p, size_t n) {
  const __m256i t1h = table16(kByte1High);
  const __m256i t1l = table16(kByte1Low);
  const __m256i t2h = table16(kByte2High);
  const __m256i low4 = _mm256_set1_epi8(0x0F);
  // Bytes that, in the last three positions, leave a character open.
  const __m256i maxTail =
      _mm256_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                       -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, static_cast<char>(0xF0 - 1),
                       static_cast<char>(0xE0 - 1), static_cast<char>(0xC0 - 1));
  // Zero stands for ASCII before the text, so a continuation byte at the very start counts as
  // surplus.
  __m256i prev = _mm256_setzero_si256();
  __m256i prevIncomplete = _mm256_setzero_si256();
  __m256i error = _mm256_setzero_si256();

  auto step = [&](__m256i input) QUORIN_AVX2 {
    // This branch leaves prevIncomplete alone: it is either zero or already added to error.
    if (_mm256_movemask_epi8(input) == 0) {
      // All ASCII: only a character left open before it is an error.
      error = _mm256_or_si256(error, prevIncomplete);
    } else {
      const __m256i prev1 = prevBytes<1>(input, prev);
      // The shift works on 16-bit units, so the mask is needed to drop the bits that come in from
      // the neighbouring byte.
      const __m256i b1h =
          _mm256_shuffle_epi8(t1h, _mm256_and_si256(_mm256_srli_epi16(prev1, 4), low4));
      const __m256i b1l = _mm256_shuffle_epi8(t1l, _mm256_and_si256(prev1, low4));
      const __m256i b2h =
          _mm256_shuffle_epi8(t2h, _mm256_and_si256(_mm256_srli_epi16(input, 4), low4));
      const __m256i special = _mm256_and_si256(_mm256_and_si256(b1h, b1l), b2h);
      const __m256i prev2 = prevBytes<2>(input, prev);
      const __m256i prev3 = prevBytes<3>(input, prev);
      // The saturating subtraction of 0x60 sets the top bit just when the byte two back is 0xE0 or
      // more; the next one does the same for 0xF0 three back.
      const __m256i third =
          _mm256_subs_epu8(prev2, _mm256_set1_epi8(static_cast<char>(0xE0 - 0x80)));
      const __m256i fourth =
          _mm256_subs_epu8(prev3, _mm256_set1_epi8(static_cast<char>(0xF0 - 0x80)));
      const __m256i must23 = _mm256_and_si256(_mm256_or_si256(third, fourth),
                                              _mm256_set1_epi8(static_cast<char>(0x80)));
      // The top bit cancels where a third or fourth byte is due and two continuation bytes are
      // found. At the last byte of E4 B8 AD both sides are 0x80, giving 0. A missing or surplus
      // continuation leaves the bit set, as does any other fault bit.
      error = _mm256_or_si256(error, _mm256_xor_si256(must23, special));
      // Nonzero when the block ends in an open character: a last byte above 0xBF, the one before
      // above 0xDF, or the third from the end above 0xEF.
      prevIncomplete = _mm256_subs_epu8(input, maxTail);
    }
    prev = input;
  };

  size_t i = 0;
  for (; i + 32 <= n; i += 32) {
    step(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i)));
    // Looks at error after the first block and then once per 1024 bytes, which limits the work on
    // a bad text; faults in between stay in error until the next look.
    if ((i & 1023) == 0 && !_mm256_testz_si256(error, error)) return false;
  }
  if (i < n) {
    // At least one zero byte follows the rest of the text, so a character cut off there shows up
    // as too short.
    alignas(32) uint8_t tail[32] = {};
    std::memcpy(tail, p + i, n - i);
    step(_mm256_load_si256(reinterpret_cast<const __m256i*>(tail)));
  }
  // Needed when the length is a multiple of 32: no padded block follows to expose an open
  // character.
  error = _mm256_or_si256(error, prevIncomplete);
  return _mm256_testz_si256(error, error);
}

bool haveAvx2() {
  // The explicit init makes the answer right also when first asked from
  // another library's load-time code.
  static const bool have = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
  }();
  return have;
}

#endif

}  // namespace

// Writes *cp only on success; on a return of 0 it keeps its old value.
int Decode(std::string_view s, char32_t* cp) {
  if (s.empty()) return 0;
  const auto* p = reinterpret_cast<const uint8_t*>(s.data());
  const Lead& l = kLead.v[p[0]];
  if (l.len == 1) {
    *cp = p[0];
    return 1;
  }
  // Must come before p[1] is read, since a lone lead byte has no second byte.
  if (l.len == 0 || s.size() < l.len) return 0;
  if (p[1] < l.lo || p[1] > l.hi) return 0;
  switch (l.len) {
    // C3 A9 gives 0x03 << 6 | 0x29 = 0xE9.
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
  return validPrefixScalar(reinterpret_cast<const uint8_t*>(s.data()), s.size());
}

bool Valid(std::string_view s) {
  const auto* p = reinterpret_cast<const uint8_t*>(s.data());
#if defined(__x86_64__)
  if (s.size() >= 64 && haveAvx2()) return validAvx2(p, s.size());
#endif
  return validPrefixScalar(p, s.size()) == s.size();
}

// Takes a scalar value and picks the length from its range. U+20AC is below 0x10000, so it becomes
// 0xE0 | 0x2, 0x80 | 0x02, 0x80 | 0x2C, which is E2 82 AC.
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
