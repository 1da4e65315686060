/*
 * Runs parameterised queries through libpq, MariaDB Connector/C or unixODBC behind one Connection
 * and Rows interface. Open asks the test hook first and otherwise lets OpenReal choose a class by
 * driver name; no network traffic happens until the first Ping or Query, and Query calls Ping
 * itself. Rows are read with Next, then Value, and after Next answers false Err tells a failure
 * from the normal end. Values travel as optional text, where an empty optional is SQL NULL, and
 * the Scan functions convert them. Time limits come from Timeouts() when a connection, statement
 * or wait is set up.
 */
#include "common/rewrite/sql_client.h"

#include <libpq-fe.h>
#include <mysql.h>
#include <poll.h>
#include <sql.h>
#include <sqlext.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <mutex>

#include "common/convert/result.h"
#include "common/errors/errors.h"

namespace quorin::common::rewrite {

namespace errs = common::errors;
using Clock = std::chrono::steady_clock;

namespace {

// A negative value means no override, so Timeouts() keeps the default. The two are stored
// separately, and a reader running alongside a change may see one new and one old limit.
std::atomic<int64_t> connectMs{-1};
std::atomic<int64_t> queryMs{-1};

// Guards openHook, which is copied under the lock and called outside it.
std::mutex hookMu;
std::function<Result<std::unique_ptr<Connection>>(const ConnectParams&)> openHook;

bool isSocketPath(std::string_view host) { return !host.empty() && host.front() == '/'; }

// Milliseconds left until deadline (0 when passed).
int remainingMs(Clock::time_point deadline) {
  // The cast cuts fractions, so 0.4 ms left counts as 0 and poll then returns at once. The upper
  // clamp keeps a very long limit within poll's int argument.
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  return left.count() <= 0 ? 0 : static_cast<int>(std::min<int64_t>(left.count(), INT32_MAX));
}

// Waits for events on fd until deadline; false on timeout.
Status waitFd(int fd, short events, Clock::time_point deadline, std::string_view what) {
  for (;;) {
    pollfd p{fd, events, 0};
    // The time left is worked out anew on each pass, so interrupting signals do not extend the
    // wait. With the deadline already passed, poll still looks once, and a ready descriptor
    // succeeds. Error and hang-up events also count as ready; the client library call that follows
    // has to report them.
    int n = ::poll(&p, 1, remainingMs(deadline));
    if (n > 0) return {};
    if (n == 0) return errs::New(std::string("timeout ") + std::string(what));
    if (errno != EINTR) return errs::New(std::string("poll: ") + std::strerror(errno));
  }
}

// libpq ends its messages with a newline, which would otherwise sit in the middle of a longer
// error text.
std::string trimNewline(std::string s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.pop_back();
  return s;
}

// ---- libpq ----------------------------------------------------------------------------

class PgRows final : public Rows {
 public:
  // Takes ownership of first, which may be null; Next then fetches the first result itself. The
  // connection is only borrowed and must stay open as long as Next is called.
  PgRows(PGconn* c, PGresult* first) : conn_(c), pending_(first) {}
  ~PgRows() override {
    if (cur_ != nullptr) PQclear(cur_);
    if (pending_ != nullptr) PQclear(pending_);
    // Results the caller did not read are discarded with the connection.
  }

  // Frees the previous row before moving on. Value hands out copies, so strings taken from earlier
  // rows stay valid.
  bool Next() override {
    if (cur_ != nullptr) {
      PQclear(cur_);
      cur_ = nullptr;
    }
    if (done_) return false;
    PGresult* r = pending_;
    // Ownership moves to r here; leaving pending_ set would make the destructor clear the same
    // result twice.
    pending_ = nullptr;
    if (r == nullptr) {
      auto got = waitResult();
      if (!got) {
        err_ = got.error();
        done_ = true;
        return false;
      }
      r = *got;
    }
    if (r == nullptr) {
      done_ = true;
      return false;
    }
    // In single-row mode every row arrives as its own PGRES_SINGLE_TUPLE result, and an empty
    // PGRES_TUPLES_OK closes the set. An error can still come after some rows were delivered, so
    // callers must check Err once Next answers false.
    switch (PQresultStatus(r)) {
      case PGRES_SINGLE_TUPLE:
        cur_ = r;
        return true;
      case PGRES_TUPLES_OK:
        PQclear(r);
        return Next();  // the final result; the next one is null
      default:
        err_ = errs::New(trimNewline(PQresultErrorMessage(r)));
        PQclear(r);
        done_ = true;
        return false;
    }
  }

