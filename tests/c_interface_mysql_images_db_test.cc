// Before and after images of MySQL DML for the MySQL-family targets, run on
// the MariaDB server that tests/db/run.sh starts around the source DML: the
// before image reads exactly the rows the statement changes or deletes, the
// after image exactly the rows it writes, as a diff of the whole table
// before and after the statement tells. Skipped without that server.
#include <gtest/gtest.h>
#include <mysql.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "analysis_api.h"
#include "mariadb_rows.h"
#include "quorin_environment.h"
#include "quorin_loader.h"
#include "text_request.h"

namespace {

QuorinApi api;
std::string confDir;

const auto* const env = ::testing::AddGlobalTestEnvironment(
    new QuorinLibrary(api, "quorin-c-interface-mysql-images-db", "", &confDir));

constexpr int kMySQL = 5;

std::string envOf(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

using MyConn = std::unique_ptr<MYSQL, decltype(&mysql_close)>;
using Rows = std::vector<std::string>;

// The cases' database, emptied, in the server's default mode (a double
// quote opens a string).
MyConn connect(std::string* error) {
  MyConn c(mysql_init(nullptr), &mysql_close);
  const std::string db = envOf("QUORIN_TEST_MY_CASES_DB");
  if (!mysql_real_connect(c.get(), nullptr, envOf("QUORIN_TEST_MY_USER").c_str(),
                          envOf("QUORIN_TEST_DB_PASSWORD").c_str(), nullptr, 0,
                          envOf("QUORIN_TEST_MY_SOCKET").c_str(), 0)) {
    *error = mysql_error(c.get());
    return MyConn(nullptr, &mysql_close);
  }
  const std::string mode = "SET SESSION sql_mode = DEFAULT";
  for (const std::string& s :
       {"DROP DATABASE IF EXISTS " + db, "CREATE DATABASE " + db, "USE " + db, mode}) {
    if (mysql_query(c.get(), s.c_str()) != 0) {
      *error = mysql_error(c.get());
      return MyConn(nullptr, &mysql_close);
    }
  }
  return c;
}

// The rows of a query, sorted, or its error as the only row.
Rows query(MYSQL* my, const std::string& sql) {
  Rows out = MariaDbRows(my, sql);
  std::sort(out.begin(), out.end());
  return out;
}

// The rows of a that b does not hold, as multisets.
Rows minus(const Rows& a, const Rows& b) {
  Rows out;
  std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(out));
  return out;
}

// t2 keyed by id, k by (id, v); u without a key.
void useRegistry(const std::string& dialect) {
  auto col = [](const std::string& t, const std::string& c, bool key) {
    std::string r = R"({"schemaName":"app","tableName":")" + t + R"(","columnName":")" + c +
                    R"(","dataType":"int","isNullable":"YES")";
    if (key)
      r += R"(,"constraintType":"PRIMARY KEY","ordinalPosition":1,"constraintName":"PRIMARY")";
    return r + "}";
  };
  std::string rows = "[" + col("t2", "id", true) + "," + col("t2", "v", false) + "," +
                     col("u", "a", false) + "," + col("u", "b", false) + "," +
                     col("u", "c", false) + "," + col("k", "id", true) + "," + col("k", "v", true) +
                     "," + col("k", "w", false) + "]";
  std::string path = confDir + "/mysql-rows.json";
  std::filesystem::remove(path);
  std::ofstream(path) << rows;
  std::filesystem::permissions(
      path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  std::string in = R"({"targetDialect":")" + dialect + R"(","schemas":"app","metaDataFilePath":")" +
                   path + "\"}";
  std::string answer = Take(api, api.QuorinInitTableColumnMetas(in.data()));
  ASSERT_NE(answer.find("00000"), std::string::npos) << answer;
}

const char* const kFixture[] = {
    "CREATE TABLE t2 (id INT PRIMARY KEY, v VARCHAR(20))",
    "INSERT INTO t2 VALUES (1, 'a'), (2, 'b'), (3, 'C:\\\\x'), (6, 'a')",
    "CREATE TABLE u (a INT, b INT, c INT)",
    "INSERT INTO u VALUES (1, 1, 1), (1, 1, 1), (2, NULL, 3), (3, 3, NULL)",
    "CREATE TABLE s (id INT, v VARCHAR(20))",
    "INSERT INTO s VALUES (2, 'from s'), (3, 'from s')",
    "CREATE TABLE k (id INT, v VARCHAR(5), w INT, PRIMARY KEY (id, v))",
    "INSERT INTO k VALUES (1, 'a', 1), (1, 'b', 2), (2, 'b', 3)",
};

