#include "entry/trans/trans.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/config/global_config.h"
#include "common/constant/db_type.h"
#include "common/errors/biz_errors.h"
#include "common/errors/errors.h"
#include "common/session.h"
#include "entry/trans/debug.h"
#include "entry/trans/diag_test_util.h"
#include "entry/trans/init.h"
#include "entry/trans/init_test_util.h"

namespace quorin::entry::trans {
namespace {

namespace constant = common::constant;

// What the handler doubles saw.
struct Seen {
  std::string handler;
  std::string source, target;
  int64_t sourceCode = 0, targetCode = 0;
  std::string sql;
};
thread_local std::vector<Seen> seen;

void record(std::string_view name, const VariableParameter& req) {
  seen.push_back({std::string(name), req.SourceDialect, req.TargetDialect, req.SourceDialectCode,
                  req.TargetDialectCode, req.SourceSql});
}

// Translates by wrapping the text; texts holding "bad" fail like a parser.
Status echoOracle(ReturnParameter& a, VariableParameter& req) {
  record("oracle", req);
  if (req.SourceSql.find("bad") != std::string::npos) {
    a.State = "BVQ00001";
    a.Message = "解析失败 [" + req.SourceSql + "]";
    return common::errors::New(a.Message);
  }
  a.TargetSql = "T(" + req.SourceSql + ")";
  return Status();
}
Status echoPlsql(ReturnParameter& a, VariableParameter& req) {
  record("plsql", req);
  a.TargetSql = "P(" + req.SourceSql + ")";
  return Status();
}
Status echoMysql(ReturnParameter& a, VariableParameter& req) {
  record("mysql", req);
  a.TargetSql = "M(" + req.SourceSql + ")";
  // A converter that asks not to cache the answer.
  (void)common::ConfigOf(req.DbTxHandler)->SetInternalSqlNocacheFlag(true);
  a.BindVariableOrder = {2, 1};
  return Status();
}

class DriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Recoveries write profile files into the working directory.
    inDir.emplace(cwd.path);
    if (common::SM() == nullptr) common::InstallSessionManager(common::NewSessionManager());
    RegisterSourceHandler(SourceHandlerId::Oracle, echoOracle);
    RegisterSourceHandler(SourceHandlerId::OraclePLSQL, echoPlsql);
    RegisterSourceHandler(SourceHandlerId::MySQL, echoMysql);
    seen.clear();
    auto s = common::SM()->CreateSession();
    ASSERT_TRUE(s.has_value());
    handle = static_cast<uint64_t>((*s)->SessionID);
  }
  void TearDown() override {
    (void)common::SM()->FreeSession(handle);
    for (auto id : {SourceHandlerId::Oracle, SourceHandlerId::OraclePLSQL, SourceHandlerId::MySQL})
      RegisterSourceHandler(id, nullptr);
    // Ends a CPU profile a recovery's dump may have started.
    StopWebAnalysis();
    inDir.reset();
  }
  common::config::Config& cfg() { return *common::ConfigOf(handle); }

  ReturnParameter run(std::string sql, std::string source = "ORACLE",
                      std::string target = "MYSQL") {
    VariableParameter req;
    req.SourceSql = std::move(sql);
    req.SourceDialect = std::move(source);
    req.TargetDialect = std::move(target);
    req.DbTxHandler = handle;
    return TransformPro(req);
  }

  uint64_t handle = 0;
  diagtest::DiagDir cwd;
  std::optional<diagtest::InDir> inDir;
};

TEST_F(DriverTest, SameDialectPassesEvenInvalidSqlThrough) {
  for (auto [src, tgt] :
       {std::pair{"ORACLE", "ORACLE"}, {"oracle", "Oracle"}, {"MYSQL", "mysql"}}) {
    ReturnParameter a = run("selec ((( from", src, tgt);
    EXPECT_EQ(a.State, "00000") << src;
    EXPECT_EQ(a.Message, "SUCCESS");
    EXPECT_EQ(a.TargetSql, "selec ((( from");
  }
  EXPECT_TRUE(seen.empty());
}

