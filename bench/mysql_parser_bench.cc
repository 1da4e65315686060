// The MySQL scanner and parser over the script corpus
// (mysql_parser/oracle_parser/testdata, repeated to about 64 KiB), beside the
// Oracle parser over its own corpus in the same run.
//
// Lex: MB/s of the token loop on a reused scanner, against a byte loop over
// the same text. ParseSQL: MB/s and ns per statement on a reused Parser,
// building into a fresh arena over a stack buffer each round; the Oracle
// ParseSQL is the baseline to compare with. Allocations per token and per
// statement come from a counting global operator new.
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

}  // namespace

BENCHMARK_MAIN();
