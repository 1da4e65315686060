// The DDL rules: column definitions and options, constraints and references,
// index options, CREATE TABLE with its partitioning, ALTER TABLE, CREATE
// INDEX, CREATE VIEW, DROP, TRUNCATE, COMMENT and RENAME.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "common/ast/column.h"
#include "common/ast/table.h"
#include "common/ast/tree_test_util.h"
#include "oracle_parser/ast/ddl_alter_table.h"
#include "oracle_parser/ast/ddl_comments.h"
#include "oracle_parser/ast/ddl_create_table.h"
#include "oracle_parser/ast/ddl_objects.h"
#include "oracle_parser/ast/ddl_view_sequence.h"
#include "oracle_parser/ast/dml_select.h"
#include "oracle_parser/ast/expressions.h"
#include "oracle_parser/ast/partition.h"
#include "oracle_parser/ast/utility_stmts.h"
#include "oracle_parser/test_util.h"

namespace quorin::oracle_parser {
namespace {

using common::ast::dyn_cast;

class DdlTest : public testing::ParserTest {
 protected:
  DdlTest() = default;
  explicit DdlTest(int32_t target) : testing::ParserTest(target) {}

  ast::CreateTableStmt* Table(std::string_view sql) { return One<ast::CreateTableStmt>(sql); }
  // The error text of a failing statement contains want.
  void ExpectError(std::string_view sql, std::string_view want) {
    std::string err = ErrorOf(sql);
    EXPECT_NE(err.find(want), std::string::npos) << sql << ": " << err;
  }
};

class DdlOceanBaseTest : public DdlTest {
 protected:
  DdlOceanBaseTest() : DdlTest(9) {}
};

TEST_F(DdlTest, ColumnOptionsKeepSourceOrder) {
  struct Case {
    std::string_view sql;
    std::vector<ast::ColumnOptionType> kinds;
  } cases[] = {
      {"CREATE TABLE t (c NUMBER DEFAULT 0 NOT NULL)",
       {ast::ColumnOptionDefaultValue, ast::ColumnOptionNotNull}},
      {"CREATE TABLE t (c DATE)", {}},
      {"CREATE TABLE t (c NUMBER CONSTRAINT nn NOT NULL NULL UNIQUE KEY PRIMARY KEY KEY)",
       {ast::ColumnOptionNotNull, ast::ColumnOptionNull, ast::ColumnOptionUniqKey,
        ast::ColumnOptionPrimaryKey, ast::ColumnOptionPrimaryKey}},
      {"CREATE TABLE t (c NUMBER ENABLE COMMENT 'x' CHECK (c > 0) AUTO_INCREMENT DISABLE)",
       {ast::ColumnOptionNoOption, ast::ColumnOptionComment, ast::ColumnOptionCheck,
        ast::ColumnOptionAutoIncrement, ast::ColumnOptionNoOption}},
      {"CREATE TABLE t (c TIMESTAMP ON UPDATE LOCALTIMESTAMP(3) COLLATE utf8mb4_bin)",
       {ast::ColumnOptionOnUpdate, ast::ColumnOptionCollate}},
  };
  for (const Case& c : cases) {
    auto* n = Table(c.sql);
    ASSERT_NE(n, nullptr) << c.sql;
    ASSERT_EQ(n->Cols.size(), 1u) << c.sql;
    ASSERT_EQ(n->Cols[0]->Options.size(), c.kinds.size()) << c.sql;
    for (std::size_t i = 0; i < c.kinds.size(); i++) {
      EXPECT_EQ(n->Cols[0]->Options[i]->Tp, c.kinds[i]) << c.sql << " #" << i;
    }
  }
  auto* n = Table("CREATE TABLE t (c TIMESTAMP ON UPDATE LOCALTIMESTAMP(3), d)");
  ASSERT_NE(n, nullptr);
  auto* f = dyn_cast<ast::FuncCallExpr>(n->Cols[0]->Options[0]->Expr);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->FnName.O, "CURRENT_TIMESTAMP");
  EXPECT_EQ(f->Args.size(), 1u);
  EXPECT_EQ(n->Cols[1]->Tp, nullptr);
  n = Table("CREATE TABLE t (c NUMBER CONSTRAINT nn NOT NULL, d INT CONSTRAINT NOT NULL)");
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->Cols[0]->Options[0]->ConstraintName, "nn");
  EXPECT_EQ(n->Cols[1]->Options[0]->ConstraintName, "");
}

