#include "oracle_parser/hint_parser.h"

#include <algorithm>
#include <array>
#include <utility>

#include "common/lexer/hint_tokens.h"
#include "common/textutil/utf8.h"
#include "oracle_parser/errors.h"
#include "oracle_parser/hint_grammar.hh"
#include "oracle_parser/oracle_grammar.hh"

namespace quorin::oracle_parser {

namespace {

using T = Grammar::token;
using H = hint::HintGrammar::token;

// The hint names the lexer knows, in upper case.
constexpr std::array<std::pair<std::string_view, int>, 6> kHintTokens = {{
    {"MERGE", H::hintMerge},
    {"NO_MERGE", H::hintNoMerge},
    {"QB_NAME", H::hintQBName},
    {"IGNORE_ROW_ON_DUPKEY_INDEX", H::hintIgnoreRowOnDupkeyIndex},
    {"NOSKIPTRANSFORM", H::hintNoSkipTransform},
    {"SKIPTRANSFORM", H::hintSkipTransform},
}};

// The hints that only MySQL text names, and the forms MySQL text has more
// of (IGNORE_ROW_ON_DUPKEY_INDEX of the table alone).
constexpr std::array<std::pair<std::string_view, int>, 3> kMysqlHintTokens = {{
    {"MAX_EXECUTION_TIME", H::hintMaxExecutionTime},
    {"SET_VAR", H::hintSetVar},
    {"IGNORE_ROW_ON_DUPKEY_INDEX", H::hintMysqlIgnoreRowOnDupkeyIndex},
}};

int hintToken(std::string_view word, bool mysqlHints) {
  if (mysqlHints) {
    for (const auto& [name, tok] : kMysqlHintTokens) {
      if (common::textutil::EqualFoldASCII(word, name)) return tok;
    }
  }
  for (const auto& [name, tok] : kHintTokens) {
    if (common::textutil::EqualFoldASCII(word, name)) return tok;
  }
  return H::hintIdentifier;
}

// The grammar name of a scanner token the hints have no use for.
std::string_view tokenName(int tok) {
  switch (tok) {
    case T::hexLit:
      return "hexLit";
    case T::bitLit:
      return "bitLit";
    case T::floatLit:
      return "floatLit";
    case T::decLit:
      return "decLit";
    case T::binaryNumLit:
      return "binaryNumLit";
    case T::doubleQuotesStringLit:
      return "doubleQuotesStringLit";
    case T::doubleAtIdentifier:
      return "doubleAtIdentifier";
    case T::singleColonIdentifier:
      return "singleColonIdentifier";
    case T::paramMarker:
      return "paramMarker";
    case T::hintComment:
      return "hintComment";
    case T::assignmentEq:
      return "assignmentEq";
    case T::pipes:
      return "pipes";
    case T::andand:
      return "andand";
    case T::andnot:
      return "andnot";
    case T::ge:
      return "ge";
    case T::le:
      return "le";
    case T::neq:
      return "neq";
    case T::neqSynonym:
      return "neqSynonym";
    case T::lsh:
      return "lsh";
    case T::rsh:
      return "rsh";
    case T::null:
      return "null";
    case T::dotDot:
      return "dotDot";
    case T::jss:
      return "jss";
    case T::juss:
      return "juss";
    case T::invalid:
      return "invalid";
    default:
      return "unknown";
  }
}

}  // namespace

void hintScanner::reset(std::string_view text, common::Arena& arena, common::dbbase::SQLMode mode,
                        Pos initPos) {
  s_.reset(text, &arena);
  s_.SetSQLMode(mode);
  // The closing "*/" ends the text without a token.
  s_.StartAt(Pos{initPos.Line, initPos.Col + 3, 0}, true);
}

int hintScanner::invalidToken(std::string_view kind, const Scanner::Raw& r) {
  // The token is named by its grammar name: Bison's numbers mean nothing to a reader.
  std::string_view name = tokenName(r.tok);
  std::string label = label_ != nullptr ? label_(name) : std::string(name);
  AppendError(ErrWarnOptimizerHintInvalidToken.GenWithStack(
      "Cannot use %s '%s' (tok = %s) in an optimizer hint", {kind, r.lit, label}));
  return H::hintInvalid;
}

int hintScanner::Lex(yyhintSymType& v) {
  Scanner::Raw r = s_.scan();
  s_.SetLastScanOffset(r.pos.Offset);
  v.offset = r.pos.Offset;
  switch (r.tok) {
    case 0:
      return 0;
    case T::identifier:
      v.ident = r.lit;
      return hintToken(r.lit, mysqlHints_);
    default:
      return common::lexer::HintTokenOf<T, H>(
          s_, r, v, [this](std::string_view kind, const Scanner::Raw& raw) {
            return invalidToken(kind, raw);
          });
  }
}

quorin::Error hintScanner::Errorf() {
  return ErrParse.GenWithStackByArgs({"Optimizer hint syntax error at", s_.Errorf("")});
}

hintParser::hintParser() : grammar_(std::make_unique<hint::HintGrammar>(*this)) {}

hintParser::~hintParser() = default;

hintParser::RecordResult hintParser::parseRecords(std::string_view input,
                                                  common::dbbase::SQLMode mode, Pos initPos,
                                                  common::Arena& arena, HintTokenLabel label,
                                                  bool mysqlHints) {
  arena_ = &arena;
  result_ = {};
  lexer_.reset(input.substr(std::min<std::size_t>(3, input.size())), arena, mode, initPos);
  lexer_.SetTokenLabel(label);
  lexer_.SetMysqlHints(mysqlHints);
  (void)grammar_->parse();
  if (lexer_.Errs().empty()) return {result_, lexer_.Warns()};
  return {result_, lexer_.Errs()};
}

hintParser::Result hintParser::parse(std::string_view input, common::dbbase::SQLMode mode,
                                     Pos initPos, common::Arena& arena) {
  RecordResult r = parseRecords(input, mode, initPos, arena);
  common::ast::List<ast::TableOptimizerHint*> hints;
  for (const HintRecord* rec : r.hints) {
    auto* h = arena.New<ast::TableOptimizerHint>();
    h->HintName = rec->HintName;
    h->QBName = rec->QBName;
    h->Tables = rec->Tables;  // the records are the tree's
    hints.push_back(arena, h);
  }
  return {hints, r.errs};
}

void hintParser::Release() {
  lexer_.Release();
  arena_ = nullptr;
  result_ = {};
}

}  // namespace quorin::oracle_parser
