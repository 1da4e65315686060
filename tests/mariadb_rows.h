// The MariaDB client of the end-to-end tests: a connection to the server of
// tests/db/run.sh, and the rows of a statement as the tests compare them.
#pragma once

#include <mysql.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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

// What myRows answers for a statement that returns no rows.
inline constexpr std::string_view kNoResultSet = "no result set";

// The rows of the query sql.
inline Ran myRows(MYSQL* my, const std::string& sql) {
  if (mysql_query(my, sql.c_str()) != 0) return {{}, mysql_error(my)};
  std::unique_ptr<MYSQL_RES, decltype(&mysql_free_result)> res(mysql_store_result(my),
                                                               &mysql_free_result);
  if (!res) return {{}, std::string(kNoResultSet)};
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

}  // namespace dbclient

// Each row as "a | b" (NULL for a null) in the server's order, or the
// statement's error as the only row; no rows for a statement that returns none.
inline std::vector<std::string> MariaDbRows(MYSQL* my, const std::string& sql) {
  dbclient::Ran r = dbclient::myRows(my, sql);
  if (r.error == dbclient::kNoResultSet) return {};
  if (!r.error.empty()) return {"error: " + r.error};
  return r.rows;
}
