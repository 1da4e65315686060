// First calls of start-up from many threads at once: the sequence runs once
// and every caller sees its one result.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <barrier>
#include <thread>
#include <vector>

#include "common/config/global_config.h"
#include "common/session.h"
#include "entry/trans/init.h"
#include "entry/trans/init_test_util.h"

namespace quorin::entry::trans {
namespace {

using testutil::StderrCapture;
using testutil::TempDir;

constexpr int kThreads = 16;

// Runs body on kThreads threads released together.
template <class F>
void together(F body) {
  // Sized to the thread count, so no body runs until the last thread exists; otherwise an early
  // thread could finish start-up before the others had begun.
  std::barrier start(kThreads);
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; i++) {
    threads.emplace_back([&, i] {
      start.arrive_and_wait();
      body(i);
    });
  }
  // The threads hold references to the barrier and to body, so they must end before this returns.
  for (auto& t : threads) t.join();
}

TEST(InitConcurrency, FailedStartUpRunsOnceAndIsSharedByAll) {
  TempDir dir;
  Startup startup;
  // Each thread writes only its own element, so no lock is needed; the joins make the results
  // readable here.
  std::vector<quorin::Error> seen(kThreads);
  StderrCapture err;
  together([&](int i) {
    seen[i] = startup.Run(i % 2 ? "quorin_conf_dir=" + dir.path()
                                : "quorin_conf_dir=" + dir.path() + "/other");
  });
  std::string text = err.Take();
  // Without this, a run in which no call failed would pass the comparison below, as empty errors
  // are equal too.
  ASSERT_TRUE(seen[0]);
  for (const quorin::Error& e : seen) EXPECT_EQ(e, seen[0]);  // one failure object: one run
  const std::string line = "Dravik初始化失败，应用无法启动:";
  size_t first = text.find(line);
  ASSERT_NE(first, std::string::npos);
  // Searching from one past the first match finds a second report, if there is one.
  EXPECT_EQ(text.find(line, first + 1), std::string::npos) << text;
}

TEST(InitConcurrency, ProcessStartUpOnceForAllExports) {
  TempDir dir;
  dir.write("quorin.conf", "quorin.log.path=" + dir.path() + "/log\nquorin.skip=1\n");
  dir.write("oracle2mysql.json", R"([{"from":"a","to":"b"}])");
  // Set before any thread starts, since setenv must not race with getenv; EnsureStarted is handed
  // no directory.
  ASSERT_EQ(::setenv("quorin_conf_dir", dir.path().c_str(), 1), 0);
  std::vector<const void*> tables(kThreads), configs(kThreads);
  std::vector<std::string> results(kThreads);
  std::atomic<int> hits{0};
  together([&](int i) {
    // QuorinInit's entry and the guard of the other exports, mixed.
    if (i % 3 == 0) {
      results[i] = InitWithNoPanic("quorin_conf_dir=" + dir.path());
    } else {
      Status st = EnsureStarted();
      results[i] = st.ok() ? "" : st.error().Text();
    }
    tables[i] = common::SM();
    configs[i] = &common::config::GlobalConfig();
    // Looked up as soon as this thread's own call returns, so a caller let through before the
    // mappings are loaded lowers the count.
    if (LookupGuarantCache("ORACLE", "MYSQL", "a") == "b") hits++;
  });
  for (int i = 0; i < kThreads; i++) {
    EXPECT_EQ(results[i], "") << i;
    EXPECT_NE(tables[i], nullptr);
    EXPECT_EQ(tables[i], tables[0]);
    EXPECT_EQ(configs[i], configs[0]);
  }
  EXPECT_EQ(hits.load(), kThreads);
  EXPECT_TRUE(IsInit());
  EXPECT_EQ(ConfPath(), dir.path());
  EXPECT_TRUE(common::config::GlobalConfig().Skip());
}

}  // namespace
}  // namespace quorin::entry::trans
