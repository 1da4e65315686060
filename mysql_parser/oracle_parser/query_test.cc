// The query grammar: expressions and their precedence, literals, select
// fields and their texts, table references and joins, subqueries, set
// operations, WITH, ordering and row limits, DO and EXPLAIN.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/ast/column.h"
#include "common/ast/opcode.h"
#include "common/ast/table.h"
#include "common/ast/trees.h"
#include "common/valueop/value_expr.h"
#include "mysql_parser/oracle_parser/ast/dml_select.h"
#include "mysql_parser/oracle_parser/ast/dml_tables.h"
#include "mysql_parser/oracle_parser/ast/expressions.h"
#include "mysql_parser/oracle_parser/ast/functions.h"
#include "mysql_parser/oracle_parser/ast/utility_stmts.h"
#include "mysql_parser/oracle_parser/test_util.h"

namespace quorin::mysql_parser::oracle_parser {
namespace {

using core::dyn_cast;
using testing::ParserTest;
using testing::Print;

// An expression as nested operator names, with leaves printed.
std::string Shape(core::Node* n) {
  if (auto* b = dyn_cast<ast::BinaryOperationExpr>(n)) {
    return std::string(core::opcode::String(b->Op)) + "(" + Shape(b->L) + ", " + Shape(b->R) + ")";
  }
  if (auto* u = dyn_cast<ast::UnaryOperationExpr>(n)) {
    return std::string(core::opcode::String(u->Op)) + "(" + Shape(u->V) + ")";
  }
  if (auto* f = dyn_cast<ast::FuncCallExpr>(n)) {
    std::string out(f->FnName.O);
    out += "(";
    for (std::size_t i = 0; i < f->Args.size(); i++) out += (i ? ", " : "") + Shape(f->Args[i]);
    return out + ")";
  }
  if (auto* p = dyn_cast<ast::ParenthesesExpr>(n)) return "paren(" + Shape(p->Expr) + ")";
  return Print(n);
}

class QueryTest : public ParserTest {
 protected:
  ast::SelectStmt* Select(std::string_view sql) { return One<ast::SelectStmt>(sql); }
  // The first field's expression of a one-SELECT text.
  core::ExprNode* FirstExpr(std::string_view sql) {
    ast::SelectStmt* s = Select(sql);
    return s ? s->Fields->Fields[0]->Expr : nullptr;
  }
  std::string ExprShape(std::string_view expr) {
    std::string sql = "SELECT ";
    sql += expr;
    core::ExprNode* e = FirstExpr(sql);
    return e ? Shape(e) : "<none>";
  }
  // The engine's positional syntax error.
  bool IsSyntaxError(std::string_view sql) {
    return ErrorOf(sql).find("在第 1 行") != std::string::npos;
  }
};

TEST_F(QueryTest, OperatorPrecedence) {
  struct Case {
    std::string_view expr;
    std::string_view shape;
  } cases[] = {
      // AND binds tighter than XOR, XOR tighter than OR.
      {"x = 1 OR y = 2 AND z = 3", "or(eq(x, 1), and(eq(y, 2), eq(z, 3)))"},
      {"a OR b AND c", "or(a, and(b, c))"},
      {"a AND b OR c", "or(and(a, b), c)"},
      {"a XOR b OR c", "or(xor(a, b), c)"},
      {"a OR b XOR c", "or(a, xor(b, c))"},
      {"a XOR b AND c", "xor(a, and(b, c))"},
      {"a && b XOR c", "xor(and(a, b), c)"},
      {"NOT a AND b", "and(not(a), b)"},
      // Pipes concatenate under the parser's SQL mode.
      {"a || b", "Pipes(a, b)"},
      {"1 + 2 * 3 ^ 2", "plus(1, mul(2, bitxor(3, 2)))"},
      {"2 ^ 3 ^ 2", "bitxor(bitxor(2, 3), 2)"},
      {"a := b := c", "assignmentEq(a, assignmentEq(b, c))"},
      {"a | b & c", "bitor(a, bitand(b, c))"},
      {"a << 1 + 2", "leftshift(a, plus(1, 2))"},
      {"a DIV b", "intdiv(a, b)"},
      {"a / b", "div(a, b)"},
      {"-a * b", "mul(minus(a), b)"},
      {"!a", "!(a)"},
      {"a = b = c", "eq(eq(a, b), c)"},
      // Date arithmetic.
      {"INTERVAL 1 DAY + d", "DATE_ADD(d, 1, DAY)"},
      {"d + INTERVAL 1 DAY", "DATE_ADD(d, 1, DAY)"},
      {"d - INTERVAL 1 DAY", "DATE_SUB(d, 1, DAY)"},
      {"a + INTERVAL 1 DAY + b", "plus(DATE_ADD(a, 1, DAY), b)"},
      {"a + INTERVAL 1 DAY - INTERVAL 2 HOUR", "DATE_SUB(DATE_ADD(a, 1, DAY), 2, HOUR)"},
      // JSON paths.
      {"c->>'$.a'", "json_unquote(json_extract(c, '$.a'))"},
      {"c->'$.a'", "json_extract(c, '$.a')"},
      {"a MEMBER OF (b)", "json_memberof(a, b)"},
      {"(a + 1)", "paren(plus(a, 1))"},
  };
  for (const Case& c : cases) EXPECT_EQ(ExprShape(c.expr), c.shape) << c.expr;
}

TEST_F(QueryTest, PipesAreOrWithoutConcatMode) {
  parser.SetSQLMode(SQLModeFor(true) & ~common::dbbase::ModePipesAsConcat);
  EXPECT_EQ(ExprShape("a || b"), "or(a, b)");
  EXPECT_EQ(ExprShape("a || b AND c"), "or(a, and(b, c))");
}

TEST_F(QueryTest, Predicates) {
  auto* isNull = dyn_cast<ast::IsNullExpr>(FirstExpr("SELECT x IS UNKNOWN"));
  ASSERT_NE(isNull, nullptr);
  EXPECT_FALSE(isNull->Not);
  auto* truth = dyn_cast<ast::IsTruthExpr>(FirstExpr("SELECT x IS NOT TRUE"));
  ASSERT_NE(truth, nullptr);
  EXPECT_TRUE(truth->Not);
  EXPECT_EQ(truth->True, 1);

  struct Like {
    std::string_view sql;
    bool negated;
    char escape;
  } likes[] = {
      {"SELECT a LIKE b", false, '\\'},
      {"SELECT a LIKE b ESCAPE ''", false, '\\'},
      {"SELECT a NOT LIKE b ESCAPE '|'", true, '|'},
  };
  for (const Like& c : likes) {
    auto* l = dyn_cast<ast::PatternLikeExpr>(FirstExpr(c.sql));
    ASSERT_NE(l, nullptr) << c.sql;
    EXPECT_EQ(l->Not, c.negated) << c.sql;
    EXPECT_EQ(l->Escape, c.escape) << c.sql;
  }

  auto* in = dyn_cast<ast::PatternInExpr>(FirstExpr("SELECT a NOT IN (SELECT b FROM t)"));
  ASSERT_NE(in, nullptr);
  EXPECT_TRUE(in->Not);
  ASSERT_NE(in->Sel, nullptr);
  EXPECT_TRUE(dyn_cast<ast::SubqueryExpr>(in->Sel)->MultiRows);
  EXPECT_TRUE(in->List.empty());
  auto* list = dyn_cast<ast::PatternInExpr>(FirstExpr("SELECT a IN (1, 2)"));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->List.size(), 2u);
  EXPECT_EQ(list->Sel, nullptr);