TEST_F(DriverTest, UnknownDialectNamesAreRefusedBeforePassThrough) {
  ReturnParameter a = run("select 1", "FOO", "FOO");
  EXPECT_EQ(a.State, "BVQ00005");
  EXPECT_EQ(a.Message, "输入参数错误 [不支持的转换，源端不支持[FOO]]");
  EXPECT_EQ(a.TargetSql, "");

  a = run("select 1", "xyz", "MYSQL");
  EXPECT_EQ(a.State, "BVQ00005");
  EXPECT_EQ(a.Message, "输入参数错误 [不支持的转换，源端不支持[XYZ]]");

  a = run("select /*skipTransform*/ 1", "ORACLE", "nope");
  EXPECT_EQ(a.State, "BVQ00005");
  EXPECT_EQ(a.Message, "输入参数错误 [不支持的转换，目标端不支持[NOPE]]");
  EXPECT_EQ(a.TargetSql, "");

  // A listed source without a handler.
  a = run("select 1", "POSTGRESQL", "MYSQL");
  EXPECT_EQ(a.State, "BVQ00005");
  EXPECT_EQ(a.Message, "输入参数错误 [不支持的转换，源端不支持[POSTGRESQL]]");
  EXPECT_TRUE(seen.empty());
}

TEST_F(DriverTest, SkipCommentIsCutOutWhileSkipIsOff) {
  ReturnParameter a = run("select /*SKIPTRANSFORM*/ 1 from dual");
  EXPECT_EQ(a.State, "00000");
  EXPECT_EQ(a.TargetSql, "select  1 from dual");
  a = run("/*skipTransform*/select 1 /*SkipTransform*/");
  EXPECT_EQ(a.TargetSql, "select 1 ");
  EXPECT_TRUE(seen.empty());

  ASSERT_TRUE(cfg().SetSkip(true).ok());
  a = run("select /*SKIPTRANSFORM*/ 1 from dual");
  EXPECT_EQ(a.TargetSql, "T(select /*SKIPTRANSFORM*/ 1 from dual)");
  ASSERT_EQ(seen.size(), 1u);
}

TEST_F(DriverTest, PromptLines) {
  for (std::string sql : {"  prompt hello\n", "PROMPTX", "\u3000Prompt 中文"}) {
    ReturnParameter a = run(sql);
    EXPECT_EQ(a.TargetSql, sql);
    EXPECT_EQ(a.State, "00000");
  }
  EXPECT_TRUE(seen.empty());
  ReturnParameter a = run("select 'PROMPT' from dual");
  EXPECT_EQ(a.TargetSql, "T(select 'PROMPT' from dual)");
}

