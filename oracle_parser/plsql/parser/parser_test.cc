#include "oracle_parser/plsql/parser/parser.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <string>

#include "common/constant/db_type.h"
#include "common/convert/target_row.h"
#include "oracle_parser/plsql/sql/sem/tree/fmt_ctx.h"

namespace quorin::oracle_parser::plsql::parser {
namespace {

class ParserTest : public ::testing::Test {
 protected:
  Result<tree::PLpgStatement> Parse(std::string_view text) { return p.Parse(text); }
  std::string ErrorOf(std::string_view text) {
    auto r = Parse(text);
    return r ? std::string("<parsed>") : r.error().Text();
  }
  template <class T>
  T* Body0(std::string_view text) {
    auto r = Parse(text);
    EXPECT_TRUE(r.has_value()) << text << ": " << (r ? "" : r.error().Text());
    if (!r) return nullptr;
    auto* b = static_cast<tree::Block*>(r->AST);
    if (b->Body.empty()) return nullptr;
    return dynamic_cast<T*>(b->Body[0]);
  }

  common::Arena arena;
  Parser p{arena};
};

TEST_F(ParserTest, LocatedErrors) {
  struct Case {
    std::string in, want;
  };
  const std::string blanks17(17, ' ');
  const std::string twoUnits =
      "[parser:1149]syntax error:source SQL:\nBEGIN NULL; END; BEGIN NULL; END;\n" + blanks17 + "^";
  const Case cases[] = {
      {"", "[parser:1149]syntax error:source SQL:\n\n^"},
      {"  -- only a comment\n", "[parser:1149]syntax error:source SQL:\n\n^"},
      {"BEGIN\nNULL;\n  'abc",
       "[parser:1149]lexical error: unterminated string:source SQL:\nBEGIN\nNULL;\n  'abc\n  ^"},
      {"BEGIN NULL; END; BEGIN NULL; END;", twoUnits},
      {"DECLARE x ALIAS FOR y; BEGIN NULL; END;",
       "Unimplemented this syntax:source SQL:\nDECLARE x ALIAS FOR y; BEGIN NULL; END;\n" +
           std::string(21, ' ') + "^"},
      {std::string("BEGIN NULL;\0 END;", 17),
       std::string(
           "[parser:1149]lexical error: unexpected NUL byte:source SQL:\nBEGIN NULL;\0 END;\n",
           78) +
           std::string(11, ' ') + "^"},
      {"BEGIN NULL + 1; END;", "[parser:1149]syntax error:source SQL:\nBEGIN NULL + 1; END;\n" +
                                   std::string(11, ' ') + "^"},
  };
  for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.in), c.want) << c.in;
  std::string err = ErrorOf("CREATE TYPE t AS OBJECT (a NUMBER);");
  EXPECT_EQ(err.substr(err.find('\n', err.find("source SQL:")) + 1),
            "CREATE TYPE t AS OBJECT (a NUMBER);\n       ^");
  // The feature name travels with the unsupported construct.
  auto r = Parse("DECLARE x ALIAS FOR y; BEGIN NULL; END;");
  ASSERT_FALSE(r.has_value());
  const auto* ue = As<sql::sem::tree::UnsupportedError>(r.error());
  ASSERT_NE(ue, nullptr);
  EXPECT_EQ(ue->FeatureName, "alias for");
}

