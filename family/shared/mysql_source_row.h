// The facts of one target that both converters of MySQL text read (to the
// Oracle family and to the MySQL family), declared once, one row per
// dialect code, built once. Each MySQL-source converter's row includes
// them beside its family's row.
#pragma once

#include <cstdint>

namespace quorin::family::shared {

struct MysqlSourceFacts {
  // || is the logical OR (else a concatenation that reads NULL as '').
  bool PipesAsOr = false;
  // information_schema.partitions is read from the configured schema's
  // partitions view.
  bool PartitionsViewInSchema = false;
  // FLUSH is answered with the replacement text.
  bool FlushAsReplaceSql = false;
  // REPLACE becomes a MERGE (on the MySQL family under
  // quorin.transform.replace.into, ON DUPLICATE KEY UPDATE too).
  bool ReplaceAsMerge = false;
  // quorin.table.column.replace.datatype replaces a column's type.
  bool ColumnTypeReplacedFromConfig = false;
};

// The facts of a target code; an unknown code has the defaults.
const MysqlSourceFacts& MysqlSourceFactsOf(int64_t code);

}  // namespace quorin::family::shared
