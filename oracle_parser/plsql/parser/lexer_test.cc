#include "oracle_parser/plsql/parser/lexer.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "common/errors/errors.h"
#include "oracle_parser/plsql/sql/sem/tree/fmt_ctx.h"

namespace quorin::oracle_parser::plsql::parser {
namespace {

using namespace lexbase;

struct FakeAutomaton final : Lookahead {
  bool held = false;
  bool HasLookahead() const override { return held; }
  void ClearLookahead() override { held = false; }
};

// A lexer over the tokens of text (offsets from the first token, as the
// parser entry hands them over).
class LexerTest : public ::testing::Test {
 protected:
  void Load(std::string_view text) {
    scan.Init(text);
    toks.clear();
    size_t start = 0;
    size_t end = 0;
    for (;;) {
      ScanToken t;
      scan.Scan(t);
      if (t.id == 0) break;
      if (toks.empty()) start = static_cast<size_t>(t.pos);
      end = t.lexErr ? text.size() : static_cast<size_t>(scan.Pos());
      t.pos -= static_cast<int32_t>(start);
      toks.push_back(t);
      if (t.lexErr) break;
    }
    src = text.substr(start, end - start);
    lx.init(src, TokenRun(std::span<ScanToken>(toks)), &automaton, arena, 0, false);
  }
  // Hands out n tokens as the grammar would.
  void LexN(int n) {
    ScanToken t;
    for (int i = 0; i < n; ++i) lx.Lex(t);
  }

