#include "common/log/mask.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorin::common::log {
namespace {

TEST(Mask, PasswordMemberOfConnectionInput) {
  struct Case {
    std::string in, want;
  } cases[] = {
      {R"({"user":"u","password":"s3cr\"et","host":"h","port":5432})",
       R"({"user":"u","password":"******","host":"h","port":5432})"},
      {R"({"password" : 12345, "dbname":"d"})", R"({"password" : "******", "dbname":"d"})"},
      {R"({"Password":"x"})", R"({"Password":"******"})"},
      {R"({"pass\u0077ord":"x"})", R"({"pass\u0077ord":"******"})"},
      {R"({"a":{"password":"x"},"password":"y"})",
       R"({"a":{"password":"******"},"password":"******"})"},
      {R"({"password":{"k":"v"},"b":1})", R"({"password":"******","b":1})"},
      // A value that merely reads "password" is no key.
      {R"({"user":"password","schemas":"password,b"})",
       R"({"user":"password","schemas":"password,b"})"},
      // Not valid JSON: single quotes, bare keys, unterminated values.
      {R"({'password':'x', user: 'u'})", R"({'password':"******", user: 'u'})"},
      {R"({password: abc, host: h})", R"({password: "******", host: h})"},
      {R"({"user":"u","password":"abc)", R"({"user":"u","password":"******")"},
      {R"({"password":)", R"({"password":)"},
      {"", ""},
      // Any key named like a password.
      {R"({"PASSWORD":"a","dbPassword":"b","db_passwd":"c","Pwd":"d","pw":"e"})",
       R"({"PASSWORD":"******","dbPassword":"******","db_passwd":"******","Pwd":"******","pw":"e"})"},
  };
  for (const Case& c : cases) EXPECT_EQ(MaskPasswordJSON(c.in), c.want) << c.in;
}

