// The schema grammar: column definitions and options, constraints and
// references, index options, CREATE TABLE with its options.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "common/ast/column.h"
#include "common/ast/table.h"
#include "common/ast/trees.h"
#include "common/constant/db_type.h"
#include "mysql_parser/oracle_parser/ast/ddl_alter_table.h"
#include "mysql_parser/oracle_parser/ast/ddl_create_table.h"
#include "mysql_parser/oracle_parser/ast/ddl_database.h"
#include "mysql_parser/oracle_parser/ast/ddl_index.h"
#include "mysql_parser/oracle_parser/ast/ddl_misc.h"
#include "mysql_parser/oracle_parser/ast/ddl_view_trigger.h"
#include "mysql_parser/oracle_parser/ast/dml_select.h"
#include "mysql_parser/oracle_parser/ast/expressions.h"
#include "mysql_parser/oracle_parser/ast/functions.h"
#include "mysql_parser/oracle_parser/ast/partition.h"
#include "mysql_parser/oracle_parser/ast/privileges.h"
#include "mysql_parser/oracle_parser/test_util.h"

namespace quorin::mysql_parser::oracle_parser {
namespace {

using core::dyn_cast;
using testing::ParserTest;
using testing::Print;

class DdlTest : public ParserTest {
 protected:
  ast::CreateTableStmt* Table(std::string_view sql) { return One<ast::CreateTableStmt>(sql); }
  // The first column's definition of CREATE TABLE t (<col>).
  ast::ColumnDef* Column(std::string_view col) {
    std::string& sql = texts_.emplace_back("CREATE TABLE t (");
    sql.append(col).append(")");
    auto* s = Table(sql);
    if (s == nullptr || s->Cols.empty()) return nullptr;
    return s->Cols[0];
  }
  // The first constraint of CREATE TABLE t (a INT, <cons>).
  ast::Constraint* Key(std::string_view cons) {
    std::string& sql = texts_.emplace_back("CREATE TABLE t (a INT, ");
    sql.append(cons).append(")");
    auto* s = Table(sql);
    if (s == nullptr || s->Constraints.empty()) return nullptr;
    return s->Constraints[0];
  }

 private:
  // The texts the returned nodes read from (a deque keeps them in place).
  std::deque<std::string> texts_;
};

TEST_F(DdlTest, ElementsSplitIntoColumnsAndConstraints) {
  auto* s = Table("CREATE TABLE t (a INT, PRIMARY KEY (a), b INT)");
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->Cols.size(), 2u);
  EXPECT_EQ(s->Cols[0]->Name->OrigColName(), "a");
  EXPECT_EQ(s->Cols[1]->Name->OrigColName(), "b");
  ASSERT_EQ(s->Constraints.size(), 1u);
  EXPECT_EQ(s->Constraints[0]->Tp, ast::ConstraintPrimaryKey);
  EXPECT_EQ(s->Table->Name.O, "t");
  EXPECT_TRUE(s->Options.empty());
  EXPECT_EQ(s->Select, nullptr);
  EXPECT_EQ(s->OnDuplicate, ast::OnDuplicateKeyHandlingError);

  s = Table("CREATE TABLE IF NOT EXISTS db.t AS SELECT 1");
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->IfNotExists);
  EXPECT_EQ(s->Table->Schema().O, "db");
  EXPECT_TRUE(s->Cols.empty());
  EXPECT_NE(dyn_cast<ast::SelectStmt>(s->Select), nullptr);

  s = Table("CREATE TABLE t (a INT) IGNORE SELECT 1");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->OnDuplicate, ast::OnDuplicateKeyHandlingIgnore);
  s = Table("CREATE TABLE t (a INT) REPLACE AS SELECT 1 UNION SELECT 2");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->OnDuplicate, ast::OnDuplicateKeyHandlingReplace);
  EXPECT_NE(dyn_cast<ast::SetOprStmt>(s->Select), nullptr);

  s = Table("CREATE TABLE t AS (SELECT 1)");
  ASSERT_NE(s, nullptr);
  auto* q = dyn_cast<ast::SelectStmt>(s->Select);
  ASSERT_NE(q, nullptr);
  EXPECT_TRUE(q->IsInBraces);

  s = Table("CREATE TABLE t (a INT, CONSTRAINT c1 UNIQUE (a), CONSTRAINT c2 KEY k (a))");
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->Constraints.size(), 2u);
  EXPECT_EQ(s->Constraints[0]->Name, "c1");
  EXPECT_FALSE(s->Constraints[0]->IsEmptyIndex);
  EXPECT_EQ(s->Constraints[1]->Name, "k");  // its own name is kept
}

TEST_F(DdlTest, ParenthesisedDeleteIsNoTableQuery) {
  std::string syntax = ErrSyntax.GenWithStackByArgs().Text();
  EXPECT_EQ(ErrorOf("CREATE TABLE t AS (DELETE FROM s)"), syntax);
  EXPECT_EQ(ErrorOf("CREATE TABLE t (a INT) (DELETE FROM s)"), syntax);
}

TEST_F(DdlTest, TemporaryTables) {
  struct Case {
    std::string_view sql;
    ast::TemporaryKeyword kw;
    bool onCommitExist;
    bool onCommitDelete;
  } cases[] = {
      {"CREATE GLOBAL TEMPORARY TABLE t (a INT) ON COMMIT DELETE ROWS", ast::TemporaryGlobal, true,
       true},
      {"CREATE GLOBAL TEMPORARY TABLE t (a INT) ON COMMIT PRESERVE ROWS", ast::TemporaryGlobal,
       true, false},
      {"CREATE GLOBAL TEMPORARY TABLE t (a INT)", ast::TemporaryGlobal, false, false},
      {"CREATE PRIVATE TEMPORARY TABLE t (a INT)", ast::TemporaryLocal, false, false},
      {"CREATE TEMPORARY TABLE t (a INT)", ast::TemporaryLocal, false, false},
  };
  for (const Case& c : cases) {
    auto* s = Table(c.sql);
    ASSERT_NE(s, nullptr) << c.sql;
    EXPECT_EQ(s->TemporaryKeyword, c.kw) << c.sql;
    EXPECT_EQ(s->TemporaryOnCommitExist, c.onCommitExist) << c.sql;
    EXPECT_EQ(s->OnCommitDelete, c.onCommitDelete) << c.sql;
  }
  // The message is recorded, the parse goes on and then fails.
  for (std::string_view sql : {"CREATE TEMPORARY TABLE t (a INT) ON COMMIT DELETE ROWS",
                               "CREATE TABLE t (a INT) ON COMMIT PRESERVE ROWS"}) {
    EXPECT_NE(ErrorOf(sql).find("GLOBAL TEMPORARY 和 ON COMMIT DELETE ROWS 必须同时出现"),
              std::string::npos)
        << sql;
  }
}

