/*
 * Cuts text into units by charset and hands each unit's source bytes, converted bytes and validity
 * to a callback. Transform is that walk with a step that copies, replaces or stops. The shared
 * base builds validity and Transform on the virtual Foreach, and an encoding overrides them where
 * a quicker answer exists, such as handing valid input back uncopied. The encoding objects hold no
 * state; output goes into the caller's buffer and the error into a local. A returned view points
 * into src or dest and is good only while that one stays alive and unchanged.
 */
#include "common/charset/encoding.h"

#include <array>
#include <cstring>

#include "common/charset/casemap.h"
#include "common/charset/gbk.h"
#include "common/charset/utf8.h"
#include "common/dbbase/errname.h"
#include "common/terror/terror.h"

namespace quorin::common::charset {

namespace {

// Also reachable from other packages' load-time code, whatever the order.
const errors::Error& invalidCharacterString() {
  // Built on the first call rather than at this file's turn in static initialization, which is
  // what makes early callers work; v_ErrInvalidCharacterString is a copy set later and gives no
  // such guarantee.
  static const errors::Error e = terror::ClassParser.NewStd(dbbase::ErrInvalidCharacterString);
  return e;
}

// U+FFFD in UTF-8. The GBK decoder can yield it as ordinary output without setting err, so gbkWalk
// has to compare for it.
constexpr std::string_view replacementBytes = "\xEF\xBF\xBD";

// Writes two digits per byte, high half first, so E4 B8 gives "E4B8". Reading each byte as
// unsigned keeps b >> 4 within 0 to 15; a negative char would index outside kDigits.
std::string hexUpper(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (unsigned char b : bytes) {
    out.push_back(kDigits[b >> 4]);
    out.push_back(kDigits[b & 0xF]);
  }
  return out;
}

// The 1300 error of an invalid unit, without a recorded stack.
quorin::Error generateEncodingErr(std::string_view name, std::string_view from) {
  return invalidCharacterString().FastGenByArgs({name, hexUpper(from)});
}

// Transform's step for one unit.
struct transformStep {
  // dest and err are references, so even a temporary step writes into its maker's variables, which
  // must outlive the walk.
  std::string& dest;
  Op op;
  std::string_view name;
  quorin::Error& err;

  bool operator()(std::string_view from, std::string_view to, bool ok) {
    if (!ok) {
      // Only the first invalid unit sets err; later ones find it set and leave it alone.
      if (!err && (op & opSkipError) == 0) err = generateEncodingErr(name, from);
      // Trim is tested before replace, so it wins if both bits are set. With neither bit, an
      // invalid unit falls through and is collected like a valid one.
      if (op & opTruncateTrim) return false;
      if (op & opTruncateReplace) {
        // Written even when no collect bit is set: 61 FF 62 with opTruncateReplace alone gives
        // just "?".
        dest.push_back('?');
        return true;
      }
    }
    if (op & opCollectFrom) {
      dest.append(from);
    } else if (op & opCollectTo) {
      dest.append(to);
    }
    return true;
  }
};

bool allASCII(std::string_view s) {
  for (unsigned char c : s) {
    if (c >= 0x80) return false;
  }
  return true;
}

// The end of the run of ASCII bytes that starts at i.
size_t asciiEnd(std::string_view s, size_t i) {
  // The top bit of each of eight bytes. A nonzero AND means some byte is 0x80 or above, whatever
  // the byte order; the loop below then finds which one. memcpy is used because s.data() + i may
  // be unaligned.
  constexpr uint64_t kHigh = 0x8080808080808080ull;
  while (i + 8 <= s.size()) {
    uint64_t v;
    std::memcpy(&v, s.data() + i, 8);
    if (v & kHigh) break;
    i += 8;
  }
  while (i < s.size() && static_cast<unsigned char>(s[i]) < 0x80) ++i;
  return i;
}

// The walk with the GBK codec. Decoding cuts a unit where the decoder stops
// (so a failing lead byte never swallows an ASCII byte); encoding cuts a
// well-formed UTF-8 character, or the one byte that begins none. With
// kRuns, a run of ASCII bytes at a unit boundary (each a valid unit that
// stands for itself both ways) goes to run in one piece instead of to fn.
template <bool kRuns, class F, class R>
void gbkWalk(std::string_view src, Op op, F&& fn, R&& run) {
  // Reused for every unit, so the converted bytes that fn receives are valid only during that
  // call.
  char buf[4];
  const gbkTables& tables = GBKTables();
  // Without opFromUTF8 the walk decodes, even if opToUTF8 is not set either.
  const bool encode = (op & opFromUTF8) != 0;
  size_t i = 0;
  while (i < src.size()) {
    if constexpr (kRuns) {
      // Sound only because i is at a unit boundary, since a GBK trail byte can itself be ASCII. In
      // 61 D6 41 62 the run is 61 alone, D6 41 is decoded as one unit, and 62 starts the next run.
      if (static_cast<unsigned char>(src[i]) < 0x80) {
        const size_t j = asciiEnd(src, i);
        run(src.substr(i, j - i));
        i = j;
        continue;
      }
    }
    std::string_view rest = src.substr(i);
    Converted c;
    size_t len;
    if (encode) {
      const int cl = utf8::CharLen(rest);
      len = cl > 0 ? static_cast<size_t>(cl) : 1;
      c = customGBK::Encode(tables, rest.substr(0, len), buf);
    } else {
      c = customGBK::Decode(tables, rest, buf);
      // The walk advances by this on failure too, so the decoder must consume at least one byte or
      // the loop would never end.
      len = static_cast<size_t>(c.consumed);
    }
    std::string_view to(buf, c.err ? 0 : static_cast<size_t>(c.n));
    // With opToUTF8, output that is U+FFFD counts as invalid although the decoder raised no error,
    // as for the byte 80.
    const bool invalid = c.err || ((op & opToUTF8) && to.starts_with(replacementBytes));
    if (!fn(rest.substr(0, len), to, !invalid)) return;
    i += len;
  }
}

// The part every encoding shares: the walk with the GBK codec (reached only
// by GBK), validity and Transform over the encoding's own walk, and Unicode
// case mapping.
class encodingBase : public Encoding {
 public:
  using Encoding::Transform;

