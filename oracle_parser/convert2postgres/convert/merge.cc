// MERGE as data-changing WITH queries: the source as a CTE, the matched rows
// updated (in the CTE upsert when rows are inserted too) and the unmatched
// ones inserted behind a NOT EXISTS probe.
#include <string>

#include "common/cistr.h"
#include "common/constant/sql_state.h"
#include "common/convert/literals.h"
#include "oracle_parser/convert2postgres/convert/base.h"
#include "oracle_parser/convert2postgres/convert/func_handlers.h"

namespace quorin::oracle_parser::convert2postgres::convert {

namespace constant = common::constant;

namespace {

constexpr std::string_view kMergeSourceDetail = "在使用源数据时出现问题";

Error mergeError(std::string detail) {
  return constant::NewQuorinError(constant::MergeError, std::move(detail));
}

pg::TableRefsClause* mergeRefsOver(Arena& a, core::Node* left) {
  auto* refs = a.New<pg::TableRefsClause>();
  refs->TableRefs = a.New<pg::Join>();
  refs->TableRefs->Left = left;
  return refs;
}

pg::PgCommonTableExpression* mergeCte(Arena& a, std::string_view name, core::Node* stmt) {
  auto* cte = a.New<pg::PgCommonTableExpression>();
  cte->Name = common::CIStr{name, common::LowerIn(a, name)};
  cte->CrudStmt = stmt;
  return cte;
}

// An OR operand of a made AND keeps its meaning in parentheses.
core::ExprNode* mergeAndOperand(Arena& a, core::ExprNode* e) {
  auto* b = core::dyn_cast<pg::BinaryOperationExpr>(e);
  if (b == nullptr || b->Op != pgop::LogicOr) return e;
  auto* p = a.New<pg::ParenthesesExpr>();
  p->Expr = e;
  return p;
}

core::ExprNode* mergeAnd(Arena& a, core::ExprNode* l, core::ExprNode* r) {
  auto* e = a.New<pg::BinaryOperationExpr>();
  e->Op = pgop::LogicAnd;
  e->L = mergeAndOperand(a, l);
  e->R = mergeAndOperand(a, r);
  return e;
}

// NOT EXISTS (SELECT 1 FROM from WHERE on).
core::ExprNode* mergeNotExists(Arena& a, pg::TableRefsClause* from, core::ExprNode* on) {
  auto* probe = a.New<pg::SelectStmt>();
  probe->SelectStmtOpts = a.New<pg::SelectStmtOpts>();
  auto* one = a.New<pg::SelectField>();
  one->Expr = common::convert::NewIntLiteral(a, 1);
  probe->Fields = a.New<pg::FieldList>();
  probe->Fields->Fields.push_back(a, one);
  probe->From = from;
  probe->Where = on;
  auto* sub = a.New<pg::SubqueryExpr>();
  sub->Query = probe;
  auto* e = a.New<pg::ExistsSubqueryExpr>();
  e->Not = true;
  e->Sel = sub;
  return e;
}

// A column qualified by the target's alias loses the qualifier (in place).
void mergeDropTargetQualifier(Arena& a, core::ColumnName* c, const common::CIStrPro& alias) {
  if (c != nullptr && c->Table.L() == alias.L) c->Table = common::NewCIStrPro(a, "", false);
}

// The source: its CTE added to with, its join returned; the Oracle source
// receives its alias.
Result<pg::TableRefsClause*> mergeSource(FuncConverterVisitor& v, oracle::TableSource* src,
                                         pg::PgWithClause* with) {
  Arena& a = v.A();
  core::Node* node = src->Source;
  if (node == nullptr)
    return fail<pg::TableRefsClause>(mergeError(std::string(kMergeSourceDetail)));
  if (core::isa<oracle::SelectStmt>(node) || core::isa<oracle::SetOprStmt>(node)) {
    if (src->AsName.O.empty()) src->AsName = common::NewCIStrPro(a, "tmp", false);
    core::Node* query = nullptr;
    if (auto* s = core::dyn_cast<oracle::SelectStmt>(node)) {
      QUORIN_TRY(query, ConvSelectStmt(v, s));
    } else {
      QUORIN_TRY(query, ConvSetOprStmt(v, core::dyn_cast<oracle::SetOprStmt>(node)));
    }
    with->CTEs.push_back(a, mergeCte(a, src->AsName.O, query));
    auto* read = a.New<core::TableName>();
    read->Schema = common::NewCIStrPro(a, "", false);
    read->Name = src->AsName;
    return mergeRefsOver(a, read);
  }
  if (auto* t = core::dyn_cast<core::TableName>(node)) {
    if (src->AsName.O.empty()) src->AsName = t->Name;
    QUORIN_TRY(pg::SelectStmt * all, ConvTableNameToSelectAllStmt(v, t));
    with->CTEs.push_back(a, mergeCte(a, src->AsName.O, all));
    auto* read = a.New<core::TableName>();
    read->Schema = t->Schema;
    read->Name = t->Name;
    auto* ts = a.New<pg::TableSource>();
    ts->Source = read;
    ts->AsName = src->AsName;
    return mergeRefsOver(a, ts);
  }
  return fail<pg::TableRefsClause>(
      mergeError(std::string("ConvMergeStmt usingSource.Source:").append(TypeNameOf(node))));
}

pg::SelectStmt* mergeSelect(Arena& a, core::ExprNode* field, pg::TableRefsClause* from,
                            core::ExprNode* where) {
  auto* sel = a.New<pg::SelectStmt>();
  sel->SelectStmtOpts = a.New<pg::SelectStmtOpts>();
  auto* f = a.New<pg::SelectField>();
  f->Expr = field;
  sel->Fields = a.New<pg::FieldList>();
  sel->Fields->Fields.push_back(a, f);
  sel->From = from;
  sel->Where = where;
  return sel;
}

core::ExprNode* mergeAggregate(Arena& a, std::string_view name, core::ExprNode* arg) {
  auto* agg = a.New<pg::AggregateFuncExpr>();
  agg->F = name;
  agg->Args.push_back(a, arg);
  return agg;
}

core::ExprNode* mergeSubquery(Arena& a, pg::SelectStmt* s) {
  auto* sub = a.New<pg::SubqueryExpr>();
  sub->Query = s;
  return sub;
}

// Oracle refuses a MERGE in which one target row matches more than one
// source row (ORA-30926), where UPDATE ... FROM would update it from either:
// (SELECT <schema>.merge_matched_once(max((SELECT count(1) FROM source WHERE
// on))) FROM target) fails the statement the same way.
core::ExprNode* mergeMatchedOnce(FuncConverterVisitor& v, pg::TableRefsClause* target,
                                 pg::TableRefsClause* source, core::ExprNode* on) {
  Arena& a = v.A();
  auto* matches = mergeSubquery(
      a,
      mergeSelect(a, mergeAggregate(a, "count", common::convert::NewIntLiteral(a, 1)), source, on));
  pg::FuncCallExpr* once = NewPgHelperCall(v, "merge_matched_once");
  once->Args.push_back(a, mergeAggregate(a, "max", matches));
  return mergeSubquery(a, mergeSelect(a, once, target, nullptr));
}

}  // namespace

Result<pg::SelectStmt*> ConvTableNameToSelectAllStmt(FuncConverterVisitor& v, core::TableName* t) {
  Arena& a = v.A();
  auto* out = a.New<pg::SelectStmt>();
  out->SelectStmtOpts = a.New<pg::SelectStmtOpts>();
  auto* refs = a.New<oracle::TableRefsClause>();
  refs->TableRefs = a.New<oracle::Join>();
  refs->TableRefs->Left = t;
  QUORIN_TRY(out->From, ConvTableRefsClause(v, refs));
  auto* all = a.New<oracle::SelectField>();
  all->WildCard = a.New<oracle::WildCardField>();
  auto* fields = a.New<oracle::FieldList>();
  fields->Fields.push_back(a, all);
  QUORIN_TRY(out->Fields, ConvFieldList(v, fields));
  return out;
}

Status DefaultMergeDeleteHandler(FuncConverterVisitor&, oracle::MergeUpdateClause* in) {
  if (in != nullptr && in->DeleteWhere != nullptr) {
    return NotSupport("不支持Merge into 使用 [delete]!");
  }
  return Status();
}

Result<core::Node*> PgMergeHandler(FuncConverterVisitor& v, oracle::MergeStmt* in) {
  Arena& a = v.A();
  QUORIN_TRY(pg::TableSource * target, ConvTableSource(v, in->InsertTarget));
  if (target == nullptr) return fail<core::Node>(NotSupport("ConvMergeStmt InsertTarget"));
  pg::TableRefsClause* targetRefs = mergeRefsOver(a, target);
  // A target without alias is named by its table: RETURNING and the probe
  // of upsert need a name for its rows.
  common::CIStrPro alias = target->AsName;
  if (auto* t = core::dyn_cast<core::TableName>(target->Source); t != nullptr && alias.O.empty()) {
    alias = t->Name;
  }
  oracle::MergeClause* branches = in->MergeUpdateInsert;
  if (in->UsingSource == nullptr || branches == nullptr ||
      (branches->Update == nullptr && branches->Insert == nullptr)) {
    return fail<core::Node>(mergeError(std::string(kMergeSourceDetail)));
  }
  // Without them every row would be updated or inserted.
  if (in->BracketsOn == nullptr) return fail<core::Node>(NotSupport("ConvMergeStmt BracketsOn"));
  if (branches->Insert != nullptr && branches->Insert->InsertValues == nullptr) {
    return fail<core::Node>(NotSupport("ConvMergeStmt InsertValues"));
  }
  auto* with = a.New<pg::PgWithClause>();
  auto* out = a.New<pg::MergeInsertStmt>();
  out->With = with;
  out->Table = target;
  QUORIN_TRY(pg::TableRefsClause * sourceRefs, mergeSource(v, in->UsingSource, with));
  QUORIN_TRY(core::ExprNode * on, ConvExprNode(v, in->BracketsOn));

  oracle::MergeUpdateClause* update = branches->Update;
  oracle::MergeInsertClause* insert = branches->Insert;
  if (update != nullptr) {
    QUORIN_PASS(v.InitConvHandle->MergeDelete(v, update));
    auto* u = a.New<pg::PgUpdateStmt>();
    u->TableRefs = targetRefs;
    u->List.reserve(a, static_cast<uint32_t>(update->SetList.size()));
    for (oracle::Assignment* item : update->SetList) {
      if (item == nullptr || item->Column == nullptr) {
        return fail<core::Node>(FormNotSupported("MERGE SET (...) ="));
      }
      mergeDropTargetQualifier(a, item->Column, alias);
      QUORIN_TRY(pg::Assignment * c, ConvAssignment(v, item));
      u->List.push_back(a, c);
    }
    u->From = sourceRefs;
    u->Where = on;
    if (update->Where != nullptr) {
      QUORIN_TRY(core::ExprNode * w, ConvExprNode(v, update->Where));
      u->Where = mergeAnd(a, on, w);
    }
    u->Where = mergeAnd(a, u->Where, mergeMatchedOnce(v, targetRefs, sourceRefs, on));
    if (insert == nullptr) {
      u->With = with;
      return u;
    }
    auto* all = a.New<pg::SelectField>();
    all->WildCard = a.New<pg::WildCardField>();
    all->WildCard->Table = alias;
    all->WildCard->Schema = common::NewCIStrPro(a, "", false);
    u->Returning = a.New<pg::FieldList>();
    u->Returning->Fields.push_back(a, all);
    with->CTEs.push_back(a, mergeCte(a, "upsert", u));
  }

  out->Columns.reserve(a, static_cast<uint32_t>(insert->InsertColumnNames.size()));
  for (core::ColumnName* c : insert->InsertColumnNames) {
    mergeDropTargetQualifier(a, c, alias);
    out->Columns.push_back(a, ConvColumnName(v, c));
  }
  auto* values = a.New<pg::FieldList>();
  values->Fields.reserve(a, static_cast<uint32_t>(insert->InsertValues->Values.size()));
  for (core::ExprNode* e : insert->InsertValues->Values) {
    auto* f = a.New<pg::SelectField>();
    QUORIN_TRY(f->Expr, ConvExprNode(v, e));
    values->Fields.push_back(a, f);
  }
  pg::TableRefsClause* probeFrom = targetRefs;
  if (update != nullptr) {
    auto* upsert = a.New<core::TableName>();
    upsert->Schema = common::NewCIStrPro(a, "", false);
    upsert->Name = common::NewCIStrPro(a, "upsert", false);
    auto* ts = a.New<pg::TableSource>();
    ts->Source = upsert;
    ts->AsName = alias;
    probeFrom = mergeRefsOver(a, ts);
  }
  core::ExprNode* guard = mergeNotExists(a, probeFrom, on);
  // Matched rows the update skipped are not inserted either.
  if (update != nullptr && update->Where != nullptr) {
    guard = mergeAnd(a, guard, mergeNotExists(a, targetRefs, on));
  }
  if (insert->Where != nullptr) {
    QUORIN_TRY(core::ExprNode * w, ConvExprNode(v, insert->Where));
    guard = mergeAnd(a, guard, w);
  }
  auto* select = a.New<pg::SelectStmt>();
  select->SelectStmtOpts = a.New<pg::SelectStmtOpts>();
  select->Fields = values;
  select->From = sourceRefs;
  select->Where = guard;
  out->Select = select;
  return out;
}

}  // namespace quorin::oracle_parser::convert2postgres::convert
