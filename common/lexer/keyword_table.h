// Keyword tables of the SQL scanners: an open-addressing table over
// upper-cased words, filled once at load and read without locks. A lookup
// folds ASCII a-z on the fly and allocates nothing.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quorin::common::lexer {

// The longest word of any table; longer words are never keywords.
inline constexpr int kMaxKeywordLen = 32;

struct KeywordEntry {
  std::string_view word;  // upper case
  int token;
};

inline uint32_t foldByte(unsigned char c) { return (c >= 'a' && c <= 'z') ? c - 32 : c; }

// FNV-1a over the upper-cased bytes.
inline uint32_t hashFolded(std::string_view w) {
  uint32_t h = 2166136261u;
  for (unsigned char c : w) h = (h ^ foldByte(c)) * 16777619u;
  return h;
}

// Slots is a power of two at least four times the entry count, so probes
// stay short.
template <std::size_t N, std::size_t Slots>
class KeywordTable {
 public:
  explicit KeywordTable(const KeywordEntry (&entries)[N]) : entries_(entries) {
    static_assert((Slots & (Slots - 1)) == 0 && Slots >= 4 * N);
    slots_.fill(-1);
    for (std::size_t i = 0; i < N; i++) {
      uint32_t at = hashFolded(entries[i].word) & (Slots - 1);
      while (slots_[at] >= 0) at = (at + 1) & (Slots - 1);
      slots_[at] = static_cast<int16_t>(i);
    }
  }

  // The token of word, or 0.
  int Find(std::string_view word) const {
    if (word.empty() || word.size() > static_cast<std::size_t>(kMaxKeywordLen)) return 0;
    uint32_t at = hashFolded(word) & (Slots - 1);
    for (;;) {
      int16_t i = slots_[at];
      if (i < 0) return 0;
      if (equalFolded(entries_[i].word, word)) return entries_[i].token;
      at = (at + 1) & (Slots - 1);
    }
  }

 private:
  static bool equalFolded(std::string_view upper, std::string_view word) {
    if (upper.size() != word.size()) return false;
    for (std::size_t i = 0; i < word.size(); i++) {
      if (static_cast<unsigned char>(upper[i]) != foldByte(static_cast<unsigned char>(word[i]))) {
        return false;
      }
    }
    return true;
  }

  const KeywordEntry (&entries_)[N];
  std::array<int16_t, Slots> slots_;
};

}  // namespace quorin::common::lexer
