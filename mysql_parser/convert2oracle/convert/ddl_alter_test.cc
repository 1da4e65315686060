// ALTER TABLE trees the MySQL parser does not build: one-action copies and
// actions that lack their parts.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "common/arena.h"
#include "common/ast/trees.h"
#include "common/cistr.h"
#include "common/constant/db_type.h"
#include "mysql_parser/convert2oracle/convert/ddl_alter.h"
#include "mysql_parser/convert2oracle/convert/target_row.h"

namespace quorin::mysql_parser::convert2oracle::convert {
namespace {

namespace constant = common::constant;

struct AlterTree {
  common::Arena arena;
  FuncConverterVisitor v{arena, Mysql2OraRowOf(constant::DM), constant::MYSQL, 0};
  mysql::AlterTableStmt* stmt = arena.New<mysql::AlterTableStmt>();

  AlterTree() {
    EXPECT_TRUE(v.InitHandle("DM").ok());
    stmt->Table = arena.New<core::TableName>();
    stmt->Table->Name = common::NewCIStrPro(arena, "t", false);
  }
  mysql::AlterTableSpec* Add(mysql::AlterTableType tp) {
    auto* s = arena.New<mysql::AlterTableSpec>();
    s->Tp = tp;
    stmt->Specs.push_back(arena, s);
    return s;
  }
};

std::string textOf(const Error& e) { return std::string(e.Text()); }

TEST(MySql2OraAlterTree, OneActionCopySharesTheAction) {
  AlterTree t;
  t.Add(mysql::AlterTableDropPrimaryKey);
  mysql::AlterTableSpec* second = t.Add(mysql::AlterTableModifyColumn);
  Result<mysql::AlterTableStmt*> copy = ShallowCopyAlterTableSpec(t.v, t.stmt, 1);
  ASSERT_TRUE(copy.has_value());
  ASSERT_EQ((*copy)->Specs.size(), 1u);
  EXPECT_EQ((*copy)->Table, t.stmt->Table);
  (*copy)->Specs[0]->Tp = mysql::AlterTableChangeColumn;
  EXPECT_EQ(second->Tp, mysql::AlterTableChangeColumn);
  EXPECT_EQ(t.stmt->Specs.size(), 2u);
}

TEST(MySql2OraAlterTree, OneActionCopyOutsideTheActions) {
  AlterTree t;
  t.Add(mysql::AlterTableDropPrimaryKey);
  for (std::ptrdiff_t at : {std::ptrdiff_t{1}, std::ptrdiff_t{-1}}) {
    Result<mysql::AlterTableStmt*> copy = ShallowCopyAlterTableSpec(t.v, t.stmt, at);
    ASSERT_FALSE(copy.has_value()) << at;
    EXPECT_NE(textOf(copy.error()).find("[BVQ00006]"), std::string::npos);
    EXPECT_NE(textOf(copy.error()).find("specIndex is out of bounds"), std::string::npos);
  }
  Result<mysql::AlterTableStmt*> none = ShallowCopyAlterTableSpec(t.v, nullptr, 0);
  ASSERT_FALSE(none.has_value());
  EXPECT_NE(textOf(none.error()).find("入参 originalStmt 是 nil"), std::string::npos);
}

TEST(MySql2OraAlterTree, DmActionsOfOneStatementEach) {
  AlterTree t;
  t.Add(mysql::AlterTableDropPrimaryKey);
  t.Add(mysql::AlterTableDropPrimaryKey);
  Result<core::List<core::StmtNode*>> r = ConvDmSingleAlterTable(t.v, t.stmt);
  ASSERT_FALSE(r.has_value());
  EXPECT_NE(textOf(r.error()).find("ConvDmSingleAlterTable 仅支持处理单个 AlterTableSpec"),
            std::string::npos);
}

// ADD CONSTRAINT without its constraint: the one action and the merge of
// added AUTO_INCREMENT columns refuse it, each with its text.
TEST(MySql2OraAlterTree, AddConstraintWithoutConstraint) {
  {
    AlterTree t;
    t.Add(mysql::AlterTableAddConstraint);
    Result<core::List<core::StmtNode*>> r = ConvDmSingleAlterTable(t.v, t.stmt);
    ASSERT_FALSE(r.has_value());
    EXPECT_EQ(textOf(r.error()), "添加约束语句缺少约束定义");
  }
  {
    AlterTree t;
    t.Add(mysql::AlterTableAddColumns);
    t.Add(mysql::AlterTableAddConstraint);
    Status st = ProcessAutoIncrementPrimaryKeyMerge(t.v, t.stmt);
    ASSERT_FALSE(st.ok());
    EXPECT_EQ(textOf(st.error()), "ALTER TABLE ADD CONSTRAINT语句缺少约束");
  }
}

}  // namespace
}  // namespace quorin::mysql_parser::convert2oracle::convert
