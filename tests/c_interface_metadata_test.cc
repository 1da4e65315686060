// The metadata exports as a host uses them: libquorin.so loaded with dlopen.
// The loads from real servers run when tests/db/run.sh has started them.
#include <gtest/gtest.h>
#include <mysql.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "mariadb_rows.h"
#include "quorin_environment.h"
#include "quorin_loader.h"
#include "text_request.h"

namespace {

// Static objects in one file are initialised in the order they are written, so api and confDir
// stay above env, whose constructor is handed both.
QuorinApi api;
std::string confDir;

const auto* const env = ::testing::AddGlobalTestEnvironment(
    new QuorinLibrary(api, "quorin-c-metadata", "quorin.log.level = debug\n", &confDir));

// Reads the whole log anew on each call, so a search also meets lines left by earlier calls and
// tests. A file that cannot be opened reads as an empty string.
std::string logText() {
  std::ifstream in(confDir + "/log/quorin.log");
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The answers are compared as whole strings, so the order of the fields counts. The message goes
// in as it stands: a caller passes it already escaped for JSON.
std::string answer(std::string_view state, std::string_view message) {
  return std::string(R"({"targetSql":"","state":")") + std::string(state) + R"(","message":")" +
         std::string(message) +
         R"(","before":"","after":"","columnCountSum":0,"autoIncrementColumnIndex":0,)"
         R"("bindVariableOrder":null,"sqlType":"","dontCache":false})";
}

// Takes the text by value because data() must be writable and end in a zero. A null pointer cannot
// pass through here, so the null case calls Take itself.
std::string call(char* (*fn)(const char*), std::string in) { return Take(api, fn(in.data())); }

TEST(CInterfaceMetadata, TableRecordsAndTwins) {
  const std::string before = logText();
  const std::string bad = answer("BVQ00005", "输入参数错误 [x]");
  EXPECT_EQ(call(api.QuorinInitTableMetas, "x"), bad);
  EXPECT_EQ(call(api.InitTableMetas, "x"), bad);
  // The input ends in a real line feed, and the answer shows it as a backslash and an n, since the
  // echoed input is escaped for JSON.
  EXPECT_EQ(call(api.QuorinInitTableMetas, "x\n"), answer("BVQ00005", "输入参数错误 [x\\n]"));
  EXPECT_EQ(Take(api, api.QuorinInitTableMetas(nullptr)), answer("BVQ00005", "输入参数错误 []"));
  EXPECT_EQ(call(api.QuorinInitTableMetas, R"([{"tableName":"T","ignoreColumns":[]}])"),
            answer("00000", "SUCCESS"));
  // Compares the whole log with the copy taken at the start: neither the refused calls nor the
  // accepted one may write a line.
  EXPECT_EQ(logText(), before);
}

TEST(CInterfaceMetadata, ConnectionRecordFailures) {
  // The echoed input keeps its shape, but the password's value is replaced by six asterisks.
  EXPECT_EQ(call(api.QuorinInitTableColumnMetas, R"({"password":"pw1","port":1})"),
            answer("BVQ00005", R"(输入参数错误 [{\"password\":\"******\",\"port\":1}])"));
  EXPECT_EQ(call(api.InitTableColumnMetas, R"({"targetDialect":"dm","schemas":"app"})"),
            answer("BVQ00005", R"(输入参数错误 [{\"targetDialect\":\"dm\",\"schemas\":\"app\"}])"));
  // Read after both calls, so the search for pw1 covers the first one. The reason for refusing dm
  // stands in the log, while the answer only names the input as wrong.
  const std::string log = logText();
  EXPECT_NE(log.find("当前不支持获取目标库[dm]的元数据"), std::string::npos);
  EXPECT_EQ(log.find("pw1"), std::string::npos);
}

// Building a std::string from a null pointer is undefined, so an unset variable becomes an empty
// text and counts the same as one set to nothing.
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
  // The pg flag picks the server and its login. For MariaDB the host field carries the socket path
  // and the port is "0".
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
    // The dialect is part of the prefix because the log still holds the dumps of the dialects
    // loaded before this one.
    const std::string prefix = std::string("目标方言：") + t.dialect + ", Schema：app";
    const size_t columns = log.find(prefix + " 初始化数据表字段类型AllColumnsMap内容:");
    ASSERT_NE(columns, std::string::npos);
    EXPECT_NE(log.find("t1:[a:[", columns), std::string::npos);
    const size_t keys =
        log.find(prefix + " 初始化后主键、唯一键元数据缓存ConstraintColumnMap内容:");
    ASSERT_NE(keys, std::string::npos);
    // Searching from keys skips earlier dumps. In u2 the columns b and c share one inner list, as
    // one key of two columns, while u has a key on c alone.
    EXPECT_NE(log.find("u2:[[b c]],u:[[c]],", keys), std::string::npos);
    // An empty password would be found at position 0, so the servers' login needs one that is not
    // empty.
    EXPECT_EQ(log.find(password), std::string::npos);
  }
}

