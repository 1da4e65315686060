// The functions the grammar actions call: one per node a rule builds, and the
// engine helpers every action shares.
#pragma once

#include <string_view>

#include "common/ast/node.h"
#include "common/lexer/grammar_actions.h"
#include "common/lexer/sym_type.h"
#include "mysql_parser/oracle_parser/ast/utility_stmts.h"

namespace quorin::mysql_parser::oracle_parser {

class Parser;
using common::lexer::yySymType;

// ---- engine ----

using common::lexer::AppendStatement;
using common::lexer::SetOffset;
using common::lexer::SyntaxError;

// ---- transactions, savepoints, PREPARE ----

struct MysqlTransactionTree {
  using BeginStmt = ast::BeginStmt;
  using CommitStmt = ast::CommitStmt;
  using RollbackStmt = ast::RollbackStmt;
  using SavepointStmt = ast::SavepointStmt;
  using ReleaseSavepointStmt = ast::ReleaseSavepointStmt;
};

using MysqlTransaction = common::lexer::TransactionBuilders<MysqlTransactionTree, Parser>;
QUORIN_TRANSACTION_BUILDER_NAMES(MysqlTransaction)
// PREPARE name FROM sql, where sql holds the statement text.
common::ast::StmtNode* NewPrepareStmt(Parser& p, std::string_view name, const yySymType& sql);

}  // namespace quorin::mysql_parser::oracle_parser
