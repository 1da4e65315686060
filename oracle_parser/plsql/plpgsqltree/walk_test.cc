#include <gtest/gtest.h>
#include <pthread.h>

#include <functional>
#include <vector>

#include "common/stack_depth.h"
#include "oracle_parser/plsql/plpgsqltree/test_util.h"

namespace quorin::oracle_parser::plsql::plpgsqltree {
namespace {

using testing::TreeTest;

// Answers what fn answers, recording every visited statement.
class FnVisitor : public StatementVisitor {
 public:
  explicit FnVisitor(std::function<VisitResult(Statement*)> fn) : fn_(std::move(fn)) {}
  VisitResult Visit(Statement* s) override {
    seen.push_back(s);
    return fn_(s);
  }
  std::vector<Statement*> seen;

 private:
  std::function<VisitResult(Statement*)> fn_;
};

VisitResult same(Statement* s) { return {s, true}; }

class WalkTest : public TreeTest {
 protected:
  // IF a = 1 THEN NULL; ELSIF a = 2 THEN <target>; NULL; ELSE NULL; END IF;
  If* ifWithElsif(Statement* target) {
    auto* e = New<ElseIf>();
    e->Condition = E("a = 2");
    e->Stmts = L<Statement*>({target, N()});
    auto* i = New<If>();
    i->Condition = E("a = 1");
    i->ThenBody = L<Statement*>({N()});
    i->ElseIfList = L<ElseIf*>({e});
    i->ElseBody = L<Statement*>({N()});
    return i;
  }
};

TEST_F(WalkTest, IdentityWalkReturnsTheSameTree) {
  Null* target = N();
  If* i = ifWithElsif(target);
  auto* h = New<Exception>();
  h->Conditions = L<Condition>({{"", "OTHERS"}});
  h->Action = L<Statement*>({N()});
  Block* top = B({i, B({N()})});
  top->Exceptions = L<Exception*>({h});
  const auto* bodyData = top->Body.data();
  const auto* elsifData = i->ElseIfList.data();

  FnVisitor v(same);
  Result<Statement*> r = top->WalkStmt(arena, v);
  ASSERT_TRUE(r) << r.error().Text();
  EXPECT_EQ(*r, top);
  EXPECT_EQ(top->Body.data(), bodyData);
  EXPECT_EQ(i->ElseIfList.data(), elsifData);
  EXPECT_EQ(top->Exceptions[0], h);
  // Block, If, its four nested statements and ElseIf, inner block and NULL, handler and NULL.
  EXPECT_EQ(v.seen.size(), 11u);
  EXPECT_EQ(v.seen[0], top);
  EXPECT_EQ(v.seen[1], i);
}

TEST_F(WalkTest, ReplacingInAnElsifCopiesOnWrite) {
  Null* target = N();
  If* i = ifWithElsif(target);
  ElseIf* e = i->ElseIfList[0];
  Block* top = B({i});
  Return* repl = New<Return>();
  FnVisitor v([&](Statement* s) -> VisitResult {
    return {s == target ? static_cast<Statement*>(repl) : s, true};
  });
  Result<Statement*> r = top->WalkStmt(arena, v);
  ASSERT_TRUE(r) << r.error().Text();
  auto* newTop = dyn_cast<Block>(*r);
  ASSERT_NE(newTop, nullptr);
  EXPECT_NE(newTop, top);
  auto* newIf = dyn_cast<If>(newTop->Body[0]);
  ASSERT_NE(newIf, nullptr);
  EXPECT_NE(newIf, i);
  EXPECT_NE(newIf->ElseIfList.data(), i->ElseIfList.data());
  ElseIf* newE = newIf->ElseIfList[0];
  EXPECT_NE(newE, e);
  EXPECT_EQ(newE->Stmts[0], repl);
  EXPECT_EQ(newE->Stmts[1], e->Stmts[1]);
  // The walked tree is unchanged.
  EXPECT_EQ(top->Body[0], i);
  EXPECT_EQ(i->ElseIfList[0], e);
  EXPECT_EQ(e->Stmts[0], target);
  // Unchanged branches are shared.
  EXPECT_EQ(newIf->ThenBody[0], i->ThenBody[0]);
  EXPECT_EQ(newIf->Condition, i->Condition);
}

TEST_F(WalkTest, DescendFalseSkipsChildren) {
  Null* inner = N();
  Block* top = B({inner, B({N()})});
  FnVisitor v([&](Statement* s) -> VisitResult { return {s, s != top}; });
  Result<Statement*> r = top->WalkStmt(arena, v);
  ASSERT_TRUE(r);
  EXPECT_EQ(*r, top);
  ASSERT_EQ(v.seen.size(), 1u);
  EXPECT_EQ(v.seen[0], top);
}

TEST_F(WalkTest, CaseElseIsWalkedOnlyWithHaveElse) {
  for (bool haveElse : {false, true}) {
    Null* elseStmt = N();
    auto* w = New<CaseWhen>();
    w->Expr = "1";
    w->Stmts = L<Statement*>({N()});
    auto* c = New<Case>();
    c->CaseWhenList = L<CaseWhen*>({w});
    c->HaveElse = haveElse;
    c->ElseStmts = L<Statement*>({elseStmt});
    FnVisitor v(same);
    ASSERT_TRUE(c->WalkStmt(arena, v));
    bool visited = std::find(v.seen.begin(), v.seen.end(), elseStmt) != v.seen.end();
    EXPECT_EQ(visited, haveElse);
  }
}

TEST_F(WalkTest, RoutineBodyIsStoredInPlace) {
  Block* body = B({N()});
  auto* f = New<CreateFunctionStmt>();
  f->FuncName = {"p"};
  f->IsProcedure = true;
  f->BlockStmt = body;
  Block* repl = B({});
  FnVisitor v([&](Statement* s) -> VisitResult {
    return {s == body ? static_cast<Statement*>(repl) : s, true};
  });
  Result<Statement*> r = f->WalkStmt(arena, v);
  ASSERT_TRUE(r);
  EXPECT_EQ(*r, f);
  EXPECT_EQ(f->BlockStmt, repl);
}

TEST_F(WalkTest, ReplacementsOfTheWrongTypeAreErrors) {
  struct Row {
    const char* name;
    std::function<Statement*(TreeTest&, Statement*&)> build;  // answers the top, sets victim
    bool replaceTop;  // the visitor answers the top with a NULL and descends
  };
  std::vector<Row> cases = {
      {"elsif replaced by another kind",
       [](TreeTest& t, Statement*& victim) {
         auto* e = t.New<ElseIf>();
         e->Condition = t.E("1 = 1");
         auto* i = t.New<If>();
         i->Condition = t.E("1 = 1");
         i->ElseIfList = t.L<ElseIf*>({e});
         victim = e;
         return i;
       },
       false},
      {"handler replaced by another kind",
       [](TreeTest& t, Statement*& victim) {
         auto* h = t.New<Exception>();
         Block* b = t.B({});
         b->Exceptions = t.L<Exception*>({h});
         victim = h;
         return b;
       },
       false},
      {"routine body replaced by a statement",
       [](TreeTest& t, Statement*& victim) {
         auto* f = t.New<CreateFunctionStmt>();
         f->BlockStmt = t.B({});
         victim = f->BlockStmt;
         return f;
       },
       false},
      {"a changed child under a replacement of another kind",
       [](TreeTest& t, Statement*& victim) {
         Null* n = t.N();
         victim = n;
         return t.B({n});
       },
       true},
  };
  for (Row& c : cases) {
    Statement* victim = nullptr;
    Statement* top = c.build(*this, victim);
    Null* other = N();
    FnVisitor v([&](Statement* s) -> VisitResult {
      if (s == victim) return {other, true};
      if (c.replaceTop && s == top) return {New<Return>(), true};
      return {s, true};
    });
    Result<Statement*> r = top->WalkStmt(arena, v);
    EXPECT_FALSE(r) << c.name;
  }
}

TEST_F(WalkTest, CopyNodeRenewsItsListsOnly) {
  Null* shared = N();
  Block* b = B({shared});
  auto* h = New<Exception>();
  h->Conditions = L<Condition>({{"", "OTHERS"}});
  h->Action = L<Statement*>({N()});
  b->Exceptions = L<Exception*>({h});
  Block* c = b->CopyNode(arena);
  c->Body.push_back(arena, N());
  EXPECT_EQ(b->Body.size(), 1u);
  EXPECT_EQ(c->Body.size(), 2u);
  // The statement both lists hold is one node.
  shared->SetBackSlash(BACKSLASH_ONLY);
  EXPECT_EQ(c->Body[0]->GetBackSlash(), BACKSLASH_ONLY);
  // Handlers are copied with the list; their own lists stay shared.
  EXPECT_NE(c->Exceptions[0], h);
  EXPECT_EQ(c->Exceptions[0]->Action.data(), h->Action.data());
  // A handler's own copy renews its conditions and actions.
  Exception* hc = h->CopyNode(arena);
  EXPECT_NE(hc->Conditions.data(), h->Conditions.data());
  EXPECT_NE(hc->Action.data(), h->Action.data());

  // IF copies its ELSIF records with new statement lists; CASE copies its
  // WHEN records and keeps their statement lists.
  If* i = ifWithElsif(N());
  If* ic = i->CopyNode(arena);
  EXPECT_NE(ic->ElseIfList[0], i->ElseIfList[0]);
  EXPECT_NE(ic->ElseIfList[0]->Stmts.data(), i->ElseIfList[0]->Stmts.data());
  auto* w = New<CaseWhen>();
  w->Stmts = L<Statement*>({N()});
  auto* cs = New<Case>();
  cs->CaseWhenList = L<CaseWhen*>({w});
  cs->ElseStmts = L<Statement*>({N()});
  Case* csc = cs->CopyNode(arena);
  EXPECT_NE(csc->CaseWhenList[0], w);
  EXPECT_EQ(csc->CaseWhenList[0]->Stmts.data(), w->Stmts.data());
  EXPECT_NE(csc->ElseStmts.data(), cs->ElseStmts.data());

  auto* d = New<DynamicExecute>();
  d->Params = OptList<ExprNode*>::Of(L<ExprNode*>({E("1")}));
  DynamicExecute* dc = d->CopyNode(arena);
  EXPECT_NE(dc->Params.Items.data(), d->Params.Items.data());
  EXPECT_TRUE(dc->Params.Present);
  EXPECT_EQ(dc->Params[0], d->Params[0]);
}

TEST_F(WalkTest, Tags) {
  auto* intLoop = New<ForLoop>();
  intLoop->Control = New<IntForLoopControl>();
  auto* rollback = New<TransactionControl>();
  rollback->Rollback = true;
  auto* move = New<Fetch>();
  move->IsMove = true;
  struct Row {
    Statement* s;
    std::string_view tag;
  };
  const Row cases[] = {
      {B({}), "stmt_block"},
      {New<ForLoop>(), "stmt_for_unknown"},
      {intLoop, "stmt_for_int_loop"},
      {rollback, "stmt_rollback"},
      {New<TransactionControl>(), "stmt_commit"},
      {move, "stmt_move"},
      {New<Fetch>(), "stmt_fetch"},
      {New<ElseIf>(), "stmt_if_else_if"},
  };
  for (const Row& c : cases) EXPECT_EQ(c.s->PlpgSQLStatementTag(), c.tag);
  // The call's tag is its own.
  const std::string_view call = New<CallFuncOrPorc>()->PlpgSQLStatementTag();
  Statement* all[] = {B({}),
                      New<Exception>(),
                      New<Declaration>(),
                      New<CursorDeclaration>(),
                      New<ExceptionDeclaration>(),
                      New<RaiseException>(),
                      New<ExceptionInitPragma>(),
                      New<Assignment>(),
                      New<If>(),
                      New<ElseIf>(),
                      New<Case>(),
                      New<CaseWhen>(),
                      New<Loop>(),
                      New<While>(),
                      New<ForLoop>(),
                      intLoop,
                      New<Exit>(),
                      New<Continue>(),
                      New<Return>(),
                      New<Execute>(),
                      New<DynamicExecute>(),
                      New<Call>(),
                      New<Open>(),
                      New<Fetch>(),
                      move,
                      New<Close>(),
                      New<TransactionControl>(),
                      rollback,
                      N(),
                      New<CreateFunctionStmt>(),
                      New<CreateTriggerStmt>(),
                      New<CreatePackageStmt>(),
                      New<CreatePackageBodyStmt>(),
                      New<RecordTypeDefinition>(),
                      New<CollectionTypeDefinition>(),
                      New<RefCursorTypeDefinition>()};
  for (Statement* s : all) EXPECT_NE(s->PlpgSQLStatementTag(), call) << KindName(s->Kind());
}

// Every kind of the list: an empty node walks to itself, prints without a
// crash, has a tag, and a copy (where the kind has one) keeps the kind.
template <class T>
void checkKind(TreeTest& t) {
  T* n = t.New<T>();
  EXPECT_EQ(n->Kind(), T::kKind);
  FnVisitor v(same);
  Result<Statement*> r = n->WalkStmt(t.arena, v);
  ASSERT_TRUE(r) << KindName(T::kKind);
  EXPECT_EQ(*r, n);
  FmtCtx ctx;
  ctx.FormatNode(*n);
  EXPECT_FALSE(n->PlpgSQLStatementTag().empty());
  if constexpr (common::ast::detail::HasCopyNode<T>) {
    T* c = n->CopyNode(t.arena);
    EXPECT_NE(c, n);
    EXPECT_EQ(c->Kind(), T::kKind);
  }
}

TEST_F(WalkTest, EveryListedKind) {
#define QUORIN_CHECK_KIND(N) checkKind<N>(*this);
  QUORIN_PLSQL_STMT_TYPES(QUORIN_CHECK_KIND)
#undef QUORIN_CHECK_KIND
  EXPECT_FALSE(common::ast::detail::HasCopyNode<Fetch>);
  EXPECT_FALSE(common::ast::detail::HasCopyNode<Close>);
  EXPECT_FALSE(common::ast::detail::HasCopyNode<TransactionControl>);
  EXPECT_FALSE(common::ast::detail::HasCopyNode<Null>);
}

TEST(GetDiagnosticsKind, Names) {
  EXPECT_EQ(String(GetDiagnosticsRowCount).value(), "ROW_COUNT");
  EXPECT_EQ(String(GetDiagnosticsReturnedSQLState).value(), "RETURNED_SQLSTATE");
  EXPECT_EQ(String(GetDiagnosticsSchemaName).value(), "SCHEMA_NAME");
  for (GetDiagnosticsKind bad : {GetDiagnosticsKind{-1}, GetDiagnosticsKind{12}}) {
    Result<std::string_view> s = String(bad);
    ASSERT_FALSE(s);
    EXPECT_EQ(s.error().Text(), "unknown diagnostics kind");
  }
}

// ---- deep trees on small stacks ----

struct DeepRun {
  size_t depth = 0;
  size_t stack = 0;
  bool printOk = false, walkOk = false;
  std::string walkError;
};

void* runDeep(void* arg) {
  auto& r = *static_cast<DeepRun*>(arg);
  common::Arena arena;
  // Nested blocks, each also inside an IF and a loop.
  Statement* s = arena.New<Null>();
  for (size_t i = 0; i < r.depth; i++) {
    auto* b = arena.New<Block>();
    b->Body.push_back(arena, s);
    auto* loop = arena.New<Loop>();
    loop->Body.push_back(arena, b);
    s = loop;
  }
  FmtCtx ctx(common::convert::TargetRowOf(common::constant::ORACLE));
  ctx.FormatNode(*s);
  r.printOk = ctx.Err().ok();
  Null* leaf = arena.New<Null>();
  FnVisitor v([&](Statement* x) -> VisitResult {
    return {isa<Null>(x) ? static_cast<Statement*>(leaf) : x, true};
  });
  Result<Statement*> w = s->WalkStmt(arena, v);
  r.walkOk = w.has_value();
  if (!w) r.walkError = w.error().Text();
  // Copies are one level deep whatever the depth.
  auto* top = static_cast<Loop*>(s)->CopyNode(arena);
  (void)top;
  return nullptr;
}

DeepRun onThread(size_t depth, size_t stack) {
  DeepRun r;
  r.depth = depth;
  r.stack = stack;
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, stack);
  pthread_t th;
  EXPECT_EQ(pthread_create(&th, &attr, runDeep, &r), 0);
  pthread_join(th, nullptr);
  pthread_attr_destroy(&attr);
  return r;
}

TEST(DeepTrees, RunOnSmallStacksOrAnswerTheDepthError) {
  // Nested to the parser's depth limit on a 1 MiB stack: everything works.
  // Sanitizer and unoptimised builds have much larger frames, so they get
  // more room (the optimised builds check the 1 MiB).
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__) || !defined(__OPTIMIZE__)
  constexpr size_t kLimitStack = 8 << 20;
#else
  constexpr size_t kLimitStack = 1 << 20;
#endif
  DeepRun ok = onThread(1000, kLimitStack);
  EXPECT_TRUE(ok.printOk);
  EXPECT_TRUE(ok.walkOk) << ok.walkError;
  // Far deeper, and on a 256 KB stack: the depth error, never a crash.
  for (auto [depth, stack] : {std::pair<size_t, size_t>{200000, 1024 * 1024},
                              std::pair<size_t, size_t>{1000, 256 * 1024}}) {
    DeepRun r = onThread(depth, stack);
    if (depth > 1000) {
      EXPECT_FALSE(r.printOk);
      EXPECT_FALSE(r.walkOk);
    }
    if (!r.walkOk) {
      EXPECT_EQ(r.walkError, common::StackDepthError().Text());
    }
  }
}

}  // namespace
}  // namespace quorin::oracle_parser::plsql::plpgsqltree