TEST_F(ParserTest, AcceptsAndRejects) {
  struct Case {
    std::string_view in;
    bool ok;
  };
  const Case cases[] = {
      {"BEGIN NULL; END;", true},
      {"BEGIN NULL; END;\n/", true},
      {"<<outer>> BEGIN NULL; END outer;", true},
      {"<<outer>> BEGIN NULL; END inner;", false},
      {"BEGIN NULL; END inner;", false},
      {"DECLARE log NUMBER; BEGIN NULL; END;", true},
      {"DECLARE loop NUMBER; BEGIN NULL; END;", false},
      {"DECLARE v NUMBER(10,2) := 0; c CONSTANT VARCHAR2(10) NOT NULL DEFAULT 'x'; BEGIN NULL; "
       "END;",
       true},
      {"DECLARE v NUMBER; DECLARE w NUMBER; BEGIN NULL; END;", true},
      {"DECLARE v NOSUCHTYPE(; BEGIN NULL; END;", false},
      {"DECLARE e EXCEPTION; BEGIN NULL; EXCEPTION WHEN e OR no_data_found THEN NULL; WHEN OTHERS "
       "THEN RAISE; END;",
       true},
      {"BEGIN p(); END;", false},
      {"BEGIN p; p(1, 'a,b'); pkg.q(x); END;", true},
      {"BEGIN CALL 1 + 1; END;", false},
      {"BEGIN x := a + b; r.f := 1; END;", true},
      {"BEGIN x := ; END;", false},
      {"BEGIN RETURN; RETURN 1; END;", true},
      {"BEGIN RETURN NEXT x; END;", false},
      {"BEGIN COMMIT; ROLLBACK AND CHAIN; COMMIT AND NO CHAIN; END;", true},
      {"BEGIN BEGIN NULL; END; END;", true},
      {"BEGIN FETCH c INTO a, b; CLOSE c; MOVE NEXT FROM c; END;", true},
      {"BEGIN FETCH c INTO a b; END;", false},
      {"BEGIN INSERT INTO t VALUES (1); UPDATE t SET a = 1; DELETE FROM t; END;", true},
      {"BEGIN INSERT INTO; END;", false},
      {"BEGIN IF a > 1 THEN x := 1; ELSIF a > 0 THEN x := 2; ELSE x := 3; END IF; END;", true},
      {"BEGIN IF a > THEN NULL; END IF; END;", false},
      {"BEGIN CASE WHEN a = 1 THEN NULL; END CASE; CASE x WHEN 1 THEN NULL; ELSE NULL; END CASE; "
       "END;",
       true},
      {"BEGIN <<l1>> LOOP EXIT l1 WHEN done; CONTINUE; END LOOP l1; END;", true},
      {"BEGIN LOOP NULL; END LOOP l2; END;", false},
      {"BEGIN WHILE a < 10 LOOP a := a + 1; END LOOP; END;", true},
      {"BEGIN FOR i IN REVERSE 1..10 LOOP NULL; END LOOP; END;", true},
      {"BEGIN FOR r IN (SELECT a FROM t) LOOP NULL; END LOOP; END;", false},
      {"BEGIN FOR r IN c LOOP NULL; END LOOP; END;", false},
      {"BEGIN FOREACH x IN ARRAY a LOOP NULL; END LOOP; END;", false},
      {"BEGIN CALL p(1); END;", true},
      {"BEGIN OPEN c(1, 2); OPEN rc FOR SELECT * FROM t; OPEN rc NO SCROLL FOR SELECT 1 FROM dual; "
       "END;",
       true},
      {"BEGIN OPEN rc FOR EXECUTE q; END;", false},
      {"BEGIN OPEN rc FOR SELECT 1 FROM dual; SELECT 2 FROM dual; END;", true},
      {"BEGIN RAISE pkg.e; END;", false},
      {"DECLARE e EXCEPTION; PRAGMA EXCEPTION_INIT(e, -20001); BEGIN NULL; END;", true},
      {"DECLARE CURSOR c(p NUMBER) IS SELECT a FROM t WHERE b = p; CURSOR d; BEGIN NULL; END;",
       true},
      {"DECLARE CURSOR c IS SELECT 1 FROM dual; SELECT 2 FROM dual; BEGIN NULL; END;", false},
      {"DECLARE CURSOR c IS SELECT FROM; BEGIN NULL; END;", false},
  };
  for (const Case& c : cases) {
    auto r = Parse(c.in);
    EXPECT_EQ(r.has_value(), c.ok) << c.in << ": " << (r ? "parsed" : r.error().Text());
  }
}

