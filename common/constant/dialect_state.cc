/*
 * Keeps one dialect state per thread; a scope object copies it before overwriting and moves it
 * back on destruction, so nested scopes must end in reverse order, as local objects do.
 */
#include "common/constant/dialect_state.h"

namespace quorin::common::constant {

DialectState& CurrentDialectState() {
  thread_local DialectState state;
  return state;
}

ScopedDialectState::ScopedDialectState(std::string_view source, int32_t sourceCode,
                                       std::string_view target, int32_t targetCode)
    : saved_(CurrentDialectState()) {
  DialectState& s = CurrentDialectState();
  s.SourceDialect.assign(source);
  s.SourceDialectCode = sourceCode;
  s.TargetDialect.assign(target);
  s.TargetDialectCode = targetCode;
}

ScopedDialectState::~ScopedDialectState() { CurrentDialectState() = std::move(saved_); }

}  // namespace quorin::common::constant
