// PERCENTILE_CONT windows moved into an auxiliary grouped query: shared by
// the converters that write the Oracle tree.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "common/arena.h"
#include "common/ast/column.h"
#include "common/ast/trees.h"
#include "common/cistr.h"
#include "common/convert/errors.h"
#include "common/errors/propagate.h"
#include "common/utils.h"
#include "oracle_parser/ast/dml_select.h"
#include "oracle_parser/ast/dml_tables.h"
#include "oracle_parser/ast/expressions.h"
#include "oracle_parser/opcode/opcode.h"

namespace quorin::family::to_oracle {

// The column table.name.
inline core::ColumnNameExpr* QualifiedColumn(common::Arena& a, const common::CIStrPro& table,
                                             const common::CIStrPro& name) {
  auto* n = a.New<core::ColumnName>();
  n->Table = table;
  n->Name = name;
  auto* c = a.New<core::ColumnNameExpr>();
  c->Name = n;
  return c;
}

// Moves the PERCENTILE_CONT window agg of field out (at position) into the
// grouped query rec, which the SELECT joins back; the field then reads the
// query's column. v gives the arena (A()) and the DbTxHandler.
template <class V>
Status PercentileWindowToQuery(V& v, oracle::SelectField* out, oracle::AggregateFuncExpr* agg,
                               oracle::PercentileCountOver* rec, int position) {
  common::Arena& a = v.A();
  // One grouped query serves the windows of one partition: by columns only,
  // the same for every window of the SELECT.
  constexpr std::string_view kPartitions =
      "PERCENTILE_CONT 窗口函数仅支持按列分区且同一查询中分区相同，建议：改写为子查询分别计算";
  std::vector<std::string> keys;
  std::vector<oracle::ByItem*> items;
  if (agg->Spec->PartitionBy != nullptr) {
    for (oracle::ByItem* item : agg->Spec->PartitionBy->Items) {
      auto* c = item == nullptr ? nullptr : core::dyn_cast<core::ColumnNameExpr>(item->Expr);
      if (c == nullptr || c->Name == nullptr)
        return common::convert::NotSupport(std::string(kPartitions));
      std::string key(c->Name->Table.O());
      key.append(".").append(c->Name->Name.O());
      if (std::find(keys.begin(), keys.end(), key) != keys.end()) continue;
      keys.push_back(key);
      items.push_back(item);
    }
  }
  if (rec->PercentileCountOver) {
    bool same = keys.size() == rec->FieldsNameMap.size();
    for (const oracle::FieldNameMapping& m : rec->FieldsNameMap) {
      same = same && std::find(keys.begin(), keys.end(), m.From) != keys.end();
    }
    if (!same) return common::convert::NotSupport(std::string(kPartitions));
  } else {
    // The grouping columns get names of their own: the outer query reads
    // its columns unqualified without ambiguity.
    std::string_view table = rec->PercentileCountOverTableName.O;
    for (std::size_t i = 0; i < keys.size(); i++) {
      std::string alias = std::string(table).append("_key_").append(std::to_string(i + 1));
      std::string_view to = a.CopyText(alias);
      rec->FieldsNameMap.push_back(a, oracle::FieldNameMapping{a.CopyText(keys[i]), to});
      rec->GroupBy.push_back(a, items[i]);
      auto* f = a.New<oracle::SelectField>();
      f->Expr = items[i]->Expr;
      f->SetAsName(a, common::NewCIStrPro(a, to, false));
      rec->Fields->Fields.push_back(a, f);
    }
  }
  rec->PercentileCountOver = true;
  common::CIStrPro name = out->AsName();
  if (!name.NotBlank()) {
    QUORIN_TRY(auto digits, common::RandomUniqueDigitString(10, v.DbTxHandler));
    name = common::NewCIStrPro(a,
                               std::string("quorin_column_")
                                   .append(digits.first)
                                   .append("_")
                                   .append(std::to_string(position)),
                               false);
  }
  agg->Spec = nullptr;
  auto* inner = a.New<oracle::SelectField>();
  inner->Expr = agg;
  inner->SetAsName(a, name);
  rec->Fields->Fields.push_back(a, inner);
  out->Expr = QualifiedColumn(a, rec->PercentileCountOverTableName, name);
  return Status();
}

// The grouped query of rec over out's FROM and WHERE, as a FROM item named
// by rec's table name.
inline oracle::TableSource* GroupedQuerySource(common::Arena& a, oracle::SelectStmt* out,
                                               oracle::PercentileCountOver* rec) {
  auto* aux = a.New<oracle::SelectStmt>();
  aux->SelectStmtOpts = a.New<oracle::SelectStmtOpts>();
  aux->From = out->From;
  aux->Where = out->Where;
  aux->Fields = rec->Fields;
  // An empty GROUP BY would not parse.
  if (!rec->GroupBy.empty()) {
    aux->GroupBy = a.New<oracle::GroupByClause>();
    aux->GroupBy->Items = rec->GroupBy;
  }
  auto* right = a.New<oracle::TableSource>();
  right->Source = aux;
  right->SetAsName(a, rec->PercentileCountOverTableName);
  return right;
}

// Adds to on (null for none) that left.name and right.key are equal or both
// NULL: rows whose key is NULL find their group too.
inline void AddNullSafeKey(common::Arena& a, core::ExprNode*& on, const common::CIStrPro& left,
                           const common::CIStrPro& name, const common::CIStrPro& right,
                           const common::CIStrPro& key) {
  auto* same = a.New<oracle::BinaryOperationExpr>();
  same->Op = oracle_op::EQ;
  same->L = QualifiedColumn(a, left, name);
  same->R = QualifiedColumn(a, right, key);
  auto* lNull = a.New<oracle::IsNullExpr>();
  lNull->Expr = QualifiedColumn(a, left, name);
  auto* rNull = a.New<oracle::IsNullExpr>();
  rNull->Expr = QualifiedColumn(a, right, key);
  auto* nulls = a.New<oracle::BinaryOperationExpr>();
  nulls->Op = oracle_op::LogicAnd;
  nulls->L = lNull;
  nulls->R = rNull;
  auto* either = a.New<oracle::BinaryOperationExpr>();
  either->Op = oracle_op::LogicOr;
  either->L = same;
  either->R = nulls;
  auto* eq = a.New<oracle::ParenthesesExpr>();
  eq->Expr = either;
  if (on == nullptr) {
    on = eq;
    return;
  }
  auto* both = a.New<oracle::BinaryOperationExpr>();
  both->Op = oracle_op::LogicAnd;
  both->L = on;
  both->R = eq;
  on = both;
}

// out's FROM becomes top joined to the grouped query right on on. Without
// grouping columns there is nothing to join on, and an INNER JOIN needs an
// ON condition on the target: the join is a CROSS JOIN then.
inline void JoinGroupedQuery(common::Arena& a, oracle::SelectStmt* out, oracle::Join* top,
                             oracle::TableSource* right, core::ExprNode* on) {
  auto* join = a.New<oracle::Join>();
  join->Left = top;
  join->Right = right;
  join->Tp = on != nullptr ? oracle::InnerJoin : oracle::CrossJoin;
  if (on != nullptr) {
    join->SetOn(a, a.New<oracle::OnCondition>());
    join->On()->Expr = on;
  }
  auto* from = a.New<oracle::TableRefsClause>();
  from->TableRefs = join;
  out->From = from;
}

}  // namespace quorin::family::to_oracle
