// The process's one symbolizer: turns recorded return addresses into
// function, file and line. Its first lookup loads the symbol and line tables
// of every loaded module, which takes a noticeable time, so WarmSymbolizer
// lets that happen on a thread of its own before any text is needed.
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
// Starts, once per process, a detached thread that loads the tables.
void WarmSymbolizer();
// Whether that thread is still loading them: a text needed meanwhile names
// each frame by its module and offset (addr2line reads them) rather than
// making its request wait.
bool SymbolizerLoading();
// Returns once no thread is loading the tables.
void AwaitSymbolizer();
// A frame as "module+0xoffset", else as its address.
void AppendRawFrame(std::string& out, uintptr_t pc);

}  // namespace quorin::common::errors
