// What the MySQL output tree prints its own way; the printers the trees share
// (common/ast/*_print.h) read it as their Tree parameter; each entry is
// described in the header of the printer that reads it.
#pragma once

#include <string_view>

#include "common/errors/error.h"
#include "common/format/format.h"
#include "mysql_parser/mysql_parser_todo_del/ast/base.h"
#include "mysql_parser/oracle_parser/opcode/opcode.h"

namespace quorin::mysql_parser::mysql_parser_todo_del::ast {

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
  static constexpr bool kConvertUsing = false;
  static constexpr bool kUnknownCastFails = false;
  static constexpr bool kCastTypeInCast = false;
  static constexpr bool kCastTypeAsCastForm = true;
  static constexpr bool kOverflowDetails = false;
  static constexpr bool kNoPartitionByOver = false;
  static constexpr bool kGroupConcatClauses = false;

  // ---- query-block clauses ----
  static constexpr bool kUnknownFrameBoundFails = false;
  static constexpr bool kFieldsEnclosedAlone = false;

  // ---- table references and select lists ----
  static constexpr common::ast::NodeKind kSelectKind = KindOf(kSelectStmt);
  static constexpr common::ast::NodeKind kSetOprKind = KindOf(kSetOprStmt);
  // Qualifiers of a star: their own quoting under RestoreQuote, else names.
  static void WriteAlias(common::format::RestoreCtx& ctx, const common::CIStrPro& id) {
    if (ctx.RestoreQuote) {
      ctx.WriteCiStr(id);
    } else {
      ctx.WriteName(id.O);
    }
  }
  // A select-list alias keeps its own quoting where the target's row says so.
  static void WriteFieldAlias(common::format::RestoreCtx& ctx, const common::CIStrPro& id) {
    if (ctx.Dialect.AliasKeepsQuoting) {
      ctx.WriteCiStr(id);
    } else {
      WriteAlias(ctx, id);
    }
  }
  static constexpr bool kAsOf = false;
  static constexpr bool kAstTableParts = false;
  static constexpr bool kPivotBeforeAlias = false;

  // ---- query blocks and set operations ----
  // The optimizer-hint comment of a query block (dml_select.cc).
  static Status RestoreSelectHints(common::format::RestoreCtx& ctx,
                                   const List<TableOptimizerHint*>& hints);
  static constexpr bool kHierarchicalQuery = false;
  static constexpr bool kEmptyWindowFails = true;
  static constexpr bool kSetOprOperatorChecked = true;
  static constexpr bool kOtherOperandFails = false;

  // ---- data-changing statements (dml.cc) ----
  static Status RestoreStmtHints(common::format::RestoreCtx& ctx,
                                 const List<TableOptimizerHint*>& hints, std::string_view stmt,
                                 std::string_view elemFormat);
  static std::string_view ResultSetTypeName(const Node* n);
  static constexpr bool kColumnOrVarNeedsOne = true;

  // ---- accounts (accounts.cc) ----
  static constexpr bool kAbsentByField = true;
  static constexpr bool kMultiSqlNeedsSpec = false;

  // ---- optimizer hints ----
  static constexpr bool kHintPartsByLower = true;
  static constexpr bool kIndexHintListed = false;

  // ---- table definitions (ddl_table.cc) ----
  static constexpr bool kKeyNameBeforeKeyList = false;
  static constexpr bool kBareForeignKeyConstraint = true;
  static constexpr bool kIdentityBlankBeforeEach = true;
  static constexpr bool kIndexOptionsJoined = true;
  static constexpr bool kIndexKeyBlockSize = true;
  static constexpr bool kIndexTypeDroppedByTarget = true;
  static constexpr bool kKeyNameAfterKeyword = true;
  static constexpr bool kColumnUniqueKey = true;
  static constexpr bool kColumnCheckNamesItself = true;

  // ---- partitioning clauses (partition.cc) ----
  static constexpr bool kSystemVersionedPartitions = true;
  static bool IsDefaultExpr(const common::ast::Node* n);
  static std::string_view TimeUnitWord(TimeUnitType u) { return String(u); }
};

}  // namespace quorin::mysql_parser::mysql_parser_todo_del::ast
