#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/ast/table.h"
#include "mysql_parser/mysql_parser_todo_del/ast/accounts.h"
#include "mysql_parser/mysql_parser_todo_del/ast/dml.h"
#include "mysql_parser/mysql_parser_todo_del/ast/dml_select.h"
#include "mysql_parser/mysql_parser_todo_del/ast/expressions.h"
#include "mysql_parser/mysql_parser_todo_del/ast/functions.h"
#include "mysql_parser/mysql_parser_todo_del/ast/partition.h"
#include "mysql_parser/mysql_parser_todo_del/ast/utility.h"
#include "mysql_parser/mysql_parser_todo_del/ast/utility_stmts.h"
#include "mysql_parser/mysql_parser_todo_del/test_util.h"
#include "mysql_parser/mysql_parser_todo_del/yy_parser.h"

namespace quorin::mysql_parser::mysql_parser_todo_del {
namespace {

using common::ast::dyn_cast;
using testing::Printed;

class LegacyAdminTest : public testing::ParserTest {
 protected:
  std::string TextOf(common::ast::ExprNode* e) { return e ? Printed(e) : "<none>"; }
};

// Each text parses, prints as given with the legacy route's flags, and the
// printed text parses and prints the same again.
TEST_F(LegacyAdminTest, PrintFixedPoint) {
  struct Case {
    std::string_view sql;
    std::string printed;
  } cases[] = {
      {"EXPLAIN SELECT 1", "EXPLAIN FORMAT = 'row' SELECT 1"},
      {"CREATE USER IF NOT EXISTS 'Bob'@'LocalHost' IDENTIFIED BY 'pw'",
       "CREATE USER IF NOT EXISTS `Bob`@`localhost` IDENTIFIED BY 'pw'"},
      {"ALTER USER u ACCOUNT LOCK PASSWORD EXPIRE INTERVAL 90 DAY COMMENT 'x'",
       "ALTER USER `u`@`%` ACCOUNT LOCK PASSWORD EXPIRE INTERVAL 90 DAY COMMENT 'x'"},
      {"ALTER USER IF EXISTS USER() IDENTIFIED BY 'new'",
       "ALTER USER IF EXISTS USER() IDENTIFIED BY 'new'"},
      {"CREATE ROLE r1, 'r2'@'h'", "CREATE ROLE `r1`@`%`, `r2`@`h`"},
      {"RENAME USER a TO b", "RENAME USER `a`@`%` TO `b`@`%`"},
      {"GRANT SELECT, INSERT (c1, c2) ON db.* TO u WITH GRANT OPTION",
       "GRANT Select, Insert (`c1`,`c2`) ON `db`.* TO `u`@`%` WITH GRANT OPTION"},
      {"GRANT r1, 'r2'@'%' TO u1", "GRANT `r1`@`%`, `r2`@`%` TO `u1`@`%`"},
      {"REVOKE SELECT ON FUNCTION db.f FROM u", "REVOKE Select ON FUNCTION `db`.`f` FROM `u`@`%`"},
      {"REVOKE r1 FROM u", "REVOKE `r1`@`%` FROM `u`@`%`"},
      {"DESC t c", "DESC `t` `c`"},
      {"EXPLAIN FORMAT = 'Tree' DELETE FROM t", "EXPLAIN FORMAT = 'Tree' DELETE FROM `t`"},
      {"EXPLAIN FOR CONNECTION 42", "EXPLAIN FORMAT = 'row' FOR CONNECTION 42"},
      {"PREPARE s FROM 'SELECT ?'", "PREPARE `s` FROM 'SELECT ?'"},
      {"EXECUTE s USING @a, @b", "EXECUTE `s` USING @a,@b"},
      {"SHOW FULL TABLES IN db LIKE 'a%'", "SHOW FULL TABLES IN `db` LIKE 'a%'"},
      {"SHOW GLOBAL VARIABLES WHERE a = 1", "SHOW GLOBAL VARIABLES WHERE `a`=1"},
      {"SHOW CREATE TABLE db.t", "SHOW CREATE TABLE `db`.`t`"},
      {"SHOW INDEX FROM t FROM db", "SHOW INDEX IN `db`.`t`"},
      {"SHOW GRANTS FOR 'u'@'H' USING r1", "SHOW GRANTS FOR `u`@`h` USING `r1`@`%`"},
      {"SET a = 1, @b := 2, NAMES utf8mb4", "SET @@SESSION.`a`=1, @`b`=2, NAMES 'utf8mb4'"},
      {"SET @@GLOBAL.Sql_Mode = 'x'", "SET @@GLOBAL.`sql_mode`='x'"},
      {"SET PASSWORD = 'x'", "SET PASSWORD = 'x'"},
      {"SET PASSWORD FOR 'u'@'h' = PASSWORD('x')", "SET PASSWORD FOR `u`@`h` = PASSWORD('x')"},
      {"SET ROLE ALL EXCEPT r1, r2", "SET ROLE ALL EXCEPT `r1`@`%`, `r2`@`%`"},
      {"SELECT INTERVAL(a, 1, 2) FROM t", "SELECT INTERVAL(`a`, 1, 2) FROM `t`"},
  };
  for (const Case& c : cases) {
    ParseResult r = parser.ParseSQL(c.sql);
    ASSERT_FALSE(r.err) << c.sql << ": " << r.err.Text();
    ASSERT_EQ(r.stmts.size(), 1u) << c.sql;
    std::string printed = Printed(r.stmts[0]);
    EXPECT_EQ(printed, c.printed) << c.sql;
    ParseResult again = parser.ParseSQL(printed);
    ASSERT_FALSE(again.err) << printed << ": " << again.err.Text();
    ASSERT_EQ(again.stmts.size(), 1u) << printed;
    EXPECT_EQ(Printed(again.stmts[0]), printed) << c.sql;
  }
}

TEST_F(LegacyAdminTest, Explain) {
  for (std::string_view sql : {"EXPLAIN SELECT 1", "DESCRIBE SELECT 1", "DESC SELECT 1"}) {
    auto* e = One<ast::ExplainStmt>(sql);
    ASSERT_NE(e, nullptr) << sql;
    EXPECT_EQ(e->Format, "row") << sql;
    EXPECT_FALSE(e->Analyze) << sql;
    EXPECT_NE(dyn_cast<ast::SelectStmt>(e->Stmt), nullptr) << sql;
  }
  auto* e = One<ast::ExplainStmt>("EXPLAIN ANALYZE FORMAT = json (SELECT 1) UNION SELECT 2");
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->Format, "json");
  EXPECT_TRUE(e->Analyze);
  EXPECT_NE(dyn_cast<ast::SetOprStmt>(e->Stmt), nullptr);

