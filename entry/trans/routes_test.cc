#include "entry/trans/routes.h"

#include <gtest/gtest.h>
#include <re2/re2.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/ast/trees.h"
#include "common/constant/db_type.h"
#include "common/errors/biz_errors.h"
#include "common/errors/errors.h"
#include "common/session.h"
#include "common/valueop/value_expr.h"
#include "entry/trans/diag_test_util.h"
#include "oracle_parser/ast/base.h"

namespace quorin::entry::trans {
namespace {

using common::errors::QuorinError;

// A statement that prints its printing flags, or fails to print.
template <core::NodeKind K>
class FakeStmt final : public core::NodeImpl<FakeStmt<K>, core::StmtNode> {
 public:
  static constexpr core::NodeKind kKind = K;
  static constexpr auto ChildSlots() { return core::NoChildren(); }
  bool FailPrint = false;
  Status Restore(common::format::RestoreCtx& ctx) override {
    if (FailPrint) return Status(common::errors::New("cannot print"));
    ctx.WritePlainf("out/%d", ctx.Flags.bits());
    return Status();
  }
};
using Stmt = FakeStmt<core::MakeKind(core::TreeId::Test, 1)>;
using CreateTable =
    FakeStmt<core::MakeKind(core::TreeId::Oracle, oracle_parser::ast::kCreateTableStmt)>;

// A statement printing parameter markers: "?" from the given source
// offsets, or a named marker's own text.
class MarkerStmt final : public core::NodeImpl<MarkerStmt, core::StmtNode> {
 public:
  static constexpr core::NodeKind kKind = core::MakeKind(core::TreeId::Test, 2);
  static constexpr auto ChildSlots() { return core::NoChildren(); }
  common::valueop::ParamMarkerExpr* Markers[4] = {};
  int Count = 0;
  Status Restore(common::format::RestoreCtx& ctx) override {
    ctx.WritePlain("select ");
    for (int i = 0; i < Count; ++i) {
      if (Status st = Markers[i]->Restore(ctx); !st.ok()) return st;
      ctx.WritePlain(" ");
    }
    return Status();
  }
};

// What the converter double answers next.
struct Next {
  enum What { Tree, NoTree, Fail, Throw, FailPrint, Markers } what = Tree;
  common::format::ConvertCtx ctx;
  std::vector<int> offsets;  // Markers: "?" at each offset
  std::string_view named;    // Markers: printed instead of "?" when set
};
thread_local Next next;

ConvertOutput fakeConvert(Arena& arena, const ConvertRequest& req, core::StmtNode* stmt) {
  EXPECT_FALSE(req.TargetDialect.empty());
  ConvertOutput out;
  out.Ctx = next.ctx;
  switch (next.what) {
    case Next::Tree:
      out.Node = arena.New<Stmt>();
      break;
    case Next::FailPrint: {
      auto* s = arena.New<Stmt>();
      s->FailPrint = true;
      out.Node = s;
      break;
    }
    case Next::Markers: {
      auto* m = arena.New<MarkerStmt>();
      for (int offset : next.offsets) {
        auto* p =
            static_cast<common::valueop::ParamMarkerExpr*>(core::NewParamMarkerExpr(arena, offset));
        p->Value = next.named;
        m->Markers[m->Count++] = p;
      }
      out.Node = m;
      break;
    }
    case Next::NoTree:
      break;
    case Next::Fail:
      out.Err = common::errors::New("converter says no");
      break;
    case Next::Throw:
      throw std::runtime_error("converter blew up");
  }
  (void)stmt;
  return out;
}

constexpr ConverterId kAllConverters[] = {
    ConverterId::OracleToOracle, ConverterId::OracleToPostgres, ConverterId::OracleToMySQL,
    ConverterId::MySQLToOracle,  ConverterId::MySQLToMySQL,     ConverterId::LegacyMySQLToMySQL};

class RouteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (common::SM() == nullptr) common::InstallSessionManager(common::NewSessionManager());
    auto s = common::SM()->CreateSession();
    ASSERT_TRUE(s.has_value());
    handle = static_cast<uint64_t>((*s)->SessionID);
    for (ConverterId id : kAllConverters) RegisterConverter(id, fakeConvert);
    next = Next{};
    stmt = arena.New<Stmt>();
    stmt->SetText(arena, nullptr, "select 1 from t");
  }
  void TearDown() override {
    for (ConverterId id : kAllConverters) RegisterConverter(id, nullptr);
    (void)common::SM()->FreeSession(handle);
  }
  VariableParameter req(std::string_view source, std::string_view target) {
    VariableParameter r;
    r.SourceDialect = std::string(source);
    r.TargetDialect = std::string(target);
    r.SourceDialectCode = common::constant::DbTypeCodeOf(source);
    r.TargetDialectCode = common::constant::DbTypeCodeOf(target);
    r.DbTxHandler = handle;
    r.SourceSql = "select 1 from t";
    return r;
  }
  common::config::Config& cfg() { return *common::ConfigOf(handle); }

