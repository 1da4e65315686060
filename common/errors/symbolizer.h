// The process's one symbolizer: turns recorded return addresses into
// function, file and line. Its first lookup, when a stack is first printed,
// loads the symbol and line tables of every loaded module (tens of MB): a
// process that prints no stack never pays for them.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>

struct backtrace_state;

namespace quorin::common::errors {

// The shared libbacktrace state.
backtrace_state* SymbolizerState();
// Lookups take turns: libbacktrace fills its tables lazily with writes the
// thread sanitizer cannot pair.
std::mutex& SymbolizerMutex();

}  // namespace quorin::common::errors
