/*
 * Turns one log entry and its typed fields into a single line of bracketed parts. EncodeEntry
 * builds the line in a scratch encoder, so the encoder holding the context fields is only read;
 * addFields brackets each field and Field::AddTo picks the Add method for its type. As a rule an
 * Add method writes the key and then calls its Append counterpart for the value. Both append to
 * buf_, whose last byte decides whether a comma is due. Arrays and objects are rendered by a
 * nested encoder and added as one string, so their inner quotes are escaped again. Namespaces are
 * counted when opened and closed together near the line end.
 */
#include "common/log/text_encoder.h"

#include <charconv>
#include <cmath>
#include <ctime>
#include <limits>

#include <nlohmann/json.hpp>

#include "common/errors/errors.h"

namespace quorin::common::log {

namespace {

constexpr char kHex[] = "0123456789abcdef";

void appendDecimal(std::string& out, uint64_t v) {
  // The longest results, 18446744073709551615 and the smallest int64_t with its sign, take 20
  // bytes, so to_chars cannot run out of room and its error code needs no check.
  char tmp[24];
  auto r = std::to_chars(tmp, tmp + sizeof tmp, v);
  out.append(tmp, r.ptr);
}

void appendDecimal(std::string& out, int64_t v) {
  char tmp[24];
  auto r = std::to_chars(tmp, tmp + sizeof tmp, v);
  out.append(tmp, r.ptr);
}

// Days since 1970-01-01 to a civil date (proleptic Gregorian).
void civilFromDays(int64_t z, int64_t& y, unsigned& m, unsigned& d) {
  // Moves day 0 to 0000-03-01. With years starting in March the leap day comes last, so month
  // lengths follow one formula. For 1970-01-01, z becomes 719468, era 4, doe 135080, yoe 369, doy
  // 306 and mp 10, which gives January 1 and, after the last step, 1970.
  z += 719468;
  // Integer division rounds toward zero; the 146096 taken off a negative z makes it round down,
  // which keeps doe in 0..146096.
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Takes out the leap days before dividing by 365, so yoe stays in 0..399 even on the last day of
  // a leap year.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  y = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  // January and February close a year that began the March before, so they belong to the next
  // civil year.
  if (m <= 2) ++y;
}

// Length of the valid UTF-8 sequence at s[i], or 0 when the byte is invalid.
size_t utf8SeqLen(std::string_view s, size_t i) {
  const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = b(i);
  const size_t left = s.size() - i;
  const auto cont = [&](size_t k) { return (b(k) & 0xC0) == 0x80; };
  // C0 and C1 could only start overlong forms. Like stray continuation bytes and F5 to FF, they
  // match no branch and end in the final return 0.
  if (c >= 0xC2 && c <= 0xDF) return left >= 2 && cont(i + 1) ? 2 : 0;
  if (c >= 0xE0 && c <= 0xEF) {
    // The length is tested first, so cont never reads past the end of s.
    if (left < 3 || !cont(i + 1) || !cont(i + 2)) return 0;
    if (c == 0xE0 && b(i + 1) < 0xA0) return 0;   // overlong
    if (c == 0xED && b(i + 1) >= 0xA0) return 0;  // surrogate
    return 3;
  }
  if (c >= 0xF0 && c <= 0xF4) {
    if (left < 4 || !cont(i + 1) || !cont(i + 2) || !cont(i + 3)) return 0;
    if (c == 0xF0 && b(i + 1) < 0x90) return 0;   // overlong
    if (c == 0xF4 && b(i + 1) >= 0x90) return 0;  // above U+10FFFF
    return 4;
  }
  return 0;
}

// Tells whether s holds a byte that the bracket form gives a meaning to, or a space or control
// byte. The loop variable is unsigned so that UTF-8 bytes from 0x80 up do not compare as negative
// and force quotes. An empty string needs none, so an empty value prints as "key=".
bool needDoubleQuotes(std::string_view s) {
  for (unsigned char c : s) {
    if (c <= 0x20 || c == '"' || c == '=' || c == '[' || c == ']' || c == '\\') return true;
  }
  return false;
}

void appendBase64(std::string& out, std::string_view in) {
  static constexpr char kAlphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  size_t i = 0;
  const auto at = [&](size_t k) { return static_cast<unsigned char>(in[k]); };
  for (; i + 3 <= in.size(); i += 3) {
    // Packs three bytes into 24 bits and cuts them into four 6-bit indexes: "abc" is 0x616263 and
    // gives "YWJj".
    const uint32_t v = (at(i) << 16) | (at(i + 1) << 8) | at(i + 2);
    out.push_back(kAlphabet[v >> 18]);
    out.push_back(kAlphabet[(v >> 12) & 63]);
    out.push_back(kAlphabet[(v >> 6) & 63]);
    out.push_back(kAlphabet[v & 63]);
  }
  if (const size_t rest = in.size() - i; rest > 0) {
    // One or two bytes remain. Their missing low bits count as zero and "=" fills the group up to
    // four characters: 01 02 gives v = 0x010200, indexes 0, 16 and 8, hence "AQI=".
    const uint32_t v = (at(i) << 16) | (rest == 2 ? at(i + 1) << 8 : 0);
    out.push_back(kAlphabet[v >> 18]);
    out.push_back(kAlphabet[(v >> 12) & 63]);
    out.push_back(rest == 2 ? kAlphabet[(v >> 6) & 63] : '=');
    out.push_back('=');
  }
}

// The JSON text of v with "<", ">", "&", U+2028 and U+2029 escaped.
std::string reflectedJSON(const nlohmann::json& v) {
  // Compact output with non-ASCII text kept as it is. The replace handler puts U+FFFD in place of
  // invalid UTF-8, where the default handler would throw.
  const std::string raw = v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  std::string out;
  out.reserve(raw.size());
  for (size_t i = 0; i < raw.size(); ++i) {
    const char c = raw[i];
    if (c == '<') {
      out.append("\\u003c");
    } else if (c == '>') {
      out.append("\\u003e");
    } else if (c == '&') {
      out.append("\\u0026");
    } else if (c == '\xE2' && i + 2 < raw.size() && raw[i + 1] == '\x80' &&
               (raw[i + 2] == '\xA8' || raw[i + 2] == '\xA9')) {
      out.append(raw[i + 2] == '\xA8' ? "\\u2028" : "\\u2029");
      // Together with the loop's own increment this steps over all three bytes of the character.
      i += 2;
    } else {
      out.push_back(c);
    }
  }
  return out;
}

// Decimal digits of v below prec places, trailing zeros dropped (with the
// point), prepended at w; answers the integer part.
uint64_t fmtFrac(char* buf, int& w, uint64_t v, int prec) {
  bool print = false;
  // Digits come out lowest first, so buf is filled backwards and zeros are skipped until a digit
  // has been printed. With v = 1500 and prec = 3, two zeros are dropped, ".5" is written and 1 is
  // returned.
  for (int i = 0; i < prec; ++i) {
    const unsigned digit = static_cast<unsigned>(v % 10);
    print = print || digit != 0;
    if (print) buf[--w] = static_cast<char>('0' + digit);
    v /= 10;
  }
  if (print) buf[--w] = '.';
  return v;
}

void fmtInt(char* buf, int& w, uint64_t v) {
  // The loop below writes nothing for zero, yet the seconds of "1m0s" need their digit.
  if (v == 0) {
    buf[--w] = '0';
    return;
  }
  while (v > 0) {
    buf[--w] = static_cast<char>('0' + v % 10);
    v /= 10;
  }
}

}  // namespace

std::string_view LevelName(Level l) {
  switch (l) {
    case Level::Debug:
      return "DEBUG";
    case Level::Info:
      return "INFO";
    case Level::Warn:
      return "WARN";
    case Level::Error:
      return "ERROR";
  }
  // Reached only by a value outside the four enumerators.
  return "INFO";
}

void DefaultTimeEncoder(std::string& out, std::chrono::system_clock::time_point t,
                        int32_t utcOffset) {
  using namespace std::chrono;
  // Adding the offset first lets the rest work as if in UTC. floor rounds times before 1970 down
  // as well, where a plain cast would round them toward zero.
  const int64_t ms = floor<milliseconds>(t.time_since_epoch()).count() + int64_t{utcOffset} * 1000;
  int64_t days = ms / 86400000;
  int64_t rem = ms % 86400000;
  // The remainder of a negative number is negative. One millisecond before 1970 gives days 0 and
  // rem -1, corrected to day -1 and 86399999, that is 23:59:59.999.
  if (rem < 0) {
    rem += 86400000;
    --days;
  }
  int64_t y;
  unsigned mo, d;
  civilFromDays(days, y, mo, d);
  const bool fourDigitYear = y >= 0 && y <= 9999;
  // A year that does not fit four digits is written in full here; y = 0 then only fills the four
  // places that are skipped at the end.
  if (!fourDigitYear) {
    appendDecimal(out, y);
    y = 0;
  }
  const auto secOfDay = static_cast<unsigned>(rem / 1000);
  const auto milli = static_cast<unsigned>(rem % 1000);
  // The sign is written separately, so the digits come from the absolute value: -19800 prints as
  // "-05:30". Seconds within an offset are not shown.
  const unsigned off = static_cast<unsigned>(utcOffset < 0 ? -utcOffset : utcOffset);
  // Keeps only the last digit, so callers need just divide. For secOfDay 34013 the hours are 0 and
  // 9, the minutes 56 % 6 = 2 and 566 % 10 = 6, the seconds 5 and 3: 09:26:53.
  const auto dig = [](unsigned v) { return static_cast<char>('0' + v % 10); };
  const auto yy = static_cast<unsigned>(y);
  // "2006/01/02 15:04:05.000 -07:00"
  const char text[] = {dig(yy / 1000),
                       dig(yy / 100),
                       dig(yy / 10),
                       dig(yy),
                       '/',
                       dig(mo / 10),
                       dig(mo),
                       '/',
                       dig(d / 10),
                       dig(d),
                       ' ',
                       dig(secOfDay / 36000),
                       dig(secOfDay / 3600),
                       ':',
                       dig(secOfDay / 600 % 6),
                       dig(secOfDay / 60 % 10),
                       ':',
                       dig(secOfDay % 60 / 10),
                       dig(secOfDay % 10),
                       '.',
                       dig(milli / 100),
                       dig(milli / 10),
                       dig(milli),
                       ' ',
                       utcOffset < 0 ? '-' : '+',
                       dig(off / 36000),
                       dig(off / 3600),
                       ':',
                       dig(off / 600 % 6),
                       dig(off / 60 % 10)};
  const size_t skip = fourDigitYear ? 0 : 4;
  out.append(text + skip, sizeof text - skip);
}

std::string getCallerString(std::string_view file, int line) {
  if (const size_t slash = file.rfind('/'); slash != std::string_view::npos) {
    file.remove_prefix(slash + 1);
  }
  std::string out;
  out.reserve(file.size() + 8);
  // The characters kept here, and the ":" and number added below, never call for quotes, so the
  // caller part always prints bare.
  for (char c : file) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
        c == '.' || c == '_') {
      out.push_back(c);
    }
  }
  out.push_back(':');
  // The widening selects the signed overload; a plain int would be ambiguous between the two.
  appendDecimal(out, int64_t{line});
  return out;
}

