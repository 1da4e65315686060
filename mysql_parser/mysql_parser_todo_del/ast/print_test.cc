// What the output tree prints: one row per worked form and edge case, then
// the failures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/valueop/value_expr.h"
#include "mysql_parser/mysql_parser_todo_del/ast/all_nodes.h"
#include "mysql_parser/mysql_parser_todo_del/ast/flag.h"
#include "mysql_parser/oracle_parser/ast/expressions.h"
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
    if (!alias.empty()) ts->SetAsName(arena, id(alias, quoted));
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
      j->SetOn(arena, make<OnCondition>());
      j->On()->Expr = on;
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
    if (!alias.empty()) f->SetAsName(arena, id(alias, quoted));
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
  // CAST and CONVERT print the type in the form CAST reads, not as a column
  // type (decimal(10,2), varchar(3)).
  auto typed = [this](CastFunctionType form, uint8_t tp, int64_t flen, int64_t decimal,
                      std::string_view charset = {}) {
    auto* t = arena.New<common::types::FieldType>(tp);
    t->SetFlen(flen);
    t->SetDecimal(decimal);
    if (!charset.empty()) t->SetCharset(charset);
    auto* c = make<FuncCastExpr>();
    c->Expr = col("a");
    c->FunctionType = form;
    c->Tp = t;
    c->ExplicitCharSet = !charset.empty();
    return c;
  };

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
      {"char", call("char_func", {lit(77), lit(78), nullLit()}), "CHAR(77, 78)"},
      {"char using", call("char_func", {lit(9), lit("utf8mb4")}), "CHAR(9 USING utf8mb4)"},
      {"insert", call("insert_func", {lit("abc"), lit(1), lit(1), lit("x")}),
       "INSERT('abc', 1, 1, 'x')"},
      {"password", call("password_func", {lit("x")}), "PASSWORD('x')"},
      {"member of", call("json_memberof", {col("a"), col("b")}), "a MEMBER OF (b)"},
      {"cast binary", cast, "BINARY a"},
      {"cast decimal", typed(CastFunction, common::dbbase::TypeNewDecimal, 10, 2),
       "CAST(a AS DECIMAL(10, 2))"},
      {"cast decimal whole", typed(CastFunction, common::dbbase::TypeNewDecimal, 65, 0),
       "CAST(a AS DECIMAL(65))"},
      {"cast datetime", typed(CastFunction, common::dbbase::TypeDatetime, -1, 6),
       "CAST(a AS DATETIME(6))"},
      {"cast signed", typed(CastFunction, common::dbbase::TypeLonglong, -1, -1),
       "CAST(a AS SIGNED)"},
      {"cast char charset", typed(CastFunction, common::dbbase::TypeString, 3, -1, "latin1"),
       "CAST(a AS CHAR(3) CHARSET latin1)"},
      {"convert char", typed(CastConvertFunction, common::dbbase::TypeVarchar, 3, -1),
       "CONVERT(a, CHAR(3))"},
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
  // A frame type past GROUPS has no word.
  groups->Spec->Frame->Type = static_cast<FrameType>(Groups + 1);
  EXPECT_EQ(printError(groups),
            "An error occurred while restore WindowFuncExpr.Spec: An error occurred while restore "
            "WindowSpec.Frame: Unsupported window function frame type");
  // Special forms short of arguments and group_concat without any.
  for (FuncCallExpr* f :
       {call("extract", {col("a")}), call("position", {}), call("date_add", {col("d"), lit(1)}),
        call("json_memberof", {col("a")}), call("'veza`.(timeliteral", {}), call("char_func", {}),
        call("char_func", {lit(9), col("utf8mb4")})}) {
    EXPECT_TRUE(IsNotSupported(printStatus(f))) << f->FnName.O;
  }
  auto* empty = make<AggregateFuncExpr>();
  empty->F = "group_concat";
  EXPECT_TRUE(IsNotSupported(printStatus(empty)));
  // A character-set name that is no bare word is never written.
  EXPECT_FALSE(printStatus(call("char_func", {lit(9), lit("utf8mb4) UNION SELECT (1")})).ok());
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
  using2->SetUsing(arena, list<ColumnName>({col("a")->Name, col("b")->Name}));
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
      {"full", join(src(table("t1")), src(table("t2")), FullJoin), "t1 FULL JOIN t2"},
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
  lock->SetLockInfo(arena, arena.New<SelectLockInfo>());
  lock->LockInfo()->LockType = SelectLockForUpdateWaitN;
  lock->LockInfo()->WaitSec = 5;
  lock->LockInfo()->Tables = list<TableName>({table("t")});
  auto* none = select({col("a")});
  none->SetLockInfo(arena, arena.New<SelectLockInfo>());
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
  hinted->SetTableHints(arena, list<TableOptimizerHint>({hint("HASH_JOIN", {"t1", "t2"})}));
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
  lock->SetLockInfo(arena, arena.New<SelectLockInfo>());
  lock->LockInfo()->LockType = static_cast<SelectLockType>(8);
  std::string out;
  EXPECT_TRUE(IsNotSupported(printStatus(lock, 2049, 5, &out)));
  EXPECT_EQ(out.find("unsupported"), std::string::npos);

  auto* window = select({col("a")});
  window->SetWindowSpecsPresent(arena, true);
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
    s->SetWith(arena, cte("c", select({lit(1)})));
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
       "CREATE  DEFINER = u@`%` SQL SECURITY DEFINER VIEW v (A,b) AS SELECT 1 WITH LOCAL CHECK "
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

class DdlPrintTest : public PrintTest {
 protected:
  ColumnName* name(std::string_view n) { return col(n)->Name; }
  ColumnOption* colOpt(ColumnOptionType tp, ExprNode* e = nullptr) {
    auto* o = make<ColumnOption>();
    o->Tp = tp;
    o->Expr = e;
    return o;
  }
  ColumnDef* column(std::string_view n, std::initializer_list<ColumnOption*> opts) {
    auto* c = make<ColumnDef>();
    c->Name = name(n);
    c->Options = list<ColumnOption>(opts);
    return c;
  }
  IndexPartSpecification* part(std::string_view n) {
    auto* p = make<IndexPartSpecification>();
    p->Column = name(n);
    return p;
  }
  Constraint* constraint(ConstraintType tp, std::initializer_list<std::string_view> keys,
                         std::string_view n = {}) {
    auto* c = make<Constraint>();
    c->Tp = tp;
    c->Name = n;
    for (std::string_view k : keys) c->Keys.push_back(arena, part(k));
    return c;
  }
  TableOption* option(TableOptionType tp, std::string_view str = {}, uint64_t n = 0) {
    auto* o = make<TableOption>();
    o->Tp = tp;
    o->StrValue = str;
    o->UintValue = n;
    return o;
  }
  CreateTableStmt* createTable(std::initializer_list<TableOption*> opts) {
    auto* s = make<CreateTableStmt>();
    s->Table = table("t");
    s->Options = list<TableOption>(opts);
    return s;
  }
  PartitionDefinition* definition(std::string_view n, PartitionDefinitionClause* clause) {
    auto* d = arena.New<PartitionDefinition>();
    d->Name = id(n);
    d->Clause = clause;
    return d;
  }
  PartitionDefinitionClause* lessThan(std::initializer_list<ExprNode*> bounds) {
    auto* c = arena.New<PartitionDefinitionClause>();
    c->Kind = PartitionDefinitionClauseLessThan;
    c->Exprs = list<ExprNode>(bounds);
    return c;
  }
  PartitionDefinitionClause* in(std::initializer_list<std::initializer_list<ExprNode*>> rows) {
    auto* c = arena.New<PartitionDefinitionClause>();
    c->Kind = PartitionDefinitionClauseIn;
    for (auto row : rows) c->Values.push_back(arena, list<ExprNode>(row));
    return c;
  }
  PartitionOptions* partitions(common::model::PartitionType tp, uint64_t num,
                               std::initializer_list<PartitionDefinition*> defs) {
    auto* p = make<PartitionOptions>();
    p->Method.Tp = tp;
    p->Method.Num = num;
    for (PartitionDefinition* d : defs) p->Definitions.push_back(arena, d);
    return p;
  }
  AlterTableSpec* spec(AlterTableType tp) {
    auto* s = make<AlterTableSpec>();
    s->Tp = tp;
    return s;
  }
  AlterTableStmt* alter(std::initializer_list<AlterTableSpec*> specs) {
    auto* a = make<AlterTableStmt>();
    a->Table = table("t");
    a->Specs = list<AlterTableSpec>(specs);
    return a;
  }
};

