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
  // A quoted name may hold any character (a back-quoted MySQL name): a name
  // that is not plain prints by the target row's MySQL-source rule.
  bool NamesHoldAnyCharacter = false;
  // INT is a four-byte integer (Oracle text's INT is a NUMBER(38)).
  bool IntIsFourBytes = false;
  // FULLTEXT names a kind of key (a target without it may take an index).
  bool FulltextIsKeyKind = false;
  // An unnamed key that becomes a statement of its own is named after its
  // table and columns, as the source names it.
  bool UnnamedKeysNamedByColumns = false;
  // CURRENT_TIME is the time of day of the clock (a target's sysdate gives
  // it where the target row says so).
  bool CurrentTimeIsTimeOfDay = false;
  // DATE_ADD and DATE_SUB add an INTERVAL (the support schema's call reads
  // them where the target row says so).
  bool DateArithAddsInterval = false;
};

// The row of a source code; an unknown code has a row of defaults.
const SourceRow& SourceRowOf(int32_t sourceCode);

}  // namespace quorin::common::format
