// The SET and account grammar: variable assignments, user and role names,
// SET ROLE, CREATE / ALTER / DROP USER and ROLE, GRANT and REVOKE.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/dbbase/privilege.h"
#include "common/valueop/value_expr.h"
#include "mysql_parser/oracle_parser/ast/accounts.h"
#include "mysql_parser/oracle_parser/ast/expressions.h"
#include "mysql_parser/oracle_parser/ast/privileges.h"
#include "mysql_parser/oracle_parser/ast/utility_stmts.h"
#include "mysql_parser/oracle_parser/builders_accounts.h"
#include "mysql_parser/oracle_parser/test_util.h"

namespace quorin::mysql_parser::oracle_parser {
namespace {

namespace db = common::dbbase;
using common::ast::dyn_cast;
using testing::ParserTest;

class AccountsTest : public ParserTest {
 protected:
  // The syntax error of sql names the text from near on.
  bool FailsNear(std::string_view sql, std::string_view near) {
    std::string err = ErrorOf(sql);
    return err.starts_with("在第 1 行") &&
           err.find(std::string("附近 \"").append(near).append("\"")) != std::string::npos;
  }
};

TEST_F(AccountsTest, SetAssignments) {
  auto* s = One<ast::SetStmt>("SET a = 1, GLOBAL b := ON");
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->Variables.size(), 2u);
  EXPECT_EQ(s->Variables[0]->Name, "a");
  EXPECT_TRUE(s->Variables[0]->IsSystem);
  EXPECT_FALSE(s->Variables[0]->IsGlobal);
  EXPECT_EQ(s->Variables[1]->Name, "b");
  // A global variable is a system variable, not a user variable.
  EXPECT_TRUE(s->Variables[1]->IsGlobal);
  EXPECT_TRUE(s->Variables[1]->IsSystem);
  auto* on = dyn_cast<common::valueop::ValueExpr>(s->Variables[1]->Value);
  ASSERT_NE(on, nullptr);
  EXPECT_EQ(on->GetString(), "ON");
  EXPECT_EQ(testing::Print(s), "SET a=1, GLOBAL b='ON'");

  s = One<ast::SetStmt>("SET :v = 1 + 2");
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->Variables.size(), 1u);
  EXPECT_EQ(s->Variables[0]->Name, "v");
  EXPECT_TRUE(s->Variables[0]->IsBindVar);
  EXPECT_FALSE(s->Variables[0]->IsSystem);
  EXPECT_FALSE(s->Variables[0]->IsGlobal);
  EXPECT_NE(dyn_cast<ast::BinaryOperationExpr>(s->Variables[0]->Value), nullptr);

  s = One<ast::SetStmt>("SET x.y = DEFAULT, names = 1, password = BINARY");
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->Variables.size(), 3u);
  EXPECT_EQ(s->Variables[0]->Qualifier, "x");
  EXPECT_EQ(s->Variables[0]->Name, "y");
  EXPECT_NE(dyn_cast<ast::DefaultExpr>(s->Variables[0]->Value), nullptr);
  EXPECT_EQ(s->Variables[1]->Name, "names");
  EXPECT_TRUE(s->Variables[1]->IsSystem);
  EXPECT_EQ(s->Variables[2]->Name, "password");

  s = One<ast::SetStmt>("SET NAMES utf8mb4");
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->Variables[0]->IsSetNames);
  EXPECT_EQ(s->Variables[0]->ExtendValue, nullptr);
  EXPECT_NE(ErrorOf("SET NAMES nosuchset"), "<no error>");

  // The other SET forms stop where their word is no assignment.
  for (auto [sql, near] : {std::pair{"SET CHARACTER SET utf8mb4", "CHARACTER SET utf8mb4"},
                           {"SET PASSWORD 'x'", "'x'"},
                           {"SET TRANSACTION READ ONLY", "READ ONLY"},
                           {"SET DEFAULT ROLE DEFAULT TO u", "DEFAULT TO u"}}) {
    EXPECT_TRUE(FailsNear(sql, near)) << sql;
  }
}

