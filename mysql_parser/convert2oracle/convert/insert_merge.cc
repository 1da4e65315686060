// INSERT IGNORE and ON DUPLICATE KEY UPDATE as MERGE: the key form matches
// the source rows on the covered key constraints; the rowid form (DM) joins
// them to the target rows on every key constraint and matches on rowid.
#include "mysql_parser/convert2oracle/convert/insert_merge.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/ast/trees.h"
#include "common/cistr.h"
#include "common/convert/chain.h"
#include "common/session.h"
#include "common/strfmt/strfmt.h"
#include "common/valueop/value_expr.h"
#include "mysql_parser/convert2oracle/convert/target_row.h"

namespace quorin::mysql_parser::convert2oracle::convert {

using common::CIStrPro;
using common::strfmt::Sprintf;

namespace {

Error countMismatch() { return NotSupport("插入的列数量和插入值数量对应不上!建议：检查SQL语法"); }

Error noTableMeta(FuncConverterVisitor& v, const DmlTable& t) {
  return UnexpectedErr(
      Sprintf("未获取到插入表[%s]的元数据(%s),请使用元数据功能", t.Table, v.TargetDialect));
}

template <class Ns>
auto* newField(Arena& a, core::ExprNode* e, const CIStrPro& alias) {
  auto* f = a.New<typename Ns::SelectField>();
  f->Expr = e;
  f->SetAsName(a, alias);
  return f;
}

struct MyTree {
  using SelectField = mysql::SelectField;
};
struct OraTree {
  using SelectField = oracle::SelectField;
};

mysql::SelectStmt* mySelect(Arena& a, mysql::TableRefsClause* from) {
  auto* s = a.New<mysql::SelectStmt>();
  s->SelectStmtOpts = a.New<mysql::SelectStmtOpts>();
  s->SelectStmtOpts->SQLCache = true;
  s->Kind = mysql::SelectStmtKindSelect;
  s->Fields = a.New<mysql::FieldList>();
  s->From = from;
  return s;
}

mysql::TableSource* myTableSource(Arena& a, core::Node* source, std::string_view alias) {
  auto* ts = a.New<mysql::TableSource>();
  ts->Source = source;
  ts->SetAsName(a, common::NewCIStrPro(a, alias, false));
  ts->IgnoreAs = true;
  return ts;
}

// The select operands of an INSERT's query source.
template <class Select, class SetOpr>
std::vector<Select*> operandsOf(core::Node* source) {
  std::vector<Select*> out;
  if (auto* s = core::dyn_cast<Select>(source)) {
    out.push_back(s);
  } else if (auto* set = core::dyn_cast<SetOpr>(source)) {
    if (set->SelectList != nullptr) {
      for (core::Node* n : set->SelectList->Selects) {
        if (auto* s = core::dyn_cast<Select>(n)) out.push_back(s);
      }
    }
  }
  return out;
}

bool sameLiteral(core::ExprNode* x, core::ExprNode* y) {
  auto* l = core::dyn_cast<common::valueop::ValueExpr>(x);
  auto* r = core::dyn_cast<common::valueop::ValueExpr>(y);
  if (l == nullptr || r == nullptr || l->IsNull() || r->IsNull()) return false;
  std::string a, b;
  l->Format(a);
  r->Format(b);
  return a == b;
}

// Two VALUES rows with the same literal key: MySQL updates the row the first
// inserted, a MERGE would insert both.
Status noRepeatedKey(const mysql::InsertStmt* in, const KeyMatch& m) {
  for (const auto& key : m.Keys) {
    for (std::size_t i = 0; i < in->Lists.size(); i++) {
      for (std::size_t j = i + 1; j < in->Lists.size(); j++) {
        bool same = true;
        for (std::size_t p : key) {
          if (p >= in->Lists[i].size() || p >= in->Lists[j].size() ||
              !sameLiteral(in->Lists[i][p], in->Lists[j][p])) {
            same = false;
            break;
          }
        }
        if (same) return NotSupport("多行 VALUES 含相同键值，建议：拆分为多条 INSERT");
      }
    }
  }
  return Status();
}

// Key form: VALUES(c) reads the source row, a column of the table the
// existing row. VALUES(c) of a column not inserted is the value the new row
// would have had: its default.
class KeyFormUpdateVisitor final : public core::Visitor {
 public:
  KeyFormUpdateVisitor(FuncConverterVisitor& v, const DmlTable& t,
                       const core::List<core::ColumnName*>& inserted)
      : v_(v), a_(v.A()), t_(t), inserted_(inserted) {}
  core::EnterResult Enter(core::Node* n) override {
    if (auto* val = core::dyn_cast<oracle::ValuesExpr>(n)) {
      if (val->Column == nullptr || val->Column->Name == nullptr) return {n, true};
      const CIStrPro c = val->Column->Name->Name.Get();
      const std::string name = RegistryName(v_, c);
      for (core::ColumnName* i : inserted_) {
        if (RegistryName(v_, i->Name.Get()) == name) return {ColumnRef(a_, kSourceAlias, c), true};
      }
      Result<core::ExprNode*> d = InsertDefault(v_, t_, name);
      if (!d) {
        if (!Failure) Failure = d.error();
        return {n, true};
      }
      return {*d, true};
    }
    if (core::isa<oracle::SubqueryExpr>(n)) return {n, true};
    if (auto* c = core::dyn_cast<core::ColumnNameExpr>(n)) {
      if (c->Name == nullptr) return {n, true};
      const CIStrPro q = c->Name->Table.Get();
      if (!q.NotBlank() || ownTable(q))
        return {ColumnRef(a_, kTargetAlias, c->Name->Name.Get()), true};
      return {n, true};
    }
    return {n, false};
  }
  core::VisitResult Leave(core::Node* n) override { return {n, true}; }
  // The first default that could not be used.
  Error Failure;

