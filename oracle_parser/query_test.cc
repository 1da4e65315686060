// Subqueries, set operations, locking, WITH, hierarchical queries and the
// table-reference forms, checked through the trees the grammar builds.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "common/ast/column.h"
#include "common/ast/table.h"
#include "common/ast/trees.h"
#include "oracle_parser/ast/dml_select.h"
#include "oracle_parser/ast/dml_tables.h"
#include "oracle_parser/ast/expressions.h"
#include "oracle_parser/ast/functions.h"
#include "oracle_parser/ast/query_clauses.h"
#include "oracle_parser/opcode/opcode.h"
#include "oracle_parser/test_util.h"

namespace quorin::oracle_parser {
namespace {

using core::dyn_cast;

// Fixture that turns one SQL text into the tree a test wants to look at. Select and SetOpr narrow
// the first statement to the expected kind and give null for another kind, so tests check the
// pointer before following it. The trees come from the fixture's own parser, which one test uses
// for many texts in a row.
class QueryTest : public testing::ParserTest {
 protected:
  // A parse error is reported here as a non-fatal failure together with its SQL, and the test goes
  // on. Only the first statement is answered, or null when there is none.
  core::StmtNode* Stmt(std::string_view sql) {
    ParseResult r = parser.ParseSQL(sql);
    EXPECT_FALSE(r.err) << sql << ": " << r.err.Text();
    return r.stmts.empty() ? nullptr : r.stmts[0];
  }
  ast::SelectStmt* Select(std::string_view sql) { return dyn_cast<ast::SelectStmt>(Stmt(sql)); }
  ast::SetOprStmt* SetOpr(std::string_view sql) { return dyn_cast<ast::SetOprStmt>(Stmt(sql)); }
  // Both conditions matter: a rejected text must give an error and must also leave no statement
  // behind.
  bool Fails(std::string_view sql) {
    ParseResult r = parser.ParseSQL(sql);
    return r.err && r.stmts.empty();
  }
  // The printed statement.
  std::string Printed(std::string_view sql) {
    // The placeholder makes a failed parse show up as a text mismatch instead of a null
    // dereference.
    core::StmtNode* s = Stmt(sql);
    return s ? testing::Print(s) : std::string("<none>");
  }
};

// Gives the item's slice of the source, not a printed form, so it also shows where the parser let
// the item end. The select must be non-null and have more than i fields.
std::string FieldText(ast::SelectStmt* s, std::size_t i) {
  return std::string(s->Fields->Fields[i]->OriginalText());
}

// Operand i of a set operation's flat list, by the first field's text and
// the operator written before it.
std::string Operand(core::Node* n) {
  // A block with no operator before it gives an empty operator name, which is why the first
  // operand reads ":1" and a later one "UNION:2".
  if (auto* s = dyn_cast<ast::SelectStmt>(n)) {
    std::string out(String(s->AfterSetOperator));
    out += ":";
    out += FieldText(s, 0);
    return out;
  }
  // A node that is not a select block is taken to be a nested list, which is how a parenthesised
  // operand is kept. Its own operator comes first and its members follow in brackets, as in
  // "UNION:[:b UNION:c]".
  auto* l = dyn_cast<ast::SetOprSelectList>(n);
  std::string out(String(l->AfterSetOperator));
  out += ":[";
  for (std::size_t i = 0; i < l->Selects.size(); i++) {
    if (i) out += " ";
    out += Operand(l->Selects[i]);
  }
  out += "]";
  return out;
}

// Joins the top-level operands with blanks and adds no brackets around them, so brackets in the
// result always mean a nested list.
std::string Operands(ast::SetOprStmt* s) {
  std::string out;
  for (std::size_t i = 0; i < s->SelectList->Selects.size(); i++) {
    if (i) out += " ";
    out += Operand(s->SelectList->Selects[i]);
  }
  return out;
}

TEST_F(QueryTest, SubqueriesAsOperands) {
  auto* s = Select("SELECT a FROM t WHERE x IN (SELECT b FROM u )");
  ASSERT_NE(s, nullptr);
  auto* in = dyn_cast<ast::PatternInExpr>(s->Where);
  ASSERT_NE(in, nullptr);
  auto* sub = dyn_cast<ast::SubqueryExpr>(in->Sel);
  ASSERT_NE(sub, nullptr);
  EXPECT_TRUE(sub->MultiRows);
  // The blank before the parenthesis belongs to the query's text.
  EXPECT_EQ(sub->Query->OriginalText(), "SELECT b FROM u ");

  // ANY and SOME give the same tree, with All false; only ALL sets it. In each case the subquery
  // is marked as one that may answer several rows.
  struct Cmp {
    std::string_view sql;
    bool all;
  } cmps[] = {{"SELECT 1 FROM t WHERE x = ANY (SELECT b FROM u)", false},
              {"SELECT 1 FROM t WHERE x = SOME (SELECT b FROM u)", false},
              {"SELECT 1 FROM t WHERE x > ALL (SELECT b FROM u)", true}};
  for (const Cmp& c : cmps) {
    ast::SelectStmt* q = Select(c.sql);
    ASSERT_NE(q, nullptr) << c.sql;
    auto* e = dyn_cast<ast::CompareSubqueryExpr>(q->Where);
    ASSERT_NE(e, nullptr) << c.sql;
    EXPECT_EQ(e->All, c.all) << c.sql;
    EXPECT_TRUE(dyn_cast<ast::SubqueryExpr>(e->R)->MultiRows) << c.sql;
  }

  auto* ex = dyn_cast<ast::ExistsSubqueryExpr>(
      Select("SELECT 1 FROM t WHERE NOT EXISTS (SELECT 1 FROM u)")->Where);
  ASSERT_NE(ex, nullptr);
  // NOT is folded into the EXISTS node as a flag instead of becoming a separate operator above it.
  // A second NOT flips the flag back, as the next query checks.
  EXPECT_TRUE(ex->Not);
  EXPECT_TRUE(dyn_cast<ast::SubqueryExpr>(ex->Sel)->Exists);
  ex = dyn_cast<ast::ExistsSubqueryExpr>(
      Select("SELECT 1 FROM t WHERE NOT NOT EXISTS (SELECT 1 FROM u)")->Where);
  ASSERT_NE(ex, nullptr);
  EXPECT_FALSE(ex->Not);

  // Outer parentheses are looked through and join the query's text; a
  // select without FROM in parentheses keeps the last item's text short.
  auto* scalar = Select("SELECT ((SELECT 1 FROM dual)), (SELECT 1) FROM t");
  ASSERT_NE(scalar, nullptr);
  auto* outer = dyn_cast<ast::SubqueryExpr>(scalar->Fields->Fields[0]->Expr);
  ASSERT_NE(outer, nullptr);
  // Of the two pairs of parentheses, the outer one makes the subquery operand and the inner one
  // stays in the query's text.
  EXPECT_EQ(outer->Query->OriginalText(), "(SELECT 1 FROM dual)");
  auto* inner = dyn_cast<ast::SubqueryExpr>(scalar->Fields->Fields[1]->Expr);
  EXPECT_EQ(FieldText(dyn_cast<ast::SelectStmt>(inner->Query), 0), "1");
}

TEST_F(QueryTest, SetOperationsFormOneFlatList) {
  ast::SetOprStmt* s = SetOpr(
      "SELECT 1 FROM dual UNION SELECT 2 FROM dual MINUS SELECT 3 FROM dual INTERSECT "
      "SELECT 4 FROM dual");
  ASSERT_NE(s, nullptr);
  // The operands stay in the order written: INTERSECT does not bind tighter and gets no nested
  // list of its own.
  EXPECT_EQ(Operands(s), ":1 UNION:2 MINUS:3 INTERSECT:4");

  // ORDER BY and FETCH after the last operand belong to the whole set operation, so they must be
  // found on the statement and must be gone from the last block. Left on the block, they would
  // sort and cut only its rows.
  s = SetOpr("SELECT a FROM t UNION ALL SELECT b FROM u ORDER BY 1 FETCH FIRST 2 ROWS ONLY");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(Operands(s), ":a UNION ALL:b");
  ASSERT_NE(s->OrderBy, nullptr);
  ASSERT_NE(s->Limit, nullptr);
  auto* last = dyn_cast<ast::SelectStmt>(s->SelectList->Selects[1]);
  EXPECT_EQ(last->OrderBy, nullptr);
  EXPECT_EQ(last->Limit, nullptr);

  // An ORDER BY before a later operand stays on its block.
  s = SetOpr("SELECT a FROM t ORDER BY 1 UNION SELECT b FROM u");
  ASSERT_NE(s, nullptr);
  EXPECT_NE(dyn_cast<ast::SelectStmt>(s->SelectList->Selects[0])->OrderBy, nullptr);
  EXPECT_EQ(s->OrderBy, nullptr);

  // UNION DISTINCT is the same operator as plain UNION, so the word does not show up in the
  // operand text. The parentheses do, as a nested list.
  s = SetOpr("SELECT a FROM t UNION DISTINCT (SELECT b FROM u UNION SELECT c FROM v)");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(Operands(s), ":a UNION:[:b UNION:c]");
  // Even a single block in parentheses becomes a nested list when it is an operand of a set
  // operation.
  s = SetOpr("(SELECT a FROM t) UNION SELECT b FROM u");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(Operands(s), ":[:a] UNION:b");
  // With no operator at all, the trailing ORDER BY still makes this a set operation. It has one
  // operand, and here the block stands in the list directly, without a nested list around it.
  s = SetOpr("(SELECT a FROM t) ORDER BY 1");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(Operands(s), ":a");
  EXPECT_NE(s->OrderBy, nullptr);

  // A lone block with its own ORDER BY keeps the parentheses it needs.
  EXPECT_EQ(Printed("(SELECT a FROM t ORDER BY a) ORDER BY 1"),
            "(SELECT a FROM t ORDER BY a) ORDER BY 1");
  // Two WITH clauses fit here because each has its own place: the outer one goes with the
  // statement that carries ORDER BY 1, the inner one with the block. WithClause has the forms
  // where they would collide.
  EXPECT_EQ(Printed("WITH a AS (SELECT 1 FROM dual) (WITH b AS (SELECT 2 FROM dual) SELECT 1 FROM "
                    "b) ORDER BY 1"),
            "WITH a AS (SELECT 1 FROM dual) (WITH b AS (SELECT 2 FROM dual) SELECT 1 FROM b) "
            "ORDER BY 1");

  // Without FROM the first block's item ends before the operator.
  s = SetOpr("SELECT 1 UNION SELECT 2");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(Operands(s), ":1 UNION:2");

  // A parenthesised set operation with its own ORDER BY or row limit would
  // lose them in the flat list.
  for (std::string_view sql : {
           "SELECT a FROM t UNION (SELECT b FROM u UNION SELECT c FROM v ORDER BY 1)",
           "(SELECT b FROM u UNION SELECT c FROM v FETCH FIRST 1 ROW ONLY) UNION SELECT a FROM t",
           "(SELECT b FROM u UNION SELECT c FROM v ORDER BY 1) ORDER BY 1",
           "SELECT a FROM t UNION (SELECT b FROM u UNION SELECT c FROM v OFFSET 1 ROWS) ORDER BY 1",
       }) {
    // The set operation with the extra clause stands on the right, on the left and alone, and the
    // clause is a sort, a row limit or an offset. Each is refused outright, because dropping the
    // clause would change the result.
    EXPECT_TRUE(Fails(sql)) << sql;
  }
}

TEST_F(QueryTest, LockingClause) {
  struct Case {
    std::string_view sql;
    ast::SelectLockType type;
    uint64_t wait;
    std::size_t tables;
  } cases[] = {
      {"SELECT a FROM t FOR UPDATE", ast::SelectLockForUpdate, 0, 0},
      {"SELECT a FROM t FOR UPDATE OF t1, s.t2 WAIT 5", ast::SelectLockForUpdateWaitN, 5, 2},
      {"SELECT a FROM t FOR UPDATE OF t1 NOWAIT", ast::SelectLockForUpdateNoWait, 0, 1},
      {"SELECT a FROM t FOR UPDATE SKIP LOCKED", ast::SelectLockForUpdateSkipLocked, 0, 0},
      {"SELECT a FROM t FOR SHARE", ast::SelectLockForShare, 0, 0},
      {"SELECT a FROM t FOR SHARE NOWAIT", ast::SelectLockForShareNoWait, 0, 0},
      {"SELECT a FROM t FOR SHARE SKIP LOCKED", ast::SelectLockForShareSkipLocked, 0, 0},
      {"SELECT a FROM t LOCK IN SHARE MODE", ast::SelectLockForShare, 0, 0},
      {"SELECT 1 FOR UPDATE", ast::SelectLockForUpdate, 0, 0},
  };
  // The wait column is non-zero only for WAIT n, so NOWAIT and SKIP LOCKED are told apart by the
  // lock type and not by the number. The tables column counts the names after OF, and 0 means that
  // no OF was written.
  for (const Case& c : cases) {
    ast::SelectStmt* s = Select(c.sql);
    ASSERT_NE(s, nullptr) << c.sql;
    ASSERT_NE(s->LockInfo(), nullptr) << c.sql;
    EXPECT_EQ(s->LockInfo()->LockType, c.type) << c.sql;
    EXPECT_EQ(s->LockInfo()->WaitSec, c.wait) << c.sql;
    EXPECT_EQ(s->LockInfo()->Tables.size(), c.tables) << c.sql;
  }
  // Without FROM the item is followed directly by the lock clause, and neither of the two blanks
  // may end up in its text.
  EXPECT_EQ(FieldText(Select("SELECT 1  FOR UPDATE"), 0), "1");
  EXPECT_TRUE(Fails("SELECT a FROM t FOR SHARE WAIT 5"));
  // The lock stays on its block inside a set operation.
  ast::SetOprStmt* u = SetOpr("SELECT a FROM t UNION SELECT b FROM u FOR UPDATE");
  ASSERT_NE(u, nullptr);
  EXPECT_NE(dyn_cast<ast::SelectStmt>(u->SelectList->Selects[1])->LockInfo(), nullptr);
}

TEST_F(QueryTest, WithClause) {
  ast::SelectStmt* s = Select("WITH RECURSIVE c (n) AS (SELECT 1 FROM dual) SELECT n FROM c");
  ASSERT_NE(s, nullptr);
  ASSERT_NE(s->With(), nullptr);
  EXPECT_TRUE(s->With()->IsRecursive);
  ASSERT_EQ(s->With()->CTEs.size(), 1u);
  // RECURSIVE is written once for the clause, but the named subquery carries the mark as well.
  EXPECT_TRUE(s->With()->CTEs[0]->IsRecursive);
  ASSERT_EQ(s->With()->CTEs[0]->ColNameList.size(), 1u);
  EXPECT_EQ(s->With()->CTEs[0]->ColNameList[0].O, "n");

  s = Select("WITH \"Mixed\" AS (SELECT 1 FROM dual), b AS (SELECT 2 FROM dual) SELECT 1 FROM b");
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->With()->CTEs.size(), 2u);
  EXPECT_EQ(s->With()->CTEs[0]->Name.O, "Mixed");
  // A quoted CTE name keeps its mark, as a quoted table name does.
  EXPECT_TRUE(s->With()->CTEs[0]->Name.DoubleQuoted);
  EXPECT_EQ(s->With()->CTEs[1]->Name.O, "b");
  EXPECT_FALSE(s->With()->CTEs[1]->Name.DoubleQuoted);
  EXPECT_FALSE(s->With()->IsRecursive);

