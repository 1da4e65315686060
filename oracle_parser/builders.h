// The functions the grammar actions call: one per node a rule builds, and the
// engine helpers every action shares.
#pragma once

#include <string_view>

#include "common/ast/node.h"
#include "oracle_parser/sym_type.h"

namespace quorin::oracle_parser {

class Parser;

// ---- engine ----

// The first syntax error: the scanner's positional message with no detail.
void SyntaxError(Parser& p);
// A form with no node to build: records ErrSyntax (the action then aborts).
void NoNodeToBuild(Parser& p);
// Stores the cell's offset as the origin position of its expression, unless
// position recording is off.
void SetOffset(Parser& p, yySymType& v);

// ---- statement list ----

// Gives a parsed statement its source text and appends it to the result; a
// cell without a statement appends nothing and takes no text.
void AppendStatement(Parser& p, const yySymType& stmt);

// ---- transactions and savepoints ----

common::ast::StmtNode* NewBeginStmt(Parser& p, bool readOnly);
// START TRANSACTION READ ONLY AS OF TIMESTAMP ts.
common::ast::StmtNode* NewBeginStmtAsOf(Parser& p, const yySymType& ts);
common::ast::StmtNode* NewCommitStmt(Parser& p);
common::ast::StmtNode* NewSavepointStmt(Parser& p, std::string_view name);
common::ast::StmtNode* NewReleaseSavepointStmt(Parser& p, std::string_view name);

// ---- EXPLAIN ----

// EXPLAIN of the statement in stmt, with its output format.
common::ast::StmtNode* NewExplainStmt(Parser& p, const yySymType& stmt, std::string_view format);

// ---- RENAME ----

// RENAME old TO new: each name keeps its text and double-quote flag.
common::ast::StmtNode* NewRenameTableStmt(Parser& p, const yySymType& hints,
                                          const yySymType& oldName, const yySymType& newName);

// ---- numbers ----

// An integer literal's value as an unsigned 64-bit number (its bits taken as
// unsigned); 0 for a value of neither integer kind.
void LengthNumOf(yySymType& out, const yySymType& num);

}  // namespace quorin::oracle_parser
