// The process's one symbolizer: turns recorded return addresses into
// function, file and line. Its first lookup loads the symbol and line tables
// of every loaded module, which takes a noticeable time, so WarmSymbolizer
// lets that happen on a thread of its own before any text is needed.
#pragma once

#include <mutex>

struct backtrace_state;

namespace quorin::common::errors {

// The shared libbacktrace state.
backtrace_state* SymbolizerState();
// Lookups take turns: libbacktrace fills its tables lazily with writes the
// thread sanitizer cannot pair.
std::mutex& SymbolizerMutex();
// Starts, once per process, a detached thread that loads the tables; a
// lookup made meanwhile waits for it rather than loading them again.
void WarmSymbolizer();

}  // namespace quorin::common::errors
