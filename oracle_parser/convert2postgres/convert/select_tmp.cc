// SELECT * FROM tmp: the query block that reads the generated CTE tmp.
#include "common/cistr.h"
#include "oracle_parser/convert2postgres/convert/base.h"

namespace quorin::oracle_parser::convert2postgres::convert {

pg::SelectStmt* createSelectTmp(FuncConverterVisitor& v) {
  Arena& a = v.A();
  auto* s = a.New<pg::SelectStmt>();
  s->SelectStmtOpts = a.New<pg::SelectStmtOpts>();
  auto* f = a.New<pg::SelectField>();
  f->SetWildCard(a, a.New<pg::WildCardField>());
  s->Fields = a.New<pg::FieldList>();
  s->Fields->Fields.push_back(a, f);
  auto* t = a.New<core::TableName>();
  t->Name = common::NewCIStrPro(a, "tmp", false);
  auto* j = a.New<pg::Join>();
  j->Left = t;
  s->From = a.New<pg::TableRefsClause>();
  s->From->TableRefs = j;
  return s;
}

}  // namespace quorin::oracle_parser::convert2postgres::convert
