// The DML rules: INSERT, INSERT ALL, CALL, DELETE, UPDATE, ROLLBACK and
// MERGE; hint comments; the PL/SQL-side INTO, RETURNING and VALUES rows,
// PL/SQL type words and the SQL*Plus commands.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "common/ast/column.h"
#include "common/ast/table.h"
#include "common/dbbase/type.h"
#include "common/lexer/cells.h"
#include "common/types/field_type.h"
#include "oracle_parser/ast/dml_delete.h"
#include "oracle_parser/ast/dml_insert.h"
#include "oracle_parser/ast/dml_merge.h"
#include "oracle_parser/ast/dml_select.h"
#include "oracle_parser/ast/dml_tables.h"
#include "oracle_parser/ast/dml_update.h"
#include "oracle_parser/ast/expressions.h"
#include "oracle_parser/ast/functions.h"
#include "oracle_parser/ast/plsql.h"
#include "oracle_parser/ast/utility_stmts.h"
#include "oracle_parser/test_util.h"

namespace quorin::oracle_parser {
namespace {

using common::ast::dyn_cast;

class DmlTest : public testing::ParserTest {
 protected:
  // The table source of a one-table reference clause.
  static ast::TableSource* SourceOf(ast::TableRefsClause* c) {
    if (c == nullptr || c->TableRefs == nullptr || c->TableRefs->Right != nullptr) return nullptr;
    return dyn_cast<ast::TableSource>(c->TableRefs->Left);
  }
  static std::string_view TableNameOf(ast::TableSource* ts) {
    auto* t = ts ? dyn_cast<common::ast::TableName>(ts->Source) : nullptr;
    return t ? std::string_view(t->Name.O) : std::string_view("<none>");
  }
};

TEST_F(DmlTest, InsertSources) {
  struct Case {
    std::string_view sql;
    std::size_t rows;          // VALUES rows
    bool query;                // a query source
    bool inBraces;             // the query was written in parentheses
    bool columnsPresent;
    std::size_t columns;
    std::string printed;
  } cases[] = {
      {"INSERT INTO t VALUES (1, DEFAULT), ()", 2, false, false, false, 0,
       "INSERT INTO t VALUES (1,DEFAULT),()"},
      {"insert into t value (1)", 1, false, false, false, 0, "INSERT INTO t VALUES (1)"},
      {"INSERT INTO t () VALUES (1)", 1, false, false, true, 0, "INSERT INTO t () VALUES (1)"},
      {"INSERT INTO t (a, b) VALUES (1, 2), (3, 4)", 2, false, false, true, 2,
       "INSERT INTO t (a,b) VALUES (1,2),(3,4)"},
      {"INSERT INTO t (a, b) SELECT a, b FROM s", 0, true, false, true, 2,
       "INSERT INTO t (a,b) SELECT a,b FROM s"},
      {"INSERT INTO t (SELECT a FROM s)", 0, true, true, false, 0,
       "INSERT INTO t (SELECT a FROM s)"},
      {"INSERT INTO t (a) (SELECT a FROM s UNION SELECT b FROM u)", 0, true, true, true, 1,
       "INSERT INTO t (a) (SELECT a FROM s UNION SELECT b FROM u)"},
      {"INSERT INTO t SELECT a FROM s MINUS SELECT a FROM u", 0, true, false, false, 0,
       "INSERT INTO t SELECT a FROM s MINUS SELECT a FROM u"},
      {"INSERT INTO t WITH w AS (SELECT 1 a FROM dual) SELECT a FROM w", 0, true, false, false, 0,
       "INSERT INTO t WITH w AS (SELECT 1 AS a FROM dual) SELECT a FROM w"},
  };
  for (const Case& c : cases) {
    auto* n = One<ast::InsertStmt>(c.sql);
    ASSERT_NE(n, nullptr) << c.sql;
    EXPECT_EQ(n->Lists.size(), c.rows) << c.sql;
    EXPECT_EQ(n->Select != nullptr, c.query) << c.sql;
    if (auto* s = dyn_cast<ast::SelectStmt>(n->Select)) {
      EXPECT_EQ(s->IsInBraces, c.inBraces) << c.sql;
    }
    if (auto* s = dyn_cast<ast::SetOprStmt>(n->Select)) {
      EXPECT_EQ(s->IsInBraces, c.inBraces) << c.sql;
    }
    EXPECT_EQ(n->ColumnsPresent, c.columnsPresent) << c.sql;
    EXPECT_EQ(n->Columns.size(), c.columns) << c.sql;
    EXPECT_EQ(TableNameOf(SourceOf(n->Table)), "t") << c.sql;
    EXPECT_FALSE(n->IgnoreErr || n->Partition || n->Returning || !n->OnDuplicate.empty());
    EXPECT_EQ(testing::Print(n), c.printed) << c.sql;
  }
  auto* n = One<ast::InsertStmt>("INSERT INTO t VALUES (1, DEFAULT), ()");
  ASSERT_NE(n, nullptr);
  ASSERT_EQ(n->Lists[0].size(), 2u);
  EXPECT_NE(dyn_cast<ast::DefaultExpr>(n->Lists[0][1]), nullptr);
  EXPECT_TRUE(n->Lists[1].empty());
}

TEST_F(DmlTest, InsertTableAliasIsNotKept) {
  auto* aliased = One<ast::InsertStmt>("INSERT INTO t x VALUES (1)");
  auto* plain = One<ast::InsertStmt>("INSERT INTO t VALUES (1)");
  ASSERT_NE(aliased, nullptr);
  ASSERT_NE(plain, nullptr);
  ASSERT_NE(SourceOf(aliased->Table), nullptr);
  EXPECT_TRUE(SourceOf(aliased->Table)->AsName().O.empty());
  EXPECT_EQ(testing::Print(aliased), testing::Print(plain));
}

TEST_F(DmlTest, InsertOptions) {
  auto* n = One<ast::InsertStmt>("INSERT IGNORE INTO t PARTITION (p1) VALUES (1)");
  ASSERT_NE(n, nullptr);
  EXPECT_TRUE(n->IgnoreErr);
  ASSERT_NE(n->Partition, nullptr);
  EXPECT_EQ(n->Partition->PartitionName.O, "p1");
  EXPECT_EQ(testing::Print(n), "INSERT IGNORE INTO t PARTITION(p1) VALUES (1)");

  n = One<ast::InsertStmt>("INSERT INTO t VALUES (1) ON DUPLICATE KEY UPDATE a = 2, b = DEFAULT");
  ASSERT_NE(n, nullptr);
  ASSERT_EQ(n->OnDuplicate.size(), 2u);
  EXPECT_EQ(n->OnDuplicate[0]->Column->Name.O(), "a");

  n = One<ast::InsertStmt>("INSERT INTO t VALUES (1) RETURNING a, b INTO :x, :y");
  ASSERT_NE(n, nullptr);
  ASSERT_NE(n->Returning, nullptr);
  EXPECT_TRUE(n->Returning->Returning);
  EXPECT_EQ(n->Returning->ExprList.size(), 2u);
  ASSERT_NE(n->Returning->DataItemFieldList, nullptr);
  EXPECT_EQ(n->Returning->DataItemFieldList->Fields.size(), 2u);

  for (std::string_view bad : {"INSERT t VALUES (1)", "INSERT INTO t VALUES 1",
                               "INSERT INTO t VALUES (1) RETURNING a", "INSERT INTO t"}) {
    EXPECT_TRUE(IsSyntaxError(bad)) << bad;
  }
}

TEST_F(DmlTest, InsertAll) {
  auto* n = One<ast::InsertAllStmt>(
      "INSERT ALL WHEN a > 1 THEN INTO t1 VALUES (a) INTO t2 VALUES (a) "
      "ELSE INTO t3 VALUES (a) SELECT a FROM s");
  ASSERT_NE(n, nullptr);
  ASSERT_EQ(n->InsertAllWhenThenList.size(), 1u);
  EXPECT_NE(n->InsertAllWhenThenList[0]->Expr, nullptr);
  ASSERT_EQ(n->InsertAllWhenThenList[0]->InsertIntoClauseList.size(), 2u);
  EXPECT_EQ(TableNameOf(SourceOf(n->InsertAllWhenThenList[0]->InsertIntoClauseList[1]->Table)),
            "t2");
  ASSERT_NE(n->InsertAllElse, nullptr);
  ASSERT_EQ(n->InsertAllElse->InsertIntoClauseList.size(), 1u);
  EXPECT_TRUE(n->InsertIntoClauseList.empty());
  EXPECT_NE(dyn_cast<ast::SelectStmt>(n->Select), nullptr);
  EXPECT_EQ(testing::Print(n),
            "INSERT ALL WHEN a>1 THEN INTO t1 VALUES (a) INTO t2 VALUES (a) ELSE INTO t3 VALUES "
            "(a) SELECT a FROM s");

  n = One<ast::InsertAllStmt>(
      "INSERT ALL INTO t (a, b) VALUES (1, 2) INTO t () VALUES (3) INTO t VALUES (4) "
      "SELECT * FROM dual UNION SELECT * FROM dual");
  ASSERT_NE(n, nullptr);
  ASSERT_EQ(n->InsertIntoClauseList.size(), 3u);
  EXPECT_EQ(n->InsertIntoClauseList[0]->Columns.size(), 2u);
  EXPECT_EQ(n->InsertIntoClauseList[0]->Lists.size(), 2u);
  EXPECT_TRUE(n->InsertIntoClauseList[1]->ColumnsPresent);
  EXPECT_FALSE(n->InsertIntoClauseList[2]->ColumnsPresent);
  // Every clause owns its table reference, also for the same table.
  EXPECT_NE(n->InsertIntoClauseList[0]->Table, n->InsertIntoClauseList[1]->Table);
  EXPECT_NE(dyn_cast<ast::SetOprStmt>(n->Select), nullptr);
  EXPECT_TRUE(n->InsertAllWhenThenList.empty());
  EXPECT_EQ(n->InsertAllElse, nullptr);

  // Two WHEN groups without ELSE.
  n = One<ast::InsertAllStmt>(
      "INSERT ALL WHEN a = 1 THEN INTO t1 VALUES (a) WHEN a = 2 THEN INTO t2 VALUES (a) "
      "SELECT a FROM s");
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->InsertAllWhenThenList.size(), 2u);
  EXPECT_EQ(n->InsertAllElse, nullptr);

