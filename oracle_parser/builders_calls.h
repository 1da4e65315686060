// Builders of the function-call, CASE, CAST, data-type, aggregate and window
// rules. Each takes the result cell and the right-side cells it needs; one
// returning bool has recorded its error when it answers false (the action
// then aborts).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "common/dbbase/type.h"
#include "common/lexer/account_builders.h"
#include "common/lexer/call_builders.h"
#include "common/lexer/type_builders.h"
#include "oracle_parser/ast/dml_select.h"
#include "oracle_parser/ast/dml_tables.h"
#include "oracle_parser/ast/expressions.h"
#include "oracle_parser/ast/functions.h"
#include "oracle_parser/ast/query_clauses.h"
#include "oracle_parser/ast/time_unit.h"
#include "oracle_parser/ast/utility_stmts.h"
#include "oracle_parser/sym_type.h"

namespace quorin::oracle_parser {

class Parser;

// ---- the tree's row of the shared call builders ----

struct OracleCallTree {
  QUORIN_CALL_TREE_ROW(ast)
};

using OracleCalls = common::lexer::CallBuilders<OracleCallTree, Parser>;
QUORIN_CALL_BUILDER_NAMES(OracleCalls)

// ---- calls ----

// A call named by the first cell's text with the list's arguments.
bool NewListCall(Parser& p, yySymType& out, const yySymType& name, const yySymType& list);
bool NewOneArgCall(Parser& p, yySymType& out, std::string_view name, const yySymType& arg);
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
// INTERVAL e YEAR [(n)] TO MONTH, INTERVAL e DAY [(n)] TO SECOND [(m)]: a
// precision outside 0..9 records ErrSyntax and parsing goes on.
void NewIntervalLiteral(Parser& p, yySymType& out, const yySymType& kwd, const yySymType& e,
                        ast::TimeUnitType left, const yySymType& leftPrec, ast::TimeUnitType right,
                        const yySymType* rightPrec);
// INTERVAL e unit(n) and INTERVAL e SECOND(n, m): the precisions, each
// checked as in NewIntervalLiteral, are the leading field's list.
void NewIntervalField(Parser& p, yySymType& out, const yySymType& kwd, const yySymType& e,
                      ast::TimeUnitType unit, const yySymType& leading, const yySymType* fraction);
// @name and :name; a name that would not read back as itself after the
// sign (none, or a quoted one with other characters) is ErrSyntax.
bool NewVariable(Parser& p, yySymType& out, const yySymType& tok);

// ---- CASE, CAST and CONVERT ----

// A string-literal target has no field type: ErrSyntax.
bool NewCast(Parser& p, yySymType& out, const yySymType& e, const yySymType& type);
bool NewConvert(Parser& p, yySymType& out, const yySymType& name, const yySymType& e,
                const yySymType* type1, const yySymType* type2);
// The canonical name of a known character set; any other ends the parse.
using common::lexer::CharsetNameOf;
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

// ---- windows ----

// The offset of LEAD/LAG, then the default when one is written.
void NewLeadLagInfo(Parser& p, yySymType& out, const yySymType& offset, const yySymType& def);

// ---- SET and variables ----

struct OracleSetTree {
  QUORIN_SET_TREE_ROW(ast)
};

using OracleSets = common::lexer::SetBuilders<OracleSetTree, Parser>;
inline constexpr auto NewSetStmt = &OracleSets::NewSetStmt;
inline constexpr auto NewAssignmentList = &OracleSets::NewAssignmentList;
inline constexpr auto NewAssignment = &OracleSets::NewAssignment;
inline constexpr auto JoinVariableName = &OracleSets::JoinVariableName;
inline constexpr auto NewSetWord = &OracleSets::NewSetWord;
void NewDefaultValue(Parser& p, yySymType& out);

}  // namespace quorin::oracle_parser

extern template struct quorin::common::lexer::CallBuilders<quorin::oracle_parser::OracleCallTree,
                                                           quorin::oracle_parser::Parser>;
extern template struct quorin::common::lexer::SetBuilders<quorin::oracle_parser::OracleSetTree,
                                                          quorin::oracle_parser::Parser>;
