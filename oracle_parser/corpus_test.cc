// Every statement of the scripts in testdata/ parses, and printing,
// parsing the printed text and printing again gives the same text.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "common/lexer/parser_testing.h"
#include "common/rewrite/plsql.h"
#include "oracle_parser/splitter.h"
#include "oracle_parser/test_util.h"

namespace quorin::oracle_parser {
namespace {

class CorpusTest : public testing::ParserTest {};

// Units written as a type line, the text's lines, then a line "%%".
std::vector<SplitStmtUnit> readUnits(const std::string& text) {
  std::vector<SplitStmtUnit> units;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    SplitStmtUnit u;
    u.Type = std::stoi(line);
    std::string body;
    bool first = true;
    while (std::getline(in, line) && line != "%%") {
      if (!first) body += '\n';
      body += line;
      first = false;
    }
    u.Stmt = body;
    units.push_back(u);
  }
  return units;
}

// A SQL*Plus script splits into the units beside it, and each statement
// that is not a PL/SQL unit parses and prints to a fixed point.
TEST_F(CorpusTest, SqlPlusScriptSplitsAndPrintsToAFixedPoint) {
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator("testdata")) {
    if (entry.path().extension() != ".sqlplus") continue;
    files++;
    std::filesystem::path unitsPath = entry.path();
    unitsPath.replace_extension(".units");
    std::vector<SplitStmtUnit> want = readUnits(common::lexer::testing::ReadFile(unitsPath));
    std::vector<SplitStmtUnit> got = SplitOracleSql(common::lexer::testing::ReadFile(entry.path()));
    ASSERT_EQ(got.size(), want.size()) << entry.path();
    for (std::size_t i = 0; i < got.size(); i++) {
      EXPECT_EQ(got[i].Type, want[i].Type) << i << ": " << got[i].Stmt;
      EXPECT_EQ(got[i].Stmt, want[i].Stmt) << i;
    }
    int parsed = 0;
    for (const SplitStmtUnit& u : got) {
      if (u.Type != kSplitSql || u.Stmt == "/" || common::rewrite::IsPlsqlBlock(u.Stmt)) continue;
      ParseResult r = parser.ParseSQL(u.Stmt);
      ASSERT_FALSE(r.err) << u.Stmt << ": " << r.err.Text();
      ASSERT_EQ(r.stmts.size(), 1u) << u.Stmt;
      common::lexer::testing::ExpectPrintFixedPoint<Parser>(
          r.stmts[0], arena, [](common::ast::Node* n) { return testing::Print(n); });
      parsed++;
    }
    EXPECT_GT(parsed, 0) << entry.path();
  }
  EXPECT_GT(files, 0);
}

TEST_F(CorpusTest, EveryStatementParsesAndPrintsToAFixedPoint) {
  common::lexer::testing::ExpectCorpusFixedPoint(
      "testdata", parser, arena, [](common::ast::Node* n) { return testing::Print(n); });
}

}  // namespace
}  // namespace quorin::oracle_parser
