// A small read-only map over a constant array of rows, usable in constant
// initialisation (no load-order dependence) and searched linearly.
#pragma once

#include <array>
#include <cstddef>
#include <utility>

namespace quorin::common::dbbase {

template <class K, class V, size_t N>
struct ConstMap {
  std::array<std::pair<K, V>, N> rows;

  // The value of key, or null when it has no row.
  constexpr const V* find(const K& key) const {
    for (const auto& r : rows) {
      if (r.first == key) return &r.second;
    }
    return nullptr;
  }
  constexpr bool contains(const K& key) const { return find(key) != nullptr; }
  constexpr size_t size() const { return N; }
  constexpr auto begin() const { return rows.begin(); }
  constexpr auto end() const { return rows.end(); }
};

}  // namespace quorin::common::dbbase
