#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/ast/table.h"
#include "common/lexer/cells.h"
#include "common/terror/terror.h"
#include "mysql_parser/mysql_parser_todo_del/ast/dml.h"
#include "mysql_parser/mysql_parser_todo_del/ast/dml_select.h"
#include "mysql_parser/mysql_parser_todo_del/ast/dml_tables.h"
#include "mysql_parser/mysql_parser_todo_del/ast/expressions.h"
#include "mysql_parser/mysql_parser_todo_del/ast/functions.h"
#include "mysql_parser/mysql_parser_todo_del/test_util.h"
#include "mysql_parser/mysql_parser_todo_del/yy_parser.h"

namespace quorin::mysql_parser::mysql_parser_todo_del {
namespace {

using common::ast::dyn_cast;
using common::ast::Node;
using testing::Printed;

// Binary operations as [l opN r]; anything else as printed.
std::string Shape(Node* n) {
  if (auto* b = dyn_cast<ast::BinaryOperationExpr>(n)) {
    return "[" + Shape(b->L) + " op" + std::to_string(b->Op) + " " + Shape(b->R) + "]";
  }
  if (auto* j = dyn_cast<ast::Join>(n)) {
    std::string s = "J(" + Shape(j->Left);
    if (j->Right != nullptr) s += "," + Shape(j->Right) + "," + std::to_string(j->Tp);
    if (j->On() != nullptr) s += ",ON";
    if (!j->Using().empty()) s += ",USING" + std::to_string(j->Using().size());
    if (j->NaturalJoin) s += ",natural";
    if (j->StraightJoin) s += ",straight";
    if (j->ExplicitParens) s += ",parens";
    return s + ")";
  }
  if (auto* t = dyn_cast<ast::TableSource>(n)) {
    if (auto* name = dyn_cast<common::ast::TableName>(t->Source)) return std::string(name->Name.O);
  }
  return Printed(n);
}

class LegacyQueryTest : public testing::ParserTest {
 protected:
  ast::SelectStmt* Select(std::string_view sql) { return One<ast::SelectStmt>(sql); }
};

TEST_F(LegacyQueryTest, FieldTexts) {
  struct Case {
    std::string_view sql;
    std::vector<std::string> texts;  // of the first statement's fields
  } cases[] = {
      {"SELECT a, b+1 FROM t", {"a", "b+1"}},
      {"SELECT a  FROM DUAL", {"a "}},
      {"SELECT a   FROM t", {"a"}},
      {"SELECT 1", {"1"}},
      {"SELECT 1;", {"1"}},
      {"SELECT 1 ;", {"1 "}},
      {"SELECT 1 WHERE x", {"1"}},
      {"SELECT 1+1; SELECT 2", {"1+1"}},
      {"SELECT a AS x, * FROM t", {"", ""}},
      {"SELECT a HAVING a > 0", {"a HAVING a > 0"}},
      {"SELECT a , b ORDER BY a", {"a", "b"}},
      {"SELECT (SELECT 1 ), 2", {"(SELECT 1 )", "2"}},
  };
  for (const Case& c : cases) {
    ParseResult r = parser.ParseSQL(c.sql);
    ASSERT_FALSE(r.err) << c.sql << ": " << r.err.Text();
    ASSERT_FALSE(r.stmts.empty()) << c.sql;
    auto* s = dyn_cast<ast::SelectStmt>(r.stmts[0]);
    ASSERT_NE(s, nullptr) << c.sql;
    std::vector<std::string> texts;
    for (auto* f : s->Fields->Fields) texts.emplace_back(f->OriginalText());
    EXPECT_EQ(texts, c.texts) << c.sql;
  }
}

// Each text parses, prints as given with the legacy route's flags, and the
// printed text parses and prints the same again.
TEST_F(LegacyQueryTest, PrintFixedPoint) {
  struct Case {
    std::string_view sql;
    std::string printed;
  } cases[] = {
      {"select a, b+1 from t where a = 1", "SELECT `a`,`b`+1 FROM `t` WHERE `a`=1"},
      {"SELECT a FROM DUAL", "SELECT `a`"},
      {"((SELECT 1))", "(SELECT 1)"},
      {"SELECT 1 UNION SELECT 2 INTERSECT SELECT 3", "SELECT 1 UNION SELECT 2 INTERSECT SELECT 3"},
      {"SELECT a FROM t UNION ALL SELECT b FROM u ORDER BY 1 LIMIT 2",
       "SELECT `a` FROM `t` UNION ALL SELECT `b` FROM `u` ORDER BY 1 LIMIT 2"},
      {"SELECT 1 EXCEPT ALL SELECT 2", "SELECT 1 EXCEPT ALL SELECT 2"},
      {"(SELECT a FROM t) ORDER BY a LIMIT 1", "SELECT `a` FROM `t` ORDER BY `a` LIMIT 1"},
      {"SELECT * FROM t1, t2, t3", "SELECT * FROM `t1`, `t2`, `t3`"},
      {"SELECT * FROM t1 JOIN t2 JOIN t3", "SELECT * FROM `t1` CROSS JOIN `t2` CROSS JOIN `t3`"},
      {"SELECT * FROM t1 LEFT OUTER JOIN t2 USING (a, b)",
       "SELECT * FROM `t1` LEFT JOIN `t2` USING (`a`,`b`)"},
      {"SELECT * FROM t1 STRAIGHT_JOIN t2 ON c NATURAL LEFT JOIN t3",
       "SELECT * FROM `t1` STRAIGHT_JOIN `t2` ON `c` NATURAL LEFT JOIN `t3`"},
      {"SELECT * FROM { OJ t1 LEFT JOIN t2 ON c }, (SELECT 1) AS d",
       "SELECT * FROM `t1` LEFT JOIN `t2` ON `c`, (SELECT 1) AS `d`"},
      {"SELECT t.* FROM t USE INDEX () FORCE KEY FOR ORDER BY (PRIMARY, i1)",
       "SELECT `t`.* FROM `t` USE INDEX () FORCE INDEX FOR ORDER BY (`PRIMARY`, `i1`)"},
      {"SELECT * FROM t TABLESAMPLE SYSTEM (10 PERCENT) REPEATABLE (5)",
       "SELECT * FROM `t` TABLESAMPLE SYSTEM (10 PERCENT) REPEATABLE(5)"},
      {"SELECT * FROM t AS x AS OF TIMESTAMP e", "SELECT * FROM `t` AS `x`"},
      {"SELECT a FROM t WHERE EXISTS (SELECT 1) AND a IN (SELECT b FROM u) GROUP BY 1 "
       "HAVING a > 0 LIMIT 1, 2",
       "SELECT `a` FROM `t` WHERE EXISTS (SELECT 1) AND `a` IN (SELECT `b` FROM `u`) GROUP BY 1 "
       "HAVING `a`>0 LIMIT 1,2"},
      {"SELECT a FROM t ORDER BY a DESC, b LIMIT 3 OFFSET 1",
       "SELECT `a` FROM `t` ORDER BY `a` DESC,`b` LIMIT 1,3"},
      {"TABLE t LIMIT 1", "TABLE `t` LIMIT 1"},
      {"WITH RECURSIVE c(n) AS (SELECT 1) SELECT n FROM c",
       "WITH RECURSIVE `c` (`n`) AS (SELECT 1) SELECT `n` FROM `c`"},
      {"SELECT 'ab' 'c' x, -1, {x 2}", "SELECT 'abc' AS `x`,-1,2"},
      {"SELECT @a := @b := 1, @@GLOBAL.X, @@y", "SELECT @a:=@b:=1,@@GLOBAL.x,@@y"},
      {"SELECT a IS NOT TRUE, b IS UNKNOWN, c <=> d, NOT e, !f, ~g",
       "SELECT `a` IS NOT TRUE,`b` IS NULL,`c`<=>`d`,not `e`,!`f`,~`g`"},
      {"SELECT a NOT LIKE 'x%' ESCAPE '', b REGEXP 'y', c NOT BETWEEN 1 AND 2",
       "SELECT `a` NOT LIKE 'x%',`b` REGEXP 'y',`c` NOT BETWEEN 1 AND 2"},
      {"SELECT a = ANY (SELECT b FROM t), (a, b) = ROW(1, 2), a MEMBER OF (b)",
       "SELECT `a`=ANY (SELECT `b` FROM `t`),(`a`,`b`)=(1,2),`a` MEMBER OF (`b`)"},
      {"SELECT DISTINCT SQL_NO_CACHE a DIV 2 MOD 3 FROM s.t", ""},
  };
  for (const Case& c : cases) {
    ParseResult r = parser.ParseSQL(c.sql);
    ASSERT_FALSE(r.err) << c.sql << ": " << r.err.Text();
    ASSERT_EQ(r.stmts.size(), 1u) << c.sql;
    std::string printed = Printed(r.stmts[0]);
    if (!c.printed.empty()) {
      EXPECT_EQ(printed, c.printed) << c.sql;
    }
    ParseResult again = parser.ParseSQL(printed);
    ASSERT_FALSE(again.err) << printed << ": " << again.err.Text();
    ASSERT_EQ(again.stmts.size(), 1u) << printed;
    EXPECT_EQ(Printed(again.stmts[0]), printed) << c.sql;
  }
}

TEST_F(LegacyQueryTest, Grouping) {
  struct Case {
    std::string_view expr;
    std::string shape;
  } cases[] = {
      // 7 =, 4 OR, 1 AND, 11 +, 18 *
      {"a = @v := b OR c", "[[`a` op7 @v:=`b`] op4 `c`]"},
      {"a || b", "[`a` op4 `b`]"},
      {"a BETWEEN b AND c AND d", "[`a` BETWEEN `b` AND `c` op1 `d`]"},
      {"a + b * c", "[`a` op11 [`b` op18 `c`]]"},
      {"a = b = c", "[[`a` op7 `b`] op7 `c`]"},
      {"INTERVAL 1 DAY + a * b", "DATE_ADD(`a`*`b`, INTERVAL 1 DAY)"},
      {"a + INTERVAL 1 DAY * 2", "[DATE_ADD(`a`, INTERVAL 1 DAY) op18 2]"},
      {"NOT a AND b", "[not `a` op1 `b`]"},
  };
  for (const Case& c : cases) {
    std::string sql = "SELECT " + std::string(c.expr);
    auto* s = Select(sql);
    ASSERT_NE(s, nullptr) << sql;
    EXPECT_EQ(Shape(s->Fields->Fields[0]->Expr), c.shape) << sql;
  }
  // @v := a OR b assigns the whole disjunction.
  auto* s = Select("SELECT @v := a OR b");
  ASSERT_NE(s, nullptr);
  auto* v = dyn_cast<ast::VariableExpr>(s->Fields->Fields[0]->Expr);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(Shape(v->Value), "[`a` op4 `b`]");
  // A date comes first in DATE_ADD however it is written.
  s = Select("SELECT INTERVAL 1 DAY + d");
  ASSERT_NE(s, nullptr);
  auto* f = dyn_cast<ast::FuncCallExpr>(s->Fields->Fields[0]->Expr);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->FnName.O, "DATE_ADD");
  ASSERT_EQ(f->Args.size(), 3u);
  EXPECT_EQ(Printed(f->Args[0]), "`d`");
}

TEST_F(LegacyQueryTest, Joins) {
  struct Case {
    std::string_view from;
    std::string shape;
  } cases[] = {
      {"t", "J(t)"},
      {"t1, t2, t3", "J(J(J(t1),t2,6),t3,6)"},
      {"t1 JOIN t2 JOIN t3", "J(J(t1,t2,1),t3,1)"},
      {"t1 CROSS JOIN t2 INNER JOIN t3", "J(J(t1,t2,1),t3,1)"},
      {"t1 JOIN t2 LEFT JOIN t3 ON c", "J(J(t1,t2,1),t3,3,ON)"},
      {"t1 JOIN (t2 JOIN t3)", "J(t1,J(t2,t3,1,parens),1)"},
      {"t1 LEFT JOIN t2 ON a LEFT JOIN t3 ON b", "J(J(t1,t2,3,ON),t3,3,ON)"},
      {"t1 LEFT JOIN t2 JOIN t3 ON a ON b", "J(t1,J(t2,t3,1,ON),3,ON)"},
      {"t1 INNER JOIN t2 ON c", "J(t1,t2,1,ON)"},
      {"t1 LEFT OUTER JOIN t2 USING (a, b)", "J(t1,t2,3,USING2)"},
      {"t1 RIGHT JOIN t2 ON c", "J(t1,t2,4,ON)"},
      {"t1 NATURAL JOIN t2", "J(t1,t2,0,natural)"},
      {"t1 NATURAL LEFT JOIN t2", "J(t1,t2,3,natural)"},
      {"t1 STRAIGHT_JOIN t2 ON c", "J(t1,t2,0,ON,straight)"},
      {"(t1, t2)", "J(J(t1),t2,6,parens)"},
      {"{ OJ t1 LEFT JOIN t2 ON c }", "J(t1,t2,3,ON)"},
  };
  for (const Case& c : cases) {
    std::string sql = "SELECT * FROM " + std::string(c.from);
    auto* s = Select(sql);
    ASSERT_NE(s, nullptr) << sql;
    EXPECT_EQ(Shape(s->From->TableRefs), c.shape) << sql;
  }
}

TEST_F(LegacyQueryTest, TableSuffixes) {
  auto* s = Select(
      "SELECT * FROM t PARTITION (p1, p2) x FORCE KEY FOR ORDER BY (PRIMARY, \"I1\") "
      "TABLESAMPLE SYSTEM (10 PERCENT) REPEATABLE (5)");
  ASSERT_NE(s, nullptr);
  auto* ts = dyn_cast<ast::TableSource>(s->From->TableRefs->Left);
  ASSERT_NE(ts, nullptr);
  EXPECT_EQ(ts->AsName().O, "x");
  auto* t = dyn_cast<common::ast::TableName>(ts->Source);
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(t->PartitionNames().size(), 2u);
  EXPECT_EQ(t->PartitionNames()[1].O, "p2");
  ASSERT_EQ(t->IndexHints().size(), 1u);
  EXPECT_EQ(t->IndexHints()[0]->HintType, common::ast::HintForce);
  EXPECT_EQ(t->IndexHints()[0]->HintScope, common::ast::HintForOrderBy);
  ASSERT_EQ(t->IndexHints()[0]->IndexNames.size(), 2u);
  EXPECT_EQ(t->IndexHints()[0]->IndexNames[0].O, "PRIMARY");
  EXPECT_EQ(t->IndexHints()[0]->IndexNames[1].O, "I1");
  EXPECT_FALSE(t->IndexHints()[0]->IndexNames[1].DoubleQuoted);
  ASSERT_NE(t->TableSample(), nullptr);
  EXPECT_EQ(t->TableSample()->SampleMethod, common::ast::SampleMethodTypeSystem);
  EXPECT_EQ(t->TableSample()->SampleClauseUnit, common::ast::SampleClauseUnitTypePercent);
  EXPECT_NE(t->TableSample()->RepeatableSeed, nullptr);

  // A sample that is no literal stays the expression it is.
  s = Select("SELECT * FROM t TABLESAMPLE (a + 1)");
  ASSERT_NE(s, nullptr);
  t = dyn_cast<common::ast::TableName>(
      dyn_cast<ast::TableSource>(s->From->TableRefs->Left)->Source);
  ASSERT_NE(t->TableSample(), nullptr);
  EXPECT_NE(dyn_cast<ast::BinaryOperationExpr>(t->TableSample()->Expr), nullptr);

  // A derived table's source is the query itself.
  s = Select("SELECT * FROM (SELECT 1) AS d");
  ASSERT_NE(s, nullptr);
  ts = dyn_cast<ast::TableSource>(s->From->TableRefs->Left);
  ASSERT_NE(ts, nullptr);
  EXPECT_NE(dyn_cast<ast::SelectStmt>(ts->Source), nullptr);
}

TEST_F(LegacyQueryTest, NamesAndLists) {
  // s.t.c and a double-quoted part: only that part is marked.
  auto* s = Select("SELECT s.\"T\".c, u.d FROM t");
  ASSERT_NE(s, nullptr);
  auto* c = dyn_cast<common::ast::ColumnNameExpr>(s->Fields->Fields[0]->Expr);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->Name->Schema.O(), "s");
  EXPECT_EQ(c->Name->Table.O(), "T");
  EXPECT_EQ(c->Name->Table.L(), "t");
  EXPECT_TRUE(c->Name->Table.Get().DoubleQuoted);
  EXPECT_FALSE(c->Name->Name.Get().DoubleQuoted);
  auto* d = dyn_cast<common::ast::ColumnNameExpr>(s->Fields->Fields[1]->Expr);
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(d->Name->Schema.Empty());

