// The data-change grammar: INSERT and REPLACE with the LAST_INSERT_ID query,
// UPDATE, DELETE, MERGE, RETURNING, assignments, VALUES rows, INTO lists,
// USE, and where a parenthesised DELETE may stand.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "common/ast/column.h"
#include "common/ast/table.h"
#include "common/ast/trees.h"
#include "common/config/global_config.h"
#include "common/lexer/cells.h"
#include "common/session.h"
#include "mysql_parser/oracle_parser/ast/dml_insert.h"
#include "mysql_parser/oracle_parser/ast/dml_merge.h"
#include "mysql_parser/oracle_parser/ast/dml_select.h"
#include "mysql_parser/oracle_parser/ast/dml_tables.h"
#include "mysql_parser/oracle_parser/ast/dml_update.h"
#include "mysql_parser/oracle_parser/ast/expressions.h"
#include "mysql_parser/oracle_parser/ast/plsql.h"
#include "mysql_parser/oracle_parser/ast/utility_stmts.h"
#include "mysql_parser/oracle_parser/test_util.h"

namespace quorin::mysql_parser::oracle_parser {
namespace {

using core::dyn_cast;
using testing::ParserTest;
using testing::Print;

// Parses short SQL texts and checks the trees they build field by field, or by printing them back
// as SQL. One<T> yields the single statement as a node of type T; rejected texts are compared with
// Syntax(), tested with IsPositionalError, or searched for part of the message. LastInsertIdTest
// builds on this fixture and turns a process-wide setting on before each of its tests and off
// afterwards, because the tests on the plain fixture expect no extra query after an INSERT. Small
// helpers reduce table references and column lists to values that fit in one comparison.
class DmlTest : public ParserTest {
 protected:
  // Text of the syntax error with no arguments. Tests compare it whole with ErrorOf, so a message
  // that also carries a position or other detail does not match.
  std::string Syntax() { return ErrSyntax.GenWithStackByArgs().Text(); }
};

// Looks just at the left side of the top join, so in a join it sees at most the first operand. The
// result is null when that side is not a table source, or when its source is not a plain table
// name, such as a subquery.
core::TableName* TableOf(ast::TableRefsClause* refs) {
  auto* ts = dyn_cast<ast::TableSource>(refs->TableRefs->Left);
  return ts ? dyn_cast<core::TableName>(ts->Source) : nullptr;
}

// The texts one after another.
std::string Cat(std::initializer_list<std::string_view> parts) {
  // The result owns its bytes. The views need to live just until the call returns, so temporary
  // strings such as the results of repeat() may be passed directly.
  std::string out;
  for (std::string_view v : parts) out.append(v);
  return out;
}

std::string Names(const core::List<core::ColumnName*>& cols) {
  std::string out;
  for (core::ColumnName* c : cols) {
    if (!out.empty()) out += ',';
    out += c->OrigColName();
  }
  return out;
}

TEST_F(DmlTest, InsertSources) {
  struct Case {
    std::string_view sql;
    int rows;  // -1: no VALUES rows
    // Number of values in the first row; compared only when rows is positive. VALUES () still
    // counts as one row, with zero values in it.
    int firstRow;
    // True when a column list was written, even an empty one: t () VALUES (1) gives true with no
    // columns, while t VALUES (1) gives false.
    bool columnsPresent;
    std::string_view columns;
    // True when the rows come from a query node. VALUES ROW(1, 2) belongs here too: it fills
    // Select and leaves Lists empty, unlike VALUES (1, 2).
    bool query;
    // True when parentheses enclose the whole source query, not when they enclose just the column
    // list.
    bool inBraces;
  } cases[] = {
      {"INSERT INTO t VALUES ()", 1, 0, false, "", false, false},
      {"INSERT t VALUE (1, DEFAULT)", 1, 2, false, "", false, false},
      {"INSERT INTO t () VALUES (1)", 1, 1, true, "", false, false},
      {"INSERT INTO t VALUES (1)", 1, 1, false, "", false, false},
      {"INSERT INTO t (a, b) VALUES (1, 2), (3, 4), (5, 6)", 3, 2, true, "a,b", false, false},
      {"INSERT INTO t (SELECT a FROM s)", -1, 0, false, "", true, true},
      {"INSERT INTO t SELECT a FROM s", -1, 0, false, "", true, false},
      {"INSERT INTO t (a) SELECT a FROM s UNION SELECT b FROM u", -1, 0, true, "a", true, false},
      {"INSERT INTO t (a) (SELECT a FROM s UNION SELECT b FROM u)", -1, 0, true, "a", true, true},
      {"INSERT INTO t WITH c AS (SELECT 1) SELECT * FROM c", -1, 0, false, "", true, false},
      {"INSERT INTO t VALUES ROW(1, 2)", -1, 0, false, "", true, false},
  };
  for (const Case& c : cases) {
    auto* ins = One<ast::InsertStmt>(c.sql);
    ASSERT_NE(ins, nullptr) << c.sql;
    // The -1 marker has to become 0 before the comparison, since casting it to size_t would give a
    // huge number.
    EXPECT_EQ(c.rows < 0 ? 0u : static_cast<size_t>(c.rows), ins->Lists.size()) << c.sql;
    // Cases with a query have no row to index, so Lists[0] may be read only behind this test.
    if (c.rows > 0) {
      EXPECT_EQ(ins->Lists[0].size(), static_cast<size_t>(c.firstRow)) << c.sql;
    }
    EXPECT_EQ(ins->ColumnsPresent, c.columnsPresent) << c.sql;
    EXPECT_EQ(Names(ins->Columns), c.columns) << c.sql;
    ASSERT_EQ(ins->Select != nullptr, c.query) << c.sql;
    // Starts false so that the VALUES cases, which have no query, compare as not in braces. A
    // plain SELECT and a UNION are different node types, each with its own flag, hence the two
    // casts below.
    bool inBraces = false;
    if (auto* s = dyn_cast<ast::SelectStmt>(ins->Select)) inBraces = s->IsInBraces;
    if (auto* s = dyn_cast<ast::SetOprStmt>(ins->Select)) inBraces = s->IsInBraces;
    EXPECT_EQ(inBraces, c.inBraces) << c.sql;
    EXPECT_EQ(TableOf(ins->Table)->Name.O, "t") << c.sql;
    EXPECT_FALSE(ins->IsReplace) << c.sql;
    EXPECT_EQ(ins->LastInsertIdStmt, nullptr) << c.sql;
  }
  // A bare DEFAULT in a row is a DefaultExpr whose Name is null, as no column is named in it.
  auto* ins = One<ast::InsertStmt>("INSERT t VALUE (1, DEFAULT)");
  ASSERT_NE(ins, nullptr);
  auto* def = dyn_cast<ast::DefaultExpr>(ins->Lists[0][1]);
  ASSERT_NE(def, nullptr);
  EXPECT_EQ(def->Name, nullptr);
}

TEST_F(DmlTest, InsertAndReplaceOptions) {
  auto* ins = One<ast::InsertStmt>("INSERT INTO t PARTITION (p1) VALUES (1)");
  ASSERT_NE(ins, nullptr);
  ASSERT_NE(ins->Partition, nullptr);
  EXPECT_EQ(ins->Partition->PartitionName.O, "p1");
  EXPECT_TRUE(ins->Partition->AsName.O.empty());

  // REPLACE accepts a partition list, but the tree does not keep it: Partition stays null, where
  // the INSERT above stores p1.
  ins = One<ast::InsertStmt>("REPLACE INTO t PARTITION (p1, p2) VALUES (1)");
  ASSERT_NE(ins, nullptr);
  EXPECT_TRUE(ins->IsReplace);
  EXPECT_EQ(ins->Partition, nullptr);

  // REPLACE shares the InsertStmt node and is told apart by IsReplace. Its LOW_PRIORITY is
  // recorded; without the word the priority is NoPriority.
  ins = One<ast::InsertStmt>("REPLACE LOW_PRIORITY INTO t VALUES (1)");
  ASSERT_NE(ins, nullptr);
  EXPECT_TRUE(ins->IsReplace);
  EXPECT_EQ(ins->Priority, common::dbbase::LowPriority);
  ins = One<ast::InsertStmt>("REPLACE t SELECT 1");
  ASSERT_NE(ins, nullptr);
  EXPECT_EQ(ins->Priority, common::dbbase::NoPriority);

  // One text covers the hint, IGNORE, the schema-qualified target and the duplicate-key list. In
  // that list VALUES(a) must become a ValuesExpr and DEFAULT a DefaultExpr.
  ins = One<ast::InsertStmt>(
      "INSERT /*+ MERGE(t) */ IGNORE INTO db.t (a) VALUES (1) "
      "ON DUPLICATE KEY UPDATE a = VALUES(a), b = DEFAULT");
  ASSERT_NE(ins, nullptr);
  EXPECT_TRUE(ins->IgnoreErr);
  EXPECT_EQ(ins->TableHints.size(), 1u);
  EXPECT_EQ(TableOf(ins->Table)->Schema().O, "db");
  ASSERT_EQ(ins->OnDuplicate.size(), 2u);
  EXPECT_EQ(ins->OnDuplicate[0]->Column->OrigColName(), "a");
  EXPECT_NE(dyn_cast<ast::ValuesExpr>(ins->OnDuplicate[0]->Expr), nullptr);
  EXPECT_NE(dyn_cast<ast::DefaultExpr>(ins->OnDuplicate[1]->Expr), nullptr);
  // Without the clause, OnDuplicate is an empty list.
  EXPECT_EQ(One<ast::InsertStmt>("INSERT INTO t VALUES (1)")->OnDuplicate.size(), 0u);
}

// The LAST_INSERT_ID query follows each INSERT when the global setting is
// on; a request's own copy of the setting changes nothing.
class LastInsertIdTest : public DmlTest {
 protected:
  void SetUp() override { SetGlobal("1"); }
  // The configuration object outlives the fixture. A value left at "1" would reach later tests
  // such as InsertSources, which expects LastInsertIdStmt to be null.
  void TearDown() override { SetGlobal("0"); }
  // Returns void because ASSERT_TRUE needs it. A failed assertion leaves this function but does
  // not by itself stop the caller.
  static void SetGlobal(std::string_view v) {
    ASSERT_TRUE(
        common::config::GlobalConfig().SetString("quorin.gen.lastinsertid.after.insert", v).ok());
  }
};

TEST_F(LastInsertIdTest, FollowsEveryInsert) {
  // Two INSERTs give four statements: each is followed directly by its own query, so the order is
  // insert, query, insert, query.
  ParseResult r = parser.ParseSQL("INSERT INTO t1 VALUES (1); INSERT INTO u VALUES (2)");
  ASSERT_FALSE(r.err) << r.err.Text();
  ASSERT_EQ(r.stmts.size(), 4u);
  EXPECT_NE(dyn_cast<ast::InsertStmt>(r.stmts[0]), nullptr);
  // The unquoted t1 reaches the string literal in upper case, as 'T1'.
  EXPECT_EQ(Print(r.stmts[1]), "SELECT quorin.LAST_INSERT_ID('T1') AS LAST_INSERT_ID FROM DUAL");
  EXPECT_NE(dyn_cast<ast::InsertStmt>(r.stmts[2]), nullptr);
  EXPECT_EQ(Print(r.stmts[3]), "SELECT quorin.LAST_INSERT_ID('U') AS LAST_INSERT_ID FROM DUAL");
  // The INSERT's own text still ends with its semicolon.
  EXPECT_EQ(r.stmts[0]->OriginalText(), "INSERT INTO t1 VALUES (1);");

  // A quoted name keeps its case, so the literal is 't1' here and not 'T1'.
  r = parser.ParseSQL("INSERT INTO \"t1\" VALUES (1)");
  ASSERT_EQ(r.stmts.size(), 2u);
  EXPECT_EQ(Print(r.stmts[1]), "SELECT quorin.LAST_INSERT_ID('t1') AS LAST_INSERT_ID FROM DUAL");

  // REPLACE gets no query, although it builds an InsertStmt as well.
  r = parser.ParseSQL("REPLACE INTO t1 VALUES (1)");
  EXPECT_EQ(r.stmts.size(), 1u);
}

TEST_F(LastInsertIdTest, ReadsTheGlobalSettingOnly) {
  {
    // A request's copy keeps the value it started with; the parse follows
    // the global object.
    common::RequestSettings request(0);
    // Has to come after the request is created: its copy must already hold "1" for the two values
    // to differ.
    SetGlobal("0");
    EXPECT_TRUE(request.Config().GenLastinsertidAfterInsert());
    // One statement shows that the parse followed the global "0" and not the request's copy, which
    // is still on.
    EXPECT_EQ(parser.ParseSQL("INSERT INTO t1 VALUES (1)").stmts.size(), 1u);
    // Back on for the second half, which expects the extra query again.
    SetGlobal("1");
  }
  // The schema setting supplies the qualifier of the generated call: "ext" turns
  // quorin.LAST_INSERT_ID into ext.LAST_INSERT_ID.
  ASSERT_TRUE(common::config::GlobalConfig().SetString("quorin.schema", "ext").ok());
  ParseResult r = parser.ParseSQL("INSERT INTO t1 VALUES (1)");
  // Restored right after the parse and before the result is checked, so that a failed check on r
  // cannot leave "ext" behind for later tests.
  ASSERT_TRUE(common::config::GlobalConfig().SetString("quorin.schema", "quorin").ok());
  ASSERT_EQ(r.stmts.size(), 2u);
  EXPECT_EQ(Print(r.stmts[1]), "SELECT ext.LAST_INSERT_ID('T1') AS LAST_INSERT_ID FROM DUAL");
}

TEST_F(DmlTest, ColumnNamesOfOneTwoAndThreeParts) {
  auto* u = One<ast::UpdateStmt>("UPDATE s.t SET s.t.c = 1, t.d = 2, e = 3");
  ASSERT_NE(u, nullptr);
  ASSERT_EQ(u->List.size(), 3u);
  // The three parts land in Schema, Table and Name. With fewer parts, OrigColName gives back just
  // what was written, such as "t.d" or "e".
  const core::ColumnName* c = u->List[0]->Column;
  EXPECT_EQ(c->Schema.O(), "s");
  EXPECT_EQ(c->Table.O(), "t");
  EXPECT_EQ(c->Name.O(), "c");
  EXPECT_EQ(u->List[1]->Column->OrigColName(), "t.d");
  EXPECT_EQ(u->List[2]->Column->OrigColName(), "e");

  // Backquotes are not part of the stored names, so the quoted and the plain form read alike.
  auto* ins = One<ast::InsertStmt>("INSERT INTO s.t (s.t.a, `s`.`t`.`b`) VALUES (1, 2)");
  ASSERT_NE(ins, nullptr);
  EXPECT_EQ(Names(ins->Columns), "s.t.a,s.t.b");
  // Three parts are the limit; a fourth is rejected with a positional error.
  EXPECT_TRUE(IsPositionalError("UPDATE t SET r.s.t.c = 1"));
}

TEST_F(DmlTest, UpdateForms) {
  auto* u = One<ast::UpdateStmt>("UPDATE t SET a = 1");
  ASSERT_NE(u, nullptr);
  // A single table is still wrapped in a join node, with the table on the left and a null right
  // side.
  EXPECT_NE(dyn_cast<ast::TableSource>(u->TableRefs->TableRefs->Left), nullptr);
  EXPECT_EQ(u->TableRefs->TableRefs->Right, nullptr);
  EXPECT_EQ(u->List.size(), 1u);
  EXPECT_EQ(u->Where, nullptr);
  EXPECT_EQ(u->From, nullptr);

  // UPDATE accepts LOW_PRIORITY without recording it: Priority stays NoPriority, unlike in
  // REPLACE. IGNORE is kept in IgnoreErr.
  u = One<ast::UpdateStmt>("UPDATE LOW_PRIORITY IGNORE t SET a = 1 ORDER BY b LIMIT 2");
  ASSERT_NE(u, nullptr);
  EXPECT_TRUE(u->IgnoreErr);
  EXPECT_NE(u->Order, nullptr);
  EXPECT_NE(u->Limit, nullptr);
  EXPECT_EQ(u->Priority, common::dbbase::NoPriority);

  // A comma list shows up as the join type CommaJoin. MultipleTable stays false even with two
  // tables, so it cannot be used to detect this form.
  u = One<ast::UpdateStmt>("UPDATE t1, t2 SET t1.a = t2.a WHERE t1.id = t2.id");
  ASSERT_NE(u, nullptr);
  EXPECT_EQ(u->TableRefs->TableRefs->Tp, ast::CommaJoin);
  EXPECT_FALSE(u->MultipleTable);
  EXPECT_NE(u->Where, nullptr);
  // ORDER BY is accepted above after a single table but rejected after a comma list of tables.
  EXPECT_TRUE(IsPositionalError("UPDATE t1, t2 SET t1.a = t2.a ORDER BY a"));

  u = One<ast::UpdateStmt>("UPDATE t1 JOIN t2 ON t1.id = t2.id SET a = 1");
  ASSERT_NE(u, nullptr);
  ast::Join* j = u->TableRefs->TableRefs;
  EXPECT_NE(j->On(), nullptr);
  EXPECT_NE(dyn_cast<ast::TableSource>(j->Left), nullptr);
  EXPECT_NE(dyn_cast<ast::TableSource>(j->Right), nullptr);

  // The FROM table goes into its own From clause and does not join TableRefs. RETURNING splits
  // into the expressions a, b in ExprList and the targets x, y in DataItemList.
  u = One<ast::UpdateStmt>(
      "UPDATE t SET a = s.a FROM s WHERE t.id = s.id RETURNING a, b INTO x, y");
  ASSERT_NE(u, nullptr);
  ASSERT_NE(u->From, nullptr);
  EXPECT_EQ(TableOf(u->From)->Name.O, "s");
  ASSERT_NE(u->Returning, nullptr);
  EXPECT_TRUE(u->Returning->Returning);
  EXPECT_EQ(u->Returning->ExprList.size(), 2u);
  ASSERT_EQ(u->Returning->DataItemList.size(), 2u);
  EXPECT_EQ(u->Returning->DataItemList[1].O, "y");
  // The short spelling RETURN fills the same node; the Returning flag tells which word was
  // written.
  u = One<ast::UpdateStmt>("UPDATE t SET a = 1 FROM s RETURN a INTO x");
  ASSERT_NE(u, nullptr);
  ASSERT_NE(u->Returning, nullptr);
  EXPECT_FALSE(u->Returning->Returning);

  // A column tuple is one assignment, not two: Columns holds a and b while Column is null, so code
  // that walks List must be ready for either shape.
  u = One<ast::UpdateStmt>("UPDATE t SET (a, b) = (SELECT x, y FROM t)");
  ASSERT_NE(u, nullptr);
  ASSERT_EQ(u->List.size(), 1u);
  EXPECT_EQ(u->List[0]->Column, nullptr);
  EXPECT_EQ(Names(u->List[0]->Columns), "a,b");
  EXPECT_NE(dyn_cast<ast::SubqueryExpr>(u->List[0]->Expr), nullptr);

  u = One<ast::UpdateStmt>("WITH c AS (SELECT 1) UPDATE t SET a = 1");
  ASSERT_NE(u, nullptr);
  EXPECT_NE(u->With, nullptr);
}

TEST_F(DmlTest, DeleteForms) {
  // With a partition present, the alias x is stored on the partition and the table source's own
  // alias stays empty.
  auto* d = One<ast::DeleteStmt>("DELETE FROM t PARTITION (p1) x WHERE a = 1");
  ASSERT_NE(d, nullptr);
  ASSERT_NE(d->Partition, nullptr);
  EXPECT_EQ(d->Partition->PartitionName.O, "p1");
  EXPECT_EQ(d->Partition->AsName.O, "x");
  EXPECT_TRUE(dyn_cast<ast::TableSource>(d->TableRefs->TableRefs->Left)->AsName().O.empty());
  // An empty partition name is no partition: the alias stays on the table.
  for (std::string_view sql : {"DELETE FROM t x", "DELETE FROM t PARTITION (``) x"}) {
    d = One<ast::DeleteStmt>(sql);
    ASSERT_NE(d, nullptr) << sql;
    EXPECT_EQ(d->Partition, nullptr) << sql;
    EXPECT_EQ(dyn_cast<ast::TableSource>(d->TableRefs->TableRefs->Left)->AsName().O, "x") << sql;
  }

  d = One<ast::DeleteStmt>("DELETE FROM t WHERE a = 1 ORDER BY b LIMIT 10");
  ASSERT_NE(d, nullptr);
  EXPECT_NE(d->Where, nullptr);
  EXPECT_NE(d->Order, nullptr);
  EXPECT_NE(d->Limit, nullptr);
  EXPECT_FALSE(d->IsMultiTable);
  // FROM may be left out. This form takes WHERE and RETURNING, but the next check shows that it
  // rejects ORDER BY, which the form with FROM accepts.
  d = One<ast::DeleteStmt>("DELETE t WHERE a = 1 RETURNING a INTO x");
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(TableOf(d->TableRefs)->Name.O, "t");
  EXPECT_NE(d->Returning, nullptr);
  EXPECT_TRUE(IsPositionalError("DELETE t WHERE a = 1 ORDER BY b"));

  // Names before FROM are the tables to delete from and go into Tables; the join after FROM goes
  // into TableRefs. BeforeFrom marks this order of writing.
  d = One<ast::DeleteStmt>("DELETE t1, t2 FROM t1 JOIN t2 ON t1.a = t2.a WHERE t1.b = 1");
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(d->IsMultiTable);
  EXPECT_TRUE(d->BeforeFrom);
  ASSERT_EQ(d->Tables->Tables.size(), 2u);
  EXPECT_NE(d->TableRefs->TableRefs->On(), nullptr);

  // USING: the multi-table form that deletes from the table after FROM,
  // which must be one of the references (as MySQL requires).
  d = One<ast::DeleteStmt>("DELETE FROM t1 USING t1 JOIN t2 ON c");
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(d->IsMultiTable);
  EXPECT_FALSE(d->BeforeFrom);
  ASSERT_EQ(d->Tables->Tables.size(), 1u);
  EXPECT_EQ(d->Tables->Tables[0]->Name.O, "t1");
  EXPECT_NE(d->TableRefs->TableRefs->On(), nullptr);
  // The target is matched by alias: t1 is known as x here, so x is the valid name.
  d = One<ast::DeleteStmt>("DELETE FROM x USING t1 AS x, t2 WHERE x.a = t2.a");
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->Tables->Tables[0]->Name.O, "x");
  // Four rejected USING targets: one with a partition, one with an alias, one missing from the
  // references, and one named t1 although that table goes by the alias x. Any error message
  // passes.
  for (std::string_view sql :
       {"DELETE FROM t1 PARTITION (p) USING t1", "DELETE FROM t1 x USING t2 WHERE x.a = t2.a",
        "DELETE FROM t3 USING t1 JOIN t2 ON t1.a = t2.a", "DELETE FROM t1 USING t1 AS x"}) {
    EXPECT_NE(ErrorOf(sql), "<no error>") << sql;
  }

