#include <gtest/gtest.h>

#include "oracle_parser/plsql/plpgsqltree/test_util.h"

namespace quorin::oracle_parser::plsql::plpgsqltree {
namespace {

class ControlTest : public testing::TreeTest {
 public:
  CaseWhen* When(std::string_view expr, std::initializer_list<Statement*> stmts) {
    auto* w = New<CaseWhen>();
    w->Expr = expr;
    w->Stmts = L<Statement*>(stmts);
    return w;
  }
};

TEST_F(ControlTest, Case) {
  auto* searched = New<Case>();
  searched->CaseWhenList = L<CaseWhen*>({When("a = 1 ", {N(), N()})});
  auto* simple = New<Case>();
  simple->TestExpr = "x";
  simple->CaseWhenList = L<CaseWhen*>({When("1", {N()}), When("2", {N()})});
  simple->HaveElse = true;
  simple->ElseStmts = L<Statement*>({N(), N()});
  auto* elseNotWritten = New<Case>();
  elseNotWritten->TestExpr = "x";
  elseNotWritten->ElseStmts = L<Statement*>({N()});
  struct Row {
    Case* c;
    std::string_view want;
  };
  const Row rows[] = {
      {searched, "CASE\nWHEN a = 1 THEN\n  NULL;\n\n  NULL;\nEND CASE;\n"},
      {simple,
       "CASE x\nWHEN 1 THEN\n  NULL;\nWHEN 2 THEN\n  NULL;\nELSE\n  NULL;\n  NULL;\nEND CASE;\n"},
      {elseNotWritten, "CASE x\nEND CASE;\n"},
  };
  for (const Row& r : rows) EXPECT_EQ(Print(*r.c), r.want);
}

TEST_F(ControlTest, IfPrefixesOnlyTheFirstLine) {
  auto* inner = New<If>();
  inner->Condition = E("b = 2");
  inner->ThenBody = L<Statement*>({N(), N()});
  auto* outer = New<If>();
  outer->Condition = E("a = 1");
  outer->ThenBody = L<Statement*>({inner});
  EXPECT_EQ(Print(*outer), "IF a=1 THEN\n\tIF b=2 THEN\n\tNULL;\n\tNULL;\nEND IF;\nEND IF;\n");

  auto* e1 = New<ElseIf>();
  e1->Condition = E("a = 2");
  e1->Stmts = L<Statement*>({N()});
  auto* e2 = New<ElseIf>();
  e2->Condition = E("a = 3");
  e2->Stmts = L<Statement*>({B({N()})});
  auto* full = New<If>();
  full->Condition = E("a = 1");
  full->ThenBody = L<Statement*>({N()});
  full->ElseIfList = L<ElseIf*>({e1, e2});
  full->ElseBody = L<Statement*>({N()});
  EXPECT_EQ(Print(*full),
            "IF a=1 THEN\n\tNULL;\nELSIF a=2 THEN\n\tNULL;\nELSIF a=3 THEN\n\tBEGIN\nNULL;\n"
            "END;\nELSE\n\tNULL;\nEND IF;\n");
}

TEST_F(ControlTest, Loops) {
  auto* loop = New<Loop>();
  loop->Label = "l1";
  loop->Body = L<Statement*>({N()});
  auto* wh = New<While>();
  wh->Condition = E("i < 10");
  wh->Body = L<Statement*>({N()});
  auto* ctl = New<IntForLoopControl>();
  ctl->Reverse = true;
  ctl->Lower = E("1");
  ctl->Upper = E("n");
  ctl->Step = E("2");
  auto* fl = New<ForLoop>();
  fl->Label = "Outer";
  fl->Target = L<Name>({{"i"}});
  fl->Control = ctl;
  fl->Body = L<Statement*>({N()});
  struct Row {
    Statement* s;
    std::string_view want;
  };
  const Row rows[] = {
      {loop, "<<l1>>\nLOOP\nNULL;\nEND LOOP l1;\n"},
      {wh, "WHILE i<10 LOOP\nNULL;\nEND LOOP;\n"},
      {fl, "<<\"Outer\">>\nFOR i IN REVERSE 1..n BY 2 LOOP\nNULL;\nEND LOOP \"Outer\";\n"},
  };
  for (const Row& r : rows) EXPECT_EQ(Print(*r.s), r.want);
}

TEST_F(ControlTest, SimpleStatements) {
  auto* bareCall = New<CallFuncOrPorc>();
  bareCall->Name = {"p"};
  auto* emptyArgs = New<CallFuncOrPorc>();
  emptyArgs->Name = {"p"};
  emptyArgs->Args = OptList<ParameterValue>::Of(L<ParameterValue>({}));
  auto* pkgCall = New<CallFuncOrPorc>();
  pkgCall->Name = {"pk"};
  pkgCall->Indirection = {"p"};
  pkgCall->Args = OptList<ParameterValue>::Of(L<ParameterValue>({{"1"}, {"'x'"}}));
  auto* assign = New<Assignment>();
  assign->Var = {"r"};
  assign->Indirection = arena.New<Name>(Name{"F"});
  assign->Value = E("a + 1");
  auto* call = New<Call>();
  call->Proc = E("p(1, 2)");
  auto* exitBare = New<Exit>();
  auto* exitFull = New<Exit>();
  exitFull->Label = "l1";
  exitFull->Condition = E("i > 3");
  auto* cont = New<Continue>();
  cont->Condition = E("i = 1");
  auto* ret = New<Return>();
  auto* retVal = New<Return>();
  retVal->Expr = E("x");
  auto* commit = New<TransactionControl>();
  commit->Chain = true;
  auto* rollback = New<TransactionControl>();
  rollback->Rollback = true;
  struct Row {
    Statement* s;
    std::string_view want;
  };
  const Row rows[] = {
      {bareCall, "p;\n"},
      {emptyArgs, "p() ;\n"},
      {pkgCall, "pk.p(1, 'x') ;\n"},
      {assign, "r.\"F\" := a+1;\n"},
      {call, "CALL p(1, 2);\n"},
      {exitBare, "EXIT;\n"},
      {exitFull, "EXIT l1 WHEN i>3;\n"},
      {cont, "CONTINUE WHEN i=1;\n"},
      {ret, "RETURN;\n"},
      {retVal, "RETURN x;\n"},
      {commit, "COMMIT AND CHAIN;\n"},
      {rollback, "ROLLBACK;\n"},
      {N(), "NULL;\n"},
  };
  for (const Row& r : rows) EXPECT_EQ(Print(*r.s), r.want) << KindName(r.s->Kind());
}

}  // namespace
}  // namespace quorin::oracle_parser::plsql::plpgsqltree
