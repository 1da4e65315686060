#include "oracle_parser/ast/ddl_alter_table.h"

#include <gtest/gtest.h>

#include "oracle_parser/ast/test_util.h"

namespace quorin::oracle_parser::ast {
namespace {

class AlterTableTest : public testing::AstTest {
 protected:
  ColumnName* cname(std::string_view n) { return col(n)->Name; }
  ColumnDef* column(std::string_view n, std::initializer_list<ColumnOption*> opts = {}) {
    auto* c = make<ColumnDef>();
    c->Name = cname(n);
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
  AlterTableSpec* spec(AlterTableType tp) {
    auto* s = make<AlterTableSpec>();
    s->Tp = tp;
    return s;
  }
  AlterTableSpec* addColumn(std::string_view n) {
    auto* s = spec(AlterTableAddColumns);
    s->NewColumns = list<ColumnDef>({column(n)});
    s->Position = make<ColumnPosition>();
    return s;
  }
  AlterTableSpec* partitions(AlterTableType tp, std::initializer_list<std::string_view> names) {
    auto* s = spec(tp);
    for (std::string_view n : names) s->PartitionNames.push_back(arena, id(n));
    return s;
  }
  Constraint* constraint(ConstraintType tp, std::string_view name, std::string_view key = {}) {
    auto* c = make<Constraint>();
    c->Tp = tp;
    c->Name = name;
    if (!key.empty()) {
      auto* p = make<IndexPartSpecification>();
      p->Column = cname(key);
      c->Keys = list<IndexPartSpecification>({p});
    }
    return c;
  }
  AlterTableStmt* alter(std::initializer_list<AlterTableSpec*> specs) {
    auto* a = make<AlterTableStmt>();
    a->Table = table("t");
    a->Specs = list<AlterTableSpec>(specs);
    return a;
  }
  std::string printSpec(AlterTableSpec* s) { return print(s); }
};

TEST_F(AlterTableTest, StatementForms) {
  auto* modify = spec(AlterTableModifyColumn);
  modify->NewColumns = list<ColumnDef>({column("c1"), column("c2")});
  modify->Position = make<ColumnPosition>();
  auto* truncAll = partitions(AlterTableTruncatePartition, {"p1"});
  truncAll->OnAllPartitions = true;
  truncAll->UpdateIndexType = UpdateIndexDefault;
  auto* truncSome = partitions(AlterTableTruncatePartition, {"p1", "p2"});
  truncSome->UpdateIndexType = UpdateIndexDefault;
  auto* dropCol = spec(AlterTableDropColumn);
  dropCol->OldColumnName = cname("d");
  auto* dropPk = spec(AlterTableDropCheck);
  dropPk->Constraint = constraint(ConstraintCheck, "t_pkey");
  auto* addPk = spec(AlterTableAddConstraint);
  addPk->Constraint = constraint(ConstraintPrimaryKey, "pk", "a");
  auto* block = alter({dropPk, addPk});
  block->IfDisassembly = true;
  auto* dropParts = alter({partitions(AlterTableDropPartition, {"x"}), addColumn("ignored")});
  dropParts->Table->SetTableList(arena, list<TableName>({table("p1"), table("p2")}));
  auto* withComment = alter({spec(AlterTableCache)});
  auto* comment = make<CommentStmt>();
  comment->ObjectType = ObjectTypeTable;
  comment->Node = text("t");
  comment->Comment = "x";
  withComment->Comment = list<CommentStmt>({comment});
  withComment->IfExists = true;
  struct Case {
    AlterTableStmt* stmt;
    std::string_view want;
  } cases[] = {
      {alter({addColumn("c"), dropCol}), "ALTER TABLE t ADD c, DROP COLUMN d"},
      {alter({addColumn("c"), spec(AlterTableRemovePartitioning)}),
       "ALTER TABLE t ADD c REMOVE PARTITIONING"},
      {alter({modify}), "ALTER TABLE t MODIFY(c1,c2)"},
      {alter({truncAll}), "ALTER TABLE t TRUNCATE PARTITION ALL"},
      {alter({truncSome}), "ALTER TABLE t TRUNCATE PARTITION p1,p2 UPDATE INDEXES"},
      {block,
       "begin ALTER TABLE t DROP CONSTRAINT t_pkey; ALTER TABLE t ADD CONSTRAINT pk PRIMARY "
       "KEY(a); end; "},
      {dropParts, "ALTER TABLE t DROP PARTITION p1;ALTER TABLE t DROP PARTITION p2;"},
      {withComment, "ALTER TABLE IF EXISTS t CACHE;COMMENT ON TABLE t IS 'x'"},
  };
  for (const Case& c : cases) EXPECT_EQ(print(c.stmt), c.want);
  EXPECT_FALSE(alter({spec(AlterTableCache)})->HaveOnlyPlacementOptions());
  EXPECT_TRUE(alter({})->HaveOnlyPlacementOptions());
  EXPECT_TRUE(alter({spec(AlterTablePartitionOptions)})->HaveOnlyPlacementOptions());
}

TEST_F(AlterTableTest, ActionTexts) {
  auto with = [&](AlterTableSpec* s, auto&& fill) {
    fill(s);
    return s;
  };
  auto* twoCols = spec(AlterTableAddColumns);
  twoCols->NewColumns = list<ColumnDef>({column("a")});
  twoCols->NewConstraints = list<Constraint>({constraint(ConstraintUniq, "u", "a")});
  auto* onlyConstraint = spec(AlterTableAddColumns);
  onlyConstraint->NewConstraints = list<Constraint>({constraint(ConstraintUniq, "u", "a")});
  auto* defs = partitions(AlterTableReorganizePartition, {"p1", "p2"});
  defs->PartDefinitionsPresent = true;
  auto* part = arena.New<PartitionDefinition>();
  part->Name = id("d1");
  part->Clause = arena.New<PartitionDefinitionClause>();
  defs->PartDefinitions = List<PartitionDefinition*>(arena, {part});
  auto* options = spec(AlterTableOption);
  auto* cs = make<TableOption>();
  cs->Tp = TableOptionCharset;
  cs->StrValue = "utf8";
  cs->UintValue = TableOptionCharsetWithConvertTo;
  auto* co = make<TableOption>();
  co->Tp = TableOptionCollate;
  co->StrValue = "utf8_bin";
  options->Options = list<TableOption>({cs, co});
  auto* alterDefault = spec(AlterTableAlterColumn);
  alterDefault->NewColumns =
      list<ColumnDef>({column("c", {opt(ColumnOptionDefaultValue, text("f(1)"))})});
  struct Case {
    AlterTableSpec* spec;
    std::string_view want;
  } cases[] = {
      {twoCols, "ADD (a, CONSTRAINT u UNIQUE(a))"},
      {onlyConstraint, "ADD (CONSTRAINT u UNIQUE(a))"},
      {with(spec(AlterTableAddPartitions), [](AlterTableSpec* s) { s->Num = 4; }),
       "ADD PARTITION PARTITIONS 4"},
      {spec(AlterTableAddPartitions), "ADD PARTITION"},
      {defs, "REORGANIZE PARTITION p1,p2 INTO (PARTITION d1)"},
      {partitions(AlterTableReorganizePartition, {"p1"}), "REORGANIZE PARTITION p1 INTO "},
      {with(partitions(AlterTableExchangePartition, {"p"}),
            [&](AlterTableSpec* s) { s->NewTable = table("x"); }),
       "EXCHANGE PARTITION p WITH TABLE x WITHOUT VALIDATION"},
      {options, "CONVERT TO CHARACTER SET utf8 COLLATE utf8_bin"},
      {alterDefault, "ALTER COLUMN c SET DEFAULT (f(1))"},
      {with(spec(AlterTableLock), [](AlterTableSpec* s) { s->LockType = LockTypeShared; }),
       "LOCK = SHARED"},
      {spec(AlterTableAlgorithm), "ALGORITHM = DEFAULT"},
      {with(spec(AlterTableRenameIndex),
            [&](AlterTableSpec* s) {
              s->FromKey = ci("A");
              s->ToKey = ci("b");
            }),
       "RENAME INDEX A TO b"},
      {with(spec(AlterTableIndexInvisible),
            [&](AlterTableSpec* s) {
              s->IndexName = id("i");
              s->Visibility = IndexVisibilityInvisible;
            }),
       "ALTER INDEX i INVISIBLE"},
      {with(spec(AlterTableMoveTablespace),
            [&](AlterTableSpec* s) { s->NewTablespaceName = id("Ts", true); }),
       "SET TABLESPACE Ts"},
      {with(spec(AlterTableDropUniqueKey),
            [&](AlterTableSpec* s) {
              s->UniqueColumns = list<ColumnName>({cname("a"), cname("b")});
            }),
       "DROP UNIQUE(a, b)"},
      {with(spec(AlterTableAttributes),
            [&](AlterTableSpec* s) {
              s->AttributesSpec = make<AttributesSpec>();
              s->AttributesSpec->Attributes = "x'y";
            }),
       "ATTRIBUTES='x''y'"},
      {with(spec(AlterTableAlterColumn),
            [&](AlterTableSpec* s) {
              s->NewColumns =
                  list<ColumnDef>({column("c", {opt(ColumnOptionNotNull), opt(ColumnOptionNull)})});
            }),
       "ALTER COLUMN c DROP DEFAULT"},
      {spec(AlterTableForce), "FORCE /* AlterTableForce is not supported */ "},
  };
  for (const Case& c : cases) EXPECT_EQ(printSpec(c.spec), c.want);
  // Partition names print from their written text under the name flags.
  EXPECT_EQ(print(partitions(AlterTableDropPartition, {"P1", "p\"2"}), 2049 | 0x80),
            "DROP PARTITION \"P1\",\"p\"\"2\"");
}

TEST_F(AlterTableTest, GaussDBColumnsKeepContextFlag) {
  auto* s = spec(AlterTableModifyColumnGaussDBOracle);
  s->OldColumnName = cname("a");
  s->NewColumns = list<ColumnDef>({column("b", {make<ColumnOption>()})});
  s->NewColumns[0]->Options[0]->Tp = ColumnOptionNotNull;
  s->TableName = table("t");
  auto* stmt = alter({s});
  for (bool before : {false, true}) {
    std::string out;
    RestoreCtx ctx = common::format::NewRestoreCtx(2049, &out);
    ctx.AlterTableIfExists = before;
    ASSERT_TRUE(stmt->Restore(ctx).ok());
    EXPECT_EQ(out, "ALTER TABLE t RENAME a TO b;ALTER TABLE t ALTER COLUMN b SET NOT NULL");
    EXPECT_EQ(ctx.AlterTableIfExists, before);
  }
  // Equal names (compared in lower case) give no RENAME part; a failure puts
  // the context flag back too.
  s->OldColumnName = cname("B");
  s->AlterTableIfExists = true;
  EXPECT_EQ(print(s), "ALTER COLUMN b SET NOT NULL");
  s->NewColumns.push_back(arena, column("c", {opt(ColumnOptionUniqKey)}));
  std::string out;
  RestoreCtx ctx = common::format::NewRestoreCtx(2049, &out);
  Status st = s->Restore(ctx);
  ASSERT_FALSE(st.ok());
  EXPECT_NE(
      st.Text().find("An error occurred while RestoreGaussDBOracle AlterTableSpec.NewColumns[1]"),
      std::string::npos)
      << st.Text();
  EXPECT_FALSE(ctx.AlterTableIfExists);
  EXPECT_EQ(out, "ALTER COLUMN b SET NOT NULL;ALTER TABLE IF EXISTS t ");
}

TEST_F(AlterTableTest, UnsupportedKindsFail) {
  for (int64_t tp : {0, 19, 31, 32, 33, 38, 39, 40, 43, 44, 47, 48, 49, 50, 59, 65, -1}) {
    std::string out;
    RestoreCtx ctx = common::format::NewRestoreCtx(2049, &out);
    Status st = spec(static_cast<AlterTableType>(tp))->Restore(ctx);
    ASSERT_TRUE(testing::IsNotSupported(st)) << tp;
    std::string detail(" /* AlterTableType(");
    detail.append(std::to_string(tp)).append(") is not supported */ ");
    EXPECT_NE(st.Text().find(detail), std::string::npos) << st.Text();
    EXPECT_EQ(out, "");
  }
  // Inside a statement the failure names the action.
  std::string out;
  testing::ExpectRestoreFailure(alter({spec(AlterTableCache), spec(AlterTableType{0})}), true,
                                "An error occurred while restore AlterTableStmt.Specs[1]", &out);
  auto* lock = spec(AlterTableLock);
  lock->LockType = static_cast<LockType>(9);
  out.clear();
  RestoreCtx ctx = common::format::NewRestoreCtx(2049, &out);
  EXPECT_TRUE(testing::IsNotSupported(lock->Restore(ctx)));
  EXPECT_EQ(out, "");
}

TEST_F(AlterTableTest, MissingDataFailsNotSupported) {
  auto* alterColumn = spec(AlterTableAlterColumn);
  alterColumn->NewColumns = list<ColumnDef>({column("c", {opt(ColumnOptionDefaultValue)})});
  auto* gauss = spec(AlterTableModifyColumnGaussDBOracle);
  gauss->OldColumnName = cname("a");
  auto* gaussHead = spec(AlterTableModifyColumnGaussDBOracle);
  gaussHead->NewColumns = list<ColumnDef>({column("a"), column("b")});
  AlterTableSpec* cases[] = {
      spec(AlterTableOption),
      spec(AlterTableModifyColumn),
      spec(AlterTableChangeColumn),
      spec(AlterTableAlterColumn),
      alterColumn,
      gauss,
      gaussHead,
      spec(AlterTablePartitionAttributes),
      spec(AlterTablePartitionOptions),
      spec(AlterTableExchangePartition),
      partitions(AlterTableExchangePartition, {"p"}),
      spec(AlterTableAlterCheck),
      spec(AlterTableDropCheck),
      spec(AlterTableAddConstraint),
      spec(AlterTableDropFirstPartition),
      spec(AlterTableReorganizeFirstPartition),
      spec(AlterTableRenameConstraint),
  };
  for (AlterTableSpec* s : cases) {
    std::string out;
    RestoreCtx ctx = common::format::NewRestoreCtx(2049, &out);
    EXPECT_TRUE(testing::IsNotSupported(s->Restore(ctx))) << s->Tp << " " << out;
  }
  auto* noTable = alter({spec(AlterTableCache)});
  noTable->Table = nullptr;
  std::string out;
  testing::ExpectRestoreFailure(noTable, true,
                                "An error occurred while restore AlterTableStmt.Table", &out);
}

TEST_F(AlterTableTest, FailuresNameTheField) {
  auto* bound = spec(AlterTableAddLastPartition);
  bound->Partition = make<PartitionOptions>();
  bound->Partition->Method.Expr = failing("bad");
  EXPECT_EQ(printError(bound),
            "An error occurred while restore AlterTableAddLastPartition Exprs: bad");
  auto* opts = partitions(AlterTablePartitionOptions, {"p%d"});
  auto* o = make<TableOption>();
  o->Tp = static_cast<TableOptionType>(200);
  opts->Options = list<TableOption>({o});
  std::string text = printError(opts);
  EXPECT_EQ(text.rfind(
                "An error occurred while restore AlterTableSpec.Options[0] for PARTITION `p%d`", 0),
            0u)
      << text;
  auto* first = spec(AlterTableChangeColumn);
  first->OldColumnName = cname("a");
  first->NewColumns = list<ColumnDef>({column("b")});
  first->NewColumns[0]->Name = nullptr;
  first->Position = make<ColumnPosition>();
  EXPECT_EQ(
      printError(alter({spec(AlterTableCache), first}))
          .rfind("An error occurred while restore AlterTableStmt.Specs[1]: An error occurred while "
                 "restore AlterTableSpec.NewColumns[0]",
                 0),
      0u);
}

}  // namespace
}  // namespace quorin::oracle_parser::ast