  Arena arena;
  Stmt* stmt = nullptr;
  uint64_t handle = 0;
};

const QuorinError* business(const RouteResult& r) { return As<QuorinError>(r.Err); }

TEST(ConverterTables, KeysAreExactlyTheListedCodes) {
  auto keys = [](auto& table, auto route) {
    std::set<int> out;
    for (int code = -1; code <= 30; ++code)
      if (table.Find(code) == route) out.insert(code);
    return out;
  };
  EXPECT_EQ(keys(OracleConverters, Oracle2Oracle), (std::set<int>{2, 4, 9, 16, 18, 19, 22}));
  EXPECT_EQ(keys(OracleConverters, Oracle2Postgres), (std::set<int>{12, 24}));
  EXPECT_EQ(keys(OracleConverters, Oracle2MySQL), (std::set<int>{1, 5, 6, 8, 13, 20}));
  EXPECT_EQ(keys(OracleplsqlConverters, OraclePLSQL2OraclePLSQL), (std::set<int>{9, 16, 18}));
  EXPECT_EQ(keys(MysqlUsingOracleConverters, MySQL2OracleUsingOracle),
            (std::set<int>{4, 9, 16, 19, 22}));
  EXPECT_EQ(keys(MysqlUsingOracleConverters, MySQL2MySQLUsingOracle),
            (std::set<int>{6, 8, 13, 15, 23}));
  EXPECT_EQ(keys(MysqlConverters, MySql2Mysql), (std::set<int>{1, 8}));
  // Codes without a route.
  for (int code : {0, 3, 7, 10, 11, 14, 15, 17, 21, 23, 25, -5, 1000})
    EXPECT_EQ(OracleConverters.Find(code), nullptr) << code;
  EXPECT_EQ(MysqlConverters.Find(6), nullptr);
  EXPECT_EQ(MysqlUsingOracleConverters.Find(20), nullptr);
}

