// PL/SQL units through the C interface for the Oracle-family targets:
// blocks, routines, embedded and dynamic SQL, the settings that change them,
// and what the log and the answer show of a failing text.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "quorin_environment.h"
#include "quorin_loader.h"
#include "text_request.h"

namespace {

QuorinApi api;
std::string confDir;

const auto* const env = ::testing::AddGlobalTestEnvironment(
    new QuorinLibrary(api, "quorin-c-interface-plsql", "quorin.log.level = warn\n", &confDir));

constexpr int kOracle = 11;
constexpr int kOceanBase = 9;
constexpr int kGaussDB = 16;
constexpr int kTdsqlPg = 18;

TextAnswer Translate(int target, const std::string& sql) {
  std::string req = TextRequest(kOracle, target, sql);
  return ParseTextAnswer(Take(api, api.QuorinTransformPro(req.data())));
}

void Set(const char* name, const char* value) {
  api.QuorinSetParamStr(const_cast<char*>(name), const_cast<char*>(value));
}

std::string logText() {
  std::ifstream in(confDir + "/log/quorin.log");
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

size_t count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) n++;
  return n;
}

struct Case {
  int target;
  std::string sql;
  // The whole answer, or (when part is set) a text the answer holds.
  std::string want;
  bool part = false;
};

TEST(PlsqlUnits, ConvertForEachTarget) {
  const Case cases[] = {
      {kTdsqlPg, "BEGIN NULL; END;", "DO $$\nBEGIN\nNULL;\nEND;\n$$;\n"},
      {kTdsqlPg, "BEGIN NULL; END;\n/", "DO $$\nBEGIN\nNULL;\nEND;\n$$;\n"},
      {kTdsqlPg, "BEGIN EXECUTE IMMEDIATE 'select ''x'' from dual'; END;",
       "EXECUTE IMMEDIATE 'SELECT ''x'' FROM dual';", true},
      {kTdsqlPg, "BEGIN EXECUTE IMMEDIATE 'BEGIN NULL; END;'; END;",
       "DO $q$\nBEGIN\nEXECUTE IMMEDIATE 'DO $$\nBEGIN\nNULL;\nEND;\n$$;\n';\nEND;\n$q$;\n"},
      {kTdsqlPg, "CREATE OR REPLACE PROCEDURE p IS BEGIN NULL; END;",
       "CREATE OR REPLACE PROCEDURE p\nIS\nBEGIN\nNULL;\nEND;\n"},
      {kTdsqlPg, "BEGIN FOR i IN REVERSE 1..10 LOOP NULL; END LOOP; END;",
       "FOR i IN REVERSE 10..1 LOOP", true},
      {kGaussDB, "BEGIN NULL; END;\n/", "BEGIN\nNULL;\nEND;\n/\n"},
      {kGaussDB, "BEGIN update t set a = 1 where b = 2; END;",
       "BEGIN\nUPDATE t SET a=1 WHERE b=2;\nEND;\n"},
      {kGaussDB, "BEGIN FOR i IN REVERSE 1..10 LOOP NULL; END LOOP; END;",
       "FOR i IN REVERSE 10..1 LOOP", true},
      {kGaussDB, "BEGIN FOR i IN 1..10 LOOP NULL; END LOOP; END;", "FOR i IN 1..10 LOOP", true},
      {kOceanBase, "<<blk>> BEGIN COMMIT; END blk;", "<<blk>>\nBEGIN\nCOMMIT;\nEND blk;\n"},
      {kOceanBase, "BEGIN select x.a into v from t x where x.b = 1; END;",
       "\nSELECT x.a INTO v FROM t x WHERE x.b=1;\n", true},
      {kOceanBase, "BEGIN FOR i IN REVERSE 1..10 LOOP NULL; END LOOP; END;",
       "FOR i IN REVERSE 1..10 LOOP", true},
      {kOceanBase, "BEGIN EXECUTE IMMEDIATE 'create table t (a int) tablespace users'; END;",
       "'create table t (a int) tablespace users'", true},
      // SYSDATE() and SYSTIMESTAMP() are syntax errors on OceanBase.
      {kOceanBase,
       "BEGIN UPDATE t SET d = SYSDATE WHERE e < SYSTIMESTAMP; x := SYSDATE; y := SYSTIMESTAMP; "
       "END;",
       "BEGIN\nUPDATE t SET d=SYSDATE WHERE e<SYSTIMESTAMP;\nx := SYSDATE;\ny := SYSTIMESTAMP;\n"
       "END;\n"},
      {kOceanBase, "BEGIN SELECT SYSDATE INTO x FROM dual; END;",
       "\nSELECT SYSDATE INTO x FROM dual;\n", true},
      // A body that holds $$ gets a tag that it does not hold.
      {kTdsqlPg, "BEGIN x := '$$'; END;", "DO $q$\nBEGIN\nx := '$$';\nEND;\n$q$;\n"},
      {kTdsqlPg, "BEGIN x := '$$'; y := '$q$'; END;",
       "DO $q1$\nBEGIN\nx := '$$';\ny := '$q$';\nEND;\n$q1$;\n"},
  };
  for (const Case& c : cases) {
    TextAnswer a = Translate(c.target, c.sql);
    EXPECT_EQ(a.state, "00000") << c.sql << ": " << a.message;
    if (c.part) {
      EXPECT_NE(a.targetSql.find(c.want), std::string::npos) << c.sql << "\n" << a.targetSql;
    } else {
      EXPECT_EQ(a.targetSql, c.want) << c.sql;
    }
  }
}

