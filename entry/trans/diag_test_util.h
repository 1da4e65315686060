// Test helpers of the reload and diagnostics tests: a captured log, a
// temporary directory and a scoped working directory.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "common/log/log.h"

namespace quorin::entry::trans::diagtest {

// Log lines kept in memory.
class LogSink : public common::log::WriteSyncer {
 public:
  quorin::Status Write(std::string_view bytes) override {
    std::lock_guard lock(mu_);
    lines_.emplace_back(bytes);
    return {};
  }
  std::vector<std::string> Lines() {
    std::lock_guard lock(mu_);
    return lines_;
  }
  // The number of lines that contain text.
  size_t Count(std::string_view text) {
    std::lock_guard lock(mu_);
    return static_cast<size_t>(
        std::count_if(lines_.begin(), lines_.end(),
                      [&](const std::string& l) { return l.find(text) != std::string::npos; }));
  }
  bool Has(std::string_view text) { return Count(text) > 0; }

 private:
  std::mutex mu_;
  std::vector<std::string> lines_;
};

// Installs a logger at level that writes into a new sink.
inline std::shared_ptr<LogSink> CaptureLog(common::log::Level level) {
  auto sink = std::make_shared<LogSink>();
  common::log::Config cfg;
  cfg.Level = level;
  auto r = common::log::InitLoggerWithWriteSyncer(cfg, sink);
  if (r) common::log::ReplaceGlobals(r->logger, r->props);
  common::log::SetEnabled(true);
  return sink;
}

class DiagDir {
 public:
  DiagDir() {
    char tmpl[] = "/tmp/quorin_diag_XXXXXX";
    char* p = mkdtemp(tmpl);
    path = p ? p : "";
  }
  ~DiagDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::string File(std::string_view name) const { return path + "/" + std::string(name); }
  void Write(std::string_view name, std::string_view text) const {
    std::ofstream(File(name), std::ios::trunc) << text;
  }
  std::string path;
};

// Runs the scope with dir as the working directory.
class InDir {
 public:
  explicit InDir(const std::string& dir) : old_(std::filesystem::current_path()) {
    std::filesystem::current_path(dir);
  }
  ~InDir() { std::filesystem::current_path(old_); }

 private:
  std::filesystem::path old_;
};

// Polls cond until it holds or the timeout passes; answers its last value.
inline bool WaitFor(const std::function<bool()>& cond,
                    std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!cond()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

}  // namespace quorin::entry::trans::diagtest
