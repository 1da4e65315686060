#include "entry/trans/reload.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "common/config/global_config.h"
#include "common/derived_maps.h"
#include "common/session.h"
#include "entry/trans/diag_test_util.h"
#include "entry/trans/init.h"

namespace quorin::entry::trans {
namespace {

namespace config = common::config;
namespace fs = std::filesystem;
using diagtest::DiagDir;
using diagtest::WaitFor;

// A fresh global configuration and session table, and a captured debug log.
class OverrideTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto cfg = config::NewConfig();
    ASSERT_TRUE(cfg.has_value());
    config::InstallGlobalConfig(std::move(*cfg));
    common::InstallSessionManager(common::NewSessionManager());
    log = diagtest::CaptureLog(common::log::Level::Debug);
  }
  config::Config& global() { return config::GlobalConfig(); }
  std::string get(std::string_view key) { return global().GetString(key).value_or("?"); }

  std::shared_ptr<diagtest::LogSink> log;
};

// A watcher over a temporary configuration directory.
class WatcherTest : public OverrideTest {
 protected:
  void SetUp() override {
    OverrideTest::SetUp();
    conf = dir.File("quorin.conf");
    trigger = dir.File("quorin.reload");
    dir.Write("quorin.conf", "quorin.schema = first\nquorin.slowsql.length = 100\n");
    ASSERT_TRUE(global().ParseFromFile(conf).ok());
    watcher = std::make_unique<ConfigWatcher>(dir.path, [this](const std::string& path) {
      return ReloadInto(path, config::GlobalConfig(), dir.path);
    });
    watcher->Start();
  }
  void TearDown() override { watcher->Stop(); }

  // Creates the trigger and waits until the watcher has deleted it.
  void reload() {
    dir.Write("quorin.reload", "");
    ASSERT_TRUE(WaitFor([&] { return !fs::exists(trigger); })) << "trigger not removed";
    ASSERT_TRUE(WaitFor([&] { return log->Has("]已删除,如需再次更新Dravik配置请重新添加"); }));
  }
  // Waits until the watcher has seen an event on path.
  void seen(const std::string& path) {
    ASSERT_TRUE(WaitFor([&] { return log->Has("event.Name = [" + path + "]"); })) << path;
  }

  DiagDir dir;
  std::string conf;
  std::string trigger;
  std::unique_ptr<ConfigWatcher> watcher;
};

TEST_F(WatcherTest, TriggerReloadsEditedFileAndKeepsOverridesOfAbsentKeys) {
  SetParamStr("quorin.skip", "1", 0);
  ASSERT_EQ(get("quorin.skip"), "true");
  dir.Write("quorin.conf", "quorin.schema = second\n");
  reload();
  EXPECT_EQ(get("quorin.schema"), "second");
  EXPECT_EQ(get("quorin.skip"), "true");           // override of a key the file lacks
  EXPECT_EQ(get("quorin.slowsql.length"), "100");  // absent from the new file
  EXPECT_EQ(log->Count("开始更新Dravik配置信息[" + conf + " ]"), 1u);
  EXPECT_TRUE(log->Has("完成更新Dravik配置信息[" + conf + " ]"));
  EXPECT_TRUE(log->Has("触发热加载文件监听事件[CREATE],event.Name = [" + trigger + "]"));

  // The watcher keeps going: a second trigger reloads again.
  dir.Write("quorin.conf", "quorin.schema = third\n");
  reload();
  EXPECT_EQ(get("quorin.schema"), "third");
}

TEST_F(WatcherTest, EditsAndOtherFilesChangeNothing) {
  dir.Write("quorin.conf", "quorin.schema = edited\n");
  dir.Write("other.txt", "x");
  seen(dir.File("other.txt"));
  EXPECT_EQ(get("quorin.schema"), "first");
  EXPECT_TRUE(fs::exists(dir.File("other.txt")));
  EXPECT_FALSE(log->Has("开始更新Dravik配置信息"));
}

