// INSERT, REPLACE, INSERT ALL, UPDATE, DELETE and MERGE.
#include <gtest/gtest.h>

#include <string>

#include "mysql_parser/oracle_parser/ast/dml_insert.h"
#include "mysql_parser/oracle_parser/ast/dml_merge.h"
#include "mysql_parser/oracle_parser/ast/test_util.h"

namespace quorin::mysql_parser::oracle_parser::ast {
namespace {

class DmlTest : public testing::AstTest {
 protected:
  TableSource* src(Node* s, std::string_view alias = {}) {
    auto* ts = make<TableSource>();
    ts->Source = s;
    if (!alias.empty()) ts->SetAsName(arena, id(alias));
    return ts;
  }
  TableRefsClause* refs(Node* left, Node* right = nullptr, JoinType tp = InnerJoin,
                        ExprNode* on = nullptr) {
    auto* j = make<Join>();
    j->Left = left;
    j->Right = right;
    j->Tp = tp;
    if (on != nullptr) {
      j->SetOn(arena, make<OnCondition>());
      j->On()->Expr = on;
    }
    auto* r = make<TableRefsClause>();
    r->TableRefs = j;
    return r;
  }
  SelectStmt* select(std::string_view field, std::string_view from) {
    auto* s = make<SelectStmt>();
    s->Fields = make<FieldList>();
    auto* f = make<SelectField>();
    f->Expr = text(field);
    s->Fields->Fields = list<SelectField>({f});
    s->From = refs(src(table(from)));
    return s;
  }
  ColumnName* cname(std::string_view n) { return col(n)->Name; }
  Assignment* assign(std::string_view c, ExprNode* e) {
    auto* a = make<Assignment>();
    a->Column = cname(c);
    a->Expr = e;
    return a;
  }
  InsertStmt* insert(std::string_view t, std::initializer_list<ExprNode*> rowValues) {
    auto* i = make<InsertStmt>();
    i->Table = refs(src(table(t)));
    i->Columns = list<ColumnName>({cname("a")});
    for (ExprNode* v : rowValues) i->Lists.push_back(arena, list<ExprNode>({v}));
    return i;
  }
  DeleteStmt* multiDelete() {
    auto* a = src(table("t1"), "a");
    auto* b = src(table("t2"), "b");
    auto* d = make<DeleteStmt>();
    d->IsMultiTable = true;
    d->IsOracleMulti = true;
    d->Tables = make<DeleteTableList>();
    d->Tables->Tables = list<TableName>({table("a"), table("b")});
    d->TableRefs = refs(a, b, JoinType{});
    d->MultiTableRefs = list<TableSource>({a, b});
    return d;
  }
  MergeStmt* merge(TableSource* using_) {
    auto* m = make<MergeStmt>();
    m->InsertTarget = src(table("t"));
    m->UsingSource = using_;
    m->BracketsOn = text("c");
    m->MergeUpdateInsert = make<MergeClause>();
    m->MergeUpdateInsert->Update = make<MergeUpdateClause>();
    m->MergeUpdateInsert->Update->SetList = list<Assignment>({assign("a", lit(1))});
    m->MergeUpdateInsert->Insert = make<MergeInsertClause>();
    m->MergeUpdateInsert->Insert->InsertColumnNames = list<ColumnName>({cname("a")});
    m->MergeUpdateInsert->Insert->InsertValues = make<RowExpr>();
    m->MergeUpdateInsert->Insert->InsertValues->Values = list<ExprNode>({lit(1)});
    return m;
  }
};

struct Case {
  std::string name;
  Node* node;
  std::string want;
};

TEST_F(DmlTest, Inserts) {
  auto* multi = insert("t", {lit(1), lit(2)});
  multi->IsMultiInsert = true;
  auto* two = insert("t", {});
  two->Columns = list<ColumnName>({cname("a"), cname("b")});
  two->Lists.push_back(arena, list<ExprNode>({lit(1), lit(2)}));
  two->Lists.push_back(arena, list<ExprNode>({lit(3), lit(4)}));
  auto* fromSelect = insert("t", {});
  fromSelect->Select = select("x", "s");
  auto* replace = insert("t", {lit(1)});
  replace->IsReplace = true;
  replace->Priority = common::dbbase::LowPriority;
  replace->IgnoreErr = true;
  auto* single = insert("t", {lit(1)});
  single->IsMultiInsert = true;
  auto* block = insert("t", {lit(1), lit(2)});
  block->IsMultiInsert = true;
  block->Transform2AnonymousBlock = true;
  block->WithSlash = true;
  block->AdditionalContent = "LOG ERRORS";
  block->DeleteStmtBeforeInsert = make<DeleteStmt>();
  block->DeleteStmtBeforeInsert->TableRefs = refs(src(table("t")));
  auto* set = make<InsertStmt>();
  set->Table = refs(src(table("t")));
  set->Setlist = list<Assignment>({assign("a", lit(1)), assign("b", lit(2))});
  auto* dup = insert("t", {lit(1)});
  auto* action = make<Assignment>();
  action->Action = "a=VALUES(a)";
  dup->OnDuplicate = list<Assignment>({assign("b", lit(2)), action});
  auto* emptyCols = make<InsertStmt>();
  emptyCols->Table = refs(src(table("t")));
  emptyCols->ColumnsPresent = true;
  emptyCols->Select = select("1", "s");
  auto* tuple = make<Assignment>();
  tuple->ColumnsPresent = true;
  tuple->Columns = list<ColumnName>({cname("c1"), cname("c2")});
  tuple->Expr = text("(SELECT 1, 2)");

  auto* into1 = make<InsertIntoClause>();
  into1->Table = refs(src(table("t1")));
  into1->Lists = list<ExprNode>({text("a")});
  auto* into2 = make<InsertIntoClause>();
  into2->Table = refs(src(table("t2")));
  into2->Lists = list<ExprNode>({text("a")});
  auto* when = make<InsertAllWhenThenClause>();
  when->Expr = text("a>1");
  when->InsertIntoClauseList = list<InsertIntoClause>({into1});
  auto* all = make<InsertAllStmt>();
  all->InsertAllWhenThenList = list<InsertAllWhenThenClause>({when});
  all->InsertAllElse = make<InsertAllElseClause>();
  all->InsertAllElse->InsertIntoClauseList = list<InsertIntoClause>({into2});
  all->Select = select("a", "s");
  auto* plainAll = make<InsertAllStmt>();
  auto* into3 = make<InsertIntoClause>();
  into3->Table = refs(src(table("t3")));
  into3->Columns = list<ColumnName>({cname("a")});
  plainAll->InsertIntoClauseList = list<InsertIntoClause>({into1, into3});
  plainAll->Select = select("a", "s");

  Case cases[] = {
      {"multi", multi, "INSERT INTO t (a) VALUES (1);INSERT INTO t (a) VALUES (2)"},
      {"multi again", multi, "INSERT INTO t (a) VALUES (1);INSERT INTO t (a) VALUES (2)"},
      {"rows", two, "INSERT INTO t (a,b) VALUES (1,2),(3,4)"},
      {"select", fromSelect, "INSERT INTO t (a) SELECT x FROM s"},
      {"replace", replace, "REPLACE LOW_PRIORITY IGNORE INTO t (a) VALUES (1)"},
      {"single row", single, "INSERT INTO t (a) VALUES (1)"},
      {"block", block,
       "begin\nDELETE FROM t; INSERT INTO t (a) VALUES (1) LOG ERRORS;INSERT INTO t (a) VALUES (2) "
       "LOG ERRORS;\nend;\n/"},
      {"set", set, "INSERT INTO t SET a=1,b=2"},
      {"on duplicate", dup, "INSERT INTO t (a) VALUES (1) ON DUPLICATE KEY UPDATE b=2,a=VALUES(a)"},
      {"empty columns", emptyCols, "INSERT INTO t () SELECT 1 FROM s"},
      {"tuple", tuple, " (c1,c2)=(SELECT 1, 2)"},
      {"insert all", all,
       "INSERT ALL WHEN a>1 THEN INTO t1 VALUES (a) ELSE INTO t2 VALUES (a) SELECT a FROM s"},
      {"unconditional", plainAll, "INSERT ALL INTO t1 VALUES (a) INTO t3 (a) SELECT a FROM s"},
      {"empty all", make<InsertAllStmt>(), "INSERT ALL "},
  };
  for (const Case& c : cases) EXPECT_EQ(print(c.node), c.want) << c.name;
  EXPECT_EQ(multi->Lists.size(), 2u);

  EXPECT_TRUE(testing::IsNotSupported(printStatus(make<InsertStmt>())));
  auto* wrongSource = insert("t", {});
  wrongSource->Select = table("x");
  EXPECT_EQ(printError(wrongSource), "InsertStmt.Select 的类型不正确：*ast.TableName");
  auto* wrongAll = make<InsertAllStmt>();
  wrongAll->Select = table("x");
  EXPECT_EQ(printError(wrongAll), "InsertAllStmt.Select 的类型不正确：*ast.TableName");
  auto* badPriority = insert("t", {lit(1)});
  badPriority->Priority = static_cast<PriorityEnum>(7);
  EXPECT_FALSE(printStatus(badPriority).ok());
  auto* badValue = insert("t", {lit(1), failing("boom")});
  badValue->IsMultiInsert = true;
  EXPECT_EQ(printError(badValue), "An error occurred while restore InsertStmt.Lists[1][0]: boom");
  auto* badDelete = insert("t", {lit(1)});
  badDelete->DeleteStmtBeforeInsert = make<DeleteStmt>();
  EXPECT_TRUE(testing::IsNotSupported(printStatus(badDelete)));
  auto* badWhen = make<InsertAllStmt>();
  badWhen->InsertAllWhenThenList = list<InsertAllWhenThenClause>({make<InsertAllWhenThenClause>()});
  EXPECT_TRUE(testing::IsNotSupported(printStatus(badWhen)));

  auto* withWhere = insert("t", {});
  withWhere->Select = select("x", "s");
  EXPECT_EQ(withWhere->WhereExpr(), nullptr);
  withWhere->SetWhereExpr(text("y"));
  EXPECT_EQ(print(withWhere), "INSERT INTO t (a) SELECT x FROM s WHERE y");
  EXPECT_TRUE(withWhere->TableRefsJoin().second);
  EXPECT_FALSE(multi->TableRefsJoin().second);
}

TEST_F(DmlTest, DeletesAndUpdates) {
  auto* before = make<DeleteStmt>();
  before->IsMultiTable = true;
  before->BeforeFrom = true;
  before->Tables = make<DeleteTableList>();
  before->Tables->Tables = list<TableName>({table("t1"), table("t2")});
  before->TableRefs = refs(src(table("t1")), src(table("t2")), InnerJoin, text("t1.a=t2.a"));
  auto* usingForm = make<DeleteStmt>();
  usingForm->IsMultiTable = true;
  usingForm->Tables = before->Tables;
  usingForm->TableRefs = before->TableRefs;
  auto* aliased = make<DeleteStmt>();
  aliased->IsMultiTable = true;
  aliased->BeforeFrom = true;
  aliased->Tables = make<DeleteTableList>();
  aliased->Tables->Tables = list<TableName>({table("t1"), table("t2")});
  aliased->Tables->AsName = id("x");
  aliased->TableRefs = refs(src(table("t1")));
  auto* ordered = make<DeleteStmt>();
  ordered->TableRefs = refs(src(table("t")));
  ordered->Where = text("a=1");
  ordered->Order = make<OrderByClause>();
  auto* by = make<ByItem>();
  by->Expr = text("b");
  ordered->Order->Items = list<ByItem>({by});
  ordered->Limit = make<Limit>();
  ordered->Limit->Count = lit(1);
  ordered->Limit->RestoreLimit = true;
  ordered->Quick = true;
  ordered->Priority = common::dbbase::LowPriority;

  auto* update = make<UpdateStmt>();
  update->TableRefs = refs(src(table("t")));
  update->List = list<Assignment>({assign("a", lit(1)), assign("b", lit(2))});
  update->Where = text("c");
  update->IgnoreErr = true;
  auto* updateFrom = make<UpdateStmt>();
  updateFrom->TableRefs = refs(src(table("t")));
  updateFrom->List = list<Assignment>({assign("a", text("s.a"))});
  updateFrom->From = refs(src(table("s")));
  auto* cursor = make<UpdateStmt>();
  cursor->CursorSelectStmt = select("t1.rowid t1_rid, x.rowid x_rid", "t1");
  auto* info1 = arena.New<TableUpdateInfo>();
  info1->Table = table("t1");
  info1->SetList = list<Assignment>({assign("a", text("rec.a")), assign("b", lit(2))});
  auto* info2 = arena.New<TableUpdateInfo>();
  info2->Table = table("t2");
  info2->AsName = id("x");
  info2->SetList = list<Assignment>({assign("c", lit(3))});
  info2->NotExistExpr = text("NOT EXISTS (SELECT 1 FROM d)");
  cursor->UpdateMultiTableInfo = List<TableUpdateInfo*>(arena, {info1, info2});
  cursor->WithSlash = true;

  Case cases[] = {
      {"before from", before, "DELETE t1,t2 FROM t1 INNER JOIN t2 ON t1.a=t2.a"},
      {"using", usingForm, "DELETE FROM t1,t2 USING t1 INNER JOIN t2 ON t1.a=t2.a"},
      {"alias", aliased, "DELETE t1 AS x,t2 AS x FROM t1"},
      {"ordered", ordered, "DELETE LOW_PRIORITY QUICK FROM t WHERE a=1 ORDER BY b LIMIT 1"},
      {"cursor delete", multiDelete(),
       "DECLARE CURSOR cur_data IS SELECT DISTINCT a.rowid as a, b.rowid as b FROM t1 AS a JOIN t2 "
       "AS b;BEGIN FOR rec IN cur_data LOOP DELETE FROM t1 WHERE rowid=rec.a; DELETE FROM t2 WHERE "
       "rowid=rec.b;  END LOOP; END;"},
      {"update", update, "UPDATE IGNORE t SET a=1, b=2 WHERE c"},
      {"update from", updateFrom, "UPDATE t SET a=s.a FROM s"},
      {"cursor update", cursor,
       "DECLARE\n    CURSOR cur_date IS SELECT t1.rowid t1_rid, x.rowid x_rid FROM t1;\nBEGIN\n"
       "    FOR rec IN cur_date LOOP\n        UPDATE t1 SET a=rec.a, b=2 WHERE rowid = "
       "rec.t1_rid;\n"
       "        UPDATE t2 x SET c=3 WHERE rowid = rec.x_rid AND NOT EXISTS (SELECT 1 FROM d);\n"
       "    END LOOP;\nEND;\n/\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(print(c.node), c.want) << c.name;

  // A quoted alias keeps rec.<alias>_rid one identifier.
  info2->AsName = id("X y", true);
  EXPECT_NE(print(cursor).find("rec.`X y_rid`"), std::string::npos) << print(cursor);

  auto* slashed = multiDelete();
  slashed->WithSlash = true;
  EXPECT_TRUE(print(slashed).ends_with(" END LOOP; END;\n/"));
  auto* withOrder = multiDelete();
  withOrder->Order = ordered->Order;
  EXPECT_TRUE(testing::IsNotSupported(printStatus(withOrder)));
  auto* withLimit = multiDelete();
  withLimit->Limit = ordered->Limit;
  EXPECT_TRUE(testing::IsNotSupported(printStatus(withLimit)));
  // A target that names a derived table, or no source at all.
  auto* derived = multiDelete();
  derived->MultiTableRefs[1]->Source = select("x", "s");
  Status st = printStatus(derived);
  EXPECT_TRUE(testing::IsNotSupported(st));
  EXPECT_NE(st.error().Text().find("多表删除，前后表名不一致"), std::string::npos);
  auto* unknown = multiDelete();
  unknown->Tables->Tables[0] = table("zz");
  EXPECT_TRUE(testing::IsNotSupported(printStatus(unknown)));

  struct Lookup {
    CIStrPro name;
    TableName* want;
  };
  TableName* t1 = table("T1");
  TableName* t2 = table("t2");
  TableName* t3 = table("t3");
  auto sources = list<TableSource>({src(t1, "A"), src(t2), src(t3, "\"q\"")});
  sources[2]->SetAsName(arena, id("Q", true));
  Lookup lookups[] = {
      {id("a"), t1},      {id("T2"), t2},      {id("Q", true), t3},
      {id("q"), nullptr}, {id("t1"), nullptr}, {id("A", true), nullptr},
  };
  for (const Lookup& l : lookups) {
    Result<TableName*> got = GetRealTableNameForMultiDelete(l.name, sources);
    if (l.want == nullptr) {
      EXPECT_FALSE(got.has_value()) << l.name.O;
    } else {
      ASSERT_TRUE(got.has_value()) << l.name.O;
      EXPECT_EQ(*got, l.want) << l.name.O;
    }
  }

  auto* badAssign = make<UpdateStmt>();
  badAssign->TableRefs = refs(src(table("t")));
  badAssign->List = list<Assignment>({assign("a", lit(1)), assign("b", failing("boom"))});
  EXPECT_EQ(printError(badAssign),
            "An error occur while restore UpdateStmt.List[1].assignment: An error occurred while "
            "restore Assignment.Expr: boom");
  EXPECT_TRUE(testing::IsNotSupported(printStatus(make<UpdateStmt>())));
  EXPECT_TRUE(testing::IsNotSupported(printStatus(make<DeleteStmt>())));
  EXPECT_EQ(update->WhereExpr(), update->Where);
  EXPECT_TRUE(update->TableRefsJoin().second);
}

TEST_F(DmlTest, Merges) {
  auto* plain = merge(src(table("s")));
  auto* noColumns = merge(src(table("s")));
  noColumns->MergeUpdateInsert->Update = nullptr;
  noColumns->MergeUpdateInsert->Insert->InsertColumnNames = {};
  noColumns->MergeUpdateInsert->Insert->Where = text("w");
  auto* values = merge(nullptr);
  values->UsingValuesLists.push_back(arena, list<ExprNode>({lit(1), lit(2)}));
  values->UsingValuesLists.push_back(arena, list<ExprNode>({lit(3), lit(4)}));
  values->UsingAsName = id("v");
  values->Columns = list<ColumnName>({cname("x"), cname("y")});
  values->MergeUpdateInsert->Insert = nullptr;
  values->MergeUpdateInsert->Update->Where = text("u");
  values->MergeUpdateInsert->Update->DeleteWhere = text("d");
  Case cases[] = {
      {"both", plain,
       "MERGE INTO t USING s ON (c) WHEN MATCHED THEN UPDATE SET a=1 WHEN NOT MATCHED THEN INSERT "
       "(a) VALUES (1)"},
      {"no columns", noColumns,
       "MERGE INTO t USING s ON (c) WHEN NOT MATCHED THEN INSERT VALUES (1) WHERE w"},
      {"values", values,
       "MERGE INTO t USING ( VALUES (1,2),(3,4)) AS v (x,y) ON (c) WHEN MATCHED THEN UPDATE SET "
       "a=1 "
       "WHERE u DELETE WHERE d"},
  };
  for (const Case& c : cases) EXPECT_EQ(print(c.node), c.want) << c.name;

  EXPECT_TRUE(testing::IsNotSupported(printStatus(merge(nullptr))));
  auto* noOn = merge(src(table("s")));
  noOn->BracketsOn = nullptr;
  EXPECT_TRUE(testing::IsNotSupported(printStatus(noOn)));
  auto* noValues = merge(src(table("s")));
  noValues->MergeUpdateInsert->Insert->InsertValues = nullptr;
  EXPECT_TRUE(testing::IsNotSupported(printStatus(noValues)));

  // Block form: the cursor runs over Q; inside the loop the replacer stands
  // in Q's place; Q is back afterwards, also after a failure.
  SelectStmt* q = select("k", "src");
  auto* outer = select("k", "dual");
  outer->From = refs(src(table("d")), src(q, "r"), CrossJoin);
  auto* block = merge(src(outer));
  block->ConvertToAnonymousBlock = true;
  block->ReplacerSelectStmt = select("rec.k", "dual");
  block->WithSlash = true;
  TableSource* holder = static_cast<TableSource*>(outer->From->TableRefs->Right);
  EXPECT_EQ(
      print(block),
      "DECLARE\n    CURSOR cur_date IS SELECT k FROM src;\nBEGIN\n    FOR rec IN cur_date LOOP\n"
      "        MERGE INTO t USING (SELECT k FROM d CROSS JOIN (SELECT rec.k FROM dual) AS r) ON (c)"
      " WHEN MATCHED THEN UPDATE SET a=1 WHEN NOT MATCHED THEN INSERT (a) VALUES (1);\n"
      "    END LOOP;\nEND;\n/\n");
  EXPECT_EQ(holder->Source, q);
  block->MergeUpdateInsert->Update->SetList = list<Assignment>({assign("a", failing("boom"))});
  EXPECT_NE(printError(block).find("An error occurred while restoring MergeStmt.MergeUpdateInsert"),
            std::string::npos);
  EXPECT_EQ(holder->Source, q);
  auto* otherShape = merge(src(table("s")));
  otherShape->ConvertToAnonymousBlock = true;
  otherShape->ReplacerSelectStmt = block->ReplacerSelectStmt;
  EXPECT_TRUE(testing::IsNotSupported(printStatus(otherShape)));
}

}  // namespace
}  // namespace quorin::mysql_parser::oracle_parser::ast
