// Account and role statements of the MySQL tree: CREATE / ALTER / DROP USER
// and ROLE, SET ROLE, SET DEFAULT ROLE, and the account parts GRANT shares.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "common/ast/shapes/account.h"
#include "common/ast/shapes/enums.h"
#include "common/auth/auth.h"
#include "mysql_parser/oracle_parser/ast/base.h"

namespace quorin::mysql_parser::oracle_parser::ast {

using common::auth::RoleIdentity;
using common::auth::UserIdentity;

// IDENTIFIED [WITH plugin] [BY password | AS hash].
// For OCEAN_BASE_ORACLE the password alone prints as a double-quoted literal.
QUORIN_AUTH_OPTION_RECORD(std::string_view, std::string_view AuthPlugin;)

// SecurityString: the account; "{account password = ***}" when it carries a
// password or hash.
QUORIN_USER_SPEC_RECORD(UserIdentity, const AuthOption*, std::string SecurityString() const;)

QUORIN_AUTH_TOKEN_OR_TLS_OPTION_RECORD(Cipher, Issuer, Subject, SAN)

// "NONE", "SSL" or "UNKNOWN".
std::string_view String(AuthTokenOrTLSOptionType t);

// Other COMMENT / ATTRIBUTE kinds print nothing.
QUORIN_USER_OPTION_RECORDS()

class CreateUserStmt final : public NodeImpl<CreateUserStmt, StmtNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kCreateUserStmt);
  bool IsCreateRole = false;
  bool IfNotExists = false;
  List<UserSpec> Specs;
  List<AuthTokenOrTLSOption> AuthTokenOrTLSOptions;
  List<PasswordOrLockOption> PasswordOrLockOptions;
  const ast::CommentOrAttributeOption* CommentOrAttributeOption = nullptr;

  static constexpr auto ChildSlots() {
    return common::ast::Tuple(Data(&CreateUserStmt::Specs),
                              Data(&CreateUserStmt::AuthTokenOrTLSOptions),
                              Data(&CreateUserStmt::PasswordOrLockOptions));
  }
  Status Restore(RestoreCtx& ctx) override;
  // "create user" and each account's SecurityString: never a password.
  std::string SecureText() const;
};

class AlterUserStmt final : public NodeImpl<AlterUserStmt, StmtNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kAlterUserStmt);
  bool IfExists = false;
  // Each password or lock option becomes a statement of its own.
  bool MultiSql = false;
  const AuthOption* CurrentAuth = nullptr;
  List<UserSpec> Specs;
  List<AuthTokenOrTLSOption> AuthTokenOrTLSOptions;
  List<PasswordOrLockOption> PasswordOrLockOptions;
  const ast::CommentOrAttributeOption* CommentOrAttributeOption = nullptr;

  static constexpr auto ChildSlots() {
    return common::ast::Tuple(Data(&AlterUserStmt::Specs),
                              Data(&AlterUserStmt::AuthTokenOrTLSOptions),
                              Data(&AlterUserStmt::PasswordOrLockOptions));
  }
  Status Restore(RestoreCtx& ctx) override;
  std::string SecureText() const;
};

QUORIN_DECLARE_PRINTED_SHAPE_NODE(DropUserStmt, DropUserStmt)

QUORIN_SET_ROLE_STMT_TYPE_ENUM()

QUORIN_DECLARE_PRINTED_SHAPE_NODE(SetRoleStmt, SetRoleStmt, SetRoleStmtType)
QUORIN_DECLARE_PRINTED_SHAPE_NODE(SetDefaultRoleStmt, SetDefaultRoleStmt, SetRoleStmtType)

// old TO new, an item of RENAME USER.
QUORIN_DECLARE_PRINTED_SHAPE_NODE(UserToUser, UserToUser)

}  // namespace quorin::mysql_parser::oracle_parser::ast
