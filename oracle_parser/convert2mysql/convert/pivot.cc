// PIVOT and UNPIVOT, rewritten in the Oracle tree before the SELECT and
// set-operation conversions: UNPIVOT into a UNION ALL of one query block per
// source column, PIVOT into a query over a grouped derived table of
// conditional aggregates.
#include <algorithm>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "common/ast/trees.h"
#include "common/cistr.h"
#include "common/constant/sql_state.h"
#include "common/convert/literals.h"
#include "common/rewrite/metas_base.h"
#include "family/to_mysql/source.h"
#include "oracle_parser/convert2mysql/convert/base.h"

namespace quorin::oracle_parser::convert2mysql::convert {

namespace {

constexpr std::string_view kUnpivotOneSelect =
    "仅支持在一个SELECT语句中进行unpivot操作。建议：若需对多个数据集执行 unpivot "
    "操作，可分别在不同的 "
    "SELECT 语句中处理，再通过 UNION ALL 等方式合并结果.";
constexpr std::string_view kUnpivotWildcard =
    "“UNPIVOT 必须指定选择字段，不能使用 *,建议：请明确列出需要进行 UNPIVOT "
    "操作的字段，而非使用通配符 "
    "*.";
constexpr std::string_view kUnpivotWith =
    "不支持子句,建议：请检查所使用的子句是否符合当前数据库的语法规范.";
constexpr std::string_view kUnpivotGroupBy =
    "不支持 group by 子句,建议：若需实现分组聚合功能，可通过其他方式替代.";
constexpr std::string_view kUnpivotHaving =
    "不支持 having 子句,建议：若需对分组聚合结果进行筛选，可通过子查询或嵌套查询替代.";
constexpr std::string_view kUnpivotValueColumns =
    "UNPIVOT 列名仅支持一个,若需对多个列执行 UNPIVOT 操作，请确保只指定一个目标列名，并在 IN "
    "子句中列出所有需要转换的源列.";
constexpr std::string_view kUnpivotForColumns =
    "对于列名的 UNPIVOT 操作仅支持一个,建议：若需对多列执行 UNPIVOT "
    "转换，需将所有源列映射到同一个目标列名.";
constexpr std::string_view kUnpivotSelectFields =
    "选择子句（select clause）的字段应该直接包含用于列名的 UNPIVOT 操作结果,建议：在 SELECT "
    "子句中明确列出 UNPIVOT 操作中定义的列名（包括转换后的数值列和类型列.";
constexpr std::string_view kUnpivotJoinedLeft =
    "UNPIVOT 所在的 FROM 子句不支持逗号分隔的多个表，建议：改用 JOIN 连接";
constexpr std::string_view kUnpivotResultColumn =
    "UNPIVOT 的结果列只能直接作为选择字段引用，建议：将 UNPIVOT 查询放入子查询后再使用结果列";

constexpr std::string_view kPivotPlainTable = "PIVOT 仅支持普通表，建议：将该表改写为视图";
constexpr std::string_view kPivotArgument =
    "PIVOT 的聚合函数仅支持一个普通列参数，建议：将该聚合放入子查询";

Error unpivotError(std::string_view text) {
  return common::constant::NewQuorinError(common::constant::UnpivotError, std::string(text));
}

// The clauses of a query block that neither rewrite places.
Status refuseUnplaced(const oracle::SelectStmt* s, std::string_view form) {
  if (s->Distinct || (s->SelectStmtOpts != nullptr && s->SelectStmtOpts->Distinct)) {
    return family::to_mysql::NotPlaced(form, "DISTINCT");
  }
  if (s->LockInfo() != nullptr) return family::to_mysql::NotPlaced(form, "FOR UPDATE");
  if (s->IntoClause() != nullptr) return family::to_mysql::NotPlaced(form, "INTO");
  if (s->AfterSetOperator.has_value()) {
    std::string_view op = *s->AfterSetOperator == oracle::SetOprMinus
                              ? "MINUS"
                              : oracle::String(*s->AfterSetOperator);
    return family::to_mysql::NotPlaced(form, op);
  }
  return Status();
}

// One walk of a statement, subqueries included: every table name with an
// UNPIVOT clause, and what the statement scan records.
class StatementScanner final : public core::Visitor {
 public:
  explicit StatementScanner(Arena& a) : arena_(a) {}
  core::EnterResult Enter(core::Node* n) override {
    if (auto* c = core::dyn_cast<core::ColumnNameExpr>(n)) {
      if (IsRownumColumn(c)) Scan.Rownum = true;
    } else if (auto* cn = core::dyn_cast<core::ColumnName>(n)) {
      // A marked column's name is entered below its expression.
      if (cn->BracketsPlus) Scan.PlusMark = true;
    } else if (auto* t = core::dyn_cast<core::TableName>(n)) {
      table(t);
    } else if (auto* s = core::dyn_cast<oracle::SelectStmt>(n)) {
      if (s->AfterSetOperator == oracle::UnionAll) Scan.UnionAll = true;
    } else if (auto* ts = core::dyn_cast<oracle::TableSource>(n)) {
      if (ts->TableSourcePivot) pivot_ = true;
    } else if (auto* j = core::dyn_cast<oracle::Join>(n)) {
      if (j->TableReferencePivot) pivot_ = true;
    }
    return {n, false};
  }
  core::VisitResult Leave(core::Node* n) override { return {n, true}; }

