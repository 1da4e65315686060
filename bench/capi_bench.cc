// Calls per second through the C interface: a pass-through translation and a
// hit of the C-side cache, on one thread and on every core.
#include <benchmark/benchmark.h>

#include <string>
#include <thread>

#include "quorin.h"

namespace {

void StartLibrary() {
  static const bool started = [] {
    std::string options = std::string("quorin_conf_dir=") + QUORIN_SOURCE_DIR + "/config";
    char* err = QuorinInit(options.data());
    bool ok = err != nullptr && err[0] == '\0';
    QuorinFree(err);
    return ok;
  }();
  if (!started) std::abort();
}

int Cores() { return static_cast<int>(std::thread::hardware_concurrency()); }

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
BENCHMARK(BM_TransformSQLPassThrough)->Threads(1)->Threads(Cores())->UseRealTime();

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
BENCHMARK(BM_TransferSQLHit)->Threads(1)->Threads(Cores())->UseRealTime();

// Every thread hits the same cached statement (one partition's lock).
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
BENCHMARK(BM_TransferSQLHitSameKey)->Threads(1)->Threads(Cores())->UseRealTime();

}  // namespace
