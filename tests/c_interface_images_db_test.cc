// Before and after images of DML whose names are not plain identifiers, run
// as a host runs them (the simple query protocol, which takes several
// statements in one text) on the PostgreSQL server that tests/db/run.sh
// starts: every image is one query that reads its table, and the table
// victim is still there afterwards. Skipped without that server.
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <string>

#include "analysis_api.h"
#include "hostile_images.h"
#include "pg_server.h"
#include "quorin_loader.h"
#include "text_request.h"

namespace {

using pgserver::connectServer;
using pgserver::Res;

QuorinApi api;

class Library : public ::testing::Environment {
 public:
  void SetUp() override {
    api = LoadQuorin();
    std::string dir = MakeConfDir("quorin-c-interface-images-db", {});
    std::string options = "quorin_conf_dir=" + dir;
    ASSERT_EQ(Take(api, api.QuorinInit(options.data())), "");
  }
};
const auto* const env_ = ::testing::AddGlobalTestEnvironment(new Library);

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

}  // namespace