  for (std::string_view bad :
       {"INSERT ALL SELECT a FROM s", "INSERT ALL INTO t VALUES (1)",
        "INSERT ALL ELSE INTO t VALUES (1) SELECT a FROM s",
        "INSERT ALL INTO t VALUE (1) SELECT a FROM s",
        "INSERT ALL WHEN a = 1 THEN SELECT a FROM s"}) {
    EXPECT_TRUE(IsSyntaxError(bad)) << bad;
  }
  // An empty row would print as a clause without VALUES.
  for (std::string_view bad : {"INSERT ALL INTO t VALUES () SELECT a FROM s",
                               "INSERT ALL WHEN a = 1 THEN INTO t (a) VALUES () SELECT a FROM s"}) {
    EXPECT_TRUE(IsErrSyntax(bad)) << bad;
  }
}

TEST_F(DmlTest, Call) {
  struct Case {
    std::string_view sql;
    std::string_view schema;
    bool schemaQuoted;
    std::size_t args;
    std::string printed;
  } cases[] = {
      {"CALL p", "", false, 0, "CALL p()"},
      {"CALL p()", "", false, 0, "CALL p()"},
      {"CALL s.p(1, 2)", "s", false, 2, "CALL s.p(1, 2)"},
      {"CALL \"S\".p", "S", true, 0, "CALL \"S\".p()"},
  };
  for (const Case& c : cases) {
    auto* n = One<ast::CallStmt>(c.sql);
    ASSERT_NE(n, nullptr) << c.sql;
    ASSERT_NE(n->Procedure, nullptr);
    EXPECT_EQ(n->Procedure->Tp, ast::FuncCallExprTypeGeneric) << c.sql;
    EXPECT_EQ(n->Procedure->FnName.O, "p") << c.sql;
    EXPECT_EQ(n->Procedure->Schema.O, c.schema) << c.sql;
    EXPECT_EQ(n->Procedure->Schema.DoubleQuoted, c.schemaQuoted) << c.sql;
    EXPECT_EQ(n->Procedure->Args.size(), c.args) << c.sql;
    EXPECT_EQ(testing::Print(n), c.printed) << c.sql;
  }
  // An unqualified procedure name must not be a keyword.
  for (std::string_view bad : {"CALL", "CALL comment", "CALL p(1", "CALL a.b.c"}) {
    EXPECT_TRUE(IsSyntaxError(bad)) << bad;
  }
}

TEST_F(DmlTest, Delete) {
  struct Case {
    std::string_view sql;
    std::string_view alias;      // on the table source
    std::string_view partition;  // with its alias below
    std::string_view partitionAs;
    bool where, limit, returning;
    std::string printed;
  } cases[] = {
      {"DELETE FROM t", "", "", "", false, false, false, "DELETE FROM t"},
      {"DELETE t WHERE a = 1", "", "", "", true, false, false, "DELETE FROM t WHERE a=1"},
      {"DELETE FROM t x", "x", "", "", false, false, false, "DELETE FROM t AS x"},
      {"DELETE FROM t PARTITION (p1) x WHERE x.a = 1", "", "p1", "x", true, false, false,
       "DELETE FROM t PARTITION(p1) x WHERE x.a=1"},
      {"DELETE FROM t LIMIT 1", "", "", "", false, true, false,
       "DELETE FROM t FETCH NEXT 1 ROWS ONLY "},
      {"DELETE FROM t WHERE id = 1 RETURN c INTO v", "", "", "", true, false, true,
       "DELETE FROM t WHERE id=1 RETURN c INTO v"},
  };
  for (const Case& c : cases) {
    auto* n = One<ast::DeleteStmt>(c.sql);
    ASSERT_NE(n, nullptr) << c.sql;
    ast::TableSource* ts = SourceOf(n->TableRefs);
    ASSERT_NE(ts, nullptr) << c.sql;
    EXPECT_EQ(TableNameOf(ts), "t") << c.sql;
    EXPECT_EQ(ts->AsName().O, c.alias) << c.sql;
    EXPECT_EQ(n->Partition != nullptr, !c.partition.empty()) << c.sql;
    if (n->Partition != nullptr) {
      EXPECT_EQ(n->Partition->PartitionName.O, c.partition) << c.sql;
      EXPECT_EQ(n->Partition->AsName.O, c.partitionAs) << c.sql;
    }
    EXPECT_EQ(n->Where != nullptr, c.where) << c.sql;
    EXPECT_EQ(n->Limit != nullptr, c.limit) << c.sql;
    EXPECT_EQ(n->Returning != nullptr, c.returning) << c.sql;
    EXPECT_FALSE(n->IsMultiTable || n->BeforeFrom || n->Tables) << c.sql;
    EXPECT_EQ(testing::Print(n), c.printed) << c.sql;
  }
  auto* n = One<ast::DeleteStmt>("DELETE FROM t WHERE id = 1 RETURNING c INTO v");
  ASSERT_NE(n, nullptr);
  ASSERT_NE(n->Returning, nullptr);
  EXPECT_TRUE(n->Returning->Returning);

  // An empty quoted partition name still makes a partition, which takes the alias.
  n = One<ast::DeleteStmt>("DELETE FROM t PARTITION (\"\") x");
  ASSERT_NE(n, nullptr);
  ASSERT_NE(n->Partition, nullptr);
  EXPECT_EQ(n->Partition->PartitionName.O, "");
  EXPECT_EQ(n->Partition->AsName.O, "x");
  EXPECT_EQ(SourceOf(n->TableRefs)->AsName().O, "");
  EXPECT_EQ(testing::Print(n), "DELETE FROM t x");

  n = One<ast::DeleteStmt>("DELETE t1.*, s.t2 FROM t1 JOIN s.t2 ON t1.id = t2.id WHERE t1.a = 1");
  ASSERT_NE(n, nullptr);
  EXPECT_TRUE(n->IsMultiTable);
  EXPECT_TRUE(n->BeforeFrom);
  ASSERT_NE(n->Tables, nullptr);
  ASSERT_EQ(n->Tables->Tables.size(), 2u);
  EXPECT_EQ(n->Tables->Tables[0]->Name.O, "t1");
  EXPECT_EQ(n->Tables->Tables[1]->Schema().O, "s");
  ASSERT_NE(n->TableRefs->TableRefs, nullptr);
  EXPECT_EQ(n->TableRefs->TableRefs->Tp, ast::InnerJoin);
  EXPECT_NE(n->Where, nullptr);
  EXPECT_EQ(testing::Print(n),
            "DELETE t1,s.t2 FROM t1 INNER JOIN s.t2 ON t1.id=t2.id WHERE t1.a=1");

  for (std::string_view bad : {"DELETE t LIMIT 1", "DELETE t1, t2 FROM t1 RETURNING a INTO v",
                               "DELETE FROM", "DELETE t1 t2 FROM t1"}) {
    EXPECT_TRUE(IsSyntaxError(bad)) << bad;
  }
}

TEST_F(DmlTest, Update) {
  auto* n = One<ast::UpdateStmt>("UPDATE t SET a = 1");
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(TableNameOf(SourceOf(n->TableRefs)), "t");
  EXPECT_FALSE(n->Where || n->Returning || !n->TableHints.empty() || n->IgnoreErr);

  n = One<ast::UpdateStmt>("UPDATE IGNORE t1, t2 SET a = 1");
  ASSERT_NE(n, nullptr);
  EXPECT_TRUE(n->IgnoreErr);
  EXPECT_FALSE(n->MultipleTable);
  ASSERT_NE(n->TableRefs->TableRefs, nullptr);
  EXPECT_EQ(n->TableRefs->TableRefs->Tp, ast::CommaJoin);
  EXPECT_NE(n->TableRefs->TableRefs->Right, nullptr);
  EXPECT_EQ(testing::Print(n), "UPDATE IGNORE t1 , t2 SET a=1");

  n = One<ast::UpdateStmt>(
      "UPDATE t x SET (a, b) = (SELECT p, q FROM s), c = DEFAULT WHERE d = 1 RETURNING a INTO :v");
  ASSERT_NE(n, nullptr);
  ASSERT_EQ(n->List.size(), 2u);
  EXPECT_EQ(n->List[0]->Column, nullptr);
  EXPECT_EQ(n->List[0]->Columns.size(), 2u);
  EXPECT_NE(dyn_cast<ast::SubqueryExpr>(n->List[0]->Expr), nullptr);
  EXPECT_EQ(n->List[1]->Column->Name.O(), "c");
  EXPECT_NE(dyn_cast<ast::DefaultExpr>(n->List[1]->Expr), nullptr);
  EXPECT_NE(n->Where, nullptr);
  ASSERT_NE(n->Returning, nullptr);

  for (std::string_view bad : {"UPDATE t SET", "UPDATE t a = 1", "UPDATE SET a = 1",
                               "WITH c AS (SELECT 1 FROM dual) UPDATE t SET a = 1",
                               "UPDATE t SET (a, b) = (1, 2)"}) {
    EXPECT_TRUE(IsSyntaxError(bad)) << bad;
  }
}

TEST_F(DmlTest, Rollback) {
  struct Case {
    std::string_view sql;
    std::string_view name;
    bool savepoint;
    std::string printed;
  } cases[] = {
      {"ROLLBACK", "", false, "ROLLBACK"},
      {"ROLLBACK TO sp", "sp", false, "ROLLBACK TO sp"},
      {"ROLLBACK TO SAVEPOINT sp", "sp", true, "ROLLBACK TO SAVEPOINT sp"},
      {"rollback to savepoint", "savepoint", false, "ROLLBACK TO savepoint"},
  };
  for (const Case& c : cases) {
    auto* n = One<ast::RollbackStmt>(c.sql);
    ASSERT_NE(n, nullptr) << c.sql;
    EXPECT_EQ(n->SavepointName, c.name) << c.sql;
    EXPECT_EQ(n->HasSavePoint, c.savepoint) << c.sql;
    EXPECT_FALSE(n->HasWork);
    EXPECT_EQ(testing::Print(n), c.printed) << c.sql;
  }
  for (std::string_view bad : {"ROLLBACK WORK", "ROLLBACK TO", "USE db"}) {
    EXPECT_TRUE(IsSyntaxError(bad)) << bad;
  }
}

TEST_F(DmlTest, Merge) {
  auto* n = One<ast::MergeStmt>(
      "MERGE INTO t USING (VALUES (1, 2), (3, 4)) v (id, x) ON (t.id = v.id) "
      "WHEN MATCHED THEN UPDATE SET t.x = v.x");
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->UsingSource, nullptr);
  EXPECT_EQ(n->UsingValuesLists.size(), 2u);
  EXPECT_EQ(n->UsingAsName.O, "v");
  ASSERT_EQ(n->Columns.size(), 2u);
  EXPECT_EQ(n->Columns[1]->Name.O(), "x");
  EXPECT_TRUE(n->TableHints.empty());
  ASSERT_NE(n->MergeUpdateInsert, nullptr);
  EXPECT_NE(n->MergeUpdateInsert->Update, nullptr);
  EXPECT_EQ(n->MergeUpdateInsert->Insert, nullptr);

