// Passing a failure on: the one way a function returns the failure of a step
// it called.
//
//   QUORIN_TRY(auto* x, ConvExprNode(v, e));   // x = the value, or return the failure
//   QUORIN_TRY(out->L, ConvExprNode(v, e->L));
//   QUORIN_PASS(convList(v, in, out));         // return the failure, if any
//
// Both work on a Result<T> or a Status, in a function returning any
// Result<U> or a Status.
#pragma once

#include <expected>
#include <utility>

#include "common/errors/error.h"

namespace quorin::common::errors {

// A failure on its way out; becomes a failed Result of any type or a Status.
struct Failure {
  quorin::Error Err;
  template <class T>
  operator Result<T>() && {
    return std::unexpected(std::move(Err));
  }
  operator Status() && { return Status(std::move(Err)); }
};

inline bool Ok(const Status& s) { return s.ok(); }
template <class T>
bool Ok(const Result<T>& r) {
  return r.has_value();
}

inline Failure FailureOf(const Status& s) { return Failure{s.error()}; }
template <class T>
Failure FailureOf(const Result<T>& r) {
  return Failure{r.error()};
}

}  // namespace quorin::common::errors

#define QUORIN_TRY_CAT_(a, b) a##b
#define QUORIN_TRY_CAT(a, b) QUORIN_TRY_CAT_(a, b)
#define QUORIN_TRY_(tmp, lhs, expr)                                                        \
  auto tmp = (expr);                                                                       \
  if (!::quorin::common::errors::Ok(tmp)) return ::quorin::common::errors::FailureOf(tmp); \
  lhs = *std::move(tmp)
// lhs = the value of expr, or return its failure (a statement, not an expression).
#define QUORIN_TRY(lhs, expr) QUORIN_TRY_(QUORIN_TRY_CAT(quorinTry_, __LINE__), lhs, expr)
// Returns the failure of expr, if any.
#define QUORIN_PASS(expr)                                      \
  do {                                                         \
    auto quorinPass_ = (expr);                                 \
    if (!::quorin::common::errors::Ok(quorinPass_))            \
      return ::quorin::common::errors::FailureOf(quorinPass_); \
  } while (false)
