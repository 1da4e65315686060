// The Oracle scanner and parser over the script corpus (oracle_parser/testdata,
// repeated to about 64 KiB).
//
// Lex: MB/s of the token loop on a reused scanner, against a byte loop over
// the same text (a lower bound for any scanner). ParseSQL: MB/s and
// ns per statement on a reused Parser, building into a fresh arena over a
// stack buffer each round. Both report heap allocations per token and per
// statement (a counting global operator new).
#include <string>

#include "bench/parser_bench_util.h"
#include "oracle_parser/parser.h"
#include "oracle_parser/scanner.h"

namespace {

using namespace quorin;

const std::string& corpus() {
  static const std::string text =
      bench::corpusOf(QUORIN_SOURCE_DIR "/oracle_parser/testdata", "\n");
  return text;
}

void BM_ByteLoop(benchmark::State& state) { bench::byteLoop(state, corpus()); }
BENCHMARK(BM_ByteLoop);

void BM_Lex(benchmark::State& state) {
  oracle_parser::Scanner sc;
  sc.SetSQLMode(common::dbbase::SQLMode(8589934606));
  bench::lexLoop(state, sc, corpus());
}
BENCHMARK(BM_Lex);

void BM_ParseSQL(benchmark::State& state) {
  bench::parseLoop<oracle_parser::Parser>(state, corpus());
}
BENCHMARK(BM_ParseSQL);

}  // namespace

BENCHMARK_MAIN();
