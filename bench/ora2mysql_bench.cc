// QuorinTransformSQL over the Oracle parse corpus: ORACLE to MYSQL and to
// SQLITE beside ORACLE to ORACLE_19C, at one thread and at every core, with
// logging off. After the table the run prints, for one thread, ns per
// statement and MB/s of each target and their ratios against ORACLE_19C, and
// each target's rate at every core against its one-thread rate.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "capi_bench_util.h"
#include "quorin.h"
#include "tests/oracle_corpus.h"

namespace {

// Times one statement conversion per iteration, cycling through a corpus that is loaded once and
// copied by each benchmark thread. Each benchmark function only picks a target; the common loop
// counts statements and bytes. The reporter keeps the one-thread byte rates as results arrive,
// then sets them beside the base class's statement rates in its closing summary. The constants are
// the dialect numbers passed to the library.
constexpr int kOracle = 11;
constexpr int kOracle19c = 22;
constexpr int kMysql = 5;
constexpr int kSqlite = 20;

const std::vector<std::string>& Corpus() {
  static const std::vector<std::string> stmts =
      OracleCorpusStatements(QUORIN_SOURCE_DIR "/oracle_parser/testdata");
  return stmts;
}

// The repository's configuration, then logging off; once.
void Start() {
  static const bool started = [] {
    std::string options = "quorin_conf_dir=" QUORIN_SOURCE_DIR "/config";
    char* err = QuorinInit(options.data());
    // An empty message means success; null or any text leaves started false and aborts the run.
    // The message must be read before it is freed.
    bool ok = err != nullptr && err[0] == '\0';
    QuorinFree(err);
    char key[] = "quorin.log.enable";
    QuorinSetParamBool(key, 0);
    return ok;
  }();
  if (!started) std::abort();
}

void Run(benchmark::State& state, int target) {
  Start();
  std::vector<std::string> sqls = Corpus();  // the interface takes char*
  std::vector<char> buf(1 << 16);
  size_t i = 0;
  int64_t bytes = 0;
  for (auto _ : state) {
    std::string& sql = sqls[i++ % sqls.size()];
    int rc = QuorinTransformSQL(kOracle, target, sql.data(), buf.data(),
                                static_cast<int>(buf.size()), nullptr);
    // The return code is kept alive but not checked, so statements that fail to convert are timed
    // and counted too.
    benchmark::DoNotOptimize(rc);
    bytes += static_cast<int64_t>(sql.size());
  }
  state.SetItemsProcessed(state.iterations());
  state.SetBytesProcessed(bytes);
}

void BM_CorpusTo19c(benchmark::State& state) { Run(state, kOracle19c); }
void BM_CorpusToMysql(benchmark::State& state) { Run(state, kMysql); }
void BM_CorpusToSqlite(benchmark::State& state) { Run(state, kSqlite); }

// hardware_concurrency may return 0 when the count is unknown, hence the floor of 1. The
// registrations below read kCores during static initialization, so it must stay defined above
// them.
const int kCores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
BENCHMARK(BM_CorpusTo19c)->Threads(1)->Threads(kCores)->UseRealTime();
BENCHMARK(BM_CorpusToMysql)->Threads(1)->Threads(kCores)->UseRealTime();
BENCHMARK(BM_CorpusToSqlite)->Threads(1)->Threads(kCores)->UseRealTime();

class Ora2MysqlReporter : public RateReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    RateReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      // Run here is the library's result type, not the function above. Failed, aggregate and
      // multi-thread runs are passed over, so mb_ holds one-thread figures.
      if (r.error_occurred || r.run_type != Run::RT_Iteration || r.threads != 1) continue;
      auto bytes = r.counters.find("bytes_per_second");
      if (bytes != r.counters.end()) mb_[r.run_name.function_name] = bytes->second.value / 1e6;
    }
  }

 protected:
  void Summary(const Rates& rates) override {
    auto oneThread = [&](const std::string& name) {
      auto it = rates.find(name);
      if (it == rates.end()) return 0.0;
      auto one = it->second.find(1);
      return one == it->second.end() ? 0.0 : one->second;
    };
    const double base = oneThread("BM_CorpusTo19c");
    std::printf("\none thread: ns/stmt, MB/s, time per statement against ORACLE_19C\n");
    for (const char* name : {"BM_CorpusTo19c", "BM_CorpusToMysql", "BM_CorpusToSqlite"}) {
      double rate = oneThread(name);
      if (rate == 0) continue;
      // Rates are statements per second, so base / rate is a time ratio: 200000 for ORACLE_19C
      // against 100000 here gives 10000 ns and x 2.00.
      std::printf("%-20s %9.0f ns/stmt %8.1f MB/s  x%5.2f\n", name, 1e9 / rate, mb_[name],
                  base == 0 ? 0.0 : base / rate);
    }
    std::printf("\nscaling: total rate against one thread (cores: %d)\n", kCores);
    for (const auto& [name, byThreads] : rates) {
      auto one = byThreads.find(1);
      if (one == byThreads.end() || one->second == 0) continue;
      for (const auto& [threads, rate] : byThreads) {
        if (threads == 1) continue;
        // With 100000 on one thread and 600000 on 8, this prints x 6.00 and 0.75 of linear.
        std::printf("%-20s threads=%d x%5.2f (%.2f of linear)\n", name.c_str(), threads,
                    rate / one->second, rate / one->second / threads);
      }
    }
  }

 private:
  std::map<std::string, double> mb_;
};

}  // namespace

int main(int argc, char** argv) {
  Ora2MysqlReporter reporter;
  return RunBenchmarks(argc, argv, reporter);
}
