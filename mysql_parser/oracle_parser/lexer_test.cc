#include "mysql_parser/oracle_parser/lexer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/arena.h"
#include "mysql_parser/oracle_parser/mysql_grammar.hh"
#include "mysql_parser/oracle_parser/yy_parser.h"

namespace quorin::mysql_parser::oracle_parser {
namespace {

using T = Grammar::token;
using common::dbbase::SQLMode;

struct Tok {
  int tok;
  std::string ident;
  bool operator==(const Tok&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Tok& t) {
  return os << "{" << t.tok << " '" << t.ident << "'}";
}

class LexerTest : public ::testing::Test {
 protected:
  std::vector<Tok> lex(std::string_view text, bool escapes = true) {
    sc.SetSQLMode(SQLModeFor(escapes));
    sc.reset(text, &arena);
    std::vector<Tok> out;
    last.clear();
    for (;;) {
      common::lexer::yySymType v;
      int tok = sc.Lex(v);
      if (tok == 0) break;
      out.push_back({tok, std::string(v.ident)});
      last.push_back(v);
      // An unusable byte is not consumed: the grammar stops there.
      if (tok == T::invalid) break;
    }
    return out;
  }

  common::Arena arena;
  Scanner sc;
  std::vector<common::lexer::yySymType> last;
};

TEST_F(LexerTest, Tokens) {
  struct Case {
    std::string_view text;
    std::vector<Tok> want;
    bool escapes = true;
  } cases[] = {
      {R"('it\'s')", {{T::stringLit, "it's"}}},
      {"'it''s'", {{T::stringLit, "it's"}}},
      {R"('it\'s')", {{T::stringLit, "it\\"}, {T::identifier, "s"}, {T::invalid, ""}}, false},
      {R"('a\%b')", {{T::stringLit, "a\\%b"}}},
      {"0b2 0B101 0b101 0x 0x1F 017",
       {{T::identifier, "0b2"},
        {T::identifier, "0B101"},
        {T::bitLit, "0b101"},
        {T::identifier, "0x"},
        {T::hexLit, "0x1F"},
        {T::intLit, "017"}}},
      {"t.5", {{T::identifier, "t"}, {'.', "."}, {T::identifier, "5"}}},
      {".5 1.5 1e3 1e",
       {{T::decLit, ".5"}, {T::decLit, "1.5"}, {T::floatLit, "1e3"}, {T::identifier, "1e"}}},
      {"@@global.`x` @@SESSION.sql_mode @a.b @'x y'",
       {{T::doubleAtIdentifier, "@@global.x"},
        {T::doubleAtIdentifier, "@@SESSION.sql_mode"},
        {T::singleAtIdentifier, "a.b"},
        {T::singleAtIdentifier, "x y"}}},
      {"a::INT", {{T::identifier, "a"}, {T::doubleColon, ""}, {T::intType, "INT"}}},
      {":name :=", {{T::singleColonIdentifier, "name"}, {T::assignmentEq, ""}}},
      {"count (1)", {{T::builtinCount, "count"}, {'(', "("}, {T::intLit, "1"}, {')', ")"}}},
      {"t.count(1)",
       {{T::identifier, "t"},
        {'.', "."},
        {T::identifier, "count"},
        {'(', "("},
        {T::intLit, "1"},
        {')', ")"}}},
      {"mid(a) mid",
       {{T::builtinSubstring, "mid"},
        {'(', "("},
        {T::identifier, "a"},
        {')', ")"},
        {T::identifier, "mid"}}},
      {"a || b", {{T::identifier, "a"}, {T::pipes, "||"}, {T::identifier, "b"}}},
      {"\"x\" `a``b`", {{T::identifier, "x"}, {T::identifier, "a`b"}}},
      {"N'abc' _utf8mb4'x'",
       {{T::underscoreCS, "utf8"},
        {T::stringLit, "abc"},
        {T::underscoreCS, "utf8mb4"},
        {T::stringLit, "x"}}},
      {"AS OF x MEMBER OF", {{T::asof, "AS OF"}, {T::identifier, "x"}, {T::memberof, "MEMBER OF"}}},
      {"AS `of`", {{T::as, "AS"}, {T::identifier, "of"}}},
      {"select 1 -- c\n#d\n/* 2 */ --", {{T::selectKwd, "select"}, {T::intLit, "1"}}},
      {"1--c --\t2", {{T::intLit, "1"}, {'-', "-"}, {'-', "-"}, {T::identifier, "c"}}},
      {"/*! 1 */ /*!40101 2*/ /*!90000 3 */", {{T::intLit, "1"}, {T::intLit, "2"}}},
      {"/*!50799 1 */ /*!50800 2 */ /*!80000 ; 3 */ /*M! 4 */", {{T::intLit, "1"}}},
      {"a->b c->>d",
       {{T::identifier, "a"},
        {T::jss, ""},
        {T::identifier, "b"},
        {T::identifier, "c"},
        {T::juss, ""},
        {T::identifier, "d"}}},
      {"rank lag", {{T::rank, "rank"}, {T::lag, "lag"}}},
      {"\x01", {{T::invalid, ""}}},
  };
  for (const Case& c : cases) EXPECT_EQ(lex(c.text, c.escapes), c.want) << c.text;
}

TEST_F(LexerTest, DoubleQuotedNameKeepsItsFlag) {
  lex("\"Ab\" Ab");
  ASSERT_EQ(last.size(), 2u);
  EXPECT_TRUE(last[0].doubleQuoted);
  EXPECT_FALSE(last[1].doubleQuoted);
}

TEST_F(LexerTest, Comments) {
  EXPECT_TRUE(lex("/* abc").empty());
  ASSERT_EQ(sc.Errs().size(), 1u);
  EXPECT_EQ(sc.Errs()[0].Text(), "near '/* abc' at line 1");

  std::vector<Tok> toks = lex("select /*+ MERGE(t) */ 1");
  ASSERT_EQ(toks.size(), 3u);
  EXPECT_EQ(toks[1], (Tok{T::hintComment, "/*+ MERGE(t) */"}));
  EXPECT_EQ(lex("select 1 /*+ x */").size(), 2u);

  EXPECT_EQ(lex("FOR UPDATE /*+ x */").size(), 2u);
  EXPECT_TRUE(sc.Errs().empty());
  ASSERT_EQ(sc.Warns().size(), 1u);
  EXPECT_EQ(sc.Warns()[0].Text(), "near '/*+' at line 1");
}

TEST_F(LexerTest, NumberLiterals) {
  ASSERT_EQ(lex("9223372036854775807 9223372036854775808 18446744073709551616").size(), 3u);
  EXPECT_EQ(std::get<int64_t>(last[0].item.v), 9223372036854775807);
  EXPECT_EQ(std::get<uint64_t>(last[1].item.v), 9223372036854775808u);
  EXPECT_EQ(lex("18446744073709551616")[0].tok, T::decLit);
  EXPECT_TRUE(sc.Errs().empty());

  EXPECT_EQ(lex("1e400")[0].tok, T::invalid);
  ASSERT_EQ(sc.Errs().size(), 1u);
  EXPECT_EQ(sc.Errs()[0].Text(), "[types:1367]Illegal double '1e400' value found during parsing");
}

TEST_F(LexerTest, NestingLimitEndsTheTokens) {
  // More open parentheses than the shared limit: one error, then the end.
  std::string deep(kMaxParenDepth + 5, '(');
  EXPECT_EQ(lex(deep).size(), static_cast<std::size_t>(kMaxParenDepth));
  ASSERT_EQ(sc.Errs().size(), 1u);
  EXPECT_NE(sc.Errs()[0].Text().find("deeper than 1000 levels"), std::string::npos);
}

TEST(GetInt64FromNUM, OutOfRangeText) {
  auto [v, text] = getInt64FromNUM(common::valueop::Value(uint64_t{18446744073709551615u}));
  EXPECT_EQ(v, -1);
  EXPECT_EQ(text,
            "18446744073709551615 is out of range [–9223372036854775808,9223372036854775807]");
  auto [w, none] = getInt64FromNUM(common::valueop::Value(int64_t{-5}));
  EXPECT_EQ(w, -5);
  EXPECT_EQ(none, "");
}

TEST_F(LexerTest, ResetClearsEveryScanState) {
  // "t." leaves the dot flag set and SELECT the hint keyword; a new text
  // scans as on a fresh scanner.
  lex("t.");
  EXPECT_EQ(lex("5"), (std::vector<Tok>{{T::intLit, "5"}}));
  lex("select");
  EXPECT_EQ(lex("/*+ x */ 5"), (std::vector<Tok>{{T::intLit, "5"}}));
}

}  // namespace
}  // namespace quorin::mysql_parser::oracle_parser
