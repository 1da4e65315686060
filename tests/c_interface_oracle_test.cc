// Oracle text to the Oracle-family targets through the C interface.
#include <gtest/gtest.h>

#include <pthread.h>

#include <string>
#include <vector>

#include "quorin_loader.h"
#include "text_request.h"

namespace {

QuorinApi api;

class Library : public ::testing::Environment {
 public:
  void SetUp() override {
    api = LoadQuorin();
    std::string dir = MakeConfDir("quorin-c-interface-oracle", {});
    std::string options = "quorin_conf_dir=" + dir;
    ASSERT_EQ(Take(api, api.QuorinInit(options.data())), "");
  }
};
const auto* const env = ::testing::AddGlobalTestEnvironment(new Library);

constexpr int kOracle = 11;
constexpr int kBrevane = 2;
constexpr int kDM = 4;
constexpr int kGauss = 16;
constexpr int kOracle19c = 22;
constexpr int kOceanBase = 9;
constexpr int kTdsql = 18;
constexpr int kGauss500 = 19;

TextAnswer Translate(int target, const std::string& sql, char mode = '0') {
  std::string req = TextRequest(kOracle, target, sql, mode);
  return ParseTextAnswer(Take(api, api.QuorinTransformPro(req.data())));
}

constexpr const char* kDualBatch =
    "INSERT INTO t SELECT * FROM (SELECT 1, 'a' FROM dual UNION ALL SELECT 2, 'b' FROM dual)";
constexpr const char* kUpdateSub =
    "UPDATE t SET a = (SELECT MAX(b) FROM u WHERE u.id = t.id) WHERE c IN (SELECT c FROM v)";
constexpr const char* kDeleteSub = "DELETE FROM t WHERE EXISTS (SELECT 1 FROM u WHERE u.id = t.id)";
constexpr const char* kInsertSelect = "INSERT INTO t (a, b) SELECT x, y FROM u WHERE x > 1";

constexpr const char* kNow =
    "SELECT SYSDATE, SYSTIMESTAMP, CURRENT_DATE, CURRENT_TIMESTAMP FROM dual";
constexpr const char* kCalls =
    "SELECT NVL(a, ' '), DECODE(b, 1, 'x', 'y'), TO_CHAR(d, 'yyyy') FROM t";

struct Case {
  int target;
  std::string sql;
  std::string want;
};

TEST(OracleFamily, Translations) {
  const Case cases[] = {
      {kGauss, "SELECT a / b FROM t", "SELECT a/quorin.null_if_zero(b) FROM t"},
      {kGauss, "SELECT a / 2 FROM t", "SELECT a/2 FROM t"},
      {kGauss, "SELECT 1 FROM \"SYS\".\"DUAL\"", "SELECT 1 FROM \"sys\".\"sys_dummy\""},
      {kGauss, "SELECT a FROM t OFFSET 5 ROWS FETCH NEXT 10 ROWS ONLY",
       "SELECT a FROM t LIMIT 5,10"},
      {kBrevane, "commit", "COMMIT"},
      {kDM, "commit", "commit"},
      {kOracle19c, "select 1 from dual;select 2 from dual",
       "SELECT 1 FROM dual;SELECT 2 FROM dual"},
      // DM answers the converted text once a handler changed the statement.
      {kDM, "SELECT USERENV('LANG') FROM dual", "SELECT sys_context('USERENV', 'LANG') FROM dual"},
      {kBrevane, "SELECT CAST(x AS NUMBER(*,0)), CAST(x AS NUMBER(10,0)) FROM t",
       "SELECT CAST(x AS number(38,0)),CAST(x AS number(10)) FROM t"},
      {kOracle19c, "SELECT CAST(x AS NUMBER(5,10)) FROM t",
       "SELECT CAST(x AS number(5,10)) FROM t"},
      {kBrevane, "SELECT LISTAGG(x, ',') WITHIN GROUP (ORDER BY x) OVER () FROM t",
       "SELECT LISTAGG(x, ',') WITHIN GROUP (ORDER BY x) OVER() FROM t"},
      // DML on the GaussDB-Oracle targets.
      {kGauss, "INSERT IGNORE INTO t VALUES (1)",
       "INSERT INTO t VALUES (1) ON DUPLICATE KEY UPDATE NOTHING"},
      {kGauss, kDualBatch, "INSERT INTO t VALUES (1,'a'),(2,'b')"},
      {kGauss500, kDualBatch,
       "INSERT INTO t SELECT * FROM (SELECT 1,'a' FROM sys_dummy UNION ALL SELECT 2,'b' FROM "
       "sys_dummy)"},
      {kGauss500, "INSERT INTO t VALUES (1),(2)",
       "INSERT INTO t VALUES (1);INSERT INTO t VALUES (2)"},
      {kGauss500, "INSERT /*+ IGNORE_ROW_ON_DUPKEY_INDEX(t, i) */ INTO t VALUES (1)",
       "INSERT INTO t VALUES (1) ON DUPLICATE KEY UPDATE NOTHING"},
      // The configured replacement SQL.
      {kGauss, "DELETE FROM mysql.user WHERE user = ''", "select 1"},
      // A skip hint alone: the text unchanged, or the statement translated.
      {kOracle19c, "SELECT /*+ SKIPTRANSFORM */ a FROM  t",
       "SELECT /*+ SKIPTRANSFORM */ a FROM  t"},
      {kOracle19c, "SELECT /*+ NOSKIPTRANSFORM */ a FROM  t", "SELECT a FROM t"},
      // Hints keep what they name.
      {kOracle19c, "SELECT /*+ MERGE(t) */ a FROM v t", "SELECT /*+ MERGE(t)*/ a FROM v t"},
      {kOracle19c, "LOCK TABLE t IN EXCLUSIVE MODE NOWAIT",
       "LOCK TABLE t IN EXCLUSIVE MODE NOWAIT"},
      {kGauss, "LOCK TABLE t IN EXCLUSIVE MODE NOWAIT", "LOCK TABLE t IN EXCLUSIVE MODE NOWAIT"},
      // The index of IGNORE_ROW_ON_DUPKEY_INDEX is not kept: the hint is left out.
      {kOracle19c, "SELECT /*+ IGNORE_ROW_ON_DUPKEY_INDEX(t, i) MERGE(t) */ a FROM v t",
       "SELECT /*+ MERGE(t)*/ a FROM v t"},
      {kOracle19c, kUpdateSub,
       "UPDATE t SET a=(SELECT MAX(b) FROM u WHERE u.id=t.id) WHERE c IN (SELECT c FROM v)"},
      {kGauss, kUpdateSub,
       "UPDATE t SET a=(SELECT MAX(b) FROM u WHERE u.id=t.id) WHERE c IN (SELECT c FROM v)"},
      {kTdsql, kUpdateSub,
       "UPDATE t SET a=(SELECT MAX(b) FROM u WHERE u.id=t.id) WHERE c IN (SELECT c FROM v)"},
      {kOracle19c, "UPDATE t SET (a, b) = (SELECT x, y FROM u WHERE u.id = t.id)",
       "UPDATE t SET  (a,b)=(SELECT x,y FROM u WHERE u.id=t.id)"},
      {kOracle19c, kDeleteSub, "DELETE FROM t WHERE EXISTS (SELECT 1 FROM u WHERE u.id=t.id)"},
      {kGauss, kDeleteSub, "DELETE FROM t WHERE EXISTS (SELECT 1 FROM u WHERE u.id=t.id)"},
      {kBrevane, kDeleteSub, "DELETE FROM t WHERE EXISTS (SELECT 1 FROM u WHERE u.id=t.id)"},
      // OceanBase answers the source text of a statement nothing changed.
      {kOceanBase, kDeleteSub, kDeleteSub},
      {kOracle19c, kInsertSelect, "INSERT INTO t (a,b) SELECT x,y FROM u WHERE x>1"},
      {kGauss, kInsertSelect, "INSERT INTO t (a,b) SELECT x,y FROM u WHERE x>1"},
      {kTdsql, kInsertSelect, "INSERT INTO t (a,b) SELECT x,y FROM u WHERE x>1"},
      {kOracle19c, "CALL p(1, 'a')", "CALL p(1, 'a')"},
      {kGauss, "CALL p(1, 'a')", "CALL p(1, 'a')"},
      {kGauss500, "CALL p(1, 'a')", "CALL p(1, 'a')"},
      {kBrevane, "CALL p(1, 'a')", "CALL p(1, 'a')"},
      {kOracle19c, "ROLLBACK TO SAVEPOINT s1", "ROLLBACK TO SAVEPOINT s1"},
      {kGauss, "ROLLBACK TO SAVEPOINT s1", "ROLLBACK TO SAVEPOINT s1"},
      {kTdsql, "ROLLBACK TO SAVEPOINT s1", "ROLLBACK TO SAVEPOINT s1"},
      {kBrevane, "rollback to savepoint s1", "ROLLBACK TO SAVEPOINT s1"},
      {kDM, "rollback to savepoint s1", "rollback to savepoint s1"},
      // Date and time functions, NVL, DECODE and TO_CHAR.
      {kOracle19c, kNow,
       "SELECT sysdate,systimestamp,localtimestamp(0),CURRENT_TIMESTAMP(0) FROM dual"},
      {kGauss, kNow,
       "SELECT sysdate,statement_timestamp(),localtimestamp(0),CURRENT_TIMESTAMP(0) FROM "
       "sys_dummy"},
      {kDM, kNow, kNow},
      {kOracle19c, kCalls, "SELECT NVL(a, ' '),DECODE(b, 1, 'x', 'y'),TO_CHAR(d, 'yyyy') FROM t"},
      {kGauss, kCalls,
       "SELECT NVL(to_char(a), ' '),DECODE(b, 1, 'x', 'y'),TO_CHAR(d, 'yyyy') FROM t"},
      {kDM, kCalls, kCalls},
      // Views, sequences, synonyms and users.
      {kBrevane, "CREATE OR REPLACE FORCE EDITIONABLE VIEW v AS SELECT a FROM t WITH READ ONLY",
       "CREATE OR REPLACE VIEW v AS SELECT a FROM t WITH READ ONLY"},
      {kOracle19c, "CREATE SEQUENCE s START WITH 5 INCREMENT BY 2 NOCACHE ORDER KEEP",
       "CREATE SEQUENCE s START WITH 5 INCREMENT BY 2 NOCACHE ORDER KEEP"},
      {kGauss, "CREATE SEQUENCE s START WITH 5 INCREMENT BY 2 NOCACHE ORDER KEEP",
       "CREATE SEQUENCE s START WITH 5 INCREMENT BY 2 NOCACHE ORDER"},
      // DM gets the source text back.
      {kDM, "CREATE SEQUENCE s START WITH 5 INCREMENT BY 2 NOCACHE ORDER KEEP",
       "CREATE SEQUENCE s START WITH 5 INCREMENT BY 2 NOCACHE ORDER KEEP"},
      {kDM, "DROP PUBLIC SYNONYM s FORCE", "DROP PUBLIC SYNONYM s"},
      {kGauss, "DROP USER u", "DROP USER \"u\""},
      {kDM, "DROP USER u", "DROP USER u"},
      {kOracle19c, "GRANT SELECT ON t TO u", "GRANT Select ON t TO u"},
      // DROP, RENAME, ALTER INDEX and COMMENT.
      {kOracle19c, "DROP TABLE t CASCADE CONSTRAINTS PURGE", "DROP TABLE t"},
      {kGauss, "DROP TABLE IF EXISTS t", "DROP TABLE IF EXISTS t"},
      {kBrevane, "RENAME a TO b", "ALTER TABLE a RENAME TO b"},
      {kDM, "RENAME a TO b", "ALTER TABLE a RENAME TO b"},
      {kDM, "ALTER INDEX i ENABLE", "ALTER INDEX i REBUILD"},
      {kGauss, "COMMENT ON COLUMN t.c IS 'x'", "COMMENT ON COLUMN t.c IS 'x'"},
      {kOracle19c, "DROP INDEX s.i", "DROP INDEX s.i"},
      {kOceanBase, "CREATE BITMAP INDEX i ON t (a)", "CREATE INDEX i ON t (a)"},
      {kGauss, "CREATE INDEX i ON t (a) NOLOGGING GLOBAL", "CREATE INDEX i ON t (a) GLOBAL"},
      {kGauss, "ALTER TABLE s.t DROP INDEX i", "DROP INDEX s.i"},
      {kOracle19c, "ALTER TABLE t RENAME COLUMN a TO b", "ALTER TABLE t RENAME COLUMN a TO b"},
      // CREATE TABLE.
      {kOracle19c, "CREATE TABLE t (id NUMBER(10) PRIMARY KEY, c VARCHAR2(5) NOT NULL)",
       "CREATE TABLE t (id number(10) PRIMARY KEY,c varchar2(5) NOT NULL)"},
      {kGauss, "CREATE TABLE t (c INT, INDEX idx (c))",
       "CREATE TABLE t (c bigint);CREATE INDEX idx ON t (c)"},
      {kBrevane, "CREATE TABLE t (a VARCHAR2(5)) PARTITION BY LIST (a) (PARTITION p1 VALUES ('a'))",
       "CREATE TABLE t (a varchar2(5)) PARTITION BY LIST (a) (PARTITION p1 VALUES ('a'))"},
      {kDM, "CREATE TABLE t (a VARCHAR2(5))", "CREATE TABLE t (a VARCHAR2(5))"},
      {kDM, "CREATE TABLE t (id NUMBER GENERATED BY DEFAULT AS IDENTITY)",
       "BEGIN\n    EXECUTE IMMEDIATE q'[CREATE TABLE t (id number IDENTITY)]';\n"
       "    EXECUTE IMMEDIATE q'[SET IDENTITY_INSERT t ON]';\nEND;\n/"},
  };
  for (const Case& c : cases) {
    TextAnswer a = Translate(c.target, c.sql);
    EXPECT_EQ(a.state, "00000") << c.sql << " " << a.message;
    EXPECT_EQ(a.targetSql, c.want) << c.sql;
  }
}

TEST(OracleFamily, OuterJoinsAndMultiTableStatements) {
  const std::string outer = "SELECT a.x, b.y FROM a, b WHERE a.id = b.id(+) AND a.z > 1";
  const std::string insertAll =
      "INSERT ALL INTO t1 (a) VALUES (x) INTO t2 (b) VALUES (y) SELECT x, y FROM s";
  const std::string merge =
      "MERGE INTO t USING s ON (t.id = s.id) WHEN MATCHED THEN UPDATE SET t.v = s.v";
  const Case cases[] = {
      {kGauss, outer, "SELECT a.x,b.y FROM a LEFT JOIN b ON a.id=b.id WHERE 1=1 AND a.z>1"},
      {kOracle19c, outer, "SELECT a.x,b.y FROM a , b WHERE a.id=b.id(+) AND a.z>1"},
      {kBrevane, outer, "SELECT a.x,b.y FROM a , b WHERE a.id=b.id(+) AND a.z>1"},
      {kGauss, insertAll,
       "WITH tmp AS (SELECT x,y FROM s), t1_tmp_0 AS (INSERT INTO t1 (a) SELECT x FROM tmp), "
       "t2_tmp_1 AS (INSERT INTO t2 (b) SELECT y FROM tmp) SELECT 1 FROM sys_dummy"},
      {kOracle19c, insertAll,
       "INSERT ALL INTO t1 (a) VALUES (x) INTO t2 (b) VALUES (y) SELECT x,y FROM s"},
      {kBrevane, insertAll,
       "INSERT ALL INTO t1 (a) VALUES (x) INTO t2 (b) VALUES (y) SELECT x,y FROM s"},
      {kGauss, merge, "MERGE INTO t USING s ON (t.id=s.id) WHEN MATCHED THEN UPDATE SET t.v=s.v"},
      {kOracle19c, merge,
       "MERGE INTO t USING s ON (t.id=s.id) WHEN MATCHED THEN UPDATE SET t.v=s.v"},
      {kBrevane, "SELECT * FROM t JOIN dual d ON 1 = 1",
       "SELECT * FROM t INNER JOIN (SELECT 1 AS dual) AS d ON 1=1"},
  };
  for (const Case& c : cases) {
    TextAnswer a = Translate(c.target, c.sql);
    EXPECT_EQ(a.state, "00000") << c.sql << " " << a.message;
    EXPECT_EQ(a.targetSql, c.want) << c.target << ": " << c.sql;
  }
  TextAnswer a = Translate(kGauss, "SELECT * FROM a, b WHERE a.id = b.id(+) AND b.k = a.k(+)");
  EXPECT_EQ(a.state, "BVQ00002");
  EXPECT_NE(a.message.find("不支持 (+) 循环连接写法"), std::string::npos) << a.message;
  EXPECT_EQ(a.targetSql, "");
}

// The conversion failure carries the not-supported state inside.
TEST(OracleFamily, SeveralUsersAndSqlPlusAreRefused) {
  const Case cases[] = {
      {kBrevane, "CREATE USER a IDENTIFIED BY p, b IDENTIFIED BY q",
       "[BVQ00004]当前不支持此特性: 当前不支持同时创建多个用户"},
      {kGauss, "SET DEFINE OFF", "[BVQ00004]当前不支持此特性: SQLPLUS 命令暂不支持"},
      {kDM, "SPOOL out.log", "[BVQ00004]当前不支持此特性: SQLPLUS 命令暂不支持"},
  };
  for (const Case& c : cases) {
    TextAnswer a = Translate(c.target, c.sql);
    EXPECT_EQ(a.state, "BVQ00002") << a.message;
    EXPECT_NE(a.message.find(c.want), std::string::npos) << a.message;
    EXPECT_EQ(a.targetSql, "");
  }
  EXPECT_EQ(Translate(kOceanBase, "SPOOL out.log").targetSql, "TEE out.log");
}

TEST(OracleFamily, FunctionArgumentCountIsRefused) {
  for (int target : {kOracle19c, kGauss}) {
    TextAnswer a = Translate(target, "SELECT NVL(a) FROM t");
    EXPECT_EQ(a.state, "BVQ00002");
    EXPECT_NE(a.message.find("函数 nvl 的参数数量应该是 2，建议：调整调用仅保留 2 个参数"),
              std::string::npos)
        << a.message;
    EXPECT_EQ(a.targetSql, "");
  }
}

TEST(OracleFamily, TableFormIsRefused) {
  TextAnswer a = Translate(kBrevane, "TABLE t");
  EXPECT_EQ(a.state, "BVQ00002");
  EXPECT_NE(a.message.find("不支持转换 TABLE xxx 语法"), std::string::npos) << a.message;
  EXPECT_EQ(a.targetSql, "");
}

TEST(OracleFamily, ScaleAbovePrecisionIsRefused) {
  TextAnswer a = Translate(kBrevane, "SELECT CAST(x AS NUMBER(5,10)) FROM t");
  EXPECT_EQ(a.state, "BVQ00002");
  EXPECT_NE(a.message.find("在 number(p,s) 中的 s 应该小于 p"), std::string::npos) << a.message;
  EXPECT_EQ(a.targetSql, "");
}

TEST(OracleFamily, BothSkipHintsAreRefused) {
  TextAnswer a = Translate(kOracle19c, "SELECT /*+ SKIPTRANSFORM NOSKIPTRANSFORM */ a FROM t");
  EXPECT_EQ(a.state, "BVQ00005");
  EXPECT_EQ(a.message, "输入参数错误 [NoSkipTransform和SkipTransform提示不可一起用]");
  EXPECT_EQ(a.targetSql, "");
}

TEST(OracleFamily, AutoIncrementColumnLeavesTheInsert) {
  api.QuorinSetParamStr(const_cast<char*>("quorin.auto.increment.column"),
                        const_cast<char*>("ai_t:id"));
  TextAnswer a = Translate(kOracle19c, "INSERT INTO ai_t (id, a) VALUES (1, 2)");
  api.QuorinSetParamStr(const_cast<char*>("quorin.auto.increment.column"), const_cast<char*>(""));
  EXPECT_EQ(a.state, "00000") << a.message;
  EXPECT_EQ(a.targetSql, "INSERT INTO ai_t (a) VALUES (2)");
}

TEST(OracleFamily, PlsqlBlockComesBackOnOracle19c) {
  const std::string block = "BEGIN NULL; END;";
  TextAnswer a = Translate(kOracle19c, block);
  EXPECT_EQ(a.state, "00000") << a.message;
  EXPECT_EQ(a.targetSql, block);
}

// One global setting for the scope of a test.
class Setting {
 public:
  Setting(const char* key, const char* value) : key_(key) { set(value); }
  ~Setting() { set(""); }

