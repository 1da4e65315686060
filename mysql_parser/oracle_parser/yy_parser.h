// The MySQL parser object: turns MySQL-dialect SQL text into statements of
// the MySQL syntax tree, with their source texts, the warnings and the first
// error.
//
// One Parser per request and thread; it is never shared. It keeps its
// grammar stack and scanner buffers across parses; each ParseSQL resets every
// per-parse state. Nodes are made in the arena given at creation and their
// texts are views into the parsed text: both must outlive the statements.
// Statements come back by value, so a later parse leaves earlier answers
// intact.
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
#include "common/errors/coded_error.h"
#include "common/errors/error.h"
#include "common/valueop/datum.h"
#include "mysql_parser/oracle_parser/hintparser.h"
#include "mysql_parser/oracle_parser/lexer.h"

namespace quorin::oracle_parser {
class hintParser;
}

namespace quorin::mysql_parser::oracle_parser {

class Grammar;
class Parser;

// The coded errors of the scanner, the grammar and the hint parser; built
// once at load and shared.
extern const common::errors::Error ErrSyntax;
extern const common::errors::Error ErrParse;
extern const common::errors::Error ErrUnknownCharacterSet;
extern const common::errors::Error ErrInvalidYearColumnLength;
extern const common::errors::Error ErrWrongArguments;
extern const common::errors::Error ErrWrongFieldTerminators;
extern const common::errors::Error ErrUnknownAlterLock;
extern const common::errors::Error ErrWrongValue;
extern const common::errors::Error ErrWrongUsage;
extern const common::errors::Error ErrWarnOptimizerHintUnsupportedHint;
extern const common::errors::Error ErrWarnOptimizerHintInvalidToken;
extern const common::errors::Error ErrWarnOptimizerHintInvalidInteger;

// The SQL mode New gives the scanner: pipes concatenate, double quotes quote
// names, a blank may stand before a call's "(", and, with backslash escapes
// off, NO_BACKSLASH_ESCAPES.
common::dbbase::SQLMode SQLModeFor(bool backslashEscapes);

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

// What ParseSQL answers: statements and warnings, or no statements, the
// warnings and the first error (with a call stack).
struct ParseResult {
  std::vector<common::ast::StmtNode*> stmts;
  std::vector<quorin::Error> warns;
  quorin::Error err;
};

struct ParseOneResult {
  common::ast::StmtNode* stmt = nullptr;
  quorin::Error err;
};

class Parser {
 public:
  // dbTxHandler names the session whose quorin.mysql.backslash.escapes fixes
  // the SQL mode.
  Parser(common::Arena& arena, uint64_t dbTxHandler);
  ~Parser();
  Parser(const Parser&) = delete;
  Parser& operator=(const Parser&) = delete;

  ParseResult ParseSQL(std::string_view sql, std::initializer_list<ParseParam> params = {});
  ParseResult Parse(std::string_view sql, std::string_view charset, std::string_view collation);
  // Exactly one statement, else ErrSyntax.
  ParseOneResult ParseOneStmt(std::string_view sql, std::string_view charset,
                              std::string_view collation);

  void SetSQLMode(common::dbbase::SQLMode mode) { lexer_.SetSQLMode(mode); }
  void EnableWindowFunc(bool on) { lexer_.EnableWindowFunc(on); }
  void SetStrictDoubleTypeCheck(bool on) { strictDoubleFieldType_ = on; }
  void SetParserConfig(const ParserConfig& c);
  // Makes later parses build in arena.
  void SetArena(common::Arena& arena) { arena_ = &arena; }

  // ---- for the grammar actions and options ----
  Scanner& Lexer() { return lexer_; }
  common::Arena& GetArena() { return *arena_; }
  std::string_view Src() const { return src_; }
  void AppendResult(common::ast::StmtNode* s) { result_.push_back(s); }
  const std::string& Charset() const { return charset_; }
  const std::string& Collation() const { return collation_; }
  void SetCharset(std::string_view cs) { charset_.assign(cs); }
  void SetCollation(std::string_view co) { collation_.assign(co); }
  bool StrictDoubleFieldType() const { return strictDoubleFieldType_; }
  bool& ExplicitCharset() { return explicitCharset_; }
  // Moves the scanner's last error to its warnings.
  void lastErrorAsWarn() { lexer_.lastErrorAsWarn(); }
  // The hints of a hint comment and the problems met (errors, else
  // warnings), at the scanner's last hint position; the hint parser is made
  // on first use and kept.
  HintResult parseHint(std::string_view comment);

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
  std::unique_ptr<quorin::oracle_parser::hintParser> hintParser_;
};

// A parser for one request; see Parser.
std::unique_ptr<Parser> New(common::Arena& arena, uint64_t dbTxHandler);

// The offset of the symbol's first token.
inline int startOffset(const common::lexer::yySymType& v) { return v.offset; }
// The end of the text before the symbol: its offset stepped back over ASCII
// white space, never below 0.
int endOffset(std::string_view src, const common::lexer::yySymType& v);

// A number literal's value as a signed 64-bit number and, for a value beyond
// that range, -1 and the out-of-range text.
std::pair<int64_t, std::string> getInt64FromNUM(const common::valueop::Value& num);

}  // namespace quorin::mysql_parser::oracle_parser
