#include "entry/trans/metadata.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "common/config/config.h"
#include "common/config/global_config.h"
#include "common/rewrite/metas_base.h"
#include "entry/trans/init_test_util.h"

namespace quorin::entry::trans {
namespace {

using common::log::Level;
using ::testing::HasSubstr;
using ::testing::Not;
using testutil::CaptureLog;
using testutil::TempDir;

constexpr std::string_view kSuccess =
    R"({"targetSql":"","state":"00000","message":"SUCCESS","before":"","after":"",)"
    R"("columnCountSum":0,"autoIncrementColumnIndex":0,"bindVariableOrder":null,"sqlType":"",)"
    R"("dontCache":false})";

std::string failure(std::string_view escapedMessage) {
  return std::string(R"({"targetSql":"","state":"BVQ00005","message":")") +
         std::string(escapedMessage) +
         R"(","before":"","after":"","columnCountSum":0,"autoIncrementColumnIndex":0,)"
         R"("bindVariableOrder":null,"sqlType":"","dontCache":false})";
}

void setSwitch(bool on, std::string_view frequency = "1440") {
  auto& g = common::config::GlobalConfig();
  ASSERT_TRUE(g.setStringInternel("quorin.table.metadata.schedule.switch", on ? "1" : "0").ok());
  ASSERT_TRUE(g.setStringInternel("quorin.table.metadata.schedule.frequency", frequency).ok());
}

TEST(MetadataRequests, TableRecordsAnswerAndLogNothing) {
  auto log = CaptureLog(Level::Debug);
  EXPECT_EQ(InitTableMetas(R"([{"tableName":"T","ignoreColumns":[{"columnName":"C"}]}])"),
            kSuccess);
  EXPECT_EQ(InitTableMetas("x"), failure("输入参数错误 [x]"));
  EXPECT_EQ(InitTableMetas("x\n"), failure("输入参数错误 [x\\n]"));
  EXPECT_TRUE(log->lines().empty());
}

TEST(MetadataRequests, FailedLoadAnswersAndLogsTheMaskedInput) {
  setSwitch(false);
  auto log = CaptureLog(Level::Debug);
  const std::string in = R"({"password":"s3cret x host=evil", "targetDialect":"MYSQL")";
  std::string answer = InitTableColumnMetas(in);
  EXPECT_EQ(answer,
            failure(R"(输入参数错误 [{\"password\":\"******\", \"targetDialect\":\"MYSQL\"])"));
  EXPECT_TRUE(log->has("开始初始化元数据, 入参:["));
  EXPECT_TRUE(log->has("元数据初始化失败:["));
  for (const std::string& l : log->lines()) EXPECT_THAT(l, Not(HasSubstr("s3cret")));

  answer = InitTableColumnMetas(R"({"targetDialect":"dm","schemas":"app"})");
  EXPECT_THAT(answer, HasSubstr(R"("state":"BVQ00005")"));
  EXPECT_TRUE(log->has("当前不支持获取目标库[dm]的元数据"));
}

class RefreshTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetRefreshMinuteForTest(std::chrono::milliseconds(200));
    setSwitch(true, "1");
  }
  void TearDown() override {
    setSwitch(false);
    SetRefreshMinuteForTest(std::chrono::milliseconds(0));
  }
  std::string input(std::string_view schemas, std::string_view file) {
    return std::string(R"({"targetDialect":"MYSQL","host":"refresh","schemas":")") +
           std::string(schemas) + R"(","metaDataFilePath":")" + dir_.file(file) + "\"}";
  }
  static size_t loads(testutil::MemorySink& log) {
    return log.grep("函数InitTableColumnMetas 加载元数据临时文件！").size();
  }
  TempDir dir_;
};

// The first load runs before the answer (its failure answered as with the
// switch off); the task then loads at every period.
TEST_F(RefreshTest, FirstLoadAnswersThenTheTaskLoadsPeriodically) {
  dir_.write("a.json", R"([{"schemaName":"ra","tableName":"T","columnName":"C"}])");
  dir_.write("b.json", R"([{"schemaName":"ra","tableName":"U","columnName":"C"}])");
  auto log = CaptureLog(Level::Info);
  const size_t before = RefreshTaskCount();

  // Input that cannot load, and a load that fails, answer so and start no task.
  EXPECT_THAT(InitTableColumnMetas("x"), HasSubstr(R"("state":"BVQ00005")"));
  EXPECT_THAT(InitTableColumnMetas(R"({"targetDialect":"MYSQL"})"),
              HasSubstr(R"("state":"BVQ00005")"));
  EXPECT_THAT(InitTableColumnMetas(input("ra", "missing.json")),
              HasSubstr(R"("state":"BVQ00005","message":"输入参数错误 [{)"));
  EXPECT_EQ(RefreshTaskCount(), before);

  // The answer comes after the load: the registry holds it at once.
  EXPECT_EQ(InitTableColumnMetas(input("ra", "a.json")), kSuccess);
  EXPECT_EQ(loads(*log), 2u);
  auto e = common::rewrite::CacheEntitys.Get(5, "ra");
  ASSERT_NE(e, nullptr);
  EXPECT_TRUE(e->AllColumnsMap.OrderedCopy()->contains("T"));
  EXPECT_EQ(RefreshTaskCount(), before + 1);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (loads(*log) < 4 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_GE(loads(*log), 4u);

  // The same target again loads before its answer; its task takes the new
  // input, no task is added.
  EXPECT_EQ(InitTableColumnMetas(input("ra", "b.json")), kSuccess);
  EXPECT_TRUE(
      common::rewrite::CacheEntitys.Get(5, "ra")->AllColumnsMap.OrderedCopy()->contains("U"));
  EXPECT_EQ(RefreshTaskCount(), before + 1);

  // A refresh that fails is only logged; the task goes on.
  dir_.write("b.json", "[");
  deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!log->has("函数[InitTableColumnMetas]执行错误，入参[jsonParameter:") &&
         std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_TRUE(log->has("函数[InitTableColumnMetas]执行错误，入参[jsonParameter:"));
  EXPECT_EQ(RefreshTaskCount(), before + 1);

  // Quiet the task for the rest of the process: a good input, a day's period.
  dir_.write("b.json", R"([{"schemaName":"ra","tableName":"U","columnName":"C"}])");
  setSwitch(true, "1440");
  EXPECT_EQ(InitTableColumnMetas(input("ra", "b.json")), kSuccess);
  EXPECT_EQ(RefreshTaskCount(), before + 1);
}

}  // namespace
}  // namespace quorin::entry::trans
