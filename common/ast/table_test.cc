#include "common/ast/table.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "common/ast/pivot.h"
#include "common/constant/db_type.h"
#include "common/errors/errors.h"

namespace quorin::common::ast {
namespace {

using format::RestoreCtx;
using format::RestoreFlags;

// An expression that prints its text, or fails when told to.
class TextExpr final : public NodeImpl<TextExpr, ExprNode> {
 public:
  static constexpr NodeKind kKind = MakeKind(TreeId::Test, 1);
  static constexpr auto ChildSlots() { return NoChildren(); }
  std::string_view Sql;
  bool Fail = false;
  Status Restore(RestoreCtx& ctx) override {
    if (Fail) return Status(errors::New("bad expr"));
    ctx.WritePlain(Sql);
    return Status::OK();
  }
};

class Recorder : public Visitor {
 public:
  std::vector<Node*> left;
  Node* failOn = nullptr;
  std::map<Node*, Node*> replace;
  EnterResult Enter(Node* n) override { return {n, false}; }
  VisitResult Leave(Node* n) override {
    left.push_back(n);
    if (n == failOn) return {n, false};
    if (auto it = replace.find(n); it != replace.end()) return {it->second, true};
    return {n, true};
  }
};

class TableTest : public ::testing::Test {
 protected:
  CIStrPro id(std::string_view s, bool quoted = false) { return NewCIStrPro(arena, s, quoted); }
  TextExpr* expr(std::string_view sql, bool fail = false) {
    TextExpr* e = arena.New<TextExpr>();
    e->Sql = sql;
    e->Fail = fail;
    return e;
  }
  TableName* table(std::string_view schema, std::string_view name) {
    TableName* t = arena.New<TableName>();
    t->SetSchema(arena, id(schema));
    t->Name = id(name);
    return t;
  }
  // t with TABLESAMPLE (10) and AS OF TIMESTAMP SYSDATE.
  TableName* sampledAsOf() {
    TableName* t = table("", "t");
    t->SetTableSample(arena, arena.New<TableSample>());
    t->TableSample()->Expr = expr("10");
    t->SetAsOf(arena, arena.New<AsOfClause>());
    t->AsOf()->TsExpr = expr("SYSDATE");
    return t;
  }
  ColumnName* column(std::string_view schema, std::string_view tab, std::string_view name) {
    ColumnName* c = arena.New<ColumnName>();
    c->Schema = id(schema);
    c->Table = id(tab);
    c->Name = id(name);
    return c;
  }
  std::string print(Node* n, RestoreFlags flags = format::DefaultRestoreFlags,
                    Status* st = nullptr) {
    std::string out;
    RestoreCtx ctx(flags, &out, format::DialectRowOf(target_), constant::ORACLE);
    Status s = n->Restore(ctx);
    if (st != nullptr) *st = s;
    EXPECT_TRUE(st != nullptr || s.ok()) << s.Text();
    return out;
  }
  template <class F>
  std::string printWith(RestoreFlags flags, F f) {
    std::string out;
    RestoreCtx ctx(flags, &out, format::DialectRowOf(target_), constant::ORACLE);
    f(ctx);
    return out;
  }

