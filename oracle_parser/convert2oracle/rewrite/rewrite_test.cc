// Statement shapes no parsed statement has: the rewrites refuse them as
// unexpected failures that name the case.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "common/arena.h"
#include "common/valueop/value_expr.h"
#include "oracle_parser/ast/expressions.h"
#include "oracle_parser/convert2oracle/rewrite/rewrite.h"

namespace quorin::oracle_parser::convert2oracle::rewrite {
namespace {

using family::to_oracle::images::NewSelectAll;

struct Fixture {
  common::Arena arena;
  RewriteCtx ctx{.SourceDialect = "ORACLE",
                 .TargetDialect = "DM",
                 .InsertOrDelete = false,
                 .IsBefore = false,
                 .SqlInfo = {},
                 .DbTxHandler = 0};

  ast::TableRefsClause* refs(core::Node* source) {
    auto* ts = arena.New<ast::TableSource>();
    ts->Source = source;
    auto* j = arena.New<ast::Join>();
    j->Left = ts;
    auto* r = arena.New<ast::TableRefsClause>();
    r->TableRefs = j;
    return r;
  }
  ast::TableRefsClause* table(std::string_view name) {
    auto* t = arena.New<core::TableName>();
    t->Name = common::NewCIStrPro(arena, name, false);
    return refs(t);
  }
  // A table reference that names no table: a derived table without FROM.
  ast::TableRefsClause* noTable() { return refs(NewSelectAll(arena)); }
  core::ColumnName* column(std::string_view name) {
    auto* c = arena.New<core::ColumnName>();
    c->Name = common::NewCIStrPro(arena, name, false);
    return c;
  }
  core::ExprNode* one() { return arena.New<common::valueop::ValueExpr>(); }

  std::string failure(core::Node* stmt) {
    try {
      (void)StmtNodeOracle2OracleBeforeDml(arena, stmt, ctx);
    } catch (const std::logic_error& e) {
      return e.what();
    }
    return "";
  }
};

TEST(RewriteShapes, UnexpectedFailuresNameTheCase) {
  Fixture f;
  auto* ins = f.arena.New<ast::InsertStmt>();
  ins->Table = f.noTable();
  ins->Columns.push_back(f.arena, f.column("a"));
  core::List<core::ExprNode*> row;
  row.push_back(f.arena, f.one());
  ins->Lists.push_back(f.arena, row);
  EXPECT_EQ(f.failure(ins), "an empty table list");

  auto* all = f.arena.New<ast::InsertAllStmt>();
  auto* dual = NewSelectAll(f.arena);
  dual->From = f.table("dual");
  all->Select = dual;
  for (ast::TableRefsClause* target : {f.table("t"), f.noTable()}) {
    auto* into = f.arena.New<ast::InsertIntoClause>();
    into->Table = target;
    into->Columns.push_back(f.arena, f.column("a"));
    into->Lists.push_back(f.arena, f.one());
    all->InsertIntoClauseList.push_back(f.arena, into);
  }
  EXPECT_EQ(f.failure(all), "an INSERT ALL clause over no single table");
}

}  // namespace
}  // namespace quorin::oracle_parser::convert2oracle::rewrite