  auto* all = dyn_cast<ast::CompareSubqueryExpr>(FirstExpr("SELECT a <> ALL (SELECT b FROM t)"));
  ASSERT_NE(all, nullptr);
  EXPECT_TRUE(all->All);
  EXPECT_EQ(all->Op, opcode::NE);
  auto* some = dyn_cast<ast::CompareSubqueryExpr>(FirstExpr("SELECT a = SOME (SELECT b FROM t)"));
  ASSERT_NE(some, nullptr);
  EXPECT_FALSE(some->All);

  auto* between = dyn_cast<ast::BetweenExpr>(FirstExpr("SELECT a BETWEEN 1 AND 2"));
  ASSERT_NE(between, nullptr);
  EXPECT_EQ(Print(between->Left), "1");
  EXPECT_EQ(Print(between->Right), "2");

  auto* exists = dyn_cast<ast::ExistsSubqueryExpr>(FirstExpr("SELECT NOT EXISTS (SELECT 1)"));
  ASSERT_NE(exists, nullptr);
  EXPECT_TRUE(exists->Not);
}

TEST_F(QueryTest, OuterJoinMarks) {
  struct Case {
    std::string_view sql;
    std::string_view err;  // empty: parses
  } cases[] = {
      {"SELECT * FROM t1, t2 WHERE t1.c(+) = t2.c", ""},
      {"SELECT * FROM t1, t2 WHERE t1.c(+) = t2.c = x",
       "在第 1 行，第 45 列附近 \"\"嵌套表达式中不允许使用外部连接操作符（+） "},
      {"SELECT * FROM t1, t2 WHERE (t1.c(+) = t2.c) = x", ""},
      {"SELECT * FROM t1, t2 WHERE t1.c(+) = t2.c OR t1.d = 1",
       "在第 1 行，第 53 列附近 \"\" ORA-01719: 在 OR 或 IN 操作符的操作数中不允许使用外连接操作符 "
       "(+) "},
      {"SELECT * FROM t1, t2 WHERE t1.c(+) = t2.c AND t1.d = 1", ""},
  };
  for (const Case& c : cases) {
    ParseResult r = parser.ParseSQL(c.sql);
    EXPECT_EQ(r.err ? r.err.Text() : "", c.err) << c.sql;
  }
  auto* s = Select("SELECT * FROM t1, t2 WHERE t1.c(+) = t2.c");
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(dyn_cast<ast::BinaryOperationExpr>(s->Where)->BracketsPlus);
  s = Select("SELECT * FROM t1, t2 WHERE t1.c(+) > t2.c");
  ASSERT_NE(s, nullptr);
  EXPECT_FALSE(dyn_cast<ast::BinaryOperationExpr>(s->Where)->BracketsPlus);
}

TEST_F(QueryTest, ColumnReferencesOfOneTwoAndThreeNames) {
  struct Case {
    std::string_view sql;
    std::string_view schema, table, name;
  } cases[] = {
      {"SELECT c FROM t", "", "", "c"},
      {"SELECT t.c FROM t", "", "t", "c"},
      {"SELECT s.t.c FROM s.t", "s", "t", "c"},
      {"SELECT `s`.`t`.`c` FROM s.t", "s", "t", "c"},
      {"SELECT s.t.c + 1 FROM s.t", "s", "t", "c"},
  };
  for (const Case& c : cases) {
    core::ExprNode* e = FirstExpr(c.sql);
    if (auto* b = dyn_cast<ast::BinaryOperationExpr>(e)) e = b->L;
    auto* col = dyn_cast<core::ColumnNameExpr>(e);
    ASSERT_NE(col, nullptr) << c.sql;
    EXPECT_EQ(col->Name->Schema.O(), c.schema) << c.sql;
    EXPECT_EQ(col->Name->Table.O(), c.table) << c.sql;
    EXPECT_EQ(col->Name->Name.O(), c.name) << c.sql;
  }
  auto* s = Select("SELECT * FROM s.t, u WHERE s.t.c(+) = u.c");
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(dyn_cast<ast::BinaryOperationExpr>(s->Where)->BracketsPlus);
}

TEST_F(QueryTest, Literals) {
  auto* v = dyn_cast<common::valueop::ValueExpr>(FirstExpr("SELECT 'a' 'b' 'c'"));
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->GetString(), "abc");
  EXPECT_EQ(v->GetProjectionOffset(), 1);
  auto* bin = dyn_cast<common::valueop::ValueExpr>(FirstExpr("SELECT _binary 'x'"));
  ASSERT_NE(bin, nullptr);
  EXPECT_EQ(bin->GetType().GetCharset(), "binary");
  EXPECT_EQ(bin->GetType().GetFlag() & 128, 128u);
  EXPECT_EQ(ErrorOf("SELECT _gbk 'x'"), "[parser:1115]Unsupported character introducer: 'gbk'");
  EXPECT_EQ(ErrorOf("SELECT a LIKE b ESCAPE 'ab'"), "[parser:1210]Incorrect arguments to ESCAPE");
}

