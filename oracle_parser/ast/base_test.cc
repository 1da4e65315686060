#include "oracle_parser/ast/base.h"

#include <gtest/gtest.h>

#include "oracle_parser/ast/test_util.h"
#include "oracle_parser/ast/time_unit.h"
#include "oracle_parser/ast/true_expr.h"

namespace quorin::oracle_parser::ast {
namespace {

using testing::AstTest;

TEST(TimeUnitTest, Keywords) {
  EXPECT_EQ(String(TimeUnitInvalid), "");
  EXPECT_EQ(String(static_cast<TimeUnitType>(22)), "");
  EXPECT_EQ(String(static_cast<TimeUnitType>(-1)), "");
  EXPECT_EQ(String(TimeUnitEpoch), "EPOCH");
  EXPECT_EQ(String(static_cast<TimeUnitType>(17)), "DAY_SECOND");
  EXPECT_EQ(String(TimeUnitMicrosecond), "MICROSECOND");
  EXPECT_EQ(String(TimeUnitYearMonth), "YEAR_MONTH");
}

class BaseTest : public AstTest {};

TEST_F(BaseTest, TrueExprPrintsAndStaysUnchanged) {
  EXPECT_EQ(print(TRUE_EXPR), " 1=1 ");
  TRUE_EXPR->SetFlag(0x8);
  TRUE_EXPR->SetDbTxHandler(7);
  EXPECT_EQ(TRUE_EXPR->GetFlag(), 0u);
  EXPECT_EQ(TRUE_EXPR->GetDbTxHandler(), 0u);
  // A walk passes over it without handing it to the visitor.
  testing::CopyVisitor v(arena);
  VisitResult r = TRUE_EXPR->Accept(v);
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.node, TRUE_EXPR);
  EXPECT_TRUE(v.left.empty());
  EXPECT_EQ(common::ast::DeepCopy(arena, TRUE_EXPR), TRUE_EXPR);
}

TEST_F(BaseTest, AbsentIsNotSupported) {
  Status st = Absent("Join.Left");
  EXPECT_TRUE(testing::IsNotSupported(st));
  EXPECT_EQ(st.error().Text(), "[BVQ00004]当前不支持此特性: 语法树缺少必需的部分: Join.Left");
  Status wrapped = Annotatef(st, "An error occurred while restore X.Args[%d]", 2);
  EXPECT_TRUE(testing::IsNotSupported(wrapped));
  EXPECT_EQ(wrapped.error().Text().substr(0, 43), "An error occurred while restore X.Args[2]: ");
  EXPECT_TRUE(Annotate(Status::OK(), "x").ok());
}

TEST_F(BaseTest, QuotedIdentifierDoublesInnerQuote) {
  std::string out;
  RestoreCtx ctx = common::format::NewRestoreCtx(2049 | 0x20, &out);
  WriteQuotedIdent(ctx, id("a\"b", true));
  ctx.WritePlain(" ");
  WriteQuotedIdent(ctx, id("plain"));
  EXPECT_EQ(out, "\"a\"\"b\" PLAIN");
}

}  // namespace
}  // namespace quorin::oracle_parser::ast
