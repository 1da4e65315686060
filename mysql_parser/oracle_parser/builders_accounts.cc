#include "mysql_parser/oracle_parser/builders_accounts.h"

#include <cstdint>
#include <string_view>
#include <variant>

#include "common/dbbase/privilege.h"
#include "common/lexer/cells.h"
#include "mysql_parser/oracle_parser/builders_dml.h"
#include "mysql_parser/oracle_parser/yy_parser.h"

namespace quorin::mysql_parser::oracle_parser {

namespace core = common::ast;
using common::lexer::flagOf;
using common::lexer::ItemOf;
using common::lexer::NodeIn;
using common::lexer::reset;

namespace {

// Carriers of the lists and records that are no nodes: users, roles (and a
// SET ROLE option), user specifications with password-or-lock options, an
// IDENTIFIED part with a comment option, and a grant level.
using UserCarrier = ast::DropUserStmt;
using RoleCarrier = ast::SetRoleStmt;
using UserSpecCarrier = ast::CreateUserStmt;
using AuthCarrier = ast::AlterUserStmt;
using LevelCarrier = ast::GrantStmt;

// The items of a GRANT or REVOKE list; it lives only while the list is parsed.
class RoleOrPrivList final : public ast::NodeImpl<RoleOrPrivList> {
 public:
  static constexpr core::NodeKind kKind = core::MakeKind(core::TreeId::MySql, 0x0FFF);
  core::List<ast::RoleOrPriv> Items;