// Every pair of the tables through its route, with the pair's default flags.
TEST_F(RouteTest, EveryPairPrintsWithItsDefaultFlags) {
  auto oracle = [](int64_t c) { return OracleConverters.Find(c); };
  auto usingOracle = [](int64_t c) { return MysqlUsingOracleConverters.Find(c); };
  auto legacy = [](int64_t c) { return MysqlConverters.Find(c); };
  ASSERT_TRUE(cfg().SetMysqlRestoreNameBackQuotes(true).ok());
  struct Want {
    std::string_view source;
    Route (*find)(int64_t);
    int code;
    uint64_t flags;
  } wants[] = {
      {"ORACLE", oracle, 2, 2049},        {"ORACLE", oracle, 4, 2049},
      {"ORACLE", oracle, 9, 2049},        {"ORACLE", oracle, 16, 2049},
      {"ORACLE", oracle, 18, 2049},       {"ORACLE", oracle, 19, 2049},
      {"ORACLE", oracle, 22, 2049},       {"ORACLE", oracle, 12, 2049},
      {"ORACLE", oracle, 24, 2049},       {"ORACLE", oracle, 1, 2309},
      {"ORACLE", oracle, 5, 2309},        {"ORACLE", oracle, 6, 2309},
      {"ORACLE", oracle, 8, 2309},        {"ORACLE", oracle, 13, 2309},
      {"ORACLE", oracle, 20, 2305},       {"MYSQL", usingOracle, 4, 2049},
      {"MYSQL", usingOracle, 9, 2049},    {"MYSQL", usingOracle, 16, 2049},
      {"MYSQL", usingOracle, 19, 2049},   {"MYSQL", usingOracle, 22, 2049},
      {"MYSQL", usingOracle, 6, 2309},    {"MYSQL", usingOracle, 8, 2309},
      {"MYSQL", usingOracle, 13, 2309},   {"MYSQL", usingOracle, 15, 2309},
      {"MYSQL", usingOracle, 23, 2309},   {"MYSQL", legacy, 1, 2433 | 65536},
      {"MYSQL", legacy, 8, 2305 | 65536},
  };
  for (const Want& w : wants) {
    VariableParameter r = req(
        w.source, common::constant::GetDbTypeName(static_cast<common::constant::DbType>(w.code)));
    Route route = w.find(w.code);
    ASSERT_NE(route, nullptr) << w.code;
    RouteResult out = route(arena, r, stmt);
    ASSERT_FALSE(out.Err) << w.code << out.Err.Text();
    EXPECT_EQ(out.Text, "out/" + std::to_string(w.flags)) << w.source << " " << w.code;
    EXPECT_EQ(out.Tree != nullptr, w.find(w.code) != MySql2Mysql) << w.code;
  }
}

TEST_F(RouteTest, RequestFlagsReplaceTheDefaults) {
  ASSERT_TRUE(cfg().SetMysqlRestoreNameBackQuotes(false).ok());
  VariableParameter r = req("ORACLE", "MYSQL");
  EXPECT_EQ(Oracle2MySQL(arena, r, stmt).Text, "out/2053");
  VariableParameter sqlite = req("ORACLE", "SQLITE");
  EXPECT_EQ(Oracle2MySQL(arena, sqlite, stmt).Text, "out/2049");
  r.RestoreFmt = 7;
  EXPECT_EQ(Oracle2MySQL(arena, r, stmt).Text, "out/7");
  VariableParameter m = req("MYSQL", "BREVANE_MYSQL");
  m.RestoreFmt = 7;
  EXPECT_EQ(MySql2Mysql(arena, m, stmt).Text, "out/65543");
  EXPECT_EQ(m.RestoreFmt, 7u);
}

// Every route has a linked-in converter: one left unregistered is the
// linked-in one, not a refusal naming the pair.
TEST_F(RouteTest, UnregisteredConverterIsTheLinkedInOne) {
  RegisterConverter(ConverterId::LegacyMySQLToMySQL, nullptr);
  VariableParameter r = req("MYSQL", "BREVANE_MYSQL");
  RouteResult out = MySql2Mysql(arena, r, stmt);
  EXPECT_FALSE(out.Err) << out.Err.Text();
  EXPECT_EQ(out.Text, "select 1 from t");
  EXPECT_EQ(out.Tree, nullptr);
  for (ConverterId id : kAllConverters) EXPECT_NE(BuiltinConverter(id), nullptr);
}

