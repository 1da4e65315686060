#include "oracle_parser/ast/show.h"

#include <gtest/gtest.h>

#include "oracle_parser/ast/test_util.h"

namespace quorin::oracle_parser::ast {
namespace {

class ShowTest : public testing::AstTest {
 protected:
  ShowStmt* show(ShowStmtType tp) {
    auto* s = make<ShowStmt>();
    s->Tp = tp;
    return s;
  }
  PatternLikeExpr* like(ExprNode* pattern) {
    auto* p = make<PatternLikeExpr>();
    p->Pattern = pattern;
    return p;
  }
  common::auth::UserIdentity* user(std::string_view name) {
    auto* u = arena.New<common::auth::UserIdentity>();
    u->Username = name;
    u->Hostname = "%";
    return u;
  }
  common::auth::RoleIdentity* role(std::string_view name) {
    auto* r = arena.New<common::auth::RoleIdentity>();
    r->Username = name;
    return r;
  }
};

TEST_F(ShowTest, Forms) {
  auto* tables = show(ShowTables);
  tables->Full = true;
  tables->DBName = "d";
  tables->Pattern = like(text("'x%'"));
  tables->Where = text("ignored");
  auto* whereOnly = show(ShowDatabases);
  whereOnly->Pattern = like(nullptr);
  whereOnly->Where = text("a = 1");
  auto* grants = show(ShowGrants);
  grants->User = user("u");
  grants->Roles = List<common::auth::RoleIdentity*>(arena, {role("r1"), role("r2")});
  grants->RolesPresent = true;
  auto* columns = show(ShowColumns);
  columns->Full = true;
  columns->Table = table("t");
  columns->DBName = "d";
  auto* variables = show(ShowVariables);
  variables->GlobalScope = true;
  variables->Pattern = like(text("'a%'"));
  variables->Limit = make<Limit>();
  auto* createDb = show(ShowCreateDatabase);
  createDb->IfNotExists = true;
  createDb->DBName = "db";
  auto* createTable = show(ShowCreateTable);
  createTable->Table = table("t");
  createTable->Where = text("never");
  auto* createUser = show(ShowCreateUser);
  createUser->User = user("u");
  auto* index = show(ShowIndex);
  index->Table = table("t");
  index->Where = text("k = 1");
  struct Case {
    ShowStmt* stmt;
    std::string_view want;
  } cases[] = {
      {tables, "SHOW FULL TABLES IN d LIKE 'x%'"},
      {show(ShowTables), "SHOW TABLES"},
      {whereOnly, "SHOW DATABASES WHERE a = 1"},
      {grants, "SHOW GRANTS FOR u@'%' USING r1, r2"},
      {show(ShowGrants), "SHOW GRANTS"},
      {columns, "SHOW FULL COLUMNS IN t IN d"},
      {variables, "SHOW GLOBAL VARIABLES LIKE 'a%'"},
      {show(ShowStatus), "SHOW SESSION STATUS"},
      {createDb, "SHOW CREATE DATABASE IF NOT EXISTS db"},
      {createTable, "SHOW CREATE TABLE t"},
      {createUser, "SHOW CREATE USER u@'%'"},
      {index, "SHOW INDEX IN t WHERE k = 1"},
      {show(ShowPrivileges), "SHOW PRIVILEGES"},
      {show(ShowErrors), "SHOW ERRORS"},
  };
  for (const Case& c : cases) EXPECT_EQ(print(c.stmt), c.want);
  EXPECT_EQ(print(tables, 2049 | 0x10 | 0x80), "show full tables in \"d\" like 'x%'");
}

TEST_F(ShowTest, Failures) {
  for (int64_t tp : {0, 1, 4, 21, 22, -1}) {
    std::string out;
    EXPECT_EQ(printError(show(static_cast<ShowStmtType>(tp)), 2049, &out), "Unknown ShowStmt type");
    EXPECT_EQ(out, "SHOW ");
  }
  for (ShowStmtType tp :
       {ShowCreateTable, ShowCreateView, ShowCreateSequence, ShowIndex, ShowCreateUser}) {
    std::string out;
    RestoreCtx ctx = common::format::NewRestoreCtx(2049, &out);
    EXPECT_TRUE(testing::IsNotSupported(show(tp)->Restore(ctx))) << tp;
  }
  // An absent table is named by the field, the failure by the form.
  EXPECT_EQ(printError(show(ShowCreateView)),
            "An error occurred while restore ShowStmt.VIEW: [BVQ00004]当前不支持此特性: "
            "语法树缺少必需的部分: ShowStmt.Table");
  auto* tables = show(ShowTables);
  tables->Pattern = like(failing("bad"));
  EXPECT_EQ(printError(tables), "An error occurred while restore ShowStmt.Pattern: bad");
  tables->Pattern = nullptr;
  tables->Where = failing("worse");
  EXPECT_EQ(printError(tables), "An error occurred while restore ShowStmt.Where: worse");
}

}  // namespace
}  // namespace quorin::oracle_parser::ast
