#include "common/ast/node.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "common/ast/type_names.h"
#include "common/errors/biz_errors.h"
#include "common/errors/errors.h"
#include "common/types/field_type.h"

namespace quorin::common::ast {
namespace {

enum TestKind : uint16_t { kLeaf = 1, kPair, kOther, kStrictList };

// An expression leaf named by its text.
class Leaf final : public NodeImpl<Leaf, ExprNode> {
 public:
  static constexpr NodeKind kKind = MakeKind(TreeId::Test, kLeaf);
  static constexpr auto ChildSlots() { return NoChildren(); }
  std::string_view Name;
  Status Restore(format::RestoreCtx& ctx) override {
    ctx.WritePlain(Name);
    return Status::OK();
  }
};

// A statement with every kind of slot.
class Pair final : public NodeImpl<Pair, StmtNode, kTraitResultSet> {
 public:
  static constexpr NodeKind kKind = MakeKind(TreeId::Test, kPair);
  std::string_view Name;
  ExprNode* A = nullptr;
  Leaf* B = nullptr;
  List<ExprNode*> Items;
  Node* Source = nullptr;  // a result set
  static constexpr auto ChildSlots() {
    return Tuple(Opt(&Pair::A), Req(&Pair::B), Each(&Pair::Items),
                 Opt<ResultSetNode>(&Pair::Source));
  }
  Status Restore(format::RestoreCtx&) override { return Status::OK(); }
};

// Any node, then a leaf.
class Holder final : public NodeImpl<Holder> {
 public:
  static constexpr NodeKind kKind = MakeKind(TreeId::Test, kOther);
  Node* Any = nullptr;
  Leaf* After = nullptr;
  static constexpr auto ChildSlots() { return Tuple(Opt(&Holder::Any), Opt(&Holder::After)); }
  Status Restore(format::RestoreCtx&) override { return Status::OK(); }
};

// A list each of whose items must be present and come back a leaf.
class LeafList final : public NodeImpl<LeafList> {
 public:
  static constexpr NodeKind kKind = MakeKind(TreeId::Test, kStrictList);
  List<ExprNode*> Items;
  static constexpr auto ChildSlots() {
    return Tuple(Strict(Each<KindFit<Leaf::kKind>>(&LeafList::Items)));
  }
  Status Restore(format::RestoreCtx&) override { return Status::OK(); }
};

// A node type without a walk of its own.
class Bare final : public Node {
 public:
  Status Restore(format::RestoreCtx&) override { return Status::OK(); }
};

std::string nameOf(Node* n) {
  if (auto* l = dyn_cast<Leaf>(n)) return std::string(l->Name);
  if (auto* p = dyn_cast<Pair>(n)) return std::string(p->Name);
  return "?";
}

// Records the walk and acts on nodes by name.
class Recorder : public Visitor {
 public:
  std::vector<std::string> events;
  std::string skip, fail;
  std::map<std::string, Node*> replaceOnLeave, substituteOnEnter;

