#include "oracle_parser/ast/flag.h"

#include <gtest/gtest.h>

#include "common/ast/hooks.h"
#include "common/valueop/datum.h"
#include "oracle_parser/ast/expressions.h"
#include "oracle_parser/ast/functions.h"
#include "oracle_parser/ast/test_util.h"

namespace quorin::oracle_parser::ast {
namespace {

class FlagTest : public testing::AstTest {
 protected:
  ExprNode* lit(const common::valueop::Value& v) {
    return common::ast::NewValueExpr(arena, v, "", "");
  }
  ExprNode* marker() { return common::ast::NewParamMarkerExpr(arena, 0); }
  BinaryOperationExpr* bin(opcode::Op op, ExprNode* l, ExprNode* r) {
    auto* b = make<BinaryOperationExpr>();
    b->Op = op;
    b->L = l;
    b->R = r;
    return b;
  }
  SubqueryExpr* subquery() {
    auto* s = make<SubqueryExpr>();
    auto* q = make<PatternInExpr>();  // any node with a marker inside
    q->Expr = marker();
    s->Query = table("t");
    return s;
  }
  uint64_t walk(Node* n) {
    flagSetter v;
    VisitResult r = n->Accept(v);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.node, n);
    return static_cast<ExprNode*>(n)->GetFlag();
  }
};

TEST_F(FlagTest, Words) {
  ExprNode* m = marker();
  ColumnNameExpr* c = col("col");
  auto* cmp = bin(opcode::EQ, c, m);
  EXPECT_EQ(walk(cmp), 0xAu);
  EXPECT_EQ(m->GetFlag(), 0x2u);
  EXPECT_EQ(c->GetFlag(), 0x8u);

  auto* sum = make<AggregateFuncExpr>();
  sum->F = "SUM";
  sum->Args = list<ExprNode>({col("a"), lit(1)});
  EXPECT_EQ(walk(sum), 0x18u);

  auto* w = make<WhenClause>();
  w->Expr = bin(opcode::EQ, col("a"), lit(1));
  w->Result = subquery();
  auto* cs = make<CaseExpr>();
  cs->WhenClauses = list<WhenClause>({w});
  EXPECT_EQ(walk(cs), 0x28u);

  auto* exists = make<ExistsSubqueryExpr>();
  exists->Sel = subquery();
  EXPECT_EQ(walk(exists), 0x20u);

  auto* var = make<VariableExpr>();
  var->Name = "v";
  EXPECT_EQ(walk(var), 0x40u);
  ExprNode* l = lit(5);
  EXPECT_EQ(walk(l), 0u);

  auto* fn = make<FuncCallExpr>();
  fn->FnName = ci("f");
  fn->Args = list<ExprNode>({marker()});
  auto* win = make<WindowFuncExpr>();
  win->Args = list<ExprNode>({col("a")});
  auto* castE = make<FuncCastExpr>();
  castE->Expr = col("b");
  auto* def = make<DefaultExpr>();
  auto* row = make<RowExpr>();
  auto* in = make<PatternInExpr>();
  in->Expr = col("a");
  in->List = list<ExprNode>({lit(1), marker()});
  auto* collate = make<SetCollationExpr>();
  collate->Expr = col("a");
  struct Case {
    ExprNode* n;
    uint64_t want;
  } cases[] = {
      {fn, 0x6}, {win, 0x208}, {castE, 0xC}, {def, 0x80},
      {row, 0},  {in, 0xA},    {collate, 0},  // left unchanged
  };
  for (const Case& k : cases) EXPECT_EQ(walk(k.n), k.want) << k.n->Kind();
}

TEST_F(FlagTest, WordIsReplacedAndStable) {
  auto* cmp = bin(opcode::EQ, col("a"), lit(1));
  cmp->SetFlag(0x100);
  EXPECT_EQ(walk(cmp), 0x8u);
  EXPECT_EQ(walk(cmp), 0x8u);
}

}  // namespace
}  // namespace quorin::oracle_parser::ast