  // The ".*" suffix sets WithWild for that name alone, and a schema qualifier stays with its
  // table.
  d = One<ast::DeleteStmt>("DELETE t1.*, s.t2 FROM t1, s.t2");
  ASSERT_NE(d, nullptr);
  ASSERT_EQ(d->Tables->Tables.size(), 2u);
  EXPECT_TRUE(d->Tables->Tables[0]->Name.WithWild);
  EXPECT_FALSE(d->Tables->Tables[1]->Name.WithWild);
  EXPECT_EQ(d->Tables->Tables[1]->Schema().O, "s");

  EXPECT_EQ(Print(One<ast::DeleteStmt>("DELETE IGNORE FROM t")), "DELETE IGNORE FROM t");
  // IGNORE must survive next to a hint on either side of it, and in both multi-table spellings.
  for (std::string_view sql :
       {"DELETE /*+ MERGE(t) */ IGNORE FROM t", "DELETE IGNORE /*+ MERGE(t) */ t1 FROM t1, t2",
        "DELETE IGNORE FROM t1 USING t1, t2"}) {
    d = One<ast::DeleteStmt>(sql);
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->IgnoreErr) << sql;
  }
  EXPECT_EQ(One<ast::DeleteStmt>("DELETE /*+ MERGE(t) */ IGNORE FROM t")->TableHints.size(), 1u);
  // A hint on its own must not set the flag.
  EXPECT_FALSE(One<ast::DeleteStmt>("DELETE /*+ MERGE(t) */ FROM t")->IgnoreErr);

