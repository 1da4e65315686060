// Users, roles and privileges: CREATE / ALTER / DROP USER and ROLE, SET ROLE,
// SET DEFAULT ROLE, GRANT and REVOKE of privileges and of roles.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <variant>

#include "common/ast/shapes/account.h"
#include "common/ast/shapes/enums.h"
#include "common/auth/auth.h"
#include "common/dbbase/privilege.h"
#include "oracle_parser/ast/base.h"
#include "oracle_parser/ast/ddl_comments.h"

namespace quorin::oracle_parser::ast {

using common::ast::InternalStmtNode;
using common::auth::RoleIdentity;
using common::auth::UserIdentity;

// The IDENTIFIED part of a user.
// AuthString is the password as written, AuthPlugin the IDENTIFIED WITH
// plugin (empty for none).
QUORIN_AUTH_OPTION_RECORD(CIStrPro, std::string_view AuthPlugin;)

// SecurityString: the user's String, or "{user password = ***}" when it
// carries a password or a hash.
QUORIN_USER_SPEC_RECORD(UserIdentity*, AuthOption*, std::string SecurityString() const;)

QUORIN_AUTH_TOKEN_OR_TLS_OPTION_RECORD(Cipher, Issuer, Subject, SAN)
// "NONE", "SSL", ... ; "UNKNOWN" for other values.
std::string_view String(AuthTokenOrTLSOptionType t);

enum ResourceOptionType : int64_t {
  MaxQueriesPerHour = 1,
  MaxUpdatesPerHour,
  MaxConnectionsPerHour,
};

// Never built by the grammar; printing always fails.
struct ResourceOption {
  ResourceOptionType Type = MaxQueriesPerHour;
  int64_t Count = 0;

  Status Restore(RestoreCtx& ctx) const;
};

enum PasswordOrLockOptionType : int64_t {
  PasswordExpire = 1,
  PasswordExpireDefault,
  PasswordExpireNever,
  PasswordExpireInterval,
  PasswordHistory,
  PasswordHistoryDefault,
  PasswordReuseInterval,
  PasswordReuseDefault,
  Lock,
  Unlock,
  FailedLoginAttempts,
  PasswordLockTime,
  PasswordLockTimeUnbounded,
};

struct PasswordOrLockOption {
  PasswordOrLockOptionType Type = PasswordExpire;
  int64_t Count = 0;

  Status Restore(RestoreCtx& ctx) const;
};

enum CommentOrAttributeOptionType : int64_t { UserCommentType = 14, UserAttributeType };

struct CommentOrAttributeOption {
  CommentOrAttributeOptionType Type = UserCommentType;
  std::string_view Value;

  // Starts with its own blank; other types print nothing.
  Status Restore(RestoreCtx& ctx) const;
};

// A list of records held by pointer that copies clone; they have no children.
template <class D, class R>
constexpr auto OwnedRecords(List<R*> D::*m) {
  return EachIn(m);
}
// A record held by pointer, replaced by a copy of its own in a copied node.
template <class R>
void CloneOwned(Arena& arena, R*& rec) {
  if (rec != nullptr) rec = arena.New<R>(*rec);
}
// Gives each (already copied) user spec its own user and IDENTIFIED part.
void CloneUserSpecs(Arena& arena, List<UserSpec*>& specs);

class CreateUserStmt final : public NodeImpl<CreateUserStmt, InternalStmtNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kCreateUserStmt);
  bool IsCreateRole = false;
  bool IfNotExists = false;
  List<UserSpec*> Specs;
  List<AuthTokenOrTLSOption*> AuthTokenOrTLSOptions;
  List<ResourceOption*> ResourceOptions;  // not printed
  List<PasswordOrLockOption*> PasswordOrLockOptions;
  ast::CommentOrAttributeOption* CommentOrAttributeOption = nullptr;
  CIStrPro DefaultTableSpaceName;

  static constexpr auto ChildSlots() {
    using S = CreateUserStmt;
    return common::ast::Tuple(EachIn(&S::Specs), OwnedRecords(&S::AuthTokenOrTLSOptions),
                              OwnedRecords(&S::ResourceOptions),
                              OwnedRecords(&S::PasswordOrLockOptions));
  }
  Status Restore(RestoreCtx& ctx) override;
  // The copy owns its records.
  Node* ShallowCopy(Arena& arena) const override;
  // "create user" and each user's SecurityString: no password.
  std::string SecureText() const;
};

