/*
 * Formats printf-like strings with Go-style verbs, appending to a caller's string. AppendFormat
 * reads each conversion into a Spec, takes the next argument and hands both to FormatOne, which
 * chooses by the argument's kind and then by the verb. The formatters build a body first and pass
 * it to Padded, so width is applied once the text is complete. Widths and text precisions count
 * code points, with an invalid UTF-8 byte counting as one. A missing, surplus or mismatched
 * argument does not stop the formatting; it leaves a marker such as %!d(string=x) in the output.
 */
#include "common/strfmt/strfmt.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace quorin::common::strfmt {

namespace {

// Decodes one UTF-8 code point at s[i]; returns its length (1 for an invalid byte, cp = -1).
size_t DecodeRune(std::string_view s, size_t i, int32_t& cp) {
  auto b0 = static_cast<unsigned char>(s[i]);
  if (b0 < 0x80) {
    cp = b0;
    return 1;
  }
  // The lead byte gives the length n and the first payload bits; min is the smallest code point
  // that needs that length. For C3 A9, cp starts at 3 and becomes (3 << 6) | 0x29 = 0xE9.
  size_t n = 0;
  int32_t min = 0;
  if ((b0 & 0xE0) == 0xC0) {
    n = 2;
    cp = b0 & 0x1F;
    min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    n = 3;
    cp = b0 & 0x0F;
    min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    n = 4;
    cp = b0 & 0x07;
    min = 0x10000;
  } else {
    cp = -1;
    return 1;
  }
  // A sequence cut off by the end of s consumes only its first byte; the bytes after it are then
  // decoded on their own.
  if (i + n > s.size()) {
    cp = -1;
    return 1;
  }
  for (size_t k = 1; k < n; ++k) {
    auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) {
      cp = -1;
      return 1;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  // Refuses overlong forms (C0 80 would give 0, below min 0x80), values past the Unicode range and
  // surrogates. Answering length 1 keeps callers' loops moving.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    cp = -1;
    return 1;
  }
  return n;
}

// Byte length of the first n code points of s.
size_t PrefixBytes(std::string_view s, size_t n) {
  // When s has fewer than n code points the result is its whole length.
  size_t i = 0;
  while (i < s.size() && n > 0) {
    int32_t cp;
    i += DecodeRune(s, i, cp);
    --n;
  }
  return i;
}

void Pad(std::string& out, size_t count, char c) { out.append(count, c); }

// Writes body padded to the conversion's width (counted in characters).
void Padded(std::string& out, std::string_view body, const Spec& spec, bool numeric = false) {
  // A negative width means none was given. Text that is already wide enough is written in full,
  // never cut.
  size_t len = CountChars(body);
  if (spec.width < 0 || static_cast<size_t>(spec.width) <= len) {
    out.append(body);
    return;
  }
  size_t pad = static_cast<size_t>(spec.width) - len;
  if (spec.minus) {
    out.append(body);
    Pad(out, pad, ' ');
  } else if (spec.zero && numeric) {
    // Zero padding goes after a sign.
    if (!body.empty() && (body[0] == '-' || body[0] == '+' || body[0] == ' ')) {
      // -5 at width 4 with the zero flag becomes -005: the sign goes out first, then two zeros,
      // then the digit.
      out.push_back(body[0]);
      body.remove_prefix(1);
    }
    Pad(out, pad, '0');
    out.append(body);
  } else {
    Pad(out, pad, ' ');
    out.append(body);
  }
}

void AppendHex(std::string& out, uint64_t v, bool upper, int minDigits = 1) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v, 16);
  std::string_view digits(buf, r.ptr - buf);
  // Fills up to minDigits, so byte 7 with two digits gives 07.
  for (int k = static_cast<int>(digits.size()); k < minDigits; ++k) out.push_back('0');
  for (char c : digits) out.push_back(upper ? static_cast<char>(std::toupper(c)) : c);
}

