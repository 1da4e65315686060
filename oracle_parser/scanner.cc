#include "oracle_parser/scanner.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>

#include "common/ast/hooks.h"
#include "common/charset/charset.h"
#include "common/constant/dialect_state.h"
#include "common/errors/errors.h"
#include "common/terror/terror.h"
#include "common/textutil/utf8.h"
#include "common/types/etc.h"
#include "oracle_parser/errors.h"
#include "oracle_parser/keywords.h"
#include "oracle_parser/oracle_grammar.hh"

namespace quorin::oracle_parser {

namespace {

using T = Grammar::token;
using common::valueop::Value;

// The code scanQuotedIdent reports; Lex turns it into an identifier.
constexpr int kQuotedIdent = -static_cast<int>(T::identifier);
constexpr int kGaussDbOracle = 16;
constexpr std::size_t kNearTextMax = 2048;

bool isSpace(int c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r' || c == 0x85 ||
         c == 0xA0;
}
bool isDigit(int c) { return c >= '0' && c <= '9'; }
bool isIdentChar(int c) {
  return c == '$' || c == '_' || isDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
         c >= 0x80;
}
// A name goes on through '#', as in EMP#; only a '#' that starts a token opens a comment.
bool isNameChar(int c) { return isIdentChar(c) || c == '#'; }
bool isUserVarChar(int c) { return isIdentChar(c) || c == '.'; }
bool isHexDigit(int c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// The longest prefix of s of at most n bytes that does not cut a UTF-8 character.
std::string_view cutUtf8(std::string_view s, std::size_t n) {
  if (s.size() <= n) return s;
  std::size_t end = n;
  for (int back = 0; back < 3 && end > 0; back++) {
    if ((static_cast<unsigned char>(s[end]) & 0xC0) != 0x80) break;
    end--;
  }
  if ((static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) end = n;  // not UTF-8 at all
  return s.substr(0, end);
}

}  // namespace

Scanner::Scanner()
    : client_(common::charset::FindEncoding("utf8mb4")),
      connection_(common::charset::FindEncoding("utf8mb4")) {
  buf_.reserve(256);
}

void Scanner::reset(std::string_view text, common::Arena* arena) {
  client_ = common::charset::FindEncoding("utf8mb4");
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
  // A reused scanner scans as a new one.
  lastScanOffset_ = 0;
  lastKeyword_ = 0;
  lastKeyword2_ = 0;
  lastKeyword3_ = 0;
  lastHintPos_ = Pos{};
  identifierDot_ = false;
  parenDepth_ = 0;
  stopped_ = false;
  targetCode_ = common::constant::CurrentDialectState().TargetDialectCode;
}

bool Scanner::skipRune() {
  if (peek() < 0x80) return false;
  int n = client_->MbLen(s_.substr(p_.Offset));
  if (n <= 0) return false;
  incN(std::min(n, len_ - p_.Offset));
  return true;
}

// ---- raw tokens ----

Scanner::Raw Scanner::scan() {
  for (;;) {
    while (!atEnd() && isSpace(peek())) inc();
    Pos start = p_;
    if (atEnd()) return {0, start, {}};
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
        skipLine();
        continue;
      case '*':
        inc();
        if (inBangComment_ && peek() == '/') {
          inc();
          inBangComment_ = false;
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
        return startWithXxBb(start, T::hexLit);
      case 'B':
      case 'b':
        return startWithXxBb(start, T::bitLit);
      case 'N':
      case 'n':
        return startWithNn(start);
      case 'Q':
      case 'q':
        if (targetCode_ == kGaussDbOracle && peekAt(1) == '\'') {
          inc();
          return scanQString(p_);
        }
        return scanIdentifier(start);
      case '.':
        return startWithDot(start);
      case '`':
        return scanQuotedIdent(start);
      case '\'':
        return scanString(start, '\'', T::stringLit);
      case '"':
        return scanString(start, '"', T::doubleQuotesStringLit);
      case '?':
        inc();
        return {T::paramMarker, start, data(start)};
      case '=':
        inc();
        return {T::eq, start, data(start)};
      case '|':
        return op(start, {{'|', T::pipes}});
      case '&':
        return op(start, {{'&', T::andand}, {'^', T::andnot}});
      case '>':
        return op(start, {{'=', T::ge}, {'>', T::rsh}});
      case '<':
        return op(start, {{'=', T::le}, {'>', T::neqSynonym}, {'<', T::lsh}});
      case '!':
        return op(start, {{'=', T::neq}});
      case '\\':
        return op(start, {{'N', T::null}});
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
        if (c == '_' || c == '$' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
          return scanIdentifier(start);
        }
        if (isDigit(c)) return startWithNumber(start);
        // A byte without a rule: nothing consumed.
        return {T::invalid, start, {}};
    }
    if (!again) return r;
  }
}

Scanner::Raw Scanner::op(Pos start, std::initializer_list<std::pair<char, int>> seconds) {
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

std::string_view Scanner::joinWords(std::string_view a, std::string_view b) {
  std::size_t n = a.size() + 1 + b.size();
  char* out = static_cast<char*>(arena_->Allocate(n, 1));
  std::memcpy(out, a.data(), a.size());
  out[a.size()] = ' ';
  std::memcpy(out + a.size() + 1, b.data(), b.size());
  return {out, n};
}

Scanner::Raw Scanner::scanIdentifier(Pos start) {
  incAsLongAs(isNameChar);
  return {T::identifier, start, data(start)};
}

Scanner::Raw Scanner::scanQuotedIdent(Pos start) {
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
      return {kQuotedIdent, start, text};
    }
    buf_.push_back(static_cast<char>(c));
  }
  return {T::invalid, start, {}};
}

Scanner::Raw Scanner::scanIdentifierOrString(Pos start) {
  int c = peek();
  if (atEnd()) return {0, start, {}};
  if (c == '"') return scanString(start, '"', T::doubleQuotesStringLit);
  if (c == '\'') return scanString(start, '\'', T::stringLit);
  if (c == '`') return scanQuotedIdent(start);
  if (isUserVarChar(c)) {
    incAsLongAs(isUserVarChar);
    return {T::identifier, start, data(start)};
  }
  return {c, start, {}};
}

Scanner::Raw Scanner::scanString(Pos start, char delim, int tok) {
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
    if (c == delim) {
      if (peek() == delim && !atEnd()) {
        inc();
        buf_.push_back(delim);
        copied = true;
        continue;
      }
      std::string_view text = copied ? arena_->CopyText(buf_)
                                     : s_.substr(content.Offset, before.Offset - content.Offset);
      return {tok, start, text};
    }
    buf_.push_back(static_cast<char>(c));
  }
  return {T::invalid, start, {}};
}

Scanner::Raw Scanner::scanQString(Pos start) {
  inc();  // the quote
  if (atEnd()) return {T::invalid, start, {}};
  int open = peek();
  inc();
  int close = open == '[' ? ']' : open == '{' ? '}' : open == '<' ? '>' : open == '(' ? ')' : open;
  Pos content = p_;
  while (!atEnd()) {
    if (skipRune()) continue;
    if (peek() == close && peekAt(1) == '\'' && p_.Offset + 1 < len_) {
      std::string_view text = s_.substr(content.Offset, p_.Offset - content.Offset);
      incN(2);
      return {T::stringLit, start, text};
    }
    inc();
  }
  return {T::invalid, start, {}};
}

Scanner::Raw Scanner::startWithNn(Pos start) {
  Raw r = scanIdentifier(start);
  if (r.lit.size() == 1 && peek() == '\'' && !atEnd()) return {T::underscoreCS, start, "utf8"};
  return r;
}

Scanner::Raw Scanner::startWithXxBb(Pos start, int tok) {
  if (peekAt(1) != '\'' || p_.Offset + 1 >= len_) return scanIdentifier(start);
  incN(2);
  if (tok == T::hexLit) {
    incAsLongAs(isHexDigit);
  } else {
    incAsLongAs([](int c) { return c == '0' || c == '1'; });
  }
  if (peek() == '\'' && !atEnd()) {
    inc();
    return {tok, start, data(start)};
  }
  return {T::invalid, start, {}};
}

Scanner::Raw Scanner::startWithNumber(Pos start) {
  if (identifierDot_) return scanIdentifier(start);
  int tok = T::intLit;
  int first = peek();
  inc();
  if (first == '0') {
    int c = atEnd() ? 0 : peek();
    if (c == '.') return scanFloat(start);
    if (c >= '0' && c <= '7') {
      incAsLongAs([](int d) { return d >= '0' && d <= '7'; });
    } else if (c == 'B') {
      incAsLongAs(isIdentChar);
      return {T::identifier, start, data(start)};
    } else if (c == 'x' || c == 'X' || c == 'b') {
      inc();
      int from = p_.Offset;
      if (c == 'b') {
        incAsLongAs([](int d) { return d == '0' || d == '1'; });
      } else {
        incAsLongAs(isHexDigit);
      }
      if (p_.Offset == from || (!atEnd() && isDigit(peek()))) {
        incAsLongAs(isIdentChar);
        return {T::identifier, start, data(start)};
      }
      tok = c == 'b' ? T::bitLit : T::hexLit;
    }
  }
  incAsLongAs(isDigit);
  int c = atEnd() ? 0 : peek();
  if (c == '.' || c == 'e' || c == 'E') return scanFloat(start);
  if (tok == T::intLit && binarySuffix()) return {T::binaryNumLit, start, data(start)};
  if (c != 0 && isIdentChar(c)) {
    incAsLongAs(isIdentChar);
    return {T::identifier, start, data(start)};
  }
  return {tok, start, data(start)};
}

Scanner::Raw Scanner::scanFloat(Pos start) {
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
      if (binarySuffix()) return {T::binaryNumLit, start, data(start)};
      return {T::floatLit, start, data(start)};
    }
    p_ = start;
    incAsLongAs(isIdentChar);
    return {T::identifier, start, data(start)};
  }
  if (binarySuffix()) return {T::binaryNumLit, start, data(start)};
  return {T::decLit, start, data(start)};
}

