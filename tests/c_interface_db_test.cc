// The conversion cases that carry Oracle's rows, of every written converter
// of the converter list, run on real databases: each case's source text goes
// through the C interface for each target whose answer the case expects to
// succeed, with the case's settings (but the name quoting: the default
// flags' text runs) and metadata, and the answer runs against the case's
// fixture on the database that stands in for the target: the PostgreSQL and
// MariaDB servers of tests/db/run.sh, or an in-memory SQLite database. Its
// rows, or those of the case's after query run next, are compared with
// Oracle's. A MySQL text also runs on MariaDB itself, unless the case marks
// it as holding an Oracle habit. A database without a server skips its
// cases; a target without a database has none.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "casefile/case_metadata.h"
#include "casefile/casefile.h"
#include "common/constant/db_type.h"
#include "common/convert/converter_list.h"
#include "db_clients.h"
#include "pg_server.h"
#include "quorin_environment.h"
#include "quorin_loader.h"
#include "text_request.h"

namespace {

QuorinApi api;

const auto* const env =
    ::testing::AddGlobalTestEnvironment(new QuorinLibrary(api, "quorin-c-interface-db"));

using dbclient::envOf;
using dbclient::Ran;
using dbclient::Rows;

// One database client: the targets its database stands in for, and how a
// case's answer runs there.
class Database {
 public:
  virtual ~Database() = default;
  virtual const char* Name() const = 0;
  virtual bool Serves(std::string_view target) const = 0;
  // Rows in the database's order: Oracle's, with NULLs last.
  virtual bool OrdersLikeOracle() const = 0;
  // Ready to run a case: "" , or why not (skip: no server was started).
  virtual std::string Open(bool* skip) = 0;
  // The target whose text the next Open serves.
  virtual void ForTarget(std::string_view) {}
  virtual Ran Run(const casefile::Case& c, const std::string& statement) = 0;
};

// ---- PostgreSQL (libpq) --------------------------------------------------------------------

using dbclient::pgExec;
using dbclient::pgRows;
using pgserver::Conn;
using pgserver::connectServer;

// The support objects of support/postgresql.sql and the tables of
// tests/db/postgres_fixture.sql are installed. Each case runs in a
// transaction that is rolled back, with the fixture's schema first on the
// search path, so that a case's own fixture, and a changing statement checked
// by its after query, leave nothing behind. An after query that commits runs
// on a connection of its own and outside a transaction (its objects go with
// the connection).
class Postgres final : public Database {
 public:
  const char* Name() const override { return "PostgreSQL"; }
  // TDSQL_PG_ORACLE's engine is PostgreSQL: the cases give rows only where
  // its answer uses PostgreSQL's forms alone.
  bool Serves(std::string_view target) const override {
    return target == "POSTGRESQL" || target == "TDSQL_PG_ORACLE";
  }
  bool OrdersLikeOracle() const override { return true; }
  std::string Open(bool* skip) override {
    if (!shared_) shared_ = connectServer();
    if (!shared_) {
      *skip = true;
      return "no database server (run tests/db/run.sh to start it)";
    }
    if (PQstatus(shared_.get()) != CONNECTION_OK) return PQerrorMessage(shared_.get());
    return "";
  }
  Ran Run(const casefile::Case& c, const std::string& statement) override {
    const bool commits = c.after && c.after->find("COMMIT") != std::string::npos;
    Conn own = commits ? connectServer() : Conn(nullptr, &PQfinish);
    PGconn* pc = commits ? own.get() : shared_.get();
    if (pc == nullptr || PQstatus(pc) != CONNECTION_OK) return {{}, "no connection of its own"};
    if (!commits) {
      if (std::string e = pgExec(pc, "BEGIN"); !e.empty()) return {{}, e};
    }
    Ran out = inTransaction(pc, c, statement, commits);
    if (!commits) {
      if (std::string e = pgExec(pc, "ROLLBACK"); !e.empty() && out.error.empty()) out.error = e;
    }
    return out;
  }

 private:
  static Ran inTransaction(PGconn* pc, const casefile::Case& c, const std::string& statement,
                           bool commits) {
    if (std::string e = pgExec(pc, commits ? "SET search_path TO scott, public"
                                           : "SET LOCAL search_path TO scott, public");
        !e.empty()) {
      return {{}, e};
    }
    if (c.fixture) {
      if (std::string e = pgExec(pc, *c.fixture); !e.empty()) return {{}, "fixture: " + e};
    }
    // Without an after query the statement's own rows are read.
    if (!c.after) return pgRows(pc, statement);
    if (std::string e = pgExec(pc, statement); !e.empty()) return {{}, e};
    Ran out = pgRows(pc, *c.after);
    if (!out.error.empty()) out.error = "after: " + out.error;
    return out;
  }

