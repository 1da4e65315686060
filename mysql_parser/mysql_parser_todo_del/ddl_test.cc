#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "common/ast/table.h"
#include "common/dbbase/type.h"
#include "mysql_parser/mysql_parser_todo_del/ast/accounts.h"
#include "mysql_parser/mysql_parser_todo_del/ast/alter_table.h"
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
      {"ALTER IGNORE TABLE t ADD COLUMN IF NOT EXISTS c INT FIRST, ADD d INT AFTER c, DROP COLUMN "
       "e CASCADE, MODIFY f INT, CHANGE COLUMN a b VARCHAR(10) FIRST",
       "ALTER TABLE `t` ADD COLUMN IF NOT EXISTS `c` int FIRST, ADD COLUMN `d` int AFTER `c`, DROP "
       "COLUMN `e`, MODIFY COLUMN `f` int, CHANGE COLUMN `a` `b` varchar(10) FIRST"},
      {"ALTER TABLE t ALTER COLUMN c SET DEFAULT 5, ALTER c DROP DEFAULT, RENAME COLUMN a TO b, "
       "RENAME = t2, LOCK = shared, READ ONLY, ORDER BY a, b DESC",
       "ALTER TABLE `t` ALTER COLUMN `c` SET DEFAULT 5, ALTER COLUMN `c` DROP DEFAULT, RENAME "
       "COLUMN `a` TO `b`, RENAME AS `t2`, LOCK = SHARED, READ ONLY, ORDER BY `a`,`b` DESC"},
      {"ALTER TABLE t DROP PARTITION IF EXISTS p1, p2",
       "ALTER TABLE `t` DROP PARTITION IF EXISTS `p1`,`p2`"},
      {"ALTER TABLE t EXCHANGE PARTITION p WITH TABLE t2 WITHOUT VALIDATION",
       "ALTER TABLE `t` EXCHANGE PARTITION `p` WITH TABLE `t2` WITHOUT VALIDATION"},
      {"ALTER TABLE t ANALYZE PARTITION p1, p2 INDEX i1",
       "ANALYZE TABLE `t` PARTITION `p1`,`p2` INDEX `i1`"},
      {"ANALYZE TABLE t1, t2 ALL COLUMNS", "ANALYZE TABLE `t1`,`t2` ALL COLUMNS"},
      {"DROP INDEX i ON t LOCK = SHARED", "DROP INDEX `i` ON `t` LOCK = SHARED"},
      {"EXPLAIN ALTER TABLE t ENGINE = InnoDB",
       "EXPLAIN FORMAT = 'row' ALTER TABLE `t` ENGINE = InnoDB"},
      {"CREATE TABLE t (a INT) PARTITION BY LINEAR HASH (a) PARTITIONS 4",
       "CREATE TABLE `t` (`a` int) PARTITION BY LINEAR HASH (`a`) PARTITIONS 4"},
      {"CREATE TABLE t (a INT, b INT) PARTITION BY LIST COLUMNS (a, b) (PARTITION p0 VALUES IN "
       "((1, 2), (3, 4)) COMMENT 'c', PARTITION p1 DEFAULT)",
       "CREATE TABLE `t` (`a` int,`b` int) PARTITION BY LIST COLUMNS (`a`,`b`) (PARTITION `p0` "
       "VALUES IN ((1, 2), (3, 4)) COMMENT = 'c',PARTITION `p1` DEFAULT)"},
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
  auto* c = One<ast::CreateSequenceStmt>("CREATE SEQUENCE s START WITH 1 ENGINE = InnoDB");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->SeqOptions.size(), 1u);
  ASSERT_EQ(c->TblOptions.size(), 1u);
  EXPECT_EQ(c->TblOptions[0]->Tp, ast::TableOptionEngine);
  c = One<ast::CreateSequenceStmt>("CREATE SEQUENCE s");
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(c->TblOptions.empty());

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

