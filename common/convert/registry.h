// The handler registry: one handler record per target name, as rows.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace quorin::common::convert {

template <class Handle>
class HandlerRegistry {
 public:
  struct Row {
    std::string_view Name;
    const Handle* Set;
  };

  HandlerRegistry() = default;
  HandlerRegistry(std::initializer_list<Row> rows) : rows_(rows) {}

  // Adds a row; a name already there keeps its first record.
  void Add(std::string_view name, const Handle* set) {
    if (Find(name) == nullptr) rows_.push_back(Row{name, set});
  }
  // The record of a target name, or null.
  const Handle* Find(std::string_view name) const {
    for (const Row& r : rows_) {
      if (r.Name == name) return r.Set;
    }
    return nullptr;
  }
  std::size_t size() const { return rows_.size(); }
  const std::vector<Row>& Rows() const { return rows_; }

 private:
  std::vector<Row> rows_;
};

}  // namespace quorin::common::convert
