// The account and object rules: user and role names, CREATE / ALTER / DROP
// USER and ROLE, SET ROLE, GRANT and REVOKE, sequences, table locks, ALTER
// INDEX, synonyms, dropping stored units and tablespaces.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/ast/table.h"
#include "common/dbbase/privilege.h"
#include "oracle_parser/ast/accounts.h"
#include "oracle_parser/ast/ddl_columns.h"
#include "oracle_parser/ast/ddl_create_table.h"
#include "oracle_parser/ast/table_options.h"
#include "oracle_parser/ast/ddl_objects.h"
#include "oracle_parser/ast/ddl_view_sequence.h"
#include "oracle_parser/ast/plsql.h"
#include "oracle_parser/ast/query_clauses.h"
#include "oracle_parser/ast/utility_stmts.h"
#include "oracle_parser/test_util.h"

namespace quorin::oracle_parser {
namespace {

using common::ast::dyn_cast;
namespace db = common::dbbase;
namespace model = common::model;

// Fixture for the account and object rules. A test parses one statement with the inherited parser,
// takes the node as the type it expects and compares its fields with literals. A null node either
// ends the test through ASSERT or skips the table case, so no field of a missing node is read.
// Refused statements go through the inherited error checks instead.
class AccountsTest : public testing::ParserTest {
 protected:
  // For statements where acceptance alone matters and no field is compared.
  bool Parses(std::string_view sql) {
    ParseResult r = parser.ParseSQL(sql);
    // Both conditions are needed: text that parses without an error but yields no statement, or
    // two, also gives false.
    return !r.err && r.stmts.size() == 1;
  }
};

// Pins how a name splits into user and host, and that users and roles share one node type when
// dropped.
TEST_F(AccountsTest, UserAndRoleNames) {
  // A name without a host gets "%". A written host is lowered, quoted or not, while the user part
  // keeps its case: Scott@LocalHost gives "Scott" and "localhost".
  struct Case {
    std::string_view sql;
    std::string_view user, host;
  } cases[] = {
      {"DROP USER scott", "scott", "%"},
      {"DROP USER Scott@LocalHost", "Scott", "localhost"},
      {"DROP USER Scott@'LocalHost'", "Scott", "localhost"},
  };
  for (const Case& c : cases) {
    auto* s = One<ast::DropUserStmt>(c.sql);
    // Skipping a null node lets the remaining cases run; an ASSERT here would end the whole test
    // at the first bad case.
    if (s == nullptr) continue;
    // The size is asserted before index 0 is read; an EXPECT would carry on into an out-of-range
    // access.
    ASSERT_EQ(s->UserList.size(), 1u) << c.sql;
    EXPECT_EQ(s->UserList[0]->Username, c.user) << c.sql;
    EXPECT_EQ(s->UserList[0]->Hostname, c.host) << c.sql;
  }
  // CURRENT_USER, with or without parentheses, sets a flag and leaves the name empty, so code that
  // reads Username must look at CurrentUser first.
  for (std::string_view sql : {"SET DEFAULT ROLE r TO CURRENT_USER", "SET DEFAULT ROLE r TO CURRENT_USER()"}) {
    auto* s = One<ast::SetDefaultRoleStmt>(sql);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->UserList.size(), 1u);
    EXPECT_TRUE(s->UserList[0]->CurrentUser) << sql;
    EXPECT_TRUE(s->UserList[0]->Username.empty());
  }
  // Duplicates are kept in written order: a, b, a gives three entries, and the third is "a" again.
  // Refusing or merging them is not the parser's work.
  auto* d = One<ast::DropUserStmt>("DROP USER a, b, a CASCADE");
  ASSERT_NE(d, nullptr);
  ASSERT_EQ(d->UserList.size(), 3u);
  EXPECT_EQ(d->UserList[2]->Username, "a");
  EXPECT_TRUE(d->IsCascade);
  // IF EXISTS and CASCADE do not combine, though either is accepted without the other.
  EXPECT_TRUE(IsSyntaxError("DROP USER IF EXISTS a CASCADE"));
  // DROP ROLE arrives as a DropUserStmt with IsDropRole set. Its roles stand in UserList and take
  // the same "%" host when none is written.
  auto* r = One<ast::DropUserStmt>("DROP ROLE IF EXISTS r1, r2");
  ASSERT_NE(r, nullptr);
  EXPECT_TRUE(r->IsDropRole);
  EXPECT_TRUE(r->IfExists);
  ASSERT_EQ(r->UserList.size(), 2u);
  EXPECT_EQ(r->UserList[1]->Username, "r2");
  EXPECT_EQ(r->UserList[1]->Hostname, "%");
}

// Covers the forms of SET ROLE, the narrower SET DEFAULT ROLE, and the words that are also usable
// as plain names.
TEST_F(AccountsTest, SetRole) {
  // The role count tells the keyword forms from the lists: ALL carries no roles, ALL EXCEPT a, b
  // carries the two excluded ones. A role may be bare, quoted or followed by a host. COMMENT
  // passes as a role name when "@x" follows it.
  struct Case {
    std::string_view sql;
    ast::SetRoleStmtType opt;
    std::size_t roles;
  } cases[] = {
      {"SET ROLE DEFAULT", ast::SetRoleDefault, 0},
      {"SET ROLE NONE", ast::SetRoleNone, 0},
      {"SET ROLE ALL", ast::SetRoleAll, 0},
      {"SET ROLE ALL EXCEPT a, b", ast::SetRoleAllExcept, 2},
      {"SET ROLE a, 'b', c@h", ast::SetRoleRegular, 3},
      {"SET ROLE COMMENT@x", ast::SetRoleRegular, 1},
  };
  for (const Case& c : cases) {
    auto* s = One<ast::SetRoleStmt>(c.sql);
    if (s == nullptr) continue;
    EXPECT_EQ(s->SetRoleOpt, c.opt) << c.sql;
    EXPECT_EQ(s->RoleList.size(), c.roles) << c.sql;
  }
  // Without a host, COMMENT is not taken as a role name, unlike COMMENT@x in the table above.
  EXPECT_TRUE(IsSyntaxError("SET ROLE COMMENT"));
  // ROLE is still a variable name.
  EXPECT_NE(One<ast::SetStmt>("SET role = 1"), nullptr);
  // SET DEFAULT ROLE refuses the DEFAULT and ALL EXCEPT forms that SET ROLE accepts.
  EXPECT_TRUE(IsSyntaxError("SET DEFAULT ROLE DEFAULT TO u"));
  EXPECT_TRUE(IsSyntaxError("SET DEFAULT ROLE ALL EXCEPT a TO u"));
  // Roles before TO and users after it go to separate lists, so two of each must not end up as
  // four in one.
  auto* d = One<ast::SetDefaultRoleStmt>("SET DEFAULT ROLE a, b TO u1, u2");
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->SetRoleOpt, ast::SetRoleRegular);
  EXPECT_EQ(d->RoleList.size(), 2u);
  EXPECT_EQ(d->UserList.size(), 2u);
}

