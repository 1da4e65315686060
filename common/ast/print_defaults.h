// The printing traits most trees share. A tree's PrintTraits derives from
// PrintDefaults and states only what it prints its own way; each entry is
// described in the header of the printer that reads it. Traits a printer reads
// only when a tree has them (`requires`) stay out of here.
#pragma once

#include <string_view>

#include "common/ast/node.h"
#include "common/cistr.h"
#include "common/format/format.h"

namespace quorin::common::ast::print {

struct PrintDefaults {
  // Names, operators and collations printed bare must stand as one token.
  static Status CheckBareWord(std::string_view word, std::string_view where) {
    return ast::CheckBareWord(word, where);
  }

  // ---- function calls ----
  static constexpr bool kAtTimeZone = false;
  static constexpr bool kConvertUsing = false;
  static constexpr bool kUnknownCastFails = false;
  static constexpr bool kCastTypeInCast = false;
  static constexpr bool kOverflowDetails = false;
  static constexpr bool kNoPartitionByOver = false;
  static constexpr bool kGroupConcatClauses = false;

  // ---- query-block clauses ----
  static constexpr bool kUnknownFrameBoundFails = false;
  static constexpr bool kFieldsEnclosedAlone = false;

  // ---- table references and select lists ----
  static void WriteAlias(format::RestoreCtx& ctx, const CIStrPro& id) { ctx.WriteCiStr(id); }
  static void WriteFieldAlias(format::RestoreCtx& ctx, const CIStrPro& id) { ctx.WriteCiStr(id); }
  static constexpr bool kAsOf = false;
  static constexpr bool kAstTableParts = false;
  static constexpr bool kPivotBeforeAlias = false;

  // ---- query blocks and set operations ----
  static constexpr bool kHierarchicalQuery = false;
  static constexpr bool kEmptyWindowFails = true;
  static constexpr bool kSetOprOperatorChecked = true;
  static constexpr bool kOtherOperandFails = false;

  // ---- data-changing statements ----
  static constexpr bool kAbsentByField = true;
  static constexpr bool kColumnOrVarNeedsOne = true;

  // ---- accounts ----
  static constexpr bool kMultiSqlNeedsSpec = false;

  // ---- partitioning clauses ----
  static constexpr bool kSystemVersionedPartitions = true;

  // ---- table definitions ----
  static constexpr bool kKeyNameBeforeKeyList = false;
  static constexpr bool kBareForeignKeyConstraint = false;
  static constexpr bool kIdentityBlankBeforeEach = true;
  static constexpr bool kUnspecifiedRawFails = true;
};

}  // namespace quorin::common::ast::print
