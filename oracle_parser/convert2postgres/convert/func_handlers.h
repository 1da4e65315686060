// The function handlers of PgFuncList and the helpers they build on. A
// handler takes the Oracle node and answers the PostgreSQL node that
// replaces it; a node kind it does not take gives no node and no error.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "common/convert/func_table.h"
#include "oracle_parser/convert2postgres/convert/base.h"

namespace quorin::oracle_parser::convert2postgres::convert {

using FuncHandlerFn = Result<core::ExprNode*> (*)(FuncConverterVisitor&, core::ExprNode*);
using FuncHandlerRow = common::convert::FuncRow<FuncHandlerFn>;

// ---- shared helpers ----

// The call copy: same kind and schema, the name as written, the arguments
// converted in order.
Result<pg::FuncCallExpr*> PgCallCopy(FuncConverterVisitor& v, oracle::FuncCallExpr* in);
Result<core::ExprNode*> PgCommonHandler(FuncConverterVisitor& v, core::ExprNode* e);
// The call copy named name.
Result<core::ExprNode*> PgRenamedCopy(FuncConverterVisitor& v, core::ExprNode* e,
                                      std::string_view name);
// The call copy in the configured helper schema, whatever schema was written.
Result<core::ExprNode*> PgHelperSchemaHandler(FuncConverterVisitor& v, core::ExprNode* e);
// The configured helper schema as a call's schema.
common::CIStrPro ConfiguredSchema(FuncConverterVisitor& v);
// A keyword-kind call without schema.
pg::FuncCallExpr* NewPgCall(FuncConverterVisitor& v, std::string_view name);
// CAST(e AS <code>[(flen[, scale])]); -1 means none.
pg::FuncCastExpr* PgCastTo(FuncConverterVisitor& v, core::ExprNode* e, uint8_t code,
                           int64_t flen = -1, int64_t scale = -1);
// CAST(trunc(CAST(x AS numeric)) AS <code>): the integer Oracle reads from a
// number, its fraction cut toward zero.
pg::FuncCastExpr* PgTruncatedTo(FuncConverterVisitor& v, core::ExprNode* x, uint8_t code);
pg::IntervalExpr* NewPgInterval(FuncConverterVisitor& v, int64_t amount, std::string_view unit);
pg::BinaryOperationExpr* NewPgBinary(FuncConverterVisitor& v, pgop::Op op, core::ExprNode* l,
                                     core::ExprNode* r);
// A call of the configured helper schema.
pg::FuncCallExpr* NewPgHelperCall(FuncConverterVisitor& v, std::string_view name);
// A converted operand as Oracle's text of it: a text literal as it is,
// anything else through the helper to_char (numbers in their shortest form,
// CHAR values padded).
core::ExprNode* PgOraText(FuncConverterVisitor& v, core::ExprNode* x);
// PgOraText of x, the converted source; a BINARY_DOUBLE or BINARY_FLOAT
// source by its form goes through binary_text.
core::ExprNode* PgOraTextOf(FuncConverterVisitor& v, core::ExprNode* x,
                            const core::ExprNode* source);
// nullif(x, ''): Oracle's empty result is NULL.
core::ExprNode* PgNullIfEmpty(FuncConverterVisitor& v, core::ExprNode* x);
// A concat call whose empty result is NULL, unless a non-empty text literal
// is among its arguments.
core::ExprNode* PgOraConcat(FuncConverterVisitor& v, pg::FuncCallExpr* call);
// The call copy whose empty result is NULL (LPAD, RTRIM ...).
Result<core::ExprNode*> PgNullIfEmptyHandler(FuncConverterVisitor& v, core::ExprNode* e);
// The text of a string literal; null for anything else.
const std::string_view* StringLiteralText(const core::ExprNode* e);
// BVQ00002 with detail.
Error ConvertErr(std::string detail);
// The end of the double-quoted text of a format that opens at i (the
// format's end when it is not closed).
std::size_t FormatQuoteEnd(std::string_view f, std::size_t i);
// At a double quote, copies the quoted text to out and moves i past it.
bool CopyFormatQuote(std::string_view f, std::size_t& i, std::string& out);
// Whether a datetime format has FF without digits or FF7 to FF9, which
// PostgreSQL lacks (it holds microseconds).
bool HasOpenFraction(std::string_view f);
// A TO_CHAR format with those elements in PostgreSQL's: FF7 to FF9 as FF6
// and the zeros below a microsecond; FF as FF6 when sixDigits (the value's
// precision is six), else refused. The text itself when nothing changes.
Result<std::string_view> PgPrintedFraction(FuncConverterVisitor& v, std::string_view f,
                                           bool sixDigits);
// The call without its third argument when that is NLS_DATE_LANGUAGE of
// ENGLISH or AMERICAN (PostgreSQL's names are English); any other NLS
// argument is refused. The call itself when it has no third argument.
Result<oracle::FuncCallExpr*> PgWithoutDateLanguage(FuncConverterVisitor& v,
                                                    oracle::FuncCallExpr* in);

// Type codes of the casts the handlers build.
inline constexpr uint8_t kPgText = 36;
inline constexpr uint8_t kPgNumeric = 27;
inline constexpr uint8_t kPgInt = 3;
inline constexpr uint8_t kPgBigint = 8;
inline constexpr uint8_t kPgBit = 16;
inline constexpr uint8_t kPgInterval = 35;
inline constexpr uint8_t kPgTimestamp = 7;

// Argument-count rules of the PostgreSQL handlers.
inline constexpr common::convert::Arity kPgOne{1, 1, " 的参数数量应该是 1"};
inline constexpr common::convert::Arity kPgTwo{2, 2, " 的参数数量应该是 2"};
inline constexpr common::convert::Arity kPgThree{3, 3, " 的参数数量应该是 3"};
inline constexpr common::convert::Arity kPgAtLeast1{1, -1, " 的参数数量应该至少是 1"};
inline constexpr common::convert::Arity kPgAtLeast2{2, -1, " 的参数数量应该至少是 2"};

// ---- handler rows, by group ----

std::span<const FuncHandlerRow> PgDateFuncRows();
std::span<const FuncHandlerRow> PgStringFuncRows();
std::span<const FuncHandlerRow> PgOtherFuncRows();

}  // namespace quorin::oracle_parser::convert2postgres::convert
