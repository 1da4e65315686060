// ALTER TABLE and its actions, CREATE / DROP INDEX, the COMMENTs of CREATE
// TABLE and CREATE SEQUENCE.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/dbbase/type.h"
#include "common/types/field_type.h"
#include "mysql_parser/oracle_parser/ast/ddl_alter_table.h"
#include "mysql_parser/oracle_parser/ast/ddl_index.h"
#include "mysql_parser/oracle_parser/ast/ddl_misc.h"
#include "mysql_parser/oracle_parser/ast/ddl_view_trigger.h"
#include "mysql_parser/oracle_parser/ast/test_util.h"

namespace quorin::mysql_parser::oracle_parser::ast {
namespace {

using testing::IsNotSupported;

class AlterTest : public testing::AstTest {
 protected:
  ColumnName* cname(std::string_view n) { return col(n)->Name; }
  ColumnDef* def(std::string_view n, std::initializer_list<ColumnOption*> opts = {}) {
    auto* c = make<ColumnDef>();
    c->Name = cname(n);
    c->Tp = arena.New<common::types::FieldType>(common::dbbase::TypeLong);
    c->Options = list<ColumnOption>(opts);
    c->TableName = table("t");
    return c;
  }
  ColumnOption* opt(ColumnOptionType tp, ExprNode* e = nullptr) {
    auto* o = make<ColumnOption>();
    o->Tp = tp;
    o->Expr = e;
    return o;
  }
  ColumnPosition* position(ColumnPositionType tp, std::string_view after = {}) {
    auto* p = make<ColumnPosition>();
    p->Tp = tp;
    if (!after.empty()) p->RelativeColumn = cname(after);
    return p;
  }
  IndexPartSpecification* part(std::string_view n, bool desc = false) {
    auto* p = make<IndexPartSpecification>();
    p->Column = cname(n);
    p->Desc = desc;
    return p;
  }
  Constraint* constraint(ConstraintType tp, std::string_view name,
                         std::initializer_list<std::string_view> keys = {}) {
    auto* c = make<Constraint>();
    c->Tp = tp;
    c->Name = name;
    for (std::string_view k : keys) c->Keys.push_back(arena, part(k));
    return c;
  }
  TableOption* topt(TableOptionType tp, std::string_view s = {}, uint64_t u = 0) {
    auto* o = make<TableOption>();
    o->Tp = tp;
    o->StrValue = s;
    o->UintValue = u;
    return o;
  }
  PartitionDefinition* lessThan(std::string_view name, ExprNode* bound) {
    auto* d = arena.New<PartitionDefinition>();
    d->Name = id(name);
    d->Clause = arena.New<PartitionDefinitionClause>();
    d->Clause->Kind = PartitionDefinitionClauseLessThan;
    d->Clause->Exprs = list<ExprNode>({bound});
    return d;
  }
  AlterTableSpec* spec(AlterTableType tp) {
    auto* s = make<AlterTableSpec>();
    s->Tp = tp;
    return s;
  }
  AlterTableSpec* add(std::initializer_list<ColumnDef*> cols, ColumnPosition* pos = nullptr,
                      std::initializer_list<Constraint*> cons = {}) {
    AlterTableSpec* s = spec(AlterTableAddColumns);
    s->NewColumns = list<ColumnDef>(cols);
    s->NewConstraints = list<Constraint>(cons);
    s->Position = pos;
    return s;
  }
  AlterTableSpec* dropColumn(std::string_view n) {
    AlterTableSpec* s = spec(AlterTableDropColumn);
    s->OldColumnName = cname(n);
    return s;
  }
  AlterTableSpec* partitions(AlterTableType tp, std::initializer_list<std::string_view> names) {
    AlterTableSpec* s = spec(tp);
    for (std::string_view n : names) s->PartitionNames.push_back(arena, id(n));
    return s;
  }
  AlterTableSpec* split(AlterTableType tp, std::string_view old,
                        std::initializer_list<ColumnDef*> cols) {
    AlterTableSpec* s = spec(tp);
    if (!old.empty()) s->OldColumnName = cname(old);
    s->NewColumns = list<ColumnDef>(cols);
    s->TableName = table("t");
    return s;
  }
  AlterTableStmt* alter(std::initializer_list<AlterTableSpec*> specs) {
    auto* a = make<AlterTableStmt>();
    a->Table = table("t");
    a->Specs = list<AlterTableSpec>(specs);
    return a;
  }
  CommentStmt* comment(std::string_view object, std::string_view text) {
    auto* c = make<CommentStmt>();
    c->ObjectType = ObjectTypeTable;
    c->Node = this->text(object);
    c->Comment = text;
    return c;
  }
  // What printing ColumnDef n writes in one of its forms.
  std::string form(ColumnDef* c, Status (ColumnDef::*f)(RestoreCtx&)) {
    std::string out;
    RestoreCtx ctx(2049, &out, common::format::DialectRowOf(5));
    EXPECT_TRUE((c->*f)(ctx).ok());
    return out;
  }
};

TEST_F(AlterTest, Actions) {
  const std::string intText = form(def("x"), &ColumnDef::Restore).substr(2);
  AlterTableSpec* addAfter = add({def("c")}, position(ColumnPositionAfter, "b"));
  addAfter->IfNotExists = true;
  AlterTableSpec* modify2 = spec(AlterTableModifyColumn);
  modify2->NewColumns = list<ColumnDef>({def("c"), def("d")});
  modify2->Position = position(ColumnPositionNone);
  AlterTableSpec* modify1 = spec(AlterTableModifyColumn);
  modify1->NewColumns = list<ColumnDef>({def("c")});
  modify1->Position = position(ColumnPositionFirst);
  AlterTableSpec* change = spec(AlterTableChangeColumn);
  change->OldColumnName = cname("a");
  change->NewColumns = list<ColumnDef>({def("b")});
  change->Position = position(ColumnPositionNone);
  change->IfExists = true;
  AlterTableSpec* dropParts = partitions(AlterTableDropPartition, {"p1", "p2"});
  dropParts->IfExists = true;
  AlterTableSpec* truncateAll = partitions(AlterTableTruncatePartition, {});
  truncateAll->OnAllPartitions = true;
  truncateAll->UpdateIndexType = UpdateIndexDefault;
  AlterTableSpec* truncate = partitions(AlterTableTruncatePartition, {"p1"});
  truncate->UpdateIndexType = UpdateIndexDefault;
  AlterTableSpec* reorganize = partitions(AlterTableReorganizePartition, {"p1", "p2"});
  reorganize->PartDefinitions =
      List<PartitionDefinition*>(arena, {lessThan("p3", lit(10)), lessThan("p4", lit(20))});
  reorganize->PartDefinitionsPresent = true;
  AlterTableSpec* exchange = partitions(AlterTableExchangePartition, {"p"});
  exchange->NewTable = table("t2");
  AlterTableSpec* dropCheck = spec(AlterTableDropCheck);
  dropCheck->Constraint = constraint(ConstraintCheck, "c");
  dropCheck->IfExists = true;
  AlterTableSpec* addPart = spec(AlterTableAddPartitions);
  addPart->PartDefinitions = List<PartitionDefinition*>(arena, {lessThan("p9", lit(90))});
  addPart->PartDefinitionsPresent = true;
  AlterTableSpec* addPartGauss = spec(AlterTableAddPartitions);
  addPartGauss->PartDefinitions = addPart->PartDefinitions;
  addPartGauss->PartDefinitionsPresent = true;
  addPartGauss->IsGuassDb = true;
  AlterTableSpec* addEmpty = spec(AlterTableAddPartitions);
  addEmpty->PartDefinitionsPresent = true;
  addEmpty->Num = 3;
  AlterTableSpec* addCount = spec(AlterTableAddPartitions);
  addCount->Num = 3;
  AlterTableSpec* lock = spec(AlterTableLock);
  lock->LockType = LockTypeShared;
  AlterTableSpec* pg = spec(AlterTableModifyColumnPG);
  ColumnDef* pgDef = def("c", {opt(ColumnOptionNotNull), opt(ColumnOptionDefaultValue, lit(1))});
  pgDef->Tp = nullptr;
  pg->NewColumns = list<ColumnDef>({pgDef});
  AlterTableSpec* convert = spec(AlterTableOption);
  convert->Options =
      list<TableOption>({topt(TableOptionCharset, "utf8mb4", TableOptionCharsetWithConvertTo),
                         topt(TableOptionCollate, "utf8mb4_bin")});
  AlterTableSpec* charsetDefault = spec(AlterTableOption);
  charsetDefault->Options = list<TableOption>({topt(TableOptionCharset)});
  charsetDefault->Options[0]->Default = true;
  AlterTableSpec* options = spec(AlterTableOption);
  options->Options =
      list<TableOption>({topt(TableOptionComment, "it's"), topt(TableOptionAutoIncrement, {}, 5)});
  AlterTableSpec* renameColumn = spec(AlterTableRenameColumn);
  renameColumn->OldColumnName = cname("a");
  renameColumn->NewColumnName = cname("b");
  AlterTableSpec* renameTable = spec(AlterTableRenameTable);
  renameTable->NewTable = table("t2");
  AlterTableSpec* dropIndex = spec(AlterTableDropIndex);
  dropIndex->Name = "i";
  AlterTableSpec* renameIndex = spec(AlterTableRenameIndex);
  renameIndex->FromKey = ci("a");
  renameIndex->ToKey = ci("b");
  AlterTableSpec* invisible = spec(AlterTableIndexInvisible);
  invisible->IndexName = id("i");
  invisible->Visibility = IndexVisibilityInvisible;
  AlterTableSpec* orderBy = spec(AlterTableOrderByColumns);
  auto* o1 = make<AlterOrderItem>();
  o1->Column = cname("a");
  o1->Desc = true;
  auto* o2 = make<AlterOrderItem>();
  o2->Column = cname("b");
  orderBy->OrderByList = list<AlterOrderItem>({o1, o2});
  AlterTableSpec* dropUnique = spec(AlterTableDropUniqueKey);
  dropUnique->UniqueColumns = list<ColumnName>({cname("a"), cname("b")});
  AlterTableSpec* tablespace = spec(AlterTableMoveTablespace);
  tablespace->NewTablespaceName = id("ts");
  AlterTableSpec* coalesce = spec(AlterTableCoalescePartitions);
  coalesce->Num = 2;
  AlterTableSpec* addConstraint = spec(AlterTableAddConstraint);
  addConstraint->Constraint = constraint(ConstraintUniq, "u", {"a"});
  AlterTableSpec* oracleRename = split(AlterTableModifyColumnOracle, "c", {def("d")});
  AlterTableSpec* oracleSame = split(AlterTableModifyColumnOracle, "C", {def("c")});
  AlterTableSpec* gaussTwo = split(AlterTableModifyColumnGaussDBOracle, {}, {def("c"), def("d")});
  gaussTwo->AlterTableIfExists = true;
  const std::string oracleD = form(def("d"), &ColumnDef::RestoreOracle);
  const std::string oracleC = form(def("c"), &ColumnDef::RestoreOracle);
  const std::string gaussC = form(def("c"), &ColumnDef::RestoreGaussDBOracle);
  const std::string gaussD = form(def("d"), &ColumnDef::RestoreGaussDBOracle);

  expectTexts({
      {"add", add({def("c")}, position(ColumnPositionNone)), "ADD c " + intText},
      {"add after", addAfter, "ADD IF NOT EXISTS c " + intText + " AFTER b"},
      {"add list",
       add({def("c"), def("d")}, nullptr, {constraint(ConstraintPrimaryKey, "", {"a"})}),
       "ADD (c " + intText + ", d " + intText + ", PRIMARY KEY(a))"},
      {"add constraints", add({}, nullptr, {constraint(ConstraintPrimaryKey, "", {"a"})}),
       "ADD (PRIMARY KEY(a))"},
      {"add constraint", addConstraint, "ADD CONSTRAINT u UNIQUE(a)"},
      {"modify two", modify2, "MODIFY(c " + intText + ",d " + intText + ")"},
      {"modify first", modify1, "MODIFY c " + intText + " FIRST"},
      {"change", change, "CHANGE COLUMN IF EXISTS a b " + intText},
      {"drop column", dropColumn("d"), "DROP COLUMN d"},
      {"drop primary", spec(AlterTableDropPrimaryKey), "DROP PRIMARY KEY"},
      {"drop index", dropIndex, "DROP INDEX i"},
      {"rename column", renameColumn, "RENAME COLUMN a TO b"},
      {"rename table", renameTable, "RENAME TO t2"},
      {"rename index", renameIndex, "RENAME INDEX a TO b"},
      {"lock", lock, "LOCK = SHARED"},
      {"drop partitions", dropParts, "DROP PARTITION IF EXISTS p1,p2"},
      {"truncate all", truncateAll, "TRUNCATE PARTITION ALL"},
      {"truncate", truncate, "TRUNCATE PARTITION p1 UPDATE INDEX"},
      {"reorganize", reorganize,
       "REORGANIZE PARTITION p1,p2 INTO (PARTITION p3 VALUES LESS THAN (10), PARTITION p4 VALUES "
       "LESS THAN (20))"},
      {"exchange", exchange, "EXCHANGE PARTITION p WITH TABLE t2 WITHOUT VALIDATION"},
      {"drop check gauss", dropCheck, "DROP CONSTRAINT IF EXISTS c", 16},
      {"drop check gauss b", dropCheck, "DROP CONSTRAINT IF EXISTS c", 23},
      {"drop check", dropCheck, "DROP CONSTRAINT c", 9},
      {"add partition", addPart, "ADD PARTITION (PARTITION p9 VALUES LESS THAN (90))"},
      {"add partition gauss", addPartGauss, "ADD PARTITION PARTITION p9 VALUES LESS THAN (90)"},
      {"add partition empty", addEmpty, "ADD PARTITION ()"},
      {"add partitions", addCount, "ADD PARTITION PARTITIONS 3"},
      {"coalesce", coalesce, "COALESCE PARTITION 2"},
      {"invisible", invisible, "ALTER INDEX i INVISIBLE"},
      {"order by", orderBy, "ORDER BY a DESC,b"},
      {"drop unique", dropUnique, "DROP UNIQUE(a, b)"},
      {"tablespace", tablespace, "SET TABLESPACE ts"},
      {"pg", pg, "ALTER COLUMN c SET NOT NULL,ALTER COLUMN c SET DEFAULT 1"},
      {"convert", convert, "CONVERT TO CHARACTER SET utf8mb4 COLLATE utf8mb4_bin"},
      {"charset default", charsetDefault, "CHARACTER SET DEFAULT"},
      {"options", options, "COMMENT = 'it''s' AUTO_INCREMENT = 5"},
      {"oracle rename", oracleRename, "RENAME COLUMN c TO d;ALTER TABLE t " + oracleD},
      {"oracle same name", oracleSame, oracleC},
      {"gauss two", gaussTwo, gaussC + ";ALTER TABLE IF EXISTS t " + gaussD},
      {"force", spec(AlterTableForce), "FORCE /* AlterTableForce is not supported */ "},
  });
}

TEST_F(AlterTest, ActionFailures) {
  for (int64_t kind : {12, 14, 19, 33, 48, 49, 50, 66}) {
    AlterTableSpec* s = spec(AlterTableType(kind));
    s->NewColumns = list<ColumnDef>({def("c")});
    Status st = printStatus(s);
    EXPECT_TRUE(IsNotSupported(st)) << kind;
    EXPECT_NE(st.Text().find("AlterTableType(" + std::to_string(kind) + ") is not supported"),
              std::string::npos)
        << st.Text();
  }
  AlterTableSpec* lock = spec(AlterTableLock);
  lock->LockType = LockType(5);
  EXPECT_TRUE(IsNotSupported(printStatus(lock)));
  AlterTableSpec* badPosition = add({def("c")}, position(ColumnPositionType(5)));
  EXPECT_EQ(
      printError(badPosition),
      "An error occurred while restore AlterTableSpec.Position: 无效的 ColumnPositionType: 5");
  AlterTableSpec* options = spec(AlterTableOption);
  options->Options = list<TableOption>({topt(TableOptionCheckSum)});
  EXPECT_EQ(printError(options),
            "An error occurred while restore AlterTableSpec.Options[0]: 无效的 TableOption: 7");
  AlterTableSpec* partOptions = partitions(AlterTablePartitionOptions, {"p"});
  partOptions->Options =
      list<TableOption>({topt(TableOptionComment, "x"), topt(TableOptionCheckSum)});
  EXPECT_EQ(printError(partOptions),
            "An error occurred while restore AlterTableSpec.Options[1] "
            "for PARTITION `p`: 无效的 TableOption: 7");
  // Broken invariants fail through Absent.
  AlterTableSpec* noColumn = spec(AlterTableModifyColumn);
  std::vector<AlterTableSpec*> broken = {spec(AlterTableOption),
                                         spec(AlterTableChangeColumn),
                                         spec(AlterTablePartitionAttributes),
                                         spec(AlterTableExchangePartition),
                                         spec(AlterTableAlterCheck),
                                         spec(AlterTableDropCheck),
                                         spec(AlterTableRenameTable),
                                         noColumn,
                                         split(AlterTableModifyColumnOracle, "c", {})};
  // A character-set name printed bare must stand as one word.
  AlterTableSpec* badCharset = spec(AlterTableOption);
  badCharset->Options = list<TableOption>(
      {topt(TableOptionCharset, "utf8 x'"), topt(TableOptionCollate, "utf8_bin")});
  broken.push_back(badCharset);
  for (AlterTableSpec* s : broken) {
    EXPECT_TRUE(IsNotSupported(printStatus(s))) << s->Tp;
  }
  AlterTableSpec* noTable = split(AlterTableModifyColumnGaussDBOracle, {}, {def("c"), def("d")});
  noTable->TableName = nullptr;
  Status st = printStatus(noTable);
  EXPECT_TRUE(IsNotSupported(st));
  EXPECT_EQ(st.Text().rfind("An error occurred while restore AlterTableStmt.TableName: ", 0), 0u);
  // The switch of the printing context comes back on every exit.
  AlterTableSpec* failing =
      split(AlterTableModifyColumnOracle, {}, {def("c", {opt(ColumnOptionAutoIncrement)})});
  failing->AlterTableIfExists = true;
  for (AlterTableSpec* s : {failing, split(AlterTableModifyColumnOracle, {}, {def("c")})}) {
    s->AlterTableIfExists = true;
    std::string out;
    RestoreCtx ctx(2049, &out, common::format::DialectRowOf(5));
    (void)s->Restore(ctx);
    EXPECT_FALSE(ctx.AlterTableIfExists);
  }
  EXPECT_TRUE(IsNotSupported(printStatus(failing)));
}

TEST_F(AlterTest, Statements) {
  AlterTableStmt* plain = alter({add({def("c")}, position(ColumnPositionNone)), dropColumn("d")});
  const std::string intText = form(def("x"), &ColumnDef::Restore).substr(2);
  AlterTableStmt* split = alter({add({def("c")}, position(ColumnPositionNone)), dropColumn("d")});
  split->IfDisassembly = true;
  AlterTableStmt* exec = alter({add({def("c")}, position(ColumnPositionNone)), dropColumn("d")});
  exec->IfDisassembly = true;
  exec->IfExecImmediate = true;
  AlterTableSpec* quoted = spec(AlterTableOption);
  quoted->Options = list<TableOption>({topt(TableOptionComment, "a'b")});
  AlterTableStmt* execQuoted = alter({quoted, dropColumn("d")});
  execQuoted->IfDisassembly = true;
  execQuoted->IfExecImmediate = true;
  auto* repartition = spec(AlterTablePartition);
  repartition->Partition = make<PartitionOptions>();
  repartition->Partition->Method.Tp = common::model::PartitionTypeHash;
  repartition->Partition->Method.Expr = col("id");
  repartition->Partition->Method.Num = 1;
  AlterTableStmt* withPartition = alter({dropColumn("d"), repartition});
  withPartition->IfDisassembly = true;
  AlterTableStmt* commented = alter({dropColumn("d")});
  commented->Comment = list<CommentStmt>({comment("t", "x"), comment("u", "y")});
  AlterTableStmt* empty = alter({});
  empty->IfDisassembly = true;
  AlterTableStmt* emptyExec = alter({});
  emptyExec->IfDisassembly = true;
  emptyExec->IfExecImmediate = true;
  AlterTableStmt* dropParts = alter({partitions(AlterTableDropPartition, {"x"})});
  dropParts->Table->SetTableList(arena, list<TableName>({table("p1"), table("p2")}));
  AlterTableStmt* hinted = alter({dropColumn("d")});
  auto* h = make<TableOptimizerHint>();
  h->HintName = ci("NO_MERGE");
  hinted->TableHints = list<TableOptimizerHint>({h});
  hinted->IfExists = true;
  expectTexts({
      {"plain", plain, "ALTER TABLE t ADD c " + intText + ", DROP COLUMN d"},
      {"split", split,
       "begin ALTER TABLE t ADD c " + intText + "; ALTER TABLE t DROP COLUMN d; end; "},
      {"split exec", exec,
       "begin EXECUTE IMMEDIATE 'ALTER TABLE t ADD c " + intText +
           "'; EXECUTE IMMEDIATE 'ALTER TABLE t DROP COLUMN d'; end; "},
      // Quotes inside the statement text are doubled.
      {"split exec quoted", execQuoted,
       "begin EXECUTE IMMEDIATE 'ALTER TABLE t COMMENT = ''a''''b'''; EXECUTE IMMEDIATE 'ALTER "
       "TABLE t DROP COLUMN d'; end; "},
      {"split partition", withPartition,
       "begin ALTER TABLE t DROP COLUMN d MODIFY PARTITION BY HASH (id) PARTITIONS 1; end; "},
      {"comments", commented,
       "ALTER TABLE t DROP COLUMN d;COMMENT ON TABLE t IS 'x';COMMENT ON TABLE u IS 'y'"},
      {"split empty", empty, "begin ALTER TABLE t"},
      {"split exec empty", emptyExec, "begin EXECUTE IMMEDIATE 'ALTER TABLE t'"},
      {"drop partitions", dropParts,
       "ALTER TABLE t DROP PARTITION p1;ALTER TABLE t DROP PARTITION p2;"},
      {"hints", hinted, "ALTER /*+ NO_MERGE()*/ TABLE IF EXISTS t DROP COLUMN d"},
  });
  EXPECT_TRUE(plain->HaveOnlyPlacementOptions() == false);
  EXPECT_TRUE(alter({})->HaveOnlyPlacementOptions());

  // Forms that would drop what the statement says fail.
  AlterTableStmt* splitComments = alter({dropColumn("d")});
  splitComments->IfDisassembly = true;
  splitComments->Comment = list<CommentStmt>({comment("t", "x")});
  AlterTableStmt* dropAndMore =
      alter({partitions(AlterTableDropPartition, {"x"}), dropColumn("d")});
  dropAndMore->Table->SetTableList(arena, list<TableName>({table("p1")}));
  AlterTableStmt* dropAndComment = alter({partitions(AlterTableDropPartition, {"x"})});
  dropAndComment->Table->SetTableList(arena, list<TableName>({table("p1")}));
  dropAndComment->Comment = list<CommentStmt>({comment("t", "x")});
  AlterTableStmt* execAlone = alter({dropColumn("d")});
  execAlone->IfExecImmediate = true;
  AlterTableStmt* gap = alter({dropColumn("d"), nullptr});
  AlterTableStmt* tableless = alter({dropColumn("d")});
  tableless->Table = nullptr;
  for (AlterTableStmt* a :
       {splitComments, dropAndMore, dropAndComment, execAlone, gap, tableless}) {
    std::string out;
    EXPECT_TRUE(IsNotSupported(printStatus(a, 2049, 5, &out))) << out;
  }
  EXPECT_EQ(printError(alter({dropColumn("d"), spec(AlterTableType(14))})),
            "An error occurred while restore AlterTableStmt.Specs[1]: [BVQ00004]当前不支持此特性: "
            "AlterTableType(14) is not supported");
}

TEST_F(AlterTest, AnonymousBlockOfAlterStatements) {
  AlterTableSpec* quoted = spec(AlterTableOption);
  quoted->Options = list<TableOption>({topt(TableOptionComment, "a]'b")});
  auto* block = make<AnonymousBlock>();
  block->StmtNodeArray = list<StmtNode>({alter({dropColumn("d")}), alter({quoted})});
  block->IfExecImmediate = true;
  block->Ifq = true;
  EXPECT_EQ(print(block, 2049, 4),
            "BEGIN\n EXECUTE IMMEDIATE q'[ALTER TABLE t DROP COLUMN d]';\n"
            " EXECUTE IMMEDIATE 'ALTER TABLE t COMMENT = ''a]''''b''';\nEND;\n");
  StmtNode* first = block->StmtNodeArray[0];
  testing::CopyVisitor v(arena);
  VisitResult r = block->Accept(v);
  ASSERT_TRUE(r.ok);
  ASSERT_NE(r.node, nullptr);
  auto* copy = static_cast<AnonymousBlock*>(r.node);
  // Each statement is replaced by what its walk answered.
  EXPECT_NE(copy->StmtNodeArray[0], first);
  EXPECT_EQ(copy->StmtNodeArray[0]->Kind(), AlterTableStmt::kKind);
  EXPECT_EQ(print(copy, 2049, 4), print(block, 2049, 4));
}

TEST_F(AlterTest, Indexes) {
  auto* unique = make<CreateIndexStmt>();
  unique->KeyType = IndexKeyTypeUnique;
  unique->IndexName = id("idx");
  unique->Table = table("t");
  unique->IndexPartSpecifications = list<IndexPartSpecification>({part("a"), part("b", true)});
  auto* aliased = make<CreateIndexStmt>();
  aliased->IndexName = id("idx");
  aliased->Table = table("t");
  aliased->AsName = id("T1");
  aliased->IndexPartSpecifications = list<IndexPartSpecification>({part("a")});
  aliased->IndexOption = make<IndexOption>();
  aliased->IndexOption->Tp = common::model::IndexTypeBtree;
  auto* related = make<CreateIndexStmt>();
  related->KeyType = IndexKeyTypeBitMap;
  related->IfNotExists = true;
  related->Schema = id("s");
  related->IndexName = id("idx");
  related->Table = table("t");
  related->IndexPartSpecifications = list<IndexPartSpecification>({part("a")});
  related->IndexRelationClause = make<IndexRelationClause>();
  related->IndexRelationClause->IndexRelationClauseKeyOpt = List<IndexRelationClauseKey>(
      arena, {IndexRelationClauseKeyLocal, IndexRelationComputeStatistics,
              IndexRelationClauseKeyNoLogging});
  related->IndexRelationClause->TableSpace = make<TableSpaceOpt>();
  related->IndexRelationClause->TableSpace->Name = id("ts");
  related->IndexRelationClause->TableSpace->TP = TableSpaceOptTypeGlobal;
  auto* h = make<TableOptimizerHint>();
  h->HintName = ci("NO_MERGE");
  related->TableHints = list<TableOptimizerHint>({h});
  auto* drop = make<DropIndexStmt>();
  drop->IndexName = id("idx");
  drop->IfExists = true;
  drop->Table = table("t");
  auto* dropOracle = make<DropIndexStmt>();
  dropOracle->Schema = id("s");
  dropOracle->IndexName = id("idx");
  auto lockAlgo = [&](LockType lock, AlgorithmType algo) {
    auto* n = make<IndexLockAndAlgorithm>();
    n->LockTp = lock;
    n->AlgorithmTp = algo;
    return n;
  };
  expectTexts({
      {"unique", unique, "CREATE UNIQUE INDEX idx ON t (a, b DESC)"},
      {"alias and option", aliased, "CREATE INDEX idx ON t t1 (a)  USING BTREE"},
      // The alias is a name: quoted under the name-quote flags, in lower case.
      {"alias quoted", aliased, "CREATE INDEX \"idx\" ON \"t\" \"t1\" (\"a\")  USING BTREE", 5,
       2049 | 0x80},
      {"relation words", related,
       "CREATE /*+ NO_MERGE()*/ BITMAP INDEX IF NOT EXISTS s.idx ON t (a) LOCAL NOLOGGING "
       "TABLESPACE ts GLOBAL"},
      {"drop gauss", drop, "DROP INDEX IF EXISTS idx ON t", 16},
      {"drop gauss b", drop, "DROP INDEX IF EXISTS idx ON t", 23},
      {"drop", drop, "DROP INDEX idx ON t", 9},
      {"drop oracle form", dropOracle, "DROP INDEX s.idx"},
      {"lock", lockAlgo(LockTypeShared, AlgorithmTypeDefault), "LOCK = SHARED"},
      {"algorithm", lockAlgo(LockTypeDefault, AlgorithmTypeInplace), "ALGORITHM = INPLACE"},
      {"both", lockAlgo(LockTypeNone, AlgorithmTypeCopy), "ALGORITHM = COPY LOCK = NONE"},
  });
  EXPECT_TRUE(IsNotSupported(printStatus(lockAlgo(LockType(7), AlgorithmTypeDefault))));
  unique->Table = nullptr;
  Status st = printStatus(unique);
  EXPECT_TRUE(IsNotSupported(st));
  EXPECT_EQ(st.Text().rfind("An error occurred while restore CreateIndexStmt.Table: ", 0), 0u);
  unique->Table = table("t");
  unique->IndexPartSpecifications.push_back(arena, make<IndexPartSpecification>());
  EXPECT_EQ(printError(unique).rfind(
                "An error occurred while restore CreateIndexStmt.IndexPartSpecifications: [2]", 0),
            0u);
  // A DROP INDEX without a table walks no table.
  testing::CopyVisitor v(arena);
  ASSERT_TRUE(dropOracle->Accept(v).ok);
  EXPECT_EQ(v.left.size(), 1u);
}

TEST_F(AlterTest, CreateTableCommentsAndSequences) {
  auto* c = make<Comment>();
  c->TableName = table("t");
  c->TableComment = topt(TableOptionComment, "x");
  auto* cc = make<ColumnComment>();
  cc->ColumnName = cname("c");
  cc->Comment = opt(ColumnOptionComment, lit("y"));
  c->ColumnComment = list<ColumnComment>({cc});
  auto* constraintComment = make<CommentStmt>();
  constraintComment->ObjectType = ObjectTypeConstraint;
  constraintComment->Node = col("k");
  constraintComment->TableName = table("t");
  constraintComment->Comment = "z";
  c->ConstraintComment = list<CommentStmt>({constraintComment});
  auto* seq = make<CreateSequenceStmt>();
  seq->Name = table("s");
  auto* seqWith = make<CreateSequenceStmt>();
  seqWith->Name = table("s");
  auto* inc = arena.New<SequenceOption>();
  inc->Tp = SequenceOptionIncrementBy;
  inc->IntValue = 2;
  seqWith->SeqOptions = List<SequenceOption*>(arena, {inc});
  const std::string incText = [&] {
    std::string out;
    RestoreCtx ctx(2049, &out, common::format::DialectRowOf(5));
    EXPECT_TRUE(inc->Restore(ctx).ok());
    return out;
  }();
  expectTexts({
      {"comments", c,
       ";COMMENT ON TABLE t IS 'x';COMMENT ON COLUMN t.c IS 'y';COMMENT ON CONSTRAINT k ON t IS "
       "'z'"},
      {"column comment", cc, ""},
      {"sequence", seq, "CREATE SEQUENCE s"},
      {"sequence options", seqWith, "CREATE SEQUENCE s " + incText},
  });
  cc->Comment = nullptr;
  Status st = printStatus(c);
  EXPECT_TRUE(IsNotSupported(st));
  EXPECT_EQ(st.Text().rfind("An error occurred while restore ColumnName COMMENT Expr: ", 0), 0u);
  auto* none = arena.New<SequenceOption>();
  seqWith->SeqOptions.push_back(arena, none);
  EXPECT_EQ(printError(seqWith),
            "An error occurred while splicing CreateSequenceStmt SequenceOption: [1]: 无效的 "
            "SequenceOption: 0");
}

}  // namespace
}  // namespace quorin::mysql_parser::oracle_parser::ast