TEST_F(LegacyDdlTest, AlterTable) {
  auto* s = One<ast::AlterTableStmt>("ALTER TABLE t");
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->Specs.empty());

  // The kinds of each statement's clauses, in order.
  using Kinds = std::vector<ast::AlterTableType>;
  struct Case {
    std::string_view sql;
    Kinds kinds;
  } cases[] = {
      {"ALTER IGNORE TABLE t ENABLE KEYS, DISABLE KEYS",
       {ast::AlterTableEnableKeys, ast::AlterTableDisableKeys}},
      {"ALTER TABLE t ENGINE = InnoDB COMMENT 'x', COMMENT = 'y'",
       {ast::AlterTableOption, ast::AlterTableOption}},
      {"ALTER TABLE t ENGINE = InnoDB SPLIT MAXVALUE PARTITION LESS THAN (200)",
       {ast::AlterTableOption, ast::AlterTableReorganizeLastPartition}},
      {"ALTER TABLE t ADD CONSTRAINT fk FOREIGN KEY (a) REFERENCES p (id), DROP PRIMARY KEY, DROP "
       "INDEX i, DROP FOREIGN KEY IF EXISTS fk, DROP CHECK c, ALTER CONSTRAINT c ENFORCED",
       {ast::AlterTableAddConstraint, ast::AlterTableDropPrimaryKey, ast::AlterTableDropIndex,
        ast::AlterTableDropForeignKey, ast::AlterTableDropCheck, ast::AlterTableAlterCheck}},
      {"ALTER TABLE t RENAME TO a, RENAME b, RENAME AS c, RENAME KEY i TO j, ALTER INDEX i VISIBLE",
       {ast::AlterTableRenameTable, ast::AlterTableRenameTable, ast::AlterTableRenameTable,
        ast::AlterTableRenameIndex, ast::AlterTableIndexInvisible}},
      {"ALTER TABLE t WITH VALIDATION, WITHOUT VALIDATION, READ WRITE, CACHE, NOCACHE, ATTRIBUTES "
       "= 'a'",
       {ast::AlterTableWithValidation, ast::AlterTableWithoutValidation, ast::AlterTableWriteable,
        ast::AlterTableCache, ast::AlterTableNoCache, ast::AlterTableAttributes}},
      {"ALTER TABLE t TRUNCATE PARTITION ALL, COALESCE PARTITION 2, ADD PARTITION PARTITIONS 3, "
       "LAST PARTITION LESS THAN (100) MERGE FIRST PARTITION LESS THAN (10)",
       {ast::AlterTableTruncatePartition, ast::AlterTableCoalescePartitions,
        ast::AlterTableAddPartitions, ast::AlterTableAddLastPartition,
        ast::AlterTableReorganizeFirstPartition}},
      {"ALTER TABLE t REMOVE PARTITIONING", {ast::AlterTableRemovePartitioning}},
      {"ALTER TABLE t PARTITION p0 ATTRIBUTES DEFAULT", {ast::AlterTablePartitionAttributes}},
      {"ALTER TABLE t PARTITION p0", {ast::AlterTablePartitionOptions}},
      {"ALTER TABLE t PARTITION BY HASH (a)", {ast::AlterTablePartition}},
  };
  for (const Case& c : cases) {
    auto* a = One<ast::AlterTableStmt>(c.sql);
    ASSERT_NE(a, nullptr) << c.sql;
    Kinds kinds;
    for (const ast::AlterTableSpec* spec : a->Specs) kinds.push_back(spec->Tp);
    EXPECT_EQ(kinds, c.kinds) << c.sql;
  }

  s = One<ast::AlterTableStmt>("ALTER TABLE t ADD COLUMN (a INT, b INT, PRIMARY KEY (a))");
  ASSERT_NE(s, nullptr);
  const ast::AlterTableSpec* spec = s->Specs[0];
  EXPECT_EQ(spec->NewColumns.size(), 2u);
  EXPECT_EQ(spec->NewConstraints.size(), 1u);
  EXPECT_EQ(spec->Position, nullptr);

  s = One<ast::AlterTableStmt>("ALTER TABLE t MODIFY c INT, CHANGE a b INT AFTER x");
  ASSERT_NE(s, nullptr);
  ASSERT_NE(s->Specs[0]->Position, nullptr);
  EXPECT_EQ(s->Specs[0]->Position->Tp, ast::ColumnPositionNone);
  EXPECT_EQ(s->Specs[1]->OldColumnName->Name.O(), "a");
  EXPECT_EQ(s->Specs[1]->Position->Tp, ast::ColumnPositionAfter);
  EXPECT_EQ(s->Specs[1]->Position->RelativeColumn->Name.O(), "x");

  s = One<ast::AlterTableStmt>("ALTER TABLE t ALTER COLUMN c SET DEFAULT 5, ALTER c DROP DEFAULT");
  ASSERT_NE(s, nullptr);
  const ast::ColumnDef* set = s->Specs[0]->NewColumns[0];
  EXPECT_EQ(set->Tp, nullptr);
  ASSERT_EQ(set->Options.size(), 1u);
  EXPECT_EQ(set->Options[0]->Tp, ast::ColumnOptionNoOption);
  EXPECT_NE(set->Options[0]->Expr, nullptr);
  EXPECT_TRUE(s->Specs[1]->NewColumns[0]->Options.empty());

  s = One<ast::AlterTableStmt>(
      "ALTER TABLE t LOCK = exclusive, LOCK none, LOCK DEFAULT, LOCK = Shared");
  ASSERT_NE(s, nullptr);
  std::vector<common::model::LockType> locks;
  for (const ast::AlterTableSpec* l : s->Specs) locks.push_back(l->LockType);
  EXPECT_EQ(locks, (std::vector<common::model::LockType>{
                       common::model::LockTypeExclusive, common::model::LockTypeNone,
                       common::model::LockTypeDefault, common::model::LockTypeShared}));

  ParseResult r = parser.ParseSQL("ALTER TABLE t FIRST PARTITION LESS THAN (10) IF EXISTS");
  ASSERT_FALSE(r.err) << r.err.Text();
  spec = common::ast::dyn_cast<ast::AlterTableStmt>(r.stmts[0])->Specs[0];
  EXPECT_TRUE(spec->IfExists);
  ASSERT_NE(spec->Partition, nullptr);
  EXPECT_EQ(spec->Partition->Method.Tp, 0);
  EXPECT_EQ(spec->Partition->Method.OriginalText(), "FIRST PARTITION LESS THAN (10) IF EXISTS");
  r = parser.ParseSQL("ALTER TABLE t LAST PARTITION LESS THAN (100)  , CACHE");
  ASSERT_FALSE(r.err) << r.err.Text();
  spec = common::ast::dyn_cast<ast::AlterTableStmt>(r.stmts[0])->Specs[0];
  EXPECT_EQ(spec->Partition->Method.OriginalText(), "LAST PARTITION LESS THAN (100)  ");

  // CHECK PARTITION warns; TRUNCATE PARTITION ALL does not.
  r = parser.ParseSQL("ALTER TABLE t CHECK PARTITION ALL");
  ASSERT_FALSE(r.err) << r.err.Text();
  EXPECT_EQ(r.warns.size(), 1u);
  spec = common::ast::dyn_cast<ast::AlterTableStmt>(r.stmts[0])->Specs[0];
  EXPECT_TRUE(spec->OnAllPartitions);
  EXPECT_TRUE(spec->PartitionNames.empty());
  r = parser.ParseSQL("ALTER TABLE t TRUNCATE PARTITION ALL");
  EXPECT_TRUE(r.warns.empty());

  s = One<ast::AlterTableStmt>(
      "ALTER TABLE t ADD PARTITION (PARTITION p9 VALUES LESS THAN (1, 2)), DROP PARTITION \"p1\"");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->Specs[0]->PartDefinitions.size(), 1u);
  EXPECT_EQ(s->Specs[0]->Num, 0u);
  EXPECT_EQ(s->Specs[1]->PartitionNames[0].O, "p1");
  EXPECT_FALSE(s->Specs[1]->PartitionNames[0].DoubleQuoted);

  auto* an = One<ast::AnalyzeTableStmt>("ALTER TABLE t ANALYZE PARTITION p1, p2 INDEX i1");
  ASSERT_NE(an, nullptr);
  EXPECT_EQ(an->PartitionNames.size(), 2u);
  EXPECT_TRUE(an->IndexFlag);
  EXPECT_EQ(an->ColumnChoice, common::model::DefaultChoice);
}