  s = Select("WITH c AS (SELECT 1 FROM dual) (SELECT 1 FROM dual)");
  ASSERT_NE(s, nullptr);
  // Both marks are needed to print the statement back: one says that the block had parentheses,
  // the other that WITH stood in front of them and not inside.
  EXPECT_TRUE(s->IsInBraces);
  EXPECT_TRUE(s->WithBeforeBraces);
  EXPECT_NE(s->With(), nullptr);

  ast::SetOprStmt* u =
      SetOpr("WITH c AS (SELECT 1 FROM dual) (SELECT 1 FROM dual UNION SELECT 2 FROM dual)");
  ASSERT_NE(u, nullptr);
  EXPECT_TRUE(u->IsInBraces);
  EXPECT_NE(u->With, nullptr);
  // Without parentheses the WITH clause still belongs to the set operation as a whole, so both
  // operands can see its names.
  u = SetOpr("WITH w AS (SELECT 1 FROM dual) SELECT 1 FROM w UNION SELECT 2 FROM dual");
  ASSERT_NE(u, nullptr);
  EXPECT_NE(u->With, nullptr);

  // A second WITH clause in front of a query that has one would replace it.
  for (std::string_view sql : {
           "WITH a AS (SELECT 1 FROM dual) (WITH b AS (SELECT 2 FROM dual) SELECT 1 FROM b)",
           "WITH a AS (SELECT 1 FROM dual) (WITH b AS (SELECT 2 FROM dual) SELECT 1 FROM b UNION "
           "SELECT 2 FROM dual) ORDER BY 1",
       }) {
    // Contrast this with the lone block before ORDER BY in SetOperationsFormOneFlatList, which
    // parses because the two clauses sit on different nodes. Here a single node would have to hold
    // both.
    EXPECT_TRUE(Fails(sql)) << sql;
  }

