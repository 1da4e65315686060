// MySQL DML to the MySQL-family targets through the driver, printed with
// plain names (RestoreFmt 2049): both roads, with a registry of t(a, b, c)
// keyed by a, t2(id, v) keyed by id, s(id, v) and app.t1 keyed by (a, b)
// with c unique.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "common/config/config.h"
#include "common/rewrite/metas_interface.h"
#include "common/session.h"
#include "entry/trans/diag_test_util.h"
#include "entry/trans/init_test_util.h"
#include "entry/trans/metadata.h"
#include "entry/trans/trans.h"

namespace quorin::entry::trans {
namespace {

std::string column(const std::string& schema, const std::string& table, const std::string& name,
                   const std::string& key = "", int position = 1,
                   const std::string& constraint = "") {
  std::string r = R"({"schemaName":")" + schema + R"(","tableName":")" + table +
                  R"(","columnName":")" + name + R"(","dataType":"int","isNullable":"YES")";
  if (!key.empty()) {
    r += R"(,"constraintType":")" + key + R"(","ordinalPosition":)" + std::to_string(position) +
         R"(,"constraintName":")" + constraint + "\"";
  }
  return r + "}";
}

class MySQLFamilyDml : public ::testing::Test {
 protected:
  void SetUp() override {
    inDir.emplace(cwd.path);
    if (common::SM() == nullptr) common::InstallSessionManager(common::NewSessionManager());
    auto s = common::SM()->CreateSession();
    ASSERT_TRUE(s.has_value());
    handle = static_cast<uint64_t>((*s)->SessionID);
    // Unqualified names are of the session's schema, whatever was loaded first.
    common::rewrite::SetMetasSchema("shop", handle);
    const std::string shop = "[" + column("shop", "t", "a", "PRIMARY KEY", 1, "PRIMARY") + "," +
                             column("shop", "t", "b") + "," + column("shop", "t", "c") + "," +
                             column("shop", "t2", "id", "PRIMARY KEY", 1, "PRIMARY") + "," +
                             column("shop", "t2", "v") + "," + column("shop", "s", "id") + "," +
                             column("shop", "s", "v") + "]";
    const std::string app = "[" + column("app", "t1", "a", "PRIMARY KEY", 1, "PRIMARY") + "," +
                            column("app", "t1", "b", "PRIMARY KEY", 2, "PRIMARY") + "," +
                            column("app", "t1", "c", "UNIQUE", 1, "uc") + "]";
    for (const char* target : {"BREVANE_MYSQL", "OCEAN_BASE_MYSQL", "GOLDENDB_MYSQL"}) {
      load(target, "shop", shop);
      load(target, "app", app);
    }
  }
  void TearDown() override {
    // A load must find a table: one no test reads leaves the schemas empty.
    for (const char* target : {"BREVANE_MYSQL", "OCEAN_BASE_MYSQL", "GOLDENDB_MYSQL"}) {
      load(target, "shop", "[" + column("shop", "quorin_no_table", "c") + "]");
      load(target, "app", "[" + column("app", "quorin_no_table", "c") + "]");
    }
    (void)common::SM()->FreeSession(handle);
    inDir.reset();
  }
  void load(const std::string& target, const std::string& schema, const std::string& rows) {
    const std::string path = dir.file(schema + ".json");
    std::filesystem::remove(path);
    dir.write(schema + ".json", rows);
    std::filesystem::permissions(
        path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    std::string answer =
        InitTableColumnMetas(R"({"targetDialect":")" + target + R"(","schemas":")" + schema +
                             R"(","metaDataFilePath":")" + path + "\"}");
    ASSERT_NE(answer.find(R"("state":"00000")"), std::string::npos)
        << target << " " << schema << ": " << answer;
  }
  ReturnParameter run(const std::string& target, const std::string& sql) {
    VariableParameter req;
    req.SourceSql = sql;
    req.SourceDialect = "MYSQL";
    req.TargetDialect = target;
    req.DbTxHandler = handle;
    req.RestoreFmt = 2049;
    return TransformPro(req);
  }

  uint64_t handle = 0;
  diagtest::DiagDir cwd;
  std::optional<diagtest::InDir> inDir;
  testutil::TempDir dir;
};

