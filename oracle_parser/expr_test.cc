// Expressions, predicates, operands, literals, ORDER BY and the simple query
// block, checked through the tree shapes the grammar builds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/ast/column.h"
#include "common/ast/table.h"
#include "common/ast/trees.h"
#include "common/valueop/value_expr.h"
#include "oracle_parser/ast/dml_select.h"
#include "oracle_parser/ast/dml_tables.h"
#include "oracle_parser/ast/expressions.h"
#include "oracle_parser/ast/functions.h"
#include "oracle_parser/test_util.h"

namespace quorin::oracle_parser {
namespace {

using core::dyn_cast;
using core::ExprNode;

// A compact rendering of an expression tree: op(l,r), columns by their
// dotted name as written, literals by their text.
std::string ExprShape(ExprNode* e) {
  // The word null stands for an absent child, which RowLimits relies on: LIMIT 4 has no offset, so
  // its offset shape is "null".
  if (e == nullptr) return "null";
  if (auto* b = dyn_cast<ast::BinaryOperationExpr>(e)) {
    // The operator's name comes from opcode::String, so expected shapes must use its exact
    // spelling and case, such as "Pipes" for || and "assignmentEq" for :=.
    return std::string(opcode::String(b->Op)) + "(" + ExprShape(b->L) + "," + ExprShape(b->R) + ")";
  }
  // The leading u keeps prefix operators apart from binary ones: -a gives "uminus(a)" while a - b
  // gives "minus(a,b)".
  if (auto* u = dyn_cast<ast::UnaryOperationExpr>(e)) {
    return "u" + std::string(opcode::String(u->Op)) + "(" + ExprShape(u->V) + ")";
  }
  if (auto* c = dyn_cast<core::ColumnNameExpr>(e)) return c->Name->OrigColName();
  // Format writes a string value in double quotes, so 'a%' in the SQL becomes "a%" with its quotes
  // in the expected shape, and a number stays bare.
  if (auto* v = dyn_cast<common::valueop::ValueExpr>(e)) {
    std::string out;
    v->Format(out);
    return out;
  }
  // Parentheses have a node of their own, so they show in the shape: (1) gives "[1]", while (1, 2)
  // is a row and gives "row(1,2)".
  if (auto* p = dyn_cast<ast::ParenthesesExpr>(e)) return "[" + ExprShape(p->Expr) + "]";
  if (auto* n = dyn_cast<ast::IsNullExpr>(e)) {
    return std::string(n->Not ? "notnull(" : "isnull(") + ExprShape(n->Expr) + ")";
  }
  // Two independent flags make up the name. x IS NOT FALSE has Not set and True clear, giving
  // "not" followed by "false(x)".
  if (auto* t = dyn_cast<ast::IsTruthExpr>(e)) {
    return std::string(t->Not ? "not" : "") + (t->True ? "true(" : "false(") + ExprShape(t->Expr) +
           ")";
  }
  if (auto* b = dyn_cast<ast::BetweenExpr>(e)) {
    return std::string(b->Not ? "notbetween(" : "between(") + ExprShape(b->Expr) + "," +
           ExprShape(b->Left) + "," + ExprShape(b->Right) + ")";
  }
  // Escape holds a byte value and is printed as one character. With no ESCAPE clause the cases
  // expect a backslash; ESCAPE '' yields a NUL byte, which is why that expected string is joined
  // from pieces around '\0' instead of being one C literal, which would end there.
  if (auto* l = dyn_cast<ast::PatternLikeExpr>(e)) {
    return std::string(l->Not ? "notlike(" : "like(") + ExprShape(l->Expr) + "," +
           ExprShape(l->Pattern) + "," + std::string(1, static_cast<char>(l->Escape)) + ")";
  }
  if (auto* r = dyn_cast<ast::PatternRegexpExpr>(e)) {
    return std::string(r->Not ? "notregexp(" : "regexp(") + ExprShape(r->Expr) + "," +
           ExprShape(r->Pattern) + ")";
  }
  // Comma-joined shapes of a list's elements, calling back into ExprShape; IN lists, rows and
  // function arguments share it. An empty list gives an empty string, so a call without arguments
  // prints as a name and "()".
  auto list = [](const core::List<ExprNode*>& l) {
    std::string out;
    for (std::size_t i = 0; i < l.size(); i++) {
      if (i) out += ",";
      out += ExprShape(l[i]);
    }
    return out;
  };
  // A semicolon parts the tested expression from the list, so x IN (1, 2) reads "in(x;1,2)" and x
  // cannot be mistaken for a list element.
  if (auto* in = dyn_cast<ast::PatternInExpr>(e)) {
    return std::string(in->Not ? "notin(" : "in(") + ExprShape(in->Expr) + ";" + list(in->List) +
           ")";
  }
  if (auto* row = dyn_cast<ast::RowExpr>(e)) return "row(" + list(row->Values) + ")";
  if (auto* f = dyn_cast<ast::FuncCallExpr>(e)) {
    return std::string(f->FnName.O) + "(" + list(f->Args) + ")";
  }
  if (dyn_cast<core::ParamMarkerExpr>(e)) return "?";
  // A node kind not handled above yields a fixed marker, so a surprise in the tree shows up as a
  // shape mismatch instead of a crash. A new kind needs its branch here before a case can check
  // it.
  return "<other>";
}

// A join tree: leaves by table name, joins as kind(left,right[,on]).
std::string JoinShape(core::Node* n) {
  if (n == nullptr) return "-";
  // Leaves print the table's own name; schema and alias are left out. The source must be a plain
  // TableName, so the join cases use no derived tables.
  if (auto* t = dyn_cast<ast::TableSource>(n)) {
    return std::string(dyn_cast<core::TableName>(t->Source)->Name.O);
  }
  auto* j = dyn_cast<ast::Join>(n);
  if (j == nullptr) return "<other>";
  // A join with no right side is just a wrapper around one table or join, so it adds nothing to
  // the shape except P for written parentheses: a gives "a" and (t) gives "Pt".
  if (j->Right == nullptr) return (j->ExplicitParens ? "P" : "") + JoinShape(j->Left);
  // The names are indexed by the numeric join type, so their order must follow the values of Tp, 0
  // to 6. A value outside that range prints as "?".
  static const char* kinds[] = {"?", "cross", "inner", "left", "right", "full", "comma"};
  std::string kind = j->Tp >= 0 && j->Tp <= 6 ? kinds[j->Tp] : "?";
  // Type 0 is blanked so that a natural join without a direction reads "natural(a,b)" rather than
  // "natural?(a,b)".
  if (j->Tp == 0) kind = "";
  if (j->NaturalJoin) kind = "natural" + kind;
  // Prefixes go on from the inside out, natural first and P last, so a parenthesized natural left
  // join would read "Pnaturalleft(...)".
  if (j->ExplicitParens) kind = "P" + kind;
  std::string out = kind + "(" + JoinShape(j->Left) + "," + JoinShape(j->Right);
  // The condition becomes a third part only when there is one: a cross join prints two parts, an
  // inner join with ON x prints "inner(a,b,x)".
  if (j->On()) out += "," + ExprShape(j->On()->Expr);
  return out + ")";
}

// Fixture for the tests below. The parser comes from the base class and serves a whole test, so
// each helper call parses with the same object the earlier calls used.
class ExprTest : public testing::ParserTest {
 protected:
  // Parses sql as a lone expression and reports a parse error without stopping, since a fatal
  // ASSERT cannot be used in a function that returns a value. Callers that dereference the node
  // check it for null themselves.
  ExprNode* Expr(std::string_view sql) {
    ParseExprResult r = parser.ParseExpr(sql, "", "");
    EXPECT_FALSE(r.err) << sql << ": " << r.err.Text();
    return r.expr;
  }
  // Returns the first statement, so later ones in the same text are parsed but not looked at. The
  // result is null when nothing was parsed or the first statement is not a SELECT.
  ast::SelectStmt* Select(std::string_view sql) {
    ParseResult r = parser.ParseSQL(sql);
    EXPECT_FALSE(r.err) << sql << ": " << r.err.Text();
    if (r.stmts.empty()) return nullptr;
    return dyn_cast<ast::SelectStmt>(r.stmts[0]);
  }
};

// Each row pins how the grammar groups operators. Prefix minus binds tighter than ^, and ^ tighter
// than *, so -a ^ b is "bitxor(uminus(a),b)"; || binds looser than + and *. Assignment groups to
// the right, while comparisons and arithmetic group to the left. In BETWEEN the upper bound may
// itself be a LIKE predicate, but a plain AND after it ends the range.
TEST_F(ExprTest, PrecedenceAndAssociativity) {
  struct Case {
    std::string_view sql;
    std::string shape;
  } cases[] = {
      // AND binds tighter than XOR, XOR tighter than OR.
      {"a OR b AND c", "or(a,and(b,c))"},
      {"a AND b OR c", "or(and(a,b),c)"},
      {"a XOR b OR c", "or(xor(a,b),c)"},
      {"a OR b XOR c", "or(a,xor(b,c))"},
      {"a XOR b AND c", "xor(a,and(b,c))"},
      {"a OR b OR c", "or(or(a,b),c)"},
      {"a && b", "and(a,b)"},
      {"NOT a = b", "unot(eq(a,b))"},
      {"NOT a AND b", "and(unot(a),b)"},
      {"a || b * c", "Pipes(a,mul(b,c))"},
      {"a + b || c", "Pipes(plus(a,b),c)"},
      {"a + b * c", "plus(a,mul(b,c))"},
      {"a - b - c", "minus(minus(a,b),c)"},
      {"a * b ^ c", "mul(a,bitxor(b,c))"},
      {"-a ^ b", "bitxor(uminus(a),b)"},
      {"a | b & c << d", "bitor(a,bitand(b,leftshift(c,d)))"},
      {"a >> b + c", "rightshift(a,plus(b,c))"},
      {"a DIV b % c / d", "div(mod(intdiv(a,b),c),d)"},
      {"x := 1 + 2", "assignmentEq(x,plus(1,2))"},
      {"x := y := 1", "assignmentEq(x,assignmentEq(y,1))"},
      {"~a + !b", "plus(ubitneg(a),u!(b))"},
      {"+a", "uplus(a)"},
      {"a = b = c", "eq(eq(a,b),c)"},
      {"a = b IS NULL", "isnull(eq(a,b))"},
      {"a IS NOT NULL", "notnull(a)"},
      {"a >= b", "ge(a,b)"},
      {"a <= b", "le(a,b)"},
      {"a != b", "ne(a,b)"},
      {"a <> b", "ne(a,b)"},
      {"a < b", "lt(a,b)"},
      {"a > b", "gt(a,b)"},
      {"x IS TRUE", "true(x)"},
      {"x IS NOT FALSE", "notfalse(x)"},
      {"x IS NOT UNKNOWN", "notnull(x)"},
      {"a BETWEEN b AND c LIKE d", "between(a,b,like(c,d,\\))"},
      {"a NOT BETWEEN 1 AND 2 AND c", "and(notbetween(a,1,2),c)"},
      {"x IN (1, 2)", "in(x;1,2)"},
      {"x NOT IN (1)", "notin(x;1)"},
      {"x LIKE 'a%'", "like(x,\"a%\",\\)"},
      {"x NOT LIKE 'a!%' ESCAPE '!'", "notlike(x,\"a!%\",!)"},
      {"x LIKE 'a' ESCAPE ''", std::string("like(x,\"a\",") + '\0' + ")"},
      {"x REGEXP 'a'", "regexp(x,\"a\")"},
      {"x NOT RLIKE 'a'", "notregexp(x,\"a\")"},
      {"x MEMBER OF (y)", "json_memberof(x,y)"},
      {"ROWNUM <= 10", "le(ROWNUM,10)"},
      {"10 >= rownum", "ge(10,rownum)"},
      {"ROWNUM + 1 < 5", "lt(plus(ROWNUM,1),5)"},
      {"(1, 2)", "row(1,2)"},
      {"ROW(1, 2, 3)", "row(1,2,3)"},
      {"(1)", "[1]"},
      {"s.t.c", "s.t.c"},
      {"?", "?"},
  };
  // The SQL text is added to the failure message because the shape alone does not tell which row
  // failed.
  for (const Case& c : cases) {
    EXPECT_EQ(ExprShape(Expr(c.sql)), c.shape) << c.sql;
  }
}

// The mark depends on the side as written: ROWNUM on the left of the comparison sets it, in either
// letter case, while the equivalent 3 > rownum leaves it clear.
TEST_F(ExprTest, RowNumComparisonIsMarked) {
  auto* b = dyn_cast<ast::BinaryOperationExpr>(Expr("rownum < 3"));
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(b->OracleRowNum);
  auto* other = dyn_cast<ast::BinaryOperationExpr>(Expr("3 > rownum"));
  ASSERT_NE(other, nullptr);
  EXPECT_FALSE(other->OracleRowNum);
}

// The (+) marker first lands on the column name, then an equality with a directly marked operand
// takes it over. The later checks cover where the marker is refused: under OR, and inside a
// chained comparison.
TEST_F(ExprTest, OuterJoinMarker) {
  auto* col = dyn_cast<core::ColumnNameExpr>(Expr("t.c(+)"));
  ASSERT_NE(col, nullptr);
  EXPECT_TRUE(col->Name->BracketsPlus);
  auto* deep = dyn_cast<core::ColumnNameExpr>(Expr("s.t.c(+)"));
  ASSERT_NE(deep, nullptr);
  EXPECT_TRUE(deep->Name->BracketsPlus);
  EXPECT_EQ(deep->Name->Schema.O(), "s");

  // The equality carries the flag whichever side is marked. A > comparison does not take it over.
  struct Case {
    std::string_view sql;
    bool plus;
  } marks[] = {{"a = t.b(+)", true},
               {"a.x(+) = b", true},
               {"a = b.y", false},
               {"a > b.y(+)", false},
               {"(a = b.y(+))", false}};
  for (const Case& c : marks) {
    auto* b = dyn_cast<ast::BinaryOperationExpr>(Expr(c.sql));
    // For "(a = b.y(+))" the root is a ParenthesesExpr, so the cast gives null and the row counts
    // as unmarked.
    EXPECT_EQ(b != nullptr && b->BracketsPlus, c.plus) << c.sql;
  }

  // The OR check records its error once per marked operand and the parse
  // goes on to fail with the first one.
  EXPECT_EQ(ErrorOf("SELECT * FROM a, b WHERE a.x = b.y(+) OR a.z = 1"),
            "在第 1 行，第 48 列附近 \"\" ORA-01719: 在 OR 或 IN 操作符的操作数中不允许使用外连接"
            "操作符 (+) ");
  // One error is expected per marked operand of OR: two marked sides give 2, one gives 1. AND
  // raises none, and parentheses around the marked comparison hide it from the check, so the last
  // row expects 0.
  struct Count {
    std::string_view sql;
    std::size_t errors;
  } counts[] = {
      {"SELECT 1 FROM t WHERE a.x(+) = 1 OR b.y(+) = 2", 2},
      {"SELECT 1 FROM t WHERE a.x(+) = 1 OR b = 2", 1},
      {"SELECT 1 FROM t WHERE a.x(+) = 1 AND b.y(+) = 2", 0},
      {"SELECT 1 FROM t WHERE (a.x(+) = 1) OR b = 2", 0},
  };
  for (const Count& c : counts) {
    ParseResult r = parser.ParseSQL(c.sql);
    // The list holds the errors of the latest parse alone: the third row expects 0 straight after
    // a row that left 1. Read it before parsing anything else.
    EXPECT_EQ(parser.Lexer().Errs().size(), c.errors) << c.sql;
    // A single recorded error is enough to leave the result without statements.
    EXPECT_EQ(r.stmts.empty(), c.errors > 0) << c.sql;
  }
  // Comparisons group to the left, so a = t.b(+) = c makes the marked equality an operand of the
  // second one, which is an error. The parenthesized form that follows is accepted.
  EXPECT_NE(
      ErrorOf("SELECT 1 FROM t WHERE a = t.b(+) = c").find("嵌套表达式中不允许使用外部连接操作符"),
      std::string::npos);
  EXPECT_TRUE(parser.ParseSQL("SELECT 1 FROM t WHERE (a = t.b(+)) = c").stmts.size() == 1);
  // An unqualified column cannot carry the marker.
  EXPECT_FALSE(parser.ParseExpr("c(+)", "", "").err.Text().empty());
}

// The inner expression's text leaves out the blank after the opening parenthesis and the three
// before the closing one.
TEST_F(ExprTest, ParenthesesKeepTheInnerText) {
  auto* p = dyn_cast<ast::ParenthesesExpr>(Expr("( a + b   )"));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->Expr->OriginalText(), "a + b");
}

// ESCAPE takes at most one byte: '!' and the empty string pass in the precedence cases, while the
// two bytes of 'ab' fail the parse and leave no expression.
TEST_F(ExprTest, LikeEscapeLongerThanOneByteFails) {
  ParseExprResult r = parser.ParseExpr("x LIKE 'a' ESCAPE 'ab'", "", "");
  ASSERT_TRUE(r.err);
  EXPECT_NE(r.err.Text().find("Incorrect arguments to ESCAPE"), std::string::npos) << r.err.Text();
  EXPECT_EQ(r.expr, nullptr);
}

// Text that goes beyond one plain query block is refused: a set operator, a bare star, a second
// statement or nothing at all. Each refusal gives both an error and a null expression.
TEST_F(ExprTest, ParseExprRejectsOtherShapes) {
  EXPECT_EQ(ExprShape(Expr("1+2")), "plus(1,2)");
  for (std::string_view sql : {"1 from dual union select 2", "*", "1; SELECT 2", ""}) {
    ParseExprResult r = parser.ParseExpr(sql, "", "");
    EXPECT_TRUE(r.err) << sql;
    EXPECT_EQ(r.expr, nullptr) << sql;
  }
}

// The query block around an expression goes back to the arena: expressions
// parsed one after another into one arena, the blocks and FROM clauses of
// the later ones made where the earlier ones' were, all print as written.
TEST_F(ExprTest, ExpressionsOutliveTheirQueryBlocks) {
  // An alias or a further field after the expression is accepted and dropped: both "a alias" and
  // "a, b + 2" print as "a".
  struct Case {
    std::string_view sql;
    std::string printed;
  } cases[] = {
      {"x + 1", "x+1"},
      {"f(a, 'b') || c.d", "f(a, 'b')|| c.d"},
      {"CASE WHEN a IN (1, 2) THEN b ELSE -c END", "CASE WHEN a IN (1,2) THEN b ELSE -c END"},
      {"(SELECT max(v) FROM t WHERE t.k = :1)", "(SELECT max(v) FROM t WHERE t.k=:1)"},
      {"a alias", "a"},
      {"a, b + 2", "a"},
      {"DATE '2024-01-31'", "DATE '2024-01-31'"},
  };
  // The nodes of all 350 parses, 50 rounds of seven cases, are kept and printed only after the
  // last parse. Printing inside the loop would miss an expression damaged by a later one.
  std::vector<ExprNode*> parsed;
  for (int round = 0; round < 50; ++round) {
    for (const Case& c : cases) parsed.push_back(Expr(c.sql));
  }
  for (std::size_t i = 0; i < parsed.size(); ++i) {
    // The nodes were added in case order, so the index modulo seven finds the source: number 9
    // maps to index 2, the CASE expression.
    const Case& c = cases[i % std::size(cases)];
    ASSERT_NE(parsed[i], nullptr) << c.sql;
    EXPECT_EQ(Print(parsed[i]), c.printed) << c.sql << " #" << i;
  }
}

// Adjacent string literals merge into one value. The projection offset tells the two forms apart:
// 2 for this joined literal, and -1 for a literal written in one piece.
TEST_F(ExprTest, Literals) {
  auto* joined = dyn_cast<common::valueop::ValueExpr>(Expr("'ab' 'cd' 'e'"));
  ASSERT_NE(joined, nullptr);
  EXPECT_EQ(joined->GetString(), "abcde");
  EXPECT_EQ(joined->GetProjectionOffset(), 2);
  auto* single = dyn_cast<common::valueop::ValueExpr>(Expr("'ab'"));
  ASSERT_NE(single, nullptr);
  EXPECT_EQ(single->GetProjectionOffset(), -1);

  auto* n = dyn_cast<common::valueop::ValueExpr>(Expr("NULL"));
  ASSERT_NE(n, nullptr);
  EXPECT_TRUE(n->IsNull());
  // This loop checks just that each spelling yields a value node; the values themselves are not
  // compared.
  for (std::string_view sql : {"TRUE", "FALSE", "1.5", "1e3", "x'41'", "b'1'", "7"}) {
    EXPECT_NE(dyn_cast<common::valueop::ValueExpr>(Expr(sql)), nullptr) << sql;
  }
}

// An introducer sets the charset of the literal's type, and a collation must come with it,
// whatever its name. Bit 128 of the type's flag is what the binary column checks.
TEST_F(ExprTest, IntroducerLiterals) {
  struct Case {
    std::string_view sql;
    std::string charset;
    bool binary;
  } cases[] = {
      {"_utf8mb4'x'", "utf8mb4", false},
      {"_binary'x'", "binary", true},
      // A hexadecimal value is binary of its own.
      {"_latin1 x'41'", "latin1", true},
  };
  for (const Case& c : cases) {
    ExprNode* e = Expr(c.sql);
    ASSERT_NE(e, nullptr) << c.sql;
    EXPECT_EQ(e->GetType().GetCharset(), c.charset) << c.sql;
    EXPECT_FALSE(e->GetType().GetCollate().empty()) << c.sql;
    EXPECT_EQ((e->GetType().GetFlag() & 128) != 0, c.binary) << c.sql;
  }
}

// N'x' is the national literal over the text in utf8.
TEST_F(ExprTest, NationalLiteral) {
  auto* f = dyn_cast<ast::FuncCallExpr>(Expr("N'x'"));
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->FnName.O, ast::kNationalLiteral);
  ASSERT_EQ(f->Args.size(), 1u);
  EXPECT_EQ(f->Args[0]->GetType().GetCharset(), "utf8");
}