bool Scanner::binarySuffix() {
  int c = atEnd() ? 0 : peek();
  if (c != 'f' && c != 'F' && c != 'd' && c != 'D') return false;
  if (p_.Offset + 1 < len_ && isNameChar(static_cast<unsigned char>(s_[p_.Offset + 1]))) {
    return false;
  }
  inc();
  return true;
}

Scanner::Raw Scanner::startWithDot(Pos start) {
  if (peekAt(1) == '.' && p_.Offset + 1 < len_) {
    incN(2);
    return {T::dotDot, start, {}};
  }
  inc();
  if (!identifierDot_ && !atEnd() && isDigit(peek())) {
    Raw r = scanFloat(start);
    if (r.tok == T::identifier) r.tok = T::invalid;
    return r;
  }
  return {'.', start, data(start)};
}

void Scanner::skipLine() {
  while (!atEnd() && peek() != '\n') inc();
}

Scanner::Raw Scanner::startWithDash(Pos start, bool& again) {
  inc();
  if (peek() == '-' && !atEnd()) {
    skipLine();
    again = true;
    return {};
  }
  if (peek() == '>' && !atEnd()) {
    inc();
    if (peek() == '>' && !atEnd()) {
      inc();
      return {T::juss, start, {}};
    }
    return {T::jss, start, {}};
  }
  return {'-', start, data(start)};
}

