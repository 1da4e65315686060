// Every statement of the scripts in testdata/ parses, and printing,
// parsing the printed text and printing again gives the same text.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/rewrite/plsql.h"
#include "oracle_parser/splitter.h"
#include "oracle_parser/test_util.h"

namespace quorin::oracle_parser {
namespace {

class CorpusTest : public testing::ParserTest {};

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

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
    std::vector<SplitStmtUnit> want = readUnits(readFile(unitsPath));
    std::vector<SplitStmtUnit> got = SplitOracleSql(readFile(entry.path()));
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
      std::string printed = testing::Print(r.stmts[0]);
      Parser again(arena, 0);
      ParseResult r2 = again.ParseSQL(printed);
      ASSERT_FALSE(r2.err) << printed << ": " << r2.err.Text();
      ASSERT_EQ(r2.stmts.size(), 1u) << printed;
      EXPECT_EQ(testing::Print(r2.stmts[0]), printed) << u.Stmt;
      parsed++;
    }
    EXPECT_GT(parsed, 0) << entry.path();
  }
  EXPECT_GT(files, 0);
}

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
}  // namespace quorin::oracle_parser
