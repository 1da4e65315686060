#include "common/log/mask.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "common/textutil/utf8.h"

namespace quorin::common::log {

namespace {

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool isWordChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$' || c == '#' ||
         static_cast<unsigned char>(c) >= 0x80;
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// End of the quoted token at i (one past the closing quote, or the text's
// end); its content with the simple escapes decoded goes to decoded.
size_t scanQuoted(std::string_view s, size_t i, std::string* decoded) {
  const char q = s[i++];
  while (i < s.size()) {
    const char c = s[i];
    if (c == q) return i + 1;
    if (c == '\\' && i + 1 < s.size()) {
      const char e = s[i + 1];
      if (e == 'u' && i + 5 < s.size()) {
        int v = 0;
        bool ok = true;
        for (size_t k = i + 2; k < i + 6; ++k) {
          const int h = hexValue(s[k]);
          ok = ok && h >= 0;
          v = v * 16 + (h < 0 ? 0 : h);
        }
        if (ok) {
          if (decoded) decoded->push_back(v < 0x80 ? static_cast<char>(v) : '\x80');
          i += 6;
          continue;
        }
      }
      if (decoded) decoded->push_back(e);
      i += 2;
      continue;
    }
    if (decoded) decoded->push_back(c);
    ++i;
  }
  return i;
}

size_t skipSpaces(std::string_view s, size_t i) {
  while (i < s.size() && isSpace(s[i])) ++i;
  return i;
}

// End of the JSON-ish value starting at i.
size_t scanValue(std::string_view s, size_t i) {
  if (i >= s.size()) return i;
  const char c = s[i];
  if (c == '"' || c == '\'') return scanQuoted(s, i, nullptr);
  if (c == '{' || c == '[') {
    int depth = 0;
    while (i < s.size()) {
      const char d = s[i];
      if (d == '"' || d == '\'') {
        i = scanQuoted(s, i, nullptr);
        continue;
      }
      if (d == '{' || d == '[') ++depth;
      if (d == '}' || d == ']') {
        if (--depth == 0) return i + 1;
      }
      ++i;
    }
    return i;
  }
  while (i < s.size() && s[i] != ',' && s[i] != '}' && s[i] != ']' && !isSpace(s[i])) ++i;
  return i;
}

struct Span {
  size_t begin, end;
  char quote;  // 0 for an unquoted token
};

std::string applyMasks(std::string_view s, const std::vector<Span>& spans, bool keepQuotes) {
  std::string out;
  out.reserve(s.size());
  size_t at = 0;
  for (const Span& sp : spans) {
    out.append(s.substr(at, sp.begin - at));
    if (sp.quote != 0 && keepQuotes) {
      out.push_back(sp.quote);
      out.append(kPasswordMask);
      out.push_back(sp.quote);
    } else if (sp.quote != 0 || !keepQuotes) {
      out.push_back('"');
      out.append(kPasswordMask);
      out.push_back('"');
    } else {
      out.append(kPasswordMask);
    }
    at = sp.end;
  }
  out.append(s.substr(at));
  return out;
}

}  // namespace

std::string MaskPasswordJSON(std::string_view s) {
  std::vector<Span> spans;
  size_t i = 0;
  while (i < s.size()) {
    const char c = s[i];
    std::string key;
    size_t end;
    if (c == '"' || c == '\'') {
      end = scanQuoted(s, i, &key);
    } else if (isWordChar(c)) {
      end = i;
      while (end < s.size() && isWordChar(s[end])) ++end;
      key = std::string(s.substr(i, end - i));
    } else {
      ++i;
      continue;
    }
    size_t j = skipSpaces(s, end);
    if (j < s.size() && s[j] == ':' && IsPasswordName(key)) {
      const size_t v = skipSpaces(s, j + 1);
      const size_t vend = scanValue(s, v);
      if (vend > v) {
        spans.push_back({v, vend, 0});
        i = vend;
        continue;
      }
    }
    i = end;
  }
  return applyMasks(s, spans, false);
}

namespace {

// A token of SQL text for the IDENTIFIED BY scan.
struct Token {
  size_t begin = 0, end = 0;
  char quote = 0;  // '\'', '"' or '`' for a quoted token
  bool word = false;
};

class SqlTokens {
 public:
  explicit SqlTokens(std::string_view s) : s_(s) {}

