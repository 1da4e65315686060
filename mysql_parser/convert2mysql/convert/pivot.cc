// PIVOT and UNPIVOT: UNPIVOT becomes a UNION ALL of one query block per
// source column, PIVOT a query over a grouped derived table of conditional
// aggregates.
#include "mysql_parser/convert2mysql/convert/pivot.h"

#include <string>
#include <unordered_map>
#include <vector>

#include "common/ast/trees.h"
#include "common/cistr.h"
#include "common/constant/sql_state.h"
#include "common/convert/literals.h"
#include "common/rewrite/metas_base.h"
#include "family/to_mysql/source.h"

namespace quorin::mysql_parser::convert2mysql::convert {

// A namespace of its own: the package builds in unity batches.
namespace pivot_rewrite {
namespace {

constexpr std::string_view kUnpivotOneSelect =
    "仅支持在一个SELECT语句中进行unpivot操作。建议使用其他语法实现";
constexpr std::string_view kUnpivotWildcard = "“UNPIVOT 必须指定选择字段，不能使用 *，建议指定字段";
constexpr std::string_view kUnpivotWith = "不支持子句，建议去掉with子句";
constexpr std::string_view kUnpivotGroupBy = "不支持 group by 子句，建议去掉group by子句";
constexpr std::string_view kUnpivotHaving = "不支持 having 子句，建议去掉having子句";
constexpr std::string_view kUnpivotValueColumns = "UNPIVOT 列名仅支持一个，建议使用其他语法实现";
constexpr std::string_view kUnpivotForColumns =
    "对于列名的 UNPIVOT 操作仅支持一个，建议使用其他语法实现";
constexpr std::string_view kUnpivotSelectFields =
    "选择子句（select clause）的字段应该直接包含用于列名的 UNPIVOT 操作结果";

constexpr std::string_view kPivotArgument = "PIVOT 聚合函数的参数只支持列，建议使用其他语法实现";
constexpr std::string_view kPivotNames = "PIVOT 生成的列名重复，建议为聚合函数指定别名";

Error unpivotError(std::string_view text) {
  return common::constant::NewQuorinError(common::constant::UnpivotError, std::string(text));
}

// A refusal with a bare text: a conversion failure.
Error pivotFailure(std::string_view text) {
  return common::constant::NewQuorinError(common::constant::ConvertError,
                                          std::string(" ").append(text));
}

// Every table name with an UNPIVOT clause, subqueries included.
class UnpivotVisitor final : public core::Visitor {
 public:
  core::EnterResult Enter(core::Node* n) override {
    if (auto* t = core::dyn_cast<core::TableName>(n);
        t != nullptr && t->UnpivotClause() != nullptr) {
      Tables.push_back(t);
    }
    return {n, false};
  }
  core::VisitResult Leave(core::Node* n) override { return {n, true}; }
  std::vector<core::TableName*> Tables;
};

bool distinctOf(const mysql::SelectStmt* s) {
  return s->Distinct || (s->SelectStmtOpts != nullptr && s->SelectStmtOpts->Distinct);
}

Result<mysql::SetOprStmt*> toUnionAll(FuncConverterVisitor& v, mysql::SelectStmt* s,
                                      core::UnpivotClause* u) {
  Arena& a = v.A();
  if (s->Fields == nullptr || family::to_mysql::OnlyWildcard(s->Fields)) {
    return std::unexpected(unpivotError(kUnpivotWildcard));
  }
  if (s->With() != nullptr) return std::unexpected(unpivotError(kUnpivotWith));
  if (s->GroupBy != nullptr) return std::unexpected(unpivotError(kUnpivotGroupBy));
  if (s->Having() != nullptr) return std::unexpected(unpivotError(kUnpivotHaving));
  if (u->UnpivotColumnList.size() != 1 || u->UnpivotColumnList[0] == nullptr) {
    return std::unexpected(unpivotError(kUnpivotValueColumns));
  }
  if (u->ForColumnList.size() != 1 || u->ForColumnList[0] == nullptr) {
    return std::unexpected(unpivotError(kUnpivotForColumns));
  }
  core::ColumnName* valueCol = u->UnpivotColumnList[0];
  core::ColumnName* forCol = u->ForColumnList[0];
  const std::size_t width = s->Fields->Fields.size();
  // 0 kept, 1 the FOR column, 2 the value column.
  std::vector<uint8_t> role(width, 0);
  if (!family::to_mysql::UnpivotRoles(s->Fields, forCol, valueCol, role)) {
    return std::unexpected(unpivotError(kUnpivotSelectFields));
  }
  if (distinctOf(s)) return std::unexpected(family::to_mysql::NotPlaced("UNPIVOT", "DISTINCT"));
  if (s->LockInfo() != nullptr)
    return std::unexpected(family::to_mysql::NotPlaced("UNPIVOT", "FOR UPDATE"));
  if (s->IntoClause() != nullptr || s->SelectIntoOpt() != nullptr) {
    return std::unexpected(family::to_mysql::NotPlaced("UNPIVOT", "INTO"));
  }
  if (!s->WindowSpecs().empty())
    return std::unexpected(family::to_mysql::NotPlaced("UNPIVOT", "WINDOW"));

  auto* first = static_cast<mysql::TableSource*>(s->From->TableRefs->Left);
  mysql::TableRefsClause* from = family::to_mysql::FromWithPlainFirstTable<SourceTree>(
      a, s->From, first, static_cast<core::TableName*>(first->Source));
  core::ExprNode* where = nullptr;
  if (s->Where != nullptr) {
    auto* p = a.New<mysql::ParenthesesExpr>();
    p->Expr = s->Where;
    where = p;
  }

  return family::to_mysql::UnpivotUnionAll<SourceTree>(a, s, u, from, where, role, forCol,
                                                       valueCol);
}

}  // namespace
}  // namespace pivot_rewrite

using namespace pivot_rewrite;

Result<core::Node*> ConvUnpivotClauseInSelectStmts(FuncConverterVisitor& v, mysql::SelectStmt* s) {
  if (s->From == nullptr || s->From->TableRefs == nullptr || s->From->TableRefs->Left == nullptr) {
    return nullptr;
  }
  UnpivotVisitor finder;
  (void)s->Accept(finder);
  if (finder.Tables.empty()) return nullptr;
  auto* first = core::dyn_cast<mysql::TableSource>(s->From->TableRefs->Left);
  auto* table = first == nullptr ? nullptr : core::dyn_cast<core::TableName>(first->Source);
  // Only the first table of the FROM clause is rewritten; an UNPIVOT
  // anywhere else would be lost.
  for (core::TableName* t : finder.Tables) {
    if (t != table) return std::unexpected(unpivotError(kUnpivotOneSelect));
  }
  QUORIN_TRY(mysql::SetOprStmt * so, toUnionAll(v, s, table->UnpivotClause()));
  return ConvSetOprStmt(v, so);
}

Status RefuseUnplacedPivot(const mysql::TableSource* ts) {
  auto* t = core::dyn_cast<core::TableName>(ts->Source);
  if (t != nullptr && t->UnpivotClause() != nullptr) return unpivotError(kUnpivotOneSelect);
  if (ts->TableSourcePivot || (t != nullptr && t->PivotClause() != nullptr)) {
    return family::to_mysql::NotPlaced("PIVOT", "JOIN");
  }
  return Status();
}

Result<mysql::SelectStmt*> ConvTableReferencePivot(FuncConverterVisitor& v, mysql::SelectStmt* s) {
  Arena& a = v.A();
  if (family::to_mysql::OnlyWildcard(s->Fields))
    return std::unexpected(pivotFailure(family::to_mysql::kPivotWildcard));
  if (s->Fields == nullptr)
    return std::unexpected(pivotFailure(family::to_mysql::kPivotGroupColumns));
  if (s->GroupBy != nullptr)
    return std::unexpected(family::to_mysql::NotPlaced("PIVOT", "GROUP BY"));
  if (s->Having() != nullptr)
    return std::unexpected(family::to_mysql::NotPlaced("PIVOT", "HAVING"));
  if (s->With() != nullptr) return std::unexpected(family::to_mysql::NotPlaced("PIVOT", "WITH"));
  if (s->LockInfo() != nullptr)
    return std::unexpected(family::to_mysql::NotPlaced("PIVOT", "FOR UPDATE"));
  if (s->IntoClause() != nullptr || s->SelectIntoOpt() != nullptr) {
    return std::unexpected(family::to_mysql::NotPlaced("PIVOT", "INTO"));
  }
  if (!s->WindowSpecs().empty())
    return std::unexpected(family::to_mysql::NotPlaced("PIVOT", "WINDOW"));
  mysql::Join* top = s->From->TableRefs;
  if (top->Right != nullptr) return std::unexpected(family::to_mysql::NotPlaced("PIVOT", "JOIN"));
  auto* ts = core::dyn_cast<mysql::TableSource>(top->Left);
  auto* table = ts == nullptr ? nullptr : core::dyn_cast<core::TableName>(ts->Source);
  if (table == nullptr || table->PivotClause() == nullptr) {
    return std::unexpected(family::to_mysql::NotPlaced("PIVOT", "JOIN"));
  }
  core::PivotClause* pc = table->PivotClause();
  if (pc->ForColumnList.size() != 1 || pc->ForColumnList[0] == nullptr) {
    return std::unexpected(pivotFailure(family::to_mysql::kPivotForColumns));
  }
  core::ColumnName* forCol = pc->ForColumnList[0];

  // The generated columns in creation order, each with its aggregate;
  // names compare without letter case, as the targets' column names do.
  struct Generated {
    std::string_view name;
    mysql::AggregateFuncExpr* agg;
  };
  std::vector<Generated> generated;
  std::unordered_map<std::string, std::size_t> byLower;
  for (core::ExprOptAsName* item : pc->PivotAggList) {
    auto* f = item == nullptr ? nullptr : core::dyn_cast<mysql::AggregateFuncExpr>(item->Expr);
    if (f == nullptr) return std::unexpected(pivotFailure(family::to_mysql::kPivotAggregate));
    // COUNT(*) and expressions have no column to put in the CASE.
    if (f->Args.size() != 1 || !core::isa<core::ColumnNameExpr>(f->Args[0])) {
      return std::unexpected(pivotFailure(kPivotArgument));
    }
    for (core::ExprOptAsName* in : pc->PivotInExprList) {
      if (in == nullptr || !in->OptAs.NotBlank()) {
        return std::unexpected(pivotFailure(family::to_mysql::kPivotInAlias));
      }
      std::string name(in->OptAs.O);
      if (item->OptAs.NotBlank()) name.append("_").append(item->OptAs.O);
      if (!byLower.emplace(common::ToLower(name), generated.size()).second) {
        return std::unexpected(pivotFailure(kPivotNames));
      }
      auto* out = family::to_mysql::PivotAggregate<SourceTree>(a, f, forCol, in->Expr);
      generated.push_back({a.CopyText(name), out});
    }
  }

  // The grouping columns: every column the select list names that is not a
  // generated one, each once.
  family::to_mysql::ColumnNameCollector cc;
  (void)s->Fields->Accept(cc);
  std::vector<core::ColumnNameExpr*> groups;
  std::unordered_map<std::string, bool> grouped;
  for (core::ColumnNameExpr* c : cc.Columns) {
    if (c->Name == nullptr) continue;
    std::string lower = common::ToLower(c->Name->Name.O());
    if (byLower.contains(lower) || !grouped.emplace(lower, true).second) continue;
    groups.push_back(c);
  }
  if (groups.empty()) return std::unexpected(pivotFailure(family::to_mysql::kPivotGroupColumns));
  // Oracle groups by every column of the table that neither the FOR clause
  // nor an aggregate reads: where the registry knows the table, those.
  Result<std::vector<std::string>> registered = common::rewrite::PivotTableColumns(
      v.Target().Code, table->Schema().L, table->Name.O, table->Name.L, v.DbTxHandler);
  if (registered) {
    std::unordered_map<std::string, bool> inputs{{common::ToLower(forCol->Name.O()), true}};
    for (core::ExprOptAsName* item : pc->PivotAggList) {
      auto* arg = core::dyn_cast<core::ColumnNameExpr>(
          core::dyn_cast<mysql::AggregateFuncExpr>(item->Expr)->Args[0]);
      if (arg->Name != nullptr) inputs.emplace(common::ToLower(arg->Name->Name.O()), true);
    }
    groups.clear();
    grouped.clear();
    for (const std::string& column : *registered) {
      std::string lower = common::ToLower(column);
      if (inputs.contains(lower) || !grouped.emplace(lower, true).second) continue;
      auto* name = a.New<core::ColumnName>();
      name->Name = common::NewCIStrPro(a, a.CopyText(column), false);
      auto* ref = a.New<core::ColumnNameExpr>();
      ref->Name = name;
      groups.push_back(ref);
    }
    if (groups.empty()) return std::unexpected(pivotFailure(family::to_mysql::kPivotGroupColumns));
  }
  mysql::SelectStmt* inner = family::to_mysql::NewQueryBlock<SourceTree>(a);
  inner->From = family::to_mysql::FromWithPlainFirstTable<SourceTree>(a, s->From, ts, table);
  inner->GroupBy = a.New<mysql::GroupByClause>();
  for (core::ColumnNameExpr* c : groups) {
    auto* field = a.New<mysql::SelectField>();
    field->Expr = c;
    inner->Fields->Fields.push_back(a, field);
    auto* by = a.New<mysql::ByItem>();
    by->Expr = c;
    inner->GroupBy->Items.push_back(a, by);
  }
  for (const Generated& g : generated) {
    auto* field = a.New<mysql::SelectField>();
    field->Expr = g.agg;
    field->SetAsName(a, common::NewCIStrPro(a, g.name, false));
    inner->Fields->Fields.push_back(a, field);
  }

  // The outer query reads the pivoted rows: its WHERE, DISTINCT, ORDER BY
  // and LIMIT see the pivot columns.
  mysql::SelectStmt* out = family::to_mysql::NewQueryBlock<SourceTree>(a);
  out->Fields = s->Fields;
  out->Where = s->Where;
  out->Distinct = s->Distinct;
  if (s->SelectStmtOpts != nullptr) out->SelectStmtOpts = s->SelectStmtOpts;
  out->OrderBy = s->OrderBy;
  out->Limit = s->Limit;
  out->From = family::to_mysql::DerivedFrom<SourceTree>(
      a, inner, ts->AsName().NotBlank() ? ts->AsName() : common::NewCIStrPro(a, "quo_sub", false));
  return out;
}

}  // namespace quorin::mysql_parser::convert2mysql::convert
