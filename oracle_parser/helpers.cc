#include "oracle_parser/helpers.h"

#include <algorithm>
#include <charconv>
#include <variant>

#include "common/convert/result.h"
#include "common/valueop/my_decimal.h"
#include "oracle_parser/ast/dml_select.h"
#include "oracle_parser/ast/dml_tables.h"
#include "oracle_parser/parser.h"

namespace quorin::oracle_parser {

std::pair<int64_t, std::string> getInt64FromNUM(const common::valueop::Value& v) {
  if (const auto* n = std::get_if<int64_t>(&v.v)) return {*n, std::string()};
  std::string text;
  if (const auto* u = std::get_if<uint64_t>(&v.v)) {
    text = std::to_string(*u);
  } else if (const auto* d = std::get_if<common::valueop::MyDecimal*>(&v.v); d && *d) {
    text = (*d)->ToString();
  }
  return {-1, text + " is out of range [\u20139223372036854775808,9223372036854775807]"};
}

namespace {

bool equalsFoldedAscii(std::string_view a, std::string_view upper) {
  if (a.size() != upper.size()) return false;
  for (std::size_t i = 0; i < a.size(); i++) {
    char c = a[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    if (c != upper[i]) return false;
  }
  return true;
}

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
  if (!s.empty() && s[0] == '+') s.remove_prefix(1);
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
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
    if (list[i] == priv) return {common::ast::List<std::string_view>(), "权限重复"};
  }
  list.push_back(arena, priv);
  return {list, std::string()};
}

bool isRevokeAllGrant(common::Arena& arena, const common::ast::List<ast::RoleOrPriv>& list) {
  if (list.size() != 2) return false;
  Result<ast::PrivElem*> all = list[0].ToPriv(arena);
  Result<ast::PrivElem*> grant = list[1].ToPriv(arena);
  return all && grant && (*all)->Priv == common::dbbase::AllPriv &&
         (*grant)->Priv == common::dbbase::GrantPriv;
}

namespace {

template <class T, class Convert>
Result<common::ast::List<T>> convertEach(common::Arena& arena,
                                         const common::ast::List<ast::RoleOrPriv>& list,
                                         Convert convert) {
  common::ast::List<T> out;
  for (std::size_t i = 0; i < list.size(); i++) {
    QUORIN_TRY(T one, convert(list[i]));
    out.push_back(arena, one);
  }
  return out;
}

}  // namespace

Result<common::ast::List<common::auth::RoleIdentity*>> convertToRole(
    common::Arena& arena, const common::ast::List<ast::RoleOrPriv>& list) {
  return convertEach<common::auth::RoleIdentity*>(
      arena, list, [&](const ast::RoleOrPriv& r) { return r.ToRole(arena); });
}

Result<common::ast::List<ast::PrivElem*>> convertToPriv(
    common::Arena& arena, const common::ast::List<ast::RoleOrPriv>& list) {
  return convertEach<ast::PrivElem*>(arena, list,
                                     [&](const ast::RoleOrPriv& r) { return r.ToPriv(arena); });
}

int endOffset(const Parser& p, const yySymType& v) { return common::lexer::endOffset(p.Src(), v); }

void setLastSelectFieldText(Parser& p, ast::SelectStmt* s, int end) {
  common::lexer::setLastSelectFieldText(p.Src(), s,
                                        s != nullptr && s->Kind == ast::SelectStmtKindSelect, end,
                                        common::lexer::LastFieldRule::NearSourceEnd);
}

void lastErrorAsWarn(Parser& p) { p.Lexer().lastErrorAsWarn(); }

hintParser::Result parseHint(Parser& p, std::string_view text) {
  return p.HintParser().parse(text, p.Lexer().GetSQLMode(), p.Lexer().LastHintPos(), p.GetArena());
}

}  // namespace quorin::oracle_parser
