/*
 * Supplies the helpers that grammar actions call while a statement is being reduced. Storage-size
 * texts and duplicate privileges are checked here, with an empty message meaning success. The
 * remaining functions forward to the shared lexer code or the hint parser, handing over the arena,
 * source text and scanner state held by the Parser.
 */
#include "oracle_parser/helpers.h"

#include <algorithm>
#include <charconv>
#include <variant>

#include "common/convert/result.h"
#include "oracle_parser/ast/dml_select.h"
#include "oracle_parser/ast/dml_tables.h"
#include "oracle_parser/parser.h"

namespace quorin::oracle_parser {

namespace {

// Folds just the first argument, so upper must already be in capitals.
bool equalsFoldedAscii(std::string_view a, std::string_view upper) {
  if (a.size() != upper.size()) return false;
  for (std::size_t i = 0; i < a.size(); i++) {
    char c = a[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    if (c != upper[i]) return false;
  }
  return true;
}

// One trailing unit letter is cut off before the number is read: "10K" is checked as "10", and
// "0M" is refused as zero. A lone "K" keeps its letter and fails as a number.
std::string checkSize(std::string_view size, bool allowUnlimited) {
  std::string_view digits = size;
  bool unit = false;
  if (size.size() > 1) {
    char last = size.back();
    if (last == 'K' || last == 'k' || last == 'M' || last == 'm' || last == 'G' || last == 'g') {
      digits = size.substr(0, size.size() - 1);
      unit = true;
    }
    if (!unit && allowUnlimited && equalsFoldedAscii(size, "UNLIMITED")) return {};
  }
  int64_t n = 0;
  std::string_view s = digits;
  // std::from_chars does not accept a leading plus sign, so one is removed first.
  if (!s.empty() && s[0] == '+') s.remove_prefix(1);
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
  // Digits must reach the end of the text, so "10X" fails, as does a number too large for int64_t.
  if (s.empty() || ec != std::errc() || ptr != s.data() + s.size()) return "文件大小格式错误";
  if (n == 0) return "文件大小不得为 0";
  return {};
}

}  // namespace

std::string extractParts(std::string_view size) { return checkSize(size, false); }
std::string extractMaxParts(std::string_view size) { return checkSize(size, true); }

std::pair<common::ast::List<std::string_view>, std::string> add_permission(
    common::Arena& arena, common::ast::List<std::string_view> list, std::string_view priv) {
  for (std::size_t i = 0; i < list.size(); i++) {
    // A duplicate gives back an empty list, so callers must check the message before using it.
    if (list[i] == priv) return {common::ast::List<std::string_view>(), "权限重复"};
  }
  list.push_back(arena, priv);
  return {list, std::string()};
}

bool isRevokeAllGrant(common::Arena& arena, const common::ast::List<ast::RoleOrPriv>& list) {
  return common::lexer::IsRevokeAllGrant(arena, list);
}

Result<common::ast::List<common::auth::RoleIdentity*>> convertToRole(
    common::Arena& arena, const common::ast::List<ast::RoleOrPriv>& list) {
  return common::lexer::ConvertToRole(arena, list);
}

Result<common::ast::List<ast::PrivElem*>> convertToPriv(
    common::Arena& arena, const common::ast::List<ast::RoleOrPriv>& list) {
  return common::lexer::ConvertToPriv(arena, list);
}

int endOffset(const Parser& p, const yySymType& v) { return common::lexer::endOffset(p.Src(), v); }

void setLastSelectFieldText(Parser& p, ast::SelectStmt* s, int end) {
  // A null statement counts as not being a plain SELECT, so s->Kind is not read for it.
  common::lexer::setLastSelectFieldText(p.GetArena(), p.Src(), s,
                                        s != nullptr && s->Kind == ast::SelectStmtKindSelect, end,
                                        common::lexer::LastFieldRule::NearSourceEnd);
}

void lastErrorAsWarn(Parser& p) { p.Lexer().lastErrorAsWarn(); }

hintParser::Result parseHint(Parser& p, std::string_view text) {
  return p.HintParser().parse(text, p.Lexer().GetSQLMode(), p.Lexer().LastHintPos(), p.GetArena());
}

}  // namespace quorin::oracle_parser
