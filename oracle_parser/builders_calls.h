// Builders of the function-call, CASE, CAST, data-type, aggregate and window
// rules. Each takes the result cell and the right-side cells it needs; one
// returning bool has recorded its error when it answers false (the action
// then aborts).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "common/dbbase/type.h"
#include "common/lexer/call_builders.h"
#include "common/lexer/type_builders.h"
#include "oracle_parser/ast/dml_select.h"
#include "oracle_parser/ast/dml_tables.h"
#include "oracle_parser/ast/expressions.h"
#include "oracle_parser/ast/functions.h"
#include "oracle_parser/ast/query_clauses.h"
#include "oracle_parser/ast/time_unit.h"
#include "oracle_parser/sym_type.h"

namespace quorin::oracle_parser {

class Parser;

// ---- the tree's row of the shared call builders ----

struct OracleCallTree {
  using FuncCallExpr = ast::FuncCallExpr;
  using AggregateFuncExpr = ast::AggregateFuncExpr;
  using WindowFuncExpr = ast::WindowFuncExpr;
  using WindowSpec = ast::WindowSpec;
  using RowExpr = ast::RowExpr;
  using OrderByClause = ast::OrderByClause;
  using PartitionByClause = ast::PartitionByClause;
  using FrameClause = ast::FrameClause;
  using FrameBound = ast::FrameBound;
  using FrameType = ast::FrameType;
  using BoundType = ast::BoundType;
  using TimeUnitExpr = ast::TimeUnitExpr;
  using TimeUnitType = ast::TimeUnitType;
  using TrimDirectionExpr = ast::TrimDirectionExpr;
  using TrimDirectionType = ast::TrimDirectionType;
  using JsonArgs = ast::JsonArgs;
  using WhenClause = ast::WhenClause;
  using CaseExpr = ast::CaseExpr;
  using SelectStmt = ast::SelectStmt;
  using TableSource = ast::TableSource;
  static constexpr ast::BoundType kCurrentRow = ast::CurrentRow;
  static constexpr ast::FuncCallExprType kKeywordCall = ast::FuncCallExprTypeKeyword;
  static constexpr ast::FuncCallExprType kGenericCall = ast::FuncCallExprTypeGeneric;
  static constexpr ast::TimeUnitType kDayUnit = ast::TimeUnitDay;
  static int LookupKeyword(std::string_view word);
};

using OracleCalls = common::lexer::CallBuilders<OracleCallTree, Parser>;

// ---- calls ----

inline constexpr auto NewEmptyExprList = &OracleCalls::NewEmptyExprList;
// A built-in named by a keyword or a fixed name; list is an expression list
// cell, or null for a call without arguments.
inline constexpr auto NewKeywordCall = &OracleCalls::NewKeywordCall;
// A call named by the first cell's text with the list's arguments.
bool NewListCall(Parser& p, yySymType& out, const yySymType& name, const yySymType& list);
// A call named by the first cell's text with the given arguments in order.
inline constexpr auto NewArgsCall = &OracleCalls::NewArgsCall;
bool NewOneArgCall(Parser& p, yySymType& out, std::string_view name, const yySymType& arg);
// CURRENT_TIMESTAMP [(n)]: the precision literal is the only argument.
inline constexpr auto NewPrecisionCall = &OracleCalls::NewPrecisionCall;
// CHAR(list [USING charset]): a NULL literal, or the character-set name, ends the arguments.
inline constexpr auto NewCharFunc = &OracleCalls::NewCharFunc;
// DATE '...', TIME '...', TIMESTAMP '...'.
inline constexpr auto NewTypedLiteral = &OracleCalls::NewTypedLiteral;
inline constexpr auto NewJsonObject = &OracleCalls::NewJsonObject;
inline constexpr auto NewJsonArgs = &OracleCalls::NewJsonArgs;
inline constexpr auto NewJsonArgsList = &OracleCalls::NewJsonArgsList;
inline constexpr auto AppendJsonArgsList = &OracleCalls::AppendJsonArgsList;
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
inline constexpr auto NewUnitCall = &OracleCalls::NewUnitCall;
// TRIM with a direction: [text, characters (one blank when none), direction].
inline constexpr auto NewTrim = &OracleCalls::NewTrim;
// INTERVAL e YEAR [(n)] TO MONTH, INTERVAL e DAY [(n)] TO SECOND [(m)]: a
// precision outside 0..9 records ErrSyntax and parsing goes on.
void NewIntervalLiteral(Parser& p, yySymType& out, const yySymType& kwd, const yySymType& e,
                        ast::TimeUnitType left, const yySymType& leftPrec, ast::TimeUnitType right,
                        const yySymType* rightPrec);
// name(list) or schema.name(list); a qualified name that is a keyword table
// key exactly as written prints as a keyword.
inline constexpr auto NewGenericCall = &OracleCalls::NewGenericCall;
// @name and :name.
void NewVariable(Parser& p, yySymType& out, const yySymType& tok);

// ---- CASE, CAST and CONVERT ----

inline constexpr auto NewWhenClause = &OracleCalls::NewWhenClause;
inline constexpr auto NewWhenList = &OracleCalls::NewWhenList;
inline constexpr auto AppendWhenList = &OracleCalls::AppendWhenList;
inline constexpr auto NewCase = &OracleCalls::NewCase;
// A string-literal target has no field type: ErrSyntax.
bool NewCast(Parser& p, yySymType& out, const yySymType& e, const yySymType& type);
bool NewConvert(Parser& p, yySymType& out, const yySymType& name, const yySymType& e,
                const yySymType* type1, const yySymType* type2);
inline constexpr auto NewConvertUsing = &OracleCalls::NewConvertUsing;
inline constexpr auto NewStringCastType = &OracleCalls::NewStringCastType;
// The canonical name of a known character set; any other ends the parse.
using common::lexer::CharsetNameOf;
inline constexpr auto NewTextLiteral = &OracleCalls::NewTextLiteral;
// MODE_PLSQL_TYPE_NAME type: a query whose WHERE is CAST(DEFAULT AS type).
void NewTypeModeSelect(Parser& p, yySymType& out, const yySymType& type);

// ---- data types ----

using common::lexer::TypeCodeOf;
// A new field type of the code, without length and decimals.
using common::lexer::NewFieldType;
// A length as a signed number; one above the signed range is ErrSyntax.
using common::lexer::NewLengthOption;
using common::lexer::SignedLength;
// A {length, scale} pair; either may be absent (-1).
using common::lexer::NewBitType;
using common::lexer::NewFloatType;
using common::lexer::NewLengthType;
using common::lexer::NewPrecision;
using common::lexer::NewScaledType;
// A string type; a length outside 1..maxLen (when maxLen is set) records
// ErrSyntax and parsing goes on.
using common::lexer::NewStringType;
// The binary character set and collation, and the binary flag.
using common::lexer::NewJsonType;
using common::lexer::SetBinary;
// DATETIME, TIMESTAMP and TIME: fsp in decimal, flen widened by it.
using common::lexer::NewIntervalType;
using common::lexer::NewTimeType;
using common::lexer::NewYearType;

// ---- aggregates ----

// name(args) with a distinct flag; a window makes it a window-function call.
inline constexpr auto NewAggregate = &OracleCalls::NewAggregate;
inline constexpr auto NewCountStar = &OracleCalls::NewCountStar;
inline constexpr auto NewListAggregate = &OracleCalls::NewListAggregate;
// GROUP_CONCAT: the separator ends the arguments; ORDER BY with OVER is ErrSyntax.
inline constexpr auto NewGroupConcat = &OracleCalls::NewGroupConcat;
inline constexpr auto NewOrderedSet = &OracleCalls::NewOrderedSet;
inline constexpr auto NewListagg = &OracleCalls::NewListagg;

// ---- windows ----

inline constexpr auto NewNamedWindow = &OracleCalls::NewNamedWindow;
inline constexpr auto NewWindowSpec = &OracleCalls::NewWindowSpec;
inline constexpr auto NewPartitionBy = &OracleCalls::NewPartitionBy;
inline constexpr auto NewFrame = &OracleCalls::NewFrame;
// Appends a named window to list (a new list when list is null).
inline constexpr auto NewWindowList = &OracleCalls::NewWindowList;
inline constexpr auto NameWindow = &OracleCalls::NameWindow;
// Stores the WINDOW clause, when written, in the query block of out.
inline constexpr auto SetWindowSpecs = &OracleCalls::SetWindowSpecs;
// A single start bound ends at the current row.
inline constexpr auto NewFrameExtent = &OracleCalls::NewFrameExtent;
inline constexpr auto NewFrameBound = &OracleCalls::NewFrameBound;
// The offset of LEAD/LAG, then the default when one is written.
void NewLeadLagInfo(Parser& p, yySymType& out, const yySymType& offset, const yySymType& def);
// A window-function call with its own copy of the window.
inline constexpr auto NewWindowFunc = &OracleCalls::NewWindowFunc;
inline constexpr auto NewNthValue = &OracleCalls::NewNthValue;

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
inline constexpr auto NewExprAsList = &OracleCalls::NewExprAsList;
inline constexpr auto NewPivot = &OracleCalls::NewPivot;
inline constexpr auto NewUnpivot = &OracleCalls::NewUnpivot;
// Stores the clause on the table source's table name.
inline constexpr auto SetPivot = &OracleCalls::SetPivot;

}  // namespace quorin::oracle_parser

extern template struct quorin::common::lexer::CallBuilders<quorin::oracle_parser::OracleCallTree,
                                                           quorin::oracle_parser::Parser>;
