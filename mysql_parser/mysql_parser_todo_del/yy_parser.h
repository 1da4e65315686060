// The legacy MySQL parser object: turns MySQL-dialect SQL text into
// statements of the MySQL output tree, with their source texts, the warnings
// and the first error.
//
// One Parser per request and thread; it is never shared. It keeps its
// grammar stack, scanner buffers and hint parser across parses; each ParseSQL
// resets every per-parse state. Nodes are made in the arena given at creation
// and their texts are views into the parsed text: both must outlive the
// statements. The SQL mode is fixed (0x55A00024: double quotes quote names,
// "||" is OR, backslash escapes are on) but for the session's
// quorin.mysql.backslash.escapes, which turns NO_BACKSLASH_ESCAPES on when
// off; the other request state read is the target's row, given at creation.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "common/arena.h"
#include "common/ast/list.h"
#include "common/ast/node.h"
#include "common/dbbase/mysql_mode.h"
#include "common/errors/error.h"
#include "common/lexer/account_builders.h"
#include "common/lexer/errors.h"
#include "common/lexer/grammar_actions.h"
#include "common/lexer/mysql_parser_row.h"
#include "common/lexer/parser_base.h"
#include "mysql_parser/mysql_parser_todo_del/ast/hints.h"
#include "mysql_parser/mysql_parser_todo_del/lexer.h"

namespace quorin::mysql_parser::mysql_parser_todo_del {

class Grammar;
class hintParser;

// The coded errors of the scanner, the grammar and the hint parser: those
// both SQL parsers raise, and this package's own (class parser).
using namespace common::lexer::parse_errors;
extern const common::errors::Error ErrWarnMemoryQuotaOverflow;
extern const common::errors::Error ErrWarnOptimizerHintParseError;
extern const common::errors::Error ErrTooBigDisplayWidth;
extern const common::errors::Error ErrTooBigPrecision;
extern const common::errors::Error ErrUnknownAlterAlgorithm;
extern const common::errors::Error ErrWarnDeprecatedSyntax;
extern const common::errors::Error ErrWarnDeprecatedSyntaxNoReplacement;
// 1681 with its own message.
extern const common::errors::Error ErrWarnDeprecatedIntegerDisplayWidth;

// The SQL mode of a legacy parse with backslash escapes: ANSI_QUOTES, ONLY_FULL_GROUP_BY,
// STRICT_TRANS_TABLES, NO_ZERO_IN_DATE, NO_ZERO_DATE,
// ERROR_FOR_DIVISION_BY_ZERO, NO_AUTO_CREATE_USER, NO_ENGINE_SUBSTITUTION.
inline constexpr common::dbbase::SQLMode kLegacySQLMode{0x55A00024};

// The grammar's row of a target, as the MySQL parser has it.
using ParseRow = common::lexer::MysqlParserRow;
inline const ParseRow& ParseRowOf(int32_t targetCode) {
  return common::lexer::MysqlParserRowOf(targetCode);
}

using common::lexer::CharsetConnection;
using common::lexer::CollationConnection;
using common::lexer::ParseOneResult;
using common::lexer::ParseParam;
using common::lexer::ParserConfig;
using common::lexer::ParseResult;

// The hints of one hint comment and the problems met: the errors when there
// is one, else the warnings (valid until the next hint parse).
struct HintResult {
  common::ast::List<ast::TableOptimizerHint*> hints;
  std::span<const quorin::Error> errs;
};

class Parser final : public common::lexer::ScannerParserBase<Scanner> {
 public:
  // dbTxHandler names the session whose quorin.mysql.backslash.escapes fixes
  // the SQL mode; row is the request's target's (ParseRowOf).
  Parser(common::Arena& arena, uint64_t dbTxHandler, const ParseRow& row);
  ~Parser() override;

  // ---- for the grammar actions and options ----
  // Moves the scanner's last error to its warnings.
  void lastErrorAsWarn() { lexer_.lastErrorAsWarn(); }
  // The hints of a hint comment, read from the scanner's last hint position;
  // the hint parser is made on first use and kept.
  HintResult parseHint(std::string_view comment);
  // The request's target row, given when the parser is made.
  const ParseRow& Target() const { return *target_; }

 private:
  void runGrammar() override;
  void setFlags(common::ast::StmtNode* s) override;
  quorin::Error syntaxError() const override;

  const ParseRow* target_;
  std::unique_ptr<Grammar> grammar_;
  std::unique_ptr<hintParser> hintParser_;
};

// A parser for one request; see Parser.
std::unique_ptr<Parser> New(common::Arena& arena, uint64_t dbTxHandler, const ParseRow& row);

using common::lexer::endOffset;
using common::lexer::startOffset;

// A number literal's value as a signed 64-bit number and, for a value beyond
// that range, -1 and the out-of-range text.
using common::lexer::getInt64FromNUM;

}  // namespace quorin::mysql_parser::mysql_parser_todo_del
