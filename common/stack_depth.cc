#include "common/stack_depth.h"

#include <pthread.h>

#include <cstdint>

#include "common/errors/errors.h"

namespace quorin::common {

namespace {

struct StackBounds {
  bool read = false;
  uintptr_t low = 0;   // lowest usable address (above the guard), 0 when unknown
  uintptr_t high = 0;  // one past the highest
};

thread_local StackBounds bounds;

void readBounds(StackBounds& b) {
  b.read = true;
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

}  // namespace

[[gnu::noinline]] bool StackRunsShort() {
  StackBounds& b = bounds;
  if (!b.read) readBounds(b);
  const auto here = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
  if (b.low == 0 || here < b.low || here >= b.high) return false;
  return here - b.low < kStackMargin;
}

Error StackDepthError() {
  return errors::New("the expression nests deeper than the stack of the calling thread allows");
}

void CheckStackDepth() {
  if (StackRunsShort()) throw StackDepthError();
}

}  // namespace quorin::common
