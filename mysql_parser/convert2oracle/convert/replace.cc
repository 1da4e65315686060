// REPLACE for the targets without REPLACE: a MERGE on the covered key
// constraints that writes the whole new row, or the DELETE of the rows
// matching any covered constraint before the INSERT.
#include <algorithm>
#include <string>
#include <vector>

#include "common/ast/trees.h"
#include "common/cistr.h"
#include "common/convert/chain.h"
#include "common/log/log.h"
#include "common/session.h"
#include "common/strfmt/strfmt.h"
#include "mysql_parser/convert2oracle/convert/dml.h"
#include "mysql_parser/convert2oracle/convert/insert_merge.h"
#include "mysql_parser/convert2oracle/convert/target_row.h"

namespace quorin::mysql_parser::convert2oracle::convert {

using common::CIStrPro;
using common::strfmt::Sprintf;

namespace {

// The insert columns matching each constraint column: by the written text
// for a quoted column, else without letter case.
std::vector<CIStrPro> filterConstraintColumnNames(const std::vector<std::string>& keyColumns,
                                                  const core::List<core::ColumnName*>& cols) {
  // The result follows the order of the constraint's columns. The caller compares its size with
  // theirs to learn whether the insert list covers the whole constraint.
  std::vector<CIStrPro> out;
  for (const std::string& k : keyColumns) {
    for (core::ColumnName* c : cols) {
      const CIStrPro n = c->Name.Get();
      if (n.DoubleQuoted ? n.O == k : n.L == common::ToLower(k)) out.push_back(n);
    }
  }
  return out;
}

Error countMismatch(std::size_t columns, std::size_t values) {
  return NotSupport(
      Sprintf("插入的列数量和插入值数量对应不上!列数量：%d,插入值数量：%d。建议：检查SQL语法",
              static_cast<int>(columns), static_cast<int>(values)));
}

Status aliasQuery(Arena& a, mysql::SelectStmt* s, const core::List<core::ColumnName*>& cols) {
  const std::size_t n = s->Fields == nullptr ? 0 : s->Fields->Fields.size();
  // The query's fields are paired with the insert columns by position, so the counts have to agree
  // before names are given.
  if (n != cols.size()) return countMismatch(cols.size(), n);
  for (std::size_t i = 0; i < n; i++) {
    mysql::SelectField* f = s->Fields->Fields[i];
    // A field that has its own alias keeps it. The caller therefore reads the source column names
    // back from the query rather than assuming the insert column names.
    if (!f->AsName().NotBlank()) f->SetAsName(a, cols[i]->Name.Get());
  }
  return Status();
}

// DELETE FROM t WHERE rowid IN (SELECT insert_table.rowid FROM t insert_table
// JOIN (source) source_table ON keys), then the INSERT.
Result<core::Node*> deleteThenInsert(FuncConverterVisitor& v, mysql::InsertStmt* in,
                                     oracle::TableSource* target, core::Node* source,
                                     core::ExprNode* on) {
  Arena& a = v.A();
  // The INSERT built at the end takes over only the columns and the value lists, so a query source
  // has no place in it and is refused first.
  if (in->Select != nullptr) {
    return std::unexpected(
        NotSupport("REPLACE INTO 覆盖多个主键或唯一索引时暂不支持查询数据源，建议：改用 VALUES "
                   "或拆分为 DELETE "
                   "和 INSERT"));
  }
  auto* fields = a.New<oracle::FieldList>();
  fields->Fields.push_back(a, OraField(a, ColumnRef(a, kInsertAlias, "rowid"), {}));
  auto* join = a.New<oracle::Join>();
  // The target already carries the alias insert_table, given by ConvReplaceInto2MergeInto; the ON
  // condition and the selected rowid both refer to it.
  join->Left = target;
  join->Right = OraTableSource(a, source, kSourceAlias, true);
  join->SetOn(a, a.New<oracle::OnCondition>());
  join->On()->Expr = on;
  auto* from = a.New<oracle::TableRefsClause>();
  from->TableRefs = join;
  auto* sub = a.New<oracle::SubqueryExpr>();
  sub->Query = OraSelect(a, fields, from);
  auto* inRowid = a.New<oracle::PatternInExpr>();
  inRowid->Expr = ColumnRef(a, {}, "rowid");
  inRowid->Sel = sub;
  // Cleared before the call, so that ConvInsertStmt is handed a plain INSERT.
  in->IsReplace = false;
  QUORIN_TRY(core::Node * converted, ConvInsertStmt(v, in));
  auto* o = core::dyn_cast<oracle::InsertStmt>(converted);
  if (o == nullptr) return converted;
  auto* table = core::dyn_cast<oracle::TableSource>(o->Table->TableRefs->Left);
  auto* del = a.New<mysql::DeleteStmt>();
  del->TableRefs = MyRefs(a, table->Source);
  del->Where = inRowid;
  // The answer is a mysql statement that holds parts already converted, because this node type can
  // carry the DELETE that has to run ahead of it.
  auto* out = a.New<mysql::InsertStmt>();
  out->Table = MyRefs(a, table->Source);
  out->Columns = o->Columns;
  out->ColumnsPresent = o->ColumnsPresent;
  out->Lists = o->Lists;
  out->DeleteStmtBeforeInsert = del;
  // Such a target gets the two statements as one anonymous block; the session's configuration
  // decides on the closing slash.
  if (v.Target().ReplaceDeleteInBlock) {
    out->Transform2AnonymousBlock = true;
    out->WithSlash = common::ConfigOf(v.DbTxHandler)->AnonymousBlockWithSlash();
  }
  return out;
}

}  // namespace

// Builds the source query, the insert and update lists and the ON condition in turn, and picks
// MERGE or DELETE with INSERT only at the end. The checks on the way therefore hold for both
// forms.
Result<core::Node*> ConvReplaceInto2MergeInto(FuncConverterVisitor& v, mysql::InsertStmt* in) {
  Arena& a = v.A();
  if (!in->Setlist.empty()) {
    return std::unexpected(NotSupport("REPLACE … SET 暂不支持转换，建议：改用 VALUES"));
  }
  const DmlTable t = DmlTableOf(v, in->Table);
  auto* merge = a.New<oracle::MergeStmt>();
  if (t.Name != nullptr) {
    QUORIN_TRY(merge->InsertTarget, ConvTableSource(v, t.Source));
    merge->InsertTarget->SetAsName(a, common::NewCIStrPro(a, kInsertAlias, false));
    // Oracle's syntax has no AS in front of a table alias.
    merge->InsertTarget->IgnoreAs = true;
  }
  auto entity = EntityOf(v, t.Schema);
  auto columns = TableEntry(entity->AllColumnsMap, t.Table);
  // Constraint matching and the pairing with values both need column names, so an omitted list is
  // filled from the registry first.
  if (in->Columns.empty()) {
    if (columns == nullptr || columns->empty()) {
      return std::unexpected(
          UnexpectedErr("未获取到表[" + t.Table + "]的全部列信息，建议：检查元数据功能是否正常"));
    }
    ListRegistryColumns(a, *columns, false, in);
  }
  auto cons = TableEntry(entity->ConstraintColumnMap, t.Table);
  // With no key there is no row to replace, and REPLACE is the same as INSERT.
  if (cons == nullptr || cons->empty()) {
    if (common::log::IsDebugEnabled()) {
      common::log::Debugf("目标表无主键和唯一约束，表名:[%s]", t.Table);
    }
    // Missing column data means that the table is unknown, not that it has no key, so the plain
    // INSERT is not chosen in that case.
    if (columns == nullptr) {
      return std::unexpected(UnexpectedErr("未获取到表[" + t.Table + "]的列元数据信息"));
    }
    if (common::log::IsDebugEnabled()) {
      common::log::Debugf("目标表无主键和唯一约束，元数据存在，表名:[%s]", t.Table);
    }
    in->IsReplace = false;
    return ConvInsertStmt(v, in);
  }
  QUORIN_PASS(RefusePartitionInMerge(in));
  std::vector<std::string> names;
  for (const auto& [name, keyColumns] : *cons) names.push_back(name);
  // Sorted so that the order of the ON conditions does not depend on the map's own order.
  std::sort(names.begin(), names.end());
  std::vector<std::vector<CIStrPro>> groups;
  std::vector<std::string> keySet;
  for (const std::string& name : names) {
    const std::vector<std::string>& keyColumns = cons->at(name);
    std::vector<CIStrPro> matched = filterConstraintColumnNames(keyColumns, in->Columns);
    // A constraint counts only if the insert list has all its columns. For a unique key on a and
    // b, inserting a alone cannot tell which row would clash.
    if (matched.size() != keyColumns.size()) continue;
    for (const CIStrPro& m : matched) keySet.push_back(std::string(m.O));
    groups.push_back(std::move(matched));
  }
  if (groups.empty()) {
    return std::unexpected(NotSupport(
        "REPLACE INTO 转 MERGE INTO 必须保证插入列中包含主键或者唯一索引列! "
        "建议：插入列包含主键或者唯一索引列， 若主键或者唯一索引不存在，使用INSERT INTO 语句替代"));
  }
  // The columns it does not insert keep their old values in a MERGE: their
  // defaults come from the registry.
  if (columns == nullptr) {
    return std::unexpected(NotSupport(Sprintf(
        "未获取到表[%s]的列元数据信息，REPLACE 无法写入未插入列的默认值，建议：使用元数据功能",
        t.Table)));
  }
  const core::List<core::ColumnName*>& cols = in->Columns;
  std::vector<CIStrPro> sourceNames;
  core::Node* unconverted = nullptr;
  if (auto* s = core::dyn_cast<mysql::SelectStmt>(in->Select)) {
    QUORIN_PASS(aliasQuery(a, s, cols));
    for (mysql::SelectField* f : s->Fields->Fields) sourceNames.push_back(f->AsName());
    unconverted = s;
  } else if (auto* query = core::dyn_cast<mysql::SetOprStmt>(in->Select)) {
    bool first = true;
    for (core::Node* n : query->SelectList->Selects) {
      auto* s = core::dyn_cast<mysql::SelectStmt>(n);
      if (s == nullptr) continue;
      QUORIN_PASS(aliasQuery(a, s, cols));
      // The column names of a set operation come from its first SELECT. The later ones are still
      // checked for their field count.
      if (first) {
        for (mysql::SelectField* f : s->Fields->Fields) sourceNames.push_back(f->AsName());
      }
      first = false;
    }
    unconverted = query;
  } else {
    // Each row of VALUES becomes a SELECT from DUAL: (1, 'x'), (2, 'y') for id and name gives
    // SELECT 1 AS id, 'x' AS name … UNION ALL SELECT 2 AS id, 'y' AS name ….
    auto* list = a.New<mysql::SetOprSelectList>();
    for (std::size_t r = 0; r < in->Lists.size(); r++) {
      const auto& values = in->Lists[r];
      if (values.size() != cols.size()) {
        return std::unexpected(NotSupport("插入的列数量和插入值数量对应不上!"));
      }
      auto* s = a.New<mysql::SelectStmt>();
      s->SelectStmtOpts = a.New<mysql::SelectStmtOpts>();
      s->Kind = mysql::SelectStmtKindSelect;
      s->Fields = a.New<mysql::FieldList>();
      s->From = MyFromDual(a);
      for (std::size_t j = 0; j < values.size(); j++) {
        auto* f = a.New<mysql::SelectField>();
        f->Expr = values[j];
        f->SetAsName(a, common::NewCIStrPro(a, cols[j]->Name.Get().O, false));
        s->Fields->Fields.push_back(a, f);
      }
      // The operator is stored on the SELECT that follows it, so the first row has none. UNION ALL
      // keeps rows that are equal.
      if (r > 0) s->AfterSetOperator = mysql::UnionAll;
      list->Selects.push_back(a, s);
    }
    auto* set = a.New<mysql::SetOprStmt>();
    set->SelectList = list;
    unconverted = set;
    for (core::ColumnName* c : cols) sourceNames.push_back(c->Name.Get());
  }
  // Reached with too few names when a set operation has no plain SELECT in it. The loop below
  // indexes the names by insert column.
  if (sourceNames.size() < cols.size()) {
    return std::unexpected(countMismatch(cols.size(), sourceNames.size()));
  }
  QUORIN_TRY(core::Node * source, ConvResultSetNode(v, unconverted));
  merge->UsingSource = OraTableSource(a, source, kSourceAlias, true);
  auto* insert = a.New<oracle::MergeInsertClause>();
  insert->InsertValues = a.New<oracle::RowExpr>();
  auto* update = a.New<oracle::MergeUpdateClause>();
  std::vector<std::string> inserted;
  for (std::size_t i = 0; i < cols.size(); i++) {
    core::ColumnName* c = ConvColumnName(v, cols[i]);
    // The insert list and the SET clause share this node, and both take the bare column name.
    c->Schema = CIStrPro{};
    c->Table = CIStrPro{};
    inserted.push_back(RegistryName(v, c->Name.Get()));
    insert->InsertColumnNames.push_back(a, c);
    core::ExprNode* value =
        ColumnRef(a, kSourceAlias, common::NewCIStrPro(a, sourceNames[i].O, false));
    insert->InsertValues->Values.push_back(a, value);
    // Oracle does not allow a MERGE to update a column that its ON condition uses. With the key id
    // and the columns id and name, only name is set.
    if (std::find(keySet.begin(), keySet.end(), cols[i]->Name.Get().O) == keySet.end()) {
      auto* set = a.New<oracle::Assignment>();
      set->Column = c;
      set->Expr = value;
      update->SetList.push_back(a, set);
    }
  }
  // Tested before the defaults are added, so a REPLACE that inserts nothing but key columns is
  // refused even if the table has others.
  if (update->SetList.empty()) return std::unexpected(ReplaceOnlyKeysRefused());
  auto keys = TableEntry(entity->ConstraintTypeMap, t.Table);
  // REPLACE writes a whole new row, so a column that was not inserted is set to its default: for a
  // table of id, name and note with id and name inserted, note gets one. Columns found in the
  // constraint map are left out.
  for (const auto& [name, type] : *columns) {
    if ((keys != nullptr && keys->contains(name)) ||
        std::find(inserted.begin(), inserted.end(), name) != inserted.end()) {
      continue;
    }
    auto* set = a.New<oracle::Assignment>();
    set->Column = RegistryColumn(v, name);
    QUORIN_TRY(set->Expr, InsertDefault(v, t, name, v.Target().MergeSetReadsDefault));
    update->SetList.push_back(a, set);
  }
  core::List<core::ExprNode*> ons;
  // The columns of one constraint are joined by AND and the constraints by OR. Keys on id and on
  // a, b give (id = id) OR (a = a AND b = b), each comparing insert_table with source_table.
  for (const auto& g : groups) {
    core::List<core::ExprNode*> eqs;
    for (const CIStrPro& n : g) {
      eqs.push_back(a, Compare(a, oracle_op::EQ, ColumnRef(a, kInsertAlias, n),
                               ColumnRef(a, kSourceAlias, common::NewCIStrPro(a, n.O, false))));
    }
    ons.push_back(a,
                  common::convert::CreateOnlyAndConditionTree<oracle::BinaryOperationExpr>(a, eqs));
  }
  if (ons.size() == 1) {
    merge->BracketsOn = ons[0];
  } else {
    for (auto& g : ons) g = Parens(a, g);
    merge->BracketsOn =
        common::convert::CreateOnlyOrConditionTree<oracle::BinaryOperationExpr>(a, ons);
    // With several constraints one new row can clash with more than one old row. Targets with this
    // setting delete them all first, and of the MERGE only its target, source and condition are
    // used.
    if (v.Target().ReplaceSeveralKeysAsDelete) {
      return deleteThenInsert(v, in, merge->InsertTarget, source, merge->BracketsOn);
    }
  }
  merge->MergeUpdateInsert = a.New<oracle::MergeClause>();
  merge->MergeUpdateInsert->Update = update;
  merge->MergeUpdateInsert->Insert = insert;
  return merge;
}

}  // namespace quorin::mysql_parser::convert2oracle::convert
