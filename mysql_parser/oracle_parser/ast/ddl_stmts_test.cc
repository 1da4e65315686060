// LOCK, COMMENT, TRUNCATE, the anonymous block, views and triggers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mysql_parser/oracle_parser/ast/ddl_misc.h"
#include "mysql_parser/oracle_parser/ast/ddl_view_trigger.h"
#include "mysql_parser/oracle_parser/ast/dml_select.h"
#include "mysql_parser/oracle_parser/ast/test_util.h"

namespace quorin::mysql_parser::oracle_parser::ast {
namespace {

class DdlStmtTest : public testing::AstTest {
 protected:
  TableOptimizerHint* hint(std::string_view name) {
    auto* h = make<TableOptimizerHint>();
    h->HintName = ci(name);
    return h;
  }
  LockTableStmt* lockTable(std::initializer_list<std::string_view> names, LockTableMode mode) {
    auto* s = make<LockTableStmt>();
    for (std::string_view n : names) {
      auto* lt = arena.New<LockTable>();
      lt->Table = table(n);
      s->LockTables.push_back(arena, lt);
    }
    s->Mode = mode;
    return s;
  }
  LockTablesStmt* lockTables(std::initializer_list<TableLockType> types) {
    auto* s = make<LockTablesStmt>();
    for (TableLockType tp : types) {
      auto* tl = arena.New<TableLock>();
      tl->Table = table("t");
      tl->Type = tp;
      s->TableLocks.push_back(arena, tl);
    }
    return s;
  }
  CommentStmt* comment(ObjectTypeType kind, ExprNode* object, std::string_view text) {
    auto* c = make<CommentStmt>();
    c->ObjectType = kind;
    c->Node = object;
    c->Comment = text;
    return c;
  }
  TruncateTableStmt* truncate(std::initializer_list<std::string_view> entries) {
    auto* s = make<TruncateTableStmt>();
    s->Table = table("t");
    for (std::string_view e : entries) s->Table->MutableTableList(arena).push_back(arena, table(e));
    return s;
  }
  SelectStmt* select(std::string_view column) {
    auto* s = make<SelectStmt>();
    s->Fields = make<FieldList>();
    auto* f = make<SelectField>();
    f->Expr = col(column);
    s->Fields->Fields = list<SelectField>({f});
    return s;
  }
  CreateTriggerStmt* trigger(std::string_view column, int64_t precision) {
    auto* t = make<CreateTriggerStmt>();
    t->TriggerName = table("trg");
    t->TableName = table("t");
    t->FieldName = col(column)->Name;
    t->Precision = precision;
    return t;
  }
};

TEST_F(DdlStmtTest, LockAndUnlock) {
  LockTableStmt* share = lockTable({"t1", "t2"}, LockTableShareRowExclusive);
  share->Nowait = true;
  LockTableStmt* hinted = lockTable({"t"}, LockTableRowShare);
  hinted->TableHints = list<TableOptimizerHint>({hint("NO_MERGE")});
  expectTexts({
      {"lock nowait", share, "LOCK TABLE t1, t2 IN SHARE ROW EXCLUSIVE MODE NOWAIT"},
      {"lock hinted", hinted, "LOCK /*+ NO_MERGE()*/ TABLE t IN ROW SHARE MODE"},
      {"lock exclusive", lockTable({"t"}, LockTableExclusive), "LOCK TABLE t IN EXCLUSIVE MODE"},
      {"lock lower", lockTable({"t"}, LockTableShareUpdate), "lock table t in share update mode", 5,
       2049 | 0x10},
      {"tables read", lockTables({TableLockRead}), "LOCK TABLES t READ"},
      {"tables both", lockTables({TableLockWrite, TableLockReadLocal}),
       "LOCK TABLES t WRITE, t READ LOCAL"},
      {"tables read elsewhere", lockTables({TableLockRead}), "LOCK TABLE t IN SHARE MODE", 11},
      {"tables write elsewhere", lockTables({TableLockWrite}),
       "LOCK TABLE t IN ACCESS EXCLUSIVE MODE", 11},
      {"unlock", make<UnlockTablesStmt>(), "UNLOCK TABLES"},
  });
  // A mode without words would print "IN  MODE".
  EXPECT_TRUE(testing::IsNotSupported(printStatus(lockTable({"t"}, LockTableMode(6)))));
  LockTableStmt* gap = lockTable({"t"}, LockTableShare);
  gap->LockTables.push_back(arena, arena.New<LockTable>());
  Status st = printStatus(gap);
  EXPECT_TRUE(testing::IsNotSupported(st));
  EXPECT_EQ(st.Text().rfind("An error occurred while lock table: ", 0), 0u) << st.Text();

  std::string written;
  st = printStatus(lockTables({TableLockReadLocal}), 2049, 11, &written);
  EXPECT_EQ(st.Text(), "unsupported lock type: 2");
  EXPECT_EQ(written, "LOCK TABLE t");
  EXPECT_EQ(printStatus(lockTables({TableLockReadOnly}), 2049, 5).Text(),
            "unsupported lock type: 3");
  EXPECT_EQ(printStatus(lockTables({TableLockRead, TableLockWrite}), 2049, 11).Text(),
            "only one table lock is supported");
  EXPECT_EQ(printError(lockTables({})), "no tables to lock");
  LockTablesStmt* nameless = lockTables({TableLockRead});
  nameless->TableLocks[0]->Table = nullptr;
  EXPECT_EQ(printStatus(nameless, 2049, 11, &written).Text(),
            "table name is missing in TableLocks");
  EXPECT_EQ(written, "");
  EXPECT_EQ(printStatus(nameless, 2049, 5).Text(), "table name is missing in TableLocks");
}

TEST_F(DdlStmtTest, CommentAndTruncate) {
  CommentStmt* constraint = comment(ObjectTypeConstraint, col("c"), "text");
  constraint->TableName = table("t");
  CommentStmt* column = comment(ObjectTypeColumn, text("t.c"), "it's");
  column->TableName = table("ignored");
  TruncateTableStmt* hinted = truncate({});
  hinted->TableHints = list<TableOptimizerHint>({hint("NO_MERGE")});
  TruncateTableStmt* concat = truncate({"t$p1", "t$p2"});
  concat->ConcatPartitionName = true;
  expectTexts({
      {"constraint", constraint, "COMMENT ON CONSTRAINT c ON t IS 'text'"},
      {"column", column, "COMMENT ON COLUMN t.c IS 'it''s'"},
      {"no kind", comment(ObjectTypeNone, col("x"), ""), "COMMENT ON  x IS ''"},
      {"truncate", hinted, "TRUNCATE /*+ NO_MERGE()*/ TABLE t"},
      {"partitions", truncate({"p1", "p2"}),
       "ALTER TABLE t TRUNCATE PARTITION p1;ALTER TABLE t TRUNCATE PARTITION p2;"},
      {"partition tables", concat, "TRUNCATE TABLE t$p1;TRUNCATE TABLE t$p2;"},
  });
  EXPECT_EQ(printError(comment(ObjectTypeType(9), col("x"), "")),
            "An error occurred while restore CommentStmt.ObjectType: Unsupported object type");
  CommentStmt* failing = comment(ObjectTypeTable, text("t"), "");
  failing->Node = this->failing("bad");
  EXPECT_EQ(printError(failing).rfind("An error occurred while restore CommentStmt.Node: ", 0), 0u);
  EXPECT_TRUE(testing::IsNotSupported(printStatus(comment(ObjectTypeTable, nullptr, ""))));
  TruncateTableStmt* gap = truncate({"p1"});
  gap->Table->MutableTableList(arena).push_back(arena, nullptr);
  std::string written;
  Status st = printStatus(gap, 2049, 5, &written);
  EXPECT_TRUE(testing::IsNotSupported(st));
  EXPECT_EQ(written, "ALTER TABLE t TRUNCATE PARTITION p1;ALTER TABLE t TRUNCATE PARTITION ");
  EXPECT_TRUE(testing::IsNotSupported(printStatus(make<TruncateTableStmt>())));
}

TEST_F(DdlStmtTest, AnonymousBlockQuotesEachLine) {
  auto block = [&](std::initializer_list<StmtNode*> stmts, bool ifq) {
    auto* b = make<AnonymousBlock>();
    b->StmtNodeArray = list<StmtNode>(stmts);
    b->IfExecImmediate = true;
    b->Ifq = ifq;
    return b;
  };
  auto* drop = make<DropTriggerStmt>();
  drop->TriggerName = table("trg");
  StmtNode* quoted = comment(ObjectTypeTable, text("t"), "a]'b");
  AnonymousBlock* slash = block({drop}, true);
  slash->IfNewLineBackSlash = true;
  AnonymousBlock* bare = block({drop, nullptr}, false);
  bare->IfExecImmediate = false;
  expectTexts({
      {"q form", block({drop, make<UnlockTablesStmt>()}, true),
       "BEGIN\n EXECUTE IMMEDIATE q'[DROP TRIGGER IF EXISTS trg;]';\n"
       " EXECUTE IMMEDIATE q'[UNLOCK TABLES]';\nEND;\n"},
      {"slash", slash, "BEGIN\n EXECUTE IMMEDIATE q'[DROP TRIGGER IF EXISTS trg;]';\nEND;\n/"},
      // q'[...]' cannot hold "]'": the line takes the quoted form.
      {"q form with ]'", block({quoted}, true),
       "BEGIN\n EXECUTE IMMEDIATE 'COMMENT ON TABLE t IS ''a]''''b''';\nEND;\n"},
      {"quoted form", block({quoted}, false),
       "BEGIN\n EXECUTE IMMEDIATE 'COMMENT ON TABLE t IS ''a]''''b''';\nEND;\n"},
      {"no execute", bare, "BEGIN\n'DROP TRIGGER IF EXISTS trg;';\n'';\nEND;\n"},
  });
  auto* failingDrop = make<DropTriggerStmt>();
  EXPECT_TRUE(testing::IsNotSupported(printStatus(block({failingDrop}, true))));
}

// Enter answers what it was given unless told to answer another node.
class AnsweringVisitor final : public Visitor {
 public:
  Node* target = nullptr;
  Node* answer = nullptr;
  bool skip = false;
  std::vector<Node*> left;
  EnterResult Enter(Node* n) override { return {n == target ? answer : n, n == target && skip}; }
  VisitResult Leave(Node* n) override {
    left.push_back(n);
    return {n, true};
  }
};

TEST_F(DdlStmtTest, Walks) {
  auto* block = make<AnonymousBlock>();
  block->StmtNodeArray = list<StmtNode>({trigger("c", 0)});
  AnsweringVisitor v;
  VisitResult r = block->Accept(v);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.node, nullptr);
  // A copy keeps a statement that a walk refuses.
  auto* copy = static_cast<AnonymousBlock*>(common::ast::DeepCopy(arena, block));
  ASSERT_EQ(copy->StmtNodeArray.size(), 1u);
  EXPECT_NE(copy->StmtNodeArray[0], block->StmtNodeArray[0]);
  EXPECT_EQ(copy->StmtNodeArray[0]->Kind(), CreateTriggerStmt::kKind);
  block->StmtNodeArray = list<StmtNode>({nullptr});
  r = block->Accept(v);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.node, nullptr);
  block->StmtNodeArray = {};
  v.target = block;
  v.answer = make<UnlockTablesStmt>();
  r = block->Accept(v);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.node, nullptr);
  v.answer = block;
  r = block->Accept(v);
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.node, block);

  // UNLOCK TABLES hands itself to Leave whatever Enter answered.
  auto* unlock = make<UnlockTablesStmt>();
  for (bool skip : {false, true}) {
    AnsweringVisitor u;
    u.target = unlock;
    u.answer = make<UnlockTablesStmt>();
    u.skip = skip;
    r = unlock->Accept(u);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.node, skip ? u.answer : unlock);
  }
}

