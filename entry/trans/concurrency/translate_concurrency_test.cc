// Real translations from many threads: every answer (state, message and
// text) of the Oracle corpus, of refused statements and of a split script is
// the answer the same request gets on one thread, whatever the other threads
// translate at the same time. The threads' parsers and request settings are
// their own; a thread that mixes targets, refusals and scripts must not carry
// anything from one request into the next.
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "common/session.h"
#include "entry/trans/trans.h"
#include "tests/oracle_corpus.h"

namespace quorin::entry::trans {
namespace {

struct Request {
  std::string sql;
  std::string target;
  uint64_t handle = 0;
};

struct Answer {
  std::string state;
  std::string message;
  std::string text;
  bool operator==(const Answer&) const = default;
};

Answer translate(const Request& r) {
  VariableParameter req;
  req.SourceSql = r.sql;
  req.SourceDialect = "ORACLE";
  req.TargetDialect = r.target;
  req.DbTxHandler = r.handle;
  ReturnParameter a = TransformPro(req);
  return Answer{a.State, a.Message, a.TargetSql};
}

TEST(TranslateConcurrency, EveryAnswerAsOnOneThread) {
  if (common::SM() == nullptr) common::InstallSessionManager(common::NewSessionManager());
  auto session = common::SM()->CreateSession();
  ASSERT_TRUE(session.has_value());
  const uint64_t splitting = static_cast<uint64_t>((*session)->SessionID);
  ASSERT_TRUE(common::ConfigOf(splitting)->SetSplitsqlTransformMultisql(true).ok());

  std::vector<std::string> stmts = OracleCorpusStatements("../../oracle_parser/testdata");
  ASSERT_GT(stmts.size(), 100u);
  std::vector<Request> reqs;
  for (const char* target : {"ORACLE_19C", "GAUSSDB_ORACLE", "OCEAN_BASE_ORACLE"}) {
    for (const std::string& s : stmts) reqs.push_back({s, target, 0});
  }
  // Refusals: a syntax error, an unfinished text, an unknown target.
  reqs.push_back({"select a, b from t where c = 1 and d > )", "ORACLE_19C", 0});
  reqs.push_back({"select (((1 from dual", "ORACLE_19C", 0});
  reqs.push_back({"select 1 from dual", "NO_SUCH_DB", 0});
  // A script cut into its statements, one of them refused.
  std::string script;
  for (size_t i = 0; i < 40 && i < stmts.size(); ++i) script.append(stmts[i]).append(";\n");
  reqs.push_back({script, "ORACLE_19C", splitting});
  reqs.push_back({script + "select from;\n", "ORACLE_19C", splitting});

  std::vector<Answer> want;
  for (const Request& r : reqs) want.push_back(translate(r));
  size_t accepted = 0;
  for (const Answer& a : want) accepted += a.state == "00000" ? 1 : 0;
  ASSERT_GT(accepted, reqs.size() / 2);

  constexpr int kThreads = 8;
  constexpr int kRounds = 2;
  std::mutex mu;
  std::vector<std::string> wrong;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      // Each thread starts at its own place, so that different requests overlap.
      const size_t n = reqs.size();
      for (size_t k = 0; k < n * kRounds; ++k) {
        size_t i = (k + static_cast<size_t>(t) * n / kThreads) % n;
        Answer got = translate(reqs[i]);
        if (got == want[i]) continue;
        std::lock_guard lock(mu);
        wrong.push_back("[" + reqs[i].sql + "] to " + reqs[i].target + ": " + got.state + " " +
                        got.message + " [" + got.text + "], one thread: " + want[i].state + " " +
                        want[i].message + " [" + want[i].text + "]");
      }
    });
  }
  for (std::thread& th : threads) th.join();
  EXPECT_TRUE(wrong.empty()) << wrong.size()
                             << " answers differ; first: " << (wrong.empty() ? "" : wrong.front());
  (void)common::SM()->FreeSession(splitting);
}

}  // namespace
}  // namespace quorin::entry::trans
