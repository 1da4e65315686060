#include "casefile.h"

#include <gtest/gtest.h>

namespace casefile {
namespace {

std::vector<Case> parse(std::string_view text, std::string* error) {
  error->clear();
  return ParseCases(text, "f.test", error);
}

TEST(CaseFile, ReadsFieldsAndKeepsBodiesExactly) {
  const std::string text =
      "# cases\n"
      "\n"
      "== first\n"
      "# about it\n"
      "-- source ORACLE\n"
      "SELECT a\n"
      "\n"
      "  FROM t;\n"
      "\n"
      "-- target ORACLE_19C\n"
      "SELECT a FROM t OFFSET 5 ROWS \\\n"
      "-- target DM state BVQ00002\n"
      "[BVQ00004]当前不支持此特性: 不支持\n"
      "\n"
      "== second\n"
      "-- source MYSQL mode 1 oracle\n"
      "\\-- target X\n"
      "-- set quorin.typelen.scale varchar2, 2\n"
      "-- set quorin.schema\n"
      "-- metadata MYSQL DM\n"
      "[{\"tableName\":\"t\"}]\n"
      "-- fixture\n"
      "CREATE TABLE t (a int)\n"
      "-- after\n"
      "SELECT a FROM t\n"
      "-- rows\n"
      "1 | NULL\n"
      "-- target GAUSSDB_ORACLE\n";
  std::string error;
  std::vector<Case> cases = parse(text, &error);
  ASSERT_EQ(error, "");
  ASSERT_EQ(cases.size(), 2u);
  EXPECT_EQ(cases[0].name, "first");
  EXPECT_EQ(cases[0].line, 3);
  EXPECT_EQ(cases[0].source, "ORACLE");
  EXPECT_EQ(cases[0].sql, "SELECT a\n\n  FROM t;");
  ASSERT_EQ(cases[0].targets.size(), 2u);
  EXPECT_EQ(cases[0].targets[0].text, "SELECT a FROM t OFFSET 5 ROWS ");
  EXPECT_EQ(cases[0].targets[0].state, "00000");
  EXPECT_EQ(cases[0].targets[1].state, "BVQ00002");
  EXPECT_EQ(cases[0].targets[1].message, "[BVQ00004]当前不支持此特性: 不支持");
  EXPECT_EQ(cases[0].targets[1].line, 12);
  EXPECT_EQ(cases[1].mode, '1');
  EXPECT_FALSE(cases[0].oracleHabit);
  EXPECT_TRUE(cases[1].oracleHabit);
  EXPECT_EQ(cases[1].sql, "-- target X");
  using Setting = std::pair<std::string, std::string>;
  EXPECT_EQ(cases[1].settings,
            (std::vector<Setting>{{"quorin.typelen.scale", "varchar2, 2"}, {"quorin.schema", ""}}));
  EXPECT_EQ(cases[0].metadata, std::nullopt);
  EXPECT_EQ(cases[1].metadata, R"([{"tableName":"t"}])");
  EXPECT_EQ(cases[1].metadataTargets, (std::vector<std::string>{"MYSQL", "DM"}));
  EXPECT_EQ(cases[1].fixture, "CREATE TABLE t (a int)");
  EXPECT_EQ(cases[1].after, "SELECT a FROM t");
  EXPECT_EQ(cases[1].rows, "1 | NULL");
  EXPECT_EQ(cases[1].targets[0].text, "");
  EXPECT_EQ(WriteCases(parse(WriteCases(cases), &error)), WriteCases(cases));
  EXPECT_EQ(WriteCases(cases).find(" \n"), std::string::npos);
}

TEST(CaseFile, AnyTextRoundTrips) {
  const std::string texts[] = {
      "",          " ",          "\n",          "\n\n",
      "a\n",       "\na",        "a \n b\t",    "\\",
      "\\\\",      "a\\",        "\\a",         "\\ ",
      "== x",      "==",         "-- target",   "-- source ORACLE",
      "-- rows\n", "--target",   "  -- target", "x\r",
      "\r\n",      "a;\n\n\nb;", "中文 消息 ",  "a\n\n",
      " \n",       "\t",
  };
  for (const std::string& t : texts) {
    Case c;
    c.name = "n";
    c.source = "ORACLE";
    c.sql = t;
    c.fixture = t;
    c.metadata = t;
    c.after = t;
    Expect ok;
    ok.target = "ORACLE_19C";
    ok.text = t;
    Expect failed;
    failed.target = "DM";
    failed.state = "BVQ00002";
    failed.message = t;
    c.targets = {ok, failed};
    std::string file = WriteCases({c});
    std::string error;
    std::vector<Case> back = parse(file, &error);
    ASSERT_EQ(error, "") << "[" << t << "]\n" << file;
    ASSERT_EQ(back.size(), 1u) << file;
    EXPECT_EQ(back[0].sql, t) << file;
    EXPECT_EQ(back[0].fixture, t) << file;
    EXPECT_EQ(back[0].metadata, t) << file;
    EXPECT_EQ(back[0].after, t) << file;
    EXPECT_EQ(back[0].targets[0].text, t) << file;
    EXPECT_EQ(back[0].targets[1].message, t) << file;
  }
}

TEST(CaseFile, FaultsNameTheirLine) {
  struct Bad {
    std::string text, error;
  } bads[] = {
      {"SELECT 1\n", "f.test:1: expected a comment or \"== name\" before the first case"},
      {"== a\n-- source ORACLE\nSELECT 1 \n-- target DM\n",
       "f.test:3: a line ends in a blank: write a \\ after it"},
      {"== a\n-- target DM\nx\n-- source ORACLE\n", "f.test:2: a target before the source"},
      {"== a\n-- source ORACLE\nx\n", "f.test:1: a case needs a target"},
      {"== a\n-- source ORACLE\nx\n-- target DM\n-- target DM\n", "f.test:5: target given twice"},
      {"== a\n-- source ORACLE\nx\n-- target DM state 00000\n",
       "f.test:4: expected \"-- target DIALECT [state CODE]\""},
      {"== a\n-- source ORACLE\nx\n-- target DM\n== a\n-- source ORACLE\nx\n-- target DM\n",
       "f.test:5: case name used twice: a"},
      {"==\n", "f.test:1: a case needs a name"},
      {"== a \n-- source ORACLE\nx\n-- target DM\n",
       "f.test:1: a line ends in a blank: write a \\ after it"},
      {"== a\n-- source ORACLE\nx\n-- set\n-- target DM\n",
       "f.test:4: expected \"-- set KEY VALUE\""},
      {"== a\n-- source ORACLE\nx\n-- set k v\nbody\n-- target DM\n",
       "f.test:4: \"-- set\" takes no body"},
      {"== a\n-- source ORACLE\nx\n-- metadata\n[]\n-- metadata\n[]\n-- target DM\n",
       "f.test:6: a second metadata"},
      {"== a\nSELECT 1\n", "f.test:2: expected a comment or a field line"},
  };
  for (const Bad& b : bads) {
    std::string error;
    EXPECT_TRUE(parse(b.text, &error).empty()) << b.text;
    EXPECT_EQ(error, b.error) << b.text;
  }
}

}  // namespace
}  // namespace casefile
