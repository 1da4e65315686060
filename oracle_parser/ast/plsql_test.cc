#include "oracle_parser/ast/plsql.h"

#include <gtest/gtest.h>

#include "oracle_parser/ast/dml_test_util.h"
#include "oracle_parser/ast/true_expr.h"

namespace quorin::oracle_parser::ast {
namespace {

class PlsqlTest : public testing::DmlTest {
 protected:
  FieldList* fields(std::initializer_list<std::string_view> names) {
    auto* fl = make<FieldList>();
    for (std::string_view n : names) {
      auto* f = make<SelectField>();
      f->Expr = col(n);
      fl->Fields.push_back(arena, f);
    }
    return fl;
  }
  ObjectName* object(std::string_view s, std::string_view n, std::string_view c) {
    auto* o = make<ObjectName>();
    o->Schema = id(s);
    o->Name = id(n);
    o->ColumnName = id(c);
    return o;
  }
  SqlPlusStatement* sqlplus(SqlPlusType tp, bool on, std::string_view file = {},
                            std::string_view suffix = {}) {
    auto* s = make<SqlPlusStatement>();
    s->SqlPlusType = tp;
    s->OnOff = on;
    s->SpoolFileName = id(file);
    s->SpoolFileSuffix = id(suffix);
    return s;
  }
};

TEST_F(PlsqlTest, Printing) {
  auto* into = make<IntoClause>();
  into->IntoClauseTp = true;
  into->IntoClauseFieldList = fields({"x", "y"});
  auto* bulk = make<IntoClause>();
  bulk->IntoClauseFieldList = fields({"v"});
  auto* ret = make<ReturningClause>();
  ret->Returning = true;
  ret->ExprList = list<ExprNode>({col("a"), col("b")});
  ret->DataItemFieldList = fields({"x", "y"});
  ret->DataItemList = List<CIStr>(arena, {ci("never")});
  auto* retNoInto = make<ReturningClause>();
  retNoInto->ExprList = list<ExprNode>({col("a")});
  retNoInto->DataItemFieldList = make<FieldList>();
  auto* retStmt = make<ReturnStatement>();
  retStmt->Expr = col("r");
  auto* call = make<FunctionCallStmt>();
  call->FunctionExpr = text("p(1)");
  auto* def = make<VariableValue>();
  def->Tp = DeclareOptDefaultTypeDefault;
  def->Value = text("1");
  auto* assign = make<VariableValue>();
  assign->Tp = DeclareOptDefaultTypeAssignmentEq;
  assign->Value = text("2");
  struct Case {
    Node* n;
    uint64_t flags;
    std::string want;
  } cases[] = {
      {into, 2049, " INTO x, y"},
      {bulk, 2049, " BULK COLLECT INTO v"},
      {ret, 2049, " RETURNING a,b INTO x,y"},
      {retNoInto, 2049, " RETURN a"},
      {retStmt, 2049, "RETURN r;\n"},
      {make<ReturnStatement>(), 2049, "RETURN ;\n"},
      {call, 2049, "p(1)"},
      {def, 2049, " DEFAULT 1"},
      {assign, 2049, " := 2"},
      {object("s", "n", "c"), 2049, "s.n.c"},
      {object("s", "n", "c"), 2049 | 0x4000, "n.c"},
      {object("s", "n", ""), 2049, "s.n"},
      {object("", "n", ""), 2049, "n"},
      {object("s", "n", ""), 2049 | 0x8000 | 0x4000, ""},
      {object("s", "N", "c"), 2049 | 0x100, "`s`.`N`.`c`"},
      {sqlplus(SqlPlusTypeDefine, true), 2049, "SET DEFINE ON"},
      {sqlplus(SqlPlusTypeDefine, false), 2049 | 0x10, "set define off"},
      {sqlplus(SqlPlusTypeServerOutPut, true), 2049, "SET SERVEROUTPUT ON"},
      {sqlplus(SqlPlusTypeSpool, false), 2049, "SPOOL OFF"},
      {sqlplus(SqlPlusTypeSpool, true, "out", "txt"), 2049, "SPOOL out.txt"},
      {sqlplus(SqlPlusTypeTee, false), 2049, "NOTEE"},
      {sqlplus(SqlPlusTypeTee, true, "out", "txt"), 2049, "TEE out.txt"},
      {sqlplus(SqlPlusTypeTee, true, "log"), 2049, "TEE log"},
      {TRUE_EXPR, 2049, " 1=1 "},
  };
  for (const Case& c : cases) EXPECT_EQ(print(c.n, c.flags), c.want);
}

TEST_F(PlsqlTest, Failures) {
  auto* badExpr = make<ReturningClause>();
  badExpr->Returning = true;
  badExpr->ExprList = list<ExprNode>({col("a"), failing("boom")});
  auto* badTarget = make<ReturningClause>();
  badTarget->ExprList = list<ExprNode>({col("a")});
  badTarget->DataItemFieldList = make<FieldList>();
  auto* f = make<SelectField>();
  f->Expr = failing("boom");
  badTarget->DataItemFieldList->Fields = list<SelectField>({f});
  auto* badInto = make<IntoClause>();
  badInto->IntoClauseTp = true;
  auto* badValue = make<VariableValue>();
  badValue->Tp = DeclareOptDefaultTypeDefault;
  badValue->Value = failing("boom");
  auto* kind0 = make<VariableValue>();
  kind0->Value = text("1");
  auto* kind9 = make<VariableValue>();
  kind9->Tp = static_cast<DeclareOptDefaultType>(9);
  auto* badReturn = make<ReturnStatement>();
  badReturn->Expr = failing("boom");
  struct Case {
    Node* n;
    uint64_t flags;
    std::string want;  // the error text, or its start when it ends in "..."
    std::string written;
  } cases[] = {
      {badExpr, 2049, "An error occurred when restore ReturningClause.ExprList[1]: boom",
       " RETURNING a,"},
      {badTarget, 2049, "An error occurred when restore ReturningClause.Fields[0]: ...",
       " RETURN a INTO "},
      {badInto, 2049, "An error occurred while restore IntoClause.IntoClauseFieldList: ...",
       " INTO "},
      {badValue, 2049, "An error occurred while restore VariableValue.Expr: boom", " DEFAULT "},
      {kind0, 2049, "VariableValue has an error while matching", ""},
      {kind9, 2049, "VariableValue has an error while matching", ""},
      {badReturn, 2049, "boom", "RETURN "},
      {make<FunctionCallStmt>(), 2049,
       "An error occurred while restore FunctionCallStmt.FunctionExpr: ...", ""},
      // Forms that would print an empty part of an object name.
      {object("s", "n", "c"), 2049 | 0x8000, "[BVQ00004]...", ""},
      {object("s", "", ""), 2049, "[BVQ00004]...", ""},
      {object("", "", "c"), 2049, "[BVQ00004]...", ""},
      {sqlplus(SqlPlusTypePrompt, true), 2049, "[BVQ00004]当前不支持此特性: SQLPLUS类型暂不支持！",
       ""},
      {sqlplus(SqlPlusTypeDefault, true), 2049, "[BVQ00004]当前不支持此特性: SQLPLUS类型暂不支持！",
       ""},
      {sqlplus(static_cast<SqlPlusType>(-1), false), 2049,
       "[BVQ00004]当前不支持此特性: SQLPLUS类型暂不支持！", ""},
  };
  for (const Case& c : cases) {
    std::string out;
    std::string err = printError(c.n, c.flags, &out);
    ExpectError(err, c.want);
    EXPECT_EQ(out, c.written) << c.want;
  }
}

// ReturningClause is visited alone; FunctionCallStmt has no walk of its own.
TEST_F(PlsqlTest, Walks) {
  auto* ret = make<ReturningClause>();
  ret->ExprList = list<ExprNode>({col("a")});
  testing::CopyVisitor v(arena);
  VisitResult r = ret->Accept(v);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(v.left, std::vector<NodeKind>{ReturningClause::kKind});
  EXPECT_EQ(print(r.node), " RETURN a");

  auto* call = make<FunctionCallStmt>();
  call->FunctionExpr = col("f");
  testing::CopyVisitor w(arena);
  r = call->Accept(w);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.node, nullptr);
  EXPECT_TRUE(w.left.empty());
  // A copy still owns the call.
  auto* copy = common::ast::DeepCopyOf(arena, call);
  EXPECT_NE(copy->FunctionExpr, call->FunctionExpr);
  EXPECT_EQ(print(copy), "f");

  EXPECT_TRUE(isa<plsqlBlockStatementNode>(call));
  EXPECT_TRUE(isa<plsqlNode>(make<IntoClause>()));
  EXPECT_FALSE(isa<plsqlBlockStatementNode>(make<IntoClause>()));
  EXPECT_TRUE(isa<StmtNode>(make<ReturnStatement>()));
}

}  // namespace
}  // namespace quorin::oracle_parser::ast
