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

// MAX_EXECUTION_TIME and SET_VAR keep their argument; as names they are
// plain identifiers.
TEST_F(HintTest, ScalarArguments) {
  HintResult r = hint(
      "/*+ MAX_EXECUTION_TIME(1000) MAX_EXECUTION_TIME(@qb1 5) SET_VAR(sort_buffer_size = 16M) "
      "SET_VAR(sql_mode = 'ANSI') SET_VAR(sql_select_limit = 1) MERGE(set_var) */");
  EXPECT_TRUE(r.errs.empty()) << ErrorTexts(r.errs)[0];
  ASSERT_EQ(r.hints.size(), 6u);
  EXPECT_EQ(r.hints[0]->HintData.Tp, ast::HintData::Uint);
  EXPECT_EQ(r.hints[0]->HintData.Uint64, 1000u);
  EXPECT_TRUE(r.hints[0]->QBName.O.empty());
  EXPECT_EQ(r.hints[1]->QBName.O, "qb1");
  EXPECT_EQ(r.hints[1]->HintData.Uint64, 5u);
  struct Var {
    std::string_view name, value;
  } vars[] = {{"sort_buffer_size", "16M"}, {"sql_mode", "ANSI"}, {"sql_select_limit", "1"}};
  for (std::size_t i = 0; i < std::size(vars); i++) {
    const ast::TableOptimizerHint* h = r.hints[2 + i];
    EXPECT_EQ(h->HintName.L, "set_var");
    ASSERT_EQ(h->HintData.Tp, ast::HintData::SetVar);
    EXPECT_EQ(h->HintData.Var.VarName, vars[i].name);
    EXPECT_EQ(h->HintData.Var.Value, vars[i].value);
  }
  ASSERT_EQ(r.hints[5]->Tables.size(), 1u);
  EXPECT_EQ(r.hints[5]->Tables[0].TableName.O(), "set_var");
}

// A comment the grammar cannot read keeps only the name SET_VAR, when it
// names that hint, for the converters to refuse.
TEST_F(HintTest, UnreadCommentKeepsSetVar) {
  struct Case {
    std::string_view comment;
    bool setVar;
  } cases[] = {
      {"/*+ INDEX(t i) SET_VAR(sql_select_limit = 1) */", true},
      {"/*+ INDEX(t i) set_var (a = 1) */", true},
      {"/*+ INDEX(t i) MERGE(set_var) */", false},
      {"/*+ INDEX(t i) NO_SET_VAR(a) */", false},
      {"/*+ NO_MERGE(set_var) */", false},
  };
  for (const Case& c : cases) {
    HintResult r = hint(c.comment);
    EXPECT_FALSE(r.errs.empty()) << c.comment;
    ASSERT_EQ(r.hints.size(), c.setVar ? 1u : 0u) << c.comment;
    if (c.setVar) {
      EXPECT_EQ(r.hints[0]->HintName.L, "set_var");
    }
  }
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
      {"/*+ MAX_EXECUTION_TIME(x) */",
       0,
       {"[parser:1064]Optimizer hint syntax error at 在第 1 行，第 24 列附近 \"x) */\" "}},
  };
  for (const Case& c : cases) {
    HintResult r = hint(c.comment);
    EXPECT_EQ(r.hints.size(), c.hints) << c.comment;
    EXPECT_EQ(ErrorTexts(r.errs), c.errs) << c.comment;
  }
}

}  // namespace
}  // namespace quorin::mysql_parser::oracle_parser
