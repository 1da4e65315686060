// What the Oracle tree prints its own way; the printers the trees share
// (common/ast/*_print.h) read it as their Tree parameter; each entry is
// described in the header of the printer that reads it.
#pragma once

#include <string_view>

#include "common/ast/print_defaults.h"
#include "common/errors/error.h"
#include "common/format/format.h"
#include "oracle_parser/ast/base.h"
#include "oracle_parser/ast/time_unit.h"
#include "oracle_parser/opcode/opcode.h"

namespace quorin::oracle_parser::ast {

class TableOptimizerHint;

struct PrintTraits : common::ast::print::PrintDefaults {
  static Status RestoreOp(opcode::Op op, common::format::RestoreCtx& ctx) {
    return opcode::Restore(op, ctx);
  }
  // opcode::Restore is the shared writer with a blank after "!=" and "||".
  static constexpr bool kOpBlankAfterNeAndPipes = true;
  // ---- function calls ----
  static constexpr bool kAtTimeZone = true;
  static constexpr bool kUnknownCastFails = true;
  static constexpr bool kCastTypeInCast = true;
  static constexpr bool kOverflowDetails = true;
  static constexpr bool kGroupConcatClauses = true;

  // ---- query-block clauses ----
  static constexpr bool kUnknownFrameBoundFails = true;
  static constexpr bool kFieldsEnclosedAlone = true;

  // ---- table references and select lists ----
  static constexpr common::ast::NodeKind kSelectKind = KindOf(kSelectStmt);
  static constexpr common::ast::NodeKind kSetOprKind = KindOf(kSetOprStmt);
  // The rows of a VALUES statement print as ROW(...), as the grammar reads them.
  static constexpr bool kValuesRowKeyword = true;
  // A left-deep chain prints in a loop through parentheses around its links.
  static constexpr common::ast::NodeKind kParenthesesKind = KindOf(kParenthesesExpr);
  // Aliases and qualifiers in double quotes as written when they were quoted.
  static void WriteAlias(common::format::RestoreCtx& ctx, const common::CIStrPro& id) {
    WriteQuotedIdent(ctx, id);
  }
  // As WriteAlias; the alias "as" is always quoted.
  static void WriteFieldAlias(common::format::RestoreCtx& ctx, const common::CIStrPro& id) {
    common::CIStrPro alias = id;
    if (alias.L == "as") alias.DoubleQuoted = true;
    WriteQuotedIdent(ctx, alias);
  }
  static constexpr bool kAsOf = true;
  static constexpr bool kAstTableParts = true;
  static constexpr bool kPivotBeforeAlias = true;

  // ---- query blocks and set operations ----
  // The optimizer-hint comment of a query block (dml_select.cc); nothing
  // without hints.
  static Status RestoreSelectHints(common::format::RestoreCtx& ctx, const List<Node*>& hints) {
    if (hints.empty()) return Status::OK();
    return RestoreSelectHintList(ctx, hints);
  }
  static Status RestoreSelectHintList(common::format::RestoreCtx& ctx, const List<Node*>& hints);
  static constexpr bool kHierarchicalQuery = true;
  static constexpr bool kEmptyWindowFails = false;
  static constexpr bool kSetOprOperatorChecked = false;
  static constexpr bool kOtherOperandFails = true;

  // ---- PL/SQL-side nodes ----
  static constexpr bool kObjectNameNeedsName = true;

  // ---- optimizer hints ----
  static constexpr bool kHintPartsByLower = true;

  // ---- data-changing statements (dml_common.cc) ----
  static Status RestoreStmtHints(common::format::RestoreCtx& ctx,
                                 const List<TableOptimizerHint*>& hints, std::string_view stmt,
                                 std::string_view elemFormat);
  static std::string_view ResultSetTypeName(const Node* n);
  static constexpr std::string_view kMergeWithoutSource = "MERGE 语句缺少 USING 数据源";
  static constexpr bool kMergeNeedsBranch = true;
  static constexpr bool kMergeRowByNode = true;
  static constexpr bool kColumnOrVarNeedsOne = false;

  // ---- SHOW ----
  static constexpr bool kShowRolesWhenListed = false;
  static constexpr bool kShowTableAbsentByForm = false;

  // ---- accounts ----
  static constexpr bool kMultiSqlNeedsSpec = true;

  // ---- partitioning clauses ----
  static bool IsDefaultExpr(const common::ast::Node* n);
  static std::string_view TimeUnitWord(TimeUnitType u) { return String(u); }

  // ---- table definitions ----
  // CREATE PRIVATE TEMPORARY TABLE prints as written.
  static constexpr bool kPrivateTemporary = true;
  static constexpr bool kIdentityBlankBeforeEach = false;
  static constexpr bool kCreateTableSkipsTTLEnable = true;
};

}  // namespace quorin::oracle_parser::ast
