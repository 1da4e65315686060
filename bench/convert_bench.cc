// QuorinTransformSQL over the parse corpus of the source dialect, for every
// (converter, target) pair of the converter list, beside the ORACLE to
// ORACLE pass-through of the Oracle corpus, the row images of MySQL DML for
// MYSQL (QuorinGetDqlByDml, one thread) and over one short SELECT: at 1,
// 2, 4 and 8 threads and at every core, with logging off. A refused
// statement runs beside an accepted one of the same length. The MySQL to
// Oracle-family row also runs INSERT of 1 and 100 rows, UPDATE and DELETE to
// each of its targets on one thread.
//
// After the table the run prints, for one thread: ns per statement, MB/s,
// heap allocations per statement and, for each pair, its time per statement
// against ORACLE to ORACLE_19C; the ratios against the pass-through, of
// MySQL-style calls to GAUSSDB_ORACLE against their copy to BREVANE_ORACLE
// and of the refused statement against the accepted one; each benchmark's
// rate per thread count against its one-thread rate. Then it translates one
// split script of short statements (10 MB), the same statements as one
// request without splitting, and one long UNION chain, and prints the peak
// heap bytes held during the request per input byte, and the load average
// at the start and the end of the run. The long-request benchmarks (a UNION
// ALL chain to the SQLITE, MySQL, PostgreSQL and Oracle routes, a PL/SQL block
// to the Oracle family) give the same peak as counters beside their rate.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "capi_bench_util.h"
#include "common/constant/db_type.h"
#include "common/convert/converters.h"
#include "heap_count.h"
#include "quorin.h"
#include "tests/oracle_corpus.h"
#include "tests/text_request.h"

