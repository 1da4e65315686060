#include "mysql_parser/oracle_parser/yy_parser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/thread_lease.h"
#include "mysql_parser/oracle_parser/ast/utility_stmts.h"
#include "mysql_parser/oracle_parser/test_util.h"

namespace quorin::mysql_parser::oracle_parser {
namespace {

using testing::ParserTest;
using testing::Print;
using testing::Texts;

TEST_F(ParserTest, StatementTexts) {
  struct Case {
    std::string_view sql;
    std::vector<std::string> texts;
  } cases[] = {
      {"", {}},
      {"  # x\n/* y */", {}},
      {";;", {}},
      {"COMMIT;;COMMIT", {"COMMIT;", ";COMMIT"}},
      {"BEGIN; COMMIT\n", {"BEGIN;", " COMMIT"}},
      {"COMMIT;\nCOMMIT", {"COMMIT;", "COMMIT"}},
      {"COMMIT /* c */", {"COMMIT /* c */"}},
      {"COMMIT; /* c */", {"COMMIT;"}},
  };
  for (const Case& c : cases) {
    ParseResult r = parser.ParseSQL(c.sql);
    EXPECT_FALSE(r.err) << c.sql << ": " << r.err.Text();
    EXPECT_TRUE(r.warns.empty()) << c.sql;
    EXPECT_EQ(Texts(r), c.texts) << c.sql;
  }
}

TEST_F(ParserTest, FirstSyntaxErrorEndsTheParse) {
  EXPECT_EQ(ErrorOf("COMMIT; COMMIT FROM"), "在第 1 行，第 19 列附近 \"FROM\" ");
  EXPECT_EQ(ErrorOf("SAVEPOINT while"), "在第 1 行，第 15 列附近 \"while\" ");
  // The scanner's own error comes first.
  EXPECT_EQ(ErrorOf("COMMIT /* abc"), "near '/* abc' at line 1");
}

TEST_F(ParserTest, ParseOneStmtWantsExactlyOne) {
  ParseOneResult two = parser.ParseOneStmt("COMMIT; COMMIT", "", "");
  EXPECT_EQ(two.stmt, nullptr);
  EXPECT_EQ(two.err.Text(), ErrSyntax.GenWithStackByArgs().Text());
  ParseOneResult none = parser.ParseOneStmt(";", "", "");
  EXPECT_EQ(none.err.Text(), ErrSyntax.GenWithStackByArgs().Text());
  ParseOneResult one = parser.ParseOneStmt("COMMIT", "", "");
  EXPECT_FALSE(one.err);
  EXPECT_NE(common::ast::dyn_cast<ast::CommitStmt>(one.stmt), nullptr);
}

TEST_F(ParserTest, StatementsOutliveTheNextParse) {
  ParseResult first = parser.ParseSQL("SAVEPOINT a");
  ParseResult second = parser.ParseSQL("SAVEPOINT b; SAVEPOINT c");
  ASSERT_EQ(first.stmts.size(), 1u);
  ASSERT_EQ(second.stmts.size(), 2u);
  EXPECT_EQ(common::ast::dyn_cast<ast::SavepointStmt>(first.stmts[0])->Name, "a");
}

TEST_F(ParserTest, Transactions) {
  struct Case {
    std::string_view sql;
    bool readOnly;
  } cases[] = {
      {"BEGIN", false},
      {"START TRANSACTION", false},
      {"start transaction read write", false},
      {"START TRANSACTION READ ONLY", true},
  };
  for (const Case& c : cases) {
    auto* n = One<ast::BeginStmt>(c.sql);
    ASSERT_NE(n, nullptr) << c.sql;
    EXPECT_EQ(n->ReadOnly, c.readOnly) << c.sql;
  }
  EXPECT_NE(One<ast::CommitStmt>("commit"), nullptr);
}

TEST_F(ParserTest, RollbackAndSavepoints) {
  auto* plain = One<ast::RollbackStmt>("ROLLBACK");
  auto* to = One<ast::RollbackStmt>("ROLLBACK TO sp");
  auto* toSp = One<ast::RollbackStmt>("ROLLBACK TO SAVEPOINT sp");
  ASSERT_TRUE(plain && to && toSp);
  EXPECT_FALSE(plain->HasSavePoint);
  EXPECT_EQ(plain->SavepointName, "");
  EXPECT_FALSE(to->HasSavePoint);
  EXPECT_TRUE(toSp->HasSavePoint);
  EXPECT_EQ(to->SavepointName, "sp");
  EXPECT_EQ(toSp->SavepointName, "sp");
  // SAVEPOINT itself serves as a name after TO.
  auto* named = One<ast::RollbackStmt>("ROLLBACK TO savepoint");
  ASSERT_NE(named, nullptr);
  EXPECT_FALSE(named->HasSavePoint);
  EXPECT_EQ(named->SavepointName, "savepoint");

  struct Case {
    std::string_view sql;
    std::string_view name;
  } names[] = {
      {"SAVEPOINT Status", "Status"},  // a non-reserved keyword as written
      {"SAVEPOINT `while`", "while"},  // a reserved word quoted
      {"SAVEPOINT \"Sp\"", "Sp"},      // double quotes quote names
      {"SAVEPOINT rank", "rank"},      // a window-function word
      {"SAVEPOINT max", "max"},        // a built-in name without "("
      {"SAVEPOINT reset", "reset"},   {"SAVEPOINT number", "number"}, {"SAVEPOINT json", "json"},
  };
  for (const Case& c : names) {
    auto* n = One<ast::SavepointStmt>(c.sql);
    ASSERT_NE(n, nullptr) << c.sql;
    EXPECT_EQ(n->Name, c.name) << c.sql;
  }
  auto* rel = One<ast::ReleaseSavepointStmt>("RELEASE SAVEPOINT sp1");
  ASSERT_NE(rel, nullptr);
  EXPECT_EQ(rel->Name, "sp1");
  for (std::string_view bad : {"SAVEPOINT while", "SAVEPOINT select", "SAVEPOINT key", "RELEASE sp",
                               "ROLLBACK SAVEPOINT sp", "SAVEPOINT"}) {
    EXPECT_NE(ErrorOf(bad).find("在第 1 行"), std::string::npos) << bad;
  }
}

TEST_F(ParserTest, Prepare) {
  auto* n = One<ast::PrepareStmt>("PREPARE s FROM 'SELECT ?'");
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->Name, "s");
  EXPECT_EQ(n->SQLText, "SELECT ?");
  EXPECT_EQ(n->SQLVar, nullptr);
}

TEST_F(ParserTest, PrintsForMysql) {
  struct Case {
    std::string_view sql;
    std::string_view printed;
  } cases[] = {
      {"begin", "START TRANSACTION"},
      {"start transaction read only", "START TRANSACTION READ ONLY"},
      {"commit", "COMMIT"},
      {"rollback to savepoint sp", "ROLLBACK TO SAVEPOINT sp"},
      {"rollback to sp", "ROLLBACK TO sp"},
      {"savepoint `Sp`", "SAVEPOINT Sp"},
      {"release savepoint sp", "RELEASE SAVEPOINT sp"},
      {"prepare s from 'select ''x'''", "PREPARE s FROM 'select ''x'''"},
  };
  for (const Case& c : cases) {
    ParseResult r = parser.ParseSQL(c.sql);
    ASSERT_EQ(r.stmts.size(), 1u) << c.sql << ": " << r.err.Text();
    EXPECT_EQ(Print(r.stmts[0]), c.printed) << c.sql;
  }
}

TEST_F(ParserTest, BadBytesGiveOneError) {
  using namespace std::string_view_literals;
  struct Case {
    std::string_view sql;
    std::string_view err;
  } cases[] = {
      // A message quotes NUL and bytes of no UTF-8 character as U+FFFD.
      {"COMMIT\0"sv, "在第 1 行，第 6 列附近 \"\xEF\xBF\xBD\" "},
      {"SELECT 1 \0 x"sv, "在第 1 行，第 9 列附近 \"\xEF\xBF\xBD x\" "},
      {"SELECT 'a\xFF", "在第 1 行，第 10 列附近 \"'a\xEF\xBF\xBD\" "},
      {"COMMIT /* \xC3\0"sv, "near '/* \xEF\xBF\xBD\xEF\xBF\xBD' at line 1"},
      // A versioned comment left open is an error of its own.
      {"SELECT /*!40101 1", "near '/*!40101 1' at line 1"},
      {"SAVEPOINT `abc", "在第 1 行，第 14 列附近 \"`abc\" "},
      {"PREPARE s FROM 'abc", "在第 1 行，第 19 列附近 \"'abc\" "},
      {"PREPARE s FROM 'abc\\", "在第 1 行，第 20 列附近 \"'abc\\\" "},
      {"SAVEPOINT a\x01", "在第 1 行，第 11 列附近 \"\x01\" "},
      {"COMMIT; /* open", "near '/* open' at line 1"},
  };
  for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.sql), c.err) << c.sql;

  // A cut UTF-8 character in a name reads as U+FFFD per byte, with a warning.
  ParseResult r = parser.ParseSQL("SAVEPOINT a\xe4\xb9");
  ASSERT_EQ(r.stmts.size(), 1u) << r.err.Text();
  EXPECT_EQ(common::ast::dyn_cast<ast::SavepointStmt>(r.stmts[0])->Name,
            "a\xEF\xBF\xBD\xEF\xBF\xBD");
  EXPECT_EQ(r.warns.size(), 1u);
}

