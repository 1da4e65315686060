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

QUORIN_GRANT_LEVEL_RECORD()

QUORIN_OBJECT_TYPE_TYPE_ENUM()

// The object kind after ON (also COMMENT's): nothing for ObjectTypeNone,
// "Unsupported object type" outside 1 to 7.
Status Restore(ObjectTypeType t, RestoreCtx& ctx);

QUORIN_ROLE_OR_PRIV_RECORD()

QUORIN_GRANT_SHAPE_TYPES(GrantLevel)

class GrantStmt final : public common::ast::GrantStmtShape<GrantStmt, GrantShapeTypes> {
 public:
  static constexpr NodeKind kKind = KindOf(kGrantStmt);
  Status Restore(RestoreCtx& ctx) override;
  // The source text cut before its first "identified" (any letter case).
  std::string_view SecureText() const;
};
QUORIN_DECLARE_PRINTED_SHAPE_NODE(RevokeStmt, RevokeStmt, GrantShapeTypes)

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
