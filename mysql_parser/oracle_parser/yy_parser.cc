#include "mysql_parser/oracle_parser/yy_parser.h"

#include "common/charset/encoding.h"
#include "common/dbbase/errname.h"
#include "common/errors/errors.h"
#include "common/session.h"
#include "mysql_parser/oracle_parser/ast/flag.h"
#include "mysql_parser/oracle_parser/mysql_grammar.hh"
#include "oracle_parser/hint_parser.h"

namespace quorin::mysql_parser::oracle_parser {

namespace db = common::dbbase;

db::SQLMode SQLModeFor(bool backslashEscapes) {
  db::SQLMode m =
      db::ModePipesAsConcat | db::ModeANSIQuotes | db::ModeIgnoreSpace | db::ModeBackQuotes;
  if (!backslashEscapes) m = m | db::ModeNoBackslashEscapes;
  return m;
}

Parser::Parser(common::Arena& arena, uint64_t dbTxHandler, const ParseRow& row)
    : ScannerParserBase(arena), target_(&row), grammar_(std::make_unique<Grammar>(*this)) {
  lexer_.SetSQLMode(SQLModeFor(common::ConfigOf(dbTxHandler)->MysqlBackslashEscapes()));
}

Parser::~Parser() = default;

void Parser::Reset(common::Arena& arena, uint64_t dbTxHandler, const ParseRow& row) {
  arena_ = &arena;
  target_ = &row;
  sink_ = nullptr;
  explicitCharset_ = false;
  strictDoubleFieldType_ = true;
  lexer_.SetSQLMode(SQLModeFor(common::ConfigOf(dbTxHandler)->MysqlBackslashEscapes()));
  lexer_.EnableWindowFunc(true);
  lexer_.SetSkipPositionRecording(false);
  lexer_.EnableQQuote(false);
  lexer_.SetMessageUnread(false);
}

void Parser::Release() {
  result_.clear();
  src_ = {};
  lexer_.reset({}, nullptr);
  if (hintParser_ != nullptr) hintParser_->Release();
  sink_ = nullptr;
  arena_ = nullptr;
  plainSelectOpts_ = nullptr;
}

std::unique_ptr<Parser> New(common::Arena& arena, uint64_t dbTxHandler, const ParseRow& row) {
  return std::make_unique<Parser>(arena, dbTxHandler, row);
}

HintResult Parser::parseHint(std::string_view comment) {
  if (hintParser_ == nullptr) hintParser_ = std::make_unique<quorin::oracle_parser::hintParser>();
  return parseHintWith(*hintParser_, comment, lexer_.GetSQLMode(), lexer_.LastHintPos(), *arena_);
}

void Parser::runGrammar() {
  plainSelectOpts_ = nullptr;
  (void)grammar_->parse();
}

void Parser::setFlags(common::ast::StmtNode* s) {
  ast::flagSetter fs;
  (void)s->Accept(fs);
}

quorin::Error Parser::syntaxError() const { return ErrSyntax.GenWithStackByArgs(); }

}  // namespace quorin::mysql_parser::oracle_parser