// The message quotes the charset name without the underscore that introduces it in the SQL.
TEST_F(ExprTest, IntroducerWithoutLegacyCollationFails) {
  ParseExprResult r = parser.ParseExpr("_gbk'x'", "", "");
  ASSERT_TRUE(r.err);
  EXPECT_NE(r.err.Text().find("Unsupported character introducer: 'gbk'"), std::string::npos)
      << r.err.Text();
}

TEST_F(ExprTest, DepthLimit) {
  // Builds a flat sum: chain(3) is SELECT 1+1+1 FROM dual, with terms ones and one plus sign
  // fewer.
  auto chain = [](int terms) {
    std::string s = "SELECT 1";
    for (int i = 1; i < terms; i++) s += "+1";
    return s + " FROM dual";
  };
  // Builds real nesting: nest(2) is SELECT ((1)) FROM dual.
  auto nest = [](int levels) {
    return "SELECT " + std::string(levels, '(') + "1" + std::string(levels, ')') + " FROM dual";
  };
  EXPECT_EQ(parser.ParseSQL(chain(300)).stmts.size(), 1u);
  EXPECT_EQ(parser.ParseSQL(nest(300)).stmts.size(), 1u);
  // A flat chain is no nesting.
  EXPECT_EQ(parser.ParseSQL(chain(100000)).stmts.size(), 1u);
  for (const std::string& sql : {nest(100000)}) {
    ParseResult r = parser.ParseSQL(sql);
    EXPECT_TRUE(r.stmts.empty());
    ASSERT_TRUE(r.err);
    // Looking for "levels" makes sure the depth limit stopped the parse and not an ordinary syntax
    // error, which would also leave no statements.
    EXPECT_NE(r.err.Text().find("levels"), std::string::npos) << r.err.Text();
  }
  // Prefix operators nest as deep as a chain does.
  EXPECT_TRUE(parser.ParseSQL("SELECT " + std::string(100000, '-') + "1 FROM dual").err);
  // Three hundred prefix operators stay within the limit, just as 300 parentheses do above.
  EXPECT_EQ(parser.ParseSQL("SELECT " + std::string(300, '~') + "1 FROM dual").stmts.size(), 1u);
}

