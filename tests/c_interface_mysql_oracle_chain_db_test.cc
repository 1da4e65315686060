// The cases of the converters that take MySQL text to ORACLE_19C (from the
// converter list) that carry MySQL's rows and an ORACLE_19C answer, checked
// by their rows: the case's fixture, statement and after query run on
// MariaDB as written and give the case's rows; then on PostgreSQL, in a
// schema of their own, the fixture goes through MYSQL -> ORACLE_19C ->
// POSTGRESQL statement by statement (samples::MysqlOracleChain), and so do
// the statement, with the case's settings and its metadata for ORACLE_19C,
// and the after query. Their rows must be MySQL's, as Oracle reads them: the
// empty text is NULL, a date holds a time of day, numbers print without
// trailing zeros. The rows compare as sets unless the MySQL text orders them.
// The texts themselves are the case runner's to check.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "casefile/case_metadata.h"
#include "casefile/casefile.h"
#include "common/constant/db_type.h"
#include "common/convert/converters.h"
#include "db_clients.h"
#include "pg_server.h"
#include "quorin_environment.h"
#include "quorin_loader.h"
#include "samples/mysql_oracle_chain.h"
#include "samples/row_values.h"

namespace {

QuorinApi api;

const auto* const env =
    ::testing::AddGlobalTestEnvironment(new QuorinLibrary(api, "quorin-mysql-oracle-chain"));

using dbclient::Ran;
using dbclient::Rows;
namespace constant = quorin::common::constant;

// The schema of the PostgreSQL side, made again for each case.
constexpr std::string_view kSchema = "mysql_chain";

struct ChainCase {
  std::shared_ptr<const casefile::Case> c;
  std::string name;
  std::string error;  // a fault reading the files: the test fails with it
};

bool answersOracle19c(const casefile::Case& c) {
  return std::any_of(c.targets.begin(), c.targets.end(), [](const casefile::Expect& e) {
    return e.target == "ORACLE_19C" && e.state == "00000";
  });
}

std::vector<ChainCase> chainCases() {
  std::vector<ChainCase> out;
  for (const auto& row : quorin::common::convert::Converters) {
    const auto& t = row.Targets;
    if (!row.HasEntry || row.Source != constant::MYSQL || row.Family != constant::ORACLE ||
        std::find(t.begin(), t.end(), constant::ORACLE_19C) == t.end()) {
      continue;
    }
    std::vector<std::string> errors;
    std::vector<casefile::Case> cases =
        casefile::LoadDir(QUORIN_SOURCE_DIR "/" + std::string(row.Package) + "/testdata", &errors);
    if (!errors.empty()) {
      out.push_back({nullptr, "unreadable", errors.front()});
      continue;
    }
    for (casefile::Case& c : cases) {
      if (!c.rows || c.oracleHabit || !answersOracle19c(c)) continue;
      std::string name;
      for (char ch : c.name)
        name.push_back(std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_');
      name += "_" + std::to_string(out.size());
      out.push_back({std::make_shared<const casefile::Case>(std::move(c)), name, ""});
    }
  }
  return out;
}

// A value as the target holds MySQL's: the empty text is NULL, a date at
// midnight the date.
std::string chainValue(const std::string& v) {
  if (v.empty()) return "NULL";
  std::string s = samples::normValue(v);
  if (s.size() == 19 && s[4] == '-' && s[10] == ' ' && s.compare(10, 9, " 00:00:00") == 0) {
    s.resize(10);
  }
  return s;
}

Rows chainRows(const Rows& rows, bool ordered) {
  Rows out;
  for (const std::string& r : rows) {
    std::string row;
    for (const std::string& f : samples::fieldsOf(r)) {
      if (!row.empty()) row += " | ";
      row += chainValue(f);
    }
    out.push_back(row);
  }
  if (!ordered) std::sort(out.begin(), out.end());
  return out;
}

Rows caseRows(const casefile::Case& c) {
  Rows out;
  for (size_t at = 0; at <= c.rows->size();) {
    size_t end = c.rows->find('\n', at);
    if (end == std::string::npos) end = c.rows->size();
    out.push_back(c.rows->substr(at, end - at));
    at = end + 1;
  }
  return out;
}

// The MySQL text on MariaDB, in the chain's database emptied first; *skip
// when no server was started.
Ran onMariadb(const casefile::Case& c, bool* skip) {
  const std::string db = dbclient::envOf("QUORIN_TEST_MY_CHAIN_DB");
  if (db.empty()) {
    *skip = true;
    return {{}, "no MariaDB server (run tests/db/run.sh to start it)"};
  }
  std::string error;
  dbclient::MyConn conn = dbclient::myConnect(&error, skip);
  if (!conn) return {{}, error};
  MYSQL* my = conn.get();
  for (const std::string& s : {"DROP DATABASE IF EXISTS " + db, "CREATE DATABASE " + db,
                               "USE " + db, std::string("SET SESSION sql_mode = DEFAULT")}) {
    if (mysql_query(my, s.c_str()) != 0) return {{}, mysql_error(my)};
  }
  if (c.fixture) {
    for (const std::string& s : casefile::FixtureStatements(*c.fixture)) {
      if (std::string e = dbclient::myExec(my, s); !e.empty()) return {{}, "fixture: " + e};
    }
  }
  if (!c.after) return dbclient::myRows(my, c.sql);
  if (std::string e = dbclient::myExec(my, c.sql); !e.empty()) return {{}, e};
  return dbclient::myRows(my, *c.after);
}

// The PostgreSQL connection, made once.
PGconn* postgres() {
  static pgserver::Conn conn = [] {
    pgserver::Conn c = pgserver::connectServer();
    if (c)
      PQsetNoticeProcessor(
          c.get(), [](void*, const char*) {}, nullptr);
    return c;
  }();
  return conn.get();
}

// A translated text's failure: the step that refused and its message, or
// the server's error.
std::string failureOf(const samples::ChainAnswer& a, const std::string& ran) {
  if (!a.ok()) return std::string(a.refusedAt()) + " refused: " + a.last().message;
  return "PostgreSQL: " + ran + "\n" + a.postgres.targetSql;
}

// The case through the chain on PostgreSQL.
Ran throughChain(PGconn* pg, const casefile::Case& c) {
  samples::MysqlOracleChain chain(api);
  const std::string schema(kSchema);
  if (std::string e =
          dbclient::pgExec(pg, "DROP SCHEMA IF EXISTS " + schema + " CASCADE; CREATE SCHEMA " +
                                   schema + "; SET search_path TO " + schema + ", public");
      !e.empty()) {
    return {{}, e};
  }
  if (c.fixture) {
    for (const std::string& s : casefile::FixtureStatements(*c.fixture)) {
      samples::ChainAnswer a = chain.Translate(s);
      if (std::string e = samples::MysqlOracleChain::Run(pg, a); !e.empty()) {
        return {{}, "fixture " + s + ": " + failureOf(a, e)};
      }
    }
  }
  auto set = [](const std::string& key, const std::string& value) {
    api.QuorinSetParamStr(const_cast<char*>(key.c_str()), const_cast<char*>(value.c_str()));
  };
  std::vector<std::pair<std::string, std::string>> old;
  for (const auto& [key, value] : c.settings) {
    old.emplace_back(key, Take(api, api.QuorinParamStr(const_cast<char*>(key.c_str()), 0)));
    set(key, value);
  }
  samples::ChainAnswer a;
  std::string metadataError;
  {
    casefile::CaseMetadata metadata(api, c, "ORACLE_19C");
    metadataError = metadata.error();
    a = chain.Translate(c.sql, c.mode);
  }
  for (const auto& [key, value] : old) set(key, value);
  if (!metadataError.empty()) return {{}, "metadata: " + metadataError};
  if (!c.after) {
    if (!a.ok()) return {{}, failureOf(a, "")};
    Ran r = dbclient::pgRows(pg, a.postgres.targetSql);
    if (!r.error.empty()) r.error = failureOf(a, r.error);
    return r;
  }
  if (std::string e = samples::MysqlOracleChain::Run(pg, a); !e.empty()) {
    return {{}, failureOf(a, e)};
  }
  samples::ChainAnswer after = chain.Translate(*c.after);
  if (!after.ok()) return {{}, "after: " + failureOf(after, "")};
  Ran r = dbclient::pgRows(pg, after.postgres.targetSql);
  if (!r.error.empty()) r.error = "after: " + failureOf(after, r.error);
  return r;
}

void PrintTo(const ChainCase& p, std::ostream* os) {
  if (p.c) *os << p.c->file << ":" << p.c->line;
}

class MysqlOracleChainTest : public ::testing::TestWithParam<ChainCase> {};

TEST_P(MysqlOracleChainTest, RowsAreMysqls) {
  const ChainCase& p = GetParam();
  ASSERT_EQ(p.error, "");
  const casefile::Case& c = *p.c;
  const std::string where = c.file + ":" + std::to_string(c.line);
  bool skip = false;
  Ran source = onMariadb(c, &skip);
  if (skip) GTEST_SKIP() << source.error;
  ASSERT_EQ(source.error, "") << where << " on MariaDB\n" << c.sql;
  const bool ordered = casefile::OutermostOrderBy(c.after ? *c.after : c.sql);
  const Rows want = chainRows(caseRows(c), ordered);
  ASSERT_EQ(chainRows(source.rows, ordered), want) << where << " the case's rows are not MariaDB's";
  PGconn* pg = postgres();
  if (pg == nullptr) GTEST_SKIP() << "no database server (run tests/db/run.sh to start it)";
  ASSERT_EQ(PQstatus(pg), CONNECTION_OK) << PQerrorMessage(pg);
  Ran got = throughChain(pg, c);
  ASSERT_EQ(got.error, "") << where << "\n" << c.sql;
  EXPECT_EQ(chainRows(got.rows, ordered), want) << where << "\n" << c.sql;
}

std::string chainCaseName(const ::testing::TestParamInfo<ChainCase>& info) {
  return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(MysqlOracleChain, MysqlOracleChainTest, ::testing::ValuesIn(chainCases()),
                         chainCaseName);

}  // namespace