  Conn shared_{nullptr, &PQfinish};
};

// ---- MariaDB (libmariadb) --------------------------------------------------------------------

using dbclient::MyConn;

// The MySQL-family targets, on the server's case database, emptied before
// each case.
class Mariadb final : public Database {
 public:
  const char* Name() const override { return "MariaDB"; }
  bool Serves(std::string_view target) const override {
    return target == "BREVANE_MYSQL" || target == "MYSQL" || target == "TDSQL_MYSQL" ||
           target == "OCEAN_BASE_MYSQL" || target == "GOLDENDB_MYSQL" || target == "GAUSSDB_MYSQL";
  }
  // GAUSSDB_MYSQL reads double-quoted names.
  void ForTarget(std::string_view target) override { ansiQuotes_ = target == "GAUSSDB_MYSQL"; }
  bool OrdersLikeOracle() const override { return false; }
  std::string Open(bool* skip) override {
    conn_.reset();
    const std::string db = envOf("QUORIN_TEST_MY_CASES_DB");
    if (db.empty()) {
      *skip = true;
      return "no MariaDB server (run tests/db/run.sh to start it)";
    }
    std::string error;
    MyConn c = dbclient::myConnect(&error, skip);
    if (!c) return error;
    const std::string mode = ansiQuotes_
                                 ? "SET SESSION sql_mode = CONCAT(@@sql_mode, ',ANSI_QUOTES')"
                                 : "SET SESSION sql_mode = DEFAULT";
    for (std::string s :
         {"DROP DATABASE IF EXISTS " + db, "CREATE DATABASE " + db, "USE " + db, mode}) {
      if (mysql_query(c.get(), s.c_str()) != 0) return mysql_error(c.get());
    }
    conn_ = std::move(c);
    return "";
  }
  Ran Run(const casefile::Case& c, const std::string& statement) override {
    MYSQL* my = conn_.get();
    if (c.fixture) {
      for (const std::string& s : casefile::FixtureStatements(*c.fixture)) {
        if (mysql_query(my, s.c_str()) != 0)
          return {{}, std::string("fixture: ") + mysql_error(my)};
      }
    }
    // Without an after query the statement's own rows are read.
    if (c.after) {
      if (mysql_query(my, statement.c_str()) != 0) return {{}, mysql_error(my)};
      mysql_free_result(mysql_store_result(my));
    }
    return dbclient::myRows(my, c.after ? *c.after : statement);
  }

 private:
  MyConn conn_{nullptr, &mysql_close};
  bool ansiQuotes_ = false;
};

// ---- SQLite ------------------------------------------------------------------------------------

// SQLITE, on a new in-memory database per case.
class Sqlite final : public Database {
 public:
  const char* Name() const override { return "SQLite"; }
  bool Serves(std::string_view target) const override { return target == "SQLITE"; }
  bool OrdersLikeOracle() const override { return false; }
  std::string Open(bool*) override { return ""; }
  Ran Run(const casefile::Case& c, const std::string& statement) override {
    dbclient::SqliteDb db = dbclient::sqliteOpen();
    if (!db) return {{}, "sqlite3_open failed"};
    std::string setup = dbclient::kSqliteSupport + c.fixture.value_or("");
    // Without an after query the statement's own rows are read.
    if (c.after) setup += ";\n" + statement;
    if (std::string e = dbclient::sqliteExec(db.get(), setup); !e.empty()) {
      return {{}, "fixture or statement: " + e};
    }
    return dbclient::sqliteRows(db.get(), c.after ? *c.after : statement);
  }
};

// The databases, made once.
const std::vector<std::unique_ptr<Database>>& databases() {
  static const std::vector<std::unique_ptr<Database>> all = [] {
    std::vector<std::unique_ptr<Database>> v;
    v.push_back(std::make_unique<Postgres>());
    v.push_back(std::make_unique<Mariadb>());
    v.push_back(std::make_unique<Sqlite>());
    return v;
  }();
  return all;
}

Database* databaseOf(std::string_view target) {
  for (const auto& d : databases()) {
    if (d->Serves(target)) return d.get();
  }
  return nullptr;
}

// ---- the runner
// ----------------------------------------------------------------------------------

std::string joined(const Rows& rows) {
  std::string out;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (i > 0) out.push_back('\n');
    out.append(rows[i]);
  }
  return out;
}

struct DbCase {
  std::shared_ptr<const casefile::Case> c;
  std::string target;
  std::string name;
  std::string error;  // a fault reading the files: the test fails with it
};

