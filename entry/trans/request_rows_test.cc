// A translation reads its dialects from the request alone: the scanner's
// options, the converter's rows and the printing row come from the request's
// source and target, on any thread.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "common/config/config.h"
#include "common/config/global_config.h"
#include "common/constant/db_type.h"
#include "common/session.h"
#include "entry/trans/trans.h"

namespace quorin::entry::trans {
namespace {

namespace constant = common::constant;

class RequestRows : public ::testing::Test {
 protected:
  void SetUp() override {
    if (common::SM() == nullptr) common::InstallSessionManager(common::NewSessionManager());
    ASSERT_TRUE(common::config::GlobalConfig().SetTypelenScaleStr("varchar2,2").ok());
  }
  void TearDown() override { (void)common::config::GlobalConfig().SetTypelenScaleStr(""); }
};

TEST_F(RequestRows, TranslationReadsTheRequestNotTheThread) {
  struct Case {
    std::string_view target, sql, state, text;
  } cases[] = {
      // q'[...]' strings are scanned for the target whose row has them only.
      {"GAUSSDB_ORACLE", "select q'[it's]' from dual", "00000", "SELECT 'it''s' FROM sys_dummy"},
      {"ORACLE_19C", "select q'[it's]' from dual", "BVQ00001", ""},
      // Lengths scale for the Oracle source on the target that scales them.
      {"GAUSSDB_ORACLE", "select cast(a as varchar2(10)) from t", "00000",
       "SELECT CAST(a AS varchar2(20)) FROM t"},
      {"GAUSSDB_ORACLE", "create table t (c varchar2(10))", "00000",
       "CREATE TABLE t (c varchar2(20))"},
      {"GAUSSDB500_ORACLE", "create table t (c varchar2(10))", "00000",
       "CREATE TABLE t (c varchar2(10))"},
      // Names and strings print by the target's row (no back quotes, no
      // backslash escapes), aliases by its converter row.
      {"ORACLE_19C", "select \"A b\", 'a\\b' from t x", "00000", "SELECT \"A b\",'a\\b' FROM t x"},
      {"BREVANE_ORACLE", "select \"A b\", 'a\\b' from t x", "00000",
       "SELECT \"A b\",'a\\b' FROM t AS x"},
  };
  auto check = [](const Case& c) {
    VariableParameter req;
    req.SourceSql = std::string(c.sql);
    req.SourceDialect = "ORACLE";
    req.TargetDialect = std::string(c.target);
    ReturnParameter a = TransformPro(req);
    EXPECT_EQ(a.State, c.state) << c.target << ": " << c.sql << " " << a.Message;
    if (c.state == "00000") {
      EXPECT_EQ(a.TargetSql, c.text) << c.target << ": " << c.sql;
    }
  };
  for (const Case& c : cases) check(c);
  // Another thread answers the same.
  std::thread([&] {
    for (const Case& c : cases) check(c);
  }).join();
}

}  // namespace
}  // namespace quorin::entry::trans