  // A CTE's column names drop the double-quoted mark; without a list the
  // list is empty.
  s = Select("WITH c(\"N\", m) AS (SELECT 1, 2), e AS (SELECT 3) SELECT * FROM c");
  ASSERT_NE(s, nullptr);
  ASSERT_NE(s->With(), nullptr);
  ASSERT_EQ(s->With()->CTEs.size(), 2u);
  ASSERT_EQ(s->With()->CTEs[0]->ColNameList.size(), 2u);
  EXPECT_EQ(s->With()->CTEs[0]->ColNameList[0].O, "N");
  EXPECT_FALSE(s->With()->CTEs[0]->ColNameList[0].DoubleQuoted);
  EXPECT_TRUE(s->With()->CTEs[1]->ColNameList.empty());

  // USING's column names.
  s = Select("SELECT * FROM t1 JOIN t2 USING (a, t.b)");
  ASSERT_NE(s, nullptr);
  auto* j = dyn_cast<ast::Join>(s->From->TableRefs);
  ASSERT_NE(j, nullptr);
  ASSERT_EQ(j->Using().size(), 2u);
  EXPECT_EQ(j->Using()[1]->Table.O(), "t");
  EXPECT_EQ(j->Using()[1]->Name.O(), "b");

  // ORDER BY positions: a signed integer, TRUE and FALSE.
  struct Case {
    std::string_view item;
    int position;  // -1: no position
  } cases[] = {{"2", 2},    {"TRUE", 1}, {"FALSE", 0}, {"18446744073709551615", -1},
               {"1.5", -1}, {"'2'", -1}, {"-1", -1},   {"(2)", -1}};
  for (const Case& k : cases) {
    std::string sql = "SELECT a FROM t ORDER BY " + std::string(k.item);
    s = Select(sql);
    ASSERT_NE(s, nullptr) << sql;
    auto* pos = dyn_cast<ast::PositionExpr>(s->OrderBy->Items[0]->Expr);
    EXPECT_EQ(pos == nullptr ? -1 : pos->N, k.position) << sql;
  }
}

