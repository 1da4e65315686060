#include "entry/trans/oracle_source.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/ast/trees.h"
#include "common/constant/db_type.h"
#include "common/session.h"
#include "entry/trans/routes.h"
#include "mysql_parser/oracle_parser/ast/dml_select.h"
#include "mysql_parser/oracle_parser/ast/dml_update.h"
#include "mysql_parser/oracle_parser/parse_row.h"
#include "mysql_parser/oracle_parser/yy_parser.h"
#include "oracle_parser/ast/dml_select.h"
#include "oracle_parser/ast/hints.h"
#include "tests/oracle_corpus.h"

namespace quorin::entry::trans {
namespace {

// A parser double: one SELECT carrying the hints named in the text.
ParseOutput parseHinted(Arena& arena, std::string_view sql, const ParseOptions&) {
  auto* s = arena.New<oracle::SelectStmt>();
  s->SelectStmtOpts = arena.New<oracle::SelectStmtOpts>();
  for (std::string_view name : {"skiptransform", "noskiptransform"}) {
    size_t at = sql.find(name);
    bool no = name.starts_with("no");
    if (at == std::string_view::npos || (!no && at >= 2 && sql.substr(at - 2, 2) == "no")) continue;
    auto* h = arena.New<oracle::TableOptimizerHint>();
    h->HintName = common::NewCIStr(arena, name);
    s->MutableTableHints(arena).push_back(arena, h);
  }
  s->SetText(arena, nullptr, sql);
  ParseOutput out;
  out.Stmts.push_back(s);
  return out;
}

class OracleSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (common::SM() == nullptr) common::InstallSessionManager(common::NewSessionManager());
    auto s = common::SM()->CreateSession();
    ASSERT_TRUE(s.has_value());
    handle = static_cast<uint64_t>((*s)->SessionID);
  }
  void TearDown() override {
    RegisterParser(ParserId::Oracle, nullptr);
    (void)common::SM()->FreeSession(handle);
  }
  VariableParameter req(std::string_view sql, std::string_view target = "ORACLE_19C") {
    VariableParameter r;
    r.SourceDialect = "ORACLE";
    r.TargetDialect = std::string(target);
    r.SourceDialectCode = common::constant::ORACLE;
    r.TargetDialectCode = common::constant::DbTypeCodeOf(target);
    r.DbTxHandler = handle;
    r.SourceSql = std::string(sql);
    return r;
  }
  ReturnParameter run(VariableParameter r) {
    ReturnParameter a;
    a.State = "00000";
    (void)OracleSqlHandler(a, r);
    return a;
  }
  common::config::Config& cfg() { return *common::ConfigOf(handle); }
  uint64_t handle = 0;
};

// Only a target whose row says so answers a PL/SQL block as written; the
// others parse it and answer the converted block.
TEST_F(OracleSourceTest, PlsqlBlockAnsweredAsWrittenOnlyWhereTheRowSaysSo) {
  const std::string block = "begin null; end;";
  struct Case {
    std::string_view target, state, text, message;
  } cases[] = {
      {"ORACLE_19C", "00000", "begin null; end;", ""},
      {"GAUSSDB_ORACLE", "00000", "BEGIN\nNULL;\nEND;\n", ""},
      {"OCEAN_BASE_ORACLE", "00000", "BEGIN\nNULL;\nEND;\n", ""},
  };
  for (const Case& c : cases) {
    VariableParameter r = req(block, c.target);
    ReturnParameter a;
    a.State = "00000";
    (void)OraclePlsqlHandler(a, r);
    EXPECT_EQ(a.State, c.state) << c.target;
    EXPECT_EQ(a.TargetSql, c.text) << c.target;
    EXPECT_EQ(a.Message, c.message) << c.target;
  }
}

TEST_F(OracleSourceTest, SkipHints) {
  RegisterParser(ParserId::Oracle, parseHinted);
  ReturnParameter a = run(req("select /*+ skiptransform noskiptransform */ 1 from dual"));
  EXPECT_EQ(a.State, "BVQ00005");
  EXPECT_EQ(a.Message, "输入参数错误 [NoSkipTransform和SkipTransform提示不可一起用]");
  EXPECT_EQ(a.TargetSql, "");
  // Even with quorin.skip on.
  ASSERT_TRUE(cfg().SetSkip(true).ok());
  EXPECT_EQ(run(req("select /*+ skiptransform noskiptransform */ 1 from dual")).State, "BVQ00005");
  ASSERT_TRUE(cfg().SetSkip(false).ok());

  a = run(req("select /*+ skiptransform */ 1 from dual"));
  EXPECT_EQ(a.State, "00000");
  EXPECT_EQ(a.Message, "SUCCESS");
  EXPECT_EQ(a.TargetSql, "select /*+ skiptransform */ 1 from dual");
}

