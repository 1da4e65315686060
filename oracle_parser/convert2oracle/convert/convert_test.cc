#include "oracle_parser/convert2oracle/convert/convert.h"
#include "common/convert/small_stack_test_util.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "common/arena.h"
#include "common/config/global_config.h"
#include "common/constant/db_type.h"
#include "common/convert/converters.h"
#include "common/convert/print_test_util.h"
#include "common/dbbase/type.h"
#include "common/derived_maps.h"
#include "common/errors/biz_errors.h"
#include "common/format/format.h"
#include "oracle_parser/ast/ddl_alter_table.h"
#include "oracle_parser/ast/ddl_columns.h"
#include "oracle_parser/ast/ddl_create_table.h"
#include "oracle_parser/ast/utility_stmts.h"
#include "oracle_parser/convert2oracle/convert/base.h"
#include "oracle_parser/convert2oracle/convert/singleton.h"
#include "oracle_parser/parser.h"
#include "oracle_parser/scanner.h"

namespace quorin::oracle_parser::convert2oracle::convert {
namespace {

using Out = common::convert::testing::PrintedAnswer;

Out Convert(std::string_view target, std::string_view sql, std::string_view source = "ORACLE") {
  common::Arena arena;
  int32_t code = static_cast<int32_t>(common::constant::DbTypeCodeOf(target));
  const int32_t sourceCode = common::constant::DbTypeCodeOf(source);
  Parser parser(arena, 0);
  ParseResult parsed = parser.ParseSQL(sql);
  EXPECT_FALSE(parsed.err) << sql << ": " << parsed.err.Text();
  if (parsed.err || parsed.stmts.empty()) return {"PARSE", {}};
  common::convert::ConvertOutput r =
      StmtNodeOra2Ora(arena,
                      {.Target = &common::convert::TargetRowOf(target),
                       .TargetDialect = target,
                       .SourceCode = sourceCode},
                      parsed.stmts[0]);
  return common::convert::testing::PrintAnswer(r, code, sourceCode, sql);
}

struct Case {
  std::string_view target;
  std::string_view sql;
  std::string_view want;
};

void RunCases(std::span<const Case> cases) {
  for (const Case& c : cases) {
    EXPECT_EQ(Convert(c.target, c.sql).text, c.want) << c.target << ": " << c.sql;
  }
}

// Prints the driver answers with the source text instead (their cases
// under testdata/ see the source text).
TEST(Ora2Ora, PrintsBehindTheSourceText) {
  const Case cases[] = {
      {"OCEAN_BASE_ORACLE", "SELECT * FROM t JOIN dual d ON 1 = 1",
       "SELECT * FROM t INNER JOIN dual d ON 1=1"},
      {"OCEAN_BASE_ORACLE",
       "MERGE INTO t tt USING s x ON (tt.id = x.id) WHEN MATCHED THEN UPDATE SET tt.v = x.v",
       "MERGE INTO t tt USING s x ON (tt.id=x.id) WHEN MATCHED THEN UPDATE SET tt.v=x.v"},
      {"OCEAN_BASE_ORACLE", "RENAME a TO b", "NONE"},
      // DM keeps the constraints of a partitioned table.
      {"DM",
       "CREATE TABLE t (a INT, b INT, PRIMARY KEY (a, b)) PARTITION BY RANGE (a) "
       "(PARTITION p1 VALUES LESS THAN (10))",
       "CREATE TABLE t (a int,b int,PRIMARY KEY(a, b)) PARTITION BY RANGE (a) "
       "(PARTITION p1 VALUES LESS THAN (10))"},
      {"DM", "CREATE SEQUENCE s START WITH 5 INCREMENT BY 2 NOCACHE ORDER KEEP",
       "CREATE SEQUENCE s (5, 2)"},
      {"DM", "CREATE SEQUENCE s INCREMENT BY 3 INCREMENT BY 4 CACHE 5", "CREATE SEQUENCE s (1, 4)"},
      {"DM", "CREATE SEQUENCE s NOCACHE", "CREATE SEQUENCE s"},
  };
  RunCases(cases);
}

// A library writes nothing to its host's standard output.
TEST(Ora2Ora, AutoIncrementTableWritesNothingToStandardOutput) {
  testing::internal::CaptureStdout();
  Out out = Convert("OCEAN_BASE_ORACLE",
                    "CREATE TABLE t (id INT AUTO_INCREMENT PRIMARY KEY) AUTO_INCREMENT = 5");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_NE(out.text, "PARSE");
}

// Whether the source text is the answer for DROP, COMMENT, ALTER INDEX,
// RENAME and CREATE INDEX (their texts are cases under testdata/).
TEST(Ora2OraDdl, DdlSourceTextAnswer) {
  struct Want {
    std::string_view target;
    std::string_view sql;
    bool returnSource;
  };
  const Want cases[] = {
      {"BREVANE_ORACLE", "DROP TABLE s.t CASCADE CONSTRAINTS PURGE", false},
      {"TDSQL_PG_ORACLE", "DROP TABLE t CASCADE CONSTRAINTS", false},
      {"GAUSSDB_ORACLE", "DROP TABLE IF EXISTS t", false},
      {"DM", "DROP TABLE t", true},
      {"DM", "DROP TABLE IF EXISTS t", true},
      {"ORACLE_19C", "DROP TABLE IF EXISTS t", false},
      {"BREVANE_ORACLE", "DROP INDEX s.i", false},
      {"DM", "ALTER INDEX i ENABLE", false},
      {"DM", "ALTER INDEX s.i DISABLE", false},
      {"DM", "ALTER INDEX i COMPILE", true},
      {"BREVANE_ORACLE", "ALTER INDEX i ENABLE", false},
      {"GAUSSDB_ORACLE", "ALTER INDEX s.a RENAME TO b", false},
      {"BREVANE_ORACLE", "COMMENT ON TABLE s.t IS 'it''s'", false},
      {"GAUSSDB_ORACLE", "COMMENT ON COLUMN t.c IS 'x'", false},
      {"BREVANE_ORACLE", "RENAME a TO \"B\"", false},
      {"DM", "RENAME a TO b", false},
      {"OCEAN_BASE_ORACLE", "RENAME a TO b", true},
      {"BREVANE_ORACLE", "CREATE BITMAP INDEX s.i ON t (a, b DESC) NOLOGGING COMPUTE STATISTICS",
       false},
      {"BREVANE_ORACLE", "CREATE UNIQUE INDEX i ON t (a) REVERSE LOCAL", false},
      {"ORACLE_19C", "CREATE INDEX i ON t (a) LOCAL REVERSE NOLOGGING", false},
      {"GAUSSDB_ORACLE", "CREATE INDEX i ON t (a) LOCAL REVERSE NOLOGGING", false},
      {"GAUSSDB_ORACLE", "CREATE INDEX i ON t (a) NOLOGGING GLOBAL", false},
      {"DM", "CREATE UNIQUE INDEX i ON t (a) TABLESPACE ts LOGGING GLOBAL UNUSABLE", false},
      {"OCEAN_BASE_ORACLE", "CREATE BITMAP INDEX i ON t (a)", false},
      {"OCEAN_BASE_ORACLE", "CREATE UNIQUE INDEX i ON t (a)", true},
  };
  for (const Want& c : cases) {
    Out o = Convert(c.target, c.sql);
    EXPECT_EQ(o.ctx.ReturnSourceSql, c.returnSource) << c.target << ": " << c.sql;
  }
}

TEST(Ora2Ora, FailsForATargetOutsideTheFamily) {
  Out o = Convert("MYSQL", "SELECT 1 FROM dual");
  EXPECT_EQ(o.text,
            "ERR BVQ00006: [BVQ00006]非预期错误 "
            "[初始化映射不存在，建议：确认已在注册表中初始化对应的处理器映射或补齐配置]");
  EXPECT_TRUE(o.ctx.ReturnSourceSql);
}

TEST(Ora2Ora, SourceTextAnswerBySet) {
  struct Want {
    std::string_view target;
    bool returnSource;
  };
  for (Want w :
       {Want{"BREVANE_ORACLE", false}, Want{"ORACLE_19C", false}, Want{"GAUSSDB_ORACLE", false},
        Want{"TDSQL_PG_ORACLE", false}, Want{"OCEAN_BASE_ORACLE", true}, Want{"DM", true}}) {
    for (std::string_view sql : {"SELECT a FROM t", "COMMIT"}) {
      Out o = Convert(w.target, sql);
      EXPECT_EQ(o.ctx.ReturnSourceSql, w.returnSource) << w.target << " " << sql;
      EXPECT_FALSE(o.ctx.UseGlobalReplaceSql);
    }
  }
  // A DM field aliased with the word AS needs the converted text.
  EXPECT_FALSE(Convert("DM", "SELECT a \"As\" FROM t").ctx.ReturnSourceSql);
}

// quorin.typelen.scale in the global settings for one test.
class TypeLengthScale : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(common::config::GlobalConfig().SetTypelenScaleStr("varchar2,2").ok());
  }
  void TearDown() override { (void)common::config::GlobalConfig().SetTypelenScaleStr(""); }
};

