#include "oracle_parser/ast/ddl_create_table.h"

#include <gtest/gtest.h>

#include "oracle_parser/ast/test_util.h"

namespace quorin::oracle_parser::ast {
namespace {

class CreateTableTest : public testing::AstTest {
 protected:
  ColumnDef* column(std::string_view n) {
    auto* c = make<ColumnDef>();
    c->Name = col(n)->Name;
    return c;
  }
  CreateTableStmt* create(std::string_view t, std::initializer_list<std::string_view> cols = {}) {
    auto* s = make<CreateTableStmt>();
    s->Table = table(t);
    for (std::string_view c : cols) s->Cols.push_back(arena, column(c));
    return s;
  }
  TableOption* option(TableOptionType tp, std::string_view s = {}) {
    auto* o = make<TableOption>();
    o->Tp = tp;
    o->StrValue = s;
    return o;
  }
  SetIdentityInsertStmt* identity(std::string_view t) {
    auto* s = make<SetIdentityInsertStmt>();
    s->Table = table(t);
    s->IdentityOn = true;
    return s;
  }
  IndexPartSpecification* part(std::string_view n, bool desc = false) {
    auto* p = make<IndexPartSpecification>();
    p->Column = col(n)->Name;
    p->Desc = desc;
    return p;
  }
  CreateIndexStmt* index(std::string_view name, std::string_view t,
                         std::initializer_list<IndexPartSpecification*> parts) {
    auto* i = make<CreateIndexStmt>();
    i->IndexName = id(name);
    i->Table = table(t);
    i->IndexPartSpecifications = list<IndexPartSpecification>(parts);
    return i;
  }
  TableOptimizerHint* hint(std::string_view name) {
    auto* h = make<TableOptimizerHint>();
    h->HintName = ci(name);
    return h;
  }
};

TEST_F(CreateTableTest, Printing) {
  auto* like = create("t2");
  like->IfNotExists = true;
  like->ReferTable = table("t1");
  auto* temp = create("t", {"c"});
  temp->TemporaryKeyword = TemporaryGlobal;
  temp->TemporaryOnCommitExist = true;
  auto* tempNoClause = create("t", {"c"});
  tempNoClause->TemporaryKeyword = TemporaryGlobal;
  auto* local = create("t", {"c"});
  local->TemporaryKeyword = TemporaryLocal;
  local->TemporaryOnCommitExist = true;
  local->OnCommitDelete = true;
  auto* onlyConstraints = create("t");
  auto* pk = make<Constraint>();
  pk->Tp = ConstraintPrimaryKey;
  pk->Keys = list<IndexPartSpecification>({part("a")});
  onlyConstraints->Constraints = list<Constraint>({pk, pk});
  auto* colsAndConstraint = create("t", {"a", "b"});
  colsAndConstraint->Constraints = list<Constraint>({pk});
  auto* options = create("t", {"c"});
  options->Options =
      list<TableOption>({option(TableOptionTTLEnable), option(TableOptionEngine, "x"),
                         option(TableOptionComment, "c")});
  auto* comments = create("t", {"c"});
  comments->Comment = make<Comment>();
  comments->Comment->TableName = table("t");
  comments->Comment->TableComment = option(TableOptionComment, "tt");
  auto* cc = make<ColumnComment>();
  cc->ColumnName = col("c")->Name;
  cc->Comment = make<ColumnOption>();
  cc->Comment->Tp = ColumnOptionComment;
  cc->Comment->Expr = text("'cc'");
  comments->Comment->ColumnComment = list<ColumnComment>({cc});
  auto* attached = create("t", {"a"});
  attached->CreateIndexStmts = list<CreateIndexStmt>({index("i", "t", {part("a")})});
  attached->LikeIncludingAll = make<LikeIncludingAll>();
  attached->LikeIncludingAll->Name = id("Src");
  attached->LikeIncludingAll->Schema = id("s");
  auto* hinted = create("t", {"c"});
  hinted->TableHints = list<TableOptimizerHint>({hint("h1"), hint("h2")});
  auto* partitioned = create("t", {"c"});
  partitioned->Partition = make<PartitionOptions>();
  partitioned->Partition->Method.Tp = common::model::PartitionTypeHash;
  partitioned->Partition->Method.ColumnNames = list<ColumnName>({col("c")->Name});
  partitioned->Partition->Method.Num = 2;
  struct Case {
    Node* n;
    std::string want;
  } cases[] = {
      {like, "CREATE TABLE IF NOT EXISTS t2 LIKE t1"},
      {temp, "CREATE GLOBAL TEMPORARY TABLE t (c) ON COMMIT PRESERVE ROWS"},
      {tempNoClause, "CREATE GLOBAL TEMPORARY TABLE t (c)"},
      {local, "CREATE TEMPORARY TABLE t (c)"},
      {onlyConstraints, "CREATE TABLE t (PRIMARY KEY(a),PRIMARY KEY(a))"},
      {colsAndConstraint, "CREATE TABLE t (a,b,PRIMARY KEY(a))"},
      {options, "CREATE TABLE t (c) ENGINE = x COMMENT = 'c'"},
      {comments, "CREATE TABLE t (c);COMMENT ON TABLE t IS 'tt';COMMENT ON COLUMN t.c IS 'cc'"},
      {attached, "CREATE TABLE t (a);CREATE INDEX i ON t (a) ( like Src including all ) "},
      {hinted, "CREATE /*+ h1() h2()*/ TABLE t (c)"},
      {partitioned, "CREATE TABLE t (c) PARTITION BY HASH (c) PARTITIONS 2"},
  };
  for (const Case& c : cases) EXPECT_EQ(print(c.n), c.want);
}

TEST_F(CreateTableTest, DmBlock) {
  auto* plain = create("t", {"c"});
  plain->SetIdentityInsertStmt = identity("t");
  auto* slash = create("t", {"c"});
  slash->SetIdentityInsertStmt = identity("t");
  slash->WithSlash = true;
  auto* closing = create("t", {"c"});
  closing->Options = list<TableOption>({option(TableOptionComment, "a]'b")});
  closing->SetIdentityInsertStmt = identity("t");
  struct Case {
    CreateTableStmt* s;
    uint64_t flags;
    std::string want;
  } cases[] = {
      {plain, 2049,
       "BEGIN\n    EXECUTE IMMEDIATE q'[CREATE TABLE t (c)]';\n    EXECUTE IMMEDIATE q'[SET "
       "IDENTITY_INSERT t ON]';\nEND;"},
      {slash, 2049,
       "BEGIN\n    EXECUTE IMMEDIATE q'[CREATE TABLE t (c)]';\n    EXECUTE IMMEDIATE q'[SET "
       "IDENTITY_INSERT t ON]';\nEND;\n/"},
      {plain, 2049 | 0x8,
       "BEGIN\n    EXECUTE IMMEDIATE Q'[CREATE TABLE t (c)]';\n    EXECUTE IMMEDIATE Q'[SET "
       "IDENTITY_INSERT t ON]';\nEND;"},
      {closing, 2049,
       "BEGIN\n    EXECUTE IMMEDIATE 'CREATE TABLE t (c) COMMENT = ''a]''''b''';\n    EXECUTE "
       "IMMEDIATE q'[SET IDENTITY_INSERT t ON]';\nEND;"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(print(c.s, c.flags), c.want);
    EXPECT_NE(c.s->SetIdentityInsertStmt, nullptr);
  }
  auto* failing = create("t", {"c"});
  failing->SetIdentityInsertStmt = make<SetIdentityInsertStmt>();
  std::string out;
  EXPECT_EQ(printError(failing, 2049, &out),
            "failed to restore SetIdentityInsertStmt: SetIdentityInsertStmt.Table is nil");
  EXPECT_EQ(out, "");
}

TEST_F(CreateTableTest, Failures) {
  auto* priv = create("t", {"c"});
  priv->TemporaryKeyword = TemporaryPrivate;
  auto* noTable = create("t");
  noTable->Table = nullptr;
  auto* ttl = create("t", {"c"});
  ttl->Options = list<TableOption>(
      {option(TableOptionTTLEnable), option(TableOptionEngine, "x"), option(TableOptionTTL)});
  auto* badIndex = create("t", {"c"});
  badIndex->CreateIndexStmts =
      list<CreateIndexStmt>({index("i", "t", {make<IndexPartSpecification>()})});
  struct Case {
    Node* n;
    bool notSupported;
    std::string want;
  } cases[] = {
      {noTable, true, "An error occurred while splicing CreateTableStmt Table: "},
      {ttl, false,
       "An error occurred while splicing CreateTableStmt TableOption: [1]: 无效的 TableOption: 27"},
      {badIndex, true,
       "An error occurred while splicing CreateTableStmt with CreateIndexStmt: An error occurred "
       "while restore CreateIndexStmt.IndexPartSpecifications: [0]"},
  };
  for (const Case& c : cases) {
    std::string out;
    testing::ExpectRestoreFailure(c.n, c.notSupported, c.want, &out);
  }
  // A private temporary table prints as itself; the converter refuses it
  // for the targets without one.
  std::string out;
  printError(priv, 2049, &out);
  EXPECT_EQ(out, "CREATE PRIVATE TEMPORARY TABLE t (c)");
}

TEST_F(CreateTableTest, Index) {
  auto* unique = index("i", "t", {part("a"), part("b", true)});
  unique->Schema = id("s");
  unique->KeyType = IndexKeyTypeUnique;
  auto* unnamed = index("", "t", {part("a")});
  unnamed->AsName = id("AS_NAME");
  unnamed->KeyType = IndexKeyTypeBitMap;
  auto* attrs = index("i", "t", {part("a")});
  attrs->IndexRelationClause = make<IndexRelationClause>();
  attrs->IndexRelationClause->IndexRelationClauseKeyOpt = List<IndexRelationClauseKey>(
      arena, {IndexRelationClauseKeyDefault, IndexRelationClauseKeyNoLogging,
              IndexRelationComputeStatistics, IndexRelationDeferred, IndexRelationReverse});
  attrs->IndexRelationClause->TableSpace = make<TableSpaceOpt>();
  attrs->IndexRelationClause->TableSpace->Name = id("ts");
  attrs->IndexRelationClause->TableSpace->TP = TableSpaceOptTypeLocal;
  auto* emptySpace = index("i", "t", {part("a")});
  emptySpace->IndexRelationClause = make<IndexRelationClause>();
  emptySpace->IndexRelationClause->TableSpace = make<TableSpaceOpt>();
  emptySpace->IndexRelationClause->TableSpace->TP = TableSpaceOptTypeGlobal;
  auto* hinted = index("i", "t", {part("a")});
  hinted->TableHints = list<TableOptimizerHint>({hint("h")});
  struct Case {
    CreateIndexStmt* s;
    uint64_t flags;
    std::string want;
  } cases[] = {
      {unique, 2049, "CREATE UNIQUE INDEX s.i ON t (a, b DESC)"},
      {unnamed, 2049, "CREATE BITMAP INDEX  ON t as_name (a)"},
      {unnamed, 2049 | 0x80, "CREATE BITMAP INDEX  ON \"t\" \"as_name\" (\"a\")"},
      {attrs, 2049,
       "CREATE INDEX i ON t (a) NOLOGGING DEFERRED INVALIDATION REVERSE TABLESPACE ts LOCAL"},
      {emptySpace, 2049, "CREATE INDEX i ON t (a)"},
      {hinted, 2049, "CREATE /*+ h()*/ INDEX i ON t (a)"},
  };
  for (const Case& c : cases) EXPECT_EQ(print(c.s, c.flags), c.want);
}

}  // namespace
}  // namespace quorin::oracle_parser::ast