  // Runs are off here, so the callback sees each ASCII byte as its own unit and the empty run
  // handler is never called.
  void Foreach(std::string_view src, Op op, ForeachFn fn) const override {
    gbkWalk<false>(src, op, fn, [](std::string_view) {});
  }

  // Reads src as UTF-8 and asks whether each character can be encoded, stopping at the first that
  // cannot. GBK therefore rejects D6 D0, its own encoded form of a character. Empty input is
  // valid.
  bool IsValid(std::string_view src) const override {
    bool valid = true;
    Foreach(src, opFromUTF8, [&](std::string_view, std::string_view, bool ok) {
      valid = ok;
      return ok;
    });
    return valid;
  }

  int MbLen(std::string_view) const override { return 0; }
  std::string ToLower(std::string_view text) const override { return ToLowerText(text); }
  std::string ToUpper(std::string_view text) const override { return ToUpperText(text); }

  std::pair<std::string_view, quorin::Error> Transform(std::string& dest, std::string_view src,
                                                       Op op) const override {
    return walkTransform(dest, src, op);
  }

 protected:
  // Kept apart from the virtual Transform so that an override can try its shortcut first and then
  // fall back here.
  std::pair<std::string_view, quorin::Error> walkTransform(std::string& dest, std::string_view src,
                                                           Op op) const {
    // src must not point into dest, because the source would be lost before it is read.
    dest.clear();
    // Only a starting size: the two GBK bytes D6 D0 become three in UTF-8, so dest may still grow.
    dest.reserve(src.size());
    quorin::Error err;
    // ForeachFn keeps just a pointer to the step; the temporary lives until this full expression
    // ends, which covers the whole walk.
    Foreach(src, op, transformStep{dest, op, Name(), err});
    return {dest, err};
  }
};

std::string_view firstByte(std::string_view src) { return src.substr(0, 1); }

class encodingUTF8 : public encodingBase {
 public:
  using Encoding::Transform;

  std::string_view Name() const override { return "utf8mb4"; }
  EncodingTp Tp() const override { return EncodingTpUTF8; }

  // Goes by the lead byte alone and does not check what follows. substr clamps at the end, so a
  // cut-off F0 9F comes back as those two bytes.
  std::string_view Peek(std::string_view src) const override {
    if (src.empty()) return src;
    const auto b = static_cast<unsigned char>(src[0]);
    const size_t n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    return src.substr(0, n);
  }

  // A one-byte character answers 0, the same as an empty or ill-formed start.
  int MbLen(std::string_view text) const override {
    const int n = utf8::CharLen(text);
    return n >= 2 ? n : 0;
  }

  bool IsValid(std::string_view src) const override { return utf8::Valid(src); }

