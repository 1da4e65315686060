// The Oracle scanner and parser over the script corpus (oracle_parser/testdata,
// repeated to about 64 KiB).
//
// Lex: MB/s of the token loop on a reused scanner, against a byte loop over
// the same text (a lower bound for any scanner). ParseSQL: MB/s and
// ns per statement on a reused Parser, building into a fresh arena over a
// stack buffer each round. Both report heap allocations per token and per
// statement (a counting global operator new).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "common/arena.h"
#include "common/constant/dialect_state.h"
#include "oracle_parser/parser.h"
#include "oracle_parser/scanner.h"

#include "bench/heap_count.h"

namespace {

using namespace quorin;

const std::string& corpus() {
  static const std::string text = [] {
    std::string one;
    for (const auto& e :
         std::filesystem::directory_iterator(QUORIN_SOURCE_DIR "/oracle_parser/testdata")) {
      if (e.path().extension() != ".sql") continue;
      std::ifstream in(e.path());
      std::stringstream ss;
      ss << in.rdbuf();
      one += ss.str();
      one += "\n";
    }
    std::string all;
    while (!one.empty() && all.size() < 64 * 1024) all += one;
    return all;
  }();
  return text;
}

void BM_ByteLoop(benchmark::State& state) {
  const std::string& text = corpus();
  for (auto _ : state) {
    unsigned blanks = 0;
    for (char c : text) blanks += (c == ' ' || c == '\n');
    benchmark::DoNotOptimize(blanks);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ByteLoop);

void BM_Lex(benchmark::State& state) {
  const std::string& text = corpus();
  common::constant::ScopedDialectState st("ORACLE", 11, "ORACLE", 11);
  common::Arena arena;
  oracle_parser::Scanner sc;
  sc.SetSQLMode(common::dbbase::SQLMode(8589934606));
  uint64_t tokens = 0;
  uint64_t allocs = 0;
  for (auto _ : state) {
    sc.reset(text, &arena);
    uint64_t before = heapAllocs.load(std::memory_order_relaxed);
    oracle_parser::yySymType v;
    while (sc.Lex(v) != 0) tokens++;
    allocs += heapAllocs.load(std::memory_order_relaxed) - before;
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  state.counters["allocs/token"] = static_cast<double>(allocs) / static_cast<double>(tokens);
}
BENCHMARK(BM_Lex);

void BM_ParseSQL(benchmark::State& state) {
  const std::string& text = corpus();
  common::constant::ScopedDialectState st("ORACLE", 11, "ORACLE", 11);
  static char buffer[1 << 20];
  common::Arena warm;
  oracle_parser::Parser p(warm, 0);
  uint64_t stmts = 0;
  uint64_t allocs = 0;
  for (auto _ : state) {
    common::Arena arena(buffer, sizeof buffer);
    p.SetArena(arena);
    uint64_t before = heapAllocs.load(std::memory_order_relaxed);
    oracle_parser::ParseResult r = p.ParseSQL(text);
    allocs += heapAllocs.load(std::memory_order_relaxed) - before;
    if (r.err) state.SkipWithError(r.err.Text().c_str());
    stmts += r.stmts.size();
    benchmark::DoNotOptimize(r);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  state.counters["ns/stmt"] = benchmark::Counter(
      static_cast<double>(stmts), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs/stmt"] = static_cast<double>(allocs) / static_cast<double>(stmts);
}
BENCHMARK(BM_ParseSQL);

}  // namespace

BENCHMARK_MAIN();