TEST_F(DdlTest, CreateTableForms) {
  auto* n = Table("CREATE TABLE t");
  ASSERT_NE(n, nullptr);
  EXPECT_TRUE(n->Cols.empty());
  EXPECT_TRUE(n->Constraints.empty());
  n = Table("CREATE TABLE t (a NUMBER)");
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->TemporaryKeyword, ast::TemporaryNone);
  EXPECT_TRUE(n->Options.empty());
  EXPECT_EQ(n->Partition, nullptr);
  EXPECT_EQ(n->Select, nullptr);
  EXPECT_FALSE(n->TemporaryOnCommitExist);

  n = Table("CREATE GLOBAL TEMPORARY TABLE t (a INT) ON COMMIT PRESERVE ROWS");
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->TemporaryKeyword, ast::TemporaryGlobal);
  EXPECT_TRUE(n->TemporaryOnCommitExist);
  EXPECT_FALSE(n->OnCommitDelete);
  n = Table("CREATE GLOBAL TEMPORARY TABLE t (a INT) ON COMMIT DELETE ROWS");
  ASSERT_NE(n, nullptr);
  EXPECT_TRUE(n->OnCommitDelete);
  n = Table("CREATE PRIVATE TEMPORARY TABLE t (a INT)");
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->TemporaryKeyword, ast::TemporaryPrivate);

  EXPECT_EQ(ErrorOf("CREATE TABLE t (a INT) ON COMMIT DELETE ROWS"),
            "在第 1 行，第 44 列附近 \"\"GLOBAL TEMPORARY 和 ON COMMIT DELETE ROWS 必须同时出现 ");

  n = Table("CREATE TABLE t (a INT, CONSTRAINT pk PRIMARY KEY (a), b INT)");
  ASSERT_NE(n, nullptr);
  ASSERT_EQ(n->Cols.size(), 2u);
  EXPECT_EQ(n->Cols[1]->Name->Name.O(), "b");
  ASSERT_EQ(n->Constraints.size(), 1u);
  EXPECT_EQ(n->Constraints[0]->Name, "pk");

  // "(" after the name starts the element list.
  EXPECT_TRUE(IsSyntaxError("CREATE TABLE t (SELECT a FROM s)"));
  n = Table("CREATE TABLE t AS (SELECT a FROM s)");
  ASSERT_NE(n, nullptr);
  auto* s = dyn_cast<ast::SelectStmt>(n->Select);
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->IsInBraces);
  n = Table("CREATE TABLE t SELECT a FROM s");
  ASSERT_NE(n, nullptr);
  EXPECT_NE(dyn_cast<ast::SelectStmt>(n->Select), nullptr);
  n = Table("CREATE TABLE t (a INT) AS");
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->Select, nullptr);

  // Clauses only in their order.
  EXPECT_NE(Table("CREATE TABLE t (a INT) NOLOGGING PARALLEL 4"), nullptr);
  EXPECT_NE(Table("CREATE TABLE t (a INT) TABLESPACE users PCTFREE 10 STORAGE (INITIAL 65536) "
                  "NOLOGGING"),
            nullptr);
  EXPECT_NE(Table("CREATE TABLE t (a INT) SEGMENT CREATION DEFERRED COMPRESS PCTUSED 40 "
                  "INITRANS 2 MAXTRANS 9 STORAGE (MINEXTENTS 1 PCTINCREASE 0 FREELISTS 2 "
                  "FREELIST GROUPS 2) TABLESPACE ts ENABLE NOPARALLEL INMEMORY NO INMEMORY"),
            nullptr);
  EXPECT_TRUE(IsSyntaxError("CREATE TABLE t (a INT) PARALLEL 4 NOLOGGING"));
  EXPECT_TRUE(IsSyntaxError("CREATE TABLE t (a INT) SEGMENT CREATION IMMEDIATE"));
  EXPECT_TRUE(IsSyntaxError("CREATE TABLE t (a INT) COMMENT 'x' ON COMMIT DELETE ROWS"));

  n = Table("CREATE TABLE t (a INT) PARALLEL 4 COMPRESSION 'zlib'");
  ASSERT_NE(n, nullptr);
  ASSERT_EQ(n->Options.size(), 2u);
  EXPECT_EQ(n->Options[0]->Tp, ast::TableOptionNone);
  EXPECT_EQ(n->Options[1]->Tp, ast::TableOptionCompression);
  EXPECT_EQ(n->Options[1]->StrValue, "zlib");
  // The empty option prints nothing, not a stray blank.
  EXPECT_EQ(testing::Print(n), "CREATE TABLE t (a int) COMPRESSION = 'zlib'");
  n = Table("CREATE TABLE t (a INT) FORCE AUTO_INCREMENT = ?");
  ASSERT_NE(n, nullptr);
  ASSERT_EQ(n->Options.size(), 1u);
  EXPECT_NE(n->Options[0]->Value, nullptr);
  EXPECT_TRUE(n->Options[0]->BoolValue);

  ParseResult r = parser.ParseSQL("CREATE TABLE t (a INT) UNION = (t1, t2)");
  ASSERT_FALSE(r.err) << r.err.Text();
  ASSERT_EQ(r.warns.size(), 1u);
  EXPECT_NE(r.warns[0].Text().find("UNION option 子句已被解析但所有存储引擎都将其忽略。"),
            std::string::npos);
}

