// Oracle datetime format models (the tokenizer and the MySQL specifiers of
// date_format and str_to_date) and Perl-style regular-expression escapes.
#include <array>
#include <map>
#include <string>
#include <vector>

#include "family/to_mysql/formats.h"

namespace quorin::family::to_mysql {

namespace {

struct DateWord {
  std::string_view word;
  std::string_view spec;
  // A word of the trie that has no faithful MySQL specifier.
  bool refused;
  // Translated only where text is read (str_to_date): MON prints a name
  // whose letter case differs from Oracle's.
  bool parseOnly = false;
};

// D counts 1 to 7 from Sunday where %w counts 0 to 6, and WW counts weeks
// from 1 January where %V counts from Sundays: both are words, never
// translated.
constexpr std::array<DateWord, 13> kDateWords{{
    {"D", "%w", true},
    {"DD", "%d", false},
    {"DDD", "%j", false},
    {"FF", "%f", false},
    {"HH24", "%H", false},
    {"MI", "%i", false},
    {"MM", "%m", false},
    {"MON", "%b", false, true},
    {"SS", "%s", false},
    {"WW", "%V", true},
    {"SYYYY", "%Y", false},
    {"YYYY", "%Y", false},
    {"YY", "%y", false},
}};

bool isDatePunct(unsigned char c, bool withTilde) {
  return (c >= 32 && c <= 47) || (c >= 58 && c <= 64) || (c >= 91 && c <= 96) ||
         (c >= 123 && c <= 125) || (withTilde && c == 126);
}

// The format-word trie over ASCII keys; node 0 is the root.
struct DateTrie {
  struct Node {
    std::array<int16_t, 128> next;
    std::string_view word;
  };
  std::vector<Node> nodes;

