/*
 * Checks the five shared encodings through their public interface, then the GBK tables directly.
 * Inputs and expected bytes are spelled in hexadecimal, and the Transform rows are run through
 * both overloads, with and without a caller buffer. Further tests pin down when the input itself
 * must come back, how names are looked up, and how Foreach cuts units. The last test sends every
 * two-byte GBK code that decodes through a round trip.
 */
#include "common/charset/encoding.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/charset/gbk.h"
#include "common/errors/errors.h"

namespace quorin::common::charset {
namespace {

// Bytes from hexadecimal digits ("61 FF 62").
std::string hex(std::string_view digits) {
  // hi holds the first digit of a pair, or -1 between pairs. Characters other than 0-9 and A-F are
  // skipped, lowercase letters included, and an unpaired last digit is dropped.
  std::string out;
  int hi = -1;
  for (char c : digits) {
    int v = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    if (v < 0) continue;
    if (hi < 0) {
      hi = v;
    } else {
      // For "61", hi is 6 and v is 1, giving 0x61. push_back also keeps zero bytes, which a C
      // string literal would end at.
      out.push_back(static_cast<char>(hi << 4 | v));
      hi = -1;
    }
  }
  return out;
}

// bytesHex has to be written without spaces, as the message prints it: "C3A9", not "C3 A9".
std::string errText(std::string_view name, std::string_view bytesHex) {
  return "[parser:1300]Invalid " + std::string(name) + " character string: '" +
         std::string(bytesHex) + "'";
}

// One row: in, transformed by enc under op, must give want, and the error's full text must equal
// err.
struct TransformCase {
  const Encoding* enc;
  Op op;
  std::string in;
  std::string want;
  std::string err;  // empty for none
};

TEST(Transform, Cases) {
  const Encoding* u = &EncodingUTF8Impl;
  const Encoding* a = &EncodingASCIIImpl;
  const Encoding* g = &EncodingGBKImpl;
  // Some results worth tracing: E4 B8 is a cut-off character, so each byte is its own invalid unit
  // and gives "?", while the error names only the first, E4. ED A0 80 would be a surrogate, which
  // UTF-8 forbids, hence three "?". In GBK, D6 41 is a valid pair although 41 is ASCII, whereas A1
  // 41 fails and gives up only A1.
  const TransformCase cases[] = {
      {u, OpDecodeReplace, hex("61 FF 62"), hex("61 3F 62"), errText("utf8mb4", "FF")},
      {u, OpDecodeReplace, hex("E4 B8"), hex("3F 3F"), errText("utf8mb4", "E4")},
      {u, OpDecode, hex("61 62 FF 63 64"), hex("61 62"), errText("utf8mb4", "FF")},
      {u, OpDecodeNoErr, hex("61 62 FF 63 64"), hex("61 62"), ""},
      {u, OpReplace, hex("ED A0 80 41"), hex("3F 3F 3F 41"), errText("utf8mb4", "ED")},
      {u, opTruncateReplace, hex("61 FF 62"), hex("3F"), errText("utf8mb4", "FF")},
      {u, opCollectFrom, hex("61 FF 62"), hex("61 FF 62"), errText("utf8mb4", "FF")},
      {a, OpDecodeReplace, hex("61 C3 A9"), hex("61 3F"), errText("ascii", "C3A9")},
      {a, OpReplaceNoErr, hex("E4 B8 AD 61 80 62"), hex("3F 61 3F 62"), ""},
      {a, OpEncode, hex("61 E4 B8 AD 62"), hex("61"), errText("ascii", "E4B8AD")},
      {g, OpDecodeReplace, hex("D6 D0"), hex("E4 B8 AD"), ""},
      {g, OpDecodeReplace, hex("61 D6 41 62"), hex("61 E8 AB A5 62"), ""},
      {g, OpDecodeReplace, hex("D6"), hex("3F"), errText("gbk", "D6")},
      {g, OpDecodeReplace, hex("D6 D0 D6"), hex("E4 B8 AD 3F"), errText("gbk", "D6")},
      // A failing lead byte never takes an ASCII byte with it.
      {g, OpDecodeReplace, hex("80 41"), hex("3F 41"), errText("gbk", "80")},
      {g, OpDecodeReplace, hex("A1 41 42"), hex("3F 41 42"), errText("gbk", "A1")},
      {g, OpDecodeReplace, hex("81 7F"), hex("3F 7F"), errText("gbk", "81")},
      // Nor do the bytes that can never lead take any byte with them.
      {g, OpDecodeReplace, hex("80 D6 D0"), hex("3F E4 B8 AD"), errText("gbk", "80")},
      {g, OpDecodeReplace, hex("FF D6 D0"), hex("3F E4 B8 AD"), errText("gbk", "FF")},
      // An unmapped pair of two non-ASCII bytes is one unit.
      {g, OpDecodeReplace, hex("A2 A0 61"), hex("3F 61"), errText("gbk", "A2A0")},
      {g, OpDecodeReplace, hex("D6 FF 61"), hex("3F 61"), errText("gbk", "D6FF")},
      {g, OpDecode, hex("61 80 62"), hex("61"), errText("gbk", "80")},
      {g, OpDecodeNoErr, hex("61 80 62"), hex("61"), ""},
      {g, opToUTF8 | opTruncateReplace | opCollectFrom, hex("D6 D0 80"), hex("D6 D0 3F"),
       errText("gbk", "80")},
      {g, OpReplaceNoErr, hex("61 E2 82 AC E4 B8 AD"), hex("61 3F E4 B8 AD"), ""},
      {g, OpEncode, hex("61 E4 B8 AD"), hex("61 D6 D0"), ""},
      {g, OpEncode, hex("61 E2 82 AC 62"), hex("61"), errText("gbk", "E282AC")},
      {g, OpEncodeReplace, hex("E4 B8 AD F0 9F 98 80 62"), hex("D6 D0 3F 62"),
       errText("gbk", "F09F9880")},
      // Ill-formed UTF-8 is cut one byte at a time, so nothing after it is lost.
      {g, OpEncodeReplace, hex("E4 B8 41"), hex("3F 3F 41"), errText("gbk", "E4")},
      {g, OpReplace, hex("E4 B8 E4 B8 AD"), hex("3F 3F E4 B8 AD"), errText("gbk", "E4")},
  };
  // Numbers the rows in the trace, so that a failure can be matched to its line in the table.
  int i = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "case " << i++ << " " << c.enc->Name() << " op " << c.op);
    auto [out, err] = c.enc->Transform(c.in, c.op);
    EXPECT_EQ(out.bytes(), c.want);
    EXPECT_EQ(err ? err.Text() : "", c.err);
    if (err) {
      // The error must still carry its code as a typed value, not just the right text; the null
      // check has to stop the test before coded is used.
      const auto* coded = quorin::As<errors::Error>(err);
      ASSERT_NE(coded, nullptr);
      EXPECT_EQ(coded->Code(), 1300);
      // Made without a recorded call stack.
      quorin::Error tracer = errors::GetStackTracer(err);
      // No tracer, a tracer without a stack, and an empty stack all count as not recorded.
      EXPECT_TRUE(!tracer || tracer->RecordedStack() == nullptr ||
                  tracer->RecordedStack()->size == 0);
    }
    // The same into a caller buffer that held something before.
    std::string dest = "junk";
    // Every row makes Transform write to dest, since the UTF-8 and ASCII rows all hold an invalid
    // unit and GBK has no shortcut. Leftover "junk" would therefore show up in view.
    auto [view, err2] = c.enc->Transform(dest, c.in, c.op);
    EXPECT_EQ(view, c.want);
    EXPECT_EQ(err2 ? err2.Text() : "", c.err);
  }
}

