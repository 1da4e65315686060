// Registry lookups and node builders of the data-changing statements.
#include "common/ast/trees.h"
#include "common/cistr.h"
#include "mysql_parser/convert2oracle/convert/dml.h"
#include "mysql_parser/convert2oracle/convert/target_row.h"

namespace quorin::mysql_parser::convert2oracle::convert {

using common::CIStrPro;

std::string RegistryName(FuncConverterVisitor& v, const CIStrPro& n) {
  return n.DynamicRealString(v.Target().Print.DynamicNameSpelling);
}

core::ColumnName* RegistryColumn(FuncConverterVisitor& v, const std::string& name) {
  Arena& a = v.A();
  auto* c = a.New<core::ColumnName>();
  const CIStrPro plain = common::NewCIStrPro(a, common::ToLower(name), false);
  c->Name = RegistryName(v, plain) == name ? plain : common::NewCIStrPro(a, name, true);
  return c;
}

std::string DateColumnType(FuncConverterVisitor& v, const core::ColumnName& n) {
  const std::string column = RegistryName(v, n.Name.Get());
  const std::string qualifier = RegistryName(v, n.Table.Get());
  auto typeIn = [&](const std::string& schema, const std::string& table) -> std::string {
    auto cols = TableEntry(EntityOf(v, schema)->AllColumnsMap, table);
    if (cols == nullptr) return {};
    auto c = cols->find(column);
    return c == cols->end() ? std::string() : common::ToLower(c->second);
  };
  // The written table of an UPDATE or DELETE, else the query's tables: one
  // type for every table that has the column.
  if (v.Writes != nullptr && !v.Writes->Table.empty()) {
    if (!qualifier.empty() && common::ToLower(qualifier) != v.Writes->Qualifier) return {};
    return typeIn(v.Writes->Schema, v.Writes->Table);
  }
  std::string found;
  const std::string schema = common::ToLower(n.Schema.Get().O);
  auto consider = [&](std::string t) {
    if (t.empty()) return true;
    if (!found.empty() && found != t) return false;
    found = std::move(t);
    return true;
  };
  if (!schema.empty()) {
    for (const auto& [alias, table] : v.AsNameToTableName) {
      if (!qualifier.empty() && alias != qualifier) continue;
      if (!consider(typeIn(schema, table))) return {};
    }
    return found;
  }
  // The tables of the default schema are looked up once per statement.
  if (!v.KnownColumnTables) {
    v.KnownColumnTables.emplace();
    auto entity = EntityOf(v, "");
    for (const auto& [alias, table] : v.AsNameToTableName) {
      if (auto cols = TableEntry(entity->AllColumnsMap, table)) {
        v.KnownColumnTables->emplace_back(alias, std::move(cols));
      }
    }
  }
  for (const auto& [alias, cols] : *v.KnownColumnTables) {
    if (!qualifier.empty() && alias != qualifier) continue;
    auto c = cols->find(column);
    if (c != cols->end() && !consider(common::ToLower(c->second))) return {};
  }
  return found;
}

DmlTable DmlTableOf(FuncConverterVisitor& v, mysql::TableRefsClause* refs) {
  DmlTable t;
  if (refs == nullptr || refs->TableRefs == nullptr) return t;
  t.Source = core::dyn_cast<mysql::TableSource>(refs->TableRefs->Left);
  if (t.Source == nullptr) return t;
  t.Name = core::dyn_cast<core::TableName>(t.Source->Source);
  if (t.Name == nullptr) return t;
  t.Table = RegistryName(v, t.Name->Name);
  t.Schema = common::ToLower(t.Name->Schema().O);
  return t;
}

std::shared_ptr<const common::rewrite::Entity> EntityOf(FuncConverterVisitor& v,
                                                        const std::string& schema) {
  return common::rewrite::CacheEntitys.GetIfNotExistsThenAdd(v.Target().Code, schema,
                                                             v.DbTxHandler);
}

core::ColumnNameExpr* ColumnRef(Arena& a, std::string_view table, const CIStrPro& name) {
  auto* c = a.New<core::ColumnName>();
  if (!table.empty()) c->Table = common::NewCIStrPro(a, table, false);
  c->Name = name;
  auto* e = a.New<core::ColumnNameExpr>();
  e->Name = c;
  return e;
}

core::ColumnNameExpr* ColumnRef(Arena& a, std::string_view table, std::string_view name) {
  return ColumnRef(a, table, common::NewCIStrPro(a, name, false));
}

core::ExprNode* Compare(Arena& a, oracle_op::Op op, core::ExprNode* l, core::ExprNode* r) {
  auto* b = a.New<oracle::BinaryOperationExpr>();
  b->Op = op;
  b->L = l;
  b->R = r;
  return b;
}

oracle::ParenthesesExpr* Parens(Arena& a, core::ExprNode* e) {
  auto* p = a.New<oracle::ParenthesesExpr>();
  p->Expr = e;
  return p;
}

oracle::TableSource* OraTableSource(Arena& a, core::Node* source, std::string_view alias,
                                    bool ignoreAs) {
  auto* ts = a.New<oracle::TableSource>();
  ts->Source = source;
  if (!alias.empty()) ts->SetAsName(a, common::NewCIStrPro(a, alias, false));
  ts->IgnoreAs = ignoreAs;
  return ts;
}

namespace {

template <class Refs, class Source, class Join>
Refs* oneSourceRefs(Arena& a, core::Node* source) {
  auto* ts = a.New<Source>();
  ts->Source = source;
  auto* j = a.New<Join>();
  j->Left = ts;
  auto* c = a.New<Refs>();
  c->TableRefs = j;
  return c;
}

core::TableName* dualTable(Arena& a) {
  auto* name = a.New<core::TableName>();
  name->Name = common::NewCIStrPro(a, "DUAL", false);
  return name;
}

}  // namespace

oracle::TableRefsClause* OraFromDual(Arena& a) {
  return oneSourceRefs<oracle::TableRefsClause, oracle::TableSource, oracle::Join>(a, dualTable(a));
}

mysql::TableRefsClause* MyRefs(Arena& a, core::Node* source) {
  return oneSourceRefs<mysql::TableRefsClause, mysql::TableSource, mysql::Join>(a, source);
}

mysql::TableRefsClause* MyFromDual(Arena& a) { return MyRefs(a, dualTable(a)); }

oracle::SelectStmt* OraSelect(Arena& a, oracle::FieldList* fields, oracle::TableRefsClause* from) {
  auto* s = a.New<oracle::SelectStmt>();
  s->SelectStmtOpts = a.New<oracle::SelectStmtOpts>();
  s->Kind = oracle::SelectStmtKindSelect;
  s->Fields = fields;
  s->From = from;
  return s;
}

oracle::SelectField* OraField(Arena& a, core::ExprNode* e, const CIStrPro& alias) {
  auto* f = a.New<oracle::SelectField>();
  f->Expr = e;
  f->SetAsName(a, alias);
  return f;
}

}  // namespace quorin::mysql_parser::convert2oracle::convert
