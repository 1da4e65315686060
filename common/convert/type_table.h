// The type-table builder: a handler per column type code (a code is one
// byte, so every code has a slot).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace quorin::common::convert {

template <class Fn>
class TypeTable {
 public:
  struct Row {
    uint8_t Code;
    Fn Handler;
  };

  TypeTable() = default;
  TypeTable(std::initializer_list<Row> rows) {
    for (const Row& r : rows) Set(r.Code, r.Handler);
  }

  // Every code of the list takes h.
  TypeTable& Codes(std::initializer_list<uint8_t> codes, Fn h) {
    for (uint8_t c : codes) Set(c, h);
    return *this;
  }
  TypeTable& Set(uint8_t code, Fn h) {
    if (fns_[code] == nullptr && h != nullptr) size_++;
    fns_[code] = h;
    return *this;
  }
  // The handler of a code; null: none.
  Fn Find(uint8_t code) const { return fns_[code]; }
  // The number of codes with a handler.
  std::size_t size() const { return size_; }

 private:
  std::array<Fn, 256> fns_{};
  std::size_t size_ = 0;
};

}  // namespace quorin::common::convert