// Sign and magnitude arrive separately, so the most negative int64_t needs no special case here.
void FormatInt(std::string& out, bool neg, uint64_t mag, const Spec& spec, int base, bool upper) {
  std::string body;
  if (neg) {
    body.push_back('-');
  } else if (spec.plus) {
    body.push_back('+');
  } else if (spec.space) {
    body.push_back(' ');
  }
  if (base == 16 && spec.sharp) body.append(upper ? "0X" : "0x");
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, mag, base);
  std::string digits(buf, r.ptr - buf);
  if (upper) {
    for (char& c : digits) c = static_cast<char>(std::toupper(c));
  }
  // For integers the precision is a minimum number of digits: %.5d of 42 gives 00042. Precision 0
  // with value 0 writes no digits at all.
  if (spec.prec >= 0) {
    for (int k = static_cast<int>(digits.size()); k < spec.prec; ++k) body.push_back('0');
    if (spec.prec == 0 && mag == 0) digits.clear();
  }
  body.append(digits);
  // An explicit precision switches zero padding off, so %08.3d of 7 gives five spaces and 007.
  Spec s = spec;
  if (spec.prec >= 0) s.zero = false;
  Padded(out, body, s, true);
}

void FormatFloatF(std::string& out, double d, const Spec& spec) {
  int prec = spec.prec < 0 ? 6 : spec.prec;
  std::string body;
  if (std::isnan(d)) {
    body = "NaN";
  } else if (std::isinf(d)) {
    body = d < 0 ? "-Inf" : "+Inf";
  } else {
    char buf[512];
    // A large value or precision may not fit the buffer: 1.0 with precision 600 needs 602
    // characters. to_chars then reports an error and the marker below is written instead.
    auto r = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::fixed, prec);
    if (r.ec != std::errc()) {
      body = "%!f(overflow)";
    } else {
      // to_chars writes a minus itself, so only the plus is added here.
      if (!std::signbit(d) && spec.plus) body.push_back('+');
      body.append(buf, r.ptr - buf);
    }
  }
  Padded(out, body, spec, true);
}

// The marker of an argument that the verb does not take: "%!d(string=x)".
void BadVerb(std::string& out, std::string_view verb, const Arg& arg) {
  out.append("%!");
  out.append(verb);
  out.push_back('(');
  // Nil has no type=value pair, so its marker is just %!d(<nil>).
  if (arg.kind() == Arg::Kind::Nil) {
    out.append("<nil>");
  } else {
    out.append(arg.TypeName());
    out.push_back('=');
    // AppendValue formats with the verb v, which FormatOne accepts for each kind, so this cannot
    // come back to BadVerb for the same argument.
    AppendValue(out, arg);
  }
  out.push_back(')');
}

void QuoteRune(std::string& out, int64_t r) {
  // Values that are not code points, including the -1 passed for negative integers, become the
  // replacement character U+FFFD.
  if (r < 0 || r > 0x10FFFF || (r >= 0xD800 && r <= 0xDFFF)) r = 0xFFFD;
  out.push_back('\'');
  if (r == '\'') {
    out.append("\\'");
  } else if (r == '\\') {
    out.append("\\\\");
  } else if (r < 0x20 || r == 0x7F) {
    switch (r) {
      case '\n': out.append("\\n"); break;
      case '\t': out.append("\\t"); break;
      case '\r': out.append("\\r"); break;
      default: out.append("\\x"); AppendHex(out, static_cast<uint64_t>(r), false, 2);
    }
  } else {
    char buf[4];
    size_t n;
    // Encodes the code point as UTF-8, the reverse of DecodeRune: 0xE9 splits into 3 and 0x29 and
    // gives C3 A9.
    auto u = static_cast<uint32_t>(r);
    if (u < 0x80) {
      buf[0] = static_cast<char>(u);
      n = 1;
    } else if (u < 0x800) {
      buf[0] = static_cast<char>(0xC0 | (u >> 6));
      buf[1] = static_cast<char>(0x80 | (u & 0x3F));
      n = 2;
    } else if (u < 0x10000) {
      buf[0] = static_cast<char>(0xE0 | (u >> 12));
      buf[1] = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
      buf[2] = static_cast<char>(0x80 | (u & 0x3F));
      n = 3;
    } else {
      buf[0] = static_cast<char>(0xF0 | (u >> 18));
      buf[1] = static_cast<char>(0x80 | ((u >> 12) & 0x3F));
      buf[2] = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
      buf[3] = static_cast<char>(0x80 | (u & 0x3F));
      n = 4;
    }
    out.append(buf, n);
  }
  out.push_back('\'');
}

void FormatText(std::string& out, std::string_view s, const Spec& spec) {
  // For text the precision is a maximum number of code points, so a multi-byte character is never
  // split.
  if (spec.prec >= 0) s = s.substr(0, PrefixBytes(s, static_cast<size_t>(spec.prec)));
  Padded(out, s, spec);
}

