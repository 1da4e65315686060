#include "mysql_parser/mysql_parser_todo_del/yy_parser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/terror/terror.h"
#include "common/types/etc.h"
#include "mysql_parser/mysql_parser_todo_del/ast/utility.h"
#include "mysql_parser/mysql_parser_todo_del/test_util.h"

namespace quorin::mysql_parser::mysql_parser_todo_del {
namespace {

using testing::Print;
using testing::Texts;

class LegacyParserTest : public testing::ParserTest {};

TEST_F(LegacyParserTest, StatementTexts) {
  struct Case {
    std::string_view sql;
    std::vector<std::string> texts;
  } cases[] = {
      {"", {}},
      {" \n\t", {}},
      {";;", {}},
      {"/*c*/", {}},
      {"-- only a comment", {}},
      {"COMMIT; COMMIT", {"COMMIT;", " COMMIT"}},
      {";COMMIT", {";COMMIT"}},
      {"COMMIT;\n", {"COMMIT;"}},
      {"\nCOMMIT\n", {"COMMIT"}},
      {"/*a*/ COMMIT; /*b*/ ROLLBACK", {"/*a*/ COMMIT;", " /*b*/ ROLLBACK"}},
  };
  for (const Case& c : cases) {
    ParseResult r = parser.ParseSQL(c.sql);
    EXPECT_FALSE(r.err) << c.sql << ": " << r.err.Text();
    EXPECT_TRUE(r.warns.empty()) << c.sql;
    EXPECT_EQ(Texts(r), c.texts) << c.sql;
  }
}

TEST_F(LegacyParserTest, Transactions) {
  struct Case {
    std::string_view sql;
    std::string printed;
  } cases[] = {
      {"BEGIN", "START TRANSACTION"},
      {"start transaction", "START TRANSACTION"},
      {"START TRANSACTION READ WRITE", "START TRANSACTION"},
      {"START TRANSACTION READ ONLY", "START TRANSACTION READ ONLY"},
      {"COMMIT", "COMMIT"},
      {"ROLLBACK", "ROLLBACK"},
      {"ROLLBACK TO sp1", "ROLLBACK TO sp1"},
      {"ROLLBACK TO SAVEPOINT sp1", "ROLLBACK TO sp1"},
      {"ROLLBACK TO savepoint", "ROLLBACK TO savepoint"},
      {"SAVEPOINT status", "SAVEPOINT status"},
      {"RELEASE SAVEPOINT `a`", "RELEASE SAVEPOINT a"},
  };
  for (const Case& c : cases) {
    ParseResult r = parser.ParseSQL(c.sql);
    ASSERT_FALSE(r.err) << c.sql << ": " << r.err.Text();
    ASSERT_EQ(r.stmts.size(), 1u) << c.sql;
    EXPECT_EQ(Print(r.stmts[0]), c.printed) << c.sql;
  }
  auto* rb = One<ast::RollbackStmt>("ROLLBACK TO SAVEPOINT Sp1");
  ASSERT_NE(rb, nullptr);
  EXPECT_EQ(rb->SavepointName, "Sp1");
  EXPECT_TRUE(rb->HasSavePoint);
  auto* b = One<ast::BeginStmt>("START TRANSACTION READ ONLY");
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(b->ReadOnly);
}

TEST_F(LegacyParserTest, Identifiers) {
  struct Case {
    std::string_view sql;
    std::string name;  // empty: a syntax error
  } cases[] = {
      {"SAVEPOINT Status", "Status"},        // unreserved
      {"SAVEPOINT cast", "cast"},            // no keyword but before "("
      {"SAVEPOINT ADMIN", "ADMIN"},          // extension keyword
      {"SAVEPOINT count", "count"},          // a built-in name elsewhere
      {"SAVEPOINT \"Sel ect\"", "Sel ect"},  // double quotes quote names
      {"SAVEPOINT `select`", "select"},
      {"SAVEPOINT select", ""},
      {"SAVEPOINT from", ""},
      {"SAVEPOINT 'x'", ""},
  };
  for (const Case& c : cases) {
    ParseResult r = parser.ParseSQL(c.sql);
    if (c.name.empty()) {
      EXPECT_TRUE(r.err) << c.sql;
      continue;
    }
    ASSERT_FALSE(r.err) << c.sql << ": " << r.err.Text();
    ASSERT_EQ(r.stmts.size(), 1u);
    EXPECT_EQ(common::ast::dyn_cast<ast::SavepointStmt>(r.stmts[0])->Name, c.name) << c.sql;
  }
}

TEST_F(LegacyParserTest, SyntaxErrors) {
  EXPECT_EQ(ErrorOf("COMMIT; FOO"), "在第 1 行，第 11 列附近出现错误，靠近 \"FOO\" ");
  EXPECT_EQ(ErrorOf("COMMIT\nCOMMIT"), "在第 2 行，第 7 列附近出现错误，靠近 \"COMMIT\" ");
  EXPECT_EQ(ErrorOf("ROLLBACK TO"), "在第 1 行，第 11 列附近出现错误，靠近 \"\" ");
  // A byte that starts no token.
  EXPECT_EQ(ErrorOf("COMMIT \x01"), "在第 1 行，第 7 列附近出现错误，靠近 \"\x01\" ");
  // A NUL byte or a cut character is quoted as U+FFFD.
  EXPECT_EQ(ErrorOf(std::string_view("COMMIT \0\xC3", 9)),
            "在第 1 行，第 7 列附近出现错误，靠近 \"\xEF\xBF\xBD\xEF\xBF\xBD\" ");
  // The quoted rest is cut at 2048 bytes, on a character boundary.
  std::string rest(3000, 'a');
  EXPECT_EQ(ErrorOf("COMMIT " + rest), "在第 1 行，第 3007 列附近出现错误，靠近 \"" +
                                           std::string(2048, 'a') + "\" (total length 3000)");
  EXPECT_EQ(ErrorOf("COMMIT " + std::string(2048, 'a')),
            "在第 1 行，第 2055 列附近出现错误，靠近 \"" + std::string(2048, 'a') + "\" ");
  std::string wide = std::string(2047, 'a') + "\xC3\xA9" + std::string(951, 'a');
  std::string err = ErrorOf("COMMIT " + wide);
  EXPECT_NE(err.find("靠近 \"" + std::string(2047, 'a') + "\" (total length 3000)"),
            std::string::npos);
}

TEST_F(LegacyParserTest, Numbers) {
  // A literal with more digits than a DECIMAL holds (65) fails with the
  // decimal's range error, before the syntax error at it; leading zeros do
  // not count.
  struct Case {
    std::string lit;
    bool outOfRange;
  } cases[] = {
      {std::string(70, '9'), true},
      {std::string(66, '9'), true},
      {"1." + std::string(65, '0'), true},
      {std::string(82, '9'), true},
      {std::string(65, '9'), false},
      {std::string(10, '0') + std::string(65, '9'), false},
      {std::string(30, '9') + "." + std::string(35, '9'), false},
  };
  for (const Case& c : cases) {
    ParseResult r = parser.ParseSQL("COMMIT " + c.lit);
    EXPECT_TRUE(r.stmts.empty()) << c.lit;
    EXPECT_EQ(common::terror::ErrorEqual(r.err, common::types::ErrDataOutOfRange.FastGenByArgs()),
              c.outOfRange)
        << c.lit << ": " << r.err.Text();
  }
  EXPECT_EQ(ErrorOf("COMMIT " + std::string(70, '9')),
            "[types:1690]DECIMAL value is out of range in '" + std::string(70, '9') + "'");
  ParseResult r = parser.ParseSQL("COMMIT 1e400");
  EXPECT_TRUE(r.stmts.empty());
  EXPECT_NE(r.err.Text().find("Illegal double '1e400' value found during parsing"),
            std::string::npos)
      << r.err.Text();

  // A hexadecimal or bit literal the literal hook refuses fails with its message.
  EXPECT_NE(ErrorOf("COMMIT 0X1F").find("十六进制字面量： "), std::string::npos);
  EXPECT_NE(ErrorOf("COMMIT b'12'").find("在第 1 行"), std::string::npos);

  auto [v, text] = getInt64FromNUM(common::valueop::Value(uint64_t{18446744073709551615u}));
  EXPECT_EQ(v, -1);
  EXPECT_EQ(text,
            "18446744073709551615 is out of range [–9223372036854775808,9223372036854775807]");
  auto [w, none] = getInt64FromNUM(common::valueop::Value(int64_t{-5}));
  EXPECT_EQ(w, -5);
  EXPECT_EQ(none, "");
}

TEST_F(LegacyParserTest, ErrorValues) {
  struct Case {
    quorin::Error err;
    std::string text;
  } cases[] = {
      {ErrTooBigDisplayWidth.GenWithStackByArgs({"c", 255}),
       "[parser:1439]Display width out of range for column 'c' (max = 255)"},
      {ErrTooBigPrecision.GenWithStackByArgs({70, "c", 65}),
       "[parser:1426]Too big precision 70 specified for column 'c'. Maximum is 65."},
      {ErrWarnDeprecatedIntegerDisplayWidth.GenWithStackByArgs(),
       "[parser:1681]Integer display width is deprecated and will be removed in a future release."},
      {ErrWarnDeprecatedSyntaxNoReplacement.GenWithStackByArgs({"x"}),
       "[parser:1681]'x' is deprecated and will be removed in a future release."},
      {ErrUnknownAlterAlgorithm.GenWithStackByArgs({"FAST"}),
       "[parser:1800]Unknown ALGORITHM 'FAST'"},
      {ErrWarnMemoryQuotaOverflow.GenWithStackByArgs({5}),
       "[parser:8063]Max value of MEMORY_QUOTA is 5 bytes, ignore this invalid limit"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.err.Text(), c.text);
}

TEST_F(LegacyParserTest, ParseOneStmt) {
  for (std::string_view sql : {"COMMIT; COMMIT", "", ";"}) {
    ParseOneResult r = parser.ParseOneStmt(sql, "", "");
    EXPECT_EQ(r.stmt, nullptr) << sql;
    EXPECT_TRUE(common::terror::ErrorEqual(r.err, ErrSyntax.FastGenByArgs())) << sql;
  }
  ParseOneResult r = parser.ParseOneStmt("COMMIT;", "", "");
  ASSERT_FALSE(r.err) << r.err.Text();
  EXPECT_EQ(Print(r.stmt), "COMMIT");
}

TEST_F(LegacyParserTest, ReusedParser) {
  ASSERT_TRUE(parser.ParseSQL("COMMIT; FOO").err);
  ParseResult r = parser.ParseSQL("ROLLBACK;SAVEPOINT a");
  ASSERT_FALSE(r.err) << r.err.Text();
  EXPECT_EQ(Texts(r), (std::vector<std::string>{"ROLLBACK;", "SAVEPOINT a"}));
}

TEST_F(LegacyParserTest, BadInput) {
  const std::string texts[] = {
      std::string("COMMIT\0;", 8),
      "COMMIT; SAVEPOINT \xE4\xB8",
      "SAVEPOINT 'open",
      "SAVEPOINT \"open",
      "SAVEPOINT `open",
      "COMMIT /* open",
      "COMMIT /*! open",
      "COMMIT; /*!40101 SAVEPOINT a",
      "ROLLBACK TO x'1F",
      "SAVEPOINT @",
      std::string(1 << 20, ';') + "COMMIT",
      "COMMIT " + std::string(1 << 20, 'x'),
  };
  for (const std::string& t : texts) {
    ParseResult r = parser.ParseSQL(t);
    EXPECT_TRUE(!r.err || r.stmts.empty()) << t.substr(0, 40);
  }
  // An open version comment ends the text with its own error.
  EXPECT_EQ(ErrorOf("COMMIT; /*!40101 SAVEPOINT a"), "在第 1 行附近 '/*!40101 SAVEPOINT a'");
  EXPECT_EQ(Texts(parser.ParseSQL(std::string(1 << 20, ';') + "COMMIT")).size(), 1u);
}

TEST_F(LegacyParserTest, TargetRow) {
  EXPECT_TRUE(
      New(arena, 0, ParseRowOf(common::constant::BREVANE_MYSQL))->Target().MysqlDoubleColonCast);
  EXPECT_FALSE(parser.Target().MysqlDoubleColonCast);
}

}  // namespace
}  // namespace quorin::mysql_parser::mysql_parser_todo_del