TEST_F(ExprTest, OrderBy) {
  ast::SelectStmt* s =
      Select("SELECT a, b FROM t ORDER BY 2 DESC NULLS LAST, a, '1', 1.5 ASC NULLS FIRST");
  ASSERT_NE(s, nullptr);
  ASSERT_NE(s->OrderBy, nullptr);
  const auto& items = s->OrderBy->Items;
  ASSERT_EQ(items.size(), 4u);
  // A bare integer in ORDER BY is a column position, not a value, so 2 becomes a PositionExpr. The
  // string '1' and the decimal 1.5 further down stay ordinary values.
  auto* pos = dyn_cast<ast::PositionExpr>(items[0]->Expr);
  ASSERT_NE(pos, nullptr);
  EXPECT_EQ(pos->N, 2);
  EXPECT_TRUE(items[0]->Desc);
  // NullOrder is true for the bare item a and false for the two items that spell out both a
  // direction and a NULLS option. It therefore tells a default ascending order from a written ASC.
  EXPECT_FALSE(items[0]->NullOrder);
  EXPECT_EQ(items[0]->NullsOption, ast::OrderByNullOptionLast);
  EXPECT_EQ(ExprShape(items[1]->Expr), "a");
  EXPECT_TRUE(items[1]->NullOrder);
  EXPECT_EQ(items[1]->NullsOption, ast::OrderByNullOptionNone);
  EXPECT_EQ(ExprShape(items[2]->Expr), "\"1\"");
  EXPECT_NE(dyn_cast<common::valueop::ValueExpr>(items[3]->Expr), nullptr);
  EXPECT_FALSE(items[3]->Desc);
  EXPECT_FALSE(items[3]->NullOrder);
  EXPECT_EQ(items[3]->NullsOption, ast::OrderByNullOptionFirst);
  // GROUP BY treats a bare integer as a position too. COUNT without parentheses is accepted here
  // as a plain field.
  ast::SelectStmt* g = Select("SELECT a, COUNT FROM t GROUP BY 1, b HAVING b > 2 ORDER BY a");
  ASSERT_NE(g, nullptr);
  ASSERT_NE(g->GroupBy, nullptr);
  ASSERT_EQ(g->GroupBy->Items.size(), 2u);
  EXPECT_NE(dyn_cast<ast::PositionExpr>(g->GroupBy->Items[0]->Expr), nullptr);
  ASSERT_NE(g->Having(), nullptr);
  EXPECT_EQ(ExprShape(g->Having()->Expr), "gt(b,2)");
  ASSERT_NE(g->OrderBy, nullptr);
  // A negative number is an operator over a literal, not a position.
  ast::SelectStmt* neg = Select("SELECT a FROM t ORDER BY -1");
  ASSERT_NE(neg, nullptr);
  EXPECT_EQ(ExprShape(neg->OrderBy->Items[0]->Expr), "uminus(1)");
}

