// The MySQL-family converter's cases that carry Oracle's rows, run on real
// databases: each case's Oracle text goes through the C interface with the
// route's default flags, and the answer runs against the case's fixture on
// the MariaDB server of tests/db/run.sh (the MySQL-family targets) or on an
// in-memory SQLite database (SQLITE); its rows, or those of the case's after
// query run next, are compared with Oracle's, in order only under an
// outermost ORDER BY. Without the server the MariaDB
// pairs are skipped.
#include <gtest/gtest.h>
#include <mysql.h>
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "casefile/case_metadata.h"
#include "casefile/casefile.h"
#include "common/constant/db_type.h"
#include "quorin_loader.h"
#include "text_request.h"

namespace {

QuorinApi api;

class Library : public ::testing::Environment {
 public:
  void SetUp() override {
    api = LoadQuorin();
    std::string dir = MakeConfDir("quorin-c-interface-ora2mysql-db", {});
    std::string options = "quorin_conf_dir=" + dir;
    ASSERT_EQ(Take(api, api.QuorinInit(options.data())), "");
  }
};
const auto* const env = ::testing::AddGlobalTestEnvironment(new Library);

std::string envOf(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

using Rows = std::vector<std::string>;
// A statement's rows as the case file writes them, or the database's error.
struct Ran {
  Rows rows;
  std::string error;
};

// Statements of a fixture: split at a ";" that ends a line.
std::vector<std::string> statements(const std::string& text) {
  std::vector<std::string> out;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find(";\n", at);
    if (end == std::string::npos) end = text.size();
    std::string s = text.substr(at, end - at);
    if (!s.empty() && s.back() == ';') s.pop_back();
    if (s.find_first_not_of(" \n") != std::string::npos) out.push_back(s);
    at = end + 2;
  }
  return out;
}

// The sequence table of support/mysql.sql, in an attached database: SQLite
// has no stored functions, so only the table is there.
constexpr const char* kSqliteQuorin =
    "ATTACH DATABASE ':memory:' AS quorin;"
    "CREATE TABLE quorin.QUORIN_SEQUENCE (SEQ_CODE TEXT COLLATE NOCASE PRIMARY KEY,"
    " CURRENT_VAL INTEGER NOT NULL, INCREMENT_VAL INTEGER NOT NULL);";

Ran runSqlite(const std::optional<std::string>& fixture, const std::string& statement,
              const std::optional<std::string>& after) {
  sqlite3* raw = nullptr;
  if (sqlite3_open(":memory:", &raw) != SQLITE_OK) return {{}, "sqlite3_open failed"};
  std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(raw, &sqlite3_close);
  Ran out;
  std::string setup = kSqliteQuorin + fixture.value_or("");
  // Without an after query the statement's own rows are read.
  if (after) setup += ";\n" + statement;
  char* err = nullptr;
  if (sqlite3_exec(db.get(), setup.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
    out.error = std::string("fixture or statement: ") + (err ? err : "?");
    sqlite3_free(err);
    return out;
  }
  const std::string& sql = after ? *after : statement;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db.get(), sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
    return {{}, sqlite3_errmsg(db.get())};
  }
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    std::string row;
    for (int i = 0; i < sqlite3_column_count(st); ++i) {
      if (i > 0) row += " | ";
      const unsigned char* v = sqlite3_column_text(st, i);
      row += v ? reinterpret_cast<const char*>(v) : "NULL";
    }
    out.rows.push_back(row);
  }
  if (rc != SQLITE_DONE) out.error = sqlite3_errmsg(db.get());
  sqlite3_finalize(st);
  return out;
}

using MyConn = std::unique_ptr<MYSQL, decltype(&mysql_close)>;

// A connection to the server's case database, emptied; none without a server.
MyConn connectMariadb(std::string* error) {
  MyConn none(nullptr, &mysql_close);
  const std::string socket = envOf("QUORIN_TEST_MY_SOCKET");
  const std::string db = envOf("QUORIN_TEST_MY_CASES_DB");
  if (socket.empty() || db.empty()) return none;
  MyConn c(mysql_init(nullptr), &mysql_close);
  const std::string user = envOf("QUORIN_TEST_MY_USER");
  const std::string password = envOf("QUORIN_TEST_DB_PASSWORD");
  if (!mysql_real_connect(c.get(), nullptr, user.c_str(), password.c_str(), nullptr, 0,
                          socket.c_str(), 0)) {
    *error = mysql_error(c.get());
    return none;
  }
  for (std::string s : {"DROP DATABASE IF EXISTS " + db, "CREATE DATABASE " + db, "USE " + db}) {
    if (mysql_query(c.get(), s.c_str()) != 0) {
      *error = mysql_error(c.get());
      return none;
    }
  }
  return c;
}

