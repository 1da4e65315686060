// The shared row of one target dialect: its code, name and printing facts,
// one row per dialect code, built once. A fact only one package reads lives
// in that package's own row (built on TargetRows of target_rows.h); this row
// holds only what two or more packages read.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/format/format.h"

namespace quorin::common::convert {

struct TargetRow {
  int32_t Code = 0;
  std::string_view Name;
  // What the printers need (carried into the printing context).
  format::DialectRow Print;
  // A table alias prints without AS (the converters from both source
  // dialects).
  bool TableAliasWithoutAs = false;
  // DROP TABLE keeps IF EXISTS, else it is refused (the converters from both
  // source dialects).
  bool DropTableKeepsIfExists = false;
};

// The row of a target code; an unknown code has a row of defaults.
const TargetRow& TargetRowOf(int32_t code);
// The same for a code held in a wider integer (one out of range is unknown).
const TargetRow& TargetRowOf(int64_t code);
// The row of a target name (its code's row).
const TargetRow& TargetRowOf(std::string_view name);

}  // namespace quorin::common::convert
