// List: the growable array of syntax-tree nodes.
//
// Elements live in the request arena, and the list itself is trivially
// destructible, so it can be a member of a node (whose destructor never runs).
// Copying a list copies its elements into new storage of the same arena, so a
// copied node never shares a list with the original. Elements are node
// pointers or small trivially copyable records (identifiers, hints).
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory_resource>
#include <stdexcept>
#include <type_traits>

#include "common/arena.h"

namespace quorin::common::ast {

template <class T>
class List {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>,
                "list elements must be trivially copyable (node pointers, identifiers)");

 public:
  using value_type = T;
  using iterator = T*;
  using const_iterator = const T*;

  List() = default;
  explicit List(Arena& arena) : mr_(arena.Resource()) {}
  List(Arena& arena, std::initializer_list<T> init) : mr_(arena.Resource()) {
    reserve(static_cast<uint32_t>(init.size()));
    for (const T& v : init) data_[size_++] = v;
  }
  List(const List& o) : mr_(o.mr_) { assignFrom(o); }
  List& operator=(const List& o) {
    if (this != &o) {
      if (mr_ == nullptr) mr_ = o.mr_;
      size_ = 0;
      assignFrom(o);
    }
    return *this;
  }
  List(List&& o) noexcept : data_(o.data_), size_(o.size_), cap_(o.cap_), mr_(o.mr_) {
    o.data_ = nullptr;
    o.size_ = o.cap_ = 0;
  }
  List& operator=(List&& o) noexcept {
    data_ = o.data_;
    size_ = o.size_;
    cap_ = o.cap_;
    mr_ = o.mr_;
    o.data_ = nullptr;
    o.size_ = o.cap_ = 0;
    return *this;
  }

  // Gives a default-made list its arena.
  void Bind(Arena& arena) { mr_ = arena.Resource(); }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  T* data() { return data_; }
  const T* data() const { return data_; }
  T& operator[](std::size_t i) { return data_[i]; }
  const T& operator[](std::size_t i) const { return data_[i]; }
  T& front() { return data_[0]; }
  T& back() { return data_[size_ - 1]; }
  const T& front() const { return data_[0]; }
  const T& back() const { return data_[size_ - 1]; }
  iterator begin() { return data_; }
  iterator end() { return data_ + size_; }
  const_iterator begin() const { return data_; }
  const_iterator end() const { return data_ + size_; }

  void push_back(const T& v) {
    if (size_ == cap_) grow(size_ + 1);
    data_[size_++] = v;
  }
  void push_back(Arena& arena, const T& v) {
    if (mr_ == nullptr) mr_ = arena.Resource();
    push_back(v);
  }
  void pop_back() { size_--; }
  void clear() { size_ = 0; }
  void insert(std::size_t at, const T& v) {
    if (at > size_) throw std::out_of_range("ast::List::insert");
    if (size_ == cap_) grow(size_ + 1);
    std::memmove(static_cast<void*>(data_ + at + 1), data_ + at, (size_ - at) * sizeof(T));
    data_[at] = v;
    size_++;
  }
  void erase(std::size_t at) {
    if (at >= size_) throw std::out_of_range("ast::List::erase");
    std::memmove(static_cast<void*>(data_ + at), data_ + at + 1, (size_ - at - 1) * sizeof(T));
    size_--;
  }
  void reserve(uint32_t n) {
    if (n > cap_) grow(n);
  }

 private:
  void grow(uint32_t need) {
    if (mr_ == nullptr) throw std::logic_error("ast::List has no arena (construct it with one)");
    uint32_t cap = cap_ < 4 ? 4 : cap_ * 2;
    if (cap < need) cap = need;
    T* p = static_cast<T*>(mr_->allocate(sizeof(T) * cap, alignof(T)));
    if (size_ != 0) std::memcpy(static_cast<void*>(p), data_, size_ * sizeof(T));
    data_ = p;  // the old array stays in the arena
    cap_ = cap;
  }
  void assignFrom(const List& o) {
    data_ = nullptr;
    cap_ = 0;
    if (o.size_ == 0) return;
    grow(o.size_);
    std::memcpy(static_cast<void*>(data_), o.data_, o.size_ * sizeof(T));
    size_ = o.size_;
  }

  T* data_ = nullptr;
  uint32_t size_ = 0;
  uint32_t cap_ = 0;
  std::pmr::memory_resource* mr_ = nullptr;
};

}  // namespace quorin::common::ast
