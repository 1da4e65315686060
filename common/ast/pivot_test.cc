/*
 * Checks the exact text of the PIVOT and UNPIVOT clauses, their errors and the order in which a
 * visitor walks them. A fixture builds small trees in an arena, and each test changes one list and
 * prints the node again. The print helper returns the text together with the Status, so the tests
 * can also pin down what was written before a failure.
 */
#include "common/ast/pivot.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "common/constant/db_type.h"
#include "common/errors/biz_errors.h"
#include "common/errors/errors.h"

namespace quorin::common::ast {
namespace {

using format::RestoreCtx;

// A leaf that prints a fixed text or fails on demand, which lets the tests place an error at a
// chosen list element.
class Expr final : public NodeImpl<Expr, ExprNode> {
 public:
  static constexpr NodeKind kKind = MakeKind(TreeId::Test, 2);
  static constexpr auto ChildSlots() { return NoChildren(); }
  std::string_view Sql;
  bool Fail = false;
  Status Restore(RestoreCtx& ctx) override {
    if (Fail) return Status(errors::New("bad"));
    ctx.WritePlain(Sql);
    return Status::OK();
  }
};

class PivotTest : public ::testing::Test {
 protected:
  // An empty alias prints no AS part: item("a") comes out as "a", and item("10", "d10") as "10 AS
  // d10".
  ExprOptAsName* item(std::string_view sql, std::string_view alias = "", bool fail = false) {
    Expr* e = arena.New<Expr>();
    e->Sql = sql;
    e->Fail = fail;
    ExprOptAsName* n = arena.New<ExprOptAsName>();
    n->Expr = e;
    n->OptAs = NewCIStrPro(arena, alias, false);
    return n;
  }
  ColumnName* col(std::string_view name) {
    ColumnName* c = arena.New<ColumnName>();
    c->Name = NewCIStrPro(arena, name, false);
    return c;
  }
  List<ColumnName*> cols(std::initializer_list<std::string_view> names) {
    List<ColumnName*> l;
    for (auto n : names) l.push_back(arena, col(n));
    return l;
  }
  // The text is returned even when Restore fails, so callers must look at st as well.
  std::string print(Node* n, Status* st, format::RestoreFlags flags = format::DefaultRestoreFlags) {
    std::string out;
    // Both UNPIVOT forms are printed with the same dialect arguments, so the difference between
    // them comes from the node's flag alone.
    RestoreCtx ctx(flags, &out, format::DialectRowOf(constant::POSTGRESQL), constant::ORACLE);
    *st = n->Restore(ctx);
    return out;
  }
  PivotClause* pivot() {
    PivotClause* p = arena.New<PivotClause>();
    p->PivotAggList = List<ExprOptAsName*>(arena, {item("SUM(sal)", "s")});
    p->ForColumnList = cols({"deptno"});
    p->PivotInExprList = List<ExprOptAsName*>(arena, {item("10", "d10"), item("20", "d20")});
    return p;
  }
  UnpivotClause* unpivot(bool pg) {
    UnpivotClause* u = arena.New<UnpivotClause>();
    u->UnpivotColumnList = cols({"sal"});
    u->ForColumnList = cols({"mon"});
    u->UnpivotInColumnList = cols({"jan", "feb"});
    u->UnpivotRestoreChangeFlag = pg;
    return u;
  }
  // Owns the nodes the helpers create. GoogleTest builds a new fixture for each test, so the
  // pointers are valid until that test ends.
  Arena arena;
};

TEST_F(PivotTest, Pivot) {
  Status st;
  PivotClause* p = pivot();
  EXPECT_EQ(print(p, &st), " PIVOT(SUM(sal) AS s FOR deptno IN (10 AS d10, 20 AS d20))");
  EXPECT_TRUE(st.ok());
  p->ForColumnList = cols({"a", "b"});
  EXPECT_EQ(print(p, &st), " PIVOT(SUM(sal) AS s FOR (a, b) IN (10 AS d10, 20 AS d20))");
  // An empty FOR list is not refused; it takes the parenthesized branch and prints "()".
  p->ForColumnList = cols({});
  EXPECT_EQ(print(p, &st), " PIVOT(SUM(sal) AS s FOR () IN (10 AS d10, 20 AS d20))");
}

TEST_F(PivotTest, PivotFailures) {
  Status st;
  PivotClause* p = pivot();
  p->PivotAggList.clear();
  EXPECT_EQ(print(p, &st), " PIVOT(");
  EXPECT_EQ(st.Text(), "An error occurred while restore empty PivotClause.PivotAggList");
  // The second aggregate fails, so the first one and the separator are already in the text, and
  // the message carries index 1 ahead of the inner cause.
  p->PivotAggList = List<ExprOptAsName*>(arena, {item("a"), item("", "", true)});
  EXPECT_EQ(print(p, &st), " PIVOT(a, ");
  EXPECT_EQ(st.Text(),
            "An error occurred while restore PivotClause.PivotAggList[1]: An error occurred while "
            "restore ExprOptAsName.Expr: bad");
  p = pivot();
  // The list already has two values, so the null lands at index 2, which the message must show.
  p->PivotInExprList.push_back(arena, nullptr);  // an absent element is an error, not a crash
  print(p, &st);
  EXPECT_EQ(st.Text(),
            "An error occurred while restore PivotClause.PivotInExprList[2]: "
            "[BVQ00004]当前不支持此特性: 语法树缺少必需的部分: list element");
}

TEST_F(PivotTest, UnpivotOracle) {
  Status st;
  UnpivotClause* u = unpivot(false);
  EXPECT_EQ(print(u, &st), " UNPIVOT(sal FOR mon IN (jan, feb))");
  EXPECT_TRUE(st.ok());
  u->ForColumnList = cols({"x", "y"});
  EXPECT_EQ(print(u, &st), " UNPIVOT(sal FOR (x, y) IN (jan, feb))");
  EXPECT_TRUE(st.ok());
}

// Value columns other than one are refused before anything is written,
// never printed with the columns left out.
TEST_F(PivotTest, UnpivotOracleRefusesValueColumnsOtherThanOne) {
  for (bool two : {true, false}) {
    UnpivotClause* u = unpivot(false);
    u->UnpivotColumnList = two ? cols({"a", "b"}) : cols({});
    u->ForColumnList = cols({"m"});
    u->UnpivotInColumnList = cols({"x", "y"});
    Status st;
    EXPECT_EQ(print(u, &st), "");
    // The refusal is a typed error, so its code and its text are compared separately.
    const auto* biz = As<errors::QuorinError>(st.error());
    ASSERT_NE(biz, nullptr);
    EXPECT_EQ(biz->Code, "BVQ00004");
    EXPECT_EQ(biz->Err.Text(), "在恢复 UnpivotClause.UnpivotColumnList 时发生错误");
  }
}

TEST_F(PivotTest, UnpivotPostgres) {
  Status st;
  UnpivotClause* u = unpivot(true);
  EXPECT_EQ(print(u, &st), ", LATERAL(VALUES(jan, 'JAN'), (feb, 'FEB')) AS un_pivot(sal, mon)");
  EXPECT_TRUE(st.ok());
  // The flags reach WriteString: with this value the name strings come out in double quotes
  // instead of single ones.
  EXPECT_EQ(print(u, &st, 0x2),
            ", LATERAL(VALUES(jan, \"JAN\"), (feb, \"FEB\")) AS un_pivot(sal, mon)");
}

// The PostgreSQL form checks its lists as it reaches them, so each case also gives the text
// written up to the refusal. With two name columns, for instance, the text stops after
// "un_pivot(sal, ".
TEST_F(PivotTest, UnpivotPostgresRefusals) {
  struct Case {
    const char* name;
    std::function<void(UnpivotClause*)> change;
    const char* written;
    const char* detail;
  } cases[] = {
      {"two name columns",
       [&](UnpivotClause* u) {
         u->ForColumnList = cols({"a", "b"});
       },
       ", LATERAL(VALUES(jan, 'JAN'), (feb, 'FEB')) AS un_pivot(sal, ",
       "在恢复 pg.UnpivotClause.ForColumnList 时发生错误"},
      {"no value column", [&](UnpivotClause* u) { u->UnpivotColumnList = cols({}); },
       ", LATERAL(VALUES(jan, 'JAN'), (feb, 'FEB')) AS un_pivot(",
       "在恢复 pg.UnpivotClause.UnpivotColumnList 时发生错误"},
      {"no columns", [&](UnpivotClause* u) { u->UnpivotInColumnList = cols({}); },
       ", LATERAL(VALUES", "在恢复 pg.UnpivotClause.UnpivotInColumnList 时发生错误"},
  };
  for (const Case& c : cases) {
    UnpivotClause* u = unpivot(true);
    // Each case starts from a new valid clause and breaks a single list, so the refusal can come
    // from that list alone.
    c.change(u);
    Status st;
    EXPECT_EQ(print(u, &st), c.written) << c.name;
    const auto* biz = As<errors::QuorinError>(st.error());
    ASSERT_NE(biz, nullptr) << c.name;
    EXPECT_EQ(biz->Code, "BVQ00004");
    EXPECT_EQ(biz->Err.Text(), c.detail);
  }
}

// Records nodes as they are left, children before their parent, and can stop the walk at a chosen
// node.
class Lister : public Visitor {
 public:
  std::vector<Node*> left;
  Node* failOn = nullptr;
  EnterResult Enter(Node* n) override { return {n, false}; }
  VisitResult Leave(Node* n) override {
    // The node is recorded before the result is decided, so the node that stops the walk is in the
    // list too.
    left.push_back(n);
    return {n, n != failOn};
  }
};

TEST_F(PivotTest, WalksListsInOrder) {
  PivotClause* p = pivot();
  Lister l;
  EXPECT_TRUE(p->Accept(l).ok);
  // Each alias item is left after its expression: agg, for column, two values, the clause.
  ASSERT_EQ(l.left.size(), 8u);
  // The eight entries are the aggregate's expression and its item, the FOR column, two entries for
  // each of the two values, and the clause: 2 + 1 + 4 + 1. Index 1 is therefore the aggregate item
  // and index 2 the column.
  EXPECT_EQ(l.left[1], p->PivotAggList[0]);
  EXPECT_EQ(l.left[2], p->ForColumnList[0]);
  EXPECT_EQ(l.left.back(), p);
  UnpivotClause* u = unpivot(false);
  Lister stop;
  // Stopping at the FOR column shows that a failed Leave ends the walk: the IN columns and the
  // clause itself are not visited afterwards.
  stop.failOn = u->ForColumnList[0];
  VisitResult r = u->Accept(stop);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(stop.left.size(), 2u);  // sal, mon; nothing after
}

}  // namespace
}  // namespace quorin::common::ast
