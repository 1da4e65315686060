// The public sample schemas of ../shared/samples (HR and CO of Oracle,
// sakila and employees of MySQL), fed to the library as a migration team
// feeds them: each script split as its own client splits it
// (samples/script_split.h), each unit translated through QuorinTransformPro
// and run, in order, on the database that stands in for the target; then
// the tables are compared with the source's: Oracle's row counts and
// aggregates (tests/samples/oracle_values.txt) for HR and CO, the tables
// and rows the source script itself leaves on MariaDB for sakila and
// employees. Oracle's units also go to ORACLE_19C (each a fixed point) and
// its PL/SQL units to the Oracle-family targets with a PL/SQL converter
// (none lost).
//
// tests/samples/expected/ holds, per script and route, the units refused
// and the units the target rejects (<script>.<route>.txt), and per group of
// scripts and route the tables, their rows and keys
// (tables-<group>.<route>.txt); the run must give them exactly
// (QUORIN_SAMPLES_WRITE=1 rewrites them). A summary line per script and
// route goes to standard output and to the file QUORIN_TEST_SAMPLES_SUMMARY
// names (tests/db/run.sh prints it). Skips where ../shared/samples is absent.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <numeric>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "common/constant/db_type.h"
#include "db_clients.h"
#include "pg_server.h"
#include "quorin_environment.h"
#include "quorin_loader.h"
#include "samples/mysql_oracle_chain.h"
#include "samples/script_split.h"
#include "text_request.h"

