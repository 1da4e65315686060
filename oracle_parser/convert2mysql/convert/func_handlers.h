// The function handlers of the function table, by family, and the helpers
// they share.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/convert/func_table.h"
#include "common/types/field_type.h"
#include "family/to_mysql/builders.h"
#include "family/to_mysql/formats.h"
#include "oracle_parser/convert2mysql/convert/base.h"

namespace quorin::oracle_parser::convert2mysql::convert {

using FuncRow = common::convert::FuncRow<FuncHandlerFn>;

// ---- shared helpers ----

using family::to_mysql::NewMyBinary;
using family::to_mysql::NewMyCall;
using family::to_mysql::NewMyCast;
using family::to_mysql::NewMyIf;
using family::to_mysql::NewMyLength;
using family::to_mysql::OracleDateFormatLex;
using family::to_mysql::transformOracleRegexToMysqlRegex;
using family::to_mysql::TranslateDateToken;
// A new call of the given kind in the configured support schema.
mysql_out::FuncCallExpr* NewSupportCall(FuncConverterVisitor& v, std::string_view name,
                                        mysql_out::FuncCallExprType tp);
core::ExprNode* NewTextLit(FuncConverterVisitor& v, std::string_view s);
core::ExprNode* NewIntLit(FuncConverterVisitor& v, int64_t n);
core::ExprNode* NewNullLit(FuncConverterVisitor& v);
// The copy of the call under its own kind, schema and name, every argument
// converted in order.
Result<mysql_out::FuncCallExpr*> CommonCopy(FuncConverterVisitor& v, oracle::FuncCallExpr* in);
// The common copy under another name.
Result<core::ExprNode*> RenamedCopy(FuncConverterVisitor& v, oracle::FuncCallExpr* in,
                                    std::string_view name);
enum class ArgState { Params, NotSupported };
// Refuses a call with fewer than min or more than max arguments (max < 0:
// no limit): "函数 " + the call's name + suffix, as wrong arguments or as a
// construct the targets lack.
Status CheckArgCount(oracle::FuncCallExpr* in, int min, int max, ArgState state,
                     std::string_view suffix);
// nullif(x, '') comparing exactly: a text result that Oracle reads as NULL
// when it is empty.
core::ExprNode* EmptyAsNull(FuncConverterVisitor& v, core::ExprNode* x);
// The literal (not a parameter marker), or null.
core::ValueExpr* PlainLiteral(core::ExprNode* e);
// Refuses a ? parameter marker standing where the call reads a literal's
// text (a format or a pattern): nothing could be translated.
Status RefuseMarkerText(oracle::FuncCallExpr* in, core::ExprNode* arg);
// The literal's text; empty for one without text.
std::string LiteralText(core::ExprNode* lit);

// ---- date formats ----

// An expression whose value is visibly a date: the date functions, the DATE
// and TIMESTAMP literals, TRUNC and ROUND of a date.
bool IsVisibleDate(core::ExprNode* e);
// Whether an Oracle expression is a date by its form or by the registry's
// type of a column.
bool IsDate(FuncConverterVisitor& v, core::ExprNode* e);
// Where e, an Oracle operand of a comparison inside a subquery, is a column
// of text of a known type of an outer query block that collects them: the
// column of that block's derived table that holds its bytes (recorded
// there); else null.
core::ExprNode* OuterTextBytes(FuncConverterVisitor& v, core::ExprNode* e);
// Counts a read (by one) or a read replaced by the bytes column (by minus
// one) of the outer column whose bytes column is bytes.
void NoteOuterText(FuncConverterVisitor& v, core::ExprNode* bytes, int by);
// The kind of an Oracle expression's value.
ValueKind KindOf(FuncConverterVisitor& v, core::ExprNode* e);
// Where in (an Oracle expression) is a BINARY_DOUBLE or BINARY_FLOAT by its
// form, converted read as Oracle's text of it (scientific notation); null
// for another value, a refusal where the target cannot write that text.
Result<core::ExprNode*> BinaryFloatingText(FuncConverterVisitor& v, core::ExprNode* in,
                                           core::ExprNode* converted);
// A refusal where in (an Oracle expression) is ROWID read for its order on
// a target whose row id is the table's integer key; else OK.
Status RowIdOrderRefusal(FuncConverterVisitor& v, core::ExprNode* in);
// Whether e (an Oracle expression) is visibly a TIMESTAMP: a cast to one,
// SYSTIMESTAMP and its kin, TO_TIMESTAMP, a TIMESTAMP literal or a TIMESTAMP
// column of the registry.
bool IsTimestamp(FuncConverterVisitor& v, core::ExprNode* e);
// The length of a CHAR or NCHAR column of the registry that e (an Oracle
// expression) reads as it is; 0 for anything else.
int64_t FixedTextLength(FuncConverterVisitor& v, core::ExprNode* e);
// converted, the conversion of in, padded with blanks to its column's
// length where in is such a column or a CAST AS CHAR(n): Oracle reads a CHAR
// value padded, the targets without its trailing blanks.
core::ExprNode* PaddedFixedText(FuncConverterVisitor& v, core::ExprNode* in,
                                core::ExprNode* converted);
// Calls f(name, kind) for each column the metadata registry knows of table
// t; false (and no call) when it knows none of its columns.
bool ForEachRegisteredColumn(FuncConverterVisitor& v, const core::TableName* t,
                             const std::function<void(std::string_view, ValueKind)>& f);
// A converted number as Oracle writes it as text: no zero before the point,
// no trailing zeros (TO_CHAR without a format, ||, LISTAGG); an integer
// literal, or any number on a target without the support function, as the
// target's text of it.
core::ExprNode* NumberAsText(FuncConverterVisitor& v, core::ExprNode* converted);
// in (converted: converted) read as text where its kind is not known, on a
// target with the support functions: a column or the MAX or MIN of one
// through quorin_any_text, which writes a number's text as Oracle does and
// leaves a text as it is; anything else as converted.
Result<core::ExprNode*> UnknownAsText(FuncConverterVisitor& v, core::ExprNode* in,
                                      core::ExprNode* converted);
// Whether in (an Oracle expression) read as text takes NumberAsText: a
// number other than an integer literal on a target that writes Oracle's
// text, or a computed value of no known kind without markers on a target
// whose form passes text through (SQLite).
bool WritesNumberText(FuncConverterVisitor& v, core::ExprNode* in);
// An integer literal (of either tree).
bool IsIntegerLiteral(core::ExprNode* e);
// A converted position, length or count read as Oracle reads it, its
// fraction cut off (the targets round it): truncate(x, 0), or an integer
// literal as it is.
core::ExprNode* WholeNumber(FuncConverterVisitor& v, core::ExprNode* converted);
// A converted ASCII text literal compared with other (an Oracle expression,
// or null), which is not visibly a number or a date, read as BINARY on a
// target whose text compares without case or pads trailing blanks: Oracle
// compares text byte by byte.
core::ExprNode* ExactText(FuncConverterVisitor& v, core::ExprNode* converted,
                          core::ExprNode* other);
// A converted text literal used as a LIKE or regular-expression pattern, in
// the target row's binary utf8mb4 collation: it matches by characters with
// letter case counting, whatever the collation of the text it is matched
// against (BINARY would match by bytes, so that _ or . takes one byte of a
// multi-byte character). Anything else, or on a target without the
// collation, is returned as it is.
core::ExprNode* CaseExactPattern(FuncConverterVisitor& v, core::ExprNode* converted);
// Any converted text so, where the target row has the collation; with
// emptyIsNull, an empty text is NULL.
core::ExprNode* CaseExactText(FuncConverterVisitor& v, core::ExprNode* converted,
                              bool emptyIsNull = false);
// Converted text in the utf8mb4 collation given (not empty).
core::ExprNode* TextInCollation(FuncConverterVisitor& v, core::ExprNode* converted,
                                std::string_view collation, bool emptyIsNull = false);

// ---- column types ----

Result<common::types::FieldType*> ConvFieldType(FuncConverterVisitor& v,
                                                const common::types::FieldType* in);
// The collation that compares the text of a column of Oracle type in as
// Oracle does, where the target has one (out, the converted type, loses a
// national character set); else empty.
std::string_view ColumnCollation(FuncConverterVisitor& v, const common::types::FieldType* in,
                                 common::types::FieldType* out);
// The column type of a CAST target, in a form CAST reads.
Result<common::types::FieldType*> ConvCastType(FuncConverterVisitor& v,
                                               const common::types::FieldType* in);

// The handler of a key of the MySQL family's function table, or null.
FuncHandlerFn MysqlFuncHandlerOf(std::string_view key);

// ---- the rows each family adds to the function table ----

std::span<const FuncRow> DateFuncRows();
std::span<const FuncRow> StringFuncRows();
std::span<const FuncRow> NumericFuncRows();
std::span<const FuncRow> RegexpFuncRows();
std::span<const FuncRow> AggregateFuncRows();
std::span<const FuncRow> SequenceFuncRows();

}  // namespace quorin::oracle_parser::convert2mysql::convert
