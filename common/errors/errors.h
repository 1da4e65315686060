// Plain errors that remember the call stack where they were made, and the
// annotations put in front of them on the way up.
//
// A chain carries at most one recorded stack: New/Errorf record one,
// AddStack/Annotate record one only when the chain has none yet.
#pragma once

#include <atomic>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "common/errors/error.h"

namespace quorin::common::errors {

// The coded error type of this package is errors::Error (coded_error.h); the
// handle is always written quorin::Error here.

// Process-wide switch of log redaction; starts off.
extern std::atomic<bool> RedactLogEnabled;

[[gnu::noinline]] quorin::Error New(std::string msg);
[[gnu::noinline]] quorin::Error ErrorfArgs(std::string_view format, std::span<const strfmt::Arg> args);
[[gnu::noinline]] quorin::Error AddStack(quorin::Error err);
// AddStack recording from skip frames above the caller.
[[gnu::noinline]] quorin::Error AddStackSkip(quorin::Error err, int skip);
[[gnu::noinline]] quorin::Error Annotate(quorin::Error err, std::string msg);
[[gnu::noinline]] quorin::Error AnnotatefArgs(quorin::Error err, std::string_view format,
                                      std::span<const strfmt::Arg> args);

// New with a printf-style message.
template <class... A>
[[gnu::always_inline]] inline quorin::Error Errorf(std::string_view format, A&&... a) {
  if constexpr (sizeof...(A) == 0) {
    return ErrorfArgs(format, {});
  } else {
    const strfmt::Arg arr[] = {strfmt::Arg(std::forward<A>(a))...};
    return ErrorfArgs(format, arr);
  }
}

// Annotate with a printf-style message; the format is not evaluated for no error.
template <class... A>
[[gnu::always_inline]] inline quorin::Error Annotatef(quorin::Error err, std::string_view format, A&&... a) {
  if (!err) return err;
  if constexpr (sizeof...(A) == 0) {
    return AnnotatefArgs(std::move(err), format, {});
  } else {
    const strfmt::Arg arr[] = {strfmt::Arg(std::forward<A>(a))...};
    return AnnotatefArgs(std::move(err), format, arr);
  }
}

// The innermost cause.
quorin::Error Cause(const quorin::Error& err);
bool HasStack(const quorin::Error& err);
// The first error of the chain that carries a recorded stack, or none.
quorin::Error GetStackTracer(const quorin::Error& err);
// Visits the cause chain, then the members of an error group; stops at the first true.
bool WalkDeep(const quorin::Error& err, const std::function<bool(const quorin::Error&)>& visitor);
// The error with its recorded stacks emptied; only for errors no other thread sees.
quorin::Error SuspendStack(quorin::Error err);

// The verbose text of any error: the text with the recorded stack.
std::string Verbose(const quorin::Error& err);

}  // namespace quorin::common::errors
