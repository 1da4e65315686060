// Builders of the function-call, CASE, CAST, data-type, aggregate, window
// and PIVOT rules. Each takes the result cell and the right-side cells it
// needs; one returning bool has recorded its error when it answers false
// (the action then aborts).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "common/lexer/call_builders.h"
#include "common/lexer/sym_type.h"
#include "common/lexer/type_builders.h"
#include "mysql_parser/oracle_parser/ast/dml_select.h"
#include "mysql_parser/oracle_parser/ast/dml_tables.h"
#include "mysql_parser/oracle_parser/ast/expressions.h"
#include "mysql_parser/oracle_parser/ast/functions.h"
#include "mysql_parser/oracle_parser/ast/query_clauses.h"
#include "mysql_parser/oracle_parser/ast/time_unit.h"

namespace quorin::mysql_parser::oracle_parser {

class Parser;
using common::lexer::yySymType;

// ---- the tree's row of the shared call builders ----

struct MysqlCallTree {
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

using MysqlCalls = common::lexer::CallBuilders<MysqlCallTree, Parser>;

// ---- calls ----

inline constexpr auto NewEmptyExprList = &MysqlCalls::NewEmptyExprList;
// A built-in named by a keyword or a fixed name; list is an expression list
// cell, or null for a call without arguments.
inline constexpr auto NewKeywordCall = &MysqlCalls::NewKeywordCall;
// A call named by the first cell's text with the given arguments in order.
inline constexpr auto NewArgsCall = &MysqlCalls::NewArgsCall;
// CURRENT_TIMESTAMP [(n)]: the precision literal is the only argument.
inline constexpr auto NewPrecisionCall = &MysqlCalls::NewPrecisionCall;
// CHAR(list [USING charset]): a NULL literal, or the character-set name,
// ends the arguments.
inline constexpr auto NewCharFunc = &MysqlCalls::NewCharFunc;
// DATE '...', TIME '...', TIMESTAMP '...'.
inline constexpr auto NewTypedLiteral = &MysqlCalls::NewTypedLiteral;
inline constexpr auto NewJsonObject = &MysqlCalls::NewJsonObject;
inline constexpr auto NewJsonArgs = &MysqlCalls::NewJsonArgs;
inline constexpr auto NewJsonArgsList = &MysqlCalls::NewJsonArgsList;
inline constexpr auto AppendJsonArgsList = &MysqlCalls::AppendJsonArgsList;
// EXTRACT (unit, e) and TIMESTAMPADD / TIMESTAMPDIFF (unit, a, b).
inline constexpr auto NewUnitCall = &MysqlCalls::NewUnitCall;
// TRIM with a direction: [text, characters (one blank when none), direction].
inline constexpr auto NewTrim = &MysqlCalls::NewTrim;
// name(list) or schema.name(list).
inline constexpr auto NewGenericCall = &MysqlCalls::NewGenericCall;
// WM_CONCAT([DISTINCT] e).
bool NewWmConcat(Parser& p, yySymType& out, const yySymType& distinct, const yySymType& e);
// name(date, amount, unit): unit is a TimeUnit cell, or null for days.
bool NewDateArithCall(Parser& p, yySymType& out, const yySymType& name, const yySymType& date,
                      const yySymType& amount, const yySymType* unit);
// INTERVAL e YEAR [(n)] TO MONTH, INTERVAL e DAY [(n)] TO SECOND [(m)]: a
// precision outside 0..9 is reported and the node still built.
bool NewIntervalLiteral(Parser& p, yySymType& out, const yySymType& kwd, const yySymType& e,
                        ast::TimeUnitType left, const yySymType& leftPrec, ast::TimeUnitType right,
                        const yySymType* rightPrec);

// ---- CASE, CAST and CONVERT ----

inline constexpr auto NewWhenClause = &MysqlCalls::NewWhenClause;
inline constexpr auto NewWhenList = &MysqlCalls::NewWhenList;
inline constexpr auto AppendWhenList = &MysqlCalls::AppendWhenList;
inline constexpr auto NewCase = &MysqlCalls::NewCase;
// CAST(e AS type); a quoted target has no type and fails.
bool NewCast(Parser& p, yySymType& out, const yySymType& e, const yySymType& type);
// e::type, read for the targets whose row says so; ErrSyntax for the others.
bool NewDoubleColonCast(Parser& p, yySymType& out, const yySymType& e, const yySymType& type);
// CONVERT(e, type) (a quoted type fails) and CONVERT(e, t1, t2).
bool NewConvert(Parser& p, yySymType& out, const yySymType& name, const yySymType& e,
                const yySymType* type1, const yySymType* type2);
inline constexpr auto NewConvertUsing = &MysqlCalls::NewConvertUsing;
inline constexpr auto NewStringCastType = &MysqlCalls::NewStringCastType;
// A literal of the text without a character set.
inline constexpr auto NewTextLiteral = &MysqlCalls::NewTextLiteral;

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
inline constexpr auto NewAggregate = &MysqlCalls::NewAggregate;
inline constexpr auto NewCountStar = &MysqlCalls::NewCountStar;
inline constexpr auto NewListAggregate = &MysqlCalls::NewListAggregate;
// GROUP_CONCAT; its ORDER BY has no place in the window form, which fails.
inline constexpr auto NewGroupConcat = &MysqlCalls::NewGroupConcat;
inline constexpr auto NewOrderedSet = &MysqlCalls::NewOrderedSet;
inline constexpr auto NewListagg = &MysqlCalls::NewListagg;

// ---- windows ----

inline constexpr auto NewNamedWindow = &MysqlCalls::NewNamedWindow;
inline constexpr auto NewWindowSpec = &MysqlCalls::NewWindowSpec;
inline constexpr auto NewPartitionBy = &MysqlCalls::NewPartitionBy;
void NewWindowOrderBy(Parser& p, yySymType& out, const yySymType& list);
inline constexpr auto NewFrame = &MysqlCalls::NewFrame;
// The list of WINDOW definitions, and the list onto the query block in out.
inline constexpr auto NewWindowList = &MysqlCalls::NewWindowList;
inline constexpr auto NameWindow = &MysqlCalls::NameWindow;
inline constexpr auto SetWindowSpecs = &MysqlCalls::SetWindowSpecs;
inline constexpr auto NewFrameExtent = &MysqlCalls::NewFrameExtent;
inline constexpr auto NewFrameBound = &MysqlCalls::NewFrameBound;
// The bound of a literal offset.
void NewLiteralBound(Parser& p, yySymType& out, ast::BoundType tp, const yySymType& num);
// The bound of a ? offset, placed at the PRECEDING or FOLLOWING keyword.
void NewMarkerBound(Parser& p, yySymType& out, ast::BoundType tp, const yySymType& kwd);
// , offset [, default] of LEAD and LAG; a literal offset, or a marker one.
void NewLeadLagInfo(Parser& p, yySymType& out, const yySymType& offset, bool marker,
                    const yySymType& def);
inline constexpr auto NewWindowFunc = &MysqlCalls::NewWindowFunc;
inline constexpr auto NewNthValue = &MysqlCalls::NewNthValue;

// ---- PIVOT and UNPIVOT ----

inline constexpr auto NewExprAsList = &MysqlCalls::NewExprAsList;
inline constexpr auto NewPivot = &MysqlCalls::NewPivot;
inline constexpr auto NewUnpivot = &MysqlCalls::NewUnpivot;
// The clause onto the table source in out.
inline constexpr auto SetPivot = &MysqlCalls::SetPivot;

}  // namespace quorin::mysql_parser::oracle_parser

extern template struct quorin::common::lexer::CallBuilders<
    quorin::mysql_parser::oracle_parser::MysqlCallTree,
    quorin::mysql_parser::oracle_parser::Parser>;
