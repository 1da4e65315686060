#include "mysql_parser/mysql_parser_todo_del/yy_parser.h"

#include "common/dbbase/errname.h"
#include "common/session.h"
#include "common/terror/terror.h"
#include "mysql_parser/mysql_parser_todo_del/ast/flag.h"
#include "mysql_parser/mysql_parser_todo_del/hintparser.h"
#include "mysql_parser/mysql_parser_todo_del/legacy_grammar.hh"

namespace quorin::mysql_parser::mysql_parser_todo_del {

namespace db = common::dbbase;
using common::terror::ClassParser;

const common::errors::Error ErrWarnMemoryQuotaOverflow =
    ClassParser.NewStd(db::ErrWarnMemoryQuotaOverflow);
const common::errors::Error ErrWarnOptimizerHintParseError =
    ClassParser.NewStd(db::ErrWarnOptimizerHintParseError);
const common::errors::Error ErrTooBigDisplayWidth = ClassParser.NewStd(db::ErrTooBigDisplaywidth);
const common::errors::Error ErrTooBigPrecision = ClassParser.NewStd(db::ErrTooBigPrecision);
const common::errors::Error ErrUnknownAlterAlgorithm =
    ClassParser.NewStd(db::ErrUnknownAlterAlgorithm);
const common::errors::Error ErrWarnDeprecatedSyntax =
    ClassParser.NewStd(db::ErrWarnDeprecatedSyntax);
const common::errors::Error ErrWarnDeprecatedSyntaxNoReplacement =
    ClassParser.NewStd(db::ErrWarnDeprecatedSyntaxNoReplacement);
const common::errors::Error ErrWarnDeprecatedIntegerDisplayWidth = ClassParser.NewStdErr(
    db::ErrWarnDeprecatedSyntaxNoReplacement,
    db::Message("Integer display width is deprecated and will be removed in a future release."));

Parser::Parser(common::Arena& arena, uint64_t dbTxHandler, const ParseRow& row)
    : ScannerParserBase(arena), target_(&row), grammar_(std::make_unique<Grammar>(*this)) {
  db::SQLMode mode = kLegacySQLMode;
  if (!common::ConfigOf(dbTxHandler)->MysqlBackslashEscapes()) {
    mode = mode | db::ModeNoBackslashEscapes;
  }
  lexer_.SetSQLMode(mode);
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
