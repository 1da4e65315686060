// The conversion-state base: what every converter's per-statement state
// holds, whatever its trees.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/arena.h"
#include "common/convert/target_row.h"
#include "common/format/format.h"
#include "common/format/source_row.h"

namespace quorin::common::convert {

class ConversionState {
 public:
  // target: the row of the request's target; sourceCode: the request's
  // source dialect code.
  ConversionState(Arena& arena, const TargetRow& target, int32_t sourceCode, uint64_t handle,
                  bool inPlsql)
      : ConvertCtx(format::NewConvertCtx(true)),
        DbTxHandler(handle),
        InPLSQL(inPlsql),
        arena_(&arena),
        target_(&target),
        sourceCode_(sourceCode) {}

  Arena& A() const { return *arena_; }
  const TargetRow& Target() const { return *target_; }
  int32_t SourceCode() const { return sourceCode_; }
  const format::SourceRow& Source() const { return format::SourceRowOf(sourceCode_); }

  format::ConvertCtx ConvertCtx;
  uint64_t DbTxHandler = 0;
  bool InPLSQL = false;

 protected:
  void SetTarget(const TargetRow& target) { target_ = &target; }
  // Forgets the request's arena (a state kept for the thread's next request).
  void releaseArena() { arena_ = nullptr; }

 private:
  Arena* arena_;
  const TargetRow* target_;
  int32_t sourceCode_;
};

}  // namespace quorin::common::convert
