#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "common/ast/table.h"
#include "common/dbbase/type.h"
#include "mysql_parser/mysql_parser_todo_del/ast/accounts.h"
#include "mysql_parser/mysql_parser_todo_del/ast/ddl.h"
#include "mysql_parser/mysql_parser_todo_del/ast/ddl_create_table.h"
#include "mysql_parser/mysql_parser_todo_del/ast/ddl_table.h"
#include "mysql_parser/mysql_parser_todo_del/ast/dml_select.h"
#include "mysql_parser/mysql_parser_todo_del/ast/partition.h"
#include "mysql_parser/mysql_parser_todo_del/ast/utility_stmts.h"
#include "mysql_parser/mysql_parser_todo_del/test_util.h"
#include "mysql_parser/mysql_parser_todo_del/yy_parser.h"

namespace quorin::mysql_parser::mysql_parser_todo_del {
namespace {

using testing::Printed;

class LegacyDdlTest : public testing::ParserTest {};

TEST_F(LegacyDdlTest, PrintFixedPoint) {
  struct Case {
    std::string_view sql;
    std::string printed;
  } cases[] = {
      {"CREATE SEQUENCE IF NOT EXISTS db.s INCREMENT BY 2 START WITH -5 NOCACHE CYCLE",
       "CREATE SEQUENCE IF NOT EXISTS `db`.`s` INCREMENT BY 2 START WITH -5 NOCACHE CYCLE"},
      {"ALTER SEQUENCE s RESTART WITH 5", "ALTER SEQUENCE `s` RESTART WITH 5"},
      {"DROP SEQUENCE IF EXISTS s1, db.s2", "DROP SEQUENCE IF EXISTS `s1`, `db`.`s2`"},
      {"DROP TEMPORARY TABLE IF EXISTS t CASCADE", "DROP TEMPORARY TABLE IF EXISTS `t`"},
      {"DROP VIEW IF EXISTS va, vb RESTRICT", "DROP VIEW IF EXISTS `va`, `vb`"},
      {"DROP SCHEMA IF EXISTS d", "DROP DATABASE IF EXISTS `d`"},
      {"DROP INDEX i ON t", "DROP INDEX `i` ON `t`"},
      {"DROP USER IF EXISTS u@'%', 'v'@'H'", "DROP USER IF EXISTS `u`@`%`, `v`@`h`"},
      {"RENAME TABLE a TO b, c TO d", "RENAME TABLE `a` TO `b`, `c` TO `d`"},
      {"TRUNCATE TABLE t", "TRUNCATE TABLE `t`"},
      {"CREATE TABLE t (a INT, PRIMARY KEY (a), b INT)",
       "CREATE TABLE `t` (`a` int,`b` int,PRIMARY KEY(`a`))"},
      {"CREATE TABLE t (a INT) (SELECT 1)", "CREATE TABLE `t` (`a` int) AS (SELECT 1)"},
      {"CREATE TABLE t (a INT) IGNORE AS SELECT 1",
       "CREATE TABLE `t` (`a` int) IGNORE AS SELECT 1"},
      {"CREATE TABLE t2 (LIKE t1)", "CREATE TABLE `t2` LIKE `t1`"},
      {"CREATE GLOBAL TEMPORARY TABLE t (a INT) ON COMMIT DELETE ROWS",
       "CREATE GLOBAL TEMPORARY TABLE `t` (`a` int) ON COMMIT DELETE ROWS"},
      {"CREATE TABLE t (a INT AS (b + 1) STORED NOT NULL COMMENT 'x')",
       "CREATE TABLE `t` (`a` int GENERATED ALWAYS AS(`b`+1) STORED NOT NULL COMMENT 'x')"},
      {"CREATE TABLE t (id SERIAL, ts TIMESTAMP(3) DEFAULT CURRENT_TIMESTAMP(3) ON UPDATE NOW(3))",
       "CREATE TABLE `t` (`id` bigint UNSIGNED NOT NULL AUTO_INCREMENT UNIQUE KEY,`ts` "
       "timestamp(3) DEFAULT CURRENT_TIMESTAMP(3) ON UPDATE CURRENT_TIMESTAMP(3))"},
      {"CREATE TABLE t (a INT DEFAULT -1, b VARCHAR(36) DEFAULT uuid(), d DATE DEFAULT "
       "(CURDATE()))",
       "CREATE TABLE `t` (`a` int DEFAULT -1,`b` varchar(36) DEFAULT uuid(),`d` date DEFAULT "
       "CURRENT_DATE())"},
      {"CREATE TABLE c (pid INT, CONSTRAINT fk FOREIGN KEY (pid) REFERENCES p (id) ON UPDATE "
       "CASCADE ON DELETE SET NULL, KEY k (a(10) DESC, (a + 1)))",
       "CREATE TABLE `c` (`pid` int,CONSTRAINT `fk` FOREIGN KEY (`pid`) REFERENCES `p`(`id`) ON "
       "DELETE SET NULL ON UPDATE CASCADE,INDEX `k`(`a`(10) DESC, (`a`+1)))"},
      {"CREATE TABLE t (a ENUM('a ', 'bb'), b DATETIME(3), c TINYINT(1) UNSIGNED ZEROFILL, "
       "d DECIMAL(10,2), e MEDIUMTEXT)",
       "CREATE TABLE `t` (`a` enum('a','bb'),`b` datetime(3),`c` tinyint(1) UNSIGNED ZEROFILL,"
       "`d` decimal(10,2),`e` mediumtext)"},
      {"CREATE TABLE t (a INT) ENGINE=InnoDB ROW_FORMAT=COMPACT",
       "CREATE TABLE `t` (`a` int) ENGINE = InnoDB ROW_FORMAT = COMPACT"},
      {"CREATE UNIQUE INDEX i USING HASH ON t (a) USING BTREE",
       "CREATE UNIQUE INDEX `i` ON `t` (`a`) USING BTREE"},
      {"CREATE INDEX i ON t ((a + 1) DESC, b (10)) COMMENT 'x' INVISIBLE COMMENT 'y' LOCK = SHARED",
       "CREATE INDEX `i` ON `t` ((`a`+1) DESC, `b`(10)) COMMENT 'y' INVISIBLE LOCK = SHARED"},
      {"CREATE VIEW v AS SELECT a FROM t WITH LOCAL CHECK OPTION",
       "CREATE  DEFINER = current_user SQL SECURITY DEFINER VIEW `v` AS SELECT `a` FROM `t` WITH "
       "LOCAL CHECK OPTION"},
      {"CREATE OR REPLACE DEFINER = 'u'@'%' SQL SECURITY INVOKER VIEW v (x, y) AS (SELECT 1, 2)",
       "CREATE OR REPLACE  DEFINER = `u`@`%` SQL SECURITY INVOKER VIEW `v` (`x`,`y`) AS (SELECT "
       "1,2)"},
      {"CREATE DATABASE IF NOT EXISTS d CHARACTER SET utf8mb4 COLLATE utf8mb4_bin",
       "CREATE DATABASE IF NOT EXISTS `d` CHARACTER SET = utf8mb4 COLLATE = utf8mb4_bin"},
      {"ALTER DATABASE CHARACTER SET latin1", "ALTER DATABASE CHARACTER SET = latin1"},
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

TEST_F(LegacyDdlTest, SequenceOptions) {
  using Opt = std::pair<ast::SequenceOptionType, int64_t>;
  struct Case {
    std::string_view sql;
    std::vector<Opt> options;
  } cases[] = {
      {"CREATE SEQUENCE s", {}},
      {"CREATE SEQUENCE s INCREMENT BY 2 START WITH -5 MINVALUE = -10 MAXVALUE 100 CACHE 20 CYCLE",
       {{ast::SequenceOptionIncrementBy, 2},
        {ast::SequenceStartWith, -5},
        {ast::SequenceMinValue, -10},
        {ast::SequenceMaxValue, 100},
        {ast::SequenceCache, 20},
        {ast::SequenceCycle, 0}}},
      {"CREATE SEQUENCE s NOCACHE NO CACHE NOMINVALUE NO MINVALUE INCREMENT 1 INCREMENT + 2",
       {{ast::SequenceNoCache, 0},
        {ast::SequenceNoCache, 0},
        {ast::SequenceNoMinValue, 0},
        {ast::SequenceNoMinValue, 0},
        {ast::SequenceOptionIncrementBy, 1},
        {ast::SequenceOptionIncrementBy, 2}}},
      {"CREATE SEQUENCE s MINVALUE -9223372036854775808",
       {{ast::SequenceMinValue, std::numeric_limits<int64_t>::min()}}},
  };
  for (const Case& c : cases) {
    auto* s = One<ast::CreateSequenceStmt>(c.sql);
    ASSERT_NE(s, nullptr) << c.sql;
    std::vector<Opt> got;
    for (const ast::SequenceOption* o : s->SeqOptions) got.emplace_back(o->Tp, o->IntValue);
    EXPECT_EQ(got, c.options) << c.sql;
  }
  auto* a = One<ast::AlterSequenceStmt>("ALTER SEQUENCE IF EXISTS s RESTART RESTART = 5");
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(a->IfExists);
  ASSERT_EQ(a->SeqOptions.size(), 2u);
  EXPECT_EQ(a->SeqOptions[0]->Tp, ast::SequenceRestart);
  EXPECT_EQ(a->SeqOptions[1]->Tp, ast::SequenceRestartWith);
  EXPECT_EQ(a->SeqOptions[1]->IntValue, 5);

  EXPECT_EQ(ErrorOf("CREATE SEQUENCE s MINVALUE -9223372036854775809"),
            "在第 1 行，第 47 列附近出现错误，靠近 \"\"有符号值应该在 [-9223372036854775808, "
            "9223372036854775807] 的范围内。 ");
  for (std::string_view sql : {"CREATE SEQUENCE s RESTART", "ALTER SEQUENCE s",
                               "CREATE SEQUENCE s, t", "CREATE SEQUENCE s START - - 5"}) {
    EXPECT_TRUE(IsPositionalError(sql)) << sql;
  }
}

TEST_F(LegacyDdlTest, Drop) {
  auto* d = One<ast::DropTableStmt>("DROP GLOBAL TEMPORARY TABLES t1, t2");
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->TemporaryKeyword, ast::TemporaryGlobal);
  EXPECT_EQ(d->Tables.size(), 2u);
  EXPECT_FALSE(d->IsView);

  d = One<ast::DropTableStmt>("DROP VIEW IF EXISTS v");
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(d->IsView);
  EXPECT_TRUE(d->IfExists);

  auto* u = One<ast::DropUserStmt>("DROP ROLE IF EXISTS r1");
  ASSERT_NE(u, nullptr);
  EXPECT_TRUE(u->IsDropRole);
  EXPECT_TRUE(u->IfExists);
  ASSERT_EQ(u->UserList.size(), 1u);
  EXPECT_EQ(u->UserList[0].Username, "r1");
  EXPECT_FALSE(u->UserList[0].CurrentUser);

  auto* t = One<ast::TruncateTableStmt>("TRUNCATE t");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->Table->Name.O, "t");
}

TEST_F(LegacyDdlTest, CreateTable) {
  auto* s = One<ast::CreateTableStmt>("CREATE TABLE t (a INT, PRIMARY KEY (a), b INT)");
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->Cols.size(), 2u);
  EXPECT_EQ(s->Cols[0]->Name->Name.O(), "a");
  EXPECT_EQ(s->Cols[1]->Name->Name.O(), "b");
  ASSERT_EQ(s->Constraints.size(), 1u);
  EXPECT_EQ(s->Constraints[0]->Tp, ast::ConstraintPrimaryKey);
  EXPECT_EQ(s->Constraints[0]->Option, nullptr);
  EXPECT_TRUE(s->Options.empty());
  EXPECT_EQ(s->Select, nullptr);

