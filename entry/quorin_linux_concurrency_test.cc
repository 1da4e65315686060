// Hits, misses and evictions of one cache from many threads.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "common/config/generation.h"
#include "entry/quorin_linux.h"

namespace quorin::entry {
namespace {

int Reverse(int, int, const char* sql, char* out, int outLen, const char*, bool* dontCache) {
  std::string s(sql);
  if (dontCache) *dontCache = false;
  std::string r(s.rbegin(), s.rend());
  // Too small a buffer is answered with the size needed, terminator included, and is left
  // unwritten.
  if (outLen < static_cast<int>(r.size() + 1)) return static_cast<int>(r.size() + 1);
  std::memcpy(out, r.c_str(), r.size() + 1);
  return 0;
}

TEST(CacheConcurrencyTest, ManyThreadsSeeOnlyTheirOwnAnswers) {
  CacheSettings s;
  s.partitions = 4;
  s.buckets = 16;
  s.maxSize = 4000;  // small: evictions run all the time
  s.lruMoveThreshold = 3;
  TransformCacheSet cache(s, Reverse);
  std::vector<std::thread> threads;
  std::atomic<int> wrong{0};
  for (int t = 0; t < 16; ++t) {
    threads.emplace_back([&, t] {
      char buf[128];
      for (int i = 0; i < 3000; ++i) {
        // 7 and 97 share no factor, so each thread walks through all 97 statements: thread 0 asks
        // for 0, 7, 14, thread 1 for 1, 8, 15. The threads thus meet on the same keys at different
        // times.
        std::string sql = "select " + std::to_string((i * 7 + t) % 97) + " from t";
        if (i % 500 == 0 && t == 0) common::config::BumpSettingsGeneration();
        // Every tenth call offers 5 bytes. The shortest statement, "select 0 from t", needs 16, so
        // the answer must be the size, on a hit as on a miss.
        int len = (i % 10 == 0) ? 5 : static_cast<int>(sizeof(buf));
        int rc = cache.Transfer(11, 11, sql.c_str(), buf, len, "", false);
        if (len == 5) {
          if (rc != static_cast<int>(sql.size() + 1)) wrong++;
          continue;
        }
        if (rc != 0 || std::string(buf) != std::string(sql.rbegin(), sql.rend())) wrong++;
      }
    });
  }
  for (auto& th : threads) th.join();
  EXPECT_EQ(wrong, 0);
  EXPECT_LE(cache.CurrentSize(), 4u * 4000u);
}

}  // namespace
}  // namespace quorin::entry
