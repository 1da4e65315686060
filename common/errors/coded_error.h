// Coded errors: an error number in the MySQL numbering, the class that raised
// it and a printf-style message template.
//
// A template is made once at load (terror's NewStd/NewStdErr) and shared;
// GenWithStackByArgs, GenWithStack and FastGenByArgs derive fresh copies with
// their own arguments, never changing the template.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <source_location>
#include <string>
#include <vector>

#include "common/errors/error.h"

namespace quorin::common::errors {

using ErrCode = int32_t;
using ErrCodeText = std::string;

class Error final : public ErrorBase {
 public:
  Error() = default;
  Error(ErrCode code, ErrCodeText codeText, std::string message, std::vector<int> redactArgPos = {})
      : code_(code),
        codeText_(std::move(codeText)),
        message_(std::move(message)),
        redactArgPos_(std::move(redactArgPos)) {}

  ErrCode Code() const { return code_; }
  const ErrCodeText& CodeText() const { return codeText_; }
  const std::string& Message() const { return message_; }
  const std::vector<strfmt::Arg>& Args() const { return args_; }
  const std::string& File() const { return file_; }
  int Line() const { return line_; }
  // The identity: the code text when not empty, else the code in decimal.
  std::string ID() const;

  std::string Text() const override;
  bool IsCauser() const override { return true; }
  quorin::Error Cause() const override { return cause_; }
  std::string_view TypeName() const override { return "*errors.Error"; }

  // A copy with these arguments, the caller's location and a recorded stack.
  [[gnu::noinline]] quorin::Error GenWithStackByArgs(
      std::initializer_list<strfmt::Arg> args = {},
      std::source_location loc = std::source_location::current()) const;
  // The same, with the message replaced by format.
  [[gnu::noinline]] quorin::Error GenWithStack(
      std::string format, std::initializer_list<strfmt::Arg> args = {},
      std::source_location loc = std::source_location::current()) const;
  // A copy with these arguments and no stack (none is recorded later either).
  quorin::Error FastGenByArgs(std::initializer_list<strfmt::Arg> args = {}) const;

 private:
  std::vector<strfmt::Arg> RedactedArgs(std::initializer_list<strfmt::Arg> args) const;

  ErrCode code_ = 0;
  ErrCodeText codeText_;
  std::string message_;
  std::vector<strfmt::Arg> args_;
  std::string file_;
  int line_ = 0;
  std::vector<int> redactArgPos_;
  quorin::Error cause_;
};

}  // namespace quorin::common::errors
