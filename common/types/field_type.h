// The SQL data type record of columns, CAST targets, declarations and
// expressions, with one type-code space for every dialect.
//
// FieldType is allocator-aware: its texts and member list live in the memory
// resource it was built with. A syntax tree makes its records in the request
// arena so that they never need their destructor run:
//
//   std::pmr::polymorphic_allocator<> alloc(&arenaResource);
//   FieldType* ft = alloc.new_object<FieldType>(code);     // as NewFieldType
//   FieldType* cp = alloc.new_object<FieldType>(*other);   // an arena copy
//
// A record made without an allocator (NewFieldType, a plain copy) uses the
// default heap resource and must be destroyed as usual.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <string>
#include <string_view>
#include <vector>

namespace quorin::common::types {

struct ObjectName;

class FieldType {
 public:
  using allocator_type = std::pmr::polymorphic_allocator<>;
  using Elems = std::pmr::vector<std::pmr::string>;

  // A record of type code tp with no length and no decimals (-1 both).
  explicit FieldType(uint8_t tp = 0) : FieldType(tp, allocator_type()) {}
  FieldType(uint8_t tp, const allocator_type& alloc)
      : tp(tp), charset(alloc), collate(alloc), elems(alloc), ReplaceDatatype(alloc) {}
  explicit FieldType(const allocator_type& alloc) : FieldType(0, alloc) {}
  FieldType(const FieldType& other) = default;
  FieldType(const FieldType& other, const allocator_type& alloc);
  FieldType(FieldType&& other) = default;
  FieldType(FieldType&& other, const allocator_type& alloc);
  FieldType& operator=(const FieldType& other) = default;
  FieldType& operator=(FieldType&& other) = default;

  allocator_type get_allocator() const { return charset.get_allocator(); }

  uint8_t GetType() const { return tp; }
  void SetType(uint8_t t) { tp = t; }
  uint64_t GetFlag() const { return flag; }
  void SetFlag(uint64_t f) { flag = f; }
  void AddFlag(uint64_t f) { flag |= f; }
  void DelFlag(uint64_t f) { flag &= ~f; }
  void ToggleFlag(uint64_t f) { flag ^= f; }
  int64_t GetFlen() const { return flen; }
  void SetFlen(int64_t n) { flen = n; }
  int64_t GetDecimal() const { return decimal; }
  void SetDecimal(int64_t n) { decimal = n; }
  std::string_view GetCharset() const { return charset; }
  void SetCharset(std::string_view s) { charset.assign(s); }
  std::string_view GetCollate() const { return collate; }
  void SetCollate(std::string_view s) { collate.assign(s); }
  const Elems& GetElems() const { return elems; }
  // Takes the list itself; build it with get_allocator() to keep it in place.
  void SetElems(Elems e) { elems = std::move(e); }
  // Replaces member idx (which must exist; throws std::out_of_range otherwise).
  void SetElemWithIsBinaryLit(size_t idx, std::string_view elem, bool isBinaryLit);
  void SetObjectName(ObjectName* name) { objectName = name; }

 private:
  uint8_t tp = 0;
  uint64_t flag = 0;
  int64_t flen = -1;
  int64_t decimal = -1;
  std::pmr::string charset;
  std::pmr::string collate;
  Elems elems;
  // Only for the %TYPE and %ROWTYPE types of PL/SQL; not owned.
  ObjectName* objectName = nullptr;

 public:
  // The column-type printer leaves out the CHARACTER SET clause.
  bool IgnoreCharset = false;
  // When not empty, printed in place of the whole type.
  std::pmr::string ReplaceDatatype;
};

// A new record of type code tp (length and decimals -1, nothing else set).
FieldType NewFieldType(uint8_t tp);

}  // namespace quorin::common::types
