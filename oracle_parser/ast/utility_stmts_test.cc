#include "oracle_parser/ast/utility_stmts.h"

#include <gtest/gtest.h>

#include "common/ast/hooks.h"
#include "common/valueop/datum.h"
#include "common/valueop/value_expr.h"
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
    uint64_t flags;
    std::string_view savepoint;
  } cases[] = {
      {"sp1", 2049, "SAVEPOINT sp1"},
      {"x$_1", 2049, "SAVEPOINT x$_1"},
      {"$x_1", 2049, "SAVEPOINT \"$x_1\""},
      // The name flags quote and case the name like every other name.
      {"s\"1", 2049 | 0x80, "SAVEPOINT \"s\"\"1\""},
      {"s`1", 2049 | 0x100, "SAVEPOINT `s``1`"},
      {"Sp", 2049 | 0x20, "SAVEPOINT SP"},
      // A name that is no plain word stays one quoted name under any flags.
      {"my sp", 2049, "SAVEPOINT \"my sp\""},
      {"a; DROP TABLE t", 2049, "SAVEPOINT \"a; DROP TABLE t\""},
      {"q\"x", 2049, "SAVEPOINT \"q\"\"x\""},
      {"1a", 2049, "SAVEPOINT \"1a\""},
      {"", 2049, "SAVEPOINT \"\""},
  };
  for (const Case& c : cases) {
    auto* s = make<SavepointStmt>();
    s->Name = c.name;
    EXPECT_EQ(print(s, c.flags), c.savepoint);
    auto* r = make<ReleaseSavepointStmt>();
    r->Name = c.name;
    std::string release("RELEASE ");
    release.append(c.savepoint);
    EXPECT_EQ(print(r, c.flags), release);
    if (c.name.empty()) continue;  // ROLLBACK without TO
    auto* back = make<RollbackStmt>();
    back->SavepointName = c.name;
    back->HasSavePoint = true;
    std::string rollback("ROLLBACK TO ");
    rollback.append(c.savepoint);
    EXPECT_EQ(print(back, c.flags), rollback);
  }
  EXPECT_EQ(print(make<CommitStmt>()), "COMMIT");
}

TEST_F(UtilityStmtsTest, RollbackAndUse) {
  auto rollback = [&](bool work, bool savepoint, std::string_view name) {
    auto* r = make<RollbackStmt>();
    r->HasWork = work;
    r->HasSavePoint = savepoint;
    r->SavepointName = name;
    return r;
  };
  EXPECT_EQ(print(rollback(false, true, "s1")), "ROLLBACK TO SAVEPOINT s1");
  EXPECT_EQ(print(rollback(false, false, "s1")), "ROLLBACK TO s1");
  EXPECT_EQ(print(rollback(true, true, "")), "ROLLBACK");
  EXPECT_EQ(print(rollback(false, false, "s1"), 2049 | 0x10), "rollback to s1");
  auto* use = make<UseStmt>();
  use->DBName = "d\"b";
  EXPECT_EQ(print(use), "USE \"d\"\"b\"");
  EXPECT_EQ(print(use, 2049 | 0x80), "USE \"d\"\"b\"");
}

TEST_F(UtilityStmtsTest, Explain) {
  auto explain = [&](std::string_view format, bool analyze) {
    auto* e = make<ExplainStmt>();
    e->Stmt = make<CommitStmt>();
    e->Format = format;
    e->Analyze = analyze;
    return e;
  };
  struct Case {
    ExplainStmt* stmt;
    std::string_view want;
  } cases[] = {
      {explain("row", false), "EXPLAIN FORMAT = 'row' COMMIT"},
      {explain("ROW", true), "EXPLAIN ANALYZE COMMIT"},
      {explain("Row", true), "EXPLAIN ANALYZE COMMIT"},
      {explain("json", true), "EXPLAIN ANALYZE FORMAT = 'json' COMMIT"},
      {explain("", false), "EXPLAIN FORMAT = '' COMMIT"},
      {explain("a'b", false), "EXPLAIN FORMAT = 'a''b' COMMIT"},
  };
  for (const Case& c : cases) EXPECT_EQ(print(c.stmt), c.want);

  auto* missing = explain("row", false);
  missing->Stmt = nullptr;
  std::string out;
  testing::ExpectRestoreFailure(missing, true, "An error occurred while restore ExplainStmt.Stmt",
                                &out);
  auto* failing = explain("row", false);
  auto* inner = make<DoStmt>();
  inner->Exprs = list<ExprNode>({this->failing("boom")});
  failing->Stmt = inner;
  EXPECT_EQ(printError(failing),
            "An error occurred while restore ExplainStmt.Stmt: An error occurred while restore "
            "DoStmt.Exprs[0]: boom");
}

