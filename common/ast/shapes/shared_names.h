// Node names two trees share. A tree's node type of such a name derives from
// a shape (FromShape, declare.h) or stands on kDeviations (deviations.h)
// with the reason its trees' nodes differ. Each tree checks its list at
// compile time:
//
//   constexpr std::string_view kOtherNames[] = {
//       QUORIN_PG_NODE_TYPES(QUORIN_NODE_NAME_TEXT) ...};
//   QUORIN_CHECK_SHARED_NODES("Oracle", QUORIN_ORACLE_NODE_TYPES, kOtherNames)
//
// in its namespace, after all its node types (all_nodes.h): a shared name
// that is neither fails the build, and so does an entry of kDeviations for a
// node of the tree that is no shared name or that derives from a shape, and a
// node of a shape without its member list (DataMembers).
#pragma once

#include <cstddef>
#include <string_view>

#include "common/ast/shapes/declare.h"
#include "common/ast/shapes/deviations.h"

namespace quorin::common::ast::shared {

template <std::size_t N>
consteval bool Has(const std::string_view (&names)[N], std::string_view name) {
  for (std::string_view n : names) {
    if (n == name) return true;
  }
  return false;
}

template <class T>
concept ListsMembers = requires {
  T::DataMembers();
};

consteval bool Deviates(std::string_view tree, std::string_view name) {
  for (const Deviation& d : kDeviations) {
    if (d.tree == tree && d.name == name) return !d.why.empty();
  }
  return false;
}

consteval std::size_t DeviationsOf(std::string_view tree) {
  std::size_t n = 0;
  for (const Deviation& d : kDeviations) n += d.tree == tree ? 1 : 0;
  return n;
}

}  // namespace quorin::common::ast::shared

// clang-format off
#define QUORIN_NODE_NAME_TEXT(Name) #Name,

#define QUORIN_SHARED_NODE_CHECK(Name)                                                          \
  static_assert(!::quorin::common::ast::shared::Has(kSharedCheckOthers, #Name) ||               \
                    ::quorin::common::ast::FromShape<Name> ||                                   \
                    ::quorin::common::ast::shared::Deviates(kSharedCheckTree, #Name),           \
                #Name ": another tree has this node; declare it from a shape or list it with " \
                      "the reason in deviations.h");                                         \
  static_assert(!::quorin::common::ast::shared::Deviates(kSharedCheckTree, #Name) ||            \
                    (::quorin::common::ast::shared::Has(kSharedCheckOthers, #Name) &&           \
                     !::quorin::common::ast::FromShape<Name>),                                  \
                #Name ": listed in deviations.h, but no other tree has it or it is a shape's"); \
  static_assert(!::quorin::common::ast::FromShape<Name> || ::quorin::common::ast::shared::ListsMembers<Name>,   \
                #Name ": its shape lists no members (DataMembers)");
#define QUORIN_SHARED_NODE_LISTED(Name) \
  +(::quorin::common::ast::shared::Deviates(kSharedCheckTree, #Name) ? 1 : 0)

#define QUORIN_CHECK_SHARED_NODES(TreeName, List, Others)                                 \
  constexpr std::string_view kSharedCheckTree = TreeName;                                 \
  constexpr const auto& kSharedCheckOthers = Others;                                      \
  List(QUORIN_SHARED_NODE_CHECK)                                                          \
  static_assert(::quorin::common::ast::shared::DeviationsOf(TreeName) ==                  \
                    std::size_t{0 List(QUORIN_SHARED_NODE_LISTED)},                       \
                "deviations.h lists a node of " TreeName " that is not in its list, " \
                "or lists one twice or without a reason");
// clang-format on
