// What the MySQL output tree prints its own way; the printers the trees share
// (common/ast/*_print.h) read it as their Tree parameter; each entry is
// described in the header of the printer that reads it.
#pragma once

#include <string_view>

#include "common/ast/print_defaults.h"
#include "common/errors/error.h"
#include "common/format/format.h"
#include "mysql_parser/mysql_parser_todo_del/ast/base.h"
#include "mysql_parser/oracle_parser/opcode/opcode.h"

namespace quorin::common::types {
class FieldType;
}  // namespace quorin::common::types

namespace quorin::mysql_parser::mysql_parser_todo_del::ast {

class TableOptimizerHint;

struct PrintTraits : common::ast::print::PrintDefaults {
  static Status RestoreOp(opcode::Op op, common::format::RestoreCtx& ctx) {
    return opcode::Restore(op, ctx);
  }

  // ---- function calls ----
  static constexpr bool kCastTypeAsCastForm = true;
  // The window form of GROUP_CONCAT prints its last argument after SEPARATOR.
  static constexpr bool kGroupConcatClauses = true;
  static constexpr bool kGroupsFramePrinted = true;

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

  // ---- query blocks and set operations ----
  // The optimizer-hint comment of a query block (dml_select.cc).
  static Status RestoreSelectHints(common::format::RestoreCtx& ctx,
                                   const List<TableOptimizerHint*>& hints);
  static constexpr bool kSelectModifiersPrinted = true;
  static constexpr bool kValuesRowKeyword = true;

  // ---- data-changing statements (dml.cc) ----
  static Status RestoreStmtHints(common::format::RestoreCtx& ctx,
                                 const List<TableOptimizerHint*>& hints, std::string_view stmt,
                                 std::string_view elemFormat);
  static std::string_view ResultSetTypeName(const Node* n);

  // ---- optimizer hints ----
  static constexpr bool kHintPartsByLower = true;
  static constexpr bool kIndexHintListed = false;
  static constexpr bool kMergeHintTables = true;

  // ---- table definitions (ddl_table.cc) ----
  static constexpr bool kBareForeignKeyConstraint = true;
  static constexpr bool kIndexOptionsJoined = true;
  static constexpr bool kIndexKeyBlockSize = true;
  static constexpr bool kIndexTypeDroppedByTarget = true;
  static constexpr bool kKeyNameAfterKeyword = true;
  static constexpr bool kColumnUniqueKey = true;
  static constexpr bool kColumnCheckNamesItself = true;
  // A column's type: the binary strings, the character set of ENUM, SET and
  // the text types, and a BLOB's length, which the shared printer leaves out.
  static Status RestoreColumnType(const common::types::FieldType& t,
                                  common::format::RestoreCtx& ctx);

  // ---- partitioning clauses (partition.cc) ----
  static bool IsDefaultExpr(const common::ast::Node* n);
  static std::string_view TimeUnitWord(TimeUnitType u) { return String(u); }
};

}  // namespace quorin::mysql_parser::mysql_parser_todo_del::ast
