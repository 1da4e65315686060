// Builders of the expression, literal, ordering, column-name and query
// rules of the legacy grammar. Each takes the result cell and the right-side
// cells it needs; one returning bool has recorded its error when it answers
// false (the action then aborts).
#pragma once

#include "common/lexer/cells.h"
#include "common/lexer/query_builders.h"
#include "common/lexer/sym_type.h"
#include "mysql_parser/mysql_parser_todo_del/ast/ddl_table.h"
#include "mysql_parser/mysql_parser_todo_del/ast/dml.h"
#include "mysql_parser/mysql_parser_todo_del/ast/dml_select.h"
#include "mysql_parser/mysql_parser_todo_del/ast/dml_tables.h"
#include "mysql_parser/mysql_parser_todo_del/ast/expressions.h"
#include "mysql_parser/mysql_parser_todo_del/ast/functions.h"
#include "mysql_parser/mysql_parser_todo_del/ast/query_clauses.h"
#include "mysql_parser/mysql_parser_todo_del/ast/time_unit.h"

namespace quorin::mysql_parser::mysql_parser_todo_del {

class Parser;
using common::lexer::flagOf;
using common::lexer::kOptSQLNoCache;
using common::lexer::LengthNumOf;
using common::lexer::yySymType;

// The node types the shared query builders name: the output tree's, with
// two of this grammar's own.
namespace query_nodes {
using namespace ast;  // NOLINT(google-build-using-namespace)
// A list of table names (FOR UPDATE OF, table-name lists) travels in a bare
// DROP TABLE node: the tree's DELETE list holds table sources.
using DeleteTableList = ast::DropTableStmt;
// The grammar has no PRIOR operator; the builder of it is never reached.
using PriorExpr = ast::ParenthesesExpr;
}  // namespace query_nodes

// ---- the tree's row of the shared query builders ----

struct LegacyQueryTree : common::lexer::MysqlTextQueryFlags {
  QUORIN_QUERY_TREE_ROW(query_nodes, ast::opcode)
  using DeleteStmt = ast::DeleteStmt;
  // A hint comment's hints travel in a bare query block.
  using HintCarrier = ast::SelectStmt;
};

using LegacyQuery = common::lexer::QueryBuilders<LegacyQueryTree, Parser>;
QUORIN_QUERY_BUILDER_NAMES(LegacyQuery)

// ---- column names and name lists ----

// A list of one name, its double-quoted mark dropped.
void NewPlainIdentList(Parser& p, yySymType& out, const yySymType& ident);
void AppendPlainIdentList(Parser& p, yySymType& out, const yySymType& list, const yySymType& ident);

// ---- expressions ----

// @name, with the value of @name := e when value is given.
void NewUserVariable(Parser& p, yySymType& out, const yySymType& tok, const yySymType* value);
// @@[GLOBAL.|SESSION.|LOCAL.]name, in lower case.
void NewSystemVariable(Parser& p, yySymType& out, const yySymType& tok);
// l op @name := r.
bool NewCompareAssign(Parser& p, yySymType& out, const yySymType& l, const yySymType& op,
                      const yySymType& var, const yySymType& r);
// l || r where || concatenates: concat(l, r).
bool NewConcat(Parser& p, yySymType& out, const yySymType& l, const yySymType& r);

// ---- select options ----

using common::lexer::kOptBigResult;
using common::lexer::kOptCalcFoundRows;
using common::lexer::kOptSmallResult;
using common::lexer::kOptStraightJoin;
// The hints of a hint comment as a select option; the hint parser's
// problems become warnings.
void NewHintOpt(Parser& p, yySymType& out, const yySymType& comment);

// ---- ORDER BY ----

// An ordering item; order is ASC or DESC when written.
void NewOrderItem(Parser& p, yySymType& out, const yySymType& e, const yySymType* order);

// ---- table references ----

// A named table with its partitions, alias, index hints and sample.
void NewNamedTableSource(Parser& p, yySymType& out, const yySymType& name,
                         const yySymType& partitions, const yySymType& alias,
                         const yySymType& hints, const yySymType& sample);
// STRAIGHT_JOIN, with its ON condition when on is given.
bool NewStraightJoin(Parser& p, yySymType& out, const yySymType& l, const yySymType& r,
                     const yySymType* on);
void NewIndexHint(Parser& p, yySymType& out, const yySymType& type, const yySymType& scope,
                  const yySymType& names);
void AppendIndexHint(Parser& p, yySymType& out, const yySymType& list, const yySymType& hint);
// An index name after a comma; the list may be empty so far.
bool AppendIndexName(Parser& p, yySymType& out, const yySymType& list, const yySymType& name);
// TABLESAMPLE: a literal or any other expression is kept as written.
void NewTableSample(Parser& p, yySymType& out, const yySymType& method, const yySymType* e,
                    const yySymType& unit, const yySymType& seed);

// ---- query blocks ----

// SELECT options fields [HAVING]: the shared block with the result-size,
// found-rows and join-order options set too.
void NewQueryBlock(Parser& p, yySymType& out, const yySymType& opts, const yySymType& fields,
                   const yySymType& having);

// FROM DUAL after the fields: the last field's text ends one byte before FROM.
void SetSelectFromDual(Parser& p, yySymType& out, const yySymType& from, const yySymType& where);
// GROUP BY of a query whose last field's text is set.
void SetSelectGroup(yySymType& out, const yySymType& group);

// ---- WITH ----

// A named parenthesised query; a DELETE is one here.
void NewQueryTableExpr(Parser& p, yySymType& out, const yySymType& name, const yySymType& cols,
                       const yySymType& sub);
// A named parenthesised UPDATE: the name keeps its double-quoted mark, and
// the statement's text runs from its first token up to the ")".
void NewUpdateTableExpr(Parser& p, yySymType& out, const yySymType& name, const yySymType& cols,
                        const yySymType& update, const yySymType& close);

}  // namespace quorin::mysql_parser::mysql_parser_todo_del

extern template struct quorin::common::lexer::QueryBuilders<
    quorin::mysql_parser::mysql_parser_todo_del::LegacyQueryTree,
    quorin::mysql_parser::mysql_parser_todo_del::Parser>;