TEST_F(AccountsTest, SetRoleForms) {
  struct Case {
    std::string_view sql;
    ast::SetRoleStmtType opt;
    std::vector<std::string_view> roles;
  } cases[] = {
      {"SET ROLE ALL EXCEPT r1, 'r2'", ast::SetRoleAllExcept, {"r1", "r2"}},
      {"SET ROLE DEFAULT", ast::SetRoleDefault, {}},
      {"SET ROLE NONE", ast::SetRoleNone, {}},
      {"SET ROLE ALL", ast::SetRoleAll, {}},
      {"SET ROLE r1", ast::SetRoleRegular, {"r1"}},
  };
  for (const Case& c : cases) {
    auto* s = One<ast::SetRoleStmt>(c.sql);
    ASSERT_NE(s, nullptr) << c.sql;
    EXPECT_EQ(s->SetRoleOpt, c.opt) << c.sql;
    ASSERT_EQ(s->RoleList.size(), c.roles.size()) << c.sql;
    for (std::size_t i = 0; i < c.roles.size(); i++) {
      EXPECT_EQ(s->RoleList[i].Username, c.roles[i]) << c.sql;
      EXPECT_EQ(s->RoleList[i].Hostname, "%") << c.sql;
    }
  }
  auto* d = One<ast::SetDefaultRoleStmt>("SET DEFAULT ROLE ALL TO u1, u2");
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->SetRoleOpt, ast::SetRoleAll);
  EXPECT_TRUE(d->RoleList.empty());
  ASSERT_EQ(d->UserList.size(), 2u);
  EXPECT_EQ(d->UserList[0].Username, "u1");
  EXPECT_EQ(d->UserList[1].Username, "u2");
  EXPECT_EQ(d->UserList[0].Hostname, "%");
  EXPECT_EQ(d->UserList[1].Hostname, "%");
}

TEST_F(AccountsTest, UserAndRoleNames) {
  struct Case {
    std::string_view sql;
    std::string_view user;
    std::string_view host;
    bool current;
  } cases[] = {
      {"DROP USER 'Bob'@'LOCALHOST'", "Bob", "localhost", false},
      {"DROP USER Bob", "Bob", "%", false},
      {"DROP USER bob@Host1", "bob", "host1", false},
      {"DROP USER CURRENT_USER()", "", "", true},
      {"DROP USER CURRENT_USER", "", "", true},
  };
  for (const Case& c : cases) {
    auto* s = One<ast::DropUserStmt>(c.sql);
    ASSERT_NE(s, nullptr) << c.sql;
    ASSERT_EQ(s->UserList.size(), 1u) << c.sql;
    EXPECT_EQ(s->UserList[0].Username, c.user) << c.sql;
    EXPECT_EQ(s->UserList[0].Hostname, c.host) << c.sql;
    EXPECT_EQ(s->UserList[0].CurrentUser, c.current) << c.sql;
    EXPECT_FALSE(s->IsDropRole) << c.sql;
  }

  auto* r = One<ast::DropUserStmt>("DROP ROLE IF EXISTS r1, 'r2'");
  ASSERT_NE(r, nullptr);
  EXPECT_TRUE(r->IsDropRole);
  EXPECT_TRUE(r->IfExists);
  ASSERT_EQ(r->UserList.size(), 2u);
  EXPECT_EQ(r->UserList[0].Username, "r1");
  EXPECT_EQ(r->UserList[1].Username, "r2");
  EXPECT_EQ(r->UserList[1].Hostname, "%");

  // A role carries no host, and a keyword is no role name.
  for (auto [sql, near] : {std::pair{"DROP ROLE r1@h", "@h"},
                           {"DROP ROLE 'r1'@'h'", "@'h'"},
                           {"DROP ROLE admin", "admin"}}) {
    EXPECT_TRUE(FailsNear(sql, near)) << sql;
  }
}

