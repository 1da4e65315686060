// PL/SQL units through QuorinTransformPro: ns per unit and MB/s over the unit
// corpus (oracle_parser/plsql/testdata) to OCEAN_BASE_ORACLE, GAUSSDB_ORACLE
// and TDSQL_PG_ORACLE, beside the ORACLE_19C pass-through of the same units
// and the units' embedded statements sent as SQL to GAUSSDB_ORACLE, in one run.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "capi_bench_util.h"
#include "common/arena.h"
#include "oracle_parser/plsql/parser/parser.h"
#include "oracle_parser/plsql/plpgsqltree/nodes.h"
#include "quorin.h"

namespace {

namespace tree = quorin::oracle_parser::plsql::plpgsqltree;

std::string padded(size_t n, size_t width) {
  std::string s = std::to_string(n);
  return std::string(s.size() < width ? width - s.size() : 0, ' ').append(s);
}

// A text request from ORACLE to target.
std::string request(int target, const std::string& sql) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string body;
  for (unsigned char c : sql) {
    if (c == ' ') {
      body.push_back('+');
    } else if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
      body.push_back(static_cast<char>(c));
    } else {
      body.push_back('%');
      body.push_back(kHex[c >> 4]);
      body.push_back(kHex[c & 15]);
    }
  }
  std::string out = padded(11, 2);
  out.append(padded(static_cast<size_t>(target), 2)).append("0");
  out.append(padded(body.size(), 8)).append(body).append(padded(0, 8));
  return out;
}

const std::vector<std::string>& units() {
  static const std::vector<std::string> all = [] {
    std::vector<std::string> out;
    for (const auto& e :
         std::filesystem::directory_iterator(QUORIN_SOURCE_DIR "/oracle_parser/plsql/testdata")) {
      if (e.path().extension() != ".sql") continue;
      std::ifstream in(e.path());
      std::stringstream ss;
      ss << in.rdbuf();
      out.push_back(ss.str());
    }
    return out;
  }();
  return all;
}

void embeddedOf(const tree::Block* b, std::vector<std::string>& out) {
  if (b == nullptr) return;
  for (const tree::Statement* s : b->Body) {
    if (auto* e = dynamic_cast<const tree::Execute*>(s)) out.emplace_back(e->SqlStr);
    if (auto* n = dynamic_cast<const tree::Block*>(s)) embeddedOf(n, out);
  }
}

// The units' embedded statements, one text each.
const std::vector<std::string>& statements() {
  static const std::vector<std::string> all = [] {
    std::vector<std::string> out;
    for (const std::string& u : units()) {
      quorin::common::Arena arena;
      quorin::oracle_parser::plsql::parser::Parser p(arena);
      auto r = p.Parse(u);
      if (!r) continue;
      if (auto* b = dynamic_cast<const tree::Block*>(r->AST)) embeddedOf(b, out);
      if (auto* f = dynamic_cast<const tree::CreateFunctionStmt*>(r->AST))
        embeddedOf(f->BlockStmt, out);
    }
    return out;
  }();
  return all;
}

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