TEST_F(DdlStmtTest, ViewsAndTriggers) {
  auto* view = make<CreateViewStmt>();
  view->OrReplace = true;
  view->ViewName = table("v");
  view->Cols = List<CIStrPro>(arena, {id("a"), id("b")});
  view->Select = select("x");
  auto* forced = make<CreateViewStmt>();
  forced->ViewName = table("v");
  forced->Select = select("x");
  forced->ForceOption = YesForce;
  forced->EditionOption = EditionableEditioning;
  forced->SubQueryRestriction = WithReadOnly;
  auto* noforce = make<CreateViewStmt>();
  noforce->ViewName = table("v");
  noforce->Select = select("x");
  noforce->ForceOption = NoForce;
  noforce->EditionOption = Noneditionable;
  noforce->SubQueryRestriction = WithCheckOption;
  auto* drop = make<DropTriggerStmt>();
  drop->TriggerName = table("trg");
  expectTexts({
      {"view", view, "CREATE OR REPLACE VIEW v (a,b) AS SELECT x"},
      {"force", forced, "CREATE FORCE EDITIONABLE EDITIONING VIEW v AS SELECT x WITH READ ONLY"},
      {"noforce", noforce, "CREATE NOFORCE NONEDITIONABLE VIEW v AS SELECT x WITH CHECK OPTION"},
      {"trigger", trigger("c", 3),
       "CREATE TRIGGER trg BEFORE UPDATE ON t FOR EACH ROW BEGIN IF NOT UPDATING('c') THEN "
       ":NEW.c := CURRENT_TIMESTAMP(3); END IF; END;"},
      {"trigger lower", trigger("c", 0),
       "create trigger trg before update on t for each row begin if not updating('c') THEN "
       ":NEW.c := current_timestamp(0); END IF; END;",
       5, 2049 | 0x10},
      // The column inside UPDATING is a literal, whatever the string flags.
      {"trigger quote", trigger("c'd", 0),
       "CREATE TRIGGER \"trg\" BEFORE UPDATE ON \"t\" FOR EACH ROW BEGIN IF NOT "
       "UPDATING('c''d') THEN "
       ":NEW.\"c'd\" := CURRENT_TIMESTAMP(0); END IF; END;",
       4, 0x2 | 0x80},
      {"drop trigger", drop, "DROP TRIGGER IF EXISTS trg;"},
  });
  view->ViewName = nullptr;
  Status st = printStatus(view);
  EXPECT_TRUE(testing::IsNotSupported(st));
  EXPECT_EQ(st.Text().rfind("An error occurred while create CreateViewStmt.ViewName: ", 0), 0u);
  view->ViewName = table("v");
  view->Select = nullptr;
  EXPECT_EQ(printError(view).rfind("An error occurred while create CreateViewStmt.Select: ", 0),
            0u);
  CreateTriggerStmt* tableless = trigger("c", 0);
  tableless->TableName = nullptr;
  EXPECT_EQ(printError(tableless).rfind(
                "An error occurred while restoring CreateTriggerStmt.TableName: ", 0),
            0u);
  CreateTriggerStmt* columnless = trigger("c", 0);
  columnless->FieldName = nullptr;
  EXPECT_TRUE(testing::IsNotSupported(printStatus(columnless)));
  EXPECT_EQ(printError(make<DropTriggerStmt>())
                .rfind("An error occurred while restoring DropTriggerStmt.TriggerName: ", 0),
            0u);
}

}  // namespace
}  // namespace quorin::mysql_parser::oracle_parser::ast
