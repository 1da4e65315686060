#include "oracle_parser/ast/accounts.h"

#include <gtest/gtest.h>

#include "oracle_parser/ast/test_util.h"

namespace quorin::oracle_parser::ast {
namespace {

namespace dbbase = common::dbbase;

class AccountsTest : public testing::AstTest {
 protected:
  UserIdentity* user(std::string_view name, std::string_view host = "%") {
    auto* u = arena.New<UserIdentity>();
    u->Username = name;
    u->Hostname = host;
    return u;
  }
  RoleIdentity* role(std::string_view name) {
    auto* r = arena.New<RoleIdentity>();
    r->Username = name;
    return r;
  }
  UserSpec* spec(std::string_view name, std::string_view password = {}) {
    auto* s = arena.New<UserSpec>();
    s->User = user(name);
    if (!password.empty()) {
      s->AuthOpt = arena.New<AuthOption>();
      s->AuthOpt->ByAuthString = true;
      s->AuthOpt->AuthString = id(password);
    }
    return s;
  }
  PrivElem* priv(dbbase::PrivilegeType p, std::initializer_list<std::string_view> cols = {}) {
    auto* e = make<PrivElem>();
    e->Priv = p;
    for (std::string_view c : cols) e->Cols.push_back(arena, col(c)->Name);
    e->ColsPresent = cols.size() > 0;
    return e;
  }
  GrantLevel* level(GrantLevelType l, std::string_view db = {}, std::string_view t = {}) {
    auto* g = arena.New<GrantLevel>();
    g->Level = l;
    g->DBName = db;
    g->TableName = t;
    return g;
  }
  PasswordOrLockOption* option(PasswordOrLockOptionType t, int64_t count = 0) {
    auto* o = arena.New<PasswordOrLockOption>();
    o->Type = t;
    o->Count = count;
    return o;
  }
};

TEST_F(AccountsTest, GrantAndRevoke) {
  auto* grant = make<GrantStmt>();
  grant->Privs = list<PrivElem>({priv(dbbase::SelectPriv), priv(dbbase::InsertPriv, {"c"})});
  grant->Level = level(GrantLevelTable, "s", "t");
  grant->Users = List<UserSpec*>(arena, {spec("u")});
  grant->WithGrant = true;
  auto* system = make<GrantStmt>();
  system->Privs = list<PrivElem>({priv(dbbase::SelectPriv)});
  system->Permissions = List<std::string_view>(arena, {"CREATE SESSION", "CREATE TABLE"});
  system->PermissionsPresent = true;
  system->Users = List<UserSpec*>(arena, {spec("u")});
  auto* onTable = make<GrantStmt>();
  onTable->Privs = list<PrivElem>({priv(dbbase::AllPriv)});
  onTable->ObjectType = ObjectTypeTable;
  onTable->Level = level(GrantLevelTable, "", "t");
  onTable->Users = List<UserSpec*>(arena, {spec("u")});
  auto* tls = arena.New<AuthTokenOrTLSOption>();
  tls->Type = Cipher;
  tls->Value = "c'1";
  onTable->AuthTokenOrTLSOptions = List<AuthTokenOrTLSOption*>(arena, {tls, tls});
  auto* revoke = make<RevokeStmt>();
  revoke->Privs = list<PrivElem>({priv(dbbase::AllPriv)});
  revoke->Level = level(GrantLevelGlobal);
  revoke->Users = List<UserSpec*>(arena, {spec("u")});
  auto* revokeDb = make<RevokeStmt>();
  auto* extended = priv(dbbase::ExtendedPriv);
  extended->Name = "DEBUG";
  auto* emptyCols = priv(dbbase::UpdatePriv);
  emptyCols->ColsPresent = true;
  revokeDb->Privs = list<PrivElem>({extended, emptyCols});
  revokeDb->Level = level(GrantLevelDB);
  revokeDb->Users = List<UserSpec*>(arena, {spec("a"), spec("b")});
  auto* grantRole = make<GrantRoleStmt>();
  grantRole->Roles = List<RoleIdentity*>(arena, {role("r1"), role("r2")});
  grantRole->Users = List<UserIdentity*>(arena, {user("u")});
  auto* revokeRole = make<RevokeRoleStmt>();
  revokeRole->Roles = List<RoleIdentity*>(arena, {role("r")});
  revokeRole->Users = List<UserIdentity*>(arena, {user("u", "h")});
  struct Case {
    Node* stmt;
    std::string_view want;
  } cases[] = {
      {grant, "GRANT Select, Insert (c) ON s.t TO u@'%' WITH GRANT OPTION"},
      {system, "GRANT CREATE SESSION, CREATE TABLE TO u@'%'"},
      {onTable, "GRANT ALL ON TABLE t TO u@'%' REQUIRE CIPHER 'c''1' AND CIPHER 'c''1'"},
      {revoke, "REVOKE ALL ON *.* FROM u@'%'"},
      {revokeDb, "REVOKE DEBUG, Update () ON * FROM a@'%', b@'%'"},
      {grantRole, "GRANT r1, r2 TO u@'%'"},
      {revokeRole, "REVOKE r FROM u@h"},
  };
  for (const Case& c : cases) EXPECT_EQ(print(c.stmt), c.want);
  // Level names go through the name writer.
  grant->Level->DBName = "S\"x";
  EXPECT_EQ(print(grant, 2049 | 0x80),
            "GRANT Select, Insert (\"c\") ON \"S\"\"x\".\"t\" TO \"u\"@\"%\" WITH GRANT OPTION");
}

TEST_F(AccountsTest, UserStatements) {
  auto* create = make<CreateUserStmt>();
  create->IfNotExists = true;
  create->Specs = List<UserSpec*>(arena, {spec("u", "pw"), spec("v")});
  auto* ssl = arena.New<AuthTokenOrTLSOption>();
  ssl->Type = Ssl;
  create->AuthTokenOrTLSOptions = List<AuthTokenOrTLSOption*>(arena, {ssl});
  auto* resource = arena.New<ResourceOption>();
  create->ResourceOptions = List<ResourceOption*>(arena, {resource});
  create->PasswordOrLockOptions =
      List<PasswordOrLockOption*>(arena, {option(PasswordExpireInterval, 30), option(Lock)});
  create->CommentOrAttributeOption = arena.New<CommentOrAttributeOption>();
  create->CommentOrAttributeOption->Value = "hi";
  create->DefaultTableSpaceName = id("users");
  auto* alter = make<AlterUserStmt>();
  alter->MultiSql = true;
  alter->Specs = List<UserSpec*>(arena, {spec("u", "pw")});
  alter->PasswordOrLockOptions = List<PasswordOrLockOption*>(arena, {option(Lock)});
  auto* alterPlain = make<AlterUserStmt>();
  alterPlain->MultiSql = true;
  alterPlain->IfExists = true;
  alterPlain->Specs = List<UserSpec*>(arena, {spec("u")});
  alterPlain->PasswordOrLockOptions =
      List<PasswordOrLockOption*>(arena, {option(Lock), option(PasswordHistory, 3)});
  auto* current = make<AlterUserStmt>();
  current->CurrentAuth = arena.New<AuthOption>();
  current->CurrentAuth->AuthPlugin = "p";
  current->CurrentAuth->ByHashString = true;
  current->CurrentAuth->HashString = "h";
  auto* drop = make<DropUserStmt>();
  drop->UserList = List<UserIdentity*>(arena, {user("u")});
  drop->IsCascade = true;
  auto* dropRole = make<DropUserStmt>();
  dropRole->IsDropRole = true;
  dropRole->IfExists = true;
  dropRole->UserList = List<UserIdentity*>(arena, {user("a"), user("b")});
  auto* setRole = make<SetRoleStmt>();
  setRole->SetRoleOpt = SetRoleAllExcept;
  setRole->RoleList = List<RoleIdentity*>(arena, {role("R"), role("R2")});
  auto* setRegular = make<SetRoleStmt>();
  setRegular->SetRoleOpt = SetRoleRegular;
  auto* setDefault = make<SetDefaultRoleStmt>();
  setDefault->SetRoleOpt = SetRoleAll;
  setDefault->UserList = List<UserIdentity*>(arena, {user("a"), user("b")});
  auto* pair = make<UserToUser>();
  pair->OldUser = user("a");
  pair->NewUser = user("b");
  struct Case {
    Node* stmt;
    std::string_view want;
  } cases[] = {
      {create,
       "CREATE USER IF NOT EXISTS u@'%' IDENTIFIED BY pw, v@'%' REQUIRE SSL PASSWORD EXPIRE "
       "INTERVAL "
       "30 DAY ACCOUNT LOCK COMMENT 'hi' DEFAULT TABLESPACE users"},
      {alter, "ALTER USER u@'%' IDENTIFIED BY pw;ALTER USER u@'%' ACCOUNT LOCK"},
      {alterPlain, "ALTER USER IF EXISTS u@'%' ACCOUNT LOCK PASSWORD HISTORY 3"},
      {current, "ALTER USER USER() IDENTIFIED WITH 'p' AS 'h'"},
      {drop, "DROP USER u@'%' CASCADE "},
      {dropRole, "DROP ROLE IF EXISTS a@'%', b@'%'"},
      {setRole, "SET ROLE ALL EXCEPT R, R2"},
      {setRegular, "SET ROLE"},
      {setDefault, "SET DEFAULT ROLE ALL TO a@'%', b@'%'"},
      {pair, "a@'%' TO b@'%'"},
  };
  for (const Case& c : cases) EXPECT_EQ(print(c.stmt), c.want);
}

TEST_F(AccountsTest, PasswordOrLockTexts) {
  struct Case {
    PasswordOrLockOptionType type;
    std::string_view want;
  } cases[] = {
      {PasswordExpire, "PASSWORD EXPIRE"},
      {PasswordExpireNever, "PASSWORD EXPIRE NEVER"},
      {PasswordReuseInterval, "PASSWORD REUSE INTERVAL 7 DAY"},
      {PasswordReuseDefault, "PASSWORD REUSE INTERVAL DEFAULT"},
      {Unlock, "ACCOUNT UNLOCK"},
      {FailedLoginAttempts, "FAILED_LOGIN_ATTEMPTS 7"},
      {PasswordLockTimeUnbounded, "PASSWORD_LOCK_TIME UNBOUNDED"},
  };
  for (const Case& c : cases) {
    std::string out;
    RestoreCtx ctx = common::format::NewRestoreCtx(2049, &out);
    ASSERT_TRUE(option(c.type, 7)->Restore(ctx).ok());
    EXPECT_EQ(out, c.want);
  }
}

TEST_F(AccountsTest, Failures) {
  auto* create = make<CreateUserStmt>();
  create->Specs = List<UserSpec*>(arena, {spec("u")});
  create->PasswordOrLockOptions = List<PasswordOrLockOption*>(
      arena, {option(Lock), option(static_cast<PasswordOrLockOptionType>(14))});
  EXPECT_EQ(printError(create),
            "An error occurred while restore CreateUserStmt.PasswordOrLockOptions[1]: 不支持 "
            "PasswordOrLockOption.Type 14");
  create->PasswordOrLockOptions =
      List<PasswordOrLockOption*>(arena, {option(static_cast<PasswordOrLockOptionType>(0))});
  EXPECT_EQ(printError(create),
            "An error occurred while restore CreateUserStmt.PasswordOrLockOptions[0]: 不支持 "
            "PasswordOrLockOption.Type 0");
  auto* bad = arena.New<AuthTokenOrTLSOption>();
  bad->Type = static_cast<AuthTokenOrTLSOptionType>(9);
  EXPECT_EQ(String(bad->Type), "UNKNOWN");
  auto* alter = make<AlterUserStmt>();
  alter->Specs = List<UserSpec*>(arena, {spec("u")});
  alter->AuthTokenOrTLSOptions = List<AuthTokenOrTLSOption*>(arena, {bad});
  EXPECT_EQ(printError(alter),
            "An error occurred while restore AlterUserStmt.AuthTokenOrTLSOptions[0]: 不支持 "
            "AuthTokenOrTLSOption.Type 9");
  std::string out;
  RestoreCtx ctx = common::format::NewRestoreCtx(2049, &out);
  auto* resource = arena.New<ResourceOption>();
  resource->Type = MaxConnectionsPerHour;
  EXPECT_EQ(resource->Restore(ctx).error().Text(), "不支持 ResourceOption.Type 3");

  auto* grant = make<GrantStmt>();
  grant->Privs = list<PrivElem>({priv(dbbase::SelectPriv), priv(dbbase::AllPrivMask)});
  grant->Level = level(GrantLevelGlobal);
  EXPECT_EQ(printError(grant),
            "An error occurred while restore GrantStmt.Privs[1]: Undefined privilege type");
  // An absent privilege is named by its field.
  grant->Privs = list<PrivElem>({nullptr});
  EXPECT_EQ(printError(grant),
            "An error occurred while restore GrantStmt.Privs[0]: [BVQ00004]当前不支持此特性: "
            "语法树缺少必需的部分: GrantStmt.Privs");
  grant->Privs = list<PrivElem>({priv(dbbase::SelectPriv)});
  grant->ObjectType = static_cast<ObjectTypeType>(99);
  EXPECT_EQ(printError(grant),
            "An error occurred while restore GrantStmt.ObjectType: Unsupported object type");

  // Missing data the builders always set fails with the not-supported state.
  grant->ObjectType = ObjectTypeNone;
  grant->Level = nullptr;
  testing::ExpectRestoreFailure(grant, true, "An error occurred while restore GrantStmt.Level",
                                &out);
  auto* revoke = make<RevokeStmt>();
  out.clear();
  testing::ExpectRestoreFailure(revoke, true, "An error occurred while restore RevokeStmt.Level",
                                &out);
  auto* multi = make<AlterUserStmt>();
  multi->MultiSql = true;
  multi->PasswordOrLockOptions = List<PasswordOrLockOption*>(arena, {option(Lock)});
  out.clear();
  testing::ExpectRestoreFailure(
      multi, true, "An error occurred while restore AlterUserStmt.PasswordOrLockOptions[0]", &out);
}

TEST_F(AccountsTest, SecureTextsHidePasswords) {
  struct Case {
    std::string_view source;
    std::string_view want;
  } cases[] = {
      {"GRANT r TO u IDENTIFIED BY pw", "GRANT r TO u "},
      {"identified by pw", ""},
      {"GRANT r TO u IdEnTiFiEd BY pw", "GRANT r TO u "},
      {"GRANT r TO \"用户\" identified by pw", "GRANT r TO \"用户\" "},
      {"GRANT r TO ü IDENTIFIEDpw", "GRANT r TO ü "},
      {"GRANT r TO u", "GRANT r TO u"},
      {"GRANT r TO u identifie", "GRANT r TO u identifie"},
  };
  for (const Case& c : cases) {
    auto* g = make<GrantStmt>();
    g->SetText(arena, nullptr, c.source);
    EXPECT_EQ(g->SecureText(), c.want) << c.source;
    auto* r = make<GrantRoleStmt>();
    r->SetText(arena, nullptr, c.source);
    EXPECT_EQ(r->SecureText(), c.want) << c.source;
  }
  auto* create = make<CreateUserStmt>();
  create->Specs = List<UserSpec*>(arena, {spec("u", "Secret1")});
  EXPECT_EQ(create->SecureText(), "create user {u@% password = ***}");
  auto* hashed = spec("v");
  hashed->AuthOpt = arena.New<AuthOption>();
  hashed->AuthOpt->ByHashString = true;
  hashed->AuthOpt->HashString = "*AB12";
  auto* plugin = spec("w");
  plugin->AuthOpt = arena.New<AuthOption>();
  plugin->AuthOpt->AuthPlugin = "ldap";
  auto* alter = make<AlterUserStmt>();
  alter->Specs = List<UserSpec*>(arena, {spec("u", "Secret1"), hashed, plugin});
  std::string text = alter->SecureText();
  EXPECT_EQ(text, "alter user {u@% password = ***} {v@% password = ***} w@%");
  EXPECT_EQ(text.find("Secret1"), std::string::npos);
}

TEST_F(AccountsTest, RoleOrPriv) {
  RoleOrPriv named{"r1", {}};
  Result<RoleIdentity*> r = named.ToRole(arena);
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ((*r)->Username, "r1");
  EXPECT_EQ((*r)->Hostname, "%");
  Result<PrivElem*> p = named.ToPriv(arena);
  ASSERT_TRUE(p.has_value());
  EXPECT_EQ((*p)->Priv, dbbase::ExtendedPriv);
  EXPECT_EQ(print(*p), "r1");
  RoleOrPriv empty;
  ASSERT_FALSE(empty.ToPriv(arena).has_value());
  EXPECT_EQ(empty.ToPriv(arena).error().Text(), "symbols should not be length 0");
  RoleOrPriv held{"x", priv(dbbase::SelectPriv)};
  EXPECT_FALSE(held.ToRole(arena).has_value());
  EXPECT_EQ(held.ToPriv(arena).value(), std::get<PrivElem*>(held.Node));
  RoleIdentity* owned = role("o");
  RoleOrPriv heldRole{"x", owned};
  EXPECT_EQ(heldRole.ToRole(arena).value(), owned);
  EXPECT_FALSE(heldRole.ToPriv(arena).has_value());
}

TEST_F(AccountsTest, CopiesOwnTheirRecords) {
  auto* grant = make<GrantStmt>();
  grant->Privs = list<PrivElem>({priv(dbbase::SelectPriv, {"c"})});
  grant->Level = level(GrantLevelTable, "s", "t");
  grant->Users = List<UserSpec*>(arena, {spec("u", "pw")});
  auto* copy = static_cast<GrantStmt*>(common::ast::DeepCopy(arena, grant));
  copy->Users[0]->User->IsIgnoreHostname = true;
  copy->Users[0]->AuthOpt->AuthString = id("other");
  copy->Level->DBName = "x";
  EXPECT_EQ(print(grant), "GRANT Select (c) ON s.t TO u@'%' IDENTIFIED BY pw");
  EXPECT_EQ(print(copy), "GRANT Select (c) ON x.t TO u IDENTIFIED BY other");
}

}  // namespace
}  // namespace quorin::oracle_parser::ast
