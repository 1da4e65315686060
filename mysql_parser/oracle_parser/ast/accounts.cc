#include "mysql_parser/oracle_parser/ast/accounts.h"

#include "common/ast/account_print.h"
#include "common/strfmt/strfmt.h"

namespace quorin::mysql_parser::oracle_parser::ast {

namespace print = common::ast::print;

namespace {

constexpr int32_t kOceanBaseOracle = 9;

template <class T>
void restoreIdentities(RestoreCtx& ctx, const List<T>& items, std::string_view sep) {
  for (std::size_t i = 0; i < items.size(); i++) {
    if (i > 0) ctx.WritePlain(sep);
    (void)items[i].Restore(ctx);
  }
}

// Each item after one blank, "," after every item but the last.
template <class T>
void restoreSpaced(RestoreCtx& ctx, const List<T>& items) {
  for (std::size_t i = 0; i < items.size(); i++) {
    ctx.WritePlain(" ");
    (void)items[i].Restore(ctx);
    if (i + 1 < items.size()) ctx.WritePlain(",");
  }
}

Status restoreSpecs(RestoreCtx& ctx, const List<UserSpec>& specs) {
  for (std::size_t i = 0; i < specs.size(); i++) {
    if (i > 0) ctx.WritePlain(", ");
    if (Status st = specs[i].Restore(ctx); !st.ok()) return st;
  }
  return Status::OK();
}

std::string secureText(std::string_view head, const List<UserSpec>& specs) {
  std::string out(head);
  for (const UserSpec& s : specs) {
    out.push_back(' ');
    out.append(s.SecurityString());
  }
  return out;
}

}  // namespace

Status AuthOption::Restore(RestoreCtx& ctx) const {
  ctx.WriteKeyWord("IDENTIFIED");
  if (!AuthPlugin.empty()) {
    ctx.WriteKeyWord(" WITH ");
    ctx.WriteString(AuthPlugin);
  }
  if (ByAuthString) {
    ctx.WriteKeyWord(" BY ");
    if (ctx.Dialect.Code == kOceanBaseOracle) {
      const common::format::RestoreFlags saved = ctx.Flags;
      ctx.Flags = (ctx.Flags & ~common::format::RestoreStringSingleQuotes) |
                  common::format::RestoreStringDoubleQuotes;
      ctx.WriteString(AuthString);
      ctx.Flags = saved;
    } else {
      ctx.WriteString(AuthString);
    }
  } else if (ByHashString) {
    ctx.WriteKeyWord(" AS ");
    ctx.WriteString(HashString);
  }
  return Status::OK();
}

Status UserSpec::Restore(RestoreCtx& ctx) const {
  if (Status st = User.Restore(ctx); !st.ok()) return st;
  if (AuthOpt == nullptr) return Status::OK();
  ctx.WritePlain(" ");
  return AuthOpt->Restore(ctx);
}

std::string UserSpec::SecurityString() const {
  std::string account = User.String();
  if (AuthOpt != nullptr && (!AuthOpt->AuthString.empty() || !AuthOpt->HashString.empty())) {
    return common::strfmt::Sprintf("{%s password = ***}", account);
  }
  return account;
}

std::string_view String(AuthTokenOrTLSOptionType t) {
  switch (t) {
    case TlsNone:
      return "NONE";
    case Ssl:
      return "SSL";
    default:
      return "UNKNOWN";
  }
}

Status AuthTokenOrTLSOption::Restore(RestoreCtx& ctx) const {
  return print::RestoreAuthTokenOrTLSOption(*this, ctx);
}

static_assert(PasswordExpire == print::kPasswordOrLockFirst &&
              PasswordLockTimeUnbounded == print::kPasswordOrLockLast &&
              UserCommentType == print::kUserCommentType &&
              UserAttributeType == print::kUserAttributeType);

Status PasswordOrLockOption::Restore(RestoreCtx& ctx) const {
  return print::RestorePasswordOrLockOption(*this, ctx);
}

Status CommentOrAttributeOption::Restore(RestoreCtx& ctx) const {
  return print::RestoreCommentOrAttributeOption(*this, ctx);
}

Status CreateUserStmt::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord(IsCreateRole ? "CREATE ROLE " : "CREATE USER ");
  if (IfNotExists) ctx.WriteKeyWord("IF NOT EXISTS ");
  if (Status st = restoreSpecs(ctx, Specs); !st.ok()) return st;
  if (Status st = print::RestoreRequire(
          ctx, AuthTokenOrTLSOptions,
          "An error occurred while restore CreateUserStmt.AuthTokenOrTLSOptions[%d]");
      !st.ok()) {
    return st;
  }
  for (std::size_t i = 0; i < PasswordOrLockOptions.size(); i++) {
    ctx.WritePlain(" ");
    if (Status st = PasswordOrLockOptions[i].Restore(ctx); !st.ok()) {
      return Annotatef(std::move(st),
                       "An error occurred while restore CreateUserStmt.PasswordOrLockOptions[%d]",
                       static_cast<int64_t>(i));
    }
  }
  if (CommentOrAttributeOption != nullptr) return CommentOrAttributeOption->Restore(ctx);
  return Status::OK();
}