  static constexpr auto ChildSlots() { return core::NoChildren(); }
  Status Restore(common::format::RestoreCtx&) override {
    return core::NotSupported("RoleOrPrivList");
  }
};

int64_t numberIn(const yySymType& v) {
  const auto* i = std::get_if<int64_t>(&v.item.v);
  return i ? *i : 0;
}

void setItem(yySymType& out, const core::Node* n) {
  reset(out);
  out.item = ItemOf(n);
}

void setStatement(yySymType& out, core::StmtNode* s) {
  reset(out);
  out.statement = s;
}

core::List<ast::UserIdentity> usersIn(const yySymType& v) {
  auto* c = NodeIn<UserCarrier>(v);
  return c ? c->UserList : core::List<ast::UserIdentity>{};
}

core::List<ast::RoleIdentity> rolesIn(const yySymType& v) {
  auto* c = NodeIn<RoleCarrier>(v);
  return c ? c->RoleList : core::List<ast::RoleIdentity>{};
}

core::List<ast::UserSpec> specsIn(const yySymType& v) {
  auto* c = NodeIn<UserSpecCarrier>(v);
  return c ? c->Specs : core::List<ast::UserSpec>{};
}

core::List<ast::PasswordOrLockOption> lockOptionsIn(const yySymType& v) {
  auto* c = NodeIn<UserSpecCarrier>(v);
  return c ? c->PasswordOrLockOptions : core::List<ast::PasswordOrLockOption>{};
}

const ast::CommentOrAttributeOption* commentIn(const yySymType& v) {
  auto* c = NodeIn<AuthCarrier>(v);
  return c ? c->CommentOrAttributeOption : nullptr;
}

core::List<ast::RoleOrPriv> itemsIn(const yySymType& v) {
  auto* c = NodeIn<RoleOrPrivList>(v);
  return c ? c->Items : core::List<ast::RoleOrPriv>{};
}

// An account made of a role's names.
ast::UserIdentity accountOf(const ast::RoleIdentity& r) {
  ast::UserIdentity u;
  u.Username = r.Username;
  u.Hostname = r.Hostname;
  return u;
}

template <class T>
bool converted(Parser& p, Result<T> r, T& into) {
  if (!r) {
    p.Lexer().AppendError(r.error());
    return false;
  }
  into = *r;
  return true;
}

}  // namespace

// ---- GRANT and REVOKE lists ----

bool isRevokeAllGrant(common::Arena& arena, const core::List<ast::RoleOrPriv>& list) {
  return common::lexer::IsRevokeAllGrant(arena, list);
}

Result<core::List<ast::RoleIdentity>> convertToRole(common::Arena& arena,
                                                    const core::List<ast::RoleOrPriv>& list) {
  return common::lexer::ConvertToRole(arena, list);
}

Result<core::List<ast::PrivElem*>> convertToPriv(common::Arena& arena,
                                                 const core::List<ast::RoleOrPriv>& list) {
  return common::lexer::ConvertToPriv(arena, list);
}

// ---- user and role names ----

void NewUsername(Parser& p, yySymType& out, const yySymType& name, const yySymType* host) {
  ast::UserIdentity u;
  u.Username = name.ident;
  u.Hostname = common::lexer::HostOf(p.GetArena(), host);
  auto* c = p.GetArena().New<UserCarrier>();
  c->UserList.push_back(p.GetArena(), u);
  setItem(out, c);
}

void NewCurrentUser(Parser& p, yySymType& out) {
  ast::UserIdentity u;
  u.CurrentUser = true;
  auto* c = p.GetArena().New<UserCarrier>();
  c->UserList.push_back(p.GetArena(), u);
  setItem(out, c);
}

void AppendUsernameList(Parser& p, yySymType& out, const yySymType& list, const yySymType& user) {
  for (const ast::UserIdentity& u : usersIn(user)) {
    NodeIn<UserCarrier>(list)->UserList.push_back(p.GetArena(), u);
  }
  out.item = list.item;
}

void NewRolename(Parser& p, yySymType& out, const yySymType& name) {
  auto* c = p.GetArena().New<RoleCarrier>();
  c->RoleList.push_back(p.GetArena(), ast::RoleIdentity{name.ident, "%"});
  setItem(out, c);
}

void AppendRolenameList(Parser& p, yySymType& out, const yySymType& list, const yySymType& role) {
  for (const ast::RoleIdentity& r : rolesIn(role)) {
    NodeIn<RoleCarrier>(list)->RoleList.push_back(p.GetArena(), r);
  }
  out.item = list.item;
}

// ---- SET ROLE, DROP USER and ROLE ----

void NewRoleOpt(Parser& p, yySymType& out, ast::SetRoleStmtType t, const yySymType* roles) {
  auto* s = p.GetArena().New<ast::SetRoleStmt>();
  s->SetRoleOpt = t;
  if (roles != nullptr) s->RoleList = rolesIn(*roles);
  setItem(out, s);
}

void NewSetRoleStmt(Parser&, yySymType& out, const yySymType& opt) {
  setStatement(out, NodeIn<ast::SetRoleStmt>(opt));
}

void NewSetDefaultRoleStmt(Parser& p, yySymType& out, const yySymType& opt,
                           const yySymType& users) {
  auto* o = NodeIn<ast::SetRoleStmt>(opt);
  auto* s = p.GetArena().New<ast::SetDefaultRoleStmt>();
  s->SetRoleOpt = o->SetRoleOpt;
  s->RoleList = o->RoleList;
  s->UserList = usersIn(users);
  setStatement(out, s);
}

void NewDropUserStmt(Parser& p, yySymType& out, const yySymType& users, bool ifExists) {
  auto* s = p.GetArena().New<ast::DropUserStmt>();
  s->UserList = usersIn(users);
  s->IfExists = ifExists;
  setStatement(out, s);
}

void NewDropRoleStmt(Parser& p, yySymType& out, const yySymType& roles, bool ifExists) {
  auto* s = p.GetArena().New<ast::DropUserStmt>();
  s->IsDropRole = true;
  s->IfExists = ifExists;
  for (const ast::RoleIdentity& r : rolesIn(roles))
    s->UserList.push_back(p.GetArena(), accountOf(r));
  setStatement(out, s);
}

// ---- CREATE USER, CREATE ROLE, ALTER USER ----

void NewCreateUserStmt(Parser& p, yySymType& out, const yySymType& ifNotExists,
                       const yySymType& specs, const yySymType& options, const yySymType& comment) {
  auto* s = p.GetArena().New<ast::CreateUserStmt>();
  s->IfNotExists = flagOf(ifNotExists);
  s->Specs = specsIn(specs);
  s->PasswordOrLockOptions = lockOptionsIn(options);
  s->CommentOrAttributeOption = commentIn(comment);
  setStatement(out, s);
}

void NewCreateRoleStmt(Parser& p, yySymType& out, const yySymType& ifNotExists,
                       const yySymType& specs) {
  auto* s = p.GetArena().New<ast::CreateUserStmt>();
  s->IsCreateRole = true;
  s->IfNotExists = flagOf(ifNotExists);
  s->Specs = specsIn(specs);
  setStatement(out, s);
}

void NewAlterUserStmt(Parser& p, yySymType& out, const yySymType& ifExists, const yySymType& specs,
                      const yySymType& options, const yySymType& comment) {
  auto* s = p.GetArena().New<ast::AlterUserStmt>();
  s->IfExists = flagOf(ifExists);
  s->Specs = specsIn(specs);
  s->PasswordOrLockOptions = lockOptionsIn(options);
  s->CommentOrAttributeOption = commentIn(comment);
  setStatement(out, s);
}

void NewAlterCurrentUser(Parser& p, yySymType& out, const yySymType& ifExists,
                         const yySymType& pwd) {
  auto* a = p.GetArena().New<ast::AuthOption>();
  a->ByAuthString = true;
  a->AuthString = pwd.ident;
  auto* s = p.GetArena().New<ast::AlterUserStmt>();
  s->IfExists = flagOf(ifExists);
  s->CurrentAuth = a;
  setStatement(out, s);
}

void AppendUserSpecList(Parser& p, yySymType& out, const yySymType& list, const yySymType& spec) {
  for (const ast::UserSpec& s : specsIn(spec)) {
    NodeIn<UserSpecCarrier>(list)->Specs.push_back(p.GetArena(), s);
  }
  out.item = list.item;
}

void NewUserSpec(Parser& p, yySymType& out, const yySymType& user, const yySymType& auth) {
  ast::UserSpec spec;
  if (core::List<ast::UserIdentity> users = usersIn(user); !users.empty()) spec.User = users[0];
  if (auto* a = NodeIn<AuthCarrier>(auth)) spec.AuthOpt = a->CurrentAuth;
  auto* c = p.GetArena().New<UserSpecCarrier>();
  c->Specs.push_back(p.GetArena(), spec);
  setItem(out, c);
}

void NewRoleSpec(Parser& p, yySymType& out, const yySymType& role) {
  ast::UserSpec spec;
  spec.IsRole = true;
  if (core::List<ast::RoleIdentity> roles = rolesIn(role); !roles.empty()) {
    spec.User = accountOf(roles[0]);
  }
  auto* c = p.GetArena().New<UserSpecCarrier>();
  c->Specs.push_back(p.GetArena(), spec);
  setItem(out, c);
}

void NewAuthOption(Parser& p, yySymType& out, const yySymType& text, bool hash) {
  auto* a = p.GetArena().New<ast::AuthOption>();
  if (hash) {
    a->ByHashString = true;
    a->HashString = text.ident;
  } else {
    a->ByAuthString = true;
    a->AuthString = text.ident;
  }
  auto* c = p.GetArena().New<AuthCarrier>();
  c->CurrentAuth = a;
  setItem(out, c);
}

void HexHashString(yySymType& out, const yySymType& lit) {
  std::string_view bytes;
  if (const auto* h = std::get_if<common::valueop::HexLiteral>(&lit.item.v)) bytes = h->ToString();
  reset(out);
  out.ident = bytes;
}

void AppendLockOptionList(Parser& p, yySymType& out, const yySymType& list, const yySymType& opt) {
  auto* c = NodeIn<UserSpecCarrier>(list);
  for (const ast::PasswordOrLockOption& o : lockOptionsIn(opt)) {
    c->PasswordOrLockOptions.push_back(p.GetArena(), o);
  }
  out.item = list.item;
}

void NewLockOption(Parser& p, yySymType& out, int64_t type, const yySymType* count) {
  ast::PasswordOrLockOption o;
  o.Type = type;
  if (count != nullptr) o.Count = numberIn(*count);
  auto* c = p.GetArena().New<UserSpecCarrier>();
  c->PasswordOrLockOptions.push_back(p.GetArena(), o);
  setItem(out, c);
}

void NewCommentOption(Parser& p, yySymType& out, const yySymType& text) {
  auto* o = p.GetArena().New<ast::CommentOrAttributeOption>();
  o->Type = ast::UserCommentType;
  o->Value = text.ident;
  auto* c = p.GetArena().New<AuthCarrier>();
  c->CommentOrAttributeOption = o;
  setItem(out, c);
}

// ---- GRANT and REVOKE ----

void NewExtendedPriv(Parser& p, yySymType& out, const yySymType* list, const yySymType& word) {
  common::lexer::JoinPrivWords(p.GetArena(), out, list, word);
}

void NewRoleOrPriv(Parser& p, yySymType& out, const yySymType& item) {
  ast::RoleOrPriv rp;
  if (auto* e = NodeIn<ast::PrivElem>(item)) {
    rp.PrivNode = e;
  } else if (auto* roles = NodeIn<RoleCarrier>(item); roles && !roles->RoleList.empty()) {
    rp.Role = &roles->RoleList[0];
  } else {
    rp.Symbols = item.ident;
  }
  auto* c = p.GetArena().New<RoleOrPrivList>();
  c->Items.push_back(p.GetArena(), rp);
  setItem(out, c);
}

void AppendRoleOrPrivList(Parser& p, yySymType& out, const yySymType& list, const yySymType& item) {
  auto* c = NodeIn<RoleOrPrivList>(list);
  for (const ast::RoleOrPriv& rp : itemsIn(item)) c->Items.push_back(p.GetArena(), rp);
  out.item = list.item;
}

void NewPrivElem(Parser& p, yySymType& out, const yySymType& type, const yySymType* cols) {
  auto* e = p.GetArena().New<ast::PrivElem>();
  e->Priv = static_cast<common::dbbase::PrivilegeType>(numberIn(type));
  if (cols != nullptr) {
    e->Cols = MysqlDml::columnsOf(p, *cols);
    e->ColsPresent = true;
  }
  setItem(out, e);
}

void NewGrantLevel(Parser& p, yySymType& out, ast::GrantLevelType level, const yySymType* db,
                   const yySymType* table) {
  auto* c = p.GetArena().New<LevelCarrier>();
  c->Level.Level = level;
  if (db != nullptr) c->Level.DBName = db->ident;
  if (table != nullptr) c->Level.TableName = table->ident;
  setItem(out, c);
}

bool NewGrantStmt(Parser& p, yySymType& out, const yySymType& privs, const yySymType& objType,
                  const yySymType& level, const yySymType& users, const yySymType& withGrant) {
  auto* s = p.GetArena().New<ast::GrantStmt>();
  if (!converted(p, convertToPriv(p.GetArena(), itemsIn(privs)), s->Privs)) return false;
  s->ObjectType = static_cast<ast::ObjectTypeType>(numberIn(objType));
  s->Level = NodeIn<LevelCarrier>(level)->Level;
  s->Users = specsIn(users);
  s->WithGrant = flagOf(withGrant);
  setStatement(out, s);
  return true;
}

bool NewGrantRoleStmt(Parser& p, yySymType& out, const yySymType& roles, const yySymType& users) {
  auto* s = p.GetArena().New<ast::GrantRoleStmt>();
  if (!converted(p, convertToRole(p.GetArena(), itemsIn(roles)), s->Roles)) return false;
  s->Users = usersIn(users);
  setStatement(out, s);
  return true;
}

bool NewRevokeStmt(Parser& p, yySymType& out, const yySymType& privs, const yySymType& objType,
                   const yySymType& level, const yySymType& users) {
  auto* s = p.GetArena().New<ast::RevokeStmt>();
  if (!converted(p, convertToPriv(p.GetArena(), itemsIn(privs)), s->Privs)) return false;
  s->ObjectType = static_cast<ast::ObjectTypeType>(numberIn(objType));
  s->Level = NodeIn<LevelCarrier>(level)->Level;
  s->Users = specsIn(users);
  setStatement(out, s);
  return true;
}

bool NewRevokeRoleStmt(Parser& p, yySymType& out, const yySymType& roles, const yySymType& users) {
  common::Arena& a = p.GetArena();
  core::List<ast::RoleOrPriv> items = itemsIn(roles);
  if (isRevokeAllGrant(a, items)) {
    auto* s = a.New<ast::RevokeStmt>();
    for (common::dbbase::PrivilegeType t : {common::dbbase::AllPriv, common::dbbase::GrantPriv}) {
      auto* e = a.New<ast::PrivElem>();
      e->Priv = t;
      s->Privs.push_back(a, e);
    }
    s->ObjectType = ast::ObjectTypeNone;
    s->Level.Level = ast::GrantLevelGlobal;
    for (const ast::UserIdentity& u : usersIn(users)) {
      ast::UserSpec spec;
      spec.User = u;
      s->Users.push_back(a, spec);
    }
    setStatement(out, s);
    return true;
  }
  auto* s = a.New<ast::RevokeRoleStmt>();
  if (!converted(p, convertToRole(a, items), s->Roles)) return false;
  s->Users = usersIn(users);
  setStatement(out, s);
  return true;
}

}  // namespace quorin::mysql_parser::oracle_parser

template struct quorin::common::lexer::SetBuilders<
    quorin::mysql_parser::oracle_parser::MysqlSetTree, quorin::mysql_parser::oracle_parser::Parser>;