TEST_F(QueryTest, FieldTexts) {
  struct Case {
    std::string_view sql;
    std::vector<std::string> texts;  // each field's text, statement by statement
  } cases[] = {
      {"SELECT a+1 , b FROM t", {"a+1", "b"}},
      {"SELECT a+1 FROM t", {"a+1"}},
      {"SELECT a+1\n  FROM t", {"a+1"}},
      {"SELECT 1+1", {"1+1"}},
      {"SELECT 1+1;", {"1+1"}},
      {"SELECT 1+1 ;", {"1+1 "}},
      {"SELECT 1+1  LIMIT 1", {"1+1 "}},
      {"SELECT 1+1 FOR UPDATE", {"1+1"}},
      {"SELECT 1+1; SELECT 2", {"1+1", "2"}},
      {"SELECT 1 UNION SELECT 2", {"1", "2"}},
      {"SELECT (SELECT 1+1  )", {"(SELECT 1+1  )"}},
      {"SELECT ( a + 1  )", {"( a + 1  )"}},
  };
  for (const Case& c : cases) {
    ParseResult r = parser.ParseSQL(c.sql);
    ASSERT_FALSE(r.err) << c.sql << ": " << r.err.Text();
    std::vector<std::string> got;
    for (core::StmtNode* s : r.stmts) {
      auto collect = [&](ast::SelectStmt* sel) {
        for (ast::SelectField* f : sel->Fields->Fields) got.emplace_back(f->Text());
      };
      if (auto* sel = dyn_cast<ast::SelectStmt>(s)) collect(sel);
      if (auto* so = dyn_cast<ast::SetOprStmt>(s)) {
        for (core::Node* n : so->SelectList->Selects) collect(dyn_cast<ast::SelectStmt>(n));
      }
    }
    EXPECT_EQ(got, c.texts) << c.sql;
  }
  // The inner text of a parenthesised expression drops the blanks before ")".
  auto* paren = dyn_cast<ast::ParenthesesExpr>(FirstExpr("SELECT ( a + 1  )"));
  ASSERT_NE(paren, nullptr);
  EXPECT_EQ(paren->Expr->Text(), "a + 1");
  // An aliased field keeps no text of its own.
  EXPECT_EQ(Select("SELECT a+1 AS x FROM t")->Fields->Fields[0]->Text(), "");
}

