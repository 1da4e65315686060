#include "mysql_parser/oracle_parser/hintparser.h"

#include <array>
#include <string>
#include <utility>

#include "mysql_parser/oracle_parser/mysql_grammar.hh"
#include "oracle_parser/hint_parser.h"

namespace quorin::mysql_parser::oracle_parser {

namespace {

using T = Grammar::token;

// The MySQL token numbers of the tokens the hint lexer refuses.
constexpr std::array<std::pair<std::string_view, int>, 24> kTokenNumbers = {{
    {"hexLit", T::hexLit},
    {"bitLit", T::bitLit},
    {"floatLit", T::floatLit},
    {"decLit", T::decLit},
    {"doubleQuotesStringLit", T::doubleQuotesStringLit},
    {"doubleAtIdentifier", T::doubleAtIdentifier},
    {"singleColonIdentifier", T::singleColonIdentifier},
    {"paramMarker", T::paramMarker},
    {"hintComment", T::hintComment},
    {"assignmentEq", T::assignmentEq},
    {"pipes", T::pipes},
    {"andand", T::andand},
    {"andnot", T::andnot},
    {"ge", T::ge},
    {"le", T::le},
    {"neq", T::neq},
    {"neqSynonym", T::neqSynonym},
    {"lsh", T::lsh},
    {"rsh", T::rsh},
    {"null", T::null},
    {"dotDot", T::dotDot},
    {"jss", T::jss},
    {"juss", T::juss},
    {"invalid", T::invalid},
}};

std::string mysqlTokenNumber(std::string_view grammarName) {
  for (const auto& [name, tok] : kTokenNumbers) {
    if (name == grammarName) return std::to_string(tok);
  }
  return std::to_string(static_cast<int>(T::invalid));
}

}  // namespace

HintResult parseHintWith(quorin::oracle_parser::hintParser& hp, std::string_view comment,
                         common::dbbase::SQLMode mode, common::lexer::Pos pos,
                         common::Arena& arena) {
  auto r = hp.parseRecords(comment, mode, pos, arena, mysqlTokenNumber, true);
  HintResult out{{}, r.errs};
  for (const common::lexer::HintRecord* rec : r.hints) {
    auto* h = arena.New<ast::TableOptimizerHint>();
    h->HintName = rec->HintName;
    h->QBName = rec->QBName;
    h->Tables = rec->Tables;  // the records are the tree's
    if (rec->Data == common::lexer::HintRecord::Number) {
      h->HintData.Tp = ast::HintData::Uint;
      h->HintData.Uint64 = rec->Uint64;
    } else if (rec->Data == common::lexer::HintRecord::Assignment) {
      h->HintData.Tp = ast::HintData::SetVar;
      h->HintData.Var.VarName = rec->VarName;
      h->HintData.Var.Value = rec->Value;
    }
    out.hints.push_back(arena, h);
  }
  return out;
}

}  // namespace quorin::mysql_parser::oracle_parser
