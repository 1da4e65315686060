// QuorinTransformSQL calls per second over the Oracle parse corpus, ORACLE to
// ORACLE_19C and to GAUSSDB_ORACLE beside the ORACLE to ORACLE pass-through,
// on one thread and on every core. After the table the run prints each
// benchmark's rate per thread count and its ratio to the pass-through at the
// same thread count.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "capi_bench_util.h"
#include "quorin.h"

namespace {

// The corpus statements, one per entry (split at ";" ending a line; blank
// ones left out: a failed request logs with a call stack, which dominates).
const std::vector<std::string>& Corpus() {
  static const std::vector<std::string> stmts = [] {
    std::vector<std::string> out;
    for (const auto& e :
         std::filesystem::directory_iterator(QUORIN_SOURCE_DIR "/oracle_parser/testdata")) {
      if (e.path().extension() != ".sql") continue;
      std::ifstream in(e.path());
      std::string line, cur;
      while (std::getline(in, line)) {
        if (line.rfind("--", 0) == 0) continue;
        cur.append(line).push_back('\n');
        if (!line.empty() && line.back() == ';') {
          cur.resize(cur.size() - 2);
          if (cur.find_first_not_of(" \t\n") != std::string::npos) out.push_back(cur);
          cur.clear();
        }
      }
    }
    return out;
  }();
  return stmts;
}

void Run(benchmark::State& state, int target) {
  StartLibrary();
  const std::vector<std::string>& corpus = Corpus();
  std::vector<std::string> sqls = corpus;  // the interface takes char*
  std::vector<char> buf(1 << 16);
  // One pass first: the first failure's log loads the symbolizer.
  if (state.thread_index() == 0) {
    for (std::string& sql : sqls) {
      (void)QuorinTransformSQL(11, target, sql.data(), buf.data(), static_cast<int>(buf.size()),
                               nullptr);
    }
  }
  size_t i = 0;
  for (auto _ : state) {
    std::string& sql = sqls[i++ % sqls.size()];
    int rc = QuorinTransformSQL(11, target, sql.data(), buf.data(), static_cast<int>(buf.size()),
                                nullptr);
    benchmark::DoNotOptimize(rc);
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_PassThrough(benchmark::State& state) { Run(state, 11); }
void BM_ToOracle19c(benchmark::State& state) { Run(state, 22); }
void BM_ToGaussdbOracle(benchmark::State& state) { Run(state, 16); }

const int kCores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
BENCHMARK(BM_PassThrough)->Threads(1)->Threads(kCores)->UseRealTime();
BENCHMARK(BM_ToOracle19c)->Threads(1)->Threads(kCores)->UseRealTime();
BENCHMARK(BM_ToGaussdbOracle)->Threads(1)->Threads(kCores)->UseRealTime();

class RatioReporter : public RateReporter {
 protected:
  void Summary(const Rates& rates) override {
    auto base = rates.find("BM_PassThrough");
    std::printf("\nper core, against the pass-through (cores: %d)\n", kCores);
    for (const auto& [name, byThreads] : rates) {
      for (const auto& [threads, rate] : byThreads) {
        double ref = 0;
        if (base != rates.end()) {
          auto at = base->second.find(threads);
          if (at != base->second.end()) ref = at->second;
        }
        std::printf("%-20s threads=%-3d %10.0f calls/s/core  ratio %5.3f\n", name.c_str(), threads,
                    rate / threads, ref > 0 ? rate / ref : 0.0);
      }
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  RatioReporter reporter;
  return RunBenchmarks(argc, argv, reporter);
}
