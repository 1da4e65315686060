#include <algorithm>
#include <utility>

#include "common/cistr.h"
#include "common/lexer/errors.h"
#include "common/lexer/hint_tokens.h"
#include "common/lexer/keyword_table.h"
#include "common/textutil/utf8.h"
#include "mysql_parser/mysql_parser_todo_del/hintparser.h"
#include "mysql_parser/mysql_parser_todo_del/legacy_hint_grammar.hh"

namespace quorin::mysql_parser::mysql_parser_todo_del {

namespace {

using Tok = LegacyTokens;
using H = hint::HintGrammar::token;
using common::lexer::KeywordEntry;

// The hint words, in upper case.
constexpr KeywordEntry kHintTokenMap[] = {
    {"JOIN_FIXED_ORDER", H::hintJoinFixedOrder},
    {"JOIN_ORDER", H::hintJoinOrder},
    {"JOIN_PREFIX", H::hintJoinPrefix},
    {"JOIN_SUFFIX", H::hintJoinSuffix},
    {"BKA", H::hintBKA},
    {"NO_BKA", H::hintNoBKA},
    {"BNL", H::hintBNL},
    {"NO_BNL", H::hintNoBNL},
    {"HASH_JOIN", H::hintHashJoin},
    {"HASH_JOIN_BUILD", H::hintHashJoinBuild},
    {"HASH_JOIN_PROBE", H::hintHashJoinProbe},
    {"NO_HASH_JOIN", H::hintNoHashJoin},
    {"MERGE", H::hintMerge},
    {"NO_MERGE", H::hintNoMerge},
    {"INDEX_MERGE", H::hintIndexMerge},
    {"NO_INDEX_MERGE", H::hintNoIndexMerge},
    {"MRR", H::hintMRR},
    {"NO_MRR", H::hintNoMRR},
    {"NO_ICP", H::hintNoICP},
    {"NO_RANGE_OPTIMIZATION", H::hintNoRangeOptimization},
    {"SKIP_SCAN", H::hintSkipScan},
    {"NO_SKIP_SCAN", H::hintNoSkipScan},
    {"SEMIJOIN", H::hintSemijoin},
    {"NO_SEMIJOIN", H::hintNoSemijoin},
    {"MAX_EXECUTION_TIME", H::hintMaxExecutionTime},
    {"SET_VAR", H::hintSetVar},
    {"RESOURCE_GROUP", H::hintResourceGroup},
    {"QB_NAME", H::hintQBName},
    {"VEZA_HJ", H::hintHashJoin},
    {"VEZA_SMJ", H::hintSMJoin},
    {"PARTITION", H::hintPartition},
    {"FALSE", H::hintFalse},
    {"TRUE", H::hintTrue},
    {"MB", H::hintMB},
    {"GB", H::hintGB},
    {"MATERIALIZATION", H::hintMaterialization},
};

// Built when the library loads.
const common::lexer::KeywordTable<std::size(kHintTokenMap), 256> hintTokens(kHintTokenMap);

}  // namespace

void hintScanner::reset(std::string_view text, common::Arena& arena, common::dbbase::SQLMode mode,
                        Pos initPos) {
  s_.reset(text, &arena);
  s_.SetSQLMode(mode);
  // The closing "*/" ends the text without a token.
  s_.StartAt(Pos{initPos.Line, initPos.Col + 3, 0}, true);
}

int hintScanner::invalidToken(std::string_view kind, const Scanner::Raw& r) {
  AppendError(ErrWarnOptimizerHintInvalidToken.GenWithStackByArgs({kind, r.lit, r.tok}));
  return H::hintInvalid;
}

int hintScanner::Lex(yyhintSymType& v) {
  Scanner::Raw r = s_.scan();
  s_.SetLastScanOffset(r.pos.Offset);
  v.offset = r.pos.Offset;
  switch (r.tok) {
    case 0:
      return 0;
    case Tok::identifier: {
      v.ident = r.lit;
      std::string_view word = r.lit;
      // Full Unicode upper case: a non-ASCII letter may fold to an ASCII one.
      if (!common::textutil::IsASCII(word)) {
        upper_ = common::ToUpper(word);
        word = upper_;
      }
      int tok = hintTokens.Find(word);
      return tok != 0 ? tok : static_cast<int>(H::hintIdentifier);
    }
    case Tok::doubleQuotesStringLit:
      return common::lexer::HintStringToken<H>(s_, r, v);
    default:
      return common::lexer::HintTokenOf<Tok, H>(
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

HintResult hintParser::parse(std::string_view input, common::dbbase::SQLMode mode, Pos initPos,
                             common::Arena& arena) {
  arena_ = &arena;
  result_ = {};
  lexer_.reset(input.substr(std::min<std::size_t>(3, input.size())), arena, mode, initPos);
  (void)grammar_->parse();
  if (lexer_.Errs().empty()) return {result_, lexer_.Warns()};
  return {result_, lexer_.Errs()};
}

void hintParser::warnUnsupportedHint(std::string_view name) {
  lexer_.AppendWarn(ErrWarnOptimizerHintUnsupportedHint.GenWithStackByArgs({name}));
}

}  // namespace quorin::mysql_parser::mysql_parser_todo_del
