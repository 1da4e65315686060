// Every node type of the tree is built with its children filled, walked and
// copied; then one case per walk deviation, and deep trees on small stacks.
#include <gtest/gtest.h>
#include <pthread.h>

#include <set>
#include <string>
#include <vector>

#include "common/ast/listed_types_test_util.h"
#include "common/ast/name_slots_test_util.h"
#include "common/stack_depth.h"
#include "oracle_parser/convert2postgres/ast/all_nodes.h"
#include "oracle_parser/convert2postgres/ast/test_util.h"

namespace quorin::oracle_parser::convert2postgres::ast {
namespace {

class PgWalkTest : public testing::PgAstTest {};

// Answers a shallow copy for every node of the given kinds and records every
// node it enters.
class ReplacingVisitor : public Visitor {
 public:
  ReplacingVisitor(Arena& arena, std::set<NodeKind> kinds) : arena_(arena), kinds_(kinds) {}
  std::vector<Node*> entered;
  std::vector<Node*> replaced;
  EnterResult Enter(Node* n) override {
    entered.push_back(n);
    return {n, false};
  }
  VisitResult Leave(Node* n) override {
    if (!kinds_.count(n->Kind())) return {n, true};
    Node* copy = n->ShallowCopy(arena_);
    replaced.push_back(copy);
    return {copy, true};
  }

 private:
  Arena& arena_;
  std::set<NodeKind> kinds_;
};

// Every name of a listed type's member list, set to SQL text, prints only
// between quotes for every target.
TEST_F(PgWalkTest, EveryNameSlotPrintsQuoted) {
  std::size_t printed = common::ast::testing::ExpectNamesQuoted(
      AllNodeTypes{}, arena, [this] { return lit(1); },
      [](Node* n, const common::format::DialectRow& row, std::string* out) {
        RestoreCtx ctx(2049, out, row, common::constant::ORACLE);
        return n->Restore(ctx);
      },
      NodeKind{});
  EXPECT_GT(printed, 100u);
}

TEST_F(PgWalkTest, EveryListedTypeWalksAndCopies) {
  std::set<NodeKind> reached = common::ast::testing::WalkEveryListedType<AllNodeTypes>(
      arena, [this] { return lit(1); },
      [this](Node* n) {
        common::ast::testing::Printed p;
        Status st = printStatus(n, 2049, &p.text);
        if (!st.ok()) p.error = st.error().Text();
        return p;
      });
  for (uint16_t k = kPgKindNone + 1; k < kPgKindEnd; k++) {
    EXPECT_TRUE(reached.count(KindOf(static_cast<PgKind>(k))))
        << TypeNameOf(KindOf(static_cast<PgKind>(k))) << " not reached";
  }
  EXPECT_EQ(TypeNameOf(PgCommonTableExpression::kKind), "PgCommonTableExpression");
  EXPECT_EQ(TypeNameOf(common::ast::MakeKind(TreeId::MySql, kSelectStmt)), "");
}

TEST_F(PgWalkTest, CteOverSetOperationIsEnteredAndItsOperandsReplaced) {
  SelectStmt* first = select({col("a")}, "t");
  SelectStmt* second = select({col("b")}, "u");
  second->AfterSetOperator = UnionAll;
  auto* body = make<SetOprStmt>();
  body->SelectList = make<SetOprSelectList>();
  body->SelectList->Selects = list<Node>({first, second});
  auto* cte = make<PgCommonTableExpression>();
  cte->Name = ci("c");
  cte->CrudStmt = body;
  auto* with = make<PgWithClause>();
  with->CTEs = list<PgCommonTableExpression>({cte});

  ReplacingVisitor v(arena, {SelectStmt::kKind, SetOprStmt::kKind});
  VisitResult r = with->Accept(v);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.node, with);
  ASSERT_EQ(with->CTEs[0], cte);
  ASSERT_NE(cte->CrudStmt, body);
  auto* newBody = common::ast::dyn_cast<SetOprStmt>(cte->CrudStmt);
  ASSERT_NE(newBody, nullptr);
  EXPECT_NE(newBody->SelectList->Selects[0], first);
  EXPECT_NE(newBody->SelectList->Selects[1], second);
  EXPECT_EQ(print(cte), "c AS (SELECT a FROM t UNION ALL SELECT b FROM u)");
}

TEST_F(PgWalkTest, PriorLeavesItsColumnAlone) {
  auto* prior = make<PriorExpr>();
  prior->Expr = col("p");
  ReplacingVisitor v(arena, {common::ast::ColumnNameExpr::kKind});
  VisitResult r = prior->Accept(v);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.node, prior);
  ASSERT_EQ(v.entered.size(), 1u);
  EXPECT_EQ(v.entered[0], prior);
  EXPECT_EQ(print(prior), "PRIOR p");
}

