// After a failed start-up the guarded exports do no work and answer their
// failure forms; the unguarded ones still work.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "quorin_loader.h"

namespace {

// Makes start-up fail on a missing configuration directory, then calls the other exports through
// the same loaded table. The failure text of the first call is kept and compared with later
// answers, so that call has to come before the ones it affects. The checks cover the different
// answer forms: return code, status text, binary answer and invalid handle.
TEST(CInterfaceStartupFailureTest, GuardedExportsAnswerFailure) {
  QuorinApi api = LoadQuorin();
  const std::string missing =
      "quorin_conf_dir=/nonexistent/quorin-conf-" + std::to_string(getpid());
  const std::string failure = Take(api, api.QuorinInit(const_cast<char*>(missing.c_str())));
  ASSERT_NE(failure, "");
  // Remembered: the same text again, whatever the options.
  EXPECT_EQ(Take(api, api.QuorinInit(nullptr)), failure);
  EXPECT_EQ(Take(api, api.QuorinVersion()), "25.3.1\nZ202503-01-000\n32885\n2025-11-07 13:29:25\n");
  api.QuorinSetGoGc(10);

  char buf[64];
  std::memset(buf, '#', sizeof(buf));
  EXPECT_EQ(api.QuorinTransformSQL(11, 11, const_cast<char*>("select 1"), buf, 64, nullptr), -1);
  EXPECT_EQ(api.TransferSQL(11, 11, const_cast<char*>("select 1"), buf, 64, nullptr), -1);
  // Both refused calls must leave caller memory alone, so the fill byte is still there.
  EXPECT_EQ(buf[0], '#');
  // Pass-through of the cache needs no start-up.
  EXPECT_EQ(api.TransferSQL(11, 11, const_cast<char*>("/*skiptransform*/ x"), buf, 64, nullptr), 0);
  EXPECT_STREQ(buf, "/*skiptransform*/ x");

  const std::string text =
      Take(api, api.QuorinTransformPro(const_cast<char*>("11110       1x       0")));
  // The answer opens with a two-character length: a space and 8 announce the eight characters of
  // BVQ00007.
  EXPECT_EQ(text.substr(0, 10), " 8BVQ00007");
  const uint32_t req[2] = {250201, 4};
  void* bin = api.QuorinTransformInternel(const_cast<uint32_t*>(req));
  BinaryAnswer a = ParseBinaryAnswer(bin);
  EXPECT_EQ(a.state, "BVQ00007");
  EXPECT_EQ(a.message, failure);
  api.QuorinFree(bin);
  EXPECT_EQ(api.QuorinCreateSession(), QUORIN_INVALID_SESSION);
  EXPECT_EQ(Take(api, api.QuorinParamStr(const_cast<char*>("quorin.skip"), 0)), "");
  EXPECT_EQ(
      Take(api, api.QuorinTransform(const_cast<char*>("select 1"), const_cast<char*>("ORACLE"),
                                    const_cast<char*>("ORACLE"))),
      failure);
  // These two return nothing, so the test only shows that they come back after a failed start-up.
  api.QuorinSetParamStr(const_cast<char*>("quorin.skip"), const_cast<char*>("1"));
  api.QuorinFreeSession(1);
}

}  // namespace
