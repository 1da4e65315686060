#include "oracle_parser/splitter.h"
#include "common/textutil/utf8.h"

#include <array>
#include <cstdint>

#include "common/rewrite/plsql.h"

namespace quorin::oracle_parser {

namespace {

using common::textutil::IsUnicodeSpace;
using common::textutil::ValidSeqLen;

// Splitter tokens; any other character is its own token (its low eight bits).
constexpr int kTokSlash = 256;
constexpr int kTokSemicolon = 257;
constexpr int kTokWord = 258;
constexpr int kTokQuoted = 259;
constexpr int kTokEnd = 260;
constexpr int kTokNone = -1;

constexpr char32_t kFullWidthSemicolon = 0xFF1B;

bool IsWordChar(char32_t c) {
  auto b = static_cast<unsigned>(c & 0xFF);
  return b >= 0x80 || (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') ||
         b == '_' || b == '$';
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

class SplitScanner {
 public:
  explicit SplitScanner(std::string_view text) : text_(text) {}

  template <class F>
  void Run(bool pureSlashIgnore, F&& onUnit) {
    while (true) {
      while (pos_ < text_.size() && IsUnicodeSpace(Peek())) Advance();
      if (pos_ >= text_.size()) break;
      size_t start = pos_;
      int type = Classify(true);
      switch (type) {
        case kSplitLineComment:
        case kSplitPrompt:
          ScanLine();
          break;
        case kSplitBlockComment:
          ScanBlockComment();
          break;
        case kSplitQuoted:
          ScanQuoted('\'');
          break;
        case kSplitDoubleQuoted:
          ScanQuoted('"');
          break;
        case kSplitQQuoted:
          ScanQQuoted();
          break;
        default:
          ScanSql();
          break;
      }
      std::string_view stmt = text_.substr(start, pos_ - start);
      if (pureSlashIgnore && type == kSplitSql && stmt == "/") continue;
      onUnit(type, stmt);
    }
  }

 private:
  // The code point at the position and its byte length. A byte that starts
  // no valid UTF-8 sequence reads as U+FFFD of length one; the text keeps it.
  char32_t Peek(size_t* len = nullptr) const { return DecodeAt(pos_, len); }
  char32_t DecodeAt(size_t i, size_t* len) const {
    auto b = static_cast<unsigned char>(text_[i]);
    char32_t c;
    size_t n;
    if (b < 0x80) {
      c = b, n = 1;
    } else if (ValidSeqLen(text_, i) == 0) {
      c = 0xFFFD, n = 1;
    } else if (b < 0xE0) {
      c = b & 0x1F, n = 2;
    } else if (b < 0xF0) {
      c = b & 0x0F, n = 3;
    } else {
      c = b & 0x07, n = 4;
    }
    for (size_t k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(text_[i + k]) & 0x3F);
    if (len) *len = n;
    return c;
  }
  // Consumes one code point and hands it to the block test.
  void Advance() {
    size_t n;
    char32_t c = Peek(&n);
    if (inUnit_ && !block_.Decided()) block_.Feed(c);
    pos_ += n;
  }
  bool At(size_t off, char c) const { return pos_ + off < text_.size() && text_[pos_ + off] == c; }

  // The unit type that starts at the position; PROMPT only at the start of a unit.
  int Classify(bool unitStart) const {
    char c = text_[pos_];
    if (c == '-' && At(1, '-')) return kSplitLineComment;
    if (c == '/' && At(1, '*')) return kSplitBlockComment;
    if (c == '\'') return kSplitQuoted;
    if (c == '"') return kSplitDoubleQuoted;
    if (unitStart && (c == 'P' || c == 'p') && (At(1, 'R') || At(1, 'r')) &&
        text_.size() - pos_ > 6) {
      static constexpr std::string_view kPrompt = "prompt";
      bool prompt = true;
      for (size_t k = 0; k < 6 && prompt; ++k) prompt = Lower(text_[pos_ + k]) == kPrompt[k];
      char seventh = text_[pos_ + 6];
      if (prompt && (seventh == ' ' || (seventh >= '\t' && seventh <= '\r'))) return kSplitPrompt;
    }
    if ((c == 'q' || c == 'Q') && At(1, '\'')) return kSplitQQuoted;
    return kSplitSql;
  }

  // Moves to byte offset to, a character boundary, feeding the block test only
  // while it is undecided.
  void JumpTo(size_t to) {
    if (inUnit_ && !block_.Decided()) {
      while (pos_ < to) Advance();
    } else {
      pos_ = to;
    }
  }

  // Through the next line feed, or to the end.
  void ScanLine() {
    size_t nl = text_.find('\n', pos_);
    JumpTo(nl == std::string_view::npos ? text_.size() : nl + 1);
  }

  // Through the first "*/" after the opening "/*" (as the SQL scanner closes it), or to the end.
  void ScanBlockComment() {
    size_t close = text_.find("*/", pos_ + 2);
    JumpTo(close == std::string_view::npos ? text_.size() : close + 2);
  }

  // Up to the closing delimiter as the SQL scanner finds it: a doubled delimiter
  // and a backslash-escaped character do not close the text.
  void ScanQuoted(char delim) {
    const char stops[] = {delim, '\\'};
    JumpTo(pos_ + 1);
    while (pos_ < text_.size()) {
      size_t k = text_.find_first_of(std::string_view(stops, 2), pos_);
      if (k == std::string_view::npos) {
        JumpTo(text_.size());
        return;
      }
      JumpTo(k + 1);
      if (text_[k] == delim) {
        if (!At(0, delim)) return;
        JumpTo(k + 2);
      } else if (pos_ < text_.size()) {
        Advance();  // the escaped character
      }
    }
  }

  // q'<d>...<close>' where close pairs the brackets; no escapes inside.
  void ScanQQuoted() {
    Advance();
    Advance();
    if (pos_ >= text_.size()) return;
    char32_t open = Peek();
    char32_t close = open == '['   ? ']'
                     : open == '{' ? '}'
                     : open == '<' ? '>'
                     : open == '(' ? ')'
                                   : open;
    Advance();
    while (pos_ < text_.size()) {
      size_t n;
      char32_t c = Peek(&n);
      if (c == close && pos_ + n < text_.size() && text_[pos_ + n] == '\'') {
        Advance();
        Advance();
        return;
      }
      Advance();
    }
  }

  void Push(int tok) {
    if (tok == kTokNone) return;
    last_[0] = last_[1];
    last_[1] = last_[2];
    last_[2] = last_[3];
    last_[3] = tok;
  }

  // One statement or PL/SQL block.
  void ScanSql() {
    size_t start = pos_;
    last_.fill(kTokNone);
    block_ = common::rewrite::PlsqlBlockMatcher();
    inUnit_ = true;
    bool isBlock = false;
    while (pos_ < text_.size()) {
      switch (Classify(false)) {
        case kSplitLineComment:
          ScanLine();
          continue;
        case kSplitBlockComment:
          ScanBlockComment();
          continue;
        case kSplitQuoted:
          ScanQuoted('\'');
          Push(kTokQuoted);
          continue;
        case kSplitDoubleQuoted:
          ScanQuoted('"');
          Push(kTokWord);
          continue;
        case kSplitQQuoted:
          ScanQQuoted();
          Push(kTokQuoted);
          continue;
        default:
          break;
      }
      char32_t c = Peek();
      if (IsWordChar(c)) {
        size_t wordStart = pos_;
        while (pos_ < text_.size()) {
          auto b = static_cast<unsigned char>(text_[pos_]);
          if (b < 0x80 && block_.Decided()) {
            if (!IsWordChar(b)) break;
            ++pos_;
          } else if (IsWordChar(Peek())) {
            Advance();
          } else {
            break;
          }
        }
        std::string_view w = text_.substr(wordStart, pos_ - wordStart);
        bool end = w.size() == 3 && Lower(w[0]) == 'e' && Lower(w[1]) == 'n' && Lower(w[2]) == 'd';
        Push(end ? kTokEnd : kTokWord);
      } else {
        Advance();
        if (c == '/') {
          Push(kTokSlash);
        } else if (c == ';' || c == kFullWidthSemicolon) {
          Push(kTokSemicolon);
        } else if (!IsUnicodeSpace(c)) {
          Push(static_cast<int>(c & 0xFF));
        }
      }
      isBlock = isBlock || block_.Matched();
      if (!isBlock) {
        if (last_[3] == kTokSemicolon) break;
        if (last_[3] == kTokSlash && pos_ - start == 1 &&
            (pos_ >= text_.size() || IsUnicodeSpace(Peek()))) {
          break;
        }
      } else if (last_[1] == kTokEnd && last_[2] == kTokSemicolon && last_[3] == kTokSlash) {
        break;
      } else if (last_[0] == kTokEnd && last_[1] == kTokWord && last_[2] == kTokSemicolon &&
                 last_[3] == kTokSlash) {
        break;
      }
    }
    inUnit_ = false;
  }

  std::string_view text_;
  size_t pos_ = 0;
  bool inUnit_ = false;
  common::rewrite::PlsqlBlockMatcher block_;
  std::array<int, 4> last_{};
};

}  // namespace

std::vector<SplitStmtUnit> SplitOracleSql(std::string_view sql, bool pureSlashIgnore) {
  std::vector<SplitStmtUnit> result;
  SplitScanner scanner(sql);
  scanner.Run(pureSlashIgnore, [&](int type, std::string_view stmt) {
    result.push_back(SplitStmtUnit{type, std::string(stmt)});
  });
  return result;
}

void ForEachOracleSqlUnit(std::string_view sql, bool pureSlashIgnore,
                          const std::function<void(int type, std::string_view stmt)>& onUnit) {
  SplitScanner scanner(sql);
  scanner.Run(pureSlashIgnore, onUnit);
}

}  // namespace quorin::oracle_parser
