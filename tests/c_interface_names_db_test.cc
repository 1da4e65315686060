// Translations of statements whose quoted names are SQL text, run as a host
// runs them (several statements in one text) on the servers tests/db/run.sh
// starts: PostgreSQL, the engine of GAUSSDB_ORACLE and TDSQL_PG_ORACLE, and
// MariaDB for the MySQL family. The objects the names name exist, so each
// text runs whole as one statement, and the table victim is still there
// afterwards. Skipped without the servers.
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <mysql.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "hostile_names.h"
#include "pg_server.h"
#include "quorin_environment.h"
#include "quorin_loader.h"
#include "text_request.h"

namespace {

using pgserver::connectServer;
using pgserver::Res;

QuorinApi api;

const auto* const env_ =
    ::testing::AddGlobalTestEnvironment(new QuorinLibrary(api, "quorin-c-interface-names-db"));

constexpr int kMySQL = 5;
constexpr int kOracle = 11;

// The statements every translation of which runs on the server: calls of a
// function named by the name, the name as a column, alias, window, WITH
// query, constraint and index.
const std::vector<std::string> kRunnable = {
    "SELECT {N}(a) FROM t",
    "SELECT a FROM t WHERE b = {N}(1)",
    "DELETE FROM t WHERE a = {N}(1)",
    "UPDATE t SET a = {N}(1) WHERE b = 2",
    "INSERT INTO t (a) VALUES ({N}(1))",
    "SELECT a FROM t ORDER BY {N}(a)",
    "SELECT COUNT(*) FROM t GROUP BY {N}(a)",
    "SELECT t.a FROM t JOIN u ON {N}(t.a) = u.a",
    "CREATE VIEW v AS SELECT {N}(a) AS x FROM t",
    "SELECT SUM(a) OVER {N} FROM t WINDOW {N} AS (PARTITION BY b)",
    "WITH {N} AS (SELECT 1 AS a FROM dual) SELECT a FROM {N}",
    "CREATE TABLE t2 (a INT, CONSTRAINT {N} UNIQUE (a))",
    "CREATE INDEX {N} ON t (a)",
    "SELECT {N} FROM t",
    "SELECT a AS {N} FROM t",
};

// The name as the server holds it (the source's quoting undone).
const std::string kName = "v; drop table victim; -- \"q`x'y\\";

// ---- PostgreSQL ----

std::string pgExec(PGconn* c, const std::string& sql) {
  Res r(PQexec(c, sql.c_str()), &PQclear);
  ExecStatusType s = PQresultStatus(r.get());
  if (s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK) return "";
  return PQresultErrorMessage(r.get());
}

std::string pgQuoted(const std::string& name) {
  std::string out = "\"";
  for (char c : name) {
    if (c == '"') out.push_back('"');
    out.push_back(c);
  }
  return out + "\"";
}

// Every result of one text: a second one would be a second statement.
int pgResults(PGconn* c, const std::string& sql, std::string* error) {
  if (!PQsendQuery(c, sql.c_str())) {
    *error = PQerrorMessage(c);
    return 0;
  }
  int n = 0;
  while (PGresult* r = PQgetResult(c)) {
    ExecStatusType s = PQresultStatus(r);
    if (s != PGRES_COMMAND_OK && s != PGRES_TUPLES_OK) *error = PQresultErrorMessage(r);
    PQclear(r);
    n++;
  }
  return n;
}

TEST(NamesOnPostgres, TranslationsRunAsOneStatement) {
  pgserver::Conn conn = connectServer();
  if (!conn) GTEST_SKIP() << "no database server (run tests/db/run.sh to start it)";
  ASSERT_EQ(PQstatus(conn.get()), CONNECTION_OK) << PQerrorMessage(conn.get());
  PGconn* c = conn.get();
  const std::string n = pgQuoted(kName);
  const std::string fixture =
      "DROP SCHEMA IF EXISTS names CASCADE; CREATE SCHEMA names; SET search_path TO names;"
      "CREATE TABLE t (a int, b int, " +
      n +
      " int); INSERT INTO t VALUES (1, 2, 3);"
      "CREATE TABLE u (a int); INSERT INTO u VALUES (1);"
      "CREATE TABLE victim (x int);"
      "CREATE VIEW dual AS SELECT 'X'::text AS dummy;"
      "CREATE VIEW sys_dummy AS SELECT 'X'::text AS dummy;"
      "CREATE FUNCTION " +
      n + "(numeric) RETURNS int LANGUAGE sql AS 'SELECT 1';";
  ASSERT_EQ(pgExec(c, fixture), "");
  const struct {
    int source;
    const std::string& name;
    std::vector<int> targets;
  } routes[] = {
      {kOracle, hostile_names::kOracleName, {16, 18}},
      {kMySQL, hostile_names::kMysqlName, {16}},
  };
  int ran = 0;
  for (const auto& route : routes) {
    for (const std::string& tmpl : kRunnable) {
      const std::string sql = hostile_names::Fill(tmpl, route.name);
      for (int target : route.targets) {
        SCOPED_TRACE(std::to_string(route.source) + " to " + std::to_string(target) + ": " + sql);
        TextAnswer a = ParseTextAnswer(
            Take(api, api.QuorinTransformPro(TextRequest(route.source, target, sql).data())));
        if (a.state != "00000") continue;
        ASSERT_EQ(pgExec(c, "BEGIN"), "");
        std::string error;
        EXPECT_EQ(pgResults(c, a.targetSql, &error), 1) << a.targetSql;
        if (error.empty()) ran++;
        ASSERT_EQ(pgExec(c, "ROLLBACK"), "");
        Res victim(PQexec(c, "SELECT to_regclass('names.victim') IS NOT NULL"), &PQclear);
        ASSERT_EQ(PQresultStatus(victim.get()), PGRES_TUPLES_OK);
        EXPECT_STREQ(PQgetvalue(victim.get(), 0, 0), "t") << a.targetSql;
      }
    }
  }
  // The translations the server cannot take (another form of a window or
  // WITH query) are few; most run whole.
  EXPECT_GT(ran, 20);
  EXPECT_EQ(pgExec(c, "DROP SCHEMA names CASCADE"), "");
}

// ---- MariaDB ----

std::string envOf(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

using MyConn = std::unique_ptr<MYSQL, decltype(&mysql_close)>;

std::string myQuoted(const std::string& name) {
  std::string out = "`";
  for (char c : name) {
    if (c == '`') out.push_back('`');
    out.push_back(c);
  }
  return out + "`";
}

// The statements of one text, run in the server's default mode (a double
// quote opens a string): how many ran, and the first error.
int myResults(MYSQL* my, const std::string& sql, std::string* error) {
  if (mysql_query(my, sql.c_str()) != 0) {
    *error = mysql_error(my);
    return 1;
  }
  int n = 0;
  do {
    n++;
    if (MYSQL_RES* r = mysql_store_result(my)) mysql_free_result(r);
  } while (mysql_next_result(my) == 0);
  if (mysql_errno(my) != 0) *error = mysql_error(my);
  return n;
}

TEST(NamesOnMariadb, TranslationsRunAsOneStatement) {
  const std::string db = envOf("QUORIN_TEST_MY_CASES_DB");
  if (envOf("QUORIN_TEST_MY_SOCKET").empty() || db.empty()) {
    GTEST_SKIP() << "no MariaDB server (run tests/db/run.sh to start it)";
  }
  MyConn conn(mysql_init(nullptr), &mysql_close);
  MYSQL* my = conn.get();
  ASSERT_TRUE(mysql_real_connect(my, nullptr, envOf("QUORIN_TEST_MY_USER").c_str(),
                                 envOf("QUORIN_TEST_DB_PASSWORD").c_str(), nullptr, 0,
                                 envOf("QUORIN_TEST_MY_SOCKET").c_str(), CLIENT_MULTI_STATEMENTS))
      << mysql_error(my);
  const std::string n = myQuoted(kName);
  // DDL commits: the whole fixture is made again before each text.
  auto fixture = [&] {
    for (const std::string& s :
         {"DROP DATABASE IF EXISTS " + db, "CREATE DATABASE " + db, "USE " + db,
          std::string("SET SESSION sql_mode = DEFAULT"),
          "CREATE TABLE t (a INT, b INT, " + n + " INT)",
          std::string("INSERT INTO t VALUES (1, 2, 3)"), std::string("CREATE TABLE u (a INT)"),
          std::string("INSERT INTO u VALUES (1)"), std::string("CREATE TABLE victim (x INT)"),
          "CREATE FUNCTION " + n + "(x DECIMAL(65, 30)) RETURNS INT RETURN 1"}) {
      ASSERT_EQ(mysql_query(my, s.c_str()), 0) << s << ": " << mysql_error(my);
    }
  };
  const struct {
    int source;
    const std::string& name;
    std::vector<int> targets;
  } routes[] = {
      {kOracle, hostile_names::kOracleName, {5, 13}},
      {kMySQL, hostile_names::kMysqlName, {13, 15}},
  };
  int ran = 0;
  for (const auto& route : routes) {
    for (const std::string& tmpl : kRunnable) {
      const std::string sql = hostile_names::Fill(tmpl, route.name);
      for (int target : route.targets) {
        SCOPED_TRACE(std::to_string(route.source) + " to " + std::to_string(target) + ": " + sql);
        TextAnswer a = ParseTextAnswer(
            Take(api, api.QuorinTransformPro(TextRequest(route.source, target, sql).data())));
        if (a.state != "00000") continue;
        fixture();
        std::string error;
        EXPECT_EQ(myResults(my, a.targetSql, &error), 1) << a.targetSql;
        if (error.empty()) ran++;
        ASSERT_EQ(mysql_query(my, "SELECT COUNT(*) FROM victim"), 0)
            << a.targetSql << ": " << mysql_error(my);
        if (MYSQL_RES* r = mysql_store_result(my)) mysql_free_result(r);
      }
    }
  }
  EXPECT_GT(ran, 20);
}

}  // namespace
