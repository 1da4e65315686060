/*
 * Checks whole output strings of Sprintf for verbs, flags, widths, markers and floats. Arguments
 * are first converted to Arg, so the cases also fix how C++ types map to kinds; a shared_ptr to
 * Rec, for example, is printed by its own FormatValue.
 */
#include "common/strfmt/strfmt.h"

#include <gtest/gtest.h>

namespace quorin::common::strfmt {
namespace {

struct Rec : Formattable {
  void FormatValue(std::string& out, const Spec& spec) const override {
    out.append(spec.plus ? "{Name:a N:1}" : "{a 1}");
  }
  std::string_view TypeName() const override { return "pkg.Rec"; }
};

TEST(Sprintf, Verbs) {
  struct Case {
    std::string got, want;
  };
  auto rec = std::make_shared<Rec>();
  // The sign counts towards the width, so -42 under %05d gets two zeros. 1.005 prints as 1.00
  // because the nearest double lies just below it.
  const Case cases[] = {
      {Sprintf("%s-%d-%v", "a", 42, true), "a-42-true"},
      {Sprintf("%v %v", -7, 3u), "-7 3"},
      {Sprintf("%5d|%-5d|%05d", 42, 42, -42), "   42|42   |-0042"},
      {Sprintf("%q", "a\"b\n\x01"), "\"a\\\"b\\n\\x01\""},
      {Sprintf("%q", "中文"), "\"中文\""},
      {Sprintf("%%d %d", 1), "%d 1"},
      {Sprintf("%v|%+v", rec, rec), "{a 1}|{Name:a N:1}"},
      {Sprintf("%T %T %T", 1, "s", rec), "int string pkg.Rec"},
      {Sprintf("%x %X %#x", 255, 255, 255), "ff FF 0xff"},
      {Sprintf("%.2f", 1.005), "1.00"},
      {Sprintf("%v", nullptr), "<nil>"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(Sprintf, PrecisionAndWidthCountCharacters) {
  EXPECT_EQ(Sprintf("%-.2s", "中文字"), "中文");
  EXPECT_EQ(Sprintf("%.64s", std::string(70, 'x')), std::string(64, 'x'));
  // The character takes three bytes, so counting bytes would pad with one space instead of three.
  EXPECT_EQ(Sprintf("%4s|", "中"), "   中|");
  EXPECT_EQ(Sprintf("%-4s|", "中"), "中   |");
  // Cutting never splits a character.
  EXPECT_EQ(Sprintf("%.1s", "\xE4\xB8"), "\xE4");
}

TEST(Sprintf, Markers) {
  EXPECT_EQ(Sprintf("%d", "abc"), "%!d(string=abc)");
  EXPECT_EQ(Sprintf("%s"), "%!s(MISSING)");
  EXPECT_EQ(Sprintf("x", 1), "x%!(EXTRA int=1)");
  EXPECT_EQ(Sprintf("%z", 1), "%!z(int=1)");
  EXPECT_EQ(Sprintf("%s", 5), "%!s(int=5)");
  EXPECT_EQ(Sprintf("100%"), "100%!(NOVERB)");
}

TEST(Sprintf, FloatsLikeGo) {
  // The rows bracket the switch to exponent form: 100000 and 0.0001 stay plain, while 1e6 and
  // 0.00001 get an exponent.
  const std::pair<double, const char*> cases[] = {
      {1.5, "1.5"},       {123456789.0, "1.23456789e+08"}, {1e6, "1e+06"},
      {100000.0, "100000"}, {0.0001, "0.0001"},            {0.00001, "1e-05"},
      {-2.0, "-2"},
  };
  for (auto [d, want] : cases) EXPECT_EQ(Sprintf("%v", d), want) << d;
}

}  // namespace
}  // namespace quorin::common::strfmt
