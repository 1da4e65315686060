// The database clients of the db tests: the PostgreSQL and MariaDB servers
// that tests/db/run.sh starts (named in the QUORIN_TEST_* variables) and
// SQLite, each statement's rows read as text, values separated by " | ",
// NULL for a null (the MariaDB client in mariadb_rows.h).
#pragma once

#include <libpq-fe.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "mariadb_rows.h"
#include "pg_server.h"

namespace dbclient {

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