  e = One<ast::ExplainStmt>("DESC t c");
  ASSERT_NE(e, nullptr);
  auto* show = dyn_cast<ast::ShowStmt>(e->Stmt);
  ASSERT_NE(show, nullptr);
  EXPECT_EQ(show->Tp, ast::ShowColumns);
  EXPECT_EQ(show->Table->Name.O, "t");
  ASSERT_NE(show->Column, nullptr);
  EXPECT_EQ(show->Column->Name.O(), "c");
  EXPECT_TRUE(e->Format.empty());

  auto* f = One<ast::ExplainForStmt>("EXPLAIN FORMAT = 'Tree' FOR CONNECTION 42");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->Format, "Tree");
  EXPECT_EQ(f->ConnectionID, 42u);
}

TEST_F(LegacyAdminTest, Show) {
  auto* s = One<ast::ShowStmt>("SHOW FULL TABLES IN db LIKE 'a%'");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->Tp, ast::ShowTables);
  EXPECT_TRUE(s->Full);
  EXPECT_EQ(s->DBName, "db");
  ASSERT_NE(s->Pattern, nullptr);
  EXPECT_EQ(TextOf(s->Pattern->Pattern), "'a%'");
  EXPECT_EQ(s->Pattern->Escape, '\\');
  EXPECT_EQ(s->Where, nullptr);

  s = One<ast::ShowStmt>("SHOW TABLE t PARTITION (p0) INDEX i WHERE a > 1");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->Tp, ast::ShowNone);
  ASSERT_EQ(s->Table->PartitionNames().size(), 1u);
  EXPECT_EQ(s->IndexName.O, "i");
  EXPECT_NE(s->Where, nullptr);

  s = One<ast::ShowStmt>("SHOW COUNT(*) ERRORS");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->Tp, ast::ShowErrors);
  EXPECT_TRUE(s->CountWarningsOrErrors);

  // Forms the grammar has no rule for.
  for (std::string_view sql :
       {"SHOW TRIGGERS", "SHOW EXTENDED COLUMNS FROM t", "FLUSH TABLES", "DEALLOCATE PREPARE s",
        "SET TRANSACTION ISOLATION LEVEL READ "
        "UNCOMMITTED"}) {
    EXPECT_TRUE(IsPositionalError(sql)) << sql;
  }
}