struct ImageCase {
  const char* target;
  int code;
  std::string sql, table;
  // The after image of a DELETE is its before text: with LIMIT it would
  // read the rows past the deleted ones, so it is refused (BVQ00004) and
  // only the before image answers.
  bool afterAnswered = true;
};

// Each statement's images against the diff of its table on the fixture;
// skipped without the server.
void expectImages(const std::vector<ImageCase>& cases) {
  if (envOf("QUORIN_TEST_MY_SOCKET").empty() || envOf("QUORIN_TEST_MY_CASES_DB").empty()) {
    GTEST_SKIP() << "no MariaDB server (run tests/db/run.sh to start it)";
  }
  for (const char* dialect : {"MYSQL", "OCEAN_BASE_MYSQL", "GAUSSDB_MYSQL"}) useRegistry(dialect);
  for (const ImageCase& c : cases) {
    SCOPED_TRACE(std::string(c.target) + ": " + c.sql);
    std::string req = TextRequest(kMySQL, c.code, c.sql);
    Images images = ParseImages(Take(api, api.QuorinGetDqlByDml(req.data())));
    ASSERT_EQ(images.state, c.afterAnswered ? "00000" : "BVQ00004") << images.message;
    if (!c.afterAnswered) {
      EXPECT_EQ(images.after, "");
    }
    std::string error;
    MyConn conn = connect(&error);
    ASSERT_TRUE(conn) << error;
    MYSQL* my = conn.get();
    for (const char* s : kFixture) ASSERT_EQ(mysql_query(my, s), 0) << s << ": " << mysql_error(my);
    ASSERT_EQ(mysql_query(my, "BEGIN"), 0) << mysql_error(my);
    const std::string all = "SELECT * FROM " + c.table;
    Rows old = query(my, all);
    Rows before = query(my, images.before);
    ASSERT_EQ(mysql_query(my, c.sql.c_str()), 0) << mysql_error(my);
    Rows now = query(my, all);
    Rows after = c.afterAnswered ? query(my, images.after) : Rows{};
    ASSERT_EQ(mysql_query(my, "ROLLBACK"), 0) << mysql_error(my);
    EXPECT_FALSE(minus(old, now).empty() && minus(now, old).empty())
        << "the statement changed nothing";
    EXPECT_EQ(before, minus(old, now)) << images.before;
    if (c.afterAnswered) {
      EXPECT_EQ(after, minus(now, old)) << images.after;
    }
  }
}

TEST(MySQLImagesOnMariadb, ImagesReadTheRowsTheStatementChanges) {
  expectImages({
      {"MYSQL", 5, "UPDATE t2 SET v = 'x' WHERE id > 1", "t2"},
      {"MYSQL", 5, "UPDATE t2 SET v = 'y' WHERE id > 0 ORDER BY id LIMIT 1", "t2"},
      {"MYSQL", 5, "UPDATE t2 JOIN s ON t2.id = s.id SET t2.v = s.v", "t2"},
      {"MYSQL", 5, "DELETE FROM t2 WHERE id > 1 ORDER BY id DESC LIMIT 1", "t2", false},
      {"MYSQL", 5, "DELETE FROM u WHERE a IN (1, 2)", "u"},
      {"MYSQL", 5, "INSERT INTO t2 (id, v) VALUES (4, 'x'), (5, 'y')", "t2"},
      {"OCEAN_BASE_MYSQL", 8, "DELETE FROM t2 WHERE v = 'C:\\\\x'", "t2"},
      {"OCEAN_BASE_MYSQL", 8, "UPDATE t2 SET v = 'z' WHERE id IN (1, 2)", "t2"},
      {"GAUSSDB_MYSQL", 15, "DELETE FROM t2 WHERE v = 'C:\\\\x'", "t2"},
      {"GAUSSDB_MYSQL", 15, "INSERT INTO t2 (id, v) VALUES (7, 'n')", "t2"},
  });
}

