#include "common/utils.h"

#include <gtest/gtest.h>

#include <cstring>

#include "common/config/global_config.h"
#include "common/session.h"

namespace quorin::common {
namespace {

bool AllDigits(const std::string& s) {
  for (char c : s) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

TEST(RandomString, DigitsOfTheLength) {
  for (int64_t n : {0, 1, 10, 200}) {
    auto s = RandomString(n);
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->size(), static_cast<size_t>(n));
    EXPECT_TRUE(AllDigits(*s)) << *s;
  }
  EXPECT_EQ(*RandomString(-3), "");
}

TEST(RandomString, EveryDigitOccursAndBiasedBytesAreDropped) {
  auto s = RandomString(5000);
  ASSERT_TRUE(s.has_value());
  for (char d = '0'; d <= '9'; ++d) EXPECT_NE(s->find(d), std::string::npos) << d;
  // Bytes 250..255 are never used: a source of only such bytes then of 7s.
  int calls = 0;
  auto fill = [&calls](uint8_t* buf, size_t n) {
    std::memset(buf, calls++ == 0 ? 255 : 7, n);
    return true;
  };
  EXPECT_EQ(*RandomStringFrom(4, fill), "7777");
}

TEST(RandomString, FailedDrawFailsTheCall) {
  int calls = 0;
  auto failSecond = [&calls](uint8_t* buf, size_t n) {
    std::memset(buf, 3, n);
    return calls++ == 0;
  };
  auto s = RandomStringFrom(100, failSecond);
  ASSERT_FALSE(s.has_value());
  EXPECT_FALSE(RandomStringFrom(1, [](uint8_t*, size_t) { return false; }).has_value());
}

TEST(RandomUniqueDigitString, FollowsTheSessionSetting) {
  InstallSessionManager(NewSessionManager());
  auto session = *SM()->CreateSession();
  uint64_t h = static_cast<uint64_t>(session->SessionID);

  auto fixed = RandomUniqueDigitString(5, h);
  ASSERT_TRUE(fixed.has_value());
  EXPECT_EQ(*fixed, std::make_pair(std::string("1243568709"), false));

  ASSERT_TRUE(session->Config->SetTableColumnNameRandom(true).ok());
  auto random = RandomUniqueDigitString(5, h);
  ASSERT_TRUE(random.has_value());
  EXPECT_TRUE(random->second);
  EXPECT_EQ(random->first.size(), 5u);
  EXPECT_TRUE(AllDigits(random->first));
  // The global object still has the setting off.
  EXPECT_FALSE(RandomUniqueDigitString(10, 0)->second);
}

}  // namespace
}  // namespace quorin::common
