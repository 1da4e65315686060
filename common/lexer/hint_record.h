// What the optimizer-hint grammar builds, before a dialect's adapter makes
// its tree's hint nodes: one record per hint, in the request arena.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/ast/list.h"
#include "common/ast/shapes/records.h"
#include "common/cistr.h"

namespace quorin::common::lexer {

using ast::HintTableRecord;

struct HintRecord {
  CIStr HintName;
  CIStr QBName;
  ast::List<HintTableRecord> Tables;
  // The scalar argument of MAX_EXECUTION_TIME (a number) or SET_VAR (a
  // variable and its value as written).
  enum DataKind : uint8_t { NoData, Number, Assignment };
  DataKind Data = NoData;
  uint64_t Uint64 = 0;
  std::string_view VarName;
  std::string_view Value;
};

}  // namespace quorin::common::lexer
