#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "oracle_parser/ast/expressions.h"
#include "oracle_parser/ast/flag.h"
#include "oracle_parser/ast/true_expr.h"

namespace quorin::oracle_parser::ast {
namespace {

// Trees holding the shared TRUE_EXPR are walked from many threads at once;
// the shared node is never written.
TEST(TrueExprConcurrencyTest, SharedAcrossThreads) {
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; t++) {
    threads.emplace_back([] {
      Arena a;
      for (int i = 0; i < 200; i++) {
        auto* c = a.New<ColumnName>();
        c->Name = common::NewCIStrPro(a, "c", false);
        auto* ce = a.New<ColumnNameExpr>();
        ce->Name = c;
        auto* b = a.New<BinaryOperationExpr>();
        b->Op = opcode::LogicAnd;
        b->L = TRUE_EXPR;
        b->R = ce;
        flagSetter v;
        EXPECT_TRUE(b->Accept(v).ok);
        EXPECT_EQ(b->GetFlag(), 0x8u);
        std::string out;
        RestoreCtx ctx = common::format::NewRestoreCtx(2049, &out);
        EXPECT_TRUE(b->Restore(ctx).ok());
        EXPECT_EQ(out, " 1=1  AND c");
      }
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(TRUE_EXPR->GetFlag(), 0u);
}

}  // namespace
}  // namespace quorin::oracle_parser::ast
