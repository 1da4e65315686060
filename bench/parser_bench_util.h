// The loops the parser benchmarks share: a corpus read from a test-data
// folder, a byte loop, the scanner's token loop and ParseSQL on a reused
// parser, with heap allocations counted per token and per statement.
#pragma once

#include <benchmark/benchmark.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "bench/heap_count.h"
#include "common/arena.h"
#include "common/lexer/sym_type.h"

namespace quorin::bench {

// The .sql scripts of dir, each followed by sep, repeated to about 64 KiB.
inline std::string corpusOf(const char* dir, const char* sep) {
  std::string one;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    if (e.path().extension() != ".sql") continue;
    std::ifstream in(e.path());
    std::stringstream ss;
    ss << in.rdbuf();
    one += ss.str();
    one += sep;
  }
  std::string all;
  while (!one.empty() && all.size() < 64 * 1024) all += one;
  return all;
}

// A lower bound for any scanner: one pass over the bytes.
inline void byteLoop(benchmark::State& state, const std::string& text) {
  for (auto _ : state) {
    unsigned blanks = 0;
    for (char c : text) blanks += (c == ' ' || c == '\n');
    benchmark::DoNotOptimize(blanks);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

// The token loop of a reused scanner sc (its SQL mode already set).
template <class S>
void lexLoop(benchmark::State& state, S& sc, const std::string& text) {
  common::Arena arena;
  uint64_t tokens = 0;
  uint64_t allocs = 0;
  for (auto _ : state) {
    sc.reset(text, &arena);
    uint64_t before = heapAllocs.load(std::memory_order_relaxed);
    common::lexer::yySymType v;
    while (sc.Lex(v) != 0) tokens++;
    allocs += heapAllocs.load(std::memory_order_relaxed) - before;
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  state.counters["allocs/token"] = static_cast<double>(allocs) / static_cast<double>(tokens);
}

// ParseSQL on a reused P (made with a session handle of 0 and args),
// building into a fresh arena over a static buffer each round.
template <class P, class... Args>
void parseLoop(benchmark::State& state, const std::string& text, const Args&... args) {
  static char buffer[1 << 20];
  common::Arena warm;
  P p(warm, 0, args...);
  uint64_t stmts = 0;
  uint64_t allocs = 0;
  for (auto _ : state) {
    common::Arena arena(buffer, sizeof buffer);
    p.SetArena(arena);
    uint64_t before = heapAllocs.load(std::memory_order_relaxed);
    auto r = p.ParseSQL(text);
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

}  // namespace quorin::bench
