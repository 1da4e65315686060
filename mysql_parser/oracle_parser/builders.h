// The functions the grammar actions call: one per node a rule builds, and the
// engine helpers every action shares.
#pragma once

#include <string_view>

#include "common/ast/node.h"
#include "common/lexer/grammar_actions.h"
#include "common/lexer/sym_type.h"

namespace quorin::mysql_parser::oracle_parser {

class Parser;
using common::lexer::yySymType;

// ---- engine ----

using common::lexer::AppendStatement;
using common::lexer::SetOffset;
using common::lexer::SyntaxError;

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