  s = One<ast::CreateTableStmt>("CREATE TABLE t AS (SELECT 1)");
  ASSERT_NE(s, nullptr);
  auto* sel = common::ast::dyn_cast<ast::SelectStmt>(s->Select);
  ASSERT_NE(sel, nullptr);
  EXPECT_TRUE(sel->IsInBraces);

  s = One<ast::CreateTableStmt>("CREATE TABLE t (a INT) REPLACE SELECT 1");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->OnDuplicate, ast::OnDuplicateKeyHandlingReplace);

  s = One<ast::CreateTableStmt>("CREATE GLOBAL TEMPORARY TABLE t (a INT) ON COMMIT PRESERVE ROWS");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->TemporaryKeyword, ast::TemporaryGlobal);
  EXPECT_FALSE(s->OnCommitDelete);

  s = One<ast::CreateTableStmt>(
      "CREATE TABLE t (a INT, CONSTRAINT c UNIQUE KEY k (a), CONSTRAINT `` CHECK (a > 0) NOT "
      "ENFORCED, PRIMARY KEY USING HASH (a) USING BTREE)");
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->Constraints.size(), 3u);
  EXPECT_EQ(s->Constraints[0]->Tp, ast::ConstraintUniq);
  EXPECT_EQ(s->Constraints[0]->Name, "c");
  EXPECT_EQ(s->Constraints[1]->Tp, ast::ConstraintCheck);
  EXPECT_TRUE(s->Constraints[1]->IsEmptyIndex);
  EXPECT_FALSE(s->Constraints[1]->Enforced);
  ASSERT_NE(s->Constraints[2]->Option, nullptr);
  EXPECT_EQ(s->Constraints[2]->Option->Tp, common::model::IndexTypeHash);

  // Column options keep source order; list-valued ones are spliced in place.
  s = One<ast::CreateTableStmt>(
      "CREATE TABLE t (a INT CHECK (a > 0) NOT NULL DEFAULT 1, id SERIAL COMMENT 'k', "
      "c INT CONSTRAINT n CHECK (c > 0) NOT ENFORCED KEY, d INT REFERENCES p ON UPDATE CASCADE "
      "ON DELETE SET NULL)");
  ASSERT_NE(s, nullptr);
  using Kinds = std::vector<ast::ColumnOptionType>;
  auto kinds = [](const ast::ColumnDef* d) {
    Kinds k;
    for (const ast::ColumnOption* o : d->Options) k.push_back(o->Tp);
    return k;
  };
  EXPECT_EQ(kinds(s->Cols[0]), (Kinds{ast::ColumnOptionCheck, ast::ColumnOptionNotNull,
                                      ast::ColumnOptionDefaultValue}));
  EXPECT_TRUE(s->Cols[0]->Options[0]->Enforced);
  EXPECT_EQ(kinds(s->Cols[1]), (Kinds{ast::ColumnOptionNotNull, ast::ColumnOptionAutoIncrement,
                                      ast::ColumnOptionUniqKey, ast::ColumnOptionComment}));
  EXPECT_EQ(s->Cols[1]->Tp->GetType(), common::dbbase::TypeLonglong);
  EXPECT_EQ(s->Cols[1]->Tp->GetFlag(), common::dbbase::UnsignedFlag);
  EXPECT_EQ(kinds(s->Cols[2]), (Kinds{ast::ColumnOptionCheck, ast::ColumnOptionPrimaryKey}));
  EXPECT_EQ(s->Cols[2]->Options[0]->ConstraintName, "n");
  EXPECT_FALSE(s->Cols[2]->Options[0]->Enforced);
  const ast::ReferenceDef* r = s->Cols[3]->Options[0]->Refer;
  ASSERT_NE(r, nullptr);
  EXPECT_TRUE(r->IndexPartSpecifications.empty());
  EXPECT_EQ(r->OnDelete->ReferOpt, common::model::ReferOptionSetNull);
  EXPECT_EQ(r->OnUpdate->ReferOpt, common::model::ReferOptionCascade);

  s = One<ast::CreateTableStmt>(
      "CREATE TABLE t (a INT) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_bin, FORCE "
      "AUTO_INCREMENT = 100 ROW_FORMAT=COMPACT");
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->Options.size(), 5u);
  EXPECT_EQ(s->Options[0]->Tp, ast::TableOptionEngine);
  EXPECT_EQ(s->Options[0]->StrValue, "InnoDB");
  EXPECT_EQ(s->Options[1]->Tp, ast::TableOptionCharset);
  EXPECT_EQ(s->Options[1]->StrValue, "utf8mb4");
  EXPECT_EQ(s->Options[2]->Tp, ast::TableOptionCollate);
  EXPECT_EQ(s->Options[3]->UintValue, 100u);
  EXPECT_TRUE(s->Options[3]->BoolValue);
  EXPECT_EQ(s->Options[4]->UintValue, uint64_t{ast::RowFormatCompact});
}

