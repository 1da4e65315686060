// Queries and the clause converters the statement converters share.
#include <string>

#include "common/ast/pivot.h"
#include "common/cistr.h"
#include "common/constant/db_type.h"
#include "common/constant/dialect_state.h"
#include "common/session.h"
#include "common/utils.h"
#include "common/valueop/datum.h"
#include "common/valueop/value_expr.h"
#include "oracle_parser/convert2oracle/convert/base.h"
#include "oracle_parser/visitor/visitor.h"

namespace quorin::oracle_parser::convert2oracle::convert {

namespace valueop = common::valueop;
using common::CIStrPro;

namespace {

bool isNullLiteral(cast::ExprNode* e) {
  auto* v = cast::dyn_cast<valueop::ValueExpr>(e);
  return v != nullptr && v->datum.Kind() == valueop::KindNull;
}

// A WITH clause is marked recursive when a SELECT at any depth follows UNION ALL.
class WithClauseVisitor final : public cast::Visitor {
 public:
  cast::EnterResult Enter(cast::Node* n) override {
    if (auto* s = cast::dyn_cast<ast::SelectStmt>(n)) {
      if (s->AfterSetOperator && *s->AfterSetOperator == ast::UnionAll) {
        unionAll = true;
        return {n, true};
      }
    }
    return {n, false};
  }
  cast::VisitResult Leave(cast::Node* n) override { return {n, true}; }
  bool unionAll = false;
};

// The targets whose dictionary-view comparisons get upper().
bool upperDictionaryTargets(int32_t code) {
  namespace c = common::constant;
  return code == c::BREVANE_ORACLE || code == c::OCEAN_BASE_ORACLE || code == c::GAUSSDB_ORACLE ||
         code == c::TDSQL_PG_ORACLE || code == c::GAUSSDB500_ORACLE;
}

bool loneDual(ast::SelectStmt* in) {
  if (in->From == nullptr || in->From->TableRefs == nullptr) return false;
  ast::Join* j = in->From->TableRefs;
  if (j->Right != nullptr) return false;
  auto* ts = cast::dyn_cast<ast::TableSource>(j->Left);
  auto* t = ts == nullptr ? nullptr : cast::dyn_cast<cast::TableName>(ts->Source);
  return t != nullptr && t->Name.L == "dual";
}

common::CIStr recomputedCI(Arena& a, const common::CIStr& in) {
  return common::CIStr{in.O, common::LowerIn(a, in.O)};
}

Result<ast::TableOptimizerHint*> ConvTableHint(FuncConverterVisitor& v,
                                               ast::TableOptimizerHint* in) {
  if (in == nullptr) return nullptr;
  Arena& a = v.A();
  auto* out = a.New<ast::TableOptimizerHint>();
  out->HintName = recomputedCI(a, in->HintName);
  out->QBName = recomputedCI(a, in->QBName);
  for (const common::CIStr& idx : in->Indexes) out->Indexes.push_back(a, recomputedCI(a, idx));
  for (const ast::HintTable& t : in->Tables) {
    ast::HintTable nt;
    nt.DBName = recomputedCI(a, t.DBName);
    nt.TableName = recomputedCI(a, t.TableName);
    nt.QBName = recomputedCI(a, t.QBName);
    for (const common::CIStr& p : t.PartitionList)
      nt.PartitionList.push_back(a, recomputedCI(a, p));
    out->Tables.push_back(a, nt);
  }
  out->HintData = in->HintData;
  return out;
}

Status ConvTableHints(FuncConverterVisitor& v, const cast::List<cast::Node*>& in,
                      cast::List<cast::Node*>& out) {
  for (cast::Node* n : in) {
    auto* h = cast::dyn_cast<ast::TableOptimizerHint>(n);
    if (h != nullptr && (h->HintName.L == "noskiptransform" || h->HintName.L == "skiptransform")) {
      continue;
    }
    auto c = ConvTableHint(v, h);
    if (!c) return c.error();
    if (*c != nullptr) out.push_back(v.A(), *c);
  }
  return Status();
}

Status percentileRewrite(FuncConverterVisitor& v, ast::SelectField* out, int position);

Result<ast::SelectField*> ConvSelectField(FuncConverterVisitor& v, ast::SelectField* in,
                                          int position) {
  if (in == nullptr) return nullptr;
  auto* out = v.A().New<ast::SelectField>();
  out->Offset = in->Offset;
  if (in->WildCard != nullptr) {
    auto* w = v.A().New<ast::WildCardField>();
    w->Table = in->WildCard->Table;
    w->Schema = in->WildCard->Schema;
    out->WildCard = w;
  }
  out->AsName = in->AsName;
  v.InitConvHandle.SelectFieldAsName(v, out);
  auto e = ConvExprNode(v, in->Expr);
  if (!e) return fail<ast::SelectField>(e.error());
  out->Expr = *e;
  if (v.GaussOracle() && v.PercentileCountOver != nullptr) {
    if (Status st = percentileRewrite(v, out, position); !st.ok()) {
      return fail<ast::SelectField>(st.error());
    }
  }
  out->Auxiliary = in->Auxiliary;
  out->AuxiliaryColInAgg = in->AuxiliaryColInAgg;
  out->AuxiliaryColInOrderBy = in->AuxiliaryColInOrderBy;
  return out;
}

Result<ast::OnCondition*> ConvOnCondition(FuncConverterVisitor& v, ast::OnCondition* in) {
  if (in == nullptr) return nullptr;
  auto* out = v.A().New<ast::OnCondition>();
  auto e = ConvExprNode(v, in->Expr);
  if (!e) return fail<ast::OnCondition>(e.error());
  out->Expr = *e;
  return out;
}

}  // namespace

Result<ast::TableSource*> ConvTableSource(FuncConverterVisitor& v, ast::TableSource* in) {
  if (in == nullptr) return nullptr;
  auto* out = v.A().New<ast::TableSource>();
  auto s = ConvResultSetNode(v, in->Source);
  if (!s) return fail<ast::TableSource>(s.error());
  out->Source = *s;
  out->AsName = in->AsName;
  auto e = ConvExprNode(v, in->Expr);
  if (!e) return fail<ast::TableSource>(e.error());
  out->Expr = *e;
  if (v.ConnectByCtx != nullptr && v.ConnectByCtx->IgnoreAs) out->IgnoreAs = true;
  return out;
}

namespace {

Result<ast::GroupByClause*> ConvGroupByClause(FuncConverterVisitor& v, ast::GroupByClause* in) {
  if (in == nullptr) return nullptr;
  auto* out = v.A().New<ast::GroupByClause>();
  for (ast::ByItem* b : in->Items) {
    auto c = ConvByItem(v, b);
    if (!c) return fail<ast::GroupByClause>(c.error());
    out->Items.push_back(v.A(), *c);
  }
  return out;
}

Result<ast::HavingClause*> ConvHavingClause(FuncConverterVisitor& v, ast::HavingClause* in) {
  if (in == nullptr) return nullptr;
  auto* out = v.A().New<ast::HavingClause>();
  auto e = ConvExprNode(v, in->Expr);
  if (!e) return fail<ast::HavingClause>(e.error());
  out->Expr = *e;
  return out;
}

Result<ast::HierarchicalQueryClause*> ConvHierarchicalQueryClause(
    FuncConverterVisitor& v, ast::HierarchicalQueryClause* in) {
  if (in == nullptr) return nullptr;
  auto* out = v.A().New<ast::HierarchicalQueryClause>();
  auto s = ConvExprNode(v, in->StartExpr);
  if (!s) return fail<ast::HierarchicalQueryClause>(s.error());
  out->StartExpr = *s;
  out->IsCycle = in->IsCycle;
  auto c = ConvExprNode(v, in->ConnectExpr);
  if (!c) return fail<ast::HierarchicalQueryClause>(c.error());
  out->ConnectExpr = *c;
  return out;
}

Result<ast::SelectLockInfo*> ConvSelectLockInfo(FuncConverterVisitor& v, ast::SelectLockInfo* in) {
  if (in == nullptr) return nullptr;
  auto* out = v.A().New<ast::SelectLockInfo>();
  out->LockType = in->LockType;
  out->WaitSec = in->WaitSec;
  for (cast::TableName* t : in->Tables) {
    auto c = ConvTableName(v, t);
    if (!c) return fail<ast::SelectLockInfo>(c.error());
    out->Tables.push_back(v.A(), *c);
  }
  return out;
}

Result<ast::IntoClause*> ConvSelectIntoClause(FuncConverterVisitor& v, cast::Node* n) {
  auto* in = cast::dyn_cast<ast::IntoClause>(n);
  if (in == nullptr) return nullptr;
  auto* out = v.A().New<ast::IntoClause>();
  out->IntoClauseTp = in->IntoClauseTp;
  auto f = ConvFieldList(v, in->IntoClauseFieldList);
  if (!f) return fail<ast::IntoClause>(f.error());
  out->IntoClauseFieldList = *f;
  return out;
}

Result<cast::AsOfClause*> ConvAsOfClause(FuncConverterVisitor& v, cast::AsOfClause* in) {
  auto* out = v.A().New<cast::AsOfClause>();
  auto e = ConvExprNode(v, in->TsExpr);
  if (!e) return fail<cast::AsOfClause>(e.error());
  out->TsExpr = *e;
  return out;
}

void convColumns(FuncConverterVisitor& v, const cast::List<cast::ColumnName*>& in,
                 cast::List<cast::ColumnName*>& out) {
  out.reserve(v.A(), static_cast<uint32_t>(in.size()));
  for (cast::ColumnName* c : in) out.push_back(v.A(), ConvColumnName(v, c));
}

Result<cast::ExprOptAsName*> ConvExprOptAsName(FuncConverterVisitor& v, cast::ExprOptAsName* in) {
  if (in == nullptr) return nullptr;
  auto* out = v.A().New<cast::ExprOptAsName>();
  auto e = ConvExprNode(v, in->Expr);
  if (!e) return fail<cast::ExprOptAsName>(e.error());
  out->Expr = *e;
  out->OptAs = in->OptAs;
  return out;
}

Result<cast::PivotClause*> ConvPivotClause(FuncConverterVisitor& v, cast::PivotClause* in) {
  auto* out = v.A().New<cast::PivotClause>();
  for (cast::ExprOptAsName* e : in->PivotAggList) {
    auto c = ConvExprOptAsName(v, e);
    if (!c) return fail<cast::PivotClause>(c.error());
    out->PivotAggList.push_back(v.A(), *c);
  }
  convColumns(v, in->ForColumnList, out->ForColumnList);
  for (cast::ExprOptAsName* e : in->PivotInExprList) {
    auto c = ConvExprOptAsName(v, e);
    if (!c) return fail<cast::PivotClause>(c.error());
    out->PivotInExprList.push_back(v.A(), *c);
  }
  return out;
}

cast::UnpivotClause* ConvUnpivotClause(FuncConverterVisitor& v, cast::UnpivotClause* in) {
  auto* out = v.A().New<cast::UnpivotClause>();
  convColumns(v, in->UnpivotColumnList, out->UnpivotColumnList);
  convColumns(v, in->ForColumnList, out->ForColumnList);
  convColumns(v, in->UnpivotInColumnList, out->UnpivotInColumnList);
  v.InitConvHandle.UnpivotRestoreHandle(v, out);
  return out;
}

Result<ast::CommonTableExpression*> ConvCommonTableExpression(FuncConverterVisitor& v,
                                                              ast::CommonTableExpression* in) {
  auto* out = v.A().New<ast::CommonTableExpression>();
  out->Name = in->Name;
  auto q = ConvSubqueryExpr(v, in->Query);
  if (!q) return fail<ast::CommonTableExpression>(q.error());
  out->Query = *q;
  out->ColNameList = in->ColNameList.Clone(v.A());
  out->IsRecursive = in->IsRecursive;
  out->ConsumerCount = in->ConsumerCount;
  return out;
}

Result<ast::SetOprSelectList*> ConvSetOprSelectList(FuncConverterVisitor& v,
                                                    ast::SetOprSelectList* in) {
  if (in == nullptr) return nullptr;
  auto* out = v.A().New<ast::SetOprSelectList>();
  auto w = ConvWithClause(v, in->With);
  if (!w) return fail<ast::SetOprSelectList>(w.error());
  out->With = *w;
  out->AfterSetOperator = in->AfterSetOperator;
  for (cast::Node* n : in->Selects) {
    if (auto* l = cast::dyn_cast<ast::SetOprSelectList>(n)) {
      auto c = ConvSetOprSelectList(v, l);
      if (!c) return fail<ast::SetOprSelectList>(c.error());
      out->Selects.push_back(v.A(), *c);
    } else if (auto* s = cast::dyn_cast<ast::SelectStmt>(n)) {
      auto c = ConvSelectStmt(v, s);
      if (!c) return fail<ast::SetOprSelectList>(c.error());
      out->Selects.push_back(v.A(), *c);
    } else {
      return fail<ast::SetOprSelectList>(
          NotSupport("暂不支持转换集合运算中的 SELECT 列列表，建议：调整语句为目标库支持的 "
                     "UNION/INTERSECT 列结构"));
    }
  }
  return out;
}

cast::ColumnNameExpr* columnRef(Arena& a, const CIStrPro& table, const CIStrPro& name) {
  auto* n = a.New<cast::ColumnName>();
  n->Table = table;
  n->Name = name;
  auto* c = a.New<cast::ColumnNameExpr>();
  c->Name = n;
  return c;
}

// A PERCENTILE_CONT window is computed in an auxiliary grouped query that
// the SELECT joins back; the field reads the query's column.
Status percentileRewrite(FuncConverterVisitor& v, ast::SelectField* out, int position) {
  auto* agg = cast::dyn_cast<ast::AggregateFuncExpr>(out->Expr);
  if (agg == nullptr || agg->F != "PERCENTILE_CONT" || agg->Spec == nullptr) return Status();
  Arena& a = v.A();
  ast::PercentileCountOver*& rec = v.PercentileCountOver->rec;
  if (rec == nullptr) {
    auto digits = common::RandomUniqueDigitString(10, v.DbTxHandler);
    if (!digits) return digits.error();
    rec = a.New<ast::PercentileCountOver>();
    rec->Fields = a.New<ast::FieldList>();
    rec->PercentileCountOverTableName =
        common::NewCIStrPro(a, std::string("quorin_right_").append(digits->first), false);
  }
  rec->PercentileCountOver = true;
  if (agg->Spec->PartitionBy != nullptr) {
    for (ast::ByItem* item : agg->Spec->PartitionBy->Items) {
      auto* c = cast::dyn_cast<cast::ColumnNameExpr>(item->Expr);
      if (c == nullptr || c->Name == nullptr) continue;
      std::string key(c->Name->Table.O());
      key.append(c->Name->Name.O());
      bool taken = false;
      for (const ast::FieldNameMapping& m : rec->FieldsNameMap) taken = taken || m.From == key;
      if (taken) continue;
      std::string_view k = a.CopyText(key);
      rec->FieldsNameMap.push_back(a, ast::FieldNameMapping{k, k});
      rec->GroupBy.push_back(a, item);
      auto* f = a.New<ast::SelectField>();
      f->Expr = item->Expr;
      rec->Fields->Fields.push_back(a, f);
    }
  }
  CIStrPro name = out->AsName;
  if (!name.NotBlank()) {
    auto digits = common::RandomUniqueDigitString(10, v.DbTxHandler);
    if (!digits) return digits.error();
    name = common::NewCIStrPro(a,
                               std::string("quorin_column_")
                                   .append(digits->first)
                                   .append("_")
                                   .append(std::to_string(position)),
                               false);
  }
  agg->Spec = nullptr;
  auto* inner = a.New<ast::SelectField>();
  inner->Expr = agg;
  inner->AsName = name;
  rec->Fields->Fields.push_back(a, inner);
  out->Expr = columnRef(a, rec->PercentileCountOverTableName, name);
  return Status();
}

// Joins the auxiliary query of the PERCENTILE_CONT windows to the FROM clause.
Status percentileJoin(FuncConverterVisitor& v, ast::SelectStmt* out,
                      ast::PercentileCountOver* rec) {
  if (out->From == nullptr || out->From->TableRefs == nullptr) {
    return NotSupport(
        "暂不支持转换没有 FROM 子句的 PERCENTILE_CONT 窗口函数，建议：为查询补充 FROM 子句");
  }
  Arena& a = v.A();
  auto* aux = a.New<ast::SelectStmt>();
  aux->SelectStmtOpts = a.New<ast::SelectStmtOpts>();
  aux->From = out->From;
  aux->Where = out->Where;
  aux->Fields = rec->Fields;
  // An empty GROUP BY would not parse.
  if (!rec->GroupBy.empty()) {
    aux->GroupBy = a.New<ast::GroupByClause>();
    aux->GroupBy->Items = rec->GroupBy;
  }
  auto* right = a.New<ast::TableSource>();
  right->Source = aux;
  right->AsName = rec->PercentileCountOverTableName;
  ast::Join* top = out->From->TableRefs;
  CIStrPro leftAlias;
  if (auto* ts = cast::dyn_cast<ast::TableSource>(top->Left)) leftAlias = ts->AsName;
  cast::ExprNode* on = nullptr;
  for (ast::ByItem* item : rec->GroupBy) {
    auto* c = cast::dyn_cast<cast::ColumnNameExpr>(item->Expr);
    if (c == nullptr || c->Name == nullptr) continue;
    CIStrPro table = c->Name->Table;
    if (!table.NotBlank()) {
      bool quoted = table.DoubleQuoted;
      table = leftAlias;
      table.DoubleQuoted = quoted;
    }
    auto* eq = a.New<ast::BinaryOperationExpr>();
    eq->Op = opcode::EQ;
    eq->L = columnRef(a, table, c->Name->Name);
    eq->R = columnRef(a, rec->PercentileCountOverTableName, c->Name->Name);
    if (on == nullptr) {
      on = eq;
    } else {
      auto* andOp = a.New<ast::BinaryOperationExpr>();
      andOp->Op = opcode::LogicAnd;
      andOp->L = on;
      andOp->R = eq;
      on = andOp;
    }
  }
  auto* join = a.New<ast::Join>();
  join->Left = top;
  join->Right = right;
  // Without grouping columns there is nothing to join on, and an INNER JOIN
  // needs an ON condition on the target.
  join->Tp = on != nullptr ? ast::InnerJoin : ast::CrossJoin;
  if (on != nullptr) {
    join->On = a.New<ast::OnCondition>();
    join->On->Expr = on;
  }
  auto* from = a.New<ast::TableRefsClause>();
  from->TableRefs = join;
  out->From = from;
  return Status();
}

}  // namespace

// ---- queries ----

Result<ast::SelectStmt*> ConvSelectStmt(FuncConverterVisitor& v, ast::SelectStmt* in) {
  if (in == nullptr) return nullptr;
  Arena& a = v.A();
  if (v.GaussOracle()) {
    if (v.SelectStmtCtx == nullptr) v.SelectStmtCtx = a.New<SelectStmtContext>();
    v.SelectStmtCtx->fromDual = true;
    TableSourceVisitor tv(a, v.TargetCode());
    (void)in->Accept(tv);
    for (cast::Node* h : tv.TableHints) in->TableHints.push_back(a, h);
  }
  // This SELECT's PERCENTILE_CONT record; a nested SELECT gives the outer one back.
  FuncConverterVisitor::PercentileSlot slot;
  struct Restore {
    FuncConverterVisitor& v;
    FuncConverterVisitor::PercentileSlot* saved;
    ~Restore() { v.PercentileCountOver = saved; }
  } restore{v, v.PercentileCountOver};
  v.PercentileCountOver = v.GaussOracle() ? &slot : nullptr;
  if (!v.GaussOracle() && !loneDual(in)) HandleDualInJoin(v, in);
  auto* out = a.New<ast::SelectStmt>();
  out->Distinct = in->Distinct;
  // The parentheses of a block with its own ORDER BY or limit are part of
  // its meaning.
  out->IsInBraces = in->IsInBraces;
  out->WithBeforeBraces = in->WithBeforeBraces;
  if (in->SelectStmtOpts == nullptr || in->Kind == ast::SelectStmtKindTable) {
    return fail<ast::SelectStmt>(
        NotSupport("不支持转换 TABLE xxx 语法，建议：改写为显式 SELECT 或使用子查询"));
  }
  auto* opts = a.New<ast::SelectStmtOpts>();
  const ast::SelectStmtOpts& io = *in->SelectStmtOpts;
  opts->Distinct = io.Distinct;
  opts->SQLBigResult = io.SQLBigResult;
  opts->SQLBufferResult = io.SQLBufferResult;
  opts->SQLCache = io.SQLCache;
  opts->SQLSmallResult = io.SQLSmallResult;
  opts->CalcFoundRows = io.CalcFoundRows;
  opts->StraightJoin = io.StraightJoin;
  opts->ExplicitAll = io.ExplicitAll;
  out->SelectStmtOpts = opts;
  if (Status st = ConvTableHints(v, in->TableHints, out->TableHints); !st.ok()) {
    return fail<ast::SelectStmt>(st.error());
  }
  auto f = ConvFieldList(v, in->Fields);
  if (!f) return fail<ast::SelectStmt>(f.error());
  out->Fields = *f;
  out->PercentileCountOver = slot.rec;
  if (v.TargetCode() == common::constant::GAUSSDB_ORACLE || v.InPLSQL) {
    auto into = ConvSelectIntoClause(v, in->IntoClause);
    if (!into) return fail<ast::SelectStmt>(into.error());
    out->IntoClause = *into;
  }
  auto from = ConvTableRefsClause(v, in->From);
  if (!from) return fail<ast::SelectStmt>(from.error());
  out->From = *from;
  auto where = ConvExprNode(v, in->Where);
  if (!where) return fail<ast::SelectStmt>(where.error());
  out->Where = *where;
  bool outerJoins = false;
  if (in->Where != nullptr && v.GaussOracle()) {
    auto taken = PlusOuterJoinHandler(v, in, out);
    if (!taken) return fail<ast::SelectStmt>(taken.error());
    outerJoins = *taken;
  }
  if (!outerJoins && upperDictionaryTargets(v.TargetCode())) {
    out->Where = MakeConditionUpper(v, in, out->Where);
  }
  auto h = ConvHierarchicalQueryClause(v, in->HierarchicalQueryClause);
  if (!h) return fail<ast::SelectStmt>(h.error());
  out->HierarchicalQueryClause = *h;
  auto g = ConvGroupByClause(v, in->GroupBy);
  if (!g) return fail<ast::SelectStmt>(g.error());
  out->GroupBy = *g;
  auto hv = ConvHavingClause(v, in->Having);
  if (!hv) return fail<ast::SelectStmt>(hv.error());
  out->Having = *hv;
  // Named windows stay: an OVER w without its WINDOW clause names nothing.
  for (ast::WindowSpec* ws : in->WindowSpecs) {
    auto cw = ConvWindowSpec(v, ws);
    if (!cw) return fail<ast::SelectStmt>(cw.error());
    out->WindowSpecs.push_back(a, *cw);
  }
  auto o = ConvOrderByClause(v, in->OrderBy);
  if (!o) return fail<ast::SelectStmt>(o.error());
  out->OrderBy = *o;
  auto l = ConvLimit(v, in->Limit);
  if (!l) return fail<ast::SelectStmt>(l.error());
  out->Limit = *l;
  auto lk = ConvSelectLockInfo(v, in->LockInfo);
  if (!lk) return fail<ast::SelectStmt>(lk.error());
  out->LockInfo = *lk;
  out->AfterSetOperator = in->AfterSetOperator;
  auto w = ConvWithClause(v, in->With);
  if (!w) return fail<ast::SelectStmt>(w.error());
  out->With = *w;
  out->AsViewSchema = in->AsViewSchema;
  // MySQL text for the GaussDB-Oracle targets: the configured columns of the
  // statement's tables compare without letter case.
  if (out->Where != nullptr && v.GaussOracle() &&
      common::constant::CurrentDialectState().SourceDialectCode == common::constant::MYSQL) {
    TableSourceVisitor tv(a, v.TargetCode());
    (void)in->Accept(tv);
    visitor::TableColumnUpperCaseVisitor upper(a);
    upper.Tables = tv.Tables;
    (void)out->Accept(upper);
  }
  if (slot.rec != nullptr && slot.rec->PercentileCountOver) {
    if (Status st = percentileJoin(v, out, slot.rec); !st.ok())
      return fail<ast::SelectStmt>(st.error());
  }
  return out;
}

Result<cast::Node*> ConvSetOprStmt(FuncConverterVisitor& v, ast::SetOprStmt* in) {
  if (in == nullptr) return nullptr;
  auto* out = v.A().New<ast::SetOprStmt>();
  out->IsInBraces = in->IsInBraces;
  auto s = ConvSetOprSelectList(v, in->SelectList);
  if (!s) return std::unexpected(s.error());
  out->SelectList = *s;
  auto o = ConvOrderByClause(v, in->OrderBy);
  if (!o) return std::unexpected(o.error());
  out->OrderBy = *o;
  auto l = ConvLimit(v, in->Limit);
  if (!l) return std::unexpected(l.error());
  out->Limit = *l;
  auto w = ConvWithClause(v, in->With);
  if (!w) return std::unexpected(w.error());
  out->With = *w;
  return out;
}

Result<cast::Node*> ConvResultSetNode(FuncConverterVisitor& v, cast::Node* n) {
  if (n == nullptr) return nullptr;
  if (common::StackRunsShort()) return std::unexpected(common::StackDepthError());
  auto up = [](auto r) -> Result<cast::Node*> {
    if (!r) return std::unexpected(r.error());
    return static_cast<cast::Node*>(*r);
  };
  if (auto* s = cast::dyn_cast<ast::SelectStmt>(n)) return up(ConvSelectStmt(v, s));
  if (auto* s = cast::dyn_cast<ast::SetOprStmt>(n)) return ConvSetOprStmt(v, s);
  if (auto* s = cast::dyn_cast<ast::SubqueryExpr>(n)) return up(ConvSubqueryExpr(v, s));
  if (auto* s = cast::dyn_cast<ast::TableSource>(n)) return up(ConvTableSource(v, s));
  if (auto* s = cast::dyn_cast<ast::UpdateStmt>(n)) return up(ConvUpdateStmt(v, s));
  if (auto* s = cast::dyn_cast<cast::TableName>(n)) return up(ConvTableName(v, s));
  if (auto* s = cast::dyn_cast<ast::Join>(n)) return up(ConvJoin(v, s));
  return std::unexpected(
      NotSupport("暂不支持当前 ResultSet 节点类型，建议：简化查询或使用目标库已支持的子查询结构"));
}

Result<cast::ResultField*> ConvResultField(FuncConverterVisitor& v, cast::ResultField* in) {
  if (in == nullptr) return nullptr;
  auto* out = v.A().New<cast::ResultField>();
  out->ColumnAsName = in->ColumnAsName;
  out->TableAsName = in->TableAsName;
  out->TableNoneAsName = in->TableNoneAsName;
  out->DBName = in->DBName;
  auto e = ConvExprNode(v, in->Expr);
  if (!e) return fail<cast::ResultField>(e.error());
  out->Expr = *e;
  if (in->TableName != nullptr) {
    auto t = ConvTableName(v, in->TableName);
    if (!t) return fail<cast::ResultField>(t.error());
    out->TableName = *t;
  }
  return out;
}

// ---- table references ----

Result<ast::TableRefsClause*> ConvTableRefsClause(FuncConverterVisitor& v,
                                                  ast::TableRefsClause* in) {
  if (in == nullptr) return nullptr;
  auto* out = v.A().New<ast::TableRefsClause>();
  auto j = ConvJoin(v, in->TableRefs);
  if (!j) return fail<ast::TableRefsClause>(j.error());
  out->TableRefs = *j;
  TableSourceVisitor tv(v.A(), v.TargetCode());
  (void)out->Accept(tv);
  return out;
}

Result<ast::Join*> ConvJoin(FuncConverterVisitor& v, ast::Join* in) {
  if (in == nullptr) return nullptr;
  if (auto* ts = cast::dyn_cast<ast::TableSource>(in->Left)) {
    if (cast::isa<ast::SelectStmt>(ts->Source) && !ts->AsName.NotBlank()) {
      ts->AsName = common::NewCIStrPro(v.A(), "quo_sub", false);
    }
  }
  auto* out = v.A().New<ast::Join>();
  auto l = ConvResultSetNode(v, in->Left);
  if (!l) return fail<ast::Join>(l.error());
  out->Left = *l;
  auto r = ConvResultSetNode(v, in->Right);
  if (!r) return fail<ast::Join>(r.error());
  out->Right = *r;
  out->Tp = v.InitConvHandle.CrossJoinConv(v, in->Tp);
  auto on = ConvOnCondition(v, in->On);
  if (!on) return fail<ast::Join>(on.error());
  out->On = *on;
  if (!in->Using.empty()) convColumns(v, in->Using, out->Using);
  out->NaturalJoin = in->NaturalJoin;
  out->StraightJoin = in->StraightJoin;
  out->ExplicitParens = in->ExplicitParens;
  return out;
}

Result<cast::TableName*> ConvTableName(FuncConverterVisitor& v, cast::TableName* in) {
  if (in == nullptr) return nullptr;
  Arena& a = v.A();
  auto* out = a.New<cast::TableName>();
  CIStrPro schema = in->Schema;
  CIStrPro name = in->Name;
  if (v.GaussOracle()) {
    if (v.SelectStmtCtx != nullptr && v.SelectStmtCtx->fromDual) {
      bool mapName = false;
      if (!schema.NotBlank()) {
        mapName = true;
      } else if (schema.DoubleQuoted) {
        if (schema.O == "SYS") {
          schema = common::NewCIStrPro(a, common::ToLower(schema.O), true);
          mapName = true;
        }
      } else if (common::ToUpper(schema.O) == "SYS") {
        mapName = true;
      }
      if (mapName && name.OracleRealString() == "DUAL") {
        name = common::NewCIStrPro(a, "sys_dummy", name.DoubleQuoted);
      }
    }
    if (!schema.NotBlank() && !name.DoubleQuoted) {
      std::string_view l = name.L;
      if (l == "tabs" || l == "user_tables" || l == "cols" || l == "user_tab_columns" ||
          l == "user_users") {
        schema = common::NewCIStrPro(a, common::ConfigOf(v.DbTxHandler)->Schema(),
                                     in->Schema.DoubleQuoted);
      }
    }
    if (common::ToLower(schema.O) == "information_schema" &&
        common::ToLower(name.O) == "partitions") {
      schema = common::NewCIStrPro(a, common::ConfigOf(v.DbTxHandler)->Schema(), false);
      name = common::NewCIStrPro(a, "information_schema_partitions", false);
    }
  }
  out->Schema = schema;
  out->Name = name;
  out->PartitionName = in->PartitionName;
  v.InitConvHandle.PartitionNameRenameHandle(v, *in, *out);
  if (in->AsOf != nullptr) {
    auto c = ConvAsOfClause(v, in->AsOf);
    if (!c) return fail<cast::TableName>(c.error());
    out->AsOf = *c;
  }
  if (in->PivotClause != nullptr) {
    auto c = ConvPivotClause(v, in->PivotClause);
    if (!c) return fail<cast::TableName>(c.error());
    out->PivotClause = *c;
  }
  if (in->UnpivotClause != nullptr) out->UnpivotClause = ConvUnpivotClause(v, in->UnpivotClause);
  return out;
}

// ---- select lists and clauses ----

Result<ast::FieldList*> ConvFieldList(FuncConverterVisitor& v, ast::FieldList* in) {
  if (in == nullptr) return nullptr;
  auto* out = v.A().New<ast::FieldList>();
  out->Fields.reserve(v.A(), static_cast<uint32_t>(in->Fields.size()));
  for (size_t i = 0; i < in->Fields.size(); ++i) {
    auto c = ConvSelectField(v, in->Fields[i], static_cast<int>(i));
    if (!c) return fail<ast::FieldList>(c.error());
    out->Fields.push_back(v.A(), *c);
  }
  return out;
}

Result<ast::WithClause*> ConvWithClause(FuncConverterVisitor& v, ast::WithClause* in) {
  if (in == nullptr) return nullptr;
  auto* out = v.A().New<ast::WithClause>();
  for (ast::CommonTableExpression* c : in->CTEs) {
    auto r = ConvCommonTableExpression(v, c);
    if (!r) return fail<ast::WithClause>(r.error());
    out->CTEs.push_back(v.A(), *r);
  }
  // ORACLE_19C has no WITH RECURSIVE.
  if (v.TargetCode() != common::constant::ORACLE_19C) {
    WithClauseVisitor wv;
    (void)in->Accept(wv);
    out->IsRecursive = wv.unionAll;
  }
  return out;
}

Result<ast::Limit*> ConvLimit(FuncConverterVisitor& v, ast::Limit* in) {
  if (in == nullptr) return nullptr;
  auto* out = v.A().New<ast::Limit>();
  auto c = ConvExprNode(v, in->Count);
  if (!c) return fail<ast::Limit>(c.error());
  out->Count = *c;
  auto o = ConvExprNode(v, in->Offset);
  if (!o) return fail<ast::Limit>(o.error());
  out->Offset = *o;
  // LIMIT has no form for an offset alone: OFFSET n ROWS stays.
  out->RestoreLimit = v.GaussOracle() && out->Count != nullptr;
  return out;
}

Result<ast::ByItem*> ConvByItem(FuncConverterVisitor& v, ast::ByItem* in) {
  if (in == nullptr) return nullptr;
  auto* out = v.A().New<ast::ByItem>();
  auto e = ConvExprNode(v, in->Expr);
  if (!e) return fail<ast::ByItem>(e.error());
  out->Expr = *e;
  out->Desc = in->Desc;
  out->NullOrder = in->NullOrder;
  out->NullsOption = in->NullsOption;
  return out;
}

Result<ast::OrderByClause*> ConvOrderByClause(FuncConverterVisitor& v, ast::OrderByClause* in) {
  if (in == nullptr) return nullptr;
  if (in->Items.size() == 1 && in->Items[0] != nullptr && isNullLiteral(in->Items[0]->Expr)) {
    return nullptr;
  }
  auto* out = v.A().New<ast::OrderByClause>();
  for (ast::ByItem* b : in->Items) {
    auto c = ConvByItem(v, b);
    if (!c) return fail<ast::OrderByClause>(c.error());
    out->Items.push_back(v.A(), *c);
  }
  return out;
}

Result<ast::PartitionByClause*> ConvPartitionByClause(FuncConverterVisitor& v,
                                                      ast::PartitionByClause* in) {
  if (in == nullptr) return nullptr;
  auto* out = v.A().New<ast::PartitionByClause>();
  for (ast::ByItem* b : in->Items) {
    auto c = ConvByItem(v, b);
    if (!c) return fail<ast::PartitionByClause>(c.error());
    out->Items.push_back(v.A(), *c);
  }
  return out;
}

Result<ast::ReturningClause*> ConvReturningClause(FuncConverterVisitor& v,
                                                  ast::ReturningClause* in) {
  if (in == nullptr) return nullptr;
  auto* out = v.A().New<ast::ReturningClause>();
  out->Returning = in->Returning || v.GaussOracle();
  for (cast::ExprNode* e : in->ExprList) {
    auto c = ConvExprNode(v, e);
    if (!c) return fail<ast::ReturningClause>(c.error());
    out->ExprList.push_back(v.A(), *c);
  }
  // A target list that does not convert fails the statement.
  auto f = ConvFieldList(v, in->DataItemFieldList);
  if (!f) return fail<ast::ReturningClause>(f.error());
  out->DataItemFieldList = *f;
  return out;
}

Result<ast::Assignment*> ConvAssignmentForUpdate(FuncConverterVisitor& v, ast::Assignment* in) {
  if (in == nullptr) return nullptr;
  auto* out = v.A().New<ast::Assignment>();
  out->Column = ConvColumnName(v, in->Column);
  if (!in->Columns.empty()) convColumns(v, in->Columns, out->Columns);
  auto e = ConvExprNode(v, in->Expr);
  if (!e) return fail<ast::Assignment>(e.error());
  out->Expr = *e;
  return out;
}

Result<ast::Assignment*> ConvAssignment(FuncConverterVisitor& v, ast::Assignment* in) {
  auto r = ConvAssignmentForUpdate(v, in);
  if (r && *r != nullptr) (*r)->Action = in->Action;
  return r;
}

ast::Partition* ConvPartitionName(FuncConverterVisitor& v, ast::Partition* in) {
  if (in == nullptr) return nullptr;
  auto* out = v.A().New<ast::Partition>();
  out->PartitionName = in->PartitionName;
  out->AsName = in->AsName;
  return out;
}

Result<ast::DeleteTableList*> ConvDeleteTableList(FuncConverterVisitor& v,
                                                  ast::DeleteTableList* in) {
  if (in == nullptr) return nullptr;
  auto* out = v.A().New<ast::DeleteTableList>();
  for (cast::TableName* t : in->Tables) {
    auto c = ConvTableName(v, t);
    if (!c) return fail<ast::DeleteTableList>(c.error());
    out->Tables.push_back(v.A(), *c);
  }
  if (v.GaussOracle() && out->Tables.size() == 1) out->Tables.clear();
  return out;
}

}  // namespace quorin::oracle_parser::convert2oracle::convert
