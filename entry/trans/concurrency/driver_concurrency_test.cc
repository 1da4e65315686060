// The driver from many threads: temporary sessions, the dialects of each
// request, split scripts and stage recovery, with handler doubles.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "common/session.h"
#include "entry/trans/trans.h"

namespace quorin::entry::trans {
namespace {

// Answers with the dialects it is handed, so a request seeing another's
// shows in the answer; texts holding "throw" throw (an unexpected failure).
Status echo(ReturnParameter& a, VariableParameter& req) {
  if (req.SourceSql.find("throw") != std::string::npos) throw std::string("thrown");
  a.TargetSql = req.SourceDialect + ">" + req.TargetDialect + ":" + req.SourceSql;
  return Status();
}

TEST(DriverConcurrency, ManyThreads) {
  if (common::SM() == nullptr) common::InstallSessionManager(common::NewSessionManager());
  RegisterSourceHandler(SourceHandlerId::Oracle, echo);
  RegisterSourceHandler(SourceHandlerId::MySQL, echo);
  constexpr int kThreads = 8;
  constexpr int kRounds = 300;
  std::atomic<int> wrong{0};
  // The first wrong answer, so that a rare failure says what it was.
  std::mutex firstMu;
  std::string first;
  auto note = [&](std::string what) {
    ++wrong;
    std::lock_guard lock(firstMu);
    if (first.empty()) first = std::move(what);
  };
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t, &note] {
      // Half the threads use a session of their own that splits scripts.
      uint64_t handle = 0;
      if (t % 2 == 1) {
        auto s = common::SM()->CreateSession();
        if (!s) {
          note("CreateSession: " + s.error().Text());
          return;
        }
        handle = static_cast<uint64_t>((*s)->SessionID);
        (void)common::ConfigOf(handle)->SetSplitsqlTransformMultisql(true);
      }
      for (int i = 0; i < kRounds; ++i) {
        bool mysql = (i + t) % 2 == 0;
        std::string sql = "select " + std::to_string(t * kRounds + i);
        VariableParameter req;
        req.SourceSql = sql;
        req.SourceDialect = mysql ? "MYSQL" : "ORACLE";
        req.TargetDialect = mysql ? "DM" : "POSTGRESQL";
        req.DbTxHandler = handle;
        ReturnParameter a = TransformPro(req);
        std::string want = req.SourceDialect + ">" + req.TargetDialect + ":" + sql;
        if (handle != 0 && !mysql) want = "\n" + want + "\n";
        if (a.State != "00000" || a.TargetSql != want)
          note("[" + sql + "] handle " + std::to_string(handle) + ": " + a.State + " " + a.Message +
               " [" + a.TargetSql + "]");

        if (i % 10 == 0) {
          VariableParameter bad;
          bad.SourceSql = "throw";
          bad.SourceDialect = "ORACLE";
          bad.TargetDialect = "MYSQL";
          bad.DbTxHandler = handle;
          ReturnParameter b = TransformPro(bad);
          if (b.State != "BVQ00006") note("throw: " + b.State + " " + b.Message);
        }
      }
      if (handle != 0) (void)common::SM()->FreeSession(handle);
    });
  }
  for (auto& th : threads) th.join();
  EXPECT_EQ(wrong.load(), 0) << "first: " << first;
  RegisterSourceHandler(SourceHandlerId::Oracle, nullptr);
  RegisterSourceHandler(SourceHandlerId::MySQL, nullptr);
}

}  // namespace
}  // namespace quorin::entry::trans
