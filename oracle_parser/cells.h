// Helpers the grammar builders share to read and fill value cells.
#pragma once

#include <variant>

#include "common/ast/node.h"
#include "common/valueop/datum.h"
#include "oracle_parser/sym_type.h"

namespace quorin::oracle_parser {

class Parser;

// A node carried in a generic value cell (null when it carries another kind).
template <class T>
T* NodeIn(const yySymType& v) {
  const auto* i = std::get_if<common::valueop::Interface>(&v.item.v);
  if (i == nullptr) return nullptr;
  const auto* n = std::get_if<const common::ast::Node*>(&i->v);
  return n ? common::ast::dyn_cast<T>(const_cast<common::ast::Node*>(*n)) : nullptr;
}

inline common::valueop::Value ItemOf(const common::ast::Node* n) {
  return common::valueop::Value(common::valueop::Interface{n});
}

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

// The result's depth: one more than its deepest operand; past the limit the
// parse ends with a coded error.
bool deeper(Parser& p, yySymType& out, int d);

}  // namespace quorin::oracle_parser
