// Column references and aliased expressions shared by the syntax trees.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>

#include "common/ast/node.h"
#include "common/cistr.h"

namespace quorin::common::ast {

// An identifier held in 24 bytes: both texts as a pointer and a 30-bit
// length, the four flags in the spare bits. Made from a CIStrPro (or a CIStr,
// without flags) and read back as one; the texts stay where its views point.
class PackedCIStr {
 public:
  PackedCIStr() : oLen_(0), lLen_(0), flags_(0) {}
  // Throws std::length_error for a text of 1 GiB or more (no request holds one).
  PackedCIStr(const CIStrPro& id)  // NOLINT(google-explicit-constructor)
      : o_(id.O.data()),
        l_(id.L.data()),
        oLen_(checked(id.O.size())),
        lLen_(checked(id.L.size())),
        flags_((id.DoubleQuoted ? 1u : 0u) | (id.isKeywordDetermined ? 2u : 0u) |
               (id.DoubleConvertSingle ? 4u : 0u) | (id.WithWild ? 8u : 0u)) {}
  PackedCIStr(const CIStr& id)  // NOLINT(google-explicit-constructor)
      : o_(id.O.data()),
        l_(id.L.data()),
        oLen_(checked(id.O.size())),
        lLen_(checked(id.L.size())),
        flags_(0) {}
  operator CIStrPro() const { return Get(); }  // NOLINT(google-explicit-constructor)

  CIStrPro Get() const {
    CIStrPro id;
    id.O = O();
    id.L = L();
    id.DoubleQuoted = (flags_ & 1u) != 0;
    id.isKeywordDetermined = (flags_ & 2u) != 0;
    id.DoubleConvertSingle = (flags_ & 4u) != 0;
    id.WithWild = (flags_ & 8u) != 0;
    return id;
  }
  // The text as written and its lower case.
  std::string_view O() const { return {o_, static_cast<std::size_t>(oLen_)}; }
  std::string_view L() const { return {l_, static_cast<std::size_t>(lLen_)}; }
  bool Empty() const { return oLen_ == 0; }
  // Not double-quoted, not single-quoted, no ".*" after it: WriteCiStr
  // needs its text alone (RestoreCtx::WriteCiStrText).
  bool TextOnly() const { return (flags_ & 13u) == 0; }

 private:
  static constexpr std::size_t kMaxLen = (std::size_t{1} << 30) - 1;
  static uint64_t checked(std::size_t n) {
    if (n > kMaxLen) throw std::length_error("identifier of 1 GiB or more");
    return n;
  }

  const char* o_ = nullptr;
  const char* l_ = nullptr;
  uint64_t oLen_ : 30;
  uint64_t lLen_ : 30;
  uint64_t flags_ : 4;
};
static_assert(sizeof(PackedCIStr) == 24);

// A possibly qualified column. The parts are PackedCIStr: assign a CIStrPro,
// read O(), L() or Get().
class ColumnName final : public NodeImpl<ColumnName> {
 public:
  static constexpr NodeKind kKind = MakeKind(TreeId::Core, kColumnName);
  // The Oracle outer-join mark (+).
  bool BracketsPlus = false;
  // Written with the prefix EXCLUDED.
  bool Excluded = false;
  PackedCIStr Schema;
  PackedCIStr Table;
  PackedCIStr Name;

  static constexpr auto ChildSlots() { return NoChildren(); }
  // Never fails.
  Status Restore(format::RestoreCtx& ctx) override;
  // The lower-case dotted name.
  std::string String() const;
  // The dotted name as written (the schema only together with the table).
  std::string OrigColName() const;
};
static_assert(sizeof(ColumnName) == 104, "a column keeps its header and three packed parts");

// An expression with an optional alias.
class ExprOptAsName final : public NodeImpl<ExprOptAsName> {
 public:
  static constexpr NodeKind kKind = MakeKind(TreeId::Core, kExprOptAsName);
  ExprNode* Expr = nullptr;
  CIStrPro OptAs;

  static constexpr auto ChildSlots() { return Tuple(Opt(&ExprOptAsName::Expr)); }
  Status Restore(format::RestoreCtx& ctx) override;
};

}  // namespace quorin::common::ast
