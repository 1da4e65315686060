// Clause conversion: FROM clauses, select lists, ordering and grouping,
// row limits and locks, WITH clauses.
#include <string>
#include <vector>

#include <algorithm>
#include <optional>

#include "common/cistr.h"
#include "common/rewrite/metas_base.h"
#include "common/session.h"
#include "common/valueop/value_expr.h"
#include "oracle_parser/convert2postgres/convert/base.h"
#include "oracle_parser/convert2postgres/convert/func_handlers.h"

namespace quorin::oracle_parser::convert2postgres::convert {

namespace {

// Dictionary views read from the configured schema.
constexpr std::string_view kDualCte =
    "不支持名为 DUAL 的 WITH 子查询（目标库把 DUAL 读作单行表）,建议：为该子查询换一个名称.";
constexpr std::string_view kSysViews[] = {"dba_tables", "all_tables"};

Result<pg::SelectField*> ConvSelectField(FuncConverterVisitor& v, oracle::SelectField* in) {
  auto* out = v.A().New<pg::SelectField>();
  out->Offset = in->Offset;
  if (in->WildCard() != nullptr) {
    out->SetWildCard(v.A(), v.A().New<pg::WildCardField>());
    out->WildCard()->Table = OracleNormalName(v.A(), in->WildCard()->Table);
    out->WildCard()->Schema = OracleNormalName(v.A(), in->WildCard()->Schema);
  }
  out->SetAsName(v.A(), OracleNormalName(v.A(), in->AsName()));
  QUORIN_PASS(v.InitConvHandle->SelectField(v, in, out));
  QUORIN_PASS(v.InitConvHandle->ConnectByField(v, in, out));
  out->Auxiliary = in->Auxiliary;
  out->AuxiliaryColInAgg = in->AuxiliaryColInAgg;
  out->AuxiliaryColInOrderBy = in->AuxiliaryColInOrderBy;
  return out;
}

// Whether the CTE's query reads a table named like the CTE itself.
class SelfReferenceVisitor final : public core::Visitor {
 public:
  explicit SelfReferenceVisitor(const common::CIStrPro& name) : name_(name) {}
  core::EnterResult Enter(core::Node* n) override {
    auto* t = core::dyn_cast<core::TableName>(n);
    if (t != nullptr && t->Schema().O.empty() && t->Name.L == name_.L) found = true;
    return {n, found};
  }
  core::VisitResult Leave(core::Node* n) override { return {n, true}; }

  bool found = false;

