#include "mysql_parser/oracle_parser/hintparser.h"

#include <array>
#include <cctype>
#include <string>
#include <utility>

#include "common/textutil/utf8.h"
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

// Whether the comment names the hint SET_VAR: the word, not inside a longer
// name, before a "(".
bool namesSetVar(std::string_view comment) {
  constexpr std::string_view kWord = "set_var";
  auto nameByte = [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '$' ||
           static_cast<unsigned char>(c) >= 0x80;
  };
  for (std::size_t i = 0; i + kWord.size() <= comment.size(); i++) {
    if (!common::textutil::EqualFoldASCII(comment.substr(i, kWord.size()), kWord)) continue;
    if (i > 0 && nameByte(comment[i - 1])) continue;
    std::size_t j = i + kWord.size();
    while (j < comment.size() && std::isspace(static_cast<unsigned char>(comment[j])) != 0) j++;
    if (j < comment.size() && comment[j] == '(') return true;
  }
  return false;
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
  // A comment the grammar could not read keeps none of its hints; one that
  // names SET_VAR keeps that name, so that the statement is refused rather
  // than run without the variable it sets.
  if (!hp.Lexer().Errs().empty() && namesSetVar(comment)) {
    auto* h = arena.New<ast::TableOptimizerHint>();
    h->HintName = common::NewCIStr(arena, "SET_VAR");
    h->HintData.Tp = ast::HintData::SetVar;
    out.hints.push_back(arena, h);
  }
  return out;
}

}  // namespace quorin::mysql_parser::oracle_parser
