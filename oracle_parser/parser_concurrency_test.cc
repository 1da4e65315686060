// Parsers on several threads at once (one each) agree with a parse on one
// thread; run under ThreadSanitizer too.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/lexer/parser_testing.h"
#include "oracle_parser/test_util.h"

namespace quorin::oracle_parser {
namespace {

std::vector<std::string> parseAll(std::string_view sql) {
  return common::lexer::testing::RepeatedParse<Parser>(
      sql, [](common::ast::Node* n) { return testing::Print(n); });
}

TEST(ParserConcurrencyTest, ThreadsAgree) {
  const std::string_view texts[] = {
      "BEGIN; SAVEPOINT a; RELEASE SAVEPOINT a; COMMIT",
      "START TRANSACTION READ ONLY;\nSAVEPOINT \"x y\";\ncommit\n",
      "COMMIT; COMMIT FROM",
      "SAVEPOINT count; /* open",
  };
  common::lexer::testing::ExpectThreadsAgree(texts, parseAll);
}

}  // namespace
}  // namespace quorin::oracle_parser
