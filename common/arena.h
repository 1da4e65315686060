// The request arena.
//
// Each request owns one Arena for its syntax trees and temporary texts. It is a
// bump allocator (small allocations cut inline from windows of a
// std::pmr::monotonic_buffer_resource) over a counting upstream: memory is taken from the heap in
// growing blocks and given back only when the arena itself goes away. Objects made in an arena are
// never freed one by one and their destructors never run, so New accepts only trivially
// destructible types; containers inside such objects hold arena memory (ast::List, std::string_view
// into the request text or the arena).
//
// An Arena is used by one request (one thread) at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory_resource>
#include <new>
#include <string_view>
#include <type_traits>
#include <utility>

namespace quorin::common {

class Arena {
 public:
  // What the arena took from the heap: Blocks allocations, BlockBytes bytes.
  struct Stats {
    uint64_t Blocks = 0;
    uint64_t BlockBytes = 0;
  };

  explicit Arena(std::size_t firstBlockBytes = 16 * 1024) : mono_(firstBlockBytes, &upstream_) {}
  // Starts in the caller's buffer (often on the stack) before going to the heap.
  Arena(void* buffer, std::size_t bytes) : mono_(buffer, bytes, &upstream_) {}
  Arena(const Arena&) = delete;
  Arena& operator=(const Arena&) = delete;

  std::pmr::memory_resource* Resource() { return &mono_; }

  // Small allocations are cut from a window the arena takes from its
  // resource, inline; the rest go to the resource.
  void* Allocate(std::size_t bytes, std::size_t align = alignof(std::max_align_t)) {
    if (bytes == 0) bytes = 1;
    const std::uintptr_t at = (cur_ + (align - 1)) & ~std::uintptr_t{align - 1};
    if (at <= end_ && bytes <= end_ - at) [[likely]] {
      cur_ = at + bytes;
      return reinterpret_cast<void*>(at);
    }
    return allocateSlow(bytes, align);
  }

  // A T made in the arena. T's destructor will never run.
  template <class T, class... A>
  T* New(A&&... args) {
    static_assert(std::is_trivially_destructible_v<T>,
                  "arena objects are never destroyed: members must be trivially destructible "
                  "(use ast::List and std::string_view, not std::vector/std::string)");
    return ::new (Allocate(sizeof(T), alignof(T))) T(std::forward<A>(args)...);
  }

  // An uninitialised array of n T.
  template <class T>
  T* NewArray(std::size_t n) {
    static_assert(std::is_trivially_destructible_v<T>);
    return static_cast<T*>(Allocate(sizeof(T) * n, alignof(T)));
  }

  // A copy of s in the arena (the empty text needs no memory).
  std::string_view CopyText(std::string_view s) {
    if (s.empty()) return {};
    char* p = static_cast<char*>(Allocate(s.size(), 1));
    std::memcpy(p, s.data(), s.size());
    return {p, s.size()};
  }

  // Gives back all that was made in the arena: it starts again in its first
  // block (the caller's buffer, if it had one). Nothing made before may be
  // used after.
  void Release() {
    mono_.release();
    cur_ = end_ = 0;
    window_ = kFirstWindow;
    shared_ = {};
  }

  // A few read-only records that objects of this arena share (the syntax
  // tree's type records); forgotten on Release.
  struct SharedSlots {
    static constexpr std::size_t kSlots = 4;
    void* slot[kSlots] = {};
    uint8_t next = 0;
  };
  SharedSlots& Shared() { return shared_; }

  Stats GetStats() const { return upstream_.stats; }

 private:
  class CountingResource final : public std::pmr::memory_resource {
   public:
    Stats stats;

   private:
    void* do_allocate(std::size_t bytes, std::size_t align) override {
      stats.Blocks++;
      stats.BlockBytes += bytes;
      return std::pmr::new_delete_resource()->allocate(bytes, align);
    }
    void do_deallocate(void* p, std::size_t bytes, std::size_t align) override {
      std::pmr::new_delete_resource()->deallocate(p, bytes, align);
    }
    bool do_is_equal(const std::pmr::memory_resource& o) const noexcept override {
      return this == &o;
    }
  };

  static constexpr std::size_t kFirstWindow = 1024;
  static constexpr std::size_t kLastWindow = 64 * 1024;

  // A new window for an allocation that did not fit the current one, or the
  // resource itself for a large or over-aligned one.
  [[gnu::noinline]] void* allocateSlow(std::size_t bytes, std::size_t align) {
    if (bytes > window_ / 4 || align > alignof(std::max_align_t))
      return mono_.allocate(bytes, align);
    cur_ = reinterpret_cast<std::uintptr_t>(mono_.allocate(window_, alignof(std::max_align_t)));
    end_ = cur_ + window_;
    if (window_ < kLastWindow) window_ *= 2;
    const std::uintptr_t at = (cur_ + (align - 1)) & ~std::uintptr_t{align - 1};
    cur_ = at + bytes;
    return reinterpret_cast<void*>(at);
  }

  CountingResource upstream_;
  std::pmr::monotonic_buffer_resource mono_;
  // The window: [cur_, end_) is free.
  std::uintptr_t cur_ = 0;
  std::uintptr_t end_ = 0;
  std::size_t window_ = kFirstWindow;
  SharedSlots shared_;
};

}  // namespace quorin::common
