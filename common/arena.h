// The request arena.
//
// Each request owns one Arena for its syntax trees and temporary texts. It is a
// bump allocator over a chain of blocks taken from the heap: small allocations
// are cut inline from the current block, blocks double from the first size up
// to kMaxBlock (so the last one never holds more than that unused), and an
// allocation too large for a block gets a block of its own. Memory goes back
// to the heap only on Release or when the arena goes away. Objects made in an
// arena are never freed one by one and their destructors never run, so New
// accepts only trivially destructible types; containers inside such objects
// hold arena memory (ast::List, std::string_view into the request text or the
// arena).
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
  // What the arena holds from the heap: Blocks allocations, BlockBytes bytes.
  struct Stats {
    uint64_t Blocks = 0;
    uint64_t BlockBytes = 0;
  };

  // The largest block the chain grows to; larger allocations get their own.
  static constexpr std::size_t kMaxBlock = std::size_t{1} << 20;

  explicit Arena(std::size_t firstBlockBytes = 16 * 1024)
      : first_(clampFirst(firstBlockBytes)), next_(first_), resource_(*this) {}
  // Starts in the caller's buffer (often on the stack) before going to the heap.
  Arena(void* buffer, std::size_t bytes) : Arena() {
    buffer_ = buffer;
    bufferBytes_ = bytes;
    cur_ = reinterpret_cast<std::uintptr_t>(buffer);
    end_ = cur_ + bytes;
  }
  Arena(const Arena&) = delete;
  Arena& operator=(const Arena&) = delete;
  ~Arena() { freeBlocks(); }

  std::pmr::memory_resource* Resource() { return &resource_; }

  // Small allocations are cut from the current block, inline; the rest take
  // a new block.
  void* Allocate(std::size_t bytes, std::size_t align = alignof(std::max_align_t)) {
    if (bytes == 0) bytes = 1;
    const std::uintptr_t at = (cur_ + (align - 1)) & ~std::uintptr_t{align - 1};
    if (at >= cur_ && at <= end_ && bytes <= end_ - at) [[likely]] {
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

  // Moves an array of oldBytes at old (keepBytes of them in use) to newBytes
  // of arena memory, and answers the new place. When old is a recent block
  // of its own, that block goes back to the heap: nothing may point into it
  // any more. Otherwise it stays in the arena, as with Allocate.
  void* Regrow(void* old, std::size_t oldBytes, std::size_t keepBytes, std::size_t newBytes,
               std::size_t align) {
    void* p = Allocate(newBytes, align);
    if (keepBytes != 0) std::memcpy(p, old, keepBytes);
    if (old != nullptr && oldBytes > 256 && align <= alignof(std::max_align_t)) freeOwnBlock(old);
    return p;
  }

  // A copy of s in the arena (the empty text needs no memory).
  std::string_view CopyText(std::string_view s) {
    if (s.empty()) return {};
    char* p = static_cast<char*>(Allocate(s.size(), 1));
    std::memcpy(p, s.data(), s.size());
    return {p, s.size()};
  }

  // Gives back what was made since p, when p lies in the current block (the
  // block the next small allocation is cut from): nothing made at or after p
  // may be used any more. Answers whether it did.
  bool GiveBackSince(const void* p) {
    const auto at = reinterpret_cast<std::uintptr_t>(p);
    const std::uintptr_t start = blocks_ != nullptr ? reinterpret_cast<std::uintptr_t>(blocks_ + 1)
                                                    : reinterpret_cast<std::uintptr_t>(buffer_);
    if (start == 0 || at < start || at > cur_) return false;
    for (void*& slot : shared_.slot) {
      const auto q = reinterpret_cast<std::uintptr_t>(slot);
      if (q >= at && q < cur_) slot = nullptr;
    }
    cur_ = at;
    return true;
  }

  // As GiveBackSince(p), when the newest allocation ends at end.
  bool GiveBackSince(const void* p, const void* end) {
    return reinterpret_cast<std::uintptr_t>(end) == cur_ && GiveBackSince(p);
  }

  // Whether p was cut from the current block at or after mark.
  bool MadeSince(const void* mark, const void* p) const {
    const auto q = reinterpret_cast<std::uintptr_t>(p);
    return q >= reinterpret_cast<std::uintptr_t>(mark) && q < cur_;
  }

  // Gives back all that was made in the arena: it starts again in its first
  // block (the caller's buffer, if it had one). Nothing made before may be
  // used after.
  void Release() {
    freeBlocks();
    cur_ = reinterpret_cast<std::uintptr_t>(buffer_);
    end_ = cur_ + (buffer_ != nullptr ? bufferBytes_ : 0);
    next_ = first_;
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

  Stats GetStats() const { return stats_; }

 private:
  // The arena as a memory resource; deallocation gives nothing back.
  class ArenaResource final : public std::pmr::memory_resource {
   public:
    explicit ArenaResource(Arena& a) : arena_(a) {}

   private:
    void* do_allocate(std::size_t bytes, std::size_t align) override {
      return arena_.Allocate(bytes, align);
    }
    void do_deallocate(void*, std::size_t, std::size_t) override {}
    bool do_is_equal(const std::pmr::memory_resource& o) const noexcept override {
      return this == &o;
    }
    Arena& arena_;
  };

  // The header of a heap block; its bytes follow.
  struct alignas(std::max_align_t) BlockHeader {
    BlockHeader* next;
    // The usable bytes of a block of its own (0 for a block of the chain).
    std::size_t own;
  };

  static constexpr std::size_t clampFirst(std::size_t n) {
    return n < 1024 ? 1024 : n > kMaxBlock ? kMaxBlock : n;
  }

  // A heap block of at least bytes usable bytes, linked for Release.
  std::uintptr_t newBlock(std::size_t bytes, bool own = false) {
    const std::size_t total = sizeof(BlockHeader) + bytes;
    auto* h = static_cast<BlockHeader*>(::operator new(total));
    BlockHeader*& list = own ? ownBlocks_ : blocks_;
    h->next = list;
    h->own = own ? bytes : 0;
    list = h;
    stats_.Blocks++;
    stats_.BlockBytes += total;
    return reinterpret_cast<std::uintptr_t>(h + 1);
  }

  static void freeList(BlockHeader*& list) {
    while (list != nullptr) {
      BlockHeader* next = list->next;
      ::operator delete(list);
      list = next;
    }
  }
  void freeBlocks() {
    freeList(blocks_);
    freeList(ownBlocks_);
  }

  // Gives back the block of its own that starts at p, when it is one of the
  // few newest blocks of their own (a growing array's is, however many chain
  // blocks the nodes made between two of its moves took).
  void freeOwnBlock(void* p) {
    BlockHeader** link = &ownBlocks_;
    for (int i = 0; i < 8 && *link != nullptr; i++, link = &(*link)->next) {
      BlockHeader* h = *link;
      if (static_cast<void*>(h + 1) != p) continue;
      *link = h->next;
      stats_.Blocks--;
      stats_.BlockBytes -= sizeof(BlockHeader) + h->own;
      ::operator delete(h);
      return;
    }
  }

  // A new block for an allocation that did not fit the current one, or a
  // block of its own for a large or over-aligned one (the current block
  // stays current).
  [[gnu::noinline]] void* allocateSlow(std::size_t bytes, std::size_t align) {
    // No heap gives this much; the sums below cannot wrap.
    if (bytes > (std::size_t{1} << 62) || align > (std::size_t{1} << 20)) throw std::bad_alloc();
    if (align > alignof(std::max_align_t) || bytes > next_ / 4) {
      const std::size_t pad = align > alignof(std::max_align_t) ? align : 0;
      const std::uintptr_t p = newBlock(bytes + pad, pad == 0);
      return reinterpret_cast<void*>((p + (align - 1)) & ~std::uintptr_t{align - 1});
    }
    cur_ = newBlock(next_);
    end_ = cur_ + next_;
    if (next_ < kMaxBlock) next_ *= 2;
    const std::uintptr_t at = (cur_ + (align - 1)) & ~std::uintptr_t{align - 1};
    cur_ = at + bytes;
    return reinterpret_cast<void*>(at);
  }

  // [cur_, end_) is free in the current block.
  std::uintptr_t cur_ = 0;
  std::uintptr_t end_ = 0;
  // The chain's blocks, and apart from them the blocks of their own.
  BlockHeader* blocks_ = nullptr;
  BlockHeader* ownBlocks_ = nullptr;
  std::size_t first_;
  // The size of the next block of the chain.
  std::size_t next_;
  void* buffer_ = nullptr;
  std::size_t bufferBytes_ = 0;
  Stats stats_;
  SharedSlots shared_;
  ArenaResource resource_;
};

}  // namespace quorin::common