void AppendDurationText(std::string& out, std::chrono::nanoseconds d) {
  char buf[32];
  // The text is built from the end of buf towards its start, so units are written before their
  // numbers. The longest one, "-2562047h47m16.854775808s", takes 25 bytes.
  int w = sizeof buf;
  const int64_t n = d.count();
  const bool neg = n < 0;
  // Negating in unsigned arithmetic also works for the smallest int64_t, whose absolute value does
  // not fit the signed type.
  uint64_t u = neg ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
  // Below one second a single unit is used, and prec is the number of decimal places between it
  // and nanoseconds: 1500000 with prec 6 becomes "1.5ms".
  if (u < 1000000000) {
    int prec = 0;
    buf[--w] = 's';
    if (u == 0) {
      out.append("0s");
      return;
    } else if (u < 1000) {
      buf[--w] = 'n';
    } else if (u < 1000000) {
      prec = 3;
      // The two UTF-8 bytes go in last byte first, because buf fills backwards.
      buf[--w] = '\xB5';  // U+00B5 micro sign
      buf[--w] = '\xC2';
    } else {
      prec = 6;
      buf[--w] = 'm';
    }
    u = fmtFrac(buf, w, u, prec);
    fmtInt(buf, w, u);
  } else {
    buf[--w] = 's';
    // For 3723.5 seconds this writes ".5" and leaves 3723; then 3 goes to seconds, 2 of the
    // remaining 62 to minutes and 1 to hours, giving "1h2m3.5s". Hours are not split into days.
    u = fmtFrac(buf, w, u, 9);
    fmtInt(buf, w, u % 60);
    u /= 60;
    if (u > 0) {
      buf[--w] = 'm';
      fmtInt(buf, w, u % 60);
      u /= 60;
      if (u > 0) {
        buf[--w] = 'h';
        fmtInt(buf, w, u);
      }
    }
  }
  if (neg) buf[--w] = '-';
  out.append(buf + w, sizeof buf - w);
}