  const std::string both =
      "MERGE INTO t AS a USING s AS b ON (a.id=b.id) WHEN MATCHED THEN UPDATE SET a.v=b.v WHERE "
      "b.v>0 DELETE WHERE b.v=9 WHEN NOT MATCHED THEN INSERT (id,v) VALUES (b.id,b.v)";
  for (std::string_view sql :
       {"MERGE INTO t a USING s b ON (a.id = b.id) WHEN MATCHED THEN UPDATE SET a.v = b.v "
        "WHERE b.v > 0 DELETE WHERE b.v = 9 WHEN NOT MATCHED THEN INSERT (id, v) VALUES (b.id, "
        "b.v)",
        "MERGE INTO t a USING s b ON (a.id = b.id) WHEN NOT MATCHED THEN INSERT (id, v) VALUES "
        "(b.id, b.v) WHEN MATCHED THEN UPDATE SET a.v = b.v WHERE b.v > 0 DELETE WHERE b.v = 9"}) {
    n = One<ast::MergeStmt>(sql);
    ASSERT_NE(n, nullptr) << sql;
    EXPECT_EQ(n->InsertTarget->AsName().O, "a");
    ASSERT_NE(n->UsingSource, nullptr);
    EXPECT_EQ(n->UsingSource->AsName().O, "b");
    ASSERT_NE(n->MergeUpdateInsert->Update, nullptr);
    EXPECT_NE(n->MergeUpdateInsert->Update->Where, nullptr);
    EXPECT_NE(n->MergeUpdateInsert->Update->DeleteWhere, nullptr);
    ASSERT_NE(n->MergeUpdateInsert->Insert, nullptr);
    EXPECT_EQ(n->MergeUpdateInsert->Insert->InsertColumnNames.size(), 2u);
    EXPECT_EQ(n->MergeUpdateInsert->Insert->InsertValues->Values.size(), 2u);
    EXPECT_EQ(testing::Print(n), both) << sql;
  }

