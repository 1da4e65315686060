// The legacy MySQL scanner and parser beside the MySQL ones in the same run.
//
// Lex: MB/s of the token loop on a reused scanner over the MySQL parser's
// corpus (mysql_parser/oracle_parser/testdata, repeated to about 64 KiB),
// against a byte loop over the same text and the MySQL scanner's loop.
// ParseSQL: ns per statement on a reused Parser over the legacy corpus
// (mysql_parser/mysql_parser_todo_del/testdata), against the MySQL parser
// over its corpus. Allocations per token and per statement come from a
// counting global operator new.
#include <string>

#include "bench/parser_bench_util.h"
#include "common/constant/db_type.h"
#include "mysql_parser/mysql_parser_todo_del/yy_parser.h"
#include "mysql_parser/oracle_parser/yy_parser.h"

namespace {

using namespace quorin;
namespace lp = mysql_parser::mysql_parser_todo_del;
namespace mp = mysql_parser::oracle_parser;

const std::string& mysqlCorpus() {
  static const std::string text =
      bench::corpusOf(QUORIN_SOURCE_DIR "/mysql_parser/oracle_parser/testdata", "\n;\n");
  return text;
}

const std::string& legacyCorpus() {
  static const std::string text =
      bench::corpusOf(QUORIN_SOURCE_DIR "/mysql_parser/mysql_parser_todo_del/testdata", "\n;\n");
  return text;
}

void BM_ByteLoop(benchmark::State& state) { bench::byteLoop(state, mysqlCorpus()); }
BENCHMARK(BM_ByteLoop);

void BM_LegacyLex(benchmark::State& state) {
  lp::Scanner sc;
  sc.SetSQLMode(lp::kLegacySQLMode);
  bench::lexLoop(state, sc, mysqlCorpus());
}
BENCHMARK(BM_LegacyLex);

// The baseline: the MySQL scanner over the same text.
void BM_MysqlLex(benchmark::State& state) {
  mp::Scanner sc;
  sc.SetSQLMode(mp::SQLModeFor(true));
  bench::lexLoop(state, sc, mysqlCorpus());
}
BENCHMARK(BM_MysqlLex);

void BM_LegacyParseSQL(benchmark::State& state) {
  bench::parseLoop<lp::Parser>(state, legacyCorpus(),
                               lp::ParseRowOf(common::constant::OCEAN_BASE_MYSQL));
}
BENCHMARK(BM_LegacyParseSQL);

// The baseline: the MySQL parser over its corpus.
void BM_MysqlParseSQL(benchmark::State& state) {
  bench::parseLoop<mp::Parser>(state, mysqlCorpus(), mp::ParseRowOf(common::constant::MYSQL));
}
BENCHMARK(BM_MysqlParseSQL);

}  // namespace

BENCHMARK_MAIN();
