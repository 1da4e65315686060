// Loading a MariaDB schema of many tables from its catalogue, against a plain
// query of the same schema's columns view through the same client, in one
// run; the summary gives the load as a multiple of the plain query. Needs
// the MariaDB server that tests/db/run.sh starts (QUORIN_TEST_MY_SOCKET,
// QUORIN_TEST_MY_USER, QUORIN_TEST_DB_PASSWORD and the database
// QUORIN_TEST_MY_BENCH_DB, filled here with QUORIN_BENCH_TABLES tables of
// ten columns, 2000 unless set); without it the benchmarks are skipped.
#include <benchmark/benchmark.h>
#include <mysql.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/rewrite/metas_base.h"
#include "common/rewrite/metas_interface.h"
#include "common/rewrite/sql_client.h"
#include "common/session.h"

namespace {

namespace rw = quorin::common::rewrite;

std::string env(const char* name) {
  const char* v = std::getenv(name);
  return v != nullptr ? v : "";
}

struct Server {
  std::string socket = env("QUORIN_TEST_MY_SOCKET");
  std::string user = env("QUORIN_TEST_MY_USER");
  std::string password = env("QUORIN_TEST_DB_PASSWORD");
  std::string db = env("QUORIN_TEST_MY_BENCH_DB");
  int tables =
      env("QUORIN_BENCH_TABLES").empty() ? 2000 : std::atoi(env("QUORIN_BENCH_TABLES").c_str());
};

const Server& server() {
  static const Server s;
  return s;
}

// Creates the schema's tables unless it holds them already: each with a
// primary key, a unique key and a CHAR column; "" or the failure.
std::string fill(const Server& s) {
  std::unique_ptr<MYSQL, decltype(&mysql_close)> my(mysql_init(nullptr), &mysql_close);
  if (mysql_real_connect(my.get(), nullptr, s.user.c_str(), s.password.c_str(), s.db.c_str(), 0,
                         s.socket.c_str(), 0) == nullptr)
    return mysql_error(my.get());
  const std::string count =
      "SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = DATABASE()";
  if (mysql_query(my.get(), count.c_str()) != 0) return mysql_error(my.get());
  std::unique_ptr<MYSQL_RES, decltype(&mysql_free_result)> res(mysql_store_result(my.get()),
                                                               &mysql_free_result);
  MYSQL_ROW row = res ? mysql_fetch_row(res.get()) : nullptr;
  if (row != nullptr && row[0] != nullptr && std::atoi(row[0]) == s.tables) return "";
  for (int i = 1; i <= s.tables; ++i) {
    const std::string n = std::to_string(i);
    const std::string sql = "CREATE TABLE IF NOT EXISTS t" + n +
                            " (c1 INT PRIMARY KEY, c2 VARCHAR(20), c3 CHAR(5), c4 INT, c5 INT, "
                            "c6 TEXT, c7 DATE, c8 DECIMAL(10,2), c9 VARCHAR(10), c10 INT, "
                            "UNIQUE KEY u" +
                            n + " (c9))";
    if (mysql_query(my.get(), sql.c_str()) != 0) return mysql_error(my.get());
  }
  return "";
}

bool ready(benchmark::State& state) {
  const Server& s = server();
  if (s.socket.empty() || s.db.empty()) {
    state.SkipWithError("no MariaDB server (run tests/db/run.sh to start one)");
    return false;
  }
  static const std::string filled = fill(s);
  if (!filled.empty()) {
    state.SkipWithError(filled.c_str());
    return false;
  }
  return true;
}

void BM_CatalogueLoad(benchmark::State& state) {
  if (!ready(state)) return;
  const Server& s = server();
  const std::string in = R"({"user":")" + s.user + R"(","password":")" + s.password +
                         R"(","host":")" + s.socket + R"(","port":"0","dbname":")" + s.db +
                         R"(","targetDialect":"MYSQL","schemas":")" + s.db + "\"}";
  for (auto _ : state) {
    quorin::Status st = rw::InitTableColumnMetas(in);
    if (!st.ok()) {
      const std::string why = st.error().Text();
      state.SkipWithError(why.c_str());
      return;
    }
  }
  auto e = rw::CacheEntitys.Get(5, s.db);
  state.counters["tables"] = e ? static_cast<double>(e->AllColumnsMap.OrderedCopy()->size()) : 0;
}

// Runs sql over a new connection per iteration and reads every row.
void readRows(benchmark::State& state, const std::string& sql,
              const std::vector<std::string>& params) {
  const Server& s = server();
  for (auto _ : state) {
    auto db = rw::Open({"mysql", s.socket, "0", s.user, s.password, s.db});
    auto rows = db ? (*db)->Query(sql, params)
                   : quorin::Result<std::unique_ptr<rw::Rows>>(quorin::Unexpected(db.error()));
    if (!rows) {
      const std::string why = rows.error().Text();
      state.SkipWithError(why.c_str());
      return;
    }
    int64_t n = 0;
    while ((*rows)->Next()) ++n;
    benchmark::DoNotOptimize(n);
  }
}

// The catalogue query alone, its rows read through the same client.
void BM_CatalogueQuery(benchmark::State& state) {
  if (!ready(state)) return;
  rw::ConnectionConfig config;
  config.TargetDialect = "MYSQL";
  config.TargetDialectCode = 5;
  auto query = rw::getMetadataQuery(server().db, config);
  if (!query) {
    const std::string why = query.error().Text();
    state.SkipWithError(why.c_str());
    return;
  }
  readRows(state, query->Text, query->Params());
}

void BM_PlainColumnsQuery(benchmark::State& state) {
  if (!ready(state)) return;
  readRows(state,
           "select table_name, column_name, data_type from information_schema.columns "
           "where table_schema = ? order by table_name, ordinal_position",
           {server().db});
}

// A few iterations each: the first one also opens the tables cold.
BENCHMARK(BM_CatalogueLoad)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_CatalogueQuery)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_PlainColumnsQuery)->Unit(benchmark::kMillisecond)->UseRealTime();

class Ratio final : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      failed_ = failed_ || r.error_occurred;
      if (!r.error_occurred && r.run_type == Run::RT_Iteration)
        ms_[r.run_name.function_name] = r.GetAdjustedRealTime();
    }
  }
  // A benchmark failed although a server was named.
  bool Failed() const { return failed_ && !server().socket.empty(); }
  void Finalize() override {
    ConsoleReporter::Finalize();
    auto plain = ms_.find("BM_PlainColumnsQuery");
    for (const char* name : {"BM_CatalogueLoad", "BM_CatalogueQuery"}) {
      auto it = ms_.find(name);
      if (it != ms_.end() && plain != ms_.end() && plain->second > 0)
        std::printf("%s of %d tables: %.0f ms, %.1f times the plain columns query\n", name,
                    server().tables, it->second, it->second / plain->second);
    }
    std::fflush(stdout);
  }

 private:
  std::map<std::string, double> ms_;
  bool failed_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  quorin::common::InstallSessionManager(quorin::common::NewSessionManager());
  benchmark::Initialize(&argc, argv);
  Ratio reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return reporter.Failed() ? 1 : 0;
}
