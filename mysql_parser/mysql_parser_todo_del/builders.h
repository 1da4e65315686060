// The functions the legacy grammar's actions call: one per node a rule
// builds, and the engine helpers every action shares.
#pragma once

#include <string_view>

#include "common/ast/node.h"
#include "common/lexer/grammar_actions.h"
#include "common/lexer/sym_type.h"

namespace quorin::mysql_parser::mysql_parser_todo_del {

class Parser;
using common::lexer::yySymType;

// ---- engine ----

using common::lexer::AppendStatement;
using common::lexer::SetOffset;
using common::lexer::SyntaxError;

// ---- transactions and savepoints ----

common::ast::StmtNode* NewBeginStmt(Parser& p, bool readOnly);
common::ast::StmtNode* NewCommitStmt(Parser& p);
// ROLLBACK [TO [SAVEPOINT] name]: hasSavePoint says whether SAVEPOINT was written.
common::ast::StmtNode* NewRollbackStmt(Parser& p, bool hasSavePoint, std::string_view name);
common::ast::StmtNode* NewSavepointStmt(Parser& p, std::string_view name);
common::ast::StmtNode* NewReleaseSavepointStmt(Parser& p, std::string_view name);

}  // namespace quorin::mysql_parser::mysql_parser_todo_del
