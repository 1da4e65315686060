/*
 * Turns setting texts into typed values and checks them. A scalar takes two separate steps: a
 * Parse function converts the text, then CheckNumber or CheckText applies the row's rule, so a
 * converted number is not yet a checked one. The list-like values are built from SplitAll, whose
 * pieces are views into the caller's text; they are copied into owned strings next to the original
 * text before they are returned. Bad input comes back as an error value or false.
 */
#include "common/config/values.h"

#include <algorithm>

#include "common/errors/errors.h"
#include "common/errors/propagate.h"
#include "common/textutil/utf8.h"

namespace quorin::common::config {

namespace errs = quorin::common::errors;

std::string_view TrimSpace(std::string_view s) { return textutil::TrimSpace(s); }

bool WordSet::Contains(std::string_view word) const {
  // The binary search needs words in ascending order, which ParseWordSet establishes; a set filled
  // in another way must be sorted too.
  auto it = std::lower_bound(words.begin(), words.end(), word,
                             [](const std::string& a, std::string_view b) { return a < b; });
  // lower_bound gives the first word not less than the one sought, so equality is still to be
  // tested: in {"a", "c"} a search for "b" stops at "c".
  return it != words.end() && *it == word;
}

bool ParseInt64(std::string_view text, int64_t& out) {
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  // Refuses a lone sign as well as the empty text. A second sign, as in "+-1", fails the digit
  // test below.
  if (text.empty()) return false;
  // Magnitude limit: 2^63 for negative values, 2^63 - 1 otherwise.
  const uint64_t limit = negative ? uint64_t{1} << 63 : (uint64_t{1} << 63) - 1;
  uint64_t v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    uint64_t d = static_cast<uint64_t>(c - '0');
    // Tests for overflow before multiplying. With limit 9223372036854775807 and v =
    // 922337203685477580, the digit 7 passes because (limit - 7) / 10 equals v, while 8 gives one
    // less and is refused.
    if (v > (limit - d) / 10) return false;
    v = v * 10 + d;
  }
  // Negating in unsigned arithmetic lets the magnitude 2^63 become the smallest int64 without
  // signed overflow. out is written only on success.
  out = negative ? static_cast<int64_t>(0 - v) : static_cast<int64_t>(v);
  return true;
}

// The match is exact, with no trimming or case folding, so "True" and " on" are refused.
Result<bool> ParseFlagText(const SettingRow& row, std::string_view text) {
  if (text == "true" || text == "on" || text == "1") return true;
  if (text == "false" || text == "off" || text == "0") return false;
  return Unexpected(errs::Errorf("invalid format, %s=%s is cannot convert to bool", row.key, text));
}

Result<int64_t> ParseNumberText(const SettingRow& row, std::string_view text) {
  int64_t v = 0;
  if (!ParseInt64(text, v)) {
    return Unexpected(
        errs::Errorf("invalid format, %s=%s is cannot convert to int", row.key, text));
  }
  return v;
}

Status CheckNumber(const SettingRow& row, int64_t value) {
  switch (row.check) {
    case Check::Min1:
      if (value < 1) {
        return errs::Errorf("%s validator min(1) failed: value is %d", row.key, value);
      }
      return Status::OK();
    case Check::In012:
      if (value < 0 || value > 2) return errs::Errorf("%s validator in failed", row.key);
      return Status::OK();
    case Check::In01:
      if (value < 0 || value > 1) return errs::Errorf("%s validator in failed", row.key);
      return Status::OK();
    // Rows whose check is not a numeric one, such as LogLevel, accept any number here; CheckText
    // likewise passes any text for rows without the LogLevel check.
    default:
      return Status::OK();
  }
}

Status CheckText(const SettingRow& row, std::string_view value) {
  if (row.check == Check::LogLevel && value != "debug" && value != "info" && value != "warn" &&
      value != "error") {
    return errs::Errorf("%s validator in failed", row.key);
  }
  return Status::OK();
}

// Gives one piece more than there are separators: "a,,b" yields "a", "" and "b". The text must
// outlive the pieces, and sep must not be empty, since start would then never advance.
std::vector<std::string_view> SplitAll(std::string_view text, std::string_view sep) {
  std::vector<std::string_view> out;
  size_t start = 0;
  while (true) {
    size_t pos = text.find(sep, start);
    if (pos == std::string_view::npos) {
      out.push_back(text.substr(start));
      return out;
    }
    out.push_back(text.substr(start, pos - start));
    start = pos + sep.size();
  }
}

std::shared_ptr<const WordSet> ParseWordSet(std::string_view text) {
  auto set = std::make_shared<WordSet>();
  set->text = std::string(text);
  for (std::string_view piece : SplitAll(text, ",")) {
    piece = TrimSpace(piece);
    if (!piece.empty()) set->words.emplace_back(piece);
  }
  // unique drops only adjacent equals, so the sort must come first: " b,a,,b" ends as {"a", "b"}.
  std::sort(set->words.begin(), set->words.end());
  set->words.erase(std::unique(set->words.begin(), set->words.end()), set->words.end());
  return set;
}

std::shared_ptr<const WordList> ParseWordList(std::string_view text) {
  auto list = std::make_shared<WordList>();
  list->text = std::string(text);
  for (std::string_view piece : SplitAll(text, ",")) list->words.emplace_back(piece);
  return list;
}

Result<std::map<std::string, std::string, std::less<>>> stringToMap(std::string_view text,
                                                                    std::string_view pairSep,
                                                                    std::string_view kvSep) {
  std::map<std::string, std::string, std::less<>> out;
  for (std::string_view piece : SplitAll(text, pairSep)) {
    piece = TrimSpace(piece);
    if (piece.empty()) continue;
    std::vector<std::string_view> kv = SplitAll(piece, kvSep);
    // Exactly one kvSep is required: with "," both "char" (one piece) and "char,1,2" (three) are
    // refused, while "char," passes with an empty value.
    if (kv.size() != 2) return Unexpected(errs::Errorf("invalid key-value pair: %s", piece));
    std::string_view key = TrimSpace(kv[0]);
    std::string_view value = TrimSpace(kv[1]);
    if (key.empty()) return Unexpected(errs::Errorf("invalid key: %s", key));
    // A repeated key keeps its last value: "char,1;char,2" maps char to 2.
    out.insert_or_assign(std::string(key), std::string(value));
  }
  return out;
}

Result<std::shared_ptr<const ScaleMap>> ParseScaleMap(std::string_view text) {
  // Parsing first settles the shape of the pairs, so below the text before the first comma is the
  // whole key. Looping over the map instead would report "int,1;blob,2" by blob, the first in
  // sorted order, not by int.
  QUORIN_TRY(auto parsed, stringToMap(text, ";", ","));
  // Name the first refused key in text order, so that the message is stable.
  for (std::string_view piece : SplitAll(text, ";")) {
    piece = TrimSpace(piece);
    if (piece.empty()) continue;
    std::string_view key = TrimSpace(piece.substr(0, piece.find(',')));
    if (key != "char" && key != "varchar" && key != "varchar2" && key != "character") {
      return Unexpected(
          errs::New("quorin.typelen.scale validator in failed, invalid key " + std::string(key)));
    }
  }
  auto map = std::make_shared<ScaleMap>();
  map->text = std::string(text);
  map->scales = std::move(parsed);
  return std::shared_ptr<const ScaleMap>(std::move(map));
}

}  // namespace quorin::common::config
