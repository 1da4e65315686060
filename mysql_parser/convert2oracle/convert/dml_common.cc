// Registry lookups and node builders of the data-changing statements.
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

DmlTable DmlTableOf(FuncConverterVisitor& v, my::TableRefsClause* refs) {
  DmlTable t;
  if (refs == nullptr || refs->TableRefs == nullptr) return t;
  t.Source = core::dyn_cast<my::TableSource>(refs->TableRefs->Left);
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

core::ExprNode* Compare(Arena& a, oraop::Op op, core::ExprNode* l, core::ExprNode* r) {
  auto* b = a.New<ora::BinaryOperationExpr>();
  b->Op = op;
  b->L = l;
  b->R = r;
  return b;
}

ora::ParenthesesExpr* Parens(Arena& a, core::ExprNode* e) {
  auto* p = a.New<ora::ParenthesesExpr>();
  p->Expr = e;
  return p;
}

ora::TableSource* OraTableSource(Arena& a, core::Node* source, std::string_view alias,
                                 bool ignoreAs) {
  auto* ts = a.New<ora::TableSource>();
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

ora::TableRefsClause* OraFromDual(Arena& a) {
  return oneSourceRefs<ora::TableRefsClause, ora::TableSource, ora::Join>(a, dualTable(a));
}

my::TableRefsClause* MyRefs(Arena& a, core::Node* source) {
  return oneSourceRefs<my::TableRefsClause, my::TableSource, my::Join>(a, source);
}

my::TableRefsClause* MyFromDual(Arena& a) { return MyRefs(a, dualTable(a)); }

ora::SelectStmt* OraSelect(Arena& a, ora::FieldList* fields, ora::TableRefsClause* from) {
  auto* s = a.New<ora::SelectStmt>();
  s->SelectStmtOpts = a.New<ora::SelectStmtOpts>();
  s->Kind = ora::SelectStmtKindSelect;
  s->Fields = fields;
  s->From = from;
  return s;
}

ora::SelectField* OraField(Arena& a, core::ExprNode* e, const CIStrPro& alias) {
  auto* f = a.New<ora::SelectField>();
  f->Expr = e;
  f->SetAsName(a, alias);
  return f;
}

}  // namespace quorin::mysql_parser::convert2oracle::convert
