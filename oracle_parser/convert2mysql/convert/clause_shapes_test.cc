// The clause nodes convert member by member (ConvSameShape) between the trees
// this converter reads and writes.
#include <gtest/gtest.h>

#include <vector>

#include "common/arena.h"
#include "common/ast/node.h"
#include "common/convert/same_shape.h"
#include "mysql_parser/mysql_parser_todo_del/ast/all_nodes.h"
#include "mysql_parser/oracle_parser/ast/all_nodes.h"
#include "oracle_parser/ast/all_nodes.h"

namespace quorin::oracle_parser::convert2mysql::convert {
namespace {

namespace oracle = oracle_parser::ast;
namespace mysql = mysql_parser::oracle_parser::ast;
namespace mysql_out = mysql_parser::mysql_parser_todo_del::ast;
namespace core = common::ast;
using common::convert::SameShapeNodes;

// clang-format off
#define QUORIN_CLAUSES(X) \
  X(ByItem) X(OrderByClause) X(PartitionByClause) X(Limit) X(FieldList) X(SelectField) \
  X(TableRefsClause) X(Join) X(OnCondition) X(TableSource) X(WithClause) \
  X(CommonTableExpression) X(SetOprSelectList) X(GroupByClause) X(HavingClause) X(WindowSpec)
// clang-format on
#define QUORIN_SAME_CLAUSE(Name)                                       \
  static_assert(SameShapeNodes<oracle::Name, mysql_out::Name>, #Name); \
  static_assert(SameShapeNodes<oracle::Name, oracle::Name>, #Name);    \
  static_assert(SameShapeNodes<mysql::Name, mysql_out::Name>, #Name);  \
  static_assert(SameShapeNodes<mysql_out::Name, mysql_out::Name>, #Name);
// Each of the sixteen names expands to four compile-time checks: Oracle tree to output tree,
// Oracle tree to itself, the MySQL parser's Oracle tree to the output tree, and the output tree to
// itself. A clause whose members drift apart between two trees stops the build here, with the
// clause's name as the message.
QUORIN_CLAUSES(QUORIN_SAME_CLAUSE)

// Children go through the caller's function; the other members, enumeration
// codes and optional operators included, are copied.
TEST(ClauseShapes, ConvertChildrenAndCopyMembers) {
  common::Arena arena;
  auto* expr = arena.New<oracle::ParenthesesExpr>();
  auto* outExpr = arena.New<mysql_out::ParenthesesExpr>();
  // Checks that the item's expression is the child handed over and answers with a different node,
  // so finding outExpr in the result proves the function's answer was stored and not the input
  // pointer.
  auto conv = [&](common::ast::ExprNode* e) -> common::ast::ExprNode* {
    EXPECT_EQ(e, expr);
    return outExpr;
  };

  auto* item = arena.New<oracle::ByItem>();
  item->Expr = expr;
  item->Desc = true;
  // Set with the Oracle tree's constant and compared below with the output tree's, so the two
  // enumerations must keep the same code for it.
  item->NullsOption = oracle::OrderByNullOptionLast;
  auto byItem = common::convert::ConvSameShape<mysql_out::ByItem>(arena, item, conv);
  ASSERT_TRUE(byItem.has_value());
  EXPECT_EQ((*byItem)->Expr, outExpr);
  EXPECT_TRUE((*byItem)->Desc);
  EXPECT_EQ((*byItem)->NullsOption, mysql_out::OrderByNullOptionLast);

  // A field's wildcard goes through the function, its alias is copied.
  auto* wild = arena.New<oracle::WildCardField>();
  auto* outWild = arena.New<mysql_out::WildCardField>();
  auto* field = arena.New<oracle::SelectField>();
  // The wildcard and the alias need the arena because they live in a record made on demand,
  // Extras; the bare field below, which sets neither, has none.
  field->SetWildCard(arena, wild);
  field->SetAsName(arena, common::NewCIStrPro(arena, "x", false));
  // The overloads are picked by the static type of the child. The wildcard one answers null for a
  // node other than the expected one, so a wrong argument shows up as a failed WildCard()
  // comparison.
  struct FieldConv {
    oracle::WildCardField* in;
    mysql_out::WildCardField* out;
    mysql_out::WildCardField* operator()(oracle::WildCardField* w) const {
      return w == in ? out : nullptr;
    }
    // Expressions come back unchanged, which is why the bare field's output is expected to hold
    // the very same expr.
    common::ast::ExprNode* operator()(common::ast::ExprNode* e) const { return e; }
  };
  auto outField = common::convert::ConvSameShape<mysql_out::SelectField>(arena, field,
                                                                         FieldConv{wild, outWild});
  ASSERT_TRUE(outField.has_value());
  EXPECT_EQ((*outField)->WildCard(), outWild);
  EXPECT_EQ((*outField)->AsName().O, "x");
  // With only an expression set, the output must have a null Extras as well: converting absent
  // members may not create an empty record.
  auto* bare = arena.New<oracle::SelectField>();
  bare->Expr = expr;
  auto outBare =
      common::convert::ConvSameShape<mysql_out::SelectField>(arena, bare, FieldConv{wild, outWild});
  ASSERT_TRUE(outBare.has_value());
  EXPECT_EQ((*outBare)->Expr, expr);
  EXPECT_EQ((*outBare)->Extras, nullptr);

  auto* list = arena.New<oracle::SetOprSelectList>();
  // AfterSetOperator is optional. The output must hold a value, and the value must be the output
  // tree's UnionAll.
  list->AfterSetOperator = oracle::UnionAll;
  struct Operands {
    mysql_out::WithClause* operator()(oracle::WithClause*) const { return nullptr; }
    common::ast::Node* operator()(common::ast::Node* n) const { return n; }
  };
  auto out = common::convert::ConvSameShape<mysql_out::SetOprSelectList>(arena, list, Operands{});
  ASSERT_TRUE(out.has_value());
  // Asserted, not just expected, because the next line dereferences the optional, which is
  // undefined when it is empty.
  ASSERT_TRUE((*out)->AfterSetOperator.has_value());
  EXPECT_EQ(*(*out)->AfterSetOperator, mysql_out::UnionAll);
  EXPECT_EQ((*out)->With, nullptr);
}

// A join's ON and USING convert, after both sides, into a record of the
// output join; a join without them gets none.
TEST(ClauseShapes, JoinRecordConverts) {
  common::Arena arena;
  auto* left = arena.New<oracle::TableSource>();
  auto* right = arena.New<oracle::TableSource>();
  auto* on = arena.New<oracle::OnCondition>();
  auto* outOn = arena.New<mysql_out::OnCondition>();
  auto* col = arena.New<core::ColumnName>();
  auto* outCol = arena.New<core::ColumnName>();
  // Untyped addresses let table sources, conditions and columns share one list in call order. The
  // comparison below needs a node's Node base to start at the node's own address, since both sides
  // of the join are recorded through a base pointer.
  std::vector<const void*> seen;
  struct JoinConv {
    // Held by reference so that a copy of the functor still writes to the test's list, and so that
    // the const call operators can append to it.
    std::vector<const void*>& seen;
    mysql_out::OnCondition* outOn;
    core::ColumnName* outCol;
    mysql_out::OnCondition* operator()(oracle::OnCondition* c) const {
      seen.push_back(c);
      return outOn;
    }
    core::ColumnName* operator()(core::ColumnName* c) const {
      seen.push_back(c);
      return outCol;
    }
    // Takes both sides of the join and returns them as they are; only ON and USING get separate
    // output nodes.
    core::Node* operator()(core::Node* n) const {
      seen.push_back(n);
      return n;
    }
  };
  auto* in = arena.New<oracle::Join>();
  in->Left = left;
  in->Right = right;
  in->Tp = oracle::LeftJoin;
  in->SetOn(arena, on);
  in->MutableUsing(arena).push_back(arena, col);
  auto out =
      common::convert::ConvSameShape<mysql_out::Join>(arena, in, JoinConv{seen, outOn, outCol});
  ASSERT_TRUE(out.has_value());
  // The order is part of the check: left side, right side, ON, then the USING column.
  EXPECT_EQ(seen, (std::vector<const void*>{left, right, on, col}));
  ASSERT_NE((*out)->Extras, nullptr);
  EXPECT_EQ((*out)->On(), outOn);
  // The size is asserted first because the next line indexes the list.
  ASSERT_EQ((*out)->Using().size(), 1u);
  EXPECT_EQ((*out)->Using()[0], outCol);
  EXPECT_EQ((*out)->Tp, mysql_out::LeftJoin);
  // The input's USING list must still hold its own column: the converted one belongs in the output
  // join's record, not in a list shared by both.
  EXPECT_EQ(in->Using()[0], col);

  auto* bare = arena.New<oracle::Join>();
  bare->Left = left;
  // Drops the four entries of the first conversion. Afterwards only the left side may be listed,
  // which shows that the unset right side is never passed to the function.
  seen.clear();
  auto outBare =
      common::convert::ConvSameShape<mysql_out::Join>(arena, bare, JoinConv{seen, outOn, outCol});
  ASSERT_TRUE(outBare.has_value());
  EXPECT_EQ((*outBare)->Extras, nullptr);
  EXPECT_EQ(seen, (std::vector<const void*>{left}));
}

}  // namespace
}  // namespace quorin::oracle_parser::convert2mysql::convert
