// The SQL data type record of columns, CAST targets, declarations and
// expressions, with one type-code space for every dialect (dbbase::Type*).
//
// FieldType is trivially copyable and destructible, so syntax trees make it in
// the request arena (arena.New<FieldType>(code), as NewFieldType) or hold it
// by value. Its texts and member list are views: what they point at must live
// as long as the record, so give them the request text, static text, or a
// copy in the request arena (Arena::CopyText, Arena::NewArray).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "common/cistr.h"
#include "common/dbbase/type.h"
#include "common/errors/error.h"

namespace quorin::common::format {
class RestoreCtx;
struct DialectRow;
}  // namespace quorin::common::format

namespace quorin::common::types {

// The object of a PL/SQL %TYPE or %ROWTYPE reference; each part may be empty.
struct ObjectName {
  CIStrPro Schema;
  CIStrPro Name;
  CIStrPro ColumnName;

  // schema.name.column, each part through WriteCiStr; the schema is left out
  // under RestoreWithoutSchemaName, the name (and with it the schema) under
  // RestoreWithoutTableName.
  Status Restore(format::RestoreCtx& ctx) const;
};

// Character codes: varchar, varchar2, urowid, clob, char, character, string.
bool IsTypeChar(uint8_t tp);
// tinyblob, mediumblob, longblob, blob.
bool IsTypeBlob(uint8_t tp);

class FieldType {
 public:
  using Elems = std::span<std::string_view>;

  // A record of type code tp with no length and no decimals (-1 both).
  constexpr explicit FieldType(uint8_t tp = dbbase::TypeUnspecified) : tp(tp) {}

  constexpr uint8_t GetType() const { return tp; }
  constexpr void SetType(uint8_t t) { tp = t; }
  constexpr uint64_t GetFlag() const { return flag; }
  constexpr void SetFlag(uint64_t f) { flag = f; }
  constexpr void AddFlag(uint64_t f) { flag |= f; }
  constexpr void DelFlag(uint64_t f) { flag &= ~f; }
  void ToggleFlag(uint64_t f) { flag ^= f; }
  constexpr int64_t GetFlen() const { return flen; }
  constexpr void SetFlen(int64_t n) { flen = n; }
  constexpr int64_t GetDecimal() const { return decimal; }
  constexpr void SetDecimal(int64_t n) { decimal = n; }
  constexpr std::string_view GetCharset() const { return charset; }
  constexpr void SetCharset(std::string_view s) { charset = s; }
  constexpr std::string_view GetCollate() const { return collate; }
  constexpr void SetCollate(std::string_view s) { collate = s; }
  // The ENUM or SET members in declaration order.
  Elems GetElems() const { return elems; }
  // Stores the list itself, not a copy.
  void SetElems(Elems e) { elems = e; }
  // Replaces member idx, which must exist (std::out_of_range otherwise).
  void SetElemWithIsBinaryLit(size_t idx, std::string_view elem, bool isBinaryLit);
  void SetObjectName(ObjectName* name) { objectName = name; }
  // Whether every field but the code, flags, length, decimals, charset and
  // collation is a fresh record's (by operator==: an empty replacing name
  // counts as none).
  bool HasOnlyBasicFields() const {
    return elems.data() == nullptr && elems.empty() && objectName == nullptr && !IgnoreCharset &&
           ReplaceDatatype.empty() && !Array;
  }
  // Every field equal (the members and the object name the same storage).
  bool operator==(const FieldType& o) const {
    return equal(o, [](std::string_view a, std::string_view b) {
      return a.size() == b.size() && (a.data() == b.data() || a == b);
    });
  }
  // Every field equal, the texts, members and object name in the same
  // storage: reads none of the texts, which may belong to a request that
  // has ended.
  bool SameAs(const FieldType& o) const {
    return equal(o, [](std::string_view a, std::string_view b) {
      return a.data() == b.data() && a.size() == b.size();
    });
  }

  // The type of a column definition, CAST target or declaration, with the
  // names of the request's target series. Fails for a code that has no SQL
  // name (nothing would be printed) and for %TYPE/%ROWTYPE without an object.
  Status Restore(format::RestoreCtx& ctx) const;
  // A CAST or CONVERT target in the MySQL form (INT, SIGNED, CHAR(n),
  // DECIMAL(p, s) ...). explicitCharset is the CAST node's ExplicitCharSet.
  // Fails for a code that has no CAST form.
  Status RestoreAsCastType(format::RestoreCtx& ctx, bool explicitCharset) const;
  // RestoreAsCastType with the default flags, appended to out.
  Status FormatAsCastType(std::string& out, bool explicitCharset) const;
  // The name with its length, decimals or members: int(11), decimal(10,2);
  // the name is the target's for the source dialect code (TypeToStr).
  std::string CompactStr(const format::DialectRow& target, int32_t sourceCode) const;
  // CompactStr with the attribute words: bigint(20) UNSIGNED ZEROFILL.
  std::string String(const format::DialectRow& target, int32_t sourceCode) const;

 private:
  // Every field equal, the texts (charset, collation, replacing type name)
  // by sameText.
  template <class TextEq>
  bool equal(const FieldType& o, TextEq sameText) const {
    return tp == o.tp && flag == o.flag && flen == o.flen && decimal == o.decimal &&
           sameText(charset, o.charset) && sameText(collate, o.collate) &&
           elems.data() == o.elems.data() && elems.size() == o.elems.size() &&
           objectName == o.objectName && IgnoreCharset == o.IgnoreCharset &&
           sameText(ReplaceDatatype, o.ReplaceDatatype) && Array == o.Array;
  }

  uint8_t tp;
  uint64_t flag = 0;
  int64_t flen = -1;
  int64_t decimal = -1;
  std::string_view charset;
  std::string_view collate;
  Elems elems;
  // Only for the %TYPE and %ROWTYPE types of PL/SQL; not owned.
  ObjectName* objectName = nullptr;

 public:
  // The column-type printer leaves out the CHARACTER SET clause.
  bool IgnoreCharset = false;
  // When not empty, printed in place of the whole type.
  std::string_view ReplaceDatatype;
  // An array of the type (ALTER COLUMN ... TYPE reads it as JSON).
  bool Array = false;
};

// A new record of type code tp (length and decimals -1, nothing else set).
inline FieldType NewFieldType(uint8_t tp) { return FieldType(tp); }

}  // namespace quorin::common::types
