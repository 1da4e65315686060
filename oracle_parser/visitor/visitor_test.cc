#include "oracle_parser/visitor/visitor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/arena.h"
#include "common/ast/column.h"
#include "common/ast/table.h"
#include "common/cistr.h"
#include "common/config/global_config.h"
#include "common/constant/db_type.h"
#include "common/dbbase/type.h"
#include "common/derived_maps.h"
#include "common/errors/biz_errors.h"
#include "common/valueop/value_expr.h"
#include "common/visitor/visitors_test_util.h"
#include "oracle_parser/ast/ddl_columns.h"
#include "oracle_parser/ast/ddl_create_table.h"
#include "oracle_parser/ast/dml_insert.h"
#include "oracle_parser/ast/dml_select.h"
#include "oracle_parser/ast/dml_tables.h"
#include "oracle_parser/ast/dml_update.h"
#include "oracle_parser/ast/expressions.h"
#include "oracle_parser/test_util.h"

namespace quorin::oracle_parser::visitor {
namespace {

namespace constant = common::constant;
namespace db = common::dbbase;
using common::types::FieldType;

std::string print(common::ast::Node* n) { return oracle_parser::testing::Print(n); }

// Statements of the real parser, walked and printed again.
using Walk = common::visitor::testing::WalkTest<oracle_parser::testing::ParserTest, print>;

// The global settings carry the scale text for the test's life.
class Scales : public Walk {
 protected:
  void use(std::string_view text) { useScales(text); }
};

// The length after scaling, or the failure's text.
std::string scaled(uint8_t code, int64_t flen, uint64_t flag = 0, int32_t target = 16) {
  FieldType t(code);
  t.SetFlen(flen);
  t.SetFlag(flag);
  auto r = TypeLenScaleChange(common::convert::TargetRowOf(target), 0, &t);
  if (!r) return r.error().Text();
  EXPECT_EQ(*r, &t);
  return std::to_string(t.GetFlen());
}

TEST_F(Scales, LengthsAreScaledAndRoundedUp) {
  use("varchar2,2;char,1.5");
  EXPECT_EQ(scaled(db::TypeVarchar2, 10), "20");
  EXPECT_EQ(scaled(db::TypeChar, 3), "5");
  // Not given, counted in characters, or a type without a factor: unchanged.
  EXPECT_EQ(scaled(db::TypeVarchar2, -1), "-1");
  EXPECT_EQ(scaled(db::TypeVarchar2, 10, db::CharFlag), "10");
  EXPECT_EQ(scaled(db::TypeVarchar2, 10, db::ByteFlag), "20");
  EXPECT_EQ(scaled(db::TypeVarchar, 10), "10");
  use("varchar2,1.5");
  EXPECT_EQ(scaled(db::TypeVarchar2, 10), "15");
  EXPECT_EQ(scaled(db::TypeVarchar2, 3), "5");
}

TEST_F(Scales, FactorChecks) {
  use("varchar2,abc");
  EXPECT_EQ(scaled(db::TypeVarchar2, 3), "[BVQ00002]转换失败: 转换失败，缩放参数格式有误");
  use("varchar2,x2");
  EXPECT_EQ(scaled(db::TypeVarchar2, 10), "[BVQ00002]转换失败: 转换失败，缩放参数格式有误");
  use("varchar2,11");
  EXPECT_EQ(scaled(db::TypeVarchar2, 10),
            "[BVQ00002]转换失败: 转换失败，缩放参数值不满足(0,10]限制");
  use("varchar2,0");
  EXPECT_EQ(scaled(db::TypeVarchar2, 10),
            "[BVQ00002]转换失败: 转换失败，缩放参数值不满足(0,10]限制");
  // The range is checked for GAUSSDB_ORACLE only.
  use("varchar2,11");
  EXPECT_EQ(scaled(db::TypeVarchar2, 10, 0, constant::BREVANE_ORACLE), "110");
}

ast::ColumnDef* column(common::Arena& a, uint8_t code, int64_t flen) {
  auto* c = a.New<ast::ColumnDef>();
  c->Name = a.New<common::ast::ColumnName>();
  c->Tp = a.New<FieldType>(code);
  c->Tp->SetFlen(flen);
  return c;
}

TEST_F(Scales, ColumnDefinitionsOfATableAreScaled) {
  use("varchar2,2;char,3");
  const common::convert::TargetRow& gauss = common::convert::TargetRowOf(constant::GAUSSDB_ORACLE);
  common::Arena a;
  auto* s = a.New<ast::CreateTableStmt>();
  s->Cols.push_back(a, column(a, db::TypeVarchar2, 10));
  s->Cols.push_back(a, column(a, db::TypeNumber, 10));
  s->Cols.push_back(a, column(a, db::TypeChar, 4));
  DateTypeExtendVisitor v(gauss, 0);
  (void)s->Accept(v);
  EXPECT_FALSE(v.Err);
  EXPECT_EQ(s->Cols[0]->Tp->GetFlen(), 20);
  EXPECT_EQ(s->Cols[1]->Tp->GetFlen(), 10);
  EXPECT_EQ(s->Cols[2]->Tp->GetFlen(), 12);

  // A failing column keeps its type, the walk goes on, the last failure stays.
  use("varchar2,x;char,3");
  DateTypeExtendVisitor one(gauss, 0);
  (void)s->Accept(one);
  ASSERT_TRUE(one.Err);
  EXPECT_EQ(one.Err.Text(), "[BVQ00002]转换失败: 转换失败，缩放参数格式有误");
  EXPECT_EQ(s->Cols[0]->Tp->GetFlen(), 20);
  EXPECT_EQ(s->Cols[2]->Tp->GetFlen(), 36);
  use("varchar2,x;char,11");
  DateTypeExtendVisitor two(gauss, 0);
  (void)s->Accept(two);
  const auto* q = As<common::errors::QuorinError>(two.Err);
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(q->Code, "BVQ00002");
  EXPECT_EQ(two.Err.Text(), "[BVQ00002]转换失败: 转换失败，缩放参数值不满足(0,10]限制");
}

// quorin.auto.increment.column as installed for one test.
class AutoIncrement : public ::testing::Test {
 protected:
  void SetUp() override { common::AutoIncrementColumnMap.Install({{"t", "id"}, {"Q", "Id"}}); }
  void TearDown() override { common::AutoIncrementColumnMap.Install(nullptr); }