TEST_F(LegacyAdminTest, Numbers) {
  EXPECT_NE(One<ast::CreateSequenceStmt>("CREATE SEQUENCE s START 9223372036854775807"), nullptr);
  EXPECT_EQ(ErrorOf("CREATE SEQUENCE s START 9223372036854775808"),
            "在第 1 行，第 43 列附近出现错误，靠近 \"\"9223372036854775808 is out of range "
            "[\u20139223372036854775808,9223372036854775807] ");
}

TEST_F(LegacyAdminTest, Set) {
  auto* s = One<ast::SetStmt>("SET TRANSACTION ISOLATION LEVEL READ COMMITTED, READ ONLY");
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->Variables.size(), 2u);
  EXPECT_EQ(s->Variables[0]->Name, "tx_isolation_one_shot");
  EXPECT_EQ(TextOf(s->Variables[0]->Value), "'READ-COMMITTED'");
  EXPECT_EQ(s->Variables[1]->Name, "tx_read_only");
  EXPECT_EQ(TextOf(s->Variables[1]->Value), "'1'");
  EXPECT_TRUE(s->Variables[1]->IsSystem);

  s = One<ast::SetStmt>("SET GLOBAL TRANSACTION ISOLATION LEVEL SERIALIZABLE, READ WRITE");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->Variables[0]->Name, "tx_isolation");
  EXPECT_TRUE(s->Variables[0]->IsGlobal);
  EXPECT_TRUE(s->Variables[1]->IsGlobal);

  s = One<ast::SetStmt>("SET NAMES 'UTF8MB4' COLLATE 'Utf8mb4_Bin'");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->Variables[0]->Name, "SetNAMES");
  EXPECT_EQ(TextOf(s->Variables[0]->Value), "'utf8mb4'");
  ASSERT_NE(s->Variables[0]->ExtendValue, nullptr);
  EXPECT_EQ(TextOf(s->Variables[0]->ExtendValue), "'Utf8mb4_Bin'");
  s = One<ast::SetStmt>("SET NAMES utf8mb4 COLLATE DEFAULT");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->Variables[0]->ExtendValue, nullptr);

  s = One<ast::SetStmt>("SET Sql_Mode = 'x', GLOBAL a.b = ON, @@session.Autocommit = 1");
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->Variables.size(), 3u);
  EXPECT_EQ(s->Variables[0]->Name, "Sql_Mode");
  EXPECT_TRUE(s->Variables[0]->IsSystem);
  EXPECT_EQ(s->Variables[1]->Name, "a.b");
  EXPECT_TRUE(s->Variables[1]->IsGlobal);
  EXPECT_EQ(TextOf(s->Variables[1]->Value), "'ON'");
  EXPECT_EQ(s->Variables[2]->Name, "autocommit");
  EXPECT_FALSE(s->Variables[2]->IsGlobal);

  EXPECT_NE(ErrorOf("SET NAMES nosuchcharset").find("1115"), std::string::npos);
}

// SET PASSWORD yields a statement of its own, so no statement of the text
// is lost; the password's bytes are kept as written.
TEST_F(LegacyAdminTest, SetPassword) {
  ParseResult r = parser.ParseSQL("SET PASSWORD = 'x'; DELETE FROM t");
  ASSERT_FALSE(r.err) << r.err.Text();
  ASSERT_EQ(r.stmts.size(), 2u);
  auto* pw = dyn_cast<ast::SetPasswordStmt>(r.stmts[0]);
  ASSERT_NE(pw, nullptr);
  EXPECT_EQ(pw->User, nullptr);
  EXPECT_EQ(pw->Password, "x");
  EXPECT_NE(dyn_cast<ast::DeleteStmt>(r.stmts[1]), nullptr);

  pw = One<ast::SetPasswordStmt>(
      "SET PASSWORD FOR 'Bob'@'LocalHost' = PASSWORD('p\\'\xe4\xb8\xad')");
  ASSERT_NE(pw, nullptr);
  ASSERT_NE(pw->User, nullptr);
  EXPECT_EQ(pw->User->Username, "Bob");
  EXPECT_EQ(pw->User->Hostname, "localhost");
  EXPECT_EQ(pw->Password, "p'\xe4\xb8\xad");
  EXPECT_TRUE(pw->PasswordFunc);
}