  Arena arena;
  // The target printed for (the source is Oracle).
  int32_t target_ = constant::ORACLE;
};

TEST_F(TableTest, SchemaPrefix) {
  TableName* t = table("s", "t");
  EXPECT_EQ(print(t), "s.t");
  EXPECT_EQ(print(t, format::DefaultRestoreFlags | format::RestoreWithoutSchemaName), "t");
  t->SetSchema(arena, id("Sch", true));
  EXPECT_EQ(print(t), "\"Sch\".t");
  target_ = constant::MYSQL;
  EXPECT_EQ(print(t), "`Sch`.t");
  target_ = constant::ORACLE;
  // DefaultDB goes before a table without schema unless it names a CTE in scope.
  TableName* bare = table("", "T");
  std::string out = printWith(0x100, [&](RestoreCtx& ctx) {
    ctx.DefaultDB = "db";
    (void)bare->Restore(ctx);
    ctx.WritePlain(" ");
    ctx.RecordCTEName("t");
    (void)bare->Restore(ctx);
  });
  EXPECT_EQ(out, "`db`.`T` `T`");
}

TEST_F(TableTest, DualByTarget) {
  struct Case {
    int32_t target;
    const char* want;
  } cases[] = {
      {constant::MYSQL, "s.DUAL"},         {constant::SQLITE, "s.DUAL"},
      {constant::BREVANE_MYSQL, "s.DUAL"}, {constant::GAUSSDB_MYSQL_B, "s.DUAL"},
      {constant::MYSQL_80, "s.Dual"},      {constant::ORACLE, "s.Dual"},
      {constant::POSTGRESQL, "s.Dual"},
  };
  int logged = 0;
  static int* counter;
  counter = &logged;
  SetInfoLogger([](std::string_view msg) {
    EXPECT_EQ(msg, "目标库mysql系列，特殊处理dual");
    (*counter)++;
  });
  for (const Case& c : cases) {
    target_ = c.target;
    EXPECT_EQ(
        print(table("s", "Dual"), format::DefaultRestoreFlags | format::RestoreKeyWordUppercase),
        c.want)
        << c.target;
  }
  SetInfoLogger(nullptr);
  EXPECT_EQ(logged, 4);
  // The keyword path is never quoted, even for a quoted name.
  target_ = constant::MYSQL;
  TableName* q = table("", "dual");
  q->Name = id("dual", true);
  EXPECT_EQ(print(q), "dual");
}

TEST_F(TableTest, Partitions) {
  TableName* t = table("", "t");
  t->SetPartitionName(arena, id("p"));
  EXPECT_EQ(print(t), "t PARTITION(p)");
  EXPECT_EQ(print(t, format::DefaultRestoreFlags | format::RestoreKeyWordLowercase),
            "t partition(p)");
  t->SetPartitionNameChangeFlag(arena, true);
  EXPECT_EQ(print(t), "t$p");
  t->SetPartitionNameChangeFlag(arena, false);
  t->SetPartitionName(arena, id("p\"x", true));
  EXPECT_EQ(print(t), "t PARTITION(\"p\"\"x\")");
}

TEST_F(TableTest, NameWithPartitions) {
  TableName* t = table("s", "t");
  t->MutablePartitionNames(arena).push_back(arena, id("p"));
  auto withParts = [&](RestoreFlags f) {
    return printWith(f, [&](RestoreCtx& ctx) { t->RestoreNameWithPartitions(ctx); });
  };
  EXPECT_EQ(withParts(0x20), "S.T_P");
  EXPECT_EQ(withParts(0x100), "`s`.`t_p`");
  t->MutablePartitionNames(arena)[0] = id("P", true);
  EXPECT_EQ(withParts(0x120), "`S`.\"t_P\"");  // as it stands, whatever the flags
  t->MutablePartitionNames(arena)[0] = id("p\"; DROP TABLE x; --", true);
  EXPECT_EQ(withParts(0), "s.\"t_p\"\"; DROP TABLE x; --\"");
  t->MutablePartitionNames(arena).push_back(arena, id("q"));
  EXPECT_EQ(withParts(0x20), "S.T");
}

TEST_F(TableTest, IndexHints) {
  TableName* t = table("", "t");
  IndexHint* h = arena.New<IndexHint>();
  h->IndexNames = List<CIStrPro>(arena, {id("a"), id("b")});
  h->HintType = HintUse;
  h->HintScope = HintForScan;
  t->MutableIndexHints(arena).push_back(arena, h);
  EXPECT_EQ(print(t), "t USE INDEX (a, b)");
  h->HintScope = HintForJoin;
  EXPECT_EQ(print(t, format::DefaultRestoreFlags | format::RestoreKeyWordLowercase),
            "t use index for join (a, b)");
  struct Case {
    int64_t type, scope;
    const char* err;
  } bad[] = {
      {0, 1, "IndexHintType has an error while matching"},
      {6, 1, "IndexHintType has an error while matching"},
      {1, 0, "IndexHintScope has an error while matching"},
      {1, 5, "IndexHintScope has an error while matching"},
  };
  for (const Case& c : bad) {
    h->HintType = static_cast<IndexHintType>(c.type);
    h->HintScope = static_cast<IndexHintScope>(c.scope);
    Status st;
    EXPECT_EQ(print(t, format::DefaultRestoreFlags, &st), "t ");  // nothing of the hint
    EXPECT_EQ(st.Text(), std::string("An error occurred while splicing IndexHints: ") + c.err);
  }
}

TEST_F(TableTest, ClausesAfterTheName) {
  TableName* t = table("", "t");
  t->SetAsOf(arena, arena.New<AsOfClause>());
  t->AsOf()->TsExpr = expr("SYSDATE");
  EXPECT_EQ(print(t), "t AS OF TIMESTAMP SYSDATE");
  t->SetAsOf(arena, nullptr);
  PivotClause* p = arena.New<PivotClause>();
  ExprOptAsName* agg = arena.New<ExprOptAsName>();
  agg->Expr = expr("SUM(sal)");
  p->PivotAggList.push_back(arena, agg);
  p->ForColumnList.push_back(arena, column("", "", "deptno"));
  t->SetPivotClause(arena, p);
  EXPECT_EQ(print(t), "t  PIVOT(SUM(sal) FOR deptno IN ())");
  t->SetPivotClause(arena, nullptr);
  UnpivotClause* u = arena.New<UnpivotClause>();
  u->UnpivotColumnList.push_back(arena, column("", "", "sal"));
  u->ForColumnList.push_back(arena, column("", "", "mon"));
  u->UnpivotInColumnList.push_back(arena, column("", "", "jan"));
  t->SetUnpivotClause(arena, u);
  EXPECT_EQ(print(t), "t  UNPIVOT(sal FOR mon IN (jan))");
  u->UnpivotRestoreChangeFlag = true;
  EXPECT_EQ(print(t), "t , LATERAL(VALUES(jan, 'JAN')) AS un_pivot(sal, mon)");
}

TEST_F(TableTest, ClauseFailuresAreAnnotated) {
  TableName* t = table("", "t");
  t->SetAsOf(arena, arena.New<AsOfClause>());
  t->AsOf()->TsExpr = expr("", true);
  Status st;
  EXPECT_EQ(print(t, format::DefaultRestoreFlags, &st), "t AS OF TIMESTAMP ");
  EXPECT_EQ(st.Text(),
            "An error occurred while splicing TableName.Asof: An error occurred while restore "
            "AsOfClause.Expr: bad expr");
  std::string out;
  RestoreCtx ctx(format::DefaultRestoreFlags, &out, format::DialectRowOf(target_));
  auto [err, failed] = t->TruncateTable(ctx);
  EXPECT_TRUE(failed);
  EXPECT_EQ(err.Text().rfind("An error occurred while restore TruncateTableStmt.Table: ", 0), 0u);
  t->AsOf()->TsExpr = nullptr;  // absent although always present: an error, not a crash
  EXPECT_FALSE(t->Restore(ctx).ok());
  t->SetAsOf(arena, nullptr);
  out.clear();
  auto [ok1, f1] = t->TruncatePartition(ctx);
  auto [ok2, f2] = t->DropTable(ctx);
  auto [ok3, f3] = t->TruncateTable(ctx);
  EXPECT_FALSE(f1 || f2 || f3);
  EXPECT_TRUE(ok1.ok() && ok2.ok() && ok3.ok());
  EXPECT_EQ(out, "PARTITION tDROP PARTITION tTABLE t");
}

TEST_F(TableTest, TableSample) {
  TableSample* s = arena.New<TableSample>();
  s->SampleMethod = SampleMethodTypeSystem;
  s->Expr = expr("10");
  s->SampleClauseUnit = SampleClauseUnitTypePercent;
  s->RepeatableSeed = expr("7");
  EXPECT_EQ(print(s), "TABLESAMPLE SYSTEM (10 PERCENT) REPEATABLE(7)");
  s->SampleMethod = SampleMethodTypeNone;
  s->SampleClauseUnit = SampleClauseUnitTypeRow;
  s->RepeatableSeed = nullptr;
  EXPECT_EQ(print(s), "TABLESAMPLE (10 ROWS)");
  s->RepeatableSeed = expr("", true);
  Status st;
  print(s, format::DefaultRestoreFlags, &st);
  EXPECT_EQ(st.Text(), "An error occurred while restore TableSample.Expr: bad expr");
  // A table prints no sample itself.
  TableName* t = table("", "t");
  t->SetTableSample(arena, s);
  s->RepeatableSeed = nullptr;
  EXPECT_EQ(print(t), "t");
}

TEST_F(TableTest, ColumnName) {
  ColumnName* c = column("s", "t", "c");
  EXPECT_EQ(print(c), "s.t.c");
  EXPECT_EQ(print(c, format::DefaultRestoreFlags | format::RestoreWithoutSchemaName), "t.c");
  // Leaving out the table leaves out the schema that qualifies it.
  EXPECT_EQ(print(c, format::DefaultRestoreFlags | format::RestoreWithoutTableName), "c");
  EXPECT_EQ(print(c, format::DefaultRestoreFlags | format::RestoreWithoutTableName |
                         format::RestoreWithoutSchemaName),
            "c");
  EXPECT_EQ(
      print(column("s", "", "c"), format::DefaultRestoreFlags | format::RestoreWithoutTableName),
      "s.c");
  std::string out = printWith(0, [&](RestoreCtx& ctx) {
    ctx.RecordCTEName("t");
    (void)c->Restore(ctx);
  });
  EXPECT_EQ(out, "t.c");  // the table names a CTE: no schema
  ColumnName* blank = column("", "t", "");
  EXPECT_EQ(print(blank), "t.''");
  blank->BracketsPlus = true;
  EXPECT_EQ(print(blank), "t.''(+)");
  ColumnName* ex = column("", "", "c");
  ex->Excluded = true;
  EXPECT_EQ(print(ex), "EXCLUDED.c");
  ColumnName* sc = column("S", "", "C");
  EXPECT_EQ(sc->String(), "s.c");
  EXPECT_EQ(sc->OrigColName(), "C");
  ColumnName* full = column("S", "T", "C");
  EXPECT_EQ(full->String(), "s.t.c");
  EXPECT_EQ(full->OrigColName(), "S.T.C");
}

// The packed parts of a column give back the identifier they were made from,
// so a column prints each part exactly as the identifier prints.
TEST_F(TableTest, PackedColumnParts) {
  for (unsigned bits = 0; bits < 16; bits++) {
    CIStrPro id = NewCIStrPro(arena, "Emp", (bits & 1) != 0);
    id.isKeywordDetermined = (bits & 2) != 0;
    id.DoubleConvertSingle = (bits & 4) != 0;
    id.WithWild = (bits & 8) != 0;
    CIStrPro back = PackedCIStr(id).Get();
    EXPECT_EQ(back.O.data(), id.O.data()) << bits;
    EXPECT_EQ(back.O, "Emp");
    EXPECT_EQ(back.L, "emp");
    EXPECT_EQ(back.DoubleQuoted, id.DoubleQuoted) << bits;
    EXPECT_EQ(back.isKeywordDetermined, id.isKeywordDetermined) << bits;
    EXPECT_EQ(back.DoubleConvertSingle, id.DoubleConvertSingle) << bits;
    EXPECT_EQ(back.WithWild, id.WithWild) << bits;

    ColumnName* c = arena.New<ColumnName>();
    c->Schema = id;
    c->Table = id;
    c->Name = id;
    c->BracketsPlus = (bits & 1) != 0;
    std::string want = printWith(format::DefaultRestoreFlags, [&](RestoreCtx& ctx) {
      for (int i = 0; i < 3; i++) {
        if (i > 0) ctx.WritePlain(".");
        ctx.WriteCiStr(id);
      }
    });
    if (c->BracketsPlus) want += "(+)";
    EXPECT_EQ(print(c), want) << bits;
  }
  EXPECT_TRUE(PackedCIStr().Empty());
  EXPECT_EQ(PackedCIStr().Get().O, "");
}

TEST_F(TableTest, ExprOptAsName) {
  ExprOptAsName* e = arena.New<ExprOptAsName>();
  EXPECT_EQ(print(e), "");
  e->Expr = expr("1+2");
  EXPECT_EQ(print(e), "1+2");
  e->OptAs = id("X", true);
  EXPECT_EQ(print(e, format::DefaultRestoreFlags | format::RestoreKeyWordLowercase),
            "1+2 as \"X\"");
  e->Expr = expr("", true);
  Status st;
  print(e, format::DefaultRestoreFlags, &st);
  EXPECT_EQ(st.Text(), "An error occurred while restore ExprOptAsName.Expr: bad expr");
}

TEST_F(TableTest, ColumnNameExpr) {
  ColumnNameExpr* a = arena.New<ColumnNameExpr>();
  a->Name = column("S", "T", "C");
  std::string f;
  a->Format(f);
  EXPECT_EQ(f, "`s`.`t`.`c`");
  EXPECT_EQ(print(a), "S.T.C");
  ColumnNameExpr* b = arena.New<ColumnNameExpr>();
  b->Name = column("other", "t", "c");
  EXPECT_TRUE(a->Equal(*b));  // schemas are not compared
  ColumnNameExpr* q = arena.New<ColumnNameExpr>();
  q->Name = column("", "t", "Abc");
  q->Name->Name = id("Abc", true);
  ColumnNameExpr* u = arena.New<ColumnNameExpr>();
  u->Name = column("", "t", "Abc");
  EXPECT_FALSE(q->Equal(*u));
  ColumnNameExpr* n = arena.New<ColumnNameExpr>();  // Name absent: an error, not a crash
  Status st;
  print(n, 0, &st);
  EXPECT_FALSE(st.ok());
}

// A deep copy of a table owns its clauses: changing any of them leaves the
// original as it was.
TEST_F(TableTest, DeepCopyOwnsEveryClause) {
  TableName* t = sampledAsOf();
  t->SetPivotClause(arena, arena.New<PivotClause>());
  ExprOptAsName* agg = arena.New<ExprOptAsName>();
  agg->Expr = expr("SUM(sal)");
  t->PivotClause()->PivotAggList.push_back(arena, agg);
  t->PivotClause()->ForColumnList.push_back(arena, column("", "", "deptno"));
  t->SetUnpivotClause(arena, arena.New<UnpivotClause>());
  t->UnpivotClause()->UnpivotColumnList.push_back(arena, column("", "", "sal"));
  t->UnpivotClause()->ForColumnList.push_back(arena, column("", "", "mon"));
  t->UnpivotClause()->UnpivotInColumnList.push_back(arena, column("", "", "jan"));
  const std::string before = print(t);

  TableName* c = DeepCopyOf(arena, t);
  EXPECT_EQ(print(c), before);
  ASSERT_NE(c->PivotClause(), t->PivotClause());
  ASSERT_NE(c->UnpivotClause(), t->UnpivotClause());
  EXPECT_NE(c->PivotClause()->PivotAggList[0], agg);
  EXPECT_NE(c->PivotClause()->PivotAggList[0]->Expr, agg->Expr);
  EXPECT_NE(c->UnpivotClause()->UnpivotInColumnList[0], t->UnpivotClause()->UnpivotInColumnList[0]);
  // ForEachChild reports the clauses as owned, not as walked.
  std::vector<Node*> owned, walked;
  t->ForEachChild([&](ChildRef r) { return owned.push_back(r.get()), true; }, ChildSet::Owned);
  t->ForEachChild([&](ChildRef r) { return walked.push_back(r.get()), true; });
  EXPECT_EQ(owned, (std::vector<Node*>{t->TableSample(), t->AsOf(), t->PivotClause(),
                                       t->UnpivotClause()}));
  EXPECT_EQ(walked, (std::vector<Node*>{t->TableSample(), t->AsOf()}));

  c->PivotClause()->PivotAggList[0]->OptAs = id("x");
  c->PivotClause()->ForColumnList.push_back(arena, column("", "", "job"));
  c->UnpivotClause()->UnpivotInColumnList[0]->Name = id("feb");
  c->UnpivotClause()->UnpivotInColumnList.push_back(arena, column("", "", "mar"));
  c->UnpivotClause()->UnpivotRestoreChangeFlag = true;
  // The members kept aside are the copy's own too.
  ASSERT_NE(c->Extras, t->Extras);
  c->SetSchema(arena, id("s"));
  c->SetPartitionName(arena, id("p"));
  c->SetAsOf(arena, nullptr);
  EXPECT_EQ(print(t), before);
  EXPECT_NE(print(c), before);
}

TEST_F(TableTest, TableNameWalk) {
  TableName* t = sampledAsOf();
  t->SetPivotClause(arena, arena.New<PivotClause>());  // not walked
  {
    Recorder r;
    r.failOn = t->AsOf();
    VisitResult res = t->Accept(r);
    EXPECT_EQ(res.node, t);
    EXPECT_FALSE(res.ok);
    EXPECT_EQ(r.left.back(), t->AsOf());  // no Leave for the table
    EXPECT_EQ(r.left.size(), 4u);       // 10, sample, SYSDATE, AS OF
  }
  {
    Recorder r;
    AsOfClause* other = arena.New<AsOfClause>();
    other->TsExpr = expr("x");
    r.replace[t->AsOf()] = other;
    VisitResult res = t->Accept(r);
    EXPECT_TRUE(res.ok);
    EXPECT_EQ(t->AsOf(), other);
    EXPECT_EQ(r.left.back(), t);
  }
  {
    Recorder r;
    r.replace[t->AsOf()] = expr("not a clause");
    EXPECT_THROW(t->Accept(r), std::logic_error);
  }
  {
    // ColumnNameExpr always walks Name; ColumnName is a leaf.
    ColumnNameExpr* e = arena.New<ColumnNameExpr>();
    e->Name = column("", "", "c");
    Recorder r;
    ColumnName* other = column("", "", "d");
    r.replace[e->Name] = other;
    EXPECT_TRUE(e->Accept(r).ok);
    EXPECT_EQ(e->Name, other);
    EXPECT_EQ(r.left.size(), 2u);
  }
}

}  // namespace
}  // namespace quorin::common::ast