  n = One<ast::MergeStmt>(
      "MERGE INTO t USING (SELECT id FROM s) q ON (t.id = q.id) "
      "WHEN NOT MATCHED THEN INSERT VALUES (q.id) WHERE q.id > 0");
  ASSERT_NE(n, nullptr);
  ASSERT_NE(n->UsingSource, nullptr);
  EXPECT_NE(dyn_cast<ast::SelectStmt>(n->UsingSource->Source), nullptr);
  ASSERT_NE(n->MergeUpdateInsert->Insert, nullptr);
  EXPECT_TRUE(n->MergeUpdateInsert->Insert->InsertColumnNames.empty());
  EXPECT_NE(n->MergeUpdateInsert->Insert->Where, nullptr);
  EXPECT_EQ(n->MergeUpdateInsert->Update, nullptr);

  // A join list in parentheses is no table source: no MERGE without one.
  EXPECT_TRUE(
      IsErrSyntax("MERGE INTO t USING (t1 JOIN t2 ON t1.a = t2.a) ON (t.id = t1.id) "
                  "WHEN MATCHED THEN UPDATE SET t.x = 1"));

  for (std::string_view bad :
       {"MERGE INTO t USING s WHEN MATCHED THEN UPDATE SET a = 1",
        "MERGE INTO t USING s ON t.id = s.id WHEN MATCHED THEN UPDATE SET a = 1",
        "MERGE INTO t USING s ON (t.id = s.id)",
        "MERGE INTO t USING (VALUES (1)) v ON (t.id = v.id) WHEN MATCHED THEN UPDATE SET a = 1"}) {
    EXPECT_TRUE(IsSyntaxError(bad)) << bad;
  }
}