int32_t LocalUtcOffset(std::chrono::system_clock::time_point t) {
  // localtime_r takes a process-wide lock: cache the answer per thread and second.
  thread_local int64_t cachedSecond = std::numeric_limits<int64_t>::min();
  thread_local int32_t cachedOffset = 0;
  const int64_t sec = std::chrono::floor<std::chrono::seconds>(t.time_since_epoch()).count();
  if (sec != cachedSecond) {
    const time_t tt = static_cast<time_t>(sec);
    struct tm tm {};
    // If the conversion fails, offset 0 is used and cached for this second like any other answer.
    cachedOffset = localtime_r(&tt, &tm) != nullptr ? static_cast<int32_t>(tm.tm_gmtoff) : 0;
    cachedSecond = sec;
  }
  return cachedOffset;
}

// Looks the offset up when the field is made, so encoding the field later needs no zone lookup.
Field Time(std::string_view key, std::chrono::system_clock::time_point t) {
  return TimeWithOffset(key, t, LocalUtcOffset(t));
}

// Writes the field as one key/value pair without brackets. type decides which members are read and
// what ptr is cast to, so the tag and the object behind ptr must agree, and that object must still
// be alive.
void Field::AddTo(textEncoder& enc) const {
  quorin::Status st;
  switch (type) {
    // Nothing is written, but addFields still puts its brackets around it, so the line shows "[]".
    case FieldType::Skip:
      break;
    case FieldType::String:
      enc.AddString(key, str);
      break;
    case FieldType::ByteString:
      enc.AddByteString(key, str);
      break;
    case FieldType::Binary:
      enc.AddBinary(key, str);
      break;
    case FieldType::Bool:
      enc.AddBool(key, integer != 0);
      break;
    case FieldType::Int64:
      enc.AddInt64(key, integer);
      break;
    case FieldType::Uint64:
      // The cast restores the full unsigned range: a stored -1 reads as 18446744073709551615.
      enc.AddUint64(key, static_cast<uint64_t>(integer));
      break;
    case FieldType::Uintptr:
      enc.AddUintptr(key, static_cast<uintptr_t>(integer));
      break;
    case FieldType::Float64:
      enc.AddFloat64(key, real);
      break;
    case FieldType::Float32:
      enc.AddFloat32(key, static_cast<float>(real));
      break;
    case FieldType::Complex128:
      enc.AddComplex128(key, real, imag);
      break;
    case FieldType::Complex64:
      enc.AddComplex64(key, static_cast<float>(real), static_cast<float>(imag));
      break;
    case FieldType::Duration:
      enc.AddDuration(key, std::chrono::nanoseconds(integer));
      break;
    case FieldType::Time:
      enc.AddTime(key, std::chrono::system_clock::time_point(std::chrono::nanoseconds(integer)),
                  aux);
      break;
    // Writes the plain text only. addFields sends errors to encodeError instead, which can add the
    // verbose text too.
    case FieldType::Error:
      enc.AddString(key, static_cast<const quorin::ErrorBase*>(ptr)->Text());
      break;
    case FieldType::Stringer: {
      std::string text;
      static_cast<const strfmt::Formattable*>(ptr)->FormatValue(text, strfmt::Spec{});
      enc.AddString(key, text);
      break;
    }
    case FieldType::Array:
      st = enc.AddArray(key, *static_cast<const ArrayMarshaler*>(ptr));
      break;
    case FieldType::Object:
      st = enc.AddObject(key, *static_cast<const ObjectMarshaler*>(ptr));
      break;
    case FieldType::Reflected:
      st = enc.AddReflected(key, *static_cast<const nlohmann::json*>(ptr));
      break;
    case FieldType::Namespace:
      enc.OpenNamespace(key);
      break;
  }
  // Only arrays, objects and reflected values can set a failure. It goes into the same bracket
  // after whatever was already written: arr="[x]",arrError=boom.
  if (!st.ok()) {
    std::string errKey(key);
    errKey.append("Error");
    enc.AddString(errKey, st.error().Text());
  }
}

