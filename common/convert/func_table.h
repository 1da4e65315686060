// Function tables: a row per lower-case function name, with the handler
// that converts a call and the argument-count rule checked before it.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <span>
#include <string_view>
#include <unordered_map>

namespace quorin::common::convert {

// An argument-count rule: at least Min, at most Max (Max < 0: no limit); a
// call outside it fails with "函数 " + name + Suffix.
struct Arity {
  int Min;
  int Max;
  std::string_view Suffix;
  constexpr bool Holds(std::size_t n) const {
    return n >= static_cast<std::size_t>(Min) && (Max < 0 || n <= static_cast<std::size_t>(Max));
  }
};

inline constexpr Arity kExactly0{0, 0, " 的参数数量应该是 0，建议：移除所有参数以满足目标库要求"};
inline constexpr Arity kExactly1{
    1, 1, " 的参数数量应该是 1，建议：将调用参数调整为 1 个以满足目标库要求"};
inline constexpr Arity kExactly2{2, 2, " 的参数数量应该是 2，建议：调整调用仅保留 2 个参数"};
inline constexpr Arity kAtLeast1{1, -1,
                                 " 的参数数量应该至少是 1，建议：确保函数调用至少提供 1 个参数"};
inline constexpr Arity kAtLeast2{2, -1,
                                 " 的参数数量应该至少是 2，建议：按目标库函数签名补齐缺失的参数"};
inline constexpr Arity kAtLeast3{3, -1,
                                 " 的参数数量应该至少是 3，建议：按目标库函数签名补齐缺失的参数"};

// Handler null: the table's default copy, after the rule.
template <class Handler>
struct FuncRow {
  std::string_view Key;
  Handler Fn = nullptr;
  const Arity* Rule = nullptr;
};

template <class Handler>
class FuncTable {
 public:
  using Row = FuncRow<Handler>;

  FuncTable() = default;
  FuncTable(std::initializer_list<Row> rows) {
    Add(std::span<const Row>(rows.begin(), rows.size()));
  }

  // Adds rows; a key already there keeps its first row.
  void Add(std::span<const Row> rows) {
    for (const Row& r : rows) rows_.emplace(r.Key, r);
  }
  // The row of a key, or null.
  const Row* Find(std::string_view key) const {
    auto it = rows_.find(key);
    return it == rows_.end() ? nullptr : &it->second;
  }
  std::size_t size() const { return rows_.size(); }

 private:
  std::unordered_map<std::string_view, Row> rows_;
};

}  // namespace quorin::common::convert