TEST_F(DdlTest, CreateTableLike) {
  for (std::string_view sql : {"CREATE TABLE t LIKE s", "CREATE TABLE t (LIKE s)"}) {
    auto* s = Table(sql);
    ASSERT_NE(s, nullptr) << sql;
    ASSERT_NE(s->ReferTable, nullptr) << sql;
    EXPECT_EQ(s->ReferTable->Name.O, "s") << sql;
    EXPECT_TRUE(s->Cols.empty()) << sql;
  }
  for (std::string_view sql :
       {"CREATE TEMPORARY TABLE t LIKE s", "CREATE GLOBAL TEMPORARY TABLE t (LIKE s)"}) {
    EXPECT_NE(ErrorOf(sql).find("只支持创建普通表"), std::string::npos) << sql;
  }
}

TEST_F(DdlTest, TableOptions) {
  auto* s =
      Table("CREATE TABLE t (a INT) ENGINE=InnoDB, DEFAULT CHARSET=UTF8MB4 COLLATE utf8mb4_bin");
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->Options.size(), 3u);
  EXPECT_EQ(s->Options[0]->Tp, ast::TableOptionEngine);
  EXPECT_EQ(s->Options[0]->StrValue, "InnoDB");
  EXPECT_EQ(s->Options[1]->Tp, ast::TableOptionCharset);
  EXPECT_EQ(s->Options[1]->StrValue, "utf8mb4");
  EXPECT_EQ(s->Options[2]->Tp, ast::TableOptionCollate);
  EXPECT_EQ(s->Options[2]->StrValue, "utf8mb4_bin");

  struct Case {
    std::string_view option;
    ast::TableOptionType tp;
    uint64_t num;
    bool boolean;
    std::string_view str;
  } cases[] = {
      {"FORCE AUTO_INCREMENT = 100", ast::TableOptionAutoIncrement, 100, true, ""},
      {"AUTO_INCREMENT 7", ast::TableOptionAutoIncrement, 7, false, ""},
      {"ROW_FORMAT COMPACT", ast::TableOptionRowFormat, ast::RowFormatCompact, false, ""},
      {"ROW_FORMAT = DEFAULT", ast::TableOptionRowFormat, ast::RowFormatDefault, false, ""},
      {"AVG_ROW_LENGTH = 5", ast::TableOptionAvgRowLength, 5, false, ""},
      {"CHECKSUM 1", ast::TableOptionCheckSum, 1, false, ""},
      {"DELAY_KEY_WRITE = 1", ast::TableOptionDelayKeyWrite, 1, false, ""},
      {"COMPRESSION = 'zlib'", ast::TableOptionCompression, 0, false, "zlib"},
      {"COMMENT 'the t'", ast::TableOptionComment, 0, false, "the t"},
      {"ENCRYPTION = 'N'", ast::TableOptionEncryption, 0, false, "N"},
      {"CHARACTER SET = binary", ast::TableOptionCharset, 0, false, "binary"},
  };
  for (const Case& c : cases) {
    std::string sql = "CREATE TABLE t (a INT) ";
    sql.append(c.option);
    s = Table(sql);
    ASSERT_NE(s, nullptr) << sql;
    ASSERT_EQ(s->Options.size(), 1u) << sql;
    EXPECT_EQ(s->Options[0]->Tp, c.tp) << sql;
    EXPECT_EQ(s->Options[0]->UintValue, c.num) << sql;
    EXPECT_EQ(s->Options[0]->BoolValue, c.boolean) << sql;
    EXPECT_EQ(s->Options[0]->StrValue, c.str) << sql;
  }
  s = Table("CREATE TABLE t (a INT) AUTO_INCREMENT = ?");
  ASSERT_NE(s, nullptr);
  EXPECT_NE(s->Options[0]->Value, nullptr);
  EXPECT_EQ(s->Options[0]->UintValue, 0u);
}

TEST_F(DdlTest, TableOptionErrors) {
  EXPECT_EQ(ErrorOf("CREATE TABLE t (a INT) COLLATE = nosuch_ci"),
            "[ddl:1273]Unknown collation: 'nosuch_ci'");
  EXPECT_EQ(ErrorOf("CREATE TABLE t (a INT) CHARSET = nosuchset"),
            "[parser:1115]Unknown character set: 'nosuchset'");
  EXPECT_EQ(ErrorOf("CREATE TABLE t (a INT) ENCRYPTION 'yes'"),
            "[parser:1525]Incorrect argument (should be Y or N) value: 'yes'");
  ParseResult r = parser.ParseSQL("CREATE TABLE t (a INT) ENCRYPTION 'Y'");
  EXPECT_FALSE(r.err) << r.err.Text();
  EXPECT_EQ(r.warns.size(), 1u);
  // INT1 .. INT8 are no row formats.
  for (std::string_view sql :
       {"CREATE TABLE t (a INT) INT1", "CREATE TABLE t (a INT) ENGINE = x INT2",
        "CREATE TABLE t (a INT) INT3", "CREATE TABLE t (a INT) INT4",
        "CREATE TABLE t (a INT) INT8"}) {
    EXPECT_TRUE(IsPositionalError(sql)) << sql;
  }
}

