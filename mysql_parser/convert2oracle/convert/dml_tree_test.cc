// Data-changing statements the MySQL parser does not build, converted from
// trees made here.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "common/arena.h"
#include "common/ast/trees.h"
#include "common/cistr.h"
#include "common/constant/db_type.h"
#include "common/convert/converters.h"
#include "common/convert/print_test_util.h"
#include "mysql_parser/convert2oracle/convert/convert.h"
#include "mysql_parser/oracle_parser/ast/dml_insert.h"
#include "mysql_parser/oracle_parser/ast/dml_merge.h"
#include "mysql_parser/oracle_parser/ast/dml_select.h"
#include "mysql_parser/oracle_parser/ast/dml_update.h"
#include "mysql_parser/oracle_parser/parse_row.h"
#include "mysql_parser/oracle_parser/yy_parser.h"

namespace quorin::mysql_parser::convert2oracle::convert {
namespace {
namespace core = ::quorin::common::ast;
using Out = common::convert::testing::PrintedAnswer;

core::StmtNode* Parse(common::Arena& arena, std::string_view target, std::string_view sql) {
  oracle_parser::Parser parser(arena, 0,
                               oracle_parser::ParseRowOf(common::constant::DbTypeCodeOf(target)));
  oracle_parser::ParseResult parsed = parser.ParseSQL(sql);
  EXPECT_FALSE(parsed.err) << sql << ": " << parsed.err.Text();
  return parsed.err || parsed.stmts.empty() ? nullptr : parsed.stmts[0];
}

std::string Convert(common::Arena& arena, std::string_view target, core::StmtNode* stmt,
                    std::string_view sql) {
  common::convert::ConvertOutput r =
      StmtNodeOra2Ora(arena, common::convert::ConvertRequestFor(target), stmt);
  return common::convert::testing::PrintAnswer(r, common::constant::DbTypeCodeOf(target),
                                               common::constant::MYSQL, sql)
      .text;
}

// INSERT ... SET, as a tree: the column list and row of the VALUES form
// moved into the SET list.
TEST(MySql2OraDmlTree, InsertSetBecomesColumnsAndValues) {
  const std::string_view sql = "INSERT INTO t (id, a) VALUES (1, 'x')";
  for (std::string_view target : {"ORACLE_19C", "DM", "GAUSSDB_ORACLE"}) {
    common::Arena arena;
    auto* in = static_cast<mysql::InsertStmt*>(Parse(arena, target, sql));
    ASSERT_NE(in, nullptr);
    for (std::size_t i = 0; i < in->Columns.size(); i++) {
      auto* s = arena.New<mysql::Assignment>();
      s->Column = in->Columns[i];
      s->Expr = in->Lists[0][i];
      in->Setlist.push_back(arena, s);
    }
    in->Columns.clear();
    in->Lists.clear();
    in->ColumnsPresent = false;
    EXPECT_EQ(Convert(arena, target, in, sql), "INSERT INTO t (id,a) VALUES (1,'x')") << target;
  }
}

// RETURNING, which the parser does not read: printed where the target has
// it, else refused rather than lost.
TEST(MySql2OraDmlTree, ReturningOfUpdateAndDelete) {
  struct Case {
    std::string_view target, sql, want;
  };
  const Case cases[] = {
      {"GAUSSDB_ORACLE", "UPDATE t SET a = 1 WHERE id = 2",
       "UPDATE t SET a=1 WHERE id=2 RETURNING a"},
      {"GAUSSDB500_ORACLE", "DELETE FROM t WHERE id = 2", "DELETE FROM t WHERE id=2 RETURNING a"},
      {"DM", "UPDATE t SET a = 1 WHERE id = 2",
       "ERR BVQ00004: [BVQ00004]当前不支持此特性: UPDATE/DELETE 的 RETURNING "
       "子句暂不支持转换到目标库，建议：改为单独查询"},
      {"ORACLE_19C", "DELETE FROM t WHERE id = 2",
       "ERR BVQ00004: [BVQ00004]当前不支持此特性: UPDATE/DELETE 的 RETURNING "
       "子句暂不支持转换到目标库，建议：改为单独查询"},
  };
  for (const Case& c : cases) {
    common::Arena arena;
    core::StmtNode* stmt = Parse(arena, c.target, c.sql);
    ASSERT_NE(stmt, nullptr);
    auto* ret = arena.New<mysql::ReturningClause>();
    ret->Returning = true;
    auto* col = arena.New<core::ColumnNameExpr>();
    col->Name = arena.New<core::ColumnName>();
    col->Name->Name = common::NewCIStrPro(arena, "a", false);
    ret->ExprList.push_back(arena, col);
    if (auto* u = core::dyn_cast<mysql::UpdateStmt>(stmt)) u->Returning = ret;
    if (auto* d = core::dyn_cast<mysql::DeleteStmt>(stmt)) d->Returning = ret;
    EXPECT_EQ(Convert(arena, c.target, stmt, c.sql), c.want) << c.target << " " << c.sql;
  }
}

// A MERGE whose USING part is a join, which the parser does not read, is
// refused with the kind of the source.
TEST(MySql2OraDmlTree, MergeUsingAJoinRefused) {
  const std::string_view sql =
      "MERGE INTO t USING s ON (t.id = s.id) WHEN MATCHED THEN UPDATE SET t.a = s.a";
  for (std::string_view target : {"DM", "GAUSSDB_ORACLE"}) {
    common::Arena arena;
    auto* m = static_cast<mysql::MergeStmt*>(Parse(arena, target, sql));
    auto* q = static_cast<mysql::SelectStmt*>(
        Parse(arena, target, "SELECT * FROM t1 JOIN t2 ON t1.id = t2.id"));
    ASSERT_NE(m, nullptr);
    ASSERT_NE(q, nullptr);
    m->UsingSource->Source = q->From->TableRefs;
    EXPECT_EQ(Convert(arena, target, m, sql),
              "ERR BVQ00004: [BVQ00004]当前不支持此特性: ConvMergeStmt usingSource.Source:Join")
        << target;
  }
}

// INSERT ALL from parsed pieces: INTO clauses from INSERT statements, WHEN
// conditions from WHERE clauses, the source from a SELECT.
struct InsertAllTree {
  common::Arena arena;
  std::string_view target;
  mysql::InsertAllStmt* stmt = nullptr;

