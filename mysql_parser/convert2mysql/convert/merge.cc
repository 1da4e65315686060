// MERGE and INSERT ALL of the MySQL tree as UPDATE, INSERT ... SELECT and
// INSERT ... ON DUPLICATE KEY UPDATE; REPLACE and ON DUPLICATE KEY UPDATE as
// MERGE for the targets that take them so.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "common/ast/chain_stack.h"
#include "common/ast/hooks.h"
#include "common/ast/trees.h"
#include "common/cistr.h"
#include "common/convert/list.h"
#include "mysql_parser/convert2mysql/convert/dml.h"

namespace quorin::mysql_parser::convert2mysql::convert {

namespace {

constexpr std::string_view kMergeNoClause = "MergeUpdateInsert 是空的（或未初始化）！";
constexpr std::string_view kMergeDelete = "不支持Merge时使用 [删除] 操作！建议使用其他语法实现";
constexpr std::string_view kMergeUpdateWhere = "不支持带有条件的更新，建议使用其他语法实现";
constexpr std::string_view kMergeOnKey =
    "MERGE 的 ON 条件必须正好是目标表主键或唯一键的列，建议使用其他语法实现";
constexpr std::string_view kMergeOnForm =
    "MERGE 仅有 WHEN NOT MATCHED 分支时，ON 条件只能是目标表列与源列比较的 AND "
    "组合，建议将源表的筛选条件写入 USING 子查询";
constexpr std::string_view kInsertAllDual = "全部插入只支持从双表中插入单表！建议使用其他语法实现";
constexpr std::string_view kInsertAllWhen = "全部插入时 :不支持！建议使用其他语法实现";
constexpr std::string_view kInsertAllTables =
    "Insert All 仅支持从 DUAL 表向单个表插入数据！建议使用其他语法实现";
constexpr std::string_view kInsertAllColumns =
    "Insert All 语句中，字段列的数量和顺序应该保持一致！建议调整字段列的数量和顺序，保持一致";
constexpr std::string_view kInsertAllValues =
    "Insert All "
    "语句中：插入的数据值不能是表达式、字段等，而只能是数字和字符串！建议使用其他语法实现";
constexpr std::string_view kReplaceKey =
    "replace into 转merge into 必须保证列中包含主键或者唯一索引，建议检查主键或者唯一索引是否唯一";
constexpr std::string_view kReplaceColumns =
    "replace into 转merge into 需要表的全部列信息，请开启元数据功能，并检查表是否存在";
constexpr std::string_view kDupPartKey =
    "INSERT INTO ... ON DUPLICATE KEY UPDATE 转 MERGE INTO "
    "插入的联合主键或联合唯一约束列必须全部列出!建议联合主键或联合唯一约束全部列出";
constexpr std::string_view kDupNoKey =
    "INSERT INTO ... ON DUPLICATE KEY UPDATE 转 MERGE INTO "
    "必须保证列中包含主键或者唯一索引列!建议检查是否包含主键或者唯一索引列";
constexpr std::string_view kCount = "插入的列数量和插入值数量对应不上!建议检查列数量是否一致";
constexpr std::string_view kDupKeyUpdated =
    "INSERT INTO ... ON DUPLICATE KEY UPDATE 转 MERGE INTO "
    "中on关联条件字段不支持更新(不支持更新主键或唯一键)!建议使用其他语法实现";
constexpr std::string_view kSourceTable = "source_table";

Error refused(std::string_view detail) { return NotSupport(std::string(detail)); }

Status singleColumnOf(const mysql::Assignment* in) {
  if (in == nullptr || in->Column == nullptr || !in->Columns.empty() || in->Expr == nullptr) {
    return refused("不支持 SET (列1, 列2) = 表达式 的赋值形式，建议改写为逐列赋值");
  }
  return Status();
}

mysql_out::TableRefsClause* refsOf(Arena& a, core::Node* left) {
  auto* j = a.New<mysql_out::Join>();
  j->Left = left;
  auto* refs = a.New<mysql_out::TableRefsClause>();
  refs->TableRefs = j;
  return refs;
}

core::ColumnNameExpr* columnRef(Arena& a, std::string_view table, std::string_view name) {
  auto* c = a.New<core::ColumnName>();
  if (!table.empty()) c->Table = common::NewCIStrPro(a, table, false);
  c->Name = common::NewCIStrPro(a, name, false);
  auto* e = a.New<core::ColumnNameExpr>();
  e->Name = c;
  return e;
}

core::ExprNode* binary(Arena& a, mysql_op::Op op, core::ExprNode* l, core::ExprNode* r) {
  auto* b = a.New<mysql_out::BinaryOperationExpr>();
  b->Op = op;
  b->L = l;
  b->R = r;
  return b;
}

mysql_out::SelectStmt* newSelect(Arena& a) {
  auto* s = a.New<mysql_out::SelectStmt>();
  s->SelectStmtOpts = a.New<mysql_out::SelectStmtOpts>();
  s->Fields = a.New<mysql_out::FieldList>();
  return s;
}

// ---- MERGE ----

Status mergeDeleteOf(FuncConverterVisitor& v, mysql::MergeUpdateClause* u) {
  return v.InitConvHandle->MergeDelete(v, u);
}

Result<core::Node*> mergeUpdate(FuncConverterVisitor& v, mysql::MergeStmt* in) {
  mysql::MergeUpdateClause* update = in->MergeUpdateInsert->Update;
  QUORIN_PASS(mergeDeleteOf(v, update));
  Arena& a = v.A();
  QUORIN_TRY(core::Node * source, ConvResultSetNode(v, in->UsingSource));
  QUORIN_TRY(mysql_out::TableSource * target, ConvTableSource(v, in->InsertTarget));
  auto* inner = a.New<mysql_out::Join>();
  inner->Left = target;
  auto* cross = a.New<mysql_out::Join>();
  cross->Left = inner;
  cross->Right = source;
  cross->Tp = mysql_out::CrossJoin;
  auto* out = a.New<mysql_out::UpdateStmt>();
  out->TableRefs = a.New<mysql_out::TableRefsClause>();
  out->TableRefs->TableRefs = cross;
  QUORIN_PASS(common::convert::ConvList(
      a, update->SetList, out->List, [&](mysql::Assignment* s) { return ConvAssignment(v, s); }));
  QUORIN_TRY(out->Where, ConvExprNode(v, in->BracketsOn));
  if (update->Where != nullptr) {
    QUORIN_TRY(core::ExprNode * w, ConvExprNode(v, update->Where));
    out->Where = binary(a, mysql_op::LogicAnd, out->Where, w);
  }
  return out;
}

// The name the target's columns are qualified by: its alias, else its table.
std::string_view targetName(mysql::TableSource* target) {
  if (target->AsName().NotBlank()) return target->AsName().O;
  auto* t = core::dyn_cast<core::TableName>(target->Source);
  return t == nullptr ? std::string_view() : t->Name.O;
}

Status mergeToInsert(FuncConverterVisitor& v, mysql::MergeStmt* in, mysql_out::InsertStmt* out) {
  Arena& a = v.A();
  auto* ctx = a.New<MergeIntoContext>();
  ctx->AsName = common::NewCIStr(a, targetName(in->InsertTarget));
  v.MergeIntoCtx = ctx;
  QUORIN_TRY(mysql_out::TableSource * t, ConvTableSource(v, in->InsertTarget));
  t->SetAsName(a, common::NewCIStrPro(a, "", false));
  out->Table->TableRefs->Left = t;
  mysql::MergeInsertClause* insert = in->MergeUpdateInsert->Insert;
  out->ColumnsPresent = !insert->InsertColumnNames.empty();
  for (core::ColumnName* c : insert->InsertColumnNames) {
    out->Columns.push_back(a, ConvColumnName(v, c));
  }
  return Status();
}

Result<mysql_out::SelectStmt*> valuesSelect(FuncConverterVisitor& v,
                                            mysql::MergeInsertClause* insert) {
  Arena& a = v.A();
  mysql_out::SelectStmt* s = newSelect(a);
  for (core::ExprNode* e : insert->InsertValues->Values) {
    auto* f = a.New<mysql_out::SelectField>();
    QUORIN_TRY(f->Expr, ConvExprNode(v, e));
    s->Fields->Fields.push_back(a, f);
  }
  return s;
}

// The ON condition with each comparison on a target column as an IS NULL
// test of that column; false when a part compares no target column.
bool antiJoin(Arena& a, core::ExprNode*& e, std::string_view target) {
  auto targetColumn = [&](core::ExprNode* x) {
    auto* c = core::dyn_cast<core::ColumnNameExpr>(x);
    return c != nullptr && c->Name != nullptr && EqualFold(c->Name->Table.L(), target);
  };
  if (auto* p = core::dyn_cast<mysql::ParenthesesExpr>(e)) return antiJoin(a, p->Expr, target);
  auto* b = core::dyn_cast<mysql::BinaryOperationExpr>(e);
  if (b == nullptr) return false;
  if (b->Op == mysql_op::LogicAnd) return antiJoin(a, b->L, target) && antiJoin(a, b->R, target);
  core::ExprNode* col = targetColumn(b->L) ? b->L : targetColumn(b->R) ? b->R : nullptr;
  if (col == nullptr) return false;
  auto* isNull = a.New<mysql::IsNullExpr>();
  isNull->Expr = col;
  e = isNull;
  return true;
}

Status mergeInsert(FuncConverterVisitor& v, mysql::MergeStmt* in, mysql_out::InsertStmt* out) {
  mysql::MergeInsertClause* insert = in->MergeUpdateInsert->Insert;
  QUORIN_PASS(mergeToInsert(v, in, out));
  std::string recorded(v.MergeIntoCtx->AsName.L);
  v.MergeIntoCtx = nullptr;
  Arena& a = v.A();
  QUORIN_TRY(core::Node * target, ConvResultSetNode(v, in->InsertTarget));
  QUORIN_TRY(core::Node * source, ConvResultSetNode(v, in->UsingSource));
  QUORIN_TRY(core::ExprNode * on, ConvExprNode(v, in->BracketsOn));
  QUORIN_TRY(core::ExprNode * where, ConvExprNode(v, insert->Where));
  // A part of ON that compares no target column would keep unmatched source
  // rows from being inserted.
  core::ExprNode* anti = in->BracketsOn;
  if (!antiJoin(a, anti, recorded)) return refused(kMergeOnForm);
  QUORIN_TRY(core::ExprNode * antiOut, ConvExprNode(v, anti));
  QUORIN_TRY(mysql_out::SelectStmt * select, valuesSelect(v, insert));
  auto* join = a.New<mysql_out::Join>();
  join->Left = target;
  join->Right = source;
  join->Tp = mysql_out::RightJoin;
  join->SetOn(a, a.New<mysql_out::OnCondition>());
  join->On()->Expr = on;
  select->From = a.New<mysql_out::TableRefsClause>();
  select->From->TableRefs = join;
  select->Where = where == nullptr ? antiOut : binary(a, mysql_op::LogicAnd, where, antiOut);
  out->Select = select;
  return Status();
}

// The ON of a two-branch MERGE must name exactly one key of the target: the
// upsert matches rows by the target's keys, not by the condition.
Status onNamesAKey(FuncConverterVisitor& v, mysql::MergeStmt* in) {
  mysql::TableSource* target = in->InsertTarget;
  auto* table = core::dyn_cast<core::TableName>(target->Source);
  if (table == nullptr) return refused(kMergeOnKey);
  std::string_view name = targetName(target);
  std::set<std::string> columns;
  core::ChainStack<core::ExprNode*> todo;
  todo.push_back(in->BracketsOn);
  while (!todo.empty()) {
    core::ExprNode* e = todo.back();
    todo.pop_back();
    if (auto* p = core::dyn_cast<mysql::ParenthesesExpr>(e)) {
      todo.push_back(p->Expr);
      continue;
    }
    auto* b = core::dyn_cast<mysql::BinaryOperationExpr>(e);
    if (b == nullptr) return refused(kMergeOnKey);
    if (b->Op == mysql_op::LogicAnd) {
      todo.push_back(b->L);
      todo.push_back(b->R);
      continue;
    }
    if (b->Op != mysql_op::EQ) return refused(kMergeOnKey);
    auto side = [&](core::ExprNode* x) -> core::ColumnName* {
      auto* c = core::dyn_cast<core::ColumnNameExpr>(x);
      if (c == nullptr || c->Name == nullptr) return nullptr;
      return EqualFold(c->Name->Table.L(), name) ? c->Name : nullptr;
    };
    core::ColumnName* l = side(b->L);
    core::ColumnName* r = side(b->R);
    if ((l == nullptr) == (r == nullptr)) return refused(kMergeOnKey);
    columns.insert(std::string(l != nullptr ? l->Name.L() : r->Name.L()));
  }
  auto keys = TableEntry(EntityOf(v, table->Schema().L)->ConstraintColumnMap, table);
  if (keys != nullptr) {
    for (const auto& [constraint, cols] : *keys) {
      std::set<std::string> key;
      for (const std::string& c : cols) key.insert(common::ToLower(c));
      if (key == columns) return Status();
    }
  }
  return refused(kMergeOnKey);
}

Status mergeInsertUpdate(FuncConverterVisitor& v, mysql::MergeStmt* in,
                         mysql_out::InsertStmt* out) {
  mysql::MergeUpdateClause* update = in->MergeUpdateInsert->Update;
  mysql::MergeInsertClause* insert = in->MergeUpdateInsert->Insert;
  if (update->Where != nullptr) return refused(kMergeUpdateWhere);
  QUORIN_PASS(mergeDeleteOf(v, update));
  QUORIN_PASS(onNamesAKey(v, in));
  QUORIN_PASS(mergeToInsert(v, in, out));
  Arena& a = v.A();
  QUORIN_TRY(core::Node * source, ConvResultSetNode(v, in->UsingSource));
  QUORIN_TRY(core::ExprNode * where, ConvExprNode(v, insert->Where));
  QUORIN_TRY(mysql_out::SelectStmt * select, valuesSelect(v, insert));
  select->From = refsOf(a, source);
  select->Where = where;
  out->Select = select;
  QUORIN_PASS(
      common::convert::ConvList(a, update->SetList, out->OnDuplicate,
                                [&](mysql::Assignment* s) { return ConvAssignment(v, s); }));
  out->OnDuplicatePresent = !out->OnDuplicate.empty();
  return Status();
}

// ---- INSERT to MERGE ----

struct KeyMatch {
  std::vector<std::size_t> positions;  // in the insert column list
  bool covered = false;
  bool partly = false;
};

KeyMatch matchKey(const std::vector<std::string>& key, const core::List<core::ColumnName*>& cols) {
  KeyMatch m;
  for (const std::string& k : key) {
    for (std::size_t i = 0; i < cols.size(); ++i) {
      if (cols[i]->Name.O() == k) m.positions.push_back(i);
    }
  }
  m.covered = !key.empty() && m.positions.size() == key.size();
  m.partly = !m.positions.empty() && !m.covered;
  return m;
}

mysql::TableSource* insertTarget(mysql::InsertStmt* in) {
  if (in->Table == nullptr || in->Table->TableRefs == nullptr) return nullptr;
  auto* ts = core::dyn_cast<mysql::TableSource>(in->Table->TableRefs->Left);
  if (ts == nullptr || !core::isa<core::TableName>(ts->Source)) return nullptr;
  return ts;
}

// Names the fields of each query block of the source after the insert
// columns: every field (all), else those without an alias. A count that
// differs from the column list fails.
Status nameFields(mysql::SelectStmt* s, const core::List<core::ColumnName*>& cols, bool all,
                  Arena& a) {
  if (s->Fields == nullptr || s->Fields->Fields.size() != cols.size()) return refused(kCount);
  for (std::size_t i = 0; i < cols.size(); ++i) {
    mysql::SelectField* f = s->Fields->Fields[i];
    if (f->WildCard() != nullptr) return refused(kCount);
    if (all || !f->AsName().NotBlank())
      f->SetAsName(a, common::NewCIStrPro(a, cols[i]->Name.O(), false));
  }
  return Status();
}

// The source of the MERGE: the INSERT's query, or one SELECT ... FROM dual
// per VALUES row, joined by UNION ALL. Gives the source column names.
Result<std::vector<std::string>> mergeSource(FuncConverterVisitor& v, mysql::InsertStmt* in,
                                             bool renameAll, std::string_view dual) {
  Arena& a = v.A();
  const core::List<core::ColumnName*>& cols = in->Columns;
  std::vector<std::string> names;
  auto namesOf = [&](mysql::SelectStmt* s) {
    for (mysql::SelectField* f : s->Fields->Fields) names.emplace_back(f->AsName().O);
  };
  if (auto* s = core::dyn_cast<mysql::SelectStmt>(in->Select)) {
    QUORIN_PASS(nameFields(s, cols, renameAll, a));
    namesOf(s);
    return names;
  }
  if (auto* set = core::dyn_cast<mysql::SetOprStmt>(in->Select)) {
    bool first = true;
    for (core::Node* n : set->SelectList->Selects) {
      auto* s = core::dyn_cast<mysql::SelectStmt>(n);
      if (s == nullptr) continue;
      QUORIN_PASS(nameFields(s, cols, renameAll, a));
      if (first) namesOf(s);
      first = false;
    }
    return names;
  }
  if (in->Lists.empty()) return std::unexpected(refused(kCount));
  auto* list = a.New<mysql::SetOprSelectList>();
  for (std::size_t r = 0; r < in->Lists.size(); ++r) {
    const core::List<core::ExprNode*>& row = in->Lists[r];
    if (row.size() != cols.size()) return std::unexpected(refused(kCount));
    auto* s = a.New<mysql::SelectStmt>();
    s->SelectStmtOpts = a.New<mysql::SelectStmtOpts>();
    s->Fields = a.New<mysql::FieldList>();
    auto* dualName = a.New<core::TableName>();
    dualName->Name = common::NewCIStrPro(a, dual, false);
    auto* dualSource = a.New<mysql::TableSource>();
    dualSource->Source = dualName;
    auto* join = a.New<mysql::Join>();
    join->Left = dualSource;
    s->From = a.New<mysql::TableRefsClause>();
    s->From->TableRefs = join;
    for (std::size_t i = 0; i < row.size(); ++i) {
      auto* f = a.New<mysql::SelectField>();
      f->Expr = row[i];
      f->SetAsName(a, common::NewCIStrPro(a, cols[i]->Name.L(), false));
      s->Fields->Fields.push_back(a, f);
      if (r == 0) names.emplace_back(cols[i]->Name.L());
    }
    if (r > 0) s->AfterSetOperator = mysql::UnionAll;
    list->Selects.push_back(a, s);
  }
  auto* set = a.New<mysql::SetOprStmt>();
  set->SelectList = list;
  in->Select = set;
  return names;
}

Result<mysql_out::MergeStmt*> newMerge(FuncConverterVisitor& v, mysql::InsertStmt* in,
                                       mysql::TableSource* target, std::string_view alias) {
  Arena& a = v.A();
  auto* out = a.New<mysql_out::MergeStmt>();
  QUORIN_TRY(out->InsertTarget, ConvTableSource(v, target));
  out->InsertTarget->SetAsName(a, common::NewCIStrPro(a, alias, false));
  QUORIN_TRY(core::Node * source, ConvResultSetNode(v, in->Select));
  out->UsingSource = a.New<mysql_out::TableSource>();
  out->UsingSource->Source = source;
  out->UsingSource->SetAsName(a, common::NewCIStrPro(a, kSourceTable, false));
  out->MergeUpdateInsert = a.New<mysql_out::MergeClause>();
  out->MergeUpdateInsert->Insert = a.New<mysql_out::MergeInsertClause>();
  out->MergeUpdateInsert->Insert->InsertValues = a.New<mysql_out::RowExpr>();
  for (core::ColumnName* c : in->Columns) {
    out->MergeUpdateInsert->Insert->InsertColumnNames.push_back(a, ConvColumnName(v, c));
  }
  return out;
}

// VALUES(c) of an update expression read as source_table.c.
class ValuesExprVisitor final : public core::Visitor {
 public:
  explicit ValuesExprVisitor(common::CIStrPro table) : table_(table) {}
  core::EnterResult Enter(core::Node* n) override {
    auto* values = core::dyn_cast<mysql_out::ValuesExpr>(n);
    if (values == nullptr || values->Column == nullptr || values->Column->Name == nullptr) {
      return {n, false};
    }
    values->Column->Name->Table = table_;
    return {values->Column, true};
  }
  core::VisitResult Leave(core::Node* n) override { return {n, true}; }

