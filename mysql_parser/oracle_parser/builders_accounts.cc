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

// The carriers of MysqlAccounts, and that of a grant level.
using UserCarrier = MysqlAccounts::UserCarrier;
using RoleCarrier = MysqlAccounts::RoleCarrier;
using UserSpecCarrier = MysqlAccounts::SpecCarrier;
using AuthCarrier = MysqlAccounts::AuthCarrier;
using LevelCarrier = ast::GrantStmt;
constexpr auto setItem = &MysqlAccounts::setItem;
constexpr auto setStatement = &MysqlAccounts::setStatement;
constexpr auto usersIn = &MysqlAccounts::usersIn;
constexpr auto rolesIn = &MysqlAccounts::rolesIn;
constexpr auto specsIn = &MysqlAccounts::specsIn;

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

void NewRolename(Parser& p, yySymType& out, const yySymType& name) {
  auto* c = p.GetArena().New<RoleCarrier>();
  c->RoleList.push_back(p.GetArena(), ast::RoleIdentity{name.ident, "%"});
  setItem(out, c);
}

// ---- DROP USER and ROLE ----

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

void NewLockOption(Parser& p, yySymType& out, int64_t type, const yySymType* count) {
  ast::PasswordOrLockOption o;
  o.Type = type;
  if (count != nullptr) o.Count = numberIn(*count);
  auto* c = p.GetArena().New<UserSpecCarrier>();
  c->PasswordOrLockOptions.push_back(p.GetArena(), o);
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
  if (!MysqlAccounts::converted(p, convertToPriv(p.GetArena(), itemsIn(privs)), s->Privs))
    return false;
  s->ObjectType = static_cast<ast::ObjectTypeType>(numberIn(objType));
  s->Level = NodeIn<LevelCarrier>(level)->Level;
  s->Users = specsIn(users);
  s->WithGrant = flagOf(withGrant);
  setStatement(out, s);
  return true;
}

bool NewGrantRoleStmt(Parser& p, yySymType& out, const yySymType& roles, const yySymType& users) {
  return MysqlAccounts::NewGrantRoleStmt(p, out, itemsIn(roles), users);
}

bool NewRevokeStmt(Parser& p, yySymType& out, const yySymType& privs, const yySymType& objType,
                   const yySymType& level, const yySymType& users) {
  auto* s = p.GetArena().New<ast::RevokeStmt>();
  if (!MysqlAccounts::converted(p, convertToPriv(p.GetArena(), itemsIn(privs)), s->Privs))
    return false;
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
  if (!MysqlAccounts::converted(p, convertToRole(a, items), s->Roles)) return false;
  s->Users = usersIn(users);
  setStatement(out, s);
  return true;
}

}  // namespace quorin::mysql_parser::oracle_parser

template struct quorin::common::lexer::SetBuilders<
    quorin::mysql_parser::oracle_parser::MysqlSetTree, quorin::mysql_parser::oracle_parser::Parser>;
template struct quorin::common::lexer::AccountBuilders<
    quorin::mysql_parser::oracle_parser::MysqlAccountTree,
    quorin::mysql_parser::oracle_parser::Parser>;