  d = One<ast::DeleteStmt>("WITH c AS (SELECT 1) DELETE FROM t");
  ASSERT_NE(d, nullptr);
  EXPECT_NE(d->With, nullptr);
}

TEST_F(DmlTest, MergeForms) {
  // One WHEN branch fills one side of MergeUpdateInsert and leaves the other null, so both
  // pointers need a check before use.
  auto* m = One<ast::MergeStmt>(
      "MERGE INTO t USING s ON (t.id = s.id) WHEN MATCHED THEN UPDATE SET t.v = s.v");
  ASSERT_NE(m, nullptr);
  EXPECT_NE(m->MergeUpdateInsert->Update, nullptr);
  EXPECT_EQ(m->MergeUpdateInsert->Insert, nullptr);
  EXPECT_NE(m->UsingSource, nullptr);
  EXPECT_NE(m->BracketsOn, nullptr);

  // VALUES () builds an InsertValues node with an empty list, not a null pointer. The target's
  // alias is found on InsertTarget.
  m = One<ast::MergeStmt>(
      "MERGE INTO t x USING s ON (x.id = s.id) WHEN NOT MATCHED THEN INSERT VALUES ()");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->InsertTarget->AsName().O, "x");
  ASSERT_NE(m->MergeUpdateInsert->Insert, nullptr);
  EXPECT_EQ(m->MergeUpdateInsert->Update, nullptr);
  EXPECT_EQ(m->MergeUpdateInsert->Insert->InsertValues->Values.size(), 0u);
  EXPECT_EQ(m->MergeUpdateInsert->Insert->InsertColumnNames.size(), 0u);

  // The pieces are joined in both orders below, so the two texts differ in nothing but which WHEN
  // branch comes first.
  constexpr std::string_view kHead = "MERGE INTO t USING s ON (t.id = s.id) ";
  constexpr std::string_view kMatched = "WHEN MATCHED THEN UPDATE SET v = s.v WHERE s.v > 0";
  constexpr std::string_view kNotMatched =
      "WHEN NOT MATCHED THEN INSERT (id, v) VALUES (s.id, s.v) WHERE s.v > 0";
  std::string both = Cat({kHead, kMatched, " ", kNotMatched});
  std::string reversed = Cat({kHead, kNotMatched, " ", kMatched});
  m = One<ast::MergeStmt>(both);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(Names(m->MergeUpdateInsert->Insert->InsertColumnNames), "id,v");
  EXPECT_NE(m->MergeUpdateInsert->Insert->Where, nullptr);
  EXPECT_NE(m->MergeUpdateInsert->Update->Where, nullptr);
  // The order of the branches is not kept: both texts print the same.
  EXPECT_EQ(Print(m), Print(One<ast::MergeStmt>(reversed)));

  // A VALUES source leaves UsingSource null. Its rows, alias and column names sit on the statement
  // itself, in UsingValuesLists, UsingAsName and Columns.
  m = One<ast::MergeStmt>(
      "MERGE INTO t USING (VALUES (1, 'a'), (2, 'b')) v (id, name) ON (t.id = v.id) "
      "WHEN MATCHED THEN UPDATE SET a = 1 DELETE WHERE b = 2");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->UsingSource, nullptr);
  EXPECT_EQ(m->UsingValuesLists.size(), 2u);
  EXPECT_EQ(m->UsingAsName.O, "v");
  EXPECT_EQ(Names(m->Columns), "id,name");
  // DELETE WHERE has its own field; the condition b = 2 must not end up as the update's Where.
  EXPECT_NE(m->MergeUpdateInsert->Update->DeleteWhere, nullptr);
  EXPECT_EQ(m->MergeUpdateInsert->Update->Where, nullptr);

  // A subquery source, unlike VALUES, does use UsingSource, and its alias d is read from there.
  m = One<ast::MergeStmt>(
      "MERGE /*+ MERGE(t) */ INTO t USING (SELECT id FROM s) d ON (t.id = d.id) "
      "WHEN MATCHED THEN UPDATE SET a = 1");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->TableHints.size(), 1u);
  EXPECT_EQ(m->UsingSource->AsName().O, "d");
}