TEST_F(LegacyQueryTest, Errors) {
  const std::string syntax = ErrSyntax.GenWithStackByArgs().Text();
  struct Case {
    std::string_view sql;
    std::string error;
  } cases[] = {
      {"SELECT a IN ()", "在第 1 行，第 14 列附近出现错误，靠近 \")\" "},
      {"SELECT a LIKE 'x' ESCAPE 'ab'", "[parser:1210]Incorrect arguments to ESCAPE"},
      {"SELECT a LIKE 'x' ESCAPE '\xC3\xA9'", "[parser:1210]Incorrect arguments to ESCAPE"},
      {"SELECT _gbk 'x'", "[parser:1115]Unsupported character introducer: 'gbk'"},
      {"SELECT DISTINCT ALL a", "[parser:1221]Incorrect usage of ALL and DISTINCT"},
      {"SELECT 1 UNION (SELECT 2 UNION SELECT 3 LIMIT 1)", syntax},
      {"SELECT a IS TRUE IS TRUE", ""},
      {"SELECT a IS TRUE = 1", ""},
      {"SELECT a IN (1) IN (2)", ""},
      {"SELECT a LIKE b LIKE c", ""},
      {"SELECT a LIKE b + c", ""},
      {"SELECT a + @v := 1", ""},
      {"SELECT ROW(a)", ""},
      {"SELECT (a) -> '$.x'", ""},
      {"SELECT a -> '$.x' -> '$.y'", ""},
      {"SELECT a FROM t ORDER BY a NULLS FIRST", ""},
      {"SELECT INTERVAL 1 DAY - a", ""},
  };
  for (const Case& c : cases) {
    std::string err = ErrorOf(c.sql);
    if (c.error.empty()) {
      EXPECT_NE(err, "<no error>") << c.sql;
    } else {
      EXPECT_EQ(err, c.error) << c.sql;
    }
  }
}