quorin::Error Scanner::commentError(const Pos& start) {
  std::string_view text = cutUtf8(data(start), 80);
  return common::errors::Errorf("near '%s' at line %d", text, p_.Line);
}

Scanner::Raw Scanner::startWithSlash(Pos start, bool& again) {
  inc();
  if (peek() != '*' || atEnd()) return {'/', start, data(start)};
  inc();
  int first = atEnd() ? 0 : peek();
  inc();
  bool hint = first == '+' && IsHintedToken(lastKeyword_);
  if (hint && lastKeyword2_ == T::forKwd) {
    hint = false;
    AppendWarn(commentError(start));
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
    return {0, p_, {}};
  }
  if (hint) {
    lastHintPos_ = start;
    return {T::hintComment, start, data(start)};
  }
  again = true;
  return {};
}

Scanner::Raw Scanner::startWithColon(Pos start) {
  if (peekAt(1) == '=' && p_.Offset + 1 < len_) {
    incN(2);
    return {T::assignmentEq, start, {}};
  }
  inc();
  Raw r = scanIdentifierOrString(p_);
  if (r.tok == ':') {
    inc();
    return scanIdentifierOrString(p_);
  }
  if (r.tok == T::invalid) return r;
  return {T::singleColonIdentifier, start, r.lit};
}

