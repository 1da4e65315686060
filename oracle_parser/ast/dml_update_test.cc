#include "oracle_parser/ast/dml_update.h"

#include <gtest/gtest.h>

#include "oracle_parser/ast/dml_test_util.h"

namespace quorin::oracle_parser::ast {
namespace {

class UpdateTest : public testing::DmlTest {
 protected:
  UpdateStmt* update(std::string_view tab, std::initializer_list<Assignment*> items) {
    auto* u = make<UpdateStmt>();
    u->TableRefs = refs(tab);
    u->List = list<Assignment>(items);
    return u;
  }
  ReturningClause* returning(std::initializer_list<std::string_view> exprs,
                             std::initializer_list<std::string_view> targets) {
    auto* r = make<ReturningClause>();
    r->Returning = true;
    for (std::string_view e : exprs) r->ExprList.push_back(arena, col(e));
    r->DataItemFieldList = make<FieldList>();
    for (std::string_view t : targets) {
      auto* f = make<SelectField>();
      f->Expr = col(t);
      r->DataItemFieldList->Fields.push_back(arena, f);
    }
    return r;
  }
};

TEST_F(UpdateTest, Printing) {
  UpdateStmt* full = update("t", {assign("a", text("1")), assign("b", text("2"))});
  full->Where = text("c=3");
  full->Returning = returning({"a", "b"}, {"x", "y"});
  UpdateStmt* ordered = update("t", {assign("a", text("1"))});
  ordered->Order = orderBy("a");
  ordered->Limit = make<Limit>();
  ordered->Limit->Count = text("5");
  ordered->Limit->RestoreLimit = true;
  ordered->Returning = returning({"a"}, {});
  UpdateStmt* words = update("t", {assign("a", text("1"))});
  words->Priority = common::dbbase::LowPriority;
  words->IgnoreErr = true;
  words->TableHints = list<TableOptimizerHint>({hint("LEADING", {"t"})});
  words->From = refs("s");
  words->With = with("w");
  struct Case {
    Node* n;
    std::string want;
  } cases[] = {
      {full, "UPDATE t SET a=1, b=2 WHERE c=3 RETURNING a,b INTO x,y"},
      {ordered, "UPDATE t SET a=1 ORDER BY a LIMIT 5 RETURNING a"},
      {words,
       "WITH w AS (SELECT 1 FROM dual) UPDATE /*+ LEADING(t)*/ LOW_PRIORITY IGNORE t SET a=1 FROM "
       "s"},
  };
  for (const Case& c : cases) EXPECT_EQ(print(c.n), c.want);
}

TEST_F(UpdateTest, Failures) {
  UpdateStmt* second = update("t", {assign("a", text("1")), assign("b", failing("boom"))});
  UpdateStmt* noRefs = update("t", {assign("a", text("1"))});
  noRefs->TableRefs = nullptr;
  UpdateStmt* badWhere = update("t", {assign("a", text("1"))});
  badWhere->Where = failing("boom");
  UpdateStmt* badFrom = update("t", {assign("a", text("1"))});
  badFrom->From = make<TableRefsClause>();
  UpdateStmt* badOrder = update("t", {assign("a", text("1"))});
  badOrder->Order = orderBy("a");
  badOrder->Order->Items[0]->Expr = failing("boom");
  UpdateStmt* badLimit = update("t", {assign("a", text("1"))});
  badLimit->Limit = make<Limit>();
  badLimit->Limit->Count = failing("boom");
  UpdateStmt* badReturning = update("t", {assign("a", text("1"))});
  badReturning->Returning = returning({}, {});
  badReturning->Returning->ExprList = list<ExprNode>({failing("boom")});
  UpdateStmt* prio = update("t", {assign("a", text("1"))});
  prio->Priority = static_cast<common::dbbase::PriorityEnum>(4);
  struct Case {
    Node* n;
    std::string want;
  } cases[] = {
      {second,
       "An error occur while restore UpdateStmt.List[1].assignment: An error occurred while "
       "restore Assignment.Expr: boom"},
      {noRefs, "An error occur while restore UpdateStmt.TableRefs: [BVQ00004]..."},
      {badWhere, "An error occur while restore UpdateStmt.Where: boom"},
      {badFrom, "An error occurred while restore UpdateStmt.From: ..."},
      {badOrder, "An error occur while restore UpdateStmt.Order: ..."},
      {badLimit, "An error occur while restore UpdateStmt.Limit: ..."},
      {badReturning, "An error occurred while restore UpdateStmt.Returning: ..."},
      {prio, "未定义的 PriorityEnum 类型[4]"},
  };
  for (const Case& c : cases) ExpectError(printError(c.n), c.want);
}

}  // namespace
}  // namespace quorin::oracle_parser::ast
