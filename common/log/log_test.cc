#include "common/log/log.h"

#include "common/errors/stack_recording.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <vector>

#include "common/errors/errors.h"

namespace quorin::common::log {
namespace {

namespace fs = std::filesystem;

class MemorySink : public WriteSyncer {
 public:
  quorin::Status Write(std::string_view bytes) override {
    std::lock_guard<std::mutex> l(mu_);
    if (fail_) return errors::New("disk full");
    lines_.emplace_back(bytes);
    return {};
  }
  std::vector<std::string> lines() {
    std::lock_guard<std::mutex> l(mu_);
    return lines_;
  }
  void setFail(bool f) {
    std::lock_guard<std::mutex> l(mu_);
    fail_ = f;
  }

 private:
  std::mutex mu_;
  std::vector<std::string> lines_;
  bool fail_ = false;
};

std::shared_ptr<MemorySink> install(Level level, bool enabled = true) {
  auto sink = std::make_shared<MemorySink>();
  Config cfg;
  cfg.Level = level;
  auto r = InitLoggerWithWriteSyncer(cfg, sink);
  EXPECT_TRUE(r.has_value());
  ReplaceGlobals(r->logger, r->props);
  SetEnabled(enabled);
  return sink;
}

class TempDir {
 public:
  TempDir() {
    char tmpl[] = "/tmp/quorin_logger_XXXXXX";
    path = mkdtemp(tmpl);
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  std::string path;
};

// Runs the body with the working directory set to dir.
class InDir {
 public:
  explicit InDir(const std::string& dir) : old_(fs::current_path()) { fs::current_path(dir); }
  ~InDir() { fs::current_path(old_); }