TEST_F(DdlPrintTest, CreateTable) {
  auto* full = createTable({option(TableOptionEngine, "InnoDB"), option(TableOptionComment, "x")});
  full->Cols = list<ColumnDef>({column("a", {colOpt(ColumnOptionNotNull)})});
  full->Constraints = list<Constraint>({constraint(ConstraintPrimaryKey, {"a"})});
  full->Partition = partitions(common::model::PartitionTypeHash, 4, {});
  full->Partition->Method.ColumnNames = list<ColumnName>({name("a")});
  auto mixed = [this] {
    return createTable({option(TableOptionAutoIncrement, {}, 5), option(TableOptionEngine, "e"),
                        option(TableOptionRowFormat, {}, RowFormatDynamic),
                        option(TableOptionComment, "c"), option(TableOptionCharset, "utf8mb4"),
                        option(TableOptionCollate, "utf8mb4_bin")});
  };
  auto* onlyConstraints = createTable({});
  onlyConstraints->Constraints = list<Constraint>(
      {constraint(ConstraintUniqKey, {"a", "b"}, "uk"), constraint(ConstraintKey, {"c"})});
  auto* temp = createTable({});
  temp->TemporaryKeyword = TemporaryGlobal;
  temp->IfNotExists = true;
  temp->Select = select({lit(1)});
  temp->OnDuplicate = OnDuplicateKeyHandlingReplace;
  auto* like = createTable({});
  like->ReferTable = table("s");
  auto* withIndex = createTable({});
  auto* idx = make<oracle_parser::ast::CreateIndexStmt>();
  idx->IndexName = id("i");
  idx->Table = table("t");
  auto* mysqlPart = make<oracle_parser::ast::IndexPartSpecification>();
  mysqlPart->Column = name("a");
  idx->IndexPartSpecifications = list<oracle_parser::ast::IndexPartSpecification>({mysqlPart});
  withIndex->CreateIndexStmts = list<oracle_parser::ast::CreateIndexStmt>({idx});
  expectTexts({
      {"columns, keys, options and partitions", full,
       "CREATE TABLE t (a NOT NULL,PRIMARY KEY(a)) ENGINE = InnoDB COMMENT = 'x' PARTITION BY "
       "HASH (a) PARTITIONS 4"},
      {"every option on MYSQL", mixed(),
       "CREATE TABLE t AUTO_INCREMENT = 5 ENGINE = e ROW_FORMAT = DYNAMIC COMMENT = 'c' DEFAULT "
       "CHARACTER SET = utf8mb4 DEFAULT COLLATE = utf8mb4_bin"},
      {"no ROW_FORMAT on GAUSSDB_MYSQL_B", mixed(),
       "CREATE TABLE t AUTO_INCREMENT = 5 ENGINE = e COMMENT = 'c' DEFAULT CHARACTER SET = utf8mb4 "
       "DEFAULT COLLATE = utf8mb4_bin",
       23},
      {"constraints without columns", onlyConstraints,
       "CREATE TABLE t (UNIQUE KEY uk(a, b),KEY(c))"},
      {"global temporary as query", temp,
       "CREATE GLOBAL TEMPORARY TABLE IF NOT EXISTS t REPLACE AS SELECT 1 ON COMMIT PRESERVE ROWS"},
      {"like", like, "CREATE TABLE t LIKE s"},
      {"index statements after the table", withIndex, "CREATE TABLE t;CREATE INDEX i ON t (a)"},
  });
  auto* bad = createTable({option(TableOptionRowFormat, {}, 7)});
  EXPECT_EQ(printError(bad->Options[0]), "无效的 TableOption: TableOptionRowFormat: 7");
  EXPECT_NE(printError(bad).find("An error occurred while splicing CreateTableStmt TableOption: "
                                 "TableOptionComment"),
            std::string::npos);
  EXPECT_EQ(printError(createTable({nullptr})).empty(), false) << "an absent option fails";
}

