// Oracle text keeps what it says on its way through the C interface: names
// with '#', backslashes, ESCAPE clauses, intervals, typed and national
// literals, constraint states, private temporary tables, SQL*Plus scripts,
// long concatenations, long FROM lists and long runs of joins.
#include <gtest/gtest.h>

#include <pthread.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <string>
#include <vector>

#include "quorin_environment.h"
#include "quorin_loader.h"
#include "text_request.h"

namespace {

QuorinApi api;

const auto* const env =
    ::testing::AddGlobalTestEnvironment(new QuorinLibrary(api, "quorin-c-interface-oracle-text"));

constexpr int kOracle = 11;
constexpr int kOracle19c = 22;
constexpr int kDM = 4;

TextAnswer Translate(int target, const std::string& sql, char mode = '0') {
  std::string req = TextRequest(kOracle, target, sql, mode);
  return ParseTextAnswer(Take(api, api.QuorinTransformPro(req.data())));
}

struct Case {
  int target;
  std::string sql;
  // The translated text, or the state when it is not "00000".
  std::string want;
  std::string state = "00000";
};

TEST(OracleText, KeepsWhatTheTextSays) {
  const Case cases[] = {
      {kOracle19c, "update t set b = c# where id = 5", "UPDATE t SET b=c# WHERE id=5"},
      {kOracle19c, "delete from t where emp# = 5", "DELETE FROM t WHERE emp#=5"},
      {kOracle19c, "select 'C:\\new\\table' from dual", "SELECT 'C:\\new\\table' FROM dual"},
      {kOracle19c, "select regexp_replace(x, '\\d+\\s', '\\1') from t",
       "SELECT regexp_replace(x, '\\d+\\s', '\\1') FROM t"},
      {kOracle19c, "select 'a\\0b', 'a\\' from dual", "SELECT 'a\\0b','a\\' FROM dual"},
      {kOracle19c, "select a from t where a like 'a\\_%' escape '\\'",
       "SELECT a FROM t WHERE a LIKE 'a\\_%' ESCAPE '\\'"},
      {kOracle19c, "select sysdate - interval '1' day * 2 from dual",
       "SELECT sysdate-interval '1' DAY*2 FROM dual"},
      {kOracle19c, "select 2 * interval '1' day + d from t", "SELECT 2*interval '1' DAY+d FROM t"},
      {kOracle19c, "select a from t where x > interval '5' minute",
       "SELECT a FROM t WHERE x>interval '5' MINUTE"},
      {kOracle19c, "insert into t values (interval '2' hour)",
       "INSERT INTO t VALUES (interval '2' HOUR)"},
      {kOracle19c, "select interval '1' day from dual", "SELECT interval '1' DAY FROM dual"},
      {kOracle19c, "select 1.5f, 1.5d from dual", "SELECT 1.5f,1.5d FROM dual"},
      {kOracle19c, "select N'日本' from dual", "SELECT N'日本' FROM dual"},
      {kOracle19c, "alter table t add constraint c check (a > 0) enable novalidate",
       "ALTER TABLE t ADD CONSTRAINT c CHECK(a>0) ENABLE NOVALIDATE"},
      {kOracle19c, "create table t (a int constraint c check (a > 0) disable)",
       "CREATE TABLE t (a int CONSTRAINT c CHECK(a>0) DISABLE)"},
      {kOracle19c, "create private temporary table ora$ptt_t (a int)",
       "CREATE PRIVATE TEMPORARY TABLE ora$ptt_t (a int)"},
      {kDM, "create private temporary table ora$ptt_t (a int)", "", "BVQ00002"},
      {kOracle19c, "alter table t drop partition \"p1\"", "ALTER TABLE t DROP PARTITION \"p1\";"},
  };
  for (const Case& c : cases) {
    TextAnswer a = Translate(c.target, c.sql);
    EXPECT_EQ(a.state, c.state) << c.sql << ": " << a.message;
    if (c.state == "00000") {
      EXPECT_EQ(a.targetSql, c.want) << c.sql;
    }
  }
}

TEST(OracleText, SqlPlusScript) {
  const std::string script =
      "REM tables\n"
      "SET ECHO OFF\n"
      "create table emp# (id# int)\n"
      "/\n"
      "select 'C:\\' from dual;\n"
      "create or replace type num_tab as table of number;\n"
      "/\n"
      "delete from emp# where id# = 5;\n";
  api.QuorinSetParamStr(const_cast<char*>("quorin.splitsql.transform.multisql"),
                        const_cast<char*>("1"));
  TextAnswer a = Translate(kOracle19c, script);
  api.QuorinSetParamStr(const_cast<char*>("quorin.splitsql.transform.multisql"),
                        const_cast<char*>("0"));
  EXPECT_EQ(a.state, "00000") << a.message;
  EXPECT_EQ(a.targetSql,
            "REM tables\nSET ECHO OFF\n\nCREATE TABLE emp# (id# int)\n\nSELECT 'C:\\' FROM "
            "dual;\n\ncreate or replace type num_tab as table of number;\n/\n\nDELETE FROM emp# "
            "WHERE id#=5;\n");
}

// How deep the parentheses of a text nest.
int ParenDepth(const std::string& s) {
  int depth = 0, most = 0;
  for (char c : s) {
    if (c == '(') most = std::max(most, ++depth);
    if (c == ')') --depth;
  }
  return most;
}

int Count(const std::string& s, const std::string& what) {
  int n = 0;
  for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + what.size())) ++n;
  return n;
}

