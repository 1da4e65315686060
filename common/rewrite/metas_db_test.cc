// Loads from throw-away PostgreSQL and MariaDB servers that tests/db/run.sh
// starts (and describes in QUORIN_TEST_* variables); skipped without them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "common/config/global_config.h"
#include "common/errors/errors.h"
#include "common/rewrite/metas_base.h"
#include "common/rewrite/metas_interface.h"
#include "common/rewrite/metas_queries.h"
#include "common/rewrite/metas_test_util.h"
#include "common/session.h"
#include "entry/trans/init_test_util.h"

namespace quorin::common::rewrite {
namespace {

using common::log::Level;
using entry::trans::testutil::CaptureLog;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::Pair;

std::string env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

struct Servers {
  std::string pgHost = env("QUORIN_TEST_PG_HOST");
  std::string pgPort = env("QUORIN_TEST_PG_PORT");
  std::string pgUser = env("QUORIN_TEST_PG_USER");
  std::string pgDb = env("QUORIN_TEST_PG_DB");
  std::string pgPidFile = env("QUORIN_TEST_PG_PIDFILE");
  std::string mySocket = env("QUORIN_TEST_MY_SOCKET");
  std::string myUser = env("QUORIN_TEST_MY_USER");
  std::string myPidFile = env("QUORIN_TEST_MY_PIDFILE");
  std::string password = env("QUORIN_TEST_DB_PASSWORD");
  std::string odbcDriver = env("QUORIN_TEST_ODBC_PG_DRIVER");
  bool ok() const { return !pgHost.empty() && !mySocket.empty(); }
};

#define REQUIRE_SERVERS(s) \
  Servers s;               \
  if (!s.ok()) GTEST_SKIP() << "no database servers (run tests/db/run.sh to start them)"

bool isPg(int64_t code) { return code == 1 || code == 15 || code == 16 || code == 19; }

std::string input(const Servers& s, std::string_view dialect, int64_t code,
                  std::string_view schemas, std::string_view password) {
  const bool pg = isPg(code);
  return std::string(R"({"user":")") + (pg ? s.pgUser : s.myUser) + R"(","password":")" +
         std::string(password) + R"(","host":")" + (pg ? s.pgHost : s.mySocket) + R"(","port":")" +
         (pg ? s.pgPort : "0") + R"(","dbname":")" + (pg ? s.pgDb : "app") +
         R"(","targetDialect":")" + std::string(dialect) + R"(","schemas":")" +
         std::string(schemas) + "\"}";
}

using testutil::keys;

struct Target {
  std::string_view dialect;
  int64_t code;
  std::vector<std::string> tables;
  std::string_view pk;
  bool autoIncrement;
  std::string_view cDefault;
  std::string_view cType;
};

const Target kTargets[] = {
    {"BREVANE_MYSQL", 1, {"t1"}, "t1_pkey", true, "' x '::character varying", "character varying"},
    {"GAUSSDB_MYSQL",
     15,
     {"BIN$t", "t1"},
     "t1_pkey",
     false,
     "' x '::character varying",
     "character varying"},
    {"GAUSSDB_ORACLE",
     16,
     {"BIN$t", "t1"},
     "t1_pkey",
     true,
     "' x '::character varying",
     "character varying"},
    {"GAUSSDB500_ORACLE",
     19,
     {"BIN$t", "t1"},
     "t1_pkey",
     true,
     "' x '::character varying",
     "character varying"},
    {"MYSQL", 5, {"BIN$t", "t1"}, "PRIMARY", true, "' x '", "varchar"},
    {"OCEAN_BASE_MYSQL", 8, {"BIN$t", "t1"}, "PRIMARY", true, "' x '", "varchar"},
    {"GOLDENDB_MYSQL", 13, {"BIN$t", "t1"}, "PRIMARY", true, "' x '", "varchar"},
};

TEST(MetasDb, CataloguesOfEveryTarget) {
  REQUIRE_SERVERS(s);
  auto log = CaptureLog(Level::Debug);
  for (const Target& t : kTargets) {
    SCOPED_TRACE(t.dialect);
    // The PostgreSQL-protocol targets fold the name to lower case; MySQL's
    // database names are case-sensitive.
    Status st =
        InitTableColumnMetas(input(s, t.dialect, t.code, isPg(t.code) ? "App" : "app", s.password));
    ASSERT_TRUE(st.ok()) << st.error().Text();
    auto e = CacheEntitys.Get(t.code, "app");
    ASSERT_NE(e, nullptr);
    EXPECT_THAT(keys(*e->AllColumnsMap.OrderedCopy()), ElementsAreArray(t.tables));
    auto cols = e->AllColumnsMap.OrderedCopy()->at("t1");
    EXPECT_THAT(keys(*cols), ElementsAre("a", "b", "c", "d", "e"));
    EXPECT_EQ(cols->at("c"), t.cType);
    EXPECT_THAT(*e->ConstraintTypeMap.OrderedCopy()->at("t1"),
                ElementsAre(Pair("a", 1), Pair("b", 2), Pair("c", 3)));
    auto keyCols = e->ConstraintColumnMap.OrderedCopy()->at("t1");
    EXPECT_THAT(keys(*keyCols), ElementsAre(std::string(t.pk), "u2", "u"));
    EXPECT_THAT(keyCols->at(std::string(t.pk)), ElementsAre("a", "b"));
    EXPECT_THAT(keyCols->at("u2"), ElementsAre("b", "c"));
    EXPECT_THAT(keyCols->at("u"), ElementsAre("c"));
    EXPECT_EQ(e->AutoIncrementMap.Get("t1"),
              t.autoIncrement ? std::optional<std::string>("d") : std::nullopt);
    EXPECT_EQ(GetStrValue(e->AllColumnsDefaultMap, "t1", "c").first, t.cDefault);
    EXPECT_EQ(GetStrValue(e->AllColumnsIsNullableMap, "t1", "a").first, "NO");
    EXPECT_EQ(GetStrValue(e->AllColumnsIsNullableMap, "t1", "c").first, "YES");
    EXPECT_TRUE(e->OnUpdateCurrentTimestampMap.OrderedCopy()->empty());
    EXPECT_TRUE(e->UniqueIndexMap.OrderedCopy()->empty());
  }
  EXPECT_TRUE(log->has("初始化数据表字段类型AllColumnsMap内容:"));
  for (const std::string& l : log->lines()) EXPECT_THAT(l, Not(HasSubstr(s.password)));
}

TEST(MetasDb, SchemasInOrderAndWrongPassword) {
  REQUIRE_SERVERS(s);
  (void)common::config::GlobalConfig().SetInternelMetadataDefaultSchemaName("");
  ASSERT_TRUE(InitTableColumnMetas(input(s, "GAUSSDB_ORACLE", 16, "'app', 'hr'", s.password)).ok());
  EXPECT_THAT(*CacheEntitys.orderedInitializedSchemas(),
              ElementsAre(schemaWithDialect{16, "app"}, schemaWithDialect{16, "hr"}));
  EXPECT_EQ(common::config::GlobalConfig().InternelMetadataDefaultSchemaName(), "app");
  EXPECT_TRUE(CacheEntitys.Get(16, "hr")->AllColumnsMap.OrderedCopy()->contains("emp"));
  (void)common::config::GlobalConfig().SetInternelMetadataDefaultSchemaName("");

  auto log = CaptureLog(Level::Error);
  auto before = CacheEntitys.Get(5, "app");
  for (const Target& t : {kTargets[2], kTargets[4]}) {
    Status st = InitTableColumnMetas(input(s, t.dialect, t.code, "app", "x"));
    EXPECT_FALSE(st.ok());
  }
  EXPECT_EQ(CacheEntitys.Get(5, "app"), before);
  EXPECT_EQ(log->grep("函数InitTableColumnMetas 测试数据库连接失败，入参[").size(), 2u);
  EXPECT_TRUE(log->has(R"(\"password\":\"******\")"));
}

// A CHAR column's type carries the catalogue's length; a schema in which no
// table is found fails the load and registers nothing.
TEST(MetasDb, CharLengthsAndSchemasWithoutTables) {
  REQUIRE_SERVERS(s);
  auto log = CaptureLog(Level::Debug);
  struct Case {
    std::string_view dialect;
    int64_t code;
    std::string_view code3, name;
  };
  for (const Case& c : {Case{"GAUSSDB_ORACLE", 16, "character(3)", "character varying"},
                        Case{"GAUSSDB_MYSQL", 15, "character(3)", "character varying"},
                        Case{"MYSQL", 5, "char(3)", "varchar"}}) {
    SCOPED_TRACE(c.dialect);
    Status st = InitTableColumnMetas(input(s, c.dialect, c.code, "hr", s.password));
    ASSERT_TRUE(st.ok()) << st.error().Text();
    auto e = CacheEntitys.Get(c.code, "hr");
    EXPECT_EQ(GetStrValue(e->AllColumnsMap, "emp", "code").first, c.code3);
    EXPECT_EQ(GetStrValue(e->AllColumnsMap, "emp", "name").first, c.name);
    EXPECT_TRUE(log->has("Schema: hr], 表数量[1], 列数量[3]"));

    for (std::string_view schema : {"hx", "HR"}) {
      const bool found = schema == "HR" && isPg(c.code);
      st = InitTableColumnMetas(input(s, c.dialect, c.code, schema, s.password));
      EXPECT_EQ(st.ok(), found) << schema;
      if (found) continue;
      EXPECT_EQ(st.error().Text(), "[BVQ00007]初始化错误: schema[" + std::string(schema) +
                                       "]中未找到任何表(检查schema名称及其大小写)");
      EXPECT_EQ(CacheEntitys.Get(c.code, schema), schema == "HR" ? e : nullptr);
    }
  }
  // Later tests read app's tables through the default schema.
  (void)common::config::GlobalConfig().SetInternelMetadataDefaultSchemaName("");
}

// Forwards to a real connection and its rows, with one injected fault.
struct Fault {
  int row = -1;     // row index the fault hits
  int column = -1;  // column replaced by value (nullopt: NULL)
  std::optional<std::string> value;
  bool endIteration = false;  // the iteration ends with an error at row
};

class FaultRows final : public Rows {
 public:
  FaultRows(std::unique_ptr<Rows> r, Fault f) : r_(std::move(r)), f_(f) {}
  bool Next() override {
    if (f_.endIteration && n_ == f_.row) {
      err_ = errors::New("connection reset by fault");
      return false;
    }
    ++n_;
    return r_->Next();
  }
  Result<std::optional<std::string>> Value(int i) override {
    if (n_ - 1 == f_.row && i == f_.column) return f_.value;
    return r_->Value(i);
  }
  Status Err() override { return err_.ok() ? r_->Err() : err_; }

