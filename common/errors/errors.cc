/*
 * Builds error chains out of three node types: a message with its stack, a wrapper that adds a
 * stack and a wrapper that adds a message. The public functions ask HasStack before they wrap, so
 * a stack is recorded only when the chain does not already count as having one. An empty stack
 * counts as well, which is how SuspendStack and switched-off recording keep later calls from
 * adding frames. Chains of wrappers are read, cleared and freed in loops, since they may grow very
 * long.
 */
#include "common/errors/errors.h"

#include <vector>

#include "common/errors/stack_recording.h"

namespace quorin::common::errors {

std::atomic<bool> RedactLogEnabled{false};

namespace {

std::atomic<bool> stackRecording{true};

// CaptureStack(skip) when stacks are recorded, else an empty stack; inlined,
// so skip counts the same frames as a direct call.
[[gnu::always_inline]] inline Stack Record(int skip) {
  if (!stackRecording.load(std::memory_order_relaxed)) return Stack{};
  return CaptureStack(skip);
}

const Stack kEmptyStack{};

class Fundamental final : public ErrorBase {
 public:
  Fundamental(std::string msg, Stack st) : msg_(std::move(msg)), stack_(st) {}
  std::string Text() const override { return msg_; }
  void AppendVerbose(std::string& out) const override {
    out.append(msg_);
    stack_.AppendVerbose(out);
  }
  // The pointer is not null even when the stack has no frames, so HasStack answers true with
  // recording off.
  const Stack* RecordedStack() const override { return &stack_; }
  void Clear() { stack_ = kEmptyStack; }
  std::string_view TypeName() const override { return "*errors.fundamental"; }

 private:
  std::string msg_;
  Stack stack_;
};

void ReleaseChain(quorin::Error link);
std::string ChainText(const ErrorBase* at);
void ChainVerbose(const ErrorBase* at, std::string& out);

class WithStack final : public ErrorBase {
 public:
  WithStack(quorin::Error err, Stack st) : err_(std::move(err)), stack_(st) {}
  // Hands the wrapped error to ReleaseChain; destroying it as a plain member would nest one
  // destructor call per link.
  ~WithStack() override { ReleaseChain(std::move(err_)); }
  std::string Text() const override { return ChainText(this); }
  void AppendVerbose(std::string& out) const override { ChainVerbose(this, out); }
  bool IsCauser() const override { return true; }
  quorin::Error Cause() const override { return err_; }
  const Stack* RecordedStack() const override { return &stack_; }
  void Clear() { stack_ = kEmptyStack; }
  const Stack& OwnStack() const { return stack_; }
  const quorin::Error& Wrapped() const { return err_; }
  quorin::Error TakeWrapped() { return std::move(err_); }
  std::string_view TypeName() const override { return "*errors.withStack"; }

 private:
  quorin::Error err_;
  Stack stack_;
};

class WithMessage final : public ErrorBase {
 public:
  WithMessage(quorin::Error cause, std::string msg, bool has)
      : cause_(std::move(cause)), msg_(std::move(msg)), causeHasStack_(has) {}
  ~WithMessage() override { ReleaseChain(std::move(cause_)); }
  std::string Text() const override { return ChainText(this); }
  void AppendVerbose(std::string& out) const override { ChainVerbose(this, out); }
  bool IsCauser() const override { return true; }
  quorin::Error Cause() const override { return cause_; }
  // The answer is stored at construction, so HasStack on an annotated chain needs no walk, and
  // adding many annotations stays linear in time.
  std::optional<bool> HasStackAnswer() const override { return causeHasStack_; }
  const quorin::Error& CauseRef() const { return cause_; }
  quorin::Error TakeCause() { return std::move(cause_); }
  const std::string& Message() const { return msg_; }
  std::string_view TypeName() const override { return "*errors.withMessage"; }