TEST(EndOffset, StepsBackOverAsciiBlanksOnly) {
  struct Case {
    std::string_view src;
    int offset;
    int end;
  } cases[] = {
      {"a  \t\n FROM", 6, 1},
      {"  x", 2, 0},
      {"\xe4\xb9\xa0 FROM", 4, 3},  // 习 ends in 0xA0, which is no ASCII blank
      {"a\xc2\x85 b", 3, 3},        // U+0085 is not stepped over either
      {"ab", 9, 2},                 // never past the text
  };
  for (const Case& c : cases) {
    common::lexer::yySymType v;
    v.offset = c.offset;
    EXPECT_EQ(endOffset(c.src, v), c.end) << c.src;
  }
}

TEST_F(ParserTest, ConnectionOptionsAndConfig) {
  ParseResult r = parser.Parse("COMMIT", "gbk", "gbk_bin");
  EXPECT_FALSE(r.err);
  EXPECT_EQ(parser.Charset(), "gbk");
  EXPECT_EQ(parser.Collation(), "gbk_bin");
  r = parser.Parse("COMMIT", "", "");
  EXPECT_EQ(parser.Charset(), "utf8mb4");
  EXPECT_EQ(parser.Collation(), "utf8mb4_bin");
  // Window-function words are names once window functions are off.
  EXPECT_NE(ErrorOf("SAVEPOINT over").find("在第 1 行"), std::string::npos);
  parser.SetParserConfig({false, true, false});
  auto* n = One<ast::SavepointStmt>("SAVEPOINT over");
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->Name, "over");
}