TEST_F(DdlTest, ColumnOptions) {
  auto* d = Column("c INT NOT NULL DEFAULT 0 COMMENT 'x'");
  ASSERT_NE(d, nullptr);
  ASSERT_NE(d->Tp, nullptr);
  ASSERT_EQ(d->Options.size(), 3u);
  EXPECT_EQ(d->Options[0]->Tp, ast::ColumnOptionNotNull);
  EXPECT_EQ(d->Options[1]->Tp, ast::ColumnOptionDefaultValue);
  EXPECT_NE(d->Options[1]->Expr, nullptr);
  EXPECT_EQ(d->Options[2]->Tp, ast::ColumnOptionComment);
  EXPECT_EQ(Print(d->Options[2]->Expr), "'x'");

  struct Case {
    std::string_view col;
    ast::ColumnOptionType tp;
    std::string_view constraintName;
  } cases[] = {
      {"c INT CONSTRAINT nn NOT NULL", ast::ColumnOptionNotNull, "nn"},
      {"c INT CONSTRAINT NOT NULL", ast::ColumnOptionNotNull, ""},
      {"c INT NULL", ast::ColumnOptionNull, ""},
      {"c INT KEY", ast::ColumnOptionPrimaryKey, ""},
      {"c INT PRIMARY KEY", ast::ColumnOptionPrimaryKey, ""},
      {"c INT UNIQUE", ast::ColumnOptionUniqKey, ""},
      {"c INT CONSTRAINT u UNIQUE KEY", ast::ColumnOptionUniqKey, "u"},
      {"c INT GENERATED BY DEFAULT AS IDENTITY", ast::ColumnOptionGeneratedByDefault, ""},
      {"c INT GENERATED ALWAYS AS IDENTITY", ast::ColumnOptionGeneratedAlways, ""},
      {"c INT AUTO_INCREMENT", ast::ColumnOptionAutoIncrement, ""},
      {"c INT CHECK (c > 0)", ast::ColumnOptionCheck, ""},
      {"c INT ENABLE", ast::ColumnOptionNoOption, ""},
      {"c INT DISABLE", ast::ColumnOptionNoOption, ""},
      {"c INT CONSTRAINT fk REFERENCES p (id)", ast::ColumnOptionReference, "fk"},
      {"c VARCHAR(10) COLLATE utf8mb4_bin", ast::ColumnOptionCollate, ""},
  };
  for (const Case& c : cases) {
    d = Column(c.col);
    ASSERT_NE(d, nullptr) << c.col;
    ASSERT_EQ(d->Options.size(), 1u) << c.col;
    EXPECT_EQ(d->Options[0]->Tp, c.tp) << c.col;
    EXPECT_EQ(d->Options[0]->ConstraintName, c.constraintName) << c.col;
    EXPECT_FALSE(d->Options[0]->Enforced) << c.col;
  }
  // UNIQUE followed by KEY is one option.
  d = Column("c INT UNIQUE KEY");
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->Options.size(), 1u);
  EXPECT_EQ(Column("c VARCHAR(10) COLLATE utf8mb4_bin")->Options[0]->StrValue, "utf8mb4_bin");

  d = Column("c INT");
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(d->Options.empty());
  // A column without a type (the form ALTER TABLE ... MODIFY uses).
  d = Column("c NOT NULL");
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->Tp, nullptr);
}

TEST_F(DdlTest, OnUpdateTimeFunctions) {
  struct Case {
    std::string_view fn;
    std::string_view name;
    std::string_view arg;  // empty: no argument
  } cases[] = {
      {"LOCALTIMESTAMP(3)", "CURRENT_TIMESTAMP", "3"},
      {"NOW()", "CURRENT_TIMESTAMP", ""},
      {"CURRENT_TIMESTAMP", "CURRENT_TIMESTAMP", ""},
      {"LOCALTIME", "CURRENT_TIMESTAMP", ""},
      {"NOW(6)", "CURRENT_TIMESTAMP", "6"},
      {"CURDATE()", "CURRENT_DATE", ""},
      {"CURRENT_DATE", "CURRENT_DATE", ""},
  };
  for (const Case& c : cases) {
    std::string col = "c DATETIME ON UPDATE ";
    col.append(c.fn);
    auto* d = Column(col);
    ASSERT_NE(d, nullptr) << col;
    ASSERT_EQ(d->Options.size(), 1u) << col;
    EXPECT_EQ(d->Options[0]->Tp, ast::ColumnOptionOnUpdate) << col;
    auto* f = dyn_cast<ast::FuncCallExpr>(d->Options[0]->Expr);
    ASSERT_NE(f, nullptr) << col;
    EXPECT_EQ(f->FnName.O, c.name) << col;
    if (c.arg.empty()) {
      EXPECT_TRUE(f->Args.empty()) << col;
    } else {
      ASSERT_EQ(f->Args.size(), 1u) << col;
      EXPECT_EQ(Print(f->Args[0]), c.arg) << col;
    }
  }
  EXPECT_TRUE(IsPositionalError("CREATE TABLE t (c DATETIME ON UPDATE CURDATE)"));
}

TEST_F(DdlTest, KeyConstraintsAndIndexOptions) {
  struct Case {
    std::string_view cons;
    ast::ConstraintType tp;
    std::string_view name;
    bool hasOption;
    common::model::IndexType indexType;
  } cases[] = {
      {"KEY idx USING BTREE (a)", ast::ConstraintIndex, "idx", true, common::model::IndexTypeBtree},
      {"KEY (a)", ast::ConstraintIndex, "", false, common::model::IndexTypeInvalid},
      {"INDEX i (a) TYPE BTREE", ast::ConstraintIndex, "i", true, common::model::IndexTypeBtree},
      {"FULLTEXT idx USING BTREE (a)", ast::ConstraintFulltext, "idx", false,
       common::model::IndexTypeInvalid},
      {"UNIQUE INDEX u (a(10))", ast::ConstraintUniq, "u", false, common::model::IndexTypeInvalid},
      {"UNIQUE KEY IF NOT EXISTS u USING BTREE (a) COMMENT 'c'", ast::ConstraintUniq, "u", true,
       common::model::IndexTypeBtree},
      {"PRIMARY KEY (a, b DESC)", ast::ConstraintPrimaryKey, "", false,
       common::model::IndexTypeInvalid},
  };
  for (const Case& c : cases) {
    auto* k = Key(c.cons);
    ASSERT_NE(k, nullptr) << c.cons;
    EXPECT_EQ(k->Tp, c.tp) << c.cons;
    EXPECT_EQ(k->Name, c.name) << c.cons;
    EXPECT_FALSE(k->IsEmptyIndex) << c.cons;
    ASSERT_EQ(k->Option != nullptr, c.hasOption) << c.cons;
    if (k->Option != nullptr) {
      EXPECT_EQ(k->Option->Tp, c.indexType) << c.cons;
    }
  }
  auto* k = Key("UNIQUE INDEX u (a(10))");
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(k->Keys[0]->Length, 10);
  k = Key("PRIMARY KEY (a, b DESC)");
  ASSERT_EQ(k->Keys.size(), 2u);
  EXPECT_FALSE(k->Keys[0]->Desc);
  EXPECT_TRUE(k->Keys[1]->Desc);
  EXPECT_EQ(k->Keys[0]->Length, -1);
  k = Key("INDEX ((a + b))");
  ASSERT_NE(k, nullptr);
  ASSERT_EQ(k->Keys.size(), 1u);
  EXPECT_NE(k->Keys[0]->Expr, nullptr);
  EXPECT_EQ(k->Keys[0]->Column, nullptr);
  k = Key("KEY IF NOT EXISTS `` (a)");
  ASSERT_NE(k, nullptr);
  EXPECT_TRUE(k->IfNotExists);
  EXPECT_TRUE(k->IsEmptyIndex);

  // The fold: later options of one kind win; a USING INDEX name is kept
  // whichever option carries it.
  k = Key("KEY k (a) USING BTREE COMMENT 'x' INVISIBLE");
  ASSERT_NE(k->Option, nullptr);
  EXPECT_EQ(k->Option->Tp, common::model::IndexTypeBtree);
  EXPECT_EQ(k->Option->Comment, "x");
  EXPECT_EQ(k->Option->Visibility, ast::IndexVisibilityInvisible);
  EXPECT_EQ(Key("KEY k (a) COMMENT 'a' COMMENT 'b'")->Option->Comment, "b");
  EXPECT_EQ(Key("KEY k (a) COMMENT 'a' COMMENT ''")->Option->Comment, "a");
  k = Key("PRIMARY KEY (a) ENABLE USING INDEX i1");
  ASSERT_NE(k->Option, nullptr);
  EXPECT_EQ(k->Option->IndexName.O, "i1");
  EXPECT_EQ(k->Option->Disbility, ast::ConstraintDisbilityEnable);
  k = Key("PRIMARY KEY (a) USING INDEX i1 DISABLE");
  EXPECT_EQ(k->Option->IndexName.O, "i1");
  EXPECT_EQ(k->Option->Disbility, ast::ConstraintDisbilityDisable);
}

