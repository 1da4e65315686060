// GRANT and REVOKE of privileges and of roles in the MySQL tree.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "common/ast/shapes/enums.h"
#include "common/dbbase/privilege.h"
#include "mysql_parser/oracle_parser/ast/accounts.h"
#include "mysql_parser/oracle_parser/ast/base.h"

namespace quorin::mysql_parser::oracle_parser::ast {

using common::dbbase::PrivilegeType;

// One privilege with its optional column list.
// A code without an SQL name fails with "Undefined privilege type".
QUORIN_DECLARE_PRINTED_SHAPE_NODE(PrivElem, PrivElem)

QUORIN_GRANT_LEVEL_TYPE_ENUM()

struct GrantLevel {
  GrantLevelType Level = GrantLevelNone;
  std::string_view DBName;
  std::string_view TableName;

  Status Restore(RestoreCtx& ctx) const;
};

QUORIN_OBJECT_TYPE_TYPE_ENUM()

// The object kind after ON (also COMMENT's): nothing for ObjectTypeNone,
// "Unsupported object type" outside 1 to 7.
Status Restore(ObjectTypeType t, RestoreCtx& ctx);

// A GRANT or REVOKE list item before the grammar knows whether the list
// names roles or privileges.
struct RoleOrPriv {
  std::string_view Symbols;
  // A parsed role, or (when PrivNode is set) a parsed privilege.
  const RoleIdentity* Role = nullptr;
  PrivElem* PrivNode = nullptr;
  // The type name of another held value (a failure of both conversions).
  std::string_view OtherType;

  Result<RoleIdentity> ToRole() const;
  Result<PrivElem*> ToPriv(Arena& arena) const;
};

class GrantStmt final : public NodeImpl<GrantStmt, StmtNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kGrantStmt);
  List<PrivElem*> Privs;
  ObjectTypeType ObjectType = ObjectTypeNone;
  GrantLevel Level;
  List<UserSpec> Users;
  List<AuthTokenOrTLSOption> AuthTokenOrTLSOptions;
  bool WithGrant = false;

  static constexpr auto ChildSlots() {
    return std::tuple(Each(&GrantStmt::Privs), Data(&GrantStmt::Users),
                      Data(&GrantStmt::AuthTokenOrTLSOptions));
  }
  Status Restore(RestoreCtx& ctx) override;
  // The source text cut before its first "identified" (any letter case).
  std::string_view SecureText() const;
};

class RevokeStmt final : public NodeImpl<RevokeStmt, StmtNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kRevokeStmt);
  List<PrivElem*> Privs;
  ObjectTypeType ObjectType = ObjectTypeNone;
  GrantLevel Level;
  List<UserSpec> Users;

  static constexpr auto ChildSlots() {
    return std::tuple(Each(&RevokeStmt::Privs), Data(&RevokeStmt::Users));
  }
  Status Restore(RestoreCtx& ctx) override;
};

class GrantRoleStmt final : public common::ast::RolesAndUsersStmtShape<GrantRoleStmt> {
 public:
  static constexpr NodeKind kKind = KindOf(kGrantRoleStmt);
  Status Restore(RestoreCtx& ctx) override;
  std::string_view SecureText() const;
};

QUORIN_DECLARE_PRINTED_SHAPE_NODE(RevokeRoleStmt, RolesAndUsersStmt)

// text cut before the first "identified" compared ASCII case-insensitively;
// the empty text when it starts there.
std::string_view CutBeforeIdentified(std::string_view text);

}  // namespace quorin::mysql_parser::oracle_parser::ast
