// Nanoseconds per request of each analysis over a DML corpus, beside the
// translation of the same statements (QuorinTransformPro, ORACLE to
// BREVANE_ORACLE) in the same run; the summary prints each as a ratio to it.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "../tests/text_request.h"
#include "capi_bench_util.h"
#include "quorin.h"

namespace {

constexpr int kOracle = 11;
constexpr int kBrevane = 2;
constexpr int kOceanBaseMySQL = 8;
constexpr int kGauss = 16;
constexpr int kMySQL = 5;
constexpr int kOceanBaseOracle = 9;

const std::vector<std::string>& Corpus() {
  static const std::vector<std::string> sqls = {
      "insert into t (id, name, c) values (1, 'a', :1)",
      "update t set a = 2, b = 'x' where a = 1 and c > 3",
      "delete from t where id = 10 and name = 'n'",
      "select a, b from t where id = :1",
      "update s.orders set status = 'done' where order_id = 42",
      "insert into s.log (k, v) values (7, 'seven')",
  };
  return sqls;
}

std::vector<std::string> Requests(int target) {
  std::vector<std::string> out;
  for (const std::string& s : Corpus()) out.push_back(TextRequest(kOracle, target, s));
  return out;
}

// The statements whose row images are read.
const std::vector<std::string>& DmlCorpus() {
  static const std::vector<std::string> sqls = {
      "insert into t (id, name, c) values (1, 'a', :1)",
      "update t set a = 2, b = 'x' where a = 1 and c > 3",
      "delete from t where id = 10 and name = 'n'",
      "update s.orders set status = 'done' where order_id = 42",
      "insert into s.log (k, v) values (7, 'seven'), (8, 'eight')",
      "merge into t using s on (t.id = s.id) when matched then update set t.v = s.v",
  };
  return sqls;
}

std::vector<std::string> DmlRequests(int target) {
  std::vector<std::string> out;
  for (const std::string& s : DmlCorpus()) out.push_back(TextRequest(kOracle, target, s));
  return out;
}

// MySQL statements whose row images are read on OCEAN_BASE_ORACLE.
std::vector<std::string> MySQLDmlRequests() {
  static const char* const sqls[] = {
      "insert into t (id, name, c) values (1, 'a', 3)",
      "update t set a = 2, b = 'x' where a = 1 and c > 3",
      "delete from t where id = 10 and name = 'n'",
      "update s.orders set status = 'done' where order_id = 42",
      "insert into s.log (k, v) values (7, 'seven'), (8, 'eight')",
      "update t a join s b on a.id = b.id set a.v = b.v where b.k = 1",
  };
  std::vector<std::string> out;
  for (const char* s : sqls) out.push_back(TextRequest(kMySQL, kOceanBaseOracle, s));
  return out;
}

template <class F>
void Run(benchmark::State& state, F&& call, size_t corpusSize = Corpus().size()) {
  StartLibrary();
  size_t n = 0;
  for (auto _ : state) {
    char* r = call(n++ % corpusSize);
    benchmark::DoNotOptimize(r);
    QuorinFree(r);
  }
  state.SetItemsProcessed(static_cast<int64_t>(n));
}

void BM_TransformPro(benchmark::State& state) {
  std::vector<std::string> reqs = Requests(kBrevane);
  Run(state, [&](size_t i) { return QuorinTransformPro(reqs[i].data()); });
}
void BM_IdentifySQLType(benchmark::State& state) {
  std::vector<std::string> reqs = Requests(kBrevane);
  Run(state, [&](size_t i) { return QuorinIdentifySQLType(reqs[i].data()); });
}
void BM_GetTableName(benchmark::State& state) {
  std::vector<std::string> reqs = Requests(kBrevane);
  Run(state, [&](size_t i) { return QuorinGetTableName(reqs[i].data()); });
}
void BM_CheckCompatibleScanSql(benchmark::State& state) {
  std::vector<std::string> reqs = Requests(kOceanBaseMySQL);
  Run(state, [&](size_t i) { return QuorinCheckCompatibleScanSql(reqs[i].data()); });
}
void BM_VeskParse(benchmark::State& state) {
  char key[] = "id";
  Run(state,
      [&](size_t i) { return QuorinVeskParse(const_cast<char*>(Corpus()[i].c_str()), key); });
}
void BM_ParseSimpleStatement(benchmark::State& state) {
  Run(state,
      [&](size_t i) { return QuorinParseSimpleStatement(const_cast<char*>(Corpus()[i].c_str())); });
}
void BM_ParseSimpleStatementInfo(benchmark::State& state) {
  Run(state, [&](size_t i) {
    return QuorinParseSimpleStatementInfo(const_cast<char*>(Corpus()[i].c_str()));
  });
}
void BM_TransformProGaussDml(benchmark::State& state) {
  std::vector<std::string> reqs = DmlRequests(kGauss);
  Run(
      state, [&](size_t i) { return QuorinTransformPro(reqs[i].data()); }, reqs.size());
}
void BM_GetDqlByDml(benchmark::State& state) {
  std::vector<std::string> reqs = DmlRequests(kGauss);
  Run(
      state, [&](size_t i) { return QuorinGetDqlByDml(reqs[i].data()); }, reqs.size());
}
void BM_TransformProMySQLDml(benchmark::State& state) {
  std::vector<std::string> reqs = MySQLDmlRequests();
  Run(
      state, [&](size_t i) { return QuorinTransformPro(reqs[i].data()); }, reqs.size());
}
void BM_GetDqlByDmlMySQL(benchmark::State& state) {
  std::vector<std::string> reqs = MySQLDmlRequests();
  Run(
      state, [&](size_t i) { return QuorinGetDqlByDml(reqs[i].data()); }, reqs.size());
}

BENCHMARK(BM_TransformPro);
BENCHMARK(BM_IdentifySQLType);
BENCHMARK(BM_GetTableName);
BENCHMARK(BM_CheckCompatibleScanSql);
BENCHMARK(BM_VeskParse);
BENCHMARK(BM_ParseSimpleStatement);
BENCHMARK(BM_ParseSimpleStatementInfo);
BENCHMARK(BM_TransformProGaussDml);
BENCHMARK(BM_GetDqlByDml);
BENCHMARK(BM_TransformProMySQLDml);
BENCHMARK(BM_GetDqlByDmlMySQL);

class Ratios final : public RateReporter {
 protected:
  void Summary(const Rates& rates) override {
    auto base = rates.find("BM_TransformPro");
    if (base == rates.end() || base->second.empty()) return;
    const double baseRate = base->second.begin()->second;
    std::printf("\nns per request, and as a share of QuorinTransformPro's:\n");
    for (const auto& [name, byThreads] : rates) {
      if (byThreads.empty()) continue;
      const double rate = byThreads.begin()->second;
      std::printf("  %-28s %10.0f ns  %5.2f\n", name.c_str(), 1e9 / rate, baseRate / rate);
    }
    auto dml = rates.find("BM_TransformProGaussDml");
    auto dql = rates.find("BM_GetDqlByDml");
    if (dml == rates.end() || dql == rates.end() || dml->second.empty() || dql->second.empty())
      return;
    std::printf(
        "QuorinGetDqlByDml as a share of QuorinTransformPro ORACLE to GAUSSDB_ORACLE: %.2f\n",
        dml->second.begin()->second / dql->second.begin()->second);
    auto myDml = rates.find("BM_TransformProMySQLDml");
    auto myDql = rates.find("BM_GetDqlByDmlMySQL");
    if (myDml == rates.end() || myDql == rates.end() || myDml->second.empty() ||
        myDql->second.empty())
      return;
    std::printf(
        "QuorinGetDqlByDml as a share of QuorinTransformPro MYSQL to OCEAN_BASE_ORACLE: %.2f\n",
        myDml->second.begin()->second / myDql->second.begin()->second);
  }
};

}  // namespace

int main(int argc, char** argv) {
  Ratios reporter;
  return RunBenchmarks(argc, argv, reporter);
}