TEST_F(ParserTest, BuildsTheTree) {
  auto* e = Body0<tree::Execute>("BEGIN savepoint s1; END;");
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->SqlStr, "savepoint s1");
  EXPECT_NE(e->SqlStmt, nullptr);

  auto* d = Body0<tree::DynamicExecute>("BEGIN EXECUTE IMMEDIATE q INTO STRICT a USING x, y; END;");
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->Query, "q ");
  EXPECT_EQ(d->IntoStr, "a ");
  EXPECT_TRUE(d->Strict);
  EXPECT_EQ(d->Params.Items.size(), 2u);

  auto* c = Body0<tree::CallFuncOrPorc>("BEGIN dbms_output.put_line('x'); END;");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->Name.Text, "dbms_output");
  EXPECT_EQ(c->Indirection.Text, "put_line");
  ASSERT_EQ(c->Args.Items.size(), 1u);
  EXPECT_EQ(c->Args.Items[0].Value, "'x'");
  c = Body0<tree::CallFuncOrPorc>("BEGIN p; END;");
  ASSERT_NE(c, nullptr);
  EXPECT_FALSE(c->Args.Present);

  auto* a = Body0<tree::Assignment>("BEGIN r.f := 1; END;");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->Var.Text, "r");
  ASSERT_NE(a->Indirection, nullptr);
  EXPECT_EQ(a->Indirection->Text, "f");
  EXPECT_NE(a->Value, nullptr);

  auto r = Parse(
      "\n\n-- lead\nDECLARE v NUMBER(10,2) := 0; BEGIN NULL; EXCEPTION WHEN a OR b THEN "
      "NULL; END;   ");
  ASSERT_TRUE(r.has_value()) << r.error().Text();
  EXPECT_EQ(r->SQL,
            "DECLARE v NUMBER(10,2) := 0; BEGIN NULL; EXCEPTION WHEN a OR b THEN NULL; END;");
  auto* b = static_cast<tree::Block*>(r->AST);
  ASSERT_EQ(b->Decls.size(), 1u);
  auto* decl = dynamic_cast<tree::Declaration*>(b->Decls[0]);
  ASSERT_NE(decl, nullptr);
  EXPECT_EQ(decl->Var.Text, "v");
  EXPECT_NE(decl->Typ, nullptr);
  EXPECT_NE(decl->Expr, nullptr);
  EXPECT_FALSE(decl->Constant);
  ASSERT_EQ(b->Exceptions.size(), 1u);
  EXPECT_EQ(b->Exceptions[0]->Conditions.size(), 2u);
}