TEST_F(LegacyAdminTest, Roles) {
  struct Case {
    std::string_view sql;
    ast::SetRoleStmtType opt;
    size_t roles;
  } cases[] = {
      {"SET ROLE DEFAULT", ast::SetRoleDefault, 0},
      {"SET ROLE NONE", ast::SetRoleNone, 0},
      {"SET ROLE ALL", ast::SetRoleAll, 0},
      {"SET ROLE ALL EXCEPT r1, r2", ast::SetRoleAllExcept, 2},
      {"SET ROLE r1", ast::SetRoleRegular, 1},
  };
  for (const Case& c : cases) {
    auto* s = One<ast::SetRoleStmt>(c.sql);
    ASSERT_NE(s, nullptr) << c.sql;
    EXPECT_EQ(s->SetRoleOpt, c.opt) << c.sql;
    EXPECT_EQ(s->RoleList.size(), c.roles) << c.sql;
  }
  auto* d = One<ast::SetDefaultRoleStmt>("SET DEFAULT ROLE ALL TO u1, u2");
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->SetRoleOpt, ast::SetRoleAll);
  EXPECT_EQ(d->UserList.size(), 2u);
}

// INTERVAL before parentheses is the function only when they hold a comma
// and no time unit follows them; otherwise it opens an interval value.
TEST_F(LegacyAdminTest, IntervalCall) {
  struct Case {
    std::string_view sql;
    std::string printed;
  } cases[] = {
      {"SELECT INTERVAL(a, 1, 2) + 1", "SELECT INTERVAL(`a`, 1, 2)+1"},
      {"SELECT INTERVAL (1) DAY + d", "SELECT DATE_ADD(`d`, INTERVAL (1) DAY)"},
      {"SELECT DATE_ADD(d, INTERVAL (1) DAY)", "SELECT DATE_ADD(`d`, INTERVAL (1) DAY)"},
      {"SELECT INTERVAL (1, 2) DAY + d", "SELECT DATE_ADD(`d`, INTERVAL (1,2) DAY)"},
  };
  for (const Case& c : cases) {
    ParseResult r = parser.ParseSQL(c.sql);
    ASSERT_FALSE(r.err) << c.sql << ": " << r.err.Text();
    ASSERT_EQ(r.stmts.size(), 1u) << c.sql;
    EXPECT_EQ(Printed(r.stmts[0]), c.printed) << c.sql;
  }
  auto* sel = One<ast::SelectStmt>("SELECT INTERVAL(a, 1)");
  ASSERT_NE(sel, nullptr);
  auto* f = dyn_cast<ast::FuncCallExpr>(sel->Fields->Fields[0]->Expr);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->Tp, ast::FuncCallExprTypeKeyword);
  EXPECT_EQ(f->FnName.O, "INTERVAL");
  EXPECT_EQ(f->Args.size(), 2u);
}