std::string textEncoder::EncodeEntry(const Entry& ent, std::span<const Field> fields,
                                     std::string buf) const {
  // The scratch encoder takes over the settings and the count of open namespaces, but not the
  // context bytes, which must come after the message.
  textEncoder final = cloned();
  buf.clear();
  // The swap hands the caller's allocation to the scratch encoder, so a buffer with enough
  // capacity avoids a new one.
  final.buf_.swap(buf);
  final.buf_.push_back('[');
  DefaultTimeEncoder(final.buf_, ent.time, ent.utcOffset);
  final.buf_.push_back(']');
  final.beginQuoteFiled();
  final.AppendString(LevelName(ent.level));
  final.endQuoteFiled();
  if (ent.callerDefined) {
    final.beginQuoteFiled();
    final.AppendString(getCallerString(ent.callerFile, ent.callerLine));
    final.endQuoteFiled();
  }
  if (!ent.message.empty()) {
    final.beginQuoteFiled();
    final.AppendString(ent.message);
    final.endQuoteFiled();
  }
  // The context was bracketed and escaped when it was added, so it is copied unchanged; only the
  // space before it is missing.
  if (!buf_.empty()) {
    final.buf_.push_back(' ');
    final.buf_.append(buf_);
  }
  final.addFields(fields);
  // Closes namespaces opened by the context as well as by fields, and does so before the stack,
  // which stays outside them.
  final.closeOpenNamespaces();
  if (!ent.stack.empty()) {
    final.beginQuoteFiled();
    final.AddString("stack", ent.stack);
    final.endQuoteFiled();
  }
  final.buf_.push_back('\n');
  // A member of a local object is not moved implicitly; without std::move the text would be copied
  // and the reused allocation lost.
  return std::move(final.buf_);
}