TEST_F(RouteTest, ContextAsksForReplacementOrSourceText) {
  VariableParameter r = req("ORACLE", "DM");
  next.ctx.UseGlobalReplaceSql = true;
  next.ctx.ReturnSourceSql = true;
  RouteResult out = Oracle2Oracle(arena, r, stmt);
  EXPECT_EQ(out.Text, "select 1");
  EXPECT_FALSE(r.ReturnSourceSql);  // left as it was
  EXPECT_EQ(out.Tree, nullptr);

  ASSERT_TRUE(cfg().SetGlobalReplaceSql("").ok());
  out = Oracle2Oracle(arena, r, stmt);
  ASSERT_NE(business(out), nullptr);
  EXPECT_EQ(business(out)->Code, "BVQ00002");
  EXPECT_EQ(business(out)->Err.Text(),
            "可以通过配置项[quorin.global.replace.sql]来处理这种错误，请参考Dravik官方手册");

  // A converter asking for the replacement gives no tree.
  ASSERT_TRUE(cfg().SetGlobalReplaceSql("select 1").ok());
  next.what = Next::NoTree;
  out = Oracle2Oracle(arena, r, stmt);
  EXPECT_FALSE(out.Err);
  EXPECT_EQ(out.Text, "select 1");
  next.what = Next::Tree;

  next.ctx.UseGlobalReplaceSql = false;
  out = Oracle2Oracle(arena, r, stmt);
  EXPECT_FALSE(out.Err);
  EXPECT_EQ(out.Text, "select 1 from t");
  EXPECT_TRUE(r.ReturnSourceSql);
  next.ctx.ReturnSourceSql = false;
  out = Oracle2Oracle(arena, r, stmt);
  EXPECT_FALSE(r.ReturnSourceSql);
  EXPECT_EQ(out.Text, "out/2049");

  // The legacy route reads only the source-text flag.
  VariableParameter m = req("MYSQL", "OCEAN_BASE_MYSQL");
  next.ctx.UseGlobalReplaceSql = true;
  next.ctx.ReturnSourceSql = true;
  next.what = Next::Fail;
  out = MySql2Mysql(arena, m, stmt);
  EXPECT_FALSE(out.Err);
  EXPECT_EQ(out.Text, "select 1 from t");
  EXPECT_TRUE(m.ReturnSourceSql);
}

TEST_F(RouteTest, ContextBeforeOrAfterTheErrorTest) {
  next.what = Next::Fail;
  next.ctx.ReturnSourceSql = true;
  VariableParameter r = req("ORACLE", "DM");
  RouteResult out = Oracle2Oracle(arena, r, stmt);
  EXPECT_EQ(out.Err.Text(), "converter says no");  // unchanged, context not read
  EXPECT_FALSE(r.ReturnSourceSql);

  VariableParameter m = req("MYSQL", "DM");
  out = MySQL2OracleUsingOracle(arena, m, stmt);
  EXPECT_FALSE(out.Err);
  EXPECT_EQ(out.Text, "select 1 from t");
}

TEST_F(RouteTest, ConversionAndPrintingFailures) {
  struct Case {
    Route route;
    std::string_view source, target;
    Next::What what;
    std::string code;  // "" = the converter's own error unchanged
  } cases[] = {
      {Oracle2Postgres, "ORACLE", "POSTGRESQL", Next::Fail, "BVQ00002"},
      {Oracle2MySQL, "ORACLE", "MYSQL", Next::NoTree, "BVQ00002"},
      {MySQL2MySQLUsingOracle, "MYSQL", "TDSQL_MYSQL", Next::Fail, "BVQ00002"},
      {MySql2Mysql, "MYSQL", "BREVANE_MYSQL", Next::Fail, "BVQ00002"},
      {Oracle2Oracle, "ORACLE", "DM", Next::Fail, ""},
      {MySQL2OracleUsingOracle, "MYSQL", "DM", Next::Fail, ""},
      {Oracle2Oracle, "ORACLE", "DM", Next::NoTree, "BVQ00004"},
      {MySQL2OracleUsingOracle, "MYSQL", "DM", Next::NoTree, "BVQ00004"},
      {Oracle2Postgres, "ORACLE", "POSTGRESQL", Next::FailPrint, "BVQ00003"},
      {Oracle2Oracle, "ORACLE", "DM", Next::FailPrint, "BVQ00003"},
      {MySql2Mysql, "MYSQL", "BREVANE_MYSQL", Next::FailPrint, "BVQ00003"},
  };
  for (const Case& c : cases) {
    next.what = c.what;
    VariableParameter r = req(c.source, c.target);
    RouteResult out = c.route(arena, r, stmt);
    ASSERT_TRUE(out.Err) << c.target;
    EXPECT_EQ(out.Text, "");
    if (c.code.empty()) {
      EXPECT_EQ(out.Err.Text(), "converter says no");
      continue;
    }
    ASSERT_NE(business(out), nullptr) << c.target;
    EXPECT_EQ(business(out)->Code, c.code) << c.target;
    if (c.code == "BVQ00002" && c.what == Next::Fail) {
      EXPECT_EQ(business(out)->Err.Text(), "converter says no");
    }
    if (c.code == "BVQ00003") {
      EXPECT_EQ(business(out)->Err.Text(), "cannot print");
    }
    if (c.code == "BVQ00004") {
      EXPECT_EQ(business(out)->Msg, "当前不支持此特性");
    }
  }
}

