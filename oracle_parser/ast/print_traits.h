// What the Oracle tree prints its own way; the printers the trees share
// (common/ast/*_print.h) read it as their Tree parameter.
#pragma once

#include <string_view>

#include "common/errors/error.h"
#include "common/format/format.h"
#include "oracle_parser/opcode/opcode.h"

namespace quorin::oracle_parser::ast {

struct PrintTraits {
  static Status RestoreOp(opcode::Op op, common::format::RestoreCtx& ctx) {
    return opcode::Restore(op, ctx);
  }
  // Names, operators and collations print as the parser took them.
  static Status CheckBareWord(std::string_view, std::string_view) { return Status::OK(); }

  // ---- function calls ----
  static constexpr bool kAtTimeZone = true;
  static constexpr bool kConvertUsing = false;
  static constexpr bool kUnknownCastFails = true;
  static constexpr bool kCastTypeInCast = true;
  static constexpr bool kOverflowDetails = true;
  static constexpr bool kNoPartitionByOver = false;

  // ---- query-block clauses ----
  static constexpr bool kUnknownFrameBoundFails = true;
  static constexpr bool kFieldsEnclosedAlone = true;
};

}  // namespace quorin::oracle_parser::ast