TEST_F(DdlTest, ChecksAndReferences) {
  auto* k = Key("CHECK (a > 0) DISABLE");
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(k->Tp, ast::ConstraintCheck);
  ASSERT_NE(k->Option, nullptr);
  EXPECT_EQ(k->Option->Disbility, ast::ConstraintDisbilityDisable);
  EXPECT_EQ(Key("CHECK (a > 0)")->Option, nullptr);

  struct Case {
    std::string_view refer;
    common::model::ReferOptionType onDelete, onUpdate;
  } cases[] = {
      {"REFERENCES p (id) ON UPDATE CASCADE ON DELETE SET NULL", common::model::ReferOptionSetNull,
       common::model::ReferOptionCascade},
      {"REFERENCES p (id) ON DELETE RESTRICT ON UPDATE NO ACTION",
       common::model::ReferOptionRestrict, common::model::ReferOptionNoAction},
      {"REFERENCES p (id) ON DELETE CASCADE", common::model::ReferOptionCascade,
       common::model::ReferOptionNoOption},
      {"REFERENCES p (id)", common::model::ReferOptionNoOption, common::model::ReferOptionNoOption},
  };
  for (const Case& c : cases) {
    std::string cons = "CONSTRAINT f FOREIGN KEY (a) ";
    cons.append(c.refer);
    k = Key(cons);
    ASSERT_NE(k, nullptr) << cons;
    EXPECT_EQ(k->Tp, ast::ConstraintForeignKey) << cons;
    EXPECT_EQ(k->Name, "f") << cons;
    ASSERT_NE(k->Refer, nullptr) << cons;
    EXPECT_EQ(k->Refer->Table->Name.O, "p") << cons;
    EXPECT_EQ(k->Refer->OnDelete->ReferOpt, c.onDelete) << cons;
    EXPECT_EQ(k->Refer->OnUpdate->ReferOpt, c.onUpdate) << cons;
  }
  k = Key("FOREIGN KEY (a) REFERENCES p");
  ASSERT_NE(k, nullptr);
  EXPECT_TRUE(k->Refer->IndexPartSpecifications.empty());

  ParseResult r = parser.ParseSQL("CREATE TABLE t (a INT REFERENCES p (id) ON DELETE SET DEFAULT)");
  ASSERT_FALSE(r.err) << r.err.Text();
  ASSERT_EQ(r.warns.size(), 1u);
  EXPECT_NE(r.warns[0].Text().find("SET DEFAULT 子句已被解析但所有存储引擎都将其忽略。"),
            std::string::npos);
  // ON after a reference continues it, so a column's ON UPDATE time
  // function cannot follow a reference.
  EXPECT_TRUE(IsPositionalError(
      "CREATE TABLE t (a DATETIME REFERENCES p (id) ON UPDATE CURRENT_TIMESTAMP)"));
}

TEST_F(DdlTest, Partitioning) {
  auto* s = Table("CREATE TABLE t (a INT) PARTITION BY HASH (a) PARTITIONS 4");
  ASSERT_NE(s, nullptr);
  ASSERT_NE(s->Partition, nullptr);
  EXPECT_EQ(s->Partition->Method.Tp, common::model::PartitionTypeHash);
  EXPECT_EQ(s->Partition->Method.Num, 4u);
  EXPECT_TRUE(s->Partition->Definitions.empty());
  EXPECT_EQ(s->Partition->Table, s->Table);

  s = Table(
      "CREATE TABLE t (a INT) PARTITION BY RANGE (a) (PARTITION p0 VALUES LESS THAN (10), "
      "PARTITION \"P1\" VALUES LESS THAN MAXVALUE)");
  ASSERT_NE(s, nullptr);
  ast::PartitionOptions* o = s->Partition;
  ASSERT_EQ(o->Definitions.size(), 2u);
  EXPECT_EQ(o->Method.Num, 2u);
  EXPECT_TRUE(o->Definitions[1]->Name.DoubleQuoted);
  ASSERT_EQ(o->Definitions[1]->Clause->Exprs.size(), 1u);
  EXPECT_NE(dyn_cast<ast::MaxValueExpr>(o->Definitions[1]->Clause->Exprs[0]), nullptr);

  s = Table(
      "CREATE TABLE t (a INT, b INT) PARTITION BY LIST COLUMNS (a, b) "
      "(PARTITION p0 VALUES IN ((1, 2), (3, 4)), PARTITION p1 DEFAULT)");
  ASSERT_NE(s, nullptr);
  o = s->Partition;
  EXPECT_EQ(o->Method.ColumnNames.size(), 2u);
  ASSERT_EQ(o->Definitions.size(), 2u);
  ASSERT_EQ(o->Definitions[0]->Clause->Values.size(), 2u);
  EXPECT_EQ(o->Definitions[0]->Clause->Values[0].size(), 2u);
  EXPECT_EQ(o->Definitions[0]->Clause->Values[1].size(), 2u);
  EXPECT_EQ(o->Definitions[1]->Clause->Kind, ast::PartitionDefinitionClauseIn);
  EXPECT_TRUE(o->Definitions[1]->Clause->Values.empty());
  s = Table("CREATE TABLE t (a INT) PARTITION BY LIST (a) (PARTITION p0 VALUES IN (1, 2))");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->Partition->Definitions[0]->Clause->Values.size(), 2u);

  std::string interval =
      "INTERVAL (10) FIRST PARTITION LESS THAN (100) LAST PARTITION LESS THAN (1000) "
      "NULL PARTITION MAXVALUE PARTITION";
  std::string sql = "CREATE TABLE t (a INT) PARTITION BY RANGE (a) ";
  sql.append(interval);
  s = Table(sql);
  ASSERT_NE(s, nullptr);
  ast::PartitionInterval* i = s->Partition->Method.Interval;
  ASSERT_NE(i, nullptr);
  EXPECT_NE(i->FirstRangeEnd, nullptr);
  EXPECT_NE(i->LastRangeEnd, nullptr);
  EXPECT_TRUE(i->NullPart);
  EXPECT_TRUE(i->MaxValPart);
  EXPECT_EQ(i->Text(), interval);
  s = Table("CREATE TABLE t (a DATE) PARTITION BY RANGE COLUMNS (a) INTERVAL (1 MONTH)");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->Partition->Method.Interval->IntervalExpr.TimeUnit, ast::TimeUnitMonth);
  s = Table("CREATE TABLE t (a INT) PARTITION BY RANGE (a) INTERVAL (5)");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->Partition->Method.Interval->IntervalExpr.TimeUnit, ast::TimeUnitInvalid);

  s = Table("CREATE TABLE t (a INT) PARTITION BY SYSTEM_TIME LIMIT 1000 (PARTITION p1 CURRENT)");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->Partition->Method.Tp, common::model::PartitionTypeSystemTime);
  EXPECT_EQ(s->Partition->Method.Limit, 1000u);
  EXPECT_TRUE(s->Partition->Definitions.back()->Clause->Current);

  s = Table(
      "CREATE TABLE t (a INT) PARTITION BY RANGE (a) SUBPARTITION BY HASH (a) SUBPARTITIONS 1 "
      "(PARTITION p0 VALUES LESS THAN (10) (SUBPARTITION \"Sp1\" COMMENT = 'x' ENGINE = innodb))");
  ASSERT_NE(s, nullptr);
  ASSERT_NE(s->Partition->Sub, nullptr);
  ASSERT_EQ(s->Partition->Definitions[0]->Sub.size(), 1u);
  ast::SubPartitionDefinition* sub = s->Partition->Definitions[0]->Sub[0];
  EXPECT_EQ(sub->Name.O, "Sp1");
  ASSERT_EQ(sub->Options.size(), 2u);
  EXPECT_EQ(sub->Options[0]->Tp, ast::TableOptionComment);
  EXPECT_EQ(sub->Options[1]->Tp, ast::TableOptionEngine);
}

