#include "oracle_parser/ast/ddl_objects.h"

#include <gtest/gtest.h>

#include "oracle_parser/ast/test_util.h"

namespace quorin::oracle_parser::ast {
namespace {

class ObjectsTest : public testing::AstTest {
 protected:
  ObjectName* object(std::string_view schema, std::string_view name) {
    auto* o = make<ObjectName>();
    o->Schema = id(schema);
    o->Name = id(name);
    return o;
  }
  List<TableOptimizerHint*> hint(std::string_view name) {
    auto* h = make<TableOptimizerHint>();
    h->HintName = ci(name);
    return list<TableOptimizerHint>({h});
  }
  TruncateTableStmt* truncate(std::initializer_list<std::string_view> parts, bool concat = false) {
    auto* t = make<TruncateTableStmt>();
    t->Table = table("t");
    for (std::string_view p : parts) t->Table->MutableTableList(arena).push_back(arena, table(p));
    t->ConcatPartitionName = concat;
    return t;
  }
};

TEST_F(ObjectsTest, Forms) {
  auto* synonym = make<CreateSynonymStmt>();
  synonym->OrReplace = true;
  synonym->IsPublic = true;
  synonym->SynonymName = object("", "s");
  synonym->ObjectName = object("u", "t");
  auto* shared = make<CreateSynonymStmt>();
  shared->EditionableOpt = Noneditionable;
  shared->SynonymName = object("", "s");
  shared->SharingOpt = SharingNone;
  shared->ObjectName = object("", "t");
  auto* editioning = make<CreateSynonymStmt>();
  editioning->EditionableOpt = Editioning;
  editioning->SynonymName = object("", "s");
  editioning->ObjectName = object("", "t");
  auto* dropSynonym = make<DropSynonymStmt>();
  dropSynonym->IsPublic = true;
  dropSynonym->SynonymName = object("", "s");
  dropSynonym->IsForce = true;
  auto* hinted = truncate({"p1"});
  hinted->TableHints = hint("h");
  auto* dropFunction = make<DropFunctionStmt>();
  dropFunction->FuncName = id("f");
  dropFunction->TableHints = hint("MERGE");
  auto* dropPackage = make<DropPackageStmt>();
  dropPackage->Body = true;
  dropPackage->Schema = id("s");
  dropPackage->PackageName = id("p");
  auto* dropProcedure = make<DropProcedureStmt>();
  dropProcedure->ProcName = id("p");
  auto* dropTrigger = make<DropTriggerStmt>();
  dropTrigger->Schema = id("s");
  dropTrigger->TriggerName = id("tr");
  auto* alterSeq = make<AlterSequenceStmt>();
  alterSeq->IfExists = true;
  alterSeq->Name = table("s");
  auto* cache = make<SequenceOption>();
  cache->Tp = SequenceCache;
  cache->IntValue = 5;
  alterSeq->SeqOptions = list<SequenceOption>({cache, cache});
  auto* space = make<CreateTableSpaceStmt>();
  space->TableSpaceName = id("ts");
  space->DataFile = id("f.dbf");
  space->Size = id("10M");
  auto* dropSpace = make<DropTableSpaceStmt>();
  dropSpace->TableSpaceName = id("ts");
  struct Case {
    Node* stmt;
    std::string_view want;
  } cases[] = {
      {truncate({}), "TRUNCATE TABLE t"},
      {truncate({}, true), "TRUNCATE TABLE t"},
      {truncate({"p1", "p2"}),
       "ALTER TABLE t TRUNCATE PARTITION p1;ALTER TABLE t TRUNCATE PARTITION p2;"},
      {truncate({"t$p1", "t$p2"}, true), "TRUNCATE TABLE t$p1;TRUNCATE TABLE t$p2;"},
      {hinted, "ALTER TABLE t TRUNCATE /*+ h()*/ PARTITION p1;"},
      {synonym, "CREATE OR REPLACE PUBLIC SYNONYM s FOR u.t"},
      {shared, "CREATE NONEDITIONABLE SYNONYM s SHARING = NONE FOR t"},
      {editioning, "CREATE SYNONYM s FOR t"},
      {dropSynonym, "DROP PUBLIC SYNONYM s FORCE"},
      {dropFunction, "DROP /*+ MERGE()*/ FUNCTION f"},
      {dropPackage, "DROP PACKAGE BODY s.p"},
      {dropProcedure, "DROP PROCEDURE p"},
      {dropTrigger, "DROP TRIGGER s.tr"},
      {alterSeq, "ALTER SEQUENCE IF EXISTS s CACHE 5 CACHE 5"},
      {space, "CREATE TABLESPACE ts"},
      {dropSpace, "DROP TABLESPACE ts"},
  };
  for (const Case& c : cases) EXPECT_EQ(print(c.stmt), c.want);
  EXPECT_EQ(String(SharingMetadata), " SHARING = METADATA ");
  EXPECT_EQ(String(SharingNone), "SHARING = NONE ");
  EXPECT_EQ(String(SharingEmpty), "");
}

TEST_F(ObjectsTest, Failures) {
  auto* synonym = make<CreateSynonymStmt>();
  synonym->SynonymName = object("", "s");
  std::string out;
  testing::ExpectRestoreFailure(
      synonym, true, "An error occurred while splicing CreateSynonymStmt.SynonymForName", &out);
  auto* dropSynonym = make<DropSynonymStmt>();
  out.clear();
  testing::ExpectRestoreFailure(
      dropSynonym, true, "An error occurred while splicing DropSynonymStmt.SynonymName", &out);
  auto* alterSeq = make<AlterSequenceStmt>();
  alterSeq->Name = table("s");
  auto* bad = make<SequenceOption>();
  bad->Tp = static_cast<SequenceOptionType>(99);
  alterSeq->SeqOptions = list<SequenceOption>({bad});
  EXPECT_EQ(printError(alterSeq).rfind(
                "An error occurred while splicing AlterSequenceStmt SequenceOption: [0]: ", 0),
            0u)
      << printError(alterSeq);
  out.clear();
  testing::ExpectRestoreFailure(make<TruncateTableStmt>(), true, "", &out);
}

}  // namespace
}  // namespace quorin::oracle_parser::ast
