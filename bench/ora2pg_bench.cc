// QuorinTransformSQL over the Oracle parse corpus: ORACLE to POSTGRESQL beside
// ORACLE to ORACLE_19C of the same texts, at one thread and at every core,
// with logging off. After the table the run prints, for one thread, ns per
// statement and MB/s of each target and their ratio, and each target's rate
// at every core against its one-thread rate. A second table: one statement of
// n (+) conditions at growing n, to POSTGRESQL and to MYSQL, as ns per
// condition; a linear conversion keeps that figure flat as n grows.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "capi_bench_util.h"
#include "quorin.h"
#include "tests/oracle_corpus.h"

namespace {

// Measures conversion in two ways: a loop over corpus statements, one per iteration, and a loop
// over a single generated statement whose size is the benchmark argument. The first counts
// statements as items and the second counts conditions, so the same items_per_second counter means
// different things. The reporter separates the two by the BM_PlusConditions name prefix,
// collecting figures as runs are reported and printing them in the summary.
constexpr int kOracle = 11;
constexpr int kMysql = 5;
constexpr int kPostgres = 12;
constexpr int kOracle19c = 22;

const std::vector<std::string>& Corpus() {
  static const std::vector<std::string> stmts =
      OracleCorpusStatements(QUORIN_SOURCE_DIR "/oracle_parser/testdata");
  return stmts;
}

void Run(benchmark::State& state, int target) {
  StartQuiet("ora2pg_bench");
  std::vector<std::string> sqls = Corpus();  // the interface takes char*
  // An empty corpus would make the modulo in the loop divide by zero, so the run is marked as
  // failed before the loop starts.
  if (sqls.empty()) {
    state.SkipWithError("no corpus");
    return;
  }
  // The statement copies and the output buffer are local to the call, so threads running the same
  // benchmark never write to each other's memory.
  std::vector<char> buf(1 << 16);
  size_t i = 0;
  int64_t bytes = 0;
  for (auto _ : state) {
    std::string& sql = sqls[i++ % sqls.size()];
    int rc = QuorinTransformSQL(kOracle, target, sql.data(), buf.data(),
                                static_cast<int>(buf.size()), nullptr);
    benchmark::DoNotOptimize(rc);
    bytes += static_cast<int64_t>(sql.size());
  }
  state.SetItemsProcessed(state.iterations());
  state.SetBytesProcessed(bytes);
}

void BM_CorpusToPostgres(benchmark::State& state) { Run(state, kPostgres); }
void BM_CorpusTo19c(benchmark::State& state) { Run(state, kOracle19c); }

// SELECT a.v FROM a, b WHERE a.c0 = b.c0(+) AND ... with n conditions.
void PlusConditions(benchmark::State& state, int target) {
  StartQuiet("ora2pg_bench");
  const int64_t n = state.range(0);
  std::string sql = "SELECT a.v FROM a, b WHERE a.c0 = b.c0(+)";
  // The literal above already holds condition 0, so the loop adds n - 1 more: n = 3 ends with c0,
  // c1 and c2.
  for (int64_t i = 1; i < n; i++) {
    std::string c = std::to_string(i);
    sql.append(" AND a.c").append(c).append(" = b.c").append(c).append("(+)");
  }
  // The room for output grows with the input, twice its length plus 64 KiB, because a fixed buffer
  // like the corpus loop's would not scale with n.
  std::vector<char> buf(sql.size() * 2 + (1 << 16));
  for (auto _ : state) {
    int rc = QuorinTransformSQL(kOracle, target, sql.data(), buf.data(),
                                static_cast<int>(buf.size()), nullptr);
    // A failed conversion may stop early and look fast, so one failure ends the run and the
    // reporter leaves its figures out.
    if (rc != 0) {
      state.SkipWithError("translation failed");
      return;
    }
  }
  // Counting n items per iteration turns items_per_second into conditions per second, which the
  // reporter inverts to ns per condition: 4000000 per second becomes 250 ns.
  state.SetItemsProcessed(state.iterations() * n);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(sql.size()));
}

void BM_PlusConditionsToPostgres(benchmark::State& state) { PlusConditions(state, kPostgres); }
void BM_PlusConditionsToMysql(benchmark::State& state) { PlusConditions(state, kMysql); }

