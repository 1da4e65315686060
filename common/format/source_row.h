// The printers' and converters' row of one source dialect: every fact they
// ask of the request's source, one field each, one row per dialect code,
// built once.
#pragma once

#include <cstdint>

namespace quorin::common::format {

struct SourceRow {
  int32_t Code = 0;
  // The target rows' rules for Oracle text apply (type-length scaling, the
  // compatibility scan's target rules).
  bool TargetRulesApply = false;
  // Large text types print as clob outside a cast, where the target prints
  // them as text.
  bool LargeTextAsClob = false;
  // A VARCHAR cast target stays VARCHAR where the target row lets it.
  bool CastKeepsVarchar = false;
  // The configured columns of the statement's tables compare without letter
  // case, where the target has the GaussDB Oracle-mode rewrites.
  bool UpperCasesConfiguredColumns = false;
};

// The row of a source code; an unknown code has a row of defaults.
const SourceRow& SourceRowOf(int32_t sourceCode);

}  // namespace quorin::common::format