// Follows CREATE USER through its tablespace form, its password and lock options and its bare
// form, then CREATE ROLE, which shares the node type.
TEST_F(AccountsTest, CreateUser) {
  // A bare word after IDENTIFIED BY is the password itself, so p is stored as "p" in the auth
  // option of the user's spec.
  auto* s = One<ast::CreateUserStmt>(
      "CREATE USER u IDENTIFIED BY p DEFAULT TABLESPACE users TEMPORARY TABLESPACE temp");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->DefaultTableSpaceName.O, "users");
  EXPECT_FALSE(s->IfNotExists);
  ASSERT_EQ(s->Specs.size(), 1u);
  EXPECT_EQ(s->Specs[0]->AuthOpt->AuthString.O, "p");

  s = One<ast::CreateUserStmt>("CREATE USER IF NOT EXISTS u IDENTIFIED BY 123 TEMPORARY TABLESPACE t");
  ASSERT_NE(s, nullptr);
  EXPECT_FALSE(s->IfNotExists);
  EXPECT_TRUE(s->DefaultTableSpaceName.O.empty());
  // A numeric password is kept as its text, "123", not as a number.
  EXPECT_EQ(s->Specs[0]->AuthOpt->AuthString.O, "123");
  EXPECT_FALSE(s->Specs[0]->AuthOpt->AuthString.DoubleQuoted);

  s = One<ast::CreateUserStmt>(
      "CREATE USER IF NOT EXISTS u IDENTIFIED BY 'Secret' PASSWORD EXPIRE ACCOUNT LOCK");
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->IfNotExists);
  // O holds the password as written and L its lowered copy, "Secret" and "secret". A password has
  // to be taken from O, since L has lost the case.
  EXPECT_EQ(s->Specs[0]->AuthOpt->AuthString.O, "Secret");
  EXPECT_EQ(s->Specs[0]->AuthOpt->AuthString.L, "secret");
  // Options keep their written order, so PASSWORD EXPIRE is at index 0 and ACCOUNT LOCK at index
  // 1.
  ASSERT_EQ(s->PasswordOrLockOptions.size(), 2u);
  EXPECT_EQ(s->PasswordOrLockOptions[0]->Type, ast::PasswordExpire);
  EXPECT_EQ(s->PasswordOrLockOptions[1]->Type, ast::Lock);
  // SecureText is the form of the statement without the password; finding "Secret" in it would
  // mean a leak into whatever prints that text.
  EXPECT_EQ(s->SecureText().find("Secret"), std::string::npos);

  s = One<ast::CreateUserStmt>("CREATE USER u");
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->PasswordOrLockOptions.empty());
  // An absent comment is a null pointer, while absent options are an empty list, so the two need
  // different checks.
  EXPECT_EQ(s->CommentOrAttributeOption, nullptr);
  // The tablespace form takes a bare or numeric password, as above, but refuses a quoted string.
  EXPECT_TRUE(IsSyntaxError("CREATE USER u IDENTIFIED BY 'p' DEFAULT TABLESPACE users"));

  // CREATE ROLE arrives as a CreateUserStmt with IsCreateRole set and one spec for each role. A
  // role has no password, so AuthOpt is null and must be tested before use.
  s = One<ast::CreateUserStmt>("CREATE ROLE IF NOT EXISTS r1, r2");
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->IsCreateRole);
  EXPECT_TRUE(s->IfNotExists);
  ASSERT_EQ(s->Specs.size(), 2u);
  EXPECT_TRUE(s->Specs[1]->IsRole);
  EXPECT_EQ(s->Specs[1]->User->Username, "r2");
  EXPECT_EQ(s->Specs[1]->AuthOpt, nullptr);
}

// Passwords of any bytes are carried as the scanner gave them.
TEST_F(AccountsTest, PasswordsCarriedUnchanged) {
  // The bytes are chosen to upset a scanner: a two-byte UTF-8 letter, double quotes, a control
  // byte, 0xFF, which is not valid in UTF-8, and then "--" and ";", which inside the quotes must
  // neither open a comment nor end the statement.
  std::string pwd = "p\xC3\xA4 \"x\" \x01\xFF--;";
  std::string sql = "ALTER USER u IDENTIFIED BY '" + pwd + "'";
  auto* s = One<ast::AlterUserStmt>(sql);
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->Specs.size(), 1u);
  EXPECT_EQ(s->Specs[0]->AuthOpt->AuthString.O, pwd);
  // A fragment from the middle of the password is searched for, so a partly masked password would
  // fail here too.
  EXPECT_EQ(s->SecureText().find("x\""), std::string::npos);
  // GRANT can carry a password as well; it sits in the grantee's AuthOpt and must be kept out of
  // SecureText in the same way.
  auto* g = One<ast::GrantStmt>("GRANT SELECT ON t TO u IDENTIFIED BY 'Pw#1'");
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->Users[0]->AuthOpt->AuthString.O, "Pw#1");
  EXPECT_EQ(std::string(g->SecureText()).find("Pw#1"), std::string::npos);
  auto* q = One<ast::AlterUserStmt>("ALTER USER u IDENTIFIED BY \"MyPwd\"");
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(q->Specs[0]->AuthOpt->AuthString.O, "MyPwd");
  // DoubleQuoted records the quoting, and the case is kept: "MyPwd" stays MyPwd.
  EXPECT_TRUE(q->Specs[0]->AuthOpt->AuthString.DoubleQuoted);
}

