// The scanner core of the SQL dialects: cuts the text into grammar tokens,
// converts literals, collects the diagnostics of a parse and cuts each
// statement's text.
//
// One core serves every dialect; a dialect table D gives what differs: the
// token codes (D::T, the grammar's token enum), the vocabulary (D::Words():
// keywords, built-in function and window-function names in one table), the
// depth error and the dialect's own character rules as constants:
//   kHashInNames      '#' goes on inside a name (EMP#)
//   kBinarySuffix     1.5f and 2d are binaryNumLit
//   kQQuote           q'[...]' strings, when EnableQQuote(true) at reset
//   kDoubleColon      "::" is the doubleColon token (else "::name" is a name)
//   kStrictConnection a connection conversion failure is invalid in strict mode
//   kBackslashEscapes a backslash escapes the next byte of a string unless
//                     the SQL mode has NO_BACKSLASH_ESCAPES
//   kQuotesOddBackquotedNames
//                     a backquoted name that is no plain name (empty, led by
//                     a digit, other characters, a keyword) is marked
//                     double-quoted
//   kBlanksSkippedOnlyBeforeBuiltin
//                     blanks after a word are read past (to look for "(")
//                     only when the word names a built-in function
//   kDashCommentNeedsBlank
//                     "--" opens a comment only before a blank, a control
//                     byte or the end of the text (else two minus signs)
//   kHashCommentOnlyFirstOnLine
//                     "#" opens a line comment only as the first non-blank
//                     of its line; elsewhere it is an invalid token
//   kVersionedComments
//                     the content of /*! ... */ and /*!NNNNN ... */ is read
//                     as SQL
//   kIntervalValueInParens
//                     INTERVAL before "(" is the function only when the
//                     parentheses hold a top-level comma and no time unit
//                     (D::IsTimeUnitToken) follows them; the function then
//                     arrives as the token builtinInterval when the grammar
//                     has one, else as the identifier INTERVAL
//   kAsciiBlanksOnly  white space is the ASCII bytes 9 to 13 and 32 only
//   kDashCommentAfterControl
//                     with kDashCommentNeedsBlank, a control byte or 0x7F
//                     after "--" counts as a blank
//   kBackquotedNamesQuoted
//                     under ANSI_QUOTES a back-quoted name is marked
//                     double-quoted, as a double-quoted one is
//   kColonNames       ":name" is singleColonIdentifier (else ":" is a token
//                     of its own)
//   kDotDot           ".." is the dotDot token (else two dots)
//   kNullSafeEqual    "<=>" is the nulleq token (else "<=" and ">")
//   kUnsupportedIntroducers
//                     "_name" introduces a character set the character-set
//                     service knows but does not support, too (the grammar
//                     refuses it)
//   kHintAfterForBinding
//                     a hint comment after FOR counts when BINDING stands
//                     before FOR
//   kDecimalRangeError
//                     a decimal literal with more digits than the DECIMAL
//                     type holds (kMaxDecimalDigits) records the decimal's
//                     own out-of-range error
//   kNearFormat       the positional message: line, column, the rest of the
//                     text, the detail and the length note
//   kCommentFormat    the message of a comment left open (and of a hint
//                     comment after FOR): its text and the line, or the line
//                     first where kCommentLineFirst
// The member definitions are in scanner_impl.h, which a dialect's scanner.cc
// includes to instantiate Scanner<D> once.
//
// Tokens are views into the source; only quoted texts that need unescaping
// (doubled quotes, backslash escapes) and decoded identifiers are copied, into
// the request arena. A Scanner belongs to one parser on one thread.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/arena.h"
#include "common/charset/encoding.h"
#include "common/dbbase/mysql_mode.h"
#include "common/errors/error.h"
#include "common/lexer/keyword_table.h"
#include "common/lexer/sym_type.h"
#include "common/lexer/text.h"
#include "common/strfmt/strfmt.h"

