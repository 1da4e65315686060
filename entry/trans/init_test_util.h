// Helpers of the start-up tests: temporary directories, captured standard
// error and captured log lines.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "common/log/log.h"

namespace quorin::entry::trans::testutil {

class TempDir {
 public:
  TempDir() {
    char tmpl[] = "/tmp/quorin_init_XXXXXX";
    const char* p = ::mkdtemp(tmpl);
    path_ = p ? p : "";
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }
  std::string file(std::string_view name) const { return path_ + "/" + std::string(name); }
  void write(std::string_view name, std::string_view text) const {
    std::ofstream(file(name), std::ios::binary) << text;
  }

 private:
  std::string path_;
};

inline std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Sends standard error into a file until Take().
class StderrCapture {
 public:
  StderrCapture() {
    char tmpl[] = "/tmp/quorin_stderr_XXXXXX";
    fd_ = ::mkstemp(tmpl);
    path_ = tmpl;
    saved_ = ::dup(STDERR_FILENO);
    ::dup2(fd_, STDERR_FILENO);
  }
  ~StderrCapture() { restore(); }
  std::string Take() {
    ::fsync(STDERR_FILENO);
    std::string text = readFile(path_);
    restore();
    return text;
  }

 private:
  void restore() {
    if (saved_ < 0) return;
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
    ::close(fd_);
    ::unlink(path_.c_str());
    saved_ = -1;
  }
  int fd_ = -1;
  int saved_ = -1;
  std::string path_;
};

class MemorySink : public common::log::WriteSyncer {
 public:
  Status Write(std::string_view bytes) override {
    std::lock_guard l(mu_);
    lines_.emplace_back(bytes);
    return {};
  }
  std::vector<std::string> lines() {
    std::lock_guard l(mu_);
    return lines_;
  }
  // The lines that hold text.
  std::vector<std::string> grep(std::string_view text) {
    std::vector<std::string> out;
    for (const std::string& l : lines())
      if (l.find(text) != std::string::npos) out.push_back(l);
    return out;
  }
  bool has(std::string_view text) { return !grep(text).empty(); }
  // Whether an entry's message is exactly msg (written plain or quoted).
  bool hasMsg(std::string_view msg) {
    std::string quoted = "[\"";
    for (char c : msg) {
      if (c == '"' || c == '\\') quoted += '\\';
      quoted += c;
    }
    quoted += "\"]";
    return has("] [" + std::string(msg) + "]") || has("] " + quoted);
  }

 private:
  std::mutex mu_;
  std::vector<std::string> lines_;
};

// Installs a logger at level into a memory sink. The process logger is
// configured once first, so that a start-up run later keeps this one.
inline std::shared_ptr<MemorySink> CaptureLog(common::log::Level level) {
  static TempDir logDir;
  static bool configured = [] {
    common::log::LogSettings s;
    s.path = logDir.path();
    EXPECT_TRUE(common::log::Configure(s).ok());
    return true;
  }();
  (void)configured;
  auto sink = std::make_shared<MemorySink>();
  common::log::Config cfg;
  cfg.Level = level;
  auto r = common::log::InitLoggerWithWriteSyncer(cfg, sink);
  EXPECT_TRUE(r.has_value());
  common::log::ReplaceGlobals(r->logger, r->props);
  common::log::SetEnabled(true);
  return sink;
}

}  // namespace quorin::entry::trans::testutil
