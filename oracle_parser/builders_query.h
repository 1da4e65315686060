// Builders of the expression, literal, ORDER BY and query rules. Each takes
// the result cell and the right-side cells it needs; one returning bool has
// recorded its error when it answers false (the action then aborts).
#pragma once

#include <string_view>

#include "common/lexer/cells.h"
#include "common/lexer/query_builders.h"
#include "oracle_parser/ast/dml_insert.h"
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
  static constexpr bool kLastFieldToClause = false;
  static constexpr bool kParenOrderByRule = false;
  static constexpr bool kQuotedCteNames = true;
  // A hint comment's hints travel in a bare INSERT ALL node.
  using HintCarrier = ast::InsertAllStmt;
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

// ---- SELECT ----

void NewAsOf(Parser& p, yySymType& out, const yySymType& ts);

// ---- WITH and subqueries ----

// A CTE: name (cols) AS (query); a double-quoted name keeps its mark, as a
// table name does. False as NewCommonTableExpr.
bool NewQuotedCommonTableExpr(Parser& p, yySymType& out, const yySymType& name,
                              const yySymType& cols, const yySymType& sub);
// ( WITH ... query ); false when the query is a set operation.
bool NewWithSubquery(Parser& p, yySymType& out, const yySymType& query, const yySymType& close);

// ---- hierarchical queries ----

void NewConnectBy(Parser& p, yySymType& out, const yySymType& noCycle, const yySymType& e);
void SetStartWith(yySymType& out, const yySymType& connect, const yySymType& start);

// ---- other operands ----

// 1.5f / 1.5d: the BINARY_FLOAT / BINARY_DOUBLE literal call over the number's text.
void NewBinaryNumLiteral(Parser& p, yySymType& out, const yySymType& tok);

}  // namespace quorin::oracle_parser

extern template struct quorin::common::lexer::QueryBuilders<quorin::oracle_parser::OracleQueryTree,
                                                            quorin::oracle_parser::Parser>;
