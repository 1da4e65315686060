// Every node type of the tree walked and copied, then one case per walk
// deviation.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "common/ast/listed_types_test_util.h"
#include "common/ast/name_slots_test_util.h"
#include "mysql_parser/mysql_parser_todo_del/ast/all_nodes.h"
#include "mysql_parser/mysql_parser_todo_del/ast/dml.h"
#include "mysql_parser/oracle_parser/ast/test_util.h"

namespace quorin::mysql_parser::mysql_parser_todo_del::ast {
namespace {

using common::ast::testing::IsNotSupported;

class WalkTest : public oracle_parser::ast::testing::AstTest {
 protected:
  SelectStmt* small() {
    auto* s = make<SelectStmt>();
    s->SelectStmtOpts = arena.New<SelectStmtOpts>();
    s->Fields = make<FieldList>();
    auto* f = make<SelectField>();
    f->Expr = col("x");
    s->Fields->Fields = list<SelectField>({f});
    return s;
  }
  SubqueryExpr* sub(Node* q) {
    auto* s = make<SubqueryExpr>();
    s->Query = q;
    return s;
  }
  TableOptimizerHint* hint(std::string_view name) {
    auto* h = make<TableOptimizerHint>();
    h->HintName = ci(name);
    return h;
  }
};

// Enter answers a copy of the target; every other node is answered by a copy
// on Leave.
class ReplacingVisitor final : public Visitor {
 public:
  ReplacingVisitor(Arena& arena, Node* target) : arena_(arena), target_(target) {}
  Node* replacement = nullptr;
  Node* leftTarget = nullptr;
  std::vector<Node*> enteredChildren;
  EnterResult Enter(Node* n) override {
    if (n == target_) {
      replacement = n->ShallowCopy(arena_);
      return {replacement, false};
    }
    enteredChildren.push_back(n);
    return {n, false};
  }
  VisitResult Leave(Node* n) override {
    if (n == target_ || n == replacement) {
      leftTarget = n;
      return {n, true};
    }
    return {n->ShallowCopy(arena_), true};
  }

 private:
  Arena& arena_;
  Node* target_;
};

TEST_F(WalkTest, WalkDeviations) {
  auto* limit = make<Limit>();
  limit->Count = lit(1);
  auto* opr = make<SetOprStmt>();
  opr->SelectList = make<SetOprSelectList>();
  opr->SelectList->Selects = list<Node>({small()});
  auto* cte = make<CommonTableExpression>();
  cte->Name = id("c");
  cte->Query = sub(small());
  auto* def = make<DefaultExpr>();
  def->Name = col("d")->Name;
  auto* unit = make<TimeUnitExpr>();
  unit->Unit = TimeUnitDay;
  auto* mergeClause = make<MergeClause>();
  mergeClause->Update = make<MergeUpdateClause>();
  auto* plain = make<BinaryOperationExpr>();
  plain->Op = opcode::EQ;
  plain->L = col("a");
  plain->R = col("b");

  struct Case {
    std::string name;
    Node* n;
    // Leave receives the node the walk was given (else Enter's answer).
    bool leaveGetsGiven;
    // The child slot the case looks at; null for a node without walked children.
    std::function<Node*(Node*)> child;
    // Children are walked on the given node (else on Enter's answer).
    bool childrenOnGiven;
    bool entersChildren;
  } cases[] = {
      {"plain", plain, false,
       [](Node* n) -> Node* { return static_cast<BinaryOperationExpr*>(n)->L; }, false, true},
      {"MaxValueExpr", make<MaxValueExpr>(), true, nullptr, false, false},
      {"TimeUnitExpr", unit, true, nullptr, false, false},
      {"TrimDirectionExpr", make<TrimDirectionExpr>(), true, nullptr, false, false},
      {"DefaultExpr", def, false, nullptr, false, false},
      {"SelectIntoOption", make<SelectIntoOption>(), true, nullptr, false, false},
      {"Limit", limit, false, [](Node* n) -> Node* { return static_cast<Limit*>(n)->Count; }, true,
       true},
      {"SetOprStmt", opr, true,
       [](Node* n) -> Node* { return static_cast<SetOprStmt*>(n)->SelectList; }, true, true},
      {"CommonTableExpression", cte, true,
       [](Node* n) -> Node* { return static_cast<CommonTableExpression*>(n)->Query; }, true, true},
      {"UnlockTablesStmt", make<UnlockTablesStmt>(), true, nullptr, false, false},
      {"MergeClause", mergeClause, true,
       [](Node* n) -> Node* { return static_cast<MergeClause*>(n)->Update; }, true, true},
  };
  for (const Case& c : cases) {
    Node* before = c.child ? c.child(c.n) : nullptr;
    ReplacingVisitor v(arena, c.n);
    VisitResult r = c.n->Accept(v);
    ASSERT_TRUE(r.ok) << c.name;
    EXPECT_EQ(v.leftTarget, c.leaveGetsGiven ? c.n : v.replacement) << c.name;
    EXPECT_EQ(!v.enteredChildren.empty(), c.entersChildren) << c.name;
    if (c.child) {
      Node* walkedOn = c.childrenOnGiven ? c.n : v.replacement;
      Node* other = c.childrenOnGiven ? v.replacement : c.n;
      EXPECT_NE(c.child(walkedOn), before) << c.name;
      EXPECT_EQ(c.child(other), before) << c.name;
    }
  }
}

TEST_F(WalkTest, WithClauseDropsItsAnswers) {
  auto* withc = make<WithClause>();
  withc->CTEs = list<CommonTableExpression>({make<CommonTableExpression>()});
  withc->CTEs[0]->Query = sub(small());
  CommonTableExpression* first = withc->CTEs[0];
  common::ast::testing::CopyVisitor copy(arena);
  ASSERT_TRUE(withc->Accept(copy).ok);
  EXPECT_EQ(withc->CTEs[0], first);
  EXPECT_EQ(copy.left.back(), WithClause::kKind);
}

// Stops the walk at the second node of one kind.
class StopAt final : public Visitor {
 public:
  StopAt(Arena& arena, NodeKind kind) : arena_(arena), kind_(kind) {}
  EnterResult Enter(Node* n) override { return {n, false}; }
  VisitResult Leave(Node* n) override {
    if (n->Kind() == kind_ && ++seen_ == 2) return {n, false};
    return {n->ShallowCopy(arena_), true};
  }

