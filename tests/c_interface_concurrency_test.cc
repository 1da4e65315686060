// Every export from 16 host threads at once, every result freed (also run
// under AddressSanitizer and ThreadSanitizer).
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "quorin_loader.h"

namespace {

TEST(CInterfaceConcurrencyTest, EveryExportFromSixteenThreads) {
  QuorinApi api = LoadQuorin();
  const std::string dir = MakeConfDir(
      "quorin-c-concurrency",
      {{"ORACLE2MYSQL.json", "[{\"from\": \"select 7 from dual\", \"to\": \"select 7\"}]"}});
  const std::string options = "quorin_conf_dir=" + dir;
  std::atomic<int> wrong{0};
  std::atomic<bool> go{false};
  std::vector<std::thread> threads;
  for (int t = 0; t < 16; ++t) {
    threads.emplace_back([&, t] {
      while (!go.load()) std::this_thread::yield();
      // Start-up from several threads at once: one runs it, all see "".
      if (Take(api,
               t % 2 ? api.QuorinInit(const_cast<char*>(options.c_str())) : api.QuorinVersion()) !=
          (t % 2 ? ""
                 : std::string("25.3.1\nZ202503-01-000\n"
                               "32885\n2025-11-07 13:29:25\n")))
        wrong++;
      if (t % 2 == 0 && Take(api, api.QuorinInit(const_cast<char*>(options.c_str()))) != "")
        wrong++;
      char buf[128];
      for (int i = 0; i < 200; ++i) {
        std::string sql = "select " + std::to_string(i % 13) + " from t" + std::to_string(t % 4);
        if (api.QuorinTransformSQL(11, 11, sql.data(), buf, sizeof(buf), nullptr) != 0 ||
            sql != buf)
          wrong++;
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
        api.QuorinFree(
            api.Transform(sql.data(), const_cast<char*>("ORACLE"), const_cast<char*>("BAD")));
        api.QuorinFree(api.QuorinTransformPro(const_cast<char*>("1111")));
        api.FreePointer(api.TransformPro(const_cast<char*>("11110       8select+1       0")));
        const uint32_t bin[2] = {250201, 4};
        api.QuorinFree(api.QuorinTransformInternel(const_cast<uint32_t*>(bin)));
        uint64_t s = api.QuorinCreateSession();
        if (s == QUORIN_INVALID_SESSION) wrong++;
        api.QuorinSetSessionParamStr(const_cast<char*>("quorin.slowsql.length"),
                                     const_cast<char*>("3"), s);
        if (Take(api, api.QuorinParamStr(const_cast<char*>("quorin.slowsql.length"), s)) != "3")
          wrong++;
        api.QuorinFreeSession(s);
        api.QuorinFreeSession(QUORIN_INVALID_SESSION);
        api.QuorinFree(api.QuorinParamStr(const_cast<char*>("quorin.log.maxSize"), 0));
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
  go = true;
  for (auto& th : threads) th.join();
  EXPECT_EQ(wrong, 0);
}

}  // namespace