Scanner::Raw Scanner::startWithAt(Pos start) {
  inc();
  Raw r = scanIdentifierOrString(p_);
  if (r.tok != '@') {
    if (r.tok == T::invalid) return r;
    return {T::singleAtIdentifier, start, r.lit};
  }
  inc();
  std::string_view prefix;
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
  if (name.tok == T::stringLit || name.tok == kQuotedIdent) {
    std::size_t n = 2 + prefix.size() + name.lit.size();
    char* out = static_cast<char*>(arena_->Allocate(n, 1));
    // std::copy, not memcpy: an empty prefix or name may have no data pointer.
    std::copy(prefix.begin(), prefix.end(), std::copy_n("@@", 2, out));
    std::copy(name.lit.begin(), name.lit.end(), out + 2 + prefix.size());
    return {T::doubleAtIdentifier, start, std::string_view(out, n)};
  }
  if (name.tok == T::identifier) return {T::doubleAtIdentifier, start, data(start)};
  return name;
}

// ---- grammar tokens ----

int Scanner::isTokenIdentifier(std::string_view word, int startOffset) {
  if ((peek() == '.' && !atEnd()) || (startOffset > 0 && s_[startOffset - 1] == '.')) return 0;
  bool call = peek() == '(' && !atEnd();
  if (!call && sqlMode_.HasIgnoreSpaceMode()) {
    while (!atEnd() && isSpace(peek())) inc();
    call = peek() == '(' && !atEnd();
  }
  if (call) {
    if (int tok = LookupBuiltinFunc(word); tok != 0) return tok;
  }
  if (int tok = LookupKeyword(word); tok != 0) return tok;
  return supportWindowFunc_ ? LookupWindowFunc(word) : 0;
}

Scanner::Raw Scanner::peekToken() {
  Raw r = scan();
  if (r.tok == T::identifier) {
    if (int k = isTokenIdentifier(r.lit, r.pos.Offset); k != 0) r.tok = k;
  }
  return r;
}

int Scanner::handleIdent(yySymType& v) {
  if (v.ident.size() > 1 && v.ident[0] == '_') {
    auto [cs, err] = common::charset::GetCharsetInfo(v.ident.substr(1));
    if (cs != nullptr && !err) {
      v.ident = cs->Name;
      return T::underscoreCS;
    }
  }
  return T::identifier;
}

std::string_view Scanner::convert2System(std::string_view text) {
  bool ascii = true;
  for (char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) {
      ascii = false;
      break;
    }
  }
  if (ascii) return text;
  auto [out, err] = client_->Transform(buf_, text, common::charset::OpDecodeReplace);
  if (err) AppendWarn(err);
  // Invalid UTF-8 reads as U+FFFD, never as "?" (a bind marker to drivers).
  if (err && client_->Tp() == common::charset::EncodingTpUTF8)
    return arena_->CopyText(common::textutil::ToValidUTF8(text));
  return out.data() == text.data() ? text : arena_->CopyText(out);
}

int Scanner::convert2Connection(int tok, std::string_view& text) {
  std::string_view name = client_->Name();
  if (name == "utf8" || name == "utf8mb4") return tok;
  auto [decoded, err] = client_->Transform(buf_, text, common::charset::OpDecodeReplace);
  if (err) {
    AppendError(err);
    if (sqlMode_.HasStrictMode() && client_->Tp() == connection_->Tp()) return T::invalid;
    lastErrorAsWarn();
  }
  if (client_->Tp() == connection_->Tp()) {
    text = arena_->CopyText(decoded);
    return tok;
  }
  std::string utf8(decoded);
  auto [encoded, err2] = connection_->Transform(buf_, utf8, common::charset::OpReplaceNoErr);
  text = arena_->CopyText(encoded);
  return tok;
}

