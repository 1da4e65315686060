#include <gtest/gtest.h>

#include <string>

#include "common/ast/table.h"
#include "mysql_parser/mysql_parser_todo_del/ast/dml.h"
#include "mysql_parser/mysql_parser_todo_del/ast/dml_select.h"
#include "mysql_parser/mysql_parser_todo_del/ast/load_data.h"
#include "mysql_parser/mysql_parser_todo_del/ast/merge.h"
#include "mysql_parser/mysql_parser_todo_del/ast/utility.h"
#include "mysql_parser/mysql_parser_todo_del/ast/utility_stmts.h"
#include "mysql_parser/mysql_parser_todo_del/test_util.h"
#include "mysql_parser/mysql_parser_todo_del/yy_parser.h"

namespace quorin::mysql_parser::mysql_parser_todo_del {
namespace {

using common::ast::dyn_cast;
using testing::Printed;

class LegacyDmlTest : public testing::ParserTest {};

// Each text parses, prints as given with the legacy route's flags, and the
// printed text parses and prints the same again.
TEST_F(LegacyDmlTest, PrintFixedPoint) {
  struct Case {
    std::string_view sql;
    std::string printed;
  } cases[] = {
      {"INSERT INTO t () VALUES (1)", "INSERT INTO `t` () VALUES (1)"},
      {"INSERT INTO t (a) (SELECT 1)", "INSERT INTO `t` (`a`) (SELECT 1)"},
      {"INSERT t VALUE (1, DEFAULT), ()", "INSERT INTO `t` VALUES (1,DEFAULT),()"},
      {"INSERT LOW_PRIORITY IGNORE INTO t PARTITION (p1) VALUES (1) ON DUPLICATE KEY UPDATE a = 1",
       "INSERT LOW_PRIORITY IGNORE INTO `t` PARTITION(`p1`) VALUES (1) ON DUPLICATE KEY UPDATE "
       "`a`=1"},
      {"INSERT INTO t VALUES (1) ON CONFLICT (a) DO UPDATE SET b = 1",
       "INSERT INTO `t` VALUES (1) ON CONFLICT (`a`) DO UPDATE SET `b`=1"},
      {"INSERT INTO t SET a = 1, b = DEFAULT", "INSERT INTO `t` SET `a`=1,`b`=DEFAULT"},
      {"INSERT INTO t SELECT 1 UNION SELECT 2", "INSERT INTO `t` SELECT 1 UNION SELECT 2"},
      {"REPLACE HIGH_PRIORITY INTO t VALUES (1)", "REPLACE HIGH_PRIORITY INTO `t` VALUES (1)"},
      {"UPDATE t1, t2 SET t1.a = t2.a", "UPDATE `t1`, `t2` SET `t1`.`a`=`t2`.`a`"},
      {"UPDATE LOW_PRIORITY IGNORE t SET a = 1 ORDER BY a LIMIT 3",
       "UPDATE LOW_PRIORITY IGNORE `t` SET `a`=1 ORDER BY `a` LIMIT 3"},
      {"UPDATE t1 JOIN t2 ON t1.a = t2.a SET t1.b = 1 ORDER BY t1.a LIMIT 1",
       "UPDATE `t1` CROSS JOIN `t2` ON `t1`.`a`=`t2`.`a` SET `t1`.`b`=1 ORDER BY `t1`.`a` LIMIT 1"},
      {"UPDATE t SET a = u.a FROM u WHERE t.id = u.id RETURNING a",
       "UPDATE `t` SET `a`=`u`.`a` FROM `u` WHERE `t`.`id`=`u`.`id` RETURNING `a`"},
      {"WITH c AS (SELECT 1) UPDATE t SET a = 1", "WITH `c` AS (SELECT 1) UPDATE `t` SET `a`=1"},
      {"WITH u AS (UPDATE t SET a = 1 FROM x WHERE b = 2 RETURNING t.*) UPDATE s SET c = 3 FROM u "
       "WHERE s.id = u.id",
       "WITH `u` AS (UPDATE `t` SET `a`=1 FROM `x` WHERE `b`=2 RETURNING `t`.*) UPDATE `s` SET "
       "`c`=3 FROM `u` WHERE `s`.`id`=`u`.`id`"},
      {"WITH d AS (DELETE FROM t2 WHERE id = 1 RETURNING *) DELETE FROM t WHERE a = 1",
       "WITH `d` AS (DELETE FROM `t2` WHERE `id`=1 RETURNING *) DELETE FROM `t` WHERE `a`=1"},
      {"INSERT INTO t VALUES (NEXTVAL(s1), LASTVAL(db.s1), NEXT VALUE FOR s1)",
       "INSERT INTO `t` VALUES (nextval(`s1`),lastval(`db`.`s1`),nextval(`s1`))"},
      {"DELETE t FROM t WHERE a = 1", "DELETE `t` FROM `t` WHERE `a`=1"},
      {"DELETE FROM t WHERE a = 1 ORDER BY a LIMIT 1 RETURNING a",
       "DELETE FROM `t` WHERE `a`=1 ORDER BY `a` LIMIT 1 RETURNING `a`"},
      {"DELETE FROM t AS x USE INDEX (i) WHERE a = 1",
       "DELETE FROM `t` AS `x` USE INDEX (`i`) WHERE `a`=1"},
      {"DELETE FROM t1.*, t2 USING t1 JOIN t2 ON t1.a = t2.a",
       "DELETE FROM `t1`,`t2` USING `t1` CROSS JOIN `t2` ON `t1`.`a`=`t2`.`a`"},
      {"SELECT a FROM t FOR UPDATE OF t1, t2 WAIT 5",
       "SELECT `a` FROM `t` for update OF `t1`, `t2` wait 5"},
  };
  for (const Case& c : cases) {
    ParseResult r = parser.ParseSQL(c.sql);
    ASSERT_FALSE(r.err) << c.sql << ": " << r.err.Text();
    ASSERT_EQ(r.stmts.size(), 1u) << c.sql;
    std::string printed = Printed(r.stmts[0]);
    EXPECT_EQ(printed, c.printed) << c.sql;
    ParseResult again = parser.ParseSQL(printed);
    ASSERT_FALSE(again.err) << printed << ": " << again.err.Text();
    ASSERT_EQ(again.stmts.size(), 1u) << printed;
    EXPECT_EQ(Printed(again.stmts[0]), printed) << c.sql;
  }
}

TEST_F(LegacyDmlTest, Insert) {
  auto* ins = One<ast::InsertStmt>("INSERT INTO t () VALUES (1)");
  ASSERT_NE(ins, nullptr);
  EXPECT_TRUE(ins->ColumnsPresent);
  EXPECT_TRUE(ins->Columns.empty());

  ins = One<ast::InsertStmt>("INSERT INTO t VALUES (1, DEFAULT), ()");
  ASSERT_NE(ins, nullptr);
  EXPECT_FALSE(ins->ColumnsPresent);
  ASSERT_EQ(ins->Lists.size(), 2u);
  ASSERT_EQ(ins->Lists[0].size(), 2u);
  auto* def = dyn_cast<ast::DefaultExpr>(ins->Lists[0][1]);
  ASSERT_NE(def, nullptr);
  EXPECT_EQ(def->Name, nullptr);
  EXPECT_TRUE(ins->Lists[1].empty());

  ins = One<ast::InsertStmt>("INSERT INTO t (a) (SELECT 1)");
  ASSERT_NE(ins, nullptr);
  auto* sel = dyn_cast<ast::SelectStmt>(ins->Select);
  ASSERT_NE(sel, nullptr);
  EXPECT_TRUE(sel->IsInBraces);
  ins = One<ast::InsertStmt>("INSERT INTO t SELECT 1");
  ASSERT_NE(ins, nullptr);
  EXPECT_FALSE(dyn_cast<ast::SelectStmt>(ins->Select)->IsInBraces);

  ins = One<ast::InsertStmt>("INSERT DELAYED IGNORE INTO t PARTITION (p1) SET");
  ASSERT_NE(ins, nullptr);
  EXPECT_EQ(ins->Priority, common::dbbase::DelayedPriority);
  EXPECT_TRUE(ins->IgnoreErr);
  EXPECT_TRUE(ins->SetlistPresent);
  EXPECT_TRUE(ins->Setlist.empty());
  ASSERT_EQ(ins->PartitionNames.size(), 1u);

  ins = One<ast::InsertStmt>("INSERT INTO t VALUES (1) ON CONFLICT () DO NOTHING");
  ASSERT_NE(ins, nullptr);
  ASSERT_NE(ins->OnConflictClause, nullptr);
  EXPECT_EQ(ins->OnConflictClause->Action, ast::OnConflictDoNothing);
  EXPECT_TRUE(ins->OnConflictClause->ColumnsPresent);
  ins = One<ast::InsertStmt>("INSERT INTO t VALUES (1) ON CONFLICT DO NOTHING");
  ASSERT_NE(ins, nullptr);
  EXPECT_FALSE(ins->OnConflictClause->ColumnsPresent);

  ins = One<ast::InsertStmt>("INSERT /*+ SET_VAR(a=1) */ INTO t VALUES (1)");
  ASSERT_NE(ins, nullptr);
  EXPECT_EQ(ins->TableHints.size(), 1u);

  // ROW rows make a VALUES query; the statement's own rows stay absent.
  ins = One<ast::InsertStmt>("INSERT INTO t VALUES ROW(1), ROW(2)");
  ASSERT_NE(ins, nullptr);
  EXPECT_FALSE(ins->ListsPresent);
  sel = dyn_cast<ast::SelectStmt>(ins->Select);
  ASSERT_NE(sel, nullptr);
  EXPECT_EQ(sel->Kind, ast::SelectStmtKindValues);
  EXPECT_EQ(sel->Lists().size(), 2u);

  ins = One<ast::InsertStmt>("REPLACE INTO t VALUES (1)");
  ASSERT_NE(ins, nullptr);
  EXPECT_TRUE(ins->IsReplace);
  EXPECT_FALSE(ins->IgnoreErr);
}

TEST_F(LegacyDmlTest, UpdateAndDelete) {
  auto* u = One<ast::UpdateStmt>("UPDATE t SET a = u.a FROM u WHERE t.id = u.id RETURNING a");
  ASSERT_NE(u, nullptr);
  EXPECT_NE(u->From, nullptr);
  ASSERT_NE(u->Returning, nullptr);
  EXPECT_EQ(u->Returning->Fields.size(), 1u);
  EXPECT_FALSE(u->MultipleTable);

  auto* d = One<ast::DeleteStmt>("DELETE t FROM t WHERE a = 1");
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(d->IsMultiTable);
  EXPECT_TRUE(d->BeforeFrom);
  ASSERT_NE(d->Tables, nullptr);
  EXPECT_EQ(d->Tables->Tables.size(), 1u);

  d = One<ast::DeleteStmt>("DELETE FROM t USING t WHERE a = 1");
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(d->IsMultiTable);
  EXPECT_FALSE(d->BeforeFrom);

  // A parenthesised UPDATE names a CTE whose name keeps its double-quoted
  // mark; its text runs up to the ")", blanks kept. A parenthesised DELETE
  // is a CTE's query too; a query's CTE name drops the mark.
  auto* sel = One<ast::SelectStmt>(
      "WITH \"U\" AS (UPDATE t SET a = 1 FROM x RETURNING t.* ), \"D\" AS (DELETE FROM t2) "
      "SELECT 1");
  ASSERT_NE(sel, nullptr);
  ASSERT_EQ(sel->With()->CTEs.size(), 2u);
  ast::CommonTableExpression* cte = sel->With()->CTEs[0];
  EXPECT_EQ(cte->Name.O, "U");
  EXPECT_TRUE(cte->Name.DoubleQuoted);
  auto* inner = dyn_cast<ast::UpdateStmt>(cte->Query->Query);
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(inner->Text(), "UPDATE t SET a = 1 FROM x RETURNING t.* ");
  cte = sel->With()->CTEs[1];
  EXPECT_FALSE(cte->Name.DoubleQuoted);
  auto* gone = dyn_cast<ast::DeleteStmt>(cte->Query->Query);
  ASSERT_NE(gone, nullptr);
  EXPECT_EQ(gone->Text(), "DELETE FROM t2");

  d = One<ast::DeleteStmt>("DELETE FROM t AS x USE INDEX (i) WHERE a = 1 ORDER BY a LIMIT 1");
  ASSERT_NE(d, nullptr);
  EXPECT_FALSE(d->IsMultiTable);
  EXPECT_NE(d->Order, nullptr);
  EXPECT_NE(d->Limit, nullptr);
  auto* ts = dyn_cast<ast::TableSource>(d->TableRefs->TableRefs->Left);
  ASSERT_NE(ts, nullptr);
  EXPECT_EQ(ts->AsName().O, "x");
  EXPECT_EQ(dyn_cast<common::ast::TableName>(ts->Source)->IndexHints().size(), 1u);
}

TEST_F(LegacyDmlTest, Errors) {
  const std::string syntax = ErrSyntax.GenWithStackByArgs().Text();
  struct Case {
    std::string_view sql;
    std::string error;  // empty: any error
  } cases[] = {
      // A parenthesised DELETE with no place.
      {"INSERT INTO t (DELETE FROM u RETURNING a)", syntax},
      {"SELECT 1 UNION (DELETE FROM t)", syntax},
      {"(DELETE FROM t) UNION SELECT 1", syntax},
      {"SELECT 1 UNION (DELETE FROM t) UNION SELECT 2", syntax},
      {"WITH c AS (SELECT 1) (DELETE FROM t)", syntax},
      {"SELECT * FROM t WHERE a IN ((DELETE FROM t))", syntax},
      // A limit beyond 64 bits is no limit.
      {"SELECT a FROM t LIMIT 18446744073709551616", syntax},
      {"INSERT INTO t VALUES (1) ON CONFLICT DO UPDATE SET b = 1", ""},
      {"INSERT INTO t VALUES (1) RETURNING a", ""},
      {"REPLACE IGNORE INTO t VALUES (1)", ""},
      {"REPLACE /*+ x */ INTO t VALUES (1)", ""},
      {"REPLACE INTO t VALUES (1) ON DUPLICATE KEY UPDATE a = 1", ""},
      {"UPDATE t1, t2 SET t1.a = t2.a ORDER BY a", ""},
      {"UPDATE t SET a = 1 WHERE b = 2 RETURNING a", ""},
      {"DELETE t FROM t WHERE a = 1 ORDER BY a", ""},
      {"DELETE QUICK FROM t", ""},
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

TEST_F(LegacyDmlTest, LockingHintWarns) {
  ParseResult r = parser.ParseSQL("SELECT a FROM t FOR UPDATE /*+ x */");
  ASSERT_FALSE(r.err) << r.err.Text();
  ASSERT_EQ(r.warns.size(), 1u);
  EXPECT_EQ(r.warns[0].Text(), "在第 1 行附近 '/*+'");
}

TEST_F(LegacyDmlTest, SmallStatements) {
  auto* c = One<ast::CallStmt>("CALL p");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->Procedure->FnName.O, "p");
  EXPECT_TRUE(c->Procedure->Schema.O.empty());
  EXPECT_TRUE(c->Procedure->Args.empty());
  EXPECT_EQ(c->Procedure->Tp, ast::FuncCallExprTypeGeneric);
  c = One<ast::CallStmt>("CALL p()");
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(c->Procedure->Args.empty());
  c = One<ast::CallStmt>("CALL db.p(1, 2)");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->Procedure->Schema.O, "db");
  EXPECT_EQ(c->Procedure->Args.size(), 2u);
  ASSERT_NE(One<ast::CallStmt>("CALL db.status()"), nullptr);
  for (std::string_view bad :
       {"CALL status()", "CALL status", "VALUES (1)", "LOCK TABLES t AS x READ", "LOCK TABLES t"}) {
    EXPECT_EQ(ErrorOf(bad).rfind("在第 1 行", 0), 0u) << bad;
  }
  auto* d = One<ast::DoStmt>("DO 1, 2");
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->Exprs.size(), 2u);
  auto* u = One<ast::UseStmt>("USE Db1");
  ASSERT_NE(u, nullptr);
  EXPECT_EQ(u->DBName, "Db1");
  auto* l = One<ast::LockTablesStmt>("LOCK TABLES t1 READ, t2 WRITE LOCAL");
  ASSERT_NE(l, nullptr);
  ASSERT_EQ(l->TableLocks.size(), 2u);
  EXPECT_EQ(l->TableLocks[0]->Type, common::model::TableLockRead);
  EXPECT_EQ(l->TableLocks[1]->Type, common::model::TableLockWriteLocal);
  l = One<ast::LockTablesStmt>("LOCK TABLE t READ LOCAL");
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->TableLocks[0]->Type, common::model::TableLockReadLocal);
  EXPECT_NE(One<ast::UnlockTablesStmt>("UNLOCK TABLE"), nullptr);
  EXPECT_NE(One<ast::UnlockTablesStmt>("UNLOCK TABLES"), nullptr);
  auto* v = One<ast::SelectStmt>("VALUES ROW(1, 2), ROW()");
  ASSERT_NE(v, nullptr);
  ASSERT_EQ(v->Lists().size(), 2u);
  EXPECT_TRUE(v->Lists()[1]->Values.empty());
  // Print, parse again: the same text.
  for (std::string_view sql : {"CALL db.p(1, 2)", "CALL p", "DO 1, 2", "USE db1",
                               "LOCK TABLES t1 READ, t2 WRITE LOCAL", "UNLOCK TABLES"}) {
    auto* n = One<common::ast::StmtNode>(sql);
    ASSERT_NE(n, nullptr) << sql;
    std::string printed = Printed(n);
    auto* again = One<common::ast::StmtNode>(printed);
    ASSERT_NE(again, nullptr) << printed;
    EXPECT_EQ(Printed(again), printed) << sql;
  }
}

