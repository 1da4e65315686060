#include "oracle_parser/splitter.h"
#include "common/textutil/utf8.h"

#include <array>
#include <cstdint>
#include <string>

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
      cut_ = std::string_view::npos;
      int type = Classify(true);
      if (type == kSplitSql) type = ClassifySqlPlus();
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
          if (lineCommand_) {
            ScanCommandLine();
          } else {
            ScanSql();
          }
          break;
      }
      size_t end = cut_ == std::string_view::npos ? pos_ : cut_;
      std::string_view stmt = text_.substr(start, end - start);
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

  // The letters of the word at byte offset i, upper-cased ("" for none).
  std::string WordAt(size_t i) const {
    std::string w;
    while (i < text_.size() && w.size() < 16) {
      char c = text_[i];
      if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) break;
      w.push_back(static_cast<char>(c >= 'a' ? c - 'a' + 'A' : c));
      ++i;
    }
    return w;
  }
  static bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
  }

  // SQL*Plus commands end at their line end, with or without ";". REM lines
  // are comments; the commands the statement grammar reads (SET DEFINE,
  // SET SERVEROUTPUT, SET name = value, SPOOL) stay statements; the others
  // are command lines passed on as PROMPT lines are. SET TRANSACTION, SET
  // ROLE and SET CONSTRAINTS are SQL.
  int ClassifySqlPlus() {
    lineCommand_ = false;
    if (text_[pos_] == '@') {
      return At(1, ' ') || At(1, '\n') || pos_ + 1 >= text_.size() ? kSplitSql : kSplitPrompt;
    }
    std::string w = WordAt(pos_);
    size_t after = pos_ + w.size();
    if (w.empty() || w.size() >= 16) return kSplitSql;
    if (after < text_.size() && !IsBlank(text_[after]) && text_[after] != '\n' &&
        text_[after] != ';') {
      return kSplitSql;
    }
    if (w == "REM" || w == "REMARK") return kSplitLineComment;
    static constexpr std::string_view kCommands[] = {
        "ACCEPT", "BREAK", "BTITLE", "CLEAR", "COLUMN", "COMPUTE",  "DEFINE",   "EXIT",    "HOST",
        "PAUSE",  "PRINT", "QUIT",   "SHOW",  "TTITLE", "UNDEFINE", "VARIABLE", "WHENEVER"};
    for (std::string_view c : kCommands) {
      if (w == c) return kSplitPrompt;
    }
    if (w == "SPOOL") {
      lineCommand_ = true;
      return kSplitSql;
    }
    if (w != "SET") return kSplitSql;
    size_t i = after;
    while (i < text_.size() && IsBlank(text_[i])) ++i;
    std::string next = WordAt(i);
    if (next == "TRANSACTION" || next == "ROLE" || next == "CONSTRAINT" || next == "CONSTRAINTS") {
      return kSplitSql;
    }
    size_t nl = text_.find('\n', pos_);
    std::string_view line = text_.substr(pos_, nl == std::string_view::npos ? nl : nl - pos_);
    if (next == "DEFINE" || next == "SERVEROUTPUT" || line.find('=') != std::string_view::npos) {
      lineCommand_ = true;
      return kSplitSql;
    }
    return kSplitPrompt;
  }

  // A statement that is a one-line command: to the line end, the line feed left out.
  void ScanCommandLine() {
    size_t nl = text_.find('\n', pos_);
    size_t end = nl == std::string_view::npos ? text_.size() : nl;
    while (end > pos_ && IsBlank(text_[end - 1])) --end;
    pos_ = end;
  }

  // The offset just past the "/" when the line starting at i holds only a
  // "/" (blanks around it allowed), else npos.
  size_t SlashLineAt(size_t i) const {
    while (i < text_.size() && IsBlank(text_[i])) ++i;
    if (i >= text_.size() || text_[i] != '/') return std::string_view::npos;
    size_t slash = i + 1;
    for (i = slash; i < text_.size() && text_[i] != '\n'; ++i) {
      if (!IsBlank(text_[i])) return std::string_view::npos;
    }
    return slash;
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

  // Up to the closing delimiter as the SQL scanner finds it: a doubled
  // delimiter does not close the text; a backslash is an ordinary character.
  void ScanQuoted(char delim) {
    JumpTo(pos_ + 1);
    while (pos_ < text_.size()) {
      size_t k = text_.find(delim, pos_);
      if (k == std::string_view::npos) {
        JumpTo(text_.size());
        return;
      }
      JumpTo(k + 1);
      if (!At(0, delim)) return;
      JumpTo(k + 2);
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
      // A line holding only "/" ends the unit: a block takes the "/", a
      // statement ends before the line and the "/" is a unit of its own.
      if (pos_ > start && text_[pos_ - 1] == '\n') {
        if (size_t slash = SlashLineAt(pos_); slash != std::string_view::npos) {
          if (isBlock || block_.Matched()) {
            JumpTo(slash);
          } else {
            size_t end = pos_;
            while (end > start && (IsBlank(text_[end - 1]) || text_[end - 1] == '\n')) --end;
            cut_ = end;
          }
          break;
        }
      }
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
  // Where the unit ends when it ends before the position (white space left out).
  size_t cut_ = std::string_view::npos;
  // The unit at the position is a one-line command statement.
  bool lineCommand_ = false;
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