// The source is MySQL 5.7: the body of a later release's versioned comment
// is a comment to the image too, as it is to MariaDB.
TEST(MySQLImagesOnMariadb, LaterReleaseCommentsStayComments) {
  expectImages({
      {"MYSQL", 5, "DELETE FROM u WHERE a = 3 /*!99999 OR a = 1 */", "u"},
      {"OCEAN_BASE_MYSQL", 8, "UPDATE t2 SET v = 'z' WHERE id = 1 /*!80000 OR id > 0 */", "t2"},
      {"GAUSSDB_MYSQL", 15, "DELETE FROM t2 WHERE id = 2 /*!80000 OR id > 0 */", "t2"},
  });
}

// A key of two columns: the images read the row that meets the new one on
// both, not the rows that share one of them.
TEST(MySQLImagesOnMariadb, CompositeKeyImages) {
  expectImages({
      {"MYSQL", 5, "REPLACE INTO k (id, v, w) VALUES (1, 'b', 9)", "k"},
      {"OCEAN_BASE_MYSQL", 8,
       "INSERT INTO k (id, v, w) VALUES (2, 'b', 0) ON DUPLICATE KEY UPDATE w = 7", "k"},
      {"GAUSSDB_MYSQL", 15, "INSERT INTO k (id, v, w) VALUES (3, 'a', 4)", "k"},
  });
}

// An INSERT of a NULL value: the image reads the new row with IS NULL.
TEST(MySQLImagesOnMariadb, InsertImageOfNull) {
  expectImages({
      {"MYSQL", 5, "INSERT INTO s (id, v) VALUES (NULL, 'n')", "s"},
      {"OCEAN_BASE_MYSQL", 8, "INSERT INTO u (a, b, c) VALUES (NULL, 2, NULL)", "u"},
  });
}

// Back-quoted names that are no plain identifiers: each image runs as one
// query that reads its table, on a connection that takes several statements
// in one text and reads double quotes as strings (no ANSI_QUOTES), and the
// table victim is still there afterwards.
TEST(MySQLImagesOnMariadb, NamesNeverRunAsSql) {
  if (envOf("QUORIN_TEST_MY_SOCKET").empty() || envOf("QUORIN_TEST_MY_CASES_DB").empty()) {
    GTEST_SKIP() << "no MariaDB server (run tests/db/run.sh to start it)";
  }
  // A name ending in a backslash, or holding a double quote, ends a
  // double-quoted text early on a server without ANSI_QUOTES.
  const std::string names[] = {
      "`a b`", "`c``d`", "`1 union select 2`", "`id; drop table victim; --`", "`a\\`", "`e\"f`"};
  struct Target {
    const char* name;
    int code;
  } targets[] = {{"MYSQL", 5}, {"OCEAN_BASE_MYSQL", 8}, {"GAUSSDB_MYSQL", 15}};
  for (const Target& t : targets) {
    std::string error;
    MyConn conn = connect(&error);
    ASSERT_TRUE(conn) << error;
    MYSQL* my = conn.get();
    ASSERT_EQ(mysql_set_server_option(my, MYSQL_OPTION_MULTI_STATEMENTS_ON), 0) << mysql_error(my);
    std::string columns = "id INT";
    for (const std::string& n : names) columns += ", " + n + " INT";
    for (const std::string& s :
         {"CREATE TABLE t (" + columns + ")", std::string("CREATE TABLE victim (x INT)")}) {
      ASSERT_EQ(mysql_query(my, s.c_str()), 0) << s << ": " << mysql_error(my);
    }
    for (const std::string& n : names) {
      for (const std::string& sql :
           {"DELETE FROM t WHERE " + n + " = 1", "DELETE FROM t WHERE t." + n + " = 1 AND id = 2",
            "INSERT INTO t (" + n + ", id) VALUES (1, 2)",
            "UPDATE t SET " + n + " = 1 WHERE id = 2", "UPDATE t SET id = 1 WHERE " + n + " = 2"}) {
        SCOPED_TRACE(std::string(t.name) + ": " + sql);
        std::string req = TextRequest(kMySQL, t.code, sql);
        Images images = ParseImages(Take(api, api.QuorinGetDqlByDml(req.data())));
        ASSERT_EQ(images.state, "00000") << images.message;
        for (const std::string& image : {images.before, images.after}) {
          Rows r = query(my, image);
          EXPECT_TRUE(r.empty() || r[0].rfind("error: ", 0) != 0) << image << ": " << r[0];
          // A second result would be a second statement.
          EXPECT_NE(mysql_next_result(my), 0) << image;
          EXPECT_EQ(query(my, "SELECT COUNT(*) FROM victim"), Rows{"0"}) << image;
        }
      }
    }
  }
}

}  // namespace