TEST_F(DdlTest, PartitioningErrors) {
  struct Case {
    std::string_view clause;
    std::string_view message;
  } cases[] = {
      {"HASH (a) PARTITIONS 3 (PARTITION p1, PARTITION p2)",
       "Wrong number of partitions defined, mismatch with previous setting"},
      {"HASH (a) PARTITIONS 0", "Number of partitions = 0 is not an allowed value"},
      {"RANGE (a) SUBPARTITION BY HASH (a) SUBPARTITIONS 0 (PARTITION p0 VALUES LESS THAN (1))",
       "Number of subpartitions = 0 is not an allowed value"},
  };
  for (const Case& c : cases) {
    std::string sql = "CREATE TABLE t (a INT) PARTITION BY ";
    sql.append(c.clause);
    EXPECT_NE(ErrorOf(sql).find(c.message), std::string::npos) << sql << ": " << ErrorOf(sql);
  }
  // A failed check stops the parse: the statement after it is not reached.
  ParseResult r =
      parser.ParseSQL("CREATE TABLE t (a INT) PARTITION BY HASH (a) PARTITIONS 0; SELECT * FORM t");
  EXPECT_NE(r.err.Text().find("partitions = 0"), std::string::npos);
}

// The position ADD [COLUMN] keeps, by target; the tree lives in a.
ast::ColumnPosition* AddColumnPosition(common::Arena& a, std::string_view sql, int32_t target) {
  Parser p(a, 0, ParseRowOf(target));
  ParseResult r = p.ParseSQL(sql);
  EXPECT_FALSE(r.err) << sql << ": " << r.err.Text();
  if (r.stmts.size() != 1) return nullptr;
  auto* s = dyn_cast<ast::AlterTableStmt>(r.stmts[0]);
  if (s == nullptr || s->Specs.size() != 1) return nullptr;
  return s->Specs[0]->Position;
}

TEST_F(DdlTest, AlterTableColumnPositions) {
  using common::constant::GAUSSDB_MYSQL;
  using common::constant::GAUSSDB_MYSQL_B;
  struct Case {
    std::string_view sql;
    int32_t target;
    ast::ColumnPositionType tp;
    std::string_view relative;
  } cases[] = {
      {"ALTER TABLE t ADD COLUMN c INT AFTER b", GAUSSDB_MYSQL, ast::ColumnPositionAfter, "b"},
      {"ALTER TABLE t ADD COLUMN c INT AFTER b", GAUSSDB_MYSQL_B, ast::ColumnPositionAfter, "b"},
      {"ALTER TABLE t ADD COLUMN c INT AFTER b", common::constant::GOLDENDB_MYSQL,
       ast::ColumnPositionAfter, "b"},
      {"ALTER TABLE t ADD COLUMN c INT AFTER b", common::constant::MYSQL, ast::ColumnPositionNone,
       ""},
      {"ALTER TABLE t ADD c INT FIRST", GAUSSDB_MYSQL, ast::ColumnPositionFirst, ""},
      {"ALTER TABLE t ADD c INT FIRST", common::constant::ORACLE, ast::ColumnPositionNone, ""},
      {"ALTER TABLE t MODIFY c INT FIRST", common::constant::MYSQL, ast::ColumnPositionFirst, ""},
      {"ALTER TABLE t MODIFY c INT FIRST", GAUSSDB_MYSQL, ast::ColumnPositionFirst, ""},
      {"ALTER TABLE t CHANGE a b INT AFTER x", common::constant::MYSQL, ast::ColumnPositionAfter,
       "x"},
      {"ALTER TABLE t MODIFY COLUMN IF EXISTS c NOT NULL", common::constant::MYSQL,
       ast::ColumnPositionNone, ""},
  };
  for (const Case& c : cases) {
    common::Arena a;
    ast::ColumnPosition* pos = AddColumnPosition(a, c.sql, c.target);
    ASSERT_NE(pos, nullptr) << c.sql << " " << c.target;
    EXPECT_EQ(pos->Tp, c.tp) << c.sql << " " << c.target;
    EXPECT_EQ(pos->RelativeColumn ? pos->RelativeColumn->OrigColName() : "", c.relative)
        << c.sql << " " << c.target;
  }
}