TEST_F(DdlTest, Constraints) {
  struct Case {
    std::string_view sql;
    ast::ConstraintType tp;
    std::string_view name;
    std::size_t keys;
    bool ifNotExists;
  } cases[] = {
      {"UNIQUE (a, b)", ast::ConstraintUniq, "", 2, false},
      {"UNIQUE KEY uk (a)", ast::ConstraintUniq, "uk", 1, false},
      {"KEY IF NOT EXISTS k (a)", ast::ConstraintIndex, "k", 1, true},
      {"INDEX k (a)", ast::ConstraintIndex, "k", 1, false},
      {"FULLTEXT KEY f (a)", ast::ConstraintFulltext, "f", 1, false},
      {"CONSTRAINT \"Ck\" CHECK (a > 0) DISABLE", ast::ConstraintCheck, "Ck", 0, false},
      {"CONSTRAINT pk PRIMARY KEY (a) USING INDEX TABLESPACE ts", ast::ConstraintPrimaryKey, "pk",
       1, false},
      {"CONSTRAINT named UNIQUE own (a)", ast::ConstraintUniq, "own", 1, false},
  };
  for (const Case& c : cases) {
    std::string sql = "CREATE TABLE t (a INT, " + std::string(c.sql) + ")";
    auto* n = Table(sql);
    ASSERT_NE(n, nullptr) << sql;
    ASSERT_EQ(n->Constraints.size(), 1u) << sql;
    ast::Constraint* k = n->Constraints[0];
    EXPECT_EQ(k->Tp, c.tp) << sql;
    EXPECT_EQ(k->Name, c.name) << sql;
    EXPECT_EQ(k->Keys.size(), c.keys) << sql;
    EXPECT_EQ(k->IfNotExists, c.ifNotExists) << sql;
  }
  auto* n = Table("CREATE TABLE t (a INT, CHECK (a > 0), CONSTRAINT c2 CHECK (a < 9) DISABLE)");
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->Constraints[0]->Option, nullptr);
  ASSERT_NE(n->Constraints[1]->Option, nullptr);
  EXPECT_EQ(n->Constraints[1]->Option->Disbility, ast::ConstraintDisbilityDisable);
}

TEST_F(DdlTest, References) {
  auto* n = Table("CREATE TABLE t (a INT, FOREIGN KEY (a) REFERENCES p)");
  ASSERT_NE(n, nullptr);
  ast::ReferenceDef* r = n->Constraints[0]->Refer;
  ASSERT_NE(r, nullptr);
  EXPECT_FALSE(r->IndexPartSpecificationsPresent);
  EXPECT_EQ(r->OnDelete->ReferOpt, common::model::ReferOptionNoOption);
  EXPECT_EQ(r->OnUpdate->ReferOpt, common::model::ReferOptionNoOption);
  for (std::string_view sql :
       {"CREATE TABLE t (a INT REFERENCES p (id) ON UPDATE CASCADE ON DELETE SET NULL)",
        "CREATE TABLE t (a INT REFERENCES p (id) ON DELETE SET NULL ON UPDATE CASCADE)"}) {
    n = Table(sql);
    ASSERT_NE(n, nullptr) << sql;
    r = n->Cols[0]->Options[0]->Refer;
    ASSERT_NE(r, nullptr) << sql;
    EXPECT_EQ(r->OnDelete->ReferOpt, common::model::ReferOptionSetNull) << sql;
    EXPECT_EQ(r->OnUpdate->ReferOpt, common::model::ReferOptionCascade) << sql;
    EXPECT_EQ(r->IndexPartSpecifications.size(), 1u) << sql;
  }
  ParseResult res =
      parser.ParseSQL("CREATE TABLE t (a INT REFERENCES p (id) ON DELETE SET DEFAULT)");
  ASSERT_FALSE(res.err) << res.err.Text();
  ASSERT_EQ(res.stmts.size(), 1u);
  ASSERT_EQ(res.warns.size(), 1u);
  EXPECT_NE(res.warns[0].Text().find("SET DEFAULT 子句已被解析但所有存储引擎都将其忽略。"),
            std::string::npos);
  // ON after REFERENCES continues the clause.
  EXPECT_TRUE(
      IsSyntaxError("CREATE TABLE t (a TIMESTAMP REFERENCES p ON UPDATE CURRENT_TIMESTAMP)"));
  EXPECT_NE(Table("CREATE TABLE t (a TIMESTAMP ON UPDATE CURRENT_TIMESTAMP REFERENCES p)"),
            nullptr);
}

TEST_F(DdlTest, IndexOptionMerge) {
  struct Case {
    std::string_view options;
    std::string_view indexName;
    ast::ConstraintDisbility state;
    std::string_view comment;
  } cases[] = {
      {"USING INDEX idx ENABLE", "idx", ast::ConstraintDisbilityEnable, ""},
      // The name survives whichever option carries it.
      {"ENABLE USING INDEX idx", "idx", ast::ConstraintDisbilityEnable, ""},
      {"USING INDEX s.idx", "idx", ast::ConstraintDisbilityDefault, ""},
      {"COMMENT 'a' COMMENT 'b' DISABLE", "", ast::ConstraintDisbilityDisable, "b"},
      {"ENABLE NOVALIDATE", "", ast::ConstraintDisbilityEnableNovalidate, ""},
      {"DISABLE NOVALIDATE", "", ast::ConstraintDisbilityDisableNovalidate, ""},
      {"NOVALIDATE", "", ast::ConstraintDisbilityNovalidate, ""},
  };
  for (const Case& c : cases) {
    std::string sql = "CREATE TABLE t (a INT, PRIMARY KEY (a) " + std::string(c.options) + ")";
    auto* n = Table(sql);
    ASSERT_NE(n, nullptr) << sql;
    ast::IndexOption* o = n->Constraints[0]->Option;
    ASSERT_NE(o, nullptr) << sql;
    EXPECT_EQ(o->IndexName.O, c.indexName) << sql;
    EXPECT_EQ(o->Disbility, c.state) << sql;
    EXPECT_EQ(o->Comment, c.comment) << sql;
  }
  auto* n = Table("CREATE TABLE t (a INT, PRIMARY KEY (a))");
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->Constraints[0]->Option, nullptr);
}

