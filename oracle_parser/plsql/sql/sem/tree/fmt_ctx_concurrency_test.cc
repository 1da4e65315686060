#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "oracle_parser/plsql/sql/sem/tree/fmt_ctx.h"

namespace quorin::oracle_parser::plsql::sql::sem::tree {
namespace {

// Threads take contexts from the pool, print and give them back; no text
// leaks from one user of a context to the next.
TEST(FmtCtxPool, ConcurrentUse) {
  std::vector<std::thread> threads;
  std::vector<int> bad(8, 0);
  for (int t = 0; t < 8; t++) {
    threads.emplace_back([t, &bad] {
      std::string name = std::to_string(t);
      name.insert(name.begin(), 'n');
      for (int i = 0; i < 2000; i++) {
        Result<std::string> s = AsStringWithFlags(Name{name}, FmtSimple);
        if (!s || *s != name) bad[t]++;
      }
    });
  }
  for (std::thread& th : threads) th.join();
  for (int t = 0; t < 8; t++) EXPECT_EQ(bad[t], 0) << t;
}

}  // namespace
}  // namespace quorin::oracle_parser::plsql::sql::sem::tree