 private:
  quorin::Error cause_;
  std::string msg_;
  bool causeHasStack_;
};

// The wrappers' texts, verbose texts, stack clearing and destructors follow a
// chain in a loop, so a chain of any length is read, cleared and freed in
// constant stack.
std::string ChainText(const ErrorBase* at) {
  std::string out;
  while (at != nullptr) {
    if (auto* wm = dynamic_cast<const WithMessage*>(at)) {
      out.append(wm->Message()).append(": ");
      at = wm->CauseRef().get();
    } else if (auto* ws = dynamic_cast<const WithStack*>(at)) {
      at = ws->Wrapped().get();
    } else {
      // An error of another type ends the loop and renders the rest itself, including a cause of
      // its own.
      return out.append(at->Text());
    }
  }
  // Reached when the chain ends in an empty handle.
  return out.append("<nil>");
}

// The innermost error's verbose text first, then each wrapper's part outwards:
// an annotation's message on its own line, a recorded stack's frames.
void ChainVerbose(const ErrorBase* at, std::string& out) {
  std::vector<const ErrorBase*> wrappers;
  while (at != nullptr) {
    if (auto* wm = dynamic_cast<const WithMessage*>(at)) {
      wrappers.push_back(at);
      at = wm->CauseRef().get();
    } else if (auto* ws = dynamic_cast<const WithStack*>(at)) {
      wrappers.push_back(at);
      at = ws->Wrapped().get();
    } else {
      break;
    }
  }
  if (at != nullptr) {
    at->AppendVerbose(out);
  } else {
    out.append("<nil>");
  }
  // The list was filled from the outside in, so it is read backwards. For New("c") annotated with
  // "b" and then "a1" the output is "c", its frames, "\nb" and "\na1".
  for (auto it = wrappers.rbegin(); it != wrappers.rend(); ++it) {
    if (auto* wm = dynamic_cast<const WithMessage*>(*it)) {
      out.push_back('\n');
      out.append(wm->Message());
    } else {
      static_cast<const WithStack*>(*it)->OwnStack().AppendVerbose(out);
    }
  }
}

// Unlinks the wrappers this chain alone owns one by one, so that no destructor
// runs inside another.
void ReleaseChain(quorin::Error link) {
  // A count of one means that link is the sole owner. If another handle shares the rest of the
  // chain, the loop stops and only this reference is dropped.
  while (link && link.ptr().use_count() == 1) {
    auto* base = const_cast<ErrorBase*>(link.get());
    quorin::Error next;
    if (auto* wm = dynamic_cast<WithMessage*>(base)) {
      next = wm->TakeCause();
    } else if (auto* ws = dynamic_cast<WithStack*>(base)) {
      next = ws->TakeWrapped();
    } else {
      return;
    }
    // The assignment frees the old wrapper, and base dangles from here on. Its handle was already
    // moved out, so the ReleaseChain call in its destructor returns at once.
    link = std::move(next);
  }
}

template <class T, class... A>
quorin::Error Make(A&&... a) {
  return quorin::Error(std::make_shared<T>(std::forward<A>(a)...));
}

[[gnu::noinline]] quorin::Error AnnotateWith(quorin::Error err, std::string msg) {
  // Must be asked before err is moved into the new wrapper.
  bool has = HasStack(err);
  auto wm = Make<WithMessage>(std::move(err), std::move(msg), has);
  // With a stack further in, the message alone is enough; otherwise a stack wrapper goes round the
  // message, and so becomes the outermost node.
  if (has) return wm;
  // Frames: CaptureStack <- AnnotateWith <- Annotate(f) <- caller.
  return Make<WithStack>(std::move(wm), Record(2));
}

// Clears recorded stacks in place; only for errors no other thread can see.
// True when the chain held a stack to clear.
bool ClearStack(const quorin::Error& err) {
  bool cleared = false;
  for (auto* base = const_cast<ErrorBase*>(err.get()); base != nullptr;) {
    if (auto* wm = dynamic_cast<WithMessage*>(base)) {
      base = const_cast<ErrorBase*>(wm->CauseRef().get());
    } else if (auto* ws = dynamic_cast<WithStack*>(base)) {
      // The loop goes on after clearing, so a stack further in is emptied too.
      ws->Clear();
      cleared = true;
      base = const_cast<ErrorBase*>(ws->Wrapped().get());
    } else if (auto* f = dynamic_cast<Fundamental*>(base)) {
      f->Clear();
      return true;
    } else {
      // Another type, such as a coded error, has nothing to clear here; the result then depends on
      // the wrappers already passed.
      break;
    }
  }
  return cleared;
}

}  // namespace

// Affects later captures only; stacks already recorded keep their frames.
void SetStackRecording(bool on) { stackRecording.store(on, std::memory_order_relaxed); }
bool StackRecording() { return stackRecording.load(std::memory_order_relaxed); }

quorin::Error New(std::string msg) { return Make<Fundamental>(std::move(msg), Record(1)); }

quorin::Error ErrorfArgs(std::string_view format, std::span<const strfmt::Arg> args) {
  return Make<Fundamental>(strfmt::Format(format, args), Record(1));
}

quorin::Error AddStack(quorin::Error err) {
  if (!err) return err;
  // Returns the same handle, so a caller can compare the result with its argument.
  if (HasStack(err)) return err;
  return Make<WithStack>(std::move(err), Record(1));
}

quorin::Error AddStackSkip(quorin::Error err, int skip) {
  if (!err) return err;
  if (HasStack(err)) return err;
  // The 1 drops this function's own frame and skip drops those above it: skip 1 starts the trace
  // at the caller's caller.
  return Make<WithStack>(std::move(err), Record(1 + skip));
}

quorin::Error Annotate(quorin::Error err, std::string msg) {
  if (!err) return err;
  return AnnotateWith(std::move(err), std::move(msg));
}

quorin::Error AnnotatefArgs(quorin::Error err, std::string_view format,
                            std::span<const strfmt::Arg> args) {
  if (!err) return err;
  return AnnotateWith(std::move(err), strfmt::Format(format, args));
}

quorin::Error Cause(const quorin::Error& err) {
  quorin::Error cur = err;
  while (cur && cur->IsCauser()) {
    quorin::Error next = cur->Cause();
    // A causer without a cause is itself the innermost one, so an error that is present does not
    // yield an empty handle.
    if (!next) break;
    cur = std::move(next);
  }
  return cur;
}

bool WalkDeep(const quorin::Error& err, const std::function<bool(const quorin::Error&)>& visitor) {
  for (quorin::Error cur = err; cur;) {
    if (visitor(cur)) return true;
    if (!cur->IsCauser()) break;
    cur = cur->Cause();
  }
  if (err) {
    if (const auto* members = err->Errors()) {
      // Each member of err is walked as a chain of its own, with its own members; a true from the
      // visitor ends the recursion at every level.
      for (const auto& m : *members) {
        if (WalkDeep(m, visitor)) return true;
      }
    }
  }
  return false;
}

quorin::Error GetStackTracer(const quorin::Error& err) {
  quorin::Error found;
  WalkDeep(err, [&](const quorin::Error& e) {
    // The walk starts outside, so the outermost recorded stack is the one found.
    if (e->RecordedStack() != nullptr) {
      found = e;
      return true;
    }
    return false;
  });
  return found;
}

bool HasStack(const quorin::Error& err) {
  if (!err) return false;
  // A stored answer is final, whether true or false; only errors without one are searched.
  if (auto ans = err->HasStackAnswer()) return *ans;
  return static_cast<bool>(GetStackTracer(err));
}

quorin::Error SuspendStack(quorin::Error err) {
  if (!err) return err;
  if (ClearStack(err)) return err;
  // Nothing was there to clear, so an empty stack is wrapped round the error. HasStack is true
  // from now on, and AddStack and Annotate record nothing. The result is a new handle, unlike the
  // case above.
  return Make<WithStack>(std::move(err), kEmptyStack);
}

std::string Verbose(const quorin::Error& err) { return err.Verbose(); }

}  // namespace quorin::common::errors
