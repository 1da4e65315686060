// What the PostgreSQL tree prints its own way; the printers the trees share
// (common/ast/*_print.h) read it as their Tree parameter; each entry is
// described in the header of the printer that reads it.
#pragma once

#include <string_view>

#include "common/errors/error.h"
#include "common/format/format.h"
#include "oracle_parser/convert2postgres/ast/base.h"
#include "oracle_parser/convert2postgres/opcode/opcode.h"

namespace quorin::oracle_parser::convert2postgres::ast {

struct PrintTraits {
  // An operator node whose code has no PostgreSQL text fails.
  static Status RestoreOp(opcode::Op op, common::format::RestoreCtx& ctx) {
    return opcode::RestoreOperator(op, ctx);
  }
  static Status CheckBareWord(std::string_view word, std::string_view where) {
    return ast::CheckBareWord(word, where);
  }

  // ---- function calls ----
  static constexpr bool kAtTimeZone = false;
  static constexpr bool kConvertUsing = false;
  static constexpr bool kUnknownCastFails = true;
  static constexpr bool kCastTypeInCast = false;
  static constexpr bool kOverflowDetails = false;
  static constexpr bool kNoPartitionByOver = false;
  static constexpr bool kGroupConcatClauses = false;

  // ---- query-block clauses ----
  static constexpr bool kUnknownFrameBoundFails = false;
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

  // ---- data-changing statements ----
  // An absent list member is named by its field.
  static constexpr bool kAbsentByField = true;

  // ---- table definitions ----
  static constexpr bool kKeyNameBeforeKeyList = false;
  static constexpr bool kBareForeignKeyConstraint = false;
  static constexpr bool kIdentityBlankBeforeEach = true;
  static constexpr bool kReferActionAlwaysPrefixed = true;
  // Comments and kinds without a column-list form.
  static Status UnknownColumnOption() { return common::ast::NotSupported("不支持 ColumnOption！"); }
  // ALTER COLUMN: no USING cast after TYPE; an option of kind 0 prints nothing.
  static constexpr bool kAlterTypeWithoutUsing = true;
  static constexpr bool kAlterNoOptionPrintsNothing = true;
  static constexpr bool kIndexMethodUnchecked = true;
};

}  // namespace quorin::oracle_parser::convert2postgres::ast