  Result<std::optional<std::string>> Value(int i) override {
    // cur_ is null before the first Next and after the last, so a Value call there gets the index
    // error too.
    if (cur_ == nullptr || i < 0 || i >= PQnfields(cur_))
      return Unexpected(errs::Errorf("column index %d out of range", i));
    // PQgetvalue gives an empty string for NULL, so only this check keeps NULL and empty text
    // apart. The row number is 0 because each result holds one row.
    if (PQgetisnull(cur_, 0, i)) return std::optional<std::string>();
    return std::optional<std::string>(
        std::string(PQgetvalue(cur_, 0, i), static_cast<size_t>(PQgetlength(cur_, 0, i))));
  }

  Status Err() override { return err_; }

  // The next result of the running query, waiting at most the query limit.
  Result<PGresult*> waitResult() {
    // The limit starts again on each call: it bounds the wait for one result, not the time for the
    // whole set.
    const auto deadline = Clock::now() + Timeouts().query;
    // PQgetResult blocks without a limit while the connection is busy, so input is consumed under
    // the deadline until it can answer at once. Results already buffered skip the wait.
    while (PQisBusy(conn_)) {
      QUORIN_PASS(waitFd(PQsocket(conn_), POLLIN, deadline, "waiting for the server"));
      if (PQconsumeInput(conn_) == 0)
        return Unexpected(errs::New(trimNewline(PQerrorMessage(conn_))));
    }
    return PQgetResult(conn_);
  }

 private:
  PGconn* conn_;
  PGresult* pending_ = nullptr;
  PGresult* cur_ = nullptr;
  bool done_ = false;
  Status err_;
};

class PgConnection final : public Connection {
 public:
  explicit PgConnection(ConnectParams p) : p_(std::move(p)) {}
  ~PgConnection() override {
    if (conn_ != nullptr) PQfinish(conn_);
  }

  Status Ping() override {
    // The first call connects; later ones read the status libpq holds locally, without a round
    // trip. A failed or timed-out attempt leaves conn_ set, so the next call fails below instead
    // of connecting again.
    if (conn_ == nullptr) return connect();
    if (PQstatus(conn_) != CONNECTION_OK) return errs::New(trimNewline(PQerrorMessage(conn_)));
    return {};
  }

  Result<std::unique_ptr<Rows>> Query(std::string_view sql,
                                      std::span<const std::string> params) override {
    QUORIN_PASS(Ping());
    if (busy_) return Unexpected(errs::New("a query is still running on this connection"));
    std::string text(sql);
    std::vector<const char*> values;
    for (const std::string& v : params) {
      // libpq reads each value up to its first NUL byte.
      if (v.find('\0') != std::string::npos)
        return Unexpected(errs::New("a query parameter holds a NUL byte"));
      values.push_back(v.c_str());
    }
    // The null arrays let the server infer the parameter types and mark each value as text; the
    // final 0 asks for text results. The text copy above supplies the terminating NUL that a
    // string_view need not have.
    if (PQsendQueryParams(conn_, text.c_str(), static_cast<int>(values.size()), nullptr,
                          values.data(), nullptr, nullptr, 0) == 0)
      return Unexpected(errs::New(trimNewline(PQerrorMessage(conn_))));
    busy_ = true;
    const auto deadline = Clock::now() + Timeouts().query;
    for (;;) {
      // The connection is non-blocking, so a long query may be sent in parts: 1 means data is
      // left, 0 means all is sent, and a negative value is a failure.
      int f = PQflush(conn_);
      if (f == 0) break;
      if (f < 0) return Unexpected(errs::New(trimNewline(PQerrorMessage(conn_))));
      QUORIN_PASS(waitFd(PQsocket(conn_), POLLOUT, deadline, "sending the query"));
    }
    // Must come after the send and before the first PQgetResult. Rows are then handed over one at
    // a time instead of the whole set being collected in memory.
    PQsetSingleRowMode(conn_);
    // This object serves only to call waitResult and owns no result. Fetching the first result
    // here makes a server error, such as a syntax error, come out of Query rather than out of the
    // first Next.
    auto rows = std::make_unique<PgRows>(conn_, nullptr);
    QUORIN_TRY(auto* r, rows->waitResult());
    if (r != nullptr) {
      ExecStatusType s = PQresultStatus(r);
      if (s != PGRES_SINGLE_TUPLE && s != PGRES_TUPLES_OK) {
        // The message belongs to r, so it is copied into the error before PQclear.
        Error e = errs::New(trimNewline(PQresultErrorMessage(r)));
        PQclear(r);
        return Unexpected(e);
      }
    }
    return std::unique_ptr<Rows>(std::make_unique<PgRows>(conn_, r));
  }

