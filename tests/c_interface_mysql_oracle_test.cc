// MySQL text to the Oracle-family targets through the C interface: what the
// converter's case files cannot express (long flat lists on every route of
// MySQL text too).
#include <gtest/gtest.h>
#include <pthread.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "casefile/case_metadata.h"
#include "oracle_corpus.h"
#include "quorin_environment.h"
#include "quorin_loader.h"
#include "text_request.h"

namespace {

QuorinApi api;

const auto* const env =
    ::testing::AddGlobalTestEnvironment(new QuorinLibrary(api, "quorin-c-mysql-oracle"));

constexpr int kMysql = 5;
constexpr int kDm = 4;
constexpr int kGaussOracle = 16;
constexpr int kOceanBaseOracle = 9;
constexpr int kSqlite = 20;
constexpr int kOracle19c = 22;
constexpr int kTargets[] = {4, 9, 16, 19, 22};

std::string Answer(int source, int target, const std::string& sql) {
  return Take(api, api.QuorinTransformPro(TextRequest(source, target, sql).data()));
}

// The bind-variable order closes the text answer: its length in eight
// places, then the positions joined by commas.
TEST(MySqlToOracleFamily, BindVariableOrderOfANullSafeComparison) {
  casefile::Case c;
  c.metadata =
      R"([{"schemaName":"quorin_cases","tableName":"t","columnName":"c","dataType":"varchar","isNullable":"YES"},)"
      R"({"schemaName":"quorin_cases","tableName":"t","columnName":"d","dataType":"varchar","isNullable":"YES"}])";
  casefile::CaseMetadata metadata(api, c, "GAUSSDB_ORACLE");
  ASSERT_EQ(metadata.error(), "");
  const std::string old =
      Take(api, api.QuorinParamStr(const_cast<char*>("quorin.null.table.columns"), 0));
  api.QuorinSetParamStr(const_cast<char*>("quorin.null.table.columns"), const_cast<char*>("t:c"));
  const std::string a = Answer(kMysql, kGaussOracle, "SELECT * FROM t WHERE c = ? AND d = ?");
  api.QuorinSetParamStr(const_cast<char*>("quorin.null.table.columns"),
                        const_cast<char*>(old.c_str()));
  TextAnswer t = ParseTextAnswer(a);
  EXPECT_EQ(t.state, "00000") << t.message;
  EXPECT_EQ(t.targetSql,
            "SELECT * FROM t WHERE (c=? OR (CAST(? AS varchar) IS NULL AND c IS NULL)) AND d=?");
  const std::string order = "       51,1,2";
  ASSERT_GE(a.size(), order.size());
  EXPECT_EQ(a.substr(a.size() - order.size()), order);
}

// A multi-table UPDATE beside another statement: the texts join in one
// block, and the bind order follows the markers as the block holds them
// (the cursor's values before its join condition).
TEST(MySqlToOracleFamily, MultiTableUpdateBesideAStatementIsOneBlock) {
  const std::string a =
      Answer(kMysql, kDm,
             "SELECT a FROM t WHERE c = ?; UPDATE t1 a JOIN t2 b ON a.id = b.id + ? "
             "SET a.x = ?, b.y = ?");
  TextAnswer t = ParseTextAnswer(a);
  EXPECT_EQ(t.state, "00000") << t.message;
  EXPECT_EQ(t.targetSql,
            "begin\nSELECT a FROM t WHERE c=?;\nDECLARE\n    CURSOR cur_date IS SELECT a.rowid AS "
            "a_rid,b.rowid AS b_rid,? AS a_v0,? AS b_v1 FROM t1 AS a INNER JOIN t2 AS b ON "
            "a.id=b.id+?;\nBEGIN\n    FOR rec IN cur_date LOOP\n        UPDATE t1 a SET "
            "a.x=rec.a_v0 WHERE rowid = rec.a_rid;\n        UPDATE t2 b SET b.y=rec.b_v1 WHERE "
            "rowid = rec.b_rid;\n    END LOOP;\nEND;\nend;\n/");
  const std::string order = "       71,3,4,2";
  ASSERT_GE(a.size(), order.size());
  EXPECT_EQ(a.substr(a.size() - order.size()), order);
}

// Every marker of every statement counts in the bind order, a DELETE's too.
TEST(MySqlToOracleFamily, BindOrderCountsTheMarkersOfEveryStatement) {
  const std::string order = "       51,2,3";
  for (int target : {kDm, kOceanBaseOracle, kGaussOracle}) {
    for (const char* sql : {"DELETE FROM t WHERE a = ?; SELECT ? FROM t WHERE b = ?",
                            "SELECT ? FROM t WHERE b = ?; DELETE FROM t WHERE a = ?"}) {
      const std::string a = Answer(kMysql, target, sql);
      EXPECT_EQ(ParseTextAnswer(a).state, "00000") << target << " " << sql;
      ASSERT_GE(a.size(), order.size());
      EXPECT_EQ(a.substr(a.size() - order.size()), order) << target << " " << sql;
    }
  }
}

// The cursor block of a multi-table UPDATE moves its markers on ORACLE_19C
// too: the answer gives their order, else the host binds by position.
TEST(MySqlToOracleFamily, MultiTableUpdateBindOrderOnOracle19c) {
  const std::string a =
      Answer(kMysql, kOracle19c, "UPDATE t1 a JOIN t2 b ON a.id = b.id + ? SET a.x = ?, b.y = ?");
  EXPECT_EQ(ParseTextAnswer(a).state, "00000");
  const std::string order = "       52,3,1";
  ASSERT_GE(a.size(), order.size());
  EXPECT_EQ(a.substr(a.size() - order.size()), order);
}

TEST(MySqlToOracleFamily, TwoStatementsAnswerOneText) {
  TextAnswer t = ParseTextAnswer(Answer(kMysql, kDm, "SELECT a FROM t; SELECT b FROM u LIMIT 2"));
  EXPECT_EQ(t.state, "00000") << t.message;
  EXPECT_EQ(t.targetSql, "SELECT a FROM t;SELECT b FROM u FETCH NEXT 2 ROWS ONLY ");
}

// The driver renames the source before it finds the route.
TEST(MySqlToOracleFamily, SqliteHasNoRoute) {
  TextAnswer t = ParseTextAnswer(Answer(kMysql, kSqlite, "SELECT 1"));
  EXPECT_EQ(t.state, "BVQ00005");
  EXPECT_EQ(t.message, "不支持的转换，源端[ORACLE] 目标端[SQLITE]");
}

// The corpus answers from eight threads as it answers from one.
TEST(MySqlToOracleFamily, CorpusFromEightThreadsAnswersAsFromOne) {
  const std::vector<std::string> corpus =
      OracleCorpusStatements(QUORIN_SOURCE_DIR "/mysql_parser/oracle_parser/testdata");
  ASSERT_FALSE(corpus.empty());
  std::vector<std::string> want;
  for (int target : kTargets) {
    for (const std::string& sql : corpus) want.push_back(Answer(kMysql, target, sql));
  }
  std::vector<int> wrong(8, 0);
  std::vector<std::thread> threads;
  for (int th = 0; th < 8; ++th) {
    threads.emplace_back([&, th] {
      size_t i = 0;
      for (int target : kTargets) {
        for (const std::string& sql : corpus) {
          if (Answer(kMysql, target, sql) != want[i]) wrong[th]++;
          ++i;
        }
      }
    });
  }
  for (auto& t : threads) t.join();
  for (int th = 0; th < 8; ++th) EXPECT_EQ(wrong[th], 0) << "thread " << th;
}

// A reload of t's columns while CLOB comparisons over t convert: every
// answer reads the one entry or the other, never a map being replaced.
TEST(MySqlToOracleFamily, ClobComparisonsWhileTheMetadataReloads) {
  char key[] = "quorin.transform.clob.expr";
  const std::string old = Take(api, api.QuorinParamStr(key, 0));
  api.QuorinSetParamStr(key, const_cast<char*>("true"));
  casefile::Case clob;
  clob.metadata =
      R"([{"schemaName":"quorin_cases","tableName":"T","columnName":"DOC","dataType":"CLOB","isNullable":"YES"}])";
  const std::string sql = "SELECT id FROM t WHERE doc = 'x'";
  const std::string asClob = "SELECT id FROM t WHERE dbms_lob.compare(doc, to_clob('x'))=0";
  const std::string asText = "SELECT id FROM t WHERE doc='x'";
  std::atomic<bool> done{false};
  // Each round loads the CLOB entry, then the empty one.
  std::thread loader([&] {
    for (int i = 0; !done.load() || i < 20; ++i) {
      casefile::CaseMetadata m(api, clob, "OCEAN_BASE_ORACLE");
      EXPECT_EQ(m.error(), "");
    }
  });
  std::vector<int> wrong(4, 0);
  std::vector<std::thread> readers;
  for (int th = 0; th < 4; ++th) {
    readers.emplace_back([&, th] {
      for (int i = 0; i < 300; ++i) {
        TextAnswer t = ParseTextAnswer(Answer(kMysql, kOceanBaseOracle, sql));
        if (t.state != "00000" || (t.targetSql != asClob && t.targetSql != asText)) wrong[th]++;
      }
    });
  }
  for (auto& t : readers) t.join();
  done.store(true);
  loader.join();
  api.QuorinSetParamStr(key, const_cast<char*>(old.c_str()));
  for (int th = 0; th < 4; ++th) EXPECT_EQ(wrong[th], 0) << "thread " << th;
}

// A CREATE TABLE records its keys for the DML of later requests.
TEST(MySqlToOracleFamily, CreateTableRecordsItsKeysForLaterStatements) {
  casefile::Case empty;
  empty.metadata = "[]";
  const std::string upsert =
      "INSERT INTO rk (code, v) VALUES ('a', 1) ON DUPLICATE KEY UPDATE v = 2";
  // DM matches on both keys and fills the auto-increment column.
  const std::string want[] = {
      "MERGE INTO rk target_table USING (SELECT target_table.rowid AS "
      "_quorin_rid,source_table._insert_val_0,source_table._insert_val_1,source_table._insert_val_"
      "2 FROM rk target_table RIGHT JOIN (SELECT 'a' AS _insert_val_0,1 AS _insert_val_1,NULL AS "
      "_insert_val_2 FROM DUAL) source_table ON source_table._insert_val_2=target_table.id OR "
      "(source_table._insert_val_0=target_table.code)) source_table ON "
      "(source_table._quorin_rid=target_table.rowid) WHEN MATCHED THEN UPDATE SET target_table.v=2 "
      "WHEN NOT MATCHED THEN INSERT (code,v,id) VALUES "
      "(source_table._insert_val_0,source_table._insert_val_1,source_table._insert_val_2)",
      "MERGE INTO rk target_table USING (SELECT 'a' AS code,1 AS v FROM DUAL) source_table ON "
      "(target_table.code=source_table.code) WHEN MATCHED THEN UPDATE SET target_table.v=2 WHEN "
      "NOT MATCHED THEN INSERT (code,v) VALUES (source_table.code,source_table.v)"};
  int n = 0;
  for (const char* target : {"DM", "ORACLE_19C"}) {
    // The empty schema is the default one; it is left empty again.
    casefile::CaseMetadata metadata(api, empty, target);
    ASSERT_EQ(metadata.error(), "");
    const int code = std::string(target) == "DM" ? kDm : kOracle19c;
    EXPECT_EQ(ParseTextAnswer(Answer(kMysql, code, upsert)).state, "BVQ00002") << target;
    TextAnswer t = ParseTextAnswer(
        Answer(kMysql, code,
               "CREATE TABLE rk (id INT PRIMARY KEY AUTO_INCREMENT, code VARCHAR(10) UNIQUE, "
               "upd TIMESTAMP ON UPDATE CURRENT_TIMESTAMP, v INT)"));
    // ORACLE_19C has no form of the ON UPDATE column and refuses the
    // statement; the keys are recorded all the same.
    EXPECT_EQ(t.state, code == kDm ? "00000" : "BVQ00002") << t.message;
    t = ParseTextAnswer(Answer(kMysql, code, upsert));
    EXPECT_EQ(t.state, "00000") << target << ": " << t.message;
    EXPECT_EQ(t.targetSql, want[n++]) << target;
    // A DROP TABLE forgets the table, also where it is not converted.
    (void)Answer(kMysql, code, "DROP TABLE rk");
    EXPECT_EQ(ParseTextAnswer(Answer(kMysql, code, upsert)).state, "BVQ00002") << target;
  }
}

// DDL of a table on one thread beside REPLACE of it on others: each REPLACE
// reads the table's entries as one DDL left them or as the next one writes
// them, and once the DDL ends every REPLACE reads its key.
TEST(MySqlToOracleFamily, CreateTableBesideReplaceOverOneTable) {
  casefile::Case empty;
  empty.metadata = "[]";
  casefile::CaseMetadata metadata(api, empty, "ORACLE_19C");
  ASSERT_EQ(metadata.error(), "");
  const std::string ddl = "CREATE TABLE rr (id INT PRIMARY KEY, v INT)";
  const std::string replace = "REPLACE INTO rr VALUES (1, 2)";
  ASSERT_EQ(ParseTextAnswer(Answer(kMysql, kOracle19c, ddl)).state, "00000");
  const std::string merge = ParseTextAnswer(Answer(kMysql, kOracle19c, replace)).targetSql;
  ASSERT_NE(merge.find("MERGE INTO rr"), std::string::npos) << merge;
  std::atomic<bool> done{false};
  std::thread writer([&] {
    for (int i = 0; !done.load() || i < 20; ++i) {
      EXPECT_EQ(ParseTextAnswer(Answer(kMysql, kOracle19c, ddl)).state, "00000");
    }
  });
  std::vector<int> wrong(4, 0);
  std::vector<std::thread> readers;
  for (int th = 0; th < 4; ++th) {
    readers.emplace_back([&, th] {
      for (int i = 0; i < 200; ++i) {
        TextAnswer t = ParseTextAnswer(Answer(kMysql, kOracle19c, replace));
        // Between the clearing and the writes of one DDL the table is
        // unknown, or known without its key.
        const bool between = t.state == "BVQ00002" || t.targetSql.rfind("INSERT INTO rr", 0) == 0;
        if (t.targetSql != merge && !between) wrong[th]++;
      }
    });
  }
  for (auto& t : readers) t.join();
  done.store(true);
  writer.join();
  for (int th = 0; th < 4; ++th) EXPECT_EQ(wrong[th], 0) << "thread " << th;
  EXPECT_EQ(ParseTextAnswer(Answer(kMysql, kOracle19c, replace)).targetSql, merge);
}

// quorin.transform.clob.expr is read from the global configuration only.
TEST(MySqlToOracleFamily, SessionOverrideOfClobComparisonsChangesNothing) {
  casefile::Case clob;
  clob.metadata =
      R"([{"schemaName":"quorin_cases","tableName":"T","columnName":"DOC","dataType":"CLOB","isNullable":"YES"}])";
  casefile::CaseMetadata metadata(api, clob, "OCEAN_BASE_ORACLE");
  ASSERT_EQ(metadata.error(), "");
  const uint64_t s = api.QuorinCreateSession();
  ASSERT_NE(s, QUORIN_INVALID_SESSION);
  api.QuorinSetSessionParamStr(const_cast<char*>("quorin.transform.clob.expr"),
                               const_cast<char*>("1"), s);
  // The session handle ends the text request.
  const std::string request =
      TextRequest(kMysql, kOceanBaseOracle, "SELECT id FROM t WHERE doc = 'x'") + std::to_string(s);
  auto answer = [&] {
    return ParseTextAnswer(Take(api, api.QuorinTransformPro(const_cast<char*>(request.c_str()))));
  };
  TextAnswer t = answer();
  EXPECT_EQ(t.state, "00000") << t.message;
  EXPECT_EQ(t.targetSql, "SELECT id FROM t WHERE doc='x'");
  // The global setting alone switches the rewrite on.
  char key[] = "quorin.transform.clob.expr";
  const std::string old = Take(api, api.QuorinParamStr(key, 0));
  api.QuorinSetParamStr(key, const_cast<char*>("true"));
  t = answer();
  api.QuorinSetParamStr(key, const_cast<char*>(old.c_str()));
  api.QuorinFreeSession(s);
  EXPECT_EQ(t.targetSql, "SELECT id FROM t WHERE dbms_lob.compare(doc, to_clob('x'))=0");
}

// Terms of a flat list: far past the parser's nesting limit of 1,000.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr int kListTerms = 10000;
#else
constexpr int kListTerms = 100000;
#endif

struct ListRun {
  std::vector<std::string> failures;
};

// A list joined by one operator (or of JOINs, or of FROM tables) is no
// nesting: it translates on a 1 MB stack with every term in its place.
void* TranslateFlatLists(void* arg) {
  auto* run = static_cast<ListRun*>(arg);
  struct List {
    const char* name;
    const char* head;
    std::string (*term)(int);
    const char* sep;
    const char* tail;
    const char* mark;  // once per term in the answer
  } lists[] = {
      {"or", "SELECT a FROM t WHERE ", [](int i) { return "a = " + std::to_string(i); }, " OR ", "",
       "="},
      {"plus", "SELECT ", [](int i) { return "a" + std::to_string(i); }, " + ", " FROM t", "a"},
      {"join", "SELECT t0.a FROM t0",
       [](int i) {
         return i == 0 ? std::string() : " JOIN t" + std::to_string(i) + " ON t0.a = t.b";
       },
       "", "", "JOIN"},
      {"from", "SELECT 1 FROM ", [](int i) { return "t" + std::to_string(i); }, ", ", "", "t"},
  };
  // One target of each converter set and of both MySQL parsers.
  const int targets[] = {4, 9, 22, 1, 15};
  for (const List& l : lists) {
    std::string sql = l.head;
    for (int i = 0; i < kListTerms; ++i) {
      if (i > 0) sql.append(l.sep);
      sql.append(l.term(i));
    }
    sql.append(l.tail);
    for (int target : targets) {
      TextAnswer a = ParseTextAnswer(Answer(kMysql, target, sql));
      size_t marks = 0;
      for (size_t at = a.targetSql.find(l.mark); at != std::string::npos;
           at = a.targetSql.find(l.mark, at + 1)) {
        ++marks;
      }
      const size_t want = std::string_view(l.name) == "join" ? kListTerms - 1 : kListTerms;
      if (a.state != "00000" || marks < want) {
        run->failures.push_back(std::string(l.name) + " target " + std::to_string(target) + ": " +
                                a.state + " " + std::to_string(marks) + " " +
                                a.message.substr(0, 200));
      }
    }
  }
  return nullptr;
}

TEST(MySqlSource, FlatListsTranslateOnSmallStacks) {
  pthread_attr_t attr;
  ASSERT_EQ(pthread_attr_init(&attr), 0);
  ASSERT_EQ(pthread_attr_setstacksize(&attr, 1024 * 1024), 0);
  ListRun run;
  pthread_t th;
  ASSERT_EQ(pthread_create(&th, &attr, TranslateFlatLists, &run), 0);
  ASSERT_EQ(pthread_join(th, nullptr), 0);
  pthread_attr_destroy(&attr);
  for (const std::string& f : run.failures) ADD_FAILURE() << f;
}

}  // namespace
