// Many threads logging through one rolling file at once.
#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <thread>
#include <vector>

#include "common/errors/errors.h"
#include "common/log/log.h"

namespace quorin::common::log {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> readLines(const fs::path& p) {
  std::vector<std::string> out;
  std::string content;
  if (p.extension() == ".gz") {
    gzFile in = gzopen(p.c_str(), "rb");
    char buf[1 << 16];
    for (int n; (n = gzread(in, buf, sizeof buf)) > 0;) content.append(buf, n);
    gzclose(in);
  } else {
    std::ifstream in(p, std::ios::binary);
    content.assign(std::istreambuf_iterator<char>(in), {});
  }
  EXPECT_TRUE(content.empty() || content.back() == '\n') << p;
  size_t at = 0;
  for (size_t nl; (nl = content.find('\n', at)) != std::string::npos; at = nl + 1) {
    out.push_back(content.substr(at, nl - at));
  }
  return out;
}

TEST(LogConcurrency, ThreadsWriteWholeLinesThroughRotation) {
  char tmpl[] = "/tmp/quorin_logc_XXXXXX";
  const std::string dir = mkdtemp(tmpl);
  Config cfg;
  cfg.Level = Level::Info;
  cfg.File.Filename = dir + "/quorin.log";
  cfg.File.MaxSize = 1;
  cfg.File.MaxBackups = 1000;
  cfg.File.Compress = true;
  auto r = initLogger(cfg);
  ASSERT_TRUE(r.has_value());
  ReplaceGlobals(r->logger, r->props);
  SetEnabled(true);

  constexpr int kThreads = 8;
  constexpr int kPerThread = 2000;
  const std::string padding(600, 'p');
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kPerThread; ++i) {
        if (IsInfoEnabled()) {
          Info("entry", {Int("t", t), Int("i", i), String("pad", padding)});
        }
        if (i % 500 == 0) Errorf("thread %d at %d", t, i);
        // Reloads flip the switch while others log.
        if (t == 0 && i % 100 == 0) SetEnabled(true);
      }
    });
  }
  for (auto& th : threads) th.join();
  static_cast<RollingFile*>(r->props->Syncer.get())->WaitCleanUpIdle();

  const std::regex form(
      R"(\[\d{4}/\d\d/\d\d \d\d:\d\d:\d\d\.\d{3} [+-]\d\d:\d\d\] \[INFO\] \[log_concurrency_test\.cc:\d+\] \[entry\] \[t=(\d+)\] \[i=(\d+)\] \[pad=p{600}\])");
  std::map<int, int> perThread;
  int entries = 0, errorsSeen = 0, files = 0;
  std::vector<fs::path> paths;
  for (const auto& e : fs::directory_iterator(dir)) paths.push_back(e.path());
  for (const auto& p : paths) {
    ++files;
    for (const std::string& line : readLines(p)) {
      if (line.find("] [ERROR] ") != std::string::npos) {
        ++errorsSeen;
        EXPECT_TRUE(line.ends_with("\"]")) << line.substr(0, 200);
        continue;
      }
      std::smatch m;
      ASSERT_TRUE(std::regex_match(line, m, form)) << line.substr(0, 200);
      ++entries;
      perThread[std::stoi(m[1])]++;
    }
  }
  EXPECT_EQ(entries, kThreads * kPerThread);
  EXPECT_EQ(errorsSeen, kThreads * (kPerThread / 500));
  EXPECT_GT(files, 5);
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(perThread[t], kPerThread);
  std::error_code ec;
  fs::remove_all(dir, ec);
}

}  // namespace
}  // namespace quorin::common::log
