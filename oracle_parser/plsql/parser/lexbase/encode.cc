/*
 * Brings identifiers to one comparable spelling and writes them back, bare or quoted.
 * NormalizeName folds case and then composes, while NormalizeString only composes.
 * IsBareIdentifier relies on NormalizeName to decide whether a non-ASCII name would survive being
 * read back without quotes, and EncodeRestrictedSQLIdent picks the printed form from that answer.
 * Pure ASCII text skips ICU normalization throughout.
 */
#include "oracle_parser/plsql/parser/lexbase/encode.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

namespace quorin::oracle_parser::plsql::parser::lexbase {

namespace {

bool hasNonAscii(std::string_view s) {
  for (unsigned char c : s) {
    if (c >= 0x80) return true;
  }
  return false;
}

// NFC of valid UTF-8 text; the text unchanged when ICU refuses it.
std::string toNfc(const std::string& s) {
  UErrorCode err = U_ZERO_ERROR;
  // ICU owns this shared instance, so it must not be deleted.
  const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(err);
  if (U_FAILURE(err) || nfc == nullptr) return s;
  icu::UnicodeString in = icu::UnicodeString::fromUTF8(s);
  icu::UnicodeString out = nfc->normalize(in, err);
  if (U_FAILURE(err)) return s;
  std::string res;
  out.toUTF8String(res);
  return res;
}

void appendUtf8(std::string& out, UChar32 c) {
  char buf[U8_MAX_LENGTH];
  int32_t n = 0;
  // U8_APPEND sets this instead of writing when c has no UTF-8 form; such a code point adds
  // nothing to out.
  UBool bad = false;
  U8_APPEND(buf, n, U8_MAX_LENGTH, c, bad);
  if (!bad) out.append(buf, static_cast<size_t>(n));
}

}  // namespace

std::string NormalizeName(std::string_view s) {
  std::string lower;
  lower.reserve(s.size());
  const auto* p = reinterpret_cast<const uint8_t*>(s.data());
  const auto len = static_cast<int32_t>(s.size());
  bool nonAscii = false;
  for (int32_t i = 0; i < len;) {
    if (p[i] < 0x80) {
      char c = static_cast<char>(p[i]);
      lower.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
      i++;
      continue;
    }
    const int32_t start = i;
    UChar32 c = 0;
    // U8_NEXT moves i past the whole sequence, and on malformed input it can pass several bytes
    // before it reports a negative c.
    U8_NEXT(p, i, len, c);
    if (c < 0) {
      // One replacement character per byte that starts no valid sequence.
      c = 0xFFFD;
      // Going back to start + 1 lets the remaining bytes be judged on their own: the cut-off
      // sequence E2 82 followed by A gives two U+FFFD and then a.
      i = start + 1;
    } else if (c == 0x130 || c == 0x131) {
      // u_tolower would leave U+0131 as it is, so both special forms of i are mapped by hand.
      c = 'i';
    } else {
      c = u_tolower(c);
    }
    // Tested after the mapping, so a name whose non-ASCII letters all became ASCII, such as U+0130
    // followed by x, needs no NFC pass.
    if (c >= 0x80) nonAscii = true;
    appendUtf8(lower, c);
  }
  return nonAscii ? toNfc(lower) : lower;
}

std::string NormalizeString(std::string_view s) {
  std::string text(s);
  return hasNonAscii(s) ? toNfc(text) : text;
}

bool IsBareIdentifier(std::string_view s) {
  if (s.empty()) return false;
  auto c0 = static_cast<unsigned char>(s[0]);
  // Digits and the dollar sign are refused here but accepted from the second byte on.
  if (!((c0 >= 'a' && c0 <= 'z') || c0 == '_' || c0 >= 0x80)) return false;
  bool nonAscii = c0 >= 0x80;
  for (size_t i = 1; i < s.size(); i++) {
    auto c = static_cast<unsigned char>(s[i]);
    if (c >= 0x80) {
      nonAscii = true;
      continue;
    }
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '$')) return false;
  }
  // The loop lets bytes from 0x80 up through unchecked; this comparison judges them. An upper-case
  // letter, a decomposed form or an invalid byte changes under NormalizeName and so needs quotes.
  return !nonAscii || NormalizeName(s) == s;
}

void EncodeRestrictedSQLIdent(std::string& buf, std::string_view s, EncodeFlags flags) {
  if ((flags & EncBareIdentifiers) != 0 || IsBareIdentifier(s)) {
    buf.append(s);
    return;
  }
  EncodeEscapedSQLIdent(buf, s);
}

void EncodeEscapedSQLIdent(std::string& buf, std::string_view s) {
  buf.push_back('"');
  for (char c : s) {
    if (c == '"') buf.push_back('"');
    buf.push_back(c);
  }
  buf.push_back('"');
}

}  // namespace quorin::oracle_parser::plsql::parser::lexbase
