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
#include "oracle_parser/scanner.h"

namespace quorin::oracle_parser {

class Grammar;
class Parser;
class hintParser;

// A parse option.
class ParseParam {
 public:
  enum class Kind : uint8_t { CharsetConnection, CollationConnection };
  ParseParam(Kind kind, std::string_view name) : kind_(kind), name_(name) {}
  Status ApplyOn(Parser& p) const;

 private:
  Kind kind_;
  std::string_view name_;
};

// The connection character set: empty means utf8mb4 with the binary
// connection encoding; a name without an encoding also gets the binary one.
inline ParseParam CharsetConnection(std::string_view name) {
  return ParseParam(ParseParam::Kind::CharsetConnection, name);
}
// The connection collation: empty means utf8mb4_bin.
inline ParseParam CollationConnection(std::string_view name) {
  return ParseParam(ParseParam::Kind::CollationConnection, name);
}

struct ParserConfig {
  bool EnableWindowFunction = false;
  bool EnableStrictDoubleTypeCheck = false;
  bool SkipPositionRecording = false;
};

// What ParseSQL answers: statements and warnings, or no statements and the
// first error (with a call stack).
struct ParseResult {
  std::vector<common::ast::StmtNode*> stmts;
  std::vector<quorin::Error> warns;
  quorin::Error err;
};

struct ParseOneResult {
  common::ast::StmtNode* stmt = nullptr;
  quorin::Error err;
};

struct ParseExprResult {
  common::ast::ExprNode* expr = nullptr;
  quorin::Error err;
};

class Parser {
 public:
  // dbTxHandler names the session; Oracle text reads the same under every
  // session's settings.
  Parser(common::Arena& arena, uint64_t dbTxHandler);
  ~Parser();
  // Makes the parser as new for a request: arena, the handle's SQL mode,
  // every switch at its default.
  void Reset(common::Arena& arena, uint64_t dbTxHandler);
  // Drops every reference to the last parse's text, tree and arena.
  void Release();
  Parser(const Parser&) = delete;
  Parser& operator=(const Parser&) = delete;

  ParseResult ParseSQL(std::string_view sql, std::initializer_list<ParseParam> params = {});
  ParseResult Parse(std::string_view sql, std::string_view charset, std::string_view collation);
  // Exactly one statement, else ErrSyntax.
  ParseOneResult ParseOneStmt(std::string_view sql, std::string_view charset,
                              std::string_view collation);
  // The expression of the text, parsed as the only field of a query on
  // dual; any other outcome is ErrSyntax. The wrapping text lives in the arena.
  ParseExprResult ParseExpr(std::string_view sql, std::string_view charset,
                            std::string_view collation);

  void SetSQLMode(common::dbbase::SQLMode mode) { lexer_.SetSQLMode(mode); }
  void EnableWindowFunc(bool on) { lexer_.EnableWindowFunc(on); }
  void SetStrictDoubleTypeCheck(bool on) { strictDoubleFieldType_ = on; }
  void SetParserConfig(const ParserConfig& c);

  // ---- for the grammar actions and options ----
  Scanner& Lexer() { return lexer_; }
  common::Arena& GetArena() { return *arena_; }
  // Makes later parses build in arena (a parser kept for the next request).
  void SetArena(common::Arena& arena) { arena_ = &arena; }
  std::string_view Src() const { return src_; }
  void AppendResult(common::ast::StmtNode* s) { result_.push_back(s); }
  const std::string& Charset() const { return charset_; }
  const std::string& Collation() const { return collation_; }
  void SetCharset(std::string_view cs) { charset_.assign(cs); }
  void SetCollation(std::string_view co) { collation_.assign(co); }
  bool StrictDoubleFieldType() const { return strictDoubleFieldType_; }
  bool& ExplicitCharset() { return explicitCharset_; }
  // The optimizer-hint parser, made on first use and kept.
  hintParser& HintParser();

 private:
  common::Arena* arena_;
  std::string charset_ = "utf8mb4";
  std::string collation_ = "utf8mb4_bin";
  std::vector<common::ast::StmtNode*> result_;
  std::string_view src_;
  Scanner lexer_;
  bool explicitCharset_ = false;
  bool strictDoubleFieldType_ = true;
  std::unique_ptr<Grammar> grammar_;
  std::unique_ptr<hintParser> hintParser_;
};

// A parser for one request; see Parser.
std::unique_ptr<Parser> New(common::Arena& arena, uint64_t dbTxHandler);

// The calling thread's parser, reset for arena and dbTxHandler, for as long
// as the lease lives; released and kept for the thread's next request when
// it ends. A lease taken while the thread's parser is out (a parse inside a
// parse) holds a parser of its own.
class ParserLease {
 public:
  ParserLease(common::Arena& arena, uint64_t dbTxHandler);
  ~ParserLease();
  ParserLease(const ParserLease&) = delete;
  ParserLease& operator=(const ParserLease&) = delete;

  Parser& operator*() { return *parser_; }
  Parser* operator->() { return parser_; }

 private:
  std::unique_ptr<Parser> own_;  // when the thread's parser is out
  Parser* parser_;
};

}  // namespace quorin::oracle_parser
