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
// common node types, building and printing a small SELECT, and printing a
// query of operator, predicate, call and clause nodes with each parser tree
// (Oracle and MySQL) against the same bytes copied.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "common/ast/pivot.h"
#include "common/ast/table.h"
#include "common/ast/trees.h"
#include "common/constant/db_type.h"
#include "common/derived_maps.h"
#include "common/valueop/value_expr.h"
#include "mysql_parser/oracle_parser/ast/dml_select.h"
#include "mysql_parser/oracle_parser/ast/expressions.h"
#include "mysql_parser/oracle_parser/ast/functions.h"
#include "oracle_parser/ast/dml_select.h"
#include "oracle_parser/ast/expressions.h"
#include "oracle_parser/ast/functions.h"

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
  t->SetSchema(arena, id("Sales", true));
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
  t->SetPivotClause(arena, p);
  return {t, nodes};
}

class Identity final : public Visitor {
 public:
  EnterResult Enter(Node* n) override { return {n, false}; }
  VisitResult Leave(Node* n) override { return {n, true}; }
};

// The MySQL target printed for, from Oracle text.
const format::DialectRow kMysqlRow = format::DialectRowOf(constant::MYSQL);

struct Setup {
  Setup() {
    KeywordSet words{"level", "size", "comment"};
    KeywordDoubleQuotesMap.Install(std::move(words));
  }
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
    format::RestoreCtx ctx(format::DefaultRestoreFlags | format::RestoreKeyWordUppercase, &out,
                           kMysqlRow, constant::ORACLE);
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
  format::RestoreCtx ctx(format::DefaultRestoreFlags, &text, kMysqlRow, constant::ORACLE);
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
  Node* pivot = tree.table->PivotClause();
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
  namespace oracle = quorin::oracle;
  for (auto _ : state) benchmark::DoNotOptimize(&state);
  state.counters["Node(base)"] = sizeof(AsOfClause) - sizeof(ExprNode*);
  state.counters["ExprNode"] = sizeof(DummyExprNode) - sizeof(std::string_view);
  state.counters["ColumnName"] = sizeof(ColumnName);
  state.counters["ColumnNameExpr"] = sizeof(ColumnNameExpr);
  state.counters["TableName"] = sizeof(TableName);
  state.counters["ValueExpr"] = sizeof(valueop::ValueExpr);
  state.counters["BinaryOperationExpr"] = sizeof(oracle::BinaryOperationExpr);
  state.counters["SelectField"] = sizeof(oracle::SelectField);
  state.counters["TableSource"] = sizeof(oracle::TableSource);
  state.counters["SelectStmt"] = sizeof(oracle::SelectStmt);
}
BENCHMARK(BM_NodeBytes)->Iterations(1);

// SELECT a, b FROM t WHERE a = 1: built in a fresh arena and printed.
void BM_SmallSelect(benchmark::State& state) {
  namespace oracle = quorin::oracle;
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
      auto* f = arena.New<oracle::SelectField>();
      f->Expr = e;
      return f;
    };
    auto* s = arena.New<oracle::SelectStmt>();
    s->Fields = arena.New<oracle::FieldList>();
    s->Fields->Fields = List<oracle::SelectField*>(arena, {field(column("a")), field(column("b"))});
    auto* t = arena.New<TableName>();
    t->Name = NewCIStrPro(arena, "t", false);
    auto* src = arena.New<oracle::TableSource>();
    src->Source = t;
    auto* join = arena.New<oracle::Join>();
    join->Left = src;
    s->From = arena.New<oracle::TableRefsClause>();
    s->From->TableRefs = join;
    auto* eq = arena.New<oracle::BinaryOperationExpr>();
    eq->Op = quorin::oracle_parser::opcode::EQ;
    eq->L = column("a");
    eq->R = NewValueExpr(arena, valueop::Value(int64_t{1}), "", "");
    s->Where = eq;
    out.clear();
    format::RestoreCtx ctx(format::DefaultRestoreFlags, &out, kMysqlRow, constant::ORACLE);
    quorin::Status st = s->Restore(ctx);
    if (!st.ok()) state.SkipWithError(st.Text().c_str());
    benchmark::DoNotOptimize(out.data());
  }
  state.SetLabel(out);
}
BENCHMARK(BM_SmallSelect);

// The node types of one parser tree, for building the same query in each.
template <class Select, class Fields, class Field, class Refs, class Source, class JoinT, class OnT,
          class Binary, class Case, class When, class Call, class Between, class In, class Like,
          class OrderBy, class By, class Op>
struct TreeNodes {
  using SelectStmt = Select;
  using FieldList = Fields;
  using SelectField = Field;
  using TableRefsClause = Refs;
  using TableSource = Source;
  using Join = JoinT;
  using OnCondition = OnT;
  using BinaryOperationExpr = Binary;
  using CaseExpr = Case;
  using WhenClause = When;
  using FuncCallExpr = Call;
  using BetweenExpr = Between;
  using PatternInExpr = In;
  using PatternLikeExpr = Like;
  using OrderByClause = OrderBy;
  using ByItem = By;
  using Opcode = Op;
};

namespace oracleTree = quorin::oracle_parser::ast;
namespace mysqlTree = quorin::mysql_parser::oracle_parser::ast;
using OracleNodes =
    TreeNodes<oracleTree::SelectStmt, oracleTree::FieldList, oracleTree::SelectField,
              oracleTree::TableRefsClause, oracleTree::TableSource, oracleTree::Join,
              oracleTree::OnCondition, oracleTree::BinaryOperationExpr, oracleTree::CaseExpr,
              oracleTree::WhenClause, oracleTree::FuncCallExpr, oracleTree::BetweenExpr,
              oracleTree::PatternInExpr, oracleTree::PatternLikeExpr, oracleTree::OrderByClause,
              oracleTree::ByItem, quorin::oracle_parser::opcode::Op>;
