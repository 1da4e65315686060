// Account and role node shapes both MySQL-family trees have: RENAME USER
// pairs, DROP USER, SET [DEFAULT] ROLE, GRANT and REVOKE of roles, and the
// privilege element. Each tree derives its own types from them (adding its
// kind and its Restore); Opt is the tree's SET ROLE option enumeration.
#pragma once

#include <cstdint>
#include <string_view>
#include <tuple>

#include "common/ast/node.h"
#include "common/ast/shapes/declare.h"
#include "common/ast/table.h"
#include "common/auth/auth.h"
#include "common/dbbase/privilege.h"

// The kinds of a MySQL-family PASSWORD or lock option, and of the COMMENT and
// ATTRIBUTE options, in a tree's namespace.
// clang-format off
#define QUORIN_PASSWORD_OR_LOCK_KINDS() \
  inline constexpr int64_t PasswordExpire = 1; \
  inline constexpr int64_t PasswordExpireDefault = 2; \
  inline constexpr int64_t PasswordExpireNever = 3; \
  inline constexpr int64_t PasswordExpireInterval = 4; \
  inline constexpr int64_t PasswordHistory = 5; \
  inline constexpr int64_t PasswordHistoryDefault = 6; \
  inline constexpr int64_t PasswordReuseInterval = 7; \
  inline constexpr int64_t PasswordReuseDefault = 8; \
  inline constexpr int64_t Lock = 9; \
  inline constexpr int64_t Unlock = 10; \
  inline constexpr int64_t FailedLoginAttempts = 11; \
  inline constexpr int64_t PasswordLockTime = 12; \
  inline constexpr int64_t PasswordLockTimeUnbounded = 13; \
  inline constexpr int64_t UserCommentType = 14; \
  inline constexpr int64_t UserAttributeType = 15;
// Those kinds and the PASSWORD / lock option and COMMENT / ATTRIBUTE option
// records, in a tree's namespace (print::RestorePasswordOrLockOption and
// print::RestoreCommentOrAttributeOption, or the tree's own, print them).
#define QUORIN_USER_OPTION_RECORDS() \
  QUORIN_PASSWORD_OR_LOCK_KINDS() \
  struct PasswordOrLockOption { \
    int64_t Type = 0; \
    int64_t Count = 0; \
    ::quorin::Status Restore(::quorin::common::format::RestoreCtx& ctx) const; \
  }; \
  struct CommentOrAttributeOption { \
    int64_t Type = 0; \
    std::string_view Value; \
    ::quorin::Status Restore(::quorin::common::format::RestoreCtx& ctx) const; \
  };
// clang-format on

namespace quorin::common::ast {

// old TO new, an item of RENAME USER.
template <class Self>
class UserToUserShape : public ShapeImpl<Self> {
 public:
  auth::UserIdentity OldUser;
  auth::UserIdentity NewUser;

  static constexpr auto ChildSlots() { return NoChildren(); }
  static constexpr auto DataMembers() {
    return std::tuple(&UserToUserShape::OldUser, &UserToUserShape::NewUser);
  }
};

template <class Self>
class DropUserStmtShape : public ShapeImpl<Self, StmtNode> {
 public:
  bool IfExists = false;
  bool IsDropRole = false;
  List<auth::UserIdentity> UserList;

  static constexpr auto ChildSlots() { return std::tuple(Data(&DropUserStmtShape::UserList)); }
  static constexpr auto DataMembers() {
    return std::tuple(&DropUserStmtShape::IfExists, &DropUserStmtShape::IsDropRole);
  }
};

template <class Self, class Opt>
class SetRoleStmtShape : public ShapeImpl<Self, StmtNode> {
 public:
  Opt SetRoleOpt{};
  List<auth::RoleIdentity> RoleList;

  static constexpr auto ChildSlots() { return std::tuple(Data(&SetRoleStmtShape::RoleList)); }
  static constexpr auto DataMembers() { return std::tuple(&SetRoleStmtShape::SetRoleOpt); }
};

template <class Self, class Opt>
class SetDefaultRoleStmtShape : public ShapeImpl<Self, StmtNode> {
  using Shape = SetDefaultRoleStmtShape;

 public:
  Opt SetRoleOpt{};
  List<auth::RoleIdentity> RoleList;
  List<auth::UserIdentity> UserList;

  static constexpr auto ChildSlots() {
    return std::tuple(Data(&Shape::RoleList), Data(&Shape::UserList));
  }
  static constexpr auto DataMembers() { return std::tuple(&SetDefaultRoleStmtShape::SetRoleOpt); }
};

// GRANT roles TO users, REVOKE roles FROM users.
template <class Self>
class RolesAndUsersStmtShape : public ShapeImpl<Self, StmtNode> {
  using Shape = RolesAndUsersStmtShape;

 public:
  List<auth::RoleIdentity> Roles;
  List<auth::UserIdentity> Users;

  static constexpr auto ChildSlots() {
    return std::tuple(Data(&Shape::Roles), Data(&Shape::Users));
  }
  static constexpr auto DataMembers() { return std::tuple(); }
};

// One privilege with its optional column list.
template <class Self>
class PrivElemShape : public ShapeImpl<Self> {
 public:
  dbbase::PrivilegeType Priv{};
  List<ColumnName*> Cols;
  // The column list was written (printed also when empty).
  bool ColsPresent = false;
  // The name of an ExtendedPriv privilege.
  std::string_view Name;

  static constexpr auto ChildSlots() { return std::tuple(Each(&PrivElemShape::Cols)); }
  static constexpr auto DataMembers() {
    return std::tuple(&PrivElemShape::Priv, &PrivElemShape::ColsPresent, &PrivElemShape::Name);
  }
};

}  // namespace quorin::common::ast
