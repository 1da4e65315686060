// Every statement of the scripts in testdata/ parses, and printing for
// MySQL with the flags of the MySQL routes (names quoted), parsing the
// printed text and printing again gives the same text.
#include <gtest/gtest.h>

#include "common/lexer/parser_testing.h"
#include "mysql_parser/oracle_parser/test_util.h"

namespace quorin::mysql_parser::oracle_parser {
namespace {

class CorpusTest : public testing::ParserTest {};

TEST_F(CorpusTest, EveryStatementParsesAndPrintsToAFixedPoint) {
  common::lexer::testing::ExpectCorpusFixedPoint(
      "testdata", parser, arena,
      [](common::ast::Node* n) { return testing::Print(n, common::constant::MYSQL, 2305); },
      ParseRowOf(common::constant::MYSQL));
}

}  // namespace
}  // namespace quorin::mysql_parser::oracle_parser
