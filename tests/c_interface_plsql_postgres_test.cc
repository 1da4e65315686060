// TDSQL_PG_ORACLE's DO blocks are PL/pgSQL: the converted blocks run on the
// PostgreSQL server that tests/db/run.sh starts, over a table app.plt that
// each test makes inside a transaction it rolls back (so that the catalogue
// tests of schema app never see it). Skipped without that server.
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "quorin_environment.h"
#include "quorin_loader.h"
#include "text_request.h"

namespace {

QuorinApi api;

const auto* const env =
    ::testing::AddGlobalTestEnvironment(new QuorinLibrary(api, "quorin-c-interface-plsql-pg"));

std::string var(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

using Conn = std::unique_ptr<PGconn, decltype(&PQfinish)>;
using Res = std::unique_ptr<PGresult, decltype(&PQclear)>;

class PlsqlOnServer : public ::testing::Test {
 protected:
  void SetUp() override {
    if (var("QUORIN_TEST_PG_HOST").empty()) {
      GTEST_SKIP() << "no database server (run tests/db/run.sh to start it)";
    }
    const std::string host = var("QUORIN_TEST_PG_HOST"), port = var("QUORIN_TEST_PG_PORT"),
                      user = var("QUORIN_TEST_PG_USER"), db = var("QUORIN_TEST_PG_DB"),
                      password = var("QUORIN_TEST_DB_PASSWORD");
    const char* keys[] = {"host", "port", "user", "dbname", "password", "options", nullptr};
    const char* values[] = {host.c_str(), port.c_str(),     user.c_str(),
                            db.c_str(),   password.c_str(), "-c client_min_messages=warning",
                            nullptr};
    conn_.reset(PQconnectdbParams(keys, values, 0));
    ASSERT_EQ(PQstatus(conn_.get()), CONNECTION_OK) << PQerrorMessage(conn_.get());
    exec("BEGIN");
    exec("CREATE TABLE app.plt (k serial, n int, s text)");
  }
  void TearDown() override {
    if (conn_) exec("ROLLBACK");
  }

  // Runs sql; a failure fails the test.
  void exec(const std::string& sql) {
    Res r(PQexec(conn_.get(), sql.c_str()), &PQclear);
    ASSERT_TRUE(PQresultStatus(r.get()) == PGRES_COMMAND_OK ||
                PQresultStatus(r.get()) == PGRES_TUPLES_OK)
        << sql << "\n"
        << PQresultErrorMessage(r.get());
  }
  // The rows of a query, one line each, columns joined by "|".
  std::string rows(const std::string& sql) {
    Res r(PQexec(conn_.get(), sql.c_str()), &PQclear);
    EXPECT_EQ(PQresultStatus(r.get()), PGRES_TUPLES_OK) << PQresultErrorMessage(r.get());
    std::string out;
    for (int i = 0; i < PQntuples(r.get()); i++) {
      for (int j = 0; j < PQnfields(r.get()); j++) {
        if (j > 0) out.push_back('|');
        out.append(PQgetvalue(r.get(), i, j));
      }
      out.push_back('\n');
    }
    return out;
  }
  // The block converted for TDSQL_PG_ORACLE.
  std::string convert(const std::string& block) {
    std::string req = TextRequest(11, 18, block);
    TextAnswer a = ParseTextAnswer(Take(api, api.QuorinTransformPro(req.data())));
    EXPECT_EQ(a.state, "00000") << a.message;
    return a.targetSql;
  }

  Conn conn_{nullptr, &PQfinish};
};

TEST_F(PlsqlOnServer, ReverseLoopRunsInOraclesOrder) {
  std::string block = convert(
      "BEGIN FOR i IN REVERSE 1..3 LOOP INSERT INTO app.plt (n) VALUES (i); END LOOP; END;");
  exec(block);
  EXPECT_EQ(rows("SELECT k, n FROM app.plt ORDER BY k"), "1|3\n2|2\n3|1\n") << block;
}

TEST_F(PlsqlOnServer, DollarsInTheBodyGetATagOfTheirOwn) {
  exec("INSERT INTO app.plt (n, s) VALUES (1, 'old'), (2, 'keep')");
  std::string block = convert("BEGIN UPDATE app.plt SET s = 'a$$b' WHERE n = 1; END;");
  EXPECT_TRUE(block.starts_with("DO $q$\n")) << block;
  exec(block);
  EXPECT_EQ(rows("SELECT n, s FROM app.plt ORDER BY n"), "1|a$$b\n2|keep\n");
}

// A handler name is one name however it is spelt: the block fails to
// compile on an unknown condition and runs nothing of the name's text.
TEST_F(PlsqlOnServer, AHandlerNameRunsNoneOfItsText) {
  exec("CREATE TABLE app.victim (k int)");
  std::string block = convert(
      "begin update app.plt set n = 1/0; exception when \"OTHERS THEN DROP TABLE app.victim; "
      "WHEN division_by_zero\" then null; end;");
  exec("SAVEPOINT before_block");
  Res r(PQexec(conn_.get(), block.c_str()), &PQclear);
  EXPECT_EQ(PQresultStatus(r.get()), PGRES_FATAL_ERROR) << block;
  exec("ROLLBACK TO SAVEPOINT before_block");
  EXPECT_EQ(rows("SELECT count(*) FROM app.victim"), "0\n");
  // A quoted name that reads as a bare one names the same condition.
  exec(
      convert("begin insert into app.plt (n) values (1/0); exception when \"division_by_zero\" "
              "then insert into app.plt (n) values (2); end;"));
  EXPECT_EQ(rows("SELECT n FROM app.plt"), "2\n");
}

}  // namespace
