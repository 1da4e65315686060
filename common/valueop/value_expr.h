// Literal nodes of every syntax tree: ValueExpr (a LiteralDatum with its type
// record) and ParamMarkerExpr (a ? marker). Trees make them through the hooks
// of common/ast/hooks.h, which this package installs at load time.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "common/arena.h"
#include "common/ast/hooks.h"
#include "common/ast/node.h"
#include "common/errors/error.h"
#include "common/format/format.h"
#include "common/types/field_type.h"
#include "common/valueop/datum.h"

namespace quorin::common::valueop {

// Kind numbers of the literal nodes within the core tree.
inline constexpr uint16_t kValueExprIndex = ast::kValueExprReserved;
inline constexpr uint16_t kParamMarkerExprIndex = ast::kParamMarkerExprReserved;

// Prints datum typed by tp (may be null) as a literal under ctx's flags and
// the request's target dialect.
Status RestoreDatum(const Datum& datum, const types::FieldType* tp, format::RestoreCtx& ctx);
// The compact text of a literal; std::logic_error("Can't format to string")
// for a kind without one.
void FormatDatum(const Datum& datum, const types::FieldType* tp, std::string& out);

// What both literal nodes share: the datum and the projection offset (kept in
// the datum's holder word).
template <class Self, class Iface>
class ValueExprBase : public ast::NodeImpl<Self, Iface> {
 public:
  LiteralDatum datum;

  static constexpr auto ChildSlots() { return ast::NoChildren(); }

  Value GetValue() const { return datum.GetValue(); }
  // Changes the value only; the type record stays as it is.
  void SetValue(Arena& arena, const Value& v) { datum.SetValue(arena, v); }
  std::string GetDatumString() const override { return std::string(datum.GetString()); }
  std::string GetString() const override { return std::string(datum.GetString()); }
  bool IsNull() const { return datum.Kind() == KindNull; }
  bool IsEmpty() const { return datum.Kind() == KindString && datum.GetString().empty(); }
  int GetProjectionOffset() const override { return datum.HolderWord(); }
  void SetProjectionOffset(int offset) override { datum.SetHolderWord(offset); }
  // The copy holds a datum of its own.
  ast::Node* ShallowCopy(Arena& arena) const override {
    auto* c = static_cast<Self*>(ast::NodeImpl<Self, Iface>::ShallowCopy(arena));
    if (c != this) c->datum.CloneHeld(arena);
    return c;
  }

 protected:
  ValueExprBase() = default;
  ValueExprBase(const ValueExprBase&) = default;
};

class ValueExpr final : public ValueExprBase<ValueExpr, ast::ValueExpr> {
 public:
  static constexpr ast::NodeKind kKind = ast::MakeKind(ast::TreeId::Core, kValueExprIndex);

  Status Restore(format::RestoreCtx& ctx) override {
    if (const Datum* held = datum.Held()) return RestoreDatum(*held, &this->GetType(), ctx);
    return RestoreDatum(datum.Get(), &this->GetType(), ctx);
  }
  void Format(std::string& out) const override { FormatDatum(datum.Get(), &this->GetType(), out); }
};
static_assert(sizeof(ValueExpr) == 48, "a literal is its expression header and its datum word");

class ParamMarkerExpr final : public ValueExprBase<ParamMarkerExpr, ast::ParamMarkerExpr> {
 public:
  static constexpr ast::NodeKind kKind = ast::MakeKind(ast::TreeId::Core, kParamMarkerExprIndex);

  // Position of the marker in the statement text.
  int Offset = 0;
  // Number among the statement's markers, from 1; 0 until counted.
  int Order = 0;
  bool InExecute = false;
  // Printed instead of "?" when not empty.
  std::string_view Value;

  // Value when set, else "?"; never fails.
  Status Restore(format::RestoreCtx& ctx) override;
  void SetOrder(int order) override { Order = order; }
  // Not supported: the base's std::logic_error("Not implemented").
};

}  // namespace quorin::common::valueop
