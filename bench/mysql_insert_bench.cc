// The MySQL tree printing INSERTs of 1,000 and 10,000 VALUES rows, as one
// statement and as one statement per row (IsMultiInsert). Counters: output
// MB/s, time per row (printing is linear, so about equal for both sizes) and
// heap allocations per printed statement once the output buffer has grown.
// The plain 1,000-row print is the baseline the others are read against.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "common/ast/trees.h"
#include "common/constant/db_type.h"
#include "common/valueop/datum.h"
#include "common/valueop/value_expr.h"
#include "mysql_parser/oracle_parser/ast/dml_insert.h"

#include "bench/heap_count.h"

namespace {

namespace core = quorin::core;
namespace mysql = quorin::mysql;
using quorin::common::Arena;

core::ColumnName* column(Arena& arena, std::string_view name) {
  auto* c = arena.New<core::ColumnName>();
  c->Name = quorin::common::NewCIStrPro(arena, name, false);
  return c;
}

// INSERT INTO events (id,tag,score) VALUES (i,'tag_i',i.25),...
mysql::InsertStmt* makeInsert(Arena& arena, int rows) {
  auto* table = arena.New<core::TableName>();
  table->Name = quorin::common::NewCIStrPro(arena, "events", false);
  auto* source = arena.New<mysql::TableSource>();
  source->Source = table;
  auto* join = arena.New<mysql::Join>();
  join->Left = source;
  auto* stmt = arena.New<mysql::InsertStmt>();
  stmt->Table = arena.New<mysql::TableRefsClause>();
  stmt->Table->TableRefs = join;
  stmt->Columns = core::List<core::ColumnName*>(
      arena, {column(arena, "id"), column(arena, "tag"), column(arena, "score")});
  stmt->Lists.reserve(arena, static_cast<uint32_t>(rows));
  for (int i = 0; i < rows; i++) {
    char tag[24];
    const int n = std::snprintf(tag, sizeof tag, "tag_%d", i);
    std::string_view kept = quorin::common::NewCIStr(arena, {tag, static_cast<size_t>(n)}).O;
    stmt->Lists.push_back(
        arena,
        core::List<core::ExprNode*>(
            arena, {core::NewValueExpr(arena, quorin::common::valueop::Value(int64_t{i}), "", ""),
                    core::NewValueExpr(arena, quorin::common::valueop::Value(kept), "", ""),
                    core::NewValueExpr(arena, quorin::common::valueop::Value(i + 0.25), "", "")}));
  }
  return stmt;
}

void BM_MySqlInsert(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  Arena arena;
  mysql::InsertStmt* stmt = makeInsert(arena, rows);
  stmt->IsMultiInsert = state.range(1) != 0;
  std::string out;
  uint64_t written = 0;
  uint64_t allocations = 0;
  for (auto _ : state) {
    out.clear();
    const uint64_t before = heapAllocs.load(std::memory_order_relaxed);
    quorin::common::format::RestoreCtx ctx(quorin::common::format::DefaultRestoreFlags, &out,
                                           quorin::common::format::DialectRowOf(9));
    if (quorin::Status st = stmt->Restore(ctx); !st.ok()) state.SkipWithError(st.Text().c_str());
    allocations += heapAllocs.load(std::memory_order_relaxed) - before;
    written += out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(written));
  state.counters["ns/row"] = benchmark::Counter(
      rows, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["allocs/stmt"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

BENCHMARK(BM_MySqlInsert)
    ->ArgNames({"rows", "multi"})
    ->Args({1000, 0})
    ->Args({10000, 0})
    ->Args({1000, 1})
    ->Args({10000, 1});

}  // namespace
