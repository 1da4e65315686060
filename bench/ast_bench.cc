// Printing and walking a syntax tree of about 1,000 shared nodes.
//
// The tree is a table with a PIVOT clause whose lists hold column
// expressions with aliases. Restore prints it through RestoreCtx (MB/s of
// output); Walk runs an identity visitor over it. Both report the heap
// allocations per iteration (a counting global operator new), which stay a
// small constant independent of the node count: no allocation per node.
// Baseline: appending the same number of bytes with one memcpy.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "common/ast/pivot.h"
#include "common/ast/table.h"
#include "common/constant/db_type.h"
#include "common/constant/dialect_state.h"
#include "common/derived_maps.h"

// The replacements below are matched pairs over malloc/free; GCC cannot see
// that through inlining.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {

std::atomic<uint64_t> heapAllocs{0};

}  // namespace

void* operator new(std::size_t n) {
  heapAllocs.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n == 0 ? 1 : n)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t n, std::align_val_t a) {
  heapAllocs.fetch_add(1, std::memory_order_relaxed);
  std::size_t al = static_cast<std::size_t>(a);
  if (void* p = std::aligned_alloc(al, (n + al - 1) / al * al)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace {

using namespace quorin::common;
using namespace quorin::common::ast;

constexpr int kItems = 330;  // 3 nodes each

struct Tree {
  TableName* table;
  int nodes;
};

Tree build(Arena& arena) {
  auto id = [&](std::string_view s, bool q) { return NewCIStrPro(arena, s, q); };
  auto column = [&](std::string_view t, std::string_view c, bool q) {
    ColumnNameExpr* e = arena.New<ColumnNameExpr>();
    e->Name = arena.New<ColumnName>();
    e->Name->Table = id(t, false);
    e->Name->Name = id(c, q);
    return e;
  };
  int nodes = 0;
  TableName* t = arena.New<TableName>();
  t->Schema = id("Sales", true);
  t->Name = id("ORDERS_2024", false);
  PivotClause* p = arena.New<PivotClause>();
  nodes += 2;
  static char names[kItems][24];
  for (int i = 0; i < kItems; i++) {
    int n = std::snprintf(names[i], sizeof names[i], "Column_%d", i);
    std::string_view name(names[i], static_cast<std::size_t>(n));
    ExprOptAsName* item = arena.New<ExprOptAsName>();
    item->Expr = column("o", name, i % 3 == 0);
    item->OptAs = id(name.substr(0, 3), false);
    (i == 0 ? p->PivotAggList : p->PivotInExprList).push_back(arena, item);
    nodes += 3;
  }
  ColumnName* forCol = arena.New<ColumnName>();
  forCol->Name = id("Region", false);
  p->ForColumnList.push_back(arena, forCol);
  nodes++;
  t->PivotClause = p;
  return {t, nodes};
}

class Identity final : public Visitor {
 public:
  EnterResult Enter(Node* n) override { return {n, false}; }
  VisitResult Leave(Node* n) override { return {n, true}; }
};

struct Setup {
  Setup() : dialect("ORACLE", constant::ORACLE, "MYSQL", constant::MYSQL) {
    KeywordSet words{"level", "size", "comment"};
    KeywordDoubleQuotesMap.Install(std::move(words));
  }
  constant::ScopedDialectState dialect;
};

void BM_Restore(benchmark::State& state) {
  Setup setup;
  Arena arena;
  Tree tree = build(arena);
  std::string out;
  out.reserve(1 << 16);
  uint64_t bytes = 0;
  uint64_t before = heapAllocs.load();
  for (auto _ : state) {
    out.clear();
    format::RestoreCtx ctx =
        format::NewRestoreCtx(format::DefaultRestoreFlags | format::RestoreKeyWordUppercase, &out);
    quorin::Status st = tree.table->Restore(ctx);
    if (!st.ok()) state.SkipWithError(st.Text().c_str());
    bytes += out.size();
    benchmark::DoNotOptimize(out.data());
  }
  uint64_t allocs = heapAllocs.load() - before;
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
  state.counters["nodes"] = tree.nodes;
  state.counters["out_bytes"] = static_cast<double>(out.size());
  state.counters["heap_allocs/iter"] =
      static_cast<double>(allocs) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Restore);

// The same bytes appended with one copy: what the output alone costs.
void BM_CopyBaseline(benchmark::State& state) {
  Setup setup;
  Arena arena;
  Tree tree = build(arena);
  std::string text;
  format::RestoreCtx ctx = format::NewRestoreCtx(format::DefaultRestoreFlags, &text);
  (void)tree.table->Restore(ctx);
  std::string out;
  out.reserve(1 << 16);
  uint64_t bytes = 0;
  for (auto _ : state) {
    out.clear();
    out.append(text);
    bytes += out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(BM_CopyBaseline);

void BM_Walk(benchmark::State& state) {
  Setup setup;
  Arena arena;
  Tree tree = build(arena);
  Node* pivot = tree.table->PivotClause;
  Identity v;
  uint64_t before = heapAllocs.load();
  for (auto _ : state) {
    VisitResult r = pivot->Accept(v);
    benchmark::DoNotOptimize(r.node);
  }
  uint64_t allocs = heapAllocs.load() - before;
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * (tree.nodes - 1));
  state.counters["heap_allocs/iter"] =
      static_cast<double>(allocs) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Walk);

// Building the tree in a fresh arena: the arena's heap blocks per tree.
void BM_Build(benchmark::State& state) {
  Setup setup;
  uint64_t blocks = 0, allocs = 0;
  int nodes = 0;
  for (auto _ : state) {
    uint64_t before = heapAllocs.load();
    Arena arena;
    Tree tree = build(arena);
    nodes = tree.nodes;
    blocks += arena.GetStats().Blocks;
    allocs += heapAllocs.load() - before;
    benchmark::DoNotOptimize(tree.table);
  }
  double it = static_cast<double>(state.iterations());
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * nodes);
  state.counters["arena_blocks/tree"] = static_cast<double>(blocks) / it;
  state.counters["heap_allocs/tree"] = static_cast<double>(allocs) / it;
}
BENCHMARK(BM_Build);

}  // namespace