const int kCores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
BENCHMARK(BM_CorpusToPostgres)->Threads(1)->Threads(kCores)->UseRealTime();
BENCHMARK(BM_CorpusTo19c)->Threads(1)->Threads(kCores)->UseRealTime();
BENCHMARK(BM_PlusConditionsToPostgres)
    ->Arg(8000)
    ->Arg(32000)
    ->Arg(128000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_PlusConditionsToMysql)
    ->Arg(8000)
    ->Arg(128000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

class Ora2PgReporter : public RateReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    RateReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      if (r.error_occurred || r.run_type != Run::RT_Iteration || r.threads != 1) continue;
      auto bytes = r.counters.find("bytes_per_second");
      if (bytes != r.counters.end())
        mbPerSec_[r.run_name.function_name] = bytes->second.value / 1e6;
      auto items = r.counters.find("items_per_second");
      // The test for a positive rate guards the division below. The prefix test must come before
      // std::stoll, which throws on the empty argument string of the corpus benchmarks.
      if (items != r.counters.end() && items->second.value > 0 &&
          r.run_name.function_name.starts_with("BM_PlusConditions")) {
        // The argument string is a bare number such as 8000 because the registrations set one
        // argument and no ArgNames; a name in front of it would make std::stoll throw.
        nsPerCondition_[r.run_name.function_name][std::stoll(r.run_name.args)] =
            1e9 / items->second.value;
      }
    }
  }

 protected:
  void Summary(const Rates& rates) override {
    auto oneThread = [&](const char* name) {
      auto it = rates.find(name);
      if (it == rates.end()) return 0.0;
      auto one = it->second.find(1);
      return one == it->second.end() ? 0.0 : one->second;
    };
    double pg = oneThread("BM_CorpusToPostgres");
    double ora = oneThread("BM_CorpusTo19c");
    std::printf("\none thread\n");
    for (const char* name : {"BM_CorpusToPostgres", "BM_CorpusTo19c"}) {
      double rate = oneThread(name);
      // A benchmark left out by a filter still gets its line here, with zeros.
      std::printf("%-22s %9.0f ns/stmt %8.1f MB/s\n", name, rate > 0 ? 1e9 / rate : 0.0,
                  mbPerSec_[name]);
    }
    // The two ratios run in opposite directions. With 50000 statements per second to POSTGRESQL
    // and 100000 to ORACLE_19C, the time ratio is 2.00, while the MB/s ratio over the same texts
    // is near 0.50.
    std::printf(
        "\nratios (one thread): POSTGRESQL / ORACLE_19C time per statement %6.2f, MB/s %6.2f\n",
        pg > 0 ? ora / pg : 0.0,
        mbPerSec_["BM_CorpusTo19c"] > 0
            ? mbPerSec_["BM_CorpusToPostgres"] / mbPerSec_["BM_CorpusTo19c"]
            : 0.0);
    std::printf("\n(+) conditions: ns per condition, and against the smallest n\n");
    for (const auto& [name, byN] : nsPerCondition_) {
      for (const auto& [n, ns] : byN) {
        // The inner map is ordered by n, so begin() is the smallest size that ran and prints x
        // 1.00. If 8000 takes 250 ns and 128000 takes 500 ns, the latter prints x 2.00, a cost
        // growing faster than n.
        std::printf("%-28s n=%-7lld %9.0f ns/condition  x%5.2f\n", name.c_str(),
                    static_cast<long long>(n), ns, ns / byN.begin()->second);
      }
    }
    std::printf("\nscaling: total rate against one thread (cores: %d)\n", kCores);
    for (const auto& [name, byThreads] : rates) {
      // These rates count conditions, not statements, and would be wrong under the stmts/s
      // heading.
      if (name.starts_with("BM_PlusConditions")) continue;
      auto one = byThreads.find(1);
      if (one == byThreads.end() || one->second == 0) continue;
      for (const auto& [threads, rate] : byThreads) {
        std::printf("%-22s threads=%d %12.0f stmts/s  x%5.2f\n", name.c_str(), threads, rate,
                    rate / one->second);
      }
    }
  }

 private:
  std::map<std::string, double> mbPerSec_;
  std::map<std::string, std::map<int64_t, double>> nsPerCondition_;
};

}  // namespace

int main(int argc, char** argv) {
  Ora2PgReporter reporter;
  return RunBenchmarks(argc, argv, reporter);
}
