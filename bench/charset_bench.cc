// UTF-8 validation of 1 MiB texts (mostly ASCII, mostly Chinese) in bytes per
// second, against ICU's per-character decoder on the same texts; and GBK
// decoding of the Chinese text.
#include <benchmark/benchmark.h>
#include <unicode/utf8.h>

#include <string>

#include "common/charset/encoding.h"
#include "common/charset/utf8.h"

namespace {

using namespace quorin::common::charset;

constexpr size_t kSize = 1 << 20;

std::string fill(std::string_view piece) {
  std::string s;
  while (s.size() + piece.size() <= kSize) s.append(piece);
  while (s.size() < kSize) s.push_back('x');
  return s;
}

// SQL with a Chinese literal now and then.
const std::string& asciiText() {
  static const std::string s = fill(
      "SELECT t.id, t.name, SUM(o.amount) AS total FROM orders o JOIN customers t ON t.id = "
      "o.customer_id WHERE o.note = '备注' AND o.created_at > DATE '2024-01-01' GROUP BY t.id;\n");
  return s;
}

// Chinese text with a little ASCII punctuation.
const std::string& chineseText() {
  static const std::string s =
      fill("中文文本的有效性检查，包括标点符号和数字123。字符集与排序规则！\n");
  return s;
}

void setBytes(benchmark::State& state, size_t n) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(n));
}

bool icuValid(std::string_view s) {
  const auto* p = reinterpret_cast<const uint8_t*>(s.data());
  const int32_t n = static_cast<int32_t>(s.size());
  int32_t i = 0;
  while (i < n) {
    UChar32 c;
    U8_NEXT(p, i, n, c);
    if (c < 0) return false;
  }
  return true;
}

void BM_IcuBaseline_Ascii(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(icuValid(asciiText()));
  setBytes(state, asciiText().size());
}
BENCHMARK(BM_IcuBaseline_Ascii);

void BM_Utf8Valid_Ascii(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(utf8::Valid(asciiText()));
  setBytes(state, asciiText().size());
}
BENCHMARK(BM_Utf8Valid_Ascii);

void BM_IcuBaseline_Chinese(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(icuValid(chineseText()));
  setBytes(state, chineseText().size());
}
BENCHMARK(BM_IcuBaseline_Chinese);

void BM_Utf8Valid_Chinese(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(utf8::Valid(chineseText()));
  setBytes(state, chineseText().size());
}
BENCHMARK(BM_Utf8Valid_Chinese);

// The decoding a node's text goes through: valid text comes back uncopied.
void BM_Utf8Transform_Chinese(benchmark::State& state) {
  for (auto _ : state) {
    auto r = EncodingUTF8Impl.Transform(chineseText(), OpDecodeReplace);
    benchmark::DoNotOptimize(r);
  }
  setBytes(state, chineseText().size());
}
BENCHMARK(BM_Utf8Transform_Chinese);

void BM_GbkDecode_Chinese(benchmark::State& state) {
  static const std::string gbk = [] {
    auto [out, err] = EncodingGBKImpl.Transform(chineseText(), OpEncode);
    return out.str();
  }();
  std::string dest;
  for (auto _ : state) {
    auto r = EncodingGBKImpl.Transform(dest, gbk, OpDecodeReplace);
    benchmark::DoNotOptimize(r);
  }
  setBytes(state, gbk.size());
}
BENCHMARK(BM_GbkDecode_Chinese);

// The connection check of a GBK connection on decoded SQL text.
void BM_GbkReplaceNoErr_Ascii(benchmark::State& state) {
  for (auto _ : state) {
    auto r = EncodingGBKImpl.Transform(asciiText(), OpReplaceNoErr);
    benchmark::DoNotOptimize(r);
  }
  setBytes(state, asciiText().size());
}
BENCHMARK(BM_GbkReplaceNoErr_Ascii);

}  // namespace
