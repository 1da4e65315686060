// Calls per second through the C interface at 1, 2, 4 and 8 threads: a
// pass-through translation, hits of the C-side cache on one key per thread,
// and hits on one key shared by every thread. After the usual table the run
// prints, per benchmark, the total rate at each thread count and its ratio
// to one thread (the goal is at least 0.8 x threads up to the core count on
// an otherwise idle machine).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "capi_bench_util.h"
#include "quorin.h"

namespace {

void BM_TransformSQLPassThrough(benchmark::State& state) {
  StartLibrary();
  char sql[] = "select id, name from t where id = 1";
  char buf[128];
  for (auto _ : state) {
    if (QuorinTransformSQL(11, 11, sql, buf, sizeof(buf), nullptr) != 0) state.SkipWithError("rc");
    benchmark::DoNotOptimize(buf);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TransformSQLPassThrough)->ThreadRange(1, 8)->UseRealTime();

// Every thread hits its own cached statement.
void BM_TransferSQLHit(benchmark::State& state) {
  StartLibrary();
  std::string sql = "select id, name from t where id = " + std::to_string(state.thread_index());
  char buf[128];
  TransferSQL(11, 11, sql.data(), buf, sizeof(buf), nullptr);  // the miss that fills the entry
  for (auto _ : state) {
    if (TransferSQL(11, 11, sql.data(), buf, sizeof(buf), nullptr) != 0) state.SkipWithError("rc");
    benchmark::DoNotOptimize(buf);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TransferSQLHit)->ThreadRange(1, 8)->UseRealTime();

// Every thread hits the same cached statement.
void BM_TransferSQLHitSameKey(benchmark::State& state) {
  StartLibrary();
  char sql[] = "select id, name from t where id = 1";
  char buf[128];
  TransferSQL(11, 11, sql, buf, sizeof(buf), nullptr);
  for (auto _ : state) {
    if (TransferSQL(11, 11, sql, buf, sizeof(buf), nullptr) != 0) state.SkipWithError("rc");
    benchmark::DoNotOptimize(buf);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TransferSQLHitSameKey)->ThreadRange(1, 8)->UseRealTime();

// The console table, then the scaling of each benchmark against its
// one-thread run of the same process.
class ScalingReporter : public RateReporter {
 protected:
  void Summary(const Rates& rates) override {
    std::printf("\nscaling (cores: %u)\n", std::thread::hardware_concurrency());
    for (const auto& [name, byThreads] : rates) {
      auto one = byThreads.find(1);
      if (one == byThreads.end() || one->second <= 0) continue;
      for (const auto& [threads, rate] : byThreads) {
        std::printf("%-28s threads=%d  %8.3f M calls/s  ratio %5.2f  goal %4.1f\n", name.c_str(),
                    threads, rate / 1e6, rate / one->second, 0.8 * threads);
      }
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  ScalingReporter reporter;
  return RunBenchmarks(argc, argv, reporter);
}
