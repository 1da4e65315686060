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

Status ParseParam::ApplyOn(Parser& p) const {
  switch (kind_) {
    case Kind::CharsetConnection:
      if (name_.empty()) {
        p.SetCharset("utf8mb4");
        p.Lexer().SetConnection(&common::charset::EncodingBinImpl);
      } else {
        p.SetCharset(name_);
        p.Lexer().SetConnection(common::charset::FindEncoding(name_));
      }
      break;
    case Kind::CollationConnection:
      p.SetCollation(name_.empty() ? std::string_view("utf8mb4_bin") : name_);
      break;
  }
  return Status::OK();
}

namespace {

// The MySQL backslash setting does not reach Oracle text: its literals have
// no backslash escapes.
db::SQLMode sqlModeOf(uint64_t) {
  return db::ModePipesAsConcat | db::ModeANSIQuotes | db::ModeIgnoreSpace | db::ModeBackQuotes;
}

}  // namespace

Parser::Parser(common::Arena& arena, uint64_t dbTxHandler)
    : arena_(&arena), grammar_(std::make_unique<Grammar>(*this)) {
  result_.reserve(16);
  lexer_.SetSQLMode(sqlModeOf(dbTxHandler));
}

Parser::~Parser() = default;

void Parser::Reset(common::Arena& arena, uint64_t dbTxHandler) {
  arena_ = &arena;
  explicitCharset_ = false;
  strictDoubleFieldType_ = true;
  // The scanner's switches as a new scanner has them.
  lexer_.SetSQLMode(sqlModeOf(dbTxHandler));
  lexer_.EnableWindowFunc(true);
  lexer_.SetSkipPositionRecording(false);
}

void Parser::Release() {
  result_.clear();
  src_ = {};
  lexer_.reset({}, nullptr);
  if (hintParser_ != nullptr) hintParser_->Release();
  arena_ = nullptr;
}

namespace {

struct ThreadParserSlot {
  std::unique_ptr<Parser> parser;
  bool out = false;
};
thread_local ThreadParserSlot threadParser;

}  // namespace

ParserLease::ParserLease(common::Arena& arena, uint64_t dbTxHandler) {
  ThreadParserSlot& slot = threadParser;
  if (slot.out) {
    own_ = std::make_unique<Parser>(arena, dbTxHandler);
    parser_ = own_.get();
    return;
  }
  if (slot.parser == nullptr) {
    slot.parser = std::make_unique<Parser>(arena, dbTxHandler);
  } else {
    slot.parser->Reset(arena, dbTxHandler);
  }
  slot.out = true;
  parser_ = slot.parser.get();
}

ParserLease::~ParserLease() {
  if (own_ != nullptr) return;
  parser_->Release();
  threadParser.out = false;
}

std::unique_ptr<Parser> New(common::Arena& arena, uint64_t dbTxHandler) {
  return std::make_unique<Parser>(arena, dbTxHandler);
}

hintParser& Parser::HintParser() {
  if (hintParser_ == nullptr) hintParser_ = std::make_unique<hintParser>();
  return *hintParser_;
}

void Parser::SetParserConfig(const ParserConfig& c) {
  lexer_.EnableWindowFunc(c.EnableWindowFunction);
  strictDoubleFieldType_ = c.EnableStrictDoubleTypeCheck;
  lexer_.SetSkipPositionRecording(c.SkipPositionRecording);
}

ParseResult Parser::ParseSQL(std::string_view sql, std::initializer_list<ParseParam> params) {
  charset_.assign("utf8mb4");
  collation_.assign("utf8mb4_bin");
  lexer_.reset(sql, arena_);
  ParseResult out;
  for (const ParseParam& param : params) {
    if (Status st = param.ApplyOn(*this); !st.ok()) {
      out.err = st.error();
      return out;
    }
  }
  src_ = sql;
  result_.clear();
  (void)grammar_->parse();
  if (!lexer_.Warns().empty()) out.warns = lexer_.Warns();
  if (!lexer_.Errs().empty()) {
    out.err = common::errors::AddStack(lexer_.Errs().front());
    return out;
  }
  ast::flagSetter fs;
  try {
    for (common::ast::StmtNode* s : result_) (void)s->Accept(fs);
  } catch (const Error& e) {  // the walk ran short of stack (common::CheckStackDepth)
    out.err = e;
    return out;
  }
  out.stmts = result_;
  return out;
}

ParseResult Parser::Parse(std::string_view sql, std::string_view charset,
                          std::string_view collation) {
  return ParseSQL(sql, {CharsetConnection(charset), CollationConnection(collation)});
}

ParseOneResult Parser::ParseOneStmt(std::string_view sql, std::string_view charset,
                                    std::string_view collation) {
  ParseResult r = Parse(sql, charset, collation);
  if (r.err) return {nullptr, common::errors::AddStack(r.err)};
  if (r.stmts.size() != 1) return {nullptr, ErrSyntax.GenWithStackByArgs()};
  ast::flagSetter fs;
  try {
    (void)r.stmts[0]->Accept(fs);
  } catch (const Error& e) {  // the walk ran short of stack (common::CheckStackDepth)
    return {nullptr, e};
  }
  return {r.stmts[0], nullptr};
}

ParseExprResult Parser::ParseExpr(std::string_view sql, std::string_view charset,
                                  std::string_view collation) {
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
  return {sel->Fields->Fields[0]->Expr, nullptr};
}

}  // namespace quorin::oracle_parser
