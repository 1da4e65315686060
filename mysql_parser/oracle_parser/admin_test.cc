// The administrative grammar: SHOW TABLES, FLUSH PRIVILEGES, CALL, ALTER
// INDEX, LOCK TABLES, LOCK TABLE, UNLOCK TABLES, and the FIELDS and LINES
// options of INTO OUTFILE.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "common/ast/table.h"
#include "common/ast/trees.h"
#include "mysql_parser/oracle_parser/ast/ddl_misc.h"
#include "mysql_parser/oracle_parser/ast/dml_select.h"
#include "mysql_parser/oracle_parser/ast/dml_show.h"
#include "mysql_parser/oracle_parser/ast/expressions.h"
#include "mysql_parser/oracle_parser/ast/functions.h"
#include "mysql_parser/oracle_parser/ast/plsql.h"
#include "mysql_parser/oracle_parser/ast/query_clauses.h"
#include "mysql_parser/oracle_parser/ast/utility_stmts.h"
#include "mysql_parser/oracle_parser/test_util.h"

namespace quorin::mysql_parser::oracle_parser {
namespace {

using core::dyn_cast;
using testing::ParserTest;
using testing::Print;

class AdminTest : public ParserTest {};

TEST_F(AdminTest, ShowTables) {
  struct Case {
    std::string_view sql;
    bool full;
    std::string_view db;
    bool where;
  } cases[] = {
      {"SHOW TABLES", false, "", false},
      {"SHOW FULL TABLES", true, "", false},
      {"SHOW TABLES FROM db1", false, "db1", false},
      {"SHOW FULL TABLES FROM db1 WHERE table_type = 'VIEW'", true, "db1", true},
      {"show tables where a > 1", false, "", true},
  };
  for (const Case& c : cases) {
    auto* s = One<ast::ShowStmt>(c.sql);
    ASSERT_NE(s, nullptr) << c.sql;
    EXPECT_EQ(s->Tp, ast::ShowTables) << c.sql;
    EXPECT_EQ(s->Full, c.full) << c.sql;
    EXPECT_EQ(s->DBName, c.db) << c.sql;
    EXPECT_EQ(s->Where != nullptr, c.where) << c.sql;
    EXPECT_EQ(s->Table, nullptr) << c.sql;
    EXPECT_EQ(s->Pattern, nullptr) << c.sql;
  }
  auto* s = One<ast::ShowStmt>("SHOW FULL TABLES FROM db1 WHERE table_type = 'VIEW'");
  ASSERT_NE(s, nullptr);
  auto* where = dyn_cast<ast::BinaryOperationExpr>(s->Where);
  ASSERT_NE(where, nullptr);
  EXPECT_EQ(where->Op, opcode::EQ);
  for (std::string_view bad :
       {"SHOW TABLES IN db1", "SHOW TABLES LIKE 'a%'", "SHOW DATABASES", "SHOW FULL"}) {
    EXPECT_TRUE(IsPositionalError(bad)) << bad;
  }
}

TEST_F(AdminTest, FlushPrivilegesOnly) {
  auto* f = One<ast::FlushStmt>("FLUSH PRIVILEGES");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->Tp, ast::FlushPrivileges);
  EXPECT_TRUE(f->Tables.empty());
  EXPECT_FALSE(f->ReadLock);
  EXPECT_EQ(Print(f), "FLUSH PRIVILEGES");
  for (std::string_view bad : {"FLUSH TABLES", "FLUSH", "FLUSH PRIVILEGES t"}) {
    EXPECT_TRUE(IsPositionalError(bad)) << bad;
  }
}

TEST_F(AdminTest, CallBuildsAGenericCall) {
  struct Case {
    std::string_view sql;
    std::string_view schema;
    bool schemaQuoted;
    std::string_view name;
    std::size_t args;
  } cases[] = {
      {"CALL p", "", false, "p", 0},         {"CALL p()", "", false, "p", 0},
      {"CALL p(1, 'a')", "", false, "p", 2}, {"CALL s.p(1)", "s", false, "p", 1},
      {"CALL s.P", "s", false, "P", 0},      {"CALL s.status", "s", false, "status", 0},
      {"CALL \"S\".p()", "S", true, "p", 0},
  };
  for (const Case& c : cases) {
    auto* s = One<ast::CallStmt>(c.sql);
    ASSERT_NE(s, nullptr) << c.sql;
    ast::FuncCallExpr* f = s->Procedure;
    ASSERT_NE(f, nullptr) << c.sql;
    EXPECT_EQ(f->Tp, ast::FuncCallExprTypeGeneric) << c.sql;
    EXPECT_EQ(f->Schema.O, c.schema) << c.sql;
    EXPECT_EQ(f->Schema.DoubleQuoted, c.schemaQuoted) << c.sql;
    EXPECT_EQ(f->FnName.O, c.name) << c.sql;
    EXPECT_EQ(f->Args.size(), c.args) << c.sql;
  }
  auto* s = One<ast::CallStmt>("CALL s.Proc(1)");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->Procedure->FnName.L, "proc");
  // A keyword names a procedure only after a schema.
  EXPECT_TRUE(IsPositionalError("CALL status"));
  EXPECT_TRUE(IsPositionalError("CALL"));
  EXPECT_TRUE(IsPositionalError("CALL p(1"));
}

