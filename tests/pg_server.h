// The PostgreSQL server of the db tests (tests/db/run.sh starts it and names
// it in the QUORIN_TEST_PG_* variables).
#pragma once

#include <libpq-fe.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace pgserver {

inline std::string env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

using Conn = std::unique_ptr<PGconn, decltype(&PQfinish)>;
using Res = std::unique_ptr<PGresult, decltype(&PQclear)>;

// A connection to the test database with fixed time zone and date style, or
// none when no server was started.
inline Conn connectServer() {
  const std::string host = env("QUORIN_TEST_PG_HOST");
  if (host.empty()) return Conn(nullptr, &PQfinish);
  const std::string port = env("QUORIN_TEST_PG_PORT");
  const std::string user = env("QUORIN_TEST_PG_USER");
  const std::string db = env("QUORIN_TEST_PG_DB");
  const std::string password = env("QUORIN_TEST_DB_PASSWORD");
  const char* keys[] = {"host", "port", "user", "dbname", "password", "options", nullptr};
  const char* values[] = {
      host.c_str(),     port.c_str(),
      user.c_str(),     db.c_str(),
      password.c_str(), "-c TimeZone=UTC -c DateStyle=ISO -c client_min_messages=warning",
      nullptr};
  return Conn(PQconnectdbParams(keys, values, 0), &PQfinish);
}

}  // namespace pgserver