// One pair per case with rows and target expected to succeed that a
// database serves, of a package's testdata.
std::vector<DbCase> dbCases(const std::string& package) {
  std::vector<std::string> errors;
  std::vector<casefile::Case> cases =
      casefile::LoadDir(QUORIN_SOURCE_DIR "/" + package + "/testdata", &errors);
  std::vector<DbCase> out;
  if (!errors.empty()) {
    out.push_back({nullptr, "", "unreadable", errors.front()});
    return out;
  }
  for (casefile::Case& c : cases) {
    if (!c.rows) continue;
    auto shared = std::make_shared<const casefile::Case>(std::move(c));
    for (const casefile::Expect& e : shared->targets) {
      if (e.state != "00000" || databaseOf(e.target) == nullptr) continue;
      std::string name;
      for (char ch : shared->name + "_" + e.target) {
        name.push_back(std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_');
      }
      out.push_back({shared, e.target, name + "_" + std::to_string(out.size()), ""});
    }
  }
  return out;
}

class DbCaseTest : public ::testing::TestWithParam<DbCase> {};

TEST_P(DbCaseTest, RowsAreOracles) {
  const DbCase& p = GetParam();
  ASSERT_EQ(p.error, "");
  const casefile::Case& c = *p.c;
  Database& db = *databaseOf(p.target);
  db.ForTarget(p.target);
  bool skip = false;
  std::string openError = db.Open(&skip);
  if (skip) GTEST_SKIP() << openError;
  ASSERT_EQ(openError, "") << db.Name();
  auto set = [](const std::string& key, const std::string& value) {
    api.QuorinSetParamStr(const_cast<char*>(key.c_str()), const_cast<char*>(value.c_str()));
  };
  std::vector<std::pair<std::string, std::string>> old;
  for (const auto& [key, value] : c.settings) {
    if (key == "quorin.mysql.restore.name.back.quotes") continue;
    old.emplace_back(key, Take(api, api.QuorinParamStr(const_cast<char*>(key.c_str()), 0)));
    set(key, value);
  }
  int32_t target = quorin::common::constant::DbTypeCodeOf(p.target);
  TextAnswer a;
  std::string metadataError;
  {
    casefile::CaseMetadata metadata(api, c, p.target);
    metadataError = metadata.error();
    std::string req =
        TextRequest(quorin::common::constant::DbTypeCodeOf(c.source), target, c.sql, c.mode);
    a = ParseTextAnswer(Take(api, api.QuorinTransformPro(req.data())));
  }
  for (const auto& [key, value] : old) set(key, value);
  ASSERT_EQ(metadataError, "") << c.file << ":" << c.line;
  ASSERT_EQ(a.state, "00000") << c.sql << ": " << a.message;
  // A MySQL text runs on MariaDB too, unless it holds an Oracle habit: its
  // rows are the case's.
  if (c.source == "MYSQL" && !c.oracleHabit && std::string_view(db.Name()) == "MariaDB") {
    Ran src = db.Run(c, c.sql);
    ASSERT_EQ(src.error, "") << c.file << ":" << c.line << " source\n" << c.sql;
    Rows want = src.rows;
    Rows got;
    for (size_t at = 0; at <= c.rows->size();) {
      size_t end = c.rows->find('\n', at);
      if (end == std::string::npos) end = c.rows->size();
      got.push_back(c.rows->substr(at, end - at));
      at = end + 1;
    }
    if (!casefile::OutermostOrderBy(c.sql)) {
      std::sort(want.begin(), want.end());
      std::sort(got.begin(), got.end());
    }
    EXPECT_EQ(want, got) << c.file << ":" << c.line << " the source's rows";
    openError = db.Open(&skip);
    ASSERT_EQ(openError, "") << db.Name();
  }
  Ran ran = db.Run(c, a.targetSql);
  ASSERT_EQ(ran.error, "") << c.file << ":" << c.line << " " << db.Name() << "\n" << a.targetSql;
  const std::string where = c.file + ":" + std::to_string(c.line) + " " + p.target;
  // Rows in the order of a database that sorts as Oracle does.
  if (db.OrdersLikeOracle()) {
    EXPECT_EQ(joined(ran.rows), *c.rows) << where << "\n" << a.targetSql;
    return;
  }
  Rows want;
  for (size_t at = 0; at <= c.rows->size();) {
    size_t end = c.rows->find('\n', at);
    if (end == std::string::npos) end = c.rows->size();
    want.push_back(c.rows->substr(at, end - at));
    at = end + 1;
  }
  Rows got = ran.rows;
  // Oracle sorts NULLs last where these databases sort them first: without an
  // outermost ORDER BY, or with NULLs about, the rows compare as sets, unless
  // they are the rows of a translated Oracle query, whose ORDER BY sorts NULLs
  // as Oracle does.
  bool nulls = std::any_of(want.begin(), want.end(), [](const std::string& r) {
    return r.find("NULL") != std::string::npos;
  });
  bool translatedOrder = !c.after && c.source == "ORACLE";
  if (!casefile::OutermostOrderBy(c.after ? *c.after : c.sql) || (nulls && !translatedOrder)) {
    std::sort(want.begin(), want.end());
    std::sort(got.begin(), got.end());
  }
  EXPECT_EQ(got, want) << where << "\n" << a.targetSql;
}

std::string dbCaseName(const ::testing::TestParamInfo<DbCase>& info) { return info.param.name; }

// One case-file set per written converter, under the suite name of its row.
#define QUORIN_ENTRY(ns, fn) QUORIN_ROW_DB_CASES
#define QUORIN_NO_ENTRY QUORIN_ROW_NO_DB_CASES
#define QUORIN_ROW_DB_CASES(id, package) \
  INSTANTIATE_TEST_SUITE_P(id, DbCaseTest, ::testing::ValuesIn(dbCases(package)), dbCaseName);
#define QUORIN_ROW_NO_DB_CASES(id, package)
#define QUORIN_DB_ROW(id, source, parser, family, entry, package, ...) entry(id, package)
QUORIN_CONVERTERS(QUORIN_DB_ROW)

}  // namespace
