// The legacy MySQL scanner: the shared scanner core with the legacy grammar's
// tokens and keywords. White space is ASCII only, "--" opens a comment only
// before white space or the end, a /*! ... */ of MySQL 5.7 or before is
// read as SQL (a later release's stays a comment), a back-quoted name is marked double-quoted, ":"
// is a token of its own (but
// "::" and ":="), a decimal literal too long for a decimal is refused with
// the decimal's own error, and INTERVAL right before parentheses that hold a
// top-level comma and are followed by no time unit is the function
// (builtinInterval).
#pragma once

#include <string_view>

#include "common/errors/error.h"
#include "common/lexer/keyword_table.h"
#include "common/lexer/scanner.h"
#include "mysql_parser/mysql_parser_todo_del/legacy_grammar.hh"

namespace quorin::mysql_parser::mysql_parser_todo_del {

using common::lexer::kMaxParenDepth;
using common::lexer::Pos;

// The grammar's tokens, and the core's tokens this grammar has no use for
// under numbers no token has.
struct LegacyTokens : Grammar::token {
  static constexpr int singleColonIdentifier = -2;
  static constexpr int dotDot = -3;
};

// The dialect table of the scanner core.
struct LegacyLexTable {
  using T = LegacyTokens;
  static constexpr bool kHashInNames = false;
  static constexpr bool kBinarySuffix = false;
  static constexpr int kBinaryNumLit = 0;
  static constexpr bool kQQuote = false;
  static constexpr bool kDoubleColon = true;
  static constexpr bool kStrictConnection = true;
  static constexpr bool kBackslashEscapes = true;
  static constexpr bool kQuotesOddBackquotedNames = false;
  static constexpr bool kBlanksSkippedOnlyBeforeBuiltin = false;
  static constexpr bool kDashCommentNeedsBlank = true;
  static constexpr bool kHashCommentOnlyFirstOnLine = false;
  static constexpr bool kVersionedComments = true;
  static constexpr bool kIntervalValueInParens = true;
  static constexpr bool kAsciiBlanksOnly = true;
  static constexpr bool kDashCommentAfterControl = false;
  static constexpr bool kBackquotedNamesQuoted = true;
  static constexpr bool kColonNames = false;
  static constexpr bool kDotDot = false;
  static constexpr bool kNullSafeEqual = true;
  static constexpr bool kUnsupportedIntroducers = true;
  static constexpr bool kHintAfterForBinding = true;
  static constexpr bool kDecimalRangeError = true;
  static constexpr std::string_view kNearFormat =
      "在第 %d 行，第 %d 列附近出现错误，靠近 \"%s\"%s %s";
  static constexpr std::string_view kCommentFormat = "在第 %d 行附近 '%s'";
  static constexpr bool kCommentLineFirst = true;
  static const common::lexer::WordTable& Words();
  static bool IsHintedToken(int token);
  static bool IsTimeUnitToken(int token);
  static quorin::Error DepthError(int limit);
};

using Scanner = common::lexer::Scanner<LegacyLexTable>;

}  // namespace quorin::mysql_parser::mysql_parser_todo_del

extern template class quorin::common::lexer::Scanner<
    quorin::mysql_parser::mysql_parser_todo_del::LegacyLexTable>;