TEST_F(OracleSourceTest, SkipSettingAndExceptionKeywords) {
  ASSERT_TRUE(cfg().SetSkip(true).ok());
  ASSERT_TRUE(cfg().SetSkipTransformExceptionKeywordsStr("insert").ok());
  EXPECT_FALSE(isConvertNeedSkip(false, false, req("INSERT INTO t VALUES (1)")));
  EXPECT_TRUE(isConvertNeedSkip(false, false, req("select 'insert' from t -- insert")));
  EXPECT_FALSE(isConvertNeedSkip(false, true, req("select 1 from t")));
  // The real parser and converter: the text is answered unchanged.
  ReturnParameter a = run(req("select a from t offset 5 rows", "GAUSSDB_ORACLE"));
  EXPECT_EQ(a.TargetSql, "select a from t offset 5 rows");
  ASSERT_TRUE(cfg().SetSkip(false).ok());
  a = run(req("select a from t offset 5 rows fetch next 1 rows only", "GAUSSDB_ORACLE"));
  EXPECT_EQ(a.TargetSql, "SELECT a FROM t LIMIT 5,1");
}

TEST_F(OracleSourceTest, ParseFailures) {
  ReturnParameter a = run(req("select from from"));
  EXPECT_EQ(a.State, "BVQ00001");
  EXPECT_EQ(a.Message.rfind("解析失败 [错误信息[", 0), 0u) << a.Message;
  EXPECT_EQ(a.TargetSql, "");
  ASSERT_TRUE(cfg().SetErrorSkip(true).ok());
  a = run(req("select from from"));
  EXPECT_EQ(a.State, "00000");
  EXPECT_EQ(a.TargetSql, "select from from");
  ASSERT_TRUE(cfg().SetErrorSkip(false).ok());
}

// A caller that reads no message gets the same state and text, without the
// message; the skip setting still answers the source.
TEST_F(OracleSourceTest, FailuresOfACallerThatReadsNoMessage) {
  for (std::string_view sql : {"select from from", "ALTER TABLE t DROP UNIQUE (c)",
                               "select 1 from dual;\ncommit from", "select 1 from dual"}) {
    ReturnParameter full = run(req(sql));
    VariableParameter r = req(sql);
    r.MessageUnread = true;
    ReturnParameter a = run(r);
    EXPECT_EQ(a.State, full.State) << sql;
    EXPECT_EQ(a.TargetSql, full.TargetSql) << sql;
    if (full.State == "00000") continue;
    EXPECT_FALSE(full.Message.empty()) << sql;
    EXPECT_EQ(a.Message, "") << sql;
    ASSERT_TRUE(cfg().SetErrorSkip(true).ok());
    a = run(r);
    EXPECT_EQ(a.State, "00000") << sql;
    EXPECT_EQ(a.TargetSql, sql);
    ASSERT_TRUE(cfg().SetErrorSkip(false).ok());
  }
}

TEST_F(OracleSourceTest, StatementsJoinedAndModeOneDropsLimits) {
  ReturnParameter a = run(req("select 1 from dual;select 2 from dual"));
  EXPECT_EQ(a.TargetSql, "SELECT 1 FROM dual;SELECT 2 FROM dual");
  VariableParameter r =
      req("select a from t offset 1 rows fetch next 2 rows only", "GAUSSDB_ORACLE");
  r.Mode = 1;
  EXPECT_EQ(run(r).TargetSql, "SELECT a FROM t");
}

