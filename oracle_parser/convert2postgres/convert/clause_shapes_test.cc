// The clause nodes convert member by member (ConvSameShape) from the Oracle
// tree into the PostgreSQL tree.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/arena.h"
#include "common/ast/hooks.h"
#include "common/ast/node.h"
#include "common/ast/trees.h"
#include "common/convert/clause_cases.h"
#include "common/convert/same_shape.h"
#include "common/valueop/datum.h"
#include "oracle_parser/ast/all_nodes.h"
#include "oracle_parser/convert2postgres/ast/all_nodes.h"

namespace quorin::oracle_parser::convert2postgres::convert {
namespace {

namespace oracle = oracle_parser::ast;
using common::convert::SameShapeNodes;

// clang-format off
#define QUORIN_CLAUSES(X) \
  X(ByItem) X(OrderByClause) X(PartitionByClause) X(Limit) X(FieldList) X(SelectField) \
  X(TableRefsClause) X(Join) X(OnCondition) X(TableSource) X(WithClause) \
  X(CommonTableExpression) X(SetOprSelectList) X(GroupByClause) X(HavingClause) X(WindowSpec)
// clang-format on
#define QUORIN_SAME_CLAUSE(Name) static_assert(SameShapeNodes<oracle::Name, pg::Name>, #Name);
QUORIN_CLAUSES(QUORIN_SAME_CLAUSE)

// The limit keeps each tree's walk: the converted node differs only in it.
TEST(ClauseShapes, LimitConvertsAcrossWalks) {
  common::Arena arena;
  auto* count = arena.New<pg::ParenthesesExpr>();
  auto* in = arena.New<oracle::Limit>();
  in->Count = arena.New<oracle::ParenthesesExpr>();
  auto out = common::convert::ConvSameShape<pg::Limit>(
      arena, in, [&](common::ast::ExprNode*) -> common::ast::ExprNode* { return count; });
  ASSERT_TRUE(out.has_value());
  EXPECT_EQ((*out)->Count, count);
  EXPECT_EQ((*out)->Offset, nullptr);
}

struct OracleRow {
  QUORIN_SAME_SHAPE_CLAUSE_ROW(oracle)
};
struct PgRow {
  QUORIN_SAME_SHAPE_CLAUSE_ROW(pg)
};

// ORDER BY NULL is one item, the NULL literal, whatever its direction; a
// list with an absent item is refused.
TEST(ClauseShapes, OrderByNullIsTheSingleNullItem) {
  using Clauses = common::convert::SameShapeClauses<OracleRow, PgRow>;
  common::Arena arena;
  auto item = [&](const common::valueop::Value& value, bool desc) {
    auto* b = arena.New<oracle::ByItem>();
    b->Expr = common::ast::NewValueExpr(arena, value, "utf8mb4", "utf8mb4_bin");
    b->Desc = desc;
    return b;
  };
  struct Case {
    std::vector<oracle::ByItem*> items;
    bool dropped;
    bool refused;  // an absent item: no text means what the list says
  };
  const Case cases[] = {
      {{item(nullptr, false)}, true, false},
      {{item(nullptr, true)}, true, false},
      {{item(1, false)}, false, false},
      {{item(nullptr, false), item(nullptr, false)}, false, false},
      {{nullptr}, false, true},
      {{item(1, false), nullptr}, false, true},
      {{}, false, false},
  };
  for (const Case& c : cases) {
    auto* order = arena.New<oracle::OrderByClause>();
    for (oracle::ByItem* b : c.items) order->Items.push_back(arena, b);
    EXPECT_EQ(Clauses::OrderByNull(order), c.dropped) << c.items.size() << " items";
    Status st = Clauses::NoAbsentItem(order->Items);
    EXPECT_EQ(st.ok(), !c.refused) << c.items.size() << " items";
    if (c.refused) {
      EXPECT_NE(st.Text().find("建议："), std::string::npos) << st.Text();
    }
  }
}

}  // namespace
}  // namespace quorin::oracle_parser::convert2postgres::convert