TEST_F(AdminTest, AlterIndex) {
  struct Case {
    std::string_view sql;
    std::string_view schema, oldName, newName;
    ast::AlterIndexOptionType option;
  } cases[] = {
      {"ALTER INDEX i RENAME TO j", "", "i", "j", ast::AlterOptionTypeDefault},
      {"ALTER INDEX s.i1 RENAME TO i2", "s", "i1", "i2", ast::AlterOptionTypeDefault},
      {"ALTER INDEX s.i INVISIBLE", "s", "i", "", ast::AlterOptionTypeInvisible},
      {"ALTER INDEX i VISIBLE", "", "i", "", ast::AlterOptionTypeVisible},
      {"ALTER INDEX i COMPILE", "", "i", "", ast::AlterOptionTypeCompile},
      {"ALTER INDEX i ENABLE", "", "i", "", ast::AlterOptionTypeEnable},
      {"ALTER INDEX i DISABLE", "", "i", "", ast::AlterOptionTypeDisable},
      {"ALTER INDEX visible visible", "", "visible", "", ast::AlterOptionTypeVisible},
  };
  for (const Case& c : cases) {
    auto* s = One<ast::AlterIndexStmt>(c.sql);
    ASSERT_NE(s, nullptr) << c.sql;
    EXPECT_EQ(s->Schema.O, c.schema) << c.sql;
    EXPECT_EQ(s->OldIndexName.O, c.oldName) << c.sql;
    EXPECT_EQ(s->NewIndexName.O, c.newName) << c.sql;
    EXPECT_EQ(s->AlterIndexOption, c.option) << c.sql;
    EXPECT_TRUE(s->TableHints.empty()) << c.sql;
    EXPECT_FALSE(s->IfExists) << c.sql;
  }
  auto* s = One<ast::AlterIndexStmt>("ALTER INDEX \"S\".i1 RENAME TO \"I2\"");
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->Schema.DoubleQuoted);
  EXPECT_FALSE(s->OldIndexName.DoubleQuoted);
  EXPECT_TRUE(s->NewIndexName.DoubleQuoted);
  s = One<ast::AlterIndexStmt>("ALTER /*+ MERGE(t) */ INDEX i INVISIBLE");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->TableHints.size(), 1u);
  for (std::string_view bad : {"ALTER INDEX i REBUILD", "ALTER INDEX i UNUSABLE", "ALTER INDEX i",
                               "ALTER INDEX i RENAME j"}) {
    EXPECT_TRUE(IsPositionalError(bad)) << bad;
  }
}

TEST_F(AdminTest, LockTablesKeepsEachLockInOrder) {
  auto* s = One<ast::LockTablesStmt>("LOCK TABLES t1 READ, db.t2 WRITE");
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->TableLocks.size(), 2u);
  EXPECT_EQ(s->TableLocks[0]->Table->Name.O, "t1");
  EXPECT_EQ(s->TableLocks[0]->Type, ast::TableLockRead);
  EXPECT_EQ(s->TableLocks[1]->Table->Schema().O, "db");
  EXPECT_EQ(s->TableLocks[1]->Table->Name.O, "t2");
  EXPECT_EQ(s->TableLocks[1]->Type, ast::TableLockWrite);
  EXPECT_TRUE(s->TableHints.empty());
  for (std::string_view bad : {"LOCK TABLES t READ LOCAL", "LOCK TABLES t LOW_PRIORITY WRITE",
                               "LOCK TABLES t", "LOCK TABLES t READ,"}) {
    EXPECT_TRUE(IsPositionalError(bad)) << bad;
  }
}

