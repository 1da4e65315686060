// Oracle functions, date formats, PIVOT and UNPIVOT in MySQL text to the
// MySQL-family targets through the driver, printed with plain names
// (RestoreFmt 2049).
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "entry/trans/diag_test_util.h"
#include "entry/trans/trans.h"

namespace quorin::entry::trans {
namespace {

ReturnParameter run(const std::string& target, const std::string& sql) {
  VariableParameter req;
  req.SourceSql = sql;
  req.SourceDialect = "MYSQL";
  req.TargetDialect = target;
  req.RestoreFmt = 2049;
  return TransformPro(req);
}

TEST(MySQLFamilyFunctions, TextsWithPlainNames) {
  diagtest::DiagDir cwd;
  diagtest::InDir inDir(cwd.path);
  struct Case {
    const char* target;
    std::string sql, text;
  } cases[] = {
      {"GOLDENDB_MYSQL", "SELECT TO_CHAR(d, 'yyyymmdd') FROM t",
       "SELECT date_format(d, '%Y%m%d') FROM t"},
      {"GAUSSDB_MYSQL", "SELECT TO_CHAR(d, 'YYYY%MM') FROM t",
       "SELECT date_format(d, '%Y%%%m') FROM t"},
      {"GAUSSDB_MYSQL_B", "SELECT TO_DATE(s, 'YYYY-MM-DD') FROM t",
       "SELECT CAST(str_to_date(s, '%Y-%m-%d') AS DATETIME) FROM t"},
      {"GOLDENDB_MYSQL", "SELECT TO_DATE(s, 'HH24:MI') FROM t",
       "SELECT quorin.quorin_to_date(s, '%H:%i', 'YMD') FROM t"},
      {"GAUSSDB_MYSQL", "SELECT TO_NUMBER('12.5')", "SELECT CAST('12.5' AS DECIMAL(65, 30))"},
      {"GOLDENDB_MYSQL", "SELECT INSTR('abc', 'b')", "SELECT instr('abc', nullif(BINARY 'b', ''))"},
      {"GAUSSDB_MYSQL", "SELECT DECODE(x, NULL, 'n', 'o') FROM t",
       "SELECT CASE WHEN x IS NULL THEN 'n' ELSE 'o' END FROM t"},
      {"GAUSSDB_MYSQL_B", "SELECT LISTAGG(x, ', ') WITHIN GROUP (ORDER BY y) FROM t",
       "SELECT group_concat(x ORDER BY y SEPARATOR ', ') FROM t"},
      {"GOLDENDB_MYSQL",
       "SELECT job, d10, d20 FROM emp PIVOT (SUM(sal) FOR deptno IN (10 AS d10, 20 AS d20))",
       "SELECT job,d10,d20 FROM (SELECT job,SUM(CASE WHEN deptno=10 THEN sal END) AS d10,"
       "SUM(CASE WHEN deptno=20 THEN sal END) AS d20 FROM emp GROUP BY job) AS quo_sub"},
      {"GAUSSDB_MYSQL", "SELECT id, m, amt FROM s UNPIVOT (amt FOR m IN (jan, feb))",
       "SELECT id,'JAN' AS m,jan AS amt FROM s WHERE jan IS NOT NULL UNION ALL SELECT id,'FEB' AS "
       "m,feb AS amt FROM s WHERE feb IS NOT NULL"},
  };
  for (const Case& c : cases) {
    ReturnParameter a = run(c.target, c.sql);
    EXPECT_EQ(a.State, "00000") << c.target << ": " << c.sql << ": " << a.Message;
    EXPECT_EQ(a.TargetSql, c.text) << c.target << ": " << c.sql;
  }
  struct Refusal {
    const char* target;
    std::string sql, state, detail;
  } refusals[] = {
      {"GAUSSDB_MYSQL", "SELECT TO_CHAR(d, 'HH:MI') FROM t", "BVQ00002",
       "[BVQ00008]函数参数错误: 函数 to_char不支持'H'"},
      {"GOLDENDB_MYSQL", "SELECT TO_CHAR(d, 'D') FROM t", "BVQ00002",
       "[BVQ00008]函数参数错误: 函数 to_char不支持'D'"},
      {"GAUSSDB_MYSQL", "SELECT * FROM s UNPIVOT (amt FOR m IN (jan, feb))", "BVQ00002",
       "[BVQ00013]unpivot错误"},
  };
  for (const Refusal& r : refusals) {
    ReturnParameter a = run(r.target, r.sql);
    EXPECT_EQ(a.State, r.state) << r.target << ": " << r.sql;
    EXPECT_NE(a.Message.find(r.detail), std::string::npos) << r.sql << ": " << a.Message;
  }
}

}  // namespace
}  // namespace quorin::entry::trans
