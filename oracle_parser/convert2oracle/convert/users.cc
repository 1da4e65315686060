// Users, roles and privileges.
#include "common/auth/auth.h"
#include "common/constant/db_type.h"
#include "oracle_parser/ast/accounts.h"
#include "oracle_parser/convert2oracle/convert/base.h"
#include "oracle_parser/convert2oracle/convert/other_stmts.h"
#include "oracle_parser/convert2oracle/convert/target_row.h"

namespace quorin::oracle_parser::convert2oracle::convert {

namespace constant = common::constant;
using common::auth::UserIdentity;

namespace {

// A copy of the identity's names; the printing flags start cleared.
UserIdentity* copyIdentity(FuncConverterVisitor& v, const UserIdentity* in) {
  // Null passes through, so callers may hand over a specification that has no user.
  if (in == nullptr) return nullptr;
  auto* out = v.A().New<UserIdentity>();
  out->Username = in->Username;
  out->Hostname = in->Hostname;
  out->CurrentUser = in->CurrentUser;
  out->AuthUsername = in->AuthUsername;
  out->AuthHostname = in->AuthHostname;
  return out;
}

// The copy with the target's printing flags. No Oracle-family target takes
// a host part (user@% is a syntax error), so it is never printed.
UserIdentity* targetIdentity(FuncConverterVisitor& v, const UserIdentity* in) {
  UserIdentity* out = copyIdentity(v, in);
  if (out == nullptr) return nullptr;
  // The flags are set on the copy, never on the parsed identity, so the source statement still
  // prints as it was written.
  out->IsIgnoreHostname = true;
  out->IsRestoreNameDoubleQuotes = v.Target().UserNamesDoubleQuoted;
  return out;
}

// OCEAN_BASE_ORACLE grantees: copies of the specifications, users printed
// without a host.
core::List<ast::UserSpec*> hostlessUsers(FuncConverterVisitor& v,
                                         const core::List<ast::UserSpec*>& in) {
  core::List<ast::UserSpec*> out;
  for (ast::UserSpec* s : in) {
    // Null entries are dropped, so the result can be shorter than the input.
    if (s == nullptr) continue;
    auto* c = v.A().New<ast::UserSpec>();
    *c = *s;
    // The assignment above copies the User pointer too. It has to be replaced by a copy before the
    // flag is set, or the flag would show up in the source statement.
    c->User = copyIdentity(v, s->User);
    if (c->User != nullptr) c->User->IsIgnoreHostname = true;
    out.push_back(v.A(), c);
  }
  return out;
}

}  // namespace

// Builds a new specification around the identity prepared for the target; the authentication
// option is shared with the source node, not copied, so it must not be edited through the result.
ast::UserSpec* ConvUserSpec(FuncConverterVisitor& v, ast::UserSpec* in) {
  if (in == nullptr) return nullptr;
  auto* out = v.A().New<ast::UserSpec>();
  out->User = targetIdentity(v, in->User);
  out->AuthOpt = in->AuthOpt;
  out->IsRole = in->IsRole;
  return out;
}

Result<core::Node*> ConvCreateUserStmt(FuncConverterVisitor& v, ast::CreateUserStmt* in) {
  if (in == nullptr) return nullptr;
  // Two or more users in one statement are refused with an error; one user, or an empty list, goes
  // on.
  if (in->Specs.size() > 1) return std::unexpected(NotSupport("当前不支持同时创建多个用户"));
  auto* out = v.A().New<ast::CreateUserStmt>();
  out->IsCreateRole = in->IsCreateRole;
  out->IfNotExists = in->IfNotExists;
  for (ast::UserSpec* s : in->Specs) out->Specs.push_back(v.A(), ConvUserSpec(v, s));
  out->AuthTokenOrTLSOptions = in->AuthTokenOrTLSOptions;
  out->PasswordOrLockOptions = in->PasswordOrLockOptions;
  out->CommentOrAttributeOption = in->CommentOrAttributeOption;
  // Two separate switches clear IF NOT EXISTS: this one is set for the GaussDB targets,
  // AccountStatementsRewritten for OCEAN_BASE_ORACLE.
  if (v.Target().UserStatementsDropIfExists) out->IfNotExists = false;
  if (v.Target().AccountStatementsRewritten) {
    out->IfNotExists = false;
    // While ReturnSourceSql is set, callers such as convertStmtStr answer with the source text and
    // ignore the node built here, so a rewrite only takes effect once it is cleared.
    v.ConvertCtx.ReturnSourceSql = false;
    out->DefaultTableSpaceName = in->DefaultTableSpaceName;
  }
  return out;
}

Result<core::Node*> ConvAlterUserStmt(FuncConverterVisitor& v, ast::AlterUserStmt* in) {
  if (in == nullptr) return nullptr;
  if (in->Specs.size() > 1) return std::unexpected(NotSupport("当前不支持同时修改多个用户"));
  auto* out = v.A().New<ast::AlterUserStmt>();
  out->IfExists = in->IfExists;
  out->CurrentAuth = in->CurrentAuth;
  for (ast::UserSpec* s : in->Specs) out->Specs.push_back(v.A(), ConvUserSpec(v, s));
  out->AuthTokenOrTLSOptions = in->AuthTokenOrTLSOptions;
  out->PasswordOrLockOptions = in->PasswordOrLockOptions;
  out->CommentOrAttributeOption = in->CommentOrAttributeOption;
  if (v.Target().UserStatementsDropIfExists) out->IfExists = false;
  // MultiSql tells the printer to write one ALTER USER per option; the tree itself remains a
  // single statement.
  if (v.Target().AlterUserStatementPerOption) out->MultiSql = true;
  return out;
}

// Takes any number of users, unlike CREATE and ALTER USER, and therefore has no error to return.
core::Node* ConvDropUserStmt(FuncConverterVisitor& v, ast::DropUserStmt* in) {
  if (in == nullptr) return nullptr;
  auto* out = v.A().New<ast::DropUserStmt>();
  out->IfExists = in->IfExists;
  out->IsDropRole = in->IsDropRole;
  out->IsCascade = in->IsCascade;
  for (UserIdentity* u : in->UserList) out->UserList.push_back(v.A(), targetIdentity(v, u));
  if (v.Target().AccountStatementsRewritten) {
    v.ConvertCtx.ReturnSourceSql = false;
    out->IfExists = false;
  }
  if (v.Target().UserStatementsDropIfExists) out->IfExists = false;
  return out;
}

core::Node* ConvGrant(FuncConverterVisitor& v, ast::GrantStmt* in) {
  // Other targets get the source node itself back, not a copy, and ReturnSourceSql is left as the
  // caller had it.
  if (in == nullptr || !v.Target().AccountStatementsRewritten) return in;
  v.ConvertCtx.ReturnSourceSql = false;
  auto* out = v.A().New<ast::GrantStmt>();
  out->Privs = in->Privs;
  out->ObjectType = in->ObjectType;
  out->Level = in->Level;
  out->Users = hostlessUsers(v, in->Users);
  out->AuthTokenOrTLSOptions = in->AuthTokenOrTLSOptions;
  out->WithGrant = in->WithGrant;
  out->Permissions = in->Permissions;
  out->PermissionsPresent = in->PermissionsPresent;
  return out;
}

// Works as ConvGrant does, without the authentication options and WITH GRANT, which are copied for
// a grant alone.
core::Node* ConvRevoke(FuncConverterVisitor& v, ast::RevokeStmt* in) {
  if (in == nullptr || !v.Target().AccountStatementsRewritten) return in;
  v.ConvertCtx.ReturnSourceSql = false;
  auto* out = v.A().New<ast::RevokeStmt>();
  out->Privs = in->Privs;
  out->ObjectType = in->ObjectType;
  out->Level = in->Level;
  out->Users = hostlessUsers(v, in->Users);
  out->Permissions = in->Permissions;
  out->PermissionsPresent = in->PermissionsPresent;
  return out;
}

namespace {

// The roles as names alone: no Oracle-family target takes a host part.
void hostlessRoles(FuncConverterVisitor& v, core::List<common::auth::RoleIdentity*>& roles) {
  // r is a reference to the list slot, so assigning to it swaps the entry inside the statement.
  // The old identity object is left unchanged; a role without a host part keeps its entry.
  for (common::auth::RoleIdentity*& r : roles) {
    if (r == nullptr || r->Hostname.empty()) continue;
    auto* c = v.A().New<common::auth::RoleIdentity>();
    c->Username = r->Username;
    r = c;
  }
}

}  // namespace

// Edits the role list of the given statement in place and returns that same statement. Null means
// the statement is none of the four role forms, so the caller can try something else.
core::Node* ConvRoleStmt(FuncConverterVisitor& v, core::StmtNode* stmt) {
  if (auto* s = core::dyn_cast<ast::GrantRoleStmt>(stmt)) {
    hostlessRoles(v, s->Roles);
    return s;
  }
  if (auto* s = core::dyn_cast<ast::RevokeRoleStmt>(stmt)) {
    hostlessRoles(v, s->Roles);
    return s;
  }
  if (auto* s = core::dyn_cast<ast::SetRoleStmt>(stmt)) {
    hostlessRoles(v, s->RoleList);
    return s;
  }
  if (auto* s = core::dyn_cast<ast::SetDefaultRoleStmt>(stmt)) {
    hostlessRoles(v, s->RoleList);
    return s;
  }
  return nullptr;
}

}  // namespace quorin::oracle_parser::convert2oracle::convert
