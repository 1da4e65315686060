// Cost of a level check that says no, against one relaxed atomic load, and of
// an info entry with three fields (encoded and handed to a sink that drops
// it, and appended to a rolling file).
#include <benchmark/benchmark.h>

#include <atomic>
#include <filesystem>

#include "common/log/log.h"

namespace {

namespace log = quorin::common::log;

class DropSink : public log::WriteSyncer {
 public:
  quorin::Status Write(std::string_view bytes) override {
    benchmark::DoNotOptimize(bytes.data());
    return {};
  }
};

void installDrop(log::Level level) {
  log::Config cfg;
  cfg.Level = level;
  auto r = log::InitLoggerWithWriteSyncer(cfg, std::make_shared<DropSink>());
  log::ReplaceGlobals(r->logger, r->props);
  log::SetEnabled(true);
}

std::atomic<int32_t> baselineCell{2};

void BM_AtomicLoadBaseline(benchmark::State& state) {
  for (auto _ : state) {
    bool on = baselineCell.load(std::memory_order_relaxed) <= -1;
    benchmark::DoNotOptimize(on);
  }
}
BENCHMARK(BM_AtomicLoadBaseline);

void BM_DisabledDebugCheck(benchmark::State& state) {
  installDrop(log::Level::Error);
  const std::string sql = "select * from t where a = 1";
  for (auto _ : state) {
    if (log::IsDebugEnabled()) {
      log::Debugf("函数[%s]执行, 入参[%s]", "TransformPro", sql);
    }
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DisabledDebugCheck);

void BM_InfoThreeFieldsDropped(benchmark::State& state) {
  installDrop(log::Level::Info);
  const std::string sql = "select * from t where a = 1";
  for (auto _ : state) {
    if (log::IsInfoEnabled()) {
      log::Info("translated", {log::String("sql", sql), log::Int("dialect", 11),
                               log::Duration("cost", std::chrono::microseconds(1250))});
    }
  }
}
BENCHMARK(BM_InfoThreeFieldsDropped)->ThreadRange(1, 8);

void BM_InfoThreeFieldsToFile(benchmark::State& state) {
  static const std::string dir = [] {
    char tmpl[] = "/tmp/quorin_log_bench_XXXXXX";
    return std::string(mkdtemp(tmpl));
  }();
  if (state.thread_index() == 0) {
    log::Config cfg;
    cfg.Level = log::Level::Info;
    cfg.File.Filename = dir + "/quorin.log";
    cfg.File.MaxSize = 8;
    cfg.File.MaxBackups = 2;
    auto r = log::initLogger(cfg);
    log::ReplaceGlobals(r->logger, r->props);
    log::SetEnabled(true);
  }
  const std::string sql = "select * from t where a = 1";
  for (auto _ : state) {
    if (log::IsInfoEnabled()) {
      log::Info("translated", {log::String("sql", sql), log::Int("dialect", 11),
                               log::Duration("cost", std::chrono::microseconds(1250))});
    }
  }
  if (state.thread_index() == 0) {
    installDrop(log::Level::Info);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
}
BENCHMARK(BM_InfoThreeFieldsToFile)->ThreadRange(1, 8);

}  // namespace
