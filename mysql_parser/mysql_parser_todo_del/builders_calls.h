// Builders of the function-call and CASE rules of the legacy grammar. Each
// takes the result cell and the right-side cells it needs; one returning
// bool has recorded its error when it answers false.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/lexer/call_builders.h"
#include "common/lexer/sym_type.h"
#include "common/model/model.h"
#include "mysql_parser/mysql_parser_todo_del/ast/dml_select.h"
#include "mysql_parser/mysql_parser_todo_del/ast/dml_tables.h"
#include "mysql_parser/mysql_parser_todo_del/ast/expressions.h"
#include "mysql_parser/mysql_parser_todo_del/ast/functions.h"
#include "mysql_parser/mysql_parser_todo_del/ast/merge.h"
#include "mysql_parser/mysql_parser_todo_del/ast/query_clauses.h"
#include "mysql_parser/mysql_parser_todo_del/ast/utility.h"
#include "mysql_parser/mysql_parser_todo_del/ast/utility_stmts.h"

namespace quorin::mysql_parser::mysql_parser_todo_del {

class Parser;
using common::lexer::yySymType;

// ---- the tree's row of the shared call builders ----

// The node types the shared call builders name: the output tree's; it has
// no JSON key/value arguments.
namespace call_nodes {
using namespace ast;  // NOLINT(google-build-using-namespace)
using JsonArgs = common::ast::Node;
}  // namespace call_nodes

struct LegacyCallTree {
  QUORIN_CALL_TREE_ROW(call_nodes)
};

using LegacyCalls = common::lexer::CallBuilders<LegacyCallTree, Parser>;

// ---- calls ----

void NewEmptyExprList(Parser& p, yySymType& out);
bool NewKeywordCall(Parser& p, yySymType& out, std::string_view name, const yySymType* list);
// name(a).
bool NewOneArgCall(Parser& p, yySymType& out, const yySymType& name, const yySymType& a);
// name(a, b[, c]).
bool NewArgsCall(Parser& p, yySymType& out, const yySymType& name, const yySymType& a,
                 const yySymType& b, const yySymType* c);
bool NewPrecisionCall(Parser& p, yySymType& out, const yySymType& name, const yySymType& prec);
// ( intLit ): the precision as a value.
void NewPrecision(Parser& p, yySymType& out, const yySymType& num);
bool NewCharFunc(Parser& p, yySymType& out, const yySymType& list, const yySymType* charset);
void NewTypedLiteral(Parser& p, yySymType& out, std::string_view name, const yySymType& str);
// ADDDATE / SUBDATE / DATE_ADD / DATE_SUB (date, amount, unit); no unit is DAY.
bool NewDateArithCall(Parser& p, yySymType& out, const yySymType& name, const yySymType& date,
                      const yySymType& amount, const yySymType* unit);
// EXTRACT, TIMESTAMPADD, TIMESTAMPDIFF: the unit first.
bool NewUnitCall(Parser& p, yySymType& out, const yySymType& name, const yySymType& unit,
                 const yySymType& a, const yySymType* b);
// TRIM([dir] [chars] FROM text).
bool NewTrim(Parser& p, yySymType& out, const yySymType& name, const yySymType& dir,
             const yySymType* chars, const yySymType& text);
bool NewGenericCall(Parser& p, yySymType& out, const yySymType* schema, const yySymType& name,
                    const yySymType& list);

// ---- CASE ----

void NewWhenClause(Parser& p, yySymType& out, const yySymType& cond, const yySymType& result);
void NewWhenList(Parser& p, yySymType& out, const yySymType& when);
void AppendWhenList(Parser& p, yySymType& out, const yySymType& list, const yySymType& when);
bool NewCase(Parser& p, yySymType& out, const yySymType& value, const yySymType& whens,
             const yySymType& elseExpr);

// ---- aggregates ----

// name([DISTINCT] a[, b]) [OVER ...]: a window call when the window cell
// holds one, else an aggregate.
bool NewAggregate(Parser& p, yySymType& out, std::string_view name, const yySymType& distinct,
                  const yySymType& a, const yySymType* b, const yySymType& window);
// COUNT(DISTINCT list): never a window.
bool NewDistinctCount(Parser& p, yySymType& out, const yySymType& name, const yySymType& list);
bool NewCountStar(Parser& p, yySymType& out, const yySymType& name, const yySymType& window);
bool NewListAggregate(Parser& p, yySymType& out, const yySymType& name, const yySymType& list);
// GROUP_CONCAT: the separator ends the arguments; ORDER BY with OVER fails
// with ErrSyntax (the window node has no place for it).
bool NewGroupConcat(Parser& p, yySymType& out, const yySymType& name, const yySymType& distinct,
                    const yySymType& list, const yySymType& orderBy, const yySymType& sep,
                    const yySymType& window);
void NewTextLiteral(Parser& p, yySymType& out, std::string_view text);

// ---- windows ----

void NewNamedWindow(Parser& p, yySymType& out, const yySymType& name);
void NewWindowSpec(Parser& p, yySymType& out, const yySymType* ref, const yySymType& partition,
                   const yySymType& orderBy, const yySymType& frame);
void NewWindowList(Parser& p, yySymType& out, const yySymType* list, const yySymType& window);
void NameWindow(Parser& p, yySymType& out, const yySymType& name, const yySymType& spec);
// The WINDOW definitions into the query block of out.
void SetWindowSpecs(Parser& p, yySymType& out, const yySymType& windows);
void NewPartitionBy(Parser& p, yySymType& out, const yySymType& list);
void NewWindowOrderBy(Parser& p, yySymType& out, const yySymType& list);
void NewFrame(Parser& p, yySymType& out, const yySymType& units, const yySymType& extent);
void NewFrameExtent(Parser& p, yySymType& out, const yySymType& start, const yySymType* end);
void NewFrameBound(Parser& p, yySymType& out, ast::BoundType tp, bool unbounded, const yySymType* e,
                   const yySymType* unit);
// n PRECEDING / n FOLLOWING: the number as a connection-typed value.
void NewLiteralBound(Parser& p, yySymType& out, ast::BoundType tp, const yySymType& num);
// ? PRECEDING / ? FOLLOWING.
void NewMarkerBound(Parser& p, yySymType& out, ast::BoundType tp, const yySymType& marker);
bool NewWindowFunc(Parser& p, yySymType& out, const yySymType& name, const yySymType* arg,
                   const yySymType* leadLag, bool ignoreNull, bool fromLast,
                   const yySymType& window);
bool NewNthValue(Parser& p, yySymType& out, const yySymType& name, const yySymType& e,
                 const yySymType& n, bool fromLast, bool ignoreNull, const yySymType& window);
// , offset [, default] of LEAD and LAG: the offset is a number or a marker.
void NewLeadLagInfo(Parser& p, yySymType& out, const yySymType& offset, bool marker,
                    const yySymType& def);

// ---- CAST, CONVERT, BINARY, COLLATE ----

// The CastType records. flen and decimal -1 stand for "not written"; the
// cast completion fills them from the cast defaults.
// DATE, YEAR, SIGNED, DOUBLE and the like: a binary record of tp; DOUBLE
// and REAL read their length from the cast defaults.
void NewCastType(Parser& p, yySymType& out, uint8_t tp, bool binary);
// BINARY [(n)]: TypeString with a length, else TypeVarString; binary.
void NewBinaryCastType(Parser& p, yySymType& out, const yySymType& len);
// CHAR [(n)] [BINARY | CHARACTER SET cs [BINARY]]; a character set without
// a default collation fails.
bool NewCharCastType(Parser& p, yySymType& out, const yySymType& len, const yySymType& opt);
// DATETIME [(n)], TIME [(n)].
void NewTimeCastType(Parser& p, yySymType& out, uint8_t tp, const yySymType& fsp);
// DECIMAL [(m[, d])].
void NewDecimalCastType(Parser& p, yySymType& out, const yySymType& precision);
// FLOAT [(p[, d])]: DOUBLE from 25 digits; 54 or more records 1426 and goes
// on.
void NewFloatCastType(Parser& p, yySymType& out, const yySymType& precision);
// JSON: utf8mb4 with its binary collation, marked for JSON parsing.
void NewJsonCastType(Parser& p, yySymType& out);
// REAL: FLOAT under REAL_AS_FLOAT, else DOUBLE.
void NewRealCastType(Parser& p, yySymType& out);
// VARCHAR [(n)], INT, NUMERIC [(m[, d])]: only for the target whose `::`
// cast is read (BREVANE_MYSQL); other targets fail with ErrSyntax.
bool NewDialectCastType(Parser& p, yySymType& out, uint8_t tp, const yySymType* len,
                        const yySymType* precision);
// The `::` target types.
void NewDoubleColonType(Parser& p, yySymType& out, uint8_t tp, const yySymType* len,
                        const yySymType* precision);
// CAST(e AS type), CONVERT(e, type): the completed cast node.
bool NewCast(Parser& p, yySymType& out, const yySymType& e, const yySymType& type,
             ast::CastFunctionType kind);
// e :: type: a CAST for BREVANE_MYSQL, else ErrSyntax.
bool NewDoubleColonCast(Parser& p, yySymType& out, const yySymType& e, const yySymType& type);
// BINARY e.
bool NewBinaryOperatorCast(Parser& p, yySymType& out, const yySymType& e);
// CONVERT(e USING cs).
bool NewConvertUsing(Parser& p, yySymType& out, const yySymType& name, const yySymType& e,
                     const yySymType& charset);
// e COLLATE name.
bool NewSetCollation(Parser& p, yySymType& out, const yySymType& e, const yySymType& name);
// The OptBinary record: item the BINARY flag, ident the character set.
void NewOptBinary(yySymType& out, bool isBinary, std::string_view charset);

// ---- CALL, DO, USE, LOCK TABLES ----

// A procedure by name, in a schema when written; list is the argument list
// when parentheses were written.
void NewProcedureCall(Parser& p, yySymType& out, const yySymType* schema, const yySymType& name,
                      const yySymType* list);
void NewCallStmt(Parser& p, yySymType& out, const yySymType& call);
void NewDoStmt(Parser& p, yySymType& out, const yySymType& list);
void NewUseStmt(Parser& p, yySymType& out, const yySymType& name);
// One TABLE lock kind: the table and its lock type; list is null for the
// first.
void NewTableLockList(Parser& p, yySymType& out, const yySymType* list, const yySymType& table,
                      common::model::TableLockType type);
inline common::model::TableLockType lockTypeOf(const yySymType& v) {
  return static_cast<common::model::TableLockType>(common::lexer::NumIn(v));
}
void NewLockTablesStmt(Parser& p, yySymType& out, const yySymType& list);
void NewUnlockTablesStmt(Parser& p, yySymType& out);

}  // namespace quorin::mysql_parser::mysql_parser_todo_del
