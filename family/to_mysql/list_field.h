// A select-list field into the MySQL output tree, as both converters to the
// MySQL family convert it over their own source trees.
#pragma once

#include "common/ast/node.h"
#include "common/ast/trees.h"
#include "common/convert/errors.h"
#include "common/convert/result.h"
#include "common/errors/error.h"
#include "mysql_parser/mysql_parser_todo_del/ast/all_nodes.h"

namespace quorin::family::to_mysql {

// A field of a select list; a wildcard of a query block on DUAL goes
// through the target's FieldFromDual, any other field through its
// SelectField after the wildcard and alias are copied.
template <class V, class InField>
Result<mysql_out::SelectField*> ConvSelectListField(V& v, InField* f) {
  if (f == nullptr) return std::unexpected(common::convert::NotSupport("ConvFieldList"));
  if (v.SelectStmtCtx != nullptr && v.SelectStmtCtx->fromDual && f->WildCard() != nullptr) {
    return v.InitConvHandle->FieldFromDual(v, f);
  }
  auto& a = v.A();
  auto* sf = a.template New<mysql_out::SelectField>();
  sf->Offset = f->Offset;
  if (f->WildCard() != nullptr) {
    sf->SetWildCard(a, a.template New<mysql_out::WildCardField>());
    sf->WildCard()->Table = f->WildCard()->Table;
    sf->WildCard()->Schema = f->WildCard()->Schema;
  }
  sf->SetAsName(a, f->AsName());
  QUORIN_PASS(v.InitConvHandle->SelectField(v, f, sf));
  return sf;
}

}  // namespace quorin::family::to_mysql
