// Forms whose printed text must say what the statement says: parsed,
// printed for OCEAN_BASE_MYSQL with the legacy route's flags, the text is
// the one expected, and it parses back to a tree that prints the same.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "mysql_parser/mysql_parser_todo_del/test_util.h"

namespace quorin::mysql_parser::mysql_parser_todo_del {
namespace {

class PrintRoundTripTest : public testing::ParserTest {
 protected:
  // The printed form of the one statement of sql ("ERR ..." when it fails).
  std::string Printed(std::string_view sql) {
    auto r = parser.ParseSQL(sql);
    if (r.err || r.stmts.size() != 1) return "PARSE " + (r.err ? r.err.Text() : std::string());
    return testing::Printed(r.stmts[0]);
  }
};

TEST_F(PrintRoundTripTest, FormsKeepTheirMeaning) {
  struct Case {
    std::string_view sql, printed;
  } cases[] = {
      {"VALUES ROW(1, 2), ROW(3, 4)", "VALUES ROW(1,2), ROW(3,4)"},
      {"SELECT GROUP_CONCAT(a) OVER (PARTITION BY b) FROM t",
       "SELECT GROUP_CONCAT(`a` SEPARATOR ',') OVER (PARTITION BY `b`) FROM `t`"},
      {"SELECT GROUP_CONCAT(a, b SEPARATOR ';') OVER () FROM t",
       "SELECT GROUP_CONCAT(`a`, `b` SEPARATOR ';') OVER () FROM `t`"},
      {"SELECT SUM(a) OVER (ORDER BY a GROUPS BETWEEN 1 PRECEDING AND CURRENT ROW) FROM t",
       "SELECT SUM(`a`) OVER (ORDER BY `a` GROUPS BETWEEN 1 PRECEDING AND CURRENT ROW) FROM `t`"},
      {"SELECT a FROM t PARTITION (p1, p2)", "SELECT `a` FROM `t` PARTITION(`p1`, `p2`)"},
      {"SELECT a FROM t PARTITION (p1) AS x", "SELECT `a` FROM `t` PARTITION(`p1`) AS `x`"},
      {"SELECT SQL_CALC_FOUND_ROWS a FROM t", "SELECT SQL_CALC_FOUND_ROWS `a` FROM `t`"},
      {"SELECT HIGH_PRIORITY STRAIGHT_JOIN SQL_CALC_FOUND_ROWS a FROM t",
       "SELECT HIGH_PRIORITY SQL_CALC_FOUND_ROWS STRAIGHT_JOIN `a` FROM `t`"},
      {"SELECT DISTINCT SQL_SMALL_RESULT SQL_BIG_RESULT STRAIGHT_JOIN a FROM t",
       "SELECT SQL_SMALL_RESULT SQL_BIG_RESULT DISTINCT STRAIGHT_JOIN `a` FROM `t`"},
      {"SELECT /*+ MAX_EXECUTION_TIME(10) */ ALL HIGH_PRIORITY a FROM t",
       "SELECT /*+ MAX_EXECUTION_TIME(10)*/ HIGH_PRIORITY ALL `a` FROM `t`"},
  };
  for (const Case& c : cases) {
    std::string once = Printed(c.sql);
    EXPECT_EQ(once, c.printed) << c.sql;
    EXPECT_EQ(Printed(once), once) << c.sql;
  }
}

}  // namespace
}  // namespace quorin::mysql_parser::mysql_parser_todo_del