void FormatOne(std::string& out, const Spec& spec, const Arg& arg) {
  const char verb = spec.verb;
  // T asks only for the type, so it is handled before the kinds and is valid for each of them.
  if (verb == 'T') {
    FormatText(out, arg.kind() == Arg::Kind::Nil ? std::string_view("<nil>") : arg.TypeName(),
               spec);
    return;
  }
  switch (arg.kind()) {
    case Arg::Kind::Nil:
      if (verb == 'v' || verb == 'w') {
        FormatText(out, "<nil>", spec);
      } else {
        BadVerb(out, std::string_view(&verb, 1), arg);
      }
      return;
    case Arg::Kind::Bool:
      if (verb == 'v' || verb == 't') {
        FormatText(out, arg.AsBool() ? "true" : "false", spec);
      } else {
        BadVerb(out, std::string_view(&verb, 1), arg);
      }
      return;
    case Arg::Kind::Int:
    case Arg::Kind::Uint: {
      bool neg = arg.kind() == Arg::Kind::Int && arg.AsInt() < 0;
      // The negation is done in unsigned arithmetic, where it wraps instead of overflowing: -5
      // gives 5, and the smallest int64_t gives 2^63.
      uint64_t mag = arg.kind() == Arg::Kind::Uint ? arg.AsUint()
                     : neg ? static_cast<uint64_t>(0) - static_cast<uint64_t>(arg.AsInt())
                           : static_cast<uint64_t>(arg.AsInt());
      switch (verb) {
        case 'd':
        case 'v': FormatInt(out, neg, mag, spec, 10, false); return;
        case 'x': FormatInt(out, neg, mag, spec, 16, false); return;
        case 'X': FormatInt(out, neg, mag, spec, 16, true); return;
        case 'c': {
          std::string tmp;
          QuoteRune(tmp, neg ? -1 : static_cast<int64_t>(mag));
          // Reuses the quoted form and drops the quotes at both ends, so 65 gives A.
          FormatText(out, std::string_view(tmp).substr(1, tmp.size() - 2), spec);
          return;
        }
        case 'q': {
          std::string tmp;
          QuoteRune(tmp, neg ? -1 : static_cast<int64_t>(mag));
          FormatText(out, tmp, spec);
          return;
        }
        default: BadVerb(out, std::string_view(&verb, 1), arg); return;
      }
    }
    case Arg::Kind::Float:
      if (verb == 'v') {
        std::string tmp;
        if (spec.plus && !std::signbit(arg.AsFloat())) tmp.push_back('+');
        AppendFloatV(tmp, arg.AsFloat());
        Padded(out, tmp, spec, true);
      } else if (verb == 'f') {
        FormatFloatF(out, arg.AsFloat(), spec);
      } else {
        BadVerb(out, std::string_view(&verb, 1), arg);
      }
      return;
    case Arg::Kind::Str:
      switch (verb) {
        case 's':
        case 'v': FormatText(out, arg.AsStr(), spec); return;
        case 'q': {
          std::string_view s = arg.AsStr();
          // The cut comes before quoting, so precision counts characters of the source text and
          // the closing quote always stays.
          if (spec.prec >= 0) s = s.substr(0, PrefixBytes(s, static_cast<size_t>(spec.prec)));
          Padded(out, Quote(s), spec);
          return;
        }
        case 'x':
        case 'X': {
          std::string tmp;
          // Two digits for each byte keep the output unambiguous: "Az" gives 417a.
          for (unsigned char c : arg.AsStr()) AppendHex(tmp, c, verb == 'X', 2);
          Padded(out, tmp, spec);
          return;
        }
        default: BadVerb(out, std::string_view(&verb, 1), arg); return;
      }
    case Arg::Kind::Obj: {
      const Formattable& obj = arg.AsObj();
      // w is accepted only for objects that are errors, and the object then sees it as v. Other
      // objects get the bad-verb marker.
      if (verb == 's' || verb == 'v' || verb == 'q' || (verb == 'w' && obj.IsError())) {
        Spec s = spec;
        if (verb == 'w') s.verb = 'v';
        // The object writes to a temporary so that the width can be applied to its finished text.
        std::string tmp;
        obj.FormatValue(tmp, s);
        if (verb == 'q') {
          std::string q = Quote(tmp);
          Padded(out, q, spec);
        } else {
          FormatText(out, tmp, spec);
        }
      } else {
        BadVerb(out, std::string_view(&verb, 1), arg);
      }
      return;
    }
  }
}

}  // namespace