TEST_F(QueryTest, StatementTextsAndErrors) {
  ParseResult r = parser.ParseSQL("SELECT 1; SELECT 2");
  ASSERT_FALSE(r.err);
  EXPECT_EQ(testing::Texts(r), (std::vector<std::string>{"SELECT 1;", " SELECT 2"}));
  EXPECT_EQ(ErrorOf("SELECT * FORM t"), "在第 1 行，第 13 列附近 \"FORM t\" ");
  EXPECT_NE(Select("SELECT status, comment, type FROM log"), nullptr);
  for (std::string_view bad :
       {"SELECT @@version", "SELECT a[1]", "SELECT * FROM t AS OF TIMESTAMP 1",
        "SELECT * FROM t1 NATURAL JOIN t2", "SELECT * FROM t1 JOIN t2", "SELECT 1 FOR SHARE WAIT 5",
        "SELECT 1 LIMIT -1", "SELECT 1 LIMIT 1+1"}) {
    EXPECT_TRUE(IsSyntaxError(bad)) << bad << ": " << ErrorOf(bad);
  }
  EXPECT_EQ(ErrorOf("SELECT DISTINCT ALL a FROM t"),
            "[parser:1221]Incorrect usage of ALL and DISTINCT");
  EXPECT_EQ(ErrorOf("SELECT ALL DISTINCT a FROM t"),
            "[parser:1221]Incorrect usage of ALL and DISTINCT");
}

TEST_F(QueryTest, SelectOptions) {
  ast::SelectStmt* s = Select("SELECT DISTINCT DISTINCT a FROM t");
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->Distinct);
  s = Select("SELECT ALL a FROM t");
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->SelectStmtOpts->ExplicitAll);
  EXPECT_FALSE(s->Distinct);
  EXPECT_TRUE(s->SelectStmtOpts->SQLCache);
  s = Select("SELECT SQL_NO_CACHE SQL_CACHE a FROM t");
  ASSERT_NE(s, nullptr);
  EXPECT_FALSE(s->SelectStmtOpts->SQLCache);
  // SQL_CACHE alone is an option, not a column.
  s = Select("SELECT SQL_CACHE a FROM t");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->Fields->Fields.size(), 1u);
  s = Select("SELECT /*+ MERGE(t) */ a FROM t");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->TableHints().size(), 1u);
  s = Select("SELECT a FROM t INTO OUTFILE 'f.txt'");
  ASSERT_NE(s, nullptr);
  ASSERT_NE(s->SelectIntoOpt(), nullptr);
  EXPECT_EQ(s->SelectIntoOpt()->FileName, "f.txt");
}