 private:
  Status connect() {
    const bool socket = isSocketPath(p_.host);
    const char* keys[] = {"host", "port", "user", "password", "dbname", "client_encoding", nullptr};
    const char* values[] = {
        p_.host.c_str(),   p_.port.c_str(), p_.user.c_str(), p_.password.c_str(),
        p_.dbname.c_str(), "UTF8",          nullptr};
    (void)socket;  // libpq itself reads an absolute host as the socket directory
    // expand_dbname 0: a dbname that looks like a connection string stays a name.
    conn_ = PQconnectStartParams(keys, values, 0);
    if (conn_ == nullptr) return errs::New("out of memory");
    if (PQstatus(conn_) == CONNECTION_BAD) return errs::New(trimNewline(PQerrorMessage(conn_)));
    const auto deadline = Clock::now() + Timeouts().connect;
    // libpq asks callers to act as if the last poll had answered WRITING, so the first wait is for
    // the socket to become writable.
    PostgresPollingStatusType st = PGRES_POLLING_WRITING;
    for (;;) {
      if (st == PGRES_POLLING_OK) break;
      if (st == PGRES_POLLING_FAILED) return errs::New(trimNewline(PQerrorMessage(conn_)));
      short ev = st == PGRES_POLLING_READING ? POLLIN : POLLOUT;
      // The socket is read again on each pass because libpq may replace it during the attempt, for
      // example when it moves on to another address.
      if (Status w = waitFd(PQsocket(conn_), ev, deadline, "connecting to the server"); !w.ok())
        return w;
      st = PQconnectPoll(conn_);
    }
    // Without non-blocking mode a large send could block inside libpq, out of reach of the
    // deadline in Query.
    if (PQsetnonblocking(conn_, 1) != 0) return errs::New(trimNewline(PQerrorMessage(conn_)));
    return {};
  }

  ConnectParams p_;
  PGconn* conn_ = nullptr;
  bool busy_ = false;
};

// ---- MariaDB Connector/C ---------------------------------------------------------------

std::once_flag mysqlInit;

// Rounds up to whole seconds and gives at least 1: 1500 ms becomes 2499 / 1000 = 2, and 0 ms
// becomes 1. A zero would mean no limit to the ODBC timeouts.
unsigned int seconds(std::chrono::milliseconds ms) {
  auto s = (ms.count() + 999) / 1000;
  return static_cast<unsigned int>(s < 1 ? 1 : s);
}

// Rows whose current row is copied out of the client's buffers.
class CopiedRows : public Rows {
 public:
  Result<std::optional<std::string>> Value(int i) override {
    if (i < 0 || static_cast<size_t>(i) >= row_.size())
      return Unexpected(errs::Errorf("column index %d out of range", i));
    return row_[static_cast<size_t>(i)];
  }

  Status Err() override { return err_; }

 protected:
  // Ends the rows: Next answers false from now on.
  bool end() {
    done_ = true;
    return false;
  }
  // Ends the rows with err as their failure.
  bool fail(std::string_view err) {
    err_ = errs::New(std::string(err));
    return end();
  }

