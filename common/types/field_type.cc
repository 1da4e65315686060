/*
 * Holds compile-time checks on the layout of FieldType and the bounds-checked replacement of one
 * ENUM or SET member.
 */
#include "common/types/field_type.h"

#include <stdexcept>
#include <type_traits>

namespace quorin::common::types {

static_assert(std::is_trivially_copyable_v<FieldType> &&
              std::is_trivially_destructible_v<FieldType>);
static_assert(sizeof(FieldType) == 120, "equal() compares every field: add a new one there");

void FieldType::SetElemWithIsBinaryLit(size_t idx, std::string_view elem, bool /*isBinaryLit*/) {
  if (idx >= elems.size()) throw std::out_of_range("field type member index out of range");
  // Writes through the span, so every record sharing this list sees the new member.
  elems[idx] = elem;
}

}  // namespace quorin::common::types