namespace {

constexpr int kOracle = 11;
constexpr int kOracle19c = 22;
constexpr int kGaussdbOracle = 16;
constexpr int kBrevaneOracle = 2;

namespace constant = quorin::common::constant;
namespace convert = quorin::common::convert;

// The corpus statements of a source dialect, one per entry.
const std::vector<std::string>& CorpusOf(constant::DbType source) {
  static const std::vector<std::string> oracle =
      OracleCorpusStatements(QUORIN_SOURCE_DIR "/oracle_parser/testdata");
  static const std::vector<std::string> mysql =
      OracleCorpusStatements(QUORIN_SOURCE_DIR "/mysql_parser/oracle_parser/testdata");
  return source == constant::MYSQL ? mysql : oracle;
}
const std::vector<std::string>& Corpus() { return CorpusOf(constant::ORACLE); }

// One short SELECT, and a statement of the same length that fails to parse.
const std::vector<std::string>& Short() {
  static const std::vector<std::string> s{"select a, b from t where c = 1 and d > 2"};
  return s;
}
const std::vector<std::string>& Refused() {
  static const std::vector<std::string> s{"select a, b from t where c = 1 and d > )"};
  return s;
}

// MySQL-style calls in Oracle text: rewritten for GAUSSDB_ORACLE, copied
// for BREVANE_ORACLE.
const std::vector<std::string>& MySQLCalls() {
  static const std::vector<std::string> s{
      "select date_format(d, '%Y-%m-%d %H:%i:%s'), if(a, b, c) from t",
      "select str_to_date(s, '%d/%m/%Y'), locate('b', s) from t",
      "select unix_timestamp(d), timestamp(now()), curdate() from t",
      "select convert(x, 'utf8', 'gbk'), uuid(), last_insert_id() from t",
  };
  return s;
}

std::string loadAverage() {
  std::ifstream in("/proc/loadavg");
  std::string a, b, c;
  in >> a >> b >> c;
  return a + " " + b + " " + c;
}

enum class Expect { Any, Translated, Refused };

void Run(benchmark::State& state, const std::vector<std::string>& texts, int source, int target,
         Expect expect) {
  StartQuiet("convert_bench");
  std::vector<std::string> sqls = texts;  // the interface takes char*
  if (sqls.empty()) {
    state.SkipWithError("no corpus");
    return;
  }
  std::vector<char> buf(1 << 16);
  for (std::string& sql : sqls) {
    int rc = QuorinTransformSQL(source, target, sql.data(), buf.data(),
                                static_cast<int>(buf.size()), nullptr);
    if (expect == Expect::Translated && rc != 0) state.SkipWithError("not translated");
    if (expect == Expect::Refused && rc == 0) state.SkipWithError("not refused");
  }
  size_t i = 0;
  int64_t bytes = 0;
  uint64_t allocsBefore = threadHeapAllocs;
  for (auto _ : state) {
    std::string& sql = sqls[i++ % sqls.size()];
    int rc = QuorinTransformSQL(source, target, sql.data(), buf.data(),
                                static_cast<int>(buf.size()), nullptr);
    benchmark::DoNotOptimize(rc);
    bytes += static_cast<int64_t>(sql.size());
  }
  state.counters["allocs"] =
      benchmark::Counter(static_cast<double>(threadHeapAllocs - allocsBefore) /
                             static_cast<double>(state.iterations()),
                         benchmark::Counter::kAvgThreads);
  state.SetItemsProcessed(state.iterations());
  state.SetBytesProcessed(bytes);
}

void BM_CorpusPassThrough(benchmark::State& state) {
  Run(state, Corpus(), kOracle, kOracle, Expect::Any);
}
void BM_MySQLCallsToGaussdbOracle(benchmark::State& state) {
  Run(state, MySQLCalls(), kOracle, kGaussdbOracle, Expect::Translated);
}
void BM_MySQLCallsToBrevaneOracle(benchmark::State& state) {
  Run(state, MySQLCalls(), kOracle, kBrevaneOracle, Expect::Translated);
}
void BM_ShortPassThrough(benchmark::State& state) {
  Run(state, Short(), kOracle, kOracle, Expect::Translated);
}
void BM_ShortTo19c(benchmark::State& state) {
  Run(state, Short(), kOracle, kOracle19c, Expect::Translated);
}
void BM_RefusedTo19c(benchmark::State& state) {
  Run(state, Refused(), kOracle, kOracle19c, Expect::Refused);
}

// SELECT a.v FROM a, b WHERE a.c0 = b.c0(+) AND ... with n conditions, as
// ns per condition: a linear conversion keeps that figure flat as n grows.
void PlusConditions(benchmark::State& state, int target) {
  StartQuiet("convert_bench");
  const int64_t n = state.range(0);
  std::string sql = "SELECT a.v FROM a, b WHERE a.c0 = b.c0(+)";
  for (int64_t i = 1; i < n; i++) {
    std::string c = std::to_string(i);
    sql.append(" AND a.c").append(c).append(" = b.c").append(c).append("(+)");
  }
  std::vector<char> buf(sql.size() * 2 + (1 << 16));
  for (auto _ : state) {
    int rc = QuorinTransformSQL(kOracle, target, sql.data(), buf.data(),
                                static_cast<int>(buf.size()), nullptr);
    if (rc != 0) {
      state.SkipWithError("translation failed");
      return;
    }
  }
  state.SetItemsProcessed(state.iterations() * n);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(sql.size()));
}

void BM_PlusConditionsToPostgres(benchmark::State& state) {
  PlusConditions(state, constant::POSTGRESQL);
}
void BM_PlusConditionsToMysql(benchmark::State& state) { PlusConditions(state, constant::MYSQL); }

const int kCores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));

// 1, 2, 4 and 8 threads, and every core.
void Scaling(benchmark::internal::Benchmark* b) {
  b->ThreadRange(1, 8);
  if (kCores != 1 && kCores != 2 && kCores != 4 && kCores != 8) b->Threads(kCores);
  b->UseRealTime();
}

