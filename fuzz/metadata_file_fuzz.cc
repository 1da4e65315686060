// Any text as a metadata cache file: the reader and the row rule never
// fault, and whatever they accept freezes into an entity.
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/rewrite/metas_base.h"
#include "common/rewrite/metas_interface.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace rewrite = quorin::common::rewrite;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto rows = rewrite::ParseColumnMetadata(text);
  if (!rows) return 0;
  rewrite::EntityBuilder b(11, "app");
  for (rewrite::ColumnMetadata& m : *rows) {
    rewrite::MetaRow r;
    r.TableName = m.TableName;
    r.ColumnName = m.ColumnName;
    r.DataType = m.DataType;
    r.IsNullable = m.IsNullable;
    r.ConstraintType = m.ConstraintType;
    if (!m.ColumnDefault.empty()) r.ColumnDefault = m.ColumnDefault;
    r.OrdinalPosition = m.OrdinalPosition;
    r.AutoIncrement = m.AutoIncrement;
    r.OnUpdateCurrentTimestamp = m.OnUpdateCurrentTimestamp;
    r.ConstraintName = m.ConstraintName;
    rewrite::applyRow(b, r);
  }
  auto e = std::move(b).Build();
  (void)rewrite::printOrderedMap(*e->ConstraintColumnMap.OrderedCopy());
  return 0;
}