TEST_F(LegacyQueryTest, Calls) {
  struct Case {
    std::string_view expr;
    std::string printed;
  } cases[] = {
      {"ADDDATE(d, 3)", "ADDDATE(`d`, INTERVAL 3 DAY)"},
      {"SUBDATE(d, INTERVAL 3 HOUR)", "SUBDATE(`d`, INTERVAL 3 HOUR)"},
      {"DATE_ADD(d, INTERVAL 1 MONTH)", "DATE_ADD(`d`, INTERVAL 1 MONTH)"},
      {"EXTRACT(YEAR_MONTH FROM d)", "EXTRACT(YEAR_MONTH FROM `d`)"},
      {"TIMESTAMPDIFF(DAY, a, b)", "TIMESTAMPDIFF(DAY, `a`, `b`)"},
      {"TRIM(LEADING FROM s)", "TRIM(LEADING ' ' FROM `s`)"},
      {"TRIM(BOTH x FROM s)", "TRIM(BOTH `x` FROM `s`)"},
      {"TRIM(x FROM s)", "TRIM(`x` FROM `s`)"},
      {"SUBSTRING(s FROM 2 FOR 3)", "SUBSTRING(`s`, 2, 3)"},
      {"POSITION('a' IN s)", "POSITION('a' IN `s`)"},
      {"MOD(7, 3)", "7%3"},
      {"CURRENT_TIMESTAMP", "CURRENT_TIMESTAMP()"},
      {"current_timestamp(6)", "current_timestamp(6)"},
      {"CURTIME()", "CURTIME()"},
      {"CHAR(77, 78)", "CHAR(77, 78)"},
      {"CHAR(9 USING utf8mb4)", "CHAR(9 USING utf8mb4)"},
      {"INSERT(s, 1, 2, x)", "INSERT(`s`, 1, 2, `x`)"},
      {"LASTVAL(s1)", "lastval(`s1`)"},
      {"NEXTVAL(db.s1)", "nextval(`db`.`s1`)"},
      {"NEXT VALUE FOR s1", "nextval(`s1`)"},
      {"DATE '2024-01-31'", "DATE '2024-01-31'"},
      {"DATE(d)", "DATE(`d`)"},
      {"my_func(1)", "my_func(1)"},
      {"db1.my_func(1)", "`db1`.`my_func`(1)"},
      {"CASE WHEN a THEN 1 WHEN b THEN 2 END", "CASE WHEN `a` THEN 1 WHEN `b` THEN 2 END"},
      {"CASE a WHEN 1 THEN 'x' ELSE 'y' END", "CASE `a` WHEN 1 THEN 'x' ELSE 'y' END"},
  };
  for (const Case& c : cases) {
    std::string sql = "SELECT " + std::string(c.expr);
    auto* s = Select(sql);
    ASSERT_NE(s, nullptr) << sql;
    std::string printed = Printed(s->Fields->Fields[0]->Expr);
    EXPECT_EQ(printed, c.printed) << sql;
    // The printed call reads back as the same call (the tree's names view
    // the text, so the text outlives the tree's use).
    std::string again_sql = "SELECT " + printed;
    auto* again = Select(again_sql);
    ASSERT_NE(again, nullptr) << printed;
    EXPECT_EQ(Printed(again->Fields->Fields[0]->Expr), printed) << sql;
  }
  // ADDDATE(d, 3) counts days; DATE_ADD takes only the INTERVAL form.
  auto* s = Select("SELECT ADDDATE(d, 3)");
  ASSERT_NE(s, nullptr);
  auto* f = dyn_cast<ast::FuncCallExpr>(s->Fields->Fields[0]->Expr);
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(f->Args.size(), 3u);
  auto* unit = dyn_cast<ast::TimeUnitExpr>(f->Args[2]);
  ASSERT_NE(unit, nullptr);
  EXPECT_EQ(unit->Unit, ast::TimeUnitDay);
  for (std::string_view bad :
       {"SELECT DATE_ADD(d, 3)", "SELECT TIMESTAMPDIFF(DAY_HOUR, a, b)", "SELECT ACTION(1)"}) {
    EXPECT_NE(ErrorOf(bad), "<no error>") << bad;
  }
  // LASTVAL names its sequence by a table-name expression.
  s = Select("SELECT LASTVAL(s1)");
  ASSERT_NE(s, nullptr);
  f = dyn_cast<ast::FuncCallExpr>(s->Fields->Fields[0]->Expr);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->FnName.O, "lastval");
  ASSERT_EQ(f->Args.size(), 1u);
  auto* seq = dyn_cast<ast::TableNameExpr>(f->Args[0]);
  ASSERT_NE(seq, nullptr);
  EXPECT_EQ(seq->Name->Name.O, "s1");
  // NEXT VALUE FOR is read wherever next is followed by value: the column
  // next takes the alias value only with AS.
  EXPECT_EQ(ErrorOf("SELECT next value FROM t"),
            "在第 1 行，第 22 列附近出现错误，靠近 \"FROM t\" ");
  EXPECT_NE(Select("SELECT next AS value, nextval, lastval FROM t"), nullptr);
  // A schema-qualified name is a keyword call only when written as a key of
  // the keyword table.
  s = Select("SELECT db1.SUBSTRING(x, 1), db1.substring(x, 1)");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(dyn_cast<ast::FuncCallExpr>(s->Fields->Fields[0]->Expr)->Tp,
            ast::FuncCallExprTypeKeyword);
  EXPECT_EQ(dyn_cast<ast::FuncCallExpr>(s->Fields->Fields[1]->Expr)->Tp,
            ast::FuncCallExprTypeGeneric);
}

