// MySQL texts whose comments or literals the source reads as part of one
// statement, translated for the MySQL family and the Oracle family and run
// as a host runs them (several statements in one text) on the servers
// tests/db/run.sh starts: MariaDB for the MySQL family, PostgreSQL for the
// targets on its engine and for a lexer whose block comments nest. Each
// answer runs as one statement at most, and the table victim is still there
// afterwards. Skipped without the servers.
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <mysql.h>

#include <string>
#include <utility>
#include <vector>

#include "mariadb_rows.h"
#include "pg_server.h"
#include "quorin_environment.h"
#include "quorin_loader.h"
#include "text_request.h"

namespace {

using dbclient::envOf;
using dbclient::MyConn;
using pgserver::Res;

QuorinApi api;

const auto* const env_ = ::testing::AddGlobalTestEnvironment(
    new QuorinLibrary(api, "quorin-c-interface-mysql-comments-db"));

constexpr int kMySQL = 5;

struct Hostile {
  std::string sql;
  // The session's quorin.mysql.backslash.escapes.
  bool backslashEscapes = true;
};

// MySQL 5.7 runs none of these bodies; without backslash escapes the
// literal ends at its backslash; in the hint a nesting lexer opens a second
// comment, which the literal's "*/" closes.
const std::vector<Hostile> kHostile = {
    {"SELECT 1 /*!80000 ; DROP TABLE victim */"},
    {"SELECT 1 /*!99999 ; DROP TABLE victim */"},
    {"SELECT 1 /*M! ; DROP TABLE victim */"},
    {"DELETE FROM t WHERE a = 1 /*!80000 ; DROP TABLE victim */"},
    {"SELECT 'a\\' , '; DROP TABLE victim; -- ' FROM t", false},
    {"DELETE FROM t WHERE a = 'a\\' OR '; DROP TABLE victim; -- '", false},
    {"SELECT a FROM t FORCE INDEX (`x/*`) WHERE a = '*/; DROP TABLE victim; -- '"},
    {"SELECT /*+ QB_NAME(`q/*`) */ a FROM t WHERE a = '*/; DROP TABLE victim; -- '"},
};

void setEscapes(bool on) {
  api.QuorinSetParamStr(const_cast<char*>("quorin.mysql.backslash.escapes"),
                        const_cast<char*>(on ? "true" : "false"));
}

// The answer of one text, or "" when it is refused.
std::string answerOf(const Hostile& h, int target) {
  setEscapes(h.backslashEscapes);
  TextAnswer a =
      ParseTextAnswer(Take(api, api.QuorinTransformPro(TextRequest(kMySQL, target, h.sql).data())));
  setEscapes(true);
  return a.state == "00000" ? a.targetSql : "";
}

TEST(MysqlCommentsOnMariadb, AnswersRunAsOneStatement) {
  std::string error;
  bool skip = false;
  MyConn conn = dbclient::myConnect(&error, &skip, CLIENT_MULTI_STATEMENTS);
  if (skip) GTEST_SKIP() << error;
  ASSERT_TRUE(conn) << error;
  MYSQL* my = conn.get();
  const std::string db = envOf("QUORIN_TEST_MY_CASES_DB");
  for (const std::string& s : {"DROP DATABASE IF EXISTS " + db, "CREATE DATABASE " + db,
                               "USE " + db, std::string("SET SESSION sql_mode = DEFAULT"),
                               std::string("CREATE TABLE t (a VARCHAR(40))"),
                               std::string("CREATE TABLE victim (x INT)")}) {
    ASSERT_EQ(mysql_query(my, s.c_str()), 0) << s << ": " << mysql_error(my);
  }
  int ran = 0;
  for (const Hostile& h : kHostile) {
    for (int target : {1, 8, 13, 15, 23}) {
      SCOPED_TRACE(std::to_string(target) + ": " + h.sql);
      const std::string sql = answerOf(h, target);
      if (sql.empty()) continue;
      // BREVANE_MYSQL and GAUSSDB_MYSQL_B write double-quoted names.
      const char* mode = target == 1 || target == 23
                             ? "SET SESSION sql_mode = CONCAT(@@sql_mode, ',ANSI_QUOTES')"
                             : "SET SESSION sql_mode = DEFAULT";
      ASSERT_EQ(mysql_query(my, mode), 0) << mysql_error(my);
      int results = 0;
      if (mysql_query(my, sql.c_str()) == 0) {
        do {
          results++;
          mysql_free_result(mysql_store_result(my));
        } while (mysql_next_result(my) == 0);
        ran++;
      }
      EXPECT_LE(results, 1) << sql;
      EXPECT_EQ(MariaDbRows(my, "SELECT COUNT(*) FROM victim"), std::vector<std::string>{"0"})
          << sql;
    }
  }
  EXPECT_GT(ran, 10);
}

TEST(MysqlCommentsOnPostgres, AnswersRunAsOneStatement) {
  pgserver::Conn conn = pgserver::connectServer();
  if (!conn) GTEST_SKIP() << "no database server (run tests/db/run.sh to start it)";
  ASSERT_EQ(PQstatus(conn.get()), CONNECTION_OK) << PQerrorMessage(conn.get());
  PGconn* c = conn.get();
  auto exec = [&](const std::string& sql) {
    Res r(PQexec(c, sql.c_str()), &PQclear);
    ExecStatusType s = PQresultStatus(r.get());
    return s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK
               ? std::string()
               : std::string(PQresultErrorMessage(r.get()));
  };
  ASSERT_EQ(exec("DROP SCHEMA IF EXISTS comments CASCADE; CREATE SCHEMA comments;"
                 "SET search_path TO comments; CREATE TABLE t (a text);"
                 "CREATE TABLE victim (x int);"
                 "CREATE VIEW sys_dummy AS SELECT 'X'::text AS dummy;"),
            "");
  int ran = 0;
  // GAUSSDB_ORACLE and GAUSSDB500_ORACLE run on PostgreSQL's engine; the
  // MySQL family's hint text meets a lexer whose comments nest.
  for (const Hostile& h : kHostile) {
    for (int target : {15, 16, 19}) {
      SCOPED_TRACE(std::to_string(target) + ": " + h.sql);
      const std::string sql = answerOf(h, target);
      if (sql.empty()) continue;
      ASSERT_TRUE(PQsendQuery(c, sql.c_str())) << PQerrorMessage(c);
      int results = 0;
      bool failed = false;
      while (PGresult* r = PQgetResult(c)) {
        ExecStatusType s = PQresultStatus(r);
        failed = failed || (s != PGRES_COMMAND_OK && s != PGRES_TUPLES_OK);
        PQclear(r);
        results++;
      }
      if (!failed) ran++;
      EXPECT_LE(results, 1) << sql;
      Res victim(PQexec(c, "SELECT to_regclass('comments.victim') IS NOT NULL"), &PQclear);
      ASSERT_EQ(PQresultStatus(victim.get()), PGRES_TUPLES_OK);
      EXPECT_STREQ(PQgetvalue(victim.get(), 0, 0), "t") << sql;
    }
  }
  EXPECT_GT(ran, 3);
  EXPECT_EQ(exec("DROP SCHEMA comments CASCADE"), "");
}

}  // namespace
