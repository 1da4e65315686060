#include "mysql_parser/mysql_parser_todo_del/yy_parser.h"

#include "mysql_parser/mysql_parser_todo_del/ast/flag.h"
#include "mysql_parser/mysql_parser_todo_del/hintparser.h"
#include "mysql_parser/mysql_parser_todo_del/legacy_grammar.hh"

namespace quorin::mysql_parser::mysql_parser_todo_del {

Parser::Parser(common::Arena& arena, uint64_t, const ParseRow& row)
    : ParserBase(arena), target_(&row), grammar_(std::make_unique<Grammar>(*this)) {
  lexer_.SetSQLMode(kLegacySQLMode);
}

Parser::~Parser() = default;

std::unique_ptr<Parser> New(common::Arena& arena, uint64_t dbTxHandler, const ParseRow& row) {
  return std::make_unique<Parser>(arena, dbTxHandler, row);
}

HintResult Parser::parseHint(std::string_view comment) {
  if (hintParser_ == nullptr) hintParser_ = std::make_unique<hintParser>();
  return hintParser_->parse(comment, lexer_.GetSQLMode(), lexer_.LastHintPos(), *arena_);
}

void Parser::runGrammar() { (void)grammar_->parse(); }

void Parser::setFlags(common::ast::StmtNode* s) {
  ast::flagSetter fs;
  (void)s->Accept(fs);
}

quorin::Error Parser::syntaxError() const { return ErrSyntax.GenWithStackByArgs(); }

}  // namespace quorin::mysql_parser::mysql_parser_todo_del
