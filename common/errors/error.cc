/*
 * Captures stacks as raw addresses and looks up function, file and line only when verbose text is
 * wanted. It also holds the default behaviour of ErrorBase and the walk along Unwrap links that Is
 * uses. The symbolizer state and its mutex are shared by the whole process.
 */
#include "common/errors/error.h"

#include <backtrace.h>
#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "common/errors/symbolizer.h"

namespace quorin {

namespace {

backtrace_state* State() { return common::errors::SymbolizerState(); }

struct Capture {
  Stack* stack;
  int skip;
};

int OnPc(void* data, uintptr_t pc) {
  auto* c = static_cast<Capture*>(data);
  // A nonzero return ends the walk; here at an address that cannot be a frame, below when the
  // fixed array is full.
  if (pc == static_cast<uintptr_t>(-1) || pc == 0) return 1;
  if (c->skip > 0) {
    --c->skip;
    return 0;
  }
  c->stack->pcs[c->stack->size++] = pc;
  return c->stack->size >= Stack::kMaxFrames ? 1 : 0;
}

struct Frame {
  std::string func;
  std::string file;
  int line = 0;
  bool found = false;
};

int OnPcInfo(void* data, uintptr_t, const char* file, int line, const char* func) {
  auto* f = static_cast<Frame*>(data);
  // One address can be reported several times when calls were inlined; the first report with a
  // name wins.
  if (f->found) return 0;
  if (func != nullptr) {
    f->func = func;
    f->file = file ? file : "";
    f->line = line;
    f->found = true;
  }
  return 0;
}

void OnSym(void* data, uintptr_t, const char* sym, uintptr_t, uintptr_t) {
  auto* f = static_cast<Frame*>(data);
  if (sym != nullptr && !f->found) {
    f->func = sym;
    f->found = true;
  }
}

// Lookup failures are dropped: the frame stays not found and AppendVerbose prints a placeholder.
void OnError(void*, const char*, int) {}

std::string Demangle(const std::string& name) {
  int status = 0;
  char* d = abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status);
  // A name that is not a mangled C++ name is kept as it is.
  if (d == nullptr) return name;
  std::string out(d);
  std::free(d);
  return out;
}

}  // namespace

namespace common::errors {

backtrace_state* SymbolizerState() {
  static backtrace_state* state = backtrace_create_state(nullptr, 1, nullptr, nullptr);
  return state;
}

std::mutex& SymbolizerMutex() {
  static std::mutex mu;
  return mu;
}

}  // namespace common::errors

[[gnu::noinline]] Stack CaptureStack(int skip) {
  Stack s;
  Capture c{&s, skip};
  // Frame 0 is this function.
  backtrace_simple(State(), 1, OnPc, OnError, &c);
  return s;
}

void Stack::AppendVerbose(std::string& out) const {
  for (int i = 0; i < size; ++i) {
    Frame f;
    {
      std::lock_guard lock(common::errors::SymbolizerMutex());
      backtrace_pcinfo(State(), pcs[i], OnPcInfo, OnError, &f);
      // The symbol table gives a name without a place, so such a frame prints its function and
      // then "unknown:0".
      if (!f.found) backtrace_syminfo(State(), pcs[i], OnSym, OnError, &f);
    }
    if (!f.found) {
      out.append("\nunknown:0");
      continue;
    }
    out.push_back('\n');
    out.append(Demangle(f.func));
    out.append("\n\t");
    out.append(f.file.empty() ? std::string("unknown") : f.file);
    out.push_back(':');
    out.append(std::to_string(f.line));
  }
}

Error ErrorBase::Cause() const { return Error(); }
Error ErrorBase::Unwrap() const { return Cause(); }

void ErrorBase::FormatValue(std::string& out, const common::strfmt::Spec& spec) const {
  if (spec.verb == 'v' && spec.plus) {
    AppendVerbose(out);
  } else {
    out.append(Text());
  }
}

std::string Error::Verbose() const {
  if (!p_) return "<nil>";
  std::string out;
  p_->AppendVerbose(out);
  return out;
}

Error Unwrap(const Error& err) { return err ? err->Unwrap() : Error(); }

bool Is(const Error& err, const Error& target) {
  // An empty target matches only an empty err.
  if (!target) return !err;
  for (Error e = err; e; e = Unwrap(e)) {
    // Equality compares the objects held, not their texts; two errors with equal text differ
    // unless IsTarget accepts the other.
    if (e == target || e->IsTarget(*target.get())) return true;
  }
  return false;
}

}  // namespace quorin