TEST_F(LegacyQueryTest, Aggregates) {
  struct Case {
    std::string_view expr;
    bool window;
    std::string_view name;
    size_t args;
    bool distinct;
  } cases[] = {
      {"COUNT(*)", false, "COUNT", 1, false},
      {"COUNT(*) OVER ()", true, "COUNT", 1, false},
      {"COUNT(DISTINCT a, b)", false, "COUNT", 2, true},
      {"count(ALL a)", false, "count", 1, false},
      {"SUM(DISTINCT x) OVER (PARTITION BY y)", true, "SUM", 1, true},
      {"Sum(x)", false, "Sum", 1, false},
      {"std(x)", false, "stddev_pop", 1, false},
      {"STDDEV(x)", false, "stddev_pop", 1, false},
      {"variance(x)", false, "var_pop", 1, false},
      {"stddev_samp(x)", false, "stddev_samp", 1, false},
      {"VAR_SAMP(x) OVER (ORDER BY y)", true, "VAR_SAMP", 1, false},
      {"AVG(DISTINCT ALL x)", false, "AVG", 1, true},
      {"BIT_AND(ALL x)", false, "BIT_AND", 1, false},
      {"JSON_OBJECTAGG(ALL k, ALL v)", false, "JSON_OBJECTAGG", 2, false},
      {"APPROX_COUNT_DISTINCT(a, b)", false, "APPROX_COUNT_DISTINCT", 2, false},
      {"GROUP_CONCAT(a ORDER BY b SEPARATOR ';')", false, "GROUP_CONCAT", 2, false},
      {"GROUP_CONCAT(DISTINCT a, b)", false, "GROUP_CONCAT", 3, true},
      {"GROUP_CONCAT(a) OVER ()", true, "GROUP_CONCAT", 2, false},
  };
  for (const Case& c : cases) {
    std::string sql = "SELECT " + std::string(c.expr) + " FROM t";
    auto* s = Select(sql);
    ASSERT_NE(s, nullptr) << sql;
    Node* e = s->Fields->Fields[0]->Expr;
    if (c.window) {
      auto* w = dyn_cast<ast::WindowFuncExpr>(e);
      ASSERT_NE(w, nullptr) << sql;
      EXPECT_EQ(w->F, c.name) << sql;
      EXPECT_EQ(w->Args.size(), c.args) << sql;
      EXPECT_EQ(w->Distinct, c.distinct) << sql;
    } else {
      auto* g = dyn_cast<ast::AggregateFuncExpr>(e);
      ASSERT_NE(g, nullptr) << sql;
      EXPECT_EQ(g->F, c.name) << sql;
      EXPECT_EQ(g->Args.size(), c.args) << sql;
      EXPECT_EQ(g->Distinct, c.distinct) << sql;
    }
    // Print, parse again: the same text. The window node's printer writes
    // GROUP_CONCAT's separator as an argument (a fault of the shared
    // printer), so that one form is left out.
    if (c.window && c.name == "GROUP_CONCAT") continue;
    std::string printed = Printed(s);
    auto* again = Select(printed);
    ASSERT_NE(again, nullptr) << printed;
    EXPECT_EQ(Printed(again), printed) << sql;
  }
  // GROUP_CONCAT keeps its ORDER BY and ends in the separator.
  auto* s = Select("SELECT GROUP_CONCAT(a ORDER BY b SEPARATOR ';') FROM t");
  ASSERT_NE(s, nullptr);
  auto* g = dyn_cast<ast::AggregateFuncExpr>(s->Fields->Fields[0]->Expr);
  ASSERT_NE(g, nullptr);
  EXPECT_NE(g->Order, nullptr);
  EXPECT_EQ(Printed(g->Args[1]), "';'");
  s = Select("SELECT GROUP_CONCAT(a) FROM t");
  ASSERT_NE(s, nullptr);
  g = dyn_cast<ast::AggregateFuncExpr>(s->Fields->Fields[0]->Expr);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(Printed(g->Args[1]), "','");
  EXPECT_EQ(ErrorOf("SELECT GROUP_CONCAT(a ORDER BY b) OVER () FROM t"),
            ErrSyntax.GenWithStackByArgs().Text());
  for (std::string_view bad :
       {"SELECT COUNT(DISTINCT a) OVER () FROM t", "SELECT APPROX_COUNT_DISTINCT(a) OVER () FROM t",
        "SELECT APPROX_PERCENTILE(a, 0.5) OVER () FROM t"}) {
    EXPECT_EQ(ErrorOf(bad).rfind("在第 1 行", 0), 0u) << bad;  // a syntax error
  }
}

