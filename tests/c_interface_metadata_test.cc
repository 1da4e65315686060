// The metadata exports as a host uses them: libquorin.so loaded with dlopen.
// The loads from real servers run when tests/db/run.sh has started them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "quorin_environment.h"
#include "quorin_loader.h"

namespace {

QuorinApi api;
std::string confDir;

const auto* const env = ::testing::AddGlobalTestEnvironment(
    new QuorinLibrary(api, "quorin-c-metadata", "quorin.log.level = debug\n", &confDir));

std::string logText() {
  std::ifstream in(confDir + "/log/quorin.log");
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::string answer(std::string_view state, std::string_view message) {
  return std::string(R"({"targetSql":"","state":")") + std::string(state) + R"(","message":")" +
         std::string(message) +
         R"(","before":"","after":"","columnCountSum":0,"autoIncrementColumnIndex":0,)"
         R"("bindVariableOrder":null,"sqlType":"","dontCache":false})";
}

std::string call(char* (*fn)(char*), std::string in) { return Take(api, fn(in.data())); }

TEST(CInterfaceMetadata, TableRecordsAndTwins) {
  const std::string before = logText();
  const std::string bad = answer("BVQ00005", "输入参数错误 [x]");
  EXPECT_EQ(call(api.QuorinInitTableMetas, "x"), bad);
  EXPECT_EQ(call(api.InitTableMetas, "x"), bad);
  EXPECT_EQ(call(api.QuorinInitTableMetas, "x\n"), answer("BVQ00005", "输入参数错误 [x\\n]"));
  EXPECT_EQ(Take(api, api.QuorinInitTableMetas(nullptr)), answer("BVQ00005", "输入参数错误 []"));
  EXPECT_EQ(call(api.QuorinInitTableMetas, R"([{"tableName":"T","ignoreColumns":[]}])"),
            answer("00000", "SUCCESS"));
  EXPECT_EQ(logText(), before);
}

TEST(CInterfaceMetadata, ConnectionRecordFailures) {
  EXPECT_EQ(call(api.QuorinInitTableColumnMetas, R"({"password":"pw1","port":1})"),
            answer("BVQ00005", R"(输入参数错误 [{\"password\":\"******\",\"port\":1}])"));
  EXPECT_EQ(call(api.InitTableColumnMetas, R"({"targetDialect":"dm","schemas":"app"})"),
            answer("BVQ00005", R"(输入参数错误 [{\"targetDialect\":\"dm\",\"schemas\":\"app\"}])"));
  const std::string log = logText();
  EXPECT_NE(log.find("当前不支持获取目标库[dm]的元数据"), std::string::npos);
  EXPECT_EQ(log.find("pw1"), std::string::npos);
}

std::string getenvText(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

TEST(CInterfaceMetadata, LoadsFromRealServers) {
  const std::string pgHost = getenvText("QUORIN_TEST_PG_HOST");
  const std::string mySocket = getenvText("QUORIN_TEST_MY_SOCKET");
  if (pgHost.empty() || mySocket.empty())
    GTEST_SKIP() << "no database servers (run tests/db/run.sh to start them)";
  const std::string password = getenvText("QUORIN_TEST_DB_PASSWORD");
  struct Target {
    const char* dialect;
    bool pg;
  };
  for (Target t :
       {Target{"BREVANE_MYSQL", true}, Target{"GAUSSDB_MYSQL", true},
        Target{"GAUSSDB_ORACLE", true}, Target{"GAUSSDB500_ORACLE", true}, Target{"MYSQL", false},
        Target{"OCEAN_BASE_MYSQL", false}, Target{"GOLDENDB_MYSQL", false}}) {
    SCOPED_TRACE(t.dialect);
    std::string in = std::string(R"({"user":")") +
                     getenvText(t.pg ? "QUORIN_TEST_PG_USER" : "QUORIN_TEST_MY_USER") +
                     R"(","password":")" + password + R"(","host":")" + (t.pg ? pgHost : mySocket) +
                     R"(","port":")" + (t.pg ? getenvText("QUORIN_TEST_PG_PORT") : "0") +
                     R"(","dbname":")" + (t.pg ? getenvText("QUORIN_TEST_PG_DB") : "app") +
                     R"(","targetDialect":")" + t.dialect + R"(","schemas":"app"})";
    EXPECT_EQ(call(api.QuorinInitTableColumnMetas, in), answer("00000", "SUCCESS"));
    const std::string log = logText();
    const std::string prefix = std::string("目标方言：") + t.dialect + ", Schema：app";
    const size_t columns = log.find(prefix + " 初始化数据表字段类型AllColumnsMap内容:");
    ASSERT_NE(columns, std::string::npos);
    EXPECT_NE(log.find("t1:[a:[", columns), std::string::npos);
    const size_t keys =
        log.find(prefix + " 初始化后主键、唯一键元数据缓存ConstraintColumnMap内容:");
    ASSERT_NE(keys, std::string::npos);
    EXPECT_NE(log.find("u2:[[b c]],u:[[c]],", keys), std::string::npos);
    EXPECT_EQ(log.find(password), std::string::npos);
  }
}

}  // namespace
