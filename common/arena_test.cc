#include "common/arena.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory_resource>
#include <new>
#include <vector>

#include "common/ast/list.h"

namespace quorin::common {
namespace {

struct Piece {
  unsigned char* p;
  std::size_t n;
  unsigned char fill;
};

// Allocations of every size and alignment the windows cut, and the large
// ones beside them, are aligned, apart from each other and keep their bytes.
TEST(Arena, AllocationsAreAlignedAndApart) {
  std::byte buffer[512];
  for (Arena* arena : {new Arena(), new Arena(buffer, sizeof buffer)}) {
    std::vector<Piece> pieces;
    const std::size_t sizes[] = {0, 1, 3, 8, 17, 100, 255, 256, 257, 1000, 5000, 70000};
    const std::size_t aligns[] = {1, 2, 8, 16, 64};
    for (int round = 0; round < 40; ++round) {
      for (std::size_t n : sizes) {
        for (std::size_t a : aligns) {
          auto* p = static_cast<unsigned char*>(arena->Allocate(n, a));
          ASSERT_NE(p, nullptr);
          ASSERT_EQ(reinterpret_cast<std::uintptr_t>(p) % a, 0u) << n << " " << a;
          const auto fill = static_cast<unsigned char>(pieces.size());
          std::memset(p, fill, n);
          pieces.push_back({p, n, fill});
        }
      }
    }
    for (const Piece& x : pieces) {
      for (std::size_t i = 0; i < x.n; ++i) ASSERT_EQ(x.p[i], x.fill);
    }
    // Two allocations of no bytes are two places.
    EXPECT_NE(arena->Allocate(0, 1), arena->Allocate(0, 1));
    delete arena;
  }
}

// Release starts again in the caller's buffer and forgets the window.
TEST(Arena, ReleaseStartsAgainInTheFirstBlock) {
  alignas(16) std::byte buffer[4096];
  Arena arena(buffer, sizeof buffer);
  void* first = arena.Allocate(24, 8);
  EXPECT_GE(static_cast<std::byte*>(first), buffer);
  EXPECT_LT(static_cast<std::byte*>(first), buffer + sizeof buffer);
  for (int i = 0; i < 1000; ++i) (void)arena.Allocate(64, 8);
  EXPECT_GT(arena.GetStats().Blocks, 0u);
  arena.Release();
  EXPECT_EQ(arena.Allocate(24, 8), first);
  EXPECT_EQ(arena.CopyText("abc"), "abc");
}

// What the arena holds from the heap stays within one block of what was
// asked for, however long the request: small pieces fill blocks that grow to
// kMaxBlock and no further, and a large piece takes a block of its own size.
TEST(Arena, HeapBytesStayCloseToWhatWasAsked) {
  struct Case {
    std::size_t piece;
    std::size_t total;
  } cases[] = {{24, 64 << 20}, {100, 8 << 20}, {3000, 16 << 20}, {700 << 10, 32 << 20}};
  for (const Case& c : cases) {
    Arena arena;
    for (std::size_t asked = 0; asked < c.total; asked += c.piece) {
      std::memset(arena.Allocate(c.piece, 8), 1, c.piece);
    }
    const uint64_t held = arena.GetStats().BlockBytes;
    EXPECT_GE(held, c.total) << c.piece;
    EXPECT_LE(held, c.total + c.total / 16 + Arena::kMaxBlock) << c.piece;
  }
}

// A list grown through its only handle keeps every element, and each array
// it outgrows in a block of its own goes back to the heap: what the arena
// holds stays near the last array and the nodes made between the moves (a
// list that keeps them holds about twice as much). The nodes stay where they
// are, whether a few or one per element fill many blocks between two moves.
TEST(Arena, SoleListGivesBackTheArraysItOutgrows) {
  constexpr uint64_t n = 1 << 20;
  struct Case {
    uint64_t every;  // one node per this many elements
    std::size_t nodeBytes;
  } cases[] = {{4096, 8}, {1, 72}};
  for (const Case& c : cases) {
    Arena arena;
    ast::List<uint64_t> list;
    std::vector<uint64_t*> nodes;
    for (uint64_t i = 0; i < n; i++) {
      list.push_back_sole(arena, i);
      if (i % c.every == 0) {
        auto* node = static_cast<uint64_t*>(arena.Allocate(c.nodeBytes, 8));
        *node = i;
        nodes.push_back(node);
      }
    }
    ASSERT_EQ(list.size(), n);
    for (uint64_t i = 0; i < n; i++) ASSERT_EQ(list[i], i);
    for (std::size_t j = 0; j < nodes.size(); j++) ASSERT_EQ(*nodes[j], j * c.every);
    const uint64_t array = n * sizeof(uint64_t);
    const uint64_t made = nodes.size() * c.nodeBytes;
    EXPECT_LE(arena.GetStats().BlockBytes, array + array / 8 + made + 2 * Arena::kMaxBlock)
        << c.every;
  }

  Arena kept;
  ast::List<uint64_t> plain;
  for (uint64_t i = 0; i < n; i++) plain.push_back(kept, i);
  const uint64_t array = n * sizeof(uint64_t);
  EXPECT_GE(kept.GetStats().BlockBytes, 2 * array - array / 8);
}

// List::One takes one slot of the arena; appending to it, through the one
// handle or not, keeps every element.
TEST(Arena, OneElementListTakesOneSlot) {
  for (bool sole : {false, true}) {
    Arena arena;
    auto next = [&] { return reinterpret_cast<std::uintptr_t>(arena.Allocate(1, 8)); };
    std::uintptr_t before = next();
    auto list = ast::List<uint64_t>::One(arena, 1);
    EXPECT_EQ(next() - before, 8 + sizeof(uint64_t));
    for (uint64_t i = 2; i <= 9; i++) {
      sole ? list.push_back_sole(arena, i) : list.push_back(arena, i);
    }
    ASSERT_EQ(list.size(), 9u) << sole;
    for (uint64_t i = 0; i < 9; i++) EXPECT_EQ(list[i], i + 1) << sole;
  }
}

// A size no heap can give fails as std::bad_alloc, before any header
// arithmetic could wrap around to a small block.
TEST(Arena, ImpossibleSizesFail) {
  Arena arena;
  EXPECT_THROW(arena.Allocate(SIZE_MAX - 8, 8), std::bad_alloc);
  EXPECT_THROW(arena.Allocate(SIZE_MAX - 8, 64), std::bad_alloc);
  EXPECT_EQ(arena.CopyText("abc"), "abc");
}

// A container on the arena's resource takes its memory from the arena's
// blocks, and Release gives every block back.
TEST(Arena, ResourceAllocatesFromTheBlocks) {
  Arena arena;
  std::pmr::vector<int> v(arena.Resource());
  for (int i = 0; i < 100000; ++i) v.push_back(i);
  for (int i = 0; i < 100000; ++i) ASSERT_EQ(v[i], i);
  const Arena::Stats before = arena.GetStats();
  EXPECT_GE(before.BlockBytes, 100000 * sizeof(int));
  arena.Release();
  EXPECT_EQ(arena.CopyText("abc"), "abc");
  EXPECT_GT(arena.GetStats().Blocks, before.Blocks);
}

// What was made since a place of the current block is given back and cut
// again; a place of an earlier block gives nothing back, nor a newest
// allocation that ends elsewhere, and a shared slot in what went back is
// forgotten.
TEST(Arena, GiveBackSinceReusesOnlyTheCurrentBlock) {
  std::byte buffer[256];
  Arena arena(buffer, sizeof buffer);
  void* kept = arena.Allocate(16);
  void* mark = arena.Allocate(32);
  void* after = arena.Allocate(64);
  arena.Shared().slot[0] = kept;
  arena.Shared().slot[1] = after;
  EXPECT_TRUE(arena.MadeSince(mark, after));
  EXPECT_FALSE(arena.MadeSince(mark, kept));
  ASSERT_TRUE(arena.GiveBackSince(mark));
  EXPECT_EQ(arena.Shared().slot[0], kept);
  EXPECT_EQ(arena.Shared().slot[1], nullptr);
  EXPECT_EQ(arena.Allocate(32), mark);
  // Too large for the rest of the buffer: a heap block is current now.
  void* inHeap = arena.Allocate(300);
  EXPECT_FALSE(arena.GiveBackSince(mark));
  EXPECT_FALSE(arena.MadeSince(inHeap, mark));
  auto* last = static_cast<std::byte*>(arena.Allocate(8));
  EXPECT_FALSE(arena.GiveBackSince(inHeap, last));
  EXPECT_TRUE(arena.GiveBackSince(inHeap, last + 8));
  EXPECT_EQ(arena.Allocate(300), inHeap);
  EXPECT_FALSE(Arena().GiveBackSince(buffer));
}

}  // namespace
}  // namespace quorin::common