TEST_F(DmlTest, SelectIntoAndValuesRows) {
  struct Case {
    std::string_view sql;
    bool into;
    std::size_t targets;
  } cases[] = {
      {"SELECT a, b BULK COLLECT INTO x, y FROM t", false, 2},
      {"SELECT a INTO x FROM t WHERE b = 1", true, 1},
      {"SELECT COUNT(*) INTO n FROM dual", true, 1},
  };
  for (const Case& c : cases) {
    auto* s = One<ast::SelectStmt>(c.sql);
    ASSERT_NE(s, nullptr) << c.sql;
    auto* into = dyn_cast<ast::IntoClause>(s->IntoClause());
    ASSERT_NE(into, nullptr) << c.sql;
    EXPECT_EQ(into->IntoClauseTp, c.into) << c.sql;
    EXPECT_EQ(into->IntoClauseFieldList->Fields.size(), c.targets) << c.sql;
  }
  // The last select item ends before INTO.
  auto* s = One<ast::SelectStmt>("SELECT a, b + 1 INTO x, y FROM t");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->Fields->Fields[1]->Text(), "b + 1");

  s = One<ast::SelectStmt>("VALUES ROW(1, 2), ROW()");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->Kind, ast::SelectStmtKindValues);
  ASSERT_EQ(s->Lists().size(), 2u);
  EXPECT_EQ(s->Lists()[0]->Values.size(), 2u);
  EXPECT_TRUE(s->Lists()[1]->Values.empty());
  ASSERT_EQ(s->Fields->Fields.size(), 1u);
  EXPECT_NE(s->Fields->Fields[0]->WildCard(), nullptr);

  s = One<ast::SelectStmt>("VALUES ROW(2), ROW(1) ORDER BY 1 FETCH FIRST 1 ROWS ONLY");
  ASSERT_NE(s, nullptr);
  EXPECT_NE(s->OrderBy, nullptr);
  EXPECT_NE(s->Limit, nullptr);

  for (std::string_view bad : {"VALUES (1, 2)", "VALUES ROW 1", "SELECT a BULK INTO x FROM t",
                               "SELECT a INTO FROM t"}) {
    EXPECT_TRUE(IsSyntaxError(bad)) << bad;
  }
}