TEST_F(LegacyDdlTest, Analyze) {
  auto* a = One<ast::AnalyzeTableStmt>("ANALYZE TABLE t1, t2 ALL COLUMNS");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->TableNames.size(), 2u);
  EXPECT_EQ(a->ColumnChoice, common::model::AllColumns);
  a = One<ast::AnalyzeTableStmt>("ANALYZE TABLE t PARTITION p COLUMNS a, b");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->PartitionNames.size(), 1u);
  EXPECT_EQ(a->ColumnNames.size(), 2u);
  EXPECT_EQ(a->ColumnChoice, common::model::ColumnList);
  EXPECT_FALSE(a->IndexFlag);
  a = One<ast::AnalyzeTableStmt>("ANALYZE TABLE t INDEX i");
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(a->IndexFlag);
  EXPECT_EQ(a->IndexNames.size(), 1u);
  EXPECT_TRUE(IsPositionalError("ANALYZE TABLE t1, t2 INDEX i"));
}

TEST_F(LegacyDdlTest, Partitioning) {
  auto* s = One<ast::CreateTableStmt>("CREATE TABLE t (a INT) PARTITION BY HASH (a)");
  ASSERT_NE(s, nullptr);
  ASSERT_NE(s->Partition, nullptr);
  EXPECT_EQ(s->Partition->Method.Num, 1u);
  EXPECT_FALSE(s->Partition->Method.Linear);

  s = One<ast::CreateTableStmt>("CREATE TABLE t (a INT) PARTITION BY RANGE (a) INTERVAL (10)");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->Partition->Method.Num, 0u);
  ASSERT_NE(s->Partition->Method.Interval, nullptr);
  EXPECT_EQ(s->Partition->Method.Interval->IntervalExpr.TimeUnit, ast::TimeUnitInvalid);

  s = One<ast::CreateTableStmt>(
      "CREATE TABLE t (a DATE) PARTITION BY RANGE (a) INTERVAL (1 MONTH) FIRST PARTITION LESS "
      "THAN ('2020-01-01') LAST PARTITION LESS THAN ('2021-01-01') NULL PARTITION MAXVALUE "
      "PARTITION");
  ASSERT_NE(s, nullptr);
  const ast::PartitionInterval* i = s->Partition->Method.Interval;
  ASSERT_NE(i, nullptr);
  EXPECT_EQ(i->IntervalExpr.TimeUnit, ast::TimeUnitMonth);
  EXPECT_NE(i->FirstRangeEnd, nullptr);
  EXPECT_NE(i->LastRangeEnd, nullptr);
  EXPECT_TRUE(i->NullPart);
  EXPECT_TRUE(i->MaxValPart);
  EXPECT_EQ(i->Text(),
            "INTERVAL (1 MONTH) FIRST PARTITION LESS THAN ('2020-01-01') LAST PARTITION LESS THAN "
            "('2021-01-01') NULL PARTITION MAXVALUE PARTITION");

  s = One<ast::CreateTableStmt>(
      "CREATE TABLE t (a INT) PARTITION BY LIST (a) (PARTITION p0 VALUES IN (1, 2), PARTITION p1 "
      "DEFAULT)");
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->Partition->Definitions.size(), 2u);
  EXPECT_EQ(s->Partition->Method.Num, 2u);
  EXPECT_EQ(s->Partition->Definitions[0]->Clause->Values.size(), 2u);
  EXPECT_TRUE(s->Partition->Definitions[1]->Clause->Values.empty());

  s = One<ast::CreateTableStmt>(
      "CREATE TABLE t (a INT, b INT) PARTITION BY RANGE (a) SUBPARTITION BY HASH (b) (PARTITION "
      "p0 VALUES LESS THAN (1) ENGINE = x (SUBPARTITION s0, SUBPARTITION s1))");
  ASSERT_NE(s, nullptr);
  ASSERT_NE(s->Partition->Sub, nullptr);
  EXPECT_EQ(s->Partition->Sub->Num, 2u);
  EXPECT_EQ(s->Partition->Definitions[0]->Options.size(), 1u);
  EXPECT_EQ(s->Partition->Definitions[0]->Sub[1]->Name.O, "s1");

  struct Case {
    std::string_view sql;
    std::string_view message;
  } cases[] = {
      {"PARTITION BY HASH (a) PARTITIONS 0", "[ddl:1504]Number of partitions = 0"},
      {"PARTITION BY HASH (a) SUBPARTITION BY HASH (a) SUBPARTITIONS 0",
       "[ddl:1504]Number of subpartitions = 0"},
      {"PARTITION BY RANGE (a)", "[ddl:1492]For RANGE partitions each partition must be defined"},
      {"PARTITION BY RANGE (a) PARTITIONS 3 (PARTITION p0 VALUES LESS THAN (10), PARTITION p1 "
       "VALUES LESS THAN MAXVALUE)",
       "[ddl:1484]"},
      {"PARTITION BY RANGE COLUMNS (a, b) (PARTITION p0 VALUES LESS THAN (1))", "[ddl:1653]"},
      {"PARTITION BY RANGE (a) (PARTITION p0 VALUES LESS THAN (1, 2))", "[ddl:1657]"},
      {"PARTITION BY LIST (a) (PARTITION p0 VALUES IN ((1, 2)))", "[ddl:1658]"},
      {"PARTITION BY LIST (a) (PARTITION p0)",
       "Syntax : LIST PARTITIONING requires definition of VALUES IN for each partition"},
      {"PARTITION BY HASH (a) (PARTITION p0 VALUES LESS THAN (5))", "[ddl:1480]"},
      {"PARTITION BY RANGE (a) (PARTITION p0 VALUES LESS THAN (1) (SUBPARTITION s0))",
       "[ddl:1500]"},
      {"PARTITION BY RANGE (a) SUBPARTITION BY HASH (b) SUBPARTITIONS 2 (PARTITION p0 VALUES "
       "LESS THAN (1) (SUBPARTITION s0, SUBPARTITION s1, SUBPARTITION s2))",
       "[ddl:1485]"},
      {"PARTITION BY SYSTEM_TIME", "[ddl:4128]"},
      {"PARTITION BY SYSTEM_TIME LIMIT 10 (PARTITION p0, PARTITION p1)", "[ddl:4128]"},
  };
  for (const Case& c : cases) {
    std::string sql = "CREATE TABLE t (a INT, b INT) " + std::string(c.sql);
    EXPECT_NE(ErrorOf(sql).find(c.message), std::string::npos) << sql << ": " << ErrorOf(sql);
  }
  for (std::string_view sql :
       {"CREATE TABLE t (a INT) PARTITION BY KEY (a)", "ALTER TABLE t ALGORITHM = INPLACE",
        "ALTER TABLE t DROP PARTITION p1, ADD COLUMN c INT"}) {
    EXPECT_TRUE(IsPositionalError(sql)) << sql;
  }
  EXPECT_NE(ErrorOf("ALTER TABLE t LOCK = fast").find("[parser:1801]Unknown LOCK type 'fast'"),
            std::string::npos);
}

