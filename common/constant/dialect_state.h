// The request's dialect state: the source and target dialect name and code of
// the request being handled on this thread. Set by the driver before a
// statement is routed (and by analyses and the PL/SQL converter); read by
// identifiers, printers, parsers and converters. Thread-local, so concurrent
// requests never see each other's.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quorin::common::constant {

struct DialectState {
  std::string SourceDialect;
  int32_t SourceDialectCode = 0;
  std::string TargetDialect;
  int32_t TargetDialectCode = 0;
};

// This thread's current dialect state.
DialectState& CurrentDialectState();

// Sets the dialect state for a scope and restores the previous one after it.
class ScopedDialectState {
 public:
  ScopedDialectState(std::string_view source, int32_t sourceCode, std::string_view target,
                     int32_t targetCode);
  ~ScopedDialectState();
  ScopedDialectState(const ScopedDialectState&) = delete;
  ScopedDialectState& operator=(const ScopedDialectState&) = delete;

 private:
  DialectState saved_;
};

}  // namespace quorin::common::constant
