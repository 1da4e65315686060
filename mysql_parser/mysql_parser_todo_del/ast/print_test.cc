// What the output tree prints: one row per worked form and edge case, then
// the failures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/valueop/value_expr.h"
#include "mysql_parser/mysql_parser_todo_del/ast/all_nodes.h"
#include "mysql_parser/mysql_parser_todo_del/ast/flag.h"
#include "mysql_parser/oracle_parser/ast/test_util.h"

namespace quorin::mysql_parser::mysql_parser_todo_del::ast {
namespace {

using common::ast::testing::IsNotSupported;
using common::valueop::Value;

class PrintTest : public oracle_parser::ast::testing::AstTest {
 protected:
  BinaryOperationExpr* bin(opcode::Op op, ExprNode* l, ExprNode* r) {
    auto* b = make<BinaryOperationExpr>();
    b->Op = op;
    b->L = l;
    b->R = r;
    return b;
  }
  FuncCallExpr* call(std::string_view name, std::initializer_list<ExprNode*> args,
                     FuncCallExprType tp = FuncCallExprTypeKeyword) {
    auto* f = make<FuncCallExpr>();
    f->Tp = tp;
    f->FnName = ci(name);
    f->Args = list<ExprNode>(args);
    return f;
  }
  TableSource* src(Node* source, std::string_view alias = {}, bool quoted = false) {
    auto* ts = make<TableSource>();
    ts->Source = source;
    if (!alias.empty()) ts->AsName = id(alias, quoted);
    return ts;
  }
  Join* single(Node* n) {
    auto* j = make<Join>();
    j->Left = n;
    return j;
  }
  Join* join(Node* l, Node* r, JoinType tp, ExprNode* on = nullptr) {
    auto* j = make<Join>();
    j->Left = l;
    j->Right = r;
    j->Tp = tp;
    if (on != nullptr) {
      j->On = make<OnCondition>();
      j->On->Expr = on;
    }
    return j;
  }
  TableRefsClause* refs(Join* j) {
    auto* r = make<TableRefsClause>();
    r->TableRefs = j;
    return r;
  }
  SelectField* field(ExprNode* e, std::string_view alias = {}, bool quoted = false) {
    auto* f = make<SelectField>();
    f->Expr = e;
    if (!alias.empty()) f->AsName = id(alias, quoted);
    return f;
  }
  SelectStmt* select(std::initializer_list<ExprNode*> fields, Join* from = nullptr,
                     ExprNode* where = nullptr) {
    auto* s = make<SelectStmt>();
    s->SelectStmtOpts = arena.New<SelectStmtOpts>();
    s->Fields = make<FieldList>();
    for (ExprNode* e : fields) s->Fields->Fields.push_back(arena, field(e));
    if (from != nullptr) s->From = refs(from);
    s->Where = where;
    return s;
  }
  SubqueryExpr* subquery(Node* q) {
    auto* s = make<SubqueryExpr>();
    s->Query = q;
    return s;
  }
  ByItem* by(ExprNode* e, bool desc = false) {
    auto* b = make<ByItem>();
    b->Expr = e;
    b->Desc = desc;
    return b;
  }
  OrderByClause* orderBy(std::initializer_list<ByItem*> items) {
    auto* o = make<OrderByClause>();
    o->Items = list<ByItem>(items);
    return o;
  }
  TableOptimizerHint* hint(std::string_view name, std::initializer_list<std::string_view> tables,
                           std::string_view qb = {}) {
    auto* h = make<TableOptimizerHint>();
    h->HintName = ci(name);
    h->QBName = ci(qb);
    for (std::string_view t : tables)
      h->Tables.push_back(
          arena, HintTable{.DBName = {}, .TableName = ci(t), .QBName = {}, .PartitionList = {}});
    return h;
  }
  ExprNode* nullLit() { return lit(Value()); }
};

TEST_F(PrintTest, Expressions) {
  auto* like = make<PatternLikeExpr>();
  like->Expr = col("a");
  like->Pattern = lit("x%");
  like->Escape = '#';
  auto* plainLike = make<PatternLikeExpr>();
  plainLike->Expr = col("a");
  plainLike->Pattern = lit("x%");
  plainLike->Escape = '\\';
  auto* emptyIn = make<PatternInExpr>();
  emptyIn->Expr = col("a");
  auto* inSel = make<PatternInExpr>();
  inSel->Expr = col("a");
  inSel->Not = true;
  inSel->List = list<ExprNode>({lit(1)});
  inSel->Sel = subquery(select({lit(1)}));
  auto* cmp = make<CompareSubqueryExpr>();
  cmp->L = col("a");
  cmp->Op = opcode::GE;
  cmp->R = subquery(select({lit(1)}));
  cmp->All = true;
  auto* emptyCase = make<CaseExpr>();
  auto* valueCase = make<CaseExpr>();
  valueCase->Value = col("v");
  auto* arm = make<WhenClause>();
  arm->Expr = lit(1);
  arm->Result = lit("x");
  auto* fullCase = make<CaseExpr>();
  fullCase->Value = col("a");
  fullCase->WhenClauses = list<WhenClause>({arm});
  fullCase->ElseClause = lit("y");
  auto* sysVar = make<VariableExpr>();
  sysVar->Name = "sql_mode";
  sysVar->IsSystem = true;
  auto* globalVar = make<VariableExpr>();
  globalVar->Name = "sql_mode";
  globalVar->IsSystem = true;
  globalVar->ExplicitScope = true;
  globalVar->IsGlobal = true;
  auto* scopedUserVar = make<VariableExpr>();
  scopedUserVar->Name = "v";
  scopedUserVar->ExplicitScope = true;
  scopedUserVar->IsGlobal = true;
  auto* assign = make<VariableExpr>();
  assign->Name = "v";
  assign->Value = lit(1);
  auto* truthFalse = make<IsTruthExpr>();
  truthFalse->Expr = col("a");
  truthFalse->True = -3;
  auto* truthNot = make<IsTruthExpr>();
  truthNot->Expr = col("a");
  truthNot->Not = true;
  truthNot->True = 7;
  auto* match = make<MatchAgainst>();
  match->ColumnNames = list<ColumnName>({col("c1")->Name, col("c2")->Name});
  match->Against = lit("x");
  match->Modifier = FulltextSearchModifierBooleanMode;
  auto* expansion = make<MatchAgainst>();
  expansion->ColumnNames = list<ColumnName>({col("c1")->Name});
  expansion->Against = lit("x");
  expansion->Modifier = FulltextSearchModifierWithQueryExpansion;
  auto* rollup = make<WithRollupExpr>();
  rollup->Values = list<ExprNode>({col("a"), col("b")});
  auto* emptyRollup = make<WithRollupExpr>();
  auto* emptyRow = make<RowExpr>();
  auto* def = make<DefaultExpr>();
  auto* defCol = make<DefaultExpr>();
  defCol->Name = col("c")->Name;
  auto* neg = make<UnaryOperationExpr>();
  neg->Op = opcode::Minus;
  neg->V = col("a");
  auto* notA = make<UnaryOperationExpr>();
  notA->Op = opcode::Not;
  notA->V = col("a");
  auto* between = make<BetweenExpr>();
  between->Expr = col("a");
  between->Left = lit(1);
  between->Right = lit(2);
  auto* isNull = make<IsNullExpr>();
  isNull->Expr = col("a");
  isNull->Not = true;
  auto* maxValue = make<MaxValueExpr>();

  expectTexts({
      {"eq", bin(opcode::EQ, col("a"), lit(1)), "a=1"},
      {"ne on 5", bin(opcode::NE, col("a"), lit(1)), "a!=1"},
      {"ne on 20", bin(opcode::NE, col("a"), lit(1)), "a!= 1", 20},
      {"ne on 1", bin(opcode::NE, col("a"), lit(1)), "a!= 1", 1},
      {"ne spaced on 5", bin(opcode::NE, col("a"), lit(1)), "a != 1", 5, 2049 | 0x200},
      {"ne spaced on 20", bin(opcode::NE, col("a"), lit(1)), "a !=  1", 20, 2049 | 0x200},
      {"pipes on 5", bin(opcode::Pipes, col("a"), col("b")), "a||b"},
      {"pipes on 20", bin(opcode::Pipes, col("a"), col("b")), "a|| b", 20},
      {"and", bin(opcode::LogicAnd, col("x"), col("y")), "x AND y"},
      {"brackets", bin(opcode::Mul, bin(opcode::Plus, col("a"), col("b")), col("c")), "((a+b)*c)",
       5, 2049 | 0x400},
      {"absent right", bin(opcode::EQ, col("a"), nullptr), "a="},
      {"compare all", cmp, "a>=ALL (SELECT 1)"},
      {"compare all spaced", cmp, "a >= ALL (SELECT 1)", 5, 2049 | 0x200},
      {"compare not bracketed", cmp, "a>=ALL (SELECT 1)", 5, 2049 | 0x400},
      {"unary minus", neg, "-a"},
      {"unary not", notA, "not a"},
      {"case", fullCase, "CASE a WHEN 1 THEN 'x' ELSE 'y' END"},
      {"empty case", emptyCase, "CASE END"},
      {"value case", valueCase, "CASE v END"},
      {"lower keywords", between, "a between 1 and 2", 5, 0x10 | 0x1},
      {"is not null lower", isNull, "a is not null", 5, 0x10 | 0x1},
      {"maxvalue lower", maxValue, "maxvalue", 5, 0x10 | 0x1},
      {"empty in", emptyIn, "a IN ()"},
      {"in subquery wins", inSel, "a NOT IN (SELECT 1)"},
      {"like escape", like, "a LIKE 'x%' ESCAPE '#'"},
      {"like escape unquoted", like, "a LIKE x% ESCAPE #", 5, 0x800},
      {"like backslash", plainLike, "a LIKE 'x%'"},
      {"system variable", sysVar, "@@sql_mode"},
      {"global variable", globalVar, "@@GLOBAL.sql_mode"},
      {"scope of user variable", scopedUserVar, "@v"},
      {"assignment", assign, "@v:=1"},
      {"is false", truthFalse, "a IS FALSE"},
      {"is not true", truthNot, "a IS NOT TRUE"},
      {"match boolean", match, "MATCH (c1,c2) AGAINST ('x' IN BOOLEAN MODE)"},
      {"match expansion", expansion, "MATCH (c1) AGAINST ('x' WITH QUERY EXPANSION)"},
      {"match lower keeps plain", match, "match (c1,c2) against ('x' IN BOOLEAN MODE)", 5,
       0x10 | 0x1},
      {"rollup", rollup, "a, b WITH ROLLUP"},
      {"empty rollup", emptyRollup, " WITH ROLLUP"},
      {"empty row", emptyRow, "()"},
      {"default", def, "DEFAULT"},
      {"default column", defCol, "DEFAULT(c)"},
      {"true", TRUE_EXPR, " 1=1 "},
  });

  auto* bad = make<MatchAgainst>();
  bad->ColumnNames = list<ColumnName>({col("c")->Name});
  bad->Against = lit("x");
  bad->Modifier = FulltextSearchModifierBooleanMode | FulltextSearchModifierWithQueryExpansion;
  std::string out;
  Status st = printStatus(bad, 2049, 5, &out);
  ASSERT_FALSE(st.ok());
  EXPECT_EQ(st.error().Text(), "BOOLEAN MODE doesn't support QUERY EXPANSION");
  EXPECT_EQ(out, "MATCH (c) AGAINST ('x' IN BOOLEAN MODE");
}

TEST_F(PrintTest, OperatorOutsideTableFails) {
  EXPECT_TRUE(IsNotSupported(printStatus(bin(static_cast<opcode::Op>(34), col("a"), lit(1)))));
  auto* u = make<UnaryOperationExpr>();
  u->Op = static_cast<opcode::Op>(-1);
  u->V = col("a");
  EXPECT_TRUE(IsNotSupported(printStatus(u)));
}

TEST_F(PrintTest, FunctionCalls) {
  auto* nextval = call("nextval", {lit("s")});
  nextval->Schema = id("quorin");
  auto* current = call("CURRENT_DATE", {lit(1)});
  current->RestoreFuncWithoutParentheses = true;
  auto* dateLit = call("'veza`.(dateliteral", {lit("2024-01-31")});
  dateLit->RestoreFuncWithoutParentheses = true;
  auto direction = [this](TrimDirectionType d) {
    auto* t = make<TrimDirectionExpr>();
    t->Direction = d;
    return t;
  };
  auto unit = [this](TimeUnitType u) {
    auto* t = make<TimeUnitExpr>();
    t->Unit = u;
    return t;
  };
  auto agg = [this](std::string_view f, std::initializer_list<ExprNode*> args) {
    auto* a = make<AggregateFuncExpr>();
    a->F = f;
    a->Args = list<ExprNode>(args);
    return a;
  };
  auto* countDistinct = agg("count", {col("a")});
  countDistinct->Distinct = true;
  auto* concatOrdered = agg("GROUP_CONCAT", {col("a"), col("b"), lit(",")});
  concatOrdered->Order = orderBy({by(col("c"), true)});
  auto* concatSepOnly = agg("group_concat", {col("x")});
  auto* concatSepOrdered = agg("group_concat", {col("x")});
  concatSepOrdered->Order = orderBy({by(col("c"))});
  auto* cast = make<FuncCastExpr>();
  cast->Expr = col("a");
  cast->FunctionType = CastBinaryOperator;

  auto* win = make<WindowFuncExpr>();
  win->F = "row_number";
  win->Spec = make<WindowSpec>();
  win->Distinct = true;
  win->Spec->PartitionBy = make<PartitionByClause>();
  win->Spec->PartitionBy->Items = list<ByItem>({by(col("a")), by(col("b"))});
  win->Spec->OrderBy = orderBy({by(col("c")), by(col("d"))});
  auto* lag = make<WindowFuncExpr>();
  lag->F = "lag";
  lag->Args = list<ExprNode>({col("x"), lit(1)});
  lag->Spec = make<WindowSpec>();
  lag->Spec->Name = ci("w");
  lag->Spec->OnlyAlias = true;
  lag->Spec->OrderBy = orderBy({by(col("c"))});
  auto* framed = make<WindowFuncExpr>();
  framed->F = "sum";
  framed->Args = list<ExprNode>({col("x")});
  framed->Spec = make<WindowSpec>();
  framed->Spec->Frame = make<FrameClause>();
  framed->Spec->Frame->Type = Ranges;
  FrameExtent& extent = framed->Spec->Frame->Extent;
  extent.Start = make<FrameBound>();
  extent.Start->Type = Preceding;
  extent.Start->Expr = lit(1);
  extent.Start->Unit = TimeUnitMonth;
  extent.End = make<FrameBound>();
  extent.End->Type = Following;
  extent.End->Expr = lit(3);

  expectTexts({
      {"concat", call("concat", {col("a"), lit("x")}), "concat(a, 'x')"},
      {"schema", nextval, "quorin.nextval('s')"},
      {"schema quoted", nextval, "`quorin`.nextval('s')", 5, 2305},
      {"generic quoted", call("f", {lit(1)}, FuncCallExprTypeGeneric), "`f`(1)", 5, 2305},
      {"keyword lower", call("DATE_FORMAT", {col("d")}), "date_format(d)", 5, 0x10 | 0x1},
      {"without parentheses", current, "CURRENT_DATE"},
      {"trim one", call("trim", {col("s")}), "trim(s)"},
      {"trim two", call("trim", {col("s"), lit("x")}), "trim('x' FROM s)"},
      {"trim three", call("trim", {col("s"), lit("x"), direction(TrimLeading)}),
       "trim(LEADING 'x' FROM s)"},
      {"trim null chars", call("trim", {col("s"), nullLit(), direction(TrimTrailing)}),
       "trim(TRAILING FROM s)"},
      {"trim two null", call("trim", {col("s"), nullLit()}), "trim(FROM s)"},
      {"trim none", call("trim", {}), "trim()"},
      {"extract", call("extract", {unit(TimeUnitDay), col("d")}), "extract(DAY FROM d)"},
      {"date_add", call("date_add", {col("d"), lit(1), unit(TimeUnitDay)}),
       "date_add(d, INTERVAL 1 DAY)"},
      {"adddate upper", call("ADDDATE", {col("d"), lit(1), unit(TimeUnitDay)}),
       "ADDDATE(d, INTERVAL 1 DAY)"},
      {"position", call("position", {col("a"), col("b")}), "position(a IN b)"},
      {"convert", call("convert", {col("a"), col("utf8")}), "convert(a USING utf8)"},
      {"weight_string", call("weight_string", {col("x"), lit("CHAR"), lit(10)}),
       "weight_string(x AS CHAR(10))"},
      {"weight_string two", call("weight_string", {col("x"), lit("CHAR")}), "weight_string(x)"},
      {"date literal", dateLit, "DATE '2024-01-31'"},
      {"member of", call("json_memberof", {col("a"), col("b")}), "a MEMBER OF (b)"},
      {"cast binary", cast, "BINARY a"},
      {"count distinct", countDistinct, "count(DISTINCT a)"},
      {"group_concat", concatOrdered, "GROUP_CONCAT(a, b ORDER BY c DESC SEPARATOR ',')"},
      {"group_concat separator", concatSepOnly, "group_concat( SEPARATOR x)"},
      {"group_concat ordered separator", concatSepOrdered, "group_concat( ORDER BY c SEPARATOR x)"},
      {"window", win, "row_number() OVER (PARTITION BY a, b ORDER BY c,d)"},
      {"window alias", lag, "lag(x, 1) OVER w"},
      {"frame", framed, "sum(x) OVER (RANGE BETWEEN INTERVAL 1 MONTH PRECEDING AND 3 FOLLOWING)"},
  });
}

TEST_F(PrintTest, FunctionFailures) {
  auto* groups = make<WindowFuncExpr>();
  groups->F = "sum";
  groups->Spec = make<WindowSpec>();
  groups->Spec->Frame = make<FrameClause>();
  groups->Spec->Frame->Type = Groups;
  EXPECT_EQ(printError(groups),
            "An error occurred while restore WindowFuncExpr.Spec: An error occurred while restore "
            "WindowSpec.Frame: Unsupported window function frame type");
  // Special forms short of arguments and group_concat without any.
  for (FuncCallExpr* f :
       {call("extract", {col("a")}), call("position", {}), call("date_add", {col("d"), lit(1)}),
        call("json_memberof", {col("a")}), call("'veza`.(timeliteral", {})}) {
    EXPECT_TRUE(IsNotSupported(printStatus(f))) << f->FnName.O;
  }
  auto* empty = make<AggregateFuncExpr>();
  empty->F = "group_concat";
  EXPECT_TRUE(IsNotSupported(printStatus(empty)));
  EXPECT_EQ(printError(call("concat", {col("a"), failing("boom")})),
            "An error occurred while restore FuncCallExpr.Args 1: boom");
}

TEST_F(PrintTest, Joins) {
  auto* t1 = src(table("t1"));
  auto* t2 = src(table("t2"));
  auto* t3 = src(table("t3"));
  auto* crossed = NewCrossJoin(arena, t1, join(t2, t3, InnerJoin, col("c")));
  auto* chain = join(join(src(table("t1")), src(table("t2")), LeftJoin, col("c1")),
                     src(table("t3")), InnerJoin, col("c2"));
  auto* wrapped = join(join(src(table("t1")), src(table("t2")), LeftJoin, col("c1")),
                       src(table("t3")), InnerJoin, col("c2"));
  wrapped->UseParentheses = true;
  auto* natural = join(src(table("t1")), src(table("t2")), LeftJoin);
  natural->NaturalJoin = true;
  auto* using2 = join(src(table("t1")), src(table("t2")), InnerJoin);
  using2->Using = list<ColumnName>({col("a")->Name, col("b")->Name});
  auto* comma = join(src(table("t1")), src(table("t2")), CommaJoin);
  comma->StraightJoin = true;
  auto* derived = src(select({lit(1)}), "d");
  auto* unionLeft = make<SetOprStmt>();
  unionLeft->SelectList = make<SetOprSelectList>();
  unionLeft->SelectList->Selects = list<Node>({select({lit(1)})});
  auto* derivedSetOpr =
      join(join(src(unionLeft, "u"), src(table("t2")), InnerJoin), src(table("t3")), InnerJoin);
  derivedSetOpr->UseParentheses = true;

  expectTexts({
      {"cross pushed down", crossed, "t1 CROSS JOIN t2 INNER JOIN t3 ON c"},
      {"chain", chain, "t1 LEFT JOIN t2 ON c1 INNER JOIN t3 ON c2"},
      {"wrapped", wrapped, "(t1 LEFT JOIN t2 ON c1) INNER JOIN t3 ON c2"},
      {"kuohao off", wrapped, "t1 LEFT JOIN t2 ON c1 INNER JOIN t3 ON c2", 5, 2049 | 0x10000},
      {"kuohao off keeps set operation", derivedSetOpr,
       "((SELECT 1) AS u INNER JOIN t2) INNER JOIN t3", 5, 2049 | 0x10000},
      {"full", join(src(table("t1")), src(table("t2")), FullJoin), "t1 JOIN t2"},
      {"natural left", natural, "t1 NATURAL LEFT JOIN t2"},
      {"using", using2, "t1 INNER JOIN t2 USING (a,b)"},
      {"comma", comma, "t1, t2"},
      {"alias", single(src(table("t"), "x")), "t AS x"},
      {"alias quoted", single(src(table("t"), "x")), "`t` AS `x`", 5, 2305},
      {"derived", single(derived), "(SELECT 1) AS d"},
      {"alias kept on 23", single(src(table("t"), "Ab", true)), "t AS \"Ab\"", 23},
      {"alias by flags on 5", single(src(table("t"), "Ab", true)), "t AS Ab", 5},
      {"derived alias by flags on 23", single(src(select({lit(1)}), "Ab", true)),
       "(SELECT 1) AS Ab", 23},
  });
}

TEST_F(PrintTest, Queries) {
  auto* where = select({lit(1)}, nullptr, bin(opcode::EQ, col("a"), lit(1)));
  auto* lock = select({col("a")}, single(src(table("t"))));
  lock->LockInfo = arena.New<SelectLockInfo>();
  lock->LockInfo->LockType = SelectLockForUpdateWaitN;
  lock->LockInfo->WaitSec = 5;
  lock->LockInfo->Tables = list<TableName>({table("t")});
  auto* none = select({col("a")});
  none->LockInfo = arena.New<SelectLockInfo>();
  auto* inner = make<SetOprSelectList>();
  auto* b = select({col("b")});
  auto* c = select({col("c")});
  c->AfterSetOperator = Except;
  inner->Selects = list<Node>({b, c});
  inner->AfterSetOperator = Union;
  auto* outer = make<SetOprStmt>();
  outer->SelectList = make<SetOprSelectList>();
  outer->SelectList->Selects = list<Node>({select({col("a")}), inner});
  auto* hinted = select({col("a")});
  hinted->TableHints = list<TableOptimizerHint>({hint("HASH_JOIN", {"t1", "t2"})});
  hinted->Distinct = true;
  auto* aliased = make<SelectStmt>();
  aliased->SelectStmtOpts = arena.New<SelectStmtOpts>();
  aliased->Fields = make<FieldList>();
  aliased->Fields->Fields = list<SelectField>({field(col("a"), "Ab", true), field(col("b"))});
  auto* limited = select({col("a")});
  limited->Limit = make<Limit>();
  limited->Limit->Count = lit(10);
  limited->Limit->Offset = lit(5);

  expectTexts({
      {"from dual", where, "SELECT 1 FROM DUAL WHERE a=1"},
      {"no dual without where", select({lit(1)}), "SELECT 1"},
      {"lock", lock, "SELECT a FROM t for update OF t wait 5"},
      {"lock upper", lock, "SELECT a FROM t FOR UPDATE OF t WAIT 5", 5, 2049 | 0x8},
      {"lock none", none, "SELECT a "},
      {"nested set operation", outer, "SELECT a UNION (SELECT b EXCEPT SELECT c)"},
      {"nested set operation lower", outer, "select a union (select b except select c)", 5,
       0x10 | 0x1},
      {"hints", hinted, "SELECT /*+ HASH_JOIN(t1, t2)*/ DISTINCT a"},
      {"field aliases", aliased, "SELECT a AS Ab,b"},
      {"field alias kept on 23", aliased, "SELECT a AS \"Ab\",b", 23},
      {"limit", limited, "SELECT a LIMIT 5,10"},
  });
}

TEST_F(PrintTest, QueryFailures) {
  auto* lock = select({col("a")});
  lock->LockInfo = arena.New<SelectLockInfo>();
  lock->LockInfo->LockType = static_cast<SelectLockType>(8);
  std::string out;
  EXPECT_TRUE(IsNotSupported(printStatus(lock, 2049, 5, &out)));
  EXPECT_EQ(out.find("unsupported"), std::string::npos);

  auto* window = select({col("a")});
  window->WindowSpecsPresent = true;
  EXPECT_TRUE(IsNotSupported(printStatus(window, 2049, 5, &out)));
  EXPECT_EQ(out.find("WINDOW"), std::string::npos);
}

// The CTE names a WITH clause records are gone once its statement printed,
// also when it failed.
TEST_F(PrintTest, CteScopeClosesOnEveryWayOut) {
  auto cte = [this](std::string_view name, Node* q) {
    auto* c = make<CommonTableExpression>();
    c->Name = id(name);
    c->Query = subquery(q);
    auto* w = make<WithClause>();
    w->CTEs = list<CommonTableExpression>({c});
    return w;
  };
  for (bool fail : {false, true}) {
    auto* s = select({fail ? static_cast<ExprNode*>(failing("boom")) : col("a")});
    s->With = cte("c", select({lit(1)}));
    std::string out;
    RestoreCtx ctx(2049, &out, common::format::DialectRowOf(5));
    Status st = s->Restore(ctx);
    EXPECT_EQ(st.ok(), !fail);
    EXPECT_TRUE(ctx.CTENames.empty()) << fail;
  }
}

TEST_F(PrintTest, Hints) {
  auto* qb = hint("qb_name", {"s1", "s2"}, "qb");
  auto* merge = hint("merge", {}, "qb");
  auto* other = hint("index", {"t"}, "qb");
  auto* mixed = hint("Hash_Join", {"t1"});
  auto* quota = hint("memory_quota", {});
  quota->HintData.Tp = HintData::Int;
  quota->HintData.Int64 = 1073741824;
  auto* small = hint("memory_quota", {});
  small->HintData.Tp = HintData::Int;
  small->HintData.Int64 = -1048577;
  auto* maxTime = hint("max_execution_time", {});
  maxTime->HintData.Tp = HintData::Uint;
  maxTime->HintData.Uint64 = 18446744073709551615ull;
  auto* storage = hint("read_from_storage", {});
  storage->HintData.Tp = HintData::Text;
  storage->HintData.Str = ci("x");
  auto* use = hint("use_index", {"t"});
  use->Indexes.push_back(arena, ci("i1"));
  use->Indexes.push_back(arena, ci("i2"));
  auto* part = hint("hash_join", {}, "");
  part->Tables.push_back(arena,
                         HintTable{.DBName = ci("d"),
                                   .TableName = ci("t"),
                                   .QBName = ci("qb"),
                                   .PartitionList = List<CIStr>(arena, {ci("p0"), ci("p1")})});
  expectTexts({
      {"qb_name tables", qb, "QB_NAME(qb , s1. s2)", 5, 0x8},
      {"no-argument with block", merge, "MERGE(@qb)", 5, 0x8},
      {"other with block", other, "INDEX(@qb )", 5, 0x8},
      {"mixed case name", mixed, "Hash_Join(t1)"},
      {"memory quota", quota, "MEMORY_QUOTA(1024 MB)", 5, 0x8},
      {"small negative quota", small, "MEMORY_QUOTA(-1 MB)", 5, 0x8},
      {"max unsigned", maxTime, "MAX_EXECUTION_TIME(18446744073709551615)", 5, 0x8},
      {"storage alone", storage, "READ_FROM_STORAGE(X)", 5, 0x8},
      {"index list", use, "USE_INDEX(t i1, i2)", 5, 0x8},
      {"table parts", part, "HASH_JOIN(d.t@qb PARTITION(p0, p1))", 5, 0x8},
  });
  // A table-and-index hint without a table reads no table.
  EXPECT_TRUE(IsNotSupported(printStatus(hint("use_index", {}))));
}

TEST_F(PrintTest, DataChangingStatements) {
  auto assign = [this](ExprNode* column, ExprNode* value) {
    auto* a = make<Assignment>();
    a->Column = static_cast<ColumnNameExpr*>(column)->Name;
    a->Expr = value;
    return a;
  };
  auto qualified = [this](std::string_view tab, std::string_view name) {
    auto* c = col(name);
    c->Name->Table = id(tab);
    return c;
  };
  auto* update = make<UpdateStmt>();
  update->TableRefs = refs(single(src(table("t"))));
  update->List = list<Assignment>({assign(col("a"), lit(1)), assign(col("b"), lit(2))});
  update->Where = bin(opcode::EQ, col("c"), lit(3));
  auto* updateFrom = make<UpdateStmt>();
  updateFrom->TableRefs = refs(single(src(table("t"))));
  updateFrom->List = list<Assignment>({assign(col("a"), col("b"))});
  updateFrom->From = refs(single(src(table("s"))));
  updateFrom->Where = bin(opcode::EQ, col("c"), lit(3));

  auto deleteOf = [&](bool multi, bool beforeFrom) {
    auto* d = make<DeleteStmt>();
    d->TableRefs = refs(join(src(table("t1")), src(table("t2")), CommaJoin));
    d->IsMultiTable = multi;
    d->BeforeFrom = beforeFrom;
    d->Tables = make<DeleteTableList>();
    d->Tables->Tables = list<TableSource>({src(table("t1"))});
    d->Where = bin(opcode::EQ, qualified("t1", "id"), qualified("t2", "id"));
    return d;
  };
  auto* single_ = make<DeleteStmt>();
  single_->TableRefs = refs(single(src(table("t"))));
  single_->Quick = true;
  single_->IgnoreErr = true;

  auto* insert = make<InsertStmt>();
  insert->Table = refs(single(src(table("t"))));
  insert->Columns = list<ColumnName>({col("a")->Name, col("b")->Name});
  insert->Lists.push_back(arena, list<ExprNode>({lit(1), lit(2)}));
  insert->Lists.push_back(arena, list<ExprNode>({lit(3), lit(4)}));
  auto* emptyParts = make<InsertStmt>();
  emptyParts->Table = refs(single(src(table("t"))));
  emptyParts->ColumnsPresent = true;
  emptyParts->ListsPresent = true;
  auto* ordered = make<InsertStmt>();
  ordered->Table = refs(single(src(table("t"))));
  ordered->Setlist = list<Assignment>({assign(col("a"), lit(1)), assign(col("b"), lit(2))});
  ordered->Returning = make<ReturningClause>();
  ordered->Returning->Fields = list<SelectField>({field(col("a")), field(col("b"))});
  ordered->Returning->DataItemFieldList = make<FieldList>();
  ordered->OnDuplicate = list<Assignment>({assign(col("a"), lit(5))});
  auto* fromSelect = make<InsertStmt>();
  fromSelect->Table = refs(single(src(table("t"))));
  fromSelect->Select = select({lit(1)});

  expectTexts({
      {"update", update, "UPDATE t SET a=1, b=2 WHERE c=3"},
      {"update from", updateFrom, "UPDATE t SET a=b FROM s WHERE c=3"},
      {"delete using", deleteOf(true, false), "DELETE FROM t1 USING t1, t2 WHERE t1.id=t2.id"},
      {"delete before from", deleteOf(true, true), "DELETE t1 FROM t1, t2 WHERE t1.id=t2.id"},
      {"delete single", single_, "DELETE QUICK IGNORE FROM t"},
      {"insert rows", insert, "INSERT INTO t (a,b) VALUES (1,2),(3,4)"},
      {"insert present but empty", emptyParts, "INSERT INTO t () VALUES "},
      {"insert clause order", ordered,
       "INSERT INTO t SET a=1,b=2 RETURNING a,b ON DUPLICATE KEY UPDATE a=5"},
      {"insert select", fromSelect, "INSERT INTO t SELECT 1"},
  });

  auto* notQuery = make<InsertStmt>();
  notQuery->Table = refs(single(src(table("t"))));
  notQuery->Select = table("u");
  EXPECT_EQ(printError(notQuery), "InsertStmt.Select 的类型不正确： *ast.TableName");
  notQuery->Select = make<UpdateStmt>();
  EXPECT_EQ(printError(notQuery), "InsertStmt.Select 的类型不正确： *ast.UpdateStmt");

  // SET T.A=T.A, T.B=1: the self-assignment is left out.
  auto* set = make<UpdateStmt>();
  set->TableRefs = refs(single(src(table("T"))));
  set->List = list<Assignment>(
      {assign(qualified("T", "A"), qualified("T", "A")), assign(qualified("T", "B"), lit(1))});
  AssignmentVisitor v;
  ASSERT_TRUE(set->Accept(v).ok);
  ASSERT_EQ(v.AssignmentMap.size(), 1u);
  EXPECT_EQ(v.AssignmentMap.begin()->first, "t.b");
  EXPECT_EQ(v.AssignmentMap.begin()->second, set->List[1]->Expr);
  AssignmentVisitor other;
  auto* fromOther = assign(qualified("T", "A"), qualified("S", "A"));
  ASSERT_TRUE(fromOther->Accept(other).ok);
  EXPECT_EQ(other.AssignmentMap.count("t.a"), 1u);
}

TEST_F(PrintTest, MergeOnConflictAndCall) {
  auto qualified = [this](std::string_view tab, std::string_view name) {
    auto* c = col(name);
    c->Name->Table = id(tab);
    return c;
  };
  auto* up = make<MergeUpdateClause>();
  auto* a = make<Assignment>();
  a->Column = qualified("x", "v")->Name;
  a->Expr = qualified("y", "v");
  up->SetList = list<Assignment>({a});
  auto* ins = make<MergeInsertClause>();
  ins->InsertColumnNames = list<ColumnName>({col("id")->Name, col("v")->Name});
  ins->InsertValues = make<RowExpr>();
  ins->InsertValues->Values = list<ExprNode>({qualified("y", "id"), qualified("y", "v")});
  auto* m = make<MergeStmt>();
  m->InsertTarget = src(table("t"), "x");
  m->UsingSource = src(table("s"), "y");
  m->BracketsOn = bin(opcode::EQ, qualified("x", "id"), qualified("y", "id"));
  m->MergeUpdateInsert = make<MergeClause>();
  m->MergeUpdateInsert->Update = up;
  m->MergeUpdateInsert->Insert = ins;

  auto* rows = make<MergeStmt>();
  rows->InsertTarget = src(table("t"));
  rows->UsingValuesLists.push_back(arena, list<ExprNode>({lit(1), lit(2)}));
  rows->UsingValuesLists.push_back(arena, list<ExprNode>({lit(3), lit(4)}));
  rows->UsingAsName = ci("s");
  rows->BracketsOn = col("c");
  rows->MergeUpdateInsert = make<MergeClause>();
  rows->TableHints = list<TableOptimizerHint>({hint("a", {}), hint("b", {})});

  auto* nothing = make<OnConflictClause>();
  nothing->Action = OnConflictDoNothing;
  auto* emptyCols = make<OnConflictClause>();
  emptyCols->Action = OnConflictDoNothing;
  emptyCols->ColumnsPresent = true;
  auto* noAction = make<OnConflictClause>();
  noAction->Columns = list<ColumnName>({col("a")->Name});
  auto* setA = make<Assignment>();
  setA->Column = col("a")->Name;
  setA->Expr = lit(1);
  noAction->SetList = list<Assignment>({setA});
  auto* withConflict = make<InsertStmt>();
  withConflict->Table = refs(single(src(table("t"))));
  withConflict->Lists.push_back(arena, list<ExprNode>({lit(1)}));
  withConflict->OnConflictClause = nothing;
  auto* callStmt = make<CallStmt>();
  callStmt->Procedure = call("p", {lit(1)});

  expectTexts({
      {"merge", m,
       "MERGE INTO t AS x USING s AS y ON (x.id=y.id) WHEN MATCHED THEN UPDATE SET x.v=y.v "
       "WHEN NOT MATCHED THEN INSERT (id,v) VALUES (y.id,y.v)"},
      {"merge rows", rows, "MERGE /*+ A() B()*/ INTO t USING ( VALUES (1,2),(3,4)) AS s ON (c)", 5,
       2049 | 0x8},
      {"merge rows lower", rows,
       "merge /*+ a() b()*/ into t using ( values (1,2),(3,4)) as s on (c)", 5, 0x10 | 0x1},
      {"do nothing", nothing, " ON CONFLICT DO NOTHING "},
      {"empty target", emptyCols, " ON CONFLICT () DO NOTHING "},
      {"no action", noAction, " ON CONFLICT (a)a=1"},
      {"insert on conflict", withConflict, "INSERT INTO t VALUES (1) ON CONFLICT DO NOTHING "},
      {"call", callStmt, "CALL p(1)"},
  });
}

TEST_F(PrintTest, UtilityStatements) {
  auto var = [this](std::string_view name, ExprNode* value, bool system, bool global) {
    auto* a = make<VariableAssignment>();
    a->Name = name;
    a->Value = value;
    a->IsSystem = system;
    a->IsGlobal = global;
    return a;
  };
  auto* set = make<SetStmt>();
  set->Variables =
      list<VariableAssignment>({var("a", lit(1), false, false), var("x", lit(2), true, true)});
  auto* names = make<SetStmt>();
  auto* namesItem = var("SetNAMES", lit("utf8mb4"), false, false);
  namesItem->ExtendValue = static_cast<ValueExpr*>(lit("utf8mb4_bin"));
  names->Variables = list<VariableAssignment>({namesItem});
  auto show = [this](ShowStmtType tp) {
    auto* s = make<ShowStmt>();
    s->Tp = tp;
    return s;
  };
  auto* tables = show(ShowTables);
  tables->DBName = "db";
  tables->Pattern = make<PatternLikeExpr>();
  tables->Pattern->Pattern = lit("a%");
  auto* createTable = show(ShowCreateTable);
  createTable->Table = table("t");
  createTable->Where = col("w");
  auto* grants = show(ShowGrants);
  grants->RolesPresent = true;
  auto* rollback = make<RollbackStmt>();
  rollback->SavepointName = "s";
  auto* release = make<ReleaseSavepointStmt>();
  release->Name = "s";
  auto* savepoint = make<SavepointStmt>();
  savepoint->Name = "s";

  expectTexts({
      {"set", set, "SET @a=1, @@GLOBAL.x=2"},
      {"set names", names, "SET NAMES 'utf8mb4' COLLATE 'utf8mb4_bin'"},
      {"show tables", tables, "SHOW TABLES IN db LIKE 'a%'"},
      {"show create table", createTable, "SHOW CREATE TABLE t"},
      {"show grants using", grants, "SHOW GRANTS USING "},
      {"rollback lower", rollback, "rollback TO s", 5, 0x10 | 0x1},
      {"release bare", release, "RELEASE SAVEPOINT s", 5, 2305},
      {"savepoint quoted", savepoint, "SAVEPOINT `s`", 5, 2305},
  });
  for (ShowStmtType tp : {ShowNone, ShowErrors, static_cast<ShowStmtType>(40)}) {
    EXPECT_EQ(printError(show(tp)), "Unknown ShowStmt type") << tp;
  }
}

TEST_F(PrintTest, Views) {
  auto user = [](std::string_view name, std::string_view host, bool current) {
    common::auth::UserIdentity u;
    u.Username = name;
    u.Hostname = host;
    u.CurrentUser = current;
    return u;
  };
  auto view = [this](common::auth::UserIdentity definer) {
    auto* v = make<CreateViewStmt>();
    v->ViewName = table("v");
    v->Select = select({lit(1)});
    v->Definer = definer;
    return v;
  };
  auto* local = view(user("u", "%", false));
  local->CheckOption = common::model::CheckOptionLocal;
  local->Cols = List<CIStrPro>(arena, {id("A"), id("b")});
  auto* invoker = view(user("", "", true));
  invoker->Security = common::model::SecurityInvoker;
  invoker->OrReplace = true;
  auto* truncate = make<TruncateTableStmt>();
  truncate->Table = table("t");
  expectTexts({
      {"empty definer", view(user("", "", false)),
       "CREATE  SQL SECURITY DEFINER VIEW v AS SELECT 1"},
      {"empty definer quoted", view(user("", "", false)),
       "CREATE  SQL SECURITY DEFINER VIEW `v` AS SELECT 1", 5, 2305},
      {"definer and check option", local,
       "CREATE  DEFINER = u@% SQL SECURITY DEFINER VIEW v (A,b) AS SELECT 1 WITH LOCAL CHECK "
       "OPTION"},
      {"current user", invoker,
       "CREATE OR REPLACE  DEFINER = current_user SQL SECURITY INVOKER VIEW v AS SELECT 1"},
      {"truncate", truncate, "TRUNCATE TABLE t"},
  });
}

TEST_F(PrintTest, Flags) {
  auto* count = make<AggregateFuncExpr>();
  count->F = "count";
  count->Args = list<ExprNode>({col("a")});
  auto* gt = bin(opcode::GT, count, common::ast::NewParamMarkerExpr(arena, 0));
  SetFlag(gt);
  EXPECT_EQ(gt->GetFlag(), 0x1Au);
  auto* v = make<VariableExpr>();
  v->Name = "v";
  v->Value = call("f", {col("b")});
  SetFlag(v);
  EXPECT_EQ(v->GetFlag(), 0x4Cu);
  SetFlag(v);
  EXPECT_EQ(v->GetFlag(), 0x4Cu) << "a second walk replaces the words";
  auto* coll = make<SetCollationExpr>();
  coll->Expr = col("a");
  coll->Collate = "utf8mb4_bin";
  auto* over = bin(opcode::EQ, coll, lit(1));
  SetFlag(over);
  EXPECT_EQ(coll->Expr->GetFlag(), 0x8u);
  EXPECT_EQ(over->GetFlag(), 0u);
}

}  // namespace
}  // namespace quorin::mysql_parser::mysql_parser_todo_del::ast