TEST_F(DdlTest, AlterTableSpecs) {
  struct Case {
    std::string_view spec;
    ast::AlterTableType tp;
  } cases[] = {
      {"ENGINE = x", ast::AlterTableOption},
      {"ADD CONSTRAINT pk PRIMARY KEY (a)", ast::AlterTableAddConstraint},
      {"ADD PARTITION (PARTITION p3 VALUES LESS THAN (30))", ast::AlterTableAddPartitions},
      {"ADD PARTITION", ast::AlterTableAddPartitions},
      {"DROP COLUMN c", ast::AlterTableDropColumn},
      {"DROP c", ast::AlterTableDropColumn},
      {"DROP PRIMARY KEY", ast::AlterTableDropPrimaryKey},
      {"DROP CONSTRAINT c PRIMARY KEY", ast::AlterTableDropPrimaryKey},
      {"DROP CONSTRAINT c", ast::AlterTableDropCheck},
      {"DROP UNIQUE (a, b)", ast::AlterTableDropUniqueKey},
      {"DROP PARTITION p1, p2", ast::AlterTableDropPartition},
      {"DROP INDEX i", ast::AlterTableDropIndex},
      {"DROP KEY IF EXISTS i", ast::AlterTableDropIndex},
      {"EXCHANGE PARTITION p WITH TABLE t2", ast::AlterTableExchangePartition},
      {"TRUNCATE PARTITION ALL", ast::AlterTableTruncatePartition},
      {"RENAME COLUMN a TO b", ast::AlterTableRenameColumn},
      {"RENAME CONSTRAINT a TO b", ast::AlterTableRenameConstraint},
      {"RENAME INDEX IF EXISTS a TO b", ast::AlterTableRenameIndex},
      {"RENAME TO t2", ast::AlterTableRenameTable},
      {"WITH VALIDATION", ast::AlterTableWithValidation},
      {"WITHOUT VALIDATION", ast::AlterTableWithoutValidation},
      {"CACHE", ast::AlterTableCache},
      {"NOCACHE", ast::AlterTableNoCache},
      {"MOVE TABLESPACE ts", ast::AlterTableMoveTablespace},
  };
  for (const Case& c : cases) {
    std::string sql = "ALTER TABLE t ";
    sql.append(c.spec);
    auto* s = One<ast::AlterTableStmt>(sql);
    ASSERT_NE(s, nullptr) << sql;
    ASSERT_EQ(s->Specs.size(), 1u) << sql;
    EXPECT_EQ(s->Specs[0]->Tp, c.tp) << sql;
  }

  auto* s = One<ast::AlterTableStmt>("ALTER TABLE t");
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->Specs.empty());
  s = One<ast::AlterTableStmt>("ALTER TABLE IF EXISTS t ADD c1 INT, DROP c2");
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->IfExists);
  ASSERT_EQ(s->Specs.size(), 2u);
  EXPECT_EQ(s->Specs[0]->Tp, ast::AlterTableAddColumns);
  EXPECT_EQ(s->Specs[1]->Tp, ast::AlterTableDropColumn);
  // A comma ends a table-option specification.
  s = One<ast::AlterTableStmt>("ALTER TABLE t ENGINE = x, COMMENT = 'y'");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->Specs.size(), 2u);

  s = One<ast::AlterTableStmt>("ALTER TABLE t ADD (c1 INT, CONSTRAINT pk PRIMARY KEY (c1))");
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->Specs.size(), 1u);
  ast::AlterTableSpec* spec = s->Specs[0];
  EXPECT_EQ(spec->Tp, ast::AlterTableAddColumns);
  EXPECT_EQ(spec->NewColumns.size(), 1u);
  ASSERT_EQ(spec->NewConstraints.size(), 1u);
  EXPECT_EQ(spec->NewConstraints[0]->Name, "pk");
  EXPECT_EQ(spec->Position, nullptr);

  spec = One<ast::AlterTableStmt>("ALTER TABLE t MODIFY (c1 INT, c2 CHAR(2))")->Specs[0];
  EXPECT_EQ(spec->Tp, ast::AlterTableModifyColumn);
  EXPECT_EQ(spec->NewColumns.size(), 2u);
  ASSERT_NE(spec->Position, nullptr);
  EXPECT_EQ(spec->Position->Tp, ast::ColumnPositionNone);

  spec =
      One<ast::AlterTableStmt>("ALTER TABLE t CONVERT TO CHARACTER SET utf8mb4 COLLATE utf8mb4_bin")
          ->Specs[0];
  ASSERT_EQ(spec->Options.size(), 2u);
  EXPECT_EQ(spec->Options[0]->Tp, ast::TableOptionCharset);
  EXPECT_EQ(spec->Options[0]->UintValue, ast::TableOptionCharsetWithConvertTo);
  EXPECT_EQ(spec->Options[1]->Tp, ast::TableOptionCollate);
  EXPECT_EQ(One<ast::AlterTableStmt>("ALTER TABLE t CONVERT TO CHARSET utf8mb4")
                ->Specs[0]
                ->Options.size(),
            1u);

  spec = One<ast::AlterTableStmt>("ALTER TABLE t TRUNCATE PARTITION ALL")->Specs[0];
  EXPECT_TRUE(spec->OnAllPartitions);
  EXPECT_TRUE(spec->PartitionNames.empty());
  EXPECT_EQ(spec->UpdateIndexType, common::model::UpdateIndexNone);
  spec =
      One<ast::AlterTableStmt>("ALTER TABLE t TRUNCATE PARTITION p1, p2 UPDATE INDEXES")->Specs[0];
  EXPECT_FALSE(spec->OnAllPartitions);
  EXPECT_EQ(spec->PartitionNames.size(), 2u);
  EXPECT_EQ(spec->UpdateIndexType, common::model::UpdateIndexDefault);
  EXPECT_TRUE(One<ast::AlterTableStmt>("ALTER TABLE t EXCHANGE PARTITION p WITH TABLE t2")
                  ->Specs[0]
                  ->WithValidation);
  EXPECT_FALSE(One<ast::AlterTableStmt>(
                   "ALTER TABLE t EXCHANGE PARTITION p WITH TABLE t2 WITHOUT VALIDATION")
                   ->Specs[0]
                   ->WithValidation);

  s = One<ast::AlterTableStmt>("ALTER TABLE t MODIFY PARTITION BY HASH (a) PARTITIONS 2");
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->Specs.size(), 1u);
  EXPECT_EQ(s->Specs[0]->Tp, ast::AlterTablePartition);
  EXPECT_EQ(s->Specs[0]->Partition->Table, s->Table);
}

TEST_F(DdlTest, AlterAndRenameErrors) {
  std::string syntax = ErrSyntax.GenWithStackByArgs().Text();
  EXPECT_EQ(ErrorOf("ALTER TABLE t MODIFY"), syntax);
  EXPECT_TRUE(IsPositionalError("RENAME TABLE t1 TO t2"));
  EXPECT_NE(ErrorOf("RENAME TABLE t1 TO t2").find("TABLE t1"), std::string::npos);
  auto* r = One<ast::RenameTableStmt>("RENAME \"T1\" TO t2");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->OldName.O, "T1");
  EXPECT_TRUE(r->OldName.DoubleQuoted);
  EXPECT_EQ(r->NewName.O, "t2");
}