TEST_F(TypeLengthScale, TableColumnsScaleBeforeTheStatementConverts) {
  auto run = [](std::string_view target, common::ast::StmtNode* s) {
    common::Arena arena;
    return StmtNodeOra2Ora(arena, common::convert::ConvertRequestFor(target), s);
  };
  common::Arena a;
  auto* s = a.New<ast::CreateTableStmt>();
  auto* col = a.New<ast::ColumnDef>();
  col->Name = a.New<common::ast::ColumnName>();
  col->Tp = a.New<common::types::FieldType>(common::dbbase::TypeVarchar2);
  col->Tp->SetFlen(10);
  s->Cols.push_back(a, col);
  (void)run("GAUSSDB500_ORACLE", s);
  EXPECT_EQ(col->Tp->GetFlen(), 10);
  (void)run("GAUSSDB_ORACLE", s);
  EXPECT_EQ(col->Tp->GetFlen(), 20);
  // ALTER TABLE ... ADD (c VARCHAR2(10)) likewise.
  auto* alter = a.New<ast::AlterTableStmt>();
  alter->Specs.push_back(a, a.New<ast::AlterTableSpec>());
  auto* added = a.New<ast::ColumnDef>();
  added->Name = a.New<common::ast::ColumnName>();
  added->Tp = a.New<common::types::FieldType>(common::dbbase::TypeVarchar2);
  added->Tp->SetFlen(10);
  alter->Specs[0]->NewColumns.push_back(a, added);
  (void)run("GAUSSDB_ORACLE", alter);
  EXPECT_EQ(added->Tp->GetFlen(), 20);
  // A refused factor is the statement's failure.
  ASSERT_TRUE(common::config::GlobalConfig().SetTypelenScaleStr("varchar2,11").ok());
  common::convert::ConvertOutput r = run("GAUSSDB_ORACLE", s);
  ASSERT_TRUE(r.Err);
  EXPECT_EQ(r.Err.Text(), "[BVQ00002]转换失败: 转换失败，缩放参数值不满足(0,10]限制");
  EXPECT_EQ(r.Node, nullptr);
}