TEST_F(AccountsTest, CreateAndAlterUser) {
  auto* s = One<ast::CreateUserStmt>(
      "CREATE USER u PASSWORD EXPIRE INTERVAL 90 DAY ACCOUNT LOCK COMMENT 'c'");
  ASSERT_NE(s, nullptr);
  EXPECT_FALSE(s->IsCreateRole);
  ASSERT_EQ(s->PasswordOrLockOptions.size(), 2u);
  EXPECT_EQ(s->PasswordOrLockOptions[0].Type, 4);
  EXPECT_EQ(s->PasswordOrLockOptions[0].Count, 90);
  EXPECT_EQ(s->PasswordOrLockOptions[1].Type, 9);
  ASSERT_NE(s->CommentOrAttributeOption, nullptr);
  EXPECT_EQ(s->CommentOrAttributeOption->Type, 14);
  EXPECT_EQ(s->CommentOrAttributeOption->Value, "c");

  s = One<ast::CreateUserStmt>(
      "CREATE USER IF NOT EXISTS a IDENTIFIED BY 'p1', b, c IDENTIFIED BY PASSWORD x'4142'");
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->IfNotExists);
  EXPECT_TRUE(s->AuthTokenOrTLSOptions.empty());
  ASSERT_EQ(s->Specs.size(), 3u);
  ASSERT_NE(s->Specs[0].AuthOpt, nullptr);
  EXPECT_TRUE(s->Specs[0].AuthOpt->ByAuthString);
  EXPECT_EQ(s->Specs[0].AuthOpt->AuthString, "p1");
  EXPECT_EQ(s->Specs[1].AuthOpt, nullptr);
  ASSERT_NE(s->Specs[2].AuthOpt, nullptr);
  EXPECT_TRUE(s->Specs[2].AuthOpt->ByHashString);
  EXPECT_EQ(s->Specs[2].AuthOpt->HashString, "AB");
  // A hash prints as BY PASSWORD and a string that reads back as the same
  // bytes, whatever they are.
  s = One<ast::CreateUserStmt>("CREATE USER c IDENTIFIED BY PASSWORD 0x275C00FF41");
  ASSERT_NE(s, nullptr);
  const std::string bytes(
      "'\\\0\xff"
      "A",
      5);
  ASSERT_NE(s->Specs[0].AuthOpt, nullptr);
  EXPECT_EQ(s->Specs[0].AuthOpt->HashString, bytes);
  std::string printed = testing::Print(s);
  EXPECT_TRUE(printed.starts_with("CREATE USER c@'%' IDENTIFIED BY PASSWORD '")) << printed;
  auto* again = One<ast::CreateUserStmt>(printed);
  ASSERT_NE(again, nullptr);
  ASSERT_NE(again->Specs[0].AuthOpt, nullptr);
  EXPECT_EQ(again->Specs[0].AuthOpt->HashString, bytes);
  EXPECT_EQ(testing::Print(again), printed);

  s = One<ast::CreateUserStmt>("CREATE ROLE r1, 'r2'");
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->IsCreateRole);
  ASSERT_EQ(s->Specs.size(), 2u);
  EXPECT_TRUE(s->Specs[0].IsRole);
  EXPECT_EQ(s->Specs[1].User.Username, "r2");
  EXPECT_EQ(s->Specs[1].User.Hostname, "%");

  auto* a = One<ast::AlterUserStmt>("ALTER USER IF EXISTS USER() IDENTIFIED BY 'x'");
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(a->IfExists);
  ASSERT_NE(a->CurrentAuth, nullptr);
  EXPECT_TRUE(a->CurrentAuth->ByAuthString);
  EXPECT_EQ(a->CurrentAuth->AuthString, "x");
  EXPECT_TRUE(a->Specs.empty());
  EXPECT_TRUE(a->PasswordOrLockOptions.empty());
  EXPECT_EQ(a->CommentOrAttributeOption, nullptr);

  a = One<ast::AlterUserStmt>("ALTER USER u ACCOUNT UNLOCK");
  ASSERT_NE(a, nullptr);
  ASSERT_EQ(a->PasswordOrLockOptions.size(), 1u);
  EXPECT_EQ(a->PasswordOrLockOptions[0].Type, 10);
  EXPECT_TRUE(a->AuthTokenOrTLSOptions.empty());
}