  void Foreach(std::string_view src, Op, ForeachFn fn) const override {
    size_t i = 0;
    while (i < src.size()) {
      const int n = utf8::CharLen(src.substr(i));
      const size_t len = n > 0 ? static_cast<size_t>(n) : 1;
      std::string_view unit = src.substr(i, len);
      if (!fn(unit, unit, n > 0)) return;
      i += len;
    }
  }

  std::pair<std::string_view, quorin::Error> Transform(std::string& dest, std::string_view src,
                                                       Op op) const override {
    // Well-formed input is returned as it is whatever op says, even if op has no collect bit, and
    // dest is not touched.
    if (utf8::Valid(src)) return {src, nullptr};
    size_t valid = utf8::ValidPrefix(src);
    // Well-formed runs go in whole; each byte that begins no character is
    // one invalid unit.
    dest.clear();
    dest.reserve(src.size());
    quorin::Error err;
    transformStep step{dest, op, Name(), err};
    // Source and converted bytes are the same here, so either collect bit copies a run.
    const bool collect = (op & (opCollectFrom | opCollectTo)) != 0;
    while (true) {
      if (collect) dest.append(src.substr(0, valid));
      src.remove_prefix(valid);
      if (src.empty()) break;
      std::string_view bad = src.substr(0, 1);
      if (!step(bad, bad, false)) break;
      src.remove_prefix(1);
      valid = utf8::ValidPrefix(src);
    }
    return {dest, err};
  }
};

// Accepts any bytes in IsValid and Transform and peeks one byte, but inherits Foreach and MbLen,
// which still cut by UTF-8: MbLen of E4 B8 AD is 3.
class encodingLatin1 : public encodingUTF8 {
 public:
  using Encoding::Transform;

  std::string_view Name() const override { return "latin1"; }
  EncodingTp Tp() const override { return EncodingTpLatin1; }
  std::string_view Peek(std::string_view src) const override { return firstByte(src); }
  bool IsValid(std::string_view) const override { return true; }
  std::pair<std::string_view, quorin::Error> Transform(std::string&, std::string_view src,
                                                       Op) const override {
    return {src, nullptr};
  }
};

class encodingASCII : public encodingBase {
 public:
  using Encoding::Transform;

  std::string_view Name() const override { return "ascii"; }
  EncodingTp Tp() const override { return EncodingTpASCII; }
  std::string_view Peek(std::string_view src) const override { return firstByte(src); }
  bool IsValid(std::string_view src) const override { return allASCII(src); }

  // A byte below 0x80 is a valid unit; a non-ASCII UTF-8 character, or a
  // byte of 0x80 or above that begins none, is an invalid one.
  void Foreach(std::string_view src, Op, ForeachFn fn) const override {
    size_t i = 0;
    while (i < src.size()) {
      size_t len = 1;
      bool ok = static_cast<unsigned char>(src[i]) < 0x80;
      if (!ok) {
        const int n = utf8::CharLen(src.substr(i));
        // Taking the whole character as one unit makes C3 A9 a single "?" instead of two.
        if (n > 0) len = static_cast<size_t>(n);
      }
      std::string_view unit = src.substr(i, len);
      if (!fn(unit, unit, ok)) return;
      i += len;
    }
  }

  std::pair<std::string_view, quorin::Error> Transform(std::string& dest, std::string_view src,
                                                       Op op) const override {
    if (allASCII(src)) return {src, nullptr};
    return walkTransform(dest, src, op);
  }
};

class encodingBin : public encodingBase {
 public:
  using Encoding::Transform;

  std::string_view Name() const override { return "binary"; }
  EncodingTp Tp() const override { return EncodingTpBin; }
  std::string_view Peek(std::string_view src) const override { return firstByte(src); }
  bool IsValid(std::string_view) const override { return true; }
  void Foreach(std::string_view src, Op, ForeachFn fn) const override {
    for (size_t i = 0; i < src.size(); ++i) {
      if (!fn(src.substr(i, 1), src.substr(i, 1), true)) return;
    }
  }
  std::pair<std::string_view, quorin::Error> Transform(std::string&, std::string_view src,
                                                       Op) const override {
    return {src, nullptr};
  }
};

// Code points that GBK's case mapping leaves unchanged.
constexpr std::array<std::pair<char32_t, char32_t>, 23> GBKCase = {{
    {0x00E0, 0x00E1}, {0x00E8, 0x00EA}, {0x00EC, 0x00ED}, {0x00F2, 0x00F3}, {0x00F9, 0x00FA},
    {0x00FC, 0x00FC}, {0x0101, 0x0101}, {0x0113, 0x0113}, {0x011B, 0x011B}, {0x012B, 0x012B},
    {0x0144, 0x0144}, {0x0148, 0x0148}, {0x014D, 0x014D}, {0x016B, 0x016B}, {0x01CE, 0x01CE},
    {0x01D0, 0x01D0}, {0x01D2, 0x01D2}, {0x01D4, 0x01D4}, {0x01D6, 0x01D6}, {0x01D8, 0x01D8},
    {0x01DA, 0x01DA}, {0x01DC, 0x01DC}, {0x216A, 0x216B},
}};

// Both bounds are inclusive, and a single code point is a range with equal ends. U+00E9 lies in E8
// to EA and keeps its case; U+00F4 falls between F3 and F9 and is mapped.
bool gbkKeepsCase(char32_t cp) {
  for (const auto& [lo, hi] : GBKCase) {
    if (cp >= lo && cp <= hi) return true;
  }
  return false;
}

class encodingGBK : public encodingBase {
 public:
  using Encoding::Transform;