 private:
  Arena& arena_;
  NodeKind kind_;
  int seen_ = 0;
};

TEST_F(WalkTest, SelectHintsReplacedOnlyOnceAllAreVisited) {
  auto* sel = small();
  sel->SetTableHints(arena, list<TableOptimizerHint>({hint("a"), hint("b")}));
  TableOptimizerHint* h0 = sel->TableHints()[0];
  StopAt stop(arena, TableOptimizerHint::kKind);
  EXPECT_FALSE(sel->Accept(stop).ok);
  EXPECT_EQ(sel->TableHints()[0], h0);
  common::ast::testing::CopyVisitor copy(arena);
  ASSERT_TRUE(sel->Accept(copy).ok);
  EXPECT_NE(sel->TableHints()[0], h0);
}

TEST_F(WalkTest, ValuesExprKeepsOnlyAColumnAnswer) {
  class ToLiteral final : public Visitor {
   public:
    explicit ToLiteral(ExprNode* lit) : lit_(lit) {}
    EnterResult Enter(Node* n) override { return {n, false}; }
    VisitResult Leave(Node* n) override {
      if (isa<ColumnNameExpr>(n)) return {lit_, true};
      return {n, true};
    }

   private:
    ExprNode* lit_;
  } toLit(lit(1));
  auto* values = make<ValuesExpr>();
  values->Column = col("c");
  ASSERT_TRUE(values->Accept(toLit).ok);
  EXPECT_EQ(values->Column, nullptr);
  EXPECT_TRUE(IsNotSupported(printStatus(values)));
}

// INSERT walks its query source first, MERGE its rows and columns before the
// condition, the insert branch its columns before the values.
TEST_F(WalkTest, ChildrenOutOfFieldOrder) {
  class Order final : public Visitor {
   public:
    EnterResult Enter(Node* n) override {
      entered.push_back(n);
      return {n, false};
    }
    VisitResult Leave(Node* n) override { return {n, true}; }
    std::vector<Node*> entered;
  };
  auto* ins = make<InsertStmt>();
  ins->Table = make<TableRefsClause>();
  ins->Select = small();
  Order o1;
  ASSERT_TRUE(ins->Accept(o1).ok);
  ASSERT_GE(o1.entered.size(), 3u);
  EXPECT_EQ(o1.entered[1], ins->Select);

  auto* m = make<MergeStmt>();
  m->BracketsOn = lit(1);
  auto* colName = col("k")->Name;
  m->Columns = list<ColumnName>({colName});
  Order o2;
  ASSERT_TRUE(m->Accept(o2).ok);
  EXPECT_EQ(o2.entered, (std::vector<Node*>{m, colName, m->BracketsOn}));

  auto* mi = make<MergeInsertClause>();
  mi->InsertValues = make<RowExpr>();
  auto* name = col("n")->Name;
  mi->InsertColumnNames = list<ColumnName>({name});
  Order o3;
  ASSERT_TRUE(mi->Accept(o3).ok);
  EXPECT_EQ(o3.entered, (std::vector<Node*>{mi, name, mi->InsertValues}));
}

// TRUE walks as a leaf: a walk that reaches one goes on past it.
TEST_F(WalkTest, TrueExprWalksAsALeaf) {
  class Order final : public Visitor {
   public:
    EnterResult Enter(Node* n) override {
      entered.push_back(n);
      return {n, false};
    }
    VisitResult Leave(Node* n) override { return {n, true}; }
    std::vector<Node*> entered;
  } order;
  auto* both = make<BinaryOperationExpr>();
  both->Op = opcode::LogicAnd;
  both->L = TRUE_EXPR;
  both->R = col("a");
  VisitResult r = both->Accept(order);
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.node, both);
  ASSERT_GE(order.entered.size(), 3u);
  EXPECT_EQ(order.entered[1], TRUE_EXPR);
  EXPECT_EQ(order.entered[2], both->R);
  EXPECT_EQ(print(TRUE_EXPR), " 1=1 ");
}

// Every name of a listed type's member list, set to SQL text, prints only
// between quotes for every target, with and without the name flags of the
// MySQL routes (double quotes where they quote names).
TEST_F(WalkTest, EveryNameSlotPrintsQuoted) {
  for (uint64_t flags : {uint64_t{2049}, uint64_t{2049 | 0x100}, uint64_t{2049 | 0x80 | 0x100}}) {
    std::size_t printed = common::ast::testing::ExpectNamesQuoted(
        AllNodeTypes{}, arena, [this] { return lit(1); },
        [flags](Node* n, const common::format::DialectRow& row, std::string* out) {
          const uint64_t used = row.IdentQuote == '"' ? flags : flags & ~uint64_t{0x80};
          RestoreCtx ctx(used, out, row, common::constant::ORACLE);
          return n->Restore(ctx);
        },
        TableOptimizerHint::kKind);
    EXPECT_GT(printed, 1000u);
  }
}

TEST_F(WalkTest, EveryListedTypeWalksAndCopies) {
  std::set<NodeKind> reached = common::ast::testing::WalkEveryListedType<AllNodeTypes>(
      arena, [this] { return lit(1); },
      [this](Node* n) {
        common::ast::testing::Printed p;
        for (int32_t target : {5, 15, 20, 23}) {
          std::string text;
          Status st = printStatus(n, 2049, target, &text);
          p.text.append(text).append("|");
          if (!st.ok()) p.error.append(st.error().Text()).append("|");
        }
        return p;
      });
  for (uint16_t k = kMySqlOutputKindNone + 1; k < kMySqlOutputKindEnd; k++) {
    EXPECT_TRUE(reached.count(KindOf(static_cast<MySqlOutputKind>(k))))
        << TypeNameOf(KindOf(static_cast<MySqlOutputKind>(k))) << " not reached";
  }
  EXPECT_EQ(TypeNameOf(SelectStmt::kKind), "SelectStmt");
  EXPECT_EQ(TypeNameOf(MatchAgainst::kKind), "MatchAgainst");
  EXPECT_EQ(TypeNameOf(oracle_parser::ast::KindOf(oracle_parser::ast::kSelectStmt)), "");
}

// The definition statements walk out of field order and leave some
// children unwalked; each case lists the children entered, in order.
TEST_F(WalkTest, DefinitionChildrenInWalkOrder) {
  class Order final : public Visitor {
   public:
    explicit Order(Node* root) : root_(root) {}
    EnterResult Enter(Node* n) override {
      if (n != root_) entered.push_back(n);
      return {n, false};
    }
    VisitResult Leave(Node* n) override { return {n, true}; }
    std::vector<Node*> entered;

   private:
    Node* root_;
  };
  auto option = [this](TableOptionType tp) {
    auto* o = make<TableOption>();
    o->Tp = tp;
    o->Value = static_cast<ValueExpr*>(lit(1));
    o->TableNames = list<TableName>({table("u")});
    return o;
  };
  auto* partition = make<PartitionOptions>();
  partition->Method.Tp = common::model::PartitionTypeRange;
  partition->Method.Expr = lit(3);
  partition->Method.Interval = make<PartitionInterval>();
  partition->Method.Interval->IntervalExpr.Expr = lit(5);
  partition->Sub = arena.New<PartitionMethod>();
  partition->Sub->Expr = lit(4);
  auto* bound = arena.New<PartitionDefinitionClause>();
  bound->Kind = PartitionDefinitionClauseLessThan;
  bound->Exprs = list<ExprNode>({lit(10)});
  auto* def = arena.New<PartitionDefinition>();
  def->Clause = bound;
  partition->Definitions = list<PartitionDefinition>({def});

  auto* create = make<CreateTableStmt>();
  create->Table = table("t");
  auto* column = make<ColumnDef>();
  column->Name = col("a")->Name;
  create->Cols = list<ColumnDef>({column});
  create->Options = list<TableOption>({option(TableOptionEngine)});
  create->Partition = partition;
  SelectStmt* query = small();
  create->Select = query;
  create->CreateIndexStmts =
      list<oracle_parser::ast::CreateIndexStmt>({make<oracle_parser::ast::CreateIndexStmt>()});

  auto* colOpt = make<ColumnOption>();
  colOpt->Expr = lit(1);
  colOpt->Refer = make<ReferenceDef>();
  auto* exprPart = make<IndexPartSpecification>();
  exprPart->Expr = lit(6);
  exprPart->Column = col("c")->Name;

  auto* spec = make<AlterTableSpec>();
  spec->Options = list<TableOption>({option(TableOptionComment)});
  spec->Partition = make<PartitionOptions>();
  spec->NewColumnName = col("n")->Name;
  spec->OldColumnName = col("o")->Name;
  spec->PartDefinitions = list<PartitionDefinition>({def});

  auto* sequence = make<CreateSequenceStmt>();
  sequence->Name = table("s");
  sequence->TblOptions = list<TableOption>({option(TableOptionComment)});

  auto* load = make<LoadDataStmt>();
  load->Table = table("t");
  auto* target = make<ColumnNameOrUserVar>();
  target->ColumnName = col("x")->Name;
  load->Columns = list<ColumnName>({target->ColumnName});
  load->ColumnsAndUserVars = list<ColumnNameOrUserVar>({target});
  auto* assign = make<Assignment>();
  assign->Column = col("y")->Name;
  assign->Expr = lit(2);
  load->ColumnAssignments = list<Assignment>({assign});

  auto* flush = make<FlushStmt>();
  flush->Tables = list<TableName>({table("t")});

  struct Case {
    std::string name;
    Node* n;
    std::vector<Node*> want;
  } cases[] = {
      {"CreateTableStmt: query before partitions and options, no index statements",
       create,
       {create->Table, column, column->Name, query, query->Fields, query->Fields->Fields[0],
        query->Fields->Fields[0]->Expr,
        static_cast<ColumnNameExpr*>(query->Fields->Fields[0]->Expr)->Name, partition,
        partition->Method.Expr, partition->Sub->Expr, bound->Exprs[0], create->Options[0],
        create->Options[0]->Value}},
      {"ColumnOption: no reference", colOpt, {colOpt->Expr}},
      {"IndexPartSpecification: expression, not the column", exprPart, {exprPart->Expr}},
      {"TableOption: no tables", create->Options[0], {create->Options[0]->Value}},
      {"AlterTableSpec: options after partitioning, then bounds",
       spec,
       {spec->OldColumnName, spec->Partition, spec->Options[0], spec->Options[0]->Value,
        bound->Exprs[0]}},
      {"CreateSequenceStmt: the name only", sequence, {sequence->Name}},
      {"LoadDataStmt: the columns in both lists",
       load,
       {load->Table, target->ColumnName, assign, assign->Column, assign->Expr, target,
        target->ColumnName}},
      {"FlushStmt: no tables", flush, {}},
  };
  for (const Case& c : cases) {
    Order o(c.n);
    ASSERT_TRUE(c.n->Accept(o).ok) << c.name;
    EXPECT_EQ(o.entered, c.want) << c.name;
  }
}

}  // namespace
}  // namespace quorin::mysql_parser::mysql_parser_todo_del::ast
