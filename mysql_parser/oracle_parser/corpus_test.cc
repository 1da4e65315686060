// Every statement of the scripts in testdata/ parses, and printing for
// MySQL, parsing the printed text and printing again gives the same text.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "mysql_parser/oracle_parser/test_util.h"

namespace quorin::mysql_parser::oracle_parser {
namespace {

class CorpusTest : public testing::ParserTest {};

TEST_F(CorpusTest, EveryStatementParsesAndPrintsToAFixedPoint) {
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator("testdata")) {
    if (entry.path().extension() != ".sql") continue;
    files++;
    std::ifstream in(entry.path());
    std::stringstream ss;
    ss << in.rdbuf();
    std::string script = ss.str();
    ParseResult r = parser.ParseSQL(script);
    ASSERT_FALSE(r.err) << entry.path() << ": " << r.err.Text();
    ASSERT_FALSE(r.stmts.empty()) << entry.path();
    for (common::ast::StmtNode* s : r.stmts) {
      std::string printed = testing::Print(s);
      Parser again(arena, 0);
      ParseResult r2 = again.ParseSQL(printed);
      ASSERT_FALSE(r2.err) << printed << ": " << r2.err.Text();
      ASSERT_EQ(r2.stmts.size(), 1u) << printed;
      EXPECT_EQ(testing::Print(r2.stmts[0]), printed) << s->OriginalText();
    }
  }
  EXPECT_GT(files, 0);
}

}  // namespace
}  // namespace quorin::mysql_parser::oracle_parser
