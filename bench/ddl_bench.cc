// MySQL DDL to the Oracle-family targets, which record what they learn of
// each table in the target metadata registry: one CREATE TABLE of n columns,
// one ALTER TABLE adding n columns (in one action and as n actions), and n
// CREATE TABLE requests of two columns each (the registry keeps every table
// learned), at n = 2,000, 8,000 and 32,000, with logging off. Each prints its
// time per column or per table and the heap bytes held at its peak (per
// column) or kept afterwards (per table); the summary gives each figure
// against the one at 2,000, which stays near 1 when the cost grows linearly.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "capi_bench_util.h"
#include "heap_count.h"
#include "quorin.h"

namespace {

constexpr int kMysql = 5;
constexpr int kDm = 4;
constexpr int kGaussdbOracle = 16;
constexpr int kOracle19c = 22;
constexpr int64_t kSizes[] = {2000, 8000, 32000};

const char* targetName(int target) {
  switch (target) {
    case kDm:
      return "DM";
    case kGaussdbOracle:
      return "GAUSSDB_ORACLE";
    default:
      return "ORACLE_19C";
  }
}

// Time per unit (ns) and heap bytes per unit, by benchmark and n.
struct Figure {
  double ns = 0;
  double bytes = 0;
};
std::map<std::string, std::map<int64_t, Figure>>& figures() {
  static std::map<std::string, std::map<int64_t, Figure>> f;
  return f;
}

// A table name no earlier request of this process used.
std::string freshName(const char* prefix) {
  static std::atomic<int> n{0};
  return std::string(prefix) + std::to_string(n++);
}

bool translate(int target, std::string& sql, std::vector<char>& out) {
  int rc = QuorinTransformSQL(kMysql, target, sql.data(), out.data(), static_cast<int>(out.size()),
                              nullptr);
  return rc == 0;
}

// One statement; its time and peak heap bytes, per unit of n.
void oneStatement(benchmark::State& state, const std::string& name, int64_t n,
                  std::string (*make)(int64_t n, const std::string& table), int target,
                  const char* setup) {
  StartQuiet("ddl_bench");
  Figure fig;
  for (auto _ : state) {
    state.PauseTiming();
    const std::string table = freshName("w");
    std::vector<char> out(size_t{64} << 20);
    if (setup != nullptr) {
      std::string first = std::string("create table ") + table + setup;
      if (!translate(target, first, out)) {
        state.SkipWithError("the setup was refused");
        break;
      }
    }
    std::string sql = make(n, table);
    trackHeapBytes.store(true);
    const int64_t start = ResetHeapPeak();
    state.ResumeTiming();
    auto t0 = std::chrono::steady_clock::now();
    bool ok = translate(target, sql, out);
    auto t1 = std::chrono::steady_clock::now();
    state.PauseTiming();
    const int64_t peak = heapPeak.load() - start;
    trackHeapBytes.store(false);
    if (!ok) {
      state.SkipWithError("the statement was refused");
      break;
    }
    fig.ns = std::chrono::duration<double, std::nano>(t1 - t0).count() / static_cast<double>(n);
    fig.bytes = static_cast<double>(peak) / static_cast<double>(n);
    state.ResumeTiming();
  }
  state.counters["ns/column"] = fig.ns;
  state.counters["peak_heap/column"] = fig.bytes;
  figures()[name][n] = fig;
}

std::string createTable(int64_t n, const std::string& table) {
  std::string s = "create table " + table + " (id int primary key auto_increment";
  for (int64_t i = 0; i < n; i++) {
    s.append(", c").append(std::to_string(i)).append(i % 2 == 0 ? " int" : " varchar(20)");
  }
  return s.append(")");
}

// n ADD COLUMN actions.
std::string alterTableActions(int64_t n, const std::string& table) {
  std::string s = "alter table " + table;
  for (int64_t i = 0; i < n; i++) {
    s.append(i == 0 ? " " : ", ").append("add column a").append(std::to_string(i)).append(" int");
  }
  return s;
}

// One ADD COLUMN of n columns.
std::string alterTableColumns(int64_t n, const std::string& table) {
  std::string s = "alter table " + table + " add column (";
  for (int64_t i = 0; i < n; i++) {
    s.append(i == 0 ? "" : ", ").append("a").append(std::to_string(i)).append(" int");
  }
  return s.append(")");
}

// n requests of one CREATE TABLE each; the time per table and the heap
// bytes the process keeps per table afterwards.
void manyTables(benchmark::State& state, const std::string& name, int64_t n, int target) {
  StartQuiet("ddl_bench");
  Figure fig;
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<std::string> sqls;
    sqls.reserve(static_cast<size_t>(n));
    for (int64_t i = 0; i < n; i++) {
      sqls.push_back("create table " + freshName("t") + " (id int primary key, v varchar(10))");
    }
    std::vector<char> out(size_t{1} << 16);
    trackHeapBytes.store(true);
    const int64_t before = heapLive.load();
    state.ResumeTiming();
    auto t0 = std::chrono::steady_clock::now();
    bool ok = true;
    for (std::string& s : sqls) ok = translate(target, s, out) && ok;
    auto t1 = std::chrono::steady_clock::now();
    state.PauseTiming();
    sqls.clear();
    sqls.shrink_to_fit();
    const int64_t kept = heapLive.load() - before;
    trackHeapBytes.store(false);
    if (!ok) {
      state.SkipWithError("a statement was refused");
      break;
    }
    fig.ns = std::chrono::duration<double, std::nano>(t1 - t0).count() / static_cast<double>(n);
    fig.bytes = static_cast<double>(kept) / static_cast<double>(n);
    state.ResumeTiming();
  }
  state.counters["ns/table"] = fig.ns;
  state.counters["kept_heap/table"] = fig.bytes;
  figures()[name][n] = fig;
}