textEncoder textEncoder::cloned() const {
  textEncoder c(disableErrorVerbose_);
  // Namespaces opened in the context have no closing brace yet, so the count must travel with each
  // copy.
  c.openNamespaces_ = openNamespaces_;
  return c;
}

textEncoder textEncoder::Clone() const {
  textEncoder c = cloned();
  c.buf_ = buf_;
  return c;
}

void textEncoder::addFields(std::span<const Field> fields) {
  for (const Field& f : fields) {
    // An error may need two brackets, while AddTo writes into one, so errors are handled apart.
    if (f.type == FieldType::Error) {
      encodeError(f.key, *static_cast<const quorin::ErrorBase*>(f.ptr));
      continue;
    }
    beginQuoteFiled();
    f.AddTo(*this);
    endQuoteFiled();
  }
}

void textEncoder::encodeError(std::string_view key, const quorin::ErrorBase& err) {
  const std::string text = err.Text();
  beginQuoteFiled();
  AddString(key, text);
  endQuoteFiled();
  if (disableErrorVerbose_) return;
  std::string verbose;
  err.AppendVerbose(verbose);
  // A verbose text equal to the plain one would only repeat it, so the second bracket is left out.
  if (verbose == text) return;
  std::string verboseKey(key);
  verboseKey.append("Verbose");
  beginQuoteFiled();
  AddString(verboseKey, verbose);
  endQuoteFiled();
}

void textEncoder::beginQuoteFiled() {
  // The first bracket in an empty buffer gets no space before it, which is why EncodeEntry adds
  // one ahead of the context.
  if (!buf_.empty()) buf_.push_back(' ');
  buf_.push_back('[');
}

void textEncoder::endQuoteFiled() { buf_.push_back(']'); }

// Looks at the last byte written to see whether the next item needs a comma. Right after "[", "{"
// or "=" it does not, so an Append call following addKey puts the value directly behind the key.
void textEncoder::addElementSeparator() {
  if (buf_.empty()) return;
  switch (buf_.back()) {
    case ' ':
    case ',':
    case ':':
    case '=':
    case '[':
    case '{':
      return;
    default:
      buf_.push_back(',');
  }
}

void textEncoder::addKey(std::string_view key) {
  addElementSeparator();
  safeAddStringWithQuote(key);
  buf_.push_back('=');
}

