/*
 * Maps text to lower or upper case and builds identifiers that hold both the written and the
 * lower-case form. The New functions copy the text into the arena, and LowerIn then shares those
 * bytes as L unless its scan meets a capital or a non-ASCII byte. The spelling methods choose
 * between O and L by the quote flag and, until that decision is recorded, by the keyword set.
 * Identifiers hold views, so the arena or text behind them must outlive them.
 */
#include "common/cistr.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <cstring>

#include <nlohmann/json.hpp>

#include "common/derived_maps.h"
#include "common/errors/errors.h"
#include "common/textutil/utf8.h"

namespace quorin::common {
namespace {

// Tries a bytewise ASCII pass first and starts over with ICU at the first byte from 0x80 up. s
// must not point into out, since the resize can move that buffer.
template <bool Upper>
void appendMapped(std::string& out, std::string_view s) {
  std::size_t base = out.size();
  out.resize(base + s.size());
  char* dst = out.data() + base;
  bool ascii = true;
  for (std::size_t i = 0; i < s.size(); i++) {
    char c = s[i];
    if (static_cast<unsigned char>(c) >= 0x80) {
      ascii = false;
      break;
    }
    if (Upper && c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    if (!Upper && c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    dst[i] = c;
  }
  if (ascii) return;
  // Drops the partial result, because a mapped character can differ in length: U+0130 takes two
  // bytes and its lower case, 'i', takes one.
  out.resize(base);
  const auto* p = reinterpret_cast<const uint8_t*>(s.data());
  int32_t n = static_cast<int32_t>(s.size());
  int32_t i = 0;
  while (i < n) {
    int32_t start = i;
    UChar32 c;
    U8_NEXT(p, i, n, c);
    if (c < 0) {  // not valid UTF-8: keep the bytes
      out.append(s.data() + start, static_cast<std::size_t>(i - start));
      continue;
    }
    // One code point maps to one code point, so U+00DF stays as it is in upper case and does not
    // become "SS".
    UChar32 m = Upper ? u_toupper(c) : u_tolower(c);
    uint8_t buf[U8_MAX_LENGTH];
    int32_t len = 0;
    U8_APPEND_UNSAFE(buf, len, m);
    out.append(reinterpret_cast<const char*>(buf), static_cast<std::size_t>(len));
  }
}

// The unsigned wrap lets one comparison test both ends: 'A' gives 0, 'Z' gives 25, and '@' wraps
// to 255.
bool isCapital(unsigned char c) { return static_cast<unsigned char>(c - 'A') < 26; }

uint64_t load8(const char* p) {
  uint64_t w;
  std::memcpy(&w, p, 8);
  return w;
}

// A text of 4 to 7 bytes as one word: its first four bytes, then its last
// four (which may overlap them).
uint64_t loadShort(const char* p, size_t n) {
  // For "abcde" the halves are "abcd" and "bcde".
  uint32_t first;
  uint32_t last;
  std::memcpy(&first, p, 4);
  std::memcpy(&last, p + n - 4, 4);
  return first | uint64_t{last} << 32;
}

// Writes the lower case of the ASCII text s (s.size() bytes) to out, word by
// word: a text of 4 to 7 bytes as two overlapping four-byte words, the last
// word of a longer one overlapping the word before it.
void lowerAsciiTo(char* out, std::string_view s) {
  const char* p = s.data();
  const size_t n = s.size();
  // The shift by 2 turns a mark in a byte's top bit, 0x80, into 0x20, the difference between 'A'
  // (0x41) and 'a' (0x61).
  auto lowered = [](uint64_t w) { return w | (textutil::AsciiRangeBits(w, 'A', 'Z') >> 2); };
  if (n >= 8) {
    // The strict comparison leaves the last word to the code below. With 11 bytes the loop writes
    // 0 to 7 and the last word 3 to 10; the overlap is harmless because both read from s and give
    // the same bytes.
    for (size_t i = 0; i + 8 < n; i += 8) {
      const uint64_t w = lowered(load8(p + i));
      std::memcpy(out + i, &w, 8);
    }
    const uint64_t w = lowered(load8(p + n - 8));
    std::memcpy(out + n - 8, &w, 8);
  } else if (n >= 4) {
    const uint64_t w = lowered(loadShort(p, n));
    const auto first = static_cast<uint32_t>(w);
    const auto last = static_cast<uint32_t>(w >> 32);
    std::memcpy(out, &first, 4);
    std::memcpy(out + n - 4, &last, 4);
  } else {
    for (size_t i = 0; i < n; i++) {
      const auto c = static_cast<unsigned char>(p[i]);
      out[i] = static_cast<char>(isCapital(c) ? c + 32 : c);
    }
  }
}

// The lower case of s, which has a capital letter or a byte above 0x7f, in
// the arena.
[[gnu::noinline]] std::string_view lowerCopy(Arena& arena, std::string_view s) {
  // Lowering non-ASCII text can change its length, so it goes through a temporary string whose
  // bytes are then copied to the arena.
  if (!textutil::IsASCII(s)) return arena.CopyText(ToLower(s));
  // ASCII text is lowered straight into the arena.
  char* out = static_cast<char*>(arena.Allocate(s.size(), 1));
  lowerAsciiTo(out, s);
  return {out, s.size()};
}

std::string_view jsonKind(const nlohmann::ordered_json& j) {
  switch (j.type()) {
    case nlohmann::json::value_t::null:
      return "null";
    case nlohmann::json::value_t::boolean:
      return "bool";
    case nlohmann::json::value_t::array:
      return "array";
    case nlohmann::json::value_t::object:
      return "object";
    case nlohmann::json::value_t::string:
      return "string";
    // Signed, unsigned and floating-point values are separate types in the library and share one
    // word here.
    default:
      return "number";
  }
}

}  // namespace

void AppendLower(std::string& out, std::string_view s) { appendMapped<false>(out, s); }
void AppendUpper(std::string& out, std::string_view s) { appendMapped<true>(out, s); }

std::string ToLower(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  AppendLower(out, s);
  return out;
}

std::string ToUpper(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  AppendUpper(out, s);
  return out;
}

// The scan needs no frame: the text that is its own lower case, the common
// case, costs no call.
std::string_view LowerIn(Arena& arena, std::string_view s) {
  for (size_t i = 0; i < s.size(); ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    // A non-ASCII byte takes the copying path even if its character is already lower case, as
    // telling would need decoding.
    if (c >= 0x80 || isCapital(c)) return lowerCopy(arena, s);
  }
  return s;
}

bool KeywordListHolds(std::string_view lower) {
  const KeywordSet& set = KeywordDoubleQuotesMap.Get();
  // Looks the text up as given, without folding; the callers here pass L.
  return !set.empty() && set.find(lower) != set.end();
}

std::string CIStrPro::ToUpper() const { return common::ToUpper(L); }

// A quoted "ab" equals an unquoted AB, as both compare as "ab", but a quoted "Ab" does not equal
// an unquoted Ab. The keyword list is not consulted, unlike in RealString.
bool CIStrPro::Equal(const CIStrPro& other) const {
  std::string_view a = DoubleQuoted ? O : L;
  std::string_view b = other.DoubleQuoted ? other.O : other.L;
  return a == b;
}

// Once the decision is recorded, DoubleQuoted alone answers and later changes to the keyword set
// have no effect on this name.
bool CIStrPro::quoted() const {
  if (DoubleQuoted) return true;
  return !isKeywordDetermined && KeywordListHolds(L);
}

std::string_view CIStrPro::RealString() const { return quoted() ? O : L; }

std::string CIStrPro::OracleRealString() const {
  return quoted() ? std::string(O) : common::ToUpper(L);
}

// Setting DoubleQuoted for a listed name also affects Equal, which compares O from then on.
std::string CIStrPro::OracleRealStringMut() {
  if (!isKeywordDetermined) {
    if (!DoubleQuoted && KeywordListHolds(L)) DoubleQuoted = true;
    isKeywordDetermined = true;
  }
  return OracleRealString();
}

std::string CIStrPro::DynamicRealString(NameSpelling spelling) const {
  switch (spelling) {
    case NameSpelling::Upper:
      return common::ToUpper(L);
    case NameSpelling::Oracle:
      return OracleRealString();
    case NameSpelling::Real:
      break;
  }
  // Reached for Real, which leaves the switch by its break.
  return std::string(RealString());
}

CIStr NewCIStr(Arena& arena, std::string_view text) { return CIStrIn(arena, arena.CopyText(text)); }

CIStrPro NewCIStrPro(Arena& arena, std::string_view text, bool doubleQuoted) {
  return CIStrProIn(arena, arena.CopyText(text), doubleQuoted);
}

CIStrPro NewCIStrProWild(Arena& arena, std::string_view text, bool doubleQuoted, bool withWild) {
  CIStrPro id = NewCIStrPro(arena, text, doubleQuoted);
  id.WithWild = withWild;
  return id;
}

CIStrPro NewCIStrLowerPro(Arena& arena, std::string_view text, bool doubleQuoted) {
  CIStrPro id = NewCIStrPro(arena, text, doubleQuoted);
  // Drops the written spelling, so even a quoted name is spelled in lower case by RealString.
  id.O = id.L;
  return id;
}

CIStrPro NewCIStrProWithoutDoubleQuoted(Arena& arena, std::string_view text) {
  return NewCIStrPro(arena, text, false);
}

// L is not derived from O for an object: a member that is absent stays empty, and of two keys that
// differ only in letter case the later one wins.
Result<CIStr> CIStrFromJSON(Arena& arena, std::string_view json) {
  nlohmann::ordered_json j;
  try {
    // The parser throws on malformed text; the catch turns that into an error result.
    j = nlohmann::ordered_json::parse(json);
  } catch (const nlohmann::json::exception& e) {
    return Unexpected(errors::AddStack(errors::New(e.what())));
  }
  // The copy into the arena is needed because j and its strings are destroyed on return.
  if (j.is_string()) return NewCIStr(arena, j.get_ref<const std::string&>());
  if (!j.is_object()) {
    return Unexpected(errors::AddStack(
        errors::New("json: a name takes a string or an object, not " + std::string(jsonKind(j)))));
  }
  CIStr id;
  for (const auto& [key, value] : j.items()) {
    std::string_view* field = textutil::EqualFoldASCII(key, "o")   ? &id.O
                              : textutil::EqualFoldASCII(key, "l") ? &id.L
                                                                   : nullptr;
    // Unknown members are skipped before the type check, so they may hold any kind of value, while
    // a null O or L is an error.
    if (field == nullptr) continue;
    if (!value.is_string()) {
      return Unexpected(
          errors::AddStack(errors::New("json: field " + key + " of a name takes a string, not " +
                                       std::string(jsonKind(value)))));
    }
    *field = arena.CopyText(value.get_ref<const std::string&>());
  }
  return id;
}

Result<CIStrPro> CIStrProFromJSON(Arena& arena, std::string_view json) {
  Result<CIStr> r = CIStrFromJSON(arena, json);
  if (!r) return Unexpected(r.error());
  CIStrPro id;
  // Assigns just the CIStr part, which leaves the flags at their defaults.
  static_cast<CIStr&>(id) = *r;
  return id;
}

}  // namespace quorin::common
