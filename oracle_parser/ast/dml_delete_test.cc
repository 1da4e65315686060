#include "oracle_parser/ast/dml_delete.h"

#include <gtest/gtest.h>

#include "oracle_parser/ast/dml_test_util.h"
#include "oracle_parser/ast/dml_update.h"
#include "oracle_parser/ast/true_expr.h"

namespace quorin::oracle_parser::ast {
namespace {

class DeleteTest : public testing::DmlTest {
 protected:
  DeleteStmt* del(TableRefsClause* from) {
    auto* d = make<DeleteStmt>();
    d->TableRefs = from;
    return d;
  }
  DeleteTableList* targets(std::initializer_list<std::string_view> names) {
    auto* l = make<DeleteTableList>();
    for (std::string_view n : names) l->Tables.push_back(arena, table(n));
    return l;
  }
  Join* innerJoin() {
    auto* j = make<Join>();
    j->Left = src(table("t1"));
    j->Right = src(table("t2"));
    j->Tp = InnerJoin;
    j->SetOn(arena, make<OnCondition>());
    j->On()->Expr = text("t1.a=t2.a");
    return j;
  }
};

TEST_F(DeleteTest, Printing) {
  DeleteStmt* before = del(refs(innerJoin()));
  before->IsMultiTable = true;
  before->BeforeFrom = true;
  before->Tables = targets({"t1", "t2"});
  DeleteStmt* usingForm = del(refs(innerJoin()));
  usingForm->IsMultiTable = true;
  usingForm->Tables = targets({"t1"});
  DeleteStmt* quick = del(refs("t"));
  quick->Quick = true;
  quick->IgnoreErr = true;
  quick->Where = TRUE_EXPR;
  // The single-table form ignores Tables and BeforeFrom.
  DeleteStmt* single = del(refs("t"));
  single->Tables = targets({"x"});
  single->BeforeFrom = true;
  single->Priority = common::dbbase::LowPriority;
  DeleteStmt* tail = del(refs("t"));
  tail->Partition = make<Partition>();
  tail->Partition->PartitionName = id("p");
  tail->Returning = make<ReturningClause>();
  tail->Returning->Returning = true;
  tail->Returning->ExprList = list<ExprNode>({col("a")});
  tail->Order = orderBy("a");
  tail->Limit = make<Limit>();
  tail->Limit->Count = text("3");
  tail->Limit->RestoreLimit = true;
  DeleteStmt* withHints = del(refs("t"));
  withHints->With = with("w");
  withHints->TableHints = list<TableOptimizerHint>({hint("LEADING", {"t"})});
  struct Case {
    Node* n;
    std::string want;
  } cases[] = {
      {before, "DELETE t1,t2 FROM t1 INNER JOIN t2 ON t1.a=t2.a"},
      {usingForm, "DELETE FROM t1 USING t1 INNER JOIN t2 ON t1.a=t2.a"},
      {quick, "DELETE QUICK IGNORE FROM t WHERE  1=1 "},
      {single, "DELETE LOW_PRIORITY FROM t"},
      {tail, "DELETE FROM t PARTITION(p) RETURNING a ORDER BY a LIMIT 3"},
      {withHints, "WITH w AS (SELECT 1 FROM dual) DELETE /*+ LEADING(t)*/ FROM t"},
  };
  for (const Case& c : cases) EXPECT_EQ(print(c.n), c.want);
}

TEST_F(DeleteTest, Failures) {
  DeleteStmt* noRefs = del(nullptr);
  DeleteStmt* noTables = del(refs("t"));
  noTables->IsMultiTable = true;
  DeleteStmt* badWhere = del(refs("t"));
  badWhere->Where = failing("boom");
  DeleteStmt* badWith = del(refs("t"));
  badWith->With = with("w", true);
  DeleteStmt* prio = del(refs("t"));
  prio->Priority = static_cast<common::dbbase::PriorityEnum>(-1);
  struct Case {
    Node* n;
    std::string want;
  } cases[] = {
      {noRefs, "An error occurred while restore DeleteStmt.TableRefs: [BVQ00004]..."},
      {noTables, "An error occurred while restore DeleteStmt.Tables: [BVQ00004]..."},
      {badWhere, "An error occurred while restore DeleteStmt.Where: boom"},
      // A failure of With is returned unchanged.
      {badWith, "[BVQ00004]..."},
      {prio, "未定义的 PriorityEnum 类型[-1]"},
  };
  for (const Case& c : cases) ExpectError(printError(c.n), c.want);
}

// The CTE names of a WITH clause are in scope only while the statement
// prints, also when it fails.
TEST_F(DeleteTest, CteNamesUnchangedAfterPrintOrFailure) {
  DeleteStmt* ok = del(refs("t"));
  ok->With = with("w1");
  DeleteStmt* failingWhere = del(refs("t"));
  failingWhere->With = with("w2");
  failingWhere->Where = failing("boom");
  DeleteStmt* failingWith = del(refs("t"));
  failingWith->With = with("w3", true);
  auto update = [&](WithClause* w, ExprNode* value) {
    auto* u = make<UpdateStmt>();
    u->TableRefs = refs("t");
    u->List = list<Assignment>({assign("a", value)});
    u->With = w;
    return u;
  };
  Node* stmts[] = {ok,
                   failingWhere,
                   failingWith,
                   update(with("u1"), text("1")),
                   update(with("u2"), failing("boom")),
                   update(with("u3", true), text("1"))};
  for (Node* n : stmts) {
    std::string out;
    RestoreCtx ctx = common::format::NewRestoreCtx(2049, &out);
    ctx.RecordCTEName("outer");
    (void)n->Restore(ctx);
    EXPECT_EQ(ctx.CTENames, std::vector<std::string>{"outer"}) << out;
  }
}

TEST_F(DeleteTest, Accessors) {
  DeleteStmt* d = del(refs("t"));
  d->SetWhereExpr(text("c"));
  EXPECT_EQ(print(d->WhereExpr()), "c");
  auto [join, ok] = d->TableRefsJoin();
  EXPECT_TRUE(ok);
  EXPECT_EQ(join, d->TableRefs->TableRefs);
}

}  // namespace
}  // namespace quorin::oracle_parser::ast