// A host binds "?" by position: a text repeating a marker or moving one
// before an earlier one is refused, except on the road that answers a bind
// order.
TEST_F(RouteTest, PositionalMarkersKeepTheirCountAndOrder) {
  struct Case {
    Route route;
    std::string_view source, target;
    std::vector<int> offsets;
    std::string_view named;
    bool refused;
  } cases[] = {
      {Oracle2MySQL, "ORACLE", "MYSQL", {7, 20, 31}, "", false},
      {Oracle2MySQL, "ORACLE", "MYSQL", {7, 7, 20}, "", true},
      {Oracle2MySQL, "ORACLE", "SQLITE", {20, 7}, "", true},
      {Oracle2MySQL, "ORACLE", "MYSQL", {7, 7}, "@p", false},
      {Oracle2Postgres, "ORACLE", "POSTGRESQL", {9, 9}, "", true},
      {Oracle2Oracle, "ORACLE", "DM", {20, 7}, "", true},
      {MySql2Mysql, "MYSQL", "BREVANE_MYSQL", {3, 3}, "", true},
      {MySQL2OracleUsingOracle, "MYSQL", "DM", {20, 7, 7}, "", false},
  };
  for (const Case& c : cases) {
    next.what = Next::Markers;
    next.offsets = c.offsets;
    next.named = c.named;
    VariableParameter r = req(c.source, c.target);
    RouteResult out = c.route(arena, r, stmt);
    if (!c.refused) {
      EXPECT_FALSE(out.Err) << c.target << " " << out.Err.Text();
      EXPECT_TRUE(out.Text.starts_with("select ")) << c.target;
      continue;
    }
    ASSERT_NE(business(out), nullptr) << c.target;
    EXPECT_EQ(business(out)->Code, "BVQ00004") << c.target;
    EXPECT_NE(business(out)->Err.Text().find("参数标记 ?"), std::string::npos) << c.target;
    EXPECT_EQ(out.Text, "");
  }
}

TEST_F(RouteTest, FailureLogsMaskTheStatementsPasswords) {
  auto log = diagtest::CaptureLog(common::log::Level::Error);
  next.what = Next::Fail;
  constexpr std::string_view kSql = "CREATE USER u IDENTIFIED BY 's3cr3t'";
  stmt->SetText(arena, nullptr, kSql);
  VariableParameter r = req("MYSQL", "BREVANE_MYSQL");
  r.SourceSql = std::string(kSql);
  ASSERT_TRUE(MySql2Mysql(arena, r, stmt).Err);
  EXPECT_TRUE(log->Has("SourceSql:CREATE USER u IDENTIFIED BY '******'"));
  EXPECT_TRUE(log->Has("stmt:CREATE USER u IDENTIFIED BY '******'"));
  EXPECT_FALSE(log->Has("s3cr3t"));
}