  std::vector<std::optional<std::string>> row_;
  bool done_ = false;
  Status err_;
};

class MyRows final : public CopiedRows {
 public:
  // Takes ownership of st. The binds point into bufs_, lens_ and nulls_, so none of these may be
  // resized or moved once the constructor has run. The 256 bytes are a first size; Next fetches
  // longer values separately.
  MyRows(MYSQL_STMT* st, unsigned n) : st_(st), n_(n), bind_(n), bufs_(n), lens_(n), nulls_(n) {
    for (unsigned i = 0; i < n_; ++i) {
      bufs_[i].resize(256);
      std::memset(&bind_[i], 0, sizeof(MYSQL_BIND));
      bind_[i].buffer_type = MYSQL_TYPE_STRING;
      bind_[i].buffer = bufs_[i].data();
      bind_[i].buffer_length = bufs_[i].size();
      bind_[i].length = &lens_[i];
      bind_[i].is_null = &nulls_[i];
    }
  }
  ~MyRows() override { mysql_stmt_close(st_); }

  // Kept apart from the constructor so that it can report failure. It must succeed before the
  // first Next.
  Status Bind() {
    if (mysql_stmt_bind_result(st_, bind_.data()) != 0) return errs::New(mysql_stmt_error(st_));
    return {};
  }

  bool Next() override {
    if (done_) return false;
    // Besides 0, 1 and MYSQL_NO_DATA the call can answer MYSQL_DATA_TRUNCATED, which falls through
    // on purpose: the length test below finds the columns that did not fit.
    int rc = mysql_stmt_fetch(st_);
    if (rc == MYSQL_NO_DATA) {
      return end();
    }
    if (rc == 1) {
      return fail(mysql_stmt_error(st_));
    }
    row_.assign(n_, std::nullopt);
    for (unsigned i = 0; i < n_; ++i) {
      if (nulls_[i]) continue;
      if (lens_[i] <= bufs_[i].size()) {
        row_[i] = std::string(bufs_[i].data(), lens_[i]);
        continue;
      }
      // lens_ holds the full length even when the buffer was too small. A 300-byte value exceeds
      // the 256 bytes, so a 300-byte string is filled from offset 0. This has to happen before the
      // next fetch, which replaces the current row.
      std::string big(lens_[i], '\0');
      MYSQL_BIND b;
      std::memset(&b, 0, sizeof b);
      unsigned long len = 0;
      b.buffer_type = MYSQL_TYPE_STRING;
      b.buffer = big.data();
      b.buffer_length = big.size();
      b.length = &len;
      if (mysql_stmt_fetch_column(st_, &b, i, 0) != 0) {
        return fail(mysql_stmt_error(st_));
      }
      big.resize(std::min<size_t>(len, big.size()));
      row_[i] = std::move(big);
    }
    return true;
  }

 private:
  MYSQL_STMT* st_;
  unsigned n_;
  std::vector<MYSQL_BIND> bind_;
  std::vector<std::string> bufs_;
  std::vector<unsigned long> lens_;
  std::vector<my_bool> nulls_;
};

class MyConnection final : public Connection {
 public:
  MyConnection(ConnectParams p, unsigned port) : p_(std::move(p)), port_(port) {}
  ~MyConnection() override {
    if (m_ != nullptr) mysql_close(m_);
  }

  Status Ping() override {
    if (m_ == nullptr) return connect();
    // This makes a round trip to the server, unlike the ping of PgConnection.
    if (mysql_ping(m_) != 0) return errs::New(mysql_error(m_));
    return {};
  }

