/*
 * Serves the process's settings object from one atomic pointer, falling back to a lazily built
 * default object while that pointer is null.
 */
#include "common/config/global_config.h"

#include <atomic>
#include <mutex>
#include <vector>

namespace quorin::common::config {

namespace {

std::atomic<Config*> installed{nullptr};

Config& Defaults() {
  static Config* cfg = [] {
    auto made = NewConfig();
    // Init never fails with the defaults of the table.
    return made ? made->release() : new Config();
  }();
  return *cfg;
}

}  // namespace

Config& GlobalConfig() {
  if (Config* cfg = installed.load(std::memory_order_acquire)) return *cfg;
  return Defaults();
}

void InstallGlobalConfig(std::unique_ptr<Config> cfg) {
  static std::mutex mu;
  // The list itself is allocated and never deleted, so installed objects also outlast the
  // destruction of statics at exit.
  static std::vector<std::unique_ptr<Config>>* kept = new std::vector<std::unique_ptr<Config>>();
  std::lock_guard lock(mu);
  installed.store(cfg.get(), std::memory_order_release);
  kept->push_back(std::move(cfg));
}

}  // namespace quorin::common::config
