#include "oracle_parser/ast/expressions.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "common/ast/expr_print.h"
#include "common/ast/hooks.h"
#include "common/config/global_config.h"
#include "common/valueop/datum.h"
#include "oracle_parser/ast/print_traits.h"
#include "oracle_parser/ast/test_util.h"
#include "oracle_parser/ast/true_expr.h"

namespace quorin::oracle_parser::ast {
namespace {

using opcode::Op;

class ExprTest : public testing::AstTest {
 protected:
  BinaryOperationExpr* bin(Op op, ExprNode* l, ExprNode* r) {
    auto* b = make<BinaryOperationExpr>();
    b->Op = op;
    b->L = l;
    b->R = r;
    return b;
  }
  BinaryOperationExpr* eq(std::string_view l, std::string_view r) {
    return bin(opcode::EQ, text(l), text(r));
  }
  WhenClause* when(ExprNode* e, ExprNode* r) {
    auto* w = make<WhenClause>();
    w->Expr = e;
    w->Result = r;
    return w;
  }
  SubqueryExpr* subquery(std::string_view sql) {
    auto* s = make<SubqueryExpr>();
    s->Query = make<TableName>();
    static_cast<TableName*>(s->Query)->Name = id(sql);
    return s;
  }
};

TEST_F(ExprTest, BinaryOperationSpacingAndBrackets) {
  struct Case {
    Op op;
    uint64_t flags;
    std::string want;
  } cases[] = {
      {opcode::EQ, 2049, "a=b"},
      {opcode::NE, 2049, "a!= b"},
      {opcode::Pipes, 2049, "a|| b"},
      {opcode::LogicAnd, 2049, "a AND b"},
      {opcode::LogicAnd, 2049 | 0x10, "a and b"},
      {opcode::EQ, 2049 | 0x200, "a = b"},
      {opcode::NE, 2049 | 0x200, "a !=  b"},
      {opcode::Plus, 2049 | 0x400, "(a+b)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(print(bin(c.op, text("a"), text("b")), c.flags), c.want) << c.want;
  }
  auto* conj = bin(opcode::LogicAnd, eq("a", "1"), eq("b", "2"));
  EXPECT_EQ(print(conj), "a=1 AND b=2");
  EXPECT_EQ(print(conj, 2049 | 0x400), "((a=1) AND (b=2))");
  // Without a right operand: the left operand and the operator only.
  EXPECT_EQ(print(bin(opcode::EQ, text("a"), nullptr)), "a=");
  EXPECT_EQ(print(bin(opcode::LogicOr, text("a"), nullptr)), "a OR ");
}

// The tree writes a binary operator with its blanks as one text; that reads
// as the operator writer between separate blanks, for every code, the
// spacing and case flags and a left side the operator could join.
TEST_F(ExprTest, BinaryOperatorInOneTextAsWriterBetweenBlanks) {
  struct WriterOnly {
    static Status RestoreOp(Op op, RestoreCtx& ctx) { return PrintTraits::RestoreOp(op, ctx); }
  };
  for (std::size_t c = 0; c < opcode::ops.size(); c++) {
    const auto op = static_cast<Op>(c);
    for (uint64_t flags : {2049, 2049 | 0x8, 2049 | 0x10, 2049 | 0x200, 2049 | 0x200 | 0x10}) {
      for (std::string_view left : {"a", "a-", "1e", "x/"}) {
        std::string want(left);
        std::string got(left);
        RestoreCtx slow(flags, &want, testing::OracleRow(), common::constant::ORACLE);
        RestoreCtx fast(flags, &got, testing::OracleRow(), common::constant::ORACLE);
        ASSERT_TRUE(common::ast::print::RestoreBinaryOpWithSpacesAround<WriterOnly>(slow, op).ok());
        ASSERT_TRUE(
            common::ast::print::RestoreBinaryOpWithSpacesAround<PrintTraits>(fast, op).ok());
        EXPECT_EQ(got, want) << c << " " << flags << " " << left;
      }
    }
  }
  // A code outside the table fails on both ways after the same text.
  for (int c : {-1, static_cast<int>(opcode::ops.size())}) {
    std::string want("a");
    std::string got("a");
    RestoreCtx slow(2049 | 0x200, &want, testing::OracleRow(), common::constant::ORACLE);
    RestoreCtx fast(2049 | 0x200, &got, testing::OracleRow(), common::constant::ORACLE);
    const auto op = static_cast<Op>(c);
    EXPECT_FALSE(common::ast::print::RestoreBinaryOpWithSpacesAround<WriterOnly>(slow, op).ok());
    EXPECT_FALSE(common::ast::print::RestoreBinaryOpWithSpacesAround<PrintTraits>(fast, op).ok());
    EXPECT_EQ(got, want);
  }
}

// A minus before a negative operand never prints as a comment opener.
TEST_F(ExprTest, MinusBeforeNegativeOperandKeepsApart) {
  auto lit = [&](const common::valueop::Value& v) {
    return common::ast::NewValueExpr(arena, v, "", "");
  };
  auto neg = [&](ExprNode* v) {
    auto* u = make<UnaryOperationExpr>();
    u->Op = opcode::Minus;
    u->V = v;
    return u;
  };
  EXPECT_EQ(print(bin(opcode::Minus, col("a"), lit(-1))), "a- -1");
  EXPECT_EQ(print(bin(opcode::Minus, col("a"), lit(-1.5))), "a- -1.5e+00");
  EXPECT_EQ(print(bin(opcode::Minus, col("a"), neg(lit(1)))), "a- -1");
  EXPECT_EQ(print(neg(neg(col("a")))), "- -a");
  EXPECT_EQ(print(bin(opcode::Div, col("a"), neg(lit(1)))), "a/-1");
  // Unchanged where nothing joins.
  EXPECT_EQ(print(bin(opcode::Minus, col("a"), lit(1))), "a-1");
  EXPECT_EQ(print(neg(col("a"))), "-a");
  EXPECT_EQ(print(bin(opcode::Minus, col("a"), lit(-1)), 2049 | 0x200), "a - -1");
}

TEST_F(ExprTest, PrintedForms) {
  auto* between = make<BetweenExpr>();
  between->Expr = text("a");
  between->Left = text("1");
  between->Right = text("2");
  between->Not = true;

  auto* in = make<PatternInExpr>();
  in->Expr = text("a");
  auto* inList = make<PatternInExpr>();
  inList->Expr = text("a");
  inList->List = list<ExprNode>({text("1"), text("2")});
  inList->Not = true;
  auto* inSel = make<PatternInExpr>();
  inSel->Expr = text("a");
  inSel->List = list<ExprNode>({text("1")});
  inSel->Sel = subquery("q");

  auto* caseBare = make<CaseExpr>();
  caseBare->WhenClauses =
      list<WhenClause>({when(eq("a", "1"), text("x")), when(text("b"), text("y"))});
  auto* caseFull = make<CaseExpr>();
  caseFull->Value = text("v");
  caseFull->WhenClauses = list<WhenClause>({when(text("1"), text("x"))});
  caseFull->ElseClause = text("z");

  auto truth = [&](int64_t t, bool neg) {
    auto* e = make<IsTruthExpr>();
    e->Expr = text("a");
    e->True = t;
    e->Not = neg;
    return e;
  };
  auto like = [&](uint8_t esc, bool neg) {
    auto* e = make<PatternLikeExpr>();
    e->Expr = text("a");
    e->Pattern = text("'x%'");
    e->Escape = esc;
    e->Not = neg;
    return e;
  };
  auto* row = make<RowExpr>();
  auto* row2 = make<RowExpr>();
  row2->Values = list<ExprNode>({text("1"), text("2")});
  auto* var = make<VariableExpr>();
  var->Name = "v";
  var->Value = text("1");
  auto* varBare = make<VariableExpr>();
  varBare->Name = "w";
  auto* cursor = make<CursorExpr>();
  cursor->Select = subquery("q")->Query;
  auto* def = make<DefaultExpr>();
  auto* defCol = make<DefaultExpr>();
  defCol->Name = col("c")->Name;
  auto* exists = make<ExistsSubqueryExpr>();
  exists->Sel = subquery("q");
  exists->Not = true;
  auto* cmpAny = make<CompareSubqueryExpr>();
  cmpAny->L = text("a");
  cmpAny->Op = opcode::EQ;
  cmpAny->R = subquery("q");
  auto* cmpAll = make<CompareSubqueryExpr>();
  cmpAll->L = text("a");
  cmpAll->Op = opcode::NE;
  cmpAll->R = subquery("q");
  cmpAll->All = true;
  auto* notOp = make<UnaryOperationExpr>();
  notOp->Op = opcode::Not;
  notOp->V = text("a");
  auto* neg = make<UnaryOperationExpr>();
  neg->Op = opcode::Minus;
  neg->V = text("a");
  auto* values = make<ValuesExpr>();
  values->Column = col("c");
  auto* collate = make<SetCollationExpr>();
  collate->Expr = text("a");
  collate->Collate = "utf8_bin";
  auto* prior = make<PriorExpr>();
  prior->Expr = col("mgr");
  auto* pos = make<PositionExpr>();
  pos->N = 2;
  auto* tne = make<TableNameExpr>();
  tne->Name = table("t");
  tne->Name->SetSchema(arena, id("s"));
  auto* paren = make<ParenthesesExpr>();
  paren->Expr = eq("a", "1");
  auto* re = make<PatternRegexpExpr>();
  re->Expr = text("a");
  re->Pattern = text("'^x'");
  re->Not = true;
  auto* isNull = make<IsNullExpr>();
  isNull->Expr = text("a");
  isNull->Not = true;

  struct Case {
    Node* n;
    uint64_t flags;
    std::string want;
  } cases[] = {
      {between, 2049, "a NOT BETWEEN 1 AND 2"},
      {in, 2049, "a IN ()"},
      {inList, 2049, "a NOT IN (1,2)"},
      {inSel, 2049, "a IN (q)"},
      {caseBare, 2049, "CASE WHEN a=1 THEN x WHEN b THEN y END"},
      {caseFull, 2049 | 0x10, "case v when 1 then x else z end"},
      {truth(0, false), 2049, "a IS FALSE"},
      {truth(-3, false), 2049, "a IS FALSE"},
      {truth(2, true), 2049, "a IS NOT TRUE"},
      {like('\\', false), 2049, "a LIKE 'x%'"},
      {like('!', true), 2049 | 0x10, "a not like 'x%' escape '!'"},
      {row, 2049, "()"},
      {row2, 2049, "(1,2)"},
      {var, 2049, ":v:=1"},
      {varBare, 2049, ":w"},
      {cursor, 2049, " CURSOR (q)"},
      {def, 2049, "DEFAULT"},
      {defCol, 2049, "DEFAULT(c)"},
      {exists, 2049, "NOT EXISTS (q)"},
      {cmpAny, 2049, "a=ANY (q)"},
      {cmpAll, 2049 | 0x200, "a !=  ALL (q)"},
      {notOp, 2049, "not a"},
      {notOp, 2049 | 0x8, "NOT a"},
      {neg, 2049, "-a"},
      {values, 2049, "VALUES(c)"},
      {make<MaxValueExpr>(), 2049 | 0x10, "maxvalue"},
      {collate, 2049, "a COLLATE utf8_bin"},
      {prior, 2049, "PRIOR mgr"},
      {pos, 2049, "2"},
      {tne, 2049, "s.t"},
      {paren, 2049, "(a=1)"},
      {re, 2049, "a NOT REGEXP '^x'"},
      {isNull, 2049, "a IS NOT NULL"},
  };
  for (const Case& c : cases) EXPECT_EQ(print(c.n, c.flags), c.want);
}

TEST_F(ExprTest, BindVariableModeWritesAt) {
  auto& cfg = common::config::GlobalConfig();
  ASSERT_TRUE(cfg.SetBindVariableMode(true).ok());
  auto* var = make<VariableExpr>();
  var->Name = "v";
  var->Value = make<VariableExpr>();
  static_cast<VariableExpr*>(var->Value)->Name = "w";
  EXPECT_EQ(print(var), "@v:=@w");
  ASSERT_TRUE(cfg.SetBindVariableMode(false).ok());
  EXPECT_EQ(print(var), ":v:=:w");
}

TEST_F(ExprTest, FailureTextsChainOutwards) {
  auto* c = make<CaseExpr>();
  c->WhenClauses = list<WhenClause>({when(text("a"), failing("bad literal"))});
  EXPECT_EQ(printError(c),
            "An error occurred while restore CaseExpr.WhenClauses: An error occurred while "
            "restore WhenClauses.Result: bad literal");

  auto* between = make<BetweenExpr>();
  between->Expr = text("a");
  between->Left = text("1");
  between->Right = failing("x");
  EXPECT_EQ(printError(between), "An error occurred while restore BetweenExpr.Right : x");

  auto* in = make<PatternInExpr>();
  in->Expr = text("a");
  in->List = list<ExprNode>({text("1"), failing("x")});
  std::string out;
  EXPECT_EQ(printError(in, 2049, &out), "An error occurred while restore PatternInExpr.List[1]: x");
  EXPECT_EQ(out, "a IN (1,");

  auto* row = make<RowExpr>();
  row->Values = list<ExprNode>({failing("x")});
  EXPECT_EQ(printError(row), "An error occurred when restore RowExpr.Values[0]: x");

  EXPECT_EQ(printError(bin(opcode::EQ, failing("x"), text("b"))),
            "An error occurred when restore BinaryOperationExpr.L: x");
  EXPECT_EQ(printError(bin(static_cast<Op>(99), text("a"), text("b"))).substr(0, 53),
            "An error occurred when restore BinaryOperationExpr.Op");

  auto* isNull = make<IsNullExpr>();
  isNull->Expr = failing("x");
  EXPECT_EQ(printError(isNull), "x");
}

// Every node made with no fields set prints or fails; an absent required
// child is the not-supported state, never a crash.
TEST_F(ExprTest, AbsentChildrenFailNotSupported) {
  std::vector<std::pair<Node*, bool>> nodes = {
      {make<BetweenExpr>(), false},        {make<BinaryOperationExpr>(), false},
      {make<WhenClause>(), false},         {make<CaseExpr>(), true},
      {make<SubqueryExpr>(), false},       {make<CompareSubqueryExpr>(), false},
      {make<CursorExpr>(), false},         {make<TableNameExpr>(), false},
      {make<DefaultExpr>(), true},         {make<ExistsSubqueryExpr>(), false},
      {make<PatternInExpr>(), false},      {make<IsNullExpr>(), false},
      {make<IsTruthExpr>(), false},        {make<PatternLikeExpr>(), false},
      {make<ParenthesesExpr>(), false},    {make<PositionExpr>(), true},
      {make<PatternRegexpExpr>(), false},  {make<RowExpr>(), true},
      {make<UnaryOperationExpr>(), false}, {make<ValuesExpr>(), false},
      {make<VariableExpr>(), true},        {make<MaxValueExpr>(), true},
      {make<SetCollationExpr>(), false},   {make<PriorExpr>(), false},
  };
  for (auto [n, ok] : nodes) {
    std::string out;
    RestoreCtx ctx = common::format::NewRestoreCtx(2049, &out);
    Status st = n->Restore(ctx);
    EXPECT_EQ(st.ok(), ok) << n->Kind();
    if (!ok) {
      EXPECT_TRUE(testing::IsNotSupported(st)) << n->Kind() << st.Text();
    }
    testing::CopyVisitor v(arena);
    EXPECT_TRUE(n->Accept(v).ok);
  }
  auto* c = make<CaseExpr>();
  c->WhenClauses = list<WhenClause>({nullptr});
  EXPECT_EQ(printError(c).substr(0, 52), "An error occurred while restore CaseExpr.WhenClauses");
}

TEST_F(ExprTest, Format) {
  auto* like = make<PatternLikeExpr>();
  like->Expr = col("A");
  like->Pattern = text("'x'");
  like->Escape = '!';
  auto* in = make<PatternInExpr>();
  in->Expr = col("a");
  in->List = list<ExprNode>({text("1"), text("2")});
  in->Sel = subquery("q");
  auto* c = make<CaseExpr>();
  c->WhenClauses = list<WhenClause>({when(text("1"), text("x"))});
  c->ElseClause = text("z");
  auto* tne = make<TableNameExpr>();
  tne->Name = table("T");
  auto* prior = make<PriorExpr>();
  prior->Expr = col("Mgr");
  auto* notOp = make<UnaryOperationExpr>();
  notOp->Op = opcode::Not;
  notOp->V = bin(opcode::NE, col("a"), text("1"));
  struct Case {
    ExprNode* n;
    std::string want;
  } cases[] = {
      {like, "`a` LIKE 'x' ESCAPE '!'"},
      {in, "`a` IN (1,2)"},
      {c, "CASE WHEN 1 THEN x ELSE z END"},
      {tne, "`t`"},
      {prior, "PRIOR `mgr`"},
      {notOp, "not `a` != 1"},
      {make<MaxValueExpr>(), "MAXVALUE"},
  };
  for (const Case& k : cases) EXPECT_EQ(format(k.n), k.want);
  EXPECT_THROW(format(make<RowExpr>()), std::logic_error);
  EXPECT_THROW(format(make<VariableExpr>()), std::logic_error);
  EXPECT_THROW(format(make<IsNullExpr>()), std::logic_error);
}

// A visitor scripted per node.
class Script : public Visitor {
 public:
  std::vector<Node*> entered, left;
  std::map<Node*, Node*> onEnter, onLeave;
  Node* skip = nullptr;
  Node* fail = nullptr;
  EnterResult Enter(Node* n) override {
    entered.push_back(n);
    if (auto it = onEnter.find(n); it != onEnter.end()) return {it->second, false};
    return {n, n == skip};
  }
  VisitResult Leave(Node* n) override {
    left.push_back(n);
    if (n == fail) return {n, false};
    if (auto it = onLeave.find(n); it != onLeave.end()) return {it->second, true};
    return {n, true};
  }
};

TEST_F(ExprTest, WalkRule) {
  // Skip: Leave gets Enter's answer, children untouched.
  auto* b = eq("a", "1");
  Script s;
  s.skip = b;
  VisitResult r = b->Accept(s);
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.node, b);
  EXPECT_EQ(s.left, std::vector<Node*>{b});

  // A fresh node from Enter is walked and handed to Leave.
  auto* fresh = eq("x", "2");
  Script f;
  f.onEnter[b] = fresh;
  r = b->Accept(f);
  EXPECT_EQ(r.node, fresh);
  EXPECT_EQ(f.left.back(), fresh);
  EXPECT_EQ(f.left.size(), 3u);

  // A child answering not-ok: the parent answers itself, no Leave, earlier
  // replacements stay.
  auto* row = make<RowExpr>();
  auto* first = text("1");
  auto* second = text("2");
  auto* third = text("3");
  row->Values = list<ExprNode>({first, second, third});
  Script n;
  n.onLeave[first] = text("9");
  n.fail = second;
  r = row->Accept(n);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.node, row);
  EXPECT_EQ(print(row), "(9,2,3)");
  EXPECT_EQ(n.left.size(), 2u);