// Printed accounts and passwords read back as the same statement.
TEST_F(AccountsTest, PrintedAccountsReadBack) {
  // Passwords print in double quotes whatever quotes they came in, with inner double quotes
  // doubled: say "hi" becomes "say ""hi""". The words ACCOUNT LOCK inside a password must stay
  // there and not turn into an option when read back.
  struct Case {
    std::string_view sql, printed;
  } cases[] = {
      {"CREATE USER u IDENTIFIED BY 'a#b ACCOUNT LOCK' PASSWORD EXPIRE",
       "CREATE USER u IDENTIFIED BY \"a#b ACCOUNT LOCK\" PASSWORD EXPIRE"},
      {"ALTER USER u IDENTIFIED BY 'say \"hi\"'", "ALTER USER u IDENTIFIED BY \"say \"\"hi\"\"\""},
      {"DROP USER scott, s@LocalHost", "DROP USER scott, s@localhost"},
      {"DROP ROLE r", "DROP ROLE r"},
  };
  for (const Case& c : cases) {
    ParseResult r = parser.ParseSQL(c.sql);
    ASSERT_FALSE(r.err) << c.sql << ": " << r.err.Text();
    std::string printed = testing::Print(r.stmts[0]);
    EXPECT_EQ(printed, c.printed) << c.sql;
    // A second parser does the re-reading, so nothing left in the first one can help the printed
    // text parse. Both use the fixture's arena.
    Parser again(arena, 0);
    ParseResult r2 = again.ParseSQL(printed);
    ASSERT_FALSE(r2.err) << printed << ": " << r2.err.Text();
    // Printing the second result must give the same text again, which shows that printing has
    // reached a fixed point and nothing was lost on the way.
    EXPECT_EQ(testing::Print(r2.stmts[0]), printed);
  }
}

// Runs the password and lock options of ALTER USER one at a time, then the comment clause and the
// limits of the numbers.
TEST_F(AccountsTest, PasswordAndLockOptions) {
  // Options written without a number have count 0, so the type and not the count tells DEFAULT or
  // UNBOUNDED from a given value. 9223372036854775807, the largest signed 64-bit number, is still
  // accepted.
  struct Case {
    std::string_view option;
    ast::PasswordOrLockOptionType type;
    int64_t count;
  } cases[] = {
      {"ACCOUNT UNLOCK", ast::Unlock, 0},
      {"PASSWORD REUSE INTERVAL DEFAULT", ast::PasswordReuseDefault, 0},
      {"PASSWORD REUSE INTERVAL 30 DAY", ast::PasswordReuseInterval, 30},
      {"PASSWORD EXPIRE INTERVAL 9223372036854775807 DAY", ast::PasswordExpireInterval,
       INT64_MAX},
      {"PASSWORD EXPIRE NEVER", ast::PasswordExpireNever, 0},
      {"PASSWORD EXPIRE DEFAULT", ast::PasswordExpireDefault, 0},
      {"FAILED_LOGIN_ATTEMPTS 3", ast::FailedLoginAttempts, 3},
      {"PASSWORD_LOCK_TIME 2", ast::PasswordLockTime, 2},
      {"PASSWORD_LOCK_TIME UNBOUNDED", ast::PasswordLockTimeUnbounded, 0},
  };
  for (const Case& c : cases) {
    std::string sql = "ALTER USER IF EXISTS u " + std::string(c.option);
    auto* s = One<ast::AlterUserStmt>(sql);
    if (s == nullptr) continue;
    EXPECT_TRUE(s->IfExists);
    ASSERT_EQ(s->PasswordOrLockOptions.size(), 1u) << sql;
    EXPECT_EQ(s->PasswordOrLockOptions[0]->Type, c.type) << sql;
    EXPECT_EQ(s->PasswordOrLockOptions[0]->Count, c.count) << sql;
  }
  auto* s = One<ast::AlterUserStmt>("ALTER USER u ACCOUNT UNLOCK COMMENT 'x'");
  ASSERT_NE(s, nullptr);
  // A comment is not one of the password or lock options: it goes to its own field, beside the
  // UNLOCK in the list.
  ASSERT_NE(s->CommentOrAttributeOption, nullptr);
  EXPECT_EQ(s->CommentOrAttributeOption->Type, ast::UserCommentType);
  EXPECT_EQ(s->CommentOrAttributeOption->Value, "x");

  // The number is one above the signed 64-bit maximum. The lower bound in the message is written
  // with the en dash U+2013, so a search with an ordinary minus sign would find nothing.
  const std::string range =
      "9223372036854775808 is out of range [\u20139223372036854775808,9223372036854775807]";
  for (std::string_view sql : {"ALTER USER u PASSWORD REUSE INTERVAL 9223372036854775808 DAY",
                               "ALTER USER u FAILED_LOGIN_ATTEMPTS 9223372036854775808",
                               "ALTER USER u PASSWORD_LOCK_TIME 9223372036854775808"}) {
    EXPECT_NE(ErrorOf(sql).find(range), std::string::npos) << sql;
  }
  EXPECT_TRUE(IsSyntaxError("ALTER USER u PASSWORD HISTORY 5"));
  // This number is beyond even the unsigned 64-bit maximum, 18446744073709551615, and ends as a
  // syntax error instead of the range message above.
  EXPECT_TRUE(IsSyntaxError("ALTER USER u FAILED_LOGIN_ATTEMPTS 99999999999999999999"));
}

