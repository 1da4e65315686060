// The functions the grammar actions call: one per node a rule builds, and the
// engine helpers every action shares.
#pragma once

#include <string_view>

#include "common/ast/node.h"
#include "common/lexer/cells.h"
#include "common/lexer/grammar_actions.h"
#include "oracle_parser/sym_type.h"

namespace quorin::oracle_parser {

class Parser;

// ---- engine ----

using common::lexer::AppendStatement;
using common::lexer::SetOffset;
using common::lexer::SyntaxError;
// A form with no node to build: records ErrSyntax (the action then aborts).
void NoNodeToBuild(Parser& p);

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

using common::lexer::LengthNumOf;

}  // namespace quorin::oracle_parser