TEST_F(PgWalkTest, WindowFunctionStoresTheWalkedSpec) {
  auto* spec = make<WindowSpec>();
  spec->OrderBy = orderBy(col("a"));
  OrderByClause* oldOrder = spec->OrderBy;
  auto* f = make<WindowFuncExpr>();
  f->F = "rank";
  f->Spec = spec;
  ReplacingVisitor v(arena, {WindowSpec::kKind, OrderByClause::kKind});
  ASSERT_TRUE(f->Accept(v).ok);
  EXPECT_NE(f->Spec, spec);
  EXPECT_NE(f->Spec->OrderBy, oldOrder);
  EXPECT_EQ(print(f), "rank() OVER (ORDER BY a)");
}

TEST_F(PgWalkTest, AggregateFilterAndWindowAreNotWalked) {
  auto* agg = make<AggregateFuncExpr>();
  agg->F = "count";
  agg->Args = list<ExprNode>({col("x")});
  agg->Filter = col("y");
  agg->Spec = make<WindowSpec>();
  agg->Spec->OrderBy = orderBy(col("z"));
  ReplacingVisitor v(arena, {});
  ASSERT_TRUE(agg->Accept(v).ok);
  // The aggregate and its argument, nothing of the filter or the window.
  const std::set<Node*> entered(v.entered.begin(), v.entered.end());
  EXPECT_TRUE(entered.count(agg->Args[0]));
  EXPECT_FALSE(entered.count(agg->Filter));
  EXPECT_FALSE(entered.count(agg->Spec));
  EXPECT_FALSE(entered.count(agg->Spec->OrderBy));
}

// Nested operations to the Oracle parser's depth limit, each level also
// wrapped by a query the converter adds.
struct PgDeepRun {
  size_t depth = 0;
  // Take the failure's text (a long annotation chain is read recursively).
  bool wantText = false;
  bool printOk = false;
  bool walkOk = false;
  std::string printError;
};

void* runPgDeep(void* arg) {
  auto& r = *static_cast<PgDeepRun*>(arg);
  common::Arena arena;
  auto* leaf = arena.New<common::ast::ColumnNameExpr>();
  leaf->Name = arena.New<ColumnName>();
  leaf->Name->Name = common::NewCIStrPro(arena, "a", false);
  ExprNode* e = leaf;
  for (size_t i = 0; i < r.depth; i++) {
    auto* b = arena.New<BinaryOperationExpr>();
    b->Op = opcode::Plus;
    b->L = e;
    b->R = leaf;
    auto* p = arena.New<ParenthesesExpr>();
    p->Expr = b;
    e = p;
    if (i % 10 == 9) {
      auto* f = arena.New<SelectField>();
      f->Expr = e;
      auto* s = arena.New<SelectStmt>();
      s->Fields = arena.New<FieldList>();
      s->Fields->Fields.push_back(arena, f);
      auto* q = arena.New<SubqueryExpr>();
      q->Query = s;
      e = q;
    }
  }
  std::string out;
  RestoreCtx ctx(2049, &out, common::format::DialectRowOf(common::constant::POSTGRESQL));
  Status st = e->Restore(ctx);
  r.printOk = st.ok();
  if (!st.ok() && r.wantText) r.printError = st.error().Text();
  try {
    testing::CopyVisitor v(arena);
    r.walkOk = e->Accept(v).ok;
  } catch (const Error&) {
    r.walkOk = false;
  }
  return nullptr;
}

PgDeepRun pgDeepOnThread(size_t depth, size_t stack, bool wantText) {
  PgDeepRun r;
  r.depth = depth;
  r.wantText = wantText;
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, stack);
  pthread_t th;
  EXPECT_EQ(pthread_create(&th, &attr, runPgDeep, &r), 0);
  pthread_join(th, nullptr);
  pthread_attr_destroy(&attr);
  return r;
}

TEST(PgDeepTrees, PrintAndWalkOnSmallStacksOrAnswerTheDepthError) {
  // Sanitizer and unoptimised builds have much larger frames, so they get
  // more room (the optimised builds check the 1 MiB).
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__) || !defined(__OPTIMIZE__)
  constexpr size_t kLimitStack = 8 << 20;
#else
  constexpr size_t kLimitStack = 1 << 20;
#endif
  PgDeepRun ok = pgDeepOnThread(1000, kLimitStack, true);
  EXPECT_TRUE(ok.printOk) << ok.printError;
  EXPECT_TRUE(ok.walkOk);
  // The same tree on a 256 KiB stack: the depth error, never a crash.
  PgDeepRun small = pgDeepOnThread(1000, 256 * 1024, true);
  if (!small.printOk) {
    EXPECT_NE(small.printError.find(common::StackDepthError().Text()), std::string::npos)
        << small.printError;
  }
  PgDeepRun deep = pgDeepOnThread(200000, 1 << 20, false);
  EXPECT_FALSE(deep.printOk);
  EXPECT_FALSE(deep.walkOk);
}

}  // namespace
}  // namespace quorin::oracle_parser::convert2postgres::ast