TEST_F(AdminTest, LockTableModesAndWaits) {
  struct Case {
    std::string_view sql;
    std::size_t tables;
    ast::LockTableMode mode;
    ast::WaitOrNowaitType wait;
    uint64_t secs;
  } cases[] = {
      {"LOCK TABLE t1, t2 IN SHARE ROW EXCLUSIVE MODE", 2, ast::LockTableShareRowExclusive,
       ast::WaitOrNowaitNone, 0},
      {"LOCK TABLE t IN EXCLUSIVE MODE WAIT 10", 1, ast::LockTableExclusive, ast::WaitOrNowaitWait,
       10},
      {"LOCK TABLE t IN ROW SHARE MODE NOWAIT", 1, ast::LockTableRowShare, ast::WaitOrNowaitNowait,
       0},
      {"LOCK TABLE t IN ROW EXCLUSIVE MODE", 1, ast::LockTableRowExclusive, ast::WaitOrNowaitNone,
       0},
      {"LOCK TABLE t IN SHARE UPDATE MODE", 1, ast::LockTableShareUpdate, ast::WaitOrNowaitNone, 0},
      {"LOCK TABLE s.t IN SHARE MODE", 1, ast::LockTableShare, ast::WaitOrNowaitNone, 0},
  };
  for (const Case& c : cases) {
    auto* s = One<ast::LockTableStmt>(c.sql);
    ASSERT_NE(s, nullptr) << c.sql;
    EXPECT_EQ(s->LockTables.size(), c.tables) << c.sql;
    EXPECT_EQ(s->Mode, c.mode) << c.sql;
    ASSERT_NE(s->WaitOrNot, nullptr) << c.sql;
    EXPECT_EQ(s->WaitOrNot->WaitOrNotType, c.wait) << c.sql;
    EXPECT_EQ(s->WaitOrNot->WaitSec, c.secs) << c.sql;
    EXPECT_FALSE(s->Nowait) << c.sql;
    EXPECT_TRUE(s->TableHints.empty()) << c.sql;
  }
  auto* s = One<ast::LockTableStmt>("LOCK /*+ MERGE(t) */ TABLE t1, t2 IN SHARE MODE");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->TableHints.size(), 1u);
  ASSERT_EQ(s->LockTables.size(), 2u);
  EXPECT_EQ(s->LockTables[1]->Table->Name.O, "t2");
  for (std::string_view bad : {"LOCK TABLE t IN ACCESS EXCLUSIVE MODE", "LOCK TABLE t IN SHARE",
                               "LOCK TABLE t IN SHARE MODE WAIT", "LOCK TABLE t READ"}) {
    EXPECT_TRUE(IsPositionalError(bad)) << bad;
  }
}

TEST_F(AdminTest, UnlockTableAndTablesAreOneStatement) {
  for (std::string_view sql : {"UNLOCK TABLES", "UNLOCK TABLE", "unlock tables"}) {
    auto* s = One<ast::UnlockTablesStmt>(sql);
    ASSERT_NE(s, nullptr) << sql;
    EXPECT_EQ(Print(s), "UNLOCK TABLES");
  }
  EXPECT_TRUE(IsPositionalError("UNLOCK"));
  EXPECT_TRUE(IsPositionalError("UNLOCK TABLES t"));
}

