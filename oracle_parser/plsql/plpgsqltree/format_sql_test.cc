#include <gtest/gtest.h>

#include "common/errors/errors.h"
#include "oracle_parser/plsql/plpgsqltree/test_util.h"

namespace quorin::oracle_parser::plsql::plpgsqltree {
namespace {

using common::constant::GAUSSDB_ORACLE;
using common::constant::OCEAN_BASE_ORACLE;
using common::constant::TDSQL_PG_ORACLE;
using sql::sem::tree::FmtHideConstants;

// Writes its text, then fails: a printer that stops part-way.
class HalfPrinted final : public common::ast::NodeImpl<HalfPrinted, common::ast::ExprNode> {
 public:
  static constexpr common::ast::NodeKind kKind =
      common::ast::MakeKind(common::ast::TreeId::Test, 0x0E01);
  static constexpr auto ChildSlots() { return common::ast::NoChildren(); }
  std::string_view Sql;
  Status Restore(common::format::RestoreCtx& ctx) override {
    ctx.WritePlain(Sql);
    return Status(common::errors::New("cannot print the rest"));
  }
};

class SqlFormsTest : public testing::TreeTest {
 public:
  std::string PrintWith(const Statement& s, sql::sem::tree::FmtFlags flags) {
    FmtCtx ctx(common::convert::TargetRowOf(common::constant::ORACLE), flags);
    ctx.FormatNode(s);
    return ctx.Buffer;
  }
};

TEST_F(SqlFormsTest, Handlers) {
  auto* names = New<Exception>();
  names->Conditions = L<Condition>({{"", "no_data_found"}, {"", "Too Many"}});
  names->Action = L<Statement*>({N(), N()});
  auto* state = New<Exception>();
  state->Conditions = L<Condition>({{"a'b", "IGNORED"}, {"", "others"}});
  // A name that is not a bare identifier is quoted.
  EXPECT_EQ(Print(*names), "WHEN no_data_found OR \"Too Many\" THEN\nNULL;\nNULL;\n");
  // An inner quote is doubled, so the code reads back as written.
  EXPECT_EQ(Print(*state), "WHEN SQLSTATE 'a''b' OR others THEN\n");
  EXPECT_EQ(PrintWith(*state, FmtHideConstants), "WHEN SQLSTATE '_' OR _ THEN\n");
}

TEST_F(SqlFormsTest, EmbeddedSqlFollowsTheTarget) {
  auto* e = New<Execute>();
  e->SqlStmt = S("select a into v from t where b = 'x'");
  e->SqlStr = "SELECT a INTO v FROM t WHERE b = 'converted'";
  e->Strict = true;
  e->Target = L<Name>({{"v"}});
  struct Row {
    int32_t target;
    std::string_view want;
  };
  const Row rows[] = {
      {OCEAN_BASE_ORACLE, "SELECT a INTO v FROM t WHERE b='x';\n"},
      {GAUSSDB_ORACLE, "SELECT a INTO v FROM t WHERE b = 'converted';\n"},
      {TDSQL_PG_ORACLE, "SELECT a INTO v FROM t WHERE b = 'converted';\n"},
  };
  for (const Row& r : rows) EXPECT_EQ(Print(*e, r.target), r.want) << r.target;
}

TEST_F(SqlFormsTest, DynamicSqlAndCursors) {
  auto* dyn = New<DynamicExecute>();
  dyn->Query = "'select a from t where b = :1 and c = :2'";
  dyn->Into = true;
  dyn->IntoStr = "v";
  dyn->Strict = true;
  dyn->Params = OptList<ExprNode*>::Of(L<ExprNode*>({E("x"), E("y + 1")}));
  auto* dynRet = New<DynamicExecute>();
  dynRet->Query = "q";
  dynRet->Params = OptList<ExprNode*>::Of(L<ExprNode*>({}));
  dynRet->ReturningInto = true;
  dynRet->ReturningIntoStr = "a, b";
  auto* open = New<Open>();
  open->CurVar = {"c"};
  open->Args = OptList<ParameterValue>::Of(L<ParameterValue>({{"1"}, {"2"}}));
  open->Scroll = CursorScrollOption::NoScroll;
  auto* openFor = New<Open>();
  openFor->CurVar = {"C"};
  openFor->Args = OptList<ParameterValue>::Of(L<ParameterValue>({}));
  openFor->Scroll = CursorScrollOption::Scroll;
  openFor->Query = S("select 1 from dual");
  auto* fetch = New<Fetch>();
  fetch->BeforeInto = "c ";
  fetch->Target = OptList<Name>::Of(L<Name>({{"a"}, {"b"}}));
  auto* move = New<Fetch>();
  move->BeforeInto = "NEXT FROM c";
  move->IsMove = true;
  auto* close = New<Close>();
  close->CurVar = {"c"};
  auto* raise = New<RaiseException>();
  auto* raiseNamed = New<RaiseException>();
  raiseNamed->Name = {"E1"};
  struct Row {
    Statement* s;
    std::string_view want;
  };
  const Row rows[] = {
      {dyn, "EXECUTE IMMEDIATE 'select a from t where b = :1 and c = :2' INTO v USING x, y+1;\n"},
      {dynRet, "EXECUTE IMMEDIATE q USING  RETURNING INTO a, b;\n"},
      {open, "OPEN c(1, 2)  NO SCROLL;\n"},
      {openFor, "OPEN \"C\"()  SCROLL FOR SELECT 1 FROM dual;\n"},
      {fetch, "FETCH c INTO a, b;\n"},
      {move, "MOVE NEXT FROM c;\n"},
      {close, "CLOSE c;\n"},
      {raise, "RAISE ;\n"},
      {raiseNamed, "RAISE \"E1\";\n"},
  };
  for (const Row& r : rows) EXPECT_EQ(Print(*r.s), r.want) << KindName(r.s->Kind());
}

TEST_F(SqlFormsTest, AuxiliaryRecords) {
  FmtCtx ctx;
  RaiseOption{"message", E("'m'")}.Format(ctx);
  ctx.WriteByte(';');
  GetDiagnosticsItem{GetDiagnosticsRowCount, "n", 0}.Format(ctx);
  EXPECT_EQ(ctx.Buffer, "MESSAGE = 'm';n := ROW_COUNT");
  EXPECT_TRUE(ctx.Err().ok());
  GetDiagnosticsItem{12, "n", 0}.Format(ctx);
  EXPECT_EQ(ctx.Err().Text(), "unknown diagnostics kind");
}

TEST_F(SqlFormsTest, AFailingEmbeddedNodeIsReported) {
  auto* half = arena.New<HalfPrinted>();
  half->Sql = "f(";
  auto* assign = New<Assignment>();
  assign->Var = {"x"};
  assign->Value = half;
  Block* b = B({assign, N()});
  b->IsAnonymousBlockTopBlock = true;
  FmtCtx ctx(common::convert::TargetRowOf(OCEAN_BASE_ORACLE));
  ctx.FormatNode(*b);
  EXPECT_EQ(ctx.Buffer, "BEGIN\nx := f(;\nNULL;\nEND;\n");
  EXPECT_EQ(ctx.Err().Text(), "cannot print the rest");

  PLpgStatement stmt;
  stmt.AST = b;
  Result<std::string> text = stmt.String();
  ASSERT_FALSE(text);
  EXPECT_EQ(text.error().Text(), "cannot print the rest");
  assign->Value = E("1");
  EXPECT_EQ(stmt.String().value(), "BEGIN\nx := 1;\nNULL;\nEND;\n");
}

TEST_F(SqlFormsTest, AbsentRequiredPartsAreReportedNotCrashed) {
  auto* tr = New<CreateTriggerStmt>();
  auto* call = New<Call>();
  auto* fl = New<ForLoop>();
  Block* b = B({nullptr, tr, call, fl});
  FmtCtx ctx;
  ctx.FormatNode(*b);
  EXPECT_FALSE(ctx.Err().ok());
  EXPECT_EQ(ctx.Buffer, "BEGIN\nCREATE TRIGGER CALL ;\nFOR  IN  LOOP\nEND LOOP;\nEND;\n");
}

}  // namespace
}  // namespace quorin::oracle_parser::plsql::plpgsqltree