// NOVALIDATE is kept whatever the target: the target must not check the rows.
TEST_F(DdlTest, NovalidateIsKept) {
  auto* n = Table("CREATE TABLE t (a INT, CHECK (a > 0) NOVALIDATE)");
  ASSERT_NE(n, nullptr);
  ASSERT_NE(n->Constraints[0]->Option, nullptr);
  EXPECT_EQ(n->Constraints[0]->Option->Disbility, ast::ConstraintDisbilityNovalidate);
}

TEST_F(DdlOceanBaseTest, NovalidateForOceanBase) {
  auto* n = Table("CREATE TABLE t (a INT, CHECK (a > 0) NOVALIDATE)");
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->Constraints[0]->Option->Disbility, ast::ConstraintDisbilityNovalidate);
  n = Table("CREATE TABLE t (a INT, PRIMARY KEY (a) ENABLE NOVALIDATE)");
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->Constraints[0]->Option->Disbility, ast::ConstraintDisbilityEnableNovalidate);
}

TEST_F(DdlTest, PartitionErrors) {
  struct Case {
    std::string_view clause;
    std::string_view error;
  } cases[] = {
      {"HASH (a) PARTITIONS 3 (PARTITION p1, PARTITION p2)",
       "Wrong number of partitions defined, mismatch with previous setting"},
      {"HASH (a) PARTITIONS 0", "Number of partitions = 0 is not an allowed value"},
      {"HASH (a) SUBPARTITION BY HASH (b) SUBPARTITIONS 0",
       "Number of subpartitions = 0 is not an allowed value"},
      {"RANGE (d)", "For RANGE partitions each partition must be defined"},
      {"LIST (c) (PARTITION p1 VALUES (('a', 'b')))",
       "Row expressions in VALUES IN only allowed for multi-field column partitioning"},
      {"RANGE (d) (PARTITION p1 VALUES LESS THAN (1, 2))",
       "Cannot have more than one value for this type of RANGE partitioning"},
      {"HASH (a) (PARTITION p1 VALUES LESS THAN (1))",
       "Only RANGE PARTITIONING can use VALUES LESS THAN in partition definition"},
      {"RANGE (d) SUBPARTITION BY HASH (k) SUBPARTITIONS 2 (PARTITION p1 VALUES LESS THAN (10) "
       "(SUBPARTITION s1, SUBPARTITION s2), PARTITION p2 VALUES LESS THAN (20) (SUBPARTITION s3))",
       "Wrong number of subpartitions defined, mismatch with previous setting"},
      {"RANGE (d) (PARTITION p1 VALUES LESS THAN (10) (SUBPARTITION s1))",
       "It is only possible to mix RANGE/LIST partitioning with HASH/KEY partitioning"},
      {"SYSTEM_TIME (PARTITION p0 CURRENT)",
       "Wrong Partitions: must have at least one HISTORY and exactly one last CURRENT"},
  };
  for (const Case& c : cases) {
    ExpectError("CREATE TABLE t (a INT) PARTITION BY " + std::string(c.clause), c.error);
  }
}

TEST_F(DdlTest, PartitionClauses) {
  auto* n = Table("CREATE TABLE t (a INT) PARTITION BY HASH (a) PARTITIONS 4");
  ASSERT_NE(n, nullptr);
  ASSERT_NE(n->Partition, nullptr);
  EXPECT_EQ(n->Partition->Method.Tp, common::model::PartitionTypeHash);
  EXPECT_EQ(n->Partition->Method.Num, 4u);
  EXPECT_EQ(n->Partition->Method.ColumnNames.size(), 1u);
  EXPECT_EQ(n->Partition->Table, n->Table);
  n = Table("CREATE TABLE t (a INT) PARTITION BY HASH (a)");
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->Partition->Method.Num, 1u);

  n = Table(
      "CREATE TABLE t (d INT) PARTITION BY RANGE (d) (PARTITION p1 VALUES LESS THAN (10), "
      "PARTITION p2 VALUES LESS THAN (MAXVALUE))");
  ASSERT_NE(n, nullptr);
  ASSERT_EQ(n->Partition->Definitions.size(), 2u);
  EXPECT_EQ(n->Partition->Method.Num, 2u);
  EXPECT_EQ(n->Partition->Definitions[1]->Clause->Kind, ast::PartitionDefinitionClauseLessThan);
  EXPECT_NE(dyn_cast<ast::MaxValueExpr>(n->Partition->Definitions[1]->Clause->Exprs[0]), nullptr);

  n = Table(
      "CREATE TABLE t (d DATE) PARTITION BY RANGE (d) INTERVAL (NUMTOYMINTERVAL(1, 'MONTH')) "
      "(PARTITION p0 VALUES LESS THAN (5))");
  ASSERT_NE(n, nullptr);
  ast::PartitionInterval* i = n->Partition->Method.Interval;
  ASSERT_NE(i, nullptr);
  EXPECT_EQ(i->Text(), "INTERVAL (NUMTOYMINTERVAL(1, 'MONTH')) ");
  EXPECT_EQ(i->IntervalExpr.TimeUnit, ast::TimeUnitInvalid);
  n = Table("CREATE TABLE t (d DATE) PARTITION BY RANGE (d) INTERVAL (7 DAY) MAXVALUE PARTITION");
  ASSERT_NE(n, nullptr);
  i = n->Partition->Method.Interval;
  ASSERT_NE(i, nullptr);
  EXPECT_EQ(i->Text(), "INTERVAL (7 DAY) MAXVALUE PARTITION");
  EXPECT_EQ(i->IntervalExpr.TimeUnit, ast::TimeUnitDay);
  EXPECT_TRUE(i->MaxValPart);
  n = Table(
      "CREATE TABLE t (d INT) PARTITION BY RANGE (d) INTERVAL (10) FIRST PARTITION LESS THAN "
      "(100) LAST PARTITION LESS THAN (1000)");
  ASSERT_NE(n, nullptr);
  i = n->Partition->Method.Interval;
  ASSERT_NE(i, nullptr);
  ASSERT_NE(i->FirstRangeEnd, nullptr);
  ASSERT_NE(i->LastRangeEnd, nullptr);
  EXPECT_EQ(testing::Print(i->FirstRangeEnd), "100");
  EXPECT_EQ(testing::Print(i->LastRangeEnd), "1000");

  n = Table(
      "CREATE TABLE t (c VARCHAR2(1)) PARTITION BY LIST (c) (PARTITION p1 VALUES ('a', 'b'), "
      "PARTITION p2 DEFAULT)");
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->Partition->Definitions[0]->Clause->Values.size(), 2u);
  EXPECT_EQ(n->Partition->Definitions[1]->Clause->Kind, ast::PartitionDefinitionClauseIn);
  EXPECT_TRUE(n->Partition->Definitions[1]->Clause->Values.empty());

  n = Table(
      "CREATE TABLE t (d INT) PARTITION BY RANGE (d) SUBPARTITION BY HASH (k) SUBPARTITIONS 2 "
      "(PARTITION p1 VALUES LESS THAN (10) (SUBPARTITION s1 COMMENT = 'x' COMMENT 'y', "
      "SUBPARTITION s2))");
  ASSERT_NE(n, nullptr);
  ASSERT_NE(n->Partition->Sub, nullptr);
  EXPECT_EQ(n->Partition->Sub->Num, 2u);
  ASSERT_EQ(n->Partition->Definitions[0]->Sub.size(), 2u);
  EXPECT_EQ(n->Partition->Definitions[0]->Sub[0]->Options.size(), 2u);
}

