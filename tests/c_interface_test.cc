// The C interface as a host uses it: libquorin.so loaded with dlopen.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <fstream>
#include <string>

#include "quorin_loader.h"
#include "text_request.h"

namespace {

// Drives the loaded library through its exported functions inside one process. A global test
// environment loads the function table, records the version before start-up and the start-up
// result, and the tests then share that table and the library's settings. Start-up takes effect
// once, so the fallback file has to be in place before it. Settings changed by one test stay
// changed for later ones unless that test puts them back.
QuorinApi api;
std::string versionBeforeStartup;
std::string initResult;

// Each answer differs from its input, so a test can tell translation from pass-through: "select 7
// from dual" comes back as "select 7" only if the map was used. The third key contains its marker
// comment because the whole text is what the test sends.
const char* kFallback =
    "# fallback answers\n"
    "[{\"from\": \"select * from skiptransform_t\", \"to\": \"select 42 from t\"},\n"
    " {\"from\": \"select 7 from dual\", \"to\": \"select 7\"},\n"
    " {\"from\": \"/*noskiptransform*/ select 8\", \"to\": \"select 8\"}]\n";

// Prepares the state shared by the tests. GoogleTest calls SetUp once per run of the suite, before
// the first test, and the results are stored in globals so that a test can assert on them later.
// The version has to be taken before QuorinInit, or it would no longer show that the call works
// without start-up.
class Library : public ::testing::Environment {
 public:
  void SetUp() override {
    api = LoadQuorin();
    api.QuorinSetGoGc(50);  // needs no start-up
    api.QuorinSetGoMemLimit(1 << 30);
    versionBeforeStartup = Take(api, api.QuorinVersion());
    std::string dir = MakeConfDir("quorin-c-interface", {{"ORACLE2MYSQL.json", kFallback}});
    std::string options = "quorin_conf_dir=" + dir;
    initResult = Take(api, api.QuorinInit(options.data()));
  }
};
// Registration happens while globals are initialised, so the environment is known before the tests
// run. GoogleTest takes ownership of the object, so nothing here may delete it.
const auto* const env = ::testing::AddGlobalTestEnvironment(new Library);

TEST(CInterfaceTest, VersionAndStartup) {
  EXPECT_EQ(versionBeforeStartup, "25.3.1\nZ202503-01-000\n32885\n2025-11-07 13:29:25\n");
  EXPECT_EQ(initResult, "");
  // Start-up runs once: the remembered result, whatever the options.
  EXPECT_EQ(Take(api, api.QuorinInit(const_cast<char*>("quorin_conf_dir=/nonexistent"))), "");
  EXPECT_EQ(Take(api, api.QuorinInit(nullptr)), "");
}

TEST(CInterfaceTest, CallerBufferProtocol) {
  const char* sql = "select 1 x";  // 10 bytes; same dialect passes through
  ASSERT_EQ(std::strlen(sql), 10u);
  char buf[16];
  std::memset(buf, '#', sizeof(buf));
  // Ten bytes of text need an eleventh for the terminator. With a size of 10 the call returns the
  // needed size, 11, and writes nothing, so a host can retry with a larger buffer.
  EXPECT_EQ(api.QuorinTransformSQL(11, 11, const_cast<char*>(sql), buf, 10, nullptr), 11);
  EXPECT_EQ(std::string(buf, 16), std::string(16, '#'));
  // A negative size counts as too small and also gets the needed size.
  EXPECT_EQ(api.QuorinTransformSQL(11, 11, const_cast<char*>(sql), buf, -1, nullptr), 11);
  EXPECT_EQ(api.QuorinTransformSQL(11, 11, const_cast<char*>(sql), buf, 11, nullptr), 0);
  EXPECT_STREQ(buf, "select 1 x");
  // The eleven bytes written fill indexes 0 to 10, so index 11 must still hold the fill byte.
  EXPECT_EQ(buf[11], '#');
  std::memset(buf, '#', sizeof(buf));
  EXPECT_EQ(api.TransformSQL(11, 11, const_cast<char*>(sql), buf, 11,
                             const_cast<char*>("{\"ignored\":true}")),
            0);
  EXPECT_STREQ(buf, "select 1 x");
  // The fallback map answers ORACLE to MYSQL.
  EXPECT_EQ(
      api.QuorinTransformSQL(11, 5, const_cast<char*>("select 7 from dual"), buf, 16, nullptr), 0);
  EXPECT_STREQ(buf, "select 7");
}

TEST(CInterfaceTest, UnknownDialectCodes) {
  char buf[64];
  std::memset(buf, '#', sizeof(buf));
  // Each pair puts a code just outside the range on one side and a valid 11 on the other, so
  // source and target are checked separately. The first element spells out std::pair so that the
  // type of the list can be deduced.
  for (auto [s, t] : {std::pair{0, 11}, {25, 11}, {11, 0}, {11, 25}, {-1, 11}, {17, 11}}) {
    if (s == 17) continue;  // 17 is named; only codes outside 1..24 are refused here
    EXPECT_EQ(api.QuorinTransformSQL(s, t, const_cast<char*>("select 1"), buf, 64, nullptr), -1)
        << s << " " << t;
    EXPECT_EQ(api.TransferSQL(s, t, const_cast<char*>("select 1"), buf, 64, nullptr), -1);
  }
  EXPECT_EQ(buf[0], '#');
}

TEST(CInterfaceTest, BinaryRequests) {
  {
    // The request is the eight-byte header alone. A second word of 4 with nothing behind it gives
    // the message EOF.
    const uint32_t req[2] = {250201, 4};
    void* out = api.QuorinTransformInternel(const_cast<uint32_t*>(req));
    // The answer is parsed and checked before its pointer is released.
    BinaryAnswer a = ParseBinaryAnswer(out);
    EXPECT_EQ(a.state, "BVQ00005");
    EXPECT_EQ(a.message, "EOF");
    api.FreePointer(out);
  }
  // The array holds only eight bytes, so a library that believed these sizes would read far past
  // it. The second value is 1073741825, one more than 2 to the power 30.
  for (uint32_t bad : {0xffffffffu, (1u << 30) + 1}) {
    const uint32_t req[2] = {250201, bad};  // only the header may be read
    void* out = api.QuorinTransformInternel(const_cast<uint32_t*>(req));
    BinaryAnswer a = ParseBinaryAnswer(out);
    EXPECT_EQ(a.state, "BVQ00005");
    EXPECT_NE(a.message.find("输入参数错误"), std::string::npos) << a.message;
    api.QuorinFree(out);
  }
}

TEST(CInterfaceTest, TextRequests) {
  // The temporary request lives until the end of the full expression, so the pointer from data()
  // stays valid throughout the call.
  TextAnswer ok = ParseTextAnswer(
      Take(api, api.QuorinTransformPro(TextRequest(11, 11, "select 1 from dual").data())));
  EXPECT_EQ(ok.state, "00000");
  EXPECT_EQ(ok.targetSql, "select 1 from dual");
  TextAnswer twin =
      ParseTextAnswer(Take(api, api.TransformPro(TextRequest(11, 5, "select 7 from dual").data())));
  EXPECT_EQ(twin.state, "00000");
  EXPECT_EQ(twin.targetSql, "select 7");
  // The last text gives 9 as a length, but only the six characters of "select" follow.
  for (const char* bad : {"", "abc", "11110       9select"}) {
    TextAnswer a = ParseTextAnswer(Take(api, api.QuorinTransformPro(const_cast<char*>(bad))));
    EXPECT_EQ(a.state, "BVQ00005") << bad;
    // rfind with position 0 can match only at the start, which makes this a prefix check.
    EXPECT_EQ(a.message.rfind("输入参数错误 [", 0), 0u) << a.message;
  }
  EXPECT_EQ(Take(api, api.QuorinTransformPro(nullptr)).substr(0, 10), " 8BVQ00005");
  EXPECT_EQ(
      Take(api, api.QuorinTransform(const_cast<char*>("select 1 from dual"),
                                    const_cast<char*>("ORACLE"), const_cast<char*>("ORACLE"))),
      "select 1 from dual");
  EXPECT_EQ(Take(api, api.Transform(nullptr, nullptr, nullptr)), "");
}

TEST(CInterfaceTest, SessionsAndSettings) {
  EXPECT_EQ(Take(api, api.QuorinParamStr(const_cast<char*>("no.such.key"), 0)), "");
  uint64_t s = api.QuorinCreateSession();
  ASSERT_NE(s, QUORIN_INVALID_SESSION);
  // Passing 0 selects the global configuration in the calls below, so a session handle must never
  // be 0.
  ASSERT_NE(s, 0u);
  // The global value is read first, so later checks compare with what was really set and not with
  // an assumed default.
  const std::string before = Take(api, api.QuorinParamStr(const_cast<char*>("quorin.skip"), 0));
  api.QuorinSetSessionParamStr(const_cast<char*>("quorin.skip"), const_cast<char*>("1"), s);
  // The value was written as "1" but reads back in its normalised form, "true".
  EXPECT_EQ(Take(api, api.QuorinParamStr(const_cast<char*>("quorin.skip"), s)), "true");
  EXPECT_EQ(Take(api, api.QuorinParamStr(const_cast<char*>("quorin.skip"), 0)), before);
  api.QuorinFreeSession(QUORIN_INVALID_SESSION);  // refused, nothing changes
  EXPECT_EQ(Take(api, api.QuorinParamStr(const_cast<char*>("quorin.skip"), s)), "true");
  api.QuorinFreeSession(s);
  // A freed handle reads the global configuration.
  EXPECT_EQ(Take(api, api.QuorinParamStr(const_cast<char*>("quorin.skip"), s)), before);

  // A second free of a handle whose slot another session took is refused.
  const uint64_t next = api.QuorinCreateSession();
  // Even if the new session takes the freed slot, its handle must differ, or the old handle would
  // reach the new session.
  ASSERT_NE(next, s);
  api.QuorinSetSessionParamStr(const_cast<char*>("quorin.skip"), const_cast<char*>("1"), next);
  api.QuorinFreeSession(s);
  // A write through the stale handle must change neither the new session nor the global value. It
  // writes "0" so that a leak into the new session would show.
  api.QuorinSetSessionParamStr(const_cast<char*>("quorin.skip"), const_cast<char*>("0"), s);
  EXPECT_EQ(Take(api, api.QuorinParamStr(const_cast<char*>("quorin.skip"), next)), "true");
  EXPECT_EQ(Take(api, api.QuorinParamStr(const_cast<char*>("quorin.skip"), 0)), before);
  api.QuorinFreeSession(next);

  // Three ways of writing one setting use 9, 8 and 7 in turn, so each read proves that its own
  // write took effect.
  api.QuorinSetParamInt(const_cast<char*>("quorin.slowsql.length"), 9);
  EXPECT_EQ(Take(api, api.QuorinParamStr(const_cast<char*>("quorin.slowsql.length"), 0)), "9");
  api.SetParamStr(const_cast<char*>("quorin.slowsql.length"), const_cast<char*>("8"));
  EXPECT_EQ(Take(api, api.QuorinParamStr(const_cast<char*>("quorin.slowsql.length"), 0)), "8");
  api.QuorinSetGlobalStaticParameter(const_cast<char*>("{\"quorin.slowsql.length\": 7}"));
  EXPECT_EQ(Take(api, api.QuorinParamStr(const_cast<char*>("quorin.slowsql.length"), 0)), "7");
  api.SetGlobalStaticParameter(const_cast<char*>("not json"));  // logged, not reported
  api.QuorinSetRestoreFormat(12);
  api.SetRestoreFormat(0);
  char buf[32];
  EXPECT_EQ(api.QuorinTransformSQL(11, 11, const_cast<char*>("select 1 x"), buf, 32, nullptr), 0);
  EXPECT_STREQ(buf, "select 1 x");
}

TEST(CInterfaceTest, TransferSqlCacheAndMarkers) {
  char buf[64];
  // A table named like the marker is translated (here: by the fallback map).
  ASSERT_EQ(
      api.TransferSQL(11, 5, const_cast<char*>("select * from skiptransform_t"), buf, 64, nullptr),
      0);
  EXPECT_STREQ(buf, "select 42 from t");
  // Served again (now from the cache), also into a buffer of exactly the size.
  ASSERT_EQ(api.TransferSQL(11, 5, const_cast<char*>("select * from skiptransform_t"), buf, 17,
                            const_cast<char*>("{}")),
            0);
  EXPECT_STREQ(buf, "select 42 from t");
  // The result has 16 characters and needs 17 bytes. A size of 16 therefore returns 17 and leaves
  // the buffer alone, even for text that was already served.
  std::memset(buf, '#', sizeof(buf));
  EXPECT_EQ(
      api.TransferSQL(11, 5, const_cast<char*>("select * from skiptransform_t"), buf, 16, nullptr),
      17);
  EXPECT_EQ(buf[0], '#');
  // The marker in a comment passes the text through.
  ASSERT_EQ(
      api.TransferSQL(11, 5, const_cast<char*>("/*skiptransform*/ select 1"), buf, 64, nullptr), 0);
  EXPECT_STREQ(buf, "/*skiptransform*/ select 1");

  api.frontQuorinSetConfig("quorin.skip", "1");
  EXPECT_TRUE(*api.skip);
  // The same text is sent with the flag on and then off. The second answer is translated, so the
  // passed-through text was not kept as its translation.
  ASSERT_EQ(api.TransferSQL(11, 5, const_cast<char*>("select 7 from dual"), buf, 64, nullptr), 0);
  EXPECT_STREQ(buf, "select 7 from dual");
  // This marker overrides the flag and has the text translated while skipping is on.
  ASSERT_EQ(
      api.TransferSQL(11, 5, const_cast<char*>("/*noskiptransform*/ select 8"), buf, 64, nullptr),
      0);
  EXPECT_STREQ(buf, "select 8");
  // For this export "true" switches the flag off, unlike "1" above. Later calls depend on it being
  // off again.
  api.frontQuorinSetConfig("quorin.skip", "true");
  EXPECT_FALSE(*api.skip);
  ASSERT_EQ(api.TransferSQL(11, 5, const_cast<char*>("select 7 from dual"), buf, 64, nullptr), 0);
  EXPECT_STREQ(buf, "select 7");

  api.frontQuorinSetConfig("quorin.log.level", "debug");
  EXPECT_EQ(*api.logLevel, QUORIN_LOG_LEVEL_DEBUG);
  // An unknown level name leaves the previous level in place.
  api.frontQuorinSetConfig("quorin.log.level", "trace");
  EXPECT_EQ(*api.logLevel, QUORIN_LOG_LEVEL_DEBUG);
  api.frontQuorinSetConfig("quorin.log.level", "error");
  EXPECT_EQ(*api.logLevel, QUORIN_LOG_LEVEL_ERROR);
  api.frontQuorinSetConfig("quorin.log.enable", "0");
  EXPECT_FALSE(*api.logEnable);
  // Text other than "0" can switch logging on: "no" does so here.
  api.frontQuorinSetConfig("quorin.log.enable", "no");
  EXPECT_TRUE(*api.logEnable);
  api.frontQuorinSetConfig(nullptr, nullptr);
}

}  // namespace