  // A WITH query over a parenthesised set operation, itself in
  // parentheses, has no tree.
  EXPECT_TRUE(
      Fails("SELECT * FROM (WITH w AS (SELECT 1 FROM dual) (SELECT 1 FROM dual UNION SELECT 2 FROM "
            "dual)) v"));
  // The accepted neighbour of the form above: the main query has no parentheses of its own. The
  // derived table's text must begin at WITH, not at the main SELECT.
  auto* from = Select("SELECT * FROM (WITH w AS (SELECT 1 a FROM dual) SELECT a FROM w) v");
  ASSERT_NE(from, nullptr);
  auto* ts = dyn_cast<ast::TableSource>(from->From->TableRefs->Left);
  ASSERT_NE(ts, nullptr);
  EXPECT_TRUE(ts->Source->OriginalText().starts_with("WITH w AS"));
}

TEST_F(QueryTest, HierarchicalClauseInEitherOrder) {
  ast::SelectStmt* a =
      Select("SELECT id FROM emp CONNECT BY NOCYCLE PRIOR id = pid START WITH pid IS NULL");
  ast::SelectStmt* b =
      Select("SELECT id FROM emp START WITH pid IS NULL CONNECT BY NOCYCLE PRIOR id = pid");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  for (ast::SelectStmt* s : {a, b}) {
    ASSERT_NE(s->HierarchicalQueryClause(), nullptr);
    // The field reads the other way round from its name: it is true when NOCYCLE was written and
    // false for a plain CONNECT BY, as the last query of this test shows.
    EXPECT_TRUE(s->HierarchicalQueryClause()->IsCycle);
    EXPECT_NE(dyn_cast<ast::IsNullExpr>(s->HierarchicalQueryClause()->StartExpr), nullptr);
    auto* eq = dyn_cast<ast::BinaryOperationExpr>(s->HierarchicalQueryClause()->ConnectExpr);
    ASSERT_NE(eq, nullptr);
    EXPECT_NE(dyn_cast<ast::PriorExpr>(eq->L), nullptr);
  }
  // Equal printed text shows that the tree does not record which of the two clauses came first.
  EXPECT_EQ(testing::Print(a), testing::Print(b));

  ast::SelectStmt* plain = Select("SELECT 1 FROM dual WHERE x = 1 CONNECT BY level < 3 ORDER BY 1");
  ASSERT_NE(plain, nullptr);
  EXPECT_FALSE(plain->HierarchicalQueryClause()->IsCycle);
  EXPECT_EQ(plain->HierarchicalQueryClause()->StartExpr, nullptr);
  EXPECT_NE(plain->Where, nullptr);
  EXPECT_NE(plain->OrderBy, nullptr);
  // START WITH is optional beside CONNECT BY, but it cannot stand alone.
  EXPECT_TRUE(Fails("SELECT * FROM t START WITH x = 1"));
}

TEST_F(QueryTest, TableReferences) {
  ast::SelectStmt* s = Select("SELECT * FROM t PARTITION (p1) x");
  ASSERT_NE(s, nullptr);
  auto* ts = dyn_cast<ast::TableSource>(s->From->TableRefs->Left);
  auto* tn = dyn_cast<core::TableName>(ts->Source);
  EXPECT_EQ(tn->PartitionName().O, "p1");
  EXPECT_EQ(ts->AsName().O, "x");

  // The suffixes come in a fixed sequence here: AS OF, then the alias, then the index hint. The
  // alias must not be swallowed by the timestamp expression, and a quoted index name keeps its
  // mark.
  s = Select("SELECT * FROM t AS OF TIMESTAMP SYSDATE_X y FORCE INDEX (i1, \"I2\")");
  ASSERT_NE(s, nullptr);
  ts = dyn_cast<ast::TableSource>(s->From->TableRefs->Left);
  ASSERT_NE(dyn_cast<core::TableName>(ts->Source)->AsOf(), nullptr);
  ASSERT_EQ(ts->ForceIndexNameList().size(), 2u);
  EXPECT_TRUE(ts->ForceIndexNameList()[1].DoubleQuoted);
  EXPECT_EQ(ts->AsName().O, "y");

  s = Select("SELECT * FROM table(x) \"T\"");
  ASSERT_NE(s, nullptr);
  ts = dyn_cast<ast::TableSource>(s->From->TableRefs->Left);
  // The table function is stored as a table whose name is the unquoted word "table", with its
  // argument kept apart on the table source. Code that looks only at the name would take it for an
  // ordinary table.
  EXPECT_EQ(dyn_cast<core::TableName>(ts->Source)->Name.O, "table");
  EXPECT_FALSE(dyn_cast<core::TableName>(ts->Source)->Name.DoubleQuoted);
  EXPECT_NE(ts->Expr(), nullptr);
  EXPECT_TRUE(ts->AsName().DoubleQuoted);

  s = Select("SELECT * FROM (SELECT a FROM u) v");
  ASSERT_NE(s, nullptr);
  ts = dyn_cast<ast::TableSource>(s->From->TableRefs->Left);
  EXPECT_NE(dyn_cast<ast::SelectStmt>(ts->Source), nullptr);

  s = Select("SELECT * FROM a LEFT OUTER JOIN b USING (c, d)");
  ASSERT_NE(s, nullptr);
  ast::Join* j = s->From->TableRefs;
  EXPECT_EQ(j->Tp, ast::LeftJoin);
  // A join holds either an ON condition or a USING list. With USING the condition stays null, so
  // code that reads the join must check both.
  EXPECT_EQ(j->On(), nullptr);
  ASSERT_EQ(j->Using().size(), 2u);
  EXPECT_EQ(j->Using()[1]->Name.O(), "d");
  // The { OJ ... } wrapper is accepted but leaves no trace in the tree, so printing gives the
  // plain join.
  EXPECT_EQ(Printed("SELECT * FROM { OJ a LEFT JOIN b ON a.x = b.x }"),
            "SELECT * FROM a LEFT JOIN b ON a.x=b.x");
  EXPECT_TRUE(Fails("SELECT * FROM a JOIN b"));

  ast::SelectStmt* tq = Select("TABLE s.t ORDER BY 1");
  ASSERT_NE(tq, nullptr);
  // The select has a field called Kind that hides the node method of the same name, so the call
  // needs the cast to the base type.
  EXPECT_EQ(static_cast<core::Node*>(tq)->Kind(), tq->kKind);
  EXPECT_EQ(tq->Kind, ast::SelectStmtKindTable);
  // TABLE s.t becomes an ordinary select with a wildcard item, so later code needs no separate
  // path to find its columns.
  EXPECT_NE(tq->Fields->Fields[0]->WildCard(), nullptr);
  EXPECT_NE(tq->OrderBy, nullptr);
}

TEST_F(QueryTest, SmallOperands) {
  ast::SelectStmt* s = Select(
      "SELECT d + INTERVAL '1' DAY * 2, INTERVAL 2 MONTH + d, d - INTERVAL 1 YEAR_MONTH FROM t");
  ASSERT_NE(s, nullptr);
  // An interval is an operand: the product is the right side of the sum.
  auto* plus = dyn_cast<ast::BinaryOperationExpr>(s->Fields->Fields[0]->Expr);
  ASSERT_NE(plus, nullptr);
  EXPECT_EQ(plus->Op, opcode::Plus);
  auto* mul = dyn_cast<ast::BinaryOperationExpr>(plus->R);
  ASSERT_NE(mul, nullptr);
  auto* iv = dyn_cast<ast::IntervalFuncCallExpr>(mul->L);
  ASSERT_NE(iv, nullptr);
  EXPECT_EQ(iv->UnitToLeft, ast::TimeUnitDay);
  // Here the interval stands on the left, and the sum is turned into a date function call. The
  // arguments are swapped on the way, so the date d comes first.
  auto* lead = dyn_cast<ast::FuncCallExpr>(s->Fields->Fields[1]->Expr);
  EXPECT_EQ(lead->FnName.L, "date_add");
  EXPECT_EQ(dyn_cast<core::ColumnNameExpr>(lead->Args[0])->Name->Name.O(), "d");
  auto* sub = dyn_cast<ast::FuncCallExpr>(s->Fields->Fields[2]->Expr);
  EXPECT_EQ(sub->FnName.O, "DATE_SUB");
  // The subtraction becomes a three-argument call: the date, the amount, and the unit as an
  // expression of its own at index 2.
  EXPECT_EQ(dyn_cast<ast::TimeUnitExpr>(sub->Args[2])->Unit, ast::TimeUnitYearMonth);
  EXPECT_NE(dyn_cast<ast::IntervalFuncCallExpr>(
                Select("SELECT INTERVAL '1' DAY FROM t")->Fields->Fields[0]->Expr),
            nullptr);

  // The word in braces is matched with its case: only lower-case d turns the string into a date
  // literal call, while {D ...} and {x ...} do not become function calls.
  s = Select("SELECT {d '2024-01-01'}, {D '2024-01-01'}, {x 5}, c -> '$.a', c ->> '$.b' FROM t");
  ASSERT_NE(s, nullptr);
  auto* lit = dyn_cast<ast::FuncCallExpr>(s->Fields->Fields[0]->Expr);
  ASSERT_NE(lit, nullptr);
  EXPECT_EQ(lit->FnName.O, "'veza`.(dateliteral");
  EXPECT_EQ(lit->Args[0]->GetType().GetCharset(), "");
  EXPECT_EQ(dyn_cast<ast::FuncCallExpr>(s->Fields->Fields[1]->Expr), nullptr);
  EXPECT_EQ(dyn_cast<ast::FuncCallExpr>(s->Fields->Fields[2]->Expr), nullptr);
  EXPECT_EQ(dyn_cast<ast::FuncCallExpr>(s->Fields->Fields[3]->Expr)->FnName.O, "json_extract");
  auto* unq = dyn_cast<ast::FuncCallExpr>(s->Fields->Fields[4]->Expr);
  // The ->> operator nests two calls: json_extract inside, json_unquote around it. The -> operator
  // gives the inner call alone.
  EXPECT_EQ(unq->FnName.O, "json_unquote");
  EXPECT_EQ(dyn_cast<ast::FuncCallExpr>(unq->Args[0])->FnName.O, "json_extract");

  s = Select("SELECT DEFAULT(a), VALUES(t.b) FROM t WHERE USER = 'X'");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(dyn_cast<ast::DefaultExpr>(s->Fields->Fields[0]->Expr)->Name->Name.O(), "a");
  EXPECT_EQ(dyn_cast<ast::ValuesExpr>(s->Fields->Fields[1]->Expr)->Column->Name->Table.O(), "t");
  auto* user = dyn_cast<ast::BinaryOperationExpr>(s->Where);
  ASSERT_NE(user, nullptr);
  // USER is accepted as one side of a comparison and becomes a column name, with its spelling
  // kept. It is not a general operand, so putting it before || is an error.
  EXPECT_EQ(dyn_cast<core::ColumnNameExpr>(user->L)->Name->Name.O(), "USER");
  EXPECT_TRUE(Fails("SELECT 1 FROM t WHERE USER || 'x' = 'X'"));
}

TEST_F(QueryTest, SelectOptions) {
  ast::SelectStmt* s = Select("SELECT LOW_PRIORITY DELAYED a FROM t");
  ASSERT_NE(s, nullptr);
  // Of two priorities the later one wins: LOW_PRIORITY DELAYED gives delayed, and the next query
  // gives low priority. DISTINCT between them does not disturb this.
  EXPECT_EQ(s->SelectStmtOpts->Priority, common::dbbase::DelayedPriority);
  s = Select("SELECT DELAYED DISTINCT LOW_PRIORITY a FROM t");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->SelectStmtOpts->Priority, common::dbbase::LowPriority);
  EXPECT_TRUE(s->Distinct);
  // HAVING before FROM is replaced by one after it.
  s = Select("SELECT a HAVING c > 1 FROM t HAVING c > 2");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(testing::Print(s), "SELECT a FROM t HAVING c>2");
}

