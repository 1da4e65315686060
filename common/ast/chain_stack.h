// A stack for the links of a left-deep chain walked in a loop.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <type_traits>

namespace quorin::common::ast {

// The first kInline entries live in the object itself, so that an ordinary
// chain takes no heap; a longer chain moves them to a heap array that grows
// by doubling. Entries are plain values (link pointers, flags).
template <class T, std::size_t kInline = 16>
class ChainStack {
  static_assert(std::is_trivially_copyable_v<T> && kInline > 0);

 public:
  ChainStack() = default;
  ChainStack(const ChainStack&) = delete;
  ChainStack& operator=(const ChainStack&) = delete;

  void push_back(T v) {
    if (size_ == capacity_) grow();
    data_[size_++] = v;
  }
  void pop_back() { --size_; }
  T& back() { return data_[size_ - 1]; }
  T& front() { return data_[0]; }
  T& operator[](std::size_t i) { return data_[i]; }
  const T& operator[](std::size_t i) const { return data_[i]; }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

 private:
  void grow() {
    const std::size_t capacity = capacity_ * 2;
    auto heap = std::make_unique_for_overwrite<T[]>(capacity);
    std::copy_n(data_, size_, heap.get());
    heap_ = std::move(heap);
    data_ = heap_.get();
    capacity_ = capacity;
  }

  // Read only where push_back wrote.
  T inline_[kInline];
  std::unique_ptr<T[]> heap_;
  T* data_ = inline_;
  std::size_t size_ = 0;
  std::size_t capacity_ = kInline;
};

}  // namespace quorin::common::ast
