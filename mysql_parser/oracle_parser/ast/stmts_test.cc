// SHOW, CALL, utility and SET statements, accounts, privileges, database
// statements and DROP / RENAME / VACUUM / OPTIMIZE.
#include <gtest/gtest.h>

#include <string>

#include "mysql_parser/oracle_parser/ast/accounts.h"
#include "mysql_parser/oracle_parser/ast/ddl_database.h"
#include "mysql_parser/oracle_parser/ast/dml_show.h"
#include "mysql_parser/oracle_parser/ast/privileges.h"
#include "mysql_parser/oracle_parser/ast/test_util.h"
#include "mysql_parser/oracle_parser/ast/utility_stmts.h"

namespace quorin::mysql_parser::oracle_parser::ast {
namespace {

using common::dbbase::PrivilegeType;

class StmtsTest : public testing::AstTest {
 protected:
  UserIdentity user(std::string_view name, std::string_view host) { return {name, host}; }
  UserSpec spec(std::string_view name, std::string_view host, const AuthOption* auth = nullptr) {
    UserSpec s;
    s.User = user(name, host);
    s.AuthOpt = auth;
    return s;
  }
  const AuthOption* password(std::string_view pw) {
    auto* a = arena.New<AuthOption>();
    a->ByAuthString = true;
    a->AuthString = pw;
    return a;
  }
  VariableAssignment* assign(std::string_view name, ExprNode* v, bool system = false,
                             bool global = false) {
    auto* a = make<VariableAssignment>();
    a->Name = name;
    a->Value = v;
    a->IsSystem = system;
    a->IsGlobal = global;
    return a;
  }
  PrivElem* priv(PrivilegeType p, List<ColumnName*> cols = {}) {
    auto* e = make<PrivElem>();
    e->Priv = p;
    e->Cols = cols;
    return e;
  }
  ColumnName* cname(std::string_view n) { return col(n)->Name; }
};

struct PrintCase {
  std::string name;
  Node* node;
  int32_t target;
  std::string want;
  uint64_t flags = 2049;
};

void expectPrints(testing::AstTest& t, const std::vector<PrintCase>& cases) {
  (void)t;
  for (const PrintCase& c : cases) {
    std::string out;
    common::format::RestoreCtx ctx(c.flags, &out, common::format::DialectRowOf(c.target));
    Status st = c.node->Restore(ctx);
    EXPECT_TRUE(st.ok()) << c.name << ": " << st.Text();
    EXPECT_EQ(out, c.want) << c.name;
  }
}

TEST_F(StmtsTest, ShowAndCall) {
  auto show = [&](ShowStmtType tp) {
    auto* s = make<ShowStmt>();
    s->Tp = tp;
    return s;
  };
  auto* tables = show(ShowTables);
  tables->Full = true;
  tables->DBName = "db";
  tables->Pattern = make<PatternLikeExpr>();
  tables->Pattern->Pattern = lit("a%");
  auto* columns = show(ShowColumns);
  columns->Table = table("t");
  columns->DBName = "d`b";
  columns->Where = text("x=1");
  auto* vars = show(ShowVariables);
  vars->GlobalScope = true;
  vars->Where = text("v=1");
  auto* status = show(ShowStatus);
  auto* createTable = show(ShowCreateTable);
  createTable->Table = table("t");
  createTable->Where = text("ignored");
  auto* grants = show(ShowGrants);
  grants->User = arena.New<UserIdentity>(user("u", "%"));
  grants->Roles = list<RoleIdentity>({arena.New<RoleIdentity>(RoleIdentity{"r1", ""}),
                                      arena.New<RoleIdentity>(RoleIdentity{"r2", "h"})});
  auto* createDb = show(ShowCreateDatabase);
  createDb->IfNotExists = true;
  createDb->DBName = "d";
  auto* index = show(ShowIndex);
  index->Table = table("t");
  auto* call = make<CallStmt>();
  call->Procedure = make<FuncCallExpr>();
  call->Procedure->FnName = ci("p");
  call->Procedure->Args = list<ExprNode>({lit(1)});
  auto* wait = make<WaitOrNowaitClause>();
  wait->WaitOrNotType = WaitOrNowaitWait;
  wait->WaitSec = 10;
  auto* nowait = make<WaitOrNowaitClause>();
  nowait->WaitOrNotType = WaitOrNowaitNowait;
  auto* colOrVar = make<ColumnNameOrUserVar>();
  colOrVar->ColumnName = cname("c");
  expectPrints(*this,
               {
                   {"tables", tables, 5, "SHOW FULL TABLES IN db LIKE 'a%'"},
                   {"columns", columns, 5, "SHOW COLUMNS IN `t` IN `d``b` WHERE x=1", 2049 | 0x100},
                   {"global", vars, 5, "SHOW GLOBAL VARIABLES WHERE v=1"},
                   {"session", status, 5, "SHOW SESSION STATUS"},
                   {"create table", createTable, 5, "SHOW CREATE TABLE t"},
                   {"grants", grants, 5, "SHOW GRANTS FOR u@'%' USING r1, r2@h"},
                   {"create database", createDb, 5, "SHOW CREATE DATABASE IF NOT EXISTS d"},
                   {"index", index, 5, "SHOW INDEX IN t"},
                   {"privileges", show(ShowPrivileges), 5, "SHOW PRIVILEGES"},
                   {"call", call, 5, "CALL p(1)"},
                   {"wait", wait, 5, " WAIT 10"},
                   {"nowait", nowait, 5, " NOWAIT"},
                   {"none", make<WaitOrNowaitClause>(), 5, ""},
                   {"column", colOrVar, 5, "c"},
               });
  for (ShowStmtType tp : {ShowNone, ShowTableStatus, static_cast<ShowStmtType>(17)}) {
    EXPECT_EQ(printError(show(tp)), "Unknown ShowStmt type") << tp;
  }
  auto* badWait = make<WaitOrNowaitClause>();
  badWait->WaitOrNotType = static_cast<WaitOrNowaitType>(3);
  EXPECT_EQ(printError(badWait), "WaitOrNowaitClause has an error while matching");
  EXPECT_TRUE(testing::IsNotSupported(printStatus(make<ColumnNameOrUserVar>())));
  EXPECT_TRUE(testing::IsNotSupported(printStatus(make<CallStmt>())));
  auto* badTable = show(ShowCreateView);
  EXPECT_TRUE(testing::IsNotSupported(printStatus(badTable)));
  EXPECT_EQ(printError(badTable),
            "An error occurred while restore ShowStmt.VIEW: [BVQ00004]当前不支持此特性: "
            "语法树缺少必需的部分: ShowStmt.VIEW");
  auto* failingWhere = show(ShowErrors);
  failingWhere->Where = failing("boom");
  EXPECT_EQ(printError(failingWhere), "An error occurred while restore ShowStmt.Where: boom");
}

TEST_F(StmtsTest, UtilityStatements) {
  auto explain = [&](std::string_view format, bool analyze) {
    auto* e = make<ExplainStmt>();
    e->Stmt = make<CommitStmt>();
    e->Format = format;
    e->Analyze = analyze;
    return e;
  };
  auto* set = make<SetStmt>();
  set->Variables = list<VariableAssignment>({assign("a", lit(1)), assign("x", lit(2), true, true)});
  auto setOf = [&](VariableAssignment* a) {
    auto* st = make<SetStmt>();
    st->Variables = list<VariableAssignment>({a});
    return st;
  };
  auto* schemaGauss = assign("d'1", nullptr);
  schemaGauss->IsGuassDB = true;
  auto* schemaDm = assign("d\"1", nullptr);
  schemaDm->IsSetSchemaForDm = true;
  auto* collated = assign("a", lit("x"));
  collated->ExtendValue = static_cast<ValueExpr*>(lit("utf8mb4_bin"));
  auto* rollbackTo = make<RollbackStmt>();
  rollbackTo->SavepointName = "sp1";
  rollbackTo->HasSavePoint = true;
  rollbackTo->HasWork = true;
  auto* rollbackPlain = make<RollbackStmt>();
  rollbackPlain->SavepointName = "sp1";
  auto* savepoint = make<SavepointStmt>();
  savepoint->Name = "s\"1";
  auto* release = make<ReleaseSavepointStmt>();
  release->Name = "s1";
  auto* flush = make<FlushStmt>();
  flush->Tp = FlushTables;
  flush->Tables = list<TableName>({table("t1"), table("t2")});
  flush->ReadLock = true;
  auto* flushBare = make<FlushStmt>();
  flushBare->Tp = FlushTables;
  auto* begin = make<BeginStmt>();
  begin->Mode = "PESSIMISTIC";
  auto* readOnly = make<BeginStmt>();
  readOnly->ReadOnly = true;
  auto* use = make<UseStmt>();
  use->DBName = "db";
  auto* session = make<AlterSessionStmt>();
  session->Name = "db";
  auto* doStmt = make<DoStmt>();
  doStmt->Exprs = list<ExprNode>({lit(1), text("f()")});
  auto* prepare = make<PrepareStmt>();
  prepare->Name = "s";
  prepare->SQLText = "select 1";
  // Only a system variable can be global: the scope alone makes one.
  auto* globalOnly = make<SetStmt>();
  globalOnly->Variables = list<VariableAssignment>({assign("x", lit(2), false, true)});
  auto* sysLocal = make<SetStmt>();
  sysLocal->Variables = list<VariableAssignment>({assign("x", lit(2), true)});
  expectPrints(
      *this,
      {
          {"explain row", explain("row", false), 5, "EXPLAIN FORMAT = 'row' COMMIT"},
          {"explain analyze", explain("ROW", true), 5, "EXPLAIN ANALYZE COMMIT"},
          {"explain json", explain("json", true), 5, "EXPLAIN ANALYZE FORMAT = 'json' COMMIT"},
          {"set mysql", set, 5, "SET @a=1, GLOBAL x=2"},
          {"set oceanbase", set, 9, "SET @a=1, GLOBAL x=2"},
          {"set global", globalOnly, 5, "SET GLOBAL x=2"},
          {"set gauss local", sysLocal, 15, "SET x=2"},
          {"set gauss user variable", setOf(assign("a", lit(1))), 15, "SET @a=1"},
          {"gauss schema", setOf(schemaGauss), 16, "SET SCHEMA 'd''1'"},
          {"dm schema", setOf(schemaDm), 4, "SET SCHEMA \"d\"\"1\"", 2049 | 0x80},
          {"collate", collated, 5, "@a='x' COLLATE 'utf8mb4_bin'"},
          {"rollback to savepoint", rollbackTo, 5, "ROLLBACK TO SAVEPOINT sp1"},
          {"rollback to", rollbackPlain, 5, "ROLLBACK TO sp1"},
          {"rollback", make<RollbackStmt>(), 5, "ROLLBACK"},
          {"savepoint", savepoint, 5, "SAVEPOINT \"s\"\"1\"", 2049 | 0x80},
          {"release", release, 5, "RELEASE SAVEPOINT s1"},
          {"flush tables", flushBare, 5, "FLUSH TABLES"},
          {"flush lock", flush, 5, "FLUSH TABLES t1, t2 WITH READ LOCK"},
          {"begin mode", begin, 5, "BEGIN PESSIMISTIC"},
          {"begin", make<BeginStmt>(), 5, "START TRANSACTION"},
          {"read only", readOnly, 5, "START TRANSACTION READ ONLY"},
          {"commit", make<CommitStmt>(), 5, "COMMIT"},
          {"use", use, 5, "USE db"},
          {"alter session", session, 9, "ALTER SESSION SET CURRENT_SCHEMA = db"},
          {"do", doStmt, 5, "DO 1, f()"},
          {"prepare", prepare, 5, "PREPARE s FROM 'select 1'"},
      });
  EXPECT_EQ(
      printError(set, 2049, 15),
      "An error occurred while restore SetStmt.Variables[1]: gaussdb_mysql不支持set global语法");
  EXPECT_EQ(printError(make<PrepareStmt>()), "An error occurred while restore PrepareStmt");
  auto* badFlush = make<FlushStmt>();
  badFlush->Tp = static_cast<FlushStmtType>(7);
  std::string written;
  Status st = printStatus(badFlush, 2049, 5, &written);
  EXPECT_EQ(st.error().Text(), "Unsupported type of FlushStmt");
  EXPECT_EQ(written, "FLUSH ");
  EXPECT_TRUE(testing::IsNotSupported(printStatus(make<ExplainStmt>())));
  EXPECT_TRUE(testing::IsNotSupported(printStatus(make<FlushStmt>())));
  auto* badMode = make<BeginStmt>();
  badMode->Mode = "X; DROP";
  EXPECT_TRUE(testing::IsNotSupported(printStatus(badMode)));
  auto* failingValue = make<DoStmt>();
  failingValue->Exprs = list<ExprNode>({lit(1), failing("boom")});
  EXPECT_EQ(printError(failingValue), "An error occurred while restore DoStmt.Exprs[1]: boom");
}

TEST_F(StmtsTest, Accounts) {
  auto* create = make<CreateUserStmt>();
  create->Specs = List<UserSpec>(arena, {spec("u", "%", password("pw"))});
  auto* comment = arena.New<CommentOrAttributeOption>();
  comment->Type = UserCommentType;
  comment->Value = "c";
  create->CommentOrAttributeOption = comment;
  auto* two = make<CreateUserStmt>();
  two->IfNotExists = true;
  two->Specs =
      List<UserSpec>(arena, {spec("a", "%", password("p'1")), spec("b", "%", password("p2"))});
  auto* require = make<CreateUserStmt>();
  require->IsCreateRole = true;
  require->Specs = List<UserSpec>(arena, {spec("r", "%")});
  require->AuthTokenOrTLSOptions = List<AuthTokenOrTLSOption>(arena, {{Ssl, {}}, {Cipher, "c"}});
  require->PasswordOrLockOptions = List<PasswordOrLockOption>(
      arena,
      {{PasswordExpireInterval, 90}, {FailedLoginAttempts, 3}, {PasswordLockTimeUnbounded, 0}});
  auto* alter = make<AlterUserStmt>();
  alter->MultiSql = true;
  alter->Specs = List<UserSpec>(arena, {spec("u", "h", password("pw"))});
  alter->PasswordOrLockOptions =
      List<PasswordOrLockOption>(arena, {{PasswordExpire, 0}, {Lock, 0}});
  auto* alterNoAuth = make<AlterUserStmt>();
  alterNoAuth->MultiSql = true;
  alterNoAuth->Specs = List<UserSpec>(arena, {spec("u", "h")});
  alterNoAuth->PasswordOrLockOptions = List<PasswordOrLockOption>(arena, {{Unlock, 0}});
  auto* current = make<AlterUserStmt>();
  current->CurrentAuth = password("pw");
  auto* hashAndPlugin = arena.New<AuthOption>();
  hashAndPlugin->ByHashString = true;
  hashAndPlugin->HashString = "*AB";
  hashAndPlugin->AuthPlugin = "mysql_native_password";
  auto* hashed = make<CreateUserStmt>();
  hashed->Specs = List<UserSpec>(arena, {spec("u", "%", hashAndPlugin)});
  auto* hashOnly = arena.New<AuthOption>();
  hashOnly->ByHashString = true;
  hashOnly->HashString = "*AB";
  auto* hashedBare = make<CreateUserStmt>();
  hashedBare->Specs = List<UserSpec>(arena, {spec("u", "h", hashOnly)});
  auto* drop = make<DropUserStmt>();
  drop->IfExists = true;
  drop->IsDropRole = true;
  drop->UserList = List<UserIdentity>(arena, {user("a", "%"), user("b", "%")});
  auto* setRole = make<SetRoleStmt>();
  setRole->SetRoleOpt = SetRoleAllExcept;
  setRole->RoleList = List<RoleIdentity>(arena, {{"r1", ""}, {"r2", ""}});
  auto* setRegular = make<SetRoleStmt>();
  setRegular->SetRoleOpt = SetRoleRegular;
  setRegular->RoleList = List<RoleIdentity>(arena, {{"r1", ""}});
  auto* defAll = make<SetDefaultRoleStmt>();
  defAll->SetRoleOpt = SetRoleAll;
  defAll->UserList = List<UserIdentity>(arena, {user("u", "%")});
  auto* defRoles = make<SetDefaultRoleStmt>();
  defRoles->SetRoleOpt = SetRoleRegular;
  defRoles->RoleList = List<RoleIdentity>(arena, {{"r1", ""}});
  defRoles->UserList = List<UserIdentity>(arena, {user("a", "%"), user("b", "%")});
  auto* rename = make<UserToUser>();
  rename->OldUser = user("a", "%");
  rename->NewUser = user("b", "h");
  expectPrints(
      *this,
      {
          {"create", create, 5, "CREATE USER u@'%' IDENTIFIED BY 'pw' COMMENT 'c'"},
          {"create oceanbase", create, 9, "CREATE USER u@'%' IDENTIFIED BY \"pw\" COMMENT 'c'"},
          {"two oceanbase", two, 9,
           "CREATE USER IF NOT EXISTS a@'%' IDENTIFIED BY \"p'1\", b@'%' IDENTIFIED BY \"p2\""},
          {"require", require, 5,
           "CREATE ROLE r@'%' REQUIRE SSL AND CIPHER 'c' PASSWORD EXPIRE INTERVAL 90 DAY "
           "FAILED_LOGIN_ATTEMPTS 3 PASSWORD_LOCK_TIME UNBOUNDED"},
          {"multi", alter, 5,
           "ALTER USER u@h IDENTIFIED BY 'pw';ALTER USER u@h PASSWORD EXPIRE;ALTER USER u@h "
           "ACCOUNT LOCK"},
          {"multi without auth", alterNoAuth, 5, "ALTER USER u@h ACCOUNT UNLOCK"},
          {"current", current, 5, "ALTER USER USER() IDENTIFIED BY 'pw'"},
          {"hash", hashed, 5, "CREATE USER u@'%' IDENTIFIED WITH 'mysql_native_password' AS '*AB'"},
          {"hash without plugin", hashedBare, 5, "CREATE USER u@h IDENTIFIED BY PASSWORD '*AB'"},
          {"drop", drop, 5, "DROP ROLE IF EXISTS a@'%', b@'%'"},
          {"set role", setRole, 5, "SET ROLE ALL EXCEPT r1, r2"},
          {"set regular", setRegular, 5, "SET ROLE r1"},
          {"default all", defAll, 5, "SET DEFAULT ROLE ALL TO u@'%'"},
          {"default roles", defRoles, 5, "SET DEFAULT ROLE r1 TO a@'%', b@'%'"},
          {"rename", rename, 5, "a@'%' TO b@h"},
      });
  auto* badOption = make<CreateUserStmt>();
  badOption->PasswordOrLockOptions = List<PasswordOrLockOption>(arena, {{Lock, 0}, {14, 0}});
  EXPECT_EQ(printError(badOption),
            "An error occurred while restore CreateUserStmt.PasswordOrLockOptions[1]: 不支持 "
            "PasswordOrLockOption.Type 14");
  auto* badTls = make<AlterUserStmt>();
  badTls->AuthTokenOrTLSOptions =
      List<AuthTokenOrTLSOption>(arena, {{static_cast<AuthTokenOrTLSOptionType>(6), {}}});
  EXPECT_EQ(printError(badTls),
            "An error occurred while restore AlterUserStmt.AuthTokenOrTLSOptions[0]: 不支持 "
            "AuthTokenOrTLSOption.Type 6");
  EXPECT_EQ(String(Cipher), "UNKNOWN");
}

// No secure text holds the password, whatever the source text looks like.
TEST_F(StmtsTest, SecureTextsHidePasswords) {
  auto* create = make<CreateUserStmt>();
  auto* hash = arena.New<AuthOption>();
  hash->ByHashString = true;
  hash->HashString = "s3cret";
  create->Specs = List<UserSpec>(
      arena, {spec("a", "%", password("s3cret")), spec("b", "%"), spec("c", "%", hash)});
  EXPECT_EQ(create->SecureText(), "create user {a@% password = ***} b@% {c@% password = ***}");
  auto* alter = make<AlterUserStmt>();
  alter->Specs = create->Specs;
  EXPECT_EQ(alter->SecureText(), "alter user {a@% password = ***} b@% {c@% password = ***}");

  struct Case {
    std::string_view source;
    std::string_view want;
  } cases[] = {
      {"GRANT SELECT ON t TO u IDENTIFIED BY s3cret", "GRANT SELECT ON t TO u "},
      {"grant select on t to u iDeNtIfIeD by 's3cret'", "grant select on t to u "},
      {"IDENTIFIED BY s3cret", ""},
      {"GRANT SELECT ON t TO 'İİİ' IDENTIFIED BY s3cret", "GRANT SELECT ON t TO 'İİİ' "},
      {"GRANT SELECT ON \xC8\xBA\xC8\xBA TO u Identified BY s3cret",
       "GRANT SELECT ON \xC8\xBA\xC8\xBA TO u "},
      {"GRANT r1 TO u", "GRANT r1 TO u"},
  };
  for (const Case& c : cases) {
    auto* g = make<GrantStmt>();
    g->SetText(arena, nullptr, c.source);
    EXPECT_EQ(g->SecureText(), c.want) << c.source;
    EXPECT_EQ(g->SecureText().find("s3cret"), std::string_view::npos);
    auto* r = make<GrantRoleStmt>();
    r->SetText(arena, nullptr, c.source);
    EXPECT_EQ(r->SecureText(), c.want) << c.source;
  }
}

TEST_F(StmtsTest, Privileges) {
  auto* grant = make<GrantStmt>();
  grant->Privs = list<PrivElem>(
      {priv(common::dbbase::SelectPriv),
       priv(common::dbbase::UpdatePriv, list<ColumnName>({cname("c1"), cname("c2")}))});
  grant->Level = {GrantLevelTable, "db1", "t1"};
  grant->Users = List<UserSpec>(arena, {spec("u", "%")});
  auto* all = make<GrantStmt>();
  all->Privs = list<PrivElem>({priv(common::dbbase::AllPriv)});
  all->Level = {GrantLevelGlobal, {}, {}};
  all->Users = List<UserSpec>(arena, {spec("u", "%")});
  all->WithGrant = true;
  auto* proc = make<GrantStmt>();
  auto* reload = priv(common::dbbase::ExtendedPriv);
  reload->Name = "RELOAD";
  auto* emptyCols = priv(common::dbbase::InsertPriv);
  emptyCols->ColsPresent = true;
  proc->Privs = list<PrivElem>({reload, emptyCols});
  proc->ObjectType = ObjectTypeProcedure;
  proc->Level = {GrantLevelTable, "db1", "p1"};
  proc->Users = List<UserSpec>(arena, {spec("u", "%", password("pw"))});
  proc->AuthTokenOrTLSOptions = List<AuthTokenOrTLSOption>(arena, {{Issuer, "i"}});
  auto* process = make<GrantStmt>();
  auto* replication = priv(common::dbbase::ExtendedPriv);
  replication->Name = "REPLICATION SLAVE";
  process->Privs = list<PrivElem>({priv(common::dbbase::ProcessPriv), replication});
  process->Level = {GrantLevelGlobal, {}, {}};
  process->Users = List<UserSpec>(arena, {spec("u", "10.0.0.%")});
  auto* revoke = make<RevokeStmt>();
  revoke->Privs = list<PrivElem>({priv(common::dbbase::DeletePriv)});
  revoke->Level = {GrantLevelDB, {}, {}};
  revoke->Users = List<UserSpec>(arena, {spec("u", "%"), spec("v", "h")});
  auto* revokeDb = make<RevokeStmt>();
  revokeDb->Privs = list<PrivElem>({priv(common::dbbase::DeletePriv)});
  revokeDb->ObjectType = ObjectTypeTable;
  revokeDb->Level = {GrantLevelDB, "db1", {}};
  revokeDb->Users = List<UserSpec>(arena, {spec("u", "%")});
  auto* grantRole = make<GrantRoleStmt>();
  grantRole->Roles = List<RoleIdentity>(arena, {{"r1", ""}, {"r2", "%"}});
  grantRole->Users = List<UserIdentity>(arena, {user("u", "%")});
  auto* revokeRole = make<RevokeRoleStmt>();
  revokeRole->Roles = List<RoleIdentity>(arena, {{"r1", ""}});
  revokeRole->Users = List<UserIdentity>(arena, {user("u", "%"), user("v", "%")});
  expectPrints(
      *this, {
                 {"columns", grant, 5, "GRANT Select, Update (c1,c2) ON db1.t1 TO u@'%'"},
                 {"upper", grant, 5, "GRANT SELECT, UPDATE (c1,c2) ON db1.t1 TO u@'%'", 2049 | 0x8},
                 {"all", all, 5, "GRANT ALL ON *.* TO u@'%' WITH GRANT OPTION"},
                 {"procedure", proc, 5,
                  "GRANT RELOAD, Insert () ON PROCEDURE db1.p1 TO u@'%' IDENTIFIED BY 'pw' REQUIRE "
                  "ISSUER 'i'"},
                 {"process", process, 5, "GRANT PROCESS, REPLICATION SLAVE ON *.* TO u@'10.0.0.%'"},
                 {"revoke", revoke, 5, "REVOKE Delete ON * FROM u@'%', v@h"},
                 {"revoke db", revokeDb, 5, "REVOKE Delete ON TABLE db1.* FROM u@'%'"},
                 {"grant role", grantRole, 5, "GRANT r1, r2@'%' TO u@'%'"},
                 {"revoke role", revokeRole, 5, "REVOKE r1 FROM u@'%', v@'%'"},
             });
  auto* undefined = make<GrantStmt>();
  undefined->Privs =
      list<PrivElem>({priv(common::dbbase::SelectPriv), priv(common::dbbase::ShowDBPriv)});
  EXPECT_EQ(printError(undefined),
            "An error occurred while restore GrantStmt.Privs[1]: Undefined privilege type");
  // An absent privilege is named by its type.
  auto* absent = make<GrantStmt>();
  absent->Privs = list<PrivElem>({nullptr});
  EXPECT_EQ(printError(absent),
            "An error occurred while restore GrantStmt.Privs[0]: [BVQ00004]当前不支持此特性: "
            "语法树缺少必需的部分: PrivElem");
  // Each word of a named privilege must stand bare.
  auto* oddWord = priv(common::dbbase::ExtendedPriv);
  oddWord->Name = "REPLICATION S-LAVE";
  auto* odd = make<GrantStmt>();
  odd->Privs = list<PrivElem>({oddWord});
  EXPECT_EQ(printError(odd),
            "An error occurred while restore GrantStmt.Privs[0]: [BVQ00004]当前不支持此特性: "
            "不能原样输出的名称: PrivElem.Name");
  auto* badKind = make<RevokeStmt>();
  badKind->Privs = list<PrivElem>({priv(common::dbbase::SelectPriv)});
  badKind->ObjectType = static_cast<ObjectTypeType>(0);
  EXPECT_EQ(printError(badKind),
            "An error occurred while restore RevokeStmt.ObjectType: Unsupported object type");

  RoleOrPriv bare{"r1", nullptr, nullptr, {}};
  Result<RoleIdentity> role = bare.ToRole();
  ASSERT_TRUE(role.has_value());
  std::string out;
  RestoreCtx ctx(2049, &out, common::format::DialectRowOf(5));
  ASSERT_TRUE(role->Restore(ctx).ok());
  EXPECT_EQ(out, "r1@'%'");
  Result<PrivElem*> named = bare.ToPriv(arena);
  ASSERT_TRUE(named.has_value());
  EXPECT_EQ(print(*named), "r1");
  RoleOrPriv heldPriv{{}, nullptr, *named, {}};
  EXPECT_EQ(heldPriv.ToPriv(arena).value(), *named);
  EXPECT_EQ(heldPriv.ToRole().error().Text(), "无法转换为 RoleIdentity，类型 *ast.PrivElem");
  RoleOrPriv heldRole{{}, &role.value(), nullptr, {}};
  EXPECT_EQ(heldRole.ToPriv(arena).error().Text(), "无法转换为 PrivElem, 类型 *auth.RoleIdentity");
  RoleOrPriv empty{};
  EXPECT_EQ(empty.ToPriv(arena).error().Text(), "symbols should not be length 0");
  auto* injected = priv(common::dbbase::ExtendedPriv);
  injected->Name = "X ON *.* TO y; --";
  EXPECT_TRUE(testing::IsNotSupported(printStatus(injected)));
}

TEST_F(StmtsTest, DatabaseAndTableStatements) {
  auto* createDb = make<CreateDatabaseStmt>();
  createDb->Name = ci("d");
  auto* charset = arena.New<DatabaseOption>();
  charset->Tp = DatabaseOptionCharset;
  charset->Value = "utf8";
  auto* encryption = arena.New<DatabaseOption>();
  encryption->Tp = DatabaseOptionEncryption;
  encryption->Value = "Y";
  createDb->Options = List<const DatabaseOption*>(arena, {charset, encryption});
  auto* dmSchema = make<CreateDatabaseStmt>();
  dmSchema->Name = ci("d\"x");
  dmSchema->ChangeDatabaseToSchema = true;
  dmSchema->IfNewLineBackSlash = true;
  auto* dmPlain = make<CreateDatabaseStmt>();
  dmPlain->Name = ci("d");
  dmPlain->IfNotExists = true;
  auto* dropDb = make<DropDatabaseStmt>();
  dropDb->Name = ci("d");
  dropDb->IfExists = true;
  dropDb->IfCascade = true;
  auto* dropSchema = make<DropDatabaseStmt>();
  dropSchema->Name = ci("d");
  dropSchema->IfSchema = true;
  auto* drop = make<DropTableStmt>();
  drop->Tables = list<TableName>({table("a"), table("b")});
  auto* dropIf = make<DropTableStmt>();
  dropIf->Tables = list<TableName>({table("a"), table("b")});
  dropIf->IfExists = true;
  dropIf->IsView = true;
  auto* hint = make<TableOptimizerHint>();
  hint->HintName = ci("NO_MERGE");
  dropIf->TableHints = list<TableOptimizerHint>({hint});
  auto* cascade = make<DropTableStmt>();
  cascade->Tables = list<TableName>({table("t")});
  cascade->IsCascadeConstraints = true;
  cascade->IsPurge = true;
  auto* cascadeOnly = make<DropTableStmt>();
  cascadeOnly->Tables = list<TableName>({table("t")});
  cascadeOnly->IsCascadeConstraints = true;
  cascadeOnly->IgnoreConstraints = true;
  auto* rename = make<RenameTableStmt>();
  rename->OldName = id("a");
  rename->NewName = id("B", true);
  auto* vacuum = make<VacuumTableStmt>();
  vacuum->TableNames = list<TableName>({table("a"), table("b")});
  auto* optimize = make<OptimizeTableStmt>();
  optimize->TableNames = list<TableName>({table("a"), table("b")});
  expectPrints(
      *this, {
                 {"create", createDb, 5, "CREATE DATABASE d CHARACTER SET = utf8 ENCRYPTION = 'Y'"},
                 {"dm schema", dmSchema, 4, "CREATE SCHEMA \"d\"\"x\" \n/", 2049 | 0x80},
                 {"dm plain", dmPlain, 4, "CREATE DATABASE IF NOT EXISTS d \n"},
                 {"non-dm", dmSchema, 5, "CREATE SCHEMA \"d\"\"x\"", 2049 | 0x80},
                 {"drop db", dropDb, 5, "DROP DATABASE IF EXISTS d CASCADE "},
                 {"drop schema", dropSchema, 5, "DROP SCHEMA d"},
                 {"drop", drop, 5, "DROP TABLE a;DROP TABLE b"},
                 {"drop view", dropIf, 5,
                  "DROP /*+ NO_MERGE()*/ VIEW IF EXISTS a;DROP /*+ NO_MERGE()*/ VIEW IF EXISTS b"},
                 {"cascade constraints", cascade, 5, "DROP TABLE t CASCADE CONSTRAINTS"},
                 {"cascade", cascadeOnly, 5, "DROP TABLE t CASCADE"},
                 {"rename", rename, 5, "RENAME TABLE a TO `B`"},
                 {"vacuum", vacuum, 5, "VACUUM a; VACUUM b"},
                 {"optimize oceanbase", optimize, 9,
                  "SELECT 1 FROM a WHERE 1 != 1; SELECT 1 FROM b WHERE 1 != 1; "},
                 {"optimize gauss", optimize, 16, "VACUUM a; VACUUM b; "},
                 {"optimize gauss500", optimize, 19, "VACUUM a; VACUUM b; "},
                 {"optimize empty", make<OptimizeTableStmt>(), 5, ""},
             });
  EXPECT_TRUE(testing::IsNotSupported(printStatus(optimize, 2049, 5)));
  auto* badOption = make<CreateDatabaseStmt>();
  badOption->Name = ci("d");
  auto* none = arena.New<DatabaseOption>();
  badOption->Options = List<const DatabaseOption*>(arena, {charset, none});
  EXPECT_EQ(printError(badOption),
            "An error occurred while splicing CreateDatabaseStmt DatabaseOption: [1]: 无效的 "
            "DatabaseOptionType: 0");
  auto* badCharset = arena.New<DatabaseOption>();
  badCharset->Tp = DatabaseOptionCollate;
  badCharset->Value = "x' OR '1";
  badOption->Options = List<const DatabaseOption*>(arena, {badCharset});
  EXPECT_TRUE(testing::IsNotSupported(printStatus(badOption)));
  auto* gap = make<DropTableStmt>();
  gap->Tables = list<TableName>({table("a"), nullptr});
  std::string written;
  EXPECT_TRUE(testing::IsNotSupported(printStatus(gap, 2049, 5, &written)));
  EXPECT_EQ(written, "DROP TABLE a;DROP TABLE ");
}

}  // namespace
}  // namespace quorin::mysql_parser::oracle_parser::ast