std::vector<const Encoding*> allEncodings() {
  return {&EncodingUTF8Impl, &EncodingLatin1Impl, &EncodingASCIIImpl, &EncodingBinImpl,
          &EncodingGBKImpl};
}

// The final 0 has no collect bit, so an ordinary walk would write nothing under it. It shows that
// an encoding returning its input does so whatever op is.
const Op kOps[] = {OpReplaceNoErr, OpReplace,       OpEncode,
                   OpEncodeNoErr,  OpEncodeReplace, OpDecode,
                   OpDecodeNoErr,  OpDecodeReplace, 0};

TEST(Transform, ValidUTF8IsTheInputItself) {
  // Includes EF BF BD, a genuine U+FFFD: UTF-8 accepts it even under opToUTF8, unlike the GBK
  // walk, which treats a unit decoding to it as invalid.
  const std::string text = hex("61 E4 B8 AD EF BF BD F0 9F 98 80 7A");
  for (Op op : kOps) {
    std::string dest = "untouched";
    auto [view, err] = EncodingUTF8Impl.Transform(dest, text, op);
    // Comparing addresses, not contents, is what proves that no copy was made.
    EXPECT_EQ(view.data(), text.data());
    EXPECT_EQ(view.size(), text.size());
    EXPECT_FALSE(err);
    EXPECT_EQ(dest, "untouched");
    auto [out, err2] = EncodingUTF8Impl.Transform(text, op);
    EXPECT_TRUE(out.IsInput());
    EXPECT_EQ(out.bytes().data(), text.data());
  }
}

