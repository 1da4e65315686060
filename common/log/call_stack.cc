#include "common/log/call_stack.h"

#include <backtrace.h>
#include <cxxabi.h>

#include <cstdlib>
#include <mutex>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/errors/symbolizer.h"

namespace quorin::common::log {

namespace {

backtrace_state* state() { return errors::SymbolizerState(); }

struct Frame {
  std::string func;
  std::string file;
  int line = 0;
};

int onPcInfo(void* data, uintptr_t, const char* file, int line, const char* func) {
  if (func == nullptr) return 0;
  static_cast<std::vector<Frame>*>(data)->push_back({func, file ? file : "unknown", line});
  return 0;
}

void onSym(void* data, uintptr_t, const char* sym, uintptr_t, uintptr_t) {
  if (sym != nullptr) *static_cast<std::string*>(data) = sym;
}

void onError(void*, const char*, int) {}

std::string demangle(const std::string& name) {
  int status = 0;
  char* d = abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status);
  if (d == nullptr) return name;
  std::string out(d);
  std::free(d);
  return out;
}

bool isLogEntryPoint(const Frame& f) {
  return std::string_view(f.file).ends_with("common/log/log.h");
}

// The frames of one return address, names demangled; symbolizing is costly,
// so each thread keeps what it resolved.
const std::vector<Frame>& framesOf(uintptr_t pc) {
  constexpr size_t kMaxCached = 4096;
  thread_local std::unordered_map<uintptr_t, std::vector<Frame>> cache;
  if (auto it = cache.find(pc); it != cache.end()) return it->second;
  if (cache.size() >= kMaxCached) cache.clear();
  std::vector<Frame> frames;
  {
    // Lookups take turns (only on a thread's first sight of pc).
    std::lock_guard<std::mutex> lock(errors::SymbolizerMutex());
    // Return addresses: look up the call instruction before them.
    backtrace_pcinfo(state(), pc - 1, onPcInfo, onError, &frames);
    // The symbol table names the outermost (not inlined) function in full.
    std::string sym;
    backtrace_syminfo(state(), pc - 1, onSym, onError, &sym);
    if (!sym.empty()) {
      if (frames.empty()) {
        frames.push_back({sym, "unknown", 0});
      } else {
        frames.back().func = sym;
      }
    }
  }
  for (Frame& f : frames) f.func = demangle(f.func);
  return cache.emplace(pc, std::move(frames)).first->second;
}

}  // namespace

void AppendCallStack(std::string& out, const quorin::Stack& s) {
  bool first = true;
  for (int i = 0; i < s.size; ++i) {
    const std::vector<Frame>& frames = framesOf(s.pcs[i]);
    if (frames.empty()) {
      if (!first) out.push_back('\n');
      out.append("unknown:0");
      first = false;
      continue;
    }
    size_t k = 0;
    if (i == 0) {
      while (k + 1 < frames.size() && isLogEntryPoint(frames[k])) ++k;
    }
    for (; k < frames.size(); ++k) {
      if (!first) out.push_back('\n');
      first = false;
      out.append(frames[k].func);
      out.append("\n\t");
      out.append(frames[k].file);
      out.push_back(':');
      out.append(std::to_string(frames[k].line));
    }
  }
}

}  // namespace quorin::common::log