 private:
  std::unique_ptr<Rows> r_;
  Fault f_;
  int n_ = 0;
  Status err_;
};

class FaultConnection final : public Connection {
 public:
  FaultConnection(std::unique_ptr<Connection> c, Fault f) : c_(std::move(c)), f_(f) {}
  Status Ping() override { return c_->Ping(); }
  Result<std::unique_ptr<Rows>> Query(std::string_view sql,
                                      std::span<const std::string> params) override {
    auto r = c_->Query(sql, params);
    if (!r) return r;
    return std::unique_ptr<Rows>(std::make_unique<FaultRows>(std::move(*r), f_));
  }

 private:
  std::unique_ptr<Connection> c_;
  Fault f_;
};

TEST(MetasDb, BadCatalogueValuesPublishNothing) {
  REQUIRE_SERVERS(s);
  const std::string in = input(s, "GAUSSDB500_ORACLE", 19, "app", s.password);
  ASSERT_TRUE(InitTableColumnMetas(in).ok());
  auto good = CacheEntitys.Get(19, "app");
  struct Case {
    Fault fault;
    std::string_view log;
  };
  const Case cases[] = {
      {{2, 2, std::nullopt, false},
       "函数InitTableColumnMetas 扫描结果失败,错误信息:[sql: Scan error on column index 2"},
      {{2, 6, std::string("abc"), false}, "converting \\\"abc\\\" to int64"},
      {{3, 6, std::nullopt, false}, "converting NULL to int64"},
      {{3, -1, std::nullopt, true}, "函数InitTableColumnMetas 行迭代失败,入参["},
  };
  for (const Case& c : cases) {
    auto log = CaptureLog(Level::Error);
    SetOpenHookForTest([f = c.fault](
                           const ConnectParams& p) -> Result<std::unique_ptr<Connection>> {
      auto real = OpenReal(p);
      if (!real) return real;
      return std::unique_ptr<Connection>(std::make_unique<FaultConnection>(std::move(*real), f));
    });
    EXPECT_FALSE(InitTableColumnMetas(in).ok());
    SetOpenHookForTest(nullptr);
    EXPECT_TRUE(log->has(c.log)) << c.log;
    EXPECT_EQ(CacheEntitys.Get(19, "app"), good);
  }
  // A NULL constraint type or default is a value, not a fault.
  SetOpenHookForTest([](const ConnectParams& p) -> Result<std::unique_ptr<Connection>> {
    auto real = OpenReal(p);
    if (!real) return real;
    return std::unique_ptr<Connection>(
        std::make_unique<FaultConnection>(std::move(*real), Fault{0, 4, std::nullopt, false}));
  });
  EXPECT_TRUE(InitTableColumnMetas(in).ok());
  SetOpenHookForTest(nullptr);
}

TEST(MetasDb, OdbcClientAgainstPostgres) {
  REQUIRE_SERVERS(s);
  if (s.odbcDriver.empty()) GTEST_SKIP() << "no ODBC driver named";
  auto db = OpenOdbc(s.odbcDriver, {{"Servername", s.pgHost},
                                    {"Port", s.pgPort},
                                    {"Database", s.pgDb},
                                    {"UID", s.pgUser},
                                    {"PWD", s.password}});
  ASSERT_TRUE(db.has_value());
  Status ping = (*db)->Ping();
  ASSERT_TRUE(ping.ok()) << ping.error().Text();
  // The catalogue query as a driver manager runs it, the schema bound to "?".
  std::string text(kPostgresForm);
  text.replace(text.find("%s"), 2, "?");
  for (size_t p; (p = text.find("%%")) != std::string::npos;) text.erase(p, 1);
  const std::string params[] = {"app"};
  auto rows = (*db)->Query(text, params);
  ASSERT_TRUE(rows.has_value()) << rows.error().Text();
  std::vector<std::string> seen;
  int nullTypes = 0;
  while ((*rows)->Next()) {
    auto table = ScanText(**rows, 0);
    auto column = ScanText(**rows, 1);
    auto pos = ScanInt64(**rows, 6);
    auto type = ScanNullText(**rows, 4);
    ASSERT_TRUE(table && column && pos && type);
    if (!type->has_value()) ++nullTypes;
    seen.push_back(*table + "." + *column + ":" + std::to_string(*pos));
  }
  EXPECT_TRUE((*rows)->Err().ok());
  EXPECT_THAT(seen, ElementsAre("BIN$t.x:1", "t1.a:1", "t1.b:2", "t1.b:2", "t1.c:3", "t1.c:3",
                                "t1.d:4", "t1.e:5"));
  EXPECT_EQ(nullTypes, 2);

  auto wrong = OpenOdbc(s.odbcDriver, {{"Servername", s.pgHost},
                                       {"Port", s.pgPort},
                                       {"Database", s.pgDb},
                                       {"UID", s.pgUser},
                                       {"PWD", "x"}});
  EXPECT_FALSE((*wrong)->Ping().ok());
}

pid_t pidOf(const std::string& file) {
  std::ifstream in(file);
  long pid = 0;
  in >> pid;
  return static_cast<pid_t>(pid);
}

// Whether the process shows the stopped state within a few seconds.
bool waitStopped(pid_t pid) {
  for (int i = 0; i < 500; ++i) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(in, line);
    // The state follows the parenthesised command name.
    const auto close = line.rfind(')');
    if (close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'T')
      return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

// While a refresh waits on a stopped server, questions answer at once from
// the snapshot loaded before; the refresh gives up at the fixed time limit.
TEST(MetasDb, StoppedServerLeavesReadersTheOldSnapshot) {
  REQUIRE_SERVERS(s);
  struct Case {
    const Target& target;
    std::string pidFile;
  };
  for (const Case& c : {Case{kTargets[2], s.pgPidFile}, Case{kTargets[4], s.myPidFile}}) {
    SCOPED_TRACE(c.target.dialect);
    const std::string in = input(s, c.target.dialect, c.target.code, "app", s.password);
    ASSERT_TRUE(InitTableColumnMetas(in).ok());
    const pid_t pid = pidOf(c.pidFile);
    ASSERT_GT(pid, 0);
    SetTimeoutsForTest(ClientTimeouts{std::chrono::seconds(2), std::chrono::seconds(2)});
    ASSERT_EQ(::kill(pid, SIGSTOP), 0);
    // The signal is delivered asynchronously: the refresh starts once the
    // server is seen stopped.
    ASSERT_TRUE(waitStopped(pid));
    std::atomic<bool> done{false};
    Status result;
    const auto start = std::chrono::steady_clock::now();
    std::thread refresh([&] {
      result = InitTableColumnMetas(in);
      done = true;
    });
    std::atomic<int64_t> answers{0};
    std::vector<std::thread> readers;
    for (int i = 0; i < 3; ++i) {
      readers.emplace_back([&] {
        while (!done.load()) {
          EXPECT_TRUE(IsMetadataExist(c.target.code, "t1", "app", 0));
          auto e = CacheEntitys.GetIfNotExistsThenAdd(c.target.code, "", 0);
          EXPECT_EQ(GetStrValue(e->AllColumnsMap, "t1", "c").first, c.target.cType);
          ++answers;
        }
      });
    }
    refresh.join();
    for (auto& t : readers) t.join();
    ::kill(pid, SIGCONT);
    SetTimeoutsForTest(std::nullopt);
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_FALSE(result.ok());
    EXPECT_GE(took, std::chrono::milliseconds(1900)) << (result.ok() ? "" : result.error().Text());
    EXPECT_LT(took, std::chrono::seconds(20));
    EXPECT_GT(answers.load(), 100);
    EXPECT_TRUE(InitTableColumnMetas(in).ok());
  }
}

}  // namespace
}  // namespace quorin::common::rewrite

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  quorin::common::InstallSessionManager(quorin::common::NewSessionManager());
  return RUN_ALL_TESTS();
}