TEST_F(LegacyQueryTest, Windows) {
  auto* s = Select(
      "SELECT ROW_NUMBER() OVER w, SUM(a) OVER (v ROWS UNBOUNDED PRECEDING), "
      "lead(x, 2, 0) OVER (), LAG(x) OVER (), "
      "NTH_VALUE(x, 2) FROM LAST IGNORE NULLS OVER (PARTITION BY 1), "
      "FIRST_VALUE(x) RESPECT NULLS OVER (RANGE BETWEEN INTERVAL 1 DAY PRECEDING AND CURRENT ROW), "
      "RANK() OVER (ORDER BY a), "
      "NTILE(4) OVER (ROWS BETWEEN 1 FOLLOWING AND 1 PRECEDING) "
      "FROM t WINDOW w AS (PARTITION BY a), v AS (w ORDER BY b)");
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->WindowSpecs().size(), 2u);
  EXPECT_EQ(s->WindowSpecs()[1]->Name.O, "v");
  EXPECT_EQ(s->WindowSpecs()[1]->Ref.O, "w");
  auto field = [&](size_t i) { return dyn_cast<ast::WindowFuncExpr>(s->Fields->Fields[i]->Expr); };
  ASSERT_NE(field(0), nullptr);
  EXPECT_TRUE(field(0)->Spec->OnlyAlias);
  EXPECT_EQ(field(0)->Spec->Name.O, "w");
  ASSERT_NE(field(1), nullptr);
  EXPECT_FALSE(field(1)->Spec->OnlyAlias);
  EXPECT_EQ(field(1)->Spec->Ref.O, "v");
  ASSERT_NE(field(1)->Spec->Frame, nullptr);
  EXPECT_EQ(field(1)->Spec->Frame->Type, ast::Rows);
  EXPECT_TRUE(field(1)->Spec->Frame->Extent.Start->UnBounded);
  EXPECT_EQ(field(1)->Spec->Frame->Extent.End->Type, ast::CurrentRow);
  ASSERT_NE(field(2), nullptr);
  EXPECT_EQ(field(2)->F, "lead");
  EXPECT_EQ(field(2)->Args.size(), 3u);
  EXPECT_EQ(field(3)->Args.size(), 1u);
  EXPECT_TRUE(field(4)->FromLast);
  EXPECT_TRUE(field(4)->IgnoreNull);
  EXPECT_NE(dyn_cast<ast::PositionExpr>(field(4)->Spec->PartitionBy->Items[0]->Expr), nullptr);
  EXPECT_FALSE(field(5)->IgnoreNull);
  EXPECT_EQ(field(5)->Spec->Frame->Extent.Start->Unit, ast::TimeUnitDay);
  // GROUPS frames parse; the shared printer does not write them.
  auto* g = Select("SELECT RANK() OVER (GROUPS BETWEEN 1 PRECEDING AND 1 FOLLOWING) FROM t");
  ASSERT_NE(g, nullptr);
  auto* rank = dyn_cast<ast::WindowFuncExpr>(g->Fields->Fields[0]->Expr);
  ASSERT_NE(rank, nullptr);
  EXPECT_EQ(rank->Spec->Frame->Type, ast::Groups);
  EXPECT_EQ(rank->Spec->Frame->Extent.End->Type, ast::Following);
  std::string printed = Printed(s);
  auto* again = Select(printed);
  ASSERT_NE(again, nullptr) << printed;
  EXPECT_EQ(Printed(again), printed);
  for (std::string_view bad : {"SELECT ROW_NUMBER() FROM t", "SELECT LEAD(a, 1 + 1) OVER () FROM t",
                               "SELECT SUM(a) OVER (ROWS 2 FOLLOWING) FROM t",
                               "SELECT LAG(a) OVER () FROM t WINDOW w AS v"}) {
    EXPECT_EQ(ErrorOf(bad).rfind("在第 1 行", 0), 0u) << bad;  // a syntax error
  }
}

