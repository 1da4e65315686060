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
// After the benchmarks: the heap bytes held at the peak of one ParseSQL per
// input byte (arena blocks and every other allocation) for long lists of
// small items: a script of short statements, a hint naming many tables and a
// long IN list.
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

void MemoryFigures() {
  constexpr int kItems = 1000000;
  std::string script;
  for (int i = 0; i < kItems; i++) script.append("SELECT 1;\n");
  std::string hint = "SELECT /*+ MERGE(";
  for (int i = 0; i < kItems; i++)
    hint.append(i == 0 ? "t" : ", t").append(std::to_string(i % 1000));
  hint.append(") */ a FROM t");
  std::string in = "SELECT a FROM t WHERE a IN (";
  for (int i = 0; i < kItems; i++) in.append(i == 0 ? "1" : ",1");
  in.append(")");
  struct Figure {
    const char* what;
    const std::string& text;
  } figures[] = {{"statements", script}, {"hint tables", hint}, {"IN list elements", in}};
  for (const Figure& f : figures) {
    Peak peak = PeakPerInputByte(f.text);
    std::printf("%d %s (%zu bytes): per input byte %.1f peak heap bytes, %.1f of them arena\n",
                kItems, f.what, f.text.size(), peak.heap, peak.arena);
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  MemoryFigures();
  return 0;
}
