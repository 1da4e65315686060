#include "common/types/field_type.h"

namespace quorin::common::types {

FieldType::FieldType(const FieldType& other, const allocator_type& alloc)
    : tp(other.tp),
      flag(other.flag),
      flen(other.flen),
      decimal(other.decimal),
      charset(other.charset, alloc),
      collate(other.collate, alloc),
      elems(other.elems, alloc),
      objectName(other.objectName),
      IgnoreCharset(other.IgnoreCharset),
      ReplaceDatatype(other.ReplaceDatatype, alloc) {}

FieldType::FieldType(FieldType&& other, const allocator_type& alloc)
    : tp(other.tp),
      flag(other.flag),
      flen(other.flen),
      decimal(other.decimal),
      charset(std::move(other.charset), alloc),
      collate(std::move(other.collate), alloc),
      elems(std::move(other.elems), alloc),
      objectName(other.objectName),
      IgnoreCharset(other.IgnoreCharset),
      ReplaceDatatype(std::move(other.ReplaceDatatype), alloc) {}

void FieldType::SetElemWithIsBinaryLit(size_t idx, std::string_view elem, bool /*isBinaryLit*/) {
  elems.at(idx).assign(elem);
}

FieldType NewFieldType(uint8_t tp) { return FieldType(tp); }

}  // namespace quorin::common::types
