#include "entry/main.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "common/config/global_config.h"
#include "common/constant/db_type.h"
#include "common/session.h"
#include "entry/trans/diag_test_util.h"

namespace quorin::entry {
namespace {

namespace constant = common::constant;

class MainLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto cfg = common::config::NewConfig();
    ASSERT_TRUE(cfg.has_value());
    common::config::InstallGlobalConfig(std::move(*cfg));
    common::InstallSessionManager(common::NewSessionManager());
  }
  std::string all() {
    std::string out;
    for (const std::string& l : log->Lines()) out += l;
    return out;
  }
  std::shared_ptr<trans::diagtest::LogSink> log;
};

// A thread keeps its request text and answer buffers: after requests of every
// size (below, around and above the sizes kept) each text answers as it does
// on a new thread.
TEST_F(MainLogTest, KeptBuffersAnswerAsOnNewThread) {
  auto select = [](int columns) {
    std::string s = "select ";
    for (int i = 0; i < columns; ++i) s += (i > 0 ? ", c" : "c") + std::to_string(i);
    return s + " from t where a = 1";
  };
  const std::string texts[] = {select(1), select(400), select(3),   select(3000), select(2),
                               "commit",  "",          select(150), "select 1 x", select(2)};
  auto answer = [](int target, const std::string& sql) {
    std::string buf(1 << 17, '\xff');
    int rc = TransformSQLImpl(constant::ORACLE, target, sql, buf.data(),
                              static_cast<int>(buf.size()), "", nullptr);
    return std::to_string(rc) + ":" + (rc == 0 ? std::string(buf.c_str()) : std::string());
  };
  for (int target : {constant::ORACLE_19C, constant::MYSQL, constant::POSTGRESQL}) {
    for (const std::string& sql : texts) {
      std::string fresh;
      std::thread([&] { fresh = answer(target, sql); }).join();
      EXPECT_EQ(answer(target, sql), fresh) << target << ' ' << sql.size();
    }
  }
}

// Host input quoted by the log lines of the shells is masked and cut.
TEST_F(MainLogTest, FailingTranslationLogsNoSecretAndBoundedSQL) {
  log = trans::diagtest::CaptureLog(common::log::Level::Debug);
  const std::string secrets[] = {
      "CREATE USER u1 IDENTIFIED BY Secr3tA01",
      "SET PASSWORD FOR u1 = 'Secr3tA02'",
      "CONNECT u1/Secr3tA03@db",
  };
  for (const std::string& sql : secrets) {
    char buf[64];
    TransformSQLImpl(constant::ORACLE, constant::SQLSVR, sql, buf, sizeof(buf),
                     R"({"Password":"Secr3tB"})", nullptr);
  }
  ASSERT_TRUE(log->Has("Dravik转换失败"));
  EXPECT_EQ(all().find("Secr3t"), std::string::npos) << all();
  EXPECT_NE(all().find("CREATE USER u1 IDENTIFIED BY ******"), std::string::npos);

  // A megabyte script: every entry stays within a fixed size.
  std::string script(1 << 20, 'x');
  const size_t before = log->Lines().size();
  char buf[64];
  TransformSQLImpl(constant::ORACLE, constant::SQLSVR, script, buf, sizeof(buf), "", nullptr);
  auto lines = log->Lines();
  ASSERT_GT(lines.size(), before);
  size_t written = 0;
  for (size_t i = before; i < lines.size(); ++i) written += lines[i].size();
  EXPECT_LT(written, size_t{64} << 10);
  EXPECT_NE(all().find("(1048576 bytes in all)"), std::string::npos);
}

// A split script failing in every statement: one call's log stays within its
// budget and ends with one line counting what was left out.
TEST_F(MainLogTest, SplitScriptFailingEverywhereWritesABoundedLog) {
  log = trans::diagtest::CaptureLog(common::log::Level::Debug);
  ASSERT_TRUE(
      common::config::GlobalConfig().SetString("quorin.splitsql.transform.multisql", "1").ok());
  std::string script;
  for (int i = 0; i < 3000; ++i)
    script.append("select ").append(std::to_string(i)).append(" from;\n");
  char buf[64];
  for (int call = 0; call < 2; ++call) {
    const size_t before = log->Lines().size();
    TransformSQLImpl(constant::ORACLE, constant::MYSQL, script, buf, sizeof(buf), "", nullptr);
    const auto lines = log->Lines();
    ASSERT_GT(lines.size(), before);
    size_t written = 0;
    for (size_t i = before; i < lines.size(); ++i) written += lines[i].size();
    EXPECT_LT(written, common::log::kCallLogBudget + 3 * 4096 + 1024);
    EXPECT_NE(lines.back().find(" more log entries of this call left out)"), std::string::npos)
        << lines.back();
  }
}

// The debug lines of a split script mask its failing statement's password.
TEST_F(MainLogTest, SplitScriptDebugLinesMaskPasswords) {
  log = trans::diagtest::CaptureLog(common::log::Level::Debug);
  ASSERT_TRUE(
      common::config::GlobalConfig().SetString("quorin.splitsql.transform.multisql", "1").ok());
  char buf[64];
  TransformSQLImpl(constant::ORACLE, constant::GAUSSDB_ORACLE,
                   "create user u1 identified by Secr3tM x(((;\nselect 1 from dual;", buf,
                   sizeof(buf), "", nullptr);
  ASSERT_TRUE(log->Has("identified by ******")) << all();
  EXPECT_EQ(all().find("Secr3tM"), std::string::npos) << all();
}

TEST_F(MainLogTest, SettingWritesLogNoSecret) {
  log = trans::diagtest::CaptureLog(common::log::Level::Debug);
  SetParamStrImpl("quorin.x.password", "Secr3tC", 0);
  SetGlobalStaticParameterImpl(R"({"quorin.skip":"maybe","DB_PASSWORD":"Secr3tD")");
  EXPECT_TRUE(log->Has("执行SetParamStr函数"));
  EXPECT_TRUE(log->Has("SetGlobalStaticParameter"));
  EXPECT_EQ(all().find("Secr3t"), std::string::npos) << all();
}

}  // namespace
}  // namespace quorin::entry