// Adds one brace for each open namespace and leaves the count as it is, so it must run only once
// on an encoder.
void textEncoder::closeOpenNamespaces() { buf_.append(static_cast<size_t>(openNamespaces_), '}'); }

void textEncoder::safeAddString(std::string_view s) {
  // Runs of bytes that need no escape are copied at once.
  size_t start = 0;
  // The step differs per case: one byte for plain ASCII, the whole sequence for valid UTF-8, and
  // one byte after an escape.
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c >= 0x20 && c < 0x80 && c != '"' && c != '\\') {
      ++i;
      continue;
    }
    size_t seq = 0;
    if (c >= 0x80 && (seq = utf8SeqLen(s, i)) > 0) {
      i += seq;
      continue;
    }
    // Copies the run before this byte first, so the escape lands in its place.
    buf_.append(s.data() + start, i - start);
    switch (c) {
      case '"':
      case '\\':
        buf_.push_back('\\');
        buf_.push_back(static_cast<char>(c));
        break;
      case '\n':
        buf_.append("\\n");
        break;
      case '\r':
        buf_.append("\\r");
        break;
      case '\t':
        buf_.append("\\t");
        break;
      default:
        if (c < 0x20) {
          const char esc[6] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 0xF]};
          buf_.append(esc, sizeof esc);
        } else {
          // Each invalid byte is replaced on its own, so the cut-off pair E4 B8 gives the escape
          // twice.
          buf_.append("\\ufffd");  // invalid UTF-8
        }
    }
    start = ++i;
  }
  buf_.append(s.data() + start, s.size() - start);
}

void textEncoder::safeAddStringWithQuote(std::string_view s) {
  // Escaping happens either way: an invalid UTF-8 byte is replaced but does not by itself call for
  // quotes.
  if (!needDoubleQuotes(s)) {
    safeAddString(s);
    return;
  }
  buf_.push_back('"');
  safeAddString(s);
  buf_.push_back('"');
}

void textEncoder::appendFloat(double v, int bits) {
  if (std::isnan(v)) {
    buf_.append("NaN");
    return;
  }
  if (std::isinf(v)) {
    buf_.append(v > 0 ? "+Inf" : "-Inf");
    return;
  }
  // Fixed notation can need over 300 digits at either end of the double range, and 400 bytes hold
  // them all.
  char tmp[400];
  // The float overload finds the shortest digits that identify the float, so 0.1f prints as 0.1
  // and not with the extra digits of its double value.
  const auto r = bits == 32 ? std::to_chars(tmp, tmp + sizeof tmp, static_cast<float>(v),
                                            std::chars_format::fixed)
                            : std::to_chars(tmp, tmp + sizeof tmp, v, std::chars_format::fixed);
  buf_.append(tmp, r.ptr);
}

void textEncoder::AddString(std::string_view key, std::string_view v) {
  addKey(key);
  AppendString(v);
}
void textEncoder::AddByteString(std::string_view key, std::string_view v) {
  addKey(key);
  AppendByteString(v);
}
void textEncoder::AddBinary(std::string_view key, std::string_view v) {
  std::string b64;
  b64.reserve((v.size() + 2) / 3 * 4);
  appendBase64(b64, v);
  // Goes through the string path because "=" padding calls for quotes, while unpadded output stays
  // bare.
  AddString(key, b64);
}
void textEncoder::AddBool(std::string_view key, bool v) {
  addKey(key);
  AppendBool(v);
}
void textEncoder::AddInt64(std::string_view key, int64_t v) {
  addKey(key);
  AppendInt64(v);
}
void textEncoder::AddUint64(std::string_view key, uint64_t v) {
  addKey(key);
  AppendUint64(v);
}
void textEncoder::AddUintptr(std::string_view key, uintptr_t v) {
  addKey(key);
  AppendUintptr(v);
}
void textEncoder::AddFloat64(std::string_view key, double v) {
  addKey(key);
  AppendFloat64(v);
}
void textEncoder::AddFloat32(std::string_view key, float v) {
  addKey(key);
  AppendFloat32(v);
}
void textEncoder::AddComplex128(std::string_view key, double re, double im) {
  addKey(key);
  AppendComplex128(re, im);
}
void textEncoder::AddComplex64(std::string_view key, float re, float im) {
  addKey(key);
  AppendComplex64(re, im);
}
void textEncoder::AddDuration(std::string_view key, std::chrono::nanoseconds d) {
  addKey(key);
  AppendDuration(d);
}
void textEncoder::AddTime(std::string_view key, std::chrono::system_clock::time_point t,
                          int32_t utcOffset) {
  addKey(key);
  AppendTime(t, utcOffset);
}
quorin::Status textEncoder::AddArray(std::string_view key, const ArrayMarshaler& v) {
  // The key is already written when the marshaler runs, so a failure leaves the partial value in
  // the line and is reported through the status.
  addKey(key);
  return AppendArray(v);
}
quorin::Status textEncoder::AddObject(std::string_view key, const ObjectMarshaler& v) {
  addKey(key);
  return AppendObject(v);
}
quorin::Status textEncoder::AddReflected(std::string_view key, const nlohmann::json& v) {
  std::string json;
  try {
    // Converting before addKey means a failure leaves the buffer untouched, with no key lacking a
    // value.
    json = reflectedJSON(v);
  } catch (const std::exception& e) {
    return errors::New(e.what());
  }
  addKey(key);
  AppendByteString(json);
  return {};
}
void textEncoder::OpenNamespace(std::string_view key) {
  addKey(key);
  // The brace stays open, so what follows up to closeOpenNamespaces belongs to this namespace.
  buf_.push_back('{');
  ++openNamespaces_;
}

