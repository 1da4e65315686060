#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "common/ast/table.h"
#include "mysql_parser/mysql_parser_todo_del/ast/accounts.h"
#include "mysql_parser/mysql_parser_todo_del/ast/ddl.h"
#include "mysql_parser/mysql_parser_todo_del/ast/ddl_table.h"
#include "mysql_parser/mysql_parser_todo_del/ast/partition.h"
#include "mysql_parser/mysql_parser_todo_del/ast/utility_stmts.h"
#include "mysql_parser/mysql_parser_todo_del/test_util.h"
#include "mysql_parser/mysql_parser_todo_del/yy_parser.h"

namespace quorin::mysql_parser::mysql_parser_todo_del {
namespace {

using testing::Printed;

class LegacyDdlTest : public testing::ParserTest {};

TEST_F(LegacyDdlTest, PrintFixedPoint) {
  struct Case {
    std::string_view sql;
    std::string printed;
  } cases[] = {
      {"CREATE SEQUENCE IF NOT EXISTS db.s INCREMENT BY 2 START WITH -5 NOCACHE CYCLE",
       "CREATE SEQUENCE IF NOT EXISTS `db`.`s` INCREMENT BY 2 START WITH -5 NOCACHE CYCLE"},
      {"ALTER SEQUENCE s RESTART WITH 5", "ALTER SEQUENCE `s` RESTART WITH 5"},
      {"DROP SEQUENCE IF EXISTS s1, db.s2", "DROP SEQUENCE IF EXISTS `s1`, `db`.`s2`"},
      {"DROP TEMPORARY TABLE IF EXISTS t CASCADE", "DROP TEMPORARY TABLE IF EXISTS `t`"},
      {"DROP VIEW IF EXISTS va, vb RESTRICT", "DROP VIEW IF EXISTS `va`, `vb`"},
      {"DROP SCHEMA IF EXISTS d", "DROP DATABASE IF EXISTS `d`"},
      {"DROP INDEX i ON t", "DROP INDEX `i` ON `t`"},
      {"DROP USER IF EXISTS u@'%', 'v'@'H'", "DROP USER IF EXISTS `u`@`%`, `v`@`h`"},
      {"RENAME TABLE a TO b, c TO d", "RENAME TABLE `a` TO `b`, `c` TO `d`"},
      {"TRUNCATE TABLE t", "TRUNCATE TABLE `t`"},
  };
  for (const Case& c : cases) {
    ParseResult r = parser.ParseSQL(c.sql);
    ASSERT_FALSE(r.err) << c.sql << ": " << r.err.Text();
    ASSERT_EQ(r.stmts.size(), 1u) << c.sql;
    std::string printed = Printed(r.stmts[0]);
    EXPECT_EQ(printed, c.printed) << c.sql;
    ParseResult again = parser.ParseSQL(printed);
    ASSERT_FALSE(again.err) << printed << ": " << again.err.Text();
    ASSERT_EQ(again.stmts.size(), 1u) << printed;
    EXPECT_EQ(Printed(again.stmts[0]), printed) << c.sql;
  }
}

TEST_F(LegacyDdlTest, SequenceOptions) {
  using Opt = std::pair<ast::SequenceOptionType, int64_t>;
  struct Case {
    std::string_view sql;
    std::vector<Opt> options;
  } cases[] = {
      {"CREATE SEQUENCE s", {}},
      {"CREATE SEQUENCE s INCREMENT BY 2 START WITH -5 MINVALUE = -10 MAXVALUE 100 CACHE 20 CYCLE",
       {{ast::SequenceOptionIncrementBy, 2},
        {ast::SequenceStartWith, -5},
        {ast::SequenceMinValue, -10},
        {ast::SequenceMaxValue, 100},
        {ast::SequenceCache, 20},
        {ast::SequenceCycle, 0}}},
      {"CREATE SEQUENCE s NOCACHE NO CACHE NOMINVALUE NO MINVALUE INCREMENT 1 INCREMENT + 2",
       {{ast::SequenceNoCache, 0},
        {ast::SequenceNoCache, 0},
        {ast::SequenceNoMinValue, 0},
        {ast::SequenceNoMinValue, 0},
        {ast::SequenceOptionIncrementBy, 1},
        {ast::SequenceOptionIncrementBy, 2}}},
      {"CREATE SEQUENCE s MINVALUE -9223372036854775808",
       {{ast::SequenceMinValue, std::numeric_limits<int64_t>::min()}}},
  };
  for (const Case& c : cases) {
    auto* s = One<ast::CreateSequenceStmt>(c.sql);
    ASSERT_NE(s, nullptr) << c.sql;
    std::vector<Opt> got;
    for (const ast::SequenceOption* o : s->SeqOptions) got.emplace_back(o->Tp, o->IntValue);
    EXPECT_EQ(got, c.options) << c.sql;
  }
  auto* a = One<ast::AlterSequenceStmt>("ALTER SEQUENCE IF EXISTS s RESTART RESTART = 5");
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(a->IfExists);
  ASSERT_EQ(a->SeqOptions.size(), 2u);
  EXPECT_EQ(a->SeqOptions[0]->Tp, ast::SequenceRestart);
  EXPECT_EQ(a->SeqOptions[1]->Tp, ast::SequenceRestartWith);
  EXPECT_EQ(a->SeqOptions[1]->IntValue, 5);

  EXPECT_EQ(ErrorOf("CREATE SEQUENCE s MINVALUE -9223372036854775809"),
            "在第 1 行，第 47 列附近出现错误，靠近 \"\"有符号值应该在 [-9223372036854775808, "
            "9223372036854775807] 的范围内。 ");
  for (std::string_view sql : {"CREATE SEQUENCE s RESTART", "ALTER SEQUENCE s",
                               "CREATE SEQUENCE s, t", "CREATE SEQUENCE s START - - 5"}) {
    EXPECT_TRUE(IsPositionalError(sql)) << sql;
  }
}

TEST_F(LegacyDdlTest, Drop) {
  auto* d = One<ast::DropTableStmt>("DROP GLOBAL TEMPORARY TABLES t1, t2");
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->TemporaryKeyword, ast::TemporaryGlobal);
  EXPECT_EQ(d->Tables.size(), 2u);
  EXPECT_FALSE(d->IsView);

  d = One<ast::DropTableStmt>("DROP VIEW IF EXISTS v");
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(d->IsView);
  EXPECT_TRUE(d->IfExists);

  auto* u = One<ast::DropUserStmt>("DROP ROLE IF EXISTS r1");
  ASSERT_NE(u, nullptr);
  EXPECT_TRUE(u->IsDropRole);
  EXPECT_TRUE(u->IfExists);
  ASSERT_EQ(u->UserList.size(), 1u);
  EXPECT_EQ(u->UserList[0].Username, "r1");
  EXPECT_FALSE(u->UserList[0].CurrentUser);

  auto* t = One<ast::TruncateTableStmt>("TRUNCATE t");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->Table->Name.O, "t");
}

}  // namespace
}  // namespace quorin::mysql_parser::mysql_parser_todo_del