  EnterResult Enter(Node* n) override {
    events.push_back("enter " + nameOf(n));
    if (auto it = substituteOnEnter.find(nameOf(n)); it != substituteOnEnter.end()) {
      return {it->second, false};
    }
    return {n, nameOf(n) == skip};
  }
  VisitResult Leave(Node* n) override {
    events.push_back("leave " + nameOf(n));
    if (nameOf(n) == fail) return {n, false};
    if (auto it = replaceOnLeave.find(nameOf(n)); it != replaceOnLeave.end()) {
      return {it->second, true};
    }
    return {n, true};
  }
};

class NodeTest : public ::testing::Test {
 protected:
  Leaf* leaf(std::string_view name) {
    Leaf* l = arena.New<Leaf>();
    l->Name = name;
    return l;
  }
  Pair* pair(std::string_view name) {
    Pair* p = arena.New<Pair>();
    p->Name = name;
    return p;
  }
  // p: A=a, B=b, Items=[i1, i2], Source=s (a pair with only B=sb).
  Pair* sample() {
    Pair* p = pair("p");
    p->A = leaf("a");
    p->B = leaf("b");
    p->Items.push_back(arena, leaf("i1"));
    p->Items.push_back(arena, leaf("i2"));
    Pair* s = pair("s");
    s->B = leaf("sb");
    p->Source = s;
    return p;
  }
  Arena arena;
};

TEST_F(NodeTest, ChildrenInSlotOrder) {
  Recorder r;
  Pair* p = sample();
  VisitResult res = p->Accept(r);
  EXPECT_TRUE(res.ok);
  EXPECT_EQ(res.node, p);
  std::vector<std::string> want = {"enter p",  "enter a",  "leave a",  "enter b",  "leave b",
                                   "enter i1", "leave i1", "enter i2", "leave i2", "enter s",
                                   "enter sb", "leave sb", "leave s",  "leave p"};
  EXPECT_EQ(r.events, want);
}

TEST_F(NodeTest, SkipChildrenStillLeaves) {
  Recorder r;
  r.skip = "p";
  Leaf* other = leaf("x");
  r.replaceOnLeave["p"] = other;  // with skip, any type may come back
  Pair* p = sample();
  VisitResult res = p->Accept(r);
  EXPECT_EQ(r.events, (std::vector<std::string>{"enter p", "leave p"}));
  EXPECT_TRUE(res.ok);
  EXPECT_EQ(res.node, other);
}

TEST_F(NodeTest, NotOkChildStopsWithoutParentLeave) {
  Recorder r;
  Leaf* newA = leaf("A2");
  r.replaceOnLeave["a"] = newA;
  r.fail = "i1";
  Pair* p = sample();
  Leaf* oldI2 = static_cast<Leaf*>(p->Items[1]);
  VisitResult res = p->Accept(r);
  EXPECT_FALSE(res.ok);
  EXPECT_EQ(res.node, p);
  EXPECT_EQ(r.events, (std::vector<std::string>{"enter p", "enter a", "leave a", "enter b",
                                                "leave b", "enter i1", "leave i1"}));
  EXPECT_EQ(p->A, newA);          // made before the failure: kept
  EXPECT_EQ(p->Items[1], oldI2);  // after it: not visited
}

TEST_F(NodeTest, NotOkPropagatesThroughEveryAncestor) {
  Recorder r;
  r.fail = "sb";
  VisitResult res = sample()->Accept(r);
  EXPECT_FALSE(res.ok);
  EXPECT_EQ(r.events.back(), "leave sb");  // neither s nor p left
}

TEST_F(NodeTest, EnterSubstituteOfSameType) {
  Recorder r;
  Pair* sub = pair("q");
  sub->B = leaf("qb");
  r.substituteOnEnter["p"] = sub;
  VisitResult res = sample()->Accept(r);
  EXPECT_TRUE(res.ok);
  EXPECT_EQ(res.node, sub);
  EXPECT_EQ(r.events, (std::vector<std::string>{"enter p", "enter qb", "leave qb", "leave q"}));
}

TEST_F(NodeTest, ProtocolBreachesThrow) {
  {
    Recorder r;
    r.substituteOnEnter["p"] = leaf("x");  // another type without skip
    EXPECT_THROW(sample()->Accept(r), std::logic_error);
  }
  {
    Recorder r;
    r.replaceOnLeave["b"] = pair("x");  // B holds a Leaf
    EXPECT_THROW(sample()->Accept(r), std::logic_error);
  }
  {
    Recorder r;
    r.replaceOnLeave["s"] = leaf("x");  // Source must stay a result set
    EXPECT_THROW(sample()->Accept(r), std::logic_error);
  }
  {
    Recorder r;
    r.replaceOnLeave["s"] = pair("t");  // another result set fits
    Pair* p = sample();
    EXPECT_TRUE(p->Accept(r).ok);
    EXPECT_EQ(nameOf(p->Source), "t");
  }
  {
    Recorder r;
    Pair* p = sample();
    p->B = nullptr;  // always present: printing reports it, a walk passes over it
    EXPECT_TRUE(p->Accept(r).ok);
  }
}

TEST_F(NodeTest, AbsentChildrenArePassedOver) {
  Recorder r;
  Pair* p = pair("p");
  p->B = leaf("b");
  p->Items.push_back(arena, nullptr);
  EXPECT_TRUE(p->Accept(r).ok);
  EXPECT_EQ(r.events, (std::vector<std::string>{"enter p", "enter b", "leave b", "leave p"}));
}

TEST_F(NodeTest, StrictSlotFailsWithNoNode) {
  struct Case {
    std::string name;
    std::function<void(LeafList*, Recorder&)> arrange;
    bool ok;
    std::vector<std::string> events;
  };
  Leaf* kept = leaf("k");
  Pair* notLeaf = pair("x");
  const std::vector<Case> cases = {
      {"every item a leaf",
       [&](LeafList*, Recorder& r) { r.replaceOnLeave["i1"] = kept; },
       true,
       {"enter ?", "enter i1", "leave i1", "enter i2", "leave i2", "leave ?"}},
      {"an absent item",
       [](LeafList* l, Recorder&) { l->Items[1] = nullptr; },
       false,
       {"enter ?", "enter i1", "leave i1"}},
      {"an item answering another type",
       [&](LeafList*, Recorder& r) { r.replaceOnLeave["i1"] = notLeaf; },
       false,
       {"enter ?", "enter i1", "leave i1"}},
      {"an item answering not ok",
       [](LeafList*, Recorder& r) { r.fail = "i1"; },
       false,
       {"enter ?", "enter i1", "leave i1"}},
      {"the list entered as another node",
       [&](LeafList*, Recorder& r) { r.substituteOnEnter["?"] = leaf("y"); },
       false,
       {"enter ?"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* l = arena.New<LeafList>();
    l->Items.push_back(arena, leaf("i1"));
    l->Items.push_back(arena, leaf("i2"));
    Recorder r;
    c.arrange(l, r);
    ExprNode* first = l->Items[0];
    VisitResult res = l->Accept(r);
    EXPECT_EQ(res.ok, c.ok);
    EXPECT_EQ(res.node, c.ok ? l : nullptr);
    EXPECT_EQ(r.events, c.events);
    // A fitting answer is stored, a misfit never.
    EXPECT_EQ(l->Items[0], c.ok ? kept : first);
  }
}

TEST_F(NodeTest, BaseAcceptStopsTheWalk) {
  Bare* bare = arena.New<Bare>();
  Recorder r;
  VisitResult res = bare->Accept(r);
  EXPECT_EQ(res.node, nullptr);
  EXPECT_FALSE(res.ok);
  EXPECT_TRUE(r.events.empty());
  // Reached as a child, it stops the parent's walk like a not-ok child.
  Holder* h = arena.New<Holder>();
  h->Any = bare;
  h->After = leaf("after");
  res = h->Accept(r);
  EXPECT_EQ(res.node, h);
  EXPECT_FALSE(res.ok);
  EXPECT_EQ(r.events, (std::vector<std::string>{"enter ?"}));
}

TEST_F(NodeTest, IsaAndDynCast) {
  Pair* p = sample();
  Node* n = p;
  EXPECT_TRUE(isa<Pair>(n));
  EXPECT_TRUE(isa<StmtNode>(n));
  EXPECT_TRUE(isa<ResultSetNode>(n));
  EXPECT_FALSE(isa<ExprNode>(n));
  EXPECT_FALSE(isa<DmlNode>(n));
  EXPECT_FALSE(isa<Leaf>(n));
  EXPECT_EQ(dyn_cast<Leaf>(n), nullptr);
  EXPECT_EQ(dyn_cast<StmtNode>(n), p);
  Node* a = p->A;
  EXPECT_TRUE(isa<ExprNode>(a));
  EXPECT_FALSE(isa<InternalFuncNode>(a));
  EXPECT_FALSE(isa<Leaf>(static_cast<Node*>(nullptr)));
  EXPECT_THROW(cast<Pair>(a), std::logic_error);
  EXPECT_EQ(TreeOf(Pair::kKind), TreeId::Test);
  EXPECT_TRUE(std::is_trivially_destructible_v<Pair>);
}

TEST_F(NodeTest, DeepCopyFollowsTheSlots) {
  Pair* p = sample();
  Pair* c = DeepCopyOf(arena, p);
  ASSERT_NE(c, p);
  EXPECT_EQ(c->Name, "p");
  EXPECT_NE(c->A, p->A);
  EXPECT_NE(c->Items[0], p->Items[0]);
  EXPECT_EQ(nameOf(c->Items[1]), "i2");
  EXPECT_NE(static_cast<Pair*>(c->Source)->B, static_cast<Pair*>(p->Source)->B);
  c->Items.push_back(arena, leaf("i3"));
  c->Items[0] = leaf("z");
  EXPECT_EQ(p->Items.size(), 2u);
  EXPECT_EQ(nameOf(p->Items[0]), "i1");
  // Walks of the copy and of the original agree.
  Recorder r1, r2;
  p->Items.push_back(arena, leaf("i3"));
  static_cast<Leaf*>(p->Items[0])->Name = "z";
  p->Accept(r1);
  c->Accept(r2);
  EXPECT_EQ(r1.events, r2.events);
}

TEST_F(NodeTest, ForEachChildStopsWhenAsked) {
  Pair* p = sample();
  std::vector<std::string> seen;
  bool done = p->ForEachChild([&](ChildRef ref) {
    seen.push_back(nameOf(ref.get()));
    return seen.size() < 3;
  });
  EXPECT_FALSE(done);
  EXPECT_EQ(seen, (std::vector<std::string>{"a", "b", "i1"}));
}

class CountingDecoder final : public TextDecoder {
 public:
  mutable std::atomic<int> calls{0};
  Arena* arena;
  Arena& RequestArena() const override { return *arena; }
  std::string_view DecodeReplace(std::string_view raw) const override {
    calls++;
    std::string s = "<" + std::string(raw) + ">";
    return arena->CopyText(s);
  }
};

TEST_F(NodeTest, TextIsDecodedOncePerSetText) {
  Leaf* l = leaf("x");
  EXPECT_EQ(l->Text(), "");
  l->SetText(arena, nullptr, "abc");
  EXPECT_EQ(l->Text(), "abc");
  EXPECT_EQ(l->OriginalText(), "abc");
  // A copy keeps the text it was made with when the node's text changes.
  Node* copy = l->ShallowCopy(arena);
  CountingDecoder dec;
  dec.arena = &arena;
  l->SetText(arena, &dec, "raw");
  EXPECT_EQ(copy->Text(), "abc");
  EXPECT_EQ(copy->OriginalText(), "abc");
  EXPECT_EQ(l->Text(), "<raw>");
  EXPECT_EQ(l->Text(), "<raw>");
  EXPECT_EQ(dec.calls.load(), 1);
  l->SetText(arena, &dec, "new");
  EXPECT_EQ(l->Text(), "<new>");
  EXPECT_EQ(dec.calls.load(), 2);
  EXPECT_EQ(l->OriginalText(), "new");
  l->SetText(arena, nullptr, "");
  EXPECT_EQ(l->Text(), "");
}

TEST_F(NodeTest, TextFromTwoThreadsDecodesOnce) {
  for (int round = 0; round < 50; round++) {
    Leaf* l = leaf("x");
    CountingDecoder dec;
    dec.arena = &arena;
    l->SetText(arena, &dec, "t");
    std::string_view a, b;
    std::thread t1([&] { a = l->Text(); });
    std::thread t2([&] { b = l->Text(); });
    t1.join();
    t2.join();
    EXPECT_EQ(a, "<t>");
    EXPECT_EQ(b, "<t>");
    EXPECT_EQ(dec.calls.load(), 1);
  }
}

TEST_F(NodeTest, BaseState) {
  Leaf* l = leaf("x");
  l->SetOriginTextPosition(17);
  l->SetDbTxHandler(99);  // the statement holds the handle, not each node
  l->SetFlag(FlagHasFunc | FlagHasSubquery);
  EXPECT_EQ(l->OriginTextPosition(), 17);
  EXPECT_EQ(l->GetDbTxHandler(), 0u);
  Pair* p = pair("p");
  p->SetDbTxHandler(99);
  EXPECT_EQ(p->GetDbTxHandler(), 99u);
  EXPECT_EQ(l->GetFlag(), 0x24u);
  EXPECT_EQ(l->GetType().GetType(), 0);  // an unspecified type until one is set
  Leaf* c = static_cast<Leaf*>(l->ShallowCopy(arena));
  EXPECT_EQ(c->OriginTextPosition(), 17);
  EXPECT_EQ(c->Kind(), Leaf::kKind);
}

TEST_F(NodeTest, TypeRecordsAreNeverShared) {
  Leaf* a = leaf("a");
  Leaf* b = leaf("b");
  a->MutableType(arena).SetFlen(10);
  b->SetType(arena, a->GetType());
  a->MutableType(arena).SetFlen(20);
  EXPECT_EQ(b->GetType().GetFlen(), 10);  // SetType copied
  Leaf* c = static_cast<Leaf*>(b->ShallowCopy(arena));
  c->MutableType(arena).SetFlen(30);
  EXPECT_EQ(b->GetType().GetFlen(), 10);  // the copy has its own record
  EXPECT_EQ(c->GetType().GetFlen(), 30);
}

// Nodes given equal records read one record; a change through one node
// and a copy in another arena leave the others as they were.
TEST_F(NodeTest, EqualTypeRecordsAreSharedReadOnly) {
  types::FieldType ten;
  ten.SetFlen(10);
  Leaf* a = leaf("a");
  Leaf* b = leaf("b");
  a->SetType(arena, ten);
  b->SetType(arena, ten);
  EXPECT_EQ(&a->GetType(), &b->GetType());
  a->MutableType(arena).SetFlen(20);
  EXPECT_EQ(a->GetType().GetFlen(), 20);
  EXPECT_EQ(b->GetType().GetFlen(), 10);
  Leaf* c = leaf("c");
  c->SetType(arena, ten);
  c->SetType(arena, a->GetType());  // the shared record is not written
  EXPECT_EQ(b->GetType().GetFlen(), 10);
  EXPECT_EQ(c->GetType().GetFlen(), 20);
  Arena other;
  Leaf* d = static_cast<Leaf*>(b->ShallowCopy(other));
  EXPECT_NE(&d->GetType(), &b->GetType());  // no record of the first arena
  EXPECT_EQ(d->GetType().GetFlen(), 10);
}

// A record is shared only with records of the same texts: one whose
// charset is another text's never takes the other's record, whose text may
// change or end first.
TEST_F(NodeTest, TypeRecordsShareNoOtherText) {
  std::string first = "utf8";
  std::string second = "utf8";
  types::FieldType t;
  t.SetCharset(first);
  Leaf* a = leaf("a");
  a->SetType(arena, t);
  t.SetCharset(second);
  Leaf* b = leaf("b");
  b->SetType(arena, t);
  EXPECT_NE(&a->GetType(), &b->GetType());
  first = "gbk!";
  EXPECT_EQ(b->GetType().GetCharset(), "utf8");
  EXPECT_EQ(b->GetType().GetCharset().data(), second.data());

  // The replacing type name too.
  std::string third = "TEXT";
  std::string fourth = "TEXT";
  types::FieldType r;
  r.ReplaceDatatype = third;
  Leaf* c = leaf("c");
  c->SetType(arena, r);
  r.ReplaceDatatype = fourth;
  Leaf* d = leaf("d");
  d->SetType(arena, r);
  EXPECT_NE(&c->GetType(), &d->GetType());
  EXPECT_EQ(d->GetType().ReplaceDatatype.data(), fourth.data());
}

TEST_F(NodeTest, DummyExprNode) {
  DummyExprNode* d = arena.New<DummyExprNode>();
  d->ExprPlain = "NOW() + 1";
  std::string out;
  format::RestoreCtx ctx = format::NewRestoreCtx(format::DefaultRestoreFlags, &out);
  EXPECT_TRUE(d->Restore(ctx).ok());
  EXPECT_EQ(out, "NOW() + 1");
  try {
    d->Format(out);
    ADD_FAILURE() << "Format did not throw";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "Not implemented");
  }
  Recorder r;
  EXPECT_TRUE(d->Accept(r).ok);
  EXPECT_EQ(r.events.size(), 2u);
}

TEST_F(NodeTest, Annotations) {
  Status inner(errors::New("boom"));
  EXPECT_EQ(AnnotateRestore(inner, "AsOfClause.Expr").Text(),
            "An error occurred while restore AsOfClause.Expr: boom");
  EXPECT_EQ(AnnotateRestoreAt(inner, "PivotClause.PivotAggList", 2).Text(),
            "An error occurred while restore PivotClause.PivotAggList[2]: boom");
  EXPECT_EQ(AnnotateSplicing(inner, "IndexHints").Text(),
            "An error occurred while splicing IndexHints: boom");
  EXPECT_TRUE(AnnotateRestore(Status::OK(), "x").ok());
}

TEST_F(NodeTest, ListGrowsInTheArena) {
  List<int*> l;
  int x = 0;
  EXPECT_TRUE(l.empty());  // made without an arena: empty, nothing can fail
  l.push_back(arena, &x);
  for (int i = 0; i < 100; i++) l.push_back(arena, &x);
  EXPECT_EQ(l.size(), 101u);
  l.insert(arena, 0, nullptr);
  EXPECT_EQ(l[0], nullptr);
  l.erase(0);
  EXPECT_EQ(l[0], &x);
  EXPECT_THROW(l.erase(500), std::out_of_range);
  List<int*> copy = l.Clone(arena);
  copy[0] = nullptr;
  EXPECT_EQ(l[0], &x);
  List<int*> shared = l;  // a handle: shares the elements
  shared[0] = nullptr;
  EXPECT_EQ(l[0], nullptr);
}

}  // namespace
#define QUORIN_TEST_TYPES(X) X(Alpha) X(Beta)

// Entries keep their order and values when the stack moves past its inline
// entries to the heap, and again each time the heap array grows.
TEST(ChainStackTest, KeepsEntriesAcrossItsGrowth) {
  ChainStack<int, 4> s;
  EXPECT_TRUE(s.empty());
  for (int i = 0; i < 20; i++) {
    s.push_back(i);
    ASSERT_EQ(s.size(), static_cast<std::size_t>(i + 1));
    EXPECT_EQ(s.front(), 0);
    EXPECT_EQ(s.back(), i);
    for (int j = 0; j <= i; j++) ASSERT_EQ(s[j], j) << i;
  }
  for (int i = 19; i >= 0; i--) {
    ASSERT_EQ(s.back(), i);
    s.pop_back();
  }
  EXPECT_TRUE(s.empty());
  s.push_back(7);
  EXPECT_EQ(s.front(), 7);
}

TEST(TypeNameInTest, NamesByKindOfOneTree) {
  constexpr std::string_view names[] = QUORIN_TYPE_NAMES(QUORIN_TEST_TYPES);
  const struct {
    NodeKind kind;
    std::string_view want;
  } cases[] = {
      {MakeKind(TreeId::Test, 1), "Alpha"}, {MakeKind(TreeId::Test, 2), "Beta"},
      {MakeKind(TreeId::Test, 0), ""},      {MakeKind(TreeId::Test, 3), ""},
      {MakeKind(TreeId::Oracle, 1), ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TypeNameIn(TreeId::Test, names, c.kind), c.want) << c.kind;
  }
}

#undef QUORIN_TEST_TYPES

TEST(CheckBareWordTest, OneTokenWordsPassOthersAreNotSupported) {
  const struct {
    std::string_view word;
    bool ok;
  } cases[] = {
      {"", true},          {"utf8mb4_bin", true},
      {"a.b$c#d@e", true}, {"名称", true},
      {"a b", false},      {"a'b", false},
      {"a\"b", false},     {"a`b", false},
      {"a;b", false},      {"f(", false},
      {"a--b", false},     {"a/*b", false},
      {"a\nb", false},     {std::string_view("a\0b", 3), false},
  };
  for (const auto& c : cases) {
    Status st = CheckBareWord(c.word, "Node.Field");
    EXPECT_EQ(st.ok(), c.ok) << c.word;
    if (!c.ok) {
      const auto* biz = As<errors::QuorinError>(st.error());
      ASSERT_NE(biz, nullptr) << c.word;
      EXPECT_EQ(biz->Code, "BVQ00004");
      EXPECT_NE(st.error().Text().find("不能原样输出的名称: Node.Field"), std::string::npos)
          << st.error().Text();
    }
  }
}

}  // namespace quorin::common::ast
