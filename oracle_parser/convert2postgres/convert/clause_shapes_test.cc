// The clause nodes convert member by member (ConvSameShape) from the Oracle
// tree into the PostgreSQL tree.
#include <gtest/gtest.h>

#include "common/arena.h"
#include "common/ast/node.h"
#include "common/convert/same_shape.h"
#include "oracle_parser/ast/all_nodes.h"
#include "oracle_parser/convert2postgres/ast/all_nodes.h"

namespace quorin::oracle_parser::convert2postgres::convert {
namespace {

namespace oracle = oracle_parser::ast;
namespace pg = convert2postgres::ast;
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

}  // namespace
}  // namespace quorin::oracle_parser::convert2postgres::convert
