// The error handle of the library.
//
// `quorin::Error` is a cheap, immutable, shareable handle to an error value
// (an `ErrorBase`); an empty handle means "no error". Expected failures travel
// as `Status` (ok or an Error) and `Result<T>` (std::expected<T, Error>).
// Chains are walked through the capabilities of ErrorBase: Cause (the
// causer capability), Unwrap, HasStack (stack-trace aware), the recorded
// stack (stack tracer) and Errors (error group).
#pragma once

#include <cstdint>
#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/strfmt/strfmt.h"

namespace quorin {

class Error;

// Raw return addresses of a thread, innermost first; resolved only when rendered.
struct Stack {
  static constexpr int kMaxFrames = 32;
  int size = 0;
  uintptr_t pcs[kMaxFrames] = {};

  // Appends the verbose form: per frame "\n" func "\n\t" file ":" line.
  void AppendVerbose(std::string& out) const;
};

// Records the calling thread's stack; skip counts frames above the caller of Capture.
Stack CaptureStack(int skip);

class ErrorBase : public common::strfmt::Formattable {
 public:
  // The text ("%s", "%v").
  virtual std::string Text() const = 0;
  // Appends the verbose text ("%+v"); by default the text.
  virtual void AppendVerbose(std::string& out) const { out.append(Text()); }
  // Causer capability: whether Cause() is offered, and the cause.
  virtual bool IsCauser() const { return false; }
  virtual Error Cause() const;
  // The next error of the chain for Is/As (by default the cause).
  virtual Error Unwrap() const;
  // Stack-trace aware capability (HasStack), when offered.
  virtual std::optional<bool> HasStackAnswer() const { return std::nullopt; }
  // Stack tracer capability: the recorded stack, when the error carries one.
  virtual const Stack* RecordedStack() const { return nullptr; }
  // Error group capability: the member errors.
  virtual const std::vector<Error>* Errors() const { return nullptr; }
  // Whether this error counts as the target of Is (besides identity).
  virtual bool IsTarget(const ErrorBase& /*target*/) const { return false; }

  void FormatValue(std::string& out, const common::strfmt::Spec& spec) const override;
  bool IsError() const override { return true; }
  std::string_view TypeName() const override { return "error"; }
};

class Error {
 public:
  Error() = default;
  Error(std::nullptr_t) {}
  explicit Error(std::shared_ptr<const ErrorBase> p) : p_(std::move(p)) {}

  explicit operator bool() const { return p_ != nullptr; }
  const ErrorBase* get() const { return p_.get(); }
  const ErrorBase* operator->() const { return p_.get(); }
  const std::shared_ptr<const ErrorBase>& ptr() const { return p_; }

  // The text; "<nil>" for no error.
  std::string Text() const { return p_ ? p_->Text() : std::string("<nil>"); }
  // The verbose text (text and recorded stack).
  std::string Verbose() const;

  // This node of the chain as T, or null.
  template <class T>
  const T* Get() const {
    return dynamic_cast<const T*>(p_.get());
  }

  common::strfmt::Arg ToFmtArg() const { return common::strfmt::Arg(p_); }

  friend bool operator==(const Error& a, const Error& b) { return a.p_ == b.p_; }

 private:
  std::shared_ptr<const ErrorBase> p_;
};

// Ok, or an error.
class [[nodiscard]] Status {
 public:
  Status() = default;
  Status(Error e) : err_(std::move(e)) {}
  static Status OK() { return Status(); }
  bool ok() const { return !err_; }
  const Error& error() const { return err_; }
  std::string Text() const { return err_ ? err_.Text() : std::string("OK"); }

 private:
  Error err_;
};

template <class T>
using Result = std::expected<T, Error>;

inline std::unexpected<Error> Unexpected(Error e) { return std::unexpected<Error>(std::move(e)); }

// Walks Unwrap links: the next error of the chain, or none.
Error Unwrap(const Error& err);
// True when err or an error of its Unwrap chain is target (or counts as it).
bool Is(const Error& err, const Error& target);
// The first error of the Unwrap chain that is a T.
template <class T>
const T* As(const Error& err) {
  for (Error e = err; e; e = Unwrap(e)) {
    if (auto* t = e.Get<T>()) return t;
  }
  return nullptr;
}

}  // namespace quorin
