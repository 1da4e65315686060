#include "mysql_parser/oracle_parser/builders.h"

#include "mysql_parser/oracle_parser/ast/expressions.h"
#include "mysql_parser/oracle_parser/ast/utility_stmts.h"
#include "mysql_parser/oracle_parser/yy_parser.h"

namespace quorin::mysql_parser::oracle_parser {

common::ast::StmtNode* NewPrepareStmt(Parser& p, std::string_view name, const yySymType& sql) {
  auto* n = p.GetArena().New<ast::PrepareStmt>();
  n->Name = name;
  if (const auto* text = std::get_if<std::string_view>(&sql.item.v)) n->SQLText = *text;
  return n;
}

}  // namespace quorin::mysql_parser::oracle_parser
