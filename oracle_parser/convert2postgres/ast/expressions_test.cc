#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/config/global_config.h"
#include "oracle_parser/convert2postgres/ast/test_util.h"

namespace quorin::oracle_parser::convert2postgres::ast {
namespace {

class PgExprTest : public testing::PgAstTest {
 protected:
  PatternLikeExpr* like(uint8_t escape) {
    auto* l = make<PatternLikeExpr>();
    l->Expr = col("x");
    l->Pattern = lit("a!%");
    l->Escape = escape;
    return l;
  }
  VariableExpr* var(std::string_view name, ExprNode* value) {
    auto* v = make<VariableExpr>();
    v->Name = name;
    v->Value = value;
    return v;
  }
};

TEST_F(PgExprTest, OperatorsAndPredicatesPrintPostgres) {
  auto* cmp = bin(opcode::EQ, col("a"), lit(1));
  auto* andExpr = bin(opcode::LogicAnd, col("a"), col("b"));
  auto* interval = make<IntervalExpr>();
  interval->Expr = lit(5);
  interval->IntervalType = "DAY";
  auto* isNull = bin(opcode::IsNull, col("a"), nullptr);
  auto* caseExpr = make<CaseExpr>();
  auto* when = make<WhenClause>();
  when->Expr = col("c");
  when->Result = col("r");
  caseExpr->WhenClauses = list<WhenClause>({when});
  auto* in = make<PatternInExpr>();
  in->Expr = col("x");
  in->Not = true;
  in->List = list<ExprNode>({lit(1), lit(2)});
  auto* truth = make<IsTruthExpr>();
  truth->Expr = col("x");
  truth->Not = true;
  auto* neg = make<UnaryOperationExpr>();
  neg->Op = opcode::Not;
  neg->V = col("a");
  auto* any = make<CompareSubqueryExpr>();
  any->L = col("a");
  any->Op = opcode::NE;
  any->R = subquery(select({lit(1)}));
  expectTexts({
      {"symbolic operator", cmp, "a=1"},
      {"spaces flag", cmp, "a = 1", 2049 | 0x200},
      {"brackets flag", cmp, "(a=1)", 2049 | 0x400},
      {"word operator", andExpr, "a AND b"},
      {"word operator spaces flag", andExpr, "a AND b", 2049 | 0x200},
      {"word operator brackets flag", andExpr, "(a AND b)", 2049 | 0x400},
      {"like with escape", like('!'), "x LIKE 'a!%' ESCAPE '!'"},
      {"like with the backslash", like('\\'), "x LIKE 'a!%'"},
      {"like with a quote escape", like('\''), "x LIKE 'a!%' ESCAPE ''''"},
      {"like without an escape character", like(0), "x LIKE 'a!%' ESCAPE ''"},
      {"interval literal", bin(opcode::Plus, col("d"), interval), "d+interval '5 DAY'"},
      {"no comment opener", bin(opcode::Minus, col("a"), lit(-1)), "a- -1"},
      {"is null without right side", isNull, "a IS NULL "},
      {"case", caseExpr, "CASE WHEN c THEN r END"},
      {"not in", in, "x NOT IN (1,2)"},
      {"is not false", truth, "x IS NOT FALSE"},
      {"not", neg, "not a"},
      {"inequality quantified", any, "a<>ANY (SELECT 1)"},
  });
}

// Trees the converters build without parentheses print so that PostgreSQL
// reads the same structure back.
TEST_F(PgExprTest, OperandsPrintInParenthesesWherePrecedenceWouldRegroupThem) {
  auto unary = [&](opcode::Op op, ExprNode* v) {
    auto* u = make<UnaryOperationExpr>();
    u->Op = op;
    u->V = v;
    return u;
  };
  auto bitAnd = [&] { return bin(opcode::And, col("a"), lit(5)); };
  expectTexts({
      {"& under * on the right", bin(opcode::Mul, lit(2), bitAnd()), "2*(a&5)"},
      {"& under * on the left", bin(opcode::Mul, bitAnd(), lit(2)), "(a&5)*2"},
      {"& under + in a chain", bin(opcode::Plus, bin(opcode::Plus, bitAnd(), col("b")), lit(1)),
       "(a&5)+b+1"},
      {"& under a unary minus", unary(opcode::Minus, bitAnd()), "-(a&5)"},
      {"+ under a unary minus", unary(opcode::Minus, bin(opcode::Plus, col("a"), col("b"))),
       "-(a+b)"},
      {"- on the right of -", bin(opcode::Minus, col("a"), bin(opcode::Minus, col("b"), col("c"))),
       "a-(b-c)"},
      {"- on the left of -", bin(opcode::Minus, bin(opcode::Minus, col("a"), col("b")), col("c")),
       "a-b-c"},
      {"/ on the right of *", bin(opcode::Mul, col("a"), bin(opcode::Div, col("b"), col("c"))),
       "a*(b/c)"},
      {"* on the right of +", bin(opcode::Plus, col("a"), bin(opcode::Mul, col("b"), col("c"))),
       "a+b*c"},
      {"& on the right of &", bin(opcode::And, col("a"), bitAnd()), "a&a&5"},
      {"OR under AND", bin(opcode::LogicAnd, col("p"), bin(opcode::LogicOr, col("q"), col("r"))),
       "p AND (q OR r)"},
      {"AND on the right of AND",
       bin(opcode::LogicAnd, col("p"), bin(opcode::LogicAnd, col("q"), col("r"))), "p AND q AND r"},
      {"AND under NOT", unary(opcode::Not, bin(opcode::LogicAnd, col("p"), col("q"))),
       "not (p AND q)"},
      {"comparison under NOT", unary(opcode::Not, bin(opcode::EQ, col("a"), lit(1))), "not a=1"},
      {"comparison of a comparison", bin(opcode::EQ, bin(opcode::EQ, col("a"), col("b")), col("c")),
       "(a=b)=c"},
      {"a sign after &", bin(opcode::And, col("a"), unary(opcode::Minus, col("b"))), "a&(-b)"},
      {"a negative literal after &", bin(opcode::And, col("a"), lit(-3)), "a&(-3)"},
      {"a sign after -", bin(opcode::Minus, col("a"), unary(opcode::Minus, col("b"))), "a- -b"},
      {"a sign after *", bin(opcode::Mul, col("a"), unary(opcode::Minus, col("b"))), "a*-b"},
  });
}

TEST_F(PgExprTest, IntervalValueKeepsItsApostrophesInside) {
  auto* interval = make<IntervalExpr>();
  interval->Expr = text("1' DAY'; --");
  interval->IntervalType = "DAY";
  EXPECT_EQ(print(interval), "interval '1'' DAY''; -- DAY'");
}

TEST_F(PgExprTest, BindVariableModeIsReadAtEachPrint) {
  auto& cfg = common::config::GlobalConfig();
  VariableExpr* v = var("v", lit(1));
  EXPECT_EQ(print(v), ":v:=1");
  ASSERT_TRUE(cfg.SetBindVariableMode(true).ok());
  EXPECT_EQ(print(v), "@v:=1");
  ASSERT_TRUE(cfg.SetBindVariableMode(false).ok());
  EXPECT_EQ(print(v), ":v:=1");
  EXPECT_EQ(print(var("v", nullptr), 2049 | 0x80), ":\"v\"");
}

TEST_F(PgExprTest, OperatorCodesWithoutPostgresTextFail) {
  std::vector<FailCase> cases;
  for (long long code : {0LL, 32LL, 34LL, -3LL}) {
    const auto op = static_cast<opcode::Op>(code);
    auto* u = make<UnaryOperationExpr>();
    u->Op = op;
    u->V = col("a");
    auto* q = make<CompareSubqueryExpr>();
    q->L = col("a");
    q->Op = op;
    q->R = subquery(select({lit(1)}));
    cases.push_back({"binary", bin(op, col("a"), col("b")), "不支持"});
    cases.push_back({"unary", u, "不支持"});
    cases.push_back({"quantified", q, "CompareSubqueryExpr.Op"});
  }
  expectFailures(cases);
}

TEST_F(PgExprTest, AbsentRequiredChildrenAreErrorValues) {
  auto* between = make<BetweenExpr>();
  auto* when = make<WhenClause>();
  auto* caseExpr = make<CaseExpr>();
  caseExpr->WhenClauses = list<WhenClause>({when});
  auto* prior = make<PriorExpr>();
  auto* interval = make<IntervalExpr>();
  auto* likeNoPattern = make<PatternLikeExpr>();
  likeNoPattern->Expr = col("x");
  expectFailures({
      {"between", between, "BetweenExpr.Expr"},
      {"case clause", caseExpr, "CaseExpr.WhenClauses"},
      {"prior", prior, "PriorExpr.Expr"},
      {"interval", interval, "IntervalExpr.Expr"},
      {"like", likeNoPattern, "PatternLikeExpr.Pattern"},
  });
}

TEST_F(PgExprTest, ChildFailuresCarryTheirMessages) {
  auto* cmp = bin(opcode::EQ, col("a"), failing("boom"));
  Status st = printStatus(cmp);
  ASSERT_FALSE(st.ok());
  EXPECT_EQ(st.error().Text(), "An error occurred when restore BinaryOperationExpr.R: boom");
}

}  // namespace
}  // namespace quorin::oracle_parser::convert2postgres::ast