TEST_F(DdlTest, CreateIndex) {
  auto* s = One<ast::CreateIndexStmt>("CREATE INDEX i ON t (a)");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->KeyType, ast::IndexKeyTypeNone);
  EXPECT_TRUE(s->Schema.O.empty());
  ASSERT_NE(s->IndexRelationClause, nullptr);
  EXPECT_TRUE(s->IndexRelationClause->IndexRelationClauseKeyOpt.empty());
  EXPECT_EQ(s->IndexRelationClause->TableSpace, nullptr);

  s = One<ast::CreateIndexStmt>("CREATE UNIQUE INDEX s.i ON s.t (a DESC)");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->Schema.O, "s");
  EXPECT_EQ(s->IndexName.O, "i");
  EXPECT_EQ(s->Table->Schema().O, "s");
  EXPECT_EQ(s->KeyType, ast::IndexKeyTypeUnique);
  EXPECT_TRUE(s->IndexPartSpecifications[0]->Desc);
  s = One<ast::CreateIndexStmt>("CREATE BITMAP INDEX i ON t x (a)");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->KeyType, ast::IndexKeyTypeBitMap);
  EXPECT_EQ(s->AsName.O, "x");

  struct Case {
    std::string_view clause;
    std::vector<ast::IndexRelationClauseKey> keys;
    bool space;
  } cases[] = {
      {"LOCAL TABLESPACE ts NOLOGGING",
       {ast::IndexRelationClauseKeyLocal, ast::IndexRelationClauseKeyNoLogging},
       true},
      {"TABLESPACE ts UNUSABLE", {ast::IndexRelationUnUsable}, true},
      {"GLOBAL USABLE", {ast::IndexRelationClauseKeyGlobal, ast::IndexRelationUsable}, false},
      {"DEFERRED INVALIDATION TABLESPACE ts", {ast::IndexRelationDeferred}, true},
      {"IMMEDIATE INVALIDATION", {ast::IndexRelationImmediate}, false},
  };
  for (const Case& c : cases) {
    std::string sql = "CREATE INDEX i ON t (a) ";
    sql.append(c.clause);
    s = One<ast::CreateIndexStmt>(sql);
    ASSERT_NE(s, nullptr) << sql;
    const auto& keys = s->IndexRelationClause->IndexRelationClauseKeyOpt;
    ASSERT_EQ(keys.size(), c.keys.size()) << sql;
    for (size_t i = 0; i < keys.size(); i++) EXPECT_EQ(keys[i], c.keys[i]) << sql;
    ASSERT_EQ(s->IndexRelationClause->TableSpace != nullptr, c.space) << sql;
    if (c.space) {
      EXPECT_EQ(s->IndexRelationClause->TableSpace->Name.O, "ts") << sql;
    }
  }
}

TEST_F(DdlTest, CreateView) {
  auto* v = One<ast::CreateViewStmt>("CREATE VIEW v AS SELECT a FROM t ");
  ASSERT_NE(v, nullptr);
  EXPECT_FALSE(v->OrReplace);
  EXPECT_EQ(v->ForceOption, ast::ForceNone);
  EXPECT_EQ(v->EditionOption, ast::EditionNone);
  EXPECT_EQ(v->SubQueryRestriction, ast::WithNone);
  EXPECT_TRUE(v->Cols.empty());
  EXPECT_EQ(v->Select->Text(), "SELECT a FROM t");

  v = One<ast::CreateViewStmt>(
      "CREATE OR REPLACE FORCE EDITIONABLE EDITIONING VIEW v (x, \"Y\") AS SELECT 1, 2 WITH READ "
      "ONLY");
  ASSERT_NE(v, nullptr);
  EXPECT_TRUE(v->OrReplace);
  EXPECT_EQ(v->ForceOption, ast::YesForce);
  EXPECT_EQ(v->EditionOption, ast::EditionableEditioning);
  EXPECT_EQ(v->SubQueryRestriction, ast::WithReadOnly);
  ASSERT_EQ(v->Cols.size(), 2u);
  EXPECT_TRUE(v->Cols[1].DoubleQuoted);
  EXPECT_EQ(v->Select->Text(), "SELECT 1, 2");

  struct Case {
    std::string_view sql;
    ast::ForceOption force;
    ast::EditionOption edition;
    ast::SubQueryRestriction restriction;
  } cases[] = {
      {"CREATE NOFORCE NONEDITIONABLE VIEW v AS SELECT 1 WITH CHECK OPTION", ast::NoForce,
       ast::Noneditionable, ast::WithCheckOption},
      {"CREATE EDITIONING VIEW v AS SELECT 1", ast::ForceNone, ast::Editioning, ast::WithNone},
      {"CREATE EDITIONABLE VIEW v AS SELECT 1", ast::ForceNone, ast::Editionable, ast::WithNone},
  };
  for (const Case& c : cases) {
    v = One<ast::CreateViewStmt>(c.sql);
    ASSERT_NE(v, nullptr) << c.sql;
    EXPECT_EQ(v->ForceOption, c.force) << c.sql;
    EXPECT_EQ(v->EditionOption, c.edition) << c.sql;
    EXPECT_EQ(v->SubQueryRestriction, c.restriction) << c.sql;
  }

  v = One<ast::CreateViewStmt>("CREATE VIEW v AS (SELECT 1 UNION SELECT 2)");
  ASSERT_NE(v, nullptr);
  auto* so = dyn_cast<ast::SetOprStmt>(v->Select);
  ASSERT_NE(so, nullptr);
  EXPECT_TRUE(so->IsInBraces);
  EXPECT_EQ(ErrorOf("CREATE VIEW v AS (DELETE FROM t)"), ErrSyntax.GenWithStackByArgs().Text());
}

