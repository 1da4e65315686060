// INSERT ALL, MERGE and LOCK TABLE.
#include <string>

#include "common/cistr.h"
#include "common/constant/sql_state.h"
#include "common/valueop/value_expr.h"
#include "oracle_parser/ast/print_traits.h"
#include "oracle_parser/convert2oracle/convert/base.h"

namespace quorin::oracle_parser::convert2oracle::convert {

namespace valueop = common::valueop;

namespace {

// ---- INSERT ALL, clause by clause ----

Result<ast::InsertIntoClause*> ConvInsertIntoClause(FuncConverterVisitor& v,
                                                    ast::InsertIntoClause* in) {
  if (in == nullptr) return nullptr;
  Arena& a = v.A();
  auto* out = a.New<ast::InsertIntoClause>();
  auto t = ConvTableRefsClause(v, in->Table);
  if (!t) return fail<ast::InsertIntoClause>(t.error());
  out->Table = *t;
  for (cast::ColumnName* c : in->Columns) out->Columns.push_back(a, ConvColumnName(v, c));
  out->ColumnsPresent = in->ColumnsPresent;
  for (cast::ExprNode* e : in->Lists) {
    auto c = ConvExprNode(v, e);
    if (!c) return fail<ast::InsertIntoClause>(c.error());
    out->Lists.push_back(a, *c);
  }
  return out;
}

Status convIntoList(FuncConverterVisitor& v, const cast::List<ast::InsertIntoClause*>& in,
                    cast::List<ast::InsertIntoClause*>& out) {
  for (ast::InsertIntoClause* c : in) {
    auto r = ConvInsertIntoClause(v, c);
    if (!r) return r.error();
    out.push_back(v.A(), *r);
  }
  return Status();
}

Result<ast::InsertAllWhenThenClause*> ConvInsertAllWhenThen(FuncConverterVisitor& v,
                                                           ast::InsertAllWhenThenClause* in) {
  if (in == nullptr) return nullptr;
  auto* out = v.A().New<ast::InsertAllWhenThenClause>();
  auto e = ConvExprNode(v, in->Expr);
  if (!e) return fail<ast::InsertAllWhenThenClause>(e.error());
  out->Expr = *e;
  if (Status st = convIntoList(v, in->InsertIntoClauseList, out->InsertIntoClauseList); !st.ok())
    return fail<ast::InsertAllWhenThenClause>(st.error());
  return out;
}

Result<ast::InsertAllElseClause*> ConvInsertAllElse(FuncConverterVisitor& v,
                                                   ast::InsertAllElseClause* in) {
  if (in == nullptr) return nullptr;
  auto* out = v.A().New<ast::InsertAllElseClause>();
  if (Status st = convIntoList(v, in->InsertIntoClauseList, out->InsertIntoClauseList); !st.ok())
    return fail<ast::InsertAllElseClause>(st.error());
  return out;
}

// ---- INSERT ALL on the GaussDB-Oracle targets: a WITH query ----

ast::TableRefsClause* refsOf(Arena& a, cast::Node* source, std::string_view alias) {
  auto* ts = a.New<ast::TableSource>();
  ts->Source = source;
  if (!alias.empty()) ts->AsName = common::NewCIStrPro(a, alias, false);
  auto* j = a.New<ast::Join>();
  j->Left = ts;
  auto* refs = a.New<ast::TableRefsClause>();
  refs->TableRefs = j;
  return refs;
}

cast::TableName* tableNamed(Arena& a, std::string_view name) {
  auto* t = a.New<cast::TableName>();
  t->Name = common::NewCIStrPro(a, name, false);
  return t;
}

ast::FieldList* fieldsOf(Arena& a, cast::ExprNode* e) {
  auto* f = a.New<ast::SelectField>();
  if (e == nullptr) {
    f->WildCard = a.New<ast::WildCardField>();
  } else {
    f->Expr = e;
  }
  auto* l = a.New<ast::FieldList>();
  l->Fields.push_back(a, f);
  return l;
}

ast::SelectStmt* newSelect(Arena& a, ast::FieldList* fields, ast::TableRefsClause* from) {
  auto* s = a.New<ast::SelectStmt>();
  s->Kind = ast::SelectStmtKindSelect;
  s->SelectStmtOpts = a.New<ast::SelectStmtOpts>();
  s->Fields = fields;
  s->From = from;
  return s;
}

// SELECT * FROM tmp.
ast::SelectStmt* createSelectTmp(FuncConverterVisitor& v) {
  Arena& a = v.A();
  return newSelect(a, fieldsOf(a, nullptr), refsOf(a, tableNamed(a, "tmp"), ""));
}

ast::CommonTableExpression* cteOf(Arena& a, std::string_view name, cast::Node* query) {
  auto* sub = a.New<ast::SubqueryExpr>();
  sub->Query = query;
  auto* cte = a.New<ast::CommonTableExpression>();
  cte->Name = common::NewCIStrPro(a, name, false);
  cte->Query = sub;
  return cte;
}

// The rows of tmp for which no WHEN condition holds, aliased tmp_except_<j>.
Result<ast::TableRefsClause*> exceptSource(FuncConverterVisitor& v,
                                           const cast::List<cast::ExprNode*>& elseConds,
                                           std::size_t j) {
  Arena& a = v.A();
  auto* matched = a.New<ast::SetOprSelectList>();
  for (std::size_t i = 0; i < elseConds.size(); i++) {
    ast::SelectStmt* s = createSelectTmp(v);
    auto w = ConvExprNode(v, elseConds[i]);
    if (!w) return fail<ast::TableRefsClause>(w.error());
    s->Where = *w;
    if (i > 0) s->AfterSetOperator = ast::UnionAll;
    matched->Selects.push_back(a, s);
  }
  matched->AfterSetOperator = ast::ExceptAll;
  auto* list = a.New<ast::SetOprSelectList>();
  list->Selects.push_back(a, createSelectTmp(v));
  list->Selects.push_back(a, matched);
  auto* all = a.New<ast::SetOprStmt>();
  all->SelectList = list;
  return refsOf(a, all, std::string("tmp_except_").append(std::to_string(j)));
}

Status InsertIntoClause(FuncConverterVisitor& v, const cast::List<ast::InsertIntoClause*>& into,
                        cast::ExprNode* when, const cast::List<cast::ExprNode*>* elseConds,
                        ast::WithClause* with, std::string_view index) {
  Arena& a = v.A();
  for (std::size_t j = 0; j < into.size(); j++) {
    ast::InsertIntoClause* c = into[j];
    std::string suffix(index);
    if (!suffix.empty()) suffix.append("_");
    suffix.append(std::to_string(j));
    auto* ins = a.New<ast::InsertStmt>();
    auto t = ConvTableRefsClause(v, c->Table);
    if (!t) return t.error();
    ins->Table = *t;
    for (cast::ColumnName* col : c->Columns) ins->Columns.push_back(a, ConvColumnName(v, col));
    ins->ColumnsPresent = c->ColumnsPresent;
    ast::SelectStmt* sel = createSelectTmp(v);
    // Without VALUES the query's columns are inserted: SELECT * stays.
    if (!c->Lists.empty()) {
      auto* fields = a.New<ast::FieldList>();
      for (cast::ExprNode* e : c->Lists) {
        auto ce = ConvExprNode(v, e);
        if (!ce) return ce.error();
        fields->Fields.push_back(a, fieldsOf(a, *ce)->Fields[0]);
      }
      sel->Fields = fields;
    }
    if (elseConds == nullptr) {
      auto w = ConvExprNode(v, when);
      if (!w) return w.error();
      sel->Where = *w;
    } else {
      auto from = exceptSource(v, *elseConds, j);
      if (!from) return from.error();
      sel->From = *from;
    }
    ins->Select = sel;
    // The target table's name as written, in lower case.
    std::string name;
    if (c->Table != nullptr && c->Table->TableRefs != nullptr) {
      auto* ts = cast::dyn_cast<ast::TableSource>(c->Table->TableRefs->Left);
      auto* tn = ts == nullptr ? nullptr : cast::dyn_cast<cast::TableName>(ts->Source);
      if (tn != nullptr) name = tn->Name.L;
    }
    name.append("_tmp_").append(suffix);
    with->CTEs.push_back(a, cteOf(a, a.CopyText(name), ins));
  }
  return Status();
}

Result<ast::SelectStmt*> GaussDBOracleInsertAll(FuncConverterVisitor& v, ast::InsertAllStmt* in) {
  Arena& a = v.A();
  if (in->InsertAllWhenThenList.empty() && in->InsertIntoClauseList.empty()) {
    return fail<ast::SelectStmt>(
        NotSupport("InsertAllWhenThen and InsertIntoClause One of them can't be empty."));
  }
  // The one-row table of the main query is the target's name for DUAL.
  if (v.SelectStmtCtx == nullptr) v.SelectStmtCtx = a.New<SelectStmtContext>();
  v.SelectStmtCtx->fromDual = true;
  auto from = ConvTableRefsClause(v, refsOf(a, tableNamed(a, "dual"), ""));
  if (!from) return fail<ast::SelectStmt>(from.error());
  ast::SelectStmt* main = newSelect(
      a, fieldsOf(a, cast::NewValueExpr(a, valueop::Value(int64_t{1}), "utf8mb4", "utf8mb4_bin")),
      *from);
  auto* with = a.New<ast::WithClause>();
  auto src = ConvResultSetNode(v, in->Select);
  if (!src) return fail<ast::SelectStmt>(src.error());
  with->CTEs.push_back(a, cteOf(a, "tmp", *src));
  cast::List<cast::ExprNode*> whens;
  for (std::size_t i = 0; i < in->InsertAllWhenThenList.size(); i++) {
    ast::InsertAllWhenThenClause* w = in->InsertAllWhenThenList[i];
    if (Status st = InsertIntoClause(v, w->InsertIntoClauseList, w->Expr, nullptr, with,
                                     a.CopyText(std::to_string(i)));
        !st.ok()) {
      return fail<ast::SelectStmt>(st.error());
    }
    whens.push_back(a, w->Expr);
  }
  if (in->InsertAllElse != nullptr) {
    if (Status st = InsertIntoClause(v, in->InsertAllElse->InsertIntoClauseList, nullptr, &whens,
                                     with, a.CopyText(std::to_string(whens.size())));
        !st.ok()) {
      return fail<ast::SelectStmt>(st.error());
    }
  }
  if (!in->InsertIntoClauseList.empty()) {
    if (Status st = InsertIntoClause(v, in->InsertIntoClauseList, nullptr, nullptr, with, "");
        !st.ok()) {
      return fail<ast::SelectStmt>(st.error());
    }
  }
  main->With = with;
  return main;
}

// ---- MERGE ----

Result<ast::TableSource*> ConvUsingSource(FuncConverterVisitor& v, ast::TableSource* in) {
  if (in == nullptr) return nullptr;
  if (cast::isa<cast::TableName>(in->Source)) return ConvTableSource(v, in);
  auto* out = v.A().New<ast::TableSource>();
  out->AsName = in->AsName;
  if (in->Source == nullptr) return out;
  if (auto* s = cast::dyn_cast<ast::SelectStmt>(in->Source)) {
    auto c = ConvSelectStmt(v, s);
    if (!c) return fail<ast::TableSource>(c.error());
    out->Source = *c;
    return out;
  }
  if (auto* s = cast::dyn_cast<ast::SetOprStmt>(in->Source)) {
    auto c = ConvSetOprStmt(v, s);
    if (!c) return fail<ast::TableSource>(c.error());
    out->Source = *c;
    return out;
  }
  // The type name without its package.
  std::string_view type = ast::PrintTraits::ResultSetTypeName(in->Source);
  type = type.substr(type.rfind('.') + 1);
  return fail<ast::TableSource>(
      NotSupport(std::string("ConvMergeStmt usingSource.Source:").append(type)));
}

Result<ast::MergeUpdateClause*> ConvMergeUpdateClause(FuncConverterVisitor& v,
                                                     ast::MergeUpdateClause* in) {
  if (in == nullptr) return nullptr;
  auto* out = v.A().New<ast::MergeUpdateClause>();
  for (ast::Assignment* as : in->SetList) {
    auto c = ConvAssignmentForUpdate(v, as);
    if (!c) return fail<ast::MergeUpdateClause>(c.error());
    out->SetList.push_back(v.A(), *c);
  }
  auto w = ConvExprNode(v, in->Where);
  if (!w) return fail<ast::MergeUpdateClause>(w.error());
  out->Where = *w;
  auto d = ConvExprNode(v, in->DeleteWhere);
  if (!d) return fail<ast::MergeUpdateClause>(d.error());
  out->DeleteWhere = *d;
  return out;
}

Result<ast::MergeInsertClause*> ConvMergeInsertClause(FuncConverterVisitor& v,
                                                     ast::MergeInsertClause* in) {
  if (in == nullptr) return nullptr;
  auto* out = v.A().New<ast::MergeInsertClause>();
  auto row = ConvExprNode(v, in->InsertValues);
  if (!row) return fail<ast::MergeInsertClause>(row.error());
  out->InsertValues = cast::dyn_cast<ast::RowExpr>(*row);
  if (out->InsertValues == nullptr && *row != nullptr) {
    return fail<ast::MergeInsertClause>(
        NotSupport(std::string("表达式类型").append(TypeNameOf(*row))));
  }
  for (cast::ColumnName* c : in->InsertColumnNames)
    out->InsertColumnNames.push_back(v.A(), ConvColumnName(v, c));
  auto w = ConvExprNode(v, in->Where);
  if (!w) return fail<ast::MergeInsertClause>(w.error());
  out->Where = *w;
  return out;
}

Result<ast::MergeClause*> ConvMergeUpdateInsert(FuncConverterVisitor& v, ast::MergeClause* in) {
  if (in == nullptr) return nullptr;
  auto* out = v.A().New<ast::MergeClause>();
  auto u = ConvMergeUpdateClause(v, in->Update);
  if (!u) return fail<ast::MergeClause>(u.error());
  out->Update = *u;
  auto i = ConvMergeInsertClause(v, in->Insert);
  if (!i) return fail<ast::MergeClause>(i.error());
  out->Insert = *i;
  return out;
}

// ---- LOCK TABLE ----

Result<ast::LockTable*> ConvLockTable(FuncConverterVisitor& v, ast::LockTable* in) {
  if (in == nullptr) return nullptr;
  auto t = ConvTableName(v, in->Table);
  if (!t) return fail<ast::LockTable>(t.error());
  auto* out = v.A().New<ast::LockTable>();
  out->Table = *t;
  return out;
}

}  // namespace

Result<cast::Node*> ConvInsertAllStmt(FuncConverterVisitor& v, ast::InsertAllStmt* in) {
  if (in == nullptr) return nullptr;
  if (v.GaussOracle()) {
    auto s = GaussDBOracleInsertAll(v, in);
    if (!s) return std::unexpected(s.error());
    return static_cast<cast::Node*>(*s);
  }
  Arena& a = v.A();
  auto* out = a.New<ast::InsertAllStmt>();
  for (ast::InsertAllWhenThenClause* w : in->InsertAllWhenThenList) {
    auto c = ConvInsertAllWhenThen(v, w);
    if (!c) return std::unexpected(c.error());
    out->InsertAllWhenThenList.push_back(a, *c);
  }
  auto e = ConvInsertAllElse(v, in->InsertAllElse);
  if (!e) return std::unexpected(e.error());
  out->InsertAllElse = *e;
  if (Status st = convIntoList(v, in->InsertIntoClauseList, out->InsertIntoClauseList); !st.ok())
    return std::unexpected(st.error());
  auto s = ConvResultSetNode(v, in->Select);
  if (!s) return std::unexpected(s.error());
  out->Select = *s;
  return out;
}

Result<ast::MergeStmt*> ConvMergeStmt(FuncConverterVisitor& v, ast::MergeStmt* in) {
  if (in == nullptr) return nullptr;
  Arena& a = v.A();
  auto* out = a.New<ast::MergeStmt>();
  auto t = ConvTableSource(v, in->InsertTarget);
  if (!t) return fail<ast::MergeStmt>(t.error());
  out->InsertTarget = *t;
  auto u = ConvUsingSource(v, in->UsingSource);
  if (!u) return fail<ast::MergeStmt>(u.error());
  out->UsingSource = *u;
  for (const cast::List<cast::ExprNode*>& row : in->UsingValuesLists) {
    cast::List<cast::ExprNode*> nr;
    for (cast::ExprNode* e : row) {
      auto c = ConvExprNode(v, e);
      if (!c) return fail<ast::MergeStmt>(c.error());
      nr.push_back(a, *c);
    }
    out->UsingValuesLists.push_back(a, nr);
  }
  out->UsingAsName = in->UsingAsName;
  for (cast::ColumnName* c : in->Columns) out->Columns.push_back(a, ConvColumnName(v, c));
  auto on = ConvExprNode(v, in->BracketsOn);
  if (!on) return fail<ast::MergeStmt>(on.error());
  out->BracketsOn = *on;
  auto m = ConvMergeUpdateInsert(v, in->MergeUpdateInsert);
  if (!m) return fail<ast::MergeStmt>(m.error());
  out->MergeUpdateInsert = *m;
  // Table aliases without AS where the target wants them so.
  TableSourceVisitor tv(a, v.TargetCode());
  (void)out->Accept(tv);
  return out;
}

Result<ast::LockTableStmt*> ConvLockTableStmt(FuncConverterVisitor& v, ast::LockTableStmt* in) {
  if (in == nullptr) return nullptr;
  auto* out = v.A().New<ast::LockTableStmt>();
  for (ast::LockTable* l : in->LockTables) {
    auto c = ConvLockTable(v, l);
    if (!c) return fail<ast::LockTableStmt>(c.error());
    out->LockTables.push_back(v.A(), *c);
  }
  out->Mode = in->Mode;
  if (in->WaitOrNot != nullptr) {
    if (in->WaitOrNot->WaitOrNotType == common::model::WaitOrNowaitWait) {
      return fail<ast::LockTableStmt>(common::constant::NewQuorinError(
          common::constant::LockTableError,
          "不支持 LOCK TABLE ... WAIT n 语法，建议：改写为目标库支持的锁表语句或移除 WAIT 子句"));
    }
    out->Nowait = in->WaitOrNot->WaitOrNotType == common::model::WaitOrNowaitNowait;
  } else {
    out->Nowait = in->Nowait;
  }
  return out;
}

cast::EnterResult MergeInsertPrimaryVisitor::Enter(cast::Node* n) {
  auto* b = cast::dyn_cast<ast::BinaryOperationExpr>(n);
  if (b == nullptr) return {n, false};
  auto ofTarget = [&](cast::ExprNode* e) {
    auto* c = cast::dyn_cast<cast::ColumnNameExpr>(e);
    return c != nullptr && common::ToLower(c->Name->Table.O()) == AsName;
  };
  cast::ExprNode* col = ofTarget(b->L) ? b->L : ofTarget(b->R) ? b->R : nullptr;
  if (col == nullptr) return {n, false};
  auto* isNull = arena_->New<ast::IsNullExpr>();
  isNull->Expr = col;
  return {isNull, true};
}

}  // namespace quorin::oracle_parser::convert2oracle::convert