TEST_F(DdlTest, AlterTable) {
  struct Case {
    std::string_view sql;
    std::vector<ast::AlterTableType> kinds;
  } cases[] = {
      {"ALTER TABLE t", {}},
      {"ALTER TABLE t ADD c NUMBER FIRST", {ast::AlterTableAddColumns}},
      {"ALTER TABLE t ADD COLUMN c NUMBER AFTER b", {ast::AlterTableAddColumns}},
      {"ALTER TABLE t COMMENT = 'a', ADD c NUMBER",
       {ast::AlterTableOption, ast::AlterTableAddColumns}},
      {"ALTER TABLE t COMMENT = 'a' PARALLEL 2", {ast::AlterTableOption}},
      {"ALTER TABLE t DROP CONSTRAINT ck1 DROP INDEX", {ast::AlterTableDropCheck}},
      {"ALTER TABLE t DROP COLUMN partition, DROP PARTITION p1, p2",
       {ast::AlterTableDropColumn, ast::AlterTableDropPartition}},
      {"ALTER TABLE t RENAME INDEX i1 TO i2, RENAME KEY i1 TO i2",
       {ast::AlterTableRenameIndex, ast::AlterTableRenameIndex}},
      {"ALTER TABLE t ADD PARTITION (PARTITION p3 VALUES LESS THAN (30))",
       {ast::AlterTableAddPartitions}},
      {"ALTER TABLE t MODIFY partition NUMBER", {ast::AlterTableModifyColumn}},
      {"ALTER TABLE t MOVE TABLESPACE ts, WITH VALIDATION, WITHOUT VALIDATION",
       {ast::AlterTableMoveTablespace, ast::AlterTableWithValidation,
        ast::AlterTableWithoutValidation}},
      {"ALTER TABLE t DROP PRIMARY KEY, DROP UNIQUE (a, b), DROP INDEX i",
       {ast::AlterTableDropPrimaryKey, ast::AlterTableDropUniqueKey, ast::AlterTableDropIndex}},
      {"ALTER TABLE t RENAME COLUMN a TO b, RENAME CONSTRAINT c1 TO c2, RENAME TO u",
       {ast::AlterTableRenameColumn, ast::AlterTableRenameConstraint, ast::AlterTableRenameTable}},
      {"ALTER TABLE t CHANGE COLUMN IF EXISTS a b INT, ADD CONSTRAINT u UNIQUE (b)",
       {ast::AlterTableChangeColumn, ast::AlterTableAddConstraint}},
  };
  for (const Case& c : cases) {
    auto* n = One<ast::AlterTableStmt>(c.sql);
    ASSERT_NE(n, nullptr) << c.sql;
    ASSERT_EQ(n->Specs.size(), c.kinds.size()) << c.sql;
    for (std::size_t i = 0; i < c.kinds.size(); i++) {
      EXPECT_EQ(n->Specs[i]->Tp, c.kinds[i]) << c.sql << " #" << i;
    }
  }
  auto* n = One<ast::AlterTableStmt>("ALTER TABLE t ADD COLUMN c NUMBER AFTER b");
  ASSERT_NE(n, nullptr);
  ASSERT_NE(n->Specs[0]->Position, nullptr);
  EXPECT_EQ(n->Specs[0]->Position->Tp, ast::ColumnPositionNone);
  n = One<ast::AlterTableStmt>(
      "ALTER TABLE t ADD (c1 NUMBER, CONSTRAINT pk PRIMARY KEY (c1), c2 DATE)");
  ASSERT_NE(n, nullptr);
  ASSERT_EQ(n->Specs.size(), 1u);
  ASSERT_EQ(n->Specs[0]->NewColumns.size(), 2u);
  EXPECT_EQ(n->Specs[0]->NewColumns[0]->Name->Name.O(), "c1");
  EXPECT_EQ(n->Specs[0]->NewColumns[1]->Name->Name.O(), "c2");
  EXPECT_EQ(n->Specs[0]->NewConstraints.size(), 1u);

  n = One<ast::AlterTableStmt>("ALTER TABLE t DROP PARTITION \"P1\", p2");
  ASSERT_NE(n, nullptr);
  ASSERT_EQ(n->Specs[0]->PartitionNames.size(), 2u);
  EXPECT_EQ(n->Specs[0]->PartitionNames[0].O, "P1");
  EXPECT_TRUE(n->Specs[0]->PartitionNames[0].DoubleQuoted);
  EXPECT_FALSE(n->Specs[0]->PartitionNames[1].DoubleQuoted);

  n = One<ast::AlterTableStmt>("ALTER TABLE t TRUNCATE PARTITION ALL");
  ASSERT_NE(n, nullptr);
  EXPECT_TRUE(n->Specs[0]->OnAllPartitions);
  EXPECT_EQ(n->Specs[0]->UpdateIndexType, ast::UpdateIndexNone);
  n = One<ast::AlterTableStmt>("ALTER TABLE t TRUNCATE PARTITION p1 UPDATE INDEXES");
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->Specs[0]->UpdateIndexType, ast::UpdateIndexDefault);
  n = One<ast::AlterTableStmt>("ALTER TABLE t EXCHANGE PARTITION p1 WITH TABLE t2");
  ASSERT_NE(n, nullptr);
  EXPECT_TRUE(n->Specs[0]->WithValidation);
  n = One<ast::AlterTableStmt>(
      "ALTER TABLE t EXCHANGE PARTITION p1 WITH TABLE t2 WITHOUT VALIDATION");
  ASSERT_NE(n, nullptr);
  EXPECT_FALSE(n->Specs[0]->WithValidation);

  n = One<ast::AlterTableStmt>("ALTER TABLE t MODIFY PARTITION BY HASH (a) PARTITIONS 2");
  ASSERT_NE(n, nullptr);
  ASSERT_EQ(n->Specs.size(), 1u);
  EXPECT_EQ(n->Specs[0]->Tp, ast::AlterTablePartition);
  ASSERT_NE(n->Specs[0]->Partition, nullptr);
  EXPECT_EQ(n->Specs[0]->Partition->Table, n->Table);

  EXPECT_TRUE(IsSyntaxError("ALTER TABLE t DROP PARTITION"));
  // Nothing after MODIFY has no partitioning to build.
  EXPECT_TRUE(IsErrSyntax("ALTER TABLE t MODIFY"));
}