TEST_F(ExprTest, SelectFieldsAndTexts) {
  // A field with an alias has an empty text; otherwise the text is the source of the expression
  // without the blanks around it. The last field is the delicate one, as it may be ended by FROM,
  // WHERE, ORDER BY, a semicolon or the end of the source.
  struct Case {
    std::string_view sql;
    std::vector<std::string> texts;
  } cases[] = {
      {"SELECT a + 1 , b FROM t", {"a + 1", "b"}},
      {"SELECT a + 1 AS x, b   FROM t", {"", "b"}},
      {"SELECT 1; SELECT 2", {"1"}},
      {"SELECT 1 ;", {"1"}},
      {"SELECT x  ", {"x"}},
      {"SELECT a y, c WHERE 1 = 1", {"", "c"}},
      {"SELECT c ORDER BY 1", {"c"}},
  };
  for (const Case& c : cases) {
    ast::SelectStmt* s = Select(c.sql);
    ASSERT_NE(s, nullptr) << c.sql;
    std::vector<std::string> got;
    for (ast::SelectField* f : s->Fields->Fields) got.emplace_back(f->OriginalText());
    EXPECT_EQ(got, c.texts) << c.sql;
  }
  ast::SelectStmt* s = Select("SELECT t.*, s.t.*, *, a \"Q\", b AS c FROM s.t x, u WHERE a = 1");
  ASSERT_NE(s, nullptr);
  const auto& f = s->Fields->Fields;
  ASSERT_EQ(f.size(), 5u);
  EXPECT_EQ(f[0]->WildCard()->Table.O, "t");
  EXPECT_EQ(f[1]->WildCard()->Schema.O, "s");
  EXPECT_EQ(f[1]->WildCard()->Table.O, "t");
  // A bare star names no table, unlike t.* and s.t.* before it.
  EXPECT_FALSE(f[2]->WildCard()->Table.NotBlank());
  EXPECT_EQ(f[3]->AsName().O, "Q");
  EXPECT_TRUE(f[3]->AsName().DoubleQuoted);
  EXPECT_EQ(f[4]->AsName().O, "c");
  // The offset counts bytes from zero to the start of the field's expression: SELECT and its blank
  // take 0 to 6, t.* starts at 7, s.t.* at 12, the star at 19, a at 22 and b at 29.
  EXPECT_EQ(f[4]->Offset, 29);
  EXPECT_TRUE(s->SelectStmtOpts->SQLCache);
  EXPECT_EQ(ExprShape(s->Where), "eq(a,1)");
  EXPECT_EQ(s->GroupBy, nullptr);
  EXPECT_EQ(s->Having(), nullptr);
  // FROM s.t x, u: a comma join over a one-sided join.
  ast::Join* j = s->From->TableRefs;
  EXPECT_EQ(j->Tp, ast::CommaJoin);
  // The first table of the list sits in a join of its own with a null right side, whereas the
  // second table is the right child directly. Code walking the tree must expect both forms.
  auto* left = dyn_cast<ast::Join>(j->Left);
  ASSERT_NE(left, nullptr);
  EXPECT_EQ(left->Right, nullptr);
  auto* first = dyn_cast<ast::TableSource>(left->Left);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->AsName().O, "x");
  auto* tn = dyn_cast<core::TableName>(first->Source);
  ASSERT_NE(tn, nullptr);
  EXPECT_EQ(tn->Schema().O, "s");
  EXPECT_EQ(tn->Name.O, "t");
  EXPECT_NE(dyn_cast<ast::TableSource>(j->Right), nullptr);
}