TEST_F(LegacyDmlTest, LoadDataAndOutfile) {
  auto* l = One<ast::LoadDataStmt>("LOAD DATA INFILE 'f' INTO TABLE t");
  ASSERT_NE(l, nullptr);
  EXPECT_FALSE(l->IsLocal);
  EXPECT_EQ(l->OnDuplicate, ast::OnDuplicateKeyHandlingError);
  EXPECT_EQ(l->FieldsInfo->Terminated, "\t");
  EXPECT_EQ(l->FieldsInfo->Enclosed, 0);
  EXPECT_EQ(l->FieldsInfo->Escaped, '\\');
  EXPECT_EQ(l->LinesInfo->Starting, "");
  EXPECT_EQ(l->LinesInfo->Terminated, "\n");
  EXPECT_EQ(l->IgnoreLines, 0u);
  EXPECT_TRUE(l->ColumnsAndUserVars.empty());
  EXPECT_FALSE(l->ColumnAssignmentsPresent);
  l = One<ast::LoadDataStmt>("LOAD DATA LOCAL INFILE 'f' INTO TABLE t");
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->OnDuplicate, ast::OnDuplicateKeyHandlingIgnore);
  l = One<ast::LoadDataStmt>("LOAD DATA LOCAL INFILE 'f' REPLACE INTO TABLE t");
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->OnDuplicate, ast::OnDuplicateKeyHandlingReplace);
  l = One<ast::LoadDataStmt>(
      "LOAD DATA INFILE 'f' INTO TABLE t CHARACTER SET utf8mb4 FIELDS TERMINATED BY ',' "
      "ENCLOSED BY '' ESCAPED BY '' LINES STARTING BY 'x' IGNORE 2 LINES (a, @v, b) "
      "SET c = DEFAULT");
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->FieldsInfo->Terminated, ",");
  EXPECT_EQ(l->FieldsInfo->Enclosed, 0);
  EXPECT_EQ(l->FieldsInfo->Escaped, 0);
  EXPECT_EQ(l->LinesInfo->Starting, "x");
  EXPECT_EQ(l->LinesInfo->Terminated, "\n");
  EXPECT_EQ(l->IgnoreLines, 2u);
  ASSERT_EQ(l->ColumnsAndUserVars.size(), 3u);
  EXPECT_NE(l->ColumnsAndUserVars[1]->UserVar, nullptr);
  ASSERT_EQ(l->Columns.size(), 2u);
  ASSERT_EQ(l->ColumnAssignments.size(), 1u);
  EXPECT_NE(dyn_cast<ast::DefaultExpr>(l->ColumnAssignments[0]->Expr), nullptr);
  l = One<ast::LoadDataStmt>(
      "LOAD DATA INFILE 'f' INTO TABLE t COLUMNS OPTIONALLY ENCLOSED BY '\"' TERMINATED BY x'2C'");
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->FieldsInfo->Enclosed, '"');
  EXPECT_TRUE(l->FieldsInfo->OptEnclosed);
  EXPECT_EQ(l->FieldsInfo->Terminated, ",");
  EXPECT_EQ(ErrorOf("LOAD DATA INFILE 'f' INTO TABLE t FIELDS ENCLOSED BY 'ab'"),
            "[parser:1083]Field separator argument is not what is expected; check the manual");
  EXPECT_EQ(ErrorOf("LOAD DATA INFILE 'f' INTO TABLE t CHARACTER SET nosuch"),
            "[parser:1115]Unknown character set: 'nosuch'");

  auto* s = One<ast::SelectStmt>(
      "SELECT a FROM t FOR UPDATE INTO OUTFILE '/tmp/x' FIELDS TERMINATED BY ';' LINES "
      "TERMINATED BY '|'");
  ASSERT_NE(s, nullptr);
  ASSERT_NE(s->SelectIntoOpt(), nullptr);
  EXPECT_EQ(s->SelectIntoOpt()->FileName, "/tmp/x");
  EXPECT_EQ(s->SelectIntoOpt()->FieldsInfo->Terminated, ";");
  EXPECT_EQ(s->SelectIntoOpt()->LinesInfo->Terminated, "|");
  EXPECT_NE(ErrorOf("SELECT a INTO OUTFILE 'x' FROM t"), "<no error>");
  for (std::string_view sql :
       {"SELECT a FROM t INTO OUTFILE '/tmp/x' FIELDS TERMINATED BY ';'",
        "LOAD DATA LOCAL INFILE 'f' INTO TABLE t FIELDS TERMINATED BY ',' IGNORE 1 LINES (a, b)"}) {
    auto* n = One<common::ast::StmtNode>(sql);
    ASSERT_NE(n, nullptr) << sql;
    std::string printed = Printed(n);
    auto* again = One<common::ast::StmtNode>(printed);
    ASSERT_NE(again, nullptr) << printed;
    EXPECT_EQ(Printed(again), printed) << sql;
  }
}

}  // namespace
}  // namespace quorin::mysql_parser::mysql_parser_todo_del