// The same GRANT or REVOKE list may hold privileges, named permissions or roles. These cases pin
// which statement type and which list the items end in, depending on ON and on the words used.
TEST_F(AccountsTest, GrantAndRevoke) {
  auto* g = One<ast::GrantStmt>(
      "GRANT SELECT, UPDATE (a, b) ON TABLE s.t TO u WITH GRANT OPTION");
  ASSERT_NE(g, nullptr);
  ASSERT_EQ(g->Privs.size(), 2u);
  EXPECT_EQ(g->Privs[0]->Priv, db::SelectPriv);
  EXPECT_EQ(g->Privs[1]->Priv, db::UpdatePriv);
  // The column list belongs to the privilege it follows, so a and b are found under UPDATE.
  EXPECT_EQ(g->Privs[1]->Cols.size(), 2u);
  EXPECT_EQ(g->ObjectType, ast::ObjectTypeTable);
  ASSERT_NE(g->Level, nullptr);
  EXPECT_EQ(g->Level->Level, ast::GrantLevelTable);
  EXPECT_EQ(g->Level->DBName, "s");
  EXPECT_EQ(g->Level->TableName, "t");
  EXPECT_TRUE(g->WithGrant);

  // "*.*" is global, while "*" and "s.*" are both database level and differ in DBName alone, empty
  // for "*". A procedure or function is stored at table level with its name in TableName, so
  // ObjectType is needed to tell it from a table.
  struct Level {
    std::string_view sql;
    ast::ObjectTypeType type;
    ast::GrantLevelType level;
    std::string_view db, table;
  } levels[] = {
      {"GRANT ALL ON *.* TO u", ast::ObjectTypeNone, ast::GrantLevelGlobal, "", ""},
      {"GRANT ALL PRIVILEGES ON * TO u", ast::ObjectTypeNone, ast::GrantLevelDB, "", ""},
      {"GRANT ALL ON s.* TO u", ast::ObjectTypeNone, ast::GrantLevelDB, "s", ""},
      {"GRANT EXECUTE ON PROCEDURE p TO u", ast::ObjectTypeProcedure, ast::GrantLevelTable, "",
       "p"},
      {"GRANT EXECUTE ON FUNCTION f TO u", ast::ObjectTypeFunction, ast::GrantLevelTable, "",
       "f"},
  };
  for (const Level& c : levels) {
    auto* s = One<ast::GrantStmt>(c.sql);
    if (s == nullptr || s->Level == nullptr) continue;
    EXPECT_EQ(s->ObjectType, c.type) << c.sql;
    EXPECT_EQ(s->Level->Level, c.level) << c.sql;
    EXPECT_EQ(s->Level->DBName, c.db) << c.sql;
    EXPECT_EQ(s->Level->TableName, c.table) << c.sql;
  }

  // CONNECT and RESOURCE without ON become Permissions with their written case, and Privs stays
  // empty.
  auto* w = One<ast::GrantStmt>("GRANT CONNECT, resource TO u");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(std::vector<std::string_view>(w->Permissions.begin(), w->Permissions.end()),
            (std::vector<std::string_view>{"CONNECT", "resource"}));
  EXPECT_TRUE(w->Privs.empty());
  // Permissions of several words come out in upper case, "create any table" as "CREATE ANY TABLE",
  // unlike the single word "resource" above.
  w = One<ast::GrantStmt>("GRANT UNLIMITED TABLESPACE, create any table TO u");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(std::vector<std::string_view>(w->Permissions.begin(), w->Permissions.end()),
            (std::vector<std::string_view>{"UNLIMITED TABLESPACE", "CREATE ANY TABLE"}));
  // Repeating a permission in the same spelling is an error, for one word or several.
  EXPECT_NE(ErrorOf("GRANT CONNECT, CONNECT TO u").find("权限重复"), std::string::npos);
  EXPECT_NE(ErrorOf("GRANT UNLIMITED TABLESPACE, UNLIMITED TABLESPACE TO u").find("权限重复"),
            std::string::npos);
  // Single words are compared by spelling, so connect and CONNECT count as different and pass.
  EXPECT_TRUE(Parses("GRANT connect, CONNECT TO u"));
  // A named permission and an object privilege cannot share one list.
  EXPECT_TRUE(IsSyntaxError("GRANT CONNECT, SELECT TO u"));

  // Names that are not known permissions make the statement a role grant, a GrantRoleStmt instead
  // of a GrantStmt.
  auto* r = One<ast::GrantRoleStmt>("GRANT r1, 'r2', r3@h TO u1, u2");
  ASSERT_NE(r, nullptr);
  ASSERT_EQ(r->Roles.size(), 3u);
  EXPECT_EQ(r->Roles[0]->Username, "r1");
  EXPECT_EQ(r->Roles[0]->Hostname, "%");
  EXPECT_EQ(r->Roles[2]->Hostname, "h");
  EXPECT_EQ(r->Users.size(), 2u);

  // With ON present, unknown words are joined into one extended privilege, "foo bar", whose Priv
  // is generic and whose text is in Name.
  auto* e = One<ast::GrantStmt>("GRANT foo bar ON t TO u");
  ASSERT_NE(e, nullptr);
  ASSERT_EQ(e->Privs.size(), 1u);
  EXPECT_EQ(e->Privs[0]->Priv, db::ExtendedPriv);
  EXPECT_EQ(e->Privs[0]->Name, "foo bar");

  // The items are converted according to the form around them. Without ON they must be roles,
  // which SELECT is not; with ON they must be privileges, which the quoted 'r' is not. The
  // messages name the type that the conversion was meant to reach.
  EXPECT_NE(ErrorOf("GRANT SELECT TO u").find("无法转换为 RoleIdentity，类型 "), std::string::npos);
  EXPECT_NE(ErrorOf("GRANT 'r' ON t TO u").find("无法转换为 PrivElem"), std::string::npos);
  EXPECT_NE(ErrorOf("REVOKE GRANT OPTION, ALL FROM u").find("无法转换为 RoleIdentity"),
            std::string::npos);

  // The order matters: ALL, GRANT OPTION is accepted as a revoke at global level, while the
  // reverse order above is read as a role list and fails.
  auto* ra = One<ast::RevokeStmt>("REVOKE ALL, GRANT OPTION FROM u1, u2");
  ASSERT_NE(ra, nullptr);
  ASSERT_EQ(ra->Privs.size(), 2u);
  EXPECT_EQ(ra->Privs[0]->Priv, db::AllPriv);
  EXPECT_EQ(ra->Privs[1]->Priv, db::GrantPriv);
  ASSERT_NE(ra->Level, nullptr);
  EXPECT_EQ(ra->Level->Level, ast::GrantLevelGlobal);
  ASSERT_EQ(ra->Users.size(), 2u);
  EXPECT_EQ(ra->Users[1]->User->Username, "u2");

  auto* rr = One<ast::RevokeRoleStmt>("REVOKE r FROM u");
  ASSERT_NE(rr, nullptr);
  ASSERT_EQ(rr->Roles.size(), 1u);
  EXPECT_EQ(rr->Roles[0]->Hostname, "%");
  // REVOKE sorts names as GRANT does: RESOURCE is a permission and gives a RevokeStmt, whereas the
  // plain r above gave a RevokeRoleStmt.
  auto* rw = One<ast::RevokeStmt>("REVOKE RESOURCE FROM u");
  ASSERT_NE(rw, nullptr);
  EXPECT_EQ(rw->Permissions.size(), 1u);
  auto* ro = One<ast::RevokeStmt>("REVOKE INSERT ON t FROM u");
  ASSERT_NE(ro, nullptr);
  EXPECT_EQ(ro->Privs[0]->Priv, db::InsertPriv);
}

