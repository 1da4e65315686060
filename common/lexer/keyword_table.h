// Keyword tables of the SQL scanners: open addressing over upper-cased words,
// filled once at load and read without locks. A word is folded once (ASCII
// a-z only) into a zero-padded buffer that the hash and the comparisons read
// eight bytes at a time; nothing is allocated per lookup.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <vector>

#include "common/textutil/utf8.h"

namespace quorin::common::lexer {

// The longest word of any table; longer words are never keywords.
inline constexpr int kMaxKeywordLen = 32;

struct KeywordEntry {
  std::string_view word;  // upper case
  int token;
};

// A word upper-cased into kMaxKeywordLen zero-padded bytes, with its hash. An
// empty word or one longer than kMaxKeywordLen folds to the empty word, which
// no table holds.
class FoldedWord {
 public:
  // readable: how many bytes from word.data() on may be read (word.size() if
  // less); with enough of them the word is read in place, eight bytes at a
  // time, else through a zero-padded copy.
  [[gnu::always_inline]] explicit FoldedWord(std::string_view word, std::size_t readable = 0) {
    std::size_t n = word.size();
    if (n == 0 || n > static_cast<std::size_t>(kMaxKeywordLen)) return;
    const char* p = word.data();
    char buf[kMaxKeywordLen];
    if (std::endian::native != std::endian::little || readable < ((n + 7) & ~std::size_t{7})) {
      std::memset(buf, 0, sizeof buf);
      for (std::size_t i = 0; i < n; i++) buf[i] = word[i];
      p = buf;
    }
    fold(p, n);
  }

  bool Empty() const { return len_ == 0; }
  uint32_t Hash() const { return hash_; }
  bool operator==(const FoldedWord& o) const {
    if (len_ != o.len_ || w_[0] != o.w_[0]) return false;
    return len_ <= 8 || ((w_[1] ^ o.w_[1]) | (w_[2] ^ o.w_[2]) | (w_[3] ^ o.w_[3])) == 0;
  }

 private:
  // Eight bytes with a-z upper-cased: each such byte loses 0x20.
  static uint64_t upper(uint64_t w) { return w ^ (textutil::AsciiRangeBits(w, 'a', 'z') >> 2); }

  // Reads the n bytes at p (and up to the next multiple of eight, which it
  // drops) in eight-byte words.
  [[gnu::always_inline]] void fold(const char* p, std::size_t n) {
    uint64_t x = n ^ put<0>(p, n);
    if (n > 8) {
      x ^= put<1>(p, n);
      if (n > 16) {
        x ^= put<2>(p, n);
        if (n > 24) x ^= put<3>(p, n);
      }
    }
    len_ = static_cast<uint32_t>(n);
    hash_ = static_cast<uint32_t>((x * 0xD6E8FEB86659FD93u) >> 32);
  }

  // Stores word k of the n bytes at p; answers its share of the hash.
  template <std::size_t k>
  uint64_t put(const char* p, std::size_t n) {
    constexpr uint64_t kMix[4] = {1, 0x9E3779B97F4A7C15u, 0xC2B2AE3D27D4EB4Fu, 0x165667B19E3779F9u};
    uint64_t w;
    std::memcpy(&w, p + 8 * k, 8);
    if (n < 8 * k + 8) w &= ~uint64_t{0} >> (8 * (8 * k + 8 - n));
    w_[k] = upper(w);
    return w_[k] * kMix[k];
  }

  uint64_t w_[4] = {};
  uint32_t len_ = 0;
  uint32_t hash_ = 0;
};

// The tokens one word has in a dialect's vocabularies; 0 where it has none.
struct WordTokens {
  int keyword = 0;
  int builtin = 0;  // a built-in function name, a token only before "("
  int window = 0;   // a window-function word, a token while window functions are on
  bool operator==(const WordTokens&) const = default;
};

// Every vocabulary of a dialect in one table, so that a word is folded,
// hashed and probed once. The slots are a power of two at least four times
// the number of words (and at least minSlots), so probes stay short. Within
// one vocabulary the first entry of a word counts.
class WordTable {
 public:
  WordTable(std::span<const KeywordEntry> keywords, std::span<const KeywordEntry> builtins,
            std::span<const KeywordEntry> windows, std::size_t minSlots = 0) {
    std::size_t slots = 16;
    while (slots < minSlots || slots < 4 * (keywords.size() + builtins.size() + windows.size())) {
      slots *= 2;
    }
    slots_.assign(slots, -1);
    mask_ = static_cast<uint32_t>(slots - 1);
    add(keywords, &WordTokens::keyword);
    add(builtins, &WordTokens::builtin);
    add(windows, &WordTokens::window);
  }

  // The tokens of word; all 0 when it is in no vocabulary.
  const WordTokens& Find(const FoldedWord& word) const {
    static constexpr WordTokens kNone;
    if (word.Empty()) return kNone;
    for (uint32_t at = word.Hash() & mask_;; at = (at + 1) & mask_) {
      int16_t i = slots_[at];
      if (i < 0) return kNone;
      if (rows_[i].word == word) return rows_[i].tokens;
    }
  }
  const WordTokens& Find(std::string_view word) const { return Find(FoldedWord(word)); }

 private:
  struct Row {
    FoldedWord word;
    WordTokens tokens;
  };

  void add(std::span<const KeywordEntry> entries, int WordTokens::*field) {
    for (const KeywordEntry& e : entries) {
      FoldedWord word(e.word);
      if (word.Empty()) continue;
      uint32_t at = word.Hash() & mask_;
      while (slots_[at] >= 0 && !(rows_[slots_[at]].word == word)) at = (at + 1) & mask_;
      if (slots_[at] < 0) {
        slots_[at] = static_cast<int16_t>(rows_.size());
        rows_.push_back({word, {}});
      }
      int& token = rows_[slots_[at]].tokens.*field;
      if (token == 0) token = e.token;
    }
  }

  std::vector<int16_t> slots_;
  std::vector<Row> rows_;
  uint32_t mask_ = 0;
};

// One vocabulary on its own.
template <std::size_t N, std::size_t Slots>
class KeywordTable {
 public:
  explicit KeywordTable(const KeywordEntry (&entries)[N]) : table_(entries, {}, {}, Slots) {
    static_assert((Slots & (Slots - 1)) == 0 && Slots >= 4 * N);
  }

  // The token of word, or 0.
  int Find(std::string_view word) const { return table_.Find(word).keyword; }

 private:
  WordTable table_;
};

}  // namespace quorin::common::lexer