int Scanner::Lex(yySymType& v) {
  if (stopped_) {
    v.offset = len_;
    v.ident = {};
    return 0;
  }
  Raw r = scan();
  lastScanOffset_ = r.pos.Offset;
  lastKeyword3_ = lastKeyword2_;
  lastKeyword2_ = lastKeyword_;
  lastKeyword_ = 0;
  v.offset = r.pos.Offset;
  v.ident = r.lit;
  v.doubleQuoted = false;
  int tok = r.tok;
  if (tok == '(') {
    if (++parenDepth_ > kMaxParenDepth) {
      AppendError(ErrSyntax.GenWithStack("the text nests parentheses deeper than %d levels",
                                         {kMaxParenDepth}));
      stopped_ = true;
      return 0;
    }
  } else if (tok == ')' && parenDepth_ > 0) {
    parenDepth_--;
  }
  if (tok == T::identifier) tok = handleIdent(v);
  if (tok == T::identifier) {
    if (int k = isTokenIdentifier(r.lit, r.pos.Offset); k != 0) {
      tok = k;
      lastKeyword_ = k;
    }
  }
  if (sqlMode_.HasANSIQuotesMode() && (tok == T::stringLit || tok == T::doubleQuotesStringLit) &&
      s_[r.pos.Offset] == '"') {
    tok = T::identifier;
    v.doubleQuoted = true;
  }
  if (tok == T::pipes && !sqlMode_.HasPipesAsConcatMode()) return T::pipesAsOr;
  if (tok == T::not_ && sqlMode_.HasHighNotPrecedenceMode()) return T::not2;
  if (tok == T::as || tok == T::member) {
    Pos saved = p_;
    Raw next = peekToken();
    if (next.tok == T::of) {
      v.ident = joinWords(r.lit, next.lit);
      v.offset = lastScanOffset_ = next.pos.Offset;
      tok = tok == T::as ? T::asof : T::memberof;
      lastKeyword_ = tok;
      return tok;
    }
    p_ = saved;
  }
  if (tok == T::to) {
    Pos saved = p_;
    Raw first = peekToken();
    if (first.tok == T::timestampType) {
      Pos afterFirst = p_;
      Raw second = peekToken();
      if (second.tok == T::stringLit) {
        p_ = afterFirst;
        v.ident = joinWords(r.lit, first.lit);
        v.offset = lastScanOffset_ = first.pos.Offset;
        lastKeyword_ = T::toTimestamp;
        return T::toTimestamp;
      }
    }
    p_ = saved;
  }
  switch (tok) {
    case T::singleAtIdentifier:
    case T::singleColonIdentifier:
    case T::cast:
    case T::extract:
      v.item = Value(v.ident);
      return tok;
    case T::null:
      v.item = Value();
      return tok;
    case T::floatLit:
      return toFloat(v, r.lit);
    case T::decLit:
      return toDecimal(v, r.lit);
    case T::intLit:
      return toInt(v, r.lit);
    case T::hexLit:
      return toHex(v, r.lit);
    case T::bitLit:
      return toBit(v, r.lit);
    case T::identifier:
    case kQuotedIdent:
      identifierDot_ = peek() == '.' && !atEnd();
      v.ident = convert2System(v.ident);
      return T::identifier;
    case T::stringLit: {
      std::string_view text = v.ident;
      tok = convert2Connection(tok, text);
      v.ident = text;
      return tok;
    }
    default:
      return tok;
  }
}

std::pair<int, common::valueop::Value> Scanner::LexLiteral2() {
  yySymType v;
  int tok = Lex(v);
  if (!v.item.IsNull()) return {tok, v.item};
  return {tok, Value(v.ident)};
}

// ---- literal converters ----

