// Converted SQL on the PostgreSQL server that tests/db/run.sh starts, with
// the support objects of support/postgresql.sql installed and the fixture of
// tests/db/postgres_fixture.sql loaded. Skipped without that server.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pg_server.h"

extern char** environ;

namespace {

using pgserver::Conn;
using pgserver::connectServer;
using pgserver::env;
using pgserver::Res;

class Server : public ::testing::Test {
 protected:
  void SetUp() override {
    conn_ = connectServer();
    if (!conn_) GTEST_SKIP() << "no database server (run tests/db/run.sh to start it)";
    ASSERT_EQ(PQstatus(conn_.get()), CONNECTION_OK) << PQerrorMessage(conn_.get());
  }

  // The one value of a query, NULL as nullopt; a failure ends the test.
  std::optional<std::string> value(const std::string& sql) {
    Res r(PQexec(conn_.get(), sql.c_str()), &PQclear);
    EXPECT_EQ(PQresultStatus(r.get()), PGRES_TUPLES_OK) << PQresultErrorMessage(r.get());
    if (PQresultStatus(r.get()) != PGRES_TUPLES_OK || PQntuples(r.get()) != 1 ||
        PQnfields(r.get()) != 1) {
      ADD_FAILURE() << "not one value";
      return std::nullopt;
    }
    if (PQgetisnull(r.get(), 0, 0)) return std::nullopt;
    return std::string(PQgetvalue(r.get(), 0, 0));
  }

  // The SQLSTATE a statement fails with, empty when it succeeds.
  std::string failure(const std::string& sql) {
    Res r(PQexec(conn_.get(), sql.c_str()), &PQclear);
    if (PQresultStatus(r.get()) == PGRES_TUPLES_OK || PQresultStatus(r.get()) == PGRES_COMMAND_OK)
      return "";
    const char* state = PQresultErrorField(r.get(), PG_DIAG_SQLSTATE);
    return state ? state : "?";
  }