// Blocks written without options share one default record per parse;
// a block with options or hints has its own.
TEST_F(QueryTest, PlainBlocksShareTheirOptionsRecord) {
  auto r = parser.ParseSQL(
      "SELECT 1; SELECT a FROM t WHERE (SELECT 2) > 0; SELECT SQL_NO_CACHE 3; "
      "SELECT /*+ MERGE(t) */ 4");
  ASSERT_FALSE(r.err) << r.err.Text();
  ASSERT_EQ(r.stmts.size(), 4u);
  auto* plain = core::dyn_cast<ast::SelectStmt>(r.stmts[0]);
  auto* where = core::dyn_cast<ast::SelectStmt>(r.stmts[1]);
  auto* noCache = core::dyn_cast<ast::SelectStmt>(r.stmts[2]);
  auto* hinted = core::dyn_cast<ast::SelectStmt>(r.stmts[3]);
  ASSERT_TRUE(plain && where && noCache && hinted);
  auto* sub =
      core::dyn_cast<ast::SubqueryExpr>(core::dyn_cast<ast::BinaryOperationExpr>(where->Where)->L);
  ASSERT_NE(sub, nullptr);
  auto* inner = core::dyn_cast<ast::SelectStmt>(sub->Query);
  ASSERT_NE(inner, nullptr);
  ASSERT_NE(plain->SelectStmtOpts, nullptr);
  EXPECT_EQ(where->SelectStmtOpts, plain->SelectStmtOpts);
  EXPECT_EQ(inner->SelectStmtOpts, plain->SelectStmtOpts);
  EXPECT_TRUE(plain->SelectStmtOpts->SQLCache);
  EXPECT_FALSE(plain->SelectStmtOpts->Distinct);
  EXPECT_NE(noCache->SelectStmtOpts, plain->SelectStmtOpts);
  EXPECT_FALSE(noCache->SelectStmtOpts->SQLCache);
  EXPECT_NE(hinted->SelectStmtOpts, plain->SelectStmtOpts);
  EXPECT_EQ(hinted->SelectStmtOpts->TableHints.size(), 1u);
  // A copy owns its record.
  auto* copy = static_cast<ast::SelectStmt*>(plain->ShallowCopy(arena));
  EXPECT_NE(copy->SelectStmtOpts, plain->SelectStmtOpts);
  // A later parse, which may build in another arena, makes its own.
  auto again = parser.ParseSQL("SELECT 1");
  ASSERT_EQ(again.stmts.size(), 1u);
  auto* next = core::dyn_cast<ast::SelectStmt>(again.stmts[0]);
  ASSERT_NE(next->SelectStmtOpts, nullptr);
  EXPECT_NE(next->SelectStmtOpts, plain->SelectStmtOpts);
}

