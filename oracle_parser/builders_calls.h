// Builders of the function-call, CASE, CAST, data-type, aggregate and window
// rules. Each takes the result cell and the right-side cells it needs; one
// returning bool has recorded its error when it answers false (the action
// then aborts).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "common/dbbase/type.h"
#include "oracle_parser/ast/functions.h"
#include "oracle_parser/ast/query_clauses.h"
#include "oracle_parser/ast/time_unit.h"
#include "oracle_parser/sym_type.h"

namespace quorin::oracle_parser {

class Parser;

// ---- calls ----

void NewEmptyExprList(Parser& p, yySymType& out);
// A built-in named by a keyword or a fixed name; list is an expression list
// cell, or null for a call without arguments.
bool NewKeywordCall(Parser& p, yySymType& out, std::string_view name, const yySymType* list);
// A call named by the first cell's text with the list's arguments.
bool NewListCall(Parser& p, yySymType& out, const yySymType& name, const yySymType& list);
// A call named by the first cell's text with the given arguments in order.
bool NewArgsCall(Parser& p, yySymType& out, const yySymType& name,
                 std::initializer_list<const yySymType*> args);
bool NewOneArgCall(Parser& p, yySymType& out, std::string_view name, const yySymType& arg);
// CURRENT_TIMESTAMP [(n)]: the precision literal is the only argument.
bool NewPrecisionCall(Parser& p, yySymType& out, const yySymType& name, const yySymType& prec);
// CHAR(list [USING charset]): a NULL literal, or the character-set name, ends the arguments.
bool NewCharFunc(Parser& p, yySymType& out, const yySymType& list, const yySymType* charset);
// DATE '...', TIME '...', TIMESTAMP '...'.
void NewTypedLiteral(Parser& p, yySymType& out, std::string_view name, const yySymType& str);
bool NewJsonObject(Parser& p, yySymType& out, const yySymType& args);
void NewJsonArgs(Parser& p, yySymType& out, const yySymType& key, const yySymType* value,
                 bool keyValue, bool existKey);
void NewJsonArgsList(Parser& p, yySymType& out, const yySymType& arg);
void AppendJsonArgsList(Parser& p, yySymType& out, const yySymType& list, const yySymType& arg);
// ADDDATE, SUBDATE, DATE_ADD, DATE_SUB: an INTERVAL amount unit operand gives
// the amount and the unit, any other amount counts days (ErrSyntax when
// needInterval).
bool NewDateArithCall(Parser& p, yySymType& out, const yySymType& name, const yySymType& date,
                      const yySymType& amount, bool needInterval);
// INTERVAL e unit as an operand.
void NewIntervalUnit(Parser& p, yySymType& out, const yySymType& kwd, const yySymType& e,
                     const yySymType& unit);
// The amount of INTERVAL e unit written alone (no precision, no TO part), else null.
ast::IntervalFuncCallExpr* SingleUnitInterval(common::ast::ExprNode* e);
// EXTRACT (unit, e) and TIMESTAMPADD / TIMESTAMPDIFF (unit, a, b).
bool NewUnitCall(Parser& p, yySymType& out, const yySymType& name, const yySymType& unit,
                 const yySymType& a, const yySymType* b);
// TRIM with a direction: [text, characters (one blank when none), direction].
bool NewTrim(Parser& p, yySymType& out, const yySymType& name, const yySymType& dir,
             const yySymType* chars, const yySymType& text);
// INTERVAL e YEAR [(n)] TO MONTH, INTERVAL e DAY [(n)] TO SECOND [(m)]: a
// precision outside 0..9 records ErrSyntax and parsing goes on.
void NewIntervalLiteral(Parser& p, yySymType& out, const yySymType& kwd, const yySymType& e,
                        ast::TimeUnitType left, const yySymType& leftPrec, ast::TimeUnitType right,
                        const yySymType* rightPrec);
// INTERVAL e unit(n) and INTERVAL e SECOND(n, m): the precisions, each
// checked as in NewIntervalLiteral, are the leading field's list.
void NewIntervalField(Parser& p, yySymType& out, const yySymType& kwd, const yySymType& e,
                      ast::TimeUnitType unit, const yySymType& leading, const yySymType* fraction);
// name(list) or schema.name(list); a qualified name that is a keyword table
// key exactly as written prints as a keyword.
bool NewGenericCall(Parser& p, yySymType& out, const yySymType* schema, const yySymType& name,
                    const yySymType& list);
// @name and :name; a name that would not read back as itself after the
// sign (none, or a quoted one with other characters) is ErrSyntax.
bool NewVariable(Parser& p, yySymType& out, const yySymType& tok);

// ---- CASE, CAST and CONVERT ----

void NewWhenClause(Parser& p, yySymType& out, const yySymType& cond, const yySymType& result);
void NewWhenList(Parser& p, yySymType& out, const yySymType& when);
void AppendWhenList(Parser& p, yySymType& out, const yySymType& list, const yySymType& when);
bool NewCase(Parser& p, yySymType& out, const yySymType& value, const yySymType& whens,
             const yySymType& elseExpr);
// A string-literal target has no field type: ErrSyntax.
bool NewCast(Parser& p, yySymType& out, const yySymType& e, const yySymType& type);
bool NewConvert(Parser& p, yySymType& out, const yySymType& name, const yySymType& e,
                const yySymType* type1, const yySymType* type2);
bool NewConvertUsing(Parser& p, yySymType& out, const yySymType& name, const yySymType& e,
                     const yySymType& charset);
void NewStringCastType(Parser& p, yySymType& out, const yySymType& str);
// The canonical name of a known character set; any other ends the parse.
bool CharsetNameOf(Parser& p, yySymType& out, const yySymType& name);
void NewTextLiteral(Parser& p, yySymType& out, std::string_view text);
// MODE_PLSQL_TYPE_NAME type: a query whose WHERE is CAST(DEFAULT AS type).
void NewTypeModeSelect(Parser& p, yySymType& out, const yySymType& type);

// ---- data types ----

uint8_t TypeCodeOf(const yySymType& v);
// A new field type of the code, without length and decimals.
void NewFieldType(Parser& p, yySymType& out, uint8_t tp);
// A length as a signed number; one above the signed range is ErrSyntax.
bool SignedLength(Parser& p, yySymType& out, const yySymType& num);
bool NewLengthOption(Parser& p, yySymType& out, const yySymType& num, uint64_t flag);
// A {length, scale} pair; either may be absent (-1).
bool NewPrecision(Parser& p, yySymType& out, const yySymType* flen, const yySymType* decimal);
void NewScaledType(Parser& p, yySymType& out, uint8_t tp, const yySymType& precision);
bool NewFloatType(Parser& p, yySymType& out, const yySymType& code, const yySymType& precision);
void NewBitType(Parser& p, yySymType& out, const yySymType& len);
void NewLengthType(Parser& p, yySymType& out, uint8_t tp, const yySymType& len);
// A string type; a length outside 1..maxLen (when maxLen is set) records
// ErrSyntax and parsing goes on.
void NewStringType(Parser& p, yySymType& out, uint8_t tp, const yySymType* len, int64_t maxLen);
// The binary character set and collation, and the binary flag.
void SetBinary(yySymType& out);
void NewJsonType(Parser& p, yySymType& out);
// DATETIME, TIMESTAMP and TIME: fsp in decimal, flen widened by it.
void NewTimeType(Parser& p, yySymType& out, uint8_t tp, const yySymType& fsp, int64_t flen,
                 int64_t widened);
bool NewYearType(Parser& p, yySymType& out, const yySymType& len);
void NewIntervalType(Parser& p, yySymType& out, uint8_t tp, const yySymType& lead,
                     const yySymType* fsp);

// ---- aggregates ----

// name(args) with a distinct flag; a window makes it a window-function call.
bool NewAggregate(Parser& p, yySymType& out, std::string_view name, const yySymType& distinct,
                  std::initializer_list<const yySymType*> args, const yySymType& window);
bool NewCountStar(Parser& p, yySymType& out, const yySymType& name, const yySymType& window);
bool NewListAggregate(Parser& p, yySymType& out, const yySymType& name, const yySymType& list);
// GROUP_CONCAT: the separator ends the arguments; ORDER BY with OVER is ErrSyntax.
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
void NewFrame(Parser& p, yySymType& out, const yySymType& units, const yySymType& extent);
// Appends a named window to list (a new list when list is null).
void NewWindowList(Parser& p, yySymType& out, const yySymType* list, const yySymType& window);
void NameWindow(Parser& p, yySymType& out, const yySymType& name, const yySymType& spec);
// Stores the WINDOW clause, when written, in the query block of out.
void SetWindowSpecs(yySymType& out, const yySymType& windows);
// A single start bound ends at the current row.
void NewFrameExtent(Parser& p, yySymType& out, const yySymType& start, const yySymType* end);
void NewFrameBound(Parser& p, yySymType& out, ast::BoundType tp, bool unbounded, const yySymType* e,
                   const yySymType* unit);
// The offset of LEAD/LAG, then the default when one is written.
void NewLeadLagInfo(Parser& p, yySymType& out, const yySymType& offset, const yySymType& def);
// A window-function call with its own copy of the window.
bool NewWindowFunc(Parser& p, yySymType& out, const yySymType& name, const yySymType* arg,
                   const yySymType* leadLag, bool ignoreNull, bool fromLast,
                   const yySymType& window);
bool NewNthValue(Parser& p, yySymType& out, const yySymType& name, const yySymType& e,
                 const yySymType& n, bool fromLast, bool ignoreNull, const yySymType& window);

// ---- SET and variables ----

void NewSetStmt(Parser& p, yySymType& out, const yySymType& list);
// Appends an assignment to list (a new list when list is null).
void NewAssignmentList(Parser& p, yySymType& out, const yySymType* list, const yySymType& a);
// name = value; system marks a named variable, else a bind variable.
void NewAssignment(Parser& p, yySymType& out, const yySymType& name, const yySymType& value,
                   bool system);
void JoinVariableName(Parser& p, yySymType& out, const yySymType& first, const yySymType& second);
// ON and BINARY as the value of a named variable.
void NewSetWord(Parser& p, yySymType& out, std::string_view word);
void NewDefaultValue(Parser& p, yySymType& out);

// ---- PIVOT and UNPIVOT ----

// Appends expr [AS alias] to list (a new list when list is null).
void NewExprAsList(Parser& p, yySymType& out, const yySymType* list, const yySymType& e,
                   const yySymType& alias);
void NewPivot(Parser& p, yySymType& out, const yySymType& aggs, const yySymType& forList,
              const yySymType& in);
void NewUnpivot(Parser& p, yySymType& out, const yySymType& column, const yySymType& forList,
                const yySymType& in);
// Stores the clause on the table source's table name.
void SetPivot(yySymType& out, const yySymType& clause);

}  // namespace quorin::oracle_parser
