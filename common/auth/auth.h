// Account and role names of GRANT, CREATE USER and similar statements.
//
// The records are embedded in syntax-tree nodes, so their texts are views
// into the request text or arena.
#pragma once

#include <string>
#include <string_view>

#include "common/errors/error.h"
#include "common/format/format.h"

namespace quorin::common::auth {

struct UserIdentity {
  std::string_view Username{};
  std::string_view Hostname{};
  // The keyword CURRENT_USER.
  bool CurrentUser = false;
  // The authenticated user and host, when known.
  std::string_view AuthUsername{};
  std::string_view AuthHostname{};
  // Printed without its host part.
  bool IsIgnoreHostname = false;
  // The user name is printed in double quotes.
  bool IsRestoreNameDoubleQuotes = false;

  Status Restore(format::RestoreCtx& ctx) const;
  // user@host, the authenticated pair when AuthUsername is set.
  std::string String() const;
  // Username@Hostname.
  std::string LoginString() const;
};

struct RoleIdentity {
  std::string_view Username{};
  std::string_view Hostname{};

  Status Restore(format::RestoreCtx& ctx) const;
  // `user`@`host`.
  std::string String() const;
};

// The same texts for a possibly absent identity (the empty text).
std::string String(const UserIdentity* u);
std::string LoginString(const UserIdentity* u);

}  // namespace quorin::common::auth