// Row images of MySQL DML (QuorinGetDqlByDml) for MYSQL, beside the
// corpus pairs of the MySQL family.
void BM_MySQLImagesToMysql(benchmark::State& state) {
  StartQuiet("convert_bench");
  static const std::vector<std::string> sqls = {
      "INSERT INTO t (id, name, c) VALUES (1, 'a', ?)",
      "UPDATE t SET a = 2, b = 'x' WHERE id = 1 AND c > 3",
      "DELETE FROM t WHERE id = 10 AND name = 'n'",
      "UPDATE s.orders SET status = 'done' WHERE order_id = 42 ORDER BY order_id LIMIT 5",
      "INSERT INTO s.log (k, v) VALUES (7, 'seven'), (8, 'eight')",
      "DELETE t, u FROM t JOIN u ON t.id = u.id WHERE t.x = 1",
  };
  std::vector<std::string> reqs;
  for (const std::string& s : sqls) {
    reqs.push_back(TextRequest(constant::MYSQL, constant::MYSQL, s));
  }
  size_t i = 0;
  uint64_t allocsBefore = threadHeapAllocs;
  for (auto _ : state) {
    char* r = QuorinGetDqlByDml(reqs[i++ % reqs.size()].data());
    benchmark::DoNotOptimize(r);
    QuorinFree(r);
  }
  state.counters["allocs"] =
      benchmark::Counter(static_cast<double>(threadHeapAllocs - allocsBefore) /
                             static_cast<double>(state.iterations()),
                         benchmark::Counter::kAvgThreads);
  state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_CorpusPassThrough)->Apply(Scaling);