// quorin.table.column.upper.case holding t: name.
class UpperCaseColumns : public ::testing::Test {
 protected:
  void SetUp() override { common::TableColumnUpperCaseMap.Install({{"t", {"name"}}}); }
  void TearDown() override { common::TableColumnUpperCaseMap.Install(nullptr); }
};

TEST_F(UpperCaseColumns, MysqlSelectsForGaussdbOracleTargets) {
  struct Case {
    std::string_view source, target, sql, want;
  } cases[] = {
      {"MYSQL", "GAUSSDB_ORACLE", "SELECT a FROM t WHERE name = 'x' AND b = 1",
       "SELECT a FROM t WHERE upper(name)=upper('x') AND b=1"},
      {"MYSQL", "GAUSSDB500_ORACLE", "SELECT a FROM t x WHERE x.name LIKE 'a%'",
       "SELECT a FROM t AS x WHERE upper(x.name) LIKE upper('a%')"},
      {"MYSQL", "GAUSSDB_ORACLE", "SELECT a FROM t, s WHERE s.name = 'x'",
       "SELECT a FROM t , s WHERE s.name='x'"},
      {"MYSQL", "BREVANE_ORACLE", "SELECT a FROM t WHERE name = 'x'",
       "SELECT a FROM t WHERE name='x'"},
      {"ORACLE", "GAUSSDB_ORACLE", "SELECT a FROM t WHERE name = 'x'",
       "SELECT a FROM t WHERE name='x'"},
      // A nested block's column may be the outer table's.
      {"MYSQL", "GAUSSDB_ORACLE",
       "SELECT a FROM t WHERE a IN (SELECT b FROM s WHERE name = 'x' AND b IN (SELECT c FROM u "
       "WHERE u.name = 'y'))",
       "SELECT a FROM t WHERE a IN (SELECT b FROM s WHERE upper(name)=upper('x') AND b IN (SELECT "
       "c FROM u WHERE u.name='y'))"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Convert(c.target, c.sql, c.source).text, c.want) << c.source << " " << c.sql;
  }
}

