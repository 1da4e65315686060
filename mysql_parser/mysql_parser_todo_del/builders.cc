#include "mysql_parser/mysql_parser_todo_del/builders.h"

#include "mysql_parser/mysql_parser_todo_del/ast/utility.h"
#include "mysql_parser/mysql_parser_todo_del/yy_parser.h"

namespace quorin::mysql_parser::mysql_parser_todo_del {

common::ast::StmtNode* NewBeginStmt(Parser& p, bool readOnly) {
  return common::lexer::NewBeginStmt<ast::BeginStmt>(p, readOnly);
}

common::ast::StmtNode* NewCommitStmt(Parser& p) { return p.GetArena().New<ast::CommitStmt>(); }

common::ast::StmtNode* NewRollbackStmt(Parser& p, bool hasSavePoint, std::string_view name) {
  return common::lexer::NewRollbackStmt<ast::RollbackStmt>(p, hasSavePoint, name);
}

common::ast::StmtNode* NewSavepointStmt(Parser& p, std::string_view name) {
  return common::lexer::NewNamedStmt<ast::SavepointStmt>(p, name);
}

common::ast::StmtNode* NewReleaseSavepointStmt(Parser& p, std::string_view name) {
  return common::lexer::NewNamedStmt<ast::ReleaseSavepointStmt>(p, name);
}

}  // namespace quorin::mysql_parser::mysql_parser_todo_del