namespace quorin::common::lexer {

// Scanner position: Line from 1, Col from 0 (one per byte; a newline sets it
// to 1), Offset in bytes.
struct Pos {
  int Line = 1;
  int Col = 0;
  int Offset = 0;
};

// The messages of the MySQL and Oracle tables (kNearFormat, kCommentFormat).
inline constexpr std::string_view kNearTextFormat = "在第 %d 行，第 %d 列附近 \"%s\"%s %s";
inline constexpr std::string_view kOpenCommentFormat = "near '%s' at line %d";

// Net open parentheses the scanner accepts; one more records a coded error
// and ends the token stream, so no parse stack or tree grows without bound.
inline constexpr int kMaxParenDepth = 1000;
// Most digits a DECIMAL value holds.
inline constexpr std::size_t kMaxDecimalDigits = 65;

template <class D>
class Scanner {
 public:
  Scanner();

  // Starts a new text: every per-parse field is reset (positions, keyword
  // slots, the dot flag, diagnostics, statement start); the SQL mode and the
  // switches stay. arena receives the texts the scanner has to copy.
  void reset(std::string_view text, Arena* arena);

  // The next grammar token; fills v's offset, ident, doubleQuoted and, for
  // literals, item.
  int Lex(yySymType& v);

  // An error whose text is the positional message with the formatted detail.
  template <class... A>
  quorin::Error Errorf(std::string_view format, A&&... a) {
    if constexpr (sizeof...(A) == 0) {
      return errorfArgs(format, {});
    } else {
      const strfmt::Arg arr[] = {strfmt::Arg(std::forward<A>(a))...};
      return errorfArgs(format, arr);
    }
  }
  void AppendError(quorin::Error err) {
    if (err) errs_.push_back(std::move(err));
  }
  void AppendWarn(quorin::Error err) {
    if (err) warns_.push_back(std::move(err));
  }
  const std::vector<quorin::Error>& Errs() const { return errs_; }
  const std::vector<quorin::Error>& Warns() const { return warns_; }
  // Moves the last error to the warnings.
  void lastErrorAsWarn();

  // The text of the statement just reduced (from the end of the previous one
  // to the end of the token after it; one leading and one trailing newline dropped).
  std::string_view stmtText();

  void SetSQLMode(dbbase::SQLMode m) { sqlMode_ = m; }
  dbbase::SQLMode GetSQLMode() const { return sqlMode_; }
  void EnableWindowFunc(bool on) { supportWindowFunc_ = on; }
  void SetSkipPositionRecording(bool on) { skipPositionRecording_ = on; }
  // For a caller that reads no message of a refused parse: the syntax error
  // is then one shared error without the positional text (see SyntaxError).
  void SetMessageUnread(bool on) { messageUnread_ = on; }
  bool MessageUnread() const { return messageUnread_; }
  // q'[...]' strings from the next reset on (only where D::kQQuote).
  void EnableQQuote(bool on) { qQuoteOption_ = on; }
  bool SkipPositionRecording() const { return skipPositionRecording_; }
  void SetConnection(const charset::Encoding* enc) { connection_ = enc; }
  const charset::Encoding* Client() const { return client_; }
  Pos LastHintPos() const { return lastHintPos_; }
  std::string_view Source() const { return s_; }

  // The token and its value, for callers that read single tokens: item when
  // set, else the text.
  std::pair<int, valueop::Value> LexLiteral2();

  // ---- raw tokens, for the hint lexers ----
  struct Raw {
    int tok;
    Pos pos;
    std::string_view lit;
  };
  // The code scan gives a back-quoted identifier; Lex turns it into identifier.
  static constexpr int QuotedIdentCode() { return -static_cast<int>(D::T::identifier); }
  // One token by the character rules alone (no keyword lookup, no merges).
  Raw scan();
  void SetLastScanOffset(int off) { lastScanOffset_ = off; }
  // Continues from pos; with bang, a "*/" ends the text.
  void StartAt(Pos pos, bool bang) {
    p_ = pos;
    inBangComment_ = bang;
  }