// The sanitizer builds run at -O0 with frames many times larger: there the
// chains are shorter and the stack is 1 MB.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr int kLongConcat = 10000;
constexpr size_t kConcatStackKb = 1024;
#else
constexpr int kLongConcat = 100000;
constexpr size_t kConcatStackKb = 256;
#endif

struct ConcatRun {
  std::vector<std::string> failures;
};

// 'a' || b || 'a' || b ... of 1,000 and kLongConcat terms on every family's
// route: one concat() call, one flat || chain or one pair of parentheses,
// with every term in it (the MySQL family's in nullif(..., ''), each column
// there read through two calls).
void* TranslateConcatChains(void* arg) {
  auto* run = static_cast<ConcatRun*>(arg);
  struct Route {
    int target;
    const char* head;
    const char* absent;
    int depth = 3;
  } routes[] = {
      {kOracle19c, "SELECT ('a'|| b|| 'a'", "(("},
      {12, "SELECT concat('a', quorin.to_char(b), 'a'", "||"},
      {5,
       "SELECT nullif(concat(ifnull('a', ''), ifnull(`quorin`.`quorin_any_text`(charset(`b`), "
       "`b`), ''), ifnull('a', '')",
       "concat(concat", 5},
      {20, "SELECT nullif(ifnull('a', '')|| ifnull(`b`, '')|| ifnull('a', '')", "concat"},
  };
  for (int n : {1000, kLongConcat}) {
    std::string sql = "SELECT 'a'";
    for (int i = 1; i < n; ++i) sql.append(i % 2 == 1 ? " || b" : " || 'a'");
    sql.append(" FROM t");
    for (const Route& r : routes) {
      TextAnswer a = Translate(r.target, sql);
      const std::string at = std::to_string(n) + " terms target " + std::to_string(r.target) + ": ";
      if (a.state != "00000") {
        run->failures.push_back(at + a.state + " " + a.message.substr(0, 200));
        continue;
      }
      if (a.targetSql.rfind(r.head, 0) != 0 || a.targetSql.find(r.absent) != std::string::npos ||
          ParenDepth(a.targetSql) > r.depth || Count(a.targetSql, "'a'") != n / 2) {
        run->failures.push_back(at + a.targetSql.substr(0, 200));
      }
    }
  }
  return nullptr;
}

TEST(OracleText, LongConcatenationsPrintFlatOnASmallStack) {
  pthread_attr_t attr;
  ASSERT_EQ(pthread_attr_init(&attr), 0);
  ASSERT_EQ(pthread_attr_setstacksize(&attr, kConcatStackKb * 1024), 0);
  ConcatRun run;
  pthread_t th;
  ASSERT_EQ(pthread_create(&th, &attr, TranslateConcatChains, &run), 0);
  ASSERT_EQ(pthread_join(th, nullptr), 0);
  pthread_attr_destroy(&attr);
  for (const std::string& f : run.failures) ADD_FAILURE() << f;
}