TEST_F(DmlTest, ValuesIntoUseAndUpdateTableExpr) {
  // The space before the closing parenthesis is deliberate: the inner statement's text runs up to
  // the parenthesis and includes it.
  auto* s = One<ast::SelectStmt>("WITH u AS (UPDATE t SET a = 1 ) SELECT 1");
  ASSERT_NE(s, nullptr);
  core::Node* q = s->With()->CTEs[0]->Query->Query;
  ASSERT_NE(dyn_cast<ast::UpdateStmt>(q), nullptr);
  EXPECT_EQ(q->OriginalText(), "UPDATE t SET a = 1 ");

  // A VALUES statement is a SelectStmt marked by Kind, with its rows in Lists. It also carries a
  // single wildcard field, though the text has no field list.
  s = One<ast::SelectStmt>("VALUES ROW(1, 2), ROW(3, 4)");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->Kind, ast::SelectStmtKindValues);
  ASSERT_EQ(s->Lists().size(), 2u);
  EXPECT_EQ(s->Lists()[1]->Values.size(), 2u);
  EXPECT_EQ(Print(s->Lists()[1]->Values[0]), "3");
  ASSERT_EQ(s->Fields->Fields.size(), 1u);
  EXPECT_NE(s->Fields->Fields[0]->WildCard(), nullptr);

  // INTO targets are kept apart from the selected fields: two of each here, in separate lists.
  s = One<ast::SelectStmt>("SELECT 1, 2 INTO x, y");
  ASSERT_NE(s, nullptr);
  ASSERT_NE(s->IntoClause(), nullptr);
  EXPECT_TRUE(s->IntoClause()->IntoClauseTp);
  EXPECT_EQ(s->IntoClause()->IntoClauseFieldList->Fields.size(), 2u);
  EXPECT_EQ(s->Fields->Fields.size(), 2u);
  // INTO may also stand before FROM, and the FROM clause must still be read after it.
  s = One<ast::SelectStmt>("SELECT a INTO x FROM t WHERE b = 1");
  ASSERT_NE(s, nullptr);
  EXPECT_NE(s->IntoClause(), nullptr);
  EXPECT_NE(s->From, nullptr);

  auto* use = One<ast::UseStmt>("USE db");
  ASSERT_NE(use, nullptr);
  EXPECT_EQ(use->DBName, "db");
}