TEST(StartsWithIgnoreCaseAndSpace, Cases) {
  struct Case {
    std::string_view text, prefix;
    bool want;
  } cases[] = {
      {"PROMPT x", "PROMPT", true},
      {" \t\nprompt", "PROMPT", true},
      {"\u00a0PrOmPtabc", "PROMPT", true},
      {"PROMP", "PROMPT", false},
      {"  PROM", "PROMPT", false},
      {"select", "PROMPT", false},
      {"", "", true},
      {"x", "", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(startsWithIgnoreCaseAndSpace(c.text, c.prefix), c.want) << c.text;
  }
}

// The first-letter test answers as the full comparison for every first byte,
// before a prefix, a short text and white space.
TEST(StartsWithIgnoreCaseAndSpace, FirstLetterTestAgreesWithFullComparison) {
  for (int b = 0; b < 256; ++b) {
    const std::string first(1, static_cast<char>(b));
    for (std::string_view rest : {"ROMPT x", "rompt", "", " PROMPT", "\xa0PROMPT"}) {
      for (std::string_view prefix : {"PROMPT", "prompt", "\xc3\xa9t\xc3\xa9"}) {
        const std::string text = first + std::string(rest);
        EXPECT_EQ(startsWithIgnoreCaseAndSpace(text, prefix),
                  detail::startsWithFoldedAfterSpace(text, prefix))
            << b << " " << rest << " " << prefix;
      }
    }
  }
}

TEST_F(DriverTest, FallbackMapAnswersExactTextOnly) {
  testutil::TempDir dir;
  dir.write("oracle2mysql.json", R"([{"from":"select 1 from dual","to":"select 1"}])");
  ASSERT_TRUE(LoadGuarantCache(dir.path()).ok());

  ReturnParameter a = run("select 1 from dual", "oracle", "MySQL");
  EXPECT_EQ(a.State, "00000");
  EXPECT_EQ(a.TargetSql, "select 1");
  EXPECT_TRUE(seen.empty());

  a = run("select 1 from dual ");
  EXPECT_EQ(a.TargetSql, "T(select 1 from dual )");
  a = run("SELECT 1 from dual");
  EXPECT_EQ(a.TargetSql, "T(SELECT 1 from dual)");

  ASSERT_TRUE(LoadGuarantCache(dir.file("missing")).ok());
}

TEST_F(DriverTest, RoutesBySourceWithTheDialectsOnTheRequest) {
  ReturnParameter a = run("select 1 from dual", "oracle", "mysql");
  EXPECT_EQ(a.TargetSql, "T(select 1 from dual)");
  a = run("  BEGIN null; end;", "ORACLE", "GAUSSDB_ORACLE");
  EXPECT_EQ(a.TargetSql, "P(  BEGIN null; end;)");
  a = run("select 1", "MYSQL", "DM");
  EXPECT_EQ(a.TargetSql, "M(select 1)");
  EXPECT_TRUE(a.DontCache);
  EXPECT_EQ(a.BindVariableOrder, (std::vector<int64_t>{2, 1}));

  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].handler, "oracle");
  EXPECT_EQ(seen[0].source, "ORACLE");
  EXPECT_EQ(seen[0].sourceCode, 11);
  EXPECT_EQ(seen[0].target, "MYSQL");
  EXPECT_EQ(seen[0].targetCode, 5);
  EXPECT_EQ(seen[1].handler, "plsql");
  EXPECT_EQ(seen[1].targetCode, 16);
  EXPECT_EQ(seen[2].handler, "mysql");
  EXPECT_EQ(seen[2].sourceCode, 5);

  // The no-cache flag is reset at the start of every request.
  a = run("select 2");
  EXPECT_FALSE(a.DontCache);
}

TEST_F(DriverTest, HandlerNotInstalledIsTheFixedOne) {
  RegisterSourceHandler(SourceHandlerId::Oracle, nullptr);
  RegisterSourceHandler(SourceHandlerId::MySQL, nullptr);
  // Every route has its converter, the legacy parser's road among them.
  ReturnParameter a = run("select 1", "MYSQL", "BREVANE_MYSQL");
  EXPECT_EQ(a.State, "00000") << a.Message;
  EXPECT_EQ(a.TargetSql, "select 1");
  a = run("select 1", "MYSQL", "DM");
  EXPECT_EQ(a.State, "00000");
  EXPECT_EQ(a.TargetSql, "SELECT 1");
}

int64_t seenVersion = 0;
Status recordVersion(ReturnParameter& a, VariableParameter& req) {
  seenVersion = common::ConfigOf(req.DbTxHandler)->TargetDatabaseVersion();
  (void)common::ConfigOf(req.DbTxHandler)->SetInternalSqlNocacheFlag(true);
  a.TargetSql = "V";
  return Status();
}

