// The MySQL scanner and parser over the script corpus
// (mysql_parser/oracle_parser/testdata, repeated to about 64 KiB), beside the
// Oracle parser over its own corpus in the same run.
//
// Lex: MB/s of the token loop on a reused scanner, against a byte loop over
// the same text. ParseSQL: MB/s and ns per statement on a reused Parser,
// building into a fresh arena over a stack buffer each round; the Oracle
// ParseSQL is the baseline to compare with. Allocations per token and per
// statement come from a counting global operator new.
//
// Long lists of small items (a script of a million short statements, a hint
// naming a million tables, a million-element IN list): items per second of
// one ParseSQL, and as counters the heap bytes held at its peak per input
// byte (arena blocks and every other allocation) and the arena's share.
#include <algorithm>
#include <cstdio>
#include <string>

#include "bench/parser_bench_util.h"
#include "common/constant/db_type.h"
#include "mysql_parser/oracle_parser/yy_parser.h"
#include "oracle_parser/parser.h"

namespace {

using namespace quorin;
namespace mp = mysql_parser::oracle_parser;

const std::string& mysqlCorpus() {
  static const std::string text =
      bench::corpusOf(QUORIN_SOURCE_DIR "/mysql_parser/oracle_parser/testdata", "\n;\n");
  return text;
}

const std::string& oracleCorpus() {
  static const std::string text =
      bench::corpusOf(QUORIN_SOURCE_DIR "/oracle_parser/testdata", "\n;\n");
  return text;
}

void BM_ByteLoop(benchmark::State& state) { bench::byteLoop(state, mysqlCorpus()); }
BENCHMARK(BM_ByteLoop);

void BM_MysqlLex(benchmark::State& state) {
  mp::Scanner sc;
  sc.SetSQLMode(mp::SQLModeFor(true));
  bench::lexLoop(state, sc, mysqlCorpus());
}
BENCHMARK(BM_MysqlLex);

void BM_MysqlParseSQL(benchmark::State& state) {
  bench::parseLoop<mp::Parser>(state, mysqlCorpus(), mp::ParseRowOf(common::constant::MYSQL));
}
BENCHMARK(BM_MysqlParseSQL);

// The baseline: the Oracle parser over its corpus.
void BM_OracleParseSQL(benchmark::State& state) {
  bench::parseLoop<oracle_parser::Parser>(state, oracleCorpus());
}
BENCHMARK(BM_OracleParseSQL);

struct Peak {
  double heap = 0;   // heap bytes held at the peak, per input byte
  double arena = 0;  // of which the arena's blocks, per input byte
};

// The peak of one parse of text.
Peak PeakPerInputByte(const std::string& text) {
  trackHeapBytes.store(true);
  int64_t start = ResetHeapPeak();
  uint64_t arenaBytes = 0;
  {
    common::Arena arena;
    mp::Parser p(arena, 0, mp::ParseRowOf(common::constant::MYSQL));
    auto r = p.ParseSQL(text);
    if (r.err) std::printf("  (parse failed: %.200s)\n", r.err.Text().c_str());
    benchmark::DoNotOptimize(r);
    arenaBytes = arena.GetStats().BlockBytes;
  }
  int64_t peak = heapPeak.load() - start;
  trackHeapBytes.store(false);
  double n = static_cast<double>(text.size());
  return Peak{static_cast<double>(peak) / n, static_cast<double>(arenaBytes) / n};
}

constexpr int kItems = 1000000;

enum LongList { kStatements, kHintTables, kInElements };

const std::string& LongListText(int which) {
  static const std::string script = [] {
    std::string s;
    for (int i = 0; i < kItems; i++) s.append("SELECT 1;\n");
    return s;
  }();
  static const std::string hint = [] {
    std::string s = "SELECT /*+ MERGE(";
    for (int i = 0; i < kItems; i++)
      s.append(i == 0 ? "t" : ", t").append(std::to_string(i % 1000));
    return s.append(") */ a FROM t");
  }();
  static const std::string in = [] {
    std::string s = "SELECT a FROM t WHERE a IN (";
    for (int i = 0; i < kItems; i++) s.append(i == 0 ? "1" : ",1");
    return s.append(")");
  }();
  return which == kStatements ? script : which == kHintTables ? hint : in;
}

void BM_MysqlLongList(benchmark::State& state) {
  const int which = static_cast<int>(state.range(0));
  const std::string& text = LongListText(which);
  state.SetLabel(which == kStatements   ? "statements"
                 : which == kHintTables ? "hint tables"
                                        : "IN list elements");
  Peak peak;
  for (auto _ : state) {
    Peak p = PeakPerInputByte(text);
    peak.heap = std::max(peak.heap, p.heap);
    peak.arena = std::max(peak.arena, p.arena);
  }
  state.counters["heap_per_input_byte"] = peak.heap;
  state.counters["arena_per_input_byte"] = peak.arena;
  state.SetItemsProcessed(state.iterations() * kItems);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_MysqlLongList)
    ->Arg(kStatements)
    ->Arg(kHintTables)
    ->Arg(kInElements)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
