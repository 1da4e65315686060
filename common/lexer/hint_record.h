// What the optimizer-hint grammar builds, before a dialect's adapter makes
// its tree's hint nodes: one record per hint, in the request arena.
#pragma once

#include "common/ast/list.h"
#include "common/cistr.h"

namespace quorin::common::lexer {

struct HintTableRecord {
  CIStr DBName;
  CIStr TableName;
  CIStr QBName;
  ast::List<CIStr> PartitionList;
};

struct HintRecord {
  CIStr HintName;
  CIStr QBName;
  ast::List<HintTableRecord> Tables;
};

}  // namespace quorin::common::lexer
