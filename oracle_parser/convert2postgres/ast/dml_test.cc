#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "oracle_parser/convert2postgres/ast/test_util.h"

namespace quorin::oracle_parser::convert2postgres::ast {
namespace {

class PgDmlTest : public testing::PgAstTest {
 protected:
  ColumnName* column(std::string_view name, std::string_view tab = {}) {
    auto* c = make<ColumnName>();
    c->Name = id(name);
    if (!tab.empty()) c->Table = id(tab);
    return c;
  }
  Assignment* assign(std::string_view name, ExprNode* e) {
    auto* a = make<Assignment>();
    a->Column = column(name);
    a->Expr = e;
    return a;
  }
  InsertStmt* insert(std::string_view tab) {
    auto* i = make<InsertStmt>();
    i->Table = from(tab);
    return i;
  }
  PgUpdateStmt* pgUpdate() {
    auto* u = make<PgUpdateStmt>();
    u->Only = true;
    u->TableRefs = from("t");
    u->List = list<Assignment>({assign("a", lit(1))});
    u->From = from("s");
    u->Where = col("c");
    u->Returning = make<FieldList>();
    auto* ta = make<ColumnNameExpr>();
    ta->Name = column("a", "t");
    auto* tb = make<ColumnNameExpr>();
    tb->Name = column("b", "t");
    u->Returning->Fields = list<SelectField>({field(ta), field(tb)});
    return u;
  }
  PgCommonTableExpression* pgCte(std::string_view name, Node* body) {
    auto* c = make<PgCommonTableExpression>();
    c->Name = ci(name);
    c->CrudStmt = body;
    return c;
  }
};

TEST_F(PgDmlTest, StatementsPrintPostgres) {
  InsertStmt* values = insert("t");
  values->Columns = list<ColumnName>({column("a"), column("b")});
  values->Lists.push_back(arena, list<ExprNode>({lit(1), lit(2)}));
  InsertStmt* fromQuery = insert("t");
  fromQuery->Columns = list<ColumnName>({column("a")});
  fromQuery->Select = select({col("x")}, "s");
  InsertStmt* setList = insert("t");
  setList->Setlist = list<Assignment>({assign("a", lit(1)), assign("b", lit(2))});
  auto* update = make<UpdateStmt>();
  update->TableRefs = from("t");
  update->List = list<Assignment>({assign("a", lit(1)), assign("b", lit(2))});
  update->Where = col("c");
  auto* single = make<DeleteStmt>();
  single->TableRefs = from("t");
  single->Where = col("c");
  auto* tables = make<DeleteTableList>();
  tables->Tables = list<TableName>({table("t1"), table("t2")});
  auto* usingForm = make<DeleteStmt>();
  usingForm->IsMultiTable = true;
  usingForm->Tables = tables;
  usingForm->TableRefs = from("t3");
  auto* beforeFrom = make<DeleteStmt>();
  beforeFrom->IsMultiTable = true;
  beforeFrom->BeforeFrom = true;
  beforeFrom->Tables = tables;
  beforeFrom->TableRefs = from("t3");
  auto* merge = make<MergeInsertStmt>();
  merge->Table = src(table("t"), "x");
  merge->Columns = list<ColumnName>({column("a")});
  merge->Select = select({col("y")}, "s");
  auto* columnList = make<Assignment>();
  columnList->Columns = list<ColumnName>({column("a"), column("b")});
  columnList->Expr = col("e");
  auto* both = make<Assignment>();
  both->Column = column("c");
  both->Columns = list<ColumnName>({column("a"), column("b")});
  both->Expr = col("e");
  auto* commit = make<CommitStmt>();
  commit->HasWork = true;
  commit->NoChain = true;
  auto* call = make<CallStmt>();
  call->Procedure = make<FuncCallExpr>();
  call->Procedure->FnName = ci("p");
  auto* withCols = pgCte("u", pgUpdate());
  withCols->ColNameList = List<CIStr>(arena, {ci("c1"), ci("c2")});
  auto* low = insert("t");
  low->Priority = common::dbbase::LowPriority;
  low->Lists.push_back(arena, list<ExprNode>({lit(1)}));
  expectTexts({
      {"insert values", values, "INSERT INTO t (a,b) VALUES (1,2)"},
      {"insert query", fromQuery, "INSERT INTO t (a) SELECT x FROM s"},
      {"insert set list", setList, "INSERT INTO t SET a=1,b=2"},
      {"insert priority", low, "INSERT LOW_PRIORITY INTO t VALUES (1)"},
      {"update", update, "UPDATE t SET a=1, b=2 WHERE c"},
      {"delete", single, "DELETE FROM t WHERE c"},
      {"delete using", usingForm, "DELETE FROM t1,t2 USING t3"},
      {"delete before from", beforeFrom, "DELETE t1,t2 FROM t3"},
      {"pg update", pgUpdate(), "UPDATE ONLY t SET a=1 FROM s WHERE c RETURNING t.a,t.b"},
      {"merge insert alias", merge, "INSERT INTO t AS x (a) SELECT y FROM s"},
      {"column list assignment", columnList, " (a,b)=e"},
      {"column and list assignment", both, "c (a,b)=e"},
      {"commit", commit, "COMMIT WORK AND NO CHAIN"},
      {"empty commit", make<CommitStmt>(), "COMMIT"},
      {"call", call, "CALL p()"},
      {"cte with columns", withCols,
       "u (c1, c2) AS (UPDATE ONLY t SET a=1 FROM s WHERE c RETURNING t.a,t.b)"},
  });
}

TEST_F(PgDmlTest, MergeWithDataChangingCteKeepsTheCteList) {
  auto* with = make<PgWithClause>();
  with->CTEs = list<PgCommonTableExpression>(
      {pgCte("src", select({col("a")}, "s")), pgCte("upsert", pgUpdate())});
  auto* merge = make<MergeInsertStmt>();
  merge->With = with;
  merge->Table = src(table("t"));
  merge->Select = select({col("a")}, "src");
  std::string out;
  RestoreCtx ctx(2049, &out, common::format::DialectRowOf(common::constant::POSTGRESQL));
  ctx.DefaultDB = "q";
  ASSERT_TRUE(merge->Restore(ctx).ok());
  EXPECT_EQ(out,
            "WITH src AS (SELECT a FROM q.s), upsert AS (UPDATE ONLY q.t SET a=1 FROM q.s WHERE c "
            "RETURNING t.a,t.b) INSERT INTO q.t SELECT a FROM src");
  EXPECT_TRUE(ctx.CTENames.empty());

  merge->Select = failing("boom");
  out.clear();
  EXPECT_FALSE(merge->Restore(ctx).ok());
  EXPECT_TRUE(ctx.CTENames.empty());
}

TEST_F(PgDmlTest, StatementsWithWithClausesRestoreTheCteNames) {
  auto* with = make<WithClause>();
  auto* c = make<CommonTableExpression>();
  c->Name = id("c");
  c->Query = subquery(select({lit(1)}));
  with->CTEs = list<CommonTableExpression>({c});
  auto* pgWith = make<PgWithClause>();
  pgWith->CTEs = list<PgCommonTableExpression>({pgCte("p", select({lit(1)}))});
  auto* update = make<UpdateStmt>();
  update->With = with;
  update->TableRefs = from("t");
  update->List = list<Assignment>({assign("a", lit(1))});
  auto* del = make<DeleteStmt>();
  del->With = with;
  del->TableRefs = from("t");
  PgUpdateStmt* pg = pgUpdate();
  pg->With = pgWith;
  for (Node* stmt : std::vector<Node*>{update, del, pg}) {
    for (bool fail : {false, true}) {
      update->Where = fail ? failing("boom") : nullptr;
      del->Where = update->Where;
      pg->Where = fail ? static_cast<ExprNode*>(failing("boom")) : col("c");
      std::string out;
      RestoreCtx ctx(2049, &out, common::format::DialectRowOf(common::constant::POSTGRESQL));
      ctx.RecordCTEName("outer");
      EXPECT_EQ(stmt->Restore(ctx).ok(), !fail) << out;
      EXPECT_EQ(ctx.CTENames.size(), 1u) << out;
    }
  }
}

TEST_F(PgDmlTest, WrongChildrenFail) {
  InsertStmt* badSelect = insert("t");
  badSelect->Select = src(table("s"));
  std::string out;
  Status st = printStatus(badSelect, 2049, &out);
  ASSERT_FALSE(st.ok());
  EXPECT_EQ(st.error().Text(),
            "InsertStmt.Select 类型不合法，实际类型：*ast.TableSource\n建议: 当前支持以下类型：\n"
            "  1. SelectStmt —— 普通查询语句节点（如 SELECT col FROM table）\n"
            "  2. SetOprStmt —— 集合操作语句节点（如 SELECT ... UNION SELECT ...）\n");
  EXPECT_EQ(out, "INSERT INTO t ");

  auto* merge = make<MergeInsertStmt>();
  merge->Table = src(table("t"));
  merge->Select = table("s");
  Status mst = printStatus(merge);
  ASSERT_FALSE(mst.ok());
  EXPECT_EQ(
      mst.error().Text().rfind("MergeInsertStmt.Select 类型不合法，实际类型：*ast.TableName\n", 0),
      0u);

  auto* badPriority = insert("t");
  badPriority->Priority = static_cast<PriorityEnum>(9);
  auto* noTable = make<InsertStmt>();
  auto* noRefs = make<UpdateStmt>();
  auto* noBody = pgCte("c", nullptr);
  auto* deleteNoTables = make<DeleteStmt>();
  deleteNoTables->IsMultiTable = true;
  deleteNoTables->TableRefs = from("t");
  auto* noTarget = make<Assignment>();
  noTarget->Expr = lit(1);
  auto* pgNoColumn = pgUpdate();
  pgNoColumn->List[0]->Column = nullptr;
  expectFailures({
      {"priority", badPriority, "未定义的 PriorityEnum 类型[9]", false},
      {"insert without table", noTable, "InsertStmt.Table"},
      {"update without tables", noRefs, "An error occur while restore UpdateStmt.TableRefs"},
      {"cte without body", noBody, "PgCommonTableExpression.CrudStmt"},
      {"delete without table list", deleteNoTables, "DeleteStmt.Tables"},
      {"pg update without column", pgNoColumn, "PgUpdateStmt.List[0].Column"},
      {"assignment without column", noTarget, "Assignment.Column"},
  });
}

}  // namespace
}  // namespace quorin::oracle_parser::convert2postgres::ast