// Long lists must come through whole, so a stack or length limit in the parser that cuts in below
// 10,000 items shows up here.
TEST_F(AccountsTest, ManyGrantees) {
  std::string sql = "GRANT SELECT ON t TO u0";
  // Counting starts at 1 because u0 is already in the text: 1 + 9,999 names make 10,000.
  for (int i = 1; i < 10000; i++) sql += ", u" + std::to_string(i);
  auto* g = One<ast::GrantStmt>(sql);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->Users.size(), 10000u);
  std::string seq = "CREATE SEQUENCE s";
  // Repeated options are neither merged nor refused. The i-th CACHE holds i, so the entry at index
  // 9999 proves that both count and order survived.
  for (int i = 0; i < 10000; i++) seq += " CACHE " + std::to_string(i);
  auto* s = One<ast::CreateSequenceStmt>(seq);
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->SeqOptions.size(), 10000u);
  EXPECT_EQ(s->SeqOptions[9999]->IntValue, 9999);
}

// Pins which sequence values are clamped to the signed 64-bit range, which are refused, and that
// options keep their order.
TEST_F(AccountsTest, Sequences) {
  auto* s = One<ast::CreateSequenceStmt>(
      "CREATE SEQUENCE s INCREMENT BY -1 START WITH 100 MAXVALUE 9999999999999999999999999999 "
      "NOCACHE CYCLE");
  ASSERT_NE(s, nullptr);
  std::vector<std::pair<ast::SequenceOptionType, int64_t>> got;
  // Kinds and values are gathered in pairs so that one comparison covers order, kind and value.
  // MAXVALUE is far too large here and is clamped to INT64_MAX; options without a number give 0.
  for (auto* o : s->SeqOptions) got.emplace_back(o->Tp, o->IntValue);
  EXPECT_EQ(got, (std::vector<std::pair<ast::SequenceOptionType, int64_t>>{
                     {ast::SequenceOptionIncrementBy, -1},
                     {ast::SequenceStartWith, 100},
                     {ast::SequenceMaxValue, INT64_MAX},
                     {ast::SequenceNoCache, 0},
                     {ast::SequenceCycle, 0}}));
  s = One<ast::CreateSequenceStmt>("CREATE SEQUENCE s");
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->SeqOptions.empty());

  // MINVALUE and MAXVALUE clamp: -9223372036854775809 is one below the range and becomes
  // INT64_MIN. START WITH takes exact values, down to INT64_MIN itself.
  struct Case {
    std::string_view option;
    ast::SequenceOptionType tp;
    int64_t value;
  } cases[] = {
      {"MINVALUE -99999999999999999999", ast::SequenceMinValue, INT64_MIN},
      {"MINVALUE -9223372036854775809", ast::SequenceMinValue, INT64_MIN},
      {"MAXVALUE 9223372036854775808", ast::SequenceMaxValue, INT64_MAX},
      {"START WITH -9223372036854775808", ast::SequenceStartWith, INT64_MIN},
      {"START WITH +7", ast::SequenceStartWith, 7},
      {"START WITH LIMIT VALUE", ast::SequenceStartWithLimitValue, 0},
      {"NOMAXVALUE", ast::SequenceNoMaxValue, 0},
      {"SCALE NOEXTEND", ast::SequenceScaleNoExtend, 0},
      {"GLOBAL", ast::SequenceGlobal, 0},
  };
  for (const Case& c : cases) {
    std::string sql = "CREATE SEQUENCE s " + std::string(c.option);
    auto* q = One<ast::CreateSequenceStmt>(sql);
    if (q == nullptr) continue;
    ASSERT_EQ(q->SeqOptions.size(), 1u) << sql;
    EXPECT_EQ(q->SeqOptions[0]->Tp, c.tp) << sql;
    EXPECT_EQ(q->SeqOptions[0]->IntValue, c.value) << sql;
  }
  // A value the option cannot hold is refused, not changed.
  for (std::string_view opt : {"START WITH 1.5", "START WITH 9223372036854775808",
                               "INCREMENT BY -9223372036854775809", "CACHE 99999999999999999999",
                               "MAXVALUE 1.5"}) {
    // 9223372036854775808 is refused for START WITH although MAXVALUE clamps the same number. A
    // fraction is refused even for MAXVALUE.
    EXPECT_TRUE(IsErrSyntax("CREATE SEQUENCE s " + std::string(opt))) << opt;
  }
  // An exponent is checked with IsSyntaxError, not with IsErrSyntax as the values above are.
  EXPECT_TRUE(IsSyntaxError("CREATE SEQUENCE s START WITH 1e3"));

  auto* a = One<ast::AlterSequenceStmt>("ALTER SEQUENCE s RESTART INCREMENT BY 2");
  ASSERT_NE(a, nullptr);
  ASSERT_EQ(a->SeqOptions.size(), 2u);
  EXPECT_EQ(a->SeqOptions[0]->Tp, ast::SequenceRestart);
  EXPECT_EQ(a->SeqOptions[1]->IntValue, 2);
  // ALTER needs at least one option, whereas a bare CREATE SEQUENCE is complete.
  EXPECT_TRUE(IsSyntaxError("ALTER SEQUENCE s"));
  auto* d = One<ast::DropSequenceStmt>("DROP SEQUENCE IF EXISTS a, b");
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(d->IfExists);
  EXPECT_EQ(d->Sequences.size(), 2u);
}

