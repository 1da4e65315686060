// The DML image rewrite's row of one target: every decision it makes by
// target, one field each, one row per dialect code, built once.
#pragma once

#include <cstdint>

namespace quorin::family::to_oracle::images {

struct DmlImageRow {
  // An empty string written by a statement is NULL on the target.
  bool EmptyStringIsNull = false;
  // A row image may read a statement over several tables.
  bool DmlImageManyTables = false;
};

// The row of a target code; an unknown code has a row of defaults.
const DmlImageRow& DmlImageRowOf(int64_t code);

}  // namespace quorin::family::to_oracle::images