BENCHMARK(BM_MySQLImagesToMysql)->Threads(1)->UseRealTime();
BENCHMARK(BM_MySQLCallsToGaussdbOracle)->Threads(1)->UseRealTime();
BENCHMARK(BM_MySQLCallsToBrevaneOracle)->Threads(1)->UseRealTime();
BENCHMARK(BM_ShortPassThrough)->Apply(Scaling);
BENCHMARK(BM_ShortTo19c)->Apply(Scaling);
BENCHMARK(BM_RefusedTo19c)->Threads(1)->UseRealTime();
BENCHMARK(BM_PlusConditionsToPostgres)
    ->Arg(8000)
    ->Arg(32000)
    ->Arg(128000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_PlusConditionsToMysql)
    ->Arg(8000)
    ->Arg(128000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The name of a pair's corpus benchmark.
std::string CorpusName(constant::DbType source, constant::DbType target) {
  return "BM_Corpus/" + std::string(constant::GetDbTypeName(source)) + "/" +
         std::string(constant::GetDbTypeName(target));
}
const std::string kCorpusTo19c = CorpusName(constant::ORACLE, constant::ORACLE_19C);

// The corpus of its source through every pair of a written converter; a
// pair two converters share (the driver picks one by the statement) once.
void RegisterPairs() {
  std::set<std::pair<constant::DbType, constant::DbType>> seen;
  for (const convert::ConverterRow& row : convert::Converters) {
    if (!row.HasEntry) continue;
    for (constant::DbType target : row.Targets) {
      const constant::DbType source = row.Source;
      if (!seen.insert({source, target}).second) continue;
      benchmark::RegisterBenchmark(CorpusName(source, target).c_str(),
                                   [source, target](benchmark::State& state) {
                                     Run(state, CorpusOf(source), source, target, Expect::Any);
                                   })
          ->Apply(Scaling);
    }
  }
}

// Data-changing statements of the MySQL to Oracle-family row: INSERT of 1
// and of 100 rows, UPDATE with ORDER BY and LIMIT, DELETE.
const std::vector<std::pair<std::string, std::string>>& MysqlDml() {
  static const std::vector<std::pair<std::string, std::string>> all = [] {
    std::string rows = "INSERT INTO t (id, a, b) VALUES ";
    for (int i = 0; i < 100; i++) {
      if (i > 0) rows.append(", ");
      rows.append("(").append(std::to_string(i)).append(", 'x', ").append(std::to_string(i * 7));
      rows.append(")");
    }
    return std::vector<std::pair<std::string, std::string>>{
        {"insert1", "INSERT INTO t (id, a, b) VALUES (1, 'x', 7)"},
        {"insert100", rows},
        {"update", "UPDATE t SET a = 'y', b = b + 1 WHERE id > 10 ORDER BY id LIMIT 5"},
        {"delete", "DELETE FROM t WHERE id > 10 AND a = 'x'"},
    };
  }();
  return all;
}

void RegisterMysqlDml() {
  for (const convert::ConverterRow& row : convert::Converters) {
    if (row.Id != convert::ConverterId::MySQLToOracle) continue;
    for (constant::DbType target : row.Targets) {
      for (const auto& [kind, sql] : MysqlDml()) {
        const std::vector<std::string> texts{sql};
        benchmark::RegisterBenchmark(
            ("BM_Dml/MYSQL/" + std::string(constant::GetDbTypeName(target)) + "/" + kind).c_str(),
            [texts, target](benchmark::State& state) {
              Run(state, texts, constant::MYSQL, target, Expect::Translated);
            })
            ->Threads(1)
            ->UseRealTime();
      }
    }
  }
}

struct OneThread {
  double nsPerStmt = 0;
  double cpuNsPerStmt = 0;
  double mbPerSec = 0;
  double allocs = 0;
};

class ConvertReporter : public RateReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    RateReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      if (r.error_occurred || r.run_type != Run::RT_Iteration || r.threads != 1) continue;
      auto items = r.counters.find("items_per_second");
      if (r.run_name.function_name.starts_with("BM_PlusConditions")) {
        if (items != r.counters.end() && items->second.value > 0) {
          nsPerCondition_[r.run_name.function_name][std::stoll(r.run_name.args)] =
              1e9 / items->second.value;
        }
        continue;
      }
      if (r.run_name.function_name.starts_with("BM_Long")) {
        auto heap = r.counters.find("heap_per_input_byte");
        if (items != r.counters.end() && heap != r.counters.end()) {
          long_[r.run_name.function_name] = {items->second.value, heap->second.value};
        }
        continue;
      }
      OneThread& o = one_[r.run_name.function_name];
      auto bytes = r.counters.find("bytes_per_second");
      auto allocs = r.counters.find("allocs");
      if (items != r.counters.end() && items->second.value > 0) {
        o.nsPerStmt = 1e9 / items->second.value;
      }
      if (bytes != r.counters.end()) o.mbPerSec = bytes->second.value / 1e6;
      if (r.iterations > 0) {
        o.cpuNsPerStmt = r.cpu_accumulated_time * 1e9 / static_cast<double>(r.iterations);
      }
      if (allocs != r.counters.end()) o.allocs = allocs->second.value;
    }
  }

 protected:
  void Summary(const Rates& rates) override {
    std::printf("\none thread (load average at start: %s)\n", startLoad_.c_str());
    auto base = one_.find(kCorpusTo19c);
    for (const auto& [name, o] : one_) {
      std::printf("%-34s %9.0f ns/stmt (cpu %7.0f) %8.1f MB/s %7.1f heap allocs/stmt", name.c_str(),
                  o.nsPerStmt, o.cpuNsPerStmt, o.mbPerSec, o.allocs);
      // A pair's time per statement against ORACLE to ORACLE_19C.
      if (name.rfind("BM_Corpus/", 0) == 0 && base != one_.end() && base->second.nsPerStmt > 0) {
        std::printf("  x%5.2f", o.nsPerStmt / base->second.nsPerStmt);
      }
      std::printf("\n");
    }
    auto ratio = [&](const std::string& a, const std::string& b) {
      auto x = one_.find(a);
      auto y = one_.find(b);
      if (x == one_.end() || y == one_.end() || y->second.nsPerStmt == 0) return 0.0;
      return x->second.nsPerStmt / y->second.nsPerStmt;
    };
    std::printf("\nratios of time per statement (one thread)\n");
    std::printf("corpus to 19c / corpus pass-through  %6.2f\n",
                ratio(kCorpusTo19c, "BM_CorpusPassThrough"));
    std::printf("short to 19c / short pass-through    %6.2f\n",
                ratio("BM_ShortTo19c", "BM_ShortPassThrough"));
    std::printf("MySQL calls gaussdb / brevane copy   %6.2f\n",
                ratio("BM_MySQLCallsToGaussdbOracle", "BM_MySQLCallsToBrevaneOracle"));
    std::printf("refused / accepted (same length)     %6.2f\n",
                ratio("BM_RefusedTo19c", "BM_ShortTo19c"));
    std::printf("\n(+) conditions: ns per condition, and against the smallest n\n");
    for (const auto& [name, byN] : nsPerCondition_) {
      for (const auto& [n, ns] : byN) {
        std::printf("%-28s n=%-7lld %9.0f ns/condition  x%5.2f\n", name.c_str(),
                    static_cast<long long>(n), ns, ns / byN.begin()->second);
      }
    }
    std::printf("\nlong requests: parts per second, peak heap bytes per input byte\n");
    for (const auto& [name, l] : long_) {
      std::printf("%-46s %10.0f parts/s %8.1f heap bytes/input byte\n", name.c_str(), l.first,
                  l.second);
    }
    std::printf("\nscaling: total rate against one thread (cores: %d)\n", kCores);
    for (const auto& [name, byThreads] : rates) {
      auto one = byThreads.find(1);
      if (one == byThreads.end() || one->second == 0 || byThreads.size() < 2) continue;
      for (const auto& [threads, rate] : byThreads) {
        std::printf("%-34s threads=%d %12.0f stmts/s  x%5.2f (%.2f of linear)\n", name.c_str(),
                    threads, rate, rate / one->second, rate / one->second / threads);
      }
    }
  }

 private:
  std::string startLoad_ = loadAverage();
  std::map<std::string, OneThread> one_;
  std::map<std::string, std::map<int64_t, double>> nsPerCondition_;
  // Parts per second and peak heap bytes per input byte of a long request.
  std::map<std::string, std::pair<double, double>> long_;
};