TEST_F(AccountsTest, PasswordAndLockOptions) {
  struct Case {
    std::string_view option;
    int64_t type;
    int64_t count;
  } cases[] = {
      {"ACCOUNT UNLOCK", 10, 0},
      {"ACCOUNT LOCK", 9, 0},
      {"PASSWORD REUSE INTERVAL DEFAULT", 8, 0},
      {"PASSWORD REUSE INTERVAL 30 DAY", 7, 30},
      {"PASSWORD EXPIRE", 1, 0},
      {"PASSWORD EXPIRE INTERVAL 9223372036854775807 DAY", 4, INT64_MAX},
      {"PASSWORD EXPIRE NEVER", 3, 0},
      {"PASSWORD EXPIRE DEFAULT", 2, 0},
  };
  for (const Case& c : cases) {
    std::string sql = std::string("ALTER USER u ") + std::string(c.option);
    auto* a = One<ast::AlterUserStmt>(sql);
    ASSERT_NE(a, nullptr) << sql;
    ASSERT_EQ(a->PasswordOrLockOptions.size(), 1u) << sql;
    EXPECT_EQ(a->PasswordOrLockOptions[0].Type, c.type) << sql;
    EXPECT_EQ(a->PasswordOrLockOptions[0].Count, c.count) << sql;
  }
  // A day count beyond the signed range is refused, for REUSE as for EXPIRE.
  for (std::string_view sql : {"ALTER USER u PASSWORD REUSE INTERVAL 9223372036854775808 DAY",
                               "ALTER USER u PASSWORD EXPIRE INTERVAL 9223372036854775808 DAY"}) {
    std::string err = ErrorOf(sql);
    EXPECT_NE(err.find("9223372036854775808 is out of range "
                       "[\xE2\x80\x93"
                       "9223372036854775808,9223372036854775807]"),
              std::string::npos)
        << sql << ": " << err;
  }
}