// Errors whose messages the statements give; none returns a statement.
TEST_F(LegacyDdlTest, Errors) {
  struct Case {
    std::string_view sql;
    std::string_view message;
  } cases[] = {
      {"CREATE GLOBAL TEMPORARY TABLE t (a INT)",
       "GLOBAL TEMPORARY 和 ON COMMIT DELETE ROWS 必须一起出现"},
      {"CREATE TEMPORARY TABLE t (a INT) ON COMMIT DELETE ROWS",
       "GLOBAL TEMPORARY 和 ON COMMIT DELETE ROWS 必须一起出现"},
      {"CREATE TABLE t (a INT GENERATED ALWAYS AS (b + 1) VIRTUAL DEFAULT 1)", "列定义无效"},
      {"CREATE TABLE t (a INT AUTO_INCREMENT AS (1))", "列定义无效"},
      {"CREATE TABLE t (a DOUBLE(10))", "[parser:1149]"},
      {"CREATE TABLE t (a REAL(10))", "[parser:1149]"},
      {"CREATE TABLE t (a YEAR(2))", "Supports only YEAR or YEAR(4) column"},
      {"CREATE TABLE t (a VARCHAR(18446744073709551615))", "[parser:1149]"},
      {"CREATE TABLE t (a TEXT UNICODE)", "Unknown character set: 'ucs2'"},
      {"CREATE INDEX i ON t (a) LOCK = fast", "Unknown LOCK type 'fast'"},
      {"CREATE DATABASE d ENCRYPTION = 'yes'",
       "Incorrect argument (should be Y or N) value: 'yes'"},
      {"CREATE VIEW v AS (DELETE FROM t)", "[parser:1149]"},
  };
  for (const Case& c : cases) {
    EXPECT_NE(ErrorOf(c.sql).find(c.message), std::string::npos) << c.sql << ": " << ErrorOf(c.sql);
  }
  for (std::string_view sql :
       {"CREATE TABLE t (SELECT 1)", "CREATE TABLE t (a INT) ROW_FORMAT = REDUNDANT",
        "CREATE TABLE t (a INT) MAX_ROWS = 5", "CREATE TABLE t (a VARCHAR)", "ALTER DATABASE d"}) {
    EXPECT_TRUE(IsPositionalError(sql)) << sql;
  }
}