TEST(Mask, IdentifiedByPassword) {
  struct Case {
    std::string in, want;
  } cases[] = {
      {"CREATE USER u IDENTIFIED BY secret", "CREATE USER u IDENTIFIED BY ******"},
      {"create user u identified by \"p@ss word\" default tablespace t",
       "create user u identified by \"******\" default tablespace t"},
      {"ALTER USER u IDENTIFIED BY new1 REPLACE old1;",
       "ALTER USER u IDENTIFIED BY ****** REPLACE ******;"},
      {"CREATE USER 'u'@'%' IDENTIFIED WITH mysql_native_password BY 'pw'",
       "CREATE USER 'u'@'%' IDENTIFIED WITH mysql_native_password BY '******'"},
      {"CREATE USER u IDENTIFIED WITH caching_sha2_password AS '$A$005$x'",
       "CREATE USER u IDENTIFIED WITH caching_sha2_password AS '******'"},
      {"GRANT ALL ON *.* TO u IDENTIFIED BY PASSWORD '*ABC'",
       "GRANT ALL ON *.* TO u IDENTIFIED BY PASSWORD '******'"},
      {"CREATE USER u IDENTIFIED BY password;", "CREATE USER u IDENTIFIED BY ******;"},
      {"create database link l connect to u identified by pw using 'db'",
       "create database link l connect to u identified by ****** using 'db'"},
      {"CREATE USER u IDENTIFIED /* c */ BY\n 'it''s'",
       "CREATE USER u IDENTIFIED /* c */ BY\n '******'"},
      {"a IDENTIFIED BY x; b IDENTIFIED BY y", "a IDENTIFIED BY ******; b IDENTIFIED BY ******"},
      // Literals and comments are not clauses; other IDENTIFIED forms hold no secret.
      {"SELECT 'IDENTIFIED BY x' FROM t -- IDENTIFIED BY y",
       "SELECT 'IDENTIFIED BY x' FROM t -- IDENTIFIED BY y"},
      {"CREATE USER u IDENTIFIED EXTERNALLY", "CREATE USER u IDENTIFIED EXTERNALLY"},
      {"CREATE USER u IDENTIFIED BY", "CREATE USER u IDENTIFIED BY"},
      {"select identified_by from t", "select identified_by from t"},
      {"CREATE USER u IDENTIFIED BY VALUES 'S:8F2D;H:AB'",
       "CREATE USER u IDENTIFIED BY VALUES '******'"},
      {"SET PASSWORD = 'pw1'", "SET PASSWORD = '******'"},
      {"set password for 'u'@'%' = 'pw2';", "set password for 'u'@'%' = '******';"},
      {"SET PASSWORD FOR u = PASSWORD('pw3')", "SET PASSWORD FOR u = PASSWORD('******')"},
      {"SET PASSWORD FOR u TO RANDOM", "SET PASSWORD FOR u TO RANDOM"},
      {"SET PASSWORD FOR u TO RANDOM REPLACE 'old'",
       "SET PASSWORD FOR u TO RANDOM REPLACE '******'"},
      {"SET PASSWORD FOR u = 'new' REPLACE 'old' RETAIN CURRENT PASSWORD",
       "SET PASSWORD FOR u = '******' REPLACE '******' RETAIN CURRENT PASSWORD"},
      {"CHANGE MASTER TO MASTER_USER = 'r', MASTER_PASSWORD = 'pw7'",
       "CHANGE MASTER TO MASTER_USER = 'r', MASTER_PASSWORD = '******'"},
      {"CREATE SERVER s FOREIGN DATA WRAPPER mysql OPTIONS (USER 'r', PASSWORD 'pw8')",
       "CREATE SERVER s FOREIGN DATA WRAPPER mysql OPTIONS (USER 'r', PASSWORD '******')"},
      {"CREATE USER u PASSWORD EXPIRE INTERVAL 90 DAY PASSWORD HISTORY 5",
       "CREATE USER u PASSWORD EXPIRE INTERVAL 90 DAY PASSWORD HISTORY 5"},
      {"SELECT PASSWORD('pw4'), OLD_PASSWORD(\"pw5\") FROM dual",
       "SELECT PASSWORD('******'), OLD_PASSWORD(\"******\") FROM dual"},
      {"CONNECT scott/tiger@orcl", "CONNECT scott/******@orcl"},
      // The clause words in any letter case, first and last in the text.
      {"create user u IdEnTiFiEd By Pw", "create user u IdEnTiFiEd By ******"},
      {"Password('pw6')", "Password('******')"},
      {"cOnNeCt u/pw", "cOnNeCt u/******"},
      {"connect sys/p@ss@db as sysdba", "connect sys/******@db as sysdba"},
      {"CONNECT u/pw;\nselect 1 from dual", "CONNECT u/******;\nselect 1 from dual"},
      // Not a password: hierarchical queries, a link's CONNECT TO, OS logins, columns.
      {"select * from t connect by prior a = b", "select * from t connect by prior a = b"},
      {"CONNECT / AS SYSDBA", "CONNECT / AS SYSDBA"},
      {"SELECT password FROM users WHERE password = 'x'",
       "SELECT password FROM users WHERE password = 'x'"},
      {"SET x = 'pw'", "SET x = 'pw'"},
  };
  for (const Case& c : cases) EXPECT_EQ(MaskSQLPassword(c.in), c.want) << c.in;
}

// A message quoting a piece of the statement (a parse error near a
// position) loses the statement's passwords wherever it quotes them.
TEST(Mask, SecretsOfTheStatementAreMaskedInAMessage) {
  struct Case {
    const char* text;
    const char* sql;
    const char* want;
  };
  const Case cases[] = {
      {"near \"FOR u1 = 'pw9x'\" ", "SET PASSWORD FOR u1 = 'pw9x'", "near \"FOR u1 = '******'\" "},
      {"near \"CREATE USER u IDENTIFIED BY s3cr\" ", "CREATE USER u IDENTIFIED BY s3cr",
       "near \"CREATE USER u IDENTIFIED BY ******\" "},
      {"near \"/tiger@db\"", "CONNECT scott/tiger@db", "near \"/******@db\""},
      {"near \"FROM t\"", "SELECT a FROM t", "near \"FROM t\""},
  };
  for (const Case& c : cases) EXPECT_EQ(MaskSecretsOfSQL(c.text, c.sql), c.want) << c.text;
}