// Tables of a long FROM list or joins of a long run; fewer in the sanitizer
// builds (see kLongConcat).
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr int kLongFrom = 1500;
#else
constexpr int kLongFrom = 5000;
#endif

// Whether t0, t1, ... t<n - 1> stand in text in this order, each once.
bool TablesInOrder(const std::string& text, int n) {
  size_t at = 0;
  for (int i = 0; i < n; ++i) {
    const std::string name = "t" + std::to_string(i);
    for (;;) {
      at = text.find(name, at);
      if (at == std::string::npos) return false;
      at += name.size();
      if (at == text.size() || !std::isdigit(static_cast<unsigned char>(text[at]))) break;
    }
  }
  return text.find("t" + std::to_string(n), at) == std::string::npos;
}

// A FROM list of many tables and a run of many joins are flat in the text:
// they translate on every family's route, every table in its place, while
// joins truly nested past the depth limit keep the depth error.
void* TranslateLongFromLists(void* arg) {
  auto* run = static_cast<ConcatRun*>(arg);
  struct Shape {
    const char* name;
    const char* sep;         // before table i
    const char* on;          // after table i, with i - 1 after it
    const char* printedSep;  // in lower case
  } shapes[] = {
      {"list", ", ", "", ", "},
      {"joins", " JOIN ", " ON a = ", " join "},
      {"left joins", " LEFT JOIN ", " ON a = ", " left join "},
  };
  for (const Shape& sh : shapes) {
    std::string sql = "SELECT a FROM t0";
    for (int i = 1; i < kLongFrom; ++i) {
      sql.append(sh.sep).append("t").append(std::to_string(i));
      if (*sh.on != 0) sql.append(sh.on).append(std::to_string(i - 1));
    }
    for (int target : {kOracle19c, 12, 5, 20}) {
      TextAnswer a = Translate(target, sql);
      const std::string at = std::string(sh.name) + " target " + std::to_string(target) + ": ";
      if (a.state != "00000") {
        run->failures.push_back(at + a.state + " " + a.message.substr(0, 200));
        continue;
      }
      std::string text = a.targetSql;
      std::transform(text.begin(), text.end(), text.begin(), ::tolower);
      if (!TablesInOrder(text, kLongFrom) || Count(text, sh.printedSep) != kLongFrom - 1 ||
          Count(text, " on ") != (*sh.on != 0 ? kLongFrom - 1 : 0)) {
        run->failures.push_back(at + a.targetSql.substr(0, 300));
      }
    }
  }
  // Joins nested on their right side past the depth limit.
  std::string nested = "t0";
  for (int i = 1; i <= 1001; ++i) {
    nested = "t" + std::to_string(i) + " JOIN (" + nested + ") ON a = 1";
  }
  for (int target : {kOracle19c, 12, 5, 20}) {
    TextAnswer a = Translate(target, "SELECT a FROM " + nested);
    if (a.message.find("deeper than") == std::string::npos) {
      run->failures.push_back("nested target " + std::to_string(target) + ": " + a.state + " " +
                              a.message.substr(0, 200));
    }
  }
  return nullptr;
}

TEST(OracleText, LongFromListsAndJoinsTranslateOnASmallStack) {
  pthread_attr_t attr;
  ASSERT_EQ(pthread_attr_init(&attr), 0);
  ASSERT_EQ(pthread_attr_setstacksize(&attr, kConcatStackKb * 1024), 0);
  ConcatRun run;
  pthread_t th;
  ASSERT_EQ(pthread_create(&th, &attr, TranslateLongFromLists, &run), 0);
  ASSERT_EQ(pthread_join(th, nullptr), 0);
  pthread_attr_destroy(&attr);
  for (const std::string& f : run.failures) ADD_FAILURE() << f;
}

}  // namespace
