#include "common/stack_depth.h"

#include <pthread.h>

#include <cstdint>

#include "common/errors/errors.h"

namespace quorin::common {

namespace {

// Zero (the state of a thread that has not read them yet) until read; an
// empty range once read when the thread's bounds are not known.
struct StackBounds {
  // low + kStackMargin once read, the largest address before: a frame below
  // it takes the exact test.
  uintptr_t limit = UINTPTR_MAX;
  uintptr_t low = 0;   // lowest usable address (above the guard)
  uintptr_t high = 0;  // one past the highest
};

thread_local StackBounds bounds;

void readBounds(StackBounds& b) {
  b.low = 1;
  b.high = 1;
  pthread_attr_t attr;
  if (pthread_getattr_np(pthread_self(), &attr) != 0) return;
  void* addr = nullptr;
  size_t size = 0;
  size_t guard = 0;
  if (pthread_attr_getstack(&attr, &addr, &size) == 0 && addr != nullptr && size > 0) {
    (void)pthread_attr_getguardsize(&attr, &guard);
    b.low = reinterpret_cast<uintptr_t>(addr) + guard;
    b.high = reinterpret_cast<uintptr_t>(addr) + size;
  }
  pthread_attr_destroy(&attr);
}

// The thread's first check reads the bounds; then the exact test.
[[gnu::noinline, gnu::cold]] bool slowCheck(uintptr_t here) {
  StackBounds& b = bounds;
  if (b.high == 0) {
    readBounds(b);
    b.limit = b.low <= UINTPTR_MAX - kStackMargin ? b.low + kStackMargin : UINTPTR_MAX;
  }
  return here >= b.low && here < b.high && here - b.low < kStackMargin;
}

}  // namespace

// One look-up of the thread's bounds and one comparison on the common path
// (a thread-local of a shared library costs a call each time its address is
// taken): a frame at or above the limit has the margin, or lies above the
// stack's top. Near the bottom, below it or before the first read the exact
// test decides.
[[gnu::noinline]] bool StackRunsShort() {
  const auto here = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
  if (here < bounds.limit) [[unlikely]]
    return slowCheck(here);
  return false;
}

Error StackDepthError() {
  return errors::New("the expression nests deeper than the stack of the calling thread allows");
}

void CheckStackDepth() {
  if (StackRunsShort()) throw StackDepthError();
}

}  // namespace quorin::common
