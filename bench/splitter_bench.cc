// Script splitting over scripts of growing size: the time per byte stays flat
// (linear), against a baseline that only decodes the script into code points.
// BM_RepeatedRegexTest shows the cost of re-testing a growing statement's text
// with the block pattern after every character.
#include <benchmark/benchmark.h>

#include <string>

#include "common/rewrite/plsql.h"
#include "oracle_parser/splitter.h"

namespace {

using quorin::oracle_parser::SplitOracleSql;

std::string Repeat(std::string_view head, std::string_view body, std::string_view tail,
                   size_t size) {
  std::string s(head);
  while (s.size() + tail.size() < size) s += body;
  s += tail;
  return s;
}

// Kinds of script.
std::string Script(int kind, size_t size) {
  switch (kind) {
    case 0:  // many short statements
      return Repeat("", "select a, b from t where c = 'x;y' and d = \"q\"; -- n\n", "", size);
    case 1:  // one long statement
      return Repeat("select ", "col_a + col_b, ", "1 from dual;", size);
    case 2:  // a block head kept undecided by a long run of blanks
      return Repeat("create", " ", " procedure p is begin null; end;\n/\n", size);
    default:  // one long PL/SQL block
      return Repeat("begin\n", "  x := x + 1; -- step\n", "end;\n/\n", size);
  }
}

void SetCounters(benchmark::State& state, size_t bytes) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

void BM_DecodeBaseline(benchmark::State& state) {
  std::string script = Script(static_cast<int>(state.range(0)), state.range(1));
  for (auto _ : state) {
    std::u32string cps;
    cps.reserve(script.size());
    for (size_t i = 0; i < script.size();) {
      auto b = static_cast<unsigned char>(script[i]);
      size_t n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
      cps.push_back(b);
      i += n;
    }
    benchmark::DoNotOptimize(cps);
  }
  SetCounters(state, script.size());
}

void BM_Split(benchmark::State& state) {
  std::string script = Script(static_cast<int>(state.range(0)), state.range(1));
  for (auto _ : state) {
    auto units = SplitOracleSql(script);
    benchmark::DoNotOptimize(units);
  }
  SetCounters(state, script.size());
}

// The block test re-run on a copy of the growing text after every character.
void BM_RepeatedRegexTest(benchmark::State& state) {
  std::string script = Script(static_cast<int>(state.range(0)), state.range(1));
  for (auto _ : state) {
    bool block = false;
    for (size_t i = 1; i <= script.size() && !block; ++i) {
      std::string soFar = script.substr(0, i);
      block = quorin::common::rewrite::IsPlsqlBlock(soFar);
    }
    benchmark::DoNotOptimize(block);
  }
  SetCounters(state, script.size());
}

void SplitArgs(benchmark::internal::Benchmark* b) {
  for (int kind = 0; kind < 4; ++kind) {
    for (int64_t size : {64 << 10, 256 << 10, 1 << 20}) b->Args({kind, size});
  }
  b->ArgNames({"kind", "bytes"})->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_DecodeBaseline)->Apply(SplitArgs);
BENCHMARK(BM_Split)->Apply(SplitArgs);
BENCHMARK(BM_RepeatedRegexTest)
    ->Args({1, 16 << 10})
    ->Args({1, 64 << 10})
    ->Args({2, 4 << 10})
    ->Args({2, 16 << 10})
    ->ArgNames({"kind", "bytes"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