  DateTrie() {
    nodes.push_back(empty());
    for (const DateWord& w : kDateWords) {
      int cur = 0;
      for (char ch : w.word) cur = child(cur, static_cast<unsigned char>(ch), true);
      nodes[static_cast<std::size_t>(cur)].word = w.word;
    }
    static constexpr std::array<char, 128> kAscii = [] {
      std::array<char, 128> t{};
      for (std::size_t i = 0; i < t.size(); i++) t[i] = static_cast<char>(i);
      return t;
    }();
    for (unsigned c = 32; c <= 125; c++) {
      if (!isDatePunct(static_cast<unsigned char>(c), false)) continue;
      int n = child(0, static_cast<unsigned char>(c), true);
      nodes[static_cast<std::size_t>(n)].word = std::string_view(&kAscii[c], 1);
    }
  }
  static Node empty() {
    Node n;
    n.next.fill(-1);
    return n;
  }
  // The child of node for key; -1 when absent and not created.
  int child(int node, uint32_t key, bool create) {
    if (key >= 128) return -1;
    int16_t& slot = nodes[static_cast<std::size_t>(node)].next[key];
    if (slot < 0 && create) {
      slot = static_cast<int16_t>(nodes.size());
      nodes.push_back(empty());
      return static_cast<int>(nodes.size() - 1);
    }
    return slot;
  }
  int find(int node, uint32_t key) const {
    if (key >= 128) return -1;
    return nodes[static_cast<std::size_t>(node)].next[key];
  }
};

const DateTrie kDateTrie;

// The byte length of the UTF-8 character at p; 1 for a byte that does not
// start a complete, well-formed sequence.
std::size_t utf8Len(std::string_view s, std::size_t p) {
  auto b = static_cast<unsigned char>(s[p]);
  std::size_t n = b < 0x80           ? 1
                  : (b >> 5) == 0x6  ? 2
                  : (b >> 4) == 0xE  ? 3
                  : (b >> 3) == 0x1E ? 4
                                     : 1;
  if (n == 1 || p + n > s.size()) return 1;
  for (std::size_t i = 1; i < n; i++) {
    if ((static_cast<unsigned char>(s[p + i]) & 0xC0) != 0x80) return 1;
  }
  return n;
}

}  // namespace

std::vector<std::string> OracleDateFormatLex(std::string_view fmt, bool wordStartCloses) {
  std::vector<std::string> out;
  std::string literal;
  int node = -1;
  std::string_view word;
  std::size_t p = 0, b = 0;
  auto failMatch = [&] {
    if (!word.empty()) {
      // Literal characters before a word make one token, however many
      // failed matches they came from.
      if (!literal.empty()) out.push_back(std::move(literal));
      literal.clear();
      out.emplace_back(word);
      word = {};
      p = b;
    } else {
      literal.push_back(fmt[b]);
      p = b + 1;
    }
    node = -1;
  };
  for (;;) {
    if (p >= fmt.size()) {
      if (node < 0) break;
      failMatch();
      continue;
    }
    std::size_t len = utf8Len(fmt, p);
    auto c = static_cast<unsigned char>(fmt[p]);
    uint32_t key = len == 1 && c < 128 ? (c >= 'a' && c <= 'z' ? c - 32u : c) : 128u;
    std::size_t n = p + len;
    if (node >= 0) {
      int next = kDateTrie.find(node, key);
      if (next < 0) {
        failMatch();
        continue;
      }
      node = next;
      p = n;
      if (!kDateTrie.nodes[static_cast<std::size_t>(node)].word.empty()) {
        word = kDateTrie.nodes[static_cast<std::size_t>(node)].word;
        b = n;
      }
      continue;
    }
    int first = kDateTrie.find(0, key);
    if (first >= 0) {
      if (wordStartCloses && !literal.empty()) {
        out.push_back(std::move(literal));
        literal.clear();
      }
      node = first;
      word = kDateTrie.nodes[static_cast<std::size_t>(node)].word;
      b = word.empty() ? p : n;
      p = n;
      continue;
    }
    literal.append(fmt.substr(p, len));
    p = n;
  }
  if (!literal.empty()) out.push_back(std::move(literal));
  return out;
}

std::optional<std::string_view> TranslateDateToken(std::string_view token, bool timestamp,
                                                   bool parse) {
  for (const DateWord& w : kDateWords) {
    if (w.word != token) continue;
    if (w.refused || (w.word == "FF" && !timestamp) || (w.parseOnly && !parse)) {
      return std::nullopt;
    }
    return w.spec;
  }
  if (token.empty()) return std::nullopt;
  for (char ch : token) {
    if (!isDatePunct(static_cast<unsigned char>(ch), true)) return std::nullopt;
  }
  return token;
}

namespace {

struct PerlSign {
  char letter;
  std::string_view posix;
};

constexpr std::array<PerlSign, 8> kPerlRegexSigns{{
    {'d', "[[:digit:]]"},
    {'D', "[^[:digit:]]"},
    {'w', "[[:alnum:]_]"},
    {'W', "[^[:alnum:]_]"},
    {'s', "[[:space:]]"},
    {'S', "[^[:space:]]"},
    {'A', "^"},
    {'Z', "$"},
}};

}  // namespace

// Escapes are single-byte letters, so the pattern is read byte by byte:
// the bytes of a multi-byte character are copied as they are.
std::string transformOracleRegexToMysqlRegex(std::string_view pat) {
  std::string out;
  out.reserve(pat.size());
  enum { Normal, Escape, Bracket } state = Normal;
  for (char c : pat) {
    switch (state) {
      case Normal:
        if (c == '\\') {
          state = Escape;
        } else {
          out.push_back(c);
          if (c == '[') state = Bracket;
        }
        break;
      case Escape: {
        std::string_view posix;
        for (const PerlSign& s : kPerlRegexSigns) {
          if (s.letter == c) posix = s.posix;
        }
        if (posix.empty()) {
          out.push_back('\\');
          out.push_back(c);
        } else {
          out.append(posix);
        }
        state = Normal;
        break;
      }
      case Bracket:
        out.push_back(c);
        if (c == ']') state = Normal;
        break;
    }
  }
  if (state == Escape) out.push_back('\\');
  return out;
}

}  // namespace quorin::family::to_mysql