TEST(Ora2Ora, DeepestNestingConvertsOnASmallStack) {
  const int depth = kMaxParenDepth - 1;
  std::string sql = "SELECT ";
  for (int i = 0; i < depth; ++i) sql.append("(");
  sql.append("a / b");
  for (int i = 0; i < depth; ++i) sql.append(")");
  sql.append(" FROM t");
  Out o;
  quorin::common::convert::testing::RunOnSmallStack([&] { o = Convert("GAUSSDB_ORACLE", sql); });
  EXPECT_NE(o.text.find("quorin.null_if_zero(b)"), std::string::npos);
  EXPECT_EQ(o.text.rfind("SELECT ((((", 0), 0u) << o.text.substr(0, 40);
}

// Blocks of a set operation that convert to themselves are kept, not
// copied; a block with a part to convert is a new block, and the text is
// the same either way.
TEST(Ora2Ora, SetOperationKeepsTheBlocksItDoesNotChange) {
  common::Arena arena;
  Parser parser(arena, 0);
  ParseResult parsed = parser.ParseSQL(
      "select 1 from dual union select 'a', 2 from t t1 union all "
      "select cast(x as number(5,2)) from t");
  ASSERT_FALSE(parsed.err) << parsed.err.Text();
  auto* in = core::dyn_cast<ast::SetOprStmt>(parsed.stmts[0]);
  ASSERT_NE(in, nullptr);
  const std::vector<core::Node*> blocks(in->SelectList->Selects.begin(),
                                        in->SelectList->Selects.end());
  common::convert::ConvertOutput r =
      StmtNodeOra2Ora(arena, common::convert::ConvertRequestFor("ORACLE_19C"), in);
  ASSERT_FALSE(r.Err) << r.Err.Text();
  auto* out = core::dyn_cast<ast::SetOprStmt>(r.Node);
  ASSERT_NE(out, nullptr);
  ASSERT_EQ(out->SelectList->Selects.size(), 3u);
  EXPECT_EQ(out->SelectList->Selects[0], blocks[0]);
  EXPECT_EQ(out->SelectList->Selects[1], blocks[1]);
  EXPECT_NE(out->SelectList->Selects[2], blocks[2]);
  std::string text;
  common::format::RestoreCtx ctx(common::format::DefaultRestoreFlags, &text,
                                 common::format::DialectRowOf(common::constant::ORACLE_19C),
                                 common::constant::ORACLE);
  ASSERT_TRUE(r.Node->Restore(ctx).ok());
  EXPECT_EQ(text,
            "SELECT 1 FROM dual UNION SELECT 'a',2 FROM t t1 UNION ALL SELECT CAST(x AS "
            "number(5,2)) FROM t");
}

