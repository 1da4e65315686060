#include "oracle_parser/parser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "oracle_parser/ast/dml_select.h"
#include "oracle_parser/ast/utility_stmts.h"
#include "oracle_parser/test_util.h"

namespace quorin::oracle_parser {
namespace {

using ast::BeginStmt;
using ast::CommitStmt;
using ast::ReleaseSavepointStmt;
using ast::SavepointStmt;
using common::ast::dyn_cast;

class ParseTest : public testing::ParserTest {};

TEST_F(ParseTest, StatementTexts) {
  struct Case {
    std::string_view sql;
    std::vector<std::string> texts;
  } cases[] = {
      {"", {}},
      {"  -- x\n", {}},
      {" /* c */\n # d\n", {}},
      {";;", {}},
      {"COMMIT", {"COMMIT"}},
      {"COMMIT;;COMMIT", {"COMMIT;", ";COMMIT"}},
      {"COMMIT;\nCOMMIT\n", {"COMMIT;", "COMMIT"}},
      {"COMMIT; COMMIT;", {"COMMIT;", " COMMIT;"}},
      {"commit;\n\nsavepoint a;", {"commit;", "\nsavepoint a;"}},
  };
  for (const Case& c : cases) {
    ParseResult r = parser.ParseSQL(c.sql);
    EXPECT_FALSE(r.err) << c.sql << ": " << r.err.Text();
    EXPECT_TRUE(r.warns.empty()) << c.sql;
    EXPECT_EQ(testing::Texts(r), c.texts) << c.sql;
  }
}

// Refused texts and a part of their messages.
struct Refusal {
  std::string_view sql;
  std::string err;
};
const Refusal kRefusals[] = {
    {"COMMIT; COMMIT FROM", "在第 1 行，第 19 列附近 \"FROM\" "},
    // The column counts the blank the keyword lookup consumed after FROM.
    {"COMMIT;\nCOMMIT FROM x", "在第 2 行，第 13 列附近 \"FROM x\" "},
    {"SAVEPOINT", "在第 1 行，第 9 列附近 \"\" "},
    {"SAVEPOINT select", "在第 1 行，第 16 列附近 \"select\" "},
    {"START TRANSACTION READ", "在第 1 行，第 22 列附近 \"\" "},
    {"SELECT a FROM t WHERE b > )", "在第 1 行，第 27 列附近 \")\" "},
    {"COMMIT; /* x", "near '/* x' at line 1"},
    {"COMMIT 1e400", "Illegal double '1e400' value found during parsing"},
    {"COMMIT 'abc", "在第 1 行，第 11 列附近 \"'abc\" "},
};

TEST_F(ParseTest, FirstErrorDiscardsEveryStatement) {
  for (const Refusal& c : kRefusals) {
    ParseResult r = parser.ParseSQL(c.sql);
    EXPECT_TRUE(r.stmts.empty()) << c.sql;
    ASSERT_TRUE(r.err) << c.sql;
    EXPECT_NE(r.err.Text().find(c.err), std::string::npos) << c.sql << ": " << r.err.Text();
  }
  // A syntax error is the positional message exactly, with its trailing blank.
  EXPECT_EQ(parser.ParseSQL("COMMIT; COMMIT FROM").err.Text(), "在第 1 行，第 19 列附近 \"FROM\" ");
}

// A caller that reads no message gets the same refusal without the text of
// its syntax error; warnings keep theirs, and Reset brings the text back.
TEST_F(ParseTest, RefusalOfACallerThatReadsNoMessage) {
  for (const Refusal& c : kRefusals) {
    parser.SetMessageUnread(true);
    ParseResult unread = parser.ParseSQL(c.sql);
    EXPECT_TRUE(unread.stmts.empty()) << c.sql;
    EXPECT_TRUE(unread.err) << c.sql;
    parser.Reset(arena, 0);
    ParseResult read = parser.ParseSQL(c.sql);
    EXPECT_TRUE(read.stmts.empty()) << c.sql;
    ASSERT_TRUE(read.err) << c.sql;
    EXPECT_NE(read.err.Text().find(c.err), std::string::npos) << c.sql << ": " << read.err.Text();
  }
  parser.SetMessageUnread(true);
  (void)parser.ParseSQL("SELECT a FROM t WHERE b > )");
  parser.Reset(arena, 0);
  EXPECT_EQ(parser.ParseSQL("SELECT a FROM t WHERE b > )").err.Text(),
            "在第 1 行，第 27 列附近 \")\" ");
  parser.SetMessageUnread(true);
  ParseResult warned = parser.ParseSQL("CREATE TABLE t (a INT) UNION = (t1, t2)");
  ASSERT_FALSE(warned.err) << warned.err.Text();
  ASSERT_EQ(warned.warns.size(), 1u);
  EXPECT_NE(warned.warns[0].Text().find("UNION option 子句已被解析但所有存储引擎都将其忽略。"),
            std::string::npos);
}

// A statement sink takes each statement as soon as it is parsed, in text
// order, and the parse answers none; once the parse has an error it takes no
// more.
TEST_F(ParseTest, SinkTakesEachStatementAsItIsParsed) {
  struct Collect final : common::lexer::StmtSink {
    std::vector<std::string> texts;
    void Take(common::ast::StmtNode* s) override { texts.emplace_back(s->OriginalText()); }
  };
  struct Case {
    std::string_view sql;
    std::vector<std::string> texts;
    bool err;
  } cases[] = {
      {"COMMIT;;COMMIT", {"COMMIT;", ";COMMIT"}, false},
      {";;", {}, false},
      {"COMMIT; COMMIT FROM; COMMIT", {"COMMIT;"}, true},
      {"COMMIT 1e400; COMMIT", {}, true},
  };
  for (const Case& c : cases) {
    Collect sink;
    parser.SetStmtSink(&sink);
    ParseResult r = parser.ParseSQL(c.sql);
    parser.SetStmtSink(nullptr);
    EXPECT_TRUE(r.stmts.empty()) << c.sql;
    EXPECT_EQ(static_cast<bool>(r.err), c.err) << c.sql;
    EXPECT_EQ(sink.texts, c.texts) << c.sql;
  }
  EXPECT_EQ(testing::Texts(parser.ParseSQL("COMMIT;COMMIT")).size(), 2u);
}

TEST_F(ParseTest, StatementNodes) {
  ParseResult r = parser.ParseSQL(
      "BEGIN; START TRANSACTION; start transaction read write; START TRANSACTION READ ONLY;"
      "SAVEPOINT Comment; RELEASE SAVEPOINT \"my sp\"; SAVEPOINT cancel; COMMIT");
  ASSERT_FALSE(r.err) << r.err.Text();
  ASSERT_EQ(r.stmts.size(), 8u);
  for (int i = 0; i < 3; i++) {
    auto* b = dyn_cast<BeginStmt>(r.stmts[i]);
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(b->ReadOnly);
    EXPECT_EQ(b->AsOf, nullptr);
  }
  ASSERT_NE(dyn_cast<BeginStmt>(r.stmts[3]), nullptr);
  EXPECT_TRUE(dyn_cast<BeginStmt>(r.stmts[3])->ReadOnly);
  ASSERT_NE(dyn_cast<SavepointStmt>(r.stmts[4]), nullptr);
  EXPECT_EQ(dyn_cast<SavepointStmt>(r.stmts[4])->Name, "Comment");
  ASSERT_NE(dyn_cast<ReleaseSavepointStmt>(r.stmts[5]), nullptr);
  EXPECT_EQ(dyn_cast<ReleaseSavepointStmt>(r.stmts[5])->Name, "my sp");
  EXPECT_EQ(dyn_cast<SavepointStmt>(r.stmts[6])->Name, "cancel");
  EXPECT_NE(dyn_cast<CommitStmt>(r.stmts[7]), nullptr);
  EXPECT_EQ(testing::Print(r.stmts[5]), "RELEASE SAVEPOINT \"my sp\"");
}

TEST_F(ParseTest, KeywordClassesAreNames) {
  // One word of each class, and a reserved word in double quotes.
  for (std::string_view name : {"Comment", "value", "partition", "date", "type", "position",
                                "CANCEL", "DDL", "WIDTH", "END", "rank", "\"select\""}) {
    std::string sql = "SAVEPOINT " + std::string(name);
    ParseResult r = parser.ParseSQL(sql);
    ASSERT_FALSE(r.err) << sql << ": " << r.err.Text();
    ASSERT_EQ(r.stmts.size(), 1u);
    std::string_view want = name.front() == '"' ? name.substr(1, name.size() - 2) : name;
    EXPECT_EQ(dyn_cast<SavepointStmt>(r.stmts[0])->Name, want);
  }
  for (std::string_view reserved : {"select", "FROM", "table", "null"}) {
    std::string sql = "SAVEPOINT " + std::string(reserved);
    EXPECT_TRUE(parser.ParseSQL(sql).err) << sql;
  }
}

TEST_F(ParseTest, ParseOneStmtWantsExactlyOne) {
  for (std::string_view sql : {"COMMIT; COMMIT", "", ";", "  -- only a comment"}) {
    ParseOneResult r = parser.ParseOneStmt(sql, "", "");
    EXPECT_EQ(r.stmt, nullptr) << sql;
    ASSERT_TRUE(r.err) << sql;
    EXPECT_NE(r.err.Text().find("You have an error in your SQL syntax"), std::string::npos);
  }
  ParseOneResult one = parser.ParseOneStmt("COMMIT;", "", "");
  ASSERT_FALSE(one.err);
  EXPECT_NE(dyn_cast<CommitStmt>(one.stmt), nullptr);
  // A syntax error comes back as it is.
  ParseOneResult bad = parser.ParseOneStmt("COMMIT FROM", "", "");
  ASSERT_TRUE(bad.err);
  EXPECT_NE(bad.err.Text().find("\"FROM\""), std::string::npos);
}

TEST_F(ParseTest, LaterParseLeavesEarlierStatements) {
  ParseResult first = parser.ParseSQL("SAVEPOINT a");
  ParseResult second = parser.ParseSQL("COMMIT; COMMIT");
  ParseResult failed = parser.ParseSQL("COMMIT FROM");
  ASSERT_EQ(first.stmts.size(), 1u);
  ASSERT_NE(dyn_cast<SavepointStmt>(first.stmts[0]), nullptr);
  EXPECT_EQ(dyn_cast<SavepointStmt>(first.stmts[0])->Name, "a");
  EXPECT_EQ(testing::Texts(first), std::vector<std::string>{"SAVEPOINT a"});
  EXPECT_EQ(second.stmts.size(), 2u);
  EXPECT_TRUE(failed.stmts.empty());
}

// The flag words are filled unless the caller turns them off; Reset turns
// them on again.
TEST_F(ParseTest, ExpressionFlagsUntilTurnedOff) {
  auto whereFlag = [&] {
    ParseResult r = parser.ParseSQL("SELECT a FROM t WHERE b = f(c)");
    auto* s = r.stmts.empty() ? nullptr : dyn_cast<ast::SelectStmt>(r.stmts[0]);
    return s == nullptr || s->Where == nullptr ? ~uint64_t{0} : s->Where->GetFlag();
  };
  const uint64_t on = common::ast::FlagHasReference | common::ast::FlagHasFunc;
  EXPECT_EQ(whereFlag() & on, on);
  parser.EnableExprFlags(false);
  EXPECT_EQ(whereFlag(), 0u);
  parser.Reset(arena, 0);
  EXPECT_EQ(whereFlag() & on, on);
}

TEST_F(ParseTest, ReusedParserScansAsNew) {
  // The first text leaves the scanner after an identifier followed by a dot,
  // inside a hint-capable keyword run and at a far offset.
  (void)parser.ParseSQL("SAVEPOINT a.");
  Parser fresh(arena, 0);
  for (std::string_view sql : {"1", "COMMIT; SAVEPOINT 1x", "x", "SAVEPOINT"}) {
    ParseResult reused = parser.ParseSQL(sql);
    ParseResult clean = fresh.ParseSQL(sql);
    EXPECT_EQ(reused.err.Text(), clean.err.Text()) << sql;
    EXPECT_EQ(testing::Texts(reused), testing::Texts(clean)) << sql;
  }
}

TEST_F(ParseTest, NearTextIsCutOnCharacterBoundary) {
  // "FROM" and 2044 bytes of 'a', then two-byte characters: byte 2048 of the
  // near text falls inside one of them.
  std::string sql = "COMMIT FROM" + std::string(2041, 'a');
  for (int i = 0; i < 20; i++) sql += "\xC3\xA9";
  ParseResult r = parser.ParseSQL(sql);
  ASSERT_TRUE(r.err);
  std::string text = r.err.Text();
  std::string rest = sql.substr(7);
  std::string note = "(total length ";
  note.append(std::to_string(rest.size())).append(")");
  std::string want = "\"";
  want.append(rest, 0, 2047).append("\" ").append(note);
  EXPECT_NE(text.find(want), std::string::npos) << text.size();
  // And a remainder of exactly 2048 bytes is not cut.
  std::string exact = "COMMIT FROM" + std::string(2044, 'b');
  std::string exactText = parser.ParseSQL(exact).err.Text();
  std::string exactWant = "\"";
  exactWant.append(exact, 7).append("\" ");
  EXPECT_NE(exactText.find(exactWant), std::string::npos);
  EXPECT_EQ(exactText.find("total length"), std::string::npos);
}

TEST_F(ParseTest, BadBytesGiveStatementsOrAnError) {
  std::string_view cases[] = {
      std::string_view("COMMIT\0", 7),
      "SAVEPOINT 'abc",
      "SAVEPOINT \"abc",
      "SAVEPOINT `abc",
      "SAVEPOINT \xC3",
      "COMMIT; \xFF\xFE",
      "SAVEPOINT x'1",
      "SAVEPOINT b'2'",
      "COMMIT /*",
      "COMMIT \\",
      "SAVEPOINT @@",
      "COMMIT :",
      "SAVEPOINT 0x",
      "COMMIT .5e",
      "COMMIT q'[x",
  };
  for (std::string_view sql : cases) {
    ParseResult r = parser.ParseSQL(sql);
    EXPECT_TRUE(r.err ? r.stmts.empty() : true) << sql;
  }
  // An undecodable name is kept with replacement characters and one warning.
  ParseResult r = parser.ParseSQL("SAVEPOINT a\xC3");
  ASSERT_FALSE(r.err) << r.err.Text();
  EXPECT_EQ(r.warns.size(), 1u);
}

TEST_F(ParseTest, BackslashEscapesSetting) {
  // The setting defaults on: the parser's mode has no NO_BACKSLASH_ESCAPES bit.
  EXPECT_EQ(parser.Lexer().GetSQLMode().value(), 8589934606);
  parser.SetSQLMode(parser.Lexer().GetSQLMode() | common::dbbase::ModeNoBackslashEscapes);
  EXPECT_EQ(parser.Lexer().GetSQLMode().value(), 8590983182);
}

TEST_F(ParseTest, CharsetOptions) {
  struct Case {
    std::string_view charset, collation, wantCharset, wantCollation;
  } cases[] = {
      {"", "", "utf8mb4", "utf8mb4_bin"},
      {"gbk", "gbk_bin", "gbk", "gbk_bin"},
      {"nosuch", "", "nosuch", "utf8mb4_bin"},
  };
  for (const Case& c : cases) {
    ParseResult r = parser.Parse("COMMIT", c.charset, c.collation);
    ASSERT_FALSE(r.err);
    EXPECT_EQ(parser.Charset(), c.wantCharset);
    EXPECT_EQ(parser.Collation(), c.wantCollation);
  }
  // ParseSQL starts again from the defaults.
  (void)parser.ParseSQL("COMMIT");
  EXPECT_EQ(parser.Charset(), "utf8mb4");
}

TEST_F(ParseTest, ThreadParserIsResetAndReleased) {
  // A lease after switches were changed and a text was left half scanned
  // parses as a new parser does.
  {
    ParserLease lease(arena, 0);
    lease->SetSQLMode(lease->Lexer().GetSQLMode() | common::dbbase::ModeNoBackslashEscapes);
    lease->SetParserConfig(ParserConfig{.SkipPositionRecording = true});
    (void)lease->Parse("SAVEPOINT a.", "gbk", "gbk_bin");
  }
  Parser fresh(arena, 0);
  for (std::string_view sql : {"COMMIT; SAVEPOINT 1x", "select 'a\\b' from dual", "x"}) {
    common::Arena own;
    ParserLease lease(own, 0);
    EXPECT_EQ(lease->Lexer().GetSQLMode().value(), fresh.Lexer().GetSQLMode().value());
    ParseResult reused = lease->ParseSQL(sql);
    ParseResult clean = fresh.ParseSQL(sql);
    EXPECT_EQ(reused.err.Text(), clean.err.Text()) << sql;
    EXPECT_EQ(testing::Texts(reused), testing::Texts(clean)) << sql;
    // Statements are made in the lease's arena.
    if (!reused.stmts.empty()) {
      EXPECT_GT(own.GetStats().Blocks, 0u) << sql;
    }
  }
  // Released: the kept parser refers to no text of the last request.
  Parser* kept = nullptr;
  {
    ParserLease lease(arena, 0);
    kept = &*lease;
    (void)lease->ParseSQL("COMMIT");
  }
  EXPECT_TRUE(kept->Src().empty());
  // The next lease on this thread gets the same parser; one taken while it
  // is out gets its own.
  ParserLease outer(arena, 0);
  EXPECT_EQ(&*outer, kept);
  ParserLease inner(arena, 0);
  EXPECT_NE(&*inner, kept);
  ParseResult in = inner->ParseSQL("COMMIT");
  ParseResult out = outer->ParseSQL("SAVEPOINT b");
  EXPECT_EQ(testing::Texts(in), std::vector<std::string>{"COMMIT"});
  EXPECT_EQ(testing::Texts(out), std::vector<std::string>{"SAVEPOINT b"});
}

}  // namespace
}  // namespace quorin::oracle_parser
