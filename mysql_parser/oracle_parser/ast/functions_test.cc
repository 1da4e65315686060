#include "mysql_parser/oracle_parser/ast/functions.h"

#include <gtest/gtest.h>

#include "common/dbbase/type.h"
#include "common/types/field_type.h"
#include "mysql_parser/oracle_parser/ast/dml_select.h"
#include "mysql_parser/oracle_parser/ast/expressions.h"
#include "mysql_parser/oracle_parser/ast/flag.h"
#include "mysql_parser/oracle_parser/ast/test_util.h"
#include "mysql_parser/oracle_parser/ast/time_unit.h"

namespace quorin::mysql_parser::oracle_parser::ast {
namespace {

class FuncTest : public testing::AstTest {
 protected:
  FuncCallExpr* call(std::string_view name, std::initializer_list<ExprNode*> args,
                     FuncCallExprType tp = FuncCallExprTypeKeyword) {
    auto* f = make<FuncCallExpr>();
    f->FnName = ci(name);
    f->Args = List<ExprNode*>(arena, args);
    f->Tp = tp;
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
  ByItem* by(ExprNode* e) {
    auto* b = make<ByItem>();
    b->Expr = e;
    return b;
  }
  OrderByClause* orderBy(ExprNode* e) {
    auto* o = make<OrderByClause>();
    o->Items = list<ByItem>({by(e)});
    return o;
  }
};

TEST_F(FuncTest, CallForms) {
  FuncCallExpr* generic = call("MyFunc", {col("a"), col("b")}, FuncCallExprTypeGeneric);
  FuncCallExpr* keyword = call("MyFunc", {col("a")});
  FuncCallExpr* qualified = call("f", {}, FuncCallExprTypeGeneric);
  qualified->Schema = id("s");
  FuncCallExpr* dateOp = call("DATE_ADD", {col("d"), lit(1), lit("day")});
  dateOp->Tp = FuncCallExprTypeDateOperation;
  FuncCallExpr* json = call("JSON_OBJECT", {col("ignored")});
  json->JsonArgsPresent = true;
  auto* kv = make<JsonArgs>();
  kv->Key = lit("a");
  kv->Value = lit(1);
  kv->IsExistKeyFlag = true;
  kv->IsKeyValueFlag = true;
  auto* colon = make<JsonArgs>();
  colon->Key = lit("a");
  colon->Value = lit(1);
  FuncCallExpr* json2 = call("JSON_OBJECT", {});
  json2->JsonArgsPresent = true;
  json2->JsonArgs = list<JsonArgs>({kv, colon});
  FuncCallExpr* distinct = call("COUNT", {col("a")});
  distinct->Distinct = true;
  FuncCallExpr* convert = call("convert", {col("x"), lit("gbk")});
  convert->UsingCharSet = true;
  FuncCallExpr* setval = call("setval", {text("it's"), lit(5)});

  struct Case {
    Node* n;
    uint64_t flags;
    int32_t target;
    std::string want;
  } cases[] = {
      {generic, 2049 | 0x80, 5, "\"MyFunc\"(\"a\", \"b\")"},
      {keyword, 2049 | 0x8, 5, "MYFUNC(a)"},
      {qualified, 2049, 5, "s.f()"},
      {call("TRIM", {col("y"), lit("x"), dir(TrimBoth)}), 2049, 5, "TRIM(BOTH 'x' FROM y)"},
      {call("TRIM", {col("y"), lit(nullptr), dir(TrimLeading)}), 2049, 5, "TRIM(LEADING FROM y)"},
      {call("TRIM", {col("y"), lit("x")}), 2049, 5, "TRIM('x' FROM y)"},
      {call("TRIM", {col("y")}), 2049, 5, "TRIM(y)"},
      {call("DATE_ADD", {col("d"), lit(1), unit(TimeUnitDay)}), 2049, 5,
       "DATE_ADD(d, INTERVAL 1 DAY)"},
      {dateOp, 2049, 5, "DATE_ADD(d, 1, 'day')"},
      {call("extract", {unit(TimeUnitYear), col("d")}), 2049, 5, "extract(YEAR FROM d)"},
      {call("position", {col("a"), col("b")}), 2049, 5, "position(a IN b)"},
      {convert, 2049, 23, "convert(x USING 'gbk')"},
      {convert, 2049, 16, "convert(x, 'gbk')"},
      {setval, 2049, 5, "setval('it''s', 5)"},
      {call("'veza`.(dateliteral", {lit("2020-01-01")}), 2049, 5, "DATE '2020-01-01'"},
      {call("'veza`.(timestampliteral", {lit("t")}), 2049, 5, "TIMESTAMP 't'"},
      {call("json_memberof", {lit(1), col("j")}), 2049, 5, "1 MEMBER OF (j)"},
      {json, 2049, 5, "JSON_OBJECT()"},
      {json2, 2049, 5, "JSON_OBJECT(KEY 'a'VALUE 1, 'a': 1)"},
      {distinct, 2049, 5, "COUNT(DISTINCT a)"},
  };
  for (const Case& c : cases) EXPECT_EQ(print(c.n, c.flags, c.target), c.want);
}

TEST_F(FuncTest, OtherCallNodes) {
  auto cast = [&](CastFunctionType t) {
    auto* c = make<FuncCastExpr>();
    c->Expr = col("x");
    c->Tp = arena.New<common::types::FieldType>(common::dbbase::TypeLonglong);
    c->FunctionType = t;
    return c;
  };
  auto* pb = make<PartitionByClause>();
  pb->Items = list<ByItem>({by(col("b"))});
  auto* over = make<WindowSpec>();
  over->PartitionBy = pb;
  auto* listagg = make<AggregateFuncExpr>();
  listagg->F = "LISTAGG";
  listagg->Args = list<ExprNode>({col("a"), lit(",")});
  listagg->Overflow = true;
  listagg->WithinGroup = true;
  listagg->Order = orderBy(col("a"));
  listagg->Spec = over;
  auto* bare = make<AggregateFuncExpr>();
  bare->F = "SUM";
  bare->Args = list<ExprNode>({col("a")});
  bare->Spec = make<WindowSpec>();
  bare->NoPartitionBy = true;
  auto* rowNumber = make<WindowFuncExpr>();
  rowNumber->F = "ROW_NUMBER";
  rowNumber->Distinct = true;
  rowNumber->Spec = make<WindowSpec>();
  rowNumber->Spec->OrderBy = orderBy(col("a"));
  auto* nth = make<WindowFuncExpr>();
  nth->F = "NTH_VALUE";
  nth->Args = list<ExprNode>({col("a"), lit(2)});
  nth->FromLast = true;
  nth->IgnoreNull = true;
  nth->Spec = make<WindowSpec>();
  auto* interval = make<IntervalFuncCallExpr>();
  interval->FnName = ci("INTERVAL");
  interval->Args = lit("1 2");
  interval->UnitToLeft = TimeUnitDay;
  interval->ArgsUnitToLeft = list<ExprNode>({lit(2)});
  interval->UnitToRight = TimeUnitSecond;
  interval->ArgsUnitToRight = list<ExprNode>({lit(3)});
  auto* year = make<IntervalFuncCallExpr>();
  year->FnName = ci("INTERVAL");
  year->Args = lit("3");
  year->UnitToLeft = TimeUnitYear;
  auto* direct = make<DirectFuncCallExpr>();
  direct->FnName = ci("EXTRACT");
  direct->Args = list<ExprNode>({unit(TimeUnitDay), col("d")});
  direct->OpType = "FROM";
  auto* trim = make<TrimFuncCallExpr>();
  trim->FnName = ci("TRIM");
  trim->Args = list<ExprNode>({col("s"), lit("x")});
  auto* ltrim = make<TrimFuncCallExpr>();
  ltrim->FnName = ci("LTRIM");
  ltrim->Args = list<ExprNode>({col("s"), lit("x")});
  struct Case {
    Node* n;
    std::string want;
  } cases[] = {
      {cast(CastFunction), "CAST(x AS bigint)"},
      {cast(CastConvertFunction), "CONVERT(x, bigint)"},
      {cast(CastBinaryOperator), "BINARY x"},
      {cast(static_cast<CastFunctionType>(9)), ""},
      {listagg,
       "LISTAGG(a, ',' ON OVERFLOW TRUNCATE) WITHIN GROUP (ORDER BY a) OVER(PARTITION BY b)"},
      {bare, "SUM(a) OVER()"},
      {rowNumber, "ROW_NUMBER() OVER (ORDER BY a)"},
      {nth, "NTH_VALUE(a, 2) FROM LAST IGNORE NULLS OVER ()"},
      {interval, "INTERVAL '1 2' DAY(2) TO SECOND(3)"},
      {year, "INTERVAL '3' YEAR"},
      {direct, "EXTRACT(DAY FROM d)"},
      {trim, "TRIM('x' FROM s)"},
      {ltrim, "LTRIM(s, 'x')"},
      {dir(static_cast<TrimDirectionType>(7)), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(print(c.n, 2049, 9), c.want);
  std::string out;
  cast(CastFunction)->Format(out);
  EXPECT_EQ(out, "CAST(`x` AS SIGNED)");
}

TEST_F(FuncTest, BadCallsFail) {
  FuncCallExpr* convert3 = call("convert", {col("x"), lit("gbk"), lit(1)});
  convert3->UsingCharSet = true;
  EXPECT_EQ(printError(convert3, 2049, 23), "convert 函数转换失败,convert函数最多为两个参数");
  // Forms that read fixed positions fail through Absent with too few arguments.
  auto* noInterval = make<IntervalFuncCallExpr>();
  noInterval->FnName = ci("INTERVAL");
  noInterval->Args = lit("1");
  auto* badRight = make<IntervalFuncCallExpr>();
  badRight->FnName = ci("INTERVAL");
  badRight->Args = lit("1");
  badRight->UnitToLeft = TimeUnitDay;
  badRight->UnitToRight = static_cast<TimeUnitType>(40);
  auto* direct = make<DirectFuncCallExpr>();
  direct->FnName = ci("EXTRACT");
  direct->Args = list<ExprNode>({unit(TimeUnitDay)});
  auto* noExprCast = make<FuncCastExpr>();
  noExprCast->FunctionType = CastBinaryOperator;
  Node* bad[] = {call("extract", {unit(TimeUnitDay)}),
                 call("position", {}),
                 call("date_sub", {col("d"), lit(1)}),
                 call("'veza`.(timeliteral", {}),
                 call("json_memberof", {lit(1)}),
                 unit(TimeUnitInvalid),
                 unit(static_cast<TimeUnitType>(22)),
                 noInterval,
                 badRight,
                 direct,
                 noExprCast};
  for (Node* n : bad) {
    std::string out;
    Status st = printStatus(n, 2049, 5, &out);
    ASSERT_FALSE(st.ok()) << out;
    EXPECT_TRUE(testing::IsNotSupported(st)) << st.error().Text();
  }
  auto* f = call("f", {col("a"), failing("boom")});
  EXPECT_EQ(printError(f), "An error occurred while restore FuncCallExpr.Args 1: boom");
}

// Words printed bare that could not stand as one token fail instead; a
// function's name goes through the name writer and is quoted.
TEST_F(FuncTest, BareWordsThatBreakTheTokenFail) {
  for (std::string_view word : {"a b", "x--y", "x/*", "a'b", "f(", "s;", "q\"", "e*/"}) {
    auto* var = make<VariableExpr>();
    var->Name = word;
    auto* coll = make<SetCollationExpr>();
    coll->Expr = col("a");
    coll->Collate = word;
    auto* direct = make<DirectFuncCallExpr>();
    direct->FnName = ci("EXTRACT");
    direct->Args = list<ExprNode>({col("a"), col("b")});
    direct->OpType = word;
    for (Node* n : std::initializer_list<Node*>{var, coll, direct}) {
      std::string out;
      Status st = printStatus(n, 2049, 5, &out);
      ASSERT_FALSE(st.ok()) << word << " printed " << out;
      EXPECT_TRUE(testing::IsNotSupported(st));
    }
    auto* agg = make<AggregateFuncExpr>();
    agg->F = word;
    agg->Args = list<ExprNode>({col("a")});
    auto* win = make<WindowFuncExpr>();
    win->F = word;
    const std::string quoted = "`" + std::string(word) + "`(";
    for (Node* n : std::initializer_list<Node*>{agg, win, call(word, {col("a")}),
                                                call(word, {}, FuncCallExprTypeGeneric)}) {
      std::string out;
      ASSERT_TRUE(printStatus(n, 2049, 5, &out).ok()) << word;
      EXPECT_EQ(out.substr(0, quoted.size()), quoted) << out;
    }
  }
  auto* var = make<VariableExpr>();
  var->Name = "x.y$1";
  EXPECT_EQ(print(var), ":x.y$1");
}

TEST_F(FuncTest, TimeUnitsAndDurations) {
  EXPECT_EQ(String(TimeUnitInvalid), "");
  EXPECT_EQ(String(static_cast<TimeUnitType>(22)), "");
  EXPECT_EQ(String(TimeUnitDaySecond), "DAY_SECOND");
  EXPECT_EQ(String(TimeUnitEpoch), "EPOCH");
  EXPECT_EQ(Duration(TimeUnitHour).value(), int64_t{3600} * 1000000000);
  EXPECT_EQ(Duration(TimeUnitMicrosecond).value(), 1000);
  EXPECT_EQ(Duration(TimeUnitWeek).value(), int64_t{604800} * 1000000000);
  EXPECT_EQ(Duration(TimeUnitYear).error().Text(), "YEAR 不是一个恒定的时间间隔，不能在这里使用");
  EXPECT_EQ(Duration(TimeUnitDaySecond).error().Text(),
            "DAY_SECOND 是一个复合时间单位，目前尚不支持");
  EXPECT_EQ(String(TrimBothDefault), "BOTH");
  EXPECT_EQ(String(static_cast<TrimDirectionType>(4)), "");
  EXPECT_EQ(String(GetFormatSelectorDatetime), "DATETIME");
}

TEST_F(FuncTest, FlagsBottomUp) {
  auto* marker = common::ast::NewParamMarkerExpr(arena, 0);
  auto* eq = make<BinaryOperationExpr>();
  eq->Op = opcode::EQ;
  eq->L = col("a");
  eq->R = marker;
  auto* sum = make<AggregateFuncExpr>();
  sum->F = "SUM";
  sum->Args = list<ExprNode>({col("a")});
  auto* plus = make<BinaryOperationExpr>();
  plus->Op = opcode::Plus;
  plus->L = sum;
  plus->R = lit(1);
  auto* inSub = make<PatternInExpr>();
  inSub->Expr = col("a");
  auto* inner = make<SelectStmt>();
  inner->Fields = make<FieldList>();
  auto* field = make<SelectField>();
  field->Expr = col("b");
  inner->Fields->Fields = list<SelectField>({field});
  auto* sq = make<SubqueryExpr>();
  sq->Query = inner;
  inSub->Sel = sq;
  auto* row = make<RowExpr>();
  row->Values = list<ExprNode>({lit(1), lit(2)});
  auto* var = make<VariableExpr>();
  var->Name = "v";
  auto* rn = make<WindowFuncExpr>();
  rn->F = "ROW_NUMBER";
  rn->Spec = make<WindowSpec>();
  rn->Spec->OrderBy = orderBy(col("a"));
  auto* json = call("JSON_OBJECT", {});
  json->JsonArgsPresent = true;
  auto* member = make<JsonArgs>();
  member->Key = col("k");
  json->JsonArgs = list<JsonArgs>({member});
  auto* dflt = make<DefaultExpr>();
  struct Case {
    ExprNode* n;
    uint64_t want;
  } cases[] = {
      {eq, 0xA},     {plus, 0x18},  {call("LOWER", {col("a")}), 0xC},
      {inSub, 0x28}, {row, 0},      {var, 0x40},
      {rn, 0x200},   {marker, 0x2}, {json, 0x4},
      {dflt, 0x80},
  };
  for (const Case& c : cases) {
    SetFlag(c.n);
    EXPECT_EQ(c.n->GetFlag(), c.want) << print(c.n);
  }
}

}  // namespace
}  // namespace quorin::mysql_parser::oracle_parser::ast
