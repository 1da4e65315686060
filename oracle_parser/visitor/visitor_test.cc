#include "oracle_parser/visitor/visitor.h"

#include <gtest/gtest.h>

#include <string>

#include "common/arena.h"
#include "common/ast/column.h"
#include "common/ast/table.h"
#include "common/cistr.h"
#include "common/config/global_config.h"
#include "common/constant/db_type.h"
#include "common/constant/dialect_state.h"
#include "common/dbbase/type.h"
#include "common/derived_maps.h"
#include "common/errors/biz_errors.h"
#include "common/valueop/value_expr.h"
#include "oracle_parser/ast/ddl_columns.h"
#include "oracle_parser/ast/ddl_create_table.h"
#include "oracle_parser/ast/dml_insert.h"
#include "oracle_parser/ast/dml_tables.h"
#include "oracle_parser/ast/expressions.h"

namespace quorin::oracle_parser::visitor {
namespace {

namespace constant = common::constant;
namespace db = common::dbbase;
using common::types::FieldType;

// The global settings carry the scale text for the test's life.
class Scales : public ::testing::Test {
 protected:
  void use(std::string_view text) {
    ASSERT_TRUE(common::config::GlobalConfig().SetTypelenScaleStr(text).ok()) << text;
  }
  void TearDown() override { (void)common::config::GlobalConfig().SetTypelenScaleStr(""); }
};

// The length after scaling, or the failure's text.
std::string scaled(uint8_t code, int64_t flen, uint64_t flag = 0, int32_t target = 16) {
  constant::ScopedDialectState dialect("ORACLE", constant::ORACLE, "", target);
  FieldType t(code);
  t.SetFlen(flen);
  t.SetFlag(flag);
  auto r = TypeLenScaleChange(0, &t);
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
}

TEST_F(Scales, FactorChecks) {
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
  constant::ScopedDialectState dialect("ORACLE", constant::ORACLE, "GAUSSDB_ORACLE", 16);
  common::Arena a;
  auto* s = a.New<ast::CreateTableStmt>();
  s->Cols.push_back(a, column(a, db::TypeVarchar2, 10));
  s->Cols.push_back(a, column(a, db::TypeNumber, 10));
  s->Cols.push_back(a, column(a, db::TypeChar, 4));
  DateTypeExtendVisitor v(0);
  (void)s->Accept(v);
  EXPECT_FALSE(v.Err);
  EXPECT_EQ(s->Cols[0]->Tp->GetFlen(), 20);
  EXPECT_EQ(s->Cols[1]->Tp->GetFlen(), 10);
  EXPECT_EQ(s->Cols[2]->Tp->GetFlen(), 12);

  // A failing column keeps its type, the walk goes on, the last failure stays.
  use("varchar2,x;char,3");
  DateTypeExtendVisitor one(0);
  (void)s->Accept(one);
  ASSERT_TRUE(one.Err);
  EXPECT_EQ(one.Err.Text(), "[BVQ00002]转换失败: 转换失败，缩放参数格式有误");
  EXPECT_EQ(s->Cols[0]->Tp->GetFlen(), 20);
  EXPECT_EQ(s->Cols[2]->Tp->GetFlen(), 36);
  use("varchar2,x;char,11");
  DateTypeExtendVisitor two(0);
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

TEST_F(AutoIncrement, ShortRowEndsThePass) {
  ast::InsertStmt* s = insert("t", false, {"a", "id"}, {{1, 2}, {3}, {4, 5}});
  RemoveAutoIncrementVisitor v(a);
  (void)s->Accept(v);
  EXPECT_EQ(v.ColumnCountSum, 2);
  EXPECT_EQ(v.AutoIncrementColumnIndex, 0);
  EXPECT_EQ(s->Columns.size(), 2u);
  EXPECT_EQ(rows(s), "(v)(v)(vv)");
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

}  // namespace
}  // namespace quorin::oracle_parser::visitor