TEST_F(ParserTest, ControlFlowTree) {
  auto* i = Body0<tree::If>(
      "BEGIN IF a > 1 THEN x := 1; ELSIF a > 0 THEN x := 2; ELSE x := 3; END IF; END;");
  ASSERT_NE(i, nullptr);
  EXPECT_NE(i->Condition, nullptr);
  EXPECT_EQ(i->ElseIfList.size(), 1u);
  EXPECT_EQ(i->ElseBody.size(), 1u);
  i = Body0<tree::If>("BEGIN IF a THEN NULL; END IF; END;");
  ASSERT_NE(i, nullptr);
  EXPECT_TRUE(i->ElseBody.empty());

  auto* c = Body0<tree::Case>("BEGIN CASE WHEN a = 1 THEN NULL; END CASE; END;");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->TestExpr, "");
  EXPECT_EQ(c->CaseWhenList.size(), 1u);
  EXPECT_FALSE(c->HaveElse);
  c = Body0<tree::Case>("BEGIN CASE x WHEN 1 THEN NULL; ELSE END CASE; END;");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->TestExpr, "x ");
  EXPECT_TRUE(c->HaveElse);

  auto* l = Body0<tree::Loop>("BEGIN <<l1>> LOOP EXIT l1 WHEN done; END LOOP l1; END;");
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->Label, "l1");
  ASSERT_EQ(l->Body.size(), 1u);
  auto* e = dynamic_cast<tree::Exit*>(l->Body[0]);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->Label, "l1");
  EXPECT_NE(e->Condition, nullptr);

  auto* f = Body0<tree::ForLoop>("BEGIN FOR i IN REVERSE 1..10 LOOP NULL; END LOOP; END;");
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(f->Target.size(), 1u);
  EXPECT_EQ(f->Target[0].Text, "i");
  ASSERT_NE(f->Control, nullptr);
  EXPECT_TRUE(static_cast<tree::IntForLoopControl*>(f->Control)->Reverse);
  EXPECT_EQ(f->Body.size(), 1u);

  auto* o = Body0<tree::Open>("BEGIN OPEN rc NO SCROLL FOR SELECT 1 FROM dual; END;");
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->Scroll, sql::sem::tree::CursorScrollOption::NoScroll);
  EXPECT_NE(o->Query, nullptr);
  o = Body0<tree::Open>("BEGIN OPEN c(1, 2); END;");
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->Args.Items.size(), 2u);

  for (std::string_view t :
       {"BEGIN FOR r IN c LOOP NULL; END LOOP; END;", "BEGIN RETURN QUERY SELECT 1; END;"}) {
    auto r = Parse(t);
    ASSERT_FALSE(r.has_value()) << t;
    EXPECT_NE(As<sql::sem::tree::UnsupportedError>(r.error()), nullptr) << t;
  }
}

TEST_F(ParserTest, Units) {
  auto r = Parse("CREATE FUNCTION f() RETURN NUMBER IS BEGIN RETURN 1; END f;");
  ASSERT_TRUE(r.has_value()) << r.error().Text();
  sql::sem::tree::FmtCtx ctx(common::convert::TargetRowOf(common::constant::GAUSSDB_ORACLE));
  ctx.FormatNode(*r->AST);
  ASSERT_TRUE(ctx.Err().ok()) << ctx.Err().Text();
  EXPECT_EQ(ctx.Buffer, "CREATE FUNCTION f()\nRETURN NUMBER\nIS\nBEGIN\nRETURN 1;\nEND f;\n");

  r = Parse(
      "CREATE OR REPLACE PROCEDURE p(a IN OUT NUMBER DEFAULT 0, b VARCHAR2 := 'x', c OUT DATE) AS "
      "v NUMBER; BEGIN NULL; END;\n/");
  ASSERT_TRUE(r.has_value()) << r.error().Text();
  auto* f = static_cast<tree::CreateFunctionStmt*>(r->AST);
  EXPECT_TRUE(f->IsProcedure);
  EXPECT_TRUE(f->IsRepalce);
  EXPECT_EQ(f->BackSlash, 1);
  ASSERT_EQ(f->FuncArgs.Items.size(), 3u);
  EXPECT_EQ(f->FuncArgs.Items[0].ArgClass, "IN OUT");
  EXPECT_NE(f->FuncArgs.Items[0].DefaultVal, nullptr);
  EXPECT_NE(f->FuncArgs.Items[0].ParamType, nullptr);
  EXPECT_EQ(f->FuncArgs.Items[1].ArgClass, "");
  EXPECT_NE(f->FuncArgs.Items[1].DefaultVal, nullptr);
  EXPECT_EQ(f->FuncArgs.Items[2].ArgClass, "OUT");
  ASSERT_NE(f->BlockStmt, nullptr);
  EXPECT_TRUE(f->BlockStmt->InFuncOrProc);
  EXPECT_EQ(f->BlockStmt->Decls.size(), 1u);

  r = Parse("BEGIN NULL; END;\n/");
  ASSERT_TRUE(r.has_value());
  auto* b = static_cast<tree::Block*>(r->AST);
  EXPECT_TRUE(b->IsAnonymousBlockTopBlock);
  EXPECT_EQ(b->BackSlash, 1);

  for (std::string_view bad : {"CREATE FUNCTION f RETURN NUMBER; BEGIN NULL; END;",
                               "CREATE PROCEDURE p(loop NUMBER) IS BEGIN NULL; END;",
                               "CREATE PROCEDURE p() IS BEGIN NULL; END; x"}) {
    EXPECT_FALSE(Parse(bad).has_value()) << bad;
  }
}

