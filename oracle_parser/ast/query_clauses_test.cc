#include "oracle_parser/ast/query_clauses.h"

#include <gtest/gtest.h>

#include "oracle_parser/ast/test_util.h"

namespace quorin::oracle_parser::ast {
namespace {

class ClausesTest : public testing::AstTest {
 protected:
  Limit* limit(ExprNode* offset, ExprNode* count, bool limitForm = false) {
    auto* l = make<Limit>();
    l->Offset = offset;
    l->Count = count;
    l->RestoreLimit = limitForm;
    return l;
  }
  ByItem* by(std::string_view e) {
    auto* b = make<ByItem>();
    b->Expr = text(e);
    return b;
  }
  OrderByClause* orderBy(std::string_view e) {
    auto* o = make<OrderByClause>();
    o->Items = list<ByItem>({by(e)});
    return o;
  }
  PartitionByClause* partitionBy(std::initializer_list<ByItem*> items) {
    auto* p = make<PartitionByClause>();
    p->Items = list<ByItem>(items);
    return p;
  }
  FrameBound* bound(BoundType tp, bool unbounded, ExprNode* e = nullptr,
                    TimeUnitType unit = TimeUnitInvalid) {
    auto* b = make<FrameBound>();
    b->Type = tp;
    b->UnBounded = unbounded;
    b->Expr = e;
    b->Unit = unit;
    return b;
  }
  std::string lock(SelectLockType tp, uint64_t wait = 0,
                   std::initializer_list<TableName*> tables = {}, uint64_t flags = 2049) {
    SelectLockInfo info;
    info.LockType = tp;
    info.WaitSec = wait;
    info.Tables = List<TableName*>(arena, tables);
    std::string out;
    RestoreCtx ctx = common::format::NewRestoreCtx(flags, &out);
    Status st = RestoreSelectLockInfo(ctx, info);
    EXPECT_TRUE(st.ok()) << st.Text();
    return out;
  }
};

TEST_F(ClausesTest, LimitForms) {
  struct Case {
    Limit* l;
    uint64_t flags;
    std::string want;
  } cases[] = {
      {limit(text("5"), text("10")), 2049, "OFFSET 5 ROWS FETCH NEXT 10 ROWS ONLY "},
      {limit(text("5"), text("10")), 2049 | 0x10, "offset 5 ROWS fetch next 10 rows only "},
      {limit(nullptr, text("10")), 2049, "FETCH NEXT 10 ROWS ONLY "},
      {limit(text("5"), nullptr), 2049, "OFFSET 5 ROWS "},
      {limit(nullptr, nullptr), 2049, ""},
      {limit(text("5"), text("10"), true), 2049, "LIMIT 5,10"},
      {limit(nullptr, text("10"), true), 2049, "LIMIT 10"},
  };
  for (const Case& c : cases) EXPECT_EQ(print(c.l, c.flags), c.want);
  // LIMIT has no text for an offset alone.
  std::string out;
  EXPECT_FALSE(printError(limit(text("5"), nullptr, true), 2049, &out).empty());
  EXPECT_EQ(out, "");
  EXPECT_EQ(printError(limit(text("5"), failing("x"))),
            "An error occurred while restore Limit.Count: x");
}

TEST_F(ClausesTest, Windows) {
  auto* named = make<WindowSpec>();
  named->Name = ci("w");
  named->PartitionBy = partitionBy({by("a"), by("b")});
  named->OrderBy = orderBy("c");
  auto* alias = make<WindowSpec>();
  alias->Name = ci("w");
  alias->OnlyAlias = true;
  auto* emptyNamed = make<WindowSpec>();
  emptyNamed->Name = ci("w");
  auto* ref = make<WindowSpec>();
  ref->Ref = ci("w2");
  ref->OrderBy = orderBy("b");
  auto* frame = make<FrameClause>();
  frame->Type = Rows;
  frame->Extent = {bound(Preceding, true), bound(CurrentRow, false)};
  auto* withFrame = make<WindowSpec>();
  withFrame->OrderBy = orderBy("b");
  withFrame->Frame = frame;
  auto* range = make<FrameClause>();
  range->Type = Ranges;
  range->Extent = {bound(Preceding, false, text("1"), TimeUnitDay),
                   bound(Following, false, text("3"))};
  struct Case {
    Node* n;
    uint64_t flags;
    std::string want;
  } cases[] = {
      {named, 2049, "w AS (PARTITION BY a, b ORDER BY c)"},
      {alias, 2049, "w"},
      {emptyNamed, 2049, "w AS ()"},
      {make<WindowSpec>(), 2049, "()"},
      {ref, 2049, "(w2 ORDER BY b)"},
      {withFrame, 2049, "(ORDER BY b ROWS BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW)"},
      {range, 2049, "RANGE BETWEEN INTERVAL 1 DAY PRECEDING AND 3 FOLLOWING"},
  };
  for (const Case& c : cases) EXPECT_EQ(print(c.n, c.flags), c.want);

  EXPECT_TRUE(make<WindowSpec>()->IsEmpty());
  EXPECT_FALSE(ref->IsEmpty());
  auto* placed = make<WindowSpec>();
  placed->SetOriginTextPosition(3);
  EXPECT_FALSE(placed->IsEmpty());

  auto* groups = make<FrameClause>();
  groups->Type = Groups;
  groups->Extent = {bound(Preceding, true), bound(CurrentRow, false)};
  std::string out;
  EXPECT_EQ(printError(groups, 2049, &out), "Unsupported window function frame type");
  EXPECT_EQ(out, "");
  auto* spec = make<WindowSpec>();
  spec->Frame = groups;
  EXPECT_EQ(printError(spec),
            "An error occurred while restore WindowSpec.Frame: Unsupported window function frame "
            "type");
  // An unknown bound type or a missing bound is no SQL.
  frame->Extent.End = bound(static_cast<BoundType>(7), false);
  EXPECT_TRUE(testing::IsNotSupported([&] {
    std::string o;
    RestoreCtx ctx = common::format::NewRestoreCtx(2049, &o);
    return frame->Restore(ctx);
  }()));
  frame->Extent.End = nullptr;
  EXPECT_FALSE(printError(frame).empty());
}

TEST_F(ClausesTest, HierarchicalClause) {
  auto* h = make<HierarchicalQueryClause>();
  h->ConnectExpr = text("PRIOR id=pid");
  EXPECT_EQ(print(h), " CONNECT BY PRIOR id=pid");
  h->StartExpr = text("pid IS NULL");
  h->IsCycle = true;
  EXPECT_EQ(print(h), " START WITH pid IS NULL CONNECT BY NOCYCLE PRIOR id=pid");
  // The conditions are not walked; Leave gets the node itself.
  testing::CopyVisitor v(arena);
  VisitResult r = h->Accept(v);
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(v.left, std::vector<NodeKind>{HierarchicalQueryClause::kKind});
}

TEST_F(ClausesTest, LockClause) {
  EXPECT_EQ(lock(SelectLockNone), "");
  EXPECT_EQ(lock(SelectLockForUpdate), "for update");
  EXPECT_EQ(lock(SelectLockForUpdateNoWait, 0, {table("t")}), "for update OF t nowait");
  EXPECT_EQ(lock(SelectLockForUpdateWaitN, 10), "for update wait 10");
  EXPECT_EQ(lock(SelectLockForShareSkipLocked, 0, {table("a"), table("b")}),
            "for share OF a, b skip locked");
  EXPECT_EQ(lock(SelectLockForShareNoWait, 0, {}, 2049 | 0x8), "FOR SHARE NOWAIT");
  EXPECT_EQ(String(static_cast<SelectLockType>(9)), "unsupported select lock type");
  EXPECT_EQ(String(SelectLockForUpdateSkipLocked), "for update skip locked");

  SelectLockInfo bad;
  bad.LockType = static_cast<SelectLockType>(9);
  std::string out;
  RestoreCtx ctx = common::format::NewRestoreCtx(2049, &out);
  EXPECT_TRUE(testing::IsNotSupported(RestoreSelectLockInfo(ctx, bad)));
  EXPECT_EQ(out, "");
}

TEST_F(ClausesTest, WaitOptionAndOutfile) {
  auto* w = make<WaitOrNowaitClause>();
  EXPECT_EQ(print(w), "");
  w->WaitOrNotType = common::model::WaitOrNowaitNowait;
  EXPECT_EQ(print(w), " NOWAIT");
  w->WaitOrNotType = common::model::WaitOrNowaitWait;
  w->WaitSec = 5;
  EXPECT_EQ(print(w), " WAIT 5");
  w->WaitOrNotType = static_cast<common::model::WaitOrNowaitType>(3);
  EXPECT_EQ(printError(w), "WaitOrNowaitClause has an error while matching");

  auto* into = make<SelectIntoOption>();
  into->Tp = SelectIntoOutfile;
  into->FileName = "/tmp/o.txt";
  into->FieldsInfo = arena.New<FieldsClause>();
  into->LinesInfo = arena.New<LinesClause>();
  EXPECT_EQ(print(into), "INTO OUTFILE '/tmp/o.txt'");
  into->FieldsInfo->Enclosed = '"';
  EXPECT_EQ(print(into), "INTO OUTFILE '/tmp/o.txt' FIELDS ENCLOSED BY '\"'");
  into->FieldsInfo->Escaped = 0;
  into->FieldsInfo->OptEnclosed = true;
  into->FieldsInfo->Terminated = ",";
  into->LinesInfo->Starting = "x";
  into->LinesInfo->Terminated = "\r\n";
  EXPECT_EQ(print(into),
            "INTO OUTFILE '/tmp/o.txt' FIELDS TERMINATED BY ',' OPTIONALLY ENCLOSED BY '\"' "
            "ESCAPED BY '' LINES STARTING BY 'x' TERMINATED BY '\r\n'");
  into->Tp = SelectIntoDumpfile;
  EXPECT_EQ(printError(into), "Unsupported SelectionInto type");
}

TEST_F(ClausesTest, LimitWalkUsesOwnChildren) {
  auto* l = limit(text("5"), text("10"));
  auto* other = limit(text("1"), text("2"));
  struct V : Visitor {
    Node* swapTo;
    Node* replacement;
    EnterResult Enter(Node* n) override { return {n->Kind() == Limit::kKind ? swapTo : n, false}; }
    VisitResult Leave(Node* n) override {
      if (n->Kind() == testing::TextExpr::kKind) return {replacement, true};
      return {n, true};
    }
  } v;
  v.swapTo = other;
  v.replacement = text("7");
  VisitResult r = l->Accept(v);
  EXPECT_EQ(r.node, other);
  EXPECT_EQ(print(l), "OFFSET 7 ROWS FETCH NEXT 7 ROWS ONLY ");
  EXPECT_EQ(print(other), "OFFSET 1 ROWS FETCH NEXT 2 ROWS ONLY ");
}

TEST_F(ClausesTest, FrameWalkAndCopy) {
  auto* frame = make<FrameClause>();
  frame->Extent = {bound(Preceding, false, text("1")), bound(CurrentRow, false)};
  testing::CopyVisitor v(arena);
  FrameBound* oldStart = frame->Extent.Start;
  VisitResult r = frame->Accept(v);
  ASSERT_TRUE(r.ok);
  auto* copy = static_cast<FrameClause*>(r.node);
  EXPECT_NE(copy->Extent.Start, oldStart);
  EXPECT_EQ(print(copy), "ROWS BETWEEN 1 PRECEDING AND CURRENT ROW");
  auto* deep = common::ast::DeepCopyOf(arena, frame);
  EXPECT_NE(deep->Extent.End, frame->Extent.End);
  EXPECT_EQ(print(deep), print(frame));
}

}  // namespace
}  // namespace quorin::oracle_parser::ast
