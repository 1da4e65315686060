// INSERT ALL of literal rows into one table as one multi-row INSERT.
#include <string>

#include "common/valueop/value_expr.h"
#include "oracle_parser/convert2mysql/convert/dml.h"

namespace quorin::oracle_parser::convert2mysql::convert {

namespace {

constexpr std::string_view kInsertAllFromDual =
    "全部插入只支持从双表中插入单表！建议：若需从多表查询数据后插入目标表，可先通过 JOIN "
    "等方式将多表数据联合查询为单结果集，再执行插入操作.";
constexpr std::string_view kInsertAllUnconditional =
    "全部插入时 :不支持！建议：请确认插入操作是否符合单表查询结果集插入单表的规范，若涉及多表数据，"
    "可通过 JOIN、子查询等方式将多表数据整合为单表结果集后再执行插入.";
constexpr std::string_view kInsertAllOneTable =
    "Insert All 仅支持从 DUAL "
    "表向单个表插入数据！建议：若需从多表查询数据后批量插入目标表，可先通过 "
    "JOIN 关联多表查询得到单结果集，再结合 INSERT INTO 语句实现.";
constexpr std::string_view kInsertAllColumnCount =
    "Insert All "
    "语句中，字段列的数量和顺序应该保持一致！建议：请检查各分支插入的字段列表与对应的值列"
    "表，确保每个 INSERT INTO 子句中的字段数量、顺序与 VALUES 后的参数一一对应.";
constexpr std::string_view kInsertAllColumnOrder =
    "Insert All 语句中，字段列的数量和顺序应该保持一致！建议：请确保每个 INTO "
    "子句中指定的字段数量、顺序完全相同，且与对应 VALUES 子句中的值数量、数据类型顺序一一匹配.";
constexpr std::string_view kInsertAllValues =
    "Insert All "
    "语句中：插入的数据值不能是表达式、字段等，而只能是数字和字符串！建议：若需使用表达式"
    "或字段值，可先通过子查询将其计算为具体数值后再插入.";

// The table an INTO clause names: the first item of its table reference.
const core::TableName* insertAllTable(const oracle::InsertIntoClause* c) {
  if (c == nullptr || c->Table == nullptr || c->Table->TableRefs == nullptr) return nullptr;
  auto* ts = core::dyn_cast<oracle::TableSource>(c->Table->TableRefs->Left);
  return ts == nullptr ? nullptr : core::dyn_cast<core::TableName>(ts->Source);
}

// schema.table.column of the lower-case parts that are present.
std::string insertAllColumnKey(const core::ColumnName* c) {
  std::string key;
  if (c == nullptr) return key;
  if (!c->Schema.L().empty()) key.append(c->Schema.L()).append(".");
  if (!c->Table.L().empty()) key.append(c->Table.L()).append(".");
  return key.append(c->Name.L());
}

bool insertAllFromDual(core::Node* query) {
  auto* s = core::dyn_cast<oracle::SelectStmt>(query);
  if (s == nullptr || s->From == nullptr || s->From->TableRefs == nullptr) return false;
  auto* ts = core::dyn_cast<oracle::TableSource>(s->From->TableRefs->Left);
  auto* t = ts == nullptr ? nullptr : core::dyn_cast<core::TableName>(ts->Source);
  return t != nullptr && t->Name.L == "dual";
}

}  // namespace

Result<core::Node*> DefaultInsertAllHandler(FuncConverterVisitor& v, oracle::InsertAllStmt* in) {
  if (in->Select != nullptr && !insertAllFromDual(in->Select)) {
    return std::unexpected(NotSupport(std::string(kInsertAllFromDual)));
  }
  const core::List<oracle::InsertIntoClause*>& into = in->InsertIntoClauseList;
  if (into.empty() || !in->InsertAllWhenThenList.empty() || in->InsertAllElse != nullptr) {
    return std::unexpected(NotSupport(std::string(kInsertAllUnconditional)));
  }
  const oracle::InsertIntoClause* first = into[0];
  const core::TableName* table = insertAllTable(first);
  if (table == nullptr) return std::unexpected(NotSupport(std::string(kInsertAllOneTable)));
  for (std::size_t i = 0; i < into.size(); ++i) {
    const oracle::InsertIntoClause* c = into[i];
    const core::TableName* t = insertAllTable(c);
    if (t == nullptr || t->Name.L != table->Name.L) {
      return std::unexpected(NotSupport(std::string(kInsertAllOneTable)));
    }
    if (c->Columns.size() != first->Columns.size()) {
      return std::unexpected(NotSupport(std::string(kInsertAllColumnCount)));
    }
    for (std::size_t j = 0; j < c->Columns.size(); ++j) {
      if (insertAllColumnKey(c->Columns[j]) != insertAllColumnKey(first->Columns[j])) {
        return std::unexpected(NotSupport(std::string(kInsertAllColumnOrder)));
      }
    }
    for (core::ExprNode* e : c->Lists) {
      if (!core::isa<common::valueop::ValueExpr>(e) &&
          !core::isa<common::valueop::ParamMarkerExpr>(e)) {
        return std::unexpected(NotSupport(std::string(kInsertAllValues)));
      }
    }
  }
  Arena& a = v.A();
  auto* out = a.New<mysql_out::InsertStmt>();
  QUORIN_TRY(out->Table, ConvTableRefsClause(v, first->Table));
  out->ColumnsPresent = first->ColumnsPresent;
  out->Columns.reserve(a, static_cast<uint32_t>(first->Columns.size()));
  for (core::ColumnName* c : first->Columns) out->Columns.push_back(a, ConvColumnName(v, c));
  out->Lists.reserve(a, static_cast<uint32_t>(into.size()));
  for (const oracle::InsertIntoClause* c : into) {
    QUORIN_TRY(core::List<core::ExprNode*> row, ConvExprRow(v, c->Lists));
    out->Lists.push_back(a, row);
  }
  return out;
}

}  // namespace quorin::oracle_parser::convert2mysql::convert