TEST_F(AccountsTest, GrantAndRevokePrivileges) {
  auto* g = One<ast::GrantStmt>("GRANT SELECT, INSERT (a, b) ON TABLE db.t TO u WITH GRANT OPTION");
  ASSERT_NE(g, nullptr);
  ASSERT_EQ(g->Privs.size(), 2u);
  EXPECT_EQ(g->Privs[0]->Priv, db::SelectPriv);
  EXPECT_EQ(g->Privs[1]->Priv, db::InsertPriv);
  ASSERT_EQ(g->Privs[1]->Cols.size(), 2u);
  EXPECT_EQ(g->Privs[1]->Cols[1]->OrigColName(), "b");
  EXPECT_EQ(g->ObjectType, ast::ObjectTypeTable);
  EXPECT_EQ(g->Level.Level, ast::GrantLevelTable);
  EXPECT_EQ(g->Level.DBName, "db");
  EXPECT_EQ(g->Level.TableName, "t");
  ASSERT_EQ(g->Users.size(), 1u);
  EXPECT_EQ(g->Users[0].User.Username, "u");
  EXPECT_TRUE(g->WithGrant);
  EXPECT_TRUE(g->AuthTokenOrTLSOptions.empty());

  struct Case {
    std::string_view sql;
    ast::GrantLevelType level;
    std::string_view db;
    std::string_view table;
    ast::ObjectTypeType object;
  } cases[] = {
      {"GRANT ALL ON *.* TO u", ast::GrantLevelGlobal, "", "", ast::ObjectTypeNone},
      {"GRANT SELECT ON * TO u", ast::GrantLevelDB, "", "", ast::ObjectTypeNone},
      {"GRANT SELECT ON db.* TO u", ast::GrantLevelDB, "db", "", ast::ObjectTypeNone},
      {"GRANT SELECT ON t TO u", ast::GrantLevelTable, "", "t", ast::ObjectTypeNone},
      {"GRANT EXECUTE ON FUNCTION f TO u", ast::GrantLevelTable, "", "f", ast::ObjectTypeFunction},
      {"GRANT EXECUTE ON PROCEDURE db.p TO u", ast::GrantLevelTable, "db", "p",
       ast::ObjectTypeProcedure},
  };
  for (const Case& c : cases) {
    auto* s = One<ast::GrantStmt>(c.sql);
    ASSERT_NE(s, nullptr) << c.sql;
    EXPECT_EQ(s->Level.Level, c.level) << c.sql;
    EXPECT_EQ(s->Level.DBName, c.db) << c.sql;
    EXPECT_EQ(s->Level.TableName, c.table) << c.sql;
    EXPECT_EQ(s->ObjectType, c.object) << c.sql;
  }

  g = One<ast::GrantStmt>(
      "GRANT CREATE TEMPORARY TABLES, LOCK TABLES, SHOW VIEW, BACKUP_ADMIN ON *.* TO u");
  ASSERT_NE(g, nullptr);
  ASSERT_EQ(g->Privs.size(), 4u);
  EXPECT_EQ(g->Privs[0]->Priv, db::CreateTMPTablePriv);
  EXPECT_EQ(g->Privs[1]->Priv, db::LockTablesPriv);
  EXPECT_EQ(g->Privs[2]->Priv, db::ShowViewPriv);
  EXPECT_EQ(g->Privs[3]->Priv, db::ExtendedPriv);
  EXPECT_EQ(g->Privs[3]->Name, "BACKUP_ADMIN");

  auto* r = One<ast::RevokeStmt>("REVOKE UPDATE, DELETE ON db.t FROM u1, u2");
  ASSERT_NE(r, nullptr);
  ASSERT_EQ(r->Privs.size(), 2u);
  EXPECT_EQ(r->Privs[1]->Priv, db::DeletePriv);
  EXPECT_EQ(r->Users.size(), 2u);

  // A quoted role in a privilege list.
  EXPECT_NE(ErrorOf("GRANT SELECT, 'r1' ON db.t TO u").find("无法转换为 PrivElem, 类型"),
            std::string::npos);
}

TEST_F(AccountsTest, GrantAndRevokeRoles) {
  auto* g = One<ast::GrantRoleStmt>("GRANT r1, 'r2' TO u1, u2@h");
  ASSERT_NE(g, nullptr);
  ASSERT_EQ(g->Roles.size(), 2u);
  EXPECT_EQ(g->Roles[0].Username, "r1");
  EXPECT_EQ(g->Roles[1].Username, "r2");
  EXPECT_EQ(g->Roles[1].Hostname, "%");
  ASSERT_EQ(g->Users.size(), 2u);
  EXPECT_EQ(g->Users[1].Hostname, "h");

  auto* rr = One<ast::RevokeRoleStmt>("REVOKE r1 FROM u");
  ASSERT_NE(rr, nullptr);
  ASSERT_EQ(rr->Roles.size(), 1u);
  EXPECT_EQ(rr->Users.size(), 1u);

  for (std::string_view sql : {"REVOKE ALL PRIVILEGES, GRANT OPTION FROM u1, u2",
                               "REVOKE ALL, GRANT OPTION FROM u1, u2"}) {
    auto* r = One<ast::RevokeStmt>(sql);
    ASSERT_NE(r, nullptr) << sql;
    ASSERT_EQ(r->Privs.size(), 2u) << sql;
    EXPECT_EQ(r->Privs[0]->Priv, db::AllPriv) << sql;
    EXPECT_EQ(r->Privs[1]->Priv, db::GrantPriv) << sql;
    EXPECT_TRUE(r->Privs[0]->Cols.empty()) << sql;
    EXPECT_EQ(r->ObjectType, ast::ObjectTypeNone) << sql;
    EXPECT_EQ(r->Level.Level, ast::GrantLevelGlobal) << sql;
    ASSERT_EQ(r->Users.size(), 2u) << sql;
    EXPECT_EQ(r->Users[1].User.Username, "u2") << sql;
    EXPECT_EQ(r->Users[1].AuthOpt, nullptr) << sql;
  }

  // The other order is a role list, and a privilege is no role.
  EXPECT_NE(ErrorOf("REVOKE GRANT OPTION, ALL FROM u")
                .find("无法转换为 RoleIdentity，类型 *ast.PrivElem"),
            std::string::npos);
  EXPECT_NE(ErrorOf("GRANT SELECT TO u").find("无法转换为 RoleIdentity，类型"), std::string::npos);
}