TEST_F(DmlTest, PlsqlTypeWords) {
  namespace db = common::dbbase;
  struct Case {
    std::string_view type;
    uint8_t tp;
    int flen;
  } cases[] = {
      {"PLS_INTEGER", db::TypePlsInteger, -1},
      {"BINARY_INTEGER", db::TypeBinaryInteger, -1},
      {"SIMPLE_INTEGER", db::TypeSimpleInteger, -1},
      {"STRING(30)", db::TypePlsqlString, 30},
      {"t.c%TYPE", db::TypeAttribute, -1},
      {"s.t.c%TYPE", db::TypeAttribute, -1},
      {"t%ROWTYPE", db::TypeRowTypeAttribute, -1},
  };
  for (const Case& c : cases) {
    std::string sql = "mode_plsql_type_name ";
    sql.append(c.type);
    auto* s = One<ast::SelectStmt>(sql);
    ASSERT_NE(s, nullptr) << sql;
    auto* cast = dyn_cast<ast::FuncCastExpr>(s->Where);
    ASSERT_NE(cast, nullptr) << sql;
    EXPECT_EQ(cast->Tp->GetType(), c.tp) << sql;
    EXPECT_EQ(cast->Tp->GetFlen(), c.flen) << sql;
    EXPECT_EQ(cast->Tp->GetDecimal(), -1) << sql;
  }
  auto* s = One<ast::SelectStmt>("mode_plsql_type_name s.t.\"Col\"%TYPE");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(testing::Print(dyn_cast<ast::FuncCastExpr>(s->Where)), "CAST(DEFAULT AS s.t.\"Col\"%TYPE)");
  for (std::string_view bad : {"mode_plsql_type_name STRING", "mode_plsql_type_name t%ROWTYPE(1)",
                               "mode_plsql_type_name a.b.c.d%TYPE"}) {
    EXPECT_TRUE(IsSyntaxError(bad)) << bad;
  }
}