// Long lists parse whole; a default nested too deep ends with the depth error.
TEST_F(LegacyDdlTest, BadInput) {
  constexpr int kMany = 10000;
  auto joined = [](std::string_view head, std::string_view item, std::string_view tail) {
    std::string s(head);
    for (int i = 0; i < kMany; i++) {
      if (i > 0) s += ", ";
      std::string one(item);
      for (size_t at; (at = one.find('#')) != std::string::npos;) {
        one.replace(at, 1, std::to_string(i));
      }
      s += one;
    }
    return s + std::string(tail);
  };
  // The trees view their texts, which live as long as the checks.
  const std::string columns = joined("CREATE TABLE t (", "c# INT", ")");
  const std::string partitions = joined("CREATE TABLE t (a INT) PARTITION BY RANGE (a) (",
                                        "PARTITION p# VALUES LESS THAN (#)", ")");
  const std::string grantees = joined("GRANT SELECT ON *.* TO ", "u#@h", "");
  auto* t = One<ast::CreateTableStmt>(columns);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->Cols.size(), size_t{kMany});
  t = One<ast::CreateTableStmt>(partitions);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->Partition->Definitions.size(), size_t{kMany});
  EXPECT_EQ(t->Partition->Method.Num, uint64_t{kMany});
  auto* g = One<ast::GrantStmt>(grantees);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->Users.size(), size_t{kMany});

  auto nested = [](std::string_view head, std::string_view open, std::string_view mid,
                   std::string_view close, std::string_view tail) {
    std::string s(head);
    for (int i = 0; i < 100000; i++) s += open;
    s += mid;
    for (int i = 0; i < 100000; i++) s += close;
    return s + std::string(tail);
  };
  constexpr std::string_view kCreate = "CREATE TABLE t (a INT DEFAULT ";
  constexpr std::string_view kAlter = "ALTER TABLE t ALTER c SET DEFAULT (";
  struct Deep {
    std::string sql;
    std::string_view error;
  } deeps[] = {
      {nested(kCreate, "(", "uuid()", ")", ")"),
       "[parser:1149]the text nests parentheses deeper than 1000 levels"},
      {nested(kAlter, "- ", "1", "", ")"), "the expression nests deeper than 1000 levels"},
  };
  for (const Deep& d : deeps) {
    ParseResult r = parser.ParseSQL(d.sql);
    EXPECT_TRUE(r.stmts.empty());
    ASSERT_TRUE(r.err);
    EXPECT_NE(r.err.Text().find(d.error), std::string::npos) << r.err.Text();
  }
}

}  // namespace
}  // namespace quorin::mysql_parser::mysql_parser_todo_del