 private:
  // ---- reader ----
  int peek() const { return p_.Offset < len_ ? static_cast<unsigned char>(s_[p_.Offset]) : 0; }
  int peekAt(int n) const {
    return p_.Offset + n < len_ ? static_cast<unsigned char>(s_[p_.Offset + n]) : 0;
  }
  void inc() {
    if (p_.Offset >= len_) return;
    if (s_[p_.Offset] == '\n') {
      p_.Line++;
      p_.Col = 0;
    }
    p_.Offset++;
    p_.Col++;
  }
  void incN(int n) {
    for (int i = 0; i < n; i++) inc();
  }
  bool atEnd() const { return p_.Offset >= len_; }
  // from is at or before the reader, both within the text.
  std::string_view data(const Pos& from) const {
    return {s_.data() + from.Offset, static_cast<std::size_t>(p_.Offset - from.Offset)};
  }
  template <class F>
  int incAsLongAs(F pred) {
    for (;;) {
      int c = peek();
      if (atEnd() || !pred(c)) return atEnd() ? 0 : c;
      inc();
    }
  }
  // Reads past blanks.
  [[gnu::always_inline]] void skipBlanks() {
    int off = p_.Offset;
    if (off >= len_ || !(kBytes[static_cast<unsigned char>(s_[off])] & kByteSpace)) return;
    // Most often one space alone.
    if (s_[off] == ' ' &&
        (off + 1 >= len_ || !(kBytes[static_cast<unsigned char>(s_[off + 1])] & kByteSpace))) {
      p_.Offset = off + 1;
      p_.Col++;
      return;
    }
    skipBlankRun();
  }
  // Reads past the blanks at the reader, at least one.
  [[gnu::noinline]] void skipBlankRun() {
    int off = p_.Offset;
    int line = p_.Line;
    int col = p_.Col;
    while (off < len_) {
      unsigned char c = static_cast<unsigned char>(s_[off]);
      if (!(kBytes[c] & kByteSpace)) break;
      if (c == '\n') {
        line++;
        col = 0;
      }
      off++;
      col++;
    }
    p_ = {line, col, off};
  }
  // Steps over a multi-byte character of the client encoding.
  bool skipRune();
  // c is a byte (0 to 255).
  static bool isNameChar(int c) { return (kBytes[c] & kByteName) != 0; }
  // The offset of the first byte from off on that is no name byte.
  int nameEnd(int off) const {
    const unsigned char* s = reinterpret_cast<const unsigned char*>(s_.data());
    for (; off + 4 <= len_; off += 4) {
      if (!(kBytes[s[off]] & kByteName)) return off;
      if (!(kBytes[s[off + 1]] & kByteName)) return off + 1;
      if (!(kBytes[s[off + 2]] & kByteName)) return off + 2;
      if (!(kBytes[s[off + 3]] & kByteName)) return off + 3;
    }
    while (off < len_ && (kBytes[s[off]] & kByteName)) off++;
    return off;
  }
  // Whether s, written bare, scans back as one name and no keyword.
  static bool isPlainName(std::string_view s);

  // ---- raw tokens ----
  // One operator byte, or two when the next byte is one of seconds.
  Raw op(Pos start, std::initializer_list<std::pair<char, int>> seconds);
  // a and b with one blank between them, in the arena.
  std::string_view joinWords(std::string_view a, std::string_view b);
  Raw scanIdentifier(Pos start);
  Raw scanQuotedIdent(Pos start);
  Raw scanIdentifierOrString(Pos start);
  Raw scanString(Pos start, char delim, int tok);
  Raw scanQString(Pos start);
  Raw startWithNumber(Pos start);
  Raw scanFloat(Pos start);
  // Takes an f/F/d/D suffix that ends the number (1.5f, 2d).
  bool binarySuffix();
  Raw startWithDot(Pos start);
  Raw startWithDash(Pos start, bool& again);
  Raw startWithSlash(Pos start, bool& again);
  // At the end of the text: a versioned comment left open is an error.
  void endOfText();
  // At INTERVAL before "(": whether the parentheses hold a call's arguments
  // (a top-level comma and no time unit after them) rather than the value of
  // an interval.
  bool isIntervalCall();
  // A reader position with the comment state, for look-ahead.
  struct Mark {
    Pos p;
    bool bang;
    bool versioned;
  };
  Mark mark() const { return {p_, inBangComment_, inVersionedComment_}; }
  void rewind(const Mark& m) {
    p_ = m.p;
    inBangComment_ = m.bang;
    inVersionedComment_ = m.versioned;
  }
  Raw startWithXxBb(Pos start, int tok);
  Raw startWithNn(Pos start);
  Raw startWithColon(Pos start);
  Raw startWithAt(Pos start);
  void skipLine();