void textEncoder::AppendString(std::string_view v) {
  addElementSeparator();
  safeAddStringWithQuote(v);
}
void textEncoder::AppendByteString(std::string_view v) { AppendString(v); }
void textEncoder::AppendBool(bool v) {
  addElementSeparator();
  buf_.append(v ? "true" : "false");
}
void textEncoder::AppendInt64(int64_t v) {
  addElementSeparator();
  appendDecimal(buf_, v);
}
void textEncoder::AppendUint64(uint64_t v) {
  addElementSeparator();
  appendDecimal(buf_, v);
}
void textEncoder::AppendUintptr(uintptr_t v) { AppendUint64(v); }
void textEncoder::AppendFloat64(double v) {
  addElementSeparator();
  appendFloat(v, 64);
}
void textEncoder::AppendFloat32(float v) {
  addElementSeparator();
  appendFloat(v, 32);
}
void textEncoder::AppendComplex128(double re, double im) {
  addElementSeparator();
  appendFloat(re, 64);
  // The plus sign is fixed and the imaginary part keeps its own sign, so 1 and -2 give "1+-2i".
  buf_.push_back('+');
  appendFloat(im, 64);
  buf_.push_back('i');
}
void textEncoder::AppendComplex64(float re, float im) {
  addElementSeparator();
  appendFloat(re, 32);
  buf_.push_back('+');
  appendFloat(im, 32);
  buf_.push_back('i');
}
void textEncoder::AppendDuration(std::chrono::nanoseconds d) {
  std::string text;
  AppendDurationText(text, d);
  AppendString(text);
}
void textEncoder::AppendTime(std::chrono::system_clock::time_point t, int32_t utcOffset) {
  DefaultTimeEncoder(buf_, t, utcOffset);
}
quorin::Status textEncoder::AppendArray(const ArrayMarshaler& v) {
  // AppendByteString asks for a separator again at the end, but then the last byte is already a
  // comma or an opener, so none is added twice.
  addElementSeparator();
  textEncoder c = cloned();
  c.buf_.push_back('[');
  quorin::Status st = v.MarshalLogArray(c);
  // Written even after a failure, so the elements added so far still form a closed list.
  c.buf_.push_back(']');
  AppendByteString(c.buf_);
  return st;
}
quorin::Status textEncoder::AppendObject(const ObjectMarshaler& v) {
  addElementSeparator();
  textEncoder c = cloned();
  c.buf_.push_back('{');
  quorin::Status st = v.MarshalLogObject(c);
  c.buf_.push_back('}');
  // Added as one string: "=" inside the object brings outer quotes, and inner quotes are escaped
  // once more, as in "{a=1,b=\"x y\"}".
  AppendByteString(c.buf_);
  return st;
}
quorin::Status textEncoder::AppendReflected(const nlohmann::json& v) {
  std::string json;
  try {
    json = reflectedJSON(v);
  } catch (const std::exception& e) {
    return errors::New(e.what());
  }
  AppendByteString(json);
  return {};
}

}  // namespace quorin::common::log
