// Printing an INSERT of 1,000 and of 10,000 VALUES rows, as one statement
// and split into one statement per row (IsMultiInsert). Reports MB/s of
// output, the time per row (about equal for both sizes: printing is linear)
// and the heap allocations per printed statement (a counting global operator
// new): none once the output buffer has grown, whatever the row count.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "common/ast/trees.h"
#include "common/constant/db_type.h"
#include "common/valueop/datum.h"
#include "common/valueop/value_expr.h"
#include "oracle_parser/ast/dml_insert.h"

#include "bench/heap_count.h"

namespace {

using namespace quorin::common;
namespace oracle = quorin::oracle;

// INSERT INTO orders (id,name,amount) VALUES (i,'name_i',i.5),...
oracle::InsertStmt* build(Arena& arena, int rows) {
  auto* ins = arena.New<oracle::InsertStmt>();
  auto* t = arena.New<ast::TableName>();
  t->Name = NewCIStrPro(arena, "orders", false);
  auto* src = arena.New<oracle::TableSource>();
  src->Source = t;
  auto* join = arena.New<oracle::Join>();
  join->Left = src;
  ins->Table = arena.New<oracle::TableRefsClause>();
  ins->Table->TableRefs = join;
  for (std::string_view c : {"id", "name", "amount"}) {
    auto* col = arena.New<ast::ColumnName>();
    col->Name = NewCIStrPro(arena, c, false);
    ins->Columns.push_back(arena, col);
  }
  ins->Lists.reserve(arena, static_cast<uint32_t>(rows));
  char name[32];
  for (int i = 0; i < rows; i++) {
    int n = std::snprintf(name, sizeof name, "name_%d", i);
    ast::List<ast::ExprNode*> row;
    row.reserve(arena, 3);
    row.push_back(arena, ast::NewValueExpr(arena, valueop::Value(int64_t{i}), "", ""));
    // A value keeps a view of its text: the text lives in the arena.
    std::string_view text = NewCIStr(arena, std::string_view(name, static_cast<size_t>(n))).O;
    row.push_back(arena, ast::NewValueExpr(arena, valueop::Value(text), "", ""));
    row.push_back(arena, ast::NewValueExpr(arena, valueop::Value(i + 0.5), "", ""));
    ins->Lists.push_back(arena, row);
  }
  return ins;
}

void printInsert(benchmark::State& state, bool multi) {
  const int rows = static_cast<int>(state.range(0));
  Arena arena;
  oracle::InsertStmt* ins = build(arena, rows);
  ins->IsMultiInsert = multi;
  std::string out;
  uint64_t bytes = 0;
  uint64_t allocs = 0;
  for (auto _ : state) {
    out.clear();
    uint64_t before = heapAllocs.load(std::memory_order_relaxed);
    format::RestoreCtx ctx(format::DefaultRestoreFlags, &out, format::DialectRowOf(constant::MYSQL),
                           constant::ORACLE);
    quorin::Status st = ins->Restore(ctx);
    allocs += heapAllocs.load(std::memory_order_relaxed) - before;
    if (!st.ok()) state.SkipWithError(st.Text().c_str());
    bytes += out.size();
    benchmark::DoNotOptimize(out.data());
  }
  const double it = static_cast<double>(state.iterations());
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
  state.counters["time/row"] = benchmark::Counter(
      rows, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["allocs/stmt"] = static_cast<double>(allocs) / it;
  state.counters["out_bytes"] = static_cast<double>(out.size());
}

void BM_InsertRows(benchmark::State& state) { printInsert(state, false); }
void BM_InsertRowsMulti(benchmark::State& state) { printInsert(state, true); }
BENCHMARK(BM_InsertRows)->Arg(1000)->Arg(10000);
BENCHMARK(BM_InsertRowsMulti)->Arg(1000)->Arg(10000);

}  // namespace
