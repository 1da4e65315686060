#include "common/rewrite/plsql.h"
#include "common/textutil/utf8.h"

#include <re2/re2.h>

#include <cstring>

namespace quorin::common::rewrite {

namespace {

using textutil::IsUnicodeSpace;
using textutil::LeadingSpaceLen;
using textutil::TrailingSpaceLen;

// The pattern is matched against the trimmed text; "\s" is [\t\n\f\r ].
const RE2& PlsqlRegex() {
  static const RE2* const re = new RE2(
      "(?i)^(<<[^>]*>>\\s*)*(declare|begin|create\\s+(or\\s+replace\\s+)?((editionable|noneditionable)\\s+)?"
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
  const char* word;
  int8_t next;  // stage after the word and its white space; -1 ends the head
};

// Stage 0: first word; 1: after CREATE; 2: after OR; 3: after REPLACE;
// 4: after EDITIONABLE or NONEDITIONABLE.
constexpr Keyword kFinals[] = {
    {"type", -1}, {"procedure", -1}, {"package", -1}, {"function", -1}, {"trigger", -1}};
constexpr Keyword kStage0[] = {{"declare", -1}, {"begin", -1}, {"create", 1}};
constexpr Keyword kStage1[] = {{"or", 2}, {"editionable", 4}, {"noneditionable", 4}};
constexpr Keyword kStage2[] = {{"replace", 3}};
constexpr Keyword kStage3[] = {{"editionable", 4}, {"noneditionable", 4}};

template <class F>
bool AnyKeyword(uint8_t stage, F&& pred) {
  auto scan = [&](const auto& list) {
    for (const Keyword& k : list) {
      if (pred(k)) return true;
    }
    return false;
  };
  switch (stage) {
    case 0:
      return scan(kStage0);
    case 1:
      return scan(kStage1) || scan(kFinals);
    case 2:
      return scan(kStage2);
    case 3:
      return scan(kStage3) || scan(kFinals);
    default:
      return scan(kFinals);
  }
}

}  // namespace

bool IsPlsqlBlock(std::string_view sql) {
  while (size_t n = LeadingSpaceLen(sql)) sql.remove_prefix(n);
  while (size_t n = TrailingSpaceLen(sql)) sql.remove_suffix(n);
  // Every head starts with a label or with d, b or c in either case: other
  // texts skip the pattern.
  if (sql.empty() || std::strchr("<dDbBcC", sql.front()) == nullptr) return false;
  return RE2::PartialMatch(sql, PlsqlRegex());
}

void PlsqlBlockMatcher::FeedLetter(char c) {
  if (size_t{len_} + 1 >= sizeof(word_)) {
    state_ = State::kNo;
    return;
  }
  word_[len_++] = c;
  bool prefix = AnyKeyword(stage_, [&](const Keyword& k) {
    return std::strlen(k.word) >= len_ && std::memcmp(k.word, word_, len_) == 0;
  });
  if (!prefix) state_ = State::kNo;
}

void PlsqlBlockMatcher::EndWord(char32_t c) {
  if (!IsRegexSpace(c)) {
    state_ = State::kNo;
    return;
  }
  int next = -2;
  AnyKeyword(stage_, [&](const Keyword& k) {
    if (std::strlen(k.word) != len_ || std::memcmp(k.word, word_, len_) != 0) return false;
    next = k.next;
    return true;
  });
  if (next == -2) {
    state_ = State::kNo;
  } else if (next == -1) {
    state_ = State::kHeadDone;
  } else {
    stage_ = static_cast<uint8_t>(next);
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
