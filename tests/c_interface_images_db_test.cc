// Before and after images of DML whose names are not plain identifiers, run
// as a host runs them (the simple query protocol, which takes several
// statements in one text) on the PostgreSQL server that tests/db/run.sh
// starts: every image is one query that reads its table, and the table
// victim is still there afterwards. Skipped without that server.
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "analysis_api.h"
#include "hostile_images.h"
#include "pg_server.h"
#include "quorin_environment.h"
#include "quorin_loader.h"
#include "text_request.h"

namespace {

using pgserver::connectServer;
using pgserver::Res;

QuorinApi api;
std::string confDir;

const auto* const env_ = ::testing::AddGlobalTestEnvironment(
    new QuorinLibrary(api, "quorin-c-interface-images-db", "", &confDir));

constexpr int kOracle = 11;

// The error of a statement text, empty when it succeeds.
std::string exec(PGconn* c, const std::string& sql) {
  Res r(PQexec(c, sql.c_str()), &PQclear);
  ExecStatusType s = PQresultStatus(r.get());
  if (s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK) return "";
  return PQresultErrorMessage(r.get());
}

// The tables of the cases in a schema of their own: t holds a column for
// every name, and a row that each image reads.
std::string fixture() {
  std::string columns = "id int, v int";
  std::string values = "1, 1";
  for (const std::string& n : hostile::kNames) {
    columns += ", " + n + " int";
    values += ", 1";
  }
  return "DROP SCHEMA IF EXISTS images CASCADE; CREATE SCHEMA images; SET search_path TO images;"
         "CREATE TABLE t (" +
         columns + "); INSERT INTO t VALUES (" + values +
         ");"
         "CREATE TABLE s (id int); INSERT INTO s VALUES (1);"
         "CREATE TABLE users (password text); INSERT INTO users VALUES ('secret');"
         "CREATE TABLE victim (x int);";
}

TEST(ImagesOnPostgres, NamesNeverRunAsSql) {
  pgserver::Conn conn = connectServer();
  if (!conn) GTEST_SKIP() << "no database server (run tests/db/run.sh to start it)";
  ASSERT_EQ(PQstatus(conn.get()), CONNECTION_OK) << PQerrorMessage(conn.get());
  PGconn* c = conn.get();
  ASSERT_EQ(exec(c, fixture()), "");
  const int columns = PQnfields(Res(PQexec(c, "SELECT * FROM t"), &PQclear).get());
  for (int target : hostile::kImageTargets) {
    for (const std::string& name : hostile::kNames) {
      for (const hostile::ImageCase& k : hostile::ImageCases(name, target)) {
        std::string req = TextRequest(kOracle, target, k.sql);
        Images a = ParseImages(Take(api, api.QuorinGetDqlByDml(req.data())));
        ASSERT_EQ(a.state, "00000") << target << " " << k.sql << ": " << a.message;
        for (const std::string& image : {a.before, a.after}) {
          // One query, no statement after it.
          Res r(PQexec(c, image.c_str()), &PQclear);
          EXPECT_EQ(PQresultStatus(r.get()), PGRES_TUPLES_OK)
              << target << " " << image << ": " << PQresultErrorMessage(r.get());
          EXPECT_EQ(PQnfields(r.get()), columns) << image;
          Res victim(PQexec(c, "SELECT to_regclass('images.victim') IS NOT NULL"), &PQclear);
          ASSERT_EQ(PQresultStatus(victim.get()), PGRES_TUPLES_OK);
          if (std::string(PQgetvalue(victim.get(), 0, 0)) != "t") {
            ADD_FAILURE() << target << ": the image dropped the table victim: " << image;
            ASSERT_EQ(exec(c, "CREATE TABLE victim (x int)"), "");
          }
        }
      }
    }
  }
  EXPECT_EQ(exec(c, "DROP SCHEMA images CASCADE"), "");
}

// The ids of the rows a statement text answers (its column id), sorted.
std::vector<int> ids(PGconn* c, const std::string& sql, std::string& error) {
  Res r(PQexec(c, sql.c_str()), &PQclear);
  std::vector<int> out;
  if (PQresultStatus(r.get()) != PGRES_TUPLES_OK) {
    error = sql + ": " + PQresultErrorMessage(r.get());
    return out;
  }
  const int id = PQfnumber(r.get(), "id");
  for (int i = 0; i < PQntuples(r.get()); i++) out.push_back(std::atoi(PQgetvalue(r.get(), i, id)));
  std::sort(out.begin(), out.end());
  return out;
}

// Six rows, run as the host runs the images: the before image, the
// statement (with RETURNING id, which names the rows it changed), the after
// image, in one transaction that is rolled back.
TEST(ImagesOnPostgres, ImagesReadTheRowsTheStatementChanges) {
  pgserver::Conn conn = connectServer();
  if (!conn) GTEST_SKIP() << "no database server (run tests/db/run.sh to start it)";
  ASSERT_EQ(PQstatus(conn.get()), CONNECTION_OK) << PQerrorMessage(conn.get());
  PGconn* c = conn.get();
  ASSERT_EQ(exec(c,
                 "DROP SCHEMA IF EXISTS changed CASCADE; CREATE SCHEMA changed;"
                 "SET search_path TO changed;"
                 "CREATE TABLE t (id int, a int, b int, c int, update_time int);"
                 "INSERT INTO t VALUES (1, 0, 1, 0, 10), (2, 1, 1, 1, 20), (3, 3, 1, NULL, 12),"
                 "(4, 5, 2, 2, 30), (5, 4, 1, 3, 14), (6, 2, 2, NULL, 16);"),
            "");
  enum Kind { Update, Delete, Insert };
  struct Case {
    Kind kind;
    std::string sql;
    bool afterRefused = false;
  } cases[] = {
      {Update, "UPDATE t SET b = 2 WHERE a = 1"},
      {Update, "UPDATE t SET b = b + 1 WHERE a IN (0, 1, 3) AND NOT (c BETWEEN 1 AND 2)"},
      {Update, "UPDATE t SET a = 7 WHERE c IS NULL"},
      {Update, "UPDATE t SET a = 9 WHERE update_time < 15"},
      {Update, "UPDATE t SET a = 1"},
      {Update, "UPDATE t SET a = 5 WHERE a = 3", true},
      {Update, "UPDATE t SET a = a + 1 WHERE a > 3 AND b = 1", true},
      {Update, "UPDATE t SET a = 10 WHERE a IN (0, 1)", true},
      {Update, "UPDATE t SET a = 10 WHERE a BETWEEN 0 AND 2", true},
      {Update, "UPDATE t SET a = 10 WHERE NOT (a > 1)", true},
      {Update, "UPDATE t SET a = 10 WHERE abs(a) = 1", true},
      {Update, "UPDATE t SET update_time = 99 WHERE update_time < 15", true},
      {Update, "UPDATE t SET a = NULL WHERE a = 1", true},
      {Update, "UPDATE t SET b = 1 WHERE a IN (SELECT a FROM t WHERE b = 2)", true},
      {Delete, "DELETE FROM t WHERE a = 1 AND b = 1"},
      {Delete, "DELETE FROM t WHERE c = NULL"},
      {Delete, "DELETE FROM t WHERE c IS NULL OR a > 4"},
      {Insert, "INSERT INTO t (id, a, b) VALUES (7, 1, 1)"},
  };
  const std::vector<int> none;
  for (int target : {9, 11, 16, 18, 19}) {
    for (const Case& k : cases) {
      std::string req = TextRequest(kOracle, target, k.sql);
      Images a = ParseImages(Take(api, api.QuorinGetDqlByDml(req.data())));
      const std::string where = std::to_string(target) + " " + k.sql;
      if (k.afterRefused) {
        EXPECT_EQ(a.state, "BVQ00004") << where;
        EXPECT_EQ(a.after, "") << where;
      } else {
        ASSERT_EQ(a.state, "00000") << where << ": " << a.message;
      }
      ASSERT_EQ(exec(c, "BEGIN"), "");
      std::string error;
      std::vector<int> before = ids(c, a.before, error);
      std::vector<int> changed = ids(c, k.sql + " RETURNING id", error);
      std::vector<int> after = a.after.empty() ? none : ids(c, a.after, error);
      ASSERT_EQ(exec(c, "ROLLBACK"), "");
      ASSERT_EQ(error, "") << where;
      EXPECT_EQ(before, k.kind == Insert ? none : changed) << where << "\n" << a.before;
      if (!k.afterRefused) {
        EXPECT_EQ(after, k.kind == Delete ? none : changed) << where << "\n" << a.after;
      }
    }
  }
  EXPECT_EQ(exec(c, "DROP SCHEMA changed CASCADE"), "");
}

// The rows of a statement text, each its fields joined by "|", sorted.
std::vector<std::string> rows(PGconn* c, const std::string& sql, std::string& error) {
  Res r(PQexec(c, sql.c_str()), &PQclear);
  std::vector<std::string> out;
  if (PQresultStatus(r.get()) != PGRES_TUPLES_OK) {
    error = sql + ": " + PQresultErrorMessage(r.get());
    return out;
  }
  for (int i = 0; i < PQntuples(r.get()); i++) {
    std::string row;
    for (int f = 0; f < PQnfields(r.get()); f++) {
      row += (f > 0 ? "|" : "") +
             std::string(PQgetisnull(r.get(), i, f) ? "NULL" : PQgetvalue(r.get(), i, f));
    }
    out.push_back(row);
  }
  std::sort(out.begin(), out.end());
  return out;
}

// A table keyed by two columns and one of a single column: an INSERT image
// reads the rows that meet a new row on the whole key (none here, the new
// row once inserted), and an image without key metadata orders by the
// columns the statement names, which every table has.
TEST(ImagesOnPostgres, CompositeKeysAndNarrowTables) {
  pgserver::Conn conn = connectServer();
  if (!conn) GTEST_SKIP() << "no database server (run tests/db/run.sh to start it)";
  ASSERT_EQ(PQstatus(conn.get()), CONNECTION_OK) << PQerrorMessage(conn.get());
  PGconn* c = conn.get();
  ASSERT_EQ(exec(c,
                 "DROP SCHEMA IF EXISTS keyed CASCADE; CREATE SCHEMA keyed;"
                 "SET search_path TO keyed;"
                 "CREATE TABLE k2 (id int, v text, w int, PRIMARY KEY (id, v));"
                 "INSERT INTO k2 VALUES (1, 'a', 1), (1, 'b', 2), (2, 'a', 3);"
                 "CREATE TABLE k1 (id int); INSERT INTO k1 VALUES (1), (2), (3);"),
            "");
  auto key = [](const std::string& column) {
    return R"({"schemaName":"APP","tableName":"k2","columnName":")" + column +
           R"(","dataType":"NUMBER","isNullable":"NO","constraintType":"PRIMARY KEY",)"
           R"("ordinalPosition":1,"constraintName":"k2_pkey"})";
  };
  const std::string keys = key("id") + "," + key("v");
  for (const char* dialect : {"GAUSSDB_ORACLE", "GAUSSDB500_ORACLE"}) {
    std::string answer = LoadRegistry(api, confDir, dialect, keys);
    ASSERT_NE(answer.find("00000"), std::string::npos) << answer;
  }
  struct Case {
    std::vector<int> targets;
    std::string sql;
    bool insert;
  } cases[] = {
      {{16, 19}, "INSERT INTO k2 (id, v, w) VALUES (2, 'b', 9)", true},
      {{16, 19}, "INSERT INTO k2 (id, v, w) VALUES (2, 'b', 9), (3, 'a', 8)", true},
      {{16, 19}, "INSERT INTO k2 (id, v, w) SELECT id, 'z', id FROM k1", true},
      {{9, 16, 18, 19}, "DELETE FROM k1 WHERE id IN (1, 2)", false},
      {{9, 16}, "DELETE FROM k1", false},
  };
  for (const Case& k : cases) {
    for (int target : k.targets) {
      const std::string where = std::to_string(target) + " " + k.sql;
      Images a =
          ParseImages(Take(api, api.QuorinGetDqlByDml(TextRequest(kOracle, target, k.sql).data())));
      ASSERT_EQ(a.state, "00000") << where << ": " << a.message;
      ASSERT_EQ(exec(c, "BEGIN"), "");
      std::string error;
      std::vector<std::string> before = rows(c, a.before, error);
      std::vector<std::string> changed = rows(c, k.sql + " RETURNING *", error);
      std::vector<std::string> after = rows(c, a.after, error);
      ASSERT_EQ(exec(c, "ROLLBACK"), "");
      ASSERT_EQ(error, "") << where;
      EXPECT_EQ(before, k.insert ? std::vector<std::string>{} : changed) << where << "\n"
                                                                         << a.before;
      EXPECT_EQ(after, k.insert ? changed : std::vector<std::string>{}) << where << "\n" << a.after;
    }
  }
  for (const char* dialect : {"GAUSSDB_ORACLE", "GAUSSDB500_ORACLE"}) {
    (void)LoadRegistry(api, confDir, dialect, key("other"));
  }
  EXPECT_EQ(exec(c, "DROP SCHEMA keyed CASCADE"), "");
}

}  // namespace
