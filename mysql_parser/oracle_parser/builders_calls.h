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
  QUORIN_CALL_TREE_ROW(ast)
};

using MysqlCalls = common::lexer::CallBuilders<MysqlCallTree, Parser>;
QUORIN_CALL_BUILDER_NAMES(MysqlCalls)

// ---- calls ----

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

// CAST(e AS type); a quoted target has no type and fails.
bool NewCast(Parser& p, yySymType& out, const yySymType& e, const yySymType& type);
// e::type, read for the targets whose row says so; ErrSyntax for the others.
bool NewDoubleColonCast(Parser& p, yySymType& out, const yySymType& e, const yySymType& type);
// CONVERT(e, type) (a quoted type fails) and CONVERT(e, t1, t2).
bool NewConvert(Parser& p, yySymType& out, const yySymType& name, const yySymType& e,
                const yySymType* type1, const yySymType* type2);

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
// The target of CAST or CONVERT read as a column type: an integer type
// written UNSIGNED (or ZEROFILL) casts to UNSIGNED; another type written so
// has no cast meaning and is a syntax error.
bool NewCastColumnType(Parser& p, yySymType& out, const yySymType& type);
// e::VARCHAR(n), INT, FLOAT, NUMERIC(p, s).
void NewDoubleColonType(Parser& p, yySymType& out, uint8_t tp, const yySymType* len,
                        const yySymType* precision);

// ---- windows ----

void NewWindowOrderBy(Parser& p, yySymType& out, const yySymType& list);
// The bound of a literal offset.
void NewLiteralBound(Parser& p, yySymType& out, ast::BoundType tp, const yySymType& num);
// The bound of a ? offset, placed at the PRECEDING or FOLLOWING keyword.
void NewMarkerBound(Parser& p, yySymType& out, ast::BoundType tp, const yySymType& kwd);
// , offset [, default] of LEAD and LAG; a literal offset, or a marker one.
void NewLeadLagInfo(Parser& p, yySymType& out, const yySymType& offset, bool marker,
                    const yySymType& def);

}  // namespace quorin::mysql_parser::oracle_parser

extern template struct quorin::common::lexer::CallBuilders<
    quorin::mysql_parser::oracle_parser::MysqlCallTree,
    quorin::mysql_parser::oracle_parser::Parser>;