// Identity columns reuse the sequence options, so these cases check how they attach to the column.
TEST_F(AccountsTest, IdentityColumns) {
  // The options may stand in parentheses or follow bare. Empty parentheses give the same empty
  // list as none at all.
  struct Case {
    std::string_view column;
    ast::ColumnOptionType kind;
    std::vector<ast::SequenceOptionType> options;
  } cases[] = {
      {"c NUMBER GENERATED BY DEFAULT ON NULL AS IDENTITY (START WITH 1)",
       ast::ColumnOptionGeneratedByDefaultOnNull, {ast::SequenceStartWith}},
      {"c NUMBER GENERATED BY DEFAULT AS IDENTITY", ast::ColumnOptionGeneratedByDefault, {}},
      {"c NUMBER GENERATED ALWAYS AS IDENTITY START WITH 5 INCREMENT BY 2 NOCACHE",
       ast::ColumnOptionGeneratedAlways,
       {ast::SequenceStartWith, ast::SequenceOptionIncrementBy, ast::SequenceNoCache}},
      {"c NUMBER GENERATED ALWAYS AS IDENTITY ()", ast::ColumnOptionGeneratedAlways, {}},
  };
  for (const Case& c : cases) {
    std::string sql = "CREATE TABLE t (" + std::string(c.column) + ")";
    auto* s = One<ast::CreateTableStmt>(sql);
    if (s == nullptr) continue;
    ASSERT_EQ(s->Cols.size(), 1u) << sql;
    ASSERT_EQ(s->Cols[0]->Options.size(), 1u) << sql;
    // One column option holds both the kind of identity and its sequence options; they are not
    // separate options of the column.
    ast::ColumnOption* o = s->Cols[0]->Options[0];
    EXPECT_EQ(o->Tp, c.kind) << sql;
    std::vector<ast::SequenceOptionType> got;
    for (auto* so : o->IdentityOptions) got.push_back(so->Tp);
    EXPECT_EQ(got, c.options) << sql;
  }
  // The rule for sequence values holds here too: a fractional START WITH is refused.
  EXPECT_TRUE(IsErrSyntax("CREATE TABLE t (c NUMBER GENERATED ALWAYS AS IDENTITY (START WITH 1.5))"));
}

// Uses ParseSQL directly in place of One, because the warnings are in the parse result and not in
// the node.
TEST_F(AccountsTest, Encryption) {
  for (std::string_view v : {"y", "Y"}) {
    std::string sql = "CREATE TABLE t (a INT) ENCRYPTION = '" + std::string(v) + "'";
    ParseResult r = parser.ParseSQL(sql);
    ASSERT_FALSE(r.err) << sql << ": " << r.err.Text();
    // Asking for encryption is accepted with one warning that storage engines ignore the clause.
    // The value keeps its written case, y or Y.
    ASSERT_EQ(r.warns.size(), 1u) << sql;
    EXPECT_NE(r.warns[0].Text().find("The ENCRYPTION 子句已被解析但所有存储引擎都将其忽略。"),
              std::string::npos);
    auto* s = dyn_cast<ast::CreateTableStmt>(r.stmts[0]);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->Options.size(), 1u);
    EXPECT_EQ(s->Options[0]->Tp, ast::TableOptionEncryption);
    EXPECT_EQ(s->Options[0]->StrValue, v);
  }
  // The equals sign is optional, and 'n' asks for nothing that would be ignored, so there is no
  // warning.
  ParseResult r = parser.ParseSQL("CREATE TABLE t (a INT) ENCRYPTION 'n'");
  ASSERT_FALSE(r.err) << r.err.Text();
  EXPECT_TRUE(r.warns.empty());
  for (std::string_view v : {"yes", "", "x"}) {
    std::string sql = "CREATE TABLE t (a INT) ENCRYPTION = '" + std::string(v) + "'";
    // The error quotes the value as written, which ties the message to the case under test.
    EXPECT_NE(ErrorOf(sql).find("Incorrect argument (should be Y or N) value: '" + std::string(v) + "'"),
              std::string::npos)
        << sql;
  }
}

