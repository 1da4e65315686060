#include "common/auth/auth.h"

#include "common/strfmt/strfmt.h"

namespace quorin::common::auth {
namespace {

bool isPlainWord(std::string_view s) {
  if (s.empty() || (s[0] >= '0' && s[0] <= '9')) return false;
  for (char c : s) {
    if (!(c == '_' || c == '$' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') ||
          (c >= 'a' && c <= 'z'))) {
      return false;
    }
  }
  return true;
}

// A user or host part: the flags' name form, or a single-quoted string when
// a bare part would not read as that account (u@'%', ''@'').
void writeAccountPart(format::RestoreCtx& ctx, std::string_view s) {
  if (ctx.Flags.HasNameDoubleQuotesFlag() || ctx.Flags.HasNameBackQuotesFlag() || isPlainWord(s)) {
    ctx.WriteName(s);
    return;
  }
  const format::RestoreFlags saved = ctx.Flags;
  ctx.Flags = (ctx.Flags & ~format::RestoreStringDoubleQuotes) | format::RestoreStringSingleQuotes;
  ctx.WriteString(s);
  ctx.Flags = saved;
}

}  // namespace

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
    writeAccountPart(ctx, Username);
  }
  if (!IsIgnoreHostname) {
    ctx.WritePlain("@");
    writeAccountPart(ctx, Hostname);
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
  writeAccountPart(ctx, Username);
  if (!Hostname.empty()) {
    ctx.WritePlain("@");
    writeAccountPart(ctx, Hostname);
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