TEST_F(DriverTest, RequestWithoutSessionKeepsItsWritesToItself) {
  RegisterSourceHandler(SourceHandlerId::Oracle, recordVersion);
  common::config::Config& global = common::config::GlobalConfig();
  const int64_t version = global.TargetDatabaseVersion();
  const size_t slots = common::SM()->Size();
  for (uint64_t h : {uint64_t{0}, uint64_t{987654}}) {  // no session, a never-issued handle
    VariableParameter req;
    req.SourceSql = "select 1";
    req.SourceDialect = "ORACLE";
    req.TargetDialect = "MYSQL";
    req.DbTxHandler = h;
    req.TargetDatabaseVersion = 8000001;
    seenVersion = 0;
    ReturnParameter a = TransformPro(req);
    EXPECT_EQ(a.TargetSql, "V");
    EXPECT_EQ(seenVersion, 8000001) << h;  // the request reads its own write
    EXPECT_TRUE(a.DontCache) << h;
    EXPECT_EQ(req.DbTxHandler, h);
    // Nothing reached the global configuration, and no session was made.
    EXPECT_EQ(global.TargetDatabaseVersion(), version);
    EXPECT_FALSE(global.InternalSqlNocacheFlag());
    EXPECT_EQ(common::SM()->Size(), slots);
  }
  // The next request without a session starts from the global value again.
  VariableParameter plain;
  plain.SourceSql = "select 1";
  plain.SourceDialect = "ORACLE";
  plain.TargetDialect = "MYSQL";
  (void)TransformPro(plain);
  EXPECT_EQ(seenVersion, version);
}

TEST_F(DriverTest, TargetVersionOfASessionRequestStaysWithTheSession) {
  int64_t global = common::config::GlobalConfig().TargetDatabaseVersion();
  VariableParameter withVersion;
  withVersion.SourceSql = "select 1";
  withVersion.SourceDialect = "ORACLE";
  withVersion.TargetDialect = "ORACLE";
  withVersion.DbTxHandler = handle;
  (void)TransformPro(withVersion);
  EXPECT_EQ(cfg().TargetDatabaseVersion(), global);
  withVersion.TargetDatabaseVersion = 5050201;
  (void)TransformPro(withVersion);
  EXPECT_EQ(cfg().TargetDatabaseVersion(), 5050201);
  EXPECT_EQ(common::config::GlobalConfig().TargetDatabaseVersion(), global);
}

// ---- stage recovery ------------------------------------------------------------

Status throwMessage(ReturnParameter&, VariableParameter&) { throw std::string("坏了"); }
Status throwError(ReturnParameter&, VariableParameter&) {
  throw common::errors::New("value failure");
}
Status throwBounds(ReturnParameter& a, VariableParameter&) {
  a.TargetSql = "partial";
  return Status(common::errors::New(std::string(std::vector<int>{}.at(3), 'x')));
}
Status throwOther(ReturnParameter&, VariableParameter&) { throw 42; }

TEST_F(DriverTest, StageRecoveryTurnsExceptionsIntoStates) {
  struct Case {
    SourceHandler handler;
    std::string state, message, target;
  } cases[] = {
      {throwMessage, "BVQ00006", "非预期错误 [坏了]", ""},
      {throwError, "BVQ00006", "非预期错误 [value failure]", ""},
      {throwBounds, "BVQ00006", "", "partial"},
      {throwOther, "BVQ00006", "非预期错误 [unexpected exception of type int]", ""},
  };
  for (const Case& c : cases) {
    RegisterSourceHandler(SourceHandlerId::Oracle, c.handler);
    ReturnParameter a = run("select 1");
    EXPECT_EQ(a.State, c.state);
    if (!c.message.empty()) {
      EXPECT_EQ(a.Message, c.message);
    }
    EXPECT_TRUE(a.Message.starts_with("非预期错误"));
    // The target text stays as the handler left it.
    EXPECT_EQ(a.TargetSql, c.target);
  }
  RegisterSourceHandler(SourceHandlerId::OraclePLSQL, throwOther);
  ReturnParameter a = run("begin null; end;");
  EXPECT_EQ(a.State, "BVQ00006");
}