 private:
  void set(const char* value) {
    api.QuorinSetParamStr(const_cast<char*>(key_), const_cast<char*>(value));
  }
  const char* key_;
};

TEST(OracleFamily, AutoIncrementColumnsLeaveTheInsert) {
  Setting columns("quorin.auto.increment.column", "t1:id");
  struct Row {
    std::string sql, want;
    int index, sum;
  } rows[] = {
      {"INSERT INTO t1 (id, name) VALUES (1, 'a'), (2, 'b')",
       "INSERT INTO t1 (name) VALUES ('a'),('b')", 1, 2},
      {"INSERT INTO t1 (id) VALUES (5)", "INSERT INTO t1 (id) VALUES (DEFAULT)", 1, 1},
      {"INSERT INTO t1 (name, id) VALUES ('a', 1), ('b')",
       "INSERT INTO t1 (name,id) VALUES ('a',1),('b')", 0, 2},
      {"INSERT INTO t2 (id, name) VALUES (1, 'a')", "INSERT INTO t2 (id,name) VALUES (1,'a')", 0,
       0},
  };
  for (const Row& r : rows) {
    TextAnswer a = Translate(kBrevane, r.sql);
    EXPECT_EQ(a.state, "00000") << r.sql << " " << a.message;
    EXPECT_EQ(a.targetSql, r.want) << r.sql;
    EXPECT_EQ(a.autoIncrementColumnIndex, r.index) << r.sql;
    EXPECT_EQ(a.columnCountSum, r.sum) << r.sql;
  }
}

TEST(OracleFamily, ModeOneDropsTheOuterRowLimit) {
  const std::string sql =
      "SELECT a FROM (SELECT a FROM t FETCH FIRST 2 ROWS ONLY) x FETCH FIRST 5 ROWS ONLY";
  TextAnswer one = Translate(kBrevane, sql, '1');
  EXPECT_EQ(one.state, "00000") << one.message;
  EXPECT_EQ(one.targetSql.find("5 ROWS"), std::string::npos) << one.targetSql;
  EXPECT_NE(one.targetSql.find("2 ROWS"), std::string::npos) << one.targetSql;
  TextAnswer zero = Translate(kBrevane, sql);
  EXPECT_NE(zero.targetSql.find("5 ROWS"), std::string::npos) << zero.targetSql;
}

// ---- hostile input ----

constexpr int kAllOracleFamily[] = {kBrevane,   kDM,    kGauss,   kOracle19c,
                                    kOceanBase, kTdsql, kGauss500};

// Passwords of a failing statement reach no answer message, and a password
// that is part of its own mask is masked once.
TEST(OracleFamily, FailureMessagesCarryNoPassword) {
  TextAnswer a = Translate(kGauss, "create user u11 identified by PW11 x(((");
  EXPECT_EQ(a.state, "BVQ00001") << a.message;
  EXPECT_NE(a.message.find("源SQL[create user u11 identified by ****** x(((]"), std::string::npos)
      << a.message;
  EXPECT_EQ(a.message.find("PW11"), std::string::npos) << a.message;

  std::string sql = "create user u";
  std::string masked = sql;
  for (int i = 0; i < 12; ++i) {
    sql += " identified by *";
    masked += " identified by ******";
  }
  a = Translate(kGauss, sql + " x(((");
  EXPECT_EQ(a.state, "BVQ00001") << a.message;
  EXPECT_NE(a.message.find("源SQL[" + masked + " x(((]"), std::string::npos) << a.message;
}

// A literal with more digits than a decimal holds is refused, never printed
// with another value.
TEST(OracleFamily, OverlongDecimalNeverChangesValue) {
  const std::string lit = "0." + std::string(80, '0') + "1";
  for (int target : kAllOracleFamily) {
    TextAnswer a = Translate(target, "delete from accounts where balance < " + lit);
    EXPECT_EQ(a.targetSql.find("999"), std::string::npos) << target << " " << a.targetSql;
    if (a.state == "00000") {
      EXPECT_NE(a.targetSql.find(lit), std::string::npos) << target << " " << a.targetSql;
    }
  }
}

// Invalid UTF-8 in an identifier prints as U+FFFD, never as "?" (a bind
// marker to many drivers); an empty system variable name is answered.
TEST(OracleFamily, InvalidBytesAndOddNamesAreAnswered) {
  const std::string source = "select a\377b from t";
  for (int target : {kGauss, kBrevane, kDM}) {
    TextAnswer a = Translate(target, source);
    EXPECT_EQ(a.state, "00000") << a.message;
    // A printed statement (DM answers an unchanged one as it came).
    if (a.targetSql != source) {
      EXPECT_NE(a.targetSql.find("a\357\277\275b"), std::string::npos) << a.targetSql;
    }
    EXPECT_EQ(a.targetSql.find('?'), std::string::npos) << a.targetSql;
  }
  for (const char* sql : {"select @@'abc' from dual", "select @@'' from dual"}) {
    TextAnswer a = Translate(kGauss, sql);
    EXPECT_FALSE(a.state.empty()) << sql;
  }
}

// ---- deep nesting on host threads with small stacks ----

// One nested form: the text of depth levels around a leaf.
struct NestedForm {
  const char* name;
  std::string (*wrap)(const std::string& inner);
  const char* leaf;
  bool where;  // the form stands in a WHERE clause
};

std::string Nested(const NestedForm& f, int depth) {
  std::string e = f.leaf;
  for (int i = 0; i < depth; ++i) e = f.wrap(e);
  return f.where ? "SELECT a FROM t WHERE " + e : "SELECT " + e + " FROM dual";
}

const NestedForm kForms[] = {
    {"subquery", [](const std::string& s) { return "(SELECT " + s + " FROM dual)"; }, "1", false},
    {"parentheses", [](const std::string& s) { return "(" + s + ")"; }, "1", false},
    {"case", [](const std::string& s) { return "CASE WHEN a = 1 THEN " + s + " ELSE 0 END"; }, "1",
     false},
    {"minus", [](const std::string& s) { return "- " + s; }, "1", false},
    {"not", [](const std::string& s) { return "NOT " + s; }, "a = 1", true},
    {"call", [](const std::string& s) { return "ABS(" + s + ")"; }, "1", false},
    {"in", [](const std::string& s) { return "a IN (SELECT b FROM u WHERE " + s + ")"; }, "b = 1",
     true},
};

struct StackRun {
  size_t stackKb = 0;
  std::vector<std::string> failures;
};

void* TranslateNestedForms(void* arg) {
  auto* run = static_cast<StackRun*>(arg);
  // Shallow forms translate on every stack (the sanitizers' frames leave a
  // 256 KB stack room for a few levels only).
  const int mustTranslate = run->stackKb >= 512 ? 10 : 1;
  for (const NestedForm& f : kForms) {
    for (int depth : {1, 10, 100, 300, 600, 999, 1000, 1001, 1500, 3000}) {
      for (int target : {kGauss, kBrevane, kDM, kOceanBase, kOracle19c}) {
        TextAnswer a = Translate(target, Nested(f, depth));
        const bool deepError = a.message.find("deeper than") != std::string::npos;
        if (a.state.empty() || (a.state != "00000" && !deepError) ||
            (depth <= mustTranslate && a.state != "00000")) {
          run->failures.push_back(std::string(f.name) + " depth " + std::to_string(depth) +
                                  " target " + std::to_string(target) + ": " + a.state + " " +
                                  a.message.substr(0, 200));
        }
      }
    }
  }
  return nullptr;
}

// Nested forms of every kind up to past the depth limit answer on threads
// with small stacks, never overflow them: a translation or the depth error.
TEST(OracleFamily, DeepNestingAnswersOnSmallStacks) {
  for (size_t kb : {256, 512, 1024}) {
    pthread_attr_t attr;
    ASSERT_EQ(pthread_attr_init(&attr), 0);
    ASSERT_EQ(pthread_attr_setstacksize(&attr, kb * 1024), 0);
    StackRun run;
    run.stackKb = kb;
    pthread_t th;
    ASSERT_EQ(pthread_create(&th, &attr, TranslateNestedForms, &run), 0);
    ASSERT_EQ(pthread_join(th, nullptr), 0);
    pthread_attr_destroy(&attr);
    for (const std::string& f : run.failures) ADD_FAILURE() << kb << " KB: " << f;
  }
}

}  // namespace
