// Every node type of the tree in one table: a walk that replaces each node
// with a copy keeps the printed text, a deep copy prints the same and shares
// nothing, ForEachChild agrees with the walk; then one case per walk deviation.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <vector>

#include "common/ast/listed_types_test_util.h"
#include "common/ast/name_slots_test_util.h"
#include "common/ast/pivot.h"
#include "common/dbbase/type.h"
#include "common/types/field_type.h"
#include "common/valueop/value_expr.h"
#include "mysql_parser/oracle_parser/ast/accounts.h"
#include "mysql_parser/oracle_parser/ast/all_nodes.h"
#include "mysql_parser/oracle_parser/ast/ddl_alter_table.h"
#include "mysql_parser/oracle_parser/ast/ddl_create_table.h"
#include "mysql_parser/oracle_parser/ast/ddl_database.h"
#include "mysql_parser/oracle_parser/ast/ddl_index.h"
#include "mysql_parser/oracle_parser/ast/ddl_misc.h"
#include "mysql_parser/oracle_parser/ast/ddl_view_trigger.h"
#include "mysql_parser/oracle_parser/ast/dml_insert.h"
#include "mysql_parser/oracle_parser/ast/dml_merge.h"
#include "mysql_parser/oracle_parser/ast/dml_select.h"
#include "mysql_parser/oracle_parser/ast/dml_show.h"
#include "mysql_parser/oracle_parser/ast/flag.h"
#include "mysql_parser/oracle_parser/ast/functions.h"
#include "mysql_parser/oracle_parser/ast/privileges.h"
#include "mysql_parser/oracle_parser/ast/test_util.h"
#include "mysql_parser/oracle_parser/ast/true_expr.h"
#include "mysql_parser/oracle_parser/ast/utility_stmts.h"