TEST(RunStage, MySqlParserStageHasItsOwnForm) {
  ReturnParameter a;
  VariableParameter req;
  Status st = RunStage(Stage::MySQL2AnyUsingMySQLParser, a, req,
                       []() -> Status { throw std::runtime_error("boom"); });
  EXPECT_FALSE(st.ok());
  EXPECT_EQ(st.error().Text(), " boom");
  EXPECT_EQ(a.State, "BVQ00002");
  EXPECT_EQ(a.Message, "(转换失败)\n[  boom ]");

  ReturnParameter b;
  st = RunStage(Stage::MySQL2AnyUsingOracleParser, b, req,
                []() -> Status { throw "no such thing"; });
  // A thrown text is a broken invariant, not a business state.
  EXPECT_EQ(b.State, "BVQ00006");
  EXPECT_EQ(b.Message, "非预期错误 [no such thing]");

  ReturnParameter c;
  st = RunStage(Stage::Oracle2Any, c, req, [] { return Status(); });
  EXPECT_TRUE(st.ok());
  EXPECT_EQ(c.State, "");
}

// ---- split scripts ------------------------------------------------------------

class MultiTest : public DriverTest {
 protected:
  void SetUp() override {
    DriverTest::SetUp();
    ASSERT_TRUE(cfg().SetSplitsqlTransformMultisql(true).ok());
  }
};

TEST_F(MultiTest, LoneSlashLineUnderBothSettings) {
  ASSERT_TRUE(cfg().SetSplitsqlPureslashIgnore(true).ok());
  ReturnParameter a = run("select 1 from dual;\n/\n");
  EXPECT_EQ(a.State, "00000");
  EXPECT_EQ(a.TargetSql, "\nT(select 1 from dual;);\n");

  ASSERT_TRUE(cfg().SetSplitsqlPureslashIgnore(false).ok());
  a = run("select 1 from dual;\n/\n");
  EXPECT_EQ(a.TargetSql, "\nT(select 1 from dual;);\n\n/\n");
}

TEST_F(MultiTest, JoinsUnitsAndAddsSemicolons) {
  ReturnParameter a = run("-- head\nselect 1 from dual;\nselect 2 from dual;\n");
  EXPECT_EQ(a.State, "00000");
  EXPECT_EQ(a.TargetSql, "-- head\n\nT(select 1 from dual;);\n\nT(select 2 from dual;);\n");
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].sql, "select 2 from dual;");
}

// Pass-through keeps the statements byte for byte; a script of white space
// only comes back as it was.
TEST_F(MultiTest, BytesAreKept) {
  ReturnParameter a = run("select '\xff' from dual;select 2 from dual", "ORACLE", "ORACLE");
  EXPECT_EQ(a.State, "00000");
  EXPECT_EQ(a.TargetSql, "\nselect '\xff' from dual;\n\nselect 2 from dual\n");
  for (const char* blank : {"\xE2\x80\xA8", "\xE2\x80\xA8\xE2\x80\xA8 \n"}) {
    a = run(blank, "ORACLE", "ORACLE");
    EXPECT_EQ(a.State, "00000");
    EXPECT_EQ(a.TargetSql, blank);
  }
}

TEST_F(MultiTest, OneStatementKeepsItsOwnAnswer) {
  ReturnParameter a = run("select 1;", "ORACLE", "MYSQL");
  EXPECT_EQ(a.TargetSql, "\nT(select 1;);\n");
  // The MySQL double marks its answers; a one-statement Oracle script would
  // keep such fields too, so check them through the MySQL-like double.
  RegisterSourceHandler(SourceHandlerId::Oracle, echoMysql);
  a = run("select 1;", "ORACLE", "MYSQL");
  EXPECT_EQ(a.TargetSql, "\nM(select 1;);\n");
  EXPECT_TRUE(a.DontCache);
  EXPECT_EQ(a.BindVariableOrder, (std::vector<int64_t>{2, 1}));
}

