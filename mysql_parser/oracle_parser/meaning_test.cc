// Texts whose printed form must read and write the rows MySQL would: each is
// parsed, printed as the MySQL routes print, parsed again and printed again.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "common/format/format.h"
#include "mysql_parser/oracle_parser/test_util.h"

namespace quorin::mysql_parser::oracle_parser {
namespace {

using testing::ParserTest;

constexpr common::format::RestoreFlags kRouteFlags = 2305;

class MeaningTest : public ParserTest {
 protected:
  std::string PrintOne(std::string_view sql, int32_t target = common::constant::MYSQL) {
    ParseResult r = parser.ParseSQL(sql);
    if (r.err) return "error: " + r.err.Text();
    if (r.stmts.size() != 1) return "statements: " + std::to_string(r.stmts.size());
    return testing::Print(r.stmts[0], target, kRouteFlags);
  }
};

TEST_F(MeaningTest, PrintedFormsReadTheSameRows) {
  struct Case {
    std::string_view sql;
    std::string_view printed;
  } cases[] = {
      // Two dashes open a comment only before a blank, a control byte or the end.
      {"UPDATE t SET a=a--1 WHERE id=5", "UPDATE `t` SET `a`=`a`- -1 WHERE `id`=5"},
      {"SELECT a--b FROM t", "SELECT `a`- -`b` FROM `t`"},
      {"SELECT a -- b\n FROM t", "SELECT `a` FROM `t`"},
      {"SELECT a --\tb\n FROM t", "SELECT `a` FROM `t`"},
      {"SELECT a FROM t --", "SELECT `a` FROM `t`"},
      // GROUP_CONCAT keeps its ORDER BY and SEPARATOR.
      {"SELECT GROUP_CONCAT(DISTINCT a ORDER BY b DESC SEPARATOR '-') FROM t",
       "SELECT GROUP_CONCAT(DISTINCT `a` ORDER BY `b` DESC SEPARATOR '-') FROM `t`"},
      {"SELECT GROUP_CONCAT(a, b) FROM t", "SELECT GROUP_CONCAT(`a`, `b` SEPARATOR ',') FROM `t`"},
      // The SQL mode: a double-quoted word is a name, || concatenates.
      {"SELECT \"Bob\" || a FROM t", "SELECT `Bob`||`a` FROM `t`"},
      // User variables keep their @, bind variables their colon.
      {"SELECT a INTO @x FROM t", "SELECT `a` INTO @`x` FROM `t`"},
      {"SELECT @a := @b := 1", "SELECT @`a`:=@`b`:=1"},
      {"SELECT @`x y`", "SELECT @`x y`"},
      {"SELECT a FROM t WHERE b = :v", "SELECT `a` FROM `t` WHERE `b`=:v"},
      // INTERVAL (expr) unit is an interval wherever it stands.
      {"SELECT d - INTERVAL (1+2) DAY FROM t", "SELECT DATE_SUB(`d`, INTERVAL (1+2) DAY) FROM `t`"},
      {"SELECT a FROM t WHERE d > NOW() - INTERVAL (1+2) DAY",
       "SELECT `a` FROM `t` WHERE `d`>DATE_SUB(NOW(), INTERVAL (1+2) DAY)"},
      {"SELECT INTERVAL (1+2) DAY + d FROM t", "SELECT DATE_ADD(`d`, INTERVAL (1+2) DAY) FROM `t`"},
      {"SELECT DATE_ADD(d, INTERVAL (1+2) DAY) FROM t",
       "SELECT DATE_ADD(`d`, INTERVAL (1+2) DAY) FROM `t`"},
      {"SELECT INTERVAL(a, 1, 2) FROM t", "SELECT INTERVAL(`a`, 1, 2) FROM `t`"},
      // Versioned comments are SQL.
      {"CREATE TABLE t (a INT) /*!50100 PARTITION BY HASH(a) PARTITIONS 4 */",
       "CREATE TABLE `t` (`a` int) PARTITION BY HASH (`a`) PARTITIONS 4"},
      {"/*!40101 SET NAMES utf8 */;", "SET NAMES 'utf8'"},
      {"SET NAMES utf8mb4 COLLATE utf8mb4_bin, @x = 1",
       "SET NAMES 'utf8mb4' COLLATE 'utf8mb4_bin', @`x`=1"},
      {"SELECT /*!40001 SQL_NO_CACHE */ 1", "SELECT SQL_NO_CACHE 1"},
      // DELETE ... USING deletes from the named tables only.
      {"DELETE FROM t1 USING t1 JOIN t2 ON t1.a = t2.a WHERE t2.b = 1",
       "DELETE FROM `t1` USING `t1` INNER JOIN `t2` ON `t1`.`a`=`t2`.`a` WHERE `t2`.`b`=1"},
      {"DELETE FROM x USING t1 AS x JOIN t2 ON x.a = t2.a WHERE x.b = 1",
       "DELETE FROM `x` USING `t1` AS `x` INNER JOIN `t2` ON `x`.`a`=`t2`.`a` WHERE `x`.`b`=1"},
      {"DELETE IGNORE FROM t WHERE a = 1", "DELETE IGNORE FROM `t` WHERE `a`=1"},
      // Forms printed as other statements or without a name.
      {"SELECT /*+ MERGE(t1, t2) */ a FROM t1", "SELECT /*+ MERGE(`t1`, `t2`)*/ `a` FROM `t1`"},
      {"SELECT /*+ MERGE(@qb1 t1) */ a FROM t1", "SELECT /*+ MERGE(@`qb1` `t1`)*/ `a` FROM `t1`"},
      {"SELECT /*+ SKIPTRANSFORM */ a FROM t1", "SELECT /*+ SKIPTRANSFORM*/ `a` FROM `t1`"},
      {"CREATE TABLE t (a INT, INDEX idx (a))", "CREATE TABLE `t` (`a` int,INDEX `idx`(`a`))"},
      {"ALTER TABLE t ADD INDEX idx (a)", "ALTER TABLE `t` ADD INDEX `idx`(`a`)"},
      {"SELECT a FROM t FORCE INDEX (i)", "SELECT `a` FROM `t` FORCE INDEX (`i`)"},
      {"SELECT CONVERT(a USING utf8mb4) FROM t", "SELECT CONVERT(`a` USING 'utf8mb4') FROM `t`"},
      {"SELECT a FROM t WHERE b = _binary'x'", "SELECT `a` FROM `t` WHERE `b`=_binary'x'"},
      {"LOCK TABLES t WRITE", "LOCK TABLES `t` WRITE"},
      {"SELECT HIGH_PRIORITY a FROM t", "SELECT HIGH_PRIORITY `a` FROM `t`"},
      {"SET x = 1", "SET `x`=1"},
      {"SET GLOBAL x = 1, @y = 2", "SET GLOBAL `x`=1, @`y`=2"},
      // A bind variable stays one; a two-part name keeps its parts.
      {"SET :v = 1, @w = 2", "SET :v=1, @`w`=2"},
      {"SET `a b`.c = 1", "SET `a b`.`c`=1"},
      {"SET GLOBAL a.b = 1", "SET GLOBAL `a`.`b`=1"},
      {"SELECT a FROM t LIMIT 2, 3", "SELECT `a` FROM `t` LIMIT 2,3"},
      {"SELECT a FROM t LIMIT 3 OFFSET 2", "SELECT `a` FROM `t` LIMIT 2,3"},
      {"SELECT CAST(x AS varchar(10)) FROM t", "SELECT CAST(`x` AS char(10)) FROM `t`"},
      // Select options are options, never a column with an alias.
      {"SELECT SQL_CALC_FOUND_ROWS a FROM t", "SELECT SQL_CALC_FOUND_ROWS `a` FROM `t`"},
      {"SELECT DISTINCTROW a FROM t", "SELECT DISTINCT `a` FROM `t`"},
      {"SELECT DISTINCT SQL_SMALL_RESULT SQL_BIG_RESULT SQL_BUFFER_RESULT a FROM t",
       "SELECT DISTINCT SQL_SMALL_RESULT SQL_BIG_RESULT SQL_BUFFER_RESULT `a` FROM `t`"},
      {"SELECT STRAIGHT_JOIN HIGH_PRIORITY a FROM t",
       "SELECT HIGH_PRIORITY STRAIGHT_JOIN `a` FROM `t`"},
      {"SELECT a FROM t WHERE b IN (SELECT SQL_BUFFER_RESULT c FROM u)",
       "SELECT `a` FROM `t` WHERE `b` IN (SELECT SQL_BUFFER_RESULT `c` FROM `u`)"},
      {"SELECT a AS sql_buffer_result FROM t", "SELECT `a` AS `sql_buffer_result` FROM `t`"},
      // STRAIGHT_JOIN joins, with or without ON, group to the left.
      {"SELECT a FROM t1 STRAIGHT_JOIN t2 ON t1.a = t2.a",
       "SELECT `a` FROM `t1` STRAIGHT_JOIN `t2` ON `t1`.`a`=`t2`.`a`"},
      {"SELECT a FROM t1 STRAIGHT_JOIN t2 LEFT JOIN t3 ON t2.b = t3.b",
       "SELECT `a` FROM (`t1` STRAIGHT_JOIN `t2`) LEFT JOIN `t3` ON `t2`.`b`=`t3`.`b`"},
      {"SELECT a FROM t1 JOIN t2 STRAIGHT_JOIN t3 ON t2.b = t3.b ON t1.a = t2.a",
       "SELECT `a` FROM `t1` INNER JOIN (`t2` STRAIGHT_JOIN `t3` ON `t2`.`b`=`t3`.`b`) ON "
       "`t1`.`a`=`t2`.`a`"},
      // An integer cast target written UNSIGNED casts to UNSIGNED.
      {"SELECT CAST(-1 AS UNSIGNED) FROM t", "SELECT CAST(-1 AS unsigned) FROM `t`"},
      {"SELECT CAST(a AS INT UNSIGNED), CAST(a AS BIGINT(20) UNSIGNED) FROM t",
       "SELECT CAST(`a` AS unsigned),CAST(`a` AS unsigned) FROM `t`"},
      {"SELECT CONVERT(a, INT ZEROFILL), CAST(a AS INT(5)) FROM t",
       "SELECT CONVERT(`a`, unsigned),CAST(`a` AS int) FROM `t`"},
      // MAX_EXECUTION_TIME keeps its limit and query block.
      {"SELECT /*+ MAX_EXECUTION_TIME(@qb1 100) QB_NAME(qb1) */ a FROM t",
       "SELECT /*+ MAX_EXECUTION_TIME(@`qb1` 100) QB_NAME(`qb1`)*/ `a` FROM `t`"},
      // Meanings that already hold.
      {"SELECT a - -1 FROM t", "SELECT `a`- -1 FROM `t`"},
      {"SELECT NOT a BETWEEN 1 AND 2 FROM t", "SELECT not `a` BETWEEN 1 AND 2 FROM `t`"},
      {"SELECT 7 DIV 2 * 3", "SELECT 7 DIV 2*3"},
      {"SELECT c->>'$.a' FROM t", "SELECT json_unquote(json_extract(`c`, '$.a')) FROM `t`"},
      {"(SELECT a FROM t LIMIT 1) UNION (SELECT a FROM u LIMIT 2)",
       "(SELECT `a` FROM `t` LIMIT 1) UNION (SELECT `a` FROM `u` LIMIT 2)"},
  };
  for (const Case& c : cases) {
    std::string printed = PrintOne(c.sql);
    EXPECT_EQ(printed, c.printed) << c.sql;
    EXPECT_EQ(PrintOne(printed), printed) << c.sql;
  }
}

// What MySQL runs but the grammar has no rule for fails; a versioned comment
// of a later release stays a comment.
TEST_F(MeaningTest, VersionedContentIsReadAsSql) {
  EXPECT_TRUE(IsPositionalError("SELECT /*!40101 NOSUCH WORDS */ 1"));
  EXPECT_TRUE(IsPositionalError("/*!40101 SET CHARACTER SET utf8 */"));
  EXPECT_EQ(PrintOne("SELECT 1 /*!90000 NOSUCH WORDS */"), "SELECT 1");
}

// UNSIGNED on a cast target that is not an integer has no meaning a cast
// could keep.
TEST_F(MeaningTest, UnsignedNonIntegerCastFails) {
  for (std::string_view sql : {"SELECT CAST(a AS DECIMAL(10,2) UNSIGNED) FROM t",
                               "SELECT CONVERT(a, DOUBLE UNSIGNED) FROM t"}) {
    EXPECT_NE(ErrorOf(sql).find("[parser:1149]"), std::string::npos) << sql;
  }
}

}  // namespace
}  // namespace quorin::mysql_parser::oracle_parser
