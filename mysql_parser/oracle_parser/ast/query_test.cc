// Select lists, limits, windows, joins, query blocks, set operations and CTEs.
#include <gtest/gtest.h>

#include "mysql_parser/oracle_parser/ast/dml_select.h"
#include "mysql_parser/oracle_parser/ast/test_util.h"

namespace quorin::mysql_parser::oracle_parser::ast {
namespace {

// Records the CTE names in scope when it prints; fails when told to.
class Probe final : public common::ast::NodeImpl<Probe, ExprNode> {
 public:
  static constexpr NodeKind kKind = MakeKind(TreeId::Test, 9);
  static constexpr auto ChildSlots() { return NoChildren(); }
  std::vector<std::string>* seen = nullptr;
  bool fail = false;
  Status Restore(RestoreCtx& ctx) override {
    std::string names;
    for (const std::string& n : ctx.CTENames) names.append(n).append(";");
    seen->push_back(names);
    ctx.WritePlain("1");
    if (fail) return Status(common::errors::New("boom"));
    return Status::OK();
  }
};

class QueryTest : public testing::AstTest {
 protected:
  ByItem* by(ExprNode* e) {
    auto* b = make<ByItem>();
    b->Expr = e;
    return b;
  }
  OrderByClause* orderBy(ExprNode* e) {
    auto* o = make<OrderByClause>();
    o->Items = list<ByItem>({by(e)});
    return o;
  }
  SelectField* field(ExprNode* e, std::string_view as = {}) {
    auto* f = make<SelectField>();
    f->Expr = e;
    if (!as.empty()) f->SetAsName(arena, id(as));
    return f;
  }
  TableSource* src(Node* s, std::string_view alias = {}) {
    auto* ts = make<TableSource>();
    ts->Source = s;
    if (!alias.empty()) ts->SetAsName(arena, id(alias));
    return ts;
  }
  Join* single(Node* n) {
    auto* j = make<Join>();
    j->Left = n;
    return j;
  }
  Join* join(Node* l, Node* r, JoinType tp, ExprNode* on = nullptr) {
    auto* j = make<Join>();
    j->Left = l;
    j->Right = r;
    j->Tp = tp;
    if (on != nullptr) {
      j->SetOn(arena, make<OnCondition>());
      j->On()->Expr = on;
    }
    return j;
  }
  TableRefsClause* refs(Join* j) {
    auto* r = make<TableRefsClause>();
    r->TableRefs = j;
    return r;
  }
  SelectStmt* select(std::initializer_list<ExprNode*> fields, std::string_view from = {}) {
    auto* s = make<SelectStmt>();
    s->Fields = make<FieldList>();
    for (ExprNode* e : fields) s->Fields->Fields.push_back(arena, field(e));
    if (!from.empty()) s->From = refs(single(src(table(from))));
    return s;
  }
  FrameBound* bound(BoundType tp, bool unbounded, ExprNode* e = nullptr,
                    TimeUnitType unit = TimeUnitInvalid) {
    auto* b = make<FrameBound>();
    b->Type = tp;
    b->UnBounded = unbounded;
    b->Expr = e;
    b->Unit = unit;
    return b;
  }
  CommonTableExpression* cte(std::string_view name, Node* query, bool recursive = false) {
    auto* c = make<CommonTableExpression>();
    c->Name = id(name);
    c->Query = make<SubqueryExpr>();
    c->Query->Query = query;
    c->IsRecursive = recursive;
    return c;
  }
  WithClause* with(std::initializer_list<CommonTableExpression*> ctes) {
    auto* w = make<WithClause>();
    w->CTEs = List<CommonTableExpression*>(arena, ctes);
    return w;
  }
};

TEST_F(QueryTest, ClausesPrint) {
  auto* fl = make<FieldList>();
  fl->Fields = list<SelectField>({field(col("a"), "x"), field(col("b"))});
  auto* star = make<SelectField>();
  star->SetWildCard(arena, make<WildCardField>());
  star->WildCard()->Schema = id("s");
  star->WildCard()->Table = id("t");
  auto* gb = make<GroupByClause>();
  gb->Items = list<ByItem>({by(col("a")), by(col("b"))});
  auto* having = make<HavingClause>();
  having->Expr = col("h");
  ByItem* desc = by(col("a"));
  desc->Desc = true;
  desc->NullsOption = OrderByNullOptionLast;
  ByItem* none = by(col("a"));
  none->NullsOption = OrderByNullOptionNone;
  auto limit = [&](ExprNode* off, ExprNode* count, bool restoreLimit) {
    auto* l = make<Limit>();
    l->Offset = off;
    l->Count = count;
    l->RestoreLimit = restoreLimit;
    return l;
  };
  auto* pb = make<PartitionByClause>();
  pb->Items = list<ByItem>({by(col("a"))});
  auto* frame = make<FrameClause>();
  frame->Extent = {bound(Preceding, true), bound(CurrentRow, false)};
  auto* named = make<WindowSpec>();
  named->Name = ci("w");
  named->PartitionBy = pb;
  named->OrderBy = orderBy(col("b"));
  named->Frame = frame;
  auto* alias = make<WindowSpec>();
  alias->Name = ci("w");
  alias->OnlyAlias = true;
  auto* refining = make<WindowSpec>();
  refining->Ref = ci("w2");
  refining->OrderBy = orderBy(col("b"));
  auto* range = make<FrameClause>();
  range->Type = Ranges;
  range->Extent = {bound(Preceding, false, lit(1), TimeUnitDay), bound(Following, true)};
  auto* part = make<Partition>();
  part->PartitionName = id("p1");
  part->AsName = id("x");
  struct Case {
    Node* n;
    std::string want;
  } cases[] = {
      {fl, "a AS x, b"},
      {star, "s.t.*"},
      {gb, "GROUP BY a,b"},
      {having, "HAVING h"},
      {orderBy(col("a")), "ORDER BY a"},
      {desc, "a DESC NULLS LAST"},
      {none, "a"},
      // This tree's row limits print as LIMIT; an offset alone has no such form.
      {limit(lit(5), lit(10), false), "LIMIT 5,10"},
      {limit(nullptr, lit(10), false), "LIMIT 10"},
      {limit(lit(5), nullptr, false), "OFFSET 5 ROWS "},
      {limit(lit(5), lit(10), true), "LIMIT 5,10"},
      {limit(nullptr, lit(10), true), "LIMIT 10"},
      {named, "w AS (PARTITION BY a ORDER BY b ROWS BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW)"},
      {alias, "w"},
      {make<WindowSpec>(), "()"},
      {refining, "(w2 ORDER BY b)"},
      {range, "RANGE BETWEEN INTERVAL 1 DAY PRECEDING AND UNBOUNDED FOLLOWING"},
      {part, " PARTITION(p1) x"},
  };
  for (const Case& c : cases) EXPECT_EQ(print(c.n), c.want);
  EXPECT_EQ(print(named, 2049 | 0x10),
            "w as (partition by a order by b rows between unbounded preceding and current row)");
}

TEST_F(QueryTest, ClauseFailures) {
  auto* groups = make<FrameClause>();
  groups->Type = Groups;
  groups->Extent = {bound(Preceding, true), bound(CurrentRow, false)};
  EXPECT_EQ(printError(groups), "Unsupported window function frame type");
  auto* ws = make<WindowSpec>();
  ws->Frame = groups;
  EXPECT_EQ(printError(ws),
            "An error occurred while restore WindowSpec.Frame: Unsupported window function frame "
            "type");
  auto* lim = make<Limit>();
  lim->RestoreLimit = true;
  lim->Offset = lit(1);
  EXPECT_TRUE(testing::IsNotSupported(printStatus(lim)));
  auto* into = make<SelectIntoOption>();
  into->Tp = SelectIntoDumpfile;
  EXPECT_EQ(printError(into), "Unsupported SelectionInto type");
  auto* gb = make<GroupByClause>();
  gb->Items = list<ByItem>({by(col("a")), by(failing("boom"))});
  EXPECT_EQ(printError(gb),
            "An error occurred while restore GroupByClause.Items[1]: An error occurred while "
            "restore ByItem.Expr: boom");
}

TEST_F(QueryTest, Joins) {
  Join* ab = join(src(table("a")), src(table("b")), InnerJoin);
  Join* nested = join(ab, src(table("c")), LeftJoin, col("x"));
  Join* ab2 = join(src(table("a")), src(table("b")), InnerJoin);
  Join* comma = join(ab2, src(table("c")), CommaJoin);
  Join* natural = join(src(table("a")), src(table("b")), CommaJoin);
  natural->NaturalJoin = true;
  Join* both = join(src(table("a")), src(table("b")), InnerJoin, col("c"));
  auto* u = make<ColumnName>();
  u->Name = id("id");
  both->SetUsing(arena, list<ColumnName>({u}));
  Join* straight = join(src(table("a")), src(table("b")), InnerJoin);
  straight->StraightJoin = true;
  Join* rightJoin =
      join(src(table("a")), join(src(table("b")), src(table("c")), CrossJoin), RightJoin);
  Join* plainLeft = join(single(src(table("a"))), src(table("b")), CrossJoin);
  Join* nestedLeft = join(single(src(ab)), src(table("c")), CrossJoin);
  TableSource* ignoreAs = src(table("t"), "x");
  ignoreAs->IgnoreAs = true;
  TableSource* derived = src(select({lit(1)}), "d");
  TableSource* withExpr = src(table("f"));
  withExpr->SetExpr(arena, lit(1));
  struct Case {
    Node* n;
    std::string want;
  } cases[] = {
      {single(src(table("t"))), "t"},
      {nested, "(a INNER JOIN b) LEFT JOIN c ON x"},
      {comma, "a INNER JOIN b , c"},
      {natural, "a NATURAL , b"},
      {both, "a INNER JOIN b ON c USING (id)"},
      {straight, "a INNER STRAIGHT_JOIN b"},
      {rightJoin, "a RIGHT JOIN (b CROSS JOIN c)"},
      {plainLeft, "a CROSS JOIN b"},
      {nestedLeft, "(a INNER JOIN b) CROSS JOIN c"},
      {ignoreAs, "t x"},
      {src(table("t"), "x"), "t AS x"},
      {derived, "(SELECT 1) AS d"},
      {withExpr, "f(1)"},
  };
  for (const Case& c : cases) EXPECT_EQ(print(c.n), c.want);
  EXPECT_TRUE(testing::IsNotSupported(printStatus(make<Join>())));
  EXPECT_TRUE(testing::IsNotSupported(printStatus(make<TableSource>())));
  EXPECT_TRUE(testing::IsNotSupported(printStatus(make<TableRefsClause>())));
}

TEST_F(QueryTest, NewCrossJoin) {
  // t1 with the unparenthesised t2 JOIN t3 ON c: the cross join binds to t2.
  Join* r = join(src(table("t2")), src(table("t3")), InnerJoin, col("c"));
  Join* got = NewCrossJoin(arena, src(table("t1")), r);
  EXPECT_EQ(got, r);
  EXPECT_EQ(print(got), "(t1 CROSS JOIN t2) INNER JOIN t3 ON c");
  // A parenthesised right operand is joined as a whole.
  Join* paren = join(src(table("t2")), src(table("t3")), InnerJoin, col("c"));
  paren->ExplicitParens = true;
  Join* whole = NewCrossJoin(arena, src(table("t1")), paren);
  EXPECT_NE(whole, paren);
  EXPECT_EQ(print(whole), "t1 CROSS JOIN (t2 INNER JOIN t3 ON c)");
  // A parenthesised RIGHT join on the left spine turns into a LEFT join.
  Join* inner = join(src(table("t2")), src(table("t3")), RightJoin, col("c"));
  inner->ExplicitParens = true;
  Join* outer = join(inner, src(table("t4")), InnerJoin, col("d"));
  EXPECT_EQ(print(NewCrossJoin(arena, src(table("t1")), outer)),
            "((t1 CROSS JOIN t3) LEFT JOIN t2 ON c) INNER JOIN t4 ON d");
}

TEST_F(QueryTest, SelectBlocks) {
  SelectStmt* dual = select({lit(1)});
  auto* eq = make<BinaryOperationExpr>();
  eq->Op = opcode::EQ;
  eq->L = col("a");
  eq->R = lit(1);
  dual->Where = eq;
  SelectStmt* locked = select({col("a")}, "t");
  locked->SetLockInfo(arena, arena.New<SelectLockInfo>());
  locked->LockInfo()->LockType = SelectLockForUpdateWaitN;
  locked->LockInfo()->WaitSec = 5;
  locked->LockInfo()->Tables = list<TableName>({table("t1"), table("t2")});
  SelectStmt* none = select({col("a")}, "t");
  none->SetLockInfo(arena, arena.New<SelectLockInfo>());
  SelectStmt* skip = select({col("a")}, "t");
  skip->SetLockInfo(arena, arena.New<SelectLockInfo>());
  skip->LockInfo()->LockType = SelectLockForShareSkipLocked;
  SelectStmt* full = select({col("a"), col("b")}, "t");
  full->Distinct = true;
  full->GroupBy = make<GroupByClause>();
  full->GroupBy->Items = list<ByItem>({by(col("a"))});
  full->SetHaving(arena, make<HavingClause>());
  full->Having()->Expr = col("h");
  auto* w = make<WindowSpec>();
  w->Name = ci("w");
  w->OrderBy = orderBy(col("a"));
  full->SetWindowSpecs(arena, list<WindowSpec>({w}));
  full->OrderBy = orderBy(col("a"));
  full->Limit = make<Limit>();
  full->Limit->Count = lit(3);
  full->Limit->RestoreLimit = true;
  SelectStmt* tableForm = make<SelectStmt>();
  tableForm->Kind = SelectStmtKindTable;
  tableForm->From = refs(single(src(table("t"))));
  SelectStmt* valuesForm = make<SelectStmt>();
  valuesForm->Kind = SelectStmtKindValues;
  auto* r1 = make<RowExpr>();
  r1->Values = list<ExprNode>({lit(1), lit(2)});
  auto* r2 = make<RowExpr>();
  r2->Values = list<ExprNode>({lit(3), lit(4)});
  valuesForm->SetLists(arena, list<RowExpr>({r1, r2}));
  SelectStmt* braces = select({col("a")}, "c");
  braces->IsInBraces = true;
  braces->SetWith(arena, with({cte("c", select({lit(1)}))}));
  SelectStmt* before = DeepCopyOf(arena, braces);
  before->WithBeforeBraces = true;
  SelectStmt* outfile = select({col("a")}, "t");
  outfile->SetSelectIntoOpt(arena, make<SelectIntoOption>());
  outfile->SelectIntoOpt()->Tp = SelectIntoOutfile;
  outfile->SelectIntoOpt()->FileName = "/tmp/o.txt";
  outfile->SelectIntoOpt()->FieldsInfo = arena.New<FieldsClause>();
  outfile->SelectIntoOpt()->FieldsInfo->Terminated = ",";
  outfile->SelectIntoOpt()->FieldsInfo->Enclosed = '"';
  outfile->SelectIntoOpt()->FieldsInfo->OptEnclosed = true;
  outfile->SelectIntoOpt()->LinesInfo = arena.New<LinesClause>();
  outfile->SelectIntoOpt()->LinesInfo->Starting = "> ";
  SelectStmt* enclosedOnly = select({col("a")}, "t");
  enclosedOnly->SetSelectIntoOpt(arena, make<SelectIntoOption>());
  enclosedOnly->SelectIntoOpt()->Tp = SelectIntoOutfile;
  enclosedOnly->SelectIntoOpt()->FileName = "f";
  enclosedOnly->SelectIntoOpt()->FieldsInfo = arena.New<FieldsClause>();
  enclosedOnly->SelectIntoOpt()->FieldsInfo->Enclosed = '"';
  SelectStmt* into = select({col("a"), col("b")}, "t");
  into->SetIntoClause(arena, make<IntoClause>());
  into->IntoClause()->IntoClauseTp = true;
  into->IntoClause()->IntoClauseFieldList = make<FieldList>();
  into->IntoClause()->IntoClauseFieldList->Fields =
      list<SelectField>({field(col("x")), field(col("y"))});
  struct Case {
    Node* n;
    std::string want;
  } cases[] = {
      {dual, "SELECT 1 FROM DUAL WHERE a=1"},
      {select({lit(1)}), "SELECT 1"},
      {locked, "SELECT a FROM t for update OF t1, t2 wait 5"},
      {none, "SELECT a FROM t "},
      {skip, "SELECT a FROM t for share skip locked"},
      {full,
       "SELECT DISTINCT a,b FROM t GROUP BY a HAVING h WINDOW w AS (ORDER BY a) ORDER BY a "
       "LIMIT 3"},
      {tableForm, "TABLE t"},
      {valuesForm, "VALUES (1,2), (3,4)"},
      {braces, "(WITH c AS (SELECT 1) SELECT a FROM c)"},
      {before, "WITH c AS (SELECT 1) (SELECT a FROM c)"},
      {outfile,
       "SELECT a FROM t INTO OUTFILE '/tmp/o.txt' FIELDS TERMINATED BY ',' OPTIONALLY "
       "ENCLOSED BY '\"' LINES STARTING BY '> '"},
      {enclosedOnly, "SELECT a FROM t INTO OUTFILE 'f'"},
      {into, "SELECT a,b INTO x, y FROM t"},
  };
  for (const Case& c : cases) EXPECT_EQ(print(c.n), c.want);
  EXPECT_EQ(print(locked, 2049 | 0x8), "SELECT a FROM t FOR UPDATE OF t1, t2 WAIT 5");
}

TEST_F(QueryTest, SelectFailures) {
  SelectStmt* badLock = select({col("a")}, "t");
  badLock->SetLockInfo(arena, arena.New<SelectLockInfo>());
  badLock->LockInfo()->LockType = static_cast<SelectLockType>(8);
  EXPECT_TRUE(testing::IsNotSupported(printStatus(badLock)));
  EXPECT_EQ(String(static_cast<SelectLockType>(8)), "unsupported select lock type");
  SelectStmt* emptyWindow = select({col("a")}, "t");
  emptyWindow->SetWindowSpecsPresent(arena, true);
  EXPECT_TRUE(testing::IsNotSupported(printStatus(emptyWindow)));
  SelectStmt* badKind = select({col("a")});
  badKind->Kind = static_cast<SelectStmtKind>(3);
  EXPECT_TRUE(testing::IsNotSupported(printStatus(badKind)));
  SelectStmt* badWhere = select({col("a")}, "t");
  badWhere->Where = failing("boom");
  EXPECT_EQ(printError(badWhere), "An error occurred while restore SelectStmt.Where: boom");
  SelectStmt* badField = select({col("a"), failing("boom")});
  EXPECT_EQ(printError(badField),
            "An error occurred while restore SelectStmt.Fields[1]: An error occurred while "
            "restore SelectField.Expr: boom");
}

TEST_F(QueryTest, SetOperations) {
  SelectStmt* s2 = select({lit(2)});
  s2->AfterSetOperator = Union;
  auto* ops = make<SetOprSelectList>();
  ops->Selects = list<Node>({select({lit(1)}), s2});
  auto* stmt = make<SetOprStmt>();
  stmt->IsInBraces = true;
  stmt->With = with({cte("c", select({lit(0)}))});
  stmt->SelectList = ops;
  stmt->OrderBy = orderBy(lit(1));
  stmt->Limit = make<Limit>();
  stmt->Limit->Count = lit(1);
  stmt->Limit->RestoreLimit = true;
  auto* nested = make<SetOprSelectList>();
  SelectStmt* n2 = select({lit(3)});
  n2->AfterSetOperator = IntersectAll;
  nested->Selects = list<Node>({select({lit(2)}), n2});
  nested->AfterSetOperator = UnionAll;
  auto* withNested = make<SetOprSelectList>();
  withNested->Selects = list<Node>({select({lit(1)}), nested, lit(9), nullptr});
  auto* cols = cte("c", select({lit(1)}));
  cols->ColNameList = List<CIStrPro>(arena, {id("c1"), id("c2")});
  auto* rec = with({cols});
  rec->IsRecursive = true;
  struct Case {
    Node* n;
    std::string want;
  } cases[] = {
      {stmt, "WITH c AS (SELECT 0) (SELECT 1 UNION SELECT 2 ORDER BY 1 LIMIT 1)"},
      {withNested, "SELECT 1 UNION ALL (SELECT 2 INTERSECT ALL SELECT 3)"},
      {rec, "WITH RECURSIVE c (c1, c2) AS (SELECT 1) "},
  };
  for (const Case& c : cases) EXPECT_EQ(print(c.n), c.want);
  // A later operand without a valid operator joins nothing: not supported.
  for (int op : {-1, 7}) {
    SelectStmt* later = select({lit(2)});
    if (op >= 0) later->AfterSetOperator = static_cast<SetOprType>(op);
    auto* bad = make<SetOprSelectList>();
    bad->Selects = list<Node>({select({lit(1)}), later});
    EXPECT_TRUE(testing::IsNotSupported(printStatus(bad))) << op;
  }
}

// Which CTE names are in scope while each part prints, and that the scope
// closes on every way out.
TEST_F(QueryTest, CteScope) {
  std::vector<std::string> seen;
  auto probe = [&](bool fail = false) {
    auto* p = make<Probe>();
    p->seen = &seen;
    p->fail = fail;
    return p;
  };
  SelectStmt* body = select({probe()});
  body->SetWith(arena, with({cte("a", select({probe()})), cte("b", select({probe()}), true)}));
  std::string out;
  RestoreCtx ctx(2049, &out, common::format::DialectRowOf(5));
  ctx.RecordCTEName("outer");
  ASSERT_TRUE(body->Restore(ctx).ok());
  EXPECT_EQ(seen, (std::vector<std::string>{"outer;", "outer;a;b;", "outer;a;b;"}));
  EXPECT_EQ(ctx.CTENames, std::vector<std::string>{"outer"});
  // A failure in the body, in a CTE, or in a set operation leaves the list as it was.
  SelectStmt* failingBody = select({probe(true)});
  failingBody->SetWith(arena, with({cte("a", select({lit(1)}))}));
  SelectStmt* failingCte = select({lit(1)});
  failingCte->SetWith(arena, with({cte("a", select({lit(1)})), cte("b", select({probe(true)}))}));
  auto* opr = make<SetOprStmt>();
  opr->With = with({cte("a", select({lit(1)}))});
  opr->SelectList = make<SetOprSelectList>();
  opr->SelectList->Selects = list<Node>({select({probe(true)})});
  auto* list_ = make<SetOprSelectList>();
  list_->With = with({cte("a", select({lit(1)}))});
  list_->Selects = list<Node>({select({probe(true)})});
  for (Node* n : std::initializer_list<Node*>{failingBody, failingCte, opr, list_}) {
    ASSERT_FALSE(n->Restore(ctx).ok());
    EXPECT_EQ(ctx.CTENames, std::vector<std::string>{"outer"});
  }
}

}  // namespace
}  // namespace quorin::mysql_parser::oracle_parser::ast
