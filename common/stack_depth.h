// The calling thread's remaining stack, checked where parsing, walking,
// converting and printing recurse: a host thread may have a small stack, so a
// fixed nesting limit alone does not keep a deep input from overflowing it.
#pragma once

#include <cstddef>

#include "common/errors/error.h"

namespace quorin::common {

// Stack kept free below the deepest recursion: room for the frames of one
// level, of the error path that answers and of the library calls a level
// makes. The sanitizers' frames are several times larger.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr size_t kStackMargin = 192 * 1024;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || \
    __has_feature(memory_sanitizer)
inline constexpr size_t kStackMargin = 192 * 1024;
#else
inline constexpr size_t kStackMargin = 64 * 1024;
#endif
#else
inline constexpr size_t kStackMargin = 64 * 1024;
#endif

// Whether the calling thread has less than kStackMargin bytes of stack left.
// The thread's stack bounds are read once per thread; on a stack whose bounds
// are not known (a coroutine's, a signal stack) the answer is false.
bool StackRunsShort();

// The depth error answered when the stack runs short.
Error StackDepthError();

// Throws StackDepthError() when the stack runs short: for recursions that
// return no error value (walks, copies); the stage boundaries answer it.
void CheckStackDepth();

}  // namespace quorin::common