  // ---- token post-processing ----
  // The keyword, built-in or window token of a word from the source at
  // startOffset that ends at the reader, or 0; readable as for FoldedWord.
  // after receives the byte at the reader when done (0 at the end).
  [[gnu::always_inline]] int wordToken(std::string_view word, int startOffset, std::size_t readable,
                                       int& after);
  int isTokenIdentifier(std::string_view word, int startOffset);
  // What every grammar token sets: the offsets, the keyword slots, v's text.
  [[gnu::always_inline]] void beginToken(yySymType& v, int offset, std::string_view lit);
  // A name that starts at the reader (kByteNameStart, no quote after it).
  [[gnu::always_inline]] int lexName(yySymType& v);
  // Any token of scan: nesting, charset introducers, keywords, then
  // convertToken.
  int finishToken(yySymType& v, const Raw& r);
  // Follows the bracket depth of tok; past kMaxParenDepth records the error,
  // stops the scan and gives false.
  bool countBracket(int tok);
  // The sql-mode rules, the two-word merges and the literal values.
  int convertToken(yySymType& v, const Raw& r, int tok);
  // Whether convertToken does anything for keyword token k; it must name
  // every token that convertToken tests for.
  static constexpr bool convertsKeyword(int k) {
    switch (k) {
      case D::T::identifier:
      case D::T::stringLit:
      case D::T::doubleQuotesStringLit:
      case D::T::pipes:
      case D::T::not_:
      case D::T::as:
      case D::T::member:
      case D::T::to:
      case D::T::singleAtIdentifier:
      case D::T::singleColonIdentifier:
      case D::T::cast:
      case D::T::extract:
      case D::T::null:
      case D::T::floatLit:
      case D::T::decLit:
      case D::T::intLit:
      case D::T::hexLit:
      case D::T::bitLit:
        return true;
      case D::T::interval:
        return D::kIntervalValueInParens;
      default:
        return false;
    }
  }
  Raw peekToken();
  int handleIdent(yySymType& v);
  // text holds a byte >= 0x80.
  std::string_view convert2System(std::string_view text);
  int convert2Connection(int tok, std::string_view& text);
  int toInt(yySymType& v, std::string_view lit);
  int toDecimal(yySymType& v, std::string_view lit);
  int toFloat(yySymType& v, std::string_view lit);
  int toHex(yySymType& v, std::string_view lit);
  int toBit(yySymType& v, std::string_view lit);
  // The value of a hexadecimal or bit literal, or its error ("<what>： <cause>").
  template <class L>
  int byteLiteral(yySymType& v, const Result<L>& lit, int tok, std::string_view what);

  quorin::Error errorfArgs(std::string_view format, std::span<const strfmt::Arg> args);
  // The D::kCommentFormat message of a comment from start (its first 80 bytes).
  quorin::Error commentError(const Pos& start);

  static constexpr std::array<uint8_t, 256> kBytes =
      ByteClasses(D::kHashInNames, D::kAsciiBlanksOnly);

  const WordTable* words_;
  std::string_view s_;
  int len_ = 0;
  Pos p_;
  Arena* arena_ = nullptr;
  std::string buf_;
  const charset::Encoding* client_;
  const charset::Encoding* connection_;
  std::vector<quorin::Error> errs_;
  std::vector<quorin::Error> warns_;
  int stmtStartPos_ = 0;
  bool inBangComment_ = false;
  // The bang comment is a versioned comment of the SQL text, opened at bangStart_.
  bool inVersionedComment_ = false;
  Pos bangStart_;
  // The source is MySQL 5.7: a /*!NNNNN comment of a later release stays a
  // comment, as /*M! ... */ does.
  static constexpr int kLastVersionedRelease = 50799;
  dbbase::SQLMode sqlMode_;
  bool supportWindowFunc_ = true;
  bool skipPositionRecording_ = false;
  bool messageUnread_ = false;
  int lastScanOffset_ = 0;
  int lastKeyword_ = 0;
  int lastKeyword2_ = 0;
  int lastKeyword3_ = 0;
  Pos lastHintPos_;
  bool identifierDot_ = false;
  int parenDepth_ = 0;
  bool stopped_ = false;
  bool qQuote_ = false;
  bool qQuoteOption_ = false;
};

}  // namespace quorin::common::lexer
