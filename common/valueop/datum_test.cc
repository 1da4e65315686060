#include "common/valueop/datum.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

#include "common/dbbase/type.h"

namespace quorin::common::valueop {
namespace {

using types::FieldType;
using namespace dbbase;

TEST(Datum, SetValueChoosesTheKindFromTheValueType) {
  MyDecimal dec;
  struct Case {
    Value v;
    uint8_t kind;
  } cases[] = {
      {Value(), KindNull},
      {Value(true), KindInt64},
      {Value(-5), KindInt64},
      {Value(int64_t{7}), KindInt64},
      {Value(uint64_t{7}), KindUint64},
      {Value(1.5f), KindFloat32},
      {Value(1.5), KindFloat64},
      {Value("abc"), KindString},
      {Value(Bytes{"ab"}), KindBytes},
      {Value(HexLiteral{"\x01"}), KindBinaryLiteral},
      {Value(BitLiteral{"\x01"}), KindBinaryLiteral},
      {Value(BinaryLiteral{"\x01"}), KindBinaryLiteral},
      {Value(&dec), KindMysqlDecimal},
      {Value(Interface{int32_t{5}}), KindInterface},
      {Value(Interface{uint8_t{5}}), KindInterface},
  };
  for (const Case& c : cases) {
    Datum d;
    d.SetInt64(99);
    d.SetValue(c.v);
    EXPECT_EQ(d.Kind(), c.kind) << c.v.v.index();
  }
}

TEST(Datum, GetValueGivesTheValueBackByKind) {
  Datum d;
  d.SetValue(true);
  EXPECT_EQ(d.GetValue().As<int64_t>(), 1);
  d.SetValue(false);
  EXPECT_EQ(d.GetValue().As<int64_t>(), 0);
  d.SetValue(uint64_t{18446744073709551615u});
  EXPECT_EQ(d.GetValue().As<uint64_t>(), 18446744073709551615u);
  d.SetValue(0.1f);
  EXPECT_EQ(d.GetValue().As<float>(), 0.1f);
  EXPECT_EQ(d.GetFloat64(), static_cast<double>(0.1f));
  d.SetValue(Bytes{"\x00\xff"});
  EXPECT_EQ(d.GetValue().As<Bytes>().data, std::string_view("\x00\xff"));
  // Hexadecimal and bit literals come back as the general kind.
  d.SetValue(HexLiteral{"\x0a"});
  ASSERT_TRUE(d.GetValue().Is<BinaryLiteral>());
  EXPECT_EQ(d.GetValue().As<BinaryLiteral>().bytes, "\x0a");
  d.SetValue(Interface{int16_t{-3}});
  ASSERT_TRUE(d.GetValue().Is<Interface>());
  EXPECT_EQ(std::get<int16_t>(d.GetValue().As<Interface>().v), -3);
  // SetNull clears the other value.
  d.SetNull();
  EXPECT_TRUE(d.GetValue().IsNull());
  MyDecimal* none = nullptr;
  d.SetValue(none);
  EXPECT_EQ(d.Kind(), KindNull);
}

// Every alternative of an Interface value comes back as it went in, extremes
// of each width included; it shares the integer's place, so a later integer
// replaces it and a later text keeps it until SetNull.
TEST(Datum, InterfaceValuesComeBackWhole) {
  FieldType ft(TypeLonglong);
  const Interface cases[] = {
      Interface{int8_t{-128}},
      Interface{int8_t{127}},
      Interface{int16_t{-32768}},
      Interface{int32_t{-2147483647 - 1}},
      Interface{uint8_t{255}},
      Interface{uint16_t{65535}},
      Interface{uint32_t{4294967295u}},
      Interface{static_cast<const ast::Node*>(nullptr)},
      Interface{&ft},
  };
  for (const Interface& in : cases) {
    Datum d;
    d.SetValue(Value(in));
    ASSERT_EQ(d.Kind(), KindInterface);
    const Interface out = d.GetValue().As<Interface>();
    EXPECT_EQ(out.v, in.v) << in.v.index();
    EXPECT_EQ(d.GetInterface().v, in.v) << in.v.index();
    d.SetString("abc");
    EXPECT_EQ(d.ExtraIndex(), 2) << in.v.index();
    EXPECT_EQ(d.GetInterface().v, in.v) << in.v.index();
    d.SetNull();
    EXPECT_EQ(d.ExtraIndex(), 0);
    d.SetInterface(in);
    d.SetInt64(7);
    EXPECT_EQ(d.GetInt64(), 7);
    EXPECT_EQ(d.ExtraIndex(), 0) << in.v.index();
    EXPECT_EQ(d.GetInterface().v.index(), Interface{}.v.index());
    d.SetNull();
    EXPECT_EQ(d.ExtraIndex(), 0);
    EXPECT_TRUE(d.GetValue().IsNull());
  }
  MyDecimal dec;
  Datum d;
  d.SetValue(Value(&dec));
  EXPECT_EQ(d.GetMysqlDecimal(), &dec);
  EXPECT_EQ(d.GetInterface().v.index(), Interface{}.v.index());
  d.SetString("abc");
  EXPECT_EQ(d.GetMysqlDecimal(), &dec);
  EXPECT_EQ(d.GetString(), "abc");
}

// A literal's datum reads back as the Datum it was given, whether held in its
// word (NULL and 32-bit integers with a 24-bit holder word) or in the arena.
TEST(LiteralDatum, HoldsEveryDatumWhole) {
  Arena arena;
  MyDecimal dec;
  auto datum = [](Value v, int32_t holder = -1) {
    Datum d;
    d.SetValue(v);
    d.HolderWord = holder;
    return d;
  };
  Datum nullOverInt = datum(int64_t{-9});
  nullOverInt.SetNull();
  Datum intWithText = datum(int64_t{1});
  intWithText.b = "1";
  struct Case {
    Datum d;
    bool inWord;
  } cases[] = {
      {datum(Value()), true},
      {datum(Value(), 0), true},
      {nullOverInt, true},
      {datum(int64_t{0}), true},
      {datum(int64_t{INT32_MAX}, (1 << 23) - 1), true},
      {datum(int64_t{INT32_MIN}, -(1 << 23)), true},
      {datum(uint64_t{UINT32_MAX}), true},
      {datum(int64_t{1}, 1 << 23), false},
      {datum(int64_t{1}, -(1 << 23) - 1), false},
      {datum(int64_t{INT32_MAX} + 1), false},
      {datum(int64_t{INT32_MIN} - 1), false},
      {datum(std::numeric_limits<int64_t>::min()), false},
      {datum(uint64_t{UINT32_MAX} + 1), false},
      {datum(std::numeric_limits<uint64_t>::max()), false},
      {intWithText, false},
      {datum(1.5), false},
      {datum(1.5f), false},
      {datum("abc", 3), false},
      {datum(""), false},
      {datum(Bytes{"\x00"}), false},
      {datum(&dec), false},
      {datum(Interface{int16_t{-3}}), false},
  };
  for (const Case& c : cases) {
    LiteralDatum l;
    l.Set(arena, c.d);
    Datum got = l;
    SCOPED_TRACE(std::to_string(c.d.Kind()) + " " + std::to_string(c.d.i));
    EXPECT_EQ(l.Held() == nullptr, c.inWord);
    EXPECT_EQ(got.Kind(), c.d.Kind());
    EXPECT_EQ(l.Kind(), c.d.Kind());
    EXPECT_EQ(got.i, c.d.i);
    EXPECT_EQ(l.GetInt64(), c.d.GetInt64());
    EXPECT_EQ(got.b.data(), c.d.b.data());
    EXPECT_EQ(got.b.size(), c.d.b.size());
    EXPECT_EQ(l.GetString(), c.d.GetString());
    EXPECT_EQ(got.ExtraIndex(), c.d.ExtraIndex());
    EXPECT_EQ(got.HolderWord, c.d.HolderWord);
    EXPECT_EQ(l.HolderWord(), c.d.HolderWord);
    EXPECT_EQ(l.GetMysqlDecimal(), c.d.GetMysqlDecimal());
  }
}

// Writes keep what a Datum's writes keep: SetNull keeps the holder word, a
// value too wide for the word moves to the arena and back, and a holder word
// beyond 24 bits in the word is refused.
TEST(LiteralDatum, WritesActAsOnADatum) {
  Arena arena;
  LiteralDatum l;
  EXPECT_EQ(l.Kind(), KindNull);
  EXPECT_EQ(l.HolderWord(), 0);
  l.SetHolderWord(-5);
  l.SetValue(arena, int64_t{7});
  EXPECT_EQ(l.GetInt64(), 7);
  EXPECT_EQ(l.HolderWord(), -5);
  l.SetNull();
  EXPECT_EQ(l.Kind(), KindNull);
  EXPECT_EQ(l.HolderWord(), -5);
  l.SetString(arena, "abc");
  EXPECT_EQ(l.Kind(), KindString);
  EXPECT_EQ(l.GetString(), "abc");
  EXPECT_EQ(l.HolderWord(), -5);
  l.SetHolderWord(1 << 30);
  EXPECT_EQ(l.HolderWord(), 1 << 30);
  l.SetHolderWord(-1);
  // A Datum keeps its bytes when an integer replaces the text; so does this.
  l.SetValue(arena, uint64_t{5});
  EXPECT_EQ(l.GetUint64(), 5u);
  EXPECT_EQ(l.GetString(), "abc");
  Datum fresh;
  fresh.SetUint64(5);
  fresh.HolderWord = -1;
  l.Set(arena, fresh);
  EXPECT_EQ(l.Held(), nullptr);
  EXPECT_EQ(l.GetString(), "");
  EXPECT_EQ(l.GetValue().As<uint64_t>(), 5u);
  EXPECT_THROW(l.SetHolderWord(1 << 23), std::length_error);
  EXPECT_EQ(l.HolderWord(), -1);
}

TEST(BinaryLiteral, Texts) {
  EXPECT_EQ(BinaryLiteral{}.String(), "");
  EXPECT_EQ(BinaryLiteral{"\x0a\xff"}.String(), "0x0aff");
  struct Case {
    std::string_view bytes;
    bool trim;
    std::string_view want;
  } cases[] = {
      {"", false, "b''"},
      {"", true, "b''"},
      {"\x05", false, "b'00000101'"},
      {"\x05", true, "b'101'"},
      {std::string_view("\x00", 1), true, "b'0'"},
      {std::string_view("\x00\x00", 2), true, "b'0'"},
      {std::string_view("\x00\x80", 2), true, "b'10000000'"},
      {"\x81\x01", true, "b'1000000100000001'"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BinaryLiteral{c.bytes}.ToBitLiteralString(c.trim), c.want) << c.want;
  }
}

TEST(ParseHexStr, DecodesTheAcceptedForms) {
  Arena arena;
  struct Case {
    std::string_view in;
    std::string_view bytes;
  } cases[] = {
      {"x'0A'", "\x0a"},
      {"X'0a1B'", "\x0a\x1b"},
      {"x''", ""},
      {"x'''ab'''", "\xab"},
      {"0x123", "\x01\x23"},
      {"0x1", "\x01"},
      {"0xABcd", "\xab\xcd"},
      {"0x", ""},
  };
  for (const Case& c : cases) {
    Result<std::string_view> r = ParseHexStr(arena, c.in);
    ASSERT_TRUE(r.has_value()) << c.in << ": " << r.error().Text();
    EXPECT_EQ(*r, c.bytes) << c.in;
  }
}

TEST(ParseHexStr, Failures) {
  Arena arena;
  struct Case {
    std::string_view in;
    std::string_view text;
  } cases[] = {
      {"", "解析十六进制字面量时遇到无效的空字符串"},
      {"x'123'", "无效的十六进制格式，必须是偶数位数，但实际上是 3"},
      {"X'1'", "无效的十六进制格式，必须是偶数位数，但实际上是 1"},
      {"0X12", "无效的十六进制格式 0X12"},
      {"12", "无效的十六进制格式 12"},
      {"x'1g'", "encoding/hex: invalid byte: U+0067 'g'"},
      {"0xg", "encoding/hex: invalid byte: U+0067 'g'"},
      {"x'\xff\x01'", "encoding/hex: invalid byte: U+00FF"},
  };
  for (const Case& c : cases) {
    Result<std::string_view> r = ParseHexStr(arena, c.in);
    ASSERT_FALSE(r.has_value()) << c.in;
    EXPECT_EQ(r.error().Text(), c.text);
  }
}

TEST(ParseBitStr, DecodesAndFails) {
  Arena arena;
  struct Case {
    std::string_view in;
    std::string_view bytes;
  } ok[] = {
      {"b'101'", "\x05"},
      {"B'00000000'", std::string_view("\x00", 1)},
      {"b''", ""},
      {"0b1", "\x01"},
      {"0b100000001", "\x01\x01"},
      {"b'11111111'", "\xff"},
  };
  for (const Case& c : ok) {
    Result<std::string_view> r = ParseBitStr(arena, c.in);
    ASSERT_TRUE(r.has_value()) << c.in << ": " << r.error().Text();
    EXPECT_EQ(*r, c.bytes) << c.in;
  }
  struct Bad {
    std::string_view in;
    std::string_view text;
  } bad[] = {
      {"", "解析位类型时遇到无效的空字符串"},
      {"0B1", "无效的位类型格式 0B1"},
      {"101", "无效的位类型格式 101"},
      {"b'102'", "strconv.ParseUint: parsing \"00000102\": invalid syntax"},
      {"0b2", "strconv.ParseUint: parsing \"00000002\": invalid syntax"},
  };
  for (const Bad& c : bad) {
    Result<std::string_view> r = ParseBitStr(arena, c.in);
    ASSERT_FALSE(r.has_value()) << c.in;
    EXPECT_EQ(r.error().Text(), c.text);
  }
}

struct TypeWant {
  uint8_t tp;
  int64_t flen;
  int64_t decimal;
  std::string_view charset;
  uint64_t flag;
};

void expectType(const Value& v, const TypeWant& w, std::string_view cs = "",
                std::string_view coll = "") {
  FieldType ft;
  DefaultTypeForValue(v, &ft, cs, coll);
  EXPECT_EQ(ft.GetType(), w.tp);
  EXPECT_EQ(ft.GetFlen(), w.flen);
  EXPECT_EQ(ft.GetDecimal(), w.decimal);
  EXPECT_EQ(ft.GetCharset(), w.charset);
  EXPECT_EQ(ft.GetFlag(), w.flag);
}

TEST(DefaultTypeForValue, TypesEachKindOfValue) {
  SCOPED_TRACE("");
  expectType(Value(), {TypeNull, 0, 0, "binary", BinaryFlag});
  expectType(Value(true), {TypeBoolean, 1, 0, "binary", IsBooleanFlag | BinaryFlag});
  expectType(Value(-42), {TypeLonglong, 3, 0, "binary", BinaryFlag});
  expectType(Value(0), {TypeLonglong, 1, 0, "binary", BinaryFlag});
  expectType(Value(std::numeric_limits<int64_t>::min()),
             {TypeLonglong, 20, 0, "binary", BinaryFlag});
  expectType(Value(std::numeric_limits<uint64_t>::max()),
             {TypeLonglong, 20, 0, "binary", UnsignedFlag | BinaryFlag});
  expectType(Value(0.1f), {TypeFloat, 3, -1, "binary", BinaryFlag});
  expectType(Value(123456789.0), {TypeDouble, 9, -1, "binary", BinaryFlag});
  expectType(Value(-0.25), {TypeDouble, 5, -1, "binary", BinaryFlag});
  expectType(Value("héllo"), {TypeVarString, 6, -1, "utf8mb4", 0}, "utf8mb4", "utf8mb4_bin");
  expectType(Value(Bytes{"abc"}), {TypeBlob, 3, -1, "binary", BinaryFlag});
  expectType(Value(HexLiteral{"ab"}), {TypeVarString, 6, 0, "binary", UnsignedFlag | BinaryFlag});
  expectType(Value(BitLiteral{"ab"}), {TypeVarString, 2, 0, "binary", BinaryFlag});
  expectType(Value(BinaryLiteral{"ab"}), {TypeBit, 16, 0, "binary", UnsignedFlag});
  MyDecimal dec;
  ASSERT_TRUE(dec.FromString("-007.250").ok());
  expectType(Value(&dec), {TypeNewDecimal, 6, 3, "binary", BinaryFlag});
  expectType(Value(Interface{int32_t{1}}), {TypeUnspecified, -1, -1, "", 0});
}

TEST(DefaultTypeForValue, AddsToTheFlagsTheRecordHolds) {
  FieldType ft(TypeVarchar);
  ft.SetFlag(NotNullFlag | BinaryFlag);
  ft.SetCharset("gbk");
  DefaultTypeForValue(Value(BinaryLiteral{"a"}), &ft, "", "");
  EXPECT_EQ(ft.GetFlag(), NotNullFlag | UnsignedFlag);
  FieldType other(TypeVarchar);
  other.SetCharset("gbk");
  DefaultTypeForValue(Value(Interface{int8_t{1}}), &other, "utf8mb4", "");
  EXPECT_EQ(other.GetCharset(), "gbk");  // unchanged for an unknown value
  EXPECT_EQ(other.GetType(), TypeUnspecified);
}

// The records made once give what DefaultTypeForValue gives a fresh record,
// up to the longest integers and text they hold; anything else has none.
TEST(CommonDefaultType, AgreesWithDefaultTypeForValue) {
  const std::string text63(63, 'a');
  const std::string text64(64, 'a');
  MyDecimal dec;
  ASSERT_TRUE(dec.FromString("1.5").ok());
  MyDecimal longest;  // 15 characters, 7 fraction digits
  ASSERT_TRUE(longest.FromString("-123456.1234567").ok());
  MyDecimal tooLong;
  ASSERT_TRUE(tooLong.FromString("123456789.123456").ok());
  MyDecimal tooPrecise;
  ASSERT_TRUE(tooPrecise.FromString("0.12345678").ok());
  const struct {
    Value v;
    std::string_view charset;
    std::string_view collate;
    bool common;
  } cases[] = {
      {Value(), "utf8mb4", "utf8mb4_bin", true},
      {Value(false), "utf8mb4", "utf8mb4_bin", true},
      {Value(0), "", "", true},
      {Value(9), "", "", true},
      {Value(10), "", "", true},
      {Value(-1), "", "", true},
      {Value(std::numeric_limits<int64_t>::max()), "", "", true},
      {Value(std::numeric_limits<int64_t>::min()), "", "", true},
      {Value(uint64_t{0}), "", "", true},
      {Value(std::numeric_limits<uint64_t>::max()), "", "", true},
      {Value(""), "utf8mb4", "utf8mb4_bin", true},
      {Value(std::string_view(text63)), "utf8mb4", "utf8mb4_bin", true},
      {Value(std::string_view(text64)), "utf8mb4", "utf8mb4_bin", false},
      {Value("x"), "gbk", "utf8mb4_bin", false},
      {Value("x"), "utf8mb4", "utf8mb4_general_ci", false},
      {Value(1.5), "", "", false},
      {Value(&dec), "", "", true},
      {Value(&longest), "", "", true},
      {Value(&tooLong), "", "", false},
      {Value(&tooPrecise), "", "", false},
      {Value(static_cast<MyDecimal*>(nullptr)), "", "", true},
      {Value(Bytes{"ab"}), "", "", false},
  };
  for (const auto& c : cases) {
    Datum d;
    d.SetValue(c.v);
    SCOPED_TRACE(testing::Message() << "kind " << int{d.Kind()} << " length " << d.b.size());
    const FieldType* common = CommonDefaultType(c.v, c.charset, c.collate);
    ASSERT_EQ(common != nullptr, c.common);
    if (common == nullptr) continue;
    FieldType fresh;
    DefaultTypeForValue(c.v, &fresh, c.charset, c.collate);
    EXPECT_TRUE(*common == fresh);
    // IsDefaultLiteral holds for no boolean or decimal.
    EXPECT_EQ(IsDefaultLiteral(d, *common, "utf8mb4", "utf8mb4_bin"),
              !c.v.Is<bool>() && d.Kind() != KindMysqlDecimal);
  }
}

// The literal constructor's datum and record, as IsDefaultLiteral reads them.
struct Made {
  Datum d;
  FieldType tp;
};

Made made(const Value& v) {
  Made m;
  m.d.SetValue(v);
  DefaultTypeForValue(v, &m.tp, "utf8mb4", "utf8mb4_bin");
  return m;
}

TEST(IsDefaultLiteral, HoldsForWhatTheConstructorMakes) {
  MyDecimal dec;
  ASSERT_TRUE(dec.FromString("1.5").ok());
  const struct {
    Value v;
    bool want;
  } cases[] = {
      {Value(), true},
      {Value(true), false},  // a boolean is typed BOOLEAN, not BIGINT
      {Value(0), true},
      {Value(-42), true},
      {Value(std::numeric_limits<int64_t>::min()), true},
      {Value(std::numeric_limits<uint64_t>::max()), true},
      {Value(0.1f), true},
      {Value(std::numeric_limits<float>::infinity()), true},
      {Value(-0.25), true},
      {Value(std::nan("")), true},
      {Value(""), true},
      {Value("héllo"), true},
      {Value(Bytes{"abc"}), true},
      {Value(HexLiteral{"ab"}), false},
      {Value(BinaryLiteral{"ab"}), false},
      {Value(&dec), false},
      {Value(Interface{int32_t{1}}), false},
  };
  for (const auto& c : cases) {
    Made m = made(c.v);
    EXPECT_EQ(IsDefaultLiteral(m.d, m.tp, "utf8mb4", "utf8mb4_bin"), c.want) << m.d.Kind();
  }
}

TEST(IsDefaultLiteral, FailsForAnythingTheConstructorWouldNotMake) {
  Made m = made(Value(int64_t{123}));
  ASSERT_TRUE(IsDefaultLiteral(m.d, m.tp, "utf8mb4", "utf8mb4_bin"));
  FieldType wider = m.tp;
  wider.SetFlen(4);
  EXPECT_FALSE(IsDefaultLiteral(m.d, wider, "utf8mb4", "utf8mb4_bin"));
  FieldType flagged = m.tp;
  flagged.AddFlag(NotNullFlag);
  EXPECT_FALSE(IsDefaultLiteral(m.d, flagged, "utf8mb4", "utf8mb4_bin"));
  // Any field beyond code, flags, length, decimals and texts set.
  std::string_view members[] = {"a"};
  types::ObjectName object;
  FieldType others[6] = {m.tp, m.tp, m.tp, m.tp, m.tp, m.tp};
  others[0].SetElems(members);
  others[1].SetObjectName(&object);
  others[2].IgnoreCharset = true;
  others[3].ReplaceDatatype = "NUMBER";
  others[4].Array = true;
  others[5].SetDecimal(-1);
  for (const FieldType& other : others) {
    EXPECT_FALSE(IsDefaultLiteral(m.d, other, "utf8mb4", "utf8mb4_bin"));
  }
  // Texts compare by content.
  const std::string binary = "binary";
  FieldType copied = m.tp;
  copied.SetCharset(binary);
  copied.SetCollate(binary);
  EXPECT_TRUE(IsDefaultLiteral(m.d, copied, "utf8mb4", "utf8mb4_bin"));
  Datum withBytes = m.d;
  withBytes.b = "x";
  EXPECT_FALSE(IsDefaultLiteral(withBytes, m.tp, "utf8mb4", "utf8mb4_bin"));

  Made s = made(Value("abc"));
  EXPECT_FALSE(IsDefaultLiteral(s.d, s.tp, "gbk", "utf8mb4_bin"));
  EXPECT_FALSE(IsDefaultLiteral(s.d, s.tp, "utf8mb4", ""));
  Datum withNumber = s.d;
  withNumber.i = 1;
  EXPECT_FALSE(IsDefaultLiteral(withNumber, s.tp, "utf8mb4", "utf8mb4_bin"));

  // A float32 datum whose bits are no float's: its value reads back narrowed.
  Made f = made(Value(1.5f));
  Datum wide = f.d;
  wide.i = std::bit_cast<int64_t>(0.1);
  EXPECT_FALSE(IsDefaultLiteral(wide, f.tp, "utf8mb4", "utf8mb4_bin"));

  Made n = made(Value());
  Datum nullWithBits = n.d;
  nullWithBits.i = 7;
  EXPECT_FALSE(IsDefaultLiteral(nullWithBits, n.tp, "utf8mb4", "utf8mb4_bin"));
}

}  // namespace
}  // namespace quorin::common::valueop