// A statement held in a literal (dynamic SQL) gives up its passwords too.
TEST(Mask, SecretsOfStatementsInLiterals) {
  EXPECT_EQ(SecretsOfSQL("begin execute immediate 'create user u identified by pw1'; end;"),
            std::vector<std::string>{"pw1"});
  EXPECT_EQ(SecretsOfSQL("begin execute immediate 'alter user u identified by \"it''s\"'; end;"),
            std::vector<std::string>{"it's"});
  EXPECT_EQ(SecretsOfSQL("PREPARE s FROM 'SET PASSWORD FOR u = ''pw2'''"),
            std::vector<std::string>{"pw2"});
  EXPECT_TRUE(SecretsOfSQL("select 'identified by x' from t").empty());
  EXPECT_TRUE(SecretsOfSQL("select a from t where b = 'c'").empty());
}

// While a scope lasts, MaskScopeSecrets (which every log line of the thread
// goes through) masks its passwords, also as a log line's encoding escapes
// them; scopes nest and end.
TEST(Mask, ScopeMasksTheRequestsPasswords) {
  EXPECT_FALSE(ScopeHoldsSecrets());
  {
    SecretsScope none("select 1 from t");
    EXPECT_FALSE(ScopeHoldsSecrets());
  }
  {
    SecretsScope outer(R"(create user u identified by 'a"b')");
    EXPECT_TRUE(ScopeHoldsSecrets());
    EXPECT_EQ(MaskScopeSecrets(R"(near "by 'a\"b'" and a"b)"), R"(near "by '******'" and ******)");
    {
      SecretsScope inner("set password = 'zz9'");
      EXPECT_EQ(MaskScopeSecrets(R"(zz9 a"b)"), "****** ******");
    }
    EXPECT_EQ(MaskScopeSecrets("zz9"), "zz9");
  }
  EXPECT_FALSE(ScopeHoldsSecrets());
  EXPECT_EQ(MaskScopeSecrets(R"(a"b)"), R"(a"b)");
}

// A mask is never searched again: a password that is part of the mask
// ("*") or of another password leaves one mask per place in the message.
TEST(Mask, MaskedMessageIsNeverMaskedAgain) {
  std::string sql = "create user u";
  std::string want = sql;
  for (int i = 0; i < 12; ++i) {
    sql += " identified by *";
    want += " identified by ******";
  }
  sql += " x(((";
  want += " x(((";
  EXPECT_EQ(MaskSecretsOfSQL(sql, sql), want);
  EXPECT_EQ(MaskSQLPassword(sql), want);

  const char* two = "alter user a identified by abc; alter user b identified by bc";
  EXPECT_EQ(MaskSecretsOfSQL("near abc, 'bc' and abc.bc", two),
            "near ******, '******' and ******.******");
  // A password is masked where it stands as a token, not inside a word.
  EXPECT_EQ(MaskSecretsOfSQL("abcd xbc not supported", two), "abcd xbc not supported");
  EXPECT_EQ(MaskSecretsOfSQL("not supported: by 'p'", "alter user u identified by 'p'"),
            "not supported: by '******'");
}

TEST(Mask, LogQuotesAreMaskedAndCut) {
  std::string big = "CREATE USER u IDENTIFIED BY secret1; " + std::string(kLogQuoteLimit * 4, 'x');
  std::string quoted = SQLForLog(big);
  EXPECT_TRUE(quoted.starts_with("CREATE USER u IDENTIFIED BY ******; xxx"));
  EXPECT_TRUE(quoted.ends_with("...(" + std::to_string(big.size()) + " bytes in all)"));
  EXPECT_LE(quoted.size(), kLogQuoteLimit + 40);
  EXPECT_EQ(SQLForLog("select 1"), "select 1");
  // The cut keeps whole UTF-8 characters.
  std::string wide;
  while (wide.size() < kLogQuoteLimit + 10) wide += "中";
  std::string cut = CutForLog(wide);
  EXPECT_EQ(cut.substr(0, cut.find("...(")).size() % 3, 0u);

  EXPECT_EQ(OptionsForLog("quorin_conf_dir=/c; Password = s;user=u;x"),
            "quorin_conf_dir=/c; Password =******;user=u;x");
  EXPECT_EQ(SettingForLog("quorin.meta.password", "s"), "******");
  EXPECT_EQ(SettingForLog("quorin.meta", R"({"password":"s"})"), R"({"password":"******"})");
  EXPECT_EQ(SettingForLog("quorin.schema", "a"), "a");
  EXPECT_EQ(JSONForLog(R"({"Password":"s"})"), R"({"Password":"******"})");
}

}  // namespace
}  // namespace quorin::common::log