// Checks the lock modes and the wait clause, whose seconds span the whole unsigned 64-bit range.
TEST_F(AccountsTest, TableLocks) {
  struct Case {
    std::string_view sql;
    std::size_t tables;
    model::LockTableMode mode;
    model::WaitOrNowaitType wait;
    uint64_t secs;
  } cases[] = {
      {"LOCK TABLE a, s.b IN ROW EXCLUSIVE MODE NOWAIT", 2, model::LockTableRowExclusive,
       model::WaitOrNowaitNowait, 0},
      {"LOCK TABLE a IN SHARE ROW EXCLUSIVE MODE", 1, model::LockTableShareRowExclusive,
       model::WaitOrNowaitNone, 0},
      {"LOCK TABLE a IN ROW SHARE MODE", 1, model::LockTableRowShare, model::WaitOrNowaitNone, 0},
      {"LOCK TABLE a IN SHARE UPDATE MODE", 1, model::LockTableShareUpdate,
       model::WaitOrNowaitNone, 0},
      {"LOCK TABLE a IN EXCLUSIVE MODE WAIT 10", 1, model::LockTableExclusive,
       model::WaitOrNowaitWait, 10},
      {"LOCK TABLE a IN SHARE MODE WAIT 18446744073709551615", 1, model::LockTableShare,
       model::WaitOrNowaitWait, UINT64_MAX},
  };
  for (const Case& c : cases) {
    auto* s = One<ast::LockTableStmt>(c.sql);
    if (s == nullptr) continue;
    EXPECT_EQ(s->LockTables.size(), c.tables) << c.sql;
    EXPECT_EQ(s->Mode, c.mode) << c.sql;
    // WaitOrNot is set even when no wait clause is written; its type is then WaitOrNowaitNone, so
    // the type decides and not the pointer.
    ASSERT_NE(s->WaitOrNot, nullptr) << c.sql;
    EXPECT_EQ(s->WaitOrNot->WaitOrNotType, c.wait) << c.sql;
    EXPECT_EQ(s->WaitOrNot->WaitSec, c.secs) << c.sql;
    // The Nowait field stays false even in the NOWAIT case; the choice has to be read from
    // WaitOrNot.
    EXPECT_FALSE(s->Nowait);
  }
  // A hint directly after the first keyword is kept on the statement, even for a lock.
  auto* h = One<ast::LockTableStmt>("LOCK /*+ MERGE() */ TABLE a IN SHARE MODE");
  ASSERT_NE(h, nullptr);
  EXPECT_FALSE(h->TableHints.empty());
  EXPECT_NE(One<ast::UnlockTablesStmt>("UNLOCK TABLES"), nullptr);
  EXPECT_NE(One<ast::UnlockTablesStmt>("UNLOCK TABLE"), nullptr);
  EXPECT_TRUE(IsSyntaxError("LOCK TABLE a IN SHARE"));
  // Seconds belong to WAIT; NOWAIT takes none.
  EXPECT_TRUE(IsSyntaxError("LOCK TABLE a IN SHARE MODE NOWAIT 5"));
}

TEST_F(AccountsTest, AlterIndex) {
  auto* s = One<ast::AlterIndexStmt>("ALTER INDEX s.i RENAME TO j");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->Schema.O, "s");
  EXPECT_EQ(s->OldIndexName.O, "i");
  EXPECT_EQ(s->NewIndexName.O, "j");
  // A rename leaves the option at its default, so it shows through NewIndexName.
  EXPECT_EQ(s->AlterIndexOption, ast::AlterOptionTypeDefault);
  s = One<ast::AlterIndexStmt>("ALTER INDEX \"MyIdx\" UNUSABLE ONLINE DEFERRED INVALIDATION");
  ASSERT_NE(s, nullptr);
  // A quoted index name keeps its case in O and still gets a lowered copy in L: MyIdx and myidx.
  EXPECT_EQ(s->OldIndexName.O, "MyIdx");
  EXPECT_EQ(s->OldIndexName.L, "myidx");
  EXPECT_TRUE(s->OldIndexName.DoubleQuoted);
  EXPECT_EQ(s->AlterIndexOption, ast::AlterOptionTypeUnusableOnlineDeferred);
  s = One<ast::AlterIndexStmt>("ALTER INDEX i COMPILE");
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->Schema.O.empty());
  s = One<ast::AlterIndexStmt>("ALTER /*+ MERGE() */ INDEX i UPDATE BLOCK REFERENCES");
  ASSERT_NE(s, nullptr);
  EXPECT_FALSE(s->TableHints.empty());
  EXPECT_EQ(s->AlterIndexOption, ast::AlterOptionTypeUpdateBlockReferences);
  // ENABLE after COMPILE, a bare REBUILD and MONITORING USAGE are not part of the accepted ALTER
  // INDEX forms.
  for (std::string_view sql : {"ALTER INDEX i COMPILE ENABLE", "ALTER INDEX i REBUILD",
                               "ALTER INDEX i MONITORING USAGE"}) {
    EXPECT_TRUE(IsSyntaxError(sql)) << sql;
  }
}

// Covers synonyms first, then the DROP statements of packages, functions, procedures and triggers.
TEST_F(AccountsTest, SynonymsAndStoredUnits) {
  // Uses all the optional parts at once, so a part stored in the wrong field would show. The
  // synonym and its target have their own schemas, s and o.
  auto* s = One<ast::CreateSynonymStmt>(
      "CREATE OR REPLACE EDITIONABLE PUBLIC SYNONYM s.syn SHARING = METADATA FOR o.tab");
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->OrReplace);
  EXPECT_EQ(s->EditionableOpt, ast::Editionable);
  EXPECT_TRUE(s->IsPublic);
  EXPECT_EQ(s->SynonymName->Schema.O, "s");
  EXPECT_EQ(s->SynonymName->Name.O, "syn");
  EXPECT_EQ(s->SharingOpt, ast::SharingMetadata);
  EXPECT_EQ(s->ObjectName->Schema.O, "o");
  EXPECT_EQ(s->ObjectName->Name.O, "tab");
  s = One<ast::CreateSynonymStmt>("CREATE NONEDITIONABLE SYNONYM \"Syn\" FOR tab");
  ASSERT_NE(s, nullptr);
  EXPECT_FALSE(s->OrReplace);
  EXPECT_EQ(s->EditionableOpt, ast::Noneditionable);
  EXPECT_FALSE(s->IsPublic);
  // An absent SHARING clause has its own value, SharingEmpty, separate from the written choices.
  EXPECT_EQ(s->SharingOpt, ast::SharingEmpty);
  EXPECT_TRUE(s->SynonymName->Name.DoubleQuoted);
  EXPECT_EQ(s->SynonymName->Name.O, "Syn");

  // EDITIONABLE right after CREATE [OR REPLACE] starts a synonym.
  EXPECT_TRUE(IsSyntaxError("CREATE EDITIONABLE VIEW v AS SELECT 1 FROM dual"));
  EXPECT_TRUE(IsSyntaxError("CREATE OR REPLACE NONEDITIONABLE VIEW v AS SELECT 1 FROM dual"));

  auto* d = One<ast::DropSynonymStmt>("DROP PUBLIC SYNONYM syn FORCE");
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(d->IsPublic);
  EXPECT_TRUE(d->IsForce);
  d = One<ast::DropSynonymStmt>("DROP SYNONYM syn");
  ASSERT_NE(d, nullptr);
  EXPECT_FALSE(d->IsPublic || d->IsForce);

  // Dropping a package and dropping its body share one node; the Body flag alone separates them in
  // the tree.
  auto* pb = One<ast::DropPackageStmt>("DROP PACKAGE BODY s.p");
  ASSERT_NE(pb, nullptr);
  EXPECT_TRUE(pb->Body);
  EXPECT_EQ(pb->Schema.O, "s");
  EXPECT_EQ(pb->PackageName.O, "p");
  pb = One<ast::DropPackageStmt>("DROP PACKAGE p");
  ASSERT_NE(pb, nullptr);
  EXPECT_FALSE(pb->Body);
  auto* f = One<ast::DropFunctionStmt>("DROP FUNCTION s.f");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->FuncName.O, "f");
  auto* pr = One<ast::DropProcedureStmt>("DROP /*+ MERGE() */ PROCEDURE p");
  ASSERT_NE(pr, nullptr);
  EXPECT_FALSE(pr->TableHints.empty());
  EXPECT_TRUE(pr->Schema.O.empty());
  auto* t = One<ast::DropTriggerStmt>("DROP TRIGGER trg");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->TriggerName.O, "trg");
  // These statements take no argument list, no third name part and no string in place of a name,
  // and DROP TRIGGER takes no IF EXISTS.
  for (std::string_view sql : {"DROP FUNCTION f(x)", "DROP TRIGGER IF EXISTS t",
                               "DROP FUNCTION a.b.c", "DROP PROCEDURE 'p'"}) {
    EXPECT_TRUE(IsSyntaxError(sql)) << sql;
  }
}