TEST_F(RouteTest, RoutesWithRecoveryTurnThrowsIntoConversionErrors) {
  next.what = Next::Throw;
  struct Case {
    Route route;
    std::string_view source, target;
    bool recovers;
  } cases[] = {
      {Oracle2Postgres, "ORACLE", "POSTGRESQL", true},
      {Oracle2MySQL, "ORACLE", "MYSQL", true},
      {MySQL2MySQLUsingOracle, "MYSQL", "TDSQL_MYSQL", true},
      {MySql2Mysql, "MYSQL", "BREVANE_MYSQL", true},
      {Oracle2Oracle, "ORACLE", "DM", false},
      {MySQL2OracleUsingOracle, "MYSQL", "DM", false},
  };
  for (const Case& c : cases) {
    VariableParameter r = req(c.source, c.target);
    if (!c.recovers) {
      EXPECT_THROW(c.route(arena, r, stmt), std::runtime_error) << c.target;
      continue;
    }
    RouteResult out = c.route(arena, r, stmt);
    ASSERT_NE(business(out), nullptr) << c.target;
    EXPECT_EQ(business(out)->Code, "BVQ00002");
    EXPECT_EQ(business(out)->Err.Text(), " converter blew up");
  }
}

TEST_F(RouteTest, TablespaceRemovedForOceanBaseOracleCreateTable) {
  auto* create = arena.New<CreateTable>();
  create->SetText(arena, nullptr, "create table t (a int) tablespace users");
  next.ctx.ReturnSourceSql = true;
  VariableParameter r = req("ORACLE", "OCEAN_BASE_ORACLE");
  EXPECT_EQ(Oracle2Oracle(arena, r, create).Text, "create table t (a int) tablespace users");
  ASSERT_TRUE(cfg().SetRemoveTablespace(true).ok());
  EXPECT_EQ(Oracle2Oracle(arena, r, create).Text, "create table t (a int)");
  // Other statements and other targets keep their text.
  EXPECT_EQ(Oracle2Oracle(arena, r, stmt).Text, "select 1 from t");
  VariableParameter dm = req("ORACLE", "DM");
  EXPECT_EQ(Oracle2Oracle(arena, dm, create).Text, "create table t (a int) tablespace users");
}

TEST(RemoveTablespace, Cases) {
  struct Case {
    std::string_view in, want;
  } cases[] = {
      {"create table t (a int) TABLESPACE users", "create table t (a int)"},
      {"create table t (a int)\n  tablespace \"My TS\" pctfree 10",
       "create table t (a int) pctfree 10"},
      {"create index i on t(a) TableSpace ts$#_1 &\n", "create index i on t(a)\n"},
      {"create table t (a int) tablespace a tablespace b", "create table t (a int)"},
      {"create table tablespace_x (a int)", "create table tablespace_x (a int)"},
  };
  for (const Case& c : cases) EXPECT_EQ(RemoveTablespace(c.in), c.want) << c.in;
}

// ---- parser wrappers ------------------------------------------------------------

ParseOutput parseTwo(Arena& arena, std::string_view, const ParseOptions&) {
  ParseOutput out;
  out.Stmts = {arena.New<Stmt>(), arena.New<Stmt>()};
  out.Warnings = {"", "odd"};
  return out;
}
ParseOutput parseThrows(Arena&, std::string_view, const ParseOptions&) {
  throw std::logic_error("bad");
}

TEST(ParserWrappers, PassOnStatementsAndSwallowFailures) {
  Arena arena;
  RegisterParser(ParserId::Oracle, parseTwo);
  ParseResult r = OracleParser(arena, "select 1; select 2", {});
  EXPECT_EQ(r.Stmts.size(), 2u);
  EXPECT_FALSE(r.Err);

  RegisterParser(ParserId::LegacyMySQL, parseThrows);
  r = MySqlParser(arena, "select 1", {});
  EXPECT_TRUE(r.Stmts.empty());
  EXPECT_FALSE(r.Err);

  // Without a registered double the MySQL grammar is the built-in.
  RegisterParser(ParserId::MySQLUsingOracle, nullptr);
  r = MysqlParserUsingOracle(arena, "select 1; select 2", {});
  EXPECT_EQ(r.Stmts.size(), 2u);
  EXPECT_FALSE(r.Err);

  RegisterParser(ParserId::Oracle, nullptr);
  RegisterParser(ParserId::LegacyMySQL, nullptr);
}

