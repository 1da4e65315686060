// List: the growable array of syntax-tree nodes.
//
// A List is a trivially copyable handle (data, size, capacity): copying it
// shares the elements, `Clone` copies them into new storage. Every operation
// that may need memory takes the request arena, so a list made without an
// arena simply is empty and never fails; storage outgrown by an append stays
// in the arena. Appending through one handle is amortised constant time, so a
// parser's `$$ = $1; $$.push_back(arena, x)` builds an n-element list in
// linear time. Two handles of one storage must not both be appended to (the
// second append overwrites the first one's element): clone first.
// push_back_sole is for the one handle of its storage (a parser's list
// under construction): a large outgrown array goes back to the heap.
//
// Elements are node pointers or small trivially copyable records
// (identifiers, hints).
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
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
  List(Arena& arena, std::initializer_list<T> init) {
    reserve(arena, static_cast<uint32_t>(init.size()));
    for (const T& v : init) data_[size_++] = v;
  }

  // The list of v alone, with room for one element (appending then grows).
  static List One(Arena& arena, const T& v) {
    List l;
    l.data_ = arena.NewArray<T>(1);
    l.data_[0] = v;
    l.size_ = l.cap_ = 1;
    return l;
  }

  // A list with its own copy of the elements.
  List Clone(Arena& arena) const {
    List c;
    if (size_ == 0) return c;
    c.grow(arena, size_);
    std::memcpy(static_cast<void*>(c.data_), data_, size_ * sizeof(T));
    c.size_ = size_;
    return c;
  }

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

  void push_back(Arena& arena, const T& v) {
    if (size_ == cap_) grow(arena, size_ + 1);
    data_[size_++] = v;
  }
  // As push_back, for the only handle of the storage: other handles of it
  // must not be used after (the old array may be freed).
  void push_back_sole(Arena& arena, const T& v) {
    if (size_ == cap_) [[unlikely]] {
      if (cap_ > UINT32_MAX / 2) throw std::length_error("ast::List too long");
      const uint32_t cap = cap_ < 4 ? 4 : cap_ * 2;
      data_ = static_cast<T*>(
          arena.Regrow(data_, sizeof(T) * cap_, sizeof(T) * size_, sizeof(T) * cap, alignof(T)));
      cap_ = cap;
    }
    data_[size_++] = v;
  }
  void pop_back() {
    if (size_ > 0) size_--;
  }
  void clear() { size_ = 0; }
  void insert(Arena& arena, std::size_t at, const T& v) {
    if (at > size_) throw std::out_of_range("ast::List::insert");
    if (size_ == cap_) grow(arena, size_ + 1);
    std::memmove(static_cast<void*>(data_ + at + 1), data_ + at, (size_ - at) * sizeof(T));
    data_[at] = v;
    size_++;
  }
  void erase(std::size_t at) {
    if (at >= size_) throw std::out_of_range("ast::List::erase");
    std::memmove(static_cast<void*>(data_ + at), data_ + at + 1, (size_ - at - 1) * sizeof(T));
    size_--;
  }
  // Room for n elements, exactly: a list of known length takes no more.
  void reserve(Arena& arena, uint32_t n) {
    if (n > cap_) grow(arena, n, true);
  }

 private:
  void grow(Arena& arena, uint32_t need, bool exact = false) {
    uint32_t cap = exact ? need : cap_ < 4 ? 4 : cap_ * 2;
    if (cap < need) cap = need;
    T* p = static_cast<T*>(arena.Allocate(sizeof(T) * cap, alignof(T)));
    if (size_ != 0) std::memcpy(static_cast<void*>(p), data_, size_ * sizeof(T));
    data_ = p;  // the old array stays in the arena
    cap_ = cap;
  }

  T* data_ = nullptr;
  uint32_t size_ = 0;
  uint32_t cap_ = 0;
};

static_assert(std::is_trivially_copyable_v<List<void*>> && sizeof(List<void*>) == 16);

}  // namespace quorin::common::ast
