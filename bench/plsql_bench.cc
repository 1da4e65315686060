// PL/SQL units through QuorinTransformPro: ns per unit and MB/s over the unit
// corpus (oracle_parser/plsql/testdata) to OCEAN_BASE_ORACLE, GAUSSDB_ORACLE
// and TDSQL_PG_ORACLE, beside the ORACLE_19C pass-through of the same units
// and the units' embedded statements sent as SQL to GAUSSDB_ORACLE, in one run.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "capi_bench_util.h"
#include "plsql_corpus.h"
#include "quorin.h"
#include "tests/text_request.h"

namespace {

using plsql_corpus::statements;
using plsql_corpus::units;

std::string request(int target, const std::string& sql) { return TextRequest(11, target, sql); }

void run(benchmark::State& state, int target, const std::vector<std::string>& texts) {
  StartLibrary();
  std::vector<std::string> reqs;
  size_t bytes = 0;
  for (const std::string& t : texts) {
    reqs.push_back(request(target, t));
    bytes += t.size();
  }
  std::vector<std::string> buf = reqs;
  // One untimed pass: the first requests of a process load the tables.
  for (size_t i = 0; i < reqs.size(); i++) QuorinFree(QuorinTransformPro(buf[i].data()));
  for (auto _ : state) {
    for (size_t i = 0; i < reqs.size(); i++) {
      buf[i] = reqs[i];
      char* a = QuorinTransformPro(buf[i].data());
      if (a == nullptr) state.SkipWithError("no answer");
      benchmark::DoNotOptimize(a);
      QuorinFree(a);
    }
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * reqs.size()));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
  state.counters["time_per_unit"] =
      benchmark::Counter(static_cast<double>(state.iterations() * reqs.size()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_PlsqlToOceanBaseOracle(benchmark::State& s) { run(s, 9, units()); }
void BM_PlsqlToGaussDBOracle(benchmark::State& s) { run(s, 16, units()); }
void BM_PlsqlToTdsqlPgOracle(benchmark::State& s) { run(s, 18, units()); }
void BM_PlsqlToOracle19cPassThrough(benchmark::State& s) { run(s, 22, units()); }
void BM_EmbeddedSqlToGaussDBOracle(benchmark::State& s) { run(s, 16, statements()); }
BENCHMARK(BM_PlsqlToOceanBaseOracle);
BENCHMARK(BM_PlsqlToGaussDBOracle);
BENCHMARK(BM_PlsqlToTdsqlPgOracle);
BENCHMARK(BM_PlsqlToOracle19cPassThrough);
BENCHMARK(BM_EmbeddedSqlToGaussDBOracle);

}  // namespace

BENCHMARK_MAIN();
