#include "oracle_parser/ast/dml_merge.h"

#include <gtest/gtest.h>

#include "oracle_parser/ast/dml_test_util.h"

namespace quorin::oracle_parser::ast {
namespace {

class MergeTest : public testing::DmlTest {
 protected:
  MergeUpdateClause* matched(std::initializer_list<Assignment*> items) {
    auto* u = make<MergeUpdateClause>();
    u->SetList = list<Assignment>(items);
    return u;
  }
  MergeInsertClause* notMatched(std::initializer_list<std::string_view> cols,
                                std::initializer_list<std::string_view> values) {
    auto* i = make<MergeInsertClause>();
    i->InsertColumnNames = cnames(cols);
    i->InsertValues = make<RowExpr>();
    i->InsertValues->Values = row(values);
    return i;
  }
  MergeStmt* merge(TableSource* using_, MergeUpdateClause* u, MergeInsertClause* i) {
    auto* m = make<MergeStmt>();
    m->InsertTarget = src(table("t"));
    m->UsingSource = using_;
    m->BracketsOn = text("t.a=s.a");
    m->MergeUpdateInsert = make<MergeClause>();
    m->MergeUpdateInsert->Update = u;
    m->MergeUpdateInsert->Insert = i;
    return m;
  }
};

TEST_F(MergeTest, Printing) {
  MergeStmt* values = merge(nullptr, matched({assign("b", text("s.b"))}), nullptr);
  values->UsingValuesLists = List<List<ExprNode*>>(arena, {row({"1", "2"}), row({"3", "4"})});
  values->UsingAsName = id("s");
  values->Columns = cnames({"a", "b"});
  MergeStmt* noAlias = merge(nullptr, nullptr, notMatched({}, {"1"}));
  noAlias->UsingValuesLists = List<List<ExprNode*>>(arena, {row({"1"})});
  // With a source, the VALUES rows and alias are not printed.
  MergeStmt* sourced = merge(src(table("s")), matched({assign("b", text("1"))}), nullptr);
  sourced->UsingValuesLists = List<List<ExprNode*>>(arena, {row({"9"})});
  sourced->UsingAsName = id("ignored");
  MergeUpdateClause* upd = matched({assign("b", text("s.b")), assign("c", text("s.c"))});
  upd->Where = text("s.x>0");
  upd->DeleteWhere = text("s.y=0");
  MergeInsertClause* ins = notMatched({"a", "b"}, {"s.a", "s.b"});
  ins->Where = text("s.z=1");
  MergeStmt* full = merge(src(table("s")), upd, ins);
  full->TableHints = list<TableOptimizerHint>({hint("LEADING", {"s"})});
  struct Case {
    Node* n;
    std::string want;
  } cases[] = {
      {values,
       "MERGE INTO t USING ( VALUES (1,2),(3,4)) AS s (a,b) ON (t.a=s.a) WHEN MATCHED THEN UPDATE "
       "SET b=s.b"},
      {noAlias,
       "MERGE INTO t USING ( VALUES (1)) ON (t.a=s.a) WHEN NOT MATCHED THEN INSERT VALUES (1)"},
      {sourced, "MERGE INTO t USING s ON (t.a=s.a) WHEN MATCHED THEN UPDATE SET b=1"},
      {full,
       "MERGE /*+ LEADING(s)*/ INTO t USING s ON (t.a=s.a) WHEN MATCHED THEN UPDATE SET "
       "b=s.b,c=s.c WHERE s.x>0 DELETE WHERE s.y=0 WHEN NOT MATCHED THEN INSERT (a,b) VALUES "
       "(s.a,s.b) WHERE s.z=1"},
  };
  for (const Case& c : cases) EXPECT_EQ(print(c.n), c.want);
}

TEST_F(MergeTest, Failures) {
  MergeStmt* noSource = merge(nullptr, matched({assign("b", text("1"))}), nullptr);
  MergeStmt* noTarget = merge(src(table("s")), matched({assign("b", text("1"))}), nullptr);
  noTarget->InsertTarget = nullptr;
  MergeStmt* noOn = merge(src(table("s")), matched({assign("b", text("1"))}), nullptr);
  noOn->BracketsOn = nullptr;
  MergeStmt* noClause = merge(src(table("s")), nullptr, nullptr);
  MergeStmt* noBranches = merge(src(table("s")), nullptr, nullptr);
  noBranches->MergeUpdateInsert = nullptr;
  MergeStmt* badRow = merge(nullptr, matched({assign("b", text("1"))}), nullptr);
  badRow->UsingValuesLists = List<List<ExprNode*>>(arena, {row({"1"}), row({"2", "3"})});
  badRow->UsingValuesLists[1][1] = failing("boom");
  MergeStmt* badItem = merge(src(table("s")), matched({assign("b", nullptr)}), nullptr);
  MergeInsertClause* noRow = notMatched({"a"}, {});
  noRow->InsertValues = nullptr;
  MergeStmt* badInsert = merge(src(table("s")), nullptr, noRow);
  MergeStmt* badCol = merge(src(table("s")), nullptr, notMatched({"a"}, {"1"}));
  badCol->Columns = list<ColumnName>({nullptr});
  struct Case {
    Node* n;
    std::string want;
    std::string written;
  } cases[] = {
      {noSource, "[BVQ00004]...", ""},
      {noTarget, "An error occurred while restore MergeStmt.InsertTarget: [BVQ00004]...",
       "MERGE INTO "},
      {noOn, "An error occurred while restore MergeStmt.BracketsOn: [BVQ00004]...",
       "MERGE INTO t USING s ON ("},
      {noClause, "An error occurred while restore MergeStmt.MergeUpdateInsert: [BVQ00004]...",
       "MERGE INTO t USING s ON (t.a=s.a)"},
      {noBranches, "An error occurred while restore MergeStmt.MergeUpdateInsert: [BVQ00004]...",
       "MERGE INTO t USING s ON (t.a=s.a)"},
      {badRow, "An error occurred while restore MergeStmt.UsingValuesLists[1][1]: boom",
       "MERGE INTO t USING ( VALUES (1),(2,"},
      {badItem,
       "An error occurred while restore MergeStmt.MergeUpdateInsert: An error occurred while "
       "restore MergeClause.Update: An error occurred while restore MergeUpdateClause.SetList[0]: "
       "An error occurred while restore Assignment.Expr: [BVQ00004]...",
       "MERGE INTO t USING s ON (t.a=s.a) WHEN MATCHED THEN UPDATE SET b="},
      {badInsert,
       "An error occurred while restore MergeStmt.MergeUpdateInsert: An error occurred while "
       "restore MergeClause.Insert: An error occurred while restore "
       "MergeInsertClause.InsertValues: [BVQ00004]...",
       "MERGE INTO t USING s ON (t.a=s.a) WHEN NOT MATCHED THEN INSERT (a) VALUES "},
      {badCol, "An error occurred while restore MergeStmt.Columns[0]: [BVQ00004]...",
       "MERGE INTO t USING s ("},
  };
  for (const Case& c : cases) {
    std::string out;
    ExpectError(printError(c.n, 2049, &out), c.want);
    EXPECT_EQ(out, c.written) << c.want;
  }
}

// MergeClause walks the node it was given, whatever Enter answers.
TEST_F(MergeTest, ClauseWalksItself) {
  struct Fresh final : common::ast::Visitor {
    Arena* arena;
    Node* left = nullptr;
    EnterResult Enter(Node* n) override {
      if (isa<MergeClause>(n)) return {arena->New<MergeClause>(), false};
      return {n, false};
    }
    VisitResult Leave(Node* n) override {
      if (isa<MergeClause>(n)) left = n;
      return {n, true};
    }
  } v;
  v.arena = &arena;
  MergeStmt* m = merge(src(table("s")), matched({assign("b", text("1"))}), nullptr);
  MergeClause* clause = m->MergeUpdateInsert;
  ASSERT_TRUE(m->Accept(v).ok);
  EXPECT_EQ(v.left, clause);
  EXPECT_EQ(m->MergeUpdateInsert, clause);
}

}  // namespace
}  // namespace quorin::oracle_parser::ast
