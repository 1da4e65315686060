#include "common/valueop/my_decimal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "common/terror/terror.h"
#include "common/types/etc.h"

namespace {
std::atomic<long> heapAllocations{0};
}  // namespace

void* operator new(std::size_t n) {
  heapAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
// GCC under sanitizers takes free() in a replaced delete for a mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace quorin::common::valueop {
namespace {

Result<std::string> roundTrip(std::string_view text) {
  MyDecimal d;
  Status st = d.FromString(text);
  if (!st.ok()) return Unexpected(st.error());
  return d.ToString();
}

TEST(MyDecimal, PrintsCanonicalText) {
  struct Case {
    std::string_view in, out;
  } cases[] = {
      {"007.50", "7.50"},
      {"-0.0", "0.0"},
      {".5", "0.5"},
      {"5.", "5"},
      {"+3", "3"},
      {"0", "0"},
      {"000", "0"},
      {"-0", "0"},
      {"-0.5", "-0.5"},
      {" \t 12.5", "12.5"},
      {"12abc", "12"},
      {"1.2.3", "1.2"},
      {"12.345", "12.345"},
      {"1000000000", "1000000000"},
      {"000000000000000001", "1"},
      {"-1234567890123456789.000000000100", "-1234567890123456789.000000000100"},
      {"0.000000000000000001", "0.000000000000000001"},
      {"999999999", "999999999"},
      {"100000000.100000000", "100000000.100000000"},
      {"1-2", "1"},
  };
  for (const Case& c : cases) {
    auto got = roundTrip(c.in);
    ASSERT_TRUE(got.has_value()) << c.in << ": " << got.error().Text();
    EXPECT_EQ(*got, c.out) << c.in;
  }
}

TEST(MyDecimal, RejectsTextWithoutDigitsOrWithExponent) {
  for (std::string_view in :
       {"", "   ", "abc", "-", "+", ".", "-.", "+-5", "\n5", "1e5", "1.5E3", "5.e3", "1E"}) {
    auto got = roundTrip(in);
    ASSERT_FALSE(got.has_value()) << in;
    EXPECT_FALSE(terror::ErrorEqual(got.error(), types::ErrDataOutOfRange.FastGenByArgs())) << in;
  }
}

TEST(MyDecimal, TooManyDigitsIsOutOfRange) {
  std::string digits81(81, '7');
  auto ok = roundTrip(digits81);
  ASSERT_TRUE(ok.has_value());
  EXPECT_EQ(*ok, digits81);
  std::string frac81 = std::string(80, '0') + "1";
  ASSERT_TRUE(roundTrip("." + frac81).has_value());
  EXPECT_EQ(*roundTrip("." + frac81), "0." + frac81);

  // 82 digits, 0 and 81 fraction digits (1 + 9 words), and 74 digits that
  // need 2 + 8 words do not fit.
  for (const std::string& in :
       {std::string(82, '1'), "0." + frac81, std::string("-").append(82, '0'),
        std::string(10, '1') + "." + std::string(64, '2'), std::string(1000, '9') + "e5"}) {
    auto got = roundTrip(in);
    ASSERT_FALSE(got.has_value()) << in;
    EXPECT_TRUE(terror::ErrorEqual(got.error(), types::ErrDataOutOfRange.FastGenByArgs()))
        << got.error().Text();
  }
  EXPECT_EQ(roundTrip(std::string(82, '1') + "abc").error().Text(),
            "[types:1690]DECIMAL value is out of range in '" + std::string(82, '1') + "'");
}

TEST(MyDecimal, WordLayout) {
  MyDecimal d;
  ASSERT_TRUE(d.FromString("1234567890123.345").ok());
  EXPECT_EQ(d.digitsInt, 13);
  EXPECT_EQ(d.digitsFrac, 3);
  EXPECT_EQ(d.resultFrac, 3);
  EXPECT_EQ(d.wordBuf[0], 1234);
  EXPECT_EQ(d.wordBuf[1], 567890123);
  EXPECT_EQ(d.wordBuf[2], 345000000);
  EXPECT_EQ(d.wordBuf[3], 0);
  EXPECT_EQ(d.removeLeadingZeros(), (std::pair<int, int>{0, 13}));

  MyDecimal z;
  ASSERT_TRUE(z.FromString("0000000000012").ok());  // 13 digits: words 0000 and 000000012
  EXPECT_EQ(z.removeLeadingZeros(), (std::pair<int, int>{1, 2}));
  MyDecimal zero;
  ASSERT_TRUE(zero.FromString("-00.00").ok());
  EXPECT_FALSE(zero.negative);
  EXPECT_EQ(zero.removeLeadingZeros().second, 0);
}

// (first word with a significant integer digit, number of such digits) on
// both sides of the one-word integer part.
TEST(MyDecimal, LeadingZerosOfShortAndLongIntegerParts) {
  const struct {
    std::string_view text;
    std::pair<int, int> want;
  } cases[] = {
      {".5", {0, 0}},          {"0", {1, 0}},          {"000000000", {1, 0}},
      {"7", {0, 1}},           {"007.1", {0, 1}},      {"000000001", {0, 1}},
      {"123456789", {0, 9}},   {"100000000", {0, 9}},  {"0123456789", {1, 9}},
      {"1000000000", {0, 10}}, {"0000000000", {2, 0}}, {"000000000012", {1, 2}},
  };
  for (const auto& c : cases) {
    MyDecimal d;
    ASSERT_TRUE(d.FromString(c.text).ok()) << c.text;
    EXPECT_EQ(d.removeLeadingZeros(), c.want) << c.text;
  }
}

TEST(MyDecimal, StringSizeIsTheRoomToStringNeeds) {
  MyDecimal d;
  ASSERT_TRUE(d.FromString("12.345").ok());
  EXPECT_EQ(d.stringSize(), 8);
  char buf[8];
  EXPECT_EQ(d.ToString(buf), 6u);
  EXPECT_EQ(std::string_view(buf, 6), "12.345");
  EXPECT_EQ(d.String(), "12.345");

  MyDecimal n;
  ASSERT_TRUE(n.FromString("-.5").ok());
  EXPECT_EQ(n.stringSize(), 4);
  EXPECT_EQ(n.ToString(), "-0.5");
}

bool sameDecimal(const MyDecimal& a, const MyDecimal& b) {
  return a.digitsInt == b.digitsInt && a.digitsFrac == b.digitsFrac &&
         a.resultFrac == b.resultFrac && a.negative == b.negative &&
         std::equal(std::begin(a.wordBuf), std::end(a.wordBuf), std::begin(b.wordBuf));
}

// StringLength and IsCanonical answer what printing and reading the text
// back would.
TEST(MyDecimal, LengthAndCanonicalFormAgreeWithTheText) {
  const std::string fullFraction = "." + std::string(81, '7');
  const std::string_view texts[] = {
      "0",
      "000",
      "-0",
      "-0.0",
      ".5",
      "-.5",
      "0.5",
      "5.",
      "7.50",
      "007.50",
      "-12.345",
      "12.345",
      "10",
      "999999999",
      "1000000000",
      "000000000000000001",
      "0.000000000000000001",
      "-1234567890123456789.000000000100",
      "100000000.100000000",
      "00.0",
      fullFraction,
  };
  for (std::string_view text : texts) {
    MyDecimal d;
    ASSERT_TRUE(d.FromString(text).ok()) << text;
    const std::string printed = d.ToString();
    EXPECT_EQ(d.StringLength(), printed.size()) << text;
    MyDecimal again;
    const bool reads = again.FromString(printed).ok();
    EXPECT_EQ(d.IsCanonical(), reads && sameDecimal(d, again)) << text;
  }
}

TEST(MyDecimal, ParsingAndPrintingIntoABufferUseNoHeap) {
  const std::string text = std::string("-").append(45, '9').append(".").append(36, '1');
  char buf[96];
  long before = heapAllocations.load();
  MyDecimal d;
  ASSERT_TRUE(d.FromString(text).ok());
  size_t n = d.ToString(buf);
  EXPECT_EQ(heapAllocations.load(), before);
  EXPECT_EQ(std::string_view(buf, n), text);
  EXPECT_EQ(d.ToString(), text);  // the text itself is the one allocation
  EXPECT_EQ(heapAllocations.load(), before + 1);
}

TEST(MyDecimal, NewValuePrintsZero) {
  EXPECT_EQ(MyDecimal().ToString(), "0");
  static_assert(std::is_trivially_destructible_v<MyDecimal>);
  static_assert(std::is_trivially_copyable_v<MyDecimal>);
}

TEST(MyDecimal, Pow10) {
  EXPECT_EQ(pow10(0), 1.0);
  EXPECT_EQ(pow10(8), 1e8);
}

}  // namespace
}  // namespace quorin::common::valueop
