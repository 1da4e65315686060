// MERGE as data-changing WITH queries: a source query as a CTE (a source
// table is read as it is), the matched rows updated (in the CTE upsert when
// rows are inserted too) and the unmatched ones inserted behind a NOT EXISTS
// probe. A CTE takes a name no unqualified table of the statement has, as a
// CTE of that name would hide the table.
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

// Whether an unqualified table of the walked statement, or the alias of a
// table source, is named name (lower case); own and what it holds do not
// count (a CTE's query does not see the CTE).
class MergeNameUsedVisitor final : public core::Visitor {
 public:
  MergeNameUsedVisitor(std::string_view name, const oracle::TableSource* own = nullptr)
      : name_(name), own_(own) {}
  core::EnterResult Enter(core::Node* n) override {
    if (auto* t = core::dyn_cast<core::TableName>(n)) {
      if (t->Schema().O.empty() && t->Name.L == name_) found = true;
    } else if (auto* ts = core::dyn_cast<oracle::TableSource>(n)) {
      if (ts == own_) return {n, true};
      if (ts->AsName().L == name_) found = true;
    }
    return {n, found};
  }
  core::VisitResult Leave(core::Node* n) override { return {n, true}; }
  bool found = false;

 private:
  std::string_view name_;
  const oracle::TableSource* own_;
};

// base, or base_1, base_2 ...: the first name in lower case that no table
// or alias of in has and that differs from taken.
std::string_view mergeFreshName(Arena& a, oracle::MergeStmt* in, std::string_view base,
                                std::string_view taken) {
  std::string name(base);
  for (int i = 1;; ++i) {
    MergeNameUsedVisitor used(name);
    in->Accept(used);
    if (!used.found && name != taken) return a.CopyText(name);
    name = std::string(base).append("_").append(std::to_string(i));
  }
}

// The source: a query's CTE added to with, the join that reads the source
// returned; the Oracle source receives its alias.
Result<pg::TableRefsClause*> mergeSource(FuncConverterVisitor& v, oracle::MergeStmt* in,
                                         pg::PgWithClause* with, std::string_view& cteName) {
  Arena& a = v.A();
  oracle::TableSource* src = in->UsingSource;
  core::Node* node = src->Source;
  if (node == nullptr)
    return fail<pg::TableRefsClause>(mergeError(std::string(kMergeSourceDetail)));
  if (core::isa<oracle::SelectStmt>(node) || core::isa<oracle::SetOprStmt>(node)) {
    if (src->AsName().O.empty()) src->SetAsName(a, common::NewCIStrPro(a, "tmp", false));
    // The CTE keeps the alias unless a table of the statement has that name;
    // then it is read under the alias.
    MergeNameUsedVisitor hides(src->AsName().L, src);
    in->Accept(hides);
    core::Node* query = nullptr;
    if (auto* s = core::dyn_cast<oracle::SelectStmt>(node)) {
      QUORIN_TRY(query, ConvSelectStmt(v, s));
    } else {
      QUORIN_TRY(query, ConvSetOprStmt(v, core::dyn_cast<oracle::SetOprStmt>(node)));
    }
    cteName = hides.found ? mergeFreshName(a, in, src->AsName().L, "") : src->AsName().O;
    with->CTEs.push_back(a, mergeCte(a, cteName, query));
    auto* read = a.New<core::TableName>();
    read->SetSchema(a, common::NewCIStrPro(a, "", false));
    if (!hides.found) {
      read->Name = src->AsName();
      return mergeRefsOver(a, read);
    }
    read->Name = common::NewCIStrPro(a, cteName, false);
    auto* ts = a.New<pg::TableSource>();
    ts->Source = read;
    ts->SetAsName(a, src->AsName());
    return mergeRefsOver(a, ts);
  }
  if (auto* t = core::dyn_cast<core::TableName>(node)) {
    if (src->AsName().O.empty()) src->SetAsName(a, t->Name);
    auto* read = a.New<core::TableName>();
    read->SetSchema(a, t->Schema());
    read->Name = t->Name;
    auto* ts = a.New<pg::TableSource>();
    ts->Source = read;
    ts->SetAsName(a, src->AsName());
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
  common::CIStrPro alias = target->AsName();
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
  out->Table = target;
  std::string_view sourceCte;
  QUORIN_TRY(pg::TableRefsClause * sourceRefs, mergeSource(v, in, with, sourceCte));
  QUORIN_TRY(core::ExprNode * on, ConvExprNode(v, in->BracketsOn));

  oracle::MergeUpdateClause* update = branches->Update;
  oracle::MergeInsertClause* insert = branches->Insert;
  std::string_view upsertName;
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
      if (!with->CTEs.empty()) u->With = with;
      return u;
    }
    auto* all = a.New<pg::SelectField>();
    all->SetWildCard(a, a.New<pg::WildCardField>());
    all->WildCard()->Table = alias;
    all->WildCard()->Schema = common::NewCIStrPro(a, "", false);
    u->Returning = a.New<pg::FieldList>();
    u->Returning->Fields.push_back(a, all);
    upsertName = mergeFreshName(a, in, "upsert", sourceCte);
    with->CTEs.push_back(a, mergeCte(a, upsertName, u));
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
    upsert->SetSchema(a, common::NewCIStrPro(a, "", false));
    upsert->Name = common::NewCIStrPro(a, upsertName, false);
    auto* ts = a.New<pg::TableSource>();
    ts->Source = upsert;
    ts->SetAsName(a, alias);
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
  if (!with->CTEs.empty()) out->With = with;
  return out;
}

}  // namespace quorin::oracle_parser::convert2postgres::convert
