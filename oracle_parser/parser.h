// The Oracle parser object: turns Oracle-dialect SQL text into statements of
// the Oracle syntax tree, with their source texts, the warnings and the
// first error.
//
// One Parser per request and thread; it is never shared. It keeps its
// grammar stack (grown only when a parse needs more than any before) and its
// scanner buffers across parses; each ParseSQL resets every per-parse state.
// A thread keeps one parser for its requests (ThreadParser): each request
// resets it for its arena and settings, and it lets go of the request's text
// and tree when the request is done with it.
// Nodes are made in the arena given at creation and their texts are views
// into the parsed text: both must outlive the statements. Statements come
// back by value, so a later parse leaves earlier answers intact.
//
// Nesting: more than kMaxParenDepth open parentheses records a coded error
// and ends the parse, so no parse stack or recursive walk grows without bound.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/arena.h"
#include "common/ast/node.h"
#include "common/dbbase/mysql_mode.h"
#include "common/errors/error.h"
#include "common/lexer/parser_base.h"
#include "oracle_parser/scanner.h"

namespace quorin::common::ast {
template <class Tree>
struct SelectStmtOptsOf;
}

namespace quorin::oracle_parser::ast {
struct DmlShapeTypes;
}

namespace quorin::oracle_parser {

class Grammar;
class hintParser;

using common::lexer::CharsetConnection;
using common::lexer::CollationConnection;
using common::lexer::ParseOneResult;
using common::lexer::ParseParam;
using common::lexer::ParserConfig;
using common::lexer::ParseResult;

struct ParseExprResult {
  common::ast::ExprNode* expr = nullptr;
  quorin::Error err;
};

class Parser final : public common::lexer::ScannerParserBase<Scanner> {
 public:
  // dbTxHandler names the session; Oracle text reads the same under every
  // session's settings.
  Parser(common::Arena& arena, uint64_t dbTxHandler);
  ~Parser() override;
  // Makes the parser as new for a request: arena, the handle's SQL mode,
  // every switch at its default.
  void Reset(common::Arena& arena, uint64_t dbTxHandler);
  // Drops every reference to the last parse's text, tree and arena.
  void Release();

  // The expression of the text, parsed as the only field of a query on
  // dual; any other outcome is ErrSyntax. The wrapping text lives in the arena.
  ParseExprResult ParseExpr(std::string_view sql, std::string_view charset,
                            std::string_view collation);

  // q'[...]' strings, for a target that has them (off after Reset).
  void EnableQQuote(bool on) { lexer_.EnableQQuote(on); }
  // The expressions' flag words filled after each statement (on after Reset);
  // off for a caller that reads none.
  void EnableExprFlags(bool on) { exprFlags_ = on; }
  // For a caller that reads no message of a refused parse (off after Reset):
  // a syntax error then carries no text; the parse fails the same way.
  void SetMessageUnread(bool on) { lexer_.SetMessageUnread(on); }

  // ---- for the grammar actions and options ----
  // The optimizer-hint parser, made on first use and kept.
  hintParser& HintParser();
  // The options record of the query blocks written without options: one
  // per statement, made on first use, shared by them and never written (a
  // copy of a block clones it).
  using SelectOpts = common::ast::SelectStmtOptsOf<ast::DmlShapeTypes>;
  SelectOpts*& PlainSelectOpts() { return plainSelectOpts_; }

 private:
  void runGrammar() override;
  void setFlags(common::ast::StmtNode* s) override;
  quorin::Error syntaxError() const override;
  void handedOver() override { plainSelectOpts_ = nullptr; }

  std::unique_ptr<Grammar> grammar_;
  std::unique_ptr<hintParser> hintParser_;
  bool exprFlags_ = true;
  SelectOpts* plainSelectOpts_ = nullptr;
};

// A parser for one request; see Parser.
std::unique_ptr<Parser> New(common::Arena& arena, uint64_t dbTxHandler);

// The calling thread's parser, reset for arena and dbTxHandler, for as long
// as the lease lives; released and kept for the thread's next request when
// it ends. A lease taken while the thread's parser is out (a parse inside a
// parse) holds a parser of its own. qQuote: see Parser::EnableQQuote.
class ParserLease {
 public:
  ParserLease(common::Arena& arena, uint64_t dbTxHandler, bool qQuote = false);
  ~ParserLease();
  ParserLease(const ParserLease&) = delete;
  ParserLease& operator=(const ParserLease&) = delete;

  Parser& operator*() { return *parser_; }
  Parser* operator->() { return parser_; }

  // The thread's parser and whether it is lent.
  struct Slot;

 private:
  Parser* parser_;
  // The calling thread's slot while its parser is lent here; null when the
  // lease owns parser_ (the thread's parser was out).
  Slot* slot_;
};

}  // namespace quorin::oracle_parser