class AlterUserStmt final : public NodeImpl<AlterUserStmt, InternalStmtNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kAlterUserStmt);
  bool IfExists = false;
  // Each password-or-lock option after an IDENTIFIED part starts a
  // statement of its own.
  bool MultiSql = false;
  AuthOption* CurrentAuth = nullptr;  // ALTER USER USER() IDENTIFIED ...
  List<UserSpec*> Specs;
  List<AuthTokenOrTLSOption*> AuthTokenOrTLSOptions;
  List<PasswordOrLockOption*> PasswordOrLockOptions;
  ast::CommentOrAttributeOption* CommentOrAttributeOption = nullptr;

  static constexpr auto ChildSlots() {
    using S = AlterUserStmt;
    return common::ast::Tuple(EachIn(&S::Specs), OwnedRecords(&S::AuthTokenOrTLSOptions),
                              OwnedRecords(&S::PasswordOrLockOptions));
  }
  // MultiSql with options but no user spec is not supported.
  Status Restore(RestoreCtx& ctx) override;
  // The copy owns its records.
  Node* ShallowCopy(Arena& arena) const override;
  std::string SecureText() const;
};

class DropUserStmt final : public NodeImpl<DropUserStmt, InternalStmtNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kDropUserStmt);
  bool IfExists = false;
  bool IsDropRole = false;
  List<UserIdentity*> UserList;
  bool IsCascade = false;

  static constexpr auto ChildSlots() {
    return common::ast::Tuple(OwnedRecords(&DropUserStmt::UserList));
  }
  Status Restore(RestoreCtx& ctx) override;
};

QUORIN_SET_ROLE_STMT_TYPE_ENUM()

class SetRoleStmt final : public NodeImpl<SetRoleStmt, InternalStmtNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kSetRoleStmt);
  SetRoleStmtType SetRoleOpt = SetRoleDefault;
  List<RoleIdentity*> RoleList;

  static constexpr auto ChildSlots() {
    return common::ast::Tuple(OwnedRecords(&SetRoleStmt::RoleList));
  }
  Status Restore(RestoreCtx& ctx) override;
};

class SetDefaultRoleStmt final : public NodeImpl<SetDefaultRoleStmt, InternalStmtNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kSetDefaultRoleStmt);
  SetRoleStmtType SetRoleOpt = SetRoleDefault;
  List<RoleIdentity*> RoleList;
  List<UserIdentity*> UserList;

  static constexpr auto ChildSlots() {
    return common::ast::Tuple(OwnedRecords(&SetDefaultRoleStmt::RoleList),
                              OwnedRecords(&SetDefaultRoleStmt::UserList));
  }
  Status Restore(RestoreCtx& ctx) override;
};

// One privilege of GRANT or REVOKE.
class PrivElem final : public NodeImpl<PrivElem> {
 public:
  static constexpr NodeKind kKind = KindOf(kPrivElem);
  common::dbbase::PrivilegeType Priv = common::dbbase::UsagePriv;
  List<ColumnName*> Cols;
  // Cols was written (also when empty).
  bool ColsPresent = false;
  // The privilege's name when Priv is ExtendedPriv.
  std::string_view Name;

  static constexpr auto ChildSlots() { return common::ast::Tuple(Each(&PrivElem::Cols)); }
  // A code without a name fails with "Undefined privilege type".
  Status Restore(RestoreCtx& ctx) override;
};

// An item of a GRANT or REVOKE list before it is known to be a role or a
// privilege.
struct RoleOrPriv {
  std::string_view Symbols;
  std::variant<std::monostate, RoleIdentity*, PrivElem*> Node;