TEST_F(QueryTest, TableReferencesAndJoins) {
  struct Case {
    std::string_view sql;
    std::string_view printed;
  } cases[] = {
      {"SELECT * FROM t1, t2, t3", "SELECT * FROM t1 , t2 , t3"},
      {"SELECT * FROM t1 x NATURAL JOIN t2", "SELECT * FROM t1 AS x NATURAL JOIN t2"},
      {"SELECT * FROM a CROSS JOIN b JOIN c ON p",
       "SELECT * FROM (a CROSS JOIN b) INNER JOIN c ON p"},
      {"SELECT * FROM t1 LEFT OUTER JOIN t2 USING (a, b)",
       "SELECT * FROM t1 LEFT JOIN t2 USING (a,b)"},
      {"SELECT * FROM a JOIN b ON x JOIN c ON y",
       "SELECT * FROM (a INNER JOIN b ON x) INNER JOIN c ON y"},
      {"SELECT * FROM t PARTITION (p1)", "SELECT * FROM t PARTITION(p1)"},
      {"SELECT * FROM (SELECT 1) AS d", "SELECT * FROM (SELECT 1) AS d"},
      {"SELECT * FROM { OJ t1 LEFT JOIN t2 ON a = b }", "SELECT * FROM t1 LEFT JOIN t2 ON a=b"},
      {"SELECT * FROM t KEY", "SELECT * FROM t AS KEY"},
      {"SELECT * FROM t1 JOIN t2 USING (t1.a)", "SELECT * FROM t1 INNER JOIN t2 USING (t1.a)"},
  };
  for (const Case& c : cases) {
    ast::SelectStmt* s = Select(c.sql);
    ASSERT_NE(s, nullptr) << c.sql;
    EXPECT_EQ(Print(s), c.printed) << c.sql;
  }
  // t1, t2, t3 nests to the left: ((t1, t2), t3).
  ast::SelectStmt* s = Select("SELECT * FROM t1, t2, t3");
  auto* j3 = s->From->TableRefs;
  EXPECT_EQ(j3->Tp, ast::CommaJoin);
  auto* j2 = dyn_cast<ast::Join>(j3->Left);
  ASSERT_NE(j2, nullptr);
  EXPECT_EQ(j2->Tp, ast::CommaJoin);
  auto* j1 = dyn_cast<ast::Join>(j2->Left);
  ASSERT_NE(j1, nullptr);
  EXPECT_EQ(j1->Right, nullptr);
  // (a CROSS JOIN b) JOIN c ON p.
  s = Select("SELECT * FROM a CROSS JOIN b JOIN c ON p");
  auto* top = s->From->TableRefs;
  ASSERT_NE(top->On(), nullptr);
  EXPECT_NE(dyn_cast<ast::Join>(top->Left), nullptr);
  s = Select("SELECT * FROM t FORCE INDEX (i1, i2)");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(dyn_cast<ast::TableSource>(s->From->TableRefs->Left)->ForceIndexNameList().size(), 2u);
  // NATURAL right after AS is the alias too.
  s = Select("SELECT * FROM t1 AS natural JOIN t2 ON 1");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(dyn_cast<ast::TableSource>(s->From->TableRefs->Left)->AsName().O, "natural");
  // NATURAL after a table name is its alias.
  s = Select("SELECT * FROM t1 natural");
  ASSERT_NE(s, nullptr);
  auto* ts = dyn_cast<ast::TableSource>(s->From->TableRefs->Left);
  ASSERT_NE(ts, nullptr);
  EXPECT_EQ(ts->AsName().O, "natural");
}

TEST_F(QueryTest, SubqueriesAndLocking) {
  ast::SelectStmt* s = One<ast::SelectStmt>("((SELECT 1))");
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->IsInBraces);
  // In FROM the inner query keeps the inner parentheses in its text.
  s = Select("SELECT * FROM ((SELECT 1)) AS d");
  ASSERT_NE(s, nullptr);
  core::Node* q = dyn_cast<ast::TableSource>(s->From->TableRefs->Left)->Source;
  EXPECT_EQ(q->OriginalText(), "(SELECT 1)");
  // In an expression, a subquery inside parentheses.
  auto* paren = dyn_cast<ast::ParenthesesExpr>(FirstExpr("SELECT ((SELECT 1))"));
  ASSERT_NE(paren, nullptr);
  EXPECT_NE(dyn_cast<ast::SubqueryExpr>(paren->Expr), nullptr);
  s = Select("SELECT a FROM t FOR UPDATE OF t1, t2 SKIP LOCKED");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->LockInfo()->LockType, ast::SelectLockForUpdateSkipLocked);
  EXPECT_EQ(s->LockInfo()->Tables.size(), 2u);
  s = Select("SELECT a FROM t FOR UPDATE WAIT 5");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->LockInfo()->LockType, ast::SelectLockForUpdateWaitN);
  EXPECT_EQ(s->LockInfo()->WaitSec, 5u);
  s = Select("SELECT a FROM t LOCK IN SHARE MODE");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->LockInfo()->LockType, ast::SelectLockForShare);
}

// Whether the parenthesised operand's ORDER BY survives, by target.
class SetOperationTest : public QueryTest {
 protected:
  bool InnerOrderKept(std::string_view sql, int32_t target) {
    common::Arena a;
    Parser p(a, 0, ParseRowOf(target));
    ParseResult r = p.ParseSQL(sql);
    EXPECT_FALSE(r.err) << sql << ": " << r.err.Text();
    if (r.stmts.size() != 1) return false;
    auto* so = dyn_cast<ast::SetOprStmt>(r.stmts[0]);
    if (so == nullptr) return false;
    // The parenthesised SELECT is the innermost SELECT of the last operand.
    core::Node* n = so->SelectList->Selects.back();
    while (auto* l = dyn_cast<ast::SetOprSelectList>(n)) n = l->Selects.back();
    return dyn_cast<ast::SelectStmt>(n)->OrderBy != nullptr;
  }
};

