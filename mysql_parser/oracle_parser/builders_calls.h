// Builders of the function-call, CASE, CAST, data-type, aggregate, window
// and PIVOT rules. Each takes the result cell and the right-side cells it
// needs; one returning bool has recorded its error when it answers false
// (the action then aborts).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "common/lexer/sym_type.h"
#include "common/lexer/type_builders.h"
#include "mysql_parser/oracle_parser/ast/query_clauses.h"
#include "mysql_parser/oracle_parser/ast/time_unit.h"

namespace quorin::mysql_parser::oracle_parser {

class Parser;
using common::lexer::yySymType;

// ---- calls ----

void NewEmptyExprList(Parser& p, yySymType& out);
// A built-in named by a keyword or a fixed name; list is an expression list
// cell, or null for a call without arguments.
bool NewKeywordCall(Parser& p, yySymType& out, std::string_view name, const yySymType* list);
// A call named by the first cell's text with the given arguments in order.
bool NewArgsCall(Parser& p, yySymType& out, const yySymType& name,
                 std::initializer_list<const yySymType*> args);
// CURRENT_TIMESTAMP [(n)]: the precision literal is the only argument.
bool NewPrecisionCall(Parser& p, yySymType& out, const yySymType& name, const yySymType& prec);
// CHAR(list [USING charset]): a NULL literal, or the character-set name,
// ends the arguments.
bool NewCharFunc(Parser& p, yySymType& out, const yySymType& list, const yySymType* charset);
// DATE '...', TIME '...', TIMESTAMP '...'.
void NewTypedLiteral(Parser& p, yySymType& out, std::string_view name, const yySymType& str);
bool NewJsonObject(Parser& p, yySymType& out, const yySymType& args);
void NewJsonArgs(Parser& p, yySymType& out, const yySymType& key, const yySymType* value,
                 bool keyValue, bool existKey);
void NewJsonArgsList(Parser& p, yySymType& out, const yySymType& arg);
void AppendJsonArgsList(Parser& p, yySymType& out, const yySymType& list, const yySymType& arg);
// WM_CONCAT([DISTINCT] e).
bool NewWmConcat(Parser& p, yySymType& out, const yySymType& distinct, const yySymType& e);
// name(date, amount, unit): unit is a TimeUnit cell, or null for days.
bool NewDateArithCall(Parser& p, yySymType& out, const yySymType& name, const yySymType& date,
                      const yySymType& amount, const yySymType* unit);
// EXTRACT (unit, e) and TIMESTAMPADD / TIMESTAMPDIFF (unit, a, b).
bool NewUnitCall(Parser& p, yySymType& out, const yySymType& name, const yySymType& unit,
                 const yySymType& a, const yySymType* b);
// TRIM with a direction: [text, characters (one blank when none), direction].
bool NewTrim(Parser& p, yySymType& out, const yySymType& name, const yySymType& dir,
             const yySymType* chars, const yySymType& text);
// INTERVAL e YEAR [(n)] TO MONTH, INTERVAL e DAY [(n)] TO SECOND [(m)]: a
// precision outside 0..9 is reported and the node still built.
bool NewIntervalLiteral(Parser& p, yySymType& out, const yySymType& kwd, const yySymType& e,
                        ast::TimeUnitType left, const yySymType& leftPrec,
                        ast::TimeUnitType right, const yySymType* rightPrec);
// name(list) or schema.name(list).
bool NewGenericCall(Parser& p, yySymType& out, const yySymType* schema, const yySymType& name,
                    const yySymType& list);

// ---- CASE, CAST and CONVERT ----

void NewWhenClause(Parser& p, yySymType& out, const yySymType& cond, const yySymType& result);
void NewWhenList(Parser& p, yySymType& out, const yySymType& when);
void AppendWhenList(Parser& p, yySymType& out, const yySymType& list, const yySymType& when);
bool NewCase(Parser& p, yySymType& out, const yySymType& value, const yySymType& whens,
             const yySymType& elseExpr);
// CAST(e AS type); a quoted target has no type and fails.
bool NewCast(Parser& p, yySymType& out, const yySymType& e, const yySymType& type);
// e::type, read for the targets whose row says so; ErrSyntax for the others.
bool NewDoubleColonCast(Parser& p, yySymType& out, const yySymType& e, const yySymType& type);
// CONVERT(e, type) (a quoted type fails) and CONVERT(e, t1, t2).
bool NewConvert(Parser& p, yySymType& out, const yySymType& name, const yySymType& e,
                const yySymType* type1, const yySymType* type2);
bool NewConvertUsing(Parser& p, yySymType& out, const yySymType& name, const yySymType& e,
                     const yySymType& charset);
void NewStringCastType(Parser& p, yySymType& out, const yySymType& str);
// A literal of the text without a character set.
void NewTextLiteral(Parser& p, yySymType& out, std::string_view text);

// ---- data types (the shared ones come from common/lexer) ----

using common::lexer::CharsetNameOf;
using common::lexer::CollationNameOf;
using common::lexer::NewBitType;
using common::lexer::NewFieldType;
using common::lexer::NewFloatType;
using common::lexer::NewIntervalType;
using common::lexer::NewJsonType;
using common::lexer::NewLengthOption;
using common::lexer::NewLengthType;
using common::lexer::NewPrecision;
using common::lexer::NewScaledType;
using common::lexer::NewTimeType;
using common::lexer::NewYearType;
using common::lexer::SetBinary;
using common::lexer::SignedLength;
using common::lexer::TypeCodeOf;

// UNSIGNED, SIGNED, ZEROFILL: whether each marks the type unsigned.
void NewFieldOpts(Parser& p, yySymType& out, const yySymType* list, bool isUnsigned);
// An integer type: the length is kept only when keepLength; the options mark
// it unsigned for the targets whose row says so.
void NewIntegerType(Parser& p, yySymType& out, uint8_t tp, const yySymType& len,
                    const yySymType& opts, bool keepLength);
// A character type of the written length (a carrier record or a number),
// with the BINARY-or-charset option; a maxLen above 0 reports a length
// outside 1..maxLen, and dropOutOfRange then leaves the length unset.
void NewCharType(Parser& p, yySymType& out, uint8_t tp, const yySymType* len, int64_t maxLen,
                 bool dropOutOfRange, const yySymType& binary, bool readBinary);
// A TEXT type with its character-set option.
void NewTextType(Parser& p, yySymType& out, const yySymType& text, const yySymType& binary);
// {IsBinary, Charset} in a cell: binary in item, the name in ident.
void NewOptBinary(yySymType& out, bool isBinary, std::string_view charset);
// UNICODE: the ucs2 character set, which must be known.
bool NewUnicodeOption(Parser& p, yySymType& out);
// SET('a', ...) with the option.
void NewSetType(Parser& p, yySymType& out, const yySymType& list, const yySymType& binary);
void NewTextString(Parser& p, yySymType& out, const yySymType& tok, bool binaryLiteral);
void NewTextStringList(Parser& p, yySymType& out, const yySymType* list, const yySymType& s);
// e::VARCHAR(n), INT, FLOAT, NUMERIC(p, s).
void NewDoubleColonType(Parser& p, yySymType& out, uint8_t tp, const yySymType* len,
                        const yySymType* precision);

// ---- aggregates ----

// A call of one name over args, a window call when window holds one.
bool NewAggregate(Parser& p, yySymType& out, std::string_view name, const yySymType& distinct,
                  std::initializer_list<const yySymType*> args, const yySymType& window);
bool NewCountStar(Parser& p, yySymType& out, const yySymType& name, const yySymType& window);
bool NewListAggregate(Parser& p, yySymType& out, const yySymType& name, const yySymType& list);
// GROUP_CONCAT; its ORDER BY has no place in the window form, which fails.
bool NewGroupConcat(Parser& p, yySymType& out, const yySymType& name, const yySymType& distinct,
                    const yySymType& list, const yySymType& orderBy, const yySymType& sep,
                    const yySymType& window);
bool NewOrderedSet(Parser& p, yySymType& out, const yySymType& name, const yySymType& list,
                   const yySymType& within, const yySymType* window);
bool NewListagg(Parser& p, yySymType& out, const yySymType& name, const yySymType& distinct,
                const yySymType& e, const yySymType& delimiter, const yySymType& overflow,
                const yySymType& within, const yySymType& window);

// ---- windows ----

void NewNamedWindow(Parser& p, yySymType& out, const yySymType& name);
void NewWindowSpec(Parser& p, yySymType& out, const yySymType* ref, const yySymType& partition,
                   const yySymType& orderBy, const yySymType& frame);
void NewPartitionBy(Parser& p, yySymType& out, const yySymType& list);
void NewWindowOrderBy(Parser& p, yySymType& out, const yySymType& list);
void NewFrame(Parser& p, yySymType& out, const yySymType& units, const yySymType& extent);
// The list of WINDOW definitions.
void NewWindowList(Parser& p, yySymType& out, const yySymType* list, const yySymType& window);
void NameWindow(Parser& p, yySymType& out, const yySymType& name, const yySymType& spec);
// The WINDOW list onto the query block in out.
void SetWindowSpecs(yySymType& out, const yySymType& windows);
void NewFrameExtent(Parser& p, yySymType& out, const yySymType& start, const yySymType* end);
void NewFrameBound(Parser& p, yySymType& out, ast::BoundType tp, bool unbounded, const yySymType* e,
                   const yySymType* unit);
// The bound of a literal offset.
void NewLiteralBound(Parser& p, yySymType& out, ast::BoundType tp, const yySymType& num);
// The bound of a ? offset, placed at the PRECEDING or FOLLOWING keyword.
void NewMarkerBound(Parser& p, yySymType& out, ast::BoundType tp, const yySymType& kwd);
// , offset [, default] of LEAD and LAG; a literal offset, or a marker one.
void NewLeadLagInfo(Parser& p, yySymType& out, const yySymType& offset, bool marker,
                    const yySymType& def);
bool NewWindowFunc(Parser& p, yySymType& out, const yySymType& name, const yySymType* arg,
                   const yySymType* leadLag, bool ignoreNull, bool fromLast,
                   const yySymType& window);
bool NewNthValue(Parser& p, yySymType& out, const yySymType& name, const yySymType& e,
                 const yySymType& n, bool fromLast, bool ignoreNull, const yySymType& window);

// ---- PIVOT and UNPIVOT ----

void NewExprAsList(Parser& p, yySymType& out, const yySymType* list, const yySymType& e,
                   const yySymType& alias);
void NewPivot(Parser& p, yySymType& out, const yySymType& aggs, const yySymType& forList,
              const yySymType& in);
void NewUnpivot(Parser& p, yySymType& out, const yySymType& column, const yySymType& forList,
                const yySymType& in);
// The clause onto the table source in out.
void SetPivot(yySymType& out, const yySymType& clause);

}  // namespace quorin::mysql_parser::oracle_parser
