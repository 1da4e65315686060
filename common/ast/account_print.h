// Printing of the account and privilege records both parser trees have:
// REQUIRE items, password and lock options, comments, grant levels and the
// heads of SET ROLE and SET DEFAULT ROLE.
//
// Both trees number the option types alike (PasswordExpire = 1 ...
// PasswordLockTimeUnbounded = 13, UserCommentType = 14, UserAttributeType =
// 15); the enumerations the trees share by name are read through the
// record's own type.
#pragma once

#include <cstdint>
#include <iterator>
#include <string_view>
#include <type_traits>

#include "common/ast/node.h"
#include "common/errors/error.h"
#include "common/errors/errors.h"
#include "common/format/format.h"

namespace quorin::common::ast::print {

using format::RestoreCtx;

inline constexpr int64_t kPasswordOrLockFirst = 1;
inline constexpr int64_t kPasswordOrLockLast = 13;
inline constexpr int64_t kUserCommentType = 14;
inline constexpr int64_t kUserAttributeType = 15;

// A record held by value or by pointer; an absent one is Absent(where).
template <class R>
Status RestoreRecord(R& r, RestoreCtx& ctx, std::string_view where) {
  if constexpr (std::is_pointer_v<std::remove_cvref_t<R>>) {
    return r == nullptr ? Absent(where) : r->Restore(ctx);
  } else {
    return r.Restore(ctx);
  }
}

template <class N>
Status RestoreAuthTokenOrTLSOption(const N& n, RestoreCtx& ctx) {
  using T = decltype(n.Type);
  std::string_view word;
  switch (n.Type) {
    case T::TlsNone:
      ctx.WriteKeyWord("NONE");
      return Status::OK();
    case T::Ssl:
      ctx.WriteKeyWord("SSL");
      return Status::OK();
    case T::Cipher:
      word = "CIPHER ";
      break;
    case T::Issuer:
      word = "ISSUER ";
      break;
    case T::Subject:
      word = "SUBJECT ";
      break;
    case T::SAN:
      word = "SAN ";
      break;
    default:
      return Status(
          errors::Errorf("不支持 AuthTokenOrTLSOption.Type %d", static_cast<int64_t>(n.Type)));
  }
  ctx.WriteKeyWord(word);
  ctx.WriteString(n.Value);
  return Status::OK();
}

// " REQUIRE " and the items joined by " AND ", when there are any; a failure
// of item i is annotated with elemFormat.
template <class R>
Status RestoreRequire(RestoreCtx& ctx, const List<R>& items, std::string_view elemFormat) {
  if (items.empty()) return Status::OK();
  ctx.WriteKeyWord(" REQUIRE ");
  for (std::size_t i = 0; i < items.size(); i++) {
    if (i > 0) ctx.WriteKeyWord(" AND ");
    if (Status st = RestoreRecord(items[i], ctx, "AuthTokenOrTLSOptions"); !st.ok()) {
      return Annotatef(std::move(st), elemFormat, static_cast<int64_t>(i));
    }
  }
  return Status::OK();
}

template <class N>
Status RestorePasswordOrLockOption(const N& n, RestoreCtx& ctx) {
  struct Form {
    std::string_view word;
    bool count;
    std::string_view tail;
  };
  static constexpr Form kForms[] = {
      {"PASSWORD EXPIRE", false, {}},
      {"PASSWORD EXPIRE DEFAULT", false, {}},
      {"PASSWORD EXPIRE NEVER", false, {}},
      {"PASSWORD EXPIRE INTERVAL", true, " DAY"},
      {"PASSWORD HISTORY", true, {}},
      {"PASSWORD HISTORY DEFAULT", false, {}},
      {"PASSWORD REUSE INTERVAL", true, " DAY"},
      {"PASSWORD REUSE INTERVAL DEFAULT", false, {}},
      {"ACCOUNT LOCK", false, {}},
      {"ACCOUNT UNLOCK", false, {}},
      {"FAILED_LOGIN_ATTEMPTS", true, {}},
      {"PASSWORD_LOCK_TIME", true, {}},
      {"PASSWORD_LOCK_TIME UNBOUNDED", false, {}},
  };
  static_assert(std::size(kForms) == kPasswordOrLockLast - kPasswordOrLockFirst + 1);
  const auto type = static_cast<int64_t>(n.Type);
  if (type < kPasswordOrLockFirst || type > kPasswordOrLockLast) {
    return Status(errors::Errorf("不支持 PasswordOrLockOption.Type %d", type));
  }
  const Form& f = kForms[type - kPasswordOrLockFirst];
  ctx.WriteKeyWord(f.word);
  if (f.count) ctx.WritePlainf(" %d", n.Count);
  if (!f.tail.empty()) ctx.WriteKeyWord(f.tail);
  return Status::OK();
}

// Starts with its own blank; other types print nothing.
template <class N>
Status RestoreCommentOrAttributeOption(const N& n, RestoreCtx& ctx) {
  const auto type = static_cast<int64_t>(n.Type);
  if (type == kUserCommentType) {
    ctx.WriteKeyWord(" COMMENT ");
    ctx.WriteString(n.Value);
  } else if (type == kUserAttributeType) {
    ctx.WriteKeyWord(" ATTRIBUTE ");
    ctx.WriteString(n.Value);
  }
  return Status::OK();
}

// *.*, db.* (* alone without a database), [db.]table; nothing for no level.
template <class N>
Status RestoreGrantLevel(const N& n, RestoreCtx& ctx) {
  using L = decltype(n.Level);
  switch (n.Level) {
    case L::GrantLevelGlobal:
      ctx.WritePlain("*.*");
      break;
    case L::GrantLevelDB:
      if (n.DBName.empty()) {
        ctx.WritePlain("*");
      } else {
        ctx.WriteName(n.DBName);
        ctx.WritePlain(".*");
      }
      break;
    case L::GrantLevelTable:
      if (!n.DBName.empty()) {
        ctx.WriteName(n.DBName);
        ctx.WritePlain(".");
      }
      ctx.WriteName(n.TableName);
      break;
    default:
      break;
  }
  return Status::OK();
}

// "SET ROLE" and its option; the roles follow.
template <class N>
void RestoreSetRoleHead(const N& n, RestoreCtx& ctx) {
  using O = decltype(n.SetRoleOpt);
  ctx.WriteKeyWord("SET ROLE");
  switch (n.SetRoleOpt) {
    case O::SetRoleDefault:
      ctx.WriteKeyWord(" DEFAULT");
      break;
    case O::SetRoleNone:
      ctx.WriteKeyWord(" NONE");
      break;
    case O::SetRoleAll:
      ctx.WriteKeyWord(" ALL");
      break;
    case O::SetRoleAllExcept:
      ctx.WriteKeyWord(" ALL EXCEPT");
      break;
    default:
      break;
  }
}

// "SET DEFAULT ROLE" and NONE or ALL; the roles follow.
template <class N>
void RestoreSetDefaultRoleHead(const N& n, RestoreCtx& ctx) {
  using O = decltype(n.SetRoleOpt);
  ctx.WriteKeyWord("SET DEFAULT ROLE");
  if (n.SetRoleOpt == O::SetRoleNone) {
    ctx.WriteKeyWord(" NONE");
  } else if (n.SetRoleOpt == O::SetRoleAll) {
    ctx.WriteKeyWord(" ALL");
  }
}

}  // namespace quorin::common::ast::print
