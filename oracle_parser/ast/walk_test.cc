// A walk that replaces every node with a copy of itself leaves the printed
// text unchanged, and reaches every node type of the tree's query part.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "common/ast/hooks.h"
#include "common/ast/listed_types_test_util.h"
#include "common/ast/name_slots_test_util.h"
#include "common/ast/pivot.h"
#include "common/dbbase/type.h"
#include "common/types/field_type.h"
#include "common/valueop/datum.h"
#include "common/valueop/value_expr.h"
#include "oracle_parser/ast/accounts.h"
#include "oracle_parser/ast/all_nodes.h"
#include "oracle_parser/ast/ddl_alter_table.h"
#include "oracle_parser/ast/ddl_create_table.h"
#include "oracle_parser/ast/ddl_objects.h"
#include "oracle_parser/ast/ddl_view_sequence.h"
#include "oracle_parser/ast/dml_delete.h"
#include "oracle_parser/ast/dml_insert.h"
#include "oracle_parser/ast/dml_merge.h"
#include "oracle_parser/ast/dml_select.h"
#include "oracle_parser/ast/dml_update.h"
#include "oracle_parser/ast/flag.h"
#include "oracle_parser/ast/functions.h"
#include "oracle_parser/ast/plsql.h"
#include "oracle_parser/ast/show.h"
#include "oracle_parser/ast/test_util.h"
#include "oracle_parser/ast/utility_stmts.h"

namespace quorin::oracle_parser::ast {
namespace {

class WalkTest : public testing::AstTest {
 protected:
  ExprNode* lit(const common::valueop::Value& v) {
    return common::ast::NewValueExpr(arena, v, "", "");
  }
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
    cmp->All = true;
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

    // Calls.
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
    auto* wspec = make<WindowSpec>();
    wspec->OrderBy = orderBy(col("d"));
    win->Spec = wspec;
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

  // Every data-changing statement with each of its parts, and the PL/SQL
  // and SQL*Plus nodes.
  std::vector<Node*> changeStatements() {
    auto cols = [&](std::initializer_list<std::string_view> names) {
      List<common::ast::ColumnName*> l;
      for (std::string_view n : names) l.push_back(arena, col(n)->Name);
      return l;
    };
    auto assign = [&](std::string_view c, ExprNode* v) {
      auto* a = make<Assignment>();
      a->Column = col(c)->Name;
      a->Expr = v;
      return a;
    };
    auto hints = [&]() {
      auto* h = make<TableOptimizerHint>();
      h->HintName = ci("LEADING");
      HintTable t;
      t.TableName = ci("t");
      t.PartitionList = List<CIStr>(arena, {ci("p")});
      h->Tables.push_back(arena, t);
      return list<TableOptimizerHint>({h, NewPgIndexHint(arena, id("t"), id("i"))});
    };
    auto returning = [&]() {
      auto* r = make<ReturningClause>();
      r->Returning = true;
      r->ExprList = list<ExprNode>({col("a")});
      r->DataItemFieldList = make<FieldList>();
      r->DataItemFieldList->Fields = list<SelectField>({with1<SelectField>(col("x"))});
      return r;
    };
    auto into = [&](std::string_view t) {
      auto* c = make<InsertIntoClause>();
      c->Table = refs(single(src(table(t))));
      c->Columns = cols({"a"});
      c->Lists = list<ExprNode>({lit(1)});
      return c;
    };

    auto* ins = make<InsertStmt>();
    ins->TableHints = hints();
    ins->Table = refs(single(src(table("t"))));
    ins->Columns = cols({"a", "b"});
    ins->Lists = List<List<ExprNode*>>(
        arena, {list<ExprNode>({lit(1), col("c")}), list<ExprNode>({lit(2), lit(3)})});
    ins->Setlist = list<Assignment>({assign("a", lit(1))});
    ins->OnDuplicate = list<Assignment>({assign("b", lit(2))});
    ins->Partition = make<Partition>();
    ins->Partition->PartitionName = id("p");
    ins->Returning = returning();
    ins->IsMultiInsert = true;
    ins->AdditionalContent = "ON DUPLICATE KEY UPDATE NOTHING";
    auto* insSelect = make<InsertStmt>();
    insSelect->Table = refs(single(src(table("t"))));
    insSelect->Select = small("s");

    auto* when = make<InsertAllWhenThenClause>();
    when->Expr = bin(opcode::GT, col("a"), lit(1));
    when->InsertIntoClauseList = list<InsertIntoClause>({into("t1")});
    auto* otherwise = make<InsertAllElseClause>();
    otherwise->InsertIntoClauseList = list<InsertIntoClause>({into("t2")});
    auto* all = make<InsertAllStmt>();
    all->TableHints = hints();
    all->InsertAllWhenThenList = list<InsertAllWhenThenClause>({when});
    all->InsertAllElse = otherwise;
    all->Select = small("s");
    auto* allInto = make<InsertAllStmt>();
    allInto->InsertIntoClauseList = list<InsertIntoClause>({into("t1"), into("t2")});

    auto* upd = make<UpdateStmt>();
    upd->With = make<WithClause>();
    auto* cte = make<CommonTableExpression>();
    cte->Name = id("w");
    cte->Query = sub(small("base"));
    upd->With->CTEs = list<CommonTableExpression>({cte});
    upd->TableHints = hints();
    upd->TableRefs = refs(single(src(table("t"))));
    auto* tuple = make<Assignment>();
    tuple->Columns = cols({"a", "b"});
    tuple->Expr = sub(small("q"));
    upd->List = list<Assignment>({assign("a", lit(1)), tuple});
    upd->From = refs(single(src(table("f"))));
    upd->Where = col("w");
    upd->Order = orderBy(col("o"));
    upd->Limit = make<Limit>();
    upd->Limit->Count = lit(1);
    upd->Returning = returning();

    auto* del = make<DeleteStmt>();
    auto* delWith = make<WithClause>();
    auto* delCte = make<CommonTableExpression>();
    delCte->Name = id("d");
    delCte->Query = sub(small("base"));
    delWith->CTEs = list<CommonTableExpression>({delCte});
    del->With = delWith;
    del->TableHints = hints();
    del->TableRefs = refs(single(src(table("t"))));
    del->IsMultiTable = true;
    del->Tables = make<DeleteTableList>();
    del->Tables->Tables = list<TableName>({table("t")});
    del->Where = col("w");
    del->Order = orderBy(col("o"));
    del->Limit = make<Limit>();
    del->Limit->Count = lit(1);
    del->Partition = make<Partition>();
    del->Partition->PartitionName = id("p");
    del->Returning = returning();

    auto* upBranch = make<MergeUpdateClause>();
    upBranch->SetList = list<Assignment>({assign("b", col("s.b"))});
    upBranch->Where = col("u");
    upBranch->DeleteWhere = col("dw");
    auto* inBranch = make<MergeInsertClause>();
    inBranch->InsertColumnNames = cols({"a"});
    inBranch->InsertValues = make<RowExpr>();
    inBranch->InsertValues->Values = list<ExprNode>({col("s.a")});
    inBranch->Where = col("iw");
    auto* merge = make<MergeStmt>();
    merge->TableHints = hints();
    merge->InsertTarget = src(table("t"));
    merge->UsingValuesLists = List<List<ExprNode*>>(arena, {list<ExprNode>({lit(1), lit(2)})});
    merge->UsingAsName = id("s");
    merge->Columns = cols({"a", "b"});
    merge->BracketsOn = bin(opcode::EQ, col("t.a"), col("s.a"));
    merge->MergeUpdateInsert = make<MergeClause>();
    merge->MergeUpdateInsert->Update = upBranch;
    merge->MergeUpdateInsert->Insert = inBranch;
    auto* mergeSrc = make<MergeStmt>();
    mergeSrc->InsertTarget = src(table("t"));
    mergeSrc->UsingSource = src(small("s"), "s");
    mergeSrc->BracketsOn = col("c");
    mergeSrc->MergeUpdateInsert = make<MergeClause>();
    mergeSrc->MergeUpdateInsert->Update = upBranch;

    auto* var = make<ColumnNameOrUserVar>();
    var->ColumnName = col("c")->Name;
    var->UserVar = make<VariableExpr>();
    var->UserVar->Name = "v";
    auto* call = make<CallStmt>();
    call->Procedure = make<FuncCallExpr>();
    call->Procedure->FnName = ci("p");
    call->Procedure->Args = list<ExprNode>({lit(1)});
    auto* intoClause = make<IntoClause>();
    intoClause->IntoClauseTp = true;
    intoClause->IntoClauseFieldList = make<FieldList>();
    intoClause->IntoClauseFieldList->Fields = list<SelectField>({with1<SelectField>(col("x"))});
    auto* plsqlSelect = small("s");
    plsqlSelect->SetIntoClause(arena, intoClause);
    auto* ret = make<ReturnStatement>();
    ret->Expr = col("r");
    auto* value = make<VariableValue>();
    value->Tp = DeclareOptDefaultTypeAssignmentEq;
    value->Value = lit(1);
    auto* object = make<ObjectName>();
    object->Schema = id("s");
    object->Name = id("n");
    auto* spool = make<SqlPlusStatement>();
    spool->SqlPlusType = SqlPlusTypeSpool;
    return {ins, insSelect, all,         allInto, upd,   del,    merge, mergeSrc,
            var, call,      plsqlSelect, ret,     value, object, spool};
  }

