// INSERT ALL as one WITH query: the source query as tmp, then one INSERT
// ... SELECT over tmp per INTO clause.
#include <string>
#include <vector>

#include "common/cistr.h"
#include "common/convert/insert_all_with.h"
#include "common/convert/literals.h"
#include "common/errors/errors.h"
#include "oracle_parser/convert2postgres/convert/base.h"

namespace quorin::oracle_parser::convert2postgres::convert {

namespace {

pg::CommonTableExpression* insertAllCte(Arena& a, const common::CIStrPro& name, core::Node* query) {
  auto* cte = a.New<pg::CommonTableExpression>();
  cte->Name = name;
  cte->Query = a.New<pg::SubqueryExpr>();
  cte->Query->Query = query;
  return cte;
}

// SELECT * FROM tmp EXCEPT ALL (SELECT * FROM tmp WHERE c0 UNION ALL ...):
// the rows of tmp no WHEN condition holds for, each copy counted.
Result<pg::SetOprStmt*> insertAllElseRows(FuncConverterVisitor& v,
                                          const std::vector<core::ExprNode*>& conds) {
  Arena& a = v.A();
  auto* matched = a.New<pg::SetOprSelectList>();
  matched->AfterSetOperator = pg::ExceptAll;
  matched->Selects.reserve(a, static_cast<uint32_t>(conds.size()));
  for (core::ExprNode* c : conds) {
    pg::SelectStmt* s = createSelectTmp(v);
    QUORIN_TRY(s->Where, ConvExprNode(v, c));
    if (!matched->Selects.empty()) s->AfterSetOperator = pg::UnionAll;
    matched->Selects.push_back(a, s);
  }
  auto* ops = a.New<pg::SetOprSelectList>();
  ops->Selects.push_back(a, createSelectTmp(v));
  ops->Selects.push_back(a, matched);
  auto* out = a.New<pg::SetOprStmt>();
  out->SelectList = ops;
  return out;
}

// One CTE per INTO clause of into, appended to with.
Status insertAllIntoClauses(FuncConverterVisitor& v,
                            const core::List<oracle::InsertIntoClause*>& into, core::ExprNode* when,
                            const std::vector<core::ExprNode*>& elseConds, pg::WithClause* with,
                            std::string_view prefix) {
  Arena& a = v.A();
  for (size_t j = 0; j < into.size(); j++) {
    oracle::InsertIntoClause* c = into[j];
    oracle::Join* join = c == nullptr || c->Table == nullptr ? nullptr : c->Table->TableRefs;
    auto* ts = join == nullptr ? nullptr : core::dyn_cast<oracle::TableSource>(join->Left);
    auto* table = ts == nullptr ? nullptr : core::dyn_cast<core::TableName>(ts->Source);
    if (table == nullptr || join->Right != nullptr) {
      return FormNotSupported("INSERT ALL INTO 非表名的目标");
    }
    std::string suffix = prefix.empty() ? std::to_string(j)
                                        : std::string(prefix).append("_").append(std::to_string(j));
    common::CIStrPro name = common::convert::InsertAllCteName(a, table->Name, suffix);
    auto* ins = a.New<pg::InsertStmt>();
    QUORIN_TRY(ins->Table, ConvTableRefsClause(v, c->Table));
    ins->Columns.reserve(a, static_cast<uint32_t>(c->Columns.size()));
    for (core::ColumnName* col : c->Columns)
      ins->Columns.push_back(a, ConvInsertColumnName(v, col));
    pg::SelectStmt* q = createSelectTmp(v);
    // Without VALUES every column of tmp is inserted.
    if (!c->Lists.empty()) {
      auto* fields = a.New<pg::FieldList>();
      fields->Fields.reserve(a, static_cast<uint32_t>(c->Lists.size()));
      for (core::ExprNode* e : c->Lists) {
        auto* f = a.New<pg::SelectField>();
        QUORIN_TRY(f->Expr, ConvExprNode(v, e));
        fields->Fields.push_back(a, f);
      }
      q->Fields = fields;
    }
    if (!elseConds.empty()) {
      auto* rows = a.New<pg::TableSource>();
      QUORIN_TRY(rows->Source, insertAllElseRows(v, elseConds));
      rows->SetAsName(
          a, common::NewCIStrPro(a, std::string("tmp_except_").append(std::to_string(j)), false));
      q->From->TableRefs->Left = rows;
    } else {
      QUORIN_TRY(q->Where, ConvExprNode(v, when));
    }
    ins->Select = q;
    with->CTEs.push_back(a, insertAllCte(a, name, ins));
  }
  return Status();
}

}  // namespace

Result<core::Node*> PgInsertAllHandler(FuncConverterVisitor& v, oracle::InsertAllStmt* in) {
  if (in->InsertAllWhenThenList.empty() && in->InsertIntoClauseList.empty()) {
    return std::unexpected(
        common::errors::New("InsertAllWhenThen and InsertIntoClause One of them can't be empty."));
  }
  Arena& a = v.A();
  auto* out = a.New<pg::SelectStmt>();
  out->SelectStmtOpts = a.New<pg::SelectStmtOpts>();
  auto* one = a.New<pg::SelectField>();
  one->Expr = common::convert::NewIntLiteral(a, 1);
  out->Fields = a.New<pg::FieldList>();
  out->Fields->Fields.push_back(a, one);
  auto* with = a.New<pg::WithClause>();
  QUORIN_TRY(core::Node * source, ConvResultSetNode(v, in->Select));
  with->CTEs.push_back(a, insertAllCte(a, common::NewCIStrPro(a, "tmp", false), source));
  std::vector<core::ExprNode*> whenConds;
  for (size_t i = 0; i < in->InsertAllWhenThenList.size(); i++) {
    oracle::InsertAllWhenThenClause* w = in->InsertAllWhenThenList[i];
    // A clause without condition would take every row.
    if (w == nullptr || w->Expr == nullptr) {
      return fail<core::Node>(NotSupport("InsertAllWhenThenClause"));
    }
    QUORIN_PASS(
        insertAllIntoClauses(v, w->InsertIntoClauseList, w->Expr, {}, with, std::to_string(i)));
    whenConds.push_back(w->Expr);
  }
  if (in->InsertAllElse != nullptr) {
    QUORIN_PASS(insertAllIntoClauses(v, in->InsertAllElse->InsertIntoClauseList, nullptr, whenConds,
                                     with, std::to_string(in->InsertAllWhenThenList.size())));
  }
  QUORIN_PASS(insertAllIntoClauses(v, in->InsertIntoClauseList, nullptr, {}, with, ""));
  out->SetWith(a, with);
  return out;
}

}  // namespace quorin::oracle_parser::convert2postgres::convert