TEST(Transform, Latin1AndBinaryNeverChangeBytes) {
  // Holds a zero byte, and bytes that are neither ASCII nor well-formed UTF-8, so any check made
  // by Transform or IsValid would show.
  const std::string bytes = hex("00 61 80 FF E4 B8 C3");
  for (const Encoding* enc : {&EncodingLatin1Impl, &EncodingBinImpl}) {
    for (Op op : kOps) {
      auto [out, err] = enc->Transform(bytes, op);
      EXPECT_TRUE(out.IsInput());
      EXPECT_EQ(out.bytes(), bytes);
      EXPECT_FALSE(err);
    }
    EXPECT_TRUE(enc->IsValid(bytes));
  }
}

TEST(Transform, EmptyInput) {
  for (const Encoding* enc : allEncodings()) {
    for (Op op : kOps) {
      // Only emptiness is checked, not IsInput: GBK always answers from the buffer, so its empty
      // result is an owned one.
      auto [out, err] = enc->Transform("", op);
      EXPECT_TRUE(out.bytes().empty()) << enc->Name();
      EXPECT_FALSE(err) << enc->Name();
    }
  }
}

TEST(FindEncoding, ExactNames) {
  EXPECT_EQ(FindEncoding("utf8"), &EncodingUTF8Impl);
  EXPECT_EQ(FindEncoding("utf8")->Name(), "utf8mb4");
  EXPECT_EQ(FindEncoding("utf8mb4"), &EncodingUTF8Impl);
  // Matching is case-sensitive, and a miss gives the binary encoding instead of null.
  EXPECT_EQ(FindEncoding("UTF8"), &EncodingBinImpl);
  EXPECT_EQ(FindEncoding(""), &EncodingBinImpl);
  EXPECT_EQ(FindEncoding("big5"), &EncodingBinImpl);
  EXPECT_EQ(FindEncoding("gbk"), &EncodingGBKImpl);
  EXPECT_EQ(FindEncoding("latin1"), &EncodingLatin1Impl);
  EXPECT_EQ(FindEncoding("ascii"), &EncodingASCIIImpl);
  EXPECT_EQ(FindEncoding("binary"), &EncodingBinImpl);
  struct NameTp {
    const Encoding* enc;
    std::string_view name;
    EncodingTp tp;
  };
  // Name gives one fixed name per instance, so looking up "utf8" still reports "utf8mb4".
  for (auto [enc, name, tp] : {NameTp{&EncodingUTF8Impl, "utf8mb4", EncodingTpUTF8},
                               NameTp{&EncodingLatin1Impl, "latin1", EncodingTpLatin1},
                               NameTp{&EncodingASCIIImpl, "ascii", EncodingTpASCII},
                               NameTp{&EncodingBinImpl, "binary", EncodingTpBin},
                               NameTp{&EncodingGBKImpl, "gbk", EncodingTpGBK}}) {
    EXPECT_EQ(enc->Name(), name);
    EXPECT_EQ(enc->Tp(), tp);
  }
}

TEST(Encoding, MbLen) {
  EXPECT_EQ(EncodingUTF8Impl.MbLen(hex("E4 B8 AD 78")), 3);
  EXPECT_EQ(EncodingUTF8Impl.MbLen("a"), 0);
  EXPECT_EQ(EncodingUTF8Impl.MbLen(hex("E4")), 0);
  EXPECT_EQ(EncodingUTF8Impl.MbLen(hex("F0 9F 98 80")), 4);
  EXPECT_EQ(EncodingUTF8Impl.MbLen(""), 0);
  EXPECT_EQ(EncodingGBKImpl.MbLen(hex("D6 D0")), 2);
  EXPECT_EQ(EncodingGBKImpl.MbLen(hex("80 41")), 0);
  // D6 is a possible lead byte, but 7F lies in the gap between the two trail ranges, 40 to 7E and
  // 80 to FE.
  EXPECT_EQ(EncodingGBKImpl.MbLen(hex("D6 7F")), 0);
  EXPECT_EQ(EncodingGBKImpl.MbLen(hex("D6")), 0);
  EXPECT_EQ(EncodingASCIIImpl.MbLen(hex("E4 B8 AD")), 0);
  EXPECT_EQ(EncodingBinImpl.MbLen(hex("E4 B8 AD")), 0);
  // Latin1 takes MbLen from the UTF-8 class, while ASCII and binary use the base answer of 0.
  EXPECT_EQ(EncodingLatin1Impl.MbLen(hex("E4 B8 AD")), 3);
}

