#include "mysql_parser/oracle_parser/visitor/base.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "common/ast/table.h"
#include "common/ast/trees.h"
#include "common/constant/db_type.h"
#include "common/convert/target_row.h"
#include "common/dbbase/type.h"
#include "common/derived_maps.h"
#include "common/errors/biz_errors.h"
#include "common/visitor/visitors_test_util.h"
#include "mysql_parser/oracle_parser/ast/ddl_columns.h"
#include "mysql_parser/oracle_parser/ast/ddl_create_table.h"
#include "mysql_parser/oracle_parser/ast/dml_insert.h"
#include "mysql_parser/oracle_parser/ast/dml_select.h"
#include "mysql_parser/oracle_parser/ast/dml_tables.h"
#include "mysql_parser/oracle_parser/ast/functions.h"
#include "mysql_parser/oracle_parser/test_util.h"

namespace quorin::mysql_parser::oracle_parser::visitor {
namespace {

namespace constant = common::constant;
namespace db = common::dbbase;
using common::types::FieldType;
using testing::Print;

constexpr std::string_view kFormatError = "[BVQ00002]转换失败: 转换失败，缩放参数格式有误";
constexpr std::string_view kRangeError = "[BVQ00002]转换失败: 转换失败，缩放参数值不满足(0,10]限制";

std::string print(core::Node* n) { return Print(n); }

const common::convert::TargetRow& mysqlRow() {
  return common::convert::TargetRowOf(constant::MYSQL);
}

// Statements of the MySQL parser, walked and printed again.
using Walk = common::visitor::testing::WalkTest<testing::ParserTest, print>;

// The global settings carry the scale text for the test's life.
class Scales : public Walk {
 protected:
  void use(std::string_view text) { useScales(text); }
};

// The length after scaling for a target (MySQL by default), or the failure's
// text.
std::string scaled(uint8_t code, int64_t flen, uint64_t flag = 0,
                   int32_t target = constant::MYSQL) {
  FieldType t(code);
  t.SetFlen(flen);
  t.SetFlag(flag);
  auto r = TypeLenScaleChange(common::convert::TargetRowOf(target), 0, &t);
  if (!r) {
    EXPECT_EQ(t.GetFlen(), flen);
    return r.error().Text();
  }
  EXPECT_EQ(*r, &t);
  return std::to_string(t.GetFlen());
}

TEST_F(Scales, LengthsAreScaledAndRoundedUp) {
  struct Case {
    std::string_view scales;
    uint8_t code;
    int64_t flen;
    uint64_t flag;
    std::string_view want;
  } cases[] = {
      {"varchar,1.5", db::TypeVarchar, 10, 0, "15"},
      {"varchar,1.5", db::TypeVarchar, 3, 0, "5"},
      {"varchar,+2;char,3", db::TypeString, 4, 0, "12"},
      // Not given, counted in characters, or a type without a factor.
      {"varchar,2", db::TypeVarchar, -1, 0, "-1"},
      {"varchar,2", db::TypeVarchar, 10, db::CharFlag, "10"},
      {"varchar,2", db::TypeString, 10, 0, "10"},
      {"varchar,10", db::TypeVarchar, 7, 0, "70"},
      // The range (0,10] and the number's form.
      {"varchar,0", db::TypeVarchar, 10, 0, kRangeError},
      {"varchar,11", db::TypeVarchar, 10, 0, kRangeError},
      {"varchar,-1", db::TypeVarchar, 10, 0, kRangeError},
      {"varchar,abc", db::TypeVarchar, 10, 0, kFormatError},
      {"varchar,1.5x", db::TypeVarchar, 10, 0, kFormatError},
  };
  for (const Case& c : cases) {
    use(c.scales);
    EXPECT_EQ(scaled(c.code, c.flen, c.flag), c.want) << c.scales << " " << c.flen;
  }
  EXPECT_EQ(*TypeLenScaleChange(mysqlRow(), 0, nullptr), nullptr);
}

// The range holds whatever the request's target is.
TEST_F(Scales, RangeIsCheckedForEveryTarget) {
  use("varchar,11");
  for (int32_t target : {constant::MYSQL, constant::ORACLE, constant::GAUSSDB_ORACLE, constant::DM,
                         constant::POSTGRESQL}) {
    EXPECT_EQ(scaled(db::TypeVarchar, 10, 0, target), kRangeError) << target;
  }
}

TEST_F(Scales, ColumnDefinitionsOfATable) {
  use("varchar,1.5;char,2");
  core::StmtNode* s =
      stmt("CREATE TABLE t (a VARCHAR(10), b DECIMAL(10, 2), c CHAR(3), d VARCHAR(3))");
  ASSERT_NE(s, nullptr);
  DateTypeExtendVisitor v(mysqlRow(), 0);
  EXPECT_TRUE(s->Accept(v).ok);
  EXPECT_FALSE(v.Err);
  auto* t = core::dyn_cast<ast::CreateTableStmt>(s);
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(t->Cols.size(), 4u);
  EXPECT_EQ(t->Cols[0]->Tp->GetFlen(), 15);
  EXPECT_EQ(t->Cols[1]->Tp->GetFlen(), 10);
  EXPECT_EQ(t->Cols[2]->Tp->GetFlen(), 6);
  EXPECT_EQ(t->Cols[3]->Tp->GetFlen(), 5);

  // A failing column keeps its type; the walk goes on and the last failure stays.
  use("varchar,x;char,2");
  DateTypeExtendVisitor bad(mysqlRow(), 0);
  EXPECT_TRUE(s->Accept(bad).ok);
  ASSERT_TRUE(bad.Err);
  EXPECT_EQ(bad.Err.Text(), kFormatError);
  const auto* q = As<common::errors::QuorinError>(bad.Err);
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(q->Code, "BVQ00002");
  EXPECT_EQ(t->Cols[0]->Tp->GetFlen(), 15);
  EXPECT_EQ(t->Cols[2]->Tp->GetFlen(), 12);
  use("varchar,2;char,0");
  DateTypeExtendVisitor last(mysqlRow(), 0);
  (void)s->Accept(last);
  EXPECT_EQ(last.Err.Text(), kRangeError);
}

// quorin.auto.increment.column as installed for one test.
class AutoIncrement : public Walk {
 protected:
  void SetUp() override {
    common::AutoIncrementColumnMap.Install({{"t", "id"}, {"T2", "ID"}, {"Level", "Id"}});
  }
  void TearDown() override {
    common::AutoIncrementColumnMap.Install(nullptr);
    common::KeywordDoubleQuotesMap.Install(nullptr);
  }
};

TEST_F(AutoIncrement, ParsedInserts) {
  const common::visitor::testing::AutoIncrementCase cases[] = {
      {"INSERT INTO t (id, a) VALUES (1, 2), (3, 4)", "INSERT INTO t (a) VALUES (2),(4)", 2, 1,
       true},
      {"INSERT INTO t (a, id, b) VALUES (1, 2, 3)", "INSERT INTO t (a,b) VALUES (1,3)", 3, 2, true},
      // A single listed column stays, its values become DEFAULT.
      {"INSERT INTO t (id) VALUES (1)", "INSERT INTO t (id) VALUES (DEFAULT)", 1, 1, true},
      {"INSERT INTO t (id) VALUES (1), (2)", "INSERT INTO t (id) VALUES (DEFAULT),(DEFAULT)", 1, 1,
       true},
      {"INSERT INTO T (ID) VALUES (1)", "INSERT INTO T (ID) VALUES (DEFAULT)", 1, 1, true},
      // A short row, or no listed column matches: nothing changes, the
      // statement is still described.
      {"INSERT INTO t (a, id) VALUES (1, 2), (3)", "INSERT INTO t (a,id) VALUES (1,2),(3)", 2, 0,
       true},
      {"INSERT INTO t (id, a) VALUES (1, 2), ()", "INSERT INTO t (id,a) VALUES (1,2),()", 2, 0,
       true},
      {"INSERT INTO t (a, b) VALUES (1, 2)", "INSERT INTO t (a,b) VALUES (1,2)", 2, 0, true},
      // No column list, no VALUES rows, no entry, or REPLACE.
      {"INSERT INTO t VALUES (1, 2)", "INSERT INTO t VALUES (1,2)", 0, 0, false},
      {"INSERT INTO t (id) SELECT 1", "INSERT INTO t (id) SELECT 1", 0, 0, false},
      {"INSERT INTO u (id, a) VALUES (1, 2)", "INSERT INTO u (id,a) VALUES (1,2)", 0, 0, false},
      {"REPLACE INTO t (id, a) VALUES (1, 2)", "REPLACE INTO t (id,a) VALUES (1,2)", 0, 0, false},
      // An upper-case entry matches double-quoted names only.
      {"INSERT INTO \"T2\" (\"ID\", x) VALUES (1, 2)", "INSERT INTO `T2` (x) VALUES (2)", 2, 1,
       true},
      {"INSERT INTO T2 (ID, x) VALUES (1, 2)", "INSERT INTO T2 (ID,x) VALUES (1,2)", 0, 0, false},
  };
  expectAutoIncrement<RemoveAutoIncrementVisitor>(cases);
}

// A name in the keyword double-quote set compares as written.
TEST_F(AutoIncrement, KeywordListedNamesCompareAsWritten) {
  common::KeywordDoubleQuotesMap.Install(common::KeywordSet{"level", "id"});
  RemoveAutoIncrementVisitor v(arena);
  EXPECT_EQ(walked("INSERT INTO Level (Id, a) VALUES (1, 2)", v),
            "INSERT INTO `Level` (a) VALUES (2)");
  EXPECT_EQ(v.AutoIncrementColumnIndex, 1);
  RemoveAutoIncrementVisitor lower(arena);
  (void)walked("INSERT INTO level (Id, a) VALUES (1, 2)", lower);
  EXPECT_FALSE(lower.DependConfigFlag);
}

// No visitor trips over an INSERT without columns or with rows of other lengths.
TEST_F(AutoIncrement, OddInsertsAreWalkedSafely) {
  common::TableColumnUpperCaseMap.Install({{"t", {"id"}}});
  for (std::string_view sql : {"INSERT INTO t VALUES (1), (2, 3)", "INSERT INTO t () VALUES (1)",
                               "INSERT INTO t (a, id) VALUES (1), (2, 3, 4), ()"}) {
    RemoveAutoIncrementVisitor ai(arena);
    FieldsVisitor f(arena);
    AssignmentVisitor as;
    RemoveLimitVisitor rl;
    SkipTransformVisitor sk;
    TableColumnUpperCaseVisitor up(arena);
    DateTypeExtendVisitor dt(mysqlRow(), 0);
    ParamMarkerExprSetOrderVisitor so;
    ParamMarkerExprOrderVisitor po(arena);
    AggregateFuncVisitor ag(arena);
    expectUnchanged(sql, {&ai, &f, &as, &rl, &sk, &up, &dt, &so, &po, &ag});
    EXPECT_EQ(ai.AutoIncrementColumnIndex, 0) << sql;
  }
  common::TableColumnUpperCaseMap.Install(nullptr);
}

// The table sources of a FROM clause, as a converter collects them.
void sourcesOf(common::Arena& a, core::Node* n, core::List<ast::TableSource*>& out) {
  if (auto* j = core::dyn_cast<ast::Join>(n)) {
    sourcesOf(a, j->Left, out);
    sourcesOf(a, j->Right, out);
  } else if (auto* ts = core::dyn_cast<ast::TableSource>(n)) {
    out.push_back(a, ts);
  }
}

class UpperCase : public Walk {
 protected:
  void SetUp() override { common::TableColumnUpperCaseMap.Install({{"t", {"c"}}}); }
  void TearDown() override { common::TableColumnUpperCaseMap.Install(nullptr); }
};

TEST_F(UpperCase, ComparisonsOfListedColumns) {
  const common::visitor::testing::WalkCase cases[] = {
      {"SELECT a FROM t WHERE c = 'x'", "SELECT a FROM t WHERE upper(c)=upper('x')"},
      {"SELECT a FROM t WHERE C != b", "SELECT a FROM t WHERE upper(C)!=upper(b)"},
      {"SELECT a FROM t WHERE c LIKE 'a%'", "SELECT a FROM t WHERE upper(c) LIKE upper('a%')"},
      {"SELECT a FROM t AS x WHERE x.c NOT LIKE 'a%'",
       "SELECT a FROM t AS x WHERE upper(x.c) NOT LIKE upper('a%')"},
      {"SELECT a FROM t, s WHERE t.c = 'x'", "SELECT a FROM t , s WHERE upper(t.c)=upper('x')"},
      {"SELECT a FROM s, t WHERE c = 'x'", "SELECT a FROM s , t WHERE upper(c)=upper('x')"},
      // Only the left side, and only = and != (and LIKE).
      {"SELECT a FROM t WHERE x = c", "SELECT a FROM t WHERE x=c"},
      {"SELECT a FROM t WHERE c < 'x'", "SELECT a FROM t WHERE c<'x'"},
      // A qualifier names one source: s, or t under its alias x.
      {"SELECT a FROM t, s WHERE s.c = 'x'", "SELECT a FROM t , s WHERE s.c='x'"},
      {"SELECT a FROM t AS x WHERE t.c = 'x'", "SELECT a FROM t AS x WHERE t.c='x'"},
      {"SELECT a FROM t WHERE \"T\".c = 'x'", "SELECT a FROM t WHERE `T`.c='x'"},
      {"SELECT a FROM u WHERE c = 'x'", "SELECT a FROM u WHERE c='x'"},
  };
  expectUpperCased<TableColumnUpperCaseVisitor>(
      cases, [&](core::StmtNode* s, core::List<ast::TableSource*>& tables) {
        auto* sel = core::dyn_cast<ast::SelectStmt>(s);
        ASSERT_NE(sel, nullptr);
        sourcesOf(arena, sel->From->TableRefs, tables);
      });
}

TEST_F(Walk, SkipHints) { expectSkipHints<SkipTransformVisitor>(); }

TEST_F(Walk, FieldsInWalkOrder) {
  const common::visitor::testing::WalkCase cases[] = {
      {"SELECT a, f(b, a), t.c + 1 FROM t WHERE d = 1", "a b a c d "},
      {"SELECT 1 FROM t", ""},
      {"UPDATE t SET a = b + 1 WHERE c IN (SELECT e FROM u)", "b c e "},
  };
  expectFields(cases);
}

TEST_F(Walk, AssignmentsByQualifiedName) {
  const common::visitor::testing::WalkCase cases[] = {
      {"UPDATE t SET a = 1, T.B = 2, S.t.C = 3, a = 4", "a=4 s.t.c=3 t.b=2 "},
      {"UPDATE t SET (x, y) = (SELECT 1, 2), z = 5", "z=5 "},
      {"INSERT INTO t (a) VALUES (1) ON DUPLICATE KEY UPDATE a = 2", "a=2 "},
  };
  expectAssignments<AssignmentVisitor>(cases);
}

TEST_F(Walk, RowLimitsOfTheOutermostSelectsGo) {
  const common::visitor::testing::WalkCase cases[] = {
      {"SELECT a FROM t LIMIT 5", "SELECT a FROM t"},
      {"SELECT * FROM (SELECT a FROM t LIMIT 2) AS x LIMIT 5",
       "SELECT * FROM (SELECT a FROM t LIMIT 2) AS x"},
      {"(SELECT a FROM t LIMIT 1) UNION (SELECT b FROM u LIMIT 2) LIMIT 3",
       "(SELECT a FROM t) UNION (SELECT b FROM u) LIMIT 3"},
      {"INSERT INTO t1 SELECT a FROM t LIMIT 1", "INSERT INTO t1 SELECT a FROM t"},
      {"DELETE FROM t WHERE a IN (SELECT a FROM u LIMIT 1) LIMIT 2",
       "DELETE FROM t WHERE a IN (SELECT a FROM u) LIMIT 2"},
  };
  expectPrinted<RemoveLimitVisitor>(cases);
}

TEST_F(Walk, ParameterMarkersAreNumberedInWalkOrder) {
  struct Case {
    std::string_view sql;
    int order;
    std::string_view orders;
  } cases[] = {
      {"SELECT ? FROM t WHERE a = ? AND b IN (?, f(?))", 4, "1 2 3 4 "},
      {"INSERT INTO t (a, b) VALUES (?, 1), (2, ?)", 2, "1 2 "},
      {"SELECT a FROM t", 0, ""},
  };
  for (const Case& c : cases) {
    core::StmtNode* s = stmt(c.sql);
    ASSERT_NE(s, nullptr);
    ParamMarkerExprOrderVisitor before(arena);
    (void)s->Accept(before);
    ParamMarkerExprSetOrderVisitor set;
    (void)s->Accept(set);
    EXPECT_EQ(set.Order, c.order) << c.sql;
    EXPECT_EQ(set.SetOrderFlag, c.order > 0) << c.sql;
    ParamMarkerExprOrderVisitor after(arena);
    (void)s->Accept(after);
    std::string got, zeros;
    for (int o : after.OrderList) got.append(std::to_string(o)).push_back(' ');
    for (int o : before.OrderList) zeros.append(std::to_string(o)).push_back(' ');
    EXPECT_EQ(got, c.orders) << c.sql;
    EXPECT_EQ(zeros.find_first_not_of("0 "), std::string::npos) << c.sql;
    EXPECT_EQ(before.OrderList.size(), after.OrderList.size()) << c.sql;
  }
  // One visitor goes on numbering across statements.
  ParamMarkerExprSetOrderVisitor set;
  core::StmtNode* one = stmt("SELECT ?, ? FROM t");
  core::StmtNode* two = stmt("SELECT a FROM t WHERE b = ?");
  ASSERT_TRUE(one != nullptr && two != nullptr);
  (void)one->Accept(set);
  (void)two->Accept(set);
  EXPECT_EQ(set.Order, 3);
  ParamMarkerExprOrderVisitor got(arena);
  (void)two->Accept(got);
  ASSERT_EQ(got.OrderList.size(), 1u);
  EXPECT_EQ(got.OrderList[0], 3);
}

TEST_F(Walk, AggregatesAndWindows) {
  struct Case {
    std::string_view sql;
    std::string_view aggregates;
    bool window;
  } cases[] = {
      {"SELECT COUNT(a), SUM(b) FROM t GROUP BY c", "count sum ", false},
      {"SELECT MAX(a) FROM t HAVING MIN(b) > 1", "max min ", false},
      {"SELECT SUM(b) OVER (ORDER BY a), AVG(c) FROM t", "avg ", true},
      // An aggregate with OVER: a window only with PARTITION BY.
      {"SELECT LISTAGG(a, ',') WITHIN GROUP (ORDER BY a) OVER (PARTITION BY b) FROM t", "", true},
      {"SELECT LISTAGG(a, ',') WITHIN GROUP (ORDER BY a) OVER (ORDER BY b) FROM t", "listagg ",
       false},
      {"SELECT LISTAGG(a, ',') WITHIN GROUP (ORDER BY a) FROM t", "listagg ", false},
      {"SELECT ROW_NUMBER() OVER (ORDER BY a), MAX(c) FROM t", "max ", true},
      {"SELECT a FROM t", "", false},
  };
  for (const Case& c : cases) {
    AggregateFuncVisitor v(arena);
    (void)walked(c.sql, v);
    std::string got;
    for (const ast::AggregateFuncExpr* a : v.AggregateFuncs) {
      got.append(common::ToLower(a->F)).push_back(' ');
    }
    EXPECT_EQ(got, c.aggregates) << c.sql;
    EXPECT_EQ(v.ExistWindowExpr, c.window) << c.sql;
  }
}

}  // namespace
}  // namespace quorin::mysql_parser::oracle_parser::visitor