TEST_F(DdlTest, DropStatements) {
  auto* db = One<ast::DropDatabaseStmt>("DROP DATABASE IF EXISTS Db1");
  ASSERT_NE(db, nullptr);
  EXPECT_TRUE(db->IfExists);
  EXPECT_FALSE(db->IfSchema);
  EXPECT_EQ(db->Name.O, "Db1");
  EXPECT_EQ(db->Name.L, "db1");
  EXPECT_TRUE(One<ast::DropDatabaseStmt>("DROP SCHEMA d")->IfSchema);

  auto* i = One<ast::DropIndexStmt>("DROP INDEX s.i");
  ASSERT_NE(i, nullptr);
  EXPECT_EQ(i->Schema.O, "s");
  EXPECT_EQ(i->IndexName.O, "i");
  EXPECT_EQ(i->Table, nullptr);
  i = One<ast::DropIndexStmt>("DROP INDEX IF EXISTS i ON t");
  ASSERT_NE(i, nullptr);
  EXPECT_TRUE(i->IfExists);
  ASSERT_NE(i->Table, nullptr);
  EXPECT_EQ(i->Table->Name.O, "t");
  EXPECT_TRUE(IsPositionalError("DROP INDEX IF EXISTS i"));

  auto* t = One<ast::DropTableStmt>("DROP TABLE IF EXISTS a, b CASCADE CONSTRAINTS PURGE");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->Tables.size(), 2u);
  EXPECT_TRUE(t->IfExists);
  EXPECT_TRUE(t->IsCascadeConstraints);
  EXPECT_TRUE(t->IsPurge);
  EXPECT_FALSE(t->IsView);
  t = One<ast::DropTableStmt>("DROP TABLE a");
  ASSERT_NE(t, nullptr);
  EXPECT_FALSE(t->IfExists || t->IsCascadeConstraints || t->IsPurge);
  t = One<ast::DropTableStmt>("DROP VIEW va, vb");
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(t->IsView);
  EXPECT_EQ(t->Tables.size(), 2u);
  EXPECT_TRUE(IsPositionalError("DROP VIEW IF EXISTS v"));
}

TEST_F(DdlTest, TruncateAndComment) {
  for (std::string_view sql : {"TRUNCATE TABLE s.t", "TRUNCATE s.t"}) {
    auto* t = One<ast::TruncateTableStmt>(sql);
    ASSERT_NE(t, nullptr) << sql;
    EXPECT_EQ(t->Table->Schema().O, "s") << sql;
    EXPECT_TRUE(t->TableHints.empty()) << sql;
  }
  auto* c = One<ast::CommentStmt>("COMMENT ON COLUMN s.t.c IS 'x'");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->ObjectType, ast::ObjectTypeColumn);
  EXPECT_EQ(c->Comment, "x");
  auto* col = dyn_cast<core::ColumnNameExpr>(c->Node);
  ASSERT_NE(col, nullptr);
  EXPECT_EQ(col->Name->Schema.O(), "s");
  EXPECT_EQ(col->Name->Table.O(), "t");
  EXPECT_EQ(col->Name->Name.O(), "c");
  c = One<ast::CommentStmt>("COMMENT ON COLUMN t.c IS 'y'");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(dyn_cast<core::ColumnNameExpr>(c->Node)->Name->Table.O(), "t");
  c = One<ast::CommentStmt>("COMMENT ON TABLE t IS ''");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->ObjectType, ast::ObjectTypeTable);
  EXPECT_TRUE(c->Comment.empty());
  EXPECT_NE(dyn_cast<ast::TableNameExpr>(c->Node), nullptr);
  EXPECT_TRUE(IsPositionalError("COMMENT ON INDEX i IS 'x'"));
}

TEST_F(DdlTest, CreateDatabaseAndOptimize) {
  auto* d = One<ast::CreateDatabaseStmt>(
      "CREATE DATABASE IF NOT EXISTS Db1 DEFAULT CHARACTER SET = utf8mb4 COLLATE utf8mb4_bin");
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(d->IfNotExists);
  EXPECT_EQ(d->Name.O, "Db1");
  EXPECT_EQ(d->Name.L, "db1");
  ASSERT_EQ(d->Options.size(), 2u);
  EXPECT_EQ(d->Options[0]->Tp, ast::DatabaseOptionCharset);
  EXPECT_EQ(d->Options[0]->Value, "utf8mb4");
  EXPECT_EQ(d->Options[1]->Tp, ast::DatabaseOptionCollate);
  EXPECT_EQ(d->Options[1]->Value, "utf8mb4_bin");

  d = One<ast::CreateDatabaseStmt>("CREATE OR REPLACE SCHEMA s");
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(d->OrReplace);
  EXPECT_TRUE(d->IfSchema);
  EXPECT_TRUE(d->Options.empty());
  d = One<ast::CreateDatabaseStmt>("CREATE DATABASE d COMMENT 'x' ENCRYPTION = 'n'");
  ASSERT_NE(d, nullptr);
  ASSERT_EQ(d->Options.size(), 2u);
  EXPECT_EQ(d->Options[0]->Tp, ast::DatabaseOptionNone);
  EXPECT_EQ(d->Options[0]->Value, "x");
  EXPECT_EQ(d->Options[1]->Tp, ast::DatabaseOptionEncryption);
  EXPECT_EQ(d->Options[1]->Value, "n");

  ParseResult r = parser.ParseSQL("CREATE DATABASE d ENCRYPTION 'Y'");
  EXPECT_FALSE(r.err) << r.err.Text();
  ASSERT_EQ(r.warns.size(), 1u);
  EXPECT_NE(r.warns[0].Text().find("The ENCRYPTION 子句已被解析但所有存储引擎都将其忽略。"),
            std::string::npos);
  EXPECT_EQ(ErrorOf("CREATE DATABASE d ENCRYPTION 'yes'"),
            "[parser:1525]Incorrect argument (should be Y or N) value: 'yes'");
  EXPECT_NE(ErrorOf("CREATE DATABASE d ENCRYPTION ''").find("value: ''"), std::string::npos);

  auto* o = One<ast::OptimizeTableStmt>("OPTIMIZE TABLE t1, s.t2");
  ASSERT_NE(o, nullptr);
  ASSERT_EQ(o->TableNames.size(), 2u);
  EXPECT_EQ(o->TableNames[0]->Name.O, "t1");
  EXPECT_EQ(o->TableNames[1]->Schema().O, "s");
}

TEST_F(DdlTest, LargeAndDeepInput) {
  std::string sql = "CREATE TABLE t (c0 INT";
  for (int i = 1; i < 10000; i++) sql.append(", c").append(std::to_string(i)).append(" INT");
  sql.append(")");
  auto* s = Table(sql);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->Cols.size(), 10000u);

  sql = "CREATE TABLE t (a INT) PARTITION BY HASH (a) (PARTITION p0";
  for (int i = 1; i < 10000; i++) sql.append(", PARTITION p").append(std::to_string(i));
  sql.append(")");
  s = Table(sql);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->Partition->Definitions.size(), 10000u);
  EXPECT_EQ(s->Partition->Method.Num, 10000u);

  sql = "CREATE TABLE t (a INT DEFAULT ";
  sql.append(100000, '(').append("1").append(100000, ')').append(")");
  std::string err = ErrorOf(sql);
  EXPECT_NE(err.find("deeper than"), std::string::npos) << err.substr(0, 200);
  sql = "CREATE TABLE t (a INT DEFAULT ";
  sql.append(300, '(').append("1").append(300, ')').append(")");
  EXPECT_NE(Table(sql), nullptr);
}

}  // namespace
}  // namespace quorin::mysql_parser::oracle_parser
