#include "mysql_parser/oracle_parser/ast/expressions.h"

#include <gtest/gtest.h>

#include "common/config/global_config.h"
#include "mysql_parser/oracle_parser/ast/dml_select.h"
#include "mysql_parser/oracle_parser/ast/functions.h"
#include "mysql_parser/oracle_parser/ast/test_util.h"

namespace quorin::mysql_parser::oracle_parser::ast {
namespace {

class ExprTest : public testing::AstTest {
 protected:
  BinaryOperationExpr* bin(opcode::Op op, ExprNode* l, ExprNode* r) {
    auto* b = make<BinaryOperationExpr>();
    b->Op = op;
    b->L = l;
    b->R = r;
    return b;
  }
  PatternLikeExpr* like(ExprNode* e, std::string_view pattern) {
    auto* l = make<PatternLikeExpr>();
    l->Expr = e;
    l->Pattern = lit(pattern);
    return l;
  }
  SubqueryExpr* sub(std::string_view sql) {
    auto* s = make<SubqueryExpr>();
    s->Query = text(sql);
    return s;
  }
};

TEST_F(ExprTest, OperatorsBySpacingBracketsAndTarget) {
  struct Case {
    ExprNode* n;
    uint64_t flags;
    int32_t target;
    std::string want;
  } cases[] = {
      {bin(opcode::NE, col("a"), col("b")), 2049, 5, "a!=b"},
      {bin(opcode::NE, col("a"), col("b")), 2049, 9, "a!= b"},
      {bin(opcode::NE, col("a"), col("b")), 2049, 16, "a!= b"},
      {bin(opcode::NE, col("a"), col("b")), 2049 | 0x200, 4, "a !=  b"},
      {bin(opcode::NE, col("a"), col("b")), 2049 | 0x200, 13, "a != b"},
      {bin(opcode::Pipes, col("a"), col("b")), 2049, 19, "a|| b"},
      {bin(opcode::Pipes, col("a"), col("b")), 2049, 6, "a||b"},
      {bin(opcode::LogicAnd, col("a"), col("b")), 2049 | 0x10, 5, "a and b"},
      {bin(opcode::Mul, bin(opcode::Plus, col("a"), col("b")), col("c")), 2049 | 0x400, 5,
       "((a+b)*c)"},
      {bin(opcode::Mul, bin(opcode::Plus, col("a"), col("b")), col("c")), 2049 | 0x600, 5,
       "((a + b) * c)"},
      {bin(opcode::GT, col("a"), nullptr), 2049, 5, "a>"},
  };
  for (const Case& c : cases) EXPECT_EQ(print(c.n, c.flags, c.target), c.want) << c.want;
}

TEST_F(ExprTest, PrintedForms) {
  auto* between = make<BetweenExpr>();
  between->Expr = col("a");
  between->Left = lit(1);
  between->Right = lit(2);
  auto* notBetween = DeepCopyOf(arena, between);
  notBetween->Not = true;
  auto* w = make<WhenClause>();
  w->Expr = col("a");
  w->Result = col("b");
  auto* searched = make<CaseExpr>();
  searched->WhenClauses = list<WhenClause>({w});
  searched->ElseClause = col("c");
  auto* w1 = make<WhenClause>();
  w1->Expr = lit(1);
  w1->Result = lit(2);
  auto* simple = make<CaseExpr>();
  simple->Value = col("x");
  simple->WhenClauses = list<WhenClause>({w1});
  auto* in = make<PatternInExpr>();
  in->Expr = col("a");
  in->List = list<ExprNode>({lit(1), lit(2), lit(3)});
  auto* notInSel = make<PatternInExpr>();
  notInSel->Expr = col("a");
  notInSel->Not = true;
  notInSel->Sel = sub("SELECT 1");
  auto cmp = [&](bool all) {
    auto* c = make<CompareSubqueryExpr>();
    c->L = col("a");
    c->Op = opcode::EQ;
    c->R = sub("SELECT 1");
    c->All = all;
    return c;
  };
  auto* truth = make<IsTruthExpr>();
  truth->Expr = col("a");
  truth->True = 1;
  truth->Not = true;
  auto* falsity = make<IsTruthExpr>();
  falsity->Expr = col("a");
  auto unary = [&](opcode::Op op) {
    auto* u = make<UnaryOperationExpr>();
    u->Op = op;
    u->V = col("a");
    return u;
  };
  auto* row = make<RowExpr>();
  row->Values = list<ExprNode>({lit(1), lit(2)});
  auto* pos = make<PositionExpr>();
  pos->N = 2;
  auto* def = make<DefaultExpr>();
  def->Name = col("c")->Name;
  auto* values = make<ValuesExpr>();
  values->Column = col("c");
  auto* prior = make<PriorExpr>();
  prior->Expr = col("c");
  auto* coll = make<SetCollationExpr>();
  coll->Expr = col("a");
  coll->Collate = "utf8mb4_bin";
  auto* cursor = make<CursorExpr>();
  cursor->Select = text("SELECT 1");
  auto* exists = make<ExistsSubqueryExpr>();
  exists->Sel = sub("SELECT 1");
  exists->Not = true;
  auto* re = make<PatternRegexpExpr>();
  re->Expr = col("a");
  re->Pattern = lit("^x");
  auto* tne = make<TableNameExpr>();
  tne->Name = table("t");
  auto* paren = make<ParenthesesExpr>();
  paren->Expr = col("p");
  auto* isNull = make<IsNullExpr>();
  isNull->Expr = col("a");

  struct Case {
    Node* n;
    uint64_t flags;
    std::string want;
  } cases[] = {
      {between, 2049, "a BETWEEN 1 AND 2"},
      {notBetween, 2049, "a NOT BETWEEN 1 AND 2"},
      {between, 2049 | 0x10, "a between 1 and 2"},
      {searched, 2049, "CASE WHEN a THEN b ELSE c END"},
      {simple, 2049, "CASE x WHEN 1 THEN 2 END"},
      {in, 2049, "a IN (1,2,3)"},
      {notInSel, 2049, "a NOT IN (SELECT 1)"},
      {cmp(false), 2049, "a=ANY (SELECT 1)"},
      {cmp(false), 2049 | 0x200, "a = ANY (SELECT 1)"},
      {cmp(true), 2049, "a=ALL (SELECT 1)"},
      {truth, 2049, "a IS NOT TRUE"},
      {falsity, 2049, "a IS FALSE"},
      {unary(opcode::Minus), 2049, "-a"},
      {unary(opcode::Not), 2049, "not a"},
      {unary(opcode::Not), 2049 | 0x8, "NOT a"},
      {unary(opcode::Not2), 2049, "!a"},
      {row, 2049, "(1,2)"},
      {pos, 2049, "2"},
      {def, 2049, "DEFAULT(c)"},
      {make<DefaultExpr>(), 2049, "DEFAULT"},
      {values, 2049, "VALUES(c)"},
      {prior, 2049, "PRIOR c"},
      {coll, 2049, "a COLLATE utf8mb4_bin"},
      {cursor, 2049, " CURSOR (SELECT 1)"},
      {exists, 2049, "NOT EXISTS (SELECT 1)"},
      {re, 2049, "a REGEXP '^x'"},
      {tne, 2049, "t"},
      {paren, 2049, "(p)"},
      {isNull, 2049, "a IS NULL"},
      {make<MaxValueExpr>(), 2049 | 0x10, "maxvalue"},
  };
  for (const Case& c : cases) EXPECT_EQ(print(c.n, c.flags), c.want);
}

TEST_F(ExprTest, LikeEscapeByTargetMarkAndCharacter) {
  PatternLikeExpr* plain = like(col("a"), "x%");
  PatternLikeExpr* marked = like(col("a"), "x%");
  marked->LikeEscape = true;
  PatternLikeExpr* hash = like(col("a"), "x%");
  hash->Escape = '#';
  PatternLikeExpr* quote = like(col("a"), "x%");
  quote->Escape = '\'';
  PatternLikeExpr* high = like(col("a"), "x%");
  high->Escape = 0xE9;
  struct Case {
    PatternLikeExpr* n;
    uint64_t flags;
    int32_t target;
    std::string want;
  } cases[] = {
      {plain, 2049, 6, "a LIKE 'x%'"},
      {plain, 2049, 16, "a LIKE 'x%'"},
      {plain, 2049, 4, "a LIKE 'x%' ESCAPE '\\'"},
      {plain, 2049 | 0x4, 4, "a LIKE 'x%' ESCAPE '\\\\'"},
      {marked, 2049, 9, "a LIKE 'x%' ESCAPE '\\'"},
      {hash, 2049, 6, "a LIKE 'x%' ESCAPE '#'"},
      {quote, 2049, 6, "a LIKE 'x%' ESCAPE ''''"},
      {high, 2049, 6, "a LIKE 'x%' ESCAPE '\xC3\xA9'"},
  };
  for (const Case& c : cases) EXPECT_EQ(print(c.n, c.flags, c.target), c.want);
  std::string f;
  hash->Format(f);
  EXPECT_EQ(f, "`a` LIKE \"x%\" ESCAPE '#'");
}

TEST_F(ExprTest, LikeVisitorMarksOnlyTheOuterLike) {
  // a LIKE 'x' AND b IN (SELECT c FROM t WHERE c LIKE 'y'), and one LIKE
  // inside EXISTS and one inside a call.
  PatternLikeExpr* outer = like(col("a"), "x");
  PatternLikeExpr* inner = like(col("c"), "y");
  auto* sel = make<SelectStmt>();
  sel->Fields = make<FieldList>();
  auto* f = make<SelectField>();
  f->Expr = col("c");
  sel->Fields->Fields = list<SelectField>({f});
  sel->Where = inner;
  auto* sq = make<SubqueryExpr>();
  sq->Query = sel;
  auto* in = make<PatternInExpr>();
  in->Expr = col("b");
  in->Sel = sq;
  PatternLikeExpr* inExists = like(col("d"), "z");
  auto* ex = make<ExistsSubqueryExpr>();
  ex->Sel = inExists;
  PatternLikeExpr* inCall = like(col("e"), "w");
  auto* call = make<FuncCallExpr>();
  call->FnName = ci("f");
  call->Args = list<ExprNode>({inCall});
  auto* cond = make<BinaryOperationExpr>();
  cond->Op = opcode::LogicAnd;
  cond->L = outer;
  cond->R = in;
  auto* all = make<RowExpr>();
  all->Values = list<ExprNode>({cond, ex, call});
  PatternLikeExprVisitor v;
  ASSERT_TRUE(all->Accept(v).ok);
  EXPECT_TRUE(outer->LikeEscape);
  EXPECT_FALSE(inner->LikeEscape);
  EXPECT_FALSE(inExists->LikeEscape);
  EXPECT_FALSE(inCall->LikeEscape);
  EXPECT_EQ(print(cond, 2049, 9),
            "a LIKE 'x' ESCAPE '\\' AND b IN (SELECT c FROM DUAL WHERE c LIKE 'y')");
}

TEST_F(ExprTest, VariableUnderBindMode) {
  auto& cfg = common::config::GlobalConfig();
  auto* var = make<VariableExpr>();
  var->Name = "x";
  var->Value = lit(1);
  EXPECT_EQ(print(var), ":x:=1");
  ASSERT_TRUE(cfg.SetBindVariableMode(true).ok());
  EXPECT_EQ(print(var), "@x:=1");
  ASSERT_TRUE(cfg.SetBindVariableMode(false).ok());
}

TEST_F(ExprTest, Formats) {
  auto* tne = make<TableNameExpr>();
  tne->Name = table("T");
  tne->Name->SetSchema(arena, id("S"));
  auto* in = make<PatternInExpr>();
  in->Expr = col("a");
  in->List = list<ExprNode>({text("1"), text("2")});
  auto* bin = make<BinaryOperationExpr>();
  bin->Op = opcode::Plus;
  bin->L = text("a");
  bin->R = text("b");
  struct Case {
    ExprNode* n;
    std::string want;
  } cases[] = {
      {tne, "`s`.`t`"},
      {in, "`a` IN (1,2)"},
      {bin, "a + b"},
      {make<MaxValueExpr>(), "MAXVALUE"},
  };
  for (const Case& c : cases) EXPECT_EQ(format(c.n), c.want);
  for (ExprNode* n : std::initializer_list<ExprNode*>{make<RowExpr>(), make<ValuesExpr>(),
                                                      make<VariableExpr>(), make<PositionExpr>()}) {
    EXPECT_THROW(format(n), std::logic_error);
  }
}

// Broken trees fail with a value, never crash, and never print past a gap.
TEST_F(ExprTest, BadTreesFail) {
  auto* values = make<ValuesExpr>();
  auto* likeNoExpr = make<PatternLikeExpr>();
  likeNoExpr->Pattern = lit("x");
  auto* badOp = make<BinaryOperationExpr>();
  badOp->Op = static_cast<opcode::Op>(34);
  badOp->L = col("a");
  badOp->R = col("b");
  auto* badUnary = make<UnaryOperationExpr>();
  badUnary->Op = static_cast<opcode::Op>(-1);
  badUnary->V = col("a");
  auto* noCase = make<CaseExpr>();
  noCase->WhenClauses = list<WhenClause>({nullptr});
  Node* bad[] = {values,
                 likeNoExpr,
                 badOp,
                 badUnary,
                 noCase,
                 make<BetweenExpr>(),
                 make<SubqueryExpr>(),
                 make<PriorExpr>(),
                 make<IsNullExpr>()};
  for (Node* n : bad) {
    Status st = printStatus(n);
    ASSERT_FALSE(st.ok()) << n->Kind();
    EXPECT_TRUE(testing::IsNotSupported(st)) << st.error().Text();
  }
  auto* c = make<CaseExpr>();
  auto* w = make<WhenClause>();
  w->Expr = text("a");
  w->Result = failing("bad literal");
  c->WhenClauses = list<WhenClause>({w});
  EXPECT_EQ(printError(c),
            "An error occurred while restore CaseExpr.WhenClauses: An error occurred while "
            "restore WhenClauses.Result: bad literal");
  auto* row = make<RowExpr>();
  row->Values = list<ExprNode>({lit(1), failing("boom")});
  EXPECT_EQ(printError(row), "An error occurred when restore RowExpr.Values[1]: boom");
}

}  // namespace
}  // namespace quorin::mysql_parser::oracle_parser::ast