TEST_F(LegacyAdminTest, Users) {
  auto* c = One<ast::CreateUserStmt>(
      "CREATE USER IF NOT EXISTS 'Bob'@'LocalHost' IDENTIFIED BY 'pw', u IDENTIFIED BY PASSWORD "
      "0x4142");
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(c->IfNotExists);
  ASSERT_EQ(c->Specs.size(), 2u);
  EXPECT_EQ(c->Specs[0].User.Username, "Bob");
  EXPECT_EQ(c->Specs[0].User.Hostname, "localhost");
  ASSERT_NE(c->Specs[0].AuthOpt, nullptr);
  EXPECT_TRUE(c->Specs[0].AuthOpt->ByAuthString);
  EXPECT_EQ(c->Specs[0].AuthOpt->AuthString, "pw");
  EXPECT_EQ(c->Specs[1].User.Hostname, "%");
  EXPECT_TRUE(c->Specs[1].AuthOpt->ByHashString);
  EXPECT_EQ(c->Specs[1].AuthOpt->HashString, "AB");
  EXPECT_TRUE(c->ResourceOptions.empty());
  EXPECT_TRUE(c->PasswordOrLockOptions.empty());
  EXPECT_EQ(c->CommentOrAttributeOption, nullptr);

  c = One<ast::CreateUserStmt>("CREATE ROLE r1, 'r2'@'h'");
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(c->IsCreateRole);
  ASSERT_EQ(c->Specs.size(), 2u);
  EXPECT_TRUE(c->Specs[1].IsRole);
  EXPECT_EQ(c->Specs[1].User.Hostname, "h");

  auto* a = One<ast::AlterUserStmt>(
      "ALTER USER u ACCOUNT LOCK PASSWORD EXPIRE INTERVAL 90 DAY PASSWORD EXPIRE DEFAULT ACCOUNT "
      "UNLOCK COMMENT 'x'");
  ASSERT_NE(a, nullptr);
  using Opt = std::pair<int64_t, int64_t>;
  std::vector<Opt> opts;
  for (const ast::PasswordOrLockOption& o : a->PasswordOrLockOptions)
    opts.emplace_back(o.Type, o.Count);
  EXPECT_EQ(opts, (std::vector<Opt>{{ast::Lock, 0},
                                    {ast::PasswordExpireInterval, 90},
                                    {ast::PasswordExpireDefault, 0},
                                    {ast::Unlock, 0}}));
  ASSERT_NE(a->CommentOrAttributeOption, nullptr);
  EXPECT_EQ(a->CommentOrAttributeOption->Type, ast::UserCommentType);
  EXPECT_EQ(a->CommentOrAttributeOption->Value, "x");

  a = One<ast::AlterUserStmt>("ALTER USER IF EXISTS USER() IDENTIFIED BY 'new'");
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(a->IfExists);
  ASSERT_NE(a->CurrentAuth, nullptr);
  EXPECT_EQ(a->CurrentAuth->AuthString, "new");
  EXPECT_TRUE(a->Specs.empty());

  // A password of any bytes is carried as written.
  const std::string bytes = "p\xff\xfe\x01w\xe4\xb8";
  const std::string sql = "CREATE USER u IDENTIFIED BY '" + bytes + "'";  // the tree views it
  c = One<ast::CreateUserStmt>(sql);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->Specs[0].AuthOpt->AuthString, bytes);

  auto* r = One<ast::RenameUserStmt>("RENAME USER a TO b, c@h TO d");
  ASSERT_NE(r, nullptr);
  ASSERT_EQ(r->UserToUsers.size(), 2u);
  EXPECT_EQ(r->UserToUsers[0]->NewUser.Username, "b");
  EXPECT_EQ(r->UserToUsers[1]->OldUser.Hostname, "h");
}

