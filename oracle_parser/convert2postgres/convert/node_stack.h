// The pending nodes of a walk that loops instead of recursing: the first few
// in place, more in the request arena.
#pragma once

#include <cstdint>
#include <cstring>

#include "common/arena.h"

namespace quorin::oracle_parser::convert2postgres::convert {

template <class T, uint32_t kInPlace = 16>
class NodeStack {
 public:
  explicit NodeStack(common::Arena& a) : a_(a) {}
  NodeStack(const NodeStack&) = delete;
  NodeStack& operator=(const NodeStack&) = delete;

  bool empty() const { return size_ == 0; }
  void push(T* n) {
    if (size_ == cap_) grow();
    data_[size_++] = n;
  }
  T* pop() { return data_[--size_]; }

 private:
  void grow() {
    T** more = a_.NewArray<T*>(std::size_t{cap_} * 2);
    std::memcpy(more, data_, sizeof(T*) * size_);
    data_ = more;
    cap_ *= 2;
  }

  common::Arena& a_;
  T** data_ = inPlace_;
  uint32_t size_ = 0;
  uint32_t cap_ = kInPlace;
  T* inPlace_[kInPlace];
};

}  // namespace quorin::oracle_parser::convert2postgres::convert
