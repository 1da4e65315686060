// Every statement of the scripts in testdata/ parses, and printing for
// OCEAN_BASE_MYSQL with the flags of the legacy route, parsing the printed
// text and printing again gives the same text.
#include <gtest/gtest.h>

#include "common/lexer/parser_testing.h"
#include "mysql_parser/mysql_parser_todo_del/test_util.h"

namespace quorin::mysql_parser::mysql_parser_todo_del {
namespace {

class CorpusTest : public testing::ParserTest {};

TEST_F(CorpusTest, EveryStatementParsesAndPrintsToAFixedPoint) {
  common::lexer::testing::ExpectCorpusFixedPoint(
      "testdata", parser, arena,
      [](common::ast::Node* n) {
        return testing::Print(n, common::constant::OCEAN_BASE_MYSQL, testing::kLegacyRouteFlags);
      },
      ParseRowOf(common::constant::OCEAN_BASE_MYSQL));
}

}  // namespace
}  // namespace quorin::mysql_parser::mysql_parser_todo_del
