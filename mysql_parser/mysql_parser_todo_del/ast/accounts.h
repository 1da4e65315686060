// Account, role and privilege statements of the MySQL output tree.
#pragma once

#include <cstdint>
#include <string_view>
#include <tuple>

#include "common/ast/shapes/account.h"
#include "common/ast/shapes/enums.h"
#include "common/auth/auth.h"
#include "common/dbbase/privilege.h"
#include "mysql_parser/mysql_parser_todo_del/ast/base.h"

namespace quorin::mysql_parser::mysql_parser_todo_del::ast {

using common::auth::RoleIdentity;
using common::auth::UserIdentity;
using common::dbbase::PrivilegeType;

// IDENTIFIED [BY password | AS hash]; the password is printed as written.
QUORIN_AUTH_OPTION_RECORD(std::string_view)

QUORIN_USER_SPEC_RECORD(UserIdentity, const AuthOption*)

// A kind outside 0-2 fails with "不支持 AuthTokenOrTLSOption.Type <kind>";
// the Value is not printed.
QUORIN_AUTH_TOKEN_OR_TLS_OPTION_RECORD(X509)

struct ResourceOption {
  int64_t Type = 0;
  int64_t Count = 0;
};

// Kinds other than 1, 4 and 9-12 fail with "不支持 PasswordOrLockOption.Type <kind>";
// other COMMENT / ATTRIBUTE kinds print nothing.
QUORIN_USER_OPTION_RECORDS()

class CreateUserStmt final : public NodeImpl<CreateUserStmt, StmtNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kCreateUserStmt);
  bool IsCreateRole = false;
  bool IfNotExists = false;
  List<UserSpec> Specs;
  List<AuthTokenOrTLSOption> AuthTokenOrTLSOptions;
  List<ResourceOption> ResourceOptions;  // not printed
  List<PasswordOrLockOption> PasswordOrLockOptions;
  const ast::CommentOrAttributeOption* CommentOrAttributeOption = nullptr;

  static constexpr auto ChildSlots() {
    using S = CreateUserStmt;
    return common::ast::Tuple(Data(&S::Specs), Data(&S::AuthTokenOrTLSOptions),
                              Data(&S::ResourceOptions), Data(&S::PasswordOrLockOptions));
  }
  Status Restore(RestoreCtx& ctx) override;
};

class AlterUserStmt final : public NodeImpl<AlterUserStmt, StmtNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kAlterUserStmt);
  bool IfExists = false;
  const AuthOption* CurrentAuth = nullptr;  // ALTER USER USER() ...
  List<UserSpec> Specs;
  List<AuthTokenOrTLSOption> AuthTokenOrTLSOptions;
  List<ResourceOption> ResourceOptions;  // not printed
  List<PasswordOrLockOption> PasswordOrLockOptions;
  const ast::CommentOrAttributeOption* CommentOrAttributeOption = nullptr;
  static constexpr bool MultiSql = false;  // the printer's one-statement form

  static constexpr auto ChildSlots() {
    using S = AlterUserStmt;
    return common::ast::Tuple(Data(&S::Specs), Data(&S::AuthTokenOrTLSOptions),
                              Data(&S::ResourceOptions), Data(&S::PasswordOrLockOptions));
  }
  Status Restore(RestoreCtx& ctx) override;
};

QUORIN_DECLARE_PRINTED_SHAPE_NODE(DropUserStmt, DropUserStmt)

QUORIN_DECLARE_PRINTED_SHAPE_NODE(UserToUser, UserToUser)

class RenameUserStmt final : public NodeImpl<RenameUserStmt, StmtNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kRenameUserStmt);
  List<UserToUser*> UserToUsers;

  static constexpr auto ChildSlots() {
    return common::ast::Tuple(Each(&RenameUserStmt::UserToUsers));
  }
  Status Restore(RestoreCtx& ctx) override;
};

// SET PASSWORD [FOR user] = 'password' | PASSWORD('password'): the user and
// the password text printed as written, whatever its bytes.
class SetPasswordStmt final : public NodeImpl<SetPasswordStmt, StmtNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kSetPasswordStmt);
  // Null without FOR.
  UserIdentity* User = nullptr;
  std::string_view Password;
  // Written as PASSWORD('password').
  bool PasswordFunc = false;

  static constexpr auto ChildSlots() { return NoChildren(); }
  static constexpr auto DataMembers() {
    return common::ast::Tuple(&SetPasswordStmt::Password, &SetPasswordStmt::PasswordFunc);
  }
  Status Restore(RestoreCtx& ctx) override;
};

QUORIN_SET_ROLE_STMT_TYPE_ENUM()

QUORIN_DECLARE_PRINTED_SHAPE_NODE(SetRoleStmt, SetRoleStmt, SetRoleStmtType)

QUORIN_DECLARE_PRINTED_SHAPE_NODE(SetDefaultRoleStmt, SetDefaultRoleStmt, SetRoleStmtType)

// A code without an SQL name fails with "Undefined privilege type".
QUORIN_DECLARE_PRINTED_SHAPE_NODE(PrivElem, PrivElem)

enum ObjectTypeType : int64_t {
  ObjectTypeNone = 1,
  ObjectTypeTable,
  ObjectTypeFunction,
  ObjectTypeProcedure,
};

// The object kind after ON: nothing for ObjectTypeNone, "Unsupported object
// type" outside 1 to 4.
Status Restore(ObjectTypeType t, RestoreCtx& ctx);

QUORIN_GRANT_LEVEL_RECORD()

QUORIN_ROLE_OR_PRIV_RECORD()

QUORIN_GRANT_SHAPE_TYPES(GrantLevel*)

QUORIN_DECLARE_PRINTED_SHAPE_NODE(GrantStmt, GrantStmt, GrantShapeTypes)
QUORIN_DECLARE_PRINTED_SHAPE_NODE(RevokeStmt, RevokeStmt, GrantShapeTypes)

QUORIN_DECLARE_PRINTED_SHAPE_NODE(GrantRoleStmt, RolesAndUsersStmt)

QUORIN_DECLARE_PRINTED_SHAPE_NODE(RevokeRoleStmt, RolesAndUsersStmt)

}  // namespace quorin::mysql_parser::mysql_parser_todo_del::ast
