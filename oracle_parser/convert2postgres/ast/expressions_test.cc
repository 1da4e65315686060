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