TEST_F(UtilityStmtsTest, SetItems) {
  auto var = [&](std::string_view name, ExprNode* value, bool system = false, bool global = false) {
    auto* v = make<VariableAssignment>();
    v->Name = name;
    v->Value = value;
    v->IsSystem = system;
    v->IsGlobal = global;
    return v;
  };
  auto set = [&](std::initializer_list<VariableAssignment*> items) {
    auto* s = make<SetStmt>();
    s->Variables = list<VariableAssignment>(items);
    return s;
  };
  auto* names = var(SetNames, text("'utf8'"));
  names->ExtendValue = common::ast::NewValueExpr(arena, common::valueop::Value("utf8_bin"), "", "");
  auto* schema = make<VariableAssignment>();
  schema->Name = "d'1";
  schema->IsGuassDB = true;
  schema->Value = text("ignored");
  struct Case {
    SetStmt* stmt;
    std::string_view want;
  } cases[] = {
      {set({var("a", text("1")), var("x", text("2"), true)}), "SET @a=1, @@SESSION.x=2"},
      {set({var("g", text("3"), true, true)}), "SET @@GLOBAL.g=3"},
      {set({names}), "SET NAMES 'utf8' COLLATE 'utf8_bin'"},
      {set({var(SetCharset, text("gbk"))}), "SET CHARSET gbk"},
      // The markers compare exactly: another case is a plain user variable.
      {set({var("setnames", text("1"))}), "SET @setnames=1"},
      {set({var(SetNames, text("'x'"), true)}), "SET @@SESSION.NAMES 'x'"},
      {set({schema}), "SET SCHEMA 'd''1'"},
  };
  for (const Case& c : cases) EXPECT_EQ(print(c.stmt), c.want);

  std::string out;
  testing::ExpectRestoreFailure(set({var("a", text("1")), var("b", nullptr)}), true,
                                "An error occurred while restore SetStmt.Variables[1]: An error "
                                "occurred while restore VariableAssignment.Value",
                                &out);
  EXPECT_EQ(printError(set({var("a", failing("bad"))})),
            "An error occurred while restore SetStmt.Variables[0]: An error occurred while "
            "restore VariableAssignment.Value: bad");
}

TEST_F(UtilityStmtsTest, DoAndAlterIndex) {
  auto* d = make<DoStmt>();
  d->Exprs = list<ExprNode>({text("1"), text("f(x)")});
  EXPECT_EQ(print(d), "DO 1, f(x)");

  auto alter = [&](std::string_view schema, std::string_view oldName, std::string_view newName,
                   int option) {
    auto* a = make<AlterIndexStmt>();
    a->Schema = id(schema);
    a->OldIndexName = id(oldName);
    a->NewIndexName = id(newName);
    a->AlterIndexOption = static_cast<AlterIndexOptionType>(option);
    return a;
  };
  struct Case {
    AlterIndexStmt* stmt;
    std::string_view want;
  } cases[] = {
      {alter("s", "i1", "i2", 0), "ALTER INDEX s.i1 RENAME TO i2"},
      {alter("", "i1", "", 3), "ALTER INDEX i1 UNUSABLE ONLINE"},
      {alter("", "i1", "", 7), "ALTER INDEX i1 UNUSABLE ONLINE IMMEDIATE INVALIDATION"},
      {alter("", "i1", "", 15), "ALTER INDEX i1 REBUILD"},
      {alter("", "i1", "", 16), "ALTER INDEX i1"},
      {alter("", "i1", "", -1), "ALTER INDEX i1"},
  };
  for (const Case& c : cases) EXPECT_EQ(print(c.stmt), c.want);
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
