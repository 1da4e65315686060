// Oracle text to the Oracle-family targets through the C interface: every
// answered translation reads and writes the rows the Oracle statement does,
// or the statement is refused with a detail that says what to rewrite.
#include <gtest/gtest.h>

#include <string>

#include "quorin_environment.h"
#include "quorin_loader.h"
#include "text_request.h"

namespace {

QuorinApi api;

const auto* const env = ::testing::AddGlobalTestEnvironment(
    new QuorinLibrary(api, "quorin-c-interface-oracle-meaning"));

constexpr int kOracle = 11;
constexpr int kBrevane = 2;
constexpr int kDM = 4;
constexpr int kOceanBase = 9;
constexpr int kGauss = 16;
constexpr int kTdsql = 18;
constexpr int kGauss500 = 19;
constexpr int kOracle19c = 22;

TextAnswer Translate(int target, const std::string& sql) {
  std::string req = TextRequest(kOracle, target, sql);
  return ParseTextAnswer(Take(api, api.QuorinTransformPro(req.data())));
}

// want is the translated text; refused, a part of the detail of the
// not-supported refusal.
struct Case {
  int target;
  std::string sql, want, refused;
};

void Check(const Case& c) {
  TextAnswer a = Translate(c.target, c.sql);
  if (c.refused.empty()) {
    EXPECT_EQ(a.state, "00000") << c.target << " " << c.sql << "\n" << a.message;
    EXPECT_EQ(a.targetSql, c.want) << c.target << " " << c.sql;
    return;
  }
  EXPECT_EQ(a.state, "BVQ00002") << c.target << " " << c.sql << "\n" << a.targetSql;
  EXPECT_NE(a.message.find("[BVQ00004]"), std::string::npos) << c.sql << "\n" << a.message;
  EXPECT_NE(a.message.find(c.refused), std::string::npos) << c.sql << "\n" << a.message;
  EXPECT_EQ(a.targetSql, "") << c.sql;
}

TEST(OracleMeaning, OuterJoinOperator) {
  const Case cases[] = {
      // A nested block keeps its own join.
      {kGauss,
       "SELECT a.k FROM a, b WHERE a.id = b.id(+) AND EXISTS (SELECT 1 FROM c, d WHERE c.id = "
       "d.id(+) AND c.x = a.x)",
       "SELECT a.k FROM a LEFT JOIN b ON a.id=b.id WHERE 1=1 AND EXISTS (SELECT 1 FROM c LEFT "
       "JOIN d ON c.id=d.id WHERE 1=1 AND c.x=a.x)",
       ""},
      {kGauss,
       "SELECT x.k FROM (SELECT c.k, c.id FROM c, d WHERE c.id = d.id(+)) x, b WHERE x.id = "
       "b.id(+)",
       "SELECT x.k FROM (SELECT c.k,c.id FROM c LEFT JOIN d ON c.id=d.id WHERE 1=1) AS x LEFT "
       "JOIN b ON x.id=b.id WHERE 1=1",
       ""},
      // Marked conditions other than the column pair filter the joined table.
      {kGauss, "SELECT t1.id FROM t1, t2 WHERE t1.id = t2.id(+) AND t2.x(+) > 5",
       "SELECT t1.id FROM t1 LEFT JOIN t2 ON t1.id=t2.id AND t2.x>5 WHERE 1=1 AND 1=1", ""},
      {kGauss, "SELECT a.k FROM a, b WHERE a.id = b.id(+) AND NVL(b.y(+), 0) = a.x",
       "SELECT a.k FROM a LEFT JOIN b ON a.id=b.id AND NVL(b.y, 0)=a.x WHERE 1=1 AND 1=1", ""},
      {kGauss500, "SELECT a.k FROM a, b WHERE a.id = b.id(+) AND b.x(+) = 5",
       "SELECT a.k FROM a LEFT JOIN b ON a.id=b.id AND b.x=5 WHERE 1=1 AND 1=1", ""},
      {kGauss, "SELECT a.k FROM a, b, c WHERE a.id = b.id(+) AND c.x(+) = 5", "",
       "没有唯一的连接条件"},
      {kGauss, "SELECT a.k FROM a, b WHERE a.id = b.id(+) AND b.x(+) = a.y(+)", "",
       "标记多个表的 (+)"},
      // SELECT * lists the columns in FROM order.
      {kGauss, "SELECT * FROM a, b WHERE a.id = b.id(+)",
       "SELECT * FROM a LEFT JOIN b ON a.id=b.id WHERE 1=1", ""},
      {kGauss, "SELECT * FROM a, b WHERE a.id(+) = b.id", "", "SELECT * 的列顺序"},
      {kGauss, "SELECT * FROM x, a, b WHERE a.id = b.id(+)", "", "SELECT * 的列顺序"},
      {kGauss, "SELECT a.*, b.* FROM a, b WHERE a.id(+) = b.id",
       "SELECT a.*,b.* FROM b LEFT JOIN a ON a.id=b.id WHERE 1=1", ""},
  };
  for (const Case& c : cases) Check(c);
}

TEST(OracleMeaning, RewritesThatChangeRows) {
  const Case cases[] = {
      // The batch insert: only UNION ALL of rows, with nothing around it.
      {kGauss,
       "INSERT INTO t SELECT * FROM (SELECT 1, 'a' FROM dual UNION ALL SELECT 2, 'b' FROM dual)",
       "INSERT INTO t VALUES (1,'a'),(2,'b')", ""},
      {kGauss,
       "INSERT INTO t SELECT * FROM (SELECT 1, 'a' FROM dual UNION SELECT 1, 'a' FROM dual)",
       "INSERT INTO t SELECT * FROM (SELECT 1,'a' FROM sys_dummy UNION SELECT 1,'a' FROM "
       "sys_dummy)",
       ""},
      {kGauss, "INSERT INTO t SELECT * FROM (SELECT 1 FROM dual MINUS SELECT 1 FROM dual)",
       "INSERT INTO t SELECT * FROM (SELECT 1 FROM sys_dummy MINUS SELECT 1 FROM sys_dummy)", ""},
      {kGauss,
       "INSERT INTO t SELECT * FROM (SELECT 1 FROM dual UNION ALL SELECT 2 FROM dual) WHERE 1 = 0",
       "INSERT INTO t SELECT * FROM (SELECT 1 FROM sys_dummy UNION ALL SELECT 2 FROM sys_dummy) "
       "WHERE 1=0",
       ""},
      {kGauss,
       "INSERT INTO t SELECT DISTINCT * FROM (SELECT 1 FROM dual UNION ALL SELECT 1 FROM dual)",
       "INSERT INTO t SELECT DISTINCT * FROM (SELECT 1 FROM sys_dummy UNION ALL SELECT 1 FROM "
       "sys_dummy)",
       ""},
      {kGauss,
       "INSERT INTO t SELECT * FROM (SELECT 1 FROM dual UNION ALL SELECT 2 FROM dual WHERE 1 = 0)",
       "INSERT INTO t SELECT * FROM (SELECT 1 FROM sys_dummy UNION ALL SELECT 2 FROM sys_dummy "
       "WHERE 1=0)",
       ""},
      // CREATE TABLE AS SELECT: the LIKE form only for a query of no rows.
      {kGauss, "CREATE TABLE t2 AS SELECT * FROM t WHERE 1 = 2",
       "CREATE TABLE t2 ( like t including all ) ", ""},
      {kGauss, "CREATE TABLE t2 AS SELECT * FROM t WHERE 1 <> 2",
       "CREATE TABLE t2 AS SELECT * FROM t WHERE 1!= 2", ""},
      {kGauss, "CREATE TABLE t2 AS SELECT * FROM t WHERE 1 = 1",
       "CREATE TABLE t2 AS SELECT * FROM t WHERE 1=1", ""},
      {kGauss, "CREATE TABLE t2 AS SELECT * FROM t, u WHERE 1 = 2",
       "CREATE TABLE t2 AS SELECT * FROM t , u WHERE 1=2", ""},
      // INSERT ALL: one sequence value per source row.
      {kGauss,
       "INSERT ALL INTO t1 (a) VALUES (s.NEXTVAL) INTO t2 (a) VALUES (s.CURRVAL) SELECT * FROM "
       "src",
       "", "NEXTVAL/CURRVAL"},
      {kGauss, "INSERT ALL INTO t1 (a) VALUES (s.NEXTVAL) INTO t2 (a) VALUES (y) SELECT * FROM src",
       "WITH tmp AS (SELECT * FROM src), t1_tmp_0 AS (INSERT INTO t1 (a) SELECT s.NEXTVAL FROM "
       "tmp), t2_tmp_1 AS (INSERT INTO t2 (a) SELECT y FROM tmp) SELECT 1 FROM sys_dummy",
       ""},
      // UNPIVOT: NULL values are left out; * would list the unpivoted columns.
      {kGauss, "SELECT id, k, v FROM t UNPIVOT (v FOR k IN (a, b)) WHERE id = 1 OR id = 2",
       "SELECT id,k,v FROM t, LATERAL(VALUES(a, 'A'), (b, 'B')) AS un_pivot(v, k) WHERE (id=1 OR "
       "id=2) AND (un_pivot.v IS NOT NULL)",
       ""},
      {kBrevane, "SELECT * FROM t UNPIVOT (v FOR k IN (a, b))", "", "SELECT *"},
      {kOracle19c, "SELECT * FROM t UNPIVOT (v FOR k IN (a, b))",
       "SELECT * FROM t UNPIVOT(v FOR k IN (a, b))", ""},
      // PERCENTILE_CONT windows: NULL keys find their group, no column is
      // ambiguous, and partitions the grouped query cannot hold are refused.
      {kGauss,
       "SELECT d, PERCENTILE_CONT(0.5) WITHIN GROUP (ORDER BY sal) OVER (PARTITION BY d) p FROM "
       "emp",
       "SELECT d,quorin_right_1243568709.p AS p FROM emp INNER JOIN (SELECT d AS "
       "quorin_right_1243568709_key_1,PERCENTILE_CONT(0.5) WITHIN GROUP (ORDER BY sal) AS p FROM "
       "emp GROUP BY d) AS quorin_right_1243568709 ON "
       "(d=quorin_right_1243568709.quorin_right_1243568709_key_1 OR d IS NULL AND "
       "quorin_right_1243568709.quorin_right_1243568709_key_1 IS NULL)",
       ""},
      {kGauss,
       "SELECT PERCENTILE_CONT(0.5) WITHIN GROUP (ORDER BY sal) OVER (PARTITION BY d + 1) FROM emp",
       "", "PERCENTILE_CONT"},
      {kGauss500,
       "SELECT PERCENTILE_CONT(0.5) WITHIN GROUP (ORDER BY sal) OVER (PARTITION BY d), "
       "PERCENTILE_CONT(0.5) WITHIN GROUP (ORDER BY sal) OVER (PARTITION BY j) FROM emp",
       "", "PERCENTILE_CONT"},
  };
  for (const Case& c : cases) Check(c);
}

TEST(OracleMeaning, StatementsKeepWhatTheyWrite) {
  const Case cases[] = {
      {kOceanBase, "DROP USER u", "DROP USER u", ""},
      {kOceanBase, "DROP USER u CASCADE", "DROP USER u CASCADE ", ""},
      // Double-quoted partition names keep their quotes.
      {kGauss, "ALTER TABLE t DROP PARTITION \"p1\"", "ALTER TABLE t DROP PARTITION \"p1\";", ""},
      {kGauss, "ALTER TABLE t TRUNCATE PARTITION \"p1\"",
       "ALTER TABLE t TRUNCATE PARTITION \"p1\";", ""},
      // ADD PARTITION prints in Oracle's form.
      {kOracle19c, "ALTER TABLE t ADD PARTITION (PARTITION p2 VALUES LESS THAN (100))",
       "ALTER TABLE t ADD PARTITION p2 VALUES LESS THAN (100)", ""},
      {kDM, "ALTER TABLE t ADD PARTITION p2 VALUES ('a', 'b')",
       "ALTER TABLE t ADD PARTITION p2 VALUES ('a', 'b')", ""},
      {kGauss,
       "ALTER TABLE t ADD PARTITION (PARTITION p1 VALUES LESS THAN (1), PARTITION p2 VALUES LESS "
       "THAN (2))",
       "", "ALTER TABLE"},
      // Role names have no host part.
      {kGauss, "GRANT r1 TO u", "GRANT r1 TO u", ""},
      {kOracle19c, "REVOKE r1 FROM u", "REVOKE r1 FROM u", ""},
      {kBrevane, "SET ROLE r1", "SET ROLE r1", ""},
      // JSON_OBJECT keeps its arguments.
      {kGauss, "SELECT JSON_OBJECT('a' VALUE x) FROM t", "SELECT json_object('a'VALUE x) FROM t",
       ""},
      {kOracle19c, "SELECT JSON_OBJECT('a' VALUE x, 'b' VALUE 1) FROM t",
       "SELECT json_object('a'VALUE x, 'b'VALUE 1) FROM t", ""},
      // A disabled CHECK stays disabled.
      {kGauss, "CREATE TABLE t (a NUMBER, CONSTRAINT ck CHECK (a > 0) DISABLE)",
       "CREATE TABLE t (a number,CONSTRAINT ck CHECK(a>0) DISABLE)", ""},
      {kGauss, "CREATE TABLE t (a NUMBER CHECK (a > 0) DISABLE)",
       "CREATE TABLE t (a number CHECK(a>0) DISABLE)", ""},
      {kGauss500, "ALTER TABLE t ADD CONSTRAINT ck CHECK (a > 0) DISABLE",
       "ALTER TABLE t ADD CONSTRAINT ck CHECK(a>0) DISABLE", ""},
      {kOracle19c, "CREATE TABLE t (a VARCHAR2(10 CHAR))", "CREATE TABLE t (a varchar2(10 CHAR))",
       ""},
      {kBrevane, "CREATE TABLE t (a VARCHAR2(10 CHAR))", "CREATE TABLE t (a varchar2(10 CHAR))",
       ""},
      // The rows IGNORE_ROW_ON_DUPKEY_INDEX skips are never written instead.
      {kOracle19c, "INSERT /*+ IGNORE_ROW_ON_DUPKEY_INDEX(t, i) */ INTO t (a) VALUES (1)", "",
       "IGNORE_ROW_ON_DUPKEY_INDEX"},
      {kGauss, "INSERT /*+ IGNORE_ROW_ON_DUPKEY_INDEX(t, i) */ INTO t (a) VALUES (1)",
       "INSERT INTO t (a) VALUES (1) ON DUPLICATE KEY UPDATE NOTHING", ""},
      // MODIFY of a column names its table in every statement it becomes.
      {kGauss, "ALTER TABLE t MODIFY (c NUMBER(10) NOT NULL)",
       "ALTER TABLE t ALTER COLUMN c TYPE number(10);ALTER TABLE t ALTER COLUMN c SET NOT NULL",
       ""},
      {kGauss500, "ALTER TABLE s.t MODIFY (c NUMBER(10) DEFAULT 5)",
       "ALTER TABLE s.t ALTER COLUMN c TYPE number(10);ALTER TABLE s.t ALTER COLUMN c SET DEFAULT "
       "5",
       ""},
  };
  for (const Case& c : cases) Check(c);
  for (int target : {kBrevane, kDM, kGauss, kOracle19c, kOceanBase, kTdsql, kGauss500}) {
    Check({target, "TRUNCATE TABLE t", "TRUNCATE TABLE t", ""});
  }
}

TEST(OracleMeaning, DatetimeKeywords) {
  const Case cases[] = {
      {kGauss, "SELECT LOCALTIMESTAMP FROM dual", "SELECT LOCALTIMESTAMP FROM sys_dummy", ""},
      {kOracle19c, "SELECT LOCALTIMESTAMP FROM dual", "SELECT LOCALTIMESTAMP FROM dual", ""},
      {kGauss, "SELECT CURRENT_TIMESTAMP FROM dual", "SELECT CURRENT_TIMESTAMP FROM sys_dummy", ""},
      {kBrevane, "SELECT CURRENT_TIMESTAMP(3) FROM dual", "SELECT CURRENT_TIMESTAMP(3) FROM dual",
       ""},
      {kOracle19c, "SELECT CURRENT_DATE FROM dual", "SELECT CURRENT_DATE FROM dual", ""},
      {kGauss, "SELECT CURRENT_DATE FROM dual", "SELECT localtimestamp(0) FROM sys_dummy", ""},
      // Oracle's interval leading precision bounds the values.
      {kOracle19c, "SELECT INTERVAL '123-2' YEAR(3) TO MONTH FROM dual",
       "SELECT INTERVAL '123-2' YEAR(3) TO MONTH FROM dual", ""},
      {kOracle19c, "SELECT INTERVAL '123 1:2:3' DAY(3) TO SECOND(2) FROM dual",
       "SELECT INTERVAL '123 1:2:3' DAY(3) TO SECOND(2) FROM dual", ""},
      {kOracle19c, "SELECT INTERVAL '1-2' YEAR TO MONTH FROM dual",
       "SELECT INTERVAL '1-2' YEAR TO MONTH FROM dual", ""},
      {kOracle19c, "CREATE TABLE t (a interval day(3) to second(2), b interval year(4) to month)",
       "CREATE TABLE t (a interval day(3) to second(2),b interval year(4) to month)", ""},
      {kOracle19c, "SELECT CAST(x AS INTERVAL DAY(3) TO SECOND(2)) FROM t",
       "SELECT CAST(x AS interval day(3) to second(2)) FROM t", ""},
  };
  for (const Case& c : cases) Check(c);
}

}  // namespace