namespace {

QuorinApi api;

const auto* const env =
    ::testing::AddGlobalTestEnvironment(new QuorinLibrary(api, "quorin-samples-db"));

using dbclient::Ran;
using dbclient::Rows;

const std::string kSamples = QUORIN_SOURCE_DIR "/../shared/samples";
const std::string kData = QUORIN_SOURCE_DIR "/tests/samples";

std::optional<std::string> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

bool writing() { return !dbclient::envOf("QUORIN_SAMPLES_WRITE").empty(); }

std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Blanks and line breaks as single blanks.
std::string oneLine(std::string_view s) {
  std::string out;
  for (char c : s) {
    bool blank = c == ' ' || c == '\n' || c == '\r' || c == '\t';
    if (blank && (out.empty() || out.back() == ' ')) continue;
    out.push_back(blank ? ' ' : c);
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

std::vector<std::string> fieldsOf(const std::string& row) {
  std::vector<std::string> out;
  for (size_t at = 0;;) {
    size_t end = row.find(" | ", at);
    out.push_back(row.substr(at, end == std::string::npos ? std::string::npos : end - at));
    if (end == std::string::npos) return out;
    at = end + 3;
  }
}

// A value as the comparisons read it: a number without trailing zeros of
// its fraction (5000.00 is 5000, .5 is 0.5), a date-time without an all-zero
// fraction; anything else as it is.
bool isNumber(std::string_view v) {
  if (!v.empty() && v[0] == '-') v.remove_prefix(1);
  size_t dot = v.find('.');
  if (v.empty() || dot == v.size() - 1) return false;
  for (size_t i = 0; i < v.size(); ++i) {
    if (i != dot && !std::isdigit(static_cast<unsigned char>(v[i]))) return false;
  }
  return true;
}

// 'YYYY-MM-DD hh:mm:ss.000...'
bool hasZeroFraction(std::string_view v) {
  if (v.size() < 21 || v[4] != '-' || v[10] != ' ' || v[13] != ':' || v[19] != '.') return false;
  return v.find_first_not_of('0', 20) == std::string_view::npos;
}

std::string normValue(const std::string& v) {
  if (isNumber(v)) {
    std::string s = v;
    bool negative = s[0] == '-';
    if (negative) s.erase(0, 1);
    if (s.find('.') != std::string::npos) {
      while (s.back() == '0') s.pop_back();
      if (s.back() == '.') s.pop_back();
    }
    while (s.size() > 1 && s[0] == '0' && s[1] != '.') s.erase(0, 1);
    if (s.empty() || s[0] == '.') s.insert(0, "0");
    if (s == "0") negative = false;
    return negative ? "-" + s : s;
  }
  if (hasZeroFraction(v)) return v.substr(0, 19);
  return v;
}

std::string normRow(const std::string& row) {
  std::string out;
  for (const std::string& f : fieldsOf(row)) {
    if (!out.empty()) out += " | ";
    out += normValue(f);
  }
  return out;
}

Rows normSorted(Rows rows) {
  for (std::string& r : rows) r = normRow(r);
  std::sort(rows.begin(), rows.end());
  return rows;
}

// Sorted rows alike, numbers within what a binary floating-point sum of
// decimal values loses (SQLite holds NUMBER as REAL).
bool sameRows(const Rows& got, const Rows& want) {
  if (got.size() != want.size()) return false;
  for (size_t i = 0; i < got.size(); ++i) {
    std::vector<std::string> a = fieldsOf(got[i]), b = fieldsOf(want[i]);
    if (a.size() != b.size()) return false;
    for (size_t j = 0; j < a.size(); ++j) {
      if (a[j] == b[j]) continue;
      char* endA = nullptr;
      char* endB = nullptr;
      double x = std::strtod(a[j].c_str(), &endA), y = std::strtod(b[j].c_str(), &endB);
      if (*endA != '\0' || *endB != '\0' || a[j].empty() || b[j].empty() ||
          std::abs(x - y) > 1e-12 * std::max(1.0, std::abs(y))) {
        return false;
      }
    }
  }
  return true;
}

// A refusal's detail: the message without the source text it quotes (its
// "源SQL[...]" and a parse error's quoted text).
std::string detailOf(const std::string& message) {
  std::string d = message;
  const std::string open = "错误信息[";
  if (size_t at = d.find(open); at != std::string::npos) {
    size_t from = at + open.size();
    size_t to = d.find(" 源SQL[", from);
    d = d.substr(from, to == std::string::npos ? std::string::npos : to - from);
    while (!d.empty() && (d.back() == ' ' || d.back() == ']')) d.pop_back();
    if (std::count(d.begin(), d.end(), '[') > std::count(d.begin(), d.end(), ']')) d += "]";
  }
  const std::string near = "附近 \"";
  if (size_t at = d.find(near); at != std::string::npos) {
    size_t q = d.rfind('"');
    if (q > at + near.size() - 1) d.erase(at + near.size() - 2, q - (at + near.size() - 2) + 1);
  }
  return oneLine(d);
}

// ---- targets ---------------------------------------------------------------------------------

// A database a route's output runs on.
class Target {
 public:
  virtual ~Target() = default;
  virtual const char* Name() const = 0;
  // A fresh database (schema) of that name, chosen for what follows: "" or
  // why not; *skip where no server was started.
  virtual std::string Open(const std::string& database, bool* skip) = 0;
  // Runs a unit's text: the target's error (its code and message, without
  // the text it quotes), or "".
  virtual std::string Exec(const std::string& sql) = 0;
  // Runs statements of one statement each, in order, as Exec would one by
  // one: each one's error, or "".
  virtual std::vector<std::string> ExecBatch(const std::vector<std::string>& sqls) {
    std::vector<std::string> out;
    for (const std::string& sql : sqls) out.push_back(Exec(sql));
    return out;
  }
  // Whether ExecBatch saves round trips.
  virtual bool Batches() const { return false; }
  virtual Ran Query(const std::string& sql) = 0;
  virtual std::vector<std::string> Tables() = 0;
  virtual std::string Quote(const std::string& name) const = 0;
  // Keys and constraints, one a line: table, name, definition.
  virtual std::vector<std::string> Keys() = 0;
  // The named constraint of the table is in the catalogue.
  virtual bool HasConstraint(const std::string& table, const std::string& name, bool primary) = 0;
  // What the host does itself in place of a refused unit, as a migration
  // team would: false where the target has no such thing.
  virtual bool UseDatabase(const std::string&) { return false; }
  virtual bool ForeignKeyChecks(bool) { return false; }
  // Makes the work so far visible to the queries.
  virtual void Finish() {}
};

// ---- PostgreSQL

class PostgresTarget final : public Target {
 public:
  const char* Name() const override { return "PostgreSQL"; }
  std::string Open(const std::string& database, bool* skip) override {
    conn_ = pgserver::connectServer();
    if (!conn_) {
      *skip = true;
      return "no database server (run tests/db/run.sh to start it)";
    }
    if (PQstatus(conn_.get()) != CONNECTION_OK) return PQerrorMessage(conn_.get());
    // The server's warnings (a COMMIT outside a transaction) are no errors.
    PQsetNoticeProcessor(
        conn_.get(), [](void*, const char*) {}, nullptr);
    schema_ = database;
    return dbclient::pgExec(conn_.get(), "DROP SCHEMA IF EXISTS " + database +
                                             " CASCADE; CREATE SCHEMA " + database +
                                             "; SET search_path TO " + database +
                                             ", public; SET synchronous_commit TO off");
  }
  std::string Exec(const std::string& sql) override {
    PGconn* c = conn_.get();
    // Inside a transaction block a rejected unit rolls back alone, as psql's
    // ON_ERROR_ROLLBACK does, and does not abort the units after it.
    bool inBlock = PQtransactionStatus(c) == PQTRANS_INTRANS;
    if (inBlock) (void)dbclient::pgExec(c, "SAVEPOINT quorin_unit");
    pgserver::Res r(PQexec(c, sql.c_str()), &PQclear);
    ExecStatusType s = PQresultStatus(r.get());
    if (s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK) {
      if (inBlock && PQtransactionStatus(c) == PQTRANS_INTRANS)
        (void)dbclient::pgExec(c, "RELEASE SAVEPOINT quorin_unit");
      return "";
    }
    const char* state = PQresultErrorField(r.get(), PG_DIAG_SQLSTATE);
    const char* primary = PQresultErrorField(r.get(), PG_DIAG_MESSAGE_PRIMARY);
    std::string error = std::string(state ? state : "?") + " " + (primary ? primary : "?");
    if (PQtransactionStatus(c) == PQTRANS_INERROR) {
      (void)dbclient::pgExec(c, inBlock ? "ROLLBACK TO SAVEPOINT quorin_unit" : "ROLLBACK");
    }
    return oneLine(error);
  }
  // One implicit transaction for the lot; where one fails, none is kept and
  // each runs again on its own.
  std::vector<std::string> ExecBatch(const std::vector<std::string>& sqls) override {
    if (PQtransactionStatus(conn_.get()) == PQTRANS_IDLE) {
      std::string joined;
      for (const std::string& sql : sqls) joined += sql + ";\n";
      if (dbclient::pgExec(conn_.get(), joined).empty())
        return std::vector<std::string>(sqls.size());
    }
    return Target::ExecBatch(sqls);
  }
  bool Batches() const override { return true; }
  Ran Query(const std::string& sql) override { return dbclient::pgRows(conn_.get(), sql); }
  std::vector<std::string> Tables() override {
    return dbclient::pgRows(conn_.get(),
                            "SELECT table_name FROM information_schema.tables WHERE table_schema "
                            "= '" +
                                schema_ + "' AND table_type = 'BASE TABLE' ORDER BY 1")
        .rows;
  }
  std::string Quote(const std::string& name) const override { return "\"" + name + "\""; }
  std::vector<std::string> Keys() override {
    Ran r = dbclient::pgRows(
        conn_.get(),
        "SELECT cl.relname || ' ' || con.conname || ' ' || pg_get_constraintdef(con.oid)"
        " FROM pg_constraint con JOIN pg_class cl ON cl.oid = con.conrelid"
        " JOIN pg_namespace n ON n.oid = cl.relnamespace WHERE n.nspname = '" +
            schema_ + "' ORDER BY cl.relname, con.conname");
    return r.rows;
  }
  bool HasConstraint(const std::string& table, const std::string& name, bool) override {
    Ran r = dbclient::pgRows(conn_.get(),
                             "SELECT 1 FROM pg_constraint con JOIN pg_class cl ON cl.oid = "
                             "con.conrelid JOIN pg_namespace n ON n.oid = cl.relnamespace WHERE "
                             "n.nspname = '" +
                                 schema_ + "' AND lower(cl.relname) = '" + lower(table) +
                                 "' AND lower(con.conname) = '" + lower(name) + "'");
    return !r.rows.empty();
  }
  bool UseDatabase(const std::string& database) override {
    schema_ = database;
    return dbclient::pgExec(conn_.get(), "CREATE SCHEMA IF NOT EXISTS " + database +
                                             "; SET search_path TO " + database + ", public")
        .empty();
  }
  // The server's foreign-key triggers do not fire for a replica's session.
  bool ForeignKeyChecks(bool on) override {
    return dbclient::pgExec(conn_.get(), on ? "SET session_replication_role = DEFAULT"
                                            : "SET session_replication_role = replica")
        .empty();
  }

 private:
  pgserver::Conn conn_{nullptr, &PQfinish};
  std::string schema_;
};

// ---- MariaDB

class MariadbTarget final : public Target {
 public:
  // ANSI_QUOTES for the targets that read double-quoted names.
  explicit MariadbTarget(bool ansiQuotes) : ansiQuotes_(ansiQuotes) {}
  const char* Name() const override { return "MariaDB"; }
  std::string Open(const std::string& database, bool* skip) override {
    std::string error;
    conn_ = dbclient::myConnect(&error, skip, CLIENT_MULTI_STATEMENTS);
    if (!conn_) return error;
    database_ = database;
    const std::string mode = ansiQuotes_
                                 ? "SET SESSION sql_mode = CONCAT(@@sql_mode, ',ANSI_QUOTES')"
                                 : "SET SESSION sql_mode = DEFAULT";
    // One transaction until Finish (statements that commit of themselves
    // still do): a commit per INSERT would cost more than the rest.
    return dbclient::myExec(conn_.get(), mode + "; DROP DATABASE IF EXISTS `" + database +
                                             "`; CREATE DATABASE `" + database + "`; USE `" +
                                             database + "`; SET autocommit = 0");
  }
  std::string Exec(const std::string& sql) override {
    MYSQL* my = conn_.get();
    std::string e = dbclient::myExec(my, sql);
    return e.empty() ? "" : errorOf(e);
  }
  // The server runs them in order and stops at the first that fails: the
  // rest goes again.
  std::vector<std::string> ExecBatch(const std::vector<std::string>& sqls) override {
    std::vector<std::string> out(sqls.size());
    MYSQL* my = conn_.get();
    for (size_t from = 0; from < sqls.size();) {
      std::string joined;
      for (size_t i = from; i < sqls.size(); ++i) joined += (i > from ? ";\n" : "") + sqls[i];
      size_t at = from;
      bool failed = mysql_query(my, joined.c_str()) != 0;
      while (!failed) {
        mysql_free_result(mysql_store_result(my));
        ++at;
        int next = mysql_next_result(my);
        if (next < 0) break;
        failed = next > 0;
      }
      if (!failed) return out;
      out[at] = errorOf(mysql_error(my));
      from = at + 1;
    }
    return out;
  }
  bool Batches() const override { return true; }
  Ran Query(const std::string& sql) override { return dbclient::myRows(conn_.get(), sql); }
  std::vector<std::string> Tables() override {
    return dbclient::myRows(conn_.get(),
                            "SELECT table_name FROM information_schema.tables WHERE table_schema "
                            "= '" +
                                database_ + "' AND table_type = 'BASE TABLE' ORDER BY 1")
        .rows;
  }
  std::string Quote(const std::string& name) const override { return "`" + name + "`"; }
  std::vector<std::string> Keys() override {
    Ran r = dbclient::myRows(
        conn_.get(),
        "SELECT CONCAT(tc.TABLE_NAME, ' ', tc.CONSTRAINT_NAME, ' ', tc.CONSTRAINT_TYPE, ' (',"
        " COALESCE((SELECT GROUP_CONCAT(k.COLUMN_NAME ORDER BY k.ORDINAL_POSITION SEPARATOR ', ')"
        "  FROM information_schema.KEY_COLUMN_USAGE k WHERE k.CONSTRAINT_SCHEMA ="
        "  tc.CONSTRAINT_SCHEMA AND k.TABLE_NAME = tc.TABLE_NAME AND k.CONSTRAINT_NAME ="
        "  tc.CONSTRAINT_NAME),"
        "  (SELECT cc.CHECK_CLAUSE FROM information_schema.CHECK_CONSTRAINTS cc WHERE"
        "  cc.CONSTRAINT_SCHEMA = tc.CONSTRAINT_SCHEMA AND cc.TABLE_NAME = tc.TABLE_NAME AND"
        "  cc.CONSTRAINT_NAME = tc.CONSTRAINT_NAME), ''), ')',"
        " COALESCE((SELECT CONCAT(' REFERENCES ', MAX(k.REFERENCED_TABLE_NAME))"
        "  FROM information_schema.KEY_COLUMN_USAGE k WHERE k.CONSTRAINT_SCHEMA ="
        "  tc.CONSTRAINT_SCHEMA AND k.TABLE_NAME = tc.TABLE_NAME AND k.CONSTRAINT_NAME ="
        "  tc.CONSTRAINT_NAME AND k.REFERENCED_TABLE_NAME IS NOT NULL), ''))"
        " FROM information_schema.TABLE_CONSTRAINTS tc WHERE tc.CONSTRAINT_SCHEMA = '" +
            database_ + "' ORDER BY tc.TABLE_NAME, tc.CONSTRAINT_NAME");
    return r.rows;
  }
  bool HasConstraint(const std::string& table, const std::string& name, bool primary) override {
    // A primary key is named PRIMARY whatever its statement called it.
    Ran r = dbclient::myRows(
        conn_.get(),
        "SELECT 1 FROM information_schema.TABLE_CONSTRAINTS WHERE CONSTRAINT_SCHEMA = '" +
            database_ + "' AND LOWER(TABLE_NAME) = '" + lower(table) +
            "' AND LOWER(CONSTRAINT_NAME) = '" + (primary ? "primary" : lower(name)) + "'");
    return !r.rows.empty();
  }
  bool UseDatabase(const std::string& database) override {
    database_ = database;
    return dbclient::myExec(conn_.get(), "CREATE DATABASE IF NOT EXISTS `" + database + "`; USE `" +
                                             database + "`")
        .empty();
  }
  bool ForeignKeyChecks(bool on) override {
    return dbclient::myExec(conn_.get(),
                            on ? "SET FOREIGN_KEY_CHECKS = 1" : "SET FOREIGN_KEY_CHECKS = 0")
        .empty();
  }
  void Finish() override { (void)dbclient::myExec(conn_.get(), "COMMIT"); }

 private:
  // The error's code and message without the text it quotes; the
  // connection made ready for the next statement.
  std::string errorOf(std::string e) {
    MYSQL* my = conn_.get();
    const unsigned code = mysql_errno(my);
    while (mysql_next_result(my) == 0) mysql_free_result(mysql_store_result(my));
    if (size_t near = e.find(" near '"); near != std::string::npos) e.erase(near);
    return std::to_string(code) + " " + oneLine(e);
  }

  bool ansiQuotes_;
  dbclient::MyConn conn_{nullptr, &mysql_close};
  std::string database_;
};

// ---- SQLite

class SqliteTarget final : public Target {
 public:
  const char* Name() const override { return "SQLite"; }
  std::string Open(const std::string&, bool*) override {
    db_ = dbclient::sqliteOpen();
    if (!db_) return "sqlite3_open failed";
    return dbclient::sqliteExec(db_.get(), dbclient::kSqliteSupport);
  }
  std::string Exec(const std::string& sql) override {
    std::string e = dbclient::sqliteExec(db_.get(), sql);
    // near "token": syntax error -> syntax error
    if (e.rfind("near \"", 0) == 0) {
      if (size_t colon = e.find("\": "); colon != std::string::npos) e.erase(0, colon + 3);
    }
    return oneLine(e);
  }
  Ran Query(const std::string& sql) override { return dbclient::sqliteRows(db_.get(), sql); }
  std::vector<std::string> Tables() override {
    return dbclient::sqliteRows(db_.get(),
                                "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT "
                                "LIKE 'sqlite%' ORDER BY 1")
        .rows;
  }
  std::string Quote(const std::string& name) const override { return "\"" + name + "\""; }
  std::vector<std::string> Keys() override {
    std::vector<std::string> out;
    for (const std::string& t : Tables()) {
      auto rows = [&](const std::string& sql) { return Query(sql).rows; };
      std::string pk;
      for (const std::string& c :
           rows("SELECT name FROM pragma_table_info('" + t + "') WHERE pk > 0 ORDER BY pk")) {
        pk += (pk.empty() ? "" : ", ") + c;
      }
      if (!pk.empty()) out.push_back(t + " - PRIMARY KEY (" + pk + ")");
      for (const std::string& ix :
           rows("SELECT name FROM pragma_index_list('" + t + "') WHERE origin = 'u' ORDER BY 1")) {
        std::string cols;
        for (const std::string& c :
             rows("SELECT name FROM pragma_index_info('" + ix + "') ORDER BY seqno")) {
          cols += (cols.empty() ? "" : ", ") + c;
        }
        out.push_back(t + " - UNIQUE (" + cols + ")");
      }
      for (const std::string& fk :
           rows("SELECT \"from\" || ' REFERENCES ' || \"table\" FROM pragma_foreign_key_list('" +
                t + "') ORDER BY id, seq")) {
        out.push_back(t + " - FOREIGN KEY " + fk);
      }
    }
    return out;
  }
  bool HasConstraint(const std::string& table, const std::string& name, bool) override {
    return !Query("SELECT 1 FROM sqlite_master WHERE lower(tbl_name) = '" + lower(table) +
                  "' AND lower(sql) LIKE '%" + lower(name) + "%'")
                .rows.empty();
  }

 private:
  dbclient::SqliteDb db_{nullptr, &sqlite3_close};
};

// ---- scripts and routes ------------------------------------------------------------------------

enum class Client { SqlPlus, Mysql };

// Scripts run one after another into one database, as their install does.
struct Group {
  const char* name;
  Client client;
  std::vector<std::string> scripts;  // under ../shared/samples
  std::string database;              // the database or schema on the targets
};

const std::vector<Group>& groups() {
  static const std::vector<Group> all = {
      {"hr",
       Client::SqlPlus,
       {"oracle/hr_create.sql", "oracle/hr_populate.sql", "oracle/hr_code.sql"},
       "sample_hr"},
      {"co", Client::SqlPlus, {"oracle/co_create.sql", "oracle/co_populate.sql"}, "sample_co"},
      {"sakila", Client::Mysql, {"mysql/sakila-schema.sql", "mysql/sakila-data.sql"}, "sakila"},
      {"employees",
       Client::Mysql,
       {"mysql/employees.sql", "mysql/objects.sql", "mysql/test_employees_md5.sql"},
       "employees"},
      {"employees_partitioned", Client::Mysql, {"mysql/employees_partitioned.sql"}, "employees"},
  };
  return all;
}

enum class Check {
  OracleRows,    // on a database, against Oracle's values
  FixedPoint,    // every translated unit translates to itself again
  Plsql,         // the PL/SQL units whole, none of their statements lost
  SourceRows,    // on MariaDB, against the source script's own tables and rows
  SourceCounts,  // through MysqlOracleChain on PostgreSQL, against the source's row counts
};

struct Route {
  const char* name;
  Client client;
  const char* target;
  Check check;
  bool ansiQuotes = false;
};

const std::vector<Route>& routes() {
  static const std::vector<Route> all = {
      {"POSTGRESQL", Client::SqlPlus, "POSTGRESQL", Check::OracleRows},
      {"MYSQL", Client::SqlPlus, "MYSQL", Check::OracleRows},
      {"SQLITE", Client::SqlPlus, "SQLITE", Check::OracleRows},
      {"ORACLE_19C", Client::SqlPlus, "ORACLE_19C", Check::FixedPoint},
      {"GAUSSDB_ORACLE", Client::SqlPlus, "GAUSSDB_ORACLE", Check::Plsql},
      {"OCEAN_BASE_ORACLE", Client::SqlPlus, "OCEAN_BASE_ORACLE", Check::Plsql},
      {"TDSQL_PG_ORACLE", Client::SqlPlus, "TDSQL_PG_ORACLE", Check::Plsql},
      {"GOLDENDB_MYSQL", Client::Mysql, "GOLDENDB_MYSQL", Check::SourceRows},
      {"GAUSSDB_MYSQL", Client::Mysql, "GAUSSDB_MYSQL", Check::SourceRows, true},
      {"ORACLE_19C-POSTGRESQL", Client::Mysql, "ORACLE_19C", Check::SourceCounts},
  };
  return all;
}

std::unique_ptr<Target> targetOf(const Route& r) {
  switch (r.check) {
    case Check::OracleRows:
      if (std::string_view(r.target) == "POSTGRESQL") return std::make_unique<PostgresTarget>();
      if (std::string_view(r.target) == "MYSQL") return std::make_unique<MariadbTarget>(false);
      return std::make_unique<SqliteTarget>();
    case Check::SourceRows:
      return std::make_unique<MariadbTarget>(r.ansiQuotes);
    case Check::SourceCounts:
      return std::make_unique<PostgresTarget>();
    default:
      return nullptr;
  }
}

std::string fileName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

std::string stem(const std::string& path) {
  std::string f = fileName(path);
  return f.substr(0, f.rfind('.'));
}

std::vector<samples::Unit> unitsOf(const Group& g, const Route& r, const std::string& text) {
  if (g.client == Client::Mysql) return samples::SplitMysql(text);
  samples::SqlPlusScript s = samples::SplitSqlPlus(text);
  return r.check == Check::Plsql ? s.plsqlUnits : s.units;
}

// ---- one unit's way through a route ----------------------------------------------------------

struct Outcome {
  int n = 0;
  const samples::Unit* unit = nullptr;
  std::string state, message, text;  // the library's answer
  std::string rejected;              // the target's error for a translated unit
  std::string lost;                  // what a translated PL/SQL unit lost
  std::string step;                  // the step of a chain that refused it
};

struct ScriptRun {
  std::string script;
  std::vector<samples::Unit> units;
  std::vector<Outcome> outcomes;
  int translated = 0, refused = 0, rejected = 0;
};

TextAnswer translate(const char* source, const char* target, const std::string& sql) {
  using quorin::common::constant::DbTypeCodeOf;
  std::string req = TextRequest(DbTypeCodeOf(source), DbTypeCodeOf(target), sql);
  return ParseTextAnswer(Take(api, api.QuorinTransformPro(req.data())));
}

// Words outside quotes and comments, upper-cased; ";" as a word of its own.
std::vector<std::string> wordsOf(std::string_view s) {
  std::vector<std::string> out;
  for (size_t i = 0; i < s.size();) {
    char c = s[i];
    if (c == '\'' || c == '"') {
      size_t end = s.find(c, i + 1);
      i = end == std::string_view::npos ? s.size() : end + 1;
    } else if (s.compare(i, 2, "--") == 0) {
      size_t end = s.find('\n', i);
      i = end == std::string_view::npos ? s.size() : end;
    } else if (s.compare(i, 2, "/*") == 0) {
      size_t end = s.find("*/", i + 2);
      i = end == std::string_view::npos ? s.size() : end + 2;
    } else if (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$') {
      size_t start = i;
      while (i < s.size() &&
             (std::isalnum(static_cast<unsigned char>(s[i])) || s[i] == '_' || s[i] == '$'))
        ++i;
      // A dollar quote ($$) is no word.
      if (s.substr(start, i - start).find_first_not_of('$') != std::string_view::npos)
        out.push_back(upper(std::string(s.substr(start, i - start))));
    } else {
      if (c == ';') out.push_back(";");
      ++i;
    }
  }
  return out;
}

// The statements of a PL/SQL unit by their first word: the word after a
// ";", BEGIN, THEN, ELSE or LOOP that opens no structure of its own.
std::multiset<std::string> statementHeads(std::string_view unit) {
  std::vector<std::string> w = wordsOf(unit);
  std::multiset<std::string> out;
  static const std::set<std::string> opens = {";", "BEGIN", "THEN", "ELSE", "LOOP"};
  static const std::set<std::string> structure = {";",     "END",     "IF",        "ELSIF", "ELSE",
                                                  "BEGIN", "DECLARE", "EXCEPTION", "WHEN",  "LOOP",
                                                  "FOR",   "WHILE",   "CASE"};
  for (size_t i = 0; i + 1 < w.size(); ++i) {
    if (opens.contains(w[i]) && !structure.contains(w[i + 1])) out.insert(w[i + 1]);
  }
  return out;
}

// The name a unit's last END closes with, or "".
std::string closingName(std::string_view unit) {
  std::vector<std::string> w = wordsOf(unit);
  while (!w.empty() && w.back() == ";") w.pop_back();
  if (w.size() >= 2 && w[w.size() - 2] == "END" && w.back() != "IF" && w.back() != "LOOP")
    return w.back();
  return "";
}

// Constraint names a translated text writes but NOT NULL's, each with its
// table (the text's ALTER or CREATE TABLE) and whether it is a primary key.
struct NamedConstraint {
  std::string table, name;
  bool primary;
};
std::vector<NamedConstraint> constraintsOf(const std::string& sql) {
  static const std::regex table(R"((?:ALTER|CREATE)\s+TABLE\s+[`"]?(\w+)[`"]?)", std::regex::icase);
  static const std::regex named(
      R"(\bCONSTRAINT\s+[`"]?(\w+)[`"]?\s+(?:(PRIMARY\s+KEY)|(NOT\s+NULL|NULL\b))?)",
      std::regex::icase);
  std::smatch t;
  if (upper(sql).find("CONSTRAINT") == std::string::npos || !std::regex_search(sql, t, table))
    return {};
  std::vector<NamedConstraint> out;
  for (auto it = std::sregex_iterator(sql.begin(), sql.end(), named); it != std::sregex_iterator();
       ++it) {
    // A named NOT NULL is not a catalogue constraint on every target.
    if ((*it)[3].matched) continue;
    out.push_back({t[1].str(), (*it)[1].str(), (*it)[2].matched});
  }
  return out;
}

// A refused unit that switches foreign-key checks off (a dump's header, a
// DISABLE CONSTRAINT before a load) or on again (ENABLE CONSTRAINT).
std::optional<bool> foreignKeyChecksOf(const std::string& unit) {
  std::vector<std::string> w = wordsOf(unit);
  for (size_t i = 0; i + 1 < w.size(); ++i) {
    if (w[i + 1] != "CONSTRAINT") continue;
    if (w[i] == "DISABLE") return false;
    if (w[i] == "ENABLE") return true;
  }
  // FOREIGN_KEY_CHECKS=0, blanks aside.
  std::string squeezed = upper(unit);
  squeezed.erase(std::remove_if(squeezed.begin(), squeezed.end(),
                                [](char c) { return std::isspace(static_cast<unsigned char>(c)); }),
                 squeezed.end());
  for (size_t at = squeezed.find("FOREIGN_KEY_CHECKS=0"); at != std::string::npos;
       at = squeezed.find("FOREIGN_KEY_CHECKS=0", at + 1)) {
    size_t end = at + 20;
    if ((at == 0 || !std::isalnum(static_cast<unsigned char>(squeezed[at - 1]))) &&
        (end == squeezed.size() || !std::isdigit(static_cast<unsigned char>(squeezed[end])))) {
      return false;
    }
  }
  return std::nullopt;
}

// ---- Oracle's values -------------------------------------------------------------------------

struct TableValues {
  std::string table;
  int rows = 0;
  std::vector<std::pair<std::string, Rows>> queries;  // query, Oracle's rows
};

// The tables of a group in tests/samples/oracle_values.txt.
std::vector<TableValues> oracleValues(const std::string& group, std::string* error) {
  std::optional<std::string> text = readFile(kData + "/oracle_values.txt");
  if (!text) {
    *error = "cannot read tests/samples/oracle_values.txt";
    return {};
  }
  std::vector<TableValues> out;
  std::istringstream in(*text);
  std::string line, current;
  enum { None, Query, Rows_ } field = None;
  while (std::getline(in, line)) {
    if (line.rfind("#### ", 0) == 0) {
      current = line.substr(5);
      field = None;
    } else if (!line.empty() && line[0] == '#') {
      continue;
    } else if (current != group) {
      continue;
    } else if (line.rfind("== ", 0) == 0) {
      std::istringstream w(line.substr(3));
      TableValues t;
      w >> t.table >> t.rows;
      out.push_back(t);
      field = None;
    } else if (line == "-- query") {
      out.back().queries.emplace_back();
      field = Query;
    } else if (line == "-- rows") {
      field = Rows_;
    } else if (field == Query) {
      out.back().queries.back().first += line;
    } else if (field == Rows_ && !line.empty()) {
      out.back().queries.back().second.push_back(line);
    }
  }
  if (out.empty()) *error = "no values of " + group + " in tests/samples/oracle_values.txt";
  return out;
}

// ---- the source's own tables (MySQL groups) ------------------------------------------------

struct SourceTable {
  int rows = 0;
  Rows sorted;  // every row, normalized and sorted
};
struct SourceRun {
  std::string error;  // the run could not be made
  bool skip = false;
  std::map<std::string, SourceTable> tables;  // by lower-cased name
  std::vector<std::string> rejected;          // units of the source MariaDB rejects
};

std::map<std::string, SourceTable> snapshot(Target& t, std::string* error) {
  std::map<std::string, SourceTable> out;
  t.Finish();
  for (const std::string& name : t.Tables()) {
    Ran count = t.Query("SELECT COUNT(*) FROM " + t.Quote(name));
    Ran rows = t.Query("SELECT * FROM " + t.Quote(name));
    if (!count.error.empty() || !rows.error.empty() || count.rows.size() != 1) {
      *error = name + ": " + count.error + rows.error;
      continue;
    }
    out[lower(name)] = {std::stoi(count.rows[0]), normSorted(rows.rows)};
  }
  return out;
}

// The source scripts of a MySQL group run as they are on MariaDB, once.
const SourceRun& sourceRunOf(const Group& g) {
  static std::map<std::string, SourceRun> done;
  auto it = done.find(g.name);
  if (it != done.end()) return it->second;
  SourceRun& run = done[g.name];
  MariadbTarget db(false);
  run.error = db.Open(g.database, &run.skip);
  if (!run.error.empty()) return run;
  for (const std::string& script : g.scripts) {
    std::optional<std::string> text = readFile(kSamples + "/" + script);
    if (!text) {
      run.error = "cannot read " + script;
      return run;
    }
    std::vector<samples::Unit> units = samples::SplitMysql(*text);
    for (size_t i = 0; i < units.size(); ++i) {
      std::string e = db.Exec(units[i].text);
      if (!e.empty()) {
        run.rejected.push_back("source rejected " + fileName(script) + " " + std::to_string(i + 1) +
                               " line " + std::to_string(units[i].line) + " " + units[i].kind +
                               ": " + e);
      }
    }
  }
  std::string error;
  run.tables = snapshot(db, &error);
  if (!error.empty()) run.error = "reading the source's tables: " + error;
  return run;
}

// ---- expectation files and summaries ---------------------------------------------------------

void summary(const std::string& line) {
  std::printf("samples: %s\n", line.c_str());
  std::fflush(stdout);
  if (std::string path = dbclient::envOf("QUORIN_TEST_SAMPLES_SUMMARY"); !path.empty()) {
    std::ofstream(path, std::ios::app) << "samples: " << line << "\n";
  }
}

// The file's text must be what the run gives (or becomes it, when writing).
void expectFile(const std::string& name, const std::string& text) {
  const std::string path = kData + "/expected/" + name;
  if (writing()) {
    std::filesystem::create_directories(kData + "/expected");
    std::ofstream(path, std::ios::binary) << text;
    return;
  }
  std::optional<std::string> want = readFile(path);
  if (!want) {
    ADD_FAILURE() << "no tests/samples/expected/" << name
                  << " (QUORIN_SAMPLES_WRITE=1 writes it from the run)";
    return;
  }
  EXPECT_EQ(*want, text) << "tests/samples/expected/" << name
                         << " differs from the run (QUORIN_SAMPLES_WRITE=1 rewrites it)";
}

std::string unitLabel(const ScriptRun& s, const Outcome& o) {
  return s.script + " " + std::to_string(o.n) + " line " + std::to_string(o.unit->line) + " " +
         o.unit->kind;
}

// The unit counts of a script's run.
std::string countsOf(const ScriptRun& s, bool ran) {
  std::string out = "units " + std::to_string(s.units.size()) + ", translated " +
                    std::to_string(s.translated) + ", refused " + std::to_string(s.refused);
  if (ran) out += ", rejected by the target " + std::to_string(s.rejected);
  return out;
}

std::string scriptFile(const Route& r, const ScriptRun& s, const char* on) {
  std::ostringstream out;
  out << "# " << s.script << " translated for " << r.name;
  if (on) out << " and run on " << on;
  if (r.check == Check::FixedPoint) out << " (each translated unit a fixed point)";
  out << ",\n# " << (r.check == Check::Plsql ? "its PL/SQL units, each whole" : "unit by unit")
      << " as its client splits it: every unit refused (its state and detail)";
  if (on) out << "\n# and every translated unit the target rejects (its error)";
  if (r.check == Check::Plsql)
    out << "\n# and what a translated unit lost (statements, its closing name)";
  out << ", by unit number, line and\n# statement kind. Written by "
      << "tests/c_interface_samples_db_test.cc.\n";
  out << "summary: " << countsOf(s, on != nullptr) << "\n";
  // A run of consecutive units of one kind and one answer is one line.
  struct Line {
    std::string what, text;  // "refused", its state and detail
    const Outcome* first;
    const Outcome* last;
  };
  std::vector<Line> lines;
  for (const Outcome& o : s.outcomes) {
    Line l{"", "", &o, &o};
    if (o.state != "00000") {
      l = {"refused",
           (o.step.empty() ? "" : "at " + o.step + ": ") + o.state + " " + detailOf(o.message), &o,
           &o};
    } else if (!o.rejected.empty()) {
      l = {"rejected", o.rejected, &o, &o};
    } else if (!o.lost.empty()) {
      l = {"lost", o.lost, &o, &o};
    } else {
      continue;
    }
    if (!lines.empty() && lines.back().what == l.what && lines.back().text == l.text &&
        lines.back().last->n + 1 == o.n && lines.back().last->unit->kind == o.unit->kind) {
      lines.back().last = &o;
    } else {
      lines.push_back(l);
    }
  }
  for (const Line& l : lines) {
    out << l.what << " ";
    if (l.first == l.last) {
      out << unitLabel(s, *l.first);
    } else {
      out << s.script << " " << l.first->n << "-" << l.last->n << " lines " << l.first->unit->line
          << "-" << l.last->unit->line << " " << l.first->unit->kind << " ("
          << l.last->n - l.first->n + 1 << " units)";
    }
    out << ": " << l.text << "\n";
  }
  return out.str();
}

// ---- the test ----------------------------------------------------------------------------------

struct Param {
  size_t group, route;
  std::string name;
};

std::vector<Param> params() {
  std::vector<Param> out;
  for (size_t g = 0; g < groups().size(); ++g) {
    for (size_t r = 0; r < routes().size(); ++r) {
      if (groups()[g].client != routes()[r].client) continue;
      std::string name = std::string(groups()[g].name) + "_" + routes()[r].name;
      for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      }
      out.push_back({g, r, name});
    }
  }
  return out;
}