TEST_F(LegacyQueryTest, Casts) {
  namespace db = common::dbbase;
  struct Case {
    std::string_view expr;
    uint8_t tp;
    int64_t flen, decimal;
    std::string_view charset;
    bool binary;
  } cases[] = {
      // flen and decimal after the cast completion (the cast defaults).
      {"CAST(x AS BINARY)", db::TypeVarString, -1, -1, "binary", true},
      {"CAST(x AS BINARY(4))", db::TypeString, 4, -1, "binary", true},
      {"CAST(x AS CHAR)", db::TypeVarString, -1, -1, "utf8mb4", false},
      {"CAST(x AS CHAR(10) CHARACTER SET latin1)", db::TypeVarString, 10, -1, "latin1", false},
      {"CAST(x AS CHAR BINARY)", db::TypeVarString, -1, -1, "binary", true},
      {"CAST(x AS DATETIME)", db::TypeDatetime, 19, 0, "binary", true},
      {"CAST(x AS DATETIME(6))", db::TypeDatetime, 26, 6, "binary", true},
      {"CAST(x AS TIME(0))", db::TypeDuration, 10, 0, "binary", true},
      {"CAST(x AS DECIMAL(10,2))", db::TypeNewDecimal, 10, 2, "binary", true},
      {"CAST(x AS UNSIGNED INTEGER)", db::TypeLonglong, 22, 0, "binary", true},
      {"CAST(x AS SIGNED)", db::TypeLonglong, 22, 0, "binary", true},
      {"CAST(x AS FLOAT(24))", db::TypeFloat, 12, -1, "binary", true},
      {"CAST(x AS FLOAT(25))", db::TypeDouble, 22, -1, "binary", true},
      {"CAST(x AS REAL)", db::TypeDouble, 22, -1, "binary", true},
      {"CAST(x AS DOUBLE)", db::TypeDouble, 22, -1, "binary", true},
      {"CAST(x AS DATE)", db::TypeDate, 10, 0, "binary", true},
      {"CAST(x AS JSON)", db::TypeJSON, 4194304, 0, "utf8mb4", true},
      {"CONVERT(x, CHAR(3))", db::TypeVarString, 3, -1, "utf8mb4", false},
  };
  for (const Case& c : cases) {
    std::string sql = "SELECT " + std::string(c.expr);
    auto* s = Select(sql);
    ASSERT_NE(s, nullptr) << sql;
    auto* cast = dyn_cast<ast::FuncCastExpr>(s->Fields->Fields[0]->Expr);
    ASSERT_NE(cast, nullptr) << sql;
    EXPECT_EQ(cast->Tp->GetType(), c.tp) << sql;
    EXPECT_EQ(cast->Tp->GetFlen(), c.flen) << sql;
    EXPECT_EQ(cast->Tp->GetDecimal(), c.decimal) << sql;
    EXPECT_EQ(cast->Tp->GetCharset(), c.charset) << sql;
    EXPECT_EQ((cast->Tp->GetFlag() & common::dbbase::BinaryFlag) != 0, c.binary) << sql;
    std::string printed = Printed(s);
    auto* again = Select(printed);
    ASSERT_NE(again, nullptr) << printed;
    EXPECT_EQ(Printed(again), printed) << sql;
  }
  // The explicit character set travels into the node; UNSIGNED is flagged.
  auto* s = Select(
      "SELECT CAST(x AS CHAR(10) CHARACTER SET latin1), CAST(x AS CHAR), "
      "CAST(x AS UNSIGNED), BINARY a COLLATE utf8mb4_bin, CONVERT(a USING utf8mb4)");
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(dyn_cast<ast::FuncCastExpr>(s->Fields->Fields[0]->Expr)->ExplicitCharSet);
  EXPECT_FALSE(dyn_cast<ast::FuncCastExpr>(s->Fields->Fields[1]->Expr)->ExplicitCharSet);
  EXPECT_NE(dyn_cast<ast::FuncCastExpr>(s->Fields->Fields[2]->Expr)->Tp->GetFlag() &
                common::dbbase::UnsignedFlag,
            0u);
  auto* bin = dyn_cast<ast::FuncCastExpr>(s->Fields->Fields[3]->Expr);
  ASSERT_NE(bin, nullptr);
  EXPECT_EQ(bin->FunctionType, ast::CastBinaryOperator);
  EXPECT_NE(dyn_cast<ast::SetCollationExpr>(bin->Expr), nullptr);
  auto* conv = dyn_cast<ast::FuncCallExpr>(s->Fields->Fields[4]->Expr);
  ASSERT_NE(conv, nullptr);
  EXPECT_EQ(conv->FnName.O, "CONVERT");
  std::string printed = Printed(s);
  auto* again = Select(printed);
  ASSERT_NE(again, nullptr) << printed;
  EXPECT_EQ(Printed(again), printed);

  const std::string syntax = ErrSyntax.GenWithStackByArgs().Text();
  EXPECT_EQ(ErrorOf("SELECT CAST(x AS FLOAT(54))"),
            "[parser:1426]Too big precision 54 specified for column 'CAST'. Maximum is 53.");
  EXPECT_EQ(ErrorOf("SELECT CAST(x AS VARCHAR(20))"), syntax);
  EXPECT_EQ(ErrorOf("SELECT CAST(x AS CHAR(18446744073709551615))"), syntax);
  EXPECT_EQ(ErrorOf("SELECT CAST(x AS INT)"), syntax);
  EXPECT_EQ(ErrorOf("SELECT x :: INT"), syntax);
  EXPECT_EQ(ErrorOf("SELECT CAST(x AS CHAR CHARACTER SET nosuch)"),
            "[parser:1115]Unknown character set: 'nosuch'");
  EXPECT_EQ(ErrorOf("SELECT a COLLATE nosuch"), "[ddl:1273]Unknown collation: 'nosuch'");
  EXPECT_EQ(ErrorOf("SELECT x :: INTEGER").rfind("在第 1 行", 0), 0u);

  // BREVANE_MYSQL reads the `::` cast and the three dialect targets.
  Parser brevane(arena, 0, ParseRowOf(common::constant::BREVANE_MYSQL));
  ParseResult r = brevane.ParseSQL(
      "SELECT x :: INT, x :: FLOAT, x :: VARCHAR(10), x :: NUMERIC(10,2), CAST(x AS VARCHAR(20)), "
      "CAST(x AS NUMERIC(8,3))");
  ASSERT_FALSE(r.err) << r.err.Text();
  auto* b = dyn_cast<ast::SelectStmt>(r.stmts[0]);
  ASSERT_NE(b, nullptr);
  auto tp = [&](size_t i) { return dyn_cast<ast::FuncCastExpr>(b->Fields->Fields[i]->Expr)->Tp; };
  EXPECT_EQ(tp(0)->GetType(), common::dbbase::TypeInt);
  EXPECT_EQ(tp(1)->GetFlen(), 12);
  EXPECT_EQ(tp(2)->GetFlen(), 10);
  EXPECT_EQ(tp(3)->GetDecimal(), 2);
  EXPECT_EQ(tp(4)->GetType(), common::dbbase::TypeVarchar);
  EXPECT_EQ(tp(5)->GetType(), common::dbbase::TypeNumeric);
  // Print for BREVANE_MYSQL, parse again: from the second print on the text
  // stays (a back-quoted name is a quoted name under ANSI_QUOTES, printed in
  // double quotes for this target).
  for (std::string_view sql :
       {"SELECT x :: INT, CAST(x AS NUMERIC(8,3)), CAST(y AS VARCHAR(20)), "
        "CONVERT(z, CHAR(3) CHARACTER SET latin1), BINARY a COLLATE utf8mb4_bin FROM t",
        "SELECT ROW_NUMBER() OVER w, SUM(a) OVER (PARTITION BY b ORDER BY c ROWS BETWEEN 1 "
        "PRECEDING AND CURRENT ROW) FROM t WINDOW w AS (ORDER BY a)"}) {
    std::string text(sql);
    std::string printed[3];
    for (std::string& out : printed) {
      ParseResult pr = brevane.ParseSQL(text);
      ASSERT_FALSE(pr.err) << text << ": " << pr.err.Text();
      out =
          testing::Print(pr.stmts[0], common::constant::BREVANE_MYSQL, testing::kLegacyRouteFlags);
      text = out;
    }
    EXPECT_EQ(printed[2], printed[1]) << sql;
  }
}