  // INSERT INTO table (columns) VALUES rows; the values are integers.
  ast::InsertStmt* insert(std::string_view table, bool quoted,
                          std::initializer_list<std::string_view> columns,
                          std::initializer_list<std::initializer_list<int64_t>> rows) {
    auto* tn = a.New<common::ast::TableName>();
    tn->Name = common::NewCIStrPro(a, table, quoted);
    auto* ts = a.New<ast::TableSource>();
    ts->Source = tn;
    auto* join = a.New<ast::Join>();
    join->Left = ts;
    auto* s = a.New<ast::InsertStmt>();
    s->Table = a.New<ast::TableRefsClause>();
    s->Table->TableRefs = join;
    for (std::string_view c : columns) {
      auto* col = a.New<common::ast::ColumnName>();
      col->Name = common::NewCIStrPro(a, c, c.front() == 'I');
      s->Columns.push_back(a, col);
    }
    for (auto row : rows) {
      common::ast::List<common::ast::ExprNode*> values;
      for (int64_t x : row) {
        values.push_back(
            a, common::ast::NewValueExpr(a, common::valueop::Value(x), "utf8mb4", "utf8mb4_bin"));
      }
      s->Lists.push_back(a, values);
    }
    return s;
  }
  // The rows as text: values by kind, "d" for DEFAULT.
  static std::string rows(const ast::InsertStmt* s) {
    std::string out;
    for (const auto& row : s->Lists) {
      out.push_back('(');
      for (common::ast::ExprNode* e : row) {
        out.push_back(common::ast::isa<ast::DefaultExpr>(e) ? 'd' : 'v');
      }
      out.push_back(')');
    }
    return out;
  }