// A "Vm...:" figure of /proc/self/status in bytes.
int64_t statusBytes(const char* key) {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind(key, 0) == 0) return std::atoll(line.c_str() + std::strlen(key)) * 1024;
  }
  return 0;
}

struct Peak {
  double heap = 0;  // operator new bytes held at the peak, per input byte
  double rss = 0;   // resident set growth at the peak, per input byte
};

// The peaks while one request translates text to target.
Peak PeakPerInputByte(std::string text, int target = kOracle19c) {
  std::vector<char> buf(text.size() * 3 + (1 << 20));
  std::fill(buf.begin(), buf.end(), 0);  // resident before the baseline
  {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";  // restarts the resident peak
  }
  int64_t rss0 = statusBytes("VmRSS:");
  trackHeapBytes.store(true);
  int64_t start = ResetHeapPeak();
  int rc = QuorinTransformSQL(kOracle, target, text.data(), buf.data(),
                              static_cast<int>(buf.size()), nullptr);
  int64_t peak = heapPeak.load() - start;
  trackHeapBytes.store(false);
  int64_t rss = statusBytes("VmHWM:") - rss0;
  if (rc != 0) std::printf("  (request answered %d)\n", rc);
  double n = static_cast<double>(text.size());
  return Peak{static_cast<double>(peak) / n, static_cast<double>(rss) / n};
}

// One long request of many small parts: a UNION ALL chain of 100,000
// branches (2.9 MB) or a PL/SQL block of 70,000 assignments (1 MB). Parts
// per second, and the peak heap bytes held while it translates per input
// byte (heap_per_input_byte) and the resident growth (rss_per_input_byte).
enum class LongShape { UnionAll, PlsqlBlock };