  SetOprStmt* everything() {
    auto* big = make<SelectStmt>();
    big->Fields = make<FieldList>();
    big->Fields->Fields = expressionFields();
    auto* on = make<OnCondition>();
    on->Expr = bin(opcode::EQ, col("a"), col("b"));
    auto* j = make<Join>();
    j->Left = src(table("t1"), "x");
    j->Right = src(small("inner"), "y");
    j->Tp = LeftJoin;
    j->SetOn(arena, on);
    big->From = refs(j);
    big->Where = bin(opcode::LogicAnd, bin(opcode::GT, col("a"), lit(1)), col("flag"));
    big->SetHierarchicalQueryClause(arena, make<HierarchicalQueryClause>());
    big->HierarchicalQueryClause()->ConnectExpr = col("c");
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
    big->AfterSetOperator = UnionAll;
    // Records a copy owns: their nodes must not be shared either.
    big->SelectStmtOpts = arena.New<SelectStmtOpts>();
    big->SelectStmtOpts->TableHints = list<Node>({lit(9)});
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
  // Every DDL node type with a walk, under statements or as roots of their own.
  std::vector<Node*> ddlRoots() {
    namespace model = common::model;
    auto part = [&](std::string_view c) {
      auto* p = make<IndexPartSpecification>();
      p->Column = col(c)->Name;
      return p;
    };
    auto seq = [&](SequenceOptionType tp, int64_t v) {
      auto* o = make<SequenceOption>();
      o->Tp = tp;
      o->IntValue = v;
      return o;
    };
    auto hint = [&](std::string_view n) {
      auto* h = make<TableOptimizerHint>();
      h->HintName = ci(n);
      return h;
    };
    auto* refer = make<ReferenceDef>();
    refer->Table = table("p");
    refer->IndexPartSpecifications = list<IndexPartSpecification>({part("a")});
    refer->OnDelete = make<OnDeleteOpt>();
    refer->OnDelete->ReferOpt = model::ReferOptionCascade;
    refer->OnUpdate = make<OnUpdateOpt>();
    auto* fk = make<Constraint>();
    fk->Tp = ConstraintForeignKey;
    fk->Keys = list<IndexPartSpecification>({part("a")});
    fk->Refer = refer;
    auto* pk = make<Constraint>();
    pk->Tp = ConstraintPrimaryKey;
    auto* exprKey = make<IndexPartSpecification>();
    exprKey->Expr = bin(opcode::Plus, col("a"), lit(1));
    pk->Keys = list<IndexPartSpecification>({exprKey});
    pk->Option = make<IndexOption>();
    pk->Option->IndexName = id("pk_idx");
    auto* check = make<Constraint>();
    check->Tp = ConstraintCheck;
    check->Expr = bin(opcode::GT, col("a"), lit(0));
    auto* dflt = make<ColumnOption>();
    dflt->Tp = ColumnOptionDefaultValue;
    dflt->Expr = lit(0);
    auto* identity = make<ColumnOption>();
    identity->Tp = ColumnOptionGeneratedByDefault;
    identity->IdentityOptions = list<SequenceOption>({seq(SequenceStartWith, 1)});
    auto* colRef = make<ColumnOption>();
    colRef->Tp = ColumnOptionReference;
    colRef->Refer = refer;
    auto* cdef = make<ColumnDef>();
    cdef->Name = col("a")->Name;
    cdef->Tp = arena.New<common::types::FieldType>(common::dbbase::TypeLonglong);
    cdef->Options = list<ColumnOption>({dflt, identity, colRef});
    auto* engine = make<TableOption>();
    engine->Tp = TableOptionEngine;
    engine->StrValue = "x";
    engine->Value = static_cast<ValueExpr*>(lit(1));
    engine->TimeUnitValue = make<TimeUnitExpr>();
    engine->TimeUnitValue->Unit = TimeUnitDay;
    auto* uni = make<TableOption>();
    uni->Tp = TableOptionUnion;
    uni->TableNames = list<TableName>({table("u1")});

    auto* parts = make<PartitionOptions>();
    parts->Method.Tp = model::PartitionTypeList;
    parts->Method.ColumnNames = list<ColumnName>({col("a")->Name});
    parts->Sub = arena.New<PartitionMethod>();
    parts->Sub->Tp = model::PartitionTypeHash;
    parts->Sub->Expr = col("b");
    auto* clause = arena.New<PartitionDefinitionClause>();
    clause->Kind = PartitionDefinitionClauseIn;
    clause->Values = List<List<ExprNode*>>(
        arena, {List<ExprNode*>(arena, {lit(1)}), List<ExprNode*>(arena, {lit(2)})});
    auto* pdef = arena.New<PartitionDefinition>();
    pdef->Name = id("p1");
    pdef->Clause = clause;
    pdef->Options = list<TableOption>({uni});
    auto* sub = arena.New<SubPartitionDefinition>();
    sub->Name = ci("s1");
    pdef->Sub = List<SubPartitionDefinition*>(arena, {sub});
    parts->Definitions = List<PartitionDefinition*>(arena, {pdef});
    auto* ranges = make<PartitionOptions>();
    ranges->Method.Tp = model::PartitionTypeRange;
    ranges->Method.Expr = col("d");
    ranges->Method.Interval = make<PartitionInterval>();
    ranges->Method.Interval->IntervalExpr.Expr = lit(5);
    auto* below = arena.New<PartitionDefinitionClause>();
    below->Kind = PartitionDefinitionClauseLessThan;
    below->Exprs = list<ExprNode>({lit(10)});
    auto* rdef = arena.New<PartitionDefinition>();
    rdef->Name = id("r1");
    rdef->Clause = below;
    ranges->Definitions = List<PartitionDefinition*>(arena, {rdef});

    auto* create = make<CreateTableStmt>();
    create->TableHints = list<TableOptimizerHint>({hint("h")});
    create->Table = table("t");
    create->Cols = list<ColumnDef>({cdef});
    create->Constraints = list<Constraint>({fk, pk, check});
    create->Options = list<TableOption>({engine});
    create->Partition = parts;
    auto* cc = make<ColumnComment>();
    cc->ColumnName = col("a")->Name;
    cc->Comment = make<ColumnOption>();
    cc->Comment->Tp = ColumnOptionComment;
    cc->Comment->Expr = lit("x");
    auto* cs = make<CommentStmt>();
    cs->ObjectType = ObjectTypeConstraint;
    cs->Node = col("ck");
    cs->TableName = table("t");
    cs->Comment = "y";
    create->Comment = make<Comment>();
    create->Comment->TableName = table("t");
    create->Comment->ColumnComment = list<ColumnComment>({cc});
    create->Comment->ConstraintComment = list<CommentStmt>({cs});
    auto* index = make<CreateIndexStmt>();
    index->TableHints = list<TableOptimizerHint>({hint("ih")});
    index->IndexName = id("i");
    index->Table = table("t");
    index->IndexPartSpecifications = list<IndexPartSpecification>({part("a")});
    index->IndexRelationClause = make<IndexRelationClause>();
    index->IndexRelationClause->TableSpace = make<TableSpaceOpt>();
    index->IndexRelationClause->TableSpace->Name = id("ts");
    create->CreateIndexStmts = list<CreateIndexStmt>({index});
    create->LikeIncludingAll = make<LikeIncludingAll>();
    create->LikeIncludingAll->Name = id("src");
    auto* asSelect = make<CreateTableStmt>();
    asSelect->Table = table("t2");
    asSelect->ReferTable = table("t1");
    asSelect->Select = small("src");
    asSelect->Partition = ranges;
    asSelect->SetIdentityInsertStmt = make<SetIdentityInsertStmt>();
    asSelect->SetIdentityInsertStmt->Table = table("t2");
    auto* identityStmt = make<SetIdentityInsertStmt>();
    identityStmt->Table = table("t3");

    auto* view = make<CreateViewStmt>();
    view->ViewName = table("v");
    view->Cols = List<CIStrPro>(arena, {id("a")});
    view->Select = small("vt");
    auto* seqStmt = make<CreateSequenceStmt>();
    seqStmt->Name = table("s");
    seqStmt->SeqOptions = list<SequenceOption>({seq(SequenceCache, 3)});
    auto* drop = make<DropTableStmt>();
    drop->TableHints = list<TableOptimizerHint>({hint("dh")});
    drop->Table = table("t");
    auto* dropIndex = make<DropIndexStmt>();
    dropIndex->IndexName = id("i");
    dropIndex->TableHints = list<TableOptimizerHint>({hint("xh")});
    auto* dropSeq = make<DropSequenceStmt>();
    dropSeq->Sequences = list<TableName>({table("s1")});
    auto* rename = make<RenameTableStmt>();
    rename->OldName = id("a");
    rename->NewName = id("b");
    auto* lock = make<LockTableStmt>();
    lock->LockTables = List<LockTable*>(arena, {arena.New<LockTable>(LockTable{table("l1")})});
    lock->TableHints = list<TableOptimizerHint>({hint("lh")});
    lock->WaitOrNot = make<WaitOrNowaitClause>();
    auto* locks = make<LockTablesStmt>();
    locks->TableLocks = List<TableLock*>(
        arena, {arena.New<TableLock>(TableLock{table("l2"), model::TableLockRead})});
    auto* pos = make<ColumnPosition>();
    pos->Tp = ColumnPositionAfter;
    pos->RelativeColumn = col("a")->Name;
    auto* algo = make<IndexLockAndAlgorithm>();
    algo->AlgorithmTp = AlgorithmTypeCopy;
    auto* colDefPlain = make<ColumnDef>();
    colDefPlain->Name = col("z")->Name;
    return {create,
            asSelect,
            identityStmt,
            seq(SequenceGlobal, 0),
            index->IndexRelationClause,
            index->IndexRelationClause->TableSpace,
            view,
            seqStmt,
            drop,
            dropIndex,
            dropSeq,
            rename,
            lock,
            locks,
            make<UnlockTablesStmt>(),
            pos,
            algo,
            colDefPlain,
            cs,
            create->Comment,
            index};
  }

  // EXPLAIN, SET, DO, ROLLBACK, USE and ALTER INDEX.
  std::vector<Node*> utilityRoots() {
    auto* explain = make<ExplainStmt>();
    explain->Stmt = small("e");
    explain->Format = "row";
    auto* names = make<VariableAssignment>();
    names->Name = SetNames;
    names->Value = lit(1);
    names->ExtendValue = common::ast::NewValueExpr(arena, common::valueop::Value("bin"), "", "");
    auto* user = make<VariableAssignment>();
    user->Name = "a";
    user->Value = lit(2);
    auto* schema = make<VariableAssignment>();
    schema->Name = "d";
    schema->IsGuassDB = true;
    auto* set = make<SetStmt>();
    set->Variables = list<VariableAssignment>({names, user, schema});
    auto* doStmt = make<DoStmt>();
    doStmt->Exprs = list<ExprNode>({lit(3), col("c")});
    auto* rollback = make<RollbackStmt>();
    rollback->SavepointName = "s";
    auto* use = make<UseStmt>();
    use->DBName = "d";
    auto* alterIndex = make<AlterIndexStmt>();
    auto* h = make<TableOptimizerHint>();
    h->HintName = ci("ah");
    alterIndex->TableHints = list<TableOptimizerHint>({h});
    alterIndex->OldIndexName = id("i");
    alterIndex->AlterIndexOption = AlterOptionTypeRebuild;
    return {explain, set, doStmt, rollback, use, alterIndex};
  }

  // Account statements: their records are copied, privileges walked.
  std::vector<Node*> accountRoots() {
    auto user = [&](std::string_view n) {
      auto* u = arena.New<UserIdentity>();
      u->Username = n;
      u->Hostname = "%";
      return u;
    };
    auto spec = [&](std::string_view n) {
      auto* s = arena.New<UserSpec>();
      s->User = user(n);
      s->AuthOpt = arena.New<AuthOption>();
      s->AuthOpt->ByAuthString = true;
      s->AuthOpt->AuthString = id("pw");
      return s;
    };
    auto* role = arena.New<RoleIdentity>();
    role->Username = "r";
    auto* priv = make<PrivElem>();
    priv->Priv = common::dbbase::SelectPriv;
    priv->Cols = list<ColumnName>({col("c")->Name});
    priv->ColsPresent = true;
    auto* grant = make<GrantStmt>();
    grant->Privs = list<PrivElem>({priv});
    grant->Level = arena.New<GrantLevel>();
    grant->Level->Level = GrantLevelGlobal;
    grant->Users = List<UserSpec*>(arena, {spec("u")});
    auto* revoke = make<RevokeStmt>();
    auto* all = make<PrivElem>();
    all->Priv = common::dbbase::AllPriv;
    revoke->Privs = list<PrivElem>({all});
    revoke->Level = arena.New<GrantLevel>();
    revoke->Users = List<UserSpec*>(arena, {spec("v")});
    auto* create = make<CreateUserStmt>();
    create->Specs = List<UserSpec*>(arena, {spec("a")});
    create->CommentOrAttributeOption = arena.New<CommentOrAttributeOption>();
    create->CommentOrAttributeOption->Value = "x";
    auto* alter = make<AlterUserStmt>();
    alter->Specs = List<UserSpec*>(arena, {spec("b")});
    auto* lock = arena.New<PasswordOrLockOption>();
    lock->Type = Lock;
    alter->PasswordOrLockOptions = List<PasswordOrLockOption*>(arena, {lock});
    alter->MultiSql = true;
    auto* drop = make<DropUserStmt>();
    drop->UserList = List<UserIdentity*>(arena, {user("c")});
    auto* setRole = make<SetRoleStmt>();
    setRole->RoleList = List<RoleIdentity*>(arena, {role});
    auto* setDefault = make<SetDefaultRoleStmt>();
    setDefault->RoleList = List<RoleIdentity*>(arena, {role});
    setDefault->UserList = List<UserIdentity*>(arena, {user("d")});
    auto* grantRole = make<GrantRoleStmt>();
    grantRole->Roles = List<RoleIdentity*>(arena, {role});
    grantRole->Users = List<UserIdentity*>(arena, {user("e")});
    auto* revokeRole = make<RevokeRoleStmt>();
    revokeRole->Roles = List<RoleIdentity*>(arena, {role});
    revokeRole->Users = List<UserIdentity*>(arena, {user("f")});
    auto* pair = make<UserToUser>();
    pair->OldUser = user("g");
    pair->NewUser = user("h");
    auto* show = make<ShowStmt>();
    show->Tp = ShowGrants;
    show->User = user("s");
    show->Roles = List<RoleIdentity*>(arena, {role});
    show->RolesPresent = true;
    show->Table = table("t");
    show->Column = col("c")->Name;
    show->Pattern = make<PatternLikeExpr>();
    show->Pattern->Pattern = lit(1);
    show->Where = lit(2);
    show->Limit = make<Limit>();
    show->Limit->Count = lit(3);
    return {grant,      revoke,    create,     alter, drop, setRole,
            setDefault, grantRole, revokeRole, pair,  show};
  }

  // TRUNCATE, synonyms, ALTER SEQUENCE, tablespaces and routine drops.
  std::vector<Node*> objectRoots() {
    auto hints = [&](std::string_view n) {
      auto* h = make<TableOptimizerHint>();
      h->HintName = ci(n);
      return list<TableOptimizerHint>({h});
    };
    auto object = [&](std::string_view n) {
      auto* o = make<ObjectName>();
      o->Name = id(n);
      return o;
    };
    auto* truncate = make<TruncateTableStmt>();
    truncate->Table = table("t");
    truncate->Table->SetTableList(arena, list<TableName>({table("p1")}));
    truncate->TableHints = hints("th");
    auto* synonym = make<CreateSynonymStmt>();
    synonym->SynonymName = object("s");
    synonym->ObjectName = object("o");
    auto* dropSynonym = make<DropSynonymStmt>();
    dropSynonym->SynonymName = object("s");
    auto* alterSeq = make<AlterSequenceStmt>();
    alterSeq->Name = table("seq");
    auto* option = make<SequenceOption>();
    option->Tp = SequenceCache;
    option->IntValue = 2;
    alterSeq->SeqOptions = list<SequenceOption>({option});
    auto* space = make<CreateTableSpaceStmt>();
    space->TableSpaceName = id("ts");
    auto* dropSpace = make<DropTableSpaceStmt>();
    dropSpace->TableSpaceName = id("ts");
    auto* dropFunction = make<DropFunctionStmt>();
    dropFunction->FuncName = id("f");
    dropFunction->TableHints = hints("fh");
    auto* dropProcedure = make<DropProcedureStmt>();
    dropProcedure->ProcName = id("p");
    dropProcedure->TableHints = hints("ph");
    auto* dropPackage = make<DropPackageStmt>();
    dropPackage->PackageName = id("k");
    dropPackage->TableHints = hints("kh");
    auto* dropTrigger = make<DropTriggerStmt>();
    dropTrigger->TriggerName = id("g");
    dropTrigger->TableHints = hints("gh");
    return {truncate,  synonym,      dropSynonym,   alterSeq,    space,
            dropSpace, dropFunction, dropProcedure, dropPackage, dropTrigger};
  }

  // ALTER TABLE with actions that own every kind of child.
  std::vector<Node*> alterTableRoots() {
    auto column = [&](std::string_view n) {
      auto* c = make<ColumnDef>();
      c->Name = col(n)->Name;
      return c;
    };
    auto* add = make<AlterTableSpec>();
    add->Tp = AlterTableAddColumns;
    add->NewColumns = list<ColumnDef>({column("a")});
    auto* pk = make<Constraint>();
    pk->Tp = ConstraintPrimaryKey;
    pk->Name = "pk";
    add->NewConstraints = list<Constraint>({pk});
    auto* change = make<AlterTableSpec>();
    change->Tp = AlterTableChangeColumn;
    change->OldColumnName = col("o")->Name;
    change->NewColumns = list<ColumnDef>({column("n")});
    change->Position = make<ColumnPosition>();
    auto* rename = make<AlterTableSpec>();
    rename->Tp = AlterTableRenameTable;
    rename->NewTable = table("t2");
    auto* check = make<AlterTableSpec>();
    check->Tp = AlterTableAddConstraint;
    check->Constraint = make<Constraint>();
    check->Constraint->Tp = ConstraintCheck;
    check->Constraint->Expr = lit(1);
    auto* reorg = make<AlterTableSpec>();
    reorg->Tp = AlterTableReorganizePartition;
    reorg->PartitionNames = List<CIStrPro>(arena, {id("p")});
    reorg->PartDefinitionsPresent = true;
    auto* def = arena.New<PartitionDefinition>();
    def->Name = id("d");
    def->Clause = arena.New<PartitionDefinitionClause>();
    def->Clause->Kind = PartitionDefinitionClauseLessThan;
    def->Clause->Exprs = list<ExprNode>({lit(10)});
    reorg->PartDefinitions = List<PartitionDefinition*>(arena, {def});
    auto* opts = make<AlterTableSpec>();
    opts->Tp = AlterTableOption;
    auto* engine = make<TableOption>();
    engine->Tp = TableOptionEngine;
    engine->StrValue = "x";
    opts->Options = list<TableOption>({engine});
    auto* attrs = make<AlterTableSpec>();
    attrs->Tp = AlterTableAttributes;
    attrs->AttributesSpec = make<AttributesSpec>();
    attrs->AttributesSpec->Default = true;
    auto* stats = make<AlterTableSpec>();
    stats->Tp = AlterTableStatsOptions;
    stats->StatsOptionsSpec = make<StatsOptionsSpec>();
    stats->StatsOptionsSpec->StatsOptions = "s";
    auto* order = make<AlterTableSpec>();
    order->Tp = AlterTableOrderByColumns;
    auto* item = make<AlterOrderItem>();
    item->Column = col("z")->Name;
    order->OrderByList = list<AlterOrderItem>({item});
    auto* stmt = make<AlterTableStmt>();
    stmt->Table = table("t");
    auto* h = make<TableOptimizerHint>();
    h->HintName = ci("ath");
    stmt->TableHints = list<TableOptimizerHint>({h});
    stmt->Specs =
        list<AlterTableSpec>({add, change, rename, check, reorg, opts, attrs, stats, order});
    auto* comment = make<CommentStmt>();
    comment->ObjectType = ObjectTypeTable;
    comment->Node = col("t");
    stmt->Comment = list<CommentStmt>({comment});
    return {stmt, attrs->AttributesSpec, stats->StatsOptionsSpec};
  }
};

// Records, for every node a walk enters, the children entered below it.
class ChildRecorder final : public common::ast::Visitor {
 public:
  common::ast::EnterResult Enter(Node* n) override {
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

// Every node under n that n owns (ChildSet::Owned), n included.
std::set<Node*> owned(Node* n) {
  std::set<Node*> all{n};
  std::vector<Node*> todo{n};
  while (!todo.empty()) {
    Node* at = todo.back();
    todo.pop_back();
    at->ForEachChild(
        [&](common::ast::ChildRef ref) {
          if (all.insert(ref.get()).second) todo.push_back(ref.get());
          return true;
        },
        common::ast::ChildSet::Owned);
  }
  return all;
}

// Answers every node itself.
class SelfVisitor final : public common::ast::Visitor {
 public:
  common::ast::EnterResult Enter(Node* n) override { return {n, false}; }
  VisitResult Leave(Node* n) override { return {n, true}; }
};

TEST_F(WalkTest, CopyEveryNodeKeepsText) {
  auto* del = make<DeleteTableList>();
  del->Tables = list<TableName>({table("d1")});
  auto* part = make<Partition>();
  part->PartitionName = id("p");
  auto* wait = make<WaitOrNowaitClause>();
  wait->WaitOrNotType = common::model::WaitOrNowaitNowait;
  auto* into = make<SelectIntoOption>();
  into->Tp = SelectIntoOutfile;
  into->FileName = "f";
  auto* fl = make<FieldList>();
  fl->Fields = list<SelectField>({with1<SelectField>(col("a"))});
  // The shared node types: a table with every clause after its name.
  auto cname = [&](std::string_view n) {
    auto* c = make<common::ast::ColumnName>();
    c->Name = id(n);
    return c;
  };
  auto named = [&](ExprNode* e, std::string_view as) {
    auto* n = make<common::ast::ExprOptAsName>();
    n->Expr = e;
    n->OptAs = id(as);
    return n;
  };
  TableName* pivoted = table("sales");
  pivoted->SetAsOf(arena, make<common::ast::AsOfClause>());
  pivoted->AsOf()->TsExpr = lit(7);
  pivoted->SetTableSample(arena, make<common::ast::TableSample>());
  pivoted->TableSample()->SampleMethod = common::ast::SampleMethodTypeSystem;
  pivoted->TableSample()->Expr = lit(10);
  pivoted->TableSample()->SampleClauseUnit = common::ast::SampleClauseUnitTypePercent;
  pivoted->SetPivotClause(arena, make<common::ast::PivotClause>());
  pivoted->PivotClause()->PivotAggList = list<common::ast::ExprOptAsName>({named(col("s"), "x")});
  pivoted->PivotClause()->ForColumnList = list<common::ast::ColumnName>({cname("d")});
  pivoted->PivotClause()->PivotInExprList =
      list<common::ast::ExprOptAsName>({named(lit(1), "a"), named(lit(2), "b")});
  TableName* unpivoted = table("months");
  unpivoted->SetUnpivotClause(arena, make<common::ast::UnpivotClause>());
  unpivoted->UnpivotClause()->UnpivotColumnList = list<common::ast::ColumnName>({cname("v")});
  unpivoted->UnpivotClause()->ForColumnList = list<common::ast::ColumnName>({cname("m")});
  unpivoted->UnpivotClause()->UnpivotInColumnList =
      list<common::ast::ColumnName>({cname("jan"), cname("feb")});
  auto* dummy = make<common::ast::DummyExprNode>();
  dummy->ExprPlain = "1 + 1";
  auto* selDummy = with1<SelectField>(dummy);
  auto* marker = with1<SelectField>(common::ast::NewParamMarkerExpr(arena, 0));
  // Transaction statements; a read-only start owns its time stamp clause.
  auto* begin = make<BeginStmt>();
  begin->ReadOnly = true;
  begin->AsOf = make<common::ast::AsOfClause>();
  begin->AsOf->TsExpr = lit(3);
  auto* savepoint = make<SavepointStmt>();
  savepoint->Name = "sp";
  auto* release = make<ReleaseSavepointStmt>();
  release->Name = "sp";

  Node* roots[] = {everything(),
                   del,
                   part,
                   wait,
                   into,
                   fl,
                   make<WildCardField>(),
                   pivoted,
                   unpivoted,
                   selDummy,
                   marker,
                   pivoted->PivotClause(),
                   unpivoted->UnpivotClause(),
                   begin,
                   make<CommitStmt>(),
                   savepoint,
                   release};

  std::vector<Node*> all = changeStatements();
  all.insert(all.end(), std::begin(roots), std::end(roots));
  for (Node* n : ddlRoots()) all.push_back(n);
  for (Node* n : utilityRoots()) all.push_back(n);
  for (Node* n : alterTableRoots()) all.push_back(n);
  for (Node* n : accountRoots()) all.push_back(n);
  for (Node* n : objectRoots()) all.push_back(n);
  std::set<NodeKind> seen;
  for (Node* root : all) {
    std::string before = print(root);
    testing::CopyVisitor v(arena);
    VisitResult r = root->Accept(v);
    ASSERT_TRUE(r.ok);
    ASSERT_NE(r.node, root);
    EXPECT_EQ(print(r.node), before);
    seen.insert(v.left.begin(), v.left.end());
    // A deep copy prints the same text too, and shares no node (so no list)
    // with the original.
    Node* copy = common::ast::DeepCopy(arena, root);
    EXPECT_EQ(print(copy), before);
    std::set<Node*> original = owned(root);
    for (Node* n : owned(copy)) EXPECT_FALSE(original.count(n)) << "kind " << std::hex << n->Kind();
    // Replacing every node with itself changes nothing.
    SelfVisitor self;
    r = root->Accept(self);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.node, root);
    EXPECT_EQ(print(root), before);
    // ForEachChild reports the children the walk visits, in its order.
    ChildRecorder rec;
    ASSERT_TRUE(root->Accept(rec).ok);
    for (const auto& [n, walked] : rec.children) {
      std::vector<Node*> listed;
      n->ForEachChild([&](common::ast::ChildRef c) {
        if (!c.get()->Immutable()) listed.push_back(c.get());
        return true;
      });
      EXPECT_EQ(listed, walked) << "kind " << (n->Kind() & 0x0FFF);
    }
    // And flag setting never stops the walk.
    flagSetter fs;
    EXPECT_TRUE(root->Accept(fs).ok);
  }
  const NodeKind kinds[] = {
      InsertStmt::kKind,
      InsertAllStmt::kKind,
      InsertAllWhenThenClause::kKind,
      InsertAllElseClause::kKind,
      InsertIntoClause::kKind,
      Assignment::kKind,
      ColumnNameOrUserVar::kKind,
      CallStmt::kKind,
      UpdateStmt::kKind,
      DeleteStmt::kKind,
      MergeStmt::kKind,
      MergeClause::kKind,
      MergeUpdateClause::kKind,
      MergeInsertClause::kKind,
      TableOptimizerHint::kKind,
      IntoClause::kKind,
      ReturningClause::kKind,
      ReturnStatement::kKind,
      VariableValue::kKind,
      ObjectName::kKind,
      SqlPlusStatement::kKind,
      BeginStmt::kKind,
      CommitStmt::kKind,
      SavepointStmt::kKind,
      ReleaseSavepointStmt::kKind,
      BetweenExpr::kKind,
      BinaryOperationExpr::kKind,
      WhenClause::kKind,
      CaseExpr::kKind,
      SubqueryExpr::kKind,
      CompareSubqueryExpr::kKind,
      CursorExpr::kKind,
      TableNameExpr::kKind,
      DefaultExpr::kKind,
      ExistsSubqueryExpr::kKind,
      PatternInExpr::kKind,
      IsNullExpr::kKind,
      IsTruthExpr::kKind,
      PatternLikeExpr::kKind,
      ParenthesesExpr::kKind,
      PositionExpr::kKind,
      PatternRegexpExpr::kKind,
      RowExpr::kKind,
      UnaryOperationExpr::kKind,
      ValuesExpr::kKind,
      VariableExpr::kKind,
      MaxValueExpr::kKind,
      SetCollationExpr::kKind,
      PriorExpr::kKind,
      FuncCallExpr::kKind,
      FuncCastExpr::kKind,
      TrimDirectionExpr::kKind,
      TimeUnitExpr::kKind,
      AggregateFuncExpr::kKind,
      WindowFuncExpr::kKind,
      DirectFuncCallExpr::kKind,
      TrimFuncCallExpr::kKind,
      IntervalFuncCallExpr::kKind,
      JsonArgs::kKind,
      TableRefsClause::kKind,
      Join::kKind,
      OnCondition::kKind,
      TableSource::kKind,
      DeleteTableList::kKind,
      Partition::kKind,
      FieldList::kKind,
      SelectField::kKind,
      WildCardField::kKind,
      ByItem::kKind,
      GroupByClause::kKind,
      HavingClause::kKind,
      OrderByClause::kKind,
      Limit::kKind,
      WindowSpec::kKind,
      PartitionByClause::kKind,
      FrameClause::kKind,
      FrameBound::kKind,
      HierarchicalQueryClause::kKind,
      WaitOrNowaitClause::kKind,
      SelectIntoOption::kKind,
      SelectStmt::kKind,
      WithClause::kKind,
      CommonTableExpression::kKind,
      SetOprStmt::kKind,
      SetOprSelectList::kKind,
      common::ast::TableName::kKind,
      common::ast::ColumnName::kKind,
      common::ast::ColumnNameExpr::kKind,
      common::ast::ExprOptAsName::kKind,
      common::ast::AsOfClause::kKind,
      common::ast::TableSample::kKind,
      common::ast::PivotClause::kKind,
      common::ast::UnpivotClause::kKind,
      common::ast::DummyExprNode::kKind,
      common::valueop::ValueExpr::kKind,
      common::valueop::ParamMarkerExpr::kKind,
      IndexPartSpecification::kKind,
      OnDeleteOpt::kKind,
      OnUpdateOpt::kKind,
      ReferenceDef::kKind,
      SequenceOption::kKind,
      ColumnOption::kKind,
      IndexOption::kKind,
      Constraint::kKind,
      ColumnDef::kKind,
      TableOption::kKind,
      CommentStmt::kKind,
      ColumnComment::kKind,
      Comment::kKind,
      SetIdentityInsertStmt::kKind,
      PartitionOptions::kKind,
      TableSpaceOpt::kKind,
      IndexRelationClause::kKind,
      CreateIndexStmt::kKind,
      CreateTableStmt::kKind,
      DropTableStmt::kKind,
      DropIndexStmt::kKind,
      DropSequenceStmt::kKind,
      RenameTableStmt::kKind,
      CreateViewStmt::kKind,
      CreateSequenceStmt::kKind,
      LockTableStmt::kKind,
      LockTablesStmt::kKind,
      UnlockTablesStmt::kKind,
      ColumnPosition::kKind,
      IndexLockAndAlgorithm::kKind,
  };
  const NodeKind laterKinds[] = {
      ExplainStmt::kKind,    SetStmt::kKind,          VariableAssignment::kKind,
      DoStmt::kKind,         RollbackStmt::kKind,     UseStmt::kKind,
      AlterIndexStmt::kKind, AlterTableStmt::kKind,   AlterTableSpec::kKind,
      AttributesSpec::kKind, StatsOptionsSpec::kKind,
  };
  for (NodeKind k : laterKinds) EXPECT_TRUE(seen.count(k)) << "kind " << std::hex << k;
  for (NodeKind k : kinds) EXPECT_TRUE(seen.count(k)) << "kind " << std::hex << k << " not walked";
}

// Every type of the node list is built with its children filled, walked and
// copied; the walks and copies reach every listed kind.
// Every name of a listed type's member list, set to SQL text, prints only
// between quotes for every target, also under the rule of a MySQL source.
TEST_F(WalkTest, EveryNameSlotPrintsQuoted) {
  for (bool mysqlSource : {false, true}) {
    std::size_t printed = common::ast::testing::ExpectNamesQuoted(
        AllNodeTypes{}, arena, [this] { return lit(1); },
        [mysqlSource](Node* n, const common::format::DialectRow& row, std::string* out) {
          RestoreCtx ctx(2049, out, row, common::constant::ORACLE);
          if (mysqlSource) ctx.NonPlain = row.MysqlSourceNames;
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
        p.error = printError(n, 2049, &p.text);
        return p;
      });
  for (uint16_t k = kOracleKindNone + 1; k < kOracleKindEnd; k++) {
    EXPECT_TRUE(reached.count(KindOf(static_cast<OracleKind>(k))))
        << TypeNameOf(KindOf(static_cast<OracleKind>(k))) << " not reached";
  }
  EXPECT_EQ(TypeNameOf(SelectStmt::kKind), "SelectStmt");
  EXPECT_EQ(TypeNameOf(KindOf(kWithClause)), "WithClause");
  EXPECT_EQ(TypeNameOf(common::ast::ColumnNameExpr::kKind), "");
}

// A left-deep chain walks in a loop with the calls and answers of the
// recursive walk: every Enter before the left operand, every Leave after the
// right one, replacements stored, a skip and a stop honoured.
TEST_F(WalkTest, LeftDeepChainWalksAsItNests) {
  struct Case {
    std::string_view skip, stop, replace;
    std::string_view events;
    bool ok;
    std::string_view printed;
  } cases[] = {
      {"", "", "", "+top +mid +low +a -a +b -b -low +c -c -mid +d -d -top", true, "a+b-c*d"},
      {"", "", "low", "+top +mid +low +a -a +b -b -low +c -c -mid +d -d -top", true, "x-c*d"},
      {"mid", "", "", "+top +mid -mid +d -d -top", true, "a+b-c*d"},
      {"", "b", "", "+top +mid +low +a -a +b -b", false, "a+b-c*d"},
      {"", "mid", "", "+top +mid +low +a -a +b -b -low +c -c -mid", false, "a+b-c*d"},
  };
  for (const Case& c : cases) {
    std::map<const Node*, std::string> names;
    auto named = [&](ExprNode* e, std::string_view name) {
      names[e] = std::string(name);
      return e;
    };
    ExprNode* low = named(bin(opcode::Plus, named(col("a"), "a"), named(col("b"), "b")), "low");
    ExprNode* mid = named(bin(opcode::Minus, low, named(col("c"), "c")), "mid");
    auto* top = static_cast<BinaryOperationExpr*>(
        named(bin(opcode::Mul, mid, named(col("d"), "d")), "top"));
    ExprNode* x = col("x");
    struct Recorder : Visitor {
      const Case* c;
      std::map<const Node*, std::string>* names;
      ExprNode* x;
      std::string events;
      // The name of a node of the chain; the column names inside the
      // operands go unrecorded.
      std::string_view nameOf(Node* n) {
        auto it = names->find(n);
        return it == names->end() ? std::string_view("?") : std::string_view(it->second);
      }
      EnterResult Enter(Node* n) override {
        std::string_view name = nameOf(n);
        if (name != "?") events.append(events.empty() ? "+" : " +").append(name);
        return {n, name == c->skip};
      }
      VisitResult Leave(Node* n) override {
        std::string_view name = nameOf(n);
        if (name == "?") return {n, true};
        events.append(" -").append(name);
        if (name == c->replace) return {x, true};
        return {n, name != c->stop};
      }
    } v;
    v.c = &c;
    v.names = &names;
    v.x = x;
    VisitResult r = top->Accept(v);
    EXPECT_EQ(v.events, c.events) << c.skip << c.stop << c.replace;
    EXPECT_EQ(r.ok, c.ok) << c.events;
    if (c.ok) {
      EXPECT_EQ(r.node, top);
    }
    std::string text;
    EXPECT_EQ(printError(top, 2049, &text), "");
    EXPECT_EQ(text, c.printed) << c.events;
  }
}

// A left-deep run of joins walks in a loop with the calls of the recursive
// walk (each join's left side, right side, then ON condition), and a long
// one copies and prints in a loop as it nests.
TEST_F(WalkTest, JoinChainWalksCopiesAndPrintsAsItNests) {
  std::map<const Node*, std::string> names;
  auto named = [&](Node* n, std::string_view name) {
    names[n] = std::string(name);
    return n;
  };
  auto join = [&](Node* l, std::string_view right, std::string_view name) {
    auto* j = make<Join>();
    j->Left = l;
    j->Right = named(src(table(right)), right);
    j->Tp = LeftJoin;
    j->SetOn(arena, static_cast<OnCondition*>(
                        named(with1<OnCondition>(col("a")), std::string(name) + "on")));
    return static_cast<Join*>(named(j, name));
  };
  Join* top = join(join(named(src(table("a")), "a"), "b", "low"), "c", "top");
  struct Recorder : Visitor {
    std::map<const Node*, std::string>* names;
    std::string events;
    EnterResult Enter(Node* n) override {
      auto it = names->find(n);
      if (it != names->end()) events.append(events.empty() ? "+" : " +").append(it->second);
      return {n, false};
    }
    VisitResult Leave(Node* n) override {
      auto it = names->find(n);
      if (it != names->end()) events.append(" -").append(it->second);
      return {n, true};
    }
  } v;
  v.names = &names;
  EXPECT_TRUE(top->Accept(v).ok);
  EXPECT_EQ(v.events, "+top +low +a -a +b -b +lowon -lowon -low +c -c +topon -topon -top");
  std::string text;
  EXPECT_EQ(printError(top, 2049, &text), "");
  EXPECT_EQ(text, "(a LEFT JOIN b ON a) LEFT JOIN c ON a");

  Join* chain = single(src(table("t")));
  for (int i = 0; i < 100000; i++) chain = join(chain, "t", "");
  auto* copy = static_cast<Join*>(common::ast::DeepCopy(arena, chain));
  std::string original, copied;
  EXPECT_EQ(printError(chain, 2049, &original), "");
  EXPECT_EQ(printError(copy, 2049, &copied), "");
  EXPECT_EQ(copied, original);
  const std::string tail = ") LEFT JOIN t ON a) LEFT JOIN t ON a";
  ASSERT_GT(original.size(), tail.size());
  EXPECT_EQ(original.substr(original.size() - tail.size()), tail);
  EXPECT_EQ(original.find_first_not_of('('), 99999u);
  EXPECT_NE(copy->Left, chain->Left);
}

// A chain a little longer than the walk keeps beside it without the heap:
// stopping or replacing at a link on either side of that boundary answers as
// in a short chain (the stop names the top link, the replacement is stored).
TEST_F(WalkTest, ChainPastItsInlineLinksStopsAndReplaces) {
  constexpr int kLinks = 40;
  for (int at : {0, 14, 15, 16, 17, 31, 32, 33, kLinks - 2}) {
    std::vector<BinaryOperationExpr*> links;  // innermost first
    ExprNode* e = col("a");
    for (int i = 0; i < kLinks; i++) {
      links.push_back(bin(opcode::Plus, e, lit(1)));
      e = links.back();
    }
    BinaryOperationExpr* top = links.back();
    ExprNode* x = col("x");
    struct AtLink : Visitor {
      Node* link;
      ExprNode* x;
      bool stop;
      EnterResult Enter(Node* n) override { return {n, false}; }
      VisitResult Leave(Node* n) override {
        if (n != link) return {n, true};
        return stop ? VisitResult{n, false} : VisitResult{x, true};
      }
    };
    AtLink stopper;
    stopper.link = links[at];
    stopper.x = x;
    stopper.stop = true;
    VisitResult r = top->Accept(stopper);
    EXPECT_FALSE(r.ok) << at;
    EXPECT_EQ(r.node, top) << at;

    AtLink replacer;
    replacer.link = links[at];
    replacer.x = x;
    replacer.stop = false;
    r = top->Accept(replacer);
    EXPECT_TRUE(r.ok) << at;
    EXPECT_EQ(r.node, top) << at;
    EXPECT_EQ(links[at + 1]->L, x) << at;
    std::string text;
    EXPECT_EQ(printError(top, 2049, &text), "");
    std::string want = "x";
    for (int i = at + 1; i < kLinks; i++) want.append("+1");
    EXPECT_EQ(text, want) << at;
  }
}

// A long chain copies and prints in a loop: the copy prints as the original
// and shares none of its links.
TEST_F(WalkTest, LongChainCopiesAndPrints) {
  ExprNode* e = col("a");
  for (int i = 0; i < 100000; i++) e = bin(i % 2 == 0 ? opcode::Plus : opcode::Minus, e, lit(1));
  auto* copy = static_cast<BinaryOperationExpr*>(common::ast::DeepCopy(arena, e));
  std::string original, copied;
  EXPECT_EQ(printError(e, 2049, &original), "");
  EXPECT_EQ(printError(copy, 2049, &copied), "");
  EXPECT_EQ(copied, original);
  EXPECT_EQ(original.substr(0, 8), "a+1-1+1-");
  auto* a = static_cast<BinaryOperationExpr*>(e);
  for (int i = 0; i < 100000; i++) {
    ASSERT_NE(a, copy);
    a = dyn_cast<BinaryOperationExpr>(a->L);
    copy = dyn_cast<BinaryOperationExpr>(copy->L);
    if (a == nullptr) break;
  }
}

}  // namespace
}  // namespace quorin::oracle_parser::ast