TEST(Encoding, Peek) {
  // Peek returns a view into the temporary that hex builds. The temporary lasts through this
  // comparison, but a view stored in a variable would dangle.
  EXPECT_EQ(EncodingUTF8Impl.Peek(hex("E4 B8 AD 78")), hex("E4 B8 AD"));
  EXPECT_EQ(EncodingUTF8Impl.Peek(hex("F0 9F")), hex("F0 9F"));
  EXPECT_EQ(EncodingUTF8Impl.Peek(hex("C3 A9 41")), hex("C3 A9"));
  EXPECT_EQ(EncodingGBKImpl.Peek(hex("D6 D0 41")), hex("D6 D0"));
  EXPECT_EQ(EncodingGBKImpl.Peek(hex("41 D6")), "A");
  // A lead byte with nothing after it is returned alone, because the two-byte cut is clamped to
  // the input.
  EXPECT_EQ(EncodingGBKImpl.Peek(hex("D6")), hex("D6"));
  EXPECT_EQ(EncodingLatin1Impl.Peek(hex("E4 B8")), hex("E4"));
  EXPECT_EQ(EncodingASCIIImpl.Peek(hex("E4 B8")), hex("E4"));
  EXPECT_EQ(EncodingBinImpl.Peek(hex("E4 B8")), hex("E4"));
  for (const Encoding* enc : allEncodings()) EXPECT_TRUE(enc->Peek("").empty());
}

TEST(Encoding, IsValid) {
  EXPECT_TRUE(EncodingUTF8Impl.IsValid(hex("E4 B8 AD")));
  EXPECT_FALSE(EncodingUTF8Impl.IsValid(hex("E4 B8")));
  EXPECT_TRUE(EncodingASCIIImpl.IsValid("abc"));
  EXPECT_FALSE(EncodingASCIIImpl.IsValid(hex("61 C3 A9")));
  // GBK asks whether every UTF-8 character can be encoded.
  EXPECT_TRUE(EncodingGBKImpl.IsValid(hex("61 E4 B8 AD")));
  // Well-formed UTF-8, but the character has no code in the GBK tables.
  EXPECT_FALSE(EncodingGBKImpl.IsValid(hex("E2 82 AC")));
  EXPECT_FALSE(EncodingGBKImpl.IsValid(hex("F0 9F 98 80")));
  // These are valid GBK bytes, but IsValid reads its input as UTF-8, where D0 cannot follow D6.
  EXPECT_FALSE(EncodingGBKImpl.IsValid(hex("D6 D0")));
  for (const Encoding* enc : allEncodings()) EXPECT_TRUE(enc->IsValid(""));
}

// Owns copies of the bytes, because the converted view points into a buffer that the GBK walk
// overwrites at the next unit.
struct Unit {
  std::string from;
  std::string to;
  bool ok;
  bool operator==(const Unit&) const = default;
};

// Records what Foreach reports. The unit is stored before the count is tested, so stopAfter 2
// yields exactly two units; the default of 100 is more than any input here needs.
std::vector<Unit> units(const Encoding& enc, std::string_view src, Op op, size_t stopAfter = 100) {
  std::vector<Unit> out;
  enc.Foreach(src, op, [&](std::string_view from, std::string_view to, bool ok) {
    out.push_back({std::string(from), std::string(to), ok});
    return out.size() < stopAfter;
  });
  return out;
}

