// What the optimizer-hint grammar builds, before a dialect's adapter makes
// its tree's hint nodes: one record per hint, in the request arena.
#pragma once

#include "common/ast/list.h"
#include "common/ast/shapes/records.h"
#include "common/cistr.h"

namespace quorin::common::lexer {

using ast::HintTableRecord;

struct HintRecord {
  CIStr HintName;
  CIStr QBName;
  ast::List<HintTableRecord> Tables;
};

}  // namespace quorin::common::lexer
