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
#include "common/errors/errors.h"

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
// The IDENTIFIED [WITH plugin] [BY password | AS hash] record of a tree's
// accounts, AuthString of type AuthStringType, then the tree's further members.
#define QUORIN_AUTH_OPTION_RECORD(AuthStringType, ...) \
  struct AuthOption { \
    bool ByAuthString = false; \
    AuthStringType AuthString; \
    bool ByHashString = false; \
    std::string_view HashString; \
    __VA_ARGS__ \
    ::quorin::Status Restore(::quorin::common::format::RestoreCtx& ctx) const; \
  };
// One account with its IDENTIFIED clause (AuthOpt absent for none; IsRole is
// not printed), then the tree's further members.
#define QUORIN_USER_SPEC_RECORD(UserType, AuthOptType, ...) \
  struct UserSpec { \
    UserType User{}; \
    AuthOptType AuthOpt = nullptr; \
    bool IsRole = false; \
    ::quorin::Status Restore(::quorin::common::format::RestoreCtx& ctx) const; \
    __VA_ARGS__ \
  };
// The REQUIRE item kinds (NONE, SSL, then the arguments) and the item.
#define QUORIN_AUTH_TOKEN_OR_TLS_OPTION_RECORD(...) \
  enum AuthTokenOrTLSOptionType : int64_t { TlsNone = 0, Ssl, __VA_ARGS__ }; \
  struct AuthTokenOrTLSOption { \
    AuthTokenOrTLSOptionType Type = TlsNone; \
    std::string_view Value; \
    ::quorin::Status Restore(::quorin::common::format::RestoreCtx& ctx) const; \
  };
// The traits the GRANT and REVOKE shapes read, in a tree's namespace, after
// the types it names; LevelType is how the statements hold their grant level
// (the record, or a pointer to it).
#define QUORIN_GRANT_SHAPE_TYPES(LevelType) \
  struct GrantShapeTypes { \
    using PrivElem = ast::PrivElem; \
    using ObjectTypeType = ast::ObjectTypeType; \
    static constexpr ObjectTypeType kNoObjectType = ObjectTypeNone; \
    using Level = LevelType; \
    using UserSpec = ast::UserSpec; \
    using AuthTokenOrTLSOption = ast::AuthTokenOrTLSOption; \
  };
// A GRANT or REVOKE list item before the grammar knows whether the list
// names roles or privileges: a parsed role, or (when PrivNode is set) a
// parsed privilege, or the type name of another held value (a failure of
// both conversions).
#define QUORIN_ROLE_OR_PRIV_RECORD() \
  struct RoleOrPriv { \
    std::string_view Symbols; \
    const ::quorin::common::auth::RoleIdentity* Role = nullptr; \
    PrivElem* PrivNode = nullptr; \
    std::string_view OtherType; \
    ::quorin::Result<::quorin::common::auth::RoleIdentity> ToRole() const; \
    ::quorin::Result<PrivElem*> ToPriv(::quorin::common::Arena& arena) const; \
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
    return Tuple(&UserToUserShape::OldUser, &UserToUserShape::NewUser);
  }
};

template <class Self>
class DropUserStmtShape : public ShapeImpl<Self, StmtNode> {
 public:
  bool IfExists = false;
  bool IsDropRole = false;
  // Each account in a statement of its own.
  bool OnePerStatement = false;
  List<auth::UserIdentity> UserList;

  static constexpr auto ChildSlots() { return Tuple(Data(&DropUserStmtShape::UserList)); }
  static constexpr auto DataMembers() {
    return Tuple(&DropUserStmtShape::IfExists, &DropUserStmtShape::IsDropRole,
                 &DropUserStmtShape::OnePerStatement);
  }
};

template <class Self, class Opt>
class SetRoleStmtShape : public ShapeImpl<Self, StmtNode> {
 public:
  Opt SetRoleOpt{};
  List<auth::RoleIdentity> RoleList;

  static constexpr auto ChildSlots() { return Tuple(Data(&SetRoleStmtShape::RoleList)); }
  static constexpr auto DataMembers() { return Tuple(&SetRoleStmtShape::SetRoleOpt); }
};

template <class Self, class Opt>
class SetDefaultRoleStmtShape : public ShapeImpl<Self, StmtNode> {
  using Shape = SetDefaultRoleStmtShape;

 public:
  Opt SetRoleOpt{};
  List<auth::RoleIdentity> RoleList;
  List<auth::UserIdentity> UserList;

  static constexpr auto ChildSlots() {
    return Tuple(Data(&Shape::RoleList), Data(&Shape::UserList));
  }
  static constexpr auto DataMembers() { return Tuple(&SetDefaultRoleStmtShape::SetRoleOpt); }
};

// GRANT roles TO users, REVOKE roles FROM users.
template <class Self>
class RolesAndUsersStmtShape : public ShapeImpl<Self, StmtNode> {
  using Shape = RolesAndUsersStmtShape;

 public:
  List<auth::RoleIdentity> Roles;
  List<auth::UserIdentity> Users;

  static constexpr auto ChildSlots() { return Tuple(Data(&Shape::Roles), Data(&Shape::Users)); }
  static constexpr auto DataMembers() { return Tuple(); }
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

  static constexpr auto ChildSlots() { return Tuple(Each(&PrivElemShape::Cols)); }
  static constexpr auto DataMembers() {
    return Tuple(&PrivElemShape::Priv, &PrivElemShape::ColsPresent, &PrivElemShape::Name);
  }
};

// GRANT privileges ON level TO users [REQUIRE ...] [WITH GRANT OPTION]; Tree
// is the tree's GrantShapeTypes.
template <class Self, class Tree>
class GrantStmtShape : public ShapeImpl<Self, StmtNode> {
  using Shape = GrantStmtShape;

 public:
  List<typename Tree::PrivElem*> Privs;
  typename Tree::ObjectTypeType ObjectType = Tree::kNoObjectType;
  typename Tree::Level Level{};
  List<typename Tree::UserSpec> Users;
  List<typename Tree::AuthTokenOrTLSOption> AuthTokenOrTLSOptions;
  bool WithGrant = false;

  static constexpr auto ChildSlots() {
    return Tuple(Each(&Shape::Privs), Data(&Shape::Users), Data(&Shape::AuthTokenOrTLSOptions));
  }
  static constexpr auto DataMembers() {
    return Tuple(&Shape::ObjectType, &Shape::Level, &Shape::WithGrant);
  }
};

// REVOKE privileges ON level FROM users.
template <class Self, class Tree>
class RevokeStmtShape : public ShapeImpl<Self, StmtNode> {
  using Shape = RevokeStmtShape;

 public:
  List<typename Tree::PrivElem*> Privs;
  typename Tree::ObjectTypeType ObjectType = Tree::kNoObjectType;
  typename Tree::Level Level{};
  List<typename Tree::UserSpec> Users;

  static constexpr auto ChildSlots() { return Tuple(Each(&Shape::Privs), Data(&Shape::Users)); }
  static constexpr auto DataMembers() { return Tuple(&Shape::ObjectType, &Shape::Level); }
};

// RoleOrPriv::ToPriv of a bare word: the extended privilege it names.
template <class P>
Result<P*> ExtendedPrivElem(std::string_view symbols, Arena& arena) {
  if (symbols.empty()) return std::unexpected(errors::New("symbols should not be length 0"));
  auto* p = arena.New<P>();
  p->Priv = dbbase::ExtendedPriv;
  p->Name = symbols;
  return p;
}

}  // namespace quorin::common::ast