TEST(Foreach, Units) {
  EXPECT_EQ(units(EncodingUTF8Impl, hex("61 E4 B8 AD FF"), 0),
            (std::vector<Unit>{{"a", "a", true},
                               {hex("E4 B8 AD"), hex("E4 B8 AD"), true},
                               {hex("FF"), hex("FF"), false}}));
  // Under OpDecode the byte 80 is invalid because it decodes to U+FFFD, yet those converted bytes
  // are still passed on. It is cut alone, so "A" follows as its own unit.
  EXPECT_EQ(units(EncodingGBKImpl, hex("D6 D0 80 41"), OpDecode),
            (std::vector<Unit>{{hex("D6 D0"), hex("E4 B8 AD"), true},
                               {hex("80"), hex("EF BF BD"), false},
                               {"A", "A", true}}));
  // Without opToUTF8 the replacement character of byte 0x80 is not looked at.
  EXPECT_EQ(units(EncodingGBKImpl, hex("80"), opCollectTo),
            (std::vector<Unit>{{hex("80"), hex("EF BF BD"), true}}));
  EXPECT_EQ(units(EncodingGBKImpl, hex("E4 B8 AD 61"), OpEncode),
            (std::vector<Unit>{{hex("E4 B8 AD"), hex("D6 D0"), true}, {"a", "a", true}}));
  EXPECT_EQ(
      units(EncodingASCIIImpl, hex("61 C3 A9 62"), 0),
      (std::vector<Unit>{{"a", "a", true}, {hex("C3 A9"), hex("C3 A9"), false}, {"b", "b", true}}));
  EXPECT_EQ(units(EncodingBinImpl, hex("FF 00"), 0),
            (std::vector<Unit>{{hex("FF"), hex("FF"), true}, {hex("00"), hex("00"), true}}));
  // Foreach still cuts latin1 text as UTF-8 and reports FF as invalid, although IsValid accepts
  // the same bytes.
  EXPECT_EQ(units(EncodingLatin1Impl, hex("C3 A9 FF"), 0),
            (std::vector<Unit>{{hex("C3 A9"), hex("C3 A9"), true}, {hex("FF"), hex("FF"), false}}));
  // "abc" has three units, so a size of 2 shows that the walk ended when the callback answered
  // false.
  EXPECT_EQ(units(EncodingUTF8Impl, "abc", 0, 2).size(), 2u);
  EXPECT_EQ(units(EncodingGBKImpl, "abc", OpDecode, 1).size(), 1u);
}

TEST(Encoding, CaseMapping) {
  // ß keeps its form and does not grow into two letters.
  EXPECT_EQ(EncodingUTF8Impl.ToUpper("straße ǆ é"), "STRAßE Ǆ É");
  EXPECT_EQ(EncodingUTF8Impl.ToLower("ÀÉ İ Ⅻ"), "àé i ⅻ");
  // Binary uses the base class's text mapping, so even its letters change case.
  EXPECT_EQ(EncodingBinImpl.ToUpper("abc"), "ABC");
  // Bytes that are not UTF-8 stay as they are.
  EXPECT_EQ(EncodingUTF8Impl.ToUpper(hex("61 FF 62")), hex("41 FF 42"));
  // GBK keeps the case of its exceptions (à, é, ü, ǎ, Ⅺ) and maps the rest.
  EXPECT_EQ(EncodingGBKImpl.ToUpper("àéüǎbô"), "àéüǎBÔ");
  // Ⅺ and Ⅻ are U+216A and U+216B, the last range in GBKCase, so they stay; Ⅰ is U+2160, outside
  // it, and is lowered.
  EXPECT_EQ(EncodingGBKImpl.ToLower("ⅪⅫⅠA"), "ⅪⅫⅰa");
}

TEST(GBK, TablesFromTheCLibrary) {
  const gbkTables& t = GBKTables();
  // Guards the loop below, which skips pairs that fail to decode and would pass without checking
  // anything if the tables were empty.
  EXPECT_GT(t.mapped, 21000);
  // Every mapped pair encodes back to a code that decodes to the same text.
  for (int lead = 0x81; lead <= 0xFE; ++lead) {
    // The range also takes in 7F, which is no trail byte; such pairs fail to decode and are
    // skipped like unmapped ones.
    for (int trail = 0x40; trail <= 0xFE; ++trail) {
      const char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
      // The output is not treated as zero-terminated; the lengths in n say how much of each buffer
      // counts.
      char out[4] = {}, back[4] = {}, again[4] = {};
      Converted d = customGBK::Decode(t, std::string_view(in, 2), out);
      if (d.err) continue;
      ASSERT_EQ(d.consumed, 2);
      std::string_view text(out, static_cast<size_t>(d.n));
      Converted e = customGBK::Encode(t, text, back);
      ASSERT_FALSE(e.err) << std::hex << lead << " " << trail;
      ASSERT_EQ(e.n, 2);
      Converted d2 = customGBK::Decode(t, std::string_view(back, 2), again);
      ASSERT_FALSE(d2.err);
      // Compares text rather than back with in: should two codes stand for one character, encoding
      // can return only one of them.
      EXPECT_EQ(std::string_view(again, static_cast<size_t>(d2.n)), text);
    }
  }
}

}  // namespace
}  // namespace quorin::common::charset
