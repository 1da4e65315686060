// The query block that reads the generated table tmp.
#include "common/cistr.h"
#include "oracle_parser/convert2postgres/convert/base.h"

namespace quorin::oracle_parser::convert2postgres::convert {

pg::SelectStmt* createSelectTmp(FuncConverterVisitor& v) {
  Arena& a = v.A();
  auto* out = a.New<pg::SelectStmt>();
  out->SelectStmtOpts = a.New<pg::SelectStmtOpts>();
  auto* field = a.New<pg::SelectField>();
  field->WildCard = a.New<pg::WildCardField>();
  out->Fields = a.New<pg::FieldList>();
  out->Fields->Fields.push_back(a, field);
  auto* table = a.New<cast::TableName>();
  table->Name = common::NewCIStrPro(a, "tmp", false);
  out->From = a.New<pg::TableRefsClause>();
  out->From->TableRefs = a.New<pg::Join>();
  out->From->TableRefs->Left = table;
  return out;
}

}  // namespace quorin::oracle_parser::convert2postgres::convert
