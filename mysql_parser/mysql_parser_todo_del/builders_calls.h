// Builders of the function-call and CASE rules of the legacy grammar. Each
// takes the result cell and the right-side cells it needs; one returning
// bool has recorded its error when it answers false.
#pragma once

#include <string_view>

#include "common/lexer/call_builders.h"
#include "common/lexer/sym_type.h"
#include "mysql_parser/mysql_parser_todo_del/ast/dml_select.h"
#include "mysql_parser/mysql_parser_todo_del/ast/dml_tables.h"
#include "mysql_parser/mysql_parser_todo_del/ast/expressions.h"
#include "mysql_parser/mysql_parser_todo_del/ast/functions.h"
#include "mysql_parser/mysql_parser_todo_del/ast/query_clauses.h"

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
// GROUP_CONCAT: the separator ends the arguments; with OVER the ORDER BY is
// not kept (the window node has no place for it).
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
void SetWindowSpecs(yySymType& out, const yySymType& windows);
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

}  // namespace quorin::mysql_parser::mysql_parser_todo_del