// What the source states survives printing.
TEST_F(DdlTest, PrintKeepsWhatWasRead) {
  struct Case {
    std::string_view sql, printed;
  } cases[] = {
      {"CREATE TABLE t (a INT, CHECK (a > 0) DISABLE)",
       "CREATE TABLE t (a int,CHECK(a>0) DISABLE)"},
      {"CREATE TABLE t (a INT, CONSTRAINT c CHECK (a > 0) ENABLE, PRIMARY KEY (a) DISABLE)",
       "CREATE TABLE t (a int,CONSTRAINT c CHECK(a>0) ENABLE,PRIMARY KEY(a) DISABLE)"},
      {"CREATE TABLE t (a INT, CHECK (a > 0))", "CREATE TABLE t (a int,CHECK(a>0))"},
      {"ALTER TABLE t ADD CONSTRAINT c CHECK (a > 0) DISABLE",
       "ALTER TABLE t ADD CONSTRAINT c CHECK(a>0) DISABLE"},
      {"ALTER TABLE t MODIFY (a INT, CONSTRAINT c UNIQUE (a))",
       "ALTER TABLE t MODIFY(a int,CONSTRAINT c UNIQUE(a))"},
      {"ALTER TABLE t MODIFY (CONSTRAINT c UNIQUE (a), CONSTRAINT d CHECK (a > 0) DISABLE)",
       "ALTER TABLE t MODIFY(CONSTRAINT c UNIQUE(a),CONSTRAINT d CHECK(a>0) DISABLE)"},
      {"ALTER TABLE t MODIFY (a INT)", "ALTER TABLE t MODIFY a int"},
      {"ALTER TABLE t MODIFY (a INT, b DATE)", "ALTER TABLE t MODIFY(a int,b date)"},
      {"ALTER TABLE t TRUNCATE PARTITION p UPDATE INDEXES",
       "ALTER TABLE t TRUNCATE PARTITION p UPDATE INDEXES"},
      {"ALTER TABLE t COMMENT = 'a' PARALLEL 2", "ALTER TABLE t COMMENT = 'a' "},
  };
  for (const Case& c : cases) {
    ParseResult r = parser.ParseSQL(c.sql);
    ASSERT_FALSE(r.err) << c.sql << ": " << r.err.Text();
    ASSERT_EQ(r.stmts.size(), 1u) << c.sql;
    EXPECT_EQ(testing::Print(r.stmts[0]), c.printed) << c.sql;
  }
}

