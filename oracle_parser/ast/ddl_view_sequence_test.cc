#include "oracle_parser/ast/ddl_view_sequence.h"

#include <gtest/gtest.h>

#include "oracle_parser/ast/test_util.h"

namespace quorin::oracle_parser::ast {
namespace {

namespace model = common::model;

class ViewSequenceTest : public testing::AstTest {
 protected:
  // A statement standing in for a query: prints its text.
  class Query final : public NodeImpl<Query, DmlNode> {
   public:
    static constexpr NodeKind kKind = MakeKind(TreeId::Test, 3);
    static constexpr auto ChildSlots() { return NoChildren(); }
    std::string_view Sql;
    Status Restore(RestoreCtx& ctx) override {
      ctx.WritePlain(Sql);
      return Status::OK();
    }
  };
  Query* query(std::string_view sql) {
    auto* q = make<Query>();
    q->Sql = sql;
    return q;
  }
  TableOptimizerHint* hint(std::string_view name) {
    auto* h = make<TableOptimizerHint>();
    h->HintName = ci(name);
    return h;
  }
  LockTableStmt* lockTable(model::LockTableMode mode, std::initializer_list<std::string_view> ts) {
    auto* s = make<LockTableStmt>();
    s->Mode = mode;
    for (std::string_view t : ts)
      s->LockTables.push_back(arena, arena.New<LockTable>(LockTable{table(t)}));
    return s;
  }
  SequenceOption* seq(SequenceOptionType tp, int64_t v) {
    auto* s = make<SequenceOption>();
    s->Tp = tp;
    s->IntValue = v;
    return s;
  }
};

TEST_F(ViewSequenceTest, Printing) {
  auto* view = make<CreateViewStmt>();
  view->OrReplace = true;
  view->ForceOption = YesForce;
  view->ViewName = table("v");
  view->Cols = List<CIStrPro>(arena, {id("a"), id("b")});
  view->Select = query("SELECT a FROM t");
  auto* bare = make<CreateViewStmt>();
  bare->ViewName = table("v");
  bare->Select = query("SELECT 1");
  bare->EditionOption = EditionableEditioning;
  bare->SubQueryRestriction = WithReadOnly;
  auto* dropCascade = make<DropTableStmt>();
  dropCascade->Table = table("t");
  dropCascade->IsCascadeConstraints = true;
  dropCascade->IgnoreConstraints = true;
  dropCascade->IfExists = true;
  dropCascade->TableHints = list<TableOptimizerHint>({hint("h")});
  auto* dropView = make<DropTableStmt>();
  dropView->Table = table("v");
  dropView->IsView = true;
  dropView->IsPurge = true;
  dropView->IgnoreConstraints = true;
  auto* dropIndex = make<DropIndexStmt>();
  dropIndex->IndexName = id("i");
  auto* dropSeq = make<DropSequenceStmt>();
  dropSeq->IfExists = true;
  dropSeq->Sequences = list<TableName>({table("s1"), table("s2")});
  auto* rename = make<RenameTableStmt>();
  rename->OldName = id("a");
  rename->NewName = id("b");
  auto* seqStmt = make<CreateSequenceStmt>();
  seqStmt->Name = table("s");
  seqStmt->SeqOptions = list<SequenceOption>({seq(SequenceStartWith, 1), seq(SequenceCache, 5)});
  auto* nowait = lockTable(model::LockTableExclusive, {"t"});
  nowait->Nowait = true;
  auto* locks = make<LockTablesStmt>();
  locks->TableLocks = List<TableLock*>(
      arena, {arena.New<TableLock>(TableLock{table("t1"), model::TableLockRead}),
              arena.New<TableLock>(TableLock{table("t2"), model::TableLockWriteLocal})});
  auto* after = make<ColumnPosition>();
  after->Tp = ColumnPositionAfter;
  auto* qualified = col("c")->Name;
  qualified->Table = id("t");
  after->RelativeColumn = qualified;
  auto* first = make<ColumnPosition>();
  first->Tp = ColumnPositionFirst;
  auto* order = make<AlterOrderItem>();
  order->Column = col("c")->Name;
  order->Desc = true;
  auto algo = [&](AlgorithmType a, LockType l) {
    auto* n = make<IndexLockAndAlgorithm>();
    n->AlgorithmTp = a;
    n->LockTp = l;
    return n;
  };
  struct Case {
    Node* n;
    std::string want;
  } cases[] = {
      {view, "CREATE OR REPLACE FORCE VIEW v (a,b) AS SELECT a FROM t"},
      {bare, "CREATE EDITIONABLE EDITIONING VIEW v AS SELECT 1 WITH READ ONLY"},
      {lockTable(model::LockTableShareRowExclusive, {"t1", "t2"}),
       "LOCK TABLE t1, t2 IN SHARE ROW EXCLUSIVE MODE"},
      {nowait, "LOCK TABLE t IN EXCLUSIVE MODE NOWAIT"},
      {locks, "LOCK TABLES t1 READ, t2 WRITE LOCAL"},
      {dropCascade, "DROP /*+ h()*/ TABLE IF EXISTS t CASCADE"},
      {dropView, "DROP VIEW v PURGE"},
      {dropIndex, "DROP INDEX i"},
      {dropSeq, "DROP SEQUENCE IF EXISTS s1, s2"},
      {rename, "RENAME TABLE a TO b"},
      {seqStmt, "CREATE SEQUENCE s START WITH 1 CACHE 5"},
      {make<UnlockTablesStmt>(), "UNLOCK TABLES"},
      {after, "AFTER t.c"},
      {first, "FIRST"},
      {make<ColumnPosition>(), ""},
      {order, "c DESC"},
      {algo(AlgorithmTypeInplace, LockTypeShared), "ALGORITHM = INPLACE LOCK = SHARED"},
      {algo(AlgorithmTypeDefault, LockTypeDefault), ""},
      {algo(AlgorithmTypeDefault, LockTypeNone), "LOCK = NONE"},
  };
  for (const Case& c : cases) EXPECT_EQ(print(c.n), c.want);
  EXPECT_EQ(String(AlgorithmTypeDefault), "DEFAULT");
  EXPECT_EQ(String(UpdateIndexDefault), "UPDATE INDEX");
  EXPECT_EQ(String(UpdateIndexNone), "");
}

TEST_F(ViewSequenceTest, Failures) {
  auto* badLocks = make<LockTablesStmt>();
  badLocks->TableLocks = List<TableLock*>(
      arena, {arena.New<TableLock>(TableLock{table("t1"), static_cast<model::TableLockType>(6)})});
  auto* badPos = make<ColumnPosition>();
  badPos->Tp = static_cast<ColumnPositionType>(3);
  auto* noView = make<CreateViewStmt>();
  noView->ViewName = table("v");
  auto* badSeq = make<CreateSequenceStmt>();
  badSeq->Name = table("s");
  badSeq->SeqOptions = list<SequenceOption>({seq(SequenceOptionNone, 0)});
  auto* badLockTp = make<IndexLockAndAlgorithm>();
  badLockTp->LockTp = static_cast<LockType>(0);
  struct Case {
    Node* n;
    bool notSupported;
    std::string want;
  } cases[] = {
      {lockTable(static_cast<model::LockTableMode>(6), {"t"}), true, ""},
      {badLocks, true, ""},
      {badLockTp, true, ""},
      {badPos, false, "无效的 ColumnPositionType: 3"},
      {noView, true, "An error occurred while create CreateViewStmt.Select: "},
      {badSeq, false,
       "An error occurred while splicing CreateSequenceStmt SequenceOption: [0]: 无效的 "
       "SequenceOption: 0"},
  };
  for (const Case& c : cases) {
    std::string out;
    testing::ExpectRestoreFailure(c.n, c.notSupported, c.want, &out);
    if (c.notSupported && c.want.empty()) {
      EXPECT_EQ(out, "");
    }
  }
}

// Enter asking to skip still hands the statement itself to Leave.
TEST_F(ViewSequenceTest, UnlockWalk) {
  struct Skip final : Visitor {
    Node* left = nullptr;
    EnterResult Enter(Node* n) override { return {n, true}; }
    VisitResult Leave(Node* n) override {
      left = n;
      return {n, true};
    }
  } v;
  auto* s = make<UnlockTablesStmt>();
  VisitResult r = s->Accept(v);
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.node, s);
  EXPECT_EQ(v.left, s);
}

}  // namespace
}  // namespace quorin::oracle_parser::ast
