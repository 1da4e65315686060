/*
 * Checks the cache's settings, key hash, marker search and TransformCacheSet from a single thread.
 * Each cache test builds its own set around FakeTranslate, whose run counter tells a hit from a
 * miss: an answer that leaves it unchanged was cached or passed through. The counter is shared by
 * all tests, so a test that reads it sets it to zero first. Settings are read from a map handed to
 * FromEnv, not from the real environment.
 */
#include "entry/quorin_linux.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cctype>
#include <cstring>
#include <map>
#include <string>

#include "common/config/generation.h"

namespace quorin::entry {
namespace {

std::atomic<int> translations{0};

// Upper-cases the SQL; "fail..." fails, "nocache..." asks not to be cached.
int FakeTranslate(int, int, const char* sql, char* out, int outLen, const char*, bool* dontCache) {
  // Counted ahead of every return, so failed, too short and uncached runs count too.
  translations.fetch_add(1);
  std::string s(sql);
  if (s.starts_with("fail")) return -1;
  if (dontCache) *dontCache = s.starts_with("nocache");
  // The cast to unsigned char is needed because toupper is undefined for negative values other
  // than EOF.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (outLen < static_cast<int>(s.size() + 1)) return static_cast<int>(s.size() + 1);
  std::memcpy(out, s.c_str(), s.size() + 1);
  return 0;
}

// CacheSettingsFromEnv takes a plain function pointer, which can't carry a map, so FakeGetenv
// finds it here. Set only while FromEnv runs.
std::map<std::string, std::string>* fakeEnv = nullptr;
const char* FakeGetenv(const char* name) {
  auto it = fakeEnv->find(name);
  return it == fakeEnv->end() ? nullptr : it->second.c_str();
}

CacheSettings FromEnv(std::map<std::string, std::string> env) {
  fakeEnv = &env;
  CacheSettings s = CacheSettingsFromEnv(FakeGetenv);
  fakeEnv = nullptr;
  return s;
}

TEST(CacheSettingsTest, SizesFromEnvironment) {
  // Values outside 1..2147483647 or not wholly numeric fall back to 1024. The others round up, 12
  // to 16 and 3 to 4, and 3000000 would round to 4194304 but stops at kMaxBuckets.
  struct Case {
    const char* value;
    int64_t buckets;
  } cases[] = {{"1000", 1024}, {"0", 1024},    {"-5", 1024},         {"abc", 1024},
               {"10x", 1024},  {"", 1024},     {" 12", 16},          {"+3", 4},
               {"1", 1},       {"1024", 1024}, {"3000000", 1048576}, {"99999999999", 1024}};
  for (const Case& c : cases) {
    EXPECT_EQ(FromEnv({{"quorin_cache_buckets", c.value}}).buckets, c.buckets) << c.value;
  }
  EXPECT_EQ(FromEnv({{"quorin_cache_partition_count", "200"}}).partitions, 256);
  // 5000 would round up to 8192; kMaxPartitions holds it at 1024.
  EXPECT_EQ(FromEnv({{"quorin_cache_partition_count", "5000"}}).partitions, 1024);
  CacheSettings d = FromEnv({});
  EXPECT_TRUE(d.enabled);
  EXPECT_EQ(d.buckets, 1024);
  EXPECT_EQ(d.partitions, 128);
  EXPECT_EQ(d.maxSize, 31457280);
  EXPECT_EQ(d.lruMoveThreshold, 10000);
  // The value is compared with its case, so "FALSE" leaves the cache on.
  EXPECT_TRUE(FromEnv({{"quorin_cache_enable", "FALSE"}}).enabled);
  EXPECT_FALSE(FromEnv({{"quorin_cache_enable", "false"}}).enabled);
}

TEST(CacheSettingsTest, NextPowerOfTwo) {
  std::pair<int64_t, int64_t> cases[] = {{-3, 1},
                                         {0, 1},
                                         {1, 1},
                                         {2, 2},
                                         {3, 4},
                                         {1000, 1024},
                                         {1024, 1024},
                                         {1025, 2048},
                                         {(1 << 30) - 1, 1 << 30},
                                         {int64_t{1} << 31, 1 << 30}};
  for (auto [n, want] : cases) EXPECT_EQ(quorin_transform_cache_next_power_of_two(n), want) << n;
}

TEST(CacheHashTest, PublishedVectors) {
  EXPECT_EQ(quorin_MurmurHash3_x86_32("", 0, 0), 0u);
  EXPECT_EQ(quorin_MurmurHash3_x86_32("", 0, 1), 0x514E28B7u);
  EXPECT_EQ(quorin_MurmurHash3_x86_32("", 0, 0xffffffff), 0x81F16F39u);
  // The lengths cover the block and tail paths: 4 bytes are one block, 13 are three blocks and one
  // byte over, 3 are a tail alone.
  EXPECT_EQ(quorin_MurmurHash3_x86_32("test", 4, 0), 0xba6bd213u);
  EXPECT_EQ(quorin_MurmurHash3_x86_32("Hello, world!", 13, 1234), 0xfaf6cdb3u);
  EXPECT_EQ(quorin_MurmurHash3_x86_32("\x21\x43\x65", 3, 0), 0x7e4a8634u);
}

TEST(CacheMarkerTest, OnlyInsideComments) {
  // An unclosed block comment still counts, a comment opener inside a string literal doesn't, and
  // the search must stop where the comment closes.
  struct Case {
    const char* text;
    bool found;
  } cases[] = {
      {"/*skiptransform*/ select 1", true},     {"select /* skiptransform */ 1", true},
      {"-- skiptransform\nselect 1", true},     {"/*skiptransform", true},
      {"select * from skiptransform_t", false}, {"select 'skiptransform' from t", false},
      {"select '/*skiptransform*/' x", false},  {"/* a */ skiptransform", false},
      {"/*skipTransform*/ select 1", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MarkerInComment(c.text, "skiptransform"), c.found) << c.text;
}

class CacheTest : public ::testing::Test {
 protected:
  CacheSettings Small() {
    CacheSettings s;
    // With one partition all entries share one budget and one recency list, which the eviction
    // test counts on.
    s.partitions = 1;
    s.buckets = 8;
    return s;
  }
  int Call(TransformCacheSet& c, const char* sql, int target = 11, bool skip = false,
           const char* json = "") {
    return c.Transfer(11, target, sql, buf, sizeof(buf), json, skip);
  }
  // Has to hold the longest answer asked for, 32767 characters and a terminator.
  char buf[64 * 1024];
};

TEST_F(CacheTest, HitServesCopyWithoutTranslating) {
  TransformCacheSet c(Small(), FakeTranslate);
  translations = 0;
  ASSERT_EQ(Call(c, "select 1 from dual"), 0);
  EXPECT_STREQ(buf, "SELECT 1 FROM DUAL");
  EXPECT_TRUE(c.Contains("(11_11)select 1 from dual"));
  // Cleared so that the next check can't pass on text left by the first call.
  std::memset(buf, 0, sizeof(buf));
  // The json differs from the first call and it is still a hit: json is not part of the key.
  ASSERT_EQ(Call(c, "select 1 from dual", 11, false, "{\"x\":1}"), 0);
  EXPECT_STREQ(buf, "SELECT 1 FROM DUAL");
  EXPECT_EQ(translations, 1);
  ASSERT_EQ(Call(c, "select 1 from dual", 3), 0);  // another target is another key
  EXPECT_EQ(translations, 2);
  EXPECT_EQ(c.EntryCount(), 2u);
  // key + translation + 66
  EXPECT_EQ(c.CurrentSize(), 2 * (18 + 18 + 66) + 7 + 6);
}

TEST_F(CacheTest, SmallBufferOnHitCopiesNothing) {
  TransformCacheSet c(Small(), FakeTranslate);
  ASSERT_EQ(Call(c, "abc"), 0);
  char small[4] = {'x', 'x', 'x', 'x'};
  EXPECT_EQ(c.Transfer(11, 11, "abc", small, 3, "", false), 4);
  EXPECT_EQ(std::string(small, 4), "xxxx");
  // A negative length counts as too small and must not turn into a huge unsigned size.
  EXPECT_EQ(c.Transfer(11, 11, "abc", small, -1, "", false), 4);
  EXPECT_EQ(c.Transfer(11, 11, "abc", small, 4, "", false), 0);
  EXPECT_STREQ(small, "ABC");
  EXPECT_EQ(c.EntryCount(), 1u);
}

TEST_F(CacheTest, FailuresSmallBuffersAndDontCacheAreNotStored) {
  TransformCacheSet c(Small(), FakeTranslate);
  translations = 0;
  EXPECT_EQ(Call(c, "fail here"), -1);
  EXPECT_EQ(Call(c, "fail here"), -1);
  EXPECT_EQ(translations, 2);
  char small[2];
  EXPECT_EQ(c.Transfer(11, 11, "abc", small, 2, "", false), 4);
  EXPECT_EQ(Call(c, "nocache select"), 0);
  EXPECT_EQ(Call(c, "nocache select"), 0);
  // Two failures, one short buffer and two uncached answers: 2 + 1 + 2, so no repeat was served
  // from the cache.
  EXPECT_EQ(translations, 5);
  EXPECT_EQ(c.EntryCount(), 0u);
}

TEST_F(CacheTest, SkipMarkersAndFlag) {
  TransformCacheSet c(Small(), FakeTranslate);
  translations = 0;
  ASSERT_EQ(Call(c, "/*skiptransform*/ select 1"), 0);
  EXPECT_STREQ(buf, "/*skiptransform*/ select 1");
  char small[8];
  // Passing through keeps the size contract: 26 characters and a terminator.
  EXPECT_EQ(c.Transfer(11, 11, "/*skiptransform*/ select 1", small, 8, "", false), 27);
  ASSERT_EQ(Call(c, "select 1", 11, true), 0);
  EXPECT_STREQ(buf, "select 1");
  EXPECT_EQ(translations, 0);
  EXPECT_EQ(c.EntryCount(), 0u);

  // "noskiptransform" contains "skiptransform", so the longer marker has to win over the shorter
  // one as well as over the flag.
  ASSERT_EQ(Call(c, "/*noskiptransform*/ select 1", 11, true), 0);
  EXPECT_STREQ(buf, "/*NOSKIPTRANSFORM*/ SELECT 1");
  EXPECT_TRUE(c.Contains("(11_11)/*noskiptransform*/ select 1"));
  // A table name is not a marker; a marker after byte 32 is not seen.
  ASSERT_EQ(Call(c, "select * from skiptransform_t"), 0);
  EXPECT_STREQ(buf, "SELECT * FROM SKIPTRANSFORM_T");
  ASSERT_EQ(Call(c, "select aaaaaaaaaaaaaaaaaaaaaaaaaa /*skiptransform*/ 1"), 0);
  EXPECT_STREQ(buf, "SELECT AAAAAAAAAAAAAAAAAAAAAAAAAA /*SKIPTRANSFORM*/ 1");
  EXPECT_EQ(translations, 3);
}

TEST_F(CacheTest, SettingChangeRetiresEntries) {
  TransformCacheSet c(Small(), FakeTranslate);
  translations = 0;
  ASSERT_EQ(Call(c, "select 2"), 0);
  ASSERT_EQ(Call(c, "select 2"), 0);
  EXPECT_EQ(translations, 1);
  // The entry carries the older generation, so lookups pass it over and the next call translates
  // again.
  common::config::BumpSettingsGeneration();
  EXPECT_FALSE(c.Contains("(11_11)select 2"));
  ASSERT_EQ(Call(c, "select 2"), 0);
  EXPECT_EQ(translations, 2);
}

TEST_F(CacheTest, EvictsLeastRecentlyMovedFirst) {
  CacheSettings s = Small();
  // Room for two entries of 373 bytes, 746, but not for three.
  s.maxSize = 1000;
  s.lruMoveThreshold = 1;
  TransformCacheSet c(s, FakeTranslate);
  const std::string a = "a" + std::string(149, 'x');  // charged 7 + 150 + 150 + 66 = 373
  const std::string b = "b" + std::string(149, 'x');
  const std::string d = "d" + std::string(149, 'x');
  const std::string e = "e" + std::string(149, 'x');
  ASSERT_EQ(Call(c, a.c_str()), 0);
  ASSERT_EQ(Call(c, b.c_str()), 0);
  ASSERT_EQ(Call(c, d.c_str()), 0);  // 1119 > 1000: a goes
  EXPECT_FALSE(c.Contains("(11_11)" + a));
  EXPECT_TRUE(c.Contains("(11_11)" + b));
  EXPECT_TRUE(c.Contains("(11_11)" + d));
  EXPECT_EQ(c.CurrentSize(), 746u);
  // Two hits bring b's counter above 1: b moves to the head, d is now the tail.
  ASSERT_EQ(Call(c, b.c_str()), 0);
  ASSERT_EQ(Call(c, b.c_str()), 0);
  // The third entry again makes 1119, and this time the tail is d, though b is older.
  ASSERT_EQ(Call(c, e.c_str()), 0);
  EXPECT_TRUE(c.Contains("(11_11)" + b));
  EXPECT_FALSE(c.Contains("(11_11)" + d));
  EXPECT_TRUE(c.Contains("(11_11)" + e));
  // An entry larger than the budget is answered and dropped at once.
  const std::string big(600, 'q');
  // Charged 7 + 600 + 600 + 66 = 1273, more than the whole budget.
  ASSERT_EQ(Call(c, big.c_str()), 0);
  EXPECT_EQ(std::string(buf), std::string(600, 'Q'));
  EXPECT_FALSE(c.Contains("(11_11)" + big));
  EXPECT_LE(c.CurrentSize(), 1000u);
}

TEST_F(CacheTest, LongKeyIsTranslatedButNotCached) {
  TransformCacheSet c(Small(), FakeTranslate);
  translations = 0;
  // The statement alone fills the limit; the prefix "(11_11)" makes the key 32774 long.
  const std::string longSql(max_hash_key_len, 's');
  ASSERT_EQ(Call(c, longSql.c_str()), 0);
  ASSERT_EQ(Call(c, longSql.c_str()), 0);
  EXPECT_EQ(translations, 2);
  EXPECT_EQ(c.EntryCount(), 0u);
  EXPECT_EQ(std::string(buf), std::string(max_hash_key_len, 'S'));
}

TEST_F(CacheTest, DisabledCacheTranslatesEverything) {
  CacheSettings s = Small();
  s.enabled = false;
  TransformCacheSet c(s, FakeTranslate);
  translations = 0;
  // With the cache off the marker is not looked at either, so the statement is translated.
  ASSERT_EQ(Call(c, "/*skiptransform*/ select 1"), 0);
  EXPECT_STREQ(buf, "/*SKIPTRANSFORM*/ SELECT 1");
  ASSERT_EQ(Call(c, "/*skiptransform*/ select 1"), 0);
  EXPECT_EQ(translations, 2);
  EXPECT_FALSE(c.enabled());
}

}  // namespace
}  // namespace quorin::entry
