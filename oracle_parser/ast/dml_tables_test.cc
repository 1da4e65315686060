#include "oracle_parser/ast/dml_tables.h"

#include <gtest/gtest.h>

#include "common/ast/pivot.h"
#include "oracle_parser/ast/test_util.h"

namespace quorin::oracle_parser::ast {
namespace {

class TablesTest : public testing::AstTest {
 protected:
  TableSource* src(std::string_view name, std::string_view alias = {}) {
    auto* ts = make<TableSource>();
    ts->Source = table(name);
    if (!alias.empty()) ts->SetAsName(arena, id(alias));
    return ts;
  }
  Join* join(Node* l, Node* r, JoinType tp, std::string_view on = {}) {
    auto* j = make<Join>();
    j->Left = l;
    j->Right = r;
    j->Tp = tp;
    if (!on.empty()) {
      j->SetOn(arena, make<OnCondition>());
      j->On()->Expr = text(on);
    }
    return j;
  }
  Join* single(Node* n) { return join(n, nullptr, JoinType{}); }
  ByItem* by(std::string_view e, bool desc = false, OrderByNullsOption nulls = {}) {
    auto* b = make<ByItem>();
    b->Expr = text(e);
    b->Desc = desc;
    b->NullsOption = nulls;
    return b;
  }
};

TEST_F(TablesTest, NewCrossJoin) {
  // The cross join binds to the left-most leaf of a two-sided right side.
  Join* j = NewCrossJoin(arena, src("t1"), join(src("t2"), src("t3"), InnerJoin, "c"));
  EXPECT_EQ(print(j), "(t1 CROSS JOIN t2) INNER JOIN t3 ON c");

  // A parenthesised or one-sided right side gives a plain cross join.
  Join* paren = join(src("t2"), src("t3"), InnerJoin, "c");
  paren->ExplicitParens = true;
  EXPECT_EQ(print(NewCrossJoin(arena, src("t1"), paren)), "t1 CROSS JOIN (t2 INNER JOIN t3 ON c)");
  EXPECT_EQ(print(NewCrossJoin(arena, src("t1"), single(src("t2")))), "t1 CROSS JOIN (t2)");
  EXPECT_EQ(print(NewCrossJoin(arena, src("t1"), src("t2"))), "t1 CROSS JOIN t2");

  // A parenthesised RIGHT join on the way down becomes a LEFT join with
  // swapped operands; the walk goes on down its new left operand.
  Join* inner = join(src("a"), src("b"), InnerJoin, "c1");
  Join* right = join(src("x"), inner, RightJoin, "c2");
  right->ExplicitParens = true;
  Join* top = join(right, src("d"), InnerJoin, "c3");
  Join* r = NewCrossJoin(arena, src("t1"), top);
  EXPECT_EQ(r, top);
  EXPECT_EQ(right->Tp, LeftJoin);
  EXPECT_EQ(print(r),
            "(((t1 CROSS JOIN a) INNER JOIN b ON c1) LEFT JOIN x ON c2) INNER JOIN d ON c3");
}

TEST_F(TablesTest, JoinPrinting) {
  Join* comma = join(join(src("t1"), src("t2"), CommaJoin), src("t3"), CommaJoin);
  Join* natural = join(src("t1"), src("t2"), LeftJoin);
  natural->NaturalJoin = true;
  Join* plainJoin = join(src("t1"), src("t2"), JoinType{});
  Join* straight = join(src("t1"), src("t2"), InnerJoin, "c");
  straight->StraightJoin = true;
  Join* chain = join(join(src("t1"), src("t2"), InnerJoin, "c1"), src("t3"), InnerJoin, "c2");
  Join* using_ = join(src("t1"), src("t2"), InnerJoin);
  using_->SetUsing(arena, list<ColumnName>({col("a")->Name, col("b")->Name}));
  Join* plainLeft = join(single(src("t1")), src("t2"), InnerJoin, "c");
  struct Case {
    Node* n;
    uint64_t flags;
    std::string want;
  } cases[] = {
      {single(src("t")), 2049, "t"},
      {comma, 2049, "t1 , t2 , t3"},
      {natural, 2049, "t1 NATURAL LEFT JOIN t2"},
      {natural, 2049 | 0x10, "t1 natural left join t2"},
      {plainJoin, 2049, "t1 JOIN t2"},
      {straight, 2049, "t1 INNER STRAIGHT_JOIN t2 ON c"},
      {chain, 2049, "(t1 INNER JOIN t2 ON c1) INNER JOIN t3 ON c2"},
      {using_, 2049, "t1 INNER JOIN t2 USING (a,b)"},
      {plainLeft, 2049, "t1 INNER JOIN t2 ON c"},
  };
  for (const Case& c : cases) EXPECT_EQ(print(c.n, c.flags), c.want);
}

TEST_F(TablesTest, TableSourcesAndAliases) {
  TableSource* quoted = src("t", "Xy");
  quoted->SetAsName(arena, id("Xy", true));
  TableSource* ignoreAs = src("t", "x");
  ignoreAs->IgnoreAs = true;
  TableSource* withExpr = src("t", "x");
  withExpr->SetExpr(arena, text("p1"));
  TableSource* nested = make<TableSource>();
  nested->Source = join(src("a"), src("b"), InnerJoin, "c");
  nested->SetAsName(arena, id("j"));
  TableSource* asOf = src("t");
  static_cast<TableName*>(asOf->Source)->SetAsOf(arena, make<common::ast::AsOfClause>());
  static_cast<TableName*>(asOf->Source)->AsOf()->TsExpr = text("ts");
  TableSource* asOfAlias = src("emp", "e");
  asOfAlias->IgnoreAs = true;
  static_cast<TableName*>(asOfAlias->Source)->SetAsOf(arena, make<common::ast::AsOfClause>());
  static_cast<TableName*>(asOfAlias->Source)->AsOf()->TsExpr = text("ts");
  struct Case {
    Node* n;
    uint64_t flags;
    std::string want;
  } cases[] = {
      {src("t", "x"), 2049, "t AS x"},
      {ignoreAs, 2049, "t x"},
      {quoted, 2049 | 0x20 | 0x100, "`T` AS \"Xy\""},
      {withExpr, 2049, "t(p1) AS x"},
      {nested, 2049, "a INNER JOIN b ON c AS j"},
      {asOf, 2049, "t AS OF TIMESTAMP ts"},
      // The flashback clause goes before the alias.
      {asOfAlias, 2049, "emp AS OF TIMESTAMP ts e"},
  };
  for (const Case& c : cases) EXPECT_EQ(print(c.n, c.flags), c.want);

  auto* failingAsOf = src("t");
  static_cast<TableName*>(failingAsOf->Source)->SetAsOf(arena, make<common::ast::AsOfClause>());
  static_cast<TableName*>(failingAsOf->Source)->AsOf()->TsExpr = failing("x");
  EXPECT_EQ(printError(failingAsOf),
            "An error occurred while restore TableSource.AsOf: An error occurred while restore "
            "AsOfClause.Expr: x");
  auto* failingSrc = make<TableSource>();
  failingSrc->Source = join(failing("x"), nullptr, JoinType{});
  EXPECT_EQ(printError(failingSrc),
            "An error occurred while restore TableSource.Source: An error occurred while restore "
            "Join.Left: x");
}

TEST_F(TablesTest, SelectFieldsAndLists) {
  auto* star = make<SelectField>();
  star->SetWildCard(arena, make<WildCardField>());
  star->WildCard()->Schema = id("s", true);
  star->WildCard()->Table = id("t");
  auto* asAlias = make<SelectField>();
  asAlias->Expr = text("a");
  asAlias->SetAsName(arena, id("AS"));
  auto* aliased = make<SelectField>();
  aliased->Expr = text("a");
  aliased->SetAsName(arena, id("x"));
  auto* fields = make<FieldList>();
  fields->Fields = list<SelectField>({aliased, star});
  auto* group = make<GroupByClause>();
  group->Items = list<ByItem>({by("a"), by("b")});
  auto* order = make<OrderByClause>();
  order->Items =
      list<ByItem>({by("a", true, OrderByNullOptionFirst), by("b", false, OrderByNullOptionLast),
                    by("c", false, OrderByNullOptionNone)});
  auto* having = make<HavingClause>();
  having->Expr = text("n>1");
  auto* del = make<DeleteTableList>();
  del->Tables = list<TableName>({table("t1"), table("t2")});
  del->AsName = id("x");
  auto* part = make<Partition>();
  part->PartitionName = id("p1");
  part->AsName = id("x");
  struct Case {
    Node* n;
    uint64_t flags;
    std::string want;
  } cases[] = {
      {star, 2049, "\"s\".t.*"},
      {asAlias, 2049, "a AS \"AS\""},
      {fields, 2049, "a AS x, \"s\".t.*"},
      {group, 2049, "GROUP BY a,b"},
      {order, 2049, "ORDER BY a DESC NULLS FIRST,b NULLS LAST,c"},
      {having, 2049 | 0x10, "having n>1"},
      {del, 2049, "t1 AS x,t2 AS x"},
      {part, 2049, " PARTITION(p1) x"},
      {make<Partition>(), 2049, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(print(c.n, c.flags), c.want);

  auto* bad = make<FieldList>();
  bad->Fields = list<SelectField>({aliased, nullptr});
  EXPECT_EQ(printError(bad).substr(0, 51), "An error occurred while restore FieldList.Fields[1]");
  auto* badOrder = make<OrderByClause>();
  auto* badItem = by("a");
  badItem->Expr = failing("x");
  badOrder->Items = list<ByItem>({by("a"), badItem});
  EXPECT_EQ(printError(badOrder),
            "An error occurred while restore OrderByClause.Items[1]: An error occurred while "
            "restore ByItem.Expr: x");
}

// The wildcard and alias of a field live in a record made when one is set;
// a copy, shallow or deep, owns its own.
TEST_F(TablesTest, SelectFieldRecord) {
  auto* plain = make<SelectField>();
  plain->Expr = text("a");
  plain->SetAsName(arena, CIStrPro{});
  plain->SetWildCard(arena, nullptr);
  EXPECT_EQ(plain->Extras, nullptr);
  EXPECT_FALSE(plain->AsName().NotBlank());

  auto* f = make<SelectField>();
  f->Expr = text("a");
  f->SetAsName(arena, id("x"));
  for (bool deep : {false, true}) {
    auto* c =
        static_cast<SelectField*>(deep ? common::ast::DeepCopy(arena, f) : f->ShallowCopy(arena));
    ASSERT_NE(c->Extras, f->Extras) << deep;
    EXPECT_EQ(print(c), "a AS x");
    c->SetAsName(arena, id("y"));
    c->SetWildCard(arena, make<WildCardField>());
    EXPECT_EQ(print(f), "a AS x");
    EXPECT_EQ(f->WildCard(), nullptr);
  }
}

// ON and USING live in a record made when one is set; a copy, shallow or
// deep, owns its own; a walk visits them after both sides, stores its
// answers in the record and prints the same.
TEST_F(TablesTest, JoinRecord) {
  Join* plain = join(src("t1"), src("t2"), CommaJoin);
  plain->SetOn(arena, nullptr);
  plain->SetUsing(arena, {});
  EXPECT_EQ(plain->Extras, nullptr);
  EXPECT_EQ(plain->On(), nullptr);
  EXPECT_TRUE(plain->Using().empty());
  EXPECT_EQ(print(plain), "t1 , t2");

  Join* j = join(src("t1"), src("t2"), InnerJoin, "c");
  j->MutableUsing(arena).push_back(arena, col("a")->Name);
  const std::string before = print(j);
  EXPECT_EQ(before, "t1 INNER JOIN t2 ON c USING (a)");
  for (bool deep : {false, true}) {
    auto* c = static_cast<Join*>(deep ? common::ast::DeepCopy(arena, j) : j->ShallowCopy(arena));
    ASSERT_NE(c->Extras, j->Extras) << deep;
    EXPECT_EQ(c->On() != j->On(), deep);
    EXPECT_EQ(c->Using()[0] != j->Using()[0], deep);
    EXPECT_EQ(print(c), before);
    c->SetOn(arena, nullptr);
    c->MutableUsing(arena).push_back(arena, col("b")->Name);
    EXPECT_EQ(print(c), "t1 INNER JOIN t2 USING (a,b)");
    EXPECT_EQ(print(j), before);
  }

  OnCondition* on = j->On();
  ColumnName* using0 = j->Using()[0];
  testing::CopyVisitor v(arena);
  ASSERT_TRUE(j->Accept(v).ok);
  ASSERT_GE(v.left.size(), 3u);
  const std::vector<NodeKind> tail(v.left.end() - 3, v.left.end());
  EXPECT_EQ(tail, (std::vector<NodeKind>{OnCondition::kKind, ColumnName::kKind, Join::kKind}));
  EXPECT_NE(j->On(), on);
  EXPECT_NE(j->Using()[0], using0);
  EXPECT_EQ(print(j), before);
}

TEST_F(TablesTest, AbsentRequiredChildrenFailNotSupported) {
  Node* nodes[] = {make<TableRefsClause>(), make<Join>(),        make<OnCondition>(),
                   make<TableSource>(),     make<SelectField>(), make<ByItem>(),
                   make<HavingClause>()};
  for (Node* n : nodes) {
    std::string out;
    RestoreCtx ctx = common::format::NewRestoreCtx(2049, &out);
    Status st = n->Restore(ctx);
    EXPECT_TRUE(testing::IsNotSupported(st)) << n->Kind() << st.Text();
    testing::CopyVisitor v(arena);
    EXPECT_TRUE(n->Accept(v).ok);
  }
}

TEST_F(TablesTest, WalkSkipsSourceExprAndWildCard) {
  auto* ts = src("t", "x");
  ts->SetExpr(arena, text("p"));
  auto* f = make<SelectField>();
  f->SetWildCard(arena, make<WildCardField>());
  testing::CopyVisitor v(arena);
  ts->Accept(v);
  f->Accept(v);
  for (NodeKind k : v.left) {
    EXPECT_NE(k, testing::TextExpr::kKind);
    EXPECT_NE(k, WildCardField::kKind);
  }
  EXPECT_EQ(v.left.size(), 3u);  // table name, table source, select field
}

}  // namespace
}  // namespace quorin::oracle_parser::ast
