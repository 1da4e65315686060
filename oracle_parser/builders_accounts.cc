#include "oracle_parser/builders_accounts.h"

#include <string>
#include <string_view>
#include <variant>

#include "common/ast/column.h"
#include "common/ast/table.h"
#include "common/ast/trees.h"
#include "common/cistr.h"
#include "common/dbbase/privilege.h"
#include "oracle_parser/ast/ddl_columns.h"
#include "oracle_parser/ast/ddl_objects.h"
#include "oracle_parser/ast/hints.h"
#include "oracle_parser/ast/plsql.h"
#include "oracle_parser/ast/query_clauses.h"
#include "oracle_parser/builders.h"
#include "oracle_parser/builders_dml.h"
#include "oracle_parser/cells.h"
#include "oracle_parser/errors.h"
#include "oracle_parser/helpers.h"
#include "oracle_parser/parser.h"

namespace quorin::oracle_parser {

using common::auth::RoleIdentity;
using common::auth::UserIdentity;

namespace {

// Carriers of the lists and records that are no nodes: users in a bare DROP
// USER, roles (and a SET ROLE option) in a bare SET ROLE, user specifications
// and password-or-lock options in a bare CREATE USER, an IDENTIFIED part and
// a comment option in a bare ALTER USER, permissions and a grant level in a
// bare GRANT, sequence options in a bare CREATE SEQUENCE, locked tables in a
// bare LOCK TABLE.
using UserCarrier = OracleAccounts::UserCarrier;
using RoleCarrier = OracleAccounts::RoleCarrier;
using UserSpecCarrier = OracleAccounts::SpecCarrier;
using AuthCarrier = OracleAccounts::AuthCarrier;
using GrantCarrier = ast::GrantStmt;

template <class T>
T* carrier(Parser& p, const yySymType* v) {
  T* c = v ? NodeIn<T>(*v) : nullptr;
  return c ? c : p.GetArena().New<T>();
}

constexpr auto setItem = &OracleAccounts::setItem;
constexpr auto setAccountStatement = &OracleAccounts::setStatement;
constexpr auto usersIn = &OracleAccounts::usersIn;
constexpr auto specsIn = &OracleAccounts::specsIn;
constexpr auto numberIn = &OracleAccounts::numberIn;

common::CIStrPro accountNameOf(Parser& p, const yySymType& v) {
  return common::CIStrProIn(p.GetArena(), v.ident, v.doubleQuoted);
}

core::List<std::string_view> wordsIn(const yySymType& v) {
  auto* c = NodeIn<GrantCarrier>(v);
  return c ? c->Permissions : core::List<std::string_view>{};
}

core::List<ast::SequenceOption*> seqOptionsIn(const yySymType& v) {
  auto* c = NodeIn<ast::CreateSequenceStmt>(v);
  return c ? c->SeqOptions : core::List<ast::SequenceOption*>{};
}

}  // namespace

// ---- user and role names ----

void NewUsername(Parser& p, yySymType& out, const yySymType& name, const yySymType* host) {
  auto* u = p.GetArena().New<UserIdentity>();
  u->Username = name.ident;
  u->Hostname = common::lexer::HostOf(p.GetArena(), host);
  // Oracle accounts have no host: one not written is not printed either.
  u->IsIgnoreHostname = host == nullptr;
  auto* c = p.GetArena().New<UserCarrier>();
  c->UserList.push_back(p.GetArena(), u);
  setItem(out, c);
}

void NewCurrentUser(Parser& p, yySymType& out) {
  auto* u = p.GetArena().New<UserIdentity>();
  u->CurrentUser = true;
  auto* c = p.GetArena().New<UserCarrier>();
  c->UserList.push_back(p.GetArena(), u);
  setItem(out, c);
}

void NewRolename(Parser& p, yySymType& out, const yySymType& name, const yySymType* host) {
  auto* r = p.GetArena().New<RoleIdentity>();
  r->Username = name.ident;
  r->Hostname = common::lexer::HostOf(p.GetArena(), host);
  auto* c = p.GetArena().New<RoleCarrier>();
  c->RoleList.push_back(p.GetArena(), r);
  setItem(out, c);
}

// ---- SET ROLE, DROP USER and ROLE ----

void NewDropUserStmt(Parser& p, yySymType& out, const yySymType& users, bool ifExists,
                     bool cascade) {
  auto* s = p.GetArena().New<ast::DropUserStmt>();
  s->UserList = usersIn(users);
  s->IfExists = ifExists;
  s->IsCascade = cascade;
  setAccountStatement(out, s);
}

// ---- CREATE USER, CREATE ROLE, ALTER USER ----

void NewOracleCreateUser(Parser& p, yySymType& out, const yySymType& user, const yySymType& pwd,
                         bool quoted, const yySymType& tablespace) {
  auto* auth = p.GetArena().New<ast::AuthOption>();
  auth->ByAuthString = true;
  auth->AuthString = common::CIStrProIn(p.GetArena(), pwd.ident, quoted && pwd.doubleQuoted);
  auto* spec = p.GetArena().New<ast::UserSpec>();
  core::List<UserIdentity*> users = usersIn(user);
  spec->User = users.empty() ? nullptr : users[0];
  spec->AuthOpt = auth;
  auto* s = p.GetArena().New<ast::CreateUserStmt>();
  s->Specs.push_back(p.GetArena(), spec);
  if (!tablespace.ident.empty()) s->DefaultTableSpaceName = accountNameOf(p, tablespace);
  setAccountStatement(out, s);
}

void NewAuthOption(Parser& p, yySymType& out, const yySymType& pwd, bool doubleQuoted) {
  auto* a = p.GetArena().New<ast::AuthOption>();
  a->ByAuthString = true;
  a->AuthString = common::CIStrProIn(p.GetArena(), pwd.ident, doubleQuoted);
  auto* c = p.GetArena().New<AuthCarrier>();
  c->CurrentAuth = a;
  setItem(out, c);
}

void NewLockOption(Parser& p, yySymType& out, ast::PasswordOrLockOptionType t,
                   const yySymType* count) {
  auto* o = p.GetArena().New<ast::PasswordOrLockOption>();
  o->Type = t;
  if (count != nullptr) o->Count = numberIn(*count);
  auto* c = p.GetArena().New<UserSpecCarrier>();
  c->PasswordOrLockOptions.push_back(p.GetArena(), o);
  setItem(out, c);
}

// ---- GRANT and REVOKE ----

bool AddPermission(Parser& p, yySymType& out, const yySymType* list, const yySymType& word) {
  auto* c = carrier<GrantCarrier>(p, list);
  auto [l, msg] = add_permission(p.GetArena(), c->Permissions, word.ident);
  if (!msg.empty()) {
    p.Lexer().AppendError(p.Lexer().Errorf("%s", msg));
    return false;
  }
  c->Permissions = l;
  setItem(out, c);
  return true;
}

void NewExtendedPriv(Parser& p, yySymType& out, const yySymType* list, const yySymType& word) {
  common::lexer::JoinPrivWords(p.GetArena(), out, list, word);
}

void NewPrivElem(Parser& p, yySymType& out, const yySymType& type, const yySymType* cols) {
  auto* e = p.GetArena().New<ast::PrivElem>();
  e->Priv = static_cast<common::dbbase::PrivilegeType>(numberIn(type));
  if (cols != nullptr) {
    e->Cols = ColumnNamesOf(p, *cols);
    e->ColsPresent = true;
  }
  setItem(out, e);
}

void NewGrantWords(Parser& p, yySymType& out, const yySymType& words, const yySymType& users) {
  auto* s = p.GetArena().New<ast::GrantStmt>();
  s->ObjectType = static_cast<ast::ObjectTypeType>(0);
  s->Users = specsIn(users);
  s->Permissions = wordsIn(words);
  s->PermissionsPresent = true;
  setAccountStatement(out, s);
}

void NewRevokeWords(Parser& p, yySymType& out, const yySymType& words, const yySymType& users) {
  auto* s = p.GetArena().New<ast::RevokeStmt>();
  s->ObjectType = static_cast<ast::ObjectTypeType>(0);
  s->Users = specsIn(users);
  s->Permissions = wordsIn(words);
  s->PermissionsPresent = true;
  setAccountStatement(out, s);
}

// ---- sequences ----

void SignedNumOf(Parser&, yySymType& out, const yySymType& num, bool negative) {
  common::valueop::Value v;
  if (const auto* i = std::get_if<int64_t>(&num.item.v)) {
    v = negative ? -*i : *i;
  } else if (const auto* u = std::get_if<uint64_t>(&num.item.v)) {
    if (negative && *u == uint64_t{1} << 63) {
      v = INT64_MIN;
    } else {
      v = negative;
    }
  } else if (num.ident.find_first_of(".eE") != std::string_view::npos) {
    v = num.ident;
  } else {
    v = negative;
  }
  reset(out);
  out.item = v;
}

bool NewSeqOption(Parser& p, yySymType& out, ast::SequenceOptionType t, const yySymType* num) {
  auto* o = p.GetArena().New<ast::SequenceOption>();
  o->Tp = t;
  if (num != nullptr) {
    if (const auto* i = std::get_if<int64_t>(&num->item.v)) {
      o->IntValue = *i;
    } else if (const auto* neg = std::get_if<bool>(&num->item.v);
               neg && (t == ast::SequenceMaxValue || t == ast::SequenceMinValue)) {
      // Bounds beyond 64 bits stand for the largest or smallest value.
      o->IntValue = *neg ? INT64_MIN : INT64_MAX;
    } else {
      NoNodeToBuild(p);
      return false;
    }
  }
  setItem(out, o);
  return true;
}

void NewSeqOptionList(Parser& p, yySymType& out, const yySymType* list, const yySymType& opt) {
  auto* c = carrier<ast::CreateSequenceStmt>(p, list);
  c->SeqOptions.push_back(p.GetArena(), NodeIn<ast::SequenceOption>(opt));
  setItem(out, c);
}

void NewCreateSequenceStmt(Parser& p, yySymType& out, const yySymType& name,
                           const yySymType& options) {
  auto* s = p.GetArena().New<ast::CreateSequenceStmt>();
  s->Name = NodeIn<core::TableName>(name);
  s->SeqOptions = seqOptionsIn(options);
  setAccountStatement(out, s);
}

void NewAlterSequenceStmt(Parser& p, yySymType& out, const yySymType& name,
                          const yySymType& options) {
  auto* s = p.GetArena().New<ast::AlterSequenceStmt>();
  s->Name = NodeIn<core::TableName>(name);
  s->SeqOptions = seqOptionsIn(options);
  setAccountStatement(out, s);
}

void NewDropSequenceStmt(Parser& p, yySymType& out, const yySymType& ifExists,
                         const yySymType& names) {
  auto* s = p.GetArena().New<ast::DropSequenceStmt>();
  s->IfExists = flagOf(ifExists);
  if (auto* l = NodeIn<ast::DeleteTableList>(names)) s->Sequences = l->Tables;
  setAccountStatement(out, s);
}

void NewIdentityOption(Parser& p, yySymType& out, const yySymType& kind, const yySymType& options) {
  auto* o = p.GetArena().New<ast::ColumnOption>();
  o->Tp = static_cast<ast::ColumnOptionType>(numberIn(kind));
  o->IdentityOptions = seqOptionsIn(options);
  setItem(out, o);
}

bool EncryptionOf(Parser& p, yySymType& out, const yySymType& lit) {
  // The value stays the literal's text.
  out.ident = lit.ident;
  std::string_view v = lit.ident;
  if (v == "Y" || v == "y") {
    p.Lexer().AppendError(
        p.Lexer().Errorf("The ENCRYPTION 子句已被解析但所有存储引擎都将其忽略。"));
    lastErrorAsWarn(p);
  } else if (v != "N" && v != "n") {
    p.Lexer().AppendError(ErrWrongValue.GenWithStackByArgs({"argument (should be Y or N)", v}));
    return false;
  }
  return true;
}

// ---- CALL, table locks and ALTER INDEX ----

core::List<ast::TableOptimizerHint*> OracleUtilityTree::HintsIn(const yySymType& v) {
  return oracle_parser::HintsIn(v);
}

// ---- synonyms and stored units ----

void NewObjectName(Parser& p, yySymType& out, const yySymType* schema, const yySymType& name) {
  auto* o = p.GetArena().New<ast::ObjectName>();
  if (schema != nullptr) o->Schema = accountNameOf(p, *schema);
  o->Name = accountNameOf(p, name);
  setItem(out, o);
}

void NewCreateSynonymStmt(Parser& p, yySymType& out, const yySymType& orReplace,
                          const yySymType& editionable, const yySymType& isPublic,
                          const yySymType& name, const yySymType& sharing,
                          const yySymType& object) {
  auto* s = p.GetArena().New<ast::CreateSynonymStmt>();
  s->OrReplace = flagOf(orReplace);
  s->EditionableOpt = static_cast<ast::EditionOption>(numberIn(editionable));
  s->IsPublic = flagOf(isPublic);
  s->SynonymName = NodeIn<ast::ObjectName>(name);
  s->SharingOpt = static_cast<ast::SharingOption>(numberIn(sharing));
  s->ObjectName = NodeIn<ast::ObjectName>(object);
  setAccountStatement(out, s);
}

void NewDropSynonymStmt(Parser& p, yySymType& out, const yySymType& isPublic, const yySymType& name,
                        const yySymType& force) {
  auto* s = p.GetArena().New<ast::DropSynonymStmt>();
  s->IsPublic = flagOf(isPublic);
  s->SynonymName = NodeIn<ast::ObjectName>(name);
  s->IsForce = flagOf(force);
  setAccountStatement(out, s);
}

namespace {

template <class T>
T* newUnit(Parser& p, const yySymType& hints, const yySymType* schema) {
  auto* s = p.GetArena().New<T>();
  s->TableHints = HintsIn(hints);
  if (schema != nullptr) s->Schema = accountNameOf(p, *schema);
  return s;
}

}  // namespace

void NewDropUnit(Parser& p, yySymType& out, UnitKind kind, const yySymType& hints,
                 const yySymType* schema, const yySymType& name) {
  core::StmtNode* s = nullptr;
  switch (kind) {
    case UnitFunction: {
      auto* f = newUnit<ast::DropFunctionStmt>(p, hints, schema);
      f->FuncName = accountNameOf(p, name);
      s = f;
      break;
    }
    case UnitProcedure: {
      auto* f = newUnit<ast::DropProcedureStmt>(p, hints, schema);
      f->ProcName = accountNameOf(p, name);
      s = f;
      break;
    }
    case UnitPackage:
    case UnitPackageBody: {
      auto* f = newUnit<ast::DropPackageStmt>(p, hints, schema);
      f->PackageName = accountNameOf(p, name);
      f->Body = kind == UnitPackageBody;
      s = f;
      break;
    }
    case UnitTrigger: {
      auto* f = newUnit<ast::DropTriggerStmt>(p, hints, schema);
      f->TriggerName = accountNameOf(p, name);
      s = f;
      break;
    }
  }
  setAccountStatement(out, s);
}

// ---- tablespaces ----

void NewCreateTableSpaceStmt(Parser& p, yySymType& out, const yySymType& name) {
  auto* s = p.GetArena().New<ast::CreateTableSpaceStmt>();
  s->TableSpaceName = accountNameOf(p, name);
  setAccountStatement(out, s);
}

void NewDropTableSpaceStmt(Parser& p, yySymType& out, const yySymType& name) {
  auto* s = p.GetArena().New<ast::DropTableSpaceStmt>();
  s->TableSpaceName = accountNameOf(p, name);
  setAccountStatement(out, s);
}

namespace {

constexpr std::string_view kSizeZero = "文件大小不得为 0";
constexpr std::string_view kSizeUnit = "文件大小单位必须是K,M,G";

bool isUnitWord(std::string_view u) {
  return u.size() == 1 && std::string_view("KMGkmg").find(u[0]) != std::string_view::npos;
}

}  // namespace

bool CheckSize(Parser& p, yySymType& out, const yySymType& num, const yySymType* unit) {
  const auto* v = std::get_if<int64_t>(&num.item.v);
  if (v == nullptr) {
    // A size beyond the signed 64-bit range.
    NoNodeToBuild(p);
    return false;
  }
  if (*v == 0) p.Lexer().AppendError(p.Lexer().Errorf("%s", kSizeZero));
  if (unit != nullptr && !isUnitWord(unit->ident)) {
    p.Lexer().AppendError(p.Lexer().Errorf("%s", kSizeUnit));
  }
  reset(out);
  return true;
}

bool CheckSizeWord(Parser& p, yySymType& out, const yySymType& word, bool orUnlimited) {
  std::string msg = orUnlimited ? extractMaxParts(word.ident) : extractParts(word.ident);
  if (!msg.empty()) {
    p.Lexer().AppendError(p.Lexer().Errorf("%s", msg));
    return false;
  }
  reset(out);
  return true;
}

}  // namespace quorin::oracle_parser
template struct quorin::common::lexer::AccountBuilders<quorin::oracle_parser::OracleAccountTree,
                                                       quorin::oracle_parser::Parser>;

template struct quorin::common::lexer::UtilityBuilders<quorin::oracle_parser::OracleUtilityTree,
                                                       quorin::oracle_parser::Parser>;