TEST_F(SetOperationTest, ParenthesisedOperandOrderByByTarget) {
  struct Case {
    std::string_view sql;
    bool keptOn9;
    bool keptOn5;
  } cases[] = {
      {"SELECT 1 UNION (SELECT 2 ORDER BY 1)", false, true},
      {"SELECT 1 UNION (SELECT 2 ORDER BY 1 LIMIT 1)", true, true},
      {"(SELECT a FROM t ORDER BY a) LIMIT 1", true, true},
      {"(SELECT a FROM t ORDER BY a) ORDER BY a", false, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(InnerOrderKept(c.sql, common::constant::OCEAN_BASE_ORACLE), c.keptOn9) << c.sql;
    EXPECT_EQ(InnerOrderKept(c.sql, common::constant::MYSQL), c.keptOn5) << c.sql;
  }
}

TEST_F(SetOperationTest, Shapes) {
  auto* so = One<ast::SetOprStmt>("SELECT a FROM t UNION SELECT b FROM u ORDER BY 1 LIMIT 2");
  ASSERT_NE(so, nullptr);
  EXPECT_NE(so->OrderBy, nullptr);
  EXPECT_NE(so->Limit, nullptr);
  auto* second = dyn_cast<ast::SelectStmt>(so->SelectList->Selects[1]);
  EXPECT_EQ(second->OrderBy, nullptr);
  EXPECT_EQ(second->Limit, nullptr);

  so = One<ast::SetOprStmt>(
      "SELECT 1 UNION SELECT 2 UNION ALL (SELECT 3 UNION SELECT 4) ORDER BY 1");
  ASSERT_NE(so, nullptr);
  ASSERT_EQ(so->SelectList->Selects.size(), 3u);
  auto* g = dyn_cast<ast::SetOprSelectList>(so->SelectList->Selects[2]);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->Selects.size(), 2u);
  EXPECT_EQ(g->AfterSetOperator, ast::UnionAll);
  EXPECT_EQ(dyn_cast<ast::SelectStmt>(so->SelectList->Selects[1])->AfterSetOperator, ast::Union);

  for (std::string_view sql : {"SELECT 1 UNION DISTINCT SELECT 2", "SELECT 1 UNION SELECT 2"}) {
    so = One<ast::SetOprStmt>(sql);
    ASSERT_NE(so, nullptr) << sql;
    EXPECT_EQ(dyn_cast<ast::SelectStmt>(so->SelectList->Selects[1])->AfterSetOperator, ast::Union);
  }
  so = One<ast::SetOprStmt>("WITH c AS (SELECT 1) SELECT x FROM c UNION SELECT 2");
  ASSERT_NE(so, nullptr);
  EXPECT_NE(so->With, nullptr);
  EXPECT_NE(One<ast::SetOprStmt>("SELECT 1 MINUS SELECT 2 INTERSECT SELECT 3"), nullptr);
}

TEST_F(SetOperationTest, FlattenedOperandWithOrderOrLimitIsRefused) {
  for (std::string_view sql : {"SELECT 1 UNION (SELECT 2 UNION SELECT 3 LIMIT 1)",
                               "SELECT 1 UNION (SELECT 2 UNION SELECT 3 ORDER BY 1) LIMIT 2",
                               "(SELECT 2 UNION SELECT 3 LIMIT 1) UNION SELECT 1"}) {
    EXPECT_EQ(ErrorOf(sql), ErrSyntax.GenWithStackByArgs().Text()) << sql;
  }
}