TEST_F(AccountsTest, ListConversions) {
  // The shared conversions over this tree's items.
  ast::RoleIdentity role{"r", "%"};
  auto* all = arena.New<ast::PrivElem>();
  all->Priv = db::AllPriv;
  auto* grant = arena.New<ast::PrivElem>();
  grant->Priv = db::GrantPriv;
  auto item = [](const ast::RoleIdentity* r, ast::PrivElem* e, std::string_view symbols) {
    ast::RoleOrPriv rp;
    rp.Role = r;
    rp.PrivNode = e;
    rp.Symbols = symbols;
    return rp;
  };
  common::ast::List<ast::RoleOrPriv> list;
  list.push_back(arena, item(nullptr, all, {}));
  list.push_back(arena, item(nullptr, grant, {}));
  EXPECT_TRUE(isRevokeAllGrant(arena, list));
  auto privs = convertToPriv(arena, list);
  ASSERT_TRUE(privs.has_value());
  EXPECT_EQ((*privs)[1], grant);
  EXPECT_FALSE(convertToRole(arena, list).has_value());

  common::ast::List<ast::RoleOrPriv> roles;
  roles.push_back(arena, item(&role, nullptr, {}));
  roles.push_back(arena, item(nullptr, nullptr, "BACKUP_ADMIN"));
  EXPECT_FALSE(isRevokeAllGrant(arena, roles));
  auto named = convertToRole(arena, roles);
  ASSERT_TRUE(named.has_value());
  EXPECT_EQ((*named)[0].Username, "r");
  EXPECT_EQ((*named)[1].Username, "BACKUP_ADMIN");
  EXPECT_EQ((*named)[1].Hostname, "%");
}

TEST_F(AccountsTest, ManyGranteesAndAnyPassword) {
  std::string users = "u0";
  for (int i = 1; i < 10000; i++) users += ", u" + std::to_string(i);
  std::string grant = "GRANT SELECT ON db.* TO " + users;
  auto* g = One<ast::GrantStmt>(grant);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->Users.size(), 10000u);
  std::string roles = "GRANT r1 TO " + users;
  auto* gr = One<ast::GrantRoleStmt>(roles);
  ASSERT_NE(gr, nullptr);
  EXPECT_EQ(gr->Users.size(), 10000u);
  std::string drop = "DROP USER " + users;
  auto* d = One<ast::DropUserStmt>(drop);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->UserList.size(), 10000u);

  // Every byte but the quote itself, carried unchanged.
  std::string pwd;
  for (int b = 1; b < 256; b++) {
    if (b != '\'' && b != '\\') pwd += static_cast<char>(b);
  }
  std::string sql = "CREATE USER u IDENTIFIED BY '" + pwd + "'";
  auto* s = One<ast::CreateUserStmt>(sql);
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->Specs.size(), 1u);
  ASSERT_NE(s->Specs[0].AuthOpt, nullptr);
  EXPECT_EQ(s->Specs[0].AuthOpt->AuthString, pwd);
}

}  // namespace
}  // namespace quorin::mysql_parser::oracle_parser
