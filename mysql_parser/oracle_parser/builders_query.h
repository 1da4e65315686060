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

struct MysqlQueryTree : common::lexer::MysqlTextQueryFlags {
  QUORIN_QUERY_TREE_ROW(ast, opcode)
  using DeleteStmt = ast::DeleteStmt;
  // A hint comment's hints travel in a bare query block.
  using HintCarrier = ast::SelectStmt;
};

using MysqlQuery = common::lexer::QueryBuilders<MysqlQueryTree, Parser>;
QUORIN_QUERY_BUILDER_NAMES(MysqlQuery)

// ---- expressions ----

// @name or :name: the variable named by the token without its prefix.
void NewVariable(Parser& p, yySymType& out, const yySymType& tok, char prefix);

// ---- joins ----

// l STRAIGHT_JOIN r, with its ON condition when on is given.
bool NewStraightJoin(Parser& p, yySymType& out, const yySymType& l, const yySymType& r,
                     const yySymType* on);

// ---- select options ----

using common::lexer::kOptBigResult;
using common::lexer::kOptBufferResult;
using common::lexer::kOptCalcFoundRows;
using common::lexer::kOptSmallResult;
using common::lexer::kOptSQLNoCache;
using common::lexer::kOptStraightJoin;
// The hints of a hint comment as a select option.
void NewHintOpt(Parser& p, yySymType& out, const yySymType& comment);

// ---- WITH ----

// A named UPDATE, whose text runs from UPDATE up to the ")".
void NewUpdateTableExpr(Parser& p, yySymType& out, const yySymType& name, const yySymType& cols,
                        const yySymType& update, const yySymType& close);

// ---- DO and EXPLAIN ----

void NewDoStmt(Parser& p, yySymType& out, const yySymType& list);
void NewExplainStmt(Parser& p, yySymType& out, const yySymType& stmt, std::string_view format);

}  // namespace quorin::mysql_parser::oracle_parser

extern template struct quorin::common::lexer::QueryBuilders<
    quorin::mysql_parser::oracle_parser::MysqlQueryTree,
    quorin::mysql_parser::oracle_parser::Parser>;