TEST_F(ExprTest, JoinAssociation) {
  // Joins group to the left until a join still waits for its ON. In a JOIN b JOIN c ON x ON y the
  // first ON closes the nearer join, giving "inner(a,inner(b,c,x),y)", and a LEFT JOIN b CROSS
  // JOIN c ON x pulls the cross join into its right side. A comma binds loosest.
  struct Case {
    std::string_view from;
    std::string shape;
  } cases[] = {
      {"a", "a"},
      {"a, b, c", "comma(comma(a,b),c)"},
      {"a, b JOIN c ON x", "comma(a,inner(b,c,x))"},
      {"a CROSS JOIN b JOIN c ON x", "inner(cross(a,b),c,x)"},
      {"a CROSS JOIN b CROSS JOIN c", "cross(cross(a,b),c)"},
      {"a JOIN b ON x JOIN c ON y", "inner(inner(a,b,x),c,y)"},
      {"a INNER JOIN b ON x", "inner(a,b,x)"},
      {"a JOIN b JOIN c ON x ON y", "inner(a,inner(b,c,x),y)"},
      {"a LEFT JOIN b CROSS JOIN c ON x", "left(a,cross(b,c),x)"},
      {"a LEFT OUTER JOIN b ON x RIGHT JOIN c ON y", "right(left(a,b,x),c,y)"},
      {"a FULL JOIN b ON x", "full(a,b,x)"},
      {"a NATURAL JOIN b JOIN c ON x", "inner(natural(a,b),c,x)"},
      {"a NATURAL JOIN b CROSS JOIN c", "cross(natural(a,b),c)"},
      {"a NATURAL LEFT OUTER JOIN b", "naturalleft(a,b)"},
      {"(a JOIN b ON x)", "Pinner(a,b,x)"},
      {"(t)", "Pt"},
  };
  for (const Case& c : cases) {
    std::string sql = "SELECT 1 FROM " + std::string(c.from);
    ast::SelectStmt* s = Select(sql);
    ASSERT_NE(s, nullptr) << sql;
    EXPECT_EQ(JoinShape(s->From->TableRefs), c.shape) << sql;
  }
  // A plain JOIN needs its ON condition.
  EXPECT_EQ(ErrorOf("SELECT 1 FROM a JOIN b"), "在第 1 行，第 22 列附近 \"\" ");
}

