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

  // "[" Code "]" Msg ": " detail; a message with a placeholder (BVQ00005,
  // BVQ00006) takes the detail there instead, so no bare "%s" is printed.
  std::string Text() const override {
    std::string out = "[" + Code + "]";
    if (auto at = Msg.find("%s"); at != std::string::npos) {
      return out.append(Msg, 0, at).append(Err.Text()).append(Msg, at + 2);
    }
    return out.append(Msg).append(": ").append(Err.Text());
  }
  quorin::Error Unwrap() const override { return Err; }
  std::string_view TypeName() const override { return "*errors.QuorinError"; }

  const std::string Code;
  const std::string Msg;
  const quorin::Error Err;
};

}  // namespace quorin::common::errors
