// A counting global operator new for benchmarks that report heap allocations
// and live heap bytes (include it in exactly one file of a benchmark program).
#pragma once

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

// The replacements below are matched pairs over malloc/free; GCC cannot see
// that through inlining.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {

// Allocations of every thread (a shared counter: a multi-threaded benchmark
// that measures scaling turns it off with countSharedAllocs).
std::atomic<uint64_t> heapAllocs{0};
std::atomic<bool> countSharedAllocs{true};
// Allocations of the calling thread.
thread_local uint64_t threadHeapAllocs = 0;
// With trackHeapBytes on: bytes held through operator new (usable sizes), and
// the most held since the last ResetHeapPeak.
std::atomic<bool> trackHeapBytes{false};
std::atomic<int64_t> heapLive{0};
std::atomic<int64_t> heapPeak{0};

inline void* countedAlloc(void* p) {
  if (p == nullptr) throw std::bad_alloc();
  ++threadHeapAllocs;
  if (countSharedAllocs.load(std::memory_order_relaxed)) {
    heapAllocs.fetch_add(1, std::memory_order_relaxed);
  }
  if (!trackHeapBytes.load(std::memory_order_relaxed)) return p;
  int64_t now =
      heapLive.fetch_add(static_cast<int64_t>(malloc_usable_size(p)), std::memory_order_relaxed) +
      static_cast<int64_t>(malloc_usable_size(p));
  int64_t peak = heapPeak.load(std::memory_order_relaxed);
  while (now > peak && !heapPeak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
  }
  return p;
}

inline void countedFree(void* p) {
  if (p == nullptr) return;
  if (trackHeapBytes.load(std::memory_order_relaxed))
    heapLive.fetch_sub(static_cast<int64_t>(malloc_usable_size(p)), std::memory_order_relaxed);
  std::free(p);
}

// Starts a new peak at the bytes held now; answers them.
[[maybe_unused]] int64_t ResetHeapPeak() {
  int64_t now = heapLive.load(std::memory_order_relaxed);
  heapPeak.store(now, std::memory_order_relaxed);
  return now;
}

}  // namespace

void* operator new(std::size_t n) { return countedAlloc(std::malloc(n == 0 ? 1 : n)); }
void* operator new(std::size_t n, std::align_val_t a) {
  std::size_t al = static_cast<std::size_t>(a);
  return countedAlloc(std::aligned_alloc(al, (n + al - 1) / al * al));
}
void operator delete(void* p) noexcept { countedFree(p); }
void operator delete(void* p, std::size_t) noexcept { countedFree(p); }
void operator delete(void* p, std::align_val_t) noexcept { countedFree(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { countedFree(p); }