TEST_F(QueryTest, KeywordAliases) {
  // KEY and KEYS are keywords that may still serve as aliases, with or without AS and for tables
  // too. The alias keeps the letter case of the source, and only the quoted one is marked as
  // quoted.
  ast::SelectStmt* s = Select("SELECT a key, b AS KEYS, c \"Key\" FROM t AS key");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->Fields->Fields[0]->AsName().O, "key");
  EXPECT_EQ(s->Fields->Fields[1]->AsName().O, "KEYS");
  EXPECT_FALSE(s->Fields->Fields[1]->AsName().DoubleQuoted);
  EXPECT_TRUE(s->Fields->Fields[2]->AsName().DoubleQuoted);
  EXPECT_EQ(dyn_cast<ast::TableSource>(s->From->TableRefs->Left)->AsName().O, "key");
}

TEST_F(QueryTest, ParenthesisedStatement) {
  ast::SelectStmt* s = Select("(SELECT a FROM t)");
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->IsInBraces);
  ast::SetOprStmt* u = SetOpr("((SELECT a FROM t UNION SELECT b FROM u))");
  ASSERT_NE(u, nullptr);
  // Two pairs of parentheses give the same single mark as one pair; their number is not kept.
  EXPECT_TRUE(u->IsInBraces);
}

