// Start-up of the library itself, each case in a fresh process (a death test
// child re-executed from the start), so that the real logger is installed
// from the case's configuration.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "common/ast/node.h"
#include "common/log/log.h"
#include "entry/trans/init.h"
#include "entry/trans/init_test_util.h"

namespace quorin::entry::trans {
namespace {

using ::testing::Eq;
using ::testing::ExitedWithCode;
using ::testing::HasSubstr;

// Carries the directory's name from the test to the re-executed child, whose expected texts must
// contain the same path.
constexpr const char* kDirVar = "QUORIN_INIT_PROCESS_TEST_DIR";

// A directory shared by the test and its child: made by the test, handed to
// the child through the environment.
class SharedDir {
 public:
  // The child runs the test body from its start, so this constructor runs there too. Finding the
  // variable set, it takes over the parent's directory and does not own it.
  SharedDir() {
    if (const char* d = std::getenv(kDirVar)) {
      path = d;
      owner_ = false;
      return;
    }
    char tmpl[] = "/tmp/quorin_init_XXXXXX";
    path = ::mkdtemp(tmpl);
    ::setenv(kDirVar, path.c_str(), 1);
  }
  // Only the parent cleans up. It also clears the variable; otherwise the next test would take
  // itself for a child and use a directory that is gone.
  ~SharedDir() {
    if (!owner_) return;
    ::unsetenv(kDirVar);
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::string path;

 private:
  bool owner_ = true;
};

// Checks inside the child; the child's exit code tells the test.
class ChildChecks {
 public:
  // Failures are collected rather than ending the child, so one run reports all of them.
  void expect(bool ok, const std::string& what) {
    if (!ok) failures_.push_back(what);
  }
  void expectEq(const std::string& got, const std::string& want, const std::string& what) {
    if (got != want) failures_.push_back(what + ": got [" + got + "], want [" + want + "]");
  }
  // The failures go to standard error, where they also break the test's comparison of that output.
  // _Exit runs no destructors or exit handlers, so nothing is torn down in the child.
  [[noreturn]] void exit() {
    for (const std::string& f : failures_) std::fprintf(stderr, "CHECK FAILED: %s\n", f.c_str());
    std::fflush(stderr);
    std::_Exit(failures_.empty() ? 0 : 1);
  }

