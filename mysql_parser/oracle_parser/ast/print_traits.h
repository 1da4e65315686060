// What the MySQL tree prints its own way; the printers the trees share
// (common/ast/*_print.h) read it as their Tree parameter; each entry is
// described in the header of the printer that reads it.
#pragma once

#include <string_view>

#include "common/ast/print_defaults.h"
#include "common/errors/error.h"
#include "common/format/format.h"
#include "mysql_parser/oracle_parser/ast/base.h"
#include "mysql_parser/oracle_parser/ast/time_unit.h"
#include "mysql_parser/oracle_parser/opcode/opcode.h"

namespace quorin::mysql_parser::oracle_parser::ast {

class TableOptimizerHint;

struct PrintTraits : common::ast::print::PrintDefaults {
  static Status RestoreOp(opcode::Op op, common::format::RestoreCtx& ctx) {
    return opcode::Restore(op, ctx);
  }

  // ---- function calls ----
  static constexpr bool kConvertUsing = true;
  static constexpr bool kBareVarcharCastAsChar = true;
  static constexpr bool kNoPartitionByOver = true;
  static constexpr bool kGroupConcatClauses = true;

  // ---- query-block clauses ----
  // A row limit prints as LIMIT [offset,]count.
  static constexpr bool kLimitForm = true;

  // ---- table references and select lists ----
  static constexpr common::ast::NodeKind kSelectKind = KindOf(kSelectStmt);
  static constexpr common::ast::NodeKind kSetOprKind = KindOf(kSetOprStmt);
  static constexpr bool kForceIndexListed = true;

  // ---- query blocks and set operations ----
  // The optimizer-hint comment of a query block (dml_select.cc).
  static Status RestoreSelectHints(common::format::RestoreCtx& ctx,
                                   const List<TableOptimizerHint*>& hints);
  static constexpr bool kSelectOptionsPrinted = true;

  // ---- PL/SQL-side nodes ----
  static constexpr bool kObjectNameNeedsName = false;

  // ---- optimizer hints ----
  static constexpr bool kHintPartsByLower = false;
  static constexpr bool kIndexHintListed = true;
  static constexpr bool kMergeHintTables = true;
  static constexpr bool kBareSkipTransform = true;

  // ---- data-changing statements (dml_update.cc) ----
  static Status RestoreStmtHints(common::format::RestoreCtx& ctx,
                                 const List<TableOptimizerHint*>& hints, std::string_view stmt,
                                 std::string_view elemFormat);
  static std::string_view ResultSetTypeName(const Node* n);
  static constexpr bool kAbsentByField = false;
  static constexpr std::string_view kMergeWithoutSource = "MergeStmt.UsingSource";
  static constexpr bool kMergeNeedsBranch = false;
  static constexpr bool kMergeRowByNode = false;

  // ---- SHOW ----
  static constexpr bool kShowRolesWhenListed = true;
  static constexpr bool kShowTableAbsentByForm = true;

  // ---- partitioning clauses ----
  static constexpr bool kSystemVersionedPartitions = false;
  static bool IsDefaultExpr(const common::ast::Node* n);
  static std::string_view TimeUnitWord(TimeUnitType u) { return String(u); }

  // ---- table definitions ----
  static constexpr bool kKeyNameBeforeKeyList = true;
  static constexpr bool kIndexNamePrinted = true;
  static constexpr bool kCreateTableSkipsTTLEnable = false;
};

}  // namespace quorin::mysql_parser::oracle_parser::ast
