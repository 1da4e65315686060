// The column and cast type of the PostgreSQL output tree: the type codes of
// the common field type with the names PostgreSQL reads.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/ast/list.h"
#include "common/errors/error.h"
#include "common/format/format.h"

namespace quorin::oracle_parser::convert2postgres::types {

// The printed name of a type code; empty for a code without one.
std::string_view TypeName(uint8_t code);

class FieldType {
 public:
  uint8_t tp = 0;
  uint64_t flag = 0;
  int64_t flen = 0;
  int64_t decimal = 0;
  std::string_view charset;
  std::string_view collate;
  common::ast::List<std::string_view> elems;
  common::ast::List<bool> elemsIsBinaryLit;
  // Every reader takes an array type as json (245), whatever tp holds.
  bool array = false;

  // The effective code: 245 for an array type, else tp.
  uint8_t GetType() const;
  // Sets tp and clears array.
  void SetType(uint8_t t) {
    tp = t;
    array = false;
  }
  uint64_t GetFlag() const { return flag; }
  void SetFlag(uint64_t f) { flag = f; }
  void AddFlag(uint64_t f) { flag |= f; }
  void DelFlag(uint64_t f) { flag &= ~f; }
  int64_t GetFlen() const { return flen; }
  void SetFlen(int64_t n) { flen = n; }
  int64_t GetDecimal() const { return decimal; }
  void SetDecimal(int64_t n) { decimal = n; }
  std::string_view GetCharset() const { return charset; }
  void SetCharset(std::string_view s) { charset = s; }
  std::string_view GetCollate() const { return collate; }
  void SetCollate(std::string_view s) { collate = s; }
  const common::ast::List<std::string_view>& GetElems() const { return elems; }
  void SetElems(common::ast::List<std::string_view> e) { elems = e; }
  bool IsArray() const { return array; }
  void SetArray(bool a) { array = a; }
  // Code t with no length and no scale (-1 both).
  void Init(uint8_t t) {
    tp = t;
    flen = -1;
    decimal = -1;
  }

  // Writes the type; never fails.
  Status Restore(common::format::RestoreCtx& ctx) const;
};

}  // namespace quorin::oracle_parser::convert2postgres::types
