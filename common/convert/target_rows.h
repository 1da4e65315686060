// One row per target code, built once, published: the table behind every
// package's row of target facts. A package defines its row type and the
// function that fills the row of one code, and looks rows up through
// TargetRows<Row, make>::Of in its own source file.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

#include "common/constant/db_type.h"

namespace quorin::common::convert {

// make(code) builds the row of code; code 0 is the row of every unknown code.
template <class Row, Row (*make)(int32_t code)>
class TargetRows {
 public:
  static const Row& Of(int32_t code) {
    return at(constant::IsValidDbType(code) ? static_cast<size_t>(code) : 0);
  }
  // A code held in a wider integer (one out of range is unknown).
  static const Row& Of(int64_t code) {
    return at(constant::IsValidDbType(code) ? static_cast<size_t>(code) : 0);
  }

 private:
  using Table = std::array<Row, constant::kDbTypeCount + 1>;

  static const Table& built() {
    static const Table rows = [] {
      Table t{};
      for (int32_t c = 0; c <= constant::kDbTypeCount; c++) t[c] = make(c);
      return t;
    }();
    return rows;
  }

  [[gnu::noinline]] static const Row& first(size_t i) {
    const Table& rows = built();
    published.store(&rows, std::memory_order_release);
    return rows[i];
  }

  // Once a look-up has built the rows, a look-up is one load.
  static const Row& at(size_t i) {
    const Table* rows = published.load(std::memory_order_acquire);
    if (rows == nullptr) [[unlikely]]
      return first(i);
    return (*rows)[i];
  }

  static constinit inline std::atomic<const Table*> published{nullptr};
};

}  // namespace quorin::common::convert
