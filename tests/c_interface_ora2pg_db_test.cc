// The converter's cases that carry rows, run on the PostgreSQL server that
// tests/db/run.sh starts (support objects of support/postgresql.sql and the
// tables of tests/db/postgres_fixture.sql installed): the translated query
// must return the rows Oracle returns. Each case runs in a transaction that
// is rolled back, with the fixture's schema first on the search path, so
// that a case's own fixture, and a changing statement checked by the query
// of its "after" field, leave nothing behind. Skipped without that server.
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "casefile.h"
#include "pg_server.h"
#include "quorin_loader.h"
#include "text_request.h"

namespace {

constexpr int kOracle = 11;
constexpr int kPostgres = 12;

using pgserver::Conn;
using pgserver::connectServer;
using pgserver::env;
using pgserver::Res;

QuorinApi api;

class Library : public ::testing::Environment {
 public:
  void SetUp() override {
    api = LoadQuorin();
    std::string dir = MakeConfDir("quorin-c-interface-ora2pg-db", {});
    std::string options = "quorin_conf_dir=" + dir;
    ASSERT_EQ(Take(api, api.QuorinInit(options.data())), "");
  }
};
const auto* const env_ = ::testing::AddGlobalTestEnvironment(new Library);

// A statement that must succeed; its error message otherwise.
std::string exec(PGconn* c, const std::string& sql) {
  Res r(PQexec(c, sql.c_str()), &PQclear);
  ExecStatusType s = PQresultStatus(r.get());
  if (s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK) return "";
  return PQresultErrorMessage(r.get());
}

// The rows of a query in the case-file form: values joined by " | ", NULL
// for a null, one row a line.
std::string rowsOf(PGconn* c, const std::string& sql, std::string* error) {
  Res r(PQexec(c, sql.c_str()), &PQclear);
  if (PQresultStatus(r.get()) != PGRES_TUPLES_OK) {
    *error = PQresultErrorMessage(r.get());
    return "";
  }
  std::string out;
  for (int i = 0; i < PQntuples(r.get()); ++i) {
    if (i > 0) out.push_back('\n');
    for (int j = 0; j < PQnfields(r.get()); ++j) {
      if (j > 0) out.append(" | ");
      out.append(PQgetisnull(r.get(), i, j) ? "NULL" : PQgetvalue(r.get(), i, j));
    }
  }
  return out;
}

// A statement answer (DML, DDL): it runs, then the case's after query
// returns the case's rows. An after query that commits runs on a connection
// of its own and outside a transaction (its objects go with the connection);
// any other in a transaction that is rolled back.
void runStatementCase(PGconn* shared, const casefile::Case& c, const std::string& sql) {
  const bool commits = c.after->find("COMMIT") != std::string::npos;
  Conn own = commits ? connectServer() : Conn(nullptr, &PQfinish);
  PGconn* pc = commits ? own.get() : shared;
  ASSERT_NE(pc, nullptr);
  ASSERT_EQ(PQstatus(pc), CONNECTION_OK) << PQerrorMessage(pc);
  if (!commits) {
    ASSERT_EQ(exec(pc, "BEGIN"), "");
  }
  EXPECT_EQ(exec(pc, commits ? "SET search_path TO scott, public"
                             : "SET LOCAL search_path TO scott, public"),
            "");
  if (c.fixture) {
    EXPECT_EQ(exec(pc, *c.fixture), "");
  }
  EXPECT_EQ(exec(pc, sql), "") << sql;
  std::string error;
  std::string rows = rowsOf(pc, *c.after, &error);
  EXPECT_EQ(error, "") << *c.after;
  EXPECT_EQ(rows, *c.rows) << sql;
  if (!commits) {
    ASSERT_EQ(exec(pc, "ROLLBACK"), "");
  }
}

TEST(Ora2PgOnServer, CasesReturnOraclesRows) {
  Conn conn = connectServer();
  if (!conn) GTEST_SKIP() << "no database server (run tests/db/run.sh to start it)";
  ASSERT_EQ(PQstatus(conn.get()), CONNECTION_OK) << PQerrorMessage(conn.get());
  std::vector<std::string> errors;
  std::vector<casefile::Case> cases = casefile::LoadDir(
      QUORIN_SOURCE_DIR "/oracle_parser/convert2postgres/convert/testdata", &errors);
  ASSERT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
  int ran = 0;
  for (const casefile::Case& c : cases) {
    if (!c.rows || !c.settings.empty()) continue;
    SCOPED_TRACE(c.file + ":" + std::to_string(c.line) + " " + c.name);
    std::string req = TextRequest(kOracle, kPostgres, c.sql);
    TextAnswer a = ParseTextAnswer(Take(api, api.QuorinTransformPro(req.data())));
    ASSERT_EQ(a.state, "00000") << a.message;
    if (c.after) {
      runStatementCase(conn.get(), c, a.targetSql);
      ran++;
      continue;
    }
    ASSERT_EQ(exec(conn.get(), "BEGIN"), "");
    EXPECT_EQ(exec(conn.get(), "SET LOCAL search_path TO scott, public"), "");
    if (c.fixture) {
      EXPECT_EQ(exec(conn.get(), *c.fixture), "");
    }
    std::string error;
    std::string rows = rowsOf(conn.get(), a.targetSql, &error);
    EXPECT_EQ(error, "") << a.targetSql;
    EXPECT_EQ(rows, *c.rows) << a.targetSql;
    ASSERT_EQ(exec(conn.get(), "ROLLBACK"), "");
    ran++;
  }
  EXPECT_GT(ran, 0);
}

}  // namespace
