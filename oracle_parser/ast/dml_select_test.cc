#include "oracle_parser/ast/dml_select.h"

#include <gtest/gtest.h>

#include "oracle_parser/ast/test_util.h"

namespace quorin::oracle_parser::ast {
namespace {

class SelectTest : public testing::AstTest {
 protected:
  SelectField* field(ExprNode* e) {
    auto* f = make<SelectField>();
    f->Expr = e;
    return f;
  }
  TableRefsClause* from(std::string_view name) {
    auto* ts = make<TableSource>();
    ts->Source = table(name);
    auto* j = make<Join>();
    j->Left = ts;
    auto* refs = make<TableRefsClause>();
    refs->TableRefs = j;
    return refs;
  }
  SelectStmt* select(std::initializer_list<std::string_view> fields, std::string_view tab = {}) {
    auto* s = make<SelectStmt>();
    s->Fields = make<FieldList>();
    for (std::string_view f : fields) s->Fields->Fields.push_back(arena, field(text(f)));
    if (!tab.empty()) s->From = from(tab);
    return s;
  }
  CommonTableExpression* cte(std::string_view name, SelectStmt* q, bool recursive = false) {
    auto* c = make<CommonTableExpression>();
    c->Name = id(name);
    c->Query = make<SubqueryExpr>();
    c->Query->Query = q;
    c->IsRecursive = recursive;
    return c;
  }
  WithClause* with(std::initializer_list<CommonTableExpression*> ctes) {
    auto* w = make<WithClause>();
    w->CTEs = list<CommonTableExpression>(ctes);
    return w;
  }
  OrderByClause* orderBy(std::string_view e) {
    auto* b = make<ByItem>();
    b->Expr = text(e);
    auto* o = make<OrderByClause>();
    o->Items = list<ByItem>({b});
    return o;
  }
  SetOprSelectList* operands(std::initializer_list<Node*> ops) {
    auto* l = make<SetOprSelectList>();
    l->Selects = list<Node>(ops);
    return l;
  }
};

// Records what the CTE scope holds while a table name prints.
class ScopeProbe final : public NodeImpl<ScopeProbe, ExprNode> {
 public:
  static constexpr NodeKind kKind = MakeKind(TreeId::Test, 9);
  static constexpr auto ChildSlots() { return NoChildren(); }
  std::vector<std::string>* seen = nullptr;
  Status Restore(RestoreCtx& ctx) override {
    std::string names;
    for (const std::string& n : ctx.CTENames) names += n + ";";
    seen->push_back(names);
    ctx.WritePlain("p");
    return Status::OK();
  }
};

TEST_F(SelectTest, BlockForms) {
  auto* ordered = select({"a", "b"}, "t");
  ordered->OrderBy = orderBy("a");
  auto* dual = select({"1"});
  dual->Where = text("x=1");
  auto* braces = select({"1"});
  braces->Where = text("x=1");
  braces->IsInBraces = true;
  auto* values = make<SelectStmt>();
  values->Kind = SelectStmtKindValues;
  auto* r1 = make<RowExpr>();
  r1->Values = list<ExprNode>({text("1"), text("2")});
  auto* r2 = make<RowExpr>();
  r2->Values = list<ExprNode>({text("3"), text("4")});
  values->SetLists(arena, list<RowExpr>({r1, r2}));
  auto* tableForm = make<SelectStmt>();
  tableForm->Kind = SelectStmtKindTable;
  tableForm->From = from("t");
  auto* hinted = select({"a"}, "t");
  hinted->SetTableHints(arena, list<Node>({text("h1"), text("h2")}));
  hinted->Distinct = true;
  auto* full = select({"a"}, "t");
  full->Where = text("b>1");
  full->SetHierarchicalQueryClause(arena, make<HierarchicalQueryClause>());
  full->HierarchicalQueryClause()->ConnectExpr = text("c");
  full->GroupBy = make<GroupByClause>();
  full->GroupBy->Items = list<ByItem>({orderBy("a")->Items[0]});
  full->SetHaving(arena, make<HavingClause>());
  full->Having()->Expr = text("n>1");
  auto* w1 = make<WindowSpec>();
  w1->Name = ci("w1");
  auto* w2 = make<WindowSpec>();
  w2->Name = ci("w2");
  w2->Ref = ci("w1");
  full->SetWindowSpecs(arena, list<WindowSpec>({w1, w2}));
  full->Limit = make<Limit>();
  full->Limit->Count = text("10");
  full->SetLockInfo(arena, arena.New<SelectLockInfo>());
  full->LockInfo()->LockType = SelectLockForUpdate;
  auto* lockNone = select({"a"}, "t");
  lockNone->SetLockInfo(arena, arena.New<SelectLockInfo>());
  auto* outfile = select({"a"}, "t");
  outfile->SetSelectIntoOpt(arena, make<SelectIntoOption>());
  outfile->SelectIntoOpt()->Tp = SelectIntoOutfile;
  outfile->SelectIntoOpt()->FileName = "f";
  struct Case {
    Node* n;
    uint64_t flags;
    std::string want;
  } cases[] = {
      {ordered, 2049, "SELECT a,b FROM t ORDER BY a"},
      {select({"1"}), 2049, "SELECT 1"},
      {dual, 2049, "SELECT 1 FROM DUAL WHERE x=1"},
      {braces, 2049, "(SELECT 1 FROM DUAL WHERE x=1)"},
      {values, 2049, "VALUES ROW(1,2), ROW(3,4)"},
      {tableForm, 2049, "TABLE t"},
      {hinted, 2049, "SELECT /*+ h1 h2*/ DISTINCT a FROM t"},
      {full, 2049,
       "SELECT a FROM t WHERE b>1 CONNECT BY c GROUP BY a HAVING n>1 WINDOW w1 AS (),w2 AS (w1) "
       "FETCH NEXT 10 ROWS ONLY  for update"},
      {lockNone, 2049, "SELECT a FROM t "},
      {outfile, 2049, "SELECT a FROM t INTO OUTFILE 'f'"},
  };
  for (const Case& c : cases) EXPECT_EQ(print(c.n, c.flags), c.want);

  auto* badKind = select({"a"});
  badKind->Kind = static_cast<SelectStmtKind>(5);
  EXPECT_FALSE(printError(badKind).empty());
  auto* badLock = select({"a"}, "t");
  badLock->SetLockInfo(arena, arena.New<SelectLockInfo>());
  badLock->LockInfo()->LockType = static_cast<SelectLockType>(11);
  std::string out;
  RestoreCtx ctx = common::format::NewRestoreCtx(2049, &out);
  EXPECT_TRUE(testing::IsNotSupported(badLock->Restore(ctx)));
}

TEST_F(SelectTest, WithClauseAndBraces) {
  auto* inner = select({"1"});
  auto* s = select({"a"}, "c");
  s->SetWith(arena, with({cte("c", inner)}));
  s->IsInBraces = true;
  EXPECT_EQ(print(s), "(WITH c AS (SELECT 1) SELECT a FROM c)");
  s->WithBeforeBraces = true;
  EXPECT_EQ(print(s), "WITH c AS (SELECT 1) (SELECT a FROM c)");

  auto* cols = cte("c", select({"1", "2"}));
  cols->ColNameList = List<CIStrPro>(arena, {id("x"), id("y")});
  auto* rec = select({"x"}, "c");
  rec->SetWith(arena, with({cols, cte("d", select({"3"}))}));
  rec->With()->IsRecursive = true;
  EXPECT_EQ(print(rec, 2049 | 0x10),
            "with recursive c (x, y) as (select 1,2), d as (select 3) select x from c");
}

TEST_F(SelectTest, CteNameScope) {
  std::vector<std::string> seen;
  auto probe = [&] {
    auto* p = make<ScopeProbe>();
    p->seen = &seen;
    return p;
  };
  auto* main = select({}, "c");
  main->Fields->Fields.push_back(arena, field(probe()));
  auto* q1 = select({});
  q1->Fields->Fields.push_back(arena, field(probe()));
  auto* q2 = select({});
  q2->Fields->Fields.push_back(arena, field(probe()));
  main->SetWith(arena, with({cte("R", q1, true), cte("c", q2)}));

  std::string out;
  RestoreCtx ctx = common::format::NewRestoreCtx(2049, &out);
  ctx.DefaultDB = "db";
  ctx.RecordCTEName("outer");
  ASSERT_TRUE(main->Restore(ctx).ok());
  EXPECT_EQ(seen, (std::vector<std::string>{"outer;r;", "outer;r;", "outer;r;c;"}));
  EXPECT_EQ(ctx.CTENames, std::vector<std::string>{"outer"});
  // The CTE is not qualified with the default schema; other tables are.
  EXPECT_EQ(out, "WITH R AS (SELECT p), c AS (SELECT p) SELECT p FROM c");

  // A failure closes the scope too.
  auto* failing_ = select({"a"}, "t");
  failing_->SetWith(arena, with({cte("x", select({"1"}))}));
  failing_->Where = failing("bad");
  std::string out2;
  RestoreCtx ctx2 = common::format::NewRestoreCtx(2049, &out2);
  EXPECT_EQ(failing_->Restore(ctx2).error().Text(),
            "An error occurred while restore SelectStmt.Where: bad");
  EXPECT_TRUE(ctx2.CTENames.empty());
  auto* plain = select({"a"}, "t");
  std::string out3;
  RestoreCtx ctx3 = common::format::NewRestoreCtx(2049, &out3);
  ctx3.DefaultDB = "db";
  ASSERT_TRUE(plain->Restore(ctx3).ok());
  EXPECT_EQ(out3, "SELECT a FROM db.t");
}

TEST_F(SelectTest, SetOperations) {
  auto* a = select({"a"}, "t");
  a->AfterSetOperator = Union;  // the first operand writes no operator
  auto* b = select({"a"}, "u");
  b->AfterSetOperator = UnionAll;
  auto* c = select({"a"}, "v");
  auto* nested = operands({select({"x"}, "n1"), select({"x"}, "n2")});
  static_cast<SelectStmt*>(nested->Selects[1])->AfterSetOperator = SetOprMinus;
  nested->AfterSetOperator = Intersect;
  auto* stmt = make<SetOprStmt>();
  stmt->SelectList = operands({a, b, c, nested});
  EXPECT_EQ(
      print(stmt),
      "SELECT a FROM t UNION ALL SELECT a FROM u  SELECT a FROM v INTERSECT (SELECT x FROM n1 "
      "MINUS SELECT x FROM n2)");
  auto* two = make<SetOprStmt>();
  two->SelectList = operands({select({"a"}, "t"), b});
  two->IsInBraces = true;
  two->With = with({cte("w", select({"1"}))});
  two->OrderBy = orderBy("a");
  EXPECT_EQ(print(two, 2049 | 0x10),
            "with w as (select 1) (select a from t union all select a from u order by a)");

  auto* bad = make<SetOprStmt>();
  bad->SelectList = operands({select({"a"}, "t"), text("junk")});
  std::string out;
  RestoreCtx ctx = common::format::NewRestoreCtx(2049, &out);
  Status st = bad->Restore(ctx);
  EXPECT_TRUE(testing::IsNotSupported(st));
  EXPECT_EQ(st.error().Text().substr(0, 53),
            "An error occurred while restore SetOprStmt.SelectList");
  EXPECT_EQ(String(std::optional<SetOprType>()), "");
  EXPECT_EQ(String(static_cast<SetOprType>(7)), "");
  EXPECT_EQ(String(ExceptAll), "EXCEPT ALL");
  EXPECT_TRUE(testing::IsNotSupported([&] {
    std::string o;
    RestoreCtx c2 = common::format::NewRestoreCtx(2049, &o);
    return make<SetOprStmt>()->Restore(c2);
  }()));
}

TEST_F(SelectTest, WalkDeviations) {
  // WITH: the CTEs' answers are not stored; Leave gets the clause itself.
  auto* c = cte("c", select({"1"}));
  auto* w = with({c});
  testing::CopyVisitor v(arena);
  VisitResult r = w->Accept(v);
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(v.left.back(), WithClause::kKind);
  EXPECT_EQ(w->CTEs[0], c);
  EXPECT_NE(c->Query, nullptr);

  // The hints of a block are replaced as a whole only when every visit is ok.
  auto* s = select({"a"}, "t");
  Node* h1 = text("h1");
  Node* h2 = text("h2");
  s->SetTableHints(arena, list<Node>({h1, h2}));
  struct FailSecond : Visitor {
    Node* fail;
    Arena* arena;
    EnterResult Enter(Node* n) override { return {n, false}; }
    VisitResult Leave(Node* n) override {
      if (n == fail) return {n, false};
      return {n->ShallowCopy(*arena), true};
    }
  } f;
  f.fail = h2;
  f.arena = &arena;
  EXPECT_FALSE(s->Accept(f).ok);
  EXPECT_EQ(s->TableHints()[0], h1);

  // The conditions of START WITH / CONNECT BY and INTO OUTFILE are never walked.
  auto* q = select({"a"}, "t");
  q->SetHierarchicalQueryClause(arena, make<HierarchicalQueryClause>());
  q->HierarchicalQueryClause()->StartExpr = text("s");
  q->SetSelectIntoOpt(arena, make<SelectIntoOption>());
  q->SetLockInfo(arena, arena.New<SelectLockInfo>());
  TableName* lk = table("lk");
  q->LockInfo()->Tables = list<TableName>({lk});
  testing::CopyVisitor all(arena);
  auto* copy = static_cast<SelectStmt*>(q->Accept(all).node);
  int texts = 0, tables = 0;
  for (NodeKind k : all.left) {
    texts += k == testing::TextExpr::kKind;
    tables += k == TableName::kKind;
    EXPECT_NE(k, SelectIntoOption::kKind);
  }
  EXPECT_EQ(texts, 1);  // the field only
  EXPECT_EQ(tables, 2);
  EXPECT_NE(copy->LockInfo(), q->LockInfo());  // a copy owns its lock record
  EXPECT_NE(copy->LockInfo()->Tables[0], lk);
  ASSERT_NE(common::ast::DeepCopy(arena, q), nullptr);
}

// The rarely set members live in a record made on their first write; a
// block without them has none, and a copy, shallow or deep, owns its own.
TEST_F(SelectTest, RareMembersRecord) {
  auto* plain = select({"a"}, "t");
  plain->SetHaving(arena, nullptr);
  plain->SetTableHints(arena, {});
  EXPECT_EQ(plain->Extras, nullptr);
  EXPECT_EQ(plain->Having(), nullptr);
  EXPECT_TRUE(plain->Lists().empty());
  EXPECT_EQ(print(plain), "SELECT a FROM t");

  auto* q = select({"a"}, "t");
  auto* having = make<HavingClause>();
  having->Expr = text("n>1");
  q->SetHaving(arena, having);
  Node* hint = text("h");
  q->MutableTableHints(arena).push_back(arena, hint);
  ASSERT_NE(q->Extras, nullptr);
  for (bool deep : {false, true}) {
    auto* c =
        static_cast<SelectStmt*>(deep ? common::ast::DeepCopy(arena, q) : q->ShallowCopy(arena));
    ASSERT_NE(c->Extras, q->Extras) << deep;
    EXPECT_EQ(c->Having() == having, !deep);
    EXPECT_EQ(c->TableHints()[0] == hint, !deep);
    c->SetHaving(arena, nullptr);
    c->MutableTableHints(arena)[0] = nullptr;
    c->MutableTableHints(arena).push_back(arena, text("h2"));
    c->SetWith(arena, with({cte("c", select({"1"}))}));
    EXPECT_EQ(q->Having(), having);
    ASSERT_EQ(q->TableHints().size(), 1u);
    EXPECT_EQ(q->TableHints()[0], hint);
    EXPECT_EQ(q->With(), nullptr);
  }
}

// The option and converter records of a block belong to it: a copy, shallow
// or deep, changes neither the original's records nor their lists.
TEST_F(SelectTest, CopiesOwnTheirRecords) {
  auto* q = select({"a"}, "t");
  q->SelectStmtOpts = arena.New<SelectStmtOpts>();
  Node* hint = text("h");
  q->SelectStmtOpts->TableHints = list<Node>({hint});
  q->SetPercentileCountOver(arena, arena.New<PercentileCountOver>());
  FieldList* fields = make<FieldList>();
  q->PercentileCountOver()->Fields = fields;
  ByItem* by = make<ByItem>();
  by->Expr = text("g");
  q->PercentileCountOver()->GroupBy = list<ByItem>({by});
  q->PercentileCountOver()->FieldsNameMap.push_back(arena, FieldNameMapping{"a", "b"});

  for (bool deep : {false, true}) {
    auto* c =
        static_cast<SelectStmt*>(deep ? common::ast::DeepCopy(arena, q) : q->ShallowCopy(arena));
    ASSERT_NE(c->SelectStmtOpts, q->SelectStmtOpts) << deep;
    ASSERT_NE(c->PercentileCountOver(), q->PercentileCountOver()) << deep;
    // Nodes are shared by a shallow copy only.
    EXPECT_EQ(c->SelectStmtOpts->TableHints[0] == hint, !deep);
    EXPECT_EQ(c->PercentileCountOver()->Fields == fields, !deep);
    EXPECT_EQ(c->PercentileCountOver()->GroupBy[0] == by, !deep);
    c->SelectStmtOpts->Distinct = true;
    c->SelectStmtOpts->TableHints.push_back(arena, text("h2"));
    c->SelectStmtOpts->TableHints[0] = nullptr;
    c->PercentileCountOver()->PercentileCountOver = true;
    c->PercentileCountOver()->GroupBy[0] = nullptr;
    c->PercentileCountOver()->FieldsNameMap[0].To = "z";
    c->PercentileCountOver()->FieldsNameMap.push_back(arena, FieldNameMapping{"x", "y"});
    EXPECT_FALSE(q->SelectStmtOpts->Distinct);
    EXPECT_EQ(q->SelectStmtOpts->TableHints.size(), 1u);
    EXPECT_EQ(q->SelectStmtOpts->TableHints[0], hint);
    EXPECT_FALSE(q->PercentileCountOver()->PercentileCountOver);
    EXPECT_EQ(q->PercentileCountOver()->GroupBy[0], by);
    ASSERT_EQ(q->PercentileCountOver()->FieldsNameMap.size(), 1u);
    EXPECT_EQ(q->PercentileCountOver()->FieldsNameMap[0].To, "b");
  }
  // Neither record is walked.
  testing::CopyVisitor all(arena);
  ASSERT_TRUE(q->Accept(all).ok);
  for (NodeKind k : all.left) EXPECT_NE(k, ByItem::kKind);
  EXPECT_EQ(q->SelectStmtOpts->TableHints[0], hint);
}

}  // namespace
}  // namespace quorin::oracle_parser::ast
