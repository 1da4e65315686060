// Parsers on several threads at once (one each) agree with a parse on one
// thread; run under ThreadSanitizer too.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/lexer/parser_testing.h"
#include "mysql_parser/oracle_parser/test_util.h"

namespace quorin::mysql_parser::oracle_parser {
namespace {

std::vector<std::string> parseAll(std::string_view sql) {
  return common::lexer::testing::RepeatedParse<Parser>(
      sql, [](common::ast::Node* n) { return testing::Print(n); },
      ParseRowOf(common::constant::MYSQL));
}

TEST(ParserConcurrencyTest, ThreadsAgree) {
  const std::string_view texts[] = {
      "BEGIN; SAVEPOINT a; RELEASE SAVEPOINT a; COMMIT",
      "START TRANSACTION READ ONLY;\nSAVEPOINT `x y`;\nROLLBACK TO SAVEPOINT `x y`\n",
      "COMMIT; COMMIT FROM",
      "PREPARE s FROM 'select \\'a\\''; /* open",
  };
  common::lexer::testing::ExpectThreadsAgree(texts, parseAll);
}

}  // namespace
}  // namespace quorin::mysql_parser::oracle_parser
