#include <gtest/gtest.h>

#include "common/dbbase/type.h"
#include "common/types/field_type.h"
#include "oracle_parser/plsql/plpgsqltree/test_util.h"

namespace quorin::oracle_parser::plsql::plpgsqltree {
namespace {

using common::constant::GAUSSDB_ORACLE;
using common::constant::OCEAN_BASE_ORACLE;
using common::constant::TDSQL_PG_ORACLE;

class UnitsTest : public testing::TreeTest {
 public:
  const FieldType* T(uint8_t tp, int64_t flen = -1) {
    auto* t = arena.New<FieldType>(tp);
    t->SetFlen(flen);
    return t;
  }
  Execute* Exec(std::string_view sql) {
    auto* e = New<Execute>();
    e->SqlStr = arena.CopyText(sql);
    e->SqlStmt = S(sql);
    return e;
  }
};

TEST_F(UnitsTest, TopBlockPerTarget) {
  Block* b = B({N()});
  b->BackSlash = BACKSLASH_ONLY;
  b->IsAnonymousBlockTopBlock = true;
  struct Row {
    int32_t target;
    std::string_view want;
  };
  const Row rows[] = {
      {TDSQL_PG_ORACLE, "DO $$\nBEGIN\nNULL;\nEND;\n$$;\n"},
      {OCEAN_BASE_ORACLE, "BEGIN\nNULL;\nEND;\n/\n"},
      {GAUSSDB_ORACLE, "BEGIN\nNULL;\nEND;\n/\n"},
  };
  for (const Row& r : rows) EXPECT_EQ(Print(*b, r.target), r.want) << r.target;
}

TEST(TargetRows, PlsqlPrintingFacts) {
  for (int32_t code = 0; code <= common::constant::kDbTypeCount; code++) {
    const common::convert::TargetRow& row = common::convert::TargetRowOf(code);
    EXPECT_EQ(row.Print.PlsqlDoBlock, code == TDSQL_PG_ORACLE) << code;
    EXPECT_EQ(row.Print.PlsqlExecutePrintsTree, code == OCEAN_BASE_ORACLE) << code;
  }
}

TEST_F(UnitsTest, DollarTagIsAbsentFromTheBody) {
  struct Row {
    std::string_view sql;
    std::string_view tag;
  };
  const Row rows[] = {
      {"select 'a$$b' from dual", "$q$"},
      {"select 'a$$b$q$' from dual", "$q1$"},
      {"select 'a$$b$q$$q1$' from dual", "$q2$"},
  };
  for (const Row& r : rows) {
    Block* b = B({Exec(r.sql)});
    b->IsAnonymousBlockTopBlock = true;
    const std::string tag(r.tag);
    EXPECT_EQ(Print(*b, TDSQL_PG_ORACLE),
              "DO " + tag + "\nBEGIN\n" + std::string(r.sql) + ";\nEND;\n" + tag + ";\n");
  }
}

TEST_F(UnitsTest, NestedAndRoutineBlocksHaveNoWrapper) {
  Block* inner = B({N()});
  inner->BackSlash = BACKSLASH_ONLY;
  Block* top = B({inner});
  top->IsAnonymousBlockTopBlock = true;
  EXPECT_EQ(Print(*top, TDSQL_PG_ORACLE), "DO $$\nBEGIN\nBEGIN\nNULL;\nEND;\nEND;\n$$;\n");

  auto* f = New<CreateFunctionStmt>();
  f->FuncName = {"p"};
  f->IsProcedure = true;
  f->BlockStmt = B({N()});
  f->BlockStmt->InFuncOrProc = true;
  f->BackSlash = BACKSLASH_ONLY;
  EXPECT_EQ(Print(*f, TDSQL_PG_ORACLE), "CREATE PROCEDURE p\nIS\nBEGIN\nNULL;\nEND;\n/\n");
}

TEST_F(UnitsTest, BlockForms) {
  auto* d = New<Declaration>();
  d->Var = {"v"};
  d->Typ = T(common::dbbase::TypeLonglong);
  d->Expr = E("1");
  Block* labelled = B({N()});
  labelled->Label = "My";
  labelled->Decls = L<Statement*>({d});
  Block* emptyDecls = B({N()});
  emptyDecls->Decls = L<Statement*>({});
  Block* routineBody = B({N()});
  routineBody->Decls = L<Statement*>({d});
  routineBody->InFuncOrProc = true;
  auto* h = New<Exception>();
  h->Conditions = L<Condition>({{"", "no_data_found"}, {"", "too_many_rows"}});
  h->Action = L<Statement*>({N()});
  Block* withHandler = B({N()});
  withHandler->Exceptions = L<Exception*>({h});
  struct Row {
    Block* b;
    std::string want;
  };
  const std::string decl = Print(*d);
  const Row rows[] = {
      {labelled, "<<\"My\">>\nDECLARE\n" + decl + "BEGIN\nNULL;\nEND \"My\";\n"},
      {emptyDecls, "BEGIN\nNULL;\nEND;\n"},
      {routineBody, decl + "BEGIN\nNULL;\nEND;\n"},
      {withHandler,
       "BEGIN\nNULL;\nEXCEPTION\nWHEN no_data_found OR too_many_rows THEN\nNULL;\nEND;\n"},
  };
  for (const Row& r : rows) EXPECT_EQ(Print(*r.b), r.want);
  EXPECT_EQ(decl.substr(0, 2), "v ");
  EXPECT_EQ(decl.substr(decl.size() - 7), " := 1;\n");
}

TEST_F(UnitsTest, Routines) {
  auto* fwd = New<CreateFunctionStmt>();
  fwd->FuncName = {"f"};
  fwd->ReturnType = "NUMBER";
  fwd->InPackage = true;
  auto* emptyArgs = New<CreateFunctionStmt>();
  emptyArgs->FuncName = {"p"};
  emptyArgs->IsProcedure = true;
  emptyArgs->FuncArgs = OptList<ParameterDeclaration>::Of(L<ParameterDeclaration>({}));
  auto* replaced = New<CreateFunctionStmt>();
  replaced->FuncName = {"F"};
  replaced->IsRepalce = true;
  replaced->ReturnType = "NUMBER";
  replaced->FuncArgs = OptList<ParameterDeclaration>::Of(
      L<ParameterDeclaration>({{{"a"}, "IN", nullptr, nullptr}, {{"b"}, "", nullptr, E("2")}}));
  replaced->BlockStmt = B({N()});
  replaced->BlockStmt->InFuncOrProc = true;
  struct Row {
    CreateFunctionStmt* f;
    std::string_view want;
  };
  const Row rows[] = {
      {fwd, "FUNCTION f RETURN NUMBER;\n"},
      {emptyArgs, "CREATE PROCEDURE p();\n"},
      {replaced,
       "CREATE OR REPLACE FUNCTION \"F\"(a IN, b DEFAULT 2)\nRETURN "
       "NUMBER\nIS\nBEGIN\nNULL;\nEND;\n"},
  };
  for (const Row& r : rows) EXPECT_EQ(Print(*r.f), r.want);
  fwd->InPackage = false;
  fwd->IsRepalce = true;
  EXPECT_EQ(Print(*fwd), "CREATE OR REPLACE FUNCTION f RETURN NUMBER;\n");
}

TEST_F(UnitsTest, Triggers) {
  auto* upd = New<DmlEvent>();
  upd->DmlType = "UPDATE";
  upd->ColumnList = OptList<std::string_view>::Of(L<std::string_view>({"a", "b"}));
  auto* ins = New<DmlEvent>();
  ins->DmlType = "INSERT";
  auto* clause = New<DmlEventClause>();
  clause->TableName = "t";
  clause->DmlEventList = L<DmlEvent*>({upd});
  auto* src = New<PlsqlTriggerSource>();
  src->Name = "trg";
  src->ActionTime = "BEFORE";
  src->EventClause = clause;
  src->ForEachRow = true;
  auto* tr = New<CreateTriggerStmt>();
  tr->OrReplace = true;
  tr->PlsqlTriggerSource = src;
  tr->BlockStmt = B({N()});
  EXPECT_EQ(Print(*tr),
            "CREATE OR REPLACE TRIGGER trg\nBEFORE UPDATE OF a, b ON t\nFor EACH ROW\nBEGIN\nNULL;"
            "\nEND;\n");
  upd->ColumnList = {};
  clause->DmlEventList = L<DmlEvent*>({upd, ins});
  auto* ref = New<TriggerReference>();
  ref->RenameOld = "o";
  ref->RenameNew = "n";
  src->Referencing = ref;
  auto* when = New<TriggerWhen>();
  when->Expr = "n.x > 0";
  src->WhenExpr = when;
  tr->OrReplace = false;
  tr->BackSlash = BACKSLASH_ONLY;
  EXPECT_EQ(Print(*tr, TDSQL_PG_ORACLE),
            "CREATE TRIGGER trg\nBEFORE UPDATE OR INSERT ON t\nREFERENCING OLD AS o NEW AS n\n"
            "For EACH ROW\nWHEN (n.x > 0)\nBEGIN\nNULL;\nEND;\n/\n");
}

TEST_F(UnitsTest, Packages) {
  auto* proc = New<CreateFunctionStmt>();
  proc->FuncName = {"p"};
  proc->IsProcedure = true;
  proc->InPackage = true;
  auto* ex = New<ExceptionDeclaration>();
  ex->Name = {"e"};
  auto* i1 = New<PackageItem>();
  i1->Others = ex;
  auto* i2 = New<PackageItem>();
  i2->PackageFunctionDeclaration = proc;
  auto* spec = New<PlsqlPackageSource>();
  spec->IsOrAs = true;
  spec->PackageName = "pk";
  spec->PackageItemList = L<PackageItem*>({i1, i2, New<PackageItem>()});
  auto* pkg = New<CreatePackageStmt>();
  pkg->PlsqlPackageSource = spec;
  pkg->BackSlash = BACKSLASH_ONLY;
  EXPECT_EQ(Print(*pkg), "CREATE PACKAGE pk IS\ne EXCEPTION;\nPROCEDURE p;\n\nEND;\n/\n");

  auto* body = New<PlsqlPackageBodySource>();
  body->PackageName = "pk";
  body->PackageItemList = L<PackageItem*>({i1, i2});
  body->EndPackageName = "pk";
  auto* pb = New<CreatePackageBodyStmt>();
  pb->OrReplace = true;
  pb->PlsqlPackageBodySource = body;
  EXPECT_EQ(Print(*pb),
            "CREATE OR REPLACE PACKAGE BODY pk AS\ne EXCEPTION;\n\nPROCEDURE p;\n\nEND pk;\n");
}

TEST_F(UnitsTest, DeclarationsAndTypes) {
  const FieldType* num = T(common::dbbase::TypeLonglong);
  const std::string numText = [&] {
    FmtCtx ctx(common::convert::TargetRowOf(common::constant::ORACLE));
    ctx.FormatOracleTypeReference(num);
    return ctx.Buffer;
  }();
  ASSERT_FALSE(numText.empty());
  auto* cur = New<CursorDeclaration>();
  cur->Name = {"c"};
  cur->Parameters = OptList<ParameterDeclaration>::Of(L<ParameterDeclaration>({}));
  cur->Return = "t%ROWTYPE";
  cur->Query = S("select a from t");
  auto* plainCur = New<CursorDeclaration>();
  plainCur->Name = {"c"};
  auto* pragma = New<ExceptionInitPragma>();
  pragma->ExceptionName = "e";
  pragma->ExceptionCode = {"-20001"};
  auto* rec = New<RecordTypeDefinition>();
  rec->TypeName = "r";
  rec->FieldDefinitionList =
      L<ParameterDeclaration>({{{"a"}, "", num, nullptr}, {{"b"}, "", num, nullptr}});
  auto* assoc = New<CollectionTypeDefinition>();
  assoc->TypeName = "tt";
  assoc->AssocArrayTypeDef = arena.New<AssocArrayTypeDef>(AssocArrayTypeDef{num, true, num});
  auto* varray = New<CollectionTypeDefinition>();
  varray->TypeName = "va";
  varray->VarrayTypeDef =
      arena.New<VarrayTypeDef>(VarrayTypeDef{VarrayTypeVaryingArray, "10", num, false});
  auto* nested = New<CollectionTypeDefinition>();
  nested->TypeName = "nt";
  nested->NestedTableTypeDef = arena.New<NestedTableTypeDef>(NestedTableTypeDef{num, true});
  auto* refCur = New<RefCursorTypeDefinition>();
  refCur->TypeName = "t";
  auto* refCurRet = New<RefCursorTypeDefinition>();
  refCurRet->TypeName = "t";
  refCurRet->Datatype = num;
  auto* constant = New<Declaration>();
  constant->Var = {"k"};
  constant->Constant = true;
  constant->Typ = num;
  constant->Collate = "C";
  constant->NotNull = true;
  struct Row {
    Statement* s;
    std::string want;
  };
  const Row rows[] = {
      {cur, "CURSOR c() RETURN t%ROWTYPE IS SELECT a FROM t;\n"},
      {plainCur, "CURSOR c;\n"},
      {pragma, "PRAGMA EXCEPTION_INIT(e, -20001);\n"},
      {rec, "TYPE r IS RECORD (a " + numText + ", b " + numText + ");\n"},
      {assoc, "TYPE tt IS TABLE OF " + numText + " NOT NULL INDEX BY " + numText + ";\n"},
      {varray, "TYPE va IS VARYING ARRAY(10) OF " + numText + ";\n"},
      {nested, "TYPE nt IS TABLE OF " + numText + " NOT NULL;\n"},
      {refCur, "TYPE t IS REF CURSOR;\n"},
      {refCurRet, "TYPE t IS REF CURSOR RETURN " + numText + ";\n"},
      {constant, "k CONSTANT " + numText + " COLLATE \"C\" NOT NULL;\n"},
  };
  for (const Row& r : rows) EXPECT_EQ(Print(*r.s), r.want) << KindName(r.s->Kind());
  for (auto [opt, word] : {std::pair<VarrayTypeOpt, std::string_view>{VarrayTypeVarry, "VARRAY"},
                           {VarrayTypeArray, "ARRAY"},
                           {7, ""}}) {
    varray->VarrayTypeDef->VarrayTypeOpt = opt;
    EXPECT_EQ(Print(*varray), "TYPE va IS " + std::string(word) + "(10) OF " + numText + ";\n");
  }
}

}  // namespace
}  // namespace quorin::oracle_parser::plsql::plpgsqltree