  // The next token, skipping blanks and comments; false at the end.
  bool Next(Token& t) {
    skipBlanks();
    if (i_ >= s_.size()) return false;
    t = Token{};
    t.begin = i_;
    const char c = s_[i_];
    if (c == '\'' || c == '"' || c == '`') {
      t.quote = c;
      ++i_;
      while (i_ < s_.size()) {
        if (s_[i_] == '\\' && c != '`' && i_ + 1 < s_.size()) {
          i_ += 2;
          continue;
        }
        if (s_[i_] == c) {
          if (i_ + 1 < s_.size() && s_[i_ + 1] == c) {
            i_ += 2;
            continue;
          }
          ++i_;
          break;
        }
        ++i_;
      }
    } else if (isWordChar(c)) {
      t.word = true;
      while (i_ < s_.size() && isWordChar(s_[i_])) ++i_;
    } else {
      ++i_;
    }
    t.end = i_;
    return true;
  }

  // The password token after BY: a quoted literal, or everything up to a blank, ";", "," or ")".
  bool NextSecret(Token& t) {
    skipBlanks();
    if (i_ >= s_.size()) return false;
    const char c = s_[i_];
    if (c == '\'' || c == '"' || c == '`') return Next(t);
    if (c == ';' || c == ',' || c == ')') return false;
    t = Token{};
    t.begin = i_;
    while (i_ < s_.size() && !isSpace(s_[i_]) && s_[i_] != ';' && s_[i_] != ',' && s_[i_] != ')')
      ++i_;
    t.end = i_;
    return true;
  }

  std::string_view Text(const Token& t) const { return s_.substr(t.begin, t.end - t.begin); }
  size_t pos() const { return i_; }
  void seek(size_t p) { i_ = p; }

 private:
  void skipBlanks() {
    while (i_ < s_.size()) {
      if (isSpace(s_[i_])) {
        ++i_;
      } else if (s_.substr(i_, 2) == "--" || s_[i_] == '#') {
        while (i_ < s_.size() && s_[i_] != '\n') ++i_;
      } else if (s_.substr(i_, 2) == "/*") {
        const size_t e = s_.find("*/", i_ + 2);
        i_ = e == std::string_view::npos ? s_.size() : e + 2;
      } else {
        return;
      }
    }
  }