TEST_F(QueryTest, NestedQueriesHitTheDepthLimit) {
  // Builds nested scalar subqueries. With levels = 2 the text is "SELECT (SELECT (1) FROM dual)
  // FROM dual".
  auto nest = [](int levels) {
    std::string s;
    for (int i = 0; i < levels; i++) s += "SELECT (";
    s += "1";
    for (int i = 0; i < levels; i++) s += ") FROM dual";
    return s;
  };
  // The same nesting through derived tables, which takes a different path in the grammar and needs
  // its own check.
  auto nestFrom = [](int levels) {
    std::string s;
    for (int i = 0; i < levels; i++) s += "SELECT * FROM (";
    s += "SELECT 1 FROM dual";
    for (int i = 0; i < levels; i++) s += ") v";
    return s;
  };
  // 300 levels must still parse, while 100000 must end in an ordinary error that mentions levels
  // and not in an exhausted stack.
  EXPECT_EQ(parser.ParseSQL(nest(300)).stmts.size(), 1u);
  EXPECT_EQ(parser.ParseSQL(nestFrom(300)).stmts.size(), 1u);
  for (const std::string& sql : {nest(100000), nestFrom(100000)}) {
    ParseResult r = parser.ParseSQL(sql);
    EXPECT_TRUE(r.stmts.empty());
    ASSERT_TRUE(r.err);
    EXPECT_NE(r.err.Text().find("levels"), std::string::npos) << r.err.Text();
  }
}

