// Formatting a typical log message, against a plain append of the same text.
#include <benchmark/benchmark.h>

#include "common/strfmt/strfmt.h"

namespace {

using quorin::common::strfmt::Sprintf;

void BM_AppendBaseline(benchmark::State& state) {
  for (auto _ : state) {
    std::string s = "函数[";
    s += "TransformPro";
    s += "]执行错误，耗时[";
    s += std::to_string(1234);
    s += "]";
    benchmark::DoNotOptimize(s);
  }
}
BENCHMARK(BM_AppendBaseline);

void BM_Sprintf(benchmark::State& state) {
  for (auto _ : state) {
    auto s = Sprintf("函数[%s]执行错误，耗时[%d]", "TransformPro", 1234);
    benchmark::DoNotOptimize(s);
  }
}
BENCHMARK(BM_Sprintf);

}  // namespace
