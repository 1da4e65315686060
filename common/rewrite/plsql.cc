#include "common/rewrite/plsql.h"
#include "common/textutil/utf8.h"

#include <re2/re2.h>

#include <cstring>
#include <iterator>
#include <span>

namespace quorin::common::rewrite {

namespace {

using textutil::IsUnicodeSpace;
using textutil::LeadingSpaceLen;
using textutil::TrailingSpaceLen;

// The pattern is matched against the trimmed text; "\s" is [\t\n\f\r ].
const RE2& PlsqlRegex() {
  static const RE2* const re = new RE2(
      "(?i)^(<<[^>]*>>\\s*)*(declare|begin|create\\s+(or\\s+replace\\s+)?((editionable|"
      "noneditionable)\\s+)?"
      "(type|procedure|package|function|trigger))\\s.*");
  return *re;
}
// Compiled while the library loads, not on the first request.
[[maybe_unused]] const RE2& plsqlRegexAtLoad = PlsqlRegex();

bool IsRegexSpace(char32_t c) {
  return c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ' ';
}

// The ASCII letter that c matches case-insensitively, or 0.
char FoldLetter(char32_t c) {
  if (c >= 'a' && c <= 'z') return static_cast<char>(c);
  if (c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
  if (c == 0x212A) return 'k';  // KELVIN SIGN
  if (c == 0x017F) return 's';  // LATIN SMALL LETTER LONG S
  return 0;
}

struct Keyword {
  std::string_view word;
  int8_t next;  // stage after the word and its white space; -1 ends the head
};

// The words each stage takes. Stage 0: first word; 1: after CREATE; 2: after
// OR; 3: after REPLACE; 4: after EDITIONABLE or NONEDITIONABLE.
#define QUORIN_PLSQL_FINALS \
  {"type", -1}, {"procedure", -1}, {"package", -1}, {"function", -1}, { "trigger", -1 }
constexpr Keyword kStage0[] = {{"declare", -1}, {"begin", -1}, {"create", 1}};
constexpr Keyword kStage1[] = {
    {"or", 2}, {"editionable", 4}, {"noneditionable", 4}, QUORIN_PLSQL_FINALS};
constexpr Keyword kStage2[] = {{"replace", 3}};
constexpr Keyword kStage3[] = {{"editionable", 4}, {"noneditionable", 4}, QUORIN_PLSQL_FINALS};
constexpr Keyword kStage4[] = {QUORIN_PLSQL_FINALS};
#undef QUORIN_PLSQL_FINALS
constexpr std::span<const Keyword> kStages[] = {kStage0, kStage1, kStage2, kStage3, kStage4};
static_assert(std::size(kStage1) <= 8 && std::size(kStage3) <= 8, "candidates are a byte of bits");

// Whether the ASCII letters that start sql (most statements) are no head's
// first word: the matcher would answer no within them. The words of stage 0.
bool FirstWordRulesOut(std::string_view sql) {
  if (sql.empty()) return false;
  // Most statements: a first letter that starts no head's word.
  const char first = static_cast<char>(sql.front() | 0x20);
  if (first >= 'a' && first <= 'z' && first != 'd' && first != 'b' && first != 'c') return true;
  size_t n = 0;
  while (n < sql.size() && n <= 8) {
    const char c = static_cast<char>(sql[n] | 0x20);
    if (c < 'a' || c > 'z') break;
    ++n;
  }
  if (n == 0) return false;
  for (const Keyword& k : kStage0) {
    // The word is a prefix of the head's word, or the word is longer.
    if (n > k.word.size()) continue;
    size_t i = 0;
    while (i < n && static_cast<char>(sql[i] | 0x20) == k.word[i]) ++i;
    if (i == n) return false;
  }
  return true;
}

}  // namespace

bool MatchesPlsqlPattern(std::string_view sql) {
  while (size_t n = LeadingSpaceLen(sql)) sql.remove_prefix(n);
  while (size_t n = TrailingSpaceLen(sql)) sql.remove_suffix(n);
  // Every head starts with a label or with d, b or c in either case: other
  // texts skip the pattern.
  if (sql.empty() || std::strchr("<dDbBcC", sql.front()) == nullptr) return false;
  return RE2::PartialMatch(sql, PlsqlRegex());
}

bool IsPlsqlBlock(std::string_view sql) {
  if (FirstWordRulesOut(sql)) return false;
  // The matcher decides within the first words; it takes code points, so a
  // byte that starts no valid UTF-8 sequence before then leaves the text to
  // the pattern.
  PlsqlBlockMatcher m;
  for (size_t i = 0; i < sql.size() && !m.Decided();) {
    const auto b = static_cast<unsigned char>(sql[i]);
    const size_t n = b < 0x80 ? 1 : textutil::ValidSeqLen(sql, i);
    if (n == 0) return MatchesPlsqlPattern(sql);
    char32_t c = n == 1 ? b : b & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(sql[i + k]) & 0x3F);
    m.Feed(c);
    i += n;
  }
  return m.Matched();
}

void PlsqlBlockMatcher::FeedLetter(char c) {
  const std::span<const Keyword> words = kStages[stage_];
  if (len_ == 0) cand_ = static_cast<uint8_t>((1u << words.size()) - 1);
  ++len_;
  // Keep the words whose letter at this place is c.
  for (size_t i = 0; i < words.size(); ++i) {
    if (words[i].word.size() < len_ || words[i].word[len_ - 1] != c) cand_ &= ~(1u << i);
  }
  if (cand_ == 0) state_ = State::kNo;
}

void PlsqlBlockMatcher::EndWord(char32_t c) {
  const std::span<const Keyword> words = kStages[stage_];
  size_t i = 0;
  while (i < words.size() && !((cand_ >> i & 1) && words[i].word.size() == len_)) ++i;
  if (!IsRegexSpace(c) || i == words.size()) {
    state_ = State::kNo;
  } else if (words[i].next == -1) {
    state_ = State::kHeadDone;
  } else {
    stage_ = static_cast<uint8_t>(words[i].next);
    state_ = State::kGap;
  }
}

void PlsqlBlockMatcher::Feed(char32_t c) {
  switch (state_) {
    case State::kYes:
    case State::kNo:
      return;
    case State::kLead:
      if (IsUnicodeSpace(c)) return;
      if (c == '<') {
        state_ = State::kLabelOpen;
        return;
      }
      state_ = State::kWord;
      [[fallthrough]];
    case State::kWord:
      if (char l = FoldLetter(c)) {
        FeedLetter(l);
      } else {
        EndWord(c);
      }
      return;
    case State::kGap:
      if (IsRegexSpace(c)) return;
      if (char l = FoldLetter(c)) {
        len_ = 0;
        state_ = State::kWord;
        FeedLetter(l);
      } else {
        state_ = State::kNo;
      }
      return;
    case State::kHeadDone:
      if (!IsUnicodeSpace(c)) state_ = State::kYes;
      return;
    case State::kLabelOpen:
      state_ = c == '<' ? State::kLabel : State::kNo;
      return;
    case State::kLabel:
      if (c == '>') state_ = State::kLabelClose;
      return;
    case State::kLabelClose:
      state_ = c == '>' ? State::kAfterLabel : State::kNo;
      return;
    case State::kAfterLabel:
      if (IsRegexSpace(c)) return;
      if (c == '<') {
        state_ = State::kLabelOpen;
      } else if (char l = FoldLetter(c)) {
        len_ = 0;
        state_ = State::kWord;
        FeedLetter(l);
      } else {
        state_ = State::kNo;
      }
      return;
  }
}

}  // namespace quorin::common::rewrite