TEST_F(ParserTest, NestingDepth) {
  auto nested = [](int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "BEGIN ";
    s += "NULL; ";
    for (int i = 0; i < n; ++i) s += i + 1 < n ? "END; " : "END;";
    return s;
  };
  std::string ok = nested(200);
  EXPECT_TRUE(Parse(ok).has_value());
  std::string deep = nested(5000);
  auto r = Parse(deep);
  ASSERT_FALSE(r.has_value());
  std::string text = r.error().Text();
  EXPECT_TRUE(text.starts_with("[parser:1149]the text nests deeper")) << text.substr(0, 80);
  // The caret stands under the BEGIN that crosses the limit.
  size_t caret = text.size() - text.rfind('\n') - 2;
  EXPECT_EQ(deep.substr(caret, 5), "BEGIN");
  EXPECT_LT(caret, deep.size() / 2);
}

TEST_F(ParserTest, CursorDeclarations) {
  auto r = Parse(
      "DECLARE CURSOR c(p NUMBER) IS SELECT a FROM t WHERE b = p; CURSOR d; CURSOR e RETURN "
      "t%ROWTYPE "
      "FOR SELECT 1 FROM dual; BEGIN NULL; END;");
  ASSERT_TRUE(r.has_value()) << r.error().Text();
  auto* b = static_cast<tree::Block*>(r->AST);
  ASSERT_EQ(b->Decls.size(), 3u);
  auto* c = dynamic_cast<tree::CursorDeclaration*>(b->Decls[0]);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->Name.Text, "c");
  EXPECT_EQ(c->Parameters.Items.size(), 1u);
  EXPECT_NE(c->Query, nullptr);
  EXPECT_EQ(c->Return, "");
  auto* d = dynamic_cast<tree::CursorDeclaration*>(b->Decls[1]);
  ASSERT_NE(d, nullptr);
  EXPECT_FALSE(d->Parameters.Present);
  EXPECT_EQ(d->Query, nullptr);
  // FOR does not end a cursor's RETURN text: the rest is its type.
  auto* e = dynamic_cast<tree::CursorDeclaration*>(b->Decls[2]);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->Return, "t%ROWTYPE FOR SELECT 1 FROM dual");
  EXPECT_EQ(e->Query, nullptr);
}

