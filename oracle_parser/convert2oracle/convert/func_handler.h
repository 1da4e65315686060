// Function handlers of the BREVANE_ORACLE handler set and the helpers they
// share. Each handler takes the statement's state and an unconverted node of
// the source tree and returns the node that replaces it (none and no error
// for a node kind it does not take).
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "common/convert/date_format.h"
#include "common/convert/func_table.h"
#include "oracle_parser/convert2oracle/convert/base.h"

namespace quorin::oracle_parser::convert2oracle::convert {

using FuncHandler = Result<core::ExprNode*> (*)(FuncConverterVisitor&, core::ExprNode*);
// A function-table row: a handler, an argument-count rule, or both (the
// rule is checked first; without a handler the call is copied).
using FuncEntry = common::convert::FuncRow<FuncHandler>;
using common::convert::FuncArgCount;
using common::convert::FuncParams;

// Argument-count suffixes of the count errors.
inline constexpr std::string_view kArgsExactly0 = common::convert::kExactly0.Suffix;
inline constexpr std::string_view kArgsExactly1 = common::convert::kExactly1.Suffix;
inline constexpr std::string_view kArgsExactly2 = common::convert::kExactly2.Suffix;

// A new string literal (utf8mb4, utf8mb4_bin).
core::ExprNode* NewStringLiteral(FuncConverterVisitor& v, std::string_view s);
// A new integer literal.
core::ExprNode* NewIntLiteral(FuncConverterVisitor& v, int64_t n);
// A new call name(args...) of the keyword kind without schema; args are
// taken as given (not converted).
ast::FuncCallExpr* NewCall(FuncConverterVisitor& v, std::string_view name);
// CAST(e AS code) with an unspecified length and scale.
ast::FuncCastExpr* NewCast(FuncConverterVisitor& v, core::ExprNode* e, uint8_t code);
// The schema that qualifies the target-side helper functions.
common::CIStrPro HelperSchema(FuncConverterVisitor& v);
// The lower-case name of a call node; empty for other nodes.
std::string_view CallNameL(core::ExprNode* e);

// The copy of a call: same kind, schema and name, converted arguments.
Result<core::ExprNode*> BvOraCommonHandler(FuncConverterVisitor& v, core::ExprNode* e);
// The copy of a call with exactly n arguments; else "函数 " + name + suffix.
Result<core::ExprNode*> ExactCountCopy(FuncConverterVisitor& v, core::ExprNode* e, size_t n,
                                       std::string_view suffix);

// The copy of a call as a node of another call kind (TRIM, EXTRACT forms).
template <class Call>
Result<core::ExprNode*> CopyCallAs(FuncConverterVisitor& v, core::ExprNode* e) {
  if (!core::isa<ast::FuncCallExpr>(e)) return nullptr;
  auto c = BvOraCommonHandler(v, e);
  if (!c) return c;
  auto* f = static_cast<ast::FuncCallExpr*>(*c);
  auto* out = v.A().New<Call>();
  out->Tp = f->Tp;
  out->Schema = f->Schema;
  out->FnName = f->FnName;
  out->Args = f->Args;
  return out;
}

// Oracle built-in functions.
Result<core::ExprNode*> BvOraBinaryOperationExprHandler(FuncConverterVisitor& v, core::ExprNode* e);
// Their keys in the function table.
std::span<const FuncEntry> BuiltinFuncEntries();

// Date, time, conversion and aggregate functions.
std::span<const FuncEntry> DatetimeFuncEntries();

// MySQL-style functions.
std::span<const FuncEntry> MySQLFuncEntries();
// A MySQL date format as an Oracle format model (refused where it has none).
using common::convert::ConvDateFormat2GaussdbOracle;

}  // namespace quorin::oracle_parser::convert2oracle::convert