std::string_view Arg::TypeName() const {
  switch (kind()) {
    case Kind::Nil: return "<nil>";
    case Kind::Bool: return "bool";
    case Kind::Int: return "int";
    case Kind::Uint: return "uint";
    case Kind::Float: return "float64";
    case Kind::Str: return "string";
    case Kind::Obj: return AsObj().TypeName();
  }
  return "?";
}

size_t CountChars(std::string_view s) {
  size_t n = 0;
  for (size_t i = 0; i < s.size(); ++n) {
    int32_t cp;
    i += DecodeRune(s, i, cp);
  }
  return n;
}

void AppendQuoted(std::string& out, std::string_view s) {
  out.push_back('"');
  for (size_t i = 0; i < s.size();) {
    int32_t cp;
    size_t n = DecodeRune(s, i, cp);
    // Only the one invalid byte is escaped, as in \xff; decoding resumes at the next byte.
    if (cp < 0) {
      out.append("\\x");
      AppendHex(out, static_cast<unsigned char>(s[i]), false, 2);
    } else if (cp == '"' || cp == '\\') {
      out.push_back('\\');
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x20 || cp == 0x7F) {
      switch (cp) {
        case '\a': out.append("\\a"); break;
        case '\b': out.append("\\b"); break;
        case '\f': out.append("\\f"); break;
        case '\n': out.append("\\n"); break;
        case '\r': out.append("\\r"); break;
        case '\t': out.append("\\t"); break;
        case '\v': out.append("\\v"); break;
        default: out.append("\\x"); AppendHex(out, static_cast<uint64_t>(cp), false, 2);
      }
    } else if ((cp >= 0x80 && cp < 0xA0) || cp == 0xAD || cp == 0xFEFF ||
               (cp >= 0x2028 && cp <= 0x2029)) {
      out.append("\\u");
      AppendHex(out, static_cast<uint64_t>(cp), false, 4);
    } else {
      // Copies the original bytes, which are already valid UTF-8.
      out.append(s.substr(i, n));
    }
    i += n;
  }
  out.push_back('"');
}

std::string Quote(std::string_view s) {
  std::string out;
  AppendQuoted(out, s);
  return out;
}

void AppendFloatV(std::string& out, double d) {
  if (std::isnan(d)) {
    out.append("NaN");
    return;
  }
  if (std::isinf(d)) {
    out.append(d < 0 ? "-Inf" : "+Inf");
    return;
  }
  char buf[64];
  // Without a precision, to_chars gives the shortest digits that read back as the same double.
  // This form is also the source of the exponent that decides the layout.
  auto r = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::scientific);
  std::string_view sci(buf, r.ptr - buf);
  auto e = sci.find('e');
  int exp = 0;
  // from_chars does not accept a leading plus, so it is skipped, while a minus is left for it to
  // read.
  std::from_chars(sci.data() + e + (sci[e + 1] == '+' ? 2 : 1), sci.data() + sci.size(), exp);
  // The exponent form is used below 1e-4 and from 1e+06 on, as Go's %v does.
  if (exp < -4 || exp >= 6) {
    out.append(sci);
    return;
  }
  char fbuf[64];
  // 100000 has exponent 5 and is written out as 100000, while 1000000 has exponent 6 and has
  // already returned as 1e+06.
  auto fr = std::to_chars(fbuf, fbuf + sizeof fbuf, d, std::chars_format::fixed);
  out.append(fbuf, fr.ptr - fbuf);
}

void AppendValue(std::string& out, const Arg& arg, bool plus) {
  Spec s;
  s.verb = 'v';
  s.plus = plus;
  FormatOne(out, s, arg);
}