TEST_F(MySQLFamilyDml, TextsOfBothRoads) {
  ASSERT_TRUE(common::ConfigOf(handle)->SetTransformReplaceInto(true).ok());
  struct Case {
    const char* target;
    std::string sql, text;
  } cases[] = {
      {"GOLDENDB_MYSQL", "REPLACE INTO t2 (id, v) VALUES (1, 'a')",
       "MERGE INTO t2 AS target_table USING (SELECT 1 AS id,'a' AS v FROM dual) AS source_table "
       "ON (target_table.id=source_table.id) WHEN MATCHED THEN UPDATE SET v=source_table.v WHEN "
       "NOT MATCHED THEN INSERT (id,v) VALUES (source_table.id,source_table.v)"},
      {"BREVANE_MYSQL", "REPLACE INTO t (a, b) VALUES (1, 2)",
       "INSERT INTO t (a,b) VALUES (1,2) ON CONFLICT (a) DO UPDATE SET a=EXCLUDED.a,b=EXCLUDED.b,"
       "c=EXCLUDED.c"},
      {"BREVANE_MYSQL", "INSERT IGNORE INTO t VALUES (1)",
       "INSERT INTO t VALUES (1) ON CONFLICT DO NOTHING "},
      {"BREVANE_MYSQL", "INSERT INTO t (a, b) VALUES (1, 2) ON DUPLICATE KEY UPDATE b = VALUES(B)",
       "INSERT INTO t (a,b) VALUES (1,2) ON CONFLICT (a) DO UPDATE SET b=EXCLUDED.b"},
      {"BREVANE_MYSQL",
       "INSERT INTO app.t1 (a, b, c) VALUES (1, 2, 3) ON DUPLICATE KEY UPDATE c = 4",
       "INSERT INTO app.t1 (a,b,c) VALUES (1,2,3) ON CONFLICT (a,b) DO UPDATE SET c=4"},
      {"BREVANE_MYSQL", "UPDATE t SET a = 1", "UPDATE t SET a = 1"},
      {"BREVANE_MYSQL", "DELETE t1, t2 FROM t1 JOIN t2 ON t1.id = t2.id WHERE t1.x = 1",
       "WITH t2 AS (DELETE FROM t2 USING t1 WHERE t1.x=1 AND t1.id=t2.id RETURNING t2.*) DELETE "
       "FROM t1 USING t2 WHERE t1.x=1 AND t1.id=t2.id"},
      {"OCEAN_BASE_MYSQL", "REPLACE INTO t VALUES ROW(1, 2, 3)", "REPLACE INTO t VALUES (1,2,3)"},
      {"GOLDENDB_MYSQL",
       "MERGE INTO t2 USING s ON (t2.id = s.id) WHEN MATCHED THEN UPDATE SET t2.v = s.v",
       "UPDATE t2 CROSS JOIN s SET t2.v=s.v WHERE t2.id=s.id"},
      {"GOLDENDB_MYSQL",
       "MERGE INTO t2 a USING s b ON (a.id = b.id) WHEN NOT MATCHED THEN INSERT (a.id, a.v) VALUES "
       "(b.id, b.v)",
       "INSERT INTO t2 (id,v) SELECT b.id,b.v FROM t2 AS a RIGHT JOIN s AS b ON a.id=b.id WHERE "
       "a.id IS NULL"},
      {"GAUSSDB_MYSQL_B", "UPDATE IGNORE t SET a = 1", "UPDATE t SET a=1"},
      {"GAUSSDB_MYSQL_B", "DELETE FROM t AS a WHERE a.x = 1", "DELETE a FROM t AS a WHERE a.x=1"},
  };
  for (const Case& c : cases) {
    ReturnParameter a = run(c.target, c.sql);
    EXPECT_EQ(a.State, "00000") << c.target << ": " << c.sql << ": " << a.Message;
    EXPECT_EQ(a.TargetSql, c.text) << c.target << ": " << c.sql;
  }
  // Both clauses: the target's key on the ON equalities, else the refusal.
  const std::string both =
      "MERGE INTO t2 a USING s b ON (a.id = b.id) WHEN MATCHED THEN UPDATE SET a.v = b.v WHEN NOT "
      "MATCHED THEN INSERT (a.id, a.v) VALUES (b.id, b.v)";
  ReturnParameter a = run("GOLDENDB_MYSQL", both);
  EXPECT_EQ(a.State, "00000") << a.Message;
  EXPECT_TRUE(a.TargetSql.ends_with(" FROM s AS b ON DUPLICATE KEY UPDATE v=b.v")) << a.TargetSql;
  a = run("GOLDENDB_MYSQL",
          "MERGE INTO t2 a USING s b ON (a.v = b.v) WHEN MATCHED THEN UPDATE SET "
          "a.id = b.id WHEN NOT MATCHED THEN INSERT (a.id, a.v) VALUES (b.id, b.v)");
  EXPECT_EQ(a.State, "BVQ00002");
  EXPECT_NE(
      a.Message.find("MERGE 的 ON 条件必须正好是目标表主键或唯一键的列，建议使用其他语法实现"),
      std::string::npos)
      << a.Message;
  a = run("GAUSSDB_MYSQL_B", "DELETE FROM t AS a WHERE a.x = 1 LIMIT 1");
  EXPECT_EQ(a.State, "BVQ00002");
  EXPECT_NE(a.Message.find("不支持带别名的 DELETE 使用 ORDER BY 或 LIMIT，建议去掉别名"),
            std::string::npos)
      << a.Message;
}

}  // namespace
}  // namespace quorin::entry::trans