TEST_F(LegacyDdlTest, DataTypes) {
  namespace db = common::dbbase;
  struct Case {
    std::string_view type;
    uint8_t code;
    int64_t flen, decimal;
    uint64_t flag;
  } cases[] = {
      {"INT(11) UNSIGNED ZEROFILL", db::TypeInt, 11, -1, 0x60},
      {"INT UNSIGNED SIGNED", db::TypeInt, -1, -1, 0x20},
      {"BOOLEAN", db::TypeTiny, 1, -1, 0},
      {"BIT", db::TypeBit, 1, -1, 0},
      {"NUMERIC(10,2)", db::TypeNewDecimal, 10, 2, 0},
      {"FLOAT(53)", db::TypeFloat, -1, -1, 0},
      {"FLOAT(54)", db::TypeFloat, 54, -1, 0},
      {"FLOAT(7,3)", db::TypeFloat, 7, 3, 0},
      {"DOUBLE(10,2)", db::TypeDouble, 10, 2, 0},
      {"CHAR", db::TypeString, -1, -1, 0},
      {"CHAR(10) BINARY", db::TypeString, 10, -1, 0x80},
      {"TEXT CHARACTER SET binary", db::TypeText, -1, -1, 0x80},
      {"VARBINARY(8)", db::TypeVarchar, 8, -1, 0x80},
      {"ENUM('a ', 'bb')", db::TypeEnum, 2, -1, 0},
      {"SET('a', 'bb', 'ccc')", db::TypeSet, 8, -1, 0},
      {"DATETIME", db::TypeDatetime, 19, -1, 0},
      {"DATETIME(0)", db::TypeDatetime, 19, 0, 0},
      {"DATETIME(3)", db::TypeDatetime, 23, 3, 0},
      {"TIME(2)", db::TypeDuration, 13, 2, 0},
      {"YEAR(4) UNSIGNED", db::TypeYear, 4, -1, 0},
      {"LONG VARCHAR", db::TypeMediumBlob, -1, -1, 0},
      {"BLOB(10)", db::TypeBlob, 10, -1, 0x80},
      {"JSON", db::TypeJSON, -1, 0, 0},
  };
  for (const Case& c : cases) {
    std::string sql = "CREATE TABLE t (a " + std::string(c.type) + ")";
    auto* s = One<ast::CreateTableStmt>(sql);
    ASSERT_NE(s, nullptr) << sql;
    const common::types::FieldType* ft = s->Cols[0]->Tp;
    EXPECT_EQ(ft->GetType(), c.code) << c.type;
    EXPECT_EQ(ft->GetFlen(), c.flen) << c.type;
    EXPECT_EQ(ft->GetDecimal(), c.decimal) << c.type;
    EXPECT_EQ(ft->GetFlag(), c.flag) << c.type;
  }
  auto* s = One<ast::CreateTableStmt>(
      "CREATE TABLE t (a ENUM('a ', 'bb') CHARACTER SET latin1, b TEXT BYTE)");
  ASSERT_NE(s, nullptr);
  auto elems = s->Cols[0]->Tp->GetElems();
  ASSERT_EQ(elems.size(), 2u);
  EXPECT_EQ(elems[0], "a");
  EXPECT_EQ(elems[1], "bb");
  EXPECT_EQ(s->Cols[0]->Tp->GetCharset(), "latin1");
  EXPECT_EQ(s->Cols[1]->Tp->GetCharset(), "binary");
  EXPECT_EQ(s->Cols[1]->Tp->GetCollate(), "binary");
}