namespace quorin::mysql_parser::oracle_parser::ast {
namespace {

class WalkTest : public testing::AstTest {
 protected:
  template <class T>
  T* with1(ExprNode* e) {
    T* n = make<T>();
    n->Expr = e;
    return n;
  }
  BinaryOperationExpr* bin(opcode::Op op, ExprNode* l, ExprNode* r) {
    auto* b = make<BinaryOperationExpr>();
    b->Op = op;
    b->L = l;
    b->R = r;
    return b;
  }
  ByItem* by(ExprNode* e) { return with1<ByItem>(e); }
  OrderByClause* orderBy(ExprNode* e) {
    auto* o = make<OrderByClause>();
    o->Items = list<ByItem>({by(e)});
    return o;
  }
  TableSource* src(Node* source, std::string_view alias = {}) {
    auto* ts = make<TableSource>();
    ts->Source = source;
    if (!alias.empty()) ts->SetAsName(arena, id(alias));
    return ts;
  }
  TableRefsClause* refs(Join* j) {
    auto* r = make<TableRefsClause>();
    r->TableRefs = j;
    return r;
  }
  Join* single(Node* n) {
    auto* j = make<Join>();
    j->Left = n;
    return j;
  }
  SelectStmt* small(std::string_view tab) {
    auto* s = make<SelectStmt>();
    s->Fields = make<FieldList>();
    s->Fields->Fields = list<SelectField>({with1<SelectField>(col("x"))});
    s->From = refs(single(src(table(tab))));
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

  // Every expression node type, each inside a select field.
  List<SelectField*> expressionFields() {
    List<SelectField*> fields;
    auto add = [&](ExprNode* e) { fields.push_back(arena, with1<SelectField>(e)); };
    auto* between = make<BetweenExpr>();
    between->Expr = col("a");
    between->Left = lit(1);
    between->Right = lit(2);
    add(between);
    auto* cs = make<CaseExpr>();
    auto* w = make<WhenClause>();
    w->Expr = bin(opcode::EQ, col("a"), lit(1));
    w->Result = lit("x");
    cs->Value = col("v");
    cs->WhenClauses = list<WhenClause>({w});
    cs->ElseClause = lit("z");
    add(cs);
    auto* cmp = make<CompareSubqueryExpr>();
    cmp->L = col("a");
    cmp->Op = opcode::GE;
    cmp->R = sub(small("s1"));
    add(cmp);
    auto* cursor = make<CursorExpr>();
    cursor->Select = small("s2");
    add(cursor);
    auto* tne = make<TableNameExpr>();
    tne->Name = table("tn");
    add(tne);
    auto* def = make<DefaultExpr>();
    def->Name = col("d")->Name;
    add(def);
    auto* exists = make<ExistsSubqueryExpr>();
    exists->Sel = sub(small("s3"));
    add(exists);
    auto* in = make<PatternInExpr>();
    in->Expr = col("a");
    in->List = list<ExprNode>({lit(1), lit(2)});
    add(in);
    add(with1<IsNullExpr>(col("a")));
    auto* truth = with1<IsTruthExpr>(col("a"));
    truth->True = 1;
    add(truth);
    auto* like = make<PatternLikeExpr>();
    like->Expr = col("a");
    like->Pattern = lit("x%");
    like->Escape = '!';
    add(like);
    add(with1<ParenthesesExpr>(col("p")));
    auto* pos = make<PositionExpr>();
    pos->N = 1;
    add(pos);
    auto* re = make<PatternRegexpExpr>();
    re->Expr = col("a");
    re->Pattern = lit("^x");
    add(re);
    auto* row = make<RowExpr>();
    row->Values = list<ExprNode>({lit(1), col("r")});
    add(row);
    auto* un = make<UnaryOperationExpr>();
    un->Op = opcode::Not;
    un->V = col("a");
    add(un);
    auto* values = make<ValuesExpr>();
    values->Column = col("vc");
    add(values);
    auto* var = make<VariableExpr>();
    var->Name = "bv";
    var->Value = lit(3);
    add(var);
    add(make<MaxValueExpr>());
    auto* coll = with1<SetCollationExpr>(col("a"));
    coll->Collate = "utf8_bin";
    add(coll);
    auto* prior = make<PriorExpr>();
    prior->Expr = col("pr");
    add(prior);

    auto* trim = make<FuncCallExpr>();
    trim->FnName = ci("TRIM");
    auto* dir = make<TrimDirectionExpr>();
    dir->Direction = TrimLeading;
    trim->Args = list<ExprNode>({col("s"), lit("x"), dir});
    add(trim);
    auto* extract = make<FuncCallExpr>();
    extract->FnName = ci("EXTRACT");
    auto* unit = make<TimeUnitExpr>();
    unit->Unit = TimeUnitYear;
    extract->Args = list<ExprNode>({unit, col("d")});
    add(extract);
    auto* jo = make<FuncCallExpr>();
    jo->FnName = ci("JSON_OBJECT");
    jo->JsonArgsPresent = true;
    auto* ja = make<JsonArgs>();
    ja->Key = lit("k");
    ja->Value = col("v");
    jo->JsonArgs = list<JsonArgs>({ja});
    add(jo);
    auto* cast = make<FuncCastExpr>();
    cast->Expr = col("c");
    cast->Tp = arena.New<common::types::FieldType>(common::dbbase::TypeLonglong);
    cast->FunctionType = CastFunction;
    add(cast);
    auto* pb = make<PartitionByClause>();
    pb->Items = list<ByItem>({by(col("g"))});
    auto* over = make<WindowSpec>();
    over->PartitionBy = pb;
    auto* agg = make<AggregateFuncExpr>();
    agg->F = "LISTAGG";
    agg->Args = list<ExprNode>({col("n"), lit(",")});
    agg->WithinGroup = true;
    agg->Order = orderBy(col("n"));
    agg->Spec = over;
    add(agg);
    auto* win = make<WindowFuncExpr>();
    win->F = "NTH_VALUE";
    win->Args = list<ExprNode>({col("sal"), lit(2)});
    win->Spec = make<WindowSpec>();
    win->Spec->OrderBy = orderBy(col("d"));
    add(win);
    auto* direct = make<DirectFuncCallExpr>();
    direct->FnName = ci("EXTRACT");
    auto* unit2 = make<TimeUnitExpr>();
    unit2->Unit = TimeUnitDay;
    direct->Args = list<ExprNode>({unit2, col("d")});
    direct->OpType = "FROM";
    add(direct);
    auto* tf = make<TrimFuncCallExpr>();
    tf->FnName = ci("TRIM");
    tf->Args = list<ExprNode>({col("s")});
    add(tf);
    auto* iv = make<IntervalFuncCallExpr>();
    iv->FnName = ci("INTERVAL");
    iv->Args = lit("1 2");
    iv->UnitToLeft = TimeUnitDay;
    iv->ArgsUnitToLeft = list<ExprNode>({lit(2)});
    iv->UnitToRight = TimeUnitHour;
    iv->ArgsUnitToRight = list<ExprNode>({lit(1)});
    add(iv);
    auto* star = make<SelectField>();
    star->SetWildCard(arena, make<WildCardField>());
    star->WildCard()->Table = id("t1");
    fields.push_back(arena, star);
    return fields;
  }

  SetOprStmt* everything() {
    auto* big = make<SelectStmt>();
    big->SetTableHints(arena, list<TableOptimizerHint>({hint("MERGE")}));
    big->Fields = make<FieldList>();
    big->Fields->Fields = expressionFields();
    big->SetIntoClause(arena, make<IntoClause>());
    big->IntoClause()->IntoClauseTp = true;
    big->IntoClause()->IntoClauseFieldList = make<FieldList>();
    big->IntoClause()->IntoClauseFieldList->Fields =
        list<SelectField>({with1<SelectField>(col("v1"))});
    auto* on = make<OnCondition>();
    on->Expr = bin(opcode::EQ, col("a"), col("b"));
    auto* j = make<Join>();
    j->Left = src(table("t1"), "x");
    j->Right = src(small("inner"), "y");
    j->Tp = LeftJoin;
    j->SetOn(arena, on);
    TableName* sampled = table("t3");
    sampled->SetTableSample(arena, make<TableSample>());
    sampled->TableSample()->SampleMethod = SampleMethodTypeSystem;
    sampled->TableSample()->Expr = lit(10);
    sampled->TableSample()->SampleClauseUnit = SampleClauseUnitTypePercent;
    auto* top = make<Join>();
    top->Left = j;
    top->Right = src(sampled);
    top->Tp = CommaJoin;
    big->From = refs(top);
    big->Where = bin(opcode::LogicAnd, bin(opcode::GT, col("a"), lit(1)), col("flag"));
    big->GroupBy = make<GroupByClause>();
    big->GroupBy->Items = list<ByItem>({by(col("a"))});
    big->SetHaving(arena, with1<HavingClause>(lit(1)));
    auto* frame = make<FrameClause>();
    auto* start = make<FrameBound>();
    start->Type = Preceding;
    start->UnBounded = true;
    auto* end = make<FrameBound>();
    end->Type = Following;
    end->Expr = lit(3);
    frame->Extent = {start, end};
    auto* named = make<WindowSpec>();
    named->Name = ci("w");
    named->OrderBy = orderBy(col("o"));
    named->Frame = frame;
    big->SetWindowSpecs(arena, list<WindowSpec>({named}));
    big->OrderBy = orderBy(col("a"));
    big->Limit = make<Limit>();
    big->Limit->Count = lit(5);
    big->SetLockInfo(arena, arena.New<SelectLockInfo>());
    big->LockInfo()->LockType = SelectLockForUpdate;
    big->LockInfo()->Tables = list<TableName>({table("t1")});
    big->SetSelectIntoOpt(arena, make<SelectIntoOption>());
    big->SelectIntoOpt()->Tp = SelectIntoOutfile;
    big->SelectIntoOpt()->FileName = "f";
    big->AfterSetOperator = UnionAll;
    // Records a copy owns: their nodes must not be shared either.
    big->SelectStmtOpts = arena.New<SelectStmtOpts>();
    big->SelectStmtOpts->TableHints = list<TableOptimizerHint>({hint("NO_MERGE")});
    big->SetPercentileCountOver(arena, arena.New<PercentileCountOver>());
    big->PercentileCountOver()->Fields = make<FieldList>();
    big->PercentileCountOver()->GroupBy = list<ByItem>({by(col("pg"))});

    auto* nested = make<SetOprSelectList>();
    nested->Selects = list<Node>({small("n1")});
    nested->AfterSetOperator = SetOprMinus;
    auto* ops = make<SetOprSelectList>();
    ops->Selects = list<Node>({small("first"), big, nested});
    auto* cte = make<CommonTableExpression>();
    cte->Name = id("c");
    cte->Query = sub(small("base"));
    auto* with = make<WithClause>();
    with->CTEs = list<CommonTableExpression>({cte});
    auto* stmt = make<SetOprStmt>();
    stmt->With = with;
    stmt->SelectList = ops;
    stmt->OrderBy = orderBy(lit(1));
    stmt->Limit = make<Limit>();
    stmt->Limit->Offset = lit(2);
    return stmt;
  }

  TableRefsClause* target(std::string_view tab) { return refs(single(src(table(tab)))); }
  Assignment* assignment(std::string_view c, ExprNode* e) {
    auto* a = make<Assignment>();
    a->Column = col(c)->Name;
    a->Expr = e;
    return a;
  }
  // One of every DML statement node type, each with children in every slot.
  std::vector<Node*> dml() {
    auto* del = make<DeleteStmt>();
    del->TableRefs = target("d");
    del->IsMultiTable = true;
    del->Tables = make<DeleteTableList>();
    del->Tables->Tables = list<TableName>({table("d")});
    del->Where = col("w");
    del->Order = orderBy(col("o"));
    del->TableHints = list<TableOptimizerHint>({hint("QB_NAME")});
    auto* ins = make<InsertStmt>();
    ins->Table = target("t");
    ins->Columns = list<ColumnName>({col("a")->Name});
    ins->Lists.push_back(arena, list<ExprNode>({lit(1)}));
    ins->Lists.push_back(arena, list<ExprNode>({col("b")}));
    ins->IsMultiInsert = true;
    ins->OnDuplicate = list<Assignment>({assignment("a", lit(2))});
    ins->DeleteStmtBeforeInsert = del;
    auto* setForm = make<InsertStmt>();
    setForm->Table = target("t");
    setForm->Setlist = list<Assignment>({assignment("a", lit(3))});
    auto* fromSelect = make<InsertStmt>();
    fromSelect->Table = target("t");
    fromSelect->Select = small("q");
    auto* into = make<InsertIntoClause>();
    into->Table = target("t1");
    into->Columns = list<ColumnName>({col("c")->Name});
    into->Lists = list<ExprNode>({col("c")});
    auto* when = make<InsertAllWhenThenClause>();
    when->Expr = col("x");
    when->InsertIntoClauseList = list<InsertIntoClause>({into});
    auto* all = make<InsertAllStmt>();
    all->InsertAllWhenThenList = list<InsertAllWhenThenClause>({when});
    all->InsertAllElse = make<InsertAllElseClause>();
    auto* into2 = make<InsertIntoClause>();
    into2->Table = target("t2");
    all->InsertAllElse->InsertIntoClauseList = list<InsertIntoClause>({into2});
    all->Select = small("s");
    auto* upd = make<UpdateStmt>();
    upd->TableRefs = target("u");
    upd->List = list<Assignment>({assignment("a", col("b"))});
    upd->From = target("f");
    upd->Where = col("w");
    upd->Limit = make<Limit>();
    upd->Limit->Count = lit(1);
    auto* info = arena.New<TableUpdateInfo>();
    info->Table = table("u");
    info->SetList = list<Assignment>({assignment("a", lit(1))});
    info->NotExistExpr = col("n");
    auto* cursorUpd = make<UpdateStmt>();
    cursorUpd->TableRefs = target("u");
    cursorUpd->UpdateMultiTableInfo = common::ast::List<TableUpdateInfo*>(arena, {info});
    cursorUpd->CursorSelectStmt = small("c");
    auto* merge = make<MergeStmt>();
    merge->InsertTarget = src(table("m"));
    merge->UsingSource = src(small("s"), "v");
    merge->BracketsOn = col("on");
    merge->MergeUpdateInsert = make<MergeClause>();
    merge->MergeUpdateInsert->Update = make<MergeUpdateClause>();
    merge->MergeUpdateInsert->Update->SetList = list<Assignment>({assignment("a", lit(1))});
    merge->MergeUpdateInsert->Update->Where = col("uw");
    merge->MergeUpdateInsert->Insert = make<MergeInsertClause>();
    merge->MergeUpdateInsert->Insert->InsertColumnNames = list<ColumnName>({col("a")->Name});
    merge->MergeUpdateInsert->Insert->InsertValues = make<RowExpr>();
    merge->MergeUpdateInsert->Insert->InsertValues->Values = list<ExprNode>({lit(1)});
    auto* values = make<MergeStmt>();
    values->InsertTarget = src(table("m"));
    values->UsingValuesLists.push_back(arena, list<ExprNode>({lit(1), col("x")}));
    values->Columns = list<ColumnName>({col("x")->Name});
    values->BracketsOn = col("on");
    values->MergeUpdateInsert = make<MergeClause>();
    return {ins, setForm, fromSelect, all, upd, cursorUpd, merge, values};
  }

  // One of every statement node type outside the query nodes, with children.
  std::vector<Node*> statements() {
    auto* show = make<ShowStmt>();
    show->Tp = ShowColumns;
    show->Table = table("t");
    show->Column = col("c")->Name;
    show->Pattern = make<PatternLikeExpr>();
    show->Pattern->Expr = col("p");
    show->Pattern->Pattern = lit("a%");
    show->Limit = make<Limit>();
    show->Limit->Count = lit(1);
    auto* call = make<CallStmt>();
    call->Procedure = make<FuncCallExpr>();
    call->Procedure->FnName = ci("p");
    call->Procedure->Args = list<ExprNode>({col("a")});
    auto* cv = make<ColumnNameOrUserVar>();
    cv->ColumnName = col("c")->Name;
    cv->UserVar = make<VariableExpr>();
    cv->UserVar->Name = "v";
    auto* wait = make<WaitOrNowaitClause>();
    wait->WaitOrNotType = WaitOrNowaitWait;
    wait->WaitSec = 3;
    auto* explain = make<ExplainStmt>();
    explain->Stmt = small("e");
    explain->Format = "row";
    auto* prepare = make<PrepareStmt>();
    prepare->Name = "s";
    prepare->SQLVar = make<VariableExpr>();
    prepare->SQLVar->Name = "q";
    auto* rollback = make<RollbackStmt>();
    rollback->SavepointName = "sp";
    auto* use = make<UseStmt>();
    use->DBName = "db";
    auto* set = make<SetStmt>();
    auto* va = make<VariableAssignment>();
    va->Name = "a";
    va->Value = col("b");
    va->ExtendValue = static_cast<ValueExpr*>(lit("utf8_bin"));
    set->Variables = list<VariableAssignment>({va});
    auto* flush = make<FlushStmt>();
    flush->Tp = FlushTables;
    flush->Tables = list<TableName>({table("f")});
    auto* sp = make<SavepointStmt>();
    sp->Name = "sp";
    auto* rel = make<ReleaseSavepointStmt>();
    rel->Name = "sp";
    auto* doStmt = make<DoStmt>();
    doStmt->Exprs = list<ExprNode>({col("d"), lit(2)});
    auto* session = make<AlterSessionStmt>();
    session->Name = "db";
    auto* auth = arena.New<AuthOption>();
    auth->ByAuthString = true;
    auth->AuthString = "pw";
    UserSpec spec{{"u", "%"}, auth, false};
    auto* createUser = make<CreateUserStmt>();
    createUser->Specs = List<UserSpec>(arena, {spec});
    createUser->PasswordOrLockOptions = List<PasswordOrLockOption>(arena, {{Lock, 0}});
    auto* alterUser = make<AlterUserStmt>();
    alterUser->Specs = List<UserSpec>(arena, {spec});
    alterUser->AuthTokenOrTLSOptions = List<AuthTokenOrTLSOption>(arena, {{Ssl, {}}});
    auto* dropUser = make<DropUserStmt>();
    dropUser->UserList = List<UserIdentity>(arena, {{"u", "%"}});
    auto* setRole = make<SetRoleStmt>();
    setRole->RoleList = List<RoleIdentity>(arena, {{"r", ""}});
    auto* defRole = make<SetDefaultRoleStmt>();
    defRole->RoleList = setRole->RoleList;
    defRole->UserList = dropUser->UserList;
    auto* u2u = make<UserToUser>();
    u2u->OldUser = {"a", "%"};
    u2u->NewUser = {"b", "%"};
    auto* pe = make<PrivElem>();
    pe->Priv = common::dbbase::UpdatePriv;
    pe->Cols = list<ColumnName>({col("c1")->Name, col("c2")->Name});
    auto* grant = make<GrantStmt>();
    grant->Privs = list<PrivElem>({pe});
    grant->Level = {GrantLevelTable, "db", "t"};
    grant->Users = List<UserSpec>(arena, {spec});
    auto* revoke = make<RevokeStmt>();
    auto* pe2 = make<PrivElem>();
    pe2->Priv = common::dbbase::SelectPriv;
    revoke->Privs = list<PrivElem>({pe2});
    revoke->Level = {GrantLevelGlobal, {}, {}};
    revoke->Users = grant->Users;
    auto* grantRole = make<GrantRoleStmt>();
    grantRole->Roles = setRole->RoleList;
    grantRole->Users = dropUser->UserList;
    auto* revokeRole = make<RevokeRoleStmt>();
    revokeRole->Roles = setRole->RoleList;
    revokeRole->Users = dropUser->UserList;
    auto* createDb = make<CreateDatabaseStmt>();
    createDb->Name = ci("d");
    auto* opt = arena.New<DatabaseOption>();
    opt->Tp = DatabaseOptionCharset;
    opt->Value = "utf8";
    createDb->Options = List<const DatabaseOption*>(arena, {opt});
    auto* dropDb = make<DropDatabaseStmt>();
    dropDb->Name = ci("d");
    auto* dropTable = make<DropTableStmt>();
    dropTable->Tables = list<TableName>({table("a"), table("b")});
    dropTable->TableHints = list<TableOptimizerHint>({hint("NO_MERGE")});
    auto* rename = make<RenameTableStmt>();
    rename->OldName = id("a");
    rename->NewName = id("b");
    rename->TableHints = list<TableOptimizerHint>({hint("MERGE")});
    auto* vacuum = make<VacuumTableStmt>();
    vacuum->TableNames = list<TableName>({table("v")});
    return {show,
            call,
            cv,
            wait,
            explain,
            prepare,
            make<BeginStmt>(),
            make<CommitStmt>(),
            rollback,
            use,
            set,
            flush,
            sp,
            rel,
            doStmt,
            session,
            createUser,
            alterUser,
            dropUser,
            setRole,
            defRole,
            u2u,
            grant,
            revoke,
            grantRole,
            revokeRole,
            createDb,
            dropDb,
            dropTable,
            rename,
            vacuum,
            make<OptimizeTableStmt>()};
  }
  // LOCK, COMMENT, TRUNCATE, the anonymous block, views and triggers.
  std::vector<Node*> ddlStatements() {
    auto* lock = make<LockTableStmt>();
    auto* lt = arena.New<LockTable>();
    lt->Table = table("a");
    lock->LockTables = List<LockTable*>(arena, {lt});
    lock->WaitOrNot = make<WaitOrNowaitClause>();
    lock->TableHints = list<TableOptimizerHint>({hint("MERGE")});
    auto* locks = make<LockTablesStmt>();
    auto* tl = arena.New<TableLock>();
    tl->Table = table("a");
    tl->Type = TableLockRead;
    locks->TableLocks = List<TableLock*>(arena, {tl});
    locks->TableHints = list<TableOptimizerHint>({hint("MERGE")});
    auto* comment = make<CommentStmt>();
    comment->ObjectType = ObjectTypeConstraint;
    comment->Node = col("c");
    comment->TableName = table("t");
    comment->Comment = "x";
    auto* truncate = make<TruncateTableStmt>();
    truncate->Table = table("t");
    truncate->Table->SetTableList(arena, list<TableName>({table("p1")}));
    truncate->TableHints = list<TableOptimizerHint>({hint("MERGE")});
    auto* view = make<CreateViewStmt>();
    view->ViewName = table("v");
    view->Cols = List<CIStrPro>(arena, {id("a")});
    view->Select = small("s");
    auto* trigger = make<CreateTriggerStmt>();
    trigger->TriggerName = table("trg");
    trigger->TableName = table("t");
    trigger->FieldName = col("c")->Name;
    auto* dropTrigger = make<DropTriggerStmt>();
    dropTrigger->TriggerName = table("trg");
    std::vector<Node*> out = {lock,    locks,    make<UnlockTablesStmt>(),
                              comment, truncate, make<AnonymousBlock>(),
                              view,    trigger,  dropTrigger};
    for (Node* n : alterAndIndexes()) out.push_back(n);
    return out;
  }
  // ALTER TABLE, indexes, the COMMENTs of CREATE TABLE and sequences.
  std::vector<Node*> alterAndIndexes() {
    auto part = [&](std::string_view c) {
      auto* p = make<IndexPartSpecification>();
      p->Column = col(c)->Name;
      return p;
    };
    auto spec = [&](AlterTableType tp) {
      auto* s = make<AlterTableSpec>();
      s->Tp = tp;
      return s;
    };
    auto columnDef = [&](std::string_view c) {
      auto* d = make<ColumnDef>();
      d->Name = col(c)->Name;
      return d;
    };
    auto* pk = make<Constraint>();
    pk->Tp = ConstraintPrimaryKey;
    pk->Keys = list<IndexPartSpecification>({part("a")});
    AlterTableSpec* addList = spec(AlterTableAddColumns);
    addList->NewColumns = list<ColumnDef>({columnDef("c")});
    addList->NewConstraints = list<Constraint>({pk});
    AlterTableSpec* modify = spec(AlterTableModifyColumn);
    modify->NewColumns = list<ColumnDef>({columnDef("m")});
    modify->Position = make<ColumnPosition>();
    modify->Position->Tp = ColumnPositionAfter;
    modify->Position->RelativeColumn = col("b")->Name;
    AlterTableSpec* addConstraint = spec(AlterTableAddConstraint);
    addConstraint->Constraint = make<Constraint>();
    addConstraint->Constraint->Tp = ConstraintUniq;
    addConstraint->Constraint->Keys = list<IndexPartSpecification>({part("u")});
    AlterTableSpec* rename = spec(AlterTableRenameTable);
    rename->NewTable = table("t2");
    AlterTableSpec* dropColumn = spec(AlterTableDropColumn);
    dropColumn->OldColumnName = col("d")->Name;
    AlterTableSpec* options = spec(AlterTableOption);
    auto* engine = make<TableOption>();
    engine->Tp = TableOptionEngine;
    engine->StrValue = "InnoDB";
    options->Options = list<TableOption>({engine});
    AlterTableSpec* reorganize = spec(AlterTableReorganizePartition);
    reorganize->PartitionNames = List<CIStrPro>(arena, {id("p1")});
    auto* def = arena.New<PartitionDefinition>();
    def->Name = id("p2");
    def->Clause = arena.New<PartitionDefinitionClause>();
    def->Clause->Kind = PartitionDefinitionClauseLessThan;
    def->Clause->Exprs = list<ExprNode>({lit(10)});
    reorganize->PartDefinitions = List<PartitionDefinition*>(arena, {def});
    reorganize->PartDefinitionsPresent = true;
    AlterTableSpec* repartition = spec(AlterTablePartition);
    repartition->Partition = make<PartitionOptions>();
    repartition->Partition->Method.Tp = common::model::PartitionTypeHash;
    repartition->Partition->Method.Expr = col("id");
    repartition->Partition->Method.Num = 2;
    auto* alter = make<AlterTableStmt>();
    alter->Table = table("t");
    alter->Specs = list<AlterTableSpec>(
        {addList, modify, addConstraint, rename, dropColumn, options, reorganize, repartition});
    alter->TableHints = list<TableOptimizerHint>({hint("MERGE")});
    auto* tableComment = make<CommentStmt>();
    tableComment->ObjectType = ObjectTypeTable;
    tableComment->Node = col("t");
    alter->Comment = list<CommentStmt>({tableComment});
    auto* dropOnly = make<AlterTableStmt>();
    dropOnly->Table = table("t");
    dropOnly->Specs = list<AlterTableSpec>({dropColumn});
    auto* block = make<AnonymousBlock>();
    block->StmtNodeArray = list<StmtNode>({dropOnly});

    auto* index = make<CreateIndexStmt>();
    index->IndexName = id("i");
    index->Table = table("t");
    index->IndexPartSpecifications = list<IndexPartSpecification>({part("a")});
    index->IndexOption = make<IndexOption>();
    index->IndexOption->Comment = "x";
    index->IndexRelationClause = make<IndexRelationClause>();
    index->IndexRelationClause->TableSpace = make<TableSpaceOpt>();
    index->IndexRelationClause->TableSpace->Name = id("ts");
    index->TableHints = list<TableOptimizerHint>({hint("MERGE")});
    auto* dropIndex = make<DropIndexStmt>();
    dropIndex->IndexName = id("i");
    dropIndex->Table = table("t");
    dropIndex->TableHints = list<TableOptimizerHint>({hint("MERGE")});
    auto* relation = make<IndexRelationClause>();
    relation->IndexRelationClauseKeyOpt =
        List<IndexRelationClauseKey>(arena, {IndexRelationClauseKeyLocal});
    auto* space = make<TableSpaceOpt>();
    space->Name = id("ts");
    auto* lockAlgo = make<IndexLockAndAlgorithm>();
    lockAlgo->LockTp = LockTypeShared;

    auto* comments = make<Comment>();
    comments->TableName = table("t");
    auto* commentOption = make<TableOption>();
    commentOption->Tp = TableOptionComment;
    commentOption->StrValue = "x";
    comments->TableComment = commentOption;
    auto* columnComment = make<ColumnComment>();
    columnComment->ColumnName = col("c")->Name;
    columnComment->Comment = make<ColumnOption>();
    columnComment->Comment->Tp = ColumnOptionComment;
    columnComment->Comment->Expr = lit("y");
    comments->ColumnComment = list<ColumnComment>({columnComment});
    auto* constraintComment = make<CommentStmt>();
    constraintComment->ObjectType = ObjectTypeConstraint;
    constraintComment->Node = col("k");
    comments->ConstraintComment = list<CommentStmt>({constraintComment});
    auto* sequence = make<CreateSequenceStmt>();
    sequence->Name = table("s");
    auto* inc = arena.New<SequenceOption>();
    inc->Tp = SequenceOptionIncrementBy;
    inc->IntValue = 2;
    sequence->SeqOptions = List<SequenceOption*>(arena, {inc});
    return {alter, block, index, dropIndex, relation, space, lockAlgo, comments, sequence};
  }

  // A table definition holding every column, key, option and partitioning
  // node type, and an ATTRIBUTES item.
  std::vector<Node*> ddl() {
    auto part = [&](std::string_view c) {
      auto* p = make<IndexPartSpecification>();
      p->Column = col(c)->Name;
      return p;
    };
    auto* exprPart = make<IndexPartSpecification>();
    exprPart->Expr = col("e");
    auto* refer = make<ReferenceDef>();
    refer->Table = table("p");
    refer->IndexPartSpecifications = list<IndexPartSpecification>({part("b")});
    refer->OnDelete = make<OnDeleteOpt>();
    refer->OnDelete->ReferOpt = common::model::ReferOptionCascade;
    refer->OnUpdate = make<OnUpdateOpt>();
    auto* fk = make<Constraint>();
    fk->Tp = ConstraintForeignKey;
    fk->Name = "fk";
    fk->Keys = list<IndexPartSpecification>({part("a"), exprPart});
    fk->Refer = refer;
    fk->Option = make<IndexOption>();
    fk->Option->Comment = "k";
    auto* check = make<Constraint>();
    check->Tp = ConstraintCheck;
    check->Expr = bin(opcode::GT, col("a"), lit(0));
    auto* def = make<ColumnOption>();
    def->Tp = ColumnOptionDefaultValue;
    def->Expr = lit(1);
    auto* ident = make<ColumnOption>();
    ident->Tp = ColumnOptionGeneratedByDefault;
    auto* seq = arena.New<SequenceOption>();
    seq->Tp = SequenceStartWith;
    seq->IntValue = 5;
    ident->IdentityOptions = List<SequenceOption*>(arena, {seq});
    auto* inlineRef = make<ColumnOption>();
    inlineRef->Tp = ColumnOptionReference;
    inlineRef->Refer = make<ReferenceDef>();
    inlineRef->Refer->Table = table("q");
    inlineRef->Refer->OnDelete = make<OnDeleteOpt>();
    inlineRef->Refer->OnUpdate = make<OnUpdateOpt>();
    auto* c1 = make<ColumnDef>();
    c1->Name = col("a")->Name;
    c1->Tp = arena.New<common::types::FieldType>(common::dbbase::TypeLonglong);
    c1->Options = list<ColumnOption>({def, ident, inlineRef});
    c1->TableName = table("t");
    auto* engine = make<TableOption>();
    engine->Tp = TableOptionEngine;
    engine->StrValue = "InnoDB";
    engine->Value = static_cast<ValueExpr*>(lit(1));
    auto* unit = make<TimeUnitExpr>();
    unit->Unit = TimeUnitDay;
    engine->TimeUnitValue = unit;
    auto* comment = make<TableOption>();
    comment->Tp = TableOptionComment;
    comment->StrValue = "c";
    auto* partitions = make<PartitionOptions>();
    partitions->Method.Tp = common::model::PartitionTypeRange;
    partitions->Method.ColumnNames = list<ColumnName>({col("a")->Name});
    partitions->Method.Interval = make<PartitionInterval>();
    partitions->Method.Interval->IntervalExpr.Expr = lit(10);
    partitions->Sub = make<PartitionMethod>();
    partitions->Sub->Tp = common::model::PartitionTypeHash;
    partitions->Sub->Expr = col("h");
    auto* less = arena.New<PartitionDefinition>();
    less->Name = id("p1");
    less->Clause = arena.New<PartitionDefinitionClause>();
    less->Clause->Kind = PartitionDefinitionClauseLessThan;
    less->Clause->Exprs = list<ExprNode>({lit(100)});
    less->Options = list<TableOption>({comment});
    auto* sub = arena.New<SubPartitionDefinition>();
    sub->Name = ci("s1");
    less->Sub = List<SubPartitionDefinition*>(arena, {sub});
    auto* inList = arena.New<PartitionDefinition>();
    inList->Name = id("p2");
    inList->Clause = arena.New<PartitionDefinitionClause>();
    inList->Clause->Kind = PartitionDefinitionClauseIn;
    inList->Clause->Values.push_back(arena, list<ExprNode>({lit(1), col("v")}));
    partitions->Definitions = List<PartitionDefinition*>(arena, {less, inList});
    auto* create = make<CreateTableStmt>();
    create->TableHints = list<TableOptimizerHint>({hint("NO_MERGE")});
    create->Table = table("t");
    create->ReferTable = table("s");
    create->Cols = list<ColumnDef>({c1});
    create->Constraints = list<Constraint>({fk, check});
    create->Options = list<TableOption>({engine});
    create->Partition = partitions;
    create->Select = small("q");
    create->LikeIncludingAll = make<LikeIncludingAll>();
    create->LikeIncludingAll->Name = id("l");
    auto* drop = make<DropTableStmt>();
    drop->Tables = list<TableName>({table("x")});
    create->CreateIndexStmts = list<DdlNode>({drop});
    create->SelectSetValStmt = small("v");
    auto* attrs = make<AttributesSpec>();
    attrs->Attributes = "a";
    return {create, attrs};
  }
};

// Records, for every node a walk enters, the children entered below it.
class ChildRecorder final : public Visitor {
 public:
  EnterResult Enter(Node* n) override {
    if (!stack_.empty()) children[stack_.back()].push_back(n);
    children.try_emplace(n);
    stack_.push_back(n);
    return {n, false};
  }
  VisitResult Leave(Node* n) override {
    stack_.pop_back();
    return {n, true};
  }
  std::map<Node*, std::vector<Node*>> children;

