#include "mysql_parser/oracle_parser/ast/accounts.h"

#include "common/strfmt/strfmt.h"

namespace quorin::mysql_parser::oracle_parser::ast {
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
  std::string_view word;
  switch (Type) {
    case TlsNone:
      ctx.WriteKeyWord("NONE");
      return Status::OK();
    case Ssl:
      ctx.WriteKeyWord("SSL");
      return Status::OK();
    case Cipher:
      word = "CIPHER ";
      break;
    case Issuer:
      word = "ISSUER ";
      break;
    case Subject:
      word = "SUBJECT ";
      break;
    case SAN:
      word = "SAN ";
      break;
    default:
      return Status(common::errors::Errorf("不支持 AuthTokenOrTLSOption.Type %d",
                                           static_cast<int64_t>(Type)));
  }
  ctx.WriteKeyWord(word);
  ctx.WriteString(Value);
  return Status::OK();
}

Status RestoreRequire(RestoreCtx& ctx, const List<AuthTokenOrTLSOption>& items,
                      std::string_view elemFormat) {
  if (items.empty()) return Status::OK();
  ctx.WriteKeyWord(" REQUIRE ");
  for (std::size_t i = 0; i < items.size(); i++) {
    if (i > 0) ctx.WriteKeyWord(" AND ");
    if (Status st = items[i].Restore(ctx); !st.ok()) {
      return Annotatef(std::move(st), elemFormat, static_cast<int64_t>(i));
    }
  }
  return Status::OK();
}

Status PasswordOrLockOption::Restore(RestoreCtx& ctx) const {
  std::string_view word;
  std::string_view tail;
  bool count = false;
  switch (Type) {
    case PasswordExpire:
      word = "PASSWORD EXPIRE";
      break;
    case PasswordExpireDefault:
      word = "PASSWORD EXPIRE DEFAULT";
      break;
    case PasswordExpireNever:
      word = "PASSWORD EXPIRE NEVER";
      break;
    case PasswordExpireInterval:
      word = "PASSWORD EXPIRE INTERVAL";
      count = true;
      tail = " DAY";
      break;
    case PasswordHistory:
      word = "PASSWORD HISTORY";
      count = true;
      break;
    case PasswordHistoryDefault:
      word = "PASSWORD HISTORY DEFAULT";
      break;
    case PasswordReuseInterval:
      word = "PASSWORD REUSE INTERVAL";
      count = true;
      tail = " DAY";
      break;
    case PasswordReuseDefault:
      word = "PASSWORD REUSE INTERVAL DEFAULT";
      break;
    case Lock:
      word = "ACCOUNT LOCK";
      break;
    case Unlock:
      word = "ACCOUNT UNLOCK";
      break;
    case FailedLoginAttempts:
      word = "FAILED_LOGIN_ATTEMPTS";
      count = true;
      break;
    case PasswordLockTime:
      word = "PASSWORD_LOCK_TIME";
      count = true;
      break;
    case PasswordLockTimeUnbounded:
      word = "PASSWORD_LOCK_TIME UNBOUNDED";
      break;
    default:
      return Status(common::errors::Errorf("不支持 PasswordOrLockOption.Type %d", Type));
  }
  ctx.WriteKeyWord(word);
  if (count) ctx.WritePlainf(" %d", Count);
  if (!tail.empty()) ctx.WriteKeyWord(tail);
  return Status::OK();
}

Status CommentOrAttributeOption::Restore(RestoreCtx& ctx) const {
  if (Type == UserCommentType) {
    ctx.WriteKeyWord(" COMMENT ");
    ctx.WriteString(Value);
  } else if (Type == UserAttributeType) {
    ctx.WriteKeyWord(" ATTRIBUTE ");
    ctx.WriteString(Value);
  }
  return Status::OK();
}

Status CreateUserStmt::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord(IsCreateRole ? "CREATE ROLE " : "CREATE USER ");
  if (IfNotExists) ctx.WriteKeyWord("IF NOT EXISTS ");
  if (Status st = restoreSpecs(ctx, Specs); !st.ok()) return st;
  if (Status st = RestoreRequire(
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
  if (Status st =
          RestoreRequire(ctx, AuthTokenOrTLSOptions,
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
  ctx.WriteKeyWord("SET ROLE");
  switch (SetRoleOpt) {
    case SetRoleDefault:
      ctx.WriteKeyWord(" DEFAULT");
      break;
    case SetRoleNone:
      ctx.WriteKeyWord(" NONE");
      break;
    case SetRoleAll:
      ctx.WriteKeyWord(" ALL");
      break;
    case SetRoleAllExcept:
      ctx.WriteKeyWord(" ALL EXCEPT");
      break;
    default:
      break;
  }
  restoreSpaced(ctx, RoleList);
  return Status::OK();
}

Status SetDefaultRoleStmt::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord("SET DEFAULT ROLE");
  if (SetRoleOpt == SetRoleNone) ctx.WriteKeyWord(" NONE");
  if (SetRoleOpt == SetRoleAll) ctx.WriteKeyWord(" ALL");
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