int Scanner::toInt(yySymType& v, std::string_view lit) {
  uint64_t n = 0;
  auto [ptr, ec] = std::from_chars(lit.data(), lit.data() + lit.size(), n);
  if (ec == std::errc::result_out_of_range) return toDecimal(v, lit);
  if (ec != std::errc() || ptr != lit.data() + lit.size()) {
    AppendError(Errorf("整数字面量： %v", std::string_view("invalid syntax")));
    return T::invalid;
  }
  if (n <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
    v.item = Value(static_cast<int64_t>(n));
  } else {
    v.item = Value(n);
  }
  return T::intLit;
}

int Scanner::toDecimal(yySymType& v, std::string_view lit) {
  auto dec = common::ast::NewDecimal(*arena_, lit);
  if (dec) {
    v.item = Value(*dec);
    return T::decLit;
  }
  // A literal with more digits than a decimal holds is refused, never clamped.
  AppendError(Errorf("十进制字面量： %v", dec.error()));
  v.item = Value();
  return T::decLit;
}

int Scanner::toFloat(yySymType& v, std::string_view lit) {
  double d = 0;
  auto [ptr, ec] = std::from_chars(lit.data(), lit.data() + lit.size(), d);
  if (ec == std::errc::result_out_of_range) {
    // Overflow is an error; a value too small for a double reads as zero.
    std::size_t e = lit.find_first_of("eE");
    bool negExp = e != std::string_view::npos && e + 1 < lit.size() && lit[e + 1] == '-';
    bool nonZero = lit.substr(0, e).find_first_of("123456789") != std::string_view::npos;
    if (negExp || !nonZero) {
      v.item = Value(0.0);
      return T::floatLit;
    }
    AppendError(common::types::ErrIllegalValueForType.GenWithStackByArgs({"double", lit}));
    return T::invalid;
  }
  if (ec != std::errc() || ptr != lit.data() + lit.size()) {
    AppendError(Errorf("浮点数： %v", std::string_view("invalid syntax")));
    return T::invalid;
  }
  v.item = Value(d);
  return T::floatLit;
}

template <class L>
int Scanner::byteLiteral(yySymType& v, const Result<L>& lit, int tok, std::string_view what) {
  if (!lit) {
    AppendError(Errorf("%s： %v", what, lit.error()));
    return T::invalid;
  }
  v.item = *lit;
  return tok;
}

int Scanner::toHex(yySymType& v, std::string_view lit) {
  auto hex = common::ast::NewHexLiteral(*arena_, lit);
  return byteLiteral(v, hex, T::hexLit, "十六进制字面量");
}

int Scanner::toBit(yySymType& v, std::string_view lit) {
  auto bit = common::ast::NewBitLiteral(*arena_, lit);
  return byteLiteral(v, bit, T::bitLit, "位字面量");
}

// ---- diagnostics and statement texts ----

quorin::Error Scanner::errorfArgs(std::string_view format,
                                  std::span<const common::strfmt::Arg> args) {
  std::string msg = common::strfmt::Format(format, args);
  std::string_view rest = lastScanOffset_ <= len_ ? s_.substr(lastScanOffset_) : std::string_view();
  std::string note;
  std::string_view near = rest;
  if (rest.size() > kNearTextMax) {
    near = cutUtf8(rest, kNearTextMax);
    note = "(total length " + std::to_string(rest.size()) + ")";
  }
  return common::errors::Errorf("在第 %d 行，第 %d 列附近 \"%s\"%s %s", p_.Line, p_.Col, near, msg,
                                note);
}

void Scanner::lastErrorAsWarn() {
  if (errs_.empty()) return;
  warns_.push_back(std::move(errs_.back()));
  errs_.pop_back();
}

std::string_view Scanner::stmtText() {
  int end = p_.Offset;
  if (end > 0 && s_[end - 1] == '\n') end--;
  if (stmtStartPos_ < len_ && s_[stmtStartPos_] == '\n') stmtStartPos_++;
  if (stmtStartPos_ > end) stmtStartPos_ = end;
  std::string_view text = s_.substr(stmtStartPos_, end - stmtStartPos_);
  stmtStartPos_ = end;
  return text;
}

}  // namespace quorin::oracle_parser