Ran runMariadb(MYSQL* c, const std::optional<std::string>& fixture, const std::string& statement,
               const std::optional<std::string>& after) {
  Ran out;
  if (fixture) {
    for (const std::string& s : statements(*fixture)) {
      if (mysql_query(c, s.c_str()) != 0) return {{}, std::string("fixture: ") + mysql_error(c)};
    }
  }
  // Without an after query the statement's own rows are read.
  if (after) {
    if (mysql_query(c, statement.c_str()) != 0) return {{}, mysql_error(c)};
    mysql_free_result(mysql_store_result(c));
  }
  const std::string& sql = after ? *after : statement;
  if (mysql_query(c, sql.c_str()) != 0) return {{}, mysql_error(c)};
  std::unique_ptr<MYSQL_RES, decltype(&mysql_free_result)> res(mysql_store_result(c),
                                                               &mysql_free_result);
  if (!res) return {{}, "no result set"};
  unsigned n = mysql_num_fields(res.get());
  while (MYSQL_ROW r = mysql_fetch_row(res.get())) {
    std::string row;
    for (unsigned i = 0; i < n; ++i) {
      if (i > 0) row += " | ";
      row += r[i] ? r[i] : "NULL";
    }
    out.rows.push_back(row);
  }
  return out;
}

// ORDER BY outside every parenthesis of the Oracle text.
bool outermostOrderBy(const std::string& sql) {
  int depth = 0;
  for (size_t i = 0; i < sql.size(); ++i) {
    if (sql[i] == '(') ++depth;
    if (sql[i] == ')') --depth;
    if (depth == 0 && sql.compare(i, 8, "ORDER BY") == 0) return true;
  }
  return false;
}

struct DbCase {
  std::shared_ptr<const casefile::Case> c;
  std::string target;
  std::string name;
};

std::vector<DbCase> dbCases() {
  std::vector<std::string> errors;
  std::vector<casefile::Case> cases =
      casefile::LoadDir(QUORIN_SOURCE_DIR "/oracle_parser/convert2mysql/convert/testdata", &errors);
  std::vector<DbCase> out;
  for (casefile::Case& c : cases) {
    if (!c.rows) continue;
    auto shared = std::make_shared<const casefile::Case>(std::move(c));
    for (const casefile::Expect& e : shared->targets) {
      if (e.state != "00000") continue;
      std::string name;
      for (char ch : shared->name + "_" + e.target) {
        name.push_back(std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_');
      }
      out.push_back({shared, e.target, name + "_" + std::to_string(out.size())});
    }
  }
  return out;
}

class DbCaseTest : public ::testing::TestWithParam<DbCase> {};

TEST_P(DbCaseTest, RowsAreOracles) {
  const DbCase& p = GetParam();
  const casefile::Case& c = *p.c;
  const bool sqlite = p.target == "SQLITE";
  MyConn conn(nullptr, &mysql_close);
  if (!sqlite) {
    std::string error;
    conn = connectMariadb(&error);
    ASSERT_TRUE(error.empty()) << error;
    if (!conn) GTEST_SKIP() << "no MariaDB server (run tests/db/run.sh to start it)";
  }
  // The case's settings but the name quoting: the default flags' text runs.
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
    std::string req = TextRequest(11, target, c.sql, c.mode);
    a = ParseTextAnswer(Take(api, api.QuorinTransformPro(req.data())));
  }
  for (const auto& [key, value] : old) set(key, value);
  ASSERT_EQ(metadataError, "") << c.file << ":" << c.line;
  ASSERT_EQ(a.state, "00000") << c.sql << ": " << a.message;
  Ran ran = sqlite ? runSqlite(c.fixture, a.targetSql, c.after)
                   : runMariadb(conn.get(), c.fixture, a.targetSql, c.after);
  ASSERT_EQ(ran.error, "") << c.file << ":" << c.line << " " << a.targetSql;
  Rows want;
  for (size_t at = 0; at <= c.rows->size();) {
    size_t end = c.rows->find('\n', at);
    if (end == std::string::npos) end = c.rows->size();
    want.push_back(c.rows->substr(at, end - at));
    at = end + 1;
  }
  Rows got = ran.rows;
  // Oracle sorts NULLs last where these targets sort them first: without an
  // outermost ORDER BY, or with NULLs about, the rows compare as sets.
  bool nulls = std::any_of(want.begin(), want.end(), [](const std::string& r) {
    return r.find("NULL") != std::string::npos;
  });
  if (!outermostOrderBy(c.after ? *c.after : c.sql) || nulls) {
    std::sort(want.begin(), want.end());
    std::sort(got.begin(), got.end());
  }
  EXPECT_EQ(got, want) << c.file << ":" << c.line << " " << p.target << "\n" << a.targetSql;
}

INSTANTIATE_TEST_SUITE_P(MysqlFamily, DbCaseTest, ::testing::ValuesIn(dbCases()),
                         [](const ::testing::TestParamInfo<DbCase>& info) {
                           return info.param.name;
                         });

}  // namespace
