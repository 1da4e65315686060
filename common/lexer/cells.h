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

// An integer literal's value as an unsigned 64-bit number (its bits taken as
// unsigned); 0 for a value of neither integer kind.
inline void LengthNumOf(yySymType& out, const yySymType& num) {
  uint64_t n = 0;
  if (const auto* i = std::get_if<int64_t>(&num.item.v)) n = static_cast<uint64_t>(*i);
  if (const auto* u = std::get_if<uint64_t>(&num.item.v)) n = *u;
  out.item = valueop::Value(n);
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