TEST_F(DdlPrintTest, ColumnsKeysAndIndexes) {
  auto* generated = colOpt(ColumnOptionGenerated, col("b"));
  generated->Stored = true;
  auto* check = colOpt(ColumnOptionCheck, col("c"));
  check->ConstraintName = "ck";
  auto* collate = colOpt(ColumnOptionCollate);
  collate->StrValue = "utf8mb4_bin";
  auto* refer = make<ReferenceDef>();
  refer->Table = table("p");
  refer->IndexPartSpecifications = list<IndexPartSpecification>({part("id")});
  refer->OnDelete = make<OnDeleteOpt>();
  refer->OnDelete->ReferOpt = common::model::ReferOptionCascade;
  refer->OnUpdate = make<OnUpdateOpt>();
  auto* fk = constraint(ConstraintForeignKey, {"a"}, "fk");
  fk->Refer = refer;
  auto* bareFk = constraint(ConstraintForeignKey, {"a"});
  auto* namedCheck = make<Constraint>();
  namedCheck->Tp = ConstraintCheck;
  namedCheck->Name = "c1";
  namedCheck->Expr = col("a");
  auto* prefix = part("a");
  prefix->Length = 10;
  prefix->Desc = true;
  auto* exprPart = make<IndexPartSpecification>();
  exprPart->Expr = col("e");
  auto indexOption = [this](common::model::IndexType tp, std::string_view comment, bool reverse) {
    auto* o = make<IndexOption>();
    o->Tp = tp;
    o->Comment = comment;
    o->ReverseFlag = reverse;
    return o;
  };
  auto* keyed = constraint(ConstraintIndex, {"a"}, "i");
  keyed->Option = indexOption(common::model::IndexTypeBtree, "c", false);
  auto* full = make<IndexOption>();
  full->KeyBlockSize = 8;
  full->Tp = common::model::IndexTypeHash;
  full->ReverseFlag = true;
  full->Visibility = IndexVisibilityInvisible;
  auto createIndex = [this](IndexKeyType key, IndexOption* opt) {
    auto* c = make<CreateIndexStmt>();
    c->KeyType = key;
    c->IndexName = "i";
    c->Table = table("t");
    c->IndexPartSpecifications = list<IndexPartSpecification>({part("a"), part("b")});
    c->IndexOption = opt;
    return c;
  };
  auto* reverseOnly = createIndex(IndexKeyTypeNone, indexOption({}, {}, true));
  auto* spatial = createIndex(IndexKeyTypeSpatial, indexOption({}, {}, false));
  spatial->IfNotExists = true;
  spatial->LockAlg = make<IndexLockAndAlgorithm>();
  spatial->LockAlg->LockTp = common::model::LockTypeShared;
  spatial->LockAlg->AlgorithmTp = common::model::AlgorithmTypeInplace;
  auto* fulltext = createIndex(IndexKeyTypeFullText, nullptr);
  fulltext->LockAlg = make<IndexLockAndAlgorithm>();
  auto* drop = make<DropIndexStmt>();
  drop->IfExists = true;
  drop->IndexName = "i";
  drop->Table = table("t");
  expectTexts({
      {"column options",
       column("a",
              {colOpt(ColumnOptionDefaultValue, lit(0)), colOpt(ColumnOptionUniqKey),
               colOpt(ColumnOptionAutoIncrement), colOpt(ColumnOptionComment, lit("x")), collate}),
       "a DEFAULT 0 UNIQUE KEY AUTO_INCREMENT COMMENT 'x' COLLATE utf8mb4_bin"},
      {"generated and check", column("g", {generated, check}),
       "g GENERATED ALWAYS AS(b) STORED CONSTRAINT ck CHECK(c)"},
      {"foreign key", fk, "CONSTRAINT fk FOREIGN KEY (a) REFERENCES p(id) ON DELETE CASCADE"},
      {"foreign key without a name", bareFk, "CONSTRAINT FOREIGN KEY (a)"},
      {"named check", namedCheck, "CONSTRAINT c1 CHECK(a)"},
      {"unique with a name", constraint(ConstraintUniq, {"a"}, "u"), "UNIQUE u(a)"},
      {"no constraint prints nothing", make<Constraint>(), ""},
      {"prefix part", prefix, "a(10) DESC"},
      {"expression part", exprPart, "(e)"},
      {"index option on MYSQL", keyed, "INDEX i(a) USING BTREE COMMENT 'c'"},
      {"index option on GAUSSDB_MYSQL_B", keyed, "INDEX i(a) COMMENT 'c'", 23},
      {"every index option", full, "KEY_BLOCK_SIZE=8 USING HASH REVERSE INVISIBLE"},
      {"reverse only", reverseOnly, "CREATE INDEX i ON t (a, b)  REVERSE"},
      {"spatial with lock and algorithm", spatial,
       "CREATE SPATIAL INDEX IF NOT EXISTS i ON t (a, b) ALGORITHM = INPLACE LOCK = SHARED"},
      {"default lock prints nothing", fulltext, "CREATE FULLTEXT INDEX i ON t (a, b) "},
      {"drop index", drop, "DROP INDEX IF EXISTS i ON t"},
  });
  EXPECT_TRUE(column("g", {colOpt(ColumnOptionGenerated, col("b")), colOpt(ColumnOptionNotNull)})
                  ->Validate());
  EXPECT_FALSE(column("g", {colOpt(ColumnOptionGenerated, col("b")),
                            colOpt(ColumnOptionDefaultValue, lit(1))})
                   ->Validate());
  EXPECT_TRUE(column("a", {})->Validate());
  EXPECT_EQ(printError(colOpt(ColumnOptionFulltext)),
            "VeZA Parser ignore the `ColumnOptionFulltext` type now");
  EXPECT_EQ(printError(colOpt(static_cast<ColumnOptionType>(15))),
            "An error occurred while splicing ColumnOption");
  EXPECT_EQ(printError(colOpt(ColumnOptionCollate)), "Empty ColumnOption COLLATE");
  // RTREE has no word; "USING " alone would be no SQL.
  EXPECT_TRUE(IsNotSupported(
      printStatus(indexOption(static_cast<common::model::IndexType>(3), {}, false))));
  EXPECT_TRUE(IsNotSupported(printStatus(colOpt(ColumnOptionDefaultValue))));
}

TEST_F(DdlPrintTest, KeyNamesAndTargetForms) {
  auto* namedPk = colOpt(ColumnOptionPrimaryKey);
  namedPk->ConstraintName = "pk";
  expectTexts({
      {"primary key with a name", constraint(ConstraintPrimaryKey, {"a"}, "pk"),
       "PRIMARY KEY pk(a)"},
      {"key with a name", constraint(ConstraintKey, {"a", "b"}, "k"), "KEY k(a, b)"},
      {"foreign key without a name on SQLITE", constraint(ConstraintForeignKey, {"a"}),
       "FOREIGN KEY (a)", 20},
      {"column UNIQUE on SQLITE", column("a", {colOpt(ColumnOptionUniqKey)}), "a UNIQUE", 20},
      {"inline name of a primary key is not printed", column("a", {namedPk}), "a PRIMARY KEY"},
  });
}

TEST_F(DdlPrintTest, TableOptionsDropAndRename) {
  auto* charset = option(TableOptionCharset, "utf8mb4", TableOptionCharsetWithConvertTo);
  auto* defaultCharset = option(TableOptionCharset);
  defaultCharset->Default = true;
  auto* unionTables = option(TableOptionUnion);
  auto* badTable = table("b");
  badTable->SetAsOf(arena, make<common::ast::AsOfClause>());  // without its timestamp
  unionTables->TableNames = list<TableName>({table("a"), badTable, table("c")});
  auto* dropView = make<DropTableStmt>();
  dropView->IsView = true;
  dropView->IfExists = true;
  dropView->Tables = list<TableName>({table("v"), table("w")});
  auto* dropTemp = make<DropTableStmt>();
  dropTemp->TemporaryKeyword = TemporaryLocal;
  dropTemp->Tables = list<TableName>({table("t")});
  auto pair = [this](std::string_view from, std::string_view to) {
    auto* p = make<TableToTable>();
    p->OldTable = table(from);
    p->NewTable = table(to);
    return p;
  };
  auto* rename = make<RenameTableStmt>();
  rename->TableToTables = list<TableToTable>({pair("a", "b"), pair("c", "d")});
  expectTexts({
      {"empty engine", option(TableOptionEngine), "ENGINE = ''"},
      {"convert to charset", charset, "CONVERT TO CHARACTER SET utf8mb4"},
      {"default charset", defaultCharset, "DEFAULT CHARACTER SET = DEFAULT"},
      {"checksum", option(TableOptionCheckSum, {}, 1), "CHECKSUM = 1"},
      {"password", option(TableOptionPassword, "p'w"), "PASSWORD = 'p''w'"},
      {"stats persistent", option(TableOptionStatsPersistent),
       "STATS_PERSISTENT = DEFAULT /* TableOptionStatsPersistent is not supported */ "},
      {"tablespace", option(TableOptionTablespace, "ts"), "TABLESPACE = `ts`", 5, 2305},
      {"union skips what fails", unionTables, "UNION = (a,c)"},
      {"drop view", dropView, "DROP VIEW IF EXISTS v, w"},
      {"drop temporary", dropTemp, "DROP TEMPORARY TABLE t"},
      {"rename", rename, "RENAME TABLE a TO b, c TO d"},
  });
  for (TableOptionType tp :
       {TableOptionNone, TableOptionTTL, TableOptionTTLEnable, static_cast<TableOptionType>(40)}) {
    EXPECT_EQ(printError(option(tp)), "无效的 TableOption: " + std::to_string(tp)) << tp;
  }
  auto* unnamed = make<TableToTable>();
  unnamed->OldTable = table("a");
  EXPECT_TRUE(IsNotSupported(printStatus(unnamed))) << "an absent new table fails";
}