  Result<std::unique_ptr<Rows>> Query(std::string_view sql,
                                      std::span<const std::string> params) override {
    QUORIN_PASS(Ping());
    MYSQL_STMT* st = mysql_stmt_init(m_);
    if (st == nullptr) return Unexpected(errs::New(mysql_error(m_)));
    // Closes the statement on the paths before MyRows owns it. The message is copied first because
    // it goes away with the statement.
    auto fail = [&]() {
      Error e = errs::New(mysql_stmt_error(st));
      mysql_stmt_close(st);
      return Unexpected(e);
    };
    if (mysql_stmt_prepare(st, sql.data(), sql.size()) != 0) return fail();
    std::vector<MYSQL_BIND> pb(params.size());
    std::vector<unsigned long> plen(params.size());
    // The binds keep pointers to the parameter bytes and to plen, which are read at execute; both
    // must stay in place until then. The const_cast is for the C interface only, as input buffers
    // are just read.
    for (size_t i = 0; i < params.size(); ++i) {
      std::memset(&pb[i], 0, sizeof(MYSQL_BIND));
      plen[i] = params[i].size();
      pb[i].buffer_type = MYSQL_TYPE_STRING;
      pb[i].buffer = const_cast<char*>(params[i].data());
      pb[i].buffer_length = params[i].size();
      pb[i].length = &plen[i];
    }
    if (!pb.empty() && mysql_stmt_bind_param(st, pb.data()) != 0) return fail();
    if (mysql_stmt_execute(st) != 0) return fail();
    unsigned n = mysql_stmt_field_count(st);
    // From here on MyRows closes st, also when Bind fails. The result is not stored on the client,
    // so rows are read from the server as Next asks for them.
    auto rows = std::make_unique<MyRows>(st, n);
    QUORIN_PASS(rows->Bind());
    return std::unique_ptr<Rows>(std::move(rows));
  }

 private:
  Status connect() {
    // The library's start-up is not thread-safe, and connections may be opened from several
    // threads, so it runs once before the first mysql_init.
    std::call_once(mysqlInit, [] { mysql_library_init(0, nullptr, nullptr); });
    m_ = mysql_init(nullptr);
    if (m_ == nullptr) return errs::New("out of memory");
    unsigned int ct = seconds(Timeouts().connect);
    unsigned int qt = seconds(Timeouts().query);
    unsigned int noInfile = 0;
    // Options take effect only when set before mysql_real_connect. The read and write limits apply
    // to single network operations, not to a query as a whole.
    mysql_options(m_, MYSQL_OPT_CONNECT_TIMEOUT, &ct);
    mysql_options(m_, MYSQL_OPT_READ_TIMEOUT, &qt);
    mysql_options(m_, MYSQL_OPT_WRITE_TIMEOUT, &qt);
    mysql_options(m_, MYSQL_OPT_LOCAL_INFILE, &noInfile);
    mysql_options(m_, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    const bool socket = isSocketPath(p_.host);
    // The client uses a Unix socket when the host is localhost and a socket is named. The path is
    // the socket file itself here, whereas libpq takes a directory. An empty host is passed as
    // null and port 0 selects the default port.
    const char* host = socket ? "localhost" : (p_.host.empty() ? nullptr : p_.host.c_str());
    const char* sock = socket ? p_.host.c_str() : nullptr;
    if (mysql_real_connect(m_, host, p_.user.c_str(), p_.password.c_str(),
                           p_.dbname.empty() ? nullptr : p_.dbname.c_str(), port_, sock,
                           0) == nullptr)
      return errs::New(mysql_error(m_));
    return {};
  }

  ConnectParams p_;
  unsigned port_;
  MYSQL* m_ = nullptr;
};

// ---- unixODBC ----------------------------------------------------------------------------

std::string odbcDiag(SQLSMALLINT type, SQLHANDLE h) {
  std::string out;
  SQLCHAR state[6];
  SQLCHAR msg[1024];
  SQLINTEGER native = 0;
  SQLSMALLINT len = 0;
  // Records count from 1, and the loop ends at the first one missing, after seven at most. They
  // are joined as "state: message; state: message". Call this before another ODBC call on the same
  // handle, which would discard its records.
  for (SQLSMALLINT i = 1; i < 8; ++i) {
    if (!SQL_SUCCEEDED(SQLGetDiagRec(type, h, i, state, &native, msg, sizeof msg, &len))) break;
    if (!out.empty()) out += "; ";
    out.append(reinterpret_cast<const char*>(state), 5).append(": ");
    out.append(reinterpret_cast<const char*>(msg));
  }
  return out.empty() ? std::string("ODBC call failed") : out;
}

class OdbcRows final : public CopiedRows {
 public:
  OdbcRows(SQLHSTMT st, SQLSMALLINT n) : st_(st), n_(n) {}
  ~OdbcRows() override { SQLFreeHandle(SQL_HANDLE_STMT, st_); }