// A binary operation or a plainly copied call whose operands convert to
// themselves is kept, not copied, on a target that rewrites no condition in
// place; one with a converted operand, a concatenation (which gains
// parentheses) and every one on the targets that rewrite conditions are new.
// The text is the same either way.
TEST(Ora2Ora, OperationsAndCallsKeptExactlyWhenTheirCopyWouldRepeatThem) {
  const struct {
    std::string_view target;
    std::string_view sql;
    bool kept;
    std::string_view want;
  } cases[] = {
      {"ORACLE_19C", "select a + 1 from t", true, "SELECT a+1 FROM t"},
      {"DM", "select a * b - 1 from t", true, "SELECT a*b-1 FROM t"},
      {"GAUSSDB_ORACLE", "select a + 1 from t", false, "SELECT a+1 FROM t"},
      {"BREVANE_ORACLE", "select a + 1 from t", false, "SELECT a+1 FROM t"},
      {"ORACLE_19C", "select a + abs(b) from t", true, "SELECT a+abs(b) FROM t"},
      {"ORACLE_19C", "select a || 'x' from t", false, "SELECT (a|| 'x') FROM t"},
      {"ORACLE_19C", "select ABS(a), nvl2(b, 1, 2) from t", true,
       "SELECT ABS(a),nvl2(b, 1, 2) FROM t"},
      {"ORACLE_19C", "select abs(a || 'x') from t", false, "SELECT abs((a|| 'x')) FROM t"},
      {"ORACLE_19C", "select json_object('k' value a) from t", false,
       "SELECT json_object('k'VALUE a) FROM t"},
      {"BREVANE_ORACLE", "select abs(a) from t", false, "SELECT abs(a) FROM t"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.target) + ": " + std::string(c.sql));
    common::Arena arena;
    Parser parser(arena, 0);
    parser.EnableExprFlags(false);  // as the translation path parses
    ParseResult parsed = parser.ParseSQL(c.sql);
    ASSERT_FALSE(parsed.err) << parsed.err.Text();
    auto* in = core::dyn_cast<ast::SelectStmt>(parsed.stmts[0]);
    ASSERT_NE(in, nullptr);
    core::ExprNode* op = in->Fields->Fields[0]->Expr;
    common::convert::ConvertOutput r =
        StmtNodeOra2Ora(arena, common::convert::ConvertRequestFor(c.target), in);
    ASSERT_FALSE(r.Err) << r.Err.Text();
    auto* out = core::dyn_cast<ast::SelectStmt>(r.Node);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->Fields->Fields[0]->Expr == op, c.kept);
    std::string text;
    common::format::RestoreCtx ctx(
        common::format::DefaultRestoreFlags, &text,
        common::format::DialectRowOf(common::constant::DbTypeCodeOf(c.target)),
        common::constant::ORACLE);
    ASSERT_TRUE(r.Node->Restore(ctx).ok());
    EXPECT_EQ(text, c.want);
  }
}

// A target's handler set is the one of its name exactly: the name of every
// dialect code with any one byte changed (the length kept) names none. The
// names with a set are the converter's targets in the converter list.
TEST(Ora2Ora, HandlerSetOfTheExactNameOnly) {
  common::Arena arena;
  const auto targets = common::convert::TargetsOf(common::convert::ConverterId::OracleToOracle);
  for (int32_t code = 1; code <= common::constant::kDbTypeCount; code++) {
    const std::string_view name = common::constant::DbTypeNameArray[code - 1];
    const common::convert::TargetRow& row = common::convert::TargetRowOf(code);
    FuncConverterVisitor v(arena, row, common::constant::ORACLE, name, 0, false);
    const bool family = v.InitHandle(name).ok();
    EXPECT_EQ(family, GetInstance().Find(name) != nullptr) << name;
    EXPECT_EQ(family, std::find(targets.begin(), targets.end(), code) != targets.end()) << name;
    if (family) {
      EXPECT_EQ(v.InitConvHandle, GetInstance().Find(name)) << name;
    }
    for (std::size_t i = 0; i < name.size(); i++) {
      std::string other(name);
      other[i] = static_cast<char>(other[i] ^ 0x20);
      EXPECT_FALSE(v.InitHandle(other).ok()) << other;
    }
  }
}

