// Reading settings on the translation path, against a plain atomic load.
#include <benchmark/benchmark.h>

#include <atomic>

#include "common/config/config.h"
#include "common/config/global_config.h"
#include "common/session.h"

namespace {

using quorin::common::SessionManager;
using quorin::common::config::Config;
using quorin::common::config::GlobalConfig;

std::atomic<int32_t> plainWord{1};

struct Fixture {
  Fixture() : sm(GlobalConfig()) {
    for (auto& s : sessions) s = *sm.CreateSession();
    copy = sessions[0]->Config.get();
  }
  SessionManager sm;
  std::shared_ptr<const quorin::common::Session> sessions[8];
  Config* copy;
};

Fixture& Shared() {
  static Fixture f;
  return f;
}

void BM_PlainAtomicLoad(benchmark::State& state) {
  std::atomic<int32_t>* w = &plainWord;
  for (auto _ : state) {
    benchmark::DoNotOptimize(w);
    bool on = w->load() == 1;
    benchmark::DoNotOptimize(on);
  }
}
BENCHMARK(BM_PlainAtomicLoad)->ThreadRange(1, 8);

// A flag of the global object through a Config pointer (what a request holds).
void BM_GlobalObjectFlag(benchmark::State& state) {
  const Config* cfg = &GlobalConfig();
  for (auto _ : state) {
    benchmark::DoNotOptimize(cfg);
    bool on = cfg->Skip();
    benchmark::DoNotOptimize(on);
  }
}
BENCHMARK(BM_GlobalObjectFlag)->ThreadRange(1, 8);

// The same through GlobalConfig() at every read.
void BM_GlobalConfigFlag(benchmark::State& state) {
  for (auto _ : state) {
    bool on = GlobalConfig().Skip();
    benchmark::DoNotOptimize(on);
  }
}
BENCHMARK(BM_GlobalConfigFlag);

// A session flag on a session copy: a plain field.
void BM_CopySessionFlag(benchmark::State& state) {
  const Config* cfg = Shared().copy;
  for (auto _ : state) {
    benchmark::DoNotOptimize(cfg);
    bool on = cfg->Skip();
    benchmark::DoNotOptimize(on);
  }
}
BENCHMARK(BM_CopySessionFlag);

// A global flag through a session copy: forwarded to the global object.
void BM_CopyGlobalFlag(benchmark::State& state) {
  const Config* cfg = Shared().copy;
  for (auto _ : state) {
    benchmark::DoNotOptimize(cfg);
    bool on = cfg->BindVariableMode();
    benchmark::DoNotOptimize(on);
  }
}
BENCHMARK(BM_CopyGlobalFlag);

// Handle lookup (the session table's shared lock) and one flag: through
// handle 0, and through a session of the thread's own (one request per session).
void BM_HandleLookupAndFlag(benchmark::State& state) {
  Fixture& f = Shared();
  uint64_t handle = state.range(0) == 0 ? 0 : f.sessions[state.thread_index() % 8]->SessionID;
  for (auto _ : state) {
    bool on = f.sm.ConfigOf(handle)->Skip();
    benchmark::DoNotOptimize(on);
  }
}
BENCHMARK(BM_HandleLookupAndFlag)->Arg(0)->Arg(1)->ThreadRange(1, 8);

}  // namespace
