// Helpers of the grammar actions: integer extraction with its range message,
// storage-size checks, the privilege-list check, source offsets, and the
// entry into the optimizer-hint parser.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/arena.h"
#include "common/ast/list.h"
#include "common/errors/error.h"
#include "common/lexer/account_builders.h"
#include "common/lexer/grammar_actions.h"
#include "common/valueop/datum.h"
#include "oracle_parser/ast/accounts.h"
#include "oracle_parser/hint_parser.h"
#include "oracle_parser/sym_type.h"

namespace quorin::oracle_parser {

class Parser;
namespace ast {
class SelectStmt;
}

using common::lexer::getInt64FromNUM;

// An empty message when the size text (a number, optionally ending in K, M or
// G) is acceptable, else the reason.
std::string extractParts(std::string_view size);
// As extractParts, also accepting UNLIMITED in any letter case.
std::string extractMaxParts(std::string_view size);

// The list with priv appended and an empty message, or no list and
// "权限重复" when the list already holds priv (exact comparison).
std::pair<common::ast::List<std::string_view>, std::string> add_permission(
    common::Arena& arena, common::ast::List<std::string_view> list, std::string_view priv);

// The list is exactly ALL [PRIVILEGES], GRANT OPTION: two items that both
// convert to privileges, AllPriv then GrantPriv.
bool isRevokeAllGrant(common::Arena& arena, const common::ast::List<ast::RoleOrPriv>& list);
// Every item as a role, in order; the first failure is the result.
Result<common::ast::List<common::auth::RoleIdentity*>> convertToRole(
    common::Arena& arena, const common::ast::List<ast::RoleOrPriv>& list);
// Every item as a privilege, in order; the first failure is the result.
Result<common::ast::List<ast::PrivElem*>> convertToPriv(
    common::Arena& arena, const common::ast::List<ast::RoleOrPriv>& list);

using common::lexer::startOffset;
// The cell's offset moved back over the white space before it: the end of
// the phrase before that symbol.
int endOffset(const Parser& p, const yySymType& v);

// For a plain SELECT whose last field's text runs to (about) the end of the
// source: that text ends at end instead, so a closing parenthesis or a set
// operator after the query stays out of it.
void setLastSelectFieldText(Parser& p, ast::SelectStmt* s, int end);

// Moves the last recorded error of the parse to the warnings.
void lastErrorAsWarn(Parser& p);

// The optimizer hints of a hintComment text (the whole comment), with the
// hint parser's errors, or its warnings when it has none; positions in the
// messages count from the comment's place in the statement. The errors stay
// valid until the next parseHint on p.
hintParser::Result parseHint(Parser& p, std::string_view text);

}  // namespace quorin::oracle_parser