using MyConn = std::unique_ptr<MYSQL, decltype(&mysql_close)>;

// An Oracle statement translated for MYSQL: its text, or its answer's state and message.
std::string toMysql(const std::string& sql) {
  std::string req = TextRequest(11, 5, sql);
  TextAnswer a = ParseTextAnswer(Take(api, api.QuorinTransformPro(req.data())));
  // A refusal such as "BVQ00005 ..." comes back in place of the SQL, so the caller's comparison
  // fails with the reason in its output.
  return a.state == "00000" ? a.targetSql : a.state + " " + a.message;
}

// Sets quorin.table.metadata.schedule.switch in quorin.conf and reloads it
// as an operator does.
void scheduleSwitch(bool on) {
  {
    // The temporary stream closes at the end of this statement, so the setting is written out
    // before the reload file appears. Lines are appended, and the last one has to win for a later
    // call to switch back.
    std::ofstream(confDir + "/quorin.conf", std::ios::app)
        << "quorin.table.metadata.schedule.switch = " << (on ? 1 : 0) << "\n";
  }
  std::ofstream(confDir + "/quorin.reload").close();
  const std::string want = on ? "true" : "false";
  char key[] = "quorin.table.metadata.schedule.switch";
  // The reload happens in the library's own time, so this polls for up to 500 times 20 ms, about
  // ten seconds. The assertion below then tells a change from a timeout; it leaves only this
  // function, not the calling test.
  for (int i = 0; i < 500 && Take(api, api.QuorinParamStr(key, 0)) != want; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ASSERT_EQ(Take(api, api.QuorinParamStr(key, 0)), want);
}

// A migration team's road: the tables of a MariaDB database whose name has
// capitals, loaded from its catalogue, make a CHAR(5) column read and write
// padded to five characters; a load that finds no table, or no server, is
// answered as a failure, with the schedule switch on too.
TEST(CInterfaceMetadata, MariaDbCatalogueForAMigration) {
  const std::string socket = getenvText("QUORIN_TEST_MY_SOCKET");
  const std::string db = getenvText("QUORIN_TEST_MY_MIGRATION_DB");
  if (socket.empty() || db.empty())
    GTEST_SKIP() << "no database servers (run tests/db/run.sh to start them)";
  const std::string user = getenvText("QUORIN_TEST_MY_USER");
  const std::string password = getenvText("QUORIN_TEST_DB_PASSWORD");
  MyConn my(mysql_init(nullptr), &mysql_close);
  ASSERT_NE(mysql_real_connect(my.get(), nullptr, user.c_str(), password.c_str(), db.c_str(), 0,
                               socket.c_str(), 0),
            nullptr)
      << mysql_error(my.get());
  // 'abcde' fills CHAR(5) and 'ab' falls three short, so only the second row shows padding. The
  // VARCHAR columns t2.c and t.v keep the trailing spaces written to them.
  for (const char* sql :
       {"DROP TABLE IF EXISTS t, t2",
        "CREATE TABLE t (id INT PRIMARY KEY, c CHAR(5) COLLATE utf8mb4_bin, v VARCHAR(10))",
        "CREATE TABLE t2 (id INT, c VARCHAR(10))",
        "INSERT INTO t VALUES (1, 'abcde', NULL), (2, 'ab', NULL)"})
    ASSERT_EQ(mysql_query(my.get(), sql), 0) << mysql_error(my.get());

  auto in = [&](const std::string& schemas, const std::string& host) {
    return R"({"user":")" + user + R"(","password":")" + password + R"(","host":")" + host +
           R"(","port":"0","dbname":")" + db + R"(","targetDialect":"MYSQL","schemas":")" +
           schemas + "\"}";
  };
  const std::string success = answer("00000", "SUCCESS");
  ASSERT_EQ(call(api.QuorinInitTableColumnMetas, in(db, socket)), success);
  // Five columns are the three of t and the two of t2.
  EXPECT_NE(logText().find("Schema: " + db + "], 表数量[2], 列数量[5]"), std::string::npos);

  // A misspelled name, and the name in lower case, find no table.
  std::string lower = db;
  for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  // Without a capital in the database's name the lower-case name would be the right one, and the
  // load below would succeed.
  ASSERT_NE(lower, db);
  for (const std::string& wrong : {db.substr(0, db.size() - 1), lower}) {
    SCOPED_TRACE(wrong);
    const std::string a = call(api.QuorinInitTableColumnMetas, in(wrong, socket));
    EXPECT_NE(a.find(R"("state":"BVQ00005","message":"输入参数错误 [)"), std::string::npos) << a;
    EXPECT_NE(a.find(R"(\"password\":\"******\")"), std::string::npos) << a;
    EXPECT_NE(logText().find("schema[" + wrong + "]中未找到任何表"), std::string::npos);
  }

  // Oracle reads and stores CHAR(5) 'ab' as 'ab   '.
  char key[] = "internel.metadata.default.schema.name";
  // The statements below name their tables without a schema, so the loaded one is made the default
  // first. The copy is needed because db is const and the call takes a writable pointer.
  std::string schema = db;
  api.QuorinSetParamStr(key, schema.data());
  // MariaDB strips trailing spaces when it reads a CHAR column, so the three after ab come from
  // the translated text.
  EXPECT_EQ(MariaDbRows(my.get(), toMysql("SELECT id, c FROM t ORDER BY id")),
            (std::vector<std::string>{"1 | abcde", "2 | ab   "}));
  for (const char* sql : {"INSERT INTO t2 SELECT id, c FROM t", "UPDATE t SET v = c"})
    EXPECT_EQ(MariaDbRows(my.get(), toMysql(sql)), std::vector<std::string>{}) << sql;
  // Sent to the server untranslated, to show what was stored. The bar after the value makes
  // trailing spaces visible.
  EXPECT_EQ(MariaDbRows(my.get(), "SELECT id, concat(c, '|') FROM t2 ORDER BY id"),
            (std::vector<std::string>{"1 | abcde|", "2 | ab   |"}));
  EXPECT_EQ(MariaDbRows(my.get(), "SELECT id, concat(v, '|') FROM t ORDER BY id"),
            (std::vector<std::string>{"1 | abcde|", "2 | ab   |"}));

  // With the schedule switch on the first load still answers: a server that
  // is not there fails, and a statement translated right after a success
  // reads what it loaded.
  scheduleSwitch(true);
  const std::string dead = call(api.QuorinInitTableColumnMetas, in(db, socket + ".none"));
  EXPECT_NE(dead.find(R"("state":"BVQ00005")"), std::string::npos) << dead;
  // The earlier load saw a length of 5, so a 6 in the translated text can only come from the load
  // that follows this change. Nothing waits between that load and the translation.
  ASSERT_EQ(mysql_query(my.get(), "ALTER TABLE t MODIFY c CHAR(6) COLLATE utf8mb4_bin"), 0);
  EXPECT_EQ(call(api.QuorinInitTableColumnMetas, in(db, socket)), success);
  const std::string read = toMysql("SELECT c FROM t");
  EXPECT_NE(read.find(", 6, ' ')"), std::string::npos) << read;
  scheduleSwitch(false);
  // Covers the whole log, with the failed loads and those made while the switch was on.
  EXPECT_EQ(logText().find(password), std::string::npos);
}

}  // namespace
