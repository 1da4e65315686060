// The MySQL scanner: the shared scanner core with the MySQL grammar's tokens
// and keywords; "::" is the doubleColon token, names stop at '#', and string
// literals keep their text whatever the connection encoding.
#pragma once

#include <string_view>

#include "common/errors/error.h"
#include "common/lexer/keyword_table.h"
#include "common/lexer/scanner.h"
#include "mysql_parser/oracle_parser/mysql_grammar.hh"

namespace quorin::mysql_parser::oracle_parser {

using common::lexer::kMaxParenDepth;
using common::lexer::Pos;

// The dialect table of the scanner core.
struct MysqlLexTable {
  using T = Grammar::token;
  static constexpr bool kHashInNames = false;
  static constexpr bool kBinarySuffix = false;
  static constexpr int kBinaryNumLit = 0;
  static constexpr bool kQQuote = false;
  static constexpr bool kDoubleColon = true;
  static constexpr bool kStrictConnection = false;
  static constexpr bool kBackslashEscapes = true;
  static constexpr bool kQuotesOddBackquotedNames = false;
  static constexpr bool kBlanksSkippedOnlyBeforeBuiltin = true;
  static constexpr bool kDashCommentNeedsBlank = true;
  static constexpr bool kHashCommentOnlyFirstOnLine = false;
  static constexpr bool kVersionedComments = true;
  static constexpr bool kIntervalValueInParens = true;
  static constexpr bool kAsciiBlanksOnly = false;
  static constexpr bool kDashCommentAfterControl = true;
  static constexpr bool kBackquotedNamesQuoted = false;
  static constexpr bool kColonNames = true;
  static constexpr bool kDotDot = true;
  static constexpr bool kNullSafeEqual = false;
  static constexpr bool kUnsupportedIntroducers = false;
  static constexpr bool kHintAfterForBinding = false;
  static constexpr bool kDecimalRangeError = false;
  static constexpr std::string_view kNearFormat = common::lexer::kNearTextFormat;
  static constexpr std::string_view kCommentFormat = common::lexer::kOpenCommentFormat;
  static constexpr bool kCommentLineFirst = false;
  static const common::lexer::WordTable& Words();
  static bool IsHintedToken(int token);
  static bool IsTimeUnitToken(int token);
  static quorin::Error DepthError(int limit);
};

using Scanner = common::lexer::Scanner<MysqlLexTable>;

}  // namespace quorin::mysql_parser::oracle_parser

extern template class quorin::common::lexer::Scanner<
    quorin::mysql_parser::oracle_parser::MysqlLexTable>;
