// Column-name helpers the converters share.
#pragma once

#include "common/ast/column.h"
#include "common/ast/table.h"
#include "common/convert/result.h"
#include "common/errors/error.h"

namespace quorin::common::convert {

// Empties the schema and table texts of c (their flags stay); null is left
// alone. Defined out of line, so that no recursive converter frame that
// calls it grows by it.
void DropColumnQualifiers(ast::ColumnName* c);

// The helpers below take a converter's visitor v, whose handler
// (InitConvHandle) trims a column's prefix.

// A copy of column n with its prefix trimmed (null for none).
template <class V>
ast::ColumnName* CopyColumnName(V& v, const ast::ColumnName* n) {
  if (n == nullptr) return nullptr;
  auto* out = v.A().template New<ast::ColumnName>();
  out->Schema = n->Schema;
  out->Table = n->Table;
  out->Name = n->Name;
  v.InitConvHandle->MergeRemovePrefix(v, out);
  return out;
}

// The column an UPDATE's SET names, as the converter's handler sets it up
// (null for none).
template <class V>
ast::ColumnName* ColumnNameForUpdate(V& v, ast::ColumnName* n) {
  if (n == nullptr) return nullptr;
  auto* out = v.A().template New<ast::ColumnName>();
  v.InitConvHandle->UpdateSetColumn(out, n);
  v.InitConvHandle->MergeRemovePrefix(v, out);
  return out;
}

// A copy of column n with its (+) mark, for the Oracle-family targets; when
// v.RemoveColumnsDoubleQuoted is set, n's name first loses its quotes where
// QuotesRemovable (found by the target row's type) allows it (null for
// none).
template <class V>
ast::ColumnName* CopyMarkedColumnName(V& v, ast::ColumnName* n) {
  if (n == nullptr) return nullptr;
  if (v.RemoveColumnsDoubleQuoted && QuotesRemovable(v.Target(), n->Name.Get().O)) {
    CIStrPro name = n->Name.Get();
    name.DoubleQuoted = false;
    n->Name = name;
  }
  auto* out = v.A().template New<ast::ColumnName>();
  out->Schema = n->Schema;
  out->Table = n->Table;
  out->Name = n->Name;
  out->BracketsPlus = n->BracketsPlus;
  return out;
}

// A copy of result field f (null for none): its names, with the expression
// and the table through the converter's convExpr(v, e) and convTable(v, t)
// (a table step may give the table or a Result of it).
template <class V, class ConvExpr, class ConvTable>
Result<ast::ResultField*> CopyResultField(V& v, const ast::ResultField* f, ConvExpr convExpr,
                                          ConvTable convTable) {
  if (f == nullptr) return nullptr;
  auto* o = v.A().template New<ast::ResultField>();
  o->ColumnAsName = f->ColumnAsName;
  o->TableAsName = f->TableAsName;
  o->TableNoneAsName = f->TableNoneAsName;
  o->DBName = f->DBName;
  QUORIN_TRY(o->Expr, convExpr(v, f->Expr));
  if (f->TableName != nullptr) {
    QUORIN_TRY(o->TableName, Result<ast::TableName*>(convTable(v, f->TableName)));
  }
  return o;
}

}  // namespace quorin::common::convert