namespace {

// Resident set size in bytes.
size_t Rss() {
  std::ifstream statm("/proc/self/statm");
  size_t pages = 0;
  size_t resident = 0;
  // The first two fields of statm are total and resident size, both counted in pages. With
  // 4096-byte pages, 1000 resident pages give 4096000 bytes.
  statm >> pages >> resident;
  return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

// Replaced settings snapshots and derived maps are freed: memory stays flat
// over many large writes of a list setting.
TEST(CInterfaceTest, LargeSettingWritesGiveMemoryBack) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "sanitizers keep freed memory in quarantine";
#endif
  std::string value;
  // Entries are 32 to 34 bytes long, so the loop stops after 198 tables with 6622 bytes.
  for (int t = 0; value.size() < 6600; ++t) {
    value += "table_" + std::to_string(t) + ":col_a,col_b,col_c,col_d;";
  }
  char key[] = "quorin.null.table.columns";
  for (int i = 0; i < 100; ++i) {  // warm-up: allocator pools reach their size
    std::string v = value + std::to_string(i);
    api.QuorinSetParamStr(key, v.data());
  }
  // The library may load its symbol tables on another thread meanwhile: a
  // round that grows by less than the bound shows the writes keep nothing,
  // while a leak grows every round.
  std::string rounds;
  bool flat = false;
  for (int round = 0; round < 4 && !flat; ++round) {
    const size_t before = Rss();
    for (int i = 0; i < 5000; ++i) {
      // The changing suffix makes each value differ from the one before, so every write replaces
      // the setting with new text.
      std::string v = value + std::to_string(i);
      api.QuorinSetParamStr(key, v.data());
    }
    const size_t after = Rss();
    // The bound is 4 MiB. If each of the 5000 writes kept just one copy of about 6.6 kB, a round
    // would grow by some 33 MB. The bound is added to the earlier figure because subtracting
    // unsigned sizes would wrap around when memory shrinks.
    flat = after < before + (4u << 20);
    rounds += " " + std::to_string(before) + "->" + std::to_string(after);
  }
  EXPECT_TRUE(flat) << "RSS each round:" << rounds;
  // The setting outlives this test, so the last large list is replaced.
  api.QuorinSetParamStr(key, const_cast<char*>(""));
}

}  // namespace
