#include "oracle_parser/splitter.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace quorin::oracle_parser {

void PrintTo(const SplitStmtUnit& u, std::ostream* os) { *os << u.Type << ":[" << u.Stmt << "]"; }

namespace {

using Units = std::vector<SplitStmtUnit>;

SplitStmtUnit U(int type, std::string stmt) { return SplitStmtUnit{type, std::move(stmt)}; }

std::string Show(const Units& units) {
  std::string s;
  for (const auto& u : units) s += std::to_string(u.Type) + ":[" + u.Stmt + "] ";
  return s;
}

const char* kProc =
    "CREATE OR REPLACE PROCEDURE p IS\n"
    "BEGIN\n"
    "  UPDATE t SET a = 1;\n"
    "  COMMIT;\n"
    "END;\n"
    "/";

TEST(SplitOracleSql, Units) {
  struct Case {
    std::string script;
    Units units;
  } cases[] = {
      {"select 1 from dual; select 2 from dual;",
       {U(0, "select 1 from dual;"), U(0, "select 2 from dual;")}},
      {"select 1 from dual\xEF\xBC\x9B select 2",
       {U(0, "select 1 from dual\xEF\xBC\x9B"), U(0, "select 2")}},
      {std::string(kProc) + "\nselect 1 from dual;", {U(0, kProc), U(0, "select 1 from dual;")}},
      {"begin\n  null;\nend p;\n/\nselect 1;",
       {U(0, "begin\n  null;\nend p;\n/"), U(0, "select 1;")}},
      {"begin null; end; select 1; select 2;", {U(0, "begin null; end; select 1; select 2;")}},
      {"begin null; end; /* c */ /", {U(0, "begin null; end; /* c */ /")}},
      {"select 1;\n/\nselect 2;", {U(0, "select 1;"), U(0, "/"), U(0, "select 2;")}},
      {"select 1 / 2 from dual;", {U(0, "select 1 / 2 from dual;")}},
      {"/x;", {U(0, "/x;")}},
      {"-- note\nselect 1;", {U(1, "-- note\n"), U(0, "select 1;")}},
      {"-- note", {U(1, "-- note")}},
      {"PROMPT hello world\nselect 1;", {U(5, "PROMPT hello world\n"), U(0, "select 1;")}},
      {"prompt\tx", {U(5, "prompt\tx")}},
      {"PROMPTS x;", {U(0, "PROMPTS x;")}},
      {"PROMPT", {U(0, "PROMPT")}},
      {"select 1; prompt x\n", {U(0, "select 1;"), U(5, "prompt x\n")}},
      {"q'[a;b]' x;", {U(6, "q'[a;b]'"), U(0, "x;")}},
      {"select q'{a;b}', q'!c;!' from dual;", {U(0, "select q'{a;b}', q'!c;!' from dual;")}},
      {"select a*/*c;*/b from t;", {U(0, "select a*/*c;*/b from t;")}},
      {"/* a; */ select 1;", {U(2, "/* a; */"), U(0, "select 1;")}},
      {"/**/x;", {U(2, "/**/"), U(0, "x;")}},
      {"'x' \"y\" z;", {U(3, "'x'"), U(4, "\"y\""), U(0, "z;")}},
      {"select 'a;b', \"c;d\" from t;", {U(0, "select 'a;b', \"c;d\" from t;")}},
      {"select 'open;", {U(0, "select 'open;")}},
      {"/* open; select 1;", {U(2, "/* open; select 1;")}},
      {"", {}},
      {" \n\t\xE3\x80\x80 ", {}},
      // Bytes that are not valid UTF-8 are kept as they are.
      {"select\xFF 1;", {U(0, "select\xFF 1;")}},
      {"select '\xff' from dual", {U(0, "select '\xff' from dual")}},
      {"x\xE2\x80; '\xC3'", {U(0, "x\xE2\x80;"), U(3, "'\xC3'")}},
      {"\xF0\x9F\x98;\xC0\xAF", {U(0, "\xF0\x9F\x98;"), U(0, "\xC0\xAF")}},
  };
  for (const Case& c : cases) {
    Units got = SplitOracleSql(c.script);
    EXPECT_EQ(got, c.units) << c.script << "\n got: " << Show(got);
  }
}

// Every byte of any input is in a unit or in the white space between units,
// in order.
TEST(SplitOracleSql, KeepsEveryByte) {
  uint32_t seed = 12345;
  static constexpr char kAlphabet[] = "ab ;/'\"-*\nq[]\xE2\x80\xA8\xFF\xC3\xE3";
  const std::string alphabet(kAlphabet, sizeof kAlphabet - 1);
  for (int round = 0; round < 2000; ++round) {
    std::string in;
    const int len = static_cast<int>(seed % 40);
    for (int i = 0; i < len; ++i) {
      seed = seed * 1103515245u + 12345u;
      in.push_back(alphabet[(seed >> 16) % alphabet.size()]);
    }
    seed = seed * 1103515245u + 12345u;
    size_t pos = 0;
    for (const SplitStmtUnit& u : SplitOracleSql(in)) {
      size_t at = in.find(u.Stmt, pos);
      ASSERT_NE(at, std::string::npos) << in;
      for (size_t k = pos; k < at; ++k) {
        const auto b = static_cast<unsigned char>(in[k]);
        ASSERT_TRUE(b == ' ' || b == '\n' || b >= 0x80) << in;
      }
      pos = at + u.Stmt.size();
    }
  }
}

// Quoted texts end where the SQL scanner ends them: a doubled quote does not
// close the text, a backslash is an ordinary character.
TEST(SplitOracleSql, QuotedTextsEndAsTheScannerEndsThem) {
  struct Case {
    std::string script;
    Units units;
  } cases[] = {
      {"'a\\'; b'", {U(3, "'a\\'"), U(0, ";"), U(0, "b'")}},
      {"select 'C:\\' from dual;\nselect 2 from dual;",
       {U(0, "select 'C:\\' from dual;"), U(0, "select 2 from dual;")}},
      {std::string("select 'a\\' from dual;\n") + kProc + "\nselect 1 from dual;",
       {U(0, "select 'a\\' from dual;"), U(0, kProc), U(0, "select 1 from dual;")}},
      {"'it''s'; x;", {U(3, "'it''s'"), U(0, ";"), U(0, "x;")}},
      {"select 'it''s;' from t;", {U(0, "select 'it''s;' from t;")}},
      {"select \"a\\\"; b\" from t;", {U(0, "select \"a\\\";"), U(0, "b\" from t;")}},
      {"'a\\\\'; b;", {U(3, "'a\\\\'"), U(0, ";"), U(0, "b;")}},
      {"'a\\", {U(3, "'a\\")}},
  };
  for (const Case& c : cases) {
    Units got = SplitOracleSql(c.script);
    EXPECT_EQ(got, c.units) << c.script << "\n got: " << Show(got);
  }
}

// SQL*Plus scripts: a line holding only "/" ends the unit before it, and the
// one-line commands end at their line end with or without ";".
TEST(SplitOracleSql, SqlPlusScripts) {
  struct Case {
    std::string script;
    Units units;
  } cases[] = {
      {"REM schema for hr\nselect 1 from dual;",
       {U(1, "REM schema for hr\n"), U(0, "select 1 from dual;")}},
      {"remark x; y\nREM\nselect 1;", {U(1, "remark x; y\n"), U(1, "REM\n"), U(0, "select 1;")}},
      {"REMOVE x;", {U(0, "REMOVE x;")}},
      {"SET ECHO OFF\nSET FEEDBACK OFF;\nselect 1 from dual;",
       {U(5, "SET ECHO OFF\n"), U(5, "SET FEEDBACK OFF;\n"), U(0, "select 1 from dual;")}},
      {"SET DEFINE OFF\ncreate table t (a int);",
       {U(0, "SET DEFINE OFF"), U(0, "create table t (a int);")}},
      {"set serveroutput on  \nselect 1;", {U(0, "set serveroutput on"), U(0, "select 1;")}},
      {"set transaction read only;", {U(0, "set transaction read only;")}},
      {"SPOOL out.log\nselect 1;", {U(0, "SPOOL out.log"), U(0, "select 1;")}},
      {"DEFINE owner = HR\nPROMPT made\nWHENEVER SQLERROR EXIT 1\nselect 1;",
       {U(5, "DEFINE owner = HR\n"), U(5, "PROMPT made\n"), U(5, "WHENEVER SQLERROR EXIT 1\n"),
        U(0, "select 1;")}},
      {"@@tables.sql\nexit", {U(5, "@@tables.sql\n"), U(5, "exit")}},
      {"select 1 from dual\n/\nselect 2 from dual\n  /  \n",
       {U(0, "select 1 from dual"), U(0, "/"), U(0, "select 2 from dual"), U(0, "/")}},
      {"create or replace type num_tab as table of number;\n/\ncreate table t (a int);\n",
       {U(0, "create or replace type num_tab as table of number;\n/"),
        U(0, "create table t (a int);")}},
      {"create or replace type pt as object (x number, y number);\n/\nselect 1 from dual;",
       {U(0, "create or replace type pt as object (x number, y number);\n/"),
        U(0, "select 1 from dual;")}},
      {"begin\n  x := 1\n/ 2;\nend;\n/", {U(0, "begin\n  x := 1\n/ 2;\nend;\n/")}},
      {"select 'C:\\temp\\' from dual;\n/\n", {U(0, "select 'C:\\temp\\' from dual;"), U(0, "/")}},
  };
  for (const Case& c : cases) {
    Units got = SplitOracleSql(c.script);
    EXPECT_EQ(got, c.units) << c.script << "\n got: " << Show(got);
  }
}

// A "/" right after "/*" does not close the comment, as in the SQL scanner.
TEST(SplitOracleSql, CommentOpenerDoesNotCloseItself) {
  EXPECT_EQ(SplitOracleSql("select /*/ ; */ 1 from dual;"),
            (Units{U(0, "select /*/ ; */ 1 from dual;")}));
  EXPECT_EQ(SplitOracleSql("/*/ x */y;"), (Units{U(2, "/*/ x */"), U(0, "y;")}));
}

TEST(SplitOracleSql, LoneSlashLineUnderBothSettings) {
  const char* script = "select 1 from dual;\n/\n";
  EXPECT_EQ(SplitOracleSql(script, false), (Units{U(0, "select 1 from dual;"), U(0, "/")}));
  EXPECT_EQ(SplitOracleSql(script, true), (Units{U(0, "select 1 from dual;")}));
  // A block keeps its closing "/" under both settings.
  std::string blockScript = std::string(kProc) + "\n/\n";
  EXPECT_EQ(SplitOracleSql(blockScript, true), (Units{U(0, kProc)}));
  EXPECT_EQ(SplitOracleSql(blockScript, false), (Units{U(0, kProc), U(0, "/")}));
}

TEST(SplitOracleSql, BlockWithoutSlashTakesTheRest) {
  EXPECT_EQ(SplitOracleSql("declare x int; begin x := 1; end; select 1;"),
            (Units{U(0, "declare x int; begin x := 1; end; select 1;")}));
}

// Units and the white space between them make up the script again.
TEST(SplitOracleSql, UnitsCoverTheScript) {
  std::string script = std::string("-- head\n") + kProc +
                       "\n\nPROMPT done\n'q' \"d\" q'<x>' /* c */ select 1;\n/\n  select 2";
  std::string joined;
  for (const auto& u : SplitOracleSql(script)) joined += u.Stmt;
  std::string compact;
  for (char c : script) {
    if (c != ' ' && c != '\n' && c != '\t') compact += c;
  }
  std::string joinedCompact;
  for (char c : joined) {
    if (c != ' ' && c != '\n' && c != '\t') joinedCompact += c;
  }
  EXPECT_EQ(joinedCompact, compact);
}

TEST(SplitOracleSql, UnitByUnitGivesTheSameUnits) {
  for (bool pureSlashIgnore : {false, true}) {
    std::string script = std::string("-- head\n") + kProc +
                         "\n\nPROMPT done\n'q' \"d\" q'<x>' /* c */ select 1;\n/\n  select 2";
    Units streamed;
    ForEachOracleSqlUnit(script, pureSlashIgnore, [&](int type, std::string_view stmt) {
      // Views into the script itself.
      EXPECT_TRUE(stmt.data() >= script.data() &&
                  stmt.data() + stmt.size() <= script.data() + script.size());
      streamed.push_back(U(type, std::string(stmt)));
    });
    EXPECT_EQ(streamed, SplitOracleSql(script, pureSlashIgnore)) << Show(streamed);
  }
}

}  // namespace
}  // namespace quorin::oracle_parser