  std::string_view Name() const override { return "gbk"; }
  EncodingTp Tp() const override { return EncodingTpGBK; }

  std::string_view Peek(std::string_view src) const override {
    if (src.empty()) return src;
    return src.substr(0, static_cast<unsigned char>(src[0]) < 0x80 ? 1 : 2);
  }

  // Checks byte ranges only, not the tables, so the unmapped pair A2 A0 still answers 2. The trail
  // byte 7F is excluded.
  int MbLen(std::string_view text) const override {
    if (text.size() < 2) return 0;
    const auto b0 = static_cast<unsigned char>(text[0]);
    const auto b1 = static_cast<unsigned char>(text[1]);
    if (b0 < 0x81 || b0 > 0xFE) return 0;
    if ((b1 >= 0x40 && b1 <= 0x7E) || (b1 >= 0x80 && b1 <= 0xFE)) return 2;
    return 0;
  }

  // The shared Transform, with the GBK walk called directly.
  std::pair<std::string_view, quorin::Error> Transform(std::string& dest, std::string_view src,
                                                       Op op) const override {
    dest.clear();
    dest.reserve(src.size());
    quorin::Error err;
    const bool collect = (op & (opCollectFrom | opCollectTo)) != 0;
    // ASCII runs skip the step, so the handler repeats its rule that valid units are written only
    // if a collect bit is set.
    gbkWalk<true>(src, op, transformStep{dest, op, Name(), err}, [&](std::string_view ascii) {
      if (collect) dest.append(ascii);
    });
    return {dest, err};
  }

  std::string ToLower(std::string_view text) const override {
    return ToLowerText(text, gbkKeepsCase);
  }
  std::string ToUpper(std::string_view text) const override {
    return ToUpperText(text, gbkKeepsCase);
  }
};

// constinit makes the compiler insist on constant initialization, so these objects are ready
// before any load-time code runs.
constinit const encodingUTF8 utf8Impl;
constinit const encodingLatin1 latin1Impl;
constinit const encodingASCII asciiImpl;
constinit const encodingBin binImpl;
constinit const encodingGBK gbkImpl;

constexpr std::array<std::pair<std::string_view, const Encoding*>, 6> encodingMap = {{
    {"utf8mb4", &utf8Impl},
    {"utf8", &utf8Impl},
    {"gbk", &gbkImpl},
    {"latin1", &latin1Impl},
    {"binary", &binImpl},
    {"ascii", &asciiImpl},
}};

}  // namespace

std::pair<Transformed, quorin::Error> Encoding::Transform(std::string_view src, Op op) const {
  std::string buf;
  auto [out, err] = Transform(buf, src, op);
  // Comparing the pointers tells the two possible answers apart. In the other case buf itself is
  // moved, not out, since a short string's bytes live inside the string object and out would go
  // stale.
  if (out.data() == src.data()) return {Transformed::Input(src), std::move(err)};
  return {Transformed::Own(std::move(buf)), std::move(err)};
}

const errors::Error v_ErrInvalidCharacterString = invalidCharacterString();

const Encoding& EncodingUTF8Impl = utf8Impl;
const Encoding& EncodingLatin1Impl = latin1Impl;
const Encoding& EncodingASCIIImpl = asciiImpl;
const Encoding& EncodingBinImpl = binImpl;
const Encoding& EncodingGBKImpl = gbkImpl;

// Never returns null, so a caller cannot tell an unknown name such as "UTF8" from "binary" by the
// result.
const Encoding* FindEncoding(std::string_view name) {
  for (const auto& [key, enc] : encodingMap) {
    if (key == name) return enc;
  }
  return &binImpl;
}

}  // namespace quorin::common::charset
