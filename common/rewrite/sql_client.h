// The SQL clients the metadata loader reads target catalogues with: libpq for
// PostgreSQL-protocol servers (also openGauss), MariaDB Connector/C for
// MySQL-protocol servers, and unixODBC for DM through its ODBC driver.
//
// Connection values are always passed as structured parameters (libpq
// keyword arrays, separate MariaDB arguments, brace-quoted ODBC values),
// never spliced into a connection string, and a query's values are bound
// parameters. A host that is an absolute path names a unix socket (libpq: the
// socket directory; MariaDB: the socket file). Every connect and every wait
// for the server has a fixed time limit.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/errors/error.h"

namespace quorin::common::rewrite {

// What one connection needs; driver is "postgres", "opengauss", "mysql" or "dm".
struct ConnectParams {
  std::string driver;
  std::string host;
  std::string port;
  std::string user;
  std::string password;
  std::string dbname;
};

// A result cursor. Next answers false at the end and on a failure, which Err
// then reports.
class Rows {
 public:
  virtual ~Rows() = default;
  virtual bool Next() = 0;
  // Column i (0-based) of the current row; nullopt for NULL.
  virtual Result<std::optional<std::string>> Value(int i) = 0;
  virtual Status Err() = 0;
};

class Connection {
 public:
  virtual ~Connection() = default;
  // Connects (at the first call) and checks the connection.
  virtual Status Ping() = 0;
  // Runs sql with its placeholders ($1 for libpq, ? otherwise) bound to params.
  virtual Result<std::unique_ptr<Rows>> Query(std::string_view sql,
                                              std::span<const std::string> params) = 0;
};

// Column readers of the current row: a text (NULL is a failure), a text or
// NULL, and a signed integer (NULL or non-numeric text is a failure).
Result<std::string> ScanText(Rows& rows, int i);
Result<std::optional<std::string>> ScanNullText(Rows& rows, int i);
Result<int64_t> ScanInt64(Rows& rows, int i);

// Checks the parameters for the driver; connecting waits for Ping.
Result<std::unique_ptr<Connection>> Open(const ConnectParams& params);
// Open without the test hook.
Result<std::unique_ptr<Connection>> OpenReal(const ConnectParams& params);

// The name under which the DM ODBC driver is registered.
inline constexpr std::string_view kDmOdbcDriver = "DM8 ODBC DRIVER";

// An ODBC connection through the named driver with the given keyword/value
// pairs, each value brace-quoted.
Result<std::unique_ptr<Connection>> OpenOdbc(std::string driver,
                                             std::vector<std::pair<std::string, std::string>> kv);
// The connection string OpenOdbc uses: "DRIVER={d};K1=v1;K2={v 2};...": a
// value of letters, digits and "._-/" as it is, any other in braces with "}"
// doubled.
std::string OdbcConnectionString(std::string_view driver,
                                 const std::vector<std::pair<std::string, std::string>>& kv);

struct ClientTimeouts {
  std::chrono::milliseconds connect{std::chrono::seconds(10)};
  std::chrono::milliseconds query{std::chrono::seconds(60)};  // each wait for the server
};
ClientTimeouts Timeouts();

// Test hooks: shorter limits, and a replacement of Open (which may wrap
// OpenReal to inject failures). Empty values restore the defaults.
void SetTimeoutsForTest(std::optional<ClientTimeouts> t);
void SetOpenHookForTest(std::function<Result<std::unique_ptr<Connection>>(const ConnectParams&)> f);

}  // namespace quorin::common::rewrite
