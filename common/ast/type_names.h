// The type names of a tree's node types, from the tree's one list of them
// (an X(Name) list whose order numbers the kinds from 1).
#pragma once

#include <cstddef>
#include <string_view>

#include "common/ast/node.h"

#define QUORIN_KIND_NAME_ENTRY(Name) #Name,
// The initializer of a tree's name table: "" for kind 0, then the list's names.
#define QUORIN_TYPE_NAMES(LIST) \
  { "", LIST(QUORIN_KIND_NAME_ENTRY) }

namespace quorin::common::ast {

// The name of kind in the table of tree; empty for a kind of another tree or
// a number past the table.
template <std::size_t N>
std::string_view TypeNameIn(TreeId tree, const std::string_view (&names)[N], NodeKind kind) {
  if (TreeOf(kind) != tree) return {};
  const std::size_t i = kind & 0x0FFF;
  return i < N ? names[i] : std::string_view();
}

}  // namespace quorin::common::ast
