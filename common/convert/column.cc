#include "common/convert/column.h"

namespace quorin::common::convert {

namespace {

// Keeps a part's flags and drops its texts.
CIStrPro withoutText(const ast::PackedCIStr& p) {
  CIStrPro id = p.Get();
  id.O = {};
  id.L = {};
  return id;
}

}  // namespace

void DropColumnQualifiers(ast::ColumnName* c) {
  if (c == nullptr) return;
  c->Schema = withoutText(c->Schema);
  c->Table = withoutText(c->Table);
}

}  // namespace quorin::common::convert
