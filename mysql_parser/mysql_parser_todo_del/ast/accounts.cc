#include "mysql_parser/mysql_parser_todo_del/ast/accounts.h"

#include <algorithm>
#include <string_view>

#include "common/ast/ddl_print.h"

#include "common/ast/account_print.h"
#include "mysql_parser/mysql_parser_todo_del/ast/print_traits.h"

namespace quorin::mysql_parser::mysql_parser_todo_del::ast {

namespace print = common::ast::print;
using common::errors::Errorf;

Status AuthOption::Restore(RestoreCtx& ctx) const {
  ctx.WriteKeyWord("IDENTIFIED");
  if (ByAuthString) {
    ctx.WriteKeyWord(" BY ");
    ctx.WriteString(AuthString);
  } else if (ByHashString) {
    ctx.WriteKeyWord(" AS ");
    ctx.WriteString(HashString);
  }
  return Status::OK();
}

QUORIN_USER_PRINTERS()

Status AuthTokenOrTLSOption::Restore(RestoreCtx& ctx) const {
  switch (Type) {
    case TlsNone:
      ctx.WriteKeyWord("NONE");
      return Status::OK();
    case Ssl:
      ctx.WriteKeyWord("SSL");
      return Status::OK();
    case X509:
      ctx.WriteKeyWord("X509");
      return Status::OK();
    default:
      return Errorf("不支持 AuthTokenOrTLSOption.Type %d", static_cast<int64_t>(Type));
  }
}

// Every form the grammar reads prints; leaving one out would change the
// account made.
Status PasswordOrLockOption::Restore(RestoreCtx& ctx) const {
  return print::RestorePasswordOrLockOption(*this, ctx);
}

Status RenameUserStmt::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord("RENAME USER ");
  return RestoreList(UserToUsers, ctx, ", ", "RenameUserStmt.UserToUsers",
                     "An error occurred while restore RenameUserStmt.UserToUsers[%d]");
}

Status SetPasswordStmt::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord("SET PASSWORD ");
  if (User != nullptr) {
    ctx.WriteKeyWord("FOR ");
    if (Status st = print::RestoreRecord(*User, ctx, "SetPasswordStmt.User"); !st.ok()) return st;
    ctx.WritePlain(" ");
  }
  ctx.WritePlain("= ");
  if (PasswordFunc) ctx.WriteKeyWord("PASSWORD");
  if (PasswordFunc) ctx.WritePlain("(");
  ctx.WriteString(Password);
  if (PasswordFunc) ctx.WritePlain(")");
  return Status::OK();
}

namespace {

// The privileges the shared name table has no word for.
std::string_view ownPrivWord(common::dbbase::PrivilegeType p) {
  switch (p) {
    case common::dbbase::ShowDBPriv:
      return "SHOW DATABASES";
    case common::dbbase::ProcessPriv:
      return "PROCESS";
    default:
      return {};
  }
}

// An extended privilege of several words (the grammar joins them with one
// blank): each word must stand bare.
Status restoreExtendedPriv(std::string_view name, RestoreCtx& ctx) {
  for (std::size_t from = 0; from < name.size();) {
    std::size_t end = std::min(name.find(' ', from), name.size());
    // An empty word (a blank at either end or two in a row) fails on the blank.
    std::string_view word = end == from ? name : name.substr(from, end - from);
    if (Status st = PrintTraits::CheckBareWord(word, "PrivElem.Name"); !st.ok()) return st;
    from = end + 1;
    if (from == name.size()) return PrintTraits::CheckBareWord(name, "PrivElem.Name");
  }
  ctx.WriteKeyWord(name);
  return Status::OK();
}

}  // namespace

Status PrivElem::Restore(RestoreCtx& ctx) {
  Status named;
  if (std::string_view own = ownPrivWord(Priv); !own.empty()) {
    ctx.WriteKeyWord(own);
  } else if (Priv == common::dbbase::ExtendedPriv) {
    named = restoreExtendedPriv(Name, ctx);
  } else {
    named = print::RestorePrivName<PrintTraits>(*this, ctx);
  }
  if (!named.ok()) return named;
  if (!ColsPresent && Cols.empty()) return Status::OK();
  ctx.WritePlain(" (");
  if (Status st = RestoreList(Cols, ctx, ",", "PrivElem.Cols", "PrivElem.Cols[%d]"); !st.ok()) {
    return st;
  }
  ctx.WritePlain(")");
  return Status::OK();
}

Status Restore(ObjectTypeType t, RestoreCtx& ctx) {
  return common::ast::print::RestoreObjectType(t, ObjectTypeProcedure, ctx);
}

QUORIN_GRANT_PRINTERS()

Result<RoleIdentity> RoleOrPriv::ToRole() const {
  if (Role != nullptr) return *Role;
  if (PrivNode != nullptr || !OtherType.empty()) {
    return std::unexpected(Errorf("无法转换为 RoleIdentity，类型 %s",
                                  PrivNode != nullptr ? "*ast.PrivElem" : OtherType));
  }
  return RoleIdentity{Symbols, "%"};
}

Result<PrivElem*> RoleOrPriv::ToPriv(Arena& arena) const {
  if (PrivNode != nullptr) return PrivNode;
  if (Role != nullptr || !OtherType.empty()) {
    return std::unexpected(
        Errorf("无法转换为 PrivElem 类型 %s", Role != nullptr ? "*auth.RoleIdentity" : OtherType));
  }
  return common::ast::ExtendedPrivElem<PrivElem>(Symbols, arena);
}

}  // namespace quorin::mysql_parser::mysql_parser_todo_del::ast
