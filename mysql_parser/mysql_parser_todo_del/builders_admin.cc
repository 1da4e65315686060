#include "mysql_parser/mysql_parser_todo_del/builders_admin.h"

#include <cstdint>
#include <string_view>

#include "common/lexer/cells.h"
#include "mysql_parser/mysql_parser_todo_del/builders_calls.h"
#include "mysql_parser/mysql_parser_todo_del/builders_ddl.h"
#include "mysql_parser/mysql_parser_todo_del/builders_query.h"
#include "mysql_parser/mysql_parser_todo_del/yy_parser.h"

namespace quorin::mysql_parser::mysql_parser_todo_del {

using common::lexer::flagOf;
using common::lexer::ItemOf;
using common::lexer::NodeIn;
using common::lexer::reset;

namespace {

using UserCarrier = LegacyAccounts::UserCarrier;
using RoleCarrier = LegacyAccounts::RoleCarrier;
// An assignment list rides in a bare SET statement.
using AssignmentCarrier = ast::SetStmt;

void setAdminStatement(yySymType& out, common::ast::StmtNode* s) {
  reset(out);
  out.statement = s;
}

ast::VariableAssignment* newAssignment(Parser& p, std::string_view name, const yySymType& value) {
  auto* v = p.GetArena().New<ast::VariableAssignment>();
  v->Name = name;
  v->Value = value.expr;
  return v;
}

void setAssignment(yySymType& out, ast::VariableAssignment* v) {
  reset(out);
  out.item = ItemOf(v);
}

}  // namespace

bool Int64NumOf(Parser& p, yySymType& out, const yySymType& num) {
  return common::lexer::Int64NumOf(p, out, num);
}

// ---- EXPLAIN, PREPARE, EXECUTE ----

void NewExplainTable(Parser& p, yySymType& out, const yySymType& table, const yySymType* col) {
  common::Arena& a = p.GetArena();
  auto* show = a.New<ast::ShowStmt>();
  show->Tp = ast::ShowColumns;
  show->Table = NodeIn<common::ast::TableName>(table);
  if (col != nullptr) {
    if (auto* c = common::ast::dyn_cast<common::ast::ColumnNameExpr>(col->expr)) {
      show->Column = c->Name;
    }
  }
  auto* s = a.New<ast::ExplainStmt>();
  s->Stmt = show;
  setAdminStatement(out, s);
}

void NewExplainStmt(Parser& p, yySymType& out, const yySymType& stmt, std::string_view format,
                    bool analyze) {
  auto* s = p.GetArena().New<ast::ExplainStmt>();
  s->Stmt = stmt.statement;
  s->Format = format;
  s->Analyze = analyze;
  setAdminStatement(out, s);
}

void NewExplainFor(Parser& p, yySymType& out, std::string_view format, const yySymType& num) {
  auto* s = p.GetArena().New<ast::ExplainForStmt>();
  s->Format = format;
  s->ConnectionID = common::lexer::UnsignedIn(num);
  setAdminStatement(out, s);
}

void NewPrepareStmt(Parser& p, yySymType& out, const yySymType& name, const yySymType& sql) {
  auto* s = p.GetArena().New<ast::PrepareStmt>();
  s->Name = name.ident;
  if (auto* v = sql.expr ? common::ast::dyn_cast<ast::VariableExpr>(sql.expr) : nullptr) {
    s->SQLVar = v;
  } else {
    s->SQLText = sql.ident;
  }
  setAdminStatement(out, s);
}

void NewExecuteStmt(Parser& p, yySymType& out, const yySymType& name, const yySymType* vars) {
  auto* s = p.GetArena().New<ast::ExecuteStmt>();
  s->Name = name.ident;
  if (vars != nullptr) s->UsingVars = LegacyCalls::listIn(*vars)->Values;
  setAdminStatement(out, s);
}

// ---- SHOW ----

void NewShow(Parser& p, yySymType& out, ast::ShowStmtType tp) {
  auto* s = p.GetArena().New<ast::ShowStmt>();
  s->Tp = tp;
  reset(out);
  out.item = ItemOf(s);
}

void ShowTable(yySymType& show, const yySymType& table) {
  NodeIn<ast::ShowStmt>(show)->Table = NodeIn<common::ast::TableName>(table);
}

void ShowDBName(yySymType& show, const yySymType& db) {
  NodeIn<ast::ShowStmt>(show)->DBName = db.ident;
}

void ShowFull(yySymType& show, const yySymType& full) {
  NodeIn<ast::ShowStmt>(show)->Full = flagOf(full);
}

void ShowGlobal(yySymType& show, const yySymType& global) {
  NodeIn<ast::ShowStmt>(show)->GlobalScope = flagOf(global);
}

void ShowIfNotExists(yySymType& show, const yySymType& ifNotExists) {
  NodeIn<ast::ShowStmt>(show)->IfNotExists = flagOf(ifNotExists);
}

void ShowCountErrors(yySymType& show) { NodeIn<ast::ShowStmt>(show)->CountWarningsOrErrors = true; }

void ShowUser(Parser& p, yySymType& show, const yySymType& user, const yySymType* roles) {
  common::Arena& a = p.GetArena();
  auto* s = NodeIn<ast::ShowStmt>(show);
  auto users = LegacyAccounts::usersIn(user);
  if (!users.empty()) s->User = a.New<ast::UserIdentity>(users[0]);
  if (roles != nullptr) {
    for (const ast::RoleIdentity& r : LegacyAccounts::rolesIn(*roles)) {
      s->Roles.push_back(a, a.New<ast::RoleIdentity>(r));
    }
    s->RolesPresent = true;
  }
}

void ShowIndexOf(Parser& p, yySymType& show, const yySymType& name, const yySymType& schema) {
  common::Arena& a = p.GetArena();
  auto* t = a.New<common::ast::TableName>();
  t->Name = common::NewCIStrProWithoutDoubleQuoted(a, name.ident);
  t->SetSchema(a, common::NewCIStrProWithoutDoubleQuoted(a, schema.ident));
  NodeIn<ast::ShowStmt>(show)->Table = t;
}

void ShowTableStatus(Parser& p, yySymType& out, const yySymType& table, const yySymType& parts,
                     const yySymType* index, const yySymType& where) {
  auto* s = p.GetArena().New<ast::ShowStmt>();
  s->Tp = ast::ShowNone;
  s->Table = NodeIn<common::ast::TableName>(table);
  s->Table->SetPartitionNames(p.GetArena(), LegacyQuery::identsIn(parts));
  if (index != nullptr) s->IndexName = common::NewCIStr(p.GetArena(), index->ident);
  s->Where = where.expr;
  setAdminStatement(out, s);
}

void ShowFilter(Parser& p, yySymType& out, const yySymType* like, const yySymType* where) {
  ast::ExprNode* e = nullptr;
  if (like != nullptr) {
    auto* pat = p.GetArena().New<ast::PatternLikeExpr>();
    pat->Pattern = like->expr;
    pat->Escape = '\\';
    e = pat;
  } else if (where != nullptr) {
    e = where->expr;
  }
  reset(out);
  out.expr = e;
}

void NewShowStmt(yySymType& out, const yySymType& show, const yySymType& filter) {
  auto* s = NodeIn<ast::ShowStmt>(show);
  if (auto* pat = filter.expr ? common::ast::dyn_cast<ast::PatternLikeExpr>(filter.expr) : nullptr;
      pat != nullptr && pat->Expr == nullptr) {
    s->Pattern = pat;
  } else {
    s->Where = filter.expr;
  }
  setAdminStatement(out, s);
}

// ---- SET ----

void NewSetStmt(Parser& p, yySymType& out, const yySymType& list) {
  auto* s = p.GetArena().New<ast::SetStmt>();
  s->Variables = NodeIn<AssignmentCarrier>(list)->Variables;
  setAdminStatement(out, s);
}

void NewAssignmentList(Parser& p, yySymType& out, const yySymType* list, const yySymType& a) {
  auto* holder = list ? NodeIn<AssignmentCarrier>(*list) : p.GetArena().New<AssignmentCarrier>();
  holder->Variables.push_back(p.GetArena(), NodeIn<ast::VariableAssignment>(a));
  reset(out);
  out.item = ItemOf(holder);
}

void NewSystemAssignment(Parser& p, yySymType& out, bool global, const yySymType& name,
                         const yySymType& value) {
  ast::VariableAssignment* v = newAssignment(p, name.ident, value);
  v->IsSystem = true;
  v->IsGlobal = global;
  setAssignment(out, v);
}

void NewAtAtAssignment(Parser& p, yySymType& out, const yySymType& tok, const yySymType& value) {
  yySymType var;
  NewSystemVariable(p, var, tok);
  auto* e = static_cast<ast::VariableExpr*>(var.expr);
  ast::VariableAssignment* v = newAssignment(p, e->Name, value);
  v->IsSystem = true;
  v->IsGlobal = e->IsGlobal;
  setAssignment(out, v);
}

void NewUserAssignment(Parser& p, yySymType& out, const yySymType& tok, const yySymType& value) {
  std::string_view name = tok.ident;
  if (name.starts_with('@')) name.remove_prefix(1);
  setAssignment(out, newAssignment(p, name, value));
}

void JoinVariableName(Parser& p, yySymType& out, const yySymType& first, const yySymType& second) {
  std::string joined(first.ident);
  joined.append(".").append(second.ident);
  std::string_view name = p.GetArena().CopyText(joined);
  reset(out);
  out.ident = name;
}

void NewSetWord(Parser& p, yySymType& out, std::string_view word) {
  common::ast::ExprNode* v = common::ast::NewValueExpr(p.GetArena(), common::valueop::Value(word),
                                                       p.Charset(), p.Collation());
  reset(out);
  out.expr = v;
}

void NewSetNames(Parser& p, yySymType& out, const yySymType* charset, const yySymType* collation) {
  yySymType value;
  if (charset != nullptr) {
    NewTextLiteral(p, value, charset->ident);
  } else {
    value.expr = p.GetArena().New<ast::DefaultExpr>();
  }
  ast::VariableAssignment* v = newAssignment(p, "SetNAMES", value);
  if (collation != nullptr) {
    yySymType text;
    NewTextLiteral(p, text, collation->ident);
    v->ExtendValue = common::ast::dyn_cast<common::valueop::ValueExpr>(text.expr);
  }
  setAssignment(out, v);
}

void NewSetCharset(Parser& p, yySymType& out, const yySymType& value) {
  setAssignment(out, newAssignment(p, "SetCharset", value));
}

void NewCharsetValue(Parser& p, yySymType& out, const yySymType& name) {
  NewTextLiteral(p, out, name.ident);
}

void NewSetTransaction(Parser& p, yySymType& out, const yySymType& list, bool global,
                       bool oneShot) {
  auto* s = p.GetArena().New<ast::SetStmt>();
  s->Variables = NodeIn<AssignmentCarrier>(list)->Variables;
  for (ast::VariableAssignment* v : s->Variables) {
    if (global) v->IsGlobal = true;
    if (oneShot && v->Name == "tx_isolation") v->Name = "tx_isolation_one_shot";
  }
  setAdminStatement(out, s);
}

void NewTransactionChar(Parser& p, yySymType& out, std::string_view name, std::string_view value) {
  yySymType text;
  NewSetWord(p, text, value);
  ast::VariableAssignment* v = newAssignment(p, name, text);
  v->IsSystem = true;
  yySymType one;
  setAssignment(one, v);
  NewAssignmentList(p, out, nullptr, one);
}

void AppendTransactionChars(Parser& p, yySymType& out, const yySymType& list,
                            const yySymType& more) {
  auto* holder = NodeIn<AssignmentCarrier>(list);
  for (ast::VariableAssignment* v : NodeIn<AssignmentCarrier>(more)->Variables) {
    holder->Variables.push_back(p.GetArena(), v);
  }
  reset(out);
  out.item = ItemOf(holder);
}

void NewSetPasswordStmt(Parser& p, yySymType& out, const yySymType* user, const yySymType& pwd,
                        bool func) {
  common::Arena& a = p.GetArena();
  auto* s = a.New<ast::SetPasswordStmt>();
  if (user != nullptr) {
    auto users = LegacyAccounts::usersIn(*user);
    if (!users.empty()) s->User = a.New<ast::UserIdentity>(users[0]);
  }
  s->Password = pwd.ident;
  s->PasswordFunc = func;
  setAdminStatement(out, s);
}

// ---- users and roles ----

void NewUsername(Parser& p, yySymType& out, const yySymType& name, const yySymType* host) {
  ast::UserIdentity u;
  u.Username = name.ident;
  u.Hostname = common::lexer::HostOf(p.GetArena(), host);
  auto* c = p.GetArena().New<UserCarrier>();
  c->UserList.push_back(p.GetArena(), u);
  LegacyAccounts::setItem(out, c);
}

void NewCurrentUser(Parser& p, yySymType& out) {
  ast::UserIdentity u;
  u.CurrentUser = true;
  auto* c = p.GetArena().New<UserCarrier>();
  c->UserList.push_back(p.GetArena(), u);
  LegacyAccounts::setItem(out, c);
}

void NewRolename(Parser& p, yySymType& out, const yySymType& name, const yySymType* host) {
  auto* c = p.GetArena().New<RoleCarrier>();
  c->RoleList.push_back(p.GetArena(),
                        ast::RoleIdentity{name.ident, common::lexer::HostOf(p.GetArena(), host)});
  LegacyAccounts::setItem(out, c);
}

// ---- CREATE USER, CREATE ROLE, ALTER USER, RENAME USER ----

void NewAlterCurrentUser(Parser& p, yySymType& out, const yySymType& ifExists,
                         const yySymType& pwd) {
  auto* a = p.GetArena().New<ast::AuthOption>();
  a->ByAuthString = true;
  a->AuthString = pwd.ident;
  auto* s = p.GetArena().New<ast::AlterUserStmt>();
  s->IfExists = flagOf(ifExists);
  s->CurrentAuth = a;
  reset(out);
  out.statement = s;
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
  auto* c = p.GetArena().New<LegacyAccounts::AuthCarrier>();
  c->CurrentAuth = a;
  LegacyAccounts::setItem(out, c);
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
  if (count != nullptr) o.Count = common::lexer::NumIn(*count);
  auto* c = p.GetArena().New<LegacyAccounts::SpecCarrier>();
  c->PasswordOrLockOptions.push_back(p.GetArena(), o);
  LegacyAccounts::setItem(out, c);
}

void NewUserToUserList(Parser& p, yySymType& out, const yySymType* list, const yySymType& from,
                       const yySymType& to) {
  common::Arena& a = p.GetArena();
  auto* pair = a.New<ast::UserToUser>();
  if (auto u = LegacyAccounts::usersIn(from); !u.empty()) pair->OldUser = u[0];
  if (auto u = LegacyAccounts::usersIn(to); !u.empty()) pair->NewUser = u[0];
  auto* c = list ? NodeIn<ast::RenameUserStmt>(*list) : a.New<ast::RenameUserStmt>();
  c->UserToUsers.push_back(a, pair);
  LegacyAccounts::setItem(out, c);
}

void NewRenameUserStmt(Parser& p, yySymType& out, const yySymType& list) {
  auto* s = p.GetArena().New<ast::RenameUserStmt>();
  s->UserToUsers = NodeIn<ast::RenameUserStmt>(list)->UserToUsers;
  reset(out);
  out.statement = s;
}

// ---- GRANT and REVOKE ----

void NewGrantLevel(Parser& p, yySymType& out, ast::GrantLevelType level, const yySymType* db,
                   const yySymType* table) {
  common::Arena& a = p.GetArena();
  auto* l = a.New<ast::GrantLevel>();
  l->Level = level;
  if (db != nullptr) l->DBName = db->ident;
  if (table != nullptr) l->TableName = table->ident;
  auto* c = a.New<LegacyAccounts::LevelCarrier>();
  c->Level = l;
  LegacyAccounts::setItem(out, c);
}

bool NewRevokeRoleStmt(Parser& p, yySymType& out, const yySymType& items, const yySymType& users) {
  common::Arena& a = p.GetArena();
  auto list = LegacyAccounts::itemsIn(items);
  if (!common::lexer::IsRevokeAllGrant(a, list)) {
    auto* s = a.New<ast::RevokeRoleStmt>();
    if (!LegacyAccounts::converted(p, common::lexer::ConvertToRole(a, list), s->Roles)) {
      return false;
    }
    s->Users = LegacyAccounts::usersIn(users);
    reset(out);
    out.statement = s;
    return true;
  }
  auto* s = a.New<ast::RevokeStmt>();
  for (common::dbbase::PrivilegeType t : {common::dbbase::AllPriv, common::dbbase::GrantPriv}) {
    auto* e = a.New<ast::PrivElem>();
    e->Priv = t;
    s->Privs.push_back(a, e);
  }
  s->ObjectType = ast::ObjectTypeNone;
  s->Level = a.New<ast::GrantLevel>();
  s->Level->Level = ast::GrantLevelGlobal;
  for (const ast::UserIdentity& u : LegacyAccounts::usersIn(users)) {
    ast::UserSpec spec;
    spec.User = u;
    s->Users.push_back(a, spec);
  }
  reset(out);
  out.statement = s;
  return true;
}

void NewExtendedPriv(Parser& p, yySymType& out, const yySymType* list, const yySymType& word) {
  common::lexer::JoinPrivWords(p.GetArena(), out, list, word);
}

void NewPrivElem(Parser& p, yySymType& out, const yySymType& type, const yySymType* cols) {
  auto* e = p.GetArena().New<ast::PrivElem>();
  e->Priv = static_cast<common::dbbase::PrivilegeType>(common::lexer::NumIn(type));
  if (cols != nullptr) {
    e->Cols = Ddl::columnsIn(p, *cols);
    e->ColsPresent = true;
  }
  LegacyAccounts::setItem(out, e);
}

}  // namespace quorin::mysql_parser::mysql_parser_todo_del