// GROUP BY and ORDER BY expressions and WITH clauses count towards the depth
// of their query, so subqueries nested there reach the limit too.
TEST_F(QueryTest, ClauseDepthsCountTowardsTheQuery) {
  // 300 levels of unary minus in front of each nested subquery.
  std::string minus;
  // The blank after each minus is needed, because two in a row would start a "--" comment and
  // swallow the rest of the text.
  for (int i = 0; i < 300; i++) minus += "- ";
  // Each level adds 300 minus signs plus its own query, so 2 levels come to a little over 600 and
  // 4 to over 1200. No single clause holds more than 300 signs of its own, so the limit is reached
  // only if the depth of the clause is added to the query around it.
  auto nest = [&](std::string_view clause, int levels) {
    std::string s;
    for (int i = 0; i < levels; i++) {
      s.append("SELECT 1 FROM dual ").append(clause).append(" ").append(minus).append("(");
    }
    s += "SELECT 1 FROM dual";
    s.append(levels, ')');
    return s;
  };
  // A query with a WITH clause is as deep as its named subqueries.
  auto nestWith = [&](int levels) {
    // Grows from the inside out: each round wraps the previous text in a named subquery and puts
    // the minus signs in front of the whole. The depth must pass through the WITH clause to add
    // up.
    std::string s = "SELECT 1 FROM dual";
    for (int i = 0; i < levels; i++) {
      s = "SELECT " + minus + "(WITH c AS (" + s + ") SELECT 1 FROM c) FROM dual";
    }
    return s;
  };
  struct Case {
    std::string sql;
    bool parses;
  } cases[] = {
      {nest("GROUP BY", 2), true},  {nest("GROUP BY", 4), false}, {nest("ORDER BY", 2), true},
      {nest("ORDER BY", 4), false}, {nestWith(2), true},          {nestWith(4), false},
  };
  for (const Case& c : cases) {
    ParseResult r = parser.ParseSQL(c.sql);
    if (c.parses) {
      // The texts run to hundreds of signs, so messages show only their first 60 characters.
      EXPECT_EQ(r.stmts.size(), 1u) << c.sql.substr(0, 60) << ": " << r.err.Text();
      continue;
    }
    EXPECT_TRUE(r.stmts.empty()) << c.sql.substr(0, 60);
    ASSERT_TRUE(r.err) << c.sql.substr(0, 60);
    EXPECT_NE(r.err.Text().find("levels"), std::string::npos) << r.err.Text();
  }
}