 private:
  std::vector<Node*> stack_;
};

std::set<Node*> owned(Node* n) {
  std::set<Node*> all{n};
  std::vector<Node*> todo{n};
  while (!todo.empty()) {
    Node* at = todo.back();
    todo.pop_back();
    at->ForEachChild(
        [&](ChildRef ref) {
          if (all.insert(ref.get()).second) todo.push_back(ref.get());
          return true;
        },
        ChildSet::Owned);
  }
  return all;
}

class SelfVisitor final : public Visitor {
 public:
  EnterResult Enter(Node* n) override { return {n, false}; }
  VisitResult Leave(Node* n) override { return {n, true}; }
};

TEST_F(WalkTest, CopyEveryNodeKeepsText) {
  auto* part = make<Partition>();
  part->PartitionName = id("p");
  auto* alter = make<AlterIndexStmt>();
  alter->OldIndexName = id("i1");
  alter->TableHints = list<TableOptimizerHint>({hint("MERGE"), hint("NO_MERGE")});
  auto* ret = make<ReturningClause>();
  ret->Returning = true;
  ret->ExprList = list<ExprNode>({col("a")});
  ret->DataItemFieldList = make<FieldList>();
  ret->DataItemFieldList->Fields = list<SelectField>({with1<SelectField>(col("x"))});
  auto* obj = make<ObjectName>();
  obj->Name = id("o");
  auto* vv = make<VariableValue>();
  vv->Tp = DeclareOptDefaultTypeDefault;
  vv->Value = lit(1);
  auto* authid = make<InvokerRightsClause>();
  authid->AuthIdOption = AuthIdDefiner;
  auto* fl = make<FieldList>();
  fl->Fields = list<SelectField>({with1<SelectField>(col("a"))});
  auto* dummy = make<common::ast::DummyExprNode>();
  dummy->ExprPlain = "1 + 1";
  auto* marker = with1<SelectField>(common::ast::NewParamMarkerExpr(arena, 0));
  auto* pg = NewPgIndexHint(arena, id("t"), id("i"));

  auto* outfile = make<SelectIntoOption>();
  outfile->Tp = SelectIntoOutfile;
  outfile->FileName = "f";
  std::vector<Node*> roots = {everything(), part,   alter,   ret,
                              obj,          vv,     authid,  fl,
                              pg,           marker, outfile, with1<SelectField>(dummy)};
  for (Node* n : statements()) roots.push_back(n);
  for (Node* n : dml()) roots.push_back(n);
  for (Node* n : ddl()) roots.push_back(n);
  for (Node* n : ddlStatements()) roots.push_back(n);
  std::set<NodeKind> seen;
  for (Node* root : roots) {
    std::string before = print(root);
    testing::CopyVisitor v(arena);
    VisitResult r = root->Accept(v);
    ASSERT_TRUE(r.ok);
    ASSERT_NE(r.node, root);
    EXPECT_EQ(print(r.node), before);
    seen.insert(v.left.begin(), v.left.end());
    Node* copy = common::ast::DeepCopy(arena, root);
    EXPECT_EQ(print(copy), before);
    std::set<Node*> original = owned(root);
    for (Node* n : owned(copy)) EXPECT_FALSE(original.count(n)) << "kind " << std::hex << n->Kind();
    SelfVisitor self;
    r = root->Accept(self);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.node, root);
    EXPECT_EQ(print(root), before);
    ChildRecorder rec;
    ASSERT_TRUE(root->Accept(rec).ok);
    for (const auto& [n, walked] : rec.children) {
      std::vector<Node*> listed;
      n->ForEachChild([&](ChildRef c) {
        listed.push_back(c.get());
        return true;
      });
      EXPECT_EQ(listed, walked) << "kind " << (n->Kind() & 0x0FFF);
    }
    flagSetter fs;
    EXPECT_TRUE(root->Accept(fs).ok);
    EXPECT_EQ(print(root), before);
  }
  const NodeKind kinds[] = {
      AggregateFuncExpr::kKind,
      AlterIndexStmt::kKind,
      BetweenExpr::kKind,
      BinaryOperationExpr::kKind,
      ByItem::kKind,
      CaseExpr::kKind,
      CommonTableExpression::kKind,
      CompareSubqueryExpr::kKind,
      CursorExpr::kKind,
      DefaultExpr::kKind,
      DirectFuncCallExpr::kKind,
      ExistsSubqueryExpr::kKind,
      FieldList::kKind,
      FrameBound::kKind,
      FrameClause::kKind,
      FuncCallExpr::kKind,
      FuncCastExpr::kKind,
      GroupByClause::kKind,
      HavingClause::kKind,
      IntervalFuncCallExpr::kKind,
      IntoClause::kKind,
      InvokerRightsClause::kKind,
      IsNullExpr::kKind,
      IsTruthExpr::kKind,
      Join::kKind,
      JsonArgs::kKind,
      Limit::kKind,
      MaxValueExpr::kKind,
      ObjectName::kKind,
      OnCondition::kKind,
      OrderByClause::kKind,
      ParenthesesExpr::kKind,
      Partition::kKind,
      PartitionByClause::kKind,
      PatternInExpr::kKind,
      PatternLikeExpr::kKind,
      PatternRegexpExpr::kKind,
      PositionExpr::kKind,
      PriorExpr::kKind,
      ReturningClause::kKind,
      RowExpr::kKind,
      SelectField::kKind,
      SelectIntoOption::kKind,
      SelectStmt::kKind,
      SetCollationExpr::kKind,
      SetOprSelectList::kKind,
      SetOprStmt::kKind,
      SubqueryExpr::kKind,
      TableNameExpr::kKind,
      TableOptimizerHint::kKind,
      TableRefsClause::kKind,
      TableSample::kKind,
      TableSource::kKind,
      TimeUnitExpr::kKind,
      TrimDirectionExpr::kKind,
      TrimFuncCallExpr::kKind,
      UnaryOperationExpr::kKind,
      ValuesExpr::kKind,
      VariableExpr::kKind,
      VariableValue::kKind,
      WhenClause::kKind,
      WindowFuncExpr::kKind,
      WindowSpec::kKind,
      WithClause::kKind,
      TableName::kKind,
      ColumnName::kKind,
      ColumnNameExpr::kKind,
      common::ast::DummyExprNode::kKind,
      common::valueop::ValueExpr::kKind,
      common::valueop::ParamMarkerExpr::kKind,
      ShowStmt::kKind,
      CallStmt::kKind,
      ColumnNameOrUserVar::kKind,
      WaitOrNowaitClause::kKind,
      ExplainStmt::kKind,
      PrepareStmt::kKind,
      BeginStmt::kKind,
      CommitStmt::kKind,
      RollbackStmt::kKind,
      UseStmt::kKind,
      VariableAssignment::kKind,
      FlushStmt::kKind,
      SavepointStmt::kKind,
      ReleaseSavepointStmt::kKind,
      SetStmt::kKind,
      DoStmt::kKind,
      AlterSessionStmt::kKind,
      CreateUserStmt::kKind,
      AlterUserStmt::kKind,
      DropUserStmt::kKind,
      SetRoleStmt::kKind,
      SetDefaultRoleStmt::kKind,
      UserToUser::kKind,
      PrivElem::kKind,
      GrantStmt::kKind,
      RevokeStmt::kKind,
      GrantRoleStmt::kKind,
      RevokeRoleStmt::kKind,
      CreateDatabaseStmt::kKind,
      DropDatabaseStmt::kKind,
      DropTableStmt::kKind,
      RenameTableStmt::kKind,
      VacuumTableStmt::kKind,
      OptimizeTableStmt::kKind,
      InsertStmt::kKind,
      Assignment::kKind,
      InsertAllStmt::kKind,
      InsertAllWhenThenClause::kKind,
      InsertAllElseClause::kKind,
      InsertIntoClause::kKind,
      DeleteStmt::kKind,
      DeleteTableList::kKind,
      UpdateStmt::kKind,
      MergeStmt::kKind,
      MergeClause::kKind,
      MergeUpdateClause::kKind,
      MergeInsertClause::kKind,
      LockTableStmt::kKind,
      LockTablesStmt::kKind,
      UnlockTablesStmt::kKind,
      CommentStmt::kKind,
      TruncateTableStmt::kKind,
      AnonymousBlock::kKind,
      CreateViewStmt::kKind,
      CreateTriggerStmt::kKind,
      DropTriggerStmt::kKind,
      AlterTableStmt::kKind,
      AlterTableSpec::kKind,
      ColumnPosition::kKind,
      CreateIndexStmt::kKind,
      DropIndexStmt::kKind,
      IndexRelationClause::kKind,
      TableSpaceOpt::kKind,
      IndexLockAndAlgorithm::kKind,
      Comment::kKind,
      ColumnComment::kKind,
      CreateSequenceStmt::kKind,
      IndexPartSpecification::kKind,
      ReferenceDef::kKind,
      OnDeleteOpt::kKind,
      OnUpdateOpt::kKind,
      IndexOption::kKind,
      Constraint::kKind,
      ColumnOption::kKind,
      ColumnDef::kKind,
      TableOption::kKind,
      AttributesSpec::kKind,
      PartitionOptions::kKind,
      CreateTableStmt::kKind,
  };
  for (NodeKind k : kinds) EXPECT_TRUE(seen.count(k)) << "kind " << std::hex << k << " not walked";
  // WildCardField is owned, not walked.
  EXPECT_FALSE(seen.count(WildCardField::kKind));
  EXPECT_FALSE(seen.count(AlterOrderItem::kKind));
  // Owned by copies, walked only through the clause or not at all.
  EXPECT_FALSE(seen.count(PartitionMethod::kKind));
  EXPECT_FALSE(seen.count(PartitionInterval::kKind));
  EXPECT_FALSE(seen.count(LikeIncludingAll::kKind));
}

// What the table-definition walks pass over.
TEST_F(WalkTest, DdlWalkDeviations) {
  std::vector<Node*> roots = ddl();
  auto* create = static_cast<CreateTableStmt*>(roots[0]);
  ChildRecorder rec;
  ASSERT_TRUE(create->Accept(rec).ok);
  // The attached statements, the LIKE source and the table of a column are not walked.
  EXPECT_FALSE(rec.children.count(create->CreateIndexStmts[0]));
  EXPECT_FALSE(rec.children.count(create->SelectSetValStmt));
  EXPECT_FALSE(rec.children.count(create->Cols[0]->TableName));
  // An expression key part walks the expression, not the column.
  IndexPartSpecification* exprPart = create->Constraints[0]->Keys[1];
  exprPart->Column = col("unused")->Name;
  ChildRecorder again;
  ASSERT_TRUE(create->Accept(again).ok);
  EXPECT_EQ(again.children[exprPart], std::vector<Node*>{exprPart->Expr});
  // An inline REFERENCES is owned, not walked.
  ColumnOption* inlineRef = create->Cols[0]->Options[2];
  EXPECT_TRUE(again.children[inlineRef].empty());
  // The partition clause walks the method's columns, Sub's expression and
  // every bound and value, nothing of the definitions' options.
  PartitionOptions* p = create->Partition;
  std::vector<Node*> want = {
      p->Method.ColumnNames[0], p->Sub->Expr, p->Definitions[0]->Clause->Exprs[0],
      p->Definitions[1]->Clause->Values[0][0], p->Definitions[1]->Clause->Values[0][1]};
  EXPECT_EQ(again.children[p], want);
  // The records with no walk of their own stop a walk that starts at them.
  SelfVisitor self;
  EXPECT_FALSE(create->LikeIncludingAll->Accept(self).ok);
  EXPECT_FALSE(p->Sub->Accept(self).ok);
  EXPECT_FALSE(p->Method.Interval->Accept(self).ok);
  // A deep copy clones the definitions and their clauses.
  auto* copy = common::ast::DeepCopyOf(arena, create);
  EXPECT_NE(copy->Partition->Definitions[0], p->Definitions[0]);
  EXPECT_NE(copy->Partition->Definitions[0]->Clause, p->Definitions[0]->Clause);
  EXPECT_NE(copy->Cols[0]->Options[1]->IdentityOptions.data(),
            create->Cols[0]->Options[1]->IdentityOptions.data());
}

// Enter answers a fresh copy of the node under test (and of nothing else);
// Leave answers a copy of every child. Records what Leave received.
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
  opr->SelectList->Selects = list<Node>({small("t")});
  auto* cte = make<CommonTableExpression>();
  cte->Name = id("c");
  cte->Query = sub(small("t"));
  auto* withc = make<WithClause>();
  withc->CTEs = list<CommonTableExpression>({make<CommonTableExpression>()});
  withc->CTEs[0]->Query = sub(small("u"));
  auto* prior = make<PriorExpr>();
  prior->Expr = col("c");
  auto* def = make<DefaultExpr>();
  def->Name = col("d")->Name;
  auto* into = make<SelectIntoOption>();
  auto* ret = make<ReturningClause>();
  ret->ExprList = list<ExprNode>({col("a")});
  auto* ts = make<TableSource>();
  ts->Source = table("t");
  ts->SetExpr(arena, lit(1));
  auto* bin_ = bin(opcode::EQ, col("a"), col("b"));
  auto* unit = make<TimeUnitExpr>();
  unit->Unit = TimeUnitDay;
  auto* mergeClause = make<MergeClause>();
  mergeClause->Update = make<MergeUpdateClause>();
  // Tables of FLUSH and the collation of an assignment are not walked.
  auto* flush = make<FlushStmt>();
  flush->Tables = list<TableName>({table("f")});
  auto* assign = make<VariableAssignment>();
  assign->Value = col("v");
  assign->ExtendValue = static_cast<ValueExpr*>(lit("c"));