 private:
  common::CIStrPro table_;
};

}  // namespace

Status DefaultMergeDeleteHandler(FuncConverterVisitor&, mysql::MergeUpdateClause* in) {
  if (in != nullptr && in->DeleteWhere != nullptr) return refused(kMergeDelete);
  return Status();
}

Result<core::Node*> DefaultMergeHandler(FuncConverterVisitor& v, mysql::MergeStmt* in) {
  mysql::MergeClause* branches = in->MergeUpdateInsert;
  if (branches == nullptr || (branches->Update == nullptr && branches->Insert == nullptr)) {
    return std::unexpected(refused(kMergeNoClause));
  }
  if (in->UsingSource == nullptr || in->BracketsOn == nullptr || in->InsertTarget == nullptr ||
      (branches->Insert != nullptr && branches->Insert->InsertValues == nullptr)) {
    return std::unexpected(NotConvertedYet("MERGE"));
  }
  if (branches->Insert == nullptr) return mergeUpdate(v, in);
  Arena& a = v.A();
  auto* out = a.New<mysql_out::InsertStmt>();
  out->Table = refsOf(a, nullptr);
  QUORIN_PASS(branches->Update == nullptr ? mergeInsert(v, in, out)
                                          : mergeInsertUpdate(v, in, out));
  return out;
}

Result<core::Node*> DefaultInsertAllHandler(FuncConverterVisitor& v, mysql::InsertAllStmt* in) {
  if (auto* s = core::dyn_cast<mysql::SelectStmt>(in->Select)) {
    mysql::Join* j = s->From == nullptr ? nullptr : s->From->TableRefs;
    auto* ts = j == nullptr ? nullptr : core::dyn_cast<mysql::TableSource>(j->Left);
    auto* t = ts == nullptr ? nullptr : core::dyn_cast<core::TableName>(ts->Source);
    if (t == nullptr || t->Name.L != "dual") return std::unexpected(refused(kInsertAllDual));
  } else if (in->Select != nullptr) {
    return std::unexpected(refused(kInsertAllDual));
  }
  if (in->InsertIntoClauseList.empty()) return std::unexpected(refused(kInsertAllWhen));
  mysql::InsertIntoClause* first = in->InsertIntoClauseList[0];
  auto tableOf = [](mysql::InsertIntoClause* c) -> core::TableName* {
    if (c == nullptr || c->Table == nullptr || c->Table->TableRefs == nullptr) return nullptr;
    auto* ts = core::dyn_cast<mysql::TableSource>(c->Table->TableRefs->Left);
    return ts == nullptr ? nullptr : core::dyn_cast<core::TableName>(ts->Source);
  };
  core::TableName* table = tableOf(first);
  if (table == nullptr) return std::unexpected(refused(kInsertAllTables));
  auto dotted = [](const core::ColumnName* c) {
    std::string s;
    if (!c->Schema.L().empty()) s.append(c->Schema.L()).append(".");
    if (!c->Table.L().empty()) s.append(c->Table.L()).append(".");
    return s.append(c->Name.L());
  };
  for (mysql::InsertIntoClause* c : in->InsertIntoClauseList) {
    core::TableName* t = tableOf(c);
    if (t == nullptr || t->Name.L != table->Name.L || t->Schema().L != table->Schema().L) {
      return std::unexpected(refused(kInsertAllTables));
    }
    if (c->Columns.size() != first->Columns.size()) {
      return std::unexpected(refused(kInsertAllColumns));
    }
    for (std::size_t i = 0; i < c->Columns.size(); ++i) {
      if (dotted(c->Columns[i]) != dotted(first->Columns[i])) {
        return std::unexpected(refused(kInsertAllColumns));
      }
    }
    for (core::ExprNode* e : c->Lists) {
      if (!core::isa<core::ValueExpr>(e)) return std::unexpected(refused(kInsertAllValues));
    }
  }
  Arena& a = v.A();
  auto* out = a.New<mysql_out::InsertStmt>();
  QUORIN_TRY(out->Table, ConvTableRefsClause(v, first->Table));
  out->ColumnsPresent = !first->Columns.empty();
  for (core::ColumnName* c : first->Columns) out->Columns.push_back(a, ConvColumnName(v, c));
  for (mysql::InsertIntoClause* c : in->InsertIntoClauseList) {
    core::List<core::ExprNode*> row;
    QUORIN_PASS(common::convert::ConvList(a, c->Lists, row,
                                          [&](core::ExprNode* e) { return ConvExprNode(v, e); }));
    out->Lists.push_back(a, row);
  }
  out->ListsPresent = true;
  return out;
}

Result<core::Node*> ConvInsertStmt2MergeStmt(FuncConverterVisitor& v, mysql::InsertStmt* in) {
  Arena& a = v.A();
  mysql::TableSource* target = insertTarget(in);
  if (target == nullptr) return std::unexpected(refused(kReplaceKey));
  auto* table = core::dyn_cast<core::TableName>(target->Source);
  auto entity = EntityOf(v, table->Schema().L);
  auto constraints = TableEntry(entity->ConstraintColumnMap, table);
  std::vector<std::string> names;
  if (constraints != nullptr) {
    for (const auto& kv : *constraints) names.push_back(kv.first);
  }
  std::sort(names.begin(), names.end());
  std::vector<std::size_t> keyPositions;
  bool chosen = false;
  for (const std::string& name : names) {
    KeyMatch m = matchKey(constraints->at(name), in->Columns);
    if (!m.covered) continue;
    if (name == "PRIMARY") {
      keyPositions = m.positions;
      chosen = true;
      break;
    }
    if (!chosen) {
      keyPositions = m.positions;
      chosen = true;
    }
  }
  if (!chosen) return std::unexpected(refused(kReplaceKey));
  // REPLACE writes a whole new row: a matched row's other columns take
  // their defaults, which needs every column of the table.
  auto allColumns = TableEntry(entity->AllColumnsMap, table);
  if (allColumns == nullptr || allColumns->empty()) {
    return std::unexpected(refused(kReplaceColumns));
  }
  auto defaults = TableEntry(entity->AllColumnsDefaultMap, table);
  std::set<std::string> keySet;
  for (std::size_t p : keyPositions) keySet.emplace(in->Columns[p]->Name.O());
  QUORIN_TRY(std::vector<std::string> sourceCols, mergeSource(v, in, false, "dual"));
  if (sourceCols.size() != in->Columns.size()) return std::unexpected(refused(kCount));
  QUORIN_TRY(mysql_out::MergeStmt * out, newMerge(v, in, target, "target_table"));
  auto* update = a.New<mysql_out::MergeUpdateClause>();
  std::set<std::string> inserted;
  for (std::size_t i = 0; i < in->Columns.size(); ++i) {
    std::string_view name = in->Columns[i]->Name.O();
    inserted.insert(common::ToLower(name));
    if (keySet.count(std::string(name)) != 0) continue;
    auto* set = a.New<mysql_out::Assignment>();
    set->Column = columnRef(a, "", name)->Name;
    set->Expr = columnRef(a, kSourceTable, sourceCols[i]);
    update->SetList.push_back(a, set);
    out->Columns.push_back(a, set->Column);
  }
  for (const auto& kv : *allColumns) {
    if (inserted.count(common::ToLower(kv.first)) != 0) continue;
    auto* set = a.New<mysql_out::Assignment>();
    set->Column = columnRef(a, "", kv.first)->Name;
    if (defaults != nullptr && defaults->find(kv.first) != defaults->end()) {
      set->Expr = a.New<mysql_out::DefaultExpr>();
    } else {
      set->Expr = common::ast::NewValueExpr(a, common::valueop::Value(), "utf8mb4", "utf8mb4_bin");
    }
    update->SetList.push_back(a, set);
    out->Columns.push_back(a, set->Column);
  }
  // With every column a key column nothing is left to update.
  if (!update->SetList.empty()) out->MergeUpdateInsert->Update = update;
  for (const std::string& s : sourceCols) {
    out->MergeUpdateInsert->Insert->InsertValues->Values.push_back(a,
                                                                   columnRef(a, kSourceTable, s));
  }
  auto eq = [&](std::size_t k) {
    return static_cast<mysql_out::BinaryOperationExpr*>(
        binary(a, mysql_op::EQ, columnRef(a, "target_table", in->Columns[k]->Name.O()),
               columnRef(a, kSourceTable, sourceCols[k])));
  };
  if (keyPositions.size() == 1) {
    out->BracketsOn = eq(keyPositions[0]);
  } else {
    // E1 AND En AND ... AND E2, as the AND tree is built.
    core::ExprNode* on = eq(keyPositions[0]);
    for (std::size_t i = keyPositions.size() - 1; i >= 1; --i) {
      on = binary(a, mysql_op::LogicAnd, on, eq(keyPositions[i]));
    }
    out->BracketsOn = on;
  }
  return out;
}

Result<core::Node*> ConvInsertOnDuplicate2MergeStmt(FuncConverterVisitor& v,
                                                    mysql::InsertStmt* in) {
  Arena& a = v.A();
  mysql::TableSource* target = insertTarget(in);
  std::string alias;
  std::vector<std::vector<std::size_t>> groups;
  std::set<std::string> keySet;
  if (target != nullptr) {
    auto* table = core::dyn_cast<core::TableName>(target->Source);
    alias = std::string(table->Name.L);
    auto constraints = TableEntry(EntityOf(v, table->Schema().L)->ConstraintColumnMap, table);
    if (constraints != nullptr) {
      for (const auto& [name, cols] : *constraints) {
        KeyMatch m = matchKey(cols, in->Columns);
        if (m.partly) return std::unexpected(refused(kDupPartKey));
        if (!m.covered) continue;
        for (std::size_t p : m.positions) keySet.emplace(in->Columns[p]->Name.O());
        groups.push_back(m.positions);
      }
    }
  }
  if (groups.empty()) return std::unexpected(refused(kDupNoKey));
  QUORIN_TRY(std::vector<std::string> sourceCols, mergeSource(v, in, true, "DUAL"));
  QUORIN_TRY(mysql_out::MergeStmt * out, newMerge(v, in, target, alias));
  for (core::ColumnName* c : in->Columns) {
    out->MergeUpdateInsert->Insert->InsertValues->Values.push_back(
        a, columnRef(a, kSourceTable, c->Name.O()));
  }
  auto* update = a.New<mysql_out::MergeUpdateClause>();
  ValuesExprVisitor values(common::NewCIStrPro(a, kSourceTable, false));
  for (mysql::Assignment* item : in->OnDuplicate) {
    QUORIN_PASS(singleColumnOf(item));
    if (keySet.count(std::string(item->Column->Name.O())) != 0) {
      return std::unexpected(refused(kDupKeyUpdated));
    }
    auto* set = a.New<mysql_out::Assignment>();
    set->Column = columnRef(a, alias, item->Column->Name.O())->Name;
    out->Columns.push_back(a, set->Column);
    QUORIN_TRY(core::ExprNode * e, ConvExprNode(v, item->Expr));
    set->Expr = static_cast<core::ExprNode*>(e->Accept(values).node);
    update->SetList.push_back(a, set);
  }
  out->MergeUpdateInsert->Update = update;
  std::vector<core::ExprNode*> ors;
  for (const std::vector<std::size_t>& g : groups) {
    core::ExprNode* group = nullptr;
    for (std::size_t p : g) {
      std::string_view name = in->Columns[p]->Name.O();
      core::ExprNode* e =
          binary(a, mysql_op::EQ, columnRef(a, alias, name), columnRef(a, kSourceTable, name));
      group = group == nullptr ? e : binary(a, mysql_op::LogicAnd, group, e);
    }
    ors.push_back(group);
  }
  if (ors.size() == 1) {
    out->BracketsOn = ors[0];
  } else {
    core::ExprNode* on = nullptr;
    for (core::ExprNode* g : ors) {
      auto* p = a.New<mysql_out::ParenthesesExpr>();
      p->Expr = g;
      on = on == nullptr ? p : binary(a, mysql_op::LogicOr, on, p);
    }
    out->BracketsOn = on;
  }
  return out;
}

}  // namespace quorin::mysql_parser::convert2mysql::convert