void registerAll() {
  for (int target : {kOracle19c, kDm, kGaussdbOracle}) {
    for (int64_t n : kSizes) {
      std::string name = std::string("BM_CreateTableColumns/") + targetName(target);
      benchmark::RegisterBenchmark((name + "/" + std::to_string(n)).c_str(),
                                   [name, n, target](benchmark::State& s) {
                                     oneStatement(s, name, n, createTable, target, nullptr);
                                   })
          ->Iterations(1)
          ->Unit(benchmark::kMillisecond);
    }
  }
  // ORACLE_19C refuses an ALTER TABLE of several actions, after recording it.
  const struct {
    const char* name;
    std::string (*make)(int64_t, const std::string&);
    int target;
  } alters[] = {
      {"BM_AlterTableAddColumns/", alterTableColumns, kOracle19c},
      {"BM_AlterTableActions/", alterTableActions, kGaussdbOracle},
  };
  for (const auto& alter : alters) {
    for (int64_t n : kSizes) {
      std::string name = alter.name + std::string(targetName(alter.target));
      benchmark::RegisterBenchmark((name + "/" + std::to_string(n)).c_str(),
                                   [name, n, alter](benchmark::State& s) {
                                     oneStatement(s, name, n, alter.make, alter.target,
                                                  " (id int primary key)");
                                   })
          ->Iterations(1)
          ->Unit(benchmark::kMillisecond);
    }
  }
  for (int64_t n : kSizes) {
    std::string name = std::string("BM_CreateTables/") + targetName(kOracle19c);
    benchmark::RegisterBenchmark(
        (name + "/" + std::to_string(n)).c_str(),
        [name, n](benchmark::State& s) { manyTables(s, name, n, kOracle19c); })
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
  }
}

void summary() {
  std::printf("\nper column (one statement) or per table (one request each), against n = %lld\n",
              static_cast<long long>(kSizes[0]));
  for (const auto& [name, byN] : figures()) {
    const Figure base = byN.begin()->second;
    for (const auto& [n, f] : byN) {
      std::printf("%-40s n=%-6lld %10.0f ns  x%6.2f  %10.0f heap bytes  x%6.2f\n", name.c_str(),
                  static_cast<long long>(n), f.ns, base.ns > 0 ? f.ns / base.ns : 0.0, f.bytes,
                  base.bytes > 0 ? f.bytes / base.bytes : 0.0);
    }
  }
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  registerAll();
  benchmark::RunSpecifiedBenchmarks();
  summary();
  benchmark::Shutdown();
  return 0;
}