// Units that close with their own name, as Oracle allows.
const std::string kNamedEnds[] = {
    "CREATE OR REPLACE TRIGGER secure_rows\n  BEFORE INSERT OR UPDATE OR DELETE ON emp\nBEGIN\n"
    "  check_hours;\nEND secure_rows;\n/",
    "CREATE OR REPLACE TRIGGER Audit_Rows BEFORE UPDATE ON emp FOR EACH ROW\nDECLARE\n  n NUMBER;\n"
    "BEGIN\n  n := 1;\nEND AUDIT_ROWS;",
    "CREATE OR REPLACE PROCEDURE check_hours IS\nBEGIN\n  IF TO_CHAR(SYSDATE, 'HH24') > '18' THEN\n"
    "    raise_application_error(-20205, 'office hours only');\n  END IF;\nEND check_hours;",
    "CREATE OR REPLACE TRIGGER \"Secure\" BEFORE INSERT ON \"Emp\"\nBEGIN\n  NULL;\nEND "
    "\"Secure\";",
    "CREATE OR REPLACE FUNCTION f RETURN NUMBER IS\nBEGIN\n  RETURN 1;\nEND f;",
    "CREATE OR REPLACE PACKAGE BODY pk IS\n  PROCEDURE p IS BEGIN NULL; END p;\nEND pk;",
};

TEST(PlsqlUnits, UnitsCloseWithTheirOwnName) {
  for (int target : {kOceanBase, kGaussDB}) {
    for (const std::string& sql : kNamedEnds) {
      TextAnswer a = Translate(target, sql);
      EXPECT_EQ(a.state, "00000") << target << " " << sql << ": " << a.message;
    }
    TextAnswer a = Translate(target,
                             "CREATE OR REPLACE TRIGGER secure_rows BEFORE INSERT ON emp\n"
                             "BEGIN\n  NULL;\nEND other_name;");
    EXPECT_EQ(a.state, "BVQ00001") << a.message;
    a = Translate(target, "<<a>> BEGIN NULL; END b;");
    EXPECT_EQ(a.state, "BVQ00001") << a.message;
  }
  // The closing name is kept, through the conversion of the body.
  EXPECT_EQ(Translate(kGaussDB, kNamedEnds[0]).targetSql,
            "CREATE OR REPLACE TRIGGER secure_rows\nBEFORE INSERT OR UPDATE OR DELETE ON emp\n"
            "BEGIN\ncheck_hours;\nEND secure_rows;\n/\n");
  EXPECT_NE(Translate(kGaussDB, kNamedEnds[2]).targetSql.find("\nEND check_hours;"),
            std::string::npos);
  // Quoted names keep their quotes.
  EXPECT_EQ(Translate(kOceanBase, kNamedEnds[3]).targetSql,
            "CREATE OR REPLACE TRIGGER \"Secure\"\nBEFORE INSERT ON \"Emp\"\nBEGIN\nNULL;\nEND "
            "\"Secure\";\n");
}

