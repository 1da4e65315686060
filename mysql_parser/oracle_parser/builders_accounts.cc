#include "mysql_parser/oracle_parser/builders_accounts.h"

#include <cstdint>
#include <string_view>
#include <variant>

#include "common/ast/trees.h"
#include "common/dbbase/privilege.h"
#include "common/lexer/cells.h"
#include "mysql_parser/oracle_parser/builders_calls.h"
#include "mysql_parser/oracle_parser/builders_dml.h"
#include "mysql_parser/oracle_parser/yy_parser.h"

namespace quorin::mysql_parser::oracle_parser {

using common::lexer::flagOf;
using common::lexer::reset;

namespace {

// The carriers of MysqlAccounts.
using UserCarrier = MysqlAccounts::UserCarrier;
using RoleCarrier = MysqlAccounts::RoleCarrier;
using UserSpecCarrier = MysqlAccounts::SpecCarrier;
using AuthCarrier = MysqlAccounts::AuthCarrier;
constexpr auto setItem = &MysqlAccounts::setItem;
constexpr auto setStatement = &MysqlAccounts::setStatement;
constexpr auto usersIn = &MysqlAccounts::usersIn;
constexpr auto numberIn = &MysqlAccounts::numberIn;

}  // namespace

void NewSetNames(Parser& p, yySymType& out, const yySymType& charset, const yySymType* collation) {
  auto* v = p.GetArena().New<ast::VariableAssignment>();
  v->Name = "NAMES";
  v->IsSetNames = true;
  yySymType text;
  NewTextLiteral(p, text, charset.ident);
  v->Value = text.expr;
  if (collation != nullptr) {
    NewTextLiteral(p, text, collation->ident);
    v->ExtendValue = core::dyn_cast<common::valueop::ValueExpr>(text.expr);
  }
  reset(out);
  out.item = common::lexer::ItemOf(v);
}

void NewBindAssignment(Parser& p, yySymType& out, const yySymType& name, const yySymType& value) {
  MysqlSets::NewAssignment(p, out, name, value, false);
  common::lexer::NodeIn<ast::VariableAssignment>(out)->IsBindVar = true;
}

void NewQualifiedAssignment(Parser& p, yySymType& out, bool global, const yySymType& qualifier,
                            const yySymType& name, const yySymType& value) {
  if (global) {
    MysqlSets::NewGlobalAssignment(p, out, name, value);
  } else {
    MysqlSets::NewAssignment(p, out, name, value, true);
  }
  common::lexer::NodeIn<ast::VariableAssignment>(out)->Qualifier = qualifier.ident;
}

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

// ---- DROP USER ----

void NewDropUserStmt(Parser& p, yySymType& out, const yySymType& users, bool ifExists) {
  auto* s = p.GetArena().New<ast::DropUserStmt>();
  s->UserList = usersIn(users);
  s->IfExists = ifExists;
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

void NewPrivElem(Parser& p, yySymType& out, const yySymType& type, const yySymType* cols) {
  auto* e = p.GetArena().New<ast::PrivElem>();
  e->Priv = static_cast<common::dbbase::PrivilegeType>(numberIn(type));
  if (cols != nullptr) {
    e->Cols = MysqlDml::columnsOf(p, *cols);
    e->ColsPresent = true;
  }
  setItem(out, e);
}

}  // namespace quorin::mysql_parser::oracle_parser

template struct quorin::common::lexer::SetBuilders<
    quorin::mysql_parser::oracle_parser::MysqlSetTree, quorin::mysql_parser::oracle_parser::Parser>;
template struct quorin::common::lexer::AccountBuilders<
    quorin::mysql_parser::oracle_parser::MysqlAccountTree,
    quorin::mysql_parser::oracle_parser::Parser>;