TEST_F(MultiTest, FailingStatementReportsItsStateAndNoText) {
  for (std::string script : {"select 1 from dual;\nselect bad;\n", "select bad;\nselect 1;\n"}) {
    ReturnParameter a = run(script);
    EXPECT_EQ(a.State, "BVQ00001") << script;
    EXPECT_EQ(
        a.Message,
        "详情请开启DEBUG日志级别，在日志中查看具体信息。部分出错信息：解析失败 [select bad;]");
    EXPECT_EQ(a.TargetSql, "");
  }
  // The failure's own state, not a fixed one.
  RegisterSourceHandler(SourceHandlerId::Oracle, throwError);
  ReturnParameter a = run("select 1;\n");
  EXPECT_EQ(a.State, "BVQ00006");
  EXPECT_EQ(a.TargetSql, "");
}

TEST_F(MultiTest, SplitOnlyForTheNameAsGiven) {
  ReturnParameter a = run("select 1;\nselect 2;", "oracle", "MYSQL");
  EXPECT_EQ(a.TargetSql, "T(select 1;\nselect 2;)");
  ASSERT_EQ(seen.size(), 1u);
}

// ---- slow and large SQL warnings --------------------------------------------------

TEST_F(DriverTest, SlowAndLargeSqlWarnings) {
  auto sink = testutil::CaptureLog(common::log::Level::Warn);
  ASSERT_TRUE(cfg().SetSlowsqlEnable(true).ok());
  ASSERT_TRUE(cfg().SetSlowsqlDuration(1000000000).ok());
  std::string big = "select '" + std::string(1992, 'x') + "'";  // 2001 bytes
  ASSERT_EQ(big.size(), 2001u);
  (void)run(big, "ORACLE", "ORACLE");
  EXPECT_TRUE(sink->has("大SQL告警,SQL长度阈值:[2000]byte"));
  EXPECT_TRUE(sink->has("原始SQL长度:[2001]字节"));
  EXPECT_FALSE(sink->has("慢SQL告警"));

  ASSERT_TRUE(cfg().SetSlowsqlDuration(-1).ok());
  (void)run("select 1", "ORACLE", "ORACLE");
  EXPECT_TRUE(sink->has("慢SQL告警，SQL转换耗时阈值[-1]微秒"));

  // Passwords never reach the log.
  (void)run("alter user u identified by secret1", "ORACLE", "ORACLE");
  EXPECT_FALSE(sink->has("secret1"));
  common::log::SetEnabled(false);
}

// The SQL in a block's literals is masked in the debug lines that quote the
// text or the answer, as a statement's is.
TEST_F(DriverTest, PasswordsInBlockLiteralsNeverReachTheDebugLog) {
  auto sink = testutil::CaptureLog(common::log::Level::Debug);
  const std::string block = "begin execute immediate 'create user u identified by secret2'; end;";
  EXPECT_EQ(run(block, "ORACLE", "ORACLE").TargetSql, block);
  // A translation that answers the block as it is.
  RegisterSourceHandler(SourceHandlerId::OraclePLSQL,
                        [](ReturnParameter& a, VariableParameter& req) {
                          a.TargetSql = req.SourceSql;
                          return Status();
                        });
  EXPECT_EQ(run(block).TargetSql, block);
  EXPECT_TRUE(sink->has("透传sql:[begin execute immediate 'create user u identified by ******'"));
  EXPECT_TRUE(sink->has("TargetSql:begin execute immediate 'create user u identified by ******'"));
  EXPECT_FALSE(sink->has("secret2"));
  common::log::SetEnabled(false);
}

}  // namespace
}  // namespace quorin::entry::trans
