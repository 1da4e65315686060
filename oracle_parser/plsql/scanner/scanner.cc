#include "oracle_parser/plsql/scanner/scanner.h"

#include <cstring>

#include "common/textutil/utf8.h"
#include "oracle_parser/plsql/parser/lexbase/encode.h"
#include "oracle_parser/plsql/parser/lexbase/keywords.h"

namespace quorin::oracle_parser::plsql::scanner {

namespace lb = parser::lexbase;

namespace {

bool isSpace(int c) { return c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ' '; }
bool isDigit(int c) { return c >= '0' && c <= '9'; }
bool isHex(int c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool isIdentStart(int c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c >= 128;
}
bool isIdentCont(int c) { return isIdentStart(c) || isDigit(c) || c == '$'; }
bool isTagByte(int c) { return isIdentStart(c) || isDigit(c); }
int hexVal(int c) {
  if (isDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return c - 'A' + 10;
}

bool validUtf8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    size_t n = common::textutil::ValidSeqLen(s, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

void appendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// Largest exponent magnitude a float literal may carry.
constexpr int64_t kMaxExponent = 2147483647;

}  // namespace

void Scanner::Init(std::string_view in, common::Arena* arena) {
  in_ = in;
  pos_ = 0;
  arena_ = arena;
  // With an arena each kept text is cut from it as it comes; without one,
  // from one buffer of the input's size.
  preallocLen_ = arena_ != nullptr ? 0 : in.size();
  preallocUsed_ = 0;
  ownPrealloc_.reset();
  bytesPrealloc_ = nullptr;
  if (preallocLen_ != 0) {
    ownPrealloc_ = std::make_unique<char[]>(preallocLen_);
    bytesPrealloc_ = ownPrealloc_.get();
  }
  spill_.clear();
}

void Scanner::Cleanup() {
  ownPrealloc_.reset();
  bytesPrealloc_ = nullptr;
  arena_ = nullptr;
  preallocLen_ = preallocUsed_ = 0;
  spill_.clear();
}

char* Scanner::allocBytes(size_t n) {
  if (n <= preallocLen_ - preallocUsed_) {
    char* p = bytesPrealloc_ + preallocUsed_;
    preallocUsed_ += n;
    return p;
  }
  if (arena_ != nullptr) return static_cast<char*>(arena_->Allocate(n, 1));
  spill_.emplace_back(n, '\0');
  return spill_.back().data();
}

std::string_view Scanner::keep(std::string_view s) {
  if (s.empty()) return {};
  char* p = allocBytes(s.size());
  std::memcpy(p, s.data(), s.size());
  return {p, s.size()};
}

void PLpgSQLScanner::fail(ScanToken& tok, size_t at, std::string_view msg) {
  tok.id = lb::ERROR;
  tok.pos = static_cast<int32_t>(at);
  tok.str = msg;
  tok.lexErr = true;
}

void PLpgSQLScanner::scanSetup(ScanToken& tok) {
  tok.id = 0;
  tok.pos = static_cast<int32_t>(pos_);
  tok.str = "EOF";
  tok.lexErr = false;
}

void PLpgSQLScanner::Scan(ScanToken& tok) {
  scanSetup(tok);
  for (;;) {
    int c = peek();
    if (isSpace(c)) {
      ++pos_;
    } else if (c == '-' && peekN(1) == '-') {
      size_t nl = in_.find('\n', pos_ + 2);
      pos_ = nl == std::string_view::npos ? in_.size() : nl + 1;
    } else if (c == '/' && peekN(1) == '*') {
      size_t end = in_.find("*/", pos_ + 2);
      if (end == std::string_view::npos) {
        fail(tok, pos_, "unterminated comment");
        pos_ = in_.size();
        return;
      }
      pos_ = end + 2;
    } else {
      break;
    }
  }
  tok.pos = static_cast<int32_t>(pos_);
  if (pos_ >= in_.size()) return;

  size_t start = pos_;
  int c = next();
  tok.id = c;
  tok.str = in_.substr(start, 1);
  switch (c) {
    case 0:
      fail(tok, start, "unexpected NUL byte");
      return;
    case '!':
      if (peek() == '=') {
        ++pos_;
        tok.id = lb::NOT_EQUALS;
      }
      return;
    case '"':
      scanString(tok, '"', false, true);
      if (!tok.lexErr) {
        tok.id = lb::IDENT;
        std::string norm = lb::NormalizeString(tok.str);
        if (norm != tok.str) tok.str = keep(norm);
      }
      return;
    case '$':
      scanDollar(tok);
      return;
    case '\'':
      scanString(tok, '\'', false, true);
      if (!tok.lexErr) tok.id = lb::SCONST;
      return;
    case '.':
      if (peek() == '.') {
        ++pos_;
        tok.id = lb::DOT_DOT;
      } else if (isDigit(peek())) {
        scanNumber(tok, start);
      }
      return;
    case ':':
      if (peek() == ':') {
        ++pos_;
        tok.id = lb::TYPECAST;
      } else if (peek() == '=') {
        ++pos_;
        tok.id = lb::COLON_EQUALS;
      }
      return;
    case '<':
      if (peek() == '<') {
        ++pos_;
        tok.id = lb::LESS_LESS;
      } else if (peek() == '=') {
        ++pos_;
        tok.id = lb::LESS_EQUALS;
      }
      return;
    case '>':
      if (peek() == '>') {
        ++pos_;
        tok.id = lb::GREATER_GREATER;
      } else if (peek() == '=') {
        ++pos_;
        tok.id = lb::GREATER_EQUALS;
      }
      return;
    case 'b':
      if (peek() == '\'') {
        ++pos_;
        scanString(tok, '\'', true, false);
        if (!tok.lexErr) tok.id = lb::BCONST;
        return;
      }
      break;
    case 'E':
    case 'e':
      if (peek() == '\'') {
        ++pos_;
        scanString(tok, '\'', true, true);
        if (!tok.lexErr) tok.id = lb::SCONST;
        return;
      }
      break;
    default:
      break;
  }
  if (isDigit(c)) {
    scanNumber(tok, start);
  } else if (isIdentStart(c)) {
    scanIdent(tok, start);
  }
}

// Decodes the escape whose letter or first octal digit is at pos_ into
// scratch_; false when it is malformed.
bool PLpgSQLScanner::decodeEscape(int esc) {
  auto hexRun = [&](size_t n, uint32_t& v) {
    v = 0;
    for (size_t i = 0; i < n; ++i) {
      int h = peekN(i);
      if (!isHex(h)) return false;
      v = v * 16 + static_cast<uint32_t>(hexVal(h));
    }
    pos_ += n;
    return true;
  };
  switch (esc) {
    case 'a':
      scratch_.push_back('\a');
      ++pos_;
      return true;
    case 'b':
      scratch_.push_back('\b');
      ++pos_;
      return true;
    case 'f':
      scratch_.push_back('\f');
      ++pos_;
      return true;
    case 'n':
      scratch_.push_back('\n');
      ++pos_;
      return true;
    case 'r':
      scratch_.push_back('\r');
      ++pos_;
      return true;
    case 't':
      scratch_.push_back('\t');
      ++pos_;
      return true;
    case 'v':
      scratch_.push_back('\v');
      ++pos_;
      return true;
    case '\\':
      scratch_.push_back('\\');
      ++pos_;
      return true;
    case 'X':
      if (pos_ + 2 >= in_.size()) {
        // Too short for an escape: the X stays as it is.
        scratch_.push_back('X');
        ++pos_;
        return true;
      }
      [[fallthrough]];
    case 'x': {
      ++pos_;
      uint32_t v;
      if (!hexRun(2, v)) return false;
      scratch_.push_back(static_cast<char>(v));
      return true;
    }
    case 'u':
    case 'U': {
      ++pos_;
      uint32_t v;
      if (!hexRun(esc == 'u' ? 4 : 8, v)) return false;
      if (v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return false;
      if (v < 0x80) {
        scratch_.push_back(static_cast<char>(v));
      } else {
        appendUtf8(scratch_, v);
      }
      return true;
    }
    default: {
      uint32_t v = 0;
      for (size_t i = 0; i < 3; ++i) {
        int d = peekN(i);
        if (d < '0' || d > '7') return false;
        v = v * 8 + static_cast<uint32_t>(d - '0');
      }
      if (v > 255) return false;
      pos_ += 3;
      scratch_.push_back(static_cast<char>(v));
      return true;
    }
  }
}

void PLpgSQLScanner::scanString(ScanToken& tok, char q, bool escapes, bool needUtf8) {
  size_t start = static_cast<size_t>(tok.pos);
  scratch_.clear();
  for (;;) {
    size_t run = pos_;
    while (pos_ < in_.size() && in_[pos_] != q && !(escapes && in_[pos_] == '\\')) ++pos_;
    scratch_.append(in_.substr(run, pos_ - run));
    if (pos_ >= in_.size()) {
      fail(tok, start, "unterminated string");
      return;
    }
    if (in_[pos_] == q) {
      ++pos_;
      if (peek() == q) {
        scratch_.push_back(q);
        ++pos_;
        continue;
      }
      bool newline = false;
      while (isSpace(peek())) {
        if (peek() == '\n') newline = true;
        ++pos_;
      }
      if (q == '\'' && newline && peek() == '\'') {
        ++pos_;
        continue;
      }
      break;
    }
    // A backslash with escapes on.
    ++pos_;
    int esc = peek();
    if (esc == -1) {
      fail(tok, start, "unterminated string");
      return;
    }
    if (esc == q) {
      scratch_.push_back(q);
      ++pos_;
    } else if (esc != 0 && std::strchr("abfnrtv\\xXuU01234567", esc) != nullptr) {
      if (!decodeEscape(esc)) {
        fail(tok, start, "invalid syntax");
        return;
      }
    } else {
      scratch_.push_back(static_cast<char>(esc));
      ++pos_;
    }
  }
  if (needUtf8 && !validUtf8(scratch_)) {
    fail(tok, start, "invalid UTF-8 byte sequence");
    return;
  }
  tok.str = keep(scratch_);
}

void PLpgSQLScanner::scanDollar(ScanToken& tok) {
  size_t start = static_cast<size_t>(tok.pos);
  size_t p = pos_;
  while (p < in_.size() && isTagByte(static_cast<unsigned char>(in_[p]))) ++p;
  if (p >= in_.size() || in_[p] != '$') return;  // the single character $
  std::string_view tag = in_.substr(start, p + 1 - start);
  size_t body = p + 1;
  size_t end = in_.find(tag, body);
  if (end == std::string_view::npos) {
    fail(tok, start, "unterminated string");
    pos_ = in_.size();
    return;
  }
  pos_ = end + tag.size();
  std::string_view text = in_.substr(body, end - body);
  if (!validUtf8(text)) {
    fail(tok, start, "invalid UTF-8 byte sequence");
    return;
  }
  tok.id = lb::SCONST;
  tok.str = text;
}

void PLpgSQLScanner::scanNumber(ScanToken& tok, size_t start) {
  auto hexError = [&] { fail(tok, start, "invalid hexadecimal numeric literal"); };
  if (in_[start] == '0' && (peek() == 'x' || peek() == 'X')) {
    ++pos_;
    size_t digits = pos_;
    while (isHex(peek())) ++pos_;
    if (pos_ == digits) {
      hexError();
      return;
    }
    tok.id = lb::ICONST;
    tok.str = in_.substr(start, pos_ - start);
    return;
  }
  bool point = in_[start] == '.';
  bool exponent = false;
  int64_t expVal = 0;
  for (;;) {
    while (isDigit(peek())) ++pos_;
    int c = peek();
    if (c == 'x' || c == 'X') {
      hexError();
      return;
    }
    if (c == '.' && !point && !exponent) {
      if (peekN(1) == '.') break;
      point = true;
      ++pos_;
      continue;
    }
    if ((c == 'e' || c == 'E') && !exponent) {
      exponent = true;
      ++pos_;
      if (peek() == '+' || peek() == '-') ++pos_;
      if (!isDigit(peek())) {
        fail(tok, start, "invalid floating point literal");
        return;
      }
      while (isDigit(peek())) {
        if (expVal <= kMaxExponent) expVal = expVal * 10 + (peek() - '0');
        ++pos_;
      }
      continue;
    }
    break;
  }
  std::string_view text = in_.substr(start, pos_ - start);
  if (point || exponent) {
    if (expVal > kMaxExponent) {
      std::string msg = "could not make constant float from literal \"";
      msg.append(text);
      msg.push_back('"');
      fail(tok, start, keep(msg));
      return;
    }
    tok.id = lb::FCONST;
    tok.str = text;
    return;
  }
  while (text.size() > 1 && text.front() == '0') text.remove_prefix(1);
  tok.id = lb::ICONST;
  tok.str = text;
}

void PLpgSQLScanner::scanIdent(ScanToken& tok, size_t start) {
  auto first = static_cast<unsigned char>(in_[start]);
  bool upper = first >= 'A' && first <= 'Z', high = first >= 128;
  for (;;) {
    int c = peek();
    if (c == -1 || !isIdentCont(c)) break;
    if (c >= 'A' && c <= 'Z') upper = true;
    if (c >= 128) high = true;
    ++pos_;
  }
  std::string_view word = in_.substr(start, pos_ - start);
  if (high) {
    word = keep(lb::NormalizeName(word));
  } else if (upper) {
    char* p = allocBytes(word.size());
    for (size_t i = 0; i < word.size(); ++i) {
      char ch = word[i];
      p[i] = (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch - 'A' + 'a') : ch;
    }
    word = {p, word.size()};
  }
  tok.str = word;
  tok.id = lb::GetKeywordID(word);
}

}  // namespace quorin::oracle_parser::plsql::scanner
