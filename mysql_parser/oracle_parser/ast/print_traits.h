// What the MySQL tree prints its own way; the printers the trees share
// (common/ast/*_print.h) read it as their Tree parameter; each entry is
// described in the header of the printer that reads it.
#pragma once

#include <string_view>

#include "common/errors/error.h"
#include "common/format/format.h"
#include "mysql_parser/oracle_parser/ast/base.h"
#include "mysql_parser/oracle_parser/ast/time_unit.h"
#include "mysql_parser/oracle_parser/opcode/opcode.h"

namespace quorin::mysql_parser::oracle_parser::ast {

class TableOptimizerHint;

struct PrintTraits {
  static Status RestoreOp(opcode::Op op, common::format::RestoreCtx& ctx) {
    return opcode::Restore(op, ctx);
  }
  // Names, operators and collations printed bare must stand as one token.
  static Status CheckBareWord(std::string_view word, std::string_view where) {
    return ast::CheckBareWord(word, where);
  }

  // ---- function calls ----
  static constexpr bool kAtTimeZone = false;
  static constexpr bool kConvertUsing = true;
  static constexpr bool kUnknownCastFails = false;
  static constexpr bool kCastTypeInCast = false;
  static constexpr bool kBareVarcharCastAsChar = true;
  static constexpr bool kOverflowDetails = false;
  static constexpr bool kNoPartitionByOver = true;
  static constexpr bool kGroupConcatClauses = true;

  // ---- query-block clauses ----
  static constexpr bool kUnknownFrameBoundFails = false;
  // A row limit prints as LIMIT [offset,]count.
  static constexpr bool kLimitForm = true;
  static constexpr bool kFieldsEnclosedAlone = false;

  // ---- table references and select lists ----
  static constexpr common::ast::NodeKind kSelectKind = KindOf(kSelectStmt);
  static constexpr common::ast::NodeKind kSetOprKind = KindOf(kSetOprStmt);
  static void WriteAlias(common::format::RestoreCtx& ctx, const common::CIStrPro& id) {
    ctx.WriteCiStr(id);
  }
  static void WriteFieldAlias(common::format::RestoreCtx& ctx, const common::CIStrPro& id) {
    ctx.WriteCiStr(id);
  }
  static constexpr bool kAsOf = false;
  static constexpr bool kAstTableParts = false;
  static constexpr bool kPivotBeforeAlias = false;
  static constexpr bool kForceIndexListed = true;

  // ---- query blocks and set operations ----
  // The optimizer-hint comment of a query block (dml_select.cc).
  static Status RestoreSelectHints(common::format::RestoreCtx& ctx,
                                   const List<TableOptimizerHint*>& hints);
  static constexpr bool kHierarchicalQuery = false;
  static constexpr bool kSelectOptionsPrinted = true;
  static constexpr bool kEmptyWindowFails = true;
  static constexpr bool kSetOprOperatorChecked = true;
  static constexpr bool kOtherOperandFails = false;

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
  static constexpr bool kColumnOrVarNeedsOne = true;

  // ---- SHOW ----
  static constexpr bool kShowRolesWhenListed = true;
  static constexpr bool kShowTableAbsentByForm = true;

  // ---- accounts ----
  static constexpr bool kMultiSqlNeedsSpec = false;

  // ---- partitioning clauses ----
  static constexpr bool kSystemVersionedPartitions = false;
  static bool IsDefaultExpr(const common::ast::Node* n);
  static std::string_view TimeUnitWord(TimeUnitType u) { return String(u); }

  // ---- table definitions ----
  static constexpr bool kKeyNameBeforeKeyList = true;
  static constexpr bool kIndexNamePrinted = true;
  static constexpr bool kBareForeignKeyConstraint = false;
  static constexpr bool kIdentityBlankBeforeEach = true;
  static constexpr bool kCreateTableSkipsTTLEnable = false;
  static constexpr bool kUnspecifiedRawFails = true;
};

}  // namespace quorin::mysql_parser::oracle_parser::ast