  common::Arena arena;
  scanner::PLpgSQLScanner scan;
  std::vector<ScanToken> toks;
  std::string_view src;
  FakeAutomaton automaton;
  lexer lx;
};

TEST_F(LexerTest, LexMergesKeywordPairs) {
  struct Case {
    std::string_view in;
    std::vector<int32_t> want;
  };
  const Case cases[] = {
      {"END IF", {END_IF, IF}},
      {"end_if", {END_IF}},
      {"END CASE end", {END_CASE, CASE, END}},
      {"NO SCROLL no", {NO_SCROLL, SCROLL, NO}},
      {"RETURN NEXT RETURN QUERY RETURN x",
       {RETURN_NEXT, NEXT, RETURN_QUERY, QUERY, RETURN, IDENT}},
  };
  for (const Case& c : cases) {
    Load(c.in);
    std::vector<int32_t> got;
    ScanToken t;
    while (lx.Lex(t) != 0) got.push_back(t.id);
    EXPECT_EQ(got, c.want) << c.in;
    EXPECT_EQ(t.pos, static_cast<int32_t>(c.in.size()));
    EXPECT_EQ(t.str, "EOF");
    EXPECT_EQ(lx.lastToken().str, "EOF");
  }
}

TEST_F(LexerTest, ReadsConstructsUpToTheirTerminator) {
  struct Case {
    std::string_view in;
    int skip;  // tokens the grammar consumed first
    bool expr;
    std::string_view want;  // text, or the failure's message
    bool ok;
  };
  const Case cases[] = {
      {"x := f(a, (b; c), [d;e]) ; y", 2, true, "f(a, (b; c), [d;e]) ", true},
      {"x := a /* c */ ;", 2, true, "a /* c */ ", true},
      {"x := a", 2, true, "a", true},
      {"x := ;", 2, true, "missing expression", false},
      {"x ;", 1, false, "missing SQL statement", false},
      {"x := a) ;", 2, true, "mismatched parentheses", false},
      {"x := (a ;", 2, true, "mismatched parentheses", false},
      {"x := 'a", 2, true, "unterminated string", false},
      // The word error is an ordinary token.
      {"x := error ;", 2, true, "error ", true},
  };
  for (const Case& c : cases) {
    Load(c.in);
    LexN(c.skip);
    auto r = lx.ReadSqlExpr({';'});
    if (!c.expr) r = lx.ReadSqlStatement({';'});
    ASSERT_EQ(r.has_value(), c.ok) << c.in;
    if (c.ok) {
      EXPECT_EQ(r->text, c.want) << c.in;
    } else {
      EXPECT_EQ(r.error().Text(), c.want) << c.in;
    }
  }
  // The terminator stays unread; a held look-ahead starts the construct.
  Load("x := a + b ; c");
  LexN(3);
  automaton.held = true;
  auto r = lx.ReadSqlExpr({';'});
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(r->text, "a + b ");
  EXPECT_EQ(r->terminator, ';');
  EXPECT_FALSE(automaton.held);
  EXPECT_EQ(lx.Peek().id, ';');
  // The first of several terminators wins; finding one consumes nothing.
  Load("a b LOOP c .. d");
  auto first = lx.findFirstOccurrence({LOOP, DOT_DOT});
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(*first, LOOP);
  EXPECT_EQ(lx.LastPos(), -1);
  auto ret = lx.ReadReturnExpr();
  ASSERT_TRUE(ret.has_value());
  EXPECT_EQ(*ret, "a b LOOP c .. d");
}

TEST_F(LexerTest, DynamicExecute) {
  Load("EXECUTE IMMEDIATE q INTO STRICT a USING x, y;");
  LexN(2);
  auto d = lx.MakeDynamicExecuteStmt();
  ASSERT_TRUE(d.has_value()) << d.error().Text();
  EXPECT_EQ((*d)->Query, "q ");
  EXPECT_TRUE((*d)->Into);
  EXPECT_TRUE((*d)->Strict);
  EXPECT_EQ((*d)->IntoStr, "a ");
  EXPECT_TRUE((*d)->Params.Present);
  EXPECT_EQ((*d)->Params.Items.size(), 2u);
  EXPECT_EQ(lx.Peek().id, 0);

  // INTO after the USING list names the targets; it is no bind.
  Load("EXECUTE IMMEDIATE 'x' USING a INTO b;");
  LexN(2);
  d = lx.MakeDynamicExecuteStmt();
  ASSERT_TRUE(d.has_value()) << d.error().Text();
  EXPECT_EQ((*d)->Params.Items.size(), 1u);
  EXPECT_TRUE((*d)->Into);
  EXPECT_EQ((*d)->IntoStr, "b");

  Load("EXECUTE IMMEDIATE q RETURNING INTO r;");
  LexN(2);
  d = lx.MakeDynamicExecuteStmt();
  ASSERT_TRUE(d.has_value()) << d.error().Text();
  EXPECT_TRUE((*d)->ReturningInto);
  EXPECT_TRUE((*d)->Strict);
  EXPECT_EQ((*d)->ReturningIntoStr, "r");

  for (std::string_view bad :
       {"EXECUTE IMMEDIATE q USING a, b USING c;", "EXECUTE IMMEDIATE q USING a INTO b USING c;",
        "EXECUTE IMMEDIATE q", "EXECUTE IMMEDIATE q INTO a USING b RETURNING INTO c;",
        "EXECUTE IMMEDIATE q RETURNING r;", "EXECUTE IMMEDIATE q USING ;", "EXECUTE IMMEDIATE ;"}) {
    Load(bad);
    LexN(2);
    EXPECT_FALSE(lx.MakeDynamicExecuteStmt().has_value()) << bad;
  }
}

TEST_F(LexerTest, FetchAndMove) {
  Load("FETCH c INTO a, \"B\";");
  LexN(1);
  auto s = lx.MakeFetchOrMoveStmt(false);
  ASSERT_TRUE(s.has_value()) << s.error().Text();
  auto* f = static_cast<tree::Fetch*>(*s);
  EXPECT_EQ(f->BeforeInto, "c ");
  ASSERT_EQ(f->Target.Items.size(), 2u);
  EXPECT_EQ(f->Target.Items[0].Text, "a");
  EXPECT_EQ(f->Target.Items[1].Text, "\"B\"");
  EXPECT_FALSE(f->IsMove);
  EXPECT_EQ(lx.Peek().id, 0);

  Load("MOVE NEXT FROM c;");
  LexN(1);
  s = lx.MakeFetchOrMoveStmt(true);
  ASSERT_TRUE(s.has_value());
  f = static_cast<tree::Fetch*>(*s);
  EXPECT_EQ(f->BeforeInto, "NEXT FROM c");
  EXPECT_TRUE(f->IsMove);
  EXPECT_FALSE(f->Target.Present);

  for (std::string_view bad :
       {"FETCH c INTO a b;", "FETCH c;", "FETCH c INTO ;", "FETCH c INTO 1;", "FETCH c INTO a,;"}) {
    Load(bad);
    LexN(1);
    EXPECT_FALSE(lx.MakeFetchOrMoveStmt(false).has_value()) << bad;
  }
}

TEST_F(LexerTest, IntegerForLoopControl) {
  Load("FOR i IN REVERSE 1..n BY 2 LOOP x");
  LexN(3);
  auto c = lx.ReadIntegerForLoopControl();
  ASSERT_TRUE(c.has_value()) << c.error().Text();
  EXPECT_TRUE((*c)->Reverse);
  EXPECT_NE((*c)->Lower, nullptr);
  EXPECT_NE((*c)->Upper, nullptr);
  EXPECT_NE((*c)->Step, nullptr);
  EXPECT_EQ(lx.Peek().str, "x");

  Load("FOR i IN 1 .. 10 LOOP");
  LexN(3);
  c = lx.ReadIntegerForLoopControl();
  ASSERT_TRUE(c.has_value()) << c.error().Text();
  EXPECT_FALSE((*c)->Reverse);
  EXPECT_EQ((*c)->Step, nullptr);

  for (std::string_view bad : {"FOR i IN 1..10", "FOR i IN 1..10 BY 2", "FOR i IN ..10 LOOP"}) {
    Load(bad);
    LexN(3);
    EXPECT_FALSE(lx.ReadIntegerForLoopControl().has_value()) << bad;
  }
}

TEST_F(LexerTest, EmbeddedSqlAndTypes) {
  Load("savepoint s1;");
  LexN(1);
  auto e = lx.MakeExecSqlStmt();
  ASSERT_TRUE(e.has_value()) << e.error().Text();
  EXPECT_EQ((*e)->SqlStr, "savepoint s1");
  EXPECT_NE((*e)->SqlStmt, nullptr);
  EXPECT_EQ(lx.Peek().id, 0);

  Load("x");
  EXPECT_TRUE(lx.ParseTypeName("NUMBER(5)").has_value());
  EXPECT_TRUE(lx.ParseTypeName("t.c%TYPE").has_value());
  EXPECT_FALSE(lx.ParseTypeName("t%ROWTYPE(1)").has_value());
  EXPECT_TRUE(lx.ParseExpr("a + 1").has_value());
  EXPECT_FALSE(lx.ParseExpr("a +").has_value());
  EXPECT_FALSE(lx.ParseQuery("select 1 from dual; select 2 from dual").has_value());
  EXPECT_TRUE(lx.ParseStatement("select 1 from dual; select 2 from dual").has_value());
}

TEST_F(LexerTest, LoopLabels) {
  struct Case {
    std::string_view start, end;
    bool ok;
  };
  const Case cases[] = {
      {"", "", true},   {"a", "", true},   {"a", "a", true},
      {"", "a", false}, {"a", "b", false}, {"a", "A", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(lx.checkLoopLabels(c.start, c.end).ok(), c.ok) << c.start << "/" << c.end;
}

TEST_F(LexerTest, LocatedErrors) {
  // Before any token: column 0 of the first line.
  Load("");
  lx.Error("syntax error");
  EXPECT_EQ(lx.LastError().Text(), "[parser:1149]syntax error:source SQL:\n\n^");

  Load("BEGIN\nNULL;\n  'abc");
  LexN(4);
  lx.Error("syntax error: unexpected thing");
  EXPECT_EQ(
      lx.LastError().Text(),
      "[parser:1149]lexical error: unterminated string:source SQL:\nBEGIN\nNULL;\n  'abc\n  ^");

  Load("BEGIN NULL; END; BEGIN NULL; END;");
  LexN(6);
  lx.Error("syntax error: unexpected BEGIN");
  EXPECT_EQ(lx.LastError().Text(),
            "[parser:1149]unexpected BEGIN:source SQL:\nBEGIN NULL; END; BEGIN NULL; END;\n" +
                std::string(17, ' ') + "^");

  // Past the end: after the last character of the last line.
  Load("BEGIN\n  NULL");
  LexN(3);
  lx.setErr(common::errors::New("dropped"));
  std::string text = lx.LastError().Text();
  EXPECT_EQ(text.substr(text.find(":source SQL:")), ":source SQL:\nBEGIN\n  NULL\n      ^");
  EXPECT_EQ(text.find("dropped"), std::string::npos);

  Load("DECLARE x ALIAS FOR y;");
  LexN(3);
  quorin::Error u = lx.Unimplemented("alias");
  EXPECT_EQ(u.Text(), "Unimplemented this syntax:source SQL:\nDECLARE x ALIAS FOR y;\n          ^");
  const auto* ue = As<sql::sem::tree::UnsupportedError>(u);
  ASSERT_NE(ue, nullptr);
  EXPECT_EQ(ue->FeatureName, "alias");
  EXPECT_EQ(lx.LastError(), u);
}

// Tokens fill the head buffer, then chunks that double and stop growing;
// each comes back at its index across every chunk boundary.
TEST(TokenRun, EveryTokenComesBackAtItsIndex) {
  common::Arena arena;
  std::array<ScanToken, 8> head{};
  TokenRun run(head.data(), head.size());
  constexpr int n = 20000;
  for (int i = 0; i < n; ++i) run.push_back(arena, ScanToken{.id = i % 1000, .pos = i, .str = {}});
  ASSERT_EQ(run.size(), static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    ASSERT_EQ(run[static_cast<std::size_t>(i)].pos, i);
    ASSERT_EQ(run[static_cast<std::size_t>(i)].id, i % 1000);
  }
  EXPECT_EQ(head[7].pos, 7);
}

}  // namespace
}  // namespace quorin::oracle_parser::plsql::parser
