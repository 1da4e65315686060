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
      // A check that is not enforced stays so.
      {"CREATE TABLE t (a INT CHECK (a > 0) NOT ENFORCED, b INT CHECK (b > 0) ENFORCED, "
       "CONSTRAINT c CHECK (a < b) NOT ENFORCED)",
       "CREATE TABLE `t` (`a` int CHECK(`a`>0) NOT ENFORCED,`b` int CHECK(`b`>0),CONSTRAINT `c` "
       "CHECK(`a`<`b`) NOT ENFORCED)"},
      {"ALTER TABLE t ADD CHECK (a > 0) NOT ENFORCED, ALTER CHECK c NOT ENFORCED, ALTER "
       "CONSTRAINT d ENFORCED",
       "ALTER TABLE `t` ADD CHECK(`a`>0) NOT ENFORCED, ALTER CHECK `c` NOT ENFORCED, ALTER CHECK "
       "`d` ENFORCED"},
      // Every table option the grammar reads.
      {"CREATE TABLE t (a INT) AUTO_INCREMENT = 5 KEY_BLOCK_SIZE = 8 CHECKSUM = 1 DELAY_KEY_WRITE "
       "1 COMPRESSION 'zlib' CONNECTION 'c' PASSWORD 'p' TABLESPACE ts DATA DIRECTORY '/d' INDEX "
       "DIRECTORY '/i' ENCRYPTION 'Y' UNION (a, b) DEFAULT CHARSET utf8mb4 COLLATE utf8mb4_bin",
       "CREATE TABLE `t` (`a` int) AUTO_INCREMENT = 5 KEY_BLOCK_SIZE = 8 CHECKSUM = 1 "
       "DELAY_KEY_WRITE = 1 COMPRESSION = 'zlib' CONNECTION = 'c' PASSWORD = 'p' TABLESPACE = "
       "`ts` DATA DIRECTORY = '/d' INDEX DIRECTORY = '/i' ENCRYPTION = 'Y' UNION = (`a`,`b`) "
       "DEFAULT CHARACTER SET = utf8mb4 DEFAULT COLLATE = utf8mb4_bin"},
      // Binary strings, character sets the type carries, a blob's size.
      {"CREATE TABLE t (a VARBINARY(10), b BINARY(3), c BINARY, d VARCHAR(3) CHARACTER SET "
       "binary, e ENUM('x') CHARACTER SET latin1, f SET('y') CHARSET utf8 COLLATE utf8_bin, g "
       "TEXT CHARACTER SET latin1, h LONG VARCHAR CHARACTER SET latin1, i BLOB(10), j CHAR(2) "
       "BINARY, k VARCHAR(5) CHARACTER SET latin1)",
       "CREATE TABLE `t` (`a` varbinary(10),`b` binary(3),`c` binary,`d` varbinary(3),`e` "
       "enum('x') CHARACTER SET latin1,`f` set('y') CHARACTER SET utf8 COLLATE utf8_bin,`g` text "
       "CHARACTER SET latin1,`h` mediumtext CHARACTER SET latin1,`i` blob(10),`j` char(2) "
       "BINARY,`k` varchar(5) CHARACTER SET latin1)"},
      {"ALTER TABLE t MODIFY a VARBINARY(3), ADD COLUMN b ENUM('x') CHARSET latin1",
       "ALTER TABLE `t` MODIFY COLUMN `a` varbinary(3), ADD COLUMN `b` enum('x') CHARACTER SET "
       "latin1"},
      // The clauses that end the statement follow the list without a comma.
      {"ALTER TABLE t DROP INDEX i, ENGINE = InnoDB PARTITION p0 ENGINE = x COMMENT = 'y'",
       "ALTER TABLE `t` DROP INDEX `i`, ENGINE = InnoDB PARTITION `p0` ENGINE = x COMMENT = 'y'"},
      {"ALTER TABLE t DROP INDEX i PARTITION p ATTRIBUTES = DEFAULT",
       "ALTER TABLE `t` DROP INDEX `i` PARTITION `p` ATTRIBUTES=DEFAULT"},
      {"ALTER TABLE t DROP INDEX i SPLIT MAXVALUE PARTITION LESS THAN (10)",
       "ALTER TABLE `t` DROP INDEX `i` SPLIT MAXVALUE PARTITION LESS THAN (10)"},
      {"ALTER TABLE t MERGE FIRST PARTITION LESS THAN (10)",
       "ALTER TABLE `t` MERGE FIRST PARTITION LESS THAN (10)"},
      {"ALTER TABLE t FIRST PARTITION LESS THAN (10) IF EXISTS",
       "ALTER TABLE `t` FIRST PARTITION LESS THAN (10) IF EXISTS"},
      {"ALTER TABLE t RENAME KEY a TO b, CHECK PARTITION p1, p2",
       "ALTER TABLE `t` RENAME INDEX `a` TO `b`, CHECK PARTITION `p1`,`p2`"},
      {"ALTER TABLE t CHECK PARTITION ALL", "ALTER TABLE `t` CHECK PARTITION ALL"},
      // RANGE (expr) and RANGE COLUMNS (list) are different clauses.
      {"CREATE TABLE t (a INT) PARTITION BY RANGE (a) (PARTITION p0 VALUES LESS THAN (10))",
       "CREATE TABLE `t` (`a` int) PARTITION BY RANGE (`a`) (PARTITION `p0` VALUES LESS THAN "
       "(10))"},
      {"CREATE TABLE t (a INT) PARTITION BY LIST (a + 1) (PARTITION p0 VALUES IN (1))",
       "CREATE TABLE `t` (`a` int) PARTITION BY LIST (`a`+1) (PARTITION `p0` VALUES IN (1))"},
      {"ALTER TABLE t PARTITION BY RANGE COLUMNS (a) (PARTITION p0 VALUES LESS THAN (10))",
       "ALTER TABLE `t` PARTITION BY RANGE COLUMNS (`a`) (PARTITION `p0` VALUES LESS THAN (10))"},
      // Account options and privileges of every form.
      {"CREATE USER u PASSWORD EXPIRE NEVER", "CREATE USER `u`@`%` PASSWORD EXPIRE NEVER"},
      {"ALTER USER u PASSWORD EXPIRE DEFAULT ACCOUNT UNLOCK",
       "ALTER USER `u`@`%` PASSWORD EXPIRE DEFAULT ACCOUNT UNLOCK"},
      {"GRANT SHOW DATABASES, PROCESS, MY PRIV, BACKUP_ADMIN ON *.* TO u",
       "GRANT SHOW DATABASES, PROCESS, MY PRIV, BACKUP_ADMIN ON *.* TO `u`@`%`"},
      {"REVOKE SHOW DATABASES ON *.* FROM u", "REVOKE SHOW DATABASES ON *.* FROM `u`@`%`"},
  };
  for (const Case& c : cases) {
    std::string once = Printed(c.sql);
    EXPECT_EQ(once, c.printed) << c.sql;
    EXPECT_EQ(Printed(once), once) << c.sql;
  }
}

}  // namespace
}  // namespace quorin::mysql_parser::mysql_parser_todo_del
