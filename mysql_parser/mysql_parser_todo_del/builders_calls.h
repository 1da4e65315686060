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

}  // namespace quorin::mysql_parser::mysql_parser_todo_del