TEST_F(ExprTest, RowLimits) {
  // LIMIT 4, 7 puts the offset first, while LIMIT 4 OFFSET 7 puts the count first. FETCH FIRST
  // without a number means one row.
  struct Case {
    std::string_view tail;
    std::string count;
    std::string offset;
  } cases[] = {
      {"OFFSET 5 ROWS FETCH NEXT 3 ROWS ONLY", "3", "5"},
      {"OFFSET 1 ROW", "null", "1"},
      {"FETCH FIRST 2 ROW ONLY", "2", "null"},
      {"FETCH FIRST ROWS ONLY", "1", "null"},
      {"LIMIT 4", "4", "null"},
      {"LIMIT 4, 7", "7", "4"},
      {"LIMIT 4 OFFSET 7", "4", "7"},
      {"LIMIT ?", "?", "null"},
  };
  for (const Case& c : cases) {
    // Each tail is tried after ORDER BY and again on a SELECT without FROM, as both forms must
    // accept the row limit.
    for (std::string sql :
         {"SELECT a FROM t ORDER BY a " + std::string(c.tail), "SELECT 1 " + std::string(c.tail)}) {
      ast::SelectStmt* s = Select(sql);
      ASSERT_NE(s, nullptr) << sql;
      ASSERT_NE(s->Limit, nullptr) << sql;
      EXPECT_EQ(ExprShape(s->Limit->Count), c.count) << sql;
      EXPECT_EQ(ExprShape(s->Limit->Offset), c.offset) << sql;
    }
  }
  // Without a limiting clause there is no Limit node at all, rather than one with two null parts.
  EXPECT_EQ(Select("SELECT a FROM t")->Limit, nullptr);
  // FETCH cannot come before OFFSET.
  EXPECT_NE(ErrorOf("SELECT a FROM t FETCH NEXT 3 ROWS ONLY OFFSET 5 ROWS").find("OFFSET 5 ROWS"),
            std::string::npos);
}

