#include "oracle_parser/visitor/visitor.h"

#include <gtest/gtest.h>

#include <string>

#include "common/arena.h"
#include "common/config/global_config.h"
#include "common/constant/db_type.h"
#include "common/constant/dialect_state.h"
#include "common/dbbase/type.h"
#include "common/errors/biz_errors.h"
#include "oracle_parser/ast/ddl_columns.h"
#include "oracle_parser/ast/ddl_create_table.h"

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

  // The first failure is kept and nothing after it is scaled.
  use("varchar2,11;char,3");
  DateTypeExtendVisitor bad(0);
  (void)s->Accept(bad);
  ASSERT_TRUE(bad.Err);
  const auto* q = As<common::errors::QuorinError>(bad.Err);
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(q->Code, "BVQ00002");
  EXPECT_EQ(s->Cols[2]->Tp->GetFlen(), 12);
}

}  // namespace
}  // namespace quorin::oracle_parser::visitor
