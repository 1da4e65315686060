// Printing and walking a syntax tree of about 1,000 shared nodes.
//
// The tree is a table with a PIVOT clause whose lists hold column
// expressions with aliases. Restore prints it through RestoreCtx (MB/s of
// output); Walk runs an identity visitor over it. Both report the heap
// allocations per iteration (a counting global operator new), which stay a
// small constant independent of the node count: no allocation per node.
// Baseline: appending the same number of bytes with one memcpy.
//
// Also: a left-recursive list rule's appends (time and arena bytes per
// element stay flat from 1,000 to 10,000 elements), bytes per node of the
// common node types, and building and printing a small SELECT.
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
#include "common/valueop/value_expr.h"
#include "oracle_parser/ast/dml_select.h"
#include "oracle_parser/ast/expressions.h"

#include "bench/heap_count.h"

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

// A left-recursive rule's action: the value cell is copied ($$ = $1), then
// the element appended to the copy.
void BM_ListAppend(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  ColumnName elem;
  uint64_t bytes = 0, allocs = 0;
  for (auto _ : state) {
    uint64_t before = heapAllocs.load();
    Arena arena;
    List<ColumnName*> cell;
    for (int i = 0; i < n; i++) {
      List<ColumnName*> next = cell;
      next.push_back(arena, &elem);
      cell = next;
    }
    benchmark::DoNotOptimize(cell.data());
    bytes += arena.GetStats().BlockBytes;
    allocs += heapAllocs.load() - before;
  }
  double it = static_cast<double>(state.iterations());
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * n);
  state.counters["arena_bytes/elem"] = static_cast<double>(bytes) / it / n;
  state.counters["heap_allocs/list"] = static_cast<double>(allocs) / it;
}
BENCHMARK(BM_ListAppend)->Arg(1000)->Arg(10000)->Arg(100000);

// Bytes per node (no timing: the counters are the result).
void BM_NodeBytes(benchmark::State& state) {
  namespace ora = quorin::oracle_parser::ast;
  for (auto _ : state) benchmark::DoNotOptimize(&state);
  state.counters["Node(base)"] = sizeof(AsOfClause) - sizeof(ExprNode*);
  state.counters["ExprNode"] = sizeof(DummyExprNode) - sizeof(std::string_view);
  state.counters["ColumnName"] = sizeof(ColumnName);
  state.counters["ColumnNameExpr"] = sizeof(ColumnNameExpr);
  state.counters["TableName"] = sizeof(TableName);
  state.counters["ValueExpr"] = sizeof(valueop::ValueExpr);
  state.counters["BinaryOperationExpr"] = sizeof(ora::BinaryOperationExpr);
  state.counters["SelectField"] = sizeof(ora::SelectField);
  state.counters["TableSource"] = sizeof(ora::TableSource);
  state.counters["SelectStmt"] = sizeof(ora::SelectStmt);
}
BENCHMARK(BM_NodeBytes)->Iterations(1);

// SELECT a, b FROM t WHERE a = 1: built in a fresh arena and printed.
void BM_SmallSelect(benchmark::State& state) {
  namespace ora = quorin::oracle_parser::ast;
  Setup setup;
  std::string out;
  out.reserve(256);
  for (auto _ : state) {
    Arena arena;
    auto column = [&](std::string_view c) {
      ColumnNameExpr* e = arena.New<ColumnNameExpr>();
      e->Name = arena.New<ColumnName>();
      e->Name->Name = NewCIStrPro(arena, c, false);
      return e;
    };
    auto field = [&](ExprNode* e) {
      auto* f = arena.New<ora::SelectField>();
      f->Expr = e;
      return f;
    };
    auto* s = arena.New<ora::SelectStmt>();
    s->Fields = arena.New<ora::FieldList>();
    s->Fields->Fields = List<ora::SelectField*>(arena, {field(column("a")), field(column("b"))});
    auto* t = arena.New<TableName>();
    t->Name = NewCIStrPro(arena, "t", false);
    auto* src = arena.New<ora::TableSource>();
    src->Source = t;
    auto* join = arena.New<ora::Join>();
    join->Left = src;
    s->From = arena.New<ora::TableRefsClause>();
    s->From->TableRefs = join;
    auto* eq = arena.New<ora::BinaryOperationExpr>();
    eq->Op = quorin::oracle_parser::opcode::EQ;
    eq->L = column("a");
    eq->R = NewValueExpr(arena, valueop::Value(int64_t{1}), "", "");
    s->Where = eq;
    out.clear();
    format::RestoreCtx ctx = format::NewRestoreCtx(format::DefaultRestoreFlags, &out);
    quorin::Status st = s->Restore(ctx);
    if (!st.ok()) state.SkipWithError(st.Text().c_str());
    benchmark::DoNotOptimize(out.data());
  }
  state.SetLabel(out);
}
BENCHMARK(BM_SmallSelect);

}  // namespace
