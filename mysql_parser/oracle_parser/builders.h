// The functions the grammar actions call: one per node a rule builds, and the
// engine helpers every action shares.
#pragma once

#include <string_view>

#include "common/ast/node.h"
#include "common/lexer/sym_type.h"

namespace quorin::mysql_parser::oracle_parser {

class Parser;
using common::lexer::yySymType;

// ---- engine ----

// The first syntax error: the scanner's positional message with no detail.
void SyntaxError(Parser& p);
// Stores the cell's offset as the origin position of its expression, unless
// position recording is off.
void SetOffset(Parser& p, yySymType& v);

// ---- statement list ----

// Gives a parsed statement its source text and appends it to the result; a
// cell without a statement appends nothing and takes no text.
void AppendStatement(Parser& p, const yySymType& stmt);

// ---- transactions, savepoints, PREPARE ----

common::ast::StmtNode* NewBeginStmt(Parser& p, bool readOnly);
common::ast::StmtNode* NewCommitStmt(Parser& p);
// ROLLBACK [TO [SAVEPOINT] name]: hasSavePoint says whether SAVEPOINT was written.
common::ast::StmtNode* NewRollbackStmt(Parser& p, bool hasSavePoint, std::string_view name);
common::ast::StmtNode* NewSavepointStmt(Parser& p, std::string_view name);
common::ast::StmtNode* NewReleaseSavepointStmt(Parser& p, std::string_view name);
// PREPARE name FROM sql, where sql holds the statement text.
common::ast::StmtNode* NewPrepareStmt(Parser& p, std::string_view name, const yySymType& sql);

}  // namespace quorin::mysql_parser::oracle_parser
