#include "oracle_parser/ast/utility_stmts.h"

#include <gtest/gtest.h>

#include "oracle_parser/ast/test_util.h"

namespace quorin::oracle_parser::ast {
namespace {

class UtilityStmtsTest : public testing::AstTest {};

TEST_F(UtilityStmtsTest, TransactionStartForms) {
  auto begin = [&](std::string_view mode, bool causal, bool readOnly, bool asOf) {
    auto* b = make<BeginStmt>();
    b->Mode = mode;
    b->CausalConsistencyOnly = causal;
    b->ReadOnly = readOnly;
    if (asOf) {
      b->AsOf = make<common::ast::AsOfClause>();
      b->AsOf->TsExpr = text("TIMESTAMP '2020-01-01'");
    }
    return b;
  };
  struct Case {
    BeginStmt* stmt;
    std::string_view want;
  } cases[] = {
      {begin("", false, false, false), "START TRANSACTION"},
      {begin("PESSIMISTIC", false, true, false), "BEGIN PESSIMISTIC"},
      {begin("", false, true, false), "START TRANSACTION READ ONLY"},
      {begin("", false, true, true),
       "START TRANSACTION READ ONLY AS OF TIMESTAMP TIMESTAMP '2020-01-01'"},
      {begin("", true, false, false), "START TRANSACTION WITH CAUSAL CONSISTENCY ONLY"},
  };
  for (const Case& c : cases) EXPECT_EQ(print(c.stmt), c.want);
}

TEST_F(UtilityStmtsTest, AsOfFailureIsReturned) {
  auto* b = make<BeginStmt>();
  b->ReadOnly = true;
  b->AsOf = make<common::ast::AsOfClause>();
  b->AsOf->TsExpr = failing("bad stamp");
  EXPECT_NE(printError(b).find("bad stamp"), std::string::npos);
}

TEST_F(UtilityStmtsTest, SavepointNames) {
  struct Case {
    std::string_view name;
    std::string_view savepoint;
  } cases[] = {
      {"sp1", "SAVEPOINT sp1"},
      {"Comment", "SAVEPOINT Comment"},
      {"$x_1", "SAVEPOINT $x_1"},
      // Names that are no plain word are quoted, so they cannot end the statement.
      {"my sp", "SAVEPOINT \"my sp\""},
      {"a; DROP TABLE t", "SAVEPOINT \"a; DROP TABLE t\""},
      {"q\"x", "SAVEPOINT \"q\"\"x\""},
      {"1a", "SAVEPOINT \"1a\""},
      {"", "SAVEPOINT \"\""},
  };
  for (const Case& c : cases) {
    auto* s = make<SavepointStmt>();
    s->Name = c.name;
    EXPECT_EQ(print(s), c.savepoint);
    auto* r = make<ReleaseSavepointStmt>();
    r->Name = c.name;
    EXPECT_EQ(print(r), "RELEASE " + std::string(c.savepoint));
  }
  EXPECT_EQ(print(make<CommitStmt>()), "COMMIT");
}

TEST_F(UtilityStmtsTest, BeginDoesNotWalkAsOf) {
  auto* b = make<BeginStmt>();
  b->ReadOnly = true;
  b->AsOf = make<common::ast::AsOfClause>();
  b->AsOf->TsExpr = text("x");
  testing::CopyVisitor v(arena);
  VisitResult r = b->Accept(v);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(v.left, std::vector<NodeKind>{KindOf(kBeginStmt)});
  // A copy still owns its own time stamp clause.
  auto* copy = static_cast<BeginStmt*>(r.node);
  EXPECT_EQ(print(copy), print(b));
}

}  // namespace
}  // namespace quorin::oracle_parser::ast