TEST_F(QueryTest, OrderingAndLimits) {
  ast::SelectStmt* s = Select("SELECT a FROM t ORDER BY 2 DESC");
  ASSERT_NE(s, nullptr);
  ast::ByItem* item = s->OrderBy->Items[0];
  auto* pos = dyn_cast<ast::PositionExpr>(item->Expr);
  ASSERT_NE(pos, nullptr);
  EXPECT_EQ(pos->N, 2);
  EXPECT_TRUE(item->Desc);
  EXPECT_FALSE(item->NullOrder);
  s = Select("SELECT a FROM t ORDER BY '1'");
  ASSERT_NE(s, nullptr);
  EXPECT_NE(dyn_cast<common::valueop::ValueExpr>(s->OrderBy->Items[0]->Expr), nullptr);
  s = Select("SELECT a FROM t ORDER BY a NULLS LAST");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->OrderBy->Items[0]->NullsOption, ast::OrderByNullOptionLast);
  EXPECT_TRUE(s->OrderBy->Items[0]->NullOrder);
  s = Select("SELECT a FROM t GROUP BY 1 HAVING a > 1");
  ASSERT_NE(s, nullptr);
  EXPECT_NE(dyn_cast<ast::PositionExpr>(s->GroupBy->Items[0]->Expr), nullptr);
  EXPECT_NE(s->Having(), nullptr);

  std::string_view same[] = {"SELECT a FROM t LIMIT 5, 10", "SELECT a FROM t LIMIT 10 OFFSET 5"};
  for (std::string_view sql : same) {
    s = Select(sql);
    ASSERT_NE(s, nullptr) << sql;
    EXPECT_EQ(Print(s->Limit->Count), "10") << sql;
    EXPECT_EQ(Print(s->Limit->Offset), "5") << sql;
  }
  s = Select("SELECT a FROM t FETCH FIRST ROWS ONLY");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(Print(s->Limit->Count), "1");
  EXPECT_EQ(s->Limit->Offset, nullptr);
  s = Select("SELECT a FROM t LIMIT ?, ?");
  ASSERT_NE(s, nullptr);
  EXPECT_NE(s->Limit->Offset, nullptr);
}

TEST_F(QueryTest, WithClauses) {
  ast::SelectStmt* s = Select("WITH \"A\" AS (SELECT 1) SELECT * FROM \"A\"");
  ASSERT_NE(s, nullptr);
  ast::CommonTableExpression* cte = s->With()->CTEs[0];
  EXPECT_EQ(cte->Name.O, "A");
  EXPECT_FALSE(cte->Name.DoubleQuoted);
  auto* t = dyn_cast<core::TableName>(dyn_cast<ast::TableSource>(s->From->TableRefs->Left)->Source);
  EXPECT_TRUE(t->Name.DoubleQuoted);

  s = Select("WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM r) SELECT n FROM r");
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->With()->IsRecursive);
  EXPECT_TRUE(s->With()->CTEs[0]->IsRecursive);
  EXPECT_EQ(s->With()->CTEs[0]->ColNameList.size(), 1u);

  s = One<ast::SelectStmt>("WITH a AS (SELECT 1) (SELECT * FROM a)");
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->IsInBraces);
  EXPECT_TRUE(s->WithBeforeBraces);
  EXPECT_NE(s->With(), nullptr);
}

TEST_F(QueryTest, DoAndExplain) {
  auto* d = One<ast::DoStmt>("DO 1, a + 2");
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->Exprs.size(), 2u);
  struct Case {
    std::string_view sql;
    std::string_view format;
  } cases[] = {
      {"EXPLAIN SELECT 1", "row"},
      {"DESCRIBE SELECT 1", "row"},
      {"DESC SELECT 1", "row"},
      {"EXPLAIN FORMAT = 'tree' SELECT 1", "tree"},
      {"EXPLAIN FORMAT = json SELECT 1", "json"},
      {"EXPLAIN FORMAT = JSON (SELECT 1) UNION SELECT 2", "JSON"},
  };
  for (const Case& c : cases) {
    auto* e = One<ast::ExplainStmt>(c.sql);
    ASSERT_NE(e, nullptr) << c.sql;
    EXPECT_EQ(e->Format, c.format) << c.sql;
    EXPECT_NE(e->Stmt, nullptr) << c.sql;
  }
}

// Nesting past the limits ends the parse with the depth error; a few hundred
// levels parse, and so does a flat chain of any length (a + b + c, a run of
// JOINs).
TEST_F(QueryTest, DeepTextsGiveTheDepthError) {
  auto repeat = [](std::string_view unit, int n) {
    std::string out;
    for (int i = 0; i < n; i++) out += unit;
    return out;
  };
  auto parens = [&](int n) { return "SELECT " + repeat("(", n) + "1" + repeat(")", n); };
  auto terms = [&](int n) { return "SELECT 1" + repeat("+1", n); };
  auto joins = [&](int n) { return "SELECT * FROM t0" + repeat(" JOIN t ON 1", n); };
  std::string err = ErrorOf(parens(100000));
  EXPECT_NE(err.find("deeper than"), std::string::npos) << err;
  for (const std::string& sql : {parens(300), terms(100000), joins(100000)}) {
    ParseResult r = parser.ParseSQL(sql);
    EXPECT_FALSE(r.err) << sql.substr(0, 40) << ": " << r.err.Text();
  }
}

}  // namespace
}  // namespace quorin::mysql_parser::oracle_parser
