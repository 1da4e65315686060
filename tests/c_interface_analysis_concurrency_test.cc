// The analyses and the function-name registry from many host threads.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "analysis_api.h"
#include "quorin_environment.h"
#include "quorin_loader.h"
#include "text_request.h"

namespace {

QuorinApi api;

const auto* const env = ::testing::AddGlobalTestEnvironment(
    new QuorinLibrary(api, "quorin-c-interface-analysis-concurrency"));

TEST(NameSets, ConcurrentCallersGetDistinctHandles) {
  constexpr int kThreads = 8, kEach = 1200;  // beyond 8192 registrations in all
  std::vector<std::vector<int32_t>> got(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      char f[] = "f", g[] = "g";
      char* names[] = {f, g};
      for (int i = 0; i < kEach; ++i) {
        QuorinStringList list{names, 1 + (i + t) % 2, 2};
        got[t].push_back(api.QuorinCreateUserDefinedFunctionNameSetMap(list));
      }
    });
  }
  for (auto& th : threads) th.join();
  std::set<int32_t> all;
  for (const auto& v : got) {
    EXPECT_TRUE(std::is_sorted(v.begin(), v.end()));
    all.insert(v.begin(), v.end());
  }
  EXPECT_EQ(all.size(), size_t{kThreads * kEach});
  EXPECT_EQ(*all.begin(), 1);
  EXPECT_EQ(*all.rbegin(), kThreads * kEach);
}

TEST(Analyses, ManyThreadsGetTheSameAnswers) {
  const std::string typeReq = TextRequest(11, 8, "select bitand(1,2) from t join u on t.a = u.a");
  char sql[] = "update t set a = 2 where a = 1";
  auto once = [&] {
    std::string r = Take(api, api.QuorinIdentifySQLType(const_cast<char*>(typeReq.c_str())));
    r += Take(api, api.QuorinGetTableName(const_cast<char*>(typeReq.c_str())));
    r += Take(api, api.QuorinCheckCompatibleScanSql(const_cast<char*>(typeReq.c_str())));
    r += Take(api, api.QuorinVeskParse(sql, nullptr));
    return r;
  };
  const std::string want = once();
  std::vector<std::thread> threads;
  std::vector<int> bad(6, 0);
  for (int t = 0; t < 6; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 50; ++i) bad[t] += once() != want;
    });
  }
  for (auto& th : threads) th.join();
  for (int b : bad) EXPECT_EQ(b, 0);
}

}  // namespace