TEST_F(DdlPrintTest, PartitionsAndSequences) {
  using common::model::PartitionTypeHash;
  using common::model::PartitionTypeList;
  using common::model::PartitionTypeRange;
  auto* max = make<MaxValueExpr>();
  auto* range =
      partitions(PartitionTypeRange, 0,
                 {definition("p0", lessThan({lit(10)})), definition("p1", lessThan({max}))});
  range->Method.Expr = col("d");
  range->Method.ShowColumns = true;
  auto* rangeExpr = partitions(PartitionTypeRange, 0, {definition("p0", lessThan({lit(10)}))});
  rangeExpr->Method.Expr = col("d");
  auto* byCall = partitions(PartitionTypeRange, 0, {definition("p0", lessThan({lit(1)}))});
  byCall->Method.Expr = call("year", {col("d")});
  auto* list = partitions(PartitionTypeList, 0,
                          {definition("p0", in({{lit(1)}, {lit(2)}})), definition("p1", in({})),
                           definition("p2", in({{lit(1), lit(2)}}))});
  list->Method.ColumnNames = this->list<ColumnName>({name("a"), name("b")});
  auto* sub = partitions(PartitionTypeRange, 0, {definition("p0", lessThan({lit(1)}))});
  sub->Method.ColumnNames = this->list<ColumnName>({name("a")});
  sub->Method.Linear = false;
  sub->Sub = arena.New<PartitionMethod>();
  sub->Sub->Tp = PartitionTypeHash;
  sub->Sub->Linear = true;
  sub->Sub->Expr = col("b");
  sub->Sub->Num = 2;
  auto seqOpt = [this](SequenceOptionType tp, int64_t v = 0) {
    auto* o = arena.New<SequenceOption>();
    o->Tp = tp;
    o->IntValue = v;
    return o;
  };
  auto* create = make<CreateSequenceStmt>();
  create->IfNotExists = true;
  create->Name = table("s");
  create->SeqOptions = this->list<SequenceOption>(
      {seqOpt(SequenceStartWith, -1), seqOpt(SequenceNoMinValue), seqOpt(SequenceRestartWith, 3)});
  create->TblOptions = this->list<TableOption>({option(TableOptionAutoIncrement, {}, 2)});
  auto* alterSeq = make<AlterSequenceStmt>();
  alterSeq->IfExists = true;
  alterSeq->Name = table("s");
  alterSeq->SeqOptions = this->list<SequenceOption>({seqOpt(SequenceCycle)});
  auto* dropSeq = make<DropSequenceStmt>();
  dropSeq->Sequences = this->list<TableName>({table("s"), table("r")});
  expectTexts({
      {"range columns by a column expression", range,
       "PARTITION BY RANGE COLUMNS (d) (PARTITION p0 VALUES LESS THAN (10),PARTITION p1 VALUES "
       "LESS THAN (MAXVALUE))"},
      {"range by a column expression", rangeExpr,
       "PARTITION BY RANGE (d) (PARTITION p0 VALUES LESS THAN (10))"},
      {"range by a function call", byCall,
       "PARTITION BY RANGE (year(d)) (PARTITION p0 VALUES LESS THAN (1))"},
      {"list rows and default", list,
       "PARTITION BY LIST COLUMNS (a,b) (PARTITION p0 VALUES IN (1, 2),PARTITION p1 DEFAULT,"
       "PARTITION p2 VALUES IN ((1, 2)))"},
      {"subpartitions", sub,
       "PARTITION BY RANGE COLUMNS (a) SUBPARTITION BY LINEAR HASH (b) SUBPARTITIONS 2 (PARTITION "
       "p0 VALUES LESS THAN (1))"},
      {"create sequence", create,
       "CREATE SEQUENCE IF NOT EXISTS s START WITH -1 NO MINVALUE RESTART WITH 3 AUTO_INCREMENT = "
       "2"},
      {"alter sequence", alterSeq, "ALTER SEQUENCE IF EXISTS s CYCLE"},
      {"drop sequence", dropSeq, "DROP SEQUENCE s, r"},
  });
  auto* bad = make<AlterSequenceStmt>();
  bad->Name = table("s");
  bad->SeqOptions = this->list<SequenceOption>({seqOpt(static_cast<SequenceOptionType>(13))});
  EXPECT_NE(printError(bad).find("无效的 SequenceOption: 13"), std::string::npos);
}

TEST_F(DdlPrintTest, PartitionChecks) {
  using common::model::PartitionTypeHash;
  using common::model::PartitionTypeList;
  using common::model::PartitionTypeRange;
  auto* hash = partitions(PartitionTypeHash, 0, {});
  EXPECT_TRUE(hash->Validate().ok());
  EXPECT_EQ(hash->Method.Num, 1u);
  struct Case {
    std::string name;
    PartitionOptions* p;
    std::string want;
  } cases[] = {
      {"count mismatch",
       partitions(PartitionTypeHash, 3,
                  {definition("p0", arena.New<PartitionDefinitionClause>()),
                   definition("p1", arena.New<PartitionDefinitionClause>())}),
       "[ddl:1484]Wrong number of partitions defined, mismatch with previous setting"},
      {"range without definitions", partitions(PartitionTypeRange, 0, {}),
       "[ddl:1492]For RANGE partitions each partition must be defined"},
      {"rows of different lengths",
       partitions(PartitionTypeList, 0,
                  {definition("p", in({{lit(1), lit(2)}, {lit(1), lit(2), lit(3)}}))}),
       "[ddl:1653]Inconsistency in usage of column lists for partitioning"},
      {"row value without columns",
       partitions(PartitionTypeList, 0, {definition("p", in({{lit(1), lit(2)}}))}),
       "[ddl:1658]Row expressions in VALUES IN only allowed for multi-field column partitioning"},
      {"range bound under list",
       partitions(PartitionTypeList, 0, {definition("p", lessThan({lit(1)}))}),
       "[ddl:1480]Only RANGE PARTITIONING can use VALUES LESS THAN in partition definition"},
  };
  for (const Case& c : cases) {
    Status st = c.p->Validate();
    ASSERT_FALSE(st.ok()) << c.name;
    EXPECT_EQ(st.error().Text(), c.want) << c.name;
  }
  auto* defined =
      partitions(PartitionTypeHash, 0, {definition("p0", arena.New<PartitionDefinitionClause>())});
  ASSERT_TRUE(defined->Validate().ok());
  EXPECT_EQ(print(defined), "PARTITION BY HASH () (PARTITION p0)")
      << "the count a check fills is not printed beside definitions";
}