  struct Case {
    std::string name;
    Node* n;
    // Leave receives the node the walk was given (else Enter's answer).
    bool leaveGetsGiven;
    // The child slot the case looks at; null for a node without walked children.
    std::function<Node*(Node*)> child;
    // Children are walked on the given node (else on Enter's answer).
    bool childrenOnGiven;
    // Whether any node below is entered.
    bool entersChildren;
  } cases[] = {
      {"plain", bin_, false,
       [](Node* n) -> Node* { return static_cast<BinaryOperationExpr*>(n)->L; }, false, true},
      {"MaxValueExpr", make<MaxValueExpr>(), true, nullptr, false, false},
      {"TimeUnitExpr", unit, true, nullptr, false, false},
      {"TrimDirectionExpr", make<TrimDirectionExpr>(), true, nullptr, false, false},
      {"PriorExpr", prior, true, nullptr, false, false},
      {"DefaultExpr", def, false, nullptr, false, false},
      {"SelectIntoOption", into, true, nullptr, false, false},
      {"ReturningClause", ret, false, nullptr, false, false},
      {"TableSource", ts, false,
       [](Node* n) -> Node* { return static_cast<TableSource*>(n)->Source; }, false, true},
      {"Limit", limit, false, [](Node* n) -> Node* { return static_cast<Limit*>(n)->Count; }, true,
       true},
      {"SetOprStmt", opr, true,
       [](Node* n) -> Node* { return static_cast<SetOprStmt*>(n)->SelectList; }, true, true},
      {"CommonTableExpression", cte, true,
       [](Node* n) -> Node* { return static_cast<CommonTableExpression*>(n)->Query; }, true, true},
      {"WaitOrNowaitClause", make<WaitOrNowaitClause>(), true, nullptr, false, false},
      {"AlterSessionStmt", make<AlterSessionStmt>(), true, nullptr, false, false},
      {"CreateUserStmt", make<CreateUserStmt>(), false, nullptr, false, false},
      {"FlushStmt", flush, false, nullptr, false, false},
      {"MergeClause", mergeClause, true,
       [](Node* n) -> Node* { return static_cast<MergeClause*>(n)->Update; }, true, true},
      {"VariableAssignment", assign, false,
       [](Node* n) -> Node* { return static_cast<VariableAssignment*>(n)->Value; }, false, true},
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
  // WithClause: the CTEs are walked, their answers dropped, Leave gets the clause.
  CommonTableExpression* first = withc->CTEs[0];
  testing::CopyVisitor copy(arena);
  VisitResult r = withc->Accept(copy);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(withc->CTEs[0], first);
  EXPECT_EQ(copy.left.back(), WithClause::kKind);
}

// A visitor that stops the walk at nodes of one kind.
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

TEST_F(WalkTest, ListAndChildDeviations) {
  // Deferred hints: the first hint's answer is not stored when the second stops.
  auto* alter = make<AlterIndexStmt>();
  alter->TableHints = list<TableOptimizerHint>({hint("a"), hint("b")});
  TableOptimizerHint* h0 = alter->TableHints[0];
  StopAt stop(arena, TableOptimizerHint::kKind);
  EXPECT_FALSE(alter->Accept(stop).ok);
  EXPECT_EQ(alter->TableHints[0], h0);
  auto* sel = small("t");
  sel->SetTableHints(arena, list<TableOptimizerHint>({hint("a"), hint("b")}));
  h0 = sel->TableHints()[0];
  StopAt stop2(arena, TableOptimizerHint::kKind);
  EXPECT_FALSE(sel->Accept(stop2).ok);
  EXPECT_EQ(sel->TableHints()[0], h0);
  for (Node* n :
       {static_cast<Node*>(make<DropTableStmt>()), static_cast<Node*>(make<RenameTableStmt>())}) {
    List<TableOptimizerHint*>& hints = n->Kind() == DropTableStmt::kKind
                                           ? static_cast<DropTableStmt*>(n)->TableHints
                                           : static_cast<RenameTableStmt*>(n)->TableHints;
    hints = list<TableOptimizerHint>({hint("a"), hint("b")});
    h0 = hints[0];
    StopAt stopHints(arena, TableOptimizerHint::kKind);
    EXPECT_FALSE(n->Accept(stopHints).ok);
    EXPECT_EQ(hints[0], h0);
  }
  // Without a stop both are replaced.
  testing::CopyVisitor copy(arena);
  ASSERT_TRUE(alter->Accept(copy).ok);
  EXPECT_NE(alter->TableHints[0], h0);

  // ValuesExpr: an answer that is no column reference empties Column, and
  // printing then fails instead of reading it.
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
  EXPECT_TRUE(testing::IsNotSupported(printStatus(values)));

  // AggregateFuncExpr walks its window only when it is not empty; a window
  // call always does.
  auto* agg = make<AggregateFuncExpr>();
  agg->F = "SUM";
  agg->Spec = make<WindowSpec>();
  ChildRecorder rec;
  ASSERT_TRUE(agg->Accept(rec).ok);
  EXPECT_TRUE(rec.children[agg].empty());
  agg->Spec->Name = ci("w");
  agg->Spec->OnlyAlias = true;
  ChildRecorder rec2;
  ASSERT_TRUE(agg->Accept(rec2).ok);
  EXPECT_EQ(rec2.children[agg], std::vector<Node*>{agg->Spec});
  auto* win = make<WindowFuncExpr>();
  win->F = "ROW_NUMBER";
  win->Spec = make<WindowSpec>();
  ChildRecorder rec3;
  ASSERT_TRUE(win->Accept(rec3).ok);
  EXPECT_EQ(rec3.children[win], std::vector<Node*>{win->Spec});

  // FrameClause: a stop at Start ends the walk before End.
  auto* frame = make<FrameClause>();
  frame->Extent = {make<FrameBound>(), make<FrameBound>()};
  FrameBound* end = frame->Extent.End;
  class StopFirstBound final : public Visitor {
   public:
    EnterResult Enter(Node* n) override { return {n, false}; }
    VisitResult Leave(Node* n) override {
      if (isa<FrameBound>(n)) {
        left.push_back(n);
        return {n, false};
      }
      return {n, true};
    }
    std::vector<Node*> left;
  } stopBound;
  EXPECT_FALSE(frame->Accept(stopBound).ok);
  EXPECT_EQ(stopBound.left, std::vector<Node*>{frame->Extent.Start});
  EXPECT_EQ(frame->Extent.End, end);

  // TrueExpr walks as a leaf: a walk that reaches one goes on past it.
  auto* t = make<TrueExpr>();
  BinaryOperationExpr* both = bin(opcode::LogicAnd, t, col("a"));
  ChildRecorder rec4;
  VisitResult r = both->Accept(rec4);
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.node, both);
  EXPECT_EQ(rec4.children[both], (std::vector<Node*>{t, both->R}));
  EXPECT_EQ(print(common::ast::DeepCopy(arena, t)), " 1=1 ");
}

// Every type of the node list is built with its children filled, walked and
// copied; the walks and copies reach every listed kind.
// Every name of a listed type's member list, set to SQL text, prints only
// between quotes for every target.
TEST_F(WalkTest, EveryNameSlotPrintsQuoted) {
  std::size_t printed = common::ast::testing::ExpectNamesQuoted(
      AllNodeTypes{}, arena, [this] { return lit(1); },
      [](Node* n, const common::format::DialectRow& row, std::string* out) {
        RestoreCtx ctx(2049, out, row, common::constant::MYSQL);
        return n->Restore(ctx);
      },
      TableOptimizerHint::kKind);
  EXPECT_GT(printed, 1000u);
}

TEST_F(WalkTest, EveryListedTypeWalksAndCopies) {
  std::set<NodeKind> reached = common::ast::testing::WalkEveryListedType<AllNodeTypes>(
      arena, [this] { return lit(1); },
      [this](Node* n) {
        common::ast::testing::Printed p;
        Status st = printStatus(n, 2049, 5, &p.text);
        if (!st.ok()) p.error = st.error().Text();
        return p;
      });
  for (uint16_t k = kMySqlKindNone + 1; k < kMySqlKindEnd; k++) {
    EXPECT_TRUE(reached.count(KindOf(static_cast<MySqlKind>(k))))
        << TypeNameOf(KindOf(static_cast<MySqlKind>(k))) << " not reached";
  }
  EXPECT_EQ(TypeNameOf(SelectStmt::kKind), "SelectStmt");
  EXPECT_EQ(TypeNameOf(KindOf(kUseStmt)), "UseStmt");
  EXPECT_EQ(TypeNameOf(KindOf(kAggregateFuncExpr)), "AggregateFuncExpr");
}

}  // namespace
}  // namespace quorin::mysql_parser::oracle_parser::ast