  // TRUE_EXPR in a slot is passed over; the walk goes on.
  auto* conj = bin(opcode::LogicAnd, TRUE_EXPR, eq("a", "1"));
  Script t;
  r = conj->Accept(t);
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(conj->L, TRUE_EXPR);
  EXPECT_EQ(t.left.size(), 4u);
}

TEST_F(ExprTest, WalkDeviations) {
  // ValuesExpr: an answer that is no column reference leaves Column unset.
  auto* values = make<ValuesExpr>();
  values->Column = col("c");
  Script v;
  v.onLeave[values->Column] = text("1");
  EXPECT_TRUE(values->Accept(v).ok);
  EXPECT_EQ(values->Column, nullptr);
  EXPECT_TRUE(testing::IsNotSupported([&] {
    std::string out;
    RestoreCtx ctx = common::format::NewRestoreCtx(2049, &out);
    return values->Restore(ctx);
  }()));

  // PriorExpr: Enter's replacement is dropped, Leave gets the walked node.
  auto* prior = make<PriorExpr>();
  prior->Expr = col("c");
  Script p;
  p.onEnter[prior] = make<MaxValueExpr>();
  VisitResult r = prior->Accept(p);
  EXPECT_EQ(r.node, prior);
  EXPECT_EQ(p.left, std::vector<Node*>{prior});
  EXPECT_EQ(p.entered.size(), 1u);  // the column is not walked

  // DefaultExpr does not walk its column; PositionExpr walks P.
  auto* def = make<DefaultExpr>();
  def->Name = col("c")->Name;
  Script d;
  def->Accept(d);
  EXPECT_EQ(d.entered.size(), 1u);
}

}  // namespace
}  // namespace quorin::oracle_parser::ast