TEST_F(DdlPrintTest, AlterTable) {
  auto* addPk = spec(AlterTableAddConstraint);
  addPk->Constraint = constraint(ConstraintPrimaryKey, {"a"});
  auto* dropIndex = spec(AlterTableDropIndex);
  dropIndex->Name = "i";
  auto* comment = spec(AlterTableOption);
  comment->Options = list<TableOption>({option(TableOptionComment, "x")});
  auto* charset = spec(AlterTableOption);
  auto* cs = option(TableOptionCharset, "utf8mb4", TableOptionCharsetWithConvertTo);
  charset->Options = list<TableOption>({cs, option(TableOptionCollate, "utf8mb4_bin")});
  auto* addCols = spec(AlterTableAddColumns);
  addCols->NewColumns = list<ColumnDef>({column("a", {}), column("b", {})});
  addCols->NewConstraints = list<Constraint>({constraint(ConstraintUniq, {"a"})});
  auto* addAfter = spec(AlterTableAddColumns);
  addAfter->NewColumns = list<ColumnDef>({column("c", {})});
  addAfter->Position = make<ColumnPosition>();
  addAfter->Position->Tp = ColumnPositionAfter;
  addAfter->Position->RelativeColumn = name("a");
  auto* dropCol = spec(AlterTableDropColumn);
  dropCol->OldColumnName = name("c");
  auto* renameTo = spec(AlterTableRenameTable);
  renameTo->NewTable = table("u");
  auto* change = spec(AlterTableChangeColumn);
  change->OldColumnName = name("a");
  change->NewColumns = list<ColumnDef>({column("b", {})});
  auto* changeAtZero = spec(AlterTableChangeColumn);
  changeAtZero->OldColumnName = name("a");
  changeAtZero->NewColumns = list<ColumnDef>({column("b", {})});
  changeAtZero->Position = make<ColumnPosition>();
  auto* modify = spec(AlterTableModifyColumn);
  modify->NewColumns = list<ColumnDef>({column("a", {}), column("b", {})});
  auto* setDefault = spec(AlterTableAlterColumn);
  setDefault->NewColumns = list<ColumnDef>({column("a", {colOpt(ColumnOptionNoOption, lit(1))})});
  auto* setDefaultExpr = spec(AlterTableAlterColumn);
  setDefaultExpr->NewColumns =
      list<ColumnDef>({column("a", {colOpt(ColumnOptionNoOption, call("now", {}))})});
  auto* dropDefault = spec(AlterTableAlterColumn);
  dropDefault->NewColumns = list<ColumnDef>({column("a", {})});
  auto* removeParts = spec(AlterTableRemovePartitioning);
  auto* truncateAll = spec(AlterTableTruncatePartition);
  truncateAll->OnAllPartitions = true;
  truncateAll->PartitionNames = List<CIStrPro>(arena, {id("p0")});
  auto* addEmpty = spec(AlterTableAddPartitions);
  addEmpty->PartDefinitionsPresent = true;
  auto* addTwo = spec(AlterTableAddPartitions);
  addTwo->Num = 2;
  auto* exchange = spec(AlterTableExchangePartition);
  exchange->PartitionNames = List<CIStrPro>(arena, {id("p0")});
  exchange->NewTable = table("s");
  auto* lock = spec(AlterTableLock);
  lock->LockType = common::model::LockTypeExclusive;
  auto* readOnly = spec(AlterTableWriteable);
  auto* attrs = spec(AlterTableAttributes);
  attrs->AttributesSpec = make<AttributesSpec>();
  attrs->AttributesSpec->Attributes = "a";
  expectTexts({
      {"add primary key and drop index", alter({addPk, dropIndex}),
       "ALTER TABLE t ADD PRIMARY KEY(a), DROP INDEX i"},
      {"comment option", alter({comment}), "ALTER TABLE t COMMENT = 'x'"},
      {"charset and collation", alter({charset}),
       "ALTER TABLE t CONVERT TO CHARACTER SET utf8mb4 COLLATE utf8mb4_bin"},
      {"add columns", alter({addCols}), "ALTER TABLE t ADD COLUMN (a, b, UNIQUE(a))"},
      {"add after", alter({addAfter}), "ALTER TABLE t ADD COLUMN c AFTER a"},
      {"drop column and rename", alter({dropCol, renameTo}),
       "ALTER TABLE t DROP COLUMN c, RENAME AS u"},
      {"change without position", alter({change}), "ALTER TABLE t CHANGE COLUMN a b"},
      {"change at position 0", alter({changeAtZero}), "ALTER TABLE t CHANGE COLUMN a b"},
      {"modify without position", alter({modify}),
       "ALTER TABLE t MODIFY COLUMN a, MODIFY COLUMN b"},
      {"set default", alter({setDefault}), "ALTER TABLE t ALTER COLUMN a SET DEFAULT 1"},
      {"set default expression", alter({setDefaultExpr}),
       "ALTER TABLE t ALTER COLUMN a SET DEFAULT (now())"},
      {"drop default", alter({dropDefault}), "ALTER TABLE t ALTER COLUMN a DROP DEFAULT"},
      {"remove partitioning after a blank", alter({dropIndex, removeParts}),
       "ALTER TABLE t DROP INDEX i REMOVE PARTITIONING"},
      {"truncate all", alter({truncateAll}), "ALTER TABLE t TRUNCATE PARTITION ALL"},
      {"add empty partition list", alter({addEmpty}), "ALTER TABLE t ADD PARTITION ()"},
      {"add partitions by number", alter({addTwo}), "ALTER TABLE t ADD PARTITION PARTITIONS 2"},
      {"exchange", alter({exchange}),
       "ALTER TABLE t EXCHANGE PARTITION p0 WITH TABLE s WITHOUT VALIDATION"},
      {"lock and read only", alter({lock, readOnly}), "ALTER TABLE t LOCK = EXCLUSIVE, READ ONLY"},
      {"attributes", alter({attrs}), "ALTER TABLE t ATTRIBUTES='a'"},
  });
  auto* position = make<ColumnPosition>();
  position->Tp = static_cast<ColumnPositionType>(3);
  EXPECT_EQ(printError(position), "无效的 ColumnPositionType: 3");
  // A kind without a form would print a comment and report success.
  // So would an action without the names it acts on.
  for (AlterTableType tp :
       {AlterTableAlgorithm, AlterTableRenameIndex, AlterTableCheckPartitions}) {
    Status st = printStatus(alter({spec(tp)}));
    EXPECT_TRUE(IsNotSupported(st)) << tp;
    EXPECT_NE(st.error().Text().find("AlterTableType(" + std::to_string(tp) + ") is not supported"),
              std::string::npos)
        << st.error().Text();
  }
  struct Missing {
    std::string name;
    AlterTableSpec* s;
  } missing[] = {
      {"change without a new column",
       [&] {
         auto* s = spec(AlterTableChangeColumn);
         s->OldColumnName = name("a");
         return s;
       }()},
      {"exchange without a partition name", spec(AlterTableExchangePartition)},
      {"drop check without a constraint", spec(AlterTableDropCheck)},
      {"attributes without a record", spec(AlterTableAttributes)},
      {"last partition without a clause", spec(AlterTableAddLastPartition)},
      {"add constraint without one", spec(AlterTableAddConstraint)},
  };
  for (const Missing& m : missing) {
    EXPECT_TRUE(IsNotSupported(printStatus(alter({m.s})))) << m.name;
  }
}