  // The scan of the walked statement.
  StatementScan Result() const {
    StatementScan out = Scan;
    out.Known = !pivot_ && Tables.empty();
    return out;
  }

  core::List<core::TableName*> Tables;
  StatementScan Scan;

 private:
  void table(core::TableName* t) {
    if (t->UnpivotClause() != nullptr) Tables.push_back(arena_, t);
    if (t->PivotClause() != nullptr) pivot_ = true;
    if (IsTableFunction(t)) Scan.TableFunc = true;
  }

  Arena& arena_;
  bool pivot_ = false;
};

// A name of the UNPIVOT's own columns met where no operand replaces it.
Status refuseResultColumns(const oracle::SelectStmt* s, const std::vector<bool>& replaced,
                           std::string_view valueName, std::string_view forName) {
  family::to_mysql::ColumnNameCollector cc;
  if (s->Where != nullptr) (void)s->Where->Accept(cc);
  for (std::size_t i = 0; i < s->Fields->Fields.size(); ++i) {
    oracle::SelectField* f = s->Fields->Fields[i];
    if (!replaced[i] && f != nullptr && f->Expr != nullptr) (void)f->Expr->Accept(cc);
  }
  for (const core::ColumnNameExpr* c : cc.Columns) {
    if (c->Name == nullptr) continue;
    std::string_view n = c->Name->Name.L();
    if (n == valueName || n == forName) return unpivotError(kUnpivotResultColumn);
  }
  return Status();
}

// The select list of a CTE's query: its first operand's for a set operation.
const oracle::FieldList* cteFieldsOf(const oracle::CommonTableExpression* cte) {
  core::Node* q = cte->Query == nullptr ? nullptr : cte->Query->Query;
  while (auto* so = core::dyn_cast<oracle::SetOprStmt>(q)) {
    if (so->SelectList == nullptr || so->SelectList->Selects.empty()) return nullptr;
    q = so->SelectList->Selects[0];
  }
  auto* sel = core::dyn_cast<oracle::SelectStmt>(q);
  return sel == nullptr ? nullptr : sel->Fields;
}

// A PIVOT over a CTE converts in a derived table only.
constexpr auto kPivotOverCte = common::rewrite::PivotOverCte::InSubquery;

// The columns of the pivoted table as they print: a CTE's from its column
// list or select list, a table's from the metadata registry.
Result<std::vector<std::string_view>> pivotSourceColumns(FuncConverterVisitor& v,
                                                         const core::TableName* t) {
  std::vector<std::string_view> out;
  if (const oracle::CommonTableExpression* cte = CteNamed(v, t)) {
    if (!cte->ColNameList.empty()) {
      for (const common::CIStrPro& c : cte->ColNameList) out.push_back(c.O);
      return out;
    }
    const oracle::FieldList* fields = cteFieldsOf(cte);
    if (fields == nullptr)
      return std::unexpected(common::rewrite::PivotColumnsUnknown(t->Name.O, false, kPivotOverCte));
    for (const oracle::SelectField* f : fields->Fields) {
      if (f != nullptr && f->AsName().NotBlank()) {
        out.push_back(f->AsName().O);
      } else if (const core::ColumnName* c = family::to_mysql::PlainColumnOf(f)) {
        out.push_back(c->Name.O());
      } else {
        // A wildcard or an unnamed expression: the columns are not known.
        return std::unexpected(
            common::rewrite::PivotColumnsUnknown(t->Name.O, false, kPivotOverCte));
      }
    }
    return out;
  }
  QUORIN_TRY(std::vector<std::string> registered,
             common::rewrite::PivotTableColumns(v.Target().Code, t->Schema().L, t->Name.O,
                                                t->Name.L, v.DbTxHandler, kPivotOverCte));
  for (const std::string& c : registered) out.push_back(v.A().CopyText(c));
  return out;
}

}  // namespace

// The name as Oracle compares it: a quoted name as written, any other in
// upper case, so that equal keys name the same object.
std::string_view OracleNameKey(Arena& a, const common::CIStrPro& n) {
  if (n.DoubleQuoted) return n.O;
  return a.CopyText(common::ToUpper(n.O));
}

bool SameOracleName(const common::CIStrPro& a, bool aQuoted, const common::CIStrPro& b,
                    bool bQuoted) {
  if (!aQuoted && !bQuoted) return a.L == b.L;
  if (aQuoted && bQuoted) return a.O == b.O;
  const common::CIStrPro& quoted = aQuoted ? a : b;
  const common::CIStrPro& bare = aQuoted ? b : a;
  return quoted.O == common::ToUpper(bare.O);
}

const oracle::CommonTableExpression* CteNamed(const FuncConverterVisitor& v,
                                              const core::TableName* t) {
  if (t->Schema().NotBlank()) return nullptr;
  // The first key of name in keys, or none.
  auto first = [](const CteKey* keys, uint32_t n, std::string_view name) -> const CteKey* {
    const CteKey* at = std::lower_bound(
        keys, keys + n, name, [](const CteKey& k, std::string_view x) { return k.Name < x; });
    return at != keys + n && at->Name == name ? at : nullptr;
  };
  if (v.WithCtx == nullptr) return nullptr;
  const std::string key =
      t->Name.DoubleQuoted ? std::string(t->Name.O) : common::ToUpper(t->Name.O);
  for (const VisibleWith* w = v.WithCtx; w != nullptr; w = w->Outer) {
    const CteKey* k = first(w->Names, w->NameCount, key);
    if (k != nullptr) return w->With->CTEs[k->At];
  }
  return nullptr;
}

WithScope::WithScope(FuncConverterVisitor& v, const oracle::WithClause* w)
    : v_(v), outer_(v.WithCtx) {
  if (w == nullptr) return;
  Arena& a = v.A();
  auto* scope = a.New<VisibleWith>(VisibleWith{w, outer_});
  const uint32_t n = static_cast<uint32_t>(w->CTEs.size());
  CteKey* names = a.NewArray<CteKey>(n);
  for (uint32_t i = 0; i < n; i++) {
    const oracle::CommonTableExpression* cte = w->CTEs[i];
    if (cte == nullptr) continue;
    names[scope->NameCount++] = CteKey{OracleNameKey(a, cte->Name), i};
  }
  auto byName = [](const CteKey& x, const CteKey& y) {
    return x.Name != y.Name ? x.Name < y.Name : x.At < y.At;
  };
  std::sort(names, names + scope->NameCount, byName);
  scope->Names = names;
  v.WithCtx = scope;
}

WithScope::~WithScope() { v_.WithCtx = outer_; }

Result<oracle::SetOprStmt*> ConvSelectStmtIncludingUnpivotClauseToSetOprStmt(
    FuncConverterVisitor& v, oracle::SelectStmt* s, core::UnpivotClause* u) {
  Arena& a = v.A();
  if (s->Fields == nullptr || family::to_mysql::OnlyWildcard(s->Fields)) {
    return std::unexpected(unpivotError(kUnpivotWildcard));
  }
  if (s->With() != nullptr) return std::unexpected(unpivotError(kUnpivotWith));
  if (s->GroupBy != nullptr) return std::unexpected(unpivotError(kUnpivotGroupBy));
  if (s->Having() != nullptr) return std::unexpected(unpivotError(kUnpivotHaving));
  if (u->UnpivotColumnList.size() != 1) return std::unexpected(unpivotError(kUnpivotValueColumns));
  if (u->ForColumnList.size() != 1) return std::unexpected(unpivotError(kUnpivotForColumns));
  core::ColumnName* valueCol = u->UnpivotColumnList[0];
  core::ColumnName* forCol = u->ForColumnList[0];
  const std::size_t width = s->Fields->Fields.size();
  // 0 kept, 1 the FOR column, 2 the value column.
  std::vector<uint8_t> role(width, 0);
  for (std::size_t i = 0; i < width; ++i) {
    // t.* would print the source columns, not the unpivoted ones.
    if (s->Fields->Fields[i] != nullptr && s->Fields->Fields[i]->WildCard() != nullptr) {
      return std::unexpected(unpivotError(kUnpivotWildcard));
    }
  }
  if (!family::to_mysql::UnpivotRoles(s->Fields, forCol, valueCol, role)) {
    return std::unexpected(unpivotError(kUnpivotSelectFields));
  }
  QUORIN_PASS(refuseUnplaced(s, "UNPIVOT"));
  std::vector<bool> replaced(width);
  for (std::size_t i = 0; i < width; ++i) replaced[i] = role[i] != 0;
  QUORIN_PASS(refuseResultColumns(s, replaced, valueCol->Name.L(), forCol->Name.L()));

  auto* top = s->From->TableRefs;
  auto* first = static_cast<oracle::TableSource*>(top->Left);
  oracle::TableRefsClause* from = family::to_mysql::FromWithPlainFirstTable<SourceTree>(
      a, s->From, first, static_cast<core::TableName*>(first->Source));
  core::ExprNode* where = ParenthesizedCondition(a, s->Where, true);

  return family::to_mysql::UnpivotUnionAll<SourceTree>(a, s, u, from, where, role, forCol,
                                                       valueCol);
}

Result<core::Node*> ConvUnpivotClauseInSelectStmts(FuncConverterVisitor& v, oracle::SelectStmt* s) {
  if (s->From == nullptr || s->From->TableRefs == nullptr || s->From->TableRefs->Left == nullptr) {
    return nullptr;
  }
  StatementScanner finder(v.A());
  (void)s->Accept(finder);
  v.Scan = finder.Result();
  if (finder.Tables.empty()) return nullptr;
  auto* first = core::dyn_cast<oracle::TableSource>(s->From->TableRefs->Left);
  if (first == nullptr) return std::unexpected(ConversionFailure(kUnpivotJoinedLeft));
  auto* table = core::dyn_cast<core::TableName>(first->Source);
  // Only the first table of the FROM clause is rewritten; an UNPIVOT
  // anywhere else would be lost.
  for (core::TableName* t : finder.Tables) {
    if (t != table) return std::unexpected(unpivotError(kUnpivotOneSelect));
  }
  QUORIN_TRY(oracle::SetOprStmt * so,
             ConvSelectStmtIncludingUnpivotClauseToSetOprStmt(v, s, table->UnpivotClause()));
  return ConvSetOprStmt(v, so);
}

Error UnpivotNotRewritten() { return unpivotError(kUnpivotOneSelect); }

Error PivotNotRewritten() { return family::to_mysql::NotPlaced("PIVOT", "JOIN"); }

Result<oracle::SelectStmt*> ConvTableReferencePivot(FuncConverterVisitor& v,
                                                    oracle::SelectStmt* s) {
  Arena& a = v.A();
  if (family::to_mysql::OnlyWildcard(s->Fields))
    return std::unexpected(ConversionFailure(family::to_mysql::kPivotWildcard));
  if (s->Fields == nullptr)
    return std::unexpected(ConversionFailure(family::to_mysql::kPivotGroupColumns));
  QUORIN_PASS(refuseUnplaced(s, "PIVOT"));
  if (s->GroupBy != nullptr)
    return std::unexpected(family::to_mysql::NotPlaced("PIVOT", "GROUP BY"));
  if (s->Having() != nullptr)
    return std::unexpected(family::to_mysql::NotPlaced("PIVOT", "HAVING"));
  if (s->Limit != nullptr) return std::unexpected(family::to_mysql::NotPlaced("PIVOT", "FETCH"));
  if (s->With() != nullptr) return std::unexpected(family::to_mysql::NotPlaced("PIVOT", "WITH"));
  oracle::Join* top = s->From->TableRefs;
  if (top->Right != nullptr) return std::unexpected(PivotNotRewritten());
  auto* ts = core::dyn_cast<oracle::TableSource>(top->Left);
  auto* table = ts == nullptr ? nullptr : core::dyn_cast<core::TableName>(ts->Source);
  if (table == nullptr || table->PivotClause() == nullptr) {
    return std::unexpected(ConversionFailure(kPivotPlainTable));
  }
  core::PivotClause* pc = table->PivotClause();
  if (pc->ForColumnList.size() != 1 || pc->ForColumnList[0] == nullptr) {
    return std::unexpected(ConversionFailure(family::to_mysql::kPivotForColumns));
  }
  core::ColumnName* forCol = pc->ForColumnList[0];

  // The pivot columns in creation order, each with its aggregate.
  // Each name as written and its lower case.
  std::vector<std::pair<std::string, std::string>> names;
  std::unordered_map<std::string, oracle::AggregateFuncExpr*> aggOf;
  for (core::ExprOptAsName* agg : pc->PivotAggList) {
    auto* f = agg == nullptr ? nullptr : core::dyn_cast<oracle::AggregateFuncExpr>(agg->Expr);
    if (f == nullptr) return std::unexpected(ConversionFailure(family::to_mysql::kPivotAggregate));
    for (core::ExprOptAsName* in : pc->PivotInExprList) {
      if (in == nullptr || !in->OptAs.NotBlank()) {
        return std::unexpected(ConversionFailure(family::to_mysql::kPivotInAlias));
      }
      std::string name(in->OptAs.O);
      std::string key(in->OptAs.L);
      if (agg->OptAs.NotBlank()) {
        name.append("_").append(agg->OptAs.O);
        key.append("_").append(agg->OptAs.L);
      }
      // Further arguments would be lost.
      if (f->Args.size() != 1 || !core::isa<core::ColumnNameExpr>(f->Args[0])) {
        return std::unexpected(ConversionFailure(kPivotArgument));
      }
      auto* out = family::to_mysql::PivotAggregate<SourceTree>(a, f, forCol, in->Expr);
      aggOf[key] = out;
      names.emplace_back(std::move(name), std::move(key));
    }
  }

  // The select list names at least one column besides the pivot columns.
  family::to_mysql::ColumnNameCollector cc;
  (void)s->Fields->Accept(cc);
  bool groupNamed = false;
  for (core::ColumnNameExpr* c : cc.Columns) {
    if (c->Name != nullptr && !aggOf.contains(std::string(c->Name->Name.L()))) groupNamed = true;
  }
  if (!groupNamed) return std::unexpected(ConversionFailure(family::to_mysql::kPivotGroupColumns));

  // Oracle groups by every column of the table that neither the FOR clause
  // nor an aggregate reads, whether the select list names it or not.
  std::unordered_set<std::string> pivotInputs{std::string(forCol->Name.L())};
  for (core::ExprOptAsName* agg : pc->PivotAggList) {
    auto* f = core::dyn_cast<oracle::AggregateFuncExpr>(agg->Expr);
    auto* arg = f->Args.empty() ? nullptr : core::dyn_cast<core::ColumnNameExpr>(f->Args[0]);
    if (arg != nullptr && arg->Name != nullptr) {
      pivotInputs.insert(std::string(arg->Name->Name.L()));
    }
  }
  QUORIN_TRY(std::vector<std::string_view> columns, pivotSourceColumns(v, table));
  oracle::SelectStmt* inner = family::to_mysql::NewQueryBlock<SourceTree>(a);
  inner->From = family::to_mysql::FromWithPlainFirstTable<SourceTree>(a, s->From, ts, table);
  inner->GroupBy = a.New<oracle::GroupByClause>();
  std::unordered_set<std::string> grouped;
  for (std::string_view column : columns) {
    std::string lower = common::ToLower(column);
    if (pivotInputs.contains(lower) || !grouped.insert(lower).second) continue;
    auto* name = a.New<core::ColumnName>();
    name->Name = common::NewCIStrPro(a, column, false);
    auto* field = a.New<oracle::SelectField>();
    auto* fieldRef = a.New<core::ColumnNameExpr>();
    fieldRef->Name = name;
    field->Expr = fieldRef;
    inner->Fields->Fields.push_back(a, field);
    auto* by = a.New<oracle::ByItem>();
    auto* byRef = a.New<core::ColumnNameExpr>();
    byRef->Name = name;
    by->Expr = byRef;
    inner->GroupBy->Items.push_back(a, by);
  }
  if (grouped.empty())
    return std::unexpected(ConversionFailure(family::to_mysql::kPivotGroupColumns));
  for (const auto& [name, key] : names) {
    auto* field = a.New<oracle::SelectField>();
    field->Expr = aggOf[key];
    field->SetAsName(a, common::NewCIStrPro(a, a.CopyText(name), false));
    inner->Fields->Fields.push_back(a, field);
  }

  // The result reads the pivoted rows: the WHERE and ORDER BY of the query
  // block see the pivot columns, and the table's alias names the rows.
  oracle::SelectStmt* out = family::to_mysql::NewQueryBlock<SourceTree>(a);
  out->Fields = s->Fields;
  out->Where = s->Where;
  out->OrderBy = s->OrderBy;
  out->From = family::to_mysql::DerivedFrom<SourceTree>(
      a, inner, ts->AsName().NotBlank() ? ts->AsName() : common::NewCIStrPro(a, "quo_sub", false));
  return out;
}

}  // namespace quorin::oracle_parser::convert2mysql::convert
