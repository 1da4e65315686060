#include "mysql_parser/oracle_parser/builders.h"

#include "mysql_parser/oracle_parser/ast/expressions.h"
#include "mysql_parser/oracle_parser/ast/utility_stmts.h"
#include "mysql_parser/oracle_parser/yy_parser.h"

namespace quorin::mysql_parser::oracle_parser {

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

common::ast::StmtNode* NewPrepareStmt(Parser& p, std::string_view name, const yySymType& sql) {
  auto* n = p.GetArena().New<ast::PrepareStmt>();
  n->Name = name;
  if (const auto* text = std::get_if<std::string_view>(&sql.item.v)) n->SQLText = *text;
  return n;
}

}  // namespace quorin::mysql_parser::oracle_parser