TEST_F(PrintTest, DatabaseLockExplainAndOthers) {
  auto dbOpt = [this](DatabaseOptionType tp, std::string_view v) {
    auto* o = arena.New<DatabaseOption>();
    o->Tp = tp;
    o->Value = v;
    return o;
  };
  auto* createDb = make<CreateDatabaseStmt>();
  createDb->IfNotExists = true;
  createDb->Name = ci("d");
  createDb->Options = list<DatabaseOption>(
      {dbOpt(DatabaseOptionCharset, "utf8mb4"), dbOpt(DatabaseOptionEncryption, "Y")});
  auto* alterDb = make<AlterDatabaseStmt>();
  alterDb->AlterDefaultDatabase = true;
  alterDb->Name = ci("ignored");
  alterDb->Options = list<DatabaseOption>({dbOpt(DatabaseOptionCollate, "utf8mb4_bin")});
  auto* dropDb = make<DropDatabaseStmt>();
  dropDb->IfExists = true;
  dropDb->Name = ci("d");
  auto lock = [this](std::string_view t, common::model::TableLockType tp) {
    auto* l = arena.New<TableLock>();
    l->Table = table(t);
    l->Type = tp;
    return l;
  };
  auto* lockTables = make<LockTablesStmt>();
  lockTables->TableLocks = list<TableLock>(
      {lock("t1", common::model::TableLockRead), lock("t2", common::model::TableLockWriteLocal)});
  auto* show = make<ShowStmt>();
  show->Tp = ShowColumns;
  show->Table = table("t");
  show->Column = col("c")->Name;
  auto* desc = make<ExplainStmt>();
  desc->Stmt = show;
  auto* analyzeRow = make<ExplainStmt>();
  analyzeRow->Analyze = true;
  analyzeRow->Format = "ROW";
  analyzeRow->Stmt = select({lit(1)});
  auto* explainEmpty = make<ExplainStmt>();
  explainEmpty->Stmt = select({lit(1)});
  auto* explainFor = make<ExplainForStmt>();
  explainFor->Format = "json";
  explainFor->ConnectionID = 7;
  auto* prepare = make<PrepareStmt>();
  prepare->Name = "p";
  prepare->SQLText = "SELECT ?";
  auto* prepareVar = make<PrepareStmt>();
  prepareVar->Name = "p";
  prepareVar->SQLVar = make<VariableExpr>();
  prepareVar->SQLVar->Name = "s";
  auto* execute = make<ExecuteStmt>();
  execute->Name = "p";
  auto* executeUsing = make<ExecuteStmt>();
  executeUsing->Name = "p";
  executeUsing->UsingVars = list<ExprNode>({lit(1), lit(2)});
  auto flush = [this](FlushStmtType tp, std::initializer_list<std::string_view> tables) {
    auto* f = make<FlushStmt>();
    f->Tp = tp;
    for (std::string_view t : tables) f->Tables.push_back(arena, table(t));
    return f;
  };
  auto* flushLocked = flush(FlushTables, {"t1", "t2"});
  flushLocked->ReadLock = true;
  auto* analyze = make<AnalyzeTableStmt>();
  analyze->TableNames = list<TableName>({table("a"), table("b")});
  analyze->IndexNames = List<CIStrPro>(arena, {id("i"), id("j")});
  auto* analyzeCols = make<AnalyzeTableStmt>();
  analyzeCols->TableNames = list<TableName>({table("a")});
  analyzeCols->PartitionNames = List<CIStrPro>(arena, {id("p0"), id("p1")});
  analyzeCols->ColumnChoice = common::model::ColumnList;
  analyzeCols->ColumnNames = List<CIStrPro>(arena, {id("x")});
  analyzeCols->IndexFlag = true;
  expectTexts({
      {"create database", createDb,
       "CREATE DATABASE IF NOT EXISTS d CHARACTER SET = utf8mb4 ENCRYPTION = 'Y'"},
      {"alter current database", alterDb, "ALTER DATABASE COLLATE = utf8mb4_bin"},
      {"drop database", dropDb, "DROP DATABASE IF EXISTS `d`", 5, 2305},
      {"lock tables", lockTables, "lock tables t1 read, t2 write local", 5, 0x10 | 0x1},
      {"unlock tables", make<UnlockTablesStmt>(), "UNLOCK TABLES"},
      {"desc", desc, "DESC t c"},
      {"explain analyze row", analyzeRow, "EXPLAIN ANALYZE SELECT 1"},
      {"explain empty format", explainEmpty, "EXPLAIN FORMAT = '' SELECT 1"},
      {"explain for connection", explainFor, "EXPLAIN FORMAT = 'json' FOR CONNECTION 7"},
      {"prepare text", prepare, "PREPARE p FROM 'SELECT ?'"},
      {"prepare variable", prepareVar, "PREPARE p FROM @s"},
      {"execute", execute, "EXECUTE p"},
      {"execute using", executeUsing, "EXECUTE p USING 1,2"},
      {"flush tables", flush(FlushTables, {}), "FLUSH TABLES"},
      {"flush tables locked", flushLocked, "FLUSH TABLES t1, t2 WITH READ LOCK"},
      {"flush privileges", flush(FlushPrivileges, {}), "FLUSH PRIVILEGES"},
      {"analyze with index names", analyze, "ANALYZE TABLE a,b i,j"},
      {"analyze columns", analyzeCols, "ANALYZE TABLE a PARTITION p0,p1 COLUMNS x INDEX"},
  });
  EXPECT_EQ(printError(flush(FlushNone, {})), "Unsupported type of FlushStmt");
  auto* empty = make<PrepareStmt>();
  empty->Name = "p";
  EXPECT_EQ(printError(empty), "An error occurred while restore PrepareStmt");
  auto* badOpt = make<CreateDatabaseStmt>();
  badOpt->Name = ci("d");
  badOpt->Options = list<DatabaseOption>({dbOpt(DatabaseOptionNone, "x")});
  EXPECT_NE(printError(badOpt).find("无效的 DatabaseOptionType: 0"), std::string::npos);
  EXPECT_TRUE(IsNotSupported(printStatus(make<ExplainStmt>()))) << "no statement to explain";
  // A lock code without a word would leave LOCK TABLES t without a mode.
  auto* unknownLock = make<LockTablesStmt>();
  unknownLock->TableLocks =
      list<TableLock>({lock("t", static_cast<common::model::TableLockType>(9))});
  EXPECT_TRUE(IsNotSupported(printStatus(unknownLock)));
}