void AppendFormat(std::string& out, std::string_view fmt, std::span<const Arg> args) {
  // Counts the arguments consumed so far, by verbs and by each * alike. It can run past
  // args.size(), so later tests compare with >= or <.
  size_t argi = 0;
  size_t i = 0;
  const size_t n = fmt.size();
  while (i < n) {
    size_t pct = fmt.find('%', i);
    if (pct == std::string_view::npos) {
      out.append(fmt.substr(i));
      break;
    }
    out.append(fmt.substr(i, pct - i));
    i = pct + 1;
    if (i >= n) {
      out.append("%!(NOVERB)");
      break;
    }
    Spec spec;
    // Flags may come in any order and may repeat. A leading 0 is taken here as a flag, so %08d
    // gives zero padding and width 8.
    for (; i < n; ++i) {
      char c = fmt[i];
      if (c == '-') {
        spec.minus = true;
      } else if (c == '+') {
        spec.plus = true;
      } else if (c == '0') {
        spec.zero = true;
      } else if (c == ' ') {
        spec.space = true;
      } else if (c == '#') {
        spec.sharp = true;
      } else {
        break;
      }
    }
    auto readNum = [&](int& dst) {
      int v = 0;
      bool any = false;
      while (i < n && fmt[i] >= '0' && fmt[i] <= '9') {
        // Digits stop being added once v reaches 1000000, which keeps v below 10000000 and clear
        // of overflow. The remaining digits are still consumed, so they are not mistaken for the
        // verb.
        if (v < 1000000) v = v * 10 + (fmt[i] - '0');
        ++i;
        any = true;
      }
      if (any) dst = v;
      return any;
    };
    if (i < n && fmt[i] == '*') {
      ++i;
      // An argument that is absent or not a signed integer leaves the width unset, but its
      // position is still used up.
      if (argi < args.size() && args[argi].kind() == Arg::Kind::Int) {
        int64_t w = args[argi].AsInt();
        // A negative width means left alignment: %*d with -6 and 42 gives 42 followed by four
        // spaces.
        if (w < 0) {
          spec.minus = true;
          w = -w;
        }
        spec.width = static_cast<int>(std::min<int64_t>(w, 1000000));
      }
      ++argi;
    } else {
      readNum(spec.width);
    }
    if (i < n && fmt[i] == '.') {
      ++i;
      if (i < n && fmt[i] == '*') {
        ++i;
        // A negative precision argument is ignored, as if no precision had been given.
        if (argi < args.size() && args[argi].kind() == Arg::Kind::Int && args[argi].AsInt() >= 0) {
          spec.prec = static_cast<int>(std::min<int64_t>(args[argi].AsInt(), 1000000));
        }
        ++argi;
      } else if (!readNum(spec.prec)) {
        // A dot without digits means precision 0, which differs from no precision at all (-1 or
        // any other negative value).
        spec.prec = 0;
      }
    }
    // Left-aligned output is filled on the right, where zeros would change the number.
    if (spec.minus) spec.zero = false;
    if (i >= n) {
      out.append("%!(NOVERB)");
      break;
    }
    // The verb is one code point.
    int32_t cp;
    size_t vlen = DecodeRune(fmt, i, cp);
    std::string_view verbText = fmt.substr(i, vlen);
    i += vlen;
    // %% takes no argument, and any flags or width read before the second sign are dropped.
    if (verbText == "%") {
      out.push_back('%');
      continue;
    }
    // The conversion is replaced by a marker such as %!d(MISSING), and formatting goes on with the
    // rest of fmt.
    if (argi >= args.size()) {
      out.append("%!");
      out.append(verbText);
      out.append("(MISSING)");
      continue;
    }
    const Arg& arg = args[argi++];
    // Refuses verbs that no kind knows, including multi-byte ones, which the marker shows whole.
    // The argument counts as used, so later verbs keep their own. Whether a known verb suits the
    // kind is left to FormatOne.
    if (vlen != 1 || std::strchr("sdvqwTxXtcf", verbText[0]) == nullptr) {
      BadVerb(out, verbText, arg);
      continue;
    }
    spec.verb = verbText[0];
    FormatOne(out, spec, arg);
  }
  // Arguments that were never used are listed with type and value, for example %!(EXTRA int=7).
  if (argi < args.size()) {
    out.append("%!(EXTRA ");
    for (size_t k = argi; k < args.size(); ++k) {
      if (k > argi) out.append(", ");
      out.append(args[k].kind() == Arg::Kind::Nil ? std::string_view("<nil>")
                                                   : args[k].TypeName());
      out.push_back('=');
      AppendValue(out, args[k]);
    }
    out.push_back(')');
  }
}

std::string Format(std::string_view fmt, std::span<const Arg> args) {
  std::string out;
  // Only a first guess at the size; the string grows when the arguments need more.
  out.reserve(fmt.size() + 16);
  AppendFormat(out, fmt, args);
  return out;
}

}  // namespace quorin::common::strfmt