TEST_F(ExprTest, DistinctAndAll) {
  struct Case {
    std::string_view sql;
    bool distinct;
    bool all;
  } cases[] = {
      {"SELECT a FROM t", false, false},
      {"SELECT DISTINCT a FROM t", true, false},
      {"SELECT ALL a FROM t", false, true},
      {"SELECT DISTINCT DISTINCT a", true, false},
  };
  // DISTINCT is stored on the statement and again in its options, and the two must agree. A
  // written ALL sets ExplicitAll, which keeps it apart from the default, and a repeated DISTINCT
  // is harmless.
  for (const Case& c : cases) {
    ast::SelectStmt* s = Select(c.sql);
    ASSERT_NE(s, nullptr) << c.sql;
    EXPECT_EQ(s->Distinct, c.distinct) << c.sql;
    EXPECT_EQ(s->SelectStmtOpts->Distinct, c.distinct) << c.sql;
    EXPECT_EQ(s->SelectStmtOpts->ExplicitAll, c.all) << c.sql;
  }
  // The conflict is found in either order, and also with another option standing between the two
  // words.
  for (std::string_view sql : {"SELECT ALL DISTINCT a FROM t", "SELECT DISTINCT ALL a FROM t",
                               "SELECT DISTINCT LOW_PRIORITY ALL a FROM t"}) {
    EXPECT_NE(ErrorOf(sql).find("Incorrect usage of ALL and DISTINCT"), std::string::npos) << sql;
  }
}