TEST_F(LegacyAdminTest, Grants) {
  namespace db = common::dbbase;
  auto* g = One<ast::GrantStmt>("GRANT SELECT, INSERT (c1, c2) ON db.* TO u WITH GRANT OPTION");
  ASSERT_NE(g, nullptr);
  ASSERT_EQ(g->Privs.size(), 2u);
  EXPECT_EQ(g->Privs[0]->Priv, db::SelectPriv);
  EXPECT_EQ(g->Privs[1]->Cols.size(), 2u);
  EXPECT_EQ(g->Level->Level, ast::GrantLevelDB);
  EXPECT_EQ(g->Level->DBName, "db");
  EXPECT_EQ(g->ObjectType, ast::ObjectTypeNone);
  EXPECT_TRUE(g->WithGrant);

  // The privilege, the level and the object type of one-privilege grants.
  struct Case {
    std::string_view sql;
    db::PrivilegeType priv;
    std::string_view name;
    ast::GrantLevelType level;
    std::string_view dbName, table;
    ast::ObjectTypeType object;
  } cases[] = {
      {"GRANT ALL PRIVILEGES ON *.* TO u", db::AllPriv, "", ast::GrantLevelGlobal, "", "",
       ast::ObjectTypeNone},
      {"GRANT SELECT ON t TO u", db::SelectPriv, "", ast::GrantLevelTable, "", "t",
       ast::ObjectTypeNone},
      {"GRANT SELECT ON * TO u", db::SelectPriv, "", ast::GrantLevelDB, "", "",
       ast::ObjectTypeNone},
      {"GRANT BACKUP_ADMIN ON *.* TO u", db::ExtendedPriv, "BACKUP_ADMIN", ast::GrantLevelGlobal,
       "", "", ast::ObjectTypeNone},
      {"GRANT MY PRIV ON *.* TO u", db::ExtendedPriv, "MY PRIV", ast::GrantLevelGlobal, "", "",
       ast::ObjectTypeNone},
      {"GRANT EXECUTE ON PROCEDURE d.p TO u", db::ExecutePriv, "", ast::GrantLevelTable, "d", "p",
       ast::ObjectTypeProcedure},
      {"GRANT CREATE TEMPORARY TABLES ON FUNCTION f TO u", db::CreateTMPTablePriv, "",
       ast::GrantLevelTable, "", "f", ast::ObjectTypeFunction},
      {"GRANT SHOW DATABASES ON TABLE t TO u", db::ShowDBPriv, "", ast::GrantLevelTable, "", "t",
       ast::ObjectTypeTable},
      {"GRANT LOCK TABLES ON *.* TO u", db::LockTablesPriv, "", ast::GrantLevelGlobal, "", "",
       ast::ObjectTypeNone},
      {"GRANT DROP ROLE ON *.* TO u", db::DropRolePriv, "", ast::GrantLevelGlobal, "", "",
       ast::ObjectTypeNone},
      {"GRANT SUPER ON *.* TO u", db::SuperPriv, "", ast::GrantLevelGlobal, "", "",
       ast::ObjectTypeNone},
  };
  for (const Case& c : cases) {
    g = One<ast::GrantStmt>(c.sql);
    ASSERT_NE(g, nullptr) << c.sql;
    ASSERT_EQ(g->Privs.size(), 1u) << c.sql;
    EXPECT_EQ(g->Privs[0]->Priv, c.priv) << c.sql;
    EXPECT_EQ(g->Privs[0]->Name, c.name) << c.sql;
    EXPECT_EQ(g->Level->Level, c.level) << c.sql;
    EXPECT_EQ(g->Level->DBName, c.dbName) << c.sql;
    EXPECT_EQ(g->Level->TableName, c.table) << c.sql;
    EXPECT_EQ(g->ObjectType, c.object) << c.sql;
  }

  auto* gr = One<ast::GrantRoleStmt>("GRANT r1, 'r2'@'%' TO u1");
  ASSERT_NE(gr, nullptr);
  ASSERT_EQ(gr->Roles.size(), 2u);
  EXPECT_EQ(gr->Roles[0].Username, "r1");
  EXPECT_EQ(gr->Roles[0].Hostname, "%");
  EXPECT_EQ(gr->Roles[1].Username, "r2");

  auto* rv = One<ast::RevokeStmt>("REVOKE ALL, GRANT OPTION FROM u1, u2");
  ASSERT_NE(rv, nullptr);
  ASSERT_EQ(rv->Privs.size(), 2u);
  EXPECT_EQ(rv->Privs[0]->Priv, db::AllPriv);
  EXPECT_EQ(rv->Privs[1]->Priv, db::GrantPriv);
  EXPECT_EQ(rv->ObjectType, ast::ObjectTypeNone);
  EXPECT_EQ(rv->Level->Level, ast::GrantLevelGlobal);
  EXPECT_EQ(rv->Users.size(), 2u);
  EXPECT_EQ(rv->Users[1].AuthOpt, nullptr);

  rv = One<ast::RevokeStmt>("REVOKE SELECT ON FUNCTION db.f FROM u");
  ASSERT_NE(rv, nullptr);
  EXPECT_EQ(rv->ObjectType, ast::ObjectTypeFunction);

  auto* rr = One<ast::RevokeRoleStmt>("REVOKE r1 FROM u");
  ASSERT_NE(rr, nullptr);
  EXPECT_EQ(rr->Roles.size(), 1u);

  struct Bad {
    std::string_view sql;
    std::string_view message;
  } bad[] = {
      {"GRANT SELECT TO u", "无法转换为 RoleIdentity，类型 *ast.PrivElem"},
      {"GRANT 'r1' ON *.* TO u", "无法转换为 PrivElem 类型 *auth.RoleIdentity"},
      {"REVOKE GRANT OPTION, ALL FROM u", "无法转换为 RoleIdentity，类型 *ast.PrivElem"},
  };
  for (const Bad& b : bad) EXPECT_EQ(ErrorOf(b.sql), b.message) << b.sql;
}

}  // namespace
}  // namespace quorin::mysql_parser::mysql_parser_todo_del
