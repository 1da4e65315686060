/*
 * Checks the message format from both sides: answers encoded by ReturnParameter, requests decoded
 * by VariableParameter, and the Encoder and Decoder beneath them. Expected bytes are mostly put
 * together by small helpers that do not use Encoder, so a mistake in the writer cannot cancel
 * itself out. Tags appear as plain numbers, each the kind times 2^28 plus a length. The malformed
 * requests pin the exact error text of each decoding step.
 */
#include "entry/trans/encoder.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "entry/trans/parameter.h"

namespace quorin::entry::trans {
namespace {

using Bytes = std::vector<uint8_t>;

void PutWord(Bytes& b, uint32_t w) {
  for (int k = 0; k < 4; ++k) b.push_back(static_cast<uint8_t>(w >> (8 * k)));
}

Bytes Words(std::initializer_list<uint32_t> words) {
  Bytes b;
  for (uint32_t w : words) PutWord(b, w);
  return b;
}

// 536870912 is 2 * 2^28, the tag of an empty string; adding the size sets its length bits.
void PutString(Bytes& b, std::string_view s) {
  PutWord(b, 536870912u + static_cast<uint32_t>(s.size()));
  b.insert(b.end(), s.begin(), s.end());
}

// A request message whose length word is filled in.
struct Message {
  // Version word and a length of 0, which Done replaces. The methods return the message itself so
  // that calls can be chained in field order.
  Bytes b = Words({250201, 0});
  Message& Word(uint32_t w) {
    PutWord(b, w);
    return *this;
  }
  // 268435456 is 1 * 2^28, the int tag, followed by the value as its own word.
  Message& Int(int32_t v) { return Word(268435456u).Word(static_cast<uint32_t>(v)); }
  Message& Str(std::string_view s) {
    PutString(b, s);
    return *this;
  }
  Message& Int64(uint64_t v) {
    // 1610612736 is 6 * 2^28, the int64 tag; the low half of the value goes before the high half.
    return Word(1610612736u).Word(static_cast<uint32_t>(v)).Word(v >> 32);
  }
  // Patches a copy, so the message keeps its zero length and could still be extended.
  Bytes Done() {
    Bytes out = b;
    uint32_t n = static_cast<uint32_t>(out.size());
    for (int k = 0; k < 4; ++k) out[4 + k] = static_cast<uint8_t>(n >> (8 * k));
    return out;
  }
};

// The size adds up as 8 for the header, 9 + 12 + 11 for the three texts, 8 + 8 for the two ints,
// 12 for three empty strings, 4 for the empty list and 5 for the bool: 77.
TEST(EncodeToBytes, ExampleAnswerIs77Bytes) {
  ReturnParameter r;
  r.State = "00000";
  r.TargetSql = "select 1";
  r.Message = "SUCCESS";
  auto bytes = r.EncodeToBytes();
  ASSERT_TRUE(bytes.has_value());

  Bytes want = Words({250201, 77});
  PutString(want, "00000");
  PutString(want, "select 1");
  PutString(want, "SUCCESS");
  PutWord(want, 268435456);
  PutWord(want, 0);
  PutWord(want, 268435456);
  PutWord(want, 0);
  for (int i = 0; i < 3; ++i) PutWord(want, 536870912);
  // An empty list is its bare tag, 5 * 2^28; the bool that follows is the tag 3 * 2^28 and one
  // byte.
  PutWord(want, 1342177280);
  PutWord(want, 805306368);
  want.push_back(0);
  ASSERT_EQ(want.size(), 77u);
  EXPECT_EQ(*bytes, want);

  // Read back with the reader.
  Decoder d(*bytes);
  EXPECT_EQ(d.readVersion().value(), 250201);
  EXPECT_EQ(d.readLength().value(), 77);
  EXPECT_EQ(d.readString().value(), "00000");
  EXPECT_EQ(d.readString().value(), "select 1");
  EXPECT_EQ(d.readString().value(), "SUCCESS");
  EXPECT_EQ(d.readInt().value(), 0);
  EXPECT_EQ(d.readInt().value(), 0);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(d.readString().value(), "");
  // Decoder has no reader for lists or bools, so their tags are read as plain words. That leaves
  // the position at 76, one byte short of the end.
  EXPECT_EQ(d.readIntValue().value(), 1342177280);
  EXPECT_EQ(d.readIntValue().value(), 805306368);
  EXPECT_EQ(d.Position(), 76u);
  EXPECT_EQ((*bytes)[76], 0);
}

TEST(EncodeToBytes, NumbersAndList) {
  ReturnParameter r;
  r.AutoIncrementColumnIndex = -1;
  r.ColumnCountSum = (int64_t{1} << 32) + 5;  // keeps the low 32 bits
  r.BindVariableOrder = {2, 1};
  r.DontCache = true;
  Bytes b = r.EncodeToBytes().value();
  Decoder d(b);
  (void)d.readVersion();
  (void)d.readLength();
  // These texts are empty and take 4 bytes each, so the first int has its tag at 8 + 12 = 20 and
  // its value at 24, the offset checked at the end of the test.
  for (int i = 0; i < 3; ++i) (void)d.readString();
  EXPECT_EQ(d.readInt().value(), -1);
  EXPECT_EQ(d.readInt().value(), 5);
  for (int i = 0; i < 3; ++i) (void)d.readString();
  size_t at = d.Position();
  Bytes tail(b.begin() + static_cast<long>(at), b.end());
  // 1342177282 is the list tag 5 * 2^28 with 2 elements; the last word is the bool tag.
  Bytes want = Words({1342177282u, 2, 1, 805306368u});
  want.push_back(1);
  EXPECT_EQ(tail, want);
  // -1 is the word with every bit set.
  EXPECT_EQ(Bytes(b.begin() + 24, b.begin() + 28), Words({0xFFFFFFFFu}));
}

TEST(Encoder, Bytes) {
  // An Encoder made directly has no header, so its 0 bytes are refused.
  EXPECT_EQ(Encoder().Bytes().error().Text(), "encoder bytes length less than 8");
  Encoder e = NewEncoder();
  ASSERT_TRUE(e.WriteInt64(-2).ok());
  ASSERT_TRUE(e.WriteNull().ok());
  ASSERT_TRUE(e.WriteIntValue(7).ok());
  Bytes b = std::move(e).Bytes().value();
  // Seven words make 28 bytes. The int64 -2 is split into FFFFFFFE and FFFFFFFF, null is its tag
  // alone, and the final 7 has no tag.
  Bytes want = Words({250201, 28, 1610612736u, 0xFFFFFFFEu, 0xFFFFFFFFu, 1073741824u, 7});
  EXPECT_EQ(b, want);
}

TEST(Decoder, HeaderOnlyAtTheStart) {
  Bytes b = Words({250201, 8});
  Decoder d(b);
  // The refused call must leave the position at 0, or the version read on the next line would
  // fail.
  EXPECT_EQ(d.readLength().error().Text(), "not in start ,cannot read length");
  EXPECT_EQ(d.readVersion().value(), 250201);
  EXPECT_EQ(d.readVersion().error().Text(), "not in start ,cannot read version");
  EXPECT_EQ(d.readLength().value(), 8);
  EXPECT_EQ(d.readIntValue().error().Text(), "EOF");
}

TEST(DecodeFromBytes, GoodRequest) {
  // The extra word 99 is counted in the length that Done writes, so the length check passes and
  // the word is simply left unread.
  Bytes b = Message()
                .Int(11)
                .Int(3)
                .Int(2)
                .Str("select 1 from dual")
                .Str("biz")
                .Int64(0xFFFFFFFFFFFFFFFEull)
                .Word(99)
                .Done();  // bytes after the values are ignored
  VariableParameter p;
  ASSERT_TRUE(p.DecodeFromBytes(b).ok());
  EXPECT_EQ(p.SourceDialect, "ORACLE");
  EXPECT_EQ(p.SourceDialectCode, 11);
  EXPECT_EQ(p.TargetDialect, "BREVANE_POSTGRESQL");
  EXPECT_EQ(p.TargetDialectCode, 3);
  EXPECT_EQ(p.Mode, 2);
  EXPECT_EQ(p.SourceSql, "select 1 from dual");
  EXPECT_EQ(p.bizSql, "biz");
  EXPECT_EQ(p.DbTxHandler, 0xFFFFFFFFFFFFFFFEull);
}

TEST(DecodeFromBytes, NullTextsReadAsEmpty) {
  // The second null tag has 77 in its length bits, which must be ignored: the kind alone makes it
  // null, and no bytes are skipped.
  Bytes b = Message().Int(5).Int(1).Int(0).Word(1073741824u).Word(1073741824u + 77).Int64(4).Done();
  VariableParameter p;
  // A value set beforehand shows that a null text overwrites the field instead of leaving it.
  p.SourceSql = "old";
  ASSERT_TRUE(p.DecodeFromBytes(b).ok());
  EXPECT_EQ(p.SourceSql, "");
  EXPECT_EQ(p.bizSql, "");
  EXPECT_EQ(p.DbTxHandler, 4u);
}

TEST(DecodeFromBytes, MalformedMessages) {
  // Ordered by how far decoding gets, each prefix naming the step that failed. The tag 0x80000000
  // + 536870912 is 0xA0000000, whose arithmetic shift gives kind -6, so it is not taken for a
  // string.
  struct Case {
    Bytes bytes;
    std::string error;
  } cases[] = {
      {Words({250201}), "EOF"},
      {Words({250201, 4}), "length not match"},
      {{}, "EOF"},
      {Message().Done(), "read source dialect code failed: EOF"},
      {Message().Str("x").Done(), "read source dialect code failed: value is not int"},
      {Message().Word(268435456u).Done(), "read source dialect code failed: EOF"},
      {Message().Int(0).Done(), "source dialect code  0 not found "},
      {Message().Int(25).Done(), "source dialect code  25 not found "},
      {Message().Int(11).Done(), "read target dialect code failed: EOF"},
      {Message().Int(11).Int(-3).Done(), "target dialect code -3 not found"},
      {Message().Int(11).Int(3).Str("").Done(), "read mode failed: value is not int"},
      {Message().Int(11).Int(3).Int(0).Word(536870912u + 5).Word(0).Done(),
       "read source sql failed: EOF"},
      {Message().Int(11).Int(3).Int(0).Word(0x80000000u + 536870912u).Done(),
       "read source sql failed: value is not string"},
      {Message().Int(11).Int(3).Int(0).Int(1).Done(),
       "read source sql failed: value is not string"},
      {Message().Int(11).Int(3).Int(0).Str("s").Done(), "read biz sql failed: EOF"},
      {Message().Int(11).Int(3).Int(0).Str("s").Str("b").Int(1).Done(),
       "read session id failed: value is not int64"},
      {Message().Int(11).Int(3).Int(0).Str("s").Str("b").Word(1610612736u).Word(1).Done(),
       "read session id failed: EOF"},
      {Message().Int(11).Int(3).Int(0).Str("s").Str("b").Done(), "read session id failed: EOF"},
  };
  for (const Case& c : cases) {
    VariableParameter p;
    Status st = p.DecodeFromBytes(c.bytes);
    ASSERT_FALSE(st.ok()) << c.error;
    EXPECT_EQ(st.Text(), c.error);
  }

  Bytes wrongVersion = Message().Int(11).Done();
  // The low byte of 250201 is 0x59, so this lowers the version by one while the length stays
  // right.
  wrongVersion[0] = 0x58;  // 250200
  VariableParameter p;
  EXPECT_EQ(p.DecodeFromBytes(wrongVersion).Text(), "version not match");

  Bytes longer = Message().Int(11).Int(3).Int(0).Str("s").Str("b").Int64(1).Done();
  // Added after Done wrote the length, so the message is one byte longer than it claims.
  longer.push_back(0);
  EXPECT_EQ(p.DecodeFromBytes(longer).Text(), "length not match");

  // A fresh object, as p has been through other decodes. The code is stored before its name is
  // looked up, so 25 stays while the name is empty.
  VariableParameter q;
  EXPECT_FALSE(q.DecodeFromBytes(Message().Int(25).Done()).ok());
  EXPECT_EQ(q.SourceDialectCode, 25);
  EXPECT_EQ(q.SourceDialect, "");
}

// A request written with the writer reads back field for field.
TEST(DecodeFromBytes, WriterRoundTrip) {
  Encoder e = NewEncoder();
  ASSERT_TRUE(e.WriteInt(5).ok());
  ASSERT_TRUE(e.WriteInt(24).ok());
  ASSERT_TRUE(e.WriteInt(-7).ok());
  // The explicit size 6 keeps the text from ending at its zero byte: a, the zero, b and three
  // UTF-8 bytes for the last character.
  ASSERT_TRUE(e.WriteString(std::string("a\0b中", 6)).ok());
  ASSERT_TRUE(e.WriteNull().ok());
  ASSERT_TRUE(e.WriteInt64(123).ok());
  Bytes b = std::move(e).Bytes().value();
  VariableParameter p;
  ASSERT_TRUE(p.DecodeFromBytes(b).ok());
  EXPECT_EQ(p.SourceDialect, "MYSQL");
  EXPECT_EQ(p.TargetDialect, "TDSQL_PG");
  EXPECT_EQ(p.Mode, -7);
  EXPECT_EQ(p.SourceSql, std::string("a\0b中", 6));
  EXPECT_EQ(p.DbTxHandler, 123u);
}

}  // namespace
}  // namespace quorin::entry::trans