  bool Next() override {
    if (done_) return false;
    SQLRETURN rc = SQLFetch(st_);
    if (rc == SQL_NO_DATA) {
      return end();
    }
    if (!SQL_SUCCEEDED(rc)) {
      return fail(odbcDiag(SQL_HANDLE_STMT, st_));
    }
    row_.assign(static_cast<size_t>(n_), std::nullopt);
    // No columns are bound; each value is pulled with SQLGetData, left to right, since drivers may
    // refuse to go back to an earlier column.
    for (SQLSMALLINT i = 0; i < n_; ++i) {
      std::string value;
      char buf[512];
      for (;;) {
        SQLLEN ind = 0;
        rc = SQLGetData(st_, static_cast<SQLUSMALLINT>(i + 1), SQL_C_CHAR, buf, sizeof buf, &ind);
        if (rc == SQL_NO_DATA) break;
        if (!SQL_SUCCEEDED(rc)) {
          return fail(odbcDiag(SQL_HANDLE_STMT, st_));
        }
        if (ind == SQL_NULL_DATA) break;
        // A full buffer holds 511 bytes and a NUL, and ind tells the bytes that were left before
        // this call. A 1200-byte value comes as 511 (ind 1200), 511 (ind 689) and 178 bytes; the
        // last call answers SQL_SUCCESS and the value is stored.
        size_t got = (ind == SQL_NO_TOTAL || ind >= static_cast<SQLLEN>(sizeof buf))
                         ? sizeof buf - 1
                         : static_cast<size_t>(ind);
        value.append(buf, got);
        if (rc == SQL_SUCCESS) {
          row_[static_cast<size_t>(i)] = std::move(value);
          break;
        }
      }
    }
    return true;
  }

 private:
  SQLHSTMT st_;
  SQLSMALLINT n_;
};

class OdbcConnection final : public Connection {
 public:
  OdbcConnection(std::string driver, std::vector<std::pair<std::string, std::string>> kv)
      : driver_(std::move(driver)), kv_(std::move(kv)) {}
  ~OdbcConnection() override {
    // ODBC wants this order: a connected handle cannot be freed, nor an environment that still has
    // connections. Disconnecting also drops the statements, so OdbcRows must be destroyed before
    // their connection.
    if (connected_) SQLDisconnect(dbc_);
    if (dbc_ != SQL_NULL_HDBC) SQLFreeHandle(SQL_HANDLE_DBC, dbc_);
    if (env_ != SQL_NULL_HENV) SQLFreeHandle(SQL_HANDLE_ENV, env_);
  }