// Query blocks without options share one record within a statement; a
// statement handed to a sink (whose tree may then be given back) leaves the
// next statement a record of its own.
TEST_F(QueryTest, PlainBlocksShareTheirOptionsRecordWithinAStatement) {
  auto* so = SetOpr(
      "SELECT 1 FROM dual UNION ALL SELECT 2 FROM dual UNION ALL SELECT DISTINCT 3 FROM dual");
  ASSERT_NE(so, nullptr);
  const auto& blocks = so->SelectList->Selects;
  ASSERT_EQ(blocks.size(), 3u);
  auto* first = dyn_cast<ast::SelectStmt>(blocks[0]);
  auto* second = dyn_cast<ast::SelectStmt>(blocks[1]);
  auto* distinct = dyn_cast<ast::SelectStmt>(blocks[2]);
  ASSERT_TRUE(first && second && distinct);
  ASSERT_NE(first->SelectStmtOpts, nullptr);
  // The two plain blocks point at the very same record, so writing through one block's options
  // would change the other's. DISTINCT is an option, so the third block needs its own record.
  EXPECT_EQ(second->SelectStmtOpts, first->SelectStmtOpts);
  EXPECT_FALSE(first->SelectStmtOpts->Distinct);
  EXPECT_NE(distinct->SelectStmtOpts, first->SelectStmtOpts);
  EXPECT_TRUE(distinct->SelectStmtOpts->Distinct);
  // A copied block gets its own options record, so changing the copy does not reach the blocks
  // that share the old one.
  auto* copy = static_cast<ast::SelectStmt*>(first->ShallowCopy(arena));
  EXPECT_NE(copy->SelectStmtOpts, first->SelectStmtOpts);

  struct Sink final : common::lexer::StmtSink {
    // Only addresses are kept, for comparison, because the tree behind them may be gone once the
    // next statement is parsed.
    std::vector<const void*> opts;
    void Take(core::StmtNode* s) override {
      auto* sel = dyn_cast<ast::SelectStmt>(s);
      opts.push_back(sel != nullptr ? sel->SelectStmtOpts : nullptr);
    }
  } sink;
  parser.SetStmtSink(&sink);
  ParseResult r = parser.ParseSQL("SELECT 1 FROM dual; SELECT 2 FROM dual; SELECT 3 FROM dual");
  // The sink is a local object and the parser belongs to the fixture, so the pointer is taken out
  // before the sink goes away.
  parser.SetStmtSink(nullptr);
  ASSERT_FALSE(r.err) << r.err.Text();
  ASSERT_EQ(sink.opts.size(), 3u);
  EXPECT_NE(sink.opts[0], nullptr);
  // Neighbouring statements are compared, since a record carried over from one statement to the
  // next would show up there.
  EXPECT_NE(sink.opts[1], sink.opts[0]);
  EXPECT_NE(sink.opts[2], sink.opts[1]);
}

}  // namespace
}  // namespace quorin::oracle_parser