// An ALTER TABLE whose options all carry nothing has no action to print.
TEST_F(DdlTest, AlterTableWithoutPrintableOptionIsNotSupported) {
  for (std::string_view sql : {"ALTER TABLE t PARALLEL 4", "ALTER TABLE t NOPARALLEL",
                               "ALTER TABLE t PARALLEL INMEMORY"}) {
    auto* n = One<ast::AlterTableStmt>(sql);
    ASSERT_NE(n, nullptr) << sql;
    std::string out;
    common::format::RestoreCtx ctx(2049, &out, common::format::DialectRowOf(target_),
                                   common::constant::ORACLE);
    EXPECT_TRUE(common::ast::testing::IsNotSupported(n->Restore(ctx))) << sql << ": " << out;
  }
}

TEST_F(DdlTest, CreateIndex) {
  auto* n = One<ast::CreateIndexStmt>("CREATE INDEX i ON t (a)");
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->KeyType, ast::IndexKeyTypeNone);
  EXPECT_TRUE(n->Schema.O.empty());
  EXPECT_TRUE(n->AsName.O.empty());
  ASSERT_EQ(n->IndexPartSpecifications.size(), 1u);
  EXPECT_EQ(n->IndexPartSpecifications[0]->Length, -1);
  ASSERT_NE(n->IndexRelationClause, nullptr);
  EXPECT_TRUE(n->IndexRelationClause->IndexRelationClauseKeyOpt.empty());
  EXPECT_EQ(n->IndexRelationClause->TableSpace, nullptr);

  n = One<ast::CreateIndexStmt>(
      "CREATE UNIQUE INDEX s.i ON s.t x (c1 DESC, (c2 + 1)) LOCAL TABLESPACE ts NOLOGGING");
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->KeyType, ast::IndexKeyTypeUnique);
  EXPECT_EQ(n->Schema.O, "s");
  EXPECT_EQ(n->IndexName.O, "i");
  EXPECT_EQ(n->Table->Schema().O, "s");
  EXPECT_EQ(n->AsName.O, "x");
  ASSERT_EQ(n->IndexPartSpecifications.size(), 2u);
  EXPECT_TRUE(n->IndexPartSpecifications[0]->Desc);
  EXPECT_NE(n->IndexPartSpecifications[1]->Expr, nullptr);
  const auto& keys = n->IndexRelationClause->IndexRelationClauseKeyOpt;
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(keys[0], ast::IndexRelationClauseKeyLocal);
  EXPECT_EQ(keys[1], ast::IndexRelationClauseKeyNoLogging);
  ASSERT_NE(n->IndexRelationClause->TableSpace, nullptr);
  EXPECT_EQ(n->IndexRelationClause->TableSpace->Name.O, "ts");

  n = One<ast::CreateIndexStmt>("CREATE BITMAP INDEX i ON t (c(10) ASC) LOGGING LOGGING");
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->KeyType, ast::IndexKeyTypeBitMap);
  EXPECT_EQ(n->IndexPartSpecifications[0]->Length, 10);
  EXPECT_EQ(n->IndexRelationClause->IndexRelationClauseKeyOpt.size(), 2u);

  n = One<ast::CreateIndexStmt>(
      "CREATE INDEX i ON t (a) TABLESPACE ts GLOBAL REVERSE USABLE UNUSABLE COMPUTE STATISTICS "
      "DEFERRED INVALIDATION IMMEDIATE INVALIDATION");
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->IndexRelationClause->IndexRelationClauseKeyOpt.size(), 7u);
  EXPECT_EQ(n->IndexRelationClause->IndexRelationClauseKeyOpt[6], ast::IndexRelationImmediate);
  EXPECT_TRUE(IsSyntaxError("CREATE INDEX i ON t (UPPER(c))"));
  EXPECT_NE(One<ast::CreateIndexStmt>("CREATE INDEX i ON t ((UPPER(c)))"), nullptr);
  EXPECT_TRUE(IsSyntaxError("CREATE INDEX i ON t (a) TABLESPACE ts1 TABLESPACE ts2"));
}