TEST_F(ParserTest, Triggers) {
  auto r = Parse(
      "CREATE OR REPLACE TRIGGER t BEFORE INSERT OR UPDATE OF a, b ON emp REFERENCING NEW AS n OLD "
      "AS o "
      "FOR EACH ROW WHEN (n.a > (1)) BEGIN NULL; END;");
  ASSERT_TRUE(r.has_value()) << r.error().Text();
  auto* t = static_cast<tree::CreateTriggerStmt*>(r->AST);
  EXPECT_TRUE(t->OrReplace);
  ASSERT_NE(t->PlsqlTriggerSource, nullptr);
  const tree::PlsqlTriggerSource& h = *t->PlsqlTriggerSource;
  EXPECT_EQ(h.Name, "t");
  EXPECT_EQ(h.ActionTime, "BEFORE");
  ASSERT_NE(h.EventClause, nullptr);
  EXPECT_EQ(h.EventClause->TableName, "emp");
  ASSERT_EQ(h.EventClause->DmlEventList.size(), 2u);
  EXPECT_FALSE(h.EventClause->DmlEventList[0]->ColumnList.Present);
  EXPECT_EQ(h.EventClause->DmlEventList[1]->ColumnList.Items.size(), 2u);
  ASSERT_NE(h.Referencing, nullptr);
  EXPECT_EQ(h.Referencing->RenameOld, "o");
  EXPECT_EQ(h.Referencing->RenameNew, "n");
  EXPECT_TRUE(h.ForEachRow);
  ASSERT_NE(h.WhenExpr, nullptr);
  EXPECT_EQ(h.WhenExpr->Expr, "n.a > (1)");
  ASSERT_NE(t->BlockStmt, nullptr);

  r = Parse("CREATE TRIGGER t INSTEAD OF DELETE ON v BEGIN NULL; END;");
  ASSERT_TRUE(r.has_value()) << r.error().Text();
  t = static_cast<tree::CreateTriggerStmt*>(r->AST);
  EXPECT_EQ(t->PlsqlTriggerSource->ActionTime, "INSTEAD OF");
  EXPECT_EQ(t->PlsqlTriggerSource->Referencing, nullptr);
  EXPECT_EQ(t->PlsqlTriggerSource->WhenExpr, nullptr);
  EXPECT_FALSE(Parse("CREATE TRIGGER t BEFORE ON emp BEGIN NULL; END;").has_value());
  EXPECT_FALSE(Parse("CREATE TRIGGER t BEFORE INSERT ON emp WHEN () BEGIN NULL; END;").has_value());
}

TEST_F(ParserTest, Packages) {
  auto r = Parse(
      "CREATE PACKAGE p AS v NUMBER; FUNCTION f(a NUMBER) RETURN NUMBER; PROCEDURE q; END p;");
  ASSERT_TRUE(r.has_value()) << r.error().Text();
  auto* spec = static_cast<tree::CreatePackageStmt*>(r->AST);
  ASSERT_NE(spec->PlsqlPackageSource, nullptr);
  const tree::PlsqlPackageSource& src = *spec->PlsqlPackageSource;
  EXPECT_FALSE(src.IsOrAs);
  EXPECT_EQ(src.PackageName, "p");
  EXPECT_EQ(src.EndPackageName, "p");
  ASSERT_EQ(src.PackageItemList.size(), 3u);
  EXPECT_NE(src.PackageItemList[0]->Others, nullptr);
  ASSERT_NE(src.PackageItemList[1]->PackageFunctionDeclaration, nullptr);
  EXPECT_EQ(src.PackageItemList[1]->PackageFunctionDeclaration->ReturnType, "NUMBER");
  EXPECT_TRUE(src.PackageItemList[1]->PackageFunctionDeclaration->InPackage);
  EXPECT_EQ(src.PackageItemList[1]->PackageFunctionDeclaration->BlockStmt, nullptr);
  EXPECT_TRUE(src.PackageItemList[2]->PackageFunctionDeclaration->IsProcedure);

  r = Parse("CREATE OR REPLACE PACKAGE BODY p IS PROCEDURE q IS BEGIN NULL; END; END;");
  ASSERT_TRUE(r.has_value()) << r.error().Text();
  auto* body = static_cast<tree::CreatePackageBodyStmt*>(r->AST);
  EXPECT_TRUE(body->OrReplace);
  ASSERT_EQ(body->PlsqlPackageBodySource->PackageItemList.size(), 1u);
  EXPECT_NE(body->PlsqlPackageBodySource->PackageItemList[0]->PackageFunctionDeclaration->BlockStmt,
            nullptr);

  for (std::string_view bad : {
           "CREATE PACKAGE p AS log NUMBER; END;",                  // unreserved keyword
           "CREATE PACKAGE p AS FUNCTION f RETURN NUMBER IS END;",  // a body-less routine
           "CREATE PACKAGE BODY p AS PROCEDURE q; END;",            // a routine without body
       }) {
    EXPECT_FALSE(Parse(bad).has_value()) << bad;
  }
  EXPECT_TRUE(Parse("CREATE PACKAGE p IS END;").has_value());
}