TEST_F(PrintTest, LoadData) {
  auto item = [this](FieldItemType tp, std::string_view v, bool opt = false) {
    auto* i = arena.New<FieldItem>();
    i->Type = tp;
    i->Value = v;
    i->OptEnclosed = opt;
    return i;
  };
  auto load = [this](FieldsClause fields, LinesClause lines) {
    auto* l = make<LoadDataStmt>();
    l->Path = "/tmp/f.csv";
    l->Table = table("t");
    l->FieldsInfo = arena.New<FieldsClause>(fields);
    l->LinesInfo = arena.New<LinesClause>(lines);
    return l;
  };
  auto* defaults = load({}, {});
  auto* enclosed = load(MakeFieldsClause(list<FieldItem>({item(Enclosed, "\"", true)})), {});
  auto* full = load(MakeFieldsClause(list<FieldItem>({item(Terminated, ","), item(Escaped, "")})),
                    LinesClause{.Starting = "x", .Terminated = "\r\n"});
  full->IsLocal = true;
  full->OnDuplicate = OnDuplicateKeyHandlingReplace;
  full->IgnoreLines = 18446744073709551615u;
  auto* target = make<ColumnNameOrUserVar>();
  target->ColumnName = col("a")->Name;
  auto* var = make<ColumnNameOrUserVar>();
  var->UserVar = make<VariableExpr>();
  var->UserVar->Name = "v";
  full->ColumnsAndUserVars = list<ColumnNameOrUserVar>({target, var});
  auto* set = make<Assignment>();
  set->Column = col("b")->Name;
  set->Expr = lit(1);
  full->ColumnAssignments = list<Assignment>({set, set});
  auto* emptySet = load({}, {});
  emptySet->ColumnAssignmentsPresent = true;
  expectTexts({
      {"defaults", defaults, "LOAD DATA INFILE '/tmp/f.csv' INTO TABLE t"},
      {"enclosed alone", enclosed,
       "LOAD DATA INFILE '/tmp/f.csv' INTO TABLE t FIELDS OPTIONALLY ENCLOSED BY '\"'"},
      {"every part", full,
       "LOAD DATA LOCAL INFILE '/tmp/f.csv' REPLACE INTO TABLE t FIELDS TERMINATED BY ',' "
       "ESCAPED BY '' LINES STARTING BY 'x' TERMINATED BY '\r\n' IGNORE 18446744073709551615 "
       "LINES (a,@v) SET b=1, b=1"},
      {"empty escape under double quotes",
       load(MakeFieldsClause(list<FieldItem>({item(Escaped, "")})), {}),
       "LOAD DATA INFILE \"/tmp/f.csv\" INTO TABLE t FIELDS ESCAPED BY ''", 5, 0x2 | 0x800},
      {"present but empty SET", emptySet, "LOAD DATA INFILE '/tmp/f.csv' INTO TABLE t SET"},
  });
  EXPECT_TRUE(IsNotSupported(printStatus(make<ColumnNameOrUserVar>())));
  auto* noFields = load({}, {});
  noFields->FieldsInfo = nullptr;
  EXPECT_TRUE(IsNotSupported(printStatus(noFields)));
}

TEST_F(PrintTest, MergeTargetComparisonsBecomeNullTests) {
  namespace mysql = oracle_parser::ast;
  auto qualified = [this](std::string_view t, std::string_view c) {
    auto* e = col(c);
    e->Name->Table = id(t);
    return e;
  };
  auto cmp = [this](ExprNode* l, ExprNode* r, opcode::Op op = opcode::EQ) {
    auto* b = make<mysql::BinaryOperationExpr>();
    b->Op = op;
    b->L = l;
    b->R = r;
    return b;
  };
  struct Case {
    std::string name;
    std::string asName;
    Node* on;
    std::string want;
  } cases[] = {
      {"left operand", "t", cmp(qualified("t", "a"), qualified("s", "a")), "t.a IS NULL"},
      {"right operand", "t", cmp(qualified("s", "a"), qualified("t", "a")), "t.a IS NULL"},
      {"no target column", "t", cmp(qualified("s", "a"), qualified("s", "b")), "s.a=s.b"},
      {"upper-case alias matches nothing", "T", cmp(qualified("T", "a"), qualified("s", "a")),
       "T.a=s.a"},
      {"under AND, any operator", "t",
       cmp(cmp(qualified("t", "a"), qualified("s", "a")),
           cmp(qualified("s", "b"), qualified("t", "b"), opcode::LT), opcode::LogicAnd),
       "t.a IS NULL AND t.b IS NULL"},
  };
  for (const Case& c : cases) {
    MysqlMergeInsertPrimaryVisitor v(arena, c.asName);
    VisitResult r = c.on->Accept(v);
    ASSERT_TRUE(r.ok) << c.name;
    EXPECT_EQ(print(r.node), c.want) << c.name;
  }
}