  // The held role, or a new one named Symbols with host "%".
  Result<RoleIdentity*> ToRole(Arena& arena) const;
  // The held privilege, or a new ExtendedPriv element named Symbols.
  Result<PrivElem*> ToPriv(Arena& arena) const;
};

QUORIN_GRANT_LEVEL_RECORD()

class GrantStmt final : public NodeImpl<GrantStmt, InternalStmtNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kGrantStmt);
  List<PrivElem*> Privs;
  ObjectTypeType ObjectType = ObjectTypeNone;
  GrantLevel* Level = nullptr;  // set whenever Privs is printed
  List<UserSpec*> Users;
  List<AuthTokenOrTLSOption*> AuthTokenOrTLSOptions;
  bool WithGrant = false;
  // System-privilege texts; when present they stand in place of the
  // privileges, the object type and the level.
  List<std::string_view> Permissions;
  bool PermissionsPresent = false;

  static constexpr auto ChildSlots() {
    using S = GrantStmt;
    return common::ast::Tuple(Each(&S::Privs), EachIn(&S::Users),
                              OwnedRecords(&S::AuthTokenOrTLSOptions), Data(&S::Permissions));
  }
  // Without a level (and without permissions) printing is not supported.
  Status Restore(RestoreCtx& ctx) override;
  // The copy owns its records.
  Node* ShallowCopy(Arena& arena) const override;
  // The source text cut before the first "identified" (any letter case).
  std::string_view SecureText() const;
};

class RevokeStmt final : public NodeImpl<RevokeStmt, InternalStmtNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kRevokeStmt);
  List<PrivElem*> Privs;
  ObjectTypeType ObjectType = ObjectTypeNone;
  GrantLevel* Level = nullptr;
  List<UserSpec*> Users;
  List<std::string_view> Permissions;
  bool PermissionsPresent = false;

  static constexpr auto ChildSlots() {
    using S = RevokeStmt;
    return common::ast::Tuple(Each(&S::Privs), EachIn(&S::Users), Data(&S::Permissions));
  }
  Status Restore(RestoreCtx& ctx) override;
  // The copy owns its records.
  Node* ShallowCopy(Arena& arena) const override;
};

class GrantRoleStmt final : public NodeImpl<GrantRoleStmt, InternalStmtNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kGrantRoleStmt);
  List<RoleIdentity*> Roles;
  List<UserIdentity*> Users;

  static constexpr auto ChildSlots() {
    return common::ast::Tuple(OwnedRecords(&GrantRoleStmt::Roles),
                              OwnedRecords(&GrantRoleStmt::Users));
  }
  Status Restore(RestoreCtx& ctx) override;
  // The source text cut before the first "identified" (any letter case).
  std::string_view SecureText() const;
};

class RevokeRoleStmt final : public NodeImpl<RevokeRoleStmt, InternalStmtNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kRevokeRoleStmt);
  List<RoleIdentity*> Roles;
  List<UserIdentity*> Users;

  static constexpr auto ChildSlots() {
    return common::ast::Tuple(OwnedRecords(&RevokeRoleStmt::Roles),
                              OwnedRecords(&RevokeRoleStmt::Users));
  }
  Status Restore(RestoreCtx& ctx) override;
};

// A pair of users; no statement of this tree holds one.
class UserToUser final : public NodeImpl<UserToUser> {
 public:
  static constexpr NodeKind kKind = KindOf(kUserToUser);
  UserIdentity* OldUser = nullptr;
  UserIdentity* NewUser = nullptr;

  static constexpr auto ChildSlots() { return NoChildren(); }
  Status Restore(RestoreCtx& ctx) override;
  // The copy owns its records.
  Node* ShallowCopy(Arena& arena) const override;
};

// The text before the first "identified" in any ASCII letter case; the
// whole text when it holds none.
std::string_view CutBeforeIdentified(std::string_view text);

}  // namespace quorin::oracle_parser::ast