TEST_F(ParserTest, TypeDefinitions) {
  auto r = Parse(
      "DECLARE TYPE a IS TABLE OF NUMBER INDEX BY PLS_INTEGER; TYPE n IS TABLE OF NUMBER NOT NULL; "
      "TYPE v IS VARYING ARRAY(10) OF NUMBER; TYPE r IS RECORD (x NUMBER, y VARCHAR2(10) := 'a'); "
      "TYPE c IS REF CURSOR; TYPE rc IS REF CURSOR RETURN emp%ROWTYPE; BEGIN NULL; END;");
  ASSERT_TRUE(r.has_value()) << r.error().Text();
  auto* b = static_cast<tree::Block*>(r->AST);
  ASSERT_EQ(b->Decls.size(), 6u);
  auto* a = dynamic_cast<tree::CollectionTypeDefinition*>(b->Decls[0]);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(a->AssocArrayTypeDef, nullptr);
  EXPECT_NE(a->AssocArrayTypeDef->Datatype, nullptr);
  EXPECT_NE(a->AssocArrayTypeDef->ArrayType, nullptr);
  auto* n = dynamic_cast<tree::CollectionTypeDefinition*>(b->Decls[1]);
  ASSERT_NE(n, nullptr);
  ASSERT_NE(n->NestedTableTypeDef, nullptr);
  EXPECT_TRUE(n->NestedTableTypeDef->NotNull);
  auto* v = dynamic_cast<tree::CollectionTypeDefinition*>(b->Decls[2]);
  ASSERT_NE(v, nullptr);
  ASSERT_NE(v->VarrayTypeDef, nullptr);
  EXPECT_EQ(v->VarrayTypeDef->VarrayTypeOpt, tree::VarrayTypeVaryingArray);
  EXPECT_EQ(v->VarrayTypeDef->SizeLimit, "10");
  auto* rec = dynamic_cast<tree::RecordTypeDefinition*>(b->Decls[3]);
  ASSERT_NE(rec, nullptr);
  ASSERT_EQ(rec->FieldDefinitionList.size(), 2u);
  EXPECT_NE(rec->FieldDefinitionList[1].DefaultVal, nullptr);
  auto* c = dynamic_cast<tree::RefCursorTypeDefinition*>(b->Decls[4]);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->Datatype, nullptr);
  auto* rc = dynamic_cast<tree::RefCursorTypeDefinition*>(b->Decls[5]);
  ASSERT_NE(rc, nullptr);
  EXPECT_NE(rc->Datatype, nullptr);
  for (std::string_view bad : {"DECLARE TYPE v IS VARRAY(n) OF NUMBER; BEGIN NULL; END;",
                               "DECLARE TYPE r IS RECORD (); BEGIN NULL; END;",
                               "DECLARE TYPE t IS TABLE OF NUMBER INDEX BY; BEGIN NULL; END;"}) {
    EXPECT_FALSE(Parse(bad).has_value()) << bad;
  }
}

// Runs fn on a thread with a stack of the given size.
template <class F>
void onStack(size_t bytes, F fn) {
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, bytes);
  pthread_t th;
  auto body = [](void* arg) -> void* {
    (*static_cast<F*>(arg))();
    return nullptr;
  };
  ASSERT_EQ(pthread_create(&th, &attr, body, &fn), 0);
  pthread_join(th, nullptr);
  pthread_attr_destroy(&attr);
}

TEST(ParserStack, SmallThreadStacks) {
  auto nested = [](int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "BEGIN IF a THEN ";
    s += "x := (((1))); ";
    for (int i = 0; i < n; ++i) s += "END IF; END;";
    return s;
  };
  bool ok200 = false;
  std::string deepErr;
  onStack(1 << 20, [&] {
    common::Arena arena;
    Parser p(arena);
    ok200 = p.Parse(nested(200)).has_value();
  });
  onStack(256 << 10, [&] {
    common::Arena arena;
    Parser p(arena);
    auto r = p.Parse(nested(5000));
    deepErr = r ? "<parsed>" : r.error().Text().substr(0, 39);
  });
  EXPECT_TRUE(ok200);
  EXPECT_EQ(deepErr, "[parser:1149]the text nests deeper than");
}

