// The MySQL parser object: turns MySQL-dialect SQL text into statements of
// the MySQL syntax tree, with their source texts, the warnings and the first
// error.
//
// One Parser per request and thread; it is never shared. It keeps its
// grammar stack and scanner buffers across parses; each ParseSQL resets every
// per-parse state, and Reset makes it serve another request (the driver
// keeps one per thread, common::ThreadLease). Nodes are made in the arena given at creation and
// their texts are views into the parsed text: both must outlive the statements. Statements come
// back by value, so a later parse leaves earlier answers intact.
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
#include "common/lexer/account_builders.h"
#include "common/lexer/errors.h"
#include "common/lexer/grammar_actions.h"
#include "common/lexer/parser_base.h"
#include "common/valueop/datum.h"
#include "mysql_parser/oracle_parser/hintparser.h"
#include "mysql_parser/oracle_parser/lexer.h"
#include "mysql_parser/oracle_parser/parse_row.h"

namespace quorin::oracle_parser {
class hintParser;
}

namespace quorin::common::ast {
template <class Tree>
struct SelectStmtOptsOf;
}

namespace quorin::mysql_parser::oracle_parser::ast {
struct DmlShapeTypes;
}

namespace quorin::mysql_parser::oracle_parser {

class Grammar;

// The coded errors of the scanner, the grammar and the hint parser.
using namespace common::lexer::parse_errors;

// The SQL mode New gives the scanner: pipes concatenate, double quotes quote
// names, a blank may stand before a call's "(", and, with backslash escapes
// off, NO_BACKSLASH_ESCAPES.
common::dbbase::SQLMode SQLModeFor(bool backslashEscapes);

using common::lexer::CharsetConnection;
using common::lexer::CollationConnection;
using common::lexer::ParseOneResult;
using common::lexer::ParseParam;
using common::lexer::ParserConfig;
using common::lexer::ParseResult;

class Parser final : public common::lexer::ScannerParserBase<Scanner> {
 public:
  // dbTxHandler names the session whose quorin.mysql.backslash.escapes fixes
  // the SQL mode; row is the request's target's (ParseRowOf).
  Parser(common::Arena& arena, uint64_t dbTxHandler, const ParseRow& row);
  ~Parser() override;

  // As a new parser of these arguments: the arena, the session's SQL mode,
  // the target row and the scanner's switches (the buffers stay).
  void Reset(common::Arena& arena, uint64_t dbTxHandler, const ParseRow& row);
  // Drops every reference into the request (text, statements, arena).
  void Release();

  // ---- for the grammar actions and options ----
  // Moves the scanner's last error to its warnings.
  void lastErrorAsWarn() { lexer_.lastErrorAsWarn(); }
  // The hints of a hint comment and the problems met (errors, else
  // warnings), at the scanner's last hint position; the hint parser is made
  // on first use and kept.
  HintResult parseHint(std::string_view comment);
  // The request's target row, given when the parser is made.
  const ParseRow& Target() const { return *target_; }
  // The options record of the query blocks written without options: one
  // per parse, made on first use, shared by them and never written (a copy
  // of a block clones it).
  using SelectOpts = common::ast::SelectStmtOptsOf<ast::DmlShapeTypes>;
  SelectOpts*& PlainSelectOpts() { return plainSelectOpts_; }

 private:
  void runGrammar() override;
  void handedOver() override { plainSelectOpts_ = nullptr; }
  void setFlags(common::ast::StmtNode* s) override;
  quorin::Error syntaxError() const override;

  const ParseRow* target_;
  std::unique_ptr<Grammar> grammar_;
  std::unique_ptr<quorin::oracle_parser::hintParser> hintParser_;
  SelectOpts* plainSelectOpts_ = nullptr;
};

// A parser for one request; see Parser.
std::unique_ptr<Parser> New(common::Arena& arena, uint64_t dbTxHandler, const ParseRow& row);

using common::lexer::endOffset;
using common::lexer::startOffset;

// A number literal's value as a signed 64-bit number and, for a value beyond
// that range, -1 and the out-of-range text.
using common::lexer::getInt64FromNUM;

}  // namespace quorin::mysql_parser::oracle_parser
