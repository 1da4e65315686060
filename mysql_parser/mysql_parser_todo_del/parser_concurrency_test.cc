// Parsers on several threads at once (one each) agree with a parse on one
// thread; run under ThreadSanitizer too.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "common/lexer/parser_testing.h"
#include "mysql_parser/mysql_parser_todo_del/hintparser.h"
#include "mysql_parser/mysql_parser_todo_del/test_util.h"

namespace quorin::mysql_parser::mysql_parser_todo_del {
namespace {

std::vector<std::string> parseAll(std::string_view sql) {
  return common::lexer::testing::RepeatedParse<Parser>(
      sql, [](common::ast::Node* n) { return testing::Print(n); },
      ParseRowOf(common::constant::OCEAN_BASE_MYSQL));
}

TEST(ParserConcurrencyTest, ThreadsAgree) {
  const std::string_view texts[] = {
      "BEGIN; SAVEPOINT a; RELEASE SAVEPOINT a; COMMIT",
      "START TRANSACTION READ ONLY;\nSAVEPOINT `x y`;\nROLLBACK TO SAVEPOINT x\n",
      "COMMIT; COMMIT FROM",
      "COMMIT /*!40101 ; ROLLBACK */; /* open",
  };
  common::lexer::testing::ExpectThreadsAgree(texts, parseAll);
}

TEST(ParserConcurrencyTest, HintsAgree) {
  const std::string_view comments[] = {
      "/*+ HASH_JOIN(t1, db.t2@qb PARTITION(p0, p1)) SET_VAR(a = 1) */",
      "/*+ BKA(t) NO_INDEX_MERGE() MAX_EXECUTION_TIME(1e5) */",
  };
  common::lexer::testing::ExpectThreadsAgree(comments, [](std::string_view comment) {
    common::Arena arena;
    Parser p(arena, 0, ParseRowOf(common::constant::OCEAN_BASE_MYSQL));
    std::vector<std::string> out;
    for (int round = 0; round < 20; round++) {
      p.ParseSQL("");
      HintResult r = p.parseHint(comment);
      out.clear();
      for (const ast::TableOptimizerHint* h : r.hints) out.emplace_back(h->HintName.O);
      for (const quorin::Error& e : r.errs) out.push_back(e.Text());
    }
    return out;
  });
}

// The `::` cast and the dialect-bound CAST targets follow each parser's own
// target row while parsers of two targets run at once.
TEST(ParserConcurrencyTest, CastTargetsFollowEachParsersRow) {
  const std::string_view sql = "SELECT x :: INT, CAST(x AS INT), CAST(y AS NUMERIC(8,3))";
  auto parseFor = [&](int32_t target) {
    return common::lexer::testing::RepeatedParse<Parser>(
        sql, [](common::ast::Node* n) { return testing::Print(n); }, ParseRowOf(target));
  };
  const std::vector<std::string> brevane = parseFor(common::constant::BREVANE_MYSQL);
  const std::vector<std::string> ocean = parseFor(common::constant::OCEAN_BASE_MYSQL);
  ASSERT_EQ(brevane.size(), 1u);
  EXPECT_NE(brevane[0].find("=> SELECT CAST(x AS INT),CAST(x AS INT),"), std::string::npos)
      << brevane[0];
  ASSERT_EQ(ocean.size(), 1u);
  EXPECT_EQ(ocean[0], ErrSyntax.GenWithStackByArgs().Text());
  std::vector<std::vector<std::string>> got(8);
  std::vector<std::thread> threads;
  for (int i = 0; i < 8; i++) {
    threads.emplace_back([&, i] {
      got[i] =
          parseFor(i % 2 ? common::constant::BREVANE_MYSQL : common::constant::OCEAN_BASE_MYSQL);
    });
  }
  for (auto& t : threads) t.join();
  for (int i = 0; i < 8; i++) EXPECT_EQ(got[i], i % 2 ? brevane : ocean) << "thread " << i;
}

}  // namespace
}  // namespace quorin::mysql_parser::mysql_parser_todo_del
