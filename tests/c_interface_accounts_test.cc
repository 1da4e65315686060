// Account statements of both sources through every entry that answers or
// logs with the request's text, for every target, with logging at debug: the
// password is in no answer's message, no analysis answer and no log line,
// while a translation that succeeds keeps it (the target needs it).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "analysis_api.h"
#include "quorin_environment.h"
#include "quorin_loader.h"
#include "text_request.h"

namespace {

QuorinApi api;
std::string confDir;

const auto* const env = ::testing::AddGlobalTestEnvironment(
    new QuorinLibrary(api, "quorin-c-interface-accounts", "quorin.log.level = debug\n", &confDir));

constexpr int kMySQL = 5;
constexpr int kOracle = 11;
constexpr int kTargets = 24;
const std::string kPassword = "Pw9Secret";

std::string logText() {
  std::ifstream in(confDir + "/log/quorin.log");
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

struct Form {
  int source;
  std::string sql;  // "P" stands for the password
};

std::vector<Form> forms() {
  const std::vector<std::string> mysql = {
      "create user u identified by 'P'",
      "create user if not exists u@'%' identified by 'P' password expire interval 90 day",
      "create user u identified with mysql_native_password by 'P'",
      "create user u identified with caching_sha2_password as 'P'",
      "create user a identified by 'x1', u identified by 'P'",
      "create user u identified by random password, v identified by 'P'",
      "alter user u identified by 'P'",
      "alter user u identified by 'new1' replace 'P'",
      "alter user u identified by 'P' retain current password",
      "alter user user() identified by 'P'",
      "grant all on *.* to u identified by 'P'",
      "grant select on db.* to u@localhost identified by 'P' with grant option",
      "grant all on *.* to u identified by password 'P'",
      "set password = 'P'",
      "set password for u = 'P'",
      "set password for u@'%' = password('P')",
      "set password for 'u'@'h' = 'P' replace 'old'",
      "set password for u to random replace 'P'",
      "change master to master_password = 'P'",
      "select 1; create user u identified by 'P'",
      "create user u identified by 'P' (((",
      "set password for u = 'P' (((",
  };
  const std::vector<std::string> oracle = {
      "create user u identified by P",
      "create user u identified by \"P\" default tablespace users",
      "alter user u identified by new1 replace P",
      "alter user u identified by values 'P'",
      "grant connect to u identified by P",
      "create role r identified by P",
      "set role r identified by P",
      "create database link l connect to u identified by P using 'db'",
      "connect u/P@db",
      "create user u identified by P (((",
      "begin execute immediate 'create user u identified by P'; end;",
      "begin execute immediate 'alter user u identified by P'; x((( end;",
  };
  std::vector<Form> out;
  auto fill = [](std::string s) {
    s.replace(s.find('P'), 1, kPassword);
    return s;
  };
  for (const std::string& s : mysql) out.push_back({kMySQL, fill(s)});
  for (const std::string& s : oracle) out.push_back({kOracle, fill(s)});
  return out;
}

bool holds(const std::string& text) { return text.find(kPassword) != std::string::npos; }

TEST(AccountStatements, PasswordsReachNoMessageAnalysisOrLog) {
  const size_t logStart = logText().size();
  int kept = 0;
  for (const Form& f : forms()) {
    for (int target = 1; target <= kTargets; target++) {
      SCOPED_TRACE(std::to_string(f.source) + " to " + std::to_string(target) + ": " + f.sql);
      std::string req = TextRequest(f.source, target, f.sql);
      TextAnswer a = ParseTextAnswer(Take(api, api.QuorinTransformPro(req.data())));
      EXPECT_FALSE(holds(a.message)) << a.message;
      if (a.state == "00000" && holds(a.targetSql)) kept++;
      std::vector<char> out(1 << 16);
      std::string sql = f.sql;
      (void)api.QuorinTransformSQL(f.source, target, sql.data(), out.data(),
                                   static_cast<int>(out.size()), nullptr);
      (void)api.TransferSQL(f.source, target, sql.data(), out.data(), static_cast<int>(out.size()),
                            nullptr);
      Images images = ParseImages(Take(api, api.QuorinGetDqlByDml(req.data())));
      EXPECT_FALSE(holds(images.message)) << images.message;
      for (auto* entry :
           {api.QuorinIdentifySQLType, api.QuorinGetTableName, api.QuorinCheckCompatibleScanSql}) {
        std::string answer = Take(api, entry(req.data()));
        EXPECT_FALSE(holds(answer)) << answer;
      }
    }
  }
  // The translations keep the password they set.
  EXPECT_GT(kept, 20);
  const std::string log = logText().substr(logStart);
  EXPECT_GT(log.size(), 10000u);
  const size_t at = log.find(kPassword);
  EXPECT_EQ(at, std::string::npos) << log.substr(at < 300 ? 0 : at - 300, 400);
}

}  // namespace
