// The database clients of the db tests: the PostgreSQL and MariaDB servers
// that tests/db/run.sh starts (named in the QUORIN_TEST_* variables) and
// SQLite, each statement's rows read as text, values separated by " | ",
// NULL for a null.
#pragma once

#include <libpq-fe.h>
#include <mysql.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "pg_server.h"

namespace dbclient {

using Rows = std::vector<std::string>;

// A statement's rows, or the database's error.
struct Ran {
  Rows rows;
  std::string error;
};

inline std::string envOf(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

// ---- PostgreSQL (libpq) --------------------------------------------------------------------

// A statement (or several) that must succeed; its error message otherwise.
inline std::string pgExec(PGconn* c, const std::string& sql) {
  pgserver::Res r(PQexec(c, sql.c_str()), &PQclear);
  ExecStatusType s = PQresultStatus(r.get());
  if (s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK) return "";
  return PQresultErrorMessage(r.get());
}

inline Ran pgRows(PGconn* c, const std::string& sql) {
  pgserver::Res r(PQexec(c, sql.c_str()), &PQclear);
  if (PQresultStatus(r.get()) != PGRES_TUPLES_OK) return {{}, PQresultErrorMessage(r.get())};
  Ran out;
  for (int i = 0; i < PQntuples(r.get()); ++i) {
    std::string row;
    for (int j = 0; j < PQnfields(r.get()); ++j) {
      if (j > 0) row.append(" | ");
      row.append(PQgetisnull(r.get(), i, j) ? "NULL" : PQgetvalue(r.get(), i, j));
    }
    out.rows.push_back(row);
  }
  return out;
}

// ---- MariaDB (libmariadb) ------------------------------------------------------------------

using MyConn = std::unique_ptr<MYSQL, decltype(&mysql_close)>;

// A connection to the MariaDB server as the test user, with no database
// chosen; *skip when no server was started. flags are mysql_real_connect's
// (CLIENT_MULTI_STATEMENTS to send several statements at once).
inline MyConn myConnect(std::string* error, bool* skip, unsigned long flags = 0) {
  const std::string socket = envOf("QUORIN_TEST_MY_SOCKET");
  if (socket.empty()) {
    *skip = true;
    *error = "no MariaDB server (run tests/db/run.sh to start it)";
    return MyConn(nullptr, &mysql_close);
  }
  MyConn c(mysql_init(nullptr), &mysql_close);
  const std::string user = envOf("QUORIN_TEST_MY_USER");
  const std::string password = envOf("QUORIN_TEST_DB_PASSWORD");
  if (!mysql_real_connect(c.get(), nullptr, user.c_str(), password.c_str(), nullptr, 0,
                          socket.c_str(), flags)) {
    *error = mysql_error(c.get());
    return MyConn(nullptr, &mysql_close);
  }
  return c;
}

// Runs sql (every statement of it, with CLIENT_MULTI_STATEMENTS) and drops
// the results; the first error, or "".
inline std::string myExec(MYSQL* my, const std::string& sql) {
  if (mysql_query(my, sql.c_str()) != 0) return mysql_error(my);
  while (true) {
    mysql_free_result(mysql_store_result(my));
    int next = mysql_next_result(my);
    if (next > 0) return mysql_error(my);
    if (next < 0) return "";
  }
}

// The rows of the query sql.
inline Ran myRows(MYSQL* my, const std::string& sql) {
  if (mysql_query(my, sql.c_str()) != 0) return {{}, mysql_error(my)};
  std::unique_ptr<MYSQL_RES, decltype(&mysql_free_result)> res(mysql_store_result(my),
                                                               &mysql_free_result);
  if (!res) return {{}, "no result set"};
  Ran out;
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

// ---- SQLite --------------------------------------------------------------------------------

// A floating-point value as Oracle writes the number: 15 significant digits,
// no trailing zeros and no zero before the point (3.0 is 3, 0.5 is .5).
inline std::string oracleNumberText(double d) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.15g", d);
  std::string out = buf;
  if (out.rfind("0.", 0) == 0) out.erase(0, 1);
  if (out.rfind("-0.", 0) == 0) out.erase(1, 1);
  return out;
}

// The sequence table of support/mysql.sql, in an attached database: SQLite
// has no stored functions, so only the table is there.
inline constexpr const char* kSqliteSupport =
    "ATTACH DATABASE ':memory:' AS quorin;"
    "CREATE TABLE quorin.QUORIN_SEQUENCE (SEQ_SCHEMA TEXT COLLATE NOCASE NOT NULL,"
    " SEQ_CODE TEXT COLLATE NOCASE NOT NULL, CURRENT_VAL INTEGER NOT NULL,"
    " INCREMENT_VAL INTEGER NOT NULL, PRIMARY KEY (SEQ_SCHEMA, SEQ_CODE));";

using SqliteDb = std::unique_ptr<sqlite3, decltype(&sqlite3_close)>;

// A new in-memory database.
inline SqliteDb sqliteOpen() {
  sqlite3* raw = nullptr;
  if (sqlite3_open(":memory:", &raw) != SQLITE_OK) {
    sqlite3_close(raw);
    raw = nullptr;
  }
  return SqliteDb(raw, &sqlite3_close);
}

// Runs every statement of sql; the first error, or "".
inline std::string sqliteExec(sqlite3* db, const std::string& sql) {
  char* err = nullptr;
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err) == SQLITE_OK) return "";
  std::string out = err ? err : "?";
  sqlite3_free(err);
  return out;
}

// The rows of the query sql; floating-point values as Oracle writes them.
inline Ran sqliteRows(sqlite3* db, const std::string& sql) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
    return {{}, sqlite3_errmsg(db)};
  }
  Ran out;
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    std::string row;
    for (int i = 0; i < sqlite3_column_count(st); ++i) {
      if (i > 0) row += " | ";
      if (sqlite3_column_type(st, i) == SQLITE_FLOAT) {
        row += oracleNumberText(sqlite3_column_double(st, i));
        continue;
      }
      const unsigned char* v = sqlite3_column_text(st, i);
      row += v ? reinterpret_cast<const char*>(v) : "NULL";
    }
    out.rows.push_back(row);
  }
  if (rc != SQLITE_DONE) out.error = sqlite3_errmsg(db);
  sqlite3_finalize(st);
  return out;
}

}  // namespace dbclient