TEST_F(DdlTest, CreateView) {
  auto* n = One<ast::CreateViewStmt>(
      "CREATE OR REPLACE FORCE EDITIONABLE VIEW v (a, \"B\") AS SELECT 1, 2 FROM dual WITH "
      "READ ONLY");
  ASSERT_NE(n, nullptr);
  EXPECT_TRUE(n->OrReplace);
  EXPECT_EQ(n->ForceOption, ast::YesForce);
  EXPECT_EQ(n->EditionOption, ast::Editionable);
  EXPECT_EQ(n->SubQueryRestriction, ast::WithReadOnly);
  ASSERT_EQ(n->Cols.size(), 2u);
  EXPECT_TRUE(n->Cols[1].DoubleQuoted);
  EXPECT_EQ(n->Select->Text(), "SELECT 1, 2 FROM dual");

  struct Case {
    std::string_view sql;
    ast::EditionOption edition;
    ast::ForceOption force;
    std::string_view text;
  } cases[] = {
      {"CREATE VIEW v AS SELECT a FROM t", ast::EditionNone, ast::ForceNone, "SELECT a FROM t"},
      {"CREATE FORCE EDITIONABLE EDITIONING VIEW v AS SELECT 1 FROM dual",
       ast::EditionableEditioning, ast::YesForce, "SELECT 1 FROM dual"},
      {"CREATE NOFORCE NONEDITIONABLE VIEW v AS SELECT 1 FROM dual", ast::Noneditionable,
       ast::NoForce, "SELECT 1 FROM dual"},
      {"CREATE EDITIONING VIEW v AS (SELECT a FROM t)", ast::Editioning, ast::ForceNone,
       "(SELECT a FROM t)"},
      {"CREATE VIEW v AS WITH q AS (SELECT 1 x FROM dual) SELECT x FROM q WITH CHECK OPTION",
       ast::EditionNone, ast::ForceNone, "WITH q AS (SELECT 1 x FROM dual) SELECT x FROM q"},
  };
  for (const Case& c : cases) {
    n = One<ast::CreateViewStmt>(c.sql);
    ASSERT_NE(n, nullptr) << c.sql;
    EXPECT_EQ(n->EditionOption, c.edition) << c.sql;
    EXPECT_EQ(n->ForceOption, c.force) << c.sql;
    EXPECT_EQ(n->Select->Text(), c.text) << c.sql;
  }
  n = One<ast::CreateViewStmt>("CREATE VIEW v AS SELECT a FROM t UNION SELECT b FROM s");
  ASSERT_NE(n, nullptr);
  EXPECT_NE(dyn_cast<ast::SetOprStmt>(n->Select), nullptr);
  EXPECT_TRUE(IsSyntaxError("CREATE VIEW v AS SELECT 1 FROM dual WITH CHECK OPTION CONSTRAINT c"));
  EXPECT_TRUE(IsSyntaxError("CREATE FORCE NOFORCE VIEW v AS SELECT 1 FROM dual"));
}

TEST_F(DdlTest, DropTruncateComment) {
  auto* d = One<ast::DropTableStmt>("DROP TABLE IF EXISTS t CASCADE CONSTRAINTS PURGE");
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(d->IfExists);
  EXPECT_TRUE(d->IsCascadeConstraints);
  EXPECT_TRUE(d->IsPurge);
  EXPECT_FALSE(d->IsView);
  d = One<ast::DropTableStmt>("DROP VIEW v CASCADE CONSTRAINTS");
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(d->IsView);
  EXPECT_TRUE(d->IsCascadeConstraints);
  EXPECT_TRUE(IsSyntaxError("DROP VIEW IF EXISTS v"));

  auto* i = One<ast::DropIndexStmt>("DROP INDEX s.i");
  ASSERT_NE(i, nullptr);
  EXPECT_EQ(i->Schema.O, "s");
  EXPECT_EQ(i->IndexName.O, "i");
  i = One<ast::DropIndexStmt>("DROP INDEX \"Ix\"");
  ASSERT_NE(i, nullptr);
  EXPECT_TRUE(i->IndexName.DoubleQuoted);

  for (std::string_view sql : {"TRUNCATE t", "TRUNCATE TABLE t"}) {
    auto* t = One<ast::TruncateTableStmt>(sql);
    ASSERT_NE(t, nullptr) << sql;
    EXPECT_EQ(t->Table->Name.O, "t") << sql;
  }

  auto* c = One<ast::CommentStmt>("COMMENT ON TABLE s.t IS 'x'");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->ObjectType, ast::ObjectTypeTable);
  EXPECT_NE(dyn_cast<ast::TableNameExpr>(c->Node), nullptr);
  EXPECT_EQ(c->Comment, "x");
  c = One<ast::CommentStmt>("COMMENT ON COLUMN t.c IS ''");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->ObjectType, ast::ObjectTypeColumn);
  EXPECT_EQ(c->Comment, "");
  EXPECT_TRUE(IsSyntaxError("COMMENT ON INDEX i IS 'x'"));
}

TEST_F(DdlTest, RenameTakesHints) {
  auto* r = One<ast::RenameTableStmt>("RENAME /*+ x */ a TO b");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->OldName.O, "a");
  EXPECT_EQ(r->NewName.O, "b");
}

TEST_F(DdlTest, LargeInputs) {
  std::string cols = "CREATE TABLE t (c0 INT";
  for (int i = 1; i < 10000; i++) cols.append(", c").append(std::to_string(i)).append(" INT");
  cols.append(")");
  auto* n = Table(cols);
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->Cols.size(), 10000u);

  std::string parts = "CREATE TABLE t (a INT) PARTITION BY HASH (a) (PARTITION p0";
  for (int i = 1; i < 10000; i++) parts.append(", PARTITION p").append(std::to_string(i));
  parts.append(")");
  n = Table(parts);
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->Partition->Definitions.size(), 10000u);

  // A default nested deeper than the expression limit fails with the depth error.
  std::string deep = "CREATE TABLE t (a INT DEFAULT " + std::string(100000, '(') + "1" +
                     std::string(100000, ')') + ")";
  ParseResult r = parser.ParseSQL(deep);
  EXPECT_TRUE(r.stmts.empty());
  ASSERT_TRUE(r.err);
  EXPECT_NE(r.err.Text().find("levels"), std::string::npos) << r.err.Text();
  EXPECT_NE(Table("CREATE TABLE t (a INT DEFAULT " + std::string(300, '(') + "1" +
                  std::string(300, ')') + ")"),
            nullptr);
}

}  // namespace
}  // namespace quorin::oracle_parser