TEST(Ora2Ora, MergeInsertPrimaryVisitorTestsTheTargetColumns) {
  const Case cases[] = {
      {"t", "t.id = s.id AND T.k = s.k", "t.id IS NULL AND T.k IS NULL"},
      {"t", "s.id = t.id AND s.x > 1", "t.id IS NULL AND s.x>1"},
      {"x", "t.id = s.id", "t.id=s.id"},
  };
  for (const Case& c : cases) {
    common::Arena arena;
    Parser parser(arena, 0);
    std::string sql = std::string("MERGE INTO t USING s ON (")
                          .append(c.sql)
                          .append(") WHEN MATCHED THEN UPDATE SET v = 1");
    ParseResult parsed = parser.ParseSQL(sql);
    ASSERT_FALSE(parsed.err) << parsed.err.Text();
    auto* m = core::dyn_cast<ast::MergeStmt>(parsed.stmts[0]);
    ASSERT_NE(m, nullptr);
    MergeInsertPrimaryVisitor vis(arena);
    vis.AsName = std::string(c.target);
    core::VisitResult r = m->BracketsOn->Accept(vis);
    std::string out;
    common::format::RestoreCtx ctx =
        common::format::NewRestoreCtx(common::format::DefaultRestoreFlags, &out);
    ASSERT_TRUE(r.node->Restore(ctx).ok());
    EXPECT_EQ(out, c.want) << c.sql;
  }
}

// Whether the source text is the answer: OCEAN_BASE_ORACLE and DM keep it
// unless the converter asks for the printed tree.
TEST(Ora2OraOtherStmts, SourceTextAnswer) {
  struct Want {
    std::string_view target;
    std::string_view sql;
    bool returnSource;
  };
  for (Want w :
       {Want{"DM", "CREATE SEQUENCE s START WITH 5", true},
        Want{"DM", "CREATE VIEW v AS SELECT a FROM t", true},
        Want{"DM", "CREATE SYNONYM s FOR a.b", false}, Want{"DM", "DROP SYNONYM s FORCE", false},
        Want{"DM", "DROP USER u", true}, Want{"OCEAN_BASE_ORACLE", "DROP SYNONYM s FORCE", true},
        Want{"OCEAN_BASE_ORACLE", "CREATE USER u IDENTIFIED BY p", false},
        Want{"OCEAN_BASE_ORACLE", "ALTER USER u IDENTIFIED BY p", true},
        Want{"OCEAN_BASE_ORACLE", "DROP USER u", false},
        Want{"OCEAN_BASE_ORACLE", "GRANT SELECT ON t TO u", false},
        Want{"DM", "GRANT SELECT ON t TO u", true},
        Want{"OCEAN_BASE_ORACLE", "SPOOL OFF", false}}) {
    Out o = Convert(w.target, w.sql);
    EXPECT_EQ(o.text.rfind("ERR", 0), std::string::npos) << w.sql << ": " << o.text;
    EXPECT_EQ(o.ctx.ReturnSourceSql, w.returnSource) << w.target << ": " << w.sql;
  }
}

TEST(Ora2OraOtherStmts, SetFailsAndUseKeepsTheStatement) {
  for (std::string_view target :
       {"BREVANE_ORACLE", "GAUSSDB_ORACLE", "GAUSSDB500_ORACLE", "OCEAN_BASE_ORACLE", "DM"}) {
    Out o = Convert(target, "SET FOREIGN_KEY_CHECKS = 0");
    EXPECT_NE(o.text.find("Unsupported set statement"), std::string::npos) << target << o.text;
    bool gauss = target.starts_with("GAUSSDB");
    EXPECT_EQ(o.ctx.UseGlobalReplaceSql, gauss) << target;
    EXPECT_FALSE(Convert(target, "SET foreign_key_checks = 0, a = 1").ctx.UseGlobalReplaceSql);
  }
}

// The grammar builds no USE statement: made by hand, on a handle that names
// no live session (the registry refuses it; handle 0 would change the
// global configuration).
TEST(Ora2OraOtherStmts, UseReturnsTheSourceStatement) {
  common::Arena arena;
  auto* use = arena.New<ast::UseStmt>();
  use->DBName = "s";
  use->SetDbTxHandler(987654321);
  common::convert::ConvertOutput r =
      StmtNodeOra2Ora(arena, common::convert::ConvertRequestFor("BREVANE_ORACLE"), use);
  ASSERT_FALSE(r.Err) << r.Err.Text();
  EXPECT_EQ(r.Node, use);
}

}  // namespace
}  // namespace quorin::oracle_parser::convert2oracle::convert