TEST_F(DmlTest, SqlPlusCommands) {
  struct Case {
    std::string_view sql;
    ast::SqlPlusType type;
    bool on;
    std::string_view file, suffix;
    bool fileQuoted;
    std::string printed;
  } cases[] = {
      {"SET DEFINE OFF", ast::SqlPlusTypeDefine, false, "", "", false, "SET DEFINE OFF"},
      {"set serveroutput on", ast::SqlPlusTypeServerOutPut, true, "", "", false,
       "SET SERVEROUTPUT ON"},
      {"SPOOL off", ast::SqlPlusTypeSpool, false, "", "", false, "SPOOL OFF"},
      {"SPOOL Off", ast::SqlPlusTypeSpool, false, "", "", false, "SPOOL OFF"},
      {"SPOOL \"OFF\"", ast::SqlPlusTypeSpool, true, "OFF", "", true, "SPOOL \"OFF\""},
      {"SPOOL 'report.log'", ast::SqlPlusTypeSpool, true, "'report.log'", "", false,
       "SPOOL 'report.log'"},
      // The quote inside stays doubled, so the name reads back as written.
      {"SPOOL 'it''s.log'", ast::SqlPlusTypeSpool, true, "'it''s.log'", "", false,
       "SPOOL 'it''s.log'"},
      {"SPOOL report.'log'", ast::SqlPlusTypeSpool, true, "report", "'log'", false,
       "SPOOL report.'log'"},
      {"SPOOL report.log", ast::SqlPlusTypeSpool, true, "report", "log", false,
       "SPOOL report.log"},
      {"SPOOL \"Rep\".log", ast::SqlPlusTypeSpool, true, "Rep", "log", false, "SPOOL Rep.log"},
  };
  for (const Case& c : cases) {
    auto* n = One<ast::SqlPlusStatement>(c.sql);
    ASSERT_NE(n, nullptr) << c.sql;
    EXPECT_EQ(n->SqlPlusType, c.type) << c.sql;
    EXPECT_EQ(n->OnOff, c.on) << c.sql;
    EXPECT_EQ(n->SpoolFileName.O, c.file) << c.sql;
    EXPECT_EQ(n->SpoolFileName.DoubleQuoted, c.fileQuoted) << c.sql;
    EXPECT_EQ(n->SpoolFileSuffix.O, c.suffix) << c.sql;
    EXPECT_EQ(testing::Print(n), c.printed) << c.sql;
  }
  for (std::string_view bad : {"SPOOL a.b.c", "SPOOL", "SPOOL x APPEND", "SET DEFINE",
                               "SET ECHO OFF", "SET DEFINE 1"}) {
    EXPECT_TRUE(IsSyntaxError(bad)) << bad;
  }
  ParseResult r = parser.ParseSQL("SET DEFINE OFF;\nINSERT INTO t VALUES ('&x');");
  ASSERT_FALSE(r.err) << r.err.Text();
  ASSERT_EQ(r.stmts.size(), 2u);
  EXPECT_NE(dyn_cast<ast::SqlPlusStatement>(r.stmts[0]), nullptr);
  EXPECT_NE(dyn_cast<ast::InsertStmt>(r.stmts[1]), nullptr);
}

TEST_F(DmlTest, HintCommentsNeverFailTheStatement) {
  for (std::string_view sql : {
           "SELECT /*+ MERGE() */ /*+ QB_NAME(q) */ a FROM t",
           "SELECT DISTINCT /*+ INDEX(t i) */ a FROM t",
           "INSERT /*+ APPEND */ INTO t VALUES (1)",
           "INSERT /*+ APPEND */ ALL INTO t VALUES (1) SELECT 1 FROM dual",
           "UPDATE /*+ INDEX(t i) */ t SET a = 1",
           "DELETE /*+ FULL(t) */ FROM t",
           "DELETE /*+ x */ t WHERE a = 1",
           "DELETE /*+ x */ t1 FROM t1, t2",
           "MERGE /*+ x */ INTO t USING s ON (t.a = s.a) WHEN MATCHED THEN UPDATE SET b = 1",
           "INSERT INTO t SELECT /*+ PARALLEL(4) */ a FROM s",
       }) {
    ParseResult r = parser.ParseSQL(sql);
    ASSERT_FALSE(r.err) << sql << ": " << r.err.Text();
    ASSERT_EQ(r.stmts.size(), 1u) << sql;
  }
  // DELETE and MERGE keep the hints of their comment.
  for (std::string_view sql : {
           "DELETE /*+ MERGE() */ FROM t",
           "DELETE /*+ MERGE() */ t1 FROM t1, t2",
           "MERGE /*+ MERGE() */ INTO t USING s ON (t.a = s.a) WHEN MATCHED THEN UPDATE SET b = 1",
           "MERGE /*+ MERGE() */ INTO t USING (VALUES (1)) v (a) ON (t.a = v.a) "
           "WHEN MATCHED THEN UPDATE SET b = 1",
       }) {
    ParseResult r = parser.ParseSQL(sql);
    ASSERT_FALSE(r.err) << sql << ": " << r.err.Text();
    ASSERT_EQ(r.stmts.size(), 1u) << sql;
    auto* d = dyn_cast<ast::DeleteStmt>(r.stmts[0]);
    auto* m = dyn_cast<ast::MergeStmt>(r.stmts[0]);
    EXPECT_EQ(d ? d->TableHints.size() : m ? m->TableHints.size() : 0u, 1u) << sql;
  }
  // INDEX(t i) is no hint of the hint grammar: the statement keeps no hints.
  auto* u = One<ast::UpdateStmt>("UPDATE /*+ INDEX(t i) */ t SET a = 1");
  ASSERT_NE(u, nullptr);
  EXPECT_TRUE(u->TableHints.empty());
  EXPECT_EQ(testing::Print(u), "UPDATE t SET a=1");
}