TEST_F(AdminTest, FieldsAndLinesOfIntoOutfile) {
  struct Case {
    std::string_view options;
    std::string_view terminated;
    uint8_t enclosed, escaped;
    bool optEnclosed;
    std::string_view starting, linesTerminated;
  } cases[] = {
      {"", "\t", 0, '\\', false, "", "\n"},
      {" FIELDS TERMINATED BY ',' OPTIONALLY ENCLOSED BY '\"'", ",", 34, '\\', true, "", "\n"},
      {" FIELDS TERMINATED BY '||'", "||", 0, '\\', false, "", "\n"},
      {" FIELDS ESCAPED BY ''", "\t", 0, 0, false, "", "\n"},
      {" FIELDS ENCLOSED BY ''", "\t", 0, '\\', false, "", "\n"},
      {" FIELDS ESCAPED BY '\\\\'", "\t", 0, '\\', false, "", "\n"},
      {" COLUMNS TERMINATED BY 0x09", "\t", 0, '\\', false, "", "\n"},
      {" COLUMNS TERMINATED BY b'00101100'", ",", 0, '\\', false, "", "\n"},
      {" FIELDS ESCAPED BY x'21'", "\t", 0, '!', false, "", "\n"},
      // A later item of a kind wins; OPTIONALLY, once written, stays.
      {" FIELDS OPTIONALLY ENCLOSED BY 'a' ENCLOSED BY 'b' TERMINATED BY ';' TERMINATED BY ':'",
       ":", 'b', '\\', true, "", "\n"},
      {" LINES STARTING BY 'x'", "\t", 0, '\\', false, "x", "\n"},
      {" LINES", "\t", 0, '\\', false, "", "\n"},
      {" LINES TERMINATED BY '\\r\\n'", "\t", 0, '\\', false, "", "\r\n"},
      {" FIELDS TERMINATED BY ',' LINES STARTING BY '>' TERMINATED BY ';'", ",", 0, '\\', false,
       ">", ";"},
  };
  for (const Case& c : cases) {
    std::string sql = "SELECT a FROM t INTO OUTFILE 'f.txt'";
    sql.append(c.options);
    auto* s = One<ast::SelectStmt>(sql);
    ASSERT_NE(s, nullptr) << sql;
    ast::SelectIntoOption* o = s->SelectIntoOpt();
    ASSERT_NE(o, nullptr) << sql;
    EXPECT_EQ(o->Tp, ast::SelectIntoOutfile) << sql;
    EXPECT_EQ(o->FileName, "f.txt") << sql;
    ASSERT_NE(o->FieldsInfo, nullptr) << sql;
    ASSERT_NE(o->LinesInfo, nullptr) << sql;
    EXPECT_EQ(o->FieldsInfo->Terminated, c.terminated) << sql;
    EXPECT_EQ(o->FieldsInfo->Enclosed, c.enclosed) << sql;
    EXPECT_EQ(o->FieldsInfo->Escaped, c.escaped) << sql;
    EXPECT_EQ(o->FieldsInfo->OptEnclosed, c.optEnclosed) << sql;
    EXPECT_EQ(o->LinesInfo->Starting, c.starting) << sql;
    EXPECT_EQ(o->LinesInfo->Terminated, c.linesTerminated) << sql;
  }
}

TEST_F(AdminTest, EnclosedAndEscapedTakeOneByte) {
  std::string refused = ErrWrongFieldTerminators.GenWithStackByArgs().Text();
  EXPECT_NE(refused.find("1083"), std::string::npos);
  EXPECT_NE(refused.find("Field separator argument is not what is expected; check the manual"),
            std::string::npos);
  for (std::string_view bad : {
           "SELECT a FROM t INTO OUTFILE 'f' FIELDS ENCLOSED BY '||'",
           "SELECT a FROM t INTO OUTFILE 'f' FIELDS OPTIONALLY ENCLOSED BY 'ab'",
           "SELECT a FROM t INTO OUTFILE 'f' FIELDS ESCAPED BY 0x2121",
           "SELECT a FROM t INTO OUTFILE 'f' FIELDS TERMINATED BY ',' ESCAPED BY '\\\\\\\\'",
       }) {
    EXPECT_EQ(ErrorOf(bad), refused) << bad;
  }
  for (std::string_view bad :
       {"SELECT a FROM t INTO OUTFILE 'f' FIELDS",
        "SELECT a FROM t INTO OUTFILE 'f' LINES TERMINATED BY 1",
        "SELECT a FROM t INTO OUTFILE 'f' LINES TERMINATED BY 'a' STARTING BY 'b'",
        "SELECT a FROM t INTO OUTFILE 'f' FIELDS STARTING BY 'x'"}) {
    EXPECT_TRUE(IsPositionalError(bad)) << bad;
  }
}

TEST_F(AdminTest, DefaultFieldsAndLinesPrintNothing) {
  struct Case {
    std::string_view sql, printed;
  } cases[] = {
      {"SELECT a FROM t INTO OUTFILE 'f.txt'", "SELECT a FROM t INTO OUTFILE 'f.txt'"},
      {"SELECT a FROM t INTO OUTFILE 'f' FIELDS TERMINATED BY '\\t' ESCAPED BY '\\\\' LINES "
       "TERMINATED BY '\\n'",
       "SELECT a FROM t INTO OUTFILE 'f'"},
      {"SELECT a FROM t INTO OUTFILE 'f' COLUMNS TERMINATED BY ',' OPTIONALLY ENCLOSED BY '\"' "
       "LINES STARTING BY 'x'",
       "SELECT a FROM t INTO OUTFILE 'f' FIELDS TERMINATED BY ',' OPTIONALLY ENCLOSED BY '\"' "
       "LINES STARTING BY 'x'"},
  };
  for (const Case& c : cases) {
    auto* s = One<ast::SelectStmt>(c.sql);
    ASSERT_NE(s, nullptr) << c.sql;
    EXPECT_EQ(Print(s), c.printed) << c.sql;
  }
}

}  // namespace
}  // namespace quorin::mysql_parser::oracle_parser