TEST_F(PrintTest, Accounts) {
  auto user = [](std::string_view name) {
    UserIdentity u;
    u.Username = name;
    u.Hostname = "%";
    return u;
  };
  auto* password = arena.New<AuthOption>();
  password->ByAuthString = true;
  password->AuthString = "p'w";
  auto* hashed = arena.New<AuthOption>();
  hashed->ByHashString = true;
  hashed->HashString = "*AB";
  auto spec = [&](std::string_view name, const AuthOption* auth) {
    return UserSpec{.User = user(name), .AuthOpt = auth, .IsRole = false};
  };
  auto* create = make<CreateUserStmt>();
  create->Specs =
      List<UserSpec>(arena, {spec("u", password), spec("v", hashed), spec("w", nullptr)});
  create->AuthTokenOrTLSOptions =
      List<AuthTokenOrTLSOption>(arena, {AuthTokenOrTLSOption{.Type = Ssl, .Value = {}},
                                         AuthTokenOrTLSOption{.Type = X509, .Value = {}}});
  create->PasswordOrLockOptions = List<PasswordOrLockOption>(
      arena, {PasswordOrLockOption{.Type = PasswordExpireInterval, .Count = 90},
              PasswordOrLockOption{.Type = Lock, .Count = 0}});
  auto* comment = arena.New<CommentOrAttributeOption>();
  comment->Type = UserCommentType;
  comment->Value = "c";
  create->CommentOrAttributeOption = comment;
  auto* roles = make<CreateUserStmt>();
  roles->IsCreateRole = true;
  roles->IfNotExists = true;
  roles->Specs = List<UserSpec>(arena, {spec("r1", nullptr), spec("r2", nullptr)});
  auto* alterCurrent = make<AlterUserStmt>();
  alterCurrent->CurrentAuth = password;
  auto* drop = make<DropUserStmt>();
  drop->IsDropRole = true;
  drop->IfExists = true;
  drop->UserList = List<UserIdentity>(arena, {user("r1"), user("r2")});
  auto* pair = make<UserToUser>();
  pair->OldUser = user("a");
  pair->NewUser = user("b");
  auto* rename = make<RenameUserStmt>();
  rename->UserToUsers = list<UserToUser>({pair, pair});
  auto role = [](std::string_view name) { return RoleIdentity{name, "%"}; };
  auto* setRole = make<SetRoleStmt>();
  setRole->SetRoleOpt = SetRoleAllExcept;
  setRole->RoleList = List<RoleIdentity>(arena, {role("r1"), role("r2")});
  auto* setDefault = make<SetDefaultRoleStmt>();
  setDefault->SetRoleOpt = SetRoleNone;
  setDefault->UserList = List<UserIdentity>(arena, {user("u")});
  auto priv = [this](PrivilegeType p, std::initializer_list<std::string_view> cols = {}) {
    auto* e = make<PrivElem>();
    e->Priv = p;
    for (std::string_view c : cols) e->Cols.push_back(arena, col(c)->Name);
    return e;
  };
  auto level = [this](GrantLevelType l, std::string_view db, std::string_view t = {}) {
    auto* g = arena.New<GrantLevel>();
    g->Level = l;
    g->DBName = db;
    g->TableName = t;
    return g;
  };
  auto grant = [&](PrivElem* p, GrantLevel* l) {
    auto* g = make<GrantStmt>();
    g->Privs = list<PrivElem>({p});
    g->Level = l;
    g->Users = List<UserSpec>(arena, {spec("u", nullptr)});
    return g;
  };
  auto* grantAll = grant(priv(common::dbbase::AllPriv), level(GrantLevelDB, "d"));
  grantAll->WithGrant = true;
  auto* grantCols =
      grant(priv(common::dbbase::SelectPriv, {"a", "b"}), level(GrantLevelTable, "", "t"));
  grantCols->ObjectType = ObjectTypeTable;
  auto* revoke = make<RevokeStmt>();
  revoke->Privs = list<PrivElem>({priv(common::dbbase::SelectPriv)});
  revoke->Level = level(GrantLevelGlobal, {});
  revoke->Users = List<UserSpec>(arena, {spec("u", nullptr)});
  auto* grantRole = make<GrantRoleStmt>();
  grantRole->Roles = List<RoleIdentity>(arena, {role("r")});
  grantRole->Users = List<UserIdentity>(arena, {user("u")});
  expectTexts({
      {"create user", create,
       "CREATE USER u@'%' IDENTIFIED BY 'p''w', v@'%' IDENTIFIED AS '*AB', w@'%' REQUIRE SSL AND "
       "X509 "
       "PASSWORD EXPIRE INTERVAL 90 DAY ACCOUNT LOCK COMMENT 'c'"},
      {"create roles", roles, "CREATE ROLE IF NOT EXISTS r1@'%', r2@'%'"},
      {"alter current user", alterCurrent, "ALTER USER USER() IDENTIFIED BY 'p''w'"},
      {"drop roles", drop, "DROP ROLE IF EXISTS r1@'%', r2@'%'"},
      {"rename", rename, "RENAME USER a@'%' TO b@'%', a@'%' TO b@'%'"},
      {"set role all except", setRole, "SET ROLE ALL EXCEPT r1@'%', r2@'%'"},
      {"set default role none", setDefault, "SET DEFAULT ROLE NONE TO u@'%'"},
      {"grant all", grantAll, "GRANT ALL ON d.* TO u@'%' WITH GRANT OPTION"},
      {"grant columns", grantCols, "GRANT SELECT (a,b) ON TABLE t TO u@'%'", 5, 2049 | 0x8},
      {"grant columns keep case", grantCols, "GRANT Select (a,b) ON TABLE t TO u@'%'"},
      {"db level without a name", grant(priv(common::dbbase::SelectPriv), level(GrantLevelDB, "")),
       "GRANT Select ON * TO u@'%'"},
      {"revoke global", revoke, "REVOKE Select ON *.* FROM u@'%'"},
      {"grant role", grantRole, "GRANT r@'%' TO u@'%'"},
  });
  auto* never = make<CreateUserStmt>();
  never->Specs = List<UserSpec>(arena, {spec("u", nullptr)});
  never->PasswordOrLockOptions = List<PasswordOrLockOption>(
      arena, {PasswordOrLockOption{.Type = PasswordExpireNever, .Count = 0}});
  EXPECT_EQ(print(never), "CREATE USER u@'%' PASSWORD EXPIRE NEVER");
  auto* badOption = make<CreateUserStmt>();
  badOption->Specs = List<UserSpec>(arena, {spec("u", nullptr)});
  badOption->PasswordOrLockOptions =
      List<PasswordOrLockOption>(arena, {PasswordOrLockOption{.Type = 14, .Count = 0}});
  EXPECT_NE(printError(badOption).find("不支持 PasswordOrLockOption.Type 14"), std::string::npos)
      << printError(badOption);
  EXPECT_EQ(print(grant(priv(common::dbbase::ShowDBPriv), level(GrantLevelGlobal, {}))),
            "GRANT SHOW DATABASES ON *.* TO u@'%'");
  EXPECT_EQ(print(grant(priv(common::dbbase::ProcessPriv), level(GrantLevelGlobal, {}))),
            "GRANT PROCESS ON *.* TO u@'%'");
  EXPECT_NE(printError(grant(priv(static_cast<PrivilegeType>(0)), level(GrantLevelGlobal, {})))
                .find("Undefined privilege type"),
            std::string::npos);
  auto* badTls = make<GrantStmt>();
  badTls->Privs = list<PrivElem>({priv(common::dbbase::SelectPriv)});
  badTls->Level = level(GrantLevelGlobal, {});
  badTls->AuthTokenOrTLSOptions = List<AuthTokenOrTLSOption>(
      arena, {AuthTokenOrTLSOption{.Type = static_cast<AuthTokenOrTLSOptionType>(3), .Value = {}}});
  EXPECT_NE(printError(badTls).find("不支持 AuthTokenOrTLSOption.Type 3"), std::string::npos);
  EXPECT_TRUE(IsNotSupported(printStatus(make<GrantStmt>()))) << "no grant level";
  RoleOrPriv word{.Symbols = "r", .Role = nullptr, .PrivNode = nullptr, .OtherType = {}};
  Result<RoleIdentity> r = word.ToRole();
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(r->Hostname, "%");
  RoleOrPriv empty{.Symbols = "", .Role = nullptr, .PrivNode = nullptr, .OtherType = {}};
  EXPECT_FALSE(empty.ToPriv(arena).has_value());
  Result<PrivElem*> ext = word.ToPriv(arena);
  ASSERT_TRUE(ext.has_value());
  EXPECT_EQ((*ext)->Priv, common::dbbase::ExtendedPriv);
}

}  // namespace
}  // namespace quorin::mysql_parser::mysql_parser_todo_del::ast