 private:
  fs::path old_;
};

TEST(Logger, ConfigureInstallsOnceAndTakesEnableOnEveryCall) {
  TempDir tmp;
  InDir in(tmp.path);
  const mode_t oldMask = umask(022);
  LogSettings s;
  s.level = "info";
  s.path = "";
  ASSERT_TRUE(Configure(s).ok());
  // The directory is made at once, the file with the first entry.
  EXPECT_TRUE(fs::is_directory("log"));
  EXPECT_FALSE(fs::exists("log/quorin.log"));
  Debug("not written");
  EXPECT_FALSE(fs::exists("log/quorin.log"));
  EXPECT_TRUE(IsInfoEnabled());
  EXPECT_FALSE(IsDebugEnabled());
  Info("first");
  ASSERT_TRUE(fs::exists("log/quorin.log"));
  struct stat st {};
  ASSERT_EQ(::stat("log/quorin.log", &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  // A reload changes the enable switch only: level and path stay.
  s.level = "debug";
  s.path = tmp.path + "/elsewhere";
  s.enable = false;
  ASSERT_TRUE(Configure(s).ok());
  EXPECT_FALSE(IsErrorEnabled());
  EXPECT_FALSE(fs::exists(s.path));
  s.enable = true;
  ASSERT_TRUE(Configure(s).ok());
  EXPECT_FALSE(IsDebugEnabled());
  EXPECT_TRUE(IsInfoEnabled());
  Info("second");
  std::ifstream f("log/quorin.log");
  std::string a, b;
  std::getline(f, a);
  std::getline(f, b);
  EXPECT_TRUE(a.ends_with("] [first]")) << a;
  EXPECT_TRUE(b.ends_with("] [second]")) << b;
  umask(oldMask);
}

TEST(Logger, LevelChecksFollowLevelAndEnable) {
  struct Case {
    Level level;
    bool enabled;
    bool debug, info, warn, error;
  } cases[] = {
      {Level::Debug, true, true, true, true, true},
      {Level::Info, true, false, true, true, true},
      {Level::Warn, true, false, false, true, true},
      {Level::Error, true, false, false, false, true},
      {Level::Debug, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    install(c.level, c.enabled);
    EXPECT_EQ(IsDebugEnabled(), c.debug);
    EXPECT_EQ(IsInfoEnabled(), c.info);
    EXPECT_EQ(IsWarnEnabled(), c.warn);
    EXPECT_EQ(IsErrorEnabled(), c.error);
    // Errors record stacks only while an entry could print one.
    EXPECT_EQ(errors::StackRecording(), c.enabled);
  }
}

TEST(Logger, LevelFilterDropsLowerEntriesButIgnoresEnable) {
  auto sink = install(Level::Error);
  Info("dropped");
  Warnf("dropped %d", 1);
  Error("kept");
  ASSERT_EQ(sink->lines().size(), 1u);
  EXPECT_NE(sink->lines()[0].find("[ERROR]"), std::string::npos);

  // With logging disabled the checks say no, yet a direct entry is written.
  sink = install(Level::Debug, /*enabled=*/false);
  EXPECT_FALSE(IsDebugEnabled());
  const int line = __LINE__ + 1;
  Debug("direct");
  ASSERT_EQ(sink->lines().size(), 1u);
  EXPECT_TRUE(
      sink->lines()[0].ends_with("[DEBUG] [log_test.cc:" + std::to_string(line) + "] [direct]\n"))
      << sink->lines()[0];
}

[[gnu::noinline]] void logFailureInHelper(const quorin::Error& err) {
  Error("failed", {String("sql", "select 1"), Err(err)});
}

TEST(Logger, ErrorEntriesCarryTheCallersStack) {
  auto sink = install(Level::Debug);
  logFailureInHelper(errors::New("x"));
  Warn("no stack");
  const auto lines = sink->lines();
  ASSERT_EQ(lines.size(), 2u);
  const std::string& e = lines[0];
  EXPECT_NE(e.find("] [failed] [sql=\"select 1\"] [error=x] [errorVerbose=\"x\\n"),
            std::string::npos)
      << e;
  const size_t stack = e.find(" [stack=\"");
  ASSERT_NE(stack, std::string::npos) << e;
  EXPECT_TRUE(e.ends_with("\"]\n"));
  // Innermost frame first: the function that called Error, then its caller.
  const std::string frames = e.substr(stack);
  EXPECT_TRUE(frames.starts_with(
      " [stack=\"quorin::common::log::(anonymous namespace)::logFailureInHelper"))
      << frames;
  EXPECT_NE(frames.find("\\n\\t"), std::string::npos);
  EXPECT_NE(frames.find("log_test.cc:"), std::string::npos);
  EXPECT_NE(frames.find("ErrorEntriesCarryTheCallersStack"), std::string::npos);
  EXPECT_EQ(lines[1].find("stack="), std::string::npos) << lines[1];

  // The same place twice, the second time from frames the thread knows: the
  // same stack.
  for (int i = 0; i < 2; ++i) logFailureInHelper(errors::New("x"));
  const std::vector<std::string> all = sink->lines();
  ASSERT_EQ(all.size(), 4u);
  const std::string& first = all[2];
  const std::string& second = all[3];
  EXPECT_NE(first.find("ErrorEntriesCarryTheCallersStack"), std::string::npos) << first;
  EXPECT_EQ(second.substr(second.find(" [stack=\"")), first.substr(first.find(" [stack=\"")));
}

struct CountingArg : strfmt::Formattable {
  mutable int calls = 0;
  void FormatValue(std::string& out, const strfmt::Spec& spec) const override {
    ++calls;
    out.append(spec.plus ? "{Sql:select 1}" : "{select 1}");
  }
};

TEST(Logger, PrintfFormsFormatOnlyWrittenLevels) {
  auto sink = install(Level::Info);
  auto arg = std::make_shared<CountingArg>();
  Debugf("never %v", arg);
  EXPECT_EQ(arg->calls, 0);
  const int line = __LINE__ + 1;
  Errorf("函数[%s]执行错误，入参是[VariableParameter:%+v],错误信息:[%s]", "TransformPro", arg,
         "bad");
  EXPECT_EQ(arg->calls, 1);
  const auto lines = sink->lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("[log_test.cc:" + std::to_string(line) +
                          "] [\"函数[TransformPro]执行错误，入参是[VariableParameter:{Sql:select "
                          "1}],错误信息:[bad]\"] [stack=\""),
            std::string::npos)
      << lines[0];
  Infof("plain");
  EXPECT_TRUE(sink->lines().back().ends_with("] [plain]\n"));
}

// One call writes at most its budget and then one summary line at the highest
// level left out; a nested scope changes nothing, and the next call starts anew.
TEST(Logger, OneCallWritesABoundedLog) {
  auto sink = install(Level::Info);
  const std::string text(1000, 'x');
  auto bytes = [&] {
    size_t n = 0;
    for (const std::string& l : sink->lines()) n += l.size();
    return n;
  };
  for (int call = 0; call < 2; ++call) {
    const size_t before = sink->lines().size();
    {
      CallLogScope scope;
      for (int i = 0; i < 1000; ++i) {
        CallLogScope nested;
        Info(text);
        if (i % 100 == 99) Warnf("%s", text);
        Debug("below the level: neither written nor counted");
      }
    }
    const auto lines = sink->lines();
    ASSERT_GT(lines.size(), before + 100);
    size_t written = lines.size() - before - 1;
    EXPECT_TRUE(lines.back().find("[WARN]") != std::string::npos &&
                lines.back().find("...(" + std::to_string(1010 - written) +
                                  " more log entries of this call left out)") != std::string::npos)
        << lines.back();
  }
  EXPECT_LT(bytes(), 2 * (kCallLogBudget + 2048));
  // Outside a call nothing is left out.
  const size_t before = sink->lines().size();
  for (int i = 0; i < 400; ++i) Info(text);
  EXPECT_EQ(sink->lines().size(), before + 400);
}

TEST(Logger, WriteFailureIsReportedOncePerOutage) {
  auto sink = install(Level::Info);
  sink->setFail(true);
  testing::internal::CaptureStderr();
  Info("a");
  Info("b");
  sink->setFail(false);
  Info("c");
  sink->setFail(true);
  Info("d");
  const std::string err = testing::internal::GetCapturedStderr();
  size_t count = 0;
  for (size_t at = err.find(" write error: disk full\n"); at != std::string::npos;
       at = err.find(" write error: disk full\n", at + 1)) {
    ++count;
  }
  EXPECT_EQ(count, 2u) << err;
  ASSERT_EQ(sink->lines().size(), 1u);
  EXPECT_TRUE(sink->lines()[0].ends_with("[c]\n"));
}

TEST(Logger, OversizedEntryIsDroppedAndReported) {
  TempDir tmp;
  Config cfg;
  cfg.Level = Level::Info;
  cfg.File.Filename = tmp.path + "/quorin.log";
  cfg.File.MaxSize = 1;
  auto r = initLogger(cfg);
  ASSERT_TRUE(r.has_value());
  ReplaceGlobals(r->logger, r->props);
  SetEnabled(true);
  const std::string big(1024 * 1024, 'x');
  testing::internal::CaptureStderr();
  Info(big);
  Info("small");
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find(" write error: write length "), std::string::npos) << err;
  EXPECT_NE(err.find(" exceeds maximum file size 1048576\n"), std::string::npos) << err;
  std::ifstream f(cfg.File.Filename);
  std::string line, rest;
  std::getline(f, line);
  EXPECT_TRUE(line.ends_with("] [small]")) << line;
  EXPECT_FALSE(std::getline(f, rest));
}

TEST(Logger, LogFileName) {
  TempDir tmp;
  EXPECT_EQ(generateLogFileName(tmp.path), tmp.path + "/quorin.log");
  EXPECT_EQ(generateLogFileName(tmp.path + "/"), tmp.path + "/quorin.log");
  EXPECT_EQ(generateLogFileName(tmp.path + "/a/b"), tmp.path + "/a/b/quorin.log");
  EXPECT_TRUE(fs::is_directory(tmp.path + "/a/b"));

  const std::string file = tmp.path + "/plain";
  std::ofstream(file) << "x";
  testing::internal::CaptureStderr();
  EXPECT_EQ(generateLogFileName(file), "quorin.log");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "quorin: 日志路径不是目录:  " + file + "\n");

  testing::internal::CaptureStderr();
  EXPECT_EQ(generateLogFileName(file + "/sub"), "quorin.log");
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(err.starts_with("quorin: 日志目录无法访问:  " + file + "/sub failed: ")) << err;

  testing::internal::CaptureStderr();
  ::chmod(tmp.path.c_str(), 0500);
  const bool privileged = ::access((tmp.path + "/x").c_str(), F_OK) != 0 && ::geteuid() == 0;
  const std::string made = generateLogFileName(tmp.path + "/new");
  ::chmod(tmp.path.c_str(), 0700);
  const std::string err2 = testing::internal::GetCapturedStderr();
  if (!privileged) {
    EXPECT_EQ(made, "quorin.log");
    EXPECT_TRUE(err2.starts_with(
        "quorin: 日志目录不存在且无法创建，Dravik日志输出到程序当前目录下:  " + tmp.path +
        "/new failed: mkdir "))
        << err2;
  }
}

TEST(Logger, DirectoryAsFileNameFails) {
  TempDir tmp;
  FileLogConfig cfg;
  cfg.Filename = tmp.path;
  auto r = initFileLog(cfg);
  ASSERT_FALSE(r.has_value());
  EXPECT_EQ(r.error().Text(), "can't use directory as log file name");
}

TEST(Logger, LevelTexts) {
  EXPECT_EQ(LevelFromText("debug"), Level::Debug);
  EXPECT_EQ(LevelFromText("info"), Level::Info);
  EXPECT_EQ(LevelFromText("warn"), Level::Warn);
  EXPECT_EQ(LevelFromText("error"), Level::Error);
  EXPECT_EQ(LevelFromText("ERROR"), Level::Info);
  EXPECT_EQ(LevelFromText("trace"), Level::Info);
}

}  // namespace
}  // namespace quorin::common::log
