// Conversions for different targets from many threads at once, the first
// of them building the strategy registry, give their one-thread answers.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "common/arena.h"
#include "common/constant/db_type.h"
#include "common/convert/target_row.h"
#include "common/format/format.h"
#include "oracle_parser/convert2mysql/convert/convert.h"
#include "oracle_parser/parser.h"

namespace quorin::oracle_parser::convert2mysql::convert {
namespace {

// Each call has its own arena and parser, so threads meet only in process-wide state such as the
// strategy registry. Failures come back as text and are compared like printed statements.
std::string convertOnce(std::string_view target, std::string_view sql) {
  common::Arena arena;
  Parser parser(arena, 0);
  ParseResult parsed = parser.ParseSQL(sql);
  if (parsed.err || parsed.stmts.empty()) return "PARSE";
  const common::convert::TargetRow& row = common::convert::TargetRowOf(target);
  common::convert::ConvertOutput r =
      StmtNodeOra2Mysql(arena, {.Target = &row, .TargetDialect = target}, parsed.stmts[0]);
  if (r.Err) return "ERR " + r.Err.Text();
  std::string out;
  common::format::RestoreCtx ctx(common::format::DefaultRestoreFlags, &out, row.Print,
                                 common::constant::ORACLE);
  if (!r.Node->Restore(ctx).ok()) return "PRINT";
  return out;
}

TEST(Ora2MysqlConcurrency, ThreadsGetTheirOneThreadAnswers) {
  const std::vector<std::string_view> targets = {"MYSQL", "SQLITE", "GOLDENDB_MYSQL",
                                                 "OCEAN_BASE_MYSQL"};
  const std::vector<std::string_view> sqls = {
      "SELECT * FROM dual",
      "SELECT a INTO v FROM t1, dual WHERE a IN (SELECT b FROM u)",
      "WITH c AS (SELECT 1 x FROM dual) SELECT * FROM c, (SELECT 2 y FROM dual)",
      "SELECT a FROM t FOR UPDATE NOWAIT",
  };
  std::vector<std::thread> threads;
  // One list per thread, all made before the first thread starts: each thread appends only to its
  // own, so no lock is needed.
  std::vector<std::vector<std::string>> got(8);
  for (size_t t = 0; t < got.size(); ++t) {
    // t is captured by value because the loop goes on changing it while the threads run. With t %
    // 4, eight threads put two on each target, and each collects 50 * 4 = 200 answers.
    threads.emplace_back([&, t] {
      for (int round = 0; round < 50; ++round) {
        for (std::string_view sql : sqls) got[t].push_back(convertOnce(targets[t % 4], sql));
      }
    });
  }
  // The expected texts are computed only after the join; computing them first would build the
  // registry on this thread and leave the threads nothing to race for.
  for (std::thread& th : threads) th.join();
  for (size_t t = 0; t < got.size(); ++t) {
    std::vector<std::string> want;
    for (int round = 0; round < 50; ++round) {
      for (std::string_view sql : sqls) want.push_back(convertOnce(targets[t % 4], sql));
    }
    EXPECT_EQ(got[t], want) << targets[t % 4];
  }
}

}  // namespace
}  // namespace quorin::oracle_parser::convert2mysql::convert