TEST_F(DmlTest, ParenthesisedDeleteOnlyInExpressionsAndFrom) {
  // The DELETE is reached through the IN expression's Sel, a SubqueryExpr whose Query is the
  // DeleteStmt. Its text leaves out the surrounding parentheses.
  auto* s = One<ast::SelectStmt>("SELECT a FROM t WHERE a IN (DELETE FROM s)");
  ASSERT_NE(s, nullptr);
  auto* in = dyn_cast<ast::PatternInExpr>(s->Where);
  ASSERT_NE(in, nullptr);
  ASSERT_NE(in->Sel, nullptr);
  auto* sub = dyn_cast<ast::SubqueryExpr>(in->Sel);
  ASSERT_NE(sub, nullptr);
  auto* d = dyn_cast<ast::DeleteStmt>(sub->Query);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->OriginalText(), "DELETE FROM s");
  s = One<ast::SelectStmt>("SELECT * FROM (DELETE FROM s RETURNING a INTO x) d");
  ASSERT_NE(s, nullptr);

  // Each of these must give exactly the plain syntax error. Doubling the parentheses is enough to
  // fail where a single pair is accepted, and a DELETE as a CTE body fails although an UPDATE
  // there is allowed.
  for (std::string_view sql : {
           "(DELETE FROM t)",
           "EXPLAIN (DELETE FROM t)",
           "SELECT 1 UNION (DELETE FROM t)",
           "(DELETE FROM t) UNION SELECT 1",
           "(DELETE FROM t) ORDER BY 1",
           "WITH c AS (SELECT 1) (DELETE FROM t)",
           "WITH c AS (DELETE FROM t) SELECT 1",
           "SELECT a FROM t WHERE a IN ((DELETE FROM s))",
           "SELECT ((DELETE FROM s))",
           "SELECT * FROM ((DELETE FROM s)) d",
           "INSERT INTO t (DELETE FROM s)",
           "INSERT INTO t (a) (DELETE FROM s)",
       }) {
    EXPECT_EQ(ErrorOf(sql), Syntax()) << sql;
  }
}

