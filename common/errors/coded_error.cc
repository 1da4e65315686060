/*
 * Renders coded errors and derives new ones from shared templates. Each generator copies the
 * template, fills in the arguments through RedactedArgs and hands the copy on, either to
 * AddStackSkip for a recorded stack or to SuspendStack for an empty one that keeps later calls
 * from recording.
 */
#include "common/errors/coded_error.h"

#include <memory>

#include "common/errors/errors.h"

namespace quorin::common::errors {

std::string Error::ID() const { return codeText_.empty() ? std::to_string(code_) : codeText_; }

std::string Error::Text() const {
  std::string out = "[";
  out.append(ID());
  out.push_back(']');
  // Without arguments the message is printed as stored, so "%s near %s" keeps its placeholders.
  if (args_.empty()) {
    out.append(message_);
  } else {
    strfmt::AppendFormat(out, message_, args_);
  }
  if (cause_) {
    out.append(": ");
    out.append(cause_.Text());
  }
  return out;
}

std::vector<strfmt::Arg> Error::RedactedArgs(std::initializer_list<strfmt::Arg> args) const {
  std::vector<strfmt::Arg> out(args);
  if (RedactLogEnabled.load(std::memory_order_relaxed)) {
    for (int pos : redactArgPos_) {
      // Positions count from zero and those out of range are skipped: {1} turns ("a", "secret")
      // into ("a", "?").
      if (pos >= 0 && static_cast<size_t>(pos) < out.size()) out[pos] = strfmt::Arg("?");
    }
  }
  return out;
}

quorin::Error Error::GenWithStackByArgs(std::initializer_list<strfmt::Arg> args,
                                        std::source_location loc) const {
  auto copy = std::make_shared<Error>(*this);
  copy->args_ = RedactedArgs(args);
  copy->file_ = loc.file_name()[0] ? loc.file_name() : "<unknown>";
  copy->line_ = loc.line() ? static_cast<int>(loc.line()) : -1;
  // Skipping one more frame drops this method, so the trace starts at its caller.
  return AddStackSkip(quorin::Error(std::move(copy)), 1);
}

quorin::Error Error::GenWithStack(std::string format, std::initializer_list<strfmt::Arg> args,
                                  std::source_location loc) const {
  auto copy = std::make_shared<Error>(*this);
  copy->message_ = std::move(format);
  copy->args_ = RedactedArgs(args);
  copy->file_ = loc.file_name()[0] ? loc.file_name() : "<unknown>";
  copy->line_ = loc.line() ? static_cast<int>(loc.line()) : -1;
  return AddStackSkip(quorin::Error(std::move(copy)), 1);
}

quorin::Error Error::FastGenByArgs(std::initializer_list<strfmt::Arg> args) const {
  auto copy = std::make_shared<Error>(*this);
  copy->args_ = RedactedArgs(args);
  return SuspendStack(quorin::Error(std::move(copy)));
}

}  // namespace quorin::common::errors
