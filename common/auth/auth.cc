#include "common/auth/auth.h"

#include "common/strfmt/strfmt.h"

namespace quorin::common::auth {

Status UserIdentity::Restore(format::RestoreCtx& ctx) const {
  if (CurrentUser) {
    ctx.WriteKeyWord("CURRENT_USER");
    return Status::OK();
  }
  if (IsRestoreNameDoubleQuotes) {
    format::RestoreFlags saved = ctx.Flags;
    ctx.Flags |= format::RestoreNameDoubleQuotes;
    ctx.WriteName(Username);
    ctx.Flags = saved;
  } else {
    ctx.WriteName(Username);
  }
  if (!IsIgnoreHostname) {
    ctx.WritePlain("@");
    ctx.WriteName(Hostname);
  }
  return Status::OK();
}

std::string UserIdentity::String() const {
  if (!AuthUsername.empty()) return strfmt::Sprintf("%s@%s", AuthUsername, AuthHostname);
  return strfmt::Sprintf("%s@%s", Username, Hostname);
}

std::string UserIdentity::LoginString() const {
  return strfmt::Sprintf("%s@%s", Username, Hostname);
}

Status RoleIdentity::Restore(format::RestoreCtx& ctx) const {
  ctx.WriteName(Username);
  if (!Hostname.empty()) {
    ctx.WritePlain("@");
    ctx.WriteName(Hostname);
  }
  return Status::OK();
}

std::string RoleIdentity::String() const {
  return strfmt::Sprintf("`%s`@`%s`", Username, Hostname);
}

std::string String(const UserIdentity* u) { return u == nullptr ? std::string() : u->String(); }

std::string LoginString(const UserIdentity* u) {
  return u == nullptr ? std::string() : u->LoginString();
}

}  // namespace quorin::common::auth