TEST_F(ExprTest, SyntaxErrors) {
  // The column is where the scanner stood after the offending token, while the quoted text starts
  // at that token: the second FROM spans columns 15 to 18 and is reported at 18. In the NOT case b
  // is at column 14, reported as 15.
  struct Case {
    std::string_view sql;
    std::string err;
  } cases[] = {
      {"SELECT * FROM FROM", "在第 1 行，第 18 列附近 \"FROM\" "},
      {"SELECT 1\nFROM", "在第 2 行，第 5 列附近 \"\" "},
      // The column counts the blank the look-ahead consumed after NOT.
      {"SELECT a NOT b FROM t", "在第 1 行，第 15 列附近 \"b FROM t\" "},
  };
  for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.sql), c.err) << c.sql;
}

// Printing, parsing the printed text and printing again gives the same text.
TEST_F(ExprTest, PrintsToAFixedPoint) {
  // The first printing may differ from the source in case, spacing and quoting, so the source is
  // never compared; the second printing must match the first.
  for (std::string_view sql : {
           "select a+b*c, t.x from s.t where a = 1 or b in (1, 2) order by 1 desc",
           "select -a ^ ~b, a || b, x := 1, (1, 2), 'ab' 'cd' from dual",
           "select 1 from a, b where a.x = b.y(+) and a.z is not null",
           "select * from a cross join b join c on x, (d natural left join e) limit 2, 3",
           "select distinct a from t group by a having a > 1 offset 1 rows",
       }) {
    ParseResult r = parser.ParseSQL(sql);
    ASSERT_FALSE(r.err) << sql << ": " << r.err.Text();
    std::string once = testing::Print(r.stmts[0]);
    ParseResult again = parser.ParseSQL(once);
    ASSERT_FALSE(again.err) << once << ": " << again.err.Text();
    EXPECT_EQ(testing::Print(again.stmts[0]), once) << sql;
  }
}

}  // namespace
}  // namespace quorin::oracle_parser