  Conn conn_{nullptr, &PQfinish};
};

// Runs psql on the support script with the given psql variables; its exit code.
int installSupport(const std::vector<std::string>& vars) {
  std::vector<std::string> args = {"psql",
                                   "-X",
                                   "-q",
                                   "-v",
                                   "ON_ERROR_STOP=1",
                                   "-h",
                                   env("QUORIN_TEST_PG_HOST"),
                                   "-p",
                                   env("QUORIN_TEST_PG_PORT"),
                                   "-U",
                                   env("QUORIN_TEST_PG_USER"),
                                   "-d",
                                   env("QUORIN_TEST_PG_DB"),
                                   "-f",
                                   QUORIN_SOURCE_DIR "/support/postgresql.sql"};
  for (const std::string& v : vars) {
    args.push_back("-v");
    args.push_back(v);
  }
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> envText;
  for (char** e = environ; *e != nullptr; ++e)
    if (!std::string_view(*e).starts_with("PGPASSWORD=") &&
        !std::string_view(*e).starts_with("PGOPTIONS="))
      envText.emplace_back(*e);
  envText.push_back("PGPASSWORD=" + env("QUORIN_TEST_DB_PASSWORD"));
  envText.push_back("PGOPTIONS=-c client_min_messages=warning");
  std::vector<char*> envp;
  for (std::string& e : envText) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, "psql", &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

struct Case {
  const char* sql;
  const char* want;  // nullptr: NULL
};

// Each helper as the converter calls it, with Oracle's answers, among them
// NULLs, empty texts (NULL in Oracle) and positions and lengths out of range.
constexpr Case kHelperCases[] = {
    // emptystr2null
    {"quorin.emptystr2null('')", nullptr},
    {"quorin.emptystr2null(NULL)", nullptr},
    {"quorin.emptystr2null(5)", "5"},
    {"quorin.emptystr2null('a')", "a"},
    {"quorin.emptystr2null(' ')", " "},
    {"quorin.emptystr2null(CAST('' AS varchar))", nullptr},
    {"quorin.emptystr2null(DATE '2024-01-31')", "2024-01-31"},
    // decode_eq
    {"quorin.decode_eq(NULL, NULL)", "true"},
    {"quorin.decode_eq(5000.00, 5000)", "true"},
    {"quorin.decode_eq('a', NULL)", "false"},
    {"quorin.decode_eq(CAST('5000.0' AS varchar), 5000)", "true"},
    {"quorin.decode_eq(CAST('x' AS text), CAST('x' AS text))", "true"},
    {"quorin.decode_eq(CAST('x' AS text), CAST('X' AS text))", "false"},
    {"quorin.decode_eq('', NULL)", "true"},
    {"quorin.decode_eq(CAST('' AS text), CAST(NULL AS numeric))", "true"},
    {"quorin.decode_eq(CAST(NULL AS text), 5)", "false"},
    {"quorin.decode_eq('abc', 5)", "false"},
    {"quorin.decode_eq(' 12 ', 12)", "true"},
    {"quorin.decode_eq('1e3', 1000)", "true"},
    {"quorin.decode_eq('NaN', CAST('NaN' AS numeric))", "false"},
    {"quorin.decode_eq(5, '05')", "false"},
    {"quorin.decode_eq(5, '5')", "true"},
    {"quorin.decode_eq(5.50, '5.5')", "true"},
    {"quorin.decode_eq(0.5, '.5')", "true"},
    {"quorin.decode_eq(-0.5, '-.5')", "true"},
    {"quorin.decode_eq(5, NULL)", "false"},
    {"quorin.decode_eq(CAST(NULL AS numeric), '')", "true"},
    {"quorin.decode_eq(1, 2)", "false"},
    {"quorin.decode_eq(DATE '2024-01-31', DATE '2024-01-31')", "true"},
    // substr
    {"quorin.SUBSTR('hello', 2, 3)", "ell"},
    {"quorin.SUBSTR('hello', -3, 2)", "ll"},
    {"quorin.SUBSTR('hello', 9)", nullptr},
    {"quorin.SUBSTR(CAST('hello' AS text), CAST(2 AS numeric))", "ello"},
    {"quorin.SUBSTR('hello', 0, 2)", "he"},
    {"quorin.SUBSTR('hello', 0)", "hello"},
    {"quorin.SUBSTR('hello', -5)", "hello"},
    {"quorin.SUBSTR('hello', -6)", nullptr},
    {"quorin.SUBSTR('hello', 6)", nullptr},
    {"quorin.SUBSTR('hello', 5, 1)", "o"},
    {"quorin.SUBSTR('hello', 3, 100)", "llo"},
    {"quorin.SUBSTR('hello', 2, 0)", nullptr},
    {"quorin.SUBSTR('hello', 2, -1)", nullptr},
    {"quorin.SUBSTR('hello', 1.9, 2.9)", "he"},
    {"quorin.SUBSTR('hello', -1.5)", "o"},
    {"quorin.SUBSTR('hello', 1e30)", nullptr},
    {"quorin.SUBSTR('hello', -1e30)", nullptr},
    {"quorin.SUBSTR('hello', 1, 1e30)", "hello"},
    {"quorin.SUBSTR('', 1)", nullptr},
    {"quorin.SUBSTR(NULL, 1)", nullptr},
    {"quorin.SUBSTR('hello', NULL)", nullptr},
    {"quorin.SUBSTR('hello', 1, NULL)", nullptr},
    {"quorin.SUBSTR('héllo', 2, 1)", "é"},
    // substrb: bytes of a cut character become blanks
    {"quorin.SUBSTRB('aé', 2, 2)", "é"},
    {"quorin.SUBSTRB('aé', 2, 1)", " "},
    {"quorin.SUBSTRB('aé', 3, 1)", " "},
    {"quorin.SUBSTRB('aé', 1, 2)", "a "},
    {"quorin.SUBSTRB('aé', -2)", "é"},
    {"quorin.SUBSTRB('aé', -1)", " "},
    {"quorin.SUBSTRB('aé', 0, 1)", "a"},
    {"quorin.SUBSTRB('aé', 4)", nullptr},
    {"quorin.SUBSTRB('aé', -4)", nullptr},
    {"quorin.SUBSTRB('aé', 1, 0)", nullptr},
    {"quorin.SUBSTRB('中华人', 1, 8)", "中华  "},
    {"quorin.SUBSTRB('', 1)", nullptr},
    {"quorin.SUBSTRB('aé', NULL, 1)", nullptr},
    // instr
    {"quorin.INSTR('hello', 'l', -1)", "4"},
    {"quorin.INSTR('hello', 'z', 1)", "0"},
    {"quorin.INSTR('hello', 'l', 1)", "3"},
    {"quorin.INSTR('hello', 'l', 1, 2)", "4"},
    {"quorin.INSTR('hello', 'l', 1, 3)", "0"},
    {"quorin.INSTR('hello', 'l', -1, 2)", "3"},
    {"quorin.INSTR('hello', 'l', 4)", "4"},
    {"quorin.INSTR('hello', 'l', 5)", "0"},
    {"quorin.INSTR('hello', 'l', 9)", "0"},
    {"quorin.INSTR('hello', 'l', -9)", "0"},
    {"quorin.INSTR('hello', 'l', 0)", "0"},
    {"quorin.INSTR('hello', 'l', 2.7)", "3"},
    {"quorin.INSTR('hello', 'lo', -1)", "4"},
    {"quorin.INSTR('hello', 'he', -1)", "1"},
    {"quorin.INSTR('aaaa', 'aa', 1, 2)", "2"},
    {"quorin.INSTR('aaaa', 'aa', -1, 2)", "2"},
    {"quorin.INSTR('héllo', 'l', 1)", "3"},
    {"quorin.INSTR('hello', 'l', 1e30)", "0"},
    {"quorin.INSTR('hello', 'l', -1e30)", "0"},
    {"quorin.INSTR('hello', '', 1)", nullptr},
    {"quorin.INSTR('', 'l', 1)", nullptr},
    {"quorin.INSTR(NULL, 'l', 1)", nullptr},
    {"quorin.INSTR('hello', 'l', NULL)", nullptr},
    {"quorin.INSTR('hello', 'l', 1, NULL)", nullptr},
    // last_day
    {"quorin.LAST_DAY(DATE '2024-02-10')", "2024-02-29 00:00:00"},
    {"quorin.LAST_DAY(DATE '2023-02-10')", "2023-02-28 00:00:00"},
    {"quorin.LAST_DAY(DATE '2024-01-31')", "2024-01-31 00:00:00"},
    {"quorin.LAST_DAY(TIMESTAMP '2024-12-05 23:59:59')", "2024-12-31 23:59:59"},
    {"quorin.LAST_DAY(TIMESTAMPTZ '2024-04-05 10:30:00+02')", "2024-04-30 08:30:00"},
    {"quorin.LAST_DAY(CAST(NULL AS date))", nullptr},
    {"quorin.LAST_DAY(statement_timestamp()) = date_trunc('month', localtimestamp) + interval "
     "'1 month - 1 day' + (localtimestamp - date_trunc('day', localtimestamp))",
     "true"},
    // months_between
    {"quorin.MONTHS_BETWEEN(DATE '2024-03-31', DATE '2024-02-29')", "1"},
    {"round(quorin.MONTHS_BETWEEN(DATE '2024-03-15', DATE '2024-02-14'), 10)", "1.0322580645"},
    {"round(quorin.MONTHS_BETWEEN(DATE '2024-02-14', DATE '2024-03-15'), 10)", "-1.0322580645"},
    {"quorin.MONTHS_BETWEEN(DATE '2024-02-29', DATE '2024-03-31')", "-1"},
    {"quorin.MONTHS_BETWEEN(DATE '2024-04-30', DATE '2024-02-29')", "2"},
    {"round(quorin.MONTHS_BETWEEN(DATE '2024-03-30', DATE '2024-02-29'), 10)", "1.0322580645"},
    {"round(quorin.MONTHS_BETWEEN(DATE '1995-02-02', DATE '1995-01-01'), 8)", "1.03225806"},
    {"quorin.MONTHS_BETWEEN(DATE '2024-03-15', DATE '2024-03-15')", "0"},
    {"quorin.MONTHS_BETWEEN(TIMESTAMP '2024-03-15 12:00:00', TIMESTAMP '2024-01-15 00:00:00')",
     "2"},
    {"round(quorin.MONTHS_BETWEEN(TIMESTAMP '2024-03-16 12:00:00', TIMESTAMP '2024-03-15 "
     "00:00:00'), 10)",
     "0.0483870968"},
    {"quorin.MONTHS_BETWEEN(TIMESTAMPTZ '2024-03-15 00:00:00+00', TIMESTAMPTZ '2024-02-15 "
     "00:00:00+00')",
     "1"},
    {"quorin.MONTHS_BETWEEN(statement_timestamp(), statement_timestamp())", "0"},
    {"quorin.MONTHS_BETWEEN(DATE '2024-03-15', TIMESTAMP '2024-02-15 00:00:00')", "1"},
    {"quorin.MONTHS_BETWEEN(DATE '2024-03-15', NULL)", nullptr},
    // regexp_substr
    {"quorin.REGEXP_SUBSTR('abc123', '[0-9]+')", "123"},
    {"quorin.REGEXP_SUBSTR('a' || chr(10) || 'b', 'a.b')", nullptr},
    {"quorin.REGEXP_SUBSTR('a' || chr(10) || 'b', 'a.b', 1, 1, 'n')", "a\nb"},
    {"quorin.REGEXP_SUBSTR('x' || chr(10) || 'y', '^y', 1, 1, 'm')", "y"},
    {"quorin.REGEXP_SUBSTR('x' || chr(10) || 'y', '^y')", nullptr},
    {"quorin.REGEXP_SUBSTR('abc', 'x*')", nullptr},
    {"quorin.REGEXP_SUBSTR('ab ab', 'ab', 1, 2)", "ab"},
    {"quorin.REGEXP_SUBSTR('ab ab', 'ab', 2)", "ab"},
    {"quorin.REGEXP_SUBSTR('abc', 'b', 4)", nullptr},
    {"quorin.REGEXP_SUBSTR('abc', 'b', 1e20)", nullptr},
    {"quorin.REGEXP_SUBSTR('abc', 'b', 1, 3)", nullptr},
    {"quorin.REGEXP_SUBSTR('abc', 'b', 1.9)", "b"},
    {"quorin.REGEXP_SUBSTR('ABC', 'b', 1, 1, 'i')", "B"},
    {"quorin.REGEXP_SUBSTR('ABC', 'b', 1, 1, 'ic')", nullptr},
    {"quorin.REGEXP_SUBSTR('ABC', 'b', 1, 1, 'ci')", "B"},
    {"quorin.REGEXP_SUBSTR('abc', 'a b c', 1, 1, 'x')", "abc"},
    {"quorin.REGEXP_SUBSTR('abc', 'b', 1, 1, '')", "b"},
    {"quorin.REGEXP_SUBSTR('a1b2', '([a-z])([0-9])', 1, 2, NULL, 2)", "2"},
    {"quorin.REGEXP_SUBSTR('a1', '(a)', 1, 1, NULL, 2)", nullptr},
    {"quorin.REGEXP_SUBSTR('', 'a')", nullptr},
    {"quorin.REGEXP_SUBSTR('abc', '')", nullptr},
    {"quorin.REGEXP_SUBSTR(NULL, 'a')", nullptr},
    {"quorin.REGEXP_SUBSTR('abc', 'b', NULL)", nullptr},
    // regexp_like
    {"quorin.REGEXP_LIKE('KING', '^k', 'i')", "true"},
    {"quorin.REGEXP_LIKE('KING', '^k')", "false"},
    {"quorin.REGEXP_LIKE('KING', '^K')", "true"},
    {"quorin.REGEXP_LIKE('KING', '^k', 'ic')", "false"},
    {"quorin.REGEXP_LIKE('a' || chr(10) || 'b', 'a.b')", "false"},
    {"quorin.REGEXP_LIKE('a' || chr(10) || 'b', 'a.b', 'n')", "true"},
    {"quorin.REGEXP_LIKE('a' || chr(10) || 'b', '^b$', 'm')", "true"},
    {"quorin.REGEXP_LIKE('a' || chr(10) || 'b', '^a.b$', 'nm')", "true"},
    {"quorin.REGEXP_LIKE('', '^$')", nullptr},
    {"quorin.REGEXP_LIKE('a', '')", nullptr},
    {"quorin.REGEXP_LIKE(NULL, 'a')", nullptr},
    {"quorin.REGEXP_LIKE('KING', '^k', NULL)", "false"},
    // regexp_instr
    {"quorin.REGEXP_INSTR('abc123', '[0-9]')", "4"},
    {"quorin.REGEXP_INSTR(CAST('abc123' AS text), CAST('[0-9]' AS text), CAST(1 AS int), "
     "CAST(2 AS int))",
     "5"},
    {"quorin.REGEXP_INSTR('abc123', '[0-9]+', 1, 1, 1)", "7"},
    {"quorin.REGEXP_INSTR('abc123', '[0-9]', 5)", "5"},
    {"quorin.REGEXP_INSTR('abc123', '[0-9]', 7)", "0"},
    {"quorin.REGEXP_INSTR('abc123', '[0-9]', 1e20)", "0"},
    {"quorin.REGEXP_INSTR('abc123', '[0-9]', 1, 4)", "0"},
    {"quorin.REGEXP_INSTR('abc123', 'z')", "0"},
    {"quorin.REGEXP_INSTR('ABC', 'b', 1, 1, 0, 'i')", "2"},
    {"quorin.REGEXP_INSTR('a' || chr(10) || 'b', 'a.b')", "0"},
    {"quorin.REGEXP_INSTR('a1b2', '([a-z])([0-9])', 1, 2, 0, NULL, 2)", "4"},
    {"quorin.REGEXP_INSTR('', 'a')", nullptr},
    {"quorin.REGEXP_INSTR('abc', '')", nullptr},
    {"quorin.REGEXP_INSTR('abc', 'b', NULL)", nullptr},
    // substring_index
    {"quorin.SUBSTRING_INDEX('a.b.c', '.', -2)", "b.c"},
    {"quorin.SUBSTRING_INDEX('a.b.c', '.', 2)", "a.b"},
    {"quorin.SUBSTRING_INDEX('a.b.c', '.', 1)", "a"},
    {"quorin.SUBSTRING_INDEX('a.b.c', '.', -1)", "c"},
    {"quorin.SUBSTRING_INDEX('a.b.c', '.', 5)", "a.b.c"},
    {"quorin.SUBSTRING_INDEX('a.b.c', '.', -5)", "a.b.c"},
    {"quorin.SUBSTRING_INDEX('a.b.c', '.', 0)", nullptr},
    {"quorin.SUBSTRING_INDEX('a..b', '.', 2)", "a."},
    {"quorin.SUBSTRING_INDEX('.a', '.', 1)", nullptr},
    {"quorin.SUBSTRING_INDEX('a||b||c', '||', 2)", "a||b"},
    {"quorin.SUBSTRING_INDEX('a.b', '.', 2147483647)", "a.b"},
    {"quorin.SUBSTRING_INDEX('a.b', '.', -2147483648)", "a.b"},
    {"quorin.SUBSTRING_INDEX('', '.', 1)", nullptr},
    {"quorin.SUBSTRING_INDEX('a.b', '', 1)", nullptr},
    {"quorin.SUBSTRING_INDEX(NULL, '.', 1)", nullptr},
    {"quorin.SUBSTRING_INDEX('a.b', '.', NULL)", nullptr},
    // to_char: Oracle's text of a value
    {"quorin.to_char(0.5)", ".5"},
    {"quorin.to_char(-0.50)", "-.5"},
    {"quorin.to_char(1600.00)", "1600"},
    {"quorin.to_char(CAST(0 AS numeric))", "0"},
    {"quorin.to_char(7)", "7"},
    {"quorin.to_char(CAST('ab' AS char(4))) || '|'", "ab  |"},
    {"quorin.to_char('')", nullptr},
    {"quorin.to_char(CAST('' AS varchar))", nullptr},
    {"quorin.to_char(CAST(NULL AS numeric))", nullptr},
    {"quorin.to_char(NULL)", nullptr},
    {"quorin.to_char(DATE '2024-01-31')", "2024-01-31"},
    // numbers past 40 characters: rounded, in scientific notation where
    // fixed notation would keep fewer digits
    {"quorin.to_char(1000000000000000000000000000000000000000)",
     "1000000000000000000000000000000000000000"},
    {"quorin.to_char(10000000000000000000000000000000000000000)",
     "1.0000000000000000000000000000000000E+40"},
    {"quorin.to_char(-1000000000000000000000000000000000000000)",
     "-1.000000000000000000000000000000000E+39"},
    {"quorin.to_char(12345678901234567890123456789012345678901)",
     "1.2345678901234567890123456789012346E+40"},
    {"quorin.to_char(9999999999999999999999999999999999999999.5)",
     "1.0000000000000000000000000000000000E+40"},
    {"quorin.to_char(0.9999999999999999999999999999999999999999)", "1"},
    {"quorin.to_char(0.0000011111111111111111111111111111111111)",
     "1.1111111111111111111111111111111111E-06"},
    {"quorin.to_char(0.000000000000000000000000000000000000001)",
     ".000000000000000000000000000000000000001"},
    {"quorin.to_char(12345678901234567890123456789012.123456789012)",
     "12345678901234567890123456789012.1234568"},
    {"quorin.to_char(1e-130)", "1.000000000000000000000000000000000E-130"},
    {"quorin.to_char(1e125)", "1.000000000000000000000000000000000E+125"},
    // binary_text: a BINARY_DOUBLE or BINARY_FLOAT in scientific notation
    {"quorin.binary_text(CAST(1 AS double precision))", "1.0E+000"},
    {"quorin.binary_text(CAST(-1234.5 AS double precision))", "-1.2345E+003"},
    {"quorin.binary_text(CAST(0.001 AS double precision))", "1.0E-003"},
    {"quorin.binary_text(CAST(0.1 AS double precision))", "1.0E-001"},
    {"quorin.binary_text(CAST(1e100 AS double precision))", "1.0E+100"},
    {"quorin.binary_text(CAST(1.5e-7 AS double precision))", "1.5E-007"},
    {"quorin.binary_text(CAST(1e-320 AS double precision))", "1.0E-320"},
    {"quorin.binary_text(CAST(0 AS double precision))", "0"},
    {"quorin.binary_text(CAST('Infinity' AS double precision))", "Inf"},
    {"quorin.binary_text(CAST('-Infinity' AS double precision))", "-Inf"},
    {"quorin.binary_text(CAST('NaN' AS double precision))", "Nan"},
    {"quorin.binary_text(CAST(0.1 AS real))", "1.0E-001"},
    {"quorin.binary_text(CAST(16777217 AS real))", "1.6777216E+007"},
    {"quorin.binary_text(CAST(NULL AS double precision))", nullptr},
    {"quorin.binary_text(CAST(NULL AS real))", nullptr},
    {"quorin.to_char(CAST(2.5 AS real))", "2.5E+000"},
    {"quorin.to_char(CAST(0.375 AS double precision))", ".375"},
    {"quorin.to_char(CAST(NULL AS double precision))", nullptr},
    // replace
    {"quorin.replace('abcb', 'b')", "ac"},
    {"quorin.replace('abc', 'b', NULL)", "ac"},
    {"quorin.replace('abc', 'b', '')", "ac"},
    {"quorin.replace('abc', NULL, 'x')", "abc"},
    {"quorin.replace('abc', '', 'x')", "abc"},
    {"quorin.replace('aaa', 'a')", nullptr},
    {"quorin.replace('', 'a', 'b')", nullptr},
    {"quorin.replace(NULL, 'a', 'b')", nullptr},
    // greatest, least
    {"quorin.greatest(1, 3, 2)", "3"},
    {"quorin.greatest(1, NULL)", nullptr},
    {"quorin.least('b', 'a')", "a"},
    {"quorin.least(2, NULL, 1)", nullptr},
    // mod, remainder
    {"quorin.mod(7, 0)", "7"},
    {"quorin.mod(-7, 2)", "-1"},
    {"quorin.mod(7.5, 2)", "1.5"},
    {"quorin.mod(CAST(7 AS double precision), 0)", "7"},
    {"quorin.mod(NULL, 2)", nullptr},
    {"quorin.mod(5, NULL)", nullptr},
    {"quorin.remainder(5, 2)", "1"},
    {"quorin.remainder(7, 2)", "-1"},
    {"quorin.remainder(-5, 2)", "-1"},
    {"quorin.remainder(11, 4)", "-1"},
    {"quorin.remainder(10, 3)", "1"},
    {"quorin.remainder(NULL, 3)", nullptr},
    // to_timestamp: short years (the current century's; RR the nearest)
    {"quorin.to_timestamp('17-11-81', 'DD-MM-RR') < DATE '2000-01-01'", "true"},
    {"quorin.to_timestamp('17-11-81', 'DD-MM-YY') > DATE '2050-01-01'", "true"},
    {"extract(year FROM quorin.to_timestamp('17-11-1981', 'DD-MM-RR'))", "1981"},
    {"quorin.to_timestamp('2024-05-03', 'YYYY-MM-DD')", "2024-05-03 00:00:00"},
    {"quorin.to_timestamp('Friday 03', 'Day DD') IS NOT NULL", "true"},
    {"quorin.to_timestamp('', 'YY')", nullptr},
    {"quorin.to_timestamp('81', '')", nullptr},
    {"quorin.to_timestamp(NULL, 'RR')", nullptr},
    // next_day
    {"quorin.next_day(TIMESTAMP '2024-05-03 10:30', 'MONDAY')", "2024-05-06 10:30:00"},
    {"quorin.next_day(DATE '2024-05-06', 'mon')", "2024-05-13 00:00:00"},
    {"quorin.next_day(DATE '2024-05-03', 'Saturday ')", "2024-05-04 00:00:00"},
    {"quorin.next_day(NULL::date, 'MON')", nullptr},
    {"quorin.next_day(DATE '2024-05-03', '')", nullptr},
    {"quorin.next_day(DATE '2024-05-03', NULL)", nullptr},
    // date_plus, date_minus: a day count, an interval, or the days between
    {"quorin.date_plus(TIMESTAMP '2024-01-01 00:00', 1.5)", "2024-01-02 12:00:00"},
    {"quorin.date_plus(DATE '2024-01-31', 1)", "2024-02-01 00:00:00"},
    {"quorin.date_plus(TIMESTAMP '2024-01-01 00:00', interval '2 hours')", "2024-01-01 02:00:00"},
    {"quorin.date_plus(TIMESTAMP '2024-01-01 00:00', CAST(NULL AS numeric))", nullptr},
    {"quorin.date_minus(TIMESTAMP '2024-01-01 00:00', 0.25)", "2023-12-31 18:00:00"},
    {"quorin.date_minus(TIMESTAMP '2024-01-02 12:00', TIMESTAMP '2024-01-01 00:00')", "1.5"},
    {"quorin.date_minus(DATE '2024-03-01', DATE '2024-02-01')", "29"},
    {"quorin.date_minus(statement_timestamp(), CAST(statement_timestamp() AS timestamp))", "0"},
    {"quorin.date_minus(TIMESTAMP '2024-01-01 00:00', CAST(NULL AS timestamp))", nullptr},
    // range_key: a number's days and a date's seconds
    {"quorin.range_key(2)", "172800"},
    {"quorin.range_key(TIMESTAMP '2024-01-02 12:00') - quorin.range_key(DATE '2024-01-01')",
     "129600.000000"},
    {"quorin.range_key(CAST(NULL AS numeric))", nullptr},
    // merge_matched_once
    {"quorin.merge_matched_once(1)", "true"},
    {"quorin.merge_matched_once(NULL)", "true"},
    // over the fixture's rows
    {"(SELECT string_agg(a::text, ',' ORDER BY a) FROM scott.u WHERE quorin.emptystr2null(c) IS "
     "NULL)",
     "1,3"},
    {"(SELECT string_agg(ename, ',' ORDER BY empno) FROM scott.emp WHERE quorin.decode_eq(mgr, "
     "NULL))",
     "KING"},
    {"(SELECT string_agg(ename, ',' ORDER BY empno) FROM scott.emp WHERE quorin.decode_eq(sal, "
     "3000))",
     "JONES"},
    {"(SELECT quorin.INSTR(c, '\\', 1) FROM scott.u WHERE a = 4)", "2"},
    {"(SELECT string_agg(quorin.SUBSTR(ename, -2), ',' ORDER BY empno) FROM scott.emp)",
     "NG,ES,TT,KE"},
};

TEST_F(Server, HelpersAnswerAsOracle) {
  for (const Case& c : kHelperCases) {
    SCOPED_TRACE(c.sql);
    const std::optional<std::string> got = value(std::string("SELECT (") + c.sql + ")::text");
    if (c.want == nullptr)
      EXPECT_EQ(got, std::nullopt);
    else
      EXPECT_EQ(got, std::optional<std::string>(c.want));
  }
}

// Arguments Oracle itself refuses (ORA-01428, ORA-01760) fail here too.
TEST_F(Server, HelpersRefuseWhatOracleRefuses) {
  for (const char* sql : {
           "SELECT quorin.INSTR('hello', 'l', 1, 0)",
           "SELECT quorin.INSTR('hello', 'l', -1, -2)",
           "SELECT quorin.REGEXP_SUBSTR('abc', 'b', 0)",
           "SELECT quorin.REGEXP_SUBSTR('abc', 'b', 1, 0)",
           "SELECT quorin.REGEXP_SUBSTR('abc', 'b', 1, 1, NULL, -1)",
           "SELECT quorin.REGEXP_SUBSTR('abc', 'b', 1, 1, 'z')",
           "SELECT quorin.REGEXP_LIKE('abc', 'b', 'q')",
           "SELECT quorin.REGEXP_INSTR('abc', 'b', -1)",
           "SELECT quorin.REGEXP_INSTR('abc', 'b', 1, 1, -1)",
       }) {
    SCOPED_TRACE(sql);
    const std::string state = failure(sql);
    EXPECT_TRUE(state == "22003" || state == "22023") << state;
  }
}

// Date arithmetic Oracle refuses (a date plus a date, a text day count) has
// no helper either.
TEST_F(Server, DateHelpersRefuseOtherOperands) {
  EXPECT_EQ(failure("SELECT quorin.date_plus(DATE '2024-01-01', DATE '2024-01-02')"), "42883");
  EXPECT_EQ(failure("SELECT quorin.date_minus(DATE '2024-01-01', CAST('1' AS text))"), "42883");
  EXPECT_EQ(failure("SELECT quorin.range_key(CAST('1' AS text))"), "42883");
}

// A MERGE whose source matches one target row twice fails as Oracle's
// ORA-30926 does; REMAINDER by zero as ORA-01476, an unknown day name as
// ORA-01846.
TEST_F(Server, HelpersRefuseDuplicateMatchesAndZeroDivisors) {
  EXPECT_EQ(failure("SELECT quorin.merge_matched_once(2)"), "21000");
  EXPECT_EQ(failure("SELECT quorin.remainder(1, 0)"), "22012");
  EXPECT_EQ(failure("SELECT quorin.next_day(DATE '2024-05-03', 'MO')"), "22023");
}

TEST_F(Server, DictionaryViewsListTablesUpperCased) {
  EXPECT_EQ(value("SELECT string_agg(column_name, ',' ORDER BY ordinal_position) FROM "
                  "information_schema.columns WHERE table_schema = 'quorin' AND table_name = "
                  "'all_tables'"),
            std::optional<std::string>("owner,table_name,tablespace_name"));
  EXPECT_EQ(value("SELECT count(*) FROM quorin.all_tables WHERE table_name = 'EMP' AND owner = "
                  "'SCOTT'"),
            std::optional<std::string>("1"));
  EXPECT_EQ(value("SELECT string_agg(owner || '.' || table_name || ':' || tablespace_name, ',' "
                  "ORDER BY table_name) FROM quorin.dba_tables WHERE owner = 'SCOTT' AND "
                  "table_name IN ('EMP', 'U')"),
            std::optional<std::string>("SCOTT.EMP:PG_DEFAULT,SCOTT.U:PG_DEFAULT"));
  EXPECT_EQ(value("SELECT count(*) FROM quorin.dba_tables WHERE owner IN ('PG_CATALOG', "
                  "'INFORMATION_SCHEMA')"),
            std::optional<std::string>("0"));
}

// Installing once more into the same schema succeeds, and the psql variable
// schema names another one.
TEST_F(Server, SupportScriptInstallsAgain) {
  EXPECT_EQ(installSupport({}), 0);
  EXPECT_EQ(value("SELECT quorin.SUBSTR('hello', 2, 3)"), std::optional<std::string>("ell"));
  ASSERT_EQ(failure("DROP SCHEMA IF EXISTS quorin_other CASCADE"), "");
  EXPECT_EQ(installSupport({"schema=quorin_other"}), 0);
  EXPECT_EQ(installSupport({"schema=quorin_other"}), 0);
  EXPECT_EQ(value("SELECT quorin_other.SUBSTRING_INDEX('a.b.c', '.', -2) || "
                  "quorin_other.LAST_DAY(DATE '2024-02-10')::date"),
            std::optional<std::string>("b.c2024-02-29"));
  EXPECT_EQ(failure("DROP SCHEMA quorin_other CASCADE"), "");
}

}  // namespace