std::string CreateUserStmt::SecureText() const { return secureText("create user", Specs); }

Status AlterUserStmt::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord("ALTER USER ");
  if (IfExists) ctx.WriteKeyWord("IF EXISTS ");
  if (CurrentAuth != nullptr) {
    ctx.WriteKeyWord("USER");
    ctx.WritePlain("() ");
    if (Status st = CurrentAuth->Restore(ctx); !st.ok()) return st;
  }
  if (Status st = restoreSpecs(ctx, Specs); !st.ok()) return st;
  if (Status st = print::RestoreRequire(
          ctx, AuthTokenOrTLSOptions,
          "An error occurred while restore AlterUserStmt.AuthTokenOrTLSOptions[%d]");
      !st.ok()) {
    return st;
  }
  const bool split = MultiSql && !Specs.empty() && Specs[0].AuthOpt != nullptr;
  for (std::size_t i = 0; i < PasswordOrLockOptions.size(); i++) {
    if (split) {
      ctx.WritePlain(";");
      ctx.WriteKeyWord("ALTER USER ");
      (void)Specs[0].User.Restore(ctx);
    }
    ctx.WritePlain(" ");
    if (Status st = PasswordOrLockOptions[i].Restore(ctx); !st.ok()) {
      return Annotatef(std::move(st),
                       "An error occurred while restore AlterUserStmt.PasswordOrLockOptions[%d]",
                       static_cast<int64_t>(i));
    }
  }
  if (CommentOrAttributeOption != nullptr) return CommentOrAttributeOption->Restore(ctx);
  return Status::OK();
}

std::string AlterUserStmt::SecureText() const { return secureText("alter user", Specs); }

Status DropUserStmt::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord(IsDropRole ? "DROP ROLE " : "DROP USER ");
  if (IfExists) ctx.WriteKeyWord("IF EXISTS ");
  restoreIdentities(ctx, UserList, ", ");
  return Status::OK();
}

Status SetRoleStmt::Restore(RestoreCtx& ctx) {
  print::RestoreSetRoleHead(*this, ctx);
  restoreSpaced(ctx, RoleList);
  return Status::OK();
}

Status SetDefaultRoleStmt::Restore(RestoreCtx& ctx) {
  print::RestoreSetDefaultRoleHead(*this, ctx);
  restoreSpaced(ctx, RoleList);
  ctx.WritePlain(" TO");
  restoreSpaced(ctx, UserList);
  return Status::OK();
}

Status UserToUser::Restore(RestoreCtx& ctx) {
  (void)OldUser.Restore(ctx);
  ctx.WriteKeyWord(" TO ");
  return NewUser.Restore(ctx);
}

}  // namespace quorin::mysql_parser::oracle_parser::ast