TEST_F(WatcherTest, TriggerWithoutConfigFileIsRemovedAndLogged) {
  fs::remove(conf);
  ASSERT_TRUE(WaitFor([&] { return log->Has("危险操作:删除Dravik配置文件:" + conf); }));
  EXPECT_EQ(get("quorin.schema"), "first");
  reload();
  EXPECT_TRUE(log->Has("配置文件[" + conf +
                       "]不存在, 禁止动态更新,请先恢复配置文件[quorin.conf]再进行更新"));
  EXPECT_FALSE(log->Has("开始更新Dravik配置信息"));
  EXPECT_EQ(get("quorin.schema"), "first");
}

TEST_F(WatcherTest, BadLineAppliesNothingAndWatcherGoesOn) {
  dir.Write("quorin.conf", "quorin.schema = changed\nno equals sign here\nquorin.skip = 1\n");
  reload();
  EXPECT_EQ(get("quorin.schema"), "first");  // the line before the bad one is not applied
  EXPECT_EQ(get("quorin.skip"), "false");
  EXPECT_TRUE(log->Has("热加载配置文件失败,失败原因:[热加载配置文件失败,错误信息:"));
  EXPECT_TRUE(log->Has("invalid config item: no equals sign here"));

  dir.Write("quorin.conf", "quorin.schema = fixed\nquorin.notnull.behavior = 7\n");
  reload();
  EXPECT_EQ(get("quorin.schema"), "first");  // an invalid value refuses the whole file too
  dir.Write("quorin.conf", "quorin.schema = fixed\n");
  reload();
  EXPECT_EQ(get("quorin.schema"), "fixed");
}

// A quorin.conf that is not a regular file, or too large, is refused with a
// logged error; the watcher neither blocks nor stops.
TEST_F(WatcherTest, UnusableConfigFileIsRefusedAndWatcherGoesOn) {
  struct Case {
    std::string name;
    std::function<void()> plant;
    std::string cause;
  };
  const Case cases[] = {
      {"fifo", [&] { ASSERT_EQ(::mkfifo(conf.c_str(), 0600), 0); }, "not a regular file"},
      {"device link", [&] { fs::create_symlink("/dev/zero", conf); }, "is a symbolic link"},
      {"oversized", [&] { dir.Write("quorin.conf", std::string(kMaxConfFileBytes + 1, '#')); },
       "larger than"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(conf);
    c.plant();
    const size_t before = log->Count("热加载配置文件失败,失败原因:");
    reload();
    EXPECT_EQ(log->Count("热加载配置文件失败,失败原因:"), before + 1);
    EXPECT_EQ(log->Count(c.cause), 1u);
    EXPECT_EQ(get("quorin.schema"), "first");
  }
  fs::remove(conf);
  dir.Write("quorin.conf", "quorin.schema = fixed\n");
  reload();
  EXPECT_EQ(get("quorin.schema"), "fixed");
}

TEST_F(WatcherTest, ReloadSetsFileSettingsAndRebuildsMaps) {
  dir.Write("quorin.conf", "quorin.log.enable = 0\nquorin.null.table.columns = t1:c1,c2\n");
  reload();
  EXPECT_EQ(get("quorin.log.enable"), "false");
  EXPECT_FALSE(common::log::IsErrorEnabled());  // the level checks follow at once
  const auto& map = common::NullTableColumnsMap.Get();
  ASSERT_EQ(map.count("t1"), 1u);
  EXPECT_EQ(map.at("t1").size(), 2u);
  common::log::SetEnabled(true);
}

TEST(ReloadTest, RefusedBeforeStartup) {
  if (IsInit()) GTEST_SKIP() << "start-up ran in this process";
  Status st = reloadConfigFile("/nonexistent/quorin.conf");
  ASSERT_FALSE(st.ok());
  EXPECT_EQ(st.error().Text(), "热加载配置文件失败,未初始化");
}

TEST(ReloadTest, WatcherOnMissingDirectoryLogsAndStops) {
  auto log = diagtest::CaptureLog(common::log::Level::Debug);
  ConfigWatcher w("/nonexistent/quorin-conf-dir");
  w.Start();
  w.Stop();
  EXPECT_TRUE(log->Has("热加载配置文件监听器添加监听路径失败,失败原因:["));
  ConfigWatcher empty("");
  empty.Start();
  empty.Stop();
  EXPECT_TRUE(log->Has("热加载配置文件监听器初始化失败,监听文件路径不能为空"));
}

// Counts the threads of the calling process.
size_t threadCount() {
  size_t n = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator("/proc/self/task")) ++n;
  return n;
}

