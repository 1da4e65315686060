#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "oracle_parser/convert2postgres/ast/test_util.h"

namespace quorin::oracle_parser::convert2postgres::ast {
namespace {

class PgQueryTest : public testing::PgAstTest {
 protected:
  Limit* limit(ExprNode* count, ExprNode* offset) {
    auto* l = make<Limit>();
    l->Count = count;
    l->Offset = offset;
    return l;
  }
  Join* join(Node* left, Node* right, JoinType tp, ExprNode* on = nullptr) {
    auto* j = make<Join>();
    j->Left = left;
    j->Right = right;
    j->Tp = tp;
    if (on != nullptr) {
      j->SetOn(arena, make<OnCondition>());
      j->On()->Expr = on;
    }
    return j;
  }
  SelectField* star() {
    auto* f = make<SelectField>();
    f->SetWildCard(arena, make<WildCardField>());
    return f;
  }
  SelectStmt* operand(ExprNode* e, std::optional<SetOprType> op) {
    SelectStmt* s = select({e});
    s->AfterSetOperator = op;
    return s;
  }
  CommonTableExpression* cte(std::string_view name, Node* query, bool recursive) {
    auto* c = make<CommonTableExpression>();
    c->Name = id(name);
    c->Query = subquery(query);
    c->IsRecursive = recursive;
    return c;
  }
  SelectLockInfo* lock(SelectLockType tp, uint64_t wait, std::vector<TableName*> tables) {
    auto* l = arena.New<SelectLockInfo>();
    l->LockType = tp;
    l->WaitSec = wait;
    for (TableName* t : tables) l->Tables.push_back(arena, t);
    return l;
  }
};

TEST_F(PgQueryTest, QueryBlocksPrintPostgres) {
  SelectStmt* limited = select({col("a")}, "t");
  limited->Limit = limit(lit(10), lit(5));
  SelectStmt* offsetOnly = select({col("a")}, "t");
  offsetOnly->Limit = limit(nullptr, lit(5));
  SelectStmt* noFrom = select({lit(1)});
  noFrom->Where = bin(opcode::EQ, lit(1), lit(1));
  SelectStmt* dual = select({});
  dual->Fields->Fields = list<SelectField>({star(), field(col("a"))});
  dual->IsDual = true;
  SelectStmt* joined = select({col("a")});
  joined->From = refs(
      join(join(src(table("t1")), src(table("t2")), LeftJoin, bin(opcode::EQ, col("a"), col("b"))),
           src(table("t3")), LeftJoin, bin(opcode::EQ, col("c"), col("d"))));
  SelectStmt* comma = select({col("a")});
  comma->From =
      refs(join(join(src(table("t1")), src(table("t2")), InnerJoin), src(table("t3")), CommaJoin));
  SelectStmt* locked = select({col("a")}, "t");
  locked->SetLockInfo(arena, lock(SelectLockForUpdateWaitN, 5, {table("t")}));
  SelectStmt* shared = select({col("a")}, "t");
  shared->SetLockInfo(arena, lock(SelectLockForShareSkipLocked, 0, {}));
  SelectStmt* values = make<SelectStmt>();
  values->Kind = SelectStmtKindValues;
  auto* row = make<RowExpr>();
  row->Values = list<ExprNode>({col("a"), col("b")});
  values->SetLists(arena, list<RowExpr>({row, row}));
  SelectStmt* windowed = select({col("a")}, "t");
  auto* w = make<WindowSpec>();
  w->Name = ci("w");
  w->OrderBy = orderBy(col("a"));
  windowed->SetWindowSpecs(arena, list<WindowSpec>({w}));
  auto* nulls = orderBy(col("a"));
  nulls->Items[0]->NullsOption = OrderByNullOptionNone;
  SelectStmt* ordered = select({col("a")}, "t");
  ordered->OrderBy = nulls;
  expectTexts({
      {"select list without spaces", select({col("a"), col("b")}, "t"), "SELECT a,b FROM t"},
      {"limit and offset", limited, "SELECT a FROM t LIMIT 10 OFFSET 5"},
      {"limit lower case", limited, "select a from t limit 10 OFFSET 5", 2049 | 0x10},
      {"offset only", offsetOnly, "SELECT a FROM t OFFSET 5"},
      {"no from clause", noFrom, "SELECT 1 WHERE 1=1"},
      {"dual wildcard", dual, "SELECT 'X' as DUMMY,a"},
      {"left-nested join", joined, "SELECT a FROM (t1 LEFT JOIN t2 ON a=b) LEFT JOIN t3 ON c=d"},
      {"comma join", comma, "SELECT a FROM t1 INNER JOIN t2 , t3"},
      {"lock wait", locked, "SELECT a FROM t for update OF t wait 5"},
      {"lock skip locked upper", shared, "SELECT A FROM T FOR SHARE SKIP LOCKED",
       2049 | 0x8 | 0x20},
      {"values rows", values, "VALUES (a,b), (a,b)"},
      {"window clause", windowed, "SELECT a FROM t WINDOW w AS (ORDER BY a)"},
      {"nulls none", ordered, "SELECT a FROM t ORDER BY a"},
  });
}

TEST_F(PgQueryTest, SetOperationsPrintExceptAndNestedLists) {
  auto* nested = make<SetOprSelectList>();
  nested->AfterSetOperator = Except;
  nested->Selects = list<Node>({operand(lit(2), std::nullopt), operand(lit(3), Intersect)});
  auto* top = make<SetOprSelectList>();
  top->Selects = list<Node>({operand(lit(1), std::nullopt), nested, operand(lit(4), UnionAll)});
  auto* stmt = make<SetOprStmt>();
  stmt->SelectList = top;
  stmt->IsInBraces = true;
  stmt->OrderBy = orderBy(lit(1));
  stmt->Limit = limit(lit(1), nullptr);
  EXPECT_EQ(
      print(stmt),
      "(SELECT 1 EXCEPT (SELECT 2 INTERSECT SELECT 3) UNION ALL SELECT 4 ORDER BY 1 LIMIT 1)");
}

TEST_F(PgQueryTest, QueriesThatPostgresWouldRejectFail) {
  auto* frame = make<FrameClause>();
  frame->Type = Groups;
  auto* w = make<WindowSpec>();
  w->Frame = frame;
  auto* rank = make<WindowFuncExpr>();
  rank->F = "rank";
  rank->Spec = w;
  SelectStmt* locked = select({col("a")}, "t");
  locked->SetLockInfo(arena, lock(static_cast<SelectLockType>(8), 0, {}));
  auto* odd = make<SetOprSelectList>();
  odd->Selects = list<Node>({operand(lit(1), std::nullopt), col("x")});
  auto* noOperator = make<SetOprSelectList>();
  noOperator->Selects = list<Node>({operand(lit(1), std::nullopt), operand(lit(2), std::nullopt)});
  auto* into = make<SelectIntoOption>();
  into->Tp = SelectIntoDumpfile;
  SelectStmt* dumped = select({col("a")}, "t");
  dumped->SetSelectIntoOpt(arena, into);
  auto* bareJoin = make<Join>();
  SelectStmt* badKind = select({col("a")});
  badKind->Kind = static_cast<SelectStmtKind>(9);
  expectFailures({
      {"groups frame", rank, "Unsupported window function frame type", false},
      {"lock type above 7", locked, "不支持的锁类型 8"},
      {"operand neither query nor list", odd, "集合运算的操作数类型不受支持"},
      {"operand without operator", noOperator, "集合运算的操作符无效"},
      {"dump file", dumped, "Unsupported SelectionInto type", false},
      {"join without left", bareJoin, "Join.Left"},
      {"unknown kind", badKind, "不支持的查询块形式 9"},
  });
}

TEST_F(PgQueryTest, DerivedTablesAreNumberedPerVisitorRun) {
  SelectStmt* inner = select({lit(3)});
  inner->From = refs(single(src(select({lit(4)}))));
  SelectStmt* q = select({col("a")});
  q->From = refs(join(join(src(select({lit(1)})), src(select({lit(2)})), CommaJoin),
                      src(inner, "kept"), CommaJoin));
  AppendAsNameVisitor v(arena);
  ASSERT_TRUE(q->From->Accept(v).ok);
  EXPECT_EQ(print(q->From),
            "(SELECT 1) AS quo_sub_1 , (SELECT 2) AS quo_sub_2 , "
            "(SELECT 3 FROM (SELECT 4) AS quo_sub_3) AS kept");
  AppendAsNameVisitor again(arena);
  ASSERT_TRUE(inner->From->Accept(again).ok);
  EXPECT_EQ(again.index, 0);
}

TEST_F(PgQueryTest, CteCycleClauseFollowsTheQuery) {
  auto* c = cte("tmp", select({col("n")}, "t"), true);
  c->CycleColumns.push_back(arena, common::NewCIStrLowerPro(arena, "$n", true));
  c->CycleColumns.push_back(arena, common::NewCIStrLowerPro(arena, "m", false));
  c->CycleMarkColumn = common::NewCIStrLowerPro(arena, "$iscycle", true);
  c->CyclePathColumn = common::NewCIStrLowerPro(arena, "$path", true);
  auto* with = make<WithClause>();
  with->IsRecursive = true;
  with->CTEs = list<CommonTableExpression>({c});
  SelectStmt* q = select({col("n")}, "tmp");
  q->SetWith(arena, with);
  std::string out;
  RestoreCtx ctx(2049, &out, common::format::DialectRowOf(common::constant::POSTGRESQL));
  ASSERT_TRUE(q->Restore(ctx).ok());
  EXPECT_EQ(out,
            "WITH RECURSIVE tmp AS (SELECT n FROM t) CYCLE \"$n\",m SET \"$iscycle\" USING "
            "\"$path\" SELECT n FROM tmp");
}

TEST_F(PgQueryTest, CteNamesAreScopedAndRestored) {
  SelectStmt* own = select({col("n")}, "r");
  SelectStmt* self = select({col("n")}, "c");
  auto* with = make<WithClause>();
  with->IsRecursive = true;
  with->CTEs = list<CommonTableExpression>({cte("r", own, true), cte("c", self, false)});
  SelectStmt* q = select({col("n")}, "c");
  q->SetWith(arena, with);

  std::string out;
  RestoreCtx ctx(2049, &out, common::format::DialectRowOf(common::constant::POSTGRESQL));
  ctx.DefaultDB = "s";
  ctx.RecordCTEName("outer");
  ASSERT_TRUE(q->Restore(ctx).ok());
  EXPECT_EQ(out, "WITH RECURSIVE r AS (SELECT n FROM r), c AS (SELECT n FROM s.c) SELECT n FROM c");
  EXPECT_EQ(ctx.CTENames.size(), 1u);

  own->Where = failing("boom");
  out.clear();
  EXPECT_FALSE(q->Restore(ctx).ok());
  EXPECT_EQ(ctx.CTENames.size(), 1u);

  auto* setOpr = make<SetOprStmt>();
  setOpr->With = with;
  setOpr->SelectList = make<SetOprSelectList>();
  EXPECT_FALSE(setOpr->Restore(ctx).ok());
  EXPECT_EQ(ctx.CTENames.size(), 1u);
}

}  // namespace
}  // namespace quorin::oracle_parser::convert2postgres::ast