// A request of many statements answers what each statement answers alone,
// joined by ";": each one is converted and printed in an arena that the next
// one reuses, so nothing of one may show up in another.
TEST_F(OracleSourceTest, LongScriptAnswersAsItsStatementsAlone) {
  std::vector<std::string> stmts = OracleCorpusStatements("../../oracle_parser/testdata");
  ASSERT_GT(stmts.size(), 100u);
  for (const char* target : {"ORACLE_19C", "GAUSSDB_ORACLE"}) {
    std::string script;
    std::string want;
    size_t used = 0;
    for (const std::string& s : stmts) {
      ReturnParameter alone = run(req(s, target));
      // Blocks answer on their own only; a copied source text is the whole request's.
      if (alone.State != "00000" || alone.TargetSql.empty() || alone.TargetSql.ends_with("/") ||
          alone.TargetSql == s) {
        continue;
      }
      if (!want.empty() && !want.ends_with(";") && !want.ends_with(";\n")) want.push_back(';');
      want.append(alone.TargetSql);
      script.append(s).append(";\n");
      ++used;
    }
    ASSERT_GT(used, 50u) << target;
    ReturnParameter all = run(req(script, target));
    EXPECT_EQ(all.State, "00000") << target << ": " << all.Message;
    EXPECT_EQ(all.TargetSql, want) << target;
  }
}

// Statements whose trees outgrow the request's first block, between small
// ones: each is wiped before the next is parsed, and the answer is the same.
TEST_F(OracleSourceTest, LargeStatementsBetweenSmallOnes) {
  std::string big = "select c0";
  for (int i = 1; i < 3000; ++i) big.append(", c").append(std::to_string(i));
  big.append(" from t");
  const std::string small = "select 1 from dual";
  ReturnParameter bigAlone = run(req(big));
  ReturnParameter smallAlone = run(req(small));
  ASSERT_EQ(bigAlone.State, "00000") << bigAlone.Message;
  ReturnParameter all = run(req(big + ";\n" + small + ";\n" + big + ";\n" + small));
  EXPECT_EQ(all.State, "00000") << all.Message;
  EXPECT_EQ(all.TargetSql, bigAlone.TargetSql + ";" + smallAlone.TargetSql + ";" +
                               bigAlone.TargetSql + ";" + smallAlone.TargetSql);
}

// Statements are translated as they are parsed, yet a parse error later in
// the text answers before whatever an earlier statement led to, at its own
// line, and the answer keeps nothing of the statements before it.
TEST_F(OracleSourceTest, ParseErrorLaterInTheTextAnswersFirst) {
  for (std::string_view first : {
           "select 2 from dual",
           "ALTER TABLE t DROP UNIQUE (c)",  // refused by the conversion
           "select /*+ skiptransform */ 1 from dual",
           "select /*+ skiptransform noskiptransform */ 1 from dual",
       }) {
    std::string script(first);
    script.append(";\nselect 3 from dual;\ncommit from");
    ReturnParameter a = run(req(script));
    EXPECT_EQ(a.State, "BVQ00001") << first;
    EXPECT_NE(a.Message.find("在第 3 行，第 12 列附近 \"from\""), std::string::npos)
        << first << ": " << a.Message;
    EXPECT_EQ(a.TargetSql, "") << first;
  }
}

// The first statement's hints decide for the whole request; a refused
// statement refuses it.
TEST_F(OracleSourceTest, FirstStatementOutcomeHoldsForTheScript) {
  struct Case {
    std::string_view sql, state, text;
  } cases[] = {
      {"select 1 from dual;ALTER TABLE t DROP UNIQUE (c);select 2 from dual", "BVQ00002", ""},
      {"select /*+ skiptransform */ 1 from dual;select 2 from dual", "00000",
       "select /*+ skiptransform */ 1 from dual;select 2 from dual"},
      {"select 1 from dual;select /*+ skiptransform */ 2 from dual", "00000",
       "SELECT 1 FROM dual;SELECT 2 FROM dual"},
      {"select /*+ skiptransform noskiptransform */ 1 from dual;select 2 from dual", "BVQ00005",
       ""},
  };
  for (const Case& c : cases) {
    ReturnParameter a = run(req(c.sql));
    EXPECT_EQ(a.State, c.state) << c.sql << ": " << a.Message;
    EXPECT_EQ(a.TargetSql, c.text) << c.sql;
  }
}

}  // namespace
}  // namespace quorin::entry::trans