size_t threadsWithWatcher = 0;

// At exit the watcher thread is joined before what was set up earlier is
// destroyed: an exit handler registered before the watcher started finds it
// gone.
TEST(ReloadTest, WatcherIsJoinedAtExit) {
  // A fresh process: no watcher of an earlier test in its slot.
  const std::string style = GTEST_FLAG_GET(death_test_style);
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  DiagDir dir;
  // The child runs the test again with a directory of its own, which no
  // destructor removes there: its exit handler does, after the join.
  static std::string childDir;
  childDir = dir.path;
  EXPECT_EXIT(
      {
        std::atexit([] {
          const int code = threadCount() < threadsWithWatcher ? 7 : 8;
          std::error_code ec;
          std::filesystem::remove_all(childDir, ec);
          _exit(code);
        });
        const size_t before = threadCount();
        DynamicLoadConf(dir.path);
        threadsWithWatcher = threadCount();
        if (threadsWithWatcher <= before) _exit(9);
        std::exit(0);
      },
      ::testing::ExitedWithCode(7), "");
  GTEST_FLAG_SET(death_test_style, style);
}

TEST_F(OverrideTest, SetParamStrThroughHandles) {
  auto session = common::SM()->CreateSession();
  ASSERT_TRUE(session.has_value());
  const uint64_t h = static_cast<uint64_t>((*session)->SessionID);
  SetParamStr("quorin.schema", "sess", h);
  EXPECT_EQ((*session)->Config->Schema(), "sess");
  EXPECT_EQ(get("quorin.schema"), "quorin");

  // A freed handle is refused: the global object stays as it was.
  ASSERT_TRUE(common::SM()->FreeSession(h).ok());
  SetParamStr("quorin.schema", "stale", h);
  EXPECT_EQ(get("quorin.schema"), "quorin");
  EXPECT_TRUE(log->Has("is already free"));

  SetParamStr("quorin.no.such.key", "1", 0);
  EXPECT_TRUE(log->Has("unsupport config quorin.no.such.key"));
  SetParamStr("quorin.log.level", "debug", 0);  // a file setting
  EXPECT_EQ(get("quorin.log.level"), "error");
}

TEST_F(OverrideTest, SetParamIntAndBoolReturnFailures) {
  EXPECT_TRUE(SetParamInt("quorin.slowsql.length", 42, 0).ok());
  EXPECT_EQ(get("quorin.slowsql.length"), "42");
  EXPECT_TRUE(SetParamBool("quorin.skip", true, 0).ok());
  EXPECT_EQ(get("quorin.skip"), "true");
  EXPECT_FALSE(SetParamInt("quorin.notnull.behavior", 5, 0).ok());
  EXPECT_FALSE(SetParamBool("quorin.slowsql.length", true, 0).ok());
  EXPECT_FALSE(SetParamInt("quorin.print.sysinfo", 1, 0).ok());
  EXPECT_FALSE(SetParamInt("quorin.slowsql.length", 1, 999999).ok());
  EXPECT_EQ(get("quorin.slowsql.length"), "42");
  EXPECT_EQ(get("quorin.print.sysinfo"), "false");
}

TEST_F(OverrideTest, SetParamStrRebuildsItsMapButStaticParameterDoesNot) {
  SetParamStr("quorin.null.table.columns", "t1:c1", 0);
  EXPECT_EQ(common::NullTableColumnsMap.Get().count("t1"), 1u);
  ASSERT_TRUE(SetGlobalStaticParameter(R"({"quorin.null.table.columns": "t2:c2"})").ok());
  EXPECT_EQ(get("quorin.null.table.columns"), "t2:c2");
  EXPECT_EQ(common::NullTableColumnsMap.Get().count("t1"), 1u);
  EXPECT_EQ(common::NullTableColumnsMap.Get().count("t2"), 0u);
}