TEST_F(DmlTest, ExplainTakesDml) {
  for (std::string_view sql : {"EXPLAIN DELETE FROM t WHERE a = 1", "EXPLAIN UPDATE t SET a = 1",
                               "DESC INSERT INTO t VALUES (1)"}) {
    auto* n = One<ast::ExplainStmt>(sql);
    ASSERT_NE(n, nullptr) << sql;
    EXPECT_NE(n->Stmt, nullptr) << sql;
  }
  EXPECT_TRUE(IsSyntaxError("EXPLAIN MERGE INTO t USING s ON (1 = 1) WHEN MATCHED THEN UPDATE "
                            "SET a = 1"));
}

// Items of the huge statements below: far past the depth limit where they
// nest; the sanitizer builds, many times slower, take a tenth.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr int kHugeItems = 10000;
#else
constexpr int kHugeItems = 100000;
#endif

TEST_F(DmlTest, DeepOrHugeStatementsAnswerWithErrors) {
  auto repeat = [](std::string_view head, std::string_view item, std::string_view sep, int n,
                   std::string_view tail) {
    std::string s(head);
    for (int i = 0; i < n; i++) {
      if (i > 0) s += sep;
      s += item;
    }
    s += tail;
    return s;
  };
  for (const std::string& sql : {
           repeat("INSERT INTO t ", "(", "", kHugeItems, "SELECT 1 FROM dual"),
           repeat("SELECT 1 FROM dual WHERE a IN ", "(VALUES ROW(", "", kHugeItems, "1"),
       }) {
    ParseResult r = parser.ParseSQL(sql);
    EXPECT_TRUE(r.stmts.empty()) << sql.substr(0, 60);
    EXPECT_TRUE(r.err) << sql.substr(0, 60);
  }
  // Long lists and flat chains are no nesting: FROM lists and runs of joins
  // too.
  for (const std::string& sql : {
           repeat("UPDATE ", "t", ", ", kHugeItems, " SET a = 1"),
           repeat("SELECT * FROM ", "t", ", ", kHugeItems, ""),
           repeat("DELETE t FROM t", " JOIN u ON a = b", "", kHugeItems, ""),
       }) {
    ParseResult r = parser.ParseSQL(sql);
    ASSERT_FALSE(r.err) << sql.substr(0, 60) << ": " << r.err.Text();
    EXPECT_EQ(r.stmts.size(), 1u) << sql.substr(0, 60);
  }
  // Joins nested on their right side past the limit still fail.
  std::string nested = "t";
  for (int i = 0; i <= common::lexer::kMaxExprDepth; i++) {
    nested = "t JOIN (" + nested + ") ON a = b";
  }
  ParseResult r = parser.ParseSQL("SELECT * FROM " + nested);
  EXPECT_TRUE(r.err);
  EXPECT_TRUE(r.stmts.empty());
  r = parser.ParseSQL(repeat("INSERT INTO t VALUES ", "(1, 2)", ",", kHugeItems, ""));
  ASSERT_FALSE(r.err) << r.err.Text();
  EXPECT_EQ(dyn_cast<ast::InsertStmt>(r.stmts[0])->Lists.size(), size_t{kHugeItems});
  r = parser.ParseSQL(repeat("UPDATE t SET a = 1 WHERE ", "a = 1", " AND ", kHugeItems, ""));
  ASSERT_FALSE(r.err) << r.err.Text();
  ASSERT_EQ(r.stmts.size(), 1u);
  r = parser.ParseSQL(
      repeat("INSERT ALL", " INTO t VALUES (1)", "", kHugeItems / 2, " SELECT 1 FROM dual"));
  ASSERT_FALSE(r.err) << r.err.Text();
  EXPECT_EQ(dyn_cast<ast::InsertAllStmt>(r.stmts[0])->InsertIntoClauseList.size(),
            size_t{kHugeItems / 2});
  r = parser.ParseSQL(repeat("UPDATE ", "t", ", ", 500, " SET a = 1"));
  ASSERT_FALSE(r.err) << r.err.Text();

  // A SET item adds no level: its value may reach the depth limit.
  const int limit = common::lexer::kMaxExprDepth;
  const std::string atLimit = repeat("", "f(", "", limit, "1") + std::string(limit, ')');
  for (const std::string& sql : {
           "UPDATE t SET a = " + atLimit,
           "MERGE INTO t USING s ON (t.a = s.a) WHEN MATCHED THEN UPDATE SET a = " + atLimit,
       }) {
    r = parser.ParseSQL(sql);
    EXPECT_FALSE(r.err) << sql.substr(0, 60) << ": " << r.err.Text();
  }
  r = parser.ParseSQL("UPDATE t SET a = f(" + atLimit + ")");
  EXPECT_TRUE(r.err);
}

}  // namespace
}  // namespace quorin::oracle_parser