namespace quorin::entry::trans {
namespace {

namespace mt = mysql_parser::oracle_parser::ast;

// A converter double for MySQL text: an UPDATE becomes the cursor-loop
// block of a multi-table UPDATE (its cursor reads the UPDATE's condition,
// its one table takes the assignments); other statements stay as they are.
ConvertOutput blockUpdate(Arena& arena, const ConvertRequest&, common::ast::StmtNode* stmt) {
  ConvertOutput out;
  out.Node = stmt;
  auto* u = common::ast::dyn_cast<mt::UpdateStmt>(stmt);
  if (u == nullptr) return out;
  mysql_parser::oracle_parser::Parser p(
      arena, 0, mysql_parser::oracle_parser::ParseRowOf(common::constant::MYSQL));
  auto parsed = p.ParseSQL("SELECT t1.rowid t1_rid FROM t1, t2 WHERE 1 = 1");
  auto* cursor =
      parsed.stmts.empty() ? nullptr : common::ast::dyn_cast<mt::SelectStmt>(parsed.stmts[0]);
  if (cursor == nullptr) {
    out.Err = common::errors::New("no cursor");
    return out;
  }
  cursor->Where = u->Where;
  auto* info = arena.New<mt::TableUpdateInfo>();
  info->Table = arena.New<mt::TableName>();
  info->Table->Name = common::NewCIStrPro(arena, "t1", false);
  info->SetList = u->List;
  u->CursorSelectStmt = cursor;
  u->UpdateMultiTableInfo.push_back(arena, info);
  u->WithSlash = true;
  return out;
}

class MySqlBlockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (common::SM() == nullptr) common::InstallSessionManager(common::NewSessionManager());
    auto s = common::SM()->CreateSession();
    ASSERT_TRUE(s.has_value());
    handle = static_cast<uint64_t>((*s)->SessionID);
    RegisterConverter(ConverterId::MySQLToOracle, blockUpdate);
  }
  void TearDown() override {
    RegisterConverter(ConverterId::MySQLToOracle, nullptr);
    (void)common::SM()->FreeSession(handle);
  }
  ReturnParameter run(std::string_view sql, std::string_view target) {
    VariableParameter r;
    r.SourceDialect = "MYSQL";
    r.TargetDialect = std::string(target);
    r.SourceDialectCode = common::constant::MYSQL;
    r.TargetDialectCode = common::constant::DbTypeCodeOf(target);
    r.DbTxHandler = handle;
    r.SourceSql = std::string(sql);
    ReturnParameter a;
    a.State = "00000";
    (void)ConvertMySQL2AnyUsingOracleParser(a, r, true);
    return a;
  }
  uint64_t handle = 0;
};

// Among other statements a multi-table UPDATE makes the text one anonymous
// block on DM and OCEAN_BASE_ORACLE; its markers count in the block's order.
TEST_F(MySqlBlockTest, MultiTableUpdateAmongStatementsIsOneBlock) {
  const std::string_view sql = "UPDATE t1, t2 SET t1.a = ? WHERE t1.id = ?; SELECT ? FROM t";
  const std::string cursor =
      "DECLARE\n    CURSOR cur_date IS SELECT t1.rowid AS t1_rid FROM t1 , t2 WHERE "
      "t1.id=?;\nBEGIN\n    FOR rec IN cur_date LOOP\n        UPDATE t1 SET t1.a=? WHERE rowid = "
      "rec.t1_rid;\n    END LOOP;\nEND;\n";
  for (std::string_view target : {"DM", "OCEAN_BASE_ORACLE"}) {
    ReturnParameter a = run(sql, target);
    EXPECT_EQ(a.State, "00000") << a.Message;
    EXPECT_EQ(a.TargetSql, "begin\n\n" + cursor + "SELECT ? FROM t;\nend;\n/") << target;
    EXPECT_EQ(a.BindVariableOrder, (std::vector<int64_t>{2, 1, 3})) << target;
  }
  // Alone it is answered as the route prints it.
  ReturnParameter a = run("UPDATE t1, t2 SET t1.a = ? WHERE t1.id = ?", "DM");
  EXPECT_EQ(a.TargetSql, cursor + "/\n") << a.Message;
  // GAUSSDB_ORACLE joins the statements as they are; the slash line ends the block.
  a = run(sql, "GAUSSDB_ORACLE");
  EXPECT_EQ(a.TargetSql, cursor + "/\nSELECT ? FROM t") << a.Message;
}

}  // namespace
}  // namespace quorin::entry::trans