// Lower-cased names and string contents are carved for the tree: they stay
// valid after the parse and after the next one.
TEST_F(ParserTest, TreeTextsOutliveTheParse) {
  auto first = Parse("DECLARE MyVar NUMBER; BEGIN NULL; EXCEPTION WHEN \"Odd\" THEN NULL; END;");
  ASSERT_TRUE(first.has_value()) << first.error().Text();
  auto second = Parse("DECLARE OtherVar NUMBER; QQQQQQ NUMBER; BEGIN NULL; END;");
  ASSERT_TRUE(second.has_value());
  auto* b = static_cast<tree::Block*>(first->AST);
  auto* d = dynamic_cast<tree::Declaration*>(b->Decls[0]);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->Var.Text, "myvar");
  EXPECT_EQ(b->Exceptions[0]->Conditions[0].SqlErrName, "Odd");
}

// A long text is read as the grammar asks: statements before and after one
// construct of thousands of tokens (the held tokens wrap and grow) keep their
// texts, the text ends at its last token, and a fault at its end is located.
TEST_F(ParserTest, LongTextsReadInTurn) {
  std::string head = "BEGIN\n";
  for (int i = 0; i < 3000; ++i) head += "  x := x + " + std::to_string(i % 10) + ";\n";
  std::string sql = "insert into t values (0";
  for (int i = 1; i < 5000; ++i) sql += ", " + std::to_string(i);
  sql += ")";
  std::string tail;
  for (int i = 0; i < 3000; ++i) tail += "  y := " + std::to_string(i) + ";\n";
  const std::string text = head + "  " + sql + ";\n" + tail + "END;";

  // The tree's texts are views into the input.
  const std::string input = "  " + text + "  -- done\n";
  auto r = Parse(input);
  ASSERT_TRUE(r.has_value()) << r.error().Text().substr(0, 200);
  EXPECT_EQ(r->SQL, text);
  auto* b = static_cast<tree::Block*>(r->AST);
  ASSERT_EQ(b->Body.size(), 6001u);
  auto* first = dynamic_cast<tree::Assignment*>(b->Body[0]);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Var.Text, "x");
  auto* e = dynamic_cast<tree::Execute*>(b->Body[3000]);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->SqlStr, sql);
  auto* last = dynamic_cast<tree::Assignment*>(b->Body[6000]);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->Var.Text, "y");

  std::string err = ErrorOf(head + "  " + sql + ";\n" + tail + "  z := ; END;  -- done");
  EXPECT_TRUE(err.starts_with("[parser:1149]You have an error in your SQL syntax"))
      << err.substr(0, 200);
  // The message shows the text to its last token.
  EXPECT_TRUE(err.ends_with("\n  y := 2999;\n  z := ; END;\n    ^"))
      << err.substr(err.size() - 200);
}

TEST_F(ParserTest, OneParserServesTextsInTurn) {
  const std::string_view texts[] = {"BEGIN x := 1; END;", "BEGIN x := ; END;", "BEGIN NULL; END;"};
  std::vector<std::string> first;
  for (std::string_view t : texts) {
    auto r = p.Parse(t);
    first.push_back(r ? std::string(r->SQL) : r.error().Text());
  }
  for (size_t i = 0; i < std::size(texts); ++i) {
    common::Arena a2;
    Parser fresh(a2);
    auto r = fresh.Parse(texts[i]);
    EXPECT_EQ(r ? std::string(r->SQL) : r.error().Text(), first[i]) << texts[i];
  }
}

}  // namespace
}  // namespace quorin::oracle_parser::plsql::parser