TEST_F(DmlTest, FormsWithNothingToBuildFail) {
  // These fail with the plain syntax error: a bare * in RETURNING, alone or after t.*, and a
  // parenthesised join as the MERGE source.
  for (std::string_view sql : {
           "UPDATE t SET a = 1 FROM s RETURNING *",
           "DELETE FROM t RETURNING t.*, *",
           "MERGE INTO t USING (a JOIN b ON c) ON (t.id = a.id) WHEN MATCHED THEN UPDATE SET v = 1",
       }) {
    EXPECT_EQ(ErrorOf(sql), Syntax()) << sql;
  }
  // These fail with a positional error instead: ON without parentheses, a MERGE with no WHEN
  // branch, IGNORE after REPLACE, and two empty assignment lists.
  for (std::string_view sql : {
           "MERGE INTO t USING s ON t.id = s.id WHEN MATCHED THEN UPDATE SET v = 1",
           "MERGE INTO t USING s ON (t.id = s.id)",
           "REPLACE IGNORE INTO t VALUES (1)",
           "INSERT INTO t VALUES (1) ON DUPLICATE KEY UPDATE",
           "UPDATE t SET",
       }) {
    EXPECT_TRUE(IsPositionalError(sql)) << sql << ": " << ErrorOf(sql);
  }
}

