// Every export from 16 host threads at once, every result freed (also run
// under AddressSanitizer and ThreadSanitizer).
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <latch>
#include <string>
#include <thread>
#include <vector>

#include "quorin_loader.h"

namespace {

// Rounds of every export per thread (every setter runs each 50th, the log
// level flips each 100th) and the requests each translator makes at least;
// the sanitizer builds, many times slower, run fewer.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr int kRounds = 100;
constexpr int kRequests = 500;
#else
// The setter block runs when i is 0, 50, 100 and 150, so a count of 50 or less would set the log
// level to "error" only and never flip it to "info".
constexpr int kRounds = 200;
constexpr int kRequests = 2000;
#endif

TEST(CInterfaceConcurrencyTest, EveryExportFromSixteenThreads) {
  QuorinApi api = LoadQuorin();
  // The one rule holds the input and the expected answer of the TransferSQL call from 11 to 5
  // below, so the two texts have to change together.
  const std::string dir = MakeConfDir(
      "quorin-c-concurrency",
      {{"ORACLE2MYSQL.json", "[{\"from\": \"select 7 from dual\", \"to\": \"select 7\"}]"}});
  const std::string options = "quorin_conf_dir=" + dir;
  // Workers count mismatches here instead of asserting, and the sum is checked once after the
  // joins.
  std::atomic<int> wrong{0};
  std::atomic<bool> go{false};
  std::vector<std::thread> threads;
  for (int t = 0; t < 16; ++t) {
    // t is captured by value because the loop changes it. The rest is captured by reference and
    // outlives the threads, which are joined before the test returns.
    threads.emplace_back([&, t] {
      while (!go.load()) std::this_thread::yield();
      // Start-up from several threads at once: one runs it, all see "".
      if (Take(api,
               t % 2 ? api.QuorinInit(const_cast<char*>(options.c_str())) : api.QuorinVersion()) !=
          (t % 2 ? ""
                 : std::string("25.3.1\nZ202503-01-000\n"
                               "32885\n2025-11-07 13:29:25\n")))
        wrong++;
      // Even threads asked for the version first, so they initialise here. Each thread has thus
      // made its own QuorinInit call before its rounds begin.
      if (t % 2 == 0 && Take(api, api.QuorinInit(const_cast<char*>(options.c_str()))) != "")
        wrong++;
      char buf[128];
      for (int i = 0; i < kRounds; ++i) {
        // Threads whose numbers differ by 4 send the same text in the same round: in round 14,
        // threads 1 and 5 both send "select 1 from t1".
        std::string sql = "select " + std::to_string(i % 13) + " from t" + std::to_string(t % 4);
        if (api.QuorinTransformSQL(11, 11, sql.data(), buf, sizeof(buf), nullptr) != 0 ||
            sql != buf)
          wrong++;
        // With room for only 4 bytes the call has to return the size needed, terminator included:
        // "select 3 from t1" has 16 characters, so 17 is expected.
        if (api.TransformSQL(11, 11, sql.data(), buf, 4, nullptr) !=
            static_cast<int>(sql.size() + 1))
          wrong++;
        if (api.TransferSQL(11, 11, sql.data(), buf, sizeof(buf), nullptr) != 0 || sql != buf)
          wrong++;
        if (api.TransferSQL(11, 5, const_cast<char*>("select 7 from dual"), buf, sizeof(buf),
                            nullptr) != 0 ||
            std::strcmp(buf, "select 7") != 0)
          wrong++;
        if (Take(api, api.QuorinTransform(sql.data(), const_cast<char*>("ORACLE"),
                                          const_cast<char*>("ORACLE"))) != sql)
          wrong++;
        // The answers from here to the session calls are not compared; they are only handed back
        // to the library while other threads do the same.
        api.QuorinFree(
            api.Transform(sql.data(), const_cast<char*>("ORACLE"), const_cast<char*>("BAD")));
        api.QuorinFree(api.QuorinTransformPro(const_cast<char*>("1111")));
        api.FreePointer(api.TransformPro(const_cast<char*>("11110       8select+1       0")));
        const uint32_t bin[2] = {250201, 4};
        api.QuorinFree(api.QuorinTransformInternel(const_cast<uint32_t*>(bin)));
        // Each round has its own session, so the "3" set below must read back whatever the other
        // threads do with theirs.
        uint64_t s = api.QuorinCreateSession();
        if (s == QUORIN_INVALID_SESSION) wrong++;
        api.QuorinSetSessionParamStr(const_cast<char*>("quorin.slowsql.length"),
                                     const_cast<char*>("3"), s);
        if (Take(api, api.QuorinParamStr(const_cast<char*>("quorin.slowsql.length"), s)) != "3")
          wrong++;
        api.QuorinFreeSession(s);
        api.QuorinFreeSession(QUORIN_INVALID_SESSION);
        api.QuorinFree(api.QuorinParamStr(const_cast<char*>("quorin.log.maxSize"), 0));
        // The calls in this block change settings outside any session. Except for the log level,
        // each repeats the same value, so the order in which threads get here doesn't change the
        // outcome.
        if (i % 50 == 0) {
          api.QuorinSetParamInt(const_cast<char*>("quorin.slowsql.duration"), 100);
          api.SetParamInt(const_cast<char*>("quorin.slowsql.duration"), 100);
          api.QuorinSetParamStr(const_cast<char*>("quorin.slowsql.duration"),
                                const_cast<char*>("100"));
          api.SetParamStr(const_cast<char*>("quorin.slowsql.duration"), const_cast<char*>("100"));
          api.QuorinSetParamBool(const_cast<char*>("quorin.transform.clob.union"), 0);
          api.SetParamBool(const_cast<char*>("quorin.transform.clob.union"), 0);
          api.QuorinSetGlobalStaticParameter(
              const_cast<char*>("{\"quorin.slowsql.duration\": 100}"));
          api.SetGlobalStaticParameter(const_cast<char*>("{}"));
          api.QuorinSetRestoreFormat(0);
          api.SetRestoreFormat(0);
          api.QuorinSetGoGc(100);
          api.SetGoGc(100);
          api.QuorinSetGoMemLimit(1 << 30);
          api.SetGoMemLimit(1 << 30);
          api.frontQuorinSetConfig("quorin.log.level", i % 100 ? "info" : "error");
          api.frontQuorinSetConfig("quorin.log.enable", "1");
          api.frontQuorinSetConfig("quorin.skip", "0");
        }
      }
    });
  }
  // Released only once all sixteen threads exist; otherwise the first could finish start-up before
  // the last was created.
  go = true;
  for (auto& th : threads) th.join();
  EXPECT_EQ(wrong, 0);
}

// Returns void because ASSERT_EQ leaves the function without a value.
void StartUp(QuorinApi& api) {
  const std::string dir = MakeConfDir("quorin-c-sessions", {});
  std::string options = "quorin_conf_dir=" + dir;
  ASSERT_EQ(Take(api, api.QuorinInit(options.data())), "");
}

// One session from two threads: one writes texts of alternating length, the
// other reads them (was a use-after-free).
TEST(CInterfaceConcurrencyTest, OneSessionFromTwoThreads) {
  QuorinApi api = LoadQuorin();
  StartUp(api);
  const uint64_t s = api.QuorinCreateSession();
  ASSERT_NE(s, QUORIN_INVALID_SESSION);
  const std::string shortText = "a";
  const std::string longText(500, 'b');
  char key[] = "quorin.schema";
  // Set before the writer exists, so that even a read ahead of its first write finds one of the
  // two accepted texts.
  api.QuorinSetSessionParamStr(key, const_cast<char*>(shortText.c_str()), s);
  std::latch both(2);
  std::atomic<bool> readerDone{false};
  std::atomic<int> wrong{0};
  // The writer starts before the reader's first read and writes until its
  // last one, so every read overlaps writes.
  std::thread writer([&] {
    both.arrive_and_wait();
    // Goes on until the reader is done and at least 2000 writes are made: if the reader ends at
    // write 300, the writer still continues to 2000.
    for (int i = 0; !readerDone.load() || i < 2000; ++i) {
      // A new string each turn, destroyed before the next write, so a reader left with its address
      // would not reliably match either text.
      std::string v = i % 2 ? longText : shortText;
      api.QuorinSetSessionParamStr(key, v.data(), s);
    }
  });
  both.arrive_and_wait();
  for (int i = 0; i < 20000; ++i) {
    std::string v = Take(api, api.QuorinParamStr(key, s));
    if (v != shortText && v != longText) wrong++;
  }
  // Has to come before the join, since the writer's loop cannot end without it.
  readerDone.store(true);
  writer.join();
  EXPECT_EQ(wrong, 0);
  // Handle 0 reads outside the session and must still give the value that none of the session's
  // writes touched.
  EXPECT_EQ(Take(api, api.QuorinParamStr(const_cast<char*>("quorin.schema"), 0)), "quorin");
  api.QuorinFreeSession(s);
}

// Writes through handles the host never made reach no request: requests
// without a session are not in the session table.
TEST(CInterfaceConcurrencyTest, NoRequestIsReachableThroughAHandle) {
  QuorinApi api = LoadQuorin();
  StartUp(api);
  // Four translators and the test's own thread, so requests and handle writes start together.
  std::latch start(5);
  std::atomic<bool> stop{false};
  std::atomic<int> wrong{0};
  std::vector<std::thread> translators;
  for (int t = 0; t < 4; ++t) {
    translators.emplace_back([&, t] {
      char buf[128];
      start.arrive_and_wait();
      for (int i = 0; !stop.load() || i < kRequests; ++i) {
        // Adding t gives the threads different texts at the same i, so an answer mixed up between
        // them would show as a mismatch.
        std::string sql = "select " + std::to_string(i + t) + " from dual";
        if (api.QuorinTransformSQL(11, 11, sql.data(), buf, sizeof(buf), nullptr) != 0 ||
            sql != buf)
          wrong++;
      }
    });
  }
  start.arrive_and_wait();
  for (int round = 0; round < 50; ++round) {
    // Starts at 1 because handle 0 is the one read at the end. The 50 rounds make 3200 writes in
    // all.
    for (uint64_t h = 1; h <= 64; ++h) {
      api.QuorinSetSessionParamStr(const_cast<char*>("quorin.splitsql.transform.multisql"),
                                   const_cast<char*>("1"), h);
    }
  }
  stop.store(true);
  for (auto& th : translators) th.join();
  EXPECT_EQ(wrong, 0);
  // The value outside any session must still be "false" after all those writes of "1".
  EXPECT_EQ(
      Take(api, api.QuorinParamStr(const_cast<char*>("quorin.splitsql.transform.multisql"), 0)),
      "false");
}

}  // namespace
