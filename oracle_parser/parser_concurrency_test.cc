// Parsers on several threads at once (one each) agree with a parse on one
// thread; run under ThreadSanitizer too.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "oracle_parser/test_util.h"

namespace quorin::oracle_parser {
namespace {

std::vector<std::string> parseAll(std::string_view sql) {
  common::Arena arena;
  Parser p(arena, 0);
  std::vector<std::string> out;
  for (int round = 0; round < 50; round++) {
    ParseResult r = p.ParseSQL(sql);
    out.clear();
    if (r.err) out.push_back(r.err.Text());
    for (auto* s : r.stmts)
      out.push_back(std::string(s->OriginalText()) + " => " + testing::Print(s));
  }
  return out;
}

TEST(ParserConcurrencyTest, ThreadsAgree) {
  const std::string_view texts[] = {
      "BEGIN; SAVEPOINT a; RELEASE SAVEPOINT a; COMMIT",
      "START TRANSACTION READ ONLY;\nSAVEPOINT \"x y\";\ncommit\n",
      "COMMIT; COMMIT FROM",
      "SAVEPOINT count; /* open",
  };
  std::vector<std::vector<std::string>> want;
  for (std::string_view t : texts) want.push_back(parseAll(t));
  constexpr int kThreads = 8;
  std::vector<std::vector<std::vector<std::string>>> got(kThreads);
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; i++) {
    threads.emplace_back([&, i] {
      for (std::string_view t : texts) got[i].push_back(parseAll(t));
    });
  }
  for (auto& t : threads) t.join();
  for (int i = 0; i < kThreads; i++) EXPECT_EQ(got[i], want) << "thread " << i;
}

}  // namespace
}  // namespace quorin::oracle_parser
