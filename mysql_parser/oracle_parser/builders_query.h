// Builders of the expression, literal, ordering and query rules. Each takes
// the result cell and the right-side cells it needs; one returning bool has
// recorded its error when it answers false (the action then aborts).
#pragma once

#include <cstdint>
#include <string_view>

#include "common/lexer/cells.h"
#include "common/lexer/query_builders.h"
#include "common/lexer/sym_type.h"
#include "mysql_parser/oracle_parser/ast/dml_select.h"
#include "mysql_parser/oracle_parser/ast/dml_tables.h"
#include "mysql_parser/oracle_parser/ast/dml_update.h"
#include "mysql_parser/oracle_parser/ast/expressions.h"
#include "mysql_parser/oracle_parser/ast/functions.h"
#include "mysql_parser/oracle_parser/ast/query_clauses.h"
#include "mysql_parser/oracle_parser/ast/time_unit.h"
#include "mysql_parser/oracle_parser/opcode/opcode.h"

namespace quorin::mysql_parser::oracle_parser {

class Parser;
using common::lexer::LengthNumOf;
using common::lexer::yySymType;

// A form with no node to build: records ErrSyntax (the action then aborts).
void NoNodeToBuild(Parser& p);

// ---- the tree's row of the shared query builders ----

struct MysqlQueryTree {
  QUORIN_QUERY_TREE_ROW(ast, opcode)
  using DeleteStmt = ast::DeleteStmt;
  // Each operand of a chain is a level of its own.
  static constexpr bool kFlatChains = false;
  // (DELETE ...) stands where a query does, in one pair of parentheses.
  static constexpr bool kOneParenDelete = true;
  static constexpr bool kEscapeNeedsText = false;
  static constexpr bool kNationalPrefix = false;
};

using MysqlQuery = common::lexer::QueryBuilders<MysqlQueryTree, Parser>;
QUORIN_QUERY_BUILDER_NAMES(MysqlQuery)

// ---- expressions ----

// @name or :name: the variable named by the token without its prefix.
void NewVariable(Parser& p, yySymType& out, const yySymType& tok, char prefix);

// ---- ORDER BY and GROUP BY ----

void NewGroupBy(Parser& p, yySymType& out, const yySymType& list);

// ---- select fields ----

// Records the text of the list's last field, ending before the comma.
void AppendFieldList(Parser& p, yySymType& out, const yySymType& list, const yySymType& comma,
                     const yySymType& field);

// ---- table references ----

// A named table with its partition, alias and FORCE INDEX parts.
void NewTableSource(Parser& p, yySymType& out, const yySymType& name, const yySymType& partition,
                    const yySymType& alias, const yySymType& forceIndex);

// ---- select options and row limits ----

// DISTINCT or ALL, a priority, SQL_CACHE ...; options merge left to right,
// and DISTINCT with ALL fails.
void NewSelectOpt(yySymType& out, int64_t bit);
void NewPriorityOpt(yySymType& out, const yySymType& priority);
// The hints of a hint comment as a select option.
void NewHintOpt(Parser& p, yySymType& out, const yySymType& comment);
bool MergeSelectOpts(Parser& p, yySymType& out, const yySymType& list, const yySymType& opt);

// Select option bits NewSelectOpt takes.
inline constexpr int64_t kOptDistinct = 1;
inline constexpr int64_t kOptExplicitAll = 2;
inline constexpr int64_t kOptSQLCache = 4;
inline constexpr int64_t kOptSQLNoCache = 8;
inline constexpr int64_t kOptStraightJoin = 16;
inline constexpr int64_t kOptCalcFoundRows = 32;
inline constexpr int64_t kOptSmallResult = 64;
inline constexpr int64_t kOptBigResult = 128;
inline constexpr int64_t kOptBufferResult = 256;

// ---- SELECT ----

// SELECT options and list [HAVING].
void NewSelectBasic(Parser& p, yySymType& out, const yySymType& opts, const yySymType& fields,
                    const yySymType& having);
// FROM refs and the clauses after it; the last field's text ends before
// FROM.
void SetSelectFrom(Parser& p, yySymType& out, const yySymType& from, const yySymType& refs,
                   const yySymType& where, const yySymType& group, const yySymType& having);
// A query without FROM: its WHERE and GROUP BY, and the last field's text,
// which ends before the first clause after the list, else at the token
// after the query (la).
void SetSelectWhereGroup(Parser& p, yySymType& out, const yySymType& where, const yySymType& group,
                         const yySymType& orderBy, const yySymType& limit, const yySymType& lock,
                         const yySymType& into, const yySymType& la);
void SetSelectTail(yySymType& out, const yySymType& orderBy, const yySymType& limit,
                   const yySymType& lock, const yySymType& into);
// TABLE name: one wildcard item over the table.
void NewTableQuery(Parser& p, yySymType& out, const yySymType& name);
// VALUES ROW(...), ...: one wildcard item over the rows.
void NewValuesQuery(Parser& p, yySymType& out, const yySymType& rows);

// ---- WITH ----

// A named subquery; false for a parenthesised DELETE, which is no query.
bool NewCommonTableExpr(Parser& p, yySymType& out, const yySymType& name, const yySymType& cols,
                        const yySymType& sub);
// A named UPDATE, whose text runs from UPDATE up to the ")".
void NewUpdateTableExpr(Parser& p, yySymType& out, const yySymType& name, const yySymType& cols,
                        const yySymType& update, const yySymType& close);
// The query of stmt with the WITH clause in front of it; false when the
// query has a WITH clause of its own.
bool AttachWith(yySymType& out, const yySymType& with, const yySymType& stmt);
// WITH followed by a query in parentheses; false as for AttachWith.
bool AttachWithBraces(yySymType& out, const yySymType& with, const yySymType& sub);

// ---- subqueries and locking ----

// ( query ): the query's text runs from its first token up to the ")".
bool NewSubquery(Parser& p, yySymType& out, const yySymType& query, const yySymType& close);
// ( subquery ): the inner query in a new subquery; an inner DELETE fails
// with ErrSyntax.
bool RewrapSubquery(Parser& p, yySymType& out, const yySymType& sub, const yySymType& close);
// A parenthesised query as a whole statement; false for a DELETE.
bool QueryAsStatement(yySymType& out, const yySymType& sub);

// ---- set operations ----

void NewUnionOpr(yySymType& out, const yySymType& distinct);
// A first operand: a query block, or the operands of a parenthesised query.
void NewSetOprClause(Parser& p, yySymType& out, const yySymType& select);
bool NewSetOprClauseOfSubquery(Parser& p, yySymType& out, const yySymType& sub);
void AppendSetOprClause(Parser& p, yySymType& out, const yySymType& list, const yySymType& opr,
                        const yySymType& clause);
// list opr SELECT ...: the last block's ORDER BY and row limit move to the
// set operation.
void NewSetOprLastSelect(Parser& p, yySymType& out, const yySymType& list, const yySymType& opr,
                         const yySymType& select);
// list opr ( query ) [ORDER BY] [limit]; false when a parenthesised set
// operation carries an ORDER BY or row limit of its own.
bool NewSetOprLastSubquery(Parser& p, yySymType& out, const yySymType& list, const yySymType& opr,
                           const yySymType& sub, const yySymType* orderBy, const yySymType* limit);
// ( query ) ORDER BY ... / row limit.
bool NewSetOprOfSubquery(Parser& p, yySymType& out, const yySymType& sub, const yySymType* orderBy,
                         const yySymType* limit);

// ---- DO and EXPLAIN ----

void NewDoStmt(Parser& p, yySymType& out, const yySymType& list);
void NewExplainStmt(Parser& p, yySymType& out, const yySymType& stmt, std::string_view format);

}  // namespace quorin::mysql_parser::oracle_parser

extern template struct quorin::common::lexer::QueryBuilders<
    quorin::mysql_parser::oracle_parser::MysqlQueryTree,
    quorin::mysql_parser::oracle_parser::Parser>;
