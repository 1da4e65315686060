#include "oracle_parser/ast/partition.h"

#include <gtest/gtest.h>

#include "oracle_parser/ast/expressions.h"
#include "oracle_parser/ast/test_util.h"

namespace quorin::oracle_parser::ast {
namespace {

namespace model = common::model;

class PartitionTest : public testing::AstTest {
 protected:
  PartitionOptions* opts(model::PartitionType tp, std::initializer_list<std::string_view> cols) {
    auto* p = make<PartitionOptions>();
    p->Method.Tp = tp;
    for (std::string_view c : cols) p->Method.ColumnNames.push_back(arena, col(c)->Name);
    return p;
  }
  PartitionDefinition* def(std::string_view name, PartitionDefinitionClause* c) {
    auto* d = arena.New<PartitionDefinition>();
    d->Name = id(name);
    d->Clause = c;
    return d;
  }
  PartitionDefinitionClause* less(std::initializer_list<ExprNode*> bounds) {
    auto* c = arena.New<PartitionDefinitionClause>();
    c->Kind = PartitionDefinitionClauseLessThan;
    c->Exprs = List<ExprNode*>(arena, bounds);
    return c;
  }
  PartitionDefinitionClause* in(std::initializer_list<std::initializer_list<ExprNode*>> rows) {
    auto* c = arena.New<PartitionDefinitionClause>();
    c->Kind = PartitionDefinitionClauseIn;
    for (auto row : rows) c->Values.push_back(arena, List<ExprNode*>(arena, row));
    return c;
  }
  PartitionDefinitionClause* kind(PartitionDefinitionClauseKind k) {
    auto* c = arena.New<PartitionDefinitionClause>();
    c->Kind = k;
    return c;
  }
  SubPartitionDefinition* sub(std::string_view name) {
    auto* s = arena.New<SubPartitionDefinition>();
    s->Name = ci(name);
    return s;
  }
  ExprNode* maxv() { return make<MaxValueExpr>(); }
  // The range table of the partition-table example.
  PartitionOptions* rangeTables() {
    auto* p = opts(model::PartitionTypeRange, {"c"});
    p->Definitions = List<PartitionDefinition*>(
        arena, {def("p1", less({text("10")})), def("p2", less({maxv()}))});
    p->Table = table("t");
    p->ConcatPartitionName = true;
    return p;
  }
};

TEST_F(PartitionTest, Printing) {
  auto* range = opts(model::PartitionTypeRange, {"c"});
  range->Definitions =
      List<PartitionDefinition*>(arena, {def("p1", less({text("10")})), def("p2", less({maxv()}))});
  auto* listCols = opts(model::PartitionTypeList, {"a", "b"});
  listCols->Method.ShowColumns = true;
  auto* keyAlg = opts(model::PartitionTypeKey, {"id"});
  keyAlg->Method.KeyAlgorithm = arena.New<PartitionKeyAlgorithm>(PartitionKeyAlgorithm{2});
  auto* interval = opts(model::PartitionTypeRange, {"d"});
  interval->Method.Interval = make<PartitionInterval>();
  interval->Method.Interval->IntervalExpr.Expr = text("e");
  auto* hashed = opts(model::PartitionTypeHash, {"c"});
  hashed->Method.Linear = true;
  hashed->Method.Num = 4;
  hashed->Sub = arena.New<PartitionMethod>();
  hashed->Sub->Tp = model::PartitionTypeKey;
  hashed->Sub->Expr = text("k");
  hashed->Sub->Num = 2;
  auto* values = opts(model::PartitionTypeList, {"a"});
  auto* withSubs = def("p3", in({{text("5")}}));
  withSubs->Sub = List<SubPartitionDefinition*>(arena, {sub("s1"), sub("s2")});
  auto* comment = make<TableOption>();
  comment->Tp = TableOptionComment;
  comment->StrValue = "c";
  withSubs->Options = List<TableOption*>(arena, {comment});
  values->Definitions = List<PartitionDefinition*>(
      arena, {def("p1", in({{text("1")}, {text("2")}})),
              def("p2", in({{text("1"), text("2")}, {text("3"), text("4")}})), withSubs,
              def("pd", in({}))});
  struct Case {
    Node* n;
    std::string want;
  } cases[] = {
      {range,
       "PARTITION BY RANGE (c) (PARTITION p1 VALUES LESS THAN (10),PARTITION p2 VALUES LESS THAN "
       "(MAXVALUE))"},
      {listCols, "PARTITION BY LIST COLUMNS (a,b)"},
      {keyAlg, "PARTITION BY KEY ALGORITHM = 2 (id)"},
      {interval, "PARTITION BY RANGE (d) INTERVAL (e)"},
      {hashed, "PARTITION BY LINEAR HASH (c) PARTITIONS 4 SUBPARTITION BY KEY (k) SUBPARTITIONS 2"},
      {values,
       "PARTITION BY LIST (a) (PARTITION p1 VALUES (1, 2),PARTITION p2 VALUES ((1, 2), (3, 4)),"
       "PARTITION p3 VALUES (5) COMMENT = 'c' (SUBPARTITION s1,SUBPARTITION s2),PARTITION pd "
       "DEFAULT)"},
  };
  for (const Case& c : cases) EXPECT_EQ(print(c.n), c.want);
  EXPECT_EQ(withSubs->Comment(), std::make_pair(std::string_view("c"), true));
  EXPECT_FALSE(values->Definitions[0]->Comment().second);
}

TEST_F(PartitionTest, Validate) {
  auto* hash = opts(model::PartitionTypeHash, {"c"});
  ASSERT_TRUE(hash->Validate().ok());
  EXPECT_EQ(print(hash), "PARTITION BY HASH (c) PARTITIONS 1");

  auto withDefs = [&](model::PartitionType tp, uint64_t num,
                      std::initializer_list<PartitionDefinition*> defs,
                      std::initializer_list<std::string_view> cols = {"c"}) {
    auto* p = opts(tp, cols);
    p->Method.Num = num;
    p->Definitions = List<PartitionDefinition*>(arena, defs);
    return p;
  };
  auto subs = [&](PartitionDefinition* d, int n) {
    for (int i = 0; i < n; i++) d->Sub.push_back(arena, sub("s"));
    return d;
  };
  auto* subMethod =
      withDefs(model::PartitionTypeRange, 0,
               {subs(def("p1", less({text("1")})), 2), subs(def("p2", less({text("2")})), 2)});
  subMethod->Sub = arena.New<PartitionMethod>();
  subMethod->Sub->Tp = model::PartitionTypeHash;
  subMethod->Sub->Num = 4;
  auto* interval = opts(model::PartitionTypeRange, {"c"});
  interval->Method.Interval = make<PartitionInterval>();
  struct Case {
    PartitionOptions* p;
    std::string want;  // empty: valid
  } cases[] = {
      {withDefs(model::PartitionTypeRange, 3,
                {def("p1", less({text("1")})), def("p2", less({text("2")}))}),
       "Wrong number of partitions defined, mismatch with previous setting"},
      {withDefs(model::PartitionTypeRange, 2,
                {def("p1", less({text("1")})), def("p2", less({text("2")}))}),
       ""},
      {withDefs(model::PartitionTypeRange, 0,
                {subs(def("p1", less({text("1")})), 2), subs(def("p2", less({text("2")})), 3)}),
       "Wrong number of subpartitions defined, mismatch with previous setting"},
      {subMethod, "Wrong number of subpartitions defined, mismatch with previous setting"},
      {withDefs(model::PartitionTypeRange, 0, {subs(def("p1", less({text("1")})), 1)}),
       "It is only possible to mix RANGE/LIST partitioning with HASH/KEY partitioning for "
       "subpartitioning"},
      {interval, ""},
      {opts(model::PartitionTypeList, {"c"}), "For LIST partitions each partition must be defined"},
      {withDefs(model::PartitionTypeRange, 0, {def("p1", less({text("1"), text("2")}))}),
       "Inconsistency in usage of column lists for partitioning"},
      {withDefs(model::PartitionTypeRange, 0, {def("p1", less({text("1"), text("2")}))}, {}),
       "Cannot have more than one value for this type of RANGE partitioning"},
      {withDefs(model::PartitionTypeRange, 0, {def("p1", in({{text("1")}}))}),
       "Only LIST PARTITIONING can use VALUES IN in partition definition"},
      {withDefs(model::PartitionTypeList, 0, {def("p1", kind(PartitionDefinitionClauseNone))}),
       "Syntax : LIST PARTITIONING requires definition of VALUES IN for each partition"},
      {withDefs(model::PartitionTypeList, 0,
                {def("p1", in({{text("1"), text("2")}, {text("3")}}))}),
       "Inconsistency in usage of column lists for partitioning"},
      {withDefs(model::PartitionTypeList, 0, {def("p1", in({{text("1"), text("2")}}))}, {}),
       "Row expressions in VALUES IN only allowed for multi-field column partitioning"},
      {withDefs(model::PartitionTypeSystemTime, 0,
                {def("p1", kind(PartitionDefinitionClauseHistory))}),
       "Wrong Partitions: must have at least one HISTORY and exactly one last CURRENT"},
      {withDefs(model::PartitionTypeHash, 0, {def("p1", kind(PartitionDefinitionClauseHistory))}),
       "Wrong partitioning type, expected type: `SYSTEM_TIME`"},
  };
  for (const Case& c : cases) {
    Status st = c.p->Validate();
    if (c.want.empty()) {
      EXPECT_TRUE(st.ok()) << st.Text();
      continue;
    }
    ASSERT_FALSE(st.ok());
    EXPECT_NE(st.Text().find(c.want), std::string::npos) << st.Text();
    EXPECT_EQ(st.Text().rfind("[ddl:", 0), 0u) << st.Text();
  }
  EXPECT_EQ(subMethod->Method.Num, 2u);
}

TEST_F(PartitionTest, PartitionTables) {
  auto* range = rangeTables();
  range->Table->Name = id("T", true);
  std::string before = print(range->Table);
  EXPECT_EQ(
      print(range),
      "PARTITION BY RANGE (c);CREATE TABLE T$p1 PARTITION OF \"T\" for values from  (MINVALUE)  "
      "to (10);CREATE TABLE T$p2 PARTITION OF \"T\" for values from (10) to (MAXVALUE);");
  EXPECT_EQ(print(range->Table), before);
  EXPECT_EQ(range->Table->Name.O, "T");
  EXPECT_TRUE(range->Table->Name.DoubleQuoted);

  EXPECT_EQ(print(rangeTables(), 2049 | 0x8),
            "PARTITION BY RANGE (c);CREATE TABLE t$p1 PARTITION OF t FOR VALUES FROM  (MINVALUE)  "
            "TO (10);CREATE TABLE t$p2 PARTITION OF t FOR VALUES FROM (10) TO (MAXVALUE);");

  auto* lists = opts(model::PartitionTypeList, {"a"});
  auto* dflt = make<DefaultExpr>();
  lists->Definitions = List<PartitionDefinition*>(
      arena, {def("p1", in({{text("1")}, {text("2")}})), def("pd", in({{dflt}})),
              def("px", in({{text("x + 1")}}))});
  lists->Table = table("t");
  lists->ConcatPartitionName = true;
  EXPECT_EQ(print(lists),
            "PARTITION BY LIST (a);CREATE TABLE t$p1 PARTITION OF t for values in (1,2);"
            "CREATE TABLE t$pd PARTITION OF t DEFAULT;CREATE TABLE t$px PARTITION OF t for values "
            "in (x + 1);");
}

TEST_F(PartitionTest, Failures) {
  auto tables = [&](std::initializer_list<PartitionDefinition*> defs) {
    auto* p = opts(model::PartitionTypeRange, {"c"});
    p->Definitions = List<PartitionDefinition*>(arena, defs);
    p->Table = table("t");
    p->ConcatPartitionName = true;
    return p;
  };
  auto* noTable = tables({def("p1", less({text("1")}))});
  noTable->Table = nullptr;
  auto* badType = opts(static_cast<model::PartitionType>(7), {"c"});
  auto* badInterval = opts(model::PartitionTypeRange, {"c"});
  badInterval->Method.Interval = make<PartitionInterval>();
  badInterval->Method.Interval->IntervalExpr.Expr = failing("boom");
  auto* plain = opts(model::PartitionTypeRange, {"c"});
  plain->Definitions = List<PartitionDefinition*>(arena, {def("p1", less({failing("boom")}))});
  auto* noClause = opts(model::PartitionTypeRange, {"c"});
  noClause->Definitions = List<PartitionDefinition*>(arena, {def("p1", nullptr)});
  struct Case {
    PartitionOptions* p;
    bool notSupported;
    std::string want;
  } cases[] = {
      {tables({def("p1", kind(PartitionDefinitionClauseNone))}), true,
       "目前不支持其他 partitionDefinitionClause"},
      {tables({def("p1", in({{text("1"), text("2")}}))}), true, ""},
      {tables({def("p1", less({text("1"), text("2")}))}), true, ""},
      {tables({def("p1", in({{text("1")}})), def("p2", less({text("2")}))}), true, ""},
      {tables({def("p1", less({failing("boom")}))}), false,
       "An error occurred while restore PartitionDefinitionClauseLessThan.Exprs[0]: boom"},
      {tables({def("p1", in({{failing("boom")}}))}), false,
       "An error occurred while restore PartitionDefinitionClauseIn.Values: boom"},
      {noTable, true, ""},
      {badType, true, ""},
      {badInterval, false,
       "An error occurred while restore PartitionOptions.PartitionMethod: An error occurred while "
       "restore PartitionMethod.Interval: boom"},
      {plain, false,
       "An error occurred while restore PartitionOptions.Definitions[0]: An error occurred while "
       "restore PartitionDefinition.Clause: An error occurred while restore "
       "PartitionDefinitionClauseLessThan.Exprs[0]: boom"},
      {noClause, true, ""},
  };
  for (const Case& c : cases) {
    std::string out;
    RestoreCtx ctx = common::format::NewRestoreCtx(2049, &out);
    Status st = c.p->Restore(ctx);
    ASSERT_FALSE(st.ok()) << out;
    EXPECT_EQ(testing::IsNotSupported(st), c.notSupported) << st.Text();
    EXPECT_NE(st.Text().find(c.want), std::string::npos) << st.Text();
    if (c.p->Table != nullptr) {
      EXPECT_EQ(c.p->Table->Name.O, "t");
    }
  }
}

}  // namespace
}  // namespace quorin::oracle_parser::ast
