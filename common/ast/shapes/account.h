// Account and role node shapes both MySQL-family trees have: RENAME USER
// pairs, DROP USER, SET [DEFAULT] ROLE, GRANT and REVOKE of roles, and the
// privilege element. Each tree derives its own types from them (adding its
// kind and its Restore); Opt is the tree's SET ROLE option enumeration.
#pragma once

#include <string_view>
#include <tuple>

#include "common/ast/node.h"
#include "common/ast/shapes/declare.h"
#include "common/ast/table.h"
#include "common/auth/auth.h"
#include "common/dbbase/privilege.h"

namespace quorin::common::ast {

// old TO new, an item of RENAME USER.
template <class Self>
class UserToUserShape : public NodeImpl<Self> {
 public:
  auth::UserIdentity OldUser;
  auth::UserIdentity NewUser;

  static constexpr auto ChildSlots() { return NoChildren(); }
};

template <class Self>
class DropUserStmtShape : public NodeImpl<Self, StmtNode> {
 public:
  bool IfExists = false;
  bool IsDropRole = false;
  List<auth::UserIdentity> UserList;

  static constexpr auto ChildSlots() { return std::tuple(Data(&DropUserStmtShape::UserList)); }
};

template <class Self, class Opt>
class SetRoleStmtShape : public NodeImpl<Self, StmtNode> {
 public:
  Opt SetRoleOpt{};
  List<auth::RoleIdentity> RoleList;

  static constexpr auto ChildSlots() { return std::tuple(Data(&SetRoleStmtShape::RoleList)); }
};

template <class Self, class Opt>
class SetDefaultRoleStmtShape : public NodeImpl<Self, StmtNode> {
  using Shape = SetDefaultRoleStmtShape;

 public:
  Opt SetRoleOpt{};
  List<auth::RoleIdentity> RoleList;
  List<auth::UserIdentity> UserList;

  static constexpr auto ChildSlots() {
    return std::tuple(Data(&Shape::RoleList), Data(&Shape::UserList));
  }
};

// GRANT roles TO users, REVOKE roles FROM users.
template <class Self>
class RolesAndUsersStmtShape : public NodeImpl<Self, StmtNode> {
  using Shape = RolesAndUsersStmtShape;

 public:
  List<auth::RoleIdentity> Roles;
  List<auth::UserIdentity> Users;

  static constexpr auto ChildSlots() {
    return std::tuple(Data(&Shape::Roles), Data(&Shape::Users));
  }
};

// One privilege with its optional column list.
template <class Self>
class PrivElemShape : public NodeImpl<Self> {
 public:
  dbbase::PrivilegeType Priv{};
  List<ColumnName*> Cols;
  // The column list was written (printed also when empty).
  bool ColsPresent = false;
  // The name of an ExtendedPriv privilege.
  std::string_view Name;

  static constexpr auto ChildSlots() { return std::tuple(Each(&PrivElemShape::Cols)); }
};

}  // namespace quorin::common::ast
