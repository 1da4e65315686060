#include "mysql_parser/oracle_parser/hintparser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mysql_parser/oracle_parser/test_util.h"

namespace quorin::mysql_parser::oracle_parser {
namespace {

using common::lexer::testing::ErrorTexts;

class HintTest : public testing::ParserTest {
 protected:
  HintResult hint(std::string_view comment) {
    parser.ParseSQL("");  // a fresh scanner: the comment starts at line 1, column 0
    return parser.parseHint(comment);
  }
};

TEST_F(HintTest, TablesAndNames) {
  HintResult r = hint("/*+ MERGE(t1, db.T2) */");
  EXPECT_TRUE(r.errs.empty());
  ASSERT_EQ(r.hints.size(), 1u);
  const ast::TableOptimizerHint* h = r.hints[0];
  EXPECT_EQ(h->HintName.L, "merge");
  ASSERT_EQ(h->Tables.size(), 2u);
  EXPECT_EQ(h->Tables[0].TableName.O(), "t1");
  EXPECT_EQ(h->Tables[1].DBName.O(), "db");
  EXPECT_EQ(h->Tables[1].TableName.O(), "T2");
  EXPECT_EQ(h->Tables[1].TableName.L(), "t2");

  r = hint("/*+ QB_NAME(qb1) MERGE(@qb1 t1) SKIPTRANSFORM */");
  EXPECT_TRUE(r.errs.empty());
  ASSERT_EQ(r.hints.size(), 3u);
  EXPECT_EQ(r.hints[0]->QBName.O, "qb1");
  EXPECT_EQ(r.hints[1]->QBName.O, "qb1");
  EXPECT_EQ(r.hints[2]->HintName.L, "skiptransform");
}

TEST_F(HintTest, Problems) {
  struct Case {
    std::string_view comment;
    std::size_t hints;
    std::vector<std::string> errs;
  } cases[] = {
      {"/*+ MERGE(t) INDEX(t i) */",
       0,
       {"[parser:1064]Optimizer hint syntax error at 在第 1 行，第 18 列附近 \"INDEX(t i) */\" "}},
      {"/*+ MERGE(t) 1.5 */",
       0,
       {"[parser:8062]Cannot use decimal number '1.5' (tok = 57952) in an optimizer hint",
        "[parser:1064]Optimizer hint syntax error at 在第 1 行，第 16 列附近 \"1.5 */\" "}},
      {"/*+ NO_MERGE(t) */",
       0,
       {"[parser:8061]Optimizer hint NO_MERGE is not supported by VeZA and is ignored"}},
  };
  for (const Case& c : cases) {
    HintResult r = hint(c.comment);
    EXPECT_EQ(r.hints.size(), c.hints) << c.comment;
    EXPECT_EQ(ErrorTexts(r.errs), c.errs) << c.comment;
  }
}

}  // namespace
}  // namespace quorin::mysql_parser::oracle_parser