TEST_F(LegacyDdlTest, IndexViewDatabase) {
  auto* i = One<ast::CreateIndexStmt>("CREATE UNIQUE INDEX i USING HASH ON t (a) USING BTREE");
  ASSERT_NE(i, nullptr);
  EXPECT_EQ(i->KeyType, ast::IndexKeyTypeUnique);
  ASSERT_NE(i->IndexOption, nullptr);
  EXPECT_EQ(i->IndexOption->Tp, common::model::IndexTypeBtree);
  i = One<ast::CreateIndexStmt>("CREATE FULLTEXT INDEX i USING HASH ON t (a) LOCK = DEFAULT");
  ASSERT_NE(i, nullptr);
  EXPECT_EQ(i->KeyType, ast::IndexKeyTypeFullText);
  EXPECT_EQ(i->IndexOption->Tp, common::model::IndexTypeHash);
  EXPECT_EQ(i->LockAlg, nullptr);

  auto* v = One<ast::CreateViewStmt>("CREATE VIEW v AS SELECT a FROM t WITH LOCAL CHECK OPTION");
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->CheckOption, common::model::CheckOptionLocal);
  EXPECT_EQ(v->Select->Text(), "SELECT a FROM t");
  EXPECT_TRUE(v->Definer.CurrentUser);

  ParseResult r = parser.ParseSQL("CREATE VIEW v AS SELECT 1 ; SELECT 2");
  ASSERT_FALSE(r.err) << r.err.Text();
  ASSERT_EQ(r.stmts.size(), 2u);
  auto* first = common::ast::dyn_cast<ast::CreateViewStmt>(r.stmts[0]);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Select->Text(), "SELECT 1");
  EXPECT_EQ(first->CheckOption, common::model::CheckOptionCascaded);

  auto* d = One<ast::CreateDatabaseStmt>("CREATE DATABASE d ENCRYPTION = 'y'");
  ASSERT_NE(d, nullptr);
  ASSERT_EQ(d->Options.size(), 1u);
  EXPECT_EQ(d->Options[0]->Value, "y");
  r = parser.ParseSQL("CREATE DATABASE d ENCRYPTION = 'y'");
  EXPECT_EQ(r.warns.size(), 1u);

  auto* a = One<ast::AlterDatabaseStmt>("ALTER DATABASE CHARACTER SET latin1");
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(a->AlterDefaultDatabase);
  EXPECT_TRUE(a->Name.O.empty());
}

}  // namespace
}  // namespace quorin::mysql_parser::mysql_parser_todo_del
