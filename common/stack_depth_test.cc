#include "common/stack_depth.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <cstring>

namespace quorin::common {
namespace {

// 1 KB on the thread's own stack: a run-time size keeps it there, where
// AddressSanitizer would move a fixed-size local to a fake stack of its own
// (which the check rightly does not count).
volatile size_t kFrameBytes = 1024;
#define QUORIN_STACK_KB() static_cast<volatile char*>(__builtin_alloca(kFrameBytes))

// Recurses with a 1 KB frame until the stack runs short; answers the depth.
[[gnu::noinline]] int descend(int depth) {
  volatile char* frame = QUORIN_STACK_KB();
  std::memset(const_cast<char*>(frame), depth & 0xFF, 1024);
  if (StackRunsShort() || depth > 100000) return depth;
  return descend(depth + 1) + (frame[depth % 1024] & 0);
}

struct DepthRun {
  size_t stack = 0;
  bool shortAtStart = true;
  int depth = 0;
  bool thrown = false;
};

void* onThread(void* arg) {
  auto* r = static_cast<DepthRun*>(arg);
  r->shortAtStart = StackRunsShort();
  r->depth = descend(0);
  try {
    // Deep already: one more check throws the depth error.
    struct Deep {
      [[gnu::noinline]] static void go(int n) {
        volatile char* frame = QUORIN_STACK_KB();
        frame[0] = static_cast<char>(n);
        CheckStackDepth();
        if (n < 1000000) go(n + 1);
        frame[1] = frame[0];  // keeps the frame live across the call
      }
    };
    Deep::go(0);
  } catch (const Error& e) {
    r->thrown = e.Text().find("nests deeper") != std::string::npos;
  }
  return nullptr;
}

// On threads of small stacks the check stops a recursion before the stack's
// end, leaving the margin; the throwing form answers the depth error.
TEST(StackDepth, StopsBeforeTheEndOfSmallStacks) {
  for (size_t kb : {256, 512, 1024}) {
    DepthRun r;
    r.stack = kb * 1024;
    pthread_attr_t attr;
    ASSERT_EQ(pthread_attr_init(&attr), 0);
    ASSERT_EQ(pthread_attr_setstacksize(&attr, r.stack), 0);
    pthread_t th;
    ASSERT_EQ(pthread_create(&th, &attr, onThread, &r), 0);
    ASSERT_EQ(pthread_join(th, nullptr), 0);
    pthread_attr_destroy(&attr);
    EXPECT_FALSE(r.shortAtStart) << kb;
    EXPECT_GT(r.depth, 0) << kb;
    EXPECT_LT(r.depth, static_cast<int>(kb)) << kb;
    EXPECT_TRUE(r.thrown) << kb;
  }
  EXPECT_FALSE(StackRunsShort());
}

}  // namespace
}  // namespace quorin::common