 private:
  bool ownTable(const CIStrPro& q) const {
    if (t_.Source != nullptr && t_.Source->AsName().NotBlank()) return q.Equal(t_.Source->AsName());
    return t_.Name != nullptr && q.Equal(t_.Name->Name);
  }
  FuncConverterVisitor& v_;
  Arena& a_;
  const DmlTable& t_;
  const core::List<core::ColumnName*>& inserted_;
};

core::ExprNode* walkExpr(core::ExprNode* e, core::Visitor& w) {
  core::VisitResult r = e->Accept(w);
  return static_cast<core::ExprNode*>(r.node);
}

// The select fields of a query source take the names of the columns.
Status aliasFields(Arena& a, mysql::SelectStmt* s, const core::List<core::ColumnName*>& cols,
                   std::string_view wildcard) {
  const std::size_t n = s->Fields == nullptr ? 0 : s->Fields->Fields.size();
  for (std::size_t i = 0; i < n; i++) {
    if (s->Fields->Fields[i]->WildCard() != nullptr) return NotSupport(std::string(wildcard));
  }
  if (n != cols.size()) return countMismatch();
  for (std::size_t i = 0; i < n; i++) s->Fields->Fields[i]->SetAsName(a, cols[i]->Name.Get());
  return Status();
}

}  // namespace

Result<KeyMatch> CanConvertInsertToMerge(FuncConverterVisitor& v, const DmlTable& t,
                                         mysql::InsertStmt* in) {
  Arena& a = v.A();
  KeyMatch m;
  auto entity = EntityOf(v, t.Schema);
  auto columns = TableEntry(entity->AllColumnsMap, t.Table);
  if (columns == nullptr) return std::unexpected(noTableMeta(v, t));
  auto cons = TableEntry(entity->ConstraintColumnMap, t.Table);
  if (cons == nullptr || cons->empty()) return m;
  if (in->Columns.empty()) {
    if (columns->empty()) {
      return std::unexpected(UnexpectedErr("未获取到表中列的相关信息,请使用元数据功能"));
    }
    ListRegistryColumns(a, *columns, true, in);
  }
  for (const auto& [name, keyColumns] : *cons) {
    std::vector<std::size_t> positions;
    for (const std::string& k : keyColumns) {
      for (std::size_t i = 0; i < in->Columns.size(); i++) {
        if (RegistryName(v, in->Columns[i]->Name.Get()) == k) positions.push_back(i);
      }
    }
    if (positions.size() != keyColumns.size()) continue;
    for (std::size_t p : positions) {
      m.KeyColumns.push_back(RegistryName(v, in->Columns[p]->Name.Get()));
    }
    m.Keys.push_back(std::move(positions));
    m.Convertible = true;
  }
  return m;
}

Result<oracle::MergeStmt*> ConvInsertIgnore2MergeStmt(FuncConverterVisitor& v, const DmlTable& t,
                                                      mysql::InsertStmt* in, const KeyMatch& m,
                                                      bool unionAll) {
  Arena& a = v.A();
  auto* merge = a.New<oracle::MergeStmt>();
  if (t.Name != nullptr) {
    QUORIN_TRY(merge->InsertTarget, ConvTableSource(v, t.Source));
    merge->InsertTarget->SetAsName(a, common::NewCIStrPro(a, kTargetAlias, false));
    merge->InsertTarget->IgnoreAs = true;
  }
  const core::List<core::ColumnName*>& cols = in->Columns;
  if (auto* s = core::dyn_cast<mysql::SelectStmt>(in->Select)) {
    QUORIN_PASS(aliasFields(a, s, cols,
                            "暂不支持插入子查询有 select * 相关语句。建议：对SELECT 指定查询字段"));
  } else if (core::isa<mysql::SetOprStmt>(in->Select)) {
    for (mysql::SelectStmt* s : operandsOf<mysql::SelectStmt, mysql::SetOprStmt>(in->Select)) {
      QUORIN_PASS(aliasFields(a, s, cols,
                              "暂不支持插入子查询有 select * 相关语句。建议：对SELECT指定字段"));
    }
  } else {
    auto* list = a.New<mysql::SetOprSelectList>();
    for (std::size_t r = 0; r < in->Lists.size(); r++) {
      const auto& values = in->Lists[r];
      if (values.size() != cols.size()) return std::unexpected(countMismatch());
      mysql::SelectStmt* s = mySelect(a, MyFromDual(a));
      for (std::size_t j = 0; j < values.size(); j++) {
        core::ExprNode* e = values[j];
        if (core::isa<mysql::DefaultExpr>(e)) {
          QUORIN_TRY(e, InsertDefault(v, t, RegistryName(v, cols[j]->Name.Get())));
        }
        s->Fields->Fields.push_back(a, newField<MyTree>(a, e, cols[j]->Name.Get()));
      }
      if (r > 0) s->AfterSetOperator = unionAll ? mysql::UnionAll : mysql::Union;
      list->Selects.push_back(a, s);
    }
    auto* set = a.New<mysql::SetOprStmt>();
    set->SelectList = list;
    in->Select = set;
  }
  QUORIN_TRY(core::Node * source, ConvResultSetNode(v, in->Select));
  merge->UsingSource = OraTableSource(a, source, kSourceAlias, true);
  auto* insert = a.New<oracle::MergeInsertClause>();
  insert->InsertValues = a.New<oracle::RowExpr>();
  for (core::ColumnName* c : cols) {
    core::ColumnName* n = ConvColumnName(v, c);
    n->Schema = CIStrPro{};
    n->Table = CIStrPro{};
    insert->InsertColumnNames.push_back(a, n);
    insert->InsertValues->Values.push_back(a, ColumnRef(a, kSourceAlias, n->Name.Get()));
  }
  core::List<core::ExprNode*> groups;
  for (const auto& key : m.Keys) {
    core::List<core::ExprNode*> eqs;
    for (std::size_t p : key) {
      const CIStrPro name = cols[p]->Name.Get();
      eqs.push_back(a, Compare(a, oracle_op::EQ, ColumnRef(a, kTargetAlias, name),
                               ColumnRef(a, kSourceAlias, name)));
    }
    groups.push_back(
        a, common::convert::CreateOnlyAndConditionTree<oracle::BinaryOperationExpr>(a, eqs));
  }
  if (groups.size() == 1) {
    merge->BracketsOn = groups[0];
  } else {
    for (auto& g : groups) g = Parens(a, g);
    merge->BracketsOn =
        common::convert::CreateOnlyOrConditionTree<oracle::BinaryOperationExpr>(a, groups);
  }
  merge->MergeUpdateInsert = a.New<oracle::MergeClause>();
  merge->MergeUpdateInsert->Insert = insert;
  return merge;
}

Result<core::Node*> ConvInsertOnDuplicate2MergeStmt(FuncConverterVisitor& v, const DmlTable& t,
                                                    mysql::InsertStmt* in, const KeyMatch& m) {
  Arena& a = v.A();
  if (in->Select == nullptr) QUORIN_PASS(noRepeatedKey(in, m));
  auto* update = a.New<oracle::MergeUpdateClause>();
  for (mysql::Assignment* s : in->OnDuplicate) {
    const std::string name = RegistryName(v, s->Column->Name.Get());
    if (std::find(m.KeyColumns.begin(), m.KeyColumns.end(), name) != m.KeyColumns.end()) {
      return std::unexpected(
          NotSupport("INSERT INTO ... ON DUPLICATE KEY UPDATE 转 MERGE INTO "
                     "中on关联条件字段不支持更新(不支持更"
                     "新主键或唯一键)!建议：拆分SQL，先查询判断是否冲突。再插入。"));
    }
  }
  QUORIN_TRY(oracle::MergeStmt * merge, ConvInsertIgnore2MergeStmt(v, t, in, m, true));
  KeyFormUpdateVisitor walk(v, t, in->Columns);
  for (mysql::Assignment* s : in->OnDuplicate) {
    auto* set = a.New<oracle::Assignment>();
    set->Column = ColumnRef(a, kTargetAlias, s->Column->Name.Get())->Name;
    QUORIN_TRY(core::ExprNode * e, ConvValue(v, s->Expr));
    set->Expr = walkExpr(e, walk);
    if (walk.Failure) return std::unexpected(walk.Failure);
    update->SetList.push_back(a, set);
  }
  merge->MergeUpdateInsert->Update = update;
  return merge;
}

// ---- rowid form ----

namespace {

constexpr std::string_view kRid = "_quorin_rid";

std::string valueAlias(std::size_t i) { return Sprintf("_insert_val_%d", static_cast<int>(i)); }

bool hasName(const std::vector<std::string>& names, const std::string& n) {
  return std::find(names.begin(), names.end(), n) != names.end();
}

// VALUES(c) of columns the statement does not insert.
class ValuesFieldExtractorVisitor final : public core::Visitor {
 public:
  ValuesFieldExtractorVisitor(FuncConverterVisitor& v, std::vector<std::string>& names,
                              std::vector<CIStrPro>& added)
      : v_(v), names_(names), added_(added) {}
  core::EnterResult Enter(core::Node* n) override {
    auto* val = core::dyn_cast<oracle::ValuesExpr>(n);
    if (val == nullptr) return {n, false};
    if (val->Column != nullptr && val->Column->Name != nullptr) {
      const CIStrPro c = val->Column->Name->Name.Get();
      const std::string name = RegistryName(v_, c);
      if (!hasName(names_, name)) {
        names_.push_back(name);
        added_.push_back(c);
      }
    }
    return {n, true};
  }
  core::VisitResult Leave(core::Node* n) override { return {n, true}; }

