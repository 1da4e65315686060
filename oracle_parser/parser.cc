/*
 * Runs Oracle text through one scanner and grammar pair and keeps that pair for reuse on its
 * thread. A lease takes the thread's parser, resets it to defaults for the caller's arena, and at
 * its end releases it so that it holds no pointer into that arena or text. A single expression is
 * parsed by wrapping it in a query and picking the tree apart.
 */
#include "oracle_parser/parser.h"

#include "common/charset/encoding.h"
#include "common/errors/errors.h"
#include "common/session.h"
#include "oracle_parser/ast/dml_select.h"
#include "oracle_parser/ast/dml_tables.h"
#include "oracle_parser/ast/flag.h"
#include "oracle_parser/errors.h"
#include "oracle_parser/hint_parser.h"
#include "oracle_parser/oracle_grammar.hh"

namespace quorin::oracle_parser {

namespace db = common::dbbase;

namespace {

// The MySQL backslash setting does not reach Oracle text: its literals have
// no backslash escapes.
db::SQLMode sqlModeOf(uint64_t) {
  // The handle is ignored. With these bits a || b joins strings instead of meaning OR, and "x" is
  // a name, not a string.
  return db::ModePipesAsConcat | db::ModeANSIQuotes | db::ModeIgnoreSpace | db::ModeBackQuotes;
}

}  // namespace

Parser::Parser(common::Arena& arena, uint64_t dbTxHandler)
    : ScannerParserBase(arena), grammar_(std::make_unique<Grammar>(*this)) {
  lexer_.SetSQLMode(sqlModeOf(dbTxHandler));
}

// Defined here because the header only declares Grammar and hintParser, and unique_ptr needs the
// full types to delete them.
Parser::~Parser() = default;

// A switch left out here would carry one request's setting into the next on the same thread.
void Parser::Reset(common::Arena& arena, uint64_t dbTxHandler) {
  arena_ = &arena;
  plainSelectOpts_ = nullptr;
  explicitCharset_ = false;
  strictDoubleFieldType_ = true;
  // The scanner's switches as a new scanner has them.
  lexer_.SetSQLMode(sqlModeOf(dbTxHandler));
  lexer_.EnableWindowFunc(true);
  lexer_.SetSkipPositionRecording(false);
  lexer_.EnableQQuote(false);
  lexer_.SetMessageUnread(false);
  exprFlags_ = true;
}

void Parser::Release() {
  result_.clear();
  src_ = {};
  lexer_.reset({}, nullptr);
  if (hintParser_ != nullptr) hintParser_->Release();
  arena_ = nullptr;
  plainSelectOpts_ = nullptr;
}

struct ParserLease::Slot {
  std::unique_ptr<Parser> parser;
  bool out = false;
};

namespace {

thread_local ParserLease::Slot threadParser;

}  // namespace

ParserLease::ParserLease(common::Arena& arena, uint64_t dbTxHandler, bool qQuote) {
  Slot& slot = threadParser;
  if (slot.out) {
    parser_ = new Parser(arena, dbTxHandler);
    slot_ = nullptr;
  } else {
    if (slot.parser == nullptr) {
      slot.parser = std::make_unique<Parser>(arena, dbTxHandler);
    } else {
      slot.parser->Reset(arena, dbTxHandler);
    }
    // Set only once the parser is ready: if building or resetting it throws, no destructor runs to
    // clear the mark.
    slot.out = true;
    parser_ = slot.parser.get();
    slot_ = &slot;
  }
  parser_->EnableQQuote(qQuote);
}

ParserLease::~ParserLease() {
  if (slot_ == nullptr) {
    delete parser_;
    return;
  }
  parser_->Release();
  slot_->out = false;
}

std::unique_ptr<Parser> New(common::Arena& arena, uint64_t dbTxHandler) {
  return std::make_unique<Parser>(arena, dbTxHandler);
}

hintParser& Parser::HintParser() {
  if (hintParser_ == nullptr) hintParser_ = std::make_unique<hintParser>();
  return *hintParser_;
}

void Parser::runGrammar() {
  plainSelectOpts_ = nullptr;
  (void)grammar_->parse();
}

void Parser::setFlags(common::ast::StmtNode* s) {
  if (!exprFlags_) return;
  ast::flagSetter fs;
  (void)s->Accept(fs);
}

quorin::Error Parser::syntaxError() const { return ErrSyntax.GenWithStackByArgs(); }

ParseExprResult Parser::ParseExpr(std::string_view sql, std::string_view charset,
                                  std::string_view collation) {
  // For a + 1 the text parsed is select a + 1 from dual. It is copied to the arena because the
  // tree's texts are views and this string dies on return.
  std::string text = "select ";
  text.append(sql);
  text.append(" from dual");
  ParseOneResult r = ParseOneStmt(arena_->CopyText(text), charset, collation);
  if (r.err) return {nullptr, r.err};
  auto* sel = common::ast::dyn_cast<ast::SelectStmt>(r.stmt);
  if (sel == nullptr || sel->Fields == nullptr || sel->Fields->Fields.empty() ||
      sel->Fields->Fields[0]->Expr == nullptr) {
    return {nullptr, ErrSyntax.GenWithStackByArgs()};
  }
  // The expression is made before its field; the field, the rest of the
  // query block and its FROM DUAL after it: they go back to the arena.
  ast::SelectField* field = sel->Fields->Fields[0];
  common::ast::ExprNode* expr = field->Expr;
  // If the expression was made after the field, giving back from the field would free it too, so
  // the memory is kept then.
  if (!arena_->MadeSince(field, expr)) (void)arena_->GiveBackSince(field);
  return {expr, nullptr};
}

}  // namespace quorin::oracle_parser