 private:
  const common::CIStrPro& name_;
};

}  // namespace

// ---- FROM ----

Result<pg::TableRefsClause*> ConvTableRefsClause(FuncConverterVisitor& v,
                                                 oracle::TableRefsClause* c) {
  if (c == nullptr) return nullptr;
  oracle::Join* j = c->TableRefs;
  if (j != nullptr && j->Left != nullptr && j->Right == nullptr && IsDualTableSource(j->Left) &&
      v.InitConvHandle->FromFromDual()) {
    return nullptr;
  }
  // The first derived table without an alias is named quo_sub; the naming
  // of the block's derived tables names the others after it.
  core::Node* first = j;
  while (auto* at = core::dyn_cast<oracle::Join>(first)) first = at->Left;
  if (auto* ts = core::dyn_cast<oracle::TableSource>(first)) {
    if (core::isa<oracle::SelectStmt>(ts->Source) && ts->AsName().O.empty()) {
      ts->SetAsName(v.A(), common::NewCIStrPro(v.A(), "quo_sub", false));
    }
  }
  return Clauses::Clause<pg::TableRefsClause>(v, c);
}

Result<pg::Join*> RewriteJoin(FuncConverterVisitor& v, oracle::Join* j, pg::Join* out) {
  out->Tp = v.InitConvHandle->CrossJoinConv(v, j->Tp);
  return out;
}

// The alias in PostgreSQL's normal form and the expression after a table
// name.
Status RewriteTableSource(FuncConverterVisitor& v, oracle::TableSource* in, pg::TableSource* out) {
  out->SetAsName(v.A(), OracleNormalName(v.A(), in->AsName()));
  QUORIN_TRY(core::ExprNode * e, ConvExprNode(v, in->Expr()));
  out->SetExpr(v.A(), e);
  return Status();
}

Result<pg::TableSource*> ConvTableSource(FuncConverterVisitor& v, oracle::TableSource* in) {
  return Clauses::TableSource(v, in);
}

Result<core::TableName*> ConvTableName(FuncConverterVisitor& v, core::TableName* t) {
  if (t == nullptr) return nullptr;
  // A pivoted table converts with its block (the block takes the clause off).
  if (t->PivotClause() != nullptr) return fail<core::TableName>(FormNotSupported("PIVOT"));
  Arena& a = v.A();
  auto* out = a.New<core::TableName>();
  out->SetSchema(a, OracleNormalName(a, t->Schema()));
  out->Name = OracleNormalName(a, t->Name);
  if (t->Schema().O.empty() && !t->Name.DoubleQuoted &&
      std::find(std::begin(kSysViews), std::end(kSysViews), t->Name.L) != std::end(kSysViews)) {
    out->SetSchema(a, common::NewCIStrPro(a, common::ConfigOf(v.DbTxHandler)->Schema(),
                                          t->Schema().DoubleQuoted));
  }
  if (!t->PartitionName().O.empty()) {
    out->MutablePartitionNames(a).push_back(
        a, common::NewCIStrPro(a, std::string("1_prt_").append(t->PartitionName().O), false));
  }
  // PostgreSQL keeps no past versions of a table to read.
  if (t->AsOf() != nullptr) return fail<core::TableName>(FormNotSupported("AS OF"));
  QUORIN_TRY(core::UnpivotClause * unpivot, ConvUnpivotClause(v, t->UnpivotClause()));
  out->SetUnpivotClause(a, unpivot);
  return out;
}

// ---- select list ----

// A field of a select list; a wildcard of a query block on DUAL goes
// through the target's FieldFromDual.
Result<pg::SelectField*> ConvListField(FuncConverterVisitor& v, oracle::SelectField* f,
                                       std::size_t) {
  if (f == nullptr) return fail<pg::SelectField>(NotSupport("ConvFieldList"));
  if (v.SelectStmtCtx != nullptr && v.SelectStmtCtx->fromDual && f->WildCard() != nullptr) {
    return v.InitConvHandle->FieldFromDual(v, f);
  }
  return ConvSelectField(v, f);
}

Result<pg::FieldList*> ConvFieldList(FuncConverterVisitor& v, oracle::FieldList* l) {
  return Clauses::FieldList(v, l);
}

// ---- ordering, grouping, limits, locks ----

Result<pg::PartitionByClause*> ConvPartitionByClause(FuncConverterVisitor& v,
                                                     oracle::PartitionByClause* p) {
  return Clauses::Clause<pg::PartitionByClause>(v, p);
}

Result<pg::OrderByClause*> ConvOrderByClause(FuncConverterVisitor& v, oracle::OrderByClause* o) {
  return Clauses::OrderBy(v, o);
}

Result<pg::Limit*> ConvLimit(FuncConverterVisitor& v, oracle::Limit* l) {
  return Clauses::Clause<pg::Limit>(v, l);
}

namespace {

// The name PostgreSQL's locking clause takes for a table source: its alias,
// else its table's name without schema.
std::optional<common::CIStrPro> lockName(Arena& a, const oracle::TableSource* ts) {
  if (!ts->AsName().O.empty()) return OracleNormalName(a, ts->AsName());
  if (auto* t = core::dyn_cast<core::TableName>(ts->Source)) return OracleNormalName(a, t->Name);
  return std::nullopt;
}

// The table source of the block whose registered columns hold the column;
// null unless exactly one does.
const oracle::TableSource* tableOfColumn(FuncConverterVisitor& v,
                                         const std::vector<oracle::TableSource*>& sources,
                                         std::string_view column) {
  const oracle::TableSource* found = nullptr;
  for (const oracle::TableSource* ts : sources) {
    auto* t = core::dyn_cast<core::TableName>(ts->Source);
    if (t == nullptr) continue;
    auto columns = common::rewrite::PivotTableColumns(v.Target().Code, t->Schema().L, t->Name.O,
                                                      t->Name.L, v.DbTxHandler);
    if (!columns || std::ranges::find(*columns, column) == columns->end()) continue;
    if (found != nullptr) return nullptr;
    found = ts;
  }
  return found;
}

}  // namespace

// Oracle's OF list names columns ([table.]column); PostgreSQL's names the
// tables to lock: each column's qualifier, or the one table source of the
// block (or the one whose registered columns hold it).
Result<pg::SelectLockInfo*> ConvSelectLockInfo(FuncConverterVisitor& v, oracle::SelectStmt* in) {
  oracle::SelectLockInfo* l = in->LockInfo();
  if (l == nullptr) return nullptr;
  Arena& a = v.A();
  auto* out = a.New<pg::SelectLockInfo>();
  out->LockType = static_cast<pg::SelectLockType>(l->LockType);
  out->WaitSec = l->WaitSec;
  if (l->Tables.empty()) return out;
  std::vector<oracle::TableSource*> sources;
  if (in->From != nullptr && in->From->TableRefs != nullptr) {
    std::vector<core::Node*> pending{in->From->TableRefs};
    while (!pending.empty()) {
      core::Node* n = pending.back();
      pending.pop_back();
      if (auto* ts = core::dyn_cast<oracle::TableSource>(n)) {
        sources.push_back(ts);
      } else if (auto* j = core::dyn_cast<oracle::Join>(n)) {
        if (j->Right != nullptr) pending.push_back(j->Right);
        pending.push_back(j->Left);
      }
    }
  }
  std::vector<std::string> seen;
  for (core::TableName* c : l->Tables) {
    if (c == nullptr) continue;
    std::optional<common::CIStrPro> table;
    if (!c->Schema().O.empty()) {
      table = OracleNormalName(a, c->Schema());
    } else if (const oracle::TableSource* ts =
                   sources.size() == 1 ? sources[0] : tableOfColumn(v, sources, c->Name.L)) {
      table = lockName(a, ts);
    }
    if (!table) {
      return fail<pg::SelectLockInfo>(
          NotSupport(std::string("无法确定 FOR UPDATE OF 的列 ")
                         .append(c->Name.O)
                         .append(" 所属的表，建议：用表名或别名限定该列（表.列）")));
    }
    if (std::ranges::find(seen, table->L) != seen.end()) continue;
    seen.emplace_back(table->L);
    auto* t = a.New<core::TableName>();
    t->Name = *table;
    out->Tables.push_back(a, t);
  }
  return out;
}

// ---- WITH ----

namespace {

// PostgreSQL gives a recursive query's columns the anchor's types and
// requires the recursive members to return those: a member's item is cast
// to the type the anchor's item is cast to, and an anchor's DATE literal is
// a timestamp, as date arithmetic returns one.
void alignRecursiveTypes(FuncConverterVisitor& v, pg::CommonTableExpression* cte) {
  auto* set = cte->Query == nullptr ? nullptr : core::dyn_cast<pg::SetOprStmt>(cte->Query->Query);
  if (set == nullptr || set->SelectList == nullptr || set->SelectList->Selects.size() < 2) return;
  auto* anchor = core::dyn_cast<pg::SelectStmt>(set->SelectList->Selects[0]);
  if (anchor == nullptr || anchor->Fields == nullptr) return;
  const auto& fields = anchor->Fields->Fields;
  for (uint32_t i = 0; i < fields.size(); i++) {
    pg::SelectField* f = fields[i];
    if (f == nullptr || f->Expr == nullptr) continue;
    auto* date = core::dyn_cast<pg::FuncCallExpr>(f->Expr);
    if (date != nullptr && date->FnName.L == "'veza`.(dateliteral") {
      f->Expr = PgCastTo(v, f->Expr, kPgTimestamp);
      continue;
    }
    auto* cast = core::dyn_cast<pg::FuncCastExpr>(f->Expr);
    if (cast == nullptr || cast->Tp == nullptr) continue;
    for (uint32_t k = 1; k < set->SelectList->Selects.size(); k++) {
      auto* member = core::dyn_cast<pg::SelectStmt>(set->SelectList->Selects[k]);
      if (member == nullptr || member->Fields == nullptr || member->Fields->Fields.size() <= i) {
        continue;
      }
      pg::SelectField* m = member->Fields->Fields[i];
      if (m == nullptr || m->Expr == nullptr || core::isa<pg::FuncCastExpr>(m->Expr)) continue;
      auto* to = v.A().New<pg::FuncCastExpr>();
      to->Expr = m->Expr;
      to->Tp = cast->Tp;
      to->FunctionType = cast->FunctionType;
      m->Expr = to;
    }
  }
}

}  // namespace

Result<pg::WithClause*> ConvWithClause(FuncConverterVisitor& v, oracle::WithClause* w) {
  if (w == nullptr) return nullptr;
  // RECURSIVE only where a CTE reads itself: otherwise PostgreSQL would read
  // a table named like the CTE as the CTE.
  bool recursive = false;
  for (oracle::CommonTableExpression* c : w->CTEs) {
    if (c == nullptr) return fail<pg::WithClause>(NotSupport("ConvWithClause"));
    // FROM dual is dropped or becomes a one-row table, also where a CTE is named so.
    if (c->Name.L == "dual") return fail<pg::WithClause>(NotSupport(std::string(kDualCte)));
    if (!recursive && c->Query != nullptr) {
      SelfReferenceVisitor self(c->Name);
      c->Query->Accept(self);
      recursive = self.found;
    }
  }
  QUORIN_TRY(pg::WithClause * out, Clauses::Clause<pg::WithClause>(v, w));
  out->IsRecursive = recursive;
  for (uint32_t i = 0; recursive && i < w->CTEs.size() && i < out->CTEs.size(); i++) {
    SelfReferenceVisitor self(w->CTEs[i]->Name);
    if (w->CTEs[i]->Query != nullptr) w->CTEs[i]->Query->Accept(self);
    if (self.found) alignRecursiveTypes(v, out->CTEs[i]);
  }
  return out;
}

}  // namespace quorin::oracle_parser::convert2postgres::convert