 private:
  std::vector<std::string> failures_;
};

class InitProcess : public ::testing::Test {
 protected:
  // This style re-executes the test program for each death test, which gives every case its own
  // untouched ProcessStartup().
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
  SharedDir dir;
};

// The configuration names no level. The marker written as an error shows that the right file is
// being read; without it the checks for missing lines would also pass on an empty or wrong file.
TEST_F(InitProcess, DefaultLevelErrorWritesNoInfoLines) {
  std::string conf = dir.path + "/conf";
  std::filesystem::create_directories(conf);
  std::ofstream(conf + "/quorin.conf") << "quorin.log.path=" + dir.path + "/log\n";
  EXPECT_EXIT(
      {
        ChildChecks c;
        c.expectEq(InitWithNoPanic("quorin_conf_dir=" + conf), "", "start-up");
        common::log::Error("marker entry");
        std::string log = testutil::readFile(dir.path + "/log/quorin.log");
        c.expect(log.find("marker entry") != std::string::npos,
                 "the log file is the configured one");
        c.expect(log.find("quorin initialize") == std::string::npos, "no info line: " + log);
        c.expect(log.find("quorin init ---") == std::string::npos, "no banner: " + log);
        c.exit();
      },
      ExitedWithCode(0), Eq(""));
}

// The options carry blanks around key and value and an unknown key. The directory must come out
// trimmed, while the log line shows the options as they were given.
TEST_F(InitProcess, InfoLevelLogsTheSteps) {
  std::string conf = dir.path + "/conf";
  std::filesystem::create_directories(conf);
  std::ofstream(conf + "/quorin.conf")
      << "quorin.log.level = info\nquorin.log.path=" + dir.path + "/log\n";
  EXPECT_EXIT(
      {
        ChildChecks c;
        std::string options = " quorin_conf_dir = " + conf + " ; other=1";
        c.expectEq(InitWithNoPanic(options), "", "start-up");
        std::string log = testutil::readFile(dir.path + "/log/quorin.log");
        c.expect(log.find("[\"配置文件位置来源: 初始化接口传入\"] [options=\"" + options + "\"]") !=
                     std::string::npos,
                 "source line: " + log);
        c.expect(log.find("[\"quorin initialize success\"]") != std::string::npos, "success line");
        c.expect(log.find("[\"quorin version:\"] [version=25.3.1]") != std::string::npos, "banner");
        c.expectEq(ConfPath(), conf, "confPath");
        c.expect(IsInit(), "isInit");
        // Start-up routes the printers' information lines to the log.
        common::ast::LogInfo("目标库mysql系列，特殊处理dual");
        log = testutil::readFile(dir.path + "/log/quorin.log");
        c.expect(log.find("[目标库mysql系列，特殊处理dual]") != std::string::npos,
                 "dual line: " + log);
        c.exit();
      },
      ExitedWithCode(0), Eq(""));
}

// The second call names a valid directory and must still get the first failure, since its options
// are ignored. The case holds only where no installed copy of the file is found.
TEST_F(InitProcess, MissingConfigurationIsRememberedForEveryCall) {
  std::string work = dir.path + "/work";
  std::string good = dir.path + "/good";
  std::filesystem::create_directories(work);
  std::filesystem::create_directories(good);
  std::ofstream(good + "/quorin.conf") << "";
  std::string path = work + "/config/quorin.conf";
  // The same text that systemError builds for a failed stat, with the system's own wording for the
  // error number.
  std::string failure = "stat " + path + ": " + std::strerror(ENOENT);
  // Three calls fail but the output holds each message once, because both are written inside the
  // single run. The first one has no line end, so the second follows it directly.
  EXPECT_EXIT(
      {
        ChildChecks c;
        ::unsetenv("quorin_conf_dir");
        c.expect(::chdir(work.c_str()) == 0, "chdir");
        // An empty option value falls through to the (unset) environment variable
        // and then to config/ under the working directory.
        c.expectEq(InitWithNoPanic("quorin_conf_dir = "), failure, "first result");
        c.expectEq(InitWithNoPanic("quorin_conf_dir=" + good), failure, "second result");
        Status st = EnsureStarted();
        c.expect(!st.ok() && st.error().Text() == failure, "guard of the other exports");
        c.expect(!IsInit(), "not started");
        c.expectEq(ConfPath(), work + "/config", "confPath");
        c.exit();
      },
      ExitedWithCode(0),
      Eq("quorin: 配置文件不存在:[" + path + "]Dravik初始化失败，应用无法启动:" + failure + "\n"));
}

// Start-up begins through the guard, with no options, and must find the variable's directory,
// whose name contains a blank. A later call with a directory that does not exist succeeds, as it
// only reads the remembered result.
TEST_F(InitProcess, EnvironmentVariableAndImplicitStart) {
  std::string conf = dir.path + "/env conf";
  std::filesystem::create_directories(conf);
  std::ofstream(conf + "/quorin.conf") << "quorin.log.path=" + dir.path + "/log\nquorin.skip=on\n";
  EXPECT_EXIT(
      {
        ChildChecks c;
        ::setenv("quorin_conf_dir", conf.c_str(), 1);
        c.expect(EnsureStarted().ok(), "implicit start-up");
        c.expectEq(ConfPath(), conf, "confPath");
        c.expectEq(InitWithNoPanic("quorin_conf_dir=/nonexistent"), "", "later QuorinInit");
        c.expectEq(ConfPath(), conf, "confPath unchanged");
        c.exit();
      },
      ExitedWithCode(0), Eq(""));
}

// A directory stands where the log file should be, so the run ends at the logger step, after the
// configuration was read. Standard error thus holds just the closing message and nothing from the
// search for the file.
TEST_F(InitProcess, LogPathNamingADirectoryFailsStartUp) {
  std::string conf = dir.path + "/conf";
  std::filesystem::create_directories(conf);
  std::filesystem::create_directories(dir.path + "/log/quorin.log");
  std::ofstream(conf + "/quorin.conf") << "quorin.log.path=" + dir.path + "/log\n";
  // The prefix comes from transInit and the rest from the logger's error, joined by wrapf.
  std::string failure = "初始化日志组件失败,错误信息:can't use directory as log file name";
  EXPECT_EXIT(
      {
        ChildChecks c;
        c.expectEq(InitWithNoPanic("quorin_conf_dir=" + conf), failure, "result");
        c.expect(!IsInit(), "not started");
        c.exit();
      },
      ExitedWithCode(0), Eq("Dravik初始化失败，应用无法启动:" + failure + "\n"));
}

}  // namespace
}  // namespace quorin::entry::trans