TEST_F(OverrideTest, GlobalStaticParameterMembers) {
  struct Case {
    const char* json;
    const char* key;
    const char* want;     // value of key afterwards
    const char* logText;  // a log line must contain this ("" for none expected)
  };
  const Case cases[] = {
      {R"({"quorin.slowsql.length": 2.9})", "quorin.slowsql.length", "2", ""},
      {R"({"quorin.slowsql.length": -2.9})", "quorin.slowsql.length", "-2", ""},
      {R"({"quorin.slowsql.length": 77})", "quorin.slowsql.length", "77", ""},
      {R"({"quorin.schema": "s1", "quorin.skip": true})", "quorin.schema", "s1", ""},
      {R"({"quorin.slowsql.length": [1]})", "quorin.slowsql.length", "2000",
       "SetGlobalStaticParameter 不支持的类型"},
      {R"({"quorin.slowsql.length": null})", "quorin.slowsql.length", "2000",
       "SetGlobalStaticParameter 不支持的类型"},
      {R"({"quorin.slowsql.length": 1e300})", "quorin.slowsql.length", "2000",
       "SetGlobalStaticParameter 设置整型类型参数失败"},
      {R"({"quorin.slowsql.length": 18446744073709551615})", "quorin.slowsql.length", "2000",
       "SetGlobalStaticParameter 设置整型类型参数失败"},
      {R"({"quorin.slowsql.length": true})", "quorin.slowsql.length", "2000",
       "SetGlobalStaticParameter 设置布尔型类型参数失败"},
      {R"({"quorin.skip": "maybe"})", "quorin.skip", "false",
       "SetGlobalStaticParameter 设置字符串类型参数失败"},
      {R"({"quorin.no.such": 1, "quorin.schema": "kept"})", "quorin.schema", "kept",
       "配置项=quorin.no.such"},
      {R"({"quorin.print.sysinfo": 1})", "quorin.print.sysinfo", "false",
       "SetGlobalStaticParameter 设置整型类型参数失败"},
  };
  for (const Case& c : cases) {
    SetUp();
    SCOPED_TRACE(c.json);
    EXPECT_TRUE(SetGlobalStaticParameter(c.json).ok());
    EXPECT_EQ(get(c.key), c.want);
    if (*c.logText != '\0') {
      EXPECT_TRUE(log->Has(c.logText));
    } else {
      EXPECT_TRUE(log->Lines().empty()) << log->Lines().front();
    }
  }
}

TEST_F(OverrideTest, GlobalStaticParameterRefusesNonObjects) {
  for (const char* json : {"[1, 2]", "{\"quorin.schema\": ", "\"text\"", "", "{\"a\":1} x"}) {
    SetUp();
    SCOPED_TRACE(json);
    EXPECT_FALSE(SetGlobalStaticParameter(json).ok());
    EXPECT_TRUE(log->Has("SetGlobalStaticParameter 全局静态参数json字符串解析失败"));
    EXPECT_EQ(get("quorin.schema"), "quorin");
  }
  // Deep nesting is read without deep recursion.
  SetUp();
  const std::string deep(200000, '[');
  EXPECT_FALSE(SetGlobalStaticParameter(deep + std::string(200000, ']')).ok());
  EXPECT_TRUE(
      SetGlobalStaticParameter("{\"quorin.schema\": " + deep + std::string(200000, ']') + "}")
          .ok());
  EXPECT_TRUE(log->Has("SetGlobalStaticParameter 不支持的类型"));
  SetUp();
  EXPECT_TRUE(SetGlobalStaticParameter("null").ok());
  EXPECT_TRUE(log->Lines().empty());
}

// A malformed text answers with the reader's position and kind, never with
// its excerpt of the input, which may hold a password.
TEST_F(OverrideTest, GlobalStaticParameterErrorsQuoteNoInput) {
  Status st = SetGlobalStaticParameter(R"({"DB_PASSWORD": "Sec\ret)");
  ASSERT_FALSE(st.ok());
  EXPECT_EQ(st.Text().find("Sec"), std::string::npos) << st.Text();
  EXPECT_NE(st.Text().find("parse error at byte"), std::string::npos) << st.Text();
}

}  // namespace
}  // namespace quorin::entry::trans