 private:
  FuncConverterVisitor& v_;
  std::vector<std::string>& names_;
  std::vector<CIStrPro>& added_;
};

// Rowid form: VALUES(c) reads the source value of c, a column of the table
// the existing row; other columns are computed in the source.
class DupClauseToMergeProcessor final : public core::Visitor {
 public:
  DupClauseToMergeProcessor(FuncConverterVisitor& v, const DmlTable& t,
                            const std::vector<std::string>& names,
                            const common::rewrite::OrderedMap<std::string>& columnInfo,
                            core::List<oracle::SelectField*>& extracted)
      : v_(v), t_(t), names_(names), columnInfo_(columnInfo), extracted_(extracted) {}
  core::EnterResult Enter(core::Node* n) override {
    Arena& a = v_.A();
    if (auto* val = core::dyn_cast<oracle::ValuesExpr>(n)) {
      if (val->Column == nullptr || val->Column->Name == nullptr) return {n, true};
      const CIStrPro c = val->Column->Name->Name.Get();
      const std::string name = RegistryName(v_, c);
      for (std::size_t i = 0; i < names_.size(); i++) {
        if (names_[i] == name) return {ColumnRef(a, kSourceAlias, valueAlias(i)), true};
      }
      return {ColumnRef(a, kSourceAlias, c), true};
    }
    if (core::isa<oracle::SubqueryExpr>(n)) return {n, true};
    auto* c = core::dyn_cast<core::ColumnNameExpr>(n);
    if (c == nullptr) return {n, false};
    if (c->Name == nullptr) return {n, true};
    const CIStrPro q = c->Name->Table.Get();
    if (q.NotBlank() ? t_.Name != nullptr && q.Equal(t_.Name->Name)
                     : columnInfo_.contains(c->Name->Name.Get().OracleRealString())) {
      return {ColumnRef(a, kTargetAlias, c->Name->Name.Get()), true};
    }
    const std::string alias = std::string("_up_")
                                  .append(common::ToLower(q.O))
                                  .append("_")
                                  .append(common::ToLower(c->Name->Name.Get().O));
    auto* f = a.New<oracle::SelectField>();
    f->Expr = c;
    f->SetAsName(a, common::NewCIStrPro(a, alias, false));
    extracted_.push_back(a, f);
    return {ColumnRef(a, kSourceAlias, alias), true};
  }
  core::VisitResult Leave(core::Node* n) override { return {n, true}; }