TEST_F(DmlTest, LongListsAndDeepNesting) {
  auto repeat = [](std::string_view unit, int n) {
    std::string out;
    for (int i = 0; i < n; i++) out += unit;
    return out;
  };
  // One literal row plus 9999 repeated ones make the 10000 checked below; the assignments are
  // counted the same way.
  std::string rows = Cat({"INSERT INTO t VALUES (0)", repeat(", (1)", 9999)});
  auto* ins = One<ast::InsertStmt>(rows);
  ASSERT_NE(ins, nullptr);
  EXPECT_EQ(ins->Lists.size(), 10000u);
  std::string assigns = Cat({"UPDATE t SET a = 0", repeat(", a = 1", 9999)});
  auto* u = One<ast::UpdateStmt>(assigns);
  ASSERT_NE(u, nullptr);
  EXPECT_EQ(u->List.size(), 10000u);
  // Nesting 100000 subqueries must end in an ordinary error that names the depth, not in an
  // exhausted stack.
  std::string nested =
      Cat({"UPDATE t SET a = ", repeat("(SELECT ", 100000), "1", repeat(")", 100000)});
  std::string err = ErrorOf(nested);
  EXPECT_NE(err.find("deeper than"), std::string::npos) << err;

  // A SET item is one level above its value: a value at the limit fails there.
  const int limit = common::lexer::kMaxExprDepth;
  // Builds n nested calls around 1: call(2) is "f(f(1))".
  auto call = [&](int n) { return Cat({repeat("f(", n), "1", repeat(")", n)}); };
  // Both sides of the boundary: SELECT takes the full limit, while in UPDATE the SET item uses one
  // level. If the limit were 10, SELECT could hold 10 calls and UPDATE 9, and the tenth call in
  // UPDATE would fail.
  EXPECT_NE(One<ast::SelectStmt>(Cat({"SELECT ", call(limit)})), nullptr);
  EXPECT_NE(One<ast::UpdateStmt>(Cat({"UPDATE t SET a = ", call(limit - 1)})), nullptr);
  err = ErrorOf(Cat({"UPDATE t SET a = ", call(limit)}));
  EXPECT_NE(err.find("deeper than"), std::string::npos) << err;
}

}  // namespace
}  // namespace quorin::mysql_parser::oracle_parser
