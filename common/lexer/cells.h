// Helpers the grammar builders of both SQL grammars share to read and fill
// value cells.
#pragma once

#include <cstdint>
#include <variant>

#include "common/ast/node.h"
#include "common/errors/error.h"
#include "common/lexer/errors.h"
#include "common/lexer/sym_type.h"
#include "common/stack_depth.h"
#include "common/valueop/datum.h"

namespace quorin::common::lexer {

// A node carried in a generic value cell (null when it carries another kind).
template <class T>
T* NodeIn(const yySymType& v) {
  const auto* i = std::get_if<valueop::Interface>(&v.item.v);
  if (i == nullptr) return nullptr;
  const auto* n = std::get_if<const ast::Node*>(&i->v);
  return n ? ast::dyn_cast<T>(const_cast<ast::Node*>(*n)) : nullptr;
}

inline valueop::Value ItemOf(const ast::Node* n) { return valueop::Value(valueop::Interface{n}); }

// The boolean a cell carries (false when it carries none).
inline bool flagOf(const yySymType& v) {
  const bool* b = std::get_if<bool>(&v.item.v);
  return b != nullptr && *b;
}

// Clears every value slot of the result but its offset.
inline void reset(yySymType& out) {
  int off = out.offset;
  out = yySymType{};
  out.offset = off;
}

// The result carries node n and, of its other slots, only its offset.
inline void SetNode(yySymType& out, const ast::Node* n) {
  reset(out);
  out.item = ItemOf(n);
}

// An integer cell's value as an unsigned 64-bit number (a signed value's bits
// taken as unsigned); 0 for a cell of neither integer kind.
inline uint64_t UnsignedIn(const yySymType& v) {
  if (const auto* u = std::get_if<uint64_t>(&v.item.v)) return *u;
  if (const auto* i = std::get_if<int64_t>(&v.item.v)) return static_cast<uint64_t>(*i);
  return 0;
}

// The same value as a signed number.
inline int64_t NumIn(const yySymType& v) { return static_cast<int64_t>(UnsignedIn(v)); }

// An integer literal's value as an unsigned 64-bit number (its bits taken as
// unsigned); 0 for a value of neither integer kind.
inline void LengthNumOf(yySymType& out, const yySymType& num) {
  out.item = valueop::Value(UnsignedIn(num));
}

// Deepest expression tree a statement may build; one level more records a
// coded error and ends the parse, so no recursive walk grows without bound.
inline constexpr int kMaxExprDepth = 1000;

// The result's depth: one more than its deepest operand; past the limit (or
// with the stack running short) the parse ends with a coded error.
template <class P>
bool deeper(P& p, yySymType& out, int d) {
  out.depth = d + 1;
  if (out.depth <= kMaxExprDepth && !StackRunsShort()) return true;
  p.Lexer().AppendError(parse_errors::ErrSyntax.GenWithStack(
      "the expression nests deeper than %d levels", {kMaxExprDepth}));
  return false;
}

}  // namespace quorin::common::lexer