  Status Ping() override {
    if (connected_) return {};
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env_)))
      return errs::New("ODBC: cannot allocate an environment");
    // The version has to be declared before a connection handle can be allocated from the
    // environment.
    SQLSetEnvAttr(env_, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, env_, &dbc_)))
      return errs::New(odbcDiag(SQL_HANDLE_ENV, env_));
    auto secs = static_cast<SQLULEN>(seconds(Timeouts().connect));
    // The login limit counts only when set before SQLDriverConnect.
    SQLSetConnectAttr(dbc_, SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(secs), 0);
    SQLSetConnectAttr(dbc_, SQL_ATTR_CONNECTION_TIMEOUT, reinterpret_cast<SQLPOINTER>(secs), 0);
    std::string cs = OdbcConnectionString(driver_, kv_);
    SQLRETURN rc = SQLDriverConnect(dbc_, nullptr, reinterpret_cast<SQLCHAR*>(cs.data()), SQL_NTS,
                                    nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
    if (!SQL_SUCCEEDED(rc))
      return errs::New("ODBC driver {" + driver_ + "}: " + odbcDiag(SQL_HANDLE_DBC, dbc_));
    connected_ = true;
    return {};
  }

  Result<std::unique_ptr<Rows>> Query(std::string_view sql,
                                      std::span<const std::string> params) override {
    QUORIN_PASS(Ping());
    SQLHSTMT st = SQL_NULL_HSTMT;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, dbc_, &st)))
      return Unexpected(errs::New(odbcDiag(SQL_HANDLE_DBC, dbc_)));
    // Reads the diagnostics before freeing the statement that holds them. It serves the paths up
    // to the point where OdbcRows takes over st.
    auto fail = [&]() {
      Error e = errs::New(odbcDiag(SQL_HANDLE_STMT, st));
      SQLFreeHandle(SQL_HANDLE_STMT, st);
      return Unexpected(e);
    };
    auto secs = static_cast<SQLULEN>(seconds(Timeouts().query));
    SQLSetStmtAttr(st, SQL_ATTR_QUERY_TIMEOUT, reinterpret_cast<SQLPOINTER>(secs), 0);
    std::string text(sql);
    if (!SQL_SUCCEEDED(SQLPrepare(st, reinterpret_cast<SQLCHAR*>(text.data()),
                                  static_cast<SQLINTEGER>(text.size()))))
      return fail();
    std::vector<SQLLEN> ind(params.size());
    for (size_t i = 0; i < params.size(); ++i) {
      // The address of ind[i] is read at SQLExecute, so the vector is sized up front and lives
      // until then. An empty parameter declares a column size of 1, because 0 can be refused as a
      // precision, while ind still carries the true length 0.
      ind[i] = static_cast<SQLLEN>(params[i].size());
      if (!SQL_SUCCEEDED(SQLBindParameter(st, static_cast<SQLUSMALLINT>(i + 1), SQL_PARAM_INPUT,
                                          SQL_C_CHAR, SQL_VARCHAR,
                                          params[i].size() == 0 ? 1 : params[i].size(), 0,
                                          const_cast<char*>(params[i].data()), ind[i], &ind[i])))
        return fail();
    }
    SQLRETURN rc = SQLExecute(st);
    // SQL_NO_DATA is the answer to an UPDATE or DELETE that matched no rows, which is not a
    // failure.
    if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA) return fail();
    SQLSMALLINT n = 0;
    if (!SQL_SUCCEEDED(SQLNumResultCols(st, &n))) return fail();
    return std::unique_ptr<Rows>(std::make_unique<OdbcRows>(st, n));
  }

 private:
  std::string driver_;
  std::vector<std::pair<std::string, std::string>> kv_;
  SQLHENV env_ = SQL_NULL_HENV;
  SQLHDBC dbc_ = SQL_NULL_HDBC;
  bool connected_ = false;
};

}  // namespace

Result<std::string> ScanText(Rows& rows, int i) {
  QUORIN_TRY(std::optional<std::string> v, rows.Value(i));
  if (!v.has_value())
    return Unexpected(errs::Errorf(
        "sql: Scan error on column index %d: converting NULL to string is unsupported", i));
  return std::move(*v);
}

Result<std::optional<std::string>> ScanNullText(Rows& rows, int i) { return rows.Value(i); }

Result<int64_t> ScanInt64(Rows& rows, int i) {
  QUORIN_TRY(std::optional<std::string> v, rows.Value(i));
  if (!v.has_value())
    return Unexpected(errs::Errorf(
        "sql: Scan error on column index %d: converting NULL to int64 is unsupported", i));
  const std::string& t = *v;
  int64_t out = 0;
  // The whole text must be one decimal number: "42" and "-7" pass, while "+42", " 42" and "4.2"
  // fail. A value beyond int64 fails as well, with the same message.
  auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
  if (t.empty() || ec != std::errc() || ptr != t.data() + t.size())
    return Unexpected(errs::Errorf(
        "sql: Scan error on column index %d: converting \"%s\" to int64: invalid syntax", i, t));
  return out;
}

