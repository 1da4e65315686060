#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "oracle_parser/convert2postgres/ast/ddl_alter.h"
#include "oracle_parser/convert2postgres/ast/ddl_other.h"
#include "oracle_parser/convert2postgres/ast/test_util.h"
#include "oracle_parser/convert2postgres/types/field_type.h"

namespace quorin::oracle_parser::convert2postgres::ast {
namespace {

class PgDdlTest : public testing::PgAstTest {
 protected:
  ColumnName* column(std::string_view name, std::string_view tab = {}) {
    auto* c = make<ColumnName>();
    c->Name = id(name);
    if (!tab.empty()) c->Table = id(tab);
    return c;
  }
  types::FieldType* bigintType() {
    auto* t = make<types::FieldType>();
    t->SetType(common::dbbase::TypeLonglong);
    t->flen = -1;
    t->decimal = -1;
    return t;
  }
  ColumnOption* option(ColumnOptionType tp, ExprNode* e = nullptr) {
    auto* o = make<ColumnOption>();
    o->Tp = tp;
    o->Expr = e;
    return o;
  }
  ColumnDef* columnDef(std::string_view name, types::FieldType* tp,
                       std::vector<ColumnOption*> opts = {}) {
    auto* d = make<ColumnDef>();
    d->Name = column(name);
    d->Tp = tp;
    for (ColumnOption* o : opts) d->Options.push_back(arena, o);
    return d;
  }
  IndexPartSpecification* key(std::string_view name) {
    auto* k = make<IndexPartSpecification>();
    k->Column = column(name);
    return k;
  }
  Constraint* constraint(ConstraintType tp, std::string_view name,
                         std::vector<std::string_view> keys) {
    auto* c = make<Constraint>();
    c->Tp = tp;
    c->Name = name;
    for (std::string_view k : keys) c->Keys.push_back(arena, key(k));
    return c;
  }
  ReferenceDef* refer(std::string_view tab, std::string_view col) {
    auto* r = make<ReferenceDef>();
    r->Table = table(tab);
    r->IndexPartSpecifications = list<IndexPartSpecification>({key(col)});
    r->OnDelete = make<OnDeleteOpt>();
    r->OnUpdate = make<OnUpdateOpt>();
    return r;
  }
  CreateTableStmt* createTable(std::string_view name, std::vector<ColumnDef*> cols) {
    auto* s = make<CreateTableStmt>();
    s->Table = table(name);
    for (ColumnDef* c : cols) s->Cols.push_back(arena, c);
    return s;
  }
  PartitionDefinition* definition(std::string_view name, PartitionDefinitionClause* c) {
    auto* d = make<PartitionDefinition>();
    d->Name = id(name);
    d->Clause = c;
    return d;
  }
  PartitionDefinitionClause* lessThan(ExprNode* e) {
    auto* c = make<PartitionDefinitionClauseLessThan>();
    c->Exprs.push_back(arena, e);
    return c;
  }
  PartitionDefinitionClause* in(std::vector<ExprNode*> values) {
    auto* c = make<PartitionDefinitionClauseIn>();
    for (ExprNode* e : values) c->Values.push_back(arena, list<ExprNode>({e}));
    return c;
  }
  // PARTITION BY tp (key) over t with the given partitions.
  CreateTableStmt* partitioned(PartitionType tp, ExprNode* keyExpr,
                               std::vector<PartitionDefinition*> defs) {
    CreateTableStmt* s = createTable("t", {columnDef("id", bigintType())});
    s->Partition = make<PartitionOptions>();
    s->Partition->Method.Tp = tp;
    s->Partition->Method.Expr = keyExpr;
    s->Partition->Table = s->Table;
    for (PartitionDefinition* d : defs) s->Partition->Definitions.push_back(arena, d);
    return s;
  }
  ColumnNameExpr* qualified(std::string_view tab, std::string_view name) {
    auto* c = make<ColumnNameExpr>();
    c->Name = column(name, tab);
    return c;
  }
  AlterTableSpec* spec(AlterTableType tp) {
    auto* s = make<AlterTableSpec>();
    s->Tp = tp;
    return s;
  }
  AlterTableStmt* alter(std::vector<AlterTableSpec*> specs) {
    auto* s = make<AlterTableStmt>();
    s->Table = table("t");
    for (AlterTableSpec* sp : specs) s->Specs.push_back(arena, sp);
    return s;
  }
  SequenceOption* seq(SequenceOptionType tp, int64_t n = 0) {
    auto* o = make<SequenceOption>();
    o->Tp = tp;
    o->IntValue = n;
    return o;
  }
};

TEST_F(PgDdlTest, TableDefinitionsPrintPostgres) {
  CreateTableStmt* plain =
      createTable("t", {columnDef("a", bigintType(), {option(ColumnOptionNotNull)}),
                        columnDef("b", bigintType(), {option(ColumnOptionDefaultValue, lit(0))})});
  plain->Constraints = list<Constraint>({constraint(ConstraintPrimaryKey, "pk", {"a"})});

  CreateTableStmt* constraintsOnly = createTable("t", {});
  Constraint* fk = constraint(ConstraintForeignKey, "", {"a"});
  fk->Refer = refer("p", "id");
  fk->Refer->OnDelete->ReferOpt = common::model::ReferOptionCascade;
  constraintsOnly->Constraints = list<Constraint>({fk, constraint(ConstraintUniq, "", {"b"})});

  CreateTableStmt* asQuery = createTable("t", {});
  asQuery->Select = select({col("a")}, "s");

  ColumnOption* identity = option(ColumnOptionGeneratedAlways);
  identity->IdentityOptions.push_back(arena, seq(SequenceStartWith, 1));
  identity->IdentityOptions.push_back(arena, seq(SequenceOptionIncrementBy, 1));
  ColumnOption* check = option(ColumnOptionCheck, bin(opcode::GT, col("c"), lit(0)));
  check->ConstraintName = "ck";
  CreateTableStmt* options =
      createTable("t", {columnDef("a", bigintType(), {identity}),
                        columnDef("b", bigintType(), {option(ColumnOptionUniqKey)}),
                        columnDef("c", bigintType(), {check})});

  CreateTableStmt* global = createTable("g", {columnDef("a", bigintType())});
  global->TemporaryKeyword = TemporaryLocal;
  global->TemporaryOnCommitExist = true;
  global->OnCommitDelete = true;
  CreateTableStmt* noOnCommit = createTable("g", {columnDef("a", bigintType())});
  noOnCommit->TemporaryKeyword = TemporaryGlobal;

  expectTexts({
      {"columns and a named key", plain,
       "CREATE TABLE t (a bigint NOT NULL,b bigint DEFAULT 0,CONSTRAINT pk PRIMARY KEY(a))"},
      {"constraints only, unnamed keys", constraintsOnly,
       "CREATE TABLE t (FOREIGN KEY (a) REFERENCES p(id) ON DELETE CASCADE,UNIQUE(b))"},
      {"a query and no columns", asQuery, "CREATE TABLE t AS SELECT a FROM s"},
      {"identity, UNIQUE and a named check", options,
       "CREATE TABLE t (a bigint GENERATED ALWAYS AS IDENTITY ( START WITH 1 INCREMENT BY 1),"
       "b bigint UNIQUE,c bigint CONSTRAINT ck CHECK(c>0))"},
      {"temporary with its rows' lifetime", global,
       "CREATE TEMPORARY TABLE g (a bigint) ON COMMIT DELETE ROWS"},
      {"global temporary without ON COMMIT", noOnCommit,
       "CREATE GLOBAL TEMPORARY TABLE g (a bigint)"},
  });
}

TEST_F(PgDdlTest, ReferentialActionsAloneKeepTheirPrefix) {
  auto action = [&](auto* o, int64_t code) {
    o->ReferOpt = static_cast<ReferOptionType>(code);
    return o;
  };
  expectTexts({
      {"no action", action(make<OnDeleteOpt>(), 0), "ON DELETE "},
      {"cascade", action(make<OnDeleteOpt>(), 2), "ON DELETE CASCADE"},
      {"unknown code", action(make<OnDeleteOpt>(), 9), "ON DELETE "},
      {"update set default", action(make<OnUpdateOpt>(), 5), "ON UPDATE SET DEFAULT"},
  });
}

TEST_F(PgDdlTest, ReferenceLeavesOutAnUnknownAction) {
  auto withActions = [&](int64_t onDelete, int64_t onUpdate) {
    ReferenceDef* r = refer("p", "id");
    r->OnDelete->ReferOpt = static_cast<ReferOptionType>(onDelete);
    r->OnUpdate->ReferOpt = static_cast<ReferOptionType>(onUpdate);
    return r;
  };
  expectTexts({
      {"no actions", withActions(0, 0), "REFERENCES p(id)"},
      {"both known", withActions(2, 4), "REFERENCES p(id) ON DELETE CASCADE ON UPDATE NO ACTION"},
      {"unknown delete", withActions(9, 0), "REFERENCES p(id)"},
      {"unknown delete, known update", withActions(-1, 3), "REFERENCES p(id) ON UPDATE SET NULL"},
      {"known delete, unknown update", withActions(1, 6), "REFERENCES p(id) ON DELETE RESTRICT"},
  });
}

TEST_F(PgDdlTest, IndexOptionsNeverFail) {
  auto index = [&](common::model::IndexType tp) {
    auto* o = make<IndexOption>();
    o->Tp = tp;
    o->IndexName = id("ix");
    return o;
  };
  IndexOption* all = index(common::model::IndexTypeBtree);
  all->Comment = "c";
  all->Visibility = IndexVisibilityInvisible;
  all->Disbility = ConstraintDisbilityDisable;
  expectTexts({
      {"every part", all, " USING BTREE COMMENT 'c' INVISIBLE DISABLE"},
      {"no USING INDEX", index(common::model::IndexTypeInvalid), ""},
      {"a method without a word", index(static_cast<common::model::IndexType>(7)), " USING "},
  });
}

TEST_F(PgDdlTest, ColumnOptionsWithoutPostgresFormFail) {
  auto* collate = option(ColumnOptionCollate);
  expectFailures({
      {"comment",
       createTable("t", {columnDef("a", bigintType(), {option(ColumnOptionComment, lit(1))})}),
       "不支持 ColumnOption！"},
      {"kind 16",
       createTable("t",
                   {columnDef("a", bigintType(), {option(static_cast<ColumnOptionType>(16))})}),
       "不支持 ColumnOption！"},
      {"empty collation", createTable("t", {columnDef("a", bigintType(), {collate})}),
       "Empty ColumnOption COLLATE", false},
  });
}

TEST_F(PgDdlTest, PartitionsPrintAsTablesOfTheirOwn) {
  CreateTableStmt* range = partitioned(
      common::model::PartitionTypeRange, qualified("t", "id"),
      {definition("1_prt_p1", lessThan(lit(10))), definition("1_prt_p2", lessThan(lit(20))),
       definition("1_prt_p3", lessThan(nullptr))});
  auto* def = make<DefaultExpr>();
  CreateTableStmt* lst =
      partitioned(common::model::PartitionTypeList, col("id"),
                  {definition("a", in({lit("x"), lit("y")})), definition("d", in({def})),
                   definition("e", make<PartitionDefinitionClauseIn>())});
  auto* hash0 = make<PartitionDefinitionModulesRemainder>();
  hash0->ModulusNum = 2;
  auto* hash1 = make<PartitionDefinitionModulesRemainder>();
  hash1->ModulusNum = 2;
  hash1->RemainderNum = 1;
  CreateTableStmt* hash = partitioned(common::model::PartitionTypeHash, col("id"),
                                      {definition("p0", hash0), definition("p1", hash1)});
  CreateTableStmt* counted = partitioned(common::model::PartitionTypeKey, nullptr, {});
  counted->Partition->Method.Num = 4;
  counted->Partition->Method.ColumnNames = list<ColumnName>({column("id")});

  expectTexts({
      {"range", range,
       "CREATE TABLE t (id bigint) PARTITION BY RANGE (id);"
       "CREATE TABLE t_1_prt_p1 PARTITION OF t for values from  (MINVALUE)  to (10);"
       "CREATE TABLE t_1_prt_p2 PARTITION OF t for values from (10) to (20);"
       "CREATE TABLE t_1_prt_p3 PARTITION OF t for values from (20) to (MAXVALUE);"},
      {"list", lst,
       "CREATE TABLE t (id bigint) PARTITION BY LIST (id);"
       "CREATE TABLE t_a PARTITION OF t for values in ('x','y');"
       "CREATE TABLE t_d PARTITION OF t DEFAULT;CREATE TABLE t_e PARTITION OF t DEFAULT;"},
      {"hash", hash,
       "CREATE TABLE t (id bigint) PARTITION BY HASH (id);"
       "CREATE TABLE t_p0 PARTITION OF t FOR VALUES WITH (MODULUS 2, REMAINDER 0);"
       "CREATE TABLE t_p1 PARTITION OF t FOR VALUES WITH (MODULUS 2, REMAINDER 1);"},
      {"a count without definitions", counted,
       "CREATE TABLE t (id bigint) PARTITION BY KEY (id) PARTITIONS 4"},
  });
  // The table has its own name again; the key column lost its qualifier.
  EXPECT_EQ(print(range->Table), "t");
  EXPECT_EQ(print(range->Partition->Method.Expr), "id");
}

TEST_F(PgDdlTest, PartitionsWithoutPostgresFormFail) {
  CreateTableStmt* expr =
      partitioned(common::model::PartitionTypeRange, bin(opcode::Plus, col("id"), lit(1)), {});
  CreateTableStmt* noBound =
      partitioned(common::model::PartitionTypeRange, col("id"), {definition("p", nullptr)});
  CreateTableStmt* openMiddle =
      partitioned(common::model::PartitionTypeRange, col("id"),
                  {definition("p1", lessThan(nullptr)), definition("p2", lessThan(lit(1)))});
  expectFailures({
      {"a key that is no column", expr, "[BVQ00004]: partition expression should be column name",
       false},
      {"a partition without a bound", noBound, "目前不支持其他 partitionDefinitionClause。"},
      {"an unbounded partition before another", openMiddle,
       "目前不支持其他 partitionDefinitionClause。"},
  });
}

TEST_F(PgDdlTest, AlterTablePrintsPostgresActions) {
  AlterTableSpec* modify = spec(AlterTableModifyColumn);
  modify->NewColumns = list<ColumnDef>(
      {columnDef("c", bigintType(),
                 {option(ColumnOptionNotNull), option(ColumnOptionDefaultValue, lit(0))}),
       columnDef("d", nullptr, {option(ColumnOptionNull)})});
  AlterTableSpec* add = spec(AlterTableAddColumns);
  add->NewColumns = list<ColumnDef>({columnDef("a", bigintType()), columnDef("b", bigintType())});
  AlterTableSpec* drop = spec(AlterTableDropColumn);
  drop->OldColumnName = column("b");
  AlterTableSpec* truncateAll = spec(AlterTableTruncatePartition);
  truncateAll->OnAllPartitions = true;
  truncateAll->PartitionNames.push_back(arena, id("p1"));
  AlterTableSpec* detach = spec(AlterTableDropPartition);
  detach->PartitionNames.push_back(arena, id("p1"));
  detach->PartitionNames.push_back(arena, id("p2"));
  AlterTableSpec* dropCheck = spec(AlterTableDropCheck);
  dropCheck->Constraint = constraint(ConstraintCheck, "ck", {});
  AlterTableSpec* setDefault = spec(AlterTableAlterColumn);
  setDefault->NewColumns =
      list<ColumnDef>({columnDef("c", nullptr, {option(ColumnOptionNoOption, lit(0))})});
  AlterTableSpec* dropDefault = spec(AlterTableAlterColumn);
  dropDefault->NewColumns = list<ColumnDef>({columnDef("c", nullptr)});
  AlterTableSpec* rename = spec(AlterTableRenameTable);
  rename->NewTable = table("u");
  // A date keeps its value without a USING cast; an option of kind 0 prints nothing.
  auto* date = make<types::FieldType>();
  date->SetType(common::dbbase::TypeDate);
  AlterTableSpec* modifyDate = spec(AlterTableModifyColumn);
  modifyDate->NewColumns = list<ColumnDef>({columnDef("e", date, {option(ColumnOptionNoOption)})});

  expectTexts({
      {"modify as ALTER COLUMN", alter({modify}),
       "ALTER TABLE t ALTER COLUMN c TYPE bigint,ALTER COLUMN c SET NOT NULL,ALTER COLUMN c SET "
       "DEFAULT 0, "
       "ALTER COLUMN d DROP NOT NULL"},
      {"add two columns, drop one", alter({add, drop}),
       "ALTER TABLE t ADD COLUMN a bigint, ADD COLUMN b bigint, DROP COLUMN b"},
      {"partition actions", alter({truncateAll, detach}),
       "ALTER TABLE t TRUNCATE PARTITION ALL, DETACH PARTITION p1,p2"},
      {"a blank before REMOVE PARTITIONING", alter({dropCheck, spec(AlterTableRemovePartitioning)}),
       "ALTER TABLE t DROP CONSTRAINT ck REMOVE PARTITIONING"},
      {"defaults", alter({setDefault, dropDefault}),
       "ALTER TABLE t ALTER COLUMN c SET DEFAULT 0, ALTER COLUMN c DROP DEFAULT"},
      {"rename", alter({rename}), "ALTER TABLE t RENAME TO u"},
      {"modify a date", alter({modifyDate}),
       "ALTER TABLE t ALTER COLUMN e TYPE date(0),ALTER COLUMN e "},
      {"a kind without text", alter({spec(static_cast<AlterTableType>(99))}),
       "ALTER TABLE t  /* AlterTableType(99) is not supported */ "},
  });
  // MODIFY leaves its columns in the ALTER COLUMN form.
  EXPECT_TRUE(modify->NewColumns[0]->AlterColumn);
}

TEST_F(PgDdlTest, OtherStatementsPrintPostgres) {
  auto* index = make<CreateIndexStmt>();
  index->KeyType = IndexKeyTypeUnique;
  index->IndexName = id("i");
  index->Table = table("t");
  index->Table->SetSchema(arena, id("s"));
  IndexPartSpecification* desc = key("b");
  desc->Desc = true;
  index->IndexPartSpecifications = list<IndexPartSpecification>({key("a"), desc});
  index->IndexRelationClause = make<IndexRelationClause>();
  for (auto k : {IndexRelationClauseKeyDefault, IndexRelationComputeStatistics,
                 IndexRelationDeferred, IndexRelationImmediate}) {
    index->IndexRelationClause->IndexRelationClauseKeyOpt.push_back(arena, k);
  }
  index->IndexRelationClause->TableSpace = make<TableSpaceOpt>();
  auto* unnamed = make<CreateIndexStmt>();
  unnamed->Table = table("t");
  unnamed->IndexPartSpecifications = list<IndexPartSpecification>({key("a")});
  unnamed->IndexRelationClause = make<IndexRelationClause>();
  unnamed->IndexRelationClause->IndexRelationClauseKeyOpt.push_back(
      arena, IndexRelationClauseKeyNoLogging);
  unnamed->IndexRelationClause->TableSpace = make<TableSpaceOpt>();
  unnamed->IndexRelationClause->TableSpace->Name = id("ts");

  auto* sequence = make<CreateSequenceStmt>();
  sequence->Name = table("s");
  sequence->SeqOptions = list<SequenceOption>(
      {seq(SequenceOptionIncrementBy, 1), seq(SequenceStartWith, -10), seq(SequenceNoCycle)});

  auto* view = make<CreateViewStmt>();
  view->ViewName = table("v");
  view->Cols.push_back(arena, id("a"));
  view->Cols.push_back(arena, id("b"));
  view->Select = select({col("x"), col("y")}, "t");
  view->SubQueryRestriction = WithCheckOption;
  auto* plainView = make<CreateViewStmt>();
  plainView->OrReplace = true;
  plainView->ViewName = table("v");
  plainView->Select = select({col("x")}, "t");

  auto* lock = make<LockTableStmt>();
  for (std::string_view n : {"a", "b"}) {
    auto* l = make<LockTable>();
    l->Table = table(n);
    lock->LockTables.push_back(arena, l);
  }
  lock->Mode = LockTableRowExclusive;
  lock->Nowait = true;

  auto* truncateOne = make<TruncateTableStmt>();
  truncateOne->Table = table("");
  truncateOne->Table->MutableTableList(arena).push_back(arena, table("t_1_prt_p1"));
  auto* truncateTwo = make<TruncateTableStmt>();
  truncateTwo->Table = table("");
  for (std::string_view n : {"t_1_prt_p1", "t_1_prt_p2"}) {
    TableName* t = table(n);
    t->SetSchema(arena, id("s"));
    truncateTwo->Table->MutableTableList(arena).push_back(arena, t);
  }
  auto* truncatePlain = make<TruncateTableStmt>();
  truncatePlain->Table = table("t");

  auto* dropView = make<DropTableStmt>();
  dropView->IsView = true;
  dropView->Table = table("v");
  auto* dropIndex = make<DropIndexStmt>();
  dropIndex->Schema = id("s");
  dropIndex->IndexName = id("i");
  auto* comment = make<CommentStmt>();
  comment->ObjectType = ObjectTypeTable;
  comment->Node = col("t");
  comment->Comment = "it's";

  expectTexts({
      {"unique index", index, "CREATE UNIQUE INDEX i ON s.t (a, b DESC)"},
      {"index without a name", unnamed, "CREATE INDEX  ON t (a) NOLOGGING TABLESPACE ts"},
      {"sequence", sequence, "CREATE SEQUENCE s INCREMENT BY 1 START WITH -10 NO CYCLE"},
      {"view with columns", view, "CREATE VIEW v (a,b) AS SELECT x,y FROM t WITH CHECK OPTION"},
      {"view without columns", plainView, "CREATE OR REPLACE VIEW v AS SELECT x FROM t"},
      {"lock two tables", lock, "LOCK TABLE a, b IN ROW EXCLUSIVE MODE NOWAIT"},
      {"truncate one partition table", truncateOne, "TRUNCATE TABLE t_1_prt_p1"},
      {"truncate two partition tables", truncateTwo,
       "TRUNCATE TABLE s.t_1_prt_p1;TRUNCATE TABLE s.t_1_prt_p2"},
      {"truncate the table", truncatePlain, "TRUNCATE TABLE t"},
      {"drop view", dropView, "DROP VIEW v"},
      {"drop index", dropIndex, "DROP INDEX s.i"},
      {"comment", comment, "COMMENT ON TABLE t IS 'it''s'"},
  });
}

TEST_F(PgDdlTest, InvalidKindsFailWithTheValidOnes) {
  auto* sequence = make<CreateSequenceStmt>();
  sequence->Name = table("s");
  sequence->SeqOptions = list<SequenceOption>({seq(SequenceOptionNone)});
  AlterTableSpec* add = spec(AlterTableAddColumns);
  add->NewColumns = list<ColumnDef>({columnDef("a", bigintType())});
  add->Position = make<ColumnPosition>();
  add->Position->Tp = static_cast<ColumnPositionType>(7);
  expectFailures({
      {"sequence option 0", sequence,
       "An error occurred while splicing CreateSequenceStmt SequenceOption: [0]: 无效的 "
       "SequenceOption 类型: 0\n"
       "建议: 使用以下合法的序列配置类型（适用于数据库序列定义）：\n",
       false},
      {"column position 7", alter({add}), "无效的 ColumnPositionType（列位置类型）: 7\n", false},
  });
}

}  // namespace
}  // namespace quorin::oracle_parser::convert2postgres::ast
