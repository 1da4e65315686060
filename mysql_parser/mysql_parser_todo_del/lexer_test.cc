#include "mysql_parser/mysql_parser_todo_del/lexer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/arena.h"
#include "common/lexer/sym_type.h"
#include "mysql_parser/mysql_parser_todo_del/legacy_grammar.hh"
#include "mysql_parser/mysql_parser_todo_del/yy_parser.h"

namespace quorin::mysql_parser::mysql_parser_todo_del {
namespace {

using T = Grammar::token;

struct Tok {
  int tok;
  std::string ident;
  bool doubleQuoted = false;
  bool operator==(const Tok&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Tok& t) {
  return os << "{" << t.tok << " '" << t.ident << "'" << (t.doubleQuoted ? " dq" : "") << "}";
}

class LexerTest : public ::testing::Test {
 protected:
  LexerTest() { sc.SetSQLMode(kLegacySQLMode); }

  std::vector<Tok> lex(std::string_view text) {
    sc.reset(text, &arena);
    std::vector<Tok> out;
    last.clear();
    for (;;) {
      common::lexer::yySymType v;
      int tok = sc.Lex(v);
      if (tok == 0) break;
      out.push_back({tok, std::string(v.ident), v.doubleQuoted});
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
  } cases[] = {
      {R"("a"."b")", {{T::identifier, "a", true}, {'.', "."}, {T::identifier, "b", true}}},
      {"`a`.`b`", {{T::identifier, "a", true}, {'.', "."}, {T::identifier, "b", true}}},
      {"`a``b`", {{T::identifier, "a`b", true}}},
      {"1 --x", {{T::intLit, "1"}, {'-', "-"}, {'-', "-"}, {T::identifier, "x"}}},
      {"-- x\n1", {{T::intLit, "1"}}},
      {"1 --", {{T::intLit, "1"}}},
      {"1 --\tx", {{T::intLit, "1"}}},
      // A control byte that is no white space does not open the comment.
      {std::string_view("--\x01", 3), {{'-', "-"}, {'-', "-"}, {T::invalid, ""}}},
      {"/*!40101 SET x=1 */",
       {{T::set, "SET"}, {T::identifier, "x"}, {T::eq, "="}, {T::intLit, "1"}}},
      {"/*!4010 SET */", {{T::intLit, "4010"}, {T::set, "SET"}}},
      // MySQL 5.7 and before is SQL; a later release and /*M! stay comments.
      {"/*!50799 COMMIT */ /*!50800 COMMIT */ /*!80000 ; COMMIT */ 1 /*M! COMMIT */",
       {{T::commit, "COMMIT"}, {T::intLit, "1"}}},
      {"0b12 0B101 0x 0b101 0x1F x'1F'",
       {{T::identifier, "0b12"},
        {T::identifier, "0B101"},
        {T::identifier, "0x"},
        {T::bitLit, "0b101"},
        {T::hexLit, "0x1F"},
        {T::hexLit, "x'1F'"}}},
      {"t.5", {{T::identifier, "t"}, {'.', "."}, {T::identifier, "5"}}},
      {".5 1.5 1e3 1.5E-3 1e",
       {{T::decLit, ".5"},
        {T::decLit, "1.5"},
        {T::floatLit, "1e3"},
        {T::floatLit, "1.5E-3"},
        {T::identifier, "1e"}}},
      {"count(*)", {{T::builtinCount, "count"}, {'(', "("}, {'*', "*"}, {')', ")"}}},
      {"count (*)", {{T::identifier, "count"}, {'(', "("}, {'*', "*"}, {')', ")"}}},
      {"N'abc' n", {{T::underscoreCS, "utf8"}, {T::stringLit, "abc"}, {T::identifier, "n"}}},
      {"_UCS2'x'", {{T::underscoreCS, "ucs2"}, {T::stringLit, "x"}}},
      {"_utf8mb4'x' _nocs",
       {{T::underscoreCS, "utf8mb4"}, {T::stringLit, "x"}, {T::identifier, "_nocs"}}},
      {"@@GLOBAL.`x` @@SESSION.sql_mode @a.b",
       {{T::doubleAtIdentifier, "@@global.x"},
        {T::doubleAtIdentifier, "@@SESSION.sql_mode"},
        {T::singleAtIdentifier, "a.b"}}},
      {"a || b", {{T::identifier, "a"}, {T::pipesAsOr, "||"}, {T::identifier, "b"}}},
      {"as  of asof", {{T::asof, "as of"}, {T::identifier, "asof"}}},
      {"AS ofx", {{T::as, "AS"}, {T::identifier, "ofx"}}},
      {"member OF", {{T::memberof, "member OF"}}},
      {"TO TIMESTAMP '1'", {{T::toTimestamp, "TO TIMESTAMP"}, {T::stringLit, "1"}}},
      {"TO TIMESTAMP x", {{T::to, "TO"}, {T::timestampType, "TIMESTAMP"}, {T::identifier, "x"}}},
      // ":" stands alone but in "::" and ":=".
      {"a::b :x :=",
       {{T::identifier, "a"},
        {T::doubleColon, ""},
        {T::identifier, "b"},
        {':', ":"},
        {T::identifier, "x"},
        {T::assignmentEq, ""}}},
      {"a..b", {{T::identifier, "a"}, {'.', "."}, {'.', "."}, {T::identifier, "b"}}},
      {"select Select t.select select.t",
       {{T::selectKwd, "select"},
        {T::selectKwd, "Select"},
        {T::identifier, "t"},
        {'.', "."},
        {T::identifier, "select"},
        {T::identifier, "select"},
        {'.', "."},
        {T::identifier, "t"}}},
      {"schema database distinctrow",
       {{T::database, "schema"}, {T::database, "database"}, {T::distinct, "distinctrow"}}},
      {"rank", {{T::rank, "rank"}}},
      {"'it''s' 'a\\nb' 'a\\%b'",
       {{T::stringLit, "it's"}, {T::stringLit, "a\nb"}, {T::stringLit, "a\\%b"}}},
      {"\\N <=> != <> << >> && &^ ->> ->",
       {{T::null, "\\N"},
        {T::nulleq, "<=>"},
        {T::neq, "!="},
        {T::neqSynonym, "<>"},
        {T::lsh, "<<"},
        {T::rsh, ">>"},
        {T::andand, "&&"},
        {T::andnot, "&^"},
        {T::juss, ""},
        {T::jss, ""}}},
      {"'open", {{T::invalid, ""}}},
  };
  for (const Case& c : cases) EXPECT_EQ(lex(c.text), c.want) << c.text;
}

TEST_F(LexerTest, RawHexCase) {
  // 0X1F scans as a hexadecimal literal, which the literal hook refuses.
  sc.reset("0X1F", &arena);
  EXPECT_EQ(sc.scan().tok, T::hexLit);
  EXPECT_EQ(lex("0X1F"), (std::vector<Tok>{{T::invalid, "0X1F"}}));
  ASSERT_EQ(sc.Errs().size(), 1u);
}

TEST_F(LexerTest, WhiteSpaceIsAscii) {
  // A no-break space (0xA0) and 0x85 start names, never separate them.
  EXPECT_EQ(lex("a\xA0"
                "b"),
            (std::vector<Tok>{{T::identifier,
                               "a\xEF\xBF\xBD"
                               "b"}}));
  EXPECT_EQ(lex("a\v\fb"), (std::vector<Tok>{{T::identifier, "a"}, {T::identifier, "b"}}));
}

TEST_F(LexerTest, ResetClearsEveryField) {
  // A name before "." makes a digit run a name; the next text starts afresh.
  lex("a.");
  EXPECT_EQ(lex("1"), (std::vector<Tok>{{T::intLit, "1"}}));
  lex("SELECT /*+ BKA(t) */");
  EXPECT_EQ(sc.LastHintPos().Offset, 7);
  lex("1");
  EXPECT_EQ(sc.LastHintPos().Offset, 0);
}

TEST_F(LexerTest, WindowWords) {
  sc.EnableWindowFunc(false);
  EXPECT_EQ(lex("rank"), (std::vector<Tok>{{T::identifier, "rank"}}));
  sc.EnableWindowFunc(true);
}

TEST_F(LexerTest, NumberValues) {
  auto toks = lex("9223372036854775807 9223372036854775808 18446744073709551616 1.5e3");
  ASSERT_EQ(toks.size(), 4u);
  EXPECT_EQ(toks[0].tok, T::intLit);
  EXPECT_EQ(std::get<int64_t>(last[0].item.v), 9223372036854775807);
  EXPECT_EQ(toks[1].tok, T::intLit);
  EXPECT_EQ(std::get<uint64_t>(last[1].item.v), 9223372036854775808u);
  EXPECT_EQ(toks[2].tok, T::decLit);
  EXPECT_EQ(std::get<double>(last[3].item.v), 1500.0);
  EXPECT_TRUE(sc.Errs().empty());
}

TEST_F(LexerTest, HintComments) {
  struct Case {
    std::string_view text;
    int hints;
    std::size_t warns;
  } cases[] = {
      {"SELECT /*+ BKA(t) */ 1", 1, 0},   {"/*+ BKA(t) */ SELECT", 0, 0},
      {"FOR UPDATE /*+ BKA(t) */", 0, 1}, {"BINDING FOR SELECT /*+ BKA(t) */", 1, 0},
      {"PARTITION /*+ x */", 1, 0},       {"ALTER /*+ x */", 0, 0},
  };
  for (const Case& c : cases) {
    int hints = 0;
    for (const Tok& t : lex(c.text)) hints += t.tok == T::hintComment;
    EXPECT_EQ(hints, c.hints) << c.text;
    EXPECT_EQ(sc.Warns().size(), c.warns) << c.text;
  }
  lex("FOR UPDATE /*+ BKA(t) */");
  EXPECT_EQ(sc.Warns()[0].Text(), "在第 1 行附近 '/*+'");
}

TEST_F(LexerTest, DepthLimit) {
  lex(std::string(kMaxParenDepth, '(') + ")(");
  EXPECT_TRUE(sc.Errs().empty());
  lex(std::string(kMaxParenDepth + 1, '('));
  ASSERT_EQ(sc.Errs().size(), 1u);
  EXPECT_NE(sc.Errs()[0].Text().find("deeper than 1000 levels"), std::string::npos);
}

TEST_F(LexerTest, OpenComment) {
  lex("SELECT /* never closed");
  ASSERT_EQ(sc.Errs().size(), 1u);
  EXPECT_EQ(sc.Errs()[0].Text(), "在第 1 行附近 '/* never closed'");
}

}  // namespace
}  // namespace quorin::mysql_parser::mysql_parser_todo_del
