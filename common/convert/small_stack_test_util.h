// Tests: running a body on a thread with a small stack.
#pragma once

#include <gtest/gtest.h>
#include <pthread.h>

namespace quorin::common::convert::testing {

// Runs fn on a thread with a 1 MiB stack. Sanitizer and unoptimised builds
// have much larger frames (the address build compiles at -O0, where a
// converter's dispatch frame takes tens of KB a level), so they get
// 256 MiB; the optimised builds check the 1 MiB.
template <class F>
void RunOnSmallStack(F fn) {
  pthread_attr_t attr;
  pthread_attr_init(&attr);
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__) || !defined(__OPTIMIZE__)
  pthread_attr_setstacksize(&attr, 256 << 20);
#else
  pthread_attr_setstacksize(&attr, 1 << 20);
#endif
  pthread_t th;
  auto body = [](void* p) -> void* {
    (*static_cast<F*>(p))();
    return nullptr;
  };
  ASSERT_EQ(pthread_create(&th, &attr, body, &fn), 0);
  pthread_join(th, nullptr);
  pthread_attr_destroy(&attr);
}

}  // namespace quorin::common::convert::testing
