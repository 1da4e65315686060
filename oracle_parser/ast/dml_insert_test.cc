#include "oracle_parser/ast/dml_insert.h"

#include <gtest/gtest.h>

#include "oracle_parser/ast/dml_delete.h"
#include "oracle_parser/ast/dml_test_util.h"

namespace quorin::oracle_parser::ast {
namespace {

class InsertTest : public testing::DmlTest {
 protected:
  InsertStmt* insert(std::string_view tab, std::initializer_list<List<ExprNode*>> rows) {
    auto* s = make<InsertStmt>();
    s->Table = refs(tab);
    for (const List<ExprNode*>& r : rows) s->Lists.push_back(arena, r);
    return s;
  }
  InsertIntoClause* into(std::string_view tab, std::initializer_list<std::string_view> values) {
    auto* c = make<InsertIntoClause>();
    c->Table = refs(tab);
    c->Lists = row(values);
    return c;
  }
};

TEST_F(InsertTest, MultiInsertPrintsEveryRowAndKeepsThem) {
  InsertStmt* s = insert("t", {row({"1", "2"}), row({"3", "4"})});
  s->Columns = cnames({"a", "b"});
  s->IsMultiInsert = true;
  const std::string want = "INSERT INTO t (a,b) VALUES (1,2);INSERT INTO t (a,b) VALUES (3,4)";
  EXPECT_EQ(print(s), want);
  EXPECT_EQ(print(s), want);
  ASSERT_EQ(s->Lists.size(), 2u);
  EXPECT_EQ(print(s->Lists[1][0]), "3");
  EXPECT_EQ(print(common::ast::DeepCopy(arena, s)), want);
  EXPECT_EQ(print(s), want);

  // Each statement repeats every part and is followed by the additional text.
  InsertStmt* full = insert("t", {row({"1"}), row({"2"}), row({"3"})});
  full->IsMultiInsert = true;
  full->TableHints = list<TableOptimizerHint>({hint("LEADING", {"t"})});
  full->IgnoreErr = true;
  full->AdditionalContent = "ON DUPLICATE KEY UPDATE NOTHING";
  EXPECT_EQ(print(full),
            "INSERT /*+ LEADING(t)*/ IGNORE INTO t VALUES (1) ON DUPLICATE KEY UPDATE NOTHING;"
            "INSERT /*+ LEADING(t)*/ IGNORE INTO t VALUES (2) ON DUPLICATE KEY UPDATE NOTHING;"
            "INSERT /*+ LEADING(t)*/ IGNORE INTO t VALUES (3) ON DUPLICATE KEY UPDATE NOTHING");
  EXPECT_EQ(full->Lists.size(), 3u);
}

TEST_F(InsertTest, Printing) {
  InsertStmt* multiOne = insert("t", {row({"1"})});
  multiOne->IsMultiInsert = true;
  InsertStmt* multiSelect = insert("t", {});
  multiSelect->IsMultiInsert = true;
  multiSelect->Select = select("x", "s");
  InsertStmt* emptyCols = insert("t", {row({"1"})});
  emptyCols->ColumnsPresent = true;
  InsertStmt* hinted = insert("t", {row({"1"})});
  hinted->TableHints =
      list<TableOptimizerHint>({hint("HASH_JOIN", {"t1", "t2"}), hint("MERGE", {})});
  InsertStmt* rows = insert("t", {row({"1", "2"}), row({"3", "4"})});
  InsertStmt* prio = insert("t", {row({"1"})});
  prio->Priority = common::dbbase::LowPriority;
  prio->IgnoreErr = true;
  InsertStmt* replace = insert("t", {row({"1"})});
  replace->IsReplace = true;
  replace->Priority = common::dbbase::DelayedPriority;
  replace->Partition = make<Partition>();
  replace->Partition->PartitionName = id("p1");
  InsertStmt* fromSelect = insert("t", {});
  fromSelect->Columns = cnames({"a"});
  fromSelect->Select = select("x", "s");
  InsertStmt* setForm = insert("t", {});
  setForm->Setlist = list<Assignment>({assign("a", text("1")), assign("b", text("2"))});
  InsertStmt* returning = insert("t", {row({"1"})});
  returning->Returning = make<ReturningClause>();
  returning->Returning->Returning = true;
  returning->Returning->ExprList = list<ExprNode>({col("a")});
  InsertStmt* dup = insert("t", {row({"1"})});
  auto* nothing = make<Assignment>();
  nothing->Action = "NOTHING";
  nothing->Column = cname("ignored");
  dup->OnDuplicate = list<Assignment>({nothing});
  InsertStmt* dup2 = insert("t", {row({"1"})});
  auto* values = make<ValuesExpr>();
  values->Column = col("a");
  dup2->OnDuplicate = list<Assignment>({assign("a", values), assign("b", text("2"))});
  auto* tuple = make<Assignment>();
  tuple->Columns = cnames({"a", "b"});
  tuple->Expr = text("(1,2)");

  auto* whenThen = make<InsertAllWhenThenClause>();
  whenThen->Expr = text("a>1");
  whenThen->InsertIntoClauseList = list<InsertIntoClause>({into("t1", {"a"})});
  auto* elseClause = make<InsertAllElseClause>();
  elseClause->InsertIntoClauseList = list<InsertIntoClause>({into("t2", {"a"})});
  auto* conditional = make<InsertAllStmt>();
  conditional->InsertAllWhenThenList = list<InsertAllWhenThenClause>({whenThen});
  conditional->InsertAllElse = elseClause;
  conditional->Select = select("a", "s");
  auto* unconditional = make<InsertAllStmt>();
  InsertIntoClause* withCols = into("t2", {"1", "2"});
  withCols->Columns = cnames({"a", "b"});
  InsertIntoClause* bare = into("t3", {});
  bare->ColumnsPresent = true;
  unconditional->InsertIntoClauseList = list<InsertIntoClause>({into("t1", {"x"}), withCols, bare});
  unconditional->TableHints = list<TableOptimizerHint>({hint("LEADING", {"t1"})});

  auto* both = make<ColumnNameOrUserVar>();
  both->ColumnName = cname("c");
  auto* var = make<VariableExpr>();
  var->Name = "v";
  both->UserVar = var;
  auto* call = make<CallStmt>();
  call->Procedure = make<FuncCallExpr>();
  call->Procedure->FnName = ci("p");
  call->Procedure->Args = list<ExprNode>({text("1")});

  struct Case {
    Node* n;
    uint64_t flags;
    std::string want;
  } cases[] = {
      {multiOne, 2049, "INSERT INTO t VALUES (1)"},
      {multiSelect, 2049, "INSERT INTO t SELECT x FROM s"},
      {emptyCols, 2049, "INSERT INTO t () VALUES (1)"},
      {insert("t", {row({"1"})}), 2049, "INSERT INTO t VALUES (1)"},
      {hinted, 2049, "INSERT /*+ HASH_JOIN(t1, t2) MERGE()*/ INTO t VALUES (1)"},
      {rows, 2049, "INSERT INTO t VALUES (1,2),(3,4)"},
      {prio, 2049, "INSERT LOW_PRIORITY IGNORE INTO t VALUES (1)"},
      {prio, 2049 | 0x10, "insert low_priority ignore into t values (1)"},
      {replace, 2049, "REPLACE DELAYED INTO t PARTITION(p1) VALUES (1)"},
      {fromSelect, 2049, "INSERT INTO t (a) SELECT x FROM s"},
      {setForm, 2049, "INSERT INTO t SET a=1,b=2"},
      {returning, 2049, "INSERT INTO t VALUES (1) RETURNING a"},
      {dup, 2049, "INSERT INTO t VALUES (1) ON DUPLICATE KEY UPDATE NOTHING"},
      {dup2, 2049, "INSERT INTO t VALUES (1) ON DUPLICATE KEY UPDATE a=VALUES(a),b=2"},
      {nothing, 2049, "NOTHING"},
      {assign("a", text("1")), 2049, "a=1"},
      {tuple, 2049, " (a,b)=(1,2)"},
      {conditional, 2049,
       "INSERT ALL WHEN a>1 THEN INTO t1 VALUES (a) ELSE INTO t2 VALUES (a) SELECT a FROM s"},
      {unconditional, 2049,
       "INSERT /*+ LEADING(t1)*/ ALL INTO t1 VALUES (x) INTO t2 (a,b) VALUES (1,2) INTO t3 ()"},
      {both, 2049, "c:v"},
      {make<ColumnNameOrUserVar>(), 2049, ""},
      {call, 2049, "CALL p(1)"},
  };
  for (const Case& c : cases) EXPECT_EQ(print(c.n, c.flags), c.want);
}

TEST_F(InsertTest, Failures) {
  InsertStmt* prio = insert("t", {row({"1"})});
  prio->Priority = static_cast<common::dbbase::PriorityEnum>(4);
  InsertStmt* noTable = insert("t", {row({"1"})});
  noTable->Table = nullptr;
  InsertStmt* noMember = insert("t", {row({"1"}), row({"2", "3"})});
  noMember->Lists[1][0] = nullptr;
  InsertStmt* laterRow = insert("t", {row({"1"}), row({"2"})});
  laterRow->IsMultiInsert = true;
  laterRow->Lists[1][0] = failing("boom");
  InsertStmt* wrongSource = insert("t", {});
  wrongSource->Select = make<DeleteStmt>();
  InsertStmt* badSelect = insert("t", {});
  badSelect->Select = select("x", "s");
  cast<SelectStmt>(badSelect->Select)->Where = failing("boom");
  InsertStmt* noValue = insert("t", {});
  noValue->Setlist = list<Assignment>({assign("a", nullptr)});
  InsertStmt* badDup = insert("t", {row({"1"})});
  badDup->OnDuplicate = list<Assignment>({assign("a", text("1")), assign("b", failing("boom"))});
  InsertStmt* badHint = insert("t", {row({"1"})});
  badHint->TableHints = list<TableOptimizerHint>({hint("USE_INDEX", {})});
  InsertStmt* badCol = insert("t", {row({"1"})});
  badCol->Columns = list<ColumnName>({cname("a"), nullptr});
  InsertStmt* badReturning = insert("t", {row({"1"})});
  badReturning->Returning = make<ReturningClause>();
  badReturning->Returning->ExprList = list<ExprNode>({failing("boom")});

  auto* allWrong = make<InsertAllStmt>();
  allWrong->InsertIntoClauseList = list<InsertIntoClause>({into("t1", {"x"})});
  allWrong->Select = make<TableSource>();
  auto* noCond = make<InsertAllWhenThenClause>();
  auto* allNoCond = make<InsertAllStmt>();
  allNoCond->InsertAllWhenThenList = list<InsertAllWhenThenClause>({noCond});
  auto* allBadElse = make<InsertAllStmt>();
  allBadElse->InsertAllElse = make<InsertAllElseClause>();
  InsertIntoClause* noIntoTable = into("t", {"1"});
  noIntoTable->Table = nullptr;
  allBadElse->InsertAllElse->InsertIntoClauseList = list<InsertIntoClause>({noIntoTable});
  auto* allBadValue = make<InsertAllStmt>();
  allBadValue->InsertIntoClauseList = list<InsertIntoClause>({into("t", {"1"})});
  allBadValue->InsertIntoClauseList[0]->Lists[0] = failing("boom");

  struct Case {
    Node* n;
    std::string want;
    std::string written;
  } cases[] = {
      {prio, "未定义的 PriorityEnum 类型[4]", "INSERT "},
      {noTable, "An error occurred while restore InsertStmt.Table: [BVQ00004]...", "INSERT INTO "},
      {noMember, "An error occurred while restore InsertStmt.Lists[1][0]: [BVQ00004]...",
       "INSERT INTO t VALUES (1),("},
      {laterRow, "An error occurred while restore InsertStmt.Lists[1][0]: boom",
       "INSERT INTO t VALUES (1);INSERT INTO t VALUES ("},
      {wrongSource, "InsertStmt.Select 的类型不正确：*ast.DeleteStmt", "INSERT INTO t "},
      {badSelect,
       "An error occurred while restore InsertStmt.Select: An error occurred while restore "
       "SelectStmt.Where: boom",
       "INSERT INTO t SELECT x FROM s WHERE "},
      {noValue,
       "An error occurred while restore InsertStmt.Setlist[0]: An error occurred while restore "
       "Assignment.Expr: [BVQ00004]...",
       "INSERT INTO t SET a="},
      {badDup,
       "An error occurred while restore InsertStmt.OnDuplicate[1]: An error occurred while "
       "restore Assignment.Expr: boom",
       "INSERT INTO t VALUES (1) ON DUPLICATE KEY UPDATE a=1,b="},
      {badHint, "An error occurred while restore InsertStmt.TableHints[0]: [BVQ00004]...",
       "INSERT /*+ USE_INDEX("},
      {badCol, "An error occurred while restore InsertStmt.Columns[1]: [BVQ00004]...",
       "INSERT INTO t (a,"},
      {badReturning,
       "An error occurred while restore InsertStmt.Returning: An error occurred when restore "
       "ReturningClause.ExprList[0]: boom",
       "INSERT INTO t VALUES (1) RETURN "},
      {allWrong, "InsertAllStmt.Select 的类型不正确：*ast.TableSource",
       "INSERT ALL INTO t1 VALUES (x) "},
      {allNoCond,
       "An error occurred while restore InsertAllStmt.InsertAllWhenThenList[0]: An error "
       "occurred while restore InsertAllWhenThenClause.Expr: [BVQ00004]...",
       "INSERT ALL WHEN "},
      {allBadElse,
       "An error occurred while restore InsertAllStmt.InsertAllElse: An error occurred while "
       "restore InsertAllElseClause.InsertIntoClauseList[0]: An error occurred while restore "
       "InsertIntoClause.Table: [BVQ00004]...",
       "INSERT ALL  ELSE INTO "},
      {allBadValue,
       "An error occurred while restore InsertAllStmt.InsertIntoClauseList[0]: An error "
       "occurred while restore InsertIntoClause.Lists[0]: boom",
       "INSERT ALL INTO t VALUES ("},
      {make<CallStmt>(), "An error occurred while restore CallStmt.Procedure: [BVQ00004]...",
       "CALL "},
  };
  for (const Case& c : cases) {
    std::string out;
    ExpectError(printError(c.n, 2049, &out), c.want);
    EXPECT_EQ(out, c.written) << c.want;
  }
}

TEST_F(InsertTest, Accessors) {
  InsertStmt* s = insert("t", {});
  EXPECT_EQ(s->WhereExpr(), nullptr);
  EXPECT_FALSE(s->TableRefsJoin().second);
  s->SetWhereExpr(text("ignored"));
  SelectStmt* q = select("x", "s");
  s->Select = q;
  s->SetWhereExpr(text("c"));
  EXPECT_EQ(s->WhereExpr(), q->Where);
  EXPECT_EQ(print(s), "INSERT INTO t SELECT x FROM s WHERE c");
  auto [join, ok] = s->TableRefsJoin();
  EXPECT_TRUE(ok);
  EXPECT_EQ(join, q->From->TableRefs);
}

}  // namespace
}  // namespace quorin::oracle_parser::ast
