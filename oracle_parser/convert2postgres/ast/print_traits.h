// What the PostgreSQL tree prints its own way; the printers the trees share
// (common/ast/*_print.h) read it as their Tree parameter; each entry is
// described in the header of the printer that reads it.
#pragma once

#include <string_view>

#include "common/ast/operand_side.h"
#include "common/ast/print_defaults.h"
#include "common/errors/error.h"
#include "common/format/format.h"
#include "oracle_parser/convert2postgres/ast/base.h"
#include "oracle_parser/convert2postgres/opcode/opcode.h"

namespace quorin::oracle_parser::convert2postgres::ast {

struct PrintTraits : common::ast::print::PrintDefaults {
  // An operator node whose code has no PostgreSQL text fails.
  static Status RestoreOp(opcode::Op op, common::format::RestoreCtx& ctx) {
    return opcode::RestoreOperator(op, ctx);
  }

  // An operator node operand that PostgreSQL's precedence would read with
  // another structure (a & b under *, a + b under a unary minus, a - b as
  // the right operand of -).
  static bool OperandNeedsParentheses(const common::ast::Node* operand, opcode::Op op,
                                      common::ast::print::OperandSide side);

  // ---- function calls ----
  static constexpr bool kUnknownCastFails = true;

  // ---- table references and select lists ----
  static constexpr common::ast::NodeKind kSelectKind = KindOf(kSelectStmt);
  static constexpr common::ast::NodeKind kSetOprKind = KindOf(kSetOprStmt);

  // ---- table definitions ----
  static constexpr bool kReferActionAlwaysPrefixed = true;
  // Comments and kinds without a column-list form.
  static Status UnknownColumnOption() { return common::ast::NotSupported("不支持 ColumnOption！"); }
  // ALTER COLUMN: no USING cast after TYPE; an option of kind 0 prints nothing.
  static constexpr bool kAlterTypeWithoutUsing = true;
  static constexpr bool kAlterNoOptionPrintsNothing = true;
  static constexpr bool kIndexMethodUnchecked = true;
};

}  // namespace quorin::oracle_parser::convert2postgres::ast
