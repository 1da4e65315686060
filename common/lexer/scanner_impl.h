// Member definitions of the scanner core (scanner.h); a dialect's scanner.cc
// includes this file and instantiates Scanner<D> for its table once.
#pragma once

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>

#include "common/ast/hooks.h"
#include "common/charset/charset.h"
#include "common/errors/errors.h"
#include "common/lexer/keyword_table.h"
#include "common/lexer/scanner.h"
#include "common/lexer/text.h"
#include "common/terror/terror.h"
#include "common/textutil/utf8.h"
#include "common/types/etc.h"

namespace quorin::common::lexer {

using valueop::Value;

namespace detail {

// Whether only blanks stand between the start of offset's line and offset.
inline bool firstOnLine(std::string_view s, int offset) {
  // Walks back from the '#' to the previous newline or to the start of the text, which counts as a
  // line start too. For "  # x" it passes two blanks and gives true; for "a # x" it meets the 'a'
  // and gives false.
  for (; offset > 0; --offset) {
    const char c = s[offset - 1];
    if (c == '\n') return true;
    if (c != ' ' && c != '\t' && c != '\r' && c != '\v' && c != '\f') return false;
  }
  return true;
}

}  // namespace detail

// Leaves arena_ null, so reset has to run before a text is scanned: a name or string that needs
// copying is written to the arena.
template <class D>
Scanner<D>::Scanner()
    : words_(&D::Words()),
      client_(charset::FindEncoding("utf8mb4")),
      connection_(charset::FindEncoding("utf8mb4")) {
  buf_.reserve(256);
}

// Keeps views of text and a pointer to arena, so both must outlive the tokens handed out. Offsets
// are int, so the text has to be shorter than 2^31 bytes. The capacities of buf_ and the error
// lists are kept, which makes reuse cheap.
template <class D>
void Scanner<D>::reset(std::string_view text, Arena* arena) {
  client_ = &charset::EncodingUTF8Impl;
  connection_ = client_;
  s_ = text;
  len_ = static_cast<int>(text.size());
  p_ = Pos{};
  arena_ = arena;
  buf_.clear();
  errs_.clear();
  warns_.clear();
  stmtStartPos_ = 0;
  inBangComment_ = false;
  inVersionedComment_ = false;
  // A reused scanner scans as a new one.
  lastScanOffset_ = 0;
  lastKeyword_ = 0;
  lastKeyword2_ = 0;
  lastKeyword3_ = 0;
  lastHintPos_ = Pos{};
  identifierDot_ = false;
  parenDepth_ = 0;
  stopped_ = false;
  // The option is copied once here, so that a call of EnableQQuote in the middle of a parse cannot
  // change how the rest of the text is cut.
  qQuote_ = D::kQQuote && qQuoteOption_;
}

// Gives false for an ASCII byte and for a sequence the encoding does not accept; the reader has
// then not moved and the caller handles the single byte itself. Callers that look for a delimiter
// try this first, so that the later bytes of a character are not tested as delimiters.
template <class D>
bool Scanner<D>::skipRune() {
  if (peek() < 0x80) return false;
  int n = client_->MbLen(s_.substr(p_.Offset));
  if (n <= 0) return false;
  // A character cut off by the end of the text may announce more bytes than are left, so the step
  // is limited to what remains.
  incN(std::min(n, len_ - p_.Offset));
  return true;
}

// ---- raw tokens ----

template <class D>
typename Scanner<D>::Raw Scanner<D>::scan() {
  for (;;) {
    skipBlanks();
    Pos start = p_;
    // peek gives 0 both at the end and for a NUL byte in the text, so the end has to be tested by
    // offset. The same holds for the atEnd tests beside peek in the functions below.
    if (atEnd()) {
      endOfText();
      return {0, start, {}};
    }
    int c = peek();
    if (c >= 0x80) return scanIdentifier(start);
    bool again = false;
    Raw r;
    switch (c) {
      case '/':
        r = startWithSlash(start, again);
        break;
      case '-':
        r = startWithDash(start, again);
        break;
      case '#':
        // Elsewhere on its line a '#' is no token: the grammar stops there.
        if constexpr (D::kHashCommentOnlyFirstOnLine) {
          if (!detail::firstOnLine(s_, start.Offset)) return {D::T::invalid, start, {}};
        }
        skipLine();
        continue;
      case '*':
        inc();
        if (inBangComment_ && peek() == '/') {
          inc();
          inBangComment_ = false;
          inVersionedComment_ = false;
          continue;
        }
        identifierDot_ = false;
        return {'*', start, data(start)};
      case '@':
        return startWithAt(start);
      case ':':
        return startWithColon(start);
      case 'X':
      case 'x':
        return startWithXxBb(start, D::T::hexLit);
      case 'B':
      case 'b':
        return startWithXxBb(start, D::T::bitLit);
      case 'N':
      case 'n':
        return startWithNn(start);
      case 'Q':
      case 'q':
        if (qQuote_ && peekAt(1) == '\'') {
          // Steps over the q first, so the token's position is that of the quote and not of the q.
          inc();
          return scanQString(p_);
        }
        return scanIdentifier(start);
      case '.':
        return startWithDot(start);
      case '`':
        return scanQuotedIdent(start);
      case '\'':
        return scanString(start, '\'', D::T::stringLit);
      case '"':
        return scanString(start, '"', D::T::doubleQuotesStringLit);
      case '?':
        inc();
        return {D::T::paramMarker, start, data(start)};
      case '=':
        inc();
        return {D::T::eq, start, data(start)};
      case '|':
        return op(start, {{'|', D::T::pipes}});
      case '&':
        return op(start, {{'&', D::T::andand}, {'^', D::T::andnot}});
      case '>':
        return op(start, {{'=', D::T::ge}, {'>', D::T::rsh}});
      case '<':
        if constexpr (D::kNullSafeEqual) {
          // The three-byte operator has to be tried before op, which would take "<=" and leave ">"
          // as a token of its own.
          if (peekAt(1) == '=' && peekAt(2) == '>' && p_.Offset + 2 < len_) {
            incN(3);
            return {D::T::nulleq, start, data(start)};
          }
        }
        return op(start, {{'=', D::T::le}, {'>', D::T::neqSynonym}, {'<', D::T::lsh}});
      case '!':
        return op(start, {{'=', D::T::neq}});
      case '\\':
        return op(start, {{'N', D::T::null}});
      case '+':
      case '(':
      case ')':
      case '[':
      case ']':
      case ';':
      case ',':
      case '%':
      case '^':
      case '~':
      case '{':
      case '}':
        inc();
        return {c, start, data(start)};
      default:
        // The letters with a case of their own above (x, b, n, q) fall back to scanIdentifier
        // themselves when no quote follows them.
        if (c == '_' || c == '$' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
          return scanIdentifier(start);
        }
        if (isDigit(c)) return startWithNumber(start);
        // A byte without a rule: nothing consumed.
        return {D::T::invalid, start, {}};
    }
    if (!again) return r;
  }
}

// With no matching second byte, the first byte's own value is the token code: "|x" gives '|' and
// leaves x unread, while "||" gives pipes.
template <class D>
typename Scanner<D>::Raw Scanner<D>::op(Pos start,
                                        std::initializer_list<std::pair<char, int>> seconds) {
  int first = peek();
  inc();
  for (auto [second, tok] : seconds) {
    if (peek() == second && !atEnd()) {
      inc();
      return {tok, start, data(start)};
    }
  }
  return {first, start, data(start)};
}

template <class D>
std::string_view Scanner<D>::joinWords(std::string_view a, std::string_view b) {
  std::size_t n = a.size() + 1 + b.size();
  char* out = static_cast<char*>(arena_->Allocate(n, 1));
  std::memcpy(out, a.data(), a.size());
  out[a.size()] = ' ';
  std::memcpy(out + a.size() + 1, b.data(), b.size());
  return {out, n};
}

// Rejects the empty name, a leading digit or '#', a byte outside the name class and a word with a
// keyword entry. Built-in and window-function names without a keyword entry pass, since just the
// keyword field is checked.
template <class D>
bool Scanner<D>::isPlainName(std::string_view s) {
  if (s.empty() || isDigit(static_cast<unsigned char>(s.front())) || s.front() == '#') return false;
  for (char c : s) {
    if (!isNameChar(static_cast<unsigned char>(c))) return false;
  }
  return D::Words().Find(s).keyword == 0;
}

template <class D>
inline typename Scanner<D>::Raw Scanner<D>::scanIdentifier(Pos start) {
  // No newline in a name: the column moves with the offset.
  int off = nameEnd(p_.Offset);
  p_.Col += off - p_.Offset;
  p_.Offset = off;
  return {D::T::identifier, start, data(start)};
}

// Returns a code of its own instead of identifier, so finishToken skips the introducer and keyword
// lookups: `select` stays a name. The text is a view of the source unless a doubled backquote
// occurred; then the unescaped copy gathered in buf_ moves to the arena.
template <class D>
typename Scanner<D>::Raw Scanner<D>::scanQuotedIdent(Pos start) {
  inc();
  buf_.clear();
  Pos content = p_;
  bool copied = false;
  while (!atEnd()) {
    Pos before = p_;
    if (skipRune()) {
      buf_.append(data(before));
      continue;
    }
    int c = peek();
    inc();
    if (c == '`') {
      if (peek() == '`' && !atEnd()) {
        inc();
        buf_.push_back('`');
        copied = true;
        continue;
      }
      std::string_view text = copied ? arena_->CopyText(buf_)
                                     : s_.substr(content.Offset, before.Offset - content.Offset);
      return {QuotedIdentCode(), start, text};
    }
    buf_.push_back(static_cast<char>(c));
  }
  return {D::T::invalid, start, {}};
}

// What may follow '@' or ':'. At the end it gives code 0. A byte that starts none of the forms is
// returned as its own code with an empty text and is not consumed, so callers can test for a
// second '@' or ':' and step over it themselves.
template <class D>
typename Scanner<D>::Raw Scanner<D>::scanIdentifierOrString(Pos start) {
  int c = peek();
  if (atEnd()) return {0, start, {}};
  if (c == '"') return scanString(start, '"', D::T::doubleQuotesStringLit);
  if (c == '\'') return scanString(start, '\'', D::T::stringLit);
  if (c == '`') return scanQuotedIdent(start);
  if (isUserVarChar(c)) {
    incAsLongAs(isUserVarChar);
    return {D::T::identifier, start, data(start)};
  }
  return {c, start, {}};
}

// Reads up to the closing delimiter and gives the unescaped text. For 'it''s' the run "it" is
// passed, the doubled quote makes startCopy put "it" into buf_, one quote is added, then "s", and
// the result it's goes to the arena. A string without escapes stays a view of the source. A string
// left open is invalid.
template <class D>
typename Scanner<D>::Raw Scanner<D>::scanString(Pos start, char delim, int tok) {
  inc();
  buf_.clear();
  Pos content = p_;
  // Until an escape, the text is the source's and buf_ is not filled.
  bool copied = false;
  auto startCopy = [&](const Pos& before) {
    if (!copied) buf_.assign(s_.substr(content.Offset, before.Offset - content.Offset));
    copied = true;
  };
  while (!atEnd()) {
    // A run of bytes that are text and nothing else: below 0x80, no newline,
    // no delimiter, no backslash.
    int off = p_.Offset;
    // A backslash ends the run even under NO_BACKSLASH_ESCAPES; the mode is looked at further
    // down, where the backslash is then kept as plain text.
    while (off < len_) {
      unsigned char b = static_cast<unsigned char>(s_[off]);
      if (b >= 0x80 || b == '\n' || b == delim || (D::kBackslashEscapes && b == '\\')) break;
      off++;
    }
    if (copied) buf_.append(s_.data() + p_.Offset, off - p_.Offset);
    p_.Col += off - p_.Offset;
    p_.Offset = off;
    if (atEnd()) break;
    Pos before = p_;
    if (skipRune()) {
      if (copied) buf_.append(data(before));
      continue;
    }
    int c = peek();
    inc();
    if (c == delim) {
      // A delimiter followed by the same delimiter is one character of the text; this has to be
      // checked before the string is taken as closed.
      if (peek() == delim && !atEnd()) {
        inc();
        startCopy(before);
        buf_.push_back(delim);
        continue;
      }
      std::string_view text = copied ? arena_->CopyText(buf_)
                                     : s_.substr(content.Offset, before.Offset - content.Offset);
      return {tok, start, text};
    }
    // The byte after the backslash is consumed together with it, so an escaped quote cannot close
    // the string. A backslash as the last byte of the text leaves the string open and therefore
    // invalid.
    if (D::kBackslashEscapes && c == '\\' && !sqlMode_.HasNoBackslashEscapesMode()) {
      if (atEnd()) break;
      startCopy(before);
      int e = peek();
      inc();
      switch (e) {
        // Stored as a real zero byte, so the text must be handled by its length and not as a C
        // string.
        case '0':
          buf_.push_back('\0');
          break;
        case 'Z':
          buf_.push_back('\x1A');
          break;
        case 'b':
          buf_.push_back('\b');
          break;
        case 'n':
          buf_.push_back('\n');
          break;
        case 'r':
          buf_.push_back('\r');
          break;
        case 't':
          buf_.push_back('\t');
          break;
        case '%':
        case '_':
          // Kept with the backslash for LIKE patterns.
          buf_.push_back('\\');
          buf_.push_back(static_cast<char>(e));
          break;
        default:
          // An escape without a meaning of its own drops the backslash: \q gives q, and escaped
          // quotes and backslashes give themselves.
          buf_.push_back(static_cast<char>(e));
      }
      continue;
    }
    if (copied) buf_.push_back(static_cast<char>(c));
  }
  return {D::T::invalid, start, {}};
}

// start is the quote after the q. The next byte picks the closing one: an opening bracket is
// closed by its partner, another byte by itself. The string ends only where the closing byte
// stands directly before a quote, so q'[it's]' gives it's without escapes, and the text can stay a
// view of the source.
template <class D>
typename Scanner<D>::Raw Scanner<D>::scanQString(Pos start) {
  inc();  // the quote
  if (atEnd()) return {D::T::invalid, start, {}};
  int open = peek();
  inc();
  int close = open == '[' ? ']' : open == '{' ? '}' : open == '<' ? '>' : open == '(' ? ')' : open;
  Pos content = p_;
  while (!atEnd()) {
    if (skipRune()) continue;
    if (peek() == close && peekAt(1) == '\'' && p_.Offset + 1 < len_) {
      std::string_view text = s_.substr(content.Offset, p_.Offset - content.Offset);
      incN(2);
      return {D::T::stringLit, start, text};
    }
    inc();
  }
  return {D::T::invalid, start, {}};
}

// N'abc' becomes two tokens: the introducer with the text "utf8" here, then the string, whose
// quote is left unread. A longer word such as name, or a lone n without a quote, is a plain
// identifier.
template <class D>
typename Scanner<D>::Raw Scanner<D>::startWithNn(Pos start) {
  Raw r = scanIdentifier(start);
  if (r.lit.size() == 1 && peek() == '\'' && !atEnd()) return {D::T::underscoreCS, start, "utf8"};
  return r;
}

// The literal's text keeps its prefix and quotes, as in x'1F', and is decoded later by toHex or
// toBit. A digit of the wrong kind, as in x'1G' or b'12', or a missing closing quote makes the
// token invalid.
template <class D>
typename Scanner<D>::Raw Scanner<D>::startWithXxBb(Pos start, int tok) {
  if (peekAt(1) != '\'' || p_.Offset + 1 >= len_) return scanIdentifier(start);
  incN(2);
  if (tok == D::T::hexLit) {
    incAsLongAs(isHexDigit);
  } else {
    incAsLongAs([](int c) { return c == '0' || c == '1'; });
  }
  if (peek() == '\'' && !atEnd()) {
    inc();
    return {tok, start, data(start)};
  }
  return {D::T::invalid, start, {}};
}

// Starts as an integer and changes its mind as bytes arrive: a dot or exponent hands over to
// scanFloat, a base prefix gives a hex or bit literal, and name characters after the digits turn
// the whole into an identifier, as in 1abc.
template <class D>
typename Scanner<D>::Raw Scanner<D>::startWithNumber(Pos start) {
  // Directly after "name." digits belong to a name: in t.1a the flag was set when t was read, so
  // 1a is one identifier and not a number.
  if (identifierDot_) return scanIdentifier(start);
  int tok = D::T::intLit;
  int first = peek();
  inc();
  if (first == '0') {
    int c = atEnd() ? 0 : peek();
    if (c == '.') return scanFloat(start);
    if (c >= '0' && c <= '7') {
      incAsLongAs([](int d) { return d >= '0' && d <= '7'; });
    } else if (c == 'B') {
      incAsLongAs(isIdentChar);
      return {D::T::identifier, start, data(start)};
    } else if (c == 'x' || c == 'X' || c == 'b') {
      inc();
      int from = p_.Offset;
      if (c == 'b') {
        incAsLongAs([](int d) { return d == '0' || d == '1'; });
      } else {
        incAsLongAs(isHexDigit);
      }
      // No digit after the prefix ("0x") or a decimal digit that does not fit the base ("0b12")
      // makes the whole word an identifier, so it is not split into two tokens.
      if (p_.Offset == from || (!atEnd() && isDigit(peek()))) {
        incAsLongAs(isIdentChar);
        return {D::T::identifier, start, data(start)};
      }
      tok = c == 'b' ? D::T::bitLit : D::T::hexLit;
    }
  }
  incAsLongAs(isDigit);
  int c = atEnd() ? 0 : peek();
  if (c == '.' || c == 'e' || c == 'E') return scanFloat(start);
  if (tok == D::T::intLit && binarySuffix()) return {D::kBinaryNumLit, start, data(start)};
  if (c != 0 && isIdentChar(c)) {
    incAsLongAs(isIdentChar);
    return {D::T::identifier, start, data(start)};
  }
  return {tok, start, data(start)};
}

// Starts over from start, so callers may have read part of the number already. Without an exponent
// the result is decLit, an exact decimal; with one it is floatLit. 1.5 is therefore a decimal and
// 1.5e0 a double.
template <class D>
typename Scanner<D>::Raw Scanner<D>::scanFloat(Pos start) {
  p_ = start;
  incAsLongAs(isDigit);
  if (peek() == '.' && !atEnd()) {
    inc();
    incAsLongAs(isDigit);
  }
  if ((peek() == 'e' || peek() == 'E') && !atEnd()) {
    inc();
    if ((peek() == '-' || peek() == '+') && !atEnd()) inc();
    if (!atEnd() && isDigit(peek())) {
      incAsLongAs(isDigit);
      if (binarySuffix()) return {D::kBinaryNumLit, start, data(start)};
      return {D::T::floatLit, start, data(start)};
    }
    // An exponent mark without digits is no exponent. The reader goes back and takes name
    // characters only, so "1e+x" gives the identifier 1e and leaves the plus sign for the next
    // token.
    p_ = start;
    incAsLongAs(isIdentChar);
    return {D::T::identifier, start, data(start)};
  }
  if (binarySuffix()) return {D::kBinaryNumLit, start, data(start)};
  return {D::T::decLit, start, data(start)};
}

template <class D>
bool Scanner<D>::binarySuffix() {
  if constexpr (!D::kBinarySuffix) return false;
  int c = atEnd() ? 0 : peek();
  if (c != 'f' && c != 'F' && c != 'd' && c != 'D') return false;
  // The letter is a suffix only when no name byte follows: 2d is a binary number, but in 2day the
  // d belongs to the word and nothing is consumed.
  if (p_.Offset + 1 < len_ && isNameChar(static_cast<unsigned char>(s_[p_.Offset + 1]))) {
    return false;
  }
  inc();
  return true;
}

template <class D>
typename Scanner<D>::Raw Scanner<D>::startWithDot(Pos start) {
  if constexpr (D::kDotDot) {
    if (peekAt(1) == '.' && p_.Offset + 1 < len_) {
      incN(2);
      return {D::T::dotDot, start, {}};
    }
  }
  inc();
  // After a name the dot is a separator even before a digit, so t.5 is not read as t and the
  // number .5.
  if (!identifierDot_ && !atEnd() && isDigit(peek())) {
    Raw r = scanFloat(start);
    // An exponent without digits comes back from scanFloat as an identifier, but no name starts
    // with a dot.
    if (r.tok == D::T::identifier) r.tok = D::T::invalid;
    return r;
  }
  return {'.', start, data(start)};
}

template <class D>
void Scanner<D>::skipLine() {
  while (!atEnd() && peek() != '\n') inc();
}

template <class D>
typename Scanner<D>::Raw Scanner<D>::startWithDash(Pos start, bool& again) {
  inc();
  if (peek() == '-' && !atEnd()) {
    // Where a blank must follow, "a--1" is a minus before a negative number.
    bool comment = true;
    if constexpr (D::kDashCommentNeedsBlank) {
      // The reader is on the second minus, so this is the byte after "--". At the end of the text
      // it reads as 0, which is why the end is tested separately below.
      int after = peekAt(1);
      bool blank = D::kDashCommentAfterControl ? after <= ' ' || after == 0x7F
                                               : (kBytes[after] & kByteSpace) != 0;
      comment = p_.Offset + 1 >= len_ || blank;
    }
    if (comment) {
      skipLine();
      again = true;
      return {};
    }
  }
  if (peek() == '>' && !atEnd()) {
    inc();
    if (peek() == '>' && !atEnd()) {
      inc();
      return {D::T::juss, start, {}};
    }
    return {D::T::jss, start, {}};
  }
  return {'-', start, data(start)};
}

template <class D>
quorin::Error Scanner<D>::commentError(const Pos& start) {
  std::string text = QuotableText(CutUTF8(data(start), 80));
  if constexpr (D::kCommentLineFirst) return errors::Errorf(D::kCommentFormat, p_.Line, text);
  return errors::Errorf(D::kCommentFormat, text, p_.Line);
}

// Called with the reader on the "(" and leaves reader, comment flags and diagnostics as they were.
// INTERVAL(5, 1, 10) has a comma at depth 1 and is a call; INTERVAL(f(a, b)) DAY has its comma at
// depth 2 and is a value; INTERVAL(a, b) DAY is a value because a time unit follows.
template <class D>
bool Scanner<D>::isIntervalCall() {
  // The look-ahead stops after this many bytes (nested calls would make it
  // quadratic); a longer call is taken for an interval value.
  constexpr int kLookAheadBytes = 1 << 16;
  Mark saved = mark();
  std::size_t errs = errs_.size();
  std::size_t warns = warns_.size();
  int depth = 0;
  bool comma = false;
  bool call = false;
  for (;;) {
    Raw t = scan();
    // An invalid byte is not consumed by scan, so without this exit the loop would meet it again
    // and again.
    if (t.tok == 0 || t.tok == D::T::invalid || p_.Offset - saved.p.Offset > kLookAheadBytes) break;
    if (t.tok == '(') {
      depth++;
    } else if (t.tok == ',' && depth == 1) {
      comma = true;
    } else if (t.tok == ')' && --depth == 0) {
      if constexpr (D::kIntervalValueInParens) {
        call = comma && !D::IsTimeUnitToken(peekToken().tok);
      }
      break;
    }
  }
  // Errors and warnings found while looking ahead are dropped, because the same text is scanned
  // again after the rewind and would report them twice.
  errs_.resize(errs);
  warns_.resize(warns);
  rewind(saved);
  return call;
}

// Clears the flags before recording the error, so that reading the end token again does not report
// the same comment a second time.
template <class D>
void Scanner<D>::endOfText() {
  if (!inVersionedComment_) return;
  inVersionedComment_ = false;
  inBangComment_ = false;
  AppendError(commentError(bangStart_));
}

template <class D>
typename Scanner<D>::Raw Scanner<D>::startWithSlash(Pos start, bool& again) {
  inc();
  if (peek() != '*' || atEnd()) return {'/', start, data(start)};
  inc();
  int first = atEnd() ? 0 : peek();
  inc();
  if constexpr (D::kVersionedComments) {
    // /*! or /*!NNNNN: the content is read as SQL up to the "*/" (a release
    // after 5.7 keeps its text a comment).
    if (first == '!' && !inBangComment_) {
      bool version = true;
      for (int i = 0; i < 5; i++) version = version && isDigit(peekAt(i)) && p_.Offset + i < len_;
      int number = 0;
      if (version) {
        for (int i = 0; i < 5; i++) number = number * 10 + (peek() - '0'), inc();
      }
      if (number <= kLastVersionedRelease) {
        inBangComment_ = true;
        inVersionedComment_ = true;
        bangStart_ = start;
        again = true;
        return {};
      }
    }
  }
  bool hint = first == '+' && D::IsHintedToken(lastKeyword_);
  if (hint && lastKeyword2_ == D::T::forKwd) {
    bool binding = false;
    if constexpr (D::kHintAfterForBinding) binding = lastKeyword3_ == D::T::binding;
    if (!binding) {
      hint = false;
      AppendWarn(commentError(start));
    }
  }
  int prev = first;
  bool closed = false;
  while (!atEnd()) {
    int c = peek();
    inc();
    if (prev == '*' && c == '/') {
      closed = true;
      break;
    }
    prev = c;
  }
  if (!closed) {
    AppendError(commentError(start));
    // An unclosed comment has swallowed the rest of the text, so the end token is returned along
    // with the error.
    return {0, p_, {}};
  }
  if (hint) {
    lastHintPos_ = start;
    return {D::T::hintComment, start, data(start)};
  }
  again = true;
  return {};
}

template <class D>
typename Scanner<D>::Raw Scanner<D>::startWithColon(Pos start) {
  if constexpr (D::kDoubleColon) {
    if (peekAt(1) == ':' && p_.Offset + 1 < len_) {
      incN(2);
      return {D::T::doubleColon, start, {}};
    }
  }
  if (peekAt(1) == '=' && p_.Offset + 1 < len_) {
    incN(2);
    return {D::T::assignmentEq, start, {}};
  }
  inc();
  if constexpr (!D::kColonNames) return {':', start, data(start)};
  Raw r = scanIdentifierOrString(p_);
  // A second colon arrives here in dialects without the doubleColon token: both colons are dropped
  // and "::name" gives the plain name.
  if (r.tok == ':') {
    inc();
    return scanIdentifierOrString(p_);
  }
  if (r.tok == D::T::invalid) return r;
  return {D::T::singleColonIdentifier, start, r.lit};
}

template <class D>
typename Scanner<D>::Raw Scanner<D>::startWithAt(Pos start) {
  inc();
  Raw r = scanIdentifierOrString(p_);
  // With a single '@' the name is the text alone, without the sign or quotes. If no name follows,
  // the token is still singleAtIdentifier with an empty text, and the byte after the '@' stays
  // unread.
  if (r.tok != '@') {
    if (r.tok == D::T::invalid) return r;
    return {D::T::singleAtIdentifier, start, r.lit};
  }
  inc();
  std::string_view prefix;
  // The scope is matched without regard to case and must include its dot, so a variable that
  // merely begins with "global" is not split.
  for (std::string_view scope : {"global.", "session.", "local."}) {
    if (static_cast<std::size_t>(len_ - p_.Offset) < scope.size()) continue;
    bool match = true;
    for (std::size_t i = 0; i < scope.size(); i++) {
      int c = static_cast<unsigned char>(s_[p_.Offset + i]);
      if (c >= 'A' && c <= 'Z') c += 32;
      if (c != scope[i]) {
        match = false;
        break;
      }
    }
    if (match) {
      prefix = scope;
      incN(static_cast<int>(scope.size()));
      break;
    }
  }
  Raw name = scanIdentifierOrString(p_);
  // A quoted name cannot be a view of the source, because the quotes lie in between. The text is
  // built anew: @@GLOBAL.`sql_mode` becomes @@global.sql_mode, with the scope in lower case. An
  // unquoted name below keeps the spelling of the source.
  if (name.tok == D::T::stringLit || name.tok == QuotedIdentCode()) {
    std::size_t n = 2 + prefix.size() + name.lit.size();
    char* out = static_cast<char*>(arena_->Allocate(n, 1));
    // std::copy, not memcpy: an empty prefix or name may have no data pointer.
    std::copy(prefix.begin(), prefix.end(), std::copy_n("@@", 2, out));
    std::copy(name.lit.begin(), name.lit.end(), out + 2 + prefix.size());
    return {D::T::doubleAtIdentifier, start, std::string_view(out, n)};
  }
  if (name.tok == D::T::identifier) return {D::T::doubleAtIdentifier, start, data(start)};
  return name;
}

// ---- grammar tokens ----

template <class D>
inline int Scanner<D>::wordToken(std::string_view word, int startOffset, std::size_t readable,
                                 int& after) {
  // The byte at the reader, 0 at the end (where neither '.' nor '(' is).
  int next = peek();
  after = next;
  if (next == '.' || (startOffset > 0 && s_[startOffset - 1] == '.')) return 0;
  const WordTokens& t = words_->Find(FoldedWord(word, readable));
  bool call = next == '(';
  // A built-in name may stand before its "(" with blanks between. Where the
  // dialect says so, the reader stays at the end of any other word, where
  // messages point.
  if (!call && (kBytes[next] & kByteSpace) &&
      (!D::kBlanksSkippedOnlyBeforeBuiltin || t.builtin != 0) && sqlMode_.HasIgnoreSpaceMode()) {
    // Under IGNORE_SPACE, COUNT (x) is a call too. If no "(" follows the blanks, a dialect with
    // the restriction gets the reader and the byte after the word back; in the others the blanks
    // stay consumed.
    Pos wordEnd = p_;
    skipBlanks();
    after = peek();
    call = after == '(';
    if (!call && D::kBlanksSkippedOnlyBeforeBuiltin) {
      p_ = wordEnd;
      after = next;
    }
  }
  if (call && t.builtin != 0) return t.builtin;
  if (t.keyword != 0) return t.keyword;
  return supportWindowFunc_ ? t.window : 0;
}

template <class D>
int Scanner<D>::isTokenIdentifier(std::string_view word, int startOffset) {
  // A name scanned from the source may be read in whole words up to its end.
  std::size_t readable = word.data() == s_.data() + startOffset ? len_ - startOffset : 0;
  int after;
  return wordToken(word, startOffset, readable, after);
}

// A look-ahead token with its keyword resolved, but without introducer handling, literal values,
// bracket counting or a shift of the keyword slots. It moves the reader, so the caller has to mark
// before and rewind if the token is not taken.
template <class D>
typename Scanner<D>::Raw Scanner<D>::peekToken() {
  Raw r = scan();
  if (r.tok == D::T::identifier) {
    if (int k = isTokenIdentifier(r.lit, r.pos.Offset); k != 0) r.tok = k;
  }
  return r;
}

// Changes _name to the character set's own name and gives underscoreCS when the service finds the
// set; otherwise v is untouched and finishToken goes on to look the word up as a keyword.
template <class D>
int Scanner<D>::handleIdent(yySymType& v) {
  if (v.ident.size() > 1 && v.ident[0] == '_') {
    auto [cs, err] = charset::GetCharsetInfo(v.ident.substr(1));
    if (cs != nullptr && (!err || D::kUnsupportedIntroducers)) {
      v.ident = cs->Name;
      return D::T::underscoreCS;
    }
  }
  return D::T::identifier;
}

// Returns text itself when the conversion changed nothing. Other results go to the arena, because
// buf_ is scratch space that the next token overwrites.
template <class D>
std::string_view Scanner<D>::convert2System(std::string_view text) {
  auto [out, err] = client_->Transform(buf_, text, charset::OpDecodeReplace);
  if (err) AppendWarn(err);
  // Invalid UTF-8 reads as U+FFFD, never as "?" (a bind marker to drivers).
  if (err && client_->Tp() == charset::EncodingTpUTF8)
    return arena_->CopyText(textutil::ToValidUTF8(text));
  return out.data() == text.data() ? text : arena_->CopyText(out);
}

template <class D>
int Scanner<D>::convert2Connection(int tok, std::string_view& text) {
  std::string_view name = client_->Name();
  if (name == "utf8" || name == "utf8mb4") return tok;
  auto [decoded, err] = client_->Transform(buf_, text, charset::OpDecodeReplace);
  // The failure is recorded as an error first. In strict mode, where the dialect asks for it and
  // both encodings are of one type, it stays an error and the literal is refused; otherwise it is
  // moved to the warnings and the replaced text is used.
  if (err) {
    AppendError(err);
    if (D::kStrictConnection && sqlMode_.HasStrictMode() && client_->Tp() == connection_->Tp()) {
      return D::T::invalid;
    }
    lastErrorAsWarn();
  }
  if (client_->Tp() == connection_->Tp()) {
    text = arena_->CopyText(decoded);
    return tok;
  }
  // decoded may lie in buf_, which the next Transform gets as its output buffer, so the text is
  // copied out before.
  std::string utf8(decoded);
  auto [encoded, err2] = connection_->Transform(buf_, utf8, charset::OpReplaceNoErr);
  text = arena_->CopyText(encoded);
  return tok;
}

// Three fast paths come before scan and have to give the same tokens as the full rules; a change
// to names, one-byte tokens or integers in scan therefore needs checking here too. Each path calls
// beginToken exactly once, because it shifts the keyword slots.
template <class D>
int Scanner<D>::Lex(yySymType& v) {
  // After the depth error the stream stays at its end, however often the parser asks, until the
  // next reset.
  if (stopped_) {
    v.offset = len_;
    v.ident = {};
    return 0;
  }
  // Plain names, one-byte tokens (a dot before neither a dot nor a digit
  // among them) and short decimal integers, the most frequent ones, without
  // the dispatch of scan.
  skipBlanks();
  if (atEnd()) {
    endOfText();
    beginToken(v, p_.Offset, {});
    return 0;
  }
  int c = static_cast<unsigned char>(s_[p_.Offset]);
  uint8_t cls = kBytes[c];
  // x, b, n or q directly before a quote may open a literal instead of a name and is left to scan.
  if ((cls & kByteNameStart) && !((cls & kByteQuotePrefix) && peekAt(1) == '\'')) {
    return lexName(v);
  }
  if ((cls & kByteSelf) || (c == '.' && peekAt(1) != '.' && !isDigit(peekAt(1)))) {
    int start = p_.Offset;
    p_.Offset++;
    p_.Col++;
    beginToken(v, start, std::string_view(s_.data() + start, 1));
    if (!countBracket(c)) return 0;
    return c == '=' ? static_cast<int>(D::T::eq) : c;
  }
  if (isDigit(c) && !identifierDot_) {
    // Up to 18 digits before a byte that neither goes on a number nor a name
    // are an int64 intLit; anything else takes the full rules.
    const unsigned char* s = reinterpret_cast<const unsigned char*>(s_.data());
    int start = p_.Offset;
    int end = start;
    // At most 19 digits are read, which stays below 10^19 and so cannot overflow 64 unsigned bits.
    // Only up to 18 are accepted below, and 999999999999999999 fits an int64; a 19-digit number
    // goes through scan and toInt.
    uint64_t n = 0;
    while (end < len_ && isDigit(s[end]) && end - start < 19) n = n * 10 + (s[end++] - '0');
    int next = end < len_ ? s[end] : 0;
    if (end - start <= 18 && next != '.' && !(kBytes[next] & kByteName)) {
      p_.Col += end - start;
      p_.Offset = end;
      beginToken(v, start, std::string_view(s_.data() + start, end - start));
      v.item = Value(static_cast<int64_t>(n));
      return D::T::intLit;
    }
  }
  Raw r = scan();
  beginToken(v, r.pos.Offset, r.lit);
  return finishToken(v, r);
}

// Shifts the keyword slots and leaves the newest at 0, so a caller that found a keyword must store
// it afterwards. v.item is not cleared: in a reused v it may still hold the value of an earlier
// token.
template <class D>
inline void Scanner<D>::beginToken(yySymType& v, int offset, std::string_view lit) {
  lastScanOffset_ = offset;
  lastKeyword3_ = lastKeyword2_;
  lastKeyword2_ = lastKeyword_;
  lastKeyword_ = 0;
  v.offset = offset;
  v.ident = lit;
  v.doubleQuoted = false;
}

template <class D>
inline int Scanner<D>::lexName(yySymType& v) {
  // No newline in a name: the column moves with the offset.
  Raw r = scanIdentifier(p_);
  int start = r.pos.Offset;
  std::string_view word = r.lit;
  // A longer word with a leading underscore may introduce a character set, as in _utf8'a', so it
  // takes the full path through handleIdent.
  if (word.size() > 1 && word[0] == '_') {
    beginToken(v, start, word);
    return finishToken(v, r);
  }
  int after;
  int k = wordToken(word, start, len_ - start, after);
  if (k == 0) {
    // Remembers that a dot follows directly, so that the next digits are read as a name by
    // startWithNumber.
    identifierDot_ = after == '.';
    beginToken(v, start, textutil::IsASCII(word) ? word : convert2System(word));
    return D::T::identifier;
  }
  beginToken(v, start, word);
  lastKeyword_ = k;
  return convertsKeyword(k) ? convertToken(v, r, k) : k;
}

// Counts net depth: "()" repeated stays at 1, while the 1001st bracket open at once records the
// error. A surplus ")" leaves the count at 0, so it cannot buy extra depth later. Brackets seen in
// look-ahead are not counted.
template <class D>
bool Scanner<D>::countBracket(int tok) {
  if (tok == '(') {
    if (++parenDepth_ > kMaxParenDepth) {
      AppendError(D::DepthError(kMaxParenDepth));
      stopped_ = true;
      return false;
    }
  } else if (tok == ')' && parenDepth_ > 0) {
    parenDepth_--;
  }
  return true;
}

// Works on a token that beginToken has already entered in v. The introducer test comes first,
// since it may turn the identifier into underscoreCS and so skip the keyword lookup. Quoted
// identifiers carry their own code and miss both.
template <class D>
int Scanner<D>::finishToken(yySymType& v, const Raw& r) {
  int tok = r.tok;
  if (!countBracket(tok)) return 0;
  if (tok == D::T::identifier && r.lit.size() > 1 && r.lit[0] == '_') tok = handleIdent(v);
  if (tok == D::T::identifier) {
    if (int k = isTokenIdentifier(r.lit, r.pos.Offset); k != 0) {
      tok = k;
      lastKeyword_ = k;
    }
  }
  return convertToken(v, r, tok);
}

template <class D>
int Scanner<D>::convertToken(yySymType& v, const Raw& r, int tok) {
  // Under ANSI_QUOTES the source byte at the token's start tells a double-quoted text from a
  // single-quoted one. It becomes an identifier and goes on to the name handling below.
  if (sqlMode_.HasANSIQuotesMode() &&
      (tok == D::T::stringLit || tok == D::T::doubleQuotesStringLit) && s_[r.pos.Offset] == '"') {
    tok = D::T::identifier;
    v.doubleQuoted = true;
  }
  // Without PIPES_AS_CONCAT "||" is the logical OR, so the grammar gets a different token for the
  // same text.
  if (tok == D::T::pipes && !sqlMode_.HasPipesAsConcatMode()) return D::T::pipesAsOr;
  if (tok == D::T::not_ && sqlMode_.HasHighNotPrecedenceMode()) return D::T::not2;
  if (tok == D::T::as || tok == D::T::member) {
    Mark saved = mark();
    Raw next = peekToken();
    // The OF is consumed and the pair becomes one token, whose offset is that of the second word.
    // Anything else is put back by the rewind and AS or MEMBER goes on alone.
    if (next.tok == D::T::of) {
      v.ident = joinWords(r.lit, next.lit);
      v.offset = lastScanOffset_ = next.pos.Offset;
      tok = tok == D::T::as ? D::T::asof : D::T::memberof;
      lastKeyword_ = tok;
      return tok;
    }
    rewind(saved);
  }
  if (tok == D::T::to) {
    Mark saved = mark();
    Raw first = peekToken();
    if (first.tok == D::T::timestampType) {
      Mark afterFirst = mark();
      Raw second = peekToken();
      // Needs two tokens of look-ahead: TO TIMESTAMP merges only before a string. The rewind to
      // afterFirst consumes TIMESTAMP but leaves the string as the next token; in the other cases
      // the reader returns to just behind TO.
      if (second.tok == D::T::stringLit) {
        rewind(afterFirst);
        v.ident = joinWords(r.lit, first.lit);
        v.offset = lastScanOffset_ = first.pos.Offset;
        lastKeyword_ = D::T::toTimestamp;
        return D::T::toTimestamp;
      }
    }
    rewind(saved);
  }
  if constexpr (D::kIntervalValueInParens) {
    if (tok == D::T::interval && peek() == '(' && isIntervalCall()) {
      // INTERVAL is a function name here, so it must not stay in the slots as the keyword before
      // the next token.
      lastKeyword_ = 0;
      identifierDot_ = false;
      // A grammar with a token of its own for the function gets that.
      if constexpr (requires { D::T::builtinInterval; }) return D::T::builtinInterval;
      return D::T::identifier;
    }
  }
  switch (tok) {
    case D::T::singleAtIdentifier:
    case D::T::singleColonIdentifier:
    case D::T::cast:
    case D::T::extract:
      v.item = Value(v.ident);
      return tok;
    case D::T::null:
      v.item = Value();
      return tok;
    case D::T::floatLit:
      return toFloat(v, r.lit);
    case D::T::decLit:
      return toDecimal(v, r.lit);
    case D::T::intLit:
      return toInt(v, r.lit);
    case D::T::hexLit:
      return toHex(v, r.lit);
    case D::T::bitLit:
      return toBit(v, r.lit);
    case D::T::identifier:
    case QuotedIdentCode():
      identifierDot_ = peek() == '.' && !atEnd();
      if (!textutil::IsASCII(v.ident)) v.ident = convert2System(v.ident);
      if constexpr (D::kQuotesOddBackquotedNames) {
        if (tok == QuotedIdentCode() && !isPlainName(v.ident)) v.doubleQuoted = true;
      }
      if constexpr (D::kBackquotedNamesQuoted) {
        if (tok == QuotedIdentCode() && sqlMode_.HasANSIQuotesMode()) v.doubleQuoted = true;
      }
      return D::T::identifier;
    case D::T::stringLit: {
      std::string_view text = v.ident;
      tok = convert2Connection(tok, text);
      v.ident = text;
      return tok;
    }
    default:
      return tok;
  }
}

template <class D>
std::pair<int, valueop::Value> Scanner<D>::LexLiteral2() {
  yySymType v;
  int tok = Lex(v);
  // IsNull holds both for a token that set no item and for the NULL literal, so NULL comes back as
  // the text it was written with.
  if (!v.item.IsNull()) return {tok, v.item};
  return {tok, Value(v.ident)};
}

// ---- literal converters ----

template <class D>
int Scanner<D>::toInt(yySymType& v, std::string_view lit) {
  uint64_t n = 0;
  auto [ptr, ec] = std::from_chars(lit.data(), lit.data() + lit.size(), n);
  if (ec == std::errc::result_out_of_range) return toDecimal(v, lit);
  if (ec != std::errc() || ptr != lit.data() + lit.size()) {
    AppendError(Errorf("整数字面量： %v", std::string_view("invalid syntax")));
    return D::T::invalid;
  }
  if (n <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
    v.item = Value(static_cast<int64_t>(n));
  } else {
    v.item = Value(n);
  }
  return D::T::intLit;
}

// Gives decLit even after a failure, with the error recorded and a null item, so the parser goes
// on past the literal; the integer and float converters give invalid instead.
template <class D>
int Scanner<D>::toDecimal(yySymType& v, std::string_view lit) {
  if constexpr (D::kDecimalRangeError) {
    // The DECIMAL type holds 65 digits; leading zeros do not count.
    std::size_t first = lit.find_first_not_of("0");
    std::size_t digits = 0;
    if (first != std::string_view::npos) {
      // Counts digits and passes over the dot: 000123.45 has 5. In 0.001 the first byte that is
      // not '0' is the dot, so the zeros after it count and the result is 3.
      for (char c : lit.substr(first)) digits += c >= '0' && c <= '9';
    }
    if (digits > kMaxDecimalDigits) {
      AppendError(types::ErrDataOutOfRange.FastGenByArgs({"DECIMAL", lit}));
      v.item = Value();
      return D::T::decLit;
    }
  }
  auto dec = ast::NewDecimal(*arena_, lit);
  if (dec) {
    v.item = Value(*dec);
    return D::T::decLit;
  }
  // A literal with more digits than a decimal holds is refused, never clamped.
  if (D::kDecimalRangeError &&
      terror::ErrorEqual(dec.error(), types::ErrDataOutOfRange.FastGenByArgs())) {
    AppendError(dec.error());
  } else {
    AppendError(Errorf("十进制字面量： %v", dec.error()));
  }
  v.item = Value();
  return D::T::decLit;
}

template <class D>
int Scanner<D>::toFloat(yySymType& v, std::string_view lit) {
  double d = 0;
  auto [ptr, ec] = std::from_chars(lit.data(), lit.data() + lit.size(), d);
  if (ec == std::errc::result_out_of_range) {
    // Overflow is an error; a value too small for a double reads as zero.
    std::size_t e = lit.find_first_of("eE");
    bool negExp = e != std::string_view::npos && e + 1 < lit.size() && lit[e + 1] == '-';
    bool nonZero = lit.substr(0, e).find_first_of("123456789") != std::string_view::npos;
    // from_chars reports too large and too small alike, so the text decides: 1e-400 has a negative
    // exponent and 0e999 has no digit other than zero, and both read as 0. 1e400 is neither and is
    // an error.
    if (negExp || !nonZero) {
      v.item = Value(0.0);
      return D::T::floatLit;
    }
    AppendError(types::ErrIllegalValueForType.GenWithStackByArgs({"double", lit}));
    return D::T::invalid;
  }
  if (ec != std::errc() || ptr != lit.data() + lit.size()) {
    AppendError(Errorf("浮点数： %v", std::string_view("invalid syntax")));
    return D::T::invalid;
  }
  v.item = Value(d);
  return D::T::floatLit;
}

// Shared end of toHex and toBit: what names the kind of literal in the message, and tok is
// returned only when the value was built.
template <class D>
template <class L>
int Scanner<D>::byteLiteral(yySymType& v, const Result<L>& lit, int tok, std::string_view what) {
  if (!lit) {
    AppendError(Errorf("%s： %v", what, lit.error()));
    return D::T::invalid;
  }
  v.item = *lit;
  return tok;
}

template <class D>
int Scanner<D>::toHex(yySymType& v, std::string_view lit) {
  auto hex = ast::NewHexLiteral(*arena_, lit);
  return byteLiteral(v, hex, D::T::hexLit, "十六进制字面量");
}

template <class D>
int Scanner<D>::toBit(yySymType& v, std::string_view lit) {
  auto bit = ast::NewBitLiteral(*arena_, lit);
  return byteLiteral(v, bit, D::T::bitLit, "位字面量");
}

// ---- diagnostics and statement texts ----

template <class D>
quorin::Error Scanner<D>::errorfArgs(std::string_view format, std::span<const strfmt::Arg> args) {
  std::string msg = strfmt::Format(format, args);
  std::string_view rest = lastScanOffset_ <= len_ ? s_.substr(lastScanOffset_) : std::string_view();
  std::string note;
  std::string_view near = rest;
  if (rest.size() > kNearTextMax) {
    near = CutUTF8(rest, kNearTextMax);
    note = "(total length " + std::to_string(rest.size()) + ")";
  }
  return errors::Errorf(D::kNearFormat, p_.Line, p_.Col, QuotableText(near), msg, note);
}

template <class D>
void Scanner<D>::lastErrorAsWarn() {
  if (errs_.empty()) return;
  warns_.push_back(std::move(errs_.back()));
  errs_.pop_back();
}

// Each call continues where the previous one ended, so it has to be called once per statement and
// in order.
template <class D>
std::string_view Scanner<D>::stmtText() {
  int end = p_.Offset;
  // The dropped newline is not lost: the next call starts on it and drops it as its leading
  // newline.
  if (end > 0 && s_[end - 1] == '\n') end--;
  if (stmtStartPos_ < len_ && s_[stmtStartPos_] == '\n') stmtStartPos_++;
  // When nothing but a newline was left, the start has passed the end; pulling it back gives an
  // empty text instead of a negative length.
  if (stmtStartPos_ > end) stmtStartPos_ = end;
  std::string_view text = s_.substr(stmtStartPos_, end - stmtStartPos_);
  stmtStartPos_ = end;
  return text;
}

}  // namespace quorin::common::lexer