const std::string& LongText(LongShape shape) {
  static const std::string chain = [] {
    std::string s = "select 1 from dual";
    for (int i = 1; i < 100000; i++) s.append(" union all select 1 from dual");
    return s;
  }();
  static const std::string block = [] {
    std::string s = "begin\n";
    for (int i = 0; i < 70000; i++)
      s.append("  x := x + ").append(std::to_string(i % 10)).append(";\n");
    return s.append("end;");
  }();
  return shape == LongShape::UnionAll ? chain : block;
}

void LongRequest(benchmark::State& state, LongShape shape, int target) {
  StartQuiet("convert_bench");
  const std::string& text = LongText(shape);
  Peak peak;
  for (auto _ : state) {
    Peak p = PeakPerInputByte(text, target);
    peak.heap = std::max(peak.heap, p.heap);
    peak.rss = std::max(peak.rss, p.rss);
  }
  state.counters["heap_per_input_byte"] = peak.heap;
  state.counters["rss_per_input_byte"] = peak.rss;
  state.SetItemsProcessed(state.iterations() * (shape == LongShape::UnionAll ? 100000 : 70000));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

void RegisterLongRequests() {
  const std::pair<LongShape, constant::DbType> routes[] = {
      {LongShape::UnionAll, constant::SQLITE},
      {LongShape::UnionAll, constant::MYSQL},
      {LongShape::UnionAll, constant::POSTGRESQL},
      {LongShape::UnionAll, constant::ORACLE_19C},
      {LongShape::PlsqlBlock, constant::GAUSSDB_ORACLE},
      {LongShape::PlsqlBlock, constant::OCEAN_BASE_ORACLE},
      {LongShape::PlsqlBlock, constant::TDSQL_PG_ORACLE},
  };
  for (const auto& [shape, target] : routes) {
    std::string name =
        std::string(shape == LongShape::UnionAll ? "BM_LongUnionAll/" : "BM_LongPlsqlBlock/") +
        std::string(constant::GetDbTypeName(target));
    benchmark::RegisterBenchmark(
        name.c_str(),
        [shape, target](benchmark::State& state) { LongRequest(state, shape, target); })
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
  }
}

void MemoryFigures() {
  StartQuiet("convert_bench");
  std::string script;
  while (script.size() < (size_t{10} << 20)) script.append("select 1 from dual;\n");
  char key[] = "quorin.splitsql.transform.multisql";
  QuorinSetParamBool(key, 1);
  Peak split = PeakPerInputByte(script);
  std::printf(
      "\nsplit script of short statements (%zu bytes): per input byte %.1f peak heap bytes, "
      "%.1f peak resident bytes\n",
      script.size(), split.heap, split.rss);
  QuorinSetParamBool(key, 0);
  // The same statements in one request without splitting: each is translated
  // and wiped as soon as it is parsed (2 MB; the figure does not grow with size).
  script.resize(size_t{2} << 20);
  script.resize(script.rfind('\n') + 1);
  Peak whole = PeakPerInputByte(script);
  std::printf(
      "one request of short statements, not split (%zu bytes): per input byte %.1f peak heap "
      "bytes, %.1f peak resident bytes\n",
      script.size(), whole.heap, whole.rss);
  std::string chain = "select 1 from dual";
  while (chain.size() < (size_t{2} << 20)) chain.append(" union select 1 from dual");
  Peak unionChain = PeakPerInputByte(chain);
  std::printf(
      "one UNION chain (%zu bytes): per input byte %.1f peak heap bytes, %.1f peak "
      "resident bytes\n",
      chain.size(), unionChain.heap, unionChain.rss);
}

}  // namespace

int main(int argc, char** argv) {
  // Thread-scaling runs must not share a counter.
  countSharedAllocs.store(false);
  RegisterPairs();
  RegisterMysqlDml();
  RegisterLongRequests();
  ConvertReporter reporter;
  int rc = RunBenchmarks(argc, argv, reporter);
  MemoryFigures();
  std::printf("load average at the end: %s\n", loadAverage().c_str());
  return rc;
}
