#include "oracle_parser/ast/functions.h"

#include <gtest/gtest.h>

#include "common/ast/hooks.h"
#include "common/dbbase/type.h"
#include "common/types/field_type.h"
#include "common/valueop/datum.h"
#include "oracle_parser/ast/dml_tables.h"
#include "oracle_parser/ast/query_clauses.h"
#include "oracle_parser/ast/test_util.h"

namespace quorin::oracle_parser::ast {
namespace {

class FuncTest : public testing::AstTest {
 protected:
  ExprNode* lit(const common::valueop::Value& v) {
    return common::ast::NewValueExpr(arena, v, "", "");
  }
  FuncCallExpr* call(std::string_view name, std::initializer_list<ExprNode*> args,
                     FuncCallExprType tp = FuncCallExprTypeKeyword) {
    auto* f = make<FuncCallExpr>();
    f->FnName = ci(name);
    f->Tp = tp;
    f->Args = list<ExprNode>(args);
    return f;
  }
  TimeUnitExpr* unit(TimeUnitType u) {
    auto* t = make<TimeUnitExpr>();
    t->Unit = u;
    return t;
  }
  TrimDirectionExpr* dir(TrimDirectionType d) {
    auto* t = make<TrimDirectionExpr>();
    t->Direction = d;
    return t;
  }
  OrderByClause* orderBy(std::string_view e) {
    auto* b = make<ByItem>();
    b->Expr = text(e);
    auto* o = make<OrderByClause>();
    o->Items = list<ByItem>({b});
    return o;
  }
  JsonArgs* json(ExprNode* k, ExprNode* v, bool valueKw, bool keyKw) {
    auto* j = make<JsonArgs>();
    j->Key = k;
    j->Value = v;
    j->IsKeyValueFlag = valueKw;
    j->IsExistKeyFlag = keyKw;
    return j;
  }
};

TEST_F(FuncTest, CallForms) {
  auto* json0 = call("JSON_OBJECT", {text("ignored")});
  json0->JsonArgsPresent = true;
  auto* json2 = call("JSON_OBJECT", {});
  json2->JsonArgsPresent = true;
  json2->JsonArgs =
      list<JsonArgs>({json(lit("a"), lit(1), true, true), json(lit("b"), lit(2), false, false)});
  auto* qualified = call("f", {text("a")}, FuncCallExprTypeGeneric);
  qualified->Schema = id("pkg");
  auto* distinct = call("COUNT", {text("a")});
  distinct->Distinct = true;
  struct Case {
    Node* n;
    uint64_t flags;
    std::string want;
  } cases[] = {
      {call("NVL", {text("a"), text("0")}), 2049, "NVL(a, 0)"},
      {call("TRIM", {text("s"), lit("x"), dir(TrimLeading)}), 2049, "TRIM(LEADING 'x' FROM s)"},
      {call("TRIM", {text("s"), lit(nullptr)}), 2049, "TRIM(FROM s)"},
      {call("TRIM", {text("s")}), 2049, "TRIM(s)"},
      {call("TRIM", {}), 2049, "TRIM()"},
      {call("TRIM", {text("a"), text("b"), text("c"), text("d")}), 2049, "TRIM()"},
      {call("EXTRACT", {unit(TimeUnitYear), text("d")}), 2049, "EXTRACT(YEAR FROM d)"},
      {call("POSITION", {text("'a'"), text("s")}), 2049, "POSITION('a' IN s)"},
      {call("DATE_ADD", {text("d"), text("1"), unit(TimeUnitDay)}), 2049,
       "DATE_ADD(d, INTERVAL 1 DAY)"},
      {call("DATE_ADD", {text("d"), text("1"), unit(TimeUnitDay)}, FuncCallExprTypeDateOperation),
       2049, "DATE_ADD(d, 1, DAY)"},
      {call("setval", {text("s1"), text("10")}), 2049, "setval('s1', 10)"},
      {call("setval", {text("s1"), text("10")}), 0x802, "setval('s1', 10)"},
      {call("setval", {text("s1"), text("10")}), 0, "setval('s1', 10)"},
      {call("setval", {text("\"s'); drop table t; --\""), text("10")}), 2049,
       "setval('\"s''); drop table t; --\"', 10)"},
      {call("setval", {col("it's"), text("10")}), 2049 | 0x80, "setval('\"it''s\"', 10)"},
      {call("'veza`.(dateliteral", {lit("2024-01-31")}), 2049, "DATE '2024-01-31'"},
      {call("'veza`.(timestampliteral", {lit("x")}), 2049 | 0x10, "TIMESTAMP 'x'"},
      {call("json_memberof", {text("a"), text("j")}), 2049, "a MEMBER OF (j)"},
      {call("timezone", {text("t"), text("'UTC'")}), 2049, "t AT TIME ZONE 'UTC'"},
      {call("SYSDATE2", {}), 2049, "SYSDATE2()"},
      {json0, 2049, "JSON_OBJECT()"},
      {json2, 2049, "JSON_OBJECT(KEY 'a'VALUE 1, 'b': 2)"},
      {call("f", {text("a")}, FuncCallExprTypeGeneric), 2049 | 0x80, "\"f\"(a)"},
      {call("nvl", {text("a")}), 2049 | 0x8, "NVL(a)"},
      {qualified, 2049, "pkg.f(a)"},
      {distinct, 2049, "COUNT(DISTINCT a)"},
  };
  for (const Case& c : cases) EXPECT_EQ(print(c.n, c.flags), c.want);
}

TEST_F(FuncTest, MissingArgumentPositionsFailNotSupported) {
  Node* calls[] = {call("EXTRACT", {unit(TimeUnitYear)}),
                   call("json_memberof", {text("a")}),
                   call("timezone", {}),
                   call("'veza`.(dateliteral", {}),
                   call("DATE_SUB", {text("d"), text("1")}),
                   call("position", {nullptr, text("s")}),
                   call("f", {text("a"), nullptr})};
  for (Node* n : calls) {
    std::string out;
    RestoreCtx ctx = common::format::NewRestoreCtx(2049, &out);
    EXPECT_TRUE(testing::IsNotSupported(n->Restore(ctx))) << out;
  }
  auto* direct = make<DirectFuncCallExpr>();
  direct->FnName = ci("EXTRACT");
  direct->Args = list<ExprNode>({text("YEAR")});
  EXPECT_EQ(printError(direct).substr(0, 46), "An error occurred while restore FuncCallExpr: ");
}

TEST_F(FuncTest, FailureTexts) {
  EXPECT_EQ(printError(call("f", {text("a"), failing("x")})),
            "An error occurred while restore FuncCallExpr.Args 1: x");
  EXPECT_EQ(printError(call("trim", {failing("x"), text("y")})),
            "An error occurred while restore FuncCallExpr.Args[0]: x");
  EXPECT_EQ(printError(call("position", {failing("x"), text("y")})),
            "An error occurred while restore FuncCallExpr: x");
  EXPECT_EQ(printError(call("json_memberof", {text("a"), failing("x")})),
            "An error occurred while restore FuncCallExpr.(MEMBER OF).Args[1]: x");
  auto* j = call("JSON_OBJECT", {});
  j->JsonArgsPresent = true;
  j->JsonArgs = list<JsonArgs>({json(text("k"), failing("x"), false, false)});
  EXPECT_EQ(printError(j),
            "An error occurred while restore FuncCallExpr.JsonArgs 0: An error occurred while "
            "restore FuncCallExpr.JsonArgs.Value: x");
  auto* agg = make<AggregateFuncExpr>();
  agg->F = "SUM";
  agg->Args = list<ExprNode>({failing("x")});
  EXPECT_EQ(printError(agg), "An error occurred while restore AggregateFuncExpr.Args[0]: x");
  agg->Args = list<ExprNode>({text("a")});
  agg->WithinGroup = true;
  agg->Order = orderBy("a");
  agg->Order->Items[0]->Expr = failing("x");
  EXPECT_EQ(printError(agg).substr(0, 58),
            "An error occur while restore AggregateFuncExpr.Args Order:");
}

TEST_F(FuncTest, CastKeepsContextMarkScoped) {
  auto* tp = arena.New<common::types::FieldType>(common::dbbase::TypeLonglong);
  auto* cast = make<FuncCastExpr>();
  cast->Expr = text("a");
  cast->Tp = tp;
  cast->FunctionType = CastFunction;
  for (bool before : {false, true}) {
    std::string out;
    RestoreCtx ctx(2049, &out, testing::OracleRow(), common::constant::ORACLE);
    ctx.IsInCast = before;
    Status st = cast->Restore(ctx);
    ASSERT_TRUE(st.ok()) << st.Text();
    EXPECT_EQ(ctx.IsInCast, before);
    EXPECT_EQ(out.substr(0, 10), "CAST(a AS ");
    EXPECT_EQ(out.back(), ')');
  }
  cast->FunctionType = CastConvertFunction;
  EXPECT_EQ(print(cast).substr(0, 11), "CONVERT(a, ");
  cast->FunctionType = CastBinaryOperator;
  EXPECT_EQ(print(cast), "BINARY a");
  cast->FunctionType = static_cast<CastFunctionType>(9);
  std::string out;
  EXPECT_FALSE(printError(cast, 2049, &out).empty());
  EXPECT_EQ(out, "");
  cast->FunctionType = CastFunction;
  cast->Tp = nullptr;
  EXPECT_FALSE(printError(cast).empty());
}

TEST_F(FuncTest, AggregateAndWindowCalls) {
  auto* part = make<PartitionByClause>();
  auto* pb = make<ByItem>();
  pb->Expr = text("d");
  part->Items = list<ByItem>({pb});
  auto* over = make<WindowSpec>();
  over->PartitionBy = part;
  auto* listagg = make<AggregateFuncExpr>();
  listagg->F = "LISTAGG";
  listagg->Args = list<ExprNode>({text("name"), lit(",")});
  listagg->Overflow = true;
  listagg->OverflowTrancateEmptyIndicator = true;
  listagg->OverflowTrancateWithoutCount = true;
  listagg->WithinGroup = true;
  listagg->Order = orderBy("name");
  listagg->Spec = over;
  EXPECT_EQ(print(listagg),
            "LISTAGG(name, ',' ON OVERFLOW TRUNCATE '' WITHOUT COUNT) WITHIN GROUP (ORDER BY name) "
            "OVER(PARTITION BY d)");
  auto* sum = make<AggregateFuncExpr>();
  sum->F = "SUM";
  sum->Distinct = true;
  sum->Args = list<ExprNode>({text("a")});
  sum->Spec = make<WindowSpec>();
  EXPECT_EQ(print(sum), "SUM(DISTINCT a)");
  auto* noArgs = make<AggregateFuncExpr>();
  noArgs->F = "COUNT";
  noArgs->Overflow = true;
  EXPECT_EQ(print(noArgs), "COUNT()");

  auto* ordered = make<WindowSpec>();
  ordered->OrderBy = orderBy("d");
  auto* nth = make<WindowFuncExpr>();
  nth->F = "NTH_VALUE";
  nth->Args = list<ExprNode>({text("sal"), text("2")});
  nth->FromLast = true;
  nth->IgnoreNull = true;
  nth->Spec = ordered;
  EXPECT_EQ(print(nth), "NTH_VALUE(sal, 2) FROM LAST IGNORE NULLS OVER (ORDER BY d)");
  auto* rank = make<WindowFuncExpr>();
  rank->F = "RANK";
  EXPECT_EQ(print(rank), "RANK() OVER ()");
  rank->Distinct = true;
  rank->Overflow = true;
  rank->Args = list<ExprNode>({text("a"), text("b")});
  EXPECT_EQ(print(rank, 2049 | 0x10), "rank(distinct a, b on overflow truncate) over ()");
}

TEST_F(FuncTest, VariantCalls) {
  auto* direct = make<DirectFuncCallExpr>();
  direct->FnName = ci("EXTRACT");
  direct->Args = list<ExprNode>({unit(TimeUnitYear), text("d")});
  direct->OpType = "FROM";
  auto* trim = make<TrimFuncCallExpr>();
  trim->FnName = ci("TRIM");
  trim->Args = list<ExprNode>({text("s"), lit("x"), dir(TrimTrailing)});
  auto* ltrim = make<TrimFuncCallExpr>();
  ltrim->FnName = ci("LTRIM");
  ltrim->Args = list<ExprNode>({text("s"), lit("x")});
  auto* interval = make<IntervalFuncCallExpr>();
  interval->FnName = ci("INTERVAL");
  interval->Args = lit("1 2:3:4");
  interval->UnitToLeft = TimeUnitDay;
  interval->ArgsUnitToLeft = list<ExprNode>({text("2")});
  interval->UnitToRight = TimeUnitSecond;
  interval->ArgsUnitToRight = list<ExprNode>({text("6")});
  auto* noTo = make<IntervalFuncCallExpr>();
  noTo->FnName = ci("INTERVAL");
  noTo->Args = lit("3");
  noTo->UnitToLeft = TimeUnitYear;
  noTo->ArgsUnitToRight = list<ExprNode>({text("6")});
  struct Case {
    Node* n;
    std::string want;
  } cases[] = {
      {direct, "EXTRACT(YEAR FROM d)"},
      {trim, "TRIM(TRAILING 'x' FROM s)"},
      {ltrim, "LTRIM(s, 'x')"},
      {interval, "INTERVAL '1 2:3:4' DAY(2) TO SECOND(6)"},
      {noTo, "INTERVAL '3' YEAR"},
      {json(lit("a"), lit(1), true, true), "KEY 'a'VALUE 1"},
      {json(lit("a"), lit(1), false, false), "'a': 1"},
      // A name key keeps a blank before VALUE, or the two read as one name.
      {json(text("k"), lit(1), true, true), "KEY k VALUE 1"},
      {dir(TrimBothDefault), "BOTH"},
      {unit(TimeUnitDaySecond), "DAY_SECOND"},
  };
  for (const Case& c : cases) EXPECT_EQ(print(c.n), c.want);
  // A unit without a keyword is no SQL.
  for (TimeUnitType u : {TimeUnitInvalid, static_cast<TimeUnitType>(22)}) {
    std::string out;
    RestoreCtx ctx = common::format::NewRestoreCtx(2049, &out);
    EXPECT_TRUE(testing::IsNotSupported(unit(u)->Restore(ctx)));
    EXPECT_EQ(out, "");
  }
  // Nor is an INTERVAL literal with such a unit on either side.
  for (bool left : {true, false}) {
    auto* bad = make<IntervalFuncCallExpr>();
    bad->FnName = ci("INTERVAL");
    bad->Args = lit("1");
    bad->UnitToLeft = left ? TimeUnitInvalid : TimeUnitDay;
    bad->UnitToRight = left ? TimeUnitInvalid : static_cast<TimeUnitType>(22);
    std::string out;
    RestoreCtx ctx = common::format::NewRestoreCtx(2049, &out);
    Status st = bad->Restore(ctx);
    EXPECT_TRUE(testing::IsNotSupported(st)) << left;
    EXPECT_EQ(
        st.error().Text(),
        left ? "An error occurred while restore "
               "IntervalFuncCallExpr.UnitToLeft: [BVQ00004]当前不支持此特性: 不支持的时间单位 0"
             : "An error occurred while restore "
               "IntervalFuncCallExpr.UnitToRight: [BVQ00004]当前不支持此特性: 不支持的时间单位 22");
  }
  EXPECT_EQ(String(static_cast<TrimDirectionType>(4)), "");
  EXPECT_EQ(String(GetFormatSelectorDatetime), "DATETIME");
  EXPECT_EQ(String(static_cast<GetFormatSelectorType>(0)), "");
}

TEST_F(FuncTest, Format) {
  auto* cast = make<FuncCastExpr>();
  cast->Expr = col("A");
  cast->FunctionType = CastBinaryOperator;
  auto* agg = make<AggregateFuncExpr>();
  struct Case {
    ExprNode* n;
    std::string want;
  } cases[] = {
      {call("DATE_ADD", {col("d"), text("1"), unit(TimeUnitDay)}, FuncCallExprTypeDateOperation),
       "date_add(`d`, INTERVAL 1 DAY)"},
      {call("json_memberof", {col("a"), text("j")}), "`a` MEMBER OF  (j)"},
      {call("NVL", {col("a"), text("0")}), "nvl(`a`, 0)"},
      {cast, "BINARY `a`"},
      {dir(TrimLeading), "LEADING"},
  };
  for (const Case& c : cases) EXPECT_EQ(format(c.n), c.want);
  EXPECT_THROW(format(agg), std::logic_error);
  EXPECT_THROW(format(call("date_sub", {text("d")})), std::logic_error);
}

TEST_F(FuncTest, Walks) {
  // An aggregate's empty window is not walked; a set one is.
  auto* agg = make<AggregateFuncExpr>();
  agg->Args = list<ExprNode>({text("a")});
  agg->Spec = make<WindowSpec>();
  testing::CopyVisitor v(arena);
  agg->Accept(v);
  EXPECT_EQ(v.left.size(), 2u);
  agg->Spec->Name = ci("w");
  WindowSpec* before = agg->Spec;
  auto* copy = static_cast<AggregateFuncExpr*>(agg->Accept(v).node);
  EXPECT_NE(copy->Spec, before);
  EXPECT_EQ(copy->Spec->Name.O, "w");

  // Keyword arguments hand Leave the node itself, not Enter's answer.
  struct Swap : Visitor {
    Node* to;
    Node* left = nullptr;
    EnterResult Enter(Node*) override { return {to, false}; }
    VisitResult Leave(Node* n) override {
      left = n;
      return {n, true};
    }
  } s;
  auto* u = unit(TimeUnitDay);
  s.to = unit(TimeUnitYear);
  EXPECT_EQ(u->Accept(s).node, u);
  EXPECT_EQ(s.left, u);
}

}  // namespace
}  // namespace quorin::oracle_parser::ast
