// INSERT: IGNORE and ON DUPLICATE KEY UPDATE as MERGE on the key columns,
// several VALUES rows by target, and the ON DUPLICATE KEY UPDATE forms of
// the GaussDB-Oracle targets.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "common/ast/trees.h"
#include "common/cistr.h"
#include "common/convert/chain.h"
#include "common/format/format.h"
#include "common/session.h"
#include "common/strfmt/strfmt.h"
#include "common/valueop/value_expr.h"
#include "mysql_parser/convert2oracle/convert/dml.h"
#include "mysql_parser/convert2oracle/convert/insert_merge.h"
#include "mysql_parser/convert2oracle/convert/target_row.h"
#include "oracle_parser/parser.h"

namespace quorin::mysql_parser::convert2oracle::convert {

using common::CIStrPro;

namespace {

core::DummyExprNode* plainText(Arena& a, std::string_view text) {
  auto* d = a.New<core::DummyExprNode>();
  d->ExprPlain = text;
  return d;
}

oracle::Partition* convPartition(Arena& a, mysql::Partition* in) {
  if (in == nullptr) return nullptr;
  auto* o = a.New<oracle::Partition>();
  o->PartitionName = in->PartitionName;
  o->AsName = in->AsName;
  return o;
}

// The hint that asks a one-row INSERT to skip a duplicate key of its table.
bool ignoresDuplicateKey(const mysql::InsertStmt* in, const DmlTable& t) {
  if (t.Name == nullptr) return false;
  for (const mysql::TableOptimizerHint* h : in->TableHints) {
    if (h == nullptr || h->HintName.L != "ignore_row_on_dupkey_index") continue;
    if (h->Tables.size() != 1) continue;
    return common::ToLower(h->Tables[0].TableName.Get().O) == t.Name->Name.L;
  }
  return false;
}

// The typed literal's internal call for a MySQL date or date-time text
// ('2006-02-15', '2006-02-15 04:34:33[.ffffff]'), or empty for another text.
std::string_view dateLiteralCall(std::string_view s) {
  switch (DateTextFormOf(s)) {
    case DateTextForm::Date:
      return "'veza`.(dateliteral";
    case DateTextForm::DateTime:
    case DateTextForm::DateTimeFraction:
      return "'veza`.(timestampliteral";
    case DateTextForm::None:
      break;
  }
  return {};
}

}  // namespace

core::ExprNode* TypedDateLiteral(FuncConverterVisitor& v, std::string_view type,
                                 core::ExprNode* value) {
  auto* text = core::dyn_cast<common::valueop::ValueExpr>(value);
  if (text == nullptr || core::isa<common::valueop::ParamMarkerExpr>(value) ||
      text->datum.Kind() != common::valueop::KindString) {
    return value;
  }
  const std::string kind = common::ToLower(type);
  const bool timestamp = kind.rfind("timestamp", 0) == 0;
  if (!timestamp && kind.rfind("date", 0) != 0) return value;
  const std::string_view call = dateLiteralCall(text->datum.GetString());
  // A date column holds MySQL's DATE, which drops a time the text gives.
  if (call.empty() || (!timestamp && call != "'veza`.(dateliteral")) return value;
  auto* f = v.A().New<oracle::FuncCallExpr>();
  f->Tp = oracle::FuncCallExprTypeKeyword;
  f->FnName = common::CIStr{call, common::LowerIn(v.A(), call)};
  f->Args.push_back(v.A(), value);
  return f;
}

DateTextForm DateTextFormOf(std::string_view s) {
  auto digits = [&](size_t at, size_t n, int low, int high) {
    if (at + n > s.size()) return false;
    int value = 0;
    for (size_t i = at; i < at + n; ++i) {
      if (s[i] < '0' || s[i] > '9') return false;
      value = value * 10 + (s[i] - '0');
    }
    return value >= low && value <= high;
  };
  if (!digits(0, 4, 1, 9999) || s.size() < 10 || s[4] != '-' || !digits(5, 2, 1, 12) ||
      s[7] != '-' || !digits(8, 2, 1, 31)) {
    return DateTextForm::None;
  }
  if (s.size() == 10) return DateTextForm::Date;
  if (s.size() < 19 || s[10] != ' ' || !digits(11, 2, 0, 23) || s[13] != ':' ||
      !digits(14, 2, 0, 59) || s[16] != ':' || !digits(17, 2, 0, 59)) {
    return DateTextForm::None;
  }
  if (s.size() == 19) return DateTextForm::DateTime;
  if (s[19] != '.' || s.size() > 29 || s.size() == 20 || !digits(20, s.size() - 20, 0, 999999999))
    return DateTextForm::None;
  return DateTextForm::DateTimeFraction;
}

namespace {

// A date text stored into a column the registry types as a date or
// timestamp (see TypedDateLiteral).
core::ExprNode* typedDateText(FuncConverterVisitor& v,
                              const common::rewrite::OrderedMap<std::string>* columns,
                              const std::string& column, core::ExprNode* value) {
  if (columns == nullptr) return value;
  auto type = columns->find(column);
  if (type == columns->end()) return value;
  return TypedDateLiteral(v, type->second, value);
}

oracle::Assignment* nothing(Arena& a) {
  auto* n = a.New<oracle::Assignment>();
  n->Action = "NOTHING";
  return n;
}

// ORACLE_19C: the VALUES rows as SELECT ... FROM DUAL UNION ALL ...
Status rowsAsUnionAll(FuncConverterVisitor& v, mysql::InsertStmt* in, const DmlTable& t,
                      oracle::InsertStmt* o) {
  Arena& a = v.A();
  std::vector<std::string> names;
  for (core::ColumnName* c : o->Columns) names.push_back(RegistryName(v, c->Name.Get()));
  auto entity = EntityOf(v, t.Schema);
  auto columns = TableEntry(entity->AllColumnsMap, t.Table);
  if (o->Columns.empty() && columns != nullptr) {
    for (const auto& [name, type] : *columns) names.push_back(name);
  }
  auto* list = a.New<oracle::SetOprSelectList>();
  for (std::size_t r = 0; r < in->Lists.size(); r++) {
    auto* fields = a.New<oracle::FieldList>();
    for (std::size_t j = 0; j < in->Lists[r].size(); j++) {
      core::ExprNode* value = in->Lists[r][j];
      core::ExprNode* out = nullptr;
      if (core::isa<mysql::DefaultExpr>(value)) {
        if (j >= names.size()) {
          return UnexpectedErr("未获取到default对应的列名称相关信息,请使用元数据功能");
        }
        if (columns == nullptr) {
          return UnexpectedErr(
              common::strfmt::Sprintf("未获取到表[%s]的默认值信息,请使用元数据功能", t.Table));
        }
        QUORIN_TRY(out, InsertDefault(v, t, names[j]));
      } else {
        QUORIN_TRY(out, ConvValue(v, value));
        if (v.Target().DateTextAsTypedLiteral && j < names.size())
          out = typedDateText(v, columns.get(), names[j], out);
      }
      fields->Fields.push_back(a, OraField(a, out, {}));
    }
    oracle::SelectStmt* s = OraSelect(a, fields, OraFromDual(a));
    if (r > 0) s->AfterSetOperator = oracle::UnionAll;
    list->Selects.push_back(a, s);
  }
  auto* set = a.New<oracle::SetOprStmt>();
  set->SelectList = list;
  o->Select = set;
  o->Lists.clear();
  return Status();
}

// GaussDB-Oracle targets: REPLACE as INSERT ... ON DUPLICATE KEY UPDATE of
// the columns that are no key; the registry columns not inserted take their
// defaults, as the new row REPLACE writes has them.
Status replaceAsUpsert(FuncConverterVisitor& v, const DmlTable& t, oracle::InsertStmt* o) {
  Arena& a = v.A();
  auto entity = EntityOf(v, t.Schema);
  auto columns = TableEntry(entity->AllColumnsMap, t.Table);
  if (columns == nullptr || columns->empty()) {
    return NotSupport(common::strfmt::Sprintf(
        "未获取到表[%s]的列元数据信息，REPLACE 无法写入未插入列的默认值，建议：使用元数据功能",
        t.Table));
  }
  if (o->Columns.empty()) {
    ListRegistryColumns(a, *columns, true, o);
  }
  auto keys = TableEntry(entity->ConstraintTypeMap, t.Table);
  auto isKey = [&](const std::string& name) { return keys != nullptr && keys->contains(name); };
  o->OnDuplicate.clear();
  std::vector<std::string> inserted;
  for (core::ColumnName* c : o->Columns) {
    inserted.push_back(RegistryName(v, c->Name.Get()));
    if (isKey(inserted.back())) continue;
    auto* values = a.New<oracle::ValuesExpr>();
    auto* ref = a.New<core::ColumnNameExpr>();
    ref->Name = c;
    values->Column = ref;
    auto* set = a.New<oracle::Assignment>();
    set->Column = c;
    set->Expr = values;
    o->OnDuplicate.push_back(a, set);
  }
  if (o->OnDuplicate.empty()) return ReplaceOnlyKeysRefused();
  for (const auto& [name, type] : *columns) {
    if (isKey(name) || std::find(inserted.begin(), inserted.end(), name) != inserted.end()) {
      continue;
    }
    auto* set = a.New<oracle::Assignment>();
    set->Column = RegistryColumn(v, name);
    QUORIN_TRY(set->Expr, InsertDefault(v, t, name));
    o->OnDuplicate.push_back(a, set);
  }
  o->IsReplace = false;
  return Status();
}

}  // namespace

Status TakeTablePartition(FuncConverterVisitor& v, mysql::InsertStmt* in) {
  const DmlTable t = DmlTableOf(v, in->Table);
  if (t.Name == nullptr || t.Name->PartitionNames().empty()) return Status();
  if (t.Name->PartitionNames().size() > 1 || in->Partition != nullptr) {
    return NotSupport(
        "INSERT/REPLACE 指定多个分区暂不支持转换，目标库的 INSERT 只能指定一个分区。"
        "建议：按分区拆分为多条语句");
  }
  auto* p = v.A().New<mysql::Partition>();
  p->PartitionName = t.Name->PartitionNames()[0];
  in->Partition = p;
  t.Name->SetPartitionNames(v.A(), {});
  return Status();
}

Status RefusePartitionInMerge(const mysql::InsertStmt* in) {
  if (in->Partition == nullptr) return Status();
  return NotSupport(
      "指定分区的 INSERT IGNORE、ON DUPLICATE KEY UPDATE 和 REPLACE 暂不支持转换，目标库的 MERGE "
      "不能指定分区。建议：去掉 PARTITION 子句，或改写为 INSERT 与 UPDATE");
}

Error ReplaceOnlyKeysRefused() {
  return NotSupport(
      "REPLACE INTO 转 MERGE INTO 未指定有效的可更新列，指定列全部是唯一索引。建议：指定有效的更"
      "新列, 或使用INSERT ON DUPLICATE KEY UPDATE替代REPLACE INTO");
}

namespace {

// A default of the registry as the target prints it: the text must read as
// one expression of the target's grammar; the text itself is never copied.
Result<core::ExprNode*> parsedDefault(FuncConverterVisitor& v, const DmlTable& t,
                                      std::string_view column, std::string_view text) {
  Arena& a = v.A();
  auto refused = [&]() {
    return std::unexpected(NotSupport(common::strfmt::Sprintf(
        "表[%s]的元数据中列[%s]的默认值不是目标库的一个表达式，不使用该表的元数据，"
        "建议：检查元数据中该列的默认值",
        t.Table, std::string(column))));
  };
  std::string sql = "select ";
  sql.append(text).append(" from dual");
  quorin::oracle_parser::ParserLease parser(a, v.DbTxHandler);
  parser->SetMessageUnread(true);
  common::lexer::ParseOneResult r = parser->ParseOneStmt(a.CopyText(sql), "", "");
  if (r.err) return refused();
  // Only "SELECT expression FROM DUAL": one field without alias, one table
  // named dual without alias, and no other clause.
  auto* s = core::dyn_cast<oracle::SelectStmt>(r.stmt);
  if (s == nullptr || s->Fields == nullptr || s->Fields->Fields.size() != 1 ||
      s->Fields->Fields[0]->Expr == nullptr || s->Fields->Fields[0]->AsName().NotBlank() ||
      s->Where != nullptr || s->GroupBy != nullptr || s->OrderBy != nullptr ||
      s->Limit != nullptr || s->Extras != nullptr || s->From == nullptr ||
      s->From->TableRefs == nullptr) {
    return refused();
  }
  auto* j = core::dyn_cast<oracle::Join>(s->From->TableRefs);
  auto* ts = j == nullptr ? nullptr : core::dyn_cast<oracle::TableSource>(j->Left);
  auto* dual = ts == nullptr ? nullptr : core::dyn_cast<core::TableName>(ts->Source);
  if (j == nullptr || j->Right != nullptr || dual == nullptr || ts->AsName().NotBlank() ||
      dual->Schema().NotBlank() || common::ToLower(dual->Name.O) != "dual") {
    return refused();
  }
  std::string printed;
  common::format::RestoreCtx ctx(common::format::DefaultRestoreFlags, &printed, v.Target().Print,
                                 v.SourceCode());
  if (!s->Fields->Fields[0]->Expr->Restore(ctx).ok() || printed.empty()) return refused();
  return plainText(a, a.CopyText(printed));
}

}  // namespace

Result<core::ExprNode*> InsertDefault(FuncConverterVisitor& v, const DmlTable& t,
                                      std::string_view column, bool keyword) {
  auto entity = EntityOf(v, t.Schema);
  auto defaults = TableEntry(entity->AllColumnsDefaultMap, t.Table);
  std::optional<std::string_view> text;
  if (defaults != nullptr) {
    for (const auto& [name, d] : *defaults) {
      if (name == column) {
        text = d;
        break;
      }
    }
  }
  const bool known = text.has_value() || TableEntry(entity->AllColumnsMap, t.Table) != nullptr;
  if (known && (!text.has_value() || !text->empty())) {
    if (!text.has_value()) return plainText(v.A(), "NULL");
    return parsedDefault(v, t, column, *text);
  }
  if (keyword) return v.A().New<oracle::DefaultExpr>();
  if (!known) {
    return std::unexpected(NotSupport(common::strfmt::Sprintf(
        "未获取到表[%s]列[%s]的默认值信息，无法写出 DEFAULT，建议：使用元数据功能", t.Table,
        std::string(column))));
  }
  return std::unexpected(NotSupport(common::strfmt::Sprintf(
      "表[%s]列[%s]的默认值不是常量，此处无法写出 DEFAULT，建议：写出该列的值", t.Table,
      std::string(column))));
}

namespace {

// Whether an expression reads a column of one of names (lower case).
class ReadsColumnVisitor final : public core::Visitor {
 public:
  explicit ReadsColumnVisitor(const std::vector<std::string>& names) : names_(names) {}
  core::EnterResult Enter(core::Node* n) override {
    // VALUES(c) reads the row being inserted.
    if (core::isa<mysql::ValuesExpr>(n)) return {n, true};
    if (auto* c = core::dyn_cast<core::ColumnNameExpr>(n); c != nullptr && c->Name != nullptr) {
      const std::string name = common::ToLower(c->Name->Name.O());
      Reads = Reads || std::find(names_.begin(), names_.end(), name) != names_.end();
    }
    return {n, Reads};
  }
  core::VisitResult Leave(core::Node* n) override { return {n, true}; }
  bool Reads = false;