ParseOutput parseWarnsSecret(Arena&, std::string_view, const ParseOptions&) {
  ParseOutput out;
  out.Warnings = {"near IDENTIFIED BY 'secret'", "unknown word s3cr3t"};
  return out;
}

TEST(ParserWrappers, WarningsAreLoggedWithPasswordsMasked) {
  auto log = diagtest::CaptureLog(common::log::Level::Warn);
  Arena arena;
  RegisterParser(ParserId::MySQLUsingOracle, parseWarnsSecret);
  MysqlParserUsingOracle(arena, "create user u identified by s3cr3t", {});
  RegisterParser(ParserId::MySQLUsingOracle, nullptr);
  // The first warning spells a password itself, the second quotes the source's.
  EXPECT_EQ(log->Count("parser warning"), 2u);
  EXPECT_EQ(log->Count("IDENTIFIED BY '******'"), 1u);
  EXPECT_EQ(log->Count("unknown word ******"), 1u);
  EXPECT_FALSE(log->Has("secret"));
  EXPECT_FALSE(log->Has("s3cr3t"));
}

// ---- PL/SQL route ---------------------------------------------------------------

thread_local PlsqlConvertorContext plsqlSeen;
Result<std::string> fakePlsql(Arena&, const PlsqlConvertorContext& ctx, PLpgStatement& stmt) {
  plsqlSeen = ctx;
  const std::string& text = *reinterpret_cast<const std::string*>(&stmt);
  if (text == "fail") return Unexpected(common::errors::New("plsql says no"));
  return "converted " + text;
}

TEST(PlsqlRoute, ConvertsThroughTheRegisteredConverter) {
  std::string block = "begin null; end;";
  auto& stmt = *reinterpret_cast<PLpgStatement*>(&block);
  VariableParameter r;
  r.SourceDialect = "ORACLE";
  r.TargetDialect = "GAUSSDB_ORACLE";
  Arena arena;
  RegisterPlsqlConverter(fakePlsql);
  r.SourceDialectCode = 11;
  r.TargetDialectCode = 16;
  r.DbTxHandler = 77;
  RouteResult out = OraclePLSQL2OraclePLSQL(arena, r, stmt);
  EXPECT_FALSE(out.Err);
  EXPECT_EQ(out.Text, "converted begin null; end;");
  EXPECT_EQ(plsqlSeen.SourceDialectCode, 11);
  EXPECT_EQ(plsqlSeen.TargetDialectCode, 16);
  EXPECT_EQ(plsqlSeen.DbTxHandler, 77u);

  block = "fail";
  out = OraclePLSQL2OraclePLSQL(arena, r, stmt);
  EXPECT_EQ(out.Err.Text(), "plsql says no");
  RegisterPlsqlConverter(nullptr);
}

TEST(LoadTimeValues, PatternsAndSets) {
  EXPECT_TRUE(RE2::PartialMatch("a /*SkipTransform*/ b", ignoreTrans()));
  EXPECT_FALSE(RE2::PartialMatch("a /*+skipTransform*/ b", ignoreTrans()));
  EXPECT_TRUE(RE2::PartialMatch("  Create Temporary  TABLE t", reCreateTable()));
  EXPECT_FALSE(RE2::PartialMatch("create tables", reCreateTable()));
  std::string s = "/* a\n b */x -- c\ny # d";
  RE2::GlobalReplace(&s, reMultiLine(), "");
  RE2::GlobalReplace(&s, reSingleLine1(), "");
  RE2::GlobalReplace(&s, reSingleLine2(), "");
  EXPECT_EQ(s, "x \ny ");
  EXPECT_EQ(NonDeterministicFunction().size(), 4u);
  EXPECT_TRUE(NonDeterministicFunction().contains("listagg"));
}

}  // namespace
}  // namespace quorin::entry::trans
