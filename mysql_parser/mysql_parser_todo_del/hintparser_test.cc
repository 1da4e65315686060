#include "mysql_parser/mysql_parser_todo_del/hintparser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mysql_parser/mysql_parser_todo_del/test_util.h"

namespace quorin::mysql_parser::mysql_parser_todo_del {
namespace {

using common::lexer::testing::ErrorTexts;

class HintTest : public testing::ParserTest {
 protected:
  HintResult hint(std::string_view comment) {
    parser.ParseSQL("");  // a fresh scanner: the comment starts at line 1, column 0
    return parser.parseHint(comment);
  }
};

TEST_F(HintTest, Tables) {
  HintResult r = hint("/*+ HASH_JOIN(t1, db.t2@qb PARTITION(p0, p1)) */");
  EXPECT_TRUE(r.errs.empty());
  ASSERT_EQ(r.hints.size(), 1u);
  const ast::TableOptimizerHint* h = r.hints[0];
  EXPECT_EQ(h->HintName.O, "HASH_JOIN");
  ASSERT_EQ(h->Tables.size(), 2u);
  EXPECT_EQ(h->Tables[0].TableName.O(), "t1");
  EXPECT_EQ(h->Tables[0].DBName.O(), "");
  EXPECT_EQ(h->Tables[1].DBName.O(), "db");
  EXPECT_EQ(h->Tables[1].TableName.O(), "t2");
  EXPECT_EQ(h->Tables[1].QBName.O(), "qb");
  ASSERT_EQ(h->Tables[1].PartitionList.size(), 2u);
  EXPECT_EQ(h->Tables[1].PartitionList[1].O, "p1");

  r = hint("/*+ veza_hj(T) MERGE() QB_NAME(q1) QB_NAME(q2, v1@a . @b) */");
  EXPECT_TRUE(r.errs.empty());
  ASSERT_EQ(r.hints.size(), 4u);
  EXPECT_EQ(r.hints[0]->HintName.O, "veza_hj");
  EXPECT_EQ(r.hints[0]->Tables[0].TableName.L(), "t");
  EXPECT_TRUE(r.hints[1]->Tables.empty());
  EXPECT_EQ(r.hints[2]->QBName.O, "q1");
  EXPECT_EQ(r.hints[3]->QBName.O, "q2");
  ASSERT_EQ(r.hints[3]->Tables.size(), 2u);
  EXPECT_EQ(r.hints[3]->Tables[0].TableName.O(), "v1");
  EXPECT_EQ(r.hints[3]->Tables[1].QBName.O(), "b");
}

TEST_F(HintTest, Values) {
  HintResult r = hint("/*+ MAX_EXECUTION_TIME(1000), MAX_EXECUTION_TIME(@qb1 5) */");
  EXPECT_TRUE(r.errs.empty());
  ASSERT_EQ(r.hints.size(), 2u);
  EXPECT_EQ(r.hints[0]->HintData.Tp, ast::HintData::Uint);
  EXPECT_EQ(r.hints[0]->HintData.Uint64, 1000u);
  EXPECT_EQ(r.hints[0]->QBName.O, "");
  EXPECT_EQ(r.hints[1]->QBName.O, "qb1");

  r = hint("/*+ SET_VAR(a = 'x') SET_VAR(b = \"y\") SET_VAR(c = 7) */");
  EXPECT_TRUE(r.errs.empty());
  ASSERT_EQ(r.hints.size(), 3u);
  EXPECT_EQ(r.hints[0]->HintData.Tp, ast::HintData::SetVar);
  EXPECT_EQ(r.hints[0]->HintData.Var.VarName, "a");
  EXPECT_EQ(r.hints[0]->HintData.Var.Value, "x");
  EXPECT_EQ(r.hints[1]->HintData.Var.Value, "y");
  EXPECT_EQ(r.hints[2]->HintData.Var.Value, "7");
}

TEST_F(HintTest, UnsupportedHints) {
  HintResult r = hint("/*+ BKA(t) NO_INDEX_MERGE() */");
  ASSERT_EQ(r.hints.size(), 1u);
  EXPECT_EQ(r.hints[0]->HintName.O, "NO_INDEX_MERGE");
  EXPECT_EQ(ErrorTexts(r.errs),
            (std::vector<std::string>{
                "[parser:8061]Optimizer hint BKA is not supported by VeZA and is ignored"}));
  r = hint("/*+ JOIN_ORDER(a, b) SEMIJOIN(@q MATERIALIZATION) INDEX_MERGE(t i1, i2) */");
  EXPECT_TRUE(r.hints.empty());
  EXPECT_EQ(r.errs.size(), 3u);
}

TEST_F(HintTest, Errors) {
  struct Case {
    std::string_view comment;
    std::string firstError;
  } cases[] = {
      {"/*+ USE_INDEX(t, i) */",
       "[parser:1064]Optimizer hint syntax error at 在第 1 行，第 13 列附近出现错误，靠近 "
       "\"USE_INDEX(t, i) */\" "},
      {"/*+ MAX_EXECUTION_TIME(1e5) */",
       "[parser:8062]Cannot use floating point number '1e5' (tok = 57880) in an optimizer hint"},
      {"/*+ MAX_EXECUTION_TIME(1.5) */",
       "[parser:8062]Cannot use decimal number '1.5' (tok = 57881) in an optimizer hint"},
      {"/*+ MAX_EXECUTION_TIME(99999999999999999999) */",
       "[parser:8065]integer value is out of range in '99999999999999999999'"},
      {"/*+ MERGE(x'1F') */",
       "[parser:8062]Cannot use hexadecimal literal 'x'1F'' (tok = 57883) in an optimizer hint"},
      {"/*+ MERGE(a := b) */",
       "[parser:8062]Cannot use unknown token '' (tok = 57886) in an optimizer hint"},
  };
  for (const Case& c : cases) {
    HintResult r = hint(c.comment);
    EXPECT_TRUE(r.hints.empty()) << c.comment;
    ASSERT_FALSE(r.errs.empty()) << c.comment;
    EXPECT_EQ(r.errs[0].Text(), c.firstError) << c.comment;
  }
}

TEST_F(HintTest, Separators) {
  EXPECT_EQ(hint("/*+ MERGE(a) MERGE(b) */").hints.size(), 2u);
  EXPECT_EQ(hint("/*+ MERGE(a),MERGE(b) */").hints.size(), 2u);
  // Hint words name tables and indexes.
  HintResult r = hint("/*+ MERGE(merge, bka) */");
  ASSERT_EQ(r.hints.size(), 1u);
  EXPECT_EQ(r.hints[0]->Tables[1].TableName.O(), "bka");
}

}  // namespace
}  // namespace quorin::mysql_parser::mysql_parser_todo_del