  std::string_view s_;
  size_t i_ = 0;
};

}  // namespace

namespace {

// Whether sql holds "password", "connect" or "identified" in any letter
// case: every password follows PASSWORD, OLD_PASSWORD, CONNECT or
// IDENTIFIED, so text without them needs no token scan.
bool mayHoldSecret(std::string_view sql) {
  static constexpr std::string_view kWords[] = {"password", "connect", "identified"};
  const char* p = sql.data();
  const size_t n = sql.size();
  for (size_t i = 0; i < n; ++i) {
    // Or-ing 0x20 folds a letter to lower case and makes no other byte a letter.
    const char c = static_cast<char>(p[i] | 0x20);
    if (c != 'p' && c != 'c' && c != 'i') continue;
    for (std::string_view w : kWords) {
      if (w[0] != c || n - i < w.size()) continue;
      size_t k = 1;
      while (k < w.size() && static_cast<char>(p[i + k] | 0x20) == w[k]) ++k;
      if (k == w.size()) return true;
    }
  }
  return false;
}

// The places of the passwords in sql.
std::vector<Span> sqlSecretSpans(std::string_view sql) {
  std::vector<Span> spans;
  if (!mayHoldSecret(sql)) return spans;
  SqlTokens tk(sql);
  Token t;
  const auto isWord = [&](const Token& x, std::string_view w) {
    return x.word && textutil::EqualFoldASCII(tk.Text(x), w);
  };
  const auto maskNextSecret = [&]() {
    Token secret;
    if (!tk.NextSecret(secret)) return;
    spans.push_back({secret.begin, secret.end, secret.quote});
  };
  const auto isPunct = [&](const Token& x, char c) {
    return !x.word && x.quote == 0 && x.end == x.begin + 1 && sql[x.begin] == c;
  };
  // [RANDOM] REPLACE '<old>' after a password.
  const auto maskReplace = [&]() {
    const size_t back = tk.pos();
    Token r;
    if (tk.Next(r) && isWord(r, "RANDOM") && !tk.Next(r)) return;
    if (isWord(r, "REPLACE")) {
      maskNextSecret();
    } else {
      tk.seek(back);
    }
  };
  while (tk.Next(t)) {
    if (isWord(t, "PASSWORD") || isWord(t, "OLD_PASSWORD")) {
      // PASSWORD('<pw>'), and PASSWORD '<pw>' of an option list.
      const size_t back = tk.pos();
      Token open, arg;
      if (tk.Next(open) && isPunct(open, '(') && tk.Next(arg) && arg.quote != 0) {
        spans.push_back({arg.begin, arg.end, arg.quote});
      } else if (open.quote == '\'' || open.quote == '"') {
        spans.push_back({open.begin, open.end, open.quote});
      } else {
        tk.seek(back);
      }
      continue;
    }
    if (isWord(t, "SET")) {
      // SET PASSWORD [FOR <user>] = '<pw>' | PASSWORD('<pw>')
      const size_t back = tk.pos();
      Token n;
      if (!tk.Next(n) || !isWord(n, "PASSWORD")) {
        tk.seek(back);
        continue;
      }
      while (tk.Next(n) && !isPunct(n, '=') && !isPunct(n, ';') && !isWord(n, "TO")) {
      }
      if (isWord(n, "TO")) {
        // TO RANDOM [REPLACE '<old>']
        maskReplace();
        continue;
      }
      if (!isPunct(n, '=')) continue;
      const size_t afterEq = tk.pos();
      Token v;
      if (!tk.Next(v)) break;
      tk.seek(afterEq);
      if (v.word && (isWord(v, "PASSWORD") || isWord(v, "OLD_PASSWORD"))) continue;
      maskNextSecret();
      maskReplace();
      continue;
    }
    if (t.word && t.end - t.begin > 9 &&
        textutil::EqualFoldASCII(tk.Text(t).substr(t.end - t.begin - 9), "_PASSWORD")) {
      // MASTER_PASSWORD = '<pw>', SOURCE_PASSWORD = '<pw>' and the like.
      const size_t back = tk.pos();
      Token eq;
      if (tk.Next(eq) && isPunct(eq, '=')) {
        maskNextSecret();
      } else {
        tk.seek(back);
      }
      continue;
    }
    if (isWord(t, "CONNECT")) {
      // CONNECT <user>/<pw>[@<db>]: the password up to the last "@".
      const size_t back = tk.pos();
      Token who;
      if (!tk.NextSecret(who)) continue;
      std::string_view text = tk.Text(who);
      const size_t slash = text.find('/');
      if (who.quote != 0 || slash == std::string_view::npos) {
        tk.seek(back);
        continue;
      }
      size_t at = text.rfind('@');
      if (at == std::string_view::npos || at < slash) at = text.size();
      if (at > slash + 1) spans.push_back({who.begin + slash + 1, who.begin + at, 0});
      continue;
    }
    if (!isWord(t, "IDENTIFIED")) continue;
    Token n;
    size_t back = tk.pos();
    if (!tk.Next(n)) break;
    if (isWord(n, "WITH")) {
      Token plugin;
      if (!tk.Next(plugin)) break;
      back = tk.pos();
      if (!tk.Next(n)) break;
      if (isWord(n, "AS")) {
        maskNextSecret();
        continue;
      }
    }
    if (!isWord(n, "BY")) {
      tk.seek(back);
      continue;
    }
    back = tk.pos();
    Token p;
    if (tk.Next(p) && (isWord(p, "PASSWORD") || isWord(p, "VALUES"))) {
      // BY PASSWORD '<hash>' / BY VALUES '<hash>'; a bare word after them is the password.
      const size_t afterKeyword = tk.pos();
      Token q;
      if (tk.NextSecret(q)) {
        spans.push_back({q.begin, q.end, q.quote});
      } else {
        // Nothing follows: the word itself is the password.
        tk.seek(afterKeyword);
        spans.push_back({p.begin, p.end, 0});
      }
    } else {
      tk.seek(back);
      maskNextSecret();
    }
    back = tk.pos();
    Token r;
    if (tk.Next(r) && isWord(r, "REPLACE")) {
      maskNextSecret();
    } else {
      tk.seek(back);
    }
  }
  return spans;
}

}  // namespace

std::string MaskSQLPassword(std::string_view sql) {
  return applyMasks(sql, sqlSecretSpans(sql), true);
}

namespace {

// Aho-Corasick automaton over a set of byte strings: every occurrence of any
// of them in a text is found in one pass over that text.
class SecretMatcher {
 public:
  explicit SecretMatcher(const std::vector<std::string_view>& words) {
    nodes_.emplace_back();
    for (std::string_view w : words) {
      int at = 0;
      for (char c : w) {
        int next = child(at, static_cast<unsigned char>(c));
        if (next < 0) {
          next = static_cast<int>(nodes_.size());
          nodes_[at].next.emplace_back(static_cast<unsigned char>(c), next);
          nodes_.emplace_back();
          nodes_.back().depth = nodes_[at].depth + 1;
        }
        at = next;
      }
      nodes_[at].word = true;
    }
    // Breadth-first: each node's failure link and longest word ending there.
    std::vector<int> queue{0};
    for (size_t q = 0; q < queue.size(); ++q) {
      const int n = queue[q];
      for (const auto& [c, m] : nodes_[n].next) {
        int f = n == 0 ? 0 : step(nodes_[n].fail, c);
        nodes_[m].fail = f;
        nodes_[m].longest = nodes_[m].word ? nodes_[m].depth : nodes_[f].longest;
        queue.push_back(m);
      }
    }
  }

