// What the MySQL tree prints its own way; the printers the trees share
// (common/ast/*_print.h) read it as their Tree parameter.
#pragma once

#include <string_view>

#include "common/errors/error.h"
#include "common/format/format.h"
#include "mysql_parser/oracle_parser/ast/base.h"
#include "mysql_parser/oracle_parser/opcode/opcode.h"

namespace quorin::mysql_parser::oracle_parser::ast {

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
  static constexpr bool kOverflowDetails = false;
  static constexpr bool kNoPartitionByOver = true;

  // ---- query-block clauses ----
  static constexpr bool kUnknownFrameBoundFails = false;
  static constexpr bool kFieldsEnclosedAlone = false;
};

}  // namespace quorin::mysql_parser::oracle_parser::ast
