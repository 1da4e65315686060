// The PL/SQL parser over the unit corpus (oracle_parser/plsql/testdata):
// MB/s and ns per unit, beside ParseSQL of the units' embedded statements in
// the same run (the share the Oracle parser takes of a PL/SQL parse).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/arena.h"
#include "oracle_parser/parser.h"
#include "oracle_parser/plsql/parser/parser.h"
#include "oracle_parser/plsql/plpgsqltree/nodes.h"
#include "plsql_corpus.h"

namespace {

using namespace quorin;
namespace tree = oracle_parser::plsql::plpgsqltree;

using plsql_corpus::units;

// The embedded statements of the top-level bodies, one text.
const std::string& embedded() {
  static const std::string text = [] {
    std::string all;
    for (const std::string& s : plsql_corpus::statements()) all += s + ";\n";
    return all;
  }();
  return text;
}

void BM_PlsqlParse(benchmark::State& state) {
  const auto& all = units();
  size_t bytes = 0;
  for (const std::string& u : all) bytes += u.size();
  uint64_t done = 0;
  for (auto _ : state) {
    common::Arena arena;
    oracle_parser::plsql::parser::Parser p(arena);
    for (const std::string& u : all) {
      auto r = p.Parse(u);
      if (!r) state.SkipWithError(r.error().Text().c_str());
      benchmark::DoNotOptimize(r);
      done++;
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
  state.counters["ns/unit"] = benchmark::Counter(
      static_cast<double>(done), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlsqlParse);

void BM_EmbeddedParseSQL(benchmark::State& state) {
  const std::string& text = embedded();
  common::Arena warm;
  oracle_parser::Parser p(warm, 0);
  for (auto _ : state) {
    common::Arena arena;
    p.SetArena(arena);
    oracle_parser::ParseResult r = p.ParseSQL(text);
    if (r.err) state.SkipWithError(r.err.Text().c_str());
    benchmark::DoNotOptimize(r);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_EmbeddedParseSQL);

}  // namespace