// Checks mainly how file sizes are read: number, unit, zero and overflow.
TEST_F(AccountsTest, Tablespaces) {
  auto* s = One<ast::CreateTableSpaceStmt>(
      "CREATE TABLESPACE ts DATAFILE 'f.dbf' SIZE 100M AUTOEXTEND ON NEXT 10 M MAXSIZE UNLIMITED "
      "EXTENT MANAGEMENT LOCAL SEGMENT SPACE MANAGEMENT AUTO LOGGING");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->TableSpaceName.O, "ts");
  EXPECT_TRUE(s->DataFile.O.empty());
  // A unit may be in lower case, may stand apart from the number, or may be missing.
  for (std::string_view sql : {"CREATE TABLESPACE ts DATAFILE 'f' SIZE 100m",
                               "CREATE TABLESPACE ts DATAFILE 'f' SIZE 100 g NOLOGGING",
                               "CREATE TABLESPACE ts DATAFILE 'f' SIZE 5 AUTOEXTEND OFF",
                               "CREATE TABLESPACE ts DATAFILE 'f' SIZE 5 AUTOEXTEND ON MAXSIZE 2G"}) {
    EXPECT_TRUE(Parses(sql)) << sql;
  }
  auto* q = One<ast::CreateTableSpaceStmt>("CREATE TABLESPACE \"Ts\" DATAFILE 'f' SIZE 1K");
  ASSERT_NE(q, nullptr);
  EXPECT_TRUE(q->TableSpaceName.DoubleQuoted);
  EXPECT_EQ(q->TableSpaceName.O, "Ts");

  // The spacing decides the message. A wrong unit standing apart, as in 100 KB, is reported as a
  // bad unit, while 10MB or 1O0, with a letter O, is one word and a bad format. Zero is refused
  // for SIZE, NEXT and MAXSIZE alike, with or without a unit.
  struct Bad {
    std::string_view size;
    std::string_view detail;
  } bad[] = {
      {"SIZE 0", "文件大小不得为 0"},
      {"SIZE 5 AUTOEXTEND ON NEXT 0", "文件大小不得为 0"},
      {"SIZE 5 AUTOEXTEND ON MAXSIZE 0", "文件大小不得为 0"},
      {"SIZE 0M", "文件大小不得为 0"},
      {"SIZE 10 X", "文件大小单位必须是K,M,G"},
      {"SIZE 100 KB", "文件大小单位必须是K,M,G"},
      {"SIZE 100 MB", "文件大小单位必须是K,M,G"},
      {"SIZE 5 AUTOEXTEND ON MAXSIZE 1 MB", "文件大小单位必须是K,M,G"},
      {"SIZE 10MB", "文件大小格式错误"},
      {"SIZE 1O0", "文件大小格式错误"},
  };
  for (const Bad& b : bad) {
    std::string sql = "CREATE TABLESPACE ts DATAFILE 'f' " + std::string(b.size);
    std::string e = ErrorOf(sql);
    EXPECT_NE(e.find(b.detail), std::string::npos) << sql << e;
  }
  // UNLIMITED is accepted for MAXSIZE above but not as the size of the file.
  EXPECT_TRUE(IsSyntaxError("CREATE TABLESPACE ts DATAFILE 'f' SIZE UNLIMITED"));
  // One above the signed 64-bit maximum is refused, and so is the unsigned maximum with a unit
  // after it.
  EXPECT_TRUE(IsErrSyntax("CREATE TABLESPACE ts DATAFILE 'f' SIZE 9223372036854775808"));
  EXPECT_TRUE(IsErrSyntax("CREATE TABLESPACE ts DATAFILE 'f' SIZE 18446744073709551615 M"));

  auto* d = One<ast::DropTableSpaceStmt>(
      "DROP TABLESPACE ts INCLUDING CONTENTS AND DATAFILES CASCADE CONSTRAINTS");
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->TableSpaceName.O, "ts");
  // The clauses after the name are optional and can stop at CONTENTS.
  EXPECT_TRUE(Parses("DROP TABLESPACE ts INCLUDING CONTENTS"));
  EXPECT_TRUE(Parses("DROP TABLESPACE ts"));
}

}  // namespace
}  // namespace quorin::oracle_parser