  explicit InsertAllTree(std::string_view t) : target(t) {
    stmt = arena.New<mysql::InsertAllStmt>();
    stmt->Select = Parse(arena, target, "SELECT a, b FROM src");
  }
  mysql::InsertIntoClause* Into(std::string_view insert) {
    auto* in = static_cast<mysql::InsertStmt*>(Parse(arena, target, insert));
    auto* c = arena.New<mysql::InsertIntoClause>();
    c->Table = in->Table;
    c->Columns = in->Columns;
    if (!in->Lists.empty()) c->Lists = in->Lists[0];
    return c;
  }
  core::ExprNode* Cond(std::string_view where) {
    std::string sql = "SELECT 1 FROM x WHERE ";
    sql.append(where);
    return static_cast<mysql::SelectStmt*>(Parse(arena, target, arena.CopyText(sql)))->Where;
  }
  void When(std::string_view cond, std::string_view insert) {
    auto* w = arena.New<mysql::InsertAllWhenThenClause>();
    w->Expr = Cond(cond);
    w->InsertIntoClauseList.push_back(arena, Into(insert));
    stmt->InsertAllWhenThenList.push_back(arena, w);
  }
  void Else(std::string_view insert) {
    stmt->InsertAllElse = arena.New<mysql::InsertAllElseClause>();
    stmt->InsertAllElse->InsertIntoClauseList.push_back(arena, Into(insert));
  }
  std::string Answer() { return Convert(arena, target, stmt, "INSERT ALL"); }
};

TEST(MySql2OraDmlTree, InsertAllAsWithQueriesOnGaussDb) {
  for (std::string_view target : {"GAUSSDB_ORACLE", "GAUSSDB500_ORACLE"}) {
    InsertAllTree t(target);
    t.When("a > 1", "INSERT INTO t1 (c1, c2) VALUES (a, b)");
    t.When("b = 'x'", "INSERT INTO s.T2 VALUES (b)");
    EXPECT_EQ(t.Answer(),
              "WITH tmp AS (SELECT a,b FROM src), t1_tmp_0_0 AS (INSERT INTO t1 (c1,c2) SELECT a,b "
              "FROM tmp "
              "WHERE a>1), t2_tmp_1_0 AS (INSERT INTO s.T2 SELECT b FROM tmp WHERE b='x') SELECT 1 "
              "FROM sys_dummy")
        << target;
  }
}

TEST(MySql2OraDmlTree, InsertAllElseReadsTheRowsNoWhenTook) {
  InsertAllTree t("GAUSSDB_ORACLE");
  t.When("a > 1", "INSERT INTO t1 VALUES (a)");
  t.When("a < 0", "INSERT INTO t2 VALUES (a)");
  t.Else("INSERT INTO t3 VALUES (b)");
  EXPECT_EQ(
      t.Answer(),
      "WITH tmp AS (SELECT a,b FROM src), t1_tmp_0_0 AS (INSERT INTO t1 SELECT a FROM tmp WHERE "
      "a>1), t2_tmp_1_0 AS (INSERT INTO t2 SELECT a FROM tmp WHERE a<0), t3_tmp_2_0 AS "
      "(INSERT INTO t3 SELECT b FROM (SELECT * FROM tmp EXCEPT ALL (SELECT * FROM tmp WHERE "
      "a>1 UNION ALL SELECT * FROM tmp WHERE a<0)) AS tmp_except_0) SELECT 1 FROM sys_dummy");
}

TEST(MySql2OraDmlTree, InsertAllUnconditionalClauses) {
  InsertAllTree t("GAUSSDB500_ORACLE");
  t.stmt->InsertIntoClauseList.push_back(t.arena, t.Into("INSERT INTO t1 VALUES (a)"));
  t.stmt->InsertIntoClauseList.push_back(t.arena, t.Into("INSERT INTO t2 VALUES (b)"));
  EXPECT_EQ(
      t.Answer(),
      "WITH tmp AS (SELECT a,b FROM src), t1_tmp_0 AS (INSERT INTO t1 SELECT a FROM tmp), t2_tmp_1 "
      "AS (INSERT INTO t2 SELECT b FROM tmp) SELECT 1 FROM sys_dummy");
}

TEST(MySql2OraDmlTree, InsertAllKeptWhereTheTargetHasIt) {
  for (std::string_view target : {"DM", "OCEAN_BASE_ORACLE", "ORACLE_19C"}) {
    InsertAllTree t(target);
    t.When("a > 1", "INSERT INTO t1 (c1) VALUES (a)");
    t.Else("INSERT INTO t3 VALUES (b)");
    EXPECT_EQ(
        t.Answer(),
        "INSERT ALL WHEN a>1 THEN INTO t1 (c1) VALUES (a) ELSE INTO t3 VALUES (b) SELECT a,b FROM "
        "src")
        << target;
  }
}

TEST(MySql2OraDmlTree, InsertAllRefusals) {
  {
    InsertAllTree t("GAUSSDB_ORACLE");
    t.When("a > 1", "INSERT INTO t1 SELECT a FROM u");
    EXPECT_EQ(
        t.Answer(),
        "ERR BVQ00004: [BVQ00004]当前不支持此特性: INSERT ALL 的 INTO 子句只支持具体表和 VALUES");
  }
  {
    InsertAllTree t("GAUSSDB_ORACLE");
    t.Else("INSERT INTO t3 VALUES (b)");
    EXPECT_EQ(
        t.Answer(),
        "ERR BVQ00004: [BVQ00004]当前不支持此特性: InsertAllWhenThen and InsertIntoClause One of "
        "them can't be empty.");
  }
}

}  // namespace
}  // namespace quorin::mysql_parser::convert2oracle::convert