// A second conversion of an output gives the same text. GAUSSDB_ORACLE
// writes a REVERSE loop's bounds high to low, which is no Oracle source.
TEST(PlsqlUnits, SecondConversionGivesTheSameText) {
  std::vector<std::string> units(std::begin(kNamedEnds), std::end(kNamedEnds));
  units.push_back(
      "CREATE OR REPLACE FUNCTION g (p NUMBER) RETURN VARCHAR2 IS\n  CURSOR c1 IS SELECT a FROM "
      "t;\n"
      "  v NUMBER;\nBEGIN\n  OPEN c1;\n  FETCH c1 INTO v;\n  CLOSE c1;\n  CASE p\n    WHEN 1 THEN "
      "v "
      ":= 2;\n    ELSE v := 3;\n  END CASE;\n  EXECUTE IMMEDIATE 'select a from t where b = :1' "
      "INTO v USING p;\n  RETURN TO_CHAR(v);\nEND g;");
  for (const auto& e :
       std::filesystem::directory_iterator(QUORIN_SOURCE_DIR "/oracle_parser/plsql/testdata")) {
    std::ifstream in(e.path());
    std::stringstream ss;
    ss << in.rdbuf();
    units.push_back(ss.str());
  }
  for (int target : {kOceanBase, kGaussDB}) {
    for (const std::string& sql : units) {
      if (target == kGaussDB && sql.find("REVERSE") != std::string::npos) continue;
      TextAnswer first = Translate(target, sql);
      ASSERT_EQ(first.state, "00000") << target << " " << sql << ": " << first.message;
      TextAnswer second = Translate(target, first.targetSql);
      EXPECT_EQ(second.state, "00000")
          << target << " " << first.targetSql << ": " << second.message;
      EXPECT_EQ(second.targetSql, first.targetSql) << target;
    }
  }
}

TEST(PlsqlUnits, DynamicSqlThatIsNotOneLiteralStaysAndWarnsOnce) {
  const std::string warning = "不支持转换的PLSQL动态语法";
  const struct {
    std::string sql, want;
  } cases[] = {
      {"BEGIN EXECUTE IMMEDIATE v_sql; END;",
       "DO $$\nBEGIN\nEXECUTE IMMEDIATE v_sql;\nEND;\n$$;\n"},
      {"BEGIN EXECUTE IMMEDIATE 'select * from ' || t; END;",
       "DO $$\nBEGIN\nEXECUTE IMMEDIATE 'select * from ' || t;\nEND;\n$$;\n"},
  };
  for (const auto& c : cases) {
    const std::string before = logText();
    TextAnswer a = Translate(kTdsqlPg, c.sql);
    EXPECT_EQ(a.state, "00000") << a.message;
    EXPECT_EQ(a.targetSql, c.want);
    EXPECT_EQ(count(logText(), warning) - count(before, warning), 1u) << c.sql;
  }
}

TEST(PlsqlUnits, UnparsableDynamicSqlFailsUnlessSkipped) {
  const std::string sql = "BEGIN EXECUTE IMMEDIATE 'selec x'; END;";
  TextAnswer a = Translate(kGaussDB, sql);
  EXPECT_EQ(a.state, "BVQ00002");
  EXPECT_NE(a.message.find("解析错误["), std::string::npos) << a.message;
  EXPECT_EQ(a.targetSql, "");
  Set("quorin.error.skip", "1");
  a = Translate(kGaussDB, sql);
  Set("quorin.error.skip", "0");
  EXPECT_EQ(a.state, "00000") << a.message;
  EXPECT_EQ(a.targetSql, "BEGIN\nEXECUTE IMMEDIATE 'selec x';\nEND;\n");
}