  common::Arena a;
};

TEST_F(AutoIncrement, ColumnAndValuesAreTakenOut) {
  ast::InsertStmt* s = insert("T", false, {"a", "id", "b"}, {{1, 2, 3}, {4, 5, 6}});
  RemoveAutoIncrementVisitor v(a);
  (void)s->Accept(v);
  EXPECT_TRUE(v.DependConfigFlag);
  EXPECT_EQ(v.ColumnCountSum, 3);
  EXPECT_EQ(v.AutoIncrementColumnIndex, 2);
  ASSERT_EQ(s->Columns.size(), 2u);
  EXPECT_EQ(s->Columns[1]->Name.O(), "b");
  EXPECT_EQ(rows(s), "(vv)(vv)");

  // The only listed column: each value becomes DEFAULT.
  ast::InsertStmt* one = insert("t", false, {"id"}, {{1}, {2}});
  RemoveAutoIncrementVisitor w(a);
  (void)one->Accept(w);
  EXPECT_EQ(w.AutoIncrementColumnIndex, 1);
  EXPECT_EQ(one->Columns.size(), 1u);
  EXPECT_EQ(rows(one), "(d)(d)");
}

TEST_F(AutoIncrement, ShortRowLeavesTheInsertAsItIs) {
  ast::InsertStmt* s = insert("t", false, {"a", "id"}, {{1, 2}, {3}, {4, 5}});
  RemoveAutoIncrementVisitor v(a);
  (void)s->Accept(v);
  EXPECT_EQ(v.ColumnCountSum, 2);
  EXPECT_EQ(v.AutoIncrementColumnIndex, 0);
  EXPECT_EQ(s->Columns.size(), 2u);
  EXPECT_EQ(rows(s), "(vv)(v)(vv)");
}

TEST_F(AutoIncrement, NamesCompareByTheirForm) {
  struct Case {
    std::string_view table;
    bool quoted;
    std::string_view column;
    int64_t sum, index;
  } cases[] = {
      {"Q", true, "Id", 2, 2},   // quoted names as written
      {"Q", false, "Id", 0, 0},  // unquoted Q is q
      {"t", false, "ID", 2, 0},  // the table is known, the column is not
      {"u", false, "id", 0, 0},
  };
  for (const Case& c : cases) {
    ast::InsertStmt* s = insert(c.table, c.quoted, {"a", c.column}, {{1, 2}});
    RemoveAutoIncrementVisitor v(a);
    (void)s->Accept(v);
    EXPECT_EQ(v.ColumnCountSum, c.sum) << c.table << "." << c.column;
    EXPECT_EQ(v.AutoIncrementColumnIndex, c.index) << c.table << "." << c.column;
  }
  ast::InsertStmt* replace = insert("t", false, {"a", "id"}, {{1, 2}});
  replace->IsReplace = true;
  RemoveAutoIncrementVisitor v(a);
  (void)replace->Accept(v);
  EXPECT_FALSE(v.DependConfigFlag);
  EXPECT_EQ(rows(replace), "(vv)");
}

// The table sources of a statement, as a converter collects them.
class Sources final : public common::ast::Visitor {
 public:
  explicit Sources(common::Arena& a) : arena(&a) {}
  common::ast::EnterResult Enter(common::ast::Node* n) override {
    if (auto* ts = common::ast::dyn_cast<ast::TableSource>(n)) Tables.push_back(*arena, ts);
    return {n, false};
  }
  common::ast::VisitResult Leave(common::ast::Node* n) override { return {n, true}; }
  common::Arena* arena;
  common::ast::List<ast::TableSource*> Tables;
};

class WalkAutoIncrement : public Walk {
 protected:
  void SetUp() override { common::AutoIncrementColumnMap.Install({{"t1", "id"}, {"T2", "ID"}}); }
  void TearDown() override { common::AutoIncrementColumnMap.Install(nullptr); }
};

TEST_F(WalkAutoIncrement, ParsedInserts) {
  const common::visitor::testing::AutoIncrementCase cases[] = {
      {"INSERT INTO t1 (id, name) VALUES (1, 'a'), (2, 'b')",
       "INSERT INTO t1 (name) VALUES ('a'),('b')", 2, 1, true},
      {"INSERT INTO t1 (id) VALUES (5)", "INSERT INTO t1 (id) VALUES (DEFAULT)", 1, 1, true},
      {"INSERT INTO T1 (ID) VALUES (5)", "INSERT INTO T1 (ID) VALUES (DEFAULT)", 1, 1, true},
      // A short row: nothing changes.
      {"INSERT INTO t1 (name, id) VALUES ('a', 1), ('b')",
       "INSERT INTO t1 (name,id) VALUES ('a',1),('b')", 2, 0, true},
      // No column list, or no VALUES rows.
      {"INSERT INTO t1 VALUES (1, 'a')", "INSERT INTO t1 VALUES (1,'a')", 0, 0, false},
      {"INSERT INTO t1 (id) SELECT 1 FROM dual", "INSERT INTO t1 (id) SELECT 1 FROM dual", 0, 0,
       false},
      // An upper-case entry matches double-quoted upper-case names only.
      {"INSERT INTO \"T2\" (\"ID\", x) VALUES (1, 2)", "INSERT INTO \"T2\" (x) VALUES (2)", 2, 1,
       true},
      {"INSERT INTO T2 (ID, x) VALUES (1, 2)", "INSERT INTO T2 (ID,x) VALUES (1,2)", 0, 0, false},
  };
  expectAutoIncrement<RemoveAutoIncrementVisitor>(cases);
}

TEST_F(Walk, RowLimitsOfTheOutermostSelectsGo) {
  const common::visitor::testing::WalkCase cases[] = {
      {"SELECT a FROM t FETCH FIRST 5 ROWS ONLY", "SELECT a FROM t"},
      {"SELECT * FROM (SELECT a FROM t FETCH FIRST 2 ROWS ONLY) x FETCH FIRST 5 ROWS ONLY",
       "SELECT * FROM (SELECT a FROM t FETCH NEXT 2 ROWS ONLY ) AS x"},
      {"(SELECT a FROM t FETCH FIRST 1 ROWS ONLY) UNION (SELECT b FROM u FETCH FIRST 2 ROWS ONLY) "
       "FETCH FIRST 3 ROWS ONLY",
       "(SELECT a FROM t) UNION (SELECT b FROM u) FETCH NEXT 3 ROWS ONLY "},
      {"INSERT INTO t1 SELECT a FROM t FETCH FIRST 1 ROWS ONLY", "INSERT INTO t1 SELECT a FROM t"},
      {"DELETE FROM t WHERE a IN (SELECT a FROM u FETCH FIRST 1 ROWS ONLY)",
       "DELETE FROM t WHERE a IN (SELECT a FROM u)"},
  };
  expectPrinted<RemoveLimitVisitor>(cases);
}

TEST_F(Walk, SkipHints) { expectSkipHints<SkipTransformVisitor>(); }

TEST_F(Walk, FieldsInWalkOrder) {
  const common::visitor::testing::WalkCase cases[] = {
      {"SELECT a, f(b, a), t.c + 1 FROM t WHERE d = 1", "a b a c d "},
  };
  expectFields(cases);
}

TEST_F(Walk, AssignmentsByQualifiedName) {
  const common::visitor::testing::WalkCase cases[] = {
      {"UPDATE t SET a = 1, T.B = 2, S.t.C = 3, a = 4, (x, y) = (SELECT 1, 2 FROM dual)",
       "a=4 s.t.c=3 t.b=2 "},
  };
  expectAssignments<AssignmentVisitor>(cases);
}

class WalkUpperCase : public Walk {
 protected:
  void SetUp() override { common::TableColumnUpperCaseMap.Install({{"t", {"name"}}}); }
  void TearDown() override { common::TableColumnUpperCaseMap.Install(nullptr); }
};

TEST_F(WalkUpperCase, ComparisonsOfListedColumns) {
  const common::visitor::testing::WalkCase cases[] = {
      {"SELECT a FROM t WHERE name = 'x'", "SELECT a FROM t WHERE upper(name)=upper('x')"},
      {"SELECT a FROM t WHERE NAME != b", "SELECT a FROM t WHERE upper(NAME)!= upper(b)"},
      {"SELECT a FROM t WHERE name LIKE 'a%'",
       "SELECT a FROM t WHERE upper(name) LIKE upper('a%')"},
      {"SELECT a FROM t x WHERE x.name NOT LIKE 'a%'",
       "SELECT a FROM t AS x WHERE upper(x.name) NOT LIKE upper('a%')"},
      {"SELECT a FROM t, s WHERE t.name = 'x'",
       "SELECT a FROM t , s WHERE upper(t.name)=upper('x')"},
      // Only the left side is looked at; other comparisons stay.
      {"SELECT a FROM t WHERE 'x' = name", "SELECT a FROM t WHERE 'x'=name"},
      {"SELECT a FROM t WHERE name < 'x'", "SELECT a FROM t WHERE name<'x'"},
      // A qualifier names one source: s, or t under its alias x.
      {"SELECT a FROM t, s WHERE s.name = 'x'", "SELECT a FROM t , s WHERE s.name='x'"},
      {"SELECT a FROM t x WHERE t.name = 'x'", "SELECT a FROM t AS x WHERE t.name='x'"},
      {"SELECT a FROM u WHERE name = 'x'", "SELECT a FROM u WHERE name='x'"},
      // Names compare in lower case, double-quoted ones too.
      {"SELECT a FROM t WHERE \"NAME\" = 'x'", "SELECT a FROM t WHERE upper(\"NAME\")=upper('x')"},
  };
  expectUpperCased<TableColumnUpperCaseVisitor>(
      cases, [&](common::ast::StmtNode* s, common::ast::List<ast::TableSource*>& tables) {
        Sources sources(arena);
        (void)s->Accept(sources);
        tables = sources.Tables;
      });
}

TEST_F(Walk, BitAndCountedForOracleToOceanBaseMysqlOnly) {
  constexpr std::string_view sql = "SELECT BITAND(a, 1), bitand(bitand(a, b), c) FROM t";
  {
    SyntaxAnalyseResult v(common::convert::TargetRowOf(constant::OCEAN_BASE_MYSQL));
    v.State = "00000";
    v.Message = "a<b&\"c\"";
    (void)walked(sql, v);
    EXPECT_EQ(v.BitAnd, 3);
    EXPECT_EQ(v.Json(), R"({"bitAnd":3,"state":"00000","message":"a\u003cb\u0026\"c\""})");
  }
  SyntaxAnalyseResult other(common::convert::TargetRowOf(constant::GAUSSDB_ORACLE));
  (void)walked(sql, other);
  EXPECT_EQ(other.BitAnd, 0);
  SyntaxAnalyseResult none;
  (void)walked(sql, none);
  EXPECT_EQ(none.BitAnd, 0);
}

// No visitor trips over an INSERT without columns or with rows of other lengths.
TEST_F(WalkAutoIncrement, OddInsertsAreWalkedSafely) {
  common::TableColumnUpperCaseMap.Install({{"t1", {"id"}}});
  for (std::string_view sql :
       {"INSERT INTO t1 VALUES (1), (2, 3)", "INSERT INTO t1 (name, id) VALUES (1), (2, 3, 4)"}) {
    RemoveAutoIncrementVisitor ai(arena);
    FieldsVisitor f(arena);
    AssignmentVisitor as;
    RemoveLimitVisitor rl;
    SkipTransformVisitor sk;
    SyntaxAnalyseResult sa;
    TableColumnUpperCaseVisitor up(arena);
    DateTypeExtendVisitor dt(common::convert::TargetRowOf(0), 0);
    expectUnchanged(sql, {&ai, &f, &as, &rl, &sk, &sa, &up, &dt});
    EXPECT_EQ(ai.AutoIncrementColumnIndex, 0) << sql;
  }
  common::TableColumnUpperCaseMap.Install(nullptr);
}

}  // namespace
}  // namespace quorin::oracle_parser::visitor