 private:
  const std::vector<std::string>& names_;
};

}  // namespace

Status CheckAssignmentOrder(const core::List<mysql::Assignment*>& sets) {
  // MySQL assigns left to right, so a later item reads the new value of an
  // earlier one; the targets read every item's old values.
  std::vector<std::string> assigned;
  for (mysql::Assignment* s : sets) {
    if (s == nullptr) continue;
    if (s->Expr != nullptr && !assigned.empty()) {
      ReadsColumnVisitor reads(assigned);
      (void)s->Expr->Accept(reads);
      if (reads.Reads) {
        return NotSupport(
            "SET 中后面的赋值读取了前面已赋值的列（MySQL 读取新值，目标库读取原值），"
            "建议：在后面的赋值中直接写出前面的表达式");
      }
    }
    if (s->Column != nullptr) assigned.push_back(common::ToLower(s->Column->Name.O()));
    for (core::ColumnName* c : s->Columns) {
      if (c != nullptr) assigned.push_back(common::ToLower(c->Name.O()));
    }
  }
  return {};
}

Result<oracle::Assignment*> ConvAssignment(FuncConverterVisitor& v, mysql::Assignment* in) {
  if (in == nullptr) return nullptr;
  auto* o = v.A().New<oracle::Assignment>();
  o->Column = ConvColumnName(v, in->Column);
  for (core::ColumnName* c : in->Columns) o->Columns.push_back(v.A(), ConvColumnName(v, c));
  o->Action = in->Action;
  QUORIN_TRY(o->Expr, ConvValue(v, in->Expr));
  return o;
}

Result<core::Node*> ConvInsertStmt(FuncConverterVisitor& v, mysql::InsertStmt* in) {
  Arena& a = v.A();
  const Mysql2OraRow& row = v.Target();
  // INSERT ... SET is INSERT (columns) VALUES (one row): the targets have
  // no SET form.
  if (!in->Setlist.empty() && in->Columns.empty() && in->Lists.empty() && in->Select == nullptr) {
    core::List<core::ExprNode*> row;
    for (mysql::Assignment* s : in->Setlist) {
      if (s == nullptr || s->Column == nullptr) continue;
      in->Columns.push_back(a, s->Column);
      row.push_back(a, s->Expr);
    }
    in->Lists.push_back(a, row);
    in->ColumnsPresent = true;
    in->Setlist.clear();
  }
  auto* o = a.New<oracle::InsertStmt>();
  o->IsReplace = in->IsReplace;
  o->IgnoreErr = in->IgnoreErr;
  QUORIN_TRY(o->Table, ConvTableRefsClause(v, in->Table));
  for (core::ColumnName* c : in->Columns) {
    core::ColumnName* n = ConvColumnName(v, c);
    n->Schema = CIStrPro{};
    n->Table = CIStrPro{};
    o->Columns.push_back(a, n);
  }
  o->ColumnsPresent = in->ColumnsPresent;
  for (const auto& r : in->Lists) {
    core::List<core::ExprNode*> out;
    for (core::ExprNode* e : r) {
      QUORIN_TRY(core::ExprNode * x, ConvValue(v, e));
      out.push_back(a, x);
    }
    o->Lists.push_back(a, out);
  }
  for (mysql::Assignment* s : in->Setlist) {
    QUORIN_TRY(oracle::Assignment * x, ConvAssignment(v, s));
    o->Setlist.push_back(a, x);
  }
  o->Priority = in->Priority;
  QUORIN_PASS(CheckAssignmentOrder(in->OnDuplicate));
  for (mysql::Assignment* s : in->OnDuplicate) {
    QUORIN_TRY(oracle::Assignment * x, ConvAssignment(v, s));
    o->OnDuplicate.push_back(a, x);
  }
  QUORIN_TRY(o->Select, ConvResultSetNode(v, in->Select));
  o->Partition = convPartition(a, in->Partition);
  const DmlTable t = DmlTableOf(v, in->Table);
  if (row.DateTextAsTypedLiteral && !o->Lists.empty()) {
    auto columns = TableEntry(EntityOf(v, t.Schema)->AllColumnsMap, t.Table);
    std::vector<std::string> names;
    for (core::ColumnName* c : o->Columns) names.push_back(RegistryName(v, c->Name.Get()));
    if (o->Columns.empty() && columns != nullptr) {
      for (const auto& [name, type] : *columns) names.push_back(name);
    }
    for (auto& list : o->Lists) {
      for (size_t j = 0; j < list.size() && j < names.size(); ++j)
        list[j] = typedDateText(v, columns.get(), names[j], list[j]);
    }
  }
  const bool replaceKept =
      in->IsReplace && row.ReplaceKeptAtVersion != 0 &&
      common::ConfigOf(v.DbTxHandler)->TargetDatabaseVersion() == row.ReplaceKeptAtVersion;
  if (!replaceKept) {
    switch (row.InsertIgnore) {
      case IgnoreForm::Merge: {
        if (!in->OnDuplicate.empty()) {
          if (row.OnDuplicateByRowid) {
            QUORIN_TRY(auto dm, CanConvertInsertToMergeDM(v, t, o));
            if (dm.Convertible) {
              QUORIN_PASS(RefusePartitionInMerge(in));
              return ConvInsertOnDuplicate2MergeStmtDM(v, t, o, dm);
            }
          } else {
            QUORIN_TRY(KeyMatch m, CanConvertInsertToMerge(v, t, in));
            if (m.Convertible) {
              QUORIN_PASS(RefusePartitionInMerge(in));
              return ConvInsertOnDuplicate2MergeStmt(v, t, in, m);
            }
          }
          o->OnDuplicate.clear();
        }
        if (in->IgnoreErr) {
          QUORIN_TRY(KeyMatch m, CanConvertInsertToMerge(v, t, in));
          if (m.Convertible) {
            QUORIN_PASS(RefusePartitionInMerge(in));
            QUORIN_TRY(oracle::MergeStmt * merge, ConvInsertIgnore2MergeStmt(v, t, in, m, false));
            return merge;
          }
          o->IgnoreErr = false;
        }
        if (row.MultiRowAsUnionAll && in->Lists.size() > 1) {
          QUORIN_PASS(rowsAsUnionAll(v, in, t, o));
        }
        break;
      }
      case IgnoreForm::OnDuplicateNothing:
        if (in->IgnoreErr) {
          o->IgnoreErr = false;
          if (in->OnDuplicate.empty()) o->OnDuplicate.push_back(a, nothing(a));
        }
        if (in->IsReplace) QUORIN_PASS(replaceAsUpsert(v, t, o));
        if (in->Lists.size() > 1) o->IsMultiInsert = true;
        break;
    }
  }
  // One NOTHING clause, whether IGNORE or the hint asked for it.
  if (row.DupKeyHintAsNothing && o->Lists.size() == 1 && o->OnDuplicate.empty() &&
      ignoresDuplicateKey(in, t)) {
    o->AdditionalContent = "ON DUPLICATE KEY UPDATE NOTHING";
  }
  return o;
}

}  // namespace quorin::mysql_parser::convert2oracle::convert
