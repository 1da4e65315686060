// Builders of the expression, literal, ORDER BY and query rules. Each takes
// the result cell and the right-side cells it needs; one returning bool has
// recorded its error when it answers false (the action then aborts).
#pragma once

#include <string_view>

#include "common/lexer/cells.h"
#include "common/lexer/query_builders.h"
#include "oracle_parser/ast/dml_select.h"
#include "oracle_parser/ast/dml_tables.h"
#include "oracle_parser/ast/expressions.h"
#include "oracle_parser/ast/functions.h"
#include "oracle_parser/ast/query_clauses.h"
#include "oracle_parser/ast/time_unit.h"
#include "oracle_parser/opcode/opcode.h"
#include "oracle_parser/sym_type.h"

namespace quorin::oracle_parser {

class Parser;

using common::lexer::kMaxExprDepth;

// ---- the tree's row of the shared query builders ----

struct OracleQueryTree {
  QUORIN_QUERY_TREE_ROW(ast, opcode)
  // a OR b OR c is one flat chain, however long.
  static constexpr bool kFlatChains = true;
  static constexpr bool kOneParenDelete = false;
  // {ts 1} has no printed form that reads back.
  static constexpr bool kEscapeNeedsText = true;
  static constexpr bool kNationalPrefix = true;
  static constexpr std::string_view kNationalLiteral = ast::kNationalLiteral;
};

using OracleQuery = common::lexer::QueryBuilders<OracleQueryTree, Parser>;
QUORIN_QUERY_BUILDER_NAMES(OracleQuery)

// ---- expressions ----

// l + r or l - r; a date plus or minus INTERVAL e unit (and INTERVAL e unit
// plus a date) is the DATE_ADD / DATE_SUB call.
bool NewDateOrBinary(Parser& p, yySymType& out, opcode::Op op, const yySymType& l,
                     const yySymType& r);
// ROWNUM as the left operand of a comparison.
bool NewRowNumCompare(Parser& p, yySymType& out, const yySymType& rownum, const yySymType& op,
                      const yySymType& r);

// ROWNUM as a plain column named as written.
void NewRowNumColumn(Parser& p, yySymType& out, const yySymType& word);

// ---- ORDER BY ----

void NewOrderBy(Parser& p, yySymType& out, const yySymType& list);
void NewGroupBy(Parser& p, yySymType& out, const yySymType& list);

// ---- SELECT ----

// Records the text of the list's last field, ending before the comma.
void AppendFieldList(Parser& p, yySymType& out, const yySymType& list, const yySymType& comma,
                     const yySymType& field);
// A named table with its partition, AS OF, alias and FORCE INDEX parts.
void NewTableSource(Parser& p, yySymType& out, const yySymType& name, const yySymType& partition,
                    const yySymType& asOf, const yySymType& alias, const yySymType& forceIndex);
void NewAsOf(Parser& p, yySymType& out, const yySymType& ts);
// ---- select options and row limits ----

// DISTINCT or ALL; options merge left to right, and both together fail.
void NewDistinctOpt(yySymType& out, bool distinct);
bool MergeSelectOpts(Parser& p, yySymType& out, const yySymType& list, const yySymType& opt);

// SELECT options and list [HAVING]; the last item's text ends before the
// token that follows the list.
void NewSelectBasic(Parser& p, yySymType& out, const yySymType& opts, const yySymType& fields,
                    const yySymType& having);
// Each of these stores the clauses that were written in the query block
// of out.
void SetSelectFrom(Parser& p, yySymType& out, const yySymType& refs, const yySymType& where,
                   const yySymType& hierarchy, const yySymType& group, const yySymType& having);
void SetSelectWhereGroup(yySymType& out, const yySymType& where, const yySymType& group);
void SetSelectTail(yySymType& out, const yySymType& orderBy, const yySymType& limit,
                   const yySymType& lock);
// TABLE name: one wildcard item over the table.
void NewTableQuery(Parser& p, yySymType& out, const yySymType& name);
void NewPriorityOpt(yySymType& out, const yySymType& priority);

// ---- WITH ----

void NewCommonTableExpr(Parser& p, yySymType& out, const yySymType& name, const yySymType& cols,
                        const yySymType& sub);
// The query of stmt with the WITH clause in front of it; false when the
// query has a WITH clause of its own.
bool AttachWith(yySymType& out, const yySymType& with, const yySymType& stmt);
// WITH followed by a query in parentheses; false as for AttachWith.
bool AttachWithBraces(yySymType& out, const yySymType& with, const yySymType& sub);

// ---- subqueries and locking ----

// ( query ): the query's text runs from its first token up to the ")".
bool NewSubquery(Parser& p, yySymType& out, const yySymType& open, const yySymType& query,
                 const yySymType& close);
// ( WITH ... query ); false when the query is a set operation.
bool NewWithSubquery(Parser& p, yySymType& out, const yySymType& open, const yySymType& query,
                     const yySymType& close);
// ( subquery ): the inner query in a new subquery.
bool RewrapSubquery(Parser& p, yySymType& out, const yySymType& open, const yySymType& sub,
                    const yySymType& close);
// A parenthesised query as a whole statement; false for no query.
bool QueryAsStatement(Parser& p, yySymType& out, const yySymType& sub);

// ---- set operations ----

void NewUnionOpr(yySymType& out, const yySymType& all);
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

// ---- hierarchical queries ----

void NewConnectBy(Parser& p, yySymType& out, const yySymType& noCycle, const yySymType& e);
void SetStartWith(yySymType& out, const yySymType& connect, const yySymType& start);

// ---- other operands ----

// 1.5f / 1.5d: the BINARY_FLOAT / BINARY_DOUBLE literal call over the number's text.
void NewBinaryNumLiteral(Parser& p, yySymType& out, const yySymType& tok);

}  // namespace quorin::oracle_parser

extern template struct quorin::common::lexer::QueryBuilders<quorin::oracle_parser::OracleQueryTree,
                                                            quorin::oracle_parser::Parser>;
