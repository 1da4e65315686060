// The row of Oracle text translated for one target: the facts of that
// source-target pair, one field each, one row per target code, built once.
#pragma once

#include <cstdint>

namespace quorin::oracle_parser::visitor {

struct OracleSourceRow {
  // A configured type-length scale must lie in (0,10].
  bool TypeLengthScaleInRange = false;
  // The compatibility scan counts the BITAND calls.
  bool ScanCountsBitAnd = false;
};

// The row of a target code; an unknown code has a row of defaults.
const OracleSourceRow& OracleSourceRowOf(int64_t code);

}  // namespace quorin::oracle_parser::visitor