ClientTimeouts Timeouts() {
  ClientTimeouts t;
  // Zero counts as an override: a stored 0 replaces the default, and only a negative value leaves
  // it alone.
  if (int64_t c = connectMs.load(std::memory_order_relaxed); c >= 0)
    t.connect = std::chrono::milliseconds(c);
  if (int64_t q = queryMs.load(std::memory_order_relaxed); q >= 0)
    t.query = std::chrono::milliseconds(q);
  return t;
}

void SetTimeoutsForTest(std::optional<ClientTimeouts> t) {
  // Passing nullopt puts back -1 and with it the defaults.
  connectMs.store(t ? t->connect.count() : -1);
  queryMs.store(t ? t->query.count() : -1);
}

void SetOpenHookForTest(
    std::function<Result<std::unique_ptr<Connection>>(const ConnectParams&)> f) {
  std::lock_guard lock(hookMu);
  // An empty function removes the hook, and Open goes back to OpenReal.
  openHook = std::move(f);
}

// Builds the text in the order of kv, the driver first: driver "My Driver" with UID app and PWD
// a}b gives DRIVER={My Driver};UID=app;PWD={a}}b}; including the final semicolon. Keys are written
// unquoted, so callers must pass plain keywords.
std::string OdbcConnectionString(std::string_view driver,
                                 const std::vector<std::pair<std::string, std::string>>& kv) {
  // Plain values go as they are (some drivers keep braces as part of a
  // number); anything else is brace-quoted, so no value can add a keyword.
  auto braced = [](std::string& out, std::string_view v) {
    // An empty value does not count as plain and is written as {}.
    bool plain = !v.empty();
    for (char c : v)
      if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '_' && c != '-' &&
          c != '/')
        plain = false;
    if (plain) {
      out.append(v);
      return;
    }
    out.push_back('{');
    for (char c : v) {
      out.push_back(c);
      if (c == '}') out.push_back('}');
    }
    out.push_back('}');
  };
  std::string out = "DRIVER=";
  braced(out, driver);
  out.push_back(';');
  for (const auto& [k, v] : kv) {
    out.append(k).push_back('=');
    braced(out, v);
    out.push_back(';');
  }
  return out;
}

Result<std::unique_ptr<Connection>> OpenOdbc(std::string driver,
                                             std::vector<std::pair<std::string, std::string>> kv) {
  // Only stores the settings; a wrong driver name or login shows up at the first Ping or Query.
  return std::unique_ptr<Connection>(
      std::make_unique<OdbcConnection>(std::move(driver), std::move(kv)));
}

Result<std::unique_ptr<Connection>> OpenReal(const ConnectParams& p) {
  if (p.driver == "postgres" || p.driver == "opengauss")
    return std::unique_ptr<Connection>(std::make_unique<PgConnection>(p));
  if (p.driver == "mysql") {
    unsigned port = 0;
    if (!p.port.empty()) {
      const char* end = p.port.data() + p.port.size();
      // The port must be a whole number up to 65535: "3306" passes, while "3306x", "-1" and
      // "70000" are refused. An empty port stays 0. The other drivers get the port as text.
      auto [ptr, ec] = std::from_chars(p.port.data(), end, port);
      if (ec != std::errc() || ptr != end || port > 65535)
        return Unexpected(errs::New("invalid port \"" + p.port + "\""));
    }
    return std::unique_ptr<Connection>(std::make_unique<MyConnection>(p, port));
  }
  if (p.driver == "dm") {
    // The dbname of the parameters is not passed on for this driver.
    return OpenOdbc(
        std::string(kDmOdbcDriver),
        {{"SERVER", p.host}, {"TCP_PORT", p.port}, {"UID", p.user}, {"PWD", p.password}});
  }
  return Unexpected(errs::New("sql: unknown driver \"" + p.driver + "\""));
}

Result<std::unique_ptr<Connection>> Open(const ConnectParams& p) {
  std::function<Result<std::unique_ptr<Connection>>(const ConnectParams&)> hook;
  {
    std::lock_guard lock(hookMu);
    // Copying the hook lets it run without the lock, so a slow hook holds up no other caller and
    // may itself call SetOpenHookForTest.
    hook = openHook;
  }
  return hook ? hook(p) : OpenReal(p);
}

}  // namespace quorin::common::rewrite
