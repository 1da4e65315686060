// The Oracle scanner: the shared scanner core with the Oracle grammar's
// tokens and keywords, '#' inside names and as a line comment only first on
// its line, the 1.5f/2d suffixes, q-quoted strings for the target that reads
// them, and strict connection conversion.
#pragma once

#include <string_view>

#include "common/errors/error.h"
#include "common/lexer/keyword_table.h"
#include "common/lexer/scanner.h"
#include "oracle_parser/oracle_grammar.hh"

namespace quorin::oracle_parser {

using common::lexer::kMaxParenDepth;
using common::lexer::Pos;

// The dialect table of the scanner core.
struct OracleLexTable {
  using T = Grammar::token;
  static constexpr bool kHashInNames = true;
  static constexpr bool kBinarySuffix = true;
  static constexpr int kBinaryNumLit = T::binaryNumLit;
  static constexpr bool kQQuote = true;
  static constexpr bool kDoubleColon = false;
  static constexpr bool kStrictConnection = true;
  static constexpr bool kBackslashEscapes = false;
  static constexpr bool kQuotesOddBackquotedNames = true;
  static constexpr bool kBlanksSkippedOnlyBeforeBuiltin = false;
  static constexpr bool kDashCommentNeedsBlank = false;
  static constexpr bool kHashCommentOnlyFirstOnLine = true;
  static constexpr bool kVersionedComments = false;
  static constexpr bool kIntervalValueInParens = false;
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
  static quorin::Error DepthError(int limit);
};

using Scanner = common::lexer::Scanner<OracleLexTable>;

}  // namespace quorin::oracle_parser

extern template class quorin::common::lexer::Scanner<quorin::oracle_parser::OracleLexTable>;