using MySqlNodes =
    TreeNodes<mysqlTree::SelectStmt, mysqlTree::FieldList, mysqlTree::SelectField,
              mysqlTree::TableRefsClause, mysqlTree::TableSource, mysqlTree::Join,
              mysqlTree::OnCondition, mysqlTree::BinaryOperationExpr, mysqlTree::CaseExpr,
              mysqlTree::WhenClause, mysqlTree::FuncCallExpr, mysqlTree::BetweenExpr,
              mysqlTree::PatternInExpr, mysqlTree::PatternLikeExpr, mysqlTree::OrderByClause,
              mysqlTree::ByItem, quorin::mysql_parser::oracle_parser::opcode::Op>;

// SELECT with 100 fields of CASE / call / arithmetic, two joined tables and
// a WHERE of BETWEEN, IN and LIKE, ordered.
template <class T>
typename T::SelectStmt* buildQuery(Arena& arena) {
  using Op = typename T::Opcode;
  auto column = [&](std::string_view c) {
    ColumnNameExpr* e = arena.New<ColumnNameExpr>();
    e->Name = arena.New<ColumnName>();
    e->Name->Name = NewCIStrPro(arena, c, false);
    return e;
  };
  auto num = [&](int64_t v) { return NewValueExpr(arena, valueop::Value(v), "", ""); };
  auto bin = [&](Op op, ExprNode* l, ExprNode* r) {
    auto* b = arena.New<typename T::BinaryOperationExpr>();
    b->Op = op;
    b->L = l;
    b->R = r;
    return b;
  };
  auto source = [&](std::string_view name) {
    auto* t = arena.New<TableName>();
    t->Name = NewCIStrPro(arena, name, false);
    auto* s = arena.New<typename T::TableSource>();
    s->Source = t;
    return s;
  };
  auto* s = arena.New<typename T::SelectStmt>();
  s->Fields = arena.New<typename T::FieldList>();
  for (int i = 0; i < 100; i++) {
    ExprNode* e = nullptr;
    switch (i % 3) {
      case 0: {
        auto* w = arena.New<typename T::WhenClause>();
        w->Expr = bin(Op::GT, column("a"), num(i));
        w->Result = column("b");
        auto* c = arena.New<typename T::CaseExpr>();
        c->WhenClauses.push_back(arena, w);
        c->ElseClause = num(0);
        e = c;
        break;
      }
      case 1: {
        auto* f = arena.New<typename T::FuncCallExpr>();
        f->FnName = NewCIStr(arena, "NVL");
        f->Args = List<ExprNode*>(arena, {column("c"), num(i)});
        e = f;
        break;
      }
      default:
        e = bin(Op::Plus, column("d"), num(i));
    }
    auto* field = arena.New<typename T::SelectField>();
    field->Expr = e;
    s->Fields->Fields.push_back(arena, field);
  }
  auto* join = arena.New<typename T::Join>();
  join->Left = source("t1");
  join->Right = source("t2");
  join->Tp = decltype(join->Tp)::InnerJoin;
  auto* on = arena.New<typename T::OnCondition>();
  on->Expr = bin(Op::EQ, column("x"), column("y"));
  join->SetOn(arena, on);
  s->From = arena.New<typename T::TableRefsClause>();
  s->From->TableRefs = join;
  auto* between = arena.New<typename T::BetweenExpr>();
  between->Expr = column("a");
  between->Left = num(1);
  between->Right = num(9);
  auto* in = arena.New<typename T::PatternInExpr>();
  in->Expr = column("b");
  in->List = List<ExprNode*>(arena, {num(1), num(2), num(3)});
  auto* like = arena.New<typename T::PatternLikeExpr>();
  like->Expr = column("c");
  like->Pattern = NewValueExpr(arena, valueop::Value(std::string_view("x%")), "", "");
  s->Where = bin(Op::LogicAnd, bin(Op::LogicAnd, between, in), like);
  auto* by = arena.New<typename T::ByItem>();
  by->Expr = column("a");
  s->OrderBy = arena.New<typename T::OrderByClause>();
  s->OrderBy->Items.push_back(arena, by);
  return s;
}

// Printing the query with one tree; Arg 1 copies the printed bytes instead.
template <class T>
void BM_QueryPrint(benchmark::State& state) {
  Setup setup;
  Arena arena;
  auto* query = buildQuery<T>(arena);
  std::string text;
  {
    format::RestoreCtx ctx(format::DefaultRestoreFlags, &text, kMysqlRow, constant::ORACLE);
    quorin::Status st = query->Restore(ctx);
    if (!st.ok()) state.SkipWithError(st.Text().c_str());
  }
  const bool copyOnly = state.range(0) == 1;
  std::string out;
  out.reserve(1 << 16);
  uint64_t bytes = 0;
  for (auto _ : state) {
    out.clear();
    if (copyOnly) {
      out.append(text);
    } else {
      format::RestoreCtx ctx(format::DefaultRestoreFlags, &out, kMysqlRow, constant::ORACLE);
      quorin::Status st = query->Restore(ctx);
      benchmark::DoNotOptimize(st);
    }
    bytes += out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK_TEMPLATE(BM_QueryPrint, OracleNodes)->Arg(0)->Arg(1);
BENCHMARK_TEMPLATE(BM_QueryPrint, MySqlNodes)->Arg(0)->Arg(1);

}  // namespace
