#include "common/log/mask.h"

#include <gtest/gtest.h>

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
  };
  for (const Case& c : cases) EXPECT_EQ(MaskSQLPassword(c.in), c.want) << c.in;
}

}  // namespace
}  // namespace quorin::common::log