TEST_F(LegacyQueryTest, DeepInputEndsWithTheDepthError) {
  // The scanner stops parentheses nested too deep; the grammar stops the
  // other operators.
  const std::string depth = ErrSyntax
                                .GenWithStack("the expression nests deeper than %d levels",
                                              {common::lexer::kMaxExprDepth})
                                .Text();
  const std::string parens = "[parser:1149]the text nests parentheses deeper than 1000 levels";
  auto nested = [](int n, std::string_view open, std::string_view mid, std::string_view close) {
    std::string s = "SELECT ";
    for (int i = 0; i < n; i++) s += open;
    s += mid;
    for (int i = 0; i < n; i++) s += close;
    return s;
  };
  struct Deep {
    std::string sql;
    const std::string& error;
  } deeps[] = {
      {nested(100000, "(", "1", ")"), parens},
      {nested(100000, "-", "1", ""), depth},
      {nested(100000, "(SELECT ", "1", ")"), parens},
      {nested(100000, "f(", "1", ")"), parens},
  };
  for (const Deep& d : deeps) {
    ParseResult r = parser.ParseSQL(d.sql);
    EXPECT_TRUE(r.stmts.empty());
    ASSERT_TRUE(r.err);
    EXPECT_EQ(r.err.Text(), d.error) << d.sql.substr(0, 20);
  }
  // A flat chain is no nesting, however long.
  for (const std::string& ok :
       {nested(300, "(", "1", ")"), nested(300, "-", "1", ""), nested(300, "(SELECT ", "1", ")"),
        nested(300, "f(", "1", ")"), nested(100000, "1 + ", "1", "")}) {
    ParseResult r = parser.ParseSQL(ok);
    EXPECT_FALSE(r.err) << ok.substr(0, 20) << ": " << r.err.Text();
    EXPECT_EQ(r.stmts.size(), 1u);
  }
  std::string rows = "INSERT INTO t VALUES (1, 'a')";
  for (int i = 1; i < 10000; i++) rows += ", (1, 'a')";
  ParseResult r = parser.ParseSQL(rows);
  ASSERT_FALSE(r.err) << r.err.Text();
  auto* ins = dyn_cast<ast::InsertStmt>(r.stmts[0]);
  ASSERT_NE(ins, nullptr);
  EXPECT_EQ(ins->Lists.size(), 10000u);
  std::string valueRows = "VALUES ROW(1)";
  for (int i = 1; i < 10000; i++) valueRows += ", ROW(1)";
  auto* v = Select(valueRows);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->Lists().size(), 10000u);
}

}  // namespace
}  // namespace quorin::mysql_parser::mysql_parser_todo_del
