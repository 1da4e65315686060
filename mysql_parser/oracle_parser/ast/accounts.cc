#include "mysql_parser/oracle_parser/ast/accounts.h"

#include "common/ast/account_print.h"
#include "common/strfmt/strfmt.h"

namespace quorin::mysql_parser::oracle_parser::ast {

namespace print = common::ast::print;

namespace {

constexpr int32_t kOceanBaseOracle = 9;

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

Status UserSpec::Restore(RestoreCtx& ctx) const { return print::RestoreUserSpec(*this, ctx); }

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

Status CreateUserStmt::Restore(RestoreCtx& ctx) { return print::RestoreCreateUserStmt(*this, ctx); }

std::string CreateUserStmt::SecureText() const {
  return print::SpecsSecureText("create user", Specs);
}

Status AlterUserStmt::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord("ALTER USER ");
  if (IfExists) ctx.WriteKeyWord("IF EXISTS ");
  if (CurrentAuth != nullptr) {
    ctx.WriteKeyWord("USER");
    ctx.WritePlain("() ");
    if (Status st = CurrentAuth->Restore(ctx); !st.ok()) return st;
  }
  if (Status st = print::RestoreRecords(Specs, ctx, ", ", "AlterUserStmt.Specs",
                                        "An error occurred while restore AlterUserStmt.Specs[%d]");
      !st.ok()) {
    return st;
  }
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

std::string AlterUserStmt::SecureText() const {
  return print::SpecsSecureText("alter user", Specs);
}

Status DropUserStmt::Restore(RestoreCtx& ctx) { return print::RestoreDropUserStmt(*this, ctx); }

Status SetRoleStmt::Restore(RestoreCtx& ctx) { return print::RestoreSetRoleStmt(*this, ctx); }

Status SetDefaultRoleStmt::Restore(RestoreCtx& ctx) {
  return print::RestoreSetDefaultRoleStmt(*this, ctx);
}

Status UserToUser::Restore(RestoreCtx& ctx) { return print::RestoreUserToUser(*this, ctx); }

}  // namespace quorin::mysql_parser::oracle_parser::ast