TEST(ParserMode, BackslashEscapesFollowTheSession) {
  common::Arena arena;
  Parser p(arena, 0, ParseRowOf(common::constant::MYSQL));
  p.SetSQLMode(SQLModeFor(false));
  ParseResult r = p.ParseSQL("PREPARE s FROM 'a\\nb'");
  ASSERT_EQ(r.stmts.size(), 1u) << r.err.Text();
  EXPECT_EQ(common::ast::dyn_cast<ast::PrepareStmt>(r.stmts[0])->SQLText, "a\\nb");
  p.SetSQLMode(SQLModeFor(true));
  r = p.ParseSQL("PREPARE s FROM 'a\\nb'");
  ASSERT_EQ(r.stmts.size(), 1u) << r.err.Text();
  EXPECT_EQ(common::ast::dyn_cast<ast::PrepareStmt>(r.stmts[0])->SQLText, "a\nb");
  EXPECT_EQ(SQLModeFor(true).value(), 0x20000000E);
  EXPECT_EQ(SQLModeFor(false).value(), 0x20010000E);
}

// The thread's parser, reset for a request after switches were changed, a
// text was left half scanned and another target's row was used, parses as a
// new parser of the request's arguments; released, it refers to no text.
TEST(ParserReuse, AResetParserParsesAsANewOne) {
  using Lease = common::ThreadLease<Parser>;
  common::Arena arena;
  {
    Lease lease(arena, 0, ParseRowOf(common::constant::BREVANE_MYSQL));
    lease->SetSQLMode(SQLModeFor(false) & ~common::dbbase::ModePipesAsConcat);
    lease->SetParserConfig({false, true, false});
    (void)lease->Parse("SAVEPOINT a.", "gbk", "gbk_bin");
  }
  for (int32_t target : {common::constant::MYSQL, common::constant::BREVANE_MYSQL,
                         common::constant::OCEAN_BASE_ORACLE}) {
    Parser fresh(arena, 0, ParseRowOf(target));
    for (std::string_view sql :
         {"SELECT a::int, b || c, 'x\\ny' FROM t", "COMMIT; SAVEPOINT 1x",
          "(SELECT a FROM t ORDER BY a) UNION SELECT b FROM u", "SAVEPOINT over"}) {
      common::Arena own;
      Lease lease(own, 0, ParseRowOf(target));
      EXPECT_EQ(lease->Lexer().GetSQLMode().value(), fresh.Lexer().GetSQLMode().value());
      ParseResult reused = lease->ParseSQL(sql);
      ParseResult clean = fresh.ParseSQL(sql);
      EXPECT_EQ(reused.err.Text(), clean.err.Text()) << target << " " << sql;
      EXPECT_EQ(testing::Texts(reused), testing::Texts(clean)) << target << " " << sql;
      std::vector<std::string> printedReused, printedClean;
      for (auto* s : reused.stmts) printedReused.push_back(testing::Print(s));
      for (auto* s : clean.stmts) printedClean.push_back(testing::Print(s));
      EXPECT_EQ(printedReused, printedClean) << target << " " << sql;
      if (!reused.stmts.empty()) {
        EXPECT_GT(own.GetStats().Blocks, 0u) << sql;
      }
    }
  }
  Parser* kept = nullptr;
  {
    Lease lease(arena, 0, ParseRowOf(common::constant::MYSQL));
    kept = &*lease;
    (void)lease->ParseSQL("COMMIT");
  }
  EXPECT_TRUE(kept->Src().empty());
  Lease again(arena, 0, ParseRowOf(common::constant::MYSQL));
  EXPECT_EQ(&*again, kept);
}

}  // namespace
}  // namespace quorin::mysql_parser::oracle_parser
