// The business error of converters and the driver: a state code, the state's
// message and a detail.
#pragma once

#include <string>

#include "common/errors/error.h"

namespace quorin::common::errors {

class QuorinError final : public ErrorBase {
 public:
  // The detail must be present.
  QuorinError(std::string code, std::string msg, quorin::Error err)
      : Code(std::move(code)), Msg(std::move(msg)), Err(std::move(err)) {}

  // "[" Code "]" Msg ": " detail.
  std::string Text() const override { return "[" + Code + "]" + Msg + ": " + Err.Text(); }
  quorin::Error Unwrap() const override { return Err; }
  std::string_view TypeName() const override { return "*errors.QuorinError"; }

  const std::string Code;
  const std::string Msg;
  const quorin::Error Err;
};

}  // namespace quorin::common::errors
