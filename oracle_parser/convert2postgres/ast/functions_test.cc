#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/errors/biz_errors.h"
#include "oracle_parser/convert2postgres/ast/test_util.h"

namespace quorin::oracle_parser::convert2postgres::ast {
namespace {

class PgFuncTest : public testing::PgAstTest {
 protected:
  FuncCallExpr* call(std::string_view name, std::vector<ExprNode*> args,
                     FuncCallExprType tp = FuncCallExprTypeKeyword) {
    auto* f = make<FuncCallExpr>();
    f->FnName = ci(name);
    f->Tp = tp;
    for (ExprNode* a : args) f->Args.push_back(arena, a);
    return f;
  }
  FuncCastExpr* cast(CastFunctionType kind, uint8_t code) {
    auto* c = make<FuncCastExpr>();
    c->Expr = col("c");
    c->Tp = arena.New<types::FieldType>();
    c->Tp->Init(code);
    c->FunctionType = kind;
    return c;
  }
  ListAggFuncExpr* listAgg(std::vector<ExprNode*> args) {
    auto* l = make<ListAggFuncExpr>();
    l->F = "listagg";
    for (ExprNode* a : args) l->Args.push_back(arena, a);
    l->ArgsArena = &arena;
    return l;
  }
  WindowSpec* partitioned() {
    auto* spec = make<WindowSpec>();
    spec->PartitionBy = make<PartitionByClause>();
    spec->PartitionBy->Items = list<ByItem>({by(col("g"))});
    return spec;
  }
};

TEST_F(PgFuncTest, CallsPrintTheirPostgresForms) {
  auto* count = make<AggregateFuncExpr>();
  count->F = "count";
  count->Distinct = true;
  count->Args = list<ExprNode>({col("x")});
  count->Spec = make<WindowSpec>();
  auto* filtered = make<AggregateFuncExpr>();
  filtered->F = "count";
  filtered->Distinct = true;
  filtered->Args = list<ExprNode>({col("x")});
  filtered->Filter = bin(opcode::GT, col("y"), lit(0));
  auto* overAgg = make<AggregateFuncExpr>();
  overAgg->F = "sum";
  overAgg->Args = list<ExprNode>({col("x")});
  overAgg->Spec = partitioned();
  auto* rowNumber = make<WindowFuncExpr>();
  rowNumber->F = "row_number";
  rowNumber->Spec = make<WindowSpec>();
  auto* trim = make<TrimFuncCallExpr>();
  trim->FnName = ci("trim");
  auto* leading = make<TrimDirectionExpr>();
  leading->Direction = TrimLeading;
  trim->Args = list<ExprNode>({col("s"), lit("x"), leading});
  auto* trimNull = make<TrimFuncCallExpr>();
  trimNull->FnName = ci("trim");
  trimNull->Args = list<ExprNode>({col("s"), lit(nullptr)});
  auto* position = make<DirectFuncCallExpr>();
  position->FnName = ci("position");
  position->OpType = "IN";
  position->Args = list<ExprNode>({lit("b"), col("s")});
  auto* interval = make<IntervalFuncCallExpr>();
  interval->FnName = ci("interval");
  interval->Args = lit("1");
  interval->UnitToLeft = TimeUnitDay;
  interval->ArgsUnitToLeft = list<ExprNode>({lit(2)});
  interval->UnitToRight = TimeUnitSecond;
  interval->ArgsUnitToRight = list<ExprNode>({lit(3)});
  auto* generic = call("f", {}, FuncCallExprTypeGeneric);
  generic->Schema = id("s");
  auto* unit21 = make<TimeUnitExpr>();
  unit21->Unit = static_cast<TimeUnitType>(21);
  expectTexts({
      {"localtimestamp ignores arguments", call("localtimestamp", {lit(3)}), "LOCALTIMESTAMP "},
      {"date literal", call("'veza`.(dateliteral", {lit("2020-01-01")}), "DATE '2020-01-01'"},
      {"plain call", call("upper", {col("a"), lit(1)}), "upper(a, 1)"},
      {"generic call", generic, "s.f()"},
      {"generic call quoted", generic, "\"s\".\"f\"()", 2049 | 0x80},
      {"cast", cast(CastFunction, 36), "CAST(c AS text)"},
      {"convert", cast(CastConvertFunction, 36), "CONVERT(c, text)"},
      {"binary", cast(CastBinaryOperator, 36), "BINARY c"},
      {"distinct aggregate", count, "count(DISTINCT x)"},
      {"filter", filtered, "count(DISTINCT x) FILTER (WHERE y>0)"},
      {"aggregate over", overAgg, "sum(x) OVER(PARTITION BY g)"},
      {"window function", rowNumber, "row_number() OVER ()"},
      {"trim leading", trim, "trim(LEADING 'x' FROM s)"},
      {"trim null characters", trimNull, "trim(FROM s)"},
      {"position", position, "position('b' IN s)"},
      {"interval value", interval, "interval '1' DAY(2) TO SECOND(3)"},
      {"unit without word", unit21, ""},
  });
}

TEST_F(PgFuncTest, StringAggKeepsItsDefaultSeparator) {
  auto* withSep = listAgg({col("name"), lit(",")});
  withSep->Order = orderBy(col("id"));
  EXPECT_EQ(print(withSep), "STRING_AGG(name, ',' ORDER BY id)");

  auto* one = listAgg({col("name")});
  EXPECT_EQ(print(one), "STRING_AGG(name, '')");
  ASSERT_EQ(one->Args.size(), 2u);
  EXPECT_EQ(print(one), "STRING_AGG(name, '')");
  EXPECT_EQ(one->Args.size(), 2u);

  // Built without its arena, the node prints the separator without keeping it.
  auto* loose = listAgg({col("name")});
  loose->ArgsArena = nullptr;
  EXPECT_EQ(print(loose), "STRING_AGG(name, '')");
  EXPECT_EQ(loose->Args.size(), 1u);
}

TEST_F(PgFuncTest, StringAggWithinGroupOverPartitionFailsBeforeWriting) {
  auto* l = listAgg({col("name"), lit(",")});
  l->WithinGroup = true;
  l->Spec = partitioned();
  std::string out;
  Status st = printStatus(l, 2049, &out);
  ASSERT_FALSE(st.ok());
  const auto* biz = As<common::errors::QuorinError>(st.error());
  ASSERT_NE(biz, nullptr);
  EXPECT_EQ(biz->Code, "BVQ00004");
  EXPECT_EQ(st.error().Text(),
            "[BVQ00004]当前不支持此特性: 在窗口函数中使用 GROUP BY 内的 LISTAGG");
  EXPECT_EQ(out, "");
}

TEST_F(PgFuncTest, IncompleteCallsFailInsteadOfPrinting) {
  auto* badCast = cast(CastFunction, 36);
  badCast->FunctionType = static_cast<CastFunctionType>(7);
  auto* noType = cast(CastFunction, 36);
  noType->Tp = nullptr;
  auto* oneArg = make<DirectFuncCallExpr>();
  oneArg->FnName = ci("extract");
  oneArg->OpType = "FROM";
  oneArg->Args = list<ExprNode>({make<TimeUnitExpr>()});
  auto* noInterval = make<IntervalFuncCallExpr>();
  noInterval->FnName = ci("interval");
  auto* window = make<WindowFuncExpr>();
  window->F = "rank";
  auto* frame = make<FrameClause>();
  frame->Type = Ranges;
  window->Spec = make<WindowSpec>();
  window->Spec->Frame = frame;
  expectFailures({
      {"cast kind outside 1-3", badCast, "不支持的类型转换形式 7"},
      {"cast without type", noType, "FuncCastExpr.Tp"},
      {"listagg without arguments", listAgg({}), "ListAggFuncExpr.Args"},
      {"joined call with one argument", oneArg, "FuncCallExpr"},
      {"interval without value", noInterval, "IntervalFuncCallExpr.Args"},
      {"frame without bounds", window, "FrameClause.Extent.Start"},
  });
}

TEST_F(PgFuncTest, ObjectTypesPrintTheirWord) {
  std::string out;
  RestoreCtx ctx(2049, &out, common::format::DialectRowOf(common::constant::POSTGRESQL));
  EXPECT_TRUE(Restore(ObjectTypeNone, ctx).ok());
  EXPECT_TRUE(Restore(ObjectTypeColumn, ctx).ok());
  EXPECT_EQ(out, "COLUMN");
  Status st = Restore(static_cast<ObjectTypeType>(9), ctx);
  ASSERT_FALSE(st.ok());
  EXPECT_EQ(st.error().Text(), "Unsupported object type");
}

}  // namespace
}  // namespace quorin::oracle_parser::convert2postgres::ast
