// The MySQL scanner and parser over the script corpus
// (mysql_parser/oracle_parser/testdata, repeated to about 64 KiB), beside the
// Oracle parser over its own corpus in the same run.
//
// Lex: MB/s of the token loop on a reused scanner, against a byte loop over
// the same text. ParseSQL: MB/s and ns per statement on a reused Parser,
// building into a fresh arena over a stack buffer each round; the Oracle
// ParseSQL is the baseline to compare with. Allocations per token and per
// statement come from a counting global operator new.
#include <benchmark/benchmark.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "common/arena.h"
#include "common/constant/dialect_state.h"
#include "mysql_parser/oracle_parser/yy_parser.h"
#include "oracle_parser/parser.h"

#include "bench/heap_count.h"

namespace {

using namespace quorin;
namespace mp = mysql_parser::oracle_parser;

std::string corpusOf(const char* dir) {
  std::string one;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    if (e.path().extension() != ".sql") continue;
    std::ifstream in(e.path());
    std::stringstream ss;
    ss << in.rdbuf();
    one += ss.str();
    one += "\n;\n";
  }
  std::string all;
  while (!one.empty() && all.size() < 64 * 1024) all += one;
  return all;
}

const std::string& mysqlCorpus() {
  static const std::string text =
      corpusOf(QUORIN_SOURCE_DIR "/mysql_parser/oracle_parser/testdata");
  return text;
}

const std::string& oracleCorpus() {
  static const std::string text = corpusOf(QUORIN_SOURCE_DIR "/oracle_parser/testdata");
  return text;
}

void BM_ByteLoop(benchmark::State& state) {
  const std::string& text = mysqlCorpus();
  for (auto _ : state) {
    unsigned blanks = 0;
    for (char c : text) blanks += (c == ' ' || c == '\n');
    benchmark::DoNotOptimize(blanks);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ByteLoop);

void BM_MysqlLex(benchmark::State& state) {
  const std::string& text = mysqlCorpus();
  common::Arena arena;
  mp::Scanner sc;
  sc.SetSQLMode(mp::SQLModeFor(true));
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
BENCHMARK(BM_MysqlLex);

template <class P, class R>
void parseLoop(benchmark::State& state, const std::string& text) {
  static char buffer[1 << 20];
  common::Arena warm;
  P p(warm, 0);
  uint64_t stmts = 0;
  uint64_t allocs = 0;
  for (auto _ : state) {
    common::Arena arena(buffer, sizeof buffer);
    p.SetArena(arena);
    uint64_t before = heapAllocs.load(std::memory_order_relaxed);
    R r = p.ParseSQL(text);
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

void BM_MysqlParseSQL(benchmark::State& state) {
  common::constant::ScopedDialectState st("MYSQL", 5, "MYSQL", 5);
  parseLoop<mp::Parser, mp::ParseResult>(state, mysqlCorpus());
}
BENCHMARK(BM_MysqlParseSQL);

// The baseline: the Oracle parser over its corpus.
void BM_OracleParseSQL(benchmark::State& state) {
  common::constant::ScopedDialectState st("ORACLE", 11, "ORACLE", 11);
  parseLoop<oracle_parser::Parser, oracle_parser::ParseResult>(state, oracleCorpus());
}
BENCHMARK(BM_OracleParseSQL);

}  // namespace

BENCHMARK_MAIN();