  // Calls found(begin, end) for the longest word ending at each position.
  template <typename F>
  void Scan(std::string_view text, F&& found) const {
    int at = 0;
    for (size_t i = 0; i < text.size(); ++i) {
      at = step(at, static_cast<unsigned char>(text[i]));
      const size_t len = static_cast<size_t>(nodes_[at].longest);
      if (len > 0) found(i + 1 - len, i + 1);
    }
  }

 private:
  struct Node {
    std::vector<std::pair<unsigned char, int>> next;
    int fail = 0;
    int depth = 0;
    int longest = 0;
    bool word = false;
  };

  int child(int n, unsigned char c) const {
    for (const auto& [k, m] : nodes_[n].next)
      if (k == c) return m;
    return -1;
  }

  int step(int n, unsigned char c) const {
    while (true) {
      const int m = child(n, c);
      if (m >= 0) return m;
      if (n == 0) return 0;
      n = nodes_[n].fail;
    }
  }

  std::vector<Node> nodes_;
};

}  // namespace

namespace {

// Deepest literal inside a literal whose text is searched for passwords
// (dynamic SQL that builds dynamic SQL).
constexpr int kMaxSecretNesting = 4;

// The content of the single-quoted literal s[begin, end), a doubled quote
// or a backslash-escaped one read as one quote.
std::string literalText(std::string_view s) {
  std::string out;
  if (s.size() < 2) return out;
  for (size_t i = 1; i + 1 < s.size(); ++i) {
    if ((s[i] == '\'' || s[i] == '\\') && i + 2 < s.size() && s[i + 1] == '\'') ++i;
    out.push_back(s[i]);
  }
  return out;
}

void collectSecrets(std::string_view sql, int depth, std::vector<std::string>& out) {
  if (!mayHoldSecret(sql)) return;
  for (const Span& sp : sqlSecretSpans(sql)) {
    std::string_view secret = sql.substr(sp.begin, sp.end - sp.begin);
    if (sp.quote != 0 && secret.size() >= 2) secret = secret.substr(1, secret.size() - 2);
    if (!secret.empty()) out.emplace_back(secret);
  }
  if (depth >= kMaxSecretNesting) return;
  // Statements held in literals (EXECUTE IMMEDIATE, PREPARE ... FROM): a
  // literal whose first word starts a statement that sets a password.
  SqlTokens tk(sql);
  Token t;
  while (tk.Next(t)) {
    if (t.quote != '\'') continue;
    std::string inner = literalText(tk.Text(t));
    SqlTokens words(inner);
    Token first;
    if (!words.Next(first) || !first.word) continue;
    const std::string_view w = words.Text(first);
    static constexpr std::string_view kStatements[] = {"CREATE",  "ALTER", "GRANT",   "SET",
                                                       "CONNECT", "BEGIN", "DECLARE", "CHANGE"};
    if (std::none_of(std::begin(kStatements), std::end(kStatements),
                     [&](std::string_view k) { return textutil::EqualFoldASCII(w, k); })) {
      continue;
    }
    collectSecrets(inner, depth + 1, out);
  }
}

// Whether text[begin, end) stands as a whole token: no word character of
// the text runs on into a word character at its ends ("p" is no secret in
// "supported").
bool wholeToken(std::string_view text, size_t begin, size_t end) {
  if (begin > 0 && isWordChar(text[begin - 1]) && isWordChar(text[begin])) return false;
  if (end < text.size() && isWordChar(text[end]) && isWordChar(text[end - 1])) return false;
  return true;
}

// The secrets' places in text, each a whole token, overlapping ones joined,
// then text with each place masked.
std::string maskPlaces(std::string_view text, const SecretMatcher& matcher) {
  // The places of the secrets in the original text only: a mask already
  // written is never searched again.
  std::vector<std::pair<size_t, size_t>> places;
  // The masks text already holds: a password made of "*" is no secret there.
  std::vector<std::pair<size_t, size_t>> masks;
  for (size_t at = text.find(kPasswordMask); at != std::string_view::npos;
       at = text.find(kPasswordMask, at + kPasswordMask.size())) {
    masks.emplace_back(at, at + kPasswordMask.size());
  }
  matcher.Scan(text, [&](size_t begin, size_t end) {
    if (!wholeToken(text, begin, end)) return;
    for (const auto& [b, e] : masks) {
      if (begin < e && b < end) return;
    }
    while (!places.empty() && places.back().second > begin) {
      begin = std::min(begin, places.back().first);
      places.pop_back();
    }
    places.emplace_back(begin, end);
  });
  if (places.empty()) return std::string(text);
  std::string out;
  out.reserve(text.size());
  size_t at = 0;
  for (const auto& [begin, end] : places) {
    out.append(text.substr(at, begin - at));
    out.append(kPasswordMask);
    at = end;
  }
  out.append(text.substr(at));
  return out;
}

}  // namespace

std::vector<std::string> SecretsOfSQL(std::string_view sql) {
  std::vector<std::string> out;
  collectSecrets(sql, 0, out);
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

std::string MaskSecretsOfSQL(std::string_view text, std::string_view sql) {
  std::vector<std::string> found = SecretsOfSQL(sql);
  if (found.empty()) return std::string(text);
  std::vector<std::string_view> secrets(found.begin(), found.end());
  return maskPlaces(text, SecretMatcher(secrets));
}

namespace {

// The secrets of the requests this thread serves, innermost scope last.
struct ScopeSecrets {
  std::vector<std::string> texts;  // each secret, and its form in an escaped log text
  std::unique_ptr<SecretMatcher> matcher;
};
thread_local ScopeSecrets* scopeSecrets = nullptr;

// secret as a log line's string encoding writes it.
std::string escapedForLog(std::string_view secret) {
  std::string out;
  for (char c : secret) {
    if (c == '"' || c == '\\') out.push_back('\\');
    out.push_back(c);
  }
  return out;
}

}  // namespace

SecretsScope::SecretsScope(std::string_view sql) : outer_(scopeSecrets) {
  std::vector<std::string> found = SecretsOfSQL(sql);
  if (found.empty()) return;
  auto own = std::make_unique<ScopeSecrets>();
  if (outer_ != nullptr) own->texts = static_cast<ScopeSecrets*>(outer_)->texts;
  for (const std::string& f : found) {
    own->texts.push_back(f);
    if (std::string e = escapedForLog(f); e != f) own->texts.push_back(std::move(e));
  }
  std::vector<std::string_view> words(own->texts.begin(), own->texts.end());
  own->matcher = std::make_unique<SecretMatcher>(words);
  mine_ = own.release();
  scopeSecrets = static_cast<ScopeSecrets*>(mine_);
}

SecretsScope::~SecretsScope() {
  if (mine_ == nullptr) return;
  scopeSecrets = static_cast<ScopeSecrets*>(outer_);
  delete static_cast<ScopeSecrets*>(mine_);
}

bool ScopeHoldsSecrets() { return scopeSecrets != nullptr; }

std::string MaskScopeSecrets(std::string_view text) {
  if (scopeSecrets == nullptr) return std::string(text);
  return maskPlaces(text, *scopeSecrets->matcher);
}

bool IsPasswordName(std::string_view name) {
  std::string lower(name);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower.find("password") != std::string::npos || lower.find("passwd") != std::string::npos ||
         lower == "pwd";
}

std::string CutForLog(std::string_view text, size_t total) {
  if (text.size() <= kLogQuoteLimit) return std::string(text);
  if (total == std::string_view::npos) total = text.size();
  size_t end = kLogQuoteLimit;
  // Never split a UTF-8 sequence.
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  std::string out(text.substr(0, end));
  out += "...(";
  out += std::to_string(total);
  out += " bytes in all)";
  return out;
}

std::string SQLForLog(std::string_view sql) { return CutForLog(MaskSQLPassword(sql), sql.size()); }

std::string JSONForLog(std::string_view json) {
  return CutForLog(MaskPasswordJSON(json), json.size());
}

std::string OptionsForLog(std::string_view options) {
  const size_t total = options.size();
  std::string out;
  while (true) {
    const size_t semi = options.find(';');
    std::string_view piece = options.substr(0, semi);
    const size_t eq = piece.find('=');
    std::string_view key = eq == std::string_view::npos ? piece : piece.substr(0, eq);
    if (eq != std::string_view::npos && IsPasswordName(key)) {
      out.append(piece.substr(0, eq + 1));
      out.append(kPasswordMask);
    } else {
      out.append(piece);
    }
    if (semi == std::string_view::npos) break;
    out.push_back(';');
    options.remove_prefix(semi + 1);
  }
  return CutForLog(out, total);
}

std::string SettingForLog(std::string_view name, std::string_view value) {
  if (IsPasswordName(name)) return std::string(kPasswordMask);
  return CutForLog(MaskPasswordJSON(value), value.size());
}

}  // namespace quorin::common::log