TEST(PlsqlUnits, TablespaceRemovedInsideOceanBaseLiterals) {
  Set("quorin.remove.tablespace", "1");
  TextAnswer a = Translate(
      kOceanBase, "BEGIN EXECUTE IMMEDIATE 'create table t (a int) tablespace users'; END;");
  TextAnswer word = Translate(
      kOceanBase, "BEGIN EXECUTE IMMEDIATE 'create table t (my_tablespace varchar2(10))'; END;");
  Set("quorin.remove.tablespace", "0");
  EXPECT_EQ(a.state, "00000") << a.message;
  EXPECT_EQ(a.targetSql, "BEGIN\nEXECUTE IMMEDIATE 'create table t (a int)';\nEND;\n");
  EXPECT_EQ(word.targetSql,
            "BEGIN\nEXECUTE IMMEDIATE 'create table t (my_tablespace varchar2(10))';\nEND;\n");
}

TEST(PlsqlUnits, PasswordsNeitherLoggedNorAnswered) {
  const std::string password = "Zq7SecretPw";
  const std::string sqls[] = {
      "BEGIN EXECUTE IMMEDIATE 'create user u identified by " + password + " ,,'; END;",
      "BEGIN EXECUTE IMMEDIATE 'alter user u identified by " + password + " x y'; END;",
  };
  for (const std::string& sql : sqls) {
    TextAnswer a = Translate(kGaussDB, sql);
    EXPECT_EQ(a.state, "BVQ00002") << sql;
    EXPECT_NE(a.message.find("解析错误["), std::string::npos) << a.message;
    EXPECT_EQ(a.message.find(password), std::string::npos) << a.message;
  }
  Set("quorin.error.skip", "1");
  TextAnswer skipped = Translate(kGaussDB, sqls[0]);
  Set("quorin.error.skip", "0");
  EXPECT_EQ(skipped.state, "00000");
  const std::string log = logText();
  EXPECT_NE(log.find("解析错误["), std::string::npos);
  EXPECT_EQ(log.find(password), std::string::npos);
}

// The SQL inside a block's literals is masked like a statement's: in the
// message of a block that fails to parse, and in every log line, also those
// of translated and passed-through blocks at debug level.
TEST(PlsqlUnits, PasswordsInLiteralsOfFailingBlocksAreMasked) {
  const std::string password = "PWA5";
  const std::string failing[] = {
      "begin execute immediate 'create user u identified by " + password + "'; x((( end;",
      "begin execute immediate 'create user u identified by \"" + password + "\"'; x((( end;",
      "begin\n execute immediate 'alter user u\n identified by " + password + "\n';\n x((( end;",
  };
  const std::string before = logText();
  for (const std::string& sql : failing) {
    TextAnswer a = Translate(kGaussDB, sql);
    EXPECT_EQ(a.state, "BVQ00001") << sql;
    EXPECT_NE(a.message.find("identified by"), std::string::npos) << a.message;
    EXPECT_EQ(a.message.find(password), std::string::npos) << a.message;
  }
  api.frontQuorinSetConfig("quorin.log.level", "debug");
  const std::string good =
      "begin execute immediate 'create user u identified by " + password + "'; end;";
  EXPECT_EQ(Translate(kGaussDB, good).state, "00000");
  EXPECT_EQ(Translate(kOracle, good).state, "00000");
  EXPECT_EQ(Translate(kOracle, failing[0]).state, "00000");
  api.frontQuorinSetConfig("quorin.log.level", "warn");
  const std::string log = logText().substr(before.size());
  EXPECT_NE(log.find("解析失败"), std::string::npos);
  EXPECT_NE(log.find("identified by ******"), std::string::npos);
  EXPECT_EQ(log.find(password), std::string::npos) << log;
}

}  // namespace
