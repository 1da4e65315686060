// The functions the legacy grammar's actions call: one per node a rule
// builds, and the engine helpers every action shares.
#pragma once

#include <string_view>

#include "common/ast/node.h"
#include "common/lexer/grammar_actions.h"
#include "common/lexer/sym_type.h"
#include "mysql_parser/mysql_parser_todo_del/ast/utility.h"

namespace quorin::mysql_parser::mysql_parser_todo_del {

class Parser;
using common::lexer::yySymType;

// ---- engine ----

using common::lexer::AppendStatement;
using common::lexer::SetOffset;
using common::lexer::SyntaxError;

// ---- transactions and savepoints ----

struct LegacyTransactionTree {
  using BeginStmt = ast::BeginStmt;
  using CommitStmt = ast::CommitStmt;
  using RollbackStmt = ast::RollbackStmt;
  using SavepointStmt = ast::SavepointStmt;
  using ReleaseSavepointStmt = ast::ReleaseSavepointStmt;
};

using LegacyTransaction = common::lexer::TransactionBuilders<LegacyTransactionTree, Parser>;
QUORIN_TRANSACTION_BUILDER_NAMES(LegacyTransaction)

}  // namespace quorin::mysql_parser::mysql_parser_todo_del