void PrintTo(const Param& p, std::ostream* os) { *os << p.name; }

class SampleTest : public ::testing::TestWithParam<Param> {};

TEST_P(SampleTest, ScriptsRunAsTheSourcesDo) {
  const Group& g = groups()[GetParam().group];
  const Route& r = routes()[GetParam().route];
  if (!std::filesystem::is_directory(kSamples)) {
    summary(std::string(g.name) + " " + r.name +
            ": skipped, no sample scripts at ../shared/samples");
    GTEST_SKIP() << "no sample scripts at " << kSamples;
  }
  const auto started = std::chrono::steady_clock::now();
  std::unique_ptr<Target> target = targetOf(r);
  const SourceRun* source = nullptr;
  if (r.check == Check::SourceRows || r.check == Check::SourceCounts) {
    source = &sourceRunOf(g);
    if (source->skip) GTEST_SKIP() << source->error;
    ASSERT_EQ(source->error, "") << g.name << " on MariaDB as written";
  }
  if (target) {
    bool skip = false;
    std::string e = target->Open(g.database, &skip);
    if (skip) GTEST_SKIP() << e;
    ASSERT_EQ(e, "") << target->Name();
  }
  samples::MysqlOracleChain chain(api);
  std::vector<std::string> hostDid;
  auto did = [&](const std::string& what) {
    if (std::find(hostDid.begin(), hostDid.end(), what) == hostDid.end()) hostDid.push_back(what);
  };

  // Translated DML waiting to run, sent in batches where the target takes them.
  std::vector<std::pair<ScriptRun*, Outcome*>> pending;
  auto flush = [&] {
    if (pending.empty()) return;
    std::vector<std::string> texts;
    for (const auto& p : pending) texts.push_back(p.second->text);
    std::vector<std::string> errors = target->ExecBatch(texts);
    for (size_t i = 0; i < pending.size(); ++i) {
      pending[i].second->rejected = errors[i];
      if (!errors[i].empty()) ++pending[i].first->rejected;
    }
    pending.clear();
  };

  std::vector<ScriptRun> runs;
  runs.reserve(g.scripts.size());
  for (const std::string& script : g.scripts) {
    std::optional<std::string> text = readFile(kSamples + "/" + script);
    ASSERT_TRUE(text) << script;
    ScriptRun& s = runs.emplace_back();
    s.script = fileName(script);
    s.units = unitsOf(g, r, *text);
    s.outcomes.reserve(s.units.size());
    for (size_t i = 0; i < s.units.size(); ++i) {
      const samples::Unit& u = s.units[i];
      Outcome& o = s.outcomes.emplace_back();
      o.n = static_cast<int>(i + 1);
      o.unit = &u;
      if (r.check == Check::SourceCounts) {
        samples::ChainAnswer a = chain.Translate(u.text);
        const TextAnswer& last = a.last();
        o.state = last.state;
        o.message = last.message;
        o.step = a.refusedAt();
        o.text = a.ok() ? a.postgres.targetSql : "";
      } else {
        TextAnswer a =
            translate(g.client == Client::SqlPlus ? "ORACLE" : "MYSQL", r.target, u.text);
        o.state = a.state;
        o.message = a.message;
        o.text = a.targetSql;
      }
      if (o.state != "00000") {
        ++s.refused;
        if (target) flush();
        // What a migration team does itself for a refused unit.
        if (target && u.kind == "USE") {
          std::istringstream words(u.text);
          std::string use, db;
          words >> use >> db;
          db.erase(std::remove(db.begin(), db.end(), '`'), db.end());
          if (target->UseDatabase(db)) did("chose the database itself");
        }
        if (std::optional<bool> on = foreignKeyChecksOf(u.text);
            target && on && target->ForeignKeyChecks(*on)) {
          did(*on ? "switched them on again" : "switched foreign-key checks off itself");
        }
        continue;
      }
      ++s.translated;
      if (r.check == Check::FixedPoint) {
        TextAnswer again = translate("ORACLE", r.target, o.text);
        EXPECT_EQ(again.state, "00000") << unitLabel(s, o) << ": " << again.message;
        EXPECT_EQ(again.targetSql, o.text) << unitLabel(s, o) << " is not a fixed point";
        continue;
      }
      if (r.check == Check::Plsql) {
        if (statementHeads(o.text) != statementHeads(u.text)) o.lost = "statements";
        if (std::string name = closingName(u.text); !name.empty() && closingName(o.text) != name)
          o.lost += std::string(o.lost.empty() ? "" : ", ") + "its closing name";
        continue;
      }
      static const std::set<std::string> dml = {"INSERT", "UPDATE", "DELETE", "MERGE", "REPLACE"};
      if (target->Batches() && dml.contains(u.kind) && o.text.find(';') == std::string::npos) {
        pending.emplace_back(&s, &o);
        if (pending.size() >= 500) flush();
        continue;
      }
      flush();
      o.rejected = target->Exec(o.text);
      if (!o.rejected.empty()) {
        ++s.rejected;
        continue;
      }
      for (const NamedConstraint& c : constraintsOf(o.text)) {
        EXPECT_TRUE(target->HasConstraint(c.table, c.name, c.primary))
            << unitLabel(s, o) << ": constraint " << c.name << " of " << c.table
            << " is not in the catalogue";
      }
    }
    if (target) flush();
  }
  if (target) target->Finish();

  const char* on = target ? target->Name() : nullptr;
  for (const ScriptRun& s : runs) {
    expectFile(stem(s.script) + "." + r.name + ".txt", scriptFile(r, s, on));
    summary(s.script + " " + r.name + (on ? std::string(" on ") + on : std::string()) + ": " +
            countsOf(s, on != nullptr));
  }
  if (!target) return;

  // The tables against the source's.
  std::ostringstream out;
  std::vector<std::string> have = target->Tables();
  auto actual = [&](const std::string& name) -> std::optional<std::string> {
    for (const std::string& t : have) {
      if (lower(t) == lower(name)) return t;
    }
    return std::nullopt;
  };
  int tables = 0, full = 0, queries = 0, agreeing = 0;
  std::ostringstream lines;
  if (r.check == Check::OracleRows) {
    std::string error;
    std::vector<TableValues> values = oracleValues(g.name, &error);
    ASSERT_EQ(error, "");
    for (const TableValues& v : values) {
      ++tables;
      std::optional<std::string> t = actual(v.table);
      queries += static_cast<int>(v.queries.size());
      if (!t) {
        lines << "table " << v.table << ": missing (Oracle's rows " << v.rows << ")\n";
        continue;
      }
      Ran count = target->Query("SELECT COUNT(*) FROM " + target->Quote(*t));
      ASSERT_EQ(count.error, "") << v.table;
      int n = std::stoi(count.rows.at(0));
      if (n == v.rows) ++full;
      lines << "table " << v.table << ": rows " << n << " of " << v.rows << "\n";
      for (size_t q = 0; q < v.queries.size(); ++q) {
        Ran got = target->Query(v.queries[q].first);
        Rows want = v.queries[q].second;
        std::sort(want.begin(), want.end());
        if (got.error.empty() && sameRows(normSorted(got.rows), want)) {
          ++agreeing;
          continue;
        }
        lines << "query " << v.table << " " << q + 1 << " differs: "
              << (got.error.empty()
                      ? oneLine(std::accumulate(got.rows.begin(), got.rows.end(), std::string(),
                                                [](std::string a, const std::string& b) {
                                                  return a.empty() ? b : a + "; " + b;
                                                }))
                      : oneLine(got.error))
              << "\n";
      }
    }
  } else {
    for (const auto& [name, want] : source->tables) {
      ++tables;
      std::optional<std::string> t = actual(name);
      if (!t) {
        lines << "table " << name << ": missing (the source's rows " << want.rows << ")\n";
        continue;
      }
      Ran count = target->Query("SELECT COUNT(*) FROM " + target->Quote(*t));
      ASSERT_EQ(count.error, "") << name;
      int n = std::stoi(count.rows.at(0));
      if (n == want.rows) ++full;
      lines << "table " << name << ": rows " << n << " of " << want.rows;
      if (r.check == Check::SourceRows) {
        ++queries;
        Ran got = target->Query("SELECT * FROM " + target->Quote(*t));
        Rows sorted = normSorted(got.rows);
        if (got.error.empty() && sorted == want.sorted) {
          ++agreeing;
          lines << ", every row the source's";
        } else if (got.error.empty()) {
          size_t i = 0;
          while (i < sorted.size() && i < want.sorted.size() && sorted[i] == want.sorted[i]) ++i;
          lines << ", rows differ from sorted row " << i + 1;
        } else {
          lines << ", rows not read: " << oneLine(got.error);
        }
      }
      lines << "\n";
    }
    for (const std::string& e : source->rejected) lines << e << "\n";
  }
  std::vector<std::string> keys = target->Keys();
  for (const std::string& k : keys) lines << "key " << oneLine(k) << "\n";

  std::string host;
  for (const std::string& h : hostDid) host += (host.empty() ? " (the host " : ", ") + h;
  if (!host.empty()) host += ")";
  std::ostringstream head;
  head << "tables " << tables << ", with "
       << (r.check == Check::OracleRows ? "Oracle's" : "the source's") << " row count " << full;
  if (queries > 0) head << ", queries agreeing " << agreeing << " of " << queries;
  head << ", keys and constraints " << keys.size() << host;
  out << "# " << g.name << " after ";
  for (size_t i = 0; i < g.scripts.size(); ++i) out << (i ? ", " : "") << fileName(g.scripts[i]);
  out << "\n# translated for " << r.name << " on " << target->Name()
      << ": each table of the source with its rows against\n# "
      << (r.check == Check::OracleRows
              ? "Oracle's (tests/samples/oracle_values.txt)"
              : "those the source scripts leave on MariaDB when run as written")
      << ", and the keys and constraints\n# read back from the catalogue. Written by "
      << "tests/c_interface_samples_db_test.cc.\n"
      << "summary: " << head.str() << "\n"
      << lines.str();
  expectFile("tables-" + std::string(g.name) + "." + r.name + ".txt", out.str());
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                  started)
                .count();
  summary(std::string(g.name) + " " + r.name + " on " + target->Name() + ": " + head.str() + " [" +
          std::to_string(ms) + " ms]");
}

INSTANTIATE_TEST_SUITE_P(Samples, SampleTest, ::testing::ValuesIn(params()),
                         [](const ::testing::TestParamInfo<Param>& p) { return p.param.name; });

}  // namespace