 private:
  FuncConverterVisitor& v_;
  const DmlTable& t_;
  const std::vector<std::string>& names_;
  const common::rewrite::OrderedMap<std::string>& columnInfo_;
  core::List<oracle::SelectField*>& extracted_;
};

// A lone wildcard over one table becomes the table's registry columns.
Status preprocessWildCard(FuncConverterVisitor& v, oracle::SelectStmt* s) {
  Arena& a = v.A();
  if (s->Fields == nullptr || s->Fields->Fields.size() != 1 ||
      s->Fields->Fields[0]->WildCard() == nullptr) {
    return Status();
  }
  oracle::Join* j = s->From == nullptr ? nullptr : s->From->TableRefs;
  auto* ts =
      j == nullptr || j->Right != nullptr ? nullptr : core::dyn_cast<oracle::TableSource>(j->Left);
  auto* name = ts == nullptr ? nullptr : core::dyn_cast<core::TableName>(ts->Source);
  if (name == nullptr) {
    return NotSupport("插入子查询若有通配符，只支持查询单表。建议：对子查询指定查询字段");
  }
  const std::string table = RegistryName(v, name->Name);
  auto columns = TableEntry(EntityOf(v, common::ToLower(name->Schema().O))->AllColumnsMap, table);
  if (columns == nullptr) {
    return UnexpectedErr(
        Sprintf("未获取到表[%s]中列的相关信息,不能展开通配符，请检查元数据功能是否正常", table));
  }
  auto* fields = a.New<oracle::FieldList>();
  for (const auto& [col, type] : *columns) {
    auto* ref = a.New<core::ColumnNameExpr>();
    ref->Name = a.New<core::ColumnName>();
    ref->Name->Name = common::NewCIStrPro(a, col, true);
    fields->Fields.push_back(a, newField<OraTree>(a, ref, {}));
  }
  s->Fields = fields;
  return Status();
}

Error valueCountMismatch(std::size_t columns, std::size_t values) {
  return NotSupport(Sprintf("插入的列数量[%d]和插入值数量[%d]对应不上!建议：检查SQL语法",
                            static_cast<int>(columns), static_cast<int>(values)));
}

}  // namespace

Result<RowidMatch> CanConvertInsertToMergeDM(FuncConverterVisitor& v, const DmlTable& t,
                                             oracle::InsertStmt* o) {
  Arena& a = v.A();
  RowidMatch m;
  auto entity = EntityOf(v, t.Schema);
  auto columns = t.Name == nullptr ? nullptr : TableEntry(entity->AllColumnsMap, t.Table);
  if (columns == nullptr) return std::unexpected(noTableMeta(v, t));
  m.Columns = columns;
  auto cons = TableEntry(entity->ConstraintColumnMap, t.Table);
  if (cons == nullptr) return m;
  if (o->Columns.empty()) {
    ListRegistryColumns(a, *columns, true, o);
  }
  const bool keyUpdates = common::ConfigOf(v.DbTxHandler)->TransformInsertDuplicateUpdateUnique();
  std::vector<std::string> names;
  for (core::ColumnName* c : o->Columns) names.push_back(RegistryName(v, c->Name.Get()));
  const std::size_t listed = names.size();
  std::vector<CIStrPro> added;
  std::vector<std::string> listedKeys;
  for (const auto& [cname, keyColumns] : *cons) {
    std::vector<std::size_t> found, missing;
    for (const std::string& k : keyColumns) {
      bool in = false;
      for (std::size_t i = 0; i < listed; i++) {
        if (names[i] == k) {
          found.push_back(i);
          if (!keyUpdates) listedKeys.push_back(k);
          in = true;
        }
      }
      if (in) continue;
      auto at = std::find(names.begin(), names.end(), k);
      if (at == names.end()) {
        names.push_back(k);
        added.push_back(RegistryColumn(v, k)->Name.Get());
        at = names.end() - 1;
      }
      missing.push_back(static_cast<std::size_t>(at - names.begin()));
    }
    found.insert(found.end(), missing.begin(), missing.end());
    m.Keys.push_back(std::move(found));
  }
  for (oracle::Assignment* s : o->OnDuplicate) {
    if (!keyUpdates && s->Column != nullptr &&
        hasName(listedKeys, RegistryName(v, s->Column->Name.Get()))) {
      return std::unexpected(NotSupport(
          "quorin.transform.insert.duplicate.update.unique未开启，INSERT ON DUPLICATE KEY UPDATE "
          "更新主键或唯一键不支持转换!"));
    }
  }
  ValuesFieldExtractorVisitor extract(v, names, added);
  for (oracle::Assignment* s : o->OnDuplicate) {
    if (s->Expr != nullptr) (void)s->Expr->Accept(extract);
  }
  // The columns to add take their registry defaults in every source row.
  core::List<core::ExprNode*> defaults;
  for (std::size_t i = listed; i < names.size(); i++) {
    QUORIN_TRY(core::ExprNode * d, InsertDefault(v, t, names[i]));
    defaults.push_back(a, d);
  }
  if (o->Select != nullptr) {
    for (oracle::SelectStmt* s : operandsOf<oracle::SelectStmt, oracle::SetOprStmt>(o->Select)) {
      QUORIN_PASS(preprocessWildCard(v, s));
      const std::size_t n = s->Fields == nullptr ? 0 : s->Fields->Fields.size();
      if (n != listed) return std::unexpected(valueCountMismatch(listed, n));
      for (core::ExprNode* d : defaults)
        s->Fields->Fields.push_back(a, newField<OraTree>(a, d, {}));
    }
  } else {
    for (auto& row : o->Lists) {
      if (row.size() != listed) return std::unexpected(valueCountMismatch(listed, row.size()));
      for (std::size_t j = 0; j < row.size(); j++) {
        if (core::isa<oracle::DefaultExpr>(row[j])) {
          QUORIN_TRY(row[j], InsertDefault(v, t, names[j]));
        }
      }
      for (core::ExprNode* d : defaults) row.push_back(a, d);
    }
  }
  for (const CIStrPro& c : added) {
    auto* n = a.New<core::ColumnName>();
    n->Name = c;
    o->Columns.push_back(a, n);
  }
  m.Convertible = true;
  return m;
}

Result<core::Node*> ConvInsertOnDuplicate2MergeStmtDM(FuncConverterVisitor& v, const DmlTable& t,
                                                      oracle::InsertStmt* o, const RowidMatch& m) {
  Arena& a = v.A();
  auto* target = core::dyn_cast<oracle::TableSource>(o->Table->TableRefs->Left);
  auto* merge = a.New<mysql::MergeStmt>();
  merge->InsertTarget = myTableSource(a, target->Source, kTargetAlias);
  std::vector<std::string> names;
  for (core::ColumnName* c : o->Columns) names.push_back(RegistryName(v, c->Name.Get()));
  auto* insert = a.New<mysql::MergeInsertClause>();
  insert->InsertValues = a.New<mysql::RowExpr>();
  insert->InsertColumnNames = o->Columns;
  for (std::size_t i = 0; i < names.size(); i++) {
    insert->InsertValues->Values.push_back(a, ColumnRef(a, kSourceAlias, valueAlias(i)));
  }
  core::List<oracle::SelectField*> extracted;
  DupClauseToMergeProcessor walk(v, t, names, *m.Columns, extracted);
  auto* update = a.New<mysql::MergeUpdateClause>();
  for (oracle::Assignment* s : o->OnDuplicate) {
    auto* set = a.New<mysql::Assignment>();
    set->Column = ColumnRef(a, kTargetAlias, s->Column->Name.Get())->Name;
    set->Expr = walkExpr(s->Expr, walk);
    update->SetList.push_back(a, set);
  }
  // Each extracted reference once, by its alias.
  core::List<oracle::SelectField*> inner;
  for (oracle::SelectField* f : extracted) {
    bool seen = false;
    for (oracle::SelectField* g : inner) seen = seen || g->AsName().O == f->AsName().O;
    if (!seen) inner.push_back(a, f);
  }
  // The source rows with their value aliases and the extracted references.
  core::Node* rows = nullptr;
  if (o->Select != nullptr) {
    for (oracle::SelectStmt* s : operandsOf<oracle::SelectStmt, oracle::SetOprStmt>(o->Select)) {
      for (std::size_t i = 0; i < s->Fields->Fields.size(); i++) {
        s->Fields->Fields[i]->SetAsName(a, common::NewCIStrPro(a, valueAlias(i), false));
      }
      for (oracle::SelectField* f : inner) s->Fields->Fields.push_back(a, f);
    }
    rows = o->Select;
  } else {
    auto* list = a.New<mysql::SetOprSelectList>();
    for (std::size_t r = 0; r < o->Lists.size(); r++) {
      mysql::SelectStmt* s = mySelect(a, MyFromDual(a));
      for (std::size_t i = 0; i < o->Lists[r].size(); i++) {
        s->Fields->Fields.push_back(
            a, newField<MyTree>(a, o->Lists[r][i], common::NewCIStrPro(a, valueAlias(i), false)));
      }
      for (oracle::SelectField* f : inner) {
        s->Fields->Fields.push_back(a, newField<MyTree>(a, f->Expr, f->AsName()));
      }
      if (r > 0) s->AfterSetOperator = mysql::UnionAll;
      list->Selects.push_back(a, s);
    }
    auto* set = a.New<mysql::SetOprStmt>();
    set->SelectList = list;
    rows = set;
  }
  // SELECT target_table.rowid AS _quorin_rid, the values and the extracted
  // references FROM t target_table RIGHT JOIN (rows) source_table ON keys.
  mysql::SelectStmt* outer = mySelect(a, nullptr);
  outer->Fields->Fields.push_back(a, newField<MyTree>(a, ColumnRef(a, kTargetAlias, "rowid"),
                                                      common::NewCIStrPro(a, kRid, false)));
  for (std::size_t i = 0; i < names.size(); i++) {
    outer->Fields->Fields.push_back(
        a, newField<MyTree>(a, ColumnRef(a, kSourceAlias, valueAlias(i)), {}));
  }
  for (oracle::SelectField* f : inner) {
    outer->Fields->Fields.push_back(
        a, newField<MyTree>(a, ColumnRef(a, kSourceAlias, f->AsName()), {}));
  }
  core::ExprNode* on = nullptr;
  for (const auto& key : m.Keys) {
    core::List<core::ExprNode*> eqs;
    for (std::size_t p : key) {
      eqs.push_back(a, Compare(a, oracle_op::EQ, ColumnRef(a, kSourceAlias, valueAlias(p)),
                               ColumnRef(a, kTargetAlias, o->Columns[p]->Name.Get())));
    }
    core::ExprNode* chain =
        common::convert::CreateOnlyAndConditionTree<oracle::BinaryOperationExpr>(a, eqs);
    on = on == nullptr ? chain : Compare(a, oracle_op::LogicOr, on, Parens(a, chain));
  }
  auto* join = a.New<mysql::Join>();
  join->Tp = mysql::RightJoin;
  join->Left = myTableSource(a, target->Source, kTargetAlias);
  join->Right = myTableSource(a, rows, kSourceAlias);
  join->SetOn(a, a.New<mysql::OnCondition>());
  join->On()->Expr = on;
  outer->From = a.New<mysql::TableRefsClause>();
  outer->From->TableRefs = join;
  merge->UsingSource = myTableSource(a, outer, kSourceAlias);
  merge->BracketsOn = Compare(a, oracle_op::EQ, ColumnRef(a, kSourceAlias, kRid),
                              ColumnRef(a, kTargetAlias, "rowid"));
  merge->MergeUpdateInsert = a.New<mysql::MergeClause>();
  merge->MergeUpdateInsert->Update = update;
  merge->MergeUpdateInsert->Insert = insert;
  if (o->Select != nullptr || o->Lists.size() > 1) {
    merge->ConvertToAnonymousBlock = true;
    mysql::SelectStmt* rec = mySelect(a, MyFromDual(a));
    auto addRec = [&](const CIStrPro& alias) {
      rec->Fields->Fields.push_back(a, newField<MyTree>(a, ColumnRef(a, "rec", alias), alias));
    };
    if (o->Select != nullptr) {
      std::vector<oracle::SelectStmt*> ops =
          operandsOf<oracle::SelectStmt, oracle::SetOprStmt>(o->Select);
      if (!ops.empty()) {
        for (oracle::SelectField* f : ops[0]->Fields->Fields) addRec(f->AsName());
      }
    } else {
      for (std::size_t i = 0; i < names.size(); i++) {
        addRec(common::NewCIStrPro(a, valueAlias(i), false));
      }
      for (oracle::SelectField* f : inner) addRec(f->AsName());
    }
    merge->ReplacerSelectStmt = rec;
    merge->WithSlash = common::ConfigOf(v.DbTxHandler)->AnonymousBlockWithSlash();
  }
  return merge;
}

}  // namespace quorin::mysql_parser::convert2oracle::convert
